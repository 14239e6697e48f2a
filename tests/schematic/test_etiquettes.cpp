/*
 * Tests for net labels, their lists and name sorting, the name comparison helpers, bus entries
 * with their lists and delete records, and notes. Each test builds objects directly, calls one
 * operation and compares positions, fonts, texts or file records with fixed values. Table-driven
 * cases loop over a vector and echo their input on failure. Objects added with new go into lists
 * wrapped in TListePropre, so they go away with the list at the end of each test.
 */
#include "cablagetest.h"
#include "schematic/entrebus.h"
#include "schematic/labele.h"
#include "schematic/trinoms.h"
#include "schematic/zonenote.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// A list owning its objects, as the document's lists.
template <class L>
struct TListePropre : L
{
    // Calls FreeObjetPointe when the list is destroyed, so the tests can add objects with new and
    // never free them one by one.
    ~TListePropre() override { this->FreeObjetPointe(); }
};

// Collects each label's Text in list order, so a sorted list compares with the expected order as
// one QStringList; an empty list gives an empty result.
QStringList Textes(const TListLab& l)
{
    QStringList r;
    for (int i = 0; i < l.Count(); ++i)
        r << l.Label(i)->Text;
    return r;
}

}  // namespace

// ---- Net labels ---------------------------------------------------------------

TEST(Labele, CreationEtInfo)
{
    TLabele l(TPoint(100, 200), QStringLiteral("VCC"), la_E_D, 250);
    // Folio 0 shows as "Folio: 1" in TexteInfo, and the font gets Arial, black, with the height
    // given to the constructor (250).
    EXPECT_EQ(l.GetFolio(), 0);
    EXPECT_EQ(l.Police, (TPolice{QStringLiteral("Arial"), 250, 0, clBlack, 0}));
    EXPECT_EQ(l.TexteInfo(),
              QStringLiteral("Folio: 1, Pos=[100,200], Type=entrée D, Text=VCC, ") + DescriptionPolice(l.Police));
    TTaille t;
    l.CalculerTaille(t);
    // From position (100,200) the box reaches (600,700), 500 on each axis for this label of height
    // 250.
    EXPECT_EQ(t, TTaille(100, 200, 600, 700));

    l.SetFolio(2);
    // Scaling by 2 along dirH doubles X (100 to 200), keeps Y at 200 and doubles the font height
    // (250 to 500).
    l.Agrandir(2, true, dirH);
    EXPECT_EQ(l.Pos(), TPoint(200, 200));
    EXPECT_EQ(l.Police.Haut, 500);
    // Dupliquer returns a new object, held here by unique_ptr; the copy keeps the folio, text,
    // type and font.
    std::unique_ptr<TLabele> c(l.Dupliquer());
    EXPECT_EQ(c->Pos(), l.Pos());
    EXPECT_EQ(c->GetFolio(), 2);
    EXPECT_EQ(c->Text, l.Text);
    EXPECT_EQ(c->Tipe, la_E_D);
    EXPECT_EQ(c->Police, l.Police);
}

TEST(Labele, TextesDesFormes)
{
    // Names indexed in TTypeLabel order; index 9, past the last shape, gives an empty string.
    const QStringList attendus{"simple", "droite",   "gauche",   "entrée D", "sortie G",
                               "E/S G",  "entrée G", "sortie D", "E/S D"};
    for (int i = 0; i < attendus.size(); ++i)
        EXPECT_EQ(TexteTypeLabel(TTypeLabel(i)), attendus[i]);
    EXPECT_EQ(TexteTypeLabel(TTypeLabel(9)), QString());
}

TEST(ListLab, Recherches)
{
    TListePropre<TListLab> l;
    auto ajouter = [&](const char* texte, TPoint p, int folio) {
        auto* x = new TLabele(p, QString::fromUtf8(texte), la_sim, 300);
        x->SetFolio(folio);
        l.Add(x);
        return x;
    };
    TLabele* gnd = ajouter("GND", TPoint(0, 0), 0);
    ajouter("VCC", TPoint(100, 0), 0);
    TLabele* gnd2 = ajouter("GND", TPoint(200, 0), 1);
    // Name lookups are case-sensitive: "gnd" and "Gnd" match nothing, while "GND" counts 2 across
    // folios 0 and 1 and LabelExiste returns the first one added.
    EXPECT_TRUE(l.LabelPresent(QStringLiteral("GND")));
    EXPECT_FALSE(l.LabelPresent(QStringLiteral("gnd")));
    EXPECT_EQ(l.NombreLabelDeNom(QStringLiteral("GND")), 2);
    EXPECT_EQ(l.NombreLabelDeNom(QStringLiteral("gnd")), 0);
    EXPECT_EQ(l.LabelExiste(QStringLiteral("GND")), gnd);
    EXPECT_EQ(l.LabelExiste(QStringLiteral("Gnd")), nullptr);
    TListObjet r;
    r.Add(gnd);
    // The list overload refills r: it held gnd before and ends with exactly {gnd, gnd2}, with no
    // duplicate.
    EXPECT_TRUE(l.LabelExiste(QStringLiteral("GND"), r));
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{gnd, gnd2}));
    // With no match it returns false and r is left empty.
    EXPECT_FALSE(l.LabelExiste(QStringLiteral("X"), r));
    EXPECT_TRUE(r.IsVide());
    // The folio is part of the test: the same point is on a label for folio 1 but not for folio 0.
    EXPECT_TRUE(l.PointSurLabel(TPoint(200, 0), 1));
    EXPECT_FALSE(l.PointSurLabel(TPoint(200, 0), 0));
}

TEST(ListLab, Tri)
{
    struct Cas
    {
        QStringList textes;
        int code;
        TTriAlpha tri;
        QStringList attendus;
    };
    // taAlphaN compares the numeric suffix as a number (A2 before A10), while taAlphaB compares
    // plain text (A10 before A2). With codes 2 and 0 the list keeps its input order in these
    // cases.
    const std::vector<Cas> cas{
        {{"A10", "A2", "B1"}, 1, taAlphaN, {"A2", "A10", "B1"}},
        {{"A10", "A2", "B1"}, 1, taAlphaB, {"A10", "A2", "B1"}},
        {{"B1", "A10", "A2"}, 1, taIgnore, {"A10", "A2", "B1"}},
        // Prefixes equal ignoring case compare by number.
        {{"d10", "D9", "c100"}, 1, taAlphaN, {"c100", "D9", "d10"}},
        // A name without a number falls back on the text order ignoring ASCII case.
        {{"clk", "CLK2", "Bus", "a"}, 1, taAlphaN, {"a", "Bus", "clk", "CLK2"}},
        // Letters fold to upper case: "_" (0x5F) sorts after them.
        {{"A_", "Ab"}, 1, taAlphaB, {"Ab", "A_"}},
        // Accented prefixes follow the language's order.
        {{"Été1", "F1", "E2"}, 1, taAlphaN, {"E2", "Été1", "F1"}},
        {{"A10", "A2", "B1"}, 2, taAlphaN, {"A10", "A2", "B1"}},
        {{"A10", "A2", "B1"}, 0, taAlphaN, {"A10", "A2", "B1"}},
    };
    for (const Cas& c : cas) {
        TListePropre<TListLab> l;
        for (const QString& t : c.textes)
            l.Add(new TLabele(TPoint(0, 0), t, la_sim, 300));
        // The list is sorted in place.
        l.TrierSelonOrdre(c.code, c.tri);
        EXPECT_EQ(Textes(l), c.attendus) << c.textes.join(',').toStdString();
    }
}

TEST(TriNoms, Comparaisons)
{
    EXPECT_LT(ComparerTexteSansCasseAscii(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_EQ(ComparerTexteSansCasseAscii(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    // A shorter text that is a prefix of the other sorts first.
    EXPECT_LT(ComparerTexteSansCasseAscii(QStringLiteral("AB"), QStringLiteral("abc")), 0);
    // Only a to z fold: é and É differ.
    EXPECT_NE(ComparerTexteSansCasseAscii(QStringLiteral("é"), QStringLiteral("É")), 0);
    // The locale comparison folds accented letters too, so "été" equals "ÉTÉ".
    EXPECT_EQ(ComparerTexteLocaleSansCasse(QStringLiteral("été"), QStringLiteral("ÉTÉ")), 0);
    EXPECT_LT(ComparerTexteLocaleSansCasse(QStringLiteral("été"), QStringLiteral("f")), 0);
    // With taAlphaN the prefixes R and r match ignoring case and 2 < 10 decides. With taAlphaB the
    // text decides, and '2' > '1'.
    EXPECT_LT(ComparerNomsTri(QStringLiteral("R2"), QStringLiteral("r10"), taAlphaN), 0);
    EXPECT_GT(ComparerNomsTri(QStringLiteral("R2"), QStringLiteral("r10"), taAlphaB), 0);
}

// ---- Bus entries ------------------------------------------------------------------

TEST(EntreBus, SensDepuisLesBouts)
{
    struct Cas
    {
        TPoint a1, a2;
        TSens sens;
    };
    // The sens follows the move from A1 to A2: Y down gives haut, Y up bas, X up droite, X down
    // gauche. Equal ends give gauche, and the diagonal case here gives bas.
    const std::vector<Cas> cas{
        {{1000, 2000}, {1000, 1500}, haut},   {{1000, 1500}, {1000, 2000}, bas},
        {{1000, 2000}, {1500, 2000}, droite}, {{1500, 2000}, {1000, 2000}, gauche},
        {{1000, 2000}, {1000, 2000}, gauche}, {{0, 0}, {300, 300}, bas},
    };
    for (const Cas& c : cas) {
        const TEntreBus e(c.a1, c.a2, QStringLiteral("D0"), 2);
        EXPECT_EQ(e.Sens, c.sens) << c.a1.X << "," << c.a1.Y << " " << c.a2.X << "," << c.a2.Y;
        EXPECT_EQ(e.GetFolio(), 0);
        // Bus entries default to Arial height 300, black, on folio 0.
        EXPECT_EQ(e.Police, (TPolice{QStringLiteral("Arial"), 300, 0, clBlack, 0}));
    }
}

TEST(EntreBus, CoudeEtAjustements)
{
    struct Cas
    {
        TPoint a1, a2;
        TPoint coude;
        TPoint a2Ajuste;
        int angle;
    };
    // Taille 2: the bend lies 100 from the bus.
    const std::vector<Cas> cas{
        {{1000, 2000}, {1000, 1500}, {1000, 1600}, {1100, 1500}, 90},  // haut
        {{1000, 1500}, {1000, 2000}, {1000, 1900}, {900, 2000}, 90},   // bas
        {{1000, 2000}, {1500, 2000}, {1400, 2000}, {1500, 2100}, 0},   // droite
        {{1500, 2000}, {1000, 2000}, {1100, 2000}, {1000, 1900}, 0},   // gauche
    };
    for (const Cas& c : cas) {
        TEntreBus e(c.a1, c.a2, QStringLiteral("D0"), 2);
        // Angle 45 is set first to show that AjusterOrientationPolice overwrites it.
        e.Police.Angle = 45;
        // The bend is A2 moved 100 back toward A1, e.g. haut: (1000,1500) becomes (1000,1600).
        // AjusterA2 then shifts A2 100 sideways: +X for haut, -X for bas, +Y for droite, -Y for
        // gauche. Vertical entries get angle 90 and horizontal ones 0.
        EXPECT_EQ(e.PointCoude(), c.coude);
        e.AjusterA2();
        EXPECT_EQ(e.A2, c.a2Ajuste);
        EXPECT_EQ(e.A1, c.a1);
        e.AjusterOrientationPolice();
        EXPECT_EQ(e.Police.Angle, c.angle);
    }
    // With sensNonValide none of the adjustments change anything, and the bend is A2 itself.
    TEntreBus sansSens(TPoint(0, 0), TPoint(0, 100), QString(), 2);
    sansSens.Sens = sensNonValide;
    sansSens.Police.Angle = 45;
    sansSens.AjusterA2();
    sansSens.AjusterOrientationPolice();
    EXPECT_EQ(sansSens.A2, TPoint(0, 100));
    EXPECT_EQ(sansSens.Police.Angle, 45);
    EXPECT_EQ(sansSens.PointCoude(), TPoint(0, 100));
}

TEST(EntreBus, Transformations)
{
    // For every angle tried, including -90, 180 and 45, each valid sens steps one quarter
    // clockwise; sensNonValide and centre stay as they are.
    const std::vector<std::pair<TSens, TSens>> quarts{
        {haut, droite}, {droite, bas}, {bas, gauche}, {gauche, haut}, {sensNonValide, sensNonValide}, {centre, centre}};
    for (const auto& [avant, apres] : quarts)
        for (int angle : {90, -90, 180, 45}) {
            TEntreBus e(TPoint(0, 0), TPoint(0, -500), QString(), 1);
            e.Sens = avant;
            e.Tourner(TPoint(0, 0), angle);
            EXPECT_EQ(e.Sens, apres);
        }
    TEntreBus e(TPoint(100, 0), TPoint(100, -500), QStringLiteral("A"), 1);
    // A 90 turn about the origin maps (x,y) to (-y,x): (100,0) to (0,100) and (100,-500) to
    // (500,100).
    e.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(e.A1, TPoint(0, 100));
    EXPECT_EQ(e.A2, TPoint(500, 100));

    TEntreBus m(TPoint(100, 0), TPoint(100, -500), QStringLiteral("A"), 1);
    m.Miroir2D(TPoint(0, 0), true);
    m.Miroir2D(TPoint(0, 0), false);
    // After the two mirror calls the ends and the sens read as before.
    EXPECT_EQ(m.A1, TPoint(100, 0));
    EXPECT_EQ(m.A2, TPoint(100, -500));
    EXPECT_EQ(m.Sens, haut);
    EXPECT_FALSE(m.DansRectangle(TPoint(-1000, -1000), TPoint(1000, 1000)));
    // Shrinking by 2 halves both ends: A2 (100,-500) becomes (50,-250), A1 becomes (50,0), and the
    // font goes from 300 to 150. Deplacer then gives A1 (60,10).
    m.Agrandir(2, false, dirH);
    EXPECT_EQ(m.A2, TPoint(50, -250));
    EXPECT_EQ(m.Police.Haut, 150);
    m.Deplacer(TPoint(10, 10));
    EXPECT_EQ(m.A1, TPoint(60, 10));

    std::unique_ptr<TEntreBus> c(m.Dupliquer());
    EXPECT_EQ(c->EcrireFichier(), m.EcrireFichier());
    TEntreBus carac(TPoint(0, 0), TPoint(0, 0), QStringLiteral("Z"), 7);
    carac.Police.Nom = QStringLiteral("Courier New");
    // AssignCarac takes Taille and the font from carac but keeps the copy's own text "A".
    c->AssignCarac(carac);
    EXPECT_EQ(c->Taille, 7);
    EXPECT_EQ(c->Police.Nom, QStringLiteral("Courier New"));
    EXPECT_EQ(c->Text, QStringLiteral("A"));
}

TEST(EntreBus, DeplacerLesBouts)
{
    struct Cas
    {
        TPoint a1, a2;
        TPoint a1A, a2A;  // after DeplacerA1 (30, 70)
        TPoint a2B;       // after DeplacerA2 (30, 70) from the start
    };
    const std::vector<Cas> cas{
        {{1000, 2000}, {1000, 1500}, {1030, 2070}, {1030, 1500}, {1000, 1570}},  // haut
        {{1000, 2000}, {1500, 2000}, {1030, 2070}, {1500, 2070}, {1530, 2000}},  // droite
    };
    for (const Cas& c : cas) {
        TEntreBus e(c.a1, c.a2, QString(), 1);
        // DeplacerA1 moves A1 by the whole offset but A2 only across the entry: for haut A2 takes
        // the 30 in X, for droite the 70 in Y.
        e.DeplacerA1(TPoint(30, 70));
        EXPECT_EQ(e.A1, c.a1A);
        EXPECT_EQ(e.A2, c.a2A);
        TEntreBus f(c.a1, c.a2, QString(), 1);
        // DeplacerA2 moves A2 only along the entry's own axis and leaves A1 alone: haut gains 70
        // in Y, droite 30 in X.
        f.DeplacerA2(TPoint(30, 70));
        EXPECT_EQ(f.A1, c.a1);
        EXPECT_EQ(f.A2, c.a2B);
    }
    TEntreBus g(TPoint(0, 0), TPoint(0, 100), QString(), 1);
    // With sens centre neither end moves.
    g.Sens = centre;
    g.DeplacerA1(TPoint(5, 5));
    g.DeplacerA2(TPoint(5, 5));
    EXPECT_EQ(g.A1, TPoint(0, 0));
    EXPECT_EQ(g.A2, TPoint(0, 100));
}

TEST(EntreBus, InfoEtTaille)
{
    TEntreBus e(TPoint(1000, 2000), TPoint(1000, 1500), QStringLiteral("D3"), 2);
    // Sens prints as its number, 0 for haut here, and both ends are listed.
    EXPECT_EQ(e.TexteInfo(), QStringLiteral("Folio: 1, Pos=[1000,2000][1000,1500], Text=D3, Taille=2, Sens=0, ")
                                 + DescriptionPolice(e.Police));
    TTaille t;
    e.CalculerTaille(t);
    // The box spans from the smaller to the larger coordinates of the two ends.
    EXPECT_EQ(t, TTaille(1000, 1500, 1000, 2000));
}

TEST(EntreBus, Repeter)
{
    struct Cas
    {
        const char* nom;
        QString texte, texteNew;
        TPoint a1New;
        TSens sens, sensNew;
        int tailleNew;
        bool resultat;
        TRepeatEn attendu;
    };
    const TPoint a1(1000, 2000);
    // The repeat pattern comes from the step between two entries. For D3 then D4, moved by
    // (0,200), it is prefix "D", IncX 0, IncY 200, IncV 1 and Ini 4. For A10 then A8 it gives IncV
    // -2. It fails when the prefix case differs, both X and Y change, the sens or taille differ,
    // or the text has no number.
    const std::vector<Cas> cas{
        {"droite", "D3", "D4", {1000, 2200}, droite, droite, 2, true, {"D", 0, 200, 1, 4, 0, droite, 2}},
        {"haut", "A10", "A8", {1400, 2000}, haut, haut, 2, true, {"A", 400, 0, -2, 8, 0, haut, 2}},
        {"casse", "D3", "d4", {1000, 2200}, droite, droite, 2, false, {}},
        {"pas sur une ligne", "D3", "D4", {1100, 2200}, droite, droite, 2, false, {}},
        {"autre sens", "D3", "D4", {1000, 2200}, droite, gauche, 2, false, {}},
        {"autre coude", "D3", "D4", {1000, 2200}, droite, droite, 3, false, {}},
        {"sans numéro", "CLK", "D4", {1000, 2200}, droite, droite, 2, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both ends equal a1 and the sens is set directly, so only A1 and the sens matter to
        // Repeter.
        TEntreBus e(a1, a1, c.texte, 2);
        e.Sens = c.sens;
        TEntreBus n(c.a1New, c.a1New, c.texteNew, c.tailleNew);
        n.Sens = c.sensNew;
        TRepeatEn r;
        // Ctr starts at 99 so the test shows that a successful Repeter resets it to 0.
        r.Ctr = 99;
        ASSERT_EQ(e.Repeter(n, r), c.resultat);
        if (!c.resultat)
            continue;
        EXPECT_EQ(r.Fixe, c.attendu.Fixe);
        EXPECT_EQ(r.IncX, c.attendu.IncX);
        EXPECT_EQ(r.IncY, c.attendu.IncY);
        EXPECT_EQ(r.IncV, c.attendu.IncV);
        EXPECT_EQ(r.Ini, c.attendu.Ini);
        EXPECT_EQ(r.Ctr, 0);
        EXPECT_EQ(r.Sens, c.attendu.Sens);
        EXPECT_EQ(r.Taille, c.attendu.Taille);
    }
}

TEST(ListEntB, Recherches)
{
    TListePropre<TListEntB> l;
    auto ajouter = [&](TPoint a1, const char* texte, int folio) {
        auto* e = new TEntreBus(a1, TPoint(a1.X, a1.Y - 500), QString::fromUtf8(texte), 2);
        e->SetFolio(folio);
        l.Add(e);
        return e;
    };
    TEntreBus* d0 = ajouter(TPoint(1000, 500), "D0", 0);
    TEntreBus* d1 = ajouter(TPoint(1400, 500), "D1", 0);
    TEntreBus* d0b = ajouter(TPoint(1400, 500), "D0", 1);
    ajouter(TPoint(1200, 500), "d0", 0);
    const auto s = Resistance();
    TListObjet r;
    // On folio 0 the search finds d0 and d1 in list order, but not the lowercase "d0" at x 1200.
    // Once the symbol is moved to folio 1 it finds only d0b.
    l.ChercherEntreBusSurSymbole(*s, r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{d0, d1}));
    s->SetFolio(1);
    r.Clear();
    l.ChercherEntreBusSurSymbole(*s, r);
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{d0b}));
    EXPECT_EQ(l.BrocheToEntreBus(*s->LBr.Broche(1), 1), d0b);
    // (1400,0) is the A2 end of d1 and d0b.
    const std::unique_ptr<TBroche> surLeBus(BrocheTest(TPoint(1400, 0), bas));
    EXPECT_EQ(l.BrocheToEntreBus(*surLeBus, 0), nullptr);  // the bus end does not count
    // Counting is case-sensitive and spans folios: "D0" matches d0 and d0b, not "d0".
    EXPECT_EQ(l.NombreEntreBusDeMemeNom(*d0), 2);
    EXPECT_EQ(l.NombreEntreBusDeNom(QStringLiteral("d0")), 1);
    EXPECT_EQ(l.EntreBusExiste(QStringLiteral("D1")), d1);
    EXPECT_EQ(l.EntreBusExiste(QStringLiteral("d1")), nullptr);
    EXPECT_TRUE(l.EntreBusExiste(QStringLiteral("D0"), r));
    EXPECT_EQ(r.Elements(), (std::vector<TAncetre*>{d0, d0b}));
    EXPECT_FALSE(l.EntreBusExiste(QStringLiteral("D9"), r));
    EXPECT_TRUE(r.IsVide());
}

TEST(DeleteE, CopiesPossedees)
{
    TEntreBus e(TPoint(0, 0), TPoint(0, -500), QStringLiteral("D0"), 2);
    // Built around an outside entry, the record does not own it.
    TDeleteE ref(true, &e);
    EXPECT_FALSE(ref.ProprietaireE());
    // The copy owns a fresh copy of the entry that writes the same record.
    std::unique_ptr<TDeleteE> copie(ref.Dupliquer());
    EXPECT_TRUE(copie->AutoConnect);
    EXPECT_TRUE(copie->ProprietaireE());
    ASSERT_NE(copie->E, &e);
    EXPECT_EQ(copie->E->EcrireFichier(), e.EcrireFichier());
    TDeleteE autre(false, nullptr);
    ref.DupliquerDans(autre);
    copie->DupliquerDans(autre);  // replaces and frees the first copy
    EXPECT_EQ(autre.E->Text, QStringLiteral("D0"));
}

// ---- Notes ----------------------------------------------------------------------

TEST(ZoneNote, TextesDesStatuts)
{
    // Twenty statuses in index order; 20 and -1, outside that range, give an empty string.
    const QStringList attendus{"A EXAMINER",    "A MESURER",   "A CALCULER", "A FINIR",        "A TRAITER",
                               "A TRANSMETTRE", "A VOIR",      "A VERIFIER", "A SUPPRIMER",    "A ANNULER",
                               "URGENT",        "TRES URGENT", "IMPORTANT",  "TRES IMPORTANT", "ERREUR CRITIQUE",
                               "ERREUR GRAVE",  "REMARQUE",    "NOTE",       "EXPLICATION",    "COMMENTAIRE"};
    for (int i = 0; i < attendus.size(); ++i)
        EXPECT_EQ(TexteStatutNote(i), attendus[i]);
    EXPECT_EQ(TexteStatutNote(20), QString());
    EXPECT_EQ(TexteStatutNote(-1), QString());
}

TEST(ZoneNote, CreationCopieEtInfo)
{
    TZoneNote n(3);
    EXPECT_EQ(n.Folio(), 3);
    EXPECT_EQ(n.Police.Haut, 300);
    // A new note is folio 3 as given, with Arial at 300 and colour 0x0000FF.
    EXPECT_EQ(n.Police.Color, 0x0000FF);
    EXPECT_EQ(n.Police.Nom, QStringLiteral("Arial"));
    EXPECT_TRUE(n.IsVide());
    EXPECT_EQ(n.Note, TNote());
    // Visibility prints as O or N.
    EXPECT_EQ(n.TexteInfo1(), QStringLiteral("Statut: 0, Vis.: N, Titre: , Vis.: N"));

    n.Note.Statut = {14, true};
    n.Note.Titre = {QStringLiteral("Alimentation"), true};
    n.Line = QStringList{QStringLiteral("voir www.exemple.fr/a"), QString()};
    n.Pos = TPoint(10, 20);
    EXPECT_EQ(n.TexteInfo1(), QStringLiteral("Statut: 14, Vis.: O, Titre: Alimentation, Vis.: O"));
    std::unique_ptr<TZoneNote> c(n.Dupliquer());
    EXPECT_EQ(c->Note, n.Note);
    EXPECT_EQ(c->Line, n.Line);
    EXPECT_EQ(c->Pos, n.Pos);
    EXPECT_EQ(c->EcrireFichier(), n.EcrireFichier());
    // Assigning from a plain TZoneTexte throws EInvalidCast.
    EXPECT_THROW(c->Assign(TZoneTexte(0)), EInvalidCast);

    QString lien;
    EXPECT_TRUE(c->HasLienWeb(lien));
    EXPECT_EQ(lien, QStringLiteral("www.exemple.fr/a"));
    c->Note.Titre.Text = QStringLiteral("https://notes.exemple.fr");
    const TZoneTexte& zone = *c;
    // Called through a TZoneTexte reference, the search gives the same result as on the note.
    EXPECT_TRUE(zone.HasLienWeb(lien));  // the title comes first
    EXPECT_EQ(lien, QStringLiteral("https://notes.exemple.fr"));
}

TEST(ZoneNote, LectureEtLignes)
{
    // Records are cut at U+00B7; the dots in the literals are replaced by this exact character.
    const QString p(QChar(0x00B7));
    const QString debut = QStringLiteral("1·2·0·0·Arial·300·0·255·0·3·1·T·0·0·").replace(u'·', p);
    // These fourteen fields alone give a note with no line.
    EXPECT_TRUE(TZoneNote(debut).IsVide());
    // Thirteen fields: the end field is not read, the note has no line.
    EXPECT_TRUE(TZoneNote(debut.left(debut.size() - 2)).IsVide());
    // After the fixed fields each separated piece is one line, and an empty piece between two
    // separators is an empty line.
    const TZoneNote n(debut + QStringLiteral("a··b·").replace(u'·', p));
    EXPECT_EQ(n.Line, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(n.EcrireFichier().endsWith(QStringLiteral("a··b·").replace(u'·', p)));
    // The tenth field (3) is the status and the eleventh (1) its visibility.
    EXPECT_EQ(n.Note.Statut.Valeur, 3);
    EXPECT_TRUE(n.Note.Statut.Visible);
    // The attribute of text zones is not stored: a note reads as visible.
    EXPECT_TRUE(n.IsAttributVisible());

    TZoneNote m(debut + QStringLiteral("x·").replace(u'·', p));
    const QString avant = m.EcrireFichier();
    // A non-numeric status makes Lire throw EConvertError, and the note still writes as before.
    EXPECT_THROW(m.Lire(QStringLiteral("5·5·0·0·Arial·300·0·255·0·trois·1·T·0·0·").replace(u'·', p)), EConvertError);
    EXPECT_EQ(m.EcrireFichier(), avant);
    // Lire on a note that holds lines adds the record's lines after them: "x" then "y".
    m.Lire(debut + QStringLiteral("y·").replace(u'·', p));
    EXPECT_EQ(m.Line, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}
