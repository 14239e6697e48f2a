/*
 * Tests the dialog that edits simulation command lines, kept either per sheet in the document's
 * ListWc or in a separate .cos file beside the document. The fixture builds a two-sheet schema
 * with a file name in a temporary folder and derives the command file path from it. It starts in
 * document mode by clearing Options.Cir.UseFichierCommande; tests that need file mode set that
 * option before opening. Nested dialogs, such as the sheet chooser and the file dialogs, are
 * answered by TExecuteurScripte scripts, and message boxes by replies queued in the recorder. The
 * Sauver callback records the caption and the command list at snapshot time, so tests can check
 * that the snapshot comes before any change.
 */
#include "dialogs/dlg132.h"

#include "dialogs/dlg115.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/option.h"
#include "foundation/rtf.h"
#include "foundation/ui/checklistbox.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Shared schema, command-file path and snapshot records for the command dialog tests.
class CommandesOstrune : public TEtatProgrammeTest
{
protected:
    CommandesOstrune()
    {
        essai::AjouterFolio(Sch, QStringLiteral("Alim"));
        essai::AjouterFolio(Sch, QStringLiteral("Ampli"));
        // The command file is expected at the document's path with the .cos extension, which is
        // the path Cos holds.
        Sch.FileName = Dossiers.Racine() + QStringLiteral("ampli.dv5");
        Cos = Dossiers.Racine() + QStringLiteral("ampli.cos");
        // Forced off so that every test starts in document mode, whatever value the option held
        // before.
        Options.Cir.UseFichierCommande = false;
    }

    void Ouvrir(TDlg132& dlg, int folio = 0)
    {
        dlg.Sch = &Sch;
        // FolioActif counts sheets from zero, while Label1 counts from one ("Feuille 1" for sheet
        // 0).
        dlg.FolioActif = folio;
        // Commandes() is copied when the snapshot is taken, so its size shows whether the snapshot
        // saw the old lines or the new ones.
        dlg.Sauver = [this](const QString& operation) {
            Snapshots << operation;
            CommandesAuSnapshot = Commandes();
        };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    /// The document's command lines as "sheet:text", in list order.
    QStringList Commandes() const
    {
        // Only TOSCommand entries of ListWc are listed, in list order; tests rely on that order to
        // see new lines appended after the existing ones.
        QStringList l;
        PourChaque<TOSCommand>(Sch.ListWc,
                               [&](const TOSCommand& c) { l << QString::number(c.GetFolio()) + u':' + c.Text; });
        return l;
    }

    /// Types the text as key presses; a character beyond ASCII comes as the
    /// text of a key the keyboard has no code for, as an input method gives it.
    static void Taper(TDlg132& dlg, const QString& texte)
    {
        dlg.RE->setFocus();
        for (const QChar c : texte) {
            // An ASCII character goes through keyClick as a char; a character such as "é" is sent
            // with Key_unknown and its text, so it reaches the editor as typed text.
            if (c.unicode() < 0x80)
                QTest::keyClick(dlg.RE, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, dlg.RE, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The click lands six pixels from the left edge at mid-height, a point inside each kind of
    // button these tests press.
    static void Clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    static void EcrireFichier(const QString& fichier, const QByteArray& octets)
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    /// The file dialog's answer: that path, or Cancel when empty.
    static void RepondreFichier(QDialog& d, const QString& chemin)
    {
        // The script receives whatever dialog opens; here only a QFileDialog is expected, and its
        // filter and default suffix are checked each time it opens.
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->nameFilters(), QStringList{QStringLiteral("Fichier de commande Ostrune COS (*.cos)")});
        EXPECT_EQ(fd->defaultSuffix(), u"cos");
        if (chemin.isEmpty()) {
            fd->reject();
            return;
        }
        // The path typed in the name box, as a user may; accepted without the
        // dialog's own overwrite question.
        auto* nom = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        nom->setFocus();
        nom->selectAll();
        QTest::keyClick(nom, Qt::Key_Delete);
        nom->insert(chemin);
        // selectedFiles must equal the typed path before done(Accepted), which closes the dialog
        // without its own accept step and so without its overwrite question.
        ASSERT_EQ(fd->selectedFiles(), QStringList{chemin});
        d.done(QDialog::Accepted);
    }

    QStringList TextesMessages() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        return l;
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    QString Cos;
    QStringList Snapshots;
    QStringList CommandesAuSnapshot;
};

}  // namespace

// Document mode: the chosen sheet's lines are shown and replaced; the other
// sheets keep theirs.
TEST_F(CommandesOstrune, DocumentModeEditsOneSheet)
{
    essai::AjouterCommande(Sch, 0, QStringLiteral(".op"));
    essai::AjouterCommande(Sch, 1, QStringLiteral(".tran 1n 100n"));
    essai::AjouterCommande(Sch, 1, QStringLiteral(".print tran v(2)"));
    // The script answers the sheet chooser, which must open in single-selection mode preset to
    // sheet 0. Its clicks and Space toggles on items 1 and 0 end with the second sheet chosen, as
    // FolioActif == 1 checks.
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg115*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->ImposerSelectionUnSeul);
        EXPECT_EQ(dlg->FolioChoisi, 0);
        const QRect r = dlg->CLB->visualItemRect(dlg->CLB->item(1));
        QTest::mouseClick(dlg->CLB->viewport(), Qt::LeftButton, {}, r.center());
        QTest::keyClick(dlg->CLB, Qt::Key_Space);
        QTest::mouseClick(dlg->CLB->viewport(), Qt::LeftButton, {},
                          dlg->CLB->visualItemRect(dlg->CLB->item(0)).center());
        QTest::keyClick(dlg->CLB, Qt::Key_Space);
        QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    });
    TDlg132 dlg;
    Ouvrir(dlg, 0);
    EXPECT_EQ(dlg.windowTitle(), u"Commandes Ostrune");
    EXPECT_TRUE(dlg.RB1->isChecked());
    for (QToolButton* b : {dlg.SB10, dlg.SB11, dlg.SB12})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(dlg.Label1->text(), u"( Feuille 1 )");
    EXPECT_EQ(dlg.Lignes(), QStringList{QStringLiteral(".op")});

    // Text typed on sheet 0 before switching never appears in the final commands, so changing
    // sheet reloads the editor and drops unsaved edits.
    Taper(dlg, QStringLiteral("ignoré"));
    Clic(dlg.SB1);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(dlg.FolioActif, 1);
    EXPECT_EQ(dlg.Label1->text(), u"( Feuille 2 )");
    EXPECT_EQ(dlg.Lignes(), (QStringList{QStringLiteral(".tran 1n 100n"), QStringLiteral(".print tran v(2)")}));

    // Ctrl+End moves to the end of the text; two Returns and ".end" add a blank line and ".end",
    // and the blank line is kept as the command "1:".
    QTest::keyClick(dlg.RE, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(dlg.RE, Qt::Key_Return);
    QTest::keyClick(dlg.RE, Qt::Key_Return);
    Taper(dlg, QStringLiteral(".end"));
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Snapshots, QStringList{QStringLiteral("Commandes Ostrune")});
    // Three lines at snapshot time means the snapshot was taken before the two new lines were
    // appended.
    EXPECT_EQ(CommandesAuSnapshot.size(), 3);
    EXPECT_EQ(Commandes(),
              (QStringList{QStringLiteral("0:.op"), QStringLiteral("1:.tran 1n 100n"),
                           QStringLiteral("1:.print tran v(2)"), QStringLiteral("1:"), QStringLiteral("1:.end")}));
    EXPECT_FALSE(Options.Cir.UseFichierCommande);
    EXPECT_TRUE(Messages.Messages.empty());
    // Document mode never creates the .cos file.
    EXPECT_FALSE(QFile::exists(Cos));
}

// Emptying a sheet's commands leaves no empty line behind; Cancel changes
// nothing.
TEST_F(CommandesOstrune, EmptyEditorAndCancel)
{
    essai::AjouterCommande(Sch, 0, QStringLiteral(".op"));
    essai::AjouterCommande(Sch, 1, QStringLiteral(".tran 1n"));
    {
        TDlg132 dlg;
        Ouvrir(dlg, 1);
        // SB5 clears the editor; with nothing left, OK removes the sheet's command and leaves no
        // empty line behind.
        Clic(dlg.SB5);
        EXPECT_TRUE(dlg.Lignes().isEmpty());
        Clic(dlg.BitBtn2);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(Commandes(), (QStringList{QStringLiteral("0:.op"), QStringLiteral("1:.tran 1n")}));
    }
    TDlg132 dlg;
    Ouvrir(dlg, 1);
    Clic(dlg.SB5);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Commandes(), QStringList{QStringLiteral("0:.op")});
    EXPECT_EQ(Snapshots.size(), 1);
}

// Choosing the command file and pressing OK: the document's command lines go,
// the option is set, nothing is asked (nothing was typed).
TEST_F(CommandesOstrune, SwitchingToTheCommandFile)
{
    essai::AjouterCommande(Sch, 0, QStringLiteral(".op"));
    essai::AjouterCommande(Sch, 1, QStringLiteral(".tran 1n"));
    TDlg132 dlg;
    Ouvrir(dlg);
    // Choosing RB2 enables the three file buttons SB10, SB11 and SB12.
    Clic(dlg.RB2);
    for (QToolButton* b : {dlg.SB10, dlg.SB11, dlg.SB12})
        EXPECT_TRUE(b->isEnabled());
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // OK in file mode removes the document's command lines from every sheet, not only from the
    // active one.
    EXPECT_TRUE(Commandes().isEmpty());
    EXPECT_TRUE(Options.Cir.UseFichierCommande);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(Snapshots.size(), 1);
}

// File mode: a missing file is reported and the editor starts empty; typed
// commands bring the save question before anything changes.
TEST_F(CommandesOstrune, UnsavedFileQuestion)
{
    Options.Cir.UseFichierCommande = true;
    essai::AjouterCommande(Sch, 1, QStringLiteral(".tran 1n"));
    // The question quotes the path and uses a double "\r" between the path, the body and the
    // prompt.
    const QString question = u'"' + Cos + QStringLiteral("\"\r\rCe fichier a été modifié, mais pas sauvé.\r\r")
                             + QStringLiteral("Sauver ce fichier ?");
    struct Cas
    {
        const char* Nom;
        TModalResult Reponse;
        int Resultat;  // -1: still open
        bool Ecrit;
    };
    // Cancel keeps the dialog open and writes nothing; No closes it rejected without writing; Yes
    // writes the file, takes the snapshot, removes the document lines and closes it accepted.
    for (const Cas& c : {Cas{"cancel", mrCancel, -1, false}, Cas{"no", mrNo, QDialog::Rejected, false},
                         Cas{"yes", mrYes, QDialog::Accepted, true}}) {
        SCOPED_TRACE(c.Nom);
        // Removing the file before each round makes the "not found" warning appear at every
        // opening.
        QFile::remove(Cos);
        Messages.Messages.clear();
        Snapshots.clear();
        TDlg132 dlg;
        Ouvrir(dlg);
        EXPECT_TRUE(dlg.RB2->isChecked());
        ASSERT_EQ(TextesMessages(), QStringList{Cos + QStringLiteral(": Fichier non trouvé")});
        EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
        EXPECT_TRUE(dlg.Lignes().isEmpty());
        // An editor that has just been loaded, or left empty, is not dirty; only typing makes
        // FichierSale true.
        EXPECT_FALSE(dlg.FichierSale());

        Taper(dlg, QStringLiteral(".ac dec 10 1 1Meg"));
        EXPECT_TRUE(dlg.FichierSale());
        Messages.Messages.clear();
        Messages.Reponses = {c.Reponse};
        Clic(dlg.BitBtn1);
        ASSERT_EQ(TextesMessages(), QStringList{question});
        EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNoCancel);
        EXPECT_EQ(dlg.isVisible(), c.Resultat == -1);
        if (c.Resultat != -1) {
            EXPECT_EQ(dlg.result(), c.Resultat);
        }
        EXPECT_EQ(QFile::exists(Cos), c.Ecrit);
        EXPECT_EQ(Snapshots.size(), c.Ecrit ? 1 : 0);
        // The document lines go exactly when the file was written, so an empty command list goes
        // with Ecrit.
        EXPECT_EQ(Commandes().isEmpty(), c.Ecrit);
        if (c.Ecrit) {
            EXPECT_EQ(LireFichierTexteRiche(Cos), u".ac dec 10 1 1Meg");
        }
    }

    // Saved with "Enregistrer le fichier": OK asks nothing.
    QFile::remove(Cos);
    Messages.Messages.clear();
    TDlg132 dlg;
    Ouvrir(dlg);
    Taper(dlg, QStringLiteral(".op"));
    // SB11 saves to the current file and clears the dirty flag, so the following OK asks nothing.
    Clic(dlg.SB11);
    EXPECT_FALSE(dlg.FichierSale());
    Messages.Messages.clear();
    Clic(dlg.BitBtn1);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The command file keeps the lines exactly: written as RTF by the dialog and
// read back by the next one; plain files in any of the encodings are read.
TEST_F(CommandesOstrune, CommandFileRoundTrip)
{
    Options.Cir.UseFichierCommande = true;
    // These lines hold the RTF special characters {, } and \, characters beyond ASCII and an empty
    // line, so escaping is tested both ways.
    const QStringList lignes = {QStringLiteral("* Réglage à 10 €, {x} \\ y"), QString(),
                                QStringLiteral(".param R={2*Rb} ; Ω")};
    {
        // A minimal RTF body read as "vieux" shows that an existing file is parsed as RTF.
        EcrireFichier(Cos, "{\\rtf1 vieux}");
        TDlg132 dlg;
        Ouvrir(dlg);
        EXPECT_TRUE(Messages.Messages.empty());
        EXPECT_EQ(dlg.Lignes(), QStringList{QStringLiteral("vieux")});
        EXPECT_FALSE(dlg.FichierSale());
        Clic(dlg.SB5);
        Taper(dlg, lignes[0]);
        QTest::keyClick(dlg.RE, Qt::Key_Return);
        QTest::keyClick(dlg.RE, Qt::Key_Return);
        Taper(dlg, lignes[2]);
        Clic(dlg.SB11);
        EXPECT_TRUE(Messages.Messages.empty());
        Clic(dlg.BitBtn1);
    }
    {
        QFile f(Cos);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is written as RTF even though only plain text was typed.
        EXPECT_TRUE(f.readAll().startsWith("{\\rtf1"));
    }
    {
        TDlg132 dlg;
        Ouvrir(dlg);
        EXPECT_EQ(dlg.Lignes(), lignes);
    }

    // The lines joined with CRLF give the text each plain-file encoding below is built from.
    const QString texte = lignes.join(QStringLiteral("\r\n"));
    // UTF-16 little-endian with a byte-order mark: each character is written low byte first, then
    // high byte.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : texte) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    const std::vector<std::pair<const char*, QByteArray>> fichiers = {
        {"UTF-16", utf16},
        {"UTF-8", "\xEF\xBB\xBF" + texte.toUtf8()},
        {"Windows-1252", QByteArray("* R\xE9glage \xE0 10 \x80, {x} \\ y\r\n\r\n.param R={2*Rb}\r\n")},
    };
    for (const auto& [nom, octets] : fichiers) {
        SCOPED_TRACE(nom);
        EcrireFichier(Cos, octets);
        TDlg132 dlg;
        Ouvrir(dlg);
        QStringList attendu = lignes;
        if (std::string(nom) == "Windows-1252")
            attendu[2] = QStringLiteral(".param R={2*Rb}");
        EXPECT_EQ(dlg.Lignes(), attendu);
    }
}

// Run modally, as the editor opens it: a damaged command file is read as far
// as it goes; saving it at the question closes with OK.
TEST_F(CommandesOstrune, RunsModally)
{
    Options.Cir.UseFichierCommande = true;
    // The RTF has no closing brace; the reader keeps both lines, and the hex escape gives the "é"
    // that the script expects.
    EcrireFichier(Cos, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard .op\\par .tran 1n 1\\'e9");
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg132*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Lignes(), (QStringList{QStringLiteral(".op"), QStringLiteral(".tran 1n 1é")}));
        QTest::keyClick(dlg->RE, Qt::Key_End, Qt::ControlModifier);
        Taper(*dlg, QStringLiteral("0u"));
        Clic(dlg->BitBtn1);
    });
    // One Yes is queued for the unsaved-file question that OK raises after typing.
    Messages.Reponses = {mrYes};
    TDlg132 dlg;
    dlg.Sch = &Sch;
    // The script runs once the modal dialog appears and presses OK from inside it.
    EXPECT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(Messages.Messages.size(), 1u);
    // The appended "0u" joins the last line, and the saved lines come back joined with "\n".
    EXPECT_EQ(LireFichierTexteRiche(Cos), u".op\n.tran 1n 1é0u");
}

// "Ouvrir un fichier" loads another file but keeps the command file; "sous"
// makes the chosen file the command file. A write error is reported and
// leaves the text unsaved.
TEST_F(CommandesOstrune, OpenSaveAsAndWriteError)
{
    Options.Cir.UseFichierCommande = true;
    const QString autre = Dossiers.Racine() + QStringLiteral("autre.cos");
    const QString copie = Dossiers.Racine() + QStringLiteral("copie.cos");
    EcrireFichier(Cos, "{\\rtf1 .op}");
    EcrireFichier(autre, ".dc V1 0 5 0.1\r\n");
    QString reponse;
    TExecuteurScripte executeur([&](QDialog& d) { RepondreFichier(d, reponse); });
    TDlg132 dlg;
    Ouvrir(dlg);
    // The script reads reponse each time a file dialog opens, so setting it before a click decides
    // the next answer.
    reponse = autre;
    Clic(dlg.SB10);
    EXPECT_EQ(dlg.Lignes(), QStringList{QStringLiteral(".dc V1 0 5 0.1")});
    // Opening another file loads its text but keeps Cos as the command file; the loaded text is
    // not dirty.
    EXPECT_EQ(dlg.FichierCOS(), Cos);
    EXPECT_FALSE(dlg.FichierSale());

    // An empty answer cancels save-as: the command file stays the same and no copy is written.
    reponse.clear();
    Clic(dlg.SB12);
    EXPECT_EQ(dlg.FichierCOS(), Cos);
    EXPECT_FALSE(QFile::exists(copie));
    reponse = copie;
    Clic(dlg.SB12);
    EXPECT_EQ(dlg.FichierCOS(), copie);
    // Save-as writes the current text to the new file and leaves the old file with its ".op".
    EXPECT_EQ(LireFichierTexteRiche(copie), u".dc V1 0 5 0.1");
    EXPECT_EQ(LireFichierTexteRiche(Cos), u".op");
    // Three file dialogs were answered: one open, one cancelled save-as and one accepted save-as.
    EXPECT_EQ(executeur.NbDialogues, 3);

    // The folder disappears: the write fails and says why.
    reponse = Dossiers.Racine() + QStringLiteral("absent/x.cos");
    Clic(dlg.SB12);
    // The error message is checked only after typing "x" and saving, and it must name the path in
    // the missing folder.
    Taper(dlg, QStringLiteral("x"));
    EXPECT_TRUE(dlg.FichierSale());
    Messages.Messages.clear();
    Clic(dlg.SB11);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("absent/x.cos")));
    // A failed write leaves the text dirty, so the next OK would still ask to save.
    EXPECT_TRUE(dlg.FichierSale());
}

// A document without a folder: its command file is neither looked for nor
// written in the working folder; "Enregistrer" asks where.
TEST_F(CommandesOstrune, DocumentWithoutFolder)
{
    Options.Cir.UseFichierCommande = true;
    // A bare name has no folder: the dialog derives "Schéma1.cos" for its message but neither
    // reads from nor writes to the working folder.
    Sch.FileName = QStringLiteral("Schéma1.dv5");
    QString reponse;
    TExecuteurScripte executeur([&](QDialog& d) { RepondreFichier(d, reponse); });
    TDlg132 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(TextesMessages(), QStringList{QStringLiteral("Schéma1.cos: Fichier non trouvé")});
    Taper(dlg, QStringLiteral(".op"));
    Clic(dlg.SB11);
    // Without a folder, SB11 opens a file dialog; the empty answer cancels it, so the text stays
    // dirty.
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("Schéma1.cos"))));
    EXPECT_TRUE(dlg.FichierSale());
    reponse = Cos;
    // The second save is answered with Cos, which then becomes the command file.
    Clic(dlg.SB11);
    EXPECT_EQ(dlg.FichierCOS(), Cos);
    EXPECT_EQ(LireFichierTexteRiche(Cos), u".op");
}

// "+" and "-" change the whole text's size; the size is the caption and is
// kept for the next dialog with its place.
TEST_F(CommandesOstrune, FontSizeIsKept)
{
    essai::AjouterCommande(Sch, 0, QStringLiteral(".op"));
    {
        TDlg132 dlg;
        Ouvrir(dlg);
        // The editor starts at 8 points in Arial.
        EXPECT_EQ(dlg.TaillePolice(), 8);
        EXPECT_EQ(dlg.RE->document()->defaultFont().family(), u"Arial");
        // Each BFont1 click adds one point, so two clicks take 8 to 10, and the size is shown as
        // the window title.
        Clic(dlg.BFont1);
        Clic(dlg.BFont1);
        EXPECT_EQ(dlg.windowTitle(), u"10");
        EXPECT_EQ(dlg.TaillePolice(), 10);
        QTextCursor c(dlg.RE->document());
        c.movePosition(QTextCursor::NextCharacter);
        // The first character's format shows that the size applies to the text already there;
        // changing the size does not make the text dirty.
        EXPECT_EQ(c.charFormat().fontPointSize(), 10);
        EXPECT_FALSE(dlg.FichierSale());
        Clic(dlg.BitBtn2);
    }
    // The size is stored even though the dialog was closed with Cancel.
    EXPECT_EQ(TIniFile(NomFichierIni(4)).ReadInteger(QStringLiteral("Dlg132"), QStringLiteral("font"), 0), 10);
    TDlg132 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.TaillePolice(), 10);
    // BFont2 takes one point off, so the stored 10 becomes 9.
    Clic(dlg.BFont2);
    EXPECT_EQ(dlg.windowTitle(), u"9");
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of the dialog is written
// there.
TEST_F(CommandesOstrune, Picture)
{
    for (const char* ligne : {"* Ampli classe A", ".op", ".tran 1u 2m", ".ac dec 10 10 100Meg", ".print tran v(out)"})
        essai::AjouterCommande(Sch, 1, QString::fromUtf8(ligne));
    TDlg132 dlg;
    Ouvrir(dlg, 1);
    // The null check always runs, but the file is only saved when the variable names a folder.
    const QImage image = dlg.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlg132.png"));
}
