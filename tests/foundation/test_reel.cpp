#include "foundation/reel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct CasReel
{
    int Decimales;
    double Valeur;
    const char* Attendu;
};

}  // namespace

TEST(ReelEnTexte, TableDesCas)
{
    const CasReel cas[] = {
        {2, 2.5, "2.5"},    {2, 3.0, "3"},
        {0, 3.7, "4"},      {3, 100, "100"},     // zeros before the point stay
        {0, 100, "100"},    {2, 0.125, "0.13"},  // a half rounds away from zero
        {0, 2.5, "3"},      {0, -2.5, "-3"},
        {1, 9.96, "10"},                       // carry into the integer part
        {2, 99.999, "100"}, {2, -0.001, "0"},  // never "-0"
        {2, 0, "0"},        {3, -12.3456, "-12.346"},
        {2, 0.05, "0.05"},  {2, 1234567.891, "1234567.89"},  // no thousands separator
        {3, 1e-7, "0"},     {2, 1e20, "100000000000000000000"},
        {-4, 3.3, "3"},  // a negative count means no decimal
    };
    for (const auto& c : cas)
        EXPECT_EQ(ReelEnTexte(c.Decimales, c.Valeur), QString::fromLatin1(c.Attendu)) << c.Decimales << " " << c.Valeur;
}

TEST(ReelEnTexte, ValeursNonFinies)
{
    EXPECT_EQ(ReelEnTexte(2, std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(ReelEnTexte(2, -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

TEST(ReelEnTexte, IgnoreLaLocaleDuProcessus)
{
    // The toolkit sets the C library's locale from the environment; the text
    // must keep its "." whatever that is.
    EXPECT_EQ(ReelEnTexte(2, 1.5), QStringLiteral("1.5"));
}

TEST(ChiffresSignificatifs, ArrondiEtExposant)
{
    struct Cas
    {
        double v;
        int n;
        const char* chiffres;
        int exposant;
    };
    const Cas cas[] = {
        {0.125, 3, "125", -1}, {-1234.5, 2, "12", 3}, {9.96, 2, "10", 1},
        {1e-7, 1, "1", -7},    {0.0, 3, "000", 0},    {1.0 / 3.0, 15, "333333333333333", -1},
    };
    for (const Cas& c : cas) {
        const TChiffresSignificatifs r = ChiffresSignificatifs(c.v, c.n);
        EXPECT_EQ(r.Chiffres, c.chiffres) << c.v;
        EXPECT_EQ(r.Exposant, c.exposant) << c.v;
    }
}
