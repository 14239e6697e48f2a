// The schematic menu's symbol-field commands driven through the main
// window's own items on a real editor window with a two-sheet document.

#include "mdiessai.h"

#include "dialogs/dialoguesschema.h"
#include "dialogs/dlg113.h"
#include "dialogs/dlg122.h"
#include "dialogs/dlg133.h"
#include "dialogs/dlg162.h"
#include "editor/annuler.h"
#include "foundation/messages.h"
#include "foundation/ui/dlgpolice.h"
#include "model/folio.h"
#include "model/texte.h"
#include "schematic/listsym.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class SchemaCommandesTest : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        InstallerDialoguesSchema();
        M = CreerMDI();
        const QString doc = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(doc, 2);
        C = M->OuvrirSchemaAjuste(doc);
        ASSERT_NE(C, nullptr);
        ASSERT_GT(C->Sch->ListS.NombreObjet(0), 0);
        ASSERT_GT(C->Sch->ListS.NombreObjet(1), 0);
    }

    void Commande(const QString& nom)
    {
        QAction* a = M->Element(nom);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << nom.toStdString();
        a->trigger();
    }

    /// Every symbol of a sheet (-1: of the document).
    std::vector<TSymbole*> Symboles(int folio) const
    {
        std::vector<TSymbole*> r;
        for (int i = 0; i < C->Sch->ListS.Count(); ++i)
            if (TSymbole* s = C->Sch->ListS.GetSymbole(i); s && (folio < 0 || s->GetFolio() == folio))
                r.push_back(s);
        return r;
    }

    /// The names of a sheet's symbols, in list order.
    QStringList Noms(int folio) const
    {
        QStringList r;
        for (TSymbole* s : Symboles(folio))
            r << s->Champ[1].Text;
        return r;
    }

    /// The command's dialog, of type D, answered by AScript.
    template <class D>
    void Repondre(const char* nom, const std::function<void(D&)>& AScript)
    {
        TExecuteurScripte ex([&](QDialog& d) {
            D* dlg = qobject_cast<D*>(&d);
            ASSERT_NE(dlg, nullptr);
            AScript(*dlg);
        });
        Commande(QString::fromLatin1(nom));
        EXPECT_EQ(ex.NbDialogues, 1);
    }

    std::unique_ptr<TMDI> M;
    TChild* C = nullptr;
};

// Show or hide one field on the active sheet (the second): the other sheet's
// symbols keep theirs, the other fields are not touched, no undo step.
TEST_F(SchemaCommandesTest, ChampAfficheOuCacheSurLaFeuilleActive)
{
    struct Cas
    {
        const char* nom;
        int champ;
        bool visible;
    };
    for (const Cas& cas : {Cas{"M311", 1, true}, Cas{"M312", 1, false}, Cas{"M321", 2, true}, Cas{"M322", 2, false},
                           Cas{"M331", 3, true}, Cas{"M332", 3, false}}) {
        SCOPED_TRACE(cas.nom);
        C->ChangerFolio(1);
        ASSERT_EQ(C->Sch->Dive.FActif, 1);
        for (TSymbole* s : Symboles(-1))
            for (int ch = 1; ch <= 8; ++ch)
                s->Champ[ch].Visible = !cas.visible;
        C->Dirty = false;
        const QString legende = C->GetAnnuler().Legende();

        Commande(QString::fromLatin1(cas.nom));

        for (TSymbole* s : Symboles(1))
            for (int ch = 1; ch <= 8; ++ch)
                EXPECT_EQ(s->Champ[ch].Visible, ch == cas.champ ? cas.visible : !cas.visible) << ch;
        for (TSymbole* s : Symboles(0))
            for (int ch = 1; ch <= 8; ++ch)
                EXPECT_EQ(s->Champ[ch].Visible, !cas.visible) << ch;
        EXPECT_TRUE(C->Dirty);
        EXPECT_EQ(C->GetAnnuler().Legende(), legende);
    }
}

// Pin numbers are shown or hidden on every sheet, whichever is active.
TEST_F(SchemaCommandesTest, NumerosDeBrocheSurToutesLesFeuilles)
{
    C->ChangerFolio(1);
    C->Dirty = false;
    Commande(QStringLiteral("M335"));
    for (TSymbole* s : Symboles(-1))
        EXPECT_FALSE(s->Divers.AfficherNumeroBroche);
    EXPECT_TRUE(C->Dirty);

    C->ChangerFolio(0);
    C->Dirty = false;
    Commande(QStringLiteral("M334"));
    for (TSymbole* s : Symboles(-1))
        EXPECT_TRUE(s->Divers.AfficherNumeroBroche);
    EXPECT_TRUE(C->Dirty);
}

// Renumbering the symbols of the active sheet: new names there, the other
// sheet untouched, marked modified, one undo step named after the dialog
// that brings the old names back.
TEST_F(SchemaCommandesTest, RenumeroterLesSymboles)
{
    for (TSymbole* s : Symboles(0))
        s->Champ[1].Text = QStringLiteral("X9");
    const QStringList avant0 = Noms(0);
    const QStringList avant1 = Noms(1);
    C->Dirty = false;
    Repondre<TDlg113>("M313", [](TDlg113& d) { QTest::mouseClick(d.BtnOK, Qt::LeftButton); });
    EXPECT_NE(Noms(0), avant0);
    EXPECT_FALSE(Noms(0).contains(QStringLiteral("X9"))) << Noms(0).join(u' ').toStdString();
    EXPECT_EQ(Noms(1), avant1);
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Renuméroter les symboles"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Noms(0), avant0);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Numbering the schematic changes the labels; one undo step puts them back.
// Cancelled, nothing changes.
TEST_F(SchemaCommandesTest, NumeroterLeSchema)
{
    const auto labels = [this] {
        QStringList r;
        for (int i = 0; i < C->Sch->ListLa.Count(); ++i)
            r << C->Sch->ListLa.Label(i)->Text + u'@' + QString::number(C->Sch->ListLa.Label(i)->GetFolio());
        return r;
    };
    const QStringList avant = labels();
    C->Dirty = false;
    Repondre<TDlg133>("dxBB345", [](TDlg133& d) { QTest::mouseClick(d.BtnAnnuler, Qt::LeftButton); });
    EXPECT_EQ(labels(), avant);
    EXPECT_FALSE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());

    Repondre<TDlg133>("dxBB345", [](TDlg133& d) { QTest::mouseClick(d.BtnOK, Qt::LeftButton); });
    EXPECT_NE(labels(), avant);
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Numéroter le schéma"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(labels(), avant);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Turning the whole schematic: every symbol moves, the document is marked
// modified, one undo step puts them back.
TEST_F(SchemaCommandesTest, ModifierLeSchema)
{
    std::vector<TPoint> avant;
    for (TSymbole* s : Symboles(-1))
        avant.push_back(s->Origine);
    C->Dirty = false;
    Messages.Reponses = {mrYes};
    Repondre<TDlg122>("M344", [](TDlg122& d) {
        d.BitBtn4->click();
        QTest::mouseClick(d.CB3, Qt::LeftButton, {}, QPoint(8, d.CB3->height() / 2));
        ASSERT_TRUE(d.CB3->isChecked());
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    });
    std::vector<TPoint> apres;
    for (TSymbole* s : Symboles(-1))
        apres.push_back(s->Origine);
    EXPECT_NE(apres, avant);
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Modifier le schéma"));
    C->MenuEditionAnnuler(true);
    apres.clear();
    for (TSymbole* s : Symboles(-1))
        apres.push_back(s->Origine);
    EXPECT_EQ(apres, avant);
}

// The link manager closed without a change leaves the document as it was.
TEST_F(SchemaCommandesTest, GestionnaireDeLiensSansChangement)
{
    C->Dirty = false;
    Repondre<TDlg162>("M342", [](TDlg162& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Gestionnaire de liens"));
        QTest::mouseClick(d.BtnAnnuler, Qt::LeftButton);
    });
    EXPECT_FALSE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// The font chosen for the values goes to field 2 of every symbol of the
// document, in one undo step named after the dialog; the names keep theirs.
TEST_F(SchemaCommandesTest, PoliceDesValeursSurToutLeDocument)
{
    for (TSymbole* s : Symboles(-1)) {
        s->Champ[1].Police.Haut = 777;
        s->Champ[2].Police.Haut = 777;
    }
    C->Dirty = false;
    TPolice choisie;
    Repondre<TDlgPolice>("M323", [&choisie](TDlgPolice& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifier toutes les valeurs"));
        EXPECT_EQ(d.Police.Haut, 300);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        choisie = d.Police;
    });
    EXPECT_EQ(choisie.Haut, 300);
    for (TSymbole* s : Symboles(-1)) {
        EXPECT_EQ(s->Champ[2].Police, choisie);
        EXPECT_EQ(s->Champ[1].Police.Haut, 777);
    }
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Modifier toutes les valeurs"));
    C->MenuEditionAnnuler(true);
    for (TSymbole* s : Symboles(-1))
        EXPECT_EQ(s->Champ[2].Police.Haut, 777);

    // Cancelled: nothing changes, no step.
    C->Dirty = false;
    Repondre<TDlgPolice>("M314", [](TDlgPolice& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifier tous les noms"));
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    });
    for (TSymbole* s : Symboles(-1))
        EXPECT_EQ(s->Champ[1].Police.Haut, 777);
    EXPECT_FALSE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Repositioning asks first; declined, nothing moves; confirmed, the name of
// every symbol of every sheet goes back under its symbol.
TEST_F(SchemaCommandesTest, RepositionnerTousLesChamps)
{
    const TPoint loin(900000, 900000);
    for (TSymbole* s : Symboles(-1))
        s->Champ[1].Pos = loin;
    C->Dirty = false;
    Messages.Reponses = {mrNo};
    Commande(QStringLiteral("M315"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Repositionner TOUS les champs de TOUS les symboles ?\r\r( "
                                                         "Les champs seront placés dessous les symboles.)"));
    for (TSymbole* s : Symboles(-1))
        EXPECT_EQ(s->Champ[1].Pos, loin);
    EXPECT_FALSE(C->Dirty);

    Messages.Reponses = {mrYes};
    Commande(QStringLiteral("M315"));
    for (TSymbole* s : Symboles(-1)) {
        EXPECT_NE(s->Champ[1].Pos, loin);
        EXPECT_LT(std::abs(s->Champ[1].Pos.X - s->Origine.X), 20000);
    }
    EXPECT_TRUE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Deleting the active sheet's title block: an empty one is only reported;
// declined, it stays; confirmed, it is freed, the other sheet keeps its own.
TEST_F(SchemaCommandesTest, SupprimerLeCartouche)
{
    C->ChangerFolio(1);
    TFolio* f = C->Sch->ListFo.Folio(1);
    TFolio* autre = C->Sch->ListFo.Folio(0);
    autre->LCartoucheTex.Add(new TTexte(0, TPoint(2000, 2000), QStringLiteral("Titre 1"), QString(), 0, PoliceDefaut));
    const int autreAvant = autre->LCartoucheTex.Count();
    f->EffacerCartouche();
    C->Dirty = false;
    Commande(QStringLiteral("M08_1"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Le cartouche de ce folio est vide: \rIl n'y a donc rien à supprimer."));
    EXPECT_FALSE(C->Dirty);

    f->LCartoucheTex.Add(new TTexte(1, TPoint(2000, 2000), QStringLiteral("Titre 2"), QString(), 0, PoliceDefaut));
    Messages.Messages.clear();
    Messages.Reponses = {mrNo};
    Commande(QStringLiteral("M08_1"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Supprimer le cartouche existant ?"));
    EXPECT_FALSE(f->CartoucheVide());
    EXPECT_FALSE(C->Dirty);

    Messages.Reponses = {mrYes};
    Commande(QStringLiteral("M08_1"));
    EXPECT_TRUE(f->CartoucheVide());
    EXPECT_EQ(autre->LCartoucheTex.Count(), autreAvant);
    EXPECT_TRUE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Integrating on the active sheet: two free texts join the title-block text
// already there (the confirmation counts 2, the report 3); declined, nothing
// moves; the other sheet's texts stay where they are.
TEST_F(SchemaCommandesTest, IntegrerAuCartouche)
{
    TSchema& s = *C->Sch;
    TFolio* f = s.ListFo.Folio(0);
    f->EffacerCartouche();
    s.ListT.Vider();
    s.ListDst.Vider();
    s.ListLo.Vider();
    f->LCartoucheTex.Add(new TTexte(0, TPoint(2000, 2000), QStringLiteral("Titre"), QString(), 0, PoliceDefaut));
    s.ListT.Add(new TTexte(0, TPoint(3000, 3000), QStringLiteral("A"), QString(), 0, PoliceDefaut));
    s.ListT.Add(new TTexte(0, TPoint(4000, 3000), QStringLiteral("B"), QString(), 0, PoliceDefaut));
    s.ListT.Add(new TTexte(1, TPoint(4000, 3000), QStringLiteral("C"), QString(), 0, PoliceDefaut));
    C->ChangerFolio(0);
    C->Dirty = false;
    const QString question = QStringLiteral(
        "Ajouter: \r\r2 Texte(s)\r0 Dessin Dst(s)\r0 Image(s)\r\rau cartouche de cette feuille ?");
    Messages.Reponses = {mrNo};
    Commande(QStringLiteral("M08_2"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, question);
    EXPECT_EQ(s.ListT.Count(), 3);
    EXPECT_FALSE(C->Dirty);

    Messages.Messages.clear();
    Messages.Reponses = {mrYes, mrOk};
    Commande(QStringLiteral("M08_2"));
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[0].Texte, question);
    EXPECT_EQ(Messages.Messages[1].Texte,
              QStringLiteral("Le cartouche de cette feuille ( ") + s.TexteFolioPublic(0)
                  + QStringLiteral(" ) contient maintenant: \r\r3 Texte(s)\r0 Dessin Dst(s)\r0 Image(s)"));
    ASSERT_EQ(s.ListT.Count(), 1);
    EXPECT_EQ(s.ListT.Texte(0)->Text[0], QStringLiteral("C"));
    EXPECT_EQ(f->LCartoucheTex.Count(), 3);
    EXPECT_TRUE(C->Dirty);
}

}  // namespace
