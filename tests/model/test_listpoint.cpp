/*
 * Exercises the model's point types: a TPointObjet's copy, assignment, moves and text form; a
 * TListPoint's adding, inserting, searching, sorting, extremes, centre of gravity and nearest
 * point; and TCtrString's counting without case. Every list test goes through the local TPoints
 * wrapper, which builds a list from a brace list and frees its point objects when destroyed. Its
 * Tous turns the list into a vector, so a whole list is checked with one EXPECT_EQ.
 */
#include "foundation/erreurs.h"
#include "model/ctrstring.h"
#include "model/listpoint.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

/// A point list that frees its points, as the zones holding one do.
class TPoints : public TListPoint
{
public:
    TPoints(std::initializer_list<TPoint> points = {})
    {
        for (TPoint p : points)
            AddPoint(p);
    }
    // Frees the held point objects when the wrapper goes, so the points a test adds last only as
    // long as its list.
    ~TPoints() override { FreeObjetPointe(); }

    std::vector<TPoint> Tous() const
    {
        std::vector<TPoint> r;
        for (int i = 0; i < Count(); ++i)
            r.push_back(GetPoint(i));
        return r;
    }
};

using V = std::vector<TPoint>;

}  // namespace

TEST(PointObjet, CopieTransformationsEtTexte)
{
    TPointObjet autre(0, 0);
    TPointObjet p(TPoint(10, 20), &autre);
    std::unique_ptr<TPointObjet> copie(p.Dupliquer());
    EXPECT_EQ(copie->GetPoint(), TPoint(10, 20));
    EXPECT_EQ(copie->O, &autre);  // shared, not copied

    TPointObjet q(TPoint(1, 1));
    EXPECT_EQ(q.O, nullptr);
    // Assign takes both the point and the O pointer from another TPointObjet; from any other
    // TVisible it throws EInvalidCast below.
    q.Assign(p);
    EXPECT_EQ(q.GetPoint(), TPoint(10, 20));
    EXPECT_EQ(q.O, &autre);
    TVisible v;
    EXPECT_THROW(q.Assign(v), EInvalidCast);

    q.Deplacer(TPoint(5, -5));
    EXPECT_EQ(q.GetPoint(), TPoint(15, 15));
    // A quarter turn about the origin maps (x, y) to (-y, x): (15, 15) becomes (-15, 15).
    q.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(q.GetPoint(), TPoint(-15, 15));
    // Here the mirror is taken about the horizontal line Y = 10, so Y goes from 15 to 2 × 10 − 15
    // = 5 and X stays.
    q.Miroir2D(TPoint(0, 10), false);
    EXPECT_EQ(q.GetPoint(), TPoint(-15, 5));
    EXPECT_EQ(q.EcrireFichier(), QStringLiteral("-15\u00B75\u00B7"));
    q.SetPoint(TPoint(INT_MAX, 0));
    EXPECT_THROW(q.Deplacer(TPoint(1, 0)), EIntOverflow);
}

TEST(ListPoint, AjoutsInsertionsEtAccesHorsLimites)
{
    TPoints l;
    l.AddPoint(1, 2);
    l.AddPoint(TPoint(3, 4));
    l.AddIfNew(TPoint(1, 2));
    l.AddIfNew(TPoint(5, 6), nullptr);
    EXPECT_EQ(l.Tous(), (V{{1, 2}, {3, 4}, {5, 6}}));

    l.InsererPoint(1, TPoint(9, 9));
    // After the insertion at 1 the list holds four points, so index 4 equals Count and is refused
    // like -1.
    l.InsererPoint(4, TPoint(7, 7));  // never appends
    l.InsererPoint(-1, TPoint(7, 7));
    EXPECT_EQ(l.Tous(), (V{{1, 2}, {9, 9}, {3, 4}, {5, 6}}));
    EXPECT_EQ(l.GetPoint(4), TPoint(0, 0));
    EXPECT_EQ(l.GetPoint(-1), TPoint(0, 0));

    int i = 99;
    EXPECT_TRUE(l.PointExiste(TPoint(3, 4), i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(l.PointExiste(TPoint(4, 3), i));
    EXPECT_TRUE(l.DeletePoint(TPoint(9, 9)));
    EXPECT_FALSE(l.DeletePoint(TPoint(9, 9)));
    // Closing appends a copy of the first point; an empty list has no first point and nothing is
    // added.
    l.FermerSurElleMeme();
    EXPECT_EQ(l.Tous(), (V{{1, 2}, {3, 4}, {5, 6}, {1, 2}}));

    TPoints vide;
    vide.FermerSurElleMeme();
    EXPECT_TRUE(vide.IsVide());
}

TEST(ListPoint, AssignNeCopiePasDupliquerSi)
{
    TPoints source{{1, 1}, {2, 2}};
    TPoints cible{{5, 5}};
    // Assign leaves the target as it was, while Dupliquer appends copies of the source's points
    // after the target's own, and a copied entry is not the source's entry.
    cible.Assign(source);
    EXPECT_EQ(cible.Tous(), (V{{5, 5}}));
    source.Dupliquer(cible);
    EXPECT_EQ(cible.Tous(), (V{{5, 5}, {1, 1}, {2, 2}}));
    EXPECT_NE(cible[1], source[0]);
}

TEST(ListPoint, TriStable)
{
    TPoints l{{5, 1}, {2, 7}, {5, 0}, {2, 3}};
    // Ascending on X keeps (2, 7) before (2, 3) as given; descending then returns the exact
    // reverse of that ascending order, equal X included.
    l.Trier(true);
    EXPECT_EQ(l.Tous(), (V{{2, 7}, {2, 3}, {5, 1}, {5, 0}}));
    l.Trier(false);
    EXPECT_EQ(l.Tous(), (V{{5, 0}, {5, 1}, {2, 3}, {2, 7}}));
}

TEST(ListPoint, ExtremesEtTaille)
{
    TPoints l{{5, 5}, {1, 9}, {1, 2}, {8, 2}, {8, 9}};
    EXPECT_EQ(l.Index_Xmin(), 1);  // the first of equals
    EXPECT_EQ(l.Index_Xmax(), 3);
    EXPECT_EQ(l.Index_Ymin(), 2);
    EXPECT_EQ(l.Index_Ymax(), 1);
    EXPECT_EQ(l.Taille(), TTaille(1, 2, 8, 9));

    EXPECT_EQ(TPoints({{10, 20}}).Taille(), TTaille(10, 20, 10, 20));
    EXPECT_EQ(TPoints({{5, 5}, {10, 10}}).Taille(), TTaille(5, 5, 10, 10));
    TPoints vide;
    EXPECT_EQ(vide.Taille(), TTaille(0, 0, 0, 0));
    EXPECT_EQ(vide.Index_Xmax(), 0);
}

TEST(ListPoint, CentreDeGraviteEtPlusProche)
{
    EXPECT_EQ(TPoints({{0, 0}, {3, 0}, {0, 5}, {2, 2}}).PointGravite(), TPoint(1, 2));  // 1.25, 1.75
    EXPECT_EQ(TPoints({{0, 0}, {5, 3}}).PointGravite(), TPoint(2, 2));                  // 2.5, 1.5 ties to even
    EXPECT_THROW(TPoints({{INT_MAX, 0}, {1, 0}}).PointGravite(), EIntOverflow);
    EXPECT_THROW(TPoints().PointGravite(), ERangeError);

    EXPECT_EQ(TPoints({{0, 0}, {3, 4}, {1, 1}}).PointLePlusProche(TPoint(0, 0)), 2);
    EXPECT_EQ(TPoints({{0, 0}}).PointLePlusProche(TPoint(0, 0)), 0);
    EXPECT_EQ(TPoints({{9, 9}, {1, 0}, {0, 1}}).PointLePlusProche(TPoint(0, 0)), 1);  // the earlier on a tie
}

TEST(ListPoint, EntreeQuiNEstPasUnPoint)
{
    TPoints l{{1, 1}};
    // A null entry is not a point, so scans and sorting throw until it is removed at index 1.
    l.Add(nullptr);
    EXPECT_THROW(l.Index_Xmin(), EInvalidCast);
    EXPECT_THROW(l.Trier(true), EInvalidCast);
    l.Delete(1);
    EXPECT_EQ(l.Index_Xmin(), 0);
}

TEST(CtrString, CompteSansCasse)
{
    // Strings match without case, accented letters included, so "élan" and "ÉLAN" count together
    // under the first spelling; an index past the end gives -1 or an empty string, and a negative
    // one throws EListError.
    TCtrString c;
    c.AddNewString(QStringLiteral("Relais"));
    c.AddNewString(QStringLiteral("moteur"));
    c.AddNewString(QStringLiteral("RELAIS"));
    c.AddNewString(QStringLiteral("élan"));
    c.AddNewString(QStringLiteral("ÉLAN"));
    EXPECT_EQ(c.NbDeString(), 3);
    EXPECT_EQ(c.GetChaine(0), QStringLiteral("Relais"));
    EXPECT_EQ(c.GetNombre(0), 2);
    EXPECT_EQ(c.GetNombre(1), 1);
    EXPECT_EQ(c.GetNombre(2), 2);
    EXPECT_TRUE(c.IsDansListe(QStringLiteral("relais")));
    EXPECT_EQ(c.TrouverRecStr(QStringLiteral("Moteur"))->Chaine, QStringLiteral("moteur"));
    EXPECT_EQ(c.TrouverRecStr(QStringLiteral("absent")), nullptr);
    EXPECT_EQ(c.GetNombre(5), -1);
    EXPECT_EQ(c.GetChaine(3), QString());
    EXPECT_THROW(c.GetNombre(-1), EListError);
}
