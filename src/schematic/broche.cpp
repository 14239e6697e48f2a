/*
 * Pins of a symbol and the list that holds them. Each pin has an outer end Pos and runs Long model
 * units in the direction its Sens gives to BoutInterieur, and the code keeps the number and name
 * anchors (PosNum, PosNom), the fonts and the electrical types with it. A pin is built from a file
 * line or from its fields and written back in the same field order. It can be moved, mirrored,
 * turned and scaled, and its labels can be placed again from its end and font. The node name Noeud
 * is never carried by Assign or Dupliquer. TListBro skips null entries throughout and adds
 * counting, sorting, searching and bulk changes over its pins.
 */
#include "schematic/broche.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/nombres.h"
#include "foundation/textesrecents.h"
#include "model/champsligne.h"
#include "model/texte.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString Virgule = QStringLiteral(", ");
const QString Egal = QStringLiteral("=");

/// The unit step of a pin's direction; (0, 0) for a side without direction.
TPoint DirectionBroche(TSens ASens)
{
    // Sens names the step from Pos toward the inner end: a haut pin at (0, 0) with Long 300 ends
    // at (0, 300), and a droite pin ends at (-300, 0).
    switch (ASens) {
    case haut:
        return TPoint(0, 1);
    case bas:
        return TPoint(0, -1);
    case droite:
        return TPoint(-1, 0);
    case gauche:
        return TPoint(1, 0);
    default:
        return TPoint(0, 0);
    }
}

/// P moved by Longueur in the direction D (a unit step or nothing).
TPoint Avancer(TPoint P, TPoint D, int Longueur)
{
    // Goes through the checked helpers, so a direction of (0, 0) leaves P as it is whatever
    // Longueur is.
    return TPoint(AddChk(P.X, MulChk(D.X, Longueur)), AddChk(P.Y, MulChk(D.Y, Longueur)));
}

/// Pin numbers and names in the list sort: integers as integers, anything
/// else as numbered names.
int ComparerNumeros(const QString& a, const QString& b)
{
    // Both texts must be integers to compare as numbers: "9" against "10" gives -1, where a plain
    // text order would put "10" first. A mix such as "9" against "A1" goes to
    // ComparerNomsNumerotes.
    if (EstEntier(a) && EstEntier(b)) {
        const int ia = StrToInt(a);
        const int ib = StrToInt(b);
        return ia < ib ? -1 : (ia > ib ? 1 : 0);
    }
    return ComparerNomsNumerotes(a, b);
}

}  // namespace

// ---- Enumeration texts ------------------------------------------------------

QString TexteSens(TSens ASens, bool AMiroir)
{
    switch (ASens) {
    case haut:
        return QStringLiteral("haut");
    case bas:
        return QStringLiteral("bas");
    case droite:
        // With AMiroir the horizontal sides are named the other way round, so the text matches
        // what is seen on a mirrored symbol; haut and bas keep their names.
        return AMiroir ? QStringLiteral("gauche") : QStringLiteral("droite");
    case gauche:
        return AMiroir ? QStringLiteral("droite") : QStringLiteral("gauche");
    case centre:
        return QStringLiteral("centré");
    default:
        return QString();
    }
}

QString TexteTypeBrocheF(TTypeBrocheF AType)
{
    switch (AType) {
    case entree:
        return QStringLiteral("entrée");
    case sortie:
        return QStringLiteral("sortie");
    case neutre:
        return QStringLiteral("neutre");
    }
    return QString();
}

QString TexteTypeBrocheE(TTypeBrocheE AType)
{
    switch (AType) {
    case eNone:
        return QStringLiteral("aucun");
    case analogique:
        return QStringLiteral("ana.");
    case digital:
        return QStringLiteral("dig.");
    case digitalCO:
        return QStringLiteral("dig. CO");
    case sondeD:
        return QStringLiteral("sonde Dig.");
    case eHorsSim:
        return QStringLiteral("hors sim.");
    }
    return QString();
}

QString TexteTypeBrocheT(TTypeBrocheT AType)
{
    switch (AType) {
    case cmos:
        return QStringLiteral("CMOS");
    case ttl:
        return QStringLiteral("TTL");
    case tNone:
    default:
        return QStringLiteral("Aucun");
    }
}

QString TexteTypeBrocheP(TTypeBrocheP AType)
{
    if (AType == prPrioritaire)
        return QStringLiteral("Reliée prioritairement");
    return QStringLiteral("Non prioritaire");
}

// ---- TBroche ------------------------------------------------------------------

TBroche::TBroche(const QString& ANumero, TPoint APos, TPoint APosNom, TPoint APosNum, TGenreBroche AGenre, TSens ASens,
                 const QString& ANom, int ALong, TTypeBrocheF ATypeF, TTypeBrocheE ATypeE, TTypeBrocheT ATypeT,
                 TTypeBrocheP ATypeP)
    : TAvecPosition(APos),
      Num(ANumero),
      Nom(ANom),
      PosNom(APosNom),
      PosNum(APosNum),
      PoliceNom(PoliceDefautConst),
      PoliceNum(PoliceDefautConst),
      Genre(AGenre),
      Sens(ASens),
      Long(ALong),
      TypeF(ATypeF),
      TypeE(ATypeE),
      TypeT(ATypeT),
      TypeP(ATypeP)
{
}

TBroche::TBroche(const QString& LigneFichier)
{
    // Pin numbers and names repeat from symbol to symbol ("1", "2", "GND"):
    // the pins read share their strings.
    thread_local TTextesRecents<16> textes;
    // Fields by position: 0 the number, 1 to 6 the three points, fonts starting at 7 and at 12, 17
    // the genre, 18 Sens, 19 the name, 20 the length and 21 to 24 the four types.
    const TListeChamps f = ChampsLigne(LigneFichier);
    Num = textes.Partager(f[0]);
    Pos = TPoint(f.Entier(1), f.Entier(2));
    PosNom = TPoint(f.Entier(3), f.Entier(4));
    PosNum = TPoint(f.Entier(5), f.Entier(6));
    PoliceNom = LirePoliceChamps(f, 7);
    PoliceNum = LirePoliceChamps(f, 12);
    Genre = TGenreBroche(f.Entier(17));
    Sens = TSens(f.Entier(18));
    Nom = textes.Partager(f[19]);
    Long = f.Entier(20);
    TypeF = TTypeBrocheF(f.Entier(21));
    TypeE = TTypeBrocheE(f.Entier(22));
    TypeT = TTypeBrocheT(f.Entier(23));
    TypeP = TTypeBrocheP(f.Entier(24));
}

QString TBroche::EcrireFichier() const
{
    // Writes the same order the reading constructor expects, with one trailing 0 field that the
    // constructor does not read.
    return TLigneRecord()
        .Texte(Num)
        .Point(Pos)
        .Point(PosNom)
        .Point(PosNum)
        .Champs(PoliceEnTexteSur(PoliceNom))
        .Champs(PoliceEnTexteSur(PoliceNum))
        .Entier(int32_t(Genre))
        .Entier(Sens)
        .Texte(Nom)
        .Entier(Long)
        .Entier(TypeF)
        .Entier(TypeE)
        .Entier(TypeT)
        .Entier(TypeP)
        .Entier(0)
        .Fin();
}

void TBroche::Assign(const TAncetre& Source)
{
    // Everything is copied except Noeud, which is saved first and put back, so a pin keeps the
    // node it belongs to.
    const TBroche& s = TranstypageVerifie<TBroche>(Source);
    const QString noeud = Noeud;
    *this = s;
    Noeud = noeud;
}

TBroche* TBroche::Dupliquer() const
{
    // The copy starts with no node, so a duplicated pin is not linked to the original's net.
    auto b = std::unique_ptr<TBroche>(new TBroche(*this));
    b->Noeud.clear();
    return b.release();
}

void TBroche::AssignCarac(const TBroche& Source)
{
    // Only the two fonts are taken: position, number, name, length and types stay.
    PoliceNom = Source.PoliceNom;
    PoliceNum = Source.PoliceNum;
}

void TBroche::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // Pos is scaled by the base class and the two anchors along the chosen axis. The length and
    // both font heights are scaled whatever ADirHV is.
    TAvecPosition::Agrandir(Coef, Plus, ADirHV);
    EchellePointAxe(PosNom, Plus, ADirHV, Coef);
    EchellePointAxe(PosNum, Plus, ADirHV, Coef);
    EchelleCoordonnee(Long, Plus, Coef);
    EchelleCoordonnee(PoliceNom.Haut, Plus, Coef);
    EchelleCoordonnee(PoliceNum.Haut, Plus, Coef);
}

void TBroche::Deplacer(TPoint Dep)
{
    // Computed apart so that an overflow leaves the pin as it was.
    TPoint p = Pos, pn = PosNom, pm = PosNum;
    AjouterPoint(p, Dep);
    AjouterPoint(pn, Dep);
    AjouterPoint(pm, Dep);
    Pos = p;
    PosNom = pn;
    PosNum = pm;
}

void TBroche::Miroir2D(TPoint Paxe, bool Hori)
{
    // As in Deplacer, the three points are worked on copies and stored only once all three are
    // done.
    TPoint p = Pos, pn = PosNom, pm = PosNum;
    MiroirPoint(p, Paxe, Hori);
    MiroirPoint(pn, Paxe, Hori);
    MiroirPoint(pm, Paxe, Hori);
    Pos = p;
    PosNom = pn;
    PosNum = pm;
    // A mirror about a vertical axis (Hori) swaps droite and gauche, the other swaps haut and bas.
    // A centre pin or any other side keeps its Sens.
    if (Hori) {
        if (Sens == droite)
            Sens = gauche;
        else if (Sens == gauche)
            Sens = droite;
    } else {
        if (Sens == haut)
            Sens = bas;
        else if (Sens == bas)
            Sens = haut;
    }
}

void TBroche::Tourner(TPoint Pr, int Angle)
{
    // Pos and both anchors turn about Pr, and Sens then turns by the same number of quarter turns.
    // Angle is taken in degrees, and only whole multiples of 90 reach TournerSurPlace.
    TPoint p = Pos, pn = PosNom, pm = PosNum;
    TournerPoint(pn, Pr, Angle);
    TournerPoint(pm, Pr, Angle);
    TournerPoint(p, Pr, Angle);
    Pos = p;
    PosNom = pn;
    PosNum = pm;
    TournerSurPlace(Angle / 90);
}

void TBroche::TournerSurPlace(int ANbRotation90)
{
    // Four quarter turns change nothing, so only the remainder is walked.
    int n = ANbRotation90 % 4;
    // The C++ remainder keeps the sign: 5 gives one step clockwise (haut to droite), -6 gives -2,
    // so two steps the other way (haut to gauche to bas). A side without direction never changes.
    for (; n > 0; --n) {
        switch (Sens) {
        case haut:
            Sens = droite;
            break;
        case droite:
            Sens = bas;
            break;
        case bas:
            Sens = gauche;
            break;
        case gauche:
            Sens = haut;
            break;
        default:
            break;
        }
    }
    for (; n < 0; ++n) {
        switch (Sens) {
        case haut:
            Sens = gauche;
            break;
        case gauche:
            Sens = bas;
            break;
        case bas:
            Sens = droite;
            break;
        case droite:
            Sens = haut;
            break;
        default:
            break;
        }
    }
}

TPoint TBroche::BoutInterieur() const
{
    return Avancer(Pos, DirectionBroche(Sens), Long);
}

void TBroche::Decaler(int Decal)
{
    // Moves only Pos, along Sens; Long and the anchors are left alone.
    Pos = Avancer(Pos, DirectionBroche(Sens), Decal);
}

void TBroche::ChangerLongueur(int ANewLongueur)
{
    // Moving Pos by the old length minus the new one keeps the inner end fixed. A haut pin at (0,
    // 0) with Long 300 set to 200 moves to (0, 100), and its inner end stays at (0, 300).
    Decaler(SubChk(Long, ANewLongueur));
    Long = ANewLongueur;
}

void TBroche::CalculerTaille(TTaille& ATaille) const
{
    // A box of the line from Pos to the inner end; the labels are not in it, and for a side
    // without direction it is the single point Pos.
    TTaille t(Pos.X, Pos.Y, Pos.X, Pos.Y);
    switch (Sens) {
    case haut:
        t.Ymax = AddChk(Pos.Y, Long);
        break;
    case bas:
        t.Ymin = SubChk(Pos.Y, Long);
        break;
    case droite:
        t.Xmin = SubChk(Pos.X, Long);
        break;
    case gauche:
        t.Xmax = AddChk(Pos.X, Long);
        break;
    default:
        break;
    }
    ATaille = t;
}

bool TBroche::PointSur(TPoint Pg, double Accro, bool SurTrait) const
{
    // A hit on the end counts within half of Accro. The body of the line is tested only when
    // SurTrait is set, using the same half width around Pos–BoutInterieur.
    if (DistancePoints(Pg, Pos) < Accro / 2)
        return true;
    if (!SurTrait)
        return false;
    TPositionSD code;
    double dist = Accro / 2;
    return PointPresSegment(Pos, BoutInterieur(), Pg, code, dist);
}

bool TBroche::FaceAFace(const TBroche& Bx) const
{
    // Opposite directions on one line: haut facing bas needs the same X, gauche facing droite the
    // same Y. The distance between the two pins is not checked, and the test gives the same answer
    // either way round.
    if ((Sens == haut && Bx.Sens == bas) || (Sens == bas && Bx.Sens == haut))
        return Pos.X == Bx.Pos.X;
    if ((Sens == gauche && Bx.Sens == droite) || (Sens == droite && Bx.Sens == gauche))
        return Pos.Y == Bx.Pos.Y;
    return false;
}

int TBroche::NumI() const
{
    // A number that is not an integer gives -1, which TrierBrocheParNumero relies on to sort such
    // pins first.
    return StrToIntDef(Num, -1);
}

bool TBroche::NumValide() const
{
    // Accepts any real number text, so "1.5" is valid here while NumI answers -1 for it.
    return EstReel(Num);
}

void TBroche::ReplacerNom()
{
    const int X = Pos.X;
    const int Y = Pos.Y;
    const int L = Long;
    const int H = PoliceNom.Haut;
    const bool vertical = PoliceNom.Angle == 90;
    switch (Sens) {
    case haut:
        // Places the name past the inner end, 100 units away in most cases. A haut pin at (0, 0)
        // with Long 300 and font height 100 gives (0, 300) for a horizontal font, and (-50, 400)
        // for a vertical one (Angle 90).
        PosNom = vertical ? TPoint(SubChk(X, H / 2), AddChk(AddChk(Y, L), 100)) : TPoint(X, AddChk(Y, L));
        break;
    case bas:
        PosNom = vertical ? TPoint(SubChk(X, H / 2), SubChk(SubChk(Y, L), 100)) : TPoint(X, SubChk(SubChk(Y, L), H));
        break;
    case droite:
        PosNom = vertical ? TPoint(SubChk(SubChk(X, L), H), Y) : TPoint(SubChk(SubChk(X, L), 100), SubChk(Y, H / 2));
        break;
    case gauche:
        PosNom = vertical ? TPoint(AddChk(X, L), Y) : TPoint(AddChk(AddChk(X, L), 100), SubChk(Y, H / 2));
        break;
    default:
        break;
    }
}

void TBroche::ReplacerNum()
{
    const int X = Pos.X;
    const int Y = Pos.Y;
    const int L = Long;
    const int H = PoliceNum.Haut;
    const bool vertical = PoliceNum.Angle == 90;
    switch (Sens) {
    case haut:
        // Places the number along the pin. A haut pin at (0, 0) with Long 300 and height 100 gives
        // (50, 100) when horizontal: 50 to the side and centred on the middle of the line at 150.
        PosNum = vertical ? TPoint(SubChk(X, H), SubChk(AddChk(Y, L), 100))
                          : TPoint(AddChk(X, 50), SubChk(AddChk(Y, L / 2), H / 2));
        break;
    case bas:
        PosNum = vertical ? TPoint(SubChk(X, H), SubChk(Y, 100))
                          : TPoint(AddChk(X, 50), SubChk(SubChk(Y, L / 2), H / 2));
        break;
    case droite:
        PosNum = vertical ? TPoint(SubChk(X, L), Y) : TPoint(AddChk(SubChk(X, L), 100), SubChk(Y, H));
        break;
    case gauche:
        PosNum = vertical ? TPoint(SubChk(AddChk(X, L), H), Y) : TPoint(AddChk(X, 100), SubChk(Y, H));
        break;
    default:
        break;
    }
}

void TBroche::ForcerOrientationPolice()
{
    // Vertical pins take Angle 90 and horizontal ones 0. A pin without direction keeps its name
    // angle. The number font always ends with the name font's angle.
    if (Sens == haut || Sens == bas)
        PoliceNom.Angle = 90;
    else if (Sens == droite || Sens == gauche)
        PoliceNom.Angle = 0;
    PoliceNum.Angle = PoliceNom.Angle;
}

void TBroche::Permuter(int AIndex, TBroche& ABroPer)
{
    // Index 1 to 6 selects the one attribute exchanged with ABroPer; any other index changes
    // nothing.
    switch (AIndex) {
    case 1:
        std::swap(Nom, ABroPer.Nom);
        break;
    case 2:
        std::swap(PoliceNom, ABroPer.PoliceNom);
        break;
    case 3:
        std::swap(Num, ABroPer.Num);
        break;
    case 4:
        std::swap(PoliceNum, ABroPer.PoliceNum);
        break;
    case 5:
        std::swap(Genre, ABroPer.Genre);
        break;
    case 6:
        std::swap(TypeF, ABroPer.TypeF);
        break;
    default:
        break;
    }
}

bool TBroche::Repeter(const TBroche& New, TRepeatBr& Rbr) const
{
    // Tests whether New continues a row started by this pin and fills Rbr with the step. Rbr.Sens
    // is written before the alignment and number tests, so on false Rbr may be partly filled.
    if (Sens != New.Sens || Long != New.Long)
        return false;
    Rbr.Sens = Sens;
    // Side pins in a row share X and stack along Y; top and bottom pins share Y and spread along
    // X.
    if ((Sens == droite || Sens == gauche) && Pos.X != New.Pos.X)
        return false;
    if ((Sens == haut || Sens == bas) && Pos.Y != New.Pos.Y)
        return false;

    QString prefixe, prefixeNew;
    int numero = 0, numeroNew = 0;
    // Both numbers must split into a prefix and a number with the same prefix. "A1" then "A3" give
    // {"A", 3, 2, 0}, the step being 2.
    if (!SeparerNomNumero(Num, prefixe, numero) || !SeparerNomNumero(New.Num, prefixeNew, numeroNew)
        || prefixe != prefixeNew)
        return false;
    Rbr.Num = TRepeatBrN{prefixeNew, numeroNew, SubChk(numeroNew, numero), 0};

    QString nomPrefixe, nomPrefixeNew;
    int nomNumero = 0, nomNumeroNew = 0;
    // A name that does not split on both pins is repeated as New's name unchanged, marked by -1 in
    // the last field.
    if (SeparerNomNumero(Nom, nomPrefixe, nomNumero) && SeparerNomNumero(New.Nom, nomPrefixeNew, nomNumeroNew))
        Rbr.Nom = TRepeatBrN{nomPrefixeNew, nomNumeroNew, SubChk(nomNumeroNew, nomNumero), 0};
    else
        Rbr.Nom = TRepeatBrN{New.Nom, 0, 0, -1};

    Rbr.Long = Long;
    // For a droite pin at (0, 0) followed by one at (0, -200), IncX is 0 and IncY -200.
    if (Sens == droite || Sens == gauche) {
        Rbr.IncX = 0;
        Rbr.IncY = SubChk(New.Pos.Y, Pos.Y);
    } else {
        Rbr.IncX = SubChk(New.Pos.X, Pos.X);
        Rbr.IncY = 0;
    }
    return true;
}

void TBroche::AddPolice(QStringList& AListePolice) const
{
    AjouterSansDoublon(AListePolice, PoliceNom.Nom);
    AjouterSansDoublon(AListePolice, PoliceNum.Nom);
}

bool TBroche::RemplacerPoliceAbs(const QString& ANewPolice)
{
    bool remplace = false;
    // Each font is replaced on its own, and the answer is true when at least one of them was.
    if (!PoliceInstallee(PoliceNom.Nom)) {
        PoliceNom.Nom = ANewPolice;
        remplace = true;
    }
    if (!PoliceInstallee(PoliceNum.Nom)) {
        PoliceNum.Nom = ANewPolice;
        remplace = true;
    }
    return remplace;
}

QString TBroche::TexteInfo(bool APosition) const
{
    // One line "N°=…, Nom=…, Long.=…" and so on, with Sens always named without mirror. The three
    // points are added in brackets only when APosition is set.
    QString r = QStringLiteral("N°=") + Num + Virgule + QStringLiteral("Nom") + Egal + Nom + Virgule
                + QStringLiteral("Long.") + Egal + QString::number(Long) + Virgule + QStringLiteral("Genre") + Egal
                + NomGenreBroche(Genre) + Virgule + QStringLiteral("Orient") + Egal + TexteSens(Sens, false) + Virgule
                + QStringLiteral("TypeF") + Egal + TexteTypeBrocheF(TypeF) + Virgule + QStringLiteral("TypeE") + Egal
                + TexteTypeBrocheE(TypeE) + Virgule + QStringLiteral("TypeT") + Egal + TexteTypeBrocheT(TypeT) + Virgule
                + QStringLiteral("TypeP") + Egal + TexteTypeBrocheP(TypeP);
    if (APosition)
        r += Virgule + QStringLiteral("Pos.") + Egal + PointEnTexteCrochets(Pos) + Virgule + QStringLiteral("Pos. Nom")
             + Egal + PointEnTexteCrochets(PosNom) + Virgule + QStringLiteral("Pos. N°") + Egal
             + PointEnTexteCrochets(PosNum);
    return r;
}

QString TBroche::TexteInfo(int ACode) const
{
    switch (ACode) {
    case 1:
        // Code 1 gives "1 ( GND )", or only the number when the name is empty or SameText with
        // "Nom". Code 2 always shows a name, "Non nommée" when it is empty.
        if (!Nom.isEmpty() && !SameText(Nom, QStringLiteral("Nom")))
            return Num + QStringLiteral(" ( ") + Nom + QStringLiteral(" )");
        return Num;
    case 2:
        return QStringLiteral("Broche ") + Num + QStringLiteral(" ( ")
               + (Nom.isEmpty() ? QStringLiteral("Non nommée") : Nom) + QStringLiteral(" )");
    default:
        return QString();
    }
}

bool TestTypeBroche(const TBroche& B, TTypeBrocheN ATest)
{
    // Each test code maps to one pin predicate; a code outside the list answers false.
    switch (ATest) {
    case tb_SDCO:
        return B.IsSortieDCO();
    case tb_SD:
        return B.IsSortieD();
    case tb_ED:
        return B.IsEntreeD();
    case tb_A:
        return B.IsAnalogique();
    case tb_SDCO_cmos:
        return B.IsSortieDCO_cmos();
    case tb_SD_cmos:
        return B.IsSortieD_cmos();
    case tb_ED_cmos:
        return B.IsEntreeD_cmos();
    case tb_SDCO_ttl:
        return B.IsSortieDCO_ttl();
    case tb_SD_ttl:
        return B.IsSortieD_ttl();
    case tb_ED_ttl:
        return B.IsEntreeD_ttl();
    case tb_sondeD:
        return B.IsSondeD();
    }
    return false;
}

// ---- TListBro -----------------------------------------------------------------

template <class F>
void TListBro::PourChaqueBroche(F f) const
{
    // Every list walk here goes through this and skips null entries.
    for (int i = 0; i < Count(); ++i)
        if (TBroche* b = Broche(i))
            f(*b);
}

template <class F>
int TListBro::Compter(F f) const
{
    int n = 0;
    PourChaqueBroche([&](const TBroche& b) {
        if (f(b))
            ++n;
    });
    return n;
}

namespace {

/// Stable sort of the pins by a three-way comparison; null entries first.
template <class F>
void TrierBroches(TListBro& liste, F comparer)
{
    // A null entry compares below any pin and equal to another null, which places nulls first.
    liste.Sort([&](const TAncetre* a, const TAncetre* b) {
        if (!a || !b)
            return (a ? 1 : 0) - (b ? 1 : 0);
        return comparer(TranstypageVerifie<TBroche>(*a), TranstypageVerifie<TBroche>(*b));
    });
}

int Comparer(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void TListBro::TrierSelonOrdre(int ACode, TTriAlpha)
{
    switch (ACode) {
    case 1:
        // Code 1 sorts by number and code 2 by name, both with ComparerNumeros; any other code
        // leaves the order unchanged.
        TrierBroches(*this, [](const TBroche& a, const TBroche& b) { return ComparerNumeros(a.Num, b.Num); });
        break;
    case 2:
        TrierBroches(*this, [](const TBroche& a, const TBroche& b) { return ComparerNumeros(a.Nom, b.Nom); });
        break;
    default:
        break;
    }
}

void TListBro::ClasserDeGaucheADroite()
{
    TrierBroches(*this, [](const TBroche& a, const TBroche& b) { return Comparer(a.Pos.X, b.Pos.X); });
}

void TListBro::ClasserDeBasEnHaut()
{
    TrierBroches(*this, [](const TBroche& a, const TBroche& b) { return Comparer(a.Pos.Y, b.Pos.Y); });
}

TBroche* TListBro::LaPlusAGauche() const
{
    TBroche* r = nullptr;
    PourChaqueBroche([&](TBroche& b) {
        // The strict comparison keeps the first pin in list order when several share the smallest
        // X. An empty list answers null; LaPlusBasse works the same way on Y.
        if (!r || b.Pos.X < r->Pos.X)
            r = &b;
    });
    return r;
}

TBroche* TListBro::LaPlusBasse() const
{
    TBroche* r = nullptr;
    PourChaqueBroche([&](TBroche& b) {
        if (!r || b.Pos.Y < r->Pos.Y)
            r = &b;
    });
    return r;
}

TBroche* TListBro::ChangerBrocheNumero(const QString& Old, const QString& New)
{
    // Only the first pin carrying Old is renumbered.
    TBroche* b = BrocheExiste(Old);
    if (b)
        b->Num = New;
    return b;
}

void TListBro::AffecterNoeud(const QString& ANoeud)
{
    PourChaqueBroche([&](TBroche& b) { b.Noeud = ANoeud; });
}

void TListBro::ModifierNoeud(TTypeBrocheN Tn, const QString& ANoeud)
{
    PourChaqueBroche([&](TBroche& b) {
        // Only the pins passing the test Tn get the node; the others keep theirs.
        if (TestTypeBroche(b, Tn))
            b.Noeud = ANoeud;
    });
}

void TListBro::ModifierSondeD()
{
    PourChaqueBroche([](TBroche& b) { b.TypeE = sondeD; });
}

bool TListBro::HasBrocheLongueurNulle() const
{
    return Compter([](const TBroche& b) { return b.Long == 0; }) > 0;
}

bool TListBro::HasBrochePrioritaire(TBroche*& AB) const
{
    for (int i = 0; i < Count(); ++i) {
        TBroche* b = Broche(i);
        if (!b)
            continue;
        // AB follows each non-null pin visited. On true it is the priority pin; on false it is the
        // last non-null pin, or left untouched when there is none.
        AB = b;
        if (b->IsPrioritaire())
            return true;
    }
    return false;
}

bool TListBro::TouteMemeSens() const
{
    const TBroche* premiere = nullptr;
    bool meme = true;
    // Every pin is compared with the first non-null one; an empty list or a single pin answers
    // true.
    PourChaqueBroche([&](const TBroche& b) {
        if (!premiere)
            premiere = &b;
        else if (b.Sens != premiere->Sens)
            meme = false;
    });
    return meme;
}

void TListBro::CompterSortie(int& A, int& SDCO, int& SD, int& ED, int& SDCO_cmos, int& SD_cmos, int& ED_cmos,
                             int& SDCO_ttl, int& SD_ttl, int& ED_ttl, int& Br_SondeD) const
{
    A = SDCO = SD = ED = SDCO_cmos = SD_cmos = ED_cmos = SDCO_ttl = SD_ttl = ED_ttl = Br_SondeD = 0;
    PourChaqueBroche([&](const TBroche& b) {
        // Each predicate adds 0 or 1, and one pin may count in several totals.
        A += b.IsAnalogique();
        SDCO += b.IsSortieDCO();
        SD += b.IsSortieD();
        ED += b.IsEntreeD();
        SDCO_cmos += b.IsSortieDCO_cmos();
        SD_cmos += b.IsSortieD_cmos();
        ED_cmos += b.IsEntreeD_cmos();
        SDCO_ttl += b.IsSortieDCO_ttl();
        SD_ttl += b.IsSortieD_ttl();
        ED_ttl += b.IsEntreeD_ttl();
        Br_SondeD += b.IsSondeD();
    });
}

int TListBro::NbSortie() const
{
    return Compter([](const TBroche& b) { return b.IsSortie(); });
}

int TListBro::NbSortieD() const
{
    return Compter([](const TBroche& b) { return b.IsSortieD(); });
}

int TListBro::NbESSansTechnologie() const
{
    return Compter([](const TBroche& b) { return b.IsESSansTechnologie(); });
}

int TListBro::NbSansTypeE() const
{
    return Compter([](const TBroche& b) { return b.IsSansTypeE(); });
}

int TListBro::NbAnalogique() const
{
    return Compter([](const TBroche& b) { return b.IsAnalogique(); });
}

int TListBro::NbSondeD() const
{
    return Compter([](const TBroche& b) { return b.IsSondeD(); });
}

// ---- the symbol's operations on its pins ---------------------------------------

int TListBro::NombreBrocheAlim() const
{
    return Compter([](const TBroche& b) { return b.Genre == TGenreBroche::alim; });
}

int TListBro::NombreBrocheNomAlim() const
{
    // Counts every pin whose genre is anything other than alim.
    return Compter([](const TBroche& b) { return b.Genre != TGenreBroche::alim; });
}

TBroche* TListBro::BrocheExiste(const QString& Numero) const
{
    for (int i = 0; i < Count(); ++i)
        if (TBroche* b = Broche(i); b && b->Num == Numero)
            return b;
    return nullptr;
}

bool TListBro::BrocheDouble(QString& Num) const
{
    // Counts each number first, then answers the first pin in list order whose number occurs twice
    // or more. With "1", "2", "1" it answers "1".
    QHash<QString, int> compte;
    PourChaqueBroche([&](const TBroche& b) { ++compte[b.Num]; });
    for (int i = 0; i < Count(); ++i) {
        const TBroche* b = Broche(i);
        if (b && compte.value(b->Num) > 1) {
            Num = b->Num;
            return true;
        }
    }
    return false;
}

int TListBro::BrocheNumeroMin() const
{
    // Answers an index, not a number. Only an empty list gives -1; when no number is an integer
    // the answer is 0. Numbers "3", "1", "1" give index 1, since ties keep the earliest.
    if (IsVide())
        return -1;
    int indice = 0;
    bool trouve = false;
    int mini = 0;
    for (int i = 0; i < Count(); ++i) {
        const TBroche* b = Broche(i);
        int v = 0;
        if (!b || !TryStrToInt(b->Num, v))
            continue;
        if (!trouve || v < mini) {
            trouve = true;
            mini = v;
            indice = i;
        }
    }
    return indice;
}

QString TListBro::TexteNumBroche() const
{
    // Uses only the first two pins: "8" and "3" give "3-8" by MinTexte and MaxTexte; with fewer
    // than two pins the text is empty.
    if (Count() < 2)
        return QString();
    const TBroche* b0 = Broche(0);
    const TBroche* b1 = Broche(1);
    const QString n0 = b0 ? b0->Num : QString();
    const QString n1 = b1 ? b1->Num : QString();
    return MinTexte(n0, n1) + QStringLiteral("-") + MaxTexte(n0, n1);
}

TTypeBrocheT TListBro::Technologie() const
{
    // The technology of the list is that of its first pin.
    if (IsVide() || !Broche(0))
        return tNone;
    return Broche(0)->TypeT;
}

int TListBro::NbBrocheTypeHorsSimu() const
{
    return Compter([](const TBroche& b) { return b.TypeE == eHorsSim; });
}

void TListBro::ChangerBrocheTypeF(TTypeBrocheF AValeur)
{
    PourChaqueBroche([&](TBroche& b) { b.TypeF = AValeur; });
}

void TListBro::ChangerBrocheTypeE(TTypeBrocheE AValeur)
{
    PourChaqueBroche([&](TBroche& b) { b.TypeE = AValeur; });
}

void TListBro::ChangerBrocheTypeT(TTypeBrocheT AValeur)
{
    PourChaqueBroche([&](TBroche& b) { b.TypeT = AValeur; });
}

void TListBro::ChangerBrocheGenre(TGenreBroche AValeur)
{
    PourChaqueBroche([&](TBroche& b) { b.Genre = AValeur; });
}

void TListBro::ChangerBrocheLongueur(int ANewLongueur)
{
    // Each pin keeps its inner end fixed, as ChangerLongueur does.
    PourChaqueBroche([&](TBroche& b) { b.ChangerLongueur(ANewLongueur); });
}

void TListBro::ChangerBrochePoliceNom(const TPolice& APolice)
{
    PourChaqueBroche([&](TBroche& b) { b.PoliceNom = APolice; });
}

void TListBro::ChangerBrochePoliceNum(const TPolice& APolice)
{
    PourChaqueBroche([&](TBroche& b) { b.PoliceNum = APolice; });
}

namespace {

void CopierPoliceModele(const TPolice& modele, TPolice& cible, bool avecOrientation)
{
    // The target's angle is saved first and put back when the orientation is not taken from the
    // model.
    const int angle = cible.Angle;
    cible = modele;
    if (!avecOrientation)
        cible.Angle = angle;
}

}  // namespace

void TListBro::ModifierPoliceBrocheNom(const TBroche& BModele, bool AvecOrientation)
{
    // A copy, so that the model may be one of these pins.
    const TPolice modele = BModele.PoliceNom;
    PourChaqueBroche([&](TBroche& b) { CopierPoliceModele(modele, b.PoliceNom, AvecOrientation); });
}

void TListBro::ModifierPoliceBrocheNum(const TBroche& BModele, bool AvecOrientation)
{
    const TPolice modele = BModele.PoliceNum;
    PourChaqueBroche([&](TBroche& b) { CopierPoliceModele(modele, b.PoliceNum, AvecOrientation); });
}

void TListBro::ReplacerNomBroche()
{
    PourChaqueBroche([](TBroche& b) { b.ReplacerNom(); });
}

void TListBro::ReplacerNumBroche()
{
    PourChaqueBroche([](TBroche& b) { b.ReplacerNum(); });
}

void TListBro::ForcerOrientationPolice()
{
    PourChaqueBroche([](TBroche& b) { b.ForcerOrientationPolice(); });
}

void TListBro::TrierBrocheParNumero()
{
    // A shrinking-gap sort: the gap halves from n - 1 down to 1, and at each gap passes repeat
    // until one exchanges nothing. The final gap of 1 thus leaves the list sorted. With n = 5 the
    // gaps are 2 then 1. Non-integer numbers and null entries carry key -1 and end up first. Equal
    // keys may change order.
    const int n = Count();
    if (n < 2)
        return;
    // The keys are read once and exchanged with their pins.
    std::vector<int> cles(size_t(n), -1);
    for (int i = 0; i < n; ++i)
        if (const TBroche* b = Broche(i))
            cles[size_t(i)] = b->NumI();
    int ecart = n - 1;
    do {
        ecart = std::max(ecart / 2, 1);
        bool echange;
        do {
            echange = false;
            for (int i = 0; i <= n - 1 - ecart; ++i) {
                if (cles[size_t(i)] > cles[size_t(i + ecart)]) {
                    std::swap(cles[size_t(i)], cles[size_t(i + ecart)]);
                    Exchange(i, i + ecart);
                    echange = true;
                }
            }
        } while (echange);
    } while (ecart > 1);
}

void TListBro::TailleBroche(TTaille& ATaille) const
{
    // Starts from the empty box, which an empty list returns unchanged.
    TTaille t(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    PourChaqueBroche([&](const TBroche& b) {
        TTaille tb;
        b.CalculerTaille(tb);
        UnionTaille(t, tb, t);
        // The name and number anchors are added as single points; the extent of their text is not
        // in the box.
        UnionTaille(t, TTaille(b.PosNom.X, b.PosNom.Y, b.PosNom.X, b.PosNom.Y), t);
        UnionTaille(t, TTaille(b.PosNum.X, b.PosNum.Y, b.PosNum.X, b.PosNum.Y), t);
    });
    ATaille = t;
}

TBroche* TListBro::PointSurBroche(TPoint Pg) const
{
    for (int i = 0; i < Count(); ++i)
        if (TBroche* b = Broche(i); b && b->Pos == Pg)
            return b;
    return nullptr;
}

int TListBro::NbBrocheNonAuPas(double Pas) const
{
    return Compter([&](const TBroche& b) { return !PointSurGrilleReel(b.Pos, Pas); });
}

double TListBro::AccrochageBroche(TZoneUnite AZoneUnite, int& AIndexTabAccro) const
{
    int debut;
    // The metric steps are table entries 0 to 3 and the other units 4 to 7. Any other unit answers
    // -1 and leaves AIndexTabAccro untouched.
    switch (AZoneUnite) {
    case zuMetrique:
        debut = 0;
        break;
    case zuAngloSax:
        debut = 4;
        break;
    default:
        return -1;
    }
    for (int i = debut; i < debut + 4; ++i) {
        // The first step in table order on which every pin lies is answered, with its index; when
        // none fits, the answer is -1.
        if (NbBrocheNonAuPas(PasAccrochage[size_t(i)]) == 0) {
            AIndexTabAccro = i;
            return PasAccrochage[size_t(i)];
        }
    }
    return -1;
}

void TListBro::Chercher2BrFaceAFace(std::vector<T2Broche>& LResult) const
{
    // Appends to LResult without emptying it. Each pin is paired with the first other pin facing
    // it, stored as (facing, pin). When two pins are each other's first match, the pair is stored
    // twice, once each way.
    for (int i = 0; i < Count(); ++i) {
        TBroche* p = Broche(i);
        if (!p)
            continue;
        for (int j = 0; j < Count(); ++j) {
            TBroche* q = Broche(j);
            if (j != i && q && q->FaceAFace(*p)) {
                LResult.push_back(T2Broche{q, p});
                break;
            }
        }
    }
}
