/*
 * Tests TShFileOP, which copies, moves, renames or deletes the paths in FilesList according to
 * Operation, Destination and Options when Execute is called. Execute returns false on failure or
 * refusal. Aborted reports that something was refused or skipped. FilesList is emptied after each
 * run unless KeepFilesList is set. The fixture makes a temporary folder holding src/a.txt,
 * src/b.txt and src/c.dat. Its TEnregistreurMessages records each confirmation or error box and
 * answers them in turn from Reponses. The tests cover one path per entry, asking before a folder
 * is created, collisions, links, wildcards, moves, deletion and French error text.
 */
#include "foundation/shfileop.h"

#include "support/enregistreurmessages.h"
#include "support/texteanglais.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Parent folders are made first; ASSERT_TRUE here can only leave this helper, not the calling
// test.
void Ecrire(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// An unreadable or missing file yields "<absent>", so it never matches real content, even empty
// content.
QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return "<absent>";
    return f.readAll();
}

// Hidden and system entries are listed too, so a leftover temporary file of any name shows up.
QStringList Entrees(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// QFileInfo::exists follows links and calls a dangling link absent; isSymLink also counts the link
// itself.
bool Existe(const QString& chemin)
{
    return QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink();
}

class ShFileOp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tmp.isValid());
        // Ends with '/', so relative names can be appended directly.
        R = Tmp.path() + u'/';
        Ecrire(R + "src/a.txt", "A");
        Ecrire(R + "src/b.txt", "B");
        Ecrire(R + "src/c.dat", "C");
    }

    QTemporaryDir Tmp;
    QString R;
    TEnregistreurMessages Messages;
};

}  // namespace

TEST_F(ShFileOp, EachLineIsOneItemEvenWithSemicolons)
{
    // "x;y.txt" must be copied as one name, not split into "x" and "y.txt"; the empty entry is
    // skipped without error or message.
    Ecrire(R + "src/x;y.txt", "XY");
    Ecrire(R + "src/x", "pas nommé");
    // The destination exists, so no folder confirmation is asked.
    QDir().mkpath(R + "dst");
    TShFileOP op;
    op.FilesList << R + "src/x;y.txt"
                 << "";
    op.Destination = R + "dst";
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "dst/x;y.txt"), "XY");
    EXPECT_FALSE(Existe(R + "dst/x"));
    EXPECT_TRUE(op.FilesList.isEmpty());
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(ShFileOp, CopyIntoMissingFolderAsksFirst)
{
    TShFileOP op;
    op.FilesList << R + "src/a.txt" << R + "src/b.txt";
    op.Destination = R + "neuf";
    op.KeepFilesList = true;
    // The one answer refuses to create "neuf": Execute returns false, Aborted is set, and
    // KeepFilesList keeps both entries for the retry.
    Messages.Reponses = {mrNo};
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    EXPECT_FALSE(Existe(R + "neuf"));
    EXPECT_EQ(op.FilesList.size(), 2);

    Messages.Reponses = {mrYes};
    EXPECT_TRUE(op.Execute());
    EXPECT_FALSE(op.Aborted());
    EXPECT_EQ(Lire(R + "neuf/a.txt"), "A");
    EXPECT_EQ(Lire(R + "neuf/b.txt"), "B");
    // One confirmation per run: the refused one and the accepted one.
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtConfirmation);

    op.FilesList = {R + "src/c.dat"};
    op.Destination = R + "autre/";
    // shNoConfirmMkDir creates "autre" without a box, so the count stays at 2; the trailing slash
    // is accepted.
    op.Options = {shNoConfirmMkDir};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "autre/c.dat"), "C");
    EXPECT_EQ(Messages.Messages.size(), 2u);
}

TEST_F(ShFileOp, CollisionsAskReplaceOrRename)
{
    Ecrire(R + "dst/a.txt", "ancien");
    Ecrire(R + "dst/b.txt", "ancien");
    TShFileOP op;
    op.Destination = R + "dst";
    op.KeepFilesList = true;
    op.FilesList << R + "src/a.txt" << R + "src/b.txt";
    // a.txt collides first and is refused; b.txt is replaced. The run still succeeds, but Aborted
    // reports the skip.
    Messages.Reponses = {mrNo, mrYes};
    EXPECT_TRUE(op.Execute());
    EXPECT_TRUE(op.Aborted());  // one file was skipped
    EXPECT_EQ(Lire(R + "dst/a.txt"), "ancien");
    EXPECT_EQ(Lire(R + "dst/b.txt"), "B");

    // Cancel stops the whole run, so Execute fails and a.txt keeps its old content.
    Messages.Reponses = {mrCancel};
    Ecrire(R + "src/a.txt", "A2");
    EXPECT_FALSE(op.Execute());
    EXPECT_EQ(Lire(R + "dst/a.txt"), "ancien");

    // With rename on collision, the copies go to "a - Copie.txt", then to "a - Copie (2).txt", and
    // no box is shown.
    op.Options = {shRenameOnCollision};
    op.FilesList = {R + "src/a.txt"};
    const size_t avant = Messages.Messages.size();
    EXPECT_TRUE(op.Execute());
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "dst/a - Copie.txt"), "A2");
    EXPECT_EQ(Lire(R + "dst/a - Copie (2).txt"), "A2");
    EXPECT_EQ(Messages.Messages.size(), avant);

    // shNoConfirmation replaces the existing a.txt without asking.
    op.Options = {shNoConfirmation};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "dst/a.txt"), "A2");
}

TEST_F(ShFileOp, ReplacingALinkReplacesTheLinkNotItsTarget)
{
    Ecrire(R + "cible.txt", "intact");
    QDir().mkpath(R + "dst");
    // dst/a.txt is a link to cible.txt; the copy must replace the link, leaving cible.txt as it
    // was.
    ASSERT_TRUE(QFile::link(R + "cible.txt", R + "dst/a.txt"));
    TShFileOP op;
    op.FilesList << R + "src/a.txt";
    op.Destination = R + "dst";
    op.Options = {shNoConfirmation};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "cible.txt"), "intact");
    EXPECT_FALSE(QFileInfo(R + "dst/a.txt").isSymLink());
    EXPECT_EQ(Lire(R + "dst/a.txt"), "A");
}

TEST_F(ShFileOp, CopyNeverWritesThroughALinkPlantedBesideTheTarget)
{
    // In a shared folder anyone may plant links at the names a copy could use
    // for its temporary file; the copy must neither write through them nor
    // leave a file of its own behind.
    Ecrire(R + "victime.txt", "intact");
    Ecrire(R + "dst/a.txt", "ancien");
    for (const char* suffixe : {".dravolin-copie", ".tmp", "~"})
        ASSERT_TRUE(QFile::link(R + "victime.txt", R + "dst/a.txt" + suffixe));
    // The listing includes the planted links; it must be the same afterwards, so no temporary file
    // is left and no link is touched.
    const QStringList avant = Entrees(R + "dst");
    TShFileOP op;
    op.FilesList << R + "src/a.txt";
    op.Destination = R + "dst";
    op.Options = {shNoConfirmation};
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "victime.txt"), "intact");
    EXPECT_FALSE(QFileInfo(R + "dst/a.txt").isSymLink());
    EXPECT_EQ(Lire(R + "dst/a.txt"), "A");
    EXPECT_EQ(Entrees(R + "dst"), avant);
    // The copy takes the source's permissions.
    EXPECT_EQ(QFile(R + "dst/a.txt").permissions(), QFile(R + "src/a.txt").permissions());

    // A named pipe is not a file to copy: refused at once, nothing left behind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(R + "src/tube").constData(), 0600), 0);
    TShFileOP tube;
    tube.FilesList << R + "src/tube";
    tube.Destination = R + "dst";
    tube.Options = {shNoConfirmation};
    // Execute fails for the pipe and dst stays as listed before.
    EXPECT_FALSE(tube.Execute());
    EXPECT_EQ(Entrees(R + "dst"), avant);
}

TEST_F(ShFileOp, WildcardsAndFilesOnly)
{
    // A folder named dossier.txt matches *.txt; shFilesOnly keeps it out, and c.dat fails the
    // pattern.
    QDir().mkpath(R + "src/dossier.txt");
    TShFileOP op;
    op.FilesList << R + "src/*.txt";
    op.Destination = R + "dst";
    op.Options = {shNoConfirmMkDir, shFilesOnly};
    EXPECT_TRUE(op.Execute());
    EXPECT_TRUE(Existe(R + "dst/a.txt"));
    EXPECT_TRUE(Existe(R + "dst/b.txt"));
    EXPECT_FALSE(Existe(R + "dst/c.dat"));
    EXPECT_FALSE(Existe(R + "dst/dossier.txt"));
}

TEST_F(ShFileOp, MoveAndRename)
{
    Ecrire(R + "src/sous/d.txt", "D");
    TShFileOP op;
    op.Operation = shMove;
    // The folder src itself is moved into dst, so its content ends up under dst/src.
    op.FilesList << R + "src";
    op.Destination = R + "dst/";
    op.Options = {shNoConfirmMkDir};
    EXPECT_TRUE(op.Execute());
    EXPECT_FALSE(Existe(R + "src"));
    EXPECT_EQ(Lire(R + "dst/src/sous/d.txt"), "D");

    // A folder cannot go inside itself.
    op.FilesList = {R + "dst/src"};
    // The destination lies inside the source: an mtError box, and nothing moves.
    op.Destination = R + "dst/src/sous";
    EXPECT_FALSE(op.Execute());
    ASSERT_FALSE(Messages.Messages.empty());
    EXPECT_EQ(Messages.Messages.back().Kind, mtError);
    EXPECT_TRUE(Existe(R + "dst/src/sous/d.txt"));

    // For a rename, Destination is a bare name applied in the source's own folder.
    op.Operation = shRename;
    op.FilesList = {R + "dst/src/a.txt"};
    op.Destination = "renomme.txt";
    EXPECT_TRUE(op.Execute());
    EXPECT_EQ(Lire(R + "dst/src/renomme.txt"), "A");

    // Renaming onto an existing name fails and keeps both.
    op.FilesList = {R + "dst/src/b.txt"};
    // Destination is still "renomme.txt", which now exists, so the rename fails; the list is
    // emptied anyway.
    EXPECT_FALSE(op.Execute());
    EXPECT_EQ(Lire(R + "dst/src/b.txt"), "B");
    EXPECT_TRUE(op.FilesList.isEmpty());
}

TEST_F(ShFileOp, PermanentDeletionKeepsLinkTargets)
{
    Ecrire(R + "garde/precieux.txt", "P");
    ASSERT_TRUE(QFile::link(R + "garde", R + "src/lien"));
    TShFileOP op;
    // No shAllowUndo, so deletion is permanent and asks first; answering No fails the run and
    // leaves src in place.
    op.Operation = shDelete;
    op.Options = {};
    op.FilesList << R + "src";
    Messages.Reponses = {mrNo};
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    EXPECT_TRUE(Existe(R + "src/a.txt"));

    op.FilesList << R + "src";
    Messages.Reponses = {mrYes};
    // The link inside src is removed but its target folder and file survive.
    EXPECT_TRUE(op.Execute());
    EXPECT_FALSE(Existe(R + "src"));
    EXPECT_EQ(Lire(R + "garde/precieux.txt"), "P");
    EXPECT_TRUE(Messages.Messages.back().Texte.contains("supprimer définitivement"));
}

TEST_F(ShFileOp, DeletionWithUndoGoesToTheTrash)
{
    // Keep the trash inside the test folder.
    const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME");
    // HOME and XDG_DATA_HOME point inside Tmp so the trash is R/xdg/Trash; both are restored right
    // after Execute, before any check.
    qputenv("HOME", QFile::encodeName(Tmp.path()));
    QDir().mkpath(R + "xdg");
    qputenv("XDG_DATA_HOME", QFile::encodeName(R + "xdg"));
    TShFileOP op;
    op.Operation = shDelete;
    op.Options = {shAllowUndo, shNoConfirmation};
    op.FilesList << R + "src/a.txt";
    const bool ok = op.Execute();
    qputenv("HOME", home);
    if (data.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", data);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Existe(R + "src/a.txt"));
    // The file lands in the trash's "files" folder under its own name.
    EXPECT_EQ(Lire(R + "xdg/Trash/files/a.txt"), "A");
}

TEST_F(ShFileOp, MissingSourceFailsAndEmptyListSucceeds)
{
    TShFileOP op;
    op.FilesList << R + "src/absent.txt";
    op.Destination = R + "dst";
    // A missing source fails with an error box and still empties the list; the next run, with
    // nothing to do, succeeds.
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.FilesList.isEmpty());
    EXPECT_EQ(Messages.Messages.back().Kind, mtError);
    EXPECT_TRUE(op.Execute());
}

TEST_F(ShFileOp, AFailureGivesTheSystemsReasonInFrench)
{
    // The file system's own message is English ("Not a directory"): the
    // box gives the reason in French.
    TShFileOP op;
    op.Operation = shRename;
    op.FilesList << R + "src/a.txt";
    // The path goes through b.txt, a file, so the rename fails with "not a directory", which the
    // box must give in French.
    op.Destination = R + "src/b.txt/a.txt";
    EXPECT_FALSE(op.Execute());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    const QString texte = Messages.Messages[0].Texte;
    EXPECT_TRUE(texte.endsWith(QStringLiteral("»: Un élément du chemin n'est pas un dossier"))) << texte.toStdString();
    EXPECT_EQ(TexteAnglais(texte), QString()) << texte.toStdString();
    EXPECT_EQ(Lire(R + "src/a.txt"), "A");
}
