/*
 * Checks that TexteChampSur turns the two marks shown into underscores and each CR, LF or CRLF
 * into one space, keeps other text, and always yields text TexteChampValide accepts.
 */
#include "foundation/champs.h"
#include "foundation/champsur.h"

#include <gtest/gtest.h>

TEST(ChampSur, CaracteresReserves)
{
    const std::pair<const char*, const char*> cas[] = {
        {"", ""},
        {"texte ordinaire é", "texte ordinaire é"},
        {"a\u00B7b\u00A4c", "a_b_c"},
        {"l1\r\nl2\rl3\nl4", "l1 l2 l3 l4"},
        {"\r\n\r\n", "  "},
        {"\n\r", "  "},
    };
    for (const auto& [entree, attendu] : cas) {
        const QString r = TexteChampSur(QString::fromUtf8(entree));
        EXPECT_EQ(r, QString::fromUtf8(attendu)) << entree;
        EXPECT_TRUE(TexteChampValide(r));
    }
}
