/*
 * Checks that clicking a TColorPanel runs a colour dialog whose custom colours are loaded from
 * CouleurPerso.ini and always saved back, even on cancel. An accepted colour changes the panel and
 * fires OnChange, even when it is unchanged. Panel colours put red in the low byte: 0x00FFFF opens
 * as (255,255,0), and blue custom colour 3 is saved as "ColorD=FF0000", with the letter following
 * the index from A. Each test points FichierCouleurPerso at a fresh temporary file seeded with one
 * custom colour.
 */
#include "foundation/ui/colorpanel.h"

#include "foundation/couleursperso.h"
#include "foundation/inifile.h"
#include "foundation/ui/macolordialog.h"
#include "support/etatprogramme.h"

#include "executeurscripte.h"

#include <QColorDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ColorPanel : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        FichierCouleurPerso = Tmp.filePath("CouleurPerso.ini");
        TIniFile ini(FichierCouleurPerso);
        ini.WriteString("ColorPerso", "nColor0", "ColorA=0000FF");
    }

    QTemporaryDir Tmp;
    // Remplacer on this guard swaps in a scripted dialog for one test; the last test leaves it
    // alone so that the dialog goes through the general modal run.
    TGardeService<int(QColorDialog&)> Executeur{TMaColorDialog::ServiceExecuteur()};
};

}  // namespace

TEST_F(ColorPanel, ConfirmedColourChangesThePanelAndFiresOnChange)
{
    QColor vue;
    Executeur.Remplacer([&](QColorDialog& d) {
        vue = d.currentColor();
        EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));  // loaded from the file
        QColorDialog::setCustomColor(3, QColor(0, 0, 255));
        d.setCurrentColor(QColor(0, 128, 0));
        return int(QDialog::Accepted);
    });
    TColorPanel panel;
    panel.SetColor(0x00FFFF);
    int changes = 0;
    QObject::connect(&panel, &TColorPanel::OnChange, [&](TColorPanel* p) {
        ++changes;
        EXPECT_EQ(p, &panel);
    });
    panel.show();
    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(vue, QColor(255, 255, 0));
    EXPECT_EQ(panel.Color(), 0x008000);
    EXPECT_EQ(changes, 1);
    // Custom colour 3, set inside the dialog, reaches the file even though the panel's own colour
    // was what changed.
    EXPECT_EQ(TIniFile(FichierCouleurPerso).ReadString("ColorPerso", "nColor3", ""), "ColorD=FF0000");

    // The same colour confirmed again still fires.
    panel.Click();
    EXPECT_EQ(changes, 2);
}

TEST_F(ColorPanel, CancelKeepsTheColourButSavesCustomColours)
{
    Executeur.Remplacer([](QColorDialog& d) {
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        d.setCurrentColor(Qt::red);
        return int(QDialog::Rejected);
    });
    TColorPanel panel;
    panel.SetColor(0x123456);
    int changes = 0;
    QObject::connect(&panel, &TColorPanel::OnChange, [&] { ++changes; });
    panel.Click();
    EXPECT_EQ(panel.Color(), 0x123456);
    EXPECT_EQ(changes, 0);
    // Colour (1,2,3) at index 5 is saved reversed as "ColorF=030201".
    EXPECT_EQ(TIniFile(FichierCouleurPerso).ReadString("ColorPerso", "nColor5", ""), "ColorF=030201");
}

// Without an executor of its own, the colour dialog runs through the
// program's modal run like every other dialog.
TEST_F(ColorPanel, ColourDialogRunsThroughExecuterModal)
{
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<QColorDialog*>(&d);
        ASSERT_NE(dlg, nullptr);
        // 0x123456 with red in the low byte opens as (0x56,0x34,0x12), and the blue chosen comes
        // back as 0xFF0000.
        EXPECT_EQ(dlg->currentColor(), QColor(0x56, 0x34, 0x12));
        dlg->setCurrentColor(QColor(0, 0, 255));
        dlg->accept();
    });
    TColorPanel panel;
    panel.SetColor(0x123456);
    int changes = 0;
    QObject::connect(&panel, &TColorPanel::OnChange, [&] { ++changes; });
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(panel.Color(), 0xFF0000);
    EXPECT_EQ(changes, 1);
}
