// Pictures of the editor window's own drawing of a sheet holding every kind
// of object, at zoom 1 and 4, each beside the same view drawn by the print
// path, for a person to compare. Written only when DRAVOLIN_CAPTURE names a
// folder (run under xvfb-run -a -s "-screen 0 1600x1000x24").

#include "childessai.h"
#include "test_ecran_feuille.h"

#include "foundation/ui/scrollboxpaint.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/vre.h"

#include <QDir>
#include <QScrollBar>

namespace {

class CaptureEcran : public ChildTest
{
};

/// The same view through the print path, as the window painted before it
/// had drawers of its own.
QImage VueImpression(TChild& c, QSize taille)
{
    // The background is filled with Options.Couleur[0], as the window's background. The pass is
    // set up for screen scale at the window's step, DebuterPasseDessin runs, and ParamSymbole is
    // set, all before folio 0 is drawn onto the picture.
    QImage image(taille, QImage::Format_RGB32);
    image.fill(CouleurVersQColor(Options.Couleur[0]));
    TCanvasPainter canvas(&image);
    // The scroll positions are negated so the part of the sheet scrolled into view lands at pixel
    // (0, 0).
    TParamCanvas etat = ParamCanvasPasse(scEcran, c.GetPasReal(), -c.PositionH(), -c.PositionV());
    etat.CouleurFond = Options.Couleur[0];
    etat.CouleurDefaut = Options.Couleur[1];
    etat.Jonction = Options.Jonction.Affichage;
    DebuterPasseDessin(etat);
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], Options.CarreBr};
    // Folio 0 is drawn with an empty record list and default preview options.
    TRecordListSch r;
    TOptionApercuFolio option;
    DessinerFolio(*c.Sch, r, option, 0, canvas);
    return image;
}

TEST_F(CaptureEcran, EcranEtImpression)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    // An empty or unset variable skips the test, so ordinary runs write nothing.
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    const QString doc = Chemin(QStringLiteral("ecran.dv5"));
    {
        auto s = FeuilleEcranEssai(Sortie.path());
        s->FileName = doc;
        s->EcrireFichier();
    }
    auto c = Creer(3, doc);
    c->resize(1000, 700);
    // Events are processed so the resize takes effect before any view is drawn.
    QApplication::processEvents();
    // A highlighted net and two rule-check markers.
    for (int i = 0; i < c->Sch->ListF.Count(); ++i) {
        const TFilBus* f = c->Sch->ListF.Objet<TFilBus>(i);
        if (f->Tipe == fil && f->A1.Y == 6800 && f->A2.Y == 6800)
            c->LFilBrille.Add(c->Sch->ListF[i]);
    }
    c->LJonBrille.Add(c->Sch->ListJ[0]);
    c->ListVRE.Add(new TVRE(0, TPoint(12000, 4000), aver, QStringLiteral("Broche non reliée|U1.5"), QString()));
    c->ListVRE.Add(new TVRE(0, TPoint(2000, 9000), stop, QStringLiteral("Conflit de sorties"), QString()));
    // The markers get indexes 1 and 2 after they are added.
    c->ListVRE.Objet<TVRE>(0)->Index = 1;
    c->ListVRE.Objet<TVRE>(1)->Index = 2;

    // Each view is a zoom, a horizontal and a vertical scroll value, and a file-name suffix. Zoom
    // 1.0 formats as "1", giving ecran_zoom1.png, ecran_zoom1_bas.png, ecran_zoom4.png and
    // ecran_zoom4_dessins.png.
    const std::tuple<double, int, int, const char*> vues[] = {{1.0, 0, 0, ""},
                                                              {1.0, 0, 400, "_bas"},
                                                              {4.0, 400, 250, ""},
                                                              {4.0, 2750, 1950, "_dessins"}};
    for (const auto& [zoom, h, v, suffixe] : vues) {
        c->ChangerZoom(zoom, false, false);
        c->SB->horizontalScrollBar()->setValue(h);
        c->SB->verticalScrollBar()->setValue(v);
        // The window is invalidated and events processed so its picture is repainted at the new
        // zoom and scroll before it is copied.
        c->SB->Invalider();
        QApplication::processEvents();
        // The window's picture is cut to the client area, and the print view is made the same
        // size.
        const QImage ecran = c->SB->Image().copy(0, 0, c->ClientWidth(), c->ClientHeight());
        const QImage impression = VueImpression(*c, ecran.size());
        // The screen is on the left and the print view on the right, at x = width + 8, with an
        // 8-pixel grey gap between.
        QImage double_(ecran.width() * 2 + 8, ecran.height(), QImage::Format_RGB32);
        double_.fill(Qt::darkGray);
        QPainter p(&double_);
        p.drawImage(0, 0, ecran);
        p.drawImage(ecran.width() + 8, 0, impression);
        p.end();
        const QString fichier = dossier + QStringLiteral("/ecran_zoom%1%2.png").arg(zoom).arg(QLatin1String(suffixe));
        // A failed save stops the test at that view.
        ASSERT_TRUE(double_.save(fichier)) << fichier.toStdString();
    }
}

TEST_F(CaptureEcran, TextesDUnSymboleSelonLeurAttribut)
{
    // A symbol carrying a text of each attribute: on screen all but the
    // hidden one; on paper the visible one.
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    const QString doc = Chemin(QStringLiteral("attributs.dv5"));
    {
        // Four texts are added to the first symbol, at x 2000 with height 250.
        auto s = GenererSchemaFeuillesA4(1, 1, 1);
        TSymbole* r = s->ListS.GetSymbole(0);
        const std::pair<const char*, TAttributTexte> attributs[] = {{"Visible", atVisible},
                                                                    {"Invisible [Encadré]", atInvisible_E},
                                                                    {"Invisible [Grisé]", atInvisible_G},
                                                                    {"Invisible [Caché]", atInvisible_C}};
        int y = 2700;
        for (const auto& [nom, attribut] : attributs) {
            TPolice p = PoliceDefaut;
            p.Haut = 250;
            // y grows before use, so the texts sit at Y 3050, 3400, 3750 and 4100.
            auto* t = new TTexte(0, TPoint(2000, y += 350), QString::fromUtf8(nom), QString(), 0, p);
            t->Attribut.Valeur = attribut;
            r->LTe.Add(t);
        }
        s->FileName = doc;
        s->EcrireFichier();
    }
    auto c = Creer(3, doc);
    c->resize(700, 500);
    QApplication::processEvents();
    // One view at zoom 4, scrolled to (300, 380), is written as ecran_textes_symbole.png.
    c->ChangerZoom(4.0, false, false);
    c->SB->horizontalScrollBar()->setValue(300);
    c->SB->verticalScrollBar()->setValue(380);
    c->SB->Invalider();
    QApplication::processEvents();
    const QImage ecran = c->SB->Image().copy(0, 0, c->ClientWidth(), c->ClientHeight());
    const QImage impression = VueImpression(*c, ecran.size());
    QImage double_(ecran.width() * 2 + 8, ecran.height(), QImage::Format_RGB32);
    double_.fill(Qt::darkGray);
    QPainter p(&double_);
    p.drawImage(0, 0, ecran);
    p.drawImage(ecran.width() + 8, 0, impression);
    p.end();
    const QString fichier = dossier + QStringLiteral("/ecran_textes_symbole.png");
    ASSERT_TRUE(double_.save(fichier)) << fichier.toStdString();
}

}  // namespace
