#include "dialogs/dlg106.h"

#include "dialogs/saisiepolice.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "model/dessin.h"

#include "dialogs/dlgobjetsessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

namespace {

class DialogueDessinTexte : public TDialogueObjetTest
{
protected:
    /// A new drawing of that kind from A1 to A2, in the default font set by
    /// kind as the drawing tool does before showing the dialog.
    static void Dessin(TDessinDaT& d, TDessinAvecTexte tipe, TPoint a1, TPoint a2)
    {
        d.Tipe = tipe;
        d.A1 = a1;
        d.A2 = a2;
        d.Police = PoliceDefaut;
        d.AffecterPoliceSelonDessin();
    }

    void Preparer(TDlg106& dlg, TDessinDaT& d, TDlgActionMode mode)
    {
        dlg.Dat = &d;
        dlg.ActionMode = mode;
        dlg.AfficherAngleAuto = d.Tipe == dat_flV || d.Tipe == dat_flD;
        dlg.Sauver = [this](const QString& op) { Instantanes << op; };
    }

    /// Places a drawing of that kind through the dialog: what it proposed,
    /// then the text typed and OK (or Cancel).
    QString Placer(TDessinDaT& d, const QString& texte, bool ok = true)
    {
        TDlg106 dlg;
        Preparer(dlg, d, aPlacer);
        Montrer(dlg);
        const QString propose = dlg.Edit1->text();
        Taper(dlg.Edit1, texte);
        Clic(ok ? dlg.BitBtn1 : dlg.BitBtn2);
        return propose;
    }

    QString Cle(const QString& cle) const
    {
        return TIniFile(NomFichierIni(4)).ReadString(QStringLiteral("Dlg106"), cle, QStringLiteral("<absent>"));
    }

    QStringList Instantanes;
};

}  // namespace

// Each kind proposes the last text typed for it, its letter the first time;
// Cancel keeps the text too.
TEST_F(DialogueDessinTexte, ProposesTheLastTextOfItsKind)
{
    struct Cas
    {
        TDessinAvecTexte Tipe;
        const char* Cle;
        const char* Defaut;
        const char* Invite;
    };
    for (const Cas& c :
         {Cas{dat_fct, "fct", "F", "Nom de la fonction: "}, Cas{dat_flV, "flv", "X", "Nom de la tension: "},
          Cas{dat_flI, "fli", "I", "Nom du courant: "}, Cas{dat_flD, "flD", "U", "Texte sur la double flèche: "}}) {
        SCOPED_TRACE(c.Cle);
        TDessinDaT d;
        Dessin(d, c.Tipe, TPoint(0, 0), TPoint(2000, 1000));
        {
            TDlg106 dlg;
            Preparer(dlg, d, aPlacer);
            Montrer(dlg);
            EXPECT_EQ(dlg.windowTitle(), u"Saisir...");
            EXPECT_EQ(dlg.Label1->text(), QString::fromUtf8(c.Invite));
            EXPECT_EQ(dlg.Edit1->text(), QString::fromLatin1(c.Defaut));
            EXPECT_EQ(dlg.Edit1->cursorPosition(), 1);
            Taper(dlg.Edit1, QString::fromLatin1(c.Defaut) + u'2');
            Clic(dlg.BitBtn1);
        }
        EXPECT_EQ(d.Text, QString::fromLatin1(c.Defaut) + u'2');
        EXPECT_EQ(Cle(QString::fromLatin1(c.Cle)), QString::fromLatin1(c.Defaut) + u'2');
        EXPECT_EQ(Placer(d, QStringLiteral("annulé"), false), QString::fromLatin1(c.Defaut) + u'2');
        EXPECT_EQ(d.Text, QString::fromLatin1(c.Defaut) + u'2') << "Cancel changes nothing";
        EXPECT_EQ(Placer(d, QString()), u"annulé");
    }
    EXPECT_TRUE(Instantanes.isEmpty());
    EXPECT_NE(Cle(QStringLiteral("police")), u"<absent>");
}

// "Double flèche" turns a voltage arrow into a double arrow and is kept for
// the next voltage arrow; the prompt follows the button.
TEST_F(DialogueDessinTexte, VoltageArrowBecomesDoubleAndTheChoiceIsKept)
{
    TDessinDaT d;
    Dessin(d, dat_flV, TPoint(0, 0), TPoint(2000, 0));
    {
        TDlg106 dlg;
        Preparer(dlg, d, aPlacer);
        Montrer(dlg);
        EXPECT_TRUE(dlg.RBflV->isEnabled());
        EXPECT_FALSE(dlg.RBflV->isChecked());
        EXPECT_FALSE(dlg.RBflD->isChecked());
        Clic(dlg.RBflD);
        EXPECT_EQ(dlg.Label1->text(), u"Texte sur la double flèche: ");
        Clic(dlg.RBflV);
        EXPECT_EQ(dlg.Label1->text(), u"Nom de la tension: ");
        Clic(dlg.RBflD);
        Clic(dlg.BitBtn1);
    }
    EXPECT_EQ(d.Tipe, dat_flD);
    EXPECT_EQ(Cle(QStringLiteral("RBfl")), u"2");

    TDessinDaT suivante;
    Dessin(suivante, dat_flV, TPoint(0, 0), TPoint(0, 2000));
    TDlg106 dlg;
    Preparer(dlg, suivante, aPlacer);
    Montrer(dlg);
    EXPECT_TRUE(dlg.RBflD->isChecked());
    EXPECT_EQ(dlg.Label1->text(), u"Texte sur la double flèche: ");
}

// A current arrow and a function box: no kind buttons, no automatic angle;
// the kind stays whatever the buttons show.
TEST_F(DialogueDessinTexte, OtherKindsKeepTheirKind)
{
    TIniFile(NomFichierIni(4)).WriteInteger(QStringLiteral("Dlg106"), QStringLiteral("RBfl"), 2);
    for (TDessinAvecTexte tipe : {dat_flI, dat_fct}) {
        TDessinDaT d;
        Dessin(d, tipe, TPoint(0, 0), TPoint(2000, 1000));
        TDlg106 dlg;
        Preparer(dlg, d, aPlacer);
        Montrer(dlg);
        EXPECT_FALSE(dlg.RBflV->isEnabled());
        EXPECT_FALSE(dlg.RBflD->isEnabled());
        EXPECT_FALSE(dlg.Label2->isEnabled());
        EXPECT_FALSE(dlg.CBAngle->isEnabled());
        EXPECT_FALSE(dlg.LabAn->isVisible());
        EXPECT_EQ(dlg.Label1->text(), tipe == dat_flI ? u"Nom du courant: " : u"Nom de la fonction: ");
        Clic(dlg.BitBtn1);
        EXPECT_EQ(d.Tipe, tipe);
    }
}

// Modifying a vertical voltage arrow whose text is vertical: the automatic
// angle is ticked and the arrow's angle shown; OK takes one snapshot named by
// the prompt.
TEST_F(DialogueDessinTexte, ModifyShowsTheArrowAngle)
{
    TDessinDaT d;
    Dessin(d, dat_flV, TPoint(1000, 3000), TPoint(1000, 1000));
    d.Text = QStringLiteral("U1");
    ASSERT_EQ(d.Police.Angle, 90);
    TDlg106 dlg;
    Preparer(dlg, d, aModifier);
    Montrer(dlg);
    EXPECT_EQ(dlg.Edit1->text(), u"U1");
    EXPECT_TRUE(dlg.RBflV->isChecked());
    EXPECT_TRUE(dlg.CBAngle->isEnabled());
    EXPECT_TRUE(dlg.CBAngle->isChecked());
    EXPECT_EQ(dlg.LabAn->text(), u"[ Angle flèche: 90° ]");
    EXPECT_TRUE(dlg.SPPolice->OrientationV());
    EXPECT_TRUE(dlg.SPPolice->OrientationX());
    dlg.SPPolice->ModifierAngle(0, true);
    Taper(dlg.Edit1, QStringLiteral("U2"));
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Instantanes, QStringList{QStringLiteral("Nom de la tension: ")});
    EXPECT_EQ(d.Text, u"U2");
    EXPECT_EQ(d.Police.Angle, 0);
    EXPECT_EQ(d.Tipe, dat_flV);
    EXPECT_EQ(Cle(QStringLiteral("flv")), u"<absent>") << "modifying keeps no state";

    TDessinDaT oblique;
    Dessin(oblique, dat_flV, TPoint(0, 0), TPoint(1000, 1000));
    oblique.Police.Angle = 0;
    TDlg106 autre;
    Preparer(autre, oblique, aModifier);
    Montrer(autre);
    EXPECT_FALSE(autre.CBAngle->isChecked());
    EXPECT_EQ(autre.LabAn->text(), u"[ Angle flèche: 45° ]");
}

// A reserved character keeps the dialog open; an empty text is accepted.
TEST_F(DialogueDessinTexte, ForbiddenCharactersAreRefused)
{
    TDessinDaT d;
    Dessin(d, dat_fct, TPoint(0, 0), TPoint(2000, 1000));
    d.Text = QStringLiteral("F1");
    TDlg106 dlg;
    Preparer(dlg, d, aModifier);
    Montrer(dlg);
    Taper(dlg.Edit1, QStringLiteral("F\u00B72"));
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages().size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(d.Text, u"F1");
    EXPECT_TRUE(Instantanes.isEmpty());
    Taper(dlg.Edit1, QString());
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(d.Text, u"");
}

// The wheel over the form's font entry steps its height, as over the entry.
TEST_F(DialogueDessinTexte, WheelOnTheFormStepsTheFont)
{
    TDessinDaT d;
    Dessin(d, dat_fct, TPoint(0, 0), TPoint(2000, 1000));
    TDlg106 dlg;
    Preparer(dlg, d, aPlacer);
    Montrer(dlg);
    const int haut = dlg.SPPolice->Police().Haut;
    const QPoint global = dlg.SPPolice->mapToGlobal(QPoint(10, dlg.SPPolice->height() / 2));
    QWheelEvent roue(dlg.mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    if (QApplication::widgetAt(global) == nullptr)
        GTEST_SKIP() << "no window under a screen point on this platform";
    QApplication::sendEvent(&dlg, &roue);
    EXPECT_EQ(dlg.SPPolice->Police().Haut, haut + 100);
}

TEST_F(DialogueDessinTexte, ModalRunDrivenByTheUser)
{
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg106*>(&d);
        ASSERT_NE(dlg, nullptr);
        Taper(dlg->Edit1, QStringLiteral("Alim"));
        QTest::keyClick(dlg->Edit1, Qt::Key_Return);
    });
    TDessinDaT d;
    Dessin(d, dat_fct, TPoint(0, 0), TPoint(2000, 1000));
    TDlg106 dlg;
    Preparer(dlg, d, aPlacer);
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(d.Text, u"Alim");
}

TEST_F(DialogueDessinTexte, Picture)
{
    TDessinDaT d;
    Dessin(d, dat_flV, TPoint(0, 0), TPoint(2000, 0));
    TDlg106 dlg;
    Preparer(dlg, d, aPlacer);
    Montrer(dlg);
    Capturer(dlg, QStringLiteral("dlg106"));
}

// The opener's prompt replaces the kind's, stays when the kind buttons are
// clicked, and names the undo step.
TEST_F(DialogueDessinTexte, OpenersPromptHolds)
{
    TDessinDaT d;
    Dessin(d, dat_flV, TPoint(0, 0), TPoint(2000, 0));
    d.Text = QStringLiteral("U1");
    TDlg106 dlg;
    Preparer(dlg, d, aModifier);
    dlg.Invite = QStringLiteral("Nouveau nom de la tension:");
    Montrer(dlg);
    EXPECT_EQ(dlg.Label1->text(), dlg.Invite);
    Clic(dlg.RBflD);
    EXPECT_EQ(dlg.Label1->text(), dlg.Invite);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Instantanes, QStringList{dlg.Invite});
    EXPECT_EQ(d.Tipe, dat_flD);
}
