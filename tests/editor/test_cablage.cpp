// The wiring tools driven as a user does: a tool chosen as the main window
// chooses it (BtnSB with the button's tag), the mouse moved and clicked in
// the drawing area, keys pressed; the dialogs are scripted stand-ins here
// (the real ones are driven in the dialogs' tests).

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/cablagetest.h"
#include "schematic/entrebus.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include <QAction>
#include <QMenu>

namespace {

class Cablage : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("cablage.dv5")));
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
    /// The mouse moved to a model point in a few steps from where it is, as
    /// a hand moves it (the bend rules follow the way the cursor went).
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
    /// Jumps there without a path (the start of a new gesture).
    void Placer(TPoint p) { QTest::mouseMove(Zone(), Pixel(p)); }

    int Fils() const { return C->Sch->ListF.Count(); }
    int Jonctions() const { return C->Sch->ListJ.Count(); }
    QStringList Textes()
    {
        QStringList t;
        for (const TDemandeMessage& m : Messages.Messages)
            t << m.Texte;
        Messages.Messages.clear();
        return t;
    }
    bool JonctionEn(TPoint p) const { return C->Sch->ListJ.PointSurJonction(p, 0); }
    bool FilDe(TPoint a, TPoint b) const
    {
        for (int i = 0; i < C->Sch->ListF.Count(); ++i) {
            const TFilBus* f = C->Sch->ListF.FilBus(i);
            if ((f->A1 == a && f->A2 == b) || (f->A1 == b && f->A2 == a))
                return true;
        }
        return false;
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// The bend points: pure functions of the two ends and the leg-order flags,
// the flags updated by each call.
TEST(PointCoude, TableDesCoudes)
{
    TOrdreBranches o;
    EXPECT_EQ(CalculerPointCoude45(TPoint(0, 0), TPoint(1000, 300), o), TPoint(300, 300));
    o = {true, false};
    EXPECT_EQ(CalculerPointCoude45(TPoint(0, 0), TPoint(1000, 300), o), TPoint(700, 0));
    o = {false, true};
    EXPECT_EQ(CalculerPointCoude45(TPoint(0, 0), TPoint(300, 1000), o), TPoint(300, 300));
    o = {};
    EXPECT_EQ(CalculerPointCoude45(TPoint(0, 0), TPoint(300, 1000), o), TPoint(0, 700));
    // Signs: x negative when dx <= 0, y when dy < 0.
    o = {};
    EXPECT_EQ(CalculerPointCoude45(TPoint(0, 0), TPoint(-1000, -300), o), TPoint(-300, -300));
    o = {};
    EXPECT_EQ(CalculerPointCoude45(TPoint(100, 100), TPoint(100, -500), o), TPoint(100, -500));

    // A wire whose cursor leaves the start horizontally, then turns down and
    // comes back above the start: the bend and the flags after each call.
    struct Pas
    {
        TPoint b;
        TPoint coude;
        TOrdreBranches apres;
    };
    const Pas suite[] = {
        {TPoint(400, 0), TPoint(0, 0), {true, true}},        // level: H set
        {TPoint(400, 200), TPoint(400, 0), {true, true}},    // horizontal first
        {TPoint(400, 400), TPoint(400, 0), {true, true}},    // still (V)
        {TPoint(400, 600), TPoint(400, 0), {false, true}},   // more vertical: H cleared
        {TPoint(0, 600), TPoint(0, 0), {false, false}},      // straight below: V cleared
        {TPoint(200, 600), TPoint(0, 600), {false, false}},  // now vertical first
        {TPoint(-800, 200), TPoint(0, 200), {false, true}},  // flatter: V set again
        {TPoint(-800, 0), TPoint(0, 0), {true, true}},       // level again: H set
        {TPoint(-800, 200), TPoint(-800, 0), {true, true}}   // dx < 0: the leg goes left
    };
    o = {};
    for (const Pas& p : suite) {
        EXPECT_EQ(CalculerPointCoude(TPoint(0, 0), p.b, o), p.coude) << p.b.X << "," << p.b.Y;
        EXPECT_EQ(o, p.apres) << p.b.X << "," << p.b.Y;
    }
    EXPECT_EQ(PointAxeDominant(TPoint(0, 0), TPoint(-50, 300)), TPoint(0, 200));
    EXPECT_EQ(PointAxeDominant(TPoint(0, 0), TPoint(-300, -300)), TPoint(-200, 0));
}

// Junctions at the ends of a new wire: at a start or end on the middle of a
// wire, not at a free end of a wire nor on a pin; one undo step per wire.
TEST_F(Cablage, JonctionsAuxBoutsDUnFil)
{
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(6000, 4000));
    essai::AjouterSymbole(*C->Sch, 0, TPoint(10000, 6000), QStringLiteral("R1"));
    struct Cas
    {
        const char* nom;
        TPoint debut;
        TPoint fin;  ///< a connection point ends the wire; elsewhere a corner
        bool jonctionDebut;
        bool jonctionFin;
    };
    const Cas cas[] = {
        {"depart au milieu d'un fil", TPoint(4000, 4000), TPoint(4000, 7000), true, false},
        {"depart au bout libre d'un fil", TPoint(6000, 4000), TPoint(6000, 7000), false, false},
        {"fin sur une broche", TPoint(10000, 9000), TPoint(10000, 6000), false, false},
        {"fin au milieu d'un fil", TPoint(3000, 1000), TPoint(3000, 4000), false, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const int jonctions = Jonctions();
        C->BtnSB(400, true, mFilNew);
        Placer(k.debut);
        Clic(k.debut);
        EXPECT_EQ(JonctionEn(k.debut), k.jonctionDebut);
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau fil"));
        Clic(k.fin);
        if (C->GetValide())
            Clic(k.fin, Qt::RightButton);
        EXPECT_FALSE(C->GetValide());
        EXPECT_TRUE(FilDe(k.debut, k.fin));
        EXPECT_EQ(JonctionEn(k.fin), k.jonctionFin);
        EXPECT_EQ(Jonctions(), jonctions + int(k.jonctionDebut) + int(k.jonctionFin));
        EXPECT_TRUE(Textes().isEmpty());
    }
    // Each wire was one undo step: undo takes the last one away whole.
    const int fils = Fils();
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), fils - 1);
    EXPECT_FALSE(JonctionEn(TPoint(3000, 4000)));
}

// A wire of two legs: the corner commits the first one; a wire drawn across
// a symbol with two facing pins ends up as pieces stopping at the pins.
TEST_F(Cablage, UnFilTraverseUnSymboleEnMorceaux)
{
    // Pins at 5000 and 6200, each facing outward along the wire.
    essai::Ajouter(C->Sch->ListS, SymboleTest({{TPoint(5000, 5000), gauche}, {TPoint(6200, 5000), droite}}));
    C->BtnSB(400, true, mFilNew);
    Placer(TPoint(3000, 5000));
    Clic(TPoint(3000, 5000));
    // The first leg follows the way the cursor left the start: level first,
    // so horizontal.
    Aller(TPoint(5000, 5000));
    Aller(TPoint(8000, 6000));
    EXPECT_EQ(C->GetFil1().A2, TPoint(8000, 5000));
    EXPECT_EQ(C->GetFil2().A2, TPoint(8000, 6000));
    Clic(TPoint(8000, 5000));  // a corner: the leg is committed
    EXPECT_TRUE(C->GetValide());
    EXPECT_EQ(C->GetFil1().A1, TPoint(8000, 5000));
    Clic(TPoint(8000, 5000), Qt::RightButton);
    EXPECT_FALSE(C->GetValide());
    ASSERT_EQ(Fils(), 2);
    EXPECT_TRUE(FilDe(TPoint(3000, 5000), TPoint(5000, 5000)));
    EXPECT_TRUE(FilDe(TPoint(6200, 5000), TPoint(8000, 5000)));
    EXPECT_EQ(Jonctions(), 0);
}

// A bus: 45-degree bend, never split over pins, never given junctions; its
// own undo step.
TEST_F(Cablage, UnBusNiCoupeNiJonction)
{
    essai::AjouterFil(*C->Sch, 0, TPoint(3000, 3000), TPoint(3000, 7000));
    essai::AjouterSymbole(*C->Sch, 0, TPoint(5000, 5000), QStringLiteral("R1"));
    C->BtnSB(405, true, mBusNew);
    Placer(TPoint(3000, 5000));
    Clic(TPoint(3000, 5000));  // on the middle of a wire
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau bus"));
    Aller(TPoint(4000, 5000));
    Aller(TPoint(9000, 6000));
    EXPECT_EQ(C->GetFil1().A2, TPoint(8000, 5000)) << "horizontal first, then 45 degrees";
    Aller(TPoint(9000, 5000));
    Clic(TPoint(9000, 5000));  // across both pins of the symbol
    Clic(TPoint(9000, 5000), Qt::RightButton);
    ASSERT_EQ(Fils(), 2);
    const TFilBus* b = C->Sch->ListF.FilBus(1);
    EXPECT_TRUE(b->IsBus());
    EXPECT_TRUE(FilDe(TPoint(3000, 5000), TPoint(9000, 5000)));
    EXPECT_EQ(Jonctions(), 0);
    EXPECT_EQ(C->Sch->ListF.FilBus(0)->A2, TPoint(3000, 7000)) << "the wire under it is untouched";
}

// The junction tool and the label tool's refusals, in the program's words;
// nothing is added and no undo step is taken. "J" places a junction at the
// cursor.
TEST_F(Cablage, JonctionsEtLabelsRefuses)
{
    essai::AjouterSymbole(*C->Sch, 0, TPoint(5000, 5000), QStringLiteral("R1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 3000), TPoint(6000, 3000));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 1000), TPoint(4000, 4000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("A"));
    TGardeService<bool(TChild&, TLabele&, TDlgActionMode, bool&)> dialogue(ServiceDialogueLabel(), [](TChild&, TLabele&,
                                                                                                      TDlgActionMode,
                                                                                                      bool&) {
        ADD_FAILURE() << "no dialog for a refused label";
        return false;
    });
    C->BtnSB(402, true, mJonctionNew);
    Clic(TPoint(5000, 5000));
    Clic(TPoint(2400, 3000));
    Clic(TPoint(2400, 3000));
    EXPECT_EQ(Textes(), (QStringList{QStringLiteral("Inutile de placer une jonction sur une broche."),
                                     QStringLiteral("Il y a déja une jonction ici.")}));
    EXPECT_EQ(Jonctions(), 1);
    Placer(TPoint(8000, 8000));
    QTest::keyClick(C->SB, 'j');
    EXPECT_TRUE(JonctionEn(TPoint(8000, 8000))) << "the point need not be on a wire";

    C->BtnSB(403, true, mLabelNew);
    const QString legende = MDI.LegendeAnnuler;
    Clic(TPoint(4000, 3000));
    Clic(TPoint(3000, 3000));
    EXPECT_EQ(Textes(), (QStringList{QStringLiteral("Il y a un croisement de fil ici."),
                                     QStringLiteral("Il y a déja un label ici.")}));
    EXPECT_EQ(C->Sch->ListLa.Count(), 1);
    EXPECT_EQ(MDI.LegendeAnnuler, legende);
}

// A label placed on a wire sits on its line; the dialog gets a new empty
// label of 4 mm, and OK adds it with one undo step.
TEST_F(Cablage, UnLabelSurUnFil)
{
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 3000), TPoint(6000, 3000));
    int appels = 0;
    TGardeService<bool(TChild&, TLabele&, TDlgActionMode, bool&)> dialogue(ServiceDialogueLabel(),
                                                                           [&](TChild& c, TLabele& l, TDlgActionMode m,
                                                                               bool& r) {
                                                                               ++appels;
                                                                               EXPECT_EQ(&c, C.get());
                                                                               EXPECT_EQ(m, aPlacer);
                                                                               EXPECT_EQ(l.Text, u"");
                                                                               EXPECT_EQ(l.Police.Haut, 400);
                                                                               l.Text = QStringLiteral("OUT");
                                                                               r = false;
                                                                               return appels == 1;
                                                                           });
    C->BtnSB(403, true, mLabelNew);
    // 0.5 mm off the wire, within the snap: the label comes onto its line.
    Clic(TPoint(4000, 3050));
    ASSERT_EQ(C->Sch->ListLa.Count(), 1);
    EXPECT_EQ(C->Sch->ListLa.Label(0)->Pos(), TPoint(4000, 3000));
    EXPECT_EQ(C->Sch->ListLa.Label(0)->Text, u"OUT");
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau label"));
    // Cancelled: nothing, and no undo step.
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(C->Sch->ListLa.Count(), 1);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListLa.Count(), 0);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Bus entries start on a pin; the undo step is taken at the first click and
// kept when the entry is then refused or cancelled. Entries placed by hand
// are numbered on from the last one, and "R" repeats the last two.
TEST_F(Cablage, EntreesDeBusEtRepetition)
{
    // A connector with a column of pins facing a vertical bus.
    TSymbole* s = essai::Ajouter(C->Sch->ListS, SymboleTest({{TPoint(4000, 3000), droite},
                                                             {TPoint(4000, 3200), droite},
                                                             {TPoint(4000, 3400), droite},
                                                             {TPoint(4000, 3600), droite}}));
    s->Divers.Taille = 2;
    C->Sch->ListF.Add(new TFilBus(TPoint(6000, 2000), TPoint(6000, 8000), bus, 0));
    bool accepter = true;
    TGardeService<bool(TChild&, TEntreBus&, TDlgActionMode, bool&)> dialogue(
        ServiceDialogueEntreBus(), [&](TChild&, TEntreBus& e, TDlgActionMode m, bool&) {
            EXPECT_EQ(m, aPlacer);
            EXPECT_EQ(e.Taille, 2);
            EXPECT_EQ(e.Police.Haut, 200);
            EXPECT_EQ(e.Police.Color, Options.Couleur[10]);
            return accepter;
        });
    C->BtnSB(406, true, mEntreBusNew);
    const auto placer = [&](int y) {
        Placer(TPoint(4000, y));
        Clic(TPoint(4000, y));
        Clic(TPoint(6000, y));
    };

    Clic(TPoint(3000, 8000));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Une entrée de bus doit débuter sur une broche.")});
    EXPECT_FALSE(C->GetAnnuler().Valide());

    Placer(TPoint(4000, 3000));
    Clic(TPoint(4000, 3000));
    Clic(TPoint(4000, 3000));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Une entrée de bus ne peut avoir une longueur nulle.")});
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle entrée de bus"));
    accepter = false;
    placer(3000);
    EXPECT_EQ(C->Sch->ListE.Count(), 0);
    C->MenuEditionAnnuler(true);
    C->MenuEditionAnnuler(true);
    EXPECT_FALSE(C->GetAnnuler().Valide()) << "one step each, kept";

    accepter = true;
    C->BtnSB(406, true, mEntreBusNew);
    for (const int y : {3000, 3200, 3400})
        placer(y);
    ASSERT_EQ(C->Sch->ListE.Count(), 3);
    const TEntreBus* d2 = C->Sch->ListE.EntreBus(2);
    EXPECT_EQ(d2->Text, u"D2");
    EXPECT_EQ(d2->A1, TPoint(4000, 3400));
    EXPECT_EQ(d2->A2, TPoint(6000, 3500)) << "the bend size across the entry";
    EXPECT_EQ(d2->Police.Angle, 0);
    Placer(TPoint(7000, 7000));
    QTest::keyClick(C->SB, 'r');
    QTest::keyClick(C->SB, 'r');
    ASSERT_EQ(C->Sch->ListE.Count(), 5);
    EXPECT_EQ(C->Sch->ListE.EntreBus(3)->Text, u"D3");
    EXPECT_EQ(C->Sch->ListE.EntreBus(3)->A1, TPoint(4000, 3600));
    EXPECT_EQ(C->Sch->ListE.EntreBus(4)->Text, u"D4");
    EXPECT_EQ(C->Sch->ListE.EntreBus(4)->A1, TPoint(4000, 3800));
}

// Split conductor: the menu opens 50 pixels left of and 20 above the
// pointer; its action is kept, so later clicks cut at once; a refusal names
// the action and the reason; "Ajuster et simplifier" drops the junctions it
// leaves useless.
TEST_F(Cablage, ScinderUnConducteur)
{
    TSchema& s = *C->Sch;
    essai::AjouterFil(s, 0, TPoint(2000, 3000), TPoint(8000, 3000));
    essai::AjouterFil(s, 0, TPoint(2000, 6000), TPoint(6000, 9000));  // oblique
    std::vector<QPoint> positions;
    TGardeService<QAction*(QMenu&, const QPoint&)> menu(ServiceExecuteurMenu(), [&](QMenu& m, const QPoint& p) {
        positions.push_back(p);
        return m.findChild<QAction*>(positions.size() == 1 ? QStringLiteral("PpMenuScinder1")
                                                           : QStringLiteral("PpMenuScinder4"));
    });
    C->BtnSB(605, true, mScinderConducteur);
    Aller(TPoint(7000, 3000));
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("BG: Couper, scinder, ajuster et simplifier \\ BD: Menu : Couper, "
                                              "scinder ou ajuster et simplifier"));
    Clic(TPoint(7000, 3000));
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], Zone()->mapToGlobal(Pixel(TPoint(7000, 3000))) - QPoint(50, 20));
    EXPECT_EQ(C->GetActionScinderConducteur(), 0);
    EXPECT_EQ(s.ListF.FilBus(0)->A1, TPoint(2000, 3000));
    EXPECT_EQ(s.ListF.FilBus(0)->A2, TPoint(7000, 3000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Couper ici"));
    Clic(TPoint(3000, 3000));
    EXPECT_EQ(positions.size(), 1u) << "the kept action, without the menu";
    EXPECT_EQ(s.ListF.FilBus(0)->A1, TPoint(3000, 3000));

    // The right button asks again: "Ajuster et simplifier" on the oblique wire.
    Clic(TPoint(4000, 7500), Qt::RightButton);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Ajuster et simplifier: \r\rAction impossible : Ce conducteur est "
                                                   "oblique.")});
    EXPECT_EQ(C->GetActionScinderConducteur(), 3);

    // A stub beyond a junction: the wire ends at the junction, which goes
    // with the one left useless beyond; the T junction stays.
    essai::AjouterFil(s, 0, TPoint(2000, 11000), TPoint(10000, 11000));
    essai::AjouterFil(s, 0, TPoint(4000, 11000), TPoint(4000, 13000));
    essai::AjouterFil(s, 0, TPoint(6000, 11000), TPoint(6000, 13000));
    essai::AjouterJonction(s, 0, TPoint(4000, 11000));
    essai::AjouterJonction(s, 0, TPoint(6000, 11000));
    essai::AjouterJonction(s, 0, TPoint(8000, 11000));
    Clic(TPoint(9000, 11000));
    EXPECT_TRUE(Textes().isEmpty());
    EXPECT_EQ(s.ListF.FilBus(2)->A2, TPoint(8000, 11000));
    EXPECT_EQ(Jonctions(), 2);
    EXPECT_TRUE(JonctionEn(TPoint(4000, 11000)));
    EXPECT_TRUE(JonctionEn(TPoint(6000, 11000)));
    Clic(TPoint(7000, 11000));
    EXPECT_EQ(s.ListF.FilBus(2)->A2, TPoint(6000, 11000));
    EXPECT_EQ(Jonctions(), 1) << "the corner at 6000 needs none";
    EXPECT_TRUE(JonctionEn(TPoint(4000, 11000)));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Ajuster et simplifier"));

    // Ending the mode forgets the action.
    C->BtnSB(605, false, mScinderConducteur);
    EXPECT_EQ(C->GetActionScinderConducteur(), -1);
}

// "X": the net under the cursor is highlighted, through a bus entry too, and
// the document is not changed (no temporary wire is left in it); undo clears
// the highlight.
TEST_F(Cablage, MettreEnBrillanceUnReseau)
{
    TSchema& s = *C->Sch;
    essai::AjouterFil(s, 0, TPoint(2000, 3000), TPoint(6000, 3000));
    essai::AjouterFil(s, 0, TPoint(4000, 3000), TPoint(4000, 6000));
    essai::AjouterJonction(s, 0, TPoint(4000, 3000));
    essai::AjouterLabel(s, 0, TPoint(4000, 5000), QStringLiteral("N1"));
    essai::AjouterFil(s, 0, TPoint(2000, 9000), TPoint(6000, 9000));  // another net
    essai::AjouterSymbole(s, 0, TPoint(8000, 6000), QStringLiteral("R1"));
    essai::AjouterFil(s, 0, TPoint(4000, 6000), TPoint(8000, 6000));  // to pin 1
    auto* e = new TEntreBus(TPoint(9200, 6000), TPoint(10000, 6000), QStringLiteral("D0"), 4);
    e->AjusterA2();
    s.ListE.Add(e);
    C->Sauver(QStringLiteral("avant"));
    const QStringList avant = essai::Lignes(s);

    Placer(TPoint(3000, 3000));
    QTest::keyClick(C->SB, 'x');
    EXPECT_EQ(C->LFilBrille.Count(), 3);
    EXPECT_EQ(C->LJonBrille.Count(), 1);
    EXPECT_EQ(C->LLabBrille.Count(), 1);
    EXPECT_EQ(C->LEntBrille.Count(), 0);
    C->ViderSurbrillance();

    // From the bus entry on the symbol's other pin: its leg stands in for a
    // wire during the search only.
    Placer(TPoint(9200, 6000));
    QTest::keyClick(C->SB, 'X');
    EXPECT_EQ(C->LEntBrille.Count(), 1);
    EXPECT_EQ(C->LFilBrille.Count(), 0);
    EXPECT_EQ(essai::Lignes(s), avant);

    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->LSymBrille.Count() + C->LEntBrille.Count() + C->LFilBrille.Count(), 0);
}
