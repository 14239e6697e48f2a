// The netlist commands: the rule check before an export when the last one is
// no longer valid, and the export only when it passed.

#include "exportessai.h"

#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "schematic/commandesnetlist.h"
#include "schematic/netlistcalay.h"
#include "schematic/netlistspice.h"
#include "schematic/transfert.h"
#include "schematic/vre.h"
#include "support/enregistreurmessages.h"
#include "support/horlogefixe.h"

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
        Essai.VRE.Mode = 1;
        ListVRE.FreeObjetPointe();
        const QString f = Chemin(QStringLiteral("diviseur%1.tra").arg(i));
        EXPECT_EQ(CommandeFichierTRA(d.S, ListVRE, f, Contexte()), c.Ecrit);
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
        EXPECT_EQ(Essai.VRE.Mode, c.Verifie ? 0 : 1) << i;
    }
}

TEST_F(Commandes, FeuilleActiveTransferee)
{
    TDoc d;
    Diviseur(d);
    d.S.ParamT.FActif = 3;
    d.S.Dive.FActif = 0;
    EXPECT_TRUE(CommandeFichierTRA(d.S, ListVRE, Chemin(QStringLiteral("d.tra")), Contexte()));
    EXPECT_EQ(d.S.ParamT.FActif, 0);
}

TEST_F(Commandes, CalaySansLiaison)
{
    // The check passes (warnings only) but nothing is connected: the warning
    // box sends the user to the journal.
    Essai.DossierNetlist = DossierSortie();
    TDoc d;
    d.S.FileName = QStringLiteral("/docs/seul.dv5");
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    EXPECT_FALSE(CommandeNetlistCalay(d.S, ListVRE, Contexte()));
    EXPECT_TRUE(d.S.ParamT.VerifOK);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral(
                  "Erreur lors de la création de la netlist Callay.\rConsulter le Journal pour plus de détails."));

    Messages.Messages.clear();
    TDoc diviseur;
    Diviseur(diviseur);
    EXPECT_TRUE(CommandeNetlistCalay(diviseur.S, ListVRE, Contexte()));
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
    EXPECT_TRUE(CommandeFichierCIR(d.S, ListVRE, NomFichierCIR(d.S), false, Contexte()));
    EXPECT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("diviseur.cir"))));
    EXPECT_EQ(Essai.VRE.Mode, 1);
    EXPECT_TRUE(Messages.Messages.empty());

    d.S.ListS.GetSymbole(0)->ChaineOstrune.clear();
    Essai.Cir.AvSiNonSim = true;
    EXPECT_TRUE(CommandeFichierCIR(d.S, ListVRE, NomFichierCIR(d.S), false, Contexte()));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Création du fichier CIR\r\rNombre d'erreurs fatales: 0\rNombre d'avertissements: 1"));

    Essai.Cir.AvSiNonSim = false;
    EXPECT_FALSE(CommandeFichierCIR(d.S, ListVRE, NomFichierCIR(d.S), false, Contexte()));
    EXPECT_EQ(Messages.Messages.size(), 2u);
}

/// The program-wide state the commands use without a context of their own,
/// kept aside and put back around a test.
class TGardeProgramme
{
public:
    TGardeProgramme() : FVRE(OptionVRE), FCir(Options.Cir), FDossierNetlist(OptionDossier.MK_RepNet)
    {
        Journal.Initialiser();
        Journal.EffacerTout();
        JournalOperationEnCours(QString());
    }
    ~TGardeProgramme()
    {
        Journal.EffacerTout();
        JournalOperationEnCours(QString());
        OptionDossier.MK_RepNet = FDossierNetlist;
        Options.Cir = FCir;
        OptionVRE = FVRE;
    }
    TGardeProgramme(const TGardeProgramme&) = delete;
    TGardeProgramme& operator=(const TGardeProgramme&) = delete;

private:
    TOptionVRE FVRE;
    TOptionCir FCir;
    QString FDossierNetlist;
    THorlogeFixe FHorloge{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9))};
};

TEST_F(Commandes, SansContexteLeProgrammeEntier)
{
    // The editor passes no context: the commands work on the program's own
    // settings, journal, folders, switches and clock, as they always did.
    const TGardeProgramme garde;
    OptionVRE = TOptionVRE{2, false, false, true, true, true};
    OptionDossier.MK_RepNet = DossierSortie();
    TDoc d;
    Diviseur(d);

    // Calay: the mode byte and the rules' bytes of the transfer check.
    EXPECT_TRUE(CommandeNetlistCalay(d.S, ListVRE));
    EXPECT_EQ(OptionVRE, (TOptionVRE{0, false, false, false, false, false}));
    EXPECT_TRUE(d.S.ParamT.VerifOK);
    QStringList l;
    ASSERT_TRUE(LireExport(Chemin(QStringLiteral("diviseur.net")), l));
    EXPECT_EQ(l.value(2), QStringLiteral("- Date de création: Vendredi 15/03/2024 à 14:05:09"));
    const auto commence = [](const QStringList& AJ, const QString& ADebut) {
        return std::any_of(AJ.begin(), AJ.end(), [&](const QString& t) { return t.startsWith(ADebut); });
    };
    QStringList j = TextesPage(Journal);
    EXPECT_TRUE(commence(j, QStringLiteral("Vérification des Règles Electriques")));
    EXPECT_TRUE(commence(j, QStringLiteral("Création d'une netlist au format Calay")));
    EXPECT_TRUE(j.contains(QStringLiteral("Création des fichiers:")));
    EXPECT_EQ(Erreur.OpEnCours, QStringLiteral("Vérification des Règles Electriques"));

    // The simulation netlist: checked in mode 1 (its rules' bytes), written
    // with the program's switches, the mode byte left as the check set it.
    d.S.ParamT.VerifOK = false;
    d.S.ListS.GetSymbole(0)->ChaineOstrune.clear();
    Options.Cir.AvSiNonSim = true;
    EXPECT_TRUE(CommandeFichierCIR(d.S, ListVRE, Chemin(QStringLiteral("diviseur.cir")), false));
    EXPECT_EQ(OptionVRE, (TOptionVRE{1, false, false, true, true, true}));
    EXPECT_EQ(Erreur.OpEnCours, QStringLiteral("Création: Fichier simulation CIR"));
    EXPECT_EQ(Erreur.Nombre.Avertissement, 1);
    j = TextesPage(Journal);
    EXPECT_TRUE(commence(j, QStringLiteral("Rq: VRE pour simulation")));
    EXPECT_TRUE(j.contains(QStringLiteral("Le fichier CIR est toutefois créé.")));
    ASSERT_EQ(Messages.Messages.size(), 1u);

    // The test's own report saw none of it.
    EXPECT_TRUE(Essai.Page.HTML.isEmpty());
    EXPECT_EQ(Essai.VRE, TOptionVRE());
}

TEST_F(Commandes, AvecUnContexteRienDuProgramme)
{
    // Run with a context of their own, the check, the three exports and the
    // commands leave the program's settings, journal and counts alone.
    const TGardeProgramme garde;
    OptionVRE = TOptionVRE{1, true, true, true, true, true};
    const TOptionVRE vre = OptionVRE;
    Journal.Texte(QStringLiteral("témoin"));
    const QStringList page = Journal.HTML;
    JournalOperationEnCours(QStringLiteral("témoin"));
    Essai.DossierNetlist = DossierSortie();

    TDoc d;
    Diviseur(d);
    LancerVRE(d.S, ListVRE, Contexte());
    EXPECT_TRUE(CreerFichierTRA(d.S, Chemin(QStringLiteral("d.tra")), Contexte()));
    EXPECT_TRUE(CreerFichierCallay(d.S, Contexte()));
    EXPECT_EQ(CreerFichierCIR(d.S, Chemin(QStringLiteral("d.cir")), false, Contexte()), 0);
    d.S.ParamT.VerifOK = false;
    EXPECT_TRUE(CommandeFichierTRA(d.S, ListVRE, Chemin(QStringLiteral("e.tra")), Contexte()));
    d.S.ParamT.VerifOK = false;
    EXPECT_TRUE(CommandeFichierCIR(d.S, ListVRE, Chemin(QStringLiteral("e.cir")), false, Contexte()));

    EXPECT_EQ(OptionVRE, vre);
    EXPECT_EQ(Journal.HTML, page);
    EXPECT_EQ(Erreur.OpEnCours, QStringLiteral("témoin"));
    EXPECT_EQ(Erreur.Nombre.Fatale + Erreur.Nombre.Importante + Erreur.Nombre.Avertissement, 0);
    EXPECT_EQ(Essai.VRE.Mode, 1) << "the commands set the context's own settings";
    EXPECT_FALSE(Essai.Page.HTML.isEmpty());
}

}  // namespace
