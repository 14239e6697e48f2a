#pragma once

#include "foundation/option.h"
#include "foundation/pointille.h"
#include "foundation/types.h"

#include <cstdint>

// The rendering state of every drawing outside the editor window (printing,
// PDF, clipboard pictures, previews): scale and offset from the model
// (1/100 mm) to device pixels, the colour policy and the methods of images.
// A drawing pass is: DebuterPasseDessin with a complete state, then the object
// drawers, which only read it.

/// Kind of output of a drawing pass.
enum TSortieCanvas : uint8_t {
    scEcran,       ///< clipboard, placement dialog and footprint chooser previews
    scImpression,  ///< printer, symbol preview, block-file picture
    scApercu,      ///< sheet previews, symbol library browser
    scPDF
};

/// The rendering state. Every field is zero at program start.
struct TParamCanvas
{
    /// Pixels per millimetre: pixels = model units x Zoom / 100.
    double Zoom = 0;
    TNiveauGris Mode = ngNB;
    /// Every colour that goes through CouleurSelonMode becomes white.
    bool Effacer = false;
    int DecalageX = 0;  ///< pixels added after scaling
    int DecalageY = 0;
    TSortieCanvas Sortie = scEcran;
    double FacteurTrait = 0;  ///< on every line width
    /// With PDF output, positive font heights are negated (character height
    /// instead of cell height).
    bool HauteurNegative = false;
    int MethodeTexteVertical = 0;  ///< 1 to 3, see DessinerTexteOriente
    /// Per image kind: 1 stretched draw (a direct transparent transfer for a
    /// transparent PNG), 2 device-independent transfer, 3 (transparent PNG
    /// only) transparent parts made white; any other value draws nothing.
    int MethodeBMP = 0;
    int MethodeJPG = 0;
    int MethodePNG = 0;
    int MethodePNGTransparent = 0;
    int MethodeSVG = 0;
    TColor CouleurFond = 0;  ///< background of the target, the gaps of dotted pens
    /// True: objects in their own colours; false: objects that carry a colour
    /// in CouleurDefaut (filled zones only when their ColorDef is set).
    bool CouleurPropre = false;
    TColor CouleurDefaut = 0;
    /// Junction diameter policy of the wiring previews.
    TOptionJonction Jonction;
    /// Factor on the font height of object texts: 0.882 for PDF, 1 otherwise.
    double FacteurTexte = 0;

    friend bool operator==(const TParamCanvas&, const TParamCanvas&) = default;
};

/// The program-wide rendering state; written only by DebuterPasseDessin.
extern TParamCanvas ParamCanvas;

/// Fixed font-height factor of symbol fields, pin names and numbers, cross
/// references and wiring texts; PDF object texts use it too.
inline constexpr double FacteurPolice = 0.882;

/// A complete state for a pass on `sortie` at `zoom` with those offsets, every
/// other field at the common value: colour, no erasing, line factor 1, every
/// method 1, white background, own colours with the default colour black,
/// text factor 1, and for PDF the negated font heights and the text factor
/// 0.882. Callers change what differs before starting the pass.
TParamCanvas ParamCanvasPasse(TSortieCanvas sortie, double zoom, int decalageX, int decalageY);

// The passes of the program, one per caller, each complete. Callers pass the
// option values they use (Options.Impression, Options.Couleur[1],
// Options.Jonction.Impression or .Affichage, Options.Edition).

/// Printing at `zoom` printer pixels per mm with the print dialog's colour
/// policy and the options' print methods; own colours, default colour the
/// symbol colour.
TParamCanvas ParamCanvasImpression(double zoom, int decalageX, int decalageY, TNiveauGris mode,
                                   const TOptionImpression& methodes, TColor couleurSymbole, TOptionJonction jonction);
/// A PDF file: as printing, with negated font heights and the text factor
/// 0.882.
TParamCanvas ParamCanvasPDF(double zoom, int decalageX, int decalageY, TNiveauGris mode,
                            const TOptionImpression& methodes, TColor couleurSymbole, TOptionJonction jonction);
/// A clipboard picture: screen output without offsets, the edit options'
/// colour policy and line factor, every image method 1.
TParamCanvas ParamCanvasPressePapiers(double zoom, TNiveauGris mode, double facteurTrait, TColor couleurSymbole,
                                      TOptionJonction jonction);
/// A sheet preview: the page corner (400, 400) at the picture's corner, on a
/// white or, for the second preview form, a silver background.
TParamCanvas ParamCanvasApercuFolio(double zoom, TColor fond, TColor couleurSymbole, TOptionJonction jonction);
/// A symbol preview fitted to a box, on a pale yellow background.
TParamCanvas ParamCanvasApercuSymbole(double zoom, int decalageX, int decalageY);
/// The symbol library browser: silver background, default colour blue.
TParamCanvas ParamCanvasBibliotheque(double zoom, int decalageX, int decalageY);
/// The symbol placement dialog: screen output on silver.
TParamCanvas ParamCanvasPlacement(double zoom, int decalageX, int decalageY, TColor couleurSymbole);
/// The footprint chooser: screen output on silver, everything in fuchsia.
TParamCanvas ParamCanvasEmpreinte(double zoom, int decalageX, int decalageY);
/// A block-file picture: printer output on white, default colour blue.
TParamCanvas ParamCanvasImageBloc(double zoom, int decalageX, int decalageY);

/// Starts a drawing pass: the whole rendering state is replaced, so nothing
/// of an earlier pass (an image method, an offset, a colour policy) carries
/// over.
void DebuterPasseDessin(const TParamCanvas& etat);

/// Round(ALongueur x Zoom / 100), ties to even; ERangeError outside 32 bits.
int LongueurEcran(double ALongueur);
/// The pixel of a model point: scaled, rounded and offset; ERangeError or
/// EIntOverflow outside 32 bits.
TPoint PointEcran(TPoint P);
/// White when erasing; else black (ngNB), the grey of the colour (ngNG) or
/// the colour itself (ngColor).
TColor CouleurSelonMode(TColor AColor);
/// The colour of a text under the colour policy: as CouleurSelonMode, but
/// texts ignore the erase flag.
TColor CouleurTexteSelonMode(TColor AColor);
/// The colour an object that carries AColor is drawn in: its own or the
/// default colour, under the colour policy.
TColor CouleurObjet(TColor AColor);
/// The same for a filled zone: the default colour only when ColorDef is set
/// and objects are not drawn in their own colours.
TColor CouleurZone(TColor AColor, bool AColorDef);
/// -AHauteur for PDF output with negated heights and a positive AHauteur.
int HauteurPoliceSortie(int AHauteur);
