#pragma once

#include "foundation/police.h"
#include "foundation/soft.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TColorPanel;
class TSaisieNombre;

/// Which controls of the font dialog the caller offers.
struct TOptionAfficher
{
    bool OrientationV = false;  ///< the horizontal and vertical choices
    bool OrientationX = false;  ///< the free angle
    bool CBox = false;          ///< the caller's own check box
    bool Couleur = true;        ///< the colour
};

/// The dialog in which the user chooses the font of a text: face, height in
/// millimetres, bold, italic and underline, orientation (horizontal, vertical
/// or any angle) and colour. It edits `Police`, shows two one-line samples (as
/// on screen and as printed) and a preview of the text at its real size on the
/// drawing's grid, zoomed with the mouse wheel.
///
/// `Police` follows every change of a control while the dialog is open; the
/// caller takes it only when the dialog ends with OK (QDialog::Accepted).
class TDlgPolice : public QDialog
{
    Q_OBJECT
public:
    /// A grid step of 0 or less takes the running program's default step.
    TDlgPolice(QWidget* owner, TColor couleurFondEcran, int pasGrille);

    TPolice Police;
    TOptionAfficher Afficher;
    /// What the font is for, shown in brackets beside the title.
    QString TexteIn;
    /// The sample text; empty for "Exemple de police  - " + the program's name.
    QString TexteEx;
    /// The caption of the caller's check box.
    QString TexteCBox;

    // The form's controls.
    QFrame* Panel1;
    QLabel* Label4;
    QLabel* LabInfo;
    QLabel* Label1;
    QComboBox* ComboBox1;
    TSaisieNombre* SN1;
    QLabel* Label3;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QLabel* Label6;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    TSaisieNombre* SN2;
    QLabel* Label2;
    TColorPanel* ColorPanel;
    QLabel* LabColor;
    QLabel* Label5;
    QLabel* PPolice1;
    QLabel* Label7;
    QLabel* PPolice2;
    QFrame* PanImage;
    QLabel* Image;
    QLabel* LabGrille;
    QCheckBox* CBox;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    /// Fills the controls from Police and Afficher (run when the dialog shows).
    void FormShow();
    /// OK: closes with Accepted when the entries are valid; otherwise their
    /// warning is shown and the dialog stays open.
    void OK();
    void PoliceChange();
    void RB1Click();
    void SN2Change();
    /// The preview as on screen, or as printed (white, without the grid).
    void PPolice1MouseMove();
    void PPolice2MouseMove();
    /// The wheel over the preview zooms it (never below 2 pixels per mm).
    void FormMouseWheel(int delta);

    // The preview, for the caller's curiosity and the tests.
    const QImage& ImageApercu() const { return FImage; }
    int ApercuPas() const { return Apercu_Pas; }
    TColor ApercuCouleurFond() const { return Apercu_CouleurFond; }
    bool ApercuGrille() const { return Apercu_Grille; }
    int PasGrille() const { return FPasGrille; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void FormCreate();
    void DessinerApercu(bool avecGrille);
    void AppliquerPolice();
    void ActiverAngle();
    QString TexteExemple() const;

    TColor CouleurFondEcran;
    int FPasGrille;
    TColor Apercu_CouleurFond;
    int Apercu_Pas = 8;
    bool Apercu_Grille = true;
    bool OnShowActif = true;
    QImage FImage;
};

/// The grid step (1/100 mm) of a product kind: 254 for the layout program, its
/// 3D view, the project manager and the two viewers' kinds 8 to 10; 400 for
/// every other kind, this program's among them.
int PasGrilleDefaut(TSoft soft);

/// The fonts a user may choose: the installed families, plus the usual
/// Windows fonts whose metric twins are installed (Arial, Times New Roman,
/// Courier New), sorted without case.
QStringList PolicesEcran();

/// Shows a font's description on a panel: in its own face, colour and style on
/// `couleurFond` when it is installed; otherwise in green on red, saying that it
/// is undefined (empty name) or not installed.
void AfficherPolicePanneau(QLabel* panel, const TPolice& police, TColor couleurFond);
