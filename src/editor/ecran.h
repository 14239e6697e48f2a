#pragma once

#include "editor/dessinecran.h"
#include "foundation/types.h"

#include <QImage>

class TArc;
class TBroche;
class TContour;
class TCustomCourbe;
class TDessinDaT;
class TDessinDsT;
class TEntreBus;
class TFolio;
class TFilBus;
class TJonction;
class TLabele;
class TListObjet;
class TLogoDV;
class TMiniDessin;
class TSchema;
class TSymbole;
class TTexte;
class TVRE;
class TZoneDessin;
class TZoneNote;
class TZoneTexte;
struct TTexteEcran;

// The editor window's own drawing of the objects of its active sheet, in the
// draw modes of dessinecran.h: symbols with their pictures, zones, contours,
// arcs, curves, mini drawings, texts, pins and fields; wires, buses, bus
// entries, junctions, labels, texts, drawings with and without text,
// curves, images, text zones, notes, the origin mark and the rule-check
// markers. Printing and previews draw with the model's drawers instead.
//
// Every drawer draws nothing for an object of another sheet. Texts land
// where boitestexte.h places them, so the searches pick what is drawn.
// A part of an object whose pixels leave the integer range is left out, the
// rest being drawn.

/// The object lists one call of DessinerListes draws, each may be absent:
/// a document's, a block's, or a single symbol being placed.
struct TListesEcran
{
    const TListObjet* Logos = nullptr;
    const TListObjet* Symboles = nullptr;
    const TListObjet* FilsBus = nullptr;
    const TListObjet* EntreBus = nullptr;
    const TListObjet* Jonctions = nullptr;
    const TListObjet* Labels = nullptr;
    const TListObjet* Dst = nullptr;
    const TListObjet* Dat = nullptr;
    const TListObjet* Courbes = nullptr;
    const TListObjet* Textes = nullptr;
    const TListObjet* ZonesTexte = nullptr;
    const TListObjet* Notes = nullptr;
};

/// The twelve lists of a document.
TListesEcran ListesDocument(const TSchema& ASchema);

/// The highlighted objects of a window (references).
struct TSurbrillance
{
    const TListObjet* Symboles = nullptr;
    const TListObjet* FilsBus = nullptr;
    const TListObjet* Jonctions = nullptr;
    const TListObjet* Labels = nullptr;
    const TListObjet* EntreBus = nullptr;
};

/// The picture a note shows, stretched into its box.
const QImage& ImageNote();

/// The drawers of one window's canvas at its scale, scroll position and
/// active sheet. Cheap to make: one per paint or per tool step.
class TDessinEcran
{
public:
    /// The active sheet and the title-block field values come from ASchema.
    TDessinEcran(TCanvasEcran& E, const TEchelleEcran& AEchelle, const TSchema& ASchema);

    TCanvasEcran& Canvas() { return E; }
    const TEchelleEcran& Echelle() const { return FEchelle; }
    int FolioActif() const { return FFolio; }

    // ---- symbols ----
    void DessinerSymbole(const TSymbole& S, int Mode);
    void DessinerImageSymbole(const TSymbole& S, int Mode);
    void DessinerZoneSymbole(const TZoneDessin& Z, int Mode);
    void DessinerConnexion(const TContour& C, int Mode);
    void DessinerArc(const TArc& A, int Mode);
    void DessinerCourbeBezier(const TCustomCourbe& C, int Mode, bool AvecPoints);
    /// An arrow head of size a pixels (2a long, 2a wide) with its tip at T,
    /// pointing from S; nothing when S = T.
    void DessinerFleche(TPoint S, TPoint T, TColor Couleur, int Mode, TBrushStyle Brosse, int a);
    void DessinerPointsControle(const TCustomCourbe& C, int Mode);
    void DessinerMiniDessin(const TMiniDessin& M, int Mode);
    void DessinerBroche(const TSymbole& S, const TBroche& B, int Mode);
    void DessinerNomBroche(const TBroche& B, int Mode);
    void DessinerNumBroche(const TBroche& B, int Mode);
    /// Field N (1 to 8) of a symbol.
    void DessinerChamp(const TSymbole& S, int N, int Mode);
    /// A text of a symbol: those that stay off paper ("Invisible [Encadré]",
    /// "Invisible [Grisé]") show on screen as any text; "Invisible [Caché]"
    /// does not.
    void DessinerTexteSymbole(const TTexte& T, int Mode);

    // ---- wiring, texts, drawings ----
    void DessinerListes(const TListesEcran& L, int Mode, bool Cadre);
    void DessinerFilBus(const TFilBus& F, int Mode);
    void DessinerEntreBus(const TEntreBus& En, int Mode);
    void DessinerJonction(const TJonction& J, int Mode);
    void DessinerLabel(const TLabele& L, int Mode, bool Cadre);
    void DessinerTexte(const TTexte& T, int Mode, bool Cadre);
    void DessinerDst(const TDessinDsT& D, int Mode);
    void DessinerDat(const TDessinDaT& D, int Mode, bool Cadre);
    void DessinerCadreDat(const TDessinDaT& D, int Mode);
    void DessinerFlecheDat(TPoint S, TPoint T, TColor Couleur, int Mode);
    void DessinerTexteDat(const TDessinDaT& D, int Mode, bool Cadre);
    void DessinerCourbe(const TCustomCourbe& C, int Mode, bool AvecPoints);
    /// The origin mark in that colour (copy mode).
    void DessinerOrigine(TColor Couleur);
    void DessinerMarqueVRE(const TVRE& V);
    /// The reference frames' drawings and texts, then the title block's
    /// images, drawings and visible texts of a sheet, in own colours.
    void DessinerCartouche(const TFolio& F);

    // ---- images, text zones, notes, highlights ----
    void DessinerLogo(const TLogoDV& L, int Mode);
    void DessinerCadreLogo(const TLogoDV& L, bool Stylo, int Mode);
    void DessinerZoneTexte(const TZoneTexte& Z, int Mode, bool Cadre);
    void DessinerNote(const TZoneNote& N, int Mode);
    void DessinerCadreNote(const TZoneNote& N, bool Stylo);
    /// Highlighted symbols, wires and buses, junctions, labels, bus entries,
    /// in that order, in the highlight mode.
    void DessinerSurbrillance(const TSurbrillance& S);

private:
    int Taille(int V) const { return FEchelle.TailleEcran(V); }
    TPoint Px(TPoint P) const { return FEchelle.VersEcran(P); }
    /// Pen and font set-up of a text drawn in a mode (1, 2, 4); the text at
    /// its anchor.
    void Ecrire(const TTexteEcran& T, int Mode, TColor Couleur);
    /// Whether a symbol's graphics and pins may show on the canvas.
    bool CorpsVisible(const TSymbole& S);
    /// The four sides of a rectangle A-B in a line pattern from a pen style.
    void CotesRectangle(TPoint A, TPoint B, TPenStyle StyleR);
    /// The rounded rectangle (or ellipse) of a drawing without text.
    void DessinerRondDst(const TDessinDsT& D, int Mode, bool Ellipse);

    TCanvasEcran& E;
    TEchelleEcran FEchelle;
    const TSchema& FSch;
    int FFolio;
    int FPas;
    /// Drawing the sheet's own frames and title block: no sheet test.
    bool FSansFolio = false;
};
