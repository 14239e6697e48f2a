#pragma once

#include "dialogs/sauverediteur.h"
#include "model/folio.h"

#include <QDialog>

class QListWidget;
class QToolButton;
class TSchema;

/// "Classer les feuilles": the sheets move from the list of the current
/// order to the list of the future order, one by one, all together or sorted
/// by name; OK, once every sheet is in the future order, renumbers the
/// document: the sheets take their new places and every object follows its
/// sheet.
class TDlg127 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg127(QWidget* owner = nullptr);

    TSchema* Sch = nullptr;
    TSauverEditeur SauverSchema;

    QListWidget* LBAct;
    QListWidget* LBFut;
    QToolButton* SBAdd;
    QToolButton* SBSup;
    QToolButton* SBAddTout;
    QToolButton* SBSupTout;
    QToolButton* SB4;

    void FormShow();
    void SBAddClick();
    void SBSupClick();
    void SBAddToutClick();
    void SBSupToutClick();
    void SB4Click();
    void OKClick();

    /// The two columns (references to the document's sheets).
    const TListFolio& Actuel() const { return LAct; }
    const TListFolio& Futur() const { return LFut; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// Moves the selected sheets of one column to the end of the other.
    void Deplacer(QListWidget* ASource, TListFolio& ADe, TListFolio& AVers);
    void Reafficher();

    TListFolio LAct;
    TListFolio LFut;
};
