/*
 * These tests check how a schematic symbol sorts itself and reads its designation in field 1. It
 * is sorted by its kind flag, designator, pin kinds and texts into circuit, supply or terminal,
 * and a terminal designation is split into block, number and level. Further tests cover
 * renumbering, prefix filters, name composition, export lines, matching pins to footprint pads,
 * and looking up a quantity by index. Each case builds a fresh TSymbole, except the steps of the
 * kind cycle, which run in order on one symbol.
 */
#include "schematic/composant.h"
#include "schematic/symbole.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Separator of the exported transfer lines; the expected strings are written with '|' and
// converted to P before comparing.
const QString P = QStringLiteral("\u00B7");

TBroche* Broche(TSymbole& s, const QString& num, TPoint pos = {}, TGenreBroche genre = TGenreBroche::simpl,
                const QString& nom = QString())
{
    // The same pos is passed for all three points of the pin, and every other argument is fixed.
    auto* b = new TBroche(num, pos, pos, pos, genre, gauche, nom, 300, entree, eNone, tNone, prNone);
    s.LBr.Add(b);
    return b;
}

/// A terminal whose field 1 is the designation.
void Borne(TSymbole& s, const QString& designation)
{
    s.Divers.Special = sBorne;
    s.Champ[1].Text = designation;
}

// Compares the enum as its integer text, so a failing check prints both codes as plain numbers.
QString Nom(TErreurBorne e)
{
    return QString::number(int(e));
}

}  // namespace

TEST(ClassementSymbole, GenresEtAlimentations)
{
    TSymbole s;
    EXPECT_TRUE(s.IsNotSpecial());
    s.Divers.Designator = QStringLiteral("CI");
    // The designator must be exactly "CI": lowercase "ci" is refused, yet the kind sCI_DV makes
    // IsCI true whatever the designator.
    EXPECT_TRUE(s.IsCI());
    s.Divers.Designator = QStringLiteral("ci");
    EXPECT_FALSE(s.IsCI());
    s.Divers.Special = sCI_DV;
    EXPECT_TRUE(s.IsCI());
    EXPECT_TRUE(s.IsSpecial());

    // A supply by kind needs no pin; by its one supply pin it gives the pin's place.
    TSymbole a;
    // Preset to (7,7) to show that a supply recognised by its kind alone leaves the point
    // untouched.
    TPoint pos(7, 7);
    a.Divers.Special = sAlimTTL;
    EXPECT_TRUE(a.IsAlim(pos));
    EXPECT_EQ(pos, TPoint(7, 7));
    TSymbole b;
    Broche(b, QStringLiteral("1"), TPoint(100, 200), TGenreBroche::simpl);
    // A pin of kind simpl does not make a supply; once it is switched to alim, its position is
    // written to pos.
    EXPECT_FALSE(b.IsAlim(pos));
    b.LBr.Broche(0)->Genre = TGenreBroche::alim;
    EXPECT_TRUE(b.IsAlim(pos));
    EXPECT_EQ(pos, TPoint(100, 200));
    // A second alim pin makes IsAlim false: it needs exactly one supply pin.
    Broche(b, QStringLiteral("2"), TPoint(0, 0), TGenreBroche::alim);
    EXPECT_FALSE(b.IsAlim());

    struct Cas
    {
        const char* champ1;
        bool gnd;
        bool continue_;
    };
    // With kind sAlimCMOS, "GND" in either case is ground, while "VCC" and "v+" count as a DC
    // supply. "+5V" and the empty text are neither. With kind sNone both tests fail whatever the
    // text.
    for (const Cas& k : {Cas{"GND", true, false}, Cas{"gnd", true, false}, Cas{"VCC", false, true},
                         Cas{"v+", false, true}, Cas{"+5V", false, false}, Cas{"", false, false}}) {
        TSymbole c;
        c.Divers.Special = sAlimCMOS;
        c.Champ[1].Text = QString::fromUtf8(k.champ1);
        EXPECT_EQ(c.IsAlimGND(), k.gnd) << k.champ1;
        EXPECT_EQ(c.IsAlimContinue(), k.continue_) << k.champ1;
        c.Divers.Special = sNone;
        EXPECT_FALSE(c.IsAlimGND());
        EXPECT_FALSE(c.IsAlimContinue());
    }

    TSymbole k;
    // Each call moves the kind one step along sNone, sBorne, sCable, sVueArmoire and back to
    // sNone. A kind outside this cycle, such as sSondeU, stays as it is.
    const std::vector<TSpecialDV> cycle{sBorne, sCable, sVueArmoire, sNone};
    for (TSpecialDV attendu : cycle) {
        k.ChangerSpecialKT();
        EXPECT_EQ(k.Divers.Special, attendu);
    }
    k.Divers.Special = sSondeU;
    k.ChangerSpecialKT();
    EXPECT_EQ(k.Divers.Special, sSondeU);
}

TEST(ClassementSymbole, BornesEtLeursBroches)
{
    TSymbole s;
    Borne(s, QStringLiteral("X1.1"));
    Broche(s, QStringLiteral("1"), TPoint(0, 100));
    Broche(s, QStringLiteral("2"), TPoint(500, 100));
    // Both pins lie at y = 100, so the terminal counts as horizontal and not vertical.
    EXPECT_TRUE(s.IsBorneH());
    EXPECT_FALSE(s.IsBorneV());
    // a3 and a4 are preset to (9,9) to show that a two-pin terminal writes only the first two
    // points; a2 gets the second pin's place.
    TPoint a1, a2, a3(9, 9), a4(9, 9);
    EXPECT_TRUE(s.IsBorne(a1, a2, a3, a4));
    EXPECT_EQ(a2, TPoint(500, 100));
    EXPECT_EQ(a3, TPoint(9, 9));
    for (int i = 3; i <= 5; ++i)
        Broche(s, QString::number(i), TPoint(i, i));
    // Preset so the check below can show that a refused terminal writes no point.
    a1 = TPoint(-1, -1);
    EXPECT_FALSE(s.IsBorne(a1, a2, a3, a4));  // five pins: nothing stored
    EXPECT_EQ(a1, TPoint(-1, -1));
    EXPECT_FALSE(s.IsBorneH());
    s.Divers.Special = sNone;
    EXPECT_FALSE(s.IsBorne(a1, a2, a3, a4));

    struct Cas
    {
        const char* champ1;
        bool un;
        QChar separateur;
        int index;
    };
    // The separator index follows the order '.' = 1, '-' = 2, ':' = 3, ';' = 4, with 0 for none.
    // When several appear, '.' wins, as "A-B.C" shows. IsBorne(sep) is true only for "X1-2" and
    // "X1:2:3", and sep is checked only then.
    for (const Cas& k :
         {Cas{"X1.2-3", false, u'.', 1}, Cas{"X1-2", true, u'-', 2}, Cas{"X1:2:3", true, u':', 3},
          Cas{"X1;2;3;4", false, u';', 4}, Cas{"X12", false, QChar(), 0}, Cas{"A-B.C", false, u'.', 1}}) {
        TSymbole t;
        t.Champ[1].Text = QString::fromUtf8(k.champ1);
        QChar sep(u'?');
        EXPECT_EQ(t.IsBorne(sep), k.un) << k.champ1;
        if (k.un) {
            EXPECT_EQ(sep, k.separateur) << k.champ1;
        }
        EXPECT_EQ(t.SeparateurBorne_index(), k.index) << k.champ1;
        // The separator comes back as text, and as an empty string when its index is 0.
        EXPECT_EQ(t.SeparateurBorne_string(), k.index ? QString(k.separateur) : QString()) << k.champ1;
    }
}

TEST(ClassementSymbole, AnalyseDesDesignations)
{
    struct Cas
    {
        const char* champ1;
        QChar separateur;
        TErreurBorne resultat;
        const char* bornier;
        const char* borne;
        int etage;
        TEcritureNomBorne ecriture;
    };
    // As an example, "X1.12.3" with '.' gives block X1, number 12, level 3 and writing
    // enb_AvecEtage. An invalid level such as 5 or "a" keeps block and number but leaves the level
    // at -1. Other failures leave block and number empty. With '#' the letters are split from the
    // digits, so "X12" gives X and 12, and any other shape fails.
    const Cas cas[] = {
        {"X1.12", u'.', ebFR_OK, "X1", "12", 1, enb_Simple},
        {"X1.12.3", u'.', ebFR_OK, "X1", "12", 3, enb_AvecEtage},
        {"X1.12.5", u'.', ebFR_EtageNonValide, "X1", "12", -1, enb_AvecEtage},
        {"X1.12.a", u'.', ebFR_EtageNonValide, "X1", "12", -1, enb_AvecEtage},
        {"X1.", u'.', ebFR_PasNumBorne, "", "", -1, enb_Simple},
        {".12", u'.', ebFR_PasNom, "", "", -1, enb_Simple},
        {".12.3", u'.', ebFR_PasNom, "", "", -1, enb_AvecEtage},
        {"X1..3", u'.', ebFR_PasNumBorne, "", "", -1, enb_AvecEtage},
        {"X1.2.", u'.', ebFR_ErreurAnalyse, "", "", -1, enb_AvecEtage},
        {"X1.2.3.4", u'.', ebFR_TropSeparaIden, "", "", -1, enb_Simple},
        {"X12", u'.', ebFR_PasSepara, "", "", -1, enb_Simple},
        {"X-4", u'-', ebFR_OK, "X", "4", 1, enb_Simple},
        {"X12", u'#', ebFR_OK, "X", "12", 1, enb_Simple},
        {"X1.2", u'#', ebFR_ErreurAnalyse, "", "", -1, enb_Simple},
        {"XA", u'#', ebFR_ErreurAnalyse, "", "", -1, enb_Simple},
        {"X1A", u'#', ebFR_ErreurAnalyse, "", "", -1, enb_Simple},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.champ1);
        TSymbole s;
        Borne(s, QString::fromUtf8(k.champ1));
        TDesignBorne d;
        // Preset to -1 because every failing case expects -1 as the level.
        d.Etage = -1;
        EXPECT_EQ(Nom(s.IsBorneFR(k.separateur, d)), Nom(k.resultat));
        // The separator is stored even when it is '#', although TexteSeparateurBorne gives an
        // empty text for it.
        EXPECT_EQ(d.Separateur, QString(k.separateur));
        EXPECT_EQ(d.Bornier, QString::fromUtf8(k.bornier));
        EXPECT_EQ(d.Borne, QString::fromUtf8(k.borne));
        EXPECT_EQ(d.Etage, k.etage);
        EXPECT_EQ(d.Ecriture, k.ecriture);
    }

    // With the separator field 1 uses, for terminals only.
    TSymbole s;
    Borne(s, QStringLiteral("X2:7"));
    TDesignBorne d;
    // Without a separator argument, the separator is taken from field 1, here ':'.
    EXPECT_EQ(s.IsBorneFR(d), ebFR_OK);
    EXPECT_EQ(d.Separateur, QStringLiteral(":"));
    // The pFR form gives the same result as IsBorneFR; pSU fails on the same text.
    EXPECT_EQ(s.IsBorne(d, pFR), ebFR_OK);
    EXPECT_EQ(s.IsBorne(d, pSU), ebFR_ErreurAnalyse);
    s.Champ[1].Text = QStringLiteral("X2:7.1");
    EXPECT_EQ(s.IsBorneFR(d), ebFR_ErreurAnalyse);
    s.Champ[1].Text = QStringLiteral("X2:7");
    s.Divers.Special = sNone;
    EXPECT_EQ(s.IsBorneFR(d), ebFR_ErreurAnalyse);
}

TEST(ClassementSymbole, RenumerotationDesBornes)
{
    struct Cas
    {
        const char* avant;
        TTypeIncrement bornier;
        TTypeIncrement borne;
        const char* apres;
    };
    // The number keeps its width: "09" becomes "10" and "010" becomes "009", while "9" grows to
    // "10". A block letter stops at 'Z'. A block digit changes too ("X1.5" becomes "X0.5"). Text
    // that does not parse, such as an invalid level, the largest int or empty, is left as it is.
    const Cas cas[] = {
        {"X1.09", tiRien, tiInc, "X1.10"},
        {"X1.9", tiRien, tiInc, "X1.10"},
        {"X1.010", tiRien, tiDec, "X1.009"},
        {"XA12", tiInc, tiRien, "XB12"},
        {"XZ12", tiInc, tiRien, "XZ12"},
        {"Xb07", tiDec, tiInc, "Xa8"},  // without separator the number is rewritten whole
        {"X1.5", tiDec, tiRien, "X0.5"},
        {"X1-5", tiInc, tiInc, "X2-6"},
        {"X1.12.3", tiRien, tiInc, "X1.13.3"},  // the level stays
        {"X1.12.7", tiRien, tiInc, "X1.12.7"},  // no analysis, no change
        {"X1.2147483647", tiRien, tiInc, "X1.2147483647"},
        {"", tiInc, tiInc, ""},
    };
    for (const Cas& k : cas) {
        TSymbole s;
        Borne(s, QString::fromUtf8(k.avant));
        s.RenommerBorne(k.bornier, k.borne);
        EXPECT_EQ(s.Champ[1].Text, QString::fromUtf8(k.apres)) << k.avant;
    }

    // '#' gives no separator text, and any other character gives itself.
    EXPECT_EQ(TexteSeparateurBorne(u'#'), QString());
    EXPECT_EQ(TexteSeparateurBorne(u';'), QStringLiteral(";"));
    // In the shown cases only a letter after a leading 'X' moves; it does not go below 'a', and
    // "YA", a lone "X" and tiRien come back unchanged.
    EXPECT_EQ(IncrementerLettreBornier(QStringLiteral("Xy"), tiInc), QStringLiteral("Xz"));
    EXPECT_EQ(IncrementerLettreBornier(QStringLiteral("Xa"), tiDec), QStringLiteral("Xa"));
    EXPECT_EQ(IncrementerLettreBornier(QStringLiteral("YA"), tiInc), QStringLiteral("YA"));
    EXPECT_EQ(IncrementerLettreBornier(QStringLiteral("X"), tiInc), QStringLiteral("X"));
    EXPECT_EQ(IncrementerLettreBornier(QStringLiteral("XB"), tiRien), QStringLiteral("XB"));
}

TEST(ClassementSymbole, PrefixesEtFiltres)
{
    struct Cas
    {
        const char* champ1;
        bool borne;
        bool userOk;
        const char* user;
        bool filtreOk;
        const char* filtre;
    };
    // The user prefix is the text before the digits: "-C3" gives "-C", "12" gives an empty prefix
    // and succeeds, and "R1A" fails because a letter follows the digits. The filter prefix instead
    // keeps "-C3" and "R1A" whole, and refuses "12" and blanks. A terminal gives its block "X3" as
    // its user prefix but never a filter prefix.
    const Cas cas[] = {
        {"R12", false, true, "R", true, "R"},     {"-C3", false, true, "-C", true, "-C3"},
        {"LED", false, true, "LED", true, "LED"}, {"12", false, true, "", false, ""},
        {"", false, false, "", false, ""},        {"R1A", false, false, "", true, "R1A"},
        {"  ", false, true, "  ", false, "  "},   {"X3.7", true, true, "X3", false, ""},
        {"X3-7", true, true, "X3", false, ""},    {"X3", true, false, "", false, ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.champ1);
        TSymbole s;
        s.Champ[1].Text = QString::fromUtf8(k.champ1);
        if (k.borne)
            s.Divers.Special = sBorne;
        QString abr;
        EXPECT_EQ(s.AbrUserFR(abr, false, u'#'), k.userOk);
        if (k.userOk) {
            EXPECT_EQ(abr, QString::fromUtf8(k.user));
        }
        // Cleared so that the filter result is not mixed with the user prefix left over from the
        // call above.
        abr.clear();
        EXPECT_EQ(s.AbrFiltreValide(abr), k.filtreOk);
        // For terminals, the text left in abr after the filter call is not checked.
        if (!k.borne) {
            EXPECT_EQ(abr, QString::fromUtf8(k.filtre));
        }
    }

    // A terminal with a given separator.
    TSymbole t;
    Borne(t, QStringLiteral("X3-7"));
    QString abr;
    // With the flag set, the given separator must be the one field 1 uses.
    EXPECT_FALSE(t.AbrUserFR(abr, true, u'.'));
    EXPECT_TRUE(t.AbrUserFR(abr, true, u'-'));
    // Block names are matched without regard to case; an empty list matches nothing.
    EXPECT_TRUE(t.AbrUserFRDansFiltre({QStringLiteral("x3")}, u'-'));
    EXPECT_FALSE(t.AbrUserFRDansFiltre({}, u'-'));
    EXPECT_FALSE(t.AbrUserFRDansFiltre({QStringLiteral("X3")}, u'.'));
    // The last two arguments bound the terminal number inclusively: 7 lies within 7..7 but not
    // within 8..20.
    EXPECT_TRUE(t.DansFiltre(QStringLiteral("x3"), u'-', 7, 7));
    EXPECT_FALSE(t.DansFiltre(QStringLiteral("X3"), u'-', 8, 20));
    EXPECT_FALSE(t.DansFiltre(QStringLiteral("X4"), u'-', 0, 20));
    Borne(t, QStringLiteral("X3-B"));
    // A terminal number that is not an integer never matches a range.
    EXPECT_FALSE(t.DansFiltre(QStringLiteral("X3"), u'-', 0, 20));  // not an integer terminal

    struct CasFiltre
    {
        const char* champ1;
        QStringList oui;
        QStringList sauf;
        bool dedans;
    };
    // R4 passes on the prefix R, and C1 passes when its full name is in the second list. R5, which
    // matches both lists, is out, and an empty name with an empty entry does not match.
    const CasFiltre filtres[] = {
        {"R4", {QStringLiteral("R")}, {QStringLiteral("R5")}, true},
        {"R5", {QStringLiteral("R")}, {QStringLiteral("R5")}, false},
        {"r5", {QStringLiteral("R")}, {QStringLiteral("R5")}, false},
        {"C1", {QStringLiteral("R")}, {QStringLiteral("R5")}, false},
        {"C1", {QStringLiteral("R")}, {QStringLiteral("R5"), QStringLiteral("C1")}, true},
        {"", {QStringLiteral("")}, {}, false},
    };
    for (const CasFiltre& k : filtres) {
        TSymbole s;
        s.Champ[1].Text = QString::fromUtf8(k.champ1);
        EXPECT_EQ(s.DansFiltre(k.oui, k.sauf), k.dedans) << k.champ1;
    }
}

TEST(ClassementSymbole, CompositionDesNoms)
{
    struct Cas
    {
        bool imposer;
        int chiffres;
        bool inverse;
        int indice;
        const char* nom;
    };
    // When imposed, the index is padded with zeros to the digit count but never cut ("R123" with 2
    // digits). Inverse puts the number before the designator.
    for (const Cas& k : {Cas{true, 3, false, 7, "R007"}, Cas{true, 3, true, 7, "007R"}, Cas{false, 3, false, 7, "R7"},
                         Cas{true, 2, false, 123, "R123"}, Cas{false, 0, true, 12, "12R"}}) {
        TSymbole s;
        s.Divers.Designator = QStringLiteral("R");
        TOptionCNom o;
        o.NbChiffre.Imposer = k.imposer;
        o.NbChiffre.Valeur = k.chiffres;
        o.Inverse = k.inverse;
        EXPECT_EQ(s.ComposerNom(k.indice, o), QString::fromUtf8(k.nom));
    }
}

TEST(ClassementSymbole, LignesExportees)
{
    TSymbole s;
    s.Origine = TPoint(1270, -508);
    s.Champ[1].Text = QStringLiteral("R1");
    s.Champ[2].Text = QStringLiteral("10k");
    s.Champ[3].Text = QStringLiteral("RES400");
    s.Champ[4].Text = QStringLiteral("0805");
    s.Champ[1].Visible = true;
    s.Champ[2].Visible = false;
    s.Champ[3].Visible = true;
    s.Champ[4].Visible = false;
    // The four field texts, then the origin's x and y, then the four visibility flags as 1 or 0;
    // every value, the last included, is followed by P.
    QString attendu = QStringLiteral("R1|10k|RES400|0805|1270|-508|1|0|1|0|");
    attendu.replace(u'|', P);
    EXPECT_EQ(s.TexteTransfertMK(), attendu);

    const TBroche* b = Broche(s, QStringLiteral("2"), TPoint(), TGenreBroche::neglc, QStringLiteral("B"));
    // The pin line starts with field 1, and every value is closed by P.
    attendu = QStringLiteral("R1|2|3|B|");
    attendu.replace(u'|', P);
    EXPECT_EQ(s.TexteBrocheTransfertMK(*b), attendu);

    // Value, name, then field 3 or, with the flag set, field 4, separated by tabs.
    EXPECT_EQ(s.TexteTransfertCalay(false), QStringLiteral("10k\tR1\tRES400"));
    EXPECT_EQ(s.TexteTransfertCalay(true), QStringLiteral("10k\tR1\t0805"));
}

TEST(ClassementSymbole, BrochesContrePastilles)
{
    const auto pastille = [](TComposant& c, int numero) {
        // Adds one pad numbered numero to the component's pad list; every other property is fixed.
        c.LPa.Add(new TPastille(TPoint(), numero, 0, srNone, QString(), TGenreBroche::simpl, TSetFace{fCu, fCo}, false,
                                {}, {}, {}, gNone, 0));
    };
    struct Cas
    {
        std::vector<const char*> broches;
        std::vector<int> pastilles;
        QStringList lignes;
    };
    // A pin without a pad of the same number gives a warning line, and a pad without a pin gives
    // an information line. The order of the pads does not matter.
    const Cas cas[] = {
        {{"1", "2", "3"},
         {1, 2, 4},
         {QStringLiteral("Avertissement: Broche n° 3.Cette broche n'a pas de pastille de même numéro"),
          QStringLiteral("Information: Pastille 4.Cette pastille n'a pas de broche de même numéro")}},
        {{"1", "A"},
         {1},
         {QStringLiteral("Avertissement: Broche n° A.Cette broche n'a pas de pastille de même numéro")}},
        // An integer pin number meets its pad; the pad's number must be the
        // pin's text exactly.
        {{"01"}, {1}, {QStringLiteral("Information: Pastille 1.Cette pastille n'a pas de broche de même numéro")}},
        {{"1", "2"}, {2, 1}, {}},
        {{}, {}, {}},
    };
    for (const Cas& k : cas) {
        TSymbole s;
        for (const char* n : k.broches)
            Broche(s, QString::fromUtf8(n));
        TComposant c;
        for (int n : k.pastilles)
            pastille(c, n);
        // Preset with an old line to show that EmpreinteValide replaces the list rather than
        // adding to it, and returns true only when no line results.
        QStringList sl{QStringLiteral("ancienne ligne")};
        EXPECT_EQ(s.EmpreinteValide(c, sl), k.lignes.isEmpty());
        EXPECT_EQ(sl, k.lignes);
    }
}

TEST(ClassementSymbole, Quantites)
{
    TSymbole s;
    for (int i = 1; i <= 8; ++i)
        s.Champ[i].Text = QStringLiteral("c%1").arg(i);
    // RefConstrModif gives a modifiable reference, so the assignments below land in s.
    s.RefConstrModif().Nom = QStringLiteral("nom");
    s.RefConstrModif().Ref1 = QStringLiteral("r1");
    s.RefConstrModif().Ref2 = QStringLiteral("r2");
    for (int i = 1; i <= 3; ++i) {
        s.ProduitDataModif()[i].Classe = QStringLiteral("K%1").arg(i);
        s.ProduitDataModif()[i].Code = QStringLiteral("C%1").arg(i);
    }
    // Indices 0 to 7 give fields 1 to 8, and 8 to 10 give the maker's name and two references. At
    // 11 the class and code of the three product data are joined, or only the first under
    // mgProduit. Indices outside 0..11 give an empty text.
    EXPECT_EQ(s.Quantite(0, mgSymbole), QStringLiteral("c1"));
    EXPECT_EQ(s.Quantite(7, mgProduit), QStringLiteral("c8"));
    EXPECT_EQ(s.Quantite(8, mgSymbole), QStringLiteral("nom"));
    EXPECT_EQ(s.Quantite(9, mgSymbole), QStringLiteral("r1"));
    EXPECT_EQ(s.Quantite(10, mgSymbole), QStringLiteral("r2"));
    EXPECT_EQ(s.Quantite(11, mgSymbole), QStringLiteral("K1C1K2C2K3C3"));
    EXPECT_EQ(s.Quantite(11, mgProduit), QStringLiteral("K1C1"));
    EXPECT_EQ(s.Quantite(12, mgSymbole), QString());
    EXPECT_EQ(s.Quantite(-1, mgSymbole), QString());
}
