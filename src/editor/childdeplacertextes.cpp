/*
 * Handles pressing, dragging and releasing texts, text zones, notes, drawings and curves in the
 * editor window, along with the hit tests, the drawing-order menu and the title-block overlay.
 * Each drag runs through a Down, Move and Up handler that share the window's state: Nw, Old,
 * Decal, P1, Valide, IndiceDep, PosDeplacer, Retour, CopieDeplacer and DeplacerAvecSauver. Down
 * takes an undo snapshot or a copy of the object, draws the object once, installs the Retour
 * feedback lambda and draws it. Move turns the pointer into a sheet point and changes the model
 * inside BougerRetour only when that point changed. Up erases the feedback, clears Retour, draws
 * the object once more and resets Valide and IndiceDep. Escape goes through AbandonnerDeplacer,
 * which either undoes the snapshot or restores the copy.
 */
#include "editor/boitestexte.h"
#include "editor/child.h"
#include "editor/ecran.h"
#include "foundation/arith.h"
#include "foundation/fichiers.h"
#include "foundation/geometrie.h"
#include "foundation/messages.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/zonenote.h"

#include <QAction>
#include <QMenu>
#include <cmath>
#include <cstdlib>

// The move handlers of texts (the title block's too), text zones, notes,
// drawings without and with text and curves, with the searches they need,
// the drawing-order popup and the title-block overlay.
//
// As for the wiring objects, the model follows the pointer during the drag
// and the ghost is the window's feedback (Retour). Title-block objects are
// drawn by the repaint with their title block: their ghosts are drawn from
// copies placed on the active sheet.

namespace {

/// A copy of a title-block object that the window's drawers draw on the
/// active sheet.
template <class T>
std::unique_ptr<T> SurFolio(const T& AObjet, int AFolio)
{
    // The caller owns the copy through the returned pointer, and it is freed right after the draw
    // call that uses it, so every redraw copies the original with its current position.
    std::unique_ptr<T> c(AObjet.Dupliquer());
    c->SetFolio(AFolio);
    return c;
}

bool Ctrl(const TEvenementSouris& E)
{
    // The field named Shift carries the whole modifier set; a Ctrl press makes the Down handlers
    // follow a web link instead of starting a drag.
    return E.Shift.testFlag(Qt::ControlModifier);
}

/// The side or corner APos of the box A1-A2 taken to P (a side sets one
/// coordinate, a corner two).
void TirerCoteOuAngle(TPoint& A1, TPoint& A2, TPositionSD APos, TPoint P)
{
    // Example: with A1 = (0,0), A2 = (100,50) and angle2 taken to P = (20,70), the box becomes A1
    // = (20,0), A2 = (100,70). Any other position, pEntre for instance, leaves the box unchanged.
    switch (APos) {
    case cote1:
        A1.X = P.X;
        break;
    case cote2:
        A2.Y = P.Y;
        break;
    case cote3:
        A2.X = P.X;
        break;
    case cote4:
        A1.Y = P.Y;
        break;
    case angle1:
        A1 = P;
        break;
    case angle2:
        A1.X = P.X;
        A2.Y = P.Y;
        break;
    case angle3:
        A2 = P;
        break;
    case angle4:
        A2.X = P.X;
        A1.Y = P.Y;
        break;
    default:
        break;
    }
}

// The note's fixed box, 1/100 mm.
constexpr int LargeurNote = 480;
// ChercherNote tests a point against this box, starting at the note's Pos and growing in positive
// X and Y.
constexpr int HauteurNote = 800;

}  // namespace

// ---- searches ----

TZoneTexte* TChild::ChercherZoneTexte(TPoint Pe)
{
    // Takes a screen point and looks only at zones of the active sheet; it returns the first zone
    // in list order whose screen rectangle holds the point, or nullptr.
    const int fa = Sch->Dive.FActif;
    const TEchelleEcran ech = Echelle();
    for (TAncetre* o : Sch->ListZt) {
        auto* z = static_cast<TZoneTexte*>(o);
        if (!z || z->Folio() != fa)
            continue;
        // As for texts: no line is wider than its length plus one times
        // twice the font's pixel height, nor taller than twice that height,
        // so a zone far from the point is not measured.
        TPoint ancre;
        SchemaVersEcran(z->Pos, ancre);
        // The absolute value is taken because a font height can be negative. Example: if
        // TailleEcran returns 12, h = 28, and a line of 5 characters gives a width bound of (5 +
        // 1) * 28 = 168 pixels.
        const int64_t h = 2 * std::abs(int64_t(TailleEcran(z->Police.Haut))) + 4;
        int64_t largeur = 0;
        bool tab = false;
        for (const QString& l : z->Line) {
            // 64-bit arithmetic keeps long lines or large fonts from overflowing the bound.
            largeur = std::max(largeur, (int64_t(l.size()) + 1) * h);
            tab = tab || l.contains(u'\t');
        }
        // A tab can widen a line beyond the estimate, so a zone holding a tab is always measured
        // exactly. Other zones are skipped when the point lies farther than the width bound to
        // either side of the anchor, more than 4 pixels above it, or below h times the number of
        // lines.
        if (!tab
            && (std::abs(int64_t(Pe.X) - ancre.X) > largeur || int64_t(Pe.Y) < int64_t(ancre.Y) - 4
                || int64_t(Pe.Y) > ancre.Y + h * z->Line.size()))
            continue;
        // The exact test uses inclusive bounds on the zone's real screen rectangle.
        const TRectPixel r = RectZoneTexteEcran(*z, ech);
        const TPoint a = r.HautGauche(), b = r.BasDroite();
        if (Pe.X >= a.X && Pe.X <= b.X && Pe.Y >= a.Y && Pe.Y <= b.Y)
            return z;
    }
    return nullptr;
}

// Unlike the other searches, this one takes a sheet point in 1/100 mm, not a screen point. The
// first note of the active sheet that holds it wins.
TZoneNote* TChild::ChercherNote(TPoint Pg)
{
    const int fa = Sch->Dive.FActif;
    for (TAncetre* o : Sch->ListZn) {
        auto* n = static_cast<TZoneNote*>(o);
        if (n && n->Folio() == fa && Pg.X >= n->Pos.X && Pg.X <= n->Pos.X + LargeurNote && Pg.Y >= n->Pos.Y
            && Pg.Y <= n->Pos.Y + HauteurNote)
            return n;
    }
    return nullptr;
}

// Returns nullptr when there is no active sheet. Otherwise it returns the first title-block text
// whose screen rectangle holds the point, bounds included.
TTexte* TChild::ChercherTexteCartouche(TPoint Pe)
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return nullptr;
    for (TAncetre* o : f->LCartoucheTex) {
        auto* t = static_cast<TTexte*>(o);
        if (!t)
            continue;
        TPoint a, b;
        RectTexte(*t, a, b);
        if (Pe.X >= a.X && Pe.X <= b.X && Pe.Y >= a.Y && Pe.Y <= b.Y)
            return t;
    }
    return nullptr;
}

// ---- web links ----

void TChild::SuivreLienInternet(bool ATrouve, const QString& ALien)
{
    // IndiceDep returns to 0, as each Up handler leaves it, so nothing after a Ctrl-click is
    // treated as part of a drag.
    IndiceDep = 0;
    SuivreLienWeb(ATrouve, ALien);
}

// ---- texts ----

void TChild::SaisirTexte(const TEvenementSouris& E, TPoint APos, const QString& AOp)
{
    // Setting DeplacerAvecSauver makes Escape undo this snapshot. Decal holds the offset between
    // the press and the object's anchor on screen, so the anchor keeps that offset and does not
    // jump to the pointer. Example: anchor at (100,200) and press at (110,205) give Decal =
    // (10,5); with the pointer at (150,240), the anchor goes to the sheet point of (140,235).
    Sauver(AOp);
    DeplacerAvecSauver = true;
    SchemaVersEcran(APos, P1);
    Decal = TPoint(E.X - P1.X, E.Y - P1.Y);
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    // Old equals Nw, so a Move that has not left this sheet point does nothing.
    Old = Nw;
    Valide = true;
}

void TChild::DeplacerTexteDown(const TEvenementSouris& E)
{
    if (Ctrl(E)) {
        QString lien;
        // Only the first line of the text is checked for a web address.
        const bool trouve = EstAdresseWeb(T_mem->Text[0], lien);
        SuivreLienInternet(trouve, lien);
        return;
    }
    SaisirTexte(E, T_mem->Pos, QStringLiteral("Déplacer un texte"));
    const int fa = Sch->Dive.FActif;
    // A title-block text is drawn through a copy placed on the active sheet; any other text is
    // drawn as it is.
    if (DeplacerCartouche)
        DessinerSousRetour([this, fa](TDessinEcran& d) { d.DessinerTexte(*SurFolio(*T_mem, fa), 1, false); });
    else
        DessinerSousRetour([this](TDessinEcran& d) { d.DessinerTexte(*T_mem, 1, false); });
    // The frame is worked out from T_mem's position each time the feedback is drawn, in pmNot pen
    // mode, so drawing it a second time at the same place brings the pixels back.
    Retour = [this](TCanvasEcran& C) { DessinerCadreTexte(C, PlacerTexte(*T_mem, Echelle()).Cadre(), pmNot); };
    DessinerRetour();
}

void TChild::DeplacerTexteMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    if (Nw == Old)
        return;
    // The position is set inside the lambda handed to BougerRetour, so the frame follows the
    // model.
    BougerRetour([this] { T_mem->Pos = Nw; });
    Old = Nw;
}

void TChild::DeplacerTexteUp(const TEvenementSouris& E)
{
    // This last feedback draw has to come before Retour is cleared, or the frame of the last
    // position would stay on screen.
    DessinerRetour();
    Retour = nullptr;
    // The final position comes from the release point itself, not from the last Nw.
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, T_mem->Pos, 0);
    // A title-block text is drawn with its title block, so the whole window is repainted; any
    // other text is just drawn again.
    if (DeplacerCartouche)
        Rafraichir(false);
    else
        DessinerSurEcran([this](TDessinEcran& d) { d.DessinerTexte(*T_mem, 2, false); });
    Valide = false;
    IndiceDep = 0;
}

// ---- text zones ----

void TChild::DeplacerZoneTexteDown(const TEvenementSouris& E)
{
    if (Ctrl(E)) {
        QString lien;
        // Ctrl-click on a zone follows its web link, if it has one, instead of moving it.
        const bool trouve = Zt_mem->HasLienWeb(lien);
        SuivreLienInternet(trouve, lien);
        return;
    }
    SaisirTexte(E, Zt_mem->Pos, QStringLiteral("Déplacer une zone de texte"));
    DessinerSousRetour([this](TDessinEcran& d) { d.DessinerZoneTexte(*Zt_mem, 1, false); });
    // The feedback draws the whole zone at its current position, not just a frame.
    Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerZoneTexte(*Zt_mem, 0, true); };
    DessinerRetour();
}

void TChild::DeplacerZoneTexteMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    if (Nw == Old)
        return;
    BougerRetour([this] { Zt_mem->Pos = Nw; });
    Old = Nw;
}

void TChild::DeplacerZoneTexteUp(const TEvenementSouris& E)
{
    DessinerRetour();
    Retour = nullptr;
    // As for texts, the zone ends where the release point puts it, with the press offset taken
    // off.
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Zt_mem->Pos, 0);
    DessinerSurEcran([this](TDessinEcran& d) { d.DessinerZoneTexte(*Zt_mem, 2, false); });
    Valide = false;
    IndiceDep = 0;
}

// ---- notes ----

void TChild::DeplacerNoteDown(const TEvenementSouris& E)
{
    if (Ctrl(E)) {
        QString lien;
        // As for zones, Ctrl-click follows the note's web link.
        const bool trouve = Zn_mem->HasLienWeb(lien);
        SuivreLienInternet(trouve, lien);
        return;
    }
    SaisirTexte(E, Zn_mem->Pos, QStringLiteral("Déplacer une note"));
    DessinerSousRetour([this](TDessinEcran& d) { d.DessinerNote(*Zn_mem, 1); });
    Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerNote(*Zn_mem, 0); };
    DessinerRetour();
}

void TChild::DeplacerNoteMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    if (Nw == Old)
        return;
    BougerRetour([this] { Zn_mem->Pos = Nw; });
    Old = Nw;
}

void TChild::DeplacerNoteUp(const TEvenementSouris& E)
{
    DessinerRetour();
    Retour = nullptr;
    // The note lands where the release puts it, minus Decal.
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Zn_mem->Pos, 0);
    DessinerSurEcran([this](TDessinEcran& d) { d.DessinerNote(*Zn_mem, 2); });
    Valide = false;
    IndiceDep = 0;
}

// A move with an undo name takes its snapshot; one without (a kind the
// program does not name) keeps a copy of the object for Escape.
void TChild::SauverOuCopierDeplacer(const QString& ANom, const TAncetre& AObjet)
{
    // An empty name means an unnamed kind: the copy goes into CopieDeplacer and DeplacerAvecSauver
    // is left as it stands.
    if (ANom.isEmpty()) {
        CopieDeplacer.reset(AObjet.Dupliquer());
    } else {
        Sauver(ANom);
        DeplacerAvecSauver = true;
    }
}

// ---- drawings without text ----

void TChild::DeplacerDstDown(const TEvenementSouris& E)
{
    QString nom;
    // Only rectangles, rounded rectangles, lines and circles get a name and an undo snapshot; any
    // other kind keeps an empty name and gets a copy instead.
    switch (Dst_mem->Tipe) {
    case dst_rect:
        nom = QStringLiteral("Déplacer un rectangle");
        break;
    case dst_recA:
        nom = QStringLiteral("Déplacer un rectangle arrondi");
        break;
    case dst_lign:
        nom = QStringLiteral("Déplacer une ligne");
        break;
    case dst_cerc:
        nom = QStringLiteral("Déplacer un cercle");
        break;
    default:
        break;
    }
    SauverOuCopierDeplacer(nom, *Dst_mem);
    const int fa = Sch->Dive.FActif;
    const bool cartouche = DeplacerCartouche;
    // The sheet index and the title-block flag are captured at the press, so every feedback draw
    // during the drag uses the same choice.
    const auto dessiner = [this, fa, cartouche](TDessinEcran& d, int AMode) {
        if (cartouche)
            d.DessinerDst(*SurFolio(*Dst_mem, fa), AMode);
        else
            d.DessinerDst(*Dst_mem, AMode);
    };
    DessinerSousRetour([dessiner](TDessinEcran& d) { dessiner(d, 1); });
    Retour = [this, dessiner](TCanvasEcran& C) {
        TDessinEcran d = Dessinateur(C);
        dessiner(d, 0);
    };
    // Drawings use no Decal: Nw is the pointer's own sheet point, and moves apply the change
    // between two events.
    EcranVersSchema(E.X, E.Y, Nw, 0);
    Old = Nw;
    Valide = true;
    // The dragged end of a line is always A2.
    if (IndiceDep == 111 && PosDeplacer == pBout1) {
        Dst_mem->Permuter();
        PosDeplacer = pBout2;
    }
    DessinerRetour();
}

void TChild::DeplacerDstMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    // dep is the step since the previous event, used for moves of the whole drawing.
    const TPoint dep(Nw.X - Old.X, Nw.Y - Old.Y);
    if (E.Boutons.testFlag(Qt::LeftButton)) {
        BougerRetour([this, dep] {
            TDessinDsT& d = *Dst_mem;
            // The shape before this step is kept so it can be restored if the new one is refused.
            const TPoint a1 = d.A1, a2 = d.A2;
            // 110 drags a side or corner and 111 moves the whole drawing or sets A2. Any other
            // index sets a radius from the centre to the pointer, snaps it to the grid and keeps a
            // square box around the centre. Example: centre (1000,1000) and pointer (1300,1400)
            // give r = 500 before snapping, so A1 = (500,500) and A2 = (1500,1500).
            switch (IndiceDep) {
            case 110:
                TirerCoteOuAngle(d.A1, d.A2, PosDeplacer, Nw);
                break;
            case 111:
                if (PosDeplacer == pEntre)
                    d.Deplacer(dep);
                else
                    d.A2 = Nw;
                break;
            default: {
                const TPoint c = d.Centre();
                int r = int(std::lrint(std::hypot(double(Nw.X - c.X), double(Nw.Y - c.Y))));
                AlignerCoordonneeSurGrille(r, Accro);
                d.A1 = TPoint(c.X - r, c.Y - r);
                d.A2 = TPoint(c.X + r, c.Y + r);
                break;
            }
            }
            // A reshape never leaves a degenerate drawing: the last valid
            // shape stays. A rectangle of no width or no height counts as
            // degenerate here, so that a side dragged onto the opposite one
            // is refused.
            const bool plat = IndiceDep == 110 && (d.A1.X == d.A2.X || d.A1.Y == d.A2.Y);
            if (plat || !d.DessinValide()) {
                d.A1 = a1;
                d.A2 = a2;
            }
        });
    } else if (E.Boutons.testFlag(Qt::RightButton)) {
        // With the right button, the whole drawing moves whatever part was pressed.
        BougerRetour([this, dep] { Dst_mem->Deplacer(dep); });
    }
    Old = Nw;
}

void TChild::DeplacerDstUp(const TEvenementSouris& E)
{
    (void)E;
    DessinerRetour();
    Retour = nullptr;
    Dst_mem->Ordonner();
    if (DeplacerCartouche)
        Rafraichir(false);
    else
        DessinerSurEcran([this](TDessinEcran& d) { d.DessinerDst(*Dst_mem, 2); });
    Valide = false;
    IndiceDep = 0;
}

// ---- drawings with text ----

void TChild::DeplacerDatDown(const TEvenementSouris& E)
{
    // In a right-button drag, the whole drawing is drawn once before any feedback.
    if (DeplacerDroit)
        DessinerSousRetour([this](TDessinEcran& d) { d.DessinerDat(*Dat_mem, 1, false); });
    QString nom;
    // Only functional blocks, currents and voltages are named; any other kind gets a copy for
    // Escape through SauverOuCopierDeplacer.
    switch (Dat_mem->Tipe) {
    case dat_fct:
        nom = QStringLiteral("Déplacer un bloc fonctionnel");
        break;
    case dat_flI:
        nom = QStringLiteral("Déplacer un courant");
        break;
    case dat_flV:
    case dat_flD:
        nom = QStringLiteral("Déplacer une tension");
        break;
    default:
        break;
    }
    SauverOuCopierDeplacer(nom, *Dat_mem);
    // Mode 120 moves only the drawing's text: as for plain texts, the offset from the text anchor
    // PosT is kept.
    if (IndiceDep == 120) {
        SchemaVersEcran(Dat_mem->PosT, P1);
        Decal = TPoint(E.X - P1.X, E.Y - P1.Y);
        DessinerSousRetour([this](TDessinEcran& d) {
            d.DessinerCadreDat(*Dat_mem, 4);
            d.DessinerTexteDat(*Dat_mem, 1, false);
        });
        Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerTexteDat(*Dat_mem, 0, true); };
    } else if (DeplacerDroit || IndiceDep == 124 || IndiceDep == 125) {
        if (!DeplacerDroit)
            DessinerSousRetour([this](TDessinEcran& d) { d.DessinerDat(*Dat_mem, 1, false); });
        // Dragged with the right button, the text frames are left out.
        const bool cadres = !DeplacerDroit;
        Retour = [this, cadres](TCanvasEcran& C) {
            TDessinEcran d = Dessinateur(C);
            if (cadres)
                d.DessinerDat(*Dat_mem, 0, true);
            else
                d.DessinerCadreDat(*Dat_mem, 0);
        };
    } else {
        // Any other mode reshapes the drawing, so only its frame is shown.
        DessinerSousRetour([this](TDessinEcran& d) { d.DessinerCadreDat(*Dat_mem, 1); });
        Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerCadreDat(*Dat_mem, 0); };
    }
    if (IndiceDep == 120)
        EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    else
        EcranVersSchema(E.X, E.Y, Nw, 0);
    Old = Nw;
    Valide = true;
    DessinerRetour();
}

void TChild::DeplacerDatMove(const TEvenementSouris& E)
{
    const bool gauche = E.Boutons.testFlag(Qt::LeftButton);
    // Decal applies only to a left drag of the text; a right drag takes the raw pointer so that
    // dep moves the whole drawing.
    if (gauche && IndiceDep == 120)
        EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    else
        EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    const TPoint dep(Nw.X - Old.X, Nw.Y - Old.Y);
    if (gauche) {
        BougerRetour([this, dep] {
            TDessinDaT& d = *Dat_mem;
            // 120 places the text, 121 drags a side or corner, 122 and 123 set one end each, and
            // any other index moves the whole drawing by dep.
            switch (IndiceDep) {
            case 120:
                d.PosT = Nw;
                break;
            case 121:
                TirerCoteOuAngle(d.A1, d.A2, PosDeplacer, Nw);
                break;
            case 122:
                d.A1 = Nw;
                break;
            case 123:
                d.A2 = Nw;
                break;
            default:
                d.Deplacer(dep);
                break;
            }
        });
    } else if (E.Boutons.testFlag(Qt::RightButton)) {
        BougerRetour([this, dep] { Dat_mem->Deplacer(dep); });
    }
    Old = Nw;
}

void TChild::DeplacerDatUp(const TEvenementSouris& E)
{
    (void)E;
    DessinerRetour();
    Retour = nullptr;
    // Ordonner runs only after the reshapes of modes 121 to 123, not after a plain move or a text
    // move.
    if (IndiceDep >= 121 && IndiceDep <= 123)
        Dat_mem->Ordonner();
    // The whole drawing again: the highlight of a text move goes with it.
    DessinerSurEcran([this](TDessinEcran& d) {
        d.DessinerCadreDat(*Dat_mem, 2);
        d.DessinerDat(*Dat_mem, 2, false);
    });
    Valide = false;
    IndiceDep = 0;
}

// ---- curves ----

void TChild::DeplacerCourbeDown(const TEvenementSouris& E)
{
    // A curve move takes no undo snapshot: Escape gives back this copy.
    CopieDeplacer.reset(Dcb_mem->Dupliquer());
    // P3 keeps the press point so that Up can tell a click from a drag.
    EcranVersSchema(E.X, E.Y, Nw, 0);
    Old = Nw;
    P3 = Nw;
    Valide = true;
    // Any press but the left button alone stops here with Retour still null, and Move and Up then
    // skip the drag.
    if (!E.Exactement(Qt::LeftButton))
        return;
    // point is true when a handle is pressed rather than the curve itself; the feedback gets it as
    // its last argument.
    const bool point = PosDeplacer != BzCbe;
    DessinerSousRetour([this](TDessinEcran& d) {
        d.DessinerPointsControle(*Dcb_mem, 1);
        d.DessinerCourbe(*Dcb_mem, 1, false);
    });
    Retour = [this, point](TCanvasEcran& C) { Dessinateur(C).DessinerCourbe(*Dcb_mem, 0, point); };
    DessinerRetour();
}

void TChild::DeplacerCourbeMove(const TEvenementSouris& E)
{
    // The left button alone with no modifier drags. Anything else only picks the cursor code from
    // what lies under the pointer: one code for the ends, one for the control points, one for the
    // rest of the curve, and -1 off any curve.
    const bool gauche = E.Boutons == Qt::LeftButton && E.Shift == Qt::NoModifier;
    if (!gauche) {
        TPoint p;
        EcranVersSchema(E.X, E.Y, p, 2);
        TPositionSD pos = pNul;
        if (ChercherCourbe(p, pos))
            ChoisirCurseur(pos == BzA1 || pos == BzA2 ? 65 : pos == BzPc1 || pos == BzPc2 ? 66 : 64);
        else
            ChoisirCurseur(-1);
        return;
    }
    // No feedback means the press was not a plain left press, so there is nothing to drag.
    if (!Retour)
        return;
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    BougerRetour([this] {
        TDessinCourbe& c = *Dcb_mem;
        switch (PosDeplacer) {
        case BzA1:
            c.A1 = Nw;
            break;
        case BzA2:
            c.A2 = Nw;
            break;
        case BzPc1:
            c.Pc1 = Nw;
            break;
        case BzPc2:
            c.Pc2 = Nw;
            break;
        default:
            // With the curve itself pressed, it moves by the step since the previous event.
            c.Deplacer(TPoint(Nw.X - Old.X, Nw.Y - Old.Y));
            break;
        }
    });
    Old = Nw;
}

void TChild::DeplacerCourbeUp(const TEvenementSouris& E)
{
    // montre records whether a drag was shown at all, before Retour is cleared.
    const bool montre = Retour != nullptr;
    if (montre) {
        DessinerRetour();
        Retour = nullptr;
        DessinerSurEcran([this](TDessinEcran& d) { d.DessinerCourbe(*Dcb_mem, 2, false); });
    }
    Valide = false;
    // The copy for Escape lasts only as long as the drag.
    CopieDeplacer.reset();
    // Nw still equal to P3 means no motion since the press. IndiceDep is left as it is, and
    // Old_Dcb_mem remembers which curve shows its points for TerminerCourbe.
    if (montre && E.Bouton == Qt::LeftButton && Nw == P3) {
        // A click without a drag shows the control points until the next
        // press or the end of the mode.
        DessinerSurEcran([this](TDessinEcran& d) { d.DessinerPointsControle(*Dcb_mem, 2); });
        Old_Dcb_mem = Dcb_mem;
        return;
    }
    IndiceDep = 0;
}

void TChild::TerminerCourbe()
{
    // Does nothing unless a click left control points shown. The pointer is cleared before
    // drawing, so a second call does nothing.
    if (!Old_Dcb_mem)
        return;
    TDessinCourbe* c = Old_Dcb_mem;
    Old_Dcb_mem = nullptr;
    DessinerSurEcran([c](TDessinEcran& d) {
        d.DessinerPointsControle(*c, 1);
        d.DessinerCourbe(*c, 2, false);
    });
    // 126 is the curve mode; it is left only when no drag is under way.
    if (IndiceDep == 126 && !Valide)
        IndiceDep = 0;
}

void TChild::DeplacerFin()
{
    // Ending the mode drops the shown control points and any copy kept for Escape.
    TerminerCourbe();
    CopieDeplacer.reset();
}

// ---- Escape ----

void TChild::AbandonnerDeplacer()
{
    // When a snapshot was taken, or no copy exists, Escape is a plain undo.
    if (DeplacerAvecSauver || !CopieDeplacer) {
        MenuEditionAnnuler(false);
        return;
    }
    // No snapshot was taken: the press must not undo the user's previous
    // change. The object comes back from its copy.
    if (Retour) {
        // The feedback is erased before the object changes, while it still matches what is on
        // screen.
        DessinerRetour();
        Retour = nullptr;
    }
    TAncetre* objet = nullptr;
    // The copy goes back by mode: 126 to the curve, 120 to 125 to the drawing with text, 110 to
    // 112 to the drawing without text. Any other index restores nothing, but the copy is still
    // dropped and the window repainted.
    if (IndiceDep == 126)
        objet = Dcb_mem;
    else if (IndiceDep >= 120 && IndiceDep <= 125)
        objet = Dat_mem;
    else if (IndiceDep >= 110 && IndiceDep <= 112)
        objet = Dst_mem;
    if (objet)
        objet->Assign(*CopieDeplacer);
    CopieDeplacer.reset();
    Rafraichir(false);
}

// ---- drawing order ----

void TChild::OuvrirMenuNiveau(QPoint AEcran, int AGenre)
{
    // GenreNiveau tells the click handlers which list to use: 0 for drawings with text, anything
    // else for drawings without text. The menu opens 50 pixels left of and 20 above the given
    // screen point.
    GenreNiveau = AGenre;
    const QAction* a = ExecuterMenu(*PpMenuNiveau, QPoint(AEcran.x() - 50, AEcran.y() - 20));
    // A null action means the menu was dismissed.
    if (!a)
        return;
    if (a->objectName() == QLatin1String("Popup3_1"))
        Popup3_1Click();
    else if (a->objectName() == QLatin1String("Popup3_2"))
        Popup3_2Click();
}

void TChild::Popup3_1Click()
{
    // Puts the object at the end of its list. Only that object is drawn again, which is enough
    // since it now comes after the others.
    TListObjet& liste = GenreNiveau == 0 ? static_cast<TListObjet&>(Sch->ListDat) : Sch->ListDst;
    TAncetre* o = GenreNiveau == 0 ? static_cast<TAncetre*>(Dat_mem) : Dst_mem;
    // A null object, or one missing from the list, changes nothing.
    const int i = o ? liste.IndexOf(o) : -1;
    if (i < 0)
        return;
    liste.Delete(i);
    liste.Add(o);
    DessinerSurEcran([this](TDessinEcran& d) {
        if (GenreNiveau == 0)
            d.DessinerDat(*Dat_mem, 2, false);
        else
            d.DessinerDst(*Dst_mem, 2);
    });
    // No undo step is recorded for this reorder; the document is only marked changed.
    FichierSale();
}

void TChild::Popup3_2Click()
{
    // Puts the object at the front of its list. Every object of that list on the active sheet is
    // drawn again in list order, so the others cover it.
    TListObjet& liste = GenreNiveau == 0 ? static_cast<TListObjet&>(Sch->ListDat) : Sch->ListDst;
    TAncetre* o = GenreNiveau == 0 ? static_cast<TAncetre*>(Dat_mem) : Dst_mem;
    const int i = o ? liste.IndexOf(o) : -1;
    if (i < 0)
        return;
    liste.Delete(i);
    liste.Insert(0, o);
    const bool dat = GenreNiveau == 0;
    DessinerSurEcran([this, dat](TDessinEcran& d) {
        const int fa = Sch->Dive.FActif;
        for (TAncetre* x : dat ? static_cast<TListObjet&>(Sch->ListDat) : Sch->ListDst) {
            if (dat) {
                auto* o = static_cast<TDessinDaT*>(x);
                if (o->Folio() == fa)
                    d.DessinerDat(*o, 2, false);
            } else {
                auto* o = static_cast<TDessinDsT*>(x);
                if (o->Folio() == fa)
                    d.DessinerDst(*o, 2);
            }
        }
    });
    FichierSale();
}

// ---- title-block overlay ----

void TChild::LocaliserCartouche()
{
    // Draws green outlines and labels straight onto the window without changing the document;
    // nothing happens without an active sheet.
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    if (f->CartoucheVide()) {
        AfficherMessageDlg(QStringLiteral("Le cartouche de cette feuille est vide: \rIl n'y a donc rien à localiser."),
                           mtInformation, mbOK, 0);
        return;
    }
    const TColor vert = 0x008000;
    DessinerSurEcran([&](TDessinEcran& d) {
        TCanvasEcran& C = d.Canvas();
        const TEchelleEcran ech = d.Echelle();
        // The pen is set again before each object, since writing a label changes the canvas font.
        const auto preparer = [&] {
            C.SetModeStylo(pmCopy);
            C->SetStyleStylo(psSolid);
            C->SetLargeurStylo(2);
            C->SetCouleurStylo(vert);
            C->SetStylePinceau(bsClear);
        };
        const auto ecrire = [&](TPoint p, const QString& t, int hauteur) {
            TPoliceCanvas police;
            police.Nom = QStringLiteral("Arial");
            police.Hauteur = hauteur;
            police.Style = fsBold;
            police.Couleur = vert;
            C->SetPolice(police);
            C->SetAlignementTexte(0);
            C->Texte(p, t);
        };
        for (TAncetre* o : f->LCartoucheTex) {
            auto* t = static_cast<TTexte*>(o);
            if (!t)
                continue;
            preparer();
            const TCadreEcran cadre = PlacerTexte(*t, ech).Cadre();
            C->Polygone(std::span<const TPoint>(cadre.data(), cadre.size()));
            // Each text's label, taken from its second line, is written at half the text's screen
            // height just above the first corner of its frame.
            const int h = TailleEcran(t->Police.Haut) / 2;
            ecrire(TPoint(cadre[0].X, cadre[0].Y - h), t->Text[1], h);
        }
        for (TAncetre* o : f->LCartoucheDst) {
            auto* dst = static_cast<TDessinDsT*>(o);
            if (!dst)
                continue;
            preparer();
            TPoint a, b;
            SchemaVersEcran(dst->A1, a);
            SchemaVersEcran(dst->A2, b);
            C->Rectangle(TRectPixel(a, b));
        }
        for (TAncetre* o : f->LCartoucheLog) {
            auto* l = static_cast<TLogoDV*>(o);
            if (!l)
                continue;
            // An image beyond the integer range is left out, as the
            // drawers leave it out of the sheet.
            DessinerPartie([&] {
                TPoint a, b, p;
                SchemaVersEcran(l->Pos, a);
                SchemaVersEcran(l->Angle(3), b);
                // A logo's file name is written 200 units above its position, in a font of that
                // same height.
                SchemaVersEcran(TPoint(l->Pos.X, SubChk(l->Pos.Y, 200)), p);
                preparer();
                C->Rectangle(TRectPixel(a, b));
                ecrire(p, l->Fichier, TailleEcran(200));
            });
        }
    });
}
