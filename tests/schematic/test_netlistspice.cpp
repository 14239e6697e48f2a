// The SPICE netlist.

#include "exportessai.h"

#include "schematic/netlistspice.h"

#include <QFileInfo>
#include <QLocale>

using namespace exportessai;

namespace {

class Spice : public ExportTest
{
protected:
    /// Writes the netlist; its result and its lines without the six head
    /// lines and ".end" (empty when no file was written).
    int Ecrire(TDoc& d, QStringList& ALignes, bool AForOstrune = false)
    {
        const QString f = Chemin(QStringLiteral("essai.cir"));
        QFile::remove(f);
        const int r = CreerFichierCIR(d.S, f, AForOstrune, Contexte());
        ALignes.clear();
        if (QFileInfo::exists(f)) {
            EXPECT_TRUE(LireExport(f, ALignes));
            EXPECT_EQ(ALignes.value(ALignes.size() - 1), QStringLiteral(".end"));
            ALignes = ALignes.mid(6, ALignes.size() - 7);
        }
        return r;
    }
};

TEST_F(Spice, CircuitCommeReference)
{
    // Plain elements, the supply on the net it drives (labelled ALIM), every
    // "GND" in any case as the node 0, the generated name of the unnamed net,
    // directives sorted by height without the repeated one, one ".ic" line
    // for two conditions, the command lines.
    TDoc d;
    Circuit(d);
    const QString f = Chemin(QStringLiteral("circuit.cir"));
    EXPECT_EQ(CreerFichierCIR(d.S, f, false, Contexte()), 0);
    EXPECT_TRUE(CommeReference(f, QStringLiteral("circuit.cir"), DossierSortie()));
    const QStringList j = TextesJournal();
    for (const char* attendu :
         {"Destination: Simulateur compatible Spice", "Suppression des symboles non simulables",
          "Aucun composant non simulable", "Processus terminé avec succès", "Opération achevée avec SUCCES"})
        EXPECT_TRUE(j.contains(QString::fromUtf8(attendu))) << attendu << "\n" << j.join(u'\n').toStdString();
    // The pins keep the nodes they were given.
    EXPECT_EQ(d.S.ListS.GetSymbole(0)->LBr.Broche(0)->Noeud, QStringLiteral("ALIM"));
    EXPECT_EQ(Essai.VRE, TOptionVRE()) << "the rule-check settings are left as they were";
}

TEST_F(Spice, MixteCommeReference)
{
    // Bridges of a CMOS input and a CMOS output on analog nets, the digital
    // probe on the bridge node, a digital-only net without bridge, a pin on no
    // net, and a current probe that keeps the wires on its two sides apart:
    // the writer traces in its own mode whatever the context's, and leaves the
    // settings alone.
    TDoc d;
    Mixte(d, true);
    Essai.VRE.Mode = 1;
    const QString f = Chemin(QStringLiteral("mixte.cir"));
    EXPECT_EQ(CreerFichierCIR(d.S, f, false, Contexte()), 0);
    EXPECT_TRUE(CommeReference(f, QStringLiteral("mixte.cir"), DossierSortie()));
    EXPECT_EQ(Essai.VRE.Mode, 1);
}

TEST_F(Spice, EnteteOstrune)
{
    TDoc d;
    Diviseur(d);
    const QString f = Chemin(QStringLiteral("diviseur.cir"));
    ASSERT_EQ(CreerFichierCIR(d.S, f, true, Contexte()), 0);
    QStringList l;
    ASSERT_TRUE(LireExport(f, l));
    EXPECT_EQ(l.mid(0, 3),
              (QStringList{QStringLiteral("* Dravolin - diviseur"), QStringLiteral("* Fichier simulation CIR"),
                           QStringLiteral("* Destination: Ostrune")}));
    EXPECT_EQ(l[3], QStringLiteral("* Date de création: Vendredi 15/03/2024 à 14:05:09"));
    EXPECT_EQ(l[4], QStringLiteral("* ") + f);
    EXPECT_TRUE(TextesJournal().contains(QStringLiteral("Destination: Ostrune")));
}

TEST_F(Spice, AlimentationSurLeReseauQuElleAlimente)
{
    // A supply whose net is named by a label drives that net: the simulator
    // must see the circuit powered.
    TDoc d;
    Diviseur(d, QStringLiteral("ALIM"));
    QStringList l;
    ASSERT_EQ(Ecrire(d, l), 0);
    EXPECT_EQ(l, (QStringList{QStringLiteral("R1 ALIM OUT 10k"), QStringLiteral("R2 OUT 0 10k"),
                              QStringLiteral("VCC ALIM 0 10")}));
}

TEST_F(Spice, OptionsDesNomsEtDesValeurs)
{
    // Generated names: "N" + counter, or the counter alone with SansN unless
    // the simulator's own form is asked; the counter never gives the ground's
    // "0" nor a name a net carries ("N0" here, in another case). Values:
    // the simulation parameters unless UseValeur outside the simulator's form.
    struct Cas
    {
        bool SansN, FormatSimulateur, UseValeur;
        const char* R2;
    };
    for (const Cas& c : {Cas{false, false, false, "R2 n0 N1 <10k>"}, Cas{true, false, false, "R2 n0 1 <10k>"},
                         Cas{true, true, true, "R2 n0 N1 <10k>"}, Cas{false, false, true, "R2 n0 N1 10k"}}) {
        TDoc d;
        Diviseur(d);
        d.S.ListLa.Label(0)->Text = QStringLiteral("n0");  // the R1-R2 net
        d.S.ListF.FreeDelete(2);                           // R2's pin 2 on no net
        for (int i = 0; i < d.S.ListS.Count(); ++i)
            d.S.ListS.GetSymbole(i)->ChaineOstrune = QStringLiteral("<<valeur>>");
        Essai.Cir.SansN = c.SansN;
        Essai.Cir.FormatSimulateur = c.FormatSimulateur;
        Essai.Cir.UseValeur = c.UseValeur;
        QStringList l;
        ASSERT_EQ(Ecrire(d, l), 0);
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.R2))) << c.R2 << "\n" << l.join(u'\n').toStdString();
    }
}

TEST_F(Spice, NonSimulables)
{
    // A component without simulation chain: a fatal error and no file, or a
    // warning and the file with Cir.AvSiNonSim.
    for (const bool avertir : {false, true}) {
        TDoc d;
        Diviseur(d);
        d.S.ListS.GetSymbole(1)->ChaineOstrune.clear();
        Essai.Cir.AvSiNonSim = avertir;
        Essai.Page.EffacerTout();
        QStringList l;
        EXPECT_EQ(Ecrire(d, l), 1);
        EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, avertir ? 0 : 1);
        EXPECT_EQ(Essai.Erreurs.Nombre.Avertissement, avertir ? 1 : 0);
        const QStringList j = TextesJournal();
        EXPECT_TRUE(j.contains(QStringLiteral("R2, 10k [Non alimentation + Chaine Ostrune=vide + Spécial=Néant]")));
        EXPECT_TRUE(j.contains(QStringLiteral("Nombre de composants non simulables, donc non transférés: 1")));
        if (avertir) {
            EXPECT_EQ(l, (QStringList{QStringLiteral("R1 VCC OUT 10k"), QStringLiteral("VCC VCC 0 10")}));
            EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier CIR est toutefois créé.")));
        } else {
            EXPECT_TRUE(l.isEmpty());
            EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier CIR n'est pas donc créé.")));
        }
    }
}

TEST_F(Spice, LesSignesDeLaPoliceSymboleSontNommes)
{
    // The symbol font's Ohm, Sigma and Phi, held as U+00A3, U+00A7 and
    // U+2021, are written as they are, which a simulator reads as "£", "§"
    // and "‡": one warning names each value that holds one, once, as the
    // sheet shows it and as the file holds it, and the file is written.
    TDoc d;
    Diviseur(d);
    d.S.ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10k\u00A3");
    d.S.ListS.GetSymbole(1)->Champ[2].Text = QStringLiteral("10k\u00A3");
    d.S.ListS.GetSymbole(2)->Champ[2].Text = QStringLiteral("10\u2021\u00A7");  // the supply
    Essai.Page.EffacerTout();
    QStringList l;
    EXPECT_EQ(Ecrire(d, l), 1);
    EXPECT_EQ(Essai.Erreurs.Nombre.Avertissement, 1);
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 0);
    const QByteArray octets = OctetsDe(Chemin(QStringLiteral("essai.cir")));
    EXPECT_TRUE(octets.contains("R1 VCC OUT 10k\xA3\r\nR2 OUT 0 10k\xA3\r\nVCC VCC 0 10\x87\xA7\r\n"))
        << octets.constData();
    const QStringList j = TextesJournal();
    // It says what to do.
    EXPECT_TRUE(j.contains(QStringLiteral("1 - Avertissement n° 1 Des valeurs portent le signe Ohm, Sigma ou Phi de la "
                                          "police ferolane, qu'un simulateur SPICE lit « £ », « § » ou « ‡ » (ngspice "
                                          "refuse alors tout le fichier): il faut saisir ces valeurs sans le signe, "
                                          "par exemple « 1k » pour « 1kΩ ». Elles sont enregistrées ainsi dans le "
                                          "fichier:")))
        << j.join(u'\n').toStdString();
    EXPECT_EQ(j.count(QStringLiteral("« 10k\u03A9 » devient « 10k£ »")), 1) << j.join(u'\n').toStdString();
    EXPECT_EQ(j.count(QStringLiteral("« 10\u03A6\u03A3 » devient « 10‡§ »")), 1) << j.join(u'\n').toStdString();
    EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier CIR est toutefois créé.")));
}

TEST_F(Spice, ProblemesDesSondesEtDesInstruments)
{
    // Each problem is a red line that counts as nothing: the file is written
    // with the other lines. Kinds that have no element line say so.
    TDoc d;
    Diviseur(d);
    Composant(d, QStringLiteral("SU9"), QString(), TPoint(0, 9000), 0, sSondeU);  // no pin
    Dipole(d, QStringLiteral("IP9"), QString(), TPoint(2000, 1000), TPoint(9000, 9000), 0, sSondeI);
    Dipole(d, QStringLiteral("IC9"), QStringLiteral("3"), TPoint(2000, 1000), TPoint(2500, 1000), 0, sInitC);
    Dipole(d, QStringLiteral("VI9"), QString(), TPoint(2000, 1000), TPoint(3000, 1000), 0, sVI_01);
    Dipole(d, QStringLiteral("V9"), QStringLiteral("SIN(0 1 1k)"), TPoint(2000, 1000), TPoint(3000, 1000), 0,
           sStimuliV);
    Composant(d, QStringLiteral("U9"), QStringLiteral("74HC00"), TPoint(0, 8000), 0, sCI_DV);
    Dipole(d, QStringLiteral("X9"), QString(), TPoint(2000, 1000), TPoint(3000, 1000), 0, sBorne);
    QStringList l;
    ASSERT_EQ(Ecrire(d, l), 0);
    EXPECT_EQ(l, (QStringList{QStringLiteral("R1 VCC OUT 10k"), QStringLiteral("R2 OUT 0 10k"),
                              QStringLiteral("VCC VCC 0 10")}));
    for (const char* rouge :
         {"Sonde USU9: Symbole non valide", "Sonde I: IP9: Problème de connexion",
          "Condition initiale: 3: Nb de broche non égale à 1",
          "Instrument virtuel [VI] VI9: Nb de broche non égale à 3", "Symbole non transféré: V9 ( Stimuli - Tension )"})
        EXPECT_TRUE(LigneRouge(QString::fromUtf8(rouge))) << rouge;
    const QStringList j = TextesJournal();
    EXPECT_TRUE(std::any_of(j.begin(), j.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Symbole non transféré: U9"));
    }));
    EXPECT_FALSE(std::any_of(j.begin(), j.end(), [](const QString& t) { return t.contains(QStringLiteral("X9")); }))
        << "a terminal is only a short circuit";
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale + Essai.Erreurs.Nombre.Importante + Essai.Erreurs.Nombre.Avertissement, 0);
}

TEST_F(Spice, Instruments)
{
    // Every pin of an instrument without a node gets a generated name, kept
    // on the pin; the lines follow the kind and the pin count.
    struct Cas
    {
        TSpecialDV Special;
        int NbBroches;
        QStringList Lignes;
    };
    const QStringList n = {QStringLiteral("OUT"), QStringLiteral("N0"), QStringLiteral("N1"), QStringLiteral("N2"),
                           QStringLiteral("N3")};
    const std::vector<Cas> cas = {
        {sVI_01, 3, {QStringLiteral(".SCOPE OUT N0 N1")}},
        {sVi_23, 5, {QStringLiteral(".SANALYSER OUT N0 N1 N2 N3")}},
        {sVI_06, 2, {QStringLiteral("VVI OUT N0 0"), QStringLiteral(".AMMETERA VI")}},
        {sVI_07, 2, {QStringLiteral("VVI OUT N0 0"), QStringLiteral(".AMMETERD VI")}},
        {sVi_08, 2, {QStringLiteral(".VOLTMETERA OUT N0")}},
        {sVi_09, 3, {QStringLiteral(".VOLTMETERD OUT N0")}},
        {sVi_10, 2, {QStringLiteral(".TSTIM OUT N0")}},
        {sVi_15, 3, {QStringLiteral(".FMETER OUT N0 N1")}},
        {sVi_17, 4, {QStringLiteral(".BODE OUT N0 N1")}},
        {sVi_18, 2, {QStringLiteral(".DANALYSER type=2 OUT N0")}},
        {sVi_25, 3, {QStringLiteral(".DSTIM type=3 OUT N0 N1")}},
    };
    for (const Cas& c : cas) {
        TDoc d;
        d.Fil(TPoint(0, 0), TPoint(1000, 0));
        d.Label(TPoint(0, 0), QStringLiteral("OUT"));
        TSymbole* vi = Composant(d, QStringLiteral("VI"), QString(), TPoint(1000, 0), 0, c.Special);
        Broche(vi, QStringLiteral("1"), TPoint(1000, 0));
        for (int k = 1; k < c.NbBroches; ++k)
            Broche(vi, QString::number(k + 1), TPoint(5000, 1000 * k));
        QStringList l;
        ASSERT_EQ(Ecrire(d, l), 0);
        EXPECT_EQ(l, c.Lignes) << TexteTypeSpecial(c.Special).toStdString();
        EXPECT_EQ(vi->LBr.Broche(1)->Noeud, QStringLiteral("N0"));
    }
}

TEST_F(Spice, LignesUniquesSaufCommandes)
{
    // The same line twice (any case) is written once; command lines of every
    // sheet are written whole, even when one sheet is transferred.
    TDoc d;
    Diviseur(d);
    Dipole(d, QStringLiteral("r2"), QStringLiteral("10K"), TPoint(3000, 1000), TPoint(3000, 2000));
    Commande(d, QStringLiteral(".op"), 0);
    Commande(d, QStringLiteral(".op"), 3);
    Commande(d, QStringLiteral("R2 OUT 0 10k"), 1);
    QStringList l;
    ASSERT_EQ(Ecrire(d, l), 0);
    EXPECT_EQ(l, (QStringList{QStringLiteral("R1 VCC OUT 10k"), QStringLiteral("R2 OUT 0 10k"),
                              QStringLiteral("VCC VCC 0 10"), QStringLiteral("* Commande Ostrune"),
                              QStringLiteral(".op"), QStringLiteral(".op"), QStringLiteral("R2 OUT 0 10k")}));

    // Without command lines there is no command block.
    TDoc sans;
    Diviseur(sans);
    ASSERT_EQ(Ecrire(sans, l), 0);
    EXPECT_FALSE(l.contains(QStringLiteral("* Commande Ostrune")));
}

TEST_F(Spice, SansLiaison)
{
    // No file: a fatal error, which the summary counts and the caller sees.
    TDoc d;
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    d.Bus(TPoint(0, 0), TPoint(5000, 0));
    QStringList l;
    EXPECT_EQ(Ecrire(d, l), 1);
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1);
    EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("essai.cir"))));
    const QStringList j = TextesJournal();
    EXPECT_TRUE(j.contains(QStringLiteral("1 - Erreur fatale n° 1 Aucune liaison dans ce schéma")))
        << j.join(u'\n').toStdString();
    EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier CIR n'est pas donc créé.")));
    EXPECT_TRUE(std::any_of(j.begin(), j.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Bilan des erreurs & avertissements"));
    })) << "the summary ends the report";
    EXPECT_FALSE(j.contains(QStringLiteral("Opération achevée avec SUCCES"))) << j.join(u'\n').toStdString();
}

TEST_F(Spice, NombresAvecPointQuelQueSoitLaLangue)
{
    // The bridge levels are written with "." whatever the default locale of
    // the toolkit, which the netlist leaves as it found it.
    const QLocale ancienne;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TDoc d;
    Mixte(d, true);
    QStringList l;
    const int r = Ecrire(d, l);
    const QLocale apres;
    QLocale::setDefault(ancienne);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(apres.language(), QLocale::German);
    EXPECT_TRUE(l.contains(QStringLiteral(".model dac_NF1_N0_N0 dac_bridge (out_low=0.05 out_high=4.95)")))
        << l.join(u'\n').toStdString();
}

TEST_F(Spice, TensionCMOSParDefaut)
{
    // Without a CMOS supply the bridges assume 12 V; TTL levels are fixed.
    TDoc d;
    Mixte(d, true);
    d.S.ListS.FreeDelete(d.S.ListS.Count() - 1);  // the CMOS supply
    QStringList l;
    ASSERT_EQ(Ecrire(d, l), 0);
    EXPECT_TRUE(l.contains(
        QStringLiteral(".model adc_IN_NF0_IN adc_bridge  (in_low=6.00 in_high=6.00 rise_delay=1n fall_delay=1n)")))
        << l.join(u'\n').toStdString();
}

TEST_F(Spice, FichierImpossibleAEcrire)
{
    TDoc d;
    Diviseur(d);
    EXPECT_EQ(CreerFichierCIR(d.S, Chemin(QStringLiteral("absent/essai.cir")), false, Contexte()), 1);
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1);
    EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier CIR n'est pas donc créé.")));
}

}  // namespace
