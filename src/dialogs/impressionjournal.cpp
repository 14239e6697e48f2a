/*
 * Prints, previews and sets up the pages of the journal, a rich-text document. One shared
 * TImpressionJournal remembers the destination (a PDF file or a printer name) and the page layout
 * from one print to the next. InstallerImpressionJournal hands its three actions to the print,
 * preview and page-setup services. Each printer is built through Preparer. Both the print dialog
 * and "Mise en page" refuse, through RefusMarges, margins that leave the text less than
 * PlaceTexteJournalMm in either direction. PDF output is drawn into memory before the file is
 * written.
 */
#include "dialogs/impressionjournal.h"

#include "dialogs/imprimante.h"
#include "dialogs/pdfprinter.h"
#include "foundation/dossiers.h"
#include "foundation/fichieratomique.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/htmljournal.h"

#include <QBuffer>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

/// The title of the journal's print jobs and PDF files.
const QString TitreJournal = QStringLiteral("Journal");

/// The papers "Page" offers.
constexpr QPageSize::PageSizeId Papiers[] = {QPageSize::A3, QPageSize::A4,     QPageSize::A5,
                                             QPageSize::B5, QPageSize::Letter, QPageSize::Legal};

// Margins are edited as whole millimetres from 0 to 100, and the starting value is rounded, so
// 12.7 mm shows 13.
QSpinBox* SaisieMarge(const QString& nom, double valeur)
{
    auto* s = Nomme<QSpinBox>(nom);
    s->setRange(0, 100);
    s->setSuffix(QStringLiteral(" mm"));
    s->setValue(int(std::lround(valeur)));
    return s;
}

/// What a page's margins leave the journal's text.
struct TRefusMarges
{
    /// The message naming the largest margins the paper and orientation
    /// allow; empty when the margins leave room.
    QString Message;
    /// Left and right leave room (else the refusal is about them).
    bool LargeurOK = true;
};

/// The largest sums of two opposite margins, in whole millimetres: what
/// leaves the text PlaceTexteJournalMm. A printer that cannot print nearer
/// its edges than its own margins is refused nothing below them.
TRefusMarges RefusMarges(const QPageLayout& APage)
{
    // The page and its margins are taken in millimetres, then each pair of opposite margins is
    // compared with what that side of the page allows.
    const QRectF page = APage.fullRect(QPageLayout::Millimeter);
    const QMarginsF marges = APage.margins(QPageLayout::Millimeter);
    // The printer's own margins are given in the layout's unit.
    const double versMm = page.width() / std::max(1e-9, APage.fullRect().width());
    const QMarginsF minimum = APage.minimumMargins() * versMm;
    // The allowed sum is the page side, floored, minus PlaceTexteJournalMm, yet never below the
    // printer's minimum sum, rounded up, nor below 0. The 0.01 tolerances make a 209.995 mm side
    // count as 210 and a 6.35 mm minimum count as 7.
    const auto plusGrande = [](double ACote, double AMinimum) {
        return std::max({0, int(std::floor(ACote + 0.01)) - PlaceTexteJournalMm, int(std::ceil(AMinimum - 0.01))});
    };
    const int maxLargeur = plusGrande(page.width(), minimum.left() + minimum.right());
    const int maxHauteur = plusGrande(page.height(), minimum.top() + minimum.bottom());
    TRefusMarges r;
    // A margin sum may exceed the limit by 0.01 mm, which absorbs rounding from the unit
    // conversions.
    r.LargeurOK = marges.left() + marges.right() <= maxLargeur + 0.01;
    // The message stays empty only when both directions leave room; LargeurOK then tells the
    // caller whether the width or the height was at fault.
    if (r.LargeurOK && marges.top() + marges.bottom() <= maxHauteur + 0.01)
        return r;
    const QString CR = QStringLiteral("\r");
    // The page sizes in the message are rounded to a tenth of a millimetre, so 297.0 shows as 297
    // and 215.9 stays 215.9.
    const auto mm = [](double v) { return QString::number(std::round(v * 10) / 10, 'g', 6); };
    r.Message = QStringLiteral("Les marges laissent trop peu de place au texte.") + CR + CR + QStringLiteral("Papier ")
                + APage.pageSize().name() + QStringLiteral(", ")
                + (APage.orientation() == QPageLayout::Landscape ? QStringLiteral("Paysage")
                                                                 : QStringLiteral("Portrait"))
                + QStringLiteral(" (") + mm(page.width()) + QStringLiteral(" x ") + mm(page.height())
                + QStringLiteral(" mm):") + CR + QStringLiteral(" - Gauche + Droite: ") + QString::number(maxLargeur)
                + QStringLiteral(" mm au plus") + CR + QStringLiteral(" - Haut + Bas: ") + QString::number(maxHauteur)
                + QStringLiteral(" mm au plus") + CR + CR + QStringLiteral("( Le texte garde au moins ")
                + QString::number(PlaceTexteJournalMm) + QStringLiteral(" mm entre les marges, dans chaque sens. )");
    return r;
}

}  // namespace

// --- Printing ---

QPageLayout TImpressionJournal::MiseEnPageCourante() const
{
    // A layout remembered earlier wins; otherwise the layout a freshly prepared printer gets by
    // default stands for the current one.
    if (FMiseEnPage)
        return *FMiseEnPage;
    QPrinter printer(QPrinter::HighResolution);
    Preparer(printer);
    return printer.pageLayout();
}

void TImpressionJournal::Preparer(QPrinter& APrinter) const
{
    APrinter.setDocName(TitreJournal);
    // A remembered PDF file comes before a printer name, and a remembered printer is used only
    // while it is still among the installed ones.
    if (!FFichierPdf.isEmpty()) {
        APrinter.setOutputFormat(QPrinter::PdfFormat);
        APrinter.setOutputFileName(FFichierPdf);
    } else if (!FImprimante.isEmpty() && QPrinterInfo::availablePrinterNames().contains(FImprimante)) {
        APrinter.setPrinterName(FImprimante);
    } else if (APrinter.outputFormat() == QPrinter::PdfFormat) {
        // No printer: the dialog proposes a file, not a folder.
        APrinter.setOutputFileName(DossierDocumentsUtilisateur() + TitreJournal + QStringLiteral(".pdf"));
    }
    // A printer that refuses the margins (below its printable area) still
    // takes the paper and the orientation, with its own margins.
    if (FMiseEnPage && !APrinter.setPageLayout(*FMiseEnPage)) {
        APrinter.setPageSize(FMiseEnPage->pageSize());
        APrinter.setPageOrientation(FMiseEnPage->orientation());
    }
}

void TImpressionJournal::Imprimer(QTextDocument& APage, QWidget* AParent)
{
    QPrinter printer(QPrinter::HighResolution);
    Preparer(printer);
    QPrintDialog dlg(&printer, AParent);
    ProposerFichierHorsDossierCourant(dlg);
    // The dialog's own page setup (its printer's properties) takes margins
    // as wide as the paper, as "Page" would without its check: such a page
    // would carry its number only. Refused the same way, the dialog comes
    // back with what was chosen.
    for (;;) {
        // Cancelling the dialog at any pass ends printing and leaves the remembered destination
        // and layout unchanged.
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return;
        // The check uses the layout the dialog left on the printer, including any change made
        // through the printer's own properties.
        const TRefusMarges refus = RefusMarges(printer.pageLayout());
        if (refus.Message.isEmpty())
            break;
        AfficherMessageDlg(refus.Message, mtWarning, mbOK, 0);
    }
    // The destination and the page as the dialog left them are the next
    // print's.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        FFichierPdf = printer.outputFileName();
    } else {
        // The PDF file is forgotten when a printer is chosen, because Preparer would otherwise
        // send later prints to the file again.
        FFichierPdf.clear();
        FImprimante = printer.printerName();
    }
    // The layout is kept so that the next print and "Mise en page" start from this paper,
    // orientation and margins.
    FMiseEnPage = printer.pageLayout();
    // PDF output goes through ImprimerJournalPdf and EcrireFichierAtomique; a printer receives the
    // document directly.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        ImprimerJournalPdf(APage, printer, printer.outputFileName());
    else
        APage.print(&printer);
}

void TImpressionJournal::Apercu(QTextDocument& APage, QWidget* AParent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The preview gets the same prepared printer, so it shows the remembered paper and margins; it
    // changes none of the remembered settings.
    Preparer(printer);
    TDlgApercuJournal dlg(printer, APage, AParent);
    ExecuterModal(dlg);
}

bool TImpressionJournal::MiseEnPage(QWidget* AParent)
{
    // The dialog starts from the current layout; cancelling keeps the previous layout and returns
    // false.
    TDlgMiseEnPageJournal dlg(MiseEnPageCourante(), AParent);
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return false;
    FMiseEnPage = dlg.MiseEnPage();
    return true;
}

void ImprimerJournalPdf(QTextDocument& APage, const QPrinter& APrinter, const QString& AFichier)
{
    // The PDF is drawn into a memory buffer, and the file is written in a single call only once
    // the drawing is complete.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer's data is read, so all of its
        // output is in the buffer.
        QPdfWriter pdf(&tampon);
        // Resolution, layout, page ranges and title are copied from the dialog's printer, so the
        // file follows what was chosen there.
        pdf.setResolution(APrinter.resolution());
        pdf.setPageLayout(APrinter.pageLayout());
        pdf.setPageRanges(APrinter.pageRanges());
        pdf.setTitle(APrinter.docName());
        pdf.setCreator(TWPPDFPrinter::Producteur());
        APage.print(&pdf);
    }
    EcrireFichierAtomique(AFichier, tampon.data());
}

void InstallerImpressionJournal()
{
    // One static object holds the remembered settings for the program's lifetime, and the lambdas
    // reach it without capturing it.
    static TImpressionJournal impression;
    ServiceImprimerJournal().Installer([](QTextDocument& page, QWidget* parent) { impression.Imprimer(page, parent); });
    ServiceApercuJournal().Installer([](QTextDocument& page, QWidget* parent) { impression.Apercu(page, parent); });
    // The service drops the bool that MiseEnPage returns.
    ServiceMiseEnPageJournal().Installer([](QWidget* parent) { impression.MiseEnPage(parent); });
}

// --- "Mise en page" ---

TDlgMiseEnPageJournal::TDlgMiseEnPageJournal(const QPageLayout& AMiseEnPage, QWidget* AParent)
    : QDialog(AParent), FDepart(AMiseEnPage)
{
    setObjectName(QStringLiteral("MiseEnPageJournal"));
    setWindowTitle(QStringLiteral("Mise en page"));

    CBPapier = Nomme<QComboBox>(QStringLiteral("CBPapier"));
    const QPageSize::PageSizeId actuel = AMiseEnPage.pageSize().id();
    bool connu = false;
    for (const QPageSize::PageSizeId id : Papiers) {
        CBPapier->addItem(QPageSize::name(id), int(id));
        // connu records whether the current paper is among the standard ones offered.
        connu = connu || id == actuel;
    }
    // A paper set elsewhere (the print dialog's properties) stays offered.
    if (!connu)
        CBPapier->addItem(AMiseEnPage.pageSize().name(), int(actuel));
    // The item whose data is the current paper's id is selected, whether it is a standard paper or
    // the one added just above.
    CBPapier->setCurrentIndex(CBPapier->findData(int(actuel)));

    RBPortrait = Bouton<QRadioButton>(QStringLiteral("RBPortrait"), QStringLiteral("Portrait"));
    RBPaysage = Bouton<QRadioButton>(QStringLiteral("RBPaysage"), QStringLiteral("Paysage"));
    (AMiseEnPage.orientation() == QPageLayout::Landscape ? RBPaysage : RBPortrait)->setChecked(true);

    const QMarginsF marges = AMiseEnPage.margins(QPageLayout::Millimeter);
    // The margins start from the layout in millimetres, and each is rounded to a whole number by
    // SaisieMarge.
    SEHaut = SaisieMarge(QStringLiteral("SEHaut"), marges.top());
    SEBas = SaisieMarge(QStringLiteral("SEBas"), marges.bottom());
    SEGauche = SaisieMarge(QStringLiteral("SEGauche"), marges.left());
    SEDroite = SaisieMarge(QStringLiteral("SEDroite"), marges.right());

    auto* papier = new QGroupBox(QStringLiteral("Papier"));
    auto* lp = new QFormLayout(papier);
    lp->addRow(QStringLiteral("Taille:"), CBPapier);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    auto* lo = new QHBoxLayout(orientation);
    lo->addWidget(RBPortrait);
    lo->addWidget(RBPaysage);
    auto* margesBox = new QGroupBox(QStringLiteral("Marges"));
    auto* lm = new QFormLayout(margesBox);
    lm->addRow(QStringLiteral("Haut:"), SEHaut);
    lm->addRow(QStringLiteral("Bas:"), SEBas);
    lm->addRow(QStringLiteral("Gauche:"), SEGauche);
    lm->addRow(QStringLiteral("Droite:"), SEDroite);

    BitBtn1 = Bouton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = Bouton(QStringLiteral("BitBtn2"), QStringLiteral("Annuler"), this);
    // OK goes through the overridden accept, which can keep the dialog open.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtn1);
    boutons->addWidget(BitBtn2);

    auto* l = new QVBoxLayout(this);
    l->addWidget(papier);
    l->addWidget(orientation);
    l->addWidget(margesBox);
    l->addLayout(boutons);
}

void TDlgMiseEnPageJournal::accept()
{
    // The layout is built from the controls as they stand and checked before the dialog may close.
    const TRefusMarges refus = RefusMarges(MiseEnPage());
    if (refus.Message.isEmpty()) {
        QDialog::accept();
        return;
    }
    // The dialog stays open on a refusal. Focus goes to Haut when left and right already fit, and
    // to Gauche otherwise.
    AfficherMessageDlg(refus.Message, mtWarning, mbOK, 0);
    (refus.LargeurOK ? SEHaut : SEGauche)->setFocus();
}

QPageLayout TDlgMiseEnPageJournal::MiseEnPage() const
{
    const auto id = QPageSize::PageSizeId(CBPapier->currentData().toInt());
    // The starting paper object is reused when its id is unchanged, so a custom paper keeps its
    // own size; any other id builds a standard size.
    const QPageSize papier = id == FDepart.pageSize().id() ? FDepart.pageSize() : QPageSize(id);
    // The margins are passed as left, top, right and bottom, in millimetres, from the spin boxes.
    return QPageLayout(papier, RBPaysage->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(SEGauche->value(), SEHaut->value(), SEDroite->value(), SEBas->value()),
                       QPageLayout::Millimeter);
}

// --- "Aperçu avant impression" ---

TDlgApercuJournal::TDlgApercuJournal(QPrinter& APrinter, QTextDocument& APage, QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("ApercuJournal"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(800, 900);

    // The preview draws on the printer prepared by Apercu, using its paper, orientation and
    // margins.
    Apercu = new QPrintPreviewWidget(&APrinter, this);
    Apercu->setObjectName(QStringLiteral("Apercu"));
    // Zoom starts at the page width, and "Page entière" switches to the whole page through
    // fitInView.
    Apercu->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Each repaint prints the document again onto the preview's printer. APage is captured by
    // reference, so it must outlive the dialog.
    connect(Apercu, &QPrintPreviewWidget::paintRequested, this, [&APage](QPrinter* p) { APage.print(p); });

    BtnZoomMoins = Bouton(QStringLiteral("BtnZoomMoins"), QStringLiteral("-"), this);
    BtnZoomPlus = Bouton(QStringLiteral("BtnZoomPlus"), QStringLiteral("+"), this);
    BtnAjuster = Bouton(QStringLiteral("BtnAjuster"), QStringLiteral("Page entière"), this);
    BtnFermer = Bouton(QStringLiteral("BtnFermer"), QStringLiteral("&Fermer"), this);
    // No button is auto-default, so Enter presses none of them.
    for (QPushButton* b : {BtnZoomMoins, BtnZoomPlus, BtnAjuster, BtnFermer})
        b->setAutoDefault(false);
    connect(BtnZoomMoins, &QPushButton::clicked, Apercu, [this] { Apercu->zoomOut(); });
    connect(BtnZoomPlus, &QPushButton::clicked, Apercu, [this] { Apercu->zoomIn(); });
    connect(BtnAjuster, &QPushButton::clicked, Apercu, &QPrintPreviewWidget::fitInView);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnZoomMoins);
    boutons->addWidget(BtnZoomPlus);
    boutons->addWidget(BtnAjuster);
    boutons->addStretch(1);
    boutons->addWidget(BtnFermer);
    auto* l = new QVBoxLayout(this);
    l->addLayout(boutons);
    // The preview takes all the height left under the button row.
    l->addWidget(Apercu, 1);
}
