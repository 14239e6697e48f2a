#include "editor/child.h"

#include "editor/ecran.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/schema.h"

// Placing images. The image dialog chooses the file and loads it once into
// the template L1; the ghost is the image's frame drawn with the inverting
// pen, so following the mouse never decodes or scales the picture. Each
// click adds a copy, which shares the decoded picture.

TService<bool(TChild&, TLogoDV&, TDlgActionMode)>& ServiceDialogueLogo()
{
    static TService<bool(TChild&, TLogoDV&, TDlgActionMode)> service;
    return service;
}

void TChild::Btn_Image()
{
    // A ghost of an earlier image mode goes before its template does.
    if (Retour) {
        DessinerRetour();
        Retour = nullptr;
    }
    // A fresh template: no file, 3 x 1 mm, proportions kept.
    L1 = std::make_unique<TLogoDV>(Sch->Dive.FActif);
    L1->H = 100;
    L1->L = 300;
    L1->Prop_Garder = true;
    auto& dialogue = ServiceDialogueLogo();
    if (!dialogue.Disponible() || !dialogue.Appeler(*this, *L1, aPlacer)) {
        TerminerMode(true);
        return;
    }
    BtnSB(-1, true, mLogoNew);
    Valide = true;
    EcranVersSchema(10, 10, Nw, 0);
    Old = Nw;
    L1->Pos = Nw;
    L1->Folio = Sch->Dive.FActif;
    Decal = TPoint(0, 0);
    Retour = [this](TCanvasEcran& E) { Dessinateur(E).DessinerLogo(*L1, 0); };
    DessinerRetour();
}

void TChild::LogoNewMove(const TEvenementSouris& E)
{
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    if (p == Nw)
        return;
    BougerRetour([&] {
        Nw = p;
        L1->Pos = p;
        L1->Folio = Sch->Dive.FActif;
    });
}

void TChild::LogoNewDown(const TEvenementSouris& E)
{
    if (!E.Exactement(Qt::LeftButton)) {
        TerminerMode(false);
        return;
    }
    TFolio* folio = Sch->FolioActif();
    if (!folio)
        return;
    Sauver(QStringLiteral("Nouvelle image"));
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    BougerRetour([&] {
        Nw = p;
        L1->Pos = p;
        L1->Folio = Sch->Dive.FActif;
    });
    std::unique_ptr<TLogoDV> copie(L1->Dupliquer());
    if (PlacerDansCartouche)
        folio->LCartoucheLog.Add(copie.get());
    else
        Sch->ListLo.Add(copie.get());
    TLogoDV* l = copie.release();
    DessinerSousRetour([l](TDessinEcran& d) { d.DessinerLogo(*l, 2); });
}
