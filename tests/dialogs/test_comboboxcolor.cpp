#include "dialogs/comboboxcolor.h"

#include "foundation/police.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ListeCouleurs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Liste.setObjectName(QStringLiteral("CBColor"));
        Liste.resize(180, 24);
        QObject::connect(&Liste, &TComboBoxColor::OnChange, [this] { ++Changements; });
    }

    /// Item `index` drawn on a white picture of `largeur` x 16 pixels.
    QImage Item(int index, int largeur, bool selectionne = false) const
    {
        QImage image(largeur, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        Liste.DessinerItem(p, QRect(0, 0, largeur, 16), index, selectionne);
        return image;
    }

    TComboBoxColor Liste;
    int Changements = 0;
};

}  // namespace

TEST_F(ListeCouleurs, ListsTheFortyOneColoursWithTheirNames)
{
    ASSERT_EQ(Liste.count(), 41);
    EXPECT_EQ(Liste.ColorMode(), cmTous);
    EXPECT_EQ(Liste.ColorValue(), clBlack);
    EXPECT_EQ(Liste.currentIndex(), 0);
    struct Cas
    {
        int Index;
        TColor Valeur;
        const char* Nom;
    };
    for (const Cas& c : {Cas{0, clBlack, "Black"}, Cas{4, 0x800000, "Navy"}, Cas{15, clWhite, "White"},
                         Cas{16, CouleurSysteme(0), "ScrollBar"}, Cas{31, clBtnFace, "BtnFace"},
                         Cas{37, CouleurSysteme(21), "3DDkShadow"}, Cas{40, clInfoBk, "InfoBk"}}) {
        EXPECT_EQ(Liste.itemText(c.Index), QString::fromLatin1(c.Nom));
        EXPECT_EQ(Liste.itemData(c.Index).toInt(), c.Valeur) << c.Nom;
    }

    Liste.SetColorMode(cmColor | cmName | cmSystemColors);
    EXPECT_EQ(Liste.count(), 25);
    EXPECT_EQ(Liste.itemText(0), u"ScrollBar");
    // Black is no longer listed: nothing selected, the value stays.
    EXPECT_EQ(Liste.currentIndex(), -1);
    EXPECT_EQ(Liste.ColorValue(), clBlack);
}

// The note dialog's list: swatches without names, each filling the item's
// width less 5 pixels (2 on the left, 3 on the right), framed in the window
// text colour.
TEST_F(ListeCouleurs, SwatchesWithoutNames)
{
    Liste.SetColorMode(cmColor | cmStandardColors);
    ASSERT_EQ(Liste.count(), 16);
    const QImage image = Item(9, 100);
    const QColor fond = Liste.palette().color(QPalette::Base);
    const QColor cadre = CouleurVersQColor(clWindowText);
    EXPECT_EQ(image.pixelColor(1, 8), fond);
    EXPECT_EQ(image.pixelColor(2, 8), cadre);
    EXPECT_EQ(image.pixelColor(3, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(95, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(96, 8), cadre);
    EXPECT_EQ(image.pixelColor(97, 8), fond);
    EXPECT_EQ(image.pixelColor(50, 2), cadre);
    EXPECT_EQ(image.pixelColor(50, 13), cadre);
    EXPECT_EQ(image.pixelColor(50, 14), fond);

    // Selected: the selection colour around the swatch.
    EXPECT_EQ(Item(9, 100, true).pixelColor(1, 8), Liste.palette().color(QPalette::Highlight));
}

// With names, the swatch stops at 24 and the name starts at 28; alone, the
// name is written in its own colour. System colours come from the palette.
TEST_F(ListeCouleurs, SwatchAndNameOrNameInItsColour)
{
    const int highlight = 16 + 13;
    ASSERT_EQ(Liste.itemText(highlight), u"Highlight");
    const QImage avecNom = Item(highlight, 160);
    EXPECT_EQ(avecNom.pixelColor(3, 8), QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(avecNom.pixelColor(23, 8), CouleurVersQColor(clWindowText));
    EXPECT_EQ(avecNom.pixelColor(24, 8), Liste.palette().color(QPalette::Base));

    Liste.SetColorMode(cmName | cmStandardColors);
    const QImage nomSeul = Item(12, 160);  // Blue
    bool bleu = false;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(nomSeul.pixelColor(x, y), Liste.palette().color(QPalette::Base));
    for (int x = 6; x < 60 && !bleu; ++x)
        for (int y = 0; y < 16 && !bleu; ++y)
            bleu = nomSeul.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_TRUE(bleu);
}

TEST_F(ListeCouleurs, WritingTheValue)
{
    Liste.SetColorValue(clRed);
    EXPECT_EQ(Liste.ColorValue(), clRed);
    EXPECT_EQ(Liste.currentIndex(), 9);
    EXPECT_EQ(Changements, 1);
    // Already selected: nothing fires.
    Liste.SetColorValue(clRed);
    EXPECT_EQ(Changements, 1);
    // Not listed: nothing changes.
    Liste.SetColorValue(0x123456);
    EXPECT_EQ(Liste.ColorValue(), clRed);
    EXPECT_EQ(Liste.currentIndex(), 9);
    EXPECT_EQ(Changements, 1);

    Liste.SetColorMode(cmColor | cmStandardColors);
    Liste.SetColorValue(clBtnFace);
    EXPECT_EQ(Liste.ColorValue(), clRed);
    EXPECT_EQ(Liste.currentIndex(), 9);
    EXPECT_EQ(Changements, 1);

    // The same colour while nothing is selected selects it and fires.
    Liste.setCurrentIndex(-1);
    Liste.SetColorValue(clRed);
    EXPECT_EQ(Liste.currentIndex(), 9);
    EXPECT_EQ(Changements, 2);
}

TEST_F(ListeCouleurs, NamesReplaceTheDefaultsByPosition)
{
    Liste.SetColorValue(clGreen);
    Liste.SetColorNames({QString(), QStringLiteral("Bordeaux"), QString(), QString(), QString(), QString(), QString(),
                         QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                         QString(), QStringLiteral("Ascenseur")});
    EXPECT_EQ(Liste.itemText(0), u"Black");
    EXPECT_EQ(Liste.itemText(1), u"Bordeaux");
    EXPECT_EQ(Liste.itemText(3), u"Olive");
    EXPECT_EQ(Liste.itemText(16), u"Ascenseur");
    // The rebuilt list selects the colour again without firing.
    EXPECT_EQ(Liste.currentIndex(), 2);
    EXPECT_EQ(Changements, 1);
}

// The user picks with the keyboard and in the drop-down list.
TEST_F(ListeCouleurs, UserChoiceSelectsTheColour)
{
    int clics = 0;
    QObject::connect(&Liste, &QComboBox::activated, [&] { ++clics; });
    Liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Liste));
    Liste.setFocus();
    QTest::keyClick(&Liste, Qt::Key_Down);
    EXPECT_EQ(Liste.ColorValue(), clMaroon);
    EXPECT_EQ(Changements, 1);
    EXPECT_EQ(clics, 1);

    Liste.showPopup();
    QAbstractItemView* vue = Liste.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vue->window()));
    EXPECT_EQ(vue->sizeHintForRow(0), Liste.HauteurItem());
    const QRect r = vue->visualRect(vue->model()->index(12, 0));
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(Liste.ColorValue(), clBlue);
    EXPECT_EQ(Liste.currentIndex(), 12);
    EXPECT_EQ(Changements, 2);
}

TEST_F(ListeCouleurs, ItemHeightFollowsTheFont)
{
    QFont f = Liste.font();
    f.setPixelSize(20);
    Liste.setFont(f);
    EXPECT_EQ(Liste.HauteurItem(), QFontMetrics(f).height() + 1);
    f.setPixelSize(3);
    Liste.setFont(f);
    EXPECT_EQ(Liste.HauteurItem(), 9);
    EXPECT_EQ(Liste.count(), 41);
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of a closed list with names
// and of the note dialog's open list of swatches are written there.
TEST_F(ListeCouleurs, Picture)
{
    Liste.SetColorValue(clRed);
    Liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Liste));
    const QImage fermee = Liste.grab().toImage();

    TComboBoxColor note;
    note.SetColorMode(cmColor | cmStandardColors);
    note.resize(80, 22);
    note.SetColorValue(clYellow);
    note.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&note));
    note.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(note.view()->window()));
    const QImage ouverte = note.view()->window()->grab().toImage();
    note.hidePopup();
    EXPECT_FALSE(fermee.isNull());
    EXPECT_FALSE(ouverte.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        fermee.save(dossier + QStringLiteral("/comboboxcolor.png"));
        ouverte.save(dossier + QStringLiteral("/comboboxcolor_note.png"));
    }
}
