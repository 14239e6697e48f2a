#pragma once

#include "foundation/erreurs.h"
#include "foundation/service.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class TVerrouDocument;

// Files, folders, programs and links.
//
// Paths keep their case and use "/"; the helpers that add, remove or look for a
// trailing folder separator accept "\" as well, so stored paths written the old
// way still work. Where the program compares paths it compares them as they are
// (the file system is case-sensitive).
//
// Nothing here goes through a shell: a program is started as its own file with
// a list of arguments, a document or a web link is handed to the desktop. Both
// go through one replaceable opener so that tests start nothing.

/// Raised when no web browser takes a link.
class ENavigateurIntrouvable : public EDravolin
{
public:
    ENavigateurIntrouvable();
};

// How the program hands work to the desktop (tests install recorders).

/// Opens a web link or a local document with the desktop's opener, xdg-open
/// (ouvreurbureau.h): true once it runs, its end not waited for; when it
/// then fails the user is told. When it cannot start (xdg-open missing:
/// RaisonOutilIntrouvable), says why before answering false: for a web link
/// "Navigateur Internet non trouvé" and the reason on a line of its own, for
/// a document the document and the reason.
TService<bool(const QUrl& url)>& ServiceOuvrirUrl();
/// Starts a program file, detached, with its arguments as a list, in a working
/// folder. xdg-open given a web link or a file's absolute path is watched as
/// the desktop's opener is (its failure told to the user).
TService<bool(const QString& programme, const QStringList& arguments, const QString& dossierTravail)>&
ServiceDemarrerProgramme();

// --- File and folder checks (they show their own message) ---

/// True when the file exists; otherwise says it cannot be found.
bool FichierExiste(const QString& fichier);
/// True when the folder exists; otherwise says it cannot be found.
bool DossierExiste(const QString& dossier);
/// False when `nom` is not open, neither in `liste` (the files of this
/// program's windows, the same file by any path: MemeFichier) nor in another
/// program; otherwise warns and returns true when the user chooses not to
/// open it again. The document's lock is taken first (verroudocument.h): it
/// is open in another program when the take fails. Unless the answer is true,
/// `verrou` receives the lock (nothing when another program holds it), for
/// the caller to keep until its window has taken it over.
bool FichierDejaOuvert(const QStringList& liste, const QString& nom, TVerrouDocument* verrou = nullptr);
/// Checks a file name (without folder); `message` says why it is refused.
bool NomFichierValide(const QString& nom, QString& message);
/// Warns when the file name part of a path is not advised; true when valid.
bool VerifierNomFichier(const QString& fichier);

// --- Names and extensions ---

/// Extension of the file name part of a path, point included; empty without one.
QString ExtraireExtension(const QString& chemin);
/// File name part of a path (after the last "/" or "\").
QString ExtraireNomFichier(const QString& chemin);
/// Folder part of a path, with its trailing separator; empty without one.
QString ExtraireDossier(const QString& chemin);
/// `nom` without the first occurrence of its extension text.
QString NomSansExtension(const QString& nom);
/// File name without folder and extension.
QString NomFichierSansExtension(const QString& chemin);
QString ExtensionSansPoint(const QString& ext);
QString ExtensionAvecPoint(const QString& ext);
/// `nom` unchanged when its extension is `ext` (case ignored), else nom + ext.
QString AjouterExtension(const QString& nom, const QString& ext);

// --- Folder separators and display forms ---

/// A path stored the old way ("dossier\image.png") as a path of this system:
/// every "\" becomes "/".
QString CheminLocal(const QString& chemin);

/// Adds a trailing "/" unless the path ends with "/" or "\"; an empty path
/// stays empty (it would otherwise name the root).
void AjouterAntislashFinal(QString& chemin);
/// Removes one trailing "/" or "\"; the root "/" stays.
void SupprimerAntislashFinal(QString& chemin);
/// True for a network path ("\\server" or "//server").
bool EstCheminReseau(const QString& chemin);
/// The path up to its first separator, "...", then from its last separator:
/// "/home/a/b/plan.dv5" gives "/.../plan.dv5".
QString RaccourcirChemin(const QString& chemin);
/// Unchanged up to 50 characters, else RaccourcirChemin.
QString RaccourcirNomFichier(const QString& chemin);
/// A folder with its trailing separator: unchanged up to 40 characters, else
/// shortened keeping the last folder's name.
QString RaccourcirDossier(const QString& dossier);
/// Splits at the first `c` (excluded); false with both parts empty when absent.
bool SeparerAuPremierCaractere(const QString& chemin, QString& debut, QString& reste, QChar c);
bool SeparerAuPremierAntislash(const QString& chemin, QString& debut, QString& reste);
bool SeparerAuPremierSlash(const QString& chemin, QString& debut, QString& reste);
/// At the first "/" when there is one, else at the first "\".
bool SeparerAuPremierSeparateur(const QString& chemin, QString& debut, QString& reste);

// --- Writable folders ---

/// True when a new file can be created in the folder (a scratch file, removed
/// at once).
bool DossierInscriptible(const QString& dossier);
bool DossierExisteEtInscriptible(const QString& dossier);
/// Why no new file can be created in the folder; empty when one can. "Ce
/// dossier est en lecture seule" when the folder or its disk refuses
/// writing, else the system's reason (a path through a file, a missing
/// folder, a full disk).
QString RaisonDossierNonInscriptible(const QString& dossier);
/// Empty when the folder is writable; otherwise the text that says the file
/// cannot be saved there and why (RaisonDossierNonInscriptible).
QString TexteDossierNonInscriptible(const QString& dossier);
/// False when the folder is writable; otherwise, when asked, says that the
/// file cannot be saved there and why (RaisonDossierNonInscriptible), and
/// returns true.
bool DossierLectureSeule(const QString& dossier, bool avecMessage);
/// True when the folder of `fichier` is writable (message otherwise, when asked).
bool DossierFichierInscriptible(const QString& fichier, bool avecMessage);

/// Result codes of SupprimerDossier.
inline constexpr int CodeSuppressionReussie = 0;
inline constexpr int CodeSuppressionRefusee = 1;  // empty path, the root, home or above
inline constexpr int CodeSuppressionEchouee = 2;  // something could not be removed

/// Deletes a folder and everything in it. Refuses an empty path, the root and
/// the home folder or any folder above it. False when the folder does not
/// exist (code untouched) or was not wholly removed.
bool SupprimerDossier(const QString& dossier, int& code);
/// Adds dossier + the name of each subfolder not starting with "." (sorted by
/// name); nothing when the folder does not exist.
void AjouterSousDossiers(QStringList& liste, const QString& dossier);
/// The lines that explain why a folder could not be read.
QStringList LignesErreurAccesDossier(const QString& dossier, int code);
/// AjouterSousDossiers on the three footprint folders of the folder settings.
void AjouterDossiersEmpreintes(QStringList& liste);

// --- Command line ---

/// The program's parameters (the program's own name excluded).
QStringList ParametresLigneCommande();
/// The first parameter naming `extension` (case ignored) when it is an
/// existing file with that extension.
bool FichierLigneCommande(QString& fichier, const QString& extension);
bool FichierLigneCommande(const QStringList& parametres, QString& fichier, const QString& extension);
/// The rest of the parameters (joined by spaces) after the first occurrence of
/// `parametre` (case ignored); empty when absent.
bool ValeurApresParametre(const QString& parametre, QString& valeur);
bool ValeurApresParametre(const QStringList& parametres, const QString& parametre, QString& valeur);
bool LigneCommandeContient(const QString& texte);
bool LigneCommandeContient(const QStringList& parametres, const QString& texte);

// --- Programs, documents and links ---

/// Opens a file: a program file is started, a document goes to its desktop
/// handler. True on success.
bool LancerProgramme(const QString& fichier);
/// Starts a program with its arguments; says why when it cannot.
bool ExecuterProgramme(const QString& programme, const QStringList& parametres);
/// Same with the arguments as one text, split like a command line (quotes
/// group words; no shell is involved).
bool ExecuterProgramme(const QString& programme, const QString& parametres);
/// The warning for a file found neither as given nor, by its file name, in
/// `dossier`: it names the file and the two folders searched. (A linked file
/// is opened, never started, by OuvrirFichierLie.)
void AfficherIntrouvableDansDossiers(const QString& programme, const QString& dossier);
/// Opens a document with a program, or with the desktop when the program does
/// not exist. `commande` receives the text shown in the error message.
bool OuvrirAvecProgramme(const QString& programme, const QString& document, QString& commande);
bool OuvrirDocument(const QString& programme, const QString& document);
/// Starts a process; true when it started.
bool CreerProcessus(const QString& programme, const QStringList& arguments);

/// Why a desktop tool the program starts by its name (xdg-open, xdg-mime,
/// xdg-desktop-menu, xdg-email) cannot run: empty when the search path has
/// it, else a text that names it and the Debian package that brings it
/// ("xdg-mime: programme introuvable (paquet xdg-utils)").
QString RaisonOutilIntrouvable(const QString& outil);

/// The URL a web address opens as: http, https and mailto links as they are,
/// an address starting with "www" as "http://" + address. Anything else (a
/// file, a script, a bare word) gives an invalid URL.
QUrl UrlLienInternet(const QString& adresse);
/// Opens a web link in the browser. A link that is not a web address is
/// refused with a message (false); when the desktop's opener cannot start,
/// ServiceOuvrirUrl says "Navigateur Internet non trouvé" and why (false).
/// One that starts and then finds no browser says "Navigateur Internet non
/// trouvé" when it ends.
bool OuvrirLienInternet(const QString& adresse);

// --- Help and symbol libraries ---

/// The help file: the program file's name with the extension ".chm" in the
/// "Aide" folder of the root folder when that file exists, else beside the
/// program.
QString NomFichierAide();
/// Opens the help at a topic ("Sommaire" when empty), for French (langue 1)
/// only. The help file goes to the desktop as a file URL with the topic as its
/// fragment ("file:///.../Aide/Dravolin.chm#Sommaire"). Says when the file is
/// missing; false when nothing was opened.
bool AfficherAide(int langue, const QString& sujet);

/// The date of a symbol library: the "date" of section "version" (default
/// "16/11/2020") of the settings file named after the library folder
/// dossier + nom inside it, with depuisDossier false; without that file the
/// folder's last-write time in the format of the folder settings (empty when
/// the folder is missing), with depuisDossier true.
QString DateBibliotheque(const QString& dossier, const QString& nom, bool& depuisDossier);
