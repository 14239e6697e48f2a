// Every command of the bars, clicked as a user does (its toolbar button, else
// through the menus), once with no document open and once on a saved
// document, every dialog cancelled and every question declined: nothing
// breaks, the commands that need a document are disabled without one, and
// the saved file is as it was. On the document, the modes that take a part
// or an object get their gesture too: a part framed and carried, a symbol
// clicked, curves and drawings with text drawn, an image put down, then
// Escape.

#include "programme.h"

#include "dialogs/dlg129.h"
#include "foundation/ui/scrollboxpaint.h"
#include "generateurschema.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "shell/commandes.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <iostream>

namespace {

using namespace e2e;

bool DansLeBalayage(const TCommande& c)
{
    if (c.Genre != gcBouton && c.Genre != gcMode)
        return false;
    // Quit ends the program: it runs once, after every test (main()).
    return c.NomTexte() != u"ComFichierQuitter";
}

class BalayageTest : public ProgrammeTest
{
protected:
    static void FermerPopups()
    {
        while (QWidget* p = QApplication::activePopupWidget())
            p->close();
    }

    /// Clicks one command; what it opened besides (another document, a
    /// popup) is closed again. The names of the commands no button or menu
    /// shows are collected: they are triggered as their shortcut would.
    void Balayer(const TCommande& c, TChild* ADocument)
    {
        const QString nom = c.NomTexte();
        SCOPED_TRACE(nom.toStdString());
        QAction* a = Fenetre().Element(nom);
        ASSERT_NE(a, nullptr);
        // Disabled: waiting for its method, without a document, or with
        // nothing to do (save unchanged, nothing to undo, no recent file).
        if (!a->isEnabled())
            return;
        if (Atteignable(*a)) {
            EXPECT_TRUE(Cliquer(nom));
        } else {
            Caches << nom;
            a->trigger();
        }
        QApplication::processEvents();
        FermerPopups();
        if (ADocument && Fenetre().Childs().contains(ADocument) && Editeur() == ADocument)
            Geste(*ADocument);
        FermerPopups();
        Balayes << nom;
        // A new document or a recent file opened: closed without saving,
        // and the swept document made the active one again.
        for (TChild* autre : Fenetre().Childs())
            if (autre != ADocument) {
                Exterieur().Reponses.push_front(mrNo);
                qobject_cast<QMdiSubWindow*>(autre->parentWidget())->close();
                QApplication::processEvents();
                Exterieur().Reponses.clear();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ADocument && Fenetre().Childs().contains(ADocument))
            Fenetre().ZoneMDI->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ADocument->parentWidget()));
    }

    /// True when a visible toolbar button or a menu of the menu bar shows it.
    static bool Atteignable(QAction& a)
    {
        if (!a.isVisible())
            return false;
        for (QObject* o : a.associatedObjects()) {
            if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QMenu*>(w) && w->isVisible())
                return true;
            if (auto* m = qobject_cast<QMenu*>(o)) {
                if (m == Fenetre().dxBarPopupMenuAction || m == Fenetre().dxBarPopupMenuFeuille
                    || m == Fenetre().dxBarPopupMenuSymb)
                    continue;
                if (m->menuAction()->isVisible() && Atteignable(*m->menuAction()))
                    return true;
            }
        }
        return false;
    }

    /// Two symbols of the visible sheet whose bodies show in the drawing
    /// area, as pixels of its viewport; the viewport's thirds without them.
    static std::pair<QPoint, QPoint> DeuxSymboles(TChild& C)
    {
        const QRect vue = C.SB->viewport()->rect().adjusted(20, 20, -20, -20);
        TZone z(C);
        std::vector<QPoint> vus;
        for (int i = 0; i < C.Sch->ListS.Count() && vus.size() < 2; ++i) {
            const TSymbole* s = C.Sch->ListS.GetSymbole(i);
            if (s->Folio() != C.Sch->Dive.FActif)
                continue;
            // The top edge of the resistor's body.
            const QPoint p = z.Pixel(TPoint(s->Origine.X + 600, s->Origine.Y - 150));
            if (vue.contains(p))
                vus.push_back(p);
        }
        if (vus.size() < 2)
            return {vue.topLeft() + QPoint(vue.width() / 3, vue.height() / 3),
                    vue.topLeft() + QPoint(2 * vue.width() / 3, 2 * vue.height() / 3)};
        return {vus[0], vus[1]};
    }

    /// What a user does next in the mode a command entered; the dialogs this
    /// opens are cancelled and the questions declined.
    static void Geste(TChild& C)
    {
        QWidget* w = C.SB->viewport();
        const auto [a, b] = DeuxSymboles(C);
        const auto aller = [w](QPoint p) { QTest::mouseMove(w, p); };
        switch (C.GetMode()) {
        case mBlockCopier:
        case mBlockDeplacer:
        case mBlockSupprimer:
        case mBlockEcrire:
        case mMenuCopierBloc:
        case mMenuCouperBloc: {
            // A part framed around the first symbol, then carried.
            const QPoint coin1 = a - QPoint(40, 40);
            const QPoint coin2 = a + QPoint(40, 40);
            aller(coin1);
            QTest::mousePress(w, Qt::LeftButton, {}, coin1);
            aller((coin1 + coin2) / 2);
            aller(coin2);
            QTest::mouseRelease(w, Qt::LeftButton, {}, coin2);
            aller(coin2 + QPoint(30, 10));
            aller(coin2 + QPoint(60, 20));
            break;
        }
        case mBlockOuvrir:
        case mMenuCollerBloc:
            aller(b);
            aller(b + QPoint(30, 30));
            break;
        case mModifier:
        case mLogoNew:
            aller(a);
            QTest::mouseClick(w, Qt::LeftButton, {}, a);
            break;
        case mNewDCourbe:
            // Two chained curves, ended with a right click.
            aller(a);
            QTest::mouseClick(w, Qt::LeftButton, {}, a);
            aller(b);
            QTest::mouseClick(w, Qt::LeftButton, {}, b);
            aller(b + QPoint(40, 0));
            QTest::mouseClick(w, Qt::LeftButton, {}, b + QPoint(40, 0));
            QTest::mouseClick(w, Qt::RightButton, {}, b + QPoint(40, 0));
            break;
        case mNewDat_fct:
        case mNewDat_V:
        case mNewDat_I:
            // Drawn from corner to corner; its name dialog is cancelled.
            aller(a);
            QTest::mouseClick(w, Qt::LeftButton, {}, a);
            aller((a + b) / 2);
            aller(b);
            QTest::mouseClick(w, Qt::LeftButton, {}, b);
            break;
        case mCopierMiseEnForme:
            aller(a);
            QTest::mouseClick(w, Qt::LeftButton, {}, a);
            aller(b);
            QTest::mouseClick(w, Qt::LeftButton, {}, b);
            break;
        default:
            return;
        }
        QApplication::processEvents();
        Touche(Qt::Key_Escape);
    }

    QStringList Caches;
    /// The commands clicked (or triggered), enabled.
    QStringList Balayes;
};

TEST_F(BalayageTest, SansDocument)
{
    for (const TCommande& c : Commandes()) {
        if (!DansLeBalayage(c))
            continue;
        if (QAction* a = Fenetre().Element(c.NomTexte());
            a && !c.SansDocument && (c.Route == rcDocument || c.Route == rcOutil)) {
            EXPECT_FALSE(a->isEnabled()) << c.NomTexte().toStdString() << " needs a document";
        }
        Balayer(c, nullptr);
    }
    EXPECT_TRUE(Fenetre().Childs().isEmpty());
    // The dialogs came and went; the desktop was only asked through the
    // recorders.
    EXPECT_FALSE(Exterieur().Dialogues.isEmpty());
    std::cout << "Dialogs cancelled: " << Exterieur().Dialogues.join(u' ').toStdString() << "\n";
    std::cout << "Triggered without a button or menu: " << Caches.join(u' ').toStdString() << "\n";
}

TEST_F(BalayageTest, AvecDocument)
{
    const QString dossier = NouveauDossier(QStringLiteral("balayage"));
    const QString doc = dossier + QStringLiteral("/balayage.dv5");
    {
        auto s = GenererSchemaFeuillesA4(3, 4, 8);
        s->FileName = doc;
        s->EcrireFichier();
    }
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierSauver")));
    const QByteArray sauve = Octets(doc);
    const QString png = dossier + QStringLiteral("/image.png");
    {
        QImage i(24, 16, QImage::Format_RGB32);
        i.fill(Qt::darkGreen);
        ASSERT_TRUE(i.save(png, "PNG"));
    }
    ASSERT_FALSE(sauve.isEmpty());

    // Saving first (the document is unchanged); closing last, on a changed
    // document (hiding the symbols' names), so that the question comes.
    std::vector<const TCommande*> ordre;
    const QStringList premiers{QStringLiteral("ComFichierSauver"), QStringLiteral("M04"), QStringLiteral("M05")};
    const QStringList derniers{QStringLiteral("M312"), QStringLiteral("M06"), QStringLiteral("M07")};
    for (const QString& n : premiers)
        ordre.push_back(CommandeNommee(n));
    for (const TCommande& k : Commandes())
        if (DansLeBalayage(k) && !premiers.contains(k.NomTexte()) && !derniers.contains(k.NomTexte()))
            ordre.push_back(&k);
    for (const QString& n : derniers)
        ordre.push_back(CommandeNommee(n));
    // The commands that write the document: the saves, and the transfer
    // files, which save it first so that their names match it.
    // E-mail sends the document as saved: it saves first.
    const QStringList enregistreurs{QStringLiteral("ComEnvoyer"), QStringLiteral("ComFichierSauver"),
                                    QStringLiteral("M05"),        QStringLiteral("M450"),
                                    QStringLiteral("dxBB455"),    QStringLiteral("M460"),
                                    QStringLiteral("M440"),       QStringLiteral("M470")};

    bool sale = false;
    for (const TCommande* k : ordre) {
        ASSERT_NE(k, nullptr);
        const QString nom = k->NomTexte();
        if (nom == u"M06") {
            ASSERT_TRUE(c->Dirty);
        }
        const QByteArray avant = Octets(doc);
        // The image dialog is the one answered: a picture chosen and OK, so
        // that the image follows the mouse and a click puts it down.
        const int images = c->Sch->ListLo.Count();
        if (nom == u"dxBB909")
            Exterieur().Scripts.push_back([png](QDialog& d) {
                Exterieur().Scripts.push_front([png](QDialog& f) { ChoisirFichier(f, png); });
                auto& dlg = dynamic_cast<TDlg129&>(d);
                QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
                QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
            });
        Balayer(*k, c);
        if (nom == u"dxBB909") {
            EXPECT_EQ(c->Sch->ListLo.Count(), images + 1) << "no image put down";
        }
        if (!Fenetre().Childs().contains(c)) {
            ADD_FAILURE() << nom.toStdString() << " closed the document";
            return;
        }
        sale = sale || c->Dirty;
        const QByteArray apres = Octets(doc);
        if (apres != avant) {
            EXPECT_TRUE(enregistreurs.contains(nom)) << nom.toStdString() << " wrote the document";
        }
        if (nom == u"ComFichierSauver" || nom == u"M05") {
            EXPECT_TRUE(apres == sauve) << "an unchanged document saved again differs";
        }
    }
    EXPECT_TRUE(sale) << "no command changed the document";
    // The part tools, the modify and copy-formatting modes and the commands
    // of the title block, the reference frame, the RTF file, e-mail and the
    // document's information were reached, enabled.
    for (const QString& n : {QStringLiteral("dxBB700"),    QStringLiteral("dxBB701"),      QStringLiteral("dxBB702"),
                             QStringLiteral("dxBB703"),    QStringLiteral("dxBB704"),      QStringLiteral("dxBB603"),
                             QStringLiteral("MCopierMEF"), QStringLiteral("M61"),          QStringLiteral("M62"),
                             QStringLiteral("M63"),        QStringLiteral("M64"),          QStringLiteral("ComEnvoyer"),
                             QStringLiteral("M08_3"),      QStringLiteral("M9_1"),         QStringLiteral("M950"),
                             QStringLiteral("dxBB1101"),   QStringLiteral("dxBarButton1"), QStringLiteral("dxBB905"),
                             QStringLiteral("dxBB906"),    QStringLiteral("dxBB907"),      QStringLiteral("dxBB909")})
        EXPECT_TRUE(Balayes.contains(n)) << n.toStdString() << " was not swept";
    // Leaving any mode; closed without saving, the file stays as last saved,
    // and it reads.
    Touche(Qt::Key_Escape);
    const QByteArray dernier = Octets(doc);
    FermerTout();
    EXPECT_TRUE(Octets(doc) == dernier) << "the saved file changed";
    TSchema relu;
    relu.FileName = doc;
    EXPECT_NO_THROW(relu.LireFichier(false));
    EXPECT_EQ(relu.ListFo.Count(), 3);
    std::cout << "Dialogs cancelled: " << Exterieur().Dialogues.join(u' ').toStdString() << "\n";
    std::cout << "Boxes: " << Exterieur().Textes().join(u" | ").toStdString() << "\n";
    std::cout << "Triggered without a button or menu: " << Caches.join(u' ').toStdString() << "\n";
}

}  // namespace
