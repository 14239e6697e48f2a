// The program run as root on another account's document: the account put
// links to a file of root's alone in the place of the document's newest
// copy and of its daily copy. Root's save and close write the document and
// neither copy: the account reads nothing of it through root.

#include "compte.h"
#include "liensetrangers.h"
#include "programme.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace e2e;

class Liens : public ProgrammeTest
{
};

TEST_F(Liens, LesCopiesDeRootNeSuiventPasLeLienDUnCompte)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account's document needs root";
    const QString dossier = NouveauDossier(QStringLiteral("liens-compte"));
    const QString doc = dossier + QStringLiteral("/plan.dv5");
    EcrireDocumentUneFeuille(doc);
    for (const QString& f : {dossier, doc})
        ASSERT_EQ(::chown(QFile::encodeName(f).constData(), UidCompte, UidCompte), 0);
    const QString prive = NouveauDossier(QStringLiteral("liens-root"));
    ASSERT_EQ(::chmod(QFile::encodeName(prive).constData(), 0700), 0);
    const QString secret = prive + QStringLiteral("/secret");
    ASSERT_TRUE(EcrireOctets(secret, "de root seul\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    SauverAvecCopiesLieesParUnAutre(doc, secret, UidCompte, [](const QString& lien) {
        return ::lchown(QFile::encodeName(lien).constData(), UidCompte, UidCompte) == 0;
    });
    struct stat e;
    ASSERT_EQ(::stat(QFile::encodeName(secret).constData(), &e), 0);
    EXPECT_EQ(e.st_uid, 0u);
    EXPECT_EQ(e.st_mode & 07777, mode_t(0600));
}

}  // namespace
