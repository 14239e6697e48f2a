/*
 * Sets up the two rulers RH and RV and the position panels from the view and the document origin.
 * PreparerRegles uses metric units, or PreparerReglesReperes for uRe, which numbers the active
 * folio's reference-frame zones. The popup handler sends tags 11 to 13 to ChangerUnite, 14 to bold
 * labels and 15 to show or hide. Unit changes, showing the rulers and origin changes end in
 * DessinerGrilleEtRegles. ChangerOrigine moves Sch->Dive.Origine, which both the labels and
 * AfficherPosition measure from.
 */
#include "editor/child.h"

#include "editor/dessinecran.h"
#include "editor/mdiediteur.h"
#include "foundation/arith.h"
#include "foundation/nombres.h"
#include "foundation/option.h"
#include "foundation/reel.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

// The rulers follow the view: graduations every 4 mm (or every zone of the
// sheet's reference frames) placed from the grid's first point, labels
// measured from the document's origin. The status panels show the cursor
// position from the same origin.

namespace {

QAction* ActionRegle(QMenu* menu, int tag)
{
    // The action is looked up by object name, "MPopupRegle" plus the tag; a null result makes
    // every caller skip the action.
    return menu->findChild<QAction*>(QStringLiteral("MPopupRegle%1").arg(tag));
}

}  // namespace

void TChild::PreparerRegles()
{
    // Hidden rulers are not computed; AfficherCacherRegle redraws them when they are shown again.
    if (RH->isHidden())
        return;
    CalculerPageEcran();
    const TPoint origine = Sch->Dive.Origine;
    TPoint o;
    SchemaVersEcran(origine, o);
    // The span to graduate is the client size, or the screen page plus eight grid steps when that
    // is smaller.
    const int dx = std::min(ClientWidth(), AddChk(PageEcran.Dim.X, MulChk(8, Pas)));
    const int dy = std::min(ClientHeight(), AddChk(PageEcran.Dim.Y, MulChk(8, Pas)));
    const int lv = RV->width();

    if (Unite == uRe) {
        PreparerReglesReperes(dx, dy, o);
        RH->update();
        RV->update();
        return;
    }

    // Labels divide model units by A: 2500 units read as 25 in mm or 2.5 in cm, matching
    // AfficherPosition's divisors.
    const int A = Unite == uCm ? 1000 : 100;
    RH->SetTexteZoneLibre(Unite == uCm ? QStringLiteral("cm") : QStringLiteral("mm"));
    // Screen pixels per 400-unit graduation, never under 2; with PasReal 3, f is 12.
    const double f = std::max(2.0, 4 * PasReal);
    TPoint p, q;
    EcranVersSchema(0, 0, p, 1);
    SchemaVersEcran(p, q);
    const int g0 = -Round(q.X / 400.0);
    const int r0 = -Round(q.Y / 400.0);
    // Secondary divisions per graduation: with Accro 100 there are 4.
    const int divisions = Round(400.0 / Accro);

    // One label per graduation: every one when they are far enough apart,
    // otherwise one in four.
    const auto etiquettes = [&](int debut, int nb, int pModele, int origineModele) {
        QStringList t;
        for (int i = debut; i <= debut + nb; ++i) {
            // Distance of graduation i from the origin, in 64 bits so 400 * i plus a position
            // cannot overflow: pModele 1000, i 3 and origin 200 give 2000, shown as 20 mm.
            const int64_t D = int64_t(pModele) + 400 * int64_t(i) - origineModele;
            bool montrer = true;
            if (!(f > 20))
                montrer = origineModele % 400 == 0 ? D % 64 == 0 : i % 4 == 0;
            t.append(montrer ? ReelEnTexte(2, double(D) / A) : QString());
        }
        return t;
    };

    RH->ModeGrad = mGSur;
    RH->Sens = srCroissant;
    RH->Ecart = float(f);
    // RH is shifted by RV's width (lv) in both its offset and its origin mark; RV gets no such
    // shift.
    RH->SetDecalage(q.X + Round(f * g0) + lv);
    RH->SetNbDivSec(divisions);
    RH->PositionZ = lv + o.X;
    // Labels run from g0 to g0 + nb inclusive: with dx 600 and f 12, nb is 52, so 53 labels cover
    // the span with spares at the ends.
    RH->Texte = etiquettes(g0, Round(dx / f) + 2, p.X, origine.X);

    RV->ModeGrad = mGSur;
    RV->Sens = srCroissant;
    RV->Ecart = float(f);
    RV->SetDecalage(q.Y + Round(f * r0));
    RV->SetNbDivSec(divisions);
    RV->PositionZ = o.Y;
    RV->Texte = etiquettes(r0, Round(dy / f) + 2, p.Y, origine.Y);
    RH->update();
    RV->update();
}

void TChild::PreparerReglesReperes(int dx, int dy, TPoint o)
{
    const TFolio* folio = Sch->FolioActif();
    // With no active folio the rulers keep their previous settings; the caller still repaints
    // them.
    if (!folio)
        return;
    RH->SetTexteZoneLibre(QStringLiteral("rep."));
    TPoint pt, pb, t, b;
    // t and b are the screen positions of the visible top-left and bottom-right corners after a
    // round trip through document coordinates.
    EcranVersSchema(0, 0, pt, 3);
    SchemaVersEcran(pt, t);
    // The client area already leaves out the scroll bars.
    EcranVersSchema(ClientWidth(), ClientHeight(), pb, 3);
    SchemaVersEcran(pb, b);
    const QScrollBar* bv = SB->verticalScrollBar();
    const QScrollBar* bh = SB->horizontalScrollBar();
    const int largeurBarre = bv->isVisibleTo(SB) ? bv->sizeHint().width() : 0;
    const int hauteurBarre = bh->isVisibleTo(SB) ? bh->sizeHint().height() : 0;

    const auto regle = [&](TCustomRegle* R, const TCadreRepere& cadre, int debutVisible, int finVisible, int cadreHG,
                           int cadreBD, int barre, int ajout, int etendue, int zero) {
        // Screen length of one zone: DimA 5000 with PasReal 2 gives 100 pixels.
        const double m = cadre.DimA * PasReal / 100;
        R->ModeGrad = mGCen;
        R->SetNbDivSec(0);
        R->Ecart = float(m);
        R->PositionZ = zero;
        const bool decroissant = cadre.Sens == sDecroissant;
        R->Sens = decroissant ? srDecroissant : srCroissant;
        // How far the visible edge lies past the frame edge that numbering starts from, which is
        // the far edge for decreasing zones.
        const double e = decroissant ? double(cadreBD) - finVisible : double(debutVisible) - cadreHG;
        int premier = 1;
        int decalage;
        if (e > 0 && m > 0) {
            // Scrolled into the frame: with e 250 and m 100, i is 2, the offset is 50 plus the
            // add, and labels start at zone 4.
            const int i = Trunc(e / m);
            decalage = Round(m - (e - m * i)) + (decroissant ? barre : ajout);
            premier = i + 2;
        } else {
            // The frame edge is on screen, so the first boundary sits at that edge.
            decalage = decroissant ? Round(barre - e) : cadreHG + ajout;
        }
        R->SetDecalage(decalage);
        // Labels beyond the first that fit up to the extent; a zero zone width gives a single
        // label.
        const int n = m > 0 ? Round((etendue - decalage) / m) : 0;
        QStringList textes;
        for (int k = 0; k <= n; ++k) {
            const int numero = premier + k;
            textes.append(cadre.Repere == tLettre ? LettresColonne(numero) : QString::number(numero));
        }
        R->Texte = textes;
    };
    // RH takes the X values plus RV's width as its add and origin shift; RV takes the Y values
    // with no add.
    regle(RH, folio->CH, t.X, b.X, PageEcran.CadreHG.X, PageEcran.CadreBD.X, largeurBarre, RV->width(), dx,
          RV->width() + o.X);
    regle(RV, folio->CG, t.Y, b.Y, PageEcran.CadreHG.Y, PageEcran.CadreBD.Y, hauteurBarre, 0, dy, o.Y);
}

void TChild::ChangerUnite(TUnite NewUnite)
{
    Unite = NewUnite;
    DessinerGrilleEtRegles(false, true);
    // Tags 11 to 13 act as one group: only the current unit's item is left checked.
    const std::pair<int, TUnite> items[] = {{11, uMm}, {12, uCm}, {13, uRe}};
    for (const auto& [tag, unite] : items)
        if (QAction* a = ActionRegle(PpMenuRegle, tag)) {
            a->setCheckable(true);
            a->setChecked(Unite == unite);
        }
}

void TChild::AfficherCacherRegle()
{
    // RV follows RH's visibility; item 15's text then names the next action.
    const bool montrer = RH->isHidden();
    RH->setVisible(montrer);
    RV->setVisible(montrer);
    if (QAction* a = ActionRegle(PpMenuRegle, 15))
        a->setText(montrer ? QStringLiteral("Cacher") : QStringLiteral("Afficher"));
    if (montrer)
        DessinerGrilleEtRegles(false, true);
}

void TChild::MPopupregleClick(int Tag)
{
    switch (Tag) {
    case 11:
        ChangerUnite(uMm);
        break;
    case 12:
        ChangerUnite(uCm);
        break;
    case 13:
        ChangerUnite(uRe);
        break;
    case 14:
        // Tag 14 toggles its own check, and the new state sets bold or plain labels on both
        // rulers.
        if (QAction* a = ActionRegle(PpMenuRegle, 14)) {
            a->setCheckable(true);
            a->setChecked(!a->isChecked());
            const TFontStyles style = a->isChecked() ? TFontStyles(fsBold) : TFontStyles(0);
            RH->SetStyleEtiquettes(style);
            RV->SetStyleEtiquettes(style);
        }
        break;
    case 15:
        AfficherCacherRegle();
        break;
    default:
        break;
    }
}

void TChild::ChangerOrigineDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Only a plain left click moves the origin; Shift, Ctrl or Alt cancels it.
    if (Button != Qt::LeftButton || (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;  // the right button's action menu comes with the modes
    TPoint p;
    EcranVersSchema(X, Y, p, 0);
    ChangerOrigine(p);
}

void TChild::ChangerOrigine(TPoint P)
{
    TPoint s;
    SchemaVersEcran(P, s);
    {
        TScrollBoxPaint::TCanvas c = SB->Canvas();
        c->save();
        TCanvasEcran E(c.Painter());
        // The mark is drawn in colour 0 before the origin changes and in colour 4 after it, then
        // the grid and rulers are redrawn from the new origin.
        DessinerOrigine(E, Options.Couleur[0]);
        AfficherPosition(P, s.X, s.Y, false);
        Sch->Dive.Origine = P;
        // The origin is saved with the document: closing must ask.
        FichierSale();
        DessinerOrigine(E, Options.Couleur[4]);
        c->restore();
    }
    DessinerGrilleEtRegles(false, true);
}

void TChild::AfficherPosition(TPoint P, int X, int Y, bool Verifier)
{
    IMDIEditeur* mdi = MDIEditeur();
    if (Verifier && Options.Souris.Avertir) {
        // The limits default to the whole int range, so an unhandled LimiteAvertir value never
        // counts as outside.
        TPoint hg(INT_MIN, INT_MIN), bd(INT_MAX, INT_MAX);
        switch (Options.Souris.LimiteAvertir) {
        case 0:
            hg = PageEcran.A1;
            bd = PageEcran.A2;
            break;
        case 1:
            hg = PageEcran.MaHG;
            bd = PageEcran.MaBD;
            break;
        case 2:
            hg = PageEcran.CadreHG;
            bd = PageEcran.CadreBD;
            break;
        default:
            break;
        }
        // The panel colour code is 1 inside and 2 outside, or 3 outside when FondRouge is set.
        const int dehors = Options.Souris.FondRouge ? 3 : 2;
        const bool xDans = EntreBornes(X, hg.X, bd.X);
        const bool yDans = EntreBornes(Y, hg.Y, bd.Y);
        if (mdi) {
            mdi->ColorerPanneau(0, xDans ? 1 : dehors);
            mdi->ColorerPanneau(1, yDans ? 1 : dehors);
        }
        RH->SetColorCurseur(xDans ? clLime : clRed);
        RV->SetColorCurseur(yDans ? clLime : clRed);
    }
    if (!mdi)
        return;
    const TPoint origine = Sch->Dive.Origine;
    // Measured from the origin in double, so the difference of two extreme ints cannot overflow.
    const double x = double(P.X) - origine.X;
    const double y = double(P.Y) - origine.Y;
    // Fixed decimals: the text keeps its width while the cursor moves.
    switch (Unite) {
    case uCm:
        mdi->EcrirePanneau(0, QString::number(x / 1000, 'f', 2) + QStringLiteral(" cm"));
        mdi->EcrirePanneau(1, QString::number(y / 1000, 'f', 2) + QStringLiteral(" cm"));
        break;
    case uMm:
        mdi->EcrirePanneau(0, QString::number(x / 100, 'f', 3) + QStringLiteral(" mm"));
        mdi->EcrirePanneau(1, QString::number(y / 100, 'f', 3) + QStringLiteral(" mm"));
        break;
    case uRe:
        // In uRe mode with no active folio, the panels keep their previous text.
        if (const TFolio* f = Sch->FolioActif()) {
            mdi->EcrirePanneau(0, f->PositionH(P));
            mdi->EcrirePanneau(1, f->PositionV(P));
        }
        break;
    }
}
