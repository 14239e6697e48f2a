#include "editor/child.h"

#include "editor/mdiediteur.h"
#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/canvaspainter.h"
#include "model/folio.h"
#include "model/paramcanvas.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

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

bool TChild::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == SB && e->type() == QEvent::Resize)
        ExecuterGarde([this] { AppliquerDefilement(); });
    return QWidget::eventFilter(objet, e);
}

// ---- conversions ----

void TChild::SchemaVersEcran(TPoint P, TPoint& R) const
{
    const double o = PasReal / 100;
    R.X = SubChk(Round(P.X * o), PositionH());
    R.Y = SubChk(Round(P.Y * o), PositionV());
}

void TChild::EcranVersSchema(int X, int Y, TPoint& P, uint8_t Kind) const
{
    int s = Accro;
    switch (Kind) {
    case 1: s = 400; break;
    case 2: s = 50; break;
    case 3: s = 10; break;
    default: break;
    }
    const auto axe = [&](int ecran, int position) {
        const double q = (double(ecran) + position) * 100 / PasReal;
        return MulChk(s, Trunc((q + s / 2.0) / s));
    };
    P.X = axe(X, PositionH());
    P.Y = axe(Y, PositionV());
}

void TChild::CalculerPas()
{
    PasReal = 5 * Zoom;
    Pas = Trunc(PasReal);
}

void TChild::CalculerPageEcran()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    TPageEcran& p = PageEcran;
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
    if (increment < 1 || increment > 32767)
        throw ERangeError();
    FDefilementH = AddChk(PageEcran.Dim.X, MulChk(8, Pas));
    FDefilementV = AddChk(PageEcran.Dim.Y, MulChk(8, Pas));
    FIncrement = increment;
    AppliquerDefilement();
}

void TChild::Rafraichir(bool Scroll)
{
    SB->Invalider();
    if (Scroll)
        AjusterDefilement();
}

// ---- zoom and snap ----

bool TChild::ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran)
{
    TPoint c;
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
        SetPositionH(SubChk(Round(c.X * PasReal / 100), ClientWidth() / 2));
        SetPositionV(SubChk(Round(c.Y * PasReal / 100), ClientHeight() / 2));
    }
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
    DessinerGrilleEtRegles(false, DRegle);
}

void TChild::DessinerGrilleEtRegles(bool AGrille, bool ARegles)
{
    // The grid and the rulers' graduations come with the painting of the
    // sheet.
    (void)AGrille;
    (void)ARegles;
}

// ---- views ----

void TChild::MemoriserVueOld()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    f->Vue.Index = 0;
    f->DecalerVue(TVue{PositionH(), PositionV(), Zoom});
}

void TChild::CentrerSchema(int Xmin, int Xmax, int Ymin, int Ymax, int Marge)
{
    const int64_t W = int64_t(Xmax) - Xmin + Marge;
    const int64_t H = int64_t(Ymax) - Ymin + Marge;
    if (W < 1 || H < 1) {
        MessageBarreEtat(QStringLiteral("Impossible de centrer le circuit"));
        return;
    }
    const double zx = ClientWidth() * 100.0 / (double(W) * 5);
    const double zy = ClientHeight() * 100.0 / (double(H) * 5);
    ChangerZoom(std::min(zx, zy), true, false);
    const double o = PasReal / 100;
    const int h = Round(Xmin * o - (ClientWidth() - (double(Xmax) - Xmin) * o) / 2);
    const int v = Round(Ymin * o - (ClientHeight() - (double(Ymax) - Ymin) * o) / 2);
    SetPositionH(h);
    SetPositionV(v);
    MemoriserVueOld();
}

void TChild::Btn_VueEntier()
{
    TTaille t;
    if (Sch->FolioActif() && Sch->CalculerTaille(t, Options.IgnorerD))
        CentrerSchema(t.Xmin, t.Xmax, t.Ymin, t.Ymax, 100);
    else
        AfficherBarreEtat(QStringLiteral("Opération impossible: Erreur calcul taille du schéma"));
}

void TChild::Btn_VueFeu()
{
    const TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    CentrerSchema(0, f->DimPage.X, 0, f->DimPage.Y, 600);
}

// ---- painting ----

void TChild::SBPaint()
{
    TScrollBoxPaint::TCanvas c = SB->Canvas();
    QPainter& p = c.Painter();
    p.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), CouleurVersQColor(Options.Couleur[0]));
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    CalculerPageEcran();

    // The sheet through the model's drawers, at the window's scale and
    // scroll position.
    TParamCanvas etat = ParamCanvasPasse(scEcran, PasReal, -PositionH(), -PositionV());
    etat.CouleurFond = Options.Couleur[0];
    etat.CouleurDefaut = Options.Couleur[1];
    etat.Jonction = Options.Jonction.Affichage;
    DebuterPasseDessin(etat);
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], Options.CarreBr};
    p.save();
    {
        TCanvasPainter canvas(p);
        TRecordListSch record;
        TOptionApercuFolio option;
        DessinerFolio(*Sch, record, option, Sch->Dive.FActif, canvas);
    }
    p.restore();

    // The page frame.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    p.drawRect(QRect(QPoint(PageEcran.A1.X, PageEcran.A1.Y), QPoint(PageEcran.A2.X, PageEcran.A2.Y)));
    p.restore();
}
