// The delete mode driven as a user does: the tool chosen by its button's tag,
// the mouse moved and clicked in the drawing area, the questions answered by
// the message recorder. Run under ASan with the leak check, these also show
// that nothing deleted is left behind or read after it was freed.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include <QDir>

namespace {

class Supprimer : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("supprimer.dv5")));
        C->ChangerZoom(1, false, false);
        ASSERT_EQ(C->GetAccro(), 200);
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Outil() { C->BtnSB(DefinitionMode(mSupprimer).Tag, true, mSupprimer); }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(Zone(), Pixel(p));
        QTest::mouseClick(Zone(), b, {}, Pixel(p));
    }
    int Fils() const { return C->Sch->ListF.Count(); }
    int Jonctions() const { return C->Sch->ListJ.Count(); }
    int Labels() const { return C->Sch->ListLa.Count(); }
    QStringList Textes()
    {
        QStringList t;
        for (const TDemandeMessage& m : Messages.Messages)
            t << m.Texte;
        Messages.Messages.clear();
        return t;
    }
    bool FilDe(TPoint a, TPoint b) const
    {
        for (int i = 0; i < C->Sch->ListF.Count(); ++i) {
            const TFilBus* f = C->Sch->ListF.FilBus(i);
            if ((f->A1 == a && f->A2 == b) || (f->A1 == b && f->A2 == a))
                return true;
        }
        return false;
    }
    void Capture(const QString& ANom)
    {
        const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        QApplication::processEvents();
        C->grab().save(dossier + u'/' + ANom);
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// A T junction with a label on one branch: deleting that branch takes its
// label and keeps the junction the through wire and the other branch still
// need; deleting the other branch then takes the junction. One undo step
// each, named after the wire.
TEST_F(Supprimer, SegmentsAUnTeEtSonLabel)
{
    const TPoint t(6000, 4000);
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(10000, 4000));
    essai::AjouterFil(*C->Sch, 0, t, TPoint(6000, 8000));
    essai::AjouterFil(*C->Sch, 0, t, TPoint(6000, 1000));
    essai::AjouterJonction(*C->Sch, 0, t);
    essai::AjouterLabel(*C->Sch, 0, TPoint(6000, 2000), QStringLiteral("N1"));
    Outil();
    EXPECT_EQ(C->GetMode(), mSupprimer);

    QTest::mouseMove(Zone(), Pixel(TPoint(6000, 3000)));
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Supprimer le segment"),
                                               QStringLiteral("Supprimer le fil entier"), QStringLiteral("Fin"), {}));
    Clic(TPoint(6000, 3000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer le fil"));
    EXPECT_FALSE(FilDe(t, TPoint(6000, 1000)));
    EXPECT_EQ(Labels(), 0);
    EXPECT_EQ(Jonctions(), 1);
    EXPECT_TRUE(C->Dirty);

    Clic(TPoint(6000, 6000));
    EXPECT_EQ(Fils(), 1);
    EXPECT_EQ(Jonctions(), 0);
    EXPECT_TRUE(Textes().isEmpty());

    // Each deletion was its own step.
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), 2);
    EXPECT_EQ(Jonctions(), 1);
    EXPECT_EQ(Labels(), 0);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), 3);
    EXPECT_EQ(Labels(), 1);
}

// A junction, a label and a bus entry alone; empty space deletes nothing and
// says so.
TEST_F(Supprimer, ObjetsSeulsEtVide)
{
    TJonction* j = essai::AjouterJonction(*C->Sch, 0, TPoint(3000, 3000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(5000, 3000), QStringLiteral("A"));
    // Highlighted and picked: both references go before it is freed.
    C->LJonBrille.Add(j);
    TEssaiChild(*C).J_mem() = j;
    Outil();
    Clic(TPoint(3000, 3000));
    EXPECT_EQ(Jonctions(), 0);
    EXPECT_EQ(C->LJonBrille.Count(), 0);
    EXPECT_EQ(TEssaiChild(*C).J_mem(), nullptr);
    Zone()->repaint();
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer Supprimer la jonction"));
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(Labels(), 0);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer le label"));
    const int pas = C->GetAnnuler().NbNiveau();
    Clic(TPoint(9000, 9000));
    EXPECT_EQ(C->GetAnnuler().NbNiveau(), pas);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Labels(), 1);
    EXPECT_EQ(Jonctions(), 0);
}

// With "conf_delete" the question comes after the snapshot: "No" keeps the
// object and the undo step.
TEST_F(Supprimer, ConfirmationNonGardeLePas)
{
    Options.ConfirmerDelete = true;
    essai::AjouterLabel(*C->Sch, 0, TPoint(5000, 3000), QStringLiteral("A"));
    Outil();
    Messages.Reponses = {mrNo};
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Supprimer le label ?")});
    EXPECT_EQ(Labels(), 1);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer le label"));
    Messages.Reponses = {mrYes};
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(Labels(), 0);
}

// A right click takes the whole net: wires, junctions and labels on it, in
// one step; a net on one sheet is not asked about.
TEST_F(Supprimer, ReseauEntierSurUneFeuille)
{
    const TPoint t(6000, 4000);
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(10000, 4000));
    essai::AjouterFil(*C->Sch, 0, t, TPoint(6000, 8000));
    essai::AjouterJonction(*C->Sch, 0, t);
    essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 4000), QStringLiteral("N1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 12000), TPoint(9000, 12000));  // another net
    C->LFilBrille.Add(C->Sch->ListF[0]);
    C->LJonBrille.Add(C->Sch->ListJ[0]);
    Outil();
    Clic(TPoint(6000, 7000), Qt::RightButton);
    EXPECT_TRUE(Textes().isEmpty());
    EXPECT_EQ(Fils(), 1);
    EXPECT_EQ(Jonctions(), 0);
    EXPECT_EQ(Labels(), 0);
    EXPECT_EQ(C->LFilBrille.Count(), 0);
    EXPECT_EQ(C->LJonBrille.Count(), 0);
    Zone()->repaint();
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), 3);
    EXPECT_EQ(Jonctions(), 1);
    EXPECT_EQ(Labels(), 1);
}

// A net joined by its label name over two sheets: the question; No changes
// nothing, Yes removes it on both sheets.
TEST_F(Supprimer, ReseauSurDeuxFeuilles)
{
    essai::AjouterFolio(*C->Sch, QStringLiteral("F2"));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(8000, 4000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 4000), QStringLiteral("N1"));
    essai::AjouterFil(*C->Sch, 1, TPoint(2000, 4000), TPoint(8000, 4000));
    essai::AjouterLabel(*C->Sch, 1, TPoint(3000, 4000), QStringLiteral("N1"));
    Outil();
    const QString question = QStringLiteral("Cet équipotentiel s'étend sur sur plusieurs feuilles.\r"
                                            "Etes vous sur de vouloir poursuivre ?");
    Messages.Reponses = {mrNo};
    Clic(TPoint(6000, 4000), Qt::RightButton);
    EXPECT_EQ(Textes(), QStringList{question});
    EXPECT_EQ(Fils(), 2);
    EXPECT_EQ(Labels(), 2);
    Messages.Reponses = {mrYes};
    Clic(TPoint(6000, 4000), Qt::RightButton);
    EXPECT_EQ(Textes(), QStringList{question});
    EXPECT_EQ(Fils(), 0);
    EXPECT_EQ(Labels(), 0);
}

// A symbol with two wired pins: left takes the wires too, right keeps them;
// a highlighted symbol leaves the highlights before it is freed, and the
// repaint after reads nothing freed.
TEST_F(Supprimer, SymboleAvecOuSansSesFils)
{
    const TPoint o(9000, 6000);
    auto ajouter = [&] {
        TSymbole* s = essai::AjouterSymbole(*C->Sch, 0, o, QStringLiteral("R1"));
        // A body between the pins, whose outline the search finds.
        s->LCo.Add(new TContour(TPoint(o.X + 300, o.Y - 200), TPoint(o.X + 900, o.Y - 200), clBlue));
        s->LCo.Add(new TContour(TPoint(o.X + 900, o.Y + 200), TPoint(o.X + 300, o.Y + 200), clBlue));
        essai::AjouterFil(*C->Sch, 0, TPoint(5000, 6000), o);
        essai::AjouterFil(*C->Sch, 0, TPoint(o.X + 1200, 6000), TPoint(14000, 6000));
        return s;
    };
    C->LSymBrille.Add(ajouter());
    C->LFilBrille.Add(C->Sch->ListF[0]);
    essai::AjouterFil(*C->Sch, 0, TPoint(5000, 9000), TPoint(14000, 9000));  // not on a pin
    Outil();
    Capture(QStringLiteral("supprimer-avant.png"));
    QTest::mouseMove(Zone(), Pixel(TPoint(o.X + 600, o.Y - 200)));
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Supprimer aussi les fils"),
                                               QStringLiteral("Garder les fils"), QStringLiteral("Fin"), {}));
    Clic(TPoint(o.X + 600, o.Y - 200));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer R1 (10k)"));
    EXPECT_EQ(C->Sch->ListS.Count(), 0);
    EXPECT_EQ(Fils(), 1);
    EXPECT_EQ(C->LSymBrille.Count(), 0);
    EXPECT_EQ(C->LFilBrille.Count(), 0);
    Zone()->repaint();
    Capture(QStringLiteral("supprimer-apres.png"));

    ajouter();
    Clic(TPoint(o.X + 600, o.Y - 200), Qt::RightButton);
    EXPECT_EQ(C->Sch->ListS.Count(), 0);
    EXPECT_EQ(Fils(), 3);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListS.Count(), 1);
}
