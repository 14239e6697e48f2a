// The editor window's drawers on its real drawing area: every ghost drawn
// twice leaves the picture byte for byte, highlights are painted and
// cleared, SVG pictures are drawn from their visible part only.

#include "childessai.h"
#include "test_ecran_feuille.h"

#include "editor/ecran.h"
#include "foundation/ui/scrollboxpaint.h"

#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

class FenetreEcran : public ChildTest
{
protected:
    std::unique_ptr<TChild> Ouvrir()
    {
        const QString doc = Chemin(QStringLiteral("ecran.dv5"));
        auto s = FeuilleEcranEssai(Sortie.path());
        s->FileName = doc;
        s->EcrireFichier();
        auto c = Creer(3, doc);
        c->resize(1600, 1000);
        QApplication::processEvents();
        c->ChangerZoom(1, false, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        Peindre(*c);
        return c;
    }
    static QImage Peindre(TChild& c)
    {
        c.SB->Invalider();
        QApplication::processEvents();
        return c.SB->Image().copy();
    }
};

TEST_F(FenetreEcran, FantomeDessineDeuxFoisRestaureLImage)
{
    auto c = Ouvrir();
    const TSchema& s = *c->Sch;
    using Dessin = std::function<void(TDessinEcran&)>;
    std::vector<std::pair<QString, Dessin>> dessins;
    auto chaque = [&](const TListObjet& l, const QString& nom, auto dessin) {
        for (int i = 0; i < l.Count(); ++i)
            dessins.emplace_back(nom + QString::number(i), [&l, i, dessin](TDessinEcran& d) { dessin(d, l[i]); });
    };
    chaque(s.ListS, "symbole", [](TDessinEcran& d, TAncetre* o) { d.DessinerSymbole(*static_cast<TSymbole*>(o), 0); });
    chaque(s.ListF, "fil", [](TDessinEcran& d, TAncetre* o) { d.DessinerFilBus(*static_cast<TFilBus*>(o), 0); });
    chaque(s.ListE, "entrée", [](TDessinEcran& d, TAncetre* o) { d.DessinerEntreBus(*static_cast<TEntreBus*>(o), 0); });
    chaque(s.ListJ, "jonction",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerJonction(*static_cast<TJonction*>(o), 0); });
    chaque(s.ListLa, "label",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerLabel(*static_cast<TLabele*>(o), 0, false); });
    chaque(s.ListLa, "label cadre",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerLabel(*static_cast<TLabele*>(o), 0, true); });
    chaque(s.ListT, "texte cadre",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerTexte(*static_cast<TTexte*>(o), 0, true); });
    chaque(s.ListDst, "dst", [](TDessinEcran& d, TAncetre* o) { d.DessinerDst(*static_cast<TDessinDsT*>(o), 0); });
    chaque(s.ListDat, "dat",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerDat(*static_cast<TDessinDaT*>(o), 0, true); });
    chaque(s.ListDcb, "courbe",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerCourbe(*static_cast<TCustomCourbe*>(o), 0, true); });
    chaque(s.ListLo, "image", [](TDessinEcran& d, TAncetre* o) { d.DessinerLogo(*static_cast<TLogoDV*>(o), 0); });
    chaque(s.ListZt, "zone",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerZoneTexte(*static_cast<TZoneTexte*>(o), 0, true); });
    chaque(s.ListZn, "note", [](TDessinEcran& d, TAncetre* o) { d.DessinerNote(*static_cast<TZoneNote*>(o), 0); });
    chaque(s.ListZn, "cadre note",
           [](TDessinEcran& d, TAncetre* o) { d.DessinerCadreNote(*static_cast<TZoneNote*>(o), true); });
    ASSERT_GT(dessins.size(), 40u);

    const QImage avant = c->SB->Image().copy();
    for (const auto& [nom, dessin] : dessins) {
        c->DessinerSurEcran(dessin);
        // A simple label's ghost is its text alone, which ghosts never show.
        if (nom != QStringLiteral("label0")) {
            EXPECT_NE(c->SB->Image(), avant) << nom.toStdString();
        }
        c->DessinerSurEcran(dessin);
        ASSERT_EQ(c->SB->Image(), avant) << nom.toStdString();
    }
    // The whole document as one ghost, over itself.
    auto tout = [&](TDessinEcran& d) { d.DessinerListes(ListesDocument(s), 0, true); };
    c->DessinerSurEcran(tout);
    c->DessinerSurEcran(tout);
    EXPECT_EQ(c->SB->Image(), avant);
}

TEST_F(FenetreEcran, SurbrillancePeinteEtEffacee)
{
    auto c = Ouvrir();
    // The wire from (2400, 6800) to (6000, 6800): at zoom 1, y = 340.
    const TFilBus* f = nullptr;
    for (int i = 0; i < c->Sch->ListF.Count(); ++i) {
        const TFilBus* g = c->Sch->ListF.Objet<TFilBus>(i);
        if (g->A1 == TPoint(2400, 6800))
            f = g;
    }
    ASSERT_TRUE(f);
    const QPoint p(250 - c->PositionH(), 340 - c->PositionV());
    auto couleur = [&] { return Peindre(*c).pixel(p); };
    EXPECT_EQ(couleur(), CouleurVersQColor(Options.Couleur[5]).rgb());
    c->LFilBrille.Add(const_cast<TFilBus*>(f));
    c->LSymBrille.Add(c->Sch->ListS[0]);
    EXPECT_EQ(couleur(), CouleurVersQColor(Options.Couleur[11]).rgb());
    c->MenuEffacerSurbrillance();
    EXPECT_TRUE(c->LFilBrille.IsVide());
    EXPECT_TRUE(c->LSymBrille.IsVide());
    EXPECT_EQ(c->Sch->ListF.Count(), 7);  // emptied, never freed
    EXPECT_EQ(couleur(), CouleurVersQColor(Options.Couleur[5]).rgb());
    // Only the asked lists are emptied.
    c->LFilBrille.Add(const_cast<TFilBus*>(f));
    c->LSymBrille.Add(c->Sch->ListS[0]);
    c->ViderSurbrillance(true, false);
    EXPECT_TRUE(c->LSymBrille.IsVide());
    EXPECT_FALSE(c->LFilBrille.IsVide());
}

TEST_F(FenetreEcran, ImageSvgDeSaPartieVisible)
{
    ViderCacheSvgEcran();
    QSvgRenderer svg(LignesSvgEssai().join(u'\n').toUtf8());
    ASSERT_TRUE(svg.isValid());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A picture far larger than any bitmap: only the part seen is rendered,
    // here the middle of the disc at its centre.
    const TRectPixel enorme(-2'000'000, -1'000'000, 2'000'000, 1'000'000);
    for (int fois = 0; fois < 2; ++fois) {
        QPainter p(&image);
        TCanvasEcran E(p);
        DessinerSvgEcran(E, enorme, svg, false);
    }
    EXPECT_EQ(TailleCacheSvgEcran(), 1);  // the second drawing came from the cache
    EXPECT_EQ(image.pixel(100, 50), qRgb(0, 0, 0xFF));
    {
        // Another size is another picture; a proportional one is centred.
        QPainter p(&image);
        TCanvasEcran E(p);
        image.fill(Qt::white);
        p.end();
    }
    {
        QPainter p(&image);
        TCanvasEcran E(p);
        DessinerSvgEcran(E, TRectPixel(0, 0, 200, 40), svg, true);
    }
    EXPECT_EQ(TailleCacheSvgEcran(), 2);
    EXPECT_EQ(image.pixel(100, 20), qRgb(0, 0, 0xFF));       // the disc in the middle
    EXPECT_EQ(image.pixel(10, 20), qRgb(0xFF, 0xFF, 0xFF));  // beside the fitted drawing

    // The window at zoom 300 paints the symbol's picture.
    auto c = Ouvrir();
    c->ChangerZoom(300, false, false);
    // The picture runs from (10400, 2200) to (12400, 3200), 15 pixels per
    // model unit: its middle at (171000, 40500), the disc's centre.
    c->SB->horizontalScrollBar()->setValue(171000 - 800);
    c->SB->verticalScrollBar()->setValue(40500 - 500);
    ASSERT_EQ(c->PositionH(), 170200);
    const QImage vue = Peindre(*c);
    EXPECT_EQ(vue.pixel(800, 500), qRgb(0, 0, 0xFF));
}

}  // namespace

namespace {

class ZoneVue : public ChildTest
{
};

TEST_F(ZoneVue, CeQuiNePeutSeVoirNEstPasDessine)
{
    // A small view of the sheet draws exactly the pixels a much larger view
    // shows there: whatever is left out because it lies outside could not
    // have shown, at any scroll position and zoom. (A few pixels along the
    // picture's edge are the rasteriser's: a shape cut by the edge may end
    // one pixel differently.)
    QTemporaryDir d;
    auto s = FeuilleEcranEssai(d.path());
    for (double zoom : {1.0, 2.0, 4.0}) {
        for (TPoint defilement : {TPoint(0, 0), TPoint(300, 150), TPoint(700, 420), TPoint(1200, 40)}) {
            auto dessiner = [&](QImage& image, TPoint decalage) {
                image.fill(Qt::white);
                QPainter p(&image);
                TCanvasEcran E(p);
                TEchelleEcran echelle{zoom};
                echelle.Defilement = decalage;
                TDessinEcran dessin(E, echelle, *s);
                dessin.DessinerListes(ListesDocument(*s), 2, false);
            };
            QImage petite(400, 300, QImage::Format_RGB32);
            dessiner(petite, defilement);
            QImage grande(2000, 1500, QImage::Format_RGB32);
            dessiner(grande, TPoint(defilement.X - 800, defilement.Y - 600));
            const QImage partie = grande.copy(800, 600, 400, 300);
            QRect diff;
            for (int y = 4; y < 296; ++y)
                for (int x = 4; x < 396; ++x)
                    if (petite.pixel(x, y) != partie.pixel(x, y))
                        diff |= QRect(x, y, 1, 1);
            EXPECT_TRUE(diff.isNull()) << zoom << " " << defilement.X << "," << defilement.Y << ": pixels differ in ("
                                       << diff.left() << "," << diff.top() << ")-(" << diff.right() << ","
                                       << diff.bottom() << ")";
        }
    }
}

}  // namespace
