// The editor window's own drawers on the recording canvas: what each kind
// draws in each draw mode, and the cases that go wrong easily (another
// sheet, the highlight mode, hidden supply pins, pin marks, gate letters,
// hatched circles, wire and bus widths, junction size, label outlines and
// texts, ghosts of texts, rounded rectangles, dimensions).

#include "editor/boitestexte.h"
#include "editor/ecran.h"

#include "model/canvasenregistreur.h"
#include "model/paramcanvas.h"
#include "schematic/dessinsymbole.h"
#include "schematic/vre.h"

#include "support/etatprogramme.h"
#include "test_ecran_feuille.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Qt::StringLiterals;

constexpr TColor Fond = 0xFFFFFF;
constexpr TColor Brillance = 0x00FFFF;

/// Zoom 2: 10 pixels per mm, a model point's pixel is a tenth of it.
class DessinEcran : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        InitOptions(Options);
        Options.Couleur[0] = Fond;
        Options.Couleur[11] = Brillance;
        Options.CarreBr = false;
        for (int f = 0; f < 2; ++f)
            Sch.ListFo.Add(new TFolio(QStringLiteral("F%1").arg(f + 1), QStringLiteral("0%1").arg(f + 1), f, 2));
        Echelle.Zoom = 2;
    }
    TDessinEcran Dessin() { return TDessinEcran(E, Echelle, Sch); }
    std::vector<TAppelCanvas> Appels(TGenreAppel g) const { return Enr.Appels(g); }

    TSchema Sch;
    TEchelleEcran Echelle;
    TCanvasEnregistreur Enr;
    TCanvasEcran E{Enr};
};

/// A symbol with a body line, a pin of that kind on its left, fields 1
/// and 2 and a picture.
std::unique_ptr<TSymbole> Symbole(TGenreBroche genre, TTypeBrocheF typeF = entree)
{
    auto s = std::make_unique<TSymbole>();
    s->LCo.Add(new TContour(TPoint(1000, 1000), TPoint(1000, 3000), clBlue));
    s->LBr.Add(new TBroche("1", TPoint(400, 2000), TPoint(1100, 1900), TPoint(500, 1700), genre, gauche,
                           QStringLiteral("CK"), 600, typeF, eNone, tNone, prNone));
    s->Champ[1] = TChamp{QStringLiteral("U1"), TPoint(1000, 500), true, PoliceDefaut, 0};
    s->Champ[2] = TChamp{QStringLiteral("7474"), TPoint(1000, 3200), true, PoliceDefaut, 0};
    s->ImageSVG.Present = true;
    s->ImageSVG.Pos = TPoint(1200, 1200);
    s->ImageSVG.L = 400;
    s->ImageSVG.H = 200;
    s->ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(LignesSvgEssai());
    return s;
}

QStringList Textes(const std::vector<TAppelCanvas>& appels)
{
    QStringList t;
    for (const TAppelCanvas& a : appels)
        t.append(a.Texte);
    return t;
}

TEST_F(DessinEcran, UneAutreFeuilleNeDessineRien)
{
    QTemporaryDir d;
    auto doc = FeuilleEcranEssai(d.path());
    // Every object of the sheet moved to the second sheet.
    for (TListObjet* l : std::initializer_list<TListObjet*>{&doc->ListS, &doc->ListF, &doc->ListE, &doc->ListJ,
                                                            &doc->ListLa, &doc->ListDst, &doc->ListDat, &doc->ListDcb,
                                                            &doc->ListT, &doc->ListZt, &doc->ListZn})
        for (int i = 0; i < l->Count(); ++i)
            if (auto* o = dynamic_cast<TAvecFolio*>((*l)[i]))
                o->SetFolio(1);
    for (int i = 0; i < doc->ListLo.Count(); ++i)
        doc->ListLo.LogoDV(i)->Folio = 1;
    const TVRE vre(1, TPoint(100, 100), stop, QStringLiteral("x"), QString());
    for (int mode : {0, 1, 2, 4}) {
        for (bool cadre : {false, true}) {
            TDessinEcran dessin(E, Echelle, *doc);
            dessin.DessinerListes(ListesDocument(*doc), mode, cadre);
            dessin.DessinerMarqueVRE(vre);
            EXPECT_TRUE(Enr.Appels().empty()) << mode << " " << Enr.Journal().join(u'\n').toStdString();
        }
    }
    // Back on the active sheet, every list draws.
    doc->Dive.FActif = 1;
    TDessinEcran(E, Echelle, *doc).DessinerListes(ListesDocument(*doc), 2, false);
    EXPECT_GT(Enr.Appels().size(), 100u);
}

TEST_F(DessinEcran, SymboleEnSurbrillance)
{
    auto s = Symbole(TGenreBroche::simpl);
    Dessin().DessinerSymbole(*s, 4);
    // Body and pin in the highlight colour; no picture, no pin name or
    // number; the fields in the highlight colour.
    EXPECT_TRUE(Appels(gaImage).empty());
    for (const TAppelCanvas& l : Appels(gaLigne))
        EXPECT_EQ(l.Stylo.Couleur, Brillance) << l.Description().toStdString();
    EXPECT_EQ(Appels(gaLigne).size(), 2u);  // the contour and the pin
    const auto t = Appels(gaTexte);
    EXPECT_EQ(Textes(t), (QStringList{QStringLiteral("U1"), QStringLiteral("7474")}));
    for (const TAppelCanvas& a : t)
        EXPECT_EQ(a.Police.Couleur, Brillance);
    EXPECT_EQ(E.ModeStylo(), pmCopy);

    // In its own colours the picture, the pin's name and number come too.
    Enr.Vider();
    Dessin().DessinerSymbole(*s, 2);
    EXPECT_EQ(Appels(gaImage).size(), 1u);
    EXPECT_EQ(Textes(Appels(gaTexte)),
              (QStringList{QStringLiteral("CK"), QStringLiteral("1"), QStringLiteral("U1"), QStringLiteral("7474")}));
    EXPECT_EQ(Appels(gaLigne)[1].Stylo.Couleur, Options.Couleur[2]);
    // The ghost: the picture's outline only, no text.
    Enr.Vider();
    Dessin().DessinerSymbole(*s, 0);
    EXPECT_TRUE(Appels(gaTexte).empty());
    ASSERT_EQ(Appels(gaRectangle).size(), 1u);
    EXPECT_EQ(Appels(gaRectangle)[0].Rect, TRectPixel(120, 120, 160, 140));
    EXPECT_EQ(E.ModeStylo(), pmNot);
}

TEST_F(DessinEcran, BrocheAlimentationCachee)
{
    auto s = Symbole(TGenreBroche::alim);
    s->ImageSVG.Present = false;
    s->Divers.AfficherAlim = false;
    for (int mode : {1, 2, 4}) {
        Enr.Vider();
        Dessin().DessinerSymbole(*s, mode);
        // Only the body line; the pin has neither line, name nor number.
        EXPECT_EQ(Appels(gaLigne).size(), 1u) << mode;
        EXPECT_FALSE(Textes(Appels(gaTexte)).contains(QStringLiteral("CK"))) << mode;
        EXPECT_FALSE(Textes(Appels(gaTexte)).contains(QStringLiteral("1"))) << mode;
    }
    s->Divers.AfficherAlim = true;
    Enr.Vider();
    Dessin().DessinerSymbole(*s, 2);
    EXPECT_EQ(Appels(gaLigne).size(), 2u);
}

TEST_F(DessinEcran, TextesDUnSymboleSelonLeurAttribut)
{
    // A symbol's texts on screen by their attribute: those that stay off
    // paper ("Invisible [Encadré]", "Invisible [Grisé]") show as a visible
    // one does, "Invisible [Caché]" not at all; the ghost shows none. Paper
    // shows the visible one only.
    const std::pair<const char*, TAttributTexte> attributs[] = {{"Visible", atVisible},
                                                                {"Encadré", atInvisible_E},
                                                                {"Grisé", atInvisible_G},
                                                                {"Caché", atInvisible_C}};
    // The symbol with the four texts one below the other from x.
    const auto symbole = [&](int x) {
        auto s = Symbole(TGenreBroche::simpl);
        s->ImageSVG.Present = false;
        int y = 1200;
        for (const auto& [nom, attribut] : attributs) {
            auto* t = new TTexte(0, TPoint(x, y += 400), QString::fromUtf8(nom), QString(), 0, PoliceDefaut);
            t->Attribut.Valeur = attribut;
            s->LTe.Add(t);
        }
        return s;
    };
    auto s = symbole(1200);
    const QStringList montres{u"Visible"_s, u"Encadré"_s, u"Grisé"_s};
    const QStringList miens = montres + QStringList{u"Caché"_s};
    const struct
    {
        int Mode;
        TColor Couleur;
    } cas[] = {{2, PoliceDefaut.Color}, {1, Fond}, {4, Brillance}, {0, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Mode);
        Enr.Vider();
        Dessin().DessinerSymbole(*s, c.Mode);
        QStringList ecrits;
        for (const TAppelCanvas& a : Appels(gaTexte))
            if (miens.contains(a.Texte)) {
                ecrits << a.Texte;
                EXPECT_EQ(a.Police.Couleur, c.Couleur) << a.Texte.toStdString();
            }
        EXPECT_EQ(ecrits, c.Mode == 0 ? QStringList() : montres) << Enr.Journal().join(u'\n').toStdString();
    }
    // A symbol whose body lies out of view still shows its texts the same way.
    Enr.Vider();
    Dessin().DessinerTexteSymbole(*s->LTe.Texte(2), 2);
    ASSERT_EQ(Appels(gaTexte).size(), 1u);
    EXPECT_EQ(Appels(gaTexte)[0].Texte, u"Grisé"_s);
    // Drawn on the window: a view that shows the texts (from x = 600 pixels)
    // and not the body (x = 100 pixels) holds the very pixels a view of the
    // whole symbol shows there, in each draw mode.
    auto loin = symbole(6000);
    for (int mode : {2, 1, 4, 0}) {
        SCOPED_TRACE(testing::Message() << "body out of view, mode " << mode);
        const auto dessiner = [&](QSize taille, TPoint defilement) {
            QImage image(taille, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QPainter p(&image);
            TCanvasEcran ecran(p);
            TEchelleEcran echelle = Echelle;
            echelle.Defilement = defilement;
            TDessinEcran(ecran, echelle, Sch).DessinerSymbole(*loin, mode);
            return image;
        };
        const QImage vue = dessiner(QSize(300, 400), TPoint(500, 0));
        const QImage tout = dessiner(QSize(800, 400), TPoint(0, 0));
        EXPECT_TRUE(vue == tout.copy(500, 0, 300, 400)) << "the view differs from the whole symbol's";
        QImage vide(vue.size(), vue.format());
        vide.fill(Qt::gray);
        EXPECT_EQ(vue == vide, mode == 0) << "the texts drawn in the view";
    }

    // Paper and PDF: the visible text alone.
    DebuterPasseDessin(ParamCanvasPasse(scImpression, 10, 0, 0));
    TCanvasEnregistreur papier;
    DessinerSymbole(papier, *s, true, true, true, 0);
    QStringList imprimes;
    for (const TAppelCanvas& a : papier.Appels(gaTexte))
        if (miens.contains(a.Texte))
            imprimes << a.Texte;
    EXPECT_EQ(imprimes, QStringList{u"Visible"_s});
}

TEST_F(DessinEcran, MarquesDesBroches)
{
    // P = (40, 200), L = 60, Taille 4, Pas 10: h = 20, e = 40, k = 15.
    struct Cas
    {
        TGenreBroche genre;
        TTypeBrocheF typeF;
        std::vector<std::vector<TPoint>> polylignes;
        std::vector<std::pair<TPoint, TPoint>> lignes;  // after the pin line
    };
    const std::vector<TPoint> negation{{100, 200}, {80, 180}, {80, 200}};
    const std::vector<TPoint> horloge{{100, 185}, {115, 200}, {100, 215}};
    const Cas cas[] = {
        {TGenreBroche::simpl, entree, {}, {}},
        {TGenreBroche::negat, entree, {negation}, {}},
        {TGenreBroche::negat, sortie, {}, {{{80, 200}, {100, 180}}}},
        {TGenreBroche::clock, entree, {horloge}, {}},
        {TGenreBroche::neglc, entree, {negation, horloge}, {}},
    };
    for (const Cas& k : cas) {
        Enr.Vider();
        auto s = Symbole(k.genre, k.typeF);
        Dessin().DessinerBroche(*s, *s->LBr.Broche(0), 2);
        const auto lignes = Appels(gaLigne);
        ASSERT_GE(lignes.size(), 1u);
        EXPECT_EQ(lignes[0].Points, (std::vector<TPoint>{{40, 200}, {100, 200}}));
        EXPECT_EQ(lignes[0].Stylo.Largeur, 2);  // Pas div 4
        std::vector<std::pair<TPoint, TPoint>> autres;
        for (size_t i = 1; i < lignes.size(); ++i)
            if (lignes[i].Stylo.Couleur == Options.Couleur[2])
                autres.emplace_back(lignes[i].Points[0], lignes[i].Points[1]);
        EXPECT_EQ(autres, k.lignes) << int(k.genre);
        std::vector<std::vector<TPoint>> poly;
        for (const TAppelCanvas& a : Appels(gaPolyligne))
            poly.push_back(a.Points);
        EXPECT_EQ(poly, k.polylignes) << int(k.genre);
    }
    // The square on the free end: (Taille x Pas) div 8 each side.
    Options.CarreBr = true;
    Enr.Vider();
    auto s = Symbole(TGenreBroche::simpl);
    Dessin().DessinerBroche(*s, *s->LBr.Broche(0), 2);
    ASSERT_EQ(Appels(gaRectangle).size(), 1u);
    EXPECT_EQ(Appels(gaRectangle)[0].Rect, TRectPixel(35, 195, 45, 205));
    EXPECT_EQ(Appels(gaRectangle)[0].Pinceau.Couleur, Options.Couleur[2]);
}

TEST_F(DessinEcran, NomDeBrocheAlignementEtBarre)
{
    struct Cas
    {
        TSens sens;
        int angle;
        int align;
        bool barreVerticale;
    };
    const Cas cas[] = {
        {haut, 0, AlignCentre, false},   {bas, 0, AlignCentre, false},    {droite, 0, AlignDroite, false},
        {gauche, 0, AlignGauche, false}, {haut, 90, AlignDroite, true},   {bas, 90, AlignGauche, true},
        {droite, 45, AlignCentre, true}, {gauche, 90, AlignCentre, true}, {sensNonValide, 0, AlignGauche, false},
    };
    for (const Cas& k : cas) {
        Enr.Vider();
        TBroche b("1", TPoint(0, 0), TPoint(1000, 1000), TPoint(0, 0), TGenreBroche::negat, k.sens,
                  QStringLiteral("RESET"), 600, entree, eNone, tNone, prNone);
        b.PoliceNom.Angle = k.angle;
        Dessin().DessinerNomBroche(b, 2);
        const auto t = Appels(gaTexte);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].Alignement & 6, k.align) << k.sens << " " << k.angle;
        EXPECT_EQ(t[0].Police.Orientation, k.angle ? 900 : 0);
        EXPECT_EQ(t[0].Points[0], TPoint(100, 100));
        const auto l = Appels(gaLigne);
        if (k.sens == sensNonValide) {
            EXPECT_TRUE(l.empty());
            continue;
        }
        ASSERT_EQ(l.size(), 1u);
        const int w = TailleTexteEcran(PoliceEcran(b.PoliceNom, Echelle, 0), b.Nom).X;
        EXPECT_EQ(l[0].Points[0].X == l[0].Points[1].X, k.barreVerticale);
        const int longueur = std::abs(l[0].Points[1].X - l[0].Points[0].X)
                             + std::abs(l[0].Points[1].Y - l[0].Points[0].Y);
        EXPECT_NEAR(longueur, w, 1) << k.sens;
        EXPECT_EQ(l[0].Stylo.Largeur, 1);  // Pas div 10
    }
    // Names and numbers are never ghosts nor highlights.
    TBroche b("1", TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), TGenreBroche::negat, haut, QStringLiteral("A"), 600,
              entree, eNone, tNone, prNone);
    Enr.Vider();
    for (int mode : {0, 4}) {
        Dessin().DessinerNomBroche(b, mode);
        Dessin().DessinerNumBroche(b, mode);
    }
    EXPECT_TRUE(Enr.Appels().empty());
}

TEST_F(DessinEcran, LettreDePorteSurLeChampUn)
{
    auto s = Symbole(TGenreBroche::simpl);
    s->ImageSVG.Present = false;
    s->LPo.Add(new TPorte());
    s->LPo.Add(new TPorte());
    s->Divers.PorteActive = 1;
    s->Champ[3] = TChamp{QStringLiteral("hidden"), TPoint(0, 0), false, PoliceDefaut, 0};
    for (int n = 1; n <= 3; ++n)
        Dessin().DessinerChamp(*s, n, 2);
    EXPECT_EQ(Textes(Appels(gaTexte)), (QStringList{QStringLiteral("U1[B]"), QStringLiteral("7474")}));
    // Nothing in the ghost mode.
    Enr.Vider();
    Dessin().DessinerChamp(*s, 1, 0);
    EXPECT_TRUE(Enr.Appels().empty());
}

TEST_F(DessinEcran, ArcsEtCercles)
{
    struct Cas
    {
        int debut, fin;
        TArcStyle style;
        TGenreAppel genre;
        TBrushStyle brosse;
    };
    const Cas cas[] = {
        {0, 360, asDiagCross, gaEllipse, bsDiagCross},  // full hatched circle
        {45, 405, asCross, gaEllipse, bsCross},        {0, 90, asHorizontal, gaCamembert, bsHorizontal},
        {0, 90, asPle, gaCamembert, bsSolid},          {0, 90, asExt, gaArc, bsClear},
    };
    for (const Cas& k : cas) {
        Enr.Vider();
        TArc a(TPoint(1000, 1000), 500, k.debut, k.fin, 20, k.style);
        a.Color = clRed;
        Dessin().DessinerArc(a, 2);
        const auto v = Appels(k.genre);
        ASSERT_EQ(v.size(), 1u) << k.style;
        EXPECT_EQ(v[0].Rect, TRectPixel(50, 50, 150, 150));
        EXPECT_EQ(v[0].Pinceau.Style, k.brosse);
        EXPECT_EQ(v[0].Stylo.Couleur, clRed);
        EXPECT_EQ(v[0].Stylo.Largeur, 2);
        if (k.genre != gaEllipse) {
            EXPECT_EQ(v[0].Points[0], TPoint(150, 100));
        }
    }
    // With its radii: the arc then start - centre - end.
    Enr.Vider();
    Dessin().DessinerArc(TArc(TPoint(1000, 1000), 500, 0, 90, 20, asCam), 2);
    ASSERT_EQ(Appels(gaPolyligne).size(), 1u);
    EXPECT_EQ(Appels(gaPolyligne)[0].Points, (std::vector<TPoint>{{150, 100}, {100, 100}, {100, 50}}));
}

TEST_F(DessinEcran, FilsBusEtJonctions)
{
    TFilBus fil(TPoint(0, 0), TPoint(1000, 0), ::fil, 0);
    TFilBus bus(TPoint(0, 0), TPoint(1000, 0), ::bus, 0);
    Dessin().DessinerFilBus(fil, 2);
    Dessin().DessinerFilBus(bus, 2);
    auto l = Appels(gaLigne);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Stylo.Largeur, 2);
    EXPECT_EQ(l[1].Stylo.Largeur, 5);
    EXPECT_EQ(l[0].Stylo.Couleur, Options.Couleur[5]);
    EXPECT_EQ(l[1].Stylo.Couleur, Options.Couleur[9]);
    // Below 4 pixels per mm a wire has the thinnest pen.
    Echelle.Zoom = 0.7;
    Enr.Vider();
    Dessin().DessinerFilBus(fil, 2);
    Dessin().DessinerFilBus(bus, 2);
    l = Appels(gaLigne);
    EXPECT_EQ(l[0].Stylo.Largeur, 0);
    EXPECT_EQ(l[1].Stylo.Largeur, 1);

    // Junctions: 1 mm by default, 2 mm with the factor 2 at every zoom.
    TJonction j(TPoint(1000, 1000));
    for (double zoom : {2.0, 6.0}) {
        Echelle.Zoom = zoom;
        const int pas = Echelle.Pas();
        const TPoint c = Echelle.VersEcran(TPoint(1000, 1000));
        Options.Jonction.Affichage = TOptionJonction{false, 1.0};
        Enr.Vider();
        Dessin().DessinerJonction(j, 2);
        Options.Jonction.Affichage = TOptionJonction{true, 2.0};
        Dessin().DessinerJonction(j, 2);
        const auto e = Appels(gaEllipse);
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].Rect, TRectPixel(c.X - pas / 2, c.Y - pas / 2, c.X + pas / 2, c.Y + pas / 2));
        EXPECT_EQ(e[1].Rect, TRectPixel(c.X - pas, c.Y - pas, c.X + pas, c.Y + pas)) << zoom;
        EXPECT_EQ(e[1].Pinceau.Couleur, Options.Couleur[6]);
    }
}

TEST_F(DessinEcran, TexteDesEntreesDeBus)
{
    // a1 = (100, 100), a2 = (120, 200) or sideways; f = 4 x 10 div 2 = 20;
    // h = the font height (300 -> 30 pixels).
    struct Cas
    {
        TSens sens;
        TPoint a1, a2;
        int angle;
        TPoint ancre;
    };
    const Cas cas[] = {
        {haut, {1000, 1000}, {1200, 2000}, 0, {100, 220}},   {bas, {1000, 2000}, {1200, 1000}, 0, {100, 220}},
        {droite, {1000, 1000}, {2000, 1200}, 0, {120, 70}},  {gauche, {2000, 1000}, {1000, 1200}, 0, {120, 70}},
        {haut, {1000, 1000}, {1200, 2000}, 90, {70, 80}},    {bas, {1000, 2000}, {1200, 1000}, 90, {70, 80}},
        {droite, {1000, 1000}, {2000, 1200}, 90, {120, 70}},
    };
    for (const Cas& k : cas) {
        Enr.Vider();
        TEntreBus e(k.a1, k.a2, QStringLiteral("D0"), 4);
        e.Sens = k.sens;
        e.Police.Haut = 300;
        e.Police.Angle = k.angle;
        Dessin().DessinerEntreBus(e, 2);
        const auto t = Appels(gaTexte);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].Points[0], k.ancre) << k.sens << " " << k.angle;
        ASSERT_EQ(Appels(gaPolyligne).size(), 1u);
        EXPECT_EQ(Appels(gaPolyligne)[0].Points[1], Echelle.VersEcran(e.PointCoude()));
    }
    // The ghost has no text.
    Enr.Vider();
    Dessin().DessinerEntreBus(TEntreBus(TPoint(0, 0), TPoint(0, 1000), QStringLiteral("D"), 4), 0);
    EXPECT_TRUE(Appels(gaTexte).empty());
}

TEST_F(DessinEcran, Labels)
{
    // Font 400: H = TailleEcran(300) = 30, a = 15, b = 7; P = (100, 100).
    TLabele simple(TPoint(1000, 1000), QStringLiteral("NET"), la_sim, 400);
    Dessin().DessinerLabel(simple, 2, false);
    EXPECT_TRUE(Appels(gaPolyligne).empty());
    EXPECT_TRUE(Appels(gaRectangle).empty());
    ASSERT_EQ(Appels(gaTexte).size(), 1u);
    EXPECT_EQ(Appels(gaTexte)[0].Points[0], TPoint(100, 70));  // just above its anchor
    EXPECT_EQ(Appels(gaTexte)[0].Police.Hauteur, 30);

    // Entry shape: 11a long however long the text; the text overflows.
    Enr.Vider();
    TLabele entree(TPoint(1000, 1000), QStringLiteral("A_VERY_LONG_NET_NAME"), la_E_D, 400);
    Dessin().DessinerLabel(entree, 2, false);
    const auto p = Appels(gaPolyligne);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Points, (std::vector<TPoint>{{107, 115}, {250, 115}, {265, 100}, {250, 85}, {107, 85}, {107, 115}}));
    EXPECT_EQ(Appels(gaLigne)[0].Points, (std::vector<TPoint>{{100, 100}, {107, 100}}));
    EXPECT_EQ(Appels(gaTexte)[0].Points[0], TPoint(115, 85));
    EXPECT_GT(TailleTexteEcran(PoliceEcran(entree.Police, Echelle, 0), entree.Text).X, 165);
    EXPECT_EQ(p[0].Stylo.Largeur, 2);  // H div 12

    // The simple rectangle grows with the text.
    Enr.Vider();
    TLabele droite(TPoint(1000, 1000), QStringLiteral("N1"), la_siD, 400);
    Dessin().DessinerLabel(droite, 2, false);
    TPoliceCanvas police = PoliceEcran(droite.Police, Echelle, 0);
    police.Hauteur = 30;
    const int w = TailleTexteEcran(police, droite.Text).X;
    EXPECT_EQ(Appels(gaRectangle)[0].Rect, TRectPixel(107, 85, 122 + w, 115));

    // The frame flag: the anchor cross only.
    Enr.Vider();
    Dessin().DessinerLabel(entree, 0, true);
    EXPECT_TRUE(Appels(gaTexte).empty());
    EXPECT_EQ(Appels(gaLigne).size(), 3u);  // the stub and the cross
    EXPECT_EQ(Appels(gaLigne)[1].Points, (std::vector<TPoint>{{90, 90}, {110, 110}}));
}

TEST_F(DessinEcran, TextesLibres)
{
    TTexte t(0, TPoint(1000, 1000), QStringLiteral("Bonjour"), QString(), AlignCentre, PoliceDefaut);
    // A ghost without the frame flag draws nothing.
    Dessin().DessinerTexte(t, 0, false);
    EXPECT_TRUE(Enr.Appels().empty());
    // The frame: the measured box, inverted.
    Dessin().DessinerTexte(t, 0, true);
    ASSERT_EQ(Appels(gaPolyligne).size(), 1u);
    const auto cadre = PlacerTexte(t, Echelle).Cadre();
    EXPECT_EQ(Appels(gaPolyligne)[0].Points, (std::vector<TPoint>{cadre[0], cadre[1], cadre[2], cadre[3], cadre[0]}));
    EXPECT_EQ(E.ModeStylo(), pmNot);
    // Any angle is honoured.
    Enr.Vider();
    t.Police.Angle = 45;
    Dessin().DessinerTexte(t, 2, false);
    EXPECT_EQ(Appels(gaTexte)[0].Police.Orientation, 450);
    EXPECT_EQ(Appels(gaTexte)[0].Alignement & 6, AlignCentre);

    // A title-block field shows its value for the active sheet; its frame is
    // measured on its text.
    Enr.Vider();
    TTexte champ(0, TPoint(0, 0), QStringLiteral("{Folio}"), QString(), 0, PoliceDefaut);
    champ.IndexChamp = 0;
    Sch.Dive.FActif = 1;
    champ.SetFolio(1);
    Dessin().DessinerTexte(champ, 2, false);
    EXPECT_EQ(Appels(gaTexte)[0].Texte, QStringLiteral("2"));
    Dessin().DessinerTexte(champ, 0, true);
    const TPoint taille = TailleTexteEcran(PoliceEcran(champ.Police, Echelle, 0), QStringLiteral("{Folio}"));
    EXPECT_EQ(Appels(gaPolyligne)[0].Points[2], taille);
}

TEST_F(DessinEcran, DessinsSansTexte)
{
    TTraitStyle s;
    s.ColorT = clBlue;
    s.Width = 30;
    // A rounded rectangle below 400 is an ellipse, at 400 and more rounded.
    TDessinDsT petit(0, dst_recA, TPoint(0, 0), TPoint(2000, 399), s);
    TDessinDsT grand(0, dst_recA, TPoint(0, 0), TPoint(2000, 400), s);
    for (int mode : {0, 2}) {
        Enr.Vider();
        Dessin().DessinerDst(petit, mode);
        Dessin().DessinerDst(grand, mode);
        ASSERT_EQ(Appels(gaEllipse).size(), 1u) << mode;
        EXPECT_EQ(Appels(gaEllipse)[0].Rect, TRectPixel(0, 0, 200, 40));
        ASSERT_EQ(Appels(gaRectangleArrondi).size(), 1u);
        EXPECT_EQ(Appels(gaRectangleArrondi)[0].Entier1, 40);  // 4 x Pas
        EXPECT_EQ(Appels(gaRectangleArrondi)[0].Stylo.Largeur, 3);
    }
    // An arc drawing goes through the arc drawer, its radius from ColorInt.
    Enr.Vider();
    TDessinDsT arc(0, dst_arcPle, TPoint(1000, 1000), TPoint(0, 90), s);
    arc.Style.ColorInt = 500;
    Dessin().DessinerDst(arc, 2);
    ASSERT_EQ(Appels(gaCamembert).size(), 1u);
    EXPECT_EQ(Appels(gaCamembert)[0].Rect, TRectPixel(50, 50, 150, 150));
    // A rectangle: filled, then its four sides; dotted sides from a dotted pen.
    Enr.Vider();
    s.BrushInt = bsSolid;
    s.ColorInt = clYellow;
    s.StyleR = psSolid;
    Dessin().DessinerDst(TDessinDsT(0, dst_rect, TPoint(0, 0), TPoint(1000, 500), s), 2);
    ASSERT_EQ(Appels(gaRectangle).size(), 1u);
    EXPECT_EQ(Appels(gaRectangle)[0].Pinceau.Couleur, clYellow);
    EXPECT_EQ(Appels(gaRectangle)[0].Stylo.Style, psClear);
    EXPECT_EQ(Appels(gaLigne).size(), 4u);
}

TEST_F(DessinEcran, DessinsAvecTexte)
{
    TDessinDaT d(0);
    d.A1 = TPoint(0, 1000);
    d.A2 = TPoint(1000, 1000);
    d.PosT = TPoint(500, 1100);
    d.Text = QStringLiteral("30 mm");
    d.Style.ColorT = clRed;
    for (TDessinAvecTexte genre : {dat_flCs, dat_flCc}) {
        Enr.Vider();
        d.Tipe = genre;
        Dessin().DessinerDat(d, 2, false);
        ASSERT_EQ(Enr.Appels().size(), 1u) << genre;
        EXPECT_EQ(Enr.Appels()[0].Genre, gaTexte);
        EXPECT_EQ(Enr.Appels()[0].Points[0], TPoint(50, 110));
    }
    // A double arrow: the line and two heads of 2 mm.
    Enr.Vider();
    d.Tipe = dat_flD;
    Dessin().DessinerDat(d, 2, false);
    EXPECT_EQ(Appels(gaLigne).size(), 1u);
    const auto f = Appels(gaPolygone);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].Points, (std::vector<TPoint>{{100, 100}, {80, 90}, {80, 110}}));
    EXPECT_EQ(f[1].Points, (std::vector<TPoint>{{0, 100}, {20, 90}, {20, 110}}));
    EXPECT_EQ(f[0].Pinceau.Couleur, clRed);
    EXPECT_EQ(f[0].Pinceau.Style, bsSolid);
}

TEST_F(DessinEcran, FlechesSelonLaPente)
{
    struct Cas
    {
        TPoint s, t;
        std::vector<TPoint> triangle;
    };
    const TPoint T(100, 100);
    const Cas cas[] = {
        {{100, 0}, T, {T, {95, 90}, {105, 90}}},      // down
        {{100, 200}, T, {T, {95, 110}, {105, 110}}},  // up
        {{0, 100}, T, {T, {90, 95}, {90, 105}}},      // right
        {{200, 100}, T, {T, {110, 95}, {110, 105}}},  // left
        {{0, 0}, T, {T, {88, 96}, {96, 88}}},         // slope 1: u = v = round(3.535) = 4
        {{200, 200}, T, {T, {112, 104}, {104, 112}}}, {{0, 200}, T, {T, {96, 112}, {88, 104}}},  // slope -1
    };
    for (const Cas& k : cas) {
        Enr.Vider();
        Dessin().DessinerFleche(k.s, k.t, clRed, 2, bsSolid, 5);
        ASSERT_EQ(Appels(gaPolygone).size(), 1u);
        EXPECT_EQ(Appels(gaPolygone)[0].Points, k.triangle) << k.s.X << "," << k.s.Y;
    }
    Enr.Vider();
    Dessin().DessinerFleche(T, T, clRed, 2, bsSolid, 5);
    EXPECT_TRUE(Enr.Appels().empty());
}

TEST_F(DessinEcran, ZonesDeTousNombresDePoints)
{
    TZoneDessin z;
    z.Color = clGreen;
    z.Style = bsBDiagonal;
    for (int i = 0; i < 250; ++i)
        z.LPt.AddPoint(TPoint(i * 10, (i % 2) * 100));
    Dessin().DessinerZoneSymbole(z, 2);
    const auto p = Appels(gaPolygone);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Points.size(), 251u);
    EXPECT_EQ(p[0].Points.back(), p[0].Points.front());
    EXPECT_EQ(p[0].Pinceau.Style, bsBDiagonal);
    EXPECT_EQ(p[0].Pinceau.Couleur, clGreen);
    // A zone without points draws nothing.
    Enr.Vider();
    Dessin().DessinerZoneSymbole(TZoneDessin(), 2);
    EXPECT_TRUE(Enr.Appels().empty());
}

TEST_F(DessinEcran, ContoursPointillesPersonnels)
{
    // The user's dash draws on screen as on paper: black and red pieces in
    // own colours, the pen's colour when erasing or highlighting.
    TContour c(TPoint(0, 0), TPoint(3000, 0), clBlue);
    c.Style = pPointBiColor;
    Dessin().DessinerConnexion(c, 2);
    std::set<TColor> couleurs;
    for (const TAppelCanvas& a : Appels(gaLigne))
        couleurs.insert(a.Stylo.Couleur);
    EXPECT_EQ(couleurs, (std::set<TColor>{clBlack, clRed}));
    for (int mode : {1, 4}) {
        Enr.Vider();
        Dessin().DessinerConnexion(c, mode);
        ASSERT_FALSE(Appels(gaLigne).empty());
        for (const TAppelCanvas& a : Appels(gaLigne))
            EXPECT_EQ(a.Stylo.Couleur, mode == 1 ? Fond : Brillance);
    }
}

TEST_F(DessinEcran, ImagesNotesEtZones)
{
    QTemporaryDir d;
    // A missing file: its frame and name with " ?" in every mode, inverted.
    TLogoDV absente(1000, 500, d.path() + QStringLiteral("/x/absente.png"), 0);
    for (int mode : {0, 1, 2, 4}) {
        Enr.Vider();
        Dessin().DessinerLogo(absente, mode);
        ASSERT_EQ(Appels(gaRectangle).size(), 1u);
        EXPECT_EQ(Appels(gaRectangle)[0].Rect, TRectPixel(0, 0, 100, 50));
        ASSERT_EQ(Appels(gaTexte).size(), 1u);
        EXPECT_EQ(Appels(gaTexte)[0].Texte, QStringLiteral("absente.png ?"));
        EXPECT_EQ(Appels(gaTexte)[0].Points[0], TPoint(50, 0));
        EXPECT_EQ(E.ModeStylo(), pmNot);
    }
    // A note: its box of 4.8 x 8 mm; the picture, status and title.
    TZoneNote n(0);
    n.Pos = TPoint(1000, 1000);
    n.Note.Statut = {2, true};
    n.Note.Titre = {QStringLiteral("Voir"), true};
    Enr.Vider();
    Dessin().DessinerNote(n, 2);
    ASSERT_EQ(Appels(gaImage).size(), 1u);
    EXPECT_EQ(Appels(gaImage)[0].Rect, TRectPixel(100, 100, 148, 180));
    const auto t = Appels(gaTexte);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Points[0], TPoint(148, 100));
    EXPECT_TRUE(t[0].Police.Style & fsBold);
    EXPECT_EQ(t[1].Texte, QStringLiteral("Voir"));
    EXPECT_EQ(t[1].Points[0], TPoint(148, 138));
    EXPECT_TRUE(t[1].Police.Style & fsItalic);
    Enr.Vider();
    Dessin().DessinerNote(n, 0);
    EXPECT_EQ(Enr.Appels().size(), 1u);
    // A text zone: one line under the other; its frame is its box.
    TZoneTexte z(0);
    z.Pos = TPoint(1000, 1000);
    z.AlignH = AlignDroite;
    z.Line = {QStringLiteral("un"), QStringLiteral("deux")};
    Enr.Vider();
    Dessin().DessinerZoneTexte(z, 2, false);
    ASSERT_EQ(Appels(gaTexte).size(), 2u);
    const int h = HauteurLigneEcran(PoliceEcran(z.Police, Echelle, 0));
    EXPECT_EQ(Appels(gaTexte)[1].Points[0], TPoint(100, 100 + h));
    EXPECT_EQ(Appels(gaTexte)[1].Alignement & 6, AlignDroite);
    Enr.Vider();
    Dessin().DessinerZoneTexte(z, 0, true);
    ASSERT_EQ(Appels(gaRectangle).size(), 1u);
    EXPECT_EQ(Appels(gaRectangle)[0].Rect, RectZoneTexteEcran(z, Echelle));
    EXPECT_EQ(RectZoneTexteEcran(z, Echelle).Bottom - RectZoneTexteEcran(z, Echelle).Top, 2 * h);
}

TEST_F(DessinEcran, OrigineEtMarquesDeVerification)
{
    Sch.Dive.Origine = TPoint(1000, 2000);
    Dessin().DessinerOrigine(clFuchsia);
    const auto l = Appels(gaLigne);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Points, (std::vector<TPoint>{{80, 180}, {120, 220}}));
    EXPECT_EQ(l[0].Stylo.Couleur, clFuchsia);
    EXPECT_EQ(l[0].Stylo.Largeur, 2);
    Enr.Vider();
    TVRE v(0, TPoint(1000, 1000), stop, QStringLiteral("Un|Deux"), QString());
    v.Index = 7;
    Dessin().DessinerMarqueVRE(v);
    ASSERT_EQ(Appels(gaEllipse).size(), 1u);
    EXPECT_EQ(Appels(gaEllipse)[0].Rect, TRectPixel(90, 90, 110, 110));
    EXPECT_EQ(Appels(gaEllipse)[0].Stylo.Couleur, TColor(0x0000FF));
    const auto t = Appels(gaTexte);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Texte, QStringLiteral("7"));
    EXPECT_EQ(t[0].Police.Hauteur, 40);
    EXPECT_EQ(t[1].Points[0], TPoint(130, 100));
    EXPECT_EQ(t[2].Points[0], TPoint(130, 120));
    EXPECT_EQ(t[2].Police.Hauteur, 20);
}

TEST_F(DessinEcran, CourbesAvecFleches)
{
    TDessinCourbe c(0, TPoint(0, 1000), TPoint(2000, 1000));
    c.Pc1 = TPoint(500, 1000);
    c.Pc2 = TPoint(1500, 1000);
    c.Extrem1 = TCourbeExtremite{beFleche01, 300};
    c.Extrem2 = TCourbeExtremite{beFleche02, 300};
    c.Color = clRed;
    Dessin().DessinerCourbe(c, 2, true);
    ASSERT_EQ(Appels(gaPolyBezier).size(), 1u);
    EXPECT_EQ(Appels(gaRectangle).size(), 2u);  // the control points
    const auto f = Appels(gaPolygone);
    ASSERT_EQ(f.size(), 2u);
    // Straight curve: heads of size 30 along it, open at A1, filled at A2.
    EXPECT_EQ(f[0].Points, (std::vector<TPoint>{{0, 100}, {60, 70}, {60, 130}}));
    EXPECT_EQ(f[0].Pinceau.Style, bsClear);
    EXPECT_EQ(f[1].Points, (std::vector<TPoint>{{200, 100}, {140, 70}, {140, 130}}));
    EXPECT_EQ(f[1].Pinceau.Style, bsSolid);
}

}  // namespace

namespace {

TEST_F(DessinEcran, LesPixelsDUnTexteRestentDansSaBoite)
{
    // Picking uses the boxes of boitestexte.h: every pixel a text writes
    // lies in its box, for every way a text is placed, and the box is not
    // larger than the text's measure.
    TPolice police = PoliceDefaut;
    police.Haut = 500;
    std::vector<TTexteEcran> textes;
    for (int angle : {0, 90, 45, 300}) {
        for (int align : {AlignGauche, AlignDroite, AlignCentre}) {
            TPolice p = police;
            p.Angle = angle;
            textes.push_back(
                PlacerTexte(TTexte(0, TPoint(2000, 2000), QStringLiteral("Wg ÉÀ 42"), QString(), align, p), Echelle));
            textes.push_back(PlacerChamp(TChamp{QStringLiteral("R12"), TPoint(2000, 2000), true, p, align},
                                         QStringLiteral("R12[A]"), Echelle));
        }
    }
    for (TSens sens : {haut, bas, droite, gauche}) {
        for (int angle : {0, 90}) {
            TBroche b("12", TPoint(0, 0), TPoint(2000, 2000), TPoint(2000, 2000), TGenreBroche::simpl, sens,
                      QStringLiteral("CLK"), 600, entree, eNone, tNone, prNone);
            b.PoliceNom = police;
            b.PoliceNom.Angle = angle;
            textes.push_back(PlacerNomBroche(b, Echelle));
        }
    }
    for (TTypeLabel genre : {la_sim, la_siG, la_ESG}) {
        TLabele l(TPoint(2000, 2000), QStringLiteral("DATA"), genre, 500);
        textes.push_back(PlacerTexteLabel(l, Echelle));
    }
    for (const TTexteEcran& t : textes) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            TCanvasEcran ecran(p);
            ecran->SetPolice(t.Police);
            EcrireTexte(ecran, t.Ancre, t.Align, t.Texte);
        }
        const TRectPixel b = t.Boite();
        int dehors = 0, dedans = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    // One pixel of slack for the rounding of a turned box.
                    if (x < b.Left - 1 || x > b.Right + 1 || y < b.Top - 1 || y > b.Bottom + 1)
                        ++dehors;
                    else
                        ++dedans;
                }
        EXPECT_EQ(dehors, 0) << t.Texte.toStdString() << " " << t.Police.Orientation << " " << t.Align;
        EXPECT_GT(dedans, 0);
    }
}

}  // namespace

namespace {

TEST_F(DessinEcran, MiniDessins)
{
    // At (1000, 2000), height 1000: P = (100, 200), u = 100 div 10 = 10.
    const TPoint taille(1000, 1000);
    auto tracer = [&](TMicroDessin genre, int mode = 2) {
        Enr.Vider();
        Dessin().DessinerMiniDessin(TMiniDessin(genre, TPoint(1000, 2000), taille, QStringLiteral("&")), mode);
    };
    tracer(mdTriangle1);
    ASSERT_EQ(Appels(gaPolyligne).size(), 1u);
    EXPECT_EQ(Appels(gaPolyligne)[0].Points, (std::vector<TPoint>{{100, 200}, {200, 250}, {100, 300}, {100, 200}}));
    EXPECT_EQ(Appels(gaPolyligne)[0].Stylo.Couleur, Options.Couleur[3]);
    EXPECT_EQ(Appels(gaPolyligne)[0].Stylo.Largeur, 2);
    EXPECT_EQ(Appels(gaPolyligne)[0].Pinceau.Style, bsClear);
    tracer(mdTrigger);
    ASSERT_EQ(Appels(gaPolyligne).size(), 2u);
    EXPECT_EQ(Appels(gaPolyligne)[1].Points, (std::vector<TPoint>{{100, 300}, {170, 300}, {170, 200}}));
    tracer(mdAna);
    ASSERT_EQ(Appels(gaArc).size(), 1u);
    EXPECT_EQ(Appels(gaArc)[0].Rect, TRectPixel(100, 200, 200, 300));
    EXPECT_EQ(Appels(gaArc)[0].Points, (std::vector<TPoint>{{200, 250}, {100, 250}}));
    tracer(mdInfini);
    ASSERT_EQ(Appels(gaEllipse).size(), 2u);
    EXPECT_EQ(Appels(gaEllipse)[1].Rect, TRectPixel(320, 200, 420, 300));
    tracer(mdC_O);
    EXPECT_EQ(Appels(gaPolyligne).size(), 2u);
    tracer(mdNum);
    EXPECT_EQ(Appels(gaPolyligne).size(), 4u);
    // The text kind: its own height as the unit, never as a ghost.
    tracer(mdTexte);
    ASSERT_EQ(Appels(gaTexte).size(), 1u);
    EXPECT_EQ(Appels(gaTexte)[0].Police.Nom, PoliceMiniDessin);
    EXPECT_EQ(Appels(gaTexte)[0].Police.Hauteur, 100);
    EXPECT_EQ(Appels(gaTexte)[0].Points[0], TPoint(100, 200));
    EXPECT_EQ(Appels(gaTexte)[0].Police.Couleur, Options.Couleur[3]);
    tracer(mdTexte, 0);
    EXPECT_TRUE(Enr.Appels().empty());
    tracer(mdTexte, 4);
    EXPECT_EQ(Appels(gaTexte)[0].Police.Couleur, Brillance);
}

}  // namespace
