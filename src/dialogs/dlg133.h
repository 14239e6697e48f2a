#pragma once

#include "schematic/labelsauto.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class IEditeurSchema;
class TChoixFeuilles;
class TSaisieNombre;
class TSaisiePolice;
class TSchema;
class VIzoZuviVorivod;

/// "Numéroter le schéma": names the nets of the chosen sheets by placing net
/// labels on their wires (TSchema's PlacerLabel), after deleting, when asked,
/// the labels already there.
///
/// The editor window sets Sch and Editeur, runs it through ExecuterModal and,
/// on OK, repaints and marks the document modified. OK takes the undo
/// snapshot itself before deleting or placing anything.
class TDlg133 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg133(QWidget* owner = nullptr);
    ~TDlg133() override;

    TSchema* Sch = nullptr;
    /// The editor window that takes the snapshot; none: no snapshot.
    IEditeurSchema* Editeur = nullptr;
    /// The choice as OK last filled it.
    TOptionNum ONum;

    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    // Page "Labels".
    QRadioButton* RB10;
    QRadioButton* RB11;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    TSaisieNombre* SN10;
    QRadioButton* RB2;
    QRadioButton* RB1;
    TSaisieNombre* SN400;
    TSaisiePolice* SP;
    // Page "Feuille".
    TChoixFeuilles* Feuilles;
    // Page "Avancé".
    QCheckBox* CB400;
    QCheckBox* CB410;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

    void FormShow();
    void OKClick();
    /// CB1, CB2 follow RB10; CB3, SN10 follow RB11.
    void ActualiserActivation();

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// The work of OK after the snapshot; false when it changed nothing for
    /// want of a wire (no label deleted, none placed).
    bool Numeroter(const TSetFolio& feuilles);
    void SupprimerLabels(const TSetFolio& feuilles);
};
