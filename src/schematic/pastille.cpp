/*
 * Models the pads of a board and the labels shown for their enumerations. A TPastille holds a
 * position, a number, a net, a name, a pin kind, a set of sides and three sizes: the copper land,
 * the component land and the hole. Lengths are in hundredths of a millimetre, as the Mm texts
 * show. The record line is read and written field by field in one fixed order, 22 fields and a
 * closing 0. Turning, mirroring and side changes remap the eccentric shapes. ModifierExcentre
 * splits an eccentric land into two pads. TListPas scans its list and skips empty entries.
 */
#include "schematic/pastille.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/geometrie.h"
#include "foundation/reel.h"
#include "model/champsligne.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

/// A stored enumeration keeps the low byte of the number in the file.
template <class E>
E Enumeration(const TListeChamps& f, qsizetype i)
{
    // Only the low byte of the stored number is kept, so 0x105 reads as 5.
    return static_cast<E>(f.Entier(i) & 0xFF);
}

TDimPastille LireDim(const TListeChamps& f, qsizetype i)
{
    // A size takes three consecutive fields, L, H and shape; pad records keep them at 9, 12 and
    // 15.
    return TDimPastille{f.Entier(i), f.Entier(i + 1), Enumeration<TForme>(f, i + 2)};
}

QString EcrireDim(const TDimPastille& d)
{
    // Written in the same order that LireDim reads.
    return ChampEntier(d.L) + ChampEntier(d.H) + ChampEntier(d.Forme);
}

/// A length in millimetres with at most `decimales` decimals.
QString Mm(int decimales, int v)
{
    // The value is in hundredths, so 150 reaches ReelEnTexte as 1.5.
    return ReelEnTexte(decimales, v / 100.0);
}

/// A left or right eccentric shape (rectangular or rounded) seen as a quarter
/// turn and as a mirror maps it.
TForme TournerExcentre(TForme f)
{
    // The rectangular and rounded eccentric shapes cycle G→H→D→B→G. Four calls give back the
    // starting shape, and any other shape is left unchanged.
    switch (f) {
    case fExcReG:
        return fExcReH;
    case fExcReD:
        return fExcReB;
    case fExcReB:
        return fExcReG;
    case fExcReH:
        return fExcReD;
    case fExcRaG:
        return fExcRaH;
    case fExcRaD:
        return fExcRaB;
    case fExcRaB:
        return fExcRaG;
    case fExcRaH:
        return fExcRaD;
    default:
        return f;
    }
}

TForme MiroirExcentre(TForme f, bool Hori)
{
    // A horizontal mirror swaps only left and right (G/D); a vertical one swaps only bottom and
    // top (B/H).
    if (Hori) {
        switch (f) {
        case fExcReG:
            return fExcReD;
        case fExcReD:
            return fExcReG;
        case fExcRaG:
            return fExcRaD;
        case fExcRaD:
            return fExcRaG;
        default:
            return f;
        }
    }
    switch (f) {
    case fExcReB:
        return fExcReH;
    case fExcReH:
        return fExcReB;
    case fExcRaB:
        return fExcRaH;
    case fExcRaH:
        return fExcRaB;
    default:
        return f;
    }
}

/// The land of an eccentric pad reduced to the part around the hole.
void ReduireExcentre(TDimPastille& d)
{
    // Left or right: L becomes a fifth and H is kept, both rounded to even values, so 100×50
    // becomes 20×50. Bottom or top works the other way round. Any other shape takes the else
    // branch.
    if (d.Forme == fExcReG || d.Forme == fExcReD) {
        d.L = MulChk(2, Round(d.L / 10.0));
        d.H = MulChk(2, Round(d.H / 2.0));
    } else {
        d.L = MulChk(2, Round(d.L / 2.0));
        d.H = MulChk(2, Round(d.H / 10.0));
    }
    d.Forme = fRect;
}

/// The land of the pad that carries the rest of an eccentric land, made from
/// the land as it was before the split. The piece is a plain rectangle: an
/// eccentric shape only means something around a hole, and the new pad has
/// none.
TDimPastille ResteExcentre(const TDimPastille& avant)
{
    // The remaining piece takes four fifths of the long side, so L=100 gives 80, which adds up to
    // 100 with the 20 that ReduireExcentre keeps. Any other shape is returned as it is.
    TDimPastille d = avant;
    switch (avant.Forme) {
    case fExcReG:
    case fExcReD:
        d.L = MulChk(8, Round(avant.L / 10.0));
        d.Forme = fRect;
        break;
    case fExcReB:
    case fExcReH:
        d.H = MulChk(8, Round(avant.H / 10.0));
        d.Forme = fRect;
        break;
    default:
        break;
    }
    return d;
}

/// The centre of the new pad of an eccentric split, moved by the land as it
/// was before the split.
TPoint CentreExcentre(TPoint centre, const TDimPastille& avant)
{
    // The centre moves half the land length away from the eccentric side: fExcReG with L=100 at
    // X=1000 gives X=1050, and fExcReD gives 950.
    switch (avant.Forme) {
    case fExcReG:
        return TPoint(AddChk(centre.X, Round(avant.L / 2.0)), centre.Y);
    case fExcReD:
        return TPoint(SubChk(centre.X, Round(avant.L / 2.0)), centre.Y);
    case fExcReB:
        return TPoint(centre.X, SubChk(centre.Y, Round(avant.H / 2.0)));
    case fExcReH:
        return TPoint(centre.X, AddChk(centre.Y, Round(avant.H / 2.0)));
    default:
        return centre;
    }
}

/// Sizes of a land or hole across and along: L twice for the shapes of
/// FormeSurL.
std::pair<int, int> Etendue(const TDimPastille& d)
{
    // For round, square, hexagonal and octagonal shapes H is ignored, so both extents are L.
    return {d.L, FormeSurL(d.Forme) ? d.L : d.H};
}

}  // namespace

// ---- enumerations ----------------------------------------------------------

bool FormeSurL(TForme AForme)
{
    // These shapes are sized by L alone.
    return AForme == fRonde || AForme == fCarre || AForme == fHexa || AForme == fOcto;
}

bool FormeExcentreRect(TForme AForme)
{
    return AForme == fExcReG || AForme == fExcReD || AForme == fExcReB || AForme == fExcReH;
}

bool FormeExcentreArrondie(TForme AForme)
{
    return AForme == fExcRaG || AForme == fExcRaD || AForme == fExcRaB || AForme == fExcRaH;
}

QString TexteCote(TFace AFace, int AForme, bool ACapitale)
{
    QString t;
    // AForme 1, 2 and 3 give the phrase with article, the short phrase and the bare word for the
    // copper and component sides. The implantation side ignores AForme, and any other side or form
    // gives an empty text.
    switch (AFace) {
    case fCu:
        switch (AForme) {
        case 1:
            t = QStringLiteral("Le coté cuivre");
            break;
        case 2:
            t = QStringLiteral("Coté cuivre");
            break;
        case 3:
            t = QStringLiteral("Cuivre");
            break;
        default:
            break;
        }
        break;
    case fCo:
        switch (AForme) {
        case 1:
            t = QStringLiteral("Le coté composants");
            break;
        case 2:
            t = QStringLiteral("Coté composant");
            break;
        case 3:
            t = QStringLiteral("Composants");
            break;
        default:
            break;
        }
        break;
    case fIm:
        t = QStringLiteral("implantation");
        break;
    default:
        break;
    }
    qsizetype debut = 0;
    // Leading spaces are dropped. Only an ASCII lowercase first letter is raised, so
    // "implantation" becomes "Implantation" while an accented first letter stays as it is.
    while (debut < t.size() && t[debut] == u' ')
        ++debut;
    t = t.mid(debut);
    if (ACapitale && !t.isEmpty() && t[0] >= u'a' && t[0] <= u'z')
        t[0] = QChar(t[0].unicode() - u'a' + u'A');
    return t;
}

QString TextePlacement(TFace AFace)
{
    switch (AFace) {
    case fCu:
    case fCo:
        // The copper and component sides use the bare form 3, with no capital.
        return TexteCote(AFace, 3, false);
    case fIm:
        return QStringLiteral("implantation");
    case fCuCo:
        return QStringLiteral("normal");
    case fMixte:
        return QStringLiteral("mixte");
    default:
        return QString();
    }
}

QString TexteForme(TForme AForme)
{
    switch (AForme) {
    case fRonde:
        return QStringLiteral("Ronde");
    case fRect:
        return QStringLiteral("Rectangulaire");
    case fRA:
        return QStringLiteral("Rectangulaire arrondie");
    case fCarre:
        return QStringLiteral("Carrée");
    case fEli:
        return QStringLiteral("Elliptique");
    case fHexa:
        return QStringLiteral("Hexagonale");
    case fOcto:
        return QStringLiteral("Octogonale");
    case fExcReG:
        return QStringLiteral("Rect. Excentré gauche");
    case fExcReD:
        return QStringLiteral("Rect. Excentré droite");
    case fExcReB:
        return QStringLiteral("Rect. Excentré bas");
    case fExcReH:
        return QStringLiteral("Rect. Excentré haut");
    case fExcRaG:
        return QStringLiteral("Rect. arr. Excentré gauche");
    case fExcRaD:
        return QStringLiteral("Rect. arr. Excentré droite");
    case fExcRaB:
        return QStringLiteral("Rect. arr. Excentré bas");
    case fExcRaH:
        return QStringLiteral("Rect. arr. Excentré haut");
    default:
        return QString();
    }
}

QString TexteGerber(TPGerber AGerber)
{
    switch (AGerber) {
    case gNone:
        return QStringLiteral("néant");
    case gFreinT1:
        return QStringLiteral("Frein Th.1");
    case gFreinT2:
        return QStringLiteral("Frein Th.2");
    case gNoyee:
        return QStringLiteral("Noyée");
    default:
        return QString();
    }
}

QString TexteMetal(const TPAutre& AAutre)
{
    // Only the Metal member of AAutre decides the text.
    switch (AAutre.Metal) {
    case mNone:
        return QStringLiteral("aucune");
    case m30_48:
        return QStringLiteral("30,48µm");
    case m35_56:
        return QStringLiteral("35,56µm");
    default:
        return QString();
    }
}

QString TexteStateRoutage(TStateRoutage AState)
{
    switch (AState) {
    case srNone:
        return QStringLiteral("nul");
    case srFait:
        return QStringLiteral("Fait");
    default:
        return QString();
    }
}

QString TexteSpecialMK(TSpecialMK ASpecial)
{
    switch (ASpecial) {
    case TSpecialMK::sNone:
        return QStringLiteral("Néant");
    case TSpecialMK::sStrap:
        return QStringLiteral("Strap");
    case TSpecialMK::sTraver:
        return QStringLiteral("Traversée");
    case TSpecialMK::sPastille:
        return QStringLiteral("Pastille");
    case TSpecialMK::sTrouPer:
        return QStringLiteral("Trou de perçage");
    case TSpecialMK::sPlanM:
        return QStringLiteral("Plan de masse");
    case TSpecialMK::sSegment:
        return QStringLiteral("Segment");
    case TSpecialMK::sTrouPos:
        return QStringLiteral("Trou positionnement");
    default:
        return QString();
    }
}

QString TexteFacesPastille(TSetFace AFaces)
{
    QString t;
    // Each side present adds its label and a "+", and the last "+" is cut. {fCu, fIm} gives
    // "Cu+Imp." and an empty set gives an empty text.
    if (AFaces.Contient(fCu))
        t += QStringLiteral("Cu+");
    if (AFaces.Contient(fCo))
        t += QStringLiteral("Co+");
    if (AFaces.Contient(fIm))
        t += QStringLiteral("Imp.+");
    if (t.endsWith(u'+'))
        t.chop(1);
    return t;
}

// ---- TPastille ---------------------------------------------------------------

TPastille::TPastille(TPoint APos, int ANumero, int AReseau, TStateRoutage AStateR, const QString& ANom,
                     TGenreBroche AGenre, TSetFace AFace, bool AFaceIdem, const TDimPastille& ADimCu,
                     const TDimPastille& ADimCo, const TDimPastille& ADimTP, TPGerber AGerber, int ADGerber)
    : TAvecPosition(APos),
      Numero(ANumero),
      Reseau(AReseau),
      StateR(AStateR),
      Nom(ANom),
      Genre(AGenre),
      Face(AFace),
      FaceIdem(AFaceIdem),
      DimCu(ADimCu),
      DimCo(ADimCo),
      DimTP(ADimTP),
      Gerber(AGerber),
      DGerber(ADGerber)
{
}

TPastille::TPastille(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    // Fields 0 to 21 in order: position, number, net, routing state, name, kind, side byte,
    // FaceIdem, the three sizes, Gerber, metal, plating width and Gerber distance.
    Pos = TPoint(f.Entier(0), f.Entier(1));
    Numero = f.Entier(2);
    Reseau = f.Entier(3);
    StateR = Enumeration<TStateRoutage>(f, 4);
    Nom = f[5];
    Genre = Enumeration<TGenreBroche>(f, 6);
    Face = TSetFace::DepuisOctet(uint8_t(f.Entier(7) & 0xFF));
    FaceIdem = f.Booleen(8);
    DimCu = LireDim(f, 9);
    DimCo = LireDim(f, 12);
    DimTP = LireDim(f, 15);
    Gerber = Enumeration<TPGerber>(f, 18);
    Autre.Metal = Enumeration<TAMetal>(f, 19);
    // Field 20 (the width of the plating) has never been read back.
    Autre.Largeur = 0;
    DGerber = f.Entier(21);
}

void TPastille::Assign(const TAncetre& Source)
{
    const TPastille& s = TranstypageVerifie<TPastille>(Source);
    // Every member is copied, Autre included.
    Pos = s.Pos;
    Numero = s.Numero;
    Reseau = s.Reseau;
    StateR = s.StateR;
    Nom = s.Nom;
    Genre = s.Genre;
    Face = s.Face;
    FaceIdem = s.FaceIdem;
    DimCu = s.DimCu;
    DimCo = s.DimCo;
    DimTP = s.DimTP;
    Gerber = s.Gerber;
    DGerber = s.DGerber;
    Autre = s.Autre;
}

TPastille* TPastille::Dupliquer() const
{
    // Default-constructed, then filled through Assign.
    auto* p = new TPastille();
    p->Assign(*this);
    return p;
}

void TPastille::Miroir2D(TPoint Paxe, bool Hori)
{
    // Only the position and the eccentric shapes of the two lands change. The hole and the L/H
    // values are kept, since a mirror leaves a land's extents unchanged.
    MiroirPoint(Pos, Paxe, Hori);
    DimCu.Forme = MiroirExcentre(DimCu.Forme, Hori);
    DimCo.Forme = MiroirExcentre(DimCo.Forme, Hori);
}

void TPastille::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
    // Synchronising first makes a drilled pad with FaceIdem carry the copper land on both sides
    // before the swap. L and H of all three sizes are exchanged on each call, as for a quarter
    // turn.
    SynchroniserDimension();
    for (TDimPastille* d : {&DimCu, &DimCo, &DimTP})
        std::swap(d->L, d->H);
    DimCu.Forme = TournerExcentre(DimCu.Forme);
    DimCo.Forme = TournerExcentre(DimCo.Forme);
}

void TPastille::Miroir3D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
    // The pad's side set is left as it is. Without FaceIdem the two lands trade places; with
    // FaceIdem, the land of the surface-mount side (the component one when IsCMSCo) is copied over
    // the other.
    if (!FaceIdem)
        std::swap(DimCu, DimCo);
    else if (IsCMSCo())
        DimCu = DimCo;
    else
        DimCo = DimCu;
}

QString TPastille::EcrireFichier() const
{
    // Same field order as the reading constructor, closing 0 included.
    return ChampEntier(Pos.X) + ChampEntier(Pos.Y) + ChampEntier(Numero) + ChampEntier(Reseau) + ChampEntier(StateR)
           + ChampTexteSur(Nom) + ChampEntier(int(Genre)) + ChampEntier(Face.Octet()) + ChampBool(FaceIdem)
           + EcrireDim(DimCu) + EcrireDim(DimCo) + EcrireDim(DimTP) + ChampEntier(Gerber) + ChampEntier(Autre.Metal)
           + ChampEntier(Autre.Largeur) + ChampEntier(DGerber) + ChampEntier(0);
}

TFace TPastille::FaceDessin() const
{
    // Only the exact sets {Cu, Co}, {Cu} and {Co} have a drawing side; any set holding fIm, or an
    // empty set, gives fNone.
    if (Face == TSetFace{fCu, fCo})
        return fCuCo;
    if (Face == TSetFace{fCu})
        return fCu;
    if (Face == TSetFace{fCo})
        return fCo;
    return fNone;
}

void TPastille::SynchroniserDimension()
{
    // Only a drilled pad whose two sides share one land is made to match.
    if (TrouAPercer() && FaceIdem)
        DimCo = DimCu;
}

TDimPastille TPastille::DimFace(TFace AFace) const
{
    // A drilled pad with FaceIdem answers the copper land whatever side is asked. Sides other than
    // Cu and Co get a default size.
    if (AFace == fCu || (TrouAPercer() && FaceIdem))
        return DimCu;
    if (AFace == fCo)
        return DimCo;
    return TDimPastille();
}

TDimPastille TPastille::DimFace() const
{
    // The land of the side drawn: the component land only for a component-side surface-mount pad
    // without FaceIdem.
    return IsCMSCo() && !FaceIdem ? DimCo : DimCu;
}

int TPastille::DimXMax(TFace AFace) const
{
    return DimFace(AFace).L;
}

int TPastille::DimYMax(TFace AFace) const
{
    // For shapes sized by L this is L, not the stored H.
    return Etendue(DimFace(AFace)).second;
}

void TPastille::AssignForme(const TPastille& PSource)
{
    // Only the lands of the sides this pad is drawn on are taken; with both sides it also takes
    // FaceIdem. A pad with no drawing side takes only the hole.
    switch (FaceDessin()) {
    case fCu:
        DimCu = PSource.DimCu;
        break;
    case fCo:
        DimCo = PSource.DimCo;
        break;
    case fCuCo:
        FaceIdem = PSource.FaceIdem;
        DimCu = PSource.DimCu;
        // When the source shares its land, its copper land also becomes this pad's component land.
        DimCo = PSource.FaceIdem ? PSource.DimCu : PSource.DimCo;
        break;
    default:
        break;
    }
    DimTP = PSource.DimTP;
}

void TPastille::AssignGerber(const TPastille& PSource)
{
    Gerber = PSource.Gerber;
    DGerber = PSource.DGerber;
}

void TPastille::AssignMetal(const TPastille& PSource)
{
    Autre = PSource.Autre;
}

bool TPastille::Repeter(const TPastille& New, TRepeatPa& Rpa) const
{
    // Records the step from this pad to New: numbers 3 then 5 give Ini=5 and Inc=2, and the
    // positions give IncX and IncY the same way. The answer is always true.
    Rpa.Numero.Ini = New.Numero;
    Rpa.Numero.Inc = SubChk(New.Numero, Numero);
    Rpa.Numero.Ctr = 0;
    Rpa.Nom = New.Nom;
    Rpa.Genre = New.Genre;
    Rpa.Face = New.Face;
    Rpa.FaceIdem = New.FaceIdem;
    Rpa.DimCu = New.DimCu;
    Rpa.DimCo = New.DimCo;
    Rpa.DimTP = New.DimTP;
    Rpa.Gerber = New.Gerber;
    Rpa.DGerber = New.DGerber;
    Rpa.IncX = SubChk(New.Pos.X, Pos.X);
    Rpa.IncY = SubChk(New.Pos.Y, Pos.Y);
    return true;
}

void TPastille::DefinirCommeStrap(int Diam, int ADTP)
{
    // A strap is number 1 on both sides, with one shared round land Diam and a round hole ADTP.
    Numero = 1;
    Face = TSetFace{fCu, fCo};
    FaceIdem = true;
    DimCu = TDimPastille{Diam, Diam, fRonde};
    DimCo = DimCu;
    DimTP = TDimPastille{ADTP, ADTP, fRonde};
}

void TPastille::DefinirCommeTrouPos(int ADTP)
{
    // The land is 50 (half a millimetre) wider than the hole: a hole of 300 gives a land of 350.
    const int d = AddChk(ADTP, 50);
    Face = TSetFace{fCu, fCo};
    FaceIdem = true;
    DimCu = TDimPastille{d, d, fRonde};
    DimCo = DimCu;
    DimTP = TDimPastille{ADTP, ADTP, fRonde};
}

void TPastille::InverserFace()
{
    // Only surface-mount pads change side.
    if (!IsCMS())
        return;
    Face = IsCMSCu() ? TSetFace{fCo} : TSetFace{fCu};
    // The land drawn follows the side (DimFace); with FaceIdem it is the
    // copper land on either side.
    if (!FaceIdem)
        std::swap(DimCu, DimCo);
}

void TPastille::ModifierTaille(int AValeur, bool AAugmenter)
{
    // Both lands grow or shrink by AValeur on L and H. Working on copies means a failed checked
    // addition leaves both lands unchanged. Unlike the hole, the lands are not held at 0.
    const int v = AAugmenter ? AValeur : NegChk(AValeur);
    TDimPastille cu = DimCu;
    TDimPastille co = DimCo;
    for (TDimPastille* d : {&cu, &co}) {
        d->L = AddChk(d->L, v);
        d->H = AddChk(d->H, v);
    }
    DimCu = cu;
    DimCo = co;
}

void TPastille::ModifierTailleTP(int AValeur)
{
    // Each hole size is held at 0 or more, and both are computed before either is stored.
    const int l = std::max(0, AddChk(DimTP.L, AValeur));
    const int h = std::max(0, AddChk(DimTP.H, AValeur));
    DimTP.L = l;
    DimTP.H = h;
}

void TPastille::ModifierFormeC(bool AMini)
{
    for (TDimPastille* d : {&DimCu, &DimCo}) {
        // Shapes not sized by L keep their smaller side (AMini) or larger side: 120×80 becomes an
        // 80 square with AMini, 120 without. Round, hexagonal and octagonal lands keep L.
        if (!FormeSurL(d->Forme))
            d->L = AMini ? std::min(d->L, d->H) : std::max(d->L, d->H);
        d->Forme = fCarre;
        d->H = d->L;
    }
}

void TPastille::ModifierFormeCR()
{
    // Shapes sized by L become squares; every other shape, eccentric and elliptic included,
    // becomes a plain rectangle.
    for (TDimPastille* d : {&DimCu, &DimCo})
        d->Forme = FormeSurL(d->Forme) ? fCarre : fRect;
}

void TPastille::ModifierFormeRA()
{
    // Rounded shapes lose their rounding; every other shape is untouched.
    for (TDimPastille* d : {&DimCu, &DimCo}) {
        switch (d->Forme) {
        case fRA:
            d->Forme = fRect;
            break;
        case fExcRaG:
            d->Forme = fExcReG;
            break;
        case fExcRaD:
            d->Forme = fExcReD;
            break;
        case fExcRaB:
            d->Forme = fExcReB;
            break;
        case fExcRaH:
            d->Forme = fExcReH;
            break;
        default:
            break;
        }
    }
}

void TPastille::ModifierExcentre(TPastille*& ANewPCu, TPastille*& ANewPCo)
{
    ANewPCu = nullptr;
    ANewPCo = nullptr;
    const TFace fd = FaceDessin();
    // Only rectangular eccentric lands on a drawn side are split. The component land is split on a
    // two-sided pad only when it is not shared through FaceIdem.
    const bool coupeCu = (fd == fCu || fd == fCuCo) && FormeExcentreRect(DimCu.Forme);
    const bool coupeCo = (fd == fCo || (fd == fCuCo && !FaceIdem)) && FormeExcentreRect(DimCo.Forme);
    if (!coupeCu && !coupeCo)
        return;

    // Everything is computed before this pad changes, so that an overflow
    // leaves the pad as it was and no new pad behind.
    const TDimPastille avantCu = DimCu;
    const TDimPastille avantCo = DimCo;
    TDimPastille cu = DimCu;
    TDimPastille co = DimCo;
    if (coupeCu)
        ReduireExcentre(cu);
    if (coupeCo)
        ReduireExcentre(co);
    const TDimPastille resteCu = ResteExcentre(avantCu);
    const TDimPastille resteCo = ResteExcentre(avantCo);
    const TPoint centreCu = coupeCu ? CentreExcentre(Pos, avantCu) : Pos;
    const TPoint centreCo = coupeCo ? CentreExcentre(Pos, avantCo) : Pos;

    DimCu = cu;
    DimCo = co;
    // The copy is made after this pad's lands are reduced, then gets no hole and both remainder
    // lands. For example, fExcReG 100×50 at X=1000 leaves this pad 20×50 and gives a new 80×50 pad
    // at X=1050.
    auto nouvelle = [&](TPoint centre) {
        std::unique_ptr<TPastille> p(Dupliquer());
        p->DimTP.L = 0;
        p->DimTP.H = 0;
        p->DimCu = resteCu;
        p->DimCo = resteCo;
        p->Pos = centre;
        return p;
    };
    std::unique_ptr<TPastille> pCu;
    std::unique_ptr<TPastille> pCo;
    if (coupeCu)
        pCu = nouvelle(centreCu);
    if (coupeCo)
        pCo = nouvelle(centreCo);
    // The caller owns the new pads; a side that was not split answers null.
    ANewPCu = pCu.release();
    ANewPCo = pCo.release();
}

bool TPastille::DimValide() const
{
    // On each side the pad is on, the hole must be strictly smaller than the land both ways, so a
    // hole of 80 in a land of 80 fails. A pad on neither side passes.
    const auto [tx, ty] = Etendue(DimTP);
    for (TFace cote : {fCu, fCo}) {
        if (!IsSurFace(cote))
            continue;
        const auto [lx, ly] = Etendue(DimFace(cote));
        if (tx >= lx || ty >= ly)
            return false;
    }
    return true;
}

bool TPastille::DimTPValide() const
{
    const auto [tx, ty] = Etendue(DimTP);
    return tx > 0 && ty > 0;
}

bool TPastille::PbGerberMacro(TFace AFace) const
{
    TDimPastille d;
    // A drilled pad always looks at its copper land; any other pad looks only at the side asked,
    // if it is on it.
    if (TrouAPercer())
        d = DimCu;
    else if (IsSurFace(AFace))
        d = DimFace(AFace);
    else
        return false;
    // True only when the land has a rounded-rectangle, eccentric or thermal shape and the hole is
    // not round.
    const bool formeMacro = d.Forme == fRA || FormeExcentreRect(d.Forme) || FormeExcentreArrondie(d.Forme)
                            || d.Forme == fFreinT1 || d.Forme == fFreinT2;
    return formeMacro && DimTP.Forme != fRonde;
}

bool TPastille::PointProche(TPoint P, int L_Segment, TFace AFace) const
{
    if (!IsSurFace(AFace))
        return false;
    const TDimPastille d = DimFace(AFace);
    // Rectangles, rounded rectangles and ellipses use their smaller side. Half the sum is taken in
    // 64 bits so large widths do not overflow: a segment of 30 and a land of 70 give 50, and a
    // point must be nearer than 50.
    const int taille = (d.Forme == fRect || d.Forme == fRA || d.Forme == fEli) ? std::min(d.L, d.H) : d.L;
    const int64_t moitie = (int64_t(L_Segment) + taille) / 2;
    return DistancePoints(P, Pos) < double(moitie);
}

QString TPastille::TexteInfo(bool APosition) const
{
    const QString v = QStringLiteral(", ");
    QString t = QStringLiteral("Num=") + QString::number(Numero) + v + QStringLiteral("Res=") + QString::number(Reseau)
                + v + TexteStateRoutage(StateR) + v + Nom + v + QStringLiteral("Gen=") + NomGenreBroche(Genre) + v
                + QStringLiteral("Face=") + TexteFacesPastille(Face) + v + QStringLiteral("FIdem=")
                + BooleenEnTexte(FaceIdem, 2);
    const std::pair<const char*, const TDimPastille*> dims[] = {{"Cu", &DimCu}, {"Co", &DimCo}, {"TP", &DimTP}};
    for (const auto& [prefixe, d] : dims) {
        const QString p = QString::fromLatin1(prefixe);
        // Sizes are printed with one decimal in millimetres for the copper land, the component
        // land and the hole, in that order.
        t += v + p + QStringLiteral(".Forme=") + TexteForme(d->Forme) + v + p + QStringLiteral(".L=") + Mm(1, d->L)
             + QStringLiteral("mm") + v + p + QStringLiteral(".H=") + Mm(1, d->H) + QStringLiteral("mm");
    }
    t += v + QStringLiteral("Gerb=") + TexteGerber(Gerber) + v + QStringLiteral("DGerb=") + Mm(1, DGerber)
         + QStringLiteral("mm") + v + QStringLiteral("Métal=") + TexteMetal(Autre);
    if (APosition)
        t += v + QStringLiteral("Pos") + PointEnTexteCrochets(Pos);
    return t;
}

QString TPastille::TexteInfoBref() const
{
    return QString::number(Numero) + QStringLiteral(" ( Nom=") + Nom + QStringLiteral(", Face=")
           + TexteFacesPastille(Face) + QStringLiteral(" )");
}

QString TPastille::TexteInfoDim(const TDimPastille& ADim)
{
    QString t = TexteForme(ADim.Forme) + QStringLiteral(", ") + Mm(2, ADim.L) + u' ';
    // For shapes sized by L, H is left out.
    if (FormeSurL(ADim.Forme))
        return t + QStringLiteral("mm");
    return t + QStringLiteral("x ") + Mm(2, ADim.H) + QStringLiteral(" mm");
}

// ---- TListPas ----------------------------------------------------------------

int TListPas::NumeroMax() const
{
    // Starting at 0 makes an empty list, or one with only negative numbers, answer 0.
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TPastille* p = GetPastille(i))
            n = std::max(n, p->Numero);
    return n;
}

int TListPas::NumeroMin() const
{
    // An empty list answers the largest int.
    int n = 2147483647;
    for (int i = 0; i < Count(); ++i)
        if (const TPastille* p = GetPastille(i))
            n = std::min(n, p->Numero);
    return n;
}

TPastille* TListPas::LaPlusProche(TPoint Pg, double& Dist) const
{
    // With no pad the answer is null and Dist stays DistanceInfinie. Ties keep the first pad in
    // list order.
    Dist = DistanceInfinie;
    TPastille* r = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TPastille* p = GetPastille(i);
        if (!p)
            continue;
        const double d = DistancePoints(Pg, p->Pos);
        if (!r || d < Dist) {
            r = p;
            Dist = d;
        }
    }
    return r;
}

TPastille* TListPas::LaPlusProcheSauf(TPoint Px, const TPastille* Sauf) const
{
    double dist = DistanceInfinie;
    TPastille* r = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TPastille* p = GetPastille(i);
        // Sauf is skipped by identity, not by position.
        if (!p || p == Sauf)
            continue;
        const double d = DistancePoints(Px, p->Pos);
        if (!r || d < dist) {
            r = p;
            dist = d;
        }
    }
    return r;
}

void TListPas::SynchroniserDimension()
{
    for (int i = 0; i < Count(); ++i)
        if (TPastille* p = GetPastille(i))
            p->SynchroniserDimension();
}

void TListPas::Miroir3D(TPoint Paxe, bool Hori)
{
    for (int i = 0; i < Count(); ++i)
        if (TPastille* p = GetPastille(i))
            p->Miroir3D(Paxe, Hori);
}
