#include "editor/child.h"

#include "editor/boitestexte.h"
#include "editor/ecran.h"
#include "editor/mdiediteur.h"
#include "editor/recherche.h"
#include "foundation/arith.h"
#include "foundation/geometrie.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The move mode: a press picks the object under the pointer in a fixed order
// of kinds and its handler drags it (or one of its ends, sides or corners)
// until the release; a symbol is carried between two clicks with the wires
// attached to it. While nothing is dragged the pointer and the status bar
// tell what a press would do.
//
// The moving objects are the window's feedback (Retour), drawn with the
// inverting pen: each step takes it off, changes the model and shows it
// again, so that a repaint in the middle of a drag shows it too.

namespace {

const QString Deplacer = QStringLiteral("Déplacer");
const QString Fin = QStringLiteral("Fin");
const QString LienCtrl = QStringLiteral("CTRL + Clic: Suivre le lien internet");
const QString Angle = QStringLiteral("Déplacer l'angle");
const QString Cote = QStringLiteral("Déplacer le coté");
const QString Texte = QStringLiteral("Déplacer le texte");

/// The far end of a link's wire lies where other wires, a junction of
/// theirs or another symbol's pin meet: carrying it along would take the
/// symbol off a net it was not asked to leave. The continuing wire and the
/// junction on a passing wire that the move carries along do not count; nor
/// does a label or bus entry, which goes with the wire (ChercherSuiveurs).
bool BoutFilAncre(const TSchema& Sch, const TSymbole& S, const TLiaisonFS& L)
{
    const TPoint p = L.F1->A1;
    const int fe = L.F1->GetFolio();
    for (int i = 0; i < Sch.ListF.Count(); ++i) {
        const TFilBus* f = Sch.ListF.FilBus(i);
        if (!f || f == L.F1 || f == L.F2 || f->GetFolio() != fe)
            continue;
        if (f->A1 == p || f->A2 == p)
            return true;
        if (!L.J1 && f->HoriVerti() && f->PointStrictementEntre(p))
            return true;
    }
    if (!L.J1 && Sch.ListJ.PointSurJonction(p, fe))
        return true;
    for (int i = 0; i < Sch.ListS.Count(); ++i) {
        const TSymbole* s = Sch.ListS.GetSymbole(i);
        if (!s || s == &S || s->GetFolio() != fe)
            continue;
        for (int k = 0; k < s->LBr.Count(); ++k)
            if (const TBroche* b = s->LBr.Broche(k); b && b->Pos == p)
                return true;
    }
    return false;
}

/// The links of the wires on S's pins (a far end anchored where it meets
/// something else) and the bus entries whose end A1 lies on one of its pins.
void LierSymbole(TSchema& Sch, const TSymbole& S, TListLiaisonFS& ALiens, TListObjet& AEntrees)
{
    ALiens.clear();
    AEntrees.Clear();
    Sch.ListF.ChercherFilSurSymbole(S, Sch.ListJ, ALiens);
    for (auto& l : ALiens) {
        l->CalculerChamp();
        // A far end on a node of other wires or symbols stays: the wire
        // stretches to it, as a slanted one does.
        if (!l->AutoConnect && BoutFilAncre(Sch, S, *l)) {
            l->F1H = false;
            l->F1V = false;
        }
    }
    const int fe = S.GetFolio();
    for (TAncetre* o : Sch.ListE) {
        auto* e = dynamic_cast<TEntreBus*>(o);
        if (!e || e->GetFolio() != fe)
            continue;
        for (int k = 0; k < S.LBr.Count(); ++k)
            if (const TBroche* b = S.LBr.Broche(k); b && b->Pos == e->A1) {
                AEntrees.Add(e);
                break;
            }
    }
}

/// A link follows its pin moved by D, as the carry's rubber band: a wire
/// between two pins moves whole; otherwise its end on the pin moves and,
/// unless AEtirer, a horizontal or vertical wire keeps its direction: its far
/// end follows across, with the corner of the continuing wire and the
/// junction there.
void SuivreBroche(TLiaisonFS& L, TPoint D, bool AEtirer)
{
    if (L.AutoConnect) {
        L.F1->Deplacer(D);
        return;
    }
    L.F1->A2 = TPoint(AddChk(L.F1->A2.X, D.X), AddChk(L.F1->A2.Y, D.Y));
    if (AEtirer)
        return;
    TPoint e(0, 0);
    if (L.F1H)
        e = TPoint(0, D.Y);
    else if (L.F1V)
        e = TPoint(D.X, 0);
    L.F1->A1 = TPoint(AddChk(L.F1->A1.X, e.X), AddChk(L.F1->A1.Y, e.Y));
    if (L.F2)
        L.F2->A2 = TPoint(AddChk(L.F2->A2.X, e.X), AddChk(L.F2->A2.Y, e.Y));
    if (L.J1)
        L.J1->SetPos(TPoint(AddChk(L.J1->Pos().X, e.X), AddChk(L.J1->Pos().Y, e.Y)));
}

/// The links and bus entries of a symbol just mirrored about AAxe follow its
/// pins, each pin by its own displacement, as SuivreBroche has them follow a
/// move; a wire between two pins is mirrored with them.
void MiroirLiaisons(TListLiaisonFS& ALiens, const TListObjet& AEntrees, TPoint AAxe, bool Hori, bool AEtirer)
{
    for (auto& l : ALiens) {
        if (l->AutoConnect) {
            l->F1->Miroir2D(AAxe, Hori);
            continue;
        }
        TPoint a = l->F1->A2;
        MiroirPoint(a, AAxe, Hori);
        SuivreBroche(*l, TPoint(a.X - l->F1->A2.X, a.Y - l->F1->A2.Y), AEtirer);
    }
    for (TAncetre* o : AEntrees)
        if (auto* e = dynamic_cast<TEntreBus*>(o)) {
            TPoint a = e->A1;
            MiroirPoint(a, AAxe, Hori);
            e->DeplacerA1(TPoint(a.X - e->A1.X, a.Y - e->A1.Y));
        }
}

/// P lies on the segment from A to B, neither end included (any slope).
bool PointDansSegment(TPoint P, TPoint A, TPoint B)
{
    if (P == A || P == B)
        return false;
    using T = __int128;
    const T abx = T(B.X) - A.X, aby = T(B.Y) - A.Y;
    const T apx = T(P.X) - A.X, apy = T(P.Y) - A.Y;
    if (abx * apy != aby * apx)
        return false;
    const T d = abx * apx + aby * apy;
    return d > 0 && d < abx * abx + aby * aby;
}

/// A wire running over a pin of a symbol between its ends: it looks joined
/// to that pin and is not. The two by their addresses, which order them.
using TFilSurBroche = std::pair<std::uintptr_t, std::uintptr_t>;

/// Each wire of AFils that runs over a pin of S, pairs sorted.
std::vector<TFilSurBroche> FilsSurBroches(const TSymbole& S, const std::vector<const TFilBus*>& AFils)
{
    std::vector<TFilSurBroche> r;
    for (const TFilBus* f : AFils)
        for (int k = 0; k < S.LBr.Count(); ++k)
            if (const TBroche* b = S.LBr.Broche(k); b && PointDansSegment(b->Pos, f->A1, f->A2))
                r.emplace_back(reinterpret_cast<std::uintptr_t>(f), reinterpret_cast<std::uintptr_t>(b));
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

/// A pair of APres that AAvant did not hold.
bool NouveauFilSurBroche(const std::vector<TFilSurBroche>& AAvant, const std::vector<TFilSurBroche>& APres)
{
    return std::ranges::any_of(APres, [&](const TFilSurBroche& p) { return !std::ranges::binary_search(AAvant, p); });
}

/// The wires a carry drags: each link's wire and the wire continuing it.
std::vector<const TFilBus*> FilsDesLiens(const TListLiaisonFS& L)
{
    std::vector<const TFilBus*> r;
    for (const auto& l : L) {
        r.push_back(l->F1);
        if (l->F2)
            r.push_back(l->F2);
    }
    return r;
}

/// One net of a sheet: the pins it joins and the names it carries.
struct TReseauFeuille
{
    std::vector<const TBroche*> Broches;
    QSet<QString> Noms;
};

/// The nets of one sheet as net tracing finds them.
std::vector<TReseauFeuille> ReseauxFeuille(const TSchema& Sch, int Fe)
{
    std::vector<TReseauFeuille> r;
    TSetFolio feuille;
    InitSetFolio(Fe, feuille);
    TObjetsNetlist objets;
    objets.Garder(Sch, feuille);
    objets.Tracer(TModeVRE::Transfert);
    objets.LR.PourChaqueReseau([&](int, TListRech& net) {
        TReseauFeuille n;
        TListBro b;
        net.BrocheDuReseau(b);
        for (int i = 0; i < b.Count(); ++i)
            n.Broches.push_back(b.Broche(i));
        for (int i = 0; i < net.Count(); ++i)
            if (const TRech* x = net.Rech(i))
                for (const QString& nom : {x->Label1, x->Label2})
                    if (!nom.isEmpty())
                        n.Noms.insert(nom);
        if (!n.Broches.empty() || !n.Noms.isEmpty())
            r.push_back(std::move(n));
    });
    return r;
}

/// Whether a net of APres joins what was apart in AAvant: pins of two nets,
/// or pins and a name their net did not carry. A pin in no net of AAvant (on
/// nothing) was a net of its own. Nets that part are not a join.
bool ReseauxJoints(const std::vector<TReseauFeuille>& AAvant, const std::vector<TReseauFeuille>& APres)
{
    std::unordered_map<const TBroche*, std::size_t> reseauAvant;
    for (std::size_t i = 0; i < AAvant.size(); ++i)
        for (const TBroche* b : AAvant[i].Broches)
            reseauAvant.emplace(b, i);
    std::size_t seule = AAvant.size();
    for (const TReseauFeuille& n : APres) {
        std::optional<std::size_t> avant;
        for (const TBroche* b : n.Broches) {
            const std::size_t i = reseauAvant.try_emplace(b, seule).first->second;
            if (i == seule)
                ++seule;
            if (avant && *avant != i)
                return true;
            avant = i;
        }
        if (avant && !n.Noms.isEmpty() && (*avant >= AAvant.size() || !AAvant[*avant].Noms.contains(n.Noms)))
            return true;
    }
    return false;
}

/// The objects a carry moves on its own: the symbol, the bus entries on its
/// pins and the junctions at its wires' far ends.
std::unordered_set<const TAncetre*> BougentAvec(const TSymbole& S, const TListLiaisonFS& ALiens,
                                                const TListObjet& AEntrees)
{
    std::unordered_set<const TAncetre*> r{&S};
    for (const TAncetre* o : AEntrees)
        r.insert(o);
    for (const auto& l : ALiens)
        if (l->J1)
            r.insert(l->J1);
    return r;
}

/// The wire ends, junction places, bus-entry ends and label places of one
/// sheet, put back when a change of its wiring is refused.
class TCablageFeuille
{
public:
    TCablageFeuille(TSchema& S, int Fe)
    {
        for (int i = 0; i < S.ListF.Count(); ++i)
            if (TFilBus* f = S.ListF.FilBus(i); f && f->GetFolio() == Fe)
                FFils.push_back({f, f->A1, f->A2});
        for (int i = 0; i < S.ListJ.Count(); ++i)
            if (TJonction* j = S.ListJ.Jonction(i); j && j->GetFolio() == Fe)
                FJonctions.emplace_back(j, j->Pos());
        for (TAncetre* o : S.ListE)
            if (auto* e = dynamic_cast<TEntreBus*>(o); e && e->GetFolio() == Fe)
                FEntrees.push_back({e, e->A1, e->A2});
        for (TAncetre* o : S.ListLa)
            if (auto* l = dynamic_cast<TLabele*>(o); l && l->GetFolio() == Fe)
                FLabels.emplace_back(l, l->Pos());
    }
    void Restaurer() const
    {
        for (const auto& [f, a1, a2] : FFils) {
            f->A1 = a1;
            f->A2 = a2;
        }
        for (const auto& [j, p] : FJonctions)
            j->SetPos(p);
        for (const auto& [e, a1, a2] : FEntrees) {
            e->A1 = a1;
            e->A2 = a2;
        }
        for (const auto& [l, p] : FLabels)
            l->SetPos(p);
    }

private:
    std::vector<std::tuple<TFilBus*, TPoint, TPoint>> FFils;
    std::vector<std::pair<TJonction*, TPoint>> FJonctions;
    std::vector<std::tuple<TEntreBus*, TPoint, TPoint>> FEntrees;
    std::vector<std::pair<TLabele*, TPoint>> FLabels;
};

/// The inverted box of a pin number, a pin name or a field being moved: the
/// box its text takes where it now stands. Drawn twice, it is gone.
void CadreTexteDeplace(TDessinEcran& d, const TTexteEcran& T)
{
    TCanvasEcran& E = d.Canvas();
    E.SetModeStylo(pmNot);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(2);
    E->SetStylePinceau(bsClear);
    E->Rectangle(T.Boite());
}

bool EstAngle(TPositionSD p)
{
    return p >= angle1 && p <= angle4;
}

}  // namespace

void TChild::ChoixDat(TChoixDeplacer& c, TDessinDaT& d, TPositionSD pos)
{
    c.Objet = &d;
    c.Pos = pos;
    const QString tout = QStringLiteral("Déplacer tout");
    if (pos == ptext) {
        c.Code = 120;
        c.BG = Texte;
        c.Curseur = d.Tipe == dat_fct ? 25 : d.Tipe == dat_flI ? 23 : 20;
        c.Inchange = d.Tipe != dat_fct && d.Tipe != dat_flI && d.Tipe != dat_flV && d.Tipe != dat_flD;
        return;
    }
    switch (d.Tipe) {
    case dat_fct:
        c.Code = 121;
        c.Curseur = EstAngle(pos) ? 27 : 26;
        c.BG = EstAngle(pos) ? Angle : Cote;
        c.BD = tout;
        return;
    case dat_flI:
        c.Code = 125;
        c.Curseur = 24;
        c.BG = QStringLiteral("Déplacer le courant");
        c.BD = tout;
        return;
    default:
        c.Code = pos == pBout1 ? 122 : pos == pBout2 ? 123 : 124;
        c.Curseur = c.Code == 124 ? 22 : 21;
        c.BG = c.Code == 124 ? QStringLiteral("Déplacer la flèche") : Angle;
        c.Inchange = d.Tipe != dat_flV && d.Tipe != dat_flD;
        return;
    }
}

void TChild::ChoixDst(TChoixDeplacer& c, TDessinDsT& d, TPositionSD pos, bool ACartouche)
{
    c.Objet = &d;
    c.Pos = pos;
    c.Cartouche = ACartouche;
    // The title block's texts are the program's own, typos included.
    c.BD = ACartouche ? QStringLiteral("Deplacer tout") : QStringLiteral("Déplacer tout");
    const bool angle = EstAngle(pos);
    switch (d.Tipe) {
    case dst_rect:
        c.Code = 110;
        c.Curseur = ACartouche ? (angle ? 49 : 50) : (angle ? 35 : 36);
        c.BG = angle ? Angle : ACartouche ? QStringLiteral("DéplacerDéplacer le coté") : Cote;
        return;
    case dst_recA:
        c.Code = 110;
        c.Curseur = ACartouche ? (angle ? 46 : 45) : (angle ? 32 : 31);
        c.BG = angle ? Angle : Cote;
        return;
    case dst_lign: {
        const bool bout = pos == pBout1 || pos == pBout2;
        c.Code = 111;
        c.Curseur = ACartouche ? (bout ? 51 : 52) : (bout ? 37 : 38);
        c.BG = bout ? Angle : QStringLiteral("Déplacer la ligne");
        return;
    }
    default:
        c.Code = 112;
        c.Curseur = 44;
        c.BG = QStringLiteral("Agrandir/Réduire le cercle");
        c.BD = QStringLiteral("Déplacer le cercle");
        return;
    }
}

// ---- images: hit tests ----

namespace {

/// An image of L's size at APos has its far corner within the integer range.
bool LogoDansLimites(TPoint APos, const TLogoDV& L)
{
    int x, y;
    return !__builtin_add_overflow(APos.X, L.L, &x) && !__builtin_add_overflow(APos.Y, L.H, &y);
}

}  // namespace

bool TChild::PointSurLogo(TPoint Pe, const TLogoDV& L, TPositionSD& Pos)
{
    Pos = pNul;
    if (!CoinsImageEcran(VueRecherche(), L.Pos, L.L, L.H, P1, P2))
        return false;
    const double tolerance = Accro * PasReal / 200.0;
    if (PositionPresRectangle(Pe, P1, P2, Pos, tolerance))
        return true;
    const int x1 = std::min(P1.X, P2.X), x2 = std::max(P1.X, P2.X);
    const int y1 = std::min(P1.Y, P2.Y), y2 = std::max(P1.Y, P2.Y);
    if (Pe.X >= x1 && Pe.X <= x2 && Pe.Y >= y1 && Pe.Y <= y2) {
        Pos = pDZone;
        return true;
    }
    Pos = pNul;
    return false;
}

TLogoDV* TChild::ChercherLogo(TPoint Pg, TPoint Pe, TPositionSD& Pos)
{
    (void)Pg;
    Pos = pNul;
    const int fa = Sch->Dive.FActif;
    for (TAncetre* o : Sch->ListLo)
        if (auto* l = dynamic_cast<TLogoDV*>(o); l && l->Folio == fa && PointSurLogo(Pe, *l, Pos))
            return l;
    return nullptr;
}

TLogoDV* TChild::ChercherLogoCartouche(TPoint Pg, TPoint Pe, TPositionSD& Pos)
{
    (void)Pg;
    Pos = pNul;
    TFolio* f = Sch->GetFolio(Sch->Dive.FActif);
    if (!f)
        return nullptr;
    for (TAncetre* o : f->LCartoucheLog)
        if (auto* l = dynamic_cast<TLogoDV*>(o); l && PointSurLogo(Pe, *l, Pos))
            return l;
    return nullptr;
}

// ---- picking ----

TChild::TChoixDeplacer TChild::ChoisirDeplacer(const TEvenementSouris& E, bool Presser)
{
    TChoixDeplacer c;
    TPoint pg;
    EcranVersSchema(E.X, E.Y, pg, 2);
    const TPoint pe(E.X, E.Y);
    const bool gauche = E.Exactement(Qt::LeftButton);
    // A hover takes every kind; a press the kinds its buttons allow.
    const bool g = !Presser || gauche;
    TPositionSD pos = pNul;
    int indBro = -1;
    int numChamp = -1;
    int genre = -1;
    if (TZoneTexte* z = ChercherZoneTexte(pe)) {
        c = {.Code = 140, .Curseur = 42, .BG = Deplacer, .ESC = Fin};
        c.Extra = LienCtrl;
        c.Objet = z;
        return c;
    }
    if (TTexte* t = ChercherTexte(pe)) {
        c = {.Code = 100, .Curseur = 18, .BG = Deplacer};
        c.Extra = LienCtrl;
        c.Objet = t;
        return c;
    }
    if (g) {
        TSymbole* s = nullptr;
        if (TBroche* b = ChercherNumBroche(pe, s)) {
            c = {.Code = 61, .Curseur = 29, .BG = Deplacer, .Symbole = s, .Broche = b};
            return c;
        }
        if (TBroche* b = ChercherNomBroche(pe, s)) {
            c = {.Code = 62, .Curseur = 30, .BG = Deplacer, .Symbole = s, .Broche = b};
            return c;
        }
    }
    if (TDessinDaT* d = ChercherDat(pg, pe, pos, genre)) {
        if (Presser && pos == ptext && E.Exactement(Qt::RightButton)) {
            c.Code = -1;
            return c;
        }
        ChoixDat(c, *d, pos);
        return c;
    }
    if (TDessinDsT* d = ChercherDst(pg, pe, pos, genre)) {
        ChoixDst(c, *d, pos, false);
        return c;
    }
    if (TCustomCourbe* k = ChercherCourbe(pg, pos)) {
        const bool bout = pos == BzA1 || pos == BzA2;
        const bool controle = pos == BzPc1 || pos == BzPc2;
        c = {.Code = 126,
             .Curseur = bout       ? 65
                        : controle ? 66
                                   : 64,
             .BG = bout       ? QStringLiteral("Déplacer la courbe de Bezier ( Extrémité )")
                   : controle ? QStringLiteral("Déplacer la courbe de Bezier ( Point de contrôle )")
                              : QStringLiteral("Déplacer la courbe de Bezier"),
             .ESC = Fin};
        c.Objet = k;
        c.Pos = pos;
        return c;
    }
    if (g) {
        if (TLabele* l = ChercherLabel(pg)) {
            c = {.Code = 30, .Curseur = 9, .BG = Deplacer};
            c.Objet = l;
            return c;
        }
        if (TJonction* j = ChercherJonction(pg)) {
            c = {.Code = 20, .Curseur = 6, .BG = Deplacer};
            c.Objet = j;
            return c;
        }
        if (TEntreBus* en = ChercherEntreBus(pg, pos)) {
            const int code = pos == pBout1 ? 51 : pos == pBout2 ? 52 : 50;
            c = {.Code = code, .Curseur = code == 50 ? 10 : 15, .BG = Deplacer};
            c.Objet = en;
            return c;
        }
        if (TFilBus* b = ChercherBus(pg, pos)) {
            c = {.Code = pos == pBout1 || pos == pBout2 ? 41 : 40, .Curseur = pos == pEntre ? 13 : 14, .BG = Deplacer};
            c.Objet = b;
            c.Pos = pos;
            return c;
        }
        if (TFilBus* f = ChercherFil(pg, pos)) {
            c = {.Code = pos == pBout1 || pos == pBout2 ? 11 : 10, .Curseur = pos == pEntre ? 11 : 12, .BG = Deplacer};
            c.Curseur = c.Code == 10 ? 11 : 12;
            c.Objet = f;
            c.Pos = pos;
            return c;
        }
        if (TSymbole* s2 = ChercherChamp(pe, numChamp)) {
            c = {.Code = 70, .Curseur = 17, .BG = Deplacer, .Symbole = s2};
            c.Ind = numChamp;
            return c;
        }
    }
    if (TSymbole* s = ChercherSymbole(pg, pe, indBro, numChamp, false)) {
        c = {.Code = 60,
             .Curseur = 16,
             .BG = QStringLiteral("Saisir/Poser"),
             .BD = QStringLiteral("Tourner de 90°"),
             .ESC = Fin,
             .Symbole = s};
        return c;
    }
    // An image: its corners, its sides or inside it, each with its cursor.
    const auto choixLogo = [&](TLogoDV* l, int CAngle, int CCote, int CDedans, bool ACartouche) {
        const bool cote = pos >= cote1 && pos <= cote4;
        const bool angle = pos >= angle1 && pos <= angle4;
        c = {.Code = 130,
             .Curseur = angle  ? CAngle
                        : cote ? CCote
                               : CDedans,
             .BG = angle  ? QStringLiteral("Déplacer l'angle")
                   : cote ? QStringLiteral("Déplacer le coté")
                          : Deplacer,
             .ESC = Fin};
        c.Objet = l;
        c.Pos = pos;
        c.Cartouche = ACartouche;
    };
    if (g)
        if (TLogoDV* l = ChercherLogo(pg, pe, pos)) {
            choixLogo(l, 41, 40, 39, false);
            return c;
        }
    if (TZoneNote* n = ChercherNote(pg)) {
        c = {.Code = 150, .Curseur = 43, .BG = Deplacer, .ESC = Fin};
        c.Extra = LienCtrl;
        c.Objet = n;
        return c;
    }
    if (TTexte* t = ChercherTexteCartouche(pe)) {
        c = {.Code = 100, .Curseur = 53, .BG = Deplacer};
        c.Extra = LienCtrl;
        c.Objet = t;
        c.Cartouche = true;
        return c;
    }
    if (TDessinDsT* d = ChercherDstCartouche(pg, pe, pos, genre)) {
        ChoixDst(c, *d, pos, true);
        return c;
    }
    if (TLogoDV* l = ChercherLogoCartouche(pg, pe, pos)) {
        choixLogo(l, 55, 54, 56, true);
        return c;
    }
    c.Curseur = 58;
    return c;
}

void TChild::DeplacerDown(const TEvenementSouris& E)
{
    if (IndiceDep == 60) {
        DeplacerSymboleDown(E);
        return;
    }
    // The control points a click on a curve showed go with the next press.
    TerminerCourbe();
    const TChoixDeplacer c = ChoisirDeplacer(E, true);
    IndiceDep = c.Code;
    PosDeplacer = c.Pos;
    DeplacerCartouche = c.Cartouche;
    DeplacerDroit = E.Boutons.testFlag(Qt::RightButton);
    DeplacerAvecSauver = false;
    CopieDeplacer.reset();
    switch (c.Code) {
    case -1:
        MessageBarreEtat(QStringLiteral("Bouton non actif actuellement"));
        IndiceDep = 0;
        return;
    case 0:
        if (E.Exactement(Qt::RightButton))
            AfficherMenuAction(E.Ecran);
        else
            MessageBarreEtat(QStringLiteral("il n'y a pas d'objet ici"));
        return;
    case 100:
        T_mem = static_cast<TTexte*>(c.Objet);
        DeplacerTexteDown(E);
        return;
    case 140:
        Zt_mem = static_cast<TZoneTexte*>(c.Objet);
        DeplacerZoneTexteDown(E);
        return;
    case 150:
        Zn_mem = static_cast<TZoneNote*>(c.Objet);
        DeplacerNoteDown(E);
        return;
    case 110:
    case 111:
    case 112:
        Dst_mem = static_cast<TDessinDsT*>(c.Objet);
        DeplacerDstDown(E);
        return;
    case 120:
    case 121:
    case 122:
    case 123:
    case 124:
    case 125:
        Dat_mem = static_cast<TDessinDaT*>(c.Objet);
        DeplacerDatDown(E);
        return;
    case 126:
        Dcb_mem = dynamic_cast<TDessinCourbe*>(static_cast<TCustomCourbe*>(c.Objet));
        if (Dcb_mem)
            DeplacerCourbeDown(E);
        else
            IndiceDep = 0;
        return;
    case 61:
    case 62:
        S1_mem = c.Symbole;
        B_mem = c.Broche;
        DeplacerTexteBrocheDown(E);
        return;
    case 30:
        L_mem = static_cast<TLabele*>(c.Objet);
        break;
    case 20:
        J_mem = static_cast<TJonction*>(c.Objet);
        break;
    case 50:
    case 51:
    case 52:
        E_mem = static_cast<TEntreBus*>(c.Objet);
        break;
    case 40:
    case 41:
    case 10:
    case 11:
        F1_mem = static_cast<TFilBus*>(c.Objet);
        break;
    case 70:
        S1_mem = c.Symbole;
        Ind1 = c.Ind;
        DeplacerChampDown(E);
        return;
    case 60:
        S1_mem = c.Symbole;
        DeplacerSymboleDown(E);
        return;
    case 130:
        Log_mem = static_cast<TLogoDV*>(c.Objet);
        DeplacerLogoDown(E);
        return;
    default:
        break;
    }
    DeplacerCablageDown(E);
}

void TChild::DeplacerMove(const TEvenementSouris& E)
{
    if (IndiceDep == 60 && Valide) {
        DeplacerSymboleMove(E);
        return;
    }
    if (Valide) {
        switch (IndiceDep) {
        case 61:
        case 62:
            DeplacerTexteBrocheMove(E);
            return;
        case 70:
            DeplacerChampMove(E);
            return;
        case 130:
            DeplacerLogoMove(E);
            return;
        case 100:
            DeplacerTexteMove(E);
            return;
        case 140:
            DeplacerZoneTexteMove(E);
            return;
        case 150:
            DeplacerNoteMove(E);
            return;
        case 110:
        case 111:
        case 112:
            DeplacerDstMove(E);
            return;
        case 120:
        case 121:
        case 122:
        case 123:
        case 124:
        case 125:
            DeplacerDatMove(E);
            return;
        case 126:
            DeplacerCourbeMove(E);
            return;
        default:
            DeplacerCablageMove(E);
            return;
        }
    }
    const TChoixDeplacer c = ChoisirDeplacer(E, false);
    if (c.Inchange)
        return;
    ChoisirCurseur(c.Curseur);
    if (c.Code == 0)
        AfficherBarreEtat(QString());
    else
        AfficherAideSouris(c.BG, c.BD, c.ESC, c.Extra);
}

void TChild::DeplacerUp(const TEvenementSouris& E)
{
    if (!Valide)
        return;
    switch (IndiceDep) {
    case 60:
        return;
    case 61:
    case 62:
        DeplacerTexteBrocheUp(E);
        return;
    case 70:
        DeplacerChampUp(E);
        return;
    case 130:
        DeplacerLogoUp(E);
        return;
    case 100:
        DeplacerTexteUp(E);
        return;
    case 140:
        DeplacerZoneTexteUp(E);
        return;
    case 150:
        DeplacerNoteUp(E);
        return;
    case 110:
    case 111:
    case 112:
        DeplacerDstUp(E);
        return;
    case 120:
    case 121:
    case 122:
    case 123:
    case 124:
    case 125:
        DeplacerDatUp(E);
        return;
    case 126:
        DeplacerCourbeUp(E);
        return;
    default:
        DeplacerCablageUp(E);
        return;
    }
}

// ---- what lies on moved wires ----

void TChild::DessinerSuiveurs(TDessinEcran& d, int AMode) const
{
    // A wire whose two ends follow nodes is drawn once (the inverting pen
    // would take it off again).
    std::unordered_set<int> fils;
    for (const TSuiveurFil& s : Suiveurs)
        switch (s.Genre) {
        case TSuiveurFil::Label:
            if (const TLabele* l = s.Index < Sch->ListLa.Count() ? Sch->ListLa.Label(s.Index) : nullptr)
                d.DessinerLabel(*l, AMode, AMode == 0);
            break;
        case TSuiveurFil::Entree:
            if (const TEntreBus* e = s.Index < Sch->ListE.Count() ? Sch->ListE.EntreBus(s.Index) : nullptr)
                d.DessinerEntreBus(*e, AMode);
            break;
        case TSuiveurFil::Noeud:
            for (const auto& [i, a2] : s.Bouts)
                if (const TFilBus* f = i < Sch->ListF.Count() ? Sch->ListF.FilBus(i) : nullptr;
                    f && fils.insert(i).second)
                    d.DessinerFilBus(*f, AMode);
            for (const int i : s.Jonctions)
                if (const TJonction* j = i < Sch->ListJ.Count() ? Sch->ListJ.Jonction(i) : nullptr)
                    d.DessinerJonction(*j, AMode);
            break;
        }
}

// ---- links a put-down may not cut ----

bool TChild::RefuserPoseCoupee()
{
    // What the followers could not keep on its wire or bus: a node on a wire
    // gone aslant, a bus entry on a bus shortened past it, a label moved off
    // a wire that only stretched.
    if (!LiaisonCoupee(*Sch, LiaisonsPrise))
        return false;
    MessageBarreEtat(QStringLiteral("Pose impossible: une liaison serait coupée"));
    return true;
}

// ---- wiring objects ----

void TChild::DeplacerCablageDown(const TEvenementSouris& E)
{
    // The snapshot comes before the searches turn wires end for end, so
    // that Escape gives back the document exactly as it was.
    const bool bus = IndiceDep == 40 || IndiceDep == 41;
    const bool fil = IndiceDep == 10 || IndiceDep == 11;
    Sauver(fil               ? QStringLiteral("Déplacer un fil")
           : bus             ? QStringLiteral("Déplacer un bus")
           : IndiceDep == 20 ? QStringLiteral("Déplacer une jonction")
           : IndiceDep == 30 ? QStringLiteral("Déplacer un label")
                             : QStringLiteral("Déplacer une entrée de bus"));
    TPoint pg;
    EcranVersSchema(E.X, E.Y, pg, 2);
    // The grabbed end is always A2.
    if ((IndiceDep == 41 || IndiceDep == 11) && DistancePoints(pg, F1_mem->A1) < DistancePoints(pg, F1_mem->A2))
        F1_mem->Permuter();
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    Nw = Old = p;
    const int fa = Sch->Dive.FActif;
    LFil.Clear();
    switch (IndiceDep) {
    case 10:
        Sch->ListF.ChercherFilSur2Bout(F1_mem, LFil);
        break;
    case 11:
        Sch->ListF.ChercherFilSur1Point(fa, F1_mem, F1_mem->A2, LFil);
        break;
    case 40:
        Sch->ListF.ChercherBusSur2Bout(F1_mem, LFil);
        break;
    case 41:
        Sch->ListF.ChercherBusSur1Point(fa, F1_mem, F1_mem->A2, LFil);
        break;
    case 20:
        Sch->ListF.ChercherFilSur1Point(fa, nullptr, J_mem->Pos(), LFil);
        break;
    case 30:
        Sch->ListF.ChercherFilSur1Point(fa, nullptr, L_mem->Pos(), LFil);
        break;
    default:
        break;
    }
    // The labels and bus entries on the wires that move go with them.
    std::vector<const TFilBus*> fils;
    if (IndiceDep >= 10 && IndiceDep <= 41) {
        for (int i = 0; i < LFil.Count(); ++i)
            fils.push_back(LFil.FilBus(i));
        if (fil || bus)
            fils.push_back(F1_mem);
    }
    std::unordered_set<const TAncetre*> sauf;
    if (IndiceDep == 20)
        sauf.insert(J_mem);
    else if (IndiceDep == 30)
        sauf.insert(L_mem);
    Suiveurs = ChercherSuiveurs(*Sch, fils, sauf);
    Valide = true;
    // The objects leave their place and follow the pointer as ghosts.
    DessinerSousRetour([this](TDessinEcran& d) { DessinerCablageDeplace(d, 1); });
    Retour = [this](TCanvasEcran& C) {
        TDessinEcran d = Dessinateur(C);
        DessinerCablageDeplace(d, 0);
    };
    DessinerRetour();
}

void TChild::DessinerCablageDeplace(TDessinEcran& d, int AMode)
{
    for (int i = 0; i < LFil.Count(); ++i)
        if (const TFilBus* f = LFil.FilBus(i))
            d.DessinerFilBus(*f, AMode);
    switch (IndiceDep) {
    case 10:
    case 11:
    case 40:
    case 41:
        d.DessinerFilBus(*F1_mem, AMode);
        break;
    case 20:
        d.DessinerJonction(*J_mem, AMode);
        break;
    // The label's ghost is its outline without the text.
    case 30:
        d.DessinerLabel(*L_mem, AMode, AMode == 0);
        break;
    case 50:
    case 51:
    case 52:
        d.DessinerEntreBus(*E_mem, AMode);
        break;
    default:
        break;
    }
    DessinerSuiveurs(d, AMode);
}

void TChild::DeplacerCablage(TPoint ANouveau)
{
    const TPoint dep(ANouveau.X - Old.X, ANouveau.Y - Old.Y);
    const auto suivre = [this](TPoint a) {
        for (int i = 0; i < LFil.Count(); ++i)
            if (TFilBus* f = LFil.FilBus(i))
                f->A2 = a;
    };
    switch (IndiceDep) {
    case 10:
    case 40:
        F1_mem->Deplacer(dep);
        for (int i = 0; i < LFil.Count(); ++i)
            if (TFilBus* f = LFil.FilBus(i))
                f->A2 = TPoint(f->A2.X + dep.X, f->A2.Y + dep.Y);
        break;
    case 11:
    case 41:
        F1_mem->A2 = ANouveau;
        suivre(ANouveau);
        break;
    case 20:
        J_mem->SetPos(ANouveau);
        suivre(ANouveau);
        break;
    case 30:
        L_mem->SetPos(ANouveau);
        suivre(ANouveau);
        break;
    case 50:
        E_mem->Deplacer(dep);
        break;
    case 51:
        E_mem->DeplacerA1(dep);
        break;
    case 52:
        E_mem->DeplacerA2(dep);
        break;
    default:
        break;
    }
    PlacerSuiveurs(*Sch, Suiveurs);
    Old = ANouveau;
}

void TChild::DeplacerCablageMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    DessinerRetour();
    DeplacerCablage(Nw);
    DessinerRetour();
}

void TChild::DeplacerCablageUp(const TEvenementSouris& E)
{
    (void)E;
    DessinerRetour();
    Retour = nullptr;
    DessinerSurEcran([this](TDessinEcran& d) { DessinerCablageDeplace(d, 2); });
    LFil.Clear();
    Suiveurs.clear();
    Valide = false;
    if (IndiceDep == 10 || IndiceDep == 11)
        First = true;
}

// ---- pin numbers and names ----

void TChild::DeplacerTexteBrocheDown(const TEvenementSouris& E)
{
    const bool num = IndiceDep == 61;
    Sauver(num ? QStringLiteral("Déplacer un numéro de broche") : QStringLiteral("Déplacer un nom de broche"));
    Pinitial1 = num ? B_mem->PosNum : B_mem->PosNom;
    TPoint ancre;
    SchemaVersEcran(Pinitial1, ancre);
    Decal = TPoint(E.X - ancre.X, E.Y - ancre.Y);
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    Old = Nw;
    Valide = true;
    DessinerSousRetour(
        [this, num](TDessinEcran& d) { num ? d.DessinerNumBroche(*B_mem, 1) : d.DessinerNomBroche(*B_mem, 1); });
    // The text's box follows the pointer until the release.
    Retour = [this, num](TCanvasEcran& C) {
        TDessinEcran d = Dessinateur(C);
        CadreTexteDeplace(d, num ? PlacerNumBroche(*B_mem, d.Echelle()) : PlacerNomBroche(*B_mem, d.Echelle()));
    };
    DessinerRetour();
}

void TChild::DeplacerTexteBrocheMove(const TEvenementSouris& E)
{
    // Only while the left button alone is held.
    if (!E.Exactement(Qt::LeftButton))
        return;
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    if (Nw == Old)
        return;
    DessinerRetour();
    (IndiceDep == 61 ? B_mem->PosNum : B_mem->PosNom) = Nw;
    DessinerRetour();
    Old = Nw;
}

void TChild::DeplacerTexteBrocheUp(const TEvenementSouris& E)
{
    DessinerRetour();
    Retour = nullptr;
    const bool num = IndiceDep == 61;
    // The text goes where the release puts it, also when the last moves
    // were made with a key or another button held, which the box did not
    // follow. A name's box is known only for a pin facing one of the four
    // sides: a pin facing none keeps its name where it was.
    TPoint p;
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, p, 0);
    if (num)
        B_mem->PosNum = p;
    else
        B_mem->PosNom = B_mem->Sens == haut || B_mem->Sens == bas || B_mem->Sens == droite || B_mem->Sens == gauche
                            ? p
                            : Pinitial1;
    DessinerSurEcran(
        [this, num](TDessinEcran& d) { num ? d.DessinerNumBroche(*B_mem, 2) : d.DessinerNomBroche(*B_mem, 2); });
    Valide = false;
}

// ---- symbol fields ----

void TChild::DeplacerChampDown(const TEvenementSouris& E)
{
    Sauver(QStringLiteral("Déplacer un champ"));
    TChamp& ch = S1_mem->Champ[Ind1];
    TPoint ancre;
    SchemaVersEcran(ch.Pos, ancre);
    Decal = TPoint(E.X - ancre.X, E.Y - ancre.Y);
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    Old = Nw;
    Valide = true;
    // The whole symbol is highlighted until the release.
    DessinerSousRetour([this](TDessinEcran& d) {
        d.DessinerChamp(*S1_mem, Ind1, 1);
        d.DessinerSymbole(*S1_mem, 4);
        d.DessinerChamp(*S1_mem, Ind1, 1);
    });
    Retour = [this](TCanvasEcran& C) {
        TDessinEcran d = Dessinateur(C);
        const TChamp& ch = S1_mem->Champ[Ind1];
        const QString texte = Ind1 == 1 && S1_mem->HasPorte() ? ch.Text + S1_mem->TextePorteActive() : ch.Text;
        CadreTexteDeplace(d, PlacerChamp(ch, texte, d.Echelle()));
    };
    DessinerRetour();
}

void TChild::DeplacerChampMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, Nw, 0);
    if (Nw == Old)
        return;
    DessinerRetour();
    S1_mem->Champ[Ind1].Pos = Nw;
    DessinerRetour();
    Old = Nw;
}

void TChild::DeplacerChampUp(const TEvenementSouris& E)
{
    DessinerRetour();
    Retour = nullptr;
    EcranVersSchema(E.X - Decal.X, E.Y - Decal.Y, S1_mem->Champ[Ind1].Pos, 0);
    DessinerSurEcran([this](TDessinEcran& d) { d.DessinerSymbole(*S1_mem, 2); });
    Valide = false;
    IndiceDep = 0;
}

// ---- images ----

void TChild::DeplacerLogoDown(const TEvenementSouris& E)
{
    Sauver(QStringLiteral("Déplacer une image "));
    DessinerSousRetour([this](TDessinEcran& d) {
        d.DessinerCadreLogo(*Log_mem, false, 1);
        d.DessinerLogo(*Log_mem, 1);
    });
    SchemaVersEcran(Log_mem->Pos, P1);
    Pinitial1 = Log_mem->Pos;
    Pinitial2 = Log_mem->Angle(3);
    // A large image may be picked far from its corner.
    Decal = TPoint(SubChk(E.X, P1.X), SubChk(E.Y, P1.Y));
    EcranVersSchema(E.X, E.Y, Nw, 0);
    Old = Nw;
    Retour = [this](TCanvasEcran& C) {
        TDessinEcran d = Dessinateur(C);
        d.DessinerCadreLogo(*Log_mem, true, 0);
    };
    DessinerRetour();
    Valide = true;
}

void TChild::ChangerLogo(TLogoDV& L, TPoint ANw, TPoint ASansDecal, TPositionSD APos) const
{
    // A side dragged past the opposite one is ignored, and so is one dragged
    // so far from it (an image read near the ends of the integer range) that
    // the size would not fit, or a move that would take the far corner past
    // the end of the range.
    const auto taille = [](int64_t v, int& cible) {
        if (v > INT32_MAX)
            return false;
        cible = int(v);
        return true;
    };
    const auto gauche = [&] {
        if (ANw.X < Pinitial2.X && taille(int64_t(Pinitial2.X) - ANw.X, L.L))
            L.Pos.X = ANw.X;
    };
    const auto bas = [&] {
        if (ANw.Y > Pinitial1.Y)
            taille(int64_t(ANw.Y) - Pinitial1.Y, L.H);
    };
    const auto droite = [&] {
        if (ANw.X > Pinitial1.X)
            taille(int64_t(ANw.X) - Pinitial1.X, L.L);
    };
    const auto haut = [&] {
        if (ANw.Y < Pinitial2.Y && taille(int64_t(Pinitial2.Y) - ANw.Y, L.H))
            L.Pos.Y = ANw.Y;
    };
    switch (APos) {
    case cote1:
        gauche();
        break;
    case cote2:
        bas();
        break;
    case cote3:
        droite();
        break;
    case cote4:
        haut();
        break;
    case angle1:
        gauche();
        haut();
        break;
    case angle2:
        gauche();
        bas();
        break;
    case angle3:
        bas();
        droite();
        break;
    case angle4:
        droite();
        haut();
        break;
    default:
        if (LogoDansLimites(ASansDecal, L))
            L.Pos = ASansDecal;
        break;
    }
}

void TChild::DeplacerLogoMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    DessinerRetour();
    TPoint sansDecal;
    EcranVersSchema(SubChk(E.X, Decal.X), SubChk(E.Y, Decal.Y), sansDecal, 0);
    ChangerLogo(*Log_mem, Nw, sansDecal, PosDeplacer);
    DessinerRetour();
    Old = Nw;
}

void TChild::DeplacerLogoUp(const TEvenementSouris& E)
{
    DessinerRetour();
    Retour = nullptr;
    if (PosDeplacer == pDZone) {
        TPoint p;
        EcranVersSchema(SubChk(E.X, Decal.X), SubChk(E.Y, Decal.Y), p, 0);
        if (LogoDansLimites(p, *Log_mem))
            Log_mem->Pos = p;
    }
    // A title-block image is drawn by the repaint with its title block.
    if (Log_mem->Folio == Sch->Dive.FActif)
        DessinerSurEcran([this](TDessinEcran& d) { d.DessinerLogo(*Log_mem, 2); });
    else
        Rafraichir(false);
    Valide = false;
    IndiceDep = 0;
}

// ---- symbols ----

void TChild::DessinerSymboleDeplace(TDessinEcran& d, int AMode, bool ASymbole)
{
    if (ASymbole)
        d.DessinerSymbole(*S1_mem, AMode);
    for (const auto& l : ListLiaisons) {
        d.DessinerFilBus(*l->F1, AMode);
        if (!Rotation || AMode != 0) {
            if (l->F2)
                d.DessinerFilBus(*l->F2, AMode);
            if (l->J1)
                d.DessinerJonction(*l->J1, AMode);
        }
    }
    for (int i = 0; i < ListT2.Count(); ++i)
        if (const auto* e = dynamic_cast<const TEntreBus*>(ListT2[i]))
            d.DessinerEntreBus(*e, AMode);
    DessinerSuiveurs(d, AMode);
}

void TChild::DeplacerSymboleDown(const TEvenementSouris& E)
{
    if (First) {
        if (!E.Exactement(Qt::LeftButton)) {
            // Nothing is carried: the next press picks anew.
            IndiceDep = 0;
            return;
        }
        Sauver(QStringLiteral("Déplacer un symbole"));
        Valide = true;
        First = false;
        Rotation = false;
        EcranVersSchema(E.X, E.Y, Nw, 0);
        Old = Nw;
        ListT1.Clear();
        LierSymbole(*Sch, *S1_mem, ListLiaisons, ListT2);
        const std::vector<const TFilBus*> fils = FilsDesLiens(ListLiaisons);
        const auto bougent = BougentAvec(*S1_mem, ListLiaisons, ListT2);
        FilsSurBrochesPrise = FilsSurBroches(*S1_mem, fils);
        Suiveurs = ChercherSuiveurs(*Sch, fils, bougent);
        LiaisonsPrise = ReleverLiaisons(*Sch, S1_mem->GetFolio(), fils, Suiveurs, bougent);
        DessinerSousRetour([this](TDessinEcran& d) { DessinerSymboleDeplace(d, 1, true); });
        Retour = [this](TCanvasEcran& C) {
            TDessinEcran d = Dessinateur(C);
            DessinerSymboleDeplace(d, 0, true);
        };
        DessinerRetour();
        return;
    }
    if (!Valide)
        return;
    if (E.Exactement(Qt::RightButton)) {
        DessinerRetour();
        S1_mem->Tourner(Nw, 90);
        for (auto& l : ListLiaisons) {
            TournerPoint(l->F1->A2, Nw, 90);
            if (l->AutoConnect)
                TournerPoint(l->F1->A1, Nw, 90);
        }
        for (int i = 0; i < ListT2.Count(); ++i)
            if (auto* e = dynamic_cast<TEntreBus*>(ListT2[i]))
                TournerPoint(e->A1, Nw, 90);
        PlacerSuiveurs(*Sch, Suiveurs);
        Rotation = true;
        DessinerRetour();
        return;
    }
    if (!E.Exactement(Qt::LeftButton))
        return;
    if (Options.Sym.Juxtaposition && Sch->ListS.JuxtaSymbole(*S1_mem)) {
        MessageBarreEtat(QStringLiteral("Juxtaposition du symbole"));
        return;
    }
    // A turned or mirrored symbol may have brought a wire across another of
    // its pins: put down so, the wire would seem to join that pin.
    if (NouveauFilSurBroche(FilsSurBrochesPrise, FilsSurBroches(*S1_mem, FilsDesLiens(ListLiaisons)))) {
        MessageBarreEtat(QStringLiteral("Pose impossible: un fil passe sur une broche du symbole"));
        return;
    }
    if (RefuserPoseCoupee())
        return;
    PoserSymbole();
}

void TChild::RetirerFilsFondus(TListLiaisonFS& ALiens)
{
    // A wire merged into the dragged one at the pick and left without length
    // is taken out. When two pins are joined by collinear wires, that wire is
    // also the one another pin drags: its link goes with it.
    for (std::size_t i = 0; i < ALiens.size(); ++i) {
        TFilBus* f2 = ALiens[i]->F2;
        if (!f2 || f2->A1 != f2->A2)
            continue;
        for (auto& m : ALiens)
            if (m->F2 == f2)
                m->F2 = nullptr;
        std::erase_if(ALiens, [f2](const auto& m) { return m->F1 == f2; });
        OublierObjet(f2);
        Sch->ListF.FreeDelete(f2);
        i = std::size_t(-1);  // the list changed: from the start again
    }
}

void TChild::PoserSymbole()
{
    DessinerRetour();
    Retour = nullptr;
    // The followers by their indexes, before a merged wire leaves the list.
    DessinerSurEcran([this](TDessinEcran& d) { DessinerSuiveurs(d, 2); });
    Suiveurs.clear();
    LiaisonsPrise = TLiaisonsFeuille();
    RetirerFilsFondus(ListLiaisons);
    DessinerSurEcran([this](TDessinEcran& d) { DessinerSymboleDeplace(d, 2, true); });
    Valide = false;
    First = true;
    IndiceDep = 0;
    ListLiaisons.clear();
    FilsSurBrochesPrise.clear();
    ListT1.Clear();
    ListT2.Clear();
    S1_mem = nullptr;
}

void TChild::DeplacerSymbole(TPoint ANw)
{
    const TPoint d(ANw.X - Old.X, ANw.Y - Old.Y);
    S1_mem->Deplacer(d);
    for (auto& l : ListLiaisons)
        SuivreBroche(*l, d, Rotation);
    for (int i = 0; i < ListT2.Count(); ++i)
        if (auto* e = dynamic_cast<TEntreBus*>(ListT2[i]))
            e->DeplacerA1(d);
    PlacerSuiveurs(*Sch, Suiveurs);
    Old = ANw;
}

void TChild::MiroirSymbolePorte(bool Hori)
{
    if (Mode != mDeplacer || !Valide || IndiceDep != 60 || !S1_mem)
        return;
    // The wires follow the pins as they follow a move of the carry, each pin
    // by its own displacement.
    DessinerRetour();
    const TPoint axe = S1_mem->Origine;
    S1_mem->Miroir2D(axe, Hori);
    MiroirLiaisons(ListLiaisons, ListT2, axe, Hori, Rotation);
    PlacerSuiveurs(*Sch, Suiveurs);
    DessinerRetour();
}

bool TChild::MiroirSymbole(TSymbole& S, bool Hori)
{
    const int fe = S.GetFolio();
    Sauver(QStringLiteral("Miroir symbole"));
    const TCablageFeuille cablage(*Sch, fe);
    const std::vector<TReseauFeuille> reseaux = ReseauxFeuille(*Sch, fe);
    std::vector<const TFilBus*> fils;
    for (int i = 0; i < Sch->ListF.Count(); ++i)
        if (const TFilBus* f = Sch->ListF.FilBus(i); f && f->GetFolio() == fe)
            fils.push_back(f);
    const std::vector<TFilSurBroche> croisements = FilsSurBroches(S, fils);
    TListLiaisonFS liens;
    TListObjet entrees;
    LierSymbole(*Sch, S, liens, entrees);
    // A mirror in place is a pick, a turn and a put-down where the symbol
    // was: the links around the wiring it moves are kept as a put-down keeps
    // them, and a pin that only touched another pin is parted by the user's
    // own edit. What the turn alone would join (a pin landing on a wire's
    // end) is not the user's aim: refused.
    const std::vector<const TFilBus*> filsLies = FilsDesLiens(liens);
    const auto bougent = BougentAvec(S, liens, entrees);
    const std::vector<TSuiveurFil> suiveurs = ChercherSuiveurs(*Sch, filsLies, bougent);
    const TLiaisonsFeuille avant = ReleverLiaisons(*Sch, fe, filsLies, suiveurs, bougent);

    const TPoint axe = S.Origine;
    S.Miroir2D(axe, Hori);
    MiroirLiaisons(liens, entrees, axe, Hori, false);
    PlacerSuiveurs(*Sch, suiveurs);

    // No wire may come to lie across a pin, no link around the moved wiring
    // may be cut and no nets may join: otherwise the symbol and its wiring go
    // back as they were.
    QString refus;
    if (NouveauFilSurBroche(croisements, FilsSurBroches(S, fils)))
        refus = QStringLiteral("Miroir impossible: un fil passerait sur une broche du symbole");
    else if (LiaisonCoupee(*Sch, avant) || ReseauxJoints(reseaux, ReseauxFeuille(*Sch, fe)))
        refus = QStringLiteral("Miroir impossible: les liaisons du symbole changeraient");
    if (!refus.isEmpty()) {
        S.Miroir2D(axe, Hori);  // a mirror undoes itself
        cablage.Restaurer();
        AbandonnerDernierSauver();
        MessageBarreEtat(refus);
        return false;
    }
    RetirerFilsFondus(liens);
    // The repaint draws the symbol and its wires where and as they now are.
    Rafraichir(false);
    FichierSale();
    return true;
}

void TChild::DeplacerSymboleMove(const TEvenementSouris& E)
{
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    DessinerRetour();
    DeplacerSymbole(Nw);
    DessinerRetour();
}
