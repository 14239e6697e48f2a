/*
 * Builds the program's HTML report page as a list of lines in TJournal::HTML, and counts the
 * report's errors in a TErreur. SetEnTete loads the page head from the template file once per
 * page, or from a plain fallback when the template is missing. It then appends a header table.
 * Callers append escaped paragraphs, titles, rules, icon tables and locate links. JournalMessage
 * raises a counter and appends a numbered table, and JournalBilan appends the summary. Terminer
 * closes the page, writes it atomically in UTF-8 to the journal folder and hands it to the
 * display. The free functions share the globals Erreur and Journal, and FLiensVRE remembers the
 * links written so that a click only accepts those.
 */
#include "foundation/journal.h"

#include "foundation/ansi.h"
#include "foundation/dates.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/quandlibre.h"
#include "foundation/servicesediteur.h"
#include "foundation/textes.h"
#include "foundation/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

// The resources of a static library are registered by hand.
static void EnregistrerRessourcesJournal()
{
    // The static local is set by a lambda, so Q_INIT_RESOURCE runs once per process, on the first
    // call; later calls do nothing.
    static const bool fait = [] {
        Q_INIT_RESOURCE(journal);
        return true;
    }();
    (void)fait;
}

// Global report and error state, used by the free functions at the end that take no TErreur or
// TJournal.
TErreur Erreur;
TJournal Journal;

namespace {

// Named entities of the Latin-1 characters 161 to 255, in code order.
const char* const EntitesLatin1[] = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",
    "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",
    "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute",
    "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",
    "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute",
    "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash",
    "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// One name per code from 161 to 255, that is 95 entries, so the index u - 161 in TexteEnHTML
// always stays inside the table.
static_assert(std::size(EntitesLatin1) == 255 - 161 + 1);

// A paragraph holding only a non-breaking space, so the blank line keeps a line's height in the
// page.
const QString LigneVideHTML = QStringLiteral("<p>&nbsp;</p>");

// Message tables: %0 the icon, %1 to %5 the lines, %9 the style class.
const QString ModeleTableau1 = QStringLiteral(
    "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:50px;\"><img "
    "src=\"%0\"/></td><td style=\"width:750px;\"><p class=\"%9\">%1</p></td></tr></table>");
// Same as the one-line table, but with a 30px icon cell and a 770px text cell.
const QString ModeleTableauImage = QStringLiteral(
    "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:30px;\"><img "
    "src=\"%0\"/></td><td style=\"width:770px;\"><p class=\"%9\">%1</p></td></tr></table>");
const QString ModeleTableau2 = QStringLiteral(
    "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:50px;\"><img "
    "src=\"%0\"/></td><td style=\"width:750px;\"><p class=\"%9\">%1<br/>%2</p></td></tr></table>");
const QString ModeleTableau3 = QStringLiteral(
    "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:30px;\"><img "
    "src=\"%0\"/></td><td style=\"width:750px;\"><p class=\"%9\">%1<br/>%2<br/>%3</p></td></tr></table>");
const QString ModeleTableau4 = QStringLiteral(
    "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:30px;\"><img "
    "src=\"%0\"/></td><td style=\"width:750px;\"><p class=\"%9\">%1<br/>%2<br/>%3<br/>%4</p></td></tr></table>");
const QString ModeleTableau5 = QStringLiteral(
    "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:30px;\"><img "
    "src=\"%0\"/></td><td style=\"width:750px;\"><p "
    "class=\"%9\">%1<br/>%2<br/>%3<br/>%4<br/>%5</p></td></tr></table>");

// Shown in place of a file name when the operation has no file.
const QString SansFichier = QStringLiteral("Opération non liée à un fichier");

// Builds "label number", for example "Avertissement n° 3"; with the total it is prefixed by the
// sum of all counters, so one fatal error and three warnings give "4 - Avertissement n° 3".
QString TexteNumero(const TErreur& erreur, const QString& libelle, int numero, bool avecTotal)
{
    if (avecTotal)
        return QString::number(JournalNombreErreurs(erreur)) + QStringLiteral(" - ") + libelle + u' '
               + QString::number(numero);
    return libelle + u' ' + QString::number(numero);
}

const QString LibelleErreurFatale = QStringLiteral("Erreur fatale n°");
const QString LibelleErreurImportante = QStringLiteral("Erreur importante n°");
const QString LibelleAvertissement = QStringLiteral("Avertissement n°");

// Names relative to both the journal folder and the ":/journal/" resource prefix: the header
// template and the icons.
QStringList FichiersJournal()
{
    return {NomFichierEnTeteJournal,   IconeJournalEnTete, IconeJournalFatale, IconeJournalImportante,
            IconeJournalAvertissement, IconeJournalBilan,  IconeJournalSucces};
}

}  // namespace

// --- Texts of the page ---

QString TexteEnHTML(const QString& texte)
{
    QString r;
    // Leaves a quarter more room, since entities make the text longer.
    r.reserve(texte.size() + texte.size() / 4);
    // Walks UTF-16 code units: a character outside the basic plane passes through as its unchanged
    // surrogate pair.
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'&':
            r += QStringLiteral("&amp;");
            continue;
        case u'<':
            r += QStringLiteral("&lt;");
            continue;
        case u'>':
            r += QStringLiteral("&gt;");
            continue;
        case u'"':
            r += QStringLiteral("&quot;");
            continue;
        case 0x20AC:
            r += QStringLiteral("&euro;");
            continue;
        case 0x2122:
            r += QStringLiteral("&trade;");
            continue;
        default:
            break;
        }
        // Codes 161 to 255 become named entities from the table, for example 'é' (233) gives index
        // 72, "eacute", so "&eacute;"; 172 and 182 stay raw characters, as does 160.
        if (u >= 161 && u <= 255 && u != 172 && u != 182) {
            r += u'&';
            r += QLatin1StringView(EntitesLatin1[u - 161]);
            r += u';';
        } else {
            r += c;
        }
    }
    return r;
}

// Takes the components directly for a non-negative color; a negative color is resolved through
// CouleurVersQColor. The result is "#RRGGBB" in upper case, for example 255, 128, 0 giving
// "#FF8000".
QString CouleurEnTexteHTML(TColor couleur)
{
    int rouge = RougeCouleur(couleur), vert = VertCouleur(couleur), bleu = BleuCouleur(couleur);
    if (couleur < 0) {
        const QColor c = CouleurVersQColor(couleur).toRgb();
        rouge = c.red();
        vert = c.green();
        bleu = c.blue();
    }
    return QStringLiteral("#%1%2%3")
        .arg(rouge, 2, 16, QLatin1Char('0'))
        .arg(vert, 2, 16, QLatin1Char('0'))
        .arg(bleu, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString DossierJournal()
{
    // Ends with a slash, so file names are appended straight to it.
    return DossierDonneesCommunes() + QStringLiteral("journal/");
}

// False when the folder cannot be made, or when any missing file could not be read from the
// resources or written; files already present are never replaced, so an edited template stays.
bool InstallerFichiersJournal(const QString& dossier)
{
    EnregistrerRessourcesJournal();
    if (!QDir().mkpath(dossier))
        return false;
    bool complet = true;
    for (const QString& nom : FichiersJournal()) {
        const QString cible = dossier + nom;
        if (QFileInfo::exists(cible))
            continue;
        // Written whole or not at all rather than copied: a copy would keep the
        // resource's read-only mode, and a half-written icon would never be
        // replaced.
        QFile source(QStringLiteral(":/journal/") + nom);
        try {
            if (!source.open(QIODevice::ReadOnly))
                complet = false;
            else
                EcrireFichierAtomique(cible, source.readAll());
        } catch (const EErreurFichier&) {
            complet = false;
        }
    }
    return complet;
}

// For each line, takes the text from the first "<img" to the first ".png" after it, keeps what
// follows its first double quote, and reduces that to a file name. For example `<img
// src="x/a.png"/>` gives "a.png". Only one image per line is found; each name is kept once, in
// order of first appearance.
QStringList ImagesPageJournal(const QStringList& html)
{
    QStringList noms;
    for (const QString& ligne : html) {
        const qsizetype img = ligne.indexOf(QStringLiteral("<img"));
        if (img < 0)
            continue;
        const qsizetype png = ligne.indexOf(QStringLiteral(".png"), img);
        if (png < 0)
            continue;
        const QString morceau = ligne.mid(img, png + 4 - img);
        const qsizetype guillemet = morceau.indexOf(u'"');
        if (guillemet < 0)
            continue;
        const QString nom = ExtraireNomFichier(morceau.mid(guillemet + 1));
        if (!nom.isEmpty() && !noms.contains(nom))
            noms.append(nom);
    }
    return noms;
}

TService<void()>& ServiceDemarrerChronometre()
{
    // Starts as a function that does nothing; SetEnTete calls it when a page begins.
    static TService<void()> service([] {});
    return service;
}

TService<QString(const QDateTime& debutRapport)>& ServiceDureeDuCalcul()
{
    // Starts as DureeDuCalculDepuis.
    static TService<QString(const QDateTime&)> service(DureeDuCalculDepuis);
    return service;
}

QString DureeDuCalculDepuis(const QDateTime& debut)
{
    // Hours of the day only, as the wait window shows them.
    const qint64 ms = debut.isValid() ? std::max<qint64>(0, debut.msecsTo(MaintenantProgramme())) : 0;
    // The remainder of a day keeps the time below 24 hours, so 25h03 shows as "01h03mn00s", and
    // 3,725,000 ms shows as "01h02mn05s"; the date only makes the QDateTime valid.
    const QDateTime duree(QDate(2000, 1, 1), QTime(0, 0).addMSecs(int(ms % 86400000)));
    return QStringLiteral("Durée du calcul: ") + FormaterDateHeure(QStringLiteral("hh'h'mm'mn'ss's"), duree);
}

// --- The report ---

TJournal::TJournal(TSoft soft) : FSoft(soft)
{
}

// Sets the folder, template and page paths, the page being "Journal_" plus the product name plus
// ".htm", then the caption. The methods below call it lazily when FInitialise is false, since
// every path depends on it.
void TJournal::Initialiser()
{
    FDossier = DossierJournal();
    FFichierEnTete = FDossier + NomFichierEnTeteJournal;
    FFichierPage = FDossier + QStringLiteral("Journal_") + NomLogiciel(FSoft) + QStringLiteral(".htm");
    FInitialise = true;
    SetCaptionFiche(FSoft);
}

void TJournal::PreparerEnTete()
{
    // Only for an empty page, so a second SetEnTete on the same page appends a new header instead
    // of reloading the template.
    if (!HTML.isEmpty())
        return;
    if (!FInitialise)
        Initialiser();
    // Installs missing files first, so the template is normally found.
    InstallerFichiersJournal(FDossier);
    QFile modele(FFichierEnTete);
    if (modele.open(QIODevice::ReadOnly)) {
        // Our template is UTF-8; a template edited and saved as Windows-1252
        // still reads.
        const QByteArray octets = modele.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString texte = utf8.decode(octets);
        // On any invalid UTF-8 sequence, the whole content is decoded again by
        // DecoderFichierTexte.
        if (utf8.hasError())
            texte = DecoderFichierTexte(octets);
        // Drops a byte-order mark, which would otherwise become text at the start of the first
        // line.
        if (texte.startsWith(QChar(0xFEFF)))
            texte.remove(0, 1);
        // CRLF must be replaced before lone CR: in the other order each CRLF would become two
        // breaks and add blank lines.
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texte.replace(u'\r', u'\n');
        HTML = texte.split(u'\n');
        // A text ending in a line break splits into a last empty string; trailing empty lines are
        // removed so appended lines follow the template directly.
        while (!HTML.isEmpty() && HTML.constLast().isEmpty())
            HTML.removeLast();
        return;
    }
    // Fallback page start when the template cannot be opened.
    Ajouter(QStringLiteral("<!DOCTYPE html>"));
    Ajouter(QStringLiteral("<body>"));
    // Counted before the table is built, so the text shown includes this error: the first one
    // reads "1 - Erreur importante n° 1".
    ++Erreur.Nombre.Importante;
    LigneVide();
    Tableau(1, IconeJournalImportante, TexteNumeroErreurImportante(true), FFichierEnTete + QStringLiteral(": "),
            QStringLiteral("Ce fichier est introuvable"),
            QStringLiteral("Ce Journal n'est donc pas formaté normalement,"),
            QStringLiteral("et son affichage est simplifié."));
}

void TJournal::Ajouter(const QString& ligne)
{
    HTML.append(ligne);
}

QString TJournal::Paragraphe(const QString& texte, TColor AColor, TFontStyles AStyle)
{
    // Builds `<p style="color:#RRGGBB;font-weight:bold">`; the text is put in as given, so callers
    // pass it through TexteEnHTML first.
    QString style = QStringLiteral("style=\"color:") + CouleurEnTexteHTML(AColor);
    if (AStyle & fsBold)
        style += QStringLiteral(";font-weight:bold");
    if (AStyle & fsItalic)
        style += QStringLiteral(";font-style:italic");
    return QStringLiteral("<p ") + style + QStringLiteral("\">") + texte + QStringLiteral("</p>");
}

void TJournal::LigneVide()
{
    Ajouter(LigneVideHTML);
}

void TJournal::Texte(const QString& ATexte)
{
    Texte(ATexte, clBlack, 0);
}

void TJournal::Texte(const QString& ATexte, TColor AColor, TFontStyles AStyle)
{
    Ajouter(Paragraphe(TexteEnHTML(ATexte), AColor, AStyle));
}

void TJournal::Texte(const QStringList& ASLTexte, TColor AColor, TFontStyles AStyle)
{
    // An empty list raises EListError(0).
    if (ASLTexte.isEmpty())
        throw EListError(0);
    QStringList lignes;
    lignes.reserve(ASLTexte.size());
    // Each line is escaped on its own, then all are joined by "<br/>" into one paragraph.
    for (const QString& l : ASLTexte)
        lignes.append(TexteEnHTML(l));
    QString style = QStringLiteral("style=\"color:") + CouleurEnTexteHTML(AColor);
    if (AStyle & fsBold)
        style += QStringLiteral(";font-weight:bold");
    if (AStyle & fsItalic)
        style += QStringLiteral(";font-style:italic");
    Ajouter(QStringLiteral("<p ") + style + QStringLiteral("\";>") + lignes.join(QStringLiteral("<br/>"))
            + QStringLiteral("</p>"));
}

void TJournal::TexteInsert(const QString& ATexte, TColor AColor, TFontStyles AStyle)
{
    // Valid positions run from 0 to the line count, the count meaning the end; any other raises
    // EListError before anything changes.
    if (PositionInsertion < 0 || PositionInsertion > HTML.size())
        throw EListError(PositionInsertion);
    HTML.insert(PositionInsertion, Paragraphe(TexteEnHTML(ATexte), AColor, AStyle));
    // Advancing keeps successive inserts in call order: from position 10, A goes to 10 and B to
    // 11.
    ++PositionInsertion;
}

void TJournal::TexteInsert_LigneVide()
{
    if (PositionInsertion < 0 || PositionInsertion > HTML.size())
        throw EListError(PositionInsertion);
    HTML.insert(PositionInsertion, LigneVideHTML);
    ++PositionInsertion;
}

void TJournal::MemoriserPositionInsertion()
{
    // Marks the current end; later inserts go there, ahead of lines appended since.
    PositionInsertion = int(HTML.size());
}

void TJournal::Titre(const QString& ALigne1, const QString& ALigne2)
{
    // Title between two blue rules, its optional second line after a "<br/>", followed by a blank
    // line.
    LigneH100_2px_Bleu();
    QString t = QStringLiteral("<h1>") + TexteEnHTML(ALigne1);
    if (!ALigne2.isEmpty())
        t += QStringLiteral("<br/>") + TexteEnHTML(ALigne2);
    Ajouter(t + QStringLiteral("</h1>"));
    LigneH100_2px_Bleu();
    LigneVide();
}

void TJournal::SousTitre(const QString& ALigne1, const QString& ALigne2)
{
    LigneH100_1px_Bleu_Clair();
    QString t = QStringLiteral("<h2>") + TexteEnHTML(ALigne1);
    if (!ALigne2.isEmpty())
        t += QStringLiteral("<br/>") + TexteEnHTML(ALigne2);
    Ajouter(t + QStringLiteral("</h2>"));
    LigneH100_1px_Bleu_Clair();
}

void TJournal::LigneH100_1px()
{
    Ajouter(QStringLiteral("<hr class=\"new1\">"));
}
void TJournal::LigneH100_2px()
{
    Ajouter(QStringLiteral("<hr class=\"new2\">"));
}
void TJournal::LigneH100_3px()
{
    Ajouter(QStringLiteral("<hr class=\"new3\">"));
}
void TJournal::LigneH100_1px_Bleu()
{
    Ajouter(QStringLiteral("<hr class=\"new4\">"));
}
void TJournal::LigneH100_2px_Bleu()
{
    Ajouter(QStringLiteral("<hr class=\"new5\">"));
}
void TJournal::LigneH100_3px_Bleu()
{
    Ajouter(QStringLiteral("<hr class=\"new6\">"));
}
void TJournal::LigneH100_1px_Bleu_Clair()
{
    Ajouter(QStringLiteral("<hr class=\"new7\">"));
}

void TJournal::TableauModele(const QString& modele, int AStyleCSS, const QString& AImage, const QStringList& lignes)
{
    // The icon is a file of the journal folder: only its name is kept, so the
    // page never points elsewhere.
    const QString image = TexteEnHTML(ExtraireNomFichier(AImage));
    const QString classe = QStringLiteral("tab") + QString::number(AStyleCSS);
    // One pass over the template: a "%2" inside a caller's line stays text.
    QString r;
    r.reserve(modele.size() + 200);
    // A "%" followed by 0, 9 or 1 to 5 is replaced; any other "%" is copied as it is.
    for (qsizetype i = 0; i < modele.size(); ++i) {
        const QChar c = modele[i];
        if (c == u'%' && i + 1 < modele.size()) {
            const char16_t d = modele[i + 1].unicode();
            if (d == u'0') {
                r += image;
                ++i;
                continue;
            }
            if (d == u'9') {
                r += classe;
                ++i;
                continue;
            }
            // "%3" gives n = 2, so lignes[2]; a placeholder past the list gives nothing.
            if (d >= u'1' && d <= u'5') {
                const int n = d - u'1';
                if (n < lignes.size())
                    r += TexteEnHTML(lignes[n]);
                ++i;
                continue;
            }
        }
        r += c;
    }
    Ajouter(r);
}

// Each overload picks the template holding as many line placeholders as it has lines.
void TJournal::Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1)
{
    TableauModele(ModeleTableau1, AStyleCSS, AImage, {ALigne1});
}

void TJournal::Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2)
{
    TableauModele(ModeleTableau2, AStyleCSS, AImage, {ALigne1, ALigne2});
}

void TJournal::Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2,
                       const QString& ALigne3)
{
    TableauModele(ModeleTableau3, AStyleCSS, AImage, {ALigne1, ALigne2, ALigne3});
}

void TJournal::Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2,
                       const QString& ALigne3, const QString& ALigne4)
{
    TableauModele(ModeleTableau4, AStyleCSS, AImage, {ALigne1, ALigne2, ALigne3, ALigne4});
}

void TJournal::Tableau(int AStyleCSS, const QString& AImage, const QString& ALigne1, const QString& ALigne2,
                       const QString& ALigne3, const QString& ALigne4, const QString& ALigne5)
{
    TableauModele(ModeleTableau5, AStyleCSS, AImage, {ALigne1, ALigne2, ALigne3, ALigne4, ALigne5});
}

void TJournal::Tableau_Image(int AStyleCSS, const QString& AImage, const QString& ALigne1)
{
    TableauModele(ModeleTableauImage, AStyleCSS, AImage, {ALigne1});
}

void TJournal::Lien_VRE(int AIndexVRE)
{
    const QString n = QString::number(AIndexVRE);
    // The link target is DebutLienVRE, the index and FinLienVRE; for example index 12 puts "12"
    // between them.
    Ajouter(QStringLiteral("<a href=\"") + DebutLienVRE + n + FinLienVRE + QStringLiteral("\">")
            + TexteEnHTML(QStringLiteral("Localiser sur le schéma")) + QStringLiteral(" [ VRE ") + n
            + QStringLiteral(" ]</a>"));
    // Remembered so that NumeroLienVRE accepts only links this page wrote.
    FLiensVRE.insert(AIndexVRE);
}

// --- Report control ---

void TJournal::EffacerTout()
{
    // Forgetting the links too makes a click on an old page's link be refused.
    HTML.clear();
    PositionInsertion = 0;
    FLiensVRE.clear();
    if (FAffichage)
        FAffichage->EffacerPage();
}

void TJournal::SetEnTete(TSoft ASoft, const QString& AFileName, const QString& ANatureOperation)
{
    if (!FInitialise)
        Initialiser();
    PreparerEnTete();
    // FDebut is the start StopTime measures from.
    FDebut = MaintenantProgramme();
    ServiceDemarrerChronometre().Appeler();

    const QString produit = NomLogiciel(ASoft);
    LigneH100_3px();
    // The table shows the file's name only, and the italic line below shows its full path.
    Tableau(0, IconeJournalEnTete, produit + QStringLiteral(": ") + ANatureOperation,
            AFileName.isEmpty() ? QStringLiteral("(  ") + SansFichier + QStringLiteral(" )")
                                : QStringLiteral("(  ") + ExtraireNomFichier(AFileName) + QStringLiteral(" )"));
    LigneH100_3px();
    const auto italique = [this](const QString& t) { Texte(t, clBlack, fsItalic); };
    italique(QStringLiteral("  ") + produit + QStringLiteral(" ( ") + TexteVersion(VersionLogiciel)
             + QStringLiteral(" )"));
    italique(QStringLiteral("  Opération: ") + ANatureOperation);
    italique(QStringLiteral("  Fichier: ") + (AFileName.isEmpty() ? SansFichier : AFileName));
    italique(QStringLiteral("  Fichier Journal: ") + FFichierPage);
    italique(QStringLiteral("  ") + TexteDateCreation(OptionDossier.FormatDate));
    LigneH100_1px();
}

bool TJournal::Terminer(bool AShow)
{
    if (!FInitialise)
        Initialiser();
    // Closes the page opened by the template or the fallback.
    Ajouter(QStringLiteral("</body>"));
    Ajouter(QStringLiteral("</html>"));

    // UTF-8, as the template declares; the accented letters are entities anyway.
    bool ecrit = true;
    QString raison;
    try {
        // A folder that cannot be made shows as the write's own failure.
        QDir().mkpath(FDossier);
        // CRLF line ends with a final CRLF; a failure is kept and reported after the page is
        // shown.
        EcrireFichierAtomique(FFichierPage, (HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    } catch (const EErreurFichier& e) {
        ecrit = false;
        raison = e.Cause();
    }
    if (FAffichage)
        FAffichage->AfficherPage(HTML.join(u'\n'), FDossier);
    if (AShow)
        Afficher();
    if (!ecrit)
        AfficherMessageDlg(QStringLiteral("Le fichier Journal n'a pas pu être enregistré:") + QStringLiteral("\r\r")
                               + FFichierPage + QStringLiteral("\r\r") + raison,
                           mtWarning, mbOK, 0);
    // True only when the page file was written.
    return ecrit;
}

bool TJournal::TerminerFin(bool AShow)
{
    const bool ecrit = Terminer(AShow);
    // Scrolls to the end after Terminer has shown the page.
    AllerALaFin();
    return ecrit;
}

void TJournal::Afficher()
{
    if (FAffichage)
        FAffichage->Montrer();
}

void TJournal::AfficherALaFin()
{
    // Shows first, lets pending events run once, then scrolls, so the scroll applies to the
    // painted page.
    Afficher();
    {
        // Only for the window to paint: no report told once the program is
        // free comes in here to replace the page just shown.
        const TTravailEnCours travail;
        QCoreApplication::processEvents();
    }
    AllerALaFin();
}

void TJournal::AllerALaFin()
{
    if (FAffichage)
        FAffichage->AllerALaFin();
}

void TJournal::AllerAuDebut()
{
    if (FAffichage)
        FAffichage->AllerAuDebut();
}

void TJournal::SetCaptionFiche(TSoft ASoft)
{
    // Stored even without a display, and passed on to it when there is one.
    FCaption = QStringLiteral("Journal ( ") + NomLogiciel(ASoft) + QStringLiteral(" )");
    if (FAffichage)
        FAffichage->ChangerLegende(FCaption);
}

void TJournal::StopTime()
{
    LigneVide();
    // With the default service and no SetEnTete before, FDebut is invalid and the duration reads
    // as zero.
    Texte(ServiceDureeDuCalcul().Appeler(FDebut));
    LigneVide();
}

void TJournal::AfficherDecimalSeparator()
{
    SousTitre(QStringLiteral("Information: Configuration du séparateur décimal"),
              QStringLiteral("Panneau de configuration / Options régionales / Séparateur décimal"));
    // The system locale's decimal point: "," is named Virgule, "." Point, anything else Autre
    // caractère.
    const QString separateur = QLocale::system().decimalPoint();
    QString nom = QStringLiteral("Autre caractère");
    if (separateur == QStringLiteral(","))
        nom = QStringLiteral("Virgule");
    else if (separateur == QStringLiteral("."))
        nom = QStringLiteral("Point");
    Texte(separateur + QStringLiteral(" ( ") + nom + QStringLiteral(" )"));
}

// --- Locate links ---

std::optional<int> TJournal::NumeroLienVRE(const QString& cible) const
{
    const qsizetype debut = cible.indexOf(DebutLienVRE);
    if (debut < 0)
        return std::nullopt;
    // The number is the text between DebutLienVRE and the next FinLienVRE after it.
    const qsizetype depart = debut + DebutLienVRE.size();
    const qsizetype fin = cible.indexOf(FinLienVRE, depart);
    if (fin < 0)
        return std::nullopt;
    const QStringView texte = QStringView(cible).mid(depart, fin - depart);
    // Only the form Lien_VRE writes: an optional minus sign and decimal digits.
    const QStringView chiffres = texte.startsWith(u'-') ? texte.mid(1) : texte;
    // At most ten digits; toInt then fails on values past the int range, such as "9999999999".
    if (chiffres.isEmpty() || chiffres.size() > 10)
        return std::nullopt;
    for (const QChar c : chiffres)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int n = texte.toInt(&ok);
    // A well-formed number that Lien_VRE never wrote is refused too.
    if (!ok || !FLiensVRE.contains(n))
        return std::nullopt;
    return n;
}

bool TJournal::ClickLien(const QString& cible)
{
    // False lets the caller handle any other link.
    if (FSoft != TSoft::DV || !cible.contains(DebutLienVRE))
        return false;
    const std::optional<int> n = NumeroLienVRE(cible);
    if (n && Child)
        Child->ClickDansJournal(QString::number(*n));
    // True for every locate link, even one refused or with no Child, so the click counts as
    // handled.
    return true;
}

// --- Error state procedures ---

void JournalOperationEnCours(TErreur& AErreur, const QString& nom)
{
    // Called when an operation starts, so the counters and the summary cover only that operation.
    AErreur.OpEnCours = nom;
    AErreur.AbandonUser = false;
    AErreur.Nombre = TNombreErreurs();
}

int JournalNombreErreurs(const TErreur& AErreur)
{
    return AErreur.Nombre.Fatale + AErreur.Nombre.Importante + AErreur.Nombre.Avertissement;
}

void JournalMessage(TJournal& AJournal, TErreur& AErreur, TGenreErreur AGenre, bool AvecTotal,
                    const QStringList& ALignes)
{
    // One to four lines; any other count raises EListError with that count.
    if (ALignes.isEmpty() || ALignes.size() > 4)
        throw EListError(ALignes.size());
    // Defaults are for a warning with style 2; fatal and important errors switch counter, label
    // and icon and use style 1.
    int* compte = &AErreur.Nombre.Avertissement;
    const QString* libelle = &LibelleAvertissement;
    QString icone = IconeJournalAvertissement;
    int style = 2;
    if (AGenre == TGenreErreur::Fatale) {
        compte = &AErreur.Nombre.Fatale;
        libelle = &LibelleErreurFatale;
        icone = IconeJournalFatale;
        style = 1;
    } else if (AGenre == TGenreErreur::Importante) {
        compte = &AErreur.Nombre.Importante;
        libelle = &LibelleErreurImportante;
        icone = IconeJournalImportante;
        style = 1;
    }
    // Raised before the text is built, so the first warning reads "Avertissement n° 1".
    ++*compte;
    AJournal.LigneVide();
    const QString numero = TexteNumero(AErreur, *libelle, *compte, AvecTotal);
    // The number text is the first line, so four caller lines use the five-line table.
    switch (ALignes.size()) {
    case 1:
        AJournal.Tableau(style, icone, numero, ALignes[0]);
        break;
    case 2:
        AJournal.Tableau(style, icone, numero, ALignes[0], ALignes[1]);
        break;
    case 3:
        AJournal.Tableau(style, icone, numero, ALignes[0], ALignes[1], ALignes[2]);
        break;
    default:
        AJournal.Tableau(style, icone, numero, ALignes[0], ALignes[1], ALignes[2], ALignes[3]);
        break;
    }
}

void JournalOperationEnCours(const QString& nom)
{
    // Same as the two-argument form, on the global Erreur.
    JournalOperationEnCours(Erreur, nom);
}

int JournalNombreErreurs()
{
    return JournalNombreErreurs(Erreur);
}

QString TexteNumeroErreurFatale(bool AvecTotal)
{
    // Reads the current count without raising it.
    return TexteNumero(Erreur, LibelleErreurFatale, Erreur.Nombre.Fatale, AvecTotal);
}

QString TexteNumeroErreurImportante(bool AvecTotal)
{
    return TexteNumero(Erreur, LibelleErreurImportante, Erreur.Nombre.Importante, AvecTotal);
}

QString TexteNumeroAvertissement(bool AvecTotal)
{
    return TexteNumero(Erreur, LibelleAvertissement, Erreur.Nombre.Avertissement, AvecTotal);
}

void JournalErreurFatale1(bool AvecTotal, const QString& ALigne1)
{
    // Every one-to-four-line shortcut below goes through JournalMessage on the global Journal and
    // Erreur.
    JournalMessage(Journal, Erreur, TGenreErreur::Fatale, AvecTotal, {ALigne1});
}

void JournalErreurFatale3(bool AvecTotal, const QString& ALigne1, const QString& ALigne2, const QString& ALigne3)
{
    JournalMessage(Journal, Erreur, TGenreErreur::Fatale, AvecTotal, {ALigne1, ALigne2, ALigne3});
}

void JournalErreurImportante4(bool AvecTotal, const QString& ALigne1, const QString& ALigne2, const QString& ALigne3,
                              const QString& ALigne4)
{
    JournalMessage(Journal, Erreur, TGenreErreur::Importante, AvecTotal, {ALigne1, ALigne2, ALigne3, ALigne4});
}

void JournalAvertissement1(bool AvecTotal, const QString& ALigne1)
{
    JournalMessage(Journal, Erreur, TGenreErreur::Avertissement, AvecTotal, {ALigne1});
}

void JournalAvertissement2(bool AvecTotal, const QString& ALigne1, const QString& ALigne2)
{
    JournalMessage(Journal, Erreur, TGenreErreur::Avertissement, AvecTotal, {ALigne1, ALigne2});
}

void JournalAvertissement3(bool AvecTotal, const QString& ALigne1, const QString& ALigne2, const QString& ALigne3)
{
    JournalMessage(Journal, Erreur, TGenreErreur::Avertissement, AvecTotal, {ALigne1, ALigne2, ALigne3});
}

void JournalBilan()
{
    JournalBilan(Journal, Erreur);
}

void JournalBilan(TJournal& j, const TErreur& AErreur)
{
    const TNombreErreurs& n = AErreur.Nombre;
    j.LigneVide();
    j.LigneH100_3px();
    j.Tableau(0, IconeJournalBilan, QStringLiteral("Bilan des erreurs & avertissements"),
              QStringLiteral("[ ") + AErreur.OpEnCours + QStringLiteral(" ]"));
    j.LigneH100_3px();

    if (AErreur.AbandonUser) {
        j.Texte(QStringLiteral(" - Abandon par l'utilisateur - "), clRed, fsBold);
        j.LigneVide();
    }

    // Red when there is any fatal or important error, the alert color when there are only
    // warnings, black when all counters are zero.
    TColor couleurTotal = clBlack;
    if (n.Fatale + n.Importante > 0)
        couleurTotal = clRed;
    else if (n.Avertissement > 0)
        couleurTotal = CouleurAlerte;
    j.Texte(QStringLiteral("Nombre de points à vérifier: ") + QString::number(JournalNombreErreurs(AErreur)),
            couleurTotal, fsBold);
    j.LigneVide();

    const struct
    {
        const char16_t* Libelle;
        int Nombre;
        TColor Couleur;
    } compteurs[] = {
        {u" -  Nombre d'erreurs fatales: ", n.Fatale, clRed},
        {u" -  Nombre d'erreurs importantes: ", n.Importante, clRed},
        {u" -  Nombre d'avertissements: ", n.Avertissement, CouleurAlerte},
    };
    // A non-zero counter is written bold in its own color, a zero one plain in green.
    for (const auto& c : compteurs) {
        if (c.Nombre != 0)
            j.Texte(QString::fromUtf16(c.Libelle) + QString::number(c.Nombre), c.Couleur, fsBold);
        else
            j.Texte(QString::fromUtf16(c.Libelle) + u'0', clGreen, 0);
    }

    j.LigneVide();
    // The verdict follows the most severe kind present; the success table appears only when all
    // three counters are zero.
    if (n.Fatale > 0) {
        j.Texte(QStringLiteral("PRESENCE D'ERREURS FATALES:"), clRed, fsBold);
        j.Texte(QStringLiteral("L'opération en cours est inachevée, ou non réalisée."), clRed, fsBold);
    } else if (n.Importante > 0) {
        j.Texte(QStringLiteral("PRESENCE D'ERREURS IMPORTANTES:"), clRed, fsBold);
        j.Texte(QStringLiteral("L'opération en cours est achevée,"), clRed, fsBold);
        j.Texte(QStringLiteral("mais son résultat n'est pas garanti."), clRed, fsBold);
    } else if (n.Avertissement > 0) {
        j.Texte(QStringLiteral("PRESENCE D'AVERTISSEMENTS:"), CouleurAlerte, fsBold);
        j.Texte(QStringLiteral("L'opération en cours est achevée."), CouleurAlerte, fsBold);
        j.Texte(QStringLiteral("(A vous d'ignorer ou non les avertissements)"), CouleurAlerte, fsBold);
    } else {
        j.Tableau_Image(3, IconeJournalSucces, QStringLiteral("Opération achevée avec SUCCES"));
        j.LigneVide();
    }
}
