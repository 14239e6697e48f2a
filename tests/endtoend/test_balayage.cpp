// Every command of the bars, clicked as a user does (its toolbar button, else
// through the menus), once with no document open and once on a saved
// document, every dialog cancelled and every question declined: nothing
// breaks, the commands that need a document are disabled without one, and
// the saved file is as it was.

#include "programme.h"

#include "generateurschema.h"
#include "schematic/schema.h"
#include "shell/commandes.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <iostream>
#include <set>

namespace {

using namespace e2e;

/// The tools being built elsewhere (block modes, modify, copy-format,
/// curves): left out of the sweep until they are there (see
/// OutilsEnConstruction below).
const std::set<int> TagsEnConstruction{700, 701, 702, 703, 704, 603, 604, 913};

bool DansLeBalayage(const TCommande& c)
{
    if (c.Genre != gcBouton && c.Genre != gcMode)
        return false;
    if (TagsEnConstruction.count(c.Tag))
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

    QStringList Caches;
};

TEST_F(BalayageTest, SansDocument)
{
    for (const TCommande& c : Commandes()) {
        if (!DansLeBalayage(c))
            continue;
        if (QAction* a = Fenetre().Element(c.NomTexte());
            a && !c.SansDocument && (c.Route == rcDocument || c.Route == rcOutil))
            EXPECT_FALSE(a->isEnabled()) << c.NomTexte().toStdString() << " needs a document";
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
    const QStringList enregistreurs{QStringLiteral("ComFichierSauver"), QStringLiteral("M05"),
                                    QStringLiteral("M450"),           QStringLiteral("dxBB455"),
                                    QStringLiteral("M460"),           QStringLiteral("M440"),
                                    QStringLiteral("M470")};

    bool sale = false;
    for (const TCommande* k : ordre) {
        ASSERT_NE(k, nullptr);
        const QString nom = k->NomTexte();
        if (nom == u"M06")
            ASSERT_TRUE(c->Dirty);
        const QByteArray avant = Octets(doc);
        Balayer(*k, c);
        if (!Fenetre().Childs().contains(c)) {
            ADD_FAILURE() << nom.toStdString() << " closed the document";
            return;
        }
        sale = sale || c->Dirty;
        const QByteArray apres = Octets(doc);
        if (apres != avant)
            EXPECT_TRUE(enregistreurs.contains(nom)) << nom.toStdString() << " wrote the document";
        if (nom == u"ComFichierSauver" || nom == u"M05")
            EXPECT_TRUE(apres == sauve) << "an unchanged document saved again differs";
    }
    EXPECT_TRUE(sale) << "no command changed the document";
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

// The tools being built by others get their end-to-end paths when they land.
TEST(OutilsEnConstruction, BlocsModifierCopierMiseEnFormeCourbes)
{
    GTEST_SKIP() << "not there yet: the block modes (700 copy, 701 move, 702 delete, 703 write, 704 read a "
                    "block file) and the clipboard, the modify mode (603), the copy-formatting tool (604) and "
                    "Bezier curves (913); their paths (write and insert a block, modify, copy the format, "
                    "draw a curve) go here";
}

}  // namespace
