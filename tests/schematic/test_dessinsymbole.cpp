#include "foundation/arith.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/passedessin.h"
#include "model/rendu.h"
#include "model/zonedessin.h"
#include "schematic/dessinsymbole.h"
#include "schematic/symbole.h"
#include "support/affichagetypes.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

// Symbols drawn on a recording canvas at 10 pixels per millimetre (a model
// unit of 1/100 mm is a tenth of a pixel).

namespace {

template <class T, class... A>
T* Ajouter(TListObjet& l, A&&... args)
{
    auto o = std::make_unique<T>(std::forward<A>(args)...);
    l.Add(o.get());
    return o.release();
}

TBroche* AjouterBroche(TSymbole& s, TPoint pos, TSens sens, TGenreBroche genre, TTypeBrocheF typeF = entree,
                       const char* nom = "CLK")
{
    return Ajouter<TBroche>(s.LBr, QStringLiteral("1"), pos, pos, pos, genre, sens, QString::fromUtf8(nom), 300, typeF,
                            eNone, tNone, prNone);
}

TZoneDessin* AjouterZone(TListObjet& l, TColor couleur)
{
    TZoneDessin* z = Ajouter<TZoneDessin>(l);
    z->FormeTaille(TTaille(0, 0, 1000, 1000));
    z->ColorDef = false;
    z->Color = couleur;
    return z;
}

/// The kinds of the recorded calls, in order.
std::vector<TGenreAppel> Genres(const TCanvasEnregistreur& c)
{
    std::vector<TGenreAppel> g;
    for (const TAppelCanvas& a : c.Appels())
        g.push_back(a.Genre);
    return g;
}

/// The texts written (horizontal or turned), in order.
QStringList Textes(const TCanvasEnregistreur& c)
{
    QStringList t;
    for (const TAppelCanvas& a : c.Appels())
        if (a.Genre == gaTexte || a.Genre == gaTexteVertical)
            t << a.Texte;
    return t;
}

/// A symbol without any visible field.
void MasquerChamps(TSymbole& s)
{
    for (TChamp& c : s.Champ)
        c.Visible = false;
    s.VueArmoireModif().Localisation.Visible = false;
}

}  // namespace

/// The recording pass of the model tests, with symbols in green and pins in
/// red (the pass's fixture puts the symbol state back).
class DessinSymbole : public PasseDessin
{
protected:
    void SetUp() override
    {
        PasseDessin::SetUp();
        ParamSymbole = TParamSymbole{clGreen, clRed, false};
    }
};

TEST_F(DessinSymbole, ModesCorpsEtChamps)
{
    TSymbole s;
    MasquerChamps(s);
    s.Champ[1].Text = QStringLiteral("R1");
    s.Champ[1].Visible = true;
    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1000, 0));

    const std::vector<TGenreAppel> corpsPuisChamps{gaLigne, gaTexte};
    DessinerSymbole(C, s, true, true, true, 0);
    EXPECT_EQ(Genres(C), corpsPuisChamps);
    C.Vider();
    DessinerSymbole(C, s, true, true, true, 1);
    EXPECT_EQ(Textes(C), QStringList{"R1"});
    EXPECT_EQ(C.Appels().size(), 1u);
    C.Vider();
    DessinerSymbole(C, s, true, true, true, 4);
    EXPECT_EQ(Genres(C), std::vector<TGenreAppel>{gaLigne});
    for (uint8_t mode : {2, 3, 5, 255}) {
        C.Vider();
        DessinerSymbole(C, s, true, true, true, mode);
        EXPECT_TRUE(C.Appels().empty()) << int(mode);
    }
    C.Vider();
    DessinerSymbole(C, s, false, false, true, 1);
    EXPECT_TRUE(C.Appels().empty());
}

TEST_F(DessinSymbole, CorpsDansSonOrdre)
{
    TSymbole s;
    MasquerChamps(s);
    // Added in reverse of the drawing order: the order comes from the drawer.
    AjouterBroche(s, TPoint(3000, 0), gauche, TGenreBroche::simpl);
    Ajouter<TTexte>(s.LTe, 0, TPoint(0, 2000), QStringLiteral("visible"), QString(), 0, PoliceDefaut);
    TTexte* cache = Ajouter<TTexte>(s.LTe, 0, TPoint(0, 2500), QStringLiteral("caché"), QString(), 0, PoliceDefaut);
    cache->Attribut.Valeur = atInvisible_C;
    Ajouter<TMiniDessin>(s.LMd, md3etat, TPoint(0, 0), TPoint(500, 500), QString());
    TCourbe* courbe = Ajouter<TCourbe>(s.LCb);
    courbe->A2 = TPoint(1000, 1000);
    courbe->Width = 20;
    Ajouter<TArc>(s.LAr, TPoint(500, 500), 300, 0, 180, 20, asExt);
    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1000, 0));
    AjouterZone(s.LZo, clYellow);
    AjouterZone(s.LFs, clAqua);
    s.ImageSVG.Present = true;
    s.ImageSVG.Pos = TPoint(0, 0);
    s.ImageSVG.L = 1000;
    s.ImageSVG.H = 500;
    s.ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(
        QStringList{"<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>",
                    "<rect width='20' height='10' fill='red'/></svg>"});

    DessinerCorpsSymbole(C, s, true);
    const std::vector<TGenreAppel> attendu{
        gaImage,                           // the picture, through a colour bitmap on the printer
        gaPolygone,   gaPolygone,          // background zone, then drawing zone
        gaLigne,                           // contour
        gaArc,                             // arc
        gaPolyBezier,                      // curve
        gaPolyligne,                       // mini drawing
        gaTexte,                           // the visible text only
        gaLigne,      gaTexte,    gaTexte  // pin line, name, number
    };
    EXPECT_EQ(Genres(C), attendu);
    const auto zones = C.Appels(gaPolygone);
    EXPECT_EQ(zones[0].Pinceau.Couleur, clAqua);
    EXPECT_EQ(zones[1].Pinceau.Couleur, clYellow);
    EXPECT_EQ(C.Appels(gaImage)[0].Rect, TRectPixel(0, 0, 100, 50));

    // Without AFond, or with the background not shown, no background zone;
    // a hidden picture is not drawn.
    for (bool fond : {false, true}) {
        s.VueArmoireModif().FondVisible = !fond;
        s.ImageSVG.Visible = false;
        C.Vider();
        DessinerCorpsSymbole(C, s, fond);
        ASSERT_EQ(C.Appels(gaPolygone).size(), 1u);
        EXPECT_EQ(C.Appels(gaPolygone)[0].Pinceau.Couleur, clYellow);
        EXPECT_TRUE(C.Appels(gaImage).empty());
    }
}

TEST_F(DessinSymbole, ChampsHorizontauxEtTournes)
{
    TSymbole s;
    MasquerChamps(s);
    auto champ = [&s](int i, const char* texte, int angle, int align) {
        TChamp& c = s.Champ[i];
        c.Text = QString::fromUtf8(texte);
        c.Visible = true;
        c.Pos = TPoint(1000, 2000);
        c.Police = PoliceDefaut;
        c.Police.Haut = 400;
        c.Police.Color = clBlue;
        c.Police.Angle = angle;
        c.AlignH = align;
    };
    champ(1, "R12", 0, AlignGauche);
    champ(2, "10k", 45, AlignDroite);
    champ(3, "CMS", 90, AlignCentre);
    champ(4, "caché", 0, AlignGauche);
    s.Champ[4].Visible = false;
    s.VueArmoireModif().Localisation.Visible = true;
    s.VueArmoireModif().Localisation.Text = QStringLiteral("A1");
    s.VueArmoireModif().Localisation.Police = PoliceDefaut;

    DessinerChampsSymbole(C, s, true, true);
    EXPECT_EQ(Textes(C), (QStringList{"R12", "10k", "CMS", "A1"}));
    const auto horizontaux = C.Appels(gaTexte);
    ASSERT_EQ(horizontaux.size(), 3u);
    // Only 90 degrees turns a field: 45 is written horizontally.
    EXPECT_EQ(horizontaux[1].Police.Orientation, 0);
    EXPECT_EQ(horizontaux[1].Alignement, AlignDroite);
    EXPECT_EQ(horizontaux[0].Points[0], TPoint(100, 200));
    // 400 x 0.882 at 10 pixels per mm.
    EXPECT_EQ(horizontaux[0].Police.Hauteur, 35);
    EXPECT_EQ(horizontaux[0].Police.Couleur, clBlue);
    EXPECT_EQ(horizontaux[0].Pinceau.Style, bsClear);
    const auto tourne = C.Appels(gaTexteVertical);
    ASSERT_EQ(tourne.size(), 1u);
    EXPECT_EQ(tourne[0].Entier2, AlignCentre);
    EXPECT_EQ(tourne[0].Entier3, 35);
    EXPECT_EQ(tourne[0].Couleur, clBlue);

    // Without AChamps nothing of the fields; in black and white, black.
    C.Vider();
    DessinerChampsSymbole(C, s, false, true);
    EXPECT_TRUE(C.Appels().empty());
    ParamCanvas.Mode = ngNB;
    DessinerChamp(C, s.Champ[1]);
    EXPECT_EQ(C.Appels(gaTexte)[0].Police.Couleur, clBlack);

    // A field too small for the output is left out rather than written at
    // the device's default height.
    C.Vider();
    ParamCanvas.Zoom = 0.1;
    DessinerChamp(C, s.Champ[1]);
    EXPECT_TRUE(C.Appels().empty());
}

TEST_F(DessinSymbole, BrochesLignesEtMarques)
{
    // A pin at (100, 100) pixels, 30 pixels long, size class 4: negation
    // mark 20 pixels (E = 10), clock wedge 15 pixels.
    struct Cas
    {
        TSens sens;
        TGenreBroche genre;
        TTypeBrocheF typeF;
        QStringList traits;
    };
    const std::vector<Cas> cas{
        {haut, TGenreBroche::simpl, entree, {"Ligne (100,100) (100,130)"}},
        {bas, TGenreBroche::simpl, entree, {"Ligne (100,100) (100,70)"}},
        {droite, TGenreBroche::simpl, entree, {"Ligne (100,100) (70,100)"}},
        {gauche, TGenreBroche::simpl, entree, {"Ligne (100,100) (130,100)"}},
        {haut, TGenreBroche::negat, entree, {"Ligne (100,100) (100,130)", "Polyligne (100,110) (120,110) (100,130)"}},
        {haut, TGenreBroche::negat, sortie, {"Ligne (100,100) (100,130)", "Ligne (100,110) (80,130)"}},
        {bas, TGenreBroche::negat, sortie, {"Ligne (100,100) (100,70)", "Ligne (120,70) (100,90)"}},
        {droite, TGenreBroche::negat, entree, {"Ligne (100,100) (70,100)", "Polyligne (90,100) (90,80) (70,100)"}},
        {droite, TGenreBroche::negat, sortie, {"Ligne (100,100) (70,100)", "Ligne (70,80) (90,100)"}},
        {gauche, TGenreBroche::negat, sortie, {"Ligne (100,100) (130,100)", "Ligne (110,100) (130,80)"}},
        {haut, TGenreBroche::clock, entree, {"Ligne (100,100) (100,130)", "Polyligne (85,130) (100,145) (115,130)"}},
        {bas, TGenreBroche::clock, entree, {"Ligne (100,100) (100,70)", "Polyligne (85,70) (100,55) (115,70)"}},
        {droite, TGenreBroche::clock, entree, {"Ligne (100,100) (70,100)", "Polyligne (70,115) (55,100) (70,85)"}},
        {gauche,
         TGenreBroche::neglc,
         entree,
         {"Ligne (100,100) (130,100)", "Polyligne (130,100) (110,80) (110,100)",
          "Polyligne (130,85) (145,100) (130,115)"}},
        // No direction: neither line nor marks.
        {centre, TGenreBroche::neglc, entree, {}},
        {sensNonValide, TGenreBroche::clock, entree, {}},
    };
    TSymbole s;
    s.Divers.AfficherNomBroche = false;
    s.Divers.AfficherNumeroBroche = false;
    for (const Cas& k : cas) {
        TBroche b(QStringLiteral("1"), TPoint(1000, 1000), TPoint(), TPoint(), k.genre, k.sens, QStringLiteral("A"),
                  300, k.typeF, eNone, tNone, prNone);
        C.Vider();
        DessinerBroche(C, b, &s);
        QStringList traits;
        for (const TAppelCanvas& a : C.Appels()) {
            traits << a.Description().section(QLatin1Char(';'), 0, 0);
            EXPECT_EQ(a.Stylo, (TStyloCanvas{clRed, 2, psSolid, {}}));  // 2.5 pixels rounds to even
        }
        EXPECT_EQ(traits, k.traits) << int(k.sens) << " " << int(k.genre) << " " << int(k.typeF);
    }
}

TEST_F(DessinSymbole, BrochesReglages)
{
    TSymbole s;
    s.Divers.AfficherNomBroche = false;
    s.Divers.AfficherNumeroBroche = false;
    TBroche* b = AjouterBroche(s, TPoint(1000, 1000), haut, TGenreBroche::alim);
    b->TypeP = prPrioritaire;

    // Supply pins hidden by the symbol, drawn without a symbol.
    s.Divers.AfficherAlim = false;
    DessinerBroche(C, *b, &s);
    EXPECT_TRUE(C.Appels().empty());
    DessinerBroche(C, *b, nullptr);
    EXPECT_EQ(C.Appels(gaLigne).size(), 1u);
    EXPECT_EQ(C.Appels(gaTexte).size(), 2u);  // name and number shown without a symbol

    // Squares of the size class, thick pen of a priority pin.
    s.Divers.AfficherAlim = true;
    ParamSymbole.CarreBroche = true;
    for (auto [taille, q] : {std::pair{4, 5}, std::pair{8, 10}, std::pair{2, 2}}) {
        s.Divers.Taille = taille;
        C.Vider();
        DessinerBroche(C, *b, &s);
        const auto carres = C.Appels(gaRectangle);
        ASSERT_EQ(carres.size(), 1u);
        EXPECT_EQ(carres[0].Rect, TRectPixel(100 - q, 100 - q, 100 + q, 100 + q)) << taille;
        EXPECT_EQ(carres[0].Pinceau, (TPinceauCanvas{clRed, bsSolid}));
        EXPECT_EQ(carres[0].Stylo.Largeur, 5);
    }
}

TEST_F(DessinSymbole, NomsNumerosEtSurlignage)
{
    TSymbole s;
    TBroche* b = AjouterBroche(s, TPoint(1000, 1000), haut, TGenreBroche::neglc, entree, "RESET");
    b->PosNom = TPoint(1000, 2000);
    b->PosNum = TPoint(1200, 1100);
    b->PoliceNom.Color = clBlue;

    DessinerBroche(C, *b, &s);
    const auto textes = C.Appels(gaTexte);
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(textes[0].Texte, "RESET");
    EXPECT_EQ(textes[0].Alignement, AlignCentre);
    EXPECT_EQ(textes[0].Points[0], TPoint(100, 200));
    EXPECT_EQ(textes[0].Police.Couleur, clBlue);
    EXPECT_EQ(textes[1].Texte, "1");
    EXPECT_EQ(textes[1].Alignement, AlignGauche);
    EXPECT_EQ(textes[1].Points[0], TPoint(120, 110));
    // The overline follows the name, centred on it, in its colour.
    const auto lignes = C.Appels(gaLigne);
    ASSERT_EQ(lignes.size(), 2u);  // the pin, then the overline
    TCanvasEnregistreur mesure;
    AffecterPoliceCanvas(mesure, b->PoliceNom);
    const int w = mesure.LargeurTexte(QStringLiteral("RESET"));
    ASSERT_GT(w, 0);
    EXPECT_EQ(lignes[1].Points, (std::vector<TPoint>{TPoint(100 - w / 2, 200), TPoint(100 + w / 2, 200)}));
    EXPECT_EQ(lignes[1].Stylo.Couleur, clBlue);

    // Name alignments by side, horizontal and turned.
    struct Cas
    {
        TSens sens;
        int horizontal;
        int tourne;
    };
    for (const Cas& k : {Cas{haut, AlignCentre, AlignDroite}, Cas{bas, AlignCentre, AlignGauche},
                         Cas{droite, AlignDroite, AlignCentre}, Cas{gauche, AlignGauche, AlignCentre},
                         Cas{centre, AlignGauche, AlignGauche}}) {
        b->Sens = k.sens;
        b->Genre = TGenreBroche::simpl;
        b->PoliceNom.Angle = 0;
        C.Vider();
        DessinerNomBroche(C, *b);
        ASSERT_EQ(C.Appels(gaTexte).size(), 1u);
        EXPECT_EQ(C.Appels(gaTexte)[0].Alignement, k.horizontal) << int(k.sens);
        b->PoliceNom.Angle = 90;
        C.Vider();
        DessinerNomBroche(C, *b);
        ASSERT_EQ(C.Appels(gaTexteVertical).size(), 1u);
        EXPECT_EQ(C.Appels(gaTexteVertical)[0].Entier2, k.tourne) << int(k.sens);
    }

    // A turned negated name on a top pin is overlined along its length.
    b->Sens = haut;
    b->Genre = TGenreBroche::negat;
    b->PoliceNom.Angle = 90;
    C.Vider();
    DessinerNomBroche(C, *b);
    ASSERT_EQ(C.Appels(gaLigne).size(), 1u);
    EXPECT_EQ(C.Appels(gaLigne)[0].Points, (std::vector<TPoint>{TPoint(100, 200 + w), TPoint(100, 200)}));

    // Names and numbers hidden by the symbol.
    s.Divers.AfficherNomBroche = false;
    s.Divers.AfficherNumeroBroche = false;
    C.Vider();
    DessinerBroche(C, *b, &s);
    EXPECT_TRUE(Textes(C).isEmpty());
}

TEST_F(DessinSymbole, MiniDessins)
{
    // Cell of 10 x 5 pixels at (100, 100): height 500 gives u = 50, c = 5.
    auto dessiner = [this](TMicroDessin d) {
        C.Vider();
        DessinerMiniDessin(C, TMiniDessin(d, TPoint(1000, 1000), TPoint(500, 500), QStringLiteral("&")));
        QStringList l;
        for (const TAppelCanvas& a : C.Appels())
            l << a.Description().section(QLatin1Char(';'), 0, 0);
        return l;
    };
    EXPECT_EQ(dessiner(mdTriangle1), QStringList{"Polyligne (100,100) (150,125) (100,150) (100,100)"});
    EXPECT_EQ(dessiner(mdTrigger),
              (QStringList{"Polyligne (150,100) (115,100) (115,150)", "Polyligne (100,150) (135,150) (135,100)"}));
    EXPECT_EQ(dessiner(mdC_O), (QStringList{"Polyligne (100,150) (150,150)",
                                            "Polyligne (125,150) (150,125) (125,100) (100,125) (125,150)"}));
    EXPECT_EQ(dessiner(mdAna), (QStringList{"Polyligne (100,150) (100,125)", "Polyligne (150,150) (150,125)",
                                            "Arc [100,100,150,150] (150,125) (100,125)"}));
    EXPECT_EQ(dessiner(mdInfini), (QStringList{"Polyligne (100,100) (135,125) (100,150) (100,100)",
                                               "Ellipse [160,100,210,150]", "Ellipse [210,100,260,150]"}));
    const auto lignes = C.Appels();
    EXPECT_EQ(lignes[0].Stylo, (TStyloCanvas{clGreen, 2, psSolid, {}}));
    EXPECT_EQ(lignes[1].Pinceau.Style, bsClear);
    EXPECT_TRUE(dessiner(TMicroDessin(42)).isEmpty());

    // A text pictogram: its own font, the pen's colour, the height of the
    // cell; negated for PDF with the text factor.
    dessiner(mdTexte);
    ASSERT_EQ(C.Appels(gaTexte).size(), 1u);
    TAppelCanvas t = C.Appels(gaTexte)[0];
    EXPECT_EQ(t.Texte, "&");
    EXPECT_EQ(t.Points[0], TPoint(100, 100));
    EXPECT_EQ(t.Police, (TPoliceCanvas{QStringLiteral("Arial ferolane"), 50, 0, clGreen, 0}));
    EXPECT_EQ(t.Alignement, AlignGauche | AlignHaut);
    DebuterPasseDessin(ParamCanvasPasse(scPDF, 10, 0, 0));
    dessiner(mdTexte);
    EXPECT_EQ(C.Appels(gaTexte)[0].Police.Hauteur, -44);  // round(50 x 0.882)
}

namespace {

/// A master symbol whose table lies at (2000, 1000): 200 pixels right, 100
/// down; rows 20 pixels (font height 200).
struct Maitre
{
    TSymbole s;
    Maitre()
    {
        MasquerChamps(s);
        s.RefCroiseModif().Nature = nMaitre;
        s.RefCroiseModif().Tableau.Pos = TPoint(2000, 1000);
        s.RefCroiseModif().Tableau.nbY = 9;  // stale: the drawing counts its own rows
    }
    TRefCroise* Ref(bool libre, TPosRefCroise sens, const char* position)
    {
        TRefCroise* r = Ajouter<TRefCroise>(s.LRe);
        r->Libre = libre;
        r->Esclave.TypNoNc = sens;
        r->Esclave.Position = QString::fromUtf8(position);
        return r;
    }
};

}  // namespace

TEST_F(DessinSymbole, TableauRefCroisePlacees)
{
    Maitre m;
    m.Ref(false, pNO, "2.A");
    m.Ref(true, pNC, "libre");
    m.Ref(false, pNC, "3.B");
    TRefCroise* plusieurs = m.Ref(false, pNO, "ignoré");
    plusieurs->Contacts.Plusieurs = true;
    Ajouter<TContact>(plusieurs->Contacts.LCt, pNO, QStringLiteral("13"), 0, QStringLiteral("4.C"));
    Ajouter<TContact>(plusieurs->Contacts.LCt, pNC, QStringLiteral("21"), 0, QStringLiteral("4.D"));
    m.s.RefCroiseModif().Affichage = aTableau;
    m.s.RefCroiseModif().Tableau.nbX = 5;

    DessinerTableauRefCroise(C, m.s);
    QStringList textes;
    for (const TAppelCanvas& a : C.Appels(gaTexte))
        textes << QStringLiteral("%1 %2,%3 %4")
                      .arg(a.Texte)
                      .arg(a.Points[0].X)
                      .arg(a.Points[0].Y)
                      .arg(a.Alignement == AlignDroite ? "droite" : "gauche");
    // NC left of x + 1 mm, NO right of x - 1 mm, each column counting its rows.
    EXPECT_EQ(textes, (QStringList{"NC 210,100 gauche", "NO 190,100 droite", "2.A 190,120 droite", "3.B 210,120 gauche",
                                   "4.C 190,140 droite", "4.D 210,140 gauche"}));
    // Three rows: the cross down three rows, the header rule, then the frame.
    QStringList traits;
    for (const TAppelCanvas& a : C.Appels())
        if (a.Genre != gaTexte)
            traits << a.Description().section(QLatin1Char(';'), 0, 1);
    EXPECT_EQ(traits, (QStringList{"Ligne (200,100) (200,160); stylo $000000 1 psSolid",
                                   "Ligne (100,120) (300,120); stylo $000000 1 psSolid",
                                   "Rectangle [100,100,300,160]; stylo $000000 1 psSolid"}));
    EXPECT_EQ(C.Appels(gaRectangle)[0].Pinceau.Style, bsClear);
    EXPECT_EQ(NbLigneTableauRefCroise(m.s), 3);
    // The symbol keeps its stored count: drawing changes nothing.
    EXPECT_EQ(m.s.RefCroise().Tableau.nbY, 9);

    // Shown as a list: rows one under the other, no lines.
    m.s.RefCroiseModif().Affichage = aListe;
    C.Vider();
    DessinerTableauRefCroise(C, m.s);
    EXPECT_EQ(Textes(C), (QStringList{"2.A", "3.B", "4.C", "4.D"}));
    EXPECT_EQ(C.Appels(gaTexte)[3].Points[0], TPoint(200, 160));
    EXPECT_EQ(C.Appels().size(), 4u);
    EXPECT_EQ(NbLigneTableauRefCroise(m.s), 4);

    // Masked: nothing.
    m.s.RefCroiseModif().Affichage = aMasque;
    C.Vider();
    DessinerTableauRefCroise(C, m.s);
    EXPECT_TRUE(C.Appels().empty());

    // Only a master with ATableau draws its table.
    m.s.RefCroiseModif().Affichage = aCroix;
    C.Vider();
    DessinerChampsSymbole(C, m.s, false, false);
    EXPECT_TRUE(C.Appels().empty());
    m.s.RefCroiseModif().Nature = nEsclave;
    DessinerChampsSymbole(C, m.s, false, true);
    EXPECT_TRUE(C.Appels().empty());
    m.s.RefCroiseModif().Nature = nMaitre;
    DessinerChampsSymbole(C, m.s, false, true);
    EXPECT_EQ(C.Appels(gaLigne).size(), 2u);
}

TEST_F(DessinSymbole, TableauContactsEtMotifs)
{
    Maitre m;
    // Nothing placed and contacts hidden: neither texts nor lines.
    m.Ref(true, pNO, "K1");
    DessinerTableauRefCroise(C, m.s);
    EXPECT_TRUE(C.Appels().empty());
    EXPECT_EQ(NbLigneTableauRefCroise(m.s), 9);

    // The contacts shown: free references too, terminals of a several-contact
    // reference.
    m.s.RefCroiseModif().Contact.Afficher = true;
    TRefCroise* plusieurs = m.Ref(true, pNO, "K2");
    plusieurs->Contacts.Plusieurs = true;
    Ajouter<TContact>(plusieurs->Contacts.LCt, pNC, QStringLiteral("21-22"), 0, QStringLiteral("pos"));
    m.s.RefCroiseModif().Tableau.Trait.StyleL = pPoint1;
    m.s.RefCroiseModif().Tableau.Trait.Width = 30;
    m.s.RefCroiseModif().Tableau.nbX = 1;
    m.s.RefCroiseModif().Affichage = aTableau;
    DessinerTableauRefCroise(C, m.s);
    EXPECT_EQ(Textes(C), (QStringList{"NC", "NO", "K1", "21-22"}));
    EXPECT_EQ(NbLigneTableauRefCroise(m.s), 2);
    // A dashed frame: four sides of dashes, no rectangle.
    EXPECT_TRUE(C.Appels(gaRectangle).empty());
    int hauteurMax = 0;
    for (const TAppelCanvas& a : C.Appels(gaLigne)) {
        EXPECT_EQ(a.Stylo.Largeur, 3);
        hauteurMax = std::max({hauteurMax, a.Points[0].Y, a.Points[1].Y});
    }
    EXPECT_EQ(hauteurMax, 140);  // two rows of 20 pixels under y = 100

    // As a list, each reference writes its slave's position on its own row.
    m.s.RefCroiseModif().Affichage = aListe;
    C.Vider();
    DessinerTableauRefCroise(C, m.s);
    EXPECT_EQ(Textes(C), (QStringList{"K1", "K2"}));
    EXPECT_EQ(C.Appels(gaTexte)[1].Points[0], TPoint(200, 120));
    EXPECT_EQ(NbLigneTableauRefCroise(m.s), 9);
}

TEST_F(DessinSymbole, ApercuAjuste)
{
    // A symbol whose box is a single point: scale 5 on both axes, then
    // min(5, 100 div 3) x 0.75 = 3.75, under 100 / 8.
    TSymbole point;
    MasquerChamps(point);
    Ajouter<TBroche>(point.LBr, QStringLiteral("1"), TPoint(500, 500), TPoint(500, 500), TPoint(500, 500),
                     TGenreBroche::simpl, centre, QString(), 0, entree, eNone, tNone, prNone);
    EXPECT_DOUBLE_EQ(ZoomSymboleApercu(point, 100, 100), 3.75);

    // A 40 x 20 mm body in a 200 x 100 box: 5 pixels per mm on both axes,
    // three quarters of it. A small body is capped by W / 8, a box narrower
    // than 3 pixels by W div 3 and the floor 0.001.
    TSymbole s;
    s.Champ[1].Text = QStringLiteral("R1");
    Ajouter<TContour>(s.LCo, TPoint(1000, 1000), TPoint(5000, 3000));
    s.Divers.Fichier = TDossierFichier{QStringLiteral("Passifs"), QStringLiteral("Résistance")};
    EXPECT_DOUBLE_EQ(ZoomSymboleApercu(s, 200, 100), 3.75);
    TSymbole petit;
    Ajouter<TContour>(petit.LCo, TPoint(0, 0), TPoint(200, 200));
    EXPECT_DOUBLE_EQ(ZoomSymboleApercu(petit, 200, 100), 25.0);
    EXPECT_DOUBLE_EQ(ZoomSymboleApercu(petit, 2, 100), 0.001);

    const TPoint origine = s.Origine;
    DessinerSymboleApercu(C, s, TPoint(7, 3), TPoint(200, 100), TPoint(4, 2), true);
    EXPECT_EQ(ParamCanvas, ParamCanvasApercuSymbole(3.75, 7, 3));
    EXPECT_EQ(ParamSymbole, ParamSymboleApercu);
    // Background box, the contour centred in the box, the file name; no field.
    const auto appels = C.Appels();
    ASSERT_EQ(appels.size(), 3u);
    EXPECT_EQ(appels[0].Description().toStdString(),
              "Rectangle [0,0,204,102]; stylo $646464 1 psSolid; pinceau $E1FFFF bsSolid");
    // The box (1000, 1000)-(5000, 3000) centred in (10, 10)-(5333, 2667),
    // halves toward zero: it starts at (671, 338), then 3.75 pixels per mm
    // and the offset (7, 3).
    EXPECT_EQ(appels[1].Genre, gaLigne);
    EXPECT_EQ(appels[1].Points[0], TPoint(Round(671 * 0.0375) + 7, Round(338 * 0.0375) + 3));
    EXPECT_EQ(appels[2].Texte, QStringLiteral("Résistance"));
    EXPECT_EQ(appels[2].Points[0], TPoint(100, 2));
    EXPECT_EQ(appels[2].Alignement, AlignCentre);
    EXPECT_EQ(appels[2].Police.Style, fsBold);
    // The symbol itself did not move.
    EXPECT_EQ(s.Origine, origine);
    EXPECT_EQ(s.LCo.Objet<TContour>(0)->A1, TPoint(1000, 1000));

    // A name wider than the box wraps at spaces, 12 pixels apart.
    s.Divers.Fichier.Fichier = QStringLiteral("Amplificateur opérationnel double alimentation");
    C.Vider();
    DessinerSymboleApercu(C, s, TPoint(), TPoint(60, 60), TPoint(), false);
    EXPECT_EQ(Textes(C), (QStringList{"Amplificateur", "opérationnel", "double", "alimentation"}));
    const auto lignes = C.Appels(gaTexte);
    for (size_t k = 0; k < lignes.size(); ++k)
        EXPECT_EQ(lignes[k].Points[0], TPoint(30, 2 + 12 * int(k)));
    EXPECT_TRUE(C.Appels(gaRectangle).empty());
}

TEST_F(DessinSymbole, CoordonneesAuxLimitesSansException)
{
    // A symbol read with points at the ends of the integer range: each part
    // that cannot be placed on the output is left out; the drawing never
    // throws.
    TSymbole s;
    Ajouter<TContour>(s.LCo, TPoint(INT_MIN, INT_MIN), TPoint(INT_MAX, INT_MAX));
    Ajouter<TContour>(s.LCo, TPoint(0, 0), TPoint(1000, 0));
    AjouterBroche(s, TPoint(INT_MAX, INT_MAX), gauche, TGenreBroche::neglc);
    s.Champ[1].Pos = TPoint(INT_MIN, INT_MAX);
    s.Champ[1].Text = QStringLiteral("R1");
    s.Champ[1].Visible = true;
    EXPECT_NO_THROW(DessinerSymbole(C, s, true, true, true, 0));
    EXPECT_FALSE(C.Appels(gaLigne).empty());
    // At 1000 pixels per mm the far points leave the pixel range: the small
    // contour is still drawn.
    C.Vider();
    ParamCanvas.Zoom = 1000;
    EXPECT_NO_THROW(DessinerSymbole(C, s, true, true, true, 0));
    ASSERT_EQ(C.Appels(gaLigne).size(), 1u);
    EXPECT_EQ(C.Appels(gaLigne)[0].Points[1].X - C.Appels(gaLigne)[0].Points[0].X, 10000);
    C.Vider();
    EXPECT_NO_THROW(DessinerSymboleApercu(C, s, TPoint(), TPoint(200, 100), TPoint(), true));
    EXPECT_FALSE(C.Appels(gaRectangle).empty());
}

TEST(ImageSvgSymbole, DessineeDeSesSeulesDonnees)
{
    // The picture of a symbol names a file: the renderer gets the drawing
    // without it.
    QTemporaryDir dossier;
    QImage rouge(10, 10, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    const QString png = dossier.filePath(QStringLiteral("rouge.png"));
    ASSERT_TRUE(rouge.save(png));
    const QStringList lignes{
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='10'>",
        "<rect width='20' height='10' fill='green'/>",
        "<image width='20' height='10' xlink:href='" + png + "'/></svg>"};
    const TGraphiqueSVG a(lignes);
    ASSERT_NE(a.Rendu(), nullptr);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        a.Rendu()->render(&p);
    }
    EXPECT_EQ(image.pixelColor(10, 5), QColor(0, 128, 0));
    // Symbols holding the same picture share one renderer.
    const TGraphiqueSVG b(lignes);
    EXPECT_EQ(b.Rendu(), a.Rendu());
    const std::unique_ptr<TGraphiqueSVG> copie = a.Copier();
    EXPECT_EQ(copie->Rendu(), a.Rendu());
    EXPECT_EQ(TGraphiqueSVG(QStringList{"pas du svg"}).Rendu(), nullptr);
}
