#pragma once

#include "dialogs/sauverediteur.h"
#include "foundation/dlgactionmode.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEntreBus;
class TSaisiePolice;
class TSchema;

/// The dialog of a bus entry: its name, font and bend size, and the font
/// applied at once to other bus entries of the document (by name, by name
/// prefix, on the sheet or everywhere), optionally keeping each one's text
/// orientation. It keeps no state between uses. The opener sets the public
/// fields, runs it through ExecuterModal and, after OK, repaints the whole
/// view when RafraichirSchema is set, otherwise the entry alone.
class TDlg117 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg117(QWidget* owner = nullptr);

    /// The bus entry edited in place: OK writes Text, Police and Taille.
    /// Required.
    TEntreBus* E = nullptr;
    /// The document: its bus entries and its active sheet. Required.
    TSchema* Sch = nullptr;
    TDlgActionMode ActionMode = aPlacer;
    /// The opener's undo snapshot, called in aModifier.
    TSauverEditeur Sauver;
    /// Out: other bus entries changed, the whole view must be repainted.
    bool RafraichirSchema = false;

    // The form's controls.
    QLineEdit* Edit1;
    TSaisiePolice* SP;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QCheckBox* CBApp1;
    QCheckBox* CBApp2;
    QLineEdit* Edit2;
    QCheckBox* CBApp3;
    QCheckBox* CBApp4;
    QLabel* LabApp1;
    QLabel* LabApp3;
    QLabel* LabApp4;
    QCheckBox* CBOrient;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    void Edit1Change();
    void CBApp2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// The sheet the entry lies on, or will lie on once placed.
    int FolioEntree() const;

    bool FMontre = false;
};

/// Makes the bus-entry dialog the one the editor windows open, as
/// InstallerDialogueLabel does for labels.
void InstallerDialogueEntreBus();
