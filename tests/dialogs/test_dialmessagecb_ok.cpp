/*
 * Drives the confirmation box with its "no more warnings" check box through the modal script
 * executor. Each test sets Action, then calls Montrer, which opens the box. The executor hands the
 * shown dialog to Action, which inspects it and answers as a user would. Montrer's result tells
 * whether the check box was ticked, and Resultat holds the button's result. The checks cover the
 * caption, the pictures and buttons for each kind, Escape, Return and the close button, and how
 * the layout moves with the line count.
 */
#include "dialogs/dialmessagecb_ok.h"

#include "foundation_ui/executeurscripte.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// Runs the box; `action` sees it shown and answers as a user would.
class BoiteConfirmation : public ::testing::Test
{
protected:
    // Returns whether the check box was ticked when the box closed, and writes the answering
    // button's result into Resultat.
    bool Montrer(const QString& message, int nbLignes, TMsgDlgType type, TMsgDlgButtons boutons)
    {
        return MessageDlgCB_OK(nullptr, message, nbLignes, type, boutons, Resultat);
    }

    // Clicks 6 pixels from the left edge at mid-height, so that on a check box the click lands on
    // its mark.
    static void Cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

    // Must be set before Montrer. The executor calls it with the box already shown, so an empty
    // one would throw std::bad_function_call.
    std::function<void(TDialMessageCB_OK&)> Action;
    // Each modal dialog run while the fixture lives is handed here and counted in NbDialogues. A
    // dialog of another class fails the test, and the ASSERT returns before Action is called.
    TExecuteurScripte Executeur{[this](QDialog& d) {
        auto* dlg = qobject_cast<TDialMessageCB_OK*>(&d);
        ASSERT_NE(dlg, nullptr);
        Action(*dlg);
    }};
    // Stays -1 until a box has run, and is not reset between two Montrer calls in one test.
    int Resultat = -1;
};

}  // namespace

TEST_F(BoiteConfirmation, WarningWithOKOnly)
{
    Action = [](TDialMessageCB_OK& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Avertissement");
        EXPECT_EQ(dlg.Lab->text(), u"Cette partie est copiée");
        EXPECT_EQ(dlg.CB->text(), u"Ne plus me prévenir à l'avenir");
        EXPECT_TRUE(dlg.BtnOK->isVisible());
        EXPECT_FALSE(dlg.BtnYes->isVisible());
        EXPECT_FALSE(dlg.BtnNo->isVisible());
        EXPECT_FALSE(dlg.ImConfirm->isVisible());
        EXPECT_TRUE(dlg.ImWarning->isVisible());
        EXPECT_EQ(dlg.ImWarning->pos(), QPoint(16, 10));
        EXPECT_EQ(dlg.width(), 440);
        QTest::keyClick(&dlg, Qt::Key_Escape);  // no No button: Escape does nothing
        EXPECT_TRUE(dlg.isVisible());
        // This tick is what makes Montrer return true below; the next run, with no tick, returns
        // false.
        Cliquer(dlg.CB);
        Cliquer(dlg.BtnOK);
    };
    EXPECT_TRUE(Montrer(QStringLiteral("Cette partie est copiée"), 1, mtWarning, mbOK));
    EXPECT_EQ(Resultat, mrOk);

    // Return answers OK just as a click on it does.
    Action = [](TDialMessageCB_OK& dlg) { QTest::keyClick(&dlg, Qt::Key_Return); };
    EXPECT_FALSE(Montrer(QStringLiteral("a"), 1, mtWarning, mbOK));
    EXPECT_EQ(Resultat, mrOk);
}

// The check box and the buttons go down by the message's lines, and the box
// grows by as much.
TEST_F(BoiteConfirmation, LinesPushTheCheckBoxAndButtonsDown)
{
    // Taken while the box is shown, so that a one-line and a three-line message can be compared.
    struct Mesure
    {
        int CB, OK, Yes, No, Hauteur;
    };
    Mesure m{};
    int hauteurLigne = 0;
    Action = [&](TDialMessageCB_OK& dlg) {
        m = {dlg.CB->y(), dlg.BtnOK->y(), dlg.BtnYes->y(), dlg.BtnNo->y(), dlg.height()};
        hauteurLigne = QFontMetrics(dlg.Lab->font()).height();
        EXPECT_GT(dlg.height(), dlg.BtnOK->geometry().bottom());
        dlg.close();
    };
    Montrer(QStringLiteral("Une ligne"), 1, mtConfirmation, mbOK);
    const Mesure une = m;
    EXPECT_EQ(une.CB, 50 + hauteurLigne);
    EXPECT_EQ(une.OK, 80 + hauteurLigne);
    EXPECT_EQ(une.Yes, une.OK);
    EXPECT_EQ(une.No, une.OK);
    Montrer(QStringLiteral("Trois\nlignes\nde texte"), 3, mtConfirmation, mbOK);
    EXPECT_EQ(m.CB - une.CB, 2 * hauteurLigne);
    EXPECT_EQ(m.OK - une.OK, 2 * hauteurLigne);
    EXPECT_EQ(m.Hauteur - une.Hauteur, 2 * hauteurLigne);
}

TEST_F(BoiteConfirmation, YesNoAndTheCloseButton)
{
    Action = [](TDialMessageCB_OK& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Confirmation");
        EXPECT_FALSE(dlg.BtnOK->isVisible());
        EXPECT_TRUE(dlg.BtnYes->isVisible());
        EXPECT_TRUE(dlg.ImConfirm->isVisible());
        EXPECT_EQ(dlg.ImConfirm->pos(), QPoint(16, 10));
        EXPECT_FALSE(dlg.ImWarning->isVisible());
        Cliquer(dlg.BtnNo);
    };
    EXPECT_FALSE(Montrer(QStringLiteral("Continuer ?"), 1, mtConfirmation, mbYesNo));
    EXPECT_EQ(Resultat, mrNo);

    Action = [](TDialMessageCB_OK& dlg) { Cliquer(dlg.BtnYes); };
    Montrer(QStringLiteral("Continuer ?"), 1, mtConfirmation, mbYesNo);
    EXPECT_EQ(Resultat, mrYes);

    // With a No button present, Escape answers No.
    Action = [](TDialMessageCB_OK& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); };
    Montrer(QStringLiteral("Continuer ?"), 1, mtConfirmation, mbYesNo);
    EXPECT_EQ(Resultat, mrNo);

    // Closed by the window's button: Cancel, and the check box still counts.
    Action = [](TDialMessageCB_OK& dlg) {
        Cliquer(dlg.CB);
        dlg.close();
    };
    EXPECT_TRUE(Montrer(QStringLiteral("Continuer ?"), 1, mtConfirmation, mbYesNo));
    EXPECT_EQ(Resultat, mrCancel);
}

// A notice (information kind) shows one picture, the information one, in
// the question's place, under the designed caption.
TEST_F(BoiteConfirmation, InformationShowsOnePicture)
{
    Action = [](TDialMessageCB_OK& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Confirmation");
        EXPECT_TRUE(dlg.ImConfirm->isVisible());
        EXPECT_FALSE(dlg.ImWarning->isVisible());
        EXPECT_EQ(dlg.ImConfirm->pos(), QPoint(16, 10));
        // The information picture is compared pixel by pixel with the style's standard icon at 32
        // by 32.
        EXPECT_EQ(dlg.ImConfirm->pixmap().toImage(),
                  dlg.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32).toImage());
        Cliquer(dlg.BtnOK);
    };
    EXPECT_FALSE(Montrer(QStringLiteral("Cette partie est copiée"), 1, mtInformation, mbOK));
    EXPECT_EQ(Resultat, mrOk);
}

// Another button set shows all three buttons; another kind leaves the box
// as designed.
TEST_F(BoiteConfirmation, OtherSetsAndKindsAsDesigned)
{
    Action = [](TDialMessageCB_OK& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Confirmation");
        EXPECT_TRUE(dlg.BtnOK->isVisible());
        EXPECT_TRUE(dlg.BtnYes->isVisible());
        EXPECT_TRUE(dlg.BtnNo->isVisible());
        EXPECT_EQ(dlg.ImConfirm->pos(), QPoint(16, 8));
        EXPECT_EQ(dlg.ImWarning->pos(), QPoint(16, 54));
        EXPECT_TRUE(dlg.ImConfirm->isVisible());
        EXPECT_TRUE(dlg.ImWarning->isVisible());
        Cliquer(dlg.BtnYes);
    };
    // The OK and Cancel set shows all three buttons and both pictures, stacked at 8 and 54; a
    // click on Yes gives mrYes.
    Montrer(QStringLiteral("Erreur"), 1, mtError, mbOKCancel);
    EXPECT_EQ(Resultat, mrYes);
    // Only the one box was opened.
    EXPECT_EQ(Executeur.NbDialogues, 1);
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of the box is written there.
TEST_F(BoiteConfirmation, Picture)
{
    QImage image;
    Action = [&](TDialMessageCB_OK& dlg) {
        // Grabbed while the box is still shown, because the image is checked after the modal run
        // has returned.
        image = dlg.grab().toImage();
        dlg.close();
    };
    Montrer(QStringLiteral("Cette partie est copiée"), 1, mtInformation, mbOK);
    EXPECT_FALSE(image.isNull());
    // The picture is written only when the variable names a folder; otherwise the test checks the
    // grab alone.
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/messagedlgcb_ok.png"));
}
