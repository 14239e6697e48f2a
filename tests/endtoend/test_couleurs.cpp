// Colours through the window: the custom colours of the colour dialogs kept
// in the program's settings folder, and the state colours of the main
// window's status panels.

#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/ui/colorpanel.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace e2e;

class CouleursTest : public EchelleTest
{
protected:
    CouleursTest() : EchelleTest(QStringLiteral("couleurs")) {}
};

/// The values of keys "nColor0" to "nColor15".
QStringList CouleursDuFichier(const QString& AFichier)
{
    const TIniFile ini(AFichier);
    QStringList v;
    for (int i = 0; i < 16; ++i)
        v << ini.ReadString(QStringLiteral("ColorPerso"), QStringLiteral("nColor%1").arg(i), QString());
    return v;
}

TEST_F(CouleursTest, LesCouleursPersonnaliseesPassentParLeFichierDuProgramme)
{
    // A custom colour kept by an earlier run: orange in slot F.
    const QString fichier = ExtraireDossier(NomFichierIni(4)) + QStringLiteral("CouleurPerso.ini");
    ASSERT_TRUE(EcrireOctets(fichier, "[ColorPerso]\r\nnColor5=ColorF=0080FF\r\n"));

    QColor lue;
    // Options > "Couleurs": a click on the first swatch opens the colour
    // dialog, where a colour typed in is added to the custom ones; both
    // dialogs cancelled.
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto* arbre = d.findChild<QTreeWidget*>(QStringLiteral("TV"));
        ASSERT_NE(arbre, nullptr);
        const QList<QTreeWidgetItem*> noeuds = arbre->findItems(QStringLiteral("Couleurs"),
                                                                Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(noeuds.size(), 1);
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(noeuds[0]).center());
        auto* panneau = d.findChild<TColorPanel*>(QStringLiteral("Couleur0"));
        ASSERT_NE(panneau, nullptr);
        ASSERT_TRUE(Attendre([&] { return panneau->isVisible(); }, 3000));
        QTest::mouseClick(panneau, Qt::LeftButton, {}, panneau->rect().center());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Exterieur().Scripts.push_back([&lue](QDialog& d) {
        ASSERT_NE(qobject_cast<QColorDialog*>(&d), nullptr);
        lue = QColorDialog::customColor(5);
        QLineEdit* html = nullptr;
        for (auto* e : d.findChildren<QLineEdit*>())
            if (e->text().startsWith(u'#'))
                html = e;
        QPushButton* ajouter = nullptr;
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->text() == QColorDialog::tr("&Add to Custom Colors"))
                ajouter = b;
        ASSERT_TRUE(html && ajouter);
        html->setFocus();
        QTest::keyClick(html, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(html, QStringLiteral("#123456"));
        QTest::mouseClick(ajouter, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("ComOption")));
    EXPECT_TRUE(Exterieur().Scripts.empty());
    EXPECT_EQ(Exterieur().Dialogues.value(1), QStringLiteral("QColorDialog"))
        << Exterieur().Dialogues.join(u'|').toStdString();

    EXPECT_EQ(lue, QColor(255, 128, 0));
    // Cancelled, yet kept: the colour added (0x563412, red 0x12) beside the
    // one read.
    const QStringList couleurs = CouleursDuFichier(fichier);
    EXPECT_EQ(couleurs.value(5), QStringLiteral("ColorF=0080FF"));
    EXPECT_EQ(couleurs.filter(QStringLiteral("=563412")).size(), 1) << couleurs.join(u'|').toStdString();
}

TEST_F(CouleursTest, HorsDeLaFeuilleLePanneauEstNoirGrasSurRouge)
{
    TChild* c = Ouvrir(QStringLiteral("panneau"));
    ASSERT_NE(c, nullptr);
    Options.Souris.Avertir = true;
    Options.Souris.LimiteAvertir = 0;
    Options.Souris.FondRouge = true;
    QLabel* pan0 = Fenetre().Pan0;
    const auto fond = [pan0] {
        QApplication::processEvents();
        return pan0->grab().toImage().pixelColor(pan0->width() / 2, 3);
    };

    // Left of the sheet, then on it.
    TZone z(*c);
    const QPoint dehors = z.Pixel(TPoint(200, 1000));
    ASSERT_GE(dehors.x(), 0);
    z.Aller(TPoint(200, 1000));
    EXPECT_EQ(fond(), QColor(0xE9, 0x59, 0x49));
    EXPECT_EQ(pan0->palette().color(pan0->foregroundRole()), QColor(Qt::black));
    EXPECT_TRUE(pan0->font().bold());
    Capturer(QStringLiteral("panneau_hors_feuille"));

    z.Aller(TPoint(2000, 1000));
    EXPECT_NE(fond(), QColor(0xE9, 0x59, 0x49));
    EXPECT_FALSE(pan0->font().bold());
}

}  // namespace
