/*
 * Google Test cases that pin down how a schematic symbol (TSymbole) behaves: default values,
 * bounding boxes, transforms, gates, cross-reference tables, fields, background zones, fonts,
 * colours and its info texts. The anonymous-namespace helpers build objects straight into the
 * symbol's lists (LBr, LCo, LZo, LFs and others), so each test can set up a scene and then check
 * one symbol method against numbers worked out by hand. Some checks depend on a known order of
 * calls, such as a gate switch followed by a switch back. They also depend on the global
 * ListePoliceAbsente, which is emptied before and after it is used.
 */
#include "foundation/erreurs.h"
#include "foundation/police.h"
#include "foundation/version.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/policeabsente.h"
#include "model/zonedessin.h"
#include "schematic/symbole.h"

#include "support/affichagetypes.h"
#include <array>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Creates a T from the given arguments and adds it to the list. The unique_ptr holds the object
// until Add returns, and release then leaves it to the list while the caller still gets a usable
// raw pointer.
template <class T, class... A>
T* Ajouter(TListObjet& l, A&&... args)
{
    auto o = std::make_unique<T>(std::forward<A>(args)...);
    l.Add(o.get());
    return o.release();
}

TZoneDessin* AjouterZone(TListObjet& l, TTaille t)
{
    // FormeTaille gives the new zone its box. A zone built without it has no useful extent for the
    // box tests.
    TZoneDessin* z = Ajouter<TZoneDessin>(l);
    z->FormeTaille(t);
    return z;
}

/// A picture present with the given box.
void AjouterImage(TSymbole& s, TPoint pos, int l, int h, bool visible)
{
    // CreerImageSVG runs after every box field is set. Callers rely on it having created
    // ImageSVG.SVG, which they then fill with lines.
    s.ImageSVG.Present = true;
    s.ImageSVG.Pos = pos;
    s.ImageSVG.L = l;
    s.ImageSVG.H = h;
    s.ImageSVG.Visible = visible;
    s.CreerImageSVG();
}

TBroche* AjouterBroche(TSymbole& s, const char* num, TPoint pos, TSens sens, int longueur)
{
    // Passes the same point three times and fixed pin kinds. The pin's name is "N" followed by its
    // number, so pin "7" is named "N7", the name that font reports show.
    return Ajouter<TBroche>(s.LBr, QString::fromUtf8(num), pos, pos, pos, TGenreBroche::simpl, sens,
                            QStringLiteral("N") + QString::fromUtf8(num), longueur, entree, eNone, tNone, prNone);
}

TTaille Boite(const TSymbole& s, bool avecBroche)
{
    // Wraps the out-parameter form of CalculerTaille so that boxes can be compared inside
    // EXPECT_EQ.
    TTaille t;
    s.CalculerTaille(t, avecBroche);
    return t;
}

}  // namespace

// Checks a fresh symbol's defaults. Fields are indexed 1 to 8, so indexes 0 and 9 throw
// ERangeError, and product data takes indexes up to 3, so 4 throws.
TEST(Symbole, ValeursDeCreation)
{
    const TSymbole s;
    EXPECT_EQ(s.Origine, TPoint(800, 400));
    EXPECT_EQ(s.Champ[1].Text, "Nom");
    EXPECT_EQ(s.Champ[1].Pos, TPoint(400, 1100));
    EXPECT_TRUE(s.Champ[1].Visible);
    EXPECT_EQ(s.Champ[2].Text, "Valeur");
    EXPECT_EQ(s.Champ[2].Pos, TPoint(400, 1400));
    EXPECT_TRUE(s.Champ[2].Visible);
    EXPECT_EQ(s.Champ[8].Text, "");
    EXPECT_EQ(s.Champ[8].Pos, TPoint(400, 3200));
    EXPECT_FALSE(s.Champ[8].Visible);
    EXPECT_EQ(s.Champ[3].Police, PoliceDefaut);
    EXPECT_EQ(s.Divers.Designator, "Abr.");
    EXPECT_EQ(s.Divers.Prix, 100);
    EXPECT_EQ(s.Divers.Taille, 4);
    EXPECT_EQ(s.Divers.Special, sNone);
    EXPECT_EQ(s.VueArmoire().Localisation.Text, "A1");
    EXPECT_FALSE(s.VueArmoire().Localisation.Visible);
    EXPECT_EQ(s.VueArmoire().Localisation.Police.Haut, 200);
    EXPECT_EQ(s.VueArmoire().Rail.ID, -1);
    EXPECT_EQ(s.Version().Lib_nom, "[Non défini]");
    EXPECT_EQ(s.Version().Exe_majeur, VersionLogiciel.Haute);
    EXPECT_FALSE(s.ImageSVG.Present);
    EXPECT_TRUE(s.IsVide());
    EXPECT_THROW((void)s.Champ[0], ERangeError);
    EXPECT_THROW((void)s.Champ[9], ERangeError);
    EXPECT_THROW((void)s.ProduitData()[4], ERangeError);
}

TEST(Symbole, BoiteSansRienAMesurer)
{
    TSymbole s;
    // With nothing drawn, the box is Origine (800,400) plus and minus 1000 on each axis.
    EXPECT_EQ(Boite(s, true), TTaille(-200, -600, 1800, 1400));
    TSymbole seule;
    // A negative height extends the box upward: y 200 with H -300 gives the span -100 to 200,
    // while x spans 100 to 100+500.
    AjouterImage(seule, TPoint(100, 200), 500, -300, false);
    EXPECT_EQ(Boite(seule, false), TTaille(100, -100, 600, 200)) << "a hidden picture measures its box";
}

TEST(Symbole, BoiteAvecEtSansBroches)
{
    TSymbole s;
    // Pin 1 reaches y 300 from its length of 300. Pin 2's moved number at (2500,-50) sets both
    // Xmax and Ymin of the pin box.
    AjouterBroche(s, "1", TPoint(0, 0), haut, 300);
    TBroche* b = AjouterBroche(s, "2", TPoint(2000, 100), gauche, 200);
    b->PosNum = TPoint(2500, -50);
    // Measuring without pins ignores them, so a symbol that holds only pins falls back to the
    // default box.
    EXPECT_EQ(Boite(s, false), TTaille(-200, -600, 1800, 1400)) << "pins alone, measured without pins";
    EXPECT_EQ(Boite(s, true), TTaille(0, -50, 2500, 300));
    EXPECT_EQ(s.TailleBroche(), TTaille(0, -50, 2500, 300));
    // The midpoint of the pin box (0,-50,2500,300) is (1250,125).
    EXPECT_EQ(s.CentreBroche(), TPoint(1250, 125));
    // With no pins the box stays at its starting values, INT_MAX for the minimums and INT_MIN for
    // the maximums.
    EXPECT_EQ(TSymbole().TailleBroche(), TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
    Ajouter<TContour>(s.LCo, TPoint(-100, 0), TPoint(100, 1000));
    EXPECT_EQ(Boite(s, true), TTaille(-100, -50, 2500, 1000));
    // Without pins only the contour (-100,0)-(100,1000) counts. With pins, that box and the pin
    // box are merged.
    EXPECT_EQ(Boite(s, false), TTaille(-100, 0, 100, 1000));
    EXPECT_TRUE(s.DansRectangle(TPoint(1900, 0), TPoint(2100, 200))) << "a pin end in the rectangle";
    EXPECT_TRUE(s.PointSur(TPoint(2000, 100)));
    EXPECT_EQ(s.PointSurBroche(TPoint(0, 0))->Num, "1");
    // A pin is found only at its exact end point; one unit away gives nullptr.
    EXPECT_EQ(s.PointSurBroche(TPoint(1, 0)), nullptr);
}

TEST(Symbole, LesBrochesSuiventLeSymbole)
{
    TSymbole s;
    TBroche* b = AjouterBroche(s, "1", TPoint(1000, 0), droite, 300);
    // Turning 90 degrees about the origin turns a pin facing right into one facing down. The
    // mirror call that follows, with false, turns down into up.
    s.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(b->Sens, bas);
    s.Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(b->Sens, haut);
    s.Deplacer(TPoint(5, 5));
    s.Agrandir(2, true, dirHV);
    // Agrandir by 2 doubles the pin length from 300 to 600.
    EXPECT_EQ(b->Long, 600);
    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    ASSERT_EQ(copie->LBr.Count(), 1);
    EXPECT_NE(copie->LBr.Broche(0), b);
    // The copy holds its own pin object but writes the same file text as the original.
    EXPECT_EQ(copie->LBr.Broche(0)->EcrireFichier(), b->EcrireFichier());
    b->Genre = TGenreBroche::alim;
    // A supply pin (alim) is visible only while Divers.AfficherAlim is true.
    EXPECT_TRUE(s.BrocheVisible(*b));
    s.Divers.AfficherAlim = false;
    EXPECT_FALSE(s.BrocheVisible(*b));
}

TEST(Symbole, ChangementDePorte)
{
    TSymbole s;
    EXPECT_FALSE(s.HasPorte());
    // A symbol without gates counts as one gate, and ChangerPorte leaves PorteActive at 0.
    EXPECT_EQ(s.NbPorte(), 1) << "a symbol without gates is one gate";
    s.ChangerPorte(3);
    EXPECT_EQ(s.Divers.PorteActive, 0) << "nothing to switch without gates";
    for (const char* n : {"1", "2", "3", "4"})
        AjouterBroche(s, n, TPoint(), haut, 100);
    // Two gate tables for the first three pins. The fourth pin is in no table, so its number never
    // changes.
    const std::array<std::array<int, 3>, 2> tables{{{1, 2, 3}, {5, 6, 7}}};
    for (const auto& t : tables) {
        TPorte* p = Ajouter<TPorte>(s.LPo);
        for (size_t k = 0; k < t.size(); ++k)
            p->Table[k] = t[k];
    }
    // Joins the pin numbers with commas, in list order, so a renumbering shows up as a single
    // string.
    auto numeros = [&] {
        QStringList l;
        for (int i = 0; i < s.LBr.Count(); ++i)
            l << s.LBr.Broche(i)->Num;
        return l.join(u',');
    };
    EXPECT_EQ(s.NbPorte(), 2);
    s.ChangerPorte(1);
    // Switching to gate 1 puts that table's numbers 5,6,7 on pins 1 to 3.
    EXPECT_EQ(numeros(), "5,6,7,4");
    EXPECT_EQ(s.Divers.PorteActive, 1);
    // Gate index 1 is shown as the letter B.
    EXPECT_EQ(s.TextePorteActive(), "[B]");
    s.ChangerPorte(0);
    EXPECT_EQ(numeros(), "1,2,3,4");
    // Index 2 is past the two tables and throws EListError, leaving the numbers and the active
    // gate as they were.
    EXPECT_THROW(s.ChangerPorte(2), EListError);
    EXPECT_EQ(numeros(), "1,2,3,4");
    EXPECT_EQ(s.Divers.PorteActive, 0);
    EXPECT_EQ(s.TextePorte(1), "Porte B ( n° 2 )  Broches: 5 6 7 ");
    // Code 3 shows the gate count, 2.
    EXPECT_EQ(s.TexteInfo_sansGNF(3), "Nom, Valeur   [ Porte:2  ]");
}

TEST(Symbole, TableauDesReferencesCroisees)
{
    TSymbole s;
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(1200, 400));
    s.Tourner(TPoint(0, 0), 90);
    // The cross-reference table keeps its place when the symbol turns and when it is scaled. It
    // does follow a move (1200+100) and a mirror, which negates x to -1300.
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(1200, 400)) << "the table does not turn";
    s.Deplacer(TPoint(100, 0));
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(1300, 400));
    s.Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(-1300, 400));
    s.Agrandir(2, true, dirHV);
    EXPECT_EQ(s.RefCroise().Tableau.Pos, TPoint(-1300, 400)) << "nor is it scaled";

    TSymbole p;
    Ajouter<TContour>(p.LCo, TPoint(0, 0), TPoint(1000, 600));
    p.PositionnerRefC();
    // PositionnerRefC puts x at the midpoint of the contour (0 to 1000, so 500) and y at 1000,
    // which is 400 below the contour's bottom edge at 600.
    EXPECT_EQ(p.RefCroise().Tableau.Pos, TPoint(500, 1000));
    p.PlacerRefCroiseSousChampVisible();
    EXPECT_EQ(p.RefCroise().Tableau.Pos, TPoint(500, 1000)) << "only for a list";
    p.RefCroiseModif().Affichage = aListe;
    p.PlacerRefCroiseSousChampVisible();
    // Only with aListe is the table moved under the last visible field. Field 2 at (400,1400)
    // gives (400,1800).
    EXPECT_EQ(p.RefCroise().Tableau.Pos, TPoint(400, 1800)) << "under field 2, the last visible";

    p.RefCroiseModif().Nature = nMaitre;
    p.RefCroiseModif().Tableau.Police.Nom = QStringLiteral("Police Introuvable Zq");
    QString info;
    // A table font that the system lacks is replaced, and the report names the table.
    EXPECT_TRUE(p.RemplacerPoliceAbs(QStringLiteral("Arial"), info));
    EXPECT_EQ(info, "+Tab RefC");
    p.ModifierColor(clRed, true, true, true, true, true, false);
    EXPECT_EQ(p.RefCroise().Tableau.Trait.ColorT, clRed);
    p.Champ[1].Text = QStringLiteral("K1");
    p.Divers.Fichier.Fichier = QStringLiteral("Bobine");
    // The folio is shown one higher than it is stored: the default folio gives "Folio 1". The
    // bracketed word follows Nature.
    EXPECT_EQ(p.TexteInfo_sansGNF(8), "Folio 1: K1, Bobine [maître]");
    p.RefCroiseModif().Nature = nEsclave;
    EXPECT_EQ(p.TexteInfo_sansGNF(8), "Folio 1: K1, Bobine [esclave]");
    auto* r = Ajouter<TRefCroise>(p.LRe);
    r->Fichier = {QStringLiteral("C"), QStringLiteral("RT1")};
    r->Libre = true;
    // A free linked-symbol entry in LRe makes code 2 report one linked symbol.
    EXPECT_EQ(p.TexteInfo_sansGNF(2), "K1, Valeur   [ Symbole lié:1  ]");
    // The lookup joins folder and file with a backslash and matches regardless of case, so "c\rt1"
    // finds entry 0 ("C","RT1").
    EXPECT_EQ(p.RefCroiseLibre(QStringLiteral("c\\rt1")), 0);
    // InitRefC_Complet empties LRe and resets Nature to nNone.
    p.InitRefC_Complet();
    EXPECT_TRUE(p.LRe.IsVide());
    EXPECT_EQ(p.RefCroise().Nature, nNone);
}

TEST(Symbole, MiniDessinsConvertisEnTextes)
{
    TSymbole s;
    s.SetFolio(2);
    // In each mini drawing the first point becomes the text position and the y of the second point
    // becomes the font height, here 150 and 250.
    Ajouter<TMiniDessin>(s.LMd, mdTexte, TPoint(10, 20), TPoint(0, 150), QStringLiteral("&"));
    Ajouter<TMiniDessin>(s.LMd, mdTrigger, TPoint(0, 0), TPoint(100, 100), QString());
    Ajouter<TMiniDessin>(s.LMd, mdTexte, TPoint(30, 40), TPoint(0, 250), QStringLiteral(">=1"));
    // Only mdTexte drawings are counted and converted; the trigger stays in LMd.
    EXPECT_EQ(s.NbMiniDessinTexte(), 2);
    s.ConvertirMdEnTexte_Tous(clRed);
    ASSERT_EQ(s.LMd.Count(), 1);
    EXPECT_EQ(s.LMd.Objet<TMiniDessin>(0)->Dessin, mdTrigger);
    ASSERT_EQ(s.LTe.Count(), 2);
    const TTexte* t = s.LTe.Texte(0);
    // Texts are appended from the last mini drawing to the first, so LTe[0] is ">=1".
    EXPECT_EQ(t->Text[0], ">=1") << "from the last to the first";
    EXPECT_EQ(t->Pos, TPoint(30, 40));
    EXPECT_EQ(t->Police.Nom, "Arial ferolane");
    EXPECT_EQ(t->Police.Haut, 250);
    EXPECT_EQ(t->Police.Color, clRed);
    // A converted text belongs to no field (IndexChamp -1) and takes the symbol's folio, 2.
    EXPECT_EQ(t->IndexChamp, -1);
    EXPECT_EQ(t->GetFolio(), 2);
}

TEST(Symbole, BoiteUnitDessinTexteEtImage)
{
    TSymbole s;
    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1000, 500));
    Ajouter<TArc>(s.LAr, TPoint(2000, 0), 300, 0, 360, 20, asExt);
    Ajouter<TCourbe>(s.LCb, TPoint(0, 300), TPoint(0, 400));
    AjouterZone(s.LZo, TTaille(-500, 100, -100, 200));
    AjouterZone(s.LFs, TTaille(0, 0, 100, 2500));
    // Merged boxes: the zone gives Xmin -500, the arc at (2000,0) with radius 300 gives Xmax 2300
    // and Ymin -300, and the background in LFs gives Ymax 2500.
    EXPECT_EQ(Boite(s, false), TTaille(-500, -300, 2300, 2500));
    TTaille contour;
    ASSERT_TRUE(s.CalculerTaille_Contour(contour));
    // Without the background, Ymax is the contour's 500.
    EXPECT_EQ(contour, TTaille(-500, -300, 2300, 500)) << "the background is not part of the contour";
    AjouterImage(s, TPoint(-900, 0), 100, 100, true);
    // A visible picture at x -900 widens the box.
    EXPECT_EQ(Boite(s, false).Xmin, -900);
    // With the box (-900,-300,2300,2500), the centre is ((-900+2300)/2, (-300+2500)/2) =
    // (700,1100) and the width is 3200.
    EXPECT_EQ(s.Centre(), TPoint(700, 1100));
    EXPECT_EQ(s.Largeur(false), 3200);
    // The offset is Origine minus the box minimums: 800-(-900) = 1700 and 400-(-300) = 700.
    EXPECT_EQ(s.DecalageOrigine(false), TPoint(1700, 700));
}

TEST(Symbole, OrientationSuitLesRotations)
{
    struct Cas
    {
        int depart;
        std::vector<int> angles;
        int attendu;
    };
    // Orientation keeps its sign (-90 and -450 end as -90) and allows angles other than quarter
    // turns (45). A value near INT_MAX is reduced modulo 360 before the angle is added: 2147483600
    // % 360 = 80, and 80 + 90 = 170.
    const Cas cas[] = {
        {0, {90, 90, -180}, 0},
        {0, {-90}, -90},
        {0, {90, 90, 90, 90}, 0},
        {270, {180}, 90},
        {-270, {-180}, -90},
        {0, {45}, 45},
        {2147483600, {90}, (2147483600 % 360 + 90) % 360},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        s.Divers.Orientation = c.depart;
        for (int a : c.angles)
            s.Tourner(TPoint(0, 0), a);
        EXPECT_EQ(s.Divers.Orientation, c.attendu) << c.depart;
    }
}

TEST(Symbole, TransformationsDesChampsEtDeLImage)
{
    TSymbole s;
    AjouterImage(s, TPoint(1000, 0), 400, 200, false);
    s.Tourner(TPoint(0, 0), 90);
    // A hidden picture stays where it is while the rest of the symbol turns. Once made visible, it
    // turns too.
    EXPECT_EQ(s.ImageSVG.Pos, TPoint(1000, 0)) << "a hidden picture does not turn";
    EXPECT_NE(s.Origine, TPoint(800, 400));
    s.ImageSVG.Visible = true;
    s.Tourner(TPoint(0, 0), 90);
    EXPECT_NE(s.ImageSVG.Pos, TPoint(1000, 0));

    TSymbole d;
    d.Deplacer(TPoint(10, -20));
    EXPECT_EQ(d.Origine, TPoint(810, 380));
    EXPECT_EQ(d.Champ[1].Pos, TPoint(410, 1080));
    // A move shifts Origine, the fields and the location text by the same offset. The location
    // starts at (400,800).
    EXPECT_EQ(d.VueArmoire().Localisation.Pos, TPoint(410, 780));

    TSymbole m;
    m.Miroir2D(TPoint(0, 0), true);
    // A mirror with true about x 0 negates the x of the origin and of the fields.
    EXPECT_EQ(m.Origine, TPoint(-800, 400));
    EXPECT_EQ(m.Champ[8].Pos, TPoint(-400, 3200));
}

TEST(Symbole, AgrandirLaClasseDeTaille)
{
    struct Cas
    {
        int taille;
        double coef;
        bool plus;
        int attendu;
    };
    // The size class is multiplied, or divided when plus is false: 4 becomes 8, 8 becomes 16, 4
    // becomes 2. The results 2*1.25 = 2.5 and 6/4 = 1.5 both end as class 2.
    const Cas cas[] = {{4, 2, true, 8}, {8, 2, true, 16}, {4, 2, false, 2}, {2, 1.25, true, 2}, {6, 4, false, 2}};
    for (const Cas& c : cas) {
        TSymbole s;
        s.Divers.Taille = c.taille;
        s.Agrandir(c.coef, c.plus, dirHV);
        EXPECT_EQ(s.Divers.Taille, c.attendu) << c.taille << " " << c.coef;
    }
    TSymbole s;
    AjouterImage(s, TPoint(100, 100), 400, 300, true);
    s.Agrandir(2, true, dirH);
    // dirH doubles only x positions (Origine 800 to 1600, picture x 100 to 200). The picture's
    // width and height, and the field font heights (300 to 600), double anyway.
    EXPECT_EQ(s.Origine, TPoint(1600, 400));
    EXPECT_EQ(s.Champ[1].Police.Haut, 600) << "font heights scale whatever the axes";
    EXPECT_EQ(s.ImageSVG.Pos, TPoint(200, 100));
    EXPECT_EQ(s.ImageSVG.L, 800);
    EXPECT_EQ(s.ImageSVG.H, 600);
}

TEST(Symbole, PlacementDesChamps)
{
    TSymbole s;
    s.Champ[1].Pos = TPoint(0, 0);
    s.Champ[1].Police.Haut = 300;
    s.Champ[2].Police.Haut = 300;
    s.Champ[4].Visible = true;
    s.Champ[4].Police.Haut = 250;
    s.PlacerChampSousChamp1(false);
    // Visible fields are stacked under field 1, each one font height apart: 0, 300, 600. Hidden
    // fields 3 and 5 keep their default places.
    EXPECT_EQ(s.Champ[2].Pos, TPoint(0, 300));
    EXPECT_EQ(s.Champ[4].Pos, TPoint(0, 600));
    EXPECT_EQ(s.Champ[3].Pos, TPoint(400, 1700));
    EXPECT_EQ(s.Champ[5].Pos, TPoint(400, 2300));
    EXPECT_EQ(s.DernierChampVisible(), 4);

    // With true, hidden fields are stacked as well, so field 3 comes at 600 and field 4 moves to
    // 900.
    s.PlacerChampSousChamp1(true);
    EXPECT_EQ(s.Champ[3].Pos, TPoint(0, 600));
    EXPECT_EQ(s.Champ[4].Pos, TPoint(0, 900));

    TSymbole d;
    Ajouter<TContour>(d.LCo, TPoint(100, 200), TPoint(900, 700));
    d.PlacerChampDessous();
    // Fields go below the drawing, at its left edge (x 100) and bottom (y 700), and then one field
    // height (300) apart.
    EXPECT_EQ(d.Champ[1].Pos, TPoint(100, 700));
    EXPECT_EQ(d.Champ[2].Pos, TPoint(100, 1000));
    d.ModifierLocalisation();
    EXPECT_EQ(d.VueArmoire().Localisation.Pos, TPoint(100, 500));

    TSymbole c;
    Ajouter<TContour>(c.LCo, TPoint(0, 0), TPoint(1000, 401));
    // The 1000 x 401 contour is centred in 3000 x 2000: x (3000-1000)/2 = 1000, and y (2000-401)/2
    // = 799.5 ends as 799, so the contour spans 799 to 1200.
    c.Centrer(0, 0, 3000, 2000);
    TTaille t;
    c.CalculerTaille(t, true);
    EXPECT_EQ(t, TTaille(1000, 799, 2000, 1200));
}

TEST(Symbole, DupliquerDansAjouteAuxObjetsDeLaCible)
{
    TSymbole s;
    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(10, 10));
    Ajouter<TTexte>(s.LTe, 0, TPoint(5, 5), QStringLiteral("T"), QString(), 0, PoliceDefaut);
    s.Champ[1].Text = QStringLiteral("R12");
    s.SetFolio(3);
    AjouterImage(s, TPoint(1, 2), 3, 4, true);
    s.ImageSVG.SVG->SetLignes({QStringLiteral("<svg/>")});

    TSymbole cible;
    Ajouter<TContour>(cible.LCo, TPoint(1, 1), TPoint(2, 2));
    Ajouter<TContour>(cible.LCo, TPoint(3, 3), TPoint(4, 4));
    // DupliquerDans appends copies to what the target already holds (2+1 contours) and copies the
    // fields and the folio. The texts take that folio as well.
    s.DupliquerDans(cible);
    EXPECT_EQ(cible.LCo.Count(), 3);
    EXPECT_NE(cible.LCo[2], s.LCo[0]) << "a copy, not a reference";
    EXPECT_EQ(cible.Champ[1].Text, "R12");
    EXPECT_EQ(cible.Folio(), 3);
    EXPECT_EQ(cible.LTe.Texte(0)->GetFolio(), 3);
    ASSERT_TRUE(cible.ImageSVG.SVG);
    EXPECT_NE(cible.ImageSVG.SVG.get(), s.ImageSVG.SVG.get());
    // The picture's SVG object is copied as a separate object with the same lines.
    EXPECT_EQ(cible.ImageSVG.SVG->Lignes(), QStringList{"<svg/>"});

    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    EXPECT_EQ(copie->LCo.Count(), 1);
    EXPECT_TRUE(copie->HasImageSVGVisible());
}

TEST(Symbole, ViderEtLibererLesObjets)
{
    TSymbole s;
    TContour* partage = Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1, 1));
    s.Champ[1].Text = QStringLiteral("X");
    // Clear empties the lists without deleting their objects and puts the fields back to their
    // defaults.
    s.Clear();
    EXPECT_TRUE(s.LCo.IsVide());
    EXPECT_EQ(s.Champ[1].Text, "Nom");
    delete partage;  // Clear left it to its other owner

    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1, 1));
    s.Champ[1].Text = QStringLiteral("X");
    AjouterImage(s, TPoint(), 1, 1, true);
    // ClearFreeObjet empties the lists but keeps the field texts, and drops the picture together
    // with its SVG object.
    s.ClearFreeObjet(false);
    EXPECT_TRUE(s.LCo.IsVide());
    EXPECT_EQ(s.Champ[1].Text, "X");
    EXPECT_FALSE(s.ImageSVG.Present);
    EXPECT_FALSE(s.ImageSVG.SVG);
}

TEST(Symbole, ZonesDuFond)
{
    TSymbole s;
    TZoneDessin* a = AjouterZone(s.LZo, TTaille(0, 0, 10, 10));
    TZoneDessin* b = AjouterZone(s.LZo, TTaille(0, 0, 20, 20));
    TZoneDessin etrangere;
    s.VueArmoireModif().FondVisible = false;
    // A zone that is not in LZo moves nothing, but FondVisible is still set to true.
    s.TransfererFondSymbole(&etrangere, false);
    EXPECT_EQ(s.LZo.Count(), 2);
    EXPECT_TRUE(s.LFs.IsVide());
    EXPECT_TRUE(s.VueArmoire().FondVisible);

    // nullptr with true moves every zone from LZo to LFs, starting from the last, so b comes
    // first. It also clears ColorDef.
    s.TransfererFondSymbole(nullptr, true);
    EXPECT_TRUE(s.LZo.IsVide());
    ASSERT_EQ(s.LFs.Count(), 2);
    EXPECT_EQ(s.LFs[0], b) << "moved from the last to the first";
    EXPECT_FALSE(a->ColorDef);
    EXPECT_TRUE(s.ZoneDuFond(a));

    s.RetirerFondSymbole(a);
    EXPECT_TRUE(s.VueArmoire().FondVisible);
    // FondVisible turns false only when the last background has gone back to LZo.
    s.RetirerFondSymbole(b);
    EXPECT_FALSE(s.VueArmoire().FondVisible) << "the last background left";
    EXPECT_EQ(s.LZo.Count(), 2);

    // The new background takes the merged box of the drawing, here the two zones, which gives
    // (0,0,20,20).
    s.AjouterFondSymbole(clRed);
    ASSERT_EQ(s.LFs.Count(), 1);
    EXPECT_EQ(s.CouleurFond(), clRed);
    TTaille t;
    s.LFs.Objet<TZoneDessin>(0)->CalculerTaille(t);
    EXPECT_EQ(t, TTaille(0, 0, 20, 20));
    s.SupprimerTousFondSymbole();
    EXPECT_EQ(s.CouleurFond(), clNone);
}

TEST(Symbole, ArmoireRectangle)
{
    TSymbole s;
    // Draws the four sides as contours. The origin is at the middle of the left side (0, 2000/2),
    // and field 1 is centred at (2000,1000) with field 2 300 below it.
    s.ArmoireRectangle(4000, 2000);
    EXPECT_EQ(s.LCo.Count(), 4);
    EXPECT_EQ(s.Origine, TPoint(0, 1000));
    EXPECT_EQ(s.CouleurFond(), clSilver);
    EXPECT_EQ(s.Couleur(), clBlack);
    EXPECT_EQ(s.Champ[1].Pos, TPoint(2000, 1000));
    EXPECT_EQ(s.Champ[2].Pos, TPoint(2000, 1300));
}

TEST(Symbole, LargeurDUnChamp)
{
    TSymbole s;
    s.Champ[1].Text = QStringLiteral("R1234");
    // The width comes from measuring the text at its font height. Doubling the height gives about
    // double the width, within 4 percent.
    const int l300 = s.TailleChampX(1);
    EXPECT_GT(l300, 300);
    s.Champ[1].Police.Haut = 600;
    EXPECT_NEAR(s.TailleChampX(1), 2 * l300, l300 / 25) << "the width follows the height";
    s.Champ[1].Police.Haut = 0;
    EXPECT_EQ(s.TailleChampX(1), 0);
    // A zero height and an empty text both measure 0, while index 0 throws.
    EXPECT_EQ(s.TailleChampX(8), 0) << "an empty text";
    EXPECT_THROW(s.TailleChampX(0), ERangeError);
}

TEST(Symbole, TexteTaille)
{
    TSymbole s;
    TPoint dim(5, 5);
    EXPECT_EQ(s.TexteTaille(dim), "");
    EXPECT_EQ(dim, TPoint(-1, -1));
    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1250, 800));
    // Units are hundredths of a millimetre, so 1250 x 800 reads as 12.5 x 8 mm. An empty symbol
    // gives "" and (-1,-1).
    EXPECT_EQ(s.TexteTaille(dim), "12.5 x 8 mm");
    EXPECT_EQ(dim, TPoint(1250, 800));
}

TEST(Symbole, ChampsMasquesEtRenommes)
{
    TSymbole s;
    s.Champ[2].Text = QStringLiteral("   ");
    s.Champ[3].Visible = true;
    // A text of spaces only is cleared and hidden. Field 3, made visible with no text, is hidden
    // as well.
    s.MasquerChampVide();
    EXPECT_FALSE(s.Champ[2].Visible);
    EXPECT_EQ(s.Champ[2].Text, "");
    EXPECT_FALSE(s.Champ[3].Visible);

    TSymbole r;
    r.Champ[1].Text = QStringLiteral("R1");
    // RenommerEx adds the prefix "Ex - " to field 1, hides field 2, and leaves the symbol counted.
    r.RenommerEx();
    EXPECT_EQ(r.Champ[1].Text, "Ex - R1");
    EXPECT_FALSE(r.Champ[2].Visible);
    EXPECT_TRUE(r.IsPrisEnCompte());
}

TEST(Symbole, NomsDuFichier)
{
    struct Cas
    {
        const char* chemin;
        const char* dossier;
        const char* fichier;
    };
    // Both separator kinds are handled, a bare file name gives an empty folder, and the extension
    // is dropped. Spaces and dashes in the names are kept.
    const Cas cas[] = {
        {"/bib/Resistances/R47.xsy", "Resistances", "R47"},
        {"C:\\bib\\Resistances\\R47.xsy", "Resistances", "R47"},
        {"R47.xsy", "", "R47"},
        {"/bib/--- m Relais/bobine 24V.xsy", "--- m Relais", "bobine 24V"},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        s.AffecterPathName(QString::fromUtf8(c.chemin));
        EXPECT_EQ(s.Divers.Fichier.Dossier, QString::fromUtf8(c.dossier)) << c.chemin;
        EXPECT_EQ(s.Divers.Fichier.Fichier, QString::fromUtf8(c.fichier)) << c.chemin;
    }
    TSymbole s;
    s.AffecterPathName(QStringLiteral("/a/Diodes/D1.xsy"));
    // PathName joins folder and file with a backslash, whatever the separator of the input.
    EXPECT_EQ(s.PathName(), "Diodes\\D1");
}

TEST(Symbole, TextesDInformation)
{
    TSymbole s;
    s.Champ[1].Text = QStringLiteral("R1");
    s.Champ[2].Text = QStringLiteral("10k");
    s.Divers.Fichier = {QStringLiteral("Resistances"), QStringLiteral("R")};
    s.SetFolio(1);
    // Codes 0 to 9 each choose a format, and codes outside that range give "". The stored folio 1
    // shows as "Folio 2".
    const std::pair<int, const char*> cas[] = {
        {0, "R1, 10k"},
        {1, "R1, 10k (Folio 2)"},
        {2, "R1, 10k"},
        {3, "R1, 10k"},
        {4, "R1"},
        {5, "R1 - R"},
        {6, "R1, 10k ( R )"},
        {7, "Symbole R1 ( R )"},
        {8, "Folio 2: R1, R"},
        {9, "Folio 2: R1, R"},
        {10, ""},
        {-1, ""},
    };
    for (const auto& [code, attendu] : cas)
        EXPECT_EQ(s.TexteInfo_sansGNF(code), QString::fromUtf8(attendu)) << code;
    EXPECT_EQ(s.TexteChamp(1).left(24), "R1, Pos.=[400,1100], Vis");
    EXPECT_THROW(s.TexteChamp(9), ERangeError);
    EXPECT_EQ(s.TexteSpecial(), "Spécial: Néant");
    // The default price of 100 is shown as "Prix=1".
    EXPECT_EQ(s.TexteDivers(), "Resistances\\R, Prix=1, , Abr., Aff. n° Br.=oui, Aff. nom Br.=oui, Aff. Alim.=oui, "
                               "Taille=4, Orient.=0");
    s.Version_MAJ(QStringLiteral("Base"), 7);
    EXPECT_EQ(s.TexteVersion(),
              QStringLiteral("BZ %1.%2, Base: 7").arg(VersionLogiciel.Haute).arg(VersionLogiciel.Basse));
    EXPECT_TRUE(s.TexteInfo_MEF().startsWith(QStringLiteral("Police des 8 champs: \r\rChamp 1: ")));
}

TEST(Symbole, TextesDesGenresSpeciaux)
{
    // Ordinals 10 to 59 give instruments IV00 to IV49, the ordinal minus 10. Ordinals 60 to 80
    // give a generic instrument text, and 85 and -1 give "".
    const std::pair<int, const char*> cas[] = {
        {0, "Néant"},
        {1, "Borne (=court circuit)"},
        {9, "Stimuli - Courant"},
        {10, "IV00 - Enregistreur de régime transitoire"},
        {17, "IV07 - Ampèremètre digitale"},
        {41, "IV31 - Mesureur de gain en dB"},
        {59, "IV49 - Traceur de caractèristique de MOS"},
        {60, "IV50 - Instrument à définir"},
        {80, "IV70 - Instrument à définir"},
        {81, "CI et/ou portes logiques"},
        {84, "Entrée/Sortie"},
        {85, ""},
        {-1, ""},
    };
    for (const auto& [ordinal, texte] : cas)
        EXPECT_EQ(TexteTypeSpecial(TSpecialDV(ordinal)), QString::fromUtf8(texte)) << ordinal;
}

TEST(Symbole, DonneesProduit)
{
    TSymbole s;
    s.ProduitDataModif()[1] = {QStringLiteral("RES"), QStringLiteral("R-10K")};
    s.ProduitDataModif()[2] = {QStringLiteral("CAP"), QString()};
    // A class and a reference make psCorrect, a class alone makes psNonComplet, and an unused slot
    // makes psNonUtilise. NbProduit counts only complete slots (1), while NbProduitSaisi counts
    // both entered ones (2).
    EXPECT_EQ(s.ProduitState(1), psCorrect);
    EXPECT_EQ(s.ProduitState(2), psNonComplet);
    EXPECT_EQ(s.ProduitState(3), psNonUtilise);
    EXPECT_EQ(s.NbProduit(), 1);
    EXPECT_EQ(s.NbProduitSaisi(), 2);
    EXPECT_FALSE(s.ProduitVide());
    EXPECT_TRUE(s.ProduitVide(3));
    EXPECT_EQ(s.TexteProduitData(0), "Produit 1: RES, R-10K / Produit 2: Non complet / Produit 3: Non utilisé");
    EXPECT_EQ(s.TexteProduitData(4), "");
    const QStringList classes{QStringLiteral("res"), QStringLiteral("CAP")};
    // Class names match regardless of case ("res" matches "RES"). Each entered class must be in
    // the list, so a list without CAP fails.
    EXPECT_TRUE(s.ProduitClasseValide(classes));
    EXPECT_FALSE(s.ProduitClasseValide(QStringList{QStringLiteral("RES")}));
    EXPECT_TRUE(TSymbole().ProduitClasseValide(QStringList()));
    EXPECT_THROW(s.ProduitClasseValide(0, classes), ERangeError);
}

TEST(Symbole, PolicesAbsentes)
{
    TSymbole s;
    s.Champ[3].Police.Nom = QStringLiteral("Police Introuvable Zq");
    QString info;
    // Each replaced field is reported as "+Ch: n". A second call finds nothing, returns false and
    // empties info.
    EXPECT_TRUE(s.RemplacerPoliceAbs(QStringLiteral("Arial"), info));
    EXPECT_EQ(info, "+Ch: 3");
    EXPECT_EQ(s.Champ[3].Police.Nom, "Arial");
    EXPECT_FALSE(s.RemplacerPoliceAbs(QStringLiteral("Arial"), info));
    EXPECT_EQ(info, "");

    TBroche* b = AjouterBroche(s, "7", TPoint(), haut, 100);
    EXPECT_FALSE(s.RemplacerPoliceAbs(QStringLiteral("Arial"), info));
    b->PoliceNum.Nom = QStringLiteral("Police Introuvable Zq");
    s.Champ[4].Police.Nom = QStringLiteral("Police Introuvable Zq");
    EXPECT_TRUE(s.RemplacerPoliceAbs(QStringLiteral("Arial"), info));
    // A pin is reported by its name, N7.
    EXPECT_EQ(info, "+Ch: 4+Br: N7");
    b->PoliceNom.Nom = QStringLiteral("Police Introuvable Zq");

    s.Champ[5].Police.Nom = QStringLiteral("Police Introuvable Zq");
    s.VueArmoireModif().Localisation.Police.Nom = QStringLiteral("Police Introuvable Zq");
    // ListePoliceAbsente is global, so it is emptied before each check and once more at the end.
    ListePoliceAbsente.Vider();
    s.VerifierPoliceAbs();
    // Field 5 and the pin's name font are reported. The location text is added only once it is
    // visible, which makes three.
    ASSERT_EQ(ListePoliceAbsente.Count(), 2) << "the hidden location text is not reported";
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(0)->NatureObjet, "Symbole Nom: Champ 5");
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(1)->NatureObjet, "Symbole Nom");
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(1)->InfoSup, "Broche 7, Nom");
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(1)->Objet, b);
    s.VueArmoireModif().Localisation.Visible = true;
    ListePoliceAbsente.Vider();
    s.VerifierPoliceAbs();
    EXPECT_EQ(ListePoliceAbsente.Count(), 3);
    ListePoliceAbsente.Vider();

    QStringList polices;
    s.AddPolice(polices);
    EXPECT_TRUE(polices.contains(QStringLiteral("Police Introuvable Zq")));
    // AddPolice adds each font name once, even when several parts use Arial.
    EXPECT_EQ(polices.count(QStringLiteral("Arial")), 1);

    s.Champ[6].Police.Nom = QStringLiteral("TaVeRnOy 2");
    s.ModifierPoliceAncienNomTavernoy();
    EXPECT_EQ(s.Champ[6].Police.Nom, "Arial ferolane");
}

TEST(Symbole, CouleursEtStylesDuDessin)
{
    TSymbole s;
    EXPECT_EQ(s.Couleur(), clBlack);
    Ajouter<TArc>(s.LAr, TPoint(0, 0), 10, 0, 360, 20, asExt);
    AjouterZone(s.LZo, TTaille(0, 0, 1, 1));
    Ajouter<TTexte>(s.LTe, 0, TPoint(), QStringLiteral("t"), QString(), 0, PoliceDefaut);
    // With no contour, the colour comes from the first arc, which is blue by default.
    EXPECT_EQ(s.Couleur(), clBlue) << "the first arc when there is no contour";
    // With false the fields keep their colour; with true they change too, along with the location
    // text.
    s.ModifierColor(clRed, false);
    EXPECT_EQ(s.Couleur(), clRed);
    EXPECT_EQ(s.LZo.Objet<TZoneDessin>(0)->Color, clRed);
    EXPECT_EQ(s.LTe.Texte(0)->Police.Color, clRed);
    EXPECT_EQ(s.Champ[1].Police.Color, clBlack);
    s.ModifierColor(clGreen, true);
    EXPECT_EQ(s.Champ[1].Police.Color, clGreen);
    EXPECT_EQ(s.VueArmoire().Localisation.Police.Color, clGreen);
    s.ModifierWidth(55);
    EXPECT_EQ(s.LAr.Objet<TArc>(0)->Width, 55);
    EXPECT_EQ(s.LZo.Objet<TZoneDessin>(0)->Width, 55);
    Ajouter<TCourbe>(s.LCb, TPoint(0, 0), TPoint(100, 0));
    Ajouter<TCourbe>(s.LCb, TPoint(0, 0), TPoint(0, 100));
    s.ModifierBezierStyle(pDot);
    EXPECT_EQ(s.LCb.Courbe(1)->Style, pDot) << "every curve, whatever the number of arcs";
    // Only the curve flag is set, so the curves turn yellow and the arc stays green, and the arc
    // is what Couleur reports.
    s.ModifierColor(clYellow, false, false, true, false, false, false);
    EXPECT_EQ(s.LCb.Courbe(0)->Color, clYellow);
    EXPECT_EQ(s.Couleur(), clGreen) << "the first arc comes before the first curve";
    s.ModifierArcStyle(asPle);
    s.ModifierZoneStyle(bsCross);
    EXPECT_EQ(s.LAr.Objet<TArc>(0)->Style, asPle);
    EXPECT_EQ(s.LZo.Objet<TZoneDessin>(0)->Style, bsCross);
}

TEST(Symbole, DansRectangle)
{
    TSymbole s;
    // Fields are not tested, so a default symbol is in no rectangle, however large.
    EXPECT_FALSE(s.DansRectangle(TPoint(-10000, -10000), TPoint(10000, 10000))) << "fields are not tested";
    AjouterImage(s, TPoint(50, 50), 10, 10, true);
    EXPECT_TRUE(s.DansRectangle(TPoint(0, 0), TPoint(100, 100)));
    s.ImageSVG.Visible = false;
    EXPECT_FALSE(s.DansRectangle(TPoint(0, 0), TPoint(100, 100)));
    Ajouter<TContour>(s.LCo, TPoint(90, 90), TPoint(500, 500));
    // A hidden picture is not tested, but a contour with a single end inside the rectangle is
    // enough.
    EXPECT_TRUE(s.DansRectangle(TPoint(0, 0), TPoint(100, 100))) << "one end of a contour is enough";
}

TEST(Symbole, TexteImageEtMarges)
{
    TSymbole s;
    AjouterImage(s, TPoint(10, 20), 2050, 1000, false);
    s.ImageSVG.Prop_Ori = 1.5;
    // Picture sizes are shown in whole millimetres, so 2050 reads as 20 mm.
    EXPECT_EQ(TexteImageSVG(s.ImageSVG), "Présent: oui, Visible: non, Pos.: [10,20], Taille: 20 x 10 mm, "
                                         "Garder Prop.: oui, Prop. ori: 1.5");
    // Half an inch is 12.7 mm, which is 1270 hundredths of a millimetre.
    EXPECT_DOUBLE_EQ(PouceVersCentMm(0.5), 1270);
    TMarge m{100, 0, 250, 1999};
    // Two of the four margin values are shown in whole millimetres, 1999 as 19 and 250 as 2. Any
    // non-zero value makes the margin non-empty.
    EXPECT_EQ(TexteMarge(m), "[19|2]");
    EXPECT_FALSE(MargeVide(m));
    EXPECT_TRUE(MargeVide(TMarge()));
}
