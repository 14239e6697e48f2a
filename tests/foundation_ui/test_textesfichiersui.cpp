#include "foundation/police.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/textesui.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ComboAlignement, CodesEtItems)
{
    QComboBox combo;
    RemplirComboAlignement(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Centré"));
    for (int code : {0, 6, 2}) {
        SelectionnerAlignementCombo(code, &combo);
        EXPECT_EQ(AlignementDuCombo(&combo), code);
    }
    SelectionnerAlignementCombo(6, &combo);
    SelectionnerAlignementCombo(5, &combo);  // unknown code: no change
    EXPECT_EQ(combo.currentIndex(), 1);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(AlignementDuCombo(&combo), 0);
}

TEST(PanneauEtat, CouleursParEtat)
{
    QLabel panneau;
    ColorerPanneauEtat(&panneau, 2);
    EXPECT_EQ(panneau.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(panneau.font().bold());
    ColorerPanneauEtat(&panneau, 3);
    EXPECT_EQ(panneau.palette().color(QPalette::Window), QColor(0xE9, 0x59, 0x49));
    EXPECT_EQ(panneau.palette().color(QPalette::WindowText), QColor(0, 0, 0));
    ColorerPanneauEtat(&panneau, 1);
    EXPECT_FALSE(panneau.font().bold());
    EXPECT_EQ(panneau.palette().color(QPalette::Window), CouleurVersQColor(clBtnFace));
    ColorerPanneauEtat(&panneau, 7);
    EXPECT_FALSE(panneau.font().bold());
}

TEST(DossiersAbsents, LabelsBarres)
{
    QTemporaryDir dir;
    QLabel label;
    EXPECT_FALSE(BarrerLabelDossierAbsent(&label));
    label.setText(dir.filePath(QStringLiteral("absent")));
    EXPECT_TRUE(BarrerLabelDossierAbsent(&label));
    EXPECT_TRUE(label.font().strikeOut());
    label.setText(dir.path());
    EXPECT_FALSE(BarrerLabelDossierAbsent(&label));
    EXPECT_FALSE(label.font().strikeOut());

    QLabel nombre;
    AfficherNombreDossiersAbsents(&nombre, 2);
    EXPECT_FALSE(nombre.isHidden());
    EXPECT_EQ(nombre.text(), QStringLiteral("Nombre de dossiers absents (barrés): 2"));
    AfficherNombreDossiersAbsents(&nombre, 0);
    EXPECT_TRUE(nombre.isHidden());

    QListWidget liste;
    liste.addItem(QStringLiteral("ancien"));
    AfficherErreurAccesDossier(&liste, QStringLiteral("/lib"), 2);
    EXPECT_EQ(liste.item(0)->text(), QStringLiteral("Accès impossible"));
    EXPECT_EQ(liste.item(liste.count() - 1)->text(), QStringLiteral("Code d'erreur: 2"));
}

TEST(BoutonLien, ActiveAvecLAdresse)
{
    QPushButton bouton;
    ActiverBoutonLien(QStringLiteral("voir www.exemple.fr/une/longue/page, merci"), &bouton, 10);
    EXPECT_TRUE(bouton.isEnabled());
    EXPECT_EQ(bouton.text(), QStringLiteral("www.exempl..."));
    ActiverBoutonLien(QStringLiteral("rien"), &bouton, 10);
    EXPECT_FALSE(bouton.isEnabled());
    EXPECT_EQ(bouton.text(), QStringLiteral("Lien"));
}
