#pragma once

#include "foundation/police.h"
#include "foundation/ui/dlgpolice.h"

#include <QFrame>

class QAction;
class QLabel;
class QMenu;
class QPoint;
class QTimer;
class QToolButton;

/// How the font entry shows its description: in the application's plain
/// face, or in the edited font itself (name, colour and style).
enum TModeApercu { maSimple, maFidele };
/// Where the five style buttons sit: in a row above the four right-hand
/// buttons, or on the same bottom row to their left.
enum TPositionBtnGISHV { poHaut, poBas };
/// One step of the height: up or down.
enum TUpDown { tUp, tDown };

/// The compact control through which property dialogs show and edit one
/// font: a lowered panel with a one-line description and a "..." button
/// opening the full font dialog. Under the pointer it also shows buttons for
/// the height (+1 mm, -1 mm, repeating while held), the colour and the five
/// styles; a right click offers the same commands in a menu, the wheel steps
/// the height by 1 mm. A font that is not installed, an empty name and a
/// height of 0 are pointed out on the face, never refused.
///
/// `Police` is a copy: the dialog writes it when shown and reads it on OK.
/// OnChange follows every change made through the control (also after a
/// cancelled dialog opened from the menu).
class TSaisiePolice : public QFrame
{
    Q_OBJECT
public:
    explicit TSaisiePolice(QWidget* parent = nullptr);

    const TPolice& Police() const { return FPolice; }
    /// Copies the font and refreshes the face, the style buttons and the menu.
    void SetPolice(const TPolice& police);

    const TOptionAfficher& Afficher() const { return FAfficher; }
    void SetAfficher(const TOptionAfficher& afficher);
    bool OrientationV() const { return FAfficher.OrientationV; }
    void SetOrientationV(bool v) { ChangerAfficher(&TOptionAfficher::OrientationV, v); }
    bool OrientationX() const { return FAfficher.OrientationX; }
    void SetOrientationX(bool v) { ChangerAfficher(&TOptionAfficher::OrientationX, v); }
    bool CBox() const { return FAfficher.CBox; }
    void SetCBox(bool v) { ChangerAfficher(&TOptionAfficher::CBox, v); }
    bool Couleur() const { return FAfficher.Couleur; }
    void SetCouleur(bool v) { ChangerAfficher(&TOptionAfficher::Couleur, v); }

    TModeApercu ModeApercu() const { return FModeApercu; }
    void SetModeApercu(TModeApercu mode);
    TPositionBtnGISHV PositionBtnGISHV() const { return FPositionBtnGISHV; }
    /// Lays the buttons out again.
    void SetPositionBtnGISHV(TPositionBtnGISHV position);
    /// Shows the font without its colour and offers no colour choice.
    bool SansInfoFontColor() const { return FSansInfoFontColor; }
    void SetSansInfoFontColor(bool v);

    /// Handed to the font dialog: what the font is for, its sample text, the
    /// caption of its check box.
    QString TexteIn;
    QString TexteEx;
    QString TexteCBox;
    /// Background of the font dialog's preview.
    TColor CouleurApercuEcran = clBtnFace;
    /// Grid step of the font dialog, 0 for its default.
    int PasGrille = 0;
    /// Whether the pop-up buttons appear under the pointer.
    bool AfficherBtn = true;
    /// Kept for the forms that set it; the wheel always steps 1 mm.
    int WheelIncrement = 40;

    /// Redraws the face from the font and the settings.
    void Actualiser();
    /// Adds `valeur` to the height, or subtracts it keeping the height at 0 or
    /// above; fires nothing.
    void ModifierTaille(bool augmenter, int valeur);
    /// One step of 1 mm.
    void ModifierTaille(TUpDown sens);
    /// Sets the name and fires OnChange.
    void ModifierNom(const QString& nom);
    void ModifierAngle(int angle, bool onChanged);
    /// Shows or hides every pop-up button ("..." always stays).
    void SetVisibleBtnGISHV(bool visible);

    // Commands, as the buttons, the menu and the mouse give them.
    /// The font dialog; on OK the font is taken and OnChange fires (and
    /// OnCBoxChecked when its check box was ticked).
    void ChoisirPolice();
    /// The colour dialog on the font's colour; OnChange on a confirmed choice.
    void ChoisirCouleur();
    /// A menu item by its tag (1 to 11); OnChange fires in every case.
    void MenuClick(int tag);
    /// One tick of the repeat of + and - (every 100 ms while one is held).
    void TimerTimer();
    /// Colour choice is offered.
    bool CouleurProposee() const { return FAfficher.Couleur && !FSansInfoFontColor; }

    // Children.
    QLabel* LabP;
    QLabel* LabS;
    QToolButton* BtnDlg;
    QToolButton* BtnColor;
    QToolButton* BtnPlus;
    QToolButton* BtnMoins;
    QToolButton* BtnG;
    QToolButton* BtnI;
    QToolButton* BtnS;
    QToolButton* BtnH;
    QToolButton* BtnV;
    QMenu* PPMenu;
    QAction* MIColor;
    QAction* MIG;
    QAction* MII;
    QAction* MIS;
    QAction* MIH;
    QAction* MIV;
    QTimer* T;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// After every change made through the control.
    void OnChange();
    /// After the font dialog was closed with OK while its check box was ticked.
    void OnCBoxChecked();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ChangerAfficher(bool TOptionAfficher::*choix, bool v);
    void Disposer();
    void ActualiserBoutons();
    void ActualiserMenu();
    void ActualiserActivation();
    /// Style 1 bold, 2 italic, 3 underline, 4 horizontal, 5 vertical.
    void AppliquerStyle(int style, bool etat);
    bool EtatStyle(int style) const;
    void StyleClick(int style, bool etat);
    void BoutonTaillePresse(int bouton);
    void BoutonTailleRelache();
    void PointeurEntre();

    TPolice FPolice;
    TOptionAfficher FAfficher;
    TModeApercu FModeApercu = maFidele;
    TPositionBtnGISHV FPositionBtnGISHV = poBas;
    bool FSansInfoFontColor = false;
    int Btn_Actif = 0;
    int Ctr_Delay = 0;
    int FMoletteCumul = 0;
};

/// The font entry under the screen point, if any, takes one step of height
/// and fires its OnChange; true then. For a form that routes its own wheel
/// events (the controls also handle the wheel over themselves).
bool SaisiePoliceMouseWheel(const QPoint& positionEcran, TUpDown sens);
/// Sets AfficherBtn of every font entry of the form (the dialogs pass the
/// pop-up buttons option when they show).
void SaisiePoliceAfficherBtn(QWidget* form, bool valeur);
