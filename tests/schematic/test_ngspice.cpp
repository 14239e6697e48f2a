// A real SPICE simulator reads the netlists the program writes from the
// element kinds it writes as plain SPICE.

#include "exportessai.h"
#include "lanceurngspice.h"

#include "schematic/netlistspice.h"

#include <cmath>

using namespace exportessai;

namespace {

class Ngspice : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        if (ngspice::Programme().isEmpty())
            FAIL() << "ngspice is missing (scripts/install-deps.sh installs it)";
    }
    /// Writes the document's netlist and runs it with the harness lines.
    ngspice::TResultat Simuler(TDoc& d, const QStringList& AControle)
    {
        const QString f = Chemin(QStringLiteral("simulation.cir"));
        EXPECT_EQ(CreerFichierCIR(d.S, f, false, Contexte()), 0);
        return ngspice::Executer(f, AControle);
    }
};

TEST_F(Ngspice, DiviseurAlimente)
{
    // The supply drives the net it lies on although a label names that net.
    TDoc d;
    Diviseur(d, QStringLiteral("ALIM"));
    const ngspice::TResultat r = Simuler(d, {QStringLiteral("op"), QStringLiteral("echo RESULTAT $&v(out) $&v(alim)")});
    ASSERT_TRUE(r.Accepte()) << r.Sortie.toStdString();
    EXPECT_NEAR(r.Resultat(0), 5.0, 1e-6) << r.Sortie.toStdString();
    EXPECT_NEAR(r.Resultat(1), 10.0, 1e-6);
}

TEST_F(Ngspice, ElementsSimples)
{
    // Resistors, capacitor, inductor, diode with its model directive, supply,
    // grounds, voltage probe, initial conditions, options and a command line.
    TDoc d;
    Circuit(d);
    const ngspice::TResultat r = Simuler(d, {QStringLiteral("op"),
                                             QStringLiteral("echo RESULTAT $&v(out) $&v(alim) $&v(n0)")});
    ASSERT_TRUE(r.Accepte()) << r.Sortie.toStdString();
    // The inductor shorts OUT to the diode, which clamps it.
    EXPECT_NEAR(r.Resultat(1), 10.0, 1e-6);
    EXPECT_NEAR(r.Resultat(0), r.Resultat(2), 1e-6);
    EXPECT_GT(r.Resultat(0), 0.4);
    EXPECT_LT(r.Resultat(0), 0.9);
}

TEST_F(Ngspice, UneValeurAuSigneOhmEstRefusee)
{
    // Why the journal warns of the symbol font's signs: the simulator reads
    // the Ohm sign (U+00A3) as the pound sign and refuses the whole file.
    TDoc d;
    Diviseur(d);
    d.S.ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10k\u00A3");
    const QString f = Chemin(QStringLiteral("ohm.cir"));
    EXPECT_EQ(CreerFichierCIR(d.S, f, false, Contexte()), 1);
    const ngspice::TResultat r = ngspice::Executer(f, {QStringLiteral("op"), QStringLiteral("echo RESULTAT $&v(out)")});
    EXPECT_FALSE(r.Accepte()) << r.Sortie.toStdString();
    EXPECT_TRUE(std::isnan(r.Resultat(0))) << r.Sortie.toStdString();
}

TEST_F(Ngspice, PontsAnalogiqueNumerique)
{
    // XSPICE bridges: IN (5 V through R1) drives a CMOS inverter, whose low
    // output comes back as the bridge's low level on the analog net; the
    // digital probe block reads too.
    TDoc d;
    Mixte(d, false);
    Commande(d, QStringLiteral(".tran 1n 100n"));
    const ngspice::TResultat r = Simuler(d, {QStringLiteral("op"), QStringLiteral("echo RESULTAT $&v(in) $&v(n0)")});
    ASSERT_TRUE(r.Accepte()) << r.Sortie.toStdString();
    EXPECT_NEAR(r.Resultat(0), 5.0, 1e-6);
    EXPECT_NEAR(r.Resultat(1), 0.05, 1e-6);
}

}  // namespace
