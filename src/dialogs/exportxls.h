#pragma once

#include "foundation/service.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
class TCAOGrid;

// Spreadsheet export of the program's tables (the grids of the sheet
// renaming, title-block, pin, stimulus and parts dialogs, and the parts
// list). A table is first built in memory as a workbook of worksheets, rows
// and cells, each cell a text or a number; the save routine then asks for
// the file and writes it as an Office Open XML workbook (".xlsx", through
// libxlsxwriter) or as CSV text, by the extension of the chosen name.
//
// Nothing typed changes on the way: a number cell shows exactly the text
// that was typed (an integer without decimals, a real with the decimals
// typed), a text no number cell would show back stays a text, and a CSV file
// holds the typed texts themselves.
//
// Why ".xlsx": the legacy binary ".xls" has no maintained writer on Linux,
// while every spreadsheet program reads ".xlsx"; the proposed name therefore
// ends with ".xlsx".
//
// Text cells are always strings: a text such as "=1+1" never becomes a
// formula, in the workbook or, through a leading apostrophe, in a CSV file
// (ChampCSV: only a text a spreadsheet would compute gets one).

/// The placeholders of the title-block fields that show the date and the
/// time of printing.
inline const QString TexteDateSysteme = QStringLiteral("%sysdate%");
inline const QString TexteHeureSysteme = QStringLiteral("%systime%");

/// One cell: a text, or a number shown with `Decimales` decimals ("0",
/// "0.00", "0.000"... as number format). `Texte` is what was typed, for a
/// number too (the CSV file writes it).
struct TCelluleXLS
{
    bool Nombre = false;
    QString Texte;
    double Valeur = 0;
    int Decimales = 0;

    friend bool operator==(const TCelluleXLS&, const TCelluleXLS&) = default;
};

/// One row of a worksheet: its cells from the first column.
struct TLigneXLS
{
    std::vector<TCelluleXLS> Cellules;
};

struct TFeuilleXLS
{
    QString Titre;
    std::vector<TLigneXLS> Lignes;

    TLigneXLS& AjouterLigne();
};

/// A workbook in memory.
class TExportXLS
{
public:
    std::vector<TFeuilleXLS> Feuilles;

    /// Appends a worksheet titled "Feuille" and its number (the first is
    /// "Feuille 1"; titles stay unique within the workbook).
    TFeuilleXLS& AjouterFeuille();
};

/// Appends one cell to the row. With AForcerTexte a text cell holding
/// ATexte. Otherwise a number written in plain decimals becomes a number
/// cell that shows it back as typed: an integer ("-12", "3000000000") with
/// no decimals, a real ("1.500") with the decimals typed. Anything else is a
/// text cell, and so is every text whose number cell would show another text:
/// an exponent ("1e3" shows 1000), a "+", a blank, a zero before anything but
/// the decimal point ("0805", "007"), a point without digits on one side
/// ("1.", ".5"), a negative zero, hexadecimal ("-$10"), a value a double does
/// not hold exactly or a spreadsheet does not show whole (more than 15
/// significant digits: "12345678901234567890"; more than 30 decimals).
void AjouterCelluleXLS(TLigneXLS& ALigne, const QString& ATexte, bool AForcerTexte);
/// Appends one worksheet with one row per line of AListe: the line split at
/// every ";" (no quoting), each field a cell by AjouterCelluleXLS, the empty
/// cells at the end of the row removed.
void ExporterListeXLS(TExportXLS& AExport, const QStringList& AListe, bool AForcerTexte);
/// Appends one worksheet holding every cell of the grid, row 0 (the titles)
/// and column 0 included; check-box columns give "O" (ticked) or "N".
void ExporterGrilleXLS(TExportXLS& AExport, const TCAOGrid& AGrille, bool AForcerTexte);

/// The formats the save routine writes.
enum TFormatExport { feXLSX, feCSV };

/// CSV for a name ending with ".csv" (case ignored), the workbook otherwise.
TFormatExport FormatExportSelonFichier(const QString& fichier);

/// The workbook as the bytes of an ".xlsx" file. EErreurFichier (naming
/// `fichier`, the file it is meant for, with the reason in French) when the
/// workbook cannot be made: a cell beyond the worksheet's limits, a text
/// longer than a cell holds (naming the cell), no room in the temporary
/// folder where the workbook is put together (naming the folder).
QByteArray OctetsXLSX(const TExportXLS& AExport, const QString& fichier);
/// A field of a CSV file as every CSV file of the program writes it (";"
/// between fields). A field holding ";", '"', CR or LF is quoted, its quotes
/// doubled. A text that a spreadsheet opening the file would compute as a
/// formula gets a leading apostrophe: one whose first character after any
/// blanks is "=", or is "+", "-" or "@" followed by anything but a number and
/// its unit (a digit or a point, then letters, digits, ".", "," and "_"
/// only). Values such as "-5V", "+12V", "+3V3", "-12" or a sign alone stay as
/// typed; "-2+3", "-VCC", "@SUM(A1)" are guarded.
QString ChampCSV(const QString& AChamp);
/// One worksheet as a CSV file: its rows as lines of ChampCSV fields, ";"
/// between cells, written by OctetsListeTexte, as the parts list's CSV file.
/// A number is written as it was typed.
QByteArray OctetsCSV(const TFeuilleXLS& AFeuille);
/// The lines of a list as a text file (the TXT lists of the parts and object
/// dialogs, and every CSV file), CRLF after every line: in Windows-1252, as
/// the Windows versions write them, when every character has its byte there;
/// otherwise UTF-8 behind a byte-order mark, so that no typed character
/// ("Ω") becomes "?".
QByteArray OctetsListeTexte(const QStringList& ALignes);
/// Writes the workbook to the file in that format (CSV: its first worksheet),
/// whole or not at all: the old file stays as it was when the write fails
/// (EErreurFichier with the reason).
void EcrireExportXLS(const TExportXLS& AExport, const QString& fichier, TFormatExport format);

/// Asks for the file of an export: owner, folder shown first and proposed
/// name. The chosen path, empty when the user cancels. By default a save
/// dialog offering ".xlsx" and ".csv" (tests script it).
TService<QString(QWidget* owner, const QString& dossier, const QString& nom)>& ServiceChoixFichierExport();

/// The save routine: asks for the file (proposing `nom` in `dossier`) and
/// writes the workbook in the format of the chosen name. A failure is
/// reported in a message box with its reason. The file written; empty when
/// cancelled or not written.
QString SauverExportXLS(const TExportXLS& AExport, QWidget* owner, const QString& nom, const QString& dossier);

/// The name and folder proposed for a grid saved on behalf of the document
/// `AFichier`: its name with the extension ".xlsx" in its folder; without a
/// document "Tableau exporté.xlsx" in the shared data folder. The folder
/// ends with "/".
void NomProposeExportXLS(const QString& AFichier, QString& nom, QString& dossier);

/// The whole grid (ExporterGrilleXLS, cells typed by their text) saved
/// through SauverExportXLS with the name and folder of NomProposeExportXLS.
/// True when a file was written.
bool SauverGrilleXLS(const TCAOGrid& AGrille, const QString& AFichier, QWidget* owner = nullptr);
