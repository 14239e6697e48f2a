// Documents handed over by someone who means harm or by bad luck: each opens,
// draws a preview of its sheets and of its symbols, and closes, without
// hanging, exhausting memory or throwing. Their cost is measured by the
// benchmark (bench_hostiles); here each document's content is checked.

#include "donneesessai.h"
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "model/canvaspainter.h"
#include "model/graphique.h"
#include "model/logodv.h"
#include "model/paramcanvas.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/documentshostiles.h"
#include "support/enregistreurmessages.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DocumentsHostiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Documents = new essai::TDocumentsHostiles(QStringLiteral(DRAVOLIN_TEST_DATA)); }
    static void TearDownTestSuite()
    {
        delete Documents;
        Documents = nullptr;
    }
    void SetUp() override
    {
        FOptions = Options;
        FParam = ParamCanvas;
        FSymbole = ParamSymbole;
        InitOptions(Options);
    }
    void TearDown() override
    {
        Options = FOptions;
        ParamCanvas = FParam;
        ParamSymbole = FSymbole;
    }

    static std::unique_ptr<TSchema> Ouvrir(const QString& nom)
    {
        auto s = std::make_unique<TSchema>();
        s->FileName = Documents->Chemin(nom);
        s->LireFichier(false);
        return s;
    }

    /// The preview of a sheet in a picture of 420 x 600.
    static QImage Apercu(const TSchema& s, int folio)
    {
        TRecordListSch r;
        TOptionApercuFolio option;
        InitOptionApercuFolio(option);
        QImage image(420, 600, QImage::Format_RGB32);
        image.fill(Qt::black);
        DessinerApercuFolio(s, r, option, folio, image);
        return image;
    }

    static int Pixels(const QImage& image, int y, QRgb couleur)
    {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == couleur;
        return n;
    }

    static essai::TDocumentsHostiles* Documents;

private:
    TOption FOptions;
    TParamCanvas FParam;
    TParamSymbole FSymbole;
};

essai::TDocumentsHostiles* DocumentsHostiles::Documents = nullptr;

}  // namespace

TEST_F(DocumentsHostiles, PointillesDeQuatreMilliardsDUnites)
{
    const auto s = Ouvrir(QStringLiteral("pointilles.dv5"));
    ASSERT_EQ(s->ListDst.Count(), 8);
    const QImage image = Apercu(*s, 0);
    // The first line (red, dotted, at 20 mm) crosses the page in dashes.
    const int y = qRound((2000 - 400) * 420.0 / 21000);
    int rouges = 0;
    for (int dy = -1; dy <= 1; ++dy)
        rouges = std::max(rouges, Pixels(image, y + dy, qRgb(255, 0, 0)));
    EXPECT_GT(rouges, 100);
    EXPECT_LT(rouges, 400);
}

TEST_F(DocumentsHostiles, VingtQuatreImagesDUnMemeFichier)
{
    const qint64 avant = MemoireImages();
    {
        const auto s = Ouvrir(QStringLiteral("logos.dv5"));
        ASSERT_EQ(s->ListLo.Count(), 24);
        for (int i = 0; i < 24; ++i)
            EXPECT_TRUE(s->ListLo.Logo(i)->FichierValide) << i;
        // One decoded picture for the 24 images.
        EXPECT_EQ(MemoireImages() - avant, qint64(essai::CoteGrandeImage) * essai::CoteGrandeImage * 4);
        const QImage image = Apercu(*s, 0);
        EXPECT_EQ(image.pixel(qRound((1000 + 300 - 400) * 0.02), qRound((1000 + 300 - 400) * 0.02)), qRgb(30, 90, 200));
    }
    EXPECT_EQ(MemoireImages(), avant);  // closed, freed
}

TEST_F(DocumentsHostiles, ImagesQuiNeBloquentNiNeMontrentLaMemoire)
{
    TEnregistreurMessages messages;
    essai::TGardeTube garde(Documents->Chemin(QStringLiteral("tube.png")));
    const auto s = Ouvrir(QStringLiteral("images.dv5"));
    ASSERT_EQ(s->ListLo.Count(), 3);
    // 24 embedded pictures of 130 MB each go beyond the memory of pictures.
    EXPECT_FALSE(s->ListLo.Logo(0)->FichierValide);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Texte.contains(QStringLiteral("multiple.svg")));
    // The drawing naming a pipe is drawn without it.
    EXPECT_TRUE(s->ListLo.Logo(1)->FichierValide);
    // The truncated bitmap shows black where its rows are missing.
    ASSERT_TRUE(s->ListLo.Logo(2)->FichierValide);
    const QImage& bmp = s->ListLo.Logo(2)->Gra()->Image();
    EXPECT_EQ(bmp.pixel(5, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(bmp.pixel(5, 60), qRgb(10, 200, 30));

    const QImage image = Apercu(*s, 0);
    EXPECT_EQ(image.pixel(qRound((7000 + 2500 - 400) * 0.02), qRound((1000 + 2500 - 400) * 0.02)), qRgb(0, 128, 0));
    EXPECT_FALSE(garde.Terminer()) << "a pipe was opened";
    EXPECT_LE(MemoireImages(), MemoireMaxImages());
}

TEST_F(DocumentsHostiles, SymboleAuxLimitesDesEntiers)
{
    std::unique_ptr<TSchema> s;
    try {
        s = Ouvrir(QStringLiteral("symbole_limites.dv5"));
    } catch (const EErreurFichier& e) {
        // Refusing such a file when reading it, with its name, would do too.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("symbole_limites.dv5")));
        return;
    }
    ASSERT_EQ(s->ListS.Count(), 1);
    QImage image;
    EXPECT_NO_THROW(image = Apercu(*s, 0));
    // The bus across the whole integer range crosses the page.
    const QRgb bus = CouleurVersQColor(Options.Couleur[9]).rgb();
    int pixels = 0;
    for (int dy = -1; dy <= 1; ++dy)
        pixels = std::max(pixels, Pixels(image, qRound((5000 - 400) * 0.02) + dy, bus));
    EXPECT_GT(pixels, 400);

    QImage petite(120, 80, QImage::Format_RGB32);
    TCanvasPainter c(&petite);
    EXPECT_NO_THROW(DessinerSymboleApercu(c, *s->ListS.GetSymbole(0), TPoint(), TPoint(120, 80), TPoint(), true));
}

TEST_F(DocumentsHostiles, PasPlusDeFeuillesQueLeDocumentNEnTient)
{
    const auto s = Ouvrir(QStringLiteral("feuilles.dv5"));
    ASSERT_EQ(s->ListFo.Count(), TSchema::NbFolioMax);
    EXPECT_EQ(s->ListFo.Folio(TSchema::NbFolioMax - 1)->Nom, QStringLiteral("F2999"));
    EXPECT_NO_THROW(Apercu(*s, TSchema::NbFolioMax - 1));
}
