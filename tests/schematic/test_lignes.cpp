/*
 * Checks that each wiring record class (wire or bus, junction, label, bus entry, command, note)
 * reads a field line and writes it back unchanged, keeps values outside its enumerations, refuses
 * short or unconvertible lines with two distinct exceptions, and writes texts holding reserved
 * characters with spaces instead. Ligne builds the field lines, and Sorte pairs a class with a
 * read-then-write function so that one table of cases can mix classes.
 */
#include "foundation/erreurs.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/oscommand.h"
#include "schematic/zonenote.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Record lines of the wiring objects in documents and blocks.

namespace {

// Appends the middle dot U+00B7 after every field, the last one included, so {"4", "", "0"} gives
// "4··0·" and an empty field still keeps its own separator.
QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + QChar(0x00B7);
    return s;
}

/// Reads a line into an object of class T and writes it back.
template <class T>
QString Relire(const QString& ligne)
{
    // The constructor does the parsing, so any exception it throws reaches the caller;
    // LignesIllisibles depends on that.
    return T(ligne).EcrireFichier();
}

// The name only appears in failure output, where it tells which class a failing case belongs to.
struct Sorte
{
    const char* nom;
    std::function<QString(const QString&)> relire;
};

// One constant per record class; each wraps Relire for that class.
const Sorte FilBus{"fil", Relire<TFilBus>};
const Sorte Jonction{"jonction", Relire<TJonction>};
const Sorte Label{"label", Relire<TLabele>};
const Sorte EntreBus{"entrée de bus", Relire<TEntreBus>};
const Sorte Commande{"commande", Relire<TOSCommand>};
const Sorte Note{"note", Relire<TZoneNote>};

}  // namespace

// The output must match the input to the last separator, so every field has to be read and written
// in the same order and format. The cases include negative coordinates, both int limits, accented
// text and empty texts.
TEST(LignesCablage, RelectureALIdentique)
{
    const std::vector<std::pair<Sorte, QString>> cas{
        {FilBus, Ligne({"100", "200", "900", "200", "0", "1", "0"})},
        {FilBus, Ligne({"-50", "7", "-50", "-3000", "12", "0", "0"})},
        {Jonction, Ligne({"100", "200", "3", "0"})},
        {Jonction, Ligne({"-2147483648", "2147483647", "0", "0"})},
        {Label, Ligne({"100", "200", "VCC", "3", "2", "Arial", "300", "0", "255", "1", "0"})},
        {Label, Ligne({"0", "0", "Entrée ÉTAT/2", "8", "0", "Times New Roman", "250", "90", "0", "15", "0"})},
        {Label, Ligne({"5", "5", "", "0", "0", "", "0", "0", "0", "0", "0"})},
        {EntreBus, Ligne({"1000", "2000", "1000", "1500", "D0", "0", "1", "2", "Arial", "300", "90", "0", "0", "0"})},
        {EntreBus, Ligne({"1", "2", "3", "4", "", "3", "0", "-1", "Arial", "300", "0", "16711680", "4", "0"})},
        {Commande, Ligne({"0", ".tran 1n 100n", "0"})},
        {Commande, Ligne({"4", "", "0"})},
        {Note,
         Ligne({"400", "500", "1", "6", "Arial", "300", "0", "255", "2", "12", "1", "Revoir", "0", "0", "a", "", "b"})},
        {Note, Ligne({"0", "0", "0", "0", "Arial", "300", "0", "255", "0", "0", "0", "", "0", "0"})},
        {Note, Ligne({"0", "0", "0", "0", "Arial", "300", "0", "255", "0", "19", "1", "T", "1", "0", "x", ""})},
    };
    for (const auto& [sorte, ligne] : cas)
        EXPECT_EQ(sorte.relire(ligne), ligne) << sorte.nom;
}

TEST(LignesCablage, ValeursHorsEnumeration)
{
    // A kind, outline or direction that names none is held and written back;
    // the font style keeps its low byte; the last field is not read.
    const std::vector<std::pair<Sorte, std::pair<QString, QString>>> cas{
        {FilBus, {Ligne({"0", "0", "1", "0", "0", "257", "0"}), Ligne({"0", "0", "1", "0", "0", "257", "0"})}},
        {FilBus, {Ligne({"0", "0", "1", "0", "0", "-1", "9"}), Ligne({"0", "0", "1", "0", "0", "-1", "0"})}},
        {Label,
         {Ligne({"0", "0", "N", "300", "0", "Arial", "300", "0", "0", "257", "0"}),
          Ligne({"0", "0", "N", "300", "0", "Arial", "300", "0", "0", "1", "0"})}},
        {EntreBus,
         {Ligne({"0", "0", "0", "0", "D", "9", "0", "0", "Arial", "300", "0", "0", "0", "0"}),
          Ligne({"0", "0", "0", "0", "D", "9", "0", "0", "Arial", "300", "0", "0", "0", "0"})}},
    };
    // Each case pairs an input with the expected output. For example the label field 257 comes
    // back as 1, its low byte, and the wire whose last field is 9 comes back with 0 there.
    for (const auto& [sorte, lignes] : cas)
        EXPECT_EQ(sorte.relire(lignes.first), lignes.second) << sorte.nom;
    TFilBus f(Ligne({"0", "0", "1", "0", "0", "7", "0"}));
    // Type 7 is not the wire kind, so IsFil answers false, and the info text keeps the exact form
    // checked next.
    EXPECT_FALSE(f.IsFil());
    EXPECT_EQ(f.TexteInfo(), QStringLiteral("Folio: 1, Type=Fil, [0,0], [1,0]"));
    TEntreBus e(Ligne({"0", "0", "0", "100", "D", "9", "0", "2", "Arial", "300", "0", "0", "0", "0"}));
    // A quarter turn about the origin takes the second point (0,100) to (-100,0), while the
    // unnamed direction 9 must survive the turn and AjusterA2.
    e.Tourner(TPoint(0, 0), 90);
    e.AjusterA2();
    EXPECT_EQ(int(e.Sens), 9);
    EXPECT_EQ(e.A2, TPoint(-100, 0));
    // A label type outside the enumeration has no text.
    EXPECT_EQ(TexteTypeLabel(TTypeLabel(-3)), QString());
}

TEST(LignesCablage, LignesIllisibles)
{
    // Each case names the exception expected from one bad line.
    struct Cas
    {
        Sorte sorte;
        QString ligne;
        // true expects EConvertError, for a field that does not convert, such as "9x", "1.5",
        // "trois", "oui" or an empty first field. false expects EListError, for a line with too
        // few fields.
        bool conversion;  // else a missing field
    };
    const std::vector<Cas> cas{
        {FilBus, Ligne({"100", "200", "900", "200", "0"}), false},
        {FilBus, Ligne({"100", "200", "9x", "200", "0", "1", "0"}), true},
        {Jonction, Ligne({"100", "200"}), false},
        {Jonction, Ligne({"1.5", "200", "0", "0"}), true},
        {Label, Ligne({"100", "200", "VCC", "3", "2", "Arial", "300", "0", "255"}), false},
        {Label, Ligne({"100", "200", "VCC", "trois", "2", "Arial", "300", "0", "255", "1", "0"}), true},
        {EntreBus, Ligne({"1000", "2000", "1000", "1500", "D0", "0", "1", "2", "Arial", "300", "90", "0"}), false},
        {Commande, Ligne({"0"}), false},
        {Note, Ligne({"0", "0", "0", "0", "Arial", "300", "0", "255", "0", "0", "0", "T"}), false},
        {Note, Ligne({"0", "0", "0", "0", "Arial", "300", "0", "255", "0", "0", "oui", "T", "0", "0"}), true},
        {Commande, Ligne({"", ".op", "0"}), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.sorte.nom);
        if (c.conversion)
            EXPECT_THROW(c.sorte.relire(c.ligne), EConvertError);
        else
            EXPECT_THROW(c.sorte.relire(c.ligne), EListError);
    }
}

TEST(OSCommand, CopieEtTexte)
{
    // The constructor argument sets the folio, and the copy keeps it.
    TOSCommand c(3);
    c.Text = QStringLiteral(".ac dec 10 1 1meg");
    EXPECT_EQ(c.TexteInfo(), c.Text);
    // Dupliquer returns a new object, and the unique_ptr frees it at the end of the test.
    std::unique_ptr<TOSCommand> d(c.Dupliquer());
    EXPECT_EQ(d->Text, c.Text);
    EXPECT_EQ(d->GetFolio(), 3);
    // A command line has no geometry: the document never transforms one.
    EXPECT_THROW(d->Deplacer(TPoint(1, 1)), EAbstractError);
}

TEST(LignesCablage, TextesAvecCaracteresReserves)
{
    // Texts set by code may hold the field separator or a line break: they are
    // written with spaces in their place, so the line keeps its fields.
    TLabele l(TPoint(0, 0), QStringLiteral("A\u00B7B"), la_sim, 300);
    l.Police.Nom = QStringLiteral("Mono\nSpace");
    // The middle dot in "A·B" comes back as a single space.
    EXPECT_EQ(TLabele(l.EcrireFichier()).Text, QStringLiteral("A B"));
    EXPECT_EQ(TLabele(l.EcrireFichier()).Police.Nom, QStringLiteral("Mono Space"));
    TEntreBus e(TPoint(0, 0), TPoint(0, 100), QStringLiteral("D\u00A40"), 2);
    // The bus entry also writes the character U+00A4 as a space.
    EXPECT_EQ(TEntreBus(e.EcrireFichier()).Text, QStringLiteral("D 0"));
    TOSCommand c;
    c.Text = QStringLiteral(".tran\r\n1n");
    // The carriage return and the line feed each become one space, which gives two spaces between
    // ".tran" and "1n".
    EXPECT_EQ(TOSCommand(c.EcrireFichier()).Text, QStringLiteral(".tran  1n"));
    TZoneNote n;
    n.Note.Titre.Text = QStringLiteral("a\u00B7b");
    // Every line of the note is cleaned as well, not only its title.
    n.Line = QStringList{QStringLiteral("x\u00B7y"), QStringLiteral("z")};
    const TZoneNote relue(n.EcrireFichier());
    EXPECT_EQ(relue.Note.Titre.Text, QStringLiteral("a b"));
    EXPECT_EQ(relue.Line, (QStringList{QStringLiteral("x y"), QStringLiteral("z")}));
}
