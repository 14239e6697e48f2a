// Keys while the move tool carries a symbol or a part is pasted, through the
// window with two documents side by side: a key that runs a command waits
// for the carry ("Terminer l'action en cours") or ends it first, the mirror
// keys act on the carried symbol, Escape gives the document back, and no
// tool button stays down without its mode.

#include "programme.h"

#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include <QLabel>

namespace {

using namespace e2e;

// The ladder of GenererSchemaFeuillesA4: resistor k of row r has its origin
// at (2000 + 1800 k, 2400 + 1800 r), its pins there and 1200 to the right,
// its body from 300 to 900 right of it, 150 above and below; nothing lies
// below the last row.
constexpr TPoint R1(2000, 2400);
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);
constexpr TPoint Libre(3000, 8000);

TPoint Bord(TPoint AOrigine)
{
    // The top edge of a resistor's body, where a user picks it.
    return TPoint(AOrigine.X + 600, AOrigine.Y - 150);
}

/// A character key on the editor window's focused widget (its drawing area
/// when the focus is elsewhere).
void Caractere(TChild& C, char AK)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != &C && !C.isAncestorOf(w)))
        w = C.SB->viewport();
    QTest::keyClick(w, AK);
}

QString Statut()
{
    return Fenetre().Pan3->text();
}

bool BoutonEnfonce(const QString& ANom)
{
    const QAction* a = Fenetre().Element(ANom);
    return a && a->isChecked();
}

class TouchesTest : public EchelleTest
{
protected:
    TouchesTest() : EchelleTest(QStringLiteral("touches")) {}
};

// A resistor carried by the move tool in the first of two documents: every
// key that runs a command waits, "m" mirrors the carried resistor, Escape
// gives the document back. "," without a carry ends the move tool with its
// button. A part pasted into the second document: "w" drops it before
// copying the whole sheet, so the next click pastes nothing.
TEST_F(TouchesTest, ToucheDansUnPortDeDeuxDocuments)
{
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M42")));
    const int symboles = b->Sch->ListS.Count();
    const QStringList lignesA = essai::Lignes(*a->Sch);
    const QStringList lignesB = essai::Lignes(*b->Sch);

    Activer(*a);
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
    ASSERT_EQ(a->GetMode(), mDeplacer);
    TZone za(*a);
    za.Clic(Bord(R1));
    ASSERT_EQ(a->GetIndiceDep(), 60);
    za.Aller(TPoint(Bord(R1).X, Bord(R1).Y + 1000));
    ASSERT_TRUE(a->GetValide());
    for (const char k : {'n', ',', 'j', 'D', 'R', 'w', 'x', 'o'}) {
        SCOPED_TRACE(std::string(1, k));
        Exterieur().Vider();
        Fenetre().Pan3->clear();
        Caractere(*a, k);
        EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
        EXPECT_EQ(a->GetMode(), mDeplacer);
        EXPECT_TRUE(a->GetValide()) << "still carried";
        EXPECT_TRUE(BoutonEnfonce(QStringLiteral("dxBB600")));
        EXPECT_TRUE(Exterieur().Dialogues.isEmpty()) << Exterieur().Dialogues.join(u' ').toStdString();
        EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
    }
    const TSymbole* r = a->Sch->ListS.GetSymbole(0);
    const TPoint broche2 = r->LBr.Broche(1)->Pos;
    Caractere(*a, 'm');
    EXPECT_EQ(r->LBr.Broche(1)->Pos.X, 2 * r->Origine.X - broche2.X) << "the carried resistor is mirrored";
    Capturer(QStringLiteral("touches_miroir_porte"));
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(a->GetValide());
    EXPECT_EQ(essai::Lignes(*a->Sch), lignesA) << "the document as the carry found it";
    EXPECT_EQ(essai::Lignes(*b->Sch), lignesB);

    // No carry: the library browser ends the move tool, its button too.
    Exterieur().Vider();
    Caractere(*a, ',');
    EXPECT_TRUE(Exterieur().Dialogues.join(u' ').contains(QStringLiteral("TDlg135")))
        << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_EQ(a->GetMode(), mNul);
    EXPECT_FALSE(BoutonEnfonce(QStringLiteral("dxBB600"))) << "no button down without its mode";

    // A part of A pasted into B; "w" while it follows the mouse.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M61")));
    Rectangle(*a, CoinR1a, CoinR1b);
    Touche(Qt::Key_Escape);
    Activer(*b);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M62")));
    TZone zb(*b);
    zb.Aller(Libre);
    ASSERT_TRUE(b->GetValide());
    Caractere(*b, 'w');
    EXPECT_FALSE(b->GetValide()) << "the paste is dropped";
    zb.Aller(TPoint(Libre.X + 1000, Libre.Y));
    zb.Clic(TPoint(Libre.X + 1000, Libre.Y));
    EXPECT_EQ(b->Sch->ListS.Count(), symboles) << "nothing pasted";
    EXPECT_EQ(essai::Lignes(*a->Sch), lignesA);
    Touche(Qt::Key_Escape);
}

}  // namespace
