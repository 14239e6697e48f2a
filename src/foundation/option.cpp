/*
 * Holds the program's options: the live Options, the defaults OptionsDefaut and the rule-check
 * settings OptionVRE, all moved to and from the settings file of kind 2. A single template,
 * Parcourir, walks every key in file order and hands each field, its default and its range to a
 * visitor. TEcrivain writes the values as they are, while TLecteur reads them and falls back on
 * the default for a value out of range. The proxy section has its own pair of functions, called
 * after the walk. Saving builds the file in deferred mode and writes it once; loading fills copies
 * and assigns them to the globals at the end.
 */
#include "foundation/option.h"

#include "foundation/dossiers.h"
#include "foundation/inifile.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

// Defined before OptionsDefaut: building the defaults runs InitOptions, which assigns OptionVRE,
// and within one file globals are initialised in order of definition.
TOptionVRE OptionVRE;

namespace {

// Runs during the dynamic initialisation of OptionsDefaut; as a side effect it also resets
// OptionVRE.
TOption OptionsInitiales()
{
    TOption o;
    InitOptions(o);
    return o;
}

const QString SCouleur = u"Couleur"_s;
const QString SAncien = u"Old_Fichier"_s;
const QString SPreference = u"Preference"_s;
const QString SDemarrage = u"Demarrage"_s;
const QString SPalette = u"PaletteSymbole"_s;
const QString SProxy = u"Proxy"_s;

// Appends the decimal number to the key, e.g. ("ncolor", 0) gives "ncolor0" and ("abr", 11) gives
// "abr11".
QString Numerote(const QString& cle, int n)
{
    return cle + QString::number(n);
}

// Every key of the options file in the order it is written (a new file gets its
// sections and keys in this order), with its field in `o` and the same field
// in `d`, the default when reading; a number also with the range the options
// dialog allows (the entries' ranges from the table in option.h). The proxy
// section is handled apart.
template <class V>
void Parcourir(TOption& o, const TOption& d, TOptionVRE& vre, const TOptionVRE& vreDefaut, V& v)
{
    // Keys "ncolor0" to "ncolor11"; when reading, a value below 0 or above 0xFFFFFF takes the
    // default colour of that index.
    for (int i = 0; i <= 11; ++i)
        v.Entier(SCouleur, Numerote(u"ncolor"_s, i), o.Couleur[i], d.Couleur[i], 0, 0xFFFFFF);

    // Whole paths, as they are: a path cut short or with a character changed
    // names no file (the file turns to UTF-8 for a character that Windows-1252
    // lacks, TIniFile).
    for (int n = 1; n <= 3; ++n) {
        // Slot 1 gives "ancienF1" and "ancienD1"; the loop bounds match the 1..3 index range of
        // these arrays, outside which TTableauOption throws EListError.
        v.Texte(SAncien, Numerote(u"ancienF"_s, n), o.ListeDernierFichier[n], d.ListeDernierFichier[n]);
        v.Texte(SAncien, Numerote(u"ancienD"_s, n), o.ListeDernierDossier[n], d.ListeDernierDossier[n]);
    }

    const QString& P = SPreference;
    v.Booleen(P, u"popup"_s, o.PopupAction, d.PopupAction);
    v.Booleen(P, u"conf_delete"_s, o.ConfirmerDelete, d.ConfirmerDelete);
    v.Booleen(P, u"hint"_s, o.Hint, d.Hint);
    v.Booleen(P, u"BtnSurgi"_s, o.BtnSurgissant, d.BtnSurgissant);
    v.Booleen(P, u"regle"_s, o.Regle, d.Regle);
    v.Booleen(P, u"ignorer_D"_s, o.IgnorerD, d.IgnorerD);
    v.Booleen(P, u"marge"_s, o.Marge, d.Marge);
    v.Booleen(P, u"exp_wmf"_s, o.Export_FichierWMF, d.Export_FichierWMF);
    v.Booleen(P, u"exp_emf"_s, o.Export_FichierEMF, d.Export_FichierEMF);
    v.Booleen(P, u"exp_fwmf"_s, o.Export_FormatWMF, d.Export_FormatWMF);
    v.Booleen(P, u"carre_broche"_s, o.CarreBr, d.CarreBr);
    v.Booleen(P, u"toolF"_s, o.ToolFolVisible, d.ToolFolVisible);
    v.Booleen(P, u"toolC"_s, o.ToolComVisible, d.ToolComVisible);
    v.Booleen(P, u"bloc_inc"_s, o.BlocIncNom, d.BlocIncNom);
    v.Booleen(P, u"griZo"_s, o.Grille_Zo, d.Grille_Zo);
    v.Booleen(P, u"labAnc"_s, o.LabAncrage, d.LabAncrage);
    v.Booleen(P, u"hintSy"_s, o.HintSymbole, d.HintSymbole);
    v.Booleen(P, u"iconeFR"_s, o.IconeLang_FR, d.IconeLang_FR);
    v.Booleen(P, u"aamdi"_s, o.AfficherApercuMDI, d.AfficherApercuMDI);
    v.Booleen(P, u"CIR_N"_s, o.Cir.SansN, d.Cir.SansN);
    v.Booleen(P, u"CIR_Ostrune"_s, o.Cir.FormatSimulateur, d.Cir.FormatSimulateur);
    v.Booleen(P, u"CIR_Editeur"_s, o.Cir.OuvrirEditeur, d.Cir.OuvrirEditeur);
    v.Booleen(P, u"CIR_UseValeur"_s, o.Cir.UseValeur, d.Cir.UseValeur);
    v.Booleen(P, u"CIR_UseCOS"_s, o.Cir.UseFichierCommande, d.Cir.UseFichierCommande);
    v.Booleen(P, u"CIR_CmdAuto"_s, o.Cir.CmdAuto, d.Cir.CmdAuto);
    v.Booleen(P, u"CIR_AvSiNonSim"_s, o.Cir.AvSiNonSim, d.Cir.AvSiNonSim);
    v.Booleen(P, u"TRA_ecraser"_s, o.Tra.Ecraser, d.Tra.Ecraser);
    v.Booleen(P, u"juxtaposition"_s, o.Sym.Juxtaposition, d.Sym.Juxtaposition);
    v.Booleen(P, u"detect_symbole"_s, o.Sym.DetectContour, d.Sym.DetectContour);
    v.Booleen(P, u"broche"_s, o.Sym.BrocheADroite, d.Sym.BrocheADroite);
    v.Booleen(P, u"modifier"_s, o.Sym.ModifierALaPose, d.Sym.ModifierALaPose);
    v.Booleen(P, u"broche_alim"_s, o.Sym.BrocheAlim, d.Sym.BrocheAlim);
    v.Booleen(P, u"Pol_use"_s, o.Sym.PoliceUtilisee, d.Sym.PoliceUtilisee);
    v.Booleen(P, u"Pol_new"_s, o.Sym.PoliceALaPose, d.Sym.PoliceALaPose);
    v.Texte(P, u"Pol_ch1"_s, o.Sym.PoliceChamp1, d.Sym.PoliceChamp1);
    v.Texte(P, u"Pol_ch2"_s, o.Sym.PoliceChamp2, d.Sym.PoliceChamp2);
    // These ranges come from the table shared with the options dialog, so the reader keeps exactly
    // what the dialog can produce.
    v.Entier(P, u"bak_min"_s, o.Bak.Minutes, d.Bak.Minutes, PlageBakMinutes);
    v.Entier(P, u"bak_nom"_s, o.Bak.NbFichiers, d.Bak.NbFichiers, PlageBakNbFichiers);
    v.Entier(P, u"nba"_s, o.Bak.NbNiveauAnnulation, d.Bak.NbNiveauAnnulation, PlageNbNiveauAnnulation);
    v.Booleen(P, u"bak_auto"_s, o.Bak.Auto, d.Bak.Auto);
    v.Booleen(P, u"bak_sauto"_s, o.Bak.Confirmer, d.Bak.Confirmer);
    v.Booleen(P, u"bak_creer"_s, o.Bak.Plusieurs, d.Bak.Plusieurs);
    v.Booleen(P, u"bak_userep"_s, o.Bak.AutreDossier, d.Bak.AutreDossier);
    v.Booleen(P, u"bak_jour"_s, o.Bak.CopieJour, d.Bak.CopieJour);

    // The bounds follow the array sizes: Zoom 0..8 and Accro 0..3. For example, "dem1=9" falls
    // back to the default index 3, which is the preset 1.
    v.Entier(SDemarrage, u"dem1"_s, o.Demarre.Zoom, d.Demarre.Zoom, 0, int(ZoomsPredefinis.size()) - 1);
    v.Entier(SDemarrage, u"dem2"_s, o.Demarre.Accro, d.Demarre.Accro, 0, int(PasAccroEditeur.size()) - 1);
    v.Booleen(SDemarrage, u"dem_ext"_s, o.Demarre.VerifierAssociation, d.Demarre.VerifierAssociation);

    // The literal ranges match the codes the header gives: 1..3 for the symbol size and 1..2 or
    // 1..3 for each printing method.
    v.Entier(P, u"taille_sym"_s, o.TailleSymbole, d.TailleSymbole, 1, 3);
    v.Entier(P, u"methv"_s, o.Impression.MethodeTexteVertical, d.Impression.MethodeTexteVertical, 1, 3);
    v.Entier(P, u"methbmp"_s, o.Impression.MethodeBMP, d.Impression.MethodeBMP, 1, 2);
    v.Entier(P, u"methjpg"_s, o.Impression.MethodeJPG, d.Impression.MethodeJPG, 1, 2);
    v.Entier(P, u"methpng"_s, o.Impression.MethodePNG, d.Impression.MethodePNG, 1, 2);
    v.Entier(P, u"methpngtr"_s, o.Impression.MethodePNGTransparent, d.Impression.MethodePNGTransparent, 1, 3);
    v.Entier(P, u"methsvg"_s, o.Impression.MethodeSVG, d.Impression.MethodeSVG, 1, 2);
    v.Entier(P, u"Sou_Aw"_s, o.Souris.Roulette, d.Souris.Roulette, 0, 2);
    v.Entier(P, u"Sou_Aa"_s, o.Souris.LimiteAvertir, d.Souris.LimiteAvertir, 0, 2);
    v.Booleen(P, u"Sou_ZoP"_s, o.Souris.ZoomSurCurseur, d.Souris.ZoomSurCurseur);
    v.Booleen(P, u"Sou_ZoF"_s, o.Souris.Proportions, d.Souris.Proportions);
    v.Booleen(P, u"Sou_Av"_s, o.Souris.Avertir, d.Souris.Avertir);
    v.Booleen(P, u"Sou_Ro"_s, o.Souris.FondRouge, d.Souris.FondRouge);
    v.Booleen(P, u"Sou_Re"_s, o.Souris.ResterAffiche, d.Souris.ResterAffiche);
    v.Booleen(P, u"Sou_MoD"_s, o.Souris.ClicDeplacer, d.Souris.ClicDeplacer);
    v.Booleen(P, u"Sou_DCm"_s, o.Souris.DoubleClicModifier, d.Souris.DoubleClicModifier);
    v.Reel(P, u"Sou_Kz"_s, o.Souris.FacteurZoom, d.Souris.FacteurZoom, PlageFacteurZoom);
    v.Booleen(P, u"edition1"_s, o.Edition.Confirmer, d.Edition.Confirmer);
    // A byte field, so it goes through Octet, which checks the integer read from the file before
    // narrowing it.
    v.Octet(P, u"edition2"_s, o.Edition.ModeCouleur, d.Edition.ModeCouleur, 0, 2);
    v.Booleen(P, u"edition3"_s, o.Edition.CarreBroches, d.Edition.CarreBroches);
    v.Reel(P, u"edition4"_s, o.Edition.Epaisseur, d.Edition.Epaisseur, PlageEpaisseur);
    v.Texte(P, u"editeur"_s, o.Editeur, d.Editeur);

    // Keys "abr1" to "file11"; Btn is indexed 1..11, so this loop must keep the same bounds.
    for (int n = 1; n <= 11; ++n) {
        v.Texte(SPalette, Numerote(u"abr"_s, n), o.Btn[n].Abr, d.Btn[n].Abr);
        v.Texte(SPalette, Numerote(u"hint"_s, n), o.Btn[n].Hint, d.Btn[n].Hint);
        v.Texte(SPalette, Numerote(u"file"_s, n), o.Btn[n].Fichier, d.Btn[n].Fichier);
    }

    // The settings dialog offers the two checks (0, 1); the program itself
    // leaves 2 there after writing a simulation netlist.
    v.Octet(P, u"vre1"_s, vre.Mode, vreDefaut.Mode, 0, 2);
    // On saving, vreDefaut is OptionVRE itself and is ignored; on loading it is TOptionVRE{}, so a
    // missing key gives false, and Mode gives 0.
    v.Booleen(P, u"vre2"_s, vre.IgnorerBrocheNonReliee, vreDefaut.IgnorerBrocheNonReliee);
    v.Booleen(P, u"vre3"_s, vre.IgnorerSortieNonReliee, vreDefaut.IgnorerSortieNonReliee);
    v.Booleen(P, u"vre4"_s, vre.IgnorerLabelUnique, vreDefaut.IgnorerLabelUnique);
    v.Booleen(P, u"vre5"_s, vre.IgnorerEmpreinte, vreDefaut.IgnorerEmpreinte);
    v.Booleen(P, u"vre6"_s, vre.MasseObligatoire, vreDefaut.MasseObligatoire);
    v.Booleen(P, u"jonctionAM"_s, o.Jonction.Affichage.Multiplier, d.Jonction.Affichage.Multiplier);
    v.Reel(P, u"jonctionAC"_s, o.Jonction.Affichage.Coef, d.Jonction.Affichage.Coef, PlageCoefJonction);
    v.Booleen(P, u"jonctionIM"_s, o.Jonction.Impression.Multiplier, d.Jonction.Impression.Multiplier);
    v.Reel(P, u"jonctionIC"_s, o.Jonction.Impression.Coef, d.Jonction.Impression.Coef, PlageCoefJonction);
    v.Booleen(P, u"ahtf1"_s, o.ApercuHint.Feuille.Visible, d.ApercuHint.Feuille.Visible);
    v.Entier(P, u"ahtf2"_s, o.ApercuHint.Feuille.Taille, d.ApercuHint.Feuille.Taille, PlageTailleApercu);
    v.Booleen(P, u"ahtf3"_s, o.ApercuHint.Symbole.Visible, d.ApercuHint.Symbole.Visible);
    v.Entier(P, u"ahtf4"_s, o.ApercuHint.Symbole.Taille, d.ApercuHint.Symbole.Taille, PlageTailleApercu);
}

// Visitor that stores the current values and ignores every default and range; it holds a reference
// to the file, so it must not outlive it.
struct TEcrivain
{
    TIniFile& Ini;
    void Booleen(const QString& s, const QString& c, const bool& v, const bool&) { Ini.WriteBool(s, c, v); }
    void Entier(const QString& s, const QString& c, const int& v, const int&, int, int) { Ini.WriteInteger(s, c, v); }
    // Forwards to the bounded overload with dummy bounds 0, 0, which the writer ignores.
    void Entier(const QString& s, const QString& c, const int& v, const int& d, TPlageOption<int>)
    {
        Entier(s, c, v, d, 0, 0);
    }
    // Written as an integer so that the reader can range-check it as an integer.
    void Octet(const QString& s, const QString& c, const uint8_t& v, const uint8_t&, int, int)
    {
        Ini.WriteInteger(s, c, v);
    }
    void Reel(const QString& s, const QString& c, const double& v, const double&, TPlageOption<double>)
    {
        Ini.WriteFloat(s, c, v);
    }
    void Texte(const QString& s, const QString& c, const QString& v, const QString&) { Ini.WriteString(s, c, v); }
};

// Visitor that passes each field's default to the file read, so a missing key yields the default
// as well.
struct TLecteur
{
    const TIniFile& Ini;
    void Booleen(const QString& s, const QString& c, bool& v, const bool& d) { v = Ini.ReadBool(s, c, d); }
    // A value outside what the options dialog allows (a file edited by hand,
    // damaged) takes the default: "bak_nom=-2147483648" must not reach the
    // arithmetic of the backup copies, "jonctionAC=1e308" would make the
    // junctions vanish, "edition2=255" is no colour mode.
    void Entier(const QString& s, const QString& c, int& v, const int& d, int min, int max)
    {
        // Example: "dem1=9" read against 0..8 is outside the range, so the field gets d, here 3.
        v = Ini.ReadInteger(s, c, d);
        if (v < min || v > max)
            v = d;
    }
    void Entier(const QString& s, const QString& c, int& v, const int& d, TPlageOption<int> plage)
    {
        // Takes the bounds from the shared range table.
        Entier(s, c, v, d, plage.Min, plage.Max);
    }
    // Stored as an integer, checked before it is cut to a byte.
    void Octet(const QString& s, const QString& c, uint8_t& v, const uint8_t& d, int min, int max)
    {
        const int lu = Ini.ReadInteger(s, c, d);
        // Example: "edition2=258" narrowed first would become 2 and pass; read as an int it fails
        // 0..2, so the default 2 comes from the check and not from wrapping.
        v = lu < min || lu > max ? d : uint8_t(lu);
    }
    void Reel(const QString& s, const QString& c, double& v, const double& d, TPlageOption<double> plage)
    {
        // Example: "Sou_Kz=20" exceeds 10, so the factor returns to its default 1.1.
        v = Ini.ReadFloat(s, c, d);
        // NaN fails both comparisons: the default as well.
        if (!(v >= plage.Min && v <= plage.Max))
            v = d;
    }
    // Texts get no check; whatever the file holds is kept.
    void Texte(const QString& s, const QString& c, QString& v, const QString& d) { v = Ini.ReadString(s, c, d); }
};

}  // namespace

// OptionsDefaut is defined before Options in this file, so Options starts as a full copy of the
// defaults and is usable before ChargerOptions runs.
TOption OptionsDefaut = OptionsInitiales();
TOption Options = OptionsDefaut;

void InitCouleurs(TOption& option)
{
    // The order must follow the indices of Couleur 0..11, which are also the keys
    // "ncolor0".."ncolor11".
    static constexpr TColor Defauts[12] = {
        0xC0C0C0,  // background
        0x800000,  // symbol outline
        0x0000FF,  // symbol pin
        0x008080,  // symbol mini drawing
        0x000000,  // symbol name and number
        0x800080,  // wire
        0xFF0000,  // junction
        0x000000,  // grid
        0x00FFFF,  // net label
        0x000080,  // bus
        0x00FFFF,  // bus-entry text
        0x00FF00,  // highlight
    };
    for (int i = 0; i <= 11; ++i)
        option.Couleur[i] = Defauts[i];
}

// Every TOption field is assigned here, so nothing from an earlier content survives; the global
// OptionVRE is reset whichever record is passed.
void InitOptions(TOption& option)
{
    TOption& o = option;
    InitCouleurs(o);

    o.PopupAction = true;
    o.ConfirmerDelete = false;
    o.Hint = true;
    o.BtnSurgissant = true;
    o.Regle = false;
    o.IgnorerD = true;
    o.Marge = true;
    o.Export_FichierWMF = false;
    o.Export_FichierEMF = false;
    o.Export_FormatWMF = true;
    o.CarreBr = true;
    o.ToolFolVisible = false;
    o.ToolComVisible = false;
    o.BlocIncNom = false;
    o.Grille_Zo = false;
    o.LabAncrage = false;
    o.HintSymbole = true;
    o.IconeLang_FR = false;
    o.AfficherApercuMDI = true;

    for (int n = 1; n <= 3; ++n) {
        o.ListeDernierFichier[n].clear();
        o.ListeDernierDossier[n].clear();
    }

    o.TailleSymbole = 2;
    o.Cir = {.SansN = false,
             .FormatSimulateur = true,
             .OuvrirEditeur = true,
             .UseValeur = false,
             .UseFichierCommande = false,
             .CmdAuto = true,
             .AvSiNonSim = false};
    o.Tra.Ecraser = false;
    o.Sym = {.Juxtaposition = true,
             .DetectContour = true,
             .BrocheADroite = true,
             .ModifierALaPose = false,
             .BrocheAlim = false,
             .PoliceUtilisee = true,
             .PoliceALaPose = false,
             .PoliceChamp1 = u"Arial ferolane indice"_s,
             .PoliceChamp2 = u"Arial ferolane"_s};
    // These defaults lie inside the reader's ranges; NbNiveauAnnulation 5 is the lower bound of
    // 5..15, so a smaller value in the file gives 5.
    o.Bak = {.Minutes = 5,
             .NbFichiers = 5,
             .Auto = false,
             .Confirmer = false,
             .Plusieurs = true,
             .AutreDossier = false,
             .CopieJour = false,
             .NbNiveauAnnulation = 5};
    // The system's opener shows a text file in the user's text editor.
    o.Editeur = DossierWindows() + u"xdg-open"_s;
    o.Impression = {.MethodeTexteVertical = 1,
                    .MethodeBMP = 1,
                    .MethodeJPG = 1,
                    .MethodePNG = 1,
                    .MethodePNGTransparent = 1,
                    .MethodeSVG = 2};
    o.Souris = {.ZoomSurCurseur = false,
                .Proportions = true,
                .Avertir = true,
                .FondRouge = true,
                .ResterAffiche = true,
                .ClicDeplacer = false,
                .DoubleClicModifier = false,
                .Roulette = 1,
                .LimiteAvertir = 1,
                .FacteurZoom = 1.1};
    // Epaisseur 1.0 is the lower bound of PlageEpaisseur, and ModeCouleur 2 is colour.
    o.Edition = {.Confirmer = true, .CarreBroches = true, .Epaisseur = 1.0, .ModeCouleur = 2};
    // Zoom 3 selects the preset 1 in ZoomsPredefinis, and Accro 1 selects the step 200 of
    // PasAccroEditeur.
    o.Demarre = {.Zoom = 3, .Accro = 1, .VerifierAssociation = true};

    // This array is zero-based while Btn runs 1..11; the paths are relative to the first symbol
    // folder, use "\" between parts and have no ".xsy".
    static const TOptionBtn Boutons[11] = {
        {u"R"_s, u"Résistance"_s, u"Ostrune - Générique\\R (Résistance)"_s},
        {u"P"_s, u"Potentiomètre"_s, u"résistance\\potentiomètre"_s},
        {u"C"_s, u"Condensateur"_s, u"Ostrune - Générique\\C (Condensateur)"_s},
        {u"D"_s, u"Diode"_s, u"Ostrune - Générique\\D (Diode)"_s},
        {u"NPN"_s, u"Transistor NPN"_s, u"Ostrune - Générique\\Q NPN (T bipolaire)"_s},
        {u"PNP"_s, u"Transistor PNP"_s, u"Ostrune - Générique\\Q PNP (T bipolaire)"_s},
        {u"GND"_s, u"Alimentation"_s, u"Ostrune - Générique\\VGND"_s},
        {u"Vcc"_s, u"Alimentation"_s, u"Ostrune - Générique\\VCC"_s},
        {u"Vdd"_s, u"Alimentation"_s, u"Ostrune - Générique\\VDD"_s},
        {u"Pas"_s, u"Pastille simple"_s, u"Connecteur - Point E_S\\pastille simple"_s},
        {u"Led"_s, u"Led"_s, u"Optique\\led"_s},
    };
    // The n - 1 offset maps Btn slot 1 to Boutons[0].
    for (int n = 1; n <= 11; ++n)
        o.Btn[n] = Boutons[n - 1];

    // Port 80 lies within the 1..65535 range that ChargerOptionsProxy enforces.
    o.Proxy = {.Utiliser = false, .IP = QString(), .Port = 80};
    o.Jonction.Affichage = {.Multiplier = false, .Coef = 1.0};
    o.Jonction.Impression = {.Multiplier = false, .Coef = 1.0};
    // Both sizes lie within PlageTailleApercu, 100..1000.
    o.ApercuHint.Feuille = {.Visible = true, .Taille = 300};
    o.ApercuHint.Symbole = {.Visible = true, .Taille = 150};

    OptionVRE = TOptionVRE{};
}

// Reads the global Options, not a parameter; it only adds to the file's content, and writing the
// file itself is left to the caller.
void SauverOptionsProxy(TIniFile& fichier)
{
    fichier.WriteBool(SProxy, u"used"_s, Options.Proxy.Utiliser);
    fichier.WriteString(SProxy, u"IP"_s, Options.Proxy.IP);
    fichier.WriteInteger(SProxy, u"Port"_s, Options.Proxy.Port);
}

void ChargerOptionsProxy(const TIniFile& fichier)
{
    // The fallbacks come from OptionsDefaut, so a missing key resets the field and does not keep
    // the current value.
    Options.Proxy.Utiliser = fichier.ReadBool(SProxy, u"used"_s, OptionsDefaut.Proxy.Utiliser);
    Options.Proxy.IP = fichier.ReadString(SProxy, u"IP"_s, OptionsDefaut.Proxy.IP);
    // Example: "Port=70000" or "Port=0" returns the port to the default 80.
    Options.Proxy.Port = fichier.ReadInteger(SProxy, u"Port"_s, OptionsDefaut.Proxy.Port);
    // The update window's port field takes 1 to 65535.
    if (Options.Proxy.Port < 1 || Options.Proxy.Port > 65535)
        Options.Proxy.Port = OptionsDefaut.Proxy.Port;
}

namespace {

// Options is passed as both values and defaults, which TEcrivain never reads; the proxy keys come
// after the walk.
void EcrireOptions(TIniFile& ini)
{
    // Collected in memory and written once: the file is replaced whole or not at all.
    TEcrivain e{ini};
    Parcourir(Options, Options, OptionVRE, OptionVRE, e);
    SauverOptionsProxy(ini);
    // The single write of everything gathered since the file was opened in deferred mode.
    ini.UpdateFile();
}

}  // namespace

void SauverOptions()
{
    // Deferred mode, so nothing reaches the disk before UpdateFile in EcrireOptions.
    TIniFile ini(NomFichierIni(2), TEcritureIni::Differee);
    EcrireOptions(ini);
}

void SauverOptionsNeuves()
{
    // Not deleted first: a write that fails must leave the old settings.
    // The user asked for every option afresh: one that could not be read
    // goes too.
    TIniFile ini(NomFichierIni(2), TEcritureIni::Differee);
    ini.RemplacerIllisible();
    // Done before EcrireOptions so that only the keys it writes remain in the new file.
    ini.Vider();
    EcrireOptions(ini);
}

void ChargerOptions()
{
    const QString fichier = NomFichierIni(2);
    // A missing file gets the defaults, including a reset OptionVRE, and is written at once so
    // that later starts find it.
    if (!QFileInfo::exists(fichier)) {
        InitOptions(Options);
        SauverOptions();
        return;
    }
    const TIniFile ini(fichier);
    TLecteur l{ini};
    // Works on copies: the globals change only after the whole walk ends, so an exception thrown
    // during it leaves Options and OptionVRE as they were.
    TOption o = Options;
    TOptionVRE vre = OptionVRE;
    // The defaults are OptionsDefaut and an all-zero TOptionVRE, not the current values, so any
    // key missing from the file resets its field.
    Parcourir(o, OptionsDefaut, vre, TOptionVRE{}, l);
    Options = o;
    OptionVRE = vre;
    // Comes after Options = o because it writes into Options directly; run before that line, its
    // result would be overwritten by the copy.
    ChargerOptionsProxy(ini);
}
