#include "dialogs/exportxls.h"

#include "foundation/ansi.h"
#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/messages.h"
#include "foundation/nombres.h"
#include "foundation/raisonsysteme.h"
#include "foundation/textes.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/executeurmodal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <xlsxwriter.h>

namespace {

const QString MotFeuille = QStringLiteral("Feuille");
const QString FiltreXLSX = QStringLiteral("Classeur Excel (*.xlsx)");
const QString FiltreCSV = QStringLiteral("Texte CSV, séparateur point-virgule (*.csv)");

/// Excel shows 15 significant digits of a number, and takes at most 30
/// decimals in a number format.
constexpr int ChiffresAffiches = 15;
constexpr int DecimalesMax = 30;
/// The characters a cell holds at most.
constexpr int LongueurMaxCellule = 32767;

/// What the workbook writer refused, as the reason of a file error.
[[noreturn]] void EchecClasseur(const QString& fichier, const QString& raison)
{
    throw EErreurFichier(fichier, 0, QStringLiteral("Impossible de créer le classeur.\r") + raison);
}

[[noreturn]] void EchecClasseur(const QString& fichier, lxw_error erreur)
{
    EchecClasseur(fichier, RaisonClasseur(erreur));
}

/// A text too long for a cell, named by its worksheet and place, with its
/// beginning, so that the user finds it in the table.
[[noreturn]] void EchecTexteTropLong(const QString& fichier, const TFeuilleXLS& feuille, size_t ligne, size_t colonne,
                                     const QString& texte)
{
    constexpr int Debut = 30;
    const QString extrait = texte.size() > Debut ? texte.left(Debut) + QStringLiteral("...") : texte;
    EchecClasseur(fichier, QStringLiteral("Texte trop long dans la cellule %1%2 de « %3 »: %4 caractères, %5 au plus "
                                          "(« %6 »)")
                               .arg(LettresColonne(int(colonne) + 1))
                               .arg(ligne + 1)
                               .arg(feuille.Titre)
                               .arg(texte.toUcs4().size())
                               .arg(LongueurMaxCellule)
                               .arg(extrait));
}

/// A number cell: its value and the decimals its format shows.
struct TNombreTape
{
    double Valeur = 0;
    int Decimales = 0;
};

/// The number cell that shows `t` back exactly as it was typed, if any: `t`
/// is an optional "-", an integer part with no zero before another digit,
/// and optionally "." and decimals; nothing else (no blank, "+", exponent,
/// hexadecimal). A negative zero, which a cell shows as 0, more significant
/// digits than a spreadsheet shows or decimals than a format takes give none.
/// With at most 15 significant digits the double read is the value typed.
std::optional<TNombreTape> NombreTape(const QString& t)
{
    const qsizetype n = t.size();
    const auto chiffre = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    const qsizetype debut = t.startsWith(u'-') ? 1 : 0;
    qsizetype i = debut;
    while (chiffre(i))
        ++i;
    if (i == debut || (i - debut > 1 && t[debut] == u'0'))
        return std::nullopt;
    int decimales = 0;
    if (i < n && t[i] == u'.') {
        const qsizetype point = i++;
        while (chiffre(i))
            ++i;
        decimales = int(i - point - 1);
        if (decimales == 0)
            return std::nullopt;
    }
    if (i != n || decimales > DecimalesMax)
        return std::nullopt;
    QString significatifs = t.mid(debut).remove(u'.');
    while (significatifs.startsWith(u'0'))
        significatifs.remove(0, 1);
    while (significatifs.endsWith(u'0'))
        significatifs.chop(1);
    if (significatifs.size() > ChiffresAffiches || (significatifs.isEmpty() && debut == 1))
        return std::nullopt;
    bool ok = false;
    const double valeur = t.toDouble(&ok);
    if (!ok || !std::isfinite(valeur))
        return std::nullopt;
    return TNombreTape{valeur, decimales};
}

/// A text that a spreadsheet opening a CSV file would compute: "=" first
/// (after any blanks, which some readers drop), or "+", "-" or "@" before
/// anything but a number with its unit ("-5V", "+3V3"), which no formula
/// writes: no operator, reference, call or link can follow.
bool FormuleTableur(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\r' || t[i] == u'\n'))
        ++i;
    if (i == t.size())
        return false;
    const QChar premier = t[i++];
    if (premier == u'=')
        return true;
    if ((premier != u'+' && premier != u'-' && premier != u'@') || i == t.size())
        return false;
    if (!(t[i] >= u'0' && t[i] <= u'9') && t[i] != u'.')
        return true;
    for (; i < t.size(); ++i)
        if (!t[i].isLetterOrNumber() && t[i] != u'.' && t[i] != u',' && t[i] != u'_')
            return true;
    return false;
}

/// Closes the workbook when the writer gives up half-way (the library frees
/// it at close; a workbook never closed would keep its memory).
class TClasseur
{
public:
    TClasseur(const QString& fichier, const QString& dossierTemp)
        : FFichier(QFile::encodeName(fichier)), FDossierTemp(QFile::encodeName(dossierTemp))
    {
        lxw_workbook_options options{};
        options.tmpdir = FDossierTemp.data();
        FClasseur = workbook_new_opt(FFichier.constData(), &options);
    }
    ~TClasseur()
    {
        if (FClasseur)
            workbook_close(FClasseur);
    }
    TClasseur(const TClasseur&) = delete;
    TClasseur& operator=(const TClasseur&) = delete;

    lxw_workbook* Get() const { return FClasseur; }
    /// Writes the file; the workbook is gone afterwards, whatever the result.
    lxw_error Fermer()
    {
        lxw_workbook* c = FClasseur;
        FClasseur = nullptr;
        return workbook_close(c);
    }

private:
    // Kept for the workbook's life: the library may hold on to the names.
    QByteArray FFichier;
    QByteArray FDossierTemp;
    lxw_workbook* FClasseur = nullptr;
};

QString TexteCSV(const TCelluleXLS& c)
{
    // A number as it was typed; one made without a text, in the shortest
    // form that reads back as its value.
    return c.Nombre && c.Texte.isEmpty() ? QString::number(c.Valeur, 'g', QLocale::FloatingPointShortest) : c.Texte;
}

QString ChoisirFichierParDefaut(QWidget* owner, const QString& dossier, const QString& nom)
{
    // A folder kept without its final "/" (an older settings file) still
    // names the folder, not the start of the file name; a folder gone since
    // gives way to the schematics folder.
    const QString chemin = DossierInitialDialogue(dossier, OptionDossier.DV_RepSch) + nom;
    QFileDialog dialogue(owner, QString(), chemin, FiltreXLSX + QStringLiteral(";;") + FiltreCSV);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("xlsx"));
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, false);
    // A name typed without extension takes the one of the chosen format.
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue, [&dialogue](const QString& filtre) {
        dialogue.setDefaultSuffix(filtre == FiltreCSV ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

}  // namespace

TLigneXLS& TFeuilleXLS::AjouterLigne()
{
    return Lignes.emplace_back();
}

TFeuilleXLS& TExportXLS::AjouterFeuille()
{
    TFeuilleXLS& f = Feuilles.emplace_back();
    f.Titre = MotFeuille + u' ' + QString::number(Feuilles.size());
    return f;
}

void AjouterCelluleXLS(TLigneXLS& ALigne, const QString& ATexte, bool AForcerTexte)
{
    TCelluleXLS c;
    c.Texte = ATexte;
    if (const std::optional<TNombreTape> n = AForcerTexte ? std::nullopt : NombreTape(ATexte)) {
        c.Nombre = true;
        c.Valeur = n->Valeur;
        c.Decimales = n->Decimales;
    }
    ALigne.Cellules.push_back(std::move(c));
}

void ExporterListeXLS(TExportXLS& AExport, const QStringList& AListe, bool AForcerTexte)
{
    TFeuilleXLS& feuille = AExport.AjouterFeuille();
    QStringList champs;
    for (const QString& ligne : AListe) {
        DecouperTexteDelimite(ligne, champs, QStringLiteral(";"), false, false, QString(), false);
        TLigneXLS& l = feuille.AjouterLigne();
        for (const QString& champ : champs)
            AjouterCelluleXLS(l, champ, AForcerTexte);
        while (!l.Cellules.empty() && !l.Cellules.back().Nombre && l.Cellules.back().Texte.isEmpty())
            l.Cellules.pop_back();
    }
}

void ExporterGrilleXLS(TExportXLS& AExport, const TCAOGrid& AGrille, bool AForcerTexte)
{
    TFeuilleXLS& feuille = AExport.AjouterFeuille();
    for (int r = 0; r < AGrille.RowCount(); ++r) {
        TLigneXLS& l = feuille.AjouterLigne();
        for (int c = 0; c < AGrille.ColCount(); ++c) {
            QString texte;
            if (r > 0 && AGrille.Colonne(c) == ncBool)
                texte = BooleenEnTexte(AGrille.BoolCells(c, r), 2);
            else
                texte = AGrille.Cells(c, r);
            AjouterCelluleXLS(l, texte, AForcerTexte);
        }
    }
}

TFormatExport FormatExportSelonFichier(const QString& fichier)
{
    return fichier.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? feCSV : feXLSX;
}

QByteArray OctetsXLSX(const TExportXLS& AExport, const QString& fichier)
{
    // The library writes only to a named file: it goes to a private
    // temporary folder, and its bytes then take the target's place whole.
    errno = 0;
    QTemporaryDir temp;
    if (!temp.isValid())
        throw EErreurFichier(fichier, 0,
                             QStringLiteral("Impossible de créer un dossier temporaire.\r")
                                 + RaisonFichier(QFileDevice::OpenError, errno));
    // Where the workbook is put together: the folder a full disk concerns.
    const QString dossierTemp = QDir::toNativeSeparators(QFileInfo(temp.path()).absolutePath());
    const auto echecDossierTemp = [&](lxw_error e, int erreurSysteme) {
        EchecClasseur(fichier, QStringLiteral("Ecriture impossible dans le dossier temporaire %1.\r").arg(dossierTemp)
                                   + RaisonClasseur(e, erreurSysteme));
    };
    const QString chemin = temp.filePath(QStringLiteral("classeur.xlsx"));
    {
        TClasseur classeur(chemin, temp.path());
        if (!classeur.Get())
            EchecClasseur(fichier, LXW_ERROR_MEMORY_MALLOC_FAILED);
        // One number format per count of decimals: "0", "0.00", "0.000"...
        std::map<int, lxw_format*> formats;
        const auto format = [&](int decimales) {
            lxw_format*& f = formats[decimales];
            if (!f) {
                f = workbook_add_format(classeur.Get());
                if (!f)
                    EchecClasseur(fichier, LXW_ERROR_MEMORY_MALLOC_FAILED);
                const QByteArray code = decimales == 0 ? QByteArray("0") : "0." + QByteArray(decimales, '0');
                format_set_num_format(f, code.constData());
            }
            return f;
        };
        for (const TFeuilleXLS& f : AExport.Feuilles) {
            const QByteArray titre = f.Titre.toUtf8();
            if (const lxw_error e = workbook_validate_sheet_name(classeur.Get(), titre.constData()))
                EchecClasseur(fichier, e);
            lxw_worksheet* feuille = workbook_add_worksheet(classeur.Get(), titre.constData());
            if (!feuille)
                EchecClasseur(fichier, LXW_ERROR_MEMORY_MALLOC_FAILED);
            for (size_t r = 0; r < f.Lignes.size(); ++r) {
                const std::vector<TCelluleXLS>& cellules = f.Lignes[r].Cellules;
                if (r > LXW_ROW_MAX - 1 || cellules.size() > LXW_COL_MAX)
                    EchecClasseur(fichier, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
                for (size_t c = 0; c < cellules.size(); ++c) {
                    const TCelluleXLS& cellule = cellules[c];
                    const auto ligne = lxw_row_t(r);
                    const auto colonne = lxw_col_t(c);
                    lxw_error e = LXW_NO_ERROR;
                    if (cellule.Nombre)
                        e = worksheet_write_number(feuille, ligne, colonne, cellule.Valeur, format(cellule.Decimales));
                    else if (!cellule.Texte.isEmpty())
                        e = worksheet_write_string(feuille, ligne, colonne, cellule.Texte.toUtf8().constData(),
                                                   nullptr);
                    if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
                        EchecTexteTropLong(fichier, f, r, c, cellule.Texte);
                    if (e != LXW_NO_ERROR)
                        EchecClasseur(fichier, e);
                }
            }
        }
        // Every file the library makes (its parts, the archive) lies in the
        // temporary folder: a failure there is about that folder.
        errno = 0;
        if (const lxw_error e = classeur.Fermer())
            echecDossierTemp(e, errno);
    }
    QByteArray octets;
    QString raison;
    if (!LireFichierEntier(chemin, octets, raison))
        throw EErreurFichier(fichier, 0, QStringLiteral("Impossible de relire le classeur.\r") + raison);
    return octets;
}

QString ChampCSV(const QString& AChamp)
{
    QString t = AChamp;
    if (FormuleTableur(t))
        t.prepend(u'\'');
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\r') || t.contains(u'\n'))
        t = u'"' + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return t;
}

QByteArray OctetsCSV(const TFeuilleXLS& AFeuille)
{
    QStringList lignes;
    for (const TLigneXLS& l : AFeuille.Lignes) {
        QString ligne;
        for (size_t c = 0; c < l.Cellules.size(); ++c) {
            if (c > 0)
                ligne += u';';
            // A number cell is a number, whatever its shortest form ("-1e-05").
            const TCelluleXLS& cellule = l.Cellules[c];
            ligne += cellule.Nombre ? TexteCSV(cellule) : ChampCSV(cellule.Texte);
        }
        lignes << ligne;
    }
    return OctetsListeTexte(lignes);
}

QByteArray OctetsListeTexte(const QStringList& ALignes)
{
    const bool ansi = std::all_of(ALignes.cbegin(), ALignes.cend(), TexteRepresentableEnAnsi);
    QByteArray octets = ansi ? QByteArray() : QByteArray("\xEF\xBB\xBF");
    for (const QString& ligne : ALignes)
        octets += (ansi ? EnAnsi(ligne) : ligne.toUtf8()) + "\r\n";
    return octets;
}

void EcrireExportXLS(const TExportXLS& AExport, const QString& fichier, TFormatExport format)
{
    QByteArray octets;
    if (format == feCSV)
        octets = AExport.Feuilles.empty() ? OctetsCSV(TFeuilleXLS()) : OctetsCSV(AExport.Feuilles.front());
    else
        octets = OctetsXLSX(AExport, fichier);
    EcrireFichierAtomique(fichier, octets);
}

TService<QString(QWidget* owner, const QString& dossier, const QString& nom)>& ServiceChoixFichierExport()
{
    static TService<QString(QWidget*, const QString&, const QString&)> service(ChoisirFichierParDefaut);
    return service;
}

QString SauverExportXLS(const TExportXLS& AExport, QWidget* owner, const QString& nom, const QString& dossier)
{
    const QString fichier = ServiceChoixFichierExport().Appeler(owner, dossier, nom);
    if (fichier.isEmpty())
        return QString();
    try {
        EcrireExportXLS(AExport, fichier, FormatExportSelonFichier(fichier));
        return fichier;
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(QStringLiteral("Impossible d'enregistrer le tableau dans le fichier %1.").arg(fichier)
                               + u'\r' + e.Cause(),
                           mtError, mbOK);
    }
    return QString();
}

void NomProposeExportXLS(const QString& AFichier, QString& nom, QString& dossier)
{
    if (AFichier.isEmpty()) {
        nom = QStringLiteral("Tableau exporté");
        dossier = DossierDonneesCommunes();
    } else {
        const QFileInfo info(AFichier);
        nom = info.fileName();
        dossier = AFichier.left(AFichier.size() - nom.size());
    }
    // The name's last extension gives way to the workbook's.
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point > 0)
        nom.truncate(point);
    nom += QStringLiteral(".xlsx");
    if (!dossier.isEmpty() && !dossier.endsWith(u'/'))
        dossier += u'/';
}

bool SauverGrilleXLS(const TCAOGrid& AGrille, const QString& AFichier, QWidget* owner)
{
    TExportXLS classeur;
    ExporterGrilleXLS(classeur, AGrille, false);
    QString nom;
    QString dossier;
    NomProposeExportXLS(AFichier, nom, dossier);
    return !SauverExportXLS(classeur, owner, nom, dossier).isEmpty();
}
