/*
 * Tests the font dialog TDlgPolice by building it with a screen background colour and a grid step,
 * filling its public Police, Afficher and text fields, then showing it and driving its controls.
 * Most tests check two things: how the widgets reflect the starting font, and what each edit
 * writes back into Police. Edits reach Police as soon as they are made, before OK or Cancel is
 * pressed. The Messages recorder collects the warnings raised when a confirmation is refused, so
 * tests can count them. Free helpers are also covered: the default grid steps, the font panel, and
 * the sorted list of screen fonts.
 */
#include "foundation/ui/dlgpolice.h"

#include "foundation/ui/colorpanel.h"
#include "foundation/ui/saisienombre.h"

#include "support/enregistreurmessages.h"

#include "executeurscripte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

/// A font dialog on a grey screen background with the 4 mm grid.
class DialoguePolice : public ::testing::Test
{
protected:
    // ASSERT_TRUE ends only this helper, not the calling test, so a test goes on with its checks
    // even if the window was never exposed.
    void Ouvrir(TDlgPolice& dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Heights are in hundredths of a millimetre: 350 shows as "3.5" in the height entry.
    static TPolice Police(int haut, int angle)
    {
        return TPolice{QStringLiteral("Arial"), haut, angle, clRed, TFontStyles(fsBold | fsUnderline)};
    }

    // One vertical notch is 120. Sending the event directly delivers it to w whatever the real
    // pointer position is.
    static void Molette(QWidget* w, int delta)
    {
        QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    }

    // Reads the dialog's own preview image rather than a screen grab, so the colours are exact.
    static QColor Pixel(const TDlgPolice& dlg, int x, int y) { return dlg.ImageApercu().pixelColor(x, y); }

    // Records the messages shown while the fixture lives; the tests check how many there are and
    // of which kind.
    TEnregistreurMessages Messages;
};

}  // namespace

TEST_F(DialoguePolice, ShowsTheFontAndReturnsTheChangesOnOK)
{
    // A grid step of 0 still shows "Grille: 4 mm", so the step falls back to a default.
    TDlgPolice dlg(nullptr, clSilver, 0);
    dlg.Police = Police(350, 0);
    dlg.TexteIn = QStringLiteral("Texte du cartouche");
    Ouvrir(dlg);
    EXPECT_EQ(dlg.windowTitle(), u"Police");
    EXPECT_EQ(dlg.ComboBox1->currentText(), u"Arial");
    EXPECT_EQ(dlg.SN1->E->text(), u"3.5");
    EXPECT_TRUE(dlg.CB1->isChecked());
    EXPECT_FALSE(dlg.CB2->isChecked());
    EXPECT_TRUE(dlg.CB3->isChecked());
    EXPECT_TRUE(dlg.RB1->isChecked());
    EXPECT_EQ(dlg.ColorPanel->Color(), clRed);
    EXPECT_EQ(dlg.LabColor->text(), u"( Rouge )");
    EXPECT_EQ(dlg.LabInfo->text(), u"( Texte du cartouche )");
    EXPECT_EQ(dlg.LabGrille->text(), u"Grille: 4 mm");
    EXPECT_EQ(dlg.PPolice1->text(), u"Exemple de police  - Dravolin");
    EXPECT_TRUE(dlg.SN1->Hint().contains(u"Valeur initiale: 3.5\rValeur par défaut: 3\r"));

    struct Cas
    {
        const char* Texte;
        int Haut;
    };
    // Heights to 1/100 mm, halves to even.
    for (const Cas& c : {Cas{"2.25", 225}, Cas{"1.15", 115}, Cas{"2.01", 201}, Cas{"2.125", 212}, Cas{"255", 25500},
                         Cas{"3,5", 350}}) {
        // Setting the text alone updates Police.Haut. For example "2.125" gives 212.5, which
        // rounds half to even as 212, while "3,5" shows that a comma works as the decimal mark.
        dlg.SN1->E->setText(QString::fromUtf8(c.Texte));
        EXPECT_EQ(dlg.Police.Haut, c.Haut) << c.Texte;
    }
    // Turns italic on, then bold off. The height is 350 from the loop's last case, so OK returns
    // italic and underline at 3.5 mm.
    dlg.CB2->click();
    dlg.CB1->click();
    dlg.BitBtn1->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Police, (TPolice{QStringLiteral("Arial"), 350, 0, clRed, TFontStyles(fsItalic | fsUnderline)}));
}

// The caller runs the dialog through ExecuterModal; the user types the
// height, ticks a style, turns the text and confirms with the keyboard.
TEST_F(DialoguePolice, ModalRunDrivenByTheUser)
{
    // The script runs while ExecuterModal holds the dialog open, so it finds widgets by object
    // name.
    TExecuteurScripte executeur([](QDialog& d) {
        auto* hauteur = d.findChild<TSaisieNombre*>(QStringLiteral("SN1"))->E;
        QTest::keyClick(hauteur, Qt::Key_End);
        // End followed by Shift+Home selects the whole entry, so the typed text replaces the old
        // height.
        QTest::keyClick(hauteur, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(hauteur, QStringLiteral("6,25"));
        auto* italique = d.findChild<QCheckBox*>(QStringLiteral("CB2"));
        // Clicking at x = 6 lands on the check indicator rather than the label text.
        QTest::mouseClick(italique, Qt::LeftButton, {}, QPoint(6, italique->height() / 2));
        auto* verticale = d.findChild<QRadioButton*>(QStringLiteral("RB2"));
        QTest::mouseClick(verticale, Qt::LeftButton, {}, QPoint(6, verticale->height() / 2));
        // Return in the height entry confirms the dialog, with no click on OK.
        QTest::keyClick(hauteur, Qt::Key_Return);
    });
    TDlgPolice dlg(nullptr, clSilver, 0);
    dlg.Police = Police(300, 0);
    // Without OrientationV the vertical button RB2 would be disabled and the click would leave the
    // angle at 0.
    dlg.Afficher.OrientationV = true;
    EXPECT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.Police,
              (TPolice{QStringLiteral("Arial"), 625, 90, clRed, TFontStyles(fsBold | fsItalic | fsUnderline)}));
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(DialoguePolice, InvalidEntriesKeepTheDialogOpenWithTheirWarning)
{
    TDlgPolice dlg(nullptr, clSilver, 0);
    dlg.Police = Police(300, 0);
    dlg.Afficher.OrientationV = true;
    dlg.Afficher.OrientationX = true;
    Ouvrir(dlg);
    // 0.5 mm is below the smallest accepted height, which is 1 mm (100).
    dlg.SN1->E->setText("0.5");
    dlg.BitBtn1->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);

    // The angle counts only when it is the chosen orientation.
    dlg.SN1->E->setText("3");
    // RB1 (horizontal) is still chosen, so the out-of-range 400 does not block OK.
    dlg.SN2->E->setText("400");
    dlg.BitBtn1->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Messages.Messages.size(), 1u);

    // Accepting hid the dialog, so its result is reset and the dialog is shown again before the
    // next round.
    dlg.setResult(0);
    dlg.show();
    // Choosing the free angle enables SN2, so its 400 now blocks OK with a second warning.
    dlg.RB3->click();
    EXPECT_TRUE(dlg.SN2->isEnabled());
    dlg.BitBtn1->click();
    EXPECT_EQ(Messages.Messages.size(), 2u);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.SN2->E->setText("30");
    dlg.BitBtn1->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Police.Angle, 30);
}

TEST_F(DialoguePolice, HeightOutsideTheEntryLeavesItsStoredFiveMillimetres)
{
    // The entry accepts 100 to 25500. Each of these heights shows as the entry's 5 mm, and OK then
    // writes 500.
    for (int haut : {99, 25501, -300}) {
        TDlgPolice dlg(nullptr, clSilver, 0);
        dlg.Police = Police(haut, 0);
        Ouvrir(dlg);
        EXPECT_EQ(dlg.SN1->E->text(), u"5") << haut;
        EXPECT_EQ(dlg.Police.Haut, haut) << "nothing applied before a change";
        dlg.BitBtn1->click();
        EXPECT_EQ(dlg.Police.Haut, 500) << haut;
    }
}

TEST_F(DialoguePolice, OrientationsAndTheirEnabledControls)
{
    struct Cas
    {
        int Angle;
        bool V;
        bool X;
        // Pointer to the radio button expected to be checked, read through dlg.*Coche.
        QRadioButton* TDlgPolice::*Coche;
        const char* SN2;
        bool SN2Actif;
        bool RB3Actif;
    };
    const Cas cas[] = {
        {0, true, true, &TDlgPolice::RB1, "45", false, true},
        {90, true, false, &TDlgPolice::RB2, "45", false, false},
        {30, true, true, &TDlgPolice::RB3, "30", true, true},
        // Out of range: "Autre", the entry keeps its 45.
        {400, true, true, &TDlgPolice::RB3, "45", true, true},
        {-10, true, true, &TDlgPolice::RB3, "45", true, true},
        // Without the free angle the choice is still shown, disabled, while
        // the entry follows the chosen button.
        {30, false, false, &TDlgPolice::RB3, "30", true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Angle);
        TDlgPolice dlg(nullptr, clSilver, 0);
        dlg.Police = Police(300, c.Angle);
        dlg.Afficher.OrientationV = c.V;
        dlg.Afficher.OrientationX = c.X;
        Ouvrir(dlg);
        EXPECT_TRUE((dlg.*c.Coche)->isChecked());
        EXPECT_EQ(dlg.SN2->E->text(), QString::fromUtf8(c.SN2));
        EXPECT_EQ(dlg.SN2->isEnabled(), c.SN2Actif);
        EXPECT_EQ(dlg.RB3->isEnabled(), c.RB3Actif);
        EXPECT_EQ(dlg.RB1->isEnabled(), c.V);
        EXPECT_EQ(dlg.Label6->isEnabled(), c.V);
    }
}

// Of the four display flags only Couleur starts on; the test checks this before changing any of
// them.
TEST_F(DialoguePolice, ColourOfferedOrNotAndTheCallersCheckBox)
{
    TDlgPolice dlg(nullptr, clSilver, 0);
    EXPECT_FALSE(dlg.Afficher.OrientationV);
    EXPECT_FALSE(dlg.Afficher.OrientationX);
    EXPECT_FALSE(dlg.Afficher.CBox);
    EXPECT_TRUE(dlg.Afficher.Couleur);
    dlg.Police = Police(300, 0);
    dlg.Afficher.Couleur = false;
    dlg.Afficher.CBox = true;
    dlg.TexteCBox = QStringLiteral("Appliquer à tous les champs");
    Ouvrir(dlg);
    EXPECT_FALSE(dlg.ColorPanel->isEnabled());
    EXPECT_FALSE(dlg.Label2->isEnabled());
    EXPECT_TRUE(dlg.LabColor->isHidden());
    // With no orientation enabled, both RB1 and RB3 are disabled.
    EXPECT_FALSE(dlg.RB1->isEnabled());
    EXPECT_FALSE(dlg.RB3->isEnabled());
    EXPECT_TRUE(dlg.CBox->isVisible());
    EXPECT_EQ(dlg.CBox->text(), u"Appliquer à tous les champs");
}

TEST_F(DialoguePolice, CancelAfterChangesLeavesThemInPolice)
{
    TDlgPolice dlg(nullptr, clSilver, 0);
    dlg.Police = Police(300, 0);
    dlg.TexteEx = QStringLiteral("R12");
    Ouvrir(dlg);
    EXPECT_EQ(dlg.PPolice2->text(), u"R12");
    dlg.SN1->E->setText("7");
    dlg.CB3->click();
    // Cancel leaves the live edits in place. The height is 700, and clicking CB3 dropped the
    // underline, leaving only bold.
    dlg.BitBtn2->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.Police.Haut, 700);
    EXPECT_EQ(dlg.Police.Style, fsBold);
}

// An unknown face selects combo index 0 on screen but leaves Police.Nom alone. Any later edit
// writes the combo's text into it.
TEST_F(DialoguePolice, FaceNotInstalledShowsTheFirstFaceUntilAChange)
{
    TDlgPolice dlg(nullptr, clSilver, 0);
    dlg.Police = Police(300, 0);
    dlg.Police.Nom = QStringLiteral("Police Introuvable");
    Ouvrir(dlg);
    ASSERT_GT(dlg.ComboBox1->count(), 0);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(dlg.Police.Nom, u"Police Introuvable");
    dlg.CB2->click();
    EXPECT_EQ(dlg.Police.Nom, dlg.ComboBox1->itemText(0));
}

TEST_F(DialoguePolice, PreviewOnScreenOrAsPrintedAndItsZoom)
{
    const TColor fond = clSilver;
    TDlgPolice dlg(nullptr, fond, 400);
    dlg.Police = Police(300, 0);
    Ouvrir(dlg);
    // The grid dots every 4 mm at 8 pixels per mm.
    EXPECT_EQ(dlg.ApercuPas(), 8);
    EXPECT_EQ(Pixel(dlg, 0, 0), QColor(Qt::black));
    EXPECT_EQ(Pixel(dlg, 32, 32), QColor(Qt::black));
    EXPECT_EQ(Pixel(dlg, 16, 32), CouleurVersQColor(fond));

    // Hovering the second sample switches the preview to white with no grid flag. The pixels
    // already drawn turn white at once.
    QTest::mouseMove(dlg.PPolice2, QPoint(20, 10));
    EXPECT_EQ(dlg.ApercuCouleurFond(), clWhite);
    EXPECT_FALSE(dlg.ApercuGrille());
    EXPECT_EQ(Pixel(dlg, 0, 0), QColor(Qt::white));
    // The next change draws the white preview with the grid.
    dlg.CB2->click();
    EXPECT_EQ(Pixel(dlg, 32, 32), QColor(Qt::black));
    EXPECT_EQ(Pixel(dlg, 16, 32), QColor(Qt::white));

    // Hovering the first sample restores the dialog's background and the grid flag.
    QTest::mouseMove(dlg.PPolice1, QPoint(20, 10));
    EXPECT_EQ(dlg.ApercuCouleurFond(), fond);
    EXPECT_TRUE(dlg.ApercuGrille());

    // The wheel over the preview zooms it, never below 2 pixels per mm.
    Molette(dlg.Image, 120);
    EXPECT_EQ(dlg.ApercuPas(), 9);
    EXPECT_EQ(Pixel(dlg, 36, 36), QColor(Qt::black));
    for (int i = 0; i < 12; ++i)
        Molette(dlg.PanImage, -120);
    EXPECT_EQ(dlg.ApercuPas(), 2);
    // Elsewhere it does nothing to the preview.
    Molette(dlg.PPolice2, 120);
    EXPECT_EQ(dlg.ApercuPas(), 2);
}

TEST_F(DialoguePolice, TextDrawnInItsColourAndTurned)
{
    // Count the pixels of the text's colour in the preview's halves.
    auto compter = [](const QImage& image, QRect zone) {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    ++n;
        return n;
    };
    TDlgPolice dlg(nullptr, clWhite, 400);
    // A style of 0 leaves out the underline, so only the glyphs are red.
    dlg.Police = TPolice{QStringLiteral("Arial"), 300, 0, clRed, 0};
    dlg.TexteEx = QStringLiteral("HHHHHHHH");
    dlg.Afficher.OrientationV = true;
    Ouvrir(dlg);
    const QImage horizontal = dlg.ImageApercu();
    const int w = horizontal.width();
    const int h = horizontal.height();
    // 3 mm at 8 pixels per mm: 24 pixels from the top edge at (h - 24) / 2,
    // centred on the middle.
    const int haut = (h - 24) / 2;
    EXPECT_GT(compter(horizontal, QRect(0, 0, w / 2, h)), 50);
    EXPECT_GT(compter(horizontal, QRect(w / 2, 0, w / 2, h)), 50);
    // The text should stay within 2 pixels of its 24-pixel band: nothing above haut - 2, and
    // nothing from haut + 26 downwards.
    EXPECT_EQ(compter(horizontal, QRect(0, 0, w, haut - 2)), 0);
    EXPECT_EQ(compter(horizontal, QRect(0, haut + 26, w, h - haut - 26)), 0);
    dlg.RB2->click();
    EXPECT_EQ(dlg.Police.Angle, 90);
    // Turned about its reference point: reading upwards, centred on it, the
    // text's top edge now on its left.
    const QImage vertical = dlg.ImageApercu();
    // After turning, the text occupies columns w/2 to w/2 + 24 (with a 2-pixel margin each side)
    // and extends both above haut and below haut + 40.
    EXPECT_EQ(compter(vertical, QRect(0, 0, w / 2 - 2, h)), 0);
    EXPECT_EQ(compter(vertical, QRect(w / 2 + 26, 0, w / 2 - 26, h)), 0);
    EXPECT_GT(compter(vertical, QRect(0, 0, w, haut)), 50);
    EXPECT_GT(compter(vertical, QRect(0, haut + 40, w, h - haut - 40)), 50);
}

TEST_F(DialoguePolice, GridStepDefaultsAndTheSubPixelGrid)
{
    // Defaults are in hundredths of a millimetre and depend on the TSoft value.
    EXPECT_EQ(PasGrilleDefaut(TSoft::DV), 400);
    EXPECT_EQ(PasGrilleDefaut(TSoft::MK), 254);
    EXPECT_EQ(PasGrilleDefaut(TSoft::VisuMK), 254);
    EXPECT_EQ(PasGrilleDefaut(TSoft::DVMK), 400);
    {
        // A negative step also falls back to 400.
        TDlgPolice dlg(nullptr, clSilver, -5);
        EXPECT_EQ(dlg.PasGrille(), 400);
    }
    // A step finer than a pixel draws no dots.
    TDlgPolice dlg(nullptr, clSilver, 10);
    dlg.Police = Police(300, 0);
    Ouvrir(dlg);
    EXPECT_EQ(dlg.LabGrille->text(), u"Grille: 0.1 mm");
    EXPECT_EQ(Pixel(dlg, 0, 0), CouleurVersQColor(clSilver));
    EXPECT_EQ(Pixel(dlg, 1, 0), CouleurVersQColor(clSilver));
}

// An installed face is drawn in its own colours, bold as styled, at 8 pt. A missing face is shown
// as red on green, not bold, at 7 pt. A name of only spaces counts as empty.
TEST(AfficherPolicePanneau, InstalledOrNot)
{
    QLabel panneau;
    AfficherPolicePanneau(&panneau, TPolice{QStringLiteral("Arial"), 250, 0, clBlue, fsBold}, clYellow);
    EXPECT_EQ(panneau.text(), DescriptionPoliceCrochets(TPolice{QStringLiteral("Arial"), 250, 0, clBlue, fsBold}));
    EXPECT_EQ(panneau.palette().color(QPalette::Window), CouleurVersQColor(clYellow));
    EXPECT_EQ(panneau.palette().color(QPalette::WindowText), CouleurVersQColor(clBlue));
    EXPECT_TRUE(panneau.font().bold());
    EXPECT_EQ(panneau.font().pointSize(), 8);

    AfficherPolicePanneau(&panneau, TPolice{QStringLiteral("Police Introuvable"), 250, 0, clBlue, fsBold}, clYellow);
    EXPECT_EQ(panneau.text(), u"Police Introuvable: Police non installée");
    EXPECT_EQ(panneau.palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(panneau.palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_FALSE(panneau.font().bold());
    EXPECT_EQ(panneau.font().pointSize(), 7);

    AfficherPolicePanneau(&panneau, TPolice{QStringLiteral("   "), 250, 0, clBlue, 0}, clYellow);
    EXPECT_EQ(panneau.text(), u"Police non définie (vide)");
}

// The list must be sorted case-insensitively, hold no duplicates, and contain Arial exactly when
// Arial is installed.
TEST(PolicesEcran, SortedWithTheWindowsNamesOfInstalledTwins)
{
    const QStringList polices = PolicesEcran();
    ASSERT_FALSE(polices.isEmpty());
    for (qsizetype i = 1; i < polices.size(); ++i)
        EXPECT_LE(polices[i - 1].compare(polices[i], Qt::CaseInsensitive), 0);
    EXPECT_EQ(polices.contains(QStringLiteral("Arial")), PoliceInstallee(QStringLiteral("Arial")));
    QStringList copie = polices;
    EXPECT_EQ(copie.removeDuplicates(), 0);
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of the dialog is written
// there as options_police.png.
TEST_F(DialoguePolice, Picture)
{
    TDlgPolice dlg(nullptr, clSilver, 0);
    dlg.Police = TPolice{QStringLiteral("Arial"), 450, 30, clBlue, fsBold};
    dlg.Afficher.OrientationV = true;
    dlg.Afficher.OrientationX = true;
    dlg.Afficher.CBox = true;
    dlg.TexteCBox = QStringLiteral("Appliquer à tous les champs");
    dlg.TexteIn = QStringLiteral("Texte");
    Ouvrir(dlg);
    // The grab runs and is checked whether or not the capture folder is set; only the save depends
    // on it.
    const QImage image = dlg.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/options_police.png"));
}
