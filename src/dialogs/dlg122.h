#pragma once

// The schematic-wide changes dialog "Modifier le schéma" (TDlg122): size,
// rotation, colours, counters and dates of a whole document. Opened by the
// Optimisation menu's "Modifier le schéma...".

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class IEditeurSchema;
class TColorPanel;
class TSchema;
class VIzoZuviVorivod;

/// Scales a whole document by 2, every sheet in turn (TSchema::Agrandir
/// works on the active sheet); the active sheet stays the same. Multiplies
/// with APlus, divides otherwise. EIntOverflow when a coordinate would no
/// longer fit, the document then being half scaled.
void AgrandirSchema(TSchema& ASch, bool APlus);

/// "Modifier le schéma": changes a whole document at once (halve or double
/// its size, turn it by 90 degrees about its origin, recolour every symbol,
/// reset the working-time counter, refresh the date texts) and saves every
/// placed symbol as a symbol library file with a report in the journal.
///
/// The editor window sets Sch and Editeur, runs it through ExecuterModal and,
/// on OK with FichierSale set, marks the document modified and fits the view
/// to the sheet. OK takes the undo snapshot itself before changing anything.
class TDlg122 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg122(QWidget* owner = nullptr);
    ~TDlg122() override;

    TSchema* Sch = nullptr;
    /// The editor window that takes the snapshot; none: no snapshot.
    IEditeurSchema* Editeur = nullptr;
    /// The dialog changed the document.
    bool FichierSale = false;

    QTreeWidget* TV;
    VIzoZuviVorivod* JPP;
    // "Divers".
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB4;
    TColorPanel* ColorPanel1;
    QCheckBox* CB5;
    QPushButton* BitBtn4;
    // "Symbole".
    QLineEdit* Edit1;
    QPushButton* BitBtn6;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QCheckBox* CBJournal;
    QPushButton* BtnSauver;
    QPushButton* BitBtn1;
    // "Avancé".
    QLabel* LabCh;
    QPushButton* BtnCh;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

    void FormShow();
    void OKClick();
    /// ColorPanel1 follows CB4.
    void CB4Click();
    /// "RAZ": the five operations unchecked.
    void BitBtn4Click();
    /// "Parcourir...".
    void BitBtn6Click();
    /// "Sauver les symboles".
    void BtnSauverClick();
    /// "Actualiser maintenant".
    void BtnChClick();

    /// The file name a symbol is saved under, before its check: its name,
    /// value or library file name by the choice; its index when empty.
    QString NomSymbole(const class TSymbole& S, int AIndex) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Modifier();
};
