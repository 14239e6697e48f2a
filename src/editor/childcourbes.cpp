#include "editor/child.h"

#include "editor/ecran.h"
#include "foundation/arith.h"
#include "foundation/geometrie.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "schematic/schema.h"

#include <algorithm>

// Placing Bezier curves and drawings with text (function boxes, voltage and
// current arrows).
//
// As with the other placing tools, the object being drawn is a ghost drawn
// with the inverting pen through the window's feedback function (Retour), so
// a repaint never puts it out of step; drawing it again takes it off. The
// templates Dcb and Dat belong to the window and are kept from one object to
// the next; each finished object adds a copy to the document.

TService<bool(TChild&, TDessinDaT&, TDlgActionMode, bool&)>& ServiceDialogueDat()
{
    static TService<bool(TChild&, TDessinDaT&, TDlgActionMode, bool&)> service;
    return service;
}

// ---- new curve ----

void TChild::CourbeNewDown(const TEvenementSouris& E)
{
    if (E.Exactement(Qt::RightButton)) {
        if (Valide)
            CourbeNewFin();
        else
            AfficherMenuAction(E.Ecran);
        return;
    }
    if (!E.Exactement(Qt::LeftButton) || !Sch->FolioActif())
        return;
    Valide = true;
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (First) {
        First = false;
        Dcb->SetFolio(Sch->Dive.FActif);
        Dcb->InitExtremite();
        Dcb->A1 = Nw;
        Dcb->A2 = Nw;
        Dcb->PlacerPointControle();
        Dcb->Color = Courant_Trait.ColorT;
        // The ghost is drawn one pixel wide, whatever the line's width.
        Dcb->Width = 0;
        Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerCourbe(*Dcb, 0, false); };
        DessinerRetour();
        return;
    }
    // Each further click ends one curve at the point and starts the next one
    // there, so that curves are chained click after click.
    BougerRetour([&] {
        Dcb->A2 = Nw;
        Dcb->PlacerPointControle();
        Dcb->Width = Courant_Trait.Width;
        Sauver(QStringLiteral("Nouvelle courbe de Bezier"));
        std::unique_ptr<TDessinCourbe> copie(Dcb->Dupliquer());
        Sch->ListDcb.Add(copie.get());
        TDessinCourbe* c = copie.release();
        DessinerSurEcran([c](TDessinEcran& d) { d.DessinerCourbe(*c, 2, false); });
        Dcb->A1 = Nw;
        Dcb->PlacerPointControle();
        Dcb->Width = 0;
    });
}

void TChild::CourbeNewMove(const TEvenementSouris& E)
{
    if (!Valide)
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    if (p == Nw)
        return;
    BougerRetour([&] {
        Nw = p;
        Dcb->A2 = p;
        Dcb->PlacerPointControle();
    });
}

void TChild::CourbeNewFin()
{
    if (!Valide)
        return;
    if (Retour) {
        DessinerRetour();
        Retour = nullptr;
    }
    Valide = false;
    First = true;
}

// ---- new drawing with text ----

void TChild::DatNewDown(const TEvenementSouris& E)
{
    if (E.Exactement(Qt::RightButton)) {
        if (Valide)
            DatNewFin();
        else
            AfficherMenuAction(E.Ecran);
        return;
    }
    if (!E.Exactement(Qt::LeftButton) || !Sch->FolioActif())
        return;
    if (First) {
        Valide = true;
        EcranVersSchema(E.X, E.Y, Nw, 0);
        First = false;
        Dat->A1 = Nw;
        Dat->A2 = Nw;
        Dat->SetFolio(Sch->Dive.FActif);
        Dat->Style = Courant_Trait;
        Dat->Police = PoliceDefaut;
        QString nom;
        switch (Mode) {
        case mNewDat_V:
            Dat->Tipe = dat_flV;
            nom = QStringLiteral("Nouvelle tension");
            break;
        case mNewDat_I:
            Dat->Tipe = dat_flI;
            nom = QStringLiteral("Nouveau courant");
            break;
        default:
            Dat->Tipe = dat_fct;
            nom = QStringLiteral("Nouveau bloc fonctionnel");
            break;
        }
        Sauver(nom);
        Old = Nw;
        Retour = [this](TCanvasEcran& C) { Dessinateur(C).DessinerDat(*Dat, 0, true); };
        DessinerRetour();
        return;
    }
    // The second click: the drawing ends where the click is, as a move there
    // would have left it, and the ghost goes before the name is asked.
    SuivreDat(E);
    PlacementTexteFin();
    First = true;
    Valide = false;
    auto& dialogue = ServiceDialogueDat();
    bool angleAuto = false;
    Dat->AffecterPoliceSelonDessin();
    if (!dialogue.Disponible() || !dialogue.Appeler(*this, *Dat, aPlacer, angleAuto))
        return;
    PositionnerTexteDat(*Dat, angleAuto);
    Dat->Ordonner();
    std::unique_ptr<TDessinDaT> copie(Dat->Dupliquer());
    Sch->ListDat.Add(copie.get());
    TDessinDaT* d = copie.release();
    DessinerSurEcran([d](TDessinEcran& e) { e.DessinerDat(*d, 2, false); });
}

void TChild::PositionnerTexteDat(TDessinDaT& D, bool AAngleAuto)
{
    switch (D.Tipe) {
    case dat_fct:
        D.PosT = TPoint(AddChk(std::min(D.A1.X, D.A2.X), 100), std::min(D.A1.Y, D.A2.Y));
        break;
    case dat_flI:
        D.PosT = D.A2;
        break;
    case dat_flV:
    case dat_flD:
        MilieuPoints(D.A1, D.A2, D.PosT);
        if (AAngleAuto)
            D.SynchroniserPoliceAngle();
        break;
    default:
        break;
    }
    // A vertical drawing keeps its text off its line.
    if (D.A1.X == D.A2.X)
        D.PosT.X = AddChk(D.PosT.X, 100);
}

void TChild::SuivreDat(const TEvenementSouris& E)
{
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    if (p == Nw)
        return;
    BougerRetour([&] {
        Nw = p;
        Dat->A2 = Dat->Tipe == dat_flI ? PointAxeDominant(Dat->A1, Nw) : Nw;
    });
}

void TChild::DatNewMove(const TEvenementSouris& E)
{
    if (Valide) {
        SuivreDat(E);
        return;
    }
    EcranVersSchema(E.X, E.Y, Nw, 0);
    // Before the first click the cursor tells a wire under it, where an
    // arrow is usually drawn.
    TPositionSD pos = pNul;
    ChoisirCurseur(ChercherFil(Nw, pos) ? 4 : -1);
}
