/*
 * A number entry built from a filtering edit box, two labels and two step buttons on a QFrame.
 * Setters store a property, then rebuild the hint with ConstruireHint, redo the layout with
 * Disposer, or both, depending on what the property shows. ValeurValide is the single check of the
 * text; the value getters, ValeurPourSomme and the steppers Ajouter and Enlever all go through it
 * first. A held button starts the timer, and TimerTimer repeats the step until the button is
 * released.
 */
#include "foundation/ui/saisienombre.h"

#include "foundation/arith.h"
#include "foundation/messages.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "foundation/ui/gardeslot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {

const QChar CR = u'\r';
const QChar Guillemet = u'"';

/// A sum of reals as it would be typed: binary noise past the 12th significant
/// digit dropped, so that steps of 0.1 reach the bounds.
double Nettoyer(double v)
{
    // With 12 significant digits, 0.2 + 0.1 (0.30000000000000004) prints as "0.3" and reads back
    // as 0.3, so a Max of 0.3 is no longer exceeded.
    return QString::number(v, 'g', 12).toDouble();
}

/// Round() for values that may lie outside the integer range.
int Arrondi(double v)
{
    // Clamps to the int range before Round, so 3e9 gives 2147483647 and -3e9 gives -2147483648.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return Round(v);
}

}  // namespace

// --- TEditSaisieNombre --------------------------------------------------------

TEditSaisieNombre::TEditSaisieNombre(TSaisieNombre* owner) : QLineEdit(owner)
{
    // Text set by the program also fires textChanged, so setting OnChangeActif to false around a
    // SetValeurI or SetValeurR call keeps OnChange silent.
    connect(this, &QLineEdit::textChanged, this, [this, owner] {
        if (owner->OnChangeActif)
            ExecuterGarde([this, owner] { emit owner->OnChange(this); });
    });
}

void TEditSaisieNombre::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    switch (e->key()) {
    // Keys that are no typed character, and those the dialog handles.
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
        QLineEdit::keyPressEvent(e);
        return;
    default:
        break;
    }
    // Keys with no text, such as arrows and Home, go to QLineEdit unfiltered.
    if (t.isEmpty()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A text of more than one character is rejected as a whole. A '-' is allowed at any place; its
    // position and count are left to ValeurValide.
    bool accepte = t.size() == 1;
    if (accepte) {
        const QChar c = t[0];
        if (c >= u'0' && c <= u'9')
            accepte = true;
        else if (c == u',' || c == u'.')
            accepte = Mode == mReal;
        else if (c == u'-')
            accepte = Negatif;
        else
            accepte = false;
    }
    // Accepting the event stops a rejected key from reaching the parent.
    if (!accepte) {
        e->accept();
        QApplication::beep();
        return;
    }
    // Only key presses are filtered; text set with setText is not, so ValeurValide checks the sign
    // and the kind again.
    QLineEdit::keyPressEvent(e);
}

// --- TSaisieNombre ------------------------------------------------------------

TSaisieNombre::TSaisieNombre(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    E = new TEditSaisieNombre(this);
    E->setObjectName(QStringLiteral("E"));
    E->setGeometry(0, 1, 46, 21);
    E->setText(QStringLiteral("5"));
    T2 = new QLabel(FTexte2, this);
    T2->setObjectName(QStringLiteral("T2"));
    T2->move(0, 5);
    T2->adjustSize();
    T1 = new QLabel(FTexte1 + u':', this);
    T1->setObjectName(QStringLiteral("T1"));
    T1->move(5, 5);
    T1->adjustSize();
    B1 = new QPushButton(QStringLiteral("-"), this);
    B1->setObjectName(QStringLiteral("B1"));
    B1->setGeometry(0, 20, 25, 12);
    // Without focus, clicking a button leaves the keyboard focus in the edit box.
    B1->setFocusPolicy(Qt::NoFocus);
    B2 = new QPushButton(QStringLiteral("+"), this);
    B2->setObjectName(QStringLiteral("B2"));
    B2->setGeometry(0, 20, 23, 12);
    B2->setFocusPolicy(Qt::NoFocus);
    T = new QTimer(this);
    T->setObjectName(QStringLiteral("T"));
    T->setInterval(100);
    connect(T, &QTimer::timeout, this, &TSaisieNombre::TimerTimer);
    // clicked gives the single step of a short press. pressed and released drive the repeat
    // through the timer.
    connect(B1, &QPushButton::clicked, this, [this] { Enlever(FVInc); });
    connect(B2, &QPushButton::clicked, this, [this] { Ajouter(FVInc); });
    connect(B1, &QPushButton::pressed, this, [this] { BoutonPresse(1); });
    connect(B2, &QPushButton::pressed, this, [this] { BoutonPresse(2); });
    connect(B1, &QPushButton::released, this, &TSaisieNombre::BoutonRelache);
    connect(B2, &QPushButton::released, this, &TSaisieNombre::BoutonRelache);
    ConstruireHint();
    Disposer();
}

void TSaisieNombre::SetTexte1(const QString& v)
{
    // T1 is right-aligned on FSizeText. FTexte1 is not part of the hint, so only the layout is
    // redone.
    if (v != FTexte1) {
        FTexte1 = v;
        T1->setText(v + u':');
        T1->adjustSize();
        T1->move(FSizeText - T1->width(), T1->y());
    }
    Disposer();
}

void TSaisieNombre::SetTexte2(const QString& v)
{
    FTexte2 = v;
    T2->setText(v);
    T2->adjustSize();
    ConstruireHint();
    Disposer();
}

void TSaisieNombre::SetMin(double v)
{
    FMin = v;
    ConstruireHint();
}

void TSaisieNombre::SetMax(double v)
{
    FMax = v;
    ConstruireHint();
}

void TSaisieNombre::SetNbDecimale(int v)
{
    FNbDecimale = v;
    ConstruireHint();
}

void TSaisieNombre::SetMode(TModeSN v)
{
    FMode = v;
    E->Mode = v;
    ConstruireHint();
}

void TSaisieNombre::SetNegatif(bool v)
{
    FNegatif = v;
    // The sign is not listed in the hint, so the hint is not rebuilt here.
    E->Negatif = v;
}

void TSaisieNombre::SetValeurParDefaut(const TSNHint& v)
{
    FValeurParDefaut = v;
    ConstruireHint();
}

void TSaisieNombre::SetValeurInitiale(const TSNHint& v)
{
    FValeurInitiale = v;
    ConstruireHint();
}

void TSaisieNombre::SetHintInfo(const QString& v)
{
    FHintInfo = v;
    ConstruireHint();
}

void TSaisieNombre::SetSizeText(int v)
{
    FSizeText = v;
    Disposer();
}

void TSaisieNombre::SetAfficherT1(bool v)
{
    FAfficherT1 = v;
    Disposer();
}

void TSaisieNombre::SetAfficherT2(bool v)
{
    FAfficherT2 = v;
    ConstruireHint();
    Disposer();
}

void TSaisieNombre::SetAfficherBt(bool v)
{
    FAfficherBt = v;
    Disposer();
}

bool TSaisieNombre::ActifEnSoi() const
{
    // Stops at this widget: a parent's state does not count.
    return isEnabledTo(parentWidget());
}

// Layout with both labels and the default FSizeText of 108: E at x 118, T1 ending at x 113, T2 at
// x 118 + 46 + 5 = 169, and the width ends 5 pixels past T2.
void TSaisieNombre::Disposer()
{
    T1->setVisible(FAfficherT1);
    T2->setVisible(FAfficherT2);
    T1->adjustSize();
    T2->adjustSize();
    int largeur = width();
    if (FAfficherT1) {
        E->move(FSizeText + 10, E->y());
        T2->move(E->x() + E->width() + 5, T2->y());
        T1->move(FSizeText - T1->width() + 5, T1->y());
        largeur = FAfficherT2 ? T2->x() + T2->width() + 5 : E->x() + E->width();
    } else if (FAfficherT2) {
        E->move(0, E->y());
        T1->move(0, T1->y());
        T2->move(E->width() + 5, T2->y());
    } else {
        E->move(0, E->y());
        largeur = E->width();
    }
    B1->setVisible(FAfficherBt);
    B2->setVisible(FAfficherBt);
    B1->move(E->x(), B1->y());
    // B2 overlaps B1 by one pixel, so the two buttons share a border.
    B2->move(E->x() + B1->width() - 1, B2->y());
    // 35 covers the buttons, placed at y 20 with a height of 12; 23 covers the edit box alone,
    // placed at y 1 with a height of 21.
    setFixedSize(largeur, FAfficherBt ? 35 : 23);
}

QString TSaisieNombre::TexteValeurHint(double v) const
{
    // The interval line always uses ReelEnTexte with 3 decimals. Only the initial and default
    // values follow the integer mode.
    return FMode == mLongint ? QString::number(Arrondi(v)) : ReelEnTexte(3, v);
}

void TSaisieNombre::ConstruireHint()
{
    // Lines are separated by CR in FHint, so Hint_NbLigne can count them. The tooltip gets the
    // same text with '\n' instead.
    QString h = QStringLiteral("Intervalle valide: ") + QStringLiteral("De ") + ReelEnTexte(3, FMin) + u' '
                + QStringLiteral("à") + u' ' + ReelEnTexte(3, FMax);
    if (FValeurInitiale.Visible)
        h += CR + QStringLiteral("Valeur initiale: ") + TexteValeurHint(FValeurInitiale.Valeur);
    if (FValeurParDefaut.Visible)
        h += CR + QStringLiteral("Valeur par défaut") + QStringLiteral(": ") + TexteValeurHint(FValeurParDefaut.Valeur);
    // The information text becomes the first line.
    if (!FHintInfo.isEmpty())
        h = FHintInfo + CR + h;
    if (FMode == mLongint)
        h += CR + QStringLiteral("Type") + QStringLiteral(": ") + QStringLiteral("Entier");
    else
        h += CR + QStringLiteral("Type") + QStringLiteral(": ") + QStringLiteral("Réel") + QStringLiteral(", ")
             + QString::number(FNbDecimale) + u' ' + QStringLiteral("décimale(s)");
    // The unit is appended to the type line. Without a unit, "( sans unité )" goes on a line of
    // its own, so a bare hint has 3 lines instead of 2.
    if (FAfficherT2 && !FTexte2.isEmpty())
        h += QStringLiteral(", ") + QStringLiteral("Unité") + QStringLiteral(": ") + FTexte2;
    else
        h += QStringLiteral(", ") + CR + QStringLiteral("( sans unité )");
    FHint = h;
    QString bulle = h;
    bulle.replace(CR, u'\n');
    E->setToolTip(bulle);
}

int TSaisieNombre::Hint_NbLigne() const
{
    return CompterCaractere(CR, FHint) + 1;
}

int TSaisieNombre::Hint_LigneLaPlusLongue(const QFontMetrics& fm) const
{
    const int n = Hint_NbLigne();
    // The count is never below 1, since it is the CR count plus one. More than 5 lines gives 0.
    if (n < 1 || n > 5)
        return 0;
    int plus = 0;
    for (const QString& ligne : FHint.split(CR))
        plus = qMax(plus, fm.horizontalAdvance(ligne));
    return plus;
}

bool TSaisieNombre::ValeurValide(const QString& infoSup, QString& infoErreur, bool showDialogWarning) const
{
    // setEnabled(false) makes any text valid, so the getters and the steppers treat a disabled
    // control's text as valid.
    if (!ActifEnSoi())
        return true;
    const QString sup = infoSup.isEmpty() ? QString() : infoSup + QStringLiteral(": ");
    const QString s = E->text();
    const QString nomGuillemets = QStringLiteral("Valeur non valide") + QStringLiteral(": ") + Guillemet + FTexte1
                                  + Guillemet;
    // For example, Texte1 "Largeur", text "12" and unit "cm" give "Largeur: 12 cm: Valeur non
    // valide.", then the named value and, in brackets, the reason followed by the whole hint.
    auto longMessage = [&](const QString& raison) {
        const QString u = FAfficherT2 ? u' ' + FTexte2 : QString();
        return FTexte1 + QStringLiteral(": ") + s + u + QStringLiteral(": ") + QStringLiteral("Valeur non valide")
               + u'.' + CR + CR + sup + nomGuillemets + CR + CR + QStringLiteral("( ") + raison + QStringLiteral(": ")
               + FHint + QStringLiteral(" )");
    };
    auto echec = [&](const QString& message) {
        infoErreur = message;
        if (showDialogWarning)
            AfficherMessageDlg(infoErreur, mtWarning, mbOK, 0);
        return false;
    };

    // The checks run in this order: empty text, a forbidden sign, a separator in integer mode,
    // parsing, then the interval. The first failure decides the message.
    if (s.isEmpty())
        return echec(sup + QStringLiteral("Valeur non définie") + QStringLiteral(": ") + Guillemet + FTexte1
                     + Guillemet);
    if (!FNegatif && s.contains(u'-'))
        return echec(longMessage(QStringLiteral("Nombre négatif interdit")));
    double valeur = 0;
    if (FMode == mLongint) {
        if (s.contains(u',') || s.contains(u'.'))
            return echec(longMessage(QStringLiteral("Nombre réel interdit")));
        int i = 0;
        if (!TryStrToInt(s, i))
            return echec(sup + nomGuillemets);
        valeur = i;
    } else {
        QString r = s;
        // A comma is read as a decimal point, as typed in French.
        r.replace(u',', u'.');
        if (!TryStrToFloat(r, valeur))
            return echec(sup + nomGuillemets);
    }
    // Both bounds are included.
    if (valeur < FMin || valeur > FMax)
        return echec(longMessage(QStringLiteral("Nombre hors limite")));
    return true;
}

bool TSaisieNombre::ValeurValide(bool showDialogWarning) const
{
    QString erreur;
    return ValeurValide(QString(), erreur, showDialogWarning);
}

bool TSaisieNombre::ValeurValide(const QString& infoSup) const
{
    QString erreur;
    return ValeurValide(infoSup, erreur, true);
}

bool TSaisieNombre::ValeurValide(const QString& infoSup, bool showDialogWarning) const
{
    QString erreur;
    return ValeurValide(infoSup, erreur, showDialogWarning);
}

int TSaisieNombre::GetValeurI() const
{
    int i = 0;
    // Falls back to round(Min) both for a text that fails ValeurValide and for one that
    // TryStrToInt rejects.
    if (ValeurValide(false) && TryStrToInt(E->text(), i))
        return i;
    return Arrondi(FMin);
}

int TSaisieNombre::ValeurI_Absolue() const
{
    int i = 0;
    // No check of the interval, the sign, the kind or the enabled state: only parsing decides.
    if (TryStrToInt(E->text(), i))
        return i;
    return Arrondi(FMin);
}

double TSaisieNombre::GetValeurR() const
{
    // A disabled control passes ValeurValide, so its text is still parsed, and Min is returned
    // only if parsing fails.
    if (!ValeurValide(false))
        return FMin;
    QString r = E->text();
    r.replace(u',', u'.');
    double v = 0;
    return TryStrToFloat(r, v) ? v : FMin;
}

void TSaisieNombre::SetValeurI(long long v)
{
    // Out of range, the call is ignored and the text is left as it was. The argument is long long
    // so that the sums made in Ajouter and Enlever reach this check without overflowing int.
    if (double(v) < FMin || double(v) > FMax)
        return;
    E->setText(QString::number(v));
}

void TSaisieNombre::SetValeurR(double x)
{
    if (x < FMin || x > FMax)
        return;
    QString t = ReelEnTexte(FNbDecimale, x);
    if (GarderZero && FNbDecimale > 0) {
        // Same rounding, then the zeros back up to the number of decimals.
        qsizetype point = t.indexOf(u'.');
        if (point < 0) {
            t += u'.';
            point = t.size() - 1;
        }
        // With 2 decimals, "1.5" has one digit after the point and gets one zero, giving "1.50";
        // "2" first becomes "2." and then "2.00".
        t += QString(FNbDecimale - (t.size() - 1 - point), u'0');
    }
    E->setText(t);
}

double TSaisieNombre::ValeurPourSomme() const
{
    // ActifEnSoi is tested first because ValeurValide alone would pass a disabled control and its
    // value would be counted.
    if (!ActifEnSoi() || !ValeurValide(false))
        return 0;
    return FMode == mLongint ? double(GetValeurI()) : GetValeurR();
}

void TSaisieNombre::Ajouter(double v)
{
    if (ValeurValide(false)) {
        // Both sums are computed, but only the one of the current mode is used. In integer mode
        // the step is rounded first, so a VInc of 0.4 adds 0.
        const long long i = (long long)GetValeurI() + Arrondi(v);
        const double r = Nettoyer(GetValeurR() + v);
        if (FMode == mReal) {
            // A step past Max changes nothing: 9.5 + 1 with Max 10 leaves 9.5.
            if (r <= FMax)
                SetValeurR(r);
        } else if (double(i) <= FMax) {
            SetValeurI(i);
        }
    } else if (FMode == mReal) {
        SetValeurR(FMax);
    } else {
        SetValeurI(Arrondi(FMax));
    }
}

void TSaisieNombre::Enlever(double v)
{
    if (ValeurValide(false)) {
        const long long i = (long long)GetValeurI() - Arrondi(v);
        // 0.3 - 0.1 gives 0.19999999999999998, which Nettoyer turns back into 0.2, so a Min of 0.2
        // can still be reached.
        const double r = Nettoyer(GetValeurR() - v);
        if (FMode == mReal) {
            if (r >= FMin)
                SetValeurR(r);
        } else if (double(i) >= FMin) {
            SetValeurI(i);
        }
    } else if (FMode == mReal) {
        SetValeurR(FMin);
    } else {
        SetValeurI(Arrondi(FMin));
    }
}

void TSaisieNombre::SetValeursHint(bool initialeVisible, double initiale, bool defautVisible, double defaut)
{
    FValeurInitiale = {initiale, initialeVisible};
    FValeurParDefaut = {defaut, defautVisible};
    ConstruireHint();
}

void TSaisieNombre::SetValeursHint(double defaut)
{
    // The current value comes from GetValeurR, so an invalid text shows Min as the initial value.
    SetValeursHint(true, GetValeurR(), true, defaut);
}

void TSaisieNombre::BoutonPresse(int bouton)
{
    BoutonActif = bouton;
    CtrDelay = 0;
    // start() restarts a timer that is already running, so each press begins a fresh delay.
    T->start();
}

void TSaisieNombre::BoutonRelache()
{
    T->stop();
    CtrDelay = 0;
}

void TSaisieNombre::TimerTimer()
{
    ++CtrDelay;
    // Ticks 1 to 6 only count, so repeating starts on tick 7, about 700 ms after the press, and
    // then steps every 100 ms. The click on release adds one more step.
    if (CtrDelay <= 6)
        return;
    if (BoutonActif == 1)
        Enlever(FVInc);
    else if (BoutonActif == 2)
        Ajouter(FVInc);
}
