/*
 * Drives the text-zone dialog with simulated keyboard and mouse input and checks what it writes
 * back into a TZoneTexte. The fixture gives the dialog a zone, a mode and a Sauver callback. That
 * callback records the operation caption and the zone's lines at the moment it runs, so a test can
 * tell whether the snapshot came before the zone changed. Message boxes and opened links go to
 * recorder members instead of the screen. Dialog state lives in a temporary folder, so the stored
 * font can be read back from the ini file between dialogs.
 */
#include "dialogs/dlg131.h"

#include "dialogs/saisiepolice.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/ui/controlesnommes.h"
#include "model/zonetexte.h"

#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/legendes.h"
#include "support/ouvreurenregistreur.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// A zone of two lines, the dialog-state file in a temporary folder, the
/// message boxes and the web links recorded.
class DialogueZoneTexte : public TEtatProgrammeTest
{
protected:
    // Every test starts from these two lines; a test that needs other content overwrites Zone.Line
    // before opening the dialog.
    DialogueZoneTexte()
    {
        Zone.Line = {QStringLiteral("Alimentation"), QStringLiteral("24 V")};
        // The value 6 is what ModifyWritesOnlyOnOK expects the alignment box to show as "Centré".
        Zone.AlignH = 6;
    }

    // Must run before any simulated input, because key and mouse events are only sent once the
    // window is exposed.
    void Ouvrir(TDlg131& dlg, TZoneTexte& zone, TDlgActionMode mode)
    {
        dlg.Zt = &zone;
        dlg.ActionMode = mode;
        // The callback copies zone.Line when it runs, so LignesAuSauver shows whether the snapshot
        // saw the old lines or the new ones; the zone is captured by reference and must outlive
        // the dialog.
        dlg.Sauver = [this, &zone](const QString& op) {
            Operations << op;
            LignesAuSauver = zone.Line;
        };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Selecting everything first makes the typed text replace the whole memo instead of being
    // inserted at the cursor.
    static void Remplacer(TDlg131& dlg, const QString& texte)
    {
        dlg.Memo->selectAll();
        QTest::keyClicks(dlg.Memo, texte);
    }

    static void Clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TOuvreurEnregistreur Ouvreur;
    TZoneTexte Zone{1};
    QStringList Operations;
    QStringList LignesAuSauver;
};

}  // namespace

// A zone without lines or with one empty line is refused, two empty lines
// are a zone; a line with a reserved character is refused and kept for
// correction.
TEST_F(DialogueZoneTexte, EmptyAndReservedRefused)
{
    // Each case holds an input script, the expected warning prefix (an empty string means
    // accepted) and the lines the zone must end with.
    struct Cas
    {
        const char* Nom;
        std::function<void(TDlg131&)> Saisie;
        QString Message;  // empty: accepted
        QStringList Lignes;
    };
    const QString vide = QStringLiteral("Une zone de texte ne peut être vide");
    // The empty cases click Button2 first; as LinkButtonFollowsTheLines shows, Button2 empties the
    // memo, so the preset "avant" does not remain.
    const std::vector<Cas> cas = {
        {"nothing", [](TDlg131& d) { Clic(d.Button2); }, vide, {}},
        {"one empty line",
         [](TDlg131& d) {
             Clic(d.Button2);
             QTest::keyClick(d.Memo, Qt::Key_Return);
         },
         vide,
         {}},
        {"two empty lines",
         [](TDlg131& d) {
             Clic(d.Button2);
             QTest::keyClick(d.Memo, Qt::Key_Return);
             QTest::keyClick(d.Memo, Qt::Key_Return);
         },
         QString(),
         {QString(), QString()}},
        {"reserved", [](TDlg131& d) { Remplacer(d, QStringLiteral("a·b")); }, QStringLiteral("Les caractères"), {}},
        {"lines",
         [](TDlg131& d) {
             Remplacer(d, QStringLiteral("Un"));
             QTest::keyClick(d.Memo, Qt::Key_Return);
             QTest::keyClick(d.Memo, Qt::Key_Return);
             QTest::keyClicks(d.Memo, QStringLiteral("trois"));
         },
         QString(),
         {QStringLiteral("Un"), QString(), QStringLiteral("trois")}},
    };
    // Each case gets a fresh zone preset to "avant" and a fresh dialog, and the message list is
    // cleared, so one case's warning cannot count in the next.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Messages.Messages.clear();
        TZoneTexte zone(1);
        zone.Line = {QStringLiteral("avant")};
        TDlg131 dlg;
        Ouvrir(dlg, zone, aModifier);
        c.Saisie(dlg);
        Clic(dlg.BitBtn1);
        // On a refusal the dialog must stay visible and the zone keep "avant", which shows that
        // validation runs before anything is written.
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Messages.Messages.empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(zone.Line, c.Lignes);
        } else {
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(c.Message));
            EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(zone.Line, QStringList{QStringLiteral("avant")});
        }
    }
}

// Modifying: the snapshot is taken under the caption before the zone
// changes; OK writes lines, alignment and font; Cancel writes nothing.
TEST_F(DialogueZoneTexte, ModifyWritesOnlyOnOK)
{
    {
        // The dialog lives in its own block, so it is destroyed before the checks; this shows that
        // Cancel writes nothing, even when the dialog is torn down.
        TDlg131 dlg;
        Ouvrir(dlg, Zone, aModifier);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier une zone de texte");
        EXPECT_EQ(LignesMemo(dlg.Memo), Zone.Line);
        EXPECT_EQ(dlg.CBAlign->currentText(), u"Centré");
        EXPECT_FALSE(dlg.SP->OrientationV());
        EXPECT_EQ(dlg.SP->TexteIn, u"Zone de texte");
        Remplacer(dlg, QStringLiteral("Autre"));
        dlg.CBAlign->setCurrentIndex(2);
        dlg.SP->MenuClick(3);
        // BitBtn2 is Cancel: the new text, the alignment and the font change are all dropped.
        Clic(dlg.BitBtn2);
    }
    EXPECT_EQ(Zone.Line, (QStringList{QStringLiteral("Alimentation"), QStringLiteral("24 V")}));
    EXPECT_EQ(Zone.AlignH, 6);
    EXPECT_TRUE(Operations.isEmpty());
    const int haut = Zone.Police.Haut;
    {
        TDlg131 dlg;
        Ouvrir(dlg, Zone, aModifier);
        Remplacer(dlg, QStringLiteral("Autre"));
        dlg.CBAlign->setCurrentIndex(2);
        dlg.SP->MenuClick(3);
        // BitBtn1 is OK; the same three edits are now written to the zone.
        Clic(dlg.BitBtn1);
    }
    EXPECT_EQ(Operations, QStringList{QStringLiteral("Modifier une zone de texte")});
    // The old two lines at snapshot time show that the callback ran before "Autre" was written
    // into the zone.
    EXPECT_EQ(LignesAuSauver, (QStringList{QStringLiteral("Alimentation"), QStringLiteral("24 V")}));
    EXPECT_EQ(Zone.Line, QStringList{QStringLiteral("Autre")});
    EXPECT_EQ(Zone.AlignH, 2);
    // Menu entry 3 of the font input adds 100 to the height; for example, a height of 300 becomes
    // 400.
    EXPECT_EQ(Zone.Police.Haut, haut + 100);
}

// Lines come back as they were, empty lines and no-break spaces included.
TEST_F(DialogueZoneTexte, LinesKeptAsTheyAre)
{
    // Leading, inner and trailing empty lines and a no-break space must survive the memo round
    // trip unchanged when OK is pressed without editing.
    Zone.Line = {QString(), QStringLiteral("12\u00A0V"), QString(), QStringLiteral("fin"), QString()};
    const QStringList avant = Zone.Line;
    TDlg131 dlg;
    Ouvrir(dlg, Zone, aModifier);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Zone.Line, avant);
}

// The link button shows the first web address of the lines, cut to 25
// characters (an "&" of it shown once), and opens it.
TEST_F(DialogueZoneTexte, LinkButtonFollowsTheLines)
{
    TDlg131 dlg;
    Ouvrir(dlg, Zone, aModifier);
    EXPECT_FALSE(dlg.BtnLien->isEnabled());
    EXPECT_EQ(dlg.BtnLien->text(), u"Lien");
    Remplacer(dlg, QStringLiteral("Doc:"));
    QTest::keyClick(dlg.Memo, Qt::Key_Return);
    // The address sits in the middle of the second line, so detection searches inside the text and
    // not only whole lines.
    QTest::keyClicks(dlg.Memo, QStringLiteral("voir https://www.exemple.fr/notes/moteur.pdf ici"));
    EXPECT_TRUE(dlg.BtnLien->isEnabled());
    // The button keeps the first 25 characters of the address and adds "...".
    EXPECT_EQ(dlg.BtnLien->text(), u"https://www.exemple.fr/no...");
    Clic(dlg.BtnLien);
    ASSERT_EQ(Ouvreur.Urls.size(), 1u);
    EXPECT_EQ(Ouvreur.Urls[0], QUrl(QStringLiteral("https://www.exemple.fr/notes/moteur.pdf")));
    // An address that starts with www and is shorter than 25 characters is shown whole, without
    // "...".
    Remplacer(dlg, QStringLiteral("www.a.fr"));
    EXPECT_EQ(dlg.BtnLien->text(), u"www.a.fr");
    Remplacer(dlg, QStringLiteral("www.a.fr/?x=1&y=2"));
    // Comparing the text as shown, not text(), checks that the "&" is not taken as a keyboard
    // shortcut marker.
    EXPECT_EQ(essai::TexteMontre(dlg.BtnLien), u"www.a.fr/?x=1&y=2");
    Clic(dlg.BtnLien);
    ASSERT_EQ(Ouvreur.Urls.size(), 2u);
    EXPECT_EQ(Ouvreur.Urls[1], QUrl(QStringLiteral("http://www.a.fr/?x=1&y=2")));
    // Once the memo is emptied no address is left, so the link button is disabled and focus
    // returns to the memo.
    Clic(dlg.Button2);
    EXPECT_FALSE(dlg.BtnLien->isEnabled());
    EXPECT_TRUE(dlg.Memo->hasFocus());
}

// "--> Copier" puts the selection on the clipboard.
TEST_F(DialogueZoneTexte, CopyTheSelection)
{
    TDlg131 dlg;
    Ouvrir(dlg, Zone, aModifier);
    // The cursor selects positions 0 to 5, so the clipboard must hold the first five characters of
    // "Alimentation".
    QTextCursor c = dlg.Memo->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    dlg.Memo->setTextCursor(c);
    Clic(dlg.Button3);
    EXPECT_EQ(QApplication::clipboard()->text(), u"Alime");
}

// Placing starts with the last font and keeps it, also after Cancel.
TEST_F(DialogueZoneTexte, PlacingKeepsTheFont)
{
    // This font differs from the default in both name and height, so a stored copy can be told
    // apart from PoliceDefaut.
    TPolice police = PoliceDefaut;
    police.Nom = QStringLiteral("Courier New");
    police.Haut = 550;
    {
        TZoneTexte zt1(0);
        TDlg131 dlg;
        Ouvrir(dlg, zt1, aPlacer);
        EXPECT_EQ(dlg.windowTitle(), u"Placer une zone de texte");
        // On the first placement no font is stored yet, so the new zone starts with PoliceDefaut.
        EXPECT_EQ(zt1.Police, PoliceDefaut);
        Remplacer(dlg, QStringLiteral("Note"));
        dlg.SP->SetPolice(police);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(zt1.Police, police);
    }
    // Reading the ini file directly checks that OK stores the font for later dialogs, not only
    // that it is applied to this zone.
    const TIniFile ini(NomFichierIni(4));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dlg131"), QStringLiteral("police"), QString()), PoliceEnTexte(police));
    {
        TZoneTexte zt1(0);
        TDlg131 dlg;
        Ouvrir(dlg, zt1, aPlacer);
        EXPECT_EQ(zt1.Police, police);
        EXPECT_EQ(dlg.SP->Police(), police);
        // Cancel after placing takes no snapshot, and the stored font was already applied to the
        // new zone when the dialog opened.
        Clic(dlg.BitBtn2);
    }
    EXPECT_TRUE(Operations.isEmpty());
    // A damaged font record does not keep the dialog from opening.
    TIniFile(NomFichierIni(4)).WriteString(QStringLiteral("Dlg131"), QStringLiteral("police"), QStringLiteral("x·y·"));
    TZoneTexte zt1(0);
    TDlg131 dlg;
    Ouvrir(dlg, zt1, aPlacer);
    EXPECT_EQ(zt1.Police, PoliceDefaut);
    EXPECT_TRUE(Messages.Messages.empty());
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of the dialog is written
// there.
TEST_F(DialogueZoneTexte, Picture)
{
    Zone.Line = {QStringLiteral("Carte de commande moteur"), QStringLiteral("Révision B"),
                 QStringLiteral("Documentation: www.dravolin.fr/moteur")};
    TDlg131 dlg;
    Ouvrir(dlg, Zone, aModifier);
    // grab() renders the window into a pixmap; the null check always runs, but the file is only
    // saved when the variable names a folder.
    const QImage image = dlg.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlg131.png"));
}
