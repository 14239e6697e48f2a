/*
 * Exercises the symbol list: exact-case searches by name, value or field, gate and size checks,
 * footprint and link copying, removal of duplicate names with a journal entry, filtering and
 * sorting, detection of supplies and technologies, pin queries, cutting a new wire over symbol
 * pins, and moving symbols between sheets. The fixture creates each symbol, keeps it in a vector
 * of unique_ptr and adds its raw pointer to the list. Symbols the list takes out are therefore
 * still freed exactly once. Vider resets both containers between the cases of a table.
 */
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/listsym.h"
#include "schematic/symbole.h"
#include "schematic/trinoms.h"
#include "support/etatprogramme.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Default test pin: facing right, simple kind, with no electrical type and no technology.
struct BrocheEssai
{
    TPoint Pos;
    TSens Sens = droite;
    TGenreBroche Genre = TGenreBroche::simpl;
    TTypeBrocheE TypeE = eNone;
    TTypeBrocheT TypeT = tNone;
};

// The one test position serves as all three point arguments, and the pin name is "P" followed by
// the number. The caller owns the result until a pin list takes it, which is why the loose pin of
// SymboleBrocheEtNoeuds is deleted by hand.
TBroche* NouvelleBroche(const QString& num, const BrocheEssai& b)
{
    return new TBroche(num, b.Pos, b.Pos, b.Pos, b.Genre, b.Sens, QStringLiteral("P") + num, 300, neutre, b.TypeE,
                       b.TypeT, prNone);
}

/// A list of symbols that the fixture owns, so that what the list takes out
/// is still freed once. Duplicates are reported in the program-wide journal.
class ListeSymboles : public TEtatProgrammeTest
{
protected:
    // Owns every symbol built by Symbole.
    std::vector<std::unique_ptr<TSymbole>> symboles;
    // Holds the same pointers as symboles without freeing them, going by how the fixture uses it.
    TListSym ls;

    void Vider()
    {
        // The list is emptied before the owned symbols are freed, so it never holds a pointer to a
        // freed symbol.
        ls.Clear();
        symboles.clear();
    }

    // The name goes in field 1 and the value in field 2. Pins are numbered "1", "2"... in the
    // order given, and the symbol goes to the end of the list.
    TSymbole* Symbole(const QString& nom, int folio = 0, const std::vector<BrocheEssai>& broches = {},
                      const QString& valeur = QStringLiteral("10k"))
    {
        auto* s = new TSymbole;
        s->Champ[1].Text = nom;
        s->Champ[2].Text = valeur;
        int n = 0;
        for (const BrocheEssai& b : broches)
            s->LBr.Add(NouvelleBroche(QString::number(++n), b));
        s->SetFolio(folio);
        symboles.emplace_back(s);
        ls.Add(s);
        return s;
    }

    QStringList Noms(const TListObjet& l) const
    {
        QStringList r;
        // Each entry is cast to TSymbole without a check, so only lists of symbols may be passed.
        for (const TAncetre* o : l)
            r << static_cast<const TSymbole*>(o)->Champ[1].Text;
        return r;
    }
    QStringList Noms() const { return Noms(ls); }

    /// The name sort gives the order of a stable sort by ComparerNomsTri.
    void VerifierTriCommeLaComparaison(const QStringList& noms)
    {
        // Both alphabetic modes are checked on a fresh list built in the given order, since a
        // stable sort depends on the starting order.
        for (TTriAlpha alpha : {taAlphaN, taAlphaB}) {
            SCOPED_TRACE(int(alpha));
            Vider();
            for (const QString& n : noms)
                Symbole(n);
            // The expected order comes from std::stable_sort with ComparerNomsTri(a, b) < 0 as the
            // "less than" test. Equal names keep their input order.
            QStringList attendu = noms;
            std::stable_sort(attendu.begin(), attendu.end(),
                             [alpha](const QString& a, const QString& b) { return ComparerNomsTri(a, b, alpha) < 0; });
            // Code 1 is the sort by name, as the TrierSelonOrdre table shows.
            ls.TrierSelonOrdre(1, alpha);
            EXPECT_EQ(Noms(), attendu);
        }
    }
};

// ---- names and fields ------------------------------------------------------------

TEST_F(ListeSymboles, NomsEtChampsComparesExactement)
{
    TSymbole* r1 = Symbole(QStringLiteral("R1"));
    Symbole(QStringLiteral("r1"), 0, {}, QStringLiteral("1k"));
    TSymbole* c1 = Symbole(QStringLiteral("C1"), 1, {}, QStringLiteral("1k"));
    c1->Champ[5].Text = QStringLiteral("X");

    EXPECT_TRUE(ls.NomExiste(QStringLiteral("R1")));
    // The name search is case-sensitive: "c1" is not found even though "C1" is in the list.
    EXPECT_FALSE(ls.NomExiste(QStringLiteral("c1")));

    TListObjet res;
    // The pre-filled entry shows that each CreerListe call replaces the result, and would still
    // show up if a call appended to it.
    res.Add(r1);  // emptied first
    ls.CreerListeNom(QStringLiteral("R1"), res);
    EXPECT_EQ(Noms(res), QStringList{"R1"});
    ls.CreerListeValeur(QStringLiteral("1k"), res);
    // Matches come in list order: r1 and then C1 both have the value "1k".
    EXPECT_EQ(Noms(res), (QStringList{"r1", "C1"}));
    ls.CreerListeChamp(5, QStringLiteral("X"), res);
    EXPECT_EQ(Noms(res), QStringList{"C1"});
    // Field values compare with exact case as well, so "x" does not match "X".
    ls.CreerListeChamp(5, QStringLiteral("x"), res);
    EXPECT_TRUE(res.IsVide());

    res.Add(r1);
    // Field indices 0 and 9 are refused with ERangeError.
    EXPECT_THROW(ls.CreerListeChamp(0, QStringLiteral("R1"), res), ERangeError);
    EXPECT_THROW(ls.CreerListeChamp(9, QStringLiteral("R1"), res), ERangeError);
    EXPECT_EQ(res.Count(), 1);  // untouched by a refused call
}

TEST_F(ListeSymboles, PortesTaillesEtEmpreintes)
{
    // An empty list allows a size change.
    EXPECT_TRUE(ls.ChangerTailleOK());
    TSymbole* a = Symbole(QStringLiteral("CI1"));
    TSymbole* b = Symbole(QStringLiteral("CI2"));
    TSymbole* c = Symbole(QStringLiteral("CI3"));
    a->Divers.PorteActive = 0;
    b->Divers.PorteActive = 2;
    // Gate 2 is the active gate of CI2, so it is not free. Gate 1 belongs to no symbol.
    EXPECT_FALSE(ls.PorteLibre(2));
    EXPECT_TRUE(ls.PorteLibre(1));

    a->Divers.Taille = 2;
    b->Divers.Taille = 8;
    EXPECT_TRUE(ls.ChangerTailleOK());
    c->Divers.Taille = 6;
    // Sizes 2 and 8 with CI3 left at its default pass the check. Setting CI3 to 6 makes it fail.
    EXPECT_FALSE(ls.ChangerTailleOK());

    a->Divers.Fichier = {QStringLiteral("CI"), QStringLiteral("7400")};
    b->Divers.Fichier = {QStringLiteral("Autre"), QStringLiteral("7400")};
    c->Divers.Fichier = {QStringLiteral("CI"), QStringLiteral("7400A")};
    a->Champ[3].Text = QStringLiteral("DIL14");
    b->Champ[3].Text = QStringLiteral("SO14");
    c->Champ[3].Text = QStringLiteral("SO14");
    // Symbols whose file name, the second part of Fichier, equals the model's "7400" receive the
    // model's footprint whatever their folder. "7400A" does not match, so CI3 keeps "SO14".
    ls.CopierEmpreinte(*a);  // the model is in the list itself
    EXPECT_EQ(a->Champ[3].Text, QStringLiteral("DIL14"));
    EXPECT_EQ(b->Champ[3].Text, QStringLiteral("DIL14"));  // same file name, other folder
    EXPECT_EQ(c->Champ[3].Text, QStringLiteral("SO14"));
}

TEST_F(ListeSymboles, ModifierLienIgnoreLaCasseEtCompteChaqueLien)
{
    TSymbole* a = Symbole(QStringLiteral("R1"));
    TSymbole* b = Symbole(QStringLiteral("R2"));
    a->LienExterneModif().Fichier1 = QStringLiteral("DOC/Notice.PDF");
    a->LienExterneModif().Fichier2 = QStringLiteral("doc/notice.pdf");
    b->LienExterneModif().Fichier2 = QStringLiteral("doc/autre.pdf");
    TListSym res;
    // Both links of R1 match when case is ignored and are replaced. R2's link names another file
    // and stays as it was.
    ls.ModifierLien(QStringLiteral("doc/notice.pdf"), QStringLiteral("doc/neuf.pdf"), res);
    EXPECT_EQ(a->LienExterne().Fichier1, QStringLiteral("doc/neuf.pdf"));
    EXPECT_EQ(a->LienExterne().Fichier2, QStringLiteral("doc/neuf.pdf"));
    EXPECT_EQ(b->LienExterne().Fichier2, QStringLiteral("doc/autre.pdf"));
    // R1 appears twice, once for each link changed.
    EXPECT_EQ(Noms(res), (QStringList{"R1", "R1"}));
}

// ---- duplicate names ---------------------------------------------------------------

TEST_F(ListeSymboles, SupprimerNomDupliqueGardeLeDernierEtEcritLeJournal)
{
    struct Cas
    {
        QStringList noms;
        QStringList restent;
        QStringList lignes;
    };
    // The last symbol of each group of names that are equal when case is ignored stays; earlier
    // ones go and each gets one journal line with the name it had, HTML-escaped. For example, with
    // "X", "Y", "X", "x" both "X" entries go, which gives two lines, and "x" stays.
    const Cas cas[] = {
        {{"R1", "C1", "r1"}, {"C1", "r1"}, {"( Doublon: R1 )"}},
        {{"X", "Y", "X", "x"}, {"Y", "x"}, {"( Doublon: X )", "( Doublon: X )"}},
        {{"A1", "A2"}, {"A1", "A2"}, {}},
        {{"<b>", "<B>"}, {"<B>"}, {"( Doublon: &lt;b&gt; )"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.noms.join(' ').toStdString());
        Vider();
        for (const QString& n : c.noms)
            Symbole(n);
        // Only the lines written by this call are compared.
        Journal.HTML.clear();
        ls.SupprimerNomDuplique();
        EXPECT_EQ(Noms(), c.restent);
        QStringList attendu;
        for (const QString& l : c.lignes)
            attendu << QStringLiteral("<p style=\"color:#000000\">") + l + QStringLiteral("</p>");
        EXPECT_EQ(Journal.HTML, attendu);
    }
}

TEST_F(ListeSymboles, SupprimerNomDupliqueNeLibereRien)
{
    TSymbole* premier = Symbole(QStringLiteral("R1"));
    Symbole(QStringLiteral("R1"));
    ls.SupprimerNomDuplique();
    EXPECT_EQ(ls.Count(), 1);
    // The survivor is the second "R1", the last one created.
    EXPECT_EQ(ls.GetSymbole(0), symboles[1].get());
    // The first symbol can still be read because the fixture, not the list, frees it.
    EXPECT_EQ(premier->Champ[1].Text, QStringLiteral("R1"));  // taken out, not freed
}

// ---- filter and sorts ---------------------------------------------------------------

TEST_F(ListeSymboles, Filtrer)
{
    struct Cas
    {
        QString filtre;
        bool nom, valeur;
        QStringList restent;
    };
    // R12 visible name; R1 hidden name, visible value "R1x"; C1 value "100nF".
    const Cas cas[] = {
        {"r1", true, false, {"R12"}},     {"r1", false, true, {"R1"}}, {"r1", true, true, {"R12", "R1"}},
        {"NF", true, true, {"C1"}},       {"zz", true, true, {}},      {"r1", false, false, {}},
        {"", true, false, {"R12", "C1"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.filtre.toStdString() + (c.nom ? " nom" : "") + (c.valeur ? " valeur" : ""));
        Vider();
        Symbole(QStringLiteral("R12"), 0, {}, QStringLiteral("10k"));
        TSymbole* cache = Symbole(QStringLiteral("R1"), 0, {}, QStringLiteral("R1x"));
        cache->Champ[1].Visible = false;
        Symbole(QStringLiteral("C1"), 0, {}, QStringLiteral("100nF"));
        // The filter keeps symbols whose visible name or value contains the text, ignoring case:
        // "NF" matches "100nF". A hidden name never matches, so "r1" by name keeps only R12, and
        // the empty filter by name drops R1. With neither field chosen, no symbol stays.
        ls.Filtrer(c.filtre, c.nom, c.valeur);
        EXPECT_EQ(Noms(), c.restent);
    }
}

TEST_F(ListeSymboles, TrierSelonOrdre)
{
    const BrocheEssai b{};
    struct Cas
    {
        int code;
        TTriAlpha alpha;
        QStringList ordre;
    };
    // Names, sheets and pin counts of the symbols, in list order.
    const Cas cas[] = {
        {1, taAlphaN, {"C1", "R2", "r3", "R10", "Ra", "Rb"}}, {1, taAlphaB, {"C1", "R10", "R2", "r3", "Ra", "Rb"}},
        {1, taIgnore, {"C1", "R10", "R2", "r3", "Ra", "Rb"}}, {2, taIgnore, {"r3", "R10", "R2", "Ra", "C1", "Rb"}},
        {3, taIgnore, {"C1", "Rb", "Ra", "R10", "R2", "r3"}}, {0, taAlphaN, {"R10", "R2", "C1", "r3", "Rb", "Ra"}},
        {4, taAlphaN, {"R10", "R2", "C1", "r3", "Rb", "Ra"}},
    };
    // From the list order R10, R2, C1, r3, Rb, Ra: code 1 with taAlphaN orders numbers by value
    // (R2 before R10), while taAlphaB and taIgnore put R10 before R2. Code 2 orders by sheet (r3
    // on sheet 0, then R10, R2 and Ra on sheet 1 in list order). Code 3 orders by pin count from 0
    // to 3. Codes 0 and 4 leave the order unchanged.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        Vider();
        Symbole(QStringLiteral("R10"), 1, {b, b});
        Symbole(QStringLiteral("R2"), 1, {b, b});
        Symbole(QStringLiteral("C1"), 2, {});
        Symbole(QStringLiteral("r3"), 0, {b, b, b});
        Symbole(QStringLiteral("Rb"), 3, {b});
        Symbole(QStringLiteral("Ra"), 1, {b});
        ls.TrierSelonOrdre(c.code, c.alpha);
        EXPECT_EQ(Noms(), c.ordre);
    }
}

// The name sort reduces each name to small keys once; its order is the one a
// stable sort by the pairwise comparison gives, on names that take every
// branch of it and those the keys could get wrong: case and accents of the
// prefix (ranked by the language, "é" written whole or as e and a combining
// accent), leading zeros, numbers at and past the int range, hexadecimal and
// signed tails, spaces, several numbers, empty names. "é3" < "F3" < "G" <
// "é3" is a cycle of the comparison: the sort must still answer each pair as
// it does.
TEST_F(ListeSymboles, TrierParNomCommeLaComparaison)
{
    // The second "R10" and the two empty names check that equal names keep their input order.
    QStringList noms{"R10", "r2",  "R2",   "é3", "E3", "C-1", "c1",  "Rb",  "ra", "R",  "",
                     "R01", "R1a", "ÉTAT", "U1", "u1", "R10", "CI3", "ci2", "D0", "Ω1", "R-2"};
    // Case and accents of the prefix.
    noms << QStringList{"É3",  "e\u03013", "E\u03012", "é10", "F3", "G",  "ß1",
                        "SS2", "ss1",      "ω2",       "Ω10", "œ1", "Œ2", "oe3"};
    // Numbers: leading zeros, the int range and past it, other tails.
    noms << QStringList{"R007", "R7", "r0007", "R2147483647", "R2147483648", "R-2147483648", "R99999999999999999999"};
    noms << QStringList{"R0x1F", "R$1F", "R1 ", "R 1", "R+3", "R1C2", "R1-2", "A1B2C3", "1", "-1", "007", "", "-"};
    // The same check runs under both alphabetic modes.
    VerifierTriCommeLaComparaison(noms);
}

// Many generated names, so that the sort merges long runs: prefixes from a
// small set of look-alikes, numbers of every length, some names unsplit.
TEST_F(ListeSymboles, TrierParNomCommeLaComparaisonSurUnGrandNombre)
{
    const QStringList prefixes{"R", "r", "C", "CI", "ci", "é", "É", "e\u0301", "E", "F", "", "U", "Ω", "R_"};
    const QStringList suites{"", "a", "-", "x", "0", "00", "99999999999"};
    QStringList noms;
    // A fixed seed for a linear congruential step makes the 3000 names the same on every run.
    uint32_t alea = 12345;
    auto tirer = [&alea](uint32_t n) {
        alea = alea * 1103515245u + 12345u;
        // The low 8 bits are dropped before taking the remainder.
        return (alea >> 8) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        QString nom = prefixes[int(tirer(uint32_t(prefixes.size())))];
        // Seven names in eight get a number below 10 << k, with k from 0 to 4, so the bound ranges
        // from 10 to 160.
        if (tirer(8) != 0)
            nom += QString::number(int(tirer(10u << tirer(5))));
        // About one name in six gets a suffix, which can be another run of digits or a letter.
        if (tirer(6) == 0)
            nom += suites[int(tirer(uint32_t(suites.size())))];
        noms.append(nom);
    }
    VerifierTriCommeLaComparaison(noms);
}

TEST_F(ListeSymboles, TrierSelonOrdreAvecEntreeNulle)
{
    Symbole(QStringLiteral("R2"));
    // A null entry between two symbols.
    ls.Add(nullptr);
    Symbole(QStringLiteral("R1"));
    ls.TrierSelonOrdre(1, taAlphaN);
    // The null entry is expected first after the sort, with R1 next.
    EXPECT_EQ(ls[0], nullptr);
    EXPECT_EQ(ls.GetSymbole(1)->Champ[1].Text, QStringLiteral("R1"));
}

// ---- supplies and technologies -----------------------------------------------------

TEST_F(ListeSymboles, Masse)
{
    // Pin of the supply kind at the origin, facing up.
    const BrocheEssai alim{{0, 0}, haut, TGenreBroche::alim};
    const BrocheEssai simple{{0, 0}, haut};
    struct Cas
    {
        const char* titre;
        QString nom;
        TSpecialDV special;
        std::vector<BrocheEssai> broches;
        bool masse;
    };
    // By these cases, a symbol counts as ground when it is named GND in any case and has exactly
    // one supply pin, or is a TTL or CMOS supply. A VCC name, a simple pin or two supply pins do
    // not count. HasAlimCMOS follows the special kind only.
    const std::vector<Cas> cas = {
        {"une broche d'alimentation", "gnd", sNone, {alim}, true},
        {"autre nom", "VCC", sNone, {alim}, false},
        {"broche simple", "GND", sNone, {simple}, false},
        {"deux broches", "GND", sNone, {alim, alim}, false},
        {"alimentation TTL sans broche", "GND", sAlimTTL, {}, true},
        {"alimentation CMOS", "Gnd", sAlimCMOS, {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        Vider();
        // R1, with a simple pin, is always in the list and never counts as ground.
        Symbole(QStringLiteral("R1"), 0, {simple});
        Symbole(c.nom, 0, c.broches)->Divers.Special = c.special;
        EXPECT_EQ(ls.HasMasse(), c.masse);
        EXPECT_EQ(ls.HasAlimCMOS(), c.special == sAlimCMOS);
    }
}

TEST_F(ListeSymboles, TensionAlimCMOS)
{
    struct Cas
    {
        QStringList valeurs;  // of the CMOS supplies, in list order
        double tension;       // Tension afterwards, starting from -1
        int illisible;        // index of the symbol returned, -1 for none
    };
    // Index 0 is always R1, so the indices of the supplies start at 1. A readable value sets
    // Tension and the last readable one wins ("5V" then "-12V" gives -12). "4,5V" is not read and
    // leaves -1, and "4.5 V" reads as 4.5. The symbol returned is the last unreadable one, so "x"
    // at index 3 rather than "bad".
    const Cas cas[] = {
        {{"5V"}, 5.0, -1},
        {{"4,5V"}, -1.0, 1},
        {{"4.5 V"}, 4.5, -1},
        {{"5V", "-12V"}, -12.0, -1},
        {{"bad", "15V", "x"}, 15.0, 3},
        {{"bad", "15V"}, 15.0, 1},
        {{}, -1.0, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeurs.join(' ').toStdString());
        Vider();
        Symbole(QStringLiteral("R1"), 0, {}, QStringLiteral("3V"));  // not a supply
        for (const QString& v : c.valeurs)
            Symbole(QStringLiteral("VDD"), 0, {}, v)->Divers.Special = sAlimCMOS;
        double tension = -1.0;
        TSymbole* r = ls.TensionAlimCMOS(tension);
        EXPECT_DOUBLE_EQ(tension, c.tension);
        EXPECT_EQ(r, c.illisible < 0 ? nullptr : ls.GetSymbole(c.illisible));
    }
}

TEST_F(ListeSymboles, TechnologiesDesSymboles)
{
    const BrocheEssai sans{};
    const BrocheEssai cmosB{{0, 0}, droite, TGenreBroche::simpl, digital, cmos};
    const BrocheEssai ana{{0, 0}, droite, TGenreBroche::simpl, analogique};
    Symbole(QStringLiteral("U1"), 0, {sans, cmosB});
    EXPECT_FALSE(ls.HasSymboleCMOS());  // the first pin tells the technology
    // For analogue pins a later pin does count: U3's second pin makes the next check true.
    EXPECT_FALSE(ls.HasSymboleAnalogique());
    Symbole(QStringLiteral("U2"), 0, {cmosB, sans});
    EXPECT_TRUE(ls.HasSymboleCMOS());
    Symbole(QStringLiteral("U3"), 0, {sans, ana});
    EXPECT_TRUE(ls.HasSymboleAnalogique());
}

// ---- pins ---------------------------------------------------------------------------------

TEST_F(ListeSymboles, SymboleBrocheEtNoeuds)
{
    TSymbole* r1 = Symbole(QStringLiteral("R1"), 0, {{{0, 0}}, {{100, 0}}}, QStringLiteral("10k"));
    TSymbole* r2 = Symbole(QStringLiteral("R2"), 0, {{{0, 0}}}, QStringLiteral("1k"));
    r2->Champ[2].Visible = false;
    QString info;
    // The pin number comes from its name "2". The value is added in parentheses only while field 2
    // is visible, as R2 shows.
    EXPECT_EQ(ls.SymboleBroche(r1->LBr.Broche(1), info), r1);
    EXPECT_EQ(info, QStringLiteral("Broche 2 de R1 ( 10k )"));
    EXPECT_EQ(ls.SymboleBroche(r2->LBr.Broche(0), info), r2);
    EXPECT_EQ(info, QStringLiteral("Broche 1 de R2"));

    TBroche* seule = NouvelleBroche(QStringLiteral("9"), {});
    // A pin that belongs to no symbol in the list, and a null pin, both give null with the same
    // error text. The text is cleared between them so that the second call has to write it again.
    EXPECT_EQ(ls.SymboleBroche(seule, info), nullptr);
    EXPECT_EQ(info, QStringLiteral("Erreur: Symbole [Non défini]"));
    delete seule;
    info.clear();
    EXPECT_EQ(ls.SymboleBroche(nullptr, info), nullptr);
    EXPECT_EQ(info, QStringLiteral("Erreur: Symbole [Non défini]"));

    r1->LBr.Broche(0)->Noeud = QStringLiteral("N1");
    r2->LBr.Broche(0)->Noeud = QStringLiteral("GND");
    // The node name of every pin is cleared, whatever it held.
    ls.InitNoeudBroche();
    EXPECT_TRUE(r1->LBr.Broche(0)->Noeud.isEmpty());
    EXPECT_TRUE(r2->LBr.Broche(0)->Noeud.isEmpty());
}

TEST_F(ListeSymboles, BrochesAuPoint)
{
    const TPoint p(1000, 1000), q(3000, 1000);
    Symbole(QStringLiteral("R1"), 0, {{p}, {q}});
    Symbole(QStringLiteral("R2"), 0, {{p}});
    Symbole(QStringLiteral("R3"), 1, {{p}});  // other sheet
    TSymbole* alim = Symbole(QStringLiteral("U1"), 0, {{p, haut, TGenreBroche::alim}, {q}});

    struct Cas
    {
        TPoint pg;
        int folio;
        bool afficherAlim;
        int nombre;
    };
    // At p on sheet 0, R1, R2 and U1 give 3 pins, or 2 when U1 hides its supply pin. At q, R1 and
    // U1 give 2. Sheet 1 has only R3, sheet 2 has no pin there, and the origin holds no pin.
    const Cas cas[] = {
        {p, 0, true, 3}, {p, 0, false, 2}, {q, 0, false, 2}, {p, 1, true, 1}, {p, 2, true, 0}, {{0, 0}, 0, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.pg.X << " folio " << c.folio << " alim " << c.afficherAlim);
        alim->Divers.AfficherAlim = c.afficherAlim;
        EXPECT_EQ(ls.NombreDeBrocheAuPoint(c.pg, c.folio), c.nombre);
    }

    alim->Divers.AfficherAlim = true;
    // On sheet 0 the wire from p to q reaches 3 pins at p and 2 at q, which makes 5. On sheet 1
    // only R3 at p is reached.
    EXPECT_EQ(ls.NbBrocheRelierAuFil(TFilBus(p, q, fil, 0)), 5);
    EXPECT_EQ(ls.NbBrocheRelierAuFil(TFilBus(p, q, fil, 1)), 1);

    // The point between p and q, on the wire but on no pin, is not found.
    EXPECT_TRUE(ls.PointSurBroche(q));
    EXPECT_TRUE(ls.PointSurBroche(p));
    EXPECT_FALSE(ls.PointSurBroche(TPoint(2000, 1000)));
}

TEST_F(ListeSymboles, PointSurBrocheSansComparerLaFeuille)
{
    Symbole(QStringLiteral("R1"), 5, {{{400, 400}}});
    // Found even though R1 is on sheet 5: the query takes no sheet.
    EXPECT_TRUE(ls.PointSurBroche(TPoint(400, 400)));
}

TEST_F(ListeSymboles, JuxtaSymbole)
{
    const TPoint p(1000, 1000);
    TSymbole* place = Symbole(QStringLiteral("R1"), 0, {{{0, 0}}, {p}});
    Symbole(QStringLiteral("R9"), 1, {{{0, 0}}});  // same position, other sheet

    struct Cas
    {
        const char* titre;
        int folio;
        TGenreBroche genre;
        bool afficherAlim;
        bool juxta;
    };
    // Only the new symbol's pin 2 at p can touch R1's pin. Its pin 1 at (5000,5000) touches
    // nothing, and R9 lies on another sheet.
    const Cas cas[] = {
        {"broche sur broche", 0, TGenreBroche::simpl, true, true},
        {"autre feuille", 2, TGenreBroche::simpl, true, false},
        {"sa broche d'alimentation cachée", 0, TGenreBroche::alim, false, false},
        {"sa broche d'alimentation montrée", 0, TGenreBroche::alim, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        TSymbole nouveau;
        nouveau.LBr.Add(NouvelleBroche(QStringLiteral("1"), {{5000, 5000}}));
        nouveau.LBr.Add(NouvelleBroche(QStringLiteral("2"), {p, gauche, c.genre}));
        nouveau.SetFolio(c.folio);
        nouveau.Divers.AfficherAlim = c.afficherAlim;
        EXPECT_EQ(ls.JuxtaSymbole(nouveau), c.juxta);

        TListObjet bloc;
        TFilBus fil0(TPoint(0, 0), TPoint(100, 0), fil, 0);
        // The stack objects outlive bloc's use here.
        bloc.Add(&fil0);  // not a symbol: skipped
        bloc.Add(&nouveau);
        // A block answers as its single symbol does.
        EXPECT_EQ(ls.JuxtaBloc(bloc), c.juxta);
    }

    // The other symbol's hidden supply pin does not touch either.
    place->LBr.Broche(1)->Genre = TGenreBroche::alim;
    place->Divers.AfficherAlim = false;
    TSymbole nouveau;
    nouveau.LBr.Add(NouvelleBroche(QStringLiteral("1"), {p}));
    EXPECT_FALSE(ls.JuxtaSymbole(nouveau));

    // A symbol of the list is not compared with itself.
    place->Divers.AfficherAlim = true;
    EXPECT_FALSE(ls.JuxtaSymbole(*place));
}

// ---- a new wire over pins ------------------------------------------------------------

struct FilAttendu
{
    TPoint A1, A2;
};

// ASSERT_EQ leaves this function on a count mismatch, so the loop never indexes past the end.
void VerifierFils(const TListFBu& l, const std::vector<FilAttendu>& attendus, int folio)
{
    ASSERT_EQ(l.Count(), int(attendus.size()));
    for (int i = 0; i < l.Count(); ++i) {
        const TFilBus* f = l.FilBus(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(f->A1, attendus[size_t(i)].A1);
        EXPECT_EQ(f->A2, attendus[size_t(i)].A2);
        EXPECT_EQ(f->Tipe, fil);
        EXPECT_EQ(f->GetFolio(), folio);
    }
}

TEST_F(ListeSymboles, CouperFilSiSymbole)
{
    struct SymboleCas
    {
        int folio;
        std::vector<BrocheEssai> broches;
    };
    struct Cas
    {
        const char* titre;
        TPoint a1, a2;
        std::vector<SymboleCas> symboles;
        QStringList listes;  // names of the symbols listed
        std::vector<FilAttendu> fils;
    };
    const int y = 1000;
    // For a horizontal wire from x 0 to 5000 with pins at 1000 facing left and 2000 facing right,
    // the pieces run from 0 to that first pin at 1000 and from the far end 5000 back to 2000. The
    // order of the ends given does not matter. Between two symbols the piece joins their facing
    // pins. A single pin on the wire, pins all facing one side, pins facing up or down on a
    // horizontal wire, another sheet and an oblique wire give no piece. resS names the symbols
    // whose pins were taken into account.
    const std::vector<Cas> cas = {
        {"horizontal sur une résistance",
         {0, y},
         {5000, y},
         {{0, {{{1000, y}, gauche}, {{2000, y}, droite}}}},
         {"S1"},
         {{{0, y}, {1000, y}}, {{5000, y}, {2000, y}}}},
        {"extrémités données à l'envers",
         {5000, y},
         {0, y},
         {{0, {{{2000, y}, droite}, {{1000, y}, gauche}}}},
         {"S1"},
         {{{0, y}, {1000, y}}, {{5000, y}, {2000, y}}}},
        {"deux symboles face à face",
         {0, y},
         {9000, y},
         {{0, {{{1000, y}, gauche}, {{2000, y}, droite}}}, {0, {{{6000, y}, gauche}, {{7000, y}, droite}}}},
         {"S1", "S2"},
         {{{0, y}, {1000, y}}, {{2000, y}, {6000, y}}, {{9000, y}, {7000, y}}}},
        {"une seule broche", {0, y}, {5000, y}, {{0, {{{1000, y}, gauche}, {{1000, 3000}, haut}}}}, {"S1"}, {}},
        {"broches toutes du même côté",
         {0, y},
         {5000, y},
         {{0, {{{1000, y}, gauche}}}, {0, {{{3000, y}, gauche}}}},
         {"S1", "S2"},
         {}},
        {"broches haut et bas ignorées à l'horizontale",
         {0, y},
         {5000, y},
         {{0, {{{1000, y}, haut}, {{2000, y}, bas}}}},
         {},
         {}},
        {"autre feuille et broche hors du fil",
         {0, y},
         {5000, y},
         {{1, {{{1000, y}, gauche}, {{2000, y}, droite}}}, {0, {{{6000, y}, gauche}, {{7000, y}, droite}}}},
         {},
         {}},
        {"vertical",
         {500, 4000},
         {500, 0},
         {{0, {{{500, 1000}, haut}, {{500, 2000}, bas}, {{900, 1500}, gauche}}}},
         {"S1"},
         {{{500, 0}, {500, 1000}}, {{500, 4000}, {500, 2000}}}},
        {"vertical, les broches tournées vers l'intérieur",
         {500, 0},
         {500, 4000},
         {{0, {{{500, 1000}, bas}, {{500, 2000}, haut}}}},
         {"S1"},
         {{{500, 1000}, {500, 2000}}}},
        {"oblique", {0, 0}, {5000, 5000}, {{0, {{{0, 0}, gauche}, {{5000, 5000}, droite}}}}, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        Vider();
        int n = 0;
        for (const SymboleCas& sc : c.symboles)
            Symbole(QStringLiteral("S") + QString::number(++n), sc.folio, sc.broches);
        TFilBus f(c.a1, c.a2, fil, 0);
        TListFBu listF, resF;
        TListObjet resS;
        // listF is passed empty.
        ls.CouperFilSiSymbole(f, listF, resF, resS);
        EXPECT_EQ(Noms(resS), c.listes);
        VerifierFils(resF, c.fils, 0);
        EXPECT_EQ(f.A1, c.a1);  // F untouched
        EXPECT_EQ(f.A2, c.a2);
        // The pieces are new objects that resF owns and must free.
        resF.FreeObjetPointe();
    }
}

TEST_F(ListeSymboles, CouperFilSiSymboleSurLaFeuilleDuFil)
{
    Symbole(QStringLiteral("S1"), 3, {{{1000, 0}, gauche}, {{2000, 0}, droite}});
    TFilBus f(TPoint(0, 0), TPoint(3000, 0), fil, 3);
    TListFBu listF, resF;
    TListObjet resS;
    ls.CouperFilSiSymbole(f, listF, resF, resS);
    // The pieces take the wire's sheet, 3.
    VerifierFils(resF, {{{0, 0}, {1000, 0}}, {{3000, 0}, {2000, 0}}}, 3);
    resF.FreeObjetPointe();
}

// ---- sheets --------------------------------------------------------------------------

TEST_F(ListeSymboles, ChangerDeFolioDeplaceLesTextes)
{
    TSymbole* a = Symbole(QStringLiteral("R1"), 1);
    TSymbole* b = Symbole(QStringLiteral("R2"), 2);
    auto* t = new TTexte(1, TPoint(0, 0), QStringLiteral("t"), QString(), 0, PoliceDefaut);
    a->LTe.Add(t);
    // Only symbols on sheet 1 move, and their texts move with them. R2 stays on sheet 2.
    ls.ChangerDeFolio(1, 4);
    EXPECT_EQ(a->GetFolio(), 4);
    EXPECT_EQ(t->GetFolio(), 4);
    EXPECT_EQ(b->GetFolio(), 2);
    EXPECT_EQ(ls.NbSymbole(4), 1);
    // Every symbol and its texts move to sheet 0.
    ls.ChangerTousDeFolio(0);
    EXPECT_EQ(t->GetFolio(), 0);
    EXPECT_EQ(ls.NbSymbole(0), 2);
}

}  // namespace
