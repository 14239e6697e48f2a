/*
 * Tests VIzoZuviVorivod, a tab widget that can hand the choice of its page to a tree. The fixture
 * adds four pages, hides the third and counts OnChange signals. AvecTreeView fills the tree with
 * the visible pages and hides every tab but the chosen one; after that, SelectionnerTabSheet and
 * clicks in the tree show one page at a time. The other tests cover caption padding by
 * SetWidthOnglet, the gradient DrawTab paints on an active tab, reaching tabs in a bar too narrow
 * for them, and a doubled ampersand that must show once.
 */
#include "foundation/ui/vizozuvivorivod.h"

#include "support/legendes.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class PageControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Four pages are named after their captions; Caché is hidden just after, so a tree lists
        // only three of them.
        for (const char* t : {"Général", "&Couleurs", "Caché", "Préférences"}) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromUtf8(t));
            Pages.addTab(page, QString::fromUtf8(t));
        }
        Pages.setTabVisible(2, false);
        Pages.resize(400, 300);
        // Each OnChange adds one to NbChange, so the tests can count page changes.
        QObject::connect(&Pages, &VIzoZuviVorivod::OnChange, [this] { ++NbChange; });
    }

    VIzoZuviVorivod Pages;
    QTreeWidget Arbre;
    int NbChange = 0;
};

}  // namespace

TEST_F(PageControl, TreeListsTheVisiblePagesAndChoosesOne)
{
    Pages.show();  // the tab bar has laid out its tabs already
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Pages));
    // AvecTreeView fills the tree with the three visible pages, selects page 0 and emits OnChange
    // once.
    Pages.AvecTreeView(&Arbre);
    // The one tab left in view is 396 pixels wide, on a control 400 pixels wide.
    EXPECT_EQ(Pages.tabBar()->tabRect(0).width(), 396);
    ASSERT_EQ(Arbre.topLevelItemCount(), 3);
    EXPECT_EQ(Arbre.topLevelItem(2)->text(0), "Préférences");
    EXPECT_EQ(Pages.Fonctionnement(), tfAvecTreeView);
    // The tree is given the Arial font.
    EXPECT_EQ(Arbre.font().family(), "Arial");
    EXPECT_EQ(Pages.currentIndex(), 0);
    EXPECT_EQ(NbChange, 1);
    // Only the chosen page keeps its tab: pages 1 and 3 are now hidden, and page 2 already was.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(Pages.isTabVisible(i));

    Pages.SelectionnerTabSheet(3);  // third node, fourth page
    EXPECT_EQ(Pages.currentIndex(), 3);
    EXPECT_TRUE(Pages.isTabVisible(3));
    EXPECT_FALSE(Pages.isTabVisible(0));
    // The newly shown tab takes the same 396-pixel width as the first one did.
    EXPECT_EQ(Pages.tabBar()->tabRect(3).width(), 396);
    EXPECT_EQ(NbChange, 2);

    // The argument counts tree nodes from 1, so 0 and 4 name none of the three nodes; neither
    // changes the page or emits OnChange.
    Pages.SelectionnerTabSheet(0);
    Pages.SelectionnerTabSheet(4);
    EXPECT_EQ(Pages.currentIndex(), 3);
    EXPECT_EQ(NbChange, 2);

    QTreeWidget autre;
    // A second tree is ignored: it stays empty and TreeView still returns the first one.
    Pages.AvecTreeView(&autre);
    EXPECT_EQ(autre.topLevelItemCount(), 0);
    EXPECT_EQ(Pages.TreeView(), &Arbre);
}

// The user chooses a page in the tree with the mouse or the keyboard.
TEST_F(PageControl, ChoosingANodeInTheTreeShowsItsPage)
{
    Pages.AvecTreeView(&Arbre);
    Arbre.resize(150, 200);
    Arbre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Arbre));
    NbChange = 0;
    // Node 2 is Préférences, the fourth page, because the hidden page has no node.
    const QRect noeud = Arbre.visualItemRect(Arbre.topLevelItem(2));
    QTest::mouseClick(Arbre.viewport(), Qt::LeftButton, {}, noeud.center());
    EXPECT_EQ(Pages.currentIndex(), 3);
    EXPECT_TRUE(Pages.isTabVisible(3));
    EXPECT_FALSE(Pages.isTabVisible(0));
    EXPECT_EQ(NbChange, 1);

    // Up from the third node reaches the second one, &Couleurs, which is page 1.
    QTest::keyClick(Arbre.viewport(), Qt::Key_Up);
    EXPECT_EQ(Pages.currentIndex(), 1);
    EXPECT_EQ(NbChange, 2);
}

TEST_F(PageControl, SelectionWithoutTreeDoesNothing)
{
    // Without a tree, no page is selected and no signal is sent.
    Pages.SelectionnerTabSheet(2);
    EXPECT_EQ(Pages.currentIndex(), 0);
    EXPECT_EQ(NbChange, 0);
}

TEST_F(PageControl, CaptionsAndWidths)
{
    // NomOnglet builds a phrase around the tab's caption.
    EXPECT_EQ(Pages.NomOnglet(0), "Onglet Général: ");
    Pages.setTabText(0, "  Général ");
    Pages.setTabText(2, "Un titre de vingt car");
    Pages.setTabText(3, QString(30, u'x'));
    // SetWidthOnglet trims each caption and then pads it by its length. In the cases here, 7 or 9
    // characters get no padding, 11 get two spaces on each side, 21 get three and 30 get four.
    Pages.SetWidthOnglet();
    EXPECT_EQ(Pages.tabText(0), "Général");
    EXPECT_EQ(Pages.tabText(1), "&Couleurs");  // 9 characters
    EXPECT_EQ(Pages.tabText(2), "   Un titre de vingt car   ");
    EXPECT_EQ(Pages.tabText(3), "    " + QString(30, u'x') + "    ");
    // The padding is worked out again from the new caption, not added to the old one.
    Pages.setTabText(3, "Préférences");
    Pages.SetWidthOnglet();
    EXPECT_EQ(Pages.tabText(3), "  Préférences  ");

    // After ResizeTabSheet the first tab is 396 wide, as it is once a tree is set.
    Pages.ResizeTabSheet();
    EXPECT_EQ(Pages.tabBar()->tabRect(0).width(), 396);
}

TEST_F(PageControl, ActiveTabHasAGradientFromSkyBlueToWhite)
{
    QImage img(120, 24, QImage::Format_RGB32);
    img.fill(Qt::gray);
    {
        QPainter p(&img);
        // Tab 3 is drawn as the active tab in a 120x24 rectangle.
        Pages.DrawTab(p, 3, QRect(0, 0, 120, 24), true);
    }
    // The gradient runs from A6CAF0 at x=0 to white at x=119.
    EXPECT_EQ(img.pixel(0, 2), qRgb(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(img.pixel(119, 2), qRgb(0xFF, 0xFF, 0xFF));
    // Linear over 119 steps: at x=60 the red is 0xA6 + 0x59*60/119 = 166 + 44 = 210 in integer
    // arithmetic.
    EXPECT_EQ(img.pixel(60, 1),
              qRgb(0xA6 + (0xFF - 0xA6) * 60 / 119, 0xCA + (0xFF - 0xCA) * 60 / 119, 0xF0 + (0xFF - 0xF0) * 60 / 119));

    // An inactive tab is not filled.
    img.fill(Qt::gray);
    {
        QPainter p(&img);
        Pages.DrawTab(p, 3, QRect(0, 0, 120, 24), false);
    }
    EXPECT_EQ(img.pixel(0, 2), QColor(Qt::gray).rgb());
}

// A control narrower than its tabs scrolls them with the bar's arrows: the
// user brings every tab into view and clicks it.
TEST_F(PageControl, EveryTabIsReachedWhenTheTabsDoNotFit)
{
    Pages.setTabText(0, QStringLiteral("Une page au titre long"));
    Pages.setTabText(3, QStringLiteral("Une dernière page"));
    // At 160 pixels wide the bar cannot show all of its tabs, as the next assertion makes sure.
    Pages.resize(160, 200);
    Pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Pages));
    ASSERT_GT(Pages.tabBar()->tabRect(3).right(), Pages.width());
    // Tab 3 comes first and last with 0 and 1 between, so the bar must scroll both ways.
    for (int i : {3, 0, 1, 3}) {
        SCOPED_TRACE(i);
        // CliquerOnglet must succeed for each tab, and the clicked page must become the current
        // one and be shown.
        EXPECT_TRUE(essai::CliquerOnglet(Pages.tabBar(), i));
        EXPECT_EQ(Pages.currentIndex(), i);
        EXPECT_TRUE(Pages.widget(i)->isVisible());
    }
}

// "&&" in a caption is an "&" of its text: the tab paints it once, the tree
// lists it once.
TEST_F(PageControl, DoubledAmpersandShowsOnce)
{
    Pages.setTabText(3, QStringLiteral("R&&D"));
    // The horizontal extent of what is painted on white.
    const auto encre = [](const QImage& img) {
        // gauche starts past the right edge and droite before the left, so the first non-white
        // pixel sets both.
        int gauche = img.width(), droite = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        return droite - gauche;
    };
    QImage onglet(120, 24, QImage::Format_RGB32);
    onglet.fill(Qt::white);
    {
        QPainter p(&onglet);
        // The tab is drawn as inactive, so no gradient fills it and only the caption's ink counts.
        Pages.DrawTab(p, 3, QRect(0, 0, 120, 24), false);
    }
    QImage texte(120, 24, QImage::Format_RGB32);
    texte.fill(Qt::white);
    {
        QPainter p(&texte);
        p.setFont(Pages.font());
        p.setPen(Pages.palette().color(QPalette::WindowText));
        // This is the reference: R&D drawn plainly in the tab's font and colour, so equal extents
        // mean the tab painted one ampersand.
        p.drawText(QPoint(10, 18), QStringLiteral("R&D"));
    }
    EXPECT_EQ(encre(onglet), encre(texte));
    EXPECT_EQ(essai::TexteOnglet(Pages.tabBar(), 3), QStringLiteral("R&D"));

    Pages.AvecTreeView(&Arbre);
    ASSERT_EQ(Arbre.topLevelItemCount(), 3);
    // The tree node shows the single ampersand as well.
    EXPECT_EQ(Arbre.topLevelItem(2)->text(0), QStringLiteral("R&D"));
}
