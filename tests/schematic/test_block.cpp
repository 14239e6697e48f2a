// Blocks: what a rectangle takes, moving, turning and copying a block, adding
// it to a document and taking it out, and the block file written, read back
// and read damaged.

#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "model/canvasenregistreur.h"
#include "model/folio.h"
#include "schemaessai.h"
#include "schematic/block.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace essai;

namespace {

// Returns the i-th entry of the block's ListDF as a TDeleteF reference; the index is not checked
// here, so callers keep it below ListDF.Count().
TDeleteF& RecF(const TBlock& b, int i)
{
    return *static_cast<TDeleteF*>(b.ListDF.Items(i));
}

/// One sheet (plus a second one): a resistor R1 with pins at (1000, 1000)
/// and (2200, 1000); a wire inside the rectangle (800, 800)-(2400, 1200), one
/// crossing it with both ends outside, one leaving a pin of R1, a junction
/// inside and one outside, a junction inside the rectangle on the other
/// sheet, and a text inside.
struct Bloc : ::testing::Test
{
    TSchema Sch;
    TSymbole* R1 = nullptr;
    TFilBus* Dedans = nullptr;
    TFilBus* Traversant = nullptr;
    TFilBus* SurBroche = nullptr;
    // Min and Max bound the rectangle most tests select; the pointers above let the tests compare
    // identities after Creer.
    const TPoint Min{800, 800};
    const TPoint Max{2400, 1200};

    // Sheet 0 is "Un" and sheet 1 is "Deux"; the second argument of each Ajouter* helper is that
    // sheet index.
    Bloc()
    {
        AjouterFolio(Sch, QStringLiteral("Un"));
        AjouterFolio(Sch, QStringLiteral("Deux"));
        R1 = AjouterSymbole(Sch, 0, TPoint(1000, 1000), QStringLiteral("R1"));
        Dedans = AjouterFil(Sch, 0, TPoint(900, 900), TPoint(1500, 900));
        // Both ends, x = 500 and x = 3000, lie outside 800..2400, so this wire is neither taken
        // nor stretched even though it crosses the rectangle.
        Traversant = AjouterFil(Sch, 0, TPoint(500, 1100), TPoint(3000, 1100));
        // Starts on R1's right pin, inside the rectangle, and ends far outside, so it is the wire
        // that gets stretched.
        SurBroche = AjouterFil(Sch, 0, TPoint(2200, 1000), TPoint(5000, 1000));
        AjouterJonction(Sch, 0, TPoint(1500, 900));
        // Lies outside the rectangle, so it must not be taken.
        AjouterJonction(Sch, 0, TPoint(6000, 6000));
        // Same coordinates as the inside junction, but on sheet 1, so only the sheet keeps it out
        // of a block built on sheet 0.
        AjouterJonction(Sch, 1, TPoint(1500, 900));
        AjouterTexte(Sch, 0, TPoint(1200, 1100), QStringLiteral("Entrée"));
        // Images carry their sheet in a field of their own.
        for (int folio : {0, 1})
            Ajouter(Sch.ListLo, std::make_unique<TLogoDV>(500, 500, QStringLiteral("logo.png"), folio))->Pos = TPoint(
                1300, 1000);
    }
};

// Corners are passed as (Max, Min): Creer accepts them in either order. Creer does not own what it
// takes, so Proprietaire() stays false.
TEST_F(Bloc, CreerTakesWhatLiesInsideAndStretchesWiresLeavingIt)
{
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Max, Min, 100, true));
    EXPECT_TRUE(b.Valide);
    EXPECT_FALSE(b.Proprietaire());
    ASSERT_EQ(b.ListS.Count(), 1);
    EXPECT_EQ(b.ListS.Items(0), R1);
    ASSERT_EQ(b.ListDF.Count(), 2);
    EXPECT_EQ(RecF(b, 0).F, Dedans);
    EXPECT_TRUE(RecF(b, 0).AutoConnect);
    // The end on R1's pin was A1: the ends are exchanged in the document.
    EXPECT_EQ(RecF(b, 1).F, SurBroche);
    EXPECT_FALSE(RecF(b, 1).AutoConnect);
    EXPECT_EQ(SurBroche->A2, TPoint(2200, 1000));
    EXPECT_EQ(SurBroche->A1, TPoint(5000, 1000));
    EXPECT_EQ(b.ListJ.Count(), 1);  // not the outside one, not the other sheet's
    EXPECT_EQ(b.ListT.Count(), 1);
    ASSERT_EQ(b.ListLo.Count(), 1);
    EXPECT_EQ(static_cast<TLogoDV*>(b.ListLo.Items(0))->Folio, 0);
    // Midpoint (1600, 1000) snapped to 400 whatever the snap step.
    EXPECT_EQ(b.PMilieu, TPoint(1600, 800));
    EXPECT_EQ(b.Initial, b.PMilieu);

    // Without GarderExt the wire leaving the rectangle is not taken.
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, false));
    EXPECT_EQ(b.ListDF.Count(), 1);

    // An empty rectangle empties the block.
    EXPECT_FALSE(b.Creer(Sch, TPoint(9000, 9000), TPoint(9100, 9100), 0, true));
    EXPECT_FALSE(b.Valide);
    EXPECT_TRUE(b.IsVide());
}

// R3's outside pin sits at (3200, 1100). The wire from it to R1's pin at (2200, 1000) therefore
// has both ends on pins of taken symbols and is recorded with AutoConnect set.
TEST_F(Bloc, PinsOfTakenSymbolsCountAsInside)
{
    // R3 has one pin inside the rectangle and one outside; a wire from that
    // outside pin to R1 is taken whole.
    AjouterSymbole(Sch, 0, TPoint(2000, 1100), QStringLiteral("R3"));
    TFilBus* entre = AjouterFil(Sch, 0, TPoint(3200, 1100), TPoint(2200, 1000));
    // Bus entries with one end inside, either end: both stretched, both
    // moved by DeplacerA1.
    auto* e1 = Ajouter(Sch.ListE,
                       std::make_unique<TEntreBus>(TPoint(1000, 900), TPoint(1000, 200), QStringLiteral("D0"), 4));
    // e1 has A1 inside and e2 has A2 inside. Both are recorded with AutoConnect false.
    auto* e2 = Ajouter(Sch.ListE,
                       std::make_unique<TEntreBus>(TPoint(1400, 200), TPoint(1400, 900), QStringLiteral("D1"), 4));
    // The untouched copies t1 and t2 give the expected result: moving the block must place each
    // entry exactly as DeplacerA1 would, whichever end was inside.
    std::unique_ptr<TEntreBus> t1(e1->Dupliquer());
    std::unique_ptr<TEntreBus> t2(e2->Dupliquer());
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, true));
    EXPECT_EQ(b.ListS.Count(), 2);
    bool trouve = false;
    for (int i = 0; i < b.ListDF.Count(); ++i)
        if (RecF(b, i).F == entre) {
            trouve = true;
            EXPECT_TRUE(RecF(b, i).AutoConnect);
        }
    EXPECT_TRUE(trouve);
    ASSERT_EQ(b.ListDE.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(static_cast<TDeleteE*>(b.ListDE.Items(i))->AutoConnect);
    b.Deplacer(TPoint(400, 800));
    t1->DeplacerA1(TPoint(400, 800));
    t2->DeplacerA1(TPoint(400, 800));
    EXPECT_EQ(e1->A1, t1->A1);
    EXPECT_EQ(e1->A2, t1->A2);
    EXPECT_EQ(e2->A1, t2->A1);
    EXPECT_EQ(e2->A2, t2->A2);
}

TEST_F(Bloc, CentreSnapsTo400ByTruncation)
{
    struct Cas
    {
        TPoint A, B, Centre;
    };
    // Worked cases. (0,0)-(1000,1000) has midpoint 500, which truncates to 400.
    // (-900,-900)-(-100,-100) has midpoint -500, which truncates to -400 and not to -800.
    // (-1700,300)-(-100,500) has midpoint (-900, 400), giving (-800, 400).
    const Cas cas[] = {
        {{0, 0}, {1000, 1000}, {400, 400}},
        {{100, 100}, {1500, 1500}, {800, 800}},
        {{-900, -900}, {-100, -100}, {-400, -400}},  // toward zero, not down
        {{-1700, 300}, {-100, 500}, {-800, 400}},
    };
    for (const Cas& c : cas) {
        TBlock b;
        // The return of Creer is ignored. The negative rectangles hold none of the fixture's
        // objects, and PMilieu is still expected to be set.
        b.Creer(Sch, c.A, c.B, 0, true);
        EXPECT_EQ(b.PMilieu, c.Centre) << c.A.X << "," << c.A.Y;
    }
}

TEST_F(Bloc, MovingAndTurningComeBack)
{
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, true));
    const TPoint origine = R1->Origine;
    const TPoint dedansA1 = Dedans->A1;
    const TPoint milieu = b.PMilieu;

    // Offset (300, -700): SurBroche's inside end A2 goes from (2200, 1000) to (2500, 300), and its
    // outside end A1 stays. Initial keeps the midpoint from Creer.
    b.Deplacer(TPoint(300, -700));
    EXPECT_EQ(R1->Origine, TPoint(origine.X + 300, origine.Y - 700));
    EXPECT_EQ(Dedans->A1, TPoint(dedansA1.X + 300, dedansA1.Y - 700));
    // Only the inside end of a stretched wire follows.
    EXPECT_EQ(SurBroche->A1, TPoint(5000, 1000));
    EXPECT_EQ(SurBroche->A2, TPoint(2500, 300));
    EXPECT_EQ(b.Initial, milieu);
    b.Deplacer(TPoint(-300, 700));
    EXPECT_EQ(R1->Origine, origine);
    EXPECT_EQ(SurBroche->A2, TPoint(2200, 1000));
    EXPECT_EQ(b.PMilieu, milieu);

    // Each Tourner is a quarter turn about the given point, so four turns bring every object back.
    // The stretched wire's outside end never moves.
    b.Tourner(b.PMilieu);
    EXPECT_NE(Dedans->A1, dedansA1);
    EXPECT_EQ(SurBroche->A1, TPoint(5000, 1000));
    for (int i = 0; i < 3; ++i)
        b.Tourner(b.PMilieu);
    EXPECT_EQ(R1->Origine, origine);
    EXPECT_EQ(Dedans->A1, dedansA1);
    EXPECT_EQ(SurBroche->A2, TPoint(2200, 1000));

    // Positionner places the block by its midpoint, so PMilieu becomes the point given.
    b.Positionner(TPoint(4000, 4000));
    EXPECT_EQ(b.PMilieu, TPoint(4000, 4000));
}

TEST_F(Bloc, CopiesAreIndependentAndOwned)
{
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, true));
    TBlock copie;
    // DupliquerDans adds to the target without clearing it. Two calls give 2 symbols and 4 wire
    // records, and the copied records keep their AutoConnect flags.
    b.DupliquerDans(copie);
    b.DupliquerDans(copie);  // appends
    EXPECT_TRUE(copie.Proprietaire());
    EXPECT_EQ(copie.ListS.Count(), 2);
    EXPECT_EQ(copie.ListDF.Count(), 4);
    EXPECT_FALSE(RecF(copie, 1).AutoConnect);
    EXPECT_EQ(copie.PMilieu, b.PMilieu);

    // Dupliquer in place swaps the block's references for copies it owns. Moving it afterwards
    // leaves R1 and SurBroche in the document where they were.
    b.Dupliquer();
    EXPECT_TRUE(b.Proprietaire());
    EXPECT_NE(b.ListS.Items(0), R1);
    b.Deplacer(TPoint(400, 400));
    EXPECT_EQ(R1->Origine, TPoint(1000, 1000));
    EXPECT_EQ(SurBroche->A2, TPoint(2200, 1000));
    // Refilling frees the owned copies (the leak check sees it).
    b.Creer(Sch, Min, Max, 0, true);
    EXPECT_FALSE(b.Proprietaire());
    EXPECT_EQ(b.ListS.Items(0), R1);
}

TEST_F(Bloc, SupprimerTakesOutAndAjouterPutsCopiesBack)
{
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, true));
    // Supprimer takes the objects out of the document and makes the block their owner. What
    // remains is the crossing wire, the outside junction and the sheet-1 junction.
    b.Supprimer(Sch);
    EXPECT_TRUE(b.Proprietaire());
    EXPECT_EQ(Sch.ListS.Count(), 0);
    EXPECT_EQ(Sch.ListF.Count(), 1);  // the crossing wire stays
    EXPECT_EQ(Sch.ListF.Items(0), Traversant);
    EXPECT_EQ(Sch.ListJ.Count(), 2);
    EXPECT_EQ(Sch.ListT.Count(), 0);

    // Moves the block's images to sheet 1. The symbol added afterwards reports sheet 1 too.
    b.ChangerDeFolio(1);
    EXPECT_EQ(static_cast<TLogoDV*>(b.ListLo.Items(0))->Folio, 1);
    // Both calls add copies. Wires go from 1 to 1 + 2×2 = 5 and junctions from 2 to 2 + 2×1 = 4,
    // while the symbol count ends at 1. The symbol in the document is not the block's own object.
    b.Ajouter(Sch, true);
    b.Ajouter(Sch, false);
    EXPECT_EQ(Sch.ListS.Count(), 1);
    EXPECT_EQ(Sch.ListF.Count(), 5);
    EXPECT_EQ(Sch.ListJ.Count(), 4);
    EXPECT_EQ(static_cast<TSymbole*>(Sch.ListS.Items(0))->Folio(), 1);
    EXPECT_NE(Sch.ListS.Items(0), b.ListS.Items(0));
}

TEST_F(Bloc, SizeAndCentring)
{
    TBlock b;
    TTaille t;
    // An empty block reports an inverted box, INT_MAX for the minimums and INT_MIN for the
    // maximums, so the first object measured sets every side.
    b.CalculerTaille(t);
    EXPECT_EQ(t.Xmin, 2147483647);
    EXPECT_EQ(t.Ymin, 2147483647);
    EXPECT_EQ(t.Xmax, -2147483647 - 1);
    EXPECT_EQ(t.Ymax, -2147483647 - 1);

    // A junction at (1500, 900) and a label at (1000, 1000): the box is
    // (1000, 900)-(1500, 1500).
    AjouterLabel(Sch, 0, TPoint(1000, 1000), QStringLiteral("N"));
    // The block does not own the objects Creer took. The lists are cleared without freeing those
    // objects, but the TDeleteF records belong to the block and are deleted one by one, leaving
    // only the junction and the label.
    ASSERT_TRUE(b.Creer(Sch, TPoint(990, 850), TPoint(1600, 1050), 0, false));
    b.ListS.Clear();
    b.ListT.Clear();
    b.ListLo.Clear();
    for (int i = 0; i < b.ListDF.Count(); ++i)
        delete &RecF(b, i);
    b.ListDF.Clear();
    b.CalculerTaille(t);
    EXPECT_EQ(t.Xmin, 1000);
    EXPECT_EQ(t.Ymin, 900);
    EXPECT_EQ(t.Xmax, 1510);
    EXPECT_EQ(t.Ymax, 1500);
    // The box (510 x 600) lands in the middle of (0, 0)-(1001, 2000), the
    // halving truncated.
    b.Centrer(0, 0, 1001, 2000);
    b.CalculerTaille(t);
    EXPECT_EQ(t.Xmin, 245);
    EXPECT_EQ(t.Ymin, 700);
}

// A note area and a title-block rectangle both lie in the rectangle and are taken. Drawn with
// false, nothing at all reaches the recording canvas. Drawn with true, the title-block drawing
// does.
TEST_F(Bloc, DrawingLeavesNotesOutAndTitleBlockUnlessAsked)
{
    auto zn = std::make_unique<TZoneNote>(0);
    zn->Line = QStringList{QStringLiteral("à revoir")};
    zn->Pos = TPoint(10100, 10100);
    Ajouter(Sch.ListZn, std::move(zn));
    TTraitStyle style;
    Ajouter(Sch.FolioActif()->LCartoucheDst,
            std::make_unique<TDessinDsT>(0, dst_rect, TPoint(10200, 10200), TPoint(10500, 10500), style));
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, TPoint(10000, 10000), TPoint(11000, 11000), 0, true));
    ASSERT_EQ(b.ListZn.Count(), 1);
    ASSERT_EQ(b.LCartDst.Count(), 1);
    TCanvasEnregistreur sans;
    b.DessinerExt(sans, false);
    EXPECT_TRUE(sans.Appels().empty());
    TCanvasEnregistreur avec;
    b.DessinerExt(avec, true);
    EXPECT_FALSE(avec.Appels().empty());
}

// ---- the block file ----

TEST(BlocFichier, OneJunctionGivesExactlyTheseLines)
{
    TSchema sch;
    AjouterFolio(sch, QStringLiteral("Un"));
    AjouterJonction(sch, 0, TPoint(1500, 900));
    TBlock b;
    // The midpoint of (1000,500)-(2000,1000) is (1500, 750), which truncates to (1200, 400). Each
    // field ends with its own separator, and the last field does too.
    ASSERT_TRUE(b.Creer(sch, TPoint(1000, 500), TPoint(2000, 1000), 0, true));
    TStringListFile sl;
    b.EcrireLignes(sl);
    QStringList attendu{QStringLiteral("<< Schéma Dravolin [bloc]>>")};
    attendu += LignesSectionVersion(fvBloc);
    attendu += QStringList{QStringLiteral("¤#PMilieu¤"), QStringLiteral("1200·400·"), QStringLiteral("¤#Jonction¤"),
                           QStringLiteral("1500·900·0·0·"), QStringLiteral("¤#FIN¤")};
    EXPECT_EQ(sl.Lignes(), attendu);
    // One header line, the version lines and five more lines make 10, so the version section is
    // four lines long here.
    ASSERT_EQ(attendu.size(), 10);
    EXPECT_EQ(attendu[1], QStringLiteral("¤#Version¤"));
}

// An open failure is recorded without stopping the test, and the function then returns an empty
// array.
QByteArray Octets(const QString& f)
{
    QFile q(f);
    EXPECT_TRUE(q.open(QIODevice::ReadOnly));
    return q.readAll();
}

// ASSERT_TRUE in a void helper only returns from this helper on failure; the calling test goes on.
void Ecrire(const QString& f, const QByteArray& o)
{
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(o);
}

TEST_F(Bloc, FileReadsBackByteForByte)
{
    QTemporaryDir dir;
    const QString f1 = dir.filePath(QStringLiteral("a.dvb"));
    const QString f2 = dir.filePath(QStringLiteral("b.dvb"));
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, true));
    b.EcrireFichier(f1);
    const QByteArray o = Octets(f1);
    // In Windows-1252, é is byte E9, ¤ is A4 and · is B7. Every line ends with CR LF, and no line
    // break is doubled.
    EXPECT_TRUE(o.startsWith("<< Sch\xE9ma Dravolin [bloc]>>\r\n"));  // Windows-1252, no BOM
    EXPECT_TRUE(o.endsWith("\r\n\xA4#FIN\xA4\r\n"));
    EXPECT_FALSE(o.contains("\r\n\n"));
    EXPECT_TRUE(o.contains("\xA4#PMilieu\xA4\r\n"
                           "1600\xB7"
                           "800\xB7\r\n"));

    TBlock lu;
    // A block read from a file owns its objects. The stretched wire comes back with AutoConnect
    // set, because the file holds it whole.
    lu.LireFichier(f1);
    EXPECT_TRUE(lu.Proprietaire());
    EXPECT_EQ(lu.PMilieu, b.PMilieu);
    ASSERT_EQ(lu.ListDF.Count(), 2);
    EXPECT_TRUE(RecF(lu, 1).AutoConnect);  // the stretched wire comes back whole
    EXPECT_EQ(lu.ListS.Count(), 1);
    // Copying an owned block in place gives back the former objects (the
    // leak check sees it).
    lu.Dupliquer();
    // Duplicating and rewriting must give the same bytes, so writing depends on nothing but the
    // objects' contents.
    lu.EcrireFichier(f2);
    EXPECT_EQ(Octets(f2), o);

    // Reading again without emptying doubles the objects.
    lu.LireFichier(f1);
    EXPECT_EQ(lu.ListJ.Count(), 2);
    EXPECT_EQ(lu.ListS.Count(), 2);
}

TEST_F(Bloc, SymbolCountOnlyBoundsTheSectionsLookedFor)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("s.dvb"));
    AjouterSymbole(Sch, 0, TPoint(1000, 2000), QStringLiteral("R2"));
    AjouterSymbole(Sch, 0, TPoint(1000, 3000), QStringLiteral("R3"));
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, TPoint(0, 0), TPoint(3000, 3200), 0, true));
    ASSERT_EQ(b.ListS.Count(), 3);
    b.EcrireFichier(f);
    QByteArray o = Octets(f);
    // Symbol 1 is renamed into an unknown section.
    o.replace("\xA4#Symbole\xB7"
              "1\xA4",
              "\xA4#Autre\xB7\xA4");
    for (const char* compte : {"3\xB7", "2000000000\xB7"}) {
        QByteArray v = o;
        v.replace("\xA4#NombreSymbole\xA4\r\n"
                  "3\xB7",
                  QByteArray("\xA4#NombreSymbole\xA4\r\n") + compte);
        Ecrire(f, v);
        TBlock lu;
        lu.LireFichier(f);
        EXPECT_EQ(lu.ListS.Count(), 2) << compte;
    }
}

// For each damage the block first reads the good file. It then reads the damaged one, which must
// throw EErreurFichier naming that file and a positive line, and it must leave the block exactly
// as the good read left it.
TEST_F(Bloc, DamagedFileGivesOneErrorAndLeavesTheBlock)
{
    QTemporaryDir dir;
    const QString bon = dir.filePath(QStringLiteral("bon.dvb"));
    const QString mauvais = dir.filePath(QStringLiteral("mauvais.dvb"));
    TBlock b;
    ASSERT_TRUE(b.Creer(Sch, Min, Max, 0, true));
    b.EcrireFichier(bon);
    const QByteArray o = Octets(bon);

    struct Cas
    {
        const char* Nom;
        std::function<QByteArray(QByteArray)> Abimer;
    };
    const Cas cas[] = {
        {"centre",
         [](QByteArray v) {
             return v.replace("1600\xB7"
                              "800\xB7",
                              "X\xB7"
                              "abc\xB7");
         }},
        {"compte",
         [](QByteArray v) {
             return v.replace("\xA4#NombreSymbole\xA4\r\n"
                              "1\xB7",
                              "\xA4#NombreSymbole\xA4\r\n"
                              "un\xB7");
         }},
        {"jonction",
         [](QByteArray v) {
             // The marker and its CR LF take 13 bytes, so +14 is the second byte of the first data
             // line. Putting 'z' there makes that number unreadable.
             const int i = v.indexOf("\xA4#Jonction\xA4\r\n") + 14;
             return v.replace(i, 1, "z");
         }},
        {"coupé", [](QByteArray v) { return v.left(v.lastIndexOf("\xA4#FIN\xA4")); }},
        {"symbole coupé", [](QByteArray v) { return v.left(v.indexOf("\xA4#FIN\xA4")); }},
    };
    for (const Cas& c : cas) {
        Ecrire(mauvais, c.Abimer(o));
        TBlock lu;
        lu.LireFichier(bon);
        const TPoint milieu = lu.PMilieu;
        try {
            lu.LireFichier(mauvais);
            ADD_FAILURE() << c.Nom << ": no error";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), mauvais) << c.Nom;
            EXPECT_GT(e.Ligne(), 0) << c.Nom;
        }
        EXPECT_EQ(lu.PMilieu, milieu) << c.Nom;
        EXPECT_EQ(lu.ListS.Count(), 1) << c.Nom;
        EXPECT_EQ(lu.ListDF.Count(), 2) << c.Nom;
        EXPECT_EQ(lu.ListJ.Count(), 1) << c.Nom;
        EXPECT_EQ(lu.ListT.Count(), 1) << c.Nom;
    }
}

}  // namespace
