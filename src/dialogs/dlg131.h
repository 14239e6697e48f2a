#pragma once

#include "foundation/dlgactionmode.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TSaisiePolice;
class TZoneTexte;

/// The dialog of a text zone: its lines, alignment and font, with a button
/// that follows the first web address of the lines.
///
/// The caller sets Zt and ActionMode (aPlacer or aModifier; and Sauver when
/// it modifies a zone of the document), runs it through ExecuterModal and, on
/// OK, places or redraws the zone; Zt's lines, alignment and font change only
/// on OK. Placing restores the dialog's state (section "Dlg131") and gives Zt
/// (the template of new zones) the last font kept; both are kept again when
/// the dialog is destroyed, also after Cancel.
class TDlg131 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg131(QWidget* owner = nullptr);
    ~TDlg131() override;

    /// The zone edited; required.
    TZoneTexte* Zt = nullptr;
    TDlgActionMode ActionMode = aPlacer;
    /// The editor window's undo snapshot, taken under the dialog's caption
    /// before a modified zone changes; none when empty.
    std::function<void(const QString& operation)> Sauver;

    // The form's controls.
    QLabel* Label1;
    QPlainTextEdit* Memo;
    QLabel* Label2;
    QComboBox* CBAlign;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* BtnLien;
    TSaisiePolice* SP;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    /// The link button follows the first web address of the lines.
    void MemoChange();
    void BtnLienClick();
    /// "Effacer tout".
    void Button2Click();
    /// "--> Copier": the memo's selection to the clipboard.
    void Button3Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void EnregistrerEtat();

    /// Scratch zone holding what is typed, to look for a web address.
    std::unique_ptr<TZoneTexte> Zi;
    bool FMontre = false;
};
