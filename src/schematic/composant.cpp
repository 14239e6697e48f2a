/*
 * A footprint: pads, outline segments, arcs, drawing zones and texts in five lists that own their
 * objects, plus an origin, four text fields and a record of miscellaneous data. Lire parses a
 * sectioned file into a scratch footprint and takes its objects over only at the end; Ecrire
 * writes the same sections back in the order Lire expects. Moving, turning and mirroring act on
 * the lists together with the fields and the origin. The size routines fold each object's box into
 * one that starts inverted, so a footprint with nothing in it is recognised by SansTaille. Copies
 * duplicate the list objects rather than share them, since each list frees what it holds.
 */
#include "schematic/composant.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/geometrie.h"
#include "foundation/police.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"
#include "foundation/textes.h"
#include "model/arc.h"
#include "model/canvas.h"
#include "model/champsligne.h"
#include "model/contour.h"
#include "model/zonedessin.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

const QString SectionAutre = QStringLiteral("#Autre");
const QString SectionContour = QStringLiteral("#Contour");
const QString SectionArc = QStringLiteral("#Arc");
const QString SectionZone = QStringLiteral("#ZoneDessin");
const QString SectionPastille = QStringLiteral("#Pastille");
const QString SectionTexte = QStringLiteral("#TexteCom");

// Each box fold starts here: the minimum at the largest int and the maximum at the smallest, so
// the first extension replaces it outright, and a box still in this state means nothing was found.
inline constexpr TTaille TailleInversee{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};

bool SansTaille(const TTaille& t)
{
    // True for an inverted box; TailleInversee has Xmin 2147483647 above Xmax -2147483648, so it
    // counts as having no size.
    return t.Xmin > t.Xmax || t.Ymin > t.Ymax;
}

void Etendre(TTaille& t, const TTaille& b)
{
    // The union is written back into t, which serves as both an operand and the result.
    UnionTaille(t, b, t);
}

void EtendrePoint(TTaille& t, TPoint p)
{
    // A point is folded in as a box whose minimum and maximum coincide.
    Etendre(t, TTaille(p.X, p.Y, p.X, p.Y));
}

/// One section of a footprint file; a line it lacks is "La section est
/// incomplète.".
class TLectureSection : public TSectionLue
{
public:
    TLectureSection(const TStringListFile& source, const QString& nom)
        : TSectionLue({}, [](qsizetype) { return QStringLiteral("La section est incomplète."); })
    {
        // The section is read as soon as it is built, so Presente and Lire can be called right
        // away.
        LireDans(nom, source);
    }
};

/// One object of class T made from each line of a section, appended to the
/// list; the list's owner frees them.
template <class T>
void LireObjets(const TStringListFile& source, const QString& nom, TListObjet& liste)
{
    // The temporary section lives until the end of the full expression, long enough for LireObjets
    // to create every object.
    TLectureSection(source, nom).LireObjets<T>(liste);
}

/// The centre of a text field: its position plus half its extent, each half
/// toward zero.
TPoint DemiTailleChamp(const TChamp& c)
{
    TPoint t;
    LargeurTextePolice(c.Text, c.Police, t);
    // Only half the extent is answered; callers add it to Pos to get the centre and subtract it
    // again afterwards. An extent of (901, 300) gives (450, 150).
    return TPoint(t.X / 2, t.Y / 2);
}

/// a + (b - a) / 2 toward zero, in 64 bits.
int64_t Milieu64(int a, int b)
{
    // Working in 64 bits keeps a and b near the int limits from overflowing: for a = -2147483648
    // and b = 2147483647 this gives -2147483648 + 4294967295 / 2 = -1.
    return int64_t(a) + (int64_t(b) - a) / 2;
}

}  // namespace

// ---- life ----------------------------------------------------------------------

TComposant::TComposant()
{
    InitChamp();
}

void TComposant::LibererListes(bool AvecTextes)
{
    LCo.Vider();
    LPa.Vider();
    LAr.Vider();
    LZo.Vider();
    // With AvecTextes false the texts survive; Assign relies on this because it neither frees nor
    // copies LTe.
    if (AvecTextes)
        LTe.Vider();
}

void TComposant::InitChamp()
{
    // Only fields 1 to 4 are set; entry 0 of Champ is left untouched here.
    for (int i = 1; i <= 4; ++i) {
        TChamp& c = Champ[i];
        c.Text.clear();
        // The fields are stacked 300 apart at x 762: y is 812, 1112, 1412 and 1712, and only the
        // first two are visible.
        c.Pos = TPoint(762, 300 * i + 512);
        c.Police = TPolice{QStringLiteral("Arial"), 300, 0, 0, 0};
        c.AlignH = AlignGauche;
        c.Visible = i <= 2;
    }
    Champ[1].Text = QStringLiteral("Nom");
    Champ[2].Text = QStringLiteral("Valeur");
    Origine = TPoint(762, 762);
    // The ID survives the reset of the miscellaneous record.
    const int id = Divers.ID;
    Divers = TDiversComposant();
    Divers.ID = id;
}

void TComposant::ClearFreeObjet(bool InitChamps)
{
    LibererListes(true);
    if (InitChamps)
        InitChamp();
}

void TComposant::Clear()
{
    // The lists own their objects: emptying them without freeing would lose
    // the objects, so Clear frees them.
    ClearFreeObjet(true);
}

// ---- component file ----------------------------------------------------------------

void TComposant::LireFichier(const QString& FName)
{
    TStringListFile sl;
    sl.LoadFromFile(FName);
    sl.SupprimerLigneVide();
    Lire(sl);
}

void TComposant::Lire(const TStringListFile& SLSource)
{
    // Everything is read into a footprint of its own and taken over only
    // once the whole file has been read.
    TComposant lu;
    // The scratch footprint starts from this one's origin, fields and miscellaneous record, so
    // when the #Autre section is absent these values stay as they were.
    lu.AssignAutre(*this);

    const TLectureSection autre(SLSource, SectionAutre);
    if (autre.Presente()) {
        autre.Lire(0, [&](const QString& ligne) {
            const TListeChamps f = ChampsLigne(ligne);
            lu.Origine = TPoint(f.Entier(0), f.Entier(1));
        });
        autre.Lire(1, [&](const QString& ligne) { lu.LireDivers(ligne); });
        for (int i = 1; i <= 4; ++i)
            autre.Lire(1 + i, [&](const QString& ligne) { lu.LireChamp(i, ligne); });
    }
    LireObjets<TContour>(SLSource, SectionContour, lu.LCo);
    LireObjets<TArc>(SLSource, SectionArc, lu.LAr);
    LireObjets<TZoneDessin>(SLSource, SectionZone, lu.LZo);
    LireObjets<TPastille>(SLSource, SectionPastille, lu.LPa);
    LireObjets<TTexte>(SLSource, SectionTexte, lu.LTe);

    // Values and objects are taken over only after every section has been read; until then this
    // footprint is unchanged.
    AssignAutre(lu);
    LCo.Reprendre(lu.LCo);
    LAr.Reprendre(lu.LAr);
    LZo.Reprendre(lu.LZo);
    LPa.Reprendre(lu.LPa);
    LTe.Reprendre(lu.LTe);
}

void TComposant::Ecrire(TStringListFile& SL) const
{
    SL.Add(EntreSymbolesSection(SectionAutre));
    SL.Add(PointEnTexte(Origine));
    SL.Add(EcrireDivers());
    for (int i = 1; i <= 4; ++i)
        SL.Add(EcrireChamp(i));

    const auto section = [&](const QString& nom, const TListObjet& liste, auto ligne) {
        // An empty list writes no section; Lire then finds no section and leaves that list empty.
        if (liste.IsVide())
            return;
        SL.Add(EntreSymbolesSection(nom));
        for (const TAncetre* o : liste)
            if (o)
                SL.Add(ligne(o));
    };
    section(SectionContour, LCo,
            [](const TAncetre* o) { return dynamic_cast<const TCustomA1A2&>(*o).EcrireFichier(); });
    section(SectionArc, LAr, [](const TAncetre* o) { return dynamic_cast<const TArc&>(*o).EcrireFichier(); });
    section(SectionZone, LZo, [](const TAncetre* o) { return dynamic_cast<const TZoneDessin&>(*o).EcrireFichier(); });
    section(SectionPastille, LPa, [](const TAncetre* o) { return dynamic_cast<const TPastille&>(*o).EcrireFichier(); });
    section(SectionTexte, LTe, [](const TAncetre* o) { return dynamic_cast<const TTexte&>(*o).EcrireFichier(); });
    // The closing marker goes after the object sections, including when every list is empty.
    SL.Add(EntreSymbolesSection(QStringLiteral("#FIN")));
}

void TComposant::EcrireFichier(const QString& FName, const TVersionLogiciel& AVersion) const
{
    TStringListFile sl;
    // The header and the version lines come before the body written by Ecrire.
    sl.Add(EnTeteFichierComposant);
    sl.AddStrings(LignesSectionVersion(fvEmpreinte, AVersion));
    Ecrire(sl);
    sl.SaveToFile(FName);
}

QString TComposant::EcrireDivers() const
{
    const TDiversComposant& d = Divers;
    // Fifteen fields in the order LireDivers reads them, indices 0 to 13, followed by a trailing 0
    // that is never read back.
    return ChampEntier(d.ID) + ChampEntier(d.Face) + ChampEntier(d.ReserveI) + ChampEntier(d.Prix)
           + ChampTexteSur(d.NomFichier) + ChampTexteSur(d.NomType) + ChampTexteSur(d.Designator)
           + ChampEntier(int(d.Special)) + ChampTexteSur(d.Fabriquant) + ChampTexteSur(d.Image)
           + ChampTexteSur(d.Commentaire) + ChampEntier(d.Trf.Orientation) + ChampEntier(d.Trf.Miroir2D)
           + ChampBool(d.TexteVisible) + ChampEntier(0);
}

void TComposant::LireDivers(const QString& ALigne)
{
    const TListeChamps f = ChampsLigne(ALigne);
    TDiversComposant d;
    d.ID = f.Entier(0);
    // Only the low byte is kept before the value becomes a face; Special is masked the same way.
    d.Face = TFace(f.Entier(1) & 0xFF);
    d.ReserveI = f.Entier(2);
    d.Prix = f.Entier(3);
    d.NomFichier = f[4];
    d.NomType = f[5];
    d.Designator = f[6];
    d.Special = TSpecialMK(f.Entier(7) & 0xFF);
    d.Fabriquant = f[8];
    d.Image = f[9];
    d.Commentaire = f[10];
    d.Trf.Orientation = f.Entier(11);
    // Older files stop before the mirror flag or before the text flag.
    d.Trf.Miroir2D = f.Count() >= 13 ? f.Entier(12) : 0;
    // A 13-field line, as an older file gives, still reads the mirror flag but leaves the text
    // visible.
    d.TexteVisible = f.Count() >= 14 ? f.Booleen(13) : true;
    Divers = d;
}

QString TComposant::EcrireChamp(int i) const
{
    const TChamp& c = Champ[i];
    // Layout: text, x, y, visibility, alignment, the font from field 5 on, then a trailing 0;
    // LireChamp reads the font from index 5.
    return ChampTexteSur(c.Text) + ChampEntier(c.Pos.X) + ChampEntier(c.Pos.Y) + ChampBool(c.Visible)
           + ChampEntier(c.AlignH) + PoliceEnTexteSur(c.Police) + ChampEntier(0);
}

void TComposant::LireChamp(int i, const QString& ALigne)
{
    TChamp& cible = Champ[i];
    const TListeChamps f = ChampsLigne(ALigne);
    TChamp c;
    c.Text = f[0];
    c.Pos = TPoint(f.Entier(1), f.Entier(2));
    c.Visible = f.Booleen(3);
    c.AlignH = f.Entier(4);
    c.Police = LirePoliceChamps(f, 5);
    // The field is built whole in a temporary and then assigned in one step.
    cible = c;
}

// ---- information -------------------------------------------------------------------

QString TComposant::TexteInfo(int ACode) const
{
    QString t = Champ[1].Text + QStringLiteral(" / ") + Champ[2].Text;
    // The ID is shown only for these kinds of footprint.
    if (IsTraverse() || IsStrap() || IsTrouP())
        t += QStringLiteral(" [ID=") + QString::number(Divers.ID) + u']';
    // Code 1 adds the file name when there is one.
    if (ACode == 1 && !Divers.NomFichier.isEmpty())
        t += QStringLiteral(" ( ") + Divers.NomFichier + QStringLiteral(" )");
    return t;
}

TPastille* TComposant::PastilleExiste(int Numero) const
{
    // The first pad with that number wins when numbers repeat; null entries are skipped, and
    // nullptr comes back when no pad matches.
    for (int i = 0; i < LPa.Count(); ++i) {
        TPastille* p = LPa.GetPastille(i);
        if (p && p->Numero == Numero)
            return p;
    }
    return nullptr;
}

// ---- copies ------------------------------------------------------------------------

void TComposant::AssignAutre(const TComposant& Source)
{
    Origine = Source.Origine;
    Divers = Source.Divers;
    Champ = Source.Champ;
}

void TComposant::Assign(const TAncetre& Source)
{
    const TComposant& s = TranstypageVerifie<TComposant>(Source);
    // Assigning a footprint to itself changes nothing.
    if (&s == this)
        return;
    // Copies first, so that a failure leaves this footprint as it was; then
    // the own objects are freed and the copies taken. Sharing the source's
    // objects would have them freed by both footprints.
    TComposant copie;
    s.LCo.Dupliquer(copie.LCo);
    s.LAr.Dupliquer(copie.LAr);
    s.LPa.Dupliquer(copie.LPa);
    s.LZo.Dupliquer(copie.LZo);
    // Texts are kept as they are: LTe is neither freed nor copied, unlike DupliquerDans, which
    // copies texts as well.
    LibererListes(false);
    LCo.Reprendre(copie.LCo);
    LAr.Reprendre(copie.LAr);
    LPa.Reprendre(copie.LPa);
    LZo.Reprendre(copie.LZo);
    AssignAutre(s);
}

void TComposant::DupliquerDans(TComposant& Cible) const
{
    if (&Cible == this)
        return;
    Cible.LibererListes(true);
    LCo.Dupliquer(Cible.LCo);
    LAr.Dupliquer(Cible.LAr);
    LPa.Dupliquer(Cible.LPa);
    LZo.Dupliquer(Cible.LZo);
    LTe.Dupliquer(Cible.LTe);
    Cible.AssignAutre(*this);
}

TComposant* TComposant::Dupliquer() const
{
    // The unique_ptr frees the new footprint if DupliquerDans throws; release hands ownership to
    // the caller.
    auto c = std::make_unique<TComposant>();
    DupliquerDans(*c);
    return c.release();
}

// ---- geometry ----------------------------------------------------------------------

void TComposant::Agrandir(double, bool, TDirHV)
{
}

bool TComposant::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // Texts play no part in the hit test; the answer is true as soon as one pad, segment, arc or
    // zone lies in the rectangle.
    for (const TListObjet* l : {static_cast<const TListObjet*>(&LPa), static_cast<const TListObjet*>(&LCo),
                                static_cast<const TListObjet*>(&LAr), static_cast<const TListObjet*>(&LZo)})
        for (const TAncetre* o : *l)
            if (o && TranstypageVerifie<TVisible>(*o).DansRectangle(AA1, AA2))
                return true;
    return false;
}

void TComposant::Deplacer(TPoint Dep)
{
    LCo.Deplacer(Dep);
    LPa.Deplacer(Dep);
    LAr.Deplacer(Dep);
    LZo.Deplacer(Dep);
    LTe.Deplacer(Dep);
    // Every entry of Champ moves, entry 0 included.
    for (TChamp& c : Champ)
        AjouterPoint(c.Pos, Dep);
    AjouterPoint(Origine, Dep);
}

void TComposant::Positionner(TPoint Pos)
{
    TPoint dep;
    // dep is the shift that brings Origine onto Pos; Deplacer then moves everything by it.
    DifferencePoints(Origine, Pos, dep);
    Deplacer(dep);
}

void TComposant::Tourner(TPoint Paxe, int Angle)
{
    LCo.Tourner(Paxe, Angle);
    LPa.Tourner(Paxe, Angle);
    LAr.Tourner(Paxe, Angle);
    LZo.Tourner(Paxe, Angle);
    LTe.Tourner(Paxe, Angle);
    TChamp& c1 = Champ[1];
    // Field 1 turns about its own centre rather than its corner, so its text stays in place around
    // the turn; fields 2 to 4 are then stacked again under it instead of being turned.
    const TPoint demi = DemiTailleChamp(c1);
    TPoint centre = c1.Pos;
    AjouterPoint(centre, demi);
    TournerPoint(centre, Paxe, Angle);
    c1.Pos = TPoint(SubChk(centre.X, demi.X), SubChk(centre.Y, demi.Y));
    PlacerChampSousChamp1();
    TournerPoint(Origine, Paxe, Angle);
    // Kept within 0..359 whatever the sign of the turn.
    const int64_t o = (int64_t(Divers.Trf.Orientation) + Angle) % 360;
    // A turn of -450 from 270 gives -180 % 360 = -180, which becomes 180.
    Divers.Trf.Orientation = int(o < 0 ? o + 360 : o);
}

void TComposant::Miroir(TPoint Paxe, bool Hori)
{
    LCo.Miroir2D(Paxe, Hori);
    LAr.Miroir2D(Paxe, Hori);
    LZo.Miroir2D(Paxe, Hori);
    LTe.Miroir2D(Paxe, Hori);
    // Unlike Tourner, every field is mirrored about its own centre and none is stacked again.
    for (TChamp& c : Champ) {
        const TPoint demi = DemiTailleChamp(c);
        TPoint centre = c.Pos;
        AjouterPoint(centre, demi);
        MiroirPoint(centre, Paxe, Hori);
        c.Pos = TPoint(SubChk(centre.X, demi.X), SubChk(centre.Y, demi.Y));
    }
    MiroirPoint(Origine, Paxe, Hori);
    // Each mirror toggles the flag, so two mirrors bring it back to 0.
    Divers.Trf.Miroir2D = Divers.Trf.Miroir2D == 0 ? 1 : 0;
}

void TComposant::Miroir2D(TPoint Paxe, bool Hori)
{
    // Miroir leaves the pads alone, so each public mirror handles them first: pad by pad here, and
    // through the list's own Miroir3D below.
    for (int i = 0; i < LPa.Count(); ++i)
        if (TPastille* p = LPa.GetPastille(i))
            p->Miroir2D(Paxe, Hori);
    Miroir(Paxe, Hori);
}

void TComposant::Miroir3D(TPoint Paxe, bool Hori)
{
    LPa.Miroir3D(Paxe, Hori);
    Miroir(Paxe, Hori);
}

void TComposant::PlacerChampSousChamp1()
{
    for (int i = 2; i <= 4; ++i) {
        const TChamp& prec = Champ[i - 1];
        // Each of fields 2 to 4 lies one font height further in y than the previous one; with the
        // defaults, field 1 at 812 and height 300 give 1112, 1412 and 1712.
        Champ[i].Pos = TPoint(Champ[1].Pos.X, AddChk(prec.Pos.Y, prec.Police.Haut));
    }
}

void TComposant::PlacerChampDessous()
{
    TTaille t;
    CalculerTailleExact(t);
    // Field 1 goes to the box corner at (Xmin, Ymax); a footprint without a box keeps it where it
    // is.
    if (!SansTaille(t))
        Champ[1].Pos = TPoint(t.Xmin, t.Ymax);
    PlacerChampSousChamp1();
}

void TComposant::CalculerTailleCadre(TTaille& Taille) const
{
    Taille = TailleInversee;
    // In this box pads count only by their positions; their full extents are added by
    // CalculerTaillePa.
    for (int i = 0; i < LCo.Count(); ++i)
        if (const TCustomA1A2* c = LCo.Segment(i)) {
            TTaille b;
            c->CalculerTaille(b);
            Etendre(Taille, b);
        }
    for (int i = 0; i < LAr.Count(); ++i)
        if (const TArc* a = LAr.Objet<TArc>(i)) {
            TTaille b;
            a->CalculerTaille(b);
            Etendre(Taille, b);
        }
    for (int i = 0; i < LZo.Count(); ++i)
        if (const TCustomZone* z = LZo.Objet<TCustomZone>(i)) {
            TTaille b;
            z->CalculerTaille(b);
            Etendre(Taille, b);
        }
    for (int i = 0; i < LTe.Count(); ++i)
        if (const TTexte* t = LTe.Texte(i)) {
            // Each text's box starts at its position before CalculerTaille fills it.
            TTaille b(t->Pos.X, t->Pos.Y, t->Pos.X, t->Pos.Y);
            t->CalculerTaille(b);
            Etendre(Taille, b);
        }
    for (int i = 0; i < LPa.Count(); ++i)
        if (const TPastille* p = LPa.GetPastille(i))
            EtendrePoint(Taille, p->Pos);
}

void TComposant::CalculerTaillePa(TTaille& Taille, TFace AFace) const
{
    Taille = TailleInversee;
    for (int i = 0; i < LPa.Count(); ++i) {
        const TPastille* p = LPa.GetPastille(i);
        if (!p)
            continue;
        // Half of the largest pad dimension on that face, truncated: 151 gives 75.
        const int hx = p->DimXMax(AFace) / 2;
        const int hy = p->DimYMax(AFace) / 2;
        Etendre(Taille,
                TTaille(SubChk(p->Pos.X, hx), SubChk(p->Pos.Y, hy), AddChk(p->Pos.X, hx), AddChk(p->Pos.Y, hy)));
    }
}

void TComposant::CalculerTailleExact(TTaille& Taille) const
{
    CalculerTailleCadre(Taille);
    TTaille cu;
    TTaille co;
    // Both faces are folded in, so the exact box covers pads sized on either side.
    CalculerTaillePa(cu, fCu);
    CalculerTaillePa(co, fCo);
    Etendre(Taille, cu);
    Etendre(Taille, co);
}

void TComposant::CalculerTaille(TTaille& Taille, bool AAvecPastille) const
{
    if (AAvecPastille)
        CalculerTailleExact(Taille);
    else
        CalculerTailleCadre(Taille);
}

TPoint TComposant::Centre() const
{
    TTaille t;
    CalculerTailleExact(t);
    return TPoint(VersInt(Milieu64(t.Xmin, t.Xmax)), VersInt(Milieu64(t.Ymin, t.Ymax)));
}

TPoint TComposant::CentrePa() const
{
    TTaille t;
    CalculerTaillePa(t, fCu);
    // The plain sum halved: with no pads the inverted box gives (2147483647 - 2147483648) / 2 = 0,
    // so the answer is (0, 0).
    return TPoint(VersInt((int64_t(t.Xmin) + t.Xmax) / 2), VersInt((int64_t(t.Ymin) + t.Ymax) / 2));
}

TTaille TComposant::EspaceLibreAutour(int Espace, TFace AFace) const
{
    TTaille t;
    CalculerTaillePa(t, AFace);
    // Without pads there is no box to grow.
    if (!SansTaille(t))
        NormaliserEtAgrandirTaille(t, Espace);
    return t;
}

void TComposant::Centrer(int RXmin, int RYmin, int RXmax, int RYmax, bool SurPas, bool TailleExact)
{
    TTaille t;
    CalculerTaille(t, TailleExact);
    if (SansTaille(t))
        return;
    // The shift that moves the box centre onto the rectangle centre: a rectangle 0..1000 and a box
    // 200..400 give 500 - 300 = 200.
    const int64_t dx = Milieu64(RXmin, RXmax) - Milieu64(t.Xmin, t.Xmax);
    const int64_t dy = Milieu64(RYmin, RYmax) - Milieu64(t.Ymin, t.Ymax);
    TPoint o(VersInt(Origine.X + dx), VersInt(Origine.Y + dy));
    // With SurPas the new origin is snapped to a grid of 254.
    if (SurPas)
        AlignerSurGrille(o, 254);
    Positionner(o);
}

bool TComposant::Chevauche(const TComposant& C) const
{
    // Surface-mount footprints on opposite faces never overlap, whatever their outlines.
    if ((IsPlacementCMSCu() && C.IsPlacementCMSCo()) || (IsPlacementCMSCo() && C.IsPlacementCMSCu()))
        return false;
    TTaille a;
    TTaille b;
    CalculerTailleCadre(a);
    C.CalculerTailleCadre(b);
    // Only outline boxes are compared, and a footprint without one overlaps nothing.
    if (SansTaille(a) || SansTaille(b))
        return false;
    return TaillesChevauchent(a, b);
}

bool TComposant::AuPasR(double Pas) const
{
    // A footprint without pads is always on the grid.
    for (int i = 0; i < LPa.Count(); ++i)
        if (const TPastille* p = LPa.GetPastille(i))
            if (!SurGrille(p->Pos.X, Pas) || !SurGrille(p->Pos.Y, Pas))
                return false;
    return true;
}

bool TComposant::VerifAupasR(QStringList& SL, double Pas) const
{
    const auto verdict = [](bool surGrille) {
        return surGrille ? QStringLiteral("au pas") : QStringLiteral("Non au pas");
    };
    bool ok = true;
    for (int i = 0; i < LPa.Count(); ++i) {
        const TPastille* p = LPa.GetPastille(i);
        if (!p)
            continue;
        const bool bx = SurGrille(p->Pos.X, Pas);
        const bool by = SurGrille(p->Pos.Y, Pas);
        if (bx && by)
            continue;
        ok = false;
        SL.append(QStringLiteral("Pastille ") + QString::number(p->Numero) + QStringLiteral(":  X=")
                  + QString::number(p->Pos.X) + QStringLiteral(" ( ") + verdict(bx) + QStringLiteral(" ) /  Y=")
                  + QString::number(p->Pos.Y) + QStringLiteral(" ( ") + verdict(by) + QStringLiteral(" )"));
    }
    return ok;
}

bool TComposant::ForcerAuPas(double Pas)
{
    // Only the first pad is snapped; the whole footprint moves by its offset, and the answer then
    // checks every pad.
    const TPastille* p = LPa.IsVide() ? nullptr : LPa.GetPastille(0);
    if (p) {
        TPoint aligne = p->Pos;
        AlignerSurGrille(aligne, Pas);
        TPoint dep;
        DifferencePoints(p->Pos, aligne, dep);
        if (dep != TPoint(0, 0))
            Deplacer(dep);
    }
    return AuPasR(Pas);
}

double TComposant::CentrerDansControle(int ALargeur, int AHauteur, bool ATourner, double AZoomSup)
{
    const double W = ALargeur;
    const double H = AHauteur;
    TTaille t;
    CalculerTailleExact(t);
    const bool vide = SansTaille(t);
    if (!vide && ATourner) {
        const int64_t bw = int64_t(t.Xmax) - t.Xmin;
        const int64_t bh = int64_t(t.Ymax) - t.Ymin;
        // A quarter turn is made when the box's long side lies across the control's long side: a
        // 400 by 200 control and a box 100 wide and 300 high.
        if ((W > H && bh > bw) || (H > W && bw > bh)) {
            Tourner(Origine, 90);
            PlacerChampSousChamp1();
            CalculerTailleExact(t);
        }
    }
    // A footprint without a box is shown at the zoom of a zero-sized one,
    // where it stands.
    const double bw = vide ? 0 : double(int64_t(t.Xmax) - t.Xmin);
    const double bh = vide ? 0 : double(int64_t(t.Ymax) - t.Ymin);
    // A control 400 by 200 and a box 2000 by 1000 give zx = 20 and zy = 20; with W / 3 = 133 and
    // AZoomSup 1, z is 16, and the box is centred in 0..2500 by 0..1250.
    const double zx = bw == 0 ? 5 : W * 100 / bw;
    const double zy = bh == 0 ? 5 : H * 100 / bh;
    double z = std::min({zx, zy, W / 3}) * 0.8 * AZoomSup;
    // z is zero when the control width or AZoomSup is zero; 10 is used then.
    if (z == 0)
        z = 10;
    if (!vide)
        Centrer(0, 0, Round(W * 100 / z), Round(H * 100 / z), false, true);
    return z;
}

std::array<TPoint, 6> SommetsHexagone(TPoint Centre, int R)
{
    const int x = Centre.X;
    const int y = Centre.Y;
    const int r2 = R / 2;
    // 0.86 approximates √3 / 2, the height of a regular hexagon's top and bottom corners at
    // circumradius R: R = 100 gives corners 86 above and below the centre, 50 to each side.
    const int h = Round(0.86 * R);
    return {TPoint(SubChk(x, R), y), TPoint(SubChk(x, r2), AddChk(y, h)), TPoint(AddChk(x, r2), AddChk(y, h)),
            TPoint(AddChk(x, R), y), TPoint(AddChk(x, r2), SubChk(y, h)), TPoint(SubChk(x, r2), SubChk(y, h))};
}

void DessinerHexagone(TCanvas& Canvas, TPoint Centre, int R)
{
    const std::array<TPoint, 6> sommets = SommetsHexagone(Centre, R);
    Canvas.Polygone(sommets);
}

// ---- visibility and texts -------------------------------------------------------------

bool TComposant::IsVisibleSurFace(TSetFace AFace) const
{
    // A copper-side footprint is visible only when copper is shown; component-side, both-sides and
    // mixed footprints only when the component side is shown; any other face never.
    switch (Divers.Face) {
    case fCu:
        return AFace.Contient(fCu);
    case fCo:
    case fCuCo:
    case fMixte:
        return AFace.Contient(fCo);
    default:
        return false;
    }
}

bool TComposant::IsVisibleP(const TCVis& CVis) const
{
    if (!CVis.Past)
        return false;
    // Through-hole and mixed footprints show their pads when either face is shown; others only
    // when their own face is.
    if (IsPlacementNormal() || IsPlacementMixte())
        return CVis.Face.Rencontre(TSetFace{fCu, fCo});
    return CVis.Face.Contient(Divers.Face);
}

bool TComposant::IsVisibleC(const TCVis& CVis) const
{
    // Contours follow the same rule: either face for through-hole and mixed footprints, only their
    // own side for surface-mount ones, and none otherwise.
    if (IsPlacementNormal() || IsPlacementMixte())
        return CVis.ContourCu || CVis.ContourCo;
    if (IsPlacementCMSCu())
        return CVis.ContourCu;
    if (IsPlacementCMSCo())
        return CVis.ContourCo;
    return false;
}

QString TComposant::TexteDiversInfo() const
{
    const TDiversComposant& d = Divers;
    const QString v = QStringLiteral(", ");
    return QStringLiteral("ID=") + QString::number(d.ID) + v + QStringLiteral("Plac.=") + TextePlacement(d.Face) + v
           + QStringLiteral("ResI=") + QString::number(d.ReserveI) + v + QStringLiteral("Prix=")
           + QString::number(d.Prix) + v + d.NomFichier + v + d.NomType + v + d.Designator + v
           + TexteSpecialMK(d.Special) + v + QStringLiteral("Orient.=") + QString::number(d.Trf.Orientation) + v
           + QStringLiteral("Miroir2D=") + BooleenEnTexte(d.Trf.Miroir2D != 0, 2) + v + d.Fabriquant + v + d.Image + v
           + d.Commentaire + v + QStringLiteral("Texte visible=") + BooleenEnTexte(d.TexteVisible, 2);
}

QString TComposant::TexteChampInfo(int i) const
{
    const TChamp& c = Champ[i];
    return c.Text + QStringLiteral(", vis.=") + BooleenEnTexte(c.Visible, 2) + QStringLiteral(", Pos.=")
           + PointEnTexteCrochets(c.Pos) + QStringLiteral(", ") + DescriptionPolice(c.Police);
}
