// Blocks: taking the objects of a rectangle of the active sheet, copying,
// moving and turning them, adding them to a document and taking them out.

#include "schematic/block.h"

#include "foundation/arith.h"
#include "foundation/geometrie.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/dessintexte.h"
#include "model/folio.h"
#include "model/rendu.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <climits>
#include <unordered_set>

namespace {

/// Calls f on each of the lists holding plain objects (every list but the
/// symbols and the two record lists), in the block's order.
template <class B, class F>
void PourChaqueListeSimple(B& b, F f)
{
    // The sources array in DupliquerDans lists the same lists in this same order and is indexed in
    // step with these calls; changing one order without the other pairs the wrong lists.
    f(b.ListJ);
    f(b.ListLa);
    f(b.ListT);
    f(b.ListDst);
    f(b.ListDat);
    f(b.ListDcb);
    f(b.ListLo);
    f(b.ListZt);
    f(b.ListZn);
    f(b.LCartLog);
    f(b.LCartTex);
    f(b.LCartDst);
}

TDeleteF& RecordF(const TListObjet& l, int i)
{
    // ListDF holds TDeleteF records stored as TAncetre pointers, as added by Creer and
    // DupliquerDans; ListDE likewise holds TDeleteE.
    return *static_cast<TDeleteF*>(l.Items(i));
}

TDeleteE& RecordE(const TListObjet& l, int i)
{
    return *static_cast<TDeleteE*>(l.Items(i));
}

/// The sheet of an object of the block's lists: images carry their own
/// sheet field, every other object is folio-bound.
int FolioDe(const TAncetre* o)
{
    // Images keep the sheet in a plain field; every other object is cast to TAvecFolio for
    // Folio().
    if (const auto* l = dynamic_cast<const TLogoDV*>(o))
        return l->Folio;
    return static_cast<const TAvecFolio*>(o)->Folio();
}

/// Drops from the list every entry whose object is in the set, in one pass;
/// nothing is freed.
void Retirer(TListObjet& liste, const std::unordered_set<const TAncetre*>& objets)
{
    // An empty set leaves the list untouched instead of rebuilding it.
    if (objets.empty())
        return;
    std::vector<TAncetre*> gardes;
    gardes.reserve(std::size_t(liste.Count()));
    for (TAncetre* o : liste)
        if (!objets.count(o))
            gardes.push_back(o);
    // The list is rebuilt from the kept entries, which keep their relative order.
    liste.Clear();
    for (TAncetre* o : gardes)
        liste.Add(o);
}

}  // namespace

TBlock::~TBlock()
{
    // An owning block frees its objects; a referencing one only drops its records.
    Clear();
}

void TBlock::Clear()
{
    // FreeObjetPointe frees objects and records and also returns the block to the referencing
    // state.
    if (FProprietaire) {
        FreeObjetPointe();
        return;
    }
    // The records are the block's own; the objects stay the document's.
    for (int i = 0; i < ListDF.Count(); ++i)
        delete &RecordF(ListDF, i);
    for (int i = 0; i < ListDE.Count(); ++i)
        delete &RecordE(ListDE, i);
    ListS.Clear();
    ListDF.Clear();
    ListDE.Clear();
    PourChaqueListeSimple(*this, [](TListObjet& l) { l.Clear(); });
}

void TBlock::FreeObjetPointe()
{
    // Symbols and plain objects are freed with their lists; each record frees its wire or bus
    // entry only when it does not own it, then is deleted itself.
    ListS.FreeObjetPointe();
    for (int i = 0; i < ListDF.Count(); ++i) {
        TDeleteF& r = RecordF(ListDF, i);
        if (!r.ProprietaireF())
            delete r.F;
        delete &r;
    }
    for (int i = 0; i < ListDE.Count(); ++i) {
        TDeleteE& r = RecordE(ListDE, i);
        if (!r.ProprietaireE())
            delete r.E;
        delete &r;
    }
    ListDF.Clear();
    ListDE.Clear();
    PourChaqueListeSimple(*this, [](TListObjet& l) { l.FreeObjetPointe(); });
    // The block is empty now, so the next Creer starts from references again.
    FProprietaire = false;
}

bool TBlock::IsVide() const
{
    // Empty only when the symbols, both record lists and every plain list are empty.
    bool vide = ListS.IsVide() && ListDF.IsVide() && ListDE.IsVide();
    PourChaqueListeSimple(*this, [&](const TListObjet& l) { vide = vide && l.IsVide(); });
    return vide;
}

bool TBlock::Creer(TSchema& Sch, TPoint A, TPoint B, int /*Acro*/, bool GarderExt)
{
    // Corners are normalised, so any two opposite corners of the rectangle work.
    const TPoint Min(std::min(A.X, B.X), std::min(A.Y, B.Y));
    const TPoint Max(std::max(A.X, B.X), std::max(A.Y, B.Y));
    MilieuPoints(Min, Max, PMilieu);
    // The centre is snapped to a 400 grid; Initial keeps that first centre.
    AlignerSurGrille(PMilieu, 400);
    Initial = PMilieu;
    // Clear first, so previous content is freed or dropped according to ownership.
    Clear();
    // Only objects on the active sheet are taken.
    const int fe = Sch.Dive.FActif;

    // The symbols first: a wire end on one of their pins counts as inside.
    std::unordered_set<TPoint, HachagePoint> broches;
    for (TAncetre* o : Sch.ListS) {
        auto* s = static_cast<TSymbole*>(o);
        // The pins of each taken symbol are recorded, so a wire ending on a pin that sticks out of
        // the rectangle still counts as inside.
        if (s && s->Folio() == fe && s->DansRectangle(Min, Max)) {
            ListS.Add(s);
            for (int i = 0; i < s->LBr.Count(); ++i)
                if (const TBroche* b = s->LBr.Broche(i))
                    broches.insert(b->Pos);
        }
    }
    const auto dedans = [&](TPoint p) { return PointDansRectangle(p, Min, Max) || broches.count(p) > 0; };

    for (TAncetre* o : Sch.ListF) {
        auto* f = static_cast<TFilBus*>(o);
        if (!f || f->Folio() != fe)
            continue;
        const bool in1 = dedans(f->A1);
        const bool in2 = dedans(f->A2);
        // A wire wholly inside gets a record built with true; a wire with one end inside gets one
        // built with false, and only when GarderExt is set, else it is left out.
        if (in1 && in2) {
            ListDF.Add(new TDeleteF(true, f));
        } else if ((in1 || in2) && GarderExt) {
            // The end that follows the block is always A2.
            if (in1)
                f->Permuter();
            ListDF.Add(new TDeleteF(false, f));
        }
    }
    // testFolio is false for the title-block lists, which come from the active folio object and
    // are not checked sheet by sheet.
    const auto prendre = [&](const TListObjet& source, TListObjet& cible, bool testFolio) {
        for (TAncetre* o : source)
            if (o && (!testFolio || FolioDe(o) == fe) && static_cast<TVisible*>(o)->DansRectangle(Min, Max))
                cible.Add(o);
    };
    prendre(Sch.ListJ, ListJ, true);
    prendre(Sch.ListLa, ListLa, true);
    for (TAncetre* o : Sch.ListE) {
        auto* e = static_cast<TEntreBus*>(o);
        if (!e || e->Folio() != fe)
            continue;
        const bool in1 = dedans(e->A1);
        const bool in2 = dedans(e->A2);
        // Bus entries follow the wire rule, but their ends are not swapped.
        if (in1 && in2)
            ListDE.Add(new TDeleteE(true, e));
        else if ((in1 || in2) && GarderExt)
            ListDE.Add(new TDeleteE(false, e));
    }
    prendre(Sch.ListT, ListT, true);
    prendre(Sch.ListDst, ListDst, true);
    prendre(Sch.ListDat, ListDat, true);
    prendre(Sch.ListDcb, ListDcb, true);
    prendre(Sch.ListLo, ListLo, true);
    prendre(Sch.ListZt, ListZt, true);
    prendre(Sch.ListZn, ListZn, true);
    // The title-block objects are taken only when a folio is active.
    if (TFolio* fo = Sch.FolioActif()) {
        prendre(fo->LCartoucheLog, LCartLog, false);
        prendre(fo->LCartoucheTex, LCartTex, false);
        prendre(fo->LCartoucheDst, LCartDst, false);
    }
    // Valide is false when the rectangle held nothing.
    Valide = !IsVide();
    return Valide;
}

void TBlock::Dupliquer()
{
    // An owned block gives back its former objects once copied.
    const bool liberer = FProprietaire;
    // Each symbol is replaced by a copy; the former one is freed only if the block already owned
    // it, otherwise it stays the document's.
    for (int i = 0; i < ListS.Count(); ++i) {
        TSymbole* ancien = ListS.GetSymbole(i);
        auto* s = new TSymbole();
        ancien->DupliquerDans(*s);
        ListS.SetItems(i, s);
        if (liberer)
            delete ancien;
    }
    // A record holding its own copy keeps it: that copy is independent.
    for (int i = 0; i < ListDF.Count(); ++i) {
        TDeleteF& r = RecordF(ListDF, i);
        // Records owning their object are skipped; the others get a copy of their wire.
        if (!r.ProprietaireF()) {
            TFilBus* ancien = r.F;
            r.F = ancien->Dupliquer();
            if (liberer)
                delete ancien;
        }
    }
    for (int i = 0; i < ListDE.Count(); ++i) {
        TDeleteE& r = RecordE(ListDE, i);
        if (!r.ProprietaireE()) {
            TEntreBus* ancien = r.E;
            r.E = ancien->Dupliquer();
            if (liberer)
                delete ancien;
        }
    }
    // Null entries stay null; every other object is swapped for its copy.
    PourChaqueListeSimple(*this, [&](TListObjet& l) {
        for (int i = 0; i < l.Count(); ++i)
            if (TAncetre* o = l.Items(i)) {
                l.SetItems(i, o->Dupliquer());
                if (liberer)
                    delete o;
            }
    });
    // Everything now held is a copy, so the block owns it.
    FProprietaire = true;
}

void TBlock::DupliquerDans(TBlock& Cible) const
{
    if (!Cible.FProprietaire && !Cible.IsVide())
        // The target's referenced objects stay referenced: copying into a
        // block that references a document would mix owners.
        throw EDravolin(QStringLiteral("TBlock.DupliquerDans: bloc cible non propriétaire"));
    // Copies are appended: an owning target keeps what it already held.
    for (int i = 0; i < ListS.Count(); ++i) {
        auto* s = new TSymbole();
        ListS.GetSymbole(i)->DupliquerDans(*s);
        Cible.ListS.Add(s);
    }
    for (int i = 0; i < ListDF.Count(); ++i)
        Cible.ListDF.Add(RecordF(ListDF, i).Dupliquer());
    for (int i = 0; i < ListDE.Count(); ++i)
        Cible.ListDE.Add(RecordE(ListDE, i).Dupliquer());
    const TBlock& source = *this;
    // Must follow the order of PourChaqueListeSimple, which the index k walks through.
    const TListObjet* sources[] = {&source.ListJ,   &source.ListLa,   &source.ListT,    &source.ListDst,
                                   &source.ListDat, &source.ListDcb,  &source.ListLo,   &source.ListZt,
                                   &source.ListZn,  &source.LCartLog, &source.LCartTex, &source.LCartDst};
    int k = 0;
    PourChaqueListeSimple(Cible, [&](TListObjet& l) {
        for (TAncetre* o : *sources[k])
            l.Add(o ? o->Dupliquer() : nullptr);
        ++k;
    });
    Cible.PMilieu = PMilieu;
    Cible.Initial = Initial;
    Cible.Valide = Valide;
    // The target owns all the copies it received.
    Cible.FProprietaire = true;
}

void TBlock::Ajouter(TSchema& Sch, bool AvecSymbole) const
{
    // With AvecSymbole false the symbols are left out and only the other objects are pasted.
    if (AvecSymbole)
        for (int i = 0; i < ListS.Count(); ++i) {
            auto* s = new TSymbole();
            ListS.GetSymbole(i)->DupliquerDans(*s);
            Sch.ListS.Add(s);
        }
    // Each record's wire or bus entry is copied, whether it was wholly inside or stretched.
    for (int i = 0; i < ListDF.Count(); ++i)
        Sch.ListF.Add(RecordF(ListDF, i).F->Dupliquer());
    for (int i = 0; i < ListDE.Count(); ++i)
        Sch.ListE.Add(RecordE(ListDE, i).E->Dupliquer());
    // The block keeps its own objects and only copies go to the document, so the same block can be
    // added again.
    ListJ.Dupliquer(Sch.ListJ);
    ListLa.Dupliquer(Sch.ListLa);
    ListT.Dupliquer(Sch.ListT);
    ListDst.Dupliquer(Sch.ListDst);
    ListDat.Dupliquer(Sch.ListDat);
    ListDcb.Dupliquer(Sch.ListDcb);
    ListLo.Dupliquer(Sch.ListLo);
    ListZt.Dupliquer(Sch.ListZt);
    ListZn.Dupliquer(Sch.ListZn);
    // Title-block objects go to the active folio only; without one they are not added.
    if (TFolio* fo = Sch.FolioActif()) {
        LCartLog.Dupliquer(fo->LCartoucheLog);
        LCartTex.Dupliquer(fo->LCartoucheTex);
        LCartDst.Dupliquer(fo->LCartoucheDst);
    }
}

void TBlock::Supprimer(TSchema& Sch)
{
    // One set of the block's objects, then one pass over each list of the
    // document: linear whatever the sizes.
    std::unordered_set<const TAncetre*> objets;
    const auto noter = [&](const TListObjet& l) {
        for (TAncetre* o : l)
            objets.insert(o);
    };
    noter(ListS);
    for (int i = 0; i < ListDF.Count(); ++i)
        objets.insert(RecordF(ListDF, i).F);
    for (int i = 0; i < ListDE.Count(); ++i)
        objets.insert(RecordE(ListDE, i).E);
    PourChaqueListeSimple(*this, noter);
    // The objects are only unlinked from the document, never freed.
    for (TListObjet* l : std::initializer_list<TListObjet*>{&Sch.ListS, &Sch.ListF, &Sch.ListJ, &Sch.ListLa, &Sch.ListE,
                                                            &Sch.ListT, &Sch.ListDst, &Sch.ListDat, &Sch.ListDcb,
                                                            &Sch.ListLo, &Sch.ListZt, &Sch.ListZn})
        Retirer(*l, objets);
    // Only the active folio's title-block lists are searched.
    if (TFolio* fo = Sch.FolioActif()) {
        Retirer(fo->LCartoucheLog, objets);
        Retirer(fo->LCartoucheTex, objets);
        Retirer(fo->LCartoucheDst, objets);
    }
    // Taken out of the document, they are the block's now.
    FProprietaire = true;
}

void TBlock::ChangerDeFolio(int ANewFolio)
{
    ListS.ChangerTousDeFolio(ANewFolio);
    for (int i = 0; i < ListDF.Count(); ++i)
        RecordF(ListDF, i).F->SetFolio(ANewFolio);
    for (int i = 0; i < ListDE.Count(); ++i)
        RecordE(ListDE, i).E->SetFolio(ANewFolio);
    for (TListObjetAF* l : std::initializer_list<TListObjetAF*>{&ListJ, &ListLa, &ListT, &ListDst, &ListDat, &ListDcb,
                                                                &ListZt, &ListZn, &LCartTex, &LCartDst})
        l->ChangerTousDeFolio(ANewFolio);
    // ListLo and LCartLog get their own calls, outside the TListObjetAF loop.
    ListLo.ChangerTousDeFolio(ANewFolio);
    LCartLog.ChangerTousDeFolio(ANewFolio);
}

void TBlock::Deplacer(TPoint Dep)
{
    for (TAncetre* o : ListS)
        if (o)
            static_cast<TVisible*>(o)->Deplacer(Dep);
    for (int i = 0; i < ListDF.Count(); ++i) {
        TDeleteF& r = RecordF(ListDF, i);
        // A record with AutoConnect moves its whole wire; otherwise only A2, the inside end set by
        // Creer, moves and the wire stretches: Dep (100, 0) takes A2 (200, 300) to (300, 300).
        if (r.AutoConnect)
            r.F->Deplacer(Dep);
        else
            AjouterPoint(r.F->A2, Dep);
    }
    for (int i = 0; i < ListDE.Count(); ++i) {
        TDeleteE& r = RecordE(ListDE, i);
        // For a bus entry without AutoConnect, only A1 moves.
        if (r.AutoConnect)
            r.E->Deplacer(Dep);
        else
            r.E->DeplacerA1(Dep);
    }
    PourChaqueListeSimple(*this, [&](TListObjet& l) {
        for (TAncetre* o : l)
            if (o)
                static_cast<TVisible*>(o)->Deplacer(Dep);
    });
    // PMilieu moves with the objects, so Positionner and Centrer keep measuring from the block's
    // centre.
    AjouterPoint(PMilieu, Dep);
}

void TBlock::Tourner(TPoint Paxe, int /*Angle*/)
{
    // The Angle argument is ignored: every call turns by a quarter turn of 90.
    constexpr int quart = 90;
    for (TAncetre* o : ListS)
        if (o)
            static_cast<TVisible*>(o)->Tourner(Paxe, quart);
    for (int i = 0; i < ListDF.Count(); ++i) {
        TDeleteF& r = RecordF(ListDF, i);
        if (r.AutoConnect)
            r.F->Tourner(Paxe, quart);
        else
            TournerPoint(r.F->A2, Paxe, quart);
    }
    for (int i = 0; i < ListDE.Count(); ++i) {
        TDeleteE& r = RecordE(ListDE, i);
        if (r.AutoConnect)
            r.E->Tourner(Paxe, quart);
        else
            TournerPoint(r.E->A1, Paxe, quart);
    }
    PourChaqueListeSimple(*this, [&](TListObjet& l) {
        for (TAncetre* o : l)
            if (o)
                static_cast<TVisible*>(o)->Tourner(Paxe, quart);
    });
    // The centre turns too, so later positioning stays consistent.
    TournerPoint(PMilieu, Paxe, quart);
}

void TBlock::Positionner(TPoint NewPos)
{
    // The shift is NewPos - PMilieu: PMilieu (400, 800) and NewPos (1000, 1000) give Dep (600,
    // 200), landing PMilieu on NewPos.
    Deplacer(TPoint(SubChk(NewPos.X, PMilieu.X), SubChk(NewPos.Y, PMilieu.Y)));
}

void TBlock::CalculerTaille(TTaille& Taille) const
{
    // Starts inverted so the first union takes that object's box; an empty block returns this
    // inverted box.
    Taille = TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    TTaille t;
    const auto unir = [&] { UnionTaille(Taille, t, Taille); };
    for (TAncetre* o : ListS) {
        static_cast<const TSymbole*>(o)->CalculerTaille(t, true);
        unir();
    }
    for (int i = 0; i < ListDF.Count(); ++i) {
        RecordF(ListDF, i).F->CalculerTaille(t);
        unir();
    }
    for (TAncetre* o : ListJ) {
        const TPoint p = static_cast<const TJonction*>(o)->Pos();
        // A junction counts as a 10 by 10 square from its position; AddChk throws rather than wrap
        // near INT_MAX.
        t = TTaille(p.X, p.Y, AddChk(p.X, 10), AddChk(p.Y, 10));
        unir();
    }
    for (TAncetre* o : ListLa) {
        const TPoint p = static_cast<const TLabele*>(o)->Pos();
        // A label counts as a 500 by 500 square from its position.
        t = TTaille(p.X, p.Y, AddChk(p.X, 500), AddChk(p.Y, 500));
        unir();
    }
    for (int i = 0; i < ListDE.Count(); ++i) {
        RecordE(ListDE, i).E->CalculerTaille(t);
        unir();
    }
    // The null pointer passed in only carries the type each list's objects are cast to.
    const auto liste = [&](const TListObjet& l, auto* genre) {
        using T = std::remove_pointer_t<decltype(genre)>;
        for (TAncetre* o : l) {
            static_cast<const T*>(o)->CalculerTaille(t);
            unir();
        }
    };
    liste(ListT, static_cast<TTexte*>(nullptr));
    liste(ListDst, static_cast<TCustomDessin*>(nullptr));
    liste(ListDat, static_cast<TCustomDessin*>(nullptr));
    liste(ListDcb, static_cast<TCustomCourbe*>(nullptr));
    liste(ListLo, static_cast<TCustomLogo*>(nullptr));
    liste(ListZt, static_cast<TZoneTexte*>(nullptr));
    liste(ListZn, static_cast<TZoneTexte*>(nullptr));
    liste(LCartLog, static_cast<TCustomLogo*>(nullptr));
    liste(LCartTex, static_cast<TTexte*>(nullptr));
    liste(LCartDst, static_cast<TCustomDessin*>(nullptr));
}

void TBlock::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t);
    // New centre = PMilieu - Xmin + RXmin + ((RXmax - RXmin) - width) / 2: a box 100..300 with
    // PMilieu 200 in 0..1000 gives 500, moving the box to 400..600.
    const int x = AddChk(AddChk(SubChk(PMilieu.X, t.Xmin), RXmin),
                         SubChk(SubChk(RXmax, RXmin), SubChk(t.Xmax, t.Xmin)) / 2);
    const int y = AddChk(AddChk(SubChk(PMilieu.Y, t.Ymin), RYmin),
                         SubChk(SubChk(RYmax, RYmin), SubChk(t.Ymax, t.Ymin)) / 2);
    Positionner(TPoint(x, y));
}

void TBlock::DessinerExt(TCanvas& CV, bool ACartouche) const
{
    // Null entries are skipped while drawing.
    const auto chacun = [](const TListObjet& l, auto dessiner) {
        for (TAncetre* o : l)
            if (o)
                dessiner(o);
    };
    const auto images = [&](const TListObjet& l) {
        chacun(l, [&](TAncetre* o) { DessinerLogo(CV, *static_cast<const TCustomLogo*>(o)); });
    };
    const auto dessins = [&](const TListObjet& l) {
        chacun(l, [&](TAncetre* o) { DessinerDessinDsT(CV, *static_cast<const TDessinDsT*>(o)); });
    };
    const auto textes = [&](const TListObjet& l) {
        chacun(l, [&](TAncetre* o) { DessinerTexte(CV, *static_cast<const TTexte*>(o)); });
    };
    // Drawing order sets overlap: images first, then drawings and curves, symbols, wires,
    // junctions, labels, bus entries, texts and text zones on top.
    images(ListLo);
    dessins(ListDst);
    chacun(ListDat, [&](TAncetre* o) { DessinerDessinDaT(CV, *static_cast<const TDessinDaT*>(o), 0); });
    chacun(ListDcb, [&](TAncetre* o) { DessinerCourbe(CV, *static_cast<const TCustomCourbe*>(o)); });
    chacun(ListS, [&](TAncetre* o) { DessinerSymbole(CV, *static_cast<const TSymbole*>(o), true, true, true, 0); });
    for (int i = 0; i < ListDF.Count(); ++i)
        DessinerFilBus(CV, *RecordF(ListDF, i).F);
    chacun(ListJ, [&](TAncetre* o) { DessinerJonction(CV, *static_cast<const TJonction*>(o)); });
    chacun(ListLa, [&](TAncetre* o) { DessinerLabel(CV, *static_cast<const TLabele*>(o)); });
    for (int i = 0; i < ListDE.Count(); ++i)
        DessinerEntreBus(CV, *RecordE(ListDE, i).E);
    textes(ListT);
    chacun(ListZt, [&](TAncetre* o) { DessinerZoneTexte(CV, *static_cast<const TZoneTexte*>(o)); });
    // The title-block lists are drawn only when ACartouche is set, above everything else.
    if (ACartouche) {
        images(LCartLog);
        textes(LCartTex);
        dessins(LCartDst);
    }
}
