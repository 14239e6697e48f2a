#pragma once

#include <QFrame>
#include <QLineEdit>

class QFontMetrics;
class QLabel;
class QPushButton;
class QTimer;
class TSaisieNombre;

enum TModeSN { mLongint, mReal };

/// A value listed in the hint of a number entry.
struct TSNHint
{
    double Valeur = 0;
    bool Visible = false;
};

/// The edit box of TSaisieNombre: only the characters of the entry's number
/// kind are typed; any other character, control characters included, is
/// dropped with a beep.
class TEditSaisieNombre : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditSaisieNombre(TSaisieNombre* owner);
    TModeSN Mode = mLongint;
    bool Negatif = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

/// The program's control for entering one number: a caption, an edit box, a
/// unit, and "-" and "+" buttons under the edit box that step the value and
/// repeat while held. It checks the text against the interval and the kind,
/// builds the French warnings, and lists the valid interval, the kind, the unit
/// and optional initial and default values in the edit box's hint.
class TSaisieNombre : public QFrame
{
    Q_OBJECT
public:
    explicit TSaisieNombre(QWidget* parent = nullptr);

    // Properties.
    const QString& Texte1() const { return FTexte1; }
    void SetTexte1(const QString& v);
    const QString& Texte2() const { return FTexte2; }
    void SetTexte2(const QString& v);
    double Min() const { return FMin; }
    void SetMin(double v);
    double Max() const { return FMax; }
    void SetMax(double v);
    double VInc() const { return FVInc; }
    void SetVInc(double v) { FVInc = v; }
    int NbDecimale() const { return FNbDecimale; }
    void SetNbDecimale(int v);
    bool GarderZero = false;
    TModeSN Mode() const { return FMode; }
    void SetMode(TModeSN v);
    bool Negatif() const { return FNegatif; }
    void SetNegatif(bool v);
    int ValeurI() const { return GetValeurI(); }
    void SetValeurI(long long v);
    double ValeurR() const { return GetValeurR(); }
    void SetValeurR(double x);
    const TSNHint& ValeurParDefaut() const { return FValeurParDefaut; }
    void SetValeurParDefaut(const TSNHint& v);
    const TSNHint& ValeurInitiale() const { return FValeurInitiale; }
    void SetValeurInitiale(const TSNHint& v);
    const QString& HintInfo() const { return FHintInfo; }
    void SetHintInfo(const QString& v);
    int SizeText() const { return FSizeText; }
    void SetSizeText(int v);
    bool AfficherT1() const { return FAfficherT1; }
    void SetAfficherT1(bool v);
    bool AfficherT2() const { return FAfficherT2; }
    void SetAfficherT2(bool v);
    bool AfficherBt() const { return FAfficherBt; }
    void SetAfficherBt(bool v);
    // Enabled: QWidget's own setEnabled() and isEnabled(); disabling the
    // control disables its labels, buttons and edit box together.

    /// OnChange is emitted only while this is set.
    bool OnChangeActif = true;

    /// The text is a number of the right kind within [Min, Max]. A control
    /// disabled by setEnabled(false) is always valid; one that is only inside
    /// a disabled parent is checked as any other. When not valid, the reason
    /// is put in infoErreur and, with showDialogWarning, shown in a warning
    /// box.
    bool ValeurValide(const QString& infoSup, QString& infoErreur, bool showDialogWarning) const;
    bool ValeurValide(bool showDialogWarning) const;
    /// Always warns.
    bool ValeurValide(const QString& infoSup) const;
    bool ValeurValide(const char* infoSup) const { return ValeurValide(QString::fromUtf8(infoSup)); }
    bool ValeurValide(const QString& infoSup, bool showDialogWarning) const;
    bool ValeurValide(const char* infoSup, bool showDialogWarning) const
    {
        return ValeurValide(QString::fromUtf8(infoSup), showDialogWarning);
    }
    bool ValeurNonValide(bool showDialogWarning) const { return !ValeurValide(showDialogWarning); }

    /// The valid integer of the text, else round(Min).
    int GetValeurI() const;
    /// The integer of the text without the interval and sign checks, else round(Min).
    int ValeurI_Absolue() const;
    /// The valid value of the text (',' read as '.'), else Min.
    double GetValeurR() const;
    /// 0 when disabled (setEnabled(false)) or not valid, else the value.
    double ValeurPourSomme() const;
    /// Steps the value up or down; a step past the bound does nothing, and an
    /// invalid text jumps to the bound.
    void Ajouter(double v);
    void Enlever(double v);
    void SetValeursHint(bool initialeVisible, double initiale, bool defautVisible, double defaut);
    /// Shows the current value as initial value and the argument as default.
    void SetValeursHint(double defaut);
    QString Hint() const { return FHint; }
    int Hint_NbLigne() const;
    /// Pixel width of the longest hint line when the hint has 1 to 5 lines, else 0.
    int Hint_LigneLaPlusLongue(const QFontMetrics& fm) const;

    /// One tick of the auto-repeat timer (every 100 ms while a button is held).
    void TimerTimer();

    TEditSaisieNombre* E;
    /// A text for the dialog's own use.
    QString InfoChoixUser;

    friend class TEditSaisieNombre;

signals:
    /// The edit text changed, by the user or by the program (ValeurI,
    /// ValeurR, Ajouter, Enlever), while OnChangeActif is set. Sender: the
    /// edit box.
    void OnChange(QObject* sender);

private:
    /// The control's own enabled state, whatever its parents'.
    bool ActifEnSoi() const;
    void ConstruireHint();
    void Disposer();
    QString TexteValeurHint(double v) const;
    void BoutonPresse(int bouton);
    void BoutonRelache();

    QLabel* T1;
    QLabel* T2;
    QPushButton* B1;
    QPushButton* B2;
    QTimer* T;
    int BoutonActif = 0;
    int CtrDelay = 0;
    QString FHint;

    QString FTexte1 = QStringLiteral("Texte de présentation");
    QString FTexte2 = QStringLiteral("Unité");
    double FMin = 0;
    double FMax = 10;
    double FVInc = 1;
    int FNbDecimale = 2;
    TModeSN FMode = mLongint;
    bool FNegatif = false;
    TSNHint FValeurParDefaut;
    TSNHint FValeurInitiale;
    QString FHintInfo;
    int FSizeText = 108;
    bool FAfficherT1 = true;
    bool FAfficherT2 = true;
    bool FAfficherBt = true;
};
