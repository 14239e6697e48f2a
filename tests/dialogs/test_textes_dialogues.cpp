// The placing tools of texts, text zones, notes and drawings on a real
// editor window: the real dialogs driven through the modal executor, clicks
// and drags in the drawing area, the undo step of each placement.

#include "dialogs/dialoguestextes.h"
#include "dialogs/dlg105.h"
#include "dialogs/dlg108qv.h"
#include "dialogs/dlg131.h"
#include "dialogs/dlgnote.h"
#include "editor/annuler.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/zonenote.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

class PlacerTextes : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialoguesTextes();
        C = Creer(1, Chemin(QStringLiteral("textes.dv5")));
        C->ChangerZoom(1, false, false);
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

    /// The text command with the real dialog: T typed, OK.
    void OuvrirTexte(const QString& t)
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg105&>(d);
            dlg.Edit1->lineEdit()->selectAll();
            QTest::keyClicks(dlg.Edit1->lineEdit(), t);
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_Texte();
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// Typed, OK, a click on the sheet: one text at the snapped point, one undo
// step; two right clicks turn the template to 270 for the next text.
TEST_F(PlacerTextes, UnTexteParSonDialogue)
{
    const int avant = C->Sch->ListT.Count();
    OuvrirTexte(QStringLiteral("Moteur"));
    ASSERT_EQ(C->GetMode(), mTexteNew);
    Clic(TPoint(5000, 4000));
    ASSERT_EQ(C->Sch->ListT.Count(), avant + 1);
    const TTexte* t = C->Sch->ListT.Texte(avant);
    EXPECT_EQ(t->Text[0], u"Moteur");
    EXPECT_EQ(t->Pos, TPoint(5000, 4000));
    EXPECT_EQ(t->Folio(), C->Sch->Dive.FActif);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau texte"));

    Clic(TPoint(7000, 4000), Qt::RightButton);
    Clic(TPoint(7000, 4000), Qt::RightButton);
    EXPECT_EQ(C->GetT1().Police.Angle, 270);
    Clic(TPoint(7000, 4000));
    ASSERT_EQ(C->Sch->ListT.Count(), avant + 2);
    EXPECT_EQ(C->Sch->ListT.Texte(avant + 1)->Police.Angle, 270);
    EXPECT_EQ(C->GetMode(), mTexteNew) << "the mode stays for further texts";

    C->MenuEditionAnnuler(true);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListT.Count(), avant);
}

// The information mode finds the text under the cursor, and nothing beside
// it.
TEST_F(PlacerTextes, RenseignerTrouveLeTexte)
{
    OuvrirTexte(QStringLiteral("Pompe"));
    Clic(TPoint(5000, 4000));
    C->TerminerMode(true);
    C->BtnSB(1100, true, mRenseigner);
    TPoint a, b;
    C->RectTexte(*C->Sch->ListT.Texte(C->Sch->ListT.Count() - 1), a, b);
    QTest::mouseMove(Zone(), QPoint((a.X + b.X) / 2, (a.Y + b.Y) / 2));
    EXPECT_EQ(TEssaiChild(*C).T_mem(), C->Sch->ListT.Texte(C->Sch->ListT.Count() - 1));
    QTest::mouseMove(Zone(), QPoint(b.X + 40, b.Y + 40));
    EXPECT_EQ(TEssaiChild(*C).T_mem(), nullptr);
}

// A rectangle by two clicks with a drag between them; a second click on the
// first point makes a degenerate one, which is not added.
TEST_F(PlacerTextes, RectangleEtCercle)
{
    const int avant = C->Sch->ListDst.Count();
    C->BtnSB(903, true, mNewDst_rect);
    Clic(TPoint(8000, 6000));
    Aller(TPoint(4000, 3000));
    Clic(TPoint(4000, 3000));
    ASSERT_EQ(C->Sch->ListDst.Count(), avant + 1);
    const TDessinDsT* d = C->Sch->ListDst.Objet<TDessinDsT>(avant);
    EXPECT_EQ(d->Tipe, dst_rect);
    EXPECT_EQ(d->A1, TPoint(4000, 3000)) << "ordered";
    EXPECT_EQ(d->A2, TPoint(8000, 6000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau rectangle"));
    Clic(TPoint(2000, 2000));
    Clic(TPoint(2000, 2000));
    EXPECT_EQ(C->Sch->ListDst.Count(), avant + 1);

    C->BtnSB(911, true, mNewDst_cerc);
    Clic(TPoint(2000, 6000));
    Clic(TPoint(3000, 6000));
    ASSERT_EQ(C->Sch->ListDst.Count(), avant + 2);
    d = C->Sch->ListDst.Objet<TDessinDsT>(avant + 1);
    EXPECT_EQ(d->A1, TPoint(2000, 5500));
    EXPECT_EQ(d->A2, TPoint(3000, 6500));
}

// A note and a text zone through their real dialogs, each one undo step.
TEST_F(PlacerTextes, NoteEtZone)
{
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlgNote&>(d);
            dlg.Edit1->selectAll();
            QTest::keyClicks(dlg.Edit1, QStringLiteral("Alimentation"));
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_ZoneN();
    }
    ASSERT_EQ(C->GetMode(), mZoneNoteNew);
    Clic(TPoint(9000, 2000));
    ASSERT_EQ(C->Sch->ListZn.Count(), 1);
    EXPECT_EQ(C->Sch->ListZn.Objet<TZoneNote>(0)->Pos, TPoint(9000, 2000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle note"));
    Clic(TPoint(9000, 2000), Qt::RightButton);
    EXPECT_EQ(C->GetMode(), mNul) << "another button ends the mode";

    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg131&>(d);
            dlg.Memo->selectAll();
            QTest::keyClicks(dlg.Memo, QStringLiteral("Bloc secteur"));
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_ZoneT();
    }
    ASSERT_EQ(C->GetMode(), mZoneTexteNew);
    Clic(TPoint(3000, 8000));
    ASSERT_EQ(C->Sch->ListZt.Count(), 1);
    EXPECT_EQ(C->Sch->ListZt.Objet<TZoneTexte>(0)->Pos, TPoint(3000, 8000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle zone de texte"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListZt.Count(), 0);
    EXPECT_EQ(C->Sch->ListZn.Count(), 1);
}

// A sheet with a placed text, text zone, note, rectangle and circle, all by
// the tools, written only when DRAVOLIN_CAPTURE names a folder (run under
// xvfb-run -a -s "-screen 0 1600x1000x24").
TEST_F(PlacerTextes, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    C->resize(1000, 700);
    C->ChangerZoom(2, false, false);
    C->SB->horizontalScrollBar()->setValue(0);
    C->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    OuvrirTexte(QStringLiteral("Alimentation 12 V"));
    Clic(TPoint(2000, 2000));
    C->TerminerMode(true);
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg131&>(d);
            dlg.Memo->selectAll();
            QTest::keyClicks(dlg.Memo, QStringLiteral("Bloc secteur"));
            QTest::keyClick(dlg.Memo, Qt::Key_Return);
            QTest::keyClicks(dlg.Memo, QStringLiteral("fusible 2 A"));
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_ZoneT();
    }
    Clic(TPoint(2000, 4000));
    C->TerminerMode(true);
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlgNote&>(d);
            dlg.Edit1->selectAll();
            QTest::keyClicks(dlg.Edit1, QStringLiteral("A revoir"));
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_ZoneN();
    }
    Clic(TPoint(9000, 2000));
    C->TerminerMode(true);
    C->BtnSB(903, true, mNewDst_rect);
    Clic(TPoint(1600, 1400));
    Clic(TPoint(6000, 6000));
    C->BtnSB(911, true, mNewDst_cerc);
    Clic(TPoint(7000, 5000));
    Clic(TPoint(9000, 5000));
    C->TerminerMode(true);
    C->SB->Invalider();
    QApplication::processEvents();
    const QString fichier = dossier + QStringLiteral("/textes_dessins.png");
    ASSERT_TRUE(C->grab().save(fichier)) << fichier.toStdString();
}

// "Intégrer ce texte au cartouche" sends the next text to the active sheet's
// title block, not to the document's texts.
TEST_F(PlacerTextes, TexteAuCartouche)
{
    const int avant = C->Sch->ListT.Count();
    TFolio* f = C->Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    const int cartouche = f->LCartoucheTex.Count();
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg105&>(d);
            dlg.Edit1->lineEdit()->selectAll();
            QTest::keyClicks(dlg.Edit1->lineEdit(), QStringLiteral("Revision B"));
            dlg.CBCartouche->setChecked(true);
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_Texte();
    }
    Clic(TPoint(5000, 4000));
    PlacerDansCartouche = false;
    EXPECT_EQ(C->Sch->ListT.Count(), avant);
    ASSERT_EQ(f->LCartoucheTex.Count(), cartouche + 1);
    const TTexte* t = f->LCartoucheTex.Texte(cartouche);
    EXPECT_EQ(t->Text[0], u"Revision B");
    EXPECT_EQ(t->Text[1], u"Revision B") << "its title-block label";
    EXPECT_EQ(t->Pos, TPoint(5000, 4000));
}

// A slanted text is picked inside its slanted frame only: the corners of its
// box lie outside the frame.
TEST_F(PlacerTextes, TexteInclinePrisDansSonCadre)
{
    OuvrirTexte(QStringLiteral("Entree analogique"));
    Clic(TPoint(5000, 4000), Qt::RightButton);
    Clic(TPoint(5000, 4000));
    C->TerminerMode(true);
    const TTexte* t = C->Sch->ListT.Texte(C->Sch->ListT.Count() - 1);
    ASSERT_EQ(t->Police.Angle, 315);
    TPoint a, b;
    C->RectTexte(*t, a, b);
    EXPECT_EQ(C->ChercherTexte(TPoint((a.X + b.X) / 2, (a.Y + b.Y) / 2)), t);
    for (const TPoint p :
         {TPoint(a.X + 2, a.Y + 2), TPoint(b.X - 2, a.Y + 2), TPoint(a.X + 2, b.Y - 2), TPoint(b.X - 2, b.Y - 2)})
        EXPECT_EQ(C->ChercherTexte(p), nullptr) << p.X << ", " << p.Y;
}

// A circle dragged about 30 degrees below the horizontal: a square box with
// the first click as its top-left corner and side D.X.
TEST_F(PlacerTextes, CercleEnDiagonale)
{
    C->BtnSB(911, true, mNewDst_cerc);
    Clic(TPoint(2000, 2000));
    Aller(TPoint(4000, 3200));
    Clic(TPoint(4000, 3200));
    ASSERT_EQ(C->Sch->ListDst.Count(), 1);
    const TDessinDsT* d = C->Sch->ListDst.Objet<TDessinDsT>(0);
    EXPECT_EQ(d->Tipe, dst_cerc);
    EXPECT_EQ(d->A1, TPoint(2000, 2000));
    EXPECT_EQ(d->A2, TPoint(4000, 4000));
}

// The default line style: OK gives the window's next drawings the width
// typed, Cancel leaves it.
TEST_F(PlacerTextes, StyleDeTraitParDefaut)
{
    const auto saisir = [](TDlg108QV& dlg, const QString& t) {
        dlg.SN1->E->selectAll();
        QTest::keyClicks(dlg.SN1->E, t);
    };
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg108QV&>(d);
            saisir(dlg, QStringLiteral("0.5"));
            Cliquer(dlg.BitBtn1);
        });
        C->Btn_Style();
    }
    EXPECT_EQ(C->GetCourantTrait().Width, 50);
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg108QV&>(d);
            saisir(dlg, QStringLiteral("1"));
            Cliquer(dlg.BitBtn2);
        });
        C->Btn_Style();
    }
    EXPECT_EQ(C->GetCourantTrait().Width, 50);
    C->BtnSB(902, true, mNewDst_lign);
    Clic(TPoint(2000, 2000));
    Clic(TPoint(6000, 2000));
    ASSERT_EQ(C->Sch->ListDst.Count(), 1);
    EXPECT_EQ(C->Sch->ListDst.Objet<TDessinDsT>(0)->Style.Width, 50);
    EXPECT_EQ(C->Sch->ListDst.Objet<TDessinDsT>(0)->Tipe, dst_lign);
}
