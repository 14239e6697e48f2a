// Where /proc does not show the program its own descriptors, and where there
// is no /proc at all: its start shows no box, and its own save writes the
// document and its newest copy, as the rule check writes the journal's page,
// with no file left beside them. Run by the test_endtoend_sansproc entry
// (sansproc.h); skipped where /proc cannot be hidden.

#include "programme.h"
#include "sansproc.h"

#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/htmljournal.h"
#include "schematic/schema.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <optional>
#include <sys/mount.h>

namespace {

using namespace e2e;

/// An empty folder on /proc while it lives (the process's mount namespace is
/// its own already).
class TSansProcDuTout
{
public:
    TSansProcDuTout()
    {
        FMonte = ::mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k,mode=0555") == 0;
    }
    ~TSansProcDuTout()
    {
        if (FMonte)
            ::umount2("/proc", MNT_DETACH);
    }
    TSansProcDuTout(const TSansProcDuTout&) = delete;
    TSansProcDuTout& operator=(const TSansProcDuTout&) = delete;
    bool Monte() const { return FMonte; }

private:
    bool FMonte = false;
};

class SansProc : public EchelleTest
{
protected:
    SansProc() : EchelleTest(QStringLiteral("sansproc")) {}
    void SetUp() override
    {
        if (!RefusSansProc().isEmpty())
            GTEST_SKIP() << RefusSansProc().toStdString();
        EchelleTest::SetUp();
        // The start's question about the association is not this test's.
        Options.Demarre.VerifierAssociation = false;
    }
};

TEST_F(SansProc, LeDemarrageNeDemandeRien)
{
    // The start wrote its settings and the journal's page: a box would say
    // that it could not (and would still be waiting for its answer).
    ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self/fd/0"))) << "the descriptors show in /proc";
    QWidget* modale = QApplication::activeModalWidget();
    const auto* boite = qobject_cast<QMessageBox*>(modale);
    EXPECT_EQ(modale, nullptr) << (boite ? boite->text().toStdString() : std::string("a dialog"));
    if (modale)
        modale->close();
}

TEST_F(SansProc, SauverEcritLeDocumentEtSaCopie)
{
    // A junction placed with "J" and Ctrl+S: the document holds it, its
    // newest copy is the document, no box, nothing else in the folder. Then
    // the rule check writes its page of the journal.
    struct Cas
    {
        const char* nom;
        bool sansProcDuTout;
    };
    int i = 0;
    for (const Cas k : {Cas{"the descriptors hidden", false}, Cas{"no /proc at all", true}}) {
        SCOPED_TRACE(k.nom);
        std::optional<TSansProcDuTout> sansProc;
        if (k.sansProcDuTout) {
            sansProc.emplace();
            ASSERT_TRUE(sansProc->Monte());
            ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self")));
        }
        Options.Bak.Plusieurs = true;
        Options.Bak.NbFichiers = 2;
        Options.Bak.AutreDossier = false;
        const QString nom = QStringLiteral("plan%1").arg(i++);
        TChild* c = Ouvrir(nom);
        ASSERT_NE(c, nullptr) << Exterieur().Textes().join(u'|').toStdString();
        const QString doc = c->Sch->FileName;
        const QByteArray avant = Octets(doc);
        const int jonctions = c->Sch->ListJ.Count();
        TZone(*c).Aller(TPoint(3000, 8000));
        Touche(Qt::Key_J);
        ASSERT_EQ(c->Sch->ListJ.Count(), jonctions + 1);
        ASSERT_TRUE(c->Dirty);
        Touche(Qt::Key_S, Qt::ControlModifier);

        EXPECT_EQ(Exterieur().Textes(), QStringList());
        EXPECT_FALSE(c->Dirty);
        const QByteArray sauve = Octets(doc);
        EXPECT_FALSE(sauve == avant) << "the document was not written";
        EXPECT_TRUE(Octets(Dossier + u'/' + nom + QStringLiteral("-0-dv5.bak")) == sauve);
        EXPECT_EQ(QDir(Dossier).entryList(QDir::Files | QDir::Hidden).filter(nom),
                  (QStringList{nom + QStringLiteral("-0-dv5.bak"), nom + QStringLiteral(".dv5")}));

        ASSERT_TRUE(CliquerMenu(QStringLiteral("M420")));
        EXPECT_EQ(Exterieur().Textes(), QStringList());
        EXPECT_TRUE(Octets(Journal.FichierPage())
                    == (Journal.HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        HTMLJournal->hide();
        FermerTout();
    }
}

}  // namespace
