/*
 * Checks the number and numeric-text helpers against fixed expectations. These cover absolute
 * values that throw EIntOverflow, sign and min/max comparisons, range tests, zero-padded
 * formatting, and strict versus lenient parsing of integers and reals. Further cases cover
 * decimal-separator handling, digit filtering, numeric-aware text ordering and spreadsheet-style
 * column letters. Each test is self-contained and shares no state with the others.
 */
#include "foundation/erreurs.h"
#include "foundation/nombres.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(Nombres, ValeursEtComparaisons)
{
    EXPECT_EQ(ValeurAbsolue(-5), 5);
    EXPECT_EQ(ValeurAbsolue(INT_MAX), INT_MAX);
    EXPECT_EQ(ValeurAbsolueEntier(-INT_MAX), INT_MAX);
    // INT_MIN has no positive int counterpart, so both absolute-value forms must throw instead of
    // returning a wrapped value.
    EXPECT_THROW(ValeurAbsolue(INT_MIN), EIntOverflow);
    EXPECT_THROW(ValeurAbsolueEntier(INT_MIN), EIntOverflow);

    EXPECT_TRUE(MemeSigne(3, 7));
    EXPECT_TRUE(MemeSigne(0, -4));  // zero counts with the negatives
    EXPECT_FALSE(MemeSigne(0, 1));

    EXPECT_EQ(MaxEntier(-2, 3), 3);
    EXPECT_EQ(MinEntier(-2, 3), -2);
    // Equal reals: the first, so 0.0 and -0.0 tell which one came back.
    EXPECT_TRUE(std::signbit(MaxReel(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(MinReel(-0.0, 0.0)));
    EXPECT_EQ(MaxTexte(QStringLiteral("b"), QStringLiteral("B")), QStringLiteral("b"));  // ordinal
    // Ordinal comparison puts 'B' (0x42) before 'b' (0x62), so the uppercase text is the minimum.
    EXPECT_EQ(MinTexte(QStringLiteral("b"), QStringLiteral("B")), QStringLiteral("B"));

    EXPECT_TRUE(EntreBornes(5, 5, 5));
    EXPECT_FALSE(EntreBornes(6, 0, 5));
    EXPECT_TRUE(ReelEntreBornes(1.0, 0.0, 0.5));  // Max first
    // Swapped bounds make 0.5 fall outside, so the order of the bound arguments matters.
    EXPECT_FALSE(ReelEntreBornes(0.0, 1.0, 0.5));
}

TEST(Nombres, TextesDEntiersFormates)
{
    EXPECT_EQ(EntierDeuxChiffres(7), QStringLiteral("07"));
    EXPECT_EQ(EntierDeuxChiffres(10), QStringLiteral("10"));
    EXPECT_EQ(EntierDeuxChiffres(123), QStringLiteral("123"));
    EXPECT_EQ(EntierTroisChiffres(7), QStringLiteral("007"));
    EXPECT_EQ(EntierTroisChiffres(42), QStringLiteral("042"));
    EXPECT_EQ(EntierTroisChiffres(100), QStringLiteral("100"));

    // Starting from unrelated text shows that each successful call replaces the whole output.
    QString t = QStringLiteral("avant");
    EntierEnTexteFormat(5, 1, t);
    EXPECT_EQ(t, QStringLiteral("5"));
    EntierEnTexteFormat(5, 2, t);
    EXPECT_EQ(t, QStringLiteral("05"));
    EntierEnTexteFormat(5, 3, t);
    EXPECT_EQ(t, QStringLiteral("005"));
    EntierEnTexteFormat(9, 4, t);
    // Width 4 leaves the previous "005" in place rather than producing a four-digit result.
    EXPECT_EQ(t, QStringLiteral("005"));

    EXPECT_EQ(CompleterAGauche(QStringLiteral("12"), 5), QStringLiteral("00012"));
    // A text already longer than the width comes back whole, not truncated.
    EXPECT_EQ(CompleterAGauche(QStringLiteral("123456"), 5), QStringLiteral("123456"));
}

TEST(Nombres, EstEntierEtEstReel)
{
    struct Cas
    {
        const char* texte;
        bool entier;
        bool reel;
    };
    // EstEntier rejects a leading '+', surrounding spaces and 2147483648, which is one past
    // INT_MAX. EstReel accepts all of these, plus exponents and a leading dot. Neither accepts a
    // comma decimal.
    const Cas cas[] = {
        {"-5", true, true},          {"5", true, true},    {"+5", false, true},        {" 5", false, true},
        {"", false, false},          {"5 ", false, true},  {"2147483647", true, true}, {"2147483648", false, true},
        {"-2147483648", true, true}, {"1.5", false, true}, {"1,5", false, false},      {"1e3", false, true},
        {"abc", false, false},       {"-", false, false},  {".5", false, true},
    };
    for (const Cas& k : cas) {
        const QString t = QString::fromUtf8(k.texte);
        EXPECT_EQ(EstEntier(t), k.entier) << k.texte;
        EXPECT_EQ(EstReel(t), k.reel) << k.texte;
    }
    EXPECT_DOUBLE_EQ(TexteEnReel(QStringLiteral("-2.25")), -2.25);
    EXPECT_DOUBLE_EQ(TexteEnReel(QStringLiteral("1e3")), 1000);
    // Unparseable text yields 0.0 rather than throwing.
    EXPECT_EQ(TexteEnReel(QStringLiteral("x")), 0.0);

    int v = 99;
    EXPECT_TRUE(TexteEnEntier(QStringLiteral("-12"), v));
    EXPECT_EQ(v, -12);
    EXPECT_FALSE(TexteEnEntier(QStringLiteral("12a"), v));
    // A failed conversion leaves the output variable holding its earlier value.
    EXPECT_EQ(v, -12);
}

TEST(Nombres, SeparateurDecimalDeLUtilisateur)
{
    EXPECT_EQ(AdapterSeparateurDecimal(QStringLiteral("1.5;2,5"), u','), QStringLiteral("1,5;2,5"));
    EXPECT_EQ(AdapterSeparateurDecimal(QStringLiteral("1.5;2,5"), u'.'), QStringLiteral("1.5;2.5"));
    // A separator that is neither ',' nor '.' leaves the text untouched.
    EXPECT_EQ(AdapterSeparateurDecimal(QStringLiteral("1.5;2,5"), QChar(0x066B)), QStringLiteral("1.5;2,5"));

    // Whatever the user's settings, both separators read.
    EXPECT_DOUBLE_EQ(TexteEnReelLocal(QStringLiteral("1,25")), 1.25);
    EXPECT_DOUBLE_EQ(TexteEnReelLocal(QStringLiteral("-1.25")), -1.25);
    EXPECT_DOUBLE_EQ(TexteEnReelLocal(QStringLiteral(" 3 ")), 3);
    EXPECT_THROW(TexteEnReelLocal(QStringLiteral("1,2,3x")), EConvertError);
    // Both malformed and empty text throw EConvertError instead of defaulting to zero.
    EXPECT_THROW(TexteEnReelLocal(QString()), EConvertError);
}

TEST(Nombres, CaracteresEtChiffres)
{
    // Only digits, ',', '-' and '.' survive. Letters, spaces and the Ω sign are dropped.
    EXPECT_EQ(GarderCaracteresNumeriques(QStringLiteral("R12,5 kΩ -3.x")), QStringLiteral("12,5-3."));
    // Only 1, 2, 2 and 3 count; '-' and '.' do not.
    EXPECT_EQ(CompterChiffres(QStringLiteral("a1b22-3.")), 4);
    EXPECT_EQ(CompterChiffres(QString()), 0);
}

TEST(Nombres, ComparerTextesNumeriques)
{
    struct Cas
    {
        const char* a;
        const char* b;
        int attendu;
    };
    // Numeric texts compare by value, so "007" equals "7", and any numeric text sorts before
    // non-numeric text. Other texts compare case-insensitively. "R10" sorts before "R9" because
    // they are compared as text, '1' before '9'.
    const Cas cas[] = {
        {"9", "10", -1}, {"10", "9", 1},    {"-3", "2", -1},   {"007", "7", 0}, {"a", "10", 1},
        {"10", "a", -1}, {"abc", "ABC", 0}, {"R10", "R9", -1}, {"b", "a", 1},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(ComparerTextesNumeriques(QString::fromUtf8(k.a), QString::fromUtf8(k.b)), k.attendu)
            << k.a << " vs " << k.b;
}

TEST(Nombres, LettresColonne)
{
    struct Cas
    {
        int n;
        const char* attendu;
    };
    // Letters count from 1 with no zero digit, so 26 is Z, 27 is AA, 52 is AZ and 703 is AAA. Zero
    // and negative numbers give empty text.
    const Cas cas[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""}, {-4, ""},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(LettresColonne(k.n), QString::fromLatin1(k.attendu)) << k.n;
}
