// The label and bus-entry dialogs as the wiring tools open them: a real
// editor window, its tool chosen as the main window chooses it, clicks in the
// drawing area, and the real dialog driven through the modal executor.

#include "dialogs/dlg103.h"
#include "dialogs/dlg117.h"
#include "dialogs/saisiepolice.h"
#include "editor/annuler.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/entrebus.h"

#include "dialogs/dlgobjetsessai.h"
#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/cablagetest.h"
#include "schematic/schemaessai.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DialoguesCablage : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialogueLabel();
        InstallerDialogueEntreBus();
        C = Creer(1, Chemin(QStringLiteral("cablage.dv5")));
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
    void Clic(TPoint p)
    {
        Aller(p);
        QTest::mouseClick(Zone(), Qt::LeftButton, {}, Pixel(p));
    }

    static void Taper(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (const QChar c : t) {
            if (c.unicode() < 128)
                QTest::keyClick(e, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }

    std::unique_ptr<TChild> C;
};

}  // namespace

// A label placed through the real dialog: text typed, outline chosen, OK. A
// forbidden character keeps the dialog open and adds nothing; the list shows
// each text of the document once, in name order.
TEST_F(DialoguesCablage, PlacerUnLabelParSonDialogue)
{
    TSchema& s = *C->Sch;
    essai::AjouterFil(s, 0, TPoint(2000, 3000), TPoint(8000, 3000));
    for (const char* t : {"A2", "A10", "A2", "B"})
        essai::AjouterLabel(s, 0, TPoint(9000, 9000), QString::fromLatin1(t));
    QStringList liste;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg103&>(d);
        EXPECT_EQ(dlg.windowTitle(), u"Placer un label");
        EXPECT_EQ(dlg.parent(), C.get());
        for (int i = 0; i < dlg.LB->count(); ++i)
            liste << dlg.LB->item(i)->text();
        Taper(dlg.Edit1, QStringLiteral("OUT"));
        Cliquer(dlg.RB207);
        Cliquer(dlg.BitBtn1);
    });
    C->BtnSB(403, true, mLabelNew);
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(liste, (QStringList{"A2", "A10", "B"}));
    ASSERT_EQ(s.ListLa.Count(), 5);
    const TLabele* l = s.ListLa.Label(4);
    EXPECT_EQ(l->Text, u"OUT");
    EXPECT_EQ(l->Tipe, la_E_D);
    EXPECT_EQ(l->Pos(), TPoint(5000, 3000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau label"));

    TExecuteurScripte refus([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg103&>(d);
        EXPECT_EQ(dlg.Edit1->text(), u"OUT") << "the last choices come back";
        Taper(dlg.Edit1, QStringLiteral("A\u00B7B"));
        Cliquer(dlg.BitBtn1);
        EXPECT_TRUE(dlg.isVisible()) << "kept open";
        EXPECT_EQ(dlg.Edit1->text(), u"A\u00B7B");
        Cliquer(dlg.BitBtn2);
    });
    Clic(TPoint(7000, 3000));
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(s.ListLa.Count(), 5);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListLa.Count(), 4) << "one step, the label's";
}

// "Tous les labels de même texte" with VCC: the VCC labels of every sheet
// take the new font, vcc keeps its own, the view is repainted; undoing the
// new label gives the others their fonts back too.
TEST_F(DialoguesCablage, LesLabelsDeMemeTexte)
{
    TSchema& s = *C->Sch;
    essai::AjouterFolio(s, QStringLiteral("F2"));
    essai::AjouterLabel(s, 0, TPoint(9000, 9000), QStringLiteral("VCC"));
    essai::AjouterLabel(s, 1, TPoint(9000, 9000), QStringLiteral("VCC"));
    essai::AjouterLabel(s, 0, TPoint(9000, 7000), QStringLiteral("vcc"));
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg103&>(d);
        Taper(dlg.Edit1, QStringLiteral("VCC"));
        dlg.SP->MenuClick(4);
        Cliquer(dlg.CBApp1);
        Cliquer(dlg.BitBtn1);
    });
    C->BtnSB(403, true, mLabelNew);
    Clic(TPoint(5000, 5000));
    ASSERT_EQ(s.ListLa.Count(), 4);
    const int haut = s.ListLa.Label(3)->Police.Haut;
    EXPECT_EQ(haut, 600);
    EXPECT_EQ(s.ListLa.Label(0)->Police.Haut, haut);
    EXPECT_EQ(s.ListLa.Label(1)->Police.Haut, haut);
    EXPECT_EQ(s.ListLa.Label(2)->Police.Haut, 300);
    C->MenuEditionAnnuler(true);
    ASSERT_EQ(C->Sch->ListLa.Count(), 3);
    EXPECT_EQ(C->Sch->ListLa.Label(0)->Police.Haut, 300);
    EXPECT_EQ(C->Sch->ListLa.Label(1)->Police.Haut, 300);
}

// A bus entry named D12 proposes the prefix D; applying the font by that
// prefix changes D0, D15 and DATA but not AD0 nor d0; with "Ne pas
// modifier" ticked each keeps its text orientation.
TEST_F(DialoguesCablage, EntreesDeBusParPrefixe)
{
    TSchema& s = *C->Sch;
    essai::Ajouter(s.ListS, SymboleTest({{TPoint(4000, 3000), droite}, {TPoint(4000, 3200), droite}}));
    s.ListF.Add(new TFilBus(TPoint(6000, 2000), TPoint(6000, 8000), bus, 0));
    for (const char* t : {"D0", "D15", "DATA", "AD0", "d0"}) {
        auto* e = new TEntreBus(TPoint(9000, 2000), TPoint(9000, 3000), QString::fromLatin1(t), 4);
        e->AjusterOrientationPolice();
        s.ListE.Add(e);
    }
    int n = 0;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg117&>(d);
        EXPECT_EQ(dlg.windowTitle(), u"Placer une entrée de bus");
        if (++n == 1) {
            Taper(dlg.Edit1, QStringLiteral("D11"));
            Cliquer(dlg.BitBtn1);
            return;
        }
        EXPECT_EQ(dlg.Edit1->text(), u"D12");
        EXPECT_EQ(dlg.Edit2->text(), u"D");
        EXPECT_FALSE(dlg.Edit2->isEnabled());
        Cliquer(dlg.CBApp2);
        EXPECT_TRUE(dlg.Edit2->isEnabled());
        Cliquer(dlg.CBOrient);
        dlg.SP->MenuClick(4);
        Cliquer(dlg.BitBtn1);
    });
    C->BtnSB(406, true, mEntreBusNew);
    for (const int y : {3000, 3200}) {
        QTest::mouseMove(Zone(), Pixel(TPoint(4000, y)));
        Clic(TPoint(4000, y));
        Clic(TPoint(6000, y));
    }
    ASSERT_EQ(n, 2);
    ASSERT_EQ(s.ListE.Count(), 7);
    const int haut = s.ListE.EntreBus(6)->Police.Haut;
    EXPECT_GT(haut, s.ListE.EntreBus(3)->Police.Haut);
    QStringList changes;
    for (int i = 0; i < 5; ++i) {
        const TEntreBus* e = s.ListE.EntreBus(i);
        if (e->Police.Haut == haut)
            changes << e->Text;
        EXPECT_EQ(e->Police.Angle, 90) << e->Text.toStdString();
    }
    EXPECT_EQ(changes, (QStringList{"D0", "D15", "DATA"}));
}
