#pragma once

#include "dialogs/sauverediteur.h"

#include <QDialog>

class QToolButton;
class TCAOGrid;
class TListObjet;
class TSchema;

/// "Editer le cartouche": the title-block texts of the visible sheet in a
/// grid of two columns, each text's label and its value, which the user
/// edits. OK refuses a value holding a reserved character (the message names
/// its cell), then takes the undo snapshot and writes every value back.
class TDlg123 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg123(QWidget* owner = nullptr);

    TSchema* Sch = nullptr;
    /// The title-block texts (TTexte) of the visible sheet.
    TListObjet* LCartoucheTex = nullptr;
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
