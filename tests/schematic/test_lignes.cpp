#include "foundation/erreurs.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/oscommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Record lines of the wiring objects in documents and blocks.

namespace {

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
    return T(ligne).EcrireFichier();
}

struct Sorte
{
    const char* nom;
    std::function<QString(const QString&)> relire;
};

const Sorte FilBus{"fil", Relire<TFilBus>};
const Sorte Jonction{"jonction", Relire<TJonction>};
const Sorte Label{"label", Relire<TLabele>};
const Sorte EntreBus{"entrée de bus", Relire<TEntreBus>};
const Sorte Commande{"commande", Relire<TOSCommand>};

} // namespace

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
    };
    for (const auto& [sorte, ligne] : cas)
        EXPECT_EQ(sorte.relire(ligne), ligne) << sorte.nom;
}

TEST(LignesCablage, ValeursRamenees)
{
    // Stored enumerations keep their low byte; a bus-entry direction outside
    // the six directions is read as sensNonValide.
    EXPECT_EQ(Relire<TFilBus>(Ligne({"0", "0", "1", "0", "0", "257", "0"})), Ligne({"0", "0", "1", "0", "0", "1", "0"}));
    EXPECT_EQ(Relire<TFilBus>(Ligne({"0", "0", "1", "0", "0", "7", "9"})), Ligne({"0", "0", "1", "0", "0", "7", "0"}));
    EXPECT_EQ(Relire<TLabele>(Ligne({"0", "0", "N", "300", "0", "Arial", "300", "0", "0", "257", "0"})),
              Ligne({"0", "0", "N", "44", "0", "Arial", "300", "0", "0", "1", "0"}));
    EXPECT_EQ(TEntreBus(Ligne({"0", "0", "0", "0", "D", "9", "0", "0", "Arial", "300", "0", "0", "0"})).Sens,
              sensNonValide);
    EXPECT_EQ(TEntreBus(Ligne({"0", "0", "0", "0", "D", "261", "0", "0", "Arial", "300", "0", "0", "0"})).Sens, centre);
}

TEST(LignesCablage, LignesIllisibles)
{
    struct Cas
    {
        Sorte sorte;
        QString ligne;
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
    TOSCommand c(3);
    c.Text = QStringLiteral(".ac dec 10 1 1meg");
    EXPECT_EQ(c.TexteInfo(), c.Text);
    std::unique_ptr<TOSCommand> d(c.Dupliquer());
    EXPECT_EQ(d->Text, c.Text);
    EXPECT_EQ(d->GetFolio(), 3);
    // A command line has no geometry: the document never transforms one.
    EXPECT_THROW(d->Deplacer(TPoint(1, 1)), EAbstractError);
}
