#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QToolButton;
class TCAOGrid;
class TSymbole;

/// "Numéro & Nom des broches": the numbers and names of all the pins of a
/// symbol in a grid, one row per pin in the symbol's pin order.
///
/// OK writes the pins at once (a later Cancel of the symbol dialog keeps
/// them), after calling AvantModification, so that the opener takes its undo
/// snapshot first. The opener marks the document modified after an Accepted.
class TDlg130 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg130(QWidget* owner = nullptr);

    /// The symbol whose pins are edited; required.
    TSymbole* S = nullptr;
    /// The document's path, which names the spreadsheet export.
    QString FileName;
    /// Called once every cell passed its check, before the pins change.
    std::function<void()> AvantModification;

    // The form's controls.
    TCAOGrid* CAOGrid;
    QToolButton* SBXLS;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    void SBXLSClick();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* e) override;
};
