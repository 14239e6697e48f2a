#pragma once

// The print dialog "Imprimer" (TDlg114): printing, print preview and PDF of
// chosen sheets of a document. Opened by "Imprimer..." of the File menu.

#include "dialogs/pdfprinter.h"
#include "foundation/service.h"
#include "model/page.h"
#include "model/setfolio.h"
#include "schematic/schema.h"

#include <QDialog>
#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TCanvas;
class TChild;
class TChoixFeuilles;
class TFolio;
class TSaisieNombre;
class TScrollBoxPaint;
class VIzoZuviVorivod;

/// The kinds of objects a print shows, one per box of the page "Sélection".
struct TSelectionImpression
{
    bool Symbole = true;
    /// Square pin ends: a flag of the symbol drawing, not a kind.
    bool BrocheCarree = true;
    bool Fil = true;
    bool Jonction = true;
    bool Label = true;
    bool EntreeBus = true;
    /// Texts and text zones.
    bool Texte = true;
    /// Drawings without text.
    bool Dessin = true;
    /// Drawings with text by kind: function boxes, voltage (and double)
    /// arrows, current arrows. Dimensions follow no box: they always print.
    bool Fonction = true;
    bool Tension = true;
    bool Courant = true;
    bool Image = true;
    bool Courbe = true;
    bool CadreRepere = true;
    bool Cartouche = true;
};

/// Paints sheet AFolio, whose objects ARecord holds, on a canvas whose
/// rendering state is set, in the print order: the texts of vertical
/// drawings with text, labels, symbol fields, turned texts, images, text
/// zones, drawings, curves, the graphics then the horizontal texts of
/// drawings with text, horizontal texts, symbol bodies, wires and buses,
/// junctions, bus entries, the reference frames (drawings, texts) and the
/// title block (images, drawings, visible texts). Notes and simulation
/// command lines never print. Print, PDF and the previews share it.
void DessinerFolioImpression(TCanvas& ACanvas, const TFolio& AFolio, const TRecordListSch& ARecord,
                             const TSelectionImpression& ASelection);

/// The objects of the sheets of a set, grouped by sheet in one walk of each
/// list of the document, each sheet's objects in list order (what
/// TSchema::GarderSelonFolio gives for one sheet): a run over N sheets costs
/// one walk of the document, not N.
class TFeuillesGroupees
{
public:
    void Grouper(const TSchema& ASch, const TSetFolio& ASet);
    /// The objects of a sheet of the set; an empty record for any other.
    const TRecordListSch& Feuille(int AFolio) const;

private:
    std::map<int, std::unique_ptr<TRecordListSch>> FFeuilles;
    TRecordListSch FVide;
};

/// The pixel size of a page fitted into a box of ABoite pixels, keeping its
/// proportion: for a portrait page the height is tried first when the box is
/// wider than high, the width otherwise (a landscape page the other way
/// round), and the other side is taken when the derived one does not fit.
QSize TaillePageApercu(const TPage& APage, QSize ABoite);

/// "Imprimer": prints sheets of a document, one print job per sheet and copy,
/// with a reduced preview of one sheet beside the settings, and opens the
/// full-window preview. The opener sets Sch and NewFile and runs it through
/// ExecuterModal; nothing of the document changes.
class TDlg114 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg114(QWidget* owner = nullptr);
    ~TDlg114() override;

    TSchema* Sch = nullptr;
    /// The document has never been saved.
    bool NewFile = false;
    /// The sheet of the preview (0-based).
    int FolioActif = 0;

    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    // "Feuille"
    TChoixFeuilles* Feuilles;
    // "Configuration"
    QRadioButton* RB4;
    QRadioButton* RB5;
    QLabel* Label5;
    QPushButton* Btn2;
    QPushButton* Btn4;
    QPushButton* BitBtn4;
    QRadioButton* RB6a;
    QRadioButton* RB6b;
    QRadioButton* RB7;
    QPushButton* Btn3;
    TSaisieNombre* SNNbCopie;
    // "Sélection"
    QCheckBox* CB_Sym;
    QCheckBox* CB_Car;
    QCheckBox* CB_Fil;
    QCheckBox* CB_Jon;
    QCheckBox* CB_Lab;
    QCheckBox* CB_EnC;
    QCheckBox* CB_Tex;
    QCheckBox* CB_Dst;
    QCheckBox* CB_Fct;
    QCheckBox* CB_FlV;
    QCheckBox* CB_FlI;
    QCheckBox* CB_Log;
    QCheckBox* CB_Dcb;
    QCheckBox* CB_Rep;
    QCheckBox* CB_Crt;
    QPushButton* BitBtn6;
    QPushButton* BitBtn5;
    // "PDF"
    QWidget* PagePDF;
    QRadioButton* RBPDF1;
    QRadioButton* RBPDF2;
    QCheckBox* CB16a;
    QCheckBox* CB16b;
    QPushButton* BtnPDF2;
    QCheckBox* CB12;
    QCheckBox* CB13;
    // The preview pane.
    TScrollBoxPaint* SBP;
    QLabel* Label6;
    QPushButton* SB1;
    QPushButton* SB2;
    QLabel* LAv;
    // The foot.
    QPushButton* BtnPrint;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* Button8;
    QPushButton* SpeedButton1;
    QPushButton* BtnPDF;
    QPushButton* BitBtn1;

    void FormShow();
    /// The sheets of the next run from the sheet choice, and the sheet
    /// previewed.
    void CalculerSetFolio();
    const TSetFolio& SetFolioUsed() const { return FSetFolioUsed; }
    /// 2 "Couleurs actuelles", 1 "Niveau de gris", 0 "Noir et blanc".
    int ModeCouleur() const;
    TSelectionImpression Selection() const;
    /// Fills the lists with the objects of sheet AFolio and paints it.
    void DessinerFolio(TCanvas& ACanvas, int AFolio);
    /// The preview of sheet FolioActif on a paint box, in grey when asked.
    void DessinerSurScrollBoxPaint(TScrollBoxPaint& ASBP, bool ANiveauGris);
    /// FolioActif to the next or previous sheet of the run; it stays at
    /// either end.
    void SetFolioActif(bool ASuivant);
    /// Repaints the pane.
    void RafraichirApercu();
    /// "Imprimer": every copy of every sheet of the run, a job each.
    void BtnPrintClick();
    /// One sheet as its own job; false when the job could not be made.
    bool ImprimerFolio(int AFolio, const TRecordListSch& ARecord);
    /// "Génerer": the chosen sheets as one PDF file or one file per sheet,
    /// after a save dialog. A file that cannot be written is reported and
    /// ends the run; nothing is opened or mailed then.
    void BtnPDFClick();
    /// Sheet AFolio, whose objects ARecord holds, as a page of the document
    /// AFileName: ANouveau begins the document, AFermer ends and writes it
    /// (EErreurFichier when it cannot be written).
    void GenererPagePDF(const QString& AFileName, int AFolio, const TRecordListSch& ARecord, bool ANouveau,
                        bool AFermer);
    /// The advanced PDF properties on page 0 "Général" or 1 "Information".
    void ProprietesPDF(int APage);
    /// The PDF settings read when the dialog is shown.
    void ChargerOptionsPDF();
    /// The name of one sheet's file: AChemin without its extension, " -
    /// Feuille " and the two-digit sheet number, ".pdf".
    static QString NomFichierFeuillePDF(const QString& AChemin, int AFolio);
    /// The PDF writer and its settings.
    TWPPDFPrinter PDF;
    /// The page of the last sheet written as PDF.
    const TSetPDF& SetPDF() const { return FSetPDF; }

    /// "Aperçu": the full-window preview.
    void SpeedButton1Click();
    /// "Configurer": fit mode and the printer's setup; without a printer
    /// the warning, the choice unchanged.
    void Btn4Click();
    /// "Informations".
    void BitBtn4Click();
    /// "Couleur..." (options page 3) and "Avancé..." (page 8).
    void Btn3Click();
    void Button8Click();
    /// "Tous" and "Aucun".
    void CocherSelection(bool ACoche);

    /// The page the pane shows, the paper read with it.
    const TPage& PageApercu() const { return PageV; }
    const TPage& PagePapier() const { return PageI; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void LirePageApercu(TPage& APage);
    void ChoixFeuilleClick();
    void SelectionnerClick();
    void AfficherTitre();

    TSetFolio FSetFolioUsed;
    TPage PageV;
    TPage PageI;
    TRecordListSch FRecord;
    TSetPDF FSetPDF;
    bool FMontre = false;
};

/// Runs the options dialog of the main window on one of its pages; the
/// dialog's result. Installed by the shell; without it "Couleur..." and
/// "Avancé..." are disabled.
TService<int(int APage)>& ServiceOptionsProgramme();

/// Makes the editor window's print command (TChild::Btn_Print) open this
/// dialog.
void InstallerDialogueImprimer();
