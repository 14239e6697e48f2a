#include "editor/child.h"

#include "editor/boitestexte.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/textes.h"
#include "model/folio.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/schema.h"
#include "schematic/zonenote.h"

// Finding text zones, notes and title-block texts of the active sheet, and
// following the web link written in a text, a zone or a note (Ctrl + click
// in the tools that would otherwise move, change or delete it).

namespace {

/// Every note takes this model box from its position (4.8 x 8 mm).
constexpr int LargeurNote = 480;
constexpr int HauteurNote = 800;

}  // namespace

TZoneTexte* TChild::ChercherZoneTexte(TPoint Pe)
{
    const int fa = Sch->Dive.FActif;
    const TEchelleEcran echelle = Echelle();
    for (int i = 0; i < Sch->ListZt.Count(); ++i) {
        TZoneTexte* z = Sch->ListZt.Zone(i);
        if (!z || z->Folio() != fa)
            continue;
        const TRectPixel r = RectZoneTexteEcran(*z, echelle);
        if (Pe.X >= r.Left && Pe.X <= r.Right && Pe.Y >= r.Top && Pe.Y <= r.Bottom)
            return z;
    }
    return nullptr;
}

TZoneNote* TChild::ChercherNote(TPoint Pg)
{
    const int fa = Sch->Dive.FActif;
    for (int i = 0; i < Sch->ListZn.Count(); ++i) {
        TZoneNote* n = Sch->ListZn.Note(i);
        if (!n || n->Folio() != fa)
            continue;
        // 64 bits: a note read from a file may stand at the edge of the range.
        const int64_t dx = int64_t(Pg.X) - n->Pos.X;
        const int64_t dy = int64_t(Pg.Y) - n->Pos.Y;
        if (dx >= 0 && dx <= LargeurNote && dy >= 0 && dy <= HauteurNote)
            return n;
    }
    return nullptr;
}

TTexte* TChild::ChercherTexteCartouche(TPoint Pe)
{
    TFolio* f = Sch->GetFolio(Sch->Dive.FActif);
    if (!f)
        return nullptr;
    for (TAncetre* o : f->LCartoucheTex) {
        auto* t = dynamic_cast<TTexte*>(o);
        if (!t)
            continue;
        TPoint a, b;
        RectTexte(*t, a, b);
        if (Pe.X >= a.X && Pe.X <= b.X && Pe.Y >= a.Y && Pe.Y <= b.Y)
            return t;
    }
    return nullptr;
}

void TChild::SuivreLienWeb(bool ATrouve, const QString& ALien)
{
    if (ATrouve)
        OuvrirLienInternet(ALien);
    else
        AfficherMessageDlg(QStringLiteral("Aucun lien internet dans ce texte."), mtWarning, mbOK, 0);
}

void TChild::SuivreLienTexte(const TTexte& T)
{
    QString lien;
    const bool trouve = EstAdresseWeb(T.Text[0], lien);
    SuivreLienWeb(trouve, lien);
}

void TChild::SuivreLienZone(const TZoneTexte& Z)
{
    QString lien;
    const bool trouve = Z.HasLienWeb(lien);
    SuivreLienWeb(trouve, lien);
}
