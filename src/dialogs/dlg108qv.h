#pragma once

#include "foundation/dlgactionmode.h"
#include "foundation/police.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QPushButton;
class QTreeWidget;
class QWidget;
class TColorPanel;
class TCustomDessin;
class TDessinCourbe;
class TSaisieNombre;
class TSchema;
class VIzoZuviVorivod;

/// The line style dialog: line colour, width, pen style, line pattern, fill
/// pattern and fill colour of a TTraitStyle, and for a curve its two end
/// markers. It sets the default style of new drawings (aPlacer) or the style
/// of a drawing, a drawing with text or a curve of the sheet or of its title
/// block; its "Avancé" page moves a drawing without text into or out of the
/// active sheet's title block.
///
/// The caller sets the fields, runs it through ExecuterModal and, on OK,
/// copies Style into its object (a curve's end markers are written here).
/// Every OK sets PlacerDansCartouche to the title-block box. The default
/// style (aPlacer) is kept under "courant_trait" in the section "MDI" of the
/// dialog-state file when the dialog is destroyed, also after Cancel.
class TDlg108QV : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg108QV(QWidget* owner = nullptr);
    ~TDlg108QV() override;

    TDlgActionMode ActionMode = aPlacer;
    /// In: the style shown; out (OK): the chosen style.
    TTraitStyle Style;
    /// The fill pattern and colour may be edited.
    bool Show_Interieur = false;
    /// The pen style buttons may be used.
    bool Show_StyleR = true;
    /// The line pattern list may be used.
    bool Show_StyleL = true;
    /// The width may be edited whatever the pen style.
    bool Show_AlwayEpaisseur = false;
    /// The drawing modified (without or with text), or none.
    TCustomDessin* DstDat = nullptr;
    /// The curve modified, or none; its end markers are written on OK.
    TDessinCourbe* Dcb = nullptr;
    /// The document, for the title-block move.
    TSchema* Sch = nullptr;
    /// The editor window's undo snapshot, taken under the dialog's caption
    /// before a modified object changes; none when empty.
    std::function<void(const QString& operation)> Sauver;

    // The form's controls.
    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    TSaisieNombre* SN1;
    QLabel* LabCouleurT;
    TColorPanel* ColorPanelT;
    QLabel* LabStyleR;
    QWidget* PanStyleR;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QLabel* LabStyleL;
    QComboBox* CoB1;
    QCheckBox* CBIdemT;
    QGroupBox* PanExtrem;
    QComboBox* CBextrem1;
    QComboBox* CBExtrem2;
    TSaisieNombre* SnExtrem1;
    TSaisieNombre* SnExtrem2;
    QLabel* LabMotif;
    QComboBox* CB;
    QLabel* LabCouleurI;
    TColorPanel* ColorPanelI;
    QCheckBox* CBIdemI;
    QGroupBox* GBCartouche;
    QCheckBox* CBCartouche;
    QLabel* Label10;
    QLabel* Label11;
    QWidget* PanInfo;
    QLabel* LabInfo1;
    QLabel* LabInfo2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    /// A pen style button: the width follows it.
    void StyleRClick();
    /// The fill pattern: its colour is offered unless the fill is clear.
    void CBChange();

    /// ": " and the kind of the object, first letter upper case; empty
    /// without an object.
    QString TexteNature() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void EnregistrerEtat();
    bool FMontre = false;
};

/// A length typed in millimetres (at most five decimals) in 1/100 mm,
/// rounded to nearest with ties to even on the decimal value typed.
int CentiemesDeMm(double mm);
