#include "foundation/ui/dialmessagecb_yesno.h"

#include "foundation/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// Runs `action` on the modal box once it is shown.
void QuandModal(std::function<void(TDialMessageCB_YesNo*)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dlg = qobject_cast<TDialMessageCB_YesNo*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        action(dlg);
    });
}

} // namespace

TEST(ConfirmationAvecCase, AnswersAndTheCheckBox)
{
    QuandModal([](TDialMessageCB_YesNo* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Confirmation");
        EXPECT_EQ(dlg->findChild<QLabel*>("Lab1")->text(), "Pour avoir le symbole Ohm.");
        EXPECT_EQ(dlg->findChild<QLabel*>("Lab2")->text(), "Voulez vous ?");
        EXPECT_EQ(dlg->CB->text(), "Ne plus me prévenir  à l'avenir.");
        QTest::mouseClick(dlg->CB, Qt::LeftButton, {}, QPoint(5, dlg->CB->height() / 2));
        QTest::keyClick(dlg, Qt::Key_Escape); // no Cancel button: nothing happens
        QTest::mouseClick(dlg->Button2, Qt::LeftButton);
    });
    bool nePlus = false;
    EXPECT_EQ(DemanderOuiNonAvecCase(nullptr, "Pour avoir le symbole Ohm.", "Voulez vous ?", nePlus), mrNo);
    EXPECT_TRUE(nePlus);

    QuandModal([](TDialMessageCB_YesNo* dlg) { QTest::mouseClick(dlg->Button1, Qt::LeftButton); });
    EXPECT_EQ(DemanderOuiNonAvecCase(nullptr, "a", "b", nePlus), mrYes);
    EXPECT_FALSE(nePlus);

    QuandModal([](TDialMessageCB_YesNo* dlg) { dlg->close(); });
    EXPECT_EQ(DemanderOuiNonAvecCase(nullptr, "a", "b", nePlus), mrCancel);
}
