/*
 * Checks gates (TPorte), the pin renumbering that moves a symbol from one gate to another, and the
 * simulation parameters (TOstrune): their lines, their substitution into a netlist template, and
 * the simulability and index checks. TPossede and TBroches delete what they hold, so each test
 * fills them with heap objects and lets their destructors free them. A gate line holds twenty pin
 * numbers, -1 marking an unused position, and ends with a 0 field.
 */
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "schematic/broche.h"
#include "schematic/ostrune.h"
#include "schematic/porte.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Field separator of file lines, the middle dot U+00B7.
const QChar P(0x00B7);

/// Lists that own what they hold, as a symbol's.
class TPossede : public TListObjetV
{
public:
    // Frees every held object on destruction, so items must be heap-allocated and freed nowhere
    // else.
    ~TPossede() override { FreeObjetPointe(); }
};

class TBroches : public TListBro
{
public:
    // One simple input pin per string, with that string as Num. All other constructor arguments
    // are the same for every pin.
    explicit TBroches(const QStringList& nums)
    {
        for (const QString& n : nums)
            Add(new TBroche(n, TPoint(), TPoint(), TPoint(), TGenreBroche::simpl, haut, QString(), 300, entree, eNone,
                            tNone, prNone));
    }
    ~TBroches() override { FreeObjetPointe(); }
    // Returns the pins' numbers in list order, for comparison with expected lists.
    QStringList Numeros() const
    {
        QStringList r;
        for (int i = 0; i < Count(); ++i)
            r << Broche(i)->Num;
        return r;
    }
};

/// A gate using the first positions with these numbers.
TPorte* Porte(std::initializer_list<int> nums)
{
    // Fills Table from position 0 in order. The remaining positions keep the default -1, as the
    // default gate's line shows.
    auto p = new TPorte();
    int k = 0;
    for (int n : nums)
        p->Table[size_t(k++)] = n;
    return p;
}

}  // namespace

// ---- Gates -------------------------------------------------------------------------------

TEST(Porte, LigneRelueEtLigneCourte)
{
    // Twenty table entries followed by a 0 field; Table[19] is the twentieth field, 14.
    const QString ligne = QStringLiteral("1·2·3·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·14·0·");
    const TPorte p(ligne);
    EXPECT_EQ(p.Table[0], 1);
    EXPECT_EQ(p.Table[19], 14);
    EXPECT_EQ(p.EcrireFichier(), ligne);
    // A default gate writes -1 in all twenty positions.
    EXPECT_EQ(TPorte().EcrireFichier(), QStringLiteral("-1·").repeated(20) + QStringLiteral("0·"));

    // Twenty numbers without the terminator still read; nineteen do not.
    const QStringList champs = ligne.split(P, Qt::SkipEmptyParts);
    EXPECT_NO_THROW(TPorte{champs.mid(0, 20).join(P) + P});
    EXPECT_THROW(TPorte{champs.mid(0, 19).join(P) + P}, EListError);
    // A non-numeric entry raises EConvertError rather than EListError.
    EXPECT_THROW(TPorte{QStringLiteral("1·x·") + QStringLiteral("0·").repeated(19)}, EConvertError);

    // Dupliquer and Assign both copy the whole table.
    std::unique_ptr<TPorte> d(p.Dupliquer());
    EXPECT_EQ(d->Table, p.Table);
    TPorte vide;
    vide.Assign(p);
    EXPECT_EQ(vide.Table, p.Table);
}

TEST(Porte, TextesEtNombre)
{
    TPossede lpo;
    // With no gate the symbol still counts as one gate, yet the text of gate 0 is out of range.
    EXPECT_FALSE(HasPorte(lpo));
    EXPECT_EQ(NbPorte(lpo), 1);
    EXPECT_THROW(TextePorte(lpo, 0), EListError);
    lpo.Add(Porte({1, 2, 3}));
    lpo.Add(Porte({5, -1, 7, 8}));
    EXPECT_TRUE(HasPorte(lpo));
    EXPECT_EQ(NbPorte(lpo), 2);
    // Gates are lettered from A and numbered from 1 by index. Positions holding -1 are left out of
    // the pin list, which ends with a space.
    EXPECT_EQ(TextePorte(lpo, 0), QStringLiteral("Porte A ( n° 1 )  Broches: 1 2 3 "));
    EXPECT_EQ(TextePorte(lpo, 1), QStringLiteral("Porte B ( n° 2 )  Broches: 5 7 8 "));
    EXPECT_THROW(TextePorte(lpo, 2), EListError);
    EXPECT_THROW(TextePorte(lpo, -1), EListError);
    // The active gate index becomes its letter in brackets.
    EXPECT_EQ(TextePorteActive(0), QStringLiteral("[A]"));
    EXPECT_EQ(TextePorteActive(3), QStringLiteral("[D]"));
    // Any integer an odd record holds gives some character, never a fault.
    EXPECT_EQ(TextePorteActive(INT_MAX).size(), 3);
    EXPECT_EQ(TextePorteActive(INT_MIN).size(), 3);
}

TEST(Porte, ChangerPorte)
{
    // For each table position, the first pin whose number equals the old gate's entry takes the
    // new gate's entry, so each pin is renamed at most once. The active index then becomes the new
    // one.
    struct Cas
    {
        std::vector<std::vector<int>> portes;
        QStringList avant;
        int active;
        int nouvelle;
        QStringList apres;
    };
    const std::vector<Cas> cas = {
        {{{1, 2, 3}, {5, 6, 7}}, {"1", "2", "3", "4"}, 0, 1, {"5", "6", "7", "4"}},
        {{{1, 2, 3}, {5, 6, 7}}, {"5", "6", "7", "4"}, 1, 0, {"1", "2", "3", "4"}},
        // Two gates exchanging numbers: each pin renumbered once.
        {{{1, 2}, {2, 1}}, {"1", "2"}, 0, 1, {"2", "1"}},
        // A position the new gate does not use gives "-1".
        {{{1, 2, 3}, {5, -1, 7}}, {"1", "2", "3"}, 0, 1, {"5", "-1", "7"}},
        // Only the first pin of a number moves; pins of other numbers stay.
        {{{1, 2}, {3, 4}}, {"1", "1", "X"}, 0, 1, {"3", "1", "X"}},
        // The same gate: nothing changes.
        {{{1, 2}, {3, 4}}, {"1", "2"}, 0, 0, {"1", "2"}},
    };
    for (const Cas& c : cas) {
        TPossede lpo;
        for (const auto& t : c.portes) {
            auto p = new TPorte();
            for (size_t k = 0; k < t.size(); ++k)
                p->Table[k] = t[k];
            lpo.Add(p);
        }
        // Pins are rebuilt for each case, so renumbering in one case cannot carry into the next.
        TBroches lbr(c.avant);
        int active = c.active;
        ChangerPorte(lbr, lpo, active, c.nouvelle);
        EXPECT_EQ(lbr.Numeros(), c.apres) << c.avant.join(u',').toStdString();
        EXPECT_EQ(active, c.nouvelle);
    }
}

TEST(Porte, ChangerPorteSansPorteOuIndexHorsListe)
{
    // With no gates the call does nothing, whatever the indexes, and the active index keeps its
    // value.
    TPossede vide;
    TBroches lbr({"1", "2"});
    int active = 5;
    ChangerPorte(lbr, vide, active, 9);
    EXPECT_EQ(active, 5);

    TPossede lpo;
    lpo.Add(Porte({1, 2}));
    lpo.Add(Porte({3, 4}));
    active = 0;
    // With gates present, an out-of-range new or active index throws EListError before any pin or
    // the active index changes.
    EXPECT_THROW(ChangerPorte(lbr, lpo, active, 2), EListError);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(lbr.Numeros(), (QStringList{"1", "2"}));
    active = 7;  // an active gate read from a record beyond the list
    EXPECT_THROW(ChangerPorte(lbr, lpo, active, 1), EListError);
    EXPECT_EQ(active, 7);
    EXPECT_EQ(lbr.Numeros(), (QStringList{"1", "2"}));
}

// ---- Simulation parameters ----------------------------------------------------------------

TEST(Ostrune, LigneEtCopies)
{
    // An Ostrune line holds the token, its name and its value, then a 0 field.
    const QString ligne = QStringLiteral("%MODEL·Modèle·BC547B·0·");
    const TOstrune o(ligne);
    EXPECT_EQ(o.Chaine, QStringLiteral("%MODEL"));
    EXPECT_EQ(o.Nom, QStringLiteral("Modèle"));
    EXPECT_EQ(o.Valeur, QStringLiteral("BC547B"));
    EXPECT_EQ(o.EcrireFichier(), ligne);
    EXPECT_EQ(o.TexteInfo(), QStringLiteral("%MODEL, Modèle, BC547B"));
    // An empty name survives as an empty field.
    EXPECT_EQ(TOstrune(QStringLiteral("%V··3.3·0·")).EcrireFichier(), QStringLiteral("%V··3.3·0·"));
    // Two fields without the rest raise EListError.
    EXPECT_THROW(TOstrune{QStringLiteral("%V·nom·")}, EListError);
    // The constructor takes token, name and value in that order. The first two are written through
    // TexteChampSur, and the empty value gives an empty field before the closing 0.
    EXPECT_EQ(TOstrune(QStringLiteral("a·b"), QStringLiteral("c¤"), QString()).EcrireFichier(),
              TexteChampSur(QStringLiteral("a·b")) + P + TexteChampSur(QStringLiteral("c¤")) + QStringLiteral("··0·"));

    // Dupliquer and Assign both reproduce the original line.
    std::unique_ptr<TOstrune> d(o.Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), ligne);
    TOstrune c;
    c.Assign(o);
    EXPECT_EQ(c.EcrireFichier(), ligne);
}

TEST(Ostrune, ParamOstrune)
{
    struct Cas
    {
        const char* chaine;
        std::vector<std::array<const char*, 3>> params;
        const char* attendu;
    };
    // Each case is a template, parameters as (token, name, value), and the expected result for
    // designator T1 and value 10k. In the second case, %B's value <nom> is itself replaced by T1,
    // because tokens are substituted before <nom>.
    const std::vector<Cas> cas = {
        {"Q<nom> %c %b %e %MODEL", {{"%MODEL", "Modèle", "BC547"}}, "QT1 %c %b %e BC547"},
        // Tokens first, whatever their case, then <nom> and <valeur>.
        {"R<NOM> %A %B <VALEUR>", {{"%a", "", "1"}, {"%B", "", "<nom>"}}, "RT1 1 T1 10k"},
        // An empty value removes the token; a token without "%" is not used.
        {"X<nom> %P1 VAL", {{"%P1", "", ""}, {"VAL", "", "zz"}}, "XT1  VAL"},
        {"<valeur>/<Valeur>", {}, "10k/10k"},
        {"", {{"%X", "", "1"}}, ""},
        // An empty token never matches everywhere.
        {"abc", {{"", "", "!"}}, "abc"},
    };
    for (const Cas& c : cas) {
        TPossede lwi;
        for (const auto& p : c.params)
            lwi.Add(new TOstrune(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2])));
        EXPECT_EQ(ParamOstrune(QString::fromUtf8(c.chaine), lwi, QStringLiteral("T1"), QStringLiteral("10k")),
                  QString::fromUtf8(c.attendu))
            << c.chaine;
    }

    // False for an empty template with no parameters. A non-empty template, or a single parameter,
    // makes it true.
    TPossede lwi;
    EXPECT_FALSE(HasParamForOstrune(QString(), lwi));
    EXPECT_TRUE(HasParamForOstrune(QStringLiteral("R"), lwi));
    lwi.Add(new TOstrune());
    EXPECT_TRUE(HasParamForOstrune(QString(), lwi));
}

TEST(Ostrune, IsSimulable)
{
    // Each case gives the pin kinds, the template, the supply and special flags, the expected
    // answer and the info text. Every case overwrites the text, with an empty string on success.
    struct Cas
    {
        QStringList typesE;  // "H" out of the simulation, "A" analogue
        const char* chaine;
        bool alim;
        bool special;
        bool attendu;
        const char* info;
    };
    // When every pin is out of simulation, the answer is false even for a special supply. With no
    // pins or some analogue pin, a template, the supply flag or the special flag is enough; with
    // none of them the second message is set.
    const std::vector<Cas> cas = {
        {{"H"}, "R<nom>", false, false, false, "Toutes les broches = Hors simulation"},
        {{"H", "H"}, "", true, true, false, "Toutes les broches = Hors simulation"},
        {{"H", "A"}, "R<nom>", false, false, true, ""},
        {{}, "R<nom>", false, false, true, ""},
        {{}, "", true, false, true, ""},
        {{"A"}, "", false, true, true, ""},
        {{"A"}, "", false, false, false, "Non alimentation + Chaine Ostrune=vide + Spécial=Néant"},
        {{}, "", false, false, false, "Non alimentation + Chaine Ostrune=vide + Spécial=Néant"},
    };
    for (const Cas& c : cas) {
        // One pin per listed kind, all numbered 1. "H" becomes eHorsSim and any other letter
        // becomes analogique.
        TBroches lbr(QStringList(c.typesE.size(), QStringLiteral("1")));
        for (int i = 0; i < lbr.Count(); ++i)
            lbr.Broche(i)->TypeE = c.typesE[i] == QStringLiteral("H") ? eHorsSim : analogique;
        QString info = QStringLiteral("ancien");
        EXPECT_EQ(IsSimulable(lbr, QString::fromUtf8(c.chaine), c.alim, c.special, info), c.attendu);
        EXPECT_EQ(info, QString::fromUtf8(c.info));
    }
}

TEST(Ostrune, IsDansIndex)
{
    // Designators q, Q, D, x12 and Z are in the index on their own. A template containing %MODEL
    // in any case brings in R or even an empty designator. %MODE alone, an empty pair and é are
    // not in.
    const std::vector<std::tuple<const char*, const char*, bool>> cas = {
        {"q", "", true},       {"Q", "", true},           {"D", "", true},  {"x12", "", true},
        {"R", "%MODEL", true}, {"R", "r %model 2", true}, {"R", "", false}, {"", "", false},
        {"", "%Model", true},  {"CI", "%MODE", false},    {"Z", "", true},  {"é", "", false},
    };
    for (const auto& [designator, chaine, attendu] : cas)
        EXPECT_EQ(IsDansIndex(QString::fromUtf8(designator), QString::fromUtf8(chaine)), attendu)
            << designator << " " << chaine;
}
