// Undo: the depth of the stack, six changes undone one by one, the undo
// button's captions, what an undo leaves behind (no highlight, no picked
// object, no feedback pointing into the freed document), the step of a
// change that fails after its snapshot, and the modified mark that a step
// sets.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/erreurs.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "model/texte.h"
#include "schematic/symbole.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

namespace {

class Annulation : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Document = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(Document, 3);
    }

    /// One recorded change: a text added to the active sheet.
    static void Changer(TChild& c, int n)
    {
        c.Sauver(QStringLiteral("op %1").arg(n));
        c.Sch->ListT.Add(new TTexte(c.Sch->Dive.FActif, TPoint(1000, 1000 + 100 * n), QStringLiteral("t%1").arg(n),
                                    QString(), 0, PoliceDefaut));
        c.FichierSale();
    }

    static int NbCopies(const TChild& c)
    {
        int n = 0;
        for (int i = 0; i < TAnnuler::NbSlots; ++i)
            n += c.GetAnnuler().Copie(i) != nullptr;
        return n;
    }

    QString Document;
};

TEST_F(Annulation, ProfondeurPriseALOuverture)
{
    struct Cas
    {
        int nba, copies;
    };
    for (const Cas k : {Cas{3, 6}, Cas{5, 6}, Cas{15, 16}, Cas{20, 6}}) {
        Options.Bak.NbNiveauAnnulation = k.nba;
        auto c = Creer(3, Document);
        // A later change of the option leaves an open window as it was.
        Options.Bak.NbNiveauAnnulation = 5;
        for (int i = 0; i < 20; ++i)
            Changer(*c, i);
        EXPECT_EQ(NbCopies(*c), k.copies) << "nba " << k.nba;
    }
}

TEST_F(Annulation, SixChangementsSixAnnulations)
{
    auto c = Creer(3, Document);
    const int textes = c->Sch->ListT.Count();
    for (int i = 1; i <= 6; ++i)
        Changer(*c, i);
    EXPECT_TRUE(MDI.AnnulerValide);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: op 6"));
    for (int i = 6; i >= 1; --i) {
        c->MenuEditionAnnuler(true);
        EXPECT_EQ(c->Sch->ListT.Count(), textes + i - 1);
        if (i > 1) {
            EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: op %1").arg(i - 1));
        }
    }
    EXPECT_FALSE(MDI.AnnulerValide);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler la dernière action"));
    // A seventh undo finds nothing to undo.
    TSchema* avant = c->Sch.get();
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->Sch.get(), avant);
    EXPECT_EQ(c->Sch->ListT.Count(), textes);

    // Seven changes: the state before the first one is gone.
    for (int i = 1; i <= 7; ++i)
        Changer(*c, i);
    for (int i = 0; i < 7; ++i)
        c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->Sch->ListT.Count(), textes + 1);
}

// The sheets' views are saved with the document: a snapshot keeps them, so an
// undo leaves the saved views as they were.
TEST_F(Annulation, LesVuesDesFeuillesSurviventALAnnulation)
{
    auto c = Creer(3, Document);
    for (int i = 0; i < c->Sch->ListFo.Count(); ++i) {
        TFolio* f = c->Sch->ListFo.Folio(i);
        f->Vue.Act = TVue{100 * (i + 1), 200 * (i + 1), 2.0 + i};
        f->Vue.Old[1] = TVue{7, 8, 0.5};
    }
    std::vector<TVuesFolio> avant;
    for (int i = 0; i < c->Sch->ListFo.Count(); ++i)
        avant.push_back(c->Sch->ListFo.Folio(i)->Vue);
    const int actif = c->Sch->Dive.FActif;
    Changer(*c, 1);
    c->MenuEditionAnnuler(true);
    ASSERT_EQ(c->Sch->ListFo.Count(), int(avant.size()));
    for (int i = 0; i < c->Sch->ListFo.Count(); ++i)
        if (i != actif) {  // the active sheet takes the window's view as it goes
            EXPECT_EQ(c->Sch->ListFo.Folio(i)->Vue, avant[size_t(i)]) << "sheet " << i;
        }
}

TEST_F(Annulation, UneAnnulationMarqueModifieEtVideLesSurbrillances)
{
    auto c = Creer(3, Document);
    c->ChangerFolio(1);
    c->Sauver(QStringLiteral("rien"));  // a change that changes nothing still counts
    c->ChangerFolio(2);
    c->LSymBrille.Add(c->Sch->ListS.GetSymbole(0));
    c->LFilBrille.Add(c->Sch->ListF.FilBus(0));
    c->FichierPropre();
    c->Sch->ParamT.VerifOK = true;
    MDI.ListesFolio.clear();
    MDI.Outils.clear();

    c->MenuEditionAnnuler(true);
    EXPECT_TRUE(c->Dirty) << "even back at the saved state";
    EXPECT_TRUE(MDI.BoutonSauver);
    EXPECT_FALSE(c->Sch->ParamT.VerifOK);
    EXPECT_EQ(c->LSymBrille.Count(), 0);
    EXPECT_EQ(c->LFilBrille.Count(), 0);
    // The restored document shows the sheet active at the snapshot.
    EXPECT_EQ(c->Sch->Dive.FActif, 1);
    EXPECT_EQ(MDI.ListesFolio, std::vector<TSchema*>{c->Sch.get()});
    EXPECT_EQ(MDI.Outils, std::vector<TSchema*>{c->Sch.get()});
}

TEST_F(Annulation, RienNePointeDansLeDocumentLibere)
{
    auto c = Creer(3, Document);
    Changer(*c, 1);
    c->Sauver(QStringLiteral("Déplacer"));
    TEssaiChild t(*c);
    TSymbole* s = c->Sch->ListS.GetSymbole(0);
    t.S1_mem() = s;
    t.F1_mem() = c->Sch->ListF.FilBus(0);
    t.T_mem() = c->Sch->ListT.Texte(0);
    t.LFil().Add(c->Sch->ListF.FilBus(1));
    t.ListT3().Add(s);
    c->LSymBrille.Add(s);
    // A feedback that reads a picked object, as a drag's does.
    TPoint lu;
    c->Retour = [&lu, s](TCanvasEcran&) { lu = s->Origine; };
    c->DessinerRetour();

    TSchema* ancienVu = nullptr;
    QString nomVu;
    QObject::connect(c.get(), &TChild::SchemaRemplace, [&](TSchema* ancien, TSchema* nouveau) {
        ancienVu = ancien;
        nomVu = ancien->FileName;  // still alive while the signal runs
        EXPECT_EQ(nouveau, c->Sch.get());
    });
    TSchema* ancien = c->Sch.get();
    c->MenuEditionAnnuler(false);
    EXPECT_EQ(ancienVu, ancien);
    EXPECT_EQ(nomVu, Document);
    EXPECT_EQ(t.S1_mem(), nullptr);
    EXPECT_EQ(t.F1_mem(), nullptr);
    EXPECT_EQ(t.T_mem(), nullptr);
    EXPECT_EQ(t.LFil().Count(), 0);
    EXPECT_EQ(t.ListT3().Count(), 0);
    EXPECT_FALSE(c->Retour);
    // Painting the restored sheet reads nothing of the old document (the
    // address sanitizer would stop here).
    c->SBPaint();
    EXPECT_NE(c->Sch->ListS.GetSymbole(0), s);
}

TEST_F(Annulation, RefuseePendantUneAction)
{
    auto c = Creer(3, Document);
    Changer(*c, 1);
    c->BtnSB(201, true, mZoomZone);
    TEssaiChild(*c).Valide() = true;
    TSchema* avant = c->Sch.get();
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->Sch.get(), avant);
    EXPECT_TRUE(c->GetAnnuler().Valide());
    // Without an action the tool stays on after the undo.
    TEssaiChild(*c).Valide() = false;
    c->MenuEditionAnnuler(true);
    EXPECT_NE(c->Sch.get(), avant);
    EXPECT_EQ(c->GetMode(), mZoomZone);
}

/// A change that raises after its snapshot, half done: the text added, then
/// the error.
void ChangerPuisEchouer(TChild& c, bool AAbandonSeul)
{
    TEtapeAnnulation etape(c, QStringLiteral("échoue"), AAbandonSeul);
    if (!AAbandonSeul)
        c.Sch->ListT.Add(
            new TTexte(c.Sch->Dive.FActif, TPoint(5000, 5000), QStringLiteral("moitié"), QString(), 0, PoliceDefaut));
    c.FichierSale();
    throw EDravolin(QStringLiteral("échec"));
}

TEST_F(Annulation, UnChangementQuiEchoueNeLaisseNiModificationNiEtapeVide)
{
    for (const bool sale : {false, true}) {
        auto c = Creer(3, Document);
        Changer(*c, 1);
        if (!sale)
            c->FichierPropre();
        const int textes = c->Sch->ListT.Count();
        const int copies = NbCopies(*c);
        EXPECT_THROW(ChangerPuisEchouer(*c, false), EDravolin);
        EXPECT_EQ(c->Sch->ListT.Count(), textes) << "sale " << sale;
        EXPECT_EQ(NbCopies(*c), copies) << "sale " << sale;
        EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: op 1"));
        EXPECT_EQ(c->Dirty, sale);
    }
}

TEST_F(Annulation, EtapeConfirmeeOuAbandonSeul)
{
    auto c = Creer(3, Document);
    {
        TEtapeAnnulation etape(*c, QStringLiteral("réussit"));
        c->Sch->ListT.Add(
            new TTexte(c->Sch->Dive.FActif, TPoint(5000, 5000), QStringLiteral("t"), QString(), 0, PoliceDefaut));
        etape.Confirmer();
    }
    EXPECT_EQ(NbCopies(*c), 1);
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: réussit"));

    // A change that fails before touching the document keeps the document
    // object its caller holds; only the step goes.
    TSchema* avant = c->Sch.get();
    const int textes = avant->ListT.Count();
    EXPECT_THROW(ChangerPuisEchouer(*c, true), EDravolin);
    EXPECT_EQ(c->Sch.get(), avant);
    EXPECT_EQ(avant->ListT.Count(), textes);
    EXPECT_EQ(NbCopies(*c), 1);

    // A step taken meanwhile is not the guard's to drop.
    {
        TEtapeAnnulation etape(*c, QStringLiteral("englobe"));
        Changer(*c, 2);
    }
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: op 2"));
    EXPECT_EQ(NbCopies(*c), 3);
}

// A change chosen in a popup menu is marked by its undo step. The press that
// opened the menu marked the document, but an auto-save may write it while
// the menu is open (no dialog holds the program then): "Couper ici", chosen
// after it, changes the document again, and a quit must ask.
TEST_F(Annulation, UnChangementChoisiDansUnMenuMarqueLeDocument)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    // The wire between the first two resistors of the ladder's first row.
    const TPoint surFil(3500, 2400);
    TPoint e;
    c->SchemaVersEcran(surFil, e);
    const QPoint pixel(e.X, e.Y);
    int menus = 0;
    TGardeService<QAction*(QMenu&, const QPoint&)> menu(ServiceExecuteurMenu(), [&](QMenu& m, const QPoint&) {
        ++menus;
        EXPECT_TRUE(c->MenuFichierSauver(false));
        EXPECT_FALSE(c->Dirty);
        EXPECT_FALSE(MDI.BoutonSauver);
        return m.findChild<QAction*>(QStringLiteral("PpMenuScinder1"));
    });
    c->BtnSB(605, true, mScinderConducteur);
    const int fils = c->Sch->ListF.Count();
    QTest::mouseMove(c->SB->viewport(), pixel);
    QTest::mouseClick(c->SB->viewport(), Qt::RightButton, {}, pixel);
    ASSERT_EQ(menus, 1);
    ASSERT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Couper ici"));
    EXPECT_EQ(c->Sch->ListF.Count(), fils) << "cut, not split";
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(MDI.BoutonSauver);
}

}  // namespace
