#pragma once

#include "model/setfolio.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class TSchema;

/// The sheet choice of the dialogs that work on some sheets of a document:
/// the visible sheet, every sheet, or a set chosen in the sheet selection
/// dialog. Its controls carry the names the dialogs' states know them by
/// (RB100, RB110, RB120, Btn120, Label100, Label120), so a form holds one.
///
/// The form reads the set stored under "setfolio" into SetFolio before
/// Preparer and stores SetFolio when it goes.
class TChoixFeuilles : public QWidget
{
    Q_OBJECT
public:
    /// The captions of the three choices; the second is followed by the
    /// sheet count when the document is known.
    TChoixFeuilles(QWidget* parent, const QString& texteVisible, const QString& texteToutes,
                   const QString& texteCertaines);

    QRadioButton* RB100;
    QRadioButton* RB110;
    QRadioButton* RB120;
    QPushButton* Btn120;
    QLabel* Label100;
    QLabel* Label120;

    /// The set of "Certaines feuilles"; clicking RB100 or RB110 sets it to
    /// the visible sheet or to every sheet, unless GarderCertaines.
    TSetFolio SetFolio;
    /// The set of "Certaines feuilles" stays the user's whatever choice is
    /// looked at (the print dialog keeps it apart from the sheets it uses).
    bool GarderCertaines = false;

    /// Shows the choice for the document: the count after RB110, the visible
    /// sheet and the set in the labels; with one sheet only the visible
    /// sheet can be chosen.
    void Preparer(TSchema& sch);
    /// "Sélectionner...": checks RB120 and lets the user edit the set in the
    /// sheet selection dialog; the set changes on OK only.
    void Selectionner();
    /// The sheets chosen: the visible one, every one, or the set; SetFolio
    /// follows the first two unless GarderCertaines.
    TSetFolio Choisies();

private:
    void AfficherSet();
    void ChoisirVisible();
    void ChoisirToutes();

    TSchema* FSch = nullptr;
    QString FTexteToutes;
};
