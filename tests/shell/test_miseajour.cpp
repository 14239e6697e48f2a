/*
 * Tests the library update window end to end against a real loopback server. TServeurHTTP runs a
 * Python child process that serves files from a temporary folder and reports each request it
 * receives as one JSON line. Archive builds zip files with libzip from lists of TEntree. Arbre and
 * Planter turn a folder into a map from path to content and back, so a test can compare or rebuild
 * the disk. The MiseAJourTest fixture plants an old library under the common data folder and
 * restores TransportMAJ afterwards. Each test points TransportMAJ.Serveur at a server, serves
 * files before opening the window (opening already asks for the news page), clicks its buttons,
 * and checks labels, the journal, the requests and the tree on disk.
 */
#include "donneesessai.h"
#include "shell/miseajour.h"

#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "foundation/ui/wait.h"
#include "shell/archivezip.h"
#include "shell/donneesdepart.h"

#include "courrielessai.h"
#include "support/echecsecriture.h"
#include "support/fauxouvreur.h"
#include "support/ouvreurenregistreur.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QtEndian>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

/// The loopback server of tests/data/miseajour/serveur_http.py on a free
/// port, serving a temporary folder; HTTPS with the shared test certificate
/// when asked.
class TServeurHTTP
{
public:
    // Starts python3 on the script and blocks until the first whole stdout line, which carries the
    // chosen port as JSON, or until 20 s pass with no data. On failure FPort stays 0 and the
    // EXPECT shows the script's stderr.
    explicit TServeurHTTP(bool tls = false)
    {
        QStringList arguments{QStringLiteral(DRAVOLIN_TEST_DATA "/miseajour/serveur_http.py"),
                              QStringLiteral("--dossier"), FDossier.path()};
        // With TLS the script also gets the shared test certificate and key paths.
        if (tls)
            arguments << QStringLiteral("--cert") << TCertificats::Communs().Certificat << QStringLiteral("--key")
                      << TCertificats::Communs().Cle;
        FProcessus.start(QStringLiteral("/usr/bin/python3"), arguments);
        // canReadLine guards against a partial line, since data may arrive in pieces.
        // waitForReadyRead returns false on timeout, which ends the loop.
        while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
        }
        // An empty or malformed line parses to an empty object, so toInt yields 0.
        FPort = QJsonDocument::fromJson(FProcessus.readLine()).object().value(QStringLiteral("port")).toInt();
        EXPECT_GT(FPort, 0) << FProcessus.readAllStandardError().toStdString();
    }
    ~TServeurHTTP() { Arreter(); }

    int Port() const { return FPort; }
    // The host is always the loopback address. tls only picks the scheme, so the same port serves
    // either, depending on how the server was started.
    QString Adresse(bool tls = false) const
    {
        return (tls ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:"))
               + QString::number(FPort);
    }
    /// Serves `contenu` at `chemin` ("/dravolin_news.htm").
    void Servir(const QString& chemin, const QByteArray& contenu)
    {
        // chemin begins with "/", so appending it to the folder path gives a nested file. mkpath
        // makes intermediate folders such as "download".
        QFile f(FDossier.path() + chemin);
        QDir().mkpath(QFileInfo(f).path());
        // ASSERT_TRUE in a void helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // Drops a marker file beside the served path; the "connexion coupee" case below expects the
    // download step to fail when it exists.
    void Couper(const QString& chemin) { Servir(chemin + QStringLiteral(".coupe"), "1"); }
    /// The answers at `chemin` send half the file and wait, the connection
    /// open, until Liberer.
    void Retenir(const QString& chemin) { Servir(chemin + QStringLiteral(".retenue"), "1"); }
    // Removing the marker lets a held answer finish.
    void Liberer(const QString& chemin) { QFile::remove(FDossier.path() + chemin + QStringLiteral(".retenue")); }

    /// The request targets seen so far.
    QStringList Requetes()
    {
        // Drains the one-JSON-line-per-request log until the server stays quiet for 50 ms. Results
        // accumulate across calls, so tests compare counts before and after an action rather than
        // expecting a fresh list.
        while (FProcessus.canReadLine() || FProcessus.waitForReadyRead(50)) {
            while (FProcessus.canReadLine()) {
                const QJsonObject o = QJsonDocument::fromJson(FProcessus.readLine()).object();
                FRequetes << o.value(QStringLiteral("chemin")).toString();
                FAgents << o.value(QStringLiteral("agent")).toString() + u'|'
                               + o.value(QStringLiteral("accept")).toString();
            }
        }
        return FRequetes;
    }
    QStringList Agents()
    {
        // Reads pending lines first so the agents match the requests seen so far.
        Requetes();
        return FAgents;
    }

    // Closes stdin, waits up to 10 s, then kills and waits 5 s more. A second call, as from the
    // destructor after an explicit one, does nothing because the process is no longer running.
    void Arreter()
    {
        if (FProcessus.state() != QProcess::NotRunning) {
            FProcessus.closeWriteChannel();
            if (!FProcessus.waitForFinished(10000)) {
                FProcessus.kill();
                FProcessus.waitForFinished(5000);
            }
        }
    }

private:
    // Members are destroyed in reverse order, so this folder outlives the process that serves it.
    QTemporaryDir FDossier;
    QProcess FProcessus;
    // Stays 0 until the constructor parses the port line.
    int FPort = 0;
    QStringList FRequetes;
    QStringList FAgents;
};

// One zip entry to build: a name ending in "/" makes a folder entry and ignores the other fields.
struct TEntree
{
    QByteArray Nom;
    QByteArray Donnees;
    // Written as a Unix mode in the top 16 bits of the external attributes. S_IFLNK makes the
    // entry a symbolic link whose data is its target.
    mode_t Mode = S_IFREG | 0644;
    bool Comprimer = false;
    /// How the name is stored: flagged UTF-8 (when not ASCII), or code page
    /// 437 bytes without the flag, as older archivers write.
    zip_flags_t Encodage = ZIP_FL_ENC_UTF_8;
};

/// A zip archive of the entries (stored unless asked, so a test can damage a
/// byte of the data).
QByteArray Archive(const std::vector<TEntree>& entrees)
{
    // libzip writes to a file, so the archive is built in a temporary folder, read back as bytes,
    // and the folder goes away on return.
    QTemporaryDir d;
    const QByteArray chemin = QFile::encodeName(d.filePath(QStringLiteral("a.zip")));
    int err = 0;
    zip_t* z = zip_open(chemin.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    for (const TEntree& e : entrees) {
        zip_int64_t i;
        if (e.Nom.endsWith('/')) {
            i = zip_dir_add(z, e.Nom.constData(), e.Encodage);
        } else {
            // freep is 0, so libzip does not own the buffer. The bytes are read at zip_close, and
            // they remain valid because entrees is borrowed for the whole call.
            zip_source_t* s = zip_source_buffer(z, e.Donnees.constData(), zip_uint64_t(e.Donnees.size()), 0);
            i = zip_file_add(z, e.Nom.constData(), s, e.Encodage);
            // Stored by default, so a test can find and alter an entry's raw bytes in the result.
            zip_set_file_compression(z, zip_uint64_t(i), e.Comprimer ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
            // For the default mode, S_IFREG|0644 is 0x81A4, shifted to 0x81A40000.
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.Mode) << 16);
        }
        // zip_dir_add and zip_file_add return -1 on failure, e.g. for a duplicate name.
        EXPECT_GE(i, 0) << e.Nom.constData();
    }
    // The archive is only written here; if this fails, the file may not exist and the read below
    // yields an empty array.
    EXPECT_EQ(zip_close(z), 0);
    QFile f(d.filePath(QStringLiteral("a.zip")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Five entries, two of them folders, all under "sym_electronic/", the name of the library folder
// itself. The update counts all five: "Fichier 5 / 5" and "Nombre de symboles extraits: 5".
const std::vector<TEntree> BonneLibrairie = {
    {"sym_electronic/", {}},
    {"sym_electronic/sym_electronic.ini", "[version]\r\ndate=01/02/2021\r\n"},
    {"sym_electronic/Passifs/", {}},
    {"sym_electronic/Passifs/R.sym", "resistance nouvelle"},
    {"sym_electronic/Passifs/C.sym", "condensateur nouveau"},
};

/// Every file under a folder (relative path -> content).
std::map<QString, QByteArray> Arbre(const QString& dossier)
{
    // A folder cannot be opened by QFile, so it is recorded as "<dir>". Keys are relative to the
    // folder and include hidden entries, so leftovers such as dot files show up in comparisons.
    std::map<QString, QByteArray> arbre;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        arbre[QDir(dossier).relativeFilePath(p)] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>");
    }
    return arbre;
}

/// Makes the entries of an Arbre under a folder.
void Planter(const QString& dossier, const std::map<QString, QByteArray>& arbre)
{
    // Only adds entries; callers remove the folder first when they need an exact copy.
    for (const auto& [chemin, contenu] : arbre) {
        const QString p = dossier + u'/' + chemin;
        if (contenu == "<dir>") {
            ASSERT_TRUE(QDir().mkpath(p));
            continue;
        }
        // Parent folders are created because the map's order may put a file before its folder
        // entry.
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
}

void Cliquer(QAbstractButton* b)
{
    // Clicks 6 px from the left edge at mid height instead of the centre, so the click lands on
    // the left part of the widget, where a check box's indicator lies.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

class MiseAJourTest : public CourrielTest
{
protected:
    // FAncien keeps TransportMAJ so the destructor undoes changes to Serveur, FichierCA or
    // TailleExtraiteMax. The old library dated 16/11/2020 holds R.sym and Perso.sym. Perso.sym is
    // not in the new archive, so its absence after an update shows replacement rather than
    // merging.
    MiseAJourTest() : FAncien(TransportMAJ)
    {
        Racine = DossierDonneesCommunes();
        D1 = Racine + QStringLiteral("sym_electronic/");
        // The window takes its D1 folder from this option.
        OptionDossier.DV_RepSym1 = D1;
        // 16/11/2020 is older than the 01/02/2021 most pages announce, hence "n'est pas à jour"; a
        // page announcing 16/11/2020 gives "à jour".
        Ecrire(D1 + QStringLiteral("sym_electronic.ini"), "[version]\r\ndate=16/11/2020\r\n");
        Ecrire(D1 + QStringLiteral("Passifs/R.sym"), "resistance ancienne");
        Ecrire(D1 + QStringLiteral("Perso.sym"), "symbole ancien");
        // Emptied so tests that expect an empty journal see only their own entries.
        Journal.EffacerTout();
        Journal.HTML.clear();
    }
    ~MiseAJourTest() override { TransportMAJ = FAncien; }

    // Creates the parent folders and overwrites any existing file.
    static void Ecrire(const QString& chemin, const QByteArray& texte)
    {
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }

    /// The window shown as the Tools menu shows it.
    std::unique_ptr<TDlgMAJ> Ouvrir()
    {
        // Waits for exposure so clicks reach a shown window. The news request is made while
        // opening.
        auto d = std::make_unique<TDlgMAJ>();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }

    /// The update with both questions answered.
    void MettreAJour(TDlgMAJ& d, TModalResult r1 = mrYes, TModalResult r2 = mrYes)
    {
        // The update asks two questions; their answers are queued in order before BitBtn2 starts
        // it. A No at either one stops it before anything is logged, as a later test shows.
        Messages.Reponses = {r1, r2};
        Cliquer(d.BitBtn2);
    }

    static QColor Couleur(QLabel* l) { return l->palette().color(QPalette::WindowText); }

    QString Racine;
    QString D1;
    TOuvreurEnregistreur Ouvreur;

private:
    TTransportMAJ FAncien;
};

// Each case serves a news page and checks the labels after the check button. The last row's
// software line depends on how the running version compares to 10.02, so `ancienne` picks the
// expected text.
TEST_F(MiseAJourTest, LaVerificationLitLaPageDesNouvelles)
{
    struct Cas
    {
        const char* Page;
        QString LabLib;
        TColor Couleur;
        QString FinLablib1;
        QString Lablog1;
        QString Lablog2;
    };
    bool invalide = false;
    // invalide is required by ComparerVersion's signature; its value is not used here.
    const bool ancienne = ComparerVersion(VersionLogiciel, QStringLiteral("10.02"), u'.', invalide) < 0;
    const QString actuelle = QStringLiteral("Version actuelle: ") + QString::number(VersionLogiciel.Haute) + u'.'
                             + QString::number(VersionLogiciel.Basse);
    // "#ver99.01" is shown as "99.1 ( Code 99.01 )": the display drops the leading zero of the
    // minor part. A page with neither tag gives "Comparaison impossible" and empty software lines.
    const Cas table[] = {
        {"<p>Nouveau #lib01/02/2021 et #ver99.01</p>", QStringLiteral("Le dossier D1 n'est pas à jour"), 0x0042C7,
         QStringLiteral("01/02/2021"),
         actuelle + QStringLiteral("   Dernière version commerciale disponible: 99.1  ( Code 99.01 )"),
         QStringLiteral("Il existe une nouvelle version du logiciel ( 99.1 )")},
        {"<p>rien</p>", QStringLiteral("Erreur: Comparaison impossible"), 0x0000FF, QStringLiteral("Erreur"), QString(),
         QString()},
        {"#lib16/11/2020 #ver10.02", QStringLiteral("Le dossier D1 est à jour"), 0x008000, QStringLiteral("16/11/2020"),
         actuelle + QStringLiteral("   Dernière version commerciale disponible: 10.2  ( Code 10.02 )"),
         ancienne ? QStringLiteral("Il existe une nouvelle version du logiciel ( 10.2 )")
                  : QStringLiteral("Le logiciel est à jour")},
    };
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    // A new window per case, since the page is fetched when the window opens.
    for (const Cas& c : table) {
        SCOPED_TRACE(c.Page);
        serveur.Servir(QStringLiteral("/dravolin_news.htm"), c.Page);
        auto d = Ouvrir();
        Cliquer(d->BitBtn4);
        EXPECT_EQ(d->LabLib->text(), c.LabLib);
        EXPECT_EQ(Couleur(d->LabLib), CouleurVersQColor(c.Couleur));
        EXPECT_TRUE(d->LabLib->font().bold());
        EXPECT_EQ(d->Lablib1->text(),
                  QStringLiteral("D1: 16/11/2020   Dernière MAJ disponible en téléchargement: ") + c.FinLablib1);
        EXPECT_EQ(d->Lablog1->text(), c.Lablog1);
        EXPECT_EQ(d->Lablog2->text(), c.Lablog2);
    }
    // The Part's request headers.
    ASSERT_FALSE(serveur.Agents().isEmpty());
    // The first request is the one made when the window opened.
    EXPECT_EQ(serveur.Agents().front(), QStringLiteral("Mozilla/3.0 (compatible; Indy Library)|text/html, */*"));
}

TEST_F(MiseAJourTest, UneErreurDuServeurSAfficheDansLaFenetre)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    auto d = Ouvrir();
    // Nothing is served, so the request made at opening returns 404 and its text appears in the
    // window instead of a message box.
    EXPECT_TRUE(d->WB->toPlainText().startsWith(QStringLiteral("Erreur: 404")));
    Cliquer(d->BitBtn4);
    // The check then fails with the HTTP status in Lablib1, and Messages stays empty.
    EXPECT_EQ(d->LabLib->text(), QStringLiteral("Erreur: Accès Internet impossible"));
    EXPECT_EQ(d->Lablib1->text(), QStringLiteral("Erreur: 404 File not found"));
    EXPECT_TRUE(Messages.Messages.empty());
    // Plain HTTP to another host is refused before any connection.
    TransportMAJ.Serveur = QStringLiteral("http://lemaroz.example");
    Cliquer(d->BitBtn4);
    EXPECT_TRUE(d->Lablib1->text().startsWith(QStringLiteral("Erreur: Adresse refusée")));
}

TEST_F(MiseAJourTest, LaPageDesNouvellesNeChargeRienEtSesLiensPassentParLeNavigateur)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/dravolin_news.htm"),
                   "<p><img src=\"/image.png\"><img src=\"file:///etc/passwd\"><a href=\"https://lemaroz.example/"
                   "x\">lien</a> #lib01/02/2021</p>");
    serveur.Servir(QStringLiteral("/image.png"), "png");
    auto d = Ouvrir();
    // Only the page itself is requested: neither the image on the server nor the file URL is
    // fetched when the window shows the page.
    EXPECT_EQ(serveur.Requetes(), QStringList{QStringLiteral("/dravolin_news.htm")});
    // Emitting the signal stands for a user click; the link goes to the recording opener, not to a
    // fetch.
    emit d->WB->anchorClicked(QUrl(QStringLiteral("https://lemaroz.example/x")));
    ASSERT_EQ(Ouvreur.Urls.size(), 1U);
    EXPECT_EQ(Ouvreur.Urls[0], QUrl(QStringLiteral("https://lemaroz.example/x")));
    // Zoom in, out and back; the reload asks for the page again.
    const double base = d->WB->document()->defaultFont().pointSizeF();
    Cliquer(d->BitBtn6);
    // Zoom in multiplies by 1.2 and zoom out by 0.8, so in then out gives 0.96, not 1. Only the
    // reset button restores 1.0 and the original font size.
    EXPECT_DOUBLE_EQ(d->FacteurZoom, 1.2);
    EXPECT_GT(d->WB->document()->defaultFont().pointSizeF(), base);
    Cliquer(d->BitBtn8);
    EXPECT_DOUBLE_EQ(d->FacteurZoom, 1.2 * 0.8);
    Cliquer(d->BitBtn7);
    EXPECT_DOUBLE_EQ(d->FacteurZoom, 1.0);
    EXPECT_DOUBLE_EQ(d->WB->document()->defaultFont().pointSizeF(), base);
    Cliquer(d->BitBtn10);
    // Requetes counts cumulatively: one request at opening and one for the reload.
    EXPECT_EQ(serveur.Requetes().count(QStringLiteral("/dravolin_news.htm")), 2);
    // The help topic opens from the help file beside the program.
    const QString aide = NomFichierAide();
    Ecrire(aide, "aide");
    // Found by object name, since the test does not reach it as a member.
    Cliquer(d->findChild<QPushButton*>(QStringLiteral("BitBtn3")));
    ASSERT_EQ(Ouvreur.Urls.size(), 2U);
    // The help URL carries the window's topic as its fragment.
    EXPECT_EQ(Ouvreur.Urls[1].fragment(), QStringLiteral("DlgMAJLibrairie"));
}

TEST_F(MiseAJourTest, UneBonneArchiveRemplaceLaLibrairie)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/dravolin_news.htm"), "#lib01/02/2021 #ver10.02");
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), Archive(BonneLibrairie));
    // Wait points at the local window while garde lives, so its last progress text can still be
    // read after the update.
    TWait attente;
    TGardeValeur garde(Wait, &attente);
    auto d = Ouvrir();
    MettreAJour(*d);
    EXPECT_FALSE(attente.isVisible());
    // The count includes the two folder entries of BonneLibrairie.
    EXPECT_EQ(attente.PanAction->text(), QStringLiteral("En cours: Fichier 5 / 5"));
    EXPECT_EQ(d->LabInfo1->text(), QStringLiteral("1 - Téléchargement de la nouvelle librairie: OK"));
    EXPECT_EQ(d->LabInfo2->text(), QStringLiteral("2 - Suppression de la librairie existante: OK"));
    EXPECT_EQ(d->LabInfo3->text(), QStringLiteral("3 - Extraction et installation de la nouvelle librairie: OK"));
    EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie réalisée avec succès"));
    EXPECT_TRUE(Journal.HTML.join(u'\n').contains(QStringLiteral("Nombre de symboles extraits: 5")));
    const std::map<QString, QByteArray> attendu{
        {QStringLiteral("sym_electronic.ini"), "[version]\r\ndate=01/02/2021\r\n"},
        {QStringLiteral("Passifs"), "<dir>"},
        {QStringLiteral("Passifs/R.sym"), "resistance nouvelle"},
        {QStringLiteral("Passifs/C.sym"), "condensateur nouveau"},
    };
    // Perso.sym is gone and the ini carries the new date: the whole folder was replaced.
    EXPECT_EQ(Arbre(D1), attendu);
    // Exactly one "sym_electronic*" entry, so no moved-aside copy of the old library is left in
    // the data folder.
    EXPECT_EQ(QDir(Racine).entryList({QStringLiteral("sym_electronic*")},
                                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("sym_electronic")});
    EXPECT_EQ(d->Lab_D1d->text(), QStringLiteral("01/02/2021"));
    EXPECT_EQ(d->LabLib->text(), QStringLiteral("Le dossier D1 est à jour"));
    // The downloaded zip lives under the temporary folder and is removed after a successful
    // update; the list of updates in progress is empty again.
    EXPECT_FALSE(QFileInfo::exists(d->Fichier_ZIP_Local));
    EXPECT_TRUE(MisesAJourEnCours().isEmpty());
    EXPECT_TRUE(d->Fichier_ZIP_Local.startsWith(DossierTemporaire()));
    EXPECT_EQ(d->Lab_Temp->text(), DossierTemporaire());
}

TEST_F(MiseAJourTest, LesNomsDeLArchiveSontLusEnUtf8SignaleSinonEnPageDeCode437)
{
    // A UTF-8 name flagged as such, and code page 437 bytes without the flag
    // (0x82 "é", 0x80 "Ç", 0xE1 "ß"), also where those bytes would read as
    // UTF-8 too (0xC3 0xA9: "├⌐", not "é"). libzip flags such a name itself:
    // the bytes go in after it wrote the archive, in both of its headers.
    std::vector<TEntree> entrees = BonneLibrairie;
    // A non-ASCII name with the default flag, so libzip marks it as UTF-8.
    entrees.push_back({QStringLiteral("sym_electronic/Passifs/Résistance Ω.sym").toUtf8(), "utf8"});
    entrees.push_back(
        {"sym_electronic/Passifs/Sch\x82ma \x80\xE1.sym", "cp437", S_IFREG | 0644, false, ZIP_FL_ENC_CP437});
    entrees.push_back({"sym_electronic/Passifs/Diode XX.sym", "cp437 aussi"});
    QByteArray zip = Archive(entrees);
    // The name sits once in the local header and once in the central directory. The replacement is
    // also two bytes, so every offset in the archive stays valid.
    ASSERT_EQ(zip.count("Diode XX.sym"), 2);
    zip.replace("Diode XX.sym", "Diode \xC3\xA9.sym");
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/dravolin_news.htm"), "#lib01/02/2021 #ver10.02");
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), zip);
    TWait attente;
    TGardeValeur garde(Wait, &attente);
    auto d = Ouvrir();
    MettreAJour(*d);
    EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie réalisée avec succès"));
    const std::map<QString, QByteArray> arbre = Arbre(D1);
    EXPECT_EQ(arbre.count(QStringLiteral("Passifs/Résistance Ω.sym")), 1u);
    EXPECT_EQ(arbre.count(QStringLiteral("Passifs/Schéma Çß.sym")), 1u);
    EXPECT_EQ(arbre.count(QStringLiteral("Passifs/Diode ├⌐.sym")), 1u);
    // Four entries come from BonneLibrairie below D1 (the ini, Passifs and two symbols) and three
    // from the added names.
    EXPECT_EQ(arbre.size(), 7u);
}

TEST_F(MiseAJourTest, UneArchiveDouteuseEchoueASonEtapeEtLaisseLAncienneLibrairie)
{
    // The new text has the same length and the entry is stored, so the archive stays well-formed
    // but the data no longer matches its CRC. The CRC is checked only while extracting, so this
    // case fails at step 3.
    QByteArray crc = Archive(BonneLibrairie);
    crc.replace(QByteArray("condensateur nouveau"), QByteArray("condensateur NOUVEAU"));
    QByteArray tronquee = Archive(BonneLibrairie);
    // Cutting the last third loses the central directory at the end of the file, so the archive is
    // rejected at step 2, before the old library is touched.
    tronquee.chop(tronquee.size() / 3);
    // Each case adds one entry to a copy of the good library.
    auto avec = [](TEntree e) {
        std::vector<TEntree> v = BonneLibrairie;
        v.push_back(std::move(e));
        return Archive(v);
    };
    struct Cas
    {
        const char* Nom;
        QByteArray Zip;
        bool Couper;
        int Etape;
    };
    // Etape is the step whose label must end in ": Erreur". Earlier steps end in ": OK" and later
    // ones stay disabled. The names cover leaving the library folder, an absolute path, a
    // backslash, a link, a file with the same name as a folder, a bad CRC, a short file and a cut
    // connection.
    const Cas table[] = {
        {"remontee", avec({"sym_electronic/../x", "x"}), false, 2},
        {"remontee seule", avec({"../x", "x"}), false, 2},
        {"absolue", avec({"/x", "x"}), false, 2},
        {"hors librairie", avec({"autre/x", "x"}), false, 2},
        {"antislash", avec({"sym_electronic\\x", "x"}), false, 2},
        {"lien", avec({"sym_electronic/lien", "/etc/passwd", S_IFLNK | 0777}), false, 2},
        {"double", avec({"sym_electronic/Passifs", "fichier et dossier"}), false, 2},
        {"crc", crc, false, 3},
        {"archive tronquee", tronquee, false, 2},
        {"connexion coupee", Archive(BonneLibrairie), true, 1},
    };
    // Taken once: every failing case must leave the same old tree.
    const auto avant = Arbre(D1);
    for (const Cas& c : table) {
        SCOPED_TRACE(c.Nom);
        // A fresh server per case, so the ".coupe" marker of the last case touches no other.
        TServeurHTTP serveur;
        TransportMAJ.Serveur = serveur.Adresse();
        serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), c.Zip);
        if (c.Couper)
            serveur.Couper(QStringLiteral("/download/lib_electronique.zip"));
        auto d = Ouvrir();
        // Cleared so the window's opening leaves no message that a case might mistake for its own.
        Messages.Messages.clear();
        MettreAJour(*d);
        QLabel* etapes[] = {d->LabInfo1, d->LabInfo2, d->LabInfo3};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            if (i + 1 < c.Etape)
                EXPECT_TRUE(etapes[i]->text().endsWith(QStringLiteral(": OK")));
            else if (i + 1 == c.Etape)
                EXPECT_TRUE(etapes[i]->text().endsWith(QStringLiteral(": Erreur")));
            else
                EXPECT_FALSE(etapes[i]->isEnabled());
        }
        EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie: Echec"));
        EXPECT_EQ(Arbre(D1), avant);
        EXPECT_EQ(QDir(Racine).entryList({QStringLiteral("sym_electronic*")},
                                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("sym_electronic")});
        // The escaping names target "x"; neither location checked may hold it.
        EXPECT_FALSE(QFileInfo::exists(Racine + QStringLiteral("x")));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(Racine).dir().absolutePath() + QStringLiteral("/x")));
        // Even after a failure, no update is left listed as in progress.
        EXPECT_TRUE(MisesAJourEnCours().isEmpty());
    }
}

TEST_F(MiseAJourTest, UneMiseAJourArreteeRevientEntiereAuDemarrageSuivant)
{
    // What an update killed before or during its extraction leaves on the
    // disk, taken at each step as it runs; then the next start with the
    // settings as they were, with the data folder moved since (the first
    // symbol folder still names the library the update worked on), and with
    // the first symbol folder changed as well.
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), Archive(BonneLibrairie));
    const auto avant = Arbre(D1);
    struct TCliche
    {
        std::map<QString, QByteArray> Donnees;
        std::optional<QByteArray> Liste;
    };
    std::vector<TCliche> cliches;
    auto d = Ouvrir();
    // During step 3 only, at each progress change, records the whole data folder and the list file
    // of updates in progress (nullopt when absent). These are the states an update killed at that
    // moment would leave.
    QObject::connect(d->ProgressBar, &QProgressBar::valueChanged, d.get(), [&] {
        if (!d->LabInfo3->isEnabled() || d->LabInfo3->text().endsWith(QStringLiteral(": OK")))
            return;
        QFile liste(FichierMisesAJourEnCours());
        cliches.push_back(
            {Arbre(Racine), liste.open(QIODevice::ReadOnly) ? std::optional(liste.readAll()) : std::nullopt});
    });
    MettreAJour(*d);
    ASSERT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie réalisée avec succès"));
    // At least one snapshot per archive entry, so extraction is caught at every file.
    ASSERT_GE(cliches.size(), BonneLibrairie.size());
    // The window is closed before the simulated restarts.
    d.reset();

    // The message names the library without its trailing slash.
    const QString librairie = QDir::cleanPath(D1);
    // Kept so the override below can fall back to the normal folders.
    const auto resolveur = ServiceResolveurDossierSpecial().Actuelle();
    QTemporaryDir autre;
    struct Lieu
    {
        const char* Nom;
        bool DonneesDeplacees;
        QString Premier;
    };
    const Lieu lieux[] = {
        {"réglages inchangés", false, D1},
        {"dossier des données déplacé", true, D1},
        {"premier dossier changé aussi", true, autre.filePath(QStringLiteral("Mes symboles/"))},
    };
    for (const Lieu& l : lieux) {
        SCOPED_TRACE(l.Nom);
        // When the data is "moved", the common documents folder resolves elsewhere while the
        // snapshot is still planted at the old Racine. Recovery must then find the library through
        // the list file, not through the current data folder.
        TGardeService<QString(int)> garde(ServiceResolveurDossierSpecial(), [&](int csidl) {
            return l.DonneesDeplacees && csidl == dsDocumentsCommuns ? autre.filePath(QStringLiteral("donnees"))
                                                                     : resolveur(csidl);
        });
        for (std::size_t i = 0; i < cliches.size(); ++i) {
            SCOPED_TRACE(i);
            // Removes and replants so the disk is exactly as the snapshot saw it.
            QDir(Racine).removeRecursively();
            Planter(Racine, cliches[i].Donnees);
            QFile::remove(FichierMisesAJourEnCours());
            if (cliches[i].Liste)
                Ecrire(FichierMisesAJourEnCours(), *cliches[i].Liste);
            // In the third case D1 no longer names the library, so recovery cannot rely on the
            // setting either.
            OptionDossier.DV_RepSym1 = l.Premier;

            // Run as at program start; each snapshot must return to the old tree, with one message
            // and an emptied list.
            const TRepriseMiseAJour r = InstallerDonneesDepart();

            EXPECT_EQ(Arbre(D1), avant);
            EXPECT_EQ(QDir(Racine).entryList({QStringLiteral("sym_electronic*")},
                                             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("sym_electronic")});
            ASSERT_EQ(r.Messages.size(), 1U);
            EXPECT_TRUE(r.Messages[0].Lignes.join(u'|').contains(QStringLiteral("remise en place: ") + librairie))
                << r.Messages[0].Lignes.join(u'|').toStdString();
            EXPECT_TRUE(MisesAJourEnCours().isEmpty());
        }
    }
}

TEST_F(MiseAJourTest, UneEntreeQuiMentSurSaTailleSArreteAuPlafond)
{
    // An entry that declares 10 bytes and yields 1 MiB: the declared sizes
    // pass the check, the bytes really extracted stop at the cap, and the
    // old library stays.
    const QByteArray gros(1 << 20, '\0');
    std::vector<TEntree> entrees = BonneLibrairie;
    // Compressed, so 1 MiB of zeros takes few bytes in the archive.
    entrees.push_back({"sym_electronic/gros.sym", gros, S_IFREG | 0644, true});
    QByteArray zip = Archive(entrees);
    QByteArray vrai(4, '\0');
    // 1 MiB is 0x00100000, written little-endian as in zip headers.
    qToLittleEndian<quint32>(quint32(gros.size()), vrai.data());
    QByteArray faux(4, '\0');
    qToLittleEndian<quint32>(10, faux.data());
    // The size is in the entry's local header and in the central directory.
    ASSERT_EQ(zip.count(vrai), 2);
    zip.replace(vrai, faux);
    // 256 KiB is 262144 bytes, under the 1048576 the entry really yields.
    TransportMAJ.TailleExtraiteMax = 256 << 10;

    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), zip);
    const auto avant = Arbre(D1);
    auto d = Ouvrir();
    MettreAJour(*d);
    // Step 2 passes because the declared sizes are under the cap; only the extracted byte count
    // trips it during step 3.
    EXPECT_EQ(d->LabInfo2->text(), QStringLiteral("2 - Suppression de la librairie existante: OK"));
    EXPECT_TRUE(d->LabInfo3->text().endsWith(QStringLiteral(": Erreur")));
    EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie: Echec"));
    EXPECT_TRUE(Journal.HTML.join(u'\n').contains(QStringLiteral("Taille extraite trop grande")));
    EXPECT_EQ(Arbre(D1), avant);
    EXPECT_EQ(QDir(Racine).entryList({QStringLiteral("sym_electronic*")},
                                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("sym_electronic")});
}

TEST_F(MiseAJourTest, UneEcritureRefuseeALExtractionLaisseLAncienneLibrairie)
{
    // The symbol files of the new library cannot be written: the library on
    // a full disk (where the test may mount a small one), or past a file-size
    // limit (anywhere: it holds for root too). The update says so, with the
    // reason, and the old library stays whole in its place.
    struct Cas
    {
        const char* Nom;
        bool DisquePlein;
        QString Raison;
    };
    const Cas table[] = {
        {"disque plein", true, QStringLiteral("Plus de place sur le disque")},
        {"taille de fichier limitée", false, QStringLiteral("Fichier trop grand")},
    };
    // A symbol of 1 MiB, small in the archive.
    std::vector<TEntree> grosse = BonneLibrairie;
    grosse.push_back({"sym_electronic/Passifs/gros.sym", QByteArray(1 << 20, '\0'), S_IFREG | 0644, true});
    const auto ailleurs = ServiceResolveurDossierSpecial().Actuelle();
    for (const Cas& c : table) {
        SCOPED_TRACE(c.Nom);
        TPetitDisque disque(256);
        // Where no small disk can be mounted, the full-disk case is skipped with a note; the
        // size-limit case still runs.
        if (c.DisquePlein && !disque.Monte()) {
            std::cout << "[  NOTE    ] no tmpfs can be mounted here: the full disk is not tried\n";
            continue;
        }
        // In the full-disk case the common documents folder resolves to the small disk, so the
        // library lives there.
        TGardeService<QString(int)> resolveur(ServiceResolveurDossierSpecial(), [&](int csidl) {
            return c.DisquePlein && csidl == dsDocumentsCommuns ? disque.Dossier() : ailleurs(csidl);
        });
        // Recomputed because the resolver may have changed, and the old library is planted anew at
        // that place.
        Racine = DossierDonneesCommunes();
        D1 = Racine + QStringLiteral("sym_electronic/");
        OptionDossier.DV_RepSym1 = D1;
        Ecrire(D1 + QStringLiteral("sym_electronic.ini"), "[version]\r\ndate=16/11/2020\r\n");
        Ecrire(D1 + QStringLiteral("Passifs/R.sym"), "resistance ancienne");
        const auto avant = Arbre(D1);
        // Filled after planting, so the old library exists but nothing new fits.
        if (c.DisquePlein)
            disque.Remplir();

        TServeurHTTP serveur;
        TransportMAJ.Serveur = serveur.Adresse();
        serveur.Servir(QStringLiteral("/download/lib_electronique.zip"),
                       Archive(c.DisquePlein ? BonneLibrairie : grosse));
        auto d = Ouvrir();
        {
            // The limit holds only inside this block, around the update, and is lifted before the
            // checks and the cleanup write again.
            std::optional<TTailleLimitee> limite;
            if (!c.DisquePlein) {
                limite.emplace(256 << 10);
                ASSERT_TRUE(limite->Active());
            }
            MettreAJour(*d);
        }
        EXPECT_EQ(d->LabInfo1->text(), QStringLiteral("1 - Téléchargement de la nouvelle librairie: OK"));
        EXPECT_TRUE(d->LabInfo3->text().endsWith(QStringLiteral(": Erreur")));
        EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie: Echec"));
        EXPECT_TRUE(Journal.HTML.join(u'\n').contains(c.Raison)) << Journal.HTML.join(u'\n').toStdString();
        EXPECT_EQ(Arbre(D1), avant);
        EXPECT_EQ(QDir(Racine).entryList({QStringLiteral("sym_electronic*")},
                                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("sym_electronic")});
    }
}

TEST_F(MiseAJourTest, NonAUneQuestionOuUnDossierD1ImpropreNeDemandentRien)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), Archive(BonneLibrairie));
    auto d = Ouvrir();
    const auto avant = Arbre(D1);
    // Taken after opening, so the news request is not counted.
    const int requetes = int(serveur.Requetes().size());
    for (const auto& [r1, r2] : {std::pair{mrNo, mrYes}, std::pair{mrYes, mrNo}}) {
        MettreAJour(*d, r1, r2);
        // A No at either question stops the update with nothing logged.
        EXPECT_TRUE(Journal.HTML.isEmpty());
    }
    // A folder D1 that the archive would not refill is not deleted.
    d->Dossier_D1 = Racine + QStringLiteral("Mes symboles/");
    MettreAJour(*d);
    EXPECT_TRUE(
        Journal.HTML.join(u'\n').contains(TexteEnHTML(QStringLiteral("Le dossier D1 n'est pas le dossier installé"))));
    EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie: Echec"));
    EXPECT_EQ(serveur.Requetes().size(), requetes);
    EXPECT_EQ(Arbre(D1), avant);
}

TEST_F(MiseAJourTest, UnDossierD1EnLectureSeuleArreteAvantToutTelechargement)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    auto d = Ouvrir();
    const int requetes = int(serveur.Requetes().size());
    // The owner keeps read and traverse rights but not write.
    QFile::setPermissions(D1, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // Root too: without the right to pass over permissions.
        TSansPasseDroits sansDroits;
        ASSERT_TRUE(sansDroits.Actif());
        // Stops at the first step, before the download, as the unchanged request count shows.
        MettreAJour(*d);
    }
    // Restored right after the update, so the checks and the cleanup see a writable folder.
    QFile::setPermissions(D1, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(d->LabInfo1->text(),
              QStringLiteral("Erreur: Les droits sur le dossier de la librairie sont insuffisants"));
    EXPECT_TRUE(Journal.HTML.join(u'\n').contains(TexteEnHTML(QStringLiteral("Ce dossier est en lecture seule"))));
    EXPECT_EQ(serveur.Requetes().size(), requetes);
}

TEST_F(MiseAJourTest, UnFichierALaPlaceDuDossierD1DitSaVraieRaison)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    auto d = Ouvrir();
    const int requetes = int(serveur.Requetes().size());
    // The real library is moved aside and an empty file takes its path.
    const QString cote = QDir::cleanPath(D1) + QStringLiteral(".cote");
    ASSERT_TRUE(QDir().rename(D1, cote));
    {
        QFile fichier(QDir::cleanPath(D1));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    }
    // The journal is copied before the library is put back, and the put-back happens before the
    // EXPECTs.
    MettreAJour(*d);
    const QString journal = Journal.HTML.join(u'\n');
    ASSERT_TRUE(QFile::remove(QDir::cleanPath(D1)));
    ASSERT_TRUE(QDir().rename(cote, QDir::cleanPath(D1)));
    EXPECT_TRUE(journal.contains(TexteEnHTML(QStringLiteral("Un élément du chemin n'est pas un dossier"))))
        << journal.toStdString();
    // The message gives the real cause and not the read-only one a failed write test might
    // suggest.
    EXPECT_FALSE(journal.contains(TexteEnHTML(QStringLiteral("lecture seule"))));
    EXPECT_EQ(serveur.Requetes().size(), requetes);
}

TEST_F(MiseAJourTest, SansListeDesMisesAJourEnCoursLaLibrairieNeBougePas)
{
    // The next start could not find the library if the update stopped: the
    // update stops before it moves anything.
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), Archive(BonneLibrairie));
    const auto avant = Arbre(D1);
    auto d = Ouvrir();
    // The list of updates in progress lives in this folder; making it unwritable means the list
    // cannot be saved.
    const QString reglages = QFileInfo(FichierMisesAJourEnCours()).path();
    QFile::setPermissions(reglages, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        TSansPasseDroits sansDroits;
        ASSERT_TRUE(sansDroits.Actif());
        MettreAJour(*d);
    }
    QFile::setPermissions(reglages, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The download still succeeds; step 2 stops before moving the library and names the list file
    // in the journal.
    EXPECT_EQ(d->LabInfo1->text(), QStringLiteral("1 - Téléchargement de la nouvelle librairie: OK"));
    EXPECT_EQ(d->LabInfo2->text(), QStringLiteral("2 - Suppression de la librairie existante: Erreur"));
    EXPECT_TRUE(Journal.HTML.join(u'\n').contains(TexteEnHTML(FichierMisesAJourEnCours())))
        << Journal.HTML.join(u'\n').toStdString();
    EXPECT_EQ(Arbre(D1), avant);
    EXPECT_EQ(QDir(Racine).entryList({QStringLiteral("sym_electronic*")},
                                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("sym_electronic")});
}

TEST_F(MiseAJourTest, LaCaseProxyFaitPasserLesDeuxRequetesParLeProxy)
{
    TServeurHTTP proxy;
    proxy.Servir(QStringLiteral("/dravolin_news.htm"), "#lib01/02/2021 #ver10.02");
    proxy.Servir(QStringLiteral("/download/lib_electronique.zip"), Archive(BonneLibrairie));
    // Nothing listens at the server's own address: only the proxy answers.
    TransportMAJ.Serveur = QStringLiteral("http://127.0.0.1:9");
    // Options.Proxy is set before opening, and the window shows it in its box and port field.
    Options.Proxy = {true, QStringLiteral("127.0.0.1"), proxy.Port()};
    auto d = Ouvrir();
    EXPECT_TRUE(d->CBProxy->isChecked());
    EXPECT_EQ(d->SNPort->value(), proxy.Port());
    Cliquer(d->BitBtn4);
    EXPECT_EQ(d->LabLib->text(), QStringLiteral("Le dossier D1 n'est pas à jour"));
    MettreAJour(*d);
    EXPECT_EQ(d->LabFinal->text(), QStringLiteral("Mise à jour de la librairie réalisée avec succès"));
    const QStringList r = proxy.Requetes();
    // A request through an HTTP proxy carries the full URL as its target, so the proxy's log shows
    // the server's address.
    EXPECT_TRUE(r.contains(QStringLiteral("http://127.0.0.1:9/dravolin_news.htm")));
    EXPECT_TRUE(r.contains(QStringLiteral("http://127.0.0.1:9/download/lib_electronique.zip")));
    // Unticked, the requests go to the server again (and fail).
    Cliquer(d->CBProxy);
    Cliquer(d->BitBtn4);
    EXPECT_EQ(d->LabLib->text(), QStringLiteral("Erreur: Accès Internet impossible"));
    d.reset();
    // Closing the window saves the unticked box into the options.
    EXPECT_FALSE(Options.Proxy.Utiliser);
}

TEST_F(MiseAJourTest, HTTPSAvecUnCertificatDeConfianceSeulement)
{
    TServeurHTTP serveur(true);
    serveur.Servir(QStringLiteral("/dravolin_news.htm"), "#lib01/02/2021 #ver10.02");
    TransportMAJ.Serveur = serveur.Adresse(true);
    // FichierCA names the certificates trusted for HTTPS; the server's certificate passes with the
    // shared one.
    TransportMAJ.FichierCA = TCertificats::Communs().Certificat;
    auto d = Ouvrir();
    Cliquer(d->BitBtn4);
    EXPECT_EQ(d->LabLib->text(), QStringLiteral("Le dossier D1 n'est pas à jour"));
    // With a certificate that did not sign the server's, the check fails and Lablib1 gives the
    // reason.
    TransportMAJ.FichierCA = TCertificats::Communs().Etranger;
    Cliquer(d->BitBtn4);
    EXPECT_EQ(d->LabLib->text(), QStringLiteral("Erreur: Accès Internet impossible"));
    EXPECT_FALSE(d->Lablib1->text().isEmpty());
}

// A web link that fails while a request of the window waits for a slow
// server (its progress turns the event loop, without the wait window): the
// browser not found is told once the work is over, not in its middle, where
// its box would hold the request, or the update with the old library moved
// aside, until it is closed.
TEST_F(MiseAJourTest, LEchecDUnLienAttendLaFinDesRequetes)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    const QString nouvelles = QStringLiteral("/dravolin_news.htm");
    const QString archive = QStringLiteral("/download/lib_electronique.zip");
    serveur.Servir(nouvelles, "<p>Nouvelles de la librairie, assez longues pour deux morceaux. #lib01/02/2021</p>");
    serveur.Servir(archive, Archive(BonneLibrairie));
    // With no desktop URL service, links go through the fake opener below.
    TGardeService<bool(const QUrl&)> bureau(ServiceOuvrirUrl(), nullptr);
    TFauxOuvreur faux;
    const QString navigateur = QStringLiteral("Navigateur Internet non trouvé");
    // Counts messages whose text is exactly the browser-not-found line.
    const auto boites = [&] { return TextesMessages().count(navigateur); };
    const struct
    {
        const char* Nom;
        QString Chemin;
        std::function<void(TDlgMAJ&)> Cliquer;
    } routes[] = {
        {"Actualiser", nouvelles, [](TDlgMAJ& d) { Cliquer(d.BitBtn10); }},
        {"Mettre à jour la librairie", archive, [this](TDlgMAJ& d) { MettreAJour(d); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.Nom);
        Messages.Messages.clear();
        auto d = Ouvrir();
        // Counts are cumulative, so the request of this route is detected by growth from here.
        const qsizetype avant = serveur.Requetes().count(r.Chemin);
        faux.Definir(3, "xdg-open: no method available for opening 'https://www.lemaroz.example'\n", true);
        Cliquer(d->BtnURL1);
        faux.AttendreRetenu();
        // From now the server holds the answer to this path halfway, keeping the request open.
        serveur.Retenir(r.Chemin);
        // Inside the request, once the server has it: the opener fails.
        bool pendant = false;
        // Polls every 20 ms until the server logs the request, then lets the opener fail and turns
        // the loop 600 ms while the request is still held. Only then does it let the server
        // finish.
        std::function<void()> dansLaRequete = [&] {
            if (serveur.Requetes().count(r.Chemin) == avant) {
                QTimer::singleShot(20, dansLaRequete);
                return;
            }
            pendant = true;
            faux.Liberer();
            EXPECT_TRUE(faux.AttendreFin());
            // Some looks of the program meanwhile: still nothing told.
            const QDeadlineTimer encore(600);
            while (!encore.hasExpired())
                TournerBoucle(1);
            serveur.Liberer(r.Chemin);
        };
        // Scheduled with delay 0, so it runs inside the event loop the request turns during
        // r.Cliquer.
        QTimer::singleShot(0, dansLaRequete);
        r.Cliquer(*d);
        // Shows the failure happened while the request was under way.
        ASSERT_TRUE(pendant);
        EXPECT_EQ(boites(), 0) << TextesMessages().join(u'|').toStdString();
        // The work over, told once.
        EXPECT_TRUE(AttendreQue([&] { return boites() > 0; }));
        TournerBoucle();
        EXPECT_EQ(boites(), 1);
    }
    // After both routes the new library's C.sym is present, so the held download still completed
    // the update.
    EXPECT_EQ(Arbre(D1).count(QStringLiteral("Passifs/C.sym")), 1u);
}

// Without xdg-open a web button of the window gives one box: the browser not
// found, and the tool that is missing.
TEST_F(MiseAJourTest, SansXdgOpenUnLienDonneUneBoite)
{
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    TGardeService<bool(const QUrl&)> bureau(ServiceOuvrirUrl(), nullptr);
    QTemporaryDir vide;
    ASSERT_TRUE(vide.isValid());
    // PATH names only an empty folder, so xdg-open cannot be found.
    TGardeEnvironnement path("PATH", QFile::encodeName(vide.path()));
    auto d = Ouvrir();
    Messages.Messages.clear();
    Cliquer(d->BtnURL1);
    ASSERT_EQ(Messages.Messages.size(), 1u) << TextesMessages().join(u'|').toStdString();
    // The two lines of the message are joined with "\r".
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Navigateur Internet non trouvé\rxdg-open: programme introuvable (paquet xdg-utils)"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
}

TEST_F(MiseAJourTest, Capture)
{
    // Runs only when DRAVOLIN_CAPTURE names a folder; it saves two screenshots and checks nothing.
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    TServeurHTTP serveur;
    TransportMAJ.Serveur = serveur.Adresse();
    serveur.Servir(QStringLiteral("/dravolin_news.htm"),
                   "<h2>Dravolin</h2><p>Nouvelle librairie disponible. #lib01/02/2021</p><p>Version #ver10.02</p>");
    serveur.Servir(QStringLiteral("/download/lib_electronique.zip"), Archive(BonneLibrairie));
    auto d = Ouvrir();
    d->grab().save(dossier + QStringLiteral("/miseajour_information.png"));
    // Tab 2 is shown before the check and the update, for the second picture.
    d->JPP->SelectionnerTabSheet(2);
    Cliquer(d->BitBtn4);
    MettreAJour(*d);
    // A short wait lets the window repaint before the grab.
    QTest::qWait(50);
    d->grab().save(dossier + QStringLiteral("/miseajour.png"));
}

}  // namespace
