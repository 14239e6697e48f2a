/*
 * Tests for toolbar items: personal glyphs loaded from bitmaps named prefix + item name + _16 or
 * _32 .bmp, each item's kind and tag, and the listing of buttons and list items only. A loaded
 * bitmap replaces only the glyph of its size, and its bottom-left pixel turns transparent. A
 * missing or unreadable file leaves the item as it was. The personal glyph prefix lies in the
 * root's French language folder.
 */
#include "foundation/ui/iconesbarre.h"

#include "foundation/dossiers.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

/// A bitmap of one colour with a white bottom-left pixel (drawn transparent).
void EcrireBitmap(const QString& fichier, int taille, QColor couleur)
{
    // RGB32 has no alpha, so transparency can only come from the loader, which reads the
    // bottom-left pixel as the transparent colour.
    QImage image(taille, taille, QImage::Format_RGB32);
    image.fill(couleur);
    image.setPixelColor(0, taille - 1, Qt::white);
    ASSERT_TRUE(image.save(fichier, "BMP"));
}

}  // namespace

TEST(IconesBarre, PersonalGlyphsLoadedFromTheItemsName)
{
    QTemporaryDir dossier;
    const QString prefixe = dossier.filePath(QStringLiteral("dv_"));
    EcrireBitmap(prefixe + QStringLiteral("Fichier1_16.bmp"), 16, Qt::red);
    EcrireBitmap(prefixe + QStringLiteral("Fichier2_16.bmp"), 16, Qt::blue);
    EcrireBitmap(prefixe + QStringLiteral("Fichier2_32.bmp"), 32, Qt::green);

    QPixmap ancienGrand(32, 32);
    ancienGrand.fill(Qt::yellow);
    QAction fichier1, fichier2, fichier3;
    DefinirElementBarre(&fichier1, 1, QStringLiteral("Fichier1"), QStringLiteral("Nouveau"), QString(),
                        QStringLiteral("Fichier"));
    // Fichier1 gets a yellow large glyph beforehand; only its 16 file exists, so this glyph must
    // survive loading.
    SetGlypheGrandElement(&fichier1, ancienGrand);
    DefinirElementBarre(&fichier2, 2, QStringLiteral("Fichier2"), QStringLiteral("Ouvrir"), QString(),
                        QStringLiteral("Fichier"));
    DefinirElementBarre(&fichier3, 3, QStringLiteral("Fichier3"), QStringLiteral("Sauver"), QString(),
                        QStringLiteral("Fichier"));
    // Each item's glyph files are looked up by its name after the prefix.
    ChargerIconesBarre({&fichier1, &fichier2, &fichier3}, prefixe);

    // Only the small glyph of Fichier1 exists: the large one stays.
    const QImage petit1 = GlyphePetitElement(&fichier1).toImage();
    ASSERT_EQ(petit1.size(), QSize(16, 16));
    EXPECT_EQ(petit1.pixelColor(5, 5), QColor(Qt::red));
    // The white bottom-left pixel at (0, 15) came out with alpha 0.
    EXPECT_EQ(petit1.pixelColor(0, 15).alpha(), 0);
    EXPECT_EQ(GlypheGrandElement(&fichier1).toImage().pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_FALSE(fichier1.icon().isNull());

    EXPECT_EQ(GlyphePetitElement(&fichier2).toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(GlypheGrandElement(&fichier2).toImage().pixelColor(5, 5), QColor(Qt::green));
    // Asked at 32 pixels, the icon uses the large glyph.
    EXPECT_EQ(fichier2.icon().pixmap(32, 32).toImage().pixelColor(5, 5), QColor(Qt::green));

    // No file for Fichier3: its small glyph and icon stay null.
    EXPECT_TRUE(GlyphePetitElement(&fichier3).isNull());
    EXPECT_TRUE(fichier3.icon().isNull());

    // A file that is no picture changes nothing.
    QFile faux(prefixe + QStringLiteral("Fichier3_16.bmp"));
    ASSERT_TRUE(faux.open(QIODevice::WriteOnly));
    faux.write("pas une image");
    faux.close();
    // A file with the right name that is no picture is ignored, and the icon stays null.
    ChargerIconeElement(&fichier3, prefixe);
    EXPECT_TRUE(fichier3.icon().isNull());
}

TEST(IconesBarre, ListsButtonsAndListItemsOnly)
{
    QAction bouton, liste, separateur, sousMenu, autre;
    DefinirElementBarre(&bouton, 3, QStringLiteral("FichierSauver"), QStringLiteral("&Enregistrer"),
                        QStringLiteral("Enregistrer le schéma"), QStringLiteral("Fichier"));
    DefinirElementBarre(&liste, 0, QStringLiteral("DerniersFichiers"), QStringLiteral("Derniers fichiers"), QString(),
                        QStringLiteral("Fichier"), geListe);
    separateur.setSeparator(true);
    QMenu menu;
    sousMenu.setMenu(&menu);
    sousMenu.setObjectName(QStringLiteral("MenuOutils"));
    QWidgetAction controle(nullptr);
    DefinirElementBarre(&autre, 0, QStringLiteral("Zoom"), QStringLiteral("Zoom"), QString(),
                        QStringLiteral("Affichage"), geAutre);

    EXPECT_EQ(GenreElementBarre(&bouton), geBouton);
    EXPECT_EQ(GenreElementBarre(&separateur), geSeparateur);
    EXPECT_EQ(GenreElementBarre(&sousMenu), geSousMenu);
    // An action never defined as a toolbar item, here a QWidgetAction, counts as geAutre.
    EXPECT_EQ(GenreElementBarre(&controle), geAutre);
    EXPECT_EQ(TagElementBarre(&bouton), 3);

    QStringList lignes{QStringLiteral("avant")};
    // Only buttons and lists are appended after the existing lines, in input order, as category,
    // name, title and hint in parentheses; an empty hint gives "(  )".
    ListerElementsBarre({&bouton, &separateur, &sousMenu, &controle, &autre, &liste}, lignes);
    EXPECT_EQ(lignes, (QStringList{
                          QStringLiteral("avant"),
                          QStringLiteral("Fichier: Nom: FichierSauver / Titre: &Enregistrer ( Enregistrer le schéma )"),
                          QStringLiteral("Fichier: Nom: DerniersFichiers / Titre: Derniers fichiers (  )"),
                      }));
}

TEST(IconesBarre, PrefixInTheLanguageFolderOfTheRoot)
{
    EXPECT_EQ(PrefixeIconesPersonnelles(), DossierRacineLogiciel() + QStringLiteral("lang_FR/dv_"));
}
