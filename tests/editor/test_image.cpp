// The image tool driven as a user does: "Placer une image" with a scripted
// stand-in of the image dialog (the real one is driven in the dialogs'
// tests), the ghost moved and clicked in the drawing area; and the hit test
// of an image's sides, corners and inside.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "model/logodv.h"

#include <QImage>
#include <QScrollBar>

namespace {

class Image : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("images.dv5")));
        C->ChangerZoom(1, false, false);
        C->SB->horizontalScrollBar()->setValue(0);
        C->SB->verticalScrollBar()->setValue(0);
        Peindre();
        QImage im(60, 30, QImage::Format_RGB32);
        im.fill(Qt::darkCyan);
        ASSERT_TRUE(im.save(Png));
    }
    void TearDown() override
    {
        PlacerDansCartouche = false;
        ChildTest::TearDown();
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Aller(TPoint p)
    {
        const QPoint d = C->PointSouris();
        const QPoint a = Pixel(p);
        for (int k = 1; k <= 4; ++k)
            QTest::mouseMove(Zone(), d + (a - d) * k / 4);
    }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Aller(p);
        QTest::mouseClick(Zone(), b, {}, Pixel(p));
    }
    QImage Peindre()
    {
        C->SB->Invalider();
        QApplication::processEvents();
        return C->SB->Image().copy();
    }
    QImage Ecran() const { return C->SB->Image().copy(); }

    /// The image command with a stand-in of its dialog that chooses AFichier
    /// at 20 x 10 mm, as OK in the dialog does; false answers Cancel.
    void Commande(const QString& AFichier, bool AOK = true)
    {
        TGardeService<bool(TChild&, TLogoDV&, TDlgActionMode)> garde(ServiceDialogueLogo(), [&](TChild&, TLogoDV& l,
                                                                                                TDlgActionMode m) {
            EXPECT_EQ(m, aPlacer);
            EXPECT_TRUE(l.Fichier.isEmpty()) << "a fresh template";
            EXPECT_EQ(l.L, 300);
            EXPECT_EQ(l.H, 100);
            EXPECT_TRUE(l.Prop_Garder);
            if (!AOK)
                return false;
            l.Fichier = AFichier;
            l.L = 2000;
            l.H = 1000;
            l.ChargerFichier(nullptr);
            return true;
        });
        C->Btn_Image();
    }

    const QString Png = Sortie.path() + QStringLiteral("/logo.png");
    std::unique_ptr<TChild> C;
};

}  // namespace

// The ghost comes at the top-left of the area, follows the mouse; each left
// click adds a copy at the snapped point (one undo step each) sharing the
// decoded picture; a right press ends the mode and leaves no ghost.
TEST_F(Image, PlacerDeuxCopiesPuisFin)
{
    const QImage vide = Ecran();
    Commande(Png);
    ASSERT_EQ(C->GetMode(), mLogoNew);
    EXPECT_TRUE(C->GetValide());
    TPoint coin;
    C->EcranVersSchema(10, 10, coin, 0);
    EXPECT_EQ(C->GetL1().Pos, coin);
    EXPECT_NE(Ecran(), vide) << "the ghost is shown at once";

    Clic(TPoint(4000, 3000));
    Clic(TPoint(8000, 5000));
    ASSERT_EQ(C->Sch->ListLo.Count(), 2);
    const TLogoDV* a = C->Sch->ListLo.LogoDV(0);
    const TLogoDV* b = C->Sch->ListLo.LogoDV(1);
    EXPECT_EQ(a->Pos, TPoint(4000, 3000));
    EXPECT_EQ(b->Pos, TPoint(8000, 5000));
    EXPECT_EQ(a->Folio, C->Sch->Dive.FActif);
    EXPECT_EQ(a->L, 2000);
    EXPECT_EQ(a->H, 1000);
    EXPECT_EQ(a->Fichier, Png);
    ASSERT_TRUE(a->FichierValide);
    EXPECT_EQ(a->Gra()->Image().cacheKey(), C->GetL1().Gra()->Image().cacheKey())
        << "the picture is decoded once, by the dialog";
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle image"));
    EXPECT_EQ(C->GetMode(), mLogoNew) << "the mode stays for further copies";

    const int relever = MDI.NbRelever;
    Clic(TPoint(8000, 5000), Qt::RightButton);
    EXPECT_EQ(C->GetMode(), mNul);
    EXPECT_EQ(MDI.NbRelever, relever) << "the main window's buttons stay";
    EXPECT_EQ(C->Sch->ListLo.Count(), 2);
    EXPECT_EQ(Ecran(), Peindre()) << "no ghost left";

    C->MenuEditionAnnuler(true);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListLo.Count(), 0);
    EXPECT_FALSE(C->GetAnnuler().Valide());
    EXPECT_EQ(Peindre(), vide);
}

// Cancel in the dialog ends the mode with the main window's buttons
// released; Escape ends the mode and takes the ghost off.
TEST_F(Image, AnnulerEtEchap)
{
    const QImage vide = Ecran();
    const int relever = MDI.NbRelever;
    Commande(Png, false);
    EXPECT_EQ(C->GetMode(), mNul);
    EXPECT_GT(MDI.NbRelever, relever);
    EXPECT_EQ(Ecran(), vide);

    Commande(Png);
    Aller(TPoint(5000, 5000));
    EXPECT_NE(Ecran(), vide);
    QTest::keyClick(C->SB, Qt::Key_Escape);
    EXPECT_EQ(C->GetMode(), mNul);
    EXPECT_EQ(Ecran(), vide);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// With the title-block choice of the dialog the image goes into the active
// sheet's title block; a missing file is placed as its frame.
TEST_F(Image, DansLeCartoucheEtFichierAbsent)
{
    TFolio* f = C->Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    const int avant = f->LCartoucheLog.Count();
    Commande(Sortie.path() + QStringLiteral("/absente.png"));
    PlacerDansCartouche = true;
    Clic(TPoint(6000, 4000));
    EXPECT_EQ(C->Sch->ListLo.Count(), 0);
    ASSERT_EQ(f->LCartoucheLog.Count(), avant + 1);
    const TLogoDV* l = f->LCartoucheLog.LogoDV(avant);
    EXPECT_EQ(l->Pos, TPoint(6000, 4000));
    EXPECT_FALSE(l->FichierValide);
    C->TerminerMode(true);
    EXPECT_EQ(Ecran(), Peindre());
}

// The hit test of an image: within half a snap step of a corner the corner,
// of a side the side; inside the inside; 20 pixels out nothing. The corners
// in pixels are kept for the move handlers.
TEST_F(Image, PointSurLogo)
{
    TLogoDV l(2000, 1000, QString(), C->Sch->Dive.FActif);
    l.Pos = TPoint(4000, 4000);
    const QPoint hg = Pixel(l.Pos);
    const QPoint bd = Pixel(TPoint(6000, 5000));
    const double demiPas = C->GetAccro() * C->GetPasReal() / 200.0;
    ASSERT_GE(demiPas, 3.0);
    // Along a side, just within the tolerance; off a corner, diagonally
    // within it.
    const int d = int(demiPas) - 1;
    const int e = int(demiPas / 1.5);
    struct Cas
    {
        QPoint P;
        bool Sur;
        TPositionSD Pos;
    };
    const Cas cas[] = {
        {hg + QPoint(e, e), true, angle1},
        {QPoint(hg.x() - e, bd.y() + e), true, angle2},
        {bd + QPoint(-e, -e), true, angle3},
        {QPoint(bd.x() + e, hg.y() - e), true, angle4},
        {QPoint(hg.x() - d, (hg.y() + bd.y()) / 2), true, cote1},
        {QPoint((hg.x() + bd.x()) / 2, bd.y() + d), true, cote2},
        {QPoint(bd.x() + d, (hg.y() + bd.y()) / 2), true, cote3},
        {QPoint((hg.x() + bd.x()) / 2, hg.y() - d), true, cote4},
        {(hg + bd) / 2, true, pDZone},
        {bd + QPoint(20, 20), false, pNul},
        {QPoint(hg.x() - 20, (hg.y() + bd.y()) / 2), false, pNul},
    };
    for (const Cas& k : cas) {
        TPositionSD pos = pDZone;
        EXPECT_EQ(C->PointSurLogo(TPoint(k.P.x(), k.P.y()), l, pos), k.Sur) << k.P.x() << ", " << k.P.y();
        EXPECT_EQ(pos, k.Pos) << k.P.x() << ", " << k.P.y();
    }
}
