#include "model/page.h"

#include <gtest/gtest.h>

namespace {

/// Installs a printer for the life of a test, then restores the previous one.
struct ImprimanteDeTest
{
    explicit ImprimanteDeTest(TDecalagesImprimante d)
        : Garde(ServiceFournisseurImprimante(), [d](TDecalagesImprimante& r) {
              r = d;
              return true;
          })
    {
    }
    TGardeService<bool(TDecalagesImprimante&)> Garde;
};

}  // namespace

TEST(Page, SansImprimante)
{
    int h = 7, b = 7, d = 7, g = 7;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, g, false));
    EXPECT_EQ(h, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(g, 0);
}

TEST(Page, MargesDeLImprimante)
{
    struct Cas
    {
        TDecalagesImprimante decalages;
        bool mmEntiers;
        int vertical, horizontal;
    };
    const Cas cas[] = {
        // Both offsets convert with the horizontal resolution.
        {{100, 50, 600}, false, 212, 423}, {{100, 50, 600}, true, 200, 400}, {{118, 118, 300}, false, 999, 999},
        {{118, 118, 300}, true, 900, 900}, {{0, 0, 600}, false, 0, 0},
    };
    for (const Cas& c : cas) {
        ImprimanteDeTest imprimante(c.decalages);
        int h = -1, b = -1, d = -1, g = -1;
        EXPECT_TRUE(LireMargesImprimante(h, b, d, g, c.mmEntiers));
        EXPECT_EQ(h, c.vertical);
        EXPECT_EQ(b, c.vertical);
        EXPECT_EQ(d, c.horizontal);
        EXPECT_EQ(g, c.horizontal);
    }
    int h, b, d, g;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, g, false));  // restored
}

// A printer that cannot be queried (no resolution) counts as none for the
// margins, and the conversions go on at the usual 300 dpi.
TEST(Page, ImprimanteMuette)
{
    ImprimanteDeTest imprimante({100, 50, 0});
    int h = -1, b = -1, d = -1, g = -1;
    EXPECT_FALSE(LireMargesImprimante(h, b, d, g, false));
    EXPECT_EQ(h + b + d + g, 0);
    EXPECT_EQ(ResolutionImprimante(), 300);
    EXPECT_EQ(PointsImprimanteVersCentMm(300), 2540);
}
