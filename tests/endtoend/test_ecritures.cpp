// What a save writes, through the window: Ctrl+S and Save As. A save and the
// copies it makes (the numbered copy, the daily copy at the close, the
// preview picture) open the document to no account that could not read it,
// and the preview in the program's settings folder is the program's user's;
// the file written is the one the user's links lead to, and what a killed
// save left beside it goes; a named pipe, a device or a loop of links is not
// replaced; a document whose name nearly fills the system's limit is saved.
// The program runs as root here, as in CI; other accounts are raw ids.

#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "model/folio.h"
#include "schematic/exportessai.h"
#include "support/comptesessai.h"
#include "support/gardevaleur.h"
#include "support/horlogefixe.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace {

using namespace e2e;

constexpr gid_t Projet = 64100;
const TCompteEssai Membre{64022, {64022, Projet}};
const TCompteEssai Exclu{64023, {64023}};
const TCompteEssai Dehors{64024, {64024}};
const TCompteEssai Sondes[] = {Membre, Exclu, Dehors};

/// A one-sheet document (the divider of the export tests) at that path.
void EcrireDocument(const QString& AChemin)
{
    exportessai::TDoc d;
    exportessai::Diviseur(d);
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    d.S.FileName = AChemin;
    d.S.EcrireFichier();
}

/// Every folder on the way to the given paths lets others pass (not read)
/// while it lives: the run's tree is the test process's own.
class TPassage
{
public:
    explicit TPassage(const QStringList& AChemins)
    {
        for (const QString& chemin : AChemins)
            for (QString d = QFileInfo(chemin).absolutePath(); d.size() > 1; d = QFileInfo(d).absolutePath()) {
                struct stat e;
                const QByteArray nom = QFile::encodeName(d);
                if (::stat(nom.constData(), &e) == 0 && !(e.st_mode & S_IXOTH)
                    && ::chmod(nom.constData(), (e.st_mode & 07777) | S_IXOTH) == 0)
                    FModes.emplace_back(nom, e.st_mode & 07777);
            }
    }
    ~TPassage()
    {
        for (const auto& [nom, mode] : FModes)
            ::chmod(nom.constData(), mode);
    }
    TPassage(const TPassage&) = delete;
    TPassage& operator=(const TPassage&) = delete;

private:
    std::vector<std::pair<QByteArray, mode_t>> FModes;
};

/// Which of the test accounts may read the file.
std::vector<bool> Lecteurs(const QString& AFichier)
{
    std::vector<bool> r;
    for (const TCompteEssai& c : Sondes)
        r.push_back(LisiblePar(c, AFichier));
    return r;
}

/// A save writes copy 0 beside the document, a close the daily copy and
/// the preview.
void CopiesEtApercu()
{
    Options.Bak.Plusieurs = true;
    Options.Bak.NbFichiers = 3;
    Options.Bak.AutreDossier = false;
    Options.Bak.CopieJour = true;
    Options.AfficherApercuMDI = true;
}

/// The texts of the error boxes shown.
QStringList Erreurs()
{
    QStringList r;
    for (const TDemandeMessage& m : Exterieur().Messages)
        if (m.Kind == mtError)
            r << m.Texte;
    return r;
}

class EcrituresTest : public ProgrammeTest
{
protected:
    void SetUp() override
    {
        ProgrammeTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "other accounts and devices need root";
        // The start's question about the association is not these tests'.
        Options.Demarre.VerifierAssociation = false;
    }
};

TEST_F(EcrituresTest, LesCopiesEtLApercuNOuvrentLeDocumentANulAutreCompte)
{
    // A document for its owner alone, one of a project's group, one whose
    // access list shuts an account out, another account's that its project
    // writes. Ctrl+S writes it and its copy 0; the close writes the daily
    // copy and the preview picture. Each is read by exactly the accounts
    // that read the document before the save. The document and the copies
    // beside it keep its owner; the preview, in the program's settings
    // folder, is root's, and no other account writes it.
    struct TCas
    {
        const char* Nom;
        uid_t Proprietaire;
        gid_t Groupe;
        mode_t Mode;
        const char* Liste;  // setfacl's entries
    };
    const TCas cas[] = {
        {"for its owner alone", 0, 0, 0600, nullptr},
        {"of a project's group", 0, Projet, 0640, nullptr},
        {"with an account shut out", 0, 0, 0644, "u:64023:---"},
        {"of another account, that its project writes", Membre.Uid, Projet, 0664, nullptr},
    };
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    const TGardeValeur<QString> format(OptionDossier.FormatDate, QStringLiteral("dd/mm/yyyy"));
    CopiesEtApercu();
    const mode_t umask = ::umask(022);
    int i = 0;
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        const QString dossier = NouveauDossier(QStringLiteral("droits"));
        // A name of its own, and so a preview of its own.
        const QString nom = QStringLiteral("plan%1").arg(i++);
        const QString doc = dossier + u'/' + nom + QStringLiteral(".dv5");
        EcrireDocument(doc);
        ASSERT_EQ(::chown(QFile::encodeName(doc).constData(), k.Proprietaire, k.Groupe), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), k.Mode), 0);
        if (k.Liste) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("setfacl"),
                                        {QStringLiteral("-m"), QString::fromLatin1(k.Liste), doc}),
                      0);
        }
        const QStringList fichiers = {doc, dossier + u'/' + nom + QStringLiteral("-0-dv5.bak"),
                                      dossier + u'/' + nom + QStringLiteral(" - Sauvegarde 05-03-2024.dv5"),
                                      NomFichierApercu(doc)};
        // The close writes it anew.
        QFile::remove(NomFichierApercu(doc));
        TPassage passage(fichiers);
        const std::vector<bool> lecteurs = Lecteurs(doc);

        TChild* c = OuvrirParLeMenu(doc);
        ASSERT_NE(c, nullptr);
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(c->Dirty);
        FermerTout();
        EXPECT_EQ(Erreurs(), QStringList());
        for (const QString& f : fichiers) {
            SCOPED_TRACE(f.toStdString());
            ASSERT_TRUE(Attendre([&] { return QFileInfo(f).isFile(); }));
            EXPECT_EQ(Lecteurs(f), lecteurs);
            struct stat e;
            ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &e), 0);
            const bool apercu = f == fichiers.last();
            EXPECT_EQ(e.st_uid, apercu ? 0 : k.Proprietaire);
            if (apercu) {
                for (const TCompteEssai& s : Sondes)
                    EXPECT_FALSE(InscriptiblePar(s, f)) << "account " << s.Uid;
            }
        }
        Exterieur().Vider();
    }
    ::umask(umask);
}

TEST_F(EcrituresTest, CtrlSEcritOuMenentLesLiensEtEnleveCeQuUneSauvegardeTueeALaisse)
{
    // The document reached through a folder link, its own link climbing out
    // of that folder (p -> data/p1, data/p1/doc5.dv5 -> ../shared/doc5.dv5),
    // with a folder "shared" beside p or without. Beside the file the links
    // lead to, the new files of two killed saves, one of this document, one
    // of another. Ctrl+S writes the file the links lead to, without a word,
    // and removes what the killed save of this document left.
    for (const bool sharedACote : {true, false}) {
        SCOPED_TRACE(sharedACote ? "a folder shared beside p" : "no folder shared beside p");
        const QString r = NouveauDossier(QStringLiteral("liens%1").arg(int(sharedACote)));
        ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/data/p1")));
        ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/data/shared")));
        if (sharedACote) {
            ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/shared")));
        }
        const QString vrai = r + QStringLiteral("/data/shared/doc5.dv5");
        EcrireDocument(vrai);
        ASSERT_TRUE(QFile::link(QStringLiteral("../shared/doc5.dv5"), r + QStringLiteral("/data/p1/doc5.dv5")));
        ASSERT_TRUE(QFile::link(QStringLiteral("data/p1"), r + QStringLiteral("/p")));
        const QString laisse = vrai + QStringLiteral(".dravolin-Ab12Cd");
        const QString autre = r + QStringLiteral("/data/shared/autre.dv5.dravolin-Ab12Cd");
        ASSERT_TRUE(EcrireOctets(laisse, "une sauvegarde tuée"));
        ASSERT_TRUE(EcrireOctets(autre, "une autre sauvegarde tuée"));
        const QByteArray avant = Octets(vrai);

        TChild* c = OuvrirParLeMenu(r + QStringLiteral("/p/doc5.dv5"));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        ASSERT_EQ(c->Sch->ListFo.Count(), 2);
        Exterieur().Messages.clear();
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Erreurs(), QStringList());
        EXPECT_FALSE(c->Dirty);
        EXPECT_NE(Octets(vrai), avant);
        EXPECT_FALSE(QFileInfo::exists(r + QStringLiteral("/shared/doc5.dv5")));
        EXPECT_TRUE(QFileInfo(r + QStringLiteral("/p")).isSymLink());
        EXPECT_TRUE(QFileInfo(r + QStringLiteral("/data/p1/doc5.dv5")).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(laisse));
        EXPECT_TRUE(QFileInfo::exists(autre));
        FermerTout();
    }
}

TEST_F(EcrituresTest, SauverSousNeRemplaceNiUnTubeNiUnPeripheriqueNiUneBoucle)
{
    // Save As onto a named pipe and a device (made in the test's folder:
    // another /dev/null), the overwrite agreed to, and onto a loop of links:
    // refused with the cause; the node or the links stay, and the window
    // stays on its own file.
    struct TCas
    {
        const char* Nom;
        std::function<bool(const QByteArray&)> Faire;
        bool Question;  // the name exists: the overwrite is asked
        const char* Raison;
    };
    const TCas cas[] = {
        {"a named pipe", [](const QByteArray& c) { return ::mkfifo(c.constData(), 0666) == 0; }, true,
         "Le chemin désigne un tube nommé (FIFO), pas un fichier ordinaire: il n'est pas remplacé"},
        {"a device", [](const QByteArray& c) { return ::mknod(c.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         true, "Le chemin désigne un périphérique, pas un fichier ordinaire: il n'est pas remplacé"},
        {"a loop of links",
         [](const QByteArray& c) {
             return ::symlink((c + "-2").constData(), c.constData()) == 0
                    && ::symlink(c.constData(), (c + "-2").constData()) == 0;
         },
         false, "Les liens symboliques de ce chemin forment une boucle ou sont trop nombreux"},
    };
    const QString dossier = NouveauDossier(QStringLiteral("noeuds"));
    const QString doc = dossier + QStringLiteral("/plan.dv5");
    EcrireDocument(doc);
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    int i = 0;
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        const QString cible = dossier + QStringLiteral("/liste%1.dv5").arg(i++);
        ASSERT_TRUE(k.Faire(QFile::encodeName(cible)));
        struct stat avant;
        ASSERT_EQ(::lstat(QFile::encodeName(cible).constData(), &avant), 0);
        const QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        Exterieur().Messages.clear();
        Exterieur().Scripts.push_back([cible](QDialog& d) { ChoisirFichier(d, cible); });
        if (k.Question)
            Exterieur().Reponses.push_back(mrYes);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M04")));
        const QStringList textes = Exterieur().Textes();
        ASSERT_EQ(textes.size(), k.Question ? 2 : 1) << textes.join(u'|').toStdString();
        EXPECT_EQ(Exterieur().Messages.back().Kind, mtError);
        EXPECT_TRUE(textes.last().contains(cible)) << textes.last().toStdString();
        EXPECT_TRUE(textes.last().contains(QString::fromUtf8(k.Raison))) << textes.last().toStdString();
        struct stat apres;
        ASSERT_EQ(::lstat(QFile::encodeName(cible).constData(), &apres), 0);
        EXPECT_EQ(apres.st_ino, avant.st_ino);
        EXPECT_EQ(apres.st_mode, avant.st_mode);
        EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), noms);
        ASSERT_EQ(Editeur(), c);
        EXPECT_EQ(c->Sch->FileName, doc);
    }
}

TEST_F(EcrituresTest, UnDocumentDontLeNomRemplitPresqueLaLimiteEstSauve)
{
    // A name of 245 bytes: Ctrl+S writes the document and its copy 0 (251
    // bytes), the close its preview (250 bytes); the daily copy's name
    // (269 bytes) cannot be, and the close says so.
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    const TGardeValeur<QString> format(OptionDossier.FormatDate, QStringLiteral("dd/mm/yyyy"));
    CopiesEtApercu();
    const QString dossier = NouveauDossier(QStringLiteral("nomlong"));
    const QString base = dossier + u'/' + QString(241, u'n');
    const QString doc = base + QStringLiteral(".dv5");
    EcrireDocument(dossier + QStringLiteral("/court.dv5"));
    ASSERT_TRUE(QFile::rename(dossier + QStringLiteral("/court.dv5"), doc));
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    const QByteArray avant = Octets(doc);
    QFile::remove(NomFichierApercu(doc));
    Exterieur().Messages.clear();
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_FALSE(c->Dirty);
    EXPECT_NE(Octets(doc), avant);
    EXPECT_EQ(Octets(base + QStringLiteral("-0-dv5.bak")), Octets(doc));

    FermerTout();
    EXPECT_TRUE(Attendre([&] { return QFileInfo(NomFichierApercu(doc)).isFile(); }));
    const QString jour = base + QStringLiteral(" - Sauvegarde 05-03-2024.dv5");
    EXPECT_FALSE(QFileInfo::exists(jour));
    const QStringList textes = Erreurs();
    ASSERT_EQ(textes.size(), 1) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(textes[0].contains(jour)) << textes[0].toStdString();
    EXPECT_TRUE(textes[0].contains(QStringLiteral("Nom de fichier trop long"))) << textes[0].toStdString();
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

}  // namespace
