// The curve, drawing-with-text and image placing tools on a real editor
// window with their real dialogs driven through the modal executor: clicks
// in the drawing area, the undo step of each placement, and a sheet of every
// kind saved, read back and saved again.

#include "dialogs/dialoguesdessins.h"
#include "dialogs/dlg106.h"
#include "dialogs/dlg129.h"
#include "editor/annuler.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

class PlacerDessins : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialoguesDessins();
        C = Creer(1, Chemin(QStringLiteral("dessins.dv5")));
        C->ChangerZoom(1, false, false);
        C->SB->horizontalScrollBar()->setValue(0);
        C->SB->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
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
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }
    QImage Peindre()
    {
        C->SB->Invalider();
        QApplication::processEvents();
        return C->SB->Image().copy();
    }

    /// A drawing with text from A to B in the mode of tag ATag, named in its
    /// dialog (a voltage made a double arrow when asked), OK.
    void Dat(int ATag, TMode AMode, TPoint A, TPoint B, const QString& ANom, bool ADouble = false)
    {
        C->BtnSB(ATag, true, AMode);
        Clic(A);
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg106&>(d);
            // The kind buttons come back as last left: a voltage chooses.
            if (AMode == mNewDat_V)
                Cliquer(ADouble ? dlg.RBflD : dlg.RBflV);
            dlg.Edit1->selectAll();
            QTest::keyClicks(dlg.Edit1, ANom);
            Cliquer(dlg.BitBtn1);
        });
        Clic(B);
        EXPECT_EQ(executeur.NbDialogues, 1);
    }

    /// "Placer une image" with the file chosen in the real dialog (the title
    /// block box ticked when asked), OK, then a click at P.
    void Image(const QString& AFichier, TPoint P, bool ACartouche = false)
    {
        {
            TExecuteurScripte executeur([&](QDialog& d) {
                auto& dlg = dynamic_cast<TDlg129&>(d);
                dlg.ChoisirFichier(AFichier);
                dlg.CBCartouche->setChecked(ACartouche);
                Cliquer(dlg.BitBtn1);
            });
            C->Btn_Image();
        }
        ASSERT_EQ(C->GetMode(), mLogoNew);
        Clic(P);
    }

    QString Raster(const QString& ANom, const char* AFormat, QColor ACouleur)
    {
        QImage im(120, 60, QImage::Format_RGB32);
        im.fill(ACouleur);
        const QString f = Chemin(ANom);
        EXPECT_TRUE(im.save(f, AFormat));
        return f;
    }
    QString Svg(const QString& ANom)
    {
        QFile f(Chemin(ANom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"60\">"
                "<circle cx=\"60\" cy=\"30\" r=\"28\" fill=\"orange\"/></svg>");
        return f.fileName();
    }

    /// Every kind placed by the mouse: two chained curves, a function box, a
    /// voltage, a double arrow and a current, PNG, JPEG and SVG images and an
    /// image whose file then goes away.
    void ToutPlacer()
    {
        C->BtnSB(913, true, mNewDCourbe);
        Clic(TPoint(2000, 9000));
        Clic(TPoint(6000, 9000));
        Clic(TPoint(8000, 12000));
        Clic(TPoint(8000, 12000), Qt::RightButton);
        Dat(905, mNewDat_fct, TPoint(2000, 2000), TPoint(6000, 4000), QStringLiteral("Alimentation"));
        Dat(906, mNewDat_V, TPoint(8000, 2000), TPoint(8000, 5000), QStringLiteral("U1"));
        Dat(906, mNewDat_V, TPoint(10000, 6000), TPoint(14000, 4000), QStringLiteral("U2"), true);
        Dat(907, mNewDat_I, TPoint(2000, 6000), TPoint(5000, 6400), QStringLiteral("I1"));
        C->TerminerMode(true);
        Image(Raster(QStringLiteral("vert.png"), "png", QColor(60, 180, 60)), TPoint(10000, 8000));
        C->TerminerMode(true);
        Image(Raster(QStringLiteral("bleu.jpg"), "jpg", QColor(40, 90, 200)), TPoint(14000, 8000));
        C->TerminerMode(true);
        Image(Svg(QStringLiteral("rond.svg")), TPoint(14000, 11000));
        C->TerminerMode(true);
        const QString perdu = Raster(QStringLiteral("perdu.png"), "png", Qt::red);
        Image(perdu, TPoint(10000, 11000));
        C->TerminerMode(true);
        QFile::remove(perdu);
    }

    static QByteArray Octets(const QString& AFichier)
    {
        QFile f(AFichier);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AFichier.toStdString();
        return f.readAll();
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// A function box named in its dialog: its text at its top edge 100 right of
// its left side; the next one proposes the last name, and Cancel there adds
// nothing while its first click's undo step stays; a name typed before
// Cancel is proposed next.
TEST_F(PlacerDessins, BlocFonctionnelPuisAnnuler)
{
    Dat(905, mNewDat_fct, TPoint(6000, 4000), TPoint(2000, 2000), QStringLiteral("Alimentation"));
    ASSERT_EQ(C->Sch->ListDat.Count(), 1);
    const TDessinDaT* d = C->Sch->ListDat.Objet<TDessinDaT>(0);
    EXPECT_EQ(d->Tipe, dat_fct);
    EXPECT_EQ(d->Text, u"Alimentation");
    EXPECT_EQ(d->A1, TPoint(2000, 2000));
    EXPECT_EQ(d->A2, TPoint(6000, 4000));
    EXPECT_EQ(d->PosT, TPoint(2100, 2000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau bloc fonctionnel"));

    Clic(TPoint(8000, 2000));
    {
        TExecuteurScripte executeur([&](QDialog& dlg) {
            auto& n = dynamic_cast<TDlg106&>(dlg);
            EXPECT_EQ(n.Edit1->text(), u"Alimentation") << "the last name typed";
            n.Edit1->selectAll();
            QTest::keyClicks(n.Edit1, QStringLiteral("Secteur"));
            Cliquer(n.BitBtn2);
        });
        Clic(TPoint(10000, 4000));
        EXPECT_EQ(executeur.NbDialogues, 1);
    }
    EXPECT_EQ(C->Sch->ListDat.Count(), 1);
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(C->SB->Image(), Peindre()) << "no ghost left";
    // The name typed before Cancel is proposed next time.
    Clic(TPoint(8000, 2000));
    {
        TExecuteurScripte executeur([&](QDialog& dlg) {
            auto& n = dynamic_cast<TDlg106&>(dlg);
            EXPECT_EQ(n.Edit1->text(), u"Secteur");
            Cliquer(n.BitBtn2);
        });
        Clic(TPoint(10000, 4000));
    }
    C->MenuEditionAnnuler(true);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListDat.Count(), 1) << "the cancelled drawings' steps held the first box";
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListDat.Count(), 0);
}

// A voltage arrow turned into a double arrow in its dialog: its text at its
// middle along the arrow; a vertical voltage's 100 right of its middle.
TEST_F(PlacerDessins, TensionEtDoubleFleche)
{
    Dat(906, mNewDat_V, TPoint(2000, 6000), TPoint(6000, 2000), QStringLiteral("U2"), true);
    Dat(906, mNewDat_V, TPoint(8000, 6000), TPoint(8000, 2000), QStringLiteral("U1"));
    ASSERT_EQ(C->Sch->ListDat.Count(), 2);
    const TDessinDaT* d = C->Sch->ListDat.Objet<TDessinDaT>(0);
    EXPECT_EQ(d->Tipe, dat_flD);
    EXPECT_EQ(d->PosT, TPoint(4000, 4000));
    EXPECT_EQ(d->Police.Angle, 45);
    d = C->Sch->ListDat.Objet<TDessinDaT>(1);
    EXPECT_EQ(d->Tipe, dat_flV);
    EXPECT_EQ(d->Text, u"U1");
    EXPECT_EQ(d->PosT, TPoint(8100, 4000));
    EXPECT_EQ(d->Police.Angle, 90);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle tension"));
}

// An image through its dialog: on the sheet, then with its title-block box
// into the active sheet's title block; one undo step each.
TEST_F(PlacerDessins, ImageSurLaFeuillePuisAuCartouche)
{
    TFolio* f = C->Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    const int cartouche = f->LCartoucheLog.Count();
    const QString jpg = Raster(QStringLiteral("photo.jpg"), "jpg", Qt::darkBlue);
    Image(jpg, TPoint(4000, 4000));
    ASSERT_EQ(C->Sch->ListLo.Count(), 1);
    const TLogoDV* l = C->Sch->ListLo.LogoDV(0);
    EXPECT_EQ(l->Fichier, jpg);
    EXPECT_EQ(l->Pos, TPoint(4000, 4000));
    EXPECT_TRUE(l->FichierValide);
    EXPECT_GT(l->L, 0);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle image"));
    C->TerminerMode(true);

    Image(jpg, TPoint(9000, 4000), true);
    EXPECT_EQ(C->Sch->ListLo.Count(), 1);
    ASSERT_EQ(f->LCartoucheLog.Count(), cartouche + 1);
    EXPECT_EQ(f->LCartoucheLog.LogoDV(cartouche)->Pos, TPoint(9000, 4000));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->FolioActif()->LCartoucheLog.Count(), cartouche);
    EXPECT_EQ(C->Sch->ListLo.Count(), 1);
}

// A sheet of every kind placed by the mouse, saved, read back and saved
// again: the same bytes.
TEST_F(PlacerDessins, SauverRelireSauver)
{
    // A document read from its file: a new one's reference frames are only
    // settled by a first reading.
    const QString doc = Chemin(QStringLiteral("lu.dv5"));
    EcrireDocument(doc, 1);
    C = Creer(3, doc);
    C->ChangerZoom(1, false, false);
    C->SB->horizontalScrollBar()->setValue(0);
    C->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const int dcb = C->Sch->ListDcb.Count();
    const int dat = C->Sch->ListDat.Count();
    const int lo = C->Sch->ListLo.Count();
    ToutPlacer();
    EXPECT_EQ(C->Sch->ListDcb.Count(), dcb + 2);
    EXPECT_EQ(C->Sch->ListDat.Count(), dat + 4);
    ASSERT_EQ(C->Sch->ListLo.Count(), lo + 4);
    ASSERT_TRUE(C->SauverFichier(false, false));
    const QByteArray premier = Octets(C->Sch->FileName);
    auto relu = Creer(3, C->Sch->FileName);
    ASSERT_EQ(relu->Sch->ListLo.Count(), lo + 4);
    EXPECT_FALSE(relu->Sch->ListLo.LogoDV(lo + 3)->FichierValide) << "its file went away";
    relu->Sch->FileName = Chemin(QStringLiteral("relu.dv5"));
    ASSERT_TRUE(relu->SauverFichier(false, false));
    EXPECT_EQ(Octets(relu->Sch->FileName), premier);
}

// The sheet of every kind, with arrowheads on a curve, as the screen shows
// it; written only when DRAVOLIN_CAPTURE names a folder (run under
// xvfb-run -a -s "-screen 0 1600x1000x24").
TEST_F(PlacerDessins, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    C->resize(1000, 700);
    QApplication::processEvents();
    ToutPlacer();
    TDessinCourbe* c = C->Sch->ListDcb.Courbe(1);
    c->Extrem1 = TCourbeExtremite{beFleche01, 200};
    c->Extrem2 = TCourbeExtremite{beFleche02, 200};
    // Read back, so that the image whose file went away shows as its frame.
    ASSERT_TRUE(C->SauverFichier(false, false));
    C = Creer(3, C->Sch->FileName);
    C->resize(1000, 700);
    C->ChangerZoom(1, false, false);
    QApplication::processEvents();
    C->SB->horizontalScrollBar()->setValue(0);
    C->SB->verticalScrollBar()->setValue(0);
    Peindre();
    const QString fichier = dossier + QStringLiteral("/courbes_dessins_images.png");
    ASSERT_TRUE(C->grab().save(fichier)) << fichier.toStdString();
}
