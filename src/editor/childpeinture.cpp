#include "editor/child.h"

#include "editor/dessinecran.h"
#include "editor/ecran.h"
#include "foundation/arith.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/vre.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTimer>
#include <vector>

// Painting of the active sheet: the whole visible area is drawn again from
// the document at each paint, in a fixed order, on the drawing area's
// backing image, with the window's own drawers (ecran.h); the tools'
// inverting feedback is drawn again last.

TEchelleEcran TChild::Echelle() const
{
    TEchelleEcran e{Zoom};
    e.Defilement = TPoint(PositionH(), PositionV());
    return e;
}

TDessinEcran TChild::Dessinateur(TCanvasEcran& E) const
{
    return TDessinEcran(E, Echelle(), *Sch);
}

void TChild::DessinerSurEcran(const std::function<void(TDessinEcran&)>& ADessin)
{
    if (!Sch->FolioActif())
        return;
    TScrollBoxPaint::TCanvas c = SB->Canvas();
    c->save();
    {
        TCanvasEcran E(c.Painter());
        TDessinEcran d = Dessinateur(E);
        ADessin(d);
    }
    c->restore();
}

void TChild::DessinerListes(TCanvasEcran& E, int Mode, bool Cadre)
{
    Dessinateur(E).DessinerListes(ListesDocument(*Sch), Mode, Cadre);
}

void TChild::DessinerSurbrillance(TCanvasEcran& E)
{
    Dessinateur(E).DessinerSurbrillance(TSurbrillance{&LSymBrille, &LFilBrille, &LJonBrille, &LLabBrille, &LEntBrille});
}

void TChild::ViderSurbrillance(bool Symboles, bool Reseaux)
{
    if (Symboles)
        LSymBrille.Clear();
    if (Reseaux) {
        LFilBrille.Clear();
        LJonBrille.Clear();
        LLabBrille.Clear();
        LEntBrille.Clear();
    }
}

void TChild::MenuEffacerSurbrillance()
{
    ViderSurbrillance(true, true);
    Rafraichir(false);
}

namespace {

/// The blinking marker of a rule-check message: a circle of radius r and a
/// cross of half-size d about P, inverting, so that twelve draws leave the
/// picture as it was.
void DessinerMarqueVREClignotante(QPainter& q, TPoint P, int r, int d)
{
    q.save();
    q.setRenderHint(QPainter::Antialiasing, false);
    q.setCompositionMode(QPainter::RasterOp_NotDestination);
    q.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    q.setBrush(Qt::NoBrush);
    q.drawEllipse(QPoint(P.X, P.Y), r, r);
    q.drawLine(P.X - d, P.Y, P.X + d, P.Y);
    q.drawLine(P.X, P.Y - d, P.X, P.Y + d);
    q.restore();
}

}  // namespace

void TChild::SBPaint()
{
    TScrollBoxPaint::TCanvas c = SB->Canvas();
    QPainter& p = c.Painter();
    p.save();
    // Nothing of an earlier picture may stay, also without a sheet.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), CouleurVersQColor(Options.Couleur[0]));
    {
        TCanvasEcran E(p);
        if (Sch->FolioActif())
            PeindreFolio(E);
        // A symbol the move tool carries shows as its ghost alone, as the
        // pick left it: the sheet just drew it in place with its wires, which
        // go again before the ghost.
        if (Retour && Mode == mDeplacer && Valide && IndiceDep == 60 && S1_mem) {
            TDessinEcran d = Dessinateur(E);
            DessinerSymboleDeplace(d, 1, true);
        }
        if (Retour)
            Retour(E);
    }
    // A repaint in the middle of the blinking keeps the marker's phase (each
    // tick inverts it: after an odd count it is on the screen), so that the
    // last tick takes it away.
    if (TimerVRE->isActive() && MarqueVRE.Compteur % 2 == 1) {
        TPoint m;
        SchemaVersEcran(MarqueVRE.Pos, m);
        DessinerMarqueVREClignotante(p, m, TailleEcran(400), TailleEcran(800));
    }
    p.restore();
}

void TChild::TimerVRETimer()
{
    TPoint p;
    SchemaVersEcran(MarqueVRE.Pos, p);
    P1 = p;
    {
        TScrollBoxPaint::TCanvas c = SB->Canvas();
        DessinerMarqueVREClignotante(c.Painter(), p, TailleEcran(400), TailleEcran(800));
    }
    ++MarqueVRE.Compteur;
    if (MarqueVRE.Compteur > 11)
        TimerVRE->stop();
}

void TChild::PeindreFolio(TCanvasEcran& E)
{
    CalculerPageEcran();
    DessinerGrilleEtRegles(true, true);
    if (Croix.Visible)
        DessinerCroix(E);

    TDessinEcran d = Dessinateur(E);
    DessinerPartie([&] { d.DessinerCartouche(*Sch->FolioActif()); });
    E.SetModeStylo(pmCopy);
    E->SetStyleStylo(psSolid);
    d.DessinerListes(ListesDocument(*Sch), 2, false);
    DessinerPartie([&] { d.DessinerOrigine(Options.Couleur[4]); });
    d.DessinerSurbrillance(TSurbrillance{&LSymBrille, &LFilBrille, &LJonBrille, &LLabBrille, &LEntBrille});
    DessinerChacun<TVRE>(ListVRE, [&](const TVRE& v) { d.DessinerMarqueVRE(v); });

    // The page frame, then the printable area.
    E.SetModeStylo(pmCopy);
    E->SetStylePinceau(bsClear);
    E->SetStylo(TStyloCanvas{clBlack, 2, psSolid, {}});
    E->Rectangle(TRectPixel(PageEcran.A1, PageEcran.A2));
    if (Options.Marge) {
        E->SetStylo(TStyloCanvas{clBlack, 1, psDot, {}});
        E->Rectangle(TRectPixel(PageEcran.MaHG, PageEcran.MaBD));
    }
    AjusterDefilement();
}

void TChild::DessinerGrilleEtRegles(bool AGrille, bool ARegles)
{
    if (ARegles)
        PreparerRegles();
    if (AGrille && Sch->FolioActif()) {
        TScrollBoxPaint::TCanvas c = SB->Canvas();
        c->save();
        {
            TCanvasEcran E(c.Painter());
            DessinerGrille(E);
        }
        c->restore();
    }
}

void TChild::DessinerGrille(TCanvasEcran& E)
{
    const double f = std::max(2.0, 4 * PasReal);
    TPoint p, q;
    EcranVersSchema(0, 0, p, 1);
    SchemaVersEcran(p, q);
    const int dx = std::min(ClientWidth(), AddChk(PageEcran.Dim.X, MulChk(8, Pas)));
    const int dy = std::min(ClientHeight(), AddChk(PageEcran.Dim.Y, MulChk(8, Pas)));
    const int g0 = -Round(q.X / 400.0);
    const int r0 = -Round(q.Y / 400.0);
    const int g1 = g0 + Round(dx / f) + 2;
    const int r1 = r0 + Round(dy / f) + 2;

    // Only the part the paint draws again: a small repaint costs little.
    QPainter& painter = E.Painter();
    QRect zone = QRect(0, 0, ClientWidth(), ClientHeight());
    if (painter.hasClipping())
        zone &= painter.clipBoundingRect().toAlignedRect();
    zone.adjust(-2, -2, 2, 2);
    const QColor couleur = CouleurVersQColor(Options.Couleur[7]);
    E.SetModeStylo(pmCopy);

    if (Options.Grille_Zo) {
        const int r = std::max(1, Round(Zoom * 0.3));
        E->SetStylo(TStyloCanvas{Options.Couleur[7], 1, psSolid, {}});
        E->SetPinceau(TPinceauCanvas{Options.Couleur[7], bsSolid});
        for (int g = g0; g <= g1; ++g) {
            const int x = q.X + Round(f * g);
            if (x + r < zone.left() || x - r > zone.right())
                continue;
            for (int l = r0; l <= r1; ++l) {
                const int y = q.Y + Round(f * l);
                if (y + r < zone.top() || y - r > zone.bottom())
                    continue;
                E->Ellipse(TRectPixel(x - r, y - r, x + r, y + r));
            }
        }
        return;
    }

    // Every point in one call: about half a million at the smallest zoom.
    const bool croix = f >= 30;
    QPolygon points;
    points.reserve(qsizetype(g1 - g0 + 1) * (r1 - r0 + 1) * (croix ? 4 : 1));
    for (int l = r0; l <= r1; ++l) {
        const int y = q.Y + Round(f * l);
        if (y < zone.top() || y > zone.bottom())
            continue;
        for (int g = g0; g <= g1; ++g) {
            const int x = q.X + Round(f * g);
            if (x < zone.left() || x > zone.right())
                continue;
            if (croix) {
                points << QPoint(x - 1, y) << QPoint(x + 1, y) << QPoint(x, y - 1) << QPoint(x, y + 1);
            } else {
                points << QPoint(x, y);
            }
        }
    }
    painter.save();
    painter.setPen(QPen(couleur, 1));
    painter.drawPoints(points);
    painter.restore();
}

// ---- cross markers and the origin mark ----

void TChild::DessinerUneCroix(TCanvasEcran& E, TPoint P, TColor Couleur)
{
    E.SetModeStylo(pmCopy);
    E->SetStylo(TStyloCanvas{Couleur, 1, psSolid, {}});
    TPoint s;
    SchemaVersEcran(P, s);
    E.Ligne(TPoint(0, s.Y), TPoint(SB->viewport()->width(), s.Y));
    E.Ligne(TPoint(s.X, 0), TPoint(s.X, SB->viewport()->height()));
}

void TChild::DessinerCroix(TCanvasEcran& E)
{
    for (int i = 0; i < Croix.LPoint.Count(); ++i)
        DessinerUneCroix(E, Croix.LPoint.GetPoint(i), Options.Couleur[11]);
}

void TChild::BasculerCroix(int X, int Y)
{
    TPoint p;
    EcranVersSchema(X, Y, p, 0);
    if (Croix.LPoint.PointExiste(p)) {
        Croix.LPoint.DeletePoint(p);
        Rafraichir(false);
        return;
    }
    {
        TScrollBoxPaint::TCanvas c = SB->Canvas();
        c->save();
        {
            TCanvasEcran E(c.Painter());
            DessinerUneCroix(E, p, Options.Couleur[11]);
        }
        c->restore();
    }
    Croix.LPoint.AddIfNew(p);
    // A marker just added stays through the repaints.
    Croix.Visible = true;
}

void TChild::DessinerOrigine(TCanvasEcran& E, TColor Couleur)
{
    Dessinateur(E).DessinerOrigine(Couleur);
}

void TChild::DessinerRetour()
{
    if (!Retour)
        return;
    TScrollBoxPaint::TCanvas c = SB->Canvas();
    c->save();
    {
        TCanvasEcran E(c.Painter());
        Retour(E);
    }
    c->restore();
}
