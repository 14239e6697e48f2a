/*
 * Tests the mask matcher and the folder walker against a small tree that SetUp builds fresh for
 * every test in a temporary folder. Each test sets the callbacks it needs, passes a
 * semicolon-separated search string to SetSearchFile and calls Start, which returns only when the
 * walk is over. It then compares FilesFound, made relative by Relatifs, with the expected order,
 * in which a folder's own matches come before its subfolders.
 */
#include "foundation/filesearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Creates any missing parent folders first, so nested paths need no separate mkdir; a failing
// ASSERT leaves only this helper, and the failure is still recorded for the test.
void Creer(const QString& chemin)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class FileSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tmp.isValid());
        // The trailing slash lets paths be built by plain concatenation and makes mid(R.size())
        // yield paths relative to the root.
        R = Tmp.path() + u'/';
        Creer(R + "a.txt");
        Creer(R + "B.TXT");
        Creer(R + "c.xsy");
        Creer(R + "sub/d.txt");
        Creer(R + "sub/deep/e.txt");
        Creer(R + "sub/deep/f.dat");
        Creer(R + "zz.txt/g.txt");  // a folder whose name matches the mask
    }

    QStringList Relatifs(const QStringList& liste) const
    {
        QStringList r;
        for (const QString& s : liste)
            r << (s.startsWith(R) ? s.mid(R.size()) : s);
        return r;
    }

    QTemporaryDir Tmp;
    QString R;
};

}  // namespace

// Matching ignores case, "*.*" also accepts a name without a dot, an empty mask accepts nothing,
// and a semicolon inside a single mask is an ordinary character.
TEST(MasqueFichier, CorrespondancesWindows)
{
    struct Cas
    {
        const char* nom;
        const char* masque;
        bool attendu;
    };
    const Cas cas[] = {
        {"a.txt", "*.txt", true}, {"A.TXT", "*.txt", true}, {"a.txt.bak", "*.txt", false}, {"noext", "*.*", true},
        {"abc", "abc.*", true},   {"abc.d", "abc.*", true}, {"abc", "a?c", true},          {"ac", "a?c", false},
        {"x.txt", "", false},     {"lib.xsy", "*", true},   {"a;b.txt", "a;b.txt", true},  {"aXbXc", "a*b*c", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(NomCorrespondAuMasque(QString::fromUtf8(c.nom), QString::fromUtf8(c.masque)), c.attendu)
            << c.nom << " / " << c.masque;
}

TEST_F(FileSearch, OwnMatchesBeforeSubfolders)
{
    TFileSearch fs;
    QStringList dossiers, trouves;
    int fins = 0;
    fs.OnChangeFolder = [&](const QString& d, const TSearchRec& r) { dossiers << d.mid(R.size()) + "|" + r.Name; };
    fs.OnFileFind = [&](const QString& d, const TSearchRec& r) { trouves << d + r.Name; };
    fs.OnFinish = [&] {
        ++fins;
        // OnFinish runs once, while the search still counts as running; Searching turns false only
        // after Start returns.
        EXPECT_TRUE(fs.Searching());
    };
    fs.SetSearchFile(R + "*.txt");
    fs.Start();
    EXPECT_FALSE(fs.Searching());
    EXPECT_EQ(fins, 1);
    // zz.txt is listed as a match because the folder's own name fits the mask, and its contents
    // come after those of sub.
    const QStringList attendu = {"a.txt", "B.TXT", "zz.txt", "sub/d.txt", "sub/deep/e.txt", "zz.txt/g.txt"};
    EXPECT_EQ(Relatifs(fs.FilesFound()), attendu);
    EXPECT_EQ(trouves, fs.FilesFound());
    const QString racine = QFileInfo(Tmp.path()).fileName();
    EXPECT_EQ(dossiers, QStringList({"|" + racine, "sub/|sub", "sub/deep/|deep", "zz.txt/|zz.txt"}));
}

TEST_F(FileSearch, WithoutRecursionAndSeveralItems)
{
    TFileSearch fs;
    fs.RecurseSubFolders = false;
    QStringList dossiers;
    fs.OnChangeFolder = [&](const QString& d, const TSearchRec&) { dossiers << d.mid(R.size()); };
    // Each item after the first is relative to the folder of the one before.
    fs.SetSearchFile(R + "*.xsy;*.txt;sub/deep/*.dat;*.txt");
    fs.Start();
    EXPECT_EQ(Relatifs(fs.FilesFound()),
              QStringList({"c.xsy", "a.txt", "B.TXT", "zz.txt", "sub/deep/f.dat", "sub/deep/e.txt"}));
    // Each item reports its folder, even when the same folder comes twice.
    EXPECT_EQ(dossiers, QStringList({"", "", "sub/deep/", "sub/deep/"}));
}

TEST_F(FileSearch, StopEndsEveryListingButFinishes)
{
    TFileSearch fs;
    QStringList dossiers;
    bool fini = false;
    fs.OnChangeFolder = [&](const QString& d, const TSearchRec&) { dossiers << d.mid(R.size()); };
    fs.OnFileFind = [&](const QString&, const TSearchRec& r) {
        // Setting Stop inside a callback ends the walk, so e.txt in sub/deep is never reported.
        if (r.Name == "d.txt")
            fs.Stop = true;
    };
    fs.OnFinish = [&] { fini = true; };
    fs.SetSearchFile(R + "*.txt;sub/deep/*.dat");
    fs.Start();
    EXPECT_TRUE(fini);
    EXPECT_EQ(Relatifs(fs.FilesFound()), QStringList({"a.txt", "B.TXT", "zz.txt", "sub/d.txt"}));
    // The second item still enters its folder but lists nothing.
    EXPECT_EQ(dossiers, QStringList({"", "sub/", "sub/deep/"}));
}

TEST_F(FileSearch, PendingEventsRunDuringTheSearch)
{
    TFileSearch fs;
    // No other event loop runs here, so this timer can only fire if Start processes pending events
    // between entries.
    QTimer::singleShot(0, [&] { fs.Stop = true; });
    fs.SetSearchFile(R + "*.*");
    fs.Start();
    // The timer fired after the first entry.
    EXPECT_EQ(fs.FilesFound().size(), 1);
}

TEST_F(FileSearch, SymbolicLinkLoopIsEnteredOnce)
{
    // One link loops back to the root and the other to its own folder; e.txt must still be
    // reported once.
    ASSERT_TRUE(QFile::link(R, R + "sub/boucle"));
    ASSERT_TRUE(QFile::link(R + "sub/deep", R + "sub/deep/soi"));
    TFileSearch fs;
    fs.SetSearchFile(R + "e.txt");
    fs.Start();
    EXPECT_EQ(Relatifs(fs.FilesFound()), QStringList({"sub/deep/e.txt"}));
}

TEST_F(FileSearch, MissingFolderAndShortString)
{
    TFileSearch fs;
    // Starting with a non-empty Name proves that the callback really ran and passed an empty
    // record for the missing folder.
    TSearchRec vu{"x", 1, 2, {}};
    fs.OnChangeFolder = [&](const QString&, const TSearchRec& r) { vu = r; };
    fs.SetSearchFile(R + "absent/*.txt");
    fs.Start();
    EXPECT_TRUE(fs.FilesFound().isEmpty());
    EXPECT_TRUE(vu.Name.isEmpty());

    fs.SetSearchFile(QString(300, u'x'));
    EXPECT_EQ(fs.SearchFile().size(), 255);
}

TEST_F(FileSearch, ItemWithoutFolderSearchesTheCurrentFolder)
{
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(R + "sub/deep"));
    TFileSearch fs;
    fs.SetSearchFile("*.dat");
    fs.Start();
    QDir::setCurrent(avant);
    // An item without a folder part yields bare names, without the current folder as a prefix.
    EXPECT_EQ(fs.FilesFound(), QStringList({"f.dat"}));
}
