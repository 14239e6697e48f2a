#pragma once

#include "dialogs/sauverediteur.h"
#include "foundation/dlgactionmode.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TLabele;
class TSaisiePolice;
class TSchema;

/// The dialog of a net label: its text, font and outline, and the font
/// applied at once to other labels of the document. The opener sets the
/// public fields, runs it through ExecuterModal and, after OK, repaints the
/// whole view when RafraichirSchema is set, otherwise the label alone.
///
/// aPlacer: the label is a new one the placing tool adds after OK; the
/// dialog starts from the last choices (dialog-state section "Dlg103", font
/// under "police") and keeps them when it is destroyed, also after Cancel.
/// aModifier: the label is in the document; OK takes the snapshot Sauver
/// under the caption, then changes it.
class TDlg103 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg103(QWidget* owner = nullptr);
    ~TDlg103() override;

    /// The document: its labels and its active sheet. Required.
    TSchema* Sch = nullptr;
    /// The label edited in place: OK writes Text, Police and Tipe. Required.
    TLabele* L = nullptr;
    TDlgActionMode ActionMode = aPlacer;
    /// The opener's undo snapshot, called in aModifier.
    TSauverEditeur Sauver;
    /// Out: other labels changed, the whole view must be repainted.
    bool RafraichirSchema = false;

    // The form's controls.
    QLineEdit* Edit1;
    TSaisiePolice* SP;
    QListWidget* LB;
    /// The nine outlines, button id = the label's Tipe.
    QButtonGroup* Formes;
    QRadioButton* RB200;
    QRadioButton* RB201;
    QRadioButton* RB202;
    QRadioButton* RB203;
    QRadioButton* RB204;
    QRadioButton* RB205;
    QRadioButton* RB206;
    QRadioButton* RB207;
    QRadioButton* RB208;
    QCheckBox* CBApp1;
    QCheckBox* CBApp2;
    QCheckBox* CBApp3;
    QLabel* LabApp1;
    QLabel* LabApp2;
    QLabel* LabApp3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    void Edit1Change();
    void LBClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// The sheet the label lies on, or will lie on once placed.
    int FolioLabel() const;

    bool FMontre = false;
};

/// Makes the label dialog the one the editor windows open (their label tool
/// and modify mode): created with the window as owner, run through
/// ExecuterModal, snapshots in that window.
void InstallerDialogueLabel();
