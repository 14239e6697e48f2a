// Objects far out in the integer range met by the tools of a real editor
// window, driven with the mouse on its drawing area: a curve whose control
// polygon has legs beyond 46,340 units (searched, deleted, and beside a
// block rectangle), and images, a title-block image and a note read from a
// document file near the end of the range, under the pointer of the move,
// modify and delete tools. Run under UBSan, these also show that no sum
// wraps on the way.

#include "childessai.h"

#include "editor/dialoguesmodifier.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/bezier.h"
#include "model/courbe.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QImage>
#include <QPixmap>
#include <QScrollBar>

namespace {

using namespace souris;

/// The program cursors the tests look at, told apart by their hot spot
/// (x = the index).
constexpr int IndexCurseurs[] = {39, 58, 60, 64};

class ValeursLimites : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        QPixmap image(64, 64);
        image.fill(Qt::black);
        for (int i : IndexCurseurs)
            DefinirCurseurProgramme(i, QCursor(image, i, 0));
        Options.ConfirmerDelete = false;
        Options.Edition.Confirmer = false;
    }
    void TearDown() override
    {
        C.reset();
        for (int i : IndexCurseurs)
            DefinirCurseurProgramme(i, QCursor(Qt::ArrowCursor));
        ChildTest::TearDown();
    }

    void Ouvrir(int Param, const QString& AChemin)
    {
        C = Creer(Param, AChemin);
        C->ChangerZoom(1, false, false);
        C->SB->horizontalScrollBar()->setValue(0);
        C->SB->verticalScrollBar()->setValue(0);
        ASSERT_EQ(C->GetAccro(), 200);
    }
    int Curseur() { return Zone(*C)->cursor().hotSpot().x(); }
    /// Every message box shown so far (an error is one).
    QStringList Textes()
    {
        QStringList t;
        for (const TDemandeMessage& m : Messages.Messages)
            t << m.Texte;
        Messages.Messages.clear();
        return t;
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// A curve from the sheet to a point a metre away, its first control point
// 100 mm off: hovered and clicked in the delete tool it behaves as a short
// one, and block rectangles beside it, inside the box of its points, copy
// and delete what they hold without it.
TEST_F(ValeursLimites, LongueCourbeOutilSupprimerEtBlocs)
{
    Ouvrir(1, Chemin(QStringLiteral("courbe.dv5")));
    const TPoint a1(2000, 6000), pc1(12000, 2000), pc2(90000, 2000), a2(100000, 6000);
    auto* k = new TDessinCourbe(0, a1, a2);
    k->Pc1 = pc1;
    k->Pc2 = pc2;
    C->Sch->ListDcb.Add(k);
    essai::AjouterSymbole(*C->Sch, 0, TPoint(8000, 8000), QStringLiteral("R1"));
    Zone(*C)->repaint();
    const TPoint sur = PointBezier(a1, pc1, pc2, a2, 0.05f);
    const TPoint hors(sur.X + 1000, sur.Y);

    C->BtnSB(DefinitionMode(mSupprimer).Tag, true, mSupprimer);
    Survoler(*C, hors);
    EXPECT_EQ(Curseur(), 60);
    Survoler(*C, sur);
    EXPECT_EQ(Curseur(), 64);
    Survoler(*C, hors);
    EXPECT_EQ(Curseur(), 60);
    Clic(*C, sur);
    EXPECT_EQ(Textes(), QStringList());
    EXPECT_EQ(C->Sch->ListDcb.Count(), 0);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer la courbe de Bézier"));
    C->MenuEditionAnnuler(true);
    ASSERT_EQ(C->Sch->ListDcb.Count(), 1);

    // The symbol, inside the box of the curve's points, away from its ends.
    C->MenuCopierBlock();
    Tirer(*C, TPoint(7000, 7000), TPoint(10000, 9000));
    EXPECT_EQ(Textes(), QStringList());
    EXPECT_EQ(EtatEditeur.BlocPressePapier->ListS.Count(), 1);
    EXPECT_EQ(EtatEditeur.BlocPressePapier->ListDcb.Count(), 0);
    C->BtnSB(702, true, mBlockSupprimer);
    Tirer(*C, TPoint(7000, 7000), TPoint(10000, 9000));
    EXPECT_EQ(Textes(), QStringList());
    EXPECT_EQ(C->Sch->ListS.Count(), 0);
    EXPECT_EQ(C->Sch->ListDcb.Count(), 1);
}

// A document whose sheet image, title-block image and note lie at the end of
// the integer range, opened from its file beside an image on the sheet: in
// the move, modify and delete tools the far objects are under no pointer
// (as they are on no part of the screen), no error comes, and the near
// image is still found, moved and deleted.
TEST_F(ValeursLimites, ImagesLuesPresDeLaLimite)
{
    const QString png = Chemin(QStringLiteral("image.png"));
    QImage im(40, 20, QImage::Format_RGB32);
    im.fill(Qt::blue);
    ASSERT_TRUE(im.save(png, "PNG"));
    const QString fichier = Chemin(QStringLiteral("loin.dv5"));
    {
        auto s = GenererSchemaFeuillesA4(1, 0, 0);
        const TPoint loin(2147483000, 2147483000);
        auto* l = new TLogoDV(5000, 5000, png, 0);
        l->Pos = loin;
        s->ListLo.Add(l);
        auto* proche = new TLogoDV(2000, 1000, png, 0);
        proche->Pos = TPoint(3000, 3000);
        s->ListLo.Add(proche);
        auto* c = new TLogoDV(5000, 5000, png, 0);
        c->Pos = TPoint(-2147483000, 2147482000);
        s->GetFolio(0)->LCartoucheLog.Add(c);
        auto* n = new TZoneNote(0);
        n->Pos = TPoint(2147483500, 2147483500);
        s->ListZn.Add(n);
        s->FileName = fichier;
        s->EcrireFichier();
    }
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = DepuisAnsi(f.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("2147483000·2147483000·5000·5000·"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("-2147483000·2147482000·5000·5000·"))) << texte.toStdString();
    Ouvrir(3, fichier);
    ASSERT_EQ(C->Sch->ListLo.Count(), 2);
    ASSERT_EQ(C->Sch->GetFolio(0)->LCartoucheLog.Count(), 1);
    ASSERT_EQ(C->Sch->ListZn.Count(), 1);

    std::vector<QString> modifies;
    TGardeService<bool(TChild&, TLogoDV&, TDlgActionMode)> garde(ServiceModifierLogo(),
                                                                 [&](TChild&, TLogoDV& l, TDlgActionMode) {
                                                                     modifies.push_back(QString::number(l.Pos.X));
                                                                     return false;
                                                                 });
    const TPoint vide(10000, 8000), image(4000, 3500);
    // The pointer over the whole drawing area.
    const auto balayer = [&] {
        for (int x = 5; x < Zone(*C)->width(); x += 90)
            for (int y = 5; y < Zone(*C)->height(); y += 90) {
                QMouseEvent e(QEvent::MouseMove, QPoint(x, y), Zone(*C)->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(Zone(*C), &e);
            }
        EXPECT_EQ(Textes(), QStringList());
    };

    // The title block's objects shown: the far image is left out.
    C->LocaliserCartouche();
    EXPECT_EQ(Textes(), QStringList());

    C->BtnSB(600, true, mDeplacer);
    balayer();
    Survoler(*C, vide);
    EXPECT_EQ(Curseur(), 58);
    Clic(*C, vide);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    // At the largest zoom the far objects' pixels leave the range too.
    C->ChangerZoom(300, false, false);
    balayer();
    C->ChangerZoom(1, false, false);
    C->SB->horizontalScrollBar()->setValue(0);
    C->SB->verticalScrollBar()->setValue(0);
    Survoler(*C, image);
    EXPECT_EQ(Curseur(), 39);
    Tirer(*C, image, TPoint(5000, 4500));
    EXPECT_EQ(C->Sch->ListLo.Objet<TLogoDV>(1)->Pos, TPoint(4000, 4000));
    EXPECT_EQ(C->Sch->ListLo.Objet<TLogoDV>(0)->Pos, TPoint(2147483000, 2147483000));

    C->BtnSB(DefinitionMode(mModifier).Tag, true, mModifier);
    balayer();
    Clic(*C, vide);
    Clic(*C, TPoint(5000, 4500));
    EXPECT_EQ(modifies, std::vector<QString>{QStringLiteral("4000")});

    C->BtnSB(DefinitionMode(mSupprimer).Tag, true, mSupprimer);
    balayer();
    Survoler(*C, vide);
    EXPECT_EQ(Curseur(), 60);
    Clic(*C, vide);
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("il n'y a pas d'objet ici"));
    EXPECT_EQ(C->Sch->ListLo.Count(), 2);
    EXPECT_EQ(C->Sch->GetFolio(0)->LCartoucheLog.Count(), 1);
    EXPECT_EQ(C->Sch->ListZn.Count(), 1);
    Clic(*C, TPoint(5000, 4500));
    EXPECT_EQ(C->Sch->ListLo.Count(), 1);
    EXPECT_EQ(C->Sch->ListLo.Objet<TLogoDV>(0)->Pos, TPoint(2147483000, 2147483000));
    EXPECT_EQ(Textes(), QStringList());
}

// An image as wide as the integer range allows, its right side at the end of
// it: its left side dragged left of the sheet, or the whole image dragged
// right, would take its size or its far corner past the end and the image
// stays, as a side dragged past the other does; dragged the other way the
// image follows.
TEST_F(ValeursLimites, GrandeImageTireeAuDela)
{
    Ouvrir(1, Chemin(QStringLiteral("large.dv5")));
    auto* l = new TLogoDV(INT32_MAX - 400, 2000, QString(), 0);
    l->Pos = TPoint(400, 4000);
    C->Sch->ListLo.Add(l);
    Zone(*C)->repaint();
    C->BtnSB(600, true, mDeplacer);
    const auto tirer = [&](TPoint de, TPoint a) {
        Survoler(*C, de);
        QTest::mousePress(Zone(*C), Qt::LeftButton, {}, Pixel(*C, de));
        QMouseEvent e(QEvent::MouseMove, Pixel(*C, a), Zone(*C)->mapToGlobal(Pixel(*C, a)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Zone(*C), &e);
        QTest::mouseRelease(Zone(*C), Qt::LeftButton, {}, Pixel(*C, a));
    };
    tirer(TPoint(400, 5000), TPoint(-400, 5000));
    EXPECT_EQ(l->Pos, TPoint(400, 4000));
    EXPECT_EQ(l->L, INT32_MAX - 400);
    tirer(TPoint(4000, 5000), TPoint(5000, 5000));
    EXPECT_EQ(l->Pos, TPoint(400, 4000));
    EXPECT_EQ(Textes(), QStringList());

    tirer(TPoint(400, 5000), TPoint(1000, 5000));
    EXPECT_EQ(l->Pos, TPoint(1000, 4000));
    EXPECT_EQ(l->L, INT32_MAX - 1000);
    tirer(TPoint(4000, 5000), TPoint(3000, 5600));
    EXPECT_EQ(l->Pos, TPoint(0, 4600));
    EXPECT_EQ(Textes(), QStringList());
}
