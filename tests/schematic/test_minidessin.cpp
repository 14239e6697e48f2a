/*
 * Checks a small drawing item that is read from and written to one line of fields separated by
 * "·", copied, moved, scaled, mirrored and turned. It also checks the box and the description the
 * item reports. Each test builds a TMiniDessin, from a line or from kind, position, size and text,
 * then compares Pos, Taille, the rewritten line or the computed TTaille.
 */
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "schematic/minidessin.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

TEST(MiniDessin, LigneGrEtFoNonRelus)
{
    // The two numbers after the empty text are read past but not kept: Gr and Fo stay 0, and the
    // rewrite holds 0·0 where the input had 3·4.
    const TMiniDessin m(QStringLiteral("6·100·-200·150·80··3·4·0·"));
    EXPECT_EQ(m.Dessin, md3etat);
    EXPECT_EQ(m.Pos, TPoint(100, -200));
    EXPECT_EQ(m.Taille, TPoint(150, 80));
    EXPECT_EQ(m.Gr, 0);
    EXPECT_EQ(m.Fo, 0);
    EXPECT_EQ(m.EcrireFichier(), QStringLiteral("6·100·-200·150·80··0·0·0·"));

    const QString texte = QStringLiteral("0·10·20·0·250·Vcc é·0·0·0·");
    EXPECT_EQ(TMiniDessin(texte).EcrireFichier(), texte);
    // A kind that names no pictogram is kept and has no name.
    const TMiniDessin inconnu(QStringLiteral("42·0·0·1·1·x·0·0·0·"));
    EXPECT_EQ(inconnu.EcrireFichier(), QStringLiteral("42·0·0·1·1·x·0·0·0·"));
    EXPECT_EQ(NomsMiniDessin(inconnu.Dessin), QString());

    // A line that stops after five fields throws EListError, and a kind that is not a number
    // throws EConvertError.
    EXPECT_THROW(TMiniDessin{QStringLiteral("0·10·20·0·250·")}, EListError);
    EXPECT_THROW(TMiniDessin{QStringLiteral("T·10·20·0·250·x·0·0·0·")}, EConvertError);
    // A text holding the separator goes through TexteChampSur, so the written line keeps its field
    // count.
    EXPECT_EQ(TMiniDessin(mdOu, TPoint(), TPoint(), QStringLiteral("a·b")).EcrireFichier(),
              QStringLiteral("4·0·0·0·0·") + TexteChampSur(QStringLiteral("a·b")) + QStringLiteral("·0·0·0·"));
}

TEST(MiniDessin, CopiesEtTransformations)
{
    TMiniDessin m(mdTrigger, TPoint(100, 200), TPoint(300, 150), QStringLiteral("t"));
    std::unique_ptr<TMiniDessin> d(m.Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), m.EcrireFichier());

    // Factor 2 doubles both sides of Taille, 300×150 to 600×300, and Pos X, 100 to 200, while Pos
    // Y stays 200.
    m.Agrandir(2, true, dirH);
    EXPECT_EQ(m.Pos, TPoint(200, 200));
    EXPECT_EQ(m.Taille, TPoint(600, 300));
    m.Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(m.Pos, TPoint(-200, 200));
    EXPECT_EQ(m.Taille, TPoint(600, 300));
    // Turning by 90 about the origin takes (-200,200) with width 600 to (-800,-200). A further 180
    // brings it to (200,200), which Deplacer by (-200,-200) moves to the origin.
    m.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(m.Pos, TPoint(-200 - 600, -200));
    m.Tourner(TPoint(0, 0), 180);
    EXPECT_EQ(m.Pos, TPoint(800 - 600, 200));
    m.Deplacer(TPoint(-200, -200));
    EXPECT_EQ(m.Pos, TPoint(0, 0));

    TMiniDessin c(mdAna, TPoint(), TPoint(), QString());
    c.Assign(*d);
    EXPECT_EQ(c.EcrireFichier(), d->EcrireFichier());
}

TEST(MiniDessin, BoitesEtTextes)
{
    TTaille t;
    TMiniDessin m(mdC_O, TPoint(100, 200), TPoint(300, 150), QString());
    // The box runs from Pos to Pos plus Taille: (100,200) to (400,350).
    m.CalculerTaille(t);
    EXPECT_EQ(t, TTaille(100, 200, 400, 350));
    EXPECT_EQ(m.TexteInfo(), QStringLiteral("Collecteur ouvert, Pos.=[100,200], Taille=[300,150]"));

    // A text is measured: its width follows its height, its own width is ignored.
    TMiniDessin texte(mdTexte, TPoint(100, 200), TPoint(9999, 200), QStringLiteral("Vcc"));
    texte.CalculerTaille(t);
    EXPECT_EQ(t.Min(), TPoint(100, 200));
    EXPECT_EQ(t.Ymax, 400);
    const int largeur = t.Xmax - t.Xmin;
    EXPECT_GT(largeur, 100);
    EXPECT_LT(largeur, 1000);
    texte.Taille.Y = 400;
    texte.CalculerTaille(t);
    EXPECT_LE(std::abs((t.Xmax - t.Xmin) - 2 * largeur), 4);
    texte.Taille.Y = 0;
    texte.CalculerTaille(t);
    EXPECT_EQ(t, TTaille(100, 200, 100, 200));
    EXPECT_EQ(texte.TexteInfo(), QStringLiteral("Texte, Pos.=[100,200], Taille=[9999,0], Vcc"));

    // Pos X five below INT_MAX plus a width of 10 cannot be held in an int, so the box throws
    // EIntOverflow.
    TMiniDessin loin(mdNum, TPoint(INT_MAX - 5, 0), TPoint(10, 10), QString());
    EXPECT_THROW(loin.CalculerTaille(t), EIntOverflow);
}
