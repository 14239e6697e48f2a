#pragma once

// Printing of the operation journal's page: its buttons "Imprimer" (the print
// dialog), "Aperçu" (the print preview) and "Page" (the page setup), with
// Qt's print support over the page's document. The journal window lives in
// foundation/ui, which has no printing library: it reaches these through its
// services (htmljournal.h), which InstallerImpressionJournal fills at
// start-up.
//
// The journal prints apart from the sheets (imprimante.h): what "Page" sets
// (paper, orientation, margins) and where the print dialog sent the last
// print (a printer, or a PDF file) hold for the journal's next print and
// change nothing of the sheets' printing.
//
// A PDF file is one of the print dialog's destinations, beside the printers,
// and the only one on a machine without a printer. Like the sheets' PDF, it
// is made whole in memory and written at its end through the checked write
// (fichieratomique.h): a failure names the file and leaves no half file.

#include <QDialog>
#include <QPageLayout>
#include <QString>
#include <optional>

class QComboBox;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextDocument;

/// The journal's printing and the settings it keeps between two prints.
class TImpressionJournal
{
public:
    /// The print dialog on the page; once confirmed, the page goes to the
    /// chosen printer or PDF file. Margins set in the dialog's page setup
    /// that leave the text no room are refused as "Page" refuses them, and
    /// the dialog comes back as it was left. EErreurFichier when the file
    /// cannot be written.
    void Imprimer(QTextDocument& APage, QWidget* AParent);
    /// The print preview of the page as the next print would lay it out.
    void Apercu(QTextDocument& APage, QWidget* AParent);
    /// The page setup dialog; true when confirmed (kept for the next print).
    bool MiseEnPage(QWidget* AParent);

    /// A printer set as the next print goes out: the last destination and
    /// the page setup.
    void Preparer(QPrinter& APrinter) const;
    /// The page layout of the next print.
    QPageLayout MiseEnPageCourante() const;

private:
    std::optional<QPageLayout> FMiseEnPage;
    /// The printer chosen last (empty: the system's default).
    QString FImprimante;
    /// The PDF file of the last print when it went to a file.
    QString FFichierPdf;
};

/// Installs the journal's printing into the journal window's services.
void InstallerImpressionJournal();

/// Writes the page into a PDF file laid out as APrinter (paper, orientation,
/// margins, resolution). EErreurFichier naming the file when it cannot be
/// written; the file is then as it was.
void ImprimerJournalPdf(QTextDocument& APage, const QPrinter& APrinter, const QString& AFichier);

/// The room a journal page keeps for its text between its margins, each
/// way, in millimetres. The print sets the text 20 mm further in on every
/// side (where the page number goes); with less room than this a page would
/// carry its number only.
inline constexpr int PlaceTexteJournalMm = 60;

/// "Mise en page": the journal page's paper, orientation and margins. OK
/// refuses margins that leave the text less than PlaceTexteJournalMm, with a
/// message naming the largest the paper and orientation allow; the values
/// typed stay.
class TDlgMiseEnPageJournal final : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgMiseEnPageJournal(const QPageLayout& AMiseEnPage, QWidget* AParent = nullptr);

    /// The layout the controls give, in millimetres.
    QPageLayout MiseEnPage() const;
    /// Closes with OK when the margins leave room for the text; otherwise
    /// says so and stays open.
    void accept() override;

    QComboBox* CBPapier;
    QRadioButton* RBPortrait;
    QRadioButton* RBPaysage;
    QSpinBox* SEHaut;
    QSpinBox* SEBas;
    QSpinBox* SEGauche;
    QSpinBox* SEDroite;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    QPageLayout FDepart;
};

/// "Aperçu avant impression": the journal page as printed, page after page,
/// with its zoom.
class TDlgApercuJournal final : public QDialog
{
    Q_OBJECT
public:
    TDlgApercuJournal(QPrinter& APrinter, QTextDocument& APage, QWidget* AParent = nullptr);

    QPrintPreviewWidget* Apercu;
    QPushButton* BtnZoomMoins;
    QPushButton* BtnZoomPlus;
    QPushButton* BtnAjuster;
    QPushButton* BtnFermer;
};
