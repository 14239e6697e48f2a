/*
 * Tests the stimulus dialog on a source symbol: how values are written as text, the checks of each
 * waveform kind and the message the preview shows, the piecewise-linear pairs and their buttons,
 * the drawn graph, the AC grid, and export of both grids to spreadsheet files. Each test runs the
 * dialog modally through Executer, whose script gets the open dialog; typed cells are only read
 * back when Button1 is clicked, which recomputes samples, time marks and message. A message
 * recorder catches any box shown, so tests can check that none appeared.
 */
#include "dialogs/dlg136.h"
#include "dialogs/exportxls.h"

#include "foundation/ui/caogrid.h"
#include "foundation/ui/saisienombre.h"
#include "schematic/symbole.h"

#include "foundation_ui/executeurscripte.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

/// The stimulus dialog on a voltage source, run through the modal executor.
class Stimuli : public TEtatProgrammeTest
{
protected:
    // Every test starts from a voltage source; the unit cells read "V" until RBT2 switches the
    // kind to current.
    void SetUp() override { Source.Divers.Special = sStimuliV; }

    // The executor stands in for the modal loop and hands the dialog to the script, so all checks
    // run while it is open; the dialog's result lands in Resultat.
    void Executer(const std::function<void(TDlg136&)>& script)
    {
        // A new dialog for each call, so the cases of a loop start from the dialog's defaults;
        // Source itself is shared by them.
        TDlg136 dlg;
        dlg.S = &Source;
        // The folder and base name offered for exports come from this: GridsGoToSpreadsheets
        // expects "/tmp/plan.xlsx".
        dlg.FileName = QStringLiteral("/tmp/plan.dv5");
        // A reference dynamic_cast throws std::bad_cast if the dialog handed over is not a
        // TDlg136.
        TExecuteurScripte executeur([&](QDialog& d) { script(dynamic_cast<TDlg136&>(d)); });
        Resultat = ExecuterModal(dlg);
    }

    // Clicks 6 pixels in from the left edge at half height rather than at the centre QTest uses by
    // default.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    /// Types a cell's text and applies it.
    static void Appliquer(TDlg136& d, int colonne, int ligne, const QString& texte)
    {
        // Setting a cell checks nothing; the click on Button1 reads the grid into the record and
        // redraws.
        d.STat->SetCells(colonne, ligne, texte);
        Cliquer(d.Button1);
    }

    // The symbol whose stimuli are edited, kept for the whole test.
    TSymbole Source;
    // Collects messages that would have been shown in a box; several tests expect it to stay
    // empty.
    TEnregistreurMessages Messages;
    // Stays -1 until Executer stores the dialog's result.
    int Resultat = -1;
};

// Picks the button at the kind's numeric value, so the order of TGenreStimuli must match RBA1 to
// RBA6.
QRadioButton* Genre(TDlg136& d, TGenreStimuli g)
{
    QRadioButton* r[] = {d.RBA1, d.RBA2, d.RBA3, d.RBA4, d.RBA5, d.RBA6};
    return r[g];
}

}  // namespace

TEST(TexteValeurStimuli, SmallValuesInTheGeneralForm)
{
    // Up to four decimals are kept (1.23456789 gives 1.2346, 4.00001 gives 4); from 1E-5 down, the
    // exponent form with a capital E is used, while 0.0001 and large values such as 1e16 stay
    // plain.
    const struct
    {
        double Valeur;
        const char* Texte;
    } cas[] = {
        {2e-9, "2E-9"},
        {30e-9, "3E-8"},
        {1e-12, "1E-12"},
        {-2.5e-12, "-2.5E-12"},
        {0.001, "0.001"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0, "0"},
        {-1, "-1"},
        {-1234.5, "-1234.5"},
        {0.5, "0.5"},
        {1000, "1000"},
        {1.23456789, "1.2346"},
        {4.00001, "4"},
        {-0.1, "-0.1"},
        {1e16, "10000000000000000"},
    };
    // The value is streamed on failure so the failing case is named.
    for (const auto& c : cas)
        EXPECT_EQ(TDlg136::TexteValeur(c.Valeur), QString::fromUtf8(c.Texte)) << c.Valeur;
}

// The checks of every kind, in their order, with the message the preview
// shows; the dialog shows no box.
TEST_F(Stimuli, ChecksOfTheParameters)
{
    // A parameter row and the text typed into its value column, column 2.
    struct Cellule
    {
        int Ligne;
        const char* Texte;
    };
    // An empty message means the parameters pass. Only one message shows: for EXP, with rows 4 and
    // 6 both at 0 the TAU2 message is the one shown, although row 4 alone gives the TAU1 one.
    const struct
    {
        TGenreStimuli Genre;
        std::vector<Cellule> Cellules;
        const char* Message;
    } cas[] = {
        {gsSIN, {}, ""},
        {gsSIN, {{3, "0"}}, "Fréquence non valide"},
        {gsSIN, {{3, "-5"}}, "Fréquence non valide"},
        {gsSIN, {{2, "abc"}}, "Erreur de conversion"},
        {gsSIN, {{2, "2,5"}}, "Erreur de conversion"},
        {gsSIN, {{2, ""}}, "Erreur de conversion"},
        {gsSIN, {{2, "inf"}}, "Erreur de conversion"},
        {gsSIN, {{2, "nan"}}, "Erreur de conversion"},
        {gsSIN, {{2, "1e999"}}, "Erreur de conversion"},
        {gsEXP, {}, ""},
        {gsEXP, {{4, "0"}, {6, "0"}}, "Cte tp descente TAU2 non valide"},
        {gsEXP, {{4, "-1E-9"}}, "Cte tp montée TAU1 non valide"},
        {gsPULSE, {}, ""},
        {gsPULSE, {{3, "0"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "3"}}, "Période PER trop petite"},
        {gsPULSE, {{3, "-1"}, {7, "0"}}, "Période PER non valide"},
        {gsPULSE, {{6, "0"}}, "Largeur impulsion PW non valide"},
        {gsPULSE, {{5, "0"}}, "Tp. de descente TF non valide"},
        {gsPULSE, {{4, "0"}}, "Tp. de montée TR non valide"},
        {gsSFFM, {}, ""},
        {gsSFFM, {{3, "0"}, {5, "0"}}, "F. du signal FS non valide"},
        {gsSFFM, {{3, "-1000"}}, "F. porteuse FC non valide"},
        {gsSFFM, {{4, "1E999"}}, "Erreur de conversion"},
    };
    // Each case gets its own dialog, so cells typed by one case do not carry into the next.
    for (const auto& c : cas) {
        Executer([&](TDlg136& d) {
            Cliquer(Genre(d, c.Genre));
            for (const Cellule& cellule : c.Cellules)
                d.STat->SetCells(2, cellule.Ligne, QString::fromUtf8(cellule.Texte));
            Cliquer(d.Button1);
            EXPECT_EQ(d.MessageGraphe(), QString::fromUtf8(c.Message))
                << c.Genre << " " << (c.Cellules.empty() ? "" : c.Cellules[0].Texte);
            // A failed check leaves no samples; *c.Message != 0 is true for a non-empty message.
            EXPECT_EQ(d.Echantillons().empty(), *c.Message != 0);
        });
    }
    EXPECT_TRUE(Messages.Messages.empty());
}

// Column 1 holds times and column 2 values; a negative or unreadable time gives "Temps non
// valide", an unreadable value a conversion error.
TEST_F(Stimuli, PiecewiseLinearTimes)
{
    const struct
    {
        std::vector<const char*> Temps;
        std::vector<const char*> Valeurs;
        const char* Message;
    } cas[] = {
        {{"0", "1", "2"}, {"0", "5", "0"}, ""},
        // Equal times make a vertical step.
        {{"0", "1", "1"}, {"0", "5", "0"}, ""},
        {{"0", "2", "1"}, {"0", "5", "0"}, "t non croissant"},
        {{"0", "abc", "2"}, {"0", "5", "0"}, "Temps non valide"},
        {{"0", "-1", "2"}, {"0", "5", "0"}, "Temps non valide"},
        {{"0", "1", "2"}, {"0", "x", "0"}, "Erreur de conversion"},
        {{"0", "1", "2"}, {"0", "inf", "0"}, "Erreur de conversion"},
        // A last time of 0 divides nothing.
        {{"0", "0", "0"}, {"1", "1", "1"}, ""},
    };
    for (const auto& c : cas) {
        Executer([&](TDlg136& d) {
            // RBA3 picks the piecewise-linear kind, B3 cuts the pairs down to 2 and B1 adds one,
            // leaving exactly 3 rows to fill.
            Cliquer(d.RBA3);
            Cliquer(d.B3);
            Cliquer(d.B1);
            for (int i = 0; i < 3; ++i) {
                d.STat->SetCells(1, i + 1, QString::fromUtf8(c.Temps[size_t(i)]));
                d.STat->SetCells(2, i + 1, QString::fromUtf8(c.Valeurs[size_t(i)]));
            }
            Cliquer(d.Button1);
            EXPECT_EQ(d.MessageGraphe(), QString::fromUtf8(c.Message)) << c.Temps[1] << " " << c.Valeurs[1];
            // Only cases that pass have their point and sample counts checked.
            if (*c.Message == 0) {
                EXPECT_EQ(d.PWL.NbPoint, 3);
                EXPECT_EQ(d.Echantillons().size(), 3u);
            }
        });
    }
}

// "Nouveau" stops adding at 49 pairs, "Retirer 1" at 2; "Retirer tout"
// leaves 2.
TEST_F(Stimuli, PiecewiseLinearButtons)
{
    Executer([&](TDlg136& d) {
        // B1 stays disabled until the piecewise-linear kind is chosen; that kind starts with 10
        // pairs at times 0 to 9.
        EXPECT_FALSE(d.B1->isEnabled());
        Cliquer(d.RBA3);
        EXPECT_TRUE(d.B1->isEnabled());
        EXPECT_TRUE(d.LPWL->isEnabled());
        EXPECT_EQ(d.PWL.NbPoint, 10);
        EXPECT_EQ(d.LPWL->text(), u"[ 10 )");
        EXPECT_EQ(d.STat->Cells(0, 10), u"Couple [t,v] 10");
        EXPECT_EQ(d.STat->Cells(1, 0), u"Temps");
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(d.PWL.Couple[size_t(i)].T, i);
            EXPECT_GE(d.PWL.Couple[size_t(i)].V, 0);
            EXPECT_LE(d.PWL.Couple[size_t(i)].V, 9);
        }
        // 10 + 45 would make 55 pairs; adding stops at 49.
        for (int i = 0; i < 45; ++i)
            Cliquer(d.B1);
        EXPECT_EQ(d.PWL.NbPoint, 49);
        // One grid row per pair plus the header row: 49 pairs, 50 rows.
        EXPECT_EQ(d.STat->RowCount(), 50);
        EXPECT_EQ(d.LPWL->text(), u"[ 49 )");
        EXPECT_EQ(d.STat->Cells(0, 49), u"Couple [t,v] 49");
        Cliquer(d.Button1);
        EXPECT_EQ(d.MessageGraphe(), QString());
        EXPECT_EQ(d.Echantillons().size(), 49u);
        // Sixty removals from 49 would go below zero; removing stops at 2 pairs, 3 rows.
        for (int i = 0; i < 60; ++i)
            Cliquer(d.B2);
        EXPECT_EQ(d.PWL.NbPoint, 2);
        EXPECT_EQ(d.STat->RowCount(), 3);
        // Two additions make 4 pairs, so that B3 has pairs to remove before it falls back to 2.
        Cliquer(d.B1);
        Cliquer(d.B1);
        Cliquer(d.B3);
        EXPECT_EQ(d.PWL.NbPoint, 2);
        EXPECT_EQ(d.LPWL->text(), u"[ 2 )");
        EXPECT_EQ(d.Echantillons().size(), 2u);
    });
}

// The default sine: four periods of 1 kHz over 4 ms, 100 samples 0.04 ms
// apart, dotted lines at the extremes and at 1, 2 and 3 ms.
TEST_F(Stimuli, DefaultSine)
{
    Executer([&](TDlg136& d) {
        EXPECT_TRUE(d.RBT1->isChecked());
        // The parameter grid is disabled until a kind that has parameters is chosen.
        EXPECT_FALSE(d.STat->isEnabled());
        Cliquer(d.RBA2);
        EXPECT_TRUE(d.STat->isEnabled());
        EXPECT_EQ(d.STat->Cells(0, 3), u"FREQ:Fréquence");
        EXPECT_EQ(d.STat->Cells(1, 1), u"V");
        EXPECT_EQ(d.STat->Cells(1, 5), u"1/s");
        EXPECT_EQ(d.STat->Cells(2, 3), u"1000");
        const auto& e = d.Echantillons();
        ASSERT_EQ(e.size(), 100u);
        // Starting both bounds at 0 is harmless here, since the sine passes both sides of 0.
        double vmin = 0;
        double vmax = 0;
        for (size_t k = 0; k < e.size(); ++k) {
            EXPECT_NEAR(e[k].x(), k * 0.04e-3, 1e-12) << k;
            vmin = std::min(vmin, e[k].y());
            vmax = std::max(vmax, e[k].y());
        }
        EXPECT_NEAR(vmin, -1, 0.01);
        EXPECT_NEAR(vmax, 1, 0.01);
        ASSERT_EQ(d.TempsMarques().size(), 3u);
        EXPECT_NEAR(d.TempsMarques()[0], 1e-3, 1e-12);
        EXPECT_NEAR(d.TempsMarques()[1], 2e-3, 1e-12);
        EXPECT_NEAR(d.TempsMarques()[2], 3e-3, 1e-12);
        // The curve is red; the 1 ms line blue dotted, at x = 50 + round(1 / 3.96 x 370).
        const QImage& g = d.Graphe();
        int rouges = 0;
        for (int x = 51; x < g.width(); ++x)
            for (int y = 0; y < g.height(); ++y)
                rouges += g.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_GT(rouges, 300);
        int bleus = 0;
        // The bottom 20 rows are left out of the count of blue pixels.
        for (int y = 0; y < g.height() - 20; ++y)
            bleus += g.pixelColor(50 + 93, y) == QColor(Qt::blue);
        EXPECT_GT(bleus, 20);
        // The unit follows the source kind.
        Cliquer(d.RBT2);
        EXPECT_EQ(d.STat->Cells(1, 1), u"A");
        EXPECT_EQ(d.SNDC->Texte2(), u"A");
    });
}

TEST_F(Stimuli, ConstantValueAndExponential)
{
    Executer([&](TDlg136& d) {
        // The pointer is held across edits because setting the value's text redraws the same image
        // with no click on Button1.
        const QImage* g = &d.Graphe();
        // In these cases a positive value is drawn 50 pixels above mid-height, 0 on it and -3 50
        // pixels below.
        const int milieu = TDlg136::HauteurGraphe / 2;
        EXPECT_EQ(d.MessageGraphe(), QString());
        EXPECT_EQ(g->pixelColor(200, milieu - 50), QColor(Qt::red));
        // A value of 0 draws its line on the horizontal axis.
        d.SNDC->E->setText(QStringLiteral("0"));
        EXPECT_EQ(g->pixelColor(200, milieu), QColor(Qt::red));
        EXPECT_NE(g->pixelColor(200, milieu - 50), QColor(Qt::red));
        d.SNDC->E->setText(QStringLiteral("-3"));
        EXPECT_EQ(g->pixelColor(200, milieu + 50), QColor(Qt::red));
        d.SNDC->E->setText(QStringLiteral("abc"));
        EXPECT_EQ(d.MessageGraphe(), u"Erreur de conversion");

        // The exponential stays at V1 until TD1.
        d.SNDC->E->setText(QStringLiteral("5"));
        Cliquer(d.RBA5);
        // Row 5 at 2E-7 and row 3 at 1E-7 give the two time marks.
        d.STat->SetCells(2, 5, QStringLiteral("2E-7"));
        Appliquer(d, 2, 3, QStringLiteral("1E-7"));
        EXPECT_EQ(d.MessageGraphe(), QString());
        ASSERT_EQ(d.Echantillons().size(), 100u);
        int avant = 0;
        for (const QPointF& e : d.Echantillons())
            if (e.x() < 1e-7) {
                ++avant;
                EXPECT_EQ(e.y(), 1);
            } else {
                EXPECT_GT(e.y(), 1);
            }
        // Of the 100 samples, 23 come before 1E-7 and hold V1 = 1; every later one lies above it.
        EXPECT_EQ(avant, 23);
        EXPECT_EQ(d.TempsMarques(), (std::vector<double>{1e-7, 2e-7}));
    });
}

// A cell that is not a number leaves the record as it was; a rule that
// fails keeps the values taken.
TEST_F(Stimuli, RecordsKeepTheirValuesOnAConversionError)
{
    Executer([&](TDlg136& d) {
        Cliquer(d.RBA6);
        // Row 1 holds V1 and row 2 V2 of the pulse.
        Appliquer(d, 2, 1, QStringLiteral("0.25"));
        EXPECT_EQ(d.PULSE.V1, 0.25);
        d.STat->SetCells(2, 2, QStringLiteral("3"));
        Appliquer(d, 2, 1, QStringLiteral("x"));
        // The unreadable row 1 stops the read, so the 3 typed into row 2 is not taken either and
        // V2 keeps 2.
        EXPECT_EQ(d.PULSE.V1, 0.25);
        EXPECT_EQ(d.PULSE.V2, 2);
        d.STat->SetCells(2, 1, QStringLiteral("0"));
        Appliquer(d, 2, 4, QStringLiteral("0"));
        EXPECT_EQ(d.MessageGraphe(), u"Tp. de montée TR non valide");
        // The failing rule still leaves the values read in the record: TR is 0 and V2 is 3.
        EXPECT_EQ(d.PULSE.TR, 0);
        EXPECT_EQ(d.PULSE.V2, 3);
        // Changing kind lays the grid out again from the record.
        Cliquer(d.RBA2);
        // Leaving the kind and coming back rewrites the cells from the record, including the
        // untouched row 3 as "2E-9".
        Cliquer(d.RBA6);
        EXPECT_EQ(d.STat->Cells(2, 1), u"0");
        EXPECT_EQ(d.STat->Cells(2, 2), u"3");
        EXPECT_EQ(d.STat->Cells(2, 3), u"2E-9");
    });
}

TEST_F(Stimuli, FrequencyAnalysis)
{
    Executer([&](TDlg136& d) {
        // The AC grid has a column for AC and each distortion, rows for amplitude and phase.
        EXPECT_EQ(d.STaf->Cells(1, 0), u"AC");
        EXPECT_EQ(d.STaf->Cells(3, 0), u"Distorsion 2");
        EXPECT_EQ(d.STaf->Cells(0, 2), u"Phase (deg.)");
        d.STaf->SetCells(2, 1, QStringLiteral("0.5"));
        d.STaf->SetCells(2, 2, QStringLiteral("-90"));
        Cliquer(d.Button1);
        EXPECT_EQ(d.MessageGraphe(), QString());
        EXPECT_EQ(d.AC.DISTO1MAG, 0.5);
        EXPECT_EQ(d.AC.DISTO1PHASE, -90);
        d.STaf->SetCells(2, 1, QStringLiteral("-0.5"));
        Cliquer(d.Button1);
        EXPECT_EQ(d.MessageGraphe(), u"Amplitude doit être positive ou nulle");
        // Not a number: the record stays, nothing is said.
        d.STaf->SetCells(2, 1, QStringLiteral("abc"));
        d.STaf->SetCells(3, 1, QStringLiteral("7"));
        Cliquer(d.Button1);
        EXPECT_EQ(d.MessageGraphe(), QString());
        // The unreadable cell stops the read: DISTO1MAG keeps -0.5 from the failed rule and the 7
        // typed for distortion 2 is not taken.
        EXPECT_EQ(d.AC.DISTO1MAG, -0.5);
        EXPECT_EQ(d.AC.DISTO2MAG, 0);
        // BitBtn1 closes the dialog, giving the Accepted result checked below.
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(Resultat, QDialog::Accepted);
}

TEST_F(Stimuli, GridsGoToSpreadsheets)
{
    QTemporaryDir dossier;
    QStringList proposes;
    // The file chooser is replaced: it records the folder and name proposed and returns
    // grille1.csv, then grille2.csv, in the temporary folder.
    TGardeService<QString(QWidget*, const QString&, const QString&)> choix(
        ServiceChoixFichierExport(), [&](QWidget*, const QString& d, const QString& nom) {
            proposes << d + nom;
            return dossier.filePath(QStringLiteral("grille%1.csv").arg(proposes.size()));
        });
    Executer([&](TDlg136& d) {
        Cliquer(d.RBA2);
        QTest::mouseClick(d.SBXLS, Qt::LeftButton);
        QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
    });
    // The parameter grid and then the AC grid are exported, each offered the plan's name with the
    // .xlsx suffix.
    EXPECT_EQ(proposes, QStringList({"/tmp/plan.xlsx", "/tmp/plan.xlsx"}));
    QFile f1(dossier.filePath(QStringLiteral("grille1.csv")));
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    // Windows-1252, as every CSV file whose characters all fit there.
    const QByteArray sin = f1.readAll();
    // In Windows-1252, bytes E8 and E9 are "è" and "é"; cells are split by semicolons and rows end
    // with CR LF.
    EXPECT_TRUE(sin.startsWith("Param\xE8tre;")) << sin.toStdString();
    EXPECT_TRUE(sin.contains("FREQ:Fr\xE9quence;Hz;1000\r\n")) << sin.toStdString();
    QFile f2(dossier.filePath(QStringLiteral("grille2.csv")));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f2.readAll().contains("Amplitude;0;0;0\r\n"));
    EXPECT_TRUE(Messages.Messages.empty());
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the dialog are written
// there: stimuli_sin.png (the default sine), stimuli_pulse_erreur.png (a
// pulse whose period is too small) and stimuli_pwl.png.
TEST_F(Stimuli, Picture)
{
    QImage sinus, erreur, pwl;
    Executer([&](TDlg136& d) {
        Cliquer(d.RBA2);
        // Pictures are grabbed while the dialog is open and written only after it returns.
        sinus = d.grab().toImage();
        Cliquer(d.RBA6);
        Appliquer(d, 2, 7, QStringLiteral("5E-8"));
        erreur = d.grab().toImage();
        Cliquer(d.RBA3);
        for (int i = 0; i < 10; ++i)
            d.STat->SetCells(2, i + 1, QString::number(i % 3 == 0 ? -2 : i % 3));
        Cliquer(d.Button1);
        pwl = d.grab().toImage();
    });
    EXPECT_FALSE(sinus.isNull());
    // The pictures are grabbed in every run; only writing them depends on the variable.
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        sinus.save(dossier + QStringLiteral("/stimuli_sin.png"));
        erreur.save(dossier + QStringLiteral("/stimuli_pulse_erreur.png"));
        pwl.save(dossier + QStringLiteral("/stimuli_pwl.png"));
    }
}
