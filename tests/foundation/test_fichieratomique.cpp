#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/inifile.h"
#include "foundation/stringlistfile.h"
#include "support/comptesessai.h"
#include "support/echecsecriture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <climits>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

// Every save goes to a temporary file that replaces the old one only when
// complete. A full disk must never leave an empty file reported as saved: small
// contents stay in Qt's write buffer until the last flush, and it is that flush
// that fails.

namespace {

/// Links "lien1" to "lien<n>" under `racine`, each leading to the next and
/// the last to the folder "data/shared".
void ChaineDeLiens(const QString& racine, int n)
{
    for (int i = 1; i <= n; ++i) {
        const QByteArray texte = i == n ? QByteArray("data/shared") : "lien" + QByteArray::number(i + 1);
        ASSERT_EQ(::symlink(texte.constData(),
                            QFile::encodeName(racine + QStringLiteral("/lien%1").arg(i)).constData()),
                  0);
    }
}

/// What `essai` returns, run in a child process that ends after a minute:
/// a write that never comes back fails the test rather than hang it.
QString SansFin(const std::function<QString()>& essai)
{
    return comptesessai::DansUnEnfant(essai, 60);
}

QByteArray Lire(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return f.readAll();
}

/// An INI text of about `octets` bytes whose [S] k reads "ancien".
QByteArray TexteIni(int octets, const char* valeur)
{
    QByteArray t = QByteArray("[S]\r\nk=") + valeur + "\r\n";
    for (int i = 0; t.size() < octets; ++i)
        t += "p" + QByteArray::number(i) + "=" + QByteArray(60, 'a' + char(i % 26)) + "\r\n";
    return t;
}

enum class TPanne { DisquePlein, TailleLimitee };

void PrintTo(TPanne p, std::ostream* os)
{
    *os << (p == TPanne::DisquePlein ? "DisquePlein" : "TailleLimitee");
}

struct TSauveur
{
    const char* Nom;
    /// Saves about `octets` bytes into `fichier`, the old [S] k being "ancien".
    std::function<void(const QString& fichier, int octets)> Sauver;
};

const TSauveur Sauveurs[] = {
    {"ListeDeLignes",
     [](const QString& fichier, int octets) {
         TStringListFile l;
         l.SetText(QString::fromLatin1(TexteIni(octets, "nouveau")));
         l.SaveToFile(fichier);
     }},
    {"IniImmediat",
     [](const QString& fichier, int octets) {
         TIniFile ini(fichier);
         const QString avant = ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString());
         try {
             ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString(octets, u'n'));
         } catch (...) {
             // What could not be written is not kept in memory either.
             EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), avant);
             throw;
         }
     }},
    {"IniDiffere",
     [](const QString& fichier, int octets) {
         TIniFile ini(fichier, TEcritureIni::Differee);
         ini.EraseSection(QStringLiteral("S"));
         ini.WriteString(QStringLiteral("T"), QStringLiteral("k"), QString(octets, u'n'));
         ini.UpdateFile();
     }},
};

using TCas = std::tuple<TPanne, int, int>;  // failure, saver, size of the new content

class SauvegardeEnEchec : public ::testing::TestWithParam<TCas>
{
};

}  // namespace

TEST_P(SauvegardeEnEchec, SignaleLaRaisonEtGardeLAncienFichier)
{
    const auto [panne, sauveur, taille] = GetParam();
    std::optional<TPetitDisque> disque;
    QTemporaryDir temp;
    QString dossier = temp.path();
    if (panne == TPanne::DisquePlein) {
        disque.emplace(64);
        if (!disque->Monte())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root with the right to mount)";
        dossier = disque->Dossier();
    }
    const QString fichier = QDir(dossier).filePath(QStringLiteral("document.txt"));
    const QByteArray ancien = TexteIni(3700, "ancien");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(ancien), ancien.size());
    }
    if (disque)
        disque->Remplir();
    const QStringList avant = QDir(dossier).entryList(QDir::Files);

    QString message = QStringLiteral("<aucune erreur>");
    auto sauver = [&] {
        try {
            Sauveurs[sauveur].Sauver(fichier, taille);
        } catch (const EErreurFichier& e) {
            message = e.Message();
        }
    };
    if (disque) {
        sauver();
    } else {
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        sauver();
    }

    const QString raison = panne == TPanne::DisquePlein ? QStringLiteral("Plus de place sur le disque")
                                                        : QStringLiteral("Fichier trop grand");
    EXPECT_TRUE(message.contains(raison)) << message.toStdString();
    EXPECT_TRUE(message.contains(fichier)) << message.toStdString();
    EXPECT_EQ(Lire(fichier), ancien);
    // No temporary file left behind.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), avant);
}

INSTANTIATE_TEST_SUITE_P(, SauvegardeEnEchec,
                         ::testing::Combine(::testing::Values(TPanne::DisquePlein, TPanne::TailleLimitee),
                                            ::testing::Values(0, 1, 2),
                                            // a line, a small document, more than the 16 KiB write buffer
                                            ::testing::Values(48, 3600, 48000)),
                         [](const ::testing::TestParamInfo<TCas>& info) {
                             return std::string(std::get<0>(info.param) == TPanne::DisquePlein ? "DisquePlein"
                                                                                               : "TailleLimitee")
                                    + "_" + Sauveurs[std::get<1>(info.param)].Nom + "_"
                                    + std::to_string(std::get<2>(info.param));
                         });

TEST(EcrireFichierAtomique, RemplaceLeFichierEntierOuDitPourquoiNon)
{
    QTemporaryDir temp;
    const QString fichier = temp.filePath(QStringLiteral("f.bin"));
    const QByteArray octets("\x00\r\n\xFF", 4);
    EcrireFichierAtomique(fichier, octets);
    EXPECT_EQ(Lire(fichier), octets);
    EcrireFichierAtomique(fichier, QByteArray());
    EXPECT_EQ(Lire(fichier), QByteArray());

    const QString absent = temp.filePath(QStringLiteral("absent/f.bin"));
    try {
        EcrireFichierAtomique(absent, octets);
        ADD_FAILURE() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), absent);
        EXPECT_EQ(e.Cause(), QStringLiteral("Impossible d'écrire ce fichier.\rFichier ou dossier introuvable"));
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.bin")});
}

TEST(EcrireFichierAtomique, UnLienEstSuiviCommeLeSystemeLeSuit)
{
    // A link is written through as the system follows it: the links stay
    // links, the file they lead to holds the new bytes and keeps its
    // permission bits, and nothing else appears in the tree. A relative link
    // leads on from the folder it really lies in, which a folder link may
    // put elsewhere than its path says. A loop of links is refused, and so
    // are more links than the system follows. A copy of a document, whose
    // path is walked one name at a time, follows the user's links as the
    // system does.
    struct TCas
    {
        const char* Nom;
        /// Makes the links (and folders) under the tree; the file "data/shared/doc5.dv5" is there.
        std::function<void(const QString& racine)> Preparer;
        const char* Ecrit;
        /// The file that gets the bytes; null when the write is refused.
        const char* Vrai;
    };
    const auto lier = [](const QString& cible, const QString& lien) {
        ASSERT_EQ(::symlink(QFile::encodeName(cible).constData(), QFile::encodeName(lien).constData()), 0);
    };
    const TCas cas[] = {
        {"two links, the first by a relative path",
         [&](const QString& r) {
             lier(QStringLiteral("data/shared/doc5.dv5"), r + QStringLiteral("/lien1"));
             lier(r + QStringLiteral("/lien1"), r + QStringLiteral("/lien2"));
         },
         "lien2", "data/shared/doc5.dv5"},
        {"a link that climbs out of a folder reached through a folder link, a folder of that name beside it",
         [&](const QString& r) {
             ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/data/p1")));
             ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/shared")));
             lier(QStringLiteral("data/p1"), r + QStringLiteral("/p"));
             lier(QStringLiteral("../shared/doc5.dv5"), r + QStringLiteral("/data/p1/doc5.dv5"));
         },
         "p/doc5.dv5", "data/shared/doc5.dv5"},
        {"the same without a folder of that name beside it",
         [&](const QString& r) {
             ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/data/p1")));
             lier(QStringLiteral("data/p1"), r + QStringLiteral("/p"));
             lier(QStringLiteral("../shared/doc5.dv5"), r + QStringLiteral("/data/p1/doc5.dv5"));
         },
         "p/doc5.dv5", "data/shared/doc5.dv5"},
        {"a loop of links",
         [&](const QString& r) {
             lier(QStringLiteral("boucle2"), r + QStringLiteral("/boucle1"));
             lier(QStringLiteral("boucle1"), r + QStringLiteral("/boucle2"));
         },
         "boucle1", nullptr},
        {"as many folder links one after the other as the system follows",
         [&](const QString& r) { ChaineDeLiens(r, 40); }, "lien1/doc5.dv5", "data/shared/doc5.dv5"},
        {"one folder link more", [&](const QString& r) { ChaineDeLiens(r, 41); }, "lien1/doc5.dv5", nullptr},
        {"a loop of folder links on the way",
         [&](const QString& r) {
             lier(QStringLiteral("boucle2"), r + QStringLiteral("/boucle1"));
             lier(QStringLiteral("boucle1"), r + QStringLiteral("/boucle2"));
         },
         "boucle1/doc5.dv5", nullptr},
    };
    const auto mode = [](const QString& fichier) {
        struct stat st;
        return ::stat(QFile::encodeName(fichier).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
    };
    // Every name of the tree and what it is, links not followed.
    const auto arbre = [](const QString& racine) {
        QStringList noms;
        QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            noms << f.filePath().mid(racine.size()) + (f.isSymLink() ? u'@' : f.isDir() ? u'/' : u' ');
        }
        noms.sort();
        return noms;
    };
    for (const TCas& c : cas)
        for (const bool copie : {false, true}) {
            SCOPED_TRACE(c.Nom);
            SCOPED_TRACE(copie ? "a copy of the document" : "the document");
            QTemporaryDir temp;
            const QString r = temp.path();
            const QString doc = r + QStringLiteral("/data/shared/doc5.dv5");
            ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/data/shared")));
            {
                QFile f(doc);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("ancien");
            }
            ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0640), 0);
            ASSERT_NO_FATAL_FAILURE(c.Preparer(r));
            const QStringList avant = arbre(r);

            // A walk that followed links without end would never come back.
            const QString cause = SansFin([&] {
                try {
                    EcrireFichierAtomique(r + u'/' + QString::fromLatin1(c.Ecrit), "nouveau", copie ? doc : QString());
                } catch (const EErreurFichier& e) {
                    return e.Cause();
                }
                return QStringLiteral("<aucune erreur>");
            });
            if (c.Vrai) {
                EXPECT_EQ(cause, QStringLiteral("<aucune erreur>"));
                EXPECT_EQ(Lire(r + u'/' + QString::fromLatin1(c.Vrai)), QByteArray("nouveau"));
                EXPECT_EQ(mode(r + u'/' + QString::fromLatin1(c.Vrai)), mode_t(0640));
            } else {
                EXPECT_EQ(cause, QStringLiteral("Impossible d'écrire ce fichier.\rLes liens symboliques de ce chemin "
                                                "forment une boucle ou sont trop nombreux"));
                EXPECT_EQ(Lire(doc), QByteArray("ancien"));
            }
            EXPECT_EQ(arbre(r), avant);
        }

    // A new file gets the permission bits the umask leaves.
    QTemporaryDir temp;
    const QString neuf = temp.filePath(QStringLiteral("neuf.txt"));
    const mode_t umaskAvant = ::umask(027);
    EcrireFichierAtomique(neuf, "neuf");
    ::umask(umaskAvant);
    EXPECT_EQ(Lire(neuf), QByteArray("neuf"));
    EXPECT_EQ(mode(neuf), mode_t(0640));
}

TEST(EcrireFichierAtomique, SeulUnFichierOrdinaireEstRemplace)
{
    // A named pipe, a device (made in the test's own folder: another
    // /dev/null) and a link to a pipe, each after the user agreed to replace
    // it: the write is refused and names the cause, and the node stays.
    struct TCas
    {
        const char* Nom;
        std::function<int(const QByteArray& chemin)> Faire;
        const char* Raison;
    };
    const TCas cas[] = {
        {"a named pipe", [](const QByteArray& c) { return ::mkfifo(c.constData(), 0666); },
         "Le chemin désigne un tube nommé (FIFO), pas un fichier ordinaire: il n'est pas remplacé"},
        {"a device", [](const QByteArray& c) { return ::mknod(c.constData(), S_IFCHR | 0666, makedev(1, 3)); },
         "Le chemin désigne un périphérique, pas un fichier ordinaire: il n'est pas remplacé"},
        {"a link to a named pipe",
         [](const QByteArray& c) {
             return ::mkfifo(c + "-tube", 0666) == 0 ? ::symlink(c + "-tube", c.constData()) : -1;
         },
         "Le chemin désigne un tube nommé (FIFO), pas un fichier ordinaire: il n'est pas remplacé"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        const QString chemin = temp.filePath(QStringLiteral("liste.csv"));
        const QByteArray nom = QFile::encodeName(chemin);
        if (c.Faire(nom) != 0) {
            ASSERT_EQ(errno, EPERM) << "cannot make " << c.Nom;
            continue;  // a device needs root
        }
        struct stat avant;
        ASSERT_EQ(::lstat(nom.constData(), &avant), 0);
        const QStringList noms = QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QString cause = QStringLiteral("<aucune erreur>");
        try {
            EcrireFichierAtomique(chemin, "nouveau");
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), chemin);
            cause = e.Cause();
        }
        EXPECT_EQ(cause, QStringLiteral("Impossible d'écrire ce fichier.\r") + QString::fromUtf8(c.Raison));
        struct stat apres;
        ASSERT_EQ(::lstat(nom.constData(), &apres), 0);
        EXPECT_EQ(apres.st_ino, avant.st_ino);
        EXPECT_EQ(apres.st_mode, avant.st_mode);
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), noms);
    }
}

TEST(EcrireFichierAtomique, UnFichierDontLeNomTientEstEcrit)
{
    // Names up to the system's limit (255 bytes), with which the new file's
    // name would pass it: written new, then replaced. One byte more is
    // refused before anything is made.
    const QByteArray noms[] = {QByteArray(241, 'n') + ".dv5", QByteArray(251, 'n') + ".dv5"};
    for (const QByteArray& nom : noms) {
        SCOPED_TRACE(nom.size());
        QTemporaryDir temp;
        const QString fichier = temp.filePath(QFile::decodeName(nom));
        EcrireFichierAtomique(fichier, "neuf");
        ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0640), 0);
        EcrireFichierAtomique(fichier, "nouveau");
        EXPECT_EQ(Lire(fichier), QByteArray("nouveau"));
        EXPECT_TRUE(QFile::permissions(fichier)
                    == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup));
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFile::decodeName(nom)});
    }
    QTemporaryDir temp;
    const QString tropLong = temp.filePath(QString(256, u'n'));
    try {
        EcrireFichierAtomique(tropLong, "nouveau");
        ADD_FAILURE() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Cause(), QStringLiteral("Impossible d'écrire ce fichier.\rNom de fichier trop long"));
    }
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

namespace {

// The accounts of the tests on rights: the user, two other members of its
// project's group (one of whom an access list may shut out), an account of
// no group of theirs; and another account's file in a shared folder.
constexpr uid_t Utilisateur = 64021;
constexpr uid_t Membre = 64022;
constexpr uid_t Exclu = 64023;
constexpr uid_t Dehors = 64024;
constexpr gid_t Projet = 64100;
constexpr uid_t AutreCompte = 65534;

/// The extended attributes of a file (its access list among them), as
/// "name=value in hexadecimal", sorted.
QStringList Attributs(const QString& fichier)
{
    const QByteArray chemin = QFile::encodeName(fichier);
    QByteArray noms(65536, 0);
    const ssize_t n = ::listxattr(chemin.constData(), noms.data(), size_t(noms.size()));
    QStringList r;
    for (const QByteArray& nom : noms.left(std::max<ssize_t>(n, 0)).split('\0')) {
        if (nom.isEmpty())
            continue;
        QByteArray valeur(65536, 0);
        const ssize_t v = ::getxattr(chemin.constData(), nom.constData(), valeur.data(), size_t(valeur.size()));
        r << QString::fromLatin1(nom + '=' + valeur.left(std::max<ssize_t>(v, 0)).toHex());
    }
    r.sort();
    return r;
}

/// `setfacl -m` of an access list's entries on a file.
bool DonnerListe(const QString& fichier, const char* entrees)
{
    return QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), QString::fromLatin1(entrees), fichier})
           == 0;
}

/// A write of `octets` into `fichier` in a child process, stopped in its
/// middle: past a file-size limit the system sends SIGXFSZ, whose handler
/// says so through a pipe and waits there for good. Its new file is then
/// made, locked and partly written. Tuer() ends it with SIGKILL.
class TEcrivainArrete
{
public:
    TEcrivainArrete(const QString& fichier, const QByteArray& octets)
    {
        int tube[2];
        if (::pipe(tube) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            ::close(tube[0]);
            TubeArret = tube[1];
            rlimit limite;
            ::getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = octets.size() / 4;
            struct sigaction action = {};
            action.sa_handler = [](int) {
                const char c = 'a';
                (void)!::write(TubeArret, &c, 1);
                for (;;)
                    ::pause();
            };
            if (::setrlimit(RLIMIT_FSIZE, &limite) == 0 && ::sigaction(SIGXFSZ, &action, nullptr) == 0) {
                try {
                    EcrireFichierAtomique(fichier, octets);
                } catch (...) {
                }
            }
            ::_exit(3);
        }
        ::close(tube[1]);
        char c = 0;
        FArrete = FPid > 0 && ::read(tube[0], &c, 1) == 1;
        ::close(tube[0]);
    }
    ~TEcrivainArrete() { Tuer(); }
    TEcrivainArrete(const TEcrivainArrete&) = delete;
    TEcrivainArrete& operator=(const TEcrivainArrete&) = delete;

    bool Arrete() const { return FArrete; }
    void Tuer()
    {
        if (FPid <= 0)
            return;
        ::kill(FPid, SIGKILL);
        int etat = 0;
        while (::waitpid(FPid, &etat, 0) < 0 && errno == EINTR) {
        }
        FPid = -1;
    }

private:
    static inline int TubeArret = -1;
    pid_t FPid = -1;
    bool FArrete = false;
};

/// Under `racine` (readable by all), the user's folders "maison",
/// "maison/Documents" and `autres`, and the project's folder "projet" (its
/// group's, which the group may write in and which gives new files its
/// group) holding the user's document "projet/plan.dv5", an empty file.
void PreparerProjet(const QString& racine, const QStringList& autres = {})
{
    ASSERT_EQ(::chmod(QFile::encodeName(racine).constData(), 0755), 0);
    for (const QString& d :
         QStringList{QStringLiteral("projet"), QStringLiteral("maison"), QStringLiteral("maison/Documents")} + autres) {
        const QByteArray chemin = QFile::encodeName(racine + u'/' + d);
        ASSERT_EQ(::mkdir(chemin.constData(), 0755), 0);
        ASSERT_EQ(::chown(chemin.constData(), Utilisateur, Utilisateur), 0);
    }
    const QByteArray projet = QFile::encodeName(racine + QStringLiteral("/projet"));
    ASSERT_EQ(::chown(projet.constData(), Utilisateur, Projet), 0);
    ASSERT_EQ(::chmod(projet.constData(), 02775), 0);
    const QString doc = racine + QStringLiteral("/projet/plan.dv5");
    ASSERT_TRUE(QFile(doc).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), Utilisateur, Projet), 0);
}

}  // namespace

TEST(EcrireFichierAtomique, UneEcritureNeDonneANulCompteCeQueLeFichierNeDonnaitPas)
{
    // A file replaced, or a copy written with the file as its model, by root
    // or by the user: the same accounts read it as read the file where its
    // group, its access list and its other attributes can be kept; no more
    // where the user may not keep its group (a group it left) or its owner
    // (another account's file in a folder of the project). The file has an
    // attribute of the user's, which the first cases keep byte for byte. A
    // copy whose name another account made a link to a file of its choice
    // (the user's start-up file, a file of root's alone) is not written
    // through it: the write says which link stopped it, and the file it
    // leads to stays as it was. A link of the user's or of root's leads the
    // copy on.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    const TCompteEssai dansLeProjet{Utilisateur, {Utilisateur, Projet}};
    const TCompteEssai horsDuProjet{Utilisateur, {Utilisateur}};
    const TCompteEssai sondes[] = {{Membre, {Membre, Projet}}, {Exclu, {Exclu, Projet}}, {Dehors, {Dehors}}};
    struct TCas
    {
        const char* Nom;
        const TCompteEssai* Ecrivain;  // null: root
        uid_t Proprietaire;
        gid_t Groupe;
        mode_t Mode;
        const char* Liste;  // setfacl's entries
        enum { Remplace, Copie, CopieSurUneAutre, CopieParUnLien } Ecriture;
        bool Egal;  // the same readers, else none more
        // The group and the bits stay where the owner cannot: the same
        // accounts read and write it.
        bool GroupeGarde = false;
        const char* ListeDossier = nullptr;  // setfacl's default entries of the folder
        // CopieParUnLien: the copy's name is a link of account Lien to a
        // file of account Vise, with the bits ModeVise, in that account's
        // home.
        uid_t Lien = 0;
        uid_t Vise = 0;
        mode_t ModeVise = 0;
    };
    const TCas cas[] = {
        {"root replaces a file of the project's group", nullptr, 0, Projet, 0640, nullptr, TCas::Remplace, true},
        {"root replaces a file that shuts an account out", nullptr, 0, 0, 0644, "u:64023:---", TCas::Remplace, true},
        {"root copies a file for its owner alone", nullptr, 0, 0, 0600, nullptr, TCas::Copie, true},
        {"root copies over an older copy a file that shuts an account out", nullptr, Utilisateur, Projet, 0640,
         "u:64023:---", TCas::CopieSurUneAutre, true},
        {"the user replaces a file of its project", &dansLeProjet, Utilisateur, Projet, 0640, nullptr, TCas::Remplace,
         true},
        {"the user replaces a file of a group it left that the group may not read", &horsDuProjet, Utilisateur, Projet,
         0604, nullptr, TCas::Remplace, false},
        {"the user replaces a file of a group it left that a list shuts the group out of", &horsDuProjet, Utilisateur,
         Projet, 0644, "g::---,u:64023:---", TCas::Remplace, false},
        {"the user replaces a member's file its owner could not read", &dansLeProjet, Membre, Projet, 0064, nullptr,
         TCas::Remplace, false},
        {"the user replaces a member's file that the project writes", &dansLeProjet, Membre, Projet, 0664, nullptr,
         TCas::Remplace, false, true},
        {"the user replaces a file of its project in a folder whose new files an account outside reads", &dansLeProjet,
         Utilisateur, Projet, 0640, nullptr, TCas::Remplace, true, false, "u:64024:r"},
        {"a member made the user's daily copy a link to the user's start-up file", &dansLeProjet, Utilisateur, Projet,
         0664, nullptr, TCas::CopieParUnLien, false, false, nullptr, Membre, Utilisateur, 0644},
        {"an account made its document's daily copy a link to a file of root's alone, root copies", nullptr,
         Utilisateur, Utilisateur, 0644, nullptr, TCas::CopieParUnLien, false, false, nullptr, Utilisateur, 0, 0600},
        {"the user's own link leads its copy on", &dansLeProjet, Utilisateur, Projet, 0664, nullptr,
         TCas::CopieParUnLien, false, false, nullptr, Utilisateur, Utilisateur, 0644},
        {"root's link leads the user's copy on", &dansLeProjet, Utilisateur, Projet, 0664, nullptr,
         TCas::CopieParUnLien, false, false, nullptr, 0, Utilisateur, 0644},
    };
    const mode_t umaskAvant = ::umask(022);
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
        const QString dossier = temp.filePath(QStringLiteral("projet"));
        ASSERT_TRUE(QDir().mkdir(dossier));
        ASSERT_EQ(::chown(QFile::encodeName(dossier).constData(), Utilisateur, Projet), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0775), 0);
        const QString fichier = dossier + QStringLiteral("/plan.dv5");
        const QByteArray nom = QFile::encodeName(fichier);
        {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        ASSERT_EQ(::chown(nom.constData(), c.Proprietaire, c.Groupe), 0);
        ASSERT_EQ(::chmod(nom.constData(), c.Mode), 0);
        ASSERT_EQ(::setxattr(nom.constData(), "user.dravolin", "essai", 5, 0), 0);
        if (c.Liste) {
            ASSERT_TRUE(DonnerListe(fichier, c.Liste));
        }
        if (c.ListeDossier) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"),
                                                                    QString::fromLatin1(c.ListeDossier), dossier}),
                      0);
        }
        const QString cible = c.Ecriture == TCas::Remplace ? fichier
                              : c.Ecriture == TCas::CopieParUnLien
                                  ? dossier + QStringLiteral("/plan - Sauvegarde 05-03-2024.dv5")
                                  : dossier + QStringLiteral("/plan-0-dv5.bak");
        // In the home of its account.
        const QString vise = temp.filePath(QStringLiteral("maison/vise"));
        if (c.Ecriture == TCas::CopieParUnLien) {
            ASSERT_TRUE(QDir().mkdir(temp.filePath(QStringLiteral("maison"))));
            ASSERT_EQ(::chown(QFile::encodeName(temp.filePath(QStringLiteral("maison"))).constData(), c.Vise, c.Vise),
                      0);
            {
                QFile f(vise);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("vise");
            }
            ASSERT_EQ(::chown(QFile::encodeName(vise).constData(), c.Vise, c.Vise), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(vise).constData(), c.ModeVise), 0);
            ASSERT_EQ(::symlink(QFile::encodeName(vise).constData(), QFile::encodeName(cible).constData()), 0);
            ASSERT_EQ(::lchown(QFile::encodeName(cible).constData(), c.Lien, c.Lien), 0);
        }
        if (c.Ecriture == TCas::CopieSurUneAutre) {
            QFile f(cible);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("copie plus ancienne");
            f.setPermissions(f.permissions() | QFileDevice::ReadOther);
        }
        std::vector<bool> avant;
        std::vector<bool> ecrivainsAvant;
        for (const TCompteEssai& s : sondes) {
            avant.push_back(LisiblePar(s, fichier));
            ecrivainsAvant.push_back(InscriptiblePar(s, fichier));
        }
        struct stat modele;
        ASSERT_EQ(::stat(nom.constData(), &modele), 0);
        const QStringList attributs = Attributs(fichier);

        const auto ecrire = [&] {
            try {
                if (c.Ecriture == TCas::Remplace)
                    EcrireFichierAtomique(cible, "nouveau");
                else
                    CopierFichierAtomique(fichier, cible, fichier);
            } catch (const EErreurFichier& e) {
                return e.Message();
            }
            return QString();
        };
        const QStringList nomsAvant = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const QString message = c.Ecrivain ? CommeLeCompte(*c.Ecrivain, ecrire) : ecrire();
        const uid_t ecrivain = c.Ecrivain ? c.Ecrivain->Uid : 0;
        if (c.Ecriture == TCas::CopieParUnLien && c.Lien != ecrivain && c.Lien != 0) {
            EXPECT_EQ(message,
                      QStringLiteral("Fichier \"%1\" :\rImpossible d'écrire ce fichier.\rLe lien symbolique %1 "
                                     "appartient à un autre compte (%2): ce fichier n'est pas écrit à "
                                     "travers lui")
                          .arg(cible)
                          .arg(c.Lien));
            EXPECT_EQ(Lire(vise), QByteArray("vise"));
            struct stat e;
            ASSERT_EQ(::stat(QFile::encodeName(vise).constData(), &e), 0);
            EXPECT_EQ(e.st_uid, c.Vise);
            EXPECT_EQ(e.st_mode & 07777, c.ModeVise);
            EXPECT_EQ(QFileInfo(cible).symLinkTarget(), vise);
            EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), nomsAvant);
            continue;
        }
        EXPECT_EQ(message, QString());
        EXPECT_EQ(Lire(cible), QByteArray(c.Ecriture == TCas::Remplace ? "nouveau" : "ancien"));
        if (c.Ecriture == TCas::CopieParUnLien) {
            EXPECT_TRUE(QFileInfo(cible).isSymLink());
            EXPECT_EQ(Lire(vise), QByteArray("ancien"));
        }
        for (size_t i = 0; i < std::size(sondes); ++i) {
            const bool apres = LisiblePar(sondes[i], cible);
            if (c.Egal) {
                EXPECT_EQ(apres, avant[i]) << "account " << sondes[i].Uid;
            } else {
                EXPECT_FALSE(apres && !avant[i]) << "account " << sondes[i].Uid << " reads it now";
            }
        }
        if (c.GroupeGarde) {
            struct stat e;
            ASSERT_EQ(::stat(QFile::encodeName(cible).constData(), &e), 0);
            EXPECT_EQ(e.st_gid, modele.st_gid);
            EXPECT_EQ(e.st_mode & 07777, modele.st_mode & 07777);
            for (size_t i = 0; i < std::size(sondes); ++i) {
                EXPECT_EQ(LisiblePar(sondes[i], cible), avant[i]) << "account " << sondes[i].Uid;
                EXPECT_EQ(InscriptiblePar(sondes[i], cible), ecrivainsAvant[i]) << "account " << sondes[i].Uid;
            }
        }
        if (c.Egal) {
            struct stat e;
            ASSERT_EQ(::stat(QFile::encodeName(cible).constData(), &e), 0);
            EXPECT_EQ(e.st_uid, modele.st_uid);
            EXPECT_EQ(e.st_gid, modele.st_gid);
            EXPECT_EQ(e.st_mode & 07777, modele.st_mode & 07777);
            EXPECT_EQ(Attributs(cible), attributs);
        }
    }
    ::umask(umaskAvant);
}

TEST(EcrireFichierAtomique, UnLienDUnAutreCompteSurLeCheminDUneCopieLArrete)
{
    // A member of the project put a link to a folder of the user's home on
    // the way to a copy of the user's document: as the backup folder, higher
    // up the path, behind a link of the user's or on the path a relative
    // link of the copy's name leads to. The copy is not written, the message
    // names the member's link, and nothing lands in the user's folder. The
    // user's own folder links and root's lead the copy on, and the document
    // itself is written through any link, as the system resolves it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    const TCompteEssai utilisateur{Utilisateur, {Utilisateur, Projet}};
    struct TLien
    {
        const char* Chemin;
        const char* Texte;  // "@" stands for the test's folder
        uid_t Proprietaire;
    };
    struct TCas
    {
        const char* Nom;
        std::vector<TLien> Liens;
        const char* Copie;
        bool Derive;
        const char* Arret;  // the link named, null when the copy is written
        const char* Ecrit;  // where the bytes land
    };
    const TCas cas[] = {
        {"a member's link as the backup folder",
         {{"projet/sauv", "@/maison/Documents", Membre}},
         "projet/sauv/plan-0-dv5.bak",
         true,
         "projet/sauv",
         nullptr},
        {"a member's link higher up the path",
         {{"projet/lot", "@/maison", Membre}},
         "projet/lot/Documents/plan-0-dv5.bak",
         true,
         "projet/lot",
         nullptr},
        {"the user's link to a member's folder link",
         {{"projet/relais", "@/maison/Documents", Membre}, {"projet/sauv", "@/projet/relais", Utilisateur}},
         "projet/sauv/plan-0-dv5.bak",
         true,
         "projet/relais",
         nullptr},
        {"the copy's relative link through a member's folder link",
         {{"projet/relais", "../maison/Documents", Membre},
          {"projet/plan - Sauvegarde 05-03-2024.dv5", "relais/jour.dv5", Utilisateur}},
         "projet/plan - Sauvegarde 05-03-2024.dv5",
         true,
         "projet/relais",
         nullptr},
        {"the user's own folder link",
         {{"projet/sauv", "@/maison/Documents", Utilisateur}},
         "projet/sauv/plan-0-dv5.bak",
         true,
         nullptr,
         "maison/Documents/plan-0-dv5.bak"},
        {"root's folder link",
         {{"projet/sauv", "../maison/Documents", 0}},
         "projet/sauv/plan-0-dv5.bak",
         true,
         nullptr,
         "maison/Documents/plan-0-dv5.bak"},
        {"the document itself through a member's folder link",
         {{"projet/lot", "@/maison/Documents", Membre}},
         "projet/lot/plan.dv5",
         false,
         nullptr,
         "maison/Documents/plan.dv5"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        const QString racine = QFileInfo(temp.path()).canonicalFilePath();
        ASSERT_NO_FATAL_FAILURE(PreparerProjet(racine));
        const QString doc = racine + QStringLiteral("/projet/plan.dv5");
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0664), 0);
        for (const TLien& l : c.Liens) {
            const QByteArray chemin = QFile::encodeName(racine + u'/' + QLatin1String(l.Chemin));
            const QByteArray texte = QFile::encodeName(QString::fromLatin1(l.Texte).replace(u'@', racine));
            ASSERT_EQ(::symlink(texte.constData(), chemin.constData()), 0);
            ASSERT_EQ(::lchown(chemin.constData(), l.Proprietaire, l.Proprietaire), 0);
        }
        const QString copie = racine + u'/' + QString::fromLatin1(c.Copie);
        const QString message = CommeLeCompte(utilisateur, [&] {
            try {
                EcrireFichierAtomique(copie, "copie", c.Derive ? doc : QString());
            } catch (const EErreurFichier& e) {
                return e.Cause();
            }
            return QString();
        });
        if (c.Arret) {
            EXPECT_EQ(message, QStringLiteral("Impossible d'écrire ce fichier.\rLe lien symbolique %1/%2 appartient à "
                                              "un autre compte (%3): ce fichier n'est pas écrit à travers lui")
                                   .arg(racine, QLatin1String(c.Arret))
                                   .arg(Membre));
            EXPECT_EQ(QDir(racine + QStringLiteral("/maison/Documents"))
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        } else {
            EXPECT_EQ(message, QString());
            EXPECT_EQ(Lire(racine + u'/' + QLatin1String(c.Ecrit)), QByteArray("copie"));
        }
        for (const TLien& l : c.Liens)
            EXPECT_TRUE(QFileInfo(racine + u'/' + QLatin1String(l.Chemin)).isSymLink()) << l.Chemin;
    }
}

/// The swap another account makes in a folder it may write in, at the
/// moment the write of a copy has checked the copy's path (the write asks
/// the folder's limit on names only then): the checked folder, if there is
/// one, goes aside and that account's link to a folder of the user's takes
/// its name.
QByteArray DossierVerifie;
QByteArray DossierEcarte;
QByteArray LienEnAttente;

long EchangerApresLaVerification(const char*)
{
    if (!LienEnAttente.isEmpty()) {
        (void)::rename(DossierVerifie.constData(), DossierEcarte.constData());
        (void)::rename(LienEnAttente.constData(), DossierVerifie.constData());
        LienEnAttente.clear();
    }
    return NAME_MAX;
}

TEST(EcrireFichierAtomique, UneCopieVaDansLeDossierVerifieMemeSiSonCheminChangeEnsuite)
{
    // A folder on the way to a copy in a project's folder: once the write of
    // the copy has checked its path, a member of the project puts its link
    // to a folder of the user's home in that folder's place. A folder that
    // was there gets the copy; one that was missing at the check (renamed
    // away a moment) is a missing folder, whatever its name holds later.
    // Nothing lands in the user's folder.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    struct TGarde
    {
        TLongueurNomSysteme Avant = LongueurNomSysteme();
        ~TGarde() { LongueurNomSysteme() = Avant; }
    } garde;
    struct TCas
    {
        const char* Nom;
        /// The folder whose name the link takes, there at the check or not.
        const char* Echange;
        bool Present;
        /// Where the link leads, in the user's home.
        const char* Vise;
        const char* Copie;
    };
    const TCas cas[] = {
        {"the backup folder swapped for a link", "projet/sauvegarde", true, "maison/Documents",
         "projet/sauvegarde/plan-0-dv5.bak"},
        {"the backup folder missing at the check, a link at the write", "projet/sauvegarde", false, "maison/Documents",
         "projet/sauvegarde/plan-0-dv5.bak"},
        {"a folder above missing at the check, a link at the write", "projet/lot", false, "maison",
         "projet/lot/Documents/plan-0-dv5.bak"},
    };
    const TCompteEssai utilisateur{Utilisateur, {Utilisateur, Projet}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        const QString racine = QFileInfo(temp.path()).canonicalFilePath();
        ASSERT_NO_FATAL_FAILURE(
            PreparerProjet(racine, c.Present ? QStringList{QString::fromLatin1(c.Echange)} : QStringList{}));
        const QByteArray projet = QFile::encodeName(racine + QStringLiteral("/projet"));
        const QString doc = racine + QStringLiteral("/projet/plan.dv5");
        DossierVerifie = QFile::encodeName(racine + u'/' + QLatin1String(c.Echange));
        DossierEcarte = projet + "/ecarte";
        LienEnAttente = projet + "/attente";
        const QByteArray vise = QFile::encodeName(racine + u'/' + QLatin1String(c.Vise));
        ASSERT_EQ(::symlink(vise.constData(), LienEnAttente.constData()), 0);
        ASSERT_EQ(::lchown(LienEnAttente.constData(), Membre, Membre), 0);
        LongueurNomSysteme() = EchangerApresLaVerification;

        const QString copie = racine + u'/' + QLatin1String(c.Copie);
        const QString message = CommeLeCompte(utilisateur, [&] {
            try {
                EcrireFichierAtomique(copie, "copie", doc);
            } catch (const EErreurFichier& e) {
                return e.Cause();
            }
            return QString();
        });
        EXPECT_EQ(QDir(racine + QStringLiteral("/maison/Documents"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        if (c.Present) {
            EXPECT_EQ(message, QString());
            ASSERT_TRUE(QFileInfo(QFile::decodeName(DossierVerifie)).isSymLink()) << "the swap was not made";
            EXPECT_EQ(Lire(QFile::decodeName(DossierEcarte) + QStringLiteral("/plan-0-dv5.bak")), QByteArray("copie"));
        } else {
            EXPECT_EQ(message, QStringLiteral("Impossible d'écrire ce fichier.\rFichier ou dossier introuvable"));
        }
    }
}

TEST(EcrireFichierAtomique, LaCopieDUnDocumentEnLectureSeuleEstRemplaceeSansRefus)
{
    // The user's read-only document (0444, 0440, 0400): its copy, beside it
    // and in a folder of the program's, is written, then written again, the
    // second time over a copy the user's earlier writes left read-only (as
    // the program did before). Each copy is read by exactly the accounts
    // that read the document, and written by the user alone. A read-only
    // file of another account, and the document itself, stay refused.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    const TCompteEssai utilisateur{Utilisateur, {Utilisateur, Projet}};
    const TCompteEssai sondes[] = {{Membre, {Membre, Projet}}, {Dehors, {Dehors}}};
    const mode_t umaskAvant = ::umask(022);
    for (const mode_t mode : {mode_t(0444), mode_t(0440), mode_t(0400)}) {
        SCOPED_TRACE(mode);
        QTemporaryDir temp;
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
        const QString projet = temp.filePath(QStringLiteral("projet"));
        const QString reglages = temp.filePath(QStringLiteral("reglages"));
        for (const QString& d : {projet, reglages}) {
            ASSERT_TRUE(QDir().mkdir(d));
            ASSERT_EQ(::chown(QFile::encodeName(d).constData(), Utilisateur, Utilisateur), 0);
        }
        const QString doc = projet + QStringLiteral("/plan.dv5");
        ASSERT_TRUE(QFile(doc).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), Utilisateur, Projet), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), mode), 0);
        const QString copies[] = {projet + QStringLiteral("/plan-0-dv5.bak"),
                                  reglages + QStringLiteral("/DVAp_plan.jpg")};
        const QString autre = projet + QStringLiteral("/autre-0-dv5.bak");
        ASSERT_TRUE(QFile(autre).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(autre).constData(), Membre, Membre), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(autre).constData(), 0444), 0);
        const auto ecrire = [&](const QString& cible, const QString& modele) {
            return CommeLeCompte(utilisateur, [&] {
                try {
                    EcrireFichierAtomique(cible, "copie", modele);
                } catch (const EErreurFichier& e) {
                    return e.Cause();
                }
                return QString();
            });
        };
        for (const QString& copie : copies) {
            SCOPED_TRACE(copie.toStdString());
            for (int fois = 0; fois < 2; ++fois) {
                EXPECT_EQ(ecrire(copie, doc), QString()) << "write " << fois + 1;
                struct stat e;
                ASSERT_EQ(::stat(QFile::encodeName(copie).constData(), &e), 0);
                EXPECT_EQ(e.st_uid, Utilisateur);
                EXPECT_EQ(e.st_gid, Projet);
                EXPECT_EQ(e.st_mode & 07777, mode | 0200);
                for (const TCompteEssai& s : sondes) {
                    EXPECT_EQ(LisiblePar(s, copie), LisiblePar(s, doc)) << "account " << s.Uid;
                    EXPECT_FALSE(InscriptiblePar(s, copie)) << "account " << s.Uid;
                }
                // As the program left it before.
                ASSERT_EQ(::chmod(QFile::encodeName(copie).constData(), mode), 0);
            }
        }
        const QString protege = QStringLiteral(
            "Impossible d'écrire ce fichier.\rLe fichier existant est protégé en écriture");
        EXPECT_EQ(ecrire(autre, doc), protege);
        EXPECT_EQ(ecrire(doc, QString()), protege);
        EXPECT_EQ(Lire(doc), QByteArray());
        EXPECT_EQ(Lire(autre), QByteArray());
    }
    ::umask(umaskAvant);
}

TEST(EcrireFichierAtomique, UnFichierHorsDuDossierDuDocumentEstAuCompteQuiEcrit)
{
    // Root writes the copies of another account's document that its project
    // writes: beside it, and in root's own settings folder (the preview), the
    // second over a preview of the other account's. The copy beside it is the
    // document's owner's; the preview is root's, which no account may write,
    // and it is read by no account that could not read the document. The same
    // with an access list that lets another account write the document.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    const TCompteEssai sondes[] = {{Utilisateur, {Utilisateur}}, {Membre, {Membre, Projet}}, {Dehors, {Dehors}}};
    for (const char* liste : {static_cast<const char*>(nullptr), "u:64021:rw"}) {
        SCOPED_TRACE(liste ? liste : "no access list");
        QTemporaryDir temp;
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
        const QString projet = temp.filePath(QStringLiteral("projet"));
        const QString reglages = temp.filePath(QStringLiteral("reglages"));
        ASSERT_TRUE(QDir().mkdir(projet));
        ASSERT_TRUE(QDir().mkdir(reglages));
        ASSERT_EQ(::chown(QFile::encodeName(projet).constData(), Membre, Projet), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(projet).constData(), 0775), 0);
        const QString doc = projet + QStringLiteral("/plan.dv5");
        ASSERT_TRUE(QFile(doc).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), Membre, Projet), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0664), 0);
        if (liste) {
            ASSERT_TRUE(DonnerListe(doc, liste));
        }
        const QString copie = projet + QStringLiteral("/plan-0-dv5.bak");
        const QString apercu = reglages + QStringLiteral("/DVAp_plan.jpg");
        ASSERT_TRUE(QFile(apercu).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(apercu).constData(), Membre, Membre), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(apercu).constData(), 0644), 0);
        EcrireFichierAtomique(copie, "copie", doc);
        EcrireFichierAtomique(apercu, "apercu", doc);

        struct stat e;
        ASSERT_EQ(::stat(QFile::encodeName(copie).constData(), &e), 0);
        EXPECT_EQ(e.st_uid, Membre);
        EXPECT_EQ(e.st_gid, Projet);
        EXPECT_EQ(e.st_mode & 07777, mode_t(0664));
        ASSERT_EQ(::stat(QFile::encodeName(apercu).constData(), &e), 0);
        EXPECT_EQ(e.st_uid, 0u);
        EXPECT_EQ(Lire(apercu), QByteArray("apercu"));
        for (const TCompteEssai& s : sondes) {
            EXPECT_EQ(InscriptiblePar(s, copie), InscriptiblePar(s, doc)) << "account " << s.Uid;
            EXPECT_FALSE(InscriptiblePar(s, apercu)) << "account " << s.Uid;
            EXPECT_FALSE(LisiblePar(s, apercu) && !LisiblePar(s, doc)) << "account " << s.Uid << " reads it";
        }
    }
}

TEST(EcrireFichierAtomique, UnApercuDansLesReglagesDuCompteEstRemplaceQuelQueSoitSonProprietaire)
{
    // The user's preview over one that another account left in the settings
    // folder (root's, from a run as root with the user's home; a member's,
    // read-only): in the user's own folder it is replaced by a file of the
    // user's; in a settings folder shared with others (sticky, as /tmp) the
    // other account's file stays refused.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    const TCompteEssai utilisateur{Utilisateur, {Utilisateur, Projet}};
    struct TCas
    {
        const char* Nom;
        uid_t Dossier;
        mode_t ModeDossier;
        uid_t Apercu;
        mode_t ModeApercu;
        bool Remplace;
    };
    const TCas cas[] = {
        {"root's preview in the user's folder", Utilisateur, 0700, 0, 0644, true},
        {"a member's read-only preview in the user's folder", Utilisateur, 0755, Membre, 0444, true},
        {"a member's preview in a shared folder", 0, 01777, Membre, 0644, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
        const QString doc = temp.filePath(QStringLiteral("plan.dv5"));
        ASSERT_TRUE(QFile(doc).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), Utilisateur, Projet), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), 0640), 0);
        const QString reglages = temp.filePath(QStringLiteral("reglages"));
        ASSERT_TRUE(QDir().mkdir(reglages));
        ASSERT_EQ(::chown(QFile::encodeName(reglages).constData(), c.Dossier, c.Dossier), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(reglages).constData(), c.ModeDossier), 0);
        const QString apercu = reglages + QStringLiteral("/DVAp_plan.jpg");
        {
            QFile f(apercu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        ASSERT_EQ(::chown(QFile::encodeName(apercu).constData(), c.Apercu, c.Apercu), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(apercu).constData(), c.ModeApercu), 0);
        const QString cause = CommeLeCompte(utilisateur, [&] {
            try {
                EcrireFichierAtomique(apercu, "apercu", doc, TLieuDerive::Reglages);
            } catch (const EErreurFichier& e) {
                return e.Cause();
            }
            return QString();
        });
        struct stat e;
        ASSERT_EQ(::stat(QFile::encodeName(apercu).constData(), &e), 0);
        if (c.Remplace) {
            EXPECT_EQ(cause, QString());
            EXPECT_EQ(Lire(apercu), QByteArray("apercu"));
            EXPECT_EQ(e.st_uid, Utilisateur);
            EXPECT_EQ(e.st_mode & 07777, mode_t(0640));
        } else {
            EXPECT_EQ(cause,
                      QStringLiteral("Impossible d'écrire ce fichier.\rLe fichier existant est protégé en écriture"));
            EXPECT_EQ(Lire(apercu), QByteArray("ancien"));
            EXPECT_EQ(e.st_uid, c.Apercu);
        }
        EXPECT_EQ(QDir(reglages).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("DVAp_plan.jpg")});
    }
}

TEST(EcrireFichierAtomique, UnDossierQuiDitAccepterDesNomsPlusLongsQue255Octets)
{
    // FAT and exFAT answer 1530 for the longest name: a name of 245 bytes is
    // written, new and again, its new file's name kept to 255 bytes.
    struct TGarde
    {
        TLongueurNomSysteme Avant = LongueurNomSysteme();
        ~TGarde() { LongueurNomSysteme() = Avant; }
    } garde;
    LongueurNomSysteme() = [](const char*) { return 1530L; };
    QTemporaryDir temp;
    const QString nom = QString(241, u'n') + QStringLiteral(".dv5");
    const QString fichier = temp.filePath(nom);
    for (const char* octets : {"neuf", "nouveau"}) {
        try {
            EcrireFichierAtomique(fichier, octets);
        } catch (const EErreurFichier& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        EXPECT_EQ(Lire(fichier), QByteArray(octets));
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nom});
}

TEST(EcrireFichierAtomique, UneListeDAccesQueLeDossierNePeutGarderEstDiteEnClair)
{
    // A copy of a document with an access list into a folder whose file
    // system keeps none (ramfs, as a FAT key): refused, as before, with
    // words a user reads; nothing is left there.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    QTemporaryDir temp;
    const QString doc = temp.filePath(QStringLiteral("plan.dv5"));
    {
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plan");
    }
    ASSERT_TRUE(DonnerListe(doc, "u:64023:---"));
    const QString cle = temp.filePath(QStringLiteral("cle"));
    ASSERT_TRUE(QDir().mkdir(cle));
    const QByteArray point = QFile::encodeName(cle);
    // In a mount namespace of the test's own, as TPetitDisque mounts.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("none", point.constData(), "ramfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
        GTEST_SKIP() << "no ramfs can be mounted here";
    struct TDemontage
    {
        QByteArray Point;
        ~TDemontage() { ::umount2(Point.constData(), MNT_DETACH); }
    } demontage{point};
    try {
        CopierFichierAtomique(doc, cle + QStringLiteral("/plan-0-dv5.bak"), doc);
        ADD_FAILURE() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Cause(), QStringLiteral("Impossible d'écrire ce fichier.\rLa liste d'accès du fichier ne peut être "
                                            "gardée: le système de fichiers du dossier %1 ne sait pas garder de "
                                            "liste d'accès")
                                 .arg(cle));
    }
    EXPECT_TRUE(QDir(cle).isEmpty());
}

TEST(EcrireFichierAtomique, CeQuUneEcritureTueeALaisseEstEnleveParLaSuivante)
{
    // Writes of a document killed in their middle (SIGKILL) leave their new
    // files beside it; the clean-up of the next save of the document removes
    // them, but not the file of a write that still runs, nor another
    // document's, nor a file merely named alike; the file of the running
    // write goes once that one is killed too. For a short name, and for one
    // whose new files have shortened names.
    const QByteArray octets(1 << 20, 'x');
    for (const QString& nom : {QStringLiteral("plan.dv5"), QString(246, u'n') + QStringLiteral(".dv5")}) {
        SCOPED_TRACE(nom.size());
        QTemporaryDir temp;
        const QString doc = temp.filePath(nom);
        const QString autre = temp.filePath(QStringLiteral("autre.dv5"));
        for (const QString& f : {doc, autre}) {
            QFile fichier(f);
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
            fichier.write("ancien");
        }
        TEcrivainArrete enCours(doc, octets);
        TEcrivainArrete tue(doc, octets);
        TEcrivainArrete autreTue(autre, octets);
        ASSERT_TRUE(enCours.Arrete() && tue.Arrete() && autreTue.Arrete());
        tue.Tuer();
        autreTue.Tuer();
        const auto noms = [&] { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
        QStringList laisses = noms();
        laisses.removeAll(nom);
        laisses.removeAll(QStringLiteral("autre.dv5"));
        ASSERT_EQ(laisses.size(), 3) << laisses.join(u' ').toStdString();
        const QStringList duDocument = laisses.filter(QRegularExpression(QStringLiteral("^(?!autre\\.dv5\\.)")));
        ASSERT_EQ(duDocument.size(), 2) << laisses.join(u' ').toStdString();
        for (const QString& t : duDocument)
            EXPECT_LE(QFile::encodeName(t).size(), 255);
        const QString semblable = duDocument[0].chopped(1) + u'_';
        {
            QFile f(temp.filePath(semblable));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }

        EXPECT_EQ(EnleverTemporairesAbandonnes(doc), 1);
        QStringList restent = noms();
        EXPECT_EQ(restent.size(), 5) << restent.join(u' ').toStdString();
        EXPECT_TRUE(restent.contains(duDocument[0]) != restent.contains(duDocument[1]));
        EXPECT_TRUE(restent.contains(semblable));
        enCours.Tuer();
        EXPECT_EQ(EnleverTemporairesAbandonnes(doc), 1);
        restent = noms();
        restent.sort();
        QStringList attendus = laisses.filter(QStringLiteral("autre.dv5."));
        attendus << nom << QStringLiteral("autre.dv5") << semblable;
        attendus.sort();
        EXPECT_EQ(restent, attendus);
        EXPECT_EQ(Lire(doc), QByteArray("ancien"));
    }
}

TEST(EcrireFichierAtomique, UnRemplacementQueLeDossierRefuseEstUneErreur)
{
    // In a folder where anyone makes files but only a file's owner replaces
    // it (sticky, as /tmp), another account's file that anyone may write:
    // the new file is made and written, its rename refused. The write says
    // why, the file keeps its bytes and the new file goes.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts need root";
    QTemporaryDir temp;
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    const QString dossier = temp.filePath(QStringLiteral("partage"));
    ASSERT_TRUE(QDir().mkdir(dossier));
    ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 01777), 0);
    const QString fichier = dossier + QStringLiteral("/commun.txt");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    ASSERT_EQ(::chown(QFile::encodeName(fichier).constData(), AutreCompte, AutreCompte), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0666), 0);
    const QString cause = CommeLeCompte({Utilisateur, {Utilisateur}}, [&] {
        try {
            EcrireFichierAtomique(fichier, "nouveau");
        } catch (const EErreurFichier& e) {
            return e.Cause();
        }
        return QStringLiteral("<aucune erreur>");
    });
    EXPECT_EQ(cause, QStringLiteral("Impossible d'écrire ce fichier.\rAccès refusé: le fichier appartient à un autre "
                                    "compte, et son dossier ne laisse remplacer un fichier que par son propriétaire"));
    EXPECT_EQ(Lire(fichier), QByteArray("ancien"));
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("commun.txt")});
}

TEST(EcrireFichierAtomique, LaRaisonDuRefusEstEnFrancais)
{
    QTemporaryDir temp;
    const QString dossier = temp.filePath(QStringLiteral("dossier"));
    QDir().mkpath(dossier + QStringLiteral("/sous"));
    const QString existant = dossier + QStringLiteral("/f.txt");
    {
        QFile f(existant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    const auto cause = [](const QString& fichier) {
        try {
            EcrireFichierAtomique(fichier, "nouveau");
        } catch (const EErreurFichier& e) {
            return e.Cause();
        }
        return QStringLiteral("<aucune erreur>");
    };
    EXPECT_EQ(cause(dossier + QStringLiteral("/sous")),
              QStringLiteral("Impossible d'écrire ce fichier.\rLe chemin désigne un dossier"));
    {
        // A folder that refuses new files, to root too once he cannot pass
        // over its mode.
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TSansPasseDroits sansDroits;
        EXPECT_TRUE(sansDroits.Actif()) << "the folder cannot be made read-only here";
        // The file could be written: the folder is the cause.
        EXPECT_EQ(cause(existant), QStringLiteral("Impossible d'écrire ce fichier.\rAccès refusé: le dossier ")
                                       + dossier + QStringLiteral(" n'accepte pas de nouveau fichier"));
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(Lire(existant), QByteArray("ancien"));

    // A copy (the backup copy after a save) whose source cannot be read.
    const auto causeCopie = [&](const QString& source) {
        try {
            CopierFichierAtomique(source, existant);
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), source);
            return e.Cause();
        }
        return QStringLiteral("<aucune erreur>");
    };
    EXPECT_EQ(causeCopie(dossier + QStringLiteral("/absent")),
              QStringLiteral("Impossible de lire ce fichier.\rFichier ou dossier introuvable"));
    EXPECT_EQ(causeCopie(dossier + QStringLiteral("/sous")),
              QStringLiteral("Impossible de lire ce fichier.\rLe chemin désigne un dossier"));
    EXPECT_EQ(Lire(existant), QByteArray("ancien"));
}

// A new file in a folder that refuses it, for a user who may not pass over
// the folder's mode (root loses that right in a child process): each way of
// writing gives the reason of the creation that failed, the folder, not what
// a look at the still missing file says afterwards ("introuvable").
TEST(EcrireFichierAtomique, UnNouveauFichierDansUnDossierEnLectureSeuleDitPourquoi)
{
    QTemporaryDir temp;
    const QString dossier = temp.filePath(QStringLiteral("lecture_seule"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString source = temp.filePath(QStringLiteral("source.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("source");
    }
    const QString cible = dossier + QStringLiteral("/nouveau.txt");
    const std::pair<const char*, std::function<void()>> ecritures[] = {
        {"EcrireFichierAtomique", [&] { EcrireFichierAtomique(cible, "nouveau"); }},
        {"CopierFichierAtomique", [&] { CopierFichierAtomique(source, cible); }},
        {"TFichierNeuf", [&] { TFichierNeuf f(cible); }},
    };
    ASSERT_TRUE(QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString ecarts = DansUnFilsSansPasseDroits([&] {
        QStringList e;
        for (const auto& [nom, ecrire] : ecritures) {
            try {
                ecrire();
                e << QString::fromLatin1(nom) + QStringLiteral(": written");
            } catch (const EErreurFichier& erreur) {
                if (erreur.Fichier() != cible
                    || erreur.Cause()
                           != QStringLiteral("Impossible d'écrire ce fichier.\rAccès refusé: le dossier ") + dossier
                                  + QStringLiteral(" n'accepte pas de nouveau fichier"))
                    e << QString::fromLatin1(nom) + QStringLiteral(": ") + erreur.Fichier() + QStringLiteral(": ")
                             + erreur.Cause();
            }
        }
        return e.join(u'\n');
    });
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ecarts, QString());
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(EcrireFichierAtomique, UnFichierDeReglagesAvecMarqueGardeSonContenu)
{
    // A settings file in UTF-8 or UTF-16 (behind its byte-order mark): one key
    // written on a full disk is an error and the file keeps every byte.
    struct TCas
    {
        const char* Nom;
        QByteArray Marque;
        QStringEncoder::Encoding Codage;
    };
    const TCas table[] = {
        {"utf-8", "\xEF\xBB\xBF", QStringEncoder::Utf8},
        {"utf-16le", "\xFF\xFE", QStringEncoder::Utf16LE},
        {"utf-16be", "\xFE\xFF", QStringEncoder::Utf16BE},
    };
    for (const TCas& c : table) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        const QString fichier = temp.filePath(QStringLiteral("reglages.ini"));
        QStringEncoder codeur(c.Codage);
        const QByteArray ancien = c.Marque + QByteArray(codeur.encode(QString::fromLatin1(TexteIni(600, "ancien"))));
        {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(ancien), ancien.size());
        }
        TIniFile ini(fichier);
        QString message = QStringLiteral("<aucune erreur>");
        {
            TTailleLimitee limite(16);
            ASSERT_TRUE(limite.Active());
            try {
                ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("nouveau"));
            } catch (const EErreurFichier& e) {
                message = e.Message();
            }
        }
        EXPECT_TRUE(message.contains(QStringLiteral("Fichier trop grand"))) << message.toStdString();
        EXPECT_EQ(Lire(fichier), ancien);
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("reglages.ini")});
    }
}
