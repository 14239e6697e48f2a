#pragma once

#include "dialogs/sauverediteur.h"

#include <QDialog>

class QToolButton;
class TCAOGrid;
class TListFolio;
class TSchema;

/// "Renommer les feuilles": every sheet of a document in a grid of two
/// columns, the old name and the new one, which the user edits. OK refuses a
/// name holding a reserved character (the message names its cell), then
/// takes the undo snapshot and renames every sheet, changed or not.
class TDlg101 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg101(QWidget* owner = nullptr);

    TSchema* Sch = nullptr;
    /// The document's sheet list.
    TListFolio* ListFo = nullptr;
    /// The opener's undo snapshot, taken on an accepted OK.
    TSauverEditeur SauverSchema;

    TCAOGrid* CAOGrid;
    QToolButton* SBXLS;

    void FormShow();
    void OKClick();
    void SBXLSClick();

protected:
    void showEvent(QShowEvent* e) override;
};
