#pragma once

#include "model/ancetre.h"

#include <atomic>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

/// Order of texts asked of a sort; the lists of the model accept it and do not
/// use it.
enum TTriAlpha { taIgnore, taAlphaB, taAlphaN };

/// The entries of a list of the model. They live in a block allocated at the
/// first entry, so that an empty list costs one pointer: a placed symbol holds
/// twelve lists, most of them empty. It offers the operations of std::vector
/// that the list classes use; a list without a block reads as an empty
/// vector. Moving hands the block over and leaves the source without one.
class TEntreesListe
{
public:
    using Vecteur = std::vector<TAncetre*>;
    using iterator = Vecteur::iterator;
    using const_iterator = Vecteur::const_iterator;

    TEntreesListe() = default;
    TEntreesListe(const TEntreesListe&) = delete;
    TEntreesListe& operator=(const TEntreesListe&) = delete;
    TEntreesListe(TEntreesListe&&) noexcept = default;
    TEntreesListe& operator=(TEntreesListe&&) noexcept = default;
    /// Takes the entries of AEntrees.
    TEntreesListe& operator=(Vecteur AEntrees)
    {
        if (FBloc || !AEntrees.empty())
            Modif() = std::move(AEntrees);
        return *this;
    }

    /// The entries as a vector; the shared empty one when there is no block.
    const Vecteur& Lecture() const { return FBloc ? *FBloc : FVide; }
    operator const Vecteur&() const { return Lecture(); }
    /// The entries for a change; the block is made when there is none.
    Vecteur& Modif()
    {
        if (!FBloc)
            FBloc = std::make_unique<Vecteur>();
        return *FBloc;
    }

    size_t size() const { return FBloc ? FBloc->size() : 0; }
    bool empty() const { return !FBloc || FBloc->empty(); }
    // An index is valid only when there are entries, hence a block.
    TAncetre*& operator[](size_t AIndex) { return (*FBloc)[AIndex]; }
    TAncetre* operator[](size_t AIndex) const { return (*FBloc)[AIndex]; }
    const_iterator begin() const { return Lecture().begin(); }
    const_iterator end() const { return Lecture().end(); }
    iterator begin() { return Modif().begin(); }
    iterator end() { return Modif().end(); }

    void push_back(TAncetre* AO) { Modif().push_back(AO); }
    iterator insert(const_iterator APos, TAncetre* AO) { return Modif().insert(APos, AO); }
    iterator erase(const_iterator APos) { return Modif().erase(APos); }
    iterator erase(const_iterator APremier, const_iterator AFin) { return Modif().erase(APremier, AFin); }
    void resize(size_t ATaille)
    {
        if (FBloc || ATaille > 0)
            Modif().resize(ATaille);
    }
    void reserve(size_t ATaille)
    {
        if (FBloc || ATaille > 0)
            Modif().reserve(ATaille);
    }
    /// Empties; the block is kept for the next entries, as a vector keeps its
    /// capacity.
    void clear()
    {
        if (FBloc)
            FBloc->clear();
    }
    void swap(TEntreesListe& AAutre) noexcept { FBloc.swap(AAutre.FBloc); }
    /// Hands the block over (null when there is none) and leaves this without.
    std::unique_ptr<Vecteur> Detacher() noexcept { return std::move(FBloc); }

private:
    static constexpr Vecteur FVide{};
    std::unique_ptr<Vecteur> FBloc;
};

/// A list of references to document objects.
///
/// Ownership: a TListObjet never owns what it references; clearing or
/// destroying it frees nothing. A list that holds objects for their owner (a
/// document, a sheet, a symbol, a zone) is a TListeProprio (below), which
/// frees them when it is destroyed; every other list built from the same
/// objects (selections, extracts per sheet, previews) only references them.
/// FreeObjetPointe and the two FreeDelete free objects: they are for owning
/// lists and for the operations of a list class that remove objects of its
/// owner.
///
/// Indexes are checked: an index outside 0..Count-1 raises EListError. Entries
/// may be null.
class TListObjet
{
public:
    /// Three-way comparison of two entries: < 0, 0, > 0.
    using TComparaison = std::function<int(const TAncetre*, const TAncetre*)>;
    using const_iterator = std::vector<TAncetre*>::const_iterator;

    TListObjet() = default;
    virtual ~TListObjet() = default;
    TListObjet(const TListObjet&) = delete;
    TListObjet& operator=(const TListObjet&) = delete;
    /// Moving hands the references over; the source is left empty.
    TListObjet(TListObjet&& AAutre) noexcept;
    TListObjet& operator=(TListObjet&& AAutre) noexcept;

    /// The sort code last chosen for this list by its owner; 0 after creation.
    int CodeDeTri = 0;

    // ---- the plain list of references ----
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The entry at Index; EListError outside 0..Count-1.
    TAncetre* operator[](int Index) const
    {
        if (!IndexValide(Index))
            ErreurIndex(Index);
        return FItems[size_t(Index)];
    }
    TAncetre* Items(int Index) const { return (*this)[Index]; }
    void SetItems(int Index, TAncetre* AO);
    /// The entry at Index seen as a T: null for a null entry, EInvalidCast
    /// when the object is not a T, EListError outside 0..Count-1.
    template <class T>
    T* Objet(int Index) const;
    TAncetre* First() const { return (*this)[0]; }
    TAncetre* Last() const { return (*this)[Count() - 1]; }

    /// Appends and answers the new index.
    int Add(TAncetre* AO);
    /// Inserts before Index; Index may be Count (append).
    void Insert(int Index, TAncetre* AO);
    /// Deletes the entry without freeing the object.
    void Delete(int Index);
    /// Deletes every entry whose index AEnlever(Index) accepts, the others
    /// keeping their order; nothing is freed. Every entry is asked about, in
    /// index order, before the list changes (an exception leaves it whole).
    /// Answers how many were deleted.
    template <class F>
    int EnleverSi(F&& AEnlever)
    {
        std::vector<char> enlever(FItems.size());
        for (size_t i = 0; i < FItems.size(); ++i)
            enlever[i] = AEnlever(int(i)) ? 1 : 0;
        size_t garde = 0;
        for (size_t i = 0; i < FItems.size(); ++i)
            if (!enlever[i])
                FItems[garde++] = FItems[i];
        const int n = int(FItems.size() - garde);
        FItems.resize(garde);
        return n;
    }
    /// Deletes the first entry of AO and answers its index, -1 when absent.
    int Remove(const TAncetre* AO);
    /// Index of the first entry of AO, -1 when absent.
    int IndexOf(const TAncetre* AO) const;
    void Clear() { FItems.clear(); }
    void Exchange(int Index1, int Index2);
    /// Moves the entry at CurIndex so that it ends at NewIndex.
    void Move(int CurIndex, int NewIndex);
    /// Sorts by the comparison; entries that compare equal keep their order.
    void Sort(const TComparaison& Compare);

    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }
    const std::vector<TAncetre*>& Elements() const { return FItems.Lecture(); }

    // ---- operations of the model ----
    /// Reorders by the criterion numbered ACode (codes from 1 up, defined by
    /// each list class; 0 and unknown codes leave the order). EAbstractError on
    /// a list class that has no sort.
    virtual void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha);

    /// Frees every referenced object (null entries skipped, an object listed
    /// twice freed once), then empties the list. The list is empty while the
    /// objects are destroyed.
    void FreeObjetPointe();
    /// Frees the object at AIndice and deletes the entry (EListError outside
    /// 0..Count-1).
    void FreeDelete(int AIndice);
    /// When AO is in the list, deletes its first entry and frees it; otherwise
    /// nothing happens and AO is not freed.
    void FreeDelete(TAncetre* AO);
    /// Deletes the first entry of AO without freeing it; nothing when absent.
    void DeleteObjet(const TAncetre* AO);
    /// Appends every reference of AListSource in order (shared, not copied).
    void Ajouter(const TListObjet& AListSource);
    /// Moves every entry of ASource to the end of this list, in order, and
    /// empties ASource: the objects change owner, none is copied or freed.
    void Reprendre(TListObjet& ASource);
    /// Appends each reference of AListSource not held yet; a reference repeated
    /// in the source is added once.
    void AjouterSiNouveau(const TListObjet& AListSource);
    /// For each reference of AListSource, deletes its first entry here when
    /// present; nothing is freed.
    void Enlever(const TListObjet& AListSource);
    void AddSiNouveau(TAncetre* AO);
    void AddSiNonNil(TAncetre* AO);
    bool IndexValide(int AIndex) const { return AIndex >= 0 && AIndex < Count(); }
    void InverserOrdre();
    bool IsDansListe(const TAncetre* AO) const { return IndexOf(AO) >= 0; }
    bool IsVide() const { return FItems.empty(); }
    bool IsNotVide() const { return !FItems.empty(); }
    /// Cyclic successor: 0 after Count-1; Count (one past the end) is taken as
    /// index 0, giving 1; AIndice + 1 otherwise.
    int GetIndiceSuivant(int AIndice) const;
    /// Cyclic predecessor: Count-1 before 0; AIndice - 1 otherwise.
    int GetIndicePrecedent(int AIndice) const;

protected:
    void VerifierIndex(int Index) const;
    /// Raises EListError for Index.
    [[noreturn]] static void ErreurIndex(int Index);

    TEntreesListe FItems;
};

template <class T>
T* TListObjet::Objet(int Index) const
{
    TAncetre* o = (*this)[Index];
    if (!o)
        return nullptr;
    // A list nearly always holds objects of exactly the class asked for, or
    // of one class derived from it: the class's type information, read from
    // the object, is compared with T's and with the last class found to
    // derive from T. Only another class goes through the full cast. (Every
    // class of the model derives from TAncetre once, without virtual bases,
    // so the static cast is exact for a class that derives from T.)
    const std::type_info& classe = typeid(*o);
    if (classe == typeid(T))
        return static_cast<T*>(o);
    static std::atomic<const std::type_info*> derivee{nullptr};
    if (const std::type_info* d = derivee.load(std::memory_order_relaxed); d && *d == classe)
        return static_cast<T*>(o);
    T* t = dynamic_cast<T*>(o);
    if (!t)
        throw EInvalidCast();
    if (t == static_cast<T*>(o))
        derivee.store(&classe, std::memory_order_relaxed);
    return t;
}

/// Calls f on every entry of the list seen as a T, from index 0 upward; null
/// entries are skipped, an entry that is not a T is EInvalidCast.
template <class T, class F>
void PourChaque(const TListObjet& AListe, F f)
{
    for (int i = 0; i < AListe.Count(); ++i)
        if (T* o = AListe.Objet<T>(i))
            f(*o);
}

/// A list of drawable objects: each operation walks the items from index 0
/// upward and applies the item's own virtual operation. Null entries are
/// skipped; an item that is not a TVisible raises EInvalidCast.
class TListObjetV : public TListObjet
{
public:
    /// Appends to AListCible a copy of every item, in order (a null entry
    /// gives a null entry). The copies belong to the owner of AListCible.
    void Dupliquer(TListObjet& AListCible) const;
    /// Empties the list, then references the objects of AListSource.
    void Assign(const TListObjet& AListSource);
    void Deplacer(TPoint Dep);
    void Tourner(TPoint Paxe, int Angle);
    void Miroir2D(TPoint Paxe, bool Hori);
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV);

private:
    template <class F>
    void PourChaqueVisible(F f);
};

/// A list that owns its objects: the list class L (any list of the model)
/// whose destructor frees every object it still holds. The document, its
/// sheets, symbols, footprints and zones hold their objects in such lists;
/// every other list of the same objects is a plain L that only references
/// them.
///
/// It keeps L's whole interface, so an owning list goes wherever an L goes.
/// It cannot be copied (two owners would free the same objects); moving it
/// hands the objects to the target, whose own objects are freed first. An
/// object leaves it without being freed through Extraire, or with all the
/// others through Reprendre into another owner; Delete, Remove and Clear
/// drop entries without freeing them, for an object that already has
/// another owner.
template <class L>
class TListeProprio : public L
{
public:
    TListeProprio() = default;
    ~TListeProprio() override { this->FreeObjetPointe(); }
    TListeProprio(const TListeProprio&) = delete;
    TListeProprio& operator=(const TListeProprio&) = delete;
    TListeProprio(TListeProprio&& AAutre) noexcept : L(std::move(AAutre)) {}
    TListeProprio& operator=(TListeProprio&& AAutre) noexcept
    {
        if (this != &AAutre) {
            this->FreeObjetPointe();
            L::operator=(std::move(AAutre));
        }
        return *this;
    }

    /// Frees every object and empties the list.
    void Vider() { this->FreeObjetPointe(); }
    /// Deletes the entry at Index and hands its object to the caller, who
    /// becomes its owner (EListError outside 0..Count-1).
    std::unique_ptr<TAncetre> Extraire(int Index)
    {
        std::unique_ptr<TAncetre> o(this->Items(Index));
        this->Delete(Index);
        return o;
    }
};
