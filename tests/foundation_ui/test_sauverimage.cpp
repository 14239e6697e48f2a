/*
 * Tests saving the visible area of a paint box as a PNG file through the image file chooser
 * service. The fixture replaces that chooser with a lambda that records the folder and suggested
 * name it receives and returns Reponse, so an empty Reponse acts as a cancel. The box is painted
 * white with a blue square from 10 to 40, giving known pixels to check in the written file.
 * Failures cover a missing folder and a write limit, checking that the earlier file stays
 * untouched and exactly one error is reported.
 */
#include "foundation/dossiers.h"
#include "foundation/messages.h"
#include "foundation/ui/sauverimage.h"
#include "foundation/ui/scrollboxpaint.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// A shown paint box painted white with a blue square, and a scripted save
/// dialog answering Reponse.
class SauverImage : public ::testing::Test
{
protected:
    // The box is shown, exposed and its events processed so OnPaint has filled the image before
    // any save.
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        Box.resize(180, 120);
        QObject::connect(&Box, &TScrollBoxPaint::OnPaint, [](TScrollBoxPaint* b) {
            auto c = b->Canvas();
            c->fillRect(b->viewport()->rect(), Qt::white);
            c->fillRect(QRect(10, 10, 30, 30), Qt::blue);
        });
        Box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box));
        QCoreApplication::processEvents();
    }

    QTemporaryDir Dossier;
    TScrollBoxPaint Box;
    QString Reponse;
    QStringList Dossiers;
    QStringList Noms;

private:
    // Declared last, so it is built after Reponse, Dossiers and Noms and destroyed before them,
    // while the lambda still reads them through this.
    TGardeService<QString(QWidget*, const QString&, const QString&)> FChoix{ServiceChoixFichierImage(),
                                                                            [this](QWidget*, const QString& dossier,
                                                                                   const QString& nom) {
                                                                                Dossiers << dossier;
                                                                                Noms << nom;
                                                                                return Reponse;
                                                                            }};
};

}  // namespace

TEST_F(SauverImage, AnnulerNEcritRien)
{
    Reponse.clear();
    // An empty answer returns false after the chooser got the suggested name and the user's
    // documents folder, and no file appears.
    EXPECT_FALSE(SauverImagePNG(&Box, Box, QStringLiteral("Apercu.png")));
    EXPECT_EQ(Noms, QStringList{"Apercu.png"});
    EXPECT_EQ(Dossiers, QStringList{DossierDocumentsUtilisateur()});
    EXPECT_TRUE(QDir(Dossier.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SauverImage, EcritLaZoneVisibleEnPNG)
{
    Reponse = Dossier.filePath(QStringLiteral("folio.png"));
    ASSERT_TRUE(SauverImagePNG(&Box, Box, QStringLiteral("folio.png")));
    QFile f(Reponse);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(8).startsWith("\x89PNG"));
    f.close();
    const QImage image(Reponse);
    // The image matches the viewport size, not the widget with its frame, and keeps the blue
    // square at (20, 20).
    EXPECT_EQ(image.size(), Box.viewport()->size());
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(100, 80), qRgb(255, 255, 255));
}

TEST_F(SauverImage, EchecSignaleEtFichierIntact)
{
    TEnregistreurMessages messages;
    // The subfolder "absent" does not exist, so the write fails, one error is shown and no file is
    // created.
    Reponse = Dossier.filePath(QStringLiteral("absent/folio.png"));
    EXPECT_FALSE(SauverImagePNG(&Box, Box, QStringLiteral("folio.png")));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtError);
    EXPECT_FALSE(QFile::exists(Reponse));
}

TEST_F(SauverImage, DisqueSatureGardeLAncienneImageEtDitPourquoi)
{
    // A picture smaller than the write buffer (white with a square), then one
    // larger (noise does not compress).
    for (const bool bruit : {false, true}) {
        if (bruit) {
            QImage b(Box.viewport()->size(), QImage::Format_RGB32);
            // A fixed seed makes every run draw the same noise.
            quint32 x = 12345;
            for (int y = 0; y < b.height(); ++y)
                for (int i = 0; i < b.width(); ++i)
                    b.setPixel(i, y, (x = x * 1103515245u + 12345u) >> 8);
            // Drawing on the canvas changes the image that is then saved, without going through
            // OnPaint.
            auto c = Box.Canvas();
            c->drawImage(0, 0, b);
        }
        TEnregistreurMessages messages;
        Reponse = Dossier.filePath(QStringLiteral("folio.png"));
        {
            QFile ancienne(Reponse);
            ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
            ancienne.write("ancienne image");
        }
        bool sauve = true;
        {
            // The limit applies only inside this block; the later save without it shows the large
            // picture exceeds 16 * 1024 bytes.
            TTailleLimitee limite(16);
            ASSERT_TRUE(limite.Active());
            sauve = SauverImagePNG(&Box, Box, QStringLiteral("folio.png"));
        }
        EXPECT_FALSE(sauve) << bruit;
        QFile f(Reponse);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("ancienne image"));
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Kind, mtError);
        EXPECT_TRUE(messages.Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
            << messages.Messages[0].Texte.toStdString();
        // Only folio.png remains in the folder, with its old bytes, so a failed save leaves no
        // second file behind.
        EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("folio.png")});
    }
    // Without the limit, the large one is saved whole.
    ASSERT_TRUE(SauverImagePNG(&Box, Box, QStringLiteral("folio.png")));
    EXPECT_GT(QFileInfo(Reponse).size(), 16 * 1024);
    EXPECT_EQ(QImage(Reponse).size(), Box.viewport()->size());
}
