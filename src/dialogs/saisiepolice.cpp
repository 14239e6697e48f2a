/*
 * Implements TSaisiePolice, a framed control that shows a font description and lets the user
 * change the font through a font dialog, a colour dialog, a right-click menu, the wheel and small
 * pop-up buttons. Every path edits the FPolice member, calls Actualiser for the face and
 * ActualiserBoutons or ActualiserMenu to mirror the style state, and emits OnChange. Disposer
 * places the buttons from the current size and runs again on each resize, while
 * ActualiserActivation reapplies the enabling rules when the enabled state or button visibility
 * changes. A timer gives held + and - buttons auto-repeat, and two free functions route a wheel
 * step to the entry under a screen point and set AfficherBtn on every entry of a form.
 */
#include "dialogs/saisiepolice.h"

#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/macolordialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <climits>

namespace {

// Used only by setFixedSize; Disposer's offsets assume these sizes, placing the four 25-pixel
// buttons 25 apart from W-27 to W-102.
constexpr int WidthBtn1 = 25;  // "...", colour, -, +
constexpr int HeightBtn1 = 16;
// The style buttons sit 20 pixels apart in Disposer, matching this width.
constexpr int WidthBtn2 = 20;  // the five style buttons
constexpr int HeightBtn2 = 16;

// One wheel notch.
constexpr int CranMolette = 120;

// Sets the background role; it paints only on widgets with autoFillBackground, which the
// constructor sets on the frame and Actualiser sets on LabS.
void Colorer(QWidget* w, TColor fond)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CouleurVersQColor(fond));
    w->setPalette(p);
}

void CouleurTexte(QLabel* l, TColor couleur)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CouleurVersQColor(couleur));
    l->setPalette(p);
}

// Tool buttons take no focus, so clicking them leaves the keyboard focus where it was; the
// 10-pixel font fits the 16-pixel button height.
QToolButton* Bouton(QWidget* parent, const QString& nom, const QString& texte, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    QFont f = b->font();
    f.setPixelSize(10);
    b->setFont(f);
    return b;
}

}  // namespace

// Starts from PoliceDefaut, builds the menu, labels, buttons and repeat timer, then places and
// syncs everything once from the current state.
TSaisiePolice::TSaisiePolice(QWidget* parent) : QFrame(parent), FPolice(PoliceDefaut)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    Colorer(this, clBtnFace);
    setCursor(Qt::PointingHandCursor);

    PPMenu = new QMenu(this);
    PPMenu->setObjectName(QStringLiteral("PPMenu"));
    // Each action carries its tag in data(); MenuClick dispatches on it, so tags 7 to 11 must keep
    // the G, I, S, H, V order of style numbers 1 to 5.
    auto article = [this](const QString& texte, int tag, bool coche) {
        QAction* a = PPMenu->addAction(texte);
        a->setData(tag);
        a->setCheckable(coche);
        return a;
    };
    article(QStringLiteral("Police..."), 1, false);
    MIColor = article(QStringLiteral("Couleur..."), 2, false);
    MIColor->setObjectName(QStringLiteral("MIColor"));
    PPMenu->addSeparator();
    article(QStringLiteral("Taille +1 mm"), 3, false);
    article(QStringLiteral("Taille +2 mm"), 4, false);
    article(QStringLiteral("Taille -1 mm"), 5, false);
    article(QStringLiteral("Taille -2 mm"), 6, false);
    PPMenu->addSeparator();
    MIG = article(QStringLiteral("Gras"), 7, true);
    MII = article(QStringLiteral("Italique"), 8, true);
    MIS = article(QStringLiteral("Souligné"), 9, true);
    MIH = article(QStringLiteral("Horizontale"), 10, true);
    MIV = article(QStringLiteral("Verticale"), 11, true);
    MIG->setObjectName(QStringLiteral("MIG"));
    MII->setObjectName(QStringLiteral("MII"));
    MIS->setObjectName(QStringLiteral("MIS"));
    MIH->setObjectName(QStringLiteral("MIH"));
    MIV->setObjectName(QStringLiteral("MIV"));

    // The labels let the mouse through: a press on the description is a press
    // on the control.
    LabP = new QLabel(QStringLiteral("Police"), this);
    LabP->setObjectName(QStringLiteral("LabP"));
    LabP->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabP->move(5, 5);
    LabS = new QLabel(this);
    LabS->setObjectName(QStringLiteral("LabS"));
    LabS->setAttribute(Qt::WA_TransparentForMouseEvents);
    // LabS holds the zero-height warning and stays hidden until Actualiser finds Haut equal to 0.
    LabS->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabS->hide();

    BtnDlg = Bouton(this, QStringLiteral("BtnDlg"), QStringLiteral("..."), QStringLiteral("Police"));
    BtnColor = Bouton(this, QStringLiteral("BtnColor"), QStringLiteral("c."), QStringLiteral("Couleur"));
    BtnPlus = Bouton(this, QStringLiteral("BtnPlus"), QStringLiteral("+"), QStringLiteral("Taille +1 mm"));
    BtnMoins = Bouton(this, QStringLiteral("BtnMoins"), QStringLiteral("-"), QStringLiteral("Taille -1 mm"));
    BtnG = Bouton(this, QStringLiteral("BtnG"), QStringLiteral("g"), QStringLiteral("Gras"));
    BtnI = Bouton(this, QStringLiteral("BtnI"), QStringLiteral("i"), QStringLiteral("Italique"));
    BtnS = Bouton(this, QStringLiteral("BtnS"), QStringLiteral("s"), QStringLiteral("Souligné"));
    BtnH = Bouton(this, QStringLiteral("BtnH"), QStringLiteral("H"), QStringLiteral("Horizontale"));
    BtnV = Bouton(this, QStringLiteral("BtnV"), QStringLiteral("V"), QStringLiteral("Verticale"));
    for (QToolButton* b : {BtnDlg, BtnColor, BtnPlus, BtnMoins})
        b->setFixedSize(WidthBtn1, HeightBtn1);
    for (QToolButton* b : {BtnG, BtnI, BtnS, BtnH, BtnV}) {
        b->setFixedSize(WidthBtn2, HeightBtn2);
        // Each button may be up: pressing a down one releases it.
        b->setCheckable(true);
    }
    {
        QFont f = BtnG->font();
        f.setBold(true);
        BtnG->setFont(f);
        f = BtnI->font();
        f.setItalic(true);
        BtnI->setFont(f);
        f = BtnS->font();
        f.setUnderline(true);
        BtnS->setFont(f);
    }
    // The pop-up buttons appear only under the pointer.
    for (QToolButton* b : {BtnColor, BtnPlus, BtnMoins, BtnG, BtnI, BtnS, BtnH, BtnV})
        b->hide();

    // Ticks every 100 ms while + or - is held; TimerTimer counts ticks to delay the repeat.
    T = new QTimer(this);
    T->setInterval(100);

    connect(BtnDlg, &QToolButton::clicked, this, Garde([this] { ChoisirPolice(); }));
    connect(BtnColor, &QToolButton::clicked, this, Garde([this] { ChoisirCouleur(); }));
    // clicked fires on release, so a short press changes the size once here; a held press adds the
    // timer's repeats after the delay.
    connect(BtnPlus, &QToolButton::clicked, this, Garde([this] {
                ModifierTaille(true, 100);
                emit OnChange();
            }));
    connect(BtnMoins, &QToolButton::clicked, this, Garde([this] {
                ModifierTaille(false, 100);
                emit OnChange();
            }));
    // pressed and released start and stop the repeat; 1 means + and 2 means -, as TimerTimer reads
    // them.
    connect(BtnPlus, &QToolButton::pressed, this, Garde([this] { BoutonTaillePresse(1); }));
    connect(BtnMoins, &QToolButton::pressed, this, Garde([this] { BoutonTaillePresse(2); }));
    connect(BtnPlus, &QToolButton::released, this, Garde([this] { BoutonTailleRelache(); }));
    connect(BtnMoins, &QToolButton::released, this, Garde([this] { BoutonTailleRelache(); }));
    connect(T, &QTimer::timeout, this, Garde([this] { TimerTimer(); }));
    // style is captured by value in each lambda, so G to V get 1 to 5, the numbering EtatStyle and
    // AppliquerStyle use.
    int style = 1;
    for (QToolButton* b : {BtnG, BtnI, BtnS, BtnH, BtnV}) {
        connect(b, &QToolButton::clicked, this,
                [this, style](bool etat) { ExecuterGarde([&] { StyleClick(style, etat); }); });
        ++style;
    }

    // Initial layout and sync; resizeEvent redoes the layout once the real size is known.
    Disposer();
    ActualiserBoutons();
    ActualiserMenu();
    Actualiser();
}

QSize TSaisiePolice::sizeHint() const
{
    return QSize(300, 40);
}

QSize TSaisiePolice::minimumSizeHint() const
{
    return QSize(210, 36);
}

// --- Properties ---

void TSaisiePolice::SetPolice(const TPolice& police)
{
    // Replaces the whole font and refreshes face, buttons and menu; no OnChange is emitted here,
    // ChoisirPolice emits it after calling this.
    FPolice = police;
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
}

void TSaisiePolice::SetAfficher(const TOptionAfficher& afficher)
{
    FAfficher = afficher;
    ActualiserActivation();
    ActualiserMenu();
}

// Changes one flag of the display options through a pointer to member, such as
// &TOptionAfficher::OrientationV, and goes through SetAfficher so enabling and menu follow.
void TSaisiePolice::ChangerAfficher(bool TOptionAfficher::*choix, bool v)
{
    TOptionAfficher a = FAfficher;
    a.*choix = v;
    SetAfficher(a);
}

void TSaisiePolice::SetModeApercu(TModeApercu mode)
{
    FModeApercu = mode;
    Actualiser();
}

// Only the layout depends on this setting, so Disposer alone is enough.
void TSaisiePolice::SetPositionBtnGISHV(TPositionBtnGISHV position)
{
    FPositionBtnGISHV = position;
    Disposer();
}

// The flag affects the face, the colour button and the colour menu item, so all three refreshes
// run.
void TSaisiePolice::SetSansInfoFontColor(bool v)
{
    FSansInfoFontColor = v;
    ActualiserActivation();
    ActualiserMenu();
    Actualiser();
}

// --- Face ---

void TSaisiePolice::Actualiser()
{
    // Starts from the application font with every style flag cleared, so a style from the previous
    // font never carries into the next face.
    QFont f = QApplication::font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    // Colourless mode shows the font in its own family and styles at 8 points, always in black,
    // and returns before the height warning, which keeps whatever visibility it had.
    if (FSansInfoFontColor) {
        Colorer(this, clBtnFace);
        f.setFamily(FPolice.Nom);
        f.setPointSize(8);
        f.setBold(FPolice.Style & fsBold);
        f.setItalic(FPolice.Style & fsItalic);
        f.setUnderline(FPolice.Style & fsUnderline);
        f.setStrikeOut(FPolice.Style & fsStrikeOut);
        LabP->setFont(f);
        CouleurTexte(LabP, clBlack);
        LabP->setText(QStringLiteral("[ ") + DescriptionPoliceSansCouleur(FPolice) + QStringLiteral(" ]"));
        LabP->adjustSize();
        return;
    }
    // An installed font in maSimple mode shows its description in the plain application font,
    // other modes preview family, styles and colour; a font that is not installed paints the frame
    // red with a bold white message.
    if (PoliceInstallee(FPolice.Nom)) {
        Colorer(this, clBtnFace);
        f.setPointSize(9);
        if (FModeApercu == maSimple) {
            // The program's plain face: the application's font.
            CouleurTexte(LabP, clWindowText);
        } else {
            f.setFamily(FPolice.Nom);
            f.setBold(FPolice.Style & fsBold);
            f.setItalic(FPolice.Style & fsItalic);
            f.setUnderline(FPolice.Style & fsUnderline);
            f.setStrikeOut(FPolice.Style & fsStrikeOut);
            CouleurTexte(LabP, FPolice.Color);
        }
        LabP->setFont(f);
        LabP->setText(DescriptionPolice(FPolice));
    } else {
        Colorer(this, clRed);
        f.setPointSize(8);
        f.setBold(true);
        LabP->setFont(f);
        CouleurTexte(LabP, clWhite);
        // An empty name gets its own message instead of an empty prefix.
        LabP->setText(TexteVide(FPolice.Nom)
                          ? QStringLiteral("Police non définie (vide)")
                          : FPolice.Nom + QStringLiteral(": ") + QStringLiteral("Police non installée"));
    }
    LabP->adjustSize();

    // Haut 0 shows a warning at the top right; Disposer runs again because adjustSize has just
    // given LabS the width it is positioned by.
    if (FPolice.Haut == 0) {
        QFont fs = QApplication::font();
        fs.setBold(true);
        LabS->setFont(fs);
        CouleurTexte(LabS, clRed);
        // On its own face colour, so that the red warning stays readable on
        // the red face of a missing font.
        Colorer(LabS, clBtnFace);
        LabS->setAutoFillBackground(true);
        LabS->setText(QStringLiteral("0 : Taille déconseillée"));
        LabS->adjustSize();
        LabS->show();
        Disposer();
    } else {
        LabS->hide();
    }
}

// Places everything from the bottom-right corner. For a 300 x 40 frame with poBas, the style
// buttons cover x 98 to 198 and +, -, c. and ... cover 198 to 298, all at y 24; otherwise the
// style buttons move to y 8, directly above the bottom row.
void TSaisiePolice::Disposer()
{
    const int W = width();
    const int H = height();
    BtnDlg->move(W - 27, H - 16);
    BtnColor->move(W - 52, H - 16);
    BtnMoins->move(W - 77, H - 16);
    BtnPlus->move(W - 102, H - 16);
    if (FPositionBtnGISHV == poBas) {
        BtnG->move(W - 202, H - 16);
        BtnI->move(W - 182, H - 16);
        BtnS->move(W - 162, H - 16);
        BtnH->move(W - 142, H - 16);
        BtnV->move(W - 122, H - 16);
    } else {
        BtnG->move(W - 102, H - 32);
        BtnI->move(W - 82, H - 32);
        BtnS->move(W - 62, H - 32);
        BtnH->move(W - 42, H - 32);
        BtnV->move(W - 22, H - 32);
    }
    // The height warning is right-justified: its right edge stays 8 pixels
    // from the right side.
    LabS->move(W - 8 - LabS->width(), 2);
}

void TSaisiePolice::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    Disposer();
}

// --- Buttons and menu ---

bool TSaisiePolice::EtatStyle(int style) const
{
    // Styles 1 to 3 read Style bits, 4 and 5 read the angle, so an angle such as 45 leaves both H
    // and V up; unknown numbers give false.
    switch (style) {
    case 1:
        return FPolice.Style & fsBold;
    case 2:
        return FPolice.Style & fsItalic;
    case 3:
        return FPolice.Style & fsUnderline;
    case 4:
        return FPolice.Angle == 0;
    case 5:
        return FPolice.Angle == 90;
    default:
        return false;
    }
}

// setChecked does not emit clicked, so syncing here never runs the style lambdas again.
void TSaisiePolice::ActualiserBoutons()
{
    BtnG->setChecked(EtatStyle(1));
    BtnI->setChecked(EtatStyle(2));
    BtnS->setChecked(EtatStyle(3));
    BtnH->setChecked(EtatStyle(4));
    BtnV->setChecked(EtatStyle(5));
}

void TSaisiePolice::ActualiserMenu()
{
    // The colour item follows CouleurProposee and V follows OrientationV; check marks follow the
    // current font.
    MIColor->setEnabled(CouleurProposee());
    MIG->setChecked(EtatStyle(1));
    MII->setChecked(EtatStyle(2));
    MIS->setChecked(EtatStyle(3));
    MIH->setChecked(EtatStyle(4));
    MIV->setChecked(EtatStyle(5));
    MIV->setEnabled(FAfficher.OrientationV);
}

void TSaisiePolice::ActualiserActivation()
{
    // Buttons also obey the control's own enabled state, which changeEvent reapplies on
    // EnabledChange.
    const bool actif = isEnabled();
    BtnColor->setEnabled(actif && CouleurProposee());
    BtnV->setEnabled(actif && FAfficher.OrientationV);
}

void TSaisiePolice::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        ActualiserActivation();
}

void TSaisiePolice::SetVisibleBtnGISHV(bool visible)
{
    // BtnDlg is not listed, so the ... button stays visible; ActualiserActivation then keeps the
    // colour and V enabling right.
    for (QToolButton* b : {BtnPlus, BtnMoins, BtnColor, BtnG, BtnI, BtnS, BtnH, BtnV})
        b->setVisible(visible);
    ActualiserActivation();
}

void TSaisiePolice::AppliquerStyle(int style, bool etat)
{
    // Sets or clears one bit of Style; the cast keeps the complement in TFontStyles.
    auto bit = [&](TFontStyles b) {
        if (etat)
            FPolice.Style |= b;
        else
            FPolice.Style &= TFontStyles(~b);
    };
    switch (style) {
    case 1:
        bit(fsBold);
        break;
    case 2:
        bit(fsItalic);
        break;
    case 3:
        bit(fsUnderline);
        break;
    // Releasing an orientation leaves the angle as it is.
    case 4:
        if (etat)
            FPolice.Angle = 0;
        break;
    case 5:
        if (etat)
            FPolice.Angle = 90;
        break;
    default:
        break;
    }
    Actualiser();
    ActualiserMenu();
}

void TSaisiePolice::StyleClick(int style, bool etat)
{
    // H and V exclude each other, and both may be up.
    if (etat && style == 4)
        BtnV->setChecked(false);
    else if (etat && style == 5)
        BtnH->setChecked(false);
    // setChecked above emits no clicked signal, so the other orientation button never reaches
    // AppliquerStyle; only the clicked one changes the angle.
    AppliquerStyle(style, etat);
    emit OnChange();
}

// Runs a menu choice by tag; tags outside 1 to 11 return without OnChange, and every other tag
// emits it once at the end.
void TSaisiePolice::MenuClick(int tag)
{
    switch (tag) {
    case 1:
        ChoisirPolice();
        break;
    case 2:
        if (CouleurProposee())
            ChoisirCouleur();
        break;
    case 3:
        ModifierTaille(true, 100);
        break;
    case 4:
        ModifierTaille(true, 200);
        break;
    case 5:
        ModifierTaille(false, 100);
        break;
    case 6:
        ModifierTaille(false, 200);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        // The menu's check marks follow the font, so the item's inverted mark
        // is the font's inverted state.
        if (tag != 11 || FAfficher.OrientationV)
            AppliquerStyle(tag - 6, !EtatStyle(tag - 6));
        // With OrientationV off, tag 11 leaves the font as is, but buttons and menu are still
        // resynced and OnChange still fires.
        ActualiserBoutons();
        ActualiserMenu();
        break;
    default:
        return;
    }
    emit OnChange();
}

// --- Height, name, angle ---

void TSaisiePolice::ModifierTaille(bool augmenter, int valeur)
{
    // Saturates instead of wrapping: a raise stops at INT_MAX, and a drop below zero becomes 0, so
    // Haut 50 minus 100 gives 0.
    int haut = FPolice.Haut;
    if (augmenter) {
        if (__builtin_add_overflow(haut, valeur, &haut))
            haut = INT_MAX;
    } else {
        if (__builtin_sub_overflow(haut, valeur, &haut))
            haut = 0;
        if (haut < 0)
            haut = 0;
    }
    FPolice.Haut = haut;
    Actualiser();
}

// One wheel step moves 100, the same amount the menu labels 1 mm.
void TSaisiePolice::ModifierTaille(TUpDown sens)
{
    ModifierTaille(sens == tUp, 100);
}

void TSaisiePolice::ModifierNom(const QString& nom)
{
    FPolice.Nom = nom;
    Actualiser();
    emit OnChange();
}

// onChanged false lets a caller set the angle without emitting OnChange.
void TSaisiePolice::ModifierAngle(int angle, bool onChanged)
{
    FPolice.Angle = angle;
    Actualiser();
    if (onChanged)
        emit OnChange();
}

// --- Dialogs ---

void TSaisiePolice::ChoisirPolice()
{
    // The dialog gets the current font, display options and the texts set on this control; on
    // accept the whole font is replaced, OnChange fires, and OnCBoxChecked follows only if the
    // dialog's check box is ticked.
    TDlgPolice dlg(this, CouleurApercuEcran, PasGrille);
    dlg.Police = FPolice;
    dlg.Afficher = FAfficher;
    dlg.TexteIn = TexteIn;
    dlg.TexteEx = TexteEx;
    dlg.TexteCBox = TexteCBox;
    if (ExecuterModal(dlg) == QDialog::Accepted) {
        SetPolice(dlg.Police);
        emit OnChange();
        if (dlg.CBox->isChecked())
            emit OnCBoxChecked();
    }
}

void TSaisiePolice::ChoisirCouleur()
{
    TMaColorDialog dlg(this);
    dlg.Color = FPolice.Color;
    // Only the colour changes, and colour affects no style state, so buttons and menu need no
    // refresh.
    if (dlg.Execute()) {
        FPolice.Color = dlg.Color;
        Actualiser();
        emit OnChange();
    }
}

// --- Repeat of + and - ---

void TSaisiePolice::BoutonTaillePresse(int bouton)
{
    // Records which button is held; Ctr_Delay counts up from where the last release reset it.
    Btn_Actif = bouton;
    T->start();
}

void TSaisiePolice::BoutonTailleRelache()
{
    T->stop();
    // Resetting the counter restarts the delay for the next press; OnChange is emitted on every
    // release.
    Ctr_Delay = 0;
    emit OnChange();
}

void TSaisiePolice::TimerTimer()
{
    ++Ctr_Delay;
    // About 700 ms after the press the held button starts repeating.
    if (Ctr_Delay < 7)
        return;
    // After the delay each 100 ms tick moves 100: holding + for one second gives repeats at ticks
    // 7 to 10, four in all, plus the step from clicked on release.
    if (Btn_Actif == 1)
        ModifierTaille(true, 100);
    else if (Btn_Actif == 2)
        ModifierTaille(false, 100);
    else
        return;
    emit OnChange();
}

// --- Mouse ---

void TSaisiePolice::PointeurEntre()
{
    // AfficherBtn, set by SaisiePoliceAfficherBtn, turns the pop-up buttons off altogether.
    if (!AfficherBtn) {
        SetVisibleBtnGISHV(false);
        return;
    }
    SetVisibleBtnGISHV(true);
    // One font entry of a form shows its buttons at a time.
    if (QWidget* form = window())
        for (TSaisiePolice* autre : form->findChildren<TSaisiePolice*>())
            if (autre != this)
                autre->SetVisibleBtnGISHV(false);
}

void TSaisiePolice::enterEvent(QEnterEvent* e)
{
    QFrame::enterEvent(e);
    ExecuterGarde([this] { PointeurEntre(); });
}

void TSaisiePolice::leaveEvent(QEvent* e)
{
    QFrame::leaveEvent(e);
    ExecuterGarde([this] { SetVisibleBtnGISHV(false); });
}

// Accepted so the press does not go on to the parent; button and position are copied first, then
// left opens the font dialog, right the menu and middle the colour dialog.
void TSaisiePolice::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    const Qt::MouseButton bouton = e->button();
    const QPoint global = e->globalPosition().toPoint();
    ExecuterGarde([&] {
        if (bouton == Qt::LeftButton) {
            ChoisirPolice();
        } else if (bouton == Qt::RightButton) {
            // A disabled action is ignored, so a disabled colour or V item does nothing.
            if (QAction* a = ExecuterMenu(*PPMenu, global); a && a->isEnabled())
                MenuClick(a->data().toInt());
        } else if (bouton == Qt::MiddleButton) {
            if (CouleurProposee())
                ChoisirCouleur();
        }
    });
}

void TSaisiePolice::wheelEvent(QWheelEvent* e)
{
    e->accept();
    // Deltas add up across events: two events of 60 make one notch, 240 makes two, and -130 makes
    // one step down leaving -10 for the next event.
    FMoletteCumul += e->angleDelta().y();
    ExecuterGarde([this] {
        // One step of 1 mm per notch, whatever WheelIncrement holds.
        while (FMoletteCumul >= CranMolette || FMoletteCumul <= -CranMolette) {
            const TUpDown sens = FMoletteCumul > 0 ? tUp : tDown;
            FMoletteCumul += sens == tUp ? -CranMolette : CranMolette;
            ModifierTaille(sens);
            emit OnChange();
        }
    });
}

// --- Free procedures ---

bool SaisiePoliceMouseWheel(const QPoint& positionEcran, TUpDown sens)
{
    // Walks from the widget under the screen point up its parents, stopping at the top-level
    // window; the first TSaisiePolice found takes one step and true is returned, false when none
    // is found.
    for (QWidget* w = QApplication::widgetAt(positionEcran); w; w = w->parentWidget()) {
        if (auto* sp = qobject_cast<TSaisiePolice*>(w)) {
            sp->ModifierTaille(sens);
            emit sp->OnChange();
            return true;
        }
        if (w->isWindow())
            break;
    }
    return false;
}

// Sets AfficherBtn on every font entry under form; buttons already shown stay until the pointer
// next leaves or enters.
void SaisiePoliceAfficherBtn(QWidget* form, bool valeur)
{
    if (!form)
        return;
    for (TSaisiePolice* sp : form->findChildren<TSaisiePolice*>())
        sp->AfficherBtn = valeur;
}
