/*
 * Checks which list operations free objects and which only unlink them, using a text-like subclass
 * whose static counter tracks live instances. TListe owns its objects and frees the remaining ones
 * in its destructor. NomsDe and Noms read a list back as a string of one-letter names, and Set
 * builds a folio set. The tests cover deleting by folio, filtering, moving, counting, position
 * transforms on a one-point object, the type checks of Assign, and creating an object through a
 * function pointer.
 */
#include "foundation/erreurs.h"
#include "model/custompf.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

/// A text-like object that counts how many of its kind are alive, to see
/// which ones a list frees.
class TObjetPF : public TCustomPF
{
public:
    explicit TObjetPF(int AFolio = 0, char ANom = '?') : TCustomPF(AFolio), Nom(ANom) { ++Vivants; }
    // Every object built must be destroyed for the counter to return to 0, which the first test
    // checks after its scope.
    ~TObjetPF() override { --Vivants; }
    char Nom;
    static int Vivants;
};
int TObjetPF::Vivants = 0;

/// A list that owns its objects, as a document's lists do.
class TListe : public TListObjetAF
{
public:
    // FreeObjetPointe frees what is still in the list, so objects that were only unlinked earlier
    // must be deleted by hand.
    ~TListe() override { FreeObjetPointe(); }
    TObjetPF* Ajouter(int folio, char nom)
    {
        auto* o = new TObjetPF(folio, nom);
        Add(o);
        return o;
    }
    std::string Noms() const
    {
        std::string s;
        // The cast assumes every element is a TObjetPF.
        for (TAncetre* o : *this)
            s += static_cast<TObjetPF*>(o)->Nom;
        return s;
    }
};

std::string NomsDe(const TListObjet& l)
{
    std::string s;
    for (TAncetre* o : l)
        s += static_cast<TObjetPF*>(o)->Nom;
    return s;
}

TSetFolio Set(std::initializer_list<int> folios)
{
    TSetFolio s;
    for (int f : folios)
        AjouterFolioAuSet(f, s);
    return s;
}

}  // namespace

TEST(ListObjetAF, EffacerParFolioLibereEtGardeLOrdre)
{
    {
        TListe l;
        l.Ajouter(0, 'a');
        l.Ajouter(1, 'b');
        l.Ajouter(1, 'c');
        l.Ajouter(2, 'd');
        // Folio 1 holds 'b' and 'c', so two are freed, and "ad" keeps the insertion order.
        EXPECT_EQ(l.EffacerFolio(1), 2);
        EXPECT_EQ(l.Noms(), "ad");
        EXPECT_EQ(TObjetPF::Vivants, 2);
        l.Ajouter(5, 'e');
        // The set {0, 5} matches 'a' and 'e'.
        EXPECT_EQ(l.EffacerFolio(Set({0, 5})), 2);
        EXPECT_EQ(l.Noms(), "d");
        EXPECT_EQ(TObjetPF::Vivants, 1);
    }
    // Leaving the scope ran the destructor, which freed 'd'.
    EXPECT_EQ(TObjetPF::Vivants, 0);
}

TEST(ListObjetAF, FiltrerDeplacerEtCompterSansLiberer)
{
    TListe l;
    l.Ajouter(2, 'a');
    l.Ajouter(0, 'b');
    l.Ajouter(2, 'c');
    l.Ajouter(9000, 'x');  // an odd folio read from a file: in no set
    l.Ajouter(1, 'd');

    TListObjet extrait;
    extrait.Add(l[0]);
    // extrait already holds 'a', and the expected "acd" shows it is not added twice. The 9000
    // folio is skipped, and l keeps all five objects.
    l.TListObjetAF::GarderSelonFolio(extrait, Set({2, 1}));
    EXPECT_EQ(NomsDe(extrait), "acd");
    EXPECT_EQ(l.Count(), 5);
    EXPECT_EQ(l.NombreObjet(2), 2);
    EXPECT_EQ(l.FolioMinimum(), 0);

    TListObjet isoles;
    l.IsolerFolio(isoles, 2);
    // The objects come out in reverse order, "ca", and l keeps only the others.
    EXPECT_EQ(NomsDe(isoles), "ca");
    EXPECT_EQ(l.Noms(), "bxd");
    l.Add(isoles[0]);
    l.Add(isoles[1]);

    l.ChangerDeFolio(2, 3);
    EXPECT_EQ(l.NombreObjet(3), 2);
    EXPECT_EQ(l.NombreObjet(2), 0);

    const int vivants = TObjetPF::Vivants;
    TListObjet gardes;
    // Pointers are copied first because the next call unlinks without freeing, and the loop below
    // deletes whatever l no longer holds.
    gardes.Ajouter(l);
    l.GarderSelonFolio(Set({3}));  // deletes without freeing
    EXPECT_EQ(l.Noms(), "ca");
    EXPECT_EQ(TObjetPF::Vivants, vivants);
    for (TAncetre* o : gardes)
        if (!l.IsDansListe(o))
            delete o;

    l.ChangerTousDeFolio(4);
    EXPECT_EQ(l.NombreObjet(4), 2);
    TListe vide;
    // An empty list reports INT_MAX.
    EXPECT_EQ(vide.FolioMinimum(), INT_MAX);
}

TEST(CustomPF, PositionSeuleEtDecalage)
{
    TObjetPF t(3);
    t.Pos = TPoint(500, 500);
    // Y grows downward, so haut lowers Y. centre and sensNonValide leave the position as it is.
    t.Decaler(100, gauche);
    EXPECT_EQ(t.Pos, TPoint(400, 500));
    t.Decaler(100, haut);
    EXPECT_EQ(t.Pos, TPoint(400, 400));
    t.Decaler(50, bas);
    t.Decaler(50, droite);
    EXPECT_EQ(t.Pos, TPoint(450, 450));
    t.Decaler(50, centre);
    t.Decaler(50, sensNonValide);
    EXPECT_EQ(t.Pos, TPoint(450, 450));

    // The offset (50, 50) from the centre becomes (-50, 50) after a quarter turn.
    t.Tourner(TPoint(400, 400), 90);
    EXPECT_EQ(t.Pos, TPoint(350, 450));
    t.Miroir2D(TPoint(400, 0), true);
    EXPECT_EQ(t.Pos, TPoint(450, 450));
    t.Agrandir(2, true, dirH);
    EXPECT_EQ(t.Pos, TPoint(900, 450));
    // The corners come in either order, and a point on an edge counts as inside.
    EXPECT_TRUE(t.DansRectangle(TPoint(1000, 500), TPoint(900, 400)));
    EXPECT_FALSE(t.DansRectangle(TPoint(0, 0), TPoint(899, 899)));

    TObjetPF copie(0);
    copie.Assign(t);
    EXPECT_EQ(copie.Pos, t.Pos);
    EXPECT_EQ(copie.GetFolio(), 3);

    TVisible autre;
    // Assign accepts only a source of the same kind. A plain TAvecFolio target takes the folio of
    // any such object.
    EXPECT_THROW(copie.Assign(autre), EInvalidCast);
    TAvecFolio seul(8);
    EXPECT_THROW(copie.Assign(seul), EInvalidCast);
    TAvecFolio f;
    f.Assign(t);
    EXPECT_EQ(f.GetFolio(), 3);
}

TEST(AvecFolio, ClasseChoisieALExecution)
{
    const TClasseAvecFolio classe = &CreerAvecFolio<TObjetPF>;
    // The object comes from new, and the caller deletes it.
    TAvecFolio* o = classe(6);
    EXPECT_NE(dynamic_cast<TObjetPF*>(o), nullptr);
    EXPECT_EQ(o->GetFolio(), 6);
    delete o;
}
