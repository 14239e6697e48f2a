// What a tool holds of a document while a command changes it, through the
// window: a block carried in the move tool while "Editer tous les symboles"
// is cancelled or an object is deleted from the object list; a symbol carried
// in the move tool whose pins are joined by two wires in line; the block
// tools of two documents side by side; undo after a Save As. Nothing is read
// after it was freed (the sanitizers watch), nothing of one document lands in
// the other, and the file written is the one the window names.

#include "programme.h"

#include "dialogs/dlg107.h"
#include "dialogs/dlg110.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/wait.h"
#include "generateurschema.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

using namespace e2e;

// The ladder of GenererSchemaFeuillesA4: resistor k of row r has its origin
// at (2000 + 1800 k, 2400 + 1800 r), its pins there and 1200 to the right,
// its body from 300 to 900 right of the origin, 150 above and below.
constexpr TPoint R1(2000, 2400);
/// A rectangle that holds the first resistor (its names included) and no
/// other symbol.
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);
/// Free room below the rows, in view at zoom 1 beside the other window.
constexpr TPoint Libre(3000, 8000);

TPoint OrigineDe(const TSchema& S, const QString& ANom)
{
    for (int i = 0; i < S.ListS.Count(); ++i)
        if (S.ListS.GetSymbole(i)->Champ[1].Text == ANom)
            return S.ListS.GetSymbole(i)->Origine;
    return TPoint(-1, -1);
}

class IntegriteTest : public EchelleTest
{
protected:
    IntegriteTest() : EchelleTest(QStringLiteral("integrite")) {}
};

// A block carried in "Déplacer un bloc" when a command frees or replaces
// objects it holds: the command first puts the block back where it was
// taken, and the tool stays chosen with nothing carried.
TEST_F(IntegriteTest, BlocPorteLacheAvantUneCommandeQuiLibereSesObjets)
{
    struct TCas
    {
        const char* Nom;
        QString Commande;
        /// Queues what the user answers in the command's dialogs.
        std::function<void()> Reponses;
        int SymbolesEnMoins;
    };
    const TCas cas[] = {
        // The table's Cancel gives the document copies of its symbols.
        {"Editer tous les symboles, annulé", QStringLiteral("M350"), [] {}, 0},
        // "Supprimer un objet": the first symbol of the list, confirmed.
        {"Liste des objets, un symbole supprimé", QStringLiteral("M341"),
         [] {
             Exterieur().Scripts.push_back([](QDialog& d) {
                 auto& liste = dynamic_cast<TDlg107&>(d);
                 Exterieur().Scripts.push_front([](QDialog& s) {
                     auto& choix = dynamic_cast<TDlg110&>(s);
                     QTest::mouseClick(choix.RB[1], Qt::LeftButton);
                     choix.SN1->SetValeurI(0);
                     QTest::mouseClick(choix.BitBtn1, Qt::LeftButton);
                 });
                 QTest::mouseClick(liste.SB1, Qt::LeftButton);
                 QTest::mouseClick(liste.BitBtn1, Qt::LeftButton);
             });
             Exterieur().Reponses.push_back(mrYes);
         },
         1},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        Exterieur().Vider();
        TChild* c = Ouvrir(QStringLiteral("porte"));
        ASSERT_NE(c, nullptr);
        const int symboles = c->Sch->ListS.Count();
        const int fils = c->Sch->ListF.Count();

        // The whole ladder taken and carried 30 mm down.
        ASSERT_TRUE(Cliquer(QStringLiteral("dxBB701")));
        ASSERT_EQ(c->GetMode(), mBlockDeplacer);
        Rectangle(*c, TPoint(400, 1000), TPoint(9000, 6000));
        TZone zone(*c);
        zone.Aller(TPoint(9000, 9000));
        ASSERT_TRUE(c->GetValide()) << "the block follows the mouse";

        k.Reponses();
        ASSERT_TRUE(CliquerMenu(k.Commande));
        EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
        EXPECT_EQ(c->GetMode(), mBlockDeplacer) << "the tool stays chosen";
        EXPECT_FALSE(c->GetValide()) << "nothing carried any more";

        // The mouse goes on moving and clicking: it carries nothing.
        zone.Aller(TPoint(8000, 9500));
        zone.Aller(TPoint(7000, 9000));
        EXPECT_EQ(c->Sch->ListS.Count(), symboles - k.SymbolesEnMoins);
        EXPECT_EQ(c->Sch->ListF.Count(), fils);
        if (k.SymbolesEnMoins == 0) {
            EXPECT_EQ(OrigineDe(*c->Sch, QStringLiteral("R1")), R1) << "put back where it was taken";
        }
        Touche(Qt::Key_Escape);
        FermerTout();
    }
}

// A resistor whose two pins are joined by two wires in line, without a
// junction between them, carried by the move tool and put down: no piece
// is left without length, a wire still joins the two pins.
TEST_F(IntegriteTest, SymboleDontLesBrochesSontReliesDeplace)
{
    const TPoint o(Libre.X, Libre.Y);
    // Carried down, the far ends of the wires follow across; carried along
    // the wires, they stay where they are and the merged piece keeps no
    // length.
    const struct
    {
        const char* nom;
        TPoint deplacement;
    } cas[] = {{"vers le bas", TPoint(0, 1000)}, {"le long des fils", TPoint(1000, 0)}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        TChild* c = Ouvrir(QStringLiteral("boucle"), [o](TSchema& s) {
            TSymbole* r = s.ListS.GetSymbole(0)->Dupliquer();
            r->Deplacer(TPoint(o.X - R1.X, o.Y - R1.Y));
            r->Champ[1].Text = QStringLiteral("R99");
            s.ListS.Add(r);
            s.ListF.Add(new TFilBus(o, TPoint(o.X + 600, o.Y), fil, 0));
            s.ListF.Add(new TFilBus(TPoint(o.X + 600, o.Y), TPoint(o.X + 1200, o.Y), fil, 0));
        });
        ASSERT_NE(c, nullptr);
        const int fils = c->Sch->ListF.Count();
        ASSERT_EQ(OrigineDe(*c->Sch, QStringLiteral("R99")), o);

        ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
        ASSERT_EQ(c->GetMode(), mDeplacer);
        TZone zone(*c);
        // Picked by the top edge of its body, carried, put down.
        const TPoint prise(o.X + 600, o.Y - 150);
        const TPoint pose(prise.X + k.deplacement.X, prise.Y + k.deplacement.Y);
        zone.Clic(prise);
        zone.Aller(pose);
        zone.Clic(pose);
        const TPoint arrivee(o.X + k.deplacement.X, o.Y + k.deplacement.Y);
        ASSERT_EQ(OrigineDe(*c->Sch, QStringLiteral("R99")), arrivee);
        zone.Aller(TPoint(o.X + 3000, o.Y + 2000));

        int joignent = 0;
        for (int i = 0; i < c->Sch->ListF.Count(); ++i) {
            const TFilBus* f = c->Sch->ListF.FilBus(i);
            EXPECT_NE(f->A1, f->A2) << "a wire without length is left";
            const TPoint b(arrivee.X + 1200, arrivee.Y);
            if ((f->A1 == arrivee && f->A2 == b) || (f->A1 == b && f->A2 == arrivee))
                ++joignent;
        }
        EXPECT_GE(joignent, 1) << "a wire still joins the two pins";
        Capturer(QStringLiteral("integrite_symbole_pose"));

        Touche(Qt::Key_Escape);
        Touche(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(OrigineDe(*c->Sch, QStringLiteral("R99")), o);
        EXPECT_EQ(c->Sch->ListF.Count(), fils);
        FermerTout();
    }
}

// Two documents side by side share the working block: a block copy left
// carried in one while a block is moved in the other ends, and so does the
// move when the first becomes active again. Nothing of one document reaches
// the other, and neither is left with a half-done move.
TEST_F(IntegriteTest, OutilsDeBlocDeDeuxDocumentsCoteACote)
{
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    const int symboles = a->Sch->ListS.Count();
    const int fils = a->Sch->ListF.Count();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M42")));

    // A block copy in A, carried.
    Activer(*a);
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB700")));
    ASSERT_EQ(a->GetMode(), mBlockCopier);
    Rectangle(*a, CoinR1a, CoinR1b);
    TZone za(*a);
    za.Aller(Libre);
    ASSERT_TRUE(a->GetValide());

    // A block move in B, carried 20 mm down.
    Activer(*b);
    EXPECT_FALSE(a->GetValide()) << "A's copy ends when B becomes active";
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB701")));
    ASSERT_EQ(b->GetMode(), mBlockDeplacer);
    Rectangle(*b, CoinR1a, CoinR1b);
    TZone zb(*b);
    zb.Aller(TPoint(CoinR1b.X, CoinR1b.Y + 2000));
    ASSERT_TRUE(b->GetValide());
    ASSERT_NE(OrigineDe(*b->Sch, QStringLiteral("R1")), R1);

    // Back to A: its mouse moves and clicks neither move B's objects nor add
    // them to A.
    Activer(*a);
    EXPECT_EQ(OrigineDe(*b->Sch, QStringLiteral("R1")), R1) << "B's move is put back";
    za.Aller(TPoint(Libre.X + 1000, Libre.Y));
    za.Clic(TPoint(Libre.X + 2000, Libre.Y));
    EXPECT_EQ(a->Sch->ListS.Count(), symboles);
    EXPECT_EQ(a->Sch->ListF.Count(), fils);
    EXPECT_EQ(OrigineDe(*b->Sch, QStringLiteral("R1")), R1);
    EXPECT_EQ(b->Sch->ListS.Count(), symboles);
    Capturer(QStringLiteral("integrite_deux_documents"));

    // A block copy in A again takes A's own resistor.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB700")));
    Rectangle(*a, CoinR1a, CoinR1b);
    za.Aller(Libre);
    za.Clic(TPoint(Libre.X + 200, Libre.Y));
    EXPECT_EQ(a->Sch->ListS.Count(), symboles + 1);
    EXPECT_EQ(b->Sch->ListS.Count(), symboles);
    Touche(Qt::Key_Escape);
}

// Undo after a Save As takes the drawing back, not the name: the next save
// writes the new file, which the title names, and leaves the old one alone.
TEST_F(IntegriteTest, AnnulerApresSauverSousGardeLeNouveauFichier)
{
    TChild* c = Ouvrir(QStringLiteral("ancien"));
    ASSERT_NE(c, nullptr);
    const QString ancien = c->Sch->FileName;
    const QByteArray octetsAnciens = Octets(ancien);
    const QString nouveau = Dossier + QStringLiteral("/nouveau.dv5");

    // R1 moved 50 mm down with the block tool.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB701")));
    Rectangle(*c, CoinR1a, CoinR1b);
    TZone zone(*c);
    zone.Aller(TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    zone.Clic(TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    ASSERT_EQ(OrigineDe(*c->Sch, QStringLiteral("R1")), TPoint(R1.X, R1.Y + 5000));
    Touche(Qt::Key_Escape);

    Exterieur().Scripts.push_back([nouveau](QDialog& d) { ChoisirFichier(d, nouveau); });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M04")));
    ASSERT_TRUE(QFileInfo(nouveau).isFile());
    EXPECT_EQ(c->Sch->FileName, nouveau);

    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(OrigineDe(*c->Sch, QStringLiteral("R1")), R1);
    EXPECT_EQ(c->Sch->FileName, nouveau);
    EXPECT_TRUE(c->windowTitle().contains(QStringLiteral("nouveau.dv5"))) << c->windowTitle().toStdString();

    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(Octets(ancien), octetsAnciens) << "the old file is not written";
    TSchema relu;
    relu.FileName = nouveau;
    relu.LireFichier(false);
    EXPECT_EQ(OrigineDe(relu, QStringLiteral("R1")), R1) << "the new file holds the undone drawing";
}

// The wait window of a save and of a load keeps the program painting, but
// lets no click or key through to the editor while the document is written
// or read.
TEST_F(IntegriteTest, AttenteDUneSauvegardeEtDUneLectureSansSaisie)
{
    QList<QEventLoop::ProcessEventsFlags> tours;
    TGardeService garde(ServiceTourAttente(), [&](QEventLoop::ProcessEventsFlags f) {
        tours << f;
        QCoreApplication::processEvents(f);
    });
    TChild* c = Ouvrir(QStringLiteral("attente"));
    ASSERT_NE(c, nullptr);
    const auto lus = tours.size();
    EXPECT_GT(lus, 0) << "the load shows the wait window";
    TZone(*c).Clic(Libre);
    ASSERT_TRUE(c->Dirty);
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
    EXPECT_GT(tours.size(), lus) << "the save shows the wait window";
    for (const QEventLoop::ProcessEventsFlags f : tours)
        EXPECT_TRUE(f.testFlag(QEventLoop::ExcludeUserInputEvents));
}

}  // namespace
