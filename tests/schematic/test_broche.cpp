/*
 * Tests for schematic pins (TBroche) and pin lists (TListBro). They cover the record line read and
 * written back field by field; geometry, meaning box, inner end, length, quarter turns, mirrors,
 * scaling, moving and hit tests; and where the name and number texts are placed. They also cover
 * the texts given for each enumeration, the detection of a regular row of pins, and list sorting,
 * counting, searching and bulk changes. The helpers build record lines whose fields each end with
 * a middle dot, and a list subclass that frees its pins.
 */
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "schematic/broche.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// The field terminator, U+00B7. Ligne appends it after every field, including the last one.
const QChar P(0x00B7);

QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

// Builds a plain input pin with no E, T or P type; the two TPoint() arguments are left at zero.
std::unique_ptr<TBroche> NouvelleBroche(const QString& num, TPoint pos, TSens sens = haut, int longueur = 300,
                                        const QString& nom = QString())
{
    return std::make_unique<TBroche>(num, pos, TPoint(), TPoint(), TGenreBroche::simpl, sens, nom, longueur, entree,
                                     eNone, tNone, prNone);
}

/// A pin list that owns its pins, as a symbol's.
class TBroches : public TListBro
{
public:
    TBroches() = default;
    explicit TBroches(const QStringList& nums)
    {
        for (const QString& n : nums)
            Ajouter(n);
    }
    // The base list holds raw pointers, so this subclass frees them on destruction.
    ~TBroches() override { FreeObjetPointe(); }
    TBroche* Ajouter(std::unique_ptr<TBroche> b)
    {
        // The pointer is added before release(), so if Add throws, the unique_ptr still frees the
        // pin.
        Add(b.get());
        return b.release();
    }
    TBroche* Ajouter(const QString& num, TPoint pos = TPoint(), TSens sens = haut)
    {
        return Ajouter(NouvelleBroche(num, pos, sens));
    }
    // Collects the pin numbers in list order, so tests can compare orderings as string lists.
    QStringList Numeros() const
    {
        QStringList r;
        for (int i = 0; i < Count(); ++i)
            r << Broche(i)->Num;
        return r;
    }
    using TListBro::Broche;
};

}  // namespace

// ---- Record lines ----------------------------------------------------------------

TEST(BrocheLigne, RelitEtReecritOctetPourOctet)
{
    // A line has 26 fields. The name font is read from field 7 ("Arial") onward and the number
    // font from field 12 ("Liberation Serif") onward.
    const QStringList lignes = {
        Ligne({"12",  "100", "-200", "150", "-50", "80", "-260",  "Arial", "250", "90", "255", "1", "Liberation Serif",
               "300", "0",   "0",    "0",   "3",   "2",  "CLK/É", "300",   "1",   "3",  "2",   "1", "0"}),
        // Values that name no member are held and written back as they were.
        Ligne({"",    "0", "0", "0", "0", "0", "0", "Arial", "300", "0",  "0",  "0", "Arial",
               "300", "0", "0", "0", "7", "9", "",  "-40",   "5",   "17", "-3", "4", "0"}),
    };
    for (const QString& ligne : lignes) {
        const TBroche b(ligne);
        EXPECT_EQ(b.EcrireFichier(), ligne);
        // Noeud is never taken from the line, so it stays empty after reading.
        EXPECT_TRUE(b.Noeud.isEmpty());
    }
    const TBroche b(lignes[0]);
    EXPECT_EQ(b.Num, QStringLiteral("12"));
    EXPECT_EQ(b.Pos, TPoint(100, -200));
    EXPECT_EQ(b.PosNom, TPoint(150, -50));
    EXPECT_EQ(b.PosNum, TPoint(80, -260));
    EXPECT_EQ(b.PoliceNom.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(b.PoliceNom.Angle, 90);
    EXPECT_EQ(b.PoliceNom.Color, 255);
    EXPECT_EQ(b.PoliceNum.Nom, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(b.Genre, TGenreBroche::neglc);
    EXPECT_EQ(b.Sens, droite);
    EXPECT_EQ(b.Nom, QStringLiteral("CLK/É"));
    EXPECT_EQ(b.Long, 300);
    EXPECT_EQ(b.TypeF, sortie);
    EXPECT_EQ(b.TypeE, digitalCO);
    EXPECT_EQ(b.TypeT, ttl);
    EXPECT_EQ(b.TypeP, prPrioritaire);
}

TEST(BrocheLigne, NumerosEtNomsLusPartagesSansLierLesBroches)
{
    // A document repeats its pin numbers and names on every symbol: the pins
    // read share one string per text, and a change to one pin reaches no
    // other.
    const QString ligne = Ligne({"1",   "0", "0", "0", "0", "0", "0",   "Arial", "300", "0", "0", "0", "Arial",
                                 "300", "0", "0", "0", "0", "2", "GND", "300",   "2",   "0", "0", "0", "0"});
    TBroche a(ligne);
    TBroche b(ligne);
    // Pins read from the same line share one buffer per string. Writing to one pin's string
    // detaches it, as Qt's implicit sharing does, so the other pin keeps "1" and "GND".
    EXPECT_EQ(a.Num.constData(), b.Num.constData());
    EXPECT_EQ(a.Nom.constData(), b.Nom.constData());
    a.Num[0] = QLatin1Char('7');
    b.Nom.append(QLatin1Char('2'));
    EXPECT_EQ(a.Num, QStringLiteral("7"));
    EXPECT_EQ(a.Nom, QStringLiteral("GND"));
    EXPECT_EQ(b.Num, QStringLiteral("1"));
    EXPECT_EQ(b.Nom, QStringLiteral("GND2"));
    EXPECT_EQ(TBroche(ligne).EcrireFichier(), ligne);
}

TEST(BrocheLigne, LigneCourteOuChampNonEntierRefuses)
{
    const QStringList champs = {"1",   "0", "0", "0", "0", "0", "0", "Arial", "300", "0", "0", "0", "Arial",
                                "300", "0", "0", "0", "0", "0", "A", "300",   "0",   "0", "0", "0", "0"};
    const auto ligne = [](const QStringList& c) { return c.join(P) + P; };
    // The terminator is not read: 25 fields are enough.
    EXPECT_NO_THROW(TBroche{ligne(champs.mid(0, 25))});
    EXPECT_THROW(TBroche{ligne(champs.mid(0, 24))}, EListError);
    for (int i : {1, 8, 17, 18, 20, 24}) {
        QStringList mauvais = champs;
        mauvais[i] = QStringLiteral("3x");
        EXPECT_THROW(TBroche{ligne(mauvais)}, EConvertError) << i;
    }
}

TEST(BrocheLigne, CaracteresReservesNeCoupentPasLaLigne)
{
    // Number, name and font name contain the terminator or the section sign. The re-read values
    // equal TexteChampSur of the originals, and Long still reads 300, so the fields after them did
    // not shift.
    auto b = NouvelleBroche(QStringLiteral("1·2"), TPoint(), haut, 300, QStringLiteral("A¤B"));
    b->PoliceNom.Nom = QStringLiteral("Po·lice");
    const TBroche relue(b->EcrireFichier());
    EXPECT_EQ(relue.Num, TexteChampSur(QStringLiteral("1·2")));
    EXPECT_EQ(relue.Nom, TexteChampSur(QStringLiteral("A¤B")));
    EXPECT_EQ(relue.PoliceNom.Nom, TexteChampSur(QStringLiteral("Po·lice")));
    EXPECT_EQ(relue.Long, 300);
}

TEST(Broche, CreationEtCopies)
{
    auto b = NouvelleBroche(QStringLiteral("3"), TPoint(10, 20), gauche, 200, QStringLiteral("IN"));
    EXPECT_EQ(b->PoliceNom, PoliceDefautConst);
    EXPECT_EQ(b->PoliceNum.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(b->PoliceNum.Haut, 300);
    b->Noeud = QStringLiteral("N1");
    b->PoliceNum.Haut = 123;

    // Dupliquer copies everything the line holds but not Noeud. Assign also copies the whole line
    // and keeps the target's Noeud. AssignCarac copies the fonts but keeps the target's number.
    std::unique_ptr<TBroche> d(b->Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), b->EcrireFichier());
    EXPECT_TRUE(d->Noeud.isEmpty());

    auto c = NouvelleBroche(QStringLiteral("9"), TPoint());
    c->Noeud = QStringLiteral("GARDE");
    c->Assign(*b);
    EXPECT_EQ(c->EcrireFichier(), b->EcrireFichier());
    EXPECT_EQ(c->Noeud, QStringLiteral("GARDE"));

    auto e = NouvelleBroche(QStringLiteral("9"), TPoint());
    e->AssignCarac(*b);
    EXPECT_EQ(e->PoliceNum.Haut, 123);
    EXPECT_EQ(e->Num, QStringLiteral("9"));

    struct TAutre : TAvecPosition
    {
    };
    const TAutre autre;
    // Assigning from any other TAvecPosition type throws EInvalidCast.
    EXPECT_THROW(c->Assign(autre), EInvalidCast);
}

// ---- Geometry ----------------------------------------------------------------------

TEST(BrocheGeometrie, BoiteBoutInterieurEtLongueur)
{
    // A pin at (0,0) pointing up with length 300 spans (0,0)-(0,300) and has its inner end at
    // (0,300). ChangerLongueur(200) keeps the inner end and moves Pos to (0,100).
    auto b = NouvelleBroche(QStringLiteral("1"), TPoint(0, 0), haut, 300);
    TTaille t;
    b->CalculerTaille(t);
    EXPECT_EQ(t, TTaille(0, 0, 0, 300));
    EXPECT_EQ(b->BoutInterieur(), TPoint(0, 300));
    b->ChangerLongueur(200);
    EXPECT_EQ(b->Pos, TPoint(0, 100));
    EXPECT_EQ(b->BoutInterieur(), TPoint(0, 300));
    EXPECT_EQ(b->Long, 200);

    // From (10,20) with length 500, the inner end lies 500 away on the side's axis. For centre and
    // the invalid value 42, the length adds nothing to the box.
    const std::vector<std::tuple<TSens, TTaille, TPoint>> cas = {
        {haut, TTaille(10, 20, 10, 520), TPoint(10, 520)},     {bas, TTaille(10, -480, 10, 20), TPoint(10, -480)},
        {droite, TTaille(-490, 20, 10, 20), TPoint(-490, 20)}, {gauche, TTaille(10, 20, 510, 20), TPoint(510, 20)},
        {centre, TTaille(10, 20, 10, 20), TPoint(10, 20)},     {TSens(42), TTaille(10, 20, 10, 20), TPoint(10, 20)},
    };
    for (const auto& [sens, boite, bout] : cas) {
        auto p = NouvelleBroche(QStringLiteral("1"), TPoint(10, 20), sens, 500);
        p->CalculerTaille(t);
        EXPECT_EQ(t, boite) << int(sens);
        EXPECT_EQ(p->BoutInterieur(), bout) << int(sens);
        // Decaler moves Pos 100 toward the inner end for the four sides and leaves it alone
        // otherwise.
        p->Decaler(100);
        const TPoint attendu = sens == haut     ? TPoint(10, 120)
                               : sens == bas    ? TPoint(10, -80)
                               : sens == droite ? TPoint(-90, 20)
                               : sens == gauche ? TPoint(110, 20)
                                                : TPoint(10, 20);
        EXPECT_EQ(p->Pos, attendu) << int(sens);
    }

    // A left-pointing pin at INT_MAX - 10 reaches past INT_MAX, so computing the box throws
    // EIntOverflow instead of wrapping.
    auto grand = NouvelleBroche(QStringLiteral("1"), TPoint(INT_MAX - 10, 0), gauche, 300);
    EXPECT_THROW(grand->CalculerTaille(t), EIntOverflow);
}

TEST(BrocheGeometrie, RotationsEtMiroirs)
{
    // Positive n turns haut, droite, bas, gauche in that order; negative n turns the other way. n
    // acts modulo 4: 4 and INT_MIN change nothing, and -3 acts as +1. centre and sensNonValide
    // never change.
    const std::vector<std::tuple<TSens, int, TSens>> surPlace = {
        {haut, 1, droite},  {droite, 1, bas},          {bas, 1, gauche},    {gauche, 1, haut},
        {haut, -1, gauche}, {gauche, -1, bas},         {bas, -1, droite},   {droite, -1, haut},
        {haut, 2, bas},     {gauche, -3, haut},        {centre, 1, centre}, {sensNonValide, -1, sensNonValide},
        {haut, 4, haut},    {droite, INT_MIN, droite},
    };
    for (const auto& [depart, n, arrivee] : surPlace) {
        auto b = NouvelleBroche(QStringLiteral("1"), TPoint(), depart);
        b->TournerSurPlace(n);
        EXPECT_EQ(b->Sens, arrivee) << int(depart) << " " << n;
    }

    for (TSens s : {haut, bas, droite, gauche, centre}) {
        auto b = NouvelleBroche(QStringLiteral("1"), TPoint(100, 0), s);
        b->PosNom = TPoint(200, 0);
        b->PosNum = TPoint(300, 0);
        // 360 degrees changes nothing. 45 degrees moves the position but keeps the side, since
        // only whole quarter turns change Sens.
        b->Tourner(TPoint(0, 0), 360);
        EXPECT_EQ(b->Sens, s);
        EXPECT_EQ(b->Pos, TPoint(100, 0));
        b->Tourner(TPoint(0, 0), 45);
        EXPECT_EQ(b->Sens, s);
        EXPECT_NE(b->Pos, TPoint(100, 0));
    }

    auto b = NouvelleBroche(QStringLiteral("1"), TPoint(100, 0), haut);
    b->PosNom = TPoint(200, 0);
    b->PosNum = TPoint(0, 300);
    // Turning 90 degrees about the origin maps (x, y) to (-y, x): (100,0) goes to (0,100), and
    // (0,300) goes to (-300,0).
    b->Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(b->Sens, droite);
    EXPECT_EQ(b->Pos, TPoint(0, 100));
    EXPECT_EQ(b->PosNom, TPoint(0, 200));
    EXPECT_EQ(b->PosNum, TPoint(-300, 0));
    // -179 / 90 truncates to -1, so only one quarter turn back is made, from droite to haut.
    b->Tourner(TPoint(0, 0), -179);  // -1 quarter turn
    EXPECT_EQ(b->Sens, haut);

    auto h = NouvelleBroche(QStringLiteral("1"), TPoint(100, 50), haut);
    // true mirrors across the vertical line, negating X and swapping droite and gauche. false
    // mirrors across the horizontal line, negating Y and swapping haut and bas.
    h->Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(h->Sens, haut);
    EXPECT_EQ(h->Pos, TPoint(-100, 50));
    h->Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(h->Sens, bas);
    EXPECT_EQ(h->Pos, TPoint(-100, -50));
    auto d = NouvelleBroche(QStringLiteral("1"), TPoint(100, 50), droite);
    d->Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(d->Sens, gauche);
    d->Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(d->Sens, gauche);
}

TEST(BrocheGeometrie, AgrandirEtDeplacer)
{
    auto b = NouvelleBroche(QStringLiteral("1"), TPoint(100, 200), haut, 300);
    b->PosNom = TPoint(10, 20);
    b->PosNum = TPoint(30, 40);
    b->PoliceNom.Haut = 250;
    // Factor 2 along X doubles the X of Pos, PosNom and PosNum and leaves Y alone. It also doubles
    // Long and both font heights: 250 becomes 500, and the default 300 becomes 600.
    b->Agrandir(2, true, dirH);
    EXPECT_EQ(b->Pos, TPoint(200, 200));
    EXPECT_EQ(b->PosNom, TPoint(20, 20));
    EXPECT_EQ(b->PosNum, TPoint(60, 40));
    EXPECT_EQ(b->Long, 600);
    EXPECT_EQ(b->PoliceNom.Haut, 500);
    EXPECT_EQ(b->PoliceNum.Haut, 600);

    b->Deplacer(TPoint(5, -5));
    EXPECT_EQ(b->Pos, TPoint(205, 195));
    EXPECT_EQ(b->PosNom, TPoint(25, 15));
    EXPECT_EQ(b->PosNum, TPoint(65, 35));
    b->PosNum = TPoint(INT_MAX, 0);
    // Moving PosNum past INT_MAX throws EIntOverflow, and Pos keeps its value from before the
    // call.
    EXPECT_THROW(b->Deplacer(TPoint(1, 0)), EIntOverflow);
    EXPECT_EQ(b->Pos, TPoint(205, 195));  // untouched by the failed move
}

TEST(BrocheGeometrie, PointSurEtFaceAFace)
{
    auto b = NouvelleBroche(QStringLiteral("1"), TPoint(0, 0), gauche, 300);
    // With 40, a point is on the outer end only when each axis is strictly within 20. So (10,10)
    // hits and (20,0) does not. The true flag extends the test along the pin line up to (300,0),
    // but not 50 off it or beyond its end.
    EXPECT_TRUE(b->PointSur(TPoint(10, 10), 40, false));
    EXPECT_FALSE(b->PointSur(TPoint(20, 0), 40, false));  // not below Accro / 2
    EXPECT_FALSE(b->PointSur(TPoint(150, 5), 40, false));
    EXPECT_TRUE(b->PointSur(TPoint(150, 5), 40, true));
    EXPECT_FALSE(b->PointSur(TPoint(150, 50), 40, true));
    EXPECT_FALSE(b->PointSur(TPoint(400, 0), 40, true));

    // Two pins face each other when they lie on one axis and point toward each other. The check is
    // symmetric. A 1-unit offset, the same direction, or perpendicular directions give false.
    const std::vector<std::tuple<TSens, TPoint, TSens, TPoint, bool>> cas = {
        {haut, {0, 0}, bas, {0, 900}, true},       {bas, {0, 0}, haut, {0, -900}, true},
        {haut, {0, 0}, bas, {10, 900}, false},     {gauche, {0, 5}, droite, {700, 5}, true},
        {droite, {0, 5}, gauche, {700, 6}, false}, {haut, {0, 0}, haut, {0, 900}, false},
        {gauche, {0, 0}, bas, {0, 0}, false},
    };
    for (const auto& [s1, p1, s2, p2, attendu] : cas) {
        auto a = NouvelleBroche(QStringLiteral("1"), p1, s1);
        auto c = NouvelleBroche(QStringLiteral("2"), p2, s2);
        EXPECT_EQ(a->FaceAFace(*c), attendu);
        EXPECT_EQ(c->FaceAFace(*a), attendu);
    }
}

// ---- Name and number places --------------------------------------------------------

TEST(BrocheTextes, ReplacerNomEtNumero)
{
    // Pin at (1000, 500), length 300; name font height 400, number font 250.
    struct Cas
    {
        TSens sens;
        int angle;
        TPoint nom;
        TPoint num;
    };
    // The pin is at (1000, 500) with length 300. For centre and an invalid side, both positions
    // keep their prior values (1,2) and (3,4).
    const std::vector<Cas> cas = {
        {haut, 90, {800, 900}, {750, 700}},     {haut, 0, {1000, 800}, {1050, 525}},
        {bas, 90, {800, 100}, {750, 400}},      {bas, 0, {1000, -200}, {1050, 225}},
        {droite, 90, {300, 500}, {700, 500}},   {droite, 0, {600, 300}, {800, 250}},
        {gauche, 90, {1300, 500}, {1050, 500}}, {gauche, 0, {1400, 300}, {1100, 250}},
        {centre, 90, {1, 2}, {3, 4}},           {TSens(-7), 0, {1, 2}, {3, 4}},
    };
    for (const Cas& c : cas) {
        auto b = NouvelleBroche(QStringLiteral("1"), TPoint(1000, 500), c.sens, 300);
        b->PoliceNom.Haut = 400;
        b->PoliceNum.Haut = 250;
        b->PoliceNom.Angle = c.angle;
        b->PoliceNum.Angle = c.angle;
        b->PosNom = TPoint(1, 2);
        b->PosNum = TPoint(3, 4);
        b->ReplacerNom();
        b->ReplacerNum();
        EXPECT_EQ(b->PosNom, c.nom) << int(c.sens) << " " << c.angle;
        EXPECT_EQ(b->PosNum, c.num) << int(c.sens) << " " << c.angle;
    }

    // Only exactly 90 is vertical; odd heights halve toward zero.
    auto b = NouvelleBroche(QStringLiteral("1"), TPoint(1000, 500), droite, 300);
    b->PoliceNom.Haut = 251;
    b->PoliceNom.Angle = 270;
    b->ReplacerNom();
    EXPECT_EQ(b->PosNom, TPoint(600, 375));
    b->PoliceNom.Haut = -251;
    b->ReplacerNom();
    EXPECT_EQ(b->PosNom, TPoint(600, 625));
}

TEST(BrocheTextes, ForcerOrientationEtPermuter)
{
    // For haut and bas both fonts become 90, and for droite and gauche both become 0.
    const std::vector<std::tuple<TSens, int>> cas = {{haut, 90}, {bas, 90}, {droite, 0}, {gauche, 0}, {centre, 45}};
    for (const auto& [sens, angle] : cas) {
        auto b = NouvelleBroche(QStringLiteral("1"), TPoint(), sens);
        b->PoliceNom.Angle = 45;
        b->PoliceNum.Angle = 12;
        b->ForcerOrientationPolice();
        EXPECT_EQ(b->PoliceNom.Angle, angle);
        EXPECT_EQ(b->PoliceNum.Angle, angle);
    }

    auto a = NouvelleBroche(QStringLiteral("1"), TPoint(), haut, 300, QStringLiteral("A"));
    auto c = NouvelleBroche(QStringLiteral("2"), TPoint(), haut, 300, QStringLiteral("C"));
    a->Genre = TGenreBroche::clock;
    c->TypeF = sortie;
    c->PoliceNum.Haut = 77;
    // Each number selects one property to exchange between the two pins. After these six calls,
    // name, number, number font, TypeF and Genre have all been exchanged.
    a->Permuter(1, *c);
    a->Permuter(3, *c);
    a->Permuter(4, *c);
    a->Permuter(5, *c);
    a->Permuter(6, *c);
    a->Permuter(7, *c);
    EXPECT_EQ(a->Nom, QStringLiteral("C"));
    EXPECT_EQ(a->Num, QStringLiteral("2"));
    EXPECT_EQ(a->PoliceNum.Haut, 77);
    EXPECT_EQ(a->TypeF, sortie);
    EXPECT_EQ(c->Genre, TGenreBroche::clock);
    EXPECT_EQ(c->Nom, QStringLiteral("A"));
}

TEST(BrocheTextes, NumeroEntierEtReel)
{
    // NumI gives -1 for anything that is not an int, including letters, "2.5", an empty number and
    // values too large for int. NumValide accepts any real number, large ones included, and
    // rejects letters and empty text.
    const std::vector<std::tuple<const char*, int, bool>> cas = {
        {"12", 12, true}, {"A3", -1, false}, {"2.5", -1, true},
        {"", -1, false},  {"-4", -4, true},  {"99999999999", -1, true},
    };
    for (const auto& [num, entier, reel] : cas) {
        auto b = NouvelleBroche(QString::fromUtf8(num), TPoint());
        EXPECT_EQ(b->NumI(), entier) << num;
        EXPECT_EQ(b->NumValide(), reel) << num;
    }
}

TEST(BrocheTextes, TextesDesEnumerationsEtValeursInconnues)
{
    EXPECT_EQ(TexteSens(droite, false), QStringLiteral("droite"));
    // With true, the side is named as seen in a mirror: droite and gauche swap, and haut stays.
    EXPECT_EQ(TexteSens(droite, true), QStringLiteral("gauche"));
    EXPECT_EQ(TexteSens(gauche, true), QStringLiteral("droite"));
    EXPECT_EQ(TexteSens(haut, true), QStringLiteral("haut"));
    EXPECT_EQ(TexteSens(centre, false), QStringLiteral("centré"));
    EXPECT_EQ(TexteSens(sensNonValide, false), QString());
    EXPECT_EQ(TexteSens(TSens(99), false), QString());

    // Out-of-range values give an empty text for Sens, F and E, but "Aucun" for T and "Non
    // prioritaire" for P.
    EXPECT_EQ(TexteTypeBrocheF(neutre), QStringLiteral("neutre"));
    EXPECT_EQ(TexteTypeBrocheF(TTypeBrocheF(3)), QString());
    EXPECT_EQ(TexteTypeBrocheE(sondeD), QStringLiteral("sonde Dig."));
    EXPECT_EQ(TexteTypeBrocheE(TTypeBrocheE(-1)), QString());
    EXPECT_EQ(TexteTypeBrocheT(ttl), QStringLiteral("TTL"));
    EXPECT_EQ(TexteTypeBrocheT(TTypeBrocheT(3)), QStringLiteral("Aucun"));
    EXPECT_EQ(TexteTypeBrocheT(TTypeBrocheT(-1)), QStringLiteral("Aucun"));
    EXPECT_EQ(TexteTypeBrocheP(prPrioritaire), QStringLiteral("Reliée prioritairement"));
    EXPECT_EQ(TexteTypeBrocheP(TTypeBrocheP(2)), QStringLiteral("Non prioritaire"));
}

TEST(BrocheTextes, TexteInfo)
{
    auto b = NouvelleBroche(QStringLiteral("3"), TPoint(10, 20), gauche, 300, QStringLiteral("NOM"));
    b->PosNom = TPoint(1, 2);
    b->PosNum = TPoint(3, 4);
    b->Genre = TGenreBroche::neglc;
    b->TypeF = sortie;
    b->TypeE = digital;
    b->TypeT = cmos;
    // The int overload gives the short forms: level 1 is the number, with the name in parentheses
    // when there is one; level 2 adds the word Broche and "Non nommée" for an empty name; level 3
    // gives nothing. The bool overload gives the full line, with positions appended when true.
    EXPECT_EQ(b->TexteInfo(1), QStringLiteral("3"));
    EXPECT_EQ(b->TexteInfo(false),
              QStringLiteral("N°=3, Nom=NOM, Long.=300, Genre=Horloge+négation, Orient=gauche, TypeF=sortie, "
                             "TypeE=dig., TypeT=CMOS, TypeP=Non prioritaire"));
    EXPECT_EQ(b->TexteInfo(true),
              b->TexteInfo(false) + QStringLiteral(", Pos.=[10,20], Pos. Nom=[1,2], Pos. N°=[3,4]"));
    b->Nom = QStringLiteral("CLK");
    EXPECT_EQ(b->TexteInfo(1), QStringLiteral("3 ( CLK )"));
    EXPECT_EQ(b->TexteInfo(2), QStringLiteral("Broche 3 ( CLK )"));
    b->Nom.clear();
    EXPECT_EQ(b->TexteInfo(1), QStringLiteral("3"));
    EXPECT_EQ(b->TexteInfo(2), QStringLiteral("Broche 3 ( Non nommée )"));
    EXPECT_EQ(b->TexteInfo(3), QString());

    // Kinds that name no member still give a line.
    b->Genre = TGenreBroche(9);
    b->Sens = TSens(9);
    b->TypeF = TTypeBrocheF(9);
    b->TypeE = TTypeBrocheE(9);
    b->TypeT = TTypeBrocheT(9);
    b->TypeP = TTypeBrocheP(9);
    EXPECT_EQ(b->TexteInfo(false), QStringLiteral("N°=3, Nom=, Long.=300, Genre=, Orient=, TypeF=, TypeE=, "
                                                  "TypeT=Aucun, TypeP=Non prioritaire"));
}

// ---- Row pattern -------------------------------------------------------------------

TEST(BrocheRepeter, RangeesEtRefus)
{
    auto a = NouvelleBroche(QStringLiteral("A1"), TPoint(0, 100), droite, 300, QStringLiteral("D0"));
    auto b = NouvelleBroche(QStringLiteral("A3"), TPoint(0, 300), droite, 300, QStringLiteral("D5"));
    TRepeatBr r;
    // Two pins form a row when they have the same side and length and lie on one axis. The step
    // comes from their positions, (0,200) here. "A1" to "A3" gives prefix A, value 3 and step 2,
    // and "D0" to "D5" gives D, 5 and 5.
    ASSERT_TRUE(a->Repeter(*b, r));
    EXPECT_EQ(r.Sens, droite);
    EXPECT_EQ(r.Long, 300);
    EXPECT_EQ(r.IncX, 0);
    EXPECT_EQ(r.IncY, 200);
    EXPECT_EQ(r.Num, (TRepeatBrN{QStringLiteral("A"), 3, 2, 0}));
    EXPECT_EQ(r.Nom, (TRepeatBrN{QStringLiteral("D"), 5, 5, 0}));

    auto h1 = NouvelleBroche(QStringLiteral("1"), TPoint(0, 0), haut, 200, QStringLiteral("VCC"));
    auto h2 = NouvelleBroche(QStringLiteral("2"), TPoint(254, 0), haut, 200, QStringLiteral("GND"));
    ASSERT_TRUE(h1->Repeter(*h2, r));
    EXPECT_EQ(r.IncX, 254);
    EXPECT_EQ(r.IncY, 0);
    // Names without a trailing number keep the whole name with -1 in the last field.
    EXPECT_EQ(r.Nom, (TRepeatBrN{QStringLiteral("GND"), 0, 0, -1}));

    struct Cas
    {
        TSens s2;
        int l2;
        TPoint p2;
        const char* num2;
    };
    const std::vector<Cas> refus = {
        {bas, 200, {254, 0}, "2"},    // other side
        {haut, 300, {254, 0}, "2"},   // other length
        {haut, 200, {254, 5}, "2"},   // not aligned
        {haut, 200, {254, 0}, "B2"},  // other prefix
        {haut, 200, {254, 0}, "X"},   // no number
    };
    for (const Cas& c : refus) {
        auto q = NouvelleBroche(QString::fromUtf8(c.num2), c.p2, c.s2, c.l2);
        EXPECT_FALSE(h1->Repeter(*q, r)) << c.num2;
    }
}

// ---- Lists -------------------------------------------------------------------------

TEST(ListBro, TrierBrocheParNumero)
{
    // Numbers sort by integer value. A number with no integer value counts as -1, so "B" comes
    // first, and "A" lands next to "-1", after it as in the input.
    const std::vector<std::pair<QStringList, QStringList>> cas = {
        {{"2", "1"}, {"1", "2"}},
        {{"3", "1", "2", "B"}, {"B", "1", "2", "3"}},
        {{"10", "9", "100", "1", "-1", "A"}, {"-1", "A", "1", "9", "10", "100"}},
        {{"5"}, {"5"}},
        {{}, {}},
        {{"4", "3", "2", "1", "8", "7", "6", "5", "12", "11", "10", "9"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
    };
    for (const auto& [avant, apres] : cas) {
        TBroches l(avant);
        l.TrierBrocheParNumero();
        EXPECT_EQ(l.Numeros(), apres) << avant.join(u',').toStdString();
    }
}

TEST(ListBro, TrierSelonOrdreEtClasser)
{
    TBroches l(QStringList{"10", "2", "A10", "A2", "a3", "1"});
    // Mode 1 sorts numbers by value, then prefixed numbers by prefix and suffix value, with case
    // ignored: A2, a3, A10. Mode 3 gives the same order here, and mode 2 sorts by name: D, Q2,
    // Q10.
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(l.Numeros(), (QStringList{"1", "2", "10", "A2", "a3", "A10"}));
    l.TrierSelonOrdre(3, taIgnore);
    EXPECT_EQ(l.Numeros(), (QStringList{"1", "2", "10", "A2", "a3", "A10"}));

    TBroches n;
    n.Ajouter(NouvelleBroche(QStringLiteral("1"), TPoint(), haut, 300, QStringLiteral("Q2")));
    n.Ajouter(NouvelleBroche(QStringLiteral("2"), TPoint(), haut, 300, QStringLiteral("D")));
    n.Ajouter(NouvelleBroche(QStringLiteral("3"), TPoint(), haut, 300, QStringLiteral("Q10")));
    n.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(n.Numeros(), (QStringList{"2", "1", "3"}));

    TBroches p;
    p.Ajouter(QStringLiteral("a"), TPoint(50, 9));
    p.Ajouter(QStringLiteral("b"), TPoint(-10, 9));
    p.Ajouter(QStringLiteral("c"), TPoint(50, -3));
    p.Ajouter(QStringLiteral("d"), TPoint(-10, 0));
    // LaPlusAGauche takes the smallest X and LaPlusBasse the smallest Y. Equal coordinates keep
    // the current list order in both orderings: b before d, then b before a. An empty list gives
    // nullptr.
    EXPECT_EQ(p.LaPlusAGauche()->Num, QStringLiteral("b"));
    EXPECT_EQ(p.LaPlusBasse()->Num, QStringLiteral("c"));
    p.ClasserDeGaucheADroite();
    EXPECT_EQ(p.Numeros(), (QStringList{"b", "d", "a", "c"}));
    p.ClasserDeBasEnHaut();
    EXPECT_EQ(p.Numeros(), (QStringList{"c", "d", "b", "a"}));
    EXPECT_EQ(TBroches().LaPlusAGauche(), nullptr);
    EXPECT_EQ(TBroches().LaPlusBasse(), nullptr);
}

TEST(ListBro, ComptesEtNoeuds)
{
    TBroches l;
    TBroche* sd = l.Ajouter(QStringLiteral("1"));
    sd->TypeF = sortie;
    sd->TypeE = digital;
    sd->TypeT = cmos;
    TBroche* sonde = l.Ajouter(QStringLiteral("2"));
    sonde->TypeE = sondeD;
    int c[11];
    for (int& v : c)
        v = 42;
    // Every one of the eleven outputs is overwritten; the 42s would show any that were not. The
    // output pin counts as SD and SD_cmos, the probe as SondeD, and the untyped default input in
    // none.
    l.CompterSortie(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]);
    // A, SDCO, SD, ED, SDCO_cmos, SD_cmos, ED_cmos, SDCO_ttl, SD_ttl, ED_ttl, SondeD
    EXPECT_EQ(std::vector<int>(c, c + 11), (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(l.NbSortie(), 1);
    EXPECT_EQ(l.NbSortieD(), 1);
    EXPECT_EQ(l.NbSondeD(), 1);
    EXPECT_EQ(l.NbSansTypeE(), 0);
    EXPECT_EQ(l.NbESSansTechnologie(), 0);
    sd->TypeT = tNone;
    // With its technology cleared, the digital output counts as an input/output without
    // technology, while the probe pin does not.
    EXPECT_EQ(l.NbESSansTechnologie(), 1);

    l.AffecterNoeud(QStringLiteral("N1"));
    // ModifierNoeud changes only the pins passing the given test, and an unknown kind such as 99
    // changes none. ModifierSondeD turns the digital output into a probe.
    l.ModifierNoeud(tb_sondeD, QStringLiteral("S"));
    EXPECT_EQ(sd->Noeud, QStringLiteral("N1"));
    EXPECT_EQ(sonde->Noeud, QStringLiteral("S"));
    l.ModifierNoeud(TTypeBrocheN(99), QStringLiteral("X"));
    EXPECT_EQ(sd->Noeud, QStringLiteral("N1"));
    l.ModifierSondeD();
    EXPECT_EQ(sd->TypeE, sondeD);

    TBroche* b = nullptr;
    // On an empty list b stays null. With no priority pin the result is false, yet b is still set,
    // here to sonde. Once sd is a priority pin the result is true and b is sd.
    EXPECT_FALSE(TBroches().HasBrochePrioritaire(b));
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(l.HasBrochePrioritaire(b));
    EXPECT_EQ(b, sonde);
    sd->TypeP = prPrioritaire;
    EXPECT_TRUE(l.HasBrochePrioritaire(b));
    EXPECT_EQ(b, sd);

    EXPECT_TRUE(l.TouteMemeSens());
    sonde->Sens = bas;
    EXPECT_FALSE(l.TouteMemeSens());
    // An empty list counts as all the same side.
    EXPECT_TRUE(TBroches().TouteMemeSens());
    EXPECT_FALSE(l.HasBrocheLongueurNulle());
    sonde->Long = 0;
    EXPECT_TRUE(l.HasBrocheLongueurNulle());
}

TEST(ListBro, PredicatsParTest)
{
    struct Cas
    {
        TTypeBrocheF f;
        TTypeBrocheE e;
        TTypeBrocheT t;
        std::vector<TTypeBrocheN> vrais;
    };
    // Only the combinations listed are true. An input with digitalCO passes no test, and a probe
    // passes only tb_sondeD, whatever its F and T. The loop relies on tb_SDCO..tb_sondeD being
    // consecutive values.
    const std::vector<Cas> cas = {
        {sortie, digitalCO, ttl, {tb_SDCO, tb_SDCO_ttl}},
        {sortie, digital, cmos, {tb_SD, tb_SD_cmos}},
        {entree, digital, ttl, {tb_ED, tb_ED_ttl}},
        {entree, digitalCO, cmos, {}},
        {neutre, analogique, tNone, {tb_A}},
        {entree, sondeD, cmos, {tb_sondeD}},
    };
    for (const Cas& c : cas) {
        auto b = NouvelleBroche(QStringLiteral("1"), TPoint());
        b->TypeF = c.f;
        b->TypeE = c.e;
        b->TypeT = c.t;
        for (int n = tb_SDCO; n <= tb_sondeD; ++n) {
            const bool attendu = std::find(c.vrais.begin(), c.vrais.end(), TTypeBrocheN(n)) != c.vrais.end();
            EXPECT_EQ(TestTypeBroche(*b, TTypeBrocheN(n)), attendu) << int(c.f) << int(c.e) << int(c.t) << " " << n;
        }
    }
}

TEST(ListBro, RecherchesDuSymbole)
{
    TBroches l(QStringList{"10", "9", "X", "9"});
    QString num;
    // Reports the repeated number "9". A list with no repeat gives false.
    EXPECT_TRUE(l.BrocheDouble(num));
    EXPECT_EQ(num, QStringLiteral("9"));
    EXPECT_FALSE(TBroches(QStringList{"1", "2"}).BrocheDouble(num));
    EXPECT_EQ(l.TexteNumBroche(), QStringLiteral("10-9"));
    EXPECT_EQ(TBroches(QStringList{"1"}).TexteNumBroche(), QString());
    EXPECT_EQ(l.BrocheNumeroMin(), 1);
    EXPECT_EQ(TBroches(QStringList{"A", "B"}).BrocheNumeroMin(), 0);
    EXPECT_EQ(TBroches().BrocheNumeroMin(), -1);

    // Lookup by number returns the first match, index 1 and not index 3. Lookup by pointer checks
    // that the list holds that very object, so a separate pin numbered "9" is not found.
    EXPECT_EQ(l.BrocheExiste(QStringLiteral("9")), l.Broche(1));
    EXPECT_EQ(l.BrocheExiste(QStringLiteral("x")), nullptr);
    EXPECT_TRUE(l.BrocheExiste(l.Broche(3)));
    auto ailleurs = NouvelleBroche(QStringLiteral("9"), TPoint());
    EXPECT_FALSE(l.BrocheExiste(ailleurs.get()));
    // Renames the first pin with that number and returns it. An unknown number returns nullptr and
    // renames nothing.
    EXPECT_EQ(l.ChangerBrocheNumero(QStringLiteral("9"), QStringLiteral("7")), l.Broche(1));
    EXPECT_EQ(l.Numeros(), (QStringList{"10", "7", "X", "9"}));
    EXPECT_EQ(l.ChangerBrocheNumero(QStringLiteral("404"), QStringLiteral("7")), nullptr);

    l.Broche(2)->Genre = TGenreBroche::alim;
    EXPECT_EQ(l.NombreBrocheAlim(), 1);
    EXPECT_EQ(l.NombreBrocheNomAlim(), 3);
    // A supply pin is hidden unless the flag is true; other pins show either way.
    EXPECT_FALSE(BrocheVisible(*l.Broche(2), false));
    EXPECT_TRUE(BrocheVisible(*l.Broche(2), true));
    EXPECT_TRUE(BrocheVisible(*l.Broche(1), false));

    EXPECT_EQ(TBroches().Technologie(), tNone);
    l.Broche(0)->TypeT = ttl;
    EXPECT_EQ(l.Technologie(), ttl);
    EXPECT_FALSE(l.IsAnalogique());
    l.Broche(3)->TypeE = analogique;
    EXPECT_TRUE(l.IsAnalogique());
    l.Broche(1)->TypeE = eHorsSim;
    EXPECT_EQ(l.NbBrocheTypeHorsSimu(), 1);
}

TEST(ListBro, BoitesGrilleEtPaires)
{
    TTaille t;
    // An empty list also gives the inverted INT_MAX/INT_MIN box.
    TBroches().TailleBroche(t);
    EXPECT_EQ(t, TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN));

    TBroches l;
    TBroche* a = l.Ajouter(QStringLiteral("1"), TPoint(0, 0), haut);
    a->PosNom = TPoint(10, 50);
    a->PosNum = TPoint(-400, 100);  // outside its line
    TBroche* b = l.Ajouter(QStringLiteral("2"), TPoint(0, 1000), bas);
    b->PosNom = TPoint(0, 800);
    b->PosNum = TPoint(0, 800);
    // The box takes in PosNum at x = -400 and PosNom at x = 10, not only the pin lines, which
    // gives (-400,0)-(10,1000).
    l.TailleBroche(t);
    EXPECT_EQ(t, TTaille(-400, 0, 10, 1000));

    EXPECT_EQ(l.PointSurBroche(TPoint(0, 1000)), b);
    EXPECT_TRUE(l.PointSur(TPoint(0, 0)));
    // (0,300) is a's inner end and is not a hit for the list.
    EXPECT_FALSE(l.PointSur(TPoint(0, 300)));

    std::vector<T2Broche> paires;
    // a points up from 0 to 300 and b points down from 1000 to 700, so they face each other. The
    // pair is reported once in each order, (b, a) first.
    l.Chercher2BrFaceAFace(paires);
    ASSERT_EQ(paires.size(), 2u);
    EXPECT_EQ(paires[0].B1, b);
    EXPECT_EQ(paires[0].B2, a);
    EXPECT_EQ(paires[1].B1, a);
    EXPECT_EQ(paires[1].B2, b);

    TBroches g;
    g.Ajouter(QStringLiteral("1"), TPoint(400, 800));
    g.Ajouter(QStringLiteral("2"), TPoint(200, 600));
    int index = 99;
    // With pins at (400,800) and (200,600) the metric result is 200 and index is set to 1. The
    // (200,600) pin is the one off a 400 step.
    EXPECT_EQ(g.AccrochageBroche(zuMetrique, index), 200);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(g.NbBrocheNonAuPas(400), 1);
    g.Ajouter(QStringLiteral("3"), TPoint(25, 0));
    index = 99;
    // After a pin at (25,0) is added, the result is -1 and index keeps its prior value.
    EXPECT_EQ(g.AccrochageBroche(zuMetrique, index), -1);
    EXPECT_EQ(index, 99);

    TBroches pouce;
    pouce.Ajouter(QStringLiteral("1"), TPoint(254, 127));
    EXPECT_EQ(pouce.AccrochageBroche(zuAngloSax, index), 127);
    EXPECT_EQ(index, 5);
}

TEST(ListBro, ModificationsDeToutesLesBroches)
{
    TBroches l;
    l.Ajouter(QStringLiteral("1"), TPoint(0, 0), haut);
    l.Ajouter(QStringLiteral("2"), TPoint(100, 0), droite);
    // Length 200 keeps each inner end. The up pin's inner end (0,300) puts Pos at (0,100). The
    // right pin's inner end (-200,0) puts Pos at (0,0).
    l.ChangerBrocheLongueur(200);
    EXPECT_EQ(l.Broche(0)->Pos, TPoint(0, 100));
    EXPECT_EQ(l.Broche(1)->Pos, TPoint(0, 0));
    l.ChangerBrocheTypeF(sortie);
    l.ChangerBrocheTypeE(digital);
    l.ChangerBrocheTypeT(ttl);
    l.ChangerBrocheGenre(TGenreBroche::negat);
    EXPECT_EQ(l.NbSortieD(), 2);
    EXPECT_EQ(l.Broche(1)->Genre, TGenreBroche::negat);
    EXPECT_EQ(l.Broche(1)->TypeT, ttl);

    TPolice modele;
    modele.Nom = QStringLiteral("Courier New");
    modele.Haut = 180;
    modele.Angle = 90;
    modele.Color = 255;
    modele.Style = fsBold;
    l.Broche(1)->PoliceNom.Angle = 33;
    auto m = NouvelleBroche(QStringLiteral("M"), TPoint());
    m->PoliceNom = modele;
    // With false, the font name and style are copied but the pin's own angle 33 stays. With true,
    // the whole font is copied.
    l.ModifierPoliceBrocheNom(*m, false);
    EXPECT_EQ(l.Broche(1)->PoliceNom.Nom, QStringLiteral("Courier New"));
    EXPECT_EQ(l.Broche(1)->PoliceNom.Style, fsBold);
    EXPECT_EQ(l.Broche(1)->PoliceNom.Angle, 33);
    l.ModifierPoliceBrocheNom(*m, true);
    EXPECT_EQ(l.Broche(1)->PoliceNom, modele);
    // The model may be one of the pins.
    l.Broche(0)->PoliceNum.Haut = 999;
    // The model pin is itself in the list and is read while the list is changed, and the other pin
    // still gets height 999.
    l.ModifierPoliceBrocheNum(*l.Broche(0), true);
    EXPECT_EQ(l.Broche(1)->PoliceNum.Haut, 999);

    l.ChangerBrochePoliceNum(modele);
    EXPECT_EQ(l.Broche(0)->PoliceNum, modele);
    l.ForcerOrientationPolice();
    EXPECT_EQ(l.Broche(0)->PoliceNum.Angle, 90);
    EXPECT_EQ(l.Broche(1)->PoliceNum.Angle, 0);
    l.ReplacerNumBroche();
    l.ReplacerNomBroche();
    // The right pin's inner end is (-200,0), and the name goes 100 further, to x = -300. Y is 0 -
    // 180/2 = -90, from the model height set by ModifierPoliceBrocheNom.
    EXPECT_EQ(l.Broche(1)->PosNom, TPoint(-300, -90));
}

TEST(ListBro, PolicesAbsentes)
{
    auto b = NouvelleBroche(QStringLiteral("1"), TPoint());
    b->PoliceNum.Nom = QStringLiteral("Police Qui N'Existe Pas");
    QStringList polices{QStringLiteral("arial")};
    // Only the name not yet in the list is appended; "arial" is not added again.
    b->AddPolice(polices);
    EXPECT_EQ(polices, (QStringList{"arial", "Police Qui N'Existe Pas"}));
    // Replaces the number font name with the one given and returns true. A second call changes
    // nothing and returns false.
    EXPECT_TRUE(b->RemplacerPoliceAbs(QStringLiteral("Arial")));
    EXPECT_EQ(b->PoliceNum.Nom, QStringLiteral("Arial"));
    EXPECT_FALSE(b->RemplacerPoliceAbs(QStringLiteral("Arial")));
}
