/*
 * Tests the Qt widget helpers for alignment combos, status panel colours, struck-out labels of
 * missing folders, link buttons, saved form positions and button glyphs. Each test builds bare
 * widgets, calls one helper and checks the state it leaves on them. The position tests write an
 * ini file in a temporary folder, either with SauverPositionFiche or directly with TIniFile, then
 * read it into a fresh widget with LirePositionFiche. The off-screen cases compute their expected
 * points from the primary screen's geometry, so the exact numbers depend on the screen the tests
 * run on.
 */
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/police.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/textesui.h"
#include "support/dossierstemporaires.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ComboAlignement, CodesEtItems)
{
    QComboBox combo;
    // RemplirComboAlignement fills three items, and item 1 is the centred one that code 6 selects.
    RemplirComboAlignement(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Centré"));
    // Codes 0, 6 and 2 each round-trip: selecting a code and reading it back gives the same code.
    for (int code : {0, 6, 2}) {
        SelectionnerAlignementCombo(code, &combo);
        EXPECT_EQ(AlignementDuCombo(&combo), code);
    }
    SelectionnerAlignementCombo(6, &combo);
    SelectionnerAlignementCombo(5, &combo);  // unknown code: no change
    // Index 1 is where code 6 put the selection, so the unknown code 5 left it unchanged.
    EXPECT_EQ(combo.currentIndex(), 1);
    // With no current item, AlignementDuCombo falls back to code 0.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(AlignementDuCombo(&combo), 0);
}

TEST(PanneauEtat, CouleursParEtat)
{
    QLabel panneau;
    // State 2 gives red, bold text.
    ColorerPanneauEtat(&panneau, 2);
    EXPECT_EQ(panneau.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(panneau.font().bold());
    // State 3 gives a coloured background with black text.
    ColorerPanneauEtat(&panneau, 3);
    EXPECT_EQ(panneau.palette().color(QPalette::Window), QColor(0xE9, 0x59, 0x49));
    EXPECT_EQ(panneau.palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // State 1 clears the bold and puts back the clBtnFace background, converted with
    // CouleurVersQColor.
    ColorerPanneauEtat(&panneau, 1);
    EXPECT_FALSE(panneau.font().bold());
    EXPECT_EQ(panneau.palette().color(QPalette::Window), CouleurVersQColor(clBtnFace));
    // A state outside those tested, 7 here, must not leave the label bold.
    ColorerPanneauEtat(&panneau, 7);
    EXPECT_FALSE(panneau.font().bold());
}

TEST(DossiersAbsents, LabelsBarres)
{
    QTemporaryDir dir;
    QLabel label;
    // An empty label text is not taken as a missing folder, so nothing is struck out and the call
    // returns false.
    EXPECT_FALSE(BarrerLabelDossierAbsent(&label));
    // A path in the temporary folder that was never created: the label is struck out and the call
    // returns true.
    label.setText(dir.filePath(QStringLiteral("absent")));
    EXPECT_TRUE(BarrerLabelDossierAbsent(&label));
    EXPECT_TRUE(label.font().strikeOut());
    // The existing temporary folder itself: the strike-out is removed again, so the helper both
    // sets and clears it.
    label.setText(dir.path());
    EXPECT_FALSE(BarrerLabelDossierAbsent(&label));
    EXPECT_FALSE(label.font().strikeOut());

    QLabel nombre;
    // A positive count shows the label with the count in its text, and zero hides it.
    AfficherNombreDossiersAbsents(&nombre, 2);
    EXPECT_FALSE(nombre.isHidden());
    EXPECT_EQ(nombre.text(), QStringLiteral("Nombre de dossiers absents (barrés): 2"));
    AfficherNombreDossiersAbsents(&nombre, 0);
    EXPECT_TRUE(nombre.isHidden());

    QListWidget liste;
    liste.addItem(QStringLiteral("ancien"));
    // The old content is replaced: the first item becomes the error heading and the last one holds
    // the code passed in.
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
    // Text without an address disables the button and restores the caption Lien.
    ActiverBoutonLien(QStringLiteral("rien"), &bouton, 10);
    EXPECT_FALSE(bouton.isEnabled());
    EXPECT_EQ(bouton.text(), QStringLiteral("Lien"));
}

TEST(PositionFiche, SauverPuisRelire)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Dravolin_dlg.ini"));
    QWidget fiche;
    fiche.move(40, 60);
    fiche.resize(300, 200);
    // Dlg1 is saved with its size and Dlg2 without, because the last argument chooses whether
    // Width and Height are written.
    SauverPositionFiche(&fiche, ini, QStringLiteral("Dlg1"), true);
    SauverPositionFiche(&fiche, ini, QStringLiteral("Dlg2"), false);
    const TIniFile lu(ini);
    EXPECT_EQ(lu.ReadSectionValues(QStringLiteral("Dlg1")),
              QStringList({"Left=40", "Top=60", "Width=300", "Height=200"}));
    EXPECT_EQ(lu.ReadSectionValues(QStringLiteral("Dlg2")), QStringList({"Left=40", "Top=60"}));

    QWidget autre;
    autre.resize(120, 110);
    // The section is asked for as dlg1 though it was saved as Dlg1, so the lookup ignores case;
    // with the size flag set, the widget's own 120x110 is replaced.
    EXPECT_TRUE(LirePositionFiche(&autre, ini, QStringLiteral("dlg1"), true));
    EXPECT_EQ(autre.pos(), QPoint(40, 60));
    EXPECT_EQ(autre.size(), QSize(300, 200));

    QWidget sansTaille;
    sansTaille.resize(250, 150);
    // Without the size flag only the position is read, and the widget keeps its own 250x150.
    EXPECT_TRUE(LirePositionFiche(&sansTaille, ini, QStringLiteral("Dlg2"), false));
    EXPECT_EQ(sansTaille.pos(), QPoint(40, 60));
    EXPECT_EQ(sansTaille.size(), QSize(250, 150));

    // Saving into a folder that does not exist throws EErreurFichier.
    EXPECT_THROW(SauverPositionFiche(&fiche, dir.filePath(QStringLiteral("absent/x.ini")), QStringLiteral("D"), true),
                 EErreurFichier);
}

TEST(PositionFiche, ValeursParDefaut)
{
    // The default-position checks below assume a primary screen of at least 800x600, and the test
    // stops here on a smaller one.
    ASSERT_GE(QGuiApplication::primaryScreen()->geometry().width(), 800);
    ASSERT_GE(QGuiApplication::primaryScreen()->geometry().height(), 600);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("d.ini"));
    // The section exists but holds none of the position keys, so each key is read at its default.
    TIniFile(ini).WriteString(QStringLiteral("Dlg"), QStringLiteral("Autre"), QStringLiteral("1"));
    QWidget fiche;
    fiche.resize(300, 200);
    // The call returns true because the section exists; the default Left and Top put the form at
    // 555,170.
    EXPECT_TRUE(LirePositionFiche(&fiche, ini, QStringLiteral("Dlg"), false));
    EXPECT_EQ(fiche.pos(), QPoint(555, 170));
    // The default size is only 100 high: never "more than 100 pixels" on a
    // monitor, so such a form is always centred.
    EXPECT_TRUE(LirePositionFiche(&fiche, ini, QStringLiteral("Dlg"), true));
    // With the size flag set, the default size replaces the widget's 300x200.
    EXPECT_EQ(fiche.size(), QSize(178, 100));
    const QRect e = QGuiApplication::primaryScreen()->geometry();
    // Worked example: on a 1920x1080 screen at 0,0 the form lands at (1920-178)/2 = 871 and
    // (1080-100)/2 = 490.
    EXPECT_EQ(fiche.pos(), QPoint(e.x() + (e.width() - 178) / 2, e.y() + (e.height() - 100) / 2));
}

TEST(PositionFiche, HorsDesEcransLaFicheEstCentree)
{
    const QRect e = QGuiApplication::primaryScreen()->geometry();
    // This is where a 300x200 form lands when it is centred on the primary screen, and every
    // rejected case expects this point.
    const QPoint centre(e.x() + (e.width() - 300) / 2, e.y() + (e.height() - 200) / 2);
    // This is the first x past the screen's right edge; the cases place forms partly or wholly
    // beyond it.
    const int droite = e.x() + e.width();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("d.ini"));
    const struct
    {
        const char* cas;
        // The coordinates are qint64 so that a value beyond the int range can be written to the
        // file.
        qint64 x, y;
        QPoint attendu;
    } cas[] = {
        {"a monitor that is gone", droite + 500, e.y() + 10, centre},
        {"50 pixels left in view", droite - 50, e.y() + 10, centre},
        {"150 pixels left in view", droite - 150, e.y() + 10, QPoint(droite - 150, e.y() + 10)},
        {"far above and left", -100000, -100000, centre},
        {"a damaged value", 2147483000, 2147483000, centre},
        {"not an integer: the default", 99999999999, e.y() + 5, QPoint(555, e.y() + 5)},
    };
    // Each case rewrites the whole Dlg section and reads it into a fresh widget. A form with only
    // 50 pixels in view is centred, while 150 pixels are enough to keep its place. A Left that
    // does not fit an int falls back to the default x of 555, and the y is kept.
    for (const auto& c : cas) {
        TIniFile fichier(ini, TEcritureIni::Differee);
        fichier.WriteString(QStringLiteral("Dlg"), QStringLiteral("Left"), QString::number(c.x));
        fichier.WriteString(QStringLiteral("Dlg"), QStringLiteral("Top"), QString::number(c.y));
        fichier.WriteInteger(QStringLiteral("Dlg"), QStringLiteral("Width"), 300);
        fichier.WriteInteger(QStringLiteral("Dlg"), QStringLiteral("Height"), 200);
        fichier.UpdateFile();
        QWidget fiche;
        // The call is true in every case because the Dlg section exists, whatever position it
        // holds.
        EXPECT_TRUE(LirePositionFiche(&fiche, ini, QStringLiteral("Dlg"), true)) << c.cas;
        EXPECT_EQ(fiche.pos(), c.attendu) << c.cas;
    }

    // Without the section the position stays, unless it is out of view.
    QWidget fiche;
    fiche.resize(300, 200);
    fiche.move(e.x() + 20, e.y() + 30);
    // Autre is not in the file, so the call returns false and the on-screen position is kept.
    EXPECT_FALSE(LirePositionFiche(&fiche, ini, QStringLiteral("Autre"), true));
    EXPECT_EQ(fiche.pos(), QPoint(e.x() + 20, e.y() + 30));
    // Moved just past the right edge, the form is out of view, so it is centred even though there
    // is no section.
    fiche.move(droite + 10, e.y());
    EXPECT_FALSE(LirePositionFiche(&fiche, ini, QStringLiteral("Autre"), true));
    EXPECT_EQ(fiche.pos(), centre);
}

TEST(GlyphesBoutons, OkAnnulerEtAideDuDossierDeLangue)
{
    TDossiersTemporaires d;
    // The glyph bitmaps are placed in this language folder under the temporary root, where
    // ChargerGlyphesBoutons finds them.
    const QString langue = d.Racine() + QStringLiteral("Prog/Ferolane/lang_FR/");
    ASSERT_TRUE(QDir().mkpath(langue));
    // A 4x4 red image with one blue pixel; red is the bottom-left colour, so every red pixel
    // should become transparent.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixelColor(1, 1, QColor(0, 0, 255));
    ASSERT_TRUE(image.save(langue + QStringLiteral("Ok.bmp"), "BMP"));
    ASSERT_TRUE(image.save(langue + QStringLiteral("Help.bmp"), "BMP"));
    // Cancel.bmp holds text, not an image, to check that an unreadable glyph leaves its button
    // without an icon.
    QFile abime(langue + QStringLiteral("Cancel.bmp"));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("pas une image");
    abime.close();

    QDialog fiche;
    // Apply has no glyph file, so its button must stay without an icon.
    auto* boite = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                                           | QDialogButtonBox::Apply,
                                       &fiche);
    auto* aide = new QPushButton(QStringLiteral("Aide"), &fiche);
    // ProprieteGenreGlyphe lets a plain push button take the glyph of the named kind; Help has a
    // file, Fermer does not.
    aide->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    auto* autre = new QPushButton(QStringLiteral("Autre"), &fiche);
    autre->setProperty(ProprieteGenreGlyphe, QStringLiteral("Fermer"));
    // One call covers the whole dialog: both the standard buttons of the box and the marked push
    // buttons.
    ChargerGlyphesBoutons(&fiche);

    EXPECT_FALSE(boite->button(QDialogButtonBox::Ok)->icon().isNull());
    EXPECT_FALSE(boite->button(QDialogButtonBox::Help)->icon().isNull());
    EXPECT_FALSE(aide->icon().isNull());
    EXPECT_TRUE(boite->button(QDialogButtonBox::Cancel)->icon().isNull());  // unreadable file
    EXPECT_TRUE(boite->button(QDialogButtonBox::Apply)->icon().isNull());
    EXPECT_TRUE(autre->icon().isNull());

    // The bottom-left pixel's colour is the transparent one.
    EXPECT_EQ(aide->iconSize(), QSize(4, 4));
    // Pixel (2,2) was red like the corner, so it is transparent too, while the blue pixel keeps
    // its colour.
    const QImage glyphe = aide->icon().pixmap(QSize(4, 4)).toImage();
    EXPECT_EQ(glyphe.pixelColor(0, 3).alpha(), 0);
    EXPECT_EQ(glyphe.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(glyphe.pixelColor(1, 1), QColor(0, 0, 255));
}
