// Curves, drawings with text and images through the window: two chained
// curves drawn click after click and ended with a right click, a function box
// and a voltage arrow named in their dialog, a picture chosen in the image
// dialog and put down; a curve and the function box moved with the move
// tool, the function box renamed with the modify tool. Each step is undone
// with Ctrl+Z, then the saved document goes round: reopened and saved, its
// bytes stay.

#include "programme.h"

#include "dialogs/dlg106.h"
#include "dialogs/dlg129.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "generateurschema.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/logodv.h"
#include "schematic/schema.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

using namespace e2e;

// Below the rows of the generated ladder nothing lies: the drawings go
// there, in view at zoom 1 (20 units a pixel), on the editor's grid of 200
// units where clicks land.
constexpr TPoint K1(2000, 7600);
constexpr TPoint K2(4000, 7600);
constexpr TPoint K3(6000, 7600);
/// A horizontal curve passes through its middle: its control points lie
/// 600 above and below it.
constexpr TPoint MilieuK1K2(3000, 7600);
constexpr TPoint Monte(0, -600);
constexpr TPoint BoiteA(2000, 9000);
constexpr TPoint BoiteB(3600, 10000);
constexpr TPoint TensionA(4600, 9000);
constexpr TPoint TensionB(6000, 9000);
constexpr TPoint Image(4600, 10000);
/// The function box moved whole: down and to the right.
constexpr TPoint Decale(600, 1400);

TPoint Plus(TPoint a, TPoint b)
{
    return TPoint(a.X + b.X, a.Y + b.Y);
}

/// A small picture of 40 x 20 pixels.
void EcrirePng(const QString& AChemin)
{
    QImage i(40, 20, QImage::Format_RGB32);
    i.fill(Qt::blue);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            i.setPixelColor(x, y, Qt::yellow);
    ASSERT_TRUE(i.save(AChemin, "PNG"));
}

/// The name dialog of a drawing with text: its prompt checked, a name typed
/// in place of the one proposed, OK.
TExterieur::TScript Nommer(const QString& AInvite, const QString& ANom)
{
    return [AInvite, ANom](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg106&>(d);
        EXPECT_EQ(dlg.Label1->text(), AInvite);
        dlg.Edit1->setFocus();
        dlg.Edit1->selectAll();
        QTest::keyClicks(dlg.Edit1, ANom);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    };
}

class CourbesTest : public EchelleTest
{
protected:
    CourbesTest() : EchelleTest(QStringLiteral("courbes")) {}

    /// Opens the document from the first recent file, saves it and closes it
    /// unchanged; the bytes saved.
    static QByteArray RouvrirEtSauver(const QString& AChemin, const std::function<void(TSchema&)>& AVoir = {})
    {
        if (!CliquerMenu(QStringLiteral("MenuF1")))
            return {};
        TChild* c = Editeur();
        EXPECT_NE(c, nullptr);
        if (!c)
            return {};
        EXPECT_EQ(c->Sch->FileName, AChemin);
        if (AVoir)
            AVoir(*c->Sch);
        EXPECT_TRUE(Cliquer(QStringLiteral("ComFichierSauver")));
        const QByteArray octets = Octets(AChemin);
        EXPECT_TRUE(CliquerMenu(QStringLiteral("M06")));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Fenetre().Childs().isEmpty());
        return octets;
    }
};

TEST_F(CourbesTest, CourbesDessinsAvecTexteEtImagePlacesDeplacesModifiesAnnulesPuisSauves)
{
    const QString doc = Dossier + QStringLiteral("/dessins.dv5");
    const QString png = Dossier + QStringLiteral("/logo.png");
    EcrirePng(png);
    TChild* c = Ouvrir(QStringLiteral("dessins"));
    ASSERT_NE(c, nullptr);
    TZone zone(*c);
    for (const TPoint p : {K1, K3, BoiteA, Plus(BoiteB, Decale), TensionB, TPoint(Image.X + 1100, Image.Y + 600)})
        ASSERT_TRUE(zone.Widget()->rect().contains(zone.Pixel(p))) << p.X << "," << p.Y << " out of view";
    const int courbes = c->Sch->ListDcb.Count();
    const int dessins = c->Sch->ListDat.Count();
    const int images = c->Sch->ListLo.Count();

    // Where the function box's name will be, as the empty sheet shows it.
    const QRect lieuNom(zone.Pixel(TPoint(BoiteA.X + 100, BoiteA.Y)) + QPoint(0, 2), QSize(50, 12));
    const QImage sansNom = zone.Widget()->grab(lieuNom).toImage();

    // Two curves chained: three clicks, a right click ends the chain.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBarButton1")));
    ASSERT_EQ(c->GetMode(), mNewDCourbe);
    zone.Clic(K1);
    zone.Aller(MilieuK1K2);
    zone.Clic(K2);
    zone.Clic(K3);
    zone.Clic(K3, Qt::RightButton);
    ASSERT_EQ(c->Sch->ListDcb.Count(), courbes + 2);
    const TDessinCourbe* c1 = c->Sch->ListDcb.Courbe(courbes);
    const TDessinCourbe* c2 = c->Sch->ListDcb.Courbe(courbes + 1);
    EXPECT_EQ(c1->A1, K1);
    EXPECT_EQ(c1->A2, K2);
    EXPECT_EQ(c2->A1, K2) << "the second curve starts where the first ends";
    EXPECT_EQ(c2->A2, K3);
    // A click after the right click starts a new chain, not a third curve.
    zone.Clic(TPoint(K3.X, K3.Y + 600));
    zone.Clic(TPoint(K3.X, K3.Y + 600), Qt::RightButton);
    EXPECT_EQ(c->Sch->ListDcb.Count(), courbes + 2);
    Touche(Qt::Key_Escape);

    // A function box: two corners, its name.
    Exterieur().Scripts.push_back(Nommer(QStringLiteral("Nom de la fonction: "), QStringLiteral("Filtre")));
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB905")));
    ASSERT_EQ(c->GetMode(), mNewDat_fct);
    zone.Clic(BoiteA);
    zone.Aller(TPoint((BoiteA.X + BoiteB.X) / 2, (BoiteA.Y + BoiteB.Y) / 2));
    zone.Clic(BoiteB);
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    ASSERT_EQ(c->Sch->ListDat.Count(), dessins + 1);
    const TDessinDaT* boite = c->Sch->ListDat.Objet<TDessinDaT>(dessins);
    EXPECT_EQ(boite->Tipe, dat_fct);
    EXPECT_EQ(boite->Text, u"Filtre");
    EXPECT_EQ(boite->A1, BoiteA);
    EXPECT_EQ(boite->A2, BoiteB);
    EXPECT_EQ(boite->PosT, TPoint(BoiteA.X + 100, BoiteA.Y));
    Touche(Qt::Key_Escape);

    // A voltage arrow, named likewise.
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg106&>(d);
        EXPECT_TRUE(dlg.RBflV->isVisible());
        Nommer(QStringLiteral("Nom de la tension: "), QStringLiteral("U1"))(d);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB906")));
    ASSERT_EQ(c->GetMode(), mNewDat_V);
    zone.Clic(TensionA);
    zone.Clic(TensionB);
    ASSERT_EQ(c->Sch->ListDat.Count(), dessins + 2);
    const TDessinDaT* tension = c->Sch->ListDat.Objet<TDessinDaT>(dessins + 1);
    EXPECT_EQ(tension->Tipe, dat_flV);
    EXPECT_EQ(tension->Text, u"U1");
    EXPECT_EQ(tension->PosT, TPoint((TensionA.X + TensionB.X) / 2, TensionA.Y));
    Touche(Qt::Key_Escape);

    // An image: its file picked with "Parcourir...", its preview shown, OK;
    // it follows the mouse and a click puts it down.
    Exterieur().Scripts.push_back([png](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg129&>(d);
        Exterieur().Scripts.push_front([png](QDialog& f) {
            EXPECT_EQ(f.objectName(), u"OpenPictureDialog1");
            ChoisirFichier(f, png);
        });
        QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(dlg.Edit1->text(), png);
        EXPECT_EQ(dlg.LabelF->text(), u"logo.png");
        EXPECT_TRUE(dlg.ImAp->isVisible()) << "no preview";
        EXPECT_FALSE(dlg.PanAlerte->isVisible());
        EXPECT_TRUE(dlg.LabelR0->text().startsWith(QStringLiteral("40 x 20"))) << dlg.LabelR0->text().toStdString();
        Capturer(QStringLiteral("placer_image"), &d);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB909")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    ASSERT_EQ(c->GetMode(), mLogoNew) << Exterieur().Textes().join(u'|').toStdString();
    zone.Aller(TPoint(Image.X - 1000, Image.Y));
    zone.Clic(Image);
    ASSERT_EQ(c->Sch->ListLo.Count(), images + 1);
    const TLogoDV* image = c->Sch->ListLo.LogoDV(images);
    EXPECT_EQ(image->Pos, Image);
    EXPECT_EQ(image->Fichier, png);
    EXPECT_TRUE(image->FichierValide);
    EXPECT_EQ(double(image->L) / image->H, 2.0) << "the picture's proportions";
    Touche(Qt::Key_Escape);
    EXPECT_NE(c->GetMode(), mLogoNew);
    Capturer(QStringLiteral("courbes_dessins_image"));

    // The move tool: the first curve dragged by its middle, the function box
    // carried whole with the right button held on its left side.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
    ASSERT_EQ(c->GetMode(), mDeplacer);
    zone.Presser(MilieuK1K2);
    zone.Aller(Plus(MilieuK1K2, TPoint(0, -300)));
    zone.Aller(Plus(MilieuK1K2, Monte));
    zone.Relacher(Plus(MilieuK1K2, Monte));
    EXPECT_EQ(c1->A1, Plus(K1, Monte));
    EXPECT_EQ(c1->A2, Plus(K2, Monte));
    EXPECT_EQ(c2->A1, K2) << "the other curve stays";
    const TPoint cote(BoiteA.X, 9400);
    zone.Presser(cote, Qt::RightButton);
    zone.Aller(Plus(cote, TPoint(Decale.X / 2, Decale.Y / 2)));
    zone.Aller(Plus(cote, Decale));
    zone.Relacher(Plus(cote, Decale), Qt::RightButton);
    EXPECT_EQ(boite->A1, Plus(BoiteA, Decale));
    EXPECT_EQ(boite->A2, Plus(BoiteB, Decale));
    EXPECT_EQ(boite->PosT, TPoint(BoiteA.X + 100 + Decale.X, BoiteA.Y + Decale.Y)) << "the name goes with it";
    // Erased by drawing it again in the sheet's colour, the name leaves no
    // trace where it was (no grey edges of its letters).
    EXPECT_TRUE(zone.Widget()->grab(lieuNom).toImage() == sansNom) << "the old name still shows";
    Touche(Qt::Key_Escape);

    // The modify tool: a click on the box's name asks for the new one.
    Exterieur().Scripts.push_back(Nommer(QStringLiteral("Nouveau nom de la fonction:"), QStringLiteral("Passe-bas")));
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB603")));
    ASSERT_EQ(c->GetMode(), mModifier);
    zone.Clic(Plus(boite->PosT, TPoint(60, 60)));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_EQ(boite->Text, u"Passe-bas");
    Touche(Qt::Key_Escape);
    Capturer(QStringLiteral("courbes_modifiees"));

    // Everything saved now: the round below starts from these bytes.
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(c->Dirty);
    const QByteArray premier = Octets(doc);

    // Undone step by step (an undo gives the window the document of its
    // snapshot: the objects are looked up again). A curve move takes no undo
    // step of its own: the move of the box is undone with the curve where it
    // was moved to, and the step before it (the image) brings the curve back.
    const auto boiteCourante = [&] {
        return c->Sch->ListDat.Count() > dessins ? c->Sch->ListDat.Objet<TDessinDaT>(dessins) : nullptr;
    };
    Touche(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(boiteCourante(), nullptr);
    EXPECT_EQ(boiteCourante()->Text, u"Filtre");
    EXPECT_EQ(boiteCourante()->A1, Plus(BoiteA, Decale));
    Touche(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(boiteCourante(), nullptr);
    EXPECT_EQ(boiteCourante()->A1, BoiteA);
    EXPECT_EQ(c->Sch->ListDcb.Courbe(courbes)->A1, Plus(K1, Monte));
    EXPECT_EQ(c->Sch->ListLo.Count(), images + 1);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->Sch->ListLo.Count(), images);
    EXPECT_EQ(c->Sch->ListDcb.Courbe(courbes)->A1, K1);
    EXPECT_EQ(c->Sch->ListDat.Count(), dessins + 2);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->Sch->ListDat.Count(), dessins + 1);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->Sch->ListDat.Count(), dessins);
    EXPECT_EQ(c->Sch->ListDcb.Count(), courbes + 2);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->Sch->ListDcb.Count(), courbes + 1);
    // Seven steps were taken; the stack keeps the depth of the options plus
    // one (six at the start): the first curve's step is undone only when the
    // stack is that deep.
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->Sch->ListDcb.Count(), Options.Bak.NbNiveauAnnulation + 1 >= 7 ? courbes : courbes + 1);
    EXPECT_TRUE(c->Dirty);

    // Closed without saving the undoing; reopened from the recent files and
    // saved: only the views differ from the first save, then the bytes stay.
    Exterieur().Reponses.push_back(mrNo);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Exterieur().Reponses.clear();
    ASSERT_TRUE(Fenetre().Childs().isEmpty());
    EXPECT_TRUE(Octets(doc) == premier);
    const QByteArray second = RouvrirEtSauver(doc, [&](TSchema& relu) {
        EXPECT_EQ(relu.ListDcb.Count(), courbes + 2);
        ASSERT_EQ(relu.ListDat.Count(), dessins + 2);
        EXPECT_EQ(relu.ListDat.Objet<TDessinDaT>(dessins)->Text, u"Passe-bas");
        EXPECT_EQ(relu.ListDat.Objet<TDessinDaT>(dessins)->A1, Plus(BoiteA, Decale));
        ASSERT_EQ(relu.ListLo.Count(), images + 1);
        EXPECT_TRUE(relu.ListLo.LogoDV(images)->FichierValide) << "the picture read again from its file";
    });
    ASSERT_FALSE(second.isEmpty());
    const QByteArray troisieme = RouvrirEtSauver(doc);
    EXPECT_TRUE(second == troisieme) << "saved again, the bytes changed";
}

}  // namespace
