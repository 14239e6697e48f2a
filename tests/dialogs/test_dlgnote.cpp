#include "dialogs/dlgnote.h"

#include "dialogs/comboboxcolor.h"
#include "foundation/ui/controlesnommes.h"
#include "schematic/zonenote.h"

#include "foundation_ui/executeurscripte.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/legendes.h"
#include "support/ouvreurenregistreur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

/// A note with a status, a title and lines; message boxes and web links
/// recorded.
class DialogueNote : public TEtatProgrammeTest
{
protected:
    DialogueNote()
    {
        Note.Note.Statut = {10, true};
        Note.Note.Titre = {QStringLiteral("Alimentation"), true};
        Note.Line = {QStringLiteral("Vérifier le fusible"), QStringLiteral("F2")};
        Note.Police.Color = clRed;
    }

    void Ouvrir(TDlgNote& dlg)
    {
        dlg.Zn = &Note;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    static void Clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void Titre(TDlgNote& dlg, const QString& texte)
    {
        dlg.Edit1->selectAll();
        QTest::keyClicks(dlg.Edit1, texte);
    }

    TEnregistreurMessages Messages;
    TOuvreurEnregistreur Ouvreur;
    TZoneNote Note{0};
};

}  // namespace

TEST_F(DialogueNote, ShowsTheNoteAndWritesItOnOK)
{
    TDlgNote dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.windowTitle(), u"Note");
    EXPECT_EQ(dlg.size(), QSize(245, 236));
    EXPECT_EQ(dlg.Label1->text(), u"URGENT");
    EXPECT_EQ(dlg.Edit1->text(), u"Alimentation");
    EXPECT_TRUE(dlg.CBTitre->isChecked());
    EXPECT_TRUE(dlg.CBStatus->isChecked());
    ASSERT_EQ(dlg.ComboBox1->count(), 20);
    EXPECT_EQ(dlg.ComboBox1->itemText(19), u"COMMENTAIRE");
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 10);
    EXPECT_EQ(LignesMemo(dlg.Memo), Note.Line);
    EXPECT_EQ(dlg.CBC->ColorValue(), clRed);
    EXPECT_TRUE(dlg.Memo->hasFocus());

    dlg.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(dlg.Label1->text(), u"A CALCULER");
    Clic(dlg.CBStatus);
    Titre(dlg, QStringLiteral("Moteur"));
    dlg.Memo->selectAll();
    QTest::keyClicks(dlg.Memo, QStringLiteral("Fait"));
    dlg.CBC->SetColorValue(clBlue);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Note.Note.Statut, (TNote::TStatut{2, false}));
    EXPECT_EQ(Note.Note.Titre, (TNote::TTitre{QStringLiteral("Moteur"), true}));
    EXPECT_EQ(Note.Line, QStringList{QStringLiteral("Fait")});
    EXPECT_EQ(Note.Police.Color, clBlue);
    EXPECT_TRUE(Messages.Messages.empty());
}

// An empty title stays hidden whatever "Titre" says.
TEST_F(DialogueNote, EmptyTitleStaysHidden)
{
    TDlgNote dlg;
    Ouvrir(dlg);
    Titre(dlg, QString());
    dlg.Edit1->clear();
    ASSERT_TRUE(dlg.CBTitre->isChecked());
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Note.Note.Titre, (TNote::TTitre{QString(), false}));
}

// Cancel, Escape and the close button leave the note as it was.
TEST_F(DialogueNote, CancelLeavesTheNote)
{
    const TNote avant = Note.Note;
    const QStringList lignes = Note.Line;
    for (int fermeture = 0; fermeture < 3; ++fermeture) {
        SCOPED_TRACE(fermeture);
        TDlgNote dlg;
        Ouvrir(dlg);
        dlg.ComboBox1->setCurrentIndex(5);
        Titre(dlg, QStringLiteral("Autre"));
        if (fermeture == 0)
            Clic(dlg.BitBtn2);
        else if (fermeture == 1)
            QTest::keyClick(dlg.Memo, Qt::Key_Escape);
        else
            Clic(dlg.SpeedButton1);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(Note.Note, avant);
        EXPECT_EQ(Note.Line, lignes);
    }
}

// A colour that is not one of the 16 listed opens as black, and OK writes
// black unless another swatch is chosen; a status this program does not list
// is kept.
TEST_F(DialogueNote, UnlistedColourOpensAsBlack)
{
    Note.Police.Color = 0x123456;
    Note.Note.Statut.Valeur = 42;
    TDlgNote dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.CBC->ColorValue(), clBlack);
    EXPECT_EQ(dlg.CBC->currentIndex(), 0);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Note.Police.Color, clBlack);
    EXPECT_EQ(Note.Note.Statut.Valeur, 42);
}

// The link button shows over the memo with the web address of the title, else
// of the lines (an "&" of it shown once), and opens it; without one it hides.
TEST_F(DialogueNote, LinkButtonFollowsTitleAndLines)
{
    TDlgNote dlg;
    Ouvrir(dlg);
    EXPECT_TRUE(dlg.BtnLien->isHidden());
    dlg.Memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg.Memo, QStringLiteral("www.fournisseur-exemple.fr/f2"));
    ASSERT_FALSE(dlg.BtnLien->isHidden());
    EXPECT_EQ(dlg.BtnLien->text(), u"www.fournisseur-exem...");
    const QRect memo = dlg.Memo->geometry();
    EXPECT_EQ(dlg.BtnLien->geometry().bottom(), memo.bottom());
    EXPECT_TRUE(memo.contains(dlg.BtnLien->geometry()));
    Titre(dlg, QStringLiteral("http://a.fr"));
    EXPECT_EQ(dlg.BtnLien->text(), u"http://a.fr");
    Clic(dlg.BtnLien);
    ASSERT_EQ(Ouvreur.Urls.size(), 1u);
    EXPECT_EQ(Ouvreur.Urls[0], QUrl(QStringLiteral("http://a.fr")));
    Titre(dlg, QStringLiteral("http://a.fr/?x&y"));
    EXPECT_EQ(essai::TexteMontre(dlg.BtnLien), u"http://a.fr/?x&y");
    Titre(dlg, QStringLiteral("Sans lien"));
    dlg.Memo->clear();
    EXPECT_TRUE(dlg.BtnLien->isHidden());
    EXPECT_EQ(dlg.BtnLien->text(), u"Lien");
}

TEST_F(DialogueNote, ReservedCharactersRefused)
{
    for (bool dansTitre : {true, false}) {
        SCOPED_TRACE(dansTitre);
        Messages.Messages.clear();
        const TNote avant = Note.Note;
        TDlgNote dlg;
        Ouvrir(dlg);
        if (dansTitre) {
            Titre(dlg, QStringLiteral("a¤b"));
        } else {
            dlg.Memo->selectAll();
            QTest::keyClicks(dlg.Memo, QStringLiteral("x·y"));
        }
        Clic(dlg.BitBtn1);
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(u"Les caractères suivants"));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Note.Note, avant);
    }
}

// Opened on the sheet, the note has no border and stays inside the screen's
// available area, moved left and up only as far as needed.
TEST_F(DialogueNote, OpensWithoutBorderInsideTheScreen)
{
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    struct Cas
    {
        QPoint Coin;
        QPoint Attendu;
    };
    for (const Cas& c :
         {Cas{zone.topLeft() + QPoint(20, 30), zone.topLeft() + QPoint(20, 30)},
          Cas{zone.bottomRight() - QPoint(10, 10),
              QPoint(zone.x() + zone.width() - 245, zone.y() + zone.height() - 236)},
          Cas{QPoint(zone.x() + 40, zone.bottom()), QPoint(zone.x() + 40, zone.y() + zone.height() - 236)}}) {
        TDlgNote dlg;
        dlg.PlacerSansBordure(c.Coin);
        EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(dlg.pos(), c.Attendu);
    }
}

// Through the modal executor, as the note tool runs it.
TEST_F(DialogueNote, ThroughTheModalExecutor)
{
    TZoneNote zn1(0);
    TExecuteurScripte executeur([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlgNote&>(d);
        QTest::keyClicks(dlg.Memo, QStringLiteral("A revoir"));
        QTest::mouseClick(dlg.CBStatus, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    TDlgNote dlg;
    dlg.Zn = &zn1;
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(zn1.Line, QStringList{QStringLiteral("A revoir")});
    EXPECT_TRUE(zn1.Note.Statut.Visible);
    EXPECT_FALSE(zn1.Note.Titre.Visible);
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of the note with its link
// button is written there.
TEST_F(DialogueNote, Picture)
{
    Note.Line << QStringLiteral("Fiche: www.dravolin.fr/f2");
    TDlgNote dlg;
    dlg.PlacerSansBordure(QPoint(100, 100));
    Ouvrir(dlg);
    const QImage image = dlg.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlgnote.png"));
}
