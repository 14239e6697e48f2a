/*
 * Keeps the editor window's view: it reads and sets the scroll positions, routes the drawing
 * area's key, mouse and wheel events, converts between model points and pixels, and carries out
 * the zoom, fit, view history, wheel, zoom-rectangle and pan actions. A zoom change runs in a
 * fixed order: CalculerPas derives the step from Zoom, CalculerPageEcran maps the page corners to
 * pixels with that step, and AjusterDefilement sizes the scroll ranges from the page's pixel size.
 * The global EtatEditeur carries the wheel's remainder and its zoom centre from one event to the
 * next. Saved views are kept on the sheet, so each sheet has its own history.
 */
#include "editor/child.h"

#include "editor/mdiediteur.h"
#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/geometrie.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/canvaspainter.h"
#include "model/folio.h"
#include "model/paramcanvas.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/listsym.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include "editor/dessinecran.h"
#include "editor/recherche.h"
#include "foundation/nombres.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

// The view of an editor window: model points (1/100 mm) map to the pixels of
// the drawing area as round(x x PasReal / 100) minus the scroll position,
// with PasReal = 5 x Zoom pixels per millimetre; a cursor position maps back
// snapped to a step. The scroll ranges cover the page and a margin of 8 mm.

// ---- scroll positions ----

int TChild::PositionH() const
{
    return SB->horizontalScrollBar()->value();
}

int TChild::PositionV() const
{
    return SB->verticalScrollBar()->value();
}

void TChild::SetPositionH(int v)
{
    // The scroll bar clamps to 0 .. range minus the visible size.
    SB->horizontalScrollBar()->setValue(v);
}

void TChild::SetPositionV(int v)
{
    SB->verticalScrollBar()->setValue(v);
}

int TChild::ClientWidth() const
{
    return SB->viewport()->width();
}

int TChild::ClientHeight() const
{
    return SB->viewport()->height();
}

// Each range is the full extent minus the visible size, floored at 0, so that the last position
// shows the far edge: an extent of 2000 in an 800-pixel viewport gives 0..1200. The page step is
// at least 1, and one arrow step is FIncrement, which is five millimetres at the current zoom.
void TChild::AppliquerDefilement()
{
    QScrollBar* h = SB->horizontalScrollBar();
    QScrollBar* v = SB->verticalScrollBar();
    h->setRange(0, std::max(0, FDefilementH - ClientWidth()));
    v->setRange(0, std::max(0, FDefilementV - ClientHeight()));
    h->setPageStep(std::max(1, ClientWidth()));
    v->setPageStep(std::max(1, ClientHeight()));
    h->setSingleStep(FIncrement);
    v->setSingleStep(FIncrement);
}

// A single global, not one per window: the wheel remainder and the zoom centre carry over when the
// wheel moves from one editor window to another.
TEtatEditeur EtatEditeur;

// A resize of SB changes the visible size, so the ranges are set again. Keys that TraiterTouche
// leaves unhandled go on to the base filter.
bool TChild::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == SB && e->type() == QEvent::Resize)
        ExecuterGarde([this] { AppliquerDefilement(); });
    if ((objet == SB || objet == SB->viewport())
        && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride))
        return TraiterTouche(static_cast<QKeyEvent*>(e)) || QWidget::eventFilter(objet, e);
    if (objet == SB->viewport()) {
        // A click may have moved the view, so the next centred wheel zoom takes the screen centre
        // afresh.
        if (e->type() == QEvent::MouseButtonPress)
            EtatEditeur.RecalculerCentre = true;
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
            || e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)
            return TraiterSouris(static_cast<QMouseEvent*>(e));
        if (e->type() == QEvent::Wheel) {
            // The wheel zooms or scrolls by the options, never as the scroll
            // area would by itself.
            auto* w = static_cast<QWheelEvent*>(e);
            const QPoint pos = w->position().toPoint();
            ExecuterGarde([this, w, pos] { Roulette(w->angleDelta(), pos); });
            w->accept();
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}

void TChild::wheelEvent(QWheelEvent* e)
{
    // Over the rulers: the cursor taken in the drawing area's coordinates.
    const QPoint pos = SB->viewport()->mapFrom(this, e->position().toPoint());
    ExecuterGarde([this, e, pos] { Roulette(e->angleDelta(), pos); });
    e->accept();
}

void TChild::Roulette(QPoint Angle, QPoint Curseur)
{
    // A notch is 120; a touchpad's fractions add up to notches.
    int& cumul = EtatEditeur.CumulRoulette;
    cumul += Angle.y() != 0 ? Angle.y() : Angle.x();
    // Vertical movement counts first; the horizontal delta is used only when the vertical one is
    // zero. Three touchpad events of 50 add up to 150, which fires one notch of 120 and keeps 30
    // for later.
    while (std::abs(cumul) >= 120) {
        const int cran = cumul > 0 ? 120 : -120;
        cumul -= cran;
        FormMouseWheel(cran, Curseur);
    }
}

// ---- conversions ----

void TChild::SchemaVersEcran(TPoint P, TPoint& R) const
{
    // o is pixels per model unit: PasReal pixels per millimetre over 100 units per millimetre. At
    // Zoom 2, PasReal is 10, so point 1000 lands at pixel 100 before the scroll position is taken
    // off.
    const double o = PasReal / 100;
    R.X = SubChk(Round(P.X * o), PositionH());
    R.Y = SubChk(Round(P.Y * o), PositionV());
}

void TChild::EcranVersSchema(int X, int Y, TPoint& P, uint8_t Kind) const
{
    // Kind picks the snap: 1 is 4 mm, 2 is half a millimetre, 3 is a tenth of a millimetre, and
    // anything else uses the user's Accro.
    int s = Accro;
    switch (Kind) {
    case 1:
        s = 400;
        break;
    case 2:
        s = 50;
        break;
    case 3:
        s = 10;
        break;
    default:
        break;
    }
    const auto axe = [&](int ecran, int position) {
        const double q = (double(ecran) + position) * 100 / PasReal;
        // Rounds to the nearest multiple of s by adding half a step and truncating: with PasReal
        // 10, pixel 37 at scroll 0 gives q = 370, and Kind 2 gives (370 + 25) / 50 = 7.9,
        // truncated to 7, so 350.
        return MulChk(s, Trunc((q + s / 2.0) / s));
    };
    P.X = axe(X, PositionH());
    P.Y = axe(Y, PositionV());
}

void TChild::CalculerPas()
{
    PasReal = 5 * Zoom;
    // Pas is the truncated whole-pixel step used for the 8 mm margin of the scroll extents.
    Pas = Trunc(PasReal);
}

void TChild::CalculerPageEcran()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    TPageEcran& p = PageEcran;
    // The page is drawn 4 mm in from the model origin. Dim is a difference of corners, so it does
    // not depend on the scroll position, while the corners themselves do.
    SchemaVersEcran(TPoint(400, 400), p.A1);
    SchemaVersEcran(TPoint(AddChk(f->DimPage.X, 400), AddChk(f->DimPage.Y, 400)), p.A2);
    p.Dim = TPoint(SubChk(p.A2.X, p.A1.X), SubChk(p.A2.Y, p.A1.Y));
    SchemaVersEcran(f->PosMargeHG(), p.MaHG);
    SchemaVersEcran(f->PosMargeBD(), p.MaBD);
    SchemaVersEcran(f->PosOrigineCadreHG(), p.CadreHG);
    SchemaVersEcran(f->PosOrigineCadreBD(), p.CadreBD);
}

void TChild::AjusterDefilement()
{
    const int increment = Round(5 * PasReal);
    // Throws when the 5 mm arrow step falls outside 1..32767 pixels, which means Zoom under 0.02
    // or above about 1310; ChangerZoom's own bounds of 0.1..300 keep it inside that range.
    if (increment < 1 || increment > 32767)
        throw ERangeError();
    FDefilementH = AddChk(PageEcran.Dim.X, MulChk(8, Pas));
    FDefilementV = AddChk(PageEcran.Dim.Y, MulChk(8, Pas));
    FIncrement = increment;
    AppliquerDefilement();
}

void TChild::Rafraichir(bool Scroll)
{
    // True also recomputes the scroll ranges; false only repaints.
    SB->Invalider();
    if (Scroll)
        AjusterDefilement();
}

// ---- zoom and snap ----

bool TChild::ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran)
{
    TPoint c;
    // Taken before the change, at the old zoom, so that centring keeps the same model point in the
    // middle of the window. A zoom out of bounds leaves everything as it was and returns false.
    EcranVersSchema(ClientWidth() / 2, ClientHeight() / 2, c, 2);
    if (Z < 0.1 || Z > 300) {
        MessageBarreEtat(QStringLiteral("Limite de zoom atteinte"));
        return false;
    }
    Zoom = Z;
    if (UpdateBtn)
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->SetBtnZoom(Z);
    CalculerPas();
    if (CentreEcran) {
        // The new ranges first, so that the positions are clamped to them.
        CalculerPageEcran();
        AjusterDefilement();
        // With a centre of 10000 at a new PasReal of 10, the point sits at 1000 px; minus half of
        // an 800-pixel viewport, that gives 600.
        SetPositionH(SubChk(Round(c.X * PasReal / 100), ClientWidth() / 2));
        SetPositionV(SubChk(Round(c.Y * PasReal / 100), ClientHeight() / 2));
    }
    // Computed again because the positions may have just changed, and the page corners include
    // them.
    CalculerPageEcran();
    Rafraichir(true);
    return true;
}

void TChild::ChangerAccro(int Index, bool DRegle)
{
    Accro = PasAccro(Index);
    MDIState.IndexAccro = Index;
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->SetBtnAccro(Index);
    // The grid depends on the new snap step; DRegle is passed on to decide whether the rulers are
    // redrawn too.
    DessinerGrilleEtRegles(false, DRegle);
}

// ---- views ----

void TChild::MemoriserVueOld()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    // Sets the history cursor back to 0 before pushing the current view, so that Btn_VuePr starts
    // again from Old[1].
    f->Vue.Index = 0;
    f->DecalerVue(TVue{PositionH(), PositionV(), Zoom});
}

void TChild::MemoriserVueAct()
{
    if (TFolio* f = Sch->FolioActif())
        f->Vue.Act = TVue{PositionH(), PositionV(), Zoom};
}

void TChild::RestaurerVue(const TVue& V)
{
    // Zoom goes first because it sets the ranges that the positions are clamped to.
    ChangerZoom(V.Zoom, true, false);
    SetPositionH(V.H);
    SetPositionV(V.V);
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->SetBtnZoom(V.Zoom);
}

void TChild::Btn_VuePr()
{
    // The current mode goes on as it was: its feedback, if any, is drawn
    // again by the repaint.
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    TVuesFolio& v = f->Vue;
    // Successive presses walk Old[1] to Old[3]. Reaching 4 reports the end and holds at 3; any
    // other value shows the current view again.
    v.Index = AddChk(v.Index, 1);
    if (v.Index >= 1 && v.Index <= 3) {
        v.Act = v.Old[v.Index];
        RestaurerVue(v.Act);
    } else if (v.Index == 4) {
        MessageBarreEtat(QStringLiteral("Plus de vue précédente"));
        v.Index = 3;
    } else {
        RestaurerVue(v.Act);
    }
}

void TChild::CentrerSurPoint(TPoint P)
{
    TPoint s;
    SchemaVersEcran(P, s);
    // Scrolls by the point's offset from the viewport centre. The bars clamp, so near an edge of
    // the page the point may stay off centre.
    SetPositionH(AddChk(PositionH(), SubChk(s.X, ClientWidth() / 2)));
    SetPositionV(AddChk(PositionV(), SubChk(s.Y, ClientHeight() / 2)));
    Rafraichir(false);
}

void TChild::CentrerSchema(int Xmin, int Xmax, int Ymin, int Ymax, int Marge)
{
    const int64_t W = int64_t(Xmax) - Xmin + Marge;
    const int64_t H = int64_t(Ymax) - Ymin + Marge;
    if (W < 1 || H < 1) {
        MessageBarreEtat(QStringLiteral("Impossible de centrer le circuit"));
        return;
    }
    // Takes the zoom that fits both sides: with an 800-pixel width and W = 16000 units (160 mm),
    // 800 × 100 / (16000 × 5) gives 1. Marge widens the box only for this zoom; the positions
    // below centre the box without it.
    const double zx = ClientWidth() * 100.0 / (double(W) * 5);
    const double zy = ClientHeight() * 100.0 / (double(H) * 5);
    ChangerZoom(std::min(zx, zy), true, false);
    const double o = PasReal / 100;
    const int h = Round(Xmin * o - (ClientWidth() - (double(Xmax) - Xmin) * o) / 2);
    const int v = Round(Ymin * o - (ClientHeight() - (double(Ymax) - Ymin) * o) / 2);
    SetPositionH(h);
    SetPositionV(v);
    // The fitted view is pushed into the sheet's history.
    MemoriserVueOld();
}

namespace {

/// Widens T to the visible fields of the symbols on sheet Folio, as the
/// screen writes them: a reference written above its symbol belongs to what
/// the fit shows, though it lies outside the symbol's own box. A field is
/// measured only when a square around its anchor wider than any text of its
/// length could be (four font heights a character) leaves T.
void ElargirAuxChamps(const TListSym& L, int Folio, TTaille& T)
{
    const auto dedans = [&T](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        return x0 >= T.Xmin && y0 >= T.Ymin && x1 <= T.Xmax && y1 <= T.Ymax;
    };
    for (int i = 0; i < L.Count(); ++i) {
        const TSymbole* s = L.GetSymbole(i);
        if (!s || s->Folio() != Folio)
            continue;
        for (int n = 1; n <= 8; ++n) {
            const TChamp& c = s->Champ[n];
            if (!c.Visible)
                continue;
            const QString texte = TexteChampAffiche(*s, n);
            if (texte.isEmpty())
                continue;
            const int64_t haut = std::abs(int64_t(c.Police.Haut));
            // The anchor square's half-width is r; three characters at a height of 250 give (12 +
            // 1) × 250 = 3250.
            const int64_t r = (int64_t(texte.size()) * 4 + 1) * haut;
            if (dedans(c.Pos.X - r, c.Pos.Y - r, c.Pos.X + r, c.Pos.Y + r))
                continue;
            TPoint taille;
            LargeurTextePolice(texte, c.Police, taille);
            // Any nonzero angle is measured as vertical text; each corner of the text frame widens
            // T.
            for (const TPoint& p : CalculerCadreTexte(c.Police.Angle != 0 ? 90 : 0, c.AlignH, taille, c.Pos))
                UnionTaille(T, TTaille(p.X, p.Y, p.X, p.Y), T);
        }
    }
}

}  // namespace

void TChild::Btn_VueEntier()
{
    TTaille t;
    // Fits the sheet's contents with a 1 mm margin, after widening the box to the visible fields.
    if (Sch->FolioActif() && Sch->CalculerTaille(t, Options.IgnorerD)) {
        ElargirAuxChamps(Sch->ListS, Sch->Dive.FActif, t);
        CentrerSchema(t.Xmin, t.Xmax, t.Ymin, t.Ymax, 100);
    } else {
        AfficherBarreEtat(QStringLiteral("Opération impossible: Erreur calcul taille du schéma"));
    }
}

void TChild::Btn_VueFeu()
{
    const TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    // Fits the whole page, with a 6 mm margin.
    CentrerSchema(0, f->DimPage.X, 0, f->DimPage.Y, 600);
}

// ---- wheel ----

void TChild::FormMouseWheel(int Delta, QPoint Curseur)
{
    // Option 1 zooms, 2 scrolls, and any other value leaves the wheel without effect.
    switch (Options.Souris.Roulette) {
    case 1: {
        // A zero factor would leave the zoom with nothing to multiply or divide by; it is
        // replaced, and the replacement stays in the options.
        if (Options.Souris.FacteurZoom == 0)
            Options.Souris.FacteurZoom = 1.1;  // the default factor
        const double k = Options.Souris.FacteurZoom;
        const double z = Delta > 0 ? Zoom * k : Zoom / k;
        // The model point under the cursor is brought to the middle of the window.
        if (Options.Souris.ZoomSurCurseur) {
            TPoint p;
            EcranVersSchema(Curseur.x(), Curseur.y(), p, 2);
            if (ChangerZoom(z, true, false))
                CentrerSurPoint(p);
            return;
        }
        TEtatEditeur& e = EtatEditeur;
        // Keeping the same centre across notches of one direction stops repeated zooms from
        // drifting; it is taken again after a click or when the direction turns around.
        if (e.RecalculerCentre || !MemeSigne(Delta, e.DernierDelta)) {
            EcranVersSchema(ClientWidth() / 2, ClientHeight() / 2, e.CentreRoulette, 2);
            e.RecalculerCentre = false;
        }
        if (ChangerZoom(z, true, false))
            CentrerSurPoint(e.CentreRoulette);
        e.DernierDelta = Delta;
        break;
    }
    case 2: {
        QScrollBar* b = EtatEditeur.RouletteHorizontale ? SB->horizontalScrollBar() : SB->verticalScrollBar();
        // A positive delta moves one arrow step (5 mm) up or left.
        b->setValue(Delta > 0 ? b->value() - b->singleStep() : b->value() + b->singleStep());
        Rafraichir(false);
        break;
    }
    default:
        break;
    }
}

// ---- zoom rectangle and pan ----

namespace {

bool BoutonSeul(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Qt::MouseButton Voulu)
{
    // True only for that button with none of Shift, Ctrl or Alt held.
    return Button == Voulu && (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

}  // namespace

void TChild::ZoomZoneDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (!BoutonSeul(Button, Shift, Qt::LeftButton))
        return;  // the right button's action menu comes with the modes
    P1 = P2 = TPoint(X, Y);
    Valide = true;
    // The viewport's height over its width, so that a proportional rectangle has the window's
    // shape.
    Rapport = double(ClientHeight()) / std::max(1, ClientWidth());
    // The rubber band is drawn in NOT mode, so drawing it twice erases it. Each move draws it once
    // to clear the old outline and once at the new place.
    Retour = [this](TCanvasEcran& E) {
        E.SetModeStylo(pmNot);
        E->SetStyleStylo(psSolid);
        E->SetLargeurStylo(1);
        E->SetStylePinceau(bsClear);
        E->Rectangle(
            TRectPixel(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X) + 1, std::max(P1.Y, P2.Y) + 1));
        E.SetModeStylo(pmCopy);
    };
    DessinerRetour();
}

void TChild::ZoomZoneMove(Qt::MouseButtons Boutons, int X, int Y)
{
    if (!(Boutons & Qt::LeftButton) || !Valide)
        return;
    DessinerRetour();
    if (Options.Souris.Proportions) {
        P2.X = X;
        // A 600 × 800 viewport gives Rapport 0.75, so a drag of 200 px gives a height of 150,
        // taken upward when the cursor is above the start.
        Ind1 = Round(std::abs(double(P2.X) - P1.X) * Rapport);
        if (Y < P1.Y)
            Ind1 = -Ind1;
        P2.Y = AddChk(P1.Y, Ind1);
    } else {
        P2 = TPoint(X, Y);
    }
    DessinerRetour();
}

void TChild::ZoomZoneUp(int X, int Y)
{
    (void)X;
    (void)Y;
    if (!Valide)
        return;
    Valide = false;
    DessinerRetour();
    Retour = nullptr;
    const int x0 = std::min(P1.X, P2.X), x1 = std::max(P1.X, P2.X);
    const int y0 = std::min(P1.Y, P2.Y), y1 = std::max(P1.Y, P2.Y);
    const double w = (double(x1) - x0) / PasReal;
    const double k = Options.Souris.FacteurZoom;
    const auto aller = [this](TPoint p) {
        SetPositionH(Round(p.X * PasReal / 100));
        SetPositionV(Round(p.Y * PasReal / 100));
        MemoriserVueOld();
    };
    // w is in millimetres. A rectangle under 3 mm wide counts as a click: the view zooms in by 1.5
    // times the wheel factor around its top-left corner.
    if (w <= 3) {
        TPoint p;
        EcranVersSchema(x0, y0, p, 2);
        ChangerZoom(Zoom * k * 1.5, true, false);
        CentrerSurPoint(p);
        MemoriserVueOld();
        return;
    }
    if (Options.Souris.Proportions) {
        TPoint p;
        EcranVersSchema(x0, y0, p, 2);
        // ClientWidth / PasReal is the window's width in millimetres; dividing by w makes the
        // rectangle's width fill the window. aller then puts its top-left corner at the window's
        // origin.
        if (ChangerZoom(Zoom * (ClientWidth() / PasReal) / w, true, false))
            aller(p);
        else
            Rafraichir(false);
        return;
    }
    if (x1 == x0 || y1 == y0) {
        // Nothing to fit a view to.
        Rafraichir(false);
        return;
    }
    const int cw = ClientWidth(), ch = ClientHeight();
    double z;
    TPoint hg;
    // The axis that limits the fit fills the window, and the other axis is centred. For an 800 ×
    // 600 window and a 200 × 100 rectangle, 6 ≥ 4, so the zoom grows ×4 by width, and the top is
    // set 75 px above the rectangle's middle, at y0 − 25.
    if (double(ch) / (y1 - y0) >= double(cw) / (x1 - x0)) {
        z = Zoom * cw / (x1 - x0);
        const int cy = y0 + (y1 - y0) / 2;
        const int h = int(int64_t(ch) * ((x1 - x0) / 2) / std::max(1, cw));
        hg = TPoint(x0, cy - h);
    } else {
        z = Zoom * ch / (y1 - y0);
        const int cx = x0 + (x1 - x0) / 2;
        const int w2 = int(int64_t(cw) * ((y1 - y0) / 2) / std::max(1, ch));
        hg = TPoint(cx - w2, y0);
    }
    TPoint p;
    // Snapped to a tenth of a millimetre, so that the corner barely moves.
    EcranVersSchema(hg.X, hg.Y, p, 3);
    if (ChangerZoom(z, true, false))
        aller(p);
    else
        Rafraichir(false);
}

void TChild::MainDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const bool gauche = BoutonSeul(Button, Shift, Qt::LeftButton);
    // The middle button pans only when ClicDeplacer is set.
    const bool milieu = Options.Souris.ClicDeplacer && BoutonSeul(Button, Shift, Qt::MiddleButton);
    if (!gauche && !milieu)
        return;
    Nw = Old = TPoint(X, Y);
    SB->viewport()->setCursor(CurseurProgramme(19));
}

void TChild::MainMove(Qt::MouseButtons Boutons, int X, int Y)
{
    if (!(Boutons & (Qt::LeftButton | Qt::MiddleButton)))
        return;
    Nw = TPoint(X, Y);
    // The view moves against the cursor's motion, so the drawing follows the hand. Old is updated
    // afterward so each move adds only the new step.
    SetPositionH(PositionH() - Nw.X + Old.X);
    SetPositionV(PositionV() - Nw.Y + Old.Y);
    Old = Nw;
}

void TChild::MainUp()
{
    // Ends the pan by restoring the arrow cursor.
    SB->viewport()->setCursor(Qt::ArrowCursor);
}

// ---- painting ----
