/*
 * A list of TAncetre pointers that keeps their order, checks indices (throwing EListError) and, on
 * request, deletes the objects it points to. Some methods only move pointers around;
 * FreeObjetPointe, FreeDelete and TListObjetV::Dupliquer are the only ones that delete or create
 * objects. Ajouter, Reprendre, AjouterSiNouveau and Enlever merge lists, and the indices wrap
 * around in GetIndiceSuivant and GetIndicePrecedent. TListObjetV moves, turns, mirrors and scales
 * each TVisible it holds.
 */
#include "model/listobjet.h"

#include "foundation/grandbloc.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// ---- TListObjet -------------------------------------------------------------

TListObjet::TListObjet(TListObjet&& AAutre) noexcept : CodeDeTri(AAutre.CodeDeTri), FItems(std::move(AAutre.FItems))
{
}

TListObjet& TListObjet::operator=(TListObjet&& AAutre) noexcept
{
    if (this != &AAutre) {
        CodeDeTri = AAutre.CodeDeTri;
        FItems = std::move(AAutre.FItems);
    }
    return *this;
}

void TListObjet::VerifierIndex(int Index) const
{
    if (!IndexValide(Index))
        ErreurIndex(Index);
}

void TListObjet::ErreurIndex(int Index)
{
    throw EListError(Index);
}

void TListObjet::SetItems(int Index, TAncetre* AO)
{
    VerifierIndex(Index);
    FItems[Index] = AO;
}

int TListObjet::Add(TAncetre* AO)
{
    FItems.push_back(AO);
    // Where objects are made by the thousand (a document read, a rule check)
    // the heap grows by large steps: their pages are asked for in large pages.
    GrandBloc::SuivreTas();
    return Count() - 1;
}

void TListObjet::Insert(int Index, TAncetre* AO)
{
    // Index == Count() is allowed and appends; anything below 0 or above Count() throws.
    if (Index < 0 || Index > Count())
        throw EListError(Index);
    FItems.insert(FItems.begin() + Index, AO);
}

void TListObjet::Delete(int Index)
{
    VerifierIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

// Only the first occurrence is removed; the result is its former index, or -1 when absent.
int TListObjet::Remove(const TAncetre* AO)
{
    const int i = IndexOf(AO);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    return i;
}

int TListObjet::IndexOf(const TAncetre* AO) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AO);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TListObjet::Exchange(int Index1, int Index2)
{
    VerifierIndex(Index1);
    VerifierIndex(Index2);
    std::swap(FItems[Index1], FItems[Index2]);
}

// Both indices must already exist: with [a,b,c], Move(0,2) erases a to give [b,c], then inserts it
// at 2, giving [b,c,a].
void TListObjet::Move(int CurIndex, int NewIndex)
{
    VerifierIndex(CurIndex);
    VerifierIndex(NewIndex);
    TAncetre* o = FItems[CurIndex];
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, o);
}

void TListObjet::Sort(const TComparaison& Compare)
{
    // Stable, so that a sort gives the same order on every run.
    if (FItems.size() < 2)
        return;
    // Compare returns a signed order; only a negative result puts a before b, so items comparing
    // equal keep their current order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&Compare](const TAncetre* a, const TAncetre* b) { return Compare(a, b) < 0; });
}

void TListObjet::TrierSelonOrdre(int, TTriAlpha)
{
    // The base list has no order of its own to sort by: it always throws EAbstractError.
    throw EAbstractError();
}

void TListObjet::FreeObjetPointe()
{
    // Emptied first: a destructor that looks for its object in this list finds
    // nothing to remove.
    const std::unique_ptr<std::vector<TAncetre*>> bloc = FItems.Detacher();
    if (!bloc)
        return;
    const std::vector<TAncetre*>& items = *bloc;
    std::unordered_set<TAncetre*> liberes;
    liberes.reserve(items.size());
    // A pointer held several times is deleted once, and null entries are skipped.
    for (TAncetre* o : items)
        if (o && liberes.insert(o).second)
            delete o;
}

void TListObjet::FreeDelete(int AIndice)
{
    VerifierIndex(AIndice);
    TAncetre* o = FItems[AIndice];
    FItems.erase(FItems.begin() + AIndice);
    delete o;
}

void TListObjet::FreeDelete(TAncetre* AO)
{
    if (Remove(AO) >= 0)
        delete AO;
}

void TListObjet::DeleteObjet(const TAncetre* AO)
{
    Remove(AO);
}

void TListObjet::Ajouter(const TListObjet& AListSource)
{
    if (AListSource.IsVide())
        return;
    // When the source is this list, its contents double: [a,b] becomes [a,b,a,b].
    const std::vector<TAncetre*> source = AListSource.Elements();  // the source may be this list
    std::vector<TAncetre*>& items = FItems.Modif();
    items.insert(items.end(), source.begin(), source.end());
}

void TListObjet::Reprendre(TListObjet& ASource)
{
    if (&ASource == this)
        return;
    // An empty list takes the source's storage whole; otherwise the pointers are appended. The
    // source ends empty either way.
    if (FItems.empty()) {
        FItems.swap(ASource.FItems);
    } else if (!ASource.FItems.empty()) {
        const std::vector<TAncetre*>& source = ASource.Elements();
        std::vector<TAncetre*>& items = FItems.Modif();
        items.insert(items.end(), source.begin(), source.end());
    }
    ASource.FItems.clear();
}

void TListObjet::AjouterSiNouveau(const TListObjet& AListSource)
{
    if (AListSource.IsVide())
        return;
    const std::vector<TAncetre*> source = AListSource.Elements();
    const std::vector<TAncetre*>& avant = Elements();
    std::unordered_set<const TAncetre*> presents(avant.begin(), avant.end());
    // presents grows as items are added, so a pointer repeated in the source is added only once.
    for (TAncetre* o : source)
        if (presents.insert(o).second)
            FItems.push_back(o);
}

// For example, [a,b,a,c] minus [a] gives [b,a,c]; minus [a,a,a] gives [b,c], since extra
// references find nothing left to remove.
void TListObjet::Enlever(const TListObjet& AListSource)
{
    // Each reference of the source removes one entry, the first ones of that
    // object: counting them gives the same result in one pass.
    if (IsVide() || AListSource.IsVide())
        return;
    std::unordered_map<const TAncetre*, int> aEnlever;
    for (const TAncetre* o : AListSource.Elements())
        ++aEnlever[o];
    std::vector<TAncetre*> reste;
    reste.reserve(FItems.size());
    for (TAncetre* o : Elements()) {
        auto it = aEnlever.find(o);
        if (it != aEnlever.end() && it->second > 0)
            --it->second;
        else
            reste.push_back(o);
    }
    FItems = std::move(reste);
}

void TListObjet::AddSiNouveau(TAncetre* AO)
{
    if (!IsDansListe(AO))
        FItems.push_back(AO);
}

void TListObjet::AddSiNonNil(TAncetre* AO)
{
    if (AO)
        FItems.push_back(AO);
}

void TListObjet::InverserOrdre()
{
    if (FItems.size() > 1)
        std::reverse(FItems.begin(), FItems.end());
}

// The result wraps around: with Count() 3, index 2 gives 0 and index 3 gives 1.
int TListObjet::GetIndiceSuivant(int AIndice) const
{
    if (AIndice == Count() - 1)
        return 0;
    if (AIndice == Count())
        return 1;
    return AIndice + 1;
}

int TListObjet::GetIndicePrecedent(int AIndice) const
{
    // Index 0 wraps to the last index. On an empty list this gives -1.
    return AIndice == 0 ? Count() - 1 : AIndice - 1;
}

// ---- TListObjetV ------------------------------------------------------------

template <class F>
void TListObjetV::PourChaqueVisible(F f)
{
    // Null entries are skipped. A non-visible entry throws EInvalidCast, and the objects before it
    // are already changed.
    for (TAncetre* o : Elements()) {
        if (!o)
            continue;
        auto* v = dynamic_cast<TVisible*>(o);
        if (!v)
            throw EInvalidCast();
        f(*v);
    }
}

void TListObjetV::Dupliquer(TListObjet& AListCible) const
{
    const std::vector<TAncetre*> source = Elements();  // the target may be this list
    // Each copy is appended to the target in order; a null entry stays null in the target.
    for (const TAncetre* o : source)
        AListCible.Add(o ? o->Dupliquer() : nullptr);
}

void TListObjetV::Assign(const TListObjet& AListSource)
{
    if (&AListSource == this)
        return;
    // The list then shares the source's objects: the same pointers are held, none is copied or
    // deleted.
    FItems = AListSource.Elements();
}

void TListObjetV::Deplacer(TPoint Dep)
{
    PourChaqueVisible([&](TVisible& v) { v.Deplacer(Dep); });
}

void TListObjetV::Tourner(TPoint Paxe, int Angle)
{
    PourChaqueVisible([&](TVisible& v) { v.Tourner(Paxe, Angle); });
}

void TListObjetV::Miroir2D(TPoint Paxe, bool Hori)
{
    PourChaqueVisible([&](TVisible& v) { v.Miroir2D(Paxe, Hori); });
}

void TListObjetV::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    PourChaqueVisible([&](TVisible& v) { v.Agrandir(Coef, Plus, AdirHV); });
}
