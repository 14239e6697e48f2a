#pragma once

#include "editor/dessinecran.h"
#include "editor/indexfeuille.h"
#include "foundation/geometrie.h"
#include "foundation/police.h"
#include "foundation/types.h"

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class TBroche;
class TCustomCourbe;
class TDessinDaT;
class TDessinDsT;
class TEntreBus;
class TFilBus;
class TJonction;
class TLabele;
class TListObjet;
class TSchema;
class TSymbole;

// The editor window's searches: which object of the active sheet lies under
// the mouse. Two kinds of point come in: a model point Pg (1/100 mm, snapped
// by the caller) for everything drawn from model lengths, and the window
// pixel Pe for texts and pictures, whose boxes depend on the screen fonts.
//
// Text boxes are measured exactly as the screen drawers write the texts:
// MesurerTexte and CalculerCadreTexte of dessinecran.h, on a measuring canvas
// of our own, so that a search never changes the window canvas's font and
// picking never drifts from the picture. Every search answers from the
// active sheet only and uses no working field of the window.
//
// Cost: the information and move modes run about ten searches per mouse
// move. Each takes the objects of the active sheet from an index of its
// document list by sheet (TIndexFeuille: made again when the list or the
// sheets changed), so that the other sheets of a long document cost nothing
// but a comparison of the list's references, and tests a box around every
// object before the exact test; a text is measured only when the mouse lies in the
// band its font's height may cover, and its size is then kept with the text
// and font it was measured for (held copies of the strings, compared by
// address), so a later move re-measures nothing that did not change. Nothing
// else is kept from one call to the next: an object changed by a tool is
// found where it now is.

/// The window's view as the searches need it: zoom, scroll position and snap
/// step. Pixel and Modele convert as TChild::SchemaVersEcran and
/// TChild::EcranVersSchema do.
struct TVueRecherche
{
    double Zoom = 1;
    /// 5 x Zoom pixels per millimetre.
    double PasReal = 5;
    int PositionH = 0;
    int PositionV = 0;
    /// The snap step (400, 200, 100 or 50).
    int Accro = 200;

    TEchelleEcran Echelle() const { return TEchelleEcran{Zoom}; }
    /// The window pixel of a model point.
    TPoint Pixel(TPoint P) const;
    /// The model point of a window pixel on the grid of step Pas (truncated
    /// after adding half a step).
    TPoint Modele(TPoint Pe, int Pas) const;
};

/// Sizes of texts in the screen fonts, measured by the screen drawers' own
/// procedure (MesurerTexte) on a canvas of this object, and kept by font and
/// text: the canvas font is fully given by the name, the style and the pixel
/// height, so the sizes stay valid at every zoom that gives the same height.
class TMesureTextes
{
public:
    TMesureTextes();
    ~TMesureTextes();
    TMesureTextes(const TMesureTextes&) = delete;
    TMesureTextes& operator=(const TMesureTextes&) = delete;

    /// Width and height in pixels of the unturned text.
    TPoint Mesurer(const TEchelleEcran& Echelle, const QString& Texte, const TPolice& Police);
    /// Texts measured so far (kept).
    int Nombre() const { return int(FTailles.size()); }

private:
    struct TCle
    {
        QString Nom;
        QString Texte;
        int Hauteur = 0;
        TFontStyles Style = 0;
        friend bool operator==(const TCle&, const TCle&) = default;
        friend size_t qHash(const TCle& c, size_t graine = 0)
        {
            return qHashMulti(graine, c.Nom, c.Texte, c.Hauteur, c.Style);
        }
    };
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TCanvasEcran> FCanvas;
    QHash<TCle, TPoint> FTailles;
};

// ---- Text boxes, as the screen writes pin texts and fields ----------------

/// The text the window shows for field N (1 to 8): field 1 of a symbol with
/// gates is followed by the active gate's bracketed letter.
QString TexteChampAffiche(const TSymbole& S, int N);
/// The alignment code of a pin name by its side and whether its font is
/// turned (any non-zero angle): haut 6 / 2, bas 6 / 0, droite 2 / 6, gauche
/// 0 / 6; a pin facing no side is written left-aligned.
int AlignementNomBroche(TSens Sens, bool Tourne);
/// The four corners (pixels) of field N's box at the view; the field need not
/// be visible.
std::array<TPoint, 4> CadreChamp(const TSymbole& S, int N, const TVueRecherche& Vue, TMesureTextes& Mesure);
/// The box of a pin's name.
std::array<TPoint, 4> CadreNomBroche(const TBroche& B, const TVueRecherche& Vue, TMesureTextes& Mesure);
/// The box of a pin's number (always left-aligned).
std::array<TPoint, 4> CadreNumBroche(const TBroche& B, const TVueRecherche& Vue, TMesureTextes& Mesure);
/// The box of a drawing's text: alignment 0 at PosT, the font's angle.
std::array<TPoint, 4> CadreTexteDat(const TDessinDaT& D, const TVueRecherche& Vue, TMesureTextes& Mesure);
/// Pe lies in the box: for a box at 0 or 90 degrees the closed rectangle of
/// corners 1 and 3 widened by one pixel (the ink of a glyph may overhang its
/// advance), otherwise the polygon of the four corners (winding rule).
bool PointDansCadre(TPoint Pe, const std::array<TPoint, 4>& Cadre, bool Droit);

// ---- Pictures ------------------------------------------------------------------

/// The window pixels A of a picture's corner Pos and B of its far corner Pos
/// + (L, H) (the sheet's and title block's images, a symbol's picture). False
/// when either cannot be computed within the integer range: files may place a
/// picture anywhere, and one whose far corner or pixels lie beyond that range
/// is left out of the window's picture by the drawers, so it is under no
/// pointer either.
bool CoinsImageEcran(const TVueRecherche& Vue, TPoint Pos, int L, int H, TPoint& A, TPoint& B);

// ---- The searches ------------------------------------------------------------

/// The searches of one window over its document's active sheet, with what
/// they keep between calls. The document is passed to every call, so that an
/// undo that replaces it needs nothing here.
class TRecherche
{
public:
    TRecherche();
    ~TRecherche();
    TRecherche(const TRecherche&) = delete;
    TRecherche& operator=(const TRecherche&) = delete;

    TMesureTextes& Mesure() { return FMesure; }

    /// A visible pin within Accro / 2 of its free end or, with SurTrait, of its
    /// line; IndSym the symbol's index in ListS, IndBro the pin's index (both
    /// -1 when nothing is found).
    TBroche* ChercherBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, int& IndSym, bool SurTrait,
                            int& IndBro);
    /// A pin whose name box holds Pe (symbols showing their pin names).
    TBroche* ChercherNomBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, TSymbole*& Sym);
    /// A pin whose number box holds Pe (symbols showing their pin numbers).
    TBroche* ChercherNumBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, TSymbole*& Sym);
    /// A visible field whose box holds Pe; NumChamp 1 to 8 (-1 when none).
    TSymbole* ChercherChamp(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, int& NumChamp);
    /// A symbol whose box without pins holds Pg.
    TSymbole* ChercherCadreSymbole(const TSchema& Sch, TPoint Pg);
    /// A symbol with a contour, arc, curve or zone edge within 100 of Pg.
    TSymbole* ChercherGraphismeSymbole(const TSchema& Sch, TPoint Pg);
    /// A symbol whose visible picture's rectangle holds Pe or lies within half
    /// the snap step of it.
    TSymbole* ChercherImageSymbole(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe);
    /// The symbol under the point: its box (unless the option detects symbols
    /// on their outlines only), a pin (IndBro, IndSym), its graphics, with
    /// AvecTextes a field (NumChamp), a pin name or number, then its picture.
    TSymbole* ChercherSymbole(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe, int& IndSym,
                              int& IndBro, int& NumChamp, bool AvecTextes);

    /// Pe on the drawing's text.
    bool PointSurDat(const TVueRecherche& Vue, TPoint Pe, const TDessinDaT& D);
    /// A drawing with text hit by its text (ptext), its function box's outline
    /// or its arrow; Genre the drawing's kind.
    TDessinDaT* ChercherDat(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe, TPositionSD& Pos,
                            int& Genre);
    /// Rectangles exactly on their outline, lines within 100, circles within
    /// 5 % of their radius (Pe on the grid of 10); arcs never.
    bool PointSurDst(const TVueRecherche& Vue, TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre,
                     const TDessinDsT& D) const;
    TDessinDsT* ChercherDst(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe, TPositionSD& Pos,
                            int& Genre) const;
    /// The same test on the active sheet's title-block drawings.
    TDessinDsT* ChercherDstCartouche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                     TPositionSD& Pos, int& Genre) const;

    /// An end (BzA1, BzA2), a control point (BzPc1, BzPc2) or the curve
    /// (BzCbe) within Accro / 4.
    static bool PointSurCourbe(const TVueRecherche& Vue, TPoint Pg, const TCustomCourbe& C, TPositionSD& Pos);
    TCustomCourbe* ChercherCourbe(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const;

    /// A wire (a bus) within Accro div 2; Pos tells an end or the inside.
    TFilBus* ChercherFil(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const;
    TFilBus* ChercherBus(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const;
    /// A bus entry: an end closer than 100 (pBout1, pBout2), else a leg within
    /// 100 (pEntre).
    TEntreBus* ChercherEntreBus(const TSchema& Sch, TPoint Pg, TPositionSD& Pos) const;
    /// The wires of the active sheet with an end exactly at Pg.
    int NombreFilsAuPoint(const TSchema& Sch, TPoint Pg) const;
    /// The first label (junction) of the active sheet closer than 100.
    TLabele* ChercherLabel(const TSchema& Sch, TPoint Pg) const;
    TJonction* ChercherJonction(const TSchema& Sch, TPoint Pg) const;

private:
    /// Pe on a text of symbol IndSym written as pin texts and fields are: the
    /// anchor Pos, the alignment, upward when the font is turned. Texte gives
    /// the text, asked (and measured) only when Pe lies in the band that any
    /// text of the font's height may cover.
    template <class FTexte>
    bool SurTexteSymbole(int IndSym, int Rang, const TVueRecherche& Vue, TPoint Pe, TPoint Pos, const TPolice& Police,
                         int Alignement, FTexte&& Texte);
    // The tests of one symbol (IndSym its index in ListS).
    int BrocheSur(const TSymbole& S, const TVueRecherche& Vue, TPoint Pg, bool SurTrait) const;
    static bool CadreSymboleSur(const TSymbole& S, TPoint Pg);
    static bool GraphismeSur(const TSymbole& S, TPoint Pg);
    int ChampSur(int IndSym, const TSymbole& S, const TVueRecherche& Vue, TPoint Pe);
    TBroche* NomBrocheSur(int IndSym, const TSymbole& S, const TVueRecherche& Vue, TPoint Pe);
    TBroche* NumBrocheSur(int IndSym, const TSymbole& S, const TVueRecherche& Vue, TPoint Pe);
    static bool ImageSur(const TSymbole& S, const TVueRecherche& Vue, TPoint Pe);
    /// The first symbol of the active sheet, in list order, that passes the
    /// test (index, symbol).
    template <class F>
    TSymbole* PremierSymbole(const TSchema& Sch, F&& Teste) const;
    /// The first object of the document list L on the active sheet, in list
    /// order, that passes the test; Index is L's.
    template <class T, class F>
    static T* PremierSurFolio(TIndexFeuille& Index, const TListObjet& L, const TSchema& Sch, F&& Teste);
    /// The size of a text of a symbol, kept in the symbol's slot Rang (fields
    /// 0 to 7, then two per pin) while its text and font are those measured.
    TPoint TailleTexteSymbole(int IndSym, int Rang, const TVueRecherche& Vue, const QString& Texte,
                              const TPolice& Police);
    TFilBus* ChercherFilBus(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos, int Tipe) const;

    /// What was measured for one text: the text and font name are held (so
    /// their data cannot change under the same address), the size kept.
    struct TTexteMesure
    {
        QString Texte;
        QString Nom;
        int Hauteur = -1;
        TFontStyles Style = 0;
        TPoint Taille;
    };
    TMesureTextes FMesure;
    /// The objects of each searched document list by sheet, kept between
    /// searches while the list and the sheets stay the same.
    mutable TIndexFeuille FIndexS, FIndexF, FIndexLa, FIndexJ, FIndexE, FIndexDat, FIndexDst, FIndexDcb;
    /// Per symbol index of ListS, per text slot.
    std::vector<std::vector<TTexteMesure>> FTextesSymboles;
};
