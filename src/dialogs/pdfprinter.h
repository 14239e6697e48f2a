#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QPainter;

// The PDF writer of the print dialog and its settings.
//
// Pages are drawn by QPdfWriter, the painter of every other output; QPdfWriter
// cannot write an author, a subject, keywords or its own producer, nor
// encrypt, so a second pass through libqpdf sets those before the file is
// written. The whole document is made in memory and written at its end in one
// go (EcrireFichierAtomique): a failure leaves no half file and the old file,
// if any, as it was.
//
// Every setting the dialog-state file keeps is kept here, as the older writer
// named them, so that files read and written by either stay alike. What
// QPdfWriter does on its own whatever they say: streams always compressed
// (flate), no binary encoding, fonts embedded as subsets, no thumbnails, no
// outlines, no page mode, no input file. PDF/A is PDF/A-1b whatever level is
// asked, and never encrypted. Encryption is AES only: the "40 bits" security
// writes AES-128, the "128 bits" one AES-256. Copying or searching the texts
// drawn in the symbol fonts gives the signs the page shows (Ohm, Sigma, Phi),
// as the clipboard's SVG picture does.

/// A PDF page: its resolution (dots per inch, 254: a unit is 1/10 mm) and its
/// size in those units.
struct TSetPDF
{
    int Resolution = 254;
    int PageWidth = 0;
    int PageHeight = 0;
};

/// The elements of the writer's mode set ("cbtto"), as bits.
enum TModePDF : int {
    wpExactTextPositioning = 0x01,
    wpClipRectSupport = 0x02,
    /// "Texte ( conversion Outline )": "Automatique" and "Toujours".
    wpTextOutlineAuto = 0x04,
    wpTextOutlineAlways = 0x08,
};

/// The encryption set, as bits: the file flag and the four permissions.
enum TEncryptionPDF : int {
    wpEncryptFile = 0x01,
    wpEnablePrinting = 0x02,
    wpEnableChanging = 0x04,
    wpEnableCopying = 0x08,
    wpEnableForms = 0x10,
};

/// Document information.
struct TInfoPDF
{
    QString Author;
    /// Shown as "Créateur" and written as the PDF's creator; the PDF's
    /// producer is the program and its version.
    QString Producer;
    QString Title;
    QString Subject;
    QString Keywords;
    QDateTime Date = QDateTime::currentDateTime();
};

/// The PDF writer: settings, then documents of pages.
class TWPPDFPrinter
{
public:
    TWPPDFPrinter();
    ~TWPPDFPrinter();
    TWPPDFPrinter(const TWPPDFPrinter&) = delete;
    TWPPDFPrinter& operator=(const TWPPDFPrinter&) = delete;

    /// The document the next pages begin or belong to.
    QString FileName;
    TInfoPDF Info;
    // The settings, with their dialog-state keys; the values are those of the
    // form before any saved settings apply.
    int Compression = 0;                                     ///< "csm": none, flate, run length, fast flate
    int Encoding = 0;                                        ///< "esm": none, ASCII85, hexadecimal
    int PageMode = 0;                                        ///< "pm": none, outlines, thumbnails, full screen
    int FontMode = 0;                                        ///< "fm": see the advanced properties
    bool CreateThumbnails = false;                           ///< "ct"
    bool CreateOutlines = false;                             ///< "co"
    bool ConvertJPEG = false;                                ///< "cjpg"
    int CIDFontMode = 0;                                     ///< "cidf": off, Unicode
    int PDFAMode = 0;                                        ///< "pfam": off, level A, level B, level 3B
    int Modes = wpExactTextPositioning | wpClipRectSupport;  ///< "cbtto"
    int Encryption = 0;                                      ///< "encry", "enc1a" to "enc1d"
    QString UserPassword;                                    ///< "enc2", kept in the secret store
    QString OwnerPassword;                                   ///< "enc3", kept in the secret store
    int Security = 0;                                        ///< "enc4": 0 "40 bits" (AES-128), 1 "128 bits" (AES-256)
    QString InputFile;                                       ///< "fi1"
    int InputFileMode = 0;                                   ///< "fi2"
    /// Open each document with the desktop once written.
    bool AutoLaunch = false;

    /// Starts a document in memory; an unfinished one is dropped.
    void BeginDoc();
    /// Starts a page of AWidth x AHeight dots at ARes dots per inch; the
    /// painter draws on it in those dots, its corner at the page's.
    void StartPage(int AWidth, int AHeight, int ARes);
    QPainter& Canvas();
    void EndPage();
    /// Finishes the document and writes it to FileName; EErreurFichier naming
    /// the file when it cannot be made or written (nothing written then).
    /// With AutoLaunch the file then goes to the desktop.
    void EndDoc();
    /// Drops the document being made.
    void Abort();
    bool Printing() const;

    /// The PDF of a finished QPdfWriter document with the information,
    /// producer and encryption set (the libqpdf pass); EErreurFichier for
    /// AFichier when libqpdf cannot read or write it.
    QByteArray Finaliser(const QByteArray& APdf, const QString& AFichier) const;
    /// The metadata of a PDF/A document, agreeing with its information.
    QByteArray MetadonneesXmp() const;
    /// The PDF's producer: the program's name, " / " and its version.
    static QString Producteur();

private:
    struct TDocument;
    std::unique_ptr<TDocument> FDoc;
};

/// A PDF file Qt wrote itself (a print job sent to a file) given the text
/// layer of the writer's own PDFs: its texts in the symbol fonts read as the
/// Ohm, Sigma and Phi signs the page shows, not as the characters the
/// document holds (the writer does the same to its documents). The page is
/// untouched; a file without those fonts stays byte for byte, and one that
/// cannot be read or written again stays as Qt wrote it.
void TexteSignesFichierPdf(const QString& AFichier);

/// The dialog-state keys of the settings, section ASection ("WP-PDF") of
/// AFichierIni. With the section, every key is read (absent ones take their
/// defaults: 0, false, empty); without it, only compression becomes fast
/// flate, the font mode TrueType not embedded and the mode set empty. The
/// passwords come from the secret store; one still found in the file moves
/// there and leaves the file.
void LireOptionsPDF(const QString& AFichierIni, const QString& ASection, TWPPDFPrinter& APDF);
/// Writes every key, only when the file exists already; "enc2" and "enc3"
/// stay empty, the passwords go to the secret store (forgotten when empty).
/// False when the file could not be written.
bool EcrireOptionsPDF(const QString& AFichierIni, const QString& ASection, const TWPPDFPrinter& APDF);

/// The names of the passwords in the secret store.
QString NomSecretPDF(const QString& ASection, const QString& ACle);
