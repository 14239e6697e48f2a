#include "foundation/ui/executeurmodal.h"

#include "foundation/erreurs.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/radiogroup.h"
#include "foundation/ui/scrollboxpaint.h"

#include "support/enregistreurmessages.h"
#include "support/repondeurboites.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>
#include <system_error>

TEST(ExecuterModal, ReplacedThenRestoredToExec)
{
    QDialog dlg;
    QDialog* recu = nullptr;
    {
        TGardeService<int(QDialog&)> garde(ServiceExecuteurModal(), [&](QDialog& d) {
            recu = &d;
            return 42;
        });
        EXPECT_EQ(ExecuterModal(dlg), 42);
        EXPECT_EQ(recu, &dlg);
    }

    // Without an executor the dialog runs its own modal loop.
    QTimer::singleShot(0, &dlg, [&] { dlg.done(7); });
    EXPECT_EQ(ExecuterModal(dlg), 7);
}

// A dialog closed: the window and the control the user worked in have the
// keys again, even when another window was activated meanwhile (a window
// manager picks the next window itself, the journal that stays on top).
TEST(ExecuterModal, TheKeysGoBackToTheWindowLeft)
{
    QWidget principale;
    auto* saisie = new QLineEdit(&principale);
    principale.resize(400, 300);
    principale.show();
    QWidget journal(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    journal.resize(200, 100);
    journal.show();
    principale.activateWindow();
    saisie->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &principale);
    ASSERT_EQ(QApplication::focusWidget(), saisie);

    QDialog dlg(&principale);
    QTimer::singleShot(0, &dlg, [&] {
        journal.activateWindow();
        QApplication::processEvents();
        dlg.done(1);
    });
    EXPECT_EQ(ExecuterModal(dlg), 1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &principale);
    EXPECT_EQ(QApplication::focusWidget(), saisie);
}

// The same after a message box of the program: once it is answered, the keys
// are back in the window and the control the user left.
TEST(ExecuterModal, TheKeysGoBackAfterABox)
{
    QWidget principale;
    auto* saisie = new QLineEdit(&principale);
    principale.resize(400, 300);
    principale.show();
    QWidget journal(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    journal.resize(200, 100);
    journal.show();
    principale.activateWindow();
    saisie->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &principale);
    ASSERT_EQ(QApplication::focusWidget(), saisie);

    TRepondeurBoites repondeur(QMessageBox::Ok, [&](QMessageBox&) {
        journal.activateWindow();
        QApplication::processEvents();
    });
    EXPECT_EQ(AfficherMessageDlg(QStringLiteral("Texte"), mtInformation, mbOK, 0), mrOk);
    QApplication::processEvents();
    EXPECT_EQ(repondeur.Textes, QStringList{QStringLiteral("Texte")});
    EXPECT_EQ(QApplication::activeWindow(), &principale);
    EXPECT_EQ(QApplication::focusWidget(), saisie);
}

// A right click on the journal page opens its standard menu through
// ExecuterMenu, at the pointer; the script chooses "select all" in it.
TEST(ExecuterMenu, JournalPageMenuAtThePointer)
{
    TNavigateurJournal page;
    page.setPlainText(QStringLiteral("Ligne 1\nLigne 2"));
    page.resize(300, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QPoint position;
    QStringList actions;
    TGardeService<QAction*(QMenu&, const QPoint&)> garde(ServiceExecuteurMenu(),
                                                         [&](QMenu& menu, const QPoint& p) -> QAction* {
                                                             position = p;
                                                             for (QAction* a : menu.actions())
                                                                 if (!a->isSeparator())
                                                                     actions << a->objectName();
                                                             QAction* tout = menu.findChild<QAction*>(
                                                                 QStringLiteral("select-all"));
                                                             if (tout)
                                                                 tout->trigger();
                                                             return tout;
                                                         });
    // What the window system sends on a right click.
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(30, 12), page.viewport()->mapToGlobal(QPoint(30, 12)));
    QCoreApplication::sendEvent(page.viewport(), &clic);
    EXPECT_EQ(position, page.viewport()->mapToGlobal(QPoint(30, 12)));
    EXPECT_TRUE(actions.contains(QStringLiteral("edit-copy"))) << actions.join(u',').toStdString();
    EXPECT_EQ(page.textCursor().selectedText(), QStringLiteral("Ligne 1") + QChar::ParagraphSeparator + "Ligne 2");
}

// A drawer that throws is reported in an error box; the exception goes no
// further and the box's painter is given back, so drawing goes on.
TEST(GardeSlot, FailingDrawerIsReportedAndThePainterGivenBack)
{
    TEnregistreurMessages messages;
    TScrollBoxPaint boite;
    boite.resize(120, 80);
    bool echouer = true;
    QObject::connect(&boite, &TScrollBoxPaint::OnPaint, [&](TScrollBoxPaint* b) {
        b->Canvas()->fillRect(b->viewport()->rect(), Qt::green);
        if (echouer)
            throw EErreurFichier(QStringLiteral("/tmp/a.dv5"), 3, QStringLiteral("champ illisible"));
    });
    boite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&boite));
    QCoreApplication::processEvents();
    ASSERT_FALSE(messages.Messages.empty());
    EXPECT_EQ(messages.Messages[0].Kind, mtError);
    EXPECT_TRUE(messages.Messages[0].Texte.contains(QStringLiteral("champ illisible")));

    echouer = false;
    {
        auto c = boite.Canvas();
        EXPECT_TRUE(c->isActive());
        c->fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    EXPECT_EQ(boite.Image().pixel(5, 5), qRgb(255, 0, 0));

    // Any other exception is reported in French: a system error by its
    // reason, anything else as unexpected; the library's English text never
    // reaches the box.
    const size_t avant = messages.Messages.size();
    ExecuterGarde([] { throw std::system_error(ENOSPC, std::generic_category(), "write"); });
    ExecuterGarde([] { throw std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size()"); });
    ASSERT_EQ(messages.Messages.size(), avant + 2);
    EXPECT_EQ(messages.Messages[avant].Texte, QStringLiteral("Plus de place sur le disque"));
    EXPECT_EQ(messages.Messages[avant + 1].Texte, QStringLiteral("Erreur inattendue"));
}

TEST(RadioGroup, ClickChoosesTheItemAndSignalsIt)
{
    TRadioGroup groupe;
    groupe.SetItems({QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("pouce")});
    groupe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&groupe));
    std::vector<int> choix;
    QObject::connect(&groupe, &TRadioGroup::OnClick, [&](TRadioGroup* g) { choix.push_back(g->ItemIndex()); });
    groupe.SetItemIndex(0);  // by the program: no signal
    EXPECT_TRUE(choix.empty());
    QRadioButton* pouce = groupe.Bouton(2);
    QTest::mouseClick(pouce, Qt::LeftButton, {}, QPoint(6, pouce->height() / 2));
    EXPECT_EQ(choix, std::vector<int>{2});
    EXPECT_EQ(groupe.ItemIndex(), 2);
}
