#pragma once

#include "model/setfolio.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TSchema;
class VIzoZuviVorivod;

/// "Paramètres VRE & Transfert": the settings of the electrical rule check,
/// of the transfer to the layout program and of the simulation netlist. The
/// program's settings (OptionVRE, Options.Tra, Options.Cir) and the
/// document's transfer parameters (footprint kind and sheet choice) are
/// edited together.
///
/// The opener sets Sch and Sauver and runs it through ExecuterModal. OK takes
/// the undo snapshot, then writes everything and the options file; Cancel
/// changes nothing, the sheet choice included (it is kept in the dialog until
/// OK, so a cancelled dialog leaves the document as it was).
class TDlg116 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg116(QWidget* owner = nullptr);

    /// The document; required.
    TSchema* Sch = nullptr;
    /// The editor window's undo snapshot under the operation's name, taken on
    /// OK before the document changes; nothing when empty.
    std::function<void(const QString& operation)> Sauver;

    // Pages.
    QTreeWidget* TV;
    VIzoZuviVorivod* PC;

    // "Paramètres VRE".
    QRadioButton* VRE_RB1;
    QRadioButton* VRE_RB2;
    QCheckBox* VRE_CB1;
    QCheckBox* VRE_CB2;

    // "Transfert vers Melkaris".
    QRadioButton* MK_RB3;
    QRadioButton* MK_RB4;
    QCheckBox* MK_CB1;

    // "Transfert vers Ostrune / Spice".
    QCheckBox* CB600;
    QCheckBox* CB601;
    QCheckBox* CB602;
    QCheckBox* CB603;
    QCheckBox* CB604;
    QCheckBox* CB605;
    QCheckBox* CB607;

    // "Feuille".
    QRadioButton* RB100;
    QRadioButton* RB110;
    QRadioButton* RB120;
    QPushButton* Btn120;
    QLabel* Label100;
    QLabel* Label120;

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    /// The sheets chosen so far; the document's SetF takes them on OK.
    const TSetFolio& SetF() const { return FSetF; }

    // Handlers.
    void FormShow();
    void OKClick();
    void VRE_CB1Click();
    void CB601Click();
    void RB100Click();
    void RB110Click();
    /// "Sélectionner...": the sheet selection dialog on the chosen sheets.
    void Btn120Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AfficherLabel120();

    QButtonGroup* FGroupeMode;
    QButtonGroup* FGroupeEmpreinte;
    QButtonGroup* FGroupeFeuille;
    TSetFolio FSetF;
    /// Set while the form is filled: its radio buttons then change nothing.
    bool FRemplissage = false;
};

/// Installs the dialog as the editor window's (ServiceDialogueParametreTransfert): owned by
/// the window, on its document, the window's undo snapshot taken on OK.
void InstallerDialogueParametreTransfert();
