/*
 * Checks how the test printers show Qt strings, string lists, byte arrays and TPoint, so that a
 * failed comparison prints readable, escaped values.
 */
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

// A failed comparison of texts shows the texts.
TEST(AffichageTypes, TextesLisibles)
{
    using ::testing::PrintToString;
    // Carriage return, quote and backslash are escaped, while the accented letter stays as it is.
    EXPECT_EQ(PrintToString(QStringLiteral("Schéma\r\"R1\"\\")), "\"Schéma\\r\\\"R1\\\"\\\\\"");
    EXPECT_EQ(PrintToString(QString()), "\"\"");
    EXPECT_EQ(PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b\n")}), "{ \"a\", \"b\\n\" }");
    EXPECT_EQ(PrintToString(QStringList()), "{}");
    EXPECT_EQ(PrintToString(QByteArray("A\xE9\r\n", 4)), "\"A\\xE9\\r\\n\"");
    EXPECT_EQ(PrintToString(TPoint(1, -2)), "(1, -2)");
}
