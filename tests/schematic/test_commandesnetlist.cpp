// The netlist commands: the rule check before an export when the last one is
// no longer valid, and the export only when it passed.

#include "exportessai.h"

#include "schematic/commandesnetlist.h"
#include "schematic/vre.h"
#include "support/enregistreurmessages.h"

#include <QFileInfo>

using namespace exportessai;

namespace {

class Commandes : public ExportTest
{
protected:
    ~Commandes() override { ListVRE.FreeObjetPointe(); }

    /// The divider with a symbol that has no name: the check fails.
    static void Fautif(TDoc& d)
    {
        Diviseur(d);
        Dipole(d, QString(), QStringLiteral("1k"), TPoint(2000, 1000), TPoint(2500, 1000));
    }

    TListObjet ListVRE;
    TEnregistreurMessages Messages;
};

TEST_F(Commandes, VerificationSeulementQuandPerimee)
{
    struct Cas
    {
        bool Fautif;
        bool VerifOK;
        bool Ecrit;
        bool Verifie;
    };
    const std::vector<Cas> cas = {{false, false, true, true}, {true, false, false, true}, {true, true, true, false}};
    for (size_t i = 0; i < cas.size(); ++i) {
        const Cas& c = cas[i];
        TDoc d;
        if (c.Fautif)
            Fautif(d);
        else
            Diviseur(d);
        d.S.ParamT.VerifOK = c.VerifOK;
        OptionVRE.Mode = 1;
        ListVRE.FreeObjetPointe();
        const QString f = Chemin(QStringLiteral("diviseur%1.tra").arg(i));
        EXPECT_EQ(CommandeFichierTRA(d.S, ListVRE, f), c.Ecrit);
        EXPECT_EQ(QFileInfo::exists(f), c.Ecrit);
        EXPECT_EQ(d.S.ParamT.VerifOK, c.Ecrit);
        const QStringList j = TextesJournal();
        EXPECT_EQ(std::any_of(j.begin(), j.end(),
                              [](const QString& t) {
                                  return t.startsWith(QStringLiteral("Vérification des Règles Electriques"));
                              }),
                  c.Verifie)
            << i;
        // The transfer check runs in mode 0.
        EXPECT_EQ(OptionVRE.Mode, c.Verifie ? 0 : 1) << i;
    }
}

TEST_F(Commandes, FeuilleActiveTransferee)
{
    TDoc d;
    Diviseur(d);
    d.S.ParamT.FActif = 3;
    d.S.Dive.FActif = 0;
    EXPECT_TRUE(CommandeFichierTRA(d.S, ListVRE, Chemin(QStringLiteral("d.tra"))));
    EXPECT_EQ(d.S.ParamT.FActif, 0);
}

TEST_F(Commandes, CalaySansLiaison)
{
    // The check passes (warnings only) but nothing is connected: the warning
    // box sends the user to the journal.
    OptionDossier.MK_RepNet = DossierSortie();
    TDoc d;
    d.S.FileName = QStringLiteral("/docs/seul.dv5");
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    EXPECT_FALSE(CommandeNetlistCalay(d.S, ListVRE));
    EXPECT_TRUE(d.S.ParamT.VerifOK);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Erreur lors de la création de la netlist Callay.\rConsulter le Journal pour plus de détails."));

    Messages.Messages.clear();
    TDoc diviseur;
    Diviseur(diviseur);
    EXPECT_TRUE(CommandeNetlistCalay(diviseur.S, ListVRE));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("diviseur.net"))));
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(Commandes, NetlistCIR)
{
    // Checked in mode 1, written in mode 2, and the mode of the check is what
    // remains; a warning counted is shown in a box, and the command still
    // succeeds.
    TDoc d;
    Diviseur(d);
    d.S.FileName = Chemin(QStringLiteral("diviseur.dv5"));
    EXPECT_EQ(NomFichierCIR(d.S), Chemin(QStringLiteral("diviseur.cir")));
    EXPECT_TRUE(CommandeFichierCIR(d.S, ListVRE, NomFichierCIR(d.S), false));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("diviseur.cir"))));
    EXPECT_EQ(OptionVRE.Mode, 1);
    EXPECT_TRUE(Messages.Messages.empty());

    d.S.ListS.GetSymbole(0)->ChaineOstrune.clear();
    Options.Cir.AvSiNonSim = true;
    EXPECT_TRUE(CommandeFichierCIR(d.S, ListVRE, NomFichierCIR(d.S), false));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Création du fichier CIR\r\rNombre d'erreurs fatales: 0\rNombre d'avertissements: 1"));

    Options.Cir.AvSiNonSim = false;
    EXPECT_FALSE(CommandeFichierCIR(d.S, ListVRE, NomFichierCIR(d.S), false));
    EXPECT_EQ(Messages.Messages.size(), 2u);
}

} // namespace
