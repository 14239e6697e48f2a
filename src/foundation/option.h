#pragma once

#include "foundation/erreurs.h"
#include "foundation/types.h"

#include <QString>
#include <array>
#include <cstdint>

class TIniFile;

/// A fixed array indexed from `Premier` to `Dernier`, as the options number
/// their slots; an index outside raises EListError.
template <class T, int Premier, int Dernier>
class TTableauOption
{
public:
    static constexpr int Bas = Premier;
    static constexpr int Haut = Dernier;

    T& operator[](int i) { return FValeurs[Position(i)]; }
    const T& operator[](int i) const { return FValeurs[Position(i)]; }
    friend bool operator==(const TTableauOption&, const TTableauOption&) = default;

private:
    static std::size_t Position(int i)
    {
        if (i < Premier || i > Dernier)
            throw EListError(i);
        return std::size_t(i - Premier);
    }
    std::array<T, Dernier - Premier + 1> FValeurs{};
};

/// Switches of the simulation netlist.
struct TOptionCir
{
    bool SansN{};               ///< node names are plain numbers
    bool FormatSimulateur{};    ///< the netlist in the simulation program's own form
    bool OuvrirEditeur{};       ///< open the text editor on the written netlist
    bool UseValeur{};           ///< values instead of the simulation parameters
    bool UseFichierCommande{};  ///< start the simulation program on the command file
    bool CmdAuto{};             ///< start the simulation at once
    bool AvSiNonSim{};          ///< symbols that cannot be simulated are no fatal error
    friend bool operator==(const TOptionCir&, const TOptionCir&) = default;
};

struct TOptionTra
{
    bool Ecraser{};  ///< offer another name when the transfer file exists
    friend bool operator==(const TOptionTra&, const TOptionTra&) = default;
};

struct TOptionSym
{
    bool Juxtaposition{};    ///< a symbol may not be placed over another
    bool DetectContour{};    ///< symbols are found on their outlines only
    bool BrocheADroite{};    ///< numbers of vertical pins on the right
    bool ModifierALaPose{};  ///< the symbol dialog opens at placement
    bool BrocheAlim{};       ///< supply pins on the first gate only
    bool PoliceUtilisee{};   ///< the symbol dialog shows the fields' fonts
    bool PoliceALaPose{};    ///< placed symbols take the two fonts below
    QString PoliceChamp1;
    QString PoliceChamp2;
    friend bool operator==(const TOptionSym&, const TOptionSym&) = default;
};

struct TOptionBak
{
    int Minutes{};     ///< auto-save interval
    int NbFichiers{};  ///< numbered backup copies
    bool Auto{};
    bool Confirmer{};
    bool Plusieurs{};
    bool AutreDossier{};
    bool CopieJour{};
    int NbNiveauAnnulation{};
    friend bool operator==(const TOptionBak&, const TOptionBak&) = default;
};

/// Printing methods (1, 2 or 3 as each field allows).
struct TOptionImpression
{
    int MethodeTexteVertical{};
    int MethodeBMP{};
    int MethodeJPG{};
    int MethodePNG{};
    int MethodePNGTransparent{};
    int MethodeSVG{};
    friend bool operator==(const TOptionImpression&, const TOptionImpression&) = default;
};

struct TOptionSouris
{
    bool ZoomSurCurseur{};
    bool Proportions{};
    bool Avertir{};
    bool FondRouge{};
    bool ResterAffiche{};
    bool ClicDeplacer{};
    bool DoubleClicModifier{};
    int Roulette{};       ///< 0 none, 1 zoom, 2 scrolling
    int LimiteAvertir{};  ///< 0 sheet, 1 printer margins, 2 reference frame
    double FacteurZoom{};
    friend bool operator==(const TOptionSouris&, const TOptionSouris&) = default;
};

/// Clipboard copy and cut.
struct TOptionEdition
{
    bool Confirmer{};
    bool CarreBroches{};
    double Epaisseur{};
    uint8_t ModeCouleur{};  ///< 0 black and white, 1 grey levels, 2 colour
    friend bool operator==(const TOptionEdition&, const TOptionEdition&) = default;
};

struct TOptionDemarre
{
    int Zoom{};   ///< index into the nine zoom presets
    int Accro{};  ///< index into the four snap steps
    bool VerifierAssociation{};
    friend bool operator==(const TOptionDemarre&, const TOptionDemarre&) = default;
};

/// A quick-symbol button.
struct TOptionBtn
{
    QString Abr;      ///< caption
    QString Hint;     ///< hint
    QString Fichier;  ///< symbol file relative to the first symbol folder, without ".xsy"
    friend bool operator==(const TOptionBtn&, const TOptionBtn&) = default;
};

struct TOptionProxy
{
    bool Utiliser{};
    QString IP;
    int Port{};
    friend bool operator==(const TOptionProxy&, const TOptionProxy&) = default;
};

struct TOptionJonction
{
    bool Multiplier{};
    double Coef{};
    friend bool operator==(const TOptionJonction&, const TOptionJonction&) = default;
};

struct TOptionJonctions
{
    TOptionJonction Affichage;   ///< the editor surface
    TOptionJonction Impression;  ///< printing, PDF and previews
    friend bool operator==(const TOptionJonctions&, const TOptionJonctions&) = default;
};

struct TOptionApercuHint
{
    bool Visible{};
    int Taille{};  ///< pixels
    friend bool operator==(const TOptionApercuHint&, const TOptionApercuHint&) = default;
};

struct TOptionApercuHints
{
    TOptionApercuHint Feuille;  ///< sheet previews in the sheet tool window
    TOptionApercuHint Symbole;  ///< symbol previews in the symbol tool window
    friend bool operator==(const TOptionApercuHints&, const TOptionApercuHints&) = default;
};

/// The range of a number option: what the options dialog lets the user
/// enter, and what the reader keeps from the file (a value outside, from a
/// file edited by hand or damaged, takes the default). One table for both.
template <class T>
struct TPlageOption
{
    T Min;
    T Max;
};
inline constexpr TPlageOption<int> PlageBakMinutes{1, 60};
inline constexpr TPlageOption<int> PlageBakNbFichiers{1, 10};
inline constexpr TPlageOption<int> PlageNbNiveauAnnulation{5, 15};
inline constexpr TPlageOption<int> PlageTailleApercu{100, 1000};
inline constexpr TPlageOption<double> PlageFacteurZoom{0.1, 10};
inline constexpr TPlageOption<double> PlageEpaisseur{1, 5};
inline constexpr TPlageOption<double> PlageCoefJonction{0.1, 3};
/// The nine zoom presets of the zoom list and of the start option "dem1"
/// (Demarre.Zoom is an index).
inline constexpr std::array<double, 9> ZoomsPredefinis{0.2, 0.5, 0.8, 1, 1.5, 2, 4, 6, 8};
/// The four snap steps (1/100 mm) of the snap list and of "dem2"
/// (Demarre.Accro is an index).
inline constexpr std::array<int, 4> PasAccroEditeur{400, 200, 100, 50};

/// The program options, kept in the program options file (settings file kind 2).
/// A plain value record; a new one is all zero and empty, InitOptions gives the
/// defaults.
struct TOption
{
    TTableauOption<TColor, 0, 11> Couleur;

    bool PopupAction{};
    bool ConfirmerDelete{};
    bool Hint{};
    bool BtnSurgissant{};
    bool Regle{};
    bool IgnorerD{};
    bool Marge{};
    bool Export_FichierWMF{};
    bool Export_FichierEMF{};
    bool Export_FormatWMF{};
    bool CarreBr{};
    bool ToolFolVisible{};
    bool ToolComVisible{};
    bool BlocIncNom{};
    bool Grille_Zo{};
    bool LabAncrage{};
    bool HintSymbole{};
    bool IconeLang_FR{};
    bool AfficherApercuMDI{};

    /// Slot 1 is the most recent; whole paths.
    TTableauOption<QString, 1, 3> ListeDernierFichier;
    TTableauOption<QString, 1, 3> ListeDernierDossier;

    int TailleSymbole{};  ///< 1 small, 2 normal, 3 large
    TOptionCir Cir;
    TOptionTra Tra;
    TOptionSym Sym;
    TOptionBak Bak;
    QString Editeur;  ///< the text editor program
    TOptionImpression Impression;
    TOptionSouris Souris;
    TOptionEdition Edition;
    TOptionDemarre Demarre;
    TTableauOption<TOptionBtn, 1, 11> Btn;
    TOptionProxy Proxy;
    TOptionJonctions Jonction;
    TOptionApercuHints ApercuHint;

    friend bool operator==(const TOption&, const TOption&) = default;
};

/// The rule-check settings, stored with the program options.
struct TOptionVRE
{
    uint8_t Mode{};  ///< 0 transfer check, 1 simulation check, 2 writing the SPICE netlist
    bool IgnorerBrocheNonReliee{};
    bool IgnorerSortieNonReliee{};
    bool IgnorerLabelUnique{};
    bool IgnorerEmpreinte{};
    bool MasseObligatoire{};
    friend bool operator==(const TOptionVRE&, const TOptionVRE&) = default;
};

/// The live options every part of the program reads.
extern TOption Options;
/// The defaults, filled once at start-up; the reader falls back on them key by key.
extern TOption OptionsDefaut;
/// The program-wide rule-check settings.
extern TOptionVRE OptionVRE;

/// Every field to its default; the recent slots emptied; OptionVRE reset to 0.
void InitOptions(TOption& option);
/// The twelve colours to their defaults.
void InitCouleurs(TOption& option);
/// Writes Options and OptionVRE to the program options file, creating it when
/// absent; EErreurFichier when it cannot be written.
void SauverOptions();
/// Writes Options and OptionVRE as a new program options file: whatever else
/// the old file held goes. The old file is replaced in one write, so a failure
/// (EErreurFichier) leaves it whole.
void SauverOptionsNeuves();
/// Reads the program options file into Options and OptionVRE; when the file is
/// missing, Options takes the defaults and the file is written.
void ChargerOptions();
/// The "Proxy" section of Options on an open settings file.
void SauverOptionsProxy(TIniFile& fichier);
void ChargerOptionsProxy(const TIniFile& fichier);
