/*
 * Turns failure codes from the C library, Qt's file devices, libcurl, libzip and libxlsxwriter
 * into French reasons. RaisonSysteme is the base: the other functions fall back on it, or append
 * its text, whenever they hold a system error number, so the same errno reads alike whichever
 * library met it. The libcurl, libzip and libxlsxwriter functions give an empty string for their
 * library's success code and a numbered generic text for a code they do not list. RaisonErreur and
 * RaisonPasUnFichier start from an exception or from the file system's answer rather than from a
 * code.
 */
#include "foundation/raisonsysteme.h"

#include "foundation/erreurs.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <system_error>
// Only the codes of these libraries, none of their functions: the
// foundation does not link them.
#include <curl/curl.h>
#include <xlsxwriter/common.h>
#include <zip.h>

// Numbers that mean the same thing to a user share one text: EACCES and EPERM, EBUSY and ETXTBSY,
// EMFILE and ENFILE, ENETUNREACH and EHOSTUNREACH. Only the numbers listed here get a sentence of
// their own. Any other number, zero included, goes to the numbered text below.
QString RaisonSysteme(int erreur)
{
    switch (erreur) {
    case ENOSPC:
        return QStringLiteral("Plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("Quota de disque dépassé");
    case EFBIG:
        return QStringLiteral("Fichier trop grand");
    case EACCES:
    case EPERM:
        return QStringLiteral("Accès refusé");
    case EROFS:
        return QStringLiteral("Support en lecture seule");
    case ENOENT:
        return QStringLiteral("Fichier ou dossier introuvable");
    case ENOTDIR:
        return QStringLiteral("Un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("Le chemin désigne un dossier");
    case EEXIST:
        return QStringLiteral("Le fichier existe déjà");
    case ENOTEMPTY:
        return QStringLiteral("Le dossier n'est pas vide");
    case ENAMETOOLONG:
        return QStringLiteral("Nom de fichier trop long");
    case EIO:
        return QStringLiteral("Erreur d'entrée-sortie du support");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Fichier ou support occupé");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts");
    case ENOMEM:
        return QStringLiteral("Mémoire insuffisante");
    case EXDEV:
        return QStringLiteral("Déplacement impossible d'un support à un autre");
    case ELOOP:
        return QStringLiteral("Trop de liens symboliques dans le chemin");
    case EINTR:
        return QStringLiteral("Opération interrompue");
    case ECONNREFUSED:
        return QStringLiteral("Connexion refusée");
    case ECONNRESET:
        return QStringLiteral("Connexion interrompue par le serveur");
    case ETIMEDOUT:
        return QStringLiteral("Délai d'attente dépassé");
    case ENETUNREACH:
    case EHOSTUNREACH:
        return QStringLiteral("Réseau inaccessible");
    default:
        break;
    }
    // The system's sentence is English: its symbolic name instead, which
    // names the cause as precisely and reads the same in every language.
    const char* nom = ::strerrorname_np(erreur);
    // strerrorname_np is a GNU C library function that gives a null pointer for a number it has no
    // name for. In that case only the number is shown.
    return nom ? QStringLiteral("Erreur système n° %1 (%2)").arg(erreur).arg(QString::fromLatin1(nom))
               : QStringLiteral("Erreur système n° %1").arg(erreur);
}

QString RaisonFichier(QFileDevice::FileError erreur, int erreurSysteme)
{
    // A known errno is more precise than Qt's error kind. A WriteError with ENOSPC reads "Plus de
    // place sur le disque" rather than "Erreur d'écriture".
    if (erreurSysteme != 0)
        return RaisonSysteme(erreurSysteme);
    switch (erreur) {
    case QFileDevice::NoError:
        // No failure gives an empty reason, which callers can test with isEmpty.
        return QString();
    case QFileDevice::ReadError:
        return QStringLiteral("Erreur de lecture");
    case QFileDevice::WriteError:
        return QStringLiteral("Erreur d'écriture");
    case QFileDevice::OpenError:
        return QStringLiteral("Ouverture impossible");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Accès refusé");
    case QFileDevice::ResourceError:
        return QStringLiteral("Plus de place sur le disque ou ressource épuisée");
    case QFileDevice::RenameError:
        return QStringLiteral("Le fichier ne peut prendre son nom");
    case QFileDevice::RemoveError:
        return QStringLiteral("Suppression impossible");
    case QFileDevice::CopyError:
        return QStringLiteral("Copie impossible");
    case QFileDevice::AbortError:
        return QStringLiteral("Opération abandonnée");
    case QFileDevice::TimeOutError:
        return QStringLiteral("Délai d'attente dépassé");
    // Kinds not listed here, UnspecifiedError among them, get a generic text without a number.
    default:
        return QStringLiteral("Erreur de fichier");
    }
}

QString RaisonFichierLu(const QFileDevice& fichier, int erreurSysteme)
{
    // This applies only when no errno was read. A folder opened as a file fails with OpenError and
    // no system error, so checking that the path is a folder turns the result into the EISDIR text
    // instead of "Ouverture impossible".
    if (erreurSysteme == 0 && fichier.error() == QFileDevice::OpenError && QFileInfo(fichier.fileName()).isDir())
        return RaisonSysteme(EISDIR);
    return RaisonFichier(fichier.error(), erreurSysteme);
}

QString RaisonPasUnFichier(const QString& chemin)
{
    // stat follows symbolic links, so a link to a regular file counts as one. When stat fails, the
    // reason is in errno, which is read right after the call.
    struct stat etat = {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return RaisonSysteme(errno);
    if (S_ISDIR(etat.st_mode))
        return RaisonSysteme(EISDIR);
    // A device, a pipe or a socket ends up here.
    if (!S_ISREG(etat.st_mode))
        return QStringLiteral("Ce n'est pas un fichier ordinaire");
    return QString();
}

QString RaisonErreur(const std::exception& erreur, const QString& fichier)
{
    // An EErreurFichier about another file, or any EErreurFichier when `fichier` is empty, is not
    // cut down to its cause. It falls through to the tests below, so its message keeps the name of
    // its own file.
    if (const auto* f = dynamic_cast<const EErreurFichier*>(&erreur);
        f && !fichier.isEmpty() && f->Fichier() == fichier)
        return f->Cause();
    if (const auto* d = dynamic_cast<const EDravolin*>(&erreur))
        return d->Message();
    // Both categories hold errno values on this system.
    if (const auto* s = dynamic_cast<const std::system_error*>(&erreur);
        s && (s->code().category() == std::generic_category() || s->code().category() == std::system_category()))
        return RaisonSysteme(s->code().value());
    // Memory exhaustion from new reads as the ENOMEM text, the same as the libraries' own memory
    // codes.
    if (dynamic_cast<const std::bad_alloc*>(&erreur))
        return RaisonSysteme(ENOMEM);
    // For any other exception, its what() text is never shown.
    return QStringLiteral("Erreur inattendue");
}

QString RaisonCurl(int code, int erreurSysteme)
{
    // The int is cast to CURLcode so the cases can name libcurl's constants; any other value
    // reaches the default.
    switch (CURLcode(code)) {
    case CURLE_OK:
        return QString();
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Serveur introuvable (nom inconnu)");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Proxy introuvable (nom inconnu)");
    case CURLE_COULDNT_CONNECT:
        // A failed connection is more precise with the system's reason. For example, ECONNREFUSED
        // gives "Connexion impossible: Connexion refusée".
        return erreurSysteme != 0 ? QStringLiteral("Connexion impossible: ") + RaisonSysteme(erreurSysteme)
                                  : QStringLiteral("Connexion impossible");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Délai d'attente dépassé");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Echec de la connexion sécurisée");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Le certificat du serveur n'est pas reconnu");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Fichier de certificats illisible");
    case CURLE_SEND_ERROR:
        return QStringLiteral("Erreur d'envoi sur le réseau");
    case CURLE_RECV_ERROR:
        return QStringLiteral("Erreur de réception sur le réseau");
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Le serveur n'a rien répondu");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Réponse incomplète");
    case CURLE_WRITE_ERROR:
        return erreurSysteme != 0 ? QStringLiteral("Ecriture impossible: ") + RaisonSysteme(erreurSysteme)
                                  : QStringLiteral("Ecriture impossible");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Opération abandonnée");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Identification refusée par le serveur");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Protocole non pris en charge");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Adresse mal formée");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Mémoire insuffisante");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("Trop de redirections");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Le serveur refuse la connexion sécurisée");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Accès refusé par le serveur");
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Réponse du serveur incompréhensible");
    default:
        break;
    }
    // Codes without a text of their own keep their number, so the failure can still be traced.
    return QStringLiteral("Erreur réseau n° %1").arg(code);
}

QString RaisonZip(int code, int erreurSysteme)
{
    // Codes that describe the archive itself return at once. Codes about a file operation fill `r`
    // and break, so that the system's reason, when libzip keeps one, is appended after them.
    QString r;
    switch (code) {
    case ZIP_ER_OK:
        return QString();
    case ZIP_ER_NOZIP:
        return QStringLiteral("Ce n'est pas une archive zip");
    case ZIP_ER_INCONS:
        return QStringLiteral("Archive incohérente");
    case ZIP_ER_CRC:
        return QStringLiteral("Données altérées (somme de contrôle fausse)");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("Compression non prise en charge");
    case ZIP_ER_EOF:
        return QStringLiteral("Archive tronquée");
    case ZIP_ER_MEMORY:
        return QStringLiteral("Mémoire insuffisante");
    case ZIP_ER_NOENT:
        return QStringLiteral("Fichier ou dossier introuvable");
    case ZIP_ER_EXISTS:
        return QStringLiteral("Le fichier existe déjà");
    case ZIP_ER_ZLIB:
        return QStringLiteral("Données compressées illisibles");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("Archive chiffrée non prise en charge");
    case ZIP_ER_OPEN:
        r = QStringLiteral("Ouverture impossible");
        break;
    case ZIP_ER_READ:
        r = QStringLiteral("Erreur de lecture");
        break;
    case ZIP_ER_WRITE:
        r = QStringLiteral("Erreur d'écriture");
        break;
    case ZIP_ER_SEEK:
        r = QStringLiteral("Erreur de positionnement dans le fichier");
        break;
    case ZIP_ER_CLOSE:
        r = QStringLiteral("Erreur à la fermeture du fichier");
        break;
    case ZIP_ER_RENAME:
        r = QStringLiteral("Le fichier ne peut prendre son nom");
        break;
    case ZIP_ER_TMPOPEN:
        r = QStringLiteral("Fichier temporaire impossible à créer");
        break;
    case ZIP_ER_REMOVE:
        r = QStringLiteral("Suppression impossible");
        break;
    default:
        r = QStringLiteral("Erreur d'archive n° %1").arg(code);
        break;
    }
    // For example, ZIP_ER_WRITE with ENOSPC gives "Erreur d'écriture: Plus de place sur le
    // disque". An unlisted, numbered code gets the suffix too.
    if (erreurSysteme != 0)
        r += QStringLiteral(": ") + RaisonSysteme(erreurSysteme);
    return r;
}

QString RaisonClasseur(int code, int erreurSysteme)
{
    // Same pattern as RaisonZip: sheet-name and text-length errors return at once, while file and
    // archive errors are followed by the system's reason when one is given.
    QString r;
    switch (code) {
    case LXW_NO_ERROR:
        return QString();
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        // Going through RaisonSysteme makes a failed allocation read like any other lack of memory
        // in the program.
        return RaisonSysteme(ENOMEM);
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("Nom de feuille refusé par le classeur");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("Texte trop long");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("Texte trop long pour une cellule (32767 caractères au plus)");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral(
            "Le tableau dépasse les limites d'une feuille de calcul (1048576 lignes, 16384 colonnes)");
    case LXW_ERROR_CREATING_XLSX_FILE:
        r = QStringLiteral("Le fichier du classeur ne peut être créé");
        break;
    case LXW_ERROR_CREATING_TMPFILE:
        r = QStringLiteral("Fichier temporaire impossible à créer");
        break;
    case LXW_ERROR_READING_TMPFILE:
        r = QStringLiteral("Erreur de lecture d'un fichier temporaire");
        break;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
        r = QStringLiteral("Erreur d'écriture de l'archive du classeur");
        break;
    case LXW_ERROR_ZIP_CLOSE:
        r = QStringLiteral("Erreur à la fermeture de l'archive du classeur");
        break;
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
        r = QStringLiteral("Erreur interne de l'archive du classeur");
        break;
    default:
        r = QStringLiteral("Erreur du classeur n° %1").arg(code);
        break;
    }
    // An unlisted code, shown with its number, also gets the system's reason appended.
    if (erreurSysteme != 0)
        r += QStringLiteral(": ") + RaisonSysteme(erreurSysteme);
    return r;
}
