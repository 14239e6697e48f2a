/*
 * Tests the text and date helpers, mostly through tables of inputs and expected outputs. The text
 * helpers cover last characters and positions, trimming, padding, comparison and counting, French
 * names, and numbered names such as "R12". Web addresses must be found inside free text. Dates are
 * compared and formatted with the program's own format strings and French names. Text must survive
 * the cache encoding round trip. The one helper that shows a message is checked through
 * TEnregistreurMessages.
 */
#include "foundation/dates.h"
#include "foundation/erreurs.h"
#include "foundation/textes.h"
#include "support/enregistreurmessages.h"

#include <gtest/gtest.h>

TEST(Textes, DerniersCaracteres)
{
    EXPECT_EQ(DernierCaractere(QStringLiteral("abc")), QStringLiteral("c"));
    EXPECT_EQ(DernierCaractere(QString()), QString());
    EXPECT_EQ(DernierCaractereOuEspace(QString()), QChar(u' '));
    EXPECT_EQ(SupprimerDernierCaractere(QStringLiteral("ab")), QStringLiteral("a"));
    EXPECT_EQ(SupprimerDernierCaractere(QString()), QString());
    // Positions are 1-based and 0 means absent: in "a\b\c" the last backslash is the 4th
    // character.
    EXPECT_EQ(DernierePosition(u'\\', QStringLiteral("a\\b\\c")), 4);
    EXPECT_EQ(DernierePosition(u'x', QStringLiteral("abc")), 0);
    // "ab" last starts at the 4th character of "abxab"; no match gives 0.
    EXPECT_EQ(DernierePositionTexte(QStringLiteral("ab"), QStringLiteral("abxab")), 4);
    EXPECT_EQ(DernierePositionTexte(QStringLiteral("zz"), QStringLiteral("abxab")), 0);
}

TEST(Textes, SupprimerFinJeuCaracteres)
{
    const QString jeu = QStringLiteral("\\");
    // Every trailing character in the set goes: "C:\A\\" loses both backslashes, and a string made
    // only of them becomes empty.
    EXPECT_EQ(SupprimerFinJeuCaracteres(QStringLiteral("C:\\A\\\\"), jeu), QStringLiteral("C:\\A"));
    EXPECT_EQ(SupprimerFinJeuCaracteres(QStringLiteral("\\\\"), jeu), QString());
    EXPECT_EQ(SupprimerFinJeuCaracteres(QString(), jeu), QString());
    // The set may hold several characters, here a space and a tab.
    EXPECT_EQ(SupprimerFinJeuCaracteres(QStringLiteral("a \t"), QStringLiteral(" \t")), QStringLiteral("a"));
}

TEST(Textes, SupprimerDebutCaractereGardeUnCaractere)
{
    QString t = QStringLiteral("000");
    // Leading zeros go but one character is always kept: "000" gives "0", while "0012" gives "12".
    SupprimerDebutCaractere(t, u'0');
    EXPECT_EQ(t, QStringLiteral("0"));
    t = QStringLiteral("0012");
    SupprimerDebutCaractere(t, u'0');
    EXPECT_EQ(t, QStringLiteral("12"));
}

TEST(Textes, LargeursEtRepetitions)
{
    // Padding reaches width + 1: "ab" at 4 gives five characters, "abcd" gains one space, and
    // "abcdef" is left as it is.
    EXPECT_EQ(CompleterADroite(QStringLiteral("ab"), 4), QStringLiteral("ab   "));
    EXPECT_EQ(CompleterADroite(QStringLiteral("abcd"), 4), QStringLiteral("abcd "));
    EXPECT_EQ(CompleterADroite(QStringLiteral("abcdef"), 4), QStringLiteral("abcdef"));
    EXPECT_EQ(RepeterCaractere(u'-', 3), QStringLiteral("---"));
    // A negative count gives an empty string.
    EXPECT_EQ(RepeterCaractere(u'-', -1), QString());
    // Only text longer than the limit is cut, with "..." after the kept characters.
    EXPECT_EQ(TronquerTexte(QStringLiteral("abcdef"), 3), QStringLiteral("abc..."));
    EXPECT_EQ(TronquerTexte(QStringLiteral("abc"), 3), QStringLiteral("abc"));
}

TEST(Textes, ComparaisonsEtComptes)
{
    // True ignores case, accented letters included; false compares exactly.
    EXPECT_TRUE(ComparerTextes(QStringLiteral("Été"), QStringLiteral("éTÉ"), true));
    EXPECT_FALSE(ComparerTextes(QStringLiteral("Été"), QStringLiteral("été"), false));
    EXPECT_EQ(CompterCaractere(u'a', QStringLiteral("banana")), 3);
    // Every character of the set counts: three 'a' plus two 'n' give 5.
    EXPECT_EQ(CompterCaracteresJeu(QStringLiteral("an"), QStringLiteral("banana")), 5);
    EXPECT_TRUE(TexteSansJoker(QStringLiteral("R1")));
    EXPECT_FALSE(TexteSansJoker(QStringLiteral("R*")));
    EXPECT_FALSE(TexteSansJoker(QStringLiteral("R?")));
    // Blanks alone count as empty, and TexteNonVide is also true for them, so it is not the
    // negation of TexteVide.
    EXPECT_TRUE(TexteVide(QStringLiteral("   ")));
    EXPECT_TRUE(TexteNonVide(QStringLiteral("   ")));
    EXPECT_TRUE(TexteVide(QString()));
    EXPECT_FALSE(TexteVide(QStringLiteral(" a ")));
    EXPECT_EQ(PremiereLettreMajuscule(QStringLiteral("été")), QStringLiteral("Été"));
    EXPECT_EQ(PremiereLettreMajuscule(QString()), QString());
    // The 's' is added only from 2; 0 stays singular.
    EXPECT_EQ(Pluriel(QStringLiteral("symbole"), 0), QStringLiteral("symbole"));
    EXPECT_EQ(Pluriel(QStringLiteral("symbole"), 1), QStringLiteral("symbole"));
    EXPECT_EQ(Pluriel(QStringLiteral("symbole"), 2), QStringLiteral("symboles"));
}

TEST(Textes, TexteFinitParPremiereOccurrence)
{
    // Only the first occurrence counts: in "abab" it sits at the start, so the answer is false. An
    // empty needle never matches.
    EXPECT_FALSE(TexteFinitPar(QStringLiteral("ab"), QStringLiteral("abab"), false));
    EXPECT_TRUE(TexteFinitPar(QStringLiteral("ab"), QStringLiteral("xab"), false));
    EXPECT_TRUE(TexteFinitPar(QStringLiteral("AB"), QStringLiteral("xab"), true));
    EXPECT_FALSE(TexteFinitPar(QStringLiteral("AB"), QStringLiteral("xab"), false));
    EXPECT_FALSE(TexteFinitPar(QString(), QStringLiteral("xab"), false));
    EXPECT_TRUE(ContientTexte(QStringLiteral("SCH"), QStringLiteral("Schéma"), true));
    EXPECT_FALSE(ContientTexte(QStringLiteral("SCH"), QStringLiteral("Schéma"), false));
}

TEST(Textes, AjouterSansDoublonIgnoreLaCasse)
{
    QStringList l{QStringLiteral("Arial")};
    // Case is ignored by default, so "ARIAL" is not added; with CaseSensitive it is, giving 3
    // entries.
    AjouterSansDoublon(l, QStringLiteral("ARIAL"));
    AjouterSansDoublon(l, QStringLiteral("Verdana"));
    EXPECT_EQ(l, QStringList({"Arial", "Verdana"}));
    AjouterSansDoublon(l, QStringLiteral("ARIAL"), Qt::CaseSensitive);
    EXPECT_EQ(l.size(), 3);
}

TEST(Textes, NomsFrancais)
{
    // The second argument picks the wording; style 4 has none and gives an empty string.
    EXPECT_EQ(BooleenEnTexte(true, 1), QStringLiteral("vrai"));
    EXPECT_EQ(BooleenEnTexte(false, 1), QStringLiteral("faux"));
    EXPECT_EQ(BooleenEnTexte(true, 2), QStringLiteral("O"));
    EXPECT_EQ(BooleenEnTexte(false, 3), QStringLiteral("non"));
    EXPECT_EQ(BooleenEnTexte(true, 4), QString());
    // A zero number gives an empty text instead of "Folio:0".
    EXPECT_EQ(TexteEtNombre(3, QStringLiteral("Folio")), QStringLiteral("Folio:3"));
    EXPECT_EQ(TexteEtNombre(0, QStringLiteral("Folio")), QString());
    // Codes without a name give an empty string.
    EXPECT_EQ(NomAlignement(0), QStringLiteral("gauche"));
    EXPECT_EQ(NomAlignement(2), QStringLiteral("droit"));
    EXPECT_EQ(NomAlignement(6), QStringLiteral("centré"));
    EXPECT_EQ(NomAlignement(1), QString());
    EXPECT_EQ(NomGenreBroche(TGenreBroche::neglc), QStringLiteral("Horloge+négation"));
    EXPECT_EQ(NomGenreBroche(TGenreBroche(9)), QString());
}

TEST(NomsNumerotes, Separation)
{
    struct Cas
    {
        const char* Nom;
        bool Ok;
        const char* Prefixe;
        int Numero;
    };
    // The trailing integer is split off: a '-' belongs to the number, leading zeros vanish, a
    // trailing letter or a lack of digits fails, all digits leave an empty prefix, and a space
    // stays in the prefix.
    const Cas cas[] = {
        {"R12", true, "R", 12}, {"R-1", true, "R", -1}, {"R01", true, "R", 1}, {"R1a", false, "R", 0},
        {"R", false, "", 0},    {"12", true, "", 12},   {"", false, "", 0},    {"C 9", true, "C ", 9},
    };
    for (const auto& c : cas) {
        QString prefixe = QStringLiteral("?");
        int numero = 0;
        const bool ok = SeparerNomNumero(QString::fromUtf8(c.Nom), prefixe, numero);
        EXPECT_EQ(ok, c.Ok) << c.Nom;
        // The prefix is checked only for non-empty names, and the number only on success.
        if (c.Nom[0] != 0) {
            EXPECT_EQ(prefixe, QString::fromUtf8(c.Prefixe)) << c.Nom;
        }
        if (ok) {
            EXPECT_EQ(numero, c.Numero) << c.Nom;
        }
    }
}

TEST(NomsNumerotes, IncrementsEtComparaison)
{
    // Increments drop leading zeros ("R01" gives "R2"), a name without a number comes back
    // unchanged, and going past the int maximum throws EIntOverflow.
    EXPECT_EQ(IncrementerNumero(QStringLiteral("R01")), QStringLiteral("R2"));
    EXPECT_EQ(IncrementerNumero(QStringLiteral("C9")), QStringLiteral("C10"));
    EXPECT_EQ(IncrementerNumero(QStringLiteral("Rx")), QStringLiteral("Rx"));
    EXPECT_EQ(DecrementerNumero(QStringLiteral("R0")), QStringLiteral("R-1"));
    EXPECT_THROW(IncrementerNumero(QStringLiteral("R2147483647")), EIntOverflow);

    // Prefixes compare case-insensitively and numbers compare numerically, so R9 sorts before R10.
    // Names that do not split, such as "R1a", are compared whole.
    EXPECT_EQ(ComparerNomsNumerotes(QStringLiteral("R9"), QStringLiteral("R10")), -1);
    EXPECT_EQ(ComparerNomsNumerotes(QStringLiteral("r10"), QStringLiteral("R10")), 0);
    EXPECT_EQ(ComparerNomsNumerotes(QStringLiteral("R10"), QStringLiteral("C1")), 1);
    EXPECT_EQ(ComparerNomsNumerotes(QStringLiteral("R1a"), QStringLiteral("R1A")), 0);  // whole names
    EXPECT_EQ(ComparerNomsNumerotes(QStringLiteral("R9"), QStringLiteral("Rx")), -1);
}

TEST(AdresseWeb, TrouveEtDelimite)
{
    struct Cas
    {
        const char* Texte;
        const char* Lien;  // nullptr: none
    };
    // The address is cut before a comma, space, '>', '"' or '|', scheme case is kept, and a bare
    // "www" still counts.
    const Cas cas[] = {
        {"Voir www.exemple.fr, puis la suite", "www.exemple.fr"},
        {"Site: HTTP://Exemple.FR/Page ici", "HTTP://Exemple.FR/Page"},
        {"<https://exemple.fr/a?b=1>", "https://exemple.fr/a?b=1"},
        {"lien \"http://x.fr/a\"", "http://x.fr/a"},
        {"http://x.fr/été|fin", "http://x.fr/été"},  // accented letters belong to the address
        {"www", "www"},
        {"aucun lien ici", nullptr},
    };
    for (const auto& c : cas) {
        QString lien = QStringLiteral("?");
        const bool trouve = EstAdresseWeb(QString::fromUtf8(c.Texte), lien);
        EXPECT_EQ(trouve, c.Lien != nullptr) << c.Texte;
        if (c.Lien) {
            EXPECT_EQ(lien, QString::fromUtf8(c.Lien)) << c.Texte;
        }
    }
}

TEST(Dates, ComparerDates)
{
    bool invalide = false;
    // Results are 1, 0 or -1 and leading zeros do not matter; a missing part, a letter or a '+'
    // sets invalide and gives 0.
    EXPECT_EQ(ComparerDates(QStringLiteral("01/02/2021"), QStringLiteral("31/12/2020"), u'/', invalide), 1);
    EXPECT_FALSE(invalide);
    EXPECT_EQ(ComparerDates(QStringLiteral("1/2/2021"), QStringLiteral("01/02/2021"), u'/', invalide), 0);
    EXPECT_FALSE(invalide);
    EXPECT_EQ(ComparerDates(QStringLiteral("31/1/2021"), QStringLiteral("1/2/2021"), u'/', invalide), -1);
    EXPECT_EQ(ComparerDates(QStringLiteral("1/2"), QStringLiteral("01/02/2021"), u'/', invalide), 0);
    EXPECT_TRUE(invalide);
    EXPECT_EQ(ComparerDates(QStringLiteral("01/02/2021"), QStringLiteral("a/02/2021"), u'/', invalide), 0);
    EXPECT_TRUE(invalide);
    EXPECT_EQ(ComparerDates(QStringLiteral("01/02/+2021"), QStringLiteral("01/02/2021"), u'/', invalide), 0);
    EXPECT_TRUE(invalide);
}

TEST(Dates, FormatsDuProgramme)
{
    const QDateTime quand(QDate(2021, 3, 5), QTime(7, 8, 9, 45));
    struct Cas
    {
        const char* Format;
        const char* Attendu;
    };
    // "mm" is the month except right after an hour, where it is the minute; "nn" is always the
    // minute. Text inside ' or " is literal, and a doubled quote inside quotes adds nothing. "zzz"
    // gives milliseconds, and am/pm switches to a 12-hour clock.
    const Cas cas[] = {
        {"dd/mm/yyyy", "05/03/2021"},
        {"d/m/yy", "5/3/21"},
        {"hh'h'mm'mn'ss's", "07h08mn09s"},
        {"hh:nn:ss", "07:08:09"},
        {"yyyy-mm-dd hh:mm", "2021-03-05 07:08"},  // "mm" after an hour is the minute
        {"mmmm yyyy", "mars 2021"},
        {"dddd d", "vendredi 5"},
        {"\"Le\" dd", "Le 05"},
        {"'it''s' x", "its x"},
        {"hh:nn:ss.zzz", "07:08:09.045"},
        {"h:nn am/pm", "7:08 AM"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormaterDateHeure(QString::fromUtf8(c.Format), quand), QString::fromUtf8(c.Attendu)) << c.Format;
}

TEST(Dates, TexteDateHeure)
{
    const QDateTime quand(QDate(2021, 3, 1), QTime(14, 5, 0));
    // A capitalised French day name comes first and the time follows "à" in hh:nn:ss.
    EXPECT_EQ(TexteDateHeure(QStringLiteral("dd/mm/yyyy"), quand), QStringLiteral("Lundi 01/03/2021 à 14:05:00"));
    EXPECT_EQ(TexteDateCreation(QStringLiteral("dd/mm/yyyy"), quand),
              QStringLiteral("Date de création: Lundi 01/03/2021 à 14:05:00"));
    // 7 March 2021 is a Sunday.
    EXPECT_EQ(NomJour(QDate(2021, 3, 7)), QStringLiteral("Dimanche"));
}

TEST(Textes, TexteCacheFaitLAllerRetour)
{
    const QString texte = QStringLiteral("Dravolin © l'équipe");
    // The encoded form must differ from the text yet decode back to it exactly.
    const QString cache = EncoderTexteCache(texte);
    EXPECT_NE(cache, texte);
    EXPECT_EQ(DecoderTexteCache(cache), texte);
}

TEST(Textes, TexteCacheRendChaqueCodeDe0AFFFF)
{
    // U+FFFD is what a bad UTF-8 sequence decodes to: it must come back too.
    QString tous(0x10000, Qt::Uninitialized);
    for (int c = 0; c <= 0xFFFF; ++c)
        tous[c] = QChar(char16_t(c));
    const QString rendu = DecoderTexteCache(EncoderTexteCache(tous));
    ASSERT_EQ(rendu.size(), tous.size());
    for (int c = 0; c <= 0xFFFF; ++c)
        ASSERT_EQ(rendu[c].unicode(), c) << "code " << c;
    EXPECT_EQ(DecoderTexteCache(EncoderTexteCache(QStringLiteral("a\uFFFDb\uFFFF"))), QStringLiteral("a\uFFFDb\uFFFF"));
}

TEST(Textes, MessageJokerInterdit)
{
    TEnregistreurMessages messages;
    // One warning box is shown, with this exact text.
    MessageJokerInterdit();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte, QStringLiteral("Les caractères * et ? sont interdits."));
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
}
