#pragma once

#include "foundation/dlgactionmode.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TSaisieNombre;
class TSaisiePolice;
class TSchema;
class TTexte;
class VIzoZuviVorivod;

/// The dialog of a single-line text of a sheet or of its title block: its
/// content, or instead an automatic field whose content the document computes
/// (sheet number, dates, file name ...), its font, alignment and orientation,
/// and whether it belongs to the title block.
///
/// The caller sets Sch, T and ActionMode (and Sauver when it modifies a text
/// of the document), runs it through ExecuterModal and, on OK, draws or
/// places the text. A text of the document changes only on OK: its text,
/// field, font and alignment (placing first gives the template T the last
/// choices kept); modifying with the title-block box ticked also moves it between
/// the document's texts and the active sheet's title block. Every OK sets
/// PlacerDansCartouche to that box.
///
/// Placing keeps the dialog's choices, font, alignment and field in the
/// dialog-state file (section "Dlg105") when it is destroyed, also after
/// Cancel; in every mode a typed text joins the recently typed texts.
class TDlg105 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg105(QWidget* owner = nullptr);
    ~TDlg105() override;

    /// The document: its texts and its active sheet; required.
    TSchema* Sch = nullptr;
    /// The text edited; required.
    TTexte* T = nullptr;
    TDlgActionMode ActionMode = aPlacer;
    /// The editor window's undo snapshot, taken under the operation's name
    /// before a modified text changes; none when empty.
    std::function<void(const QString& operation)> Sauver;

    // The form's controls.
    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    QComboBox* Edit1;
    QPushButton* BtnP;
    QPushButton* BtnM;
    QPushButton* BtnRAZ;
    QPushButton* BtnLien;
    QCheckBox* CBChamp;
    QPushButton* BtnChamp;
    QLabel* LabCh1;
    QLabel* LabCh2;
    QLabel* Label1;
    TSaisiePolice* SPPolice;
    QLabel* Label2;
    QComboBox* CBAlign;
    QGroupBox* GBOrientation;
    QRadioButton* RBH;
    QRadioButton* RBV;
    QRadioButton* RB45;
    QRadioButton* RB315;
    QRadioButton* RBA;
    TSaisieNombre* SN2;
    QGroupBox* GBCartouche;
    QCheckBox* CBCartouche;
    QLabel* Label10;
    QLabel* Label11;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    void Edit1Change();
    void BtnPClick();
    void BtnMClick();
    void BtnRAZClick();
    void BtnLienClick();
    void CBChampClick();
    /// The field chooser; its choice shows at once and reaches T on OK.
    void BtnChampClick();
    /// An orientation button or the angle entry: the font takes the angle.
    void OrientationClick();
    /// A change made in the font control: the orientation follows its angle.
    void SPPoliceChange();

    /// The field code and the text T will take on OK while the field box is
    /// ticked (the chooser's choice so far).
    int IndexChampChoisi() const;
    QString TexteChampChoisi() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// The field's content for the active sheet.
    QString ContenuChamp() const;
    /// "[Non défini]" outside the 42 field codes.
    QString NomChamp() const;
    /// Enables and shows the text and field controls by the field box.
    void AfficherEtatChamp();
    void AfficherOrientation(int angle);
    void EnregistrerEtat();

    /// T as the dialog edits it until OK: its field and text follow the
    /// chooser.
    std::unique_ptr<TTexte> FT;
    bool FInit = false;
    bool FMontre = false;
};
