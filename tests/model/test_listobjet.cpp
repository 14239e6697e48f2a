/*
 * Tests the pointer lists of the model: TListObjet points at entries it does not own, TListObjetV
 * applies the drawable operations to each entry, and TListeProprio frees its entries when emptied,
 * assigned over or destroyed. The objects are mostly TMarque, which counts its live instances in
 * Vivants, so a test can check exactly which objects a list freed. The fixture owns the objects
 * made by Garde in Possedes. TearDown checks that those are the only live TMarque, so anything a
 * test makes with new must have been freed by a list by then.
 */
#include "foundation/erreurs.h"
#include "model/listobjet.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

/// A drawable with one point that counts its live instances.
class TMarque : public TVisible
{
public:
    // Each constructor, the copy included, adds to Vivants and the destructor subtracts, so
    // Vivants is the number of TMarque alive; a list that frees an entry twice or never shows up
    // as a wrong count.
    explicit TMarque(TPoint p = {}) : P(p) { ++Vivants; }
    TMarque(const TMarque& m) : TVisible(m), P(m.P) { ++Vivants; }
    ~TMarque() override { --Vivants; }

    // TranstypageVerifie throws EInvalidCast when Source is neither a TMarque nor a descendant, as
    // the Ancetre test checks with TAutre.
    void Assign(const TAncetre& Source) override { P = TranstypageVerifie<TMarque>(Source).P; }
    // Goes through the copy constructor, so each duplicate is counted in Vivants too.
    TMarque* Dupliquer() const override { return new TMarque(*this); }
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override { EchellePointAxe(P, Plus, AdirHV, Coef); }
    bool DansRectangle(TPoint AA1, TPoint AA2) const override { return PointDansRectangle(P, AA1, AA2); }
    void Deplacer(TPoint Dep) override { AjouterPoint(P, Dep); }
    void Miroir2D(TPoint Paxe, bool Hori) override { MiroirPoint(P, Paxe, Hori); }
    void Tourner(TPoint Paxe, int Angle) override { TournerPoint(P, Paxe, Angle); }

    TPoint P;
    static inline int Vivants = 0;
};

// Adds nothing to TMarque; it shows that checked casts and typed access accept a descendant.
class TMarqueDerivee : public TMarque
{
};

/// An object of another branch.
class TAutre : public TAncetre
{
};

/// Owns the objects it creates for a test and frees whatever is left at the end.
class ListObjet : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Possedes.size() live instances means every TMarque made with new in the test was freed
        // by a list; once Possedes is cleared, none may remain.
        EXPECT_EQ(TMarque::Vivants, static_cast<int>(Possedes.size()));
        Possedes.clear();
        EXPECT_EQ(TMarque::Vivants, 0);
    }

    // The fixture keeps ownership until TearDown; lists in the tests only point at the returned
    // object.
    TMarque* Garde(TPoint p = {})
    {
        Possedes.push_back(std::make_unique<TMarque>(p));
        return Possedes.back().get();
    }

    std::vector<std::unique_ptr<TMarque>> Possedes;
};

// Copies the entries in order, nulls and repeats included, so a whole list can be compared in one
// EXPECT_EQ.
std::vector<TAncetre*> Contenu(const TListObjet& l)
{
    return l.Elements();
}

}  // namespace

TEST(Ancetre, OperationsNonFourniesEtTranstypage)
{
    // The base classes supply none of these operations: each throws EAbstractError until a
    // descendant overrides it.
    TAncetre a;
    EXPECT_THROW(a.Assign(a), EAbstractError);
    EXPECT_THROW(delete a.Dupliquer(), EAbstractError);
    TVisible v;
    EXPECT_THROW(v.Agrandir(2, true, dirHV), EAbstractError);
    EXPECT_THROW(v.DansRectangle(TPoint(), TPoint()), EAbstractError);
    EXPECT_THROW(v.Deplacer(TPoint()), EAbstractError);
    EXPECT_THROW(v.Miroir2D(TPoint(), true), EAbstractError);
    EXPECT_THROW(v.Tourner(TPoint(), 90), EAbstractError);

    TMarque m(TPoint(1, 2));
    TMarqueDerivee d;
    d.P = TPoint(7, 8);
    m.Assign(d);  // a descendant is accepted
    EXPECT_EQ(m.P, TPoint(7, 8));
    TAutre autre;
    EXPECT_THROW(m.Assign(autre), EInvalidCast);
}

TEST_F(ListObjet, IndexVerifiesEtAccesType)
{
    TListObjet l;
    TMarque* a = Garde();
    TAutre autre;
    l.Add(a);
    l.Add(nullptr);
    l.Add(&autre);
    EXPECT_EQ(l[0], a);
    // Count is 3 here, so 3 is one past the end; Insert accepts Count itself, as used below, but
    // not 4.
    EXPECT_THROW(l[3], EListError);
    EXPECT_THROW(l[-1], EListError);
    EXPECT_THROW(l.Delete(3), EListError);
    EXPECT_THROW(l.Insert(4, a), EListError);
    EXPECT_EQ(l.Objet<TMarque>(0), a);
    // A null entry reads as nullptr rather than a cast error; a TAutre entry throws.
    EXPECT_EQ(l.Objet<TMarque>(1), nullptr);
    EXPECT_THROW(l.Objet<TMarque>(2), EInvalidCast);
    // The base list supplies no sort by order code, and the failed call leaves CodeDeTri at 0.
    EXPECT_THROW(l.TrierSelonOrdre(1, taAlphaN), EAbstractError);
    EXPECT_EQ(l.CodeDeTri, 0);

    l.Insert(3, a);
    // Insert(3, a) gives a, null, autre, a; moving the last entry to the front gives a, a, null,
    // autre.
    l.Move(3, 0);
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{a, a, nullptr, &autre}));
    // Remove takes out only the first entry of a and returns its index; the second a then sits at
    // index 0. An unlisted object gives -1.
    EXPECT_EQ(l.Remove(a), 0);
    EXPECT_EQ(l.IndexOf(a), 0);
    EXPECT_EQ(l.Remove(Garde()), -1);
}

TEST_F(ListObjet, AccesTypeParClasseDeriveeEtAutreBranche)
{
    // The typed access remembers the last class found to derive from the
    // class asked for: what follows it must still be checked.
    TMarqueDerivee d;
    TAutre autre;
    TVisible v;
    TListObjet l;
    l.Add(&d);
    l.Add(&autre);
    l.Add(&d);
    l.Add(&v);
    // The second pass runs with the class remembered from the first, so a remembered class wrongly
    // trusted would let autre or v through.
    for (int tour = 0; tour < 2; ++tour) {
        EXPECT_EQ(l.Objet<TMarque>(0), &d);
        EXPECT_EQ(l.Objet<TVisible>(0), &d);
        EXPECT_THROW(l.Objet<TMarque>(1), EInvalidCast);
        EXPECT_THROW(l.Objet<TVisible>(1), EInvalidCast);
        EXPECT_EQ(l.Objet<TMarque>(2), &d);
        EXPECT_THROW(l.Objet<TMarque>(3), EInvalidCast);  // a base is not a TMarque
        EXPECT_EQ(l.Objet<TVisible>(3), &v);
        EXPECT_EQ(l.Objet<TAncetre>(1), &autre);
    }
}

TEST_F(ListObjet, EnleverSiGardeLOrdreEtRienSiErreur)
{
    TMarque* a = Garde(TPoint(1, 0));
    TMarque* b = Garde(TPoint(2, 0));
    TMarque* c = Garde(TPoint(3, 0));
    TListObjet l;
    for (TAncetre* o : {static_cast<TAncetre*>(a), static_cast<TAncetre*>(b), static_cast<TAncetre*>(c),
                        static_cast<TAncetre*>(nullptr), static_cast<TAncetre*>(a)})
        l.Add(o);
    std::vector<int> vus;
    // The question is asked at every original index, 0 to 4, while the list is still whole, which
    // is why it can read entries through l; a, c and the repeated a answer true, so 3 go and b and
    // the null stay in order.
    EXPECT_EQ(l.EnleverSi([&](int i) {
        vus.push_back(i);
        const TMarque* m = l.Objet<TMarque>(i);
        return m && m->P.X != 2;
    }),
              3);
    EXPECT_EQ(vus, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, nullptr}));

    // A question that throws leaves the list whole.
    TAutre autre;
    l.Add(&autre);
    // Index 0 (b) answers false and index 1 (the null) true before index 2 throws; the null still
    // stays, so nothing is removed until every answer is in.
    EXPECT_THROW(l.EnleverSi([&](int i) { return l.Objet<TMarque>(i) == nullptr; }), EInvalidCast);
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, nullptr, &autre}));
    EXPECT_EQ(l.EnleverSi([](int) { return false; }), 0);
}

TEST_F(ListObjet, FreeObjetPointeLibereEtVide)
{
    TListObjet l;
    TMarque* a = new TMarque;
    l.Add(a);
    l.Add(nullptr);
    l.Add(new TMarque);
    l.Add(a);  // listed twice, freed once
    EXPECT_EQ(TMarque::Vivants, 2);
    // Frees each distinct object once, skipping the null, then empties the list: 2 live before, 0
    // after.
    l.FreeObjetPointe();
    EXPECT_TRUE(l.IsVide());
    EXPECT_EQ(TMarque::Vivants, 0);
}

TEST_F(ListObjet, FreeDeleteEtDeleteObjet)
{
    TListObjet l;
    TMarque* a = new TMarque;
    TMarque* b = new TMarque;
    TMarque* dehors = Garde();
    l.Add(a);
    l.Add(b);
    l.Add(a);

    // FreeDelete by pointer frees only an object that is listed; an unlisted one is neither freed
    // nor removed.
    l.FreeDelete(dehors);  // not listed: left alive
    EXPECT_EQ(l.Count(), 3);
    EXPECT_THROW(l.FreeDelete(3), EListError);

    l.DeleteObjet(a);  // first entry only, not freed
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, a}));
    // FreeDelete by index frees b and drops its entry; by pointer, below, it does the same for a.
    l.FreeDelete(0);
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{a}));
    l.FreeDelete(a);
    EXPECT_TRUE(l.IsVide());
    EXPECT_EQ(TMarque::Vivants, 1);  // only the one kept outside
}

TEST_F(ListObjet, AjouterEnleverPartagentLesReferences)
{
    TMarque *a = Garde(), *b = Garde(), *c = Garde();
    TListObjet l, source;
    source.Add(a);
    source.Add(b);
    source.Add(a);

    l.Add(b);
    l.AjouterSiNouveau(source);  // b already there, a repeated in the source
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, a}));

    // Ajouter appends every entry, repeats included: b, a followed by a, b, a.
    l.Ajouter(source);
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, a, a, b, a}));
    // The list added to itself doubles once, 5 to 10 entries, rather than growing while it is
    // read.
    l.Ajouter(l);
    EXPECT_EQ(l.Count(), 10);

    TListObjet enlever;
    enlever.Add(a);
    enlever.Add(a);
    enlever.Add(c);  // absent: nothing
    l.Clear();
    l.Ajouter(source);   // a b a
    l.Add(a);            // a b a a
    l.Enlever(enlever);  // the first two entries of a go
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, a}));

    l.AddSiNouveau(b);
    l.AddSiNouveau(c);
    l.AddSiNonNil(nullptr);
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, a, c}));
    EXPECT_TRUE(l.IsDansListe(c));
    l.InverserOrdre();
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{c, a, b}));
    // A list removing its own entries ends empty.
    l.Enlever(l);
    EXPECT_TRUE(l.IsVide());
    EXPECT_FALSE(l.IsNotVide());
}

TEST_F(ListObjet, IndicesCycliques)
{
    TListObjet l;
    // On an empty list the next index is simply one more, with no wrap.
    EXPECT_EQ(l.GetIndiceSuivant(-1), 0);
    EXPECT_EQ(l.GetIndiceSuivant(0), 1);
    for (int i = 0; i < 3; ++i)
        l.Add(Garde());
    // With 3 entries the next index wraps modulo Count: 2 gives 0 and 3 gives 1.
    const int suivants[][2] = {{0, 1}, {1, 2}, {2, 0}, {3, 1}};
    for (const auto& s : suivants)
        EXPECT_EQ(l.GetIndiceSuivant(s[0]), s[1]) << s[0];
    // The previous index wraps the other way: 0 gives 2.
    EXPECT_EQ(l.GetIndicePrecedent(0), 2);
    EXPECT_EQ(l.GetIndicePrecedent(2), 1);
    EXPECT_TRUE(l.IndexValide(2));
    EXPECT_FALSE(l.IndexValide(3));
    EXPECT_FALSE(l.IndexValide(-1));
}

TEST_F(ListObjet, TriStable)
{
    TListObjet l;
    TMarque *a = Garde({2, 0}), *b = Garde({1, 0}), *c = Garde({2, 1}), *d = Garde({1, 1});
    for (TMarque* m : {a, b, c, d})
        l.Add(m);
    // The comparison returns the difference of X; entries with equal X keep their order, so b, d
    // (X 1) come before a, c (X 2).
    l.Sort([](const TAncetre* x, const TAncetre* y) {
        return static_cast<const TMarque*>(x)->P.X - static_cast<const TMarque*>(y)->P.X;
    });
    EXPECT_EQ(Contenu(l), (std::vector<TAncetre*>{b, d, a, c}));
}

TEST_F(ListObjet, ListeVisibleAppliqueAChaqueObjet)
{
    TListObjetV l;
    TMarque *a = Garde({100, 0}), *b = Garde({0, 50});
    l.Add(a);
    l.Add(nullptr);
    l.Add(b);

    // a goes from (100, 0) to (110, 10) and b from (0, 50) to (10, 60); the null entry is skipped.
    l.Deplacer(TPoint(10, 10));
    EXPECT_EQ(a->P, TPoint(110, 10));
    // A quarter turn about the origin maps (x, y) to (-y, x): a (110, 10) becomes (-10, 110), b
    // (10, 60) becomes (-60, 10).
    l.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(a->P, TPoint(-10, 110));
    EXPECT_EQ(b->P, TPoint(-60, 10));
    // Mirrors across the vertical line through the axis point: b's X changes sign, (-60, 10) to
    // (60, 10).
    l.Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(b->P, TPoint(60, 10));
    // Scaling by 2 along dirH doubles X only: 60 becomes 120 and Y stays 10.
    l.Agrandir(2, true, dirH);
    EXPECT_EQ(b->P, TPoint(120, 10));

    TListObjet copies;
    // The null is copied as null and each object as a new copy, so 4 TMarque live until the copies
    // are freed.
    l.Dupliquer(copies);
    ASSERT_EQ(copies.Count(), 3);
    EXPECT_EQ(copies[1], nullptr);
    EXPECT_NE(copies[0], a);
    EXPECT_EQ(copies.Objet<TMarque>(2)->P, b->P);
    EXPECT_EQ(TMarque::Vivants, 4);
    copies.FreeObjetPointe();

    TListObjetV partage;
    partage.Add(b);
    // Assign replaces b with l's entries, pointing at the same objects; a list assigned to itself
    // keeps its 3 entries.
    partage.Assign(l);
    EXPECT_EQ(Contenu(partage), Contenu(l));
    partage.Assign(partage);
    EXPECT_EQ(partage.Count(), 3);

    TAutre autre;
    l.Add(&autre);
    // A non-drawable entry makes the drawable operation throw EInvalidCast.
    EXPECT_THROW(l.Deplacer(TPoint(1, 1)), EInvalidCast);
}

TEST_F(ListObjet, DeplacerDeborde)
{
    TListObjetV l;
    l.Add(Garde({INT_MAX, 0}));
    // INT_MAX plus 1 does not fit in X, so the move throws EIntOverflow.
    EXPECT_THROW(l.Deplacer(TPoint(1, 0)), EIntOverflow);
}

// ---- owning lists ---------------------------------------------------------------

TEST_F(ListObjet, ListeProprioLibereSesObjetsEnMourant)
{
    {
        TListeProprio<TListObjetV> l;
        TMarque* a = new TMarque;
        l.Add(a);
        l.Add(nullptr);
        l.Add(new TMarque);
        l.Add(a);                  // listed twice, freed once
        l.Deplacer(TPoint(1, 1));  // the interface of its class
        // a is listed twice, so it moves twice: (0, 0) to (2, 2).
        EXPECT_EQ(a->P, TPoint(2, 2));
        EXPECT_EQ(TMarque::Vivants, 2);
    }
    // Leaving the scope freed the list's objects.
    EXPECT_EQ(TMarque::Vivants, 0);

    TListeProprio<TListObjet> l;
    l.Add(new TMarque);
    // Vider frees the entries as well as emptying the list.
    l.Vider();
    EXPECT_TRUE(l.IsVide());
    EXPECT_EQ(TMarque::Vivants, 0);
}

TEST_F(ListObjet, ListeProprioDeplaceeRemetSesObjetsALaCible)
{
    TListeProprio<TListObjetV> source;
    TMarque* a = new TMarque;
    source.Add(a);
    source.CodeDeTri = 2;
    // The move leaves the source empty, so only the target frees a; the sort code goes with the
    // entries.
    TListeProprio<TListObjetV> cible(std::move(source));
    EXPECT_TRUE(source.IsVide());
    EXPECT_EQ(Contenu(cible), std::vector<TAncetre*>{a});
    EXPECT_EQ(cible.CodeDeTri, 2);

    // Assigned, the target frees what it held and takes the source's.
    TListeProprio<TListObjetV> autre;
    autre.Add(new TMarque);
    autre.Add(new TMarque);
    EXPECT_EQ(TMarque::Vivants, 3);
    // The target frees its two objects before taking a: 3 live become 1.
    autre = std::move(cible);
    EXPECT_EQ(TMarque::Vivants, 1);
    EXPECT_TRUE(cible.IsVide());
    EXPECT_EQ(Contenu(autre), std::vector<TAncetre*>{a});
    TListeProprio<TListObjetV>& meme = autre;
    // Moving a list into itself keeps its entries.
    autre = std::move(meme);
    EXPECT_EQ(Contenu(autre), std::vector<TAncetre*>{a});
    static_assert(!std::is_copy_constructible_v<TListeProprio<TListObjetV>>);
    static_assert(!std::is_copy_assignable_v<TListeProprio<TListObjetV>>);
}

TEST_F(ListObjet, ExtraireEtReprendreNeLiberentRien)
{
    TListeProprio<TListObjet> l;
    TMarque* a = new TMarque;
    TMarque* b = new TMarque;
    l.Add(a);
    l.Add(b);
    // Extraire hands the object to the caller and drops its entry without freeing it; with one
    // entry left, index 1 throws.
    std::unique_ptr<TAncetre> sorti = l.Extraire(0);
    EXPECT_EQ(sorti.get(), a);
    EXPECT_EQ(Contenu(l), std::vector<TAncetre*>{b});
    EXPECT_THROW(l.Extraire(1), EListError);
    EXPECT_EQ(TMarque::Vivants, 2);

    // The objects of one owner go to another, in order, after its own.
    TListeProprio<TListObjet> autre;
    TMarque* c = new TMarque;
    autre.Add(c);
    l.Add(sorti.release());
    // Reprendre moves the entries without freeing any: c, then b and a in l's order, and l ends
    // empty; taking from itself changes nothing.
    autre.Reprendre(l);
    EXPECT_TRUE(l.IsVide());
    EXPECT_EQ(Contenu(autre), (std::vector<TAncetre*>{c, b, a}));
    autre.Reprendre(autre);
    EXPECT_EQ(autre.Count(), 3);
    // Into an empty list as well.
    TListeProprio<TListObjet> vide;
    vide.Reprendre(autre);
    EXPECT_EQ(Contenu(vide), (std::vector<TAncetre*>{c, b, a}));
    EXPECT_TRUE(autre.IsVide());
    EXPECT_EQ(TMarque::Vivants, 3);
}

TEST_F(ListObjet, ListeSansEntreeEtListeVideeServentCommeNeuves)
{
    // A list that never held an entry answers every operation as an empty
    // list, and stays empty.
    TListObjetV vide;
    TListObjetV autreVide;
    EXPECT_EQ(vide.Count(), 0);
    EXPECT_TRUE(vide.Elements().empty());
    EXPECT_EQ(vide.begin(), vide.end());
    EXPECT_EQ(vide.IndexOf(nullptr), -1);
    EXPECT_THROW(vide[0], EListError);
    EXPECT_THROW(vide.Delete(0), EListError);
    vide.Sort([](const TAncetre*, const TAncetre*) { return 0; });
    vide.InverserOrdre();
    vide.Ajouter(autreVide);
    vide.AjouterSiNouveau(autreVide);
    vide.Enlever(autreVide);
    vide.Reprendre(autreVide);
    vide.Assign(autreVide);
    vide.Deplacer(TPoint(1, 1));
    vide.Dupliquer(autreVide);
    EXPECT_EQ(vide.EnleverSi([](int) { return true; }), 0);
    vide.Clear();
    vide.FreeObjetPointe();
    EXPECT_TRUE(vide.IsVide());
    EXPECT_TRUE(autreVide.IsVide());

    // Moved from, freed, emptied by an assignment or given away, a list takes
    // entries again; an empty list assigned empties the target.
    TMarque* a = Garde();
    TMarque* b = Garde();
    TListObjetV source;
    source.Add(a);
    // The moved-from list is empty and takes entries again; Insert at 0 equals its Count.
    TListObjetV cible(std::move(source));
    source.Insert(0, b);
    source.Add(a);
    EXPECT_EQ(Contenu(source), (std::vector<TAncetre*>{b, a}));
    EXPECT_EQ(Contenu(cible), std::vector<TAncetre*>{a});
    // After the move assignment the source is usable and empty: the Add below gives only b.
    cible = std::move(source);
    EXPECT_EQ(Contenu(cible), (std::vector<TAncetre*>{b, a}));
    source.Add(b);
    EXPECT_EQ(Contenu(source), std::vector<TAncetre*>{b});
    // Assigning an empty list empties the target.
    source.Assign(vide);
    EXPECT_TRUE(source.IsVide());
    source.Add(a);
    // Reprendre on a non-owning list moves a and frees nothing.
    vide.Reprendre(source);
    EXPECT_TRUE(source.IsVide());
    source.Add(b);
    EXPECT_EQ(Contenu(source), std::vector<TAncetre*>{b});
    EXPECT_EQ(Contenu(vide), std::vector<TAncetre*>{a});

    TListeProprio<TListObjetV> proprio;
    proprio.Add(new TMarque);
    proprio.Vider();
    proprio.Add(new TMarque);
    EXPECT_EQ(proprio.Count(), 1);
    proprio.Vider();
    // Both Vider calls freed their TMarque; the 2 alive are a and b, kept by the fixture.
    EXPECT_EQ(TMarque::Vivants, 2);
}
