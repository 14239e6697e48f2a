/*
 * Tests custom colour lines of the form ColorX=RRGGBB, where the letter A to P stands for index 0
 * to 15. It also tests how they are stored under the nColorN keys of an INI file's ColorPerso
 * section.
 */
#include "foundation/couleursperso.h"

#include "foundation/inifile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CouleursPerso, LinesOfTheColourDialog)
{
    EXPECT_EQ(LigneCouleurPerso(0, 0x0080FF), "ColorA=0080FF");
    EXPECT_EQ(LigneCouleurPerso(15, 0xFFFFFF), "ColorP=FFFFFF");
    int i = -1;
    TColor c = -1;
    EXPECT_TRUE(DecoderLigneCouleurPerso("ColorC=12ab00", i, c));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(c, 0x12AB00);
    // Rejected: a letter past P, no letter, non-hex digits, no digits, and more than six digits.
    for (const char* mauvaise : {"ColorQ=000000", "Color=000000", "ColorA=xyz", "ColorA=", "ColorA=1000000", "rouge"})
        EXPECT_FALSE(DecoderLigneCouleurPerso(mauvaise, i, c)) << mauvaise;
}

TEST(CouleursPerso, MissingKeysCloseUpAndExtraKeysStay)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath("CouleurPerso.ini");
    EXPECT_TRUE(LireCouleursPerso(f).isEmpty());
    {
        TIniFile ini(f);
        ini.WriteString("ColorPerso", "nColor0", "ColorA=0000FF");
        ini.WriteString("ColorPerso", "nColor2", "ColorC=00FF00");
        ini.WriteString("ColorPerso", "nColor9", "ColorJ=FF0000");
    }
    // The missing nColor1 and nColor3 to nColor8 are skipped, so the three present lines come back
    // in key order.
    EXPECT_EQ(LireCouleursPerso(f), QStringList({"ColorA=0000FF", "ColorC=00FF00", "ColorJ=FF0000"}));
    // Writing two lines replaces nColor0 and nColor1 only; nColor2 and nColor9 from before remain.
    EcrireCouleursPerso(f, {"ColorA=111111", "ColorB=222222"});
    const TIniFile ini(f);
    EXPECT_EQ(ini.ReadString("ColorPerso", "nColor1", ""), "ColorB=222222");
    EXPECT_EQ(ini.ReadString("ColorPerso", "nColor2", ""), "ColorC=00FF00");
    EXPECT_EQ(ini.ReadString("ColorPerso", "nColor9", ""), "ColorJ=FF0000");
}
