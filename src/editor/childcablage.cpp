/*
 * Mouse handlers for the wiring modes turn a screen position into a schematic point and drive a
 * shared rubber band held in Fil1, Fil2 and Nw. First and Valide record how far a tool has got.
 * The first left click takes the undo step and starts the band. Each later click commits legs to
 * the document and either restarts the band or ends the tool. The right button ends the tool, or
 * opens the action menu when nothing is under way. Net highlighting runs a net search and adds
 * what it finds to the highlight lists.
 */
#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/ecran.h"
#include "editor/mdiediteur.h"
#include "foundation/arith.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/indexgeometrie.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <unordered_set>

// The wiring tools: wires with a two-leg rubber band and automatic
// junctions, buses, junctions, net labels, bus entries, the splitting of a
// conductor and the highlighting of a net.
//
// A wire or bus under way is shown with the inverting pen through the
// window's feedback function (Retour), so that every repaint shows it again.
// Whatever a tool draws in the document's colours is drawn with the feedback
// taken off first and put back after: an inverted pixel covered by a copy
// pixel would otherwise be left wrong when the feedback is inverted again.

namespace {

const QString ActionImpossible = QStringLiteral("Action impossible : ");

// Shows the text as a warning with a single OK button.
void Avertir(const QString& texte)
{
    AfficherMessageDlg(texte, mtWarning, mbOK, 0);
}

/// |v| for a difference of coordinates (EIntOverflow for the one value
/// without an opposite).
int Abs(int v)
{
    return v < 0 ? NegChk(v) : v;
}

// Updates the two leg-order flags after each bend from the absolute differences, with hysteresis.
// H turns off once the pointer is steeper than the diagonal (ay > ax) and turns on again only on
// the exact horizontal (ay == 0). V turns off only on the exact vertical (ax == 0) and turns on
// once the pointer is flatter than the diagonal.
void MettreAJourOrdre(TOrdreBranches& o, int ax, int ay)
{
    if (o.H) {
        if (ay > ax)
            o.H = false;
    } else if (ay == 0) {
        o.H = true;
    }
    if (o.V) {
        if (ax == 0)
            o.V = false;
    } else if (ay < ax) {
        o.V = true;
    }
}

/// A + the offset (ox, oy) with the signs of (dx, dy): x negative when
/// dx <= 0, y negative when dy < 0.
TPoint Decaler(TPoint A, int ox, int oy, int dx, int dy)
{
    return TPoint(AddChk(A.X, dx <= 0 ? -ox : ox), AddChk(A.Y, dy < 0 ? -oy : oy));
}

/// The objects of kind T of L (junctions or labels) lying on a wire of LF,
/// appended to R in L's order: what TListFBu::ChercherJonctionSurLesFil
/// answers, through an index of the objects' points rather than a scan of
/// the wires per object, so that a net of thousands of wires stays linear.
template <class T>
void ObjetsSurLesFils(const TListFBu& LF, const TListObjet& L, TListObjet& R)
{
    // Only objects of kind T are indexed, keyed by folio and position, with their index in L as
    // the id, so every id reported later indexes surFil.
    TIndexPoints index;
    for (int i = 0; i < L.Count(); ++i)
        if (const T* o = dynamic_cast<const T*>(L[i]))
            index.Ajouter(o->GetFolio(), o->Pos(), i);
    if (L.Count() == 0 || LF.Count() == 0)
        return;
    // The index must be finalised before the segment queries below.
    index.Finaliser();
    // One flag per entry of L, so an object under several wires is added once and R keeps L's
    // order.
    std::vector<char> surFil(size_t(L.Count()), 0);
    // Buses are skipped; only wires mark the objects they pass over on their own folio.
    for (int k = 0; k < LF.Count(); ++k)
        if (const TFilBus* f = LF.FilBus(k); f && f->IsFil())
            index.SurSegment(f->GetFolio(), f->A1, f->A2, [&](int id) { surFil[size_t(id)] = 1; });
    for (int i = 0; i < L.Count(); ++i)
        if (surFil[size_t(i)])
            R.Add(L[i]);
}

/// Appends to ACible the entries of ASource it does not hold yet.
void AjouterNouveaux(TListObjet& ACible, const TListObjet& ASource)
{
    // Seeded with the target's entries, so entries already present and repeats within ASource are
    // skipped, as are nulls; ASource's order is kept.
    std::unordered_set<const TAncetre*> deja(ACible.begin(), ACible.end());
    for (TAncetre* o : ASource)
        if (o && deja.insert(o).second)
            ACible.Add(o);
}

}  // namespace

// ---- bend points ----

TPoint CalculerPointCoude(TPoint A, TPoint B, TOrdreBranches& Ordre)
{
    // H chooses the leg order when the pointer is mostly horizontal, and V when it is mostly
    // vertical; both are read before MettreAJourOrdre changes them. Trace from A=(0,0) with H true
    // and V false: B=(300,100) gives bend (300,0) and sets V. B=(100,300) then reads V and gives
    // (100,0), and clears H. Back at (300,100), the bend is (0,100), vertical leg first.
    const int dx = SubChk(B.X, A.X);
    const int dy = SubChk(B.Y, A.Y);
    const int ax = Abs(dx);
    const int ay = Abs(dy);
    const bool horizontal = ay < ax ? Ordre.H : Ordre.V;
    MettreAJourOrdre(Ordre, ax, ay);
    return horizontal ? Decaler(A, ax, 0, dx, dy) : Decaler(A, 0, ay, dx, dy);
}

// The first leg is straight and the second diagonal, or the reverse. With A=(0,0) and B=(300,100):
// H true gives ox=200, so bend (200,0) and then a 100/100 diagonal; H false gives bend (100,100),
// diagonal first. An exact diagonal (ay == ax) takes the vertical branch.
TPoint CalculerPointCoude45(TPoint A, TPoint B, TOrdreBranches& Ordre)
{
    const int dx = SubChk(B.X, A.X);
    const int dy = SubChk(B.Y, A.Y);
    const int ax = Abs(dx);
    const int ay = Abs(dy);
    int ox = 0;
    int oy = 0;
    if (ay < ax) {
        if (Ordre.H)
            ox = ax - ay;
        else
            ox = oy = ay;
    } else if (Ordre.V) {
        ox = oy = ax;
    } else {
        oy = ay - ax;
    }
    MettreAJourOrdre(Ordre, ax, ay);
    return Decaler(A, ox, oy, dx, dy);
}

// Returns the point 200 units from A along the axis on which B is farther, ties going to
// horizontal. For example, A=(0,0) and B=(-50,30) give (-200,0).
TPoint PointAxeDominant(TPoint A, TPoint B)
{
    const int dx = SubChk(B.X, A.X);
    const int dy = SubChk(B.Y, A.Y);
    const bool vertical = Abs(dx) < Abs(dy);
    const int ox = vertical ? 0 : 200;
    const int oy = vertical ? 200 : 0;
    return TPoint(AddChk(A.X, dx < 0 ? -ox : ox), AddChk(A.Y, dy < 0 ? -oy : oy));
}

// ---- the dialogs the tools open ----

TService<bool(TChild&, TLabele&, TDlgActionMode, bool&)>& ServiceDialogueLabel()
{
    // A function-local static, so every call returns the same slot, built on first use; callers
    // check Disponible before Appeler.
    static TService<bool(TChild&, TLabele&, TDlgActionMode, bool&)> service;
    return service;
}

TService<bool(TChild&, TEntreBus&, TDlgActionMode, bool&)>& ServiceDialogueEntreBus()
{
    static TService<bool(TChild&, TEntreBus&, TDlgActionMode, bool&)> service;
    return service;
}

// ---- shared steps ----

void TChild::DessinerSousRetour(const std::function<void(TDessinEcran&)>& ADessin)
{
    // Tested once, so a tool with no feedback draws directly, and the feedback is put back only if
    // it was there.
    const bool retour = bool(Retour);
    if (retour)
        DessinerRetour();
    DessinerSurEcran(ADessin);
    if (retour)
        DessinerRetour();
}

void TChild::MontrerElastique(bool AvecFil2)
{
    // The lambda reads Fil1 and Fil2 at each repaint, so moving their ends is enough to move the
    // band. It draws with mode 0, while committed objects use mode 2.
    Retour = [this, AvecFil2](TCanvasEcran& E) {
        TDessinEcran d = Dessinateur(E);
        d.DessinerFilBus(*Fil1, 0);
        if (AvecFil2)
            d.DessinerFilBus(*Fil2, 0);
    };
    // Installing Retour does not draw it; this call shows the band now.
    DessinerRetour();
}

void TChild::EffacerElastique()
{
    // The band is drawn once more to invert it away before Retour is cleared; clearing first would
    // leave it on screen.
    DessinerRetour();
    Retour = nullptr;
}

void TChild::DebuterElastique(TPoint P, TTipeBusFil ATipe)
{
    // Both legs start at zero length at P on the active folio, and Fil2 copies Fil1's type and
    // folio.
    Fil1->A1 = P;
    Fil1->A2 = P;
    Fil1->Tipe = ATipe;
    Fil1->SetFolio(Sch->Dive.FActif);
    Fil2->Assign(*Fil1);
    // Nw holds the last point followed, so a repeated point is ignored.
    Nw = P;
}

void TChild::SuivreElastique(TPoint E)
{
    // Nothing is followed before the first click or when the pointer has not moved.
    if (!Valide || E == Nw)
        return;
    const bool retour = bool(Retour);
    // The band is inverted away while still at its old ends, then drawn at its new ones.
    if (retour)
        DessinerRetour();
    switch (Mode) {
    case mFilNew:
        // A wire shows both legs, anchor to bend and bend to pointer.
        Fil1->A2 = CalculerPointCoude(Fil1->A1, E, EtatEditeur.Branches);
        Fil2->A1 = Fil1->A2;
        Fil2->A2 = E;
        break;
    case mBusNew:
        // Buses and bus entries show only the first leg, up to the bend, which is what a click
        // commits.
        Fil1->A2 = CalculerPointCoude45(Fil1->A1, E, EtatEditeur.Branches);
        break;
    case mEntreBusNew:
        Fil1->A2 = CalculerPointCoude(Fil1->A1, E, EtatEditeur.Branches);
        break;
    default:
        break;
    }
    Nw = E;
    if (retour)
        DessinerRetour();
}

void TChild::ChoisirCurseur(int AIndex)
{
    // A negative index gives the arrow; any other index goes to CurseurProgramme.
    SB->viewport()->setCursor(AIndex >= 0 ? CurseurProgramme(AIndex) : QCursor(Qt::ArrowCursor));
}

void TChild::ValiderBranche(const TFilBus& F)
{
    // A copy is stored, so Fil1 and Fil2 can keep serving as the band. When pieces were added
    // instead, the copy is freed here.
    std::unique_ptr<TFilBus> copie(F.Dupliquer());
    if (CouperFilSousSymboles(*copie) == 0) {
        TFilBus* f = copie.release();
        Sch->ListF.Add(f);
        DessinerSousRetour([f](TDessinEcran& d) { d.DessinerFilBus(*f, 2); });
    }
    // T junctions are looked for even when the leg was split.
    PlacerJonctionsEnT();
}

void TChild::PlacerJonctionsEnT()
{
    // LJon ends up holding only the junctions actually added this time.
    LJon.Clear();
    TListeProprio<TListObjet> nouvelles;
    // Candidates for the active folio arrive in an owning list. Each one is extracted so that
    // ownership passes either to ListJ, through release, or to the unique_ptr, which frees a
    // non-junction or one AddNew refuses.
    Sch->ListF.PlacerJonctionSiFilEnT(Sch->Dive.FActif, Sch->ListJ, nouvelles);
    while (nouvelles.Count() > 0) {
        std::unique_ptr<TAncetre> o = nouvelles.Extraire(0);
        auto* j = dynamic_cast<TJonction*>(o.get());
        if (!j || !Sch->ListJ.AddNew(j))
            continue;
        o.release();
        LJon.Add(j);
        DessinerSousRetour([j](TDessinEcran& d) { d.DessinerJonction(*j, 2); });
    }
}

int TChild::CouperFilSousSymboles(const TFilBus& F)
{
    // LFil receives the pieces added to the document and ListT1 the symbols CouperFilSiSymbole
    // reports, and both are redrawn below.
    LFil.Clear();
    ListT1.Clear();
    {
        TListeProprio<TListFBu> pieces;
        Sch->ListS.CouperFilSiSymbole(F, Sch->ListF, pieces, ListT1);
        // The pieces go to the document one by one, so none is lost or freed
        // twice whatever happens on the way.
        while (pieces.Count() > 0) {
            std::unique_ptr<TAncetre> p = pieces.Extraire(0);
            Sch->ListF.Add(p.get());
            LFil.Add(p.release());
        }
    }
    // Returns the number of pieces; zero tells ValiderBranche to add F whole.
    const int n = LFil.Count();
    if (n == 0)
        return 0;
    // The leg was shown only by the rubber band, already taken off: nothing
    // of it is left to erase.
    DessinerSousRetour([this](TDessinEcran& d) {
        for (int i = 0; i < LFil.Count(); ++i)
            if (const TFilBus* f = LFil.FilBus(i))
                d.DessinerFilBus(*f, 2);
        for (TAncetre* o : ListT1)
            if (const auto* s = dynamic_cast<const TSymbole*>(o))
                d.DessinerSymbole(*s, 2);
    });
    return n;
}

void TChild::PlacerJonction(TPoint P)
{
    // No second junction is placed on the same point of the same folio. No undo step is taken
    // here; callers take it first.
    const int fe = Sch->Dive.FActif;
    if (Sch->ListJ.PointSurJonction(P, fe))
        return;
    auto j = std::make_unique<TJonction>(P);
    j->SetFolio(fe);
    TJonction* jonction = j.get();
    Sch->ListJ.Add(j.release());
    DessinerSousRetour([jonction](TDessinEcran& d) { d.DessinerJonction(*jonction, 2); });
}

// ---- wire ----

void TChild::FilNewMove(const TEvenementSouris& E)
{
    // Cursor priority is pin, then junction, then wire. A wire end picks its cursor from the
    // number of wires meeting there, and any other wire position leaves the cursor as it was.
    TPoint e;
    EcranVersSchema(E.X, E.Y, e, 0);
    SuivreElastique(e);
    int indSym = -1, indBro = -1;
    TPositionSD pos = pNul;
    if (ChercherBroche(e, indSym, false, indBro)) {
        ChoisirCurseur(5);
    } else if (ChercherJonction(e)) {
        ChoisirCurseur(4);
    } else if (ChercherFil(e, pos)) {
        if (pos == pBout1 || pos == pBout2)
            ChoisirCurseur(NombreFilsAuPoint(e) < 2 ? 4 : 6);
        else if (pos == pEntre)
            ChoisirCurseur(6);
    } else {
        ChoisirCurseur(-1);
    }
}

void TChild::FilNewDown(const TEvenementSouris& E)
{
    if (E.Bouton == Qt::RightButton) {
        // A right click ends a wire under way and opens the action menu otherwise.
        if (Valide)
            FilNewFin();
        else
            AfficherMenuAction(E.Ecran);
        return;
    }
    // Only the left button acts, and only with an active folio.
    if (E.Bouton != Qt::LeftButton || !Sch->FolioActif())
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    // The legs reach the click even when no move was reported there.
    SuivreElastique(p);
    Valide = true;
    int indSym = -1, indBro = -1;
    TPositionSD pos = pNul;
    const bool surBroche = ChercherBroche(p, indSym, false, indBro) != nullptr;
    const bool surFil = ChercherFil(p, pos) != nullptr;
    const bool surJonction = ChercherJonction(p) != nullptr;
    // A junction is wanted on a wire or junction that is not a pin, unless exactly one wire meets
    // there. The count is taken before this click's legs are added.
    const bool jonction = !surBroche && (surFil || surJonction) && NombreFilsAuPoint(p) != 1;

    if (First) {
        // One undo step for the whole wire.
        Sauver(QStringLiteral("Nouveau fil"));
        First = false;
        DebuterElastique(p, fil);
        MontrerElastique(true);
        if (jonction)
            PlacerJonction(p);
        return;
    }
    // The band is taken off before committing, so ValiderBranche draws with no feedback in place.
    EffacerElastique();
    // A zero-length leg is skipped. From anchor (0,0), a click at (300,0) with H true gives bend
    // (300,0): Fil1 is kept and Fil2 is empty.
    if (Fil1->A1 != Fil1->A2)
        ValiderBranche(*Fil1);
    if (surBroche || surFil || surJonction) {
        // A connection point ends the wire.
        if (Fil2->A1 != Fil2->A2)
            ValiderBranche(*Fil2);
        First = true;
        Valide = false;
        if (jonction)
            PlacerJonction(p);
        return;
    }
    // A corner: the next leg starts at the bend, not at the click.
    Fil1->A1 = Fil1->A2;
    // Fil2 is reset to the new zero-length start; the old second leg reappears as part of the next
    // band.
    Fil2->Assign(*Fil1);
    MontrerElastique(true);
}

void TChild::FilNewFin()
{
    // Legs already committed stay, under the undo step taken at the first click.
    if (!Valide)
        return;
    EffacerElastique();
    First = true;
    Valide = false;
}

// ---- bus ----

void TChild::BusNewMove(const TEvenementSouris& E)
{
    TPoint e;
    EcranVersSchema(E.X, E.Y, e, 0);
    SuivreElastique(e);
}

void TChild::BusNewDown(const TEvenementSouris& E)
{
    if (E.Bouton == Qt::RightButton) {
        if (Valide)
            BusNewFin();
        else
            AfficherMenuAction(E.Ecran);
        return;
    }
    if (E.Bouton != Qt::LeftButton || !Sch->FolioActif())
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    SuivreElastique(p);
    Valide = true;
    if (First) {
        Sauver(QStringLiteral("Nouveau bus"));
        First = false;
        DebuterElastique(p, bus);
        MontrerElastique(false);
        return;
    }
    // Buses are neither split over pins nor given junctions.
    EffacerElastique();
    // Fil1 is drawn in document colours first, and a copy is stored only when the leg has length.
    DessinerSurEcran([this](TDessinEcran& d) { d.DessinerFilBus(*Fil1, 2); });
    if (Fil1->A1 != Fil1->A2)
        Sch->ListF.Add(Fil1->Dupliquer());
    // The next bus leg starts at the bend.
    Fil1->A1 = Fil1->A2;
    MontrerElastique(false);
}

void TChild::BusNewFin()
{
    if (!Valide)
        return;
    EffacerElastique();
    First = true;
    Valide = false;
}

// ---- junction and label ----

void TChild::JonctionNewMove(const TEvenementSouris& E)
{
    TPoint e;
    EcranVersSchema(E.X, E.Y, e, 2);
    TPositionSD pos = pNul;
    // The cursor shows only whether a wire lies under the pointer.
    ChoisirCurseur(ChercherFil(e, pos) ? 4 : -1);
}

void TChild::JonctionNewDown(const TEvenementSouris& E)
{
    if (E.Bouton == Qt::RightButton) {
        AfficherMenuAction(E.Ecran);
        return;
    }
    if (E.Bouton != Qt::LeftButton || !Sch->FolioActif())
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    int indSym = -1, indBro = -1;
    // Refusals come before Sauver, so a refused click leaves no undo step. A junction is otherwise
    // placed even away from any wire.
    if (ChercherBroche(p, indSym, false, indBro)) {
        Avertir(QStringLiteral("Inutile de placer une jonction sur une broche."));
        return;
    }
    if (ChercherJonction(p)) {
        Avertir(QStringLiteral("Il y a déja une jonction ici."));
        return;
    }
    Sauver(QStringLiteral("Nouvelle jonction"));
    PlacerJonction(p);
}

void TChild::LabelNewDown(const TEvenementSouris& E)
{
    if (E.Bouton == Qt::RightButton) {
        AfficherMenuAction(E.Ecran);
        return;
    }
    if (E.Bouton != Qt::LeftButton || !Sch->FolioActif())
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 2);
    PlacerLabel(p);
}

void TChild::PlacerLabel(TPoint P)
{
    const int fe = Sch->Dive.FActif;
    // Both checks run before the document is copied or the dialog opened.
    if (Sch->ListLa.PointSurLabel(P, fe)) {
        Avertir(QStringLiteral("Il y a déja un label ici."));
        return;
    }
    if (Sch->ListF.CroisementFilAuPoint(P, Sch->ListJ, fe)) {
        Avertir(QStringLiteral("Il y a un croisement de fil ici."));
        return;
    }
    TPositionSD pos = pNul;
    // F1_mem keeps the wire found; an oblique wire leaves P as clicked.
    F1_mem = ChercherFil(P, pos);
    if (F1_mem) {
        // The label sits on the wire's line.
        if (F1_mem->IsHorizontal())
            P.Y = F1_mem->A1.Y;
        else if (F1_mem->IsVertical())
            P.X = F1_mem->A1.X;
    }
    auto& dialogue = ServiceDialogueLabel();
    // With no dialog registered, nothing is placed.
    if (!dialogue.Disponible())
        return;
    // Defaults the dialog starts from: a simple label with height 400.
    TLabele label(0);
    label.Tipe = la_sim;
    label.Police.Haut = 400;
    // The dialog's OK may give other labels the new font: the undo step is
    // the document as it was before, so that undoing the label undoes that
    // too.
    auto avant = std::make_unique<TSchema>();
    Sch->DupliquerDans(*avant);
    bool rafraichir = false;
    // A cancelled dialog drops the copy, so there is no undo step and the document is unchanged.
    if (!dialogue.Appeler(*this, label, aPlacer, rafraichir))
        return;
    Annuler->SauverActuel(std::move(avant), QStringLiteral("Nouveau label"));
    ActualiserMenuEditionAnnuler();
    FichierSale();
    // Position and folio are set after the dialog, so the click and the active folio always win.
    // The document gets a copy, and the local label goes out of scope.
    label.SetPos(P);
    label.SetFolio(fe);
    TLabele* copie = label.Dupliquer();
    Sch->ListLa.Add(copie);
    // A full repaint is made when the dialog reports changes beyond this label.
    if (rafraichir)
        Rafraichir(false);
    else
        DessinerSousRetour([copie](TDessinEcran& d) { d.DessinerLabel(*copie, 2, false); });
}

// ---- bus entry ----

void TChild::EntreBusNewMove(const TEvenementSouris& E)
{
    TPoint e;
    EcranVersSchema(E.X, E.Y, e, 0);
    TPositionSD pos = pNul;
    // Before the first click, the cursor marks a pin only while First holds; nothing is followed.
    if (!Valide) {
        int indSym = -1, indBro = -1;
        ChoisirCurseur(First && ChercherBroche(e, indSym, false, indBro) ? 4 : -1);
        return;
    }
    if (e == Nw)
        return;
    SuivreElastique(e);
    // Once started, the cursor shows whether a bus lies under the pointer.
    ChoisirCurseur(ChercherBus(e, pos) ? 4 : -1);
}

void TChild::EntreBusNewDown(const TEvenementSouris& E)
{
    if (E.Bouton == Qt::RightButton) {
        if (Valide)
            EntreBusNewFin();
        else
            AfficherMenuAction(E.Ecran);
        return;
    }
    if (E.Bouton != Qt::LeftButton || !Sch->FolioActif())
        return;
    TPoint p;
    EcranVersSchema(E.X, E.Y, p, 0);
    SuivreElastique(p);
    Valide = true;
    if (First) {
        int indSym = -1, indBro = -1;
        // The first click must be on a pin; Ind1 keeps the symbol's index for the size below.
        if (!ChercherBroche(p, indSym, false, indBro)) {
            Avertir(QStringLiteral("Une entrée de bus doit débuter sur une broche."));
            Valide = false;
            return;
        }
        Ind1 = indSym;
        // Taken now and kept, even when the entry is refused or cancelled.
        Sauver(QStringLiteral("Nouvelle entrée de bus"));
        First = false;
        DebuterElastique(p, fil);
        MontrerElastique(false);
        return;
    }
    // A second click in line with the pin leaves a zero-length leg, which is refused and ends the
    // entry.
    if (Fil1->A1 == Fil1->A2) {
        Avertir(QStringLiteral("Une entrée de bus ne peut avoir une longueur nulle."));
        EntreBusNewFin();
        return;
    }
    // The size comes from the symbol's Divers.Taille when that is non-zero, else 4; a size of 4
    // gives a font height of 400.
    int taille = 4;
    if (Sch->ListS.IndexValide(Ind1))
        if (const TSymbole* s = Sch->ListS.GetSymbole(Ind1); s && s->Divers.Taille != 0)
            taille = s->Divers.Taille;
    // The default name is the one after the last entry placed.
    auto entree = std::make_unique<TEntreBus>(Fil1->A1, Fil1->A2, IncrementerNumero(OldNameEntreBus), taille);
    entree->Police.Haut = MulChk(taille, 100);
    entree->Police.Color = Options.Couleur[10];
    bool rafraichir = false;
    auto& dialogue = ServiceDialogueEntreBus();
    if (!dialogue.Disponible() || !dialogue.Appeler(*this, *entree, aPlacer, rafraichir)) {
        EntreBusNewFin();
        return;
    }
    entree->SetFolio(Sch->Dive.FActif);
    entree->AjusterA2();
    entree->AjusterOrientationPolice();
    // Ent1 takes the new entry and Ent2 the one before it.
    Ent2->Assign(*Ent1);
    Ent1->Assign(*entree);
    RepeatEn.Ctr = 0;
    // The band is off before the entry is drawn, so DessinerSurEcran draws with no feedback to
    // work around.
    EffacerElastique();
    // Kept after the dialog, so a name typed there seeds the next default.
    OldNameEntreBus = entree->Text;
    TEntreBus* e = entree.release();
    Sch->ListE.Add(e);
    if (rafraichir)
        Rafraichir(false);
    else
        DessinerSurEcran([e](TDessinEcran& d) { d.DessinerEntreBus(*e, 2); });
    Valide = false;
    First = true;
}

void TChild::EntreBusNewFin()
{
    // Unlike the other Fin methods, this runs whether or not an entry is under way.
    EffacerElastique();
    Valide = false;
    First = true;
}

// ---- split conductor ----

void TChild::ScinderConducteurMove(const TEvenementSouris& E)
{
    TPoint e;
    EcranVersSchema(E.X, E.Y, e, 2);
    TPositionSD pos = pNul;
    if (ChercherFil(e, pos)) {
        // The cursor and mouse help are shown only over a wire.
        ChoisirCurseur(63);
        AfficherAideSouris(QStringLiteral("Couper, scinder, ajuster et simplifier"),
                           QStringLiteral("Menu : Couper, scinder ou ajuster et simplifier"), QString(), QString());
    } else {
        ChoisirCurseur(-1);
    }
}

void TChild::ScinderConducteurDown(const TEvenementSouris& E)
{
    // P1 is kept for ScinderConducteur, which uses it as the cut point.
    EcranVersSchema(E.X, E.Y, P1, 2);
    TPositionSD pos = pNul;
    const auto menu = [this, &E] {
        // The menu opens offset from the click, and its choice runs through PpMenuScinder1Click.
        if (QAction* a = ExecuterMenu(*PpMenuScinder, E.Ecran - QPoint(50, 20)))
            PpMenuScinder1Click(a->data().toInt());
    };
    if (E.Bouton == Qt::LeftButton) {
        F1_mem = ChercherFil(P1, pos);
        if (!F1_mem)
            return;
        // A left click repeats the remembered action; the menu appears only until one has been
        // chosen.
        if (ActionScinderConducteur >= 0)
            ScinderConducteur(ActionScinderConducteur);
        else
            menu();
    } else if (E.Exactement(Qt::RightButton)) {
        // An exact right click opens the menu even with no wire found; ScinderConducteur then
        // returns on the null F1_mem.
        F1_mem = ChercherFil(P1, pos);
        menu();
    }
}

void TChild::PpMenuScinder1Click(int Tag)
{
    // Remembered, so later left clicks repeat this action without the menu.
    ActionScinderConducteur = Tag;
    ScinderConducteur(Tag);
}

void TChild::ScinderConducteur(int Action)
{
    TFilBus* f = F1_mem;
    if (!f)
        return;
    QString titre;
    // The title is the text of the menu action carrying this tag; it names both the undo step and
    // any warning.
    for (QAction* a : PpMenuScinder->actions())
        if (a->data().toInt() == Action && !a->isSeparator())
            titre = a->text();
    const auto refuser = [&titre](const QString& raison) {
        Avertir(titre + QStringLiteral(": ") + QStringLiteral("\r\r") + ActionImpossible + raison + u'.');
    };
    // A wire found near its end may have been clicked just beyond it: a cut
    // or a split there would stretch the wire instead.
    const auto surLeFil = [f](TPoint p) {
        // The click is projected onto the wire's line before testing, so a click beside a straight
        // wire still counts.
        if (f->IsHorizontal())
            p.Y = f->A1.Y;
        else if (f->IsVertical())
            p.X = f->A1.X;
        else
            return true;
        return f->PointSurHV(p);
    };
    switch (Action) {
    case 0:
        // Action 0 erases the wire (mode 1), cuts it at P1, then redraws it in document colours.
        if (!surLeFil(P1))
            return;
        Sauver(titre);
        DessinerSousRetour([f](TDessinEcran& d) { d.DessinerFilBus(*f, 1); });
        Sch->ListF.Couper(f, P1);
        DessinerSousRetour([f](TDessinEcran& d) { d.DessinerFilBus(*f, 2); });
        break;
    case 1:
        // Action 1 splits the wire at P1.
        if (!surLeFil(P1))
            return;
        Sauver(titre);
        Sch->ListF.Scinder(f, P1);
        break;
    case 2: {
        // Action 2 splits at the nearest junction on the wire, which must lie strictly inside it
        // (pEntre), not on an end.
        const TJonction* j = Sch->ListJ.LaPlusProcheSurFil(P1, *f);
        if (!j) {
            refuser(QStringLiteral("Aucune jonction sur ce conducteur"));
            return;
        }
        TPositionSD pos = pNul;
        if (!f->PointSurHV(j->Pos(), pos) || pos != pEntre) {
            refuser(QStringLiteral("La jonction doit être sur le conducteur, et non sur une extrémité"));
            return;
        }
        Sauver(titre);
        Sch->ListF.Scinder(f, j->Pos());
        break;
    }
    case 3: {
        // Action 3 shortens the wire to its nearest junction. It refuses oblique wires and wires
        // reaching a symbol pin before taking the undo step.
        if (f->IsOblique()) {
            refuser(QStringLiteral("Ce conducteur est oblique"));
            return;
        }
        if (Sch->ListS.NbBrocheRelierAuFil(*f) != 0) {
            refuser(QStringLiteral("Ce conducteur est relié à un symbole"));
            return;
        }
        TJonction* j = Sch->ListJ.LaPlusProcheSurFil(P1, *f);
        if (!j) {
            refuser(QStringLiteral("Aucune jonction sur ce conducteur"));
            return;
        }
        Sauver(titre);
        TListObjet surFil;
        // The junctions on the wire are gathered before it is shortened.
        Sch->ListJ.ChercherJonctionSurFil(*f, surFil);
        const TPoint pj = j->Pos();
        // The junctions taken out are freed only after the walk, which
        // meets the nearest one too: nothing is read once freed.
        TListeProprio<TListObjet> enleves;
        DessinerSousRetour([f, j](TDessinEcran& d) {
            d.DessinerFilBus(*f, 1);
            d.DessinerJonction(*j, 1);
        });
        // The side kept is decided by where the junction lies relative to the click: X for a
        // horizontal wire, Y otherwise. For example, junction X=100 and click X=150 on a
        // horizontal wire lead to CouperEnA2.
        if (f->IsHorizontal() ? pj.X < P1.X : pj.Y > P1.Y)
            f->CouperEnA2(pj);
        else
            f->CouperEnA1(pj);
        Sch->ListJ.Remove(j);
        enleves.Add(j);
        // Walks backwards, skipping junctions no longer in ListJ, such as j. It removes the ones
        // the shortened wiring no longer needs, per JonctionUtile.
        for (int i = surFil.Count() - 1; i >= 0; --i) {
            auto* x = dynamic_cast<TJonction*>(surFil[i]);
            if (!x || !Sch->ListJ.IsDansListe(x) || Sch->ListF.JonctionUtile(*x))
                continue;
            DessinerSousRetour([x](TDessinEcran& d) { d.DessinerJonction(*x, 1); });
            Sch->ListJ.Remove(x);
            enleves.Add(x);
        }
        DessinerSousRetour([f](TDessinEcran& d) { d.DessinerFilBus(*f, 2); });
        break;
    }
    default:
        break;
    }
}

// ---- nets ----

void TChild::MettreEnBrillanceReseau(TPoint P)
{
    TPositionSD pos = pNul;
    F1_mem = ChercherFil(P, pos);
    // The search starts from the wire under P, or failing that from a bus entry there.
    TFilBus* depart = F1_mem;
    // A bus entry takes part through its leg from its end to its bend: a
    // segment of our own handed to the search beside the document's wires,
    // never added to the document.
    std::unique_ptr<TFilBus> temporaire;
    if (!depart) {
        E_mem = ChercherEntreBus(P, pos);
        if (!E_mem)
            return;
        temporaire = std::make_unique<TFilBus>(E_mem->A1, E_mem->PointCoude(), fil, E_mem->GetFolio());
        depart = temporaire.get();
    }
    LFil.Clear();
    {
        TListFBu fils;
        // A separate list holds the document's wires plus the temporary leg.
        fils.Ajouter(Sch->ListF);
        if (temporaire)
            fils.Add(temporaire.get());
        TListeProprio<TListRech> recherche;
        recherche.Init(Sch->ListS, fils, Sch->ListJ, Sch->ListLa, Sch->ListE, TModeVRE::Transfert);
        recherche.ChercherReseauFil(depart, LSymBrille, LFil, LEntBrille);
    }
    if (temporaire)
        LFil.Remove(temporaire.get());
    LJon.Clear();
    ObjetsSurLesFils<TJonction>(LFil, Sch->ListJ, LJon);
    // Highlight lists grow without repeats, so each call adds a net to those already shown.
    AjouterNouveaux(LJonBrille, LJon);
    LLab.Clear();
    ObjetsSurLesFils<TLabele>(LFil, Sch->ListLa, LLab);
    AjouterNouveaux(LLabBrille, LLab);
    AjouterNouveaux(LFilBrille, LFil);
    // The highlight is drawn with the feedback taken off first and restored after.
    DessinerSousRetour([this](TDessinEcran& d) {
        d.DessinerSurbrillance(TSurbrillance{&LSymBrille, &LFilBrille, &LJonBrille, &LLabBrille, &LEntBrille});
    });
}

void TChild::ChercherReseau(TFilBus* F)
{
    // Fills LFil with the net's wires and LJon with the junctions on them; a null F leaves both
    // empty. Nothing is drawn.
    LFil.Clear();
    LJon.Clear();
    if (!F)
        return;
    {
        TListeProprio<TListRech> recherche;
        recherche.Init(Sch->ListS, Sch->ListF, Sch->ListJ, Sch->ListLa, Sch->ListE, TModeVRE::Transfert);
        recherche.ChercherReseauFil(F, LFil);
    }
    ObjetsSurLesFils<TJonction>(LFil, Sch->ListJ, LJon);
}
