/*
 * Asks three times through DemanderOuiNonAvecCase under one scripted executor, swapping action
 * between calls. Button2 gives mrNo, Button1 gives mrYes, and closing the box gives mrCancel,
 * which matches the Rejected result the executor sets before showing. The last argument reports
 * the check box's state after each run.
 */
#include "foundation/ui/dialmessagecb_yesno.h"

#include "foundation/messages.h"

#include "executeurscripte.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The box is run through ExecuterModal: the script receives it shown and
// answers as a user would, with the mouse and the keyboard.
TEST(ConfirmationAvecCase, AnswersAndTheCheckBox)
{
    // action is declared before the executor so that the executor's script captures it by
    // reference and each later assignment changes what the next dialog does.
    std::function<void(TDialMessageCB_YesNo&)> action;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto* dlg = qobject_cast<TDialMessageCB_YesNo*>(&d);
        ASSERT_NE(dlg, nullptr);
        action(*dlg);
    });

    action = [](TDialMessageCB_YesNo& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Confirmation");
        EXPECT_EQ(dlg.findChild<QLabel*>("Lab1")->text(), "Pour avoir le symbole Ohm.");
        EXPECT_EQ(dlg.findChild<QLabel*>("Lab2")->text(), "Voulez vous ?");
        EXPECT_EQ(dlg.CB->text(), "Ne plus me prévenir  à l'avenir.");
        // The click lands near the left edge at mid-height, which ticks the box.
        QTest::mouseClick(dlg.CB, Qt::LeftButton, {}, QPoint(5, dlg.CB->height() / 2));
        QTest::keyClick(&dlg, Qt::Key_Escape);  // no Cancel button: nothing happens
        EXPECT_TRUE(dlg.isVisible());
        QTest::mouseClick(dlg.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    };
    bool nePlus = false;
    EXPECT_EQ(DemanderOuiNonAvecCase(nullptr, "Pour avoir le symbole Ohm.", "Voulez vous ?", nePlus), mrNo);
    EXPECT_TRUE(nePlus);

    action = [](TDialMessageCB_YesNo& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    };
    // nePlus is false again because this run left the box unticked, so the output is written on
    // every run, not only when the box is ticked.
    EXPECT_EQ(DemanderOuiNonAvecCase(nullptr, "a", "b", nePlus), mrYes);
    EXPECT_FALSE(nePlus);

    action = [](TDialMessageCB_YesNo& dlg) { dlg.close(); };
    // Closing the box presses no button, so the executor's preset Rejected result comes through as
    // mrCancel.
    EXPECT_EQ(DemanderOuiNonAvecCase(nullptr, "a", "b", nePlus), mrCancel);
    EXPECT_EQ(executeur.NbDialogues, 3);
}
