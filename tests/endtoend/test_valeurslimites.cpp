// A document opened through File > Open whose sheet holds a curve with a
// control point dragged far above it (legs beyond 46,340 units), an image and
// a title-block image read at the end of the integer range: the move, modify
// and delete tools go over the sheet without an error, the curve is deleted
// with the delete tool and the deletion undone with Ctrl+Z, and a block
// rectangle beside the curve, inside the box of its points, deletes the
// resistor it holds.

#include "programme.h"

#include "model/bezier.h"
#include "model/courbe.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/schema.h"

#include <QImage>

namespace {

using namespace e2e;

// The ladder's first resistor and a rectangle holding it alone (see
// test_blocs.cpp).
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);
// The curve starts left of the rows and climbs far above the sheet.
constexpr TPoint A1(1000, 7000);
constexpr TPoint Pc1(1000, -60000);
constexpr TPoint Pc2(90000, -60000);
constexpr TPoint A2(100000, 7000);
constexpr TPoint Libre(3000, 8000);

class ValeursLimitesTest : public EchelleTest
{
protected:
    ValeursLimitesTest() : EchelleTest(QStringLiteral("limites")) {}
};

TEST_F(ValeursLimitesTest, CourbeLongueEtImagesLointaines)
{
    const QString png = Dossier + QStringLiteral("/image.png");
    QImage im(40, 20, QImage::Format_RGB32);
    im.fill(Qt::darkGreen);
    ASSERT_TRUE(im.save(png, "PNG"));
    TChild* c = Ouvrir(QStringLiteral("loin"), [&png](TSchema& s) {
        auto* k = new TDessinCourbe(0, A1, A2);
        k->Pc1 = Pc1;
        k->Pc2 = Pc2;
        s.ListDcb.Add(k);
        auto* l = new TLogoDV(5000, 5000, png, 0);
        l->Pos = TPoint(2147483000, 2147483000);
        s.ListLo.Add(l);
        auto* t = new TLogoDV(5000, 5000, png, 0);
        t->Pos = TPoint(-2147483000, 2147482000);
        s.GetFolio(0)->LCartoucheLog.Add(t);
    });
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Sch->ListDcb.Count(), 1);
    ASSERT_EQ(c->Sch->ListLo.Count(), 1);
    const int symboles = c->Sch->ListS.Count();
    TZone zone(*c);
    const TPoint sur = PointBezier(A1, Pc1, Pc2, A2, 0.01f);
    ASSERT_TRUE(zone.Widget()->rect().contains(zone.Pixel(sur)));
    const auto parcourir = [&] {
        for (const TPoint p : {Libre, sur, TPoint(2600, 2400), TPoint(6000, 6000), CoinR1a, TPoint(8000, 1000)})
            zone.Aller(p);
    };

    for (const char* outil : {"dxBB600", "dxBB603", "dxBB601"}) {
        SCOPED_TRACE(outil);
        ASSERT_TRUE(Cliquer(QString::fromLatin1(outil)));
        parcourir();
        zone.Clic(Libre);
        EXPECT_EQ(Exterieur().Textes(), QStringList());
        EXPECT_EQ(c->Sch->ListLo.Count(), 1);
        EXPECT_EQ(c->Sch->GetFolio(0)->LCartoucheLog.Count(), 1);
    }

    // Still in the delete tool: the curve goes, and comes back with Ctrl+Z.
    Exterieur().Reponses.push_back(mrYes);
    zone.Clic(sur);
    Exterieur().Reponses.clear();
    EXPECT_EQ(c->Sch->ListDcb.Count(), 0) << Exterieur().Textes().join(u'|').toStdString();
    Touche(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(c->Sch->ListDcb.Count(), 1);
    Exterieur().Vider();

    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB702")));
    ASSERT_EQ(c->GetMode(), mBlockSupprimer);
    Exterieur().Reponses.push_back(mrYes);
    Rectangle(*c, CoinR1a, CoinR1b);
    Exterieur().Reponses.clear();
    for (const QString& t : Exterieur().Textes())
        EXPECT_TRUE(t.startsWith(QStringLiteral("Supprimer: "))) << t.toStdString();
    EXPECT_EQ(c->Sch->ListS.Count(), symboles - 1);
    EXPECT_EQ(c->Sch->ListDcb.Count(), 1);
    Touche(Qt::Key_Escape);
}

}  // namespace
