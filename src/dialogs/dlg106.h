#pragma once

#include "dialogs/sauverediteur.h"
#include "foundation/dlgactionmode.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDessinDaT;
class TSaisiePolice;

/// The dialog that names a drawing with text (function box, voltage,
/// current or double arrow) and sets its font; a voltage arrow may become a
/// double arrow and back, and for those two the caller may offer to make the
/// text follow the arrow (CBAngle, read after OK).
///
/// aPlacer: the text proposed is the last one typed for that kind (dialog
/// section "Dlg106", keys "fct", "flv", "fli", "flD"; "F", "X", "I" or "U" at
/// first), the kind buttons come back as last left ("RBfl"); the text, the
/// kind buttons and the font ("police") are kept when the dialog is
/// destroyed, also after Cancel. aModifier: OK takes the snapshot Sauver
/// under the prompt, then changes the drawing.
class TDlg106 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg106(QWidget* owner = nullptr);
    ~TDlg106() override;

    /// The drawing edited in place: OK writes Text, Police and, for voltage
    /// and double arrows, Tipe. Required.
    TDessinDaT* Dat = nullptr;
    TDlgActionMode ActionMode = aPlacer;
    /// Set by the opener for voltage and double arrows: the automatic angle
    /// box is offered.
    bool AfficherAngleAuto = false;
    /// The opener's undo snapshot, called in aModifier.
    TSauverEditeur Sauver;
    /// The opener's own prompt (the modify mode asks for a "new" name): when
    /// set it replaces the kind's prompt and stays whatever kind button is
    /// clicked, so the undo step is named by it.
    QString Invite;

    // The form's controls.
    QLabel* Label1;
    QLineEdit* Edit1;
    TSaisiePolice* SPPolice;
    QLabel* Label2;
    QRadioButton* RBflV;
    QRadioButton* RBflD;
    QCheckBox* CBAngle;
    QLabel* LabAn;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    /// The prompt follows the checked kind button.
    void RBflClick();

    /// The dialog-state key of the last text typed for a kind of drawing, and
    /// the text proposed the first time.
    static QString CleTexte(int ATipe);
    static QString TexteParDefaut(int ATipe);

protected:
    void showEvent(QShowEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool FMontre = false;
    /// Kinds 1 and 3: the kind buttons apply.
    bool ShowTypeDat = false;
    /// The drawing's kind as the dialog last knew it, for the key the text
    /// is kept under (the dialog may outlive the drawing).
    int FTipe = 0;
};
