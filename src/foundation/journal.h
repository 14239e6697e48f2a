#pragma once

#include "foundation/police.h"
#include "foundation/service.h"
#include "foundation/soft.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class IChildJournal;

// The operation journal: long operations (rule check, transfer and netlist
// files, footprint and image checks, updates) write a titled HTML report line
// by line, the error state below counts what they found, and the journal
// window (foundation/ui/htmljournal.h) shows the finished page. Everything here
// works without a window, so reports can be built and checked alone.
//
// Safe form: every text a caller hands in (names, values, file paths, messages)
// goes through TexteEnHTML, which escapes the markup characters as well as the
// accented letters, so a name read from a document can never become a tag, a
// link or the address of a remote image. The only links of a page are the
// locate links that Lien_VRE builds itself; they carry a message number only,
// which ClickLien checks before the editor window sees it.
//
// The page, its header template and its icons live in the "journal" folder of
// the shared data folder; the template and the icons are compiled into the
// program and copied there when missing.

// --- Error state of the operation under way ---

/// The counters of the operation under way.
struct TNombreErreurs
{
    int Fatale = 0;
    int Importante = 0;
    int Avertissement = 0;
};

/// The error state of the operation under way (one program-wide instance,
/// Erreur): its name, whether the user stopped it, and what it found.
struct TErreur
{
    QString OpEnCours;
    bool AbandonUser = false;
    TNombreErreurs Nombre;
};

extern TErreur Erreur;

// --- Texts of the page ---

/// A caller's text as page text: '&', '<', '>' and '"' become entities (so the
/// text shows as written and is never taken as markup), the Latin-1 letters
/// and signs 161 to 255 become their named entities (172 "¬" and 182 "¶"
/// excepted), "€" becomes "&euro;" and "™" "&trade;"; every other character is
/// copied.
QString TexteEnHTML(const QString& texte);

/// "#RRGGBB" of a colour, system colours resolved first.
QString CouleurEnTexteHTML(TColor couleur);

/// Marks of the locate links: the target of a link is "QV_VRED" + the message
/// number + "QV_VREF".
inline const QString DebutLienVRE = QStringLiteral("QV_VRED");
inline const QString FinLienVRE = QStringLiteral("QV_VREF");

/// The names of the journal's files, in the journal folder.
inline const QString NomFichierEnTeteJournal = QStringLiteral("Journal_EnTete.htm");
inline const QString IconeJournalEnTete = QStringLiteral("Journal_Jo.png");
inline const QString IconeJournalFatale = QStringLiteral("Journal_Fa.png");
inline const QString IconeJournalImportante = QStringLiteral("Journal_Er.png");
inline const QString IconeJournalAvertissement = QStringLiteral("Journal_Av.png");
inline const QString IconeJournalBilan = QStringLiteral("Journal_Bilan.png");
inline const QString IconeJournalSucces = QStringLiteral("Coche_verte.png");

/// The journal folder: the shared data folder + "journal/".
QString DossierJournal();
/// Copies the header template and the icons that are missing from `dossier`
/// (created when missing). True when every file is there afterwards; never
/// raises.
bool InstallerFichiersJournal(const QString& dossier);

/// The images a page refers to, each once, in page order: in each line
/// holding "<img", the text from "<img" to the end of its first ".png", after
/// its first double quote; only the file name is kept.
QStringList ImagesPageJournal(const QStringList& html);

// --- Display and chronometer ---

/// What a report asks of the window that shows it. The journal window
/// installs itself with TJournal::DefinirAffichage; without a window these
/// requests are dropped and the page file is still written.
class IAffichageJournal
{
public:
    /// Shows a finished page; its relative image names are files of
    /// `dossierImages`.
    virtual void AfficherPage(const QString& html, const QString& dossierImages) = 0;
    /// Shows an empty page.
    virtual void EffacerPage() = 0;
    virtual void Montrer() = 0;
    virtual void AllerALaFin() = 0;
    virtual void AllerAuDebut() = 0;
    virtual void ChangerLegende(const QString& legende) = 0;
    /// True while the user has the window in front of him (not closed).
    virtual bool Montree() const { return false; }

protected:
    ~IAffichageJournal() = default;
};

// The wait window's chronometer, as the journal uses it: a report restarts it
// and StopTime writes its elapsed time. The program installs the wait
// window's at start-up (InstallerChronometreJournal, foundation/ui/wait.h);
// by default the journal times from the start of its report itself, by the
// program's clock.

/// Restarts the chronometer when a report starts (by default nothing).
TService<void()>& ServiceDemarrerChronometre();
/// "Durée du calcul: " and the elapsed time; by default the time since
/// `debutRapport`, the start of the report.
TService<QString(const QDateTime& debutRapport)>& ServiceDureeDuCalcul();
/// "Durée du calcul: " and the time since `debut` by the program's clock,
/// hours of the day only: the journal's own count.
QString DureeDuCalculDepuis(const QDateTime& debut);

// --- The report ---

/// The HTML report of the operation journal: the lines of the page being
/// built, the operations that add to it, and the page file.
///
/// Usual order of a report: EffacerTout; SetEnTete; set Child when locate
/// links will be written; Titre and SousTitre; JournalOperationEnCours;
/// paragraphs, messages and Lien_VRE after each rule-check message;
/// JournalBilan; TerminerFin(true). Only Terminer writes the page file and
/// shows it.
class TJournal
{
public:
    /// A report of the program of kind `soft` (its page file is named after
    /// it). Nothing is read or written before Initialiser.
    explicit TJournal(TSoft soft = TSoft::DV);
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    /// The editor window that receives the locate clicks; the caller of a
    /// report sets it, and the editor window clears it when it closes.
    IChildJournal* Child = nullptr;
    /// The lines of the page being built.
    QStringList HTML;
    /// Where TexteInsert inserts.
    int PositionInsertion = 0;

    /// Computes the paths in the journal folder and the caption (done by the
    /// window when it is created; done by SetEnTete and Terminer when nobody
    /// did it before).
    void Initialiser();
    /// When the page is empty: installs the missing files of the journal
    /// folder and loads the header template into the page; when the template
    /// cannot be read, a minimal head and an important error instead.
    void PreparerEnTete();
    bool Initialise() const { return FInitialise; }
    TSoft Soft() const { return FSoft; }
    QString Dossier() const { return FDossier; }
    /// The header template: the journal folder + "Journal_EnTete.htm".
    QString FichierEnTete() const { return FFichierEnTete; }
    /// The page file: the journal folder + "Journal_" + product name + ".htm".
    QString FichierPage() const { return FFichierPage; }
    /// The window caption set by SetCaptionFiche.
    QString Caption() const { return FCaption; }

    /// The window that shows the report (nullptr: none).
    void DefinirAffichage(IAffichageJournal* affichage) { FAffichage = affichage; }
    IAffichageJournal* Affichage() const { return FAffichage; }

    // Building the page: each appends one line unless said otherwise.

    /// "<p>&nbsp;</p>"
    void LigneVide();
    /// A paragraph in black, regular.
    void Texte(const QString& ATexte);
    void Texte(const QString& ATexte, TColor AColor, TFontStyles AStyle);
    /// One paragraph of lines joined by "<br/>"; EListError for an empty list.
    void Texte(const QStringList& ASLTexte, TColor AColor, TFontStyles AStyle);
    /// The paragraph of Texte inserted at PositionInsertion, which advances
    /// (EListError when it lies outside the page).
    void TexteInsert(const QString& ATexte, TColor AColor, TFontStyles AStyle);
    void TexteInsert_LigneVide();
    void MemoriserPositionInsertion();
    void Titre(const QString& ALigne1, const QString& ALigne2 = QString());
    void SousTitre(const QString& ALigne1, const QString& ALigne2 = QString());
    void LigneH100_1px();
    void LigneH100_2px();
    void LigneH100_3px();
    void LigneH100_1px_Bleu();
    void LigneH100_2px_Bleu();
    void LigneH100_3px_Bleu();
    void LigneH100_1px_Bleu_Clair();
    /// A message table of one to five lines: style class "tab" + AStyleCSS,
    /// icon AImage (a file name of the journal folder).
    void Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1);
    void Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2);
    void Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2,
                 const QString& ALigne3);
    void Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2,
                 const QString& ALigne3, const QString& ALigne4);
    void Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2,
                 const QString& ALigne3, const QString& ALigne4, const QString& ALigne5);
    /// A one-line table with the wider text cell.
    void Tableau_Image(int AStyleCSS, const QString& AImage, const QString& ALigne1);
    /// The link that locates rule-check message AIndexVRE on the schematic.
    void Lien_VRE(int AIndexVRE);

    // Report control.

    /// Clears the page (and the locate links it held) and shows an empty page.
    void EffacerTout();
    /// Starts a report: the template when the page is empty, the report's
    /// header table and its information lines.
    void SetEnTete(TSoft ASoft, const QString& AFileName, const QString& ANatureOperation);
    /// Ends the page, writes the page file and shows it (the window too when
    /// AShow). False, after a warning box, when the file could not be written;
    /// the page is shown all the same.
    bool Terminer(bool AShow);
    /// Terminer, then AllerALaFin.
    bool TerminerFin(bool AShow);
    void Afficher();
    /// Afficher, pending events, AllerALaFin.
    void AfficherALaFin();
    void AllerALaFin();
    void AllerAuDebut();
    /// "Journal ( " + product name + " )".
    void SetCaptionFiche(TSoft ASoft);
    /// The elapsed time of the operation between two empty lines.
    void StopTime();
    /// The user's decimal separator, for reports that read or write reals.
    void AfficherDecimalSeparator();

    // Locate links.

    /// The message number of a locate-link target: the text between the two
    /// marks, when it is a decimal whole number that a Lien_VRE of this page
    /// wrote; nothing otherwise.
    std::optional<int> NumeroLienVRE(const QString& cible) const;
    /// A click on a link of the page. A locate link (its target holds
    /// "QV_VRED") is never followed: when it carries a number of this page,
    /// the number goes to Child (when set). True when the link was a locate
    /// link. Only a report of this program writes locate links.
    bool ClickLien(const QString& cible);

private:
    void Ajouter(const QString& ligne);
    void TableauModele(const QString& modele, int AStyleCSS, const QString& AImage, const QStringList& lignes);
    static QString Paragraphe(const QString& texte, TColor AColor, TFontStyles AStyle);

    TSoft FSoft;
    bool FInitialise = false;
    QString FDossier;
    QString FFichierEnTete;
    QString FFichierPage;
    QString FCaption;
    IAffichageJournal* FAffichage = nullptr;
    QSet<int> FLiensVRE;
    QDateTime FDebut;
};

/// The program-wide report, shown by the journal window.
extern TJournal Journal;

// --- Error state procedures (they write into Journal) ---

/// Starts counting for an operation: name set, abandon cleared, counters 0.
void JournalOperationEnCours(const QString& nom);
/// Fatal errors + important errors + warnings.
int JournalNombreErreurs();
/// "Erreur fatale n° " + the count; with the total: total + " - " + the same.
QString TexteNumeroErreurFatale(bool AvecTotal);
QString TexteNumeroErreurImportante(bool AvecTotal);
QString TexteNumeroAvertissement(bool AvecTotal);
/// Counts a fatal error and posts it after an empty line (number text, then
/// the lines).
void JournalErreurFatale1(bool AvecTotal, const QString& ALigne1);
void JournalErreurFatale3(bool AvecTotal, const QString& ALigne1, const QString& ALigne2, const QString& ALigne3);
void JournalErreurImportante4(bool AvecTotal, const QString& ALigne1, const QString& ALigne2, const QString& ALigne3,
                              const QString& ALigne4);
void JournalAvertissement1(bool AvecTotal, const QString& ALigne1);
void JournalAvertissement2(bool AvecTotal, const QString& ALigne1, const QString& ALigne2);
void JournalAvertissement3(bool AvecTotal, const QString& ALigne1, const QString& ALigne2, const QString& ALigne3);
/// The summary of the operation: counts and verdict.
void JournalBilan();

// --- The same on a given report and error state ---
// A report built apart from the program-wide one (a test, a benchmark) counts
// with an error state of its own; the procedures above are these on
// (Journal, Erreur).

/// The kinds of the counted messages.
enum class TGenreErreur : uint8_t { Fatale, Importante, Avertissement };

void JournalOperationEnCours(TErreur& AErreur, const QString& nom);
int JournalNombreErreurs(const TErreur& AErreur);
/// Counts a message of kind AGenre in AErreur and posts it on AJournal after
/// an empty line: its number text (with the total when AvecTotal), then the
/// one to four lines of ALignes (EListError otherwise).
void JournalMessage(TJournal& AJournal, TErreur& AErreur, TGenreErreur AGenre, bool AvecTotal,
                    const QStringList& ALignes);
void JournalBilan(TJournal& AJournal, const TErreur& AErreur);
