#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString S = QString(QChar(0x00A4));  // "¤"

/// A file "f.txt" whose line i of the list is line 2i+1 of the source (the
/// empty lines were dropped), "$" standing for "¤".
TStringListFile Source(std::initializer_list<const char*> lignes)
{
    TStringListFile l;
    l.SetNomFichier(QStringLiteral("f.txt"));
    int n = 1;
    for (const char* t : lignes) {
        // Test literals stay ASCII; each '$' becomes the "¤" that marks a header.
        l.Add(QString::fromUtf8(t).replace(u'$', S), n);
        n += 2;
    }
    return l;
}

EErreurFichier Erreur(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EErreurFichier& e) {
        return e;
    }
    // Reached only when f returned normally; the returned error has line -1, so the caller's
    // checks also fail.
    ADD_FAILURE() << "no EErreurFichier";
    return EErreurFichier({}, -1, {});
}

}  // namespace

TEST(SectionLue, ErreurDUneLigneNommeFichierEtLigneAvecLePrefixe)
{
    const TStringListFile src = Source({"$#A$", "1", "x", "$#FIN$"});
    TSectionLue s(QStringLiteral("Sec A : "));
    ASSERT_TRUE(s.LireDans(QStringLiteral("#A"), src));
    EXPECT_EQ(s.NumeroEnTete(), 1);
    int v = 0;
    s.Lire(0, [&](const QString& l) { v = StrToInt(l); });
    EXPECT_EQ(v, 1);
    const EErreurFichier e = Erreur([&] { s.Lire(1, [](const QString& l) { StrToInt(l); }); });
    EXPECT_EQ(e.Fichier(), QStringLiteral("f.txt"));
    EXPECT_EQ(e.Ligne(), 5);
    EXPECT_TRUE(e.Cause().startsWith(QStringLiteral("Sec A : "))) << e.Cause().toStdString();
}

TEST(SectionLue, LigneAbsenteALaDerniereLigneOuALEnTete)
{
    const TStringListFile src = Source({"$#A$", "1", "$#B$", "$#FIN$"});
    TSectionLue s({}, [](qsizetype i) { return QStringLiteral("manque %1").arg(i); });
    ASSERT_TRUE(s.LireDans(QStringLiteral("#A"), src));
    EErreurFichier e = Erreur([&] { s.Ligne(3); });
    EXPECT_EQ(e.Ligne(), 3);
    EXPECT_EQ(e.Cause(), QStringLiteral("manque 3"));

    ASSERT_TRUE(s.LireDans(QStringLiteral("#B"), src));
    e = Erreur([&] { s.Ligne(0); });
    EXPECT_EQ(e.Ligne(), 5);
    EXPECT_EQ(e.Cause(), QStringLiteral("manque 0"));

    // An absent section makes LireDans return false and leaves the object empty, dropping what #B
    // had loaded.
    EXPECT_FALSE(s.LireDans(QStringLiteral("#C"), src));
    EXPECT_FALSE(s.Presente());
    EXPECT_EQ(s.Count(), 0);
}

TEST(SectionLue, SectionNonTermineeALaDerniereLigneDuFichier)
{
    const TStringListFile src = Source({"$#A$", "1", "2"});
    TSectionLue s(QStringLiteral("P : "));
    const EErreurFichier e = Erreur([&] { s.LireDans(QStringLiteral("#A"), src, QStringLiteral("pas de fin")); });
    EXPECT_EQ(e.Ligne(), 5);
    EXPECT_EQ(e.Cause(), QStringLiteral("P : pas de fin"));
}
