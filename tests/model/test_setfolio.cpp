/*
 * Tests TSetFolio, a set of folio numbers kept as 256 words of 32 bits in Mots, with folio 0 in
 * the lowest bit of the last word, together with the free functions that add, remove, walk, count,
 * format and store it. Texts shown to the user number folios from 1, while the stored text and the
 * function arguments start at 0. Walking and listing stop at folio 3000, although folios up to
 * 8191 can be held. Reading from an ini file falls back to a default folio alone when the value is
 * absent or cannot be read.
 */
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "model/setfolio.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <initializer_list>

namespace {

// Builds a set through AjouterFolioAuSet, so every folio given goes through its range check.
TSetFolio Set(std::initializer_list<int> folios)
{
    TSetFolio s;
    for (int f : folios)
        AjouterFolioAuSet(f, s);
    return s;
}

// The separator that follows each number in the stored text.
const QString P = QStringLiteral("\u00B7");

}  // namespace

TEST(SetFolio, AdressageDesBits)
{
    TSetFolio s;
    InitSetFolio(0, s);
    EXPECT_TRUE(FolioDansSet(0, s));
    // Folio f sits in word 255 − f/32 at bit f%32: 32 is bit 0 of word 254, 31 is bit 31 of word
    // 255 (hence 0x80000001 together with 0), and 8191 is bit 31 of word 0.
    EXPECT_EQ(s.Mots[255], 1u);
    AjouterFolioAuSet(32, s);
    EXPECT_EQ(s.Mots[254], 1u);
    AjouterFolioAuSet(31, s);
    EXPECT_EQ(s.Mots[255], 0x80000001u);
    AjouterFolioAuSet(8191, s);
    EXPECT_EQ(s.Mots[0], 0x80000000u);
    EXPECT_EQ(NbFolioDansSet(s), 4);

    // -31..-1 land in word 255 at the bit of folio 32 + i.
    TSetFolio n;
    AjouterFolioAuSet(-1, n);
    EXPECT_TRUE(FolioDansSet(31, n));
    EXPECT_EQ(n.Mots[255], 0x80000000u);

    // 8192, −32 and 100000 are out of range, and all three functions throw ERangeError for them.
    for (int hors : {8192, -32, 100000}) {
        EXPECT_THROW(FolioDansSet(hors, s), ERangeError) << hors;
        EXPECT_THROW(AjouterFolioAuSet(hors, s), ERangeError) << hors;
        EXPECT_THROW(EnleverFolioDuSet(hors, s), ERangeError) << hors;
    }

    EnleverFolioDuSet(0, s);
    EXPECT_FALSE(FolioDansSet(0, s));
    EXPECT_TRUE(SetFolioDifferents(s, Set({31, 32, 8191})) == false);
    // Equality does not depend on the order in which folios were added.
    EXPECT_TRUE(SetFolioEgaux(s, Set({8191, 32, 31})));
    ViderSetFolio(s);
    EXPECT_EQ(NbFolioDansSet(s), 0);
}

TEST(SetFolio, ParcoursLimiteA3000)
{
    const TSetFolio deuxSept = Set({2, 7});
    // A start that is a member is returned as it is, otherwise the next member is. A start with no
    // member beyond it, such as INT_MAX, is returned unchanged; the previous-folio walk works the
    // same way downwards.
    EXPECT_EQ(FolioSuivantDuSet(deuxSept, 7), 7);
    EXPECT_EQ(FolioSuivantDuSet(deuxSept, 3), 7);
    EXPECT_EQ(FolioSuivantDuSet(deuxSept, -5), 2);
    EXPECT_EQ(FolioSuivantDuSet(deuxSept, INT_MAX), INT_MAX);
    EXPECT_EQ(FolioPrecedentDuSet(deuxSept, 2), 2);
    EXPECT_EQ(FolioPrecedentDuSet(deuxSept, 7), 2);
    EXPECT_EQ(FolioPrecedentDuSet(deuxSept, 5000), 7);
    EXPECT_EQ(FolioPrecedentDuSet(deuxSept, INT_MIN), INT_MIN);
    EXPECT_EQ(PremierFolioDuSet(deuxSept), 2);
    EXPECT_EQ(DernierFolioDuSet(deuxSept), 7);

    const TSetFolio vide;
    // An empty set gives −1 for the walks but 0 for the first and last folio, the same as a set
    // holding only folio 0.
    EXPECT_EQ(FolioSuivantDuSet(vide, 0), -1);
    EXPECT_EQ(FolioPrecedentDuSet(vide, 5), -1);
    EXPECT_EQ(PremierFolioDuSet(vide), 0);
    EXPECT_EQ(DernierFolioDuSet(vide), 0);
    EXPECT_EQ(DernierFolioDuSet(Set({0})), 0);

    // Members above 3000 are counted but never walked or listed.
    const TSetFolio haut = Set({3000, 3001});
    EXPECT_EQ(NbFolioDansSet(haut), 2);
    EXPECT_EQ(DernierFolioDuSet(haut), 3000);
    EXPECT_EQ(FolioSuivantDuSet(haut, 3000), 3000);
    EXPECT_EQ(SetFolioVersTexte(haut), QStringLiteral("3000") + P);
}

TEST(SetFolio, TextesMontresALUtilisateur)
{
    struct Cas
    {
        TSetFolio set;
        int mode;
        int nb;
        QString attendu;
    };
    // Mode 0 lists 1-based numbers ending with a point. Mode 1 names all and none of nb. Mode 2
    // prefixes count/nb, names up to four sheets and shows more, but not all, as [Sélection] (six
    // of ten here). Mode 3 gives an empty text.
    const Cas cas[] = {
        {Set({0, 2, 3}), 0, 0, QStringLiteral("1, 3, 4.")},
        {TSetFolio(), 0, 0, QString()},
        {Set({0, 1, 2, 3, 4}), 1, 5, QStringLiteral("Toutes")},
        {TSetFolio(), 1, 5, QStringLiteral("[Aucune]")},
        {Set({1, 4}), 1, 5, QStringLiteral("2, 5.")},
        {Set({4}), 2, 6, QStringLiteral("1/6 : Feuille 5")},
        {TSetFolio(), 2, 6, QStringLiteral("0/6 : Aucune")},
        {Set({0, 2, 9}), 2, 12, QStringLiteral("3/12 : Feuilles 1+3+10")},
        {Set({0, 1, 2}), 2, 3, QStringLiteral("3/3 : Feuilles 1+2+3")},  // 2 to 4 is tested before "Toutes"
        {Set({0, 1, 2, 3, 4}), 2, 5, QStringLiteral("5/5 : Toutes")},
        {Set({0, 1, 2, 3, 4, 5}), 2, 10, QStringLiteral("6/10 : [Sélection]")},
        {Set({0}), 3, 1, QString()},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteSetFolio(c.set, c.mode, c.nb), c.attendu) << c.mode << " " << c.attendu.toStdString();

    EXPECT_EQ(TexteSetFolioSuffixe(QStringLiteral("Imprimer"), Set({0, 1})),
              QStringLiteral("Imprimer / Feuille: 1, 2."));
    // A single short number is left as it is, point or not.
    EXPECT_EQ(TexteNumerosDuSet(Set({4}), QString(), true), QStringLiteral("5"));
    EXPECT_EQ(TexteNumerosDuSet(Set({4, 5}), QStringLiteral(" + "), true), QStringLiteral("5 + 6."));
}

TEST(SetFolio, EtiquettesDeFolio)
{
    const QString attendu[] = {
        QStringLiteral("05"), QStringLiteral("Folio 5"), QStringLiteral("Folio: 5"),  QStringLiteral("F=5"),
        QStringLiteral("F5"), QStringLiteral("Fe=5"),    QStringLiteral("Feuille 5"), QStringLiteral("( Feuille 5 )"),
    };
    // Folio 4 is shown as 5 in all eight label styles; style 0 pads to two digits ("05", "12"),
    // and style 8 gives an empty text.
    for (int style = 0; style < 8; ++style)
        EXPECT_EQ(TexteFolio(4, style), attendu[style]) << style;
    EXPECT_EQ(TexteFolio(11, 0), QStringLiteral("12"));
    EXPECT_EQ(TexteFolio(4, 8), QString());
}

TEST(SetFolio, FormeStockeeEtRelecture)
{
    const TSetFolio s = Set({0, 2, 5});
    // The stored text keeps 0-based numbers, each followed by P.
    const QString texte = SetFolioVersTexte(s);
    EXPECT_EQ(texte, QStringLiteral("0") + P + QStringLiteral("2") + P + QStringLiteral("5") + P);
    TSetFolio relu = Set({9});
    // Reading replaces the old contents, so folio 9 is gone; an empty text gives an empty set.
    TexteVersSetFolio(texte, relu);
    EXPECT_EQ(relu, s);
    TexteVersSetFolio(QString(), relu);
    EXPECT_EQ(NbFolioDansSet(relu), 0);
    EXPECT_EQ(SetFolioVersTexte(relu), QString());
    // A field that is not a number throws EConvertError, and 9000 throws ERangeError.
    EXPECT_THROW(TexteVersSetFolio(QStringLiteral("a") + P, relu), EConvertError);
    EXPECT_THROW(TexteVersSetFolio(QStringLiteral("9000") + P, relu), ERangeError);
}

TEST(SetFolio, LectureDansLEtatDesDialogues)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Dravolin_dlg.ini"));
    {
        // The block ends the writer's lifetime before the file is read back.
        TIniFile f(ini);
        f.WriteString(QStringLiteral("Dlg400"), QStringLiteral("setfolio"), SetFolioVersTexte(Set({1, 3})));
        f.WriteString(QStringLiteral("Dlg400"), QStringLiteral("autre"), QString());
        f.WriteString(QStringLiteral("Dlg400"), QStringLiteral("abime"), QStringLiteral("x") + P);
        f.WriteString(QStringLiteral("Dlg400"), QStringLiteral("horslimite"), QStringLiteral("99999") + P);
    }
    TSetFolio s;
    // LireSetFolio reads the setfolio key of the section, so the stored {1, 3} comes back instead
    // of the default 7.
    LireSetFolio(QStringLiteral("Dlg400"), ini, 7, s);
    EXPECT_EQ(s, Set({1, 3}));
    // Absent, empty or damaged values give the default folio alone.
    for (const char* cle : {"absente", "autre", "abime", "horslimite"}) {
        LireSetFolioCle(QStringLiteral("Dlg400"), ini, QString::fromLatin1(cle), s, 7);
        EXPECT_EQ(s, Set({7})) << cle;
    }
    // A missing ini file also leaves the default folio alone.
    LireSetFolio(QStringLiteral("Dlg401"), dir.filePath(QStringLiteral("absent.ini")), 2, s);
    EXPECT_EQ(s, Set({2}));
}
