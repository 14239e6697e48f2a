#pragma once

// The stimulus dialog "Définir un stimuli" (TDlg136): the transient waveform
// and AC values of a voltage source. Opened by a right click on a voltage
// source in the modify mode.

#include <QDialog>
#include <QImage>
#include <QPointF>
#include <array>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCAOGrid;
class TSaisieNombre;
class TSymbole;

/// The waveform of the transient analysis, in the order of its buttons.
enum TGenreStimuli { gsDC, gsSIN, gsPWL, gsSFFM, gsEXP, gsPULSE };

// The parameters of each waveform, in the order of their grid rows.
struct TParamSIN
{
    double VO = 0, VA = 1, FREQ = 1000, TD = 0, DF = 0;
};
struct TParamSFFM
{
    double VO = 1, VA = 1, FC = 1000, MDI = 0, FS = 1;
};
struct TParamEXP
{
    double V1 = 1, V2 = 4, TD1 = 2e-9, TAU1 = 30e-9, TD2 = 60e-9, TAU2 = 40e-9;
};
struct TParamPULSE
{
    double V1 = 0.5, V2 = 2, TD = 2e-9, TR = 1e-12, TF = 1e-12, PW = 50e-9, PER = 100e-9;
};
struct TCouplePWL
{
    double T = 0;
    double V = 0;
};
struct TParamPWL
{
    static constexpr int NbCoupleMax = 50;
    std::array<TCouplePWL, NbCoupleMax> Couple{};
    /// The pairs in use.
    int NbPoint = 0;
};
struct TParamAC
{
    double ACMAG = 0, ACPHASE = 0, DISTO1MAG = 0, DISTO1PHASE = 0, DISTO2MAG = 0, DISTO2PHASE = 0;
};

/// "Définir un stimuli": works out the excitation of a voltage or current
/// source for simulation: a constant value, one of five transient waveforms
/// (SIN, PWL, SFFM, EXP, PULSE) with their parameters in a grid, and the AC
/// magnitudes and phases. It checks the parameters, draws the transient
/// waveform in a preview and exports either grid as a spreadsheet. It changes
/// nothing in the symbol or the document.
///
/// Invalid parameters raise no box: the preview shows "ERREUR" and the
/// reason, and the waveform's record keeps its values (every cell is read
/// before any is taken).
class TDlg136 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg136(QWidget* owner = nullptr);

    /// The source symbol. Not owned; may be null.
    TSymbole* S = nullptr;
    /// The document's file name, proposed by the spreadsheet exports.
    QString FileName;

    TParamSIN SIN;
    TParamSFFM SFFM;
    TParamEXP EXP;
    TParamPULSE PULSE;
    TParamPWL PWL;
    TParamAC AC;

    // The form's controls.
    QRadioButton* RBT1;
    QRadioButton* RBT2;
    QRadioButton* RBA1;
    QRadioButton* RBA2;
    QRadioButton* RBA3;
    QRadioButton* RBA4;
    QRadioButton* RBA5;
    QRadioButton* RBA6;
    QLabel* LabelA;
    TCAOGrid* STat;
    QPushButton* B1;
    QPushButton* B2;
    QPushButton* B3;
    QLabel* LPWL;
    QPushButton* Button1;
    QToolButton* SBXLS;
    TSaisieNombre* SNDC;
    TCAOGrid* STaf;
    QToolButton* SpeedButton1;
    QLabel* Im;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    /// A kind button: enabling, grid, preview.
    void RBAClick();
    /// "Tension" or "Courant": the grid again with the new unit.
    void RBTClick();
    /// "Nouveau", "Retirer 1", "Retirer tout".
    void B1Click();
    void B2Click();
    void B3Click();
    void SBXLSClick();
    void SpeedButton1Click();
    void BitBtn3Click();

    TGenreStimuli Genre() const;
    /// "V" or "A".
    QString Unite() const;
    /// Lays out the parameter grid for the chosen kind from its record.
    void DisposerGrille();
    /// Checks the chosen kind's cells and takes them into its record: 0 when
    /// valid, else the code of the reason.
    int Verifier();
    /// Checks the AC grid: 0, or 62 for a negative magnitude. A cell that is
    /// not a number leaves the AC record as it was and gives 0.
    int VerifierAC();
    /// Checks and draws the preview.
    void Dessiner();

    /// The preview as last drawn.
    const QImage& Graphe() const { return FImage; }
    /// The samples (time, value) of the last drawn waveform; empty for DC or
    /// after an error.
    const std::vector<QPointF>& Echantillons() const { return FEchantillons; }
    /// The times marked by dotted lines on the last drawing.
    const std::vector<double>& TempsMarques() const { return FTempsMarques; }
    /// The reason the preview shows last, empty when none.
    const QString& MessageGraphe() const { return FMessage; }

    /// The message of a check code; empty for 0 and unknown codes.
    static QString MessageErreur(int ACode);
    /// A value as the grids show it: 0.001 or less in the general
    /// floating-point form ("2E-9"), larger with at most four decimals.
    static QString TexteValeur(double AValeur);

    static constexpr int LargeurGraphe = 420;
    static constexpr int HauteurGraphe = 280;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ActiverControles();
    void EcrireLPWL();
    /// The values of the value column of a record's grid rows; false when a
    /// cell is not a number.
    bool LireColonne(int ANombre, std::vector<double>& AValeurs) const;
    void CalculerEchantillons();
    void DessinerCourbe(QPainter& p);
    void DessinerDC(QPainter& p);
    void DessinerErreur(QPainter& p, int ACode);

    QButtonGroup* FGroupeType;
    QButtonGroup* FGroupeGenre;
    QImage FImage;
    std::vector<QPointF> FEchantillons;
    std::vector<double> FTempsMarques;
    QString FMessage;
};
