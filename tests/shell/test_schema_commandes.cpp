// The schematic menu's symbol-field commands driven through the main
// window's own items on a real editor window with a two-sheet document.

#include "mdiessai.h"

#include "dialogs/dialoguesschema.h"
#include "dialogs/dlg113.h"
#include "dialogs/dlg118.h"
#include "dialogs/dlg122.h"
#include "dialogs/dlg123.h"
#include "dialogs/dlg124.h"
#include "dialogs/dlg133.h"
#include "dialogs/dlg162.h"
#include "editor/annuler.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/dlgpolice.h"
#include "foundation/ui/envoiparmail.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/cadrerepere.h"
#include "model/courbe.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/listsym.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"
#include "shell/archivezip.h"
#include "shell/dlgenvoimail.h"
#include "shell/envoimail.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/coffrememoire.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <zip.h>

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

// "Editer..." of the title block: an empty one is only reported; the grid
// shows each text's label and value; a value typed in its cell is written
// back on OK in one undo step; Cancel changes nothing.
TEST_F(SchemaCommandesTest, EditerLeCartouche)
{
    C->ChangerFolio(1);
    TFolio* f = C->Sch->ListFo.Folio(1);
    f->EffacerCartouche();
    C->Dirty = false;
    {
        TExecuteurScripte ex([](QDialog&) { ADD_FAILURE() << "no dialog for an empty title block"; });
        Commande(QStringLiteral("M08_3"));
    }
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Le cartouche de ce folio est vide: \rIl n'y a donc rien à éditer."));
    EXPECT_FALSE(C->Dirty);

    f->LCartoucheTex.Add(
        new TTexte(1, TPoint(2000, 2000), QStringLiteral("Ancien projet"), QStringLiteral("Projet"), 0, PoliceDefaut));
    f->LCartoucheTex.Add(
        new TTexte(1, TPoint(2000, 2500), QStringLiteral("A. Dupont"), QStringLiteral("Auteur"), 0, PoliceDefaut));
    auto texte = [f](int i) { return f->LCartoucheTex.Objet<TTexte>(i)->Text[0]; };

    // A reserved character is refused and the dialog stays open; Cancel then
    // leaves everything as it was.
    Messages.Messages.clear();
    Repondre<TDlg123>("M08_3", [this](TDlg123& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Editer le cartouche"));
        d.CAOGrid->SetCells(1, 2, QStringLiteral("A\u00B7B"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        EXPECT_EQ(Messages.Messages.size(), 1u);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    EXPECT_EQ(texte(1), QStringLiteral("A. Dupont"));
    EXPECT_EQ(texte(0), QStringLiteral("Ancien projet"));
    EXPECT_FALSE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());

    Repondre<TDlg123>("M08_3", [](TDlg123& d) {
        TCAOGrid* g = d.CAOGrid;
        ASSERT_EQ(g->RowCount(), 3);
        EXPECT_EQ(g->Cells(0, 0), QStringLiteral("Elément"));
        EXPECT_EQ(g->Cells(1, 0), QStringLiteral("Valeur"));
        EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Projet"));
        EXPECT_EQ(g->Cells(1, 1), QStringLiteral("Ancien projet"));
        EXPECT_EQ(g->Cells(0, 2), QStringLiteral("Auteur"));
        // The user types the new value into the cell.
        const QRect r = g->visualItemRect(g->item(1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::keyClick(g->viewport(), Qt::Key_N);
        auto* editeur = g->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editeur, nullptr);
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("Nouveau projet"));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the text after the key
        EXPECT_EQ(g->Cells(1, 1), QStringLiteral("Nouveau projet"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_EQ(texte(0), QStringLiteral("Nouveau projet"));
    EXPECT_EQ(texte(1), QStringLiteral("A. Dupont"));
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer le cartouche"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListFo.Folio(1)->LCartoucheTex.Objet<TTexte>(0)->Text[0], QStringLiteral("Ancien projet"));
}

// "Cadre repère...": a sheet without its own model is told where to choose
// one; with one, the column frame's size typed in the dialog reaches the
// sheet in one undo step and the frame graphics are rebuilt.
TEST_F(SchemaCommandesTest, CadreRepere)
{
    C->ChangerFolio(0);
    TFolio* f = C->Sch->ListFo.Folio(0);
    f->ModelePerso = false;
    C->Dirty = false;
    {
        TExecuteurScripte ex([](QDialog&) { ADD_FAILURE() << "no dialog without a custom model"; });
        Commande(QStringLiteral("M9_1"));
    }
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Pour modifier le cadre repère,\ril faut utiliser un modèle personnalisé.\r\r(Menu "
                             "Fichier / Mise en page / Onglet Modèle)"));
    EXPECT_FALSE(C->Dirty);

    f->ModelePerso = true;
    f->CH.V1 = true;
    f->CH.Largeur = 500;
    f->EffacerCadreRepere();
    f->CalculerCadreRepere();
    const int dessinsAvant = f->CH.LDst.Count();
    Repondre<TDlg124>("M9_1", [](TDlg124& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cadre repère"));
        d.SN11->E->selectAll();
        QTest::keyClicks(d.SN11->E, QStringLiteral("12"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(f->CH.Largeur, 1200);
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Cadre repère"));
    // The band is drawn again at its new width.
    ASSERT_GT(f->CH.LDst.Count(), 0);
    EXPECT_EQ(f->CH.LDst.Count(), dessinsAvant);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListFo.Folio(0)->CH.Largeur, 500);

    // Cancelled: nothing changes.
    f = C->Sch->ListFo.Folio(0);
    C->Dirty = false;
    Repondre<TDlg124>("M9_1", [](TDlg124& d) {
        d.SN11->E->selectAll();
        QTest::keyClicks(d.SN11->E, QStringLiteral("20"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    EXPECT_EQ(f->CH.Largeur, 500);
    EXPECT_FALSE(C->Dirty);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// A line style accepted in "Trait..." is written into the frame at once:
// whether the frame dialog is then confirmed or cancelled, the document is
// modified, the frame drawn again in that style, and one undo step brings
// the old style back.
TEST_F(SchemaCommandesTest, CadreRepereStyleTrait)
{
    for (const bool confirmer : {false, true}) {
        SCOPED_TRACE(confirmer ? "OK" : "Annuler");
        TFolio* f = C->Sch->ListFo.Folio(C->Sch->Dive.FActif);
        f->ModelePerso = true;
        f->CH.V1 = true;
        f->CH.Style.Width = 10;
        f->EffacerCadreRepere();
        f->CalculerCadreRepere();
        C->Dirty = false;
        int nb = 0;
        TExecuteurScripte ex([&nb, confirmer](QDialog& d) {
            ++nb;
            if (auto* cadre = qobject_cast<TDlg124*>(&d)) {
                QTest::mouseClick(cadre->BtnStyleCH, Qt::LeftButton);
                QTest::mouseClick(confirmer ? cadre->BitBtn1
                                            : cadre->findChild<QPushButton*>(QStringLiteral("BitBtn2")),
                                  Qt::LeftButton);
                return;
            }
            // The line style dialog: a thicker line, OK.
            auto* sn = d.findChild<TSaisieNombre*>(QStringLiteral("SN1"));
            ASSERT_NE(sn, nullptr);
            sn->E->selectAll();
            QTest::keyClicks(sn->E, QStringLiteral("0,5"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        Commande(QStringLiteral("M9_1"));
        EXPECT_EQ(nb, 2);
        EXPECT_NE(f->CH.Style.Width, 10);
        EXPECT_TRUE(C->Dirty);
        ASSERT_GT(f->CH.LDst.Count(), 0);
        EXPECT_EQ(f->CH.LDst.Objet<TDessinDsT>(0)->Style.Width, f->CH.Style.Width);
        EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Cadre repère"));
        C->MenuEditionAnnuler(true);
        EXPECT_EQ(C->Sch->ListFo.Folio(C->Sch->Dive.FActif)->CH.Style.Width, 10);
        EXPECT_FALSE(C->GetAnnuler().Valide());
    }
}

// The parts table confirmed gives one undo step that keeps the sheets'
// views: undoing it changes no view saved with the document.
TEST_F(SchemaCommandesTest, TableDesSymbolesAnnulationGardeLesVues)
{
    InstallerDialogueEditerSymboles();
    C->ChangerFolio(0);
    TFolio* f = C->Sch->ListFo.Folio(1);
    f->Vue.Act = TVue{1234, 5678, 2.0};
    const TVuesFolio vues = f->Vue;
    Repondre<TDlg118>("M350", [](TDlg118& d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); });
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer tous les symboles"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListFo.Folio(1)->Vue, vues);
}

// The RTF file beside the document: missing, only the "not found" message;
// present, handed to the desktop, never started.
TEST_F(SchemaCommandesTest, OuvrirLeFichierRTF)
{
    QList<QUrl> ouverts;
    TGardeService<bool(const QUrl&)> garde(ServiceOuvrirUrl(), [&ouverts](const QUrl& u) {
        ouverts << u;
        return true;
    });
    TGardeService<bool(const QString&, const QStringList&, const QString&)> programmes(
        ServiceDemarrerProgramme(), [](const QString& p, const QStringList&, const QString&) {
            ADD_FAILURE() << "program started: " << p.toStdString();
            return false;
        });
    const QString rtf = Chemin(QStringLiteral("plan.rtf"));
    Commande(QStringLiteral("M950"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("\" ") + rtf + QStringLiteral(" \"\r\rCe fichier est introuvable."));
    EXPECT_TRUE(ouverts.isEmpty());

    QFile fichier(rtf);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("{\\rtf1 essai}");
    fichier.close();
    Messages.Messages.clear();
    Commande(QStringLiteral("M950"));
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(ouverts, QList<QUrl>{QUrl::fromLocalFile(rtf)});
}

// The information box counts every sheet's objects, wires and buses
// together, and neither curves nor command lines.
TEST_F(SchemaCommandesTest, InformationsSurLeSchema)
{
    auto s = GenererSchemaFeuillesA4(3, 0, 0);
    essai::AjouterSymbole(*s, 0, TPoint(5000, 5000), QStringLiteral("R1"));
    essai::AjouterSymbole(*s, 2, TPoint(5000, 5000), QStringLiteral("R2"));
    essai::AjouterFil(*s, 0, TPoint(1000, 1000), TPoint(3000, 1000));
    essai::AjouterFil(*s, 1, TPoint(1000, 2000), TPoint(3000, 2000));
    essai::AjouterFil(*s, 2, TPoint(1000, 3000), TPoint(3000, 3000))->Tipe = bus;
    essai::AjouterJonction(*s, 0, TPoint(2000, 1000));
    essai::AjouterLabel(*s, 0, TPoint(1000, 1000), QStringLiteral("CLK"));
    essai::AjouterLabel(*s, 1, TPoint(1000, 2000), QStringLiteral("CLK"));
    essai::AjouterTexte(*s, 1, TPoint(4000, 4000), QStringLiteral("Note"));
    s->ListZt.Add(new TZoneTexte(0));
    s->ListZt.Add(new TZoneTexte(2));
    s->ListDst.Add(new TDessinDsT(0, dst_rect, TPoint(2000, 2000), TPoint(4000, 3000), TTraitStyle{}));
    s->ListLo.Add(new TLogoDV(1));
    s->ListZn.Add(new TZoneNote(2));
    essai::AjouterCommande(*s, 0, QStringLiteral(".tran 1u 1m"));
    const QString doc = Chemin(QStringLiteral("info.dv5"));
    s->FileName = doc;
    s->EcrireFichier();
    TChild* c = M->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    c->Sch->Compteur.Compteur = 3725;
    Messages.Messages.clear();  // the image file is missing
    const QString attendu = QStringLiteral(
        "Ce schéma contient:\r ( toutes les feuilles )\r\r"
        "Symbole: 2\rFil,Bus : 3\rJonction: 1\rLabel: 2\rEntrée de bus: 0\r\r"
        "Texte: 1\rZone de texte: 2\rDessin Dst: 1\rDessin Dat: 0\rImage: 1\rNote: 1\r\r"
        "Feuille: 3\r\rCompteur: 1h 2mn 5s");
    Commande(QStringLiteral("dxBB1101"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, attendu);
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);

    c->Sch->ListDcb.Add(new TDessinCourbe(0, TPoint(1000, 1000), TPoint(5000, 5000)));
    Messages.Messages.clear();
    Commande(QStringLiteral("dxBB1101"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, attendu);
    EXPECT_FALSE(c->Dirty);
}

// The link manager with a change: unlinking every file gives bare names,
// one undo step, and the document is modified even though the dialog is
// then closed with "Annuler"; undo brings the paths back.
TEST_F(SchemaCommandesTest, GestionnaireDeLiensAvecChangement)
{
    TSymbole* s = Symboles(0).front();
    s->LienExterneModif().Fichier1 = QStringLiteral("C:\\Data\\plan.pdf");
    C->Dirty = false;
    Repondre<TDlg162>("M342", [this](TDlg162& d) {
        d.Jpp->SelectionnerTabSheet(2);  // "Opération"
        QTest::mouseClick(d.BitBtn7, Qt::LeftButton);
        EXPECT_EQ(d.FichiersCoches(), QStringList{QStringLiteral("C:\\Data\\plan.pdf")});
        Messages.Reponses = {mrYes};
        QTest::mouseClick(d.BitBtn10, Qt::LeftButton);
        EXPECT_TRUE(d.FichierSale);
        QTest::mouseClick(d.BtnAnnuler, Qt::LeftButton);
    });
    EXPECT_EQ(s->LienExterne().Fichier1, QStringLiteral("plan.pdf"));
    EXPECT_TRUE(C->Dirty);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Suppression des chemins des liens"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Symboles(0).front()->LienExterne().Fichier1, QStringLiteral("C:\\Data\\plan.pdf"));
}

// Written only when DRAVOLIN_CAPTURE names a folder: the title-block grid
// and the reference frames as the File menu opens them.
TEST_F(SchemaCommandesTest, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    TFolio* f = C->Sch->FolioActif();
    f->EffacerCartouche();
    f->LCartoucheTex.Add(new TTexte(0, TPoint(2000, 2000), QStringLiteral("Alimentation 5 V"), QStringLiteral("Titre"),
                                    0, PoliceDefaut));
    f->LCartoucheTex.Add(
        new TTexte(0, TPoint(2000, 2500), QStringLiteral("A. Dupont"), QStringLiteral("Auteur"), 0, PoliceDefaut));
    f->LCartoucheTex.Add(
        new TTexte(0, TPoint(2000, 3000), QStringLiteral("12/12/2026"), QStringLiteral("Date"), 0, PoliceDefaut));
    f->ModelePerso = true;
    Repondre<TDlg123>("M08_3", [&](TDlg123& d) {
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dossier + QStringLiteral("/cartouche_editer.png")));
    });
    Repondre<TDlg124>("M9_1", [&](TDlg124& d) {
        d.PC->SelectionnerTabSheet(1);
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dossier + QStringLiteral("/cadre_repere.png")));
    });
}

/// The e-mail command on the real window, the e-mail dialog answered by a
/// script and the archive read back.
class EnvoiSchemaTest : public SchemaCommandesTest
{
protected:
    void SetUp() override
    {
        SchemaCommandesTest::SetUp();
        OptionEnvoiMail.FichierINI = NomFichierIni(0);
    }

    /// A picture file of that name in the document's folder.
    QString Image(const QString& ANom)
    {
        const QString chemin = Chemin(ANom);
        QImage im(8, 8, QImage::Format_RGB32);
        im.fill(Qt::red);
        EXPECT_TRUE(im.save(chemin, "PNG"));
        return chemin;
    }

    /// The entry names of an archive, in order.
    static QStringList Entrees(const QString& zip)
    {
        QStringList r;
        int erreur = 0;
        zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erreur);
        EXPECT_NE(z, nullptr) << zip.toStdString();
        if (!z)
            return r;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            r << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        zip_close(z);
        return r;
    }

    /// Sends by e-mail; the dialogs met are recorded by class and the e-mail
    /// dialog cancelled after its archive and description were read.
    void Envoyer()
    {
        Dialogues.clear();
        TExecuteurScripte ex([this](QDialog& d) {
            Dialogues << QString::fromLatin1(d.metaObject()->className());
            if (auto* m = qobject_cast<TDlgEnvoiMail*>(&d)) {
                Archive = m->LabFichier->text();
                Contenu = m->LabContenu->text();
                ArchiveEntrees = Entrees(Archive);
                QTest::mouseClick(m->BitBtn2, Qt::LeftButton);
            } else {
                // Save As: cancelled.
                d.reject();
            }
        });
        Commande(QStringLiteral("ComEnvoyer"));
    }

    QStringList Dialogues;
    QString Archive;
    QString Contenu;
    QStringList ArchiveEntrees;
    TCoffreMemoire Coffre;
    TGardeService<void(QWidget*, const TEnvoiParMail&)> FEnvoi{ServiceEnvoiParMail(), OuvrirEnvoiParMail};
};

// Images: the question counts the distinct existing files; Yes zips the
// document and its images with their names' case kept; No sends the
// document alone. The document is saved first.
TEST_F(EnvoiSchemaTest, DocumentEtImages)
{
    const QString logo = Image(QStringLiteral("Logo.PNG"));
    const QString photo = Image(QStringLiteral("photo.png"));
    TSchema& s = *C->Sch;
    auto image = [](int folio, const QString& fichier) {
        auto* l = new TLogoDV(folio);
        l->Fichier = fichier;
        l->FichierValide = true;
        return l;
    };
    s.ListFo.Folio(0)->LCartoucheLog.Add(image(0, logo));
    s.ListLo.Add(image(1, photo));
    // The same file by another path, and a missing one.
    s.ListLo.Add(image(0, Sortie.path() + QStringLiteral("/./photo.png")));
    s.ListLo.Add(image(0, Chemin(QStringLiteral("absente.png"))));
    C->FichierSale();

    Messages.Reponses = {mrYes};
    Envoyer();
    EXPECT_FALSE(C->Dirty);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Ce schéma comporte des images: 2.\rEnvoyer également les images ?"));
    EXPECT_EQ(Dialogues, QStringList{QStringLiteral("TDlgEnvoiMail")});
    EXPECT_EQ(Archive, DossierTemporaire() + QStringLiteral("plan.zip"));
    EXPECT_EQ(Contenu, QStringLiteral("Le schéma ( et ses images ): plan.dv5"));
    EXPECT_EQ(ArchiveEntrees,
              (QStringList{QStringLiteral("plan.dv5"), QStringLiteral("Logo.PNG"), QStringLiteral("photo.png")}));

    Messages.Messages.clear();
    Messages.Reponses = {mrNo};
    Envoyer();
    EXPECT_EQ(Dialogues, QStringList{QStringLiteral("TDlgEnvoiMail")});
    EXPECT_EQ(Contenu, QStringLiteral("Le schéma: plan.dv5"));
    EXPECT_EQ(ArchiveEntrees, QStringList{QStringLiteral("plan.dv5")});
}

// A document that was never saved: Save As cancelled, nothing is zipped and
// no e-mail dialog opens.
TEST_F(EnvoiSchemaTest, SauverSousAnnuleNEnvoieRien)
{
    M->ComFichierNouveauVClick();
    TChild* nouveau = M->ChildActif();
    ASSERT_NE(nouveau, nullptr);
    ASSERT_NE(nouveau, C);
    ASSERT_TRUE(nouveau->GetNewFile());
    QDir(DossierTemporaire()).removeRecursively();
    Envoyer();
    // Only the Save As dialog was shown.
    EXPECT_EQ(Dialogues, QStringList{QStringLiteral("QFileDialog")});
    EXPECT_TRUE(QDir(DossierTemporaire()).entryList(QDir::Files).isEmpty());
}

}  // namespace
