/*
 * Tests how the program-wide options record is loaded from, saved to and reset against its INI
 * file. Helpers build the expected file text line by line, both the first-start defaults and a
 * file where every key differs. A third helper builds the record that must match that changed
 * file. Each test writes a file, calls ChargerOptions, and compares the globals Options and
 * OptionVRE with a record, or calls SauverOptions and compares the written lines exactly, order
 * included. Files are handled as ANSI text with CRLF line ends. The fixture blanks Options before
 * each test so that only a real read can fill a field.
 */
#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/option.h"
#include "support/dossierstemporaires.h"
#include "support/echecsecriture.h"
#include "support/etatprogramme.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads the file back as a list of lines for exact comparison with an expected list; "a\r\nb\r\n"
// gives {"a", "b"}.
QStringList LignesDuFichier(const QString& fichier)
{
    QFile f(fichier);
    // A missing or unreadable file yields the single line "<absent>", which matches no expected
    // list, so the comparison fails visibly instead of passing on an empty result.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<absent>")};
    const QByteArray octets = f.readAll();
    // Checks that the last line is terminated too, as every line the program writes must be.
    EXPECT_TRUE(octets.endsWith("\r\n"));
    QStringList lignes = DepuisAnsi(octets).split(QStringLiteral("\r\n"));
    // Splitting on the final CRLF leaves one empty element at the end; dropping it makes the
    // result mirror EcrireLignes.
    lignes.removeLast();
    return lignes;
}

// Writes the lines exactly as the program writes them: joined by CRLF, last line terminated, ANSI
// encoded. EcrireLignes followed by LignesDuFichier therefore returns the same list.
void EcrireLignes(const QString& fichier, const QStringList& lignes)
{
    QFile f(fichier);
    // A fatal assertion in a void helper returns only from the helper, so a failed open leaves the
    // file unwritten and the caller's later checks fail.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EnAnsi(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Formats a real with TexteReelIni, the function the expected lines rely on, so the expected text
// follows its exact decimal form.
QString R(double v)
{
    return TexteReelIni(v);
}

class Options_ : public TEtatProgrammeTest
{
protected:
    // A blank record, so that reading proves every field.
    void SetUp() override { Options = TOption(); }
    // The options file that ChargerOptions and SauverOptions read and write, as the tests show by
    // comparing it after those calls.
    QString Fichier() const { return NomFichierIni(2); }

    TDossiersTemporaires D;
};

// The options file a first start writes: every key, in this order, with the
// default value.
QStringList FichierParDefaut()
{
    // The order of this list is the order checked against the saved file: the comparison is of
    // whole lists, so a key written elsewhere fails even with the right value.
    QStringList l = {
        "[Couleur]",
        "ncolor0=12632256",
        "ncolor1=8388608",
        "ncolor2=255",
        "ncolor3=32896",
        "ncolor4=0",
        "ncolor5=8388736",
        "ncolor6=16711680",
        "ncolor7=0",
        "ncolor8=65535",
        "ncolor9=128",
        "ncolor10=65535",
        "ncolor11=65280",
        "[Old_Fichier]",
        "ancienF1=",
        "ancienD1=",
        "ancienF2=",
        "ancienD2=",
        "ancienF3=",
        "ancienD3=",
        "[Preference]",
        "popup=1",
        "conf_delete=0",
        "hint=1",
        "BtnSurgi=1",
        "regle=0",
        "ignorer_D=1",
        "marge=1",
        "exp_wmf=0",
        "exp_emf=0",
        "exp_fwmf=1",
        "carre_broche=1",
        "toolF=0",
        "toolC=0",
        "bloc_inc=0",
        "griZo=0",
        "labAnc=0",
        "hintSy=1",
        "iconeFR=0",
        "aamdi=1",
        "CIR_N=0",
        "CIR_Ostrune=1",
        "CIR_Editeur=1",
        "CIR_UseValeur=0",
        "CIR_UseCOS=0",
        "CIR_CmdAuto=1",
        "CIR_AvSiNonSim=0",
        "TRA_ecraser=0",
        "juxtaposition=1",
        "detect_symbole=1",
        "broche=1",
        "modifier=0",
        "broche_alim=0",
        "Pol_use=1",
        "Pol_new=0",
        "Pol_ch1=Arial ferolane indice",
        "Pol_ch2=Arial ferolane",
        "bak_min=5",
        "bak_nom=5",
        "nba=5",
        "bak_auto=0",
        "bak_sauto=0",
        "bak_creer=1",
        "bak_userep=0",
        "bak_jour=0",
        // the keys of later groups join the section where it stands
        "taille_sym=2",
        "methv=1",
        "methbmp=1",
        "methjpg=1",
        "methpng=1",
        "methpngtr=1",
        "methsvg=2",
        "Sou_Aw=1",
        "Sou_Aa=1",
        "Sou_ZoP=0",
        "Sou_ZoF=1",
        "Sou_Av=1",
        "Sou_Ro=1",
        "Sou_Re=1",
        "Sou_MoD=0",
        "Sou_DCm=0",
        "Sou_Kz=" + R(1.1),
        "edition1=1",
        "edition2=2",
        "edition3=1",
        "edition4=1",
        "editeur=/usr/bin/xdg-open",
        "vre1=0",
        "vre2=0",
        "vre3=0",
        "vre4=0",
        "vre5=0",
        "vre6=0",
        "jonctionAM=0",
        "jonctionAC=1",
        "jonctionIM=0",
        "jonctionIC=1",
        "ahtf1=1",
        "ahtf2=300",
        "ahtf3=1",
        "ahtf4=150",
        "[Demarrage]",
        "dem1=3",
        "dem2=1",
        "dem_ext=1",
        "[PaletteSymbole]",
    };
    // One row per palette button, holding its abbreviation, hint text and symbol file; row n-1
    // feeds the keys abrN, hintN and fileN.
    const char* boutons[11][3] = {
        {"R", "Résistance", "Ostrune - Générique\\R (Résistance)"},
        {"P", "Potentiomètre", "résistance\\potentiomètre"},
        {"C", "Condensateur", "Ostrune - Générique\\C (Condensateur)"},
        {"D", "Diode", "Ostrune - Générique\\D (Diode)"},
        {"NPN", "Transistor NPN", "Ostrune - Générique\\Q NPN (T bipolaire)"},
        {"PNP", "Transistor PNP", "Ostrune - Générique\\Q PNP (T bipolaire)"},
        {"GND", "Alimentation", "Ostrune - Générique\\VGND"},
        {"Vcc", "Alimentation", "Ostrune - Générique\\VCC"},
        {"Vdd", "Alimentation", "Ostrune - Générique\\VDD"},
        {"Pas", "Pastille simple", "Connecteur - Point E_S\\pastille simple"},
        {"Led", "Led", "Optique\\led"},
    };
    // The three keys of one button are written together, so the section runs abr1, hint1, file1,
    // abr2, and so on up to file11.
    for (int n = 1; n <= 11; ++n) {
        l << QStringLiteral("abr%1=").arg(n) + QString::fromUtf8(boutons[n - 1][0]);
        l << QStringLiteral("hint%1=").arg(n) + QString::fromUtf8(boutons[n - 1][1]);
        l << QStringLiteral("file%1=").arg(n) + QString::fromUtf8(boutons[n - 1][2]);
    }
    // The proxy section closes the file; an empty IP is written as "IP=" with nothing after it.
    l << "[Proxy]"
      << "used=0"
      << "IP="
      << "Port=80";
    return l;
}

// A file in which every key holds a value other than its default, and the
// record and rule-check bytes it must give.
QStringList FichierToutChange()
{
    // Colours here become 1000 to 1011, none of them a default, so a colour read into the wrong
    // index shows up as a mismatch.
    QStringList l = {"[Couleur]"};
    for (int i = 0; i <= 11; ++i)
        l << QStringLiteral("ncolor%1=%2").arg(i).arg(1000 + i);
    l << "[Old_Fichier]";
    // Recent files and folders get distinct numbered paths, e.g. "ancienF2=/docs/f2.dv5" and
    // "ancienD2=/docs/d2/", so swapped F and D keys or indices are caught.
    for (int n = 1; n <= 3; ++n)
        l << QStringLiteral("ancienF%1=/docs/f%1.dv5").arg(n) << QStringLiteral("ancienD%1=/docs/d%1/").arg(n);
    l << "[Preference]"
      << "popup=0"
      << "conf_delete=1"
      << "hint=0"
      << "BtnSurgi=0"
      << "regle=1"
      << "ignorer_D=0"
      << "marge=0"
      << "exp_wmf=1"
      << "exp_emf=1"
      << "exp_fwmf=0"
      << "carre_broche=0"
      << "toolF=1"
      << "toolC=1"
      << "bloc_inc=1"
      << "griZo=1"
      << "labAnc=1"
      << "hintSy=0"
      << "iconeFR=1"
      << "aamdi=0"
      << "CIR_N=1"
      << "CIR_Ostrune=0"
      << "CIR_Editeur=0"
      << "CIR_UseValeur=1"
      << "CIR_UseCOS=1"
      << "CIR_CmdAuto=0"
      << "CIR_AvSiNonSim=1"
      << "TRA_ecraser=1"
      << "juxtaposition=0"
      << "detect_symbole=0"
      << "broche=0"
      << "modifier=1"
      << "broche_alim=1"
      << "Pol_use=0"
      << "Pol_new=1"
      << "Pol_ch1=Police un"
      << "Pol_ch2=Police deux"
      << "bak_min=10"
      << "bak_nom=7"
      << "nba=12"
      << "bak_auto=1"
      << "bak_sauto=1"
      << "bak_creer=0"
      << "bak_userep=1"
      << "bak_jour=1"
      << "taille_sym=3"
      << "methv=3"
      << "methbmp=2"
      << "methjpg=2"
      << "methpng=2"
      << "methpngtr=3"
      << "methsvg=1"
      << "Sou_Aw=2"
      << "Sou_Aa=0"
      << "Sou_ZoP=1"
      << "Sou_ZoF=0"
      << "Sou_Av=0"
      << "Sou_Ro=0"
      << "Sou_Re=0"
      << "Sou_MoD=1"
      << "Sou_DCm=1"
      << "Sou_Kz=" + R(2.5) << "edition1=0"
      << "edition2=1"
      << "edition3=0"
      << "edition4=" + R(3.5) << "editeur=/usr/bin/gedit"
      << "vre1=1"
      << "vre2=1"
      << "vre3=1"
      << "vre4=1"
      << "vre5=1"
      << "vre6=1"
      << "jonctionAM=1"
      << "jonctionAC=" + R(0.5) << "jonctionIM=1"
      << "jonctionIC=" + R(2.25) << "ahtf1=0"
      << "ahtf2=500"
      << "ahtf3=0"
      << "ahtf4=200";
    // Startup values are changed too, so the record proves the [Demarrage] keys are read from
    // their own section.
    l << "[Demarrage]"
      << "dem1=5"
      << "dem2=2"
      << "dem_ext=0";
    l << "[PaletteSymbole]";
    // Each button gets texts carrying its own number, e.g. "abr3=A3", "hint3=Bulle 3",
    // "file3=dossier\symbole 3", so a shifted index is caught.
    for (int n = 1; n <= 11; ++n)
        l << QStringLiteral("abr%1=A%1").arg(n) << QStringLiteral("hint%1=Bulle %1").arg(n)
          << QStringLiteral("file%1=dossier\\symbole %1").arg(n);
    l << "[Proxy]"
      << "used=1"
      << "IP=10.0.0.1"
      << "Port=8080";
    return l;
}

// The record that reading FichierToutChange must give and that saving must turn back into those
// exact lines. ListeDernierFichier, ListeDernierDossier and Btn are indexed from 1, while Couleur
// starts at 0, as the TableauOption test checks.
TOption OptionsToutChange()
{
    TOption o;
    for (int i = 0; i <= 11; ++i)
        o.Couleur[i] = 1000 + i;
    for (int n = 1; n <= 3; ++n) {
        o.ListeDernierFichier[n] = QStringLiteral("/docs/f%1.dv5").arg(n);
        o.ListeDernierDossier[n] = QStringLiteral("/docs/d%1/").arg(n);
    }
    o.PopupAction = false;
    o.ConfirmerDelete = true;
    o.Hint = false;
    o.BtnSurgissant = false;
    o.Regle = true;
    o.IgnorerD = false;
    o.Marge = false;
    o.Export_FichierWMF = true;
    o.Export_FichierEMF = true;
    o.Export_FormatWMF = false;
    o.CarreBr = false;
    o.ToolFolVisible = true;
    o.ToolComVisible = true;
    o.BlocIncNom = true;
    o.Grille_Zo = true;
    o.LabAncrage = true;
    o.HintSymbole = false;
    o.IconeLang_FR = true;
    o.AfficherApercuMDI = false;
    o.TailleSymbole = 3;
    o.Cir.SansN = true;
    o.Cir.FormatSimulateur = false;
    o.Cir.OuvrirEditeur = false;
    o.Cir.UseValeur = true;
    o.Cir.UseFichierCommande = true;
    o.Cir.CmdAuto = false;
    o.Cir.AvSiNonSim = true;
    o.Tra.Ecraser = true;
    o.Sym.Juxtaposition = false;
    o.Sym.DetectContour = false;
    o.Sym.BrocheADroite = false;
    o.Sym.ModifierALaPose = true;
    o.Sym.BrocheAlim = true;
    o.Sym.PoliceUtilisee = false;
    o.Sym.PoliceALaPose = true;
    o.Sym.PoliceChamp1 = QStringLiteral("Police un");
    o.Sym.PoliceChamp2 = QStringLiteral("Police deux");
    o.Bak.Minutes = 10;
    o.Bak.NbFichiers = 7;
    o.Bak.NbNiveauAnnulation = 12;
    o.Bak.Auto = true;
    o.Bak.Confirmer = true;
    // bak_creer=0 in the file maps to Plusieurs being false; the key names and field names do not
    // pair up by spelling, so this record is the reference for the mapping.
    o.Bak.Plusieurs = false;
    o.Bak.AutreDossier = true;
    o.Bak.CopieJour = true;
    o.Editeur = QStringLiteral("/usr/bin/gedit");
    o.Impression.MethodeTexteVertical = 3;
    o.Impression.MethodeBMP = 2;
    o.Impression.MethodeJPG = 2;
    o.Impression.MethodePNG = 2;
    o.Impression.MethodePNGTransparent = 3;
    o.Impression.MethodeSVG = 1;
    // Sou_Aw=2 maps to Roulette and Sou_Aa=0 to LimiteAvertir; Sou_Kz, given as R(2.5), maps to
    // FacteurZoom.
    o.Souris.Roulette = 2;
    o.Souris.LimiteAvertir = 0;
    o.Souris.ZoomSurCurseur = true;
    o.Souris.Proportions = false;
    o.Souris.Avertir = false;
    o.Souris.FondRouge = false;
    o.Souris.ResterAffiche = false;
    o.Souris.ClicDeplacer = true;
    o.Souris.DoubleClicModifier = true;
    o.Souris.FacteurZoom = 2.5;
    o.Edition.Confirmer = false;
    // edition1 to edition4 map to Confirmer, ModeCouleur, CarreBroches and Epaisseur; edition4
    // carries the real 3.5.
    o.Edition.ModeCouleur = 1;
    o.Edition.CarreBroches = false;
    o.Edition.Epaisseur = 3.5;
    o.Demarre.Zoom = 5;
    o.Demarre.Accro = 2;
    o.Demarre.VerifierAssociation = false;
    for (int n = 1; n <= 11; ++n)
        o.Btn[n] = {QStringLiteral("A%1").arg(n), QStringLiteral("Bulle %1").arg(n),
                    QStringLiteral("dossier\\symbole %1").arg(n)};
    o.Proxy = {true, QStringLiteral("10.0.0.1"), 8080};
    // jonctionAM=1 with jonctionAC=0.5 fill the display junction setting; jonctionIM and
    // jonctionIC fill the printing one.
    o.Jonction.Affichage = {true, 0.5};
    o.Jonction.Impression = {true, 2.25};
    // ahtf1=0 with ahtf2=500 give the sheet preview, and ahtf3=0 with ahtf4=200 give the symbol
    // preview.
    o.ApercuHint.Feuille = {false, 500};
    o.ApercuHint.Symbole = {false, 200};
    return o;
}

}  // namespace

TEST_F(Options_, PremierDemarrageEcritChaqueCleAvecSonDefaut)
{
    // A non-default Mode before loading proves that loading resets OptionVRE even when no file
    // exists yet.
    OptionVRE.Mode = 2;
    ChargerOptions();
    EXPECT_EQ(Options, OptionsDefaut);
    EXPECT_EQ(OptionVRE, TOptionVRE());
    EXPECT_EQ(LignesDuFichier(Fichier()), FichierParDefaut());

    // And reading that file gives the same record.
    Options = TOption();
    // This second load reads the file the first one just wrote, proving that writing and reading
    // the defaults agree.
    ChargerOptions();
    EXPECT_EQ(Options, OptionsDefaut);
}

// Every key is read into its own field; saving that record gives back the same lines in the same
// order. vre1=1 to vre6=1 give the VRE record {1, true, true, true, true, true}.
TEST_F(Options_, ChaqueCleVaDansSonChampEtRevientALIdentique)
{
    EcrireLignes(Fichier(), FichierToutChange());
    ChargerOptions();
    EXPECT_EQ(Options, OptionsToutChange());
    EXPECT_EQ(OptionVRE, (TOptionVRE{1, true, true, true, true, true}));

    // Removing the file first makes SauverOptions create it from nothing, so no line left from the
    // loaded file can make the comparison pass.
    ASSERT_TRUE(QFile::remove(Fichier()));
    SauverOptions();
    EXPECT_EQ(LignesDuFichier(Fichier()), FichierToutChange());
}

// Each missing or malformed value falls back on its own key's default while every other key keeps
// its changed value. An unknown key is skipped.
TEST_F(Options_, FichierPartielOuAbimeRetombeCleParCle)
{
    QStringList lignes = FichierToutChange();
    // Deleting the Sou_Kz line leaves that key missing, so FacteurZoom must take its default 1.1.
    lignes.removeAll("Sou_Kz=" + R(2.5));
    // A path of 200 characters must be read whole.
    const QString longue = QStringLiteral("/") + QString(199, u'x');
    const struct
    {
        const char* cle;
        QString valeur;
    } remplacements[] = {
        {"bak_min", "abc"}, {"nba", "7.5"},       {"popup", "oui"},    {"edition2", "258"},  {"vre1", "258"},
        {"ncolor0", "$FF"}, {"edition4", "1,75"}, {"jonctionAC", "x"}, {"ancienF1", longue}, {"Port", ""},
    };
    // The prefix includes '=', so "hint=" never matches "hint1=" and each replacement touches only
    // its own key.
    for (const auto& r : remplacements) {
        const QString debut = QString::fromLatin1(r.cle) + u'=';
        for (QString& l : lignes)
            if (l.startsWith(debut))
                l = debut + r.valeur;
    }
    // The unknown key sits at the end of [Preference], just before [Demarrage], so skipping it
    // must not disturb the keys of the next section.
    lignes.insert(lignes.indexOf("[Demarrage]"), QStringLiteral("inconnue=1"));
    EcrireLignes(Fichier(), lignes);
    ChargerOptions();

    TOption attendu = OptionsToutChange();
    attendu.Souris.FacteurZoom = 1.1;  // missing
    attendu.Bak.Minutes = 5;           // malformed integers
    attendu.Bak.NbNiveauAnnulation = 5;
    attendu.PopupAction = true;       // malformed Boolean
    attendu.Edition.ModeCouleur = 2;  // 258 is no colour mode: the default
    // "$FF" is accepted as hexadecimal and read as 255.
    attendu.Couleur[0] = 255;
    attendu.Edition.Epaisseur = 1.75;         // decimal comma
    attendu.Jonction.Affichage.Coef = 1.0;    // malformed real
    attendu.ListeDernierFichier[1] = longue;  // the whole path: cut, it names no file
    // An empty Port value takes the default 80.
    attendu.Proxy.Port = 80;
    EXPECT_EQ(Options, attendu);
    EXPECT_EQ(OptionVRE.Mode, 0);
}

// Values outside the dialog's bounds fall back on their default, while a value on a bound is kept.
// For example, ahtf2=99 and Port=70000 fall back, but ahtf4=1000 and ncolor4=16777215 are kept.
TEST_F(Options_, EntierHorsDesBornesDuDialoguePrendLeDefaut)
{
    // A value the options dialog cannot give (a file edited by hand or
    // damaged) takes the default: "bak_nom=-2147483648" overflowed the
    // numbering of the backup copies on every save. The bounds themselves
    // are kept.
    QStringList lignes = FichierToutChange();
    const struct
    {
        const char* cle;
        const char* valeur;
    } remplacements[] = {
        {"bak_nom", "-2147483648"},
        {"bak_min", "61"},
        {"nba", "4"},
        {"dem1", "9"},
        {"dem2", "-1"},
        {"taille_sym", "0"},
        {"methpngtr", "4"},
        {"methsvg", "0"},
        {"Sou_Aw", "3"},
        {"ahtf2", "99"},
        {"ahtf4", "1000"},
        {"ncolor3", "-1"},
        {"ncolor4", "16777215"},
        {"Port", "70000"},
    };
    for (const auto& r : remplacements) {
        const QString debut = QString::fromLatin1(r.cle) + u'=';
        for (QString& l : lignes)
            if (l.startsWith(debut))
                l = debut + QString::fromLatin1(r.valeur);
    }
    EcrireLignes(Fichier(), lignes);
    ChargerOptions();

    // Fallbacks are compared with OptionsDefaut, so the test follows the defaults wherever they
    // are defined.
    const TOption& d = OptionsDefaut;
    TOption attendu = OptionsToutChange();
    attendu.Bak.NbFichiers = d.Bak.NbFichiers;
    attendu.Bak.Minutes = d.Bak.Minutes;
    attendu.Bak.NbNiveauAnnulation = d.Bak.NbNiveauAnnulation;
    attendu.Demarre.Zoom = d.Demarre.Zoom;
    attendu.Demarre.Accro = d.Demarre.Accro;
    attendu.TailleSymbole = d.TailleSymbole;
    attendu.Impression.MethodePNGTransparent = d.Impression.MethodePNGTransparent;
    attendu.Impression.MethodeSVG = d.Impression.MethodeSVG;
    attendu.Souris.Roulette = d.Souris.Roulette;
    attendu.ApercuHint.Feuille.Taille = d.ApercuHint.Feuille.Taille;
    // 1000 lies within the accepted range and is kept as read.
    attendu.ApercuHint.Symbole.Taille = 1000;
    attendu.Couleur[3] = d.Couleur[3];
    // The largest colour value is kept, while ncolor3=-1 falls back.
    attendu.Couleur[4] = 0xFFFFFF;
    attendu.Proxy.Port = d.Proxy.Port;
    EXPECT_EQ(Options, attendu);
    EXPECT_EQ(Options.Bak.NbFichiers, d.Bak.NbFichiers);
}

// Each case writes the changed file with one key altered, reloads, and checks that key's field and
// that nothing else moved. The cases bracket each range: Sou_Kz 0.09 and 0 fall back while 0.1 and
// 10 are kept; edition4 0.5 and "5,01" fall back while 1 and 5 are kept; edition2 keeps 0 but not
// 3, -1, 255 or 256.
TEST_F(Options_, OctetEtReelHorsDesBornesDuDialoguePrennentLeDefaut)
{
    // Bytes were cut to their low byte ("edition2=255" is no colour mode) and
    // reals kept whatever they were ("jonctionAC=1e308" made the junctions
    // vanish): each now takes its dialog's range, else its default. Each case
    // alone in a file where every other key is changed.
    const TOption& d = OptionsDefaut;
    const TOption t = OptionsToutChange();
    const struct
    {
        const char* cle;
        const char* valeur;
        // Reads the checked field from the globals after loading; returning double lets one table
        // cover byte, integer and real fields alike.
        std::function<double()> lu;
        double attendu;
    } cas[] = {
        {"edition2", "255", [] { return Options.Edition.ModeCouleur; }, double(d.Edition.ModeCouleur)},
        {"edition2", "3", [] { return Options.Edition.ModeCouleur; }, double(d.Edition.ModeCouleur)},
        {"edition2", "-1", [] { return Options.Edition.ModeCouleur; }, double(d.Edition.ModeCouleur)},
        {"edition2", "256", [] { return Options.Edition.ModeCouleur; }, double(d.Edition.ModeCouleur)},
        {"edition2", "0", [] { return Options.Edition.ModeCouleur; }, 0},
        {"vre1", "255", [] { return OptionVRE.Mode; }, 0},
        {"vre1", "3", [] { return OptionVRE.Mode; }, 0},
        // Left by the program itself after a simulation netlist.
        {"vre1", "2", [] { return OptionVRE.Mode; }, 2},
        {"Sou_Kz", "1e308", [] { return Options.Souris.FacteurZoom; }, d.Souris.FacteurZoom},
        {"Sou_Kz", "-2147483648", [] { return Options.Souris.FacteurZoom; }, d.Souris.FacteurZoom},
        {"Sou_Kz", "0.09", [] { return Options.Souris.FacteurZoom; }, d.Souris.FacteurZoom},
        {"Sou_Kz", "0", [] { return Options.Souris.FacteurZoom; }, d.Souris.FacteurZoom},
        {"Sou_Kz", "0.1", [] { return Options.Souris.FacteurZoom; }, 0.1},
        {"Sou_Kz", "10", [] { return Options.Souris.FacteurZoom; }, 10},
        {"edition4", "2147483648", [] { return Options.Edition.Epaisseur; }, d.Edition.Epaisseur},
        {"edition4", "5,01", [] { return Options.Edition.Epaisseur; }, d.Edition.Epaisseur},
        {"edition4", "0.5", [] { return Options.Edition.Epaisseur; }, d.Edition.Epaisseur},
        {"edition4", "5", [] { return Options.Edition.Epaisseur; }, 5},
        {"edition4", "1", [] { return Options.Edition.Epaisseur; }, 1},
        {"jonctionAC", "1e308", [] { return Options.Jonction.Affichage.Coef; }, d.Jonction.Affichage.Coef},
        {"jonctionAC", "-1", [] { return Options.Jonction.Affichage.Coef; }, d.Jonction.Affichage.Coef},
        {"jonctionAC", "3", [] { return Options.Jonction.Affichage.Coef; }, 3},
        {"jonctionIC", "2147483648", [] { return Options.Jonction.Impression.Coef; }, d.Jonction.Impression.Coef},
        {"jonctionIC", "-2147483648", [] { return Options.Jonction.Impression.Coef; }, d.Jonction.Impression.Coef},
        {"jonctionIC", "3.0001", [] { return Options.Jonction.Impression.Coef; }, d.Jonction.Impression.Coef},
        {"jonctionIC", "0,1", [] { return Options.Jonction.Impression.Coef; }, 0.1},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(std::string(k.cle) + "=" + k.valeur);
        QStringList lignes = FichierToutChange();
        const QString debut = QString::fromLatin1(k.cle) + u'=';
        for (QString& l : lignes)
            if (l.startsWith(debut))
                l = debut + QString::fromLatin1(k.valeur);
        EcrireLignes(Fichier(), lignes);
        // Both globals are blanked before each load, so a value left by the previous case cannot
        // pass for a read.
        Options = TOption();
        OptionVRE = TOptionVRE();
        ChargerOptions();
        EXPECT_EQ(k.lu(), k.attendu);
        // Nothing else moved.
        TOption autres = Options;
        autres.Edition.ModeCouleur = t.Edition.ModeCouleur;
        autres.Souris.FacteurZoom = t.Souris.FacteurZoom;
        autres.Edition.Epaisseur = t.Edition.Epaisseur;
        autres.Jonction.Affichage.Coef = t.Jonction.Affichage.Coef;
        autres.Jonction.Impression.Coef = t.Jonction.Impression.Coef;
        EXPECT_EQ(autres, t);
    }
}

TEST_F(Options_, FichierVideOuIllisibleDonneLesDefauts)
{
    // A line before any section and an empty [Couleur] section give a file with no usable key:
    // every field takes its default.
    EcrireLignes(Fichier(), {"n'importe quoi", "[Couleur]"});
    // Starting from the changed record proves that loading overwrote every field rather than
    // leaving it.
    Options = OptionsToutChange();
    ChargerOptions();
    EXPECT_EQ(Options, OptionsDefaut);

    // A folder in place of the file: read as empty, and it cannot be written.
    ASSERT_TRUE(QFile::remove(Fichier()));
    // A folder at the file's path is read as an empty file, and saving over it throws
    // EErreurFichier.
    ASSERT_TRUE(QDir().mkdir(Fichier()));
    Options = OptionsToutChange();
    ChargerOptions();
    EXPECT_EQ(Options, OptionsDefaut);
    EXPECT_THROW(SauverOptions(), EErreurFichier);
}

// The common INI redirects the settings folder through dir_autre_ini to "bloque/ini", a path whose
// parent is a plain file, so no folder can be made there and both saving and the first start must
// fail.
TEST_F(Options_, UnDossierQuiNePeutEtreEcritArreteLaSauvegarde)
{
    // The settings folder given by "commun.ini" lies under a plain file.
    QFile bloque(D.Racine() + QStringLiteral("bloque"));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    QFile commun(NomFichierCommunIni());
    ASSERT_TRUE(commun.open(QIODevice::WriteOnly));
    commun.write(EnAnsi(QStringLiteral("[CAO]\r\ndir_autre_ini=") + D.Racine() + QStringLiteral("bloque/ini\r\n")));
    commun.close();
    EXPECT_THROW(SauverOptions(), EErreurFichier);
    // The first start replaces the missing file by the defaults and reports the failure.
    Options = OptionsToutChange();
    // Loading throws, yet Options already holds the defaults: the record is reset before the write
    // is attempted.
    EXPECT_THROW(ChargerOptions(), EErreurFichier);
    EXPECT_EQ(Options, OptionsDefaut);
}

// InitOptions resets both Options and OptionVRE, while InitCouleurs resets only the colour table
// and leaves every other field as it was.
TEST_F(Options_, InitialiserRemetToutADefaut)
{
    Options = OptionsToutChange();
    OptionVRE = {1, true, true, true, true, true};
    InitOptions(Options);
    EXPECT_EQ(Options, OptionsDefaut);
    EXPECT_EQ(OptionVRE, TOptionVRE());
    EXPECT_EQ(Options.ListeDernierFichier[1], QString());
    EXPECT_EQ(Options.Editeur, QStringLiteral("/usr/bin/xdg-open"));

    Options = OptionsToutChange();
    InitCouleurs(Options);
    TOption attendu = OptionsToutChange();
    attendu.Couleur = OptionsDefaut.Couleur;
    EXPECT_EQ(Options, attendu);
    EXPECT_EQ(Options.Couleur[0], 0xC0C0C0);
    EXPECT_EQ(Options.Couleur[11], 0x00FF00);
}

// SauverOptionsNeuves replaces the file whole. When the write fails, the old file stays intact,
// its extra [Ancien] section included. When it succeeds, the file holds exactly the default lines
// and the extra section is gone.
TEST_F(Options_, OptionsNeuvesRemplacentLeFichierEnUneFois)
{
    QStringList ancien = FichierToutChange();
    ancien << QStringLiteral("[Ancien]") << QStringLiteral("cle=1");
    EcrireLignes(Fichier(), ancien);
    InitOptions(Options);
    {
        // The limit object lives only in this block, so the second save runs after it is
        // destroyed.
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        try {
            SauverOptionsNeuves();
            // Reached only if the save did not throw.
            ADD_FAILURE() << "no error";
        } catch (const EErreurFichier& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Fichier trop grand"))) << e.what();
        }
    }
    EXPECT_EQ(LignesDuFichier(Fichier()), ancien);

    SauverOptionsNeuves();
    EXPECT_EQ(LignesDuFichier(Fichier()), FichierParDefaut());
}

// Indices outside each array's declared range throw EListError: Btn accepts 1 to 11,
// ListeDernierFichier rejects 4, and Couleur rejects -1 but accepts 0.
TEST(TableauOption, IndicesDeLaDefinition)
{
    TOption o;
    EXPECT_NO_THROW(o.Btn[1]);
    EXPECT_NO_THROW(o.Btn[11]);
    EXPECT_THROW(o.Btn[0], EListError);
    EXPECT_THROW(o.Btn[12], EListError);
    EXPECT_THROW(o.ListeDernierFichier[4], EListError);
    EXPECT_THROW(o.Couleur[-1], EListError);
    EXPECT_NO_THROW(o.Couleur[0]);
}
