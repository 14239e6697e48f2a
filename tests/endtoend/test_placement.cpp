// The placement dialog with two documents open. It places into the editor
// window that is active when OK is pressed or a file of its list is double
// clicked, whichever window opened it and however the other became the
// active one (the Window menu, a click on its title bar); with no document
// left it places nothing. A symbol dragged from its list lands in the window
// it is dropped on and leaves no ghost in a window it crossed. A window closed
// while the dialog is open takes nothing of the dialog with it.

#include "programme.h"

#include "dialogs/dlg100.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <memory>

namespace {

using namespace e2e;

/// Free room of a new document, away from its resistor (origin (5200, 6000),
/// pins there and 1200 to the right), in view at zoom 1 in a window of half
/// the main window's width.
constexpr TPoint Libre(2000, 3200);
constexpr TPoint Libre2(2000, 8000);

class PlacementTest : public EchelleTest
{
protected:
    PlacementTest() : EchelleTest(QStringLiteral("placement")) {}
    void TearDown() override
    {
        // A test that stopped half-way leaves no dialog in front of the next.
        if (TDlg100* d = Dlg100Instance())
            d->hide();
        EchelleTest::TearDown();
    }

    /// Two new documents side by side (Window > "Mosaïque verticale").
    void DeuxDocuments()
    {
        A = NouveauDocument();
        ASSERT_NE(A, nullptr);
        B = NouveauDocument();
        ASSERT_NE(B, nullptr);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M42")));
        for (TChild* c : {A, B})
            for (TPoint p : {Libre, Libre2})
                ASSERT_TRUE(TZone(*c).Widget()->rect().contains(TZone(*c).Pixel(p))) << "in view";
    }

    /// The placement dialog opened from a window with its toolbar button.
    static TDlg100* OuvrirDepuis(TChild& C)
    {
        Activer(C);
        EXPECT_TRUE(Cliquer(QStringLiteral("dxBB300")));
        TDlg100* d = Dlg100Instance();
        EXPECT_TRUE(d && Attendre([d] { return d->isVisible(); }, 3000));
        return d;
    }

    /// A window made the active one through the Window menu's list.
    static void ChoisirParMenuFenetre(TChild& C)
    {
        QMenu* menu = Fenetre().Menu(QStringLiteral("M40"));
        ASSERT_NE(menu, nullptr);
        QMenuBar* barre = nullptr;
        for (QObject* o : menu->menuAction()->associatedObjects())
            if (auto* b = qobject_cast<QMenuBar*>(o); b && b->window() == &Fenetre())
                barre = b;
        ASSERT_NE(barre, nullptr);
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(Attendre([menu] { return menu->isVisible(); }, 3000));
        // Each entry of the list names its window in its "child" property.
        QAction* entree = nullptr;
        for (QAction* a : menu->actions())
            if (a->property("child").value<QObject*>() == &C)
                entree = a;
        ASSERT_NE(entree, nullptr) << "the window is listed";
        const QPoint p = menu->actionGeometry(entree).center();
        QTest::mouseMove(menu, p);
        QTest::mouseClick(menu, Qt::LeftButton, {}, p);
        ASSERT_TRUE(Attendre([&C] { return Editeur() == &C; }, 3000));
    }

    /// A file of the library's folder "Passifs" clicked (or double clicked)
    /// in the dialog's list.
    static void ChoisirSymbole(TDlg100& D, const QString& ANom, bool ADouble = false)
    {
        // The library was laid beside the installed one after the dialog
        // listed its folders: the first folder's button lists them again.
        auto* d1 = D.findChild<QToolButton*>(QStringLiteral("SB1"));
        ASSERT_NE(d1, nullptr);
        QTest::mouseClick(d1, Qt::LeftButton);
        for (auto [liste, texte] : {std::pair{"LBDir", QStringLiteral("Passifs")}, std::pair{"FLB", ANom}}) {
            auto* l = D.findChild<QListWidget*>(QString::fromLatin1(liste));
            ASSERT_NE(l, nullptr);
            const auto trouves = l->findItems(texte, Qt::MatchExactly);
            ASSERT_EQ(trouves.size(), 1) << texte.toStdString();
            l->scrollToItem(trouves.first());
            const QPoint p = l->visualItemRect(trouves.first()).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
            if (ADouble && l->objectName() == u"FLB") {
                // The second press comes as a double click, then its release.
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, p);
            }
        }
    }

    static void CliquerOK(TDlg100& D)
    {
        auto* ok = D.findChild<QPushButton*>(QStringLiteral("BtnOK"));
        ASSERT_TRUE(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    /// The window closed with File > Close, its changes not saved.
    static void Fermer(TChild& C)
    {
        Activer(C);
        Exterieur().Reponses.push_back(mrNo);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
        Exterieur().Reponses.clear();
        // The window is freed as once the program is idle again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TChild* A = nullptr;
    TChild* B = nullptr;
};

// OK, or a double click on a file, places into the active window: the symbol
// follows the mouse there and a click puts it down there; the window that
// opened the dialog stays as it was.
TEST_F(PlacementTest, PlaceDansLaFenetreActive)
{
    ASSERT_NO_FATAL_FAILURE(DeuxDocuments());
    struct TRoute
    {
        const char* Nom;
        TChild* Ouvrante;
        TChild* Active;
        bool ParMenu;
        bool DoubleClic;
    };
    for (const TRoute& r : {TRoute{"OK after Window menu", A, B, true, false},
                            TRoute{"double click after a title click", B, A, false, true}}) {
        SCOPED_TRACE(r.Nom);
        const int ouvrante = r.Ouvrante->Sch->ListS.Count();
        const int active = r.Active->Sch->ListS.Count();
        TDlg100* d = OuvrirDepuis(*r.Ouvrante);
        ASSERT_NE(d, nullptr);
        if (r.ParMenu)
            ChoisirParMenuFenetre(*r.Active);
        else
            Activer(*r.Active);
        ASSERT_TRUE(d->isVisible()) << "the dialog stays in front";
        ChoisirSymbole(*d, QStringLiteral("Résistance CMS"), r.DoubleClic);
        if (!r.DoubleClic)
            CliquerOK(*d);
        EXPECT_FALSE(d->isVisible());

        EXPECT_EQ(r.Active->GetMode(), mSymboleNew);
        EXPECT_EQ(r.Ouvrante->GetMode(), mNul);
        EXPECT_FALSE(r.Ouvrante->GetValide()) << "nothing carried in the other window";
        TZone z(*r.Active);
        z.Aller(Libre);
        EXPECT_TRUE(r.Active->Retour) << "the symbol follows the mouse";
        EXPECT_EQ(r.Active->GetSym0().Origine, Libre);
        z.Clic(Libre);
        ASSERT_EQ(r.Active->Sch->ListS.Count(), active + 1);
        EXPECT_EQ(r.Active->Sch->ListS.GetSymbole(active)->Origine, Libre);
        EXPECT_EQ(r.Active->Sch->ListS.GetSymbole(active)->Champ[1].Text, QStringLiteral("R2"));
        EXPECT_EQ(r.Ouvrante->Sch->ListS.Count(), ouvrante);
        Touche(Qt::Key_Escape);
    }
    Capturer(QStringLiteral("placement_fenetre_active"));
}

// A drag from the dialog's list that crosses the first window and is dropped
// on the second: the symbol lands where it is dropped, the first window keeps
// neither a symbol nor a ghost. The offscreen platform carries no drag: the
// dialog's own drag data comes to the main window in the events the platform
// sends during a drag, and the main window passes them on to the drawing area
// under the pointer as it does for a real one.
TEST_F(PlacementTest, DepotDansLaFenetreOuIlTombe)
{
    ASSERT_NO_FATAL_FAILURE(DeuxDocuments());
    TDlg100* d = OuvrirDepuis(*A);
    ASSERT_NE(d, nullptr);
    ChoisirSymbole(*d, QStringLiteral("Résistance"));
    std::unique_ptr<QDrag> drag(
        d->NouveauGlisser(d->findChild<QListWidget*>(QStringLiteral("FLB")), QStringLiteral("TDlg100.FLB")));
    const QMimeData* donnees = drag->mimeData();
    QWindow* fenetre = Fenetre().windowHandle();
    ASSERT_NE(fenetre, nullptr);
    const auto point = [](TChild& c, TPoint p) { return TZone(c).Widget()->mapTo(&Fenetre(), TZone(c).Pixel(p)); };
    const auto survoler = [&](TChild& c, TPoint p) {
        QDragMoveEvent e(point(c, p), Qt::CopyAction, donnees, Qt::LeftButton, {});
        QApplication::sendEvent(fenetre, &e);
        return e.isAccepted();
    };

    QDragEnterEvent entree(point(*A, Libre2), Qt::CopyAction, donnees, Qt::LeftButton, {});
    QApplication::sendEvent(fenetre, &entree);
    EXPECT_TRUE(survoler(*A, Libre));
    EXPECT_TRUE(A->GetValide() && A->Retour) << "the ghost over the first window";
    EXPECT_TRUE(survoler(*B, Libre2));
    EXPECT_TRUE(survoler(*B, Libre));
    EXPECT_FALSE(A->GetValide());
    EXPECT_FALSE(A->Retour) << "no ghost left behind";
    EXPECT_TRUE(B->GetValide() && B->Retour);
    QDropEvent depot(QPointF(point(*B, Libre)), Qt::CopyAction, donnees, Qt::LeftButton, {});
    QApplication::sendEvent(fenetre, &depot);

    ASSERT_EQ(B->Sch->ListS.Count(), 2);
    EXPECT_EQ(B->Sch->ListS.GetSymbole(1)->Origine, Libre);
    EXPECT_EQ(B->Sch->ListS.GetSymbole(1)->Champ[1].Text, QStringLiteral("R2"));
    EXPECT_FALSE(B->GetValide());
    EXPECT_EQ(A->Sch->ListS.Count(), 1);
    EXPECT_FALSE(A->GetValide() || A->Retour);
    EXPECT_TRUE(B->Dirty);
    d->hide();
}

// The window that opened the dialog closed while it is open: OK places into
// the window left; with no document left OK only hides the dialog.
TEST_F(PlacementTest, FenetreFermeePendantQueLeDialogueEstOuvert)
{
    ASSERT_NO_FATAL_FAILURE(DeuxDocuments());
    TDlg100* d = OuvrirDepuis(*A);
    ASSERT_NE(d, nullptr);
    ChoisirSymbole(*d, QStringLiteral("Résistance"));
    Fermer(*A);
    ASSERT_EQ(Fenetre().Childs(), QList<TChild*>{B});
    ASSERT_TRUE(d->isVisible());
    CliquerOK(*d);
    EXPECT_EQ(B->GetMode(), mSymboleNew);
    TZone(*B).Clic(Libre);
    ASSERT_EQ(B->Sch->ListS.Count(), 2);
    EXPECT_EQ(B->Sch->ListS.GetSymbole(1)->Origine, Libre);
    Touche(Qt::Key_Escape);

    d = OuvrirDepuis(*B);
    ASSERT_NE(d, nullptr);
    Fermer(*B);
    ASSERT_TRUE(Fenetre().Childs().isEmpty());
    Exterieur().Vider();
    CliquerOK(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(Fenetre().Childs().isEmpty());
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
}

}  // namespace
