#pragma once

#include "dialogs/sauverediteur.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TFolio;
class TSaisieNombre;
class TSaisiePolice;
class VIzoZuviVorivod;

/// "Cadre repère": the custom title-block model of one sheet, the space
/// between page and frame, and the two reference frames (columns along the
/// top and bottom, rows along the left and right). OK writes straight into
/// F; a line style accepted in "Trait..." is written at once, whatever OK.
///
/// The opener rebuilds the frame graphics after OK. The undo snapshot is
/// taken through SauverSchema when the opener gives one: the page setup
/// dialog edits a working copy and gives none, since a step there would
/// undo nothing.
class TDlg124 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg124(QWidget* owner = nullptr);

    TFolio* F = nullptr;
    TSauverEditeur SauverSchema;

    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    TSaisieNombre* SNH;
    TSaisieNombre* SNB;
    TSaisieNombre* SNG;
    TSaisieNombre* SND;
    QCheckBox* CB1;
    QCheckBox* CB10;
    QCheckBox* CB11;
    QRadioButton* RB10;
    QRadioButton* RB11;
    QRadioButton* RB12;
    QRadioButton* RB13;
    TSaisieNombre* SN10;
    TSaisieNombre* SN11;
    TSaisiePolice* SPPoliceCH;
    QPushButton* BtnStyleCH;
    QCheckBox* CB20;
    QCheckBox* CB21;
    QRadioButton* RB20;
    QRadioButton* RB21;
    QRadioButton* RB22;
    QRadioButton* RB23;
    TSaisieNombre* SN20;
    TSaisieNombre* SN21;
    TSaisiePolice* SPPoliceCG;
    QPushButton* BtnStyleCG;
    QPushButton* BitBtn1;

    void FormShow();
    void OKClick();
    /// "Trait..." of the columns (true) or of the rows.
    void BtnStyleClick(bool colonnes);

protected:
    void showEvent(QShowEvent* e) override;
};
