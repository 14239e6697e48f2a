/*
 * Table test of the integer conversions that readers share: TryStrToInt, StrToInt and StrToIntDef
 * must agree on every text, accepting decimal and "$" or "0x" hexadecimal within the 32-bit range.
 */
#include "foundation/arith.h"
#include "foundation/erreurs.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

TEST(Arith, ConversionDEntiersAuxLimites)
{
    // Every reader converts its integer fields with these rules: a text gives
    // its value or is refused, and no text makes the conversion overflow.
    struct Cas
    {
        const char* texte;
        std::optional<int> valeur;
    };
    // Hexadecimal texts read as 32-bit patterns, so "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    // Nine hexadecimal digits, or a decimal past INT_MAX, are refused. A leading space is
    // accepted, but a trailing space or an exponent is refused.
    const Cas cas[] = {
        {"0", 0},
        {"  42", 42},
        {"+7", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"-$80000000", INT_MIN},
        {"-$7FFFFFFF", -INT_MAX},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"-0x80000000", INT_MIN},
        {"$100000000", std::nullopt},
        {"-$100000000", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"1 ", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Cas& c : cas) {
        const QString t = QString::fromLatin1(c.texte);
        // 12345 only marks v as untouched, and v is checked only for texts that convert.
        int v = 12345;
        const bool ok = TryStrToInt(t, v);
        EXPECT_EQ(ok, c.valeur.has_value()) << c.texte;
        if (c.valeur) {
            EXPECT_EQ(v, *c.valeur) << c.texte;
            EXPECT_EQ(StrToInt(t), *c.valeur) << c.texte;
        } else {
            EXPECT_THROW(StrToInt(t), EConvertError) << c.texte;
            EXPECT_EQ(StrToIntDef(t, -5), -5) << c.texte;
        }
    }
}
