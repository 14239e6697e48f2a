/*
 * Downloads a news page and a zip archive of the symbol library over HTTPS with libcurl, checks
 * every archive entry, and swaps the extracted library into the place of folder D1. RequeteHTTP
 * streams a response into any QIODevice. Its three callbacks share one TEtatRequete: they enforce
 * the size cap, record the status line and keep the window painted. VerifierArchiveLibrairie must
 * pass before anything of the library is touched. Extraire then unpacks into a staging folder
 * beside D1. TDlgMAJ drives the update in a fixed order: download, check and move the old library
 * aside, extract and rename. A marker is noted first so that a later start can finish an
 * interrupted swap. Proxy settings come from Options on the first show and go back to Options in
 * the destructor.
 */
#include "shell/miseajour.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/quandlibre.h"
#include "foundation/raisonsysteme.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "foundation/ui/wait.h"
#include "shell/archivezip.h"
#include "shell/donneesdepart.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <curl/curl.h>
#include <sys/stat.h>
#include <zip.h>

// Settings shared by the callbacks and checks below: server address, CA file, timeouts, the
// download cap, the entry count cap and the extracted size cap.
TTransportMAJ TransportMAJ;

namespace {

const QString SiteFabricant = QStringLiteral("https://www.lemaroz.example/");
const QString SiteDistributeur = QStringLiteral("https://www.faldren.example/");
const QString Forums = QStringLiteral("https://www.lemaroz.example/forum");
// Paths appended to TransportMAJ.Serveur; the scheme rule of RequeteHTTP then applies to the whole
// address.
const QString CheminNouvelles = QStringLiteral("/dravolin_news.htm");
const QString CheminArchive = QStringLiteral("/download/lib_electronique.zip");

// Values in the TColor layout that CouleurVersQColor converts, passed to Colorer for the status
// labels.
const TColor CouleurAvertissement = 0x0042C7;
const TColor CouleurVert = 0x008000;
const TColor CouleurRouge = 0x0000FF;

// Sets colour, weight and text in one call so a status label never shows new text with the
// previous state's colour; the palette change stays on this label.
void Colorer(QLabel* l, TColor couleur, bool gras, const QString& texte)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CouleurVersQColor(couleur));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(gras);
    l->setFont(f);
    l->setText(texte);
}

bool HoteLocal(const QString& hote)
{
    if (hote.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(hote);
    return !a.isNull() && a.isLoopback();
}

// Per-request state reached by all three curl callbacks through their user pointer; it lives on
// RequeteHTTP's stack for the length of curl_easy_perform.
struct TEtatRequete
{
    QIODevice* Sortie = nullptr;
    qint64 Recu = 0;
    // Stays -1 until the progress callback sees a positive total; curl reports 0 while the length
    // is unknown.
    qint64 Annonce = -1;
    // These two flags let RequeteHTTP tell its own aborts apart: a write callback returning 0
    // shows up only as a generic curl write error.
    bool TropGros = false;
    bool EcritureImpossible = false;
    QString RaisonEcriture;
    // Only the last status line is kept, so the text given for an error status belongs to the
    // final response.
    QByteArray LigneStatut;
    std::function<void(qint64, qint64)> Progression;
};

// curl write callback. Returning fewer bytes than offered aborts the transfer. The cap is checked
// before writing, so nothing beyond it reaches the device. With TailleMax 1000 and 900 already
// received, a 200-byte piece sets TropGros and writes none of its bytes.
size_t Ecrire(char* data, size_t taille, size_t n, void* u)
{
    auto* e = static_cast<TEtatRequete*>(u);
    const qint64 octets = qint64(taille * n);
    if (e->Recu + octets > TransportMAJ.TailleMax) {
        e->TropGros = true;
        return 0;
    }
    // Cleared so that RaisonFichier sees only the errno of this write.
    errno = 0;
    if (e->Sortie->write(data, octets) != octets) {
        e->EcritureImpossible = true;
        // Only a file device carries an error code to explain. A QBuffer failure leaves the reason
        // empty, and RequeteHTTP then reports the bare message.
        const auto* fichier = qobject_cast<const QFileDevice*>(e->Sortie);
        e->RaisonEcriture = fichier ? RaisonFichier(fichier->error(), errno) : QString();
        return 0;
    }
    e->Recu += octets;
    return size_t(octets);
}

// curl calls this once per header line, CRLF included; trimmed() drops the line end. Returning the
// full size tells curl that the line was consumed.
size_t EnTete(char* data, size_t taille, size_t n, void* u)
{
    auto* e = static_cast<TEtatRequete*>(u);
    const QByteArray ligne(data, qsizetype(taille * n));
    // The last status line wins (a proxy's "200 Connection established" comes first).
    if (ligne.startsWith("HTTP/"))
        e->LigneStatut = ligne.trimmed();
    return taille * n;
}

// Progress callback, called repeatedly during the transfer. Events are processed without user
// input so the window repaints but no click can start another action mid-request. Returning 0 lets
// the transfer go on.
int Progres(void* u, curl_off_t total, curl_off_t recu, curl_off_t, curl_off_t)
{
    auto* e = static_cast<TEtatRequete*>(u);
    if (total > 0)
        e->Annonce = total;
    if (e->Progression)
        e->Progression(qint64(recu), qint64(total));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return 0;
}

}  // namespace

// Only HTTPS is accepted, or plain HTTP to a loopback host. On failure, erreur holds the first
// matching reason in this order: size cap, write failure, curl error, non-2xx status, length
// mismatch. Redirects are not followed, so a 3xx answer ends as an error carrying its status text.
bool RequeteHTTP(const QString& url, const QString& proxy, QIODevice& sortie, QString& erreur,
                 const std::function<void(qint64, qint64)>& progression)
{
    const QUrl u(url);
    const bool https = u.scheme() == u"https";
    if (!u.isValid() || !(https || (u.scheme() == u"http" && HoteLocal(u.host())))) {
        erreur = QStringLiteral("Adresse refusée (HTTPS exigé): ") + url;
        return false;
    }
    // Every return after this point comes after curl_easy_cleanup, so the handle and the header
    // list are freed on each path.
    CURL* c = curl_easy_init();
    if (!c) {
        erreur = QStringLiteral("libcurl indisponible");
        return false;
    }
    // The progress callback turns the event loop: what is told once the
    // program is free waits for the request's end.
    const TTravailEnCours travail;
    TEtatRequete e;
    e.Sortie = &sortie;
    e.Progression = progression;
    const QByteArray adresse = u.toEncoded();
    const QByteArray ca = QFile::encodeName(TransportMAJ.FichierCA);
    const QByteArray px = proxy.toUtf8();
    // libcurl keeps a pointer to this list instead of copying it, so it is freed only after the
    // transfer, with the handle.
    curl_slist* entetes = curl_slist_append(nullptr, "Accept: text/html, */*");
    curl_easy_setopt(c, CURLOPT_URL, adresse.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // With no redirects, the scheme check above also holds for the address actually fetched.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    // An empty file name turns on the cookie engine without reading any file: cookies live only
    // for this handle.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // With no CA file configured, libcurl's default certificate bundle is used.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // An empty proxy also keeps the environment's proxy variables out.
    curl_easy_setopt(c, CURLOPT_PROXY, px.constData());
    // An empty no-proxy list exempts no host and also overrides the environment's no-proxy
    // setting.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(TransportMAJ.DelaiConnexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(TransportMAJ.DelaiTotal));
    // Refuses up front a response whose announced length is over the cap; Ecrire covers responses
    // that announce no length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(TransportMAJ.TailleMax));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Ecrire);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &e);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &EnTete);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &e);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progres);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &e);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Stops libcurl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode r = curl_easy_perform(c);
    long statut = 0;
    // Stays 0 when no response arrived; the curl error check comes first in that case.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &statut);
    curl_off_t annonce = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &annonce);
    long erreurSysteme = 0;
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &erreurSysteme);
    curl_slist_free_all(entetes);
    curl_easy_cleanup(c);

    // The callbacks' own flags are tested before the curl code, whose write error would otherwise
    // hide the real reason.
    if (e.TropGros || r == CURLE_FILESIZE_EXCEEDED) {
        erreur = QStringLiteral("Taille maximale dépassée");
        return false;
    }
    if (e.EcritureImpossible) {
        erreur = QStringLiteral("Ecriture impossible");
        if (!e.RaisonEcriture.isEmpty())
            erreur += QStringLiteral(": ") + e.RaisonEcriture;
        return false;
    }
    if (r != CURLE_OK) {
        erreur = RaisonCurl(r, int(erreurSysteme));
        return false;
    }
    if (statut < 200 || statut > 299) {
        // "HTTP/1.0 404 File not found" -> "404 File not found"
        const qsizetype espace = e.LigneStatut.indexOf(' ');
        erreur = espace > 0 ? QString::fromLatin1(e.LigneStatut.mid(espace + 1)) : QString::number(statut);
        return false;
    }
    // Catches a body shorter or longer than announced that curl itself let pass. If 5000 bytes are
    // announced and 4096 arrive, the result is "Réponse incomplète".
    if (annonce >= 0 && annonce != e.Recu) {
        erreur = QStringLiteral("Réponse incomplète");
        return false;
    }
    return true;
}

// Opened with ZIP_CHECKCONS, so the central directory and local headers must agree. Each entry
// must sit under NomLibrairie followed by a slash, with no backslash, leading slash, NUL, "." or
// ".." part. It must not be a link or special file, must use a supported compression method and
// must not be a duplicate. The declared sizes must sum to at most TailleExtraiteMax. nbEntrees is
// set only on success.
bool VerifierArchiveLibrairie(const QString& archive, int& nbEntrees, QString& erreur)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        // errno means something only for the open and read errors; other codes are explained
        // without a system reason.
        erreur = RaisonZip(code, code == ZIP_ER_OPEN || code == ZIP_ER_READ ? errno : 0);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // Closes the archive on each refusal, so every early return releases it.
    auto refuser = [&](const QString& texte) {
        erreur = texte;
        zip_close(z);
        return false;
    };
    // An empty archive is refused as well as an oversized one; a negative count means libzip could
    // not tell.
    if (n <= 0 || n > TransportMAJ.NbEntreesMax)
        return refuser(QStringLiteral("Nombre d'entrées refusé: ") + QString::number(n));
    QSet<QString> noms;
    qint64 total = 0;
    const QString prefixe = NomLibrairie + u'/';
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        // Names as the zip format has them: UTF-8 when the entry says so,
        // else code page 437 (libzip decodes either).
        if (zip_stat_index(z, zip_uint64_t(i), ZIP_FL_ENC_STRICT, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE))
            return refuser(QStringLiteral("Entrée illisible"));
        // Later checks work on the decoded name, the same text Extraire will build paths from.
        const QString nom = QString::fromUtf8(st.name);
        if (nom.contains(u'\\') || nom.startsWith(u'/') || !nom.startsWith(prefixe) || nom.contains(QChar(0)))
            return refuser(QStringLiteral("Entrée refusée: ") + nom);
        const QStringList parties = nom.split(u'/');
        for (qsizetype k = 0; k < parties.size(); ++k) {
            const QString& p = parties[k];
            // An empty part is allowed only last, where a trailing slash marks a folder:
            // "NomLibrairie/a/" passes, while "NomLibrairie/a//b" is refused.
            if (p == u".." || p == u"." || (p.isEmpty() && k != parties.size() - 1))
                return refuser(QStringLiteral("Entrée refusée: ") + nom);
        }
        zip_uint8_t os = 0;
        zip_uint32_t attributs = 0;
        // Only entries made on Unix carry a file mode, in the upper 16 bits of the external
        // attributes; entries from other systems skip this check.
        if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &os, &attributs) == 0 && os == ZIP_OPSYS_UNIX) {
            const mode_t mode = mode_t(attributs >> 16);
            const mode_t type = mode & S_IFMT;
            // A type of 0 means no type bits were stored, and such an entry is accepted.
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                return refuser(QStringLiteral("Entrée refusée (lien ou fichier spécial): ") + nom);
        }
        if (!zip_compression_method_supported(st.comp_method, 0))
            return refuser(QStringLiteral("Compression non prise en charge: ") + nom);
        // The trailing slash is dropped so that a folder "x/" and a file "x" count as the same
        // name and are refused as a duplicate.
        QString cle = nom;
        if (cle.endsWith(u'/'))
            cle.chop(1);
        if (noms.contains(cle))
            return refuser(QStringLiteral("Entrée en double: ") + nom);
        noms.insert(cle);
        // Declared sizes are summed with overflow detection; a wrap past the qint64 range is
        // refused like an oversized total.
        if (qint64(st.size) < 0 || __builtin_add_overflow(total, qint64(st.size), &total)
            || total > TransportMAJ.TailleExtraiteMax)
            return refuser(QStringLiteral("Taille extraite trop grande"));
    }
    zip_close(z);
    nbEntrees = int(n);
    return true;
}

namespace {

/// Extracts a checked archive into `dossier`; libzip checks each entry's CRC
/// as it is read. False with the reason.
bool Extraire(const QString& archive, const QString& dossier, const std::function<void(int, int)>& parEntree,
              QString& erreur)
{
    // The archive is opened again here; the earlier check was made on this same file, so every
    // name below has already been vetted.
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        erreur = QStringLiteral("Archive illisible: ") + RaisonZip(code);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // One 64 KiB buffer is reused for every entry.
    QByteArray tampon(1 << 16, '\0');
    // The sizes the archive declares were checked, but a lying entry yields
    // more: the bytes really extracted are counted against the same cap.
    qint64 total = 0;
    // Tracked outside the loop so that fin can close an entry left open by any failure path.
    zip_file_t* zf = nullptr;
    // zip_discard is used instead of zip_close: the archive is read-only and nothing needs writing
    // back.
    const auto fin = [&](const QString& texte) {
        erreur = texte;
        if (zf)
            zip_fclose(zf);
        zip_discard(z);
        return false;
    };
    for (zip_int64_t i = 0; i < n; ++i) {
        // Reported before each entry, counting from 1, so the last call gives (n, n).
        if (parEntree)
            parEntree(int(i + 1), int(n));
        // Decoded as the check above decoded it.
        const QString nom = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_STRICT));
        const QString cible = dossier + u'/' + nom;
        // Folder entries only create their folder; empty folders in the archive are reproduced
        // this way.
        if (nom.endsWith(u'/')) {
            if (!QDir().mkpath(cible))
                return fin(QStringLiteral("Création du dossier impossible: ") + cible);
            continue;
        }
        // Parent folders are made for each file, since an archive may list a file before its
        // folder entry or leave that entry out.
        if (!QDir().mkpath(QFileInfo(cible).path()))
            return fin(QStringLiteral("Création du dossier impossible: ") + QFileInfo(cible).path());
        zf = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!zf) {
            zip_error_t* ze = zip_get_error(z);
            return fin(RaisonZip(zip_error_code_zip(ze), zip_error_code_system(ze)) + QStringLiteral(": ") + nom);
        }
        try {
            // Write and close failures of TFichierNeuf arrive as EErreurFichier and end the
            // extraction through fin, with the entry still open.
            TFichierNeuf f(cible);
            zip_int64_t lu = 0;
            while ((lu = zip_fread(zf, tampon.data(), zip_uint64_t(tampon.size()))) > 0) {
                total += lu;
                if (total > TransportMAJ.TailleExtraiteMax)
                    return fin(QStringLiteral("Taille extraite trop grande: ") + nom);
                f.Ecrire(tampon.constData(), lu);
            }
            // A negative read is a libzip error, a CRC mismatch among others; 0 marks the end of
            // the entry.
            if (lu < 0) {
                zip_error_t* ze = zip_file_get_error(zf);
                return fin(RaisonZip(zip_error_code_zip(ze), zip_error_code_system(ze)) + QStringLiteral(": ") + nom);
            }
            // The file is closed before the entry, so a close failure is reported while the entry
            // can still be released by fin.
            f.Fermer();
        } catch (const EErreurFichier& e) {
            return fin(e.Message());
        }
        zip_fclose(zf);
        // Reset so that fin never closes an entry that is already closed.
        zf = nullptr;
    }
    zip_discard(z);
    // On the disk before the folder takes the library's place.
    try {
        SynchroniserDossier(dossier);
    } catch (const EErreurFichier& e) {
        erreur = e.Message();
        return false;
    }
    return true;
}

}  // namespace

/// The news page never loads anything by itself: no image, style sheet or
/// page, remote or local.
class TNavigateurSansRessource final : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // Each request for an image, style sheet or other resource receives an empty value, so nothing
    // is fetched.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Builds a tree on the left and the tab widget JPP on the right, with an "Information" tab and an
// "Mise à jour" tab. TV is handed to JPP only on the first show. No request is made here: loading
// waits for showEvent.
TDlgMAJ::TDlgMAJ(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DlgMAJ"));
    setWindowTitle(QStringLiteral("Mise à jour de la librairie"));
    auto* principal = new QHBoxLayout(this);
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setFixedWidth(160);
    JPP = new VIzoZuviVorivod(this);
    JPP->setObjectName(QStringLiteral("JPP"));
    principal->addWidget(TV);
    auto* droite = new QVBoxLayout;
    droite->addWidget(JPP, 1);
    auto* aide = new QPushButton(QStringLiteral("Aide"), this);
    aide->setObjectName(QStringLiteral("BitBtn3"));
    connect(aide, &QPushButton::clicked, this,
            Garde([] { AfficherAide(LangueActive(), QStringLiteral("DlgMAJLibrairie")); }));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("BitBtn1"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(aide);
    bas->addWidget(fermer);
    droite->addLayout(bas);
    principal->addLayout(droite, 1);

    auto bouton = [](QWidget* p, const char* nom, const QString& texte) {
        auto* b = new QPushButton(texte, p);
        b->setObjectName(QString::fromLatin1(nom));
        return b;
    };
    auto label = [](QWidget* p, const char* nom, const QString& texte = QString()) {
        auto* l = new QLabel(texte, p);
        l->setObjectName(QString::fromLatin1(nom));
        return l;
    };

    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        WB = new TNavigateurSansRessource(page);
        WB->setObjectName(QStringLiteral("WB"));
        // Links are not followed inside the browser. A click only emits anchorClicked, which hands
        // the address to OuvrirLienInternet.
        WB->setOpenLinks(false);
        WB->setOpenExternalLinks(false);
        connect(WB, &QTextBrowser::anchorClicked, this,
                [](const QUrl& url) { ExecuterGarde([&] { OuvrirLienInternet(url.toString()); }); });
        l->addWidget(WB, 1);
        auto* barre = new QHBoxLayout;
        BitBtn6 = bouton(page, "BitBtn6", QStringLiteral("Zoom +"));
        BitBtn7 = bouton(page, "BitBtn7", QStringLiteral("Zoom 100 %"));
        BitBtn8 = bouton(page, "BitBtn8", QStringLiteral("Zoom -"));
        BitBtn10 = bouton(page, "BitBtn10", QStringLiteral("Actualiser"));
        // The buttons show the host part of each site address as their label.
        BtnURL1 = bouton(page, "BtnURL1", QUrl(SiteFabricant).host());
        BtnURL2 = bouton(page, "BtnURL2", QUrl(SiteDistributeur).host());
        BitBtn5 = bouton(page, "BitBtn5", QStringLiteral("Forums"));
        for (QPushButton* b : {BitBtn6, BitBtn7, BitBtn8, BitBtn10})
            barre->addWidget(b);
        barre->addStretch();
        l->addLayout(barre);
        auto* sites = new QHBoxLayout;
        for (QPushButton* b : {BtnURL1, BtnURL2, BitBtn5})
            sites->addWidget(b);
        sites->addStretch();
        l->addLayout(sites);
        // Each step scales the current factor, so one "+" then one "-" gives 1.2 × 0.8 = 0.96, not
        // 1.0; only "Zoom 100 %" returns exactly to 1.0.
        connect(BitBtn6, &QPushButton::clicked, this, Garde([this] { Zoomer(FacteurZoom * 1.2); }));
        connect(BitBtn8, &QPushButton::clicked, this, Garde([this] { Zoomer(FacteurZoom * 0.8); }));
        connect(BitBtn7, &QPushButton::clicked, this, Garde([this] { Zoomer(1.0); }));
        connect(BitBtn10, &QPushButton::clicked, this, Garde([this] { ChargerPageInformation(); }));
        connect(BtnURL1, &QPushButton::clicked, this, Garde([] { OuvrirLienInternet(SiteFabricant); }));
        connect(BtnURL2, &QPushButton::clicked, this, Garde([] { OuvrirLienInternet(SiteDistributeur); }));
        connect(BitBtn5, &QPushButton::clicked, this, Garde([] { OuvrirLienInternet(Forums); }));
        JPP->addTab(page, QStringLiteral("Information"));
    }
    {
        auto* page = new QWidget;
        auto* g = new QGridLayout(page);
        int r = 0;
        Lab_Rac = label(page, "Lab_Rac");
        Lab_D1 = label(page, "Lab_D1");
        Lab_Temp = label(page, "Lab_Temp");
        g->addWidget(new QLabel(QStringLiteral("Dossier racine:"), page), r, 0);
        g->addWidget(Lab_Rac, r++, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Dossier D1:"), page), r, 0);
        g->addWidget(Lab_D1, r++, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Dossier temporaire:"), page), r, 0);
        g->addWidget(Lab_Temp, r++, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Date de la librairie:"), page), r, 0);
        Lab_D1d = label(page, "Lab_D1d");
        g->addWidget(Lab_D1d, r++, 1, 1, 3);
        BitBtn4 = bouton(page, "BitBtn4", QStringLiteral("Vérifier les mises à jour"));
        g->addWidget(BitBtn4, r++, 0, 1, 2);
        Labt1 = label(page, "Labt1", QStringLiteral("Librairie:"));
        ImLib = label(page, "ImLib");
        Lablib1 = label(page, "Lablib1");
        LabLib = label(page, "LabLib");
        g->addWidget(Labt1, r, 0);
        g->addWidget(ImLib, r, 1);
        g->addWidget(Lablib1, r++, 2, 1, 2);
        g->addWidget(LabLib, r++, 2, 1, 2);
        Labt2 = label(page, "Labt2", QStringLiteral("Logiciel:"));
        ImLog = label(page, "ImLog");
        Lablog1 = label(page, "Lablog1");
        Lablog2 = label(page, "Lablog2");
        g->addWidget(Labt2, r, 0);
        g->addWidget(ImLog, r, 1);
        g->addWidget(Lablog1, r++, 2, 1, 2);
        g->addWidget(Lablog2, r++, 2, 1, 2);
        BitBtn2 = bouton(page, "BitBtn2", QStringLiteral("Mettre à jour la librairie"));
        g->addWidget(BitBtn2, r++, 0, 1, 2);
        LabInfo1 = label(page, "LabInfo1");
        LabInfo2 = label(page, "LabInfo2");
        LabInfo3 = label(page, "LabInfo3");
        for (QLabel* l : {LabInfo1, LabInfo2, LabInfo3})
            g->addWidget(l, r++, 0, 1, 4);
        ImFin = label(page, "ImFin");
        LabFinal = label(page, "LabFinal");
        g->addWidget(ImFin, r, 0);
        g->addWidget(LabFinal, r++, 1, 1, 3);
        ProgressBar = new QProgressBar(page);
        ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
        g->addWidget(ProgressBar, r++, 0, 1, 4);
        CBProxy = new QCheckBox(QStringLiteral("Utiliser un proxy"), page);
        CBProxy->setObjectName(QStringLiteral("CBProxy"));
        LabIP = label(page, "LabIP", QStringLiteral("Adresse IP"));
        EdIP = new QLineEdit(page);
        EdIP->setObjectName(QStringLiteral("EdIP"));
        EdIP->setToolTip(QStringLiteral("Adresse IP"));
        SNPort = new QSpinBox(page);
        SNPort->setObjectName(QStringLiteral("SNPort"));
        // Ports 1 to 65535; 80 is the value until showEvent loads the saved one.
        SNPort->setRange(1, 65535);
        SNPort->setValue(80);
        SNPort->setToolTip(QStringLiteral("Port (80 par défaut)"));
        g->addWidget(CBProxy, r, 0);
        g->addWidget(LabIP, r, 1);
        g->addWidget(EdIP, r, 2);
        g->addWidget(SNPort, r++, 3);
        g->setRowStretch(r, 1);
        g->setColumnStretch(2, 1);
        connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { VerifierMisesAJour(); }));
        connect(BitBtn2, &QPushButton::clicked, this, Garde([this] { BitBtn2Click(); }));
        connect(CBProxy, &QCheckBox::toggled, this, Garde([this] { AppliquerProxy(); }));
        JPP->addTab(page, QStringLiteral("Mise à jour"));
    }
    // Captured once, from the browser's own font; Zoomer always scales from this base, so zoom
    // factors do not compound on sizes.
    FTailleBase = WB->font().pointSizeF();
    resize(900, 620);
}

// The proxy fields are saved whenever the dialog is destroyed, whether or not they changed.
TDlgMAJ::~TDlgMAJ()
{
    Options.Proxy.Utiliser = CBProxy->isChecked();
    Options.Proxy.IP = EdIP->text();
    Options.Proxy.Port = SNPort->value();
}

// FMontre keeps the load to the first show; later shows keep the page and labels as they are.
void TDlgMAJ::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FMontre)
        return;
    FMontre = true;
    ExecuterGarde([this] {
        // setChecked emits no toggled signal when the value is unchanged, so AppliquerProxy is
        // called directly below to set the enabled state either way.
        CBProxy->setChecked(Options.Proxy.Utiliser);
        EdIP->setText(Options.Proxy.IP);
        // A saved port of 0 or less falls back to 80.
        SNPort->setValue(Options.Proxy.Port > 0 ? Options.Proxy.Port : 80);
        AppliquerProxy();
        JPP->AvecTreeView(TV);
        Dossier_D1 = OptionDossier.DV_RepSym1;
        Dossier_Racine = DossierDonneesCommunes();
        Dossier_Temp = DossierTemporaire();
        Lab_Rac->setText(Dossier_Racine);
        Lab_D1->setText(Dossier_D1);
        Lab_Temp->setText(Dossier_Temp);
        InitEtapes();
        AfficherDateLibrairie();
        ChargerPageInformation();
    });
}

QString TDlgMAJ::Proxy() const
{
    if (!CBProxy->isChecked() || EdIP->text().trimmed().isEmpty())
        return QString();
    return EdIP->text().trimmed() + u':' + QString::number(SNPort->value());
}

// Addresses are the configured server plus a path. The bar moves only when the total is known and
// fits an int; the received count is clamped to the total.
bool TDlgMAJ::Get(const QString& chemin, QIODevice& sortie, QString& erreur)
{
    return RequeteHTTP(TransportMAJ.Serveur + chemin, Proxy(), sortie, erreur, [this](qint64 recu, qint64 total) {
        if (total > 0 && total <= INT_MAX) {
            ProgressBar->setMaximum(int(total));
            ProgressBar->setValue(int(qMin(recu, total)));
        }
    });
}

void TDlgMAJ::ChargerPageInformation()
{
    // The page is collected in memory and decoded as UTF-8; a failure shows the reason as plain
    // text instead.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QString erreur;
    if (Get(CheminNouvelles, b, erreur))
        WB->setHtml(QString::fromUtf8(b.data()));
    else
        WB->setPlainText(QStringLiteral("Erreur: ") + erreur);
}

// The size is kept at 1 point or more. Changing the document's default font re-lays out the text
// already shown, with no reload.
void TDlgMAJ::Zoomer(double facteur)
{
    FacteurZoom = facteur;
    QFont f = WB->font();
    f.setPointSizeF(qMax(1.0, FTailleBase * FacteurZoom));
    WB->document()->setDefaultFont(f);
}

// Puts the three step labels back to disabled with the default palette, clearing the colours
// Colorer left from an earlier run, and hides the previous results.
void TDlgMAJ::InitEtapes()
{
    LabInfo1->setText(QStringLiteral("1 - Téléchargement de la nouvelle librairie"));
    LabInfo2->setText(QStringLiteral("2 - Suppression de la librairie existante"));
    LabInfo3->setText(QStringLiteral("3 - Extraction et installation de la nouvelle librairie"));
    for (QLabel* l : {LabInfo1, LabInfo2, LabInfo3}) {
        l->setEnabled(false);
        l->setPalette(QPalette());
    }
    LabFinal->setVisible(false);
    ImFin->clear();
    for (QLabel* l : {LabLib, Lablib1, Lablog1, Lablog2})
        l->clear();
}

// DateBibliotheque also reports, through InfoDate_D1_Dossier, whether the date was only estimated;
// the warning is appended in that case.
void TDlgMAJ::AfficherDateLibrairie()
{
    Date_Dossier_D1 = DateBibliotheque(Dossier_Racine, NomLibrairie + u'/', InfoDate_D1_Dossier);
    QString t = Date_Dossier_D1;
    if (InfoDate_D1_Dossier)
        t += QStringLiteral(" ( Avertissement: Date estimée [Date de création du dossier] )");
    Lab_D1d->setText(t);
}

void TDlgMAJ::AfficherResultat(QLabel* image, bool ok)
{
    image->setPixmap(
        style()->standardIcon(ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical).pixmap(20, 20));
    image->setVisible(true);
}

void TDlgMAJ::AppliquerProxy()
{
    const bool p = CBProxy->isChecked();
    LabIP->setEnabled(p);
    EdIP->setEnabled(p);
    SNPort->setEnabled(p);
}

// Returns the index of the first element containing the marker, or -1. VerifierMisesAJour stores
// the whole page as one element, so in practice this finds 0 or -1.
int TDlgMAJ::ChercherLigne(const QString& marqueur) const
{
    for (qsizetype i = 0; i < SLCodeHTML.size(); ++i)
        if (SLCodeHTML[i].contains(marqueur))
            return int(i);
    return -1;
}

// Takes the ten characters right after "#lib"; a shorter remainder gives a shorter text, which
// ComparerDates must then reject.
bool TDlgMAJ::LireDateLibrairie(QString& date) const
{
    const int i = ChercherLigne(QStringLiteral("#lib"));
    if (i < 0)
        return false;
    const QString& l = SLCodeHTML[i];
    date = l.mid(l.indexOf(QStringLiteral("#lib")) + 4, 10);
    return true;
}

// Takes the five characters after "#ver": "#ver12.05" gives "12.05", major 12 and minor 5. When
// the text does not split into two numbers, major and minor keep the caller's values, and the
// method still returns true.
bool TDlgMAJ::LireVersionLogiciel(QString& texte, int& major, int& minor) const
{
    const int i = ChercherLigne(QStringLiteral("#ver"));
    if (i < 0)
        return false;
    const QString& l = SLCodeHTML[i];
    texte = l.mid(l.indexOf(QStringLiteral("#ver")) + 4, 5);
    const QStringList p = texte.split(u'.');
    if (p.size() == 2) {
        bool ok = false;
        const int a = p[0].toInt(&ok);
        if (ok)
            major = a;
        const int b = p[1].toInt(&ok);
        if (ok)
            minor = b;
    }
    return true;
}

// Fetches the news page again and compares its library date with folder D1, and its version with
// the running program. Each comparison sets its own mark and coloured label. A failed fetch ends
// the method before the labels are enabled.
void TDlgMAJ::VerifierMisesAJour()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImLib->setVisible(false);
    ImLog->setVisible(false);
    AppliquerProxy();
    // Cleared first, so a failed fetch leaves no stale page for the markers to be read from.
    SLCodeHTML.clear();
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QString erreur;
    const bool ok = Get(CheminNouvelles, b, erreur);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        AfficherResultat(ImLib, false);
        Colorer(LabLib, CouleurRouge, true, QStringLiteral("Erreur: Accès Internet impossible"));
        Lablib1->setText(QStringLiteral("Erreur: %1").arg(erreur));
        return;
    }
    SLCodeHTML.append(QString::fromUtf8(b.data()));
    Labt1->setEnabled(true);
    Labt2->setEnabled(true);
    const bool dateLue = LireDateLibrairie(Date_MAJLib);
    if (!dateLue)
        Date_MAJLib.clear();
    // The line shows "Erreur" when no date was read. Date_MAJLib is then empty, and the comparison
    // below is expected to flag it as invalid.
    Lablib1->setText(QStringLiteral("D1: ") + Date_Dossier_D1
                     + QStringLiteral("   Dernière MAJ disponible en téléchargement: ")
                     + (dateLue ? Date_MAJLib : QStringLiteral("Erreur")));
    bool invalide = false;
    const int cmp = ComparerDates(Date_Dossier_D1, Date_MAJLib, u'/', invalide);
    if (invalide) {
        AfficherResultat(ImLib, false);
        Colorer(LabLib, CouleurRouge, true, QStringLiteral("Erreur: Comparaison impossible"));
        return;
    }
    // A negative result means D1 is older than the published date; equal or newer counts as up to
    // date.
    if (cmp < 0) {
        AfficherResultat(ImLib, false);
        Colorer(LabLib, CouleurAvertissement, true, QStringLiteral("Le dossier D1 n'est pas à jour"));
    } else {
        AfficherResultat(ImLib, true);
        Colorer(LabLib, CouleurVert, true, QStringLiteral("Le dossier D1 est à jour"));
    }

    int major = 0;
    int minor = 0;
    QString lu;
    QString texte;
    if (LireVersionLogiciel(lu, major, minor))
        texte = QString::number(major) + u'.' + QString::number(minor) + QStringLiteral("  ( Code ") + lu
                + QStringLiteral(" )");
    else
        texte = QStringLiteral("Erreur");
    // Stored as read, even when the marker was missing and the text stayed empty.
    Ver_Logiciel = lu;
    Lablog1->setText(QStringLiteral("Version actuelle: ") + QString::number(VersionLogiciel.Haute) + u'.'
                     + QString::number(VersionLogiciel.Basse)
                     + QStringLiteral("   Dernière version commerciale disponible: ") + texte);
    bool vinvalide = false;
    const int vcmp = ComparerVersion(VersionLogiciel, lu, u'.', vinvalide);
    if (vinvalide) {
        AfficherResultat(ImLog, false);
        Colorer(Lablog2, CouleurRouge, true, QStringLiteral("Erreur: Comparaison impossible"));
    } else if (vcmp < 0) {
        AfficherResultat(ImLog, false);
        Colorer(Lablog2, CouleurAvertissement, true,
                QStringLiteral("Il existe une nouvelle version du logiciel ( ") + QString::number(major) + u'.'
                    + QString::number(minor) + QStringLiteral(" )"));
    } else {
        AfficherResultat(ImLog, true);
        Colorer(Lablog2, CouleurVert, true, QStringLiteral("Le logiciel est à jour"));
    }
}

// Shared end of every failed run: the summary is written, the log closed and the final mark shown
// in red.
void TDlgMAJ::EchecMiseAJour()
{
    JournalBilan();
    Journal.TerminerFin(true);
    AfficherResultat(ImFin, false);
    LabFinal->setVisible(true);
    Colorer(LabFinal, CouleurRouge, false, windowTitle() + QStringLiteral(": Echec"));
}

// Downloads the archive into the temporary folder. The download fails early if the file cannot be
// opened, and a failed transfer deletes whatever was written. Dossier_Temp is joined without a
// separator, so it is expected to end with one.
bool TDlgMAJ::Telecharger()
{
    Fichier_ZIP_URL = TransportMAJ.Serveur + CheminArchive;
    Fichier_ZIP_Local = Dossier_Temp + QStringLiteral("lib_electronique.zip");
    Journal.Titre(QStringLiteral("1 - Téléchargement de la nouvelle librairie"));
    Journal.Texte(QStringLiteral("Fichier à télécharger: ") + Fichier_ZIP_URL);
    Journal.Texte(QStringLiteral("Fichier enregistré sous: ") + Fichier_ZIP_Local);
    LabInfo1->setEnabled(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QFile f(Fichier_ZIP_Local);
    QString erreur;
    // Unbuffered: each piece received reaches the system at once, where a
    // full disk shows with its reason. The archive is checked whole before
    // anything of the library is touched.
    errno = 0;
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (!ok)
        erreur = RaisonFichier(f.error(), errno);
    else
        ok = Get(CheminArchive, f, erreur);
    f.close();
    if (!ok) {
        // A partial archive is of no use to anyone.
        QFile::remove(Fichier_ZIP_Local);
        AfficherMessageDlg(
            QStringLiteral("Erreur: Accès Internet impossible\rErreur durant le téléchargement : %1").arg(erreur),
            mtError, mbOK);
    }
    return ok;
}

// Does not delete anything. It checks the archive, notes the update in progress, then renames D1
// into a fresh sibling folder so it can be put back. It returns true when D1 did not exist;
// FAncienne then stays empty.
bool TDlgMAJ::SupprimerLibrairie()
{
    Journal.Titre(QStringLiteral("2 - Suppression de la librairie existante"));
    Journal.Texte(QStringLiteral("Suppression du dossier: ") + Dossier_D1);
    FAncienne.clear();
    FNotee = false;
    LabInfo2->setEnabled(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Nothing is touched before every entry of the archive has passed.
    QString erreur;
    // NbFichierDansZip is set here and later sizes the progress bar and the final count.
    if (!VerifierArchiveLibrairie(Fichier_ZIP_Local, NbFichierDansZip, erreur)) {
        Journal.Texte(erreur);
        return false;
    }
    // Whatever stops the update from here on, the next start must find this
    // folder, even once the folder settings or the data folder have changed.
    try {
        FNotee = NoterMiseAJourEnCours(Dossier_D1);
    } catch (const EErreurFichier& e) {
        Journal.Texte(e.Message());
        return false;
    }
    if (!QFileInfo::exists(Dossier_D1))
        return true;
    // The old library waits beside the new one until it is in place.
    const QFileInfo d1(QDir::cleanPath(Dossier_D1));
    // The sibling sits in D1's parent so that the rename stays on one file system; the six X are
    // replaced by a unique suffix.
    QTemporaryDir place(d1.path() + u'/' + d1.fileName() + SuffixeAncienneLibrairie + QStringLiteral("XXXXXX"));
    if (!place.isValid())
        return false;
    // The folder must outlive this object: it holds the old library until ExtraireLibrairie
    // decides its fate.
    place.setAutoRemove(false);
    const QString ancienne = place.path() + u'/' + d1.fileName();
    if (!QDir().rename(Dossier_D1, ancienne)) {
        QDir(place.path()).removeRecursively();
        return false;
    }
    FAncienne = ancienne;
    // False if something at D1's path remains after the rename; FAncienne is already set, so the
    // old library can still be found.
    return !QFileInfo::exists(Dossier_D1);
}

// Extracts into a staging folder beside D1, then renames the extracted library onto D1. On failure
// the old library is moved back if D1 is still free; its aside folder is removed only after it is
// back. On success the aside folder and the marker file go.
bool TDlgMAJ::ExtraireLibrairie()
{
    Journal.Titre(QStringLiteral("3 - Extraction et installation de la nouvelle librairie"));
    Journal.Texte(QStringLiteral("Extraction du fichier ZIP: ") + Fichier_ZIP_Local);
    Journal.Texte(QStringLiteral("Dossier d'extraction: ") + Dossier_Racine);
    LabInfo3->setEnabled(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QFileInfo d1(QDir::cleanPath(Dossier_D1));
    // Auto-removal stays on, so the staging folder and anything left in it are deleted when this
    // function returns, on success or failure.
    QTemporaryDir staging(d1.path() + u'/' + d1.fileName() + SuffixeNouvelleLibrairie + QStringLiteral("XXXXXX"));
    bool ok = staging.isValid();
    QString erreur;
    if (ok) {
        // At least 1, so a zero count never gives a bar with an empty range.
        ProgressBar->setMaximum(qMax(1, NbFichierDansZip));
        ProgressBar->setValue(0);
        if (Wait) {
            Wait->ShowWithBar(QStringLiteral("Extraction des symboles en cours"), false, true);
            Wait->SetMax(NbFichierDansZip);
            Wait->repaint();
        }
        ok = Extraire(
            Fichier_ZIP_Local, staging.path(),
            [this](int i, int n) {
                ProgressBar->setValue(i);
                if (Wait) {
                    Wait->Inc();
                    Wait->SetTextAction(QStringLiteral("Fichier %1 / %2").arg(i).arg(n));
                }
            },
            erreur);
        if (Wait)
            Wait->hide();
        // The new library carries the name of the old one's folder into
        // place: a start after a stop between the two steps below then knows
        // that only the old one's removal was left.
        const QString nouvelle = staging.path() + u'/' + NomLibrairie;
        if (ok && !FAncienne.isEmpty()) {
            try {
                // The marker holds the name of the aside folder, which is the parent of FAncienne,
                // so that a later start can find and remove it.
                EcrireFichierAtomique(nouvelle + u'/' + MarqueMiseAJour,
                                      QFileInfo(QFileInfo(FAncienne).path()).fileName().toUtf8());
            } catch (const EErreurFichier& e) {
                ok = false;
                erreur = e.Message();
            }
        }
        if (ok)
            ok = QDir().rename(nouvelle, Dossier_D1);
    }
    if (!ok) {
        if (!erreur.isEmpty())
            Journal.Texte(erreur);
        // The old library goes back only if nothing took D1's place; a failed move back leaves it
        // aside for the next start.
        if (!FAncienne.isEmpty() && !QFileInfo::exists(Dossier_D1) && QDir().rename(FAncienne, Dossier_D1))
            QDir(QFileInfo(FAncienne).path()).removeRecursively();
        return false;
    }
    ProgressBar->setValue(ProgressBar->maximum());
    if (!FAncienne.isEmpty())
        QDir(QFileInfo(FAncienne).path()).removeRecursively();
    // The marker is no longer needed once the old library's folder is gone.
    QFile::remove(QDir(Dossier_D1).filePath(MarqueMiseAJour));
    return true;
}

void TDlgMAJ::OublierSiRienDeCote()
{
    // An old library still aside (it could not go back) is for the next
    // start, and so is one an earlier update left there.
    if (FNotee && (FAncienne.isEmpty() || !QFileInfo::exists(QFileInfo(FAncienne).path())))
        OublierMiseAJourEnCours(Dossier_D1);
    // Reset so that a second call does nothing.
    FNotee = false;
}

// Runs the update after two confirmations. It checks that D1 is the folder the archive installs
// and that D1 and the data folder accept writes. Then it runs the three steps, stopping at the
// first failure. On success it refreshes the date and checks for updates again, which makes a new
// request.
void TDlgMAJ::BitBtn2Click()
{
    AppliquerProxy();
    if (AfficherMessageDlg(QStringLiteral("Le processus de mise à jour se compose de 3 étapes:\r\r1 - Téléchargement "
                                          "de la nouvelle librairie\r2 - Suppression de la librairie existante\r3 - "
                                          "Extraction et installation de la nouvelle librairie\r\rPoursuivre  ?"),
                           mtConfirmation, mbYesNo)
        != mrYes)
        return;
    if (AfficherMessageDlg(QStringLiteral("ATTENTION - ATTENTION\r\rLe processus de mise à jour EFFACE et REMPLACE "
                                          "le dossier suivant:\r\r - ")
                               + Dossier_D1
                               + QStringLiteral(" ( Dossier D1 )\r\rIl ne doit donc pas y avoir de dossiers "
                                                "personnels\rou de symboles personnels dans ce dossier.\r\r( Il est "
                                                "conseillé d'utiliser les dossiers D2 et D3\rpour stocker ses "
                                                "dossiers et symboles personnels )\r\rPoursuivre  ?"),
                           mtConfirmation, mbYesNo)
        != mrYes)
        return;
    // Its steps turn the event loop (the requests, the extraction behind the
    // wait window): what is told once the program is free waits for the
    // whole update, the library in place or put back.
    const TTravailEnCours travail;
    // Resets the step labels before the log starts, so no colour from an earlier run remains.
    InitEtapes();
    JournalOperationEnCours(windowTitle());
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, QString(), windowTitle());

    // The archive installs "sym_electronic" under the data folder: replacing
    // any other folder D1 would delete a folder the archive does not refill.
    const QString attendu = QDir::cleanPath(Dossier_Racine + u'/' + NomLibrairie);
    // Paths are compared after cleanPath, so "a/b/" and "a//b" match "a/b"; any other spelling
    // still counts as a different folder.
    if (QDir::cleanPath(Dossier_D1) != attendu) {
        JournalErreurFatale3(true, QStringLiteral("Le dossier D1 n'est pas le dossier installé par la mise à jour: "),
                             Dossier_D1, attendu);
        Colorer(LabInfo1, CouleurRouge, false, QStringLiteral("Erreur: Le dossier D1 n'est pas ") + attendu);
        LabInfo1->setEnabled(true);
        EchecMiseAJour();
        return;
    }
    // The reason is the system's: a folder refused for writing, but also a
    // file in the folder's place or a full disk.
    const QString d1 = QDir::cleanPath(Dossier_D1);
    // D1 is tested only if it exists; with no reason found there, the data folder, where the new
    // folder will be created, is tested next.
    QString raison = QFileInfo::exists(d1) ? RaisonDossierNonInscriptible(d1) : QString();
    if (raison.isEmpty())
        raison = RaisonDossierNonInscriptible(Dossier_Racine);
    if (!raison.isEmpty()) {
        JournalErreurFatale3(true, QStringLiteral("Les droits sur le dossier de la librairie sont insuffisants: "),
                             Dossier_D1, raison);
        LabInfo1->setEnabled(true);
        Colorer(LabInfo1, CouleurRouge, false,
                QStringLiteral("Erreur: Les droits sur le dossier de la librairie sont insuffisants"));
        EchecMiseAJour();
        return;
    }
    if (!Telecharger()) {
        JournalErreurFatale1(true, QStringLiteral("Echec du téléchargement"));
        Colorer(LabInfo1, CouleurRouge, false, QStringLiteral("1 - Téléchargement de la nouvelle librairie: Erreur"));
        EchecMiseAJour();
        return;
    }
    // Checked again after a reported success, since the rest works only from this file.
    if (!QFileInfo::exists(Fichier_ZIP_Local)) {
        JournalErreurFatale1(true, QStringLiteral("Ecriture du fichier téléchargé impossible"));
        Colorer(LabInfo1, CouleurRouge, false, QStringLiteral("1 - Téléchargement de la nouvelle librairie: Erreur"));
        EchecMiseAJour();
        return;
    }
    Colorer(LabInfo1, CouleurVert, false, QStringLiteral("1 - Téléchargement de la nouvelle librairie: OK"));
    if (!SupprimerLibrairie()) {
        // Called on this failure too, since the update may have been noted before the step failed.
        OublierSiRienDeCote();
        JournalErreurFatale1(true, QStringLiteral("Suppression du dossier impossible"));
        Colorer(LabInfo2, CouleurRouge, false, QStringLiteral("2 - Suppression de la librairie existante: Erreur"));
        EchecMiseAJour();
        return;
    }
    Colorer(LabInfo2, CouleurVert, false, QStringLiteral("2 - Suppression de la librairie existante: OK"));
    const bool extraite = ExtraireLibrairie();
    // Called whatever the outcome, once the fate of the old library is settled.
    OublierSiRienDeCote();
    if (!extraite) {
        JournalErreurFatale1(true, QStringLiteral("Erreur lors de la décompression"));
        Colorer(LabInfo3, CouleurRouge, false,
                QStringLiteral("3 - Extraction et installation de la nouvelle librairie: Erreur"));
        EchecMiseAJour();
        return;
    }
    // The archive is deleted only after success; after a failed extraction it stays in the
    // temporary folder.
    QFile::remove(Fichier_ZIP_Local);
    Colorer(LabInfo3, CouleurVert, false,
            QStringLiteral("3 - Extraction et installation de la nouvelle librairie: OK"));
    Journal.LigneVide();
    Journal.Texte(QStringLiteral("Nombre de symboles extraits: ") + QString::number(NbFichierDansZip), clBlack, fsBold);
    JournalBilan();
    Journal.TerminerFin(true);
    AfficherResultat(ImFin, true);
    LabFinal->setVisible(true);
    Colorer(LabFinal, CouleurVert, false, QStringLiteral("Mise à jour de la librairie réalisée avec succès"));
    AfficherDateLibrairie();
    QFont f = Lab_D1d->font();
    f.setBold(true);
    Lab_D1d->setFont(f);
    // Redoes the comparison with the new date, so the library status reflects the installed
    // folder.
    VerifierMisesAJour();
}

// The dialog lives on the stack, so its destructor, which saves the proxy options, runs when
// ExecuterModal returns.
void OuvrirDlgMAJ(QWidget* owner)
{
    TDlgMAJ dlg(owner);
    ExecuterModal(dlg);
}
