/*
 * Builds the stimulus dialog, keeps one record per waveform kind, and redraws a preview image from
 * whichever kind is selected. The constructor only creates and wires the controls; the grids are
 * first filled when the program shows the dialog, through FormShow. Dessiner is the hub: it paints
 * the axes, calls Verifier to read the parameter grid back into the kind's record, then draws
 * either the DC level or the sampled curve, and finally checks the AC grid. LignesParam ties each
 * grid row to a record field by pointer, so DisposerGrille (record to grid) and Verifier (grid to
 * record) always agree on row order. Grid edits reach the records only when something calls
 * Dessiner.
 */
#include "dialogs/dlg136.h"

#include "dialogs/exportxls.h"
#include "dialogs/formedialogue.h"
#include "foundation/fichiers.h"
#include "foundation/nombres.h"
#include "foundation/reel.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "schematic/symbole.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// The samples of the computed waveforms.
constexpr int NbEchantillons = 100;
/// The left margin of the graph, where the vertical axis stands.
constexpr int MargeGauche = 50;

// Used both to clear the preview and for its one-pixel frame, so the frame does not show against
// the background.
const QColor Gris(0xC0, 0xC0, 0xC0);

/// One row of a parameter grid: its name, its unit (empty: the source's, "-":
/// none) and the record's value.
struct TLigneParam
{
    const char* Nom;
    const char* Unite;
    // Points into the dialog's own record, so writing through it changes that record directly; it
    // is valid only while that dialog exists.
    double* Valeur;
};

/// A pixel coordinate from a real: rounded to nearest (ties to even), kept
/// within a range any painter takes; a value that is not finite lands on 0.
int Pixel(double x)
{
    if (!std::isfinite(x))
        return 0;
    // lrint follows the current rounding mode, which defaults to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4. The clamp turns a value such as 1e12 into 1000000, so the
    // conversion to int cannot overflow.
    return int(std::lrint(std::clamp(x, -1.0e6, 1.0e6)));
}

// A font sized in pixels rather than points, so the preview's text keeps the same size against the
// fixed-size image on any screen.
QFont Police(int pixels, bool gras, bool italique)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

/// Writes a text whose top-left corner is (x, y).
void Ecrire(QPainter& p, int x, int y, const QString& texte)
{
    const QFontMetrics fm(p.font());
    // drawText places the baseline at the y it is given, so the ascent is added to make y the top
    // of the text.
    p.drawText(x, y + fm.ascent(), texte);
}

/// Writes a text whose top-right corner is (x, y).
void EcrireADroite(QPainter& p, int x, int y, const QString& texte)
{
    // Moves the start left by the text's advance width, so the text ends at x.
    Ecrire(p, x - QFontMetrics(p.font()).horizontalAdvance(texte), y, texte);
}

// With no tooltip given, the button gets an empty tooltip.
QRadioButton* Radio(const QString& nom, const QString& texte, const QString& bulle = QString())
{
    auto* r = Bouton<QRadioButton>(nom, texte);
    r->setToolTip(bulle);
    return r;
}

// Shared by both export buttons; only the object name differs.
QToolButton* BoutonXLS(const QString& nom)
{
    auto* b = new QToolButton;
    b->setObjectName(nom);
    b->setText(QStringLiteral("Sauver ( XLS )"));
    return b;
}

}  // namespace

QString TDlg136::TexteValeur(double AValeur)
{
    // Only values above 0.001 take the four-decimal form, so zero, small values and every negative
    // value go through the general form below.
    if (AValeur > 0.001)
        return ReelEnTexte(4, AValeur);
    // The general form of the platform: 15 significant digits, exponent
    // notation below 1E-4 or from 1E15.
    if (AValeur == 0 || !std::isfinite(AValeur))
        return AValeur == 0 ? QStringLiteral("0") : ReelEnTexte(0, AValeur);
    // Any digits beyond the fifteenth are dropped before formatting.
    const TChiffresSignificatifs sig = ChiffresSignificatifs(AValeur, 15);
    std::string chiffres = sig.Chiffres;
    // Trailing zeros are stripped, but at least one digit is always kept, so a single "0" digit
    // survives.
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    const int e = sig.Exposant;
    QString t = AValeur < 0 ? QStringLiteral("-") : QString();
    const QString d = QString::fromStdString(chiffres);
    // Exponent form. For example, digits "2" with exponent -9 give "2E-9", and digits "15" with
    // exponent -6 give "1.5E-6".
    if (e < -4 || e >= 15) {
        t += d.left(1);
        if (d.size() > 1)
            t += u'.' + d.mid(1);
        return t + u'E' + (e < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(e));
    }
    // For example, digits "5" with exponent -4 give "0." followed by three zeros and "5", which is
    // "0.0005".
    if (e < 0)
        return t + QStringLiteral("0.") + QString(-e - 1, u'0') + d;
    // Integer padded with zeros. For example, -5 (digits "5", exponent 0) gives "-5", and digits
    // "12" with exponent 3 give "1200".
    if (d.size() <= e + 1)
        return t + d + QString(e + 1 - d.size(), u'0');
    // Decimal point inside the digits. For example, -12.5 (digits "125", exponent 1) gives
    // "-12.5".
    return t + d.left(e + 1) + u'.' + d.mid(e + 1);
}

QString TDlg136::MessageErreur(int ACode)
{
    // The codes are grouped by kind: 1 for a cell that is not a number, 20 for SIN, 30s for EXP,
    // 40s for PULSE, 50s for PWL, 60 and 61 for SFFM, and 62 for the AC grid.
    switch (ACode) {
    case 1:
        return QStringLiteral("Erreur de conversion");
    case 20:
        return QStringLiteral("Fréquence non valide");
    case 30:
        return QStringLiteral("Cte tp montée TAU1 non valide");
    case 31:
        return QStringLiteral("Cte tp descente TAU2 non valide");
    case 40:
        return QStringLiteral("Tp. de montée TR non valide");
    case 41:
        return QStringLiteral("Tp. de descente TF non valide");
    case 42:
        return QStringLiteral("Largeur impulsion PW non valide");
    case 43:
        return QStringLiteral("Période PER non valide");
    case 44:
        return QStringLiteral("Période PER trop petite");
    case 50:
        return QStringLiteral("Temps non valide");
    case 51:
        return QStringLiteral("t non croissant");
    case 60:
        return QStringLiteral("F. porteuse FC non valide");
    case 61:
        return QStringLiteral("F. du signal FS non valide");
    case 62:
        return QStringLiteral("Amplitude doit être positive ou nulle");
    default:
        return QString();
    }
}

namespace {

// Gives the rows of a kind in grid order. DisposerGrille writes them and Verifier reads row i back
// into the same field, so adding or reordering an entry here changes both sides together. DC and
// PWL get no rows here: DC uses its own field and PWL uses its pairs.
std::vector<TLigneParam> LignesParam(TDlg136& d, TGenreStimuli genre)
{
    switch (genre) {
    case gsSIN:
        return {{"VO:Offset", "", &d.SIN.VO},
                {"VA:Amplitude", "", &d.SIN.VA},
                {"FREQ:Fréquence", "Hz", &d.SIN.FREQ},
                {"TD:Retard", "s", &d.SIN.TD},
                {"DF:Facteur amortissement", "1/s", &d.SIN.DF}};
    case gsSFFM:
        return {{"VO:Offset", "", &d.SFFM.VO},
                {"VA:Amplitude", "", &d.SFFM.VA},
                {"FC:Fréquence porteuse", "Hz", &d.SFFM.FC},
                {"MDI:Index de modulation", "-", &d.SFFM.MDI},
                {"FS:Fréquence du signal", "Hz", &d.SFFM.FS}};
    case gsEXP:
        return {{"V1:Valeur initiale", "", &d.EXP.V1},       {"V2:Amplitude impulsion", "", &d.EXP.V2},
                {"TD1:Tp retard montée", "s", &d.EXP.TD1},   {"TAU1:Cte de temps montée", "s", &d.EXP.TAU1},
                {"TD2:Tp retard descente", "s", &d.EXP.TD2}, {"TAU2:Cte de temps descente", "s", &d.EXP.TAU2}};
    case gsPULSE:
        return {{"V1:Valeur initiale", "", &d.PULSE.V1}, {"V2:Amplitude impulsion", "", &d.PULSE.V2},
                {"TD:Tp de retard", "s", &d.PULSE.TD},   {"TR:Tp de montée", "s", &d.PULSE.TR},
                {"TF:Tp de descente", "s", &d.PULSE.TF}, {"PW:Largeur impulsion", "s", &d.PULSE.PW},
                {"PER:Période", "s", &d.PULSE.PER}};
    default:
        return {};
    }
}

}  // namespace

TDlg136::TDlg136(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg136"));
    setWindowTitle(QStringLiteral("Définir un stimuli"));
    QFont fonte = font();
    fonte.setPixelSize(11);
    setFont(fonte);

    // The PWL pairs start as ten pairs at times 0 to 9 of any value from 0 to 9.
    for (int i = 0; i < TParamPWL::NbCoupleMax; ++i)
        PWL.Couple[size_t(i)] = {double(i), double(QRandomGenerator::global()->bounded(10))};
    // Of the fifty stored pairs, only the first ten are in use at the start.
    PWL.NbPoint = 10;

    auto* gbType = new QGroupBox(QStringLiteral("Type de source"));
    gbType->setObjectName(QStringLiteral("GBType"));
    RBT1 = Radio(QStringLiteral("RBT1"), QStringLiteral("Tension"));
    RBT2 = Radio(QStringLiteral("RBT2"), QStringLiteral("Courant"));
    RBT1->setChecked(true);
    FGroupeType = new QButtonGroup(this);
    FGroupeType->addButton(RBT1, 0);
    FGroupeType->addButton(RBT2, 1);
    {
        auto* l = new QHBoxLayout(gbType);
        l->addWidget(RBT1);
        l->addWidget(RBT2);
        l->addStretch(1);
    }

    auto* gbTemps = new QGroupBox(QStringLiteral("Analyse temporelle"));
    gbTemps->setObjectName(QStringLiteral("GBTemporel"));
    RBA1 = Radio(QStringLiteral("RBA1"), QStringLiteral("Continue"), QStringLiteral("DC"));
    RBA2 = Radio(QStringLiteral("RBA2"), QStringLiteral("Sinusoïdale"), QStringLiteral("SIN"));
    RBA3 = Radio(QStringLiteral("RBA3"), QStringLiteral("Linéaire par morceaux"), QStringLiteral("PWL"));
    RBA4 = Radio(QStringLiteral("RBA4"), QStringLiteral("Modulation de fréquence"), QStringLiteral("SFFM"));
    RBA5 = Radio(QStringLiteral("RBA5"), QStringLiteral("Exponentielle"), QStringLiteral("EXP"));
    RBA6 = Radio(QStringLiteral("RBA6"), QStringLiteral("Impulsion"), QStringLiteral("PULSE"));
    RBA1->setChecked(true);
    FGroupeGenre = new QButtonGroup(this);
    // The ids are the TGenreStimuli values themselves, so Genre() casts checkedId straight back to
    // the enum. The enum order and these ids must stay matched.
    FGroupeGenre->addButton(RBA1, gsDC);
    FGroupeGenre->addButton(RBA2, gsSIN);
    FGroupeGenre->addButton(RBA3, gsPWL);
    FGroupeGenre->addButton(RBA4, gsSFFM);
    FGroupeGenre->addButton(RBA5, gsEXP);
    FGroupeGenre->addButton(RBA6, gsPULSE);
    LabelA = Etiquette(QStringLiteral("LabelA"), QStringLiteral("Paramètre"));
    STat = new TCAOGrid;
    STat->setObjectName(QStringLiteral("STat"));
    STat->setMinimumSize(340, 200);
    B1 = Bouton<QPushButton>(QStringLiteral("B1"), QStringLiteral("Nouveau"));
    B2 = Bouton<QPushButton>(QStringLiteral("B2"), QStringLiteral("Retirer 1"));
    B3 = Bouton<QPushButton>(QStringLiteral("B3"), QStringLiteral("Retirer tout"));
    LPWL = Etiquette(QStringLiteral("LPWL"), QString());
    LPWL->setMinimumWidth(60);
    Button1 = Bouton<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Appliquer"));
    SBXLS = BoutonXLS(QStringLiteral("SBXLS"));
    {
        auto* genres = new QGridLayout;
        genres->addWidget(RBA1, 0, 0);
        genres->addWidget(RBA2, 1, 0);
        genres->addWidget(RBA3, 2, 0);
        genres->addWidget(RBA4, 0, 1);
        genres->addWidget(RBA5, 1, 1);
        genres->addWidget(RBA6, 2, 1);
        auto* pwl = new QHBoxLayout;
        pwl->addWidget(B1);
        pwl->addWidget(B2);
        pwl->addWidget(B3);
        pwl->addWidget(LPWL);
        pwl->addStretch(1);
        auto* bas = new QHBoxLayout;
        bas->addWidget(Button1);
        bas->addStretch(1);
        bas->addWidget(SBXLS);
        auto* l = new QVBoxLayout(gbTemps);
        l->addLayout(genres);
        l->addWidget(LabelA);
        l->addWidget(STat, 1);
        l->addLayout(pwl);
        l->addLayout(bas);
    }

    auto* gbDC = new QGroupBox(QStringLiteral("Valeur continue"));
    gbDC->setObjectName(QStringLiteral("GBContinu"));
    SNDC = new TSaisieNombre;
    SNDC->setObjectName(QStringLiteral("SNDC"));
    SNDC->SetMode(mReal);
    SNDC->SetNegatif(true);
    SNDC->SetNbDecimale(2);
    SNDC->SetMin(-100000);
    SNDC->SetMax(100000);
    SNDC->SetTexte1(QStringLiteral("Valeur"));
    SNDC->SetTexte2(QStringLiteral("V"));
    SNDC->SetSizeText(50);
    SNDC->SetValeurR(5);
    SNDC->SetValeurParDefaut({5, true});
    {
        auto* l = new QHBoxLayout(gbDC);
        l->addWidget(SNDC);
        l->addStretch(1);
    }

    auto* gbAC = new QGroupBox(QStringLiteral("Analyse fréquentielle"));
    gbAC->setObjectName(QStringLiteral("GBFrequentiel"));
    STaf = new TCAOGrid;
    STaf->setObjectName(QStringLiteral("STaf"));
    // Fixed to fit the AC grid's three rows of 24 pixels, plus 4.
    STaf->setFixedHeight(3 * 24 + 4);
    SpeedButton1 = BoutonXLS(QStringLiteral("SpeedButton1"));
    {
        auto* l = new QVBoxLayout(gbAC);
        l->addWidget(STaf);
        auto* b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(SpeedButton1);
        l->addLayout(b);
    }

    Im = new QLabel;
    Im->setObjectName(QStringLiteral("Im"));
    // The same size as FImage, so the pixmap is shown without scaling.
    Im->setFixedSize(LargeurGraphe, HauteurGraphe);

    const TBoutonsForme boutonsForme = CreerBoutonsForme();
    BitBtn1 = boutonsForme.OK;
    BitBtn2 = boutonsForme.Annuler;
    BitBtn3 = boutonsForme.Aide;

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(gbType);
    gauche->addWidget(gbTemps, 1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(Im);
    droite->addWidget(gbDC);
    droite->addWidget(gbAC);
    droite->addStretch(1);
    auto* haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(droite);
    auto* boutons = LigneBoutonsForme(boutonsForme);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(6, 6, 6, 6);
    forme->addLayout(haut, 1);
    forme->addLayout(boutons);

    // Allocated and filled here, so Graphe() returns a valid image even before the first Dessiner.
    FImage = QImage(LargeurGraphe, HauteurGraphe, QImage::Format_RGB32);
    FImage.fill(Gris);

    connect(FGroupeGenre, &QButtonGroup::idClicked, this, Garde([this] { RBAClick(); }));
    connect(FGroupeType, &QButtonGroup::idClicked, this, Garde([this] { RBTClick(); }));
    connect(SNDC, &TSaisieNombre::OnChange, this, Garde([this] { Dessiner(); }));
    // Editing a grid cell does not redraw by itself; "Appliquer" does, and that redraw is also the
    // step that takes the grid into the records.
    connect(Button1, &QPushButton::clicked, this, Garde([this] { Dessiner(); }));
    connect(B1, &QPushButton::clicked, this, Garde([this] { B1Click(); }));
    connect(B2, &QPushButton::clicked, this, Garde([this] { B2Click(); }));
    connect(B3, &QPushButton::clicked, this, Garde([this] { B3Click(); }));
    connect(SBXLS, &QToolButton::clicked, this, Garde([this] { SBXLSClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Garde([this] { SpeedButton1Click(); }));
    // OK accepts at once, without running Verifier. The records therefore hold what the last
    // Dessiner took, not any edits made after it.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([this] { BitBtn3Click(); }));
}

void TDlg136::showEvent(QShowEvent* e)
{
    // Filled and centred at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous()) {
        CentrerFiche(this);
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

void TDlg136::FormShow()
{
    ChargerGlyphesBoutons(this);
    // With S null, or a Special that is neither stimulus kind, the type buttons keep their current
    // state.
    if (S && S->Divers.Special == sStimuliV)
        RBT1->setChecked(true);
    else if (S && S->Divers.Special == sStimuliI)
        RBT2->setChecked(true);

    // Column 0 and row 0 are labels. Columns 1 to 3 are AC, Distorsion 1 and Distorsion 2; row 1
    // is the amplitude and row 2 the phase. VerifierAC reads the cells back as (column, row) in
    // this same layout.
    STaf->SetColCount(4);
    STaf->SetNombreColonne(4);
    STaf->SetRowCount(3);
    STaf->SetFixedRows(1);
    STaf->SetFixedCols(1);
    for (int c = 0; c < 4; ++c)
        STaf->SetColonne(c, ncString_center);
    STaf->SetCells(1, 0, QStringLiteral("AC"));
    STaf->SetCells(2, 0, QStringLiteral("Distorsion 1"));
    STaf->SetCells(3, 0, QStringLiteral("Distorsion 2"));
    STaf->SetCells(0, 1, QStringLiteral("Amplitude"));
    STaf->SetCells(0, 2, QStringLiteral("Phase (deg.)"));
    STaf->SetCells(1, 1, TexteValeur(AC.ACMAG));
    STaf->SetCells(1, 2, TexteValeur(AC.ACPHASE));
    STaf->SetCells(2, 1, TexteValeur(AC.DISTO1MAG));
    STaf->SetCells(2, 2, TexteValeur(AC.DISTO1PHASE));
    STaf->SetCells(3, 1, TexteValeur(AC.DISTO2MAG));
    STaf->SetCells(3, 2, TexteValeur(AC.DISTO2PHASE));
    STaf->setColumnWidth(0, 90);
    for (int c = 1; c < 4; ++c)
        STaf->setColumnWidth(c, 86);

    // The grid is laid out before Dessiner, because Verifier reads the cells just written;
    // otherwise it would read the rows of the previous kind.
    DisposerGrille();
    ActiverControles();
    Dessiner();
}

TGenreStimuli TDlg136::Genre() const
{
    const int id = FGroupeGenre->checkedId();
    // With no button checked, the id is -1, which falls back to DC.
    return id < 0 ? gsDC : TGenreStimuli(id);
}

QString TDlg136::Unite() const
{
    return RBT2->isChecked() ? QStringLiteral("A") : QStringLiteral("V");
}

void TDlg136::ActiverControles()
{
    const TGenreStimuli g = Genre();
    LabelA->setEnabled(g != gsDC);
    STat->setEnabled(g != gsDC);
    // The pair buttons and the count label are only used with PWL, since only PWL has a variable
    // number of rows.
    for (QWidget* w : std::initializer_list<QWidget*>{B1, B2, B3, LPWL})
        w->setEnabled(g == gsPWL);
}

void TDlg136::EcrireLPWL()
{
    // For example, 10 pairs display as "[ 10 )".
    LPWL->setText(QStringLiteral("[ ") + QString::number(PWL.NbPoint) + QStringLiteral(" ") + QStringLiteral(")"));
}

void TDlg136::DisposerGrille()
{
    const TGenreStimuli g = Genre();
    const QString unite = Unite();
    SNDC->SetTexte2(unite);
    STat->SetColCount(3);
    STat->SetNombreColonne(3);
    for (int c = 0; c < 3; ++c)
        STat->SetColonne(c, ncString_center);
    STat->SetFixedRows(1);
    STat->SetCells(0, 0, QStringLiteral("Paramètre"));
    // The middle column shows times for PWL and units for every other kind.
    STat->SetCells(1, 0, g == gsPWL ? QStringLiteral("Temps") : QStringLiteral("Unité"));
    STat->SetCells(2, 0, QStringLiteral("Valeur"));
    if (g == gsPWL) {
        STat->SetFixedCols(1);
        // Keeps between 2 and 49 pairs. A count of 0 shows 2 pairs, and the fiftieth stored pair
        // is never shown.
        PWL.NbPoint = std::clamp(PWL.NbPoint, 2, TParamPWL::NbCoupleMax - 1);
        STat->SetRowCount(PWL.NbPoint + 1);
        for (int i = 0; i < PWL.NbPoint; ++i) {
            STat->SetCells(0, i + 1, QStringLiteral("Couple [t,v] ") + QString::number(i + 1));
            STat->SetCells(1, i + 1, TexteValeur(PWL.Couple[size_t(i)].T));
            STat->SetCells(2, i + 1, TexteValeur(PWL.Couple[size_t(i)].V));
        }
        EcrireLPWL();
    } else {
        // The name and unit columns are fixed; only the value column is read back.
        STat->SetFixedCols(2);
        const std::vector<TLigneParam> lignes = LignesParam(*this, g);
        STat->SetRowCount(int(lignes.size()) + 1);
        for (size_t i = 0; i < lignes.size(); ++i) {
            const TLigneParam& l = lignes[i];
            const QString u = QString::fromUtf8(l.Unite);
            STat->SetCells(0, int(i) + 1, QString::fromUtf8(l.Nom));
            // For example, FREQ shows "Hz", VO shows the source's "V" or "A", and MDI shows an
            // empty cell.
            STat->SetCells(1, int(i) + 1, u.isEmpty() ? unite : u == u"-" ? QString() : u);
            STat->SetCells(2, int(i) + 1, TexteValeur(*l.Valeur));
        }
    }
    STat->setColumnWidth(0, 120);
    STat->viewport()->update();
}

// Stops at the first cell that is not a number, which can leave AValeurs partly filled; the caller
// then takes nothing.
bool TDlg136::LireColonne(int ANombre, std::vector<double>& AValeurs) const
{
    AValeurs.clear();
    for (int r = 1; r <= ANombre; ++r) {
        const QString t = STat->Cells(2, r);
        if (!EstReel(t))
            return false;
        AValeurs.push_back(TexteEnReel(t));
    }
    return true;
}

int TDlg136::Verifier()
{
    const TGenreStimuli g = Genre();
    if (g == gsDC)
        return SNDC->ValeurValide(false) ? 0 : 1;
    if (g == gsPWL) {
        // Every pair is read before any is taken. Equal times pass: they make
        // a vertical step.
        const int n = std::min(STat->RowCount() - 1, TParamPWL::NbCoupleMax);
        TParamPWL lu = PWL;
        for (int i = 0; i < n; ++i) {
            const QString t = STat->Cells(1, i + 1);
            const QString v = STat->Cells(2, i + 1);
            if (!EstReel(v))
                return 1;
            // A non-numeric value is reported with code 1 before its time is checked. Negative or
            // non-numeric times give 50.
            if (!EstReel(t) || TexteEnReel(t) < 0)
                return 50;
            lu.Couple[size_t(i)] = {TexteEnReel(t), TexteEnReel(v)};
            if (i > 0 && lu.Couple[size_t(i)].T < lu.Couple[size_t(i - 1)].T)
                return 51;
        }
        // Stored pairs beyond n keep their old values; only NbPoint limits what is used.
        lu.NbPoint = n;
        PWL = lu;
        return 0;
    }
    const std::vector<TLigneParam> lignes = LignesParam(*this, g);
    std::vector<double> valeurs;
    if (!LireColonne(int(lignes.size()), valeurs))
        return 1;
    // All values are stored before the range checks below, so a range failure (for example FREQ 0,
    // code 20) still leaves the new values in the record. Only a non-numeric cell leaves the
    // record unchanged.
    for (size_t i = 0; i < lignes.size(); ++i)
        *lignes[i].Valeur = valeurs[i];
    switch (g) {
    case gsSIN:
        return SIN.FREQ <= 0 ? 20 : 0;
    case gsEXP:
        // TAU2 is checked before TAU1, so when both are invalid the code is 31.
        if (EXP.TAU2 <= 0)
            return 31;
        return EXP.TAU1 <= 0 ? 30 : 0;
    case gsPULSE: {
        const TParamPULSE& p = PULSE;
        // The sum check comes first, so PER 0 with positive other times gives 44, not 43. The
        // defaults pass: 2e-9 + 1e-12 + 50e-9 + 1e-12 is about 52e-9, which is below 100e-9.
        if (p.PER <= p.TD + p.TR + p.PW + p.TF)
            return 44;
        if (p.PER <= 0)
            return 43;
        if (p.PW <= 0)
            return 42;
        if (p.TF <= 0)
            return 41;
        return p.TR <= 0 ? 40 : 0;
    }
    case gsSFFM:
        // FS is checked before FC, so when both are invalid the code is 61.
        if (SFFM.FS <= 0)
            return 61;
        return SFFM.FC <= 0 ? 60 : 0;
    default:
        return 0;
    }
}

int TDlg136::VerifierAC()
{
    double v[3][2];
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) {
            const QString t = STaf->Cells(c, r);
            if (!EstReel(t))
                return 0;
            v[c - 1][r - 1] = TexteEnReel(t);
        }
    // v[c-1] holds column c's amplitude and phase, matching the record's field order of magnitude
    // then phase for AC, Distorsion 1 and Distorsion 2.
    AC = {v[0][0], v[0][1], v[1][0], v[1][1], v[2][0], v[2][1]};
    // Phases are not checked. A negative magnitude is stored in AC before code 62 is returned.
    return AC.ACMAG < 0 || AC.DISTO1MAG < 0 || AC.DISTO2MAG < 0 ? 62 : 0;
}

// Runs only after Verifier returned 0, so FREQ, FC, TAU1 and TAU2 are positive and the divisions
// below are defined.
void TDlg136::CalculerEchantillons()
{
    FEchantillons.clear();
    FTempsMarques.clear();
    const double pi2 = 2 * std::numbers::pi;
    auto calculer = [this](double T, auto valeur) {
        for (int k = 0; k < NbEchantillons; ++k) {
            // Sample k is at time k·T/100 for k from 0 to 99, so the last sample falls at 0.99·T
            // rather than at T.
            const double t = k * T / NbEchantillons;
            FEchantillons.emplace_back(t, valeur(t));
        }
    };
    auto quarts = [this](double T) { FTempsMarques = {T / 4, T / 2, 3 * T / 4}; };
    switch (Genre()) {
    case gsSIN: {
        const TParamSIN p = SIN;
        // Covers the delay plus four periods. With the defaults (FREQ 1000, TD 0), T is 4 ms,
        // samples are 40 µs apart, and the marks fall at 1, 2 and 3 ms.
        const double T = 4 / p.FREQ + p.TD;
        calculer(T, [&](double t) {
            if (t < p.TD)
                return p.VO;
            return p.VO + p.VA * std::exp(-(t - p.TD) * p.DF) * std::sin(pi2 * p.FREQ * (t - p.TD));
        });
        quarts(T);
        break;
    }
    case gsSFFM: {
        const TParamSFFM p = SFFM;
        const double T = 4 / p.FC;
        calculer(T,
                 [&](double t) { return p.VO + p.VA * std::sin(pi2 * p.FC * t + p.MDI * std::sin(pi2 * p.FS * t)); });
        quarts(T);
        break;
    }
    case gsEXP: {
        const TParamEXP p = EXP;
        // Covers the fall delay plus six fall time constants. With the defaults, 6 × 40e-9 + 60e-9
        // gives 300 ns.
        const double T = 6 * p.TAU2 + p.TD2;
        calculer(T, [&](double t) {
            if (t < p.TD1)
                return p.V1;
            double v = p.V1 + (p.V2 - p.V1) * (1 - std::exp(-(t - p.TD1) / p.TAU1));
            if (t >= p.TD2)
                v += (p.V1 - p.V2) * (1 - std::exp(-(t - p.TD2) / p.TAU2));
            return v;
        });
        FTempsMarques = {p.TD1, p.TD2};
        break;
    }
    case gsPULSE: {
        const TParamPULSE p = PULSE;
        // Only the six corners of one period are stored, not 100 samples. Verifier ensures PER is
        // past the falling edge, so the times never decrease.
        FEchantillons = {{0, p.V1},
                         {p.TD, p.V1},
                         {p.TD + p.TR, p.V2},
                         {p.TD + p.TR + p.PW, p.V2},
                         {p.TD + p.TR + p.PW + p.TF, p.V1},
                         {p.PER, p.V1}};
        FTempsMarques = {p.TD, p.TD + p.TR + p.PW};
        break;
    }
    case gsPWL:
        for (int i = 0; i < PWL.NbPoint && i < TParamPWL::NbCoupleMax; ++i)
            FEchantillons.emplace_back(PWL.Couple[size_t(i)].T, PWL.Couple[size_t(i)].V);
        if (!FEchantillons.empty())
            quarts(FEchantillons.back().x());
        break;
    default:
        break;
    }
}

void TDlg136::DessinerErreur(QPainter& p, int ACode)
{
    p.setPen(Qt::red);
    p.setFont(Police(30, true, false));
    Ecrire(p, 100, 10, QStringLiteral("ERREUR"));
    p.setFont(Police(17, true, false));
    // Both checks draw their message at this same fixed place, so when both fail the AC message is
    // painted over the transient one.
    Ecrire(p, 55, 50, MessageErreur(ACode));
}

void TDlg136::DessinerDC(QPainter& p)
{
    const int W = FImage.width();
    const int H = FImage.height();
    const double v = SNDC->ValeurR();
    // Not to scale: a positive value sits 50 pixels above the axis, a negative one 50 pixels
    // below, and zero on the axis.
    const int y = v > 0 ? H / 2 - 50 : v < 0 ? H / 2 + 50 : H / 2;
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(MargeGauche, y, W, y);
    p.setPen(Qt::black);
    p.setFont(Police(20, false, false));
    // The label ends at x 45, just left of the vertical axis at 50, and is centred on the line's
    // height.
    EcrireADroite(p, 45, y - QFontMetrics(p.font()).height() / 2, TexteValeur(v));
}

void TDlg136::DessinerCourbe(QPainter& p)
{
    if (FEchantillons.empty())
        return;
    const int W = FImage.width();
    const int H = FImage.height();
    double vmin = FEchantillons.front().y();
    double vmax = vmin;
    for (const QPointF& e : FEchantillons) {
        vmin = std::min(vmin, e.y());
        vmax = std::max(vmax, e.y());
    }
    double R = std::fabs(vmax - vmin);
    if (vmax == vmin)
        R = vmax != 0 ? std::fabs(vmax) : 3;
    // A last time of 0 (or a range that is not finite) divides nothing: the
    // points then stand on the axis.
    const double tDernier = FEchantillons.back().x();
    auto X = [&](double t) {
        if (tDernier == 0 || !std::isfinite(tDernier))
            return MargeGauche;
        // The last sample's time maps to the right edge. For example, with W 420, a time at half
        // of tDernier lands at 50 + 185 = 235.
        return MargeGauche + Pixel(t * (W - MargeGauche) / tDernier);
    };
    // Value 0 stays on the horizontal axis, and a value of 1.2·R reaches the top. For example,
    // with R = 2, Y(1) is 140 − lrint(58.33) = 82 and Y(−1) is 198.
    auto Y = [&](double v) { return H / 2 - Pixel(v * (H * 0.5) / (1.2 * R)); };

    p.setPen(QPen(Qt::red, 2));
    for (size_t i = 1; i < FEchantillons.size(); ++i)
        p.drawLine(X(FEchantillons[i - 1].x()), Y(FEchantillons[i - 1].y()), X(FEchantillons[i].x()),
                   Y(FEchantillons[i].y()));

    QPen pointille(Qt::blue, 1, Qt::DotLine);
    p.setFont(Police(20, false, true));
    // Dotted lines mark the lowest and highest values, each labelled to the left of the axis.
    for (double v : {vmin, vmax}) {
        const int y = Y(v);
        p.setPen(pointille);
        p.drawLine(MargeGauche, y, W, y);
        p.setPen(Qt::blue);
        EcrireADroite(p, 45, y - 10, TexteValeur(v));
    }
    const QFontMetrics fm(p.font());
    for (double t : FTempsMarques) {
        const int x = X(t);
        p.setPen(pointille);
        // The dotted line stops 20 pixels above the bottom to leave room for the time label
        // centred beneath it.
        p.drawLine(x, 0, x, H - 20);
        p.setPen(Qt::blue);
        const QString texte = TexteValeur(t);
        Ecrire(p, x - fm.horizontalAdvance(texte) / 2, H - 20, texte);
    }
}

void TDlg136::Dessiner()
{
    const int W = FImage.width();
    const int H = FImage.height();
    FImage.fill(Gris);
    // Cleared before any check, so after an error or with DC, Echantillons() and TempsMarques()
    // are empty.
    FEchantillons.clear();
    FTempsMarques.clear();
    FMessage.clear();
    QPainter p(&FImage);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Gris);
    p.drawRect(0, 0, W - 1, H - 1);
    // The axes with their arrowheads.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(MargeGauche, 0, MargeGauche, H);
    p.drawLine(MargeGauche, H / 2, W, H / 2);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // The arrowheads sit at the top of the vertical axis at x 50 and at the right end of the
    // horizontal axis.
    p.drawPolygon(QPolygon({QPoint(45, 10), QPoint(55, 10), QPoint(50, 0)}));
    p.drawPolygon(QPolygon({QPoint(W - 10, H / 2 - 5), QPoint(W - 10, H / 2 + 5), QPoint(W, H / 2)}));
    p.setBrush(Qt::NoBrush);

    const int code = Verifier();
    if (code != 0) {
        FMessage = MessageErreur(code);
        DessinerErreur(p, code);
    } else if (Genre() == gsDC) {
        DessinerDC(p);
    } else {
        CalculerEchantillons();
        DessinerCourbe(p);
    }
    // The AC grid is checked on every draw, even after a transient error. FMessage keeps the
    // transient reason when there is one.
    const int codeAC = VerifierAC();
    if (codeAC != 0) {
        if (FMessage.isEmpty())
            FMessage = MessageErreur(codeAC);
        DessinerErreur(p, codeAC);
    }
    p.end();
    Im->setPixmap(QPixmap::fromImage(FImage));
}

void TDlg136::RBAClick()
{
    // Enabling comes first, then the grid is laid out from the new kind's record, then the preview
    // is drawn, which reads that fresh grid.
    ActiverControles();
    DisposerGrille();
    Dessiner();
}

void TDlg136::RBTClick()
{
    // Only the unit labels change, and no values move, so nothing is redrawn.
    DisposerGrille();
}

void TDlg136::B1Click()
{
    // The row count includes the header. For example, with 10 pairs (11 rows), the new row 11 is
    // labelled "Couple [t,v] 11" with time 11 and value 0. Rows stop at 50.
    const int n = STat->RowCount();
    if (n < TParamPWL::NbCoupleMax) {
        STat->SetRowCount(n + 1);
        STat->SetCells(0, n, QStringLiteral("Couple [t,v] ") + QString::number(n));
        STat->SetCells(1, n, QString::number(n));
        STat->SetCells(2, n, QStringLiteral("0"));
    }
    // NbPoint follows the grid, but the new pair enters the record only when Dessiner runs
    // Verifier.
    PWL.NbPoint = STat->RowCount() - 1;
    EcrireLPWL();
}

void TDlg136::B2Click()
{
    // At least three rows, meaning two pairs, are always kept; only the last row is dropped.
    if (STat->RowCount() > 3)
        STat->SetRowCount(STat->RowCount() - 1);
    PWL.NbPoint = STat->RowCount() - 1;
    EcrireLPWL();
}

void TDlg136::B3Click()
{
    // Keeps the first two pairs' rows and redraws, so Verifier takes just those two pairs.
    STat->SetRowCount(3);
    PWL.NbPoint = 2;
    EcrireLPWL();
    Dessiner();
}

void TDlg136::SBXLSClick()
{
    // Both exports propose the document's file name.
    SauverGrilleXLS(*STat, FileName, this);
}

void TDlg136::SpeedButton1Click()
{
    SauverGrilleXLS(*STaf, FileName, this);
}

void TDlg136::BitBtn3Click()
{
    // Opens the help topic for this dialog in the active language.
    AfficherAide(LangueActive(), QStringLiteral("Dlg_Stimuli"));
}
