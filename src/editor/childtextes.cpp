#include "editor/child.h"

#include "editor/boitestexte.h"
#include "editor/ecran.h"
#include "foundation/arith.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/schema.h"
#include "schematic/zonenote.h"

#include <QPolygon>
#include <QRegion>
#include <cmath>
#include <cstdlib>

// Placing texts, text zones, notes and drawings without text, and finding a
// free text under the cursor.
//
// The object being placed is shown as a ghost with the inverting pen through
// the window's feedback function (Retour): every repaint shows it again, and
// drawing it once more takes it off. The templates (T1, Zt1, Zn1, Dst) are
// kept for as many placements as wanted; each placement adds a copy.

TService<bool(TChild&, TTexte&)>& ServiceDialogueTexte()
{
    static TService<bool(TChild&, TTexte&)> service;
    return service;
}

TService<bool(TChild&, TZoneTexte&)>& ServiceDialogueZoneTexte()
{
    static TService<bool(TChild&, TZoneTexte&)> service;
    return service;
}

TService<bool(TChild&, TZoneNote&)>& ServiceDialogueNote()
{
    static TService<bool(TChild&, TZoneNote&)> service;
    return service;
}

TService<bool(TChild&, TTraitStyle&)>& ServiceDialogueStyle()
{
    static TService<bool(TChild&, TTraitStyle&)> service;
    return service;
}

void TChild::BougerRetour(const std::function<void()>& AChanger)
{
    if (Retour)
        DessinerRetour();
    AChanger();
    if (Retour)
        DessinerRetour();
}

void TChild::PlacementTexteFin()
{
    if (Retour) {
        DessinerRetour();
        Retour = nullptr;
    }
}

// ---- commands ----

void TChild::Btn_Texte()
{
    auto& dialogue = ServiceDialogueTexte();
    if (!dialogue.Disponible() || !dialogue.Appeler(*this, *T1)) {
        TerminerMode(true);
        return;
    }
    BtnSB(-1, true, mTexteNew);
    Valide = true;
    // The ghost starts outside the visible area: it comes to the cursor at
    // the first move.
    EcranVersSchema(MulChk(2, ClientWidth()), MulChk(2, ClientHeight()), Nw, 3);
    T1->Pos = Nw;
    T1->SetFolio(Sch->Dive.FActif);
    Retour = [this](TCanvasEcran& E) { Dessinateur(E).DessinerTexte(*T1, 0, true); };
    DessinerRetour();
}

void TChild::Btn_Style()
{
    auto& dialogue = ServiceDialogueStyle();
    if (!dialogue.Disponible())
        return;
    TTraitStyle style = Courant_Trait;
    if (dialogue.Appeler(*this, style))
        Courant_Trait = style;
}

void TChild::Btn_ZoneT()
{
    auto& dialogue = ServiceDialogueZoneTexte();
    if (!dialogue.Disponible() || !dialogue.Appeler(*this, *Zt1)) {
        TerminerMode(true);
        return;
    }
    BtnSB(-1, true, mZoneTexteNew);
    Valide = true;
    EcranVersSchema(AddChk(ClientWidth(), 100), AddChk(ClientHeight(), 100), Nw, 0);
    Zt1->Pos = Nw;
    Zt1->SetFolio(Sch->Dive.FActif);
    Decal = TPoint(0, 0);
    Retour = [this](TCanvasEcran& E) { Dessinateur(E).DessinerZoneTexte(*Zt1, 0, true); };
    DessinerRetour();
}

void TChild::Btn_ZoneN()
{
    auto& dialogue = ServiceDialogueNote();
    if (!dialogue.Disponible() || !dialogue.Appeler(*this, *Zn1)) {
        TerminerMode(true);
        return;
    }
    BtnSB(-1, true, mZoneNoteNew);
    Valide = true;
    Zn1->Pos = TPoint(-1000, -1000);
    Zn1->SetFolio(Sch->Dive.FActif);
    Decal = TPoint(0, 0);
    Retour = [this](TCanvasEcran& E) { Dessinateur(E).DessinerNote(*Zn1, 0); };
    DessinerRetour();
}

// ---- new text ----

void TChild::TexteNewMove(const TEvenementSouris& E)
{
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    if (p == Nw)
        return;
    BougerRetour([&] {
        Nw = p;
        T1->Pos = p;
        T1->SetFolio(Sch->Dive.FActif);
    });
}

void TChild::TexteNewDown(const TEvenementSouris& E)
{
    if (E.Bouton == Qt::LeftButton) {
        Sauver(QStringLiteral("Nouveau texte"));
        TPoint p;
        EcranVersSchema(E.X, E.Y, p, 0);
        T1->Pos = p;
        T1->SetFolio(Sch->Dive.FActif);
        std::unique_ptr<TTexte> copie;
        if (PlacerDansCartouche) {
            if (TFolio* folio = Sch->FolioActif()) {
                T1->ConvertirEnCartouche();
                copie.reset(T1->Dupliquer());
                folio->LCartoucheTex.Add(copie.get());
            }
        } else {
            copie.reset(T1->Dupliquer());
            Sch->ListT.Add(copie.get());
        }
        if (TTexte* t = copie.release())
            DessinerSousRetour([t](TDessinEcran& d) { d.DessinerTexte(*t, 2, false); });
        return;
    }
    if (E.Exactement(Qt::RightButton))
        BougerRetour([&] { T1->Tourner45(); });
}

// ---- new text zone ----

void TChild::SuivreZone(const TEvenementSouris& E, TZoneTexte& AZone)
{
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    if (p == Nw)
        return;
    BougerRetour([&] {
        Nw = p;
        AZone.Pos = p;
        AZone.SetFolio(Sch->Dive.FActif);
    });
}

void TChild::ZoneTexteNewMove(const TEvenementSouris& E)
{
    SuivreZone(E, *Zt1);
}

void TChild::ZoneTexteNewDown(const TEvenementSouris& E)
{
    if (!E.Exactement(Qt::LeftButton)) {
        TerminerMode(false);
        return;
    }
    Sauver(QStringLiteral("Nouvelle zone de texte"));
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    Zt1->Pos = p;
    Zt1->SetFolio(Sch->Dive.FActif);
    std::unique_ptr<TZoneTexte> copie(Zt1->Dupliquer());
    Sch->ListZt.Add(copie.get());
    TZoneTexte* z = copie.release();
    DessinerSousRetour([z](TDessinEcran& d) { d.DessinerZoneTexte(*z, 2, false); });
}

// ---- new note ----

void TChild::ZoneNoteNewMove(const TEvenementSouris& E)
{
    SuivreZone(E, *Zn1);
}

void TChild::ZoneNoteNewDown(const TEvenementSouris& E)
{
    if (!E.Exactement(Qt::LeftButton)) {
        TerminerMode(false);
        return;
    }
    Sauver(QStringLiteral("Nouvelle note"));
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    Zn1->Pos = p;
    Zn1->SetFolio(Sch->Dive.FActif);
    std::unique_ptr<TZoneNote> copie(Zn1->Dupliquer());
    Sch->ListZn.Add(copie.get());
    TZoneNote* n = copie.release();
    DessinerSousRetour([n](TDessinEcran& d) { d.DessinerNote(*n, 2); });
}

// ---- new drawing without text ----

void TChild::DstNewDown(const TEvenementSouris& E)
{
    if (E.Exactement(Qt::RightButton)) {
        if (Valide)
            DstNewFin();
        else
            AfficherMenuAction(E.Ecran);
        return;
    }
    if (!E.Exactement(Qt::LeftButton))
        return;
    Valide = true;
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (First) {
        First = false;
        Dst->A1 = Nw;
        Dst->A2 = Nw;
        Dst->SetFolio(Sch->Dive.FActif);
        Dst->Style = Courant_Trait;
        QString nom;
        switch (Mode) {
        case mNewDst_recA:
            Dst->Tipe = dst_recA;
            nom = QStringLiteral("Nouveau rectangle arrondi");
            break;
        case mNewDst_lign:
            Dst->Tipe = dst_lign;
            nom = QStringLiteral("Nouvelle ligne");
            break;
        case mNewDst_cerc:
            Dst->Tipe = dst_cerc;
            nom = QStringLiteral("Nouveau cercle");
            P1 = Nw;
            break;
        default:
            Dst->Tipe = dst_rect;
            nom = QStringLiteral("Nouveau rectangle");
            break;
        }
        Sauver(nom);
        Old = Nw;
        Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerDst(*Dst, 0); };
        DessinerRetour();
        return;
    }
    // The second click: the ghost goes and the drawing takes its colours.
    PlacementTexteFin();
    First = true;
    Valide = false;
    Dst->Ordonner();
    // A degenerate shape is not added; its undo step stays.
    if (!Dst->DessinValide())
        return;
    std::unique_ptr<TDessinDsT> copie(Dst->Dupliquer());
    Sch->ListDst.Add(copie.get());
    TDessinDsT* d = copie.release();
    DessinerSousRetour([d](TDessinEcran& e) { e.DessinerDst(*d, 2); });
}

namespace {

/// The square box of a circle dragged from P by D: the first click is the
/// middle of one side on the horizontal and vertical drags, a corner on the
/// diagonals.
void BoiteCercle(TPoint P, TPoint D, TPoint& A1, TPoint& A2)
{
    const TPoint H(D.X / 2, D.Y / 2);
    int g = 0;
    if (D.X != 0 || D.Y != 0) {
        const double longueur = std::hypot(double(D.X), double(D.Y));
        g = int(std::nearbyint(std::acos(D.X / longueur) * 180.0 / M_PI));
    }
    const bool haut = D.Y < 0;
    if (g <= 22 || g >= 158) {
        A1 = TPoint(P.X, SubChk(P.Y, H.X));
        A2 = TPoint(AddChk(P.X, D.X), AddChk(P.Y, H.X));
    } else if (g >= 69 && g <= 111) {
        A1 = TPoint(SubChk(P.X, H.Y), P.Y);
        A2 = TPoint(AddChk(P.X, H.Y), AddChk(P.Y, D.Y));
    } else {
        // The diagonals: the first click is a corner, the side D.X.
        const bool droite = g <= 68;
        A1 = P;
        if (droite != haut)
            A2 = TPoint(AddChk(P.X, D.X), AddChk(P.Y, D.X));
        else
            A2 = TPoint(AddChk(P.X, D.X), SubChk(P.Y, D.X));
    }
}

}  // namespace

void TChild::DstNewMove(const TEvenementSouris& E)
{
    if (!Valide)
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    if (p == Nw)
        return;
    BougerRetour([&] {
        Nw = p;
        if (Dst->Tipe == dst_cerc)
            BoiteCercle(P1, TPoint(SubChk(Nw.X, P1.X), SubChk(Nw.Y, P1.Y)), Dst->A1, Dst->A2);
        else
            Dst->A2 = Nw;
    });
}

// ---- finding a text ----

void TChild::RectTexte(const TTexte& T, TPoint& A, TPoint& B)
{
    const TRectPixel r = PlacerTexte(T, Echelle()).Boite();
    A = r.HautGauche();
    B = r.BasDroite();
}

bool TChild::PointSurTexte(TPoint Pe, const TTexte& T)
{
    // Whatever its angle and alignment, a text lies within its length plus
    // one, times twice its font's pixel height, of its anchor (no glyph is
    // wider than that): a point farther away is rejected without measuring,
    // which the hover, run on every mouse move, needs on crowded sheets.
    // A tab may be wider: such a text is always measured.
    if (!T.Text[0].contains(u'\t')) {
        TPoint a;
        SchemaVersEcran(T.Pos, a);
        const int64_t h = std::abs(int64_t(TailleEcran(T.Police.Haut)));
        const int64_t r = (int64_t(T.Text[0].size()) + 1) * 2 * h + 4;
        if (std::abs(int64_t(Pe.X) - a.X) > r || std::abs(int64_t(Pe.Y) - a.Y) > r)
            return false;
    }
    if (T.Police.Angle != 0 && T.Police.Angle != 90) {
        const TCadreEcran c = PlacerTexte(T, Echelle()).Cadre();
        QPolygon poly;
        for (const TPoint& p : c)
            poly << QPoint(p.X, p.Y);
        return poly.containsPoint(QPoint(Pe.X, Pe.Y), Qt::WindingFill);
    }
    TPoint a, b;
    RectTexte(T, a, b);
    return Pe.X >= a.X && Pe.X <= b.X && Pe.Y >= a.Y && Pe.Y <= b.Y;
}

TTexte* TChild::ChercherTexte(TPoint Pe)
{
    const int fe = Sch->Dive.FActif;
    for (int i = 0; i < Sch->ListT.Count(); ++i) {
        TTexte* t = Sch->ListT.Texte(i);
        if (t && t->Folio() == fe && PointSurTexte(Pe, *t))
            return t;
    }
    return nullptr;
}
