// The object list, its deletion and its text file, driven on a real editor
// window through "Liste des objets..." (tag 341).

#include "dialogs/dlg107.h"
#include "dialogs/dlg110.h"
#include "dialogs/dlg111.h"

#include "editor/annuler.h"
#include "foundation/dossiers.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/wait.h"
#include "model/dessin.h"
#include "model/logodv.h"
#include "model/zonetexte.h"
#include "schematic/labele.h"
#include "schematic/porte.h"
#include "schematic/symbole.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/gardevaleur.h"

#include "foundation/ui/scrollboxpaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>

namespace {

void Clic(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

/// The texts of the tree's top-level nodes.
QStringList Branches(const TDlg107& d)
{
    QStringList l;
    for (int i = 0; i < d.TV->topLevelItemCount(); ++i)
        l << d.TV->topLevelItem(i)->text(0);
    return l;
}

}  // namespace

class ListeObjets : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialogueListeObjets();
    }

    /// Sheet 1: IC1 gates A and B, R1 with long fields, two text zones, five
    /// images, a rectangle, the label CLK; sheet 2: R2.
    std::unique_ptr<TChild> Ouvrir()
    {
        auto s = GenererSchemaFeuillesA4(2, 0, 0);
        for (int g = 0; g < 2; ++g) {
            TSymbole* ic = essai::AjouterSymbole(*s, 0, TPoint(8000 + g * 2000, 5000), QStringLiteral("IC1"));
            ic->Champ[2].Text = QStringLiteral("74HC00");
            ic->Champ[3].Text = QStringLiteral("DIP14");
            ic->LPo.Add(new TPorte);
            ic->LPo.Add(new TPorte);
            ic->Divers.PorteActive = g;
        }
        TSymbole* r = essai::AjouterSymbole(*s, 0, TPoint(5000, 9000), QStringLiteral("RESISTANCE1"));
        r->Champ[2].Text = QStringLiteral("10k 1% 0.25W metal");
        essai::AjouterSymbole(*s, 1, TPoint(5000, 9000), QStringLiteral("R2"));
        for (int i = 0; i < 2; ++i)
            s->ListZt.Add(new TZoneTexte(0));
        for (int i = 0; i < 5; ++i)
            s->ListLo.Add(new TLogoDV(0));
        s->ListDst.Add(new TDessinDsT(0, dst_rect, TPoint(2000, 2000), TPoint(4000, 3000), TTraitStyle{}));
        essai::AjouterLabel(*s, 0, TPoint(3000, 3000), QStringLiteral("CLK"));
        Fichier = Chemin(QStringLiteral("liste.dv5"));
        s->FileName = Fichier;
        s->EcrireFichier();
        auto c = Creer(3, Fichier);
        // The missing image files are told at opening.
        Messages.Messages.clear();
        return c;
    }

    QString Fichier;
};

// The numbers offered follow the counts of each kind; a deleted drawing
// leaves the document and the rebuilt tree, in one undo step, and the
// document is marked modified once the list closes. A label deleted there
// leaves no highlight behind.
TEST_F(ListeObjets, DeletingAnObject)
{
    auto c = Ouvrir();
    c->LLabBrille.Add(c->Sch->ListLa[0]);
    QStringList avant, apres;
    int suppressions = 0;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* s = dynamic_cast<TDlg110*>(&d)) {
            EXPECT_FALSE(s->SN1->isEnabled());
            EXPECT_FALSE(s->RB[5]->isEnabled());  // no bus entry
            Clic(s->RB[10]);
            EXPECT_EQ(s->SN1->Max(), 1);
            Clic(s->RB[9]);
            EXPECT_EQ(s->SN1->Max(), 4);
            Clic(s->RB[suppressions++ == 0 ? 7 : 4]);
            s->SN1->SetValeurI(0);
            QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg107&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Liste des objets / Feuille: 1."));
        avant = Branches(dlg);
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
        apres = Branches(dlg);
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    Messages.Reponses = {mrYes, mrYes};
    c->MenuListeC();
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Supprimer le dessin Dst n° 0 ?"));
    EXPECT_EQ(Messages.Messages[1].Texte, QStringLiteral("Supprimer le label n° 0 ?"));
    EXPECT_TRUE(avant.contains(QStringLiteral("DESSIN type DST: 1")));
    EXPECT_TRUE(apres.contains(QStringLiteral("DESSIN type DST: 0")));
    EXPECT_TRUE(avant.contains(QStringLiteral("SYMBOLE: 3")));  // sheet 1 only
    EXPECT_TRUE(avant.contains(QStringLiteral("FEUILLE: 2")));
    EXPECT_TRUE(avant.contains(QStringLiteral("IMAGE: 5")));
    EXPECT_EQ(c->Sch->ListDst.Count(), 0);
    EXPECT_EQ(c->Sch->ListLa.Count(), 0);
    EXPECT_EQ(c->LLabBrille.Count(), 0);
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Supprimer le label n° 0"));
    // Painting the sheet now reads no freed object (the sanitizer watches).
    c->SB->repaint();
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->Sch->ListLa.Count(), 1);
    EXPECT_EQ(c->Sch->ListDst.Count(), 0);
}

// "Supprimer un objet" as the list opens it: its number entry shows its whole
// caption before the edit box, and nothing after it (the number has no
// unit); the entry lies within the dialog.
TEST_F(ListeObjets, DeletionDialogShowsItsWholeCaptionAndNoUnit)
{
    auto c = Ouvrir();
    bool vu = false;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* s = dynamic_cast<TDlg110*>(&d)) {
            vu = true;
            Clic(s->RB[1]);
            QApplication::processEvents();
            const auto* t1 = s->SN1->findChild<QLabel*>(QStringLiteral("T1"));
            const auto* t2 = s->SN1->findChild<QLabel*>(QStringLiteral("T2"));
            ASSERT_NE(t1, nullptr);
            ASSERT_NE(t2, nullptr);
            EXPECT_EQ(t1->text(), QStringLiteral("Supprimer l'élément n°:"));
            EXPECT_TRUE(t1->isVisible());
            EXPECT_GE(t1->x(), 0);
            EXPECT_GE(t1->width(), t1->sizeHint().width());
            EXPECT_LE(t1->geometry().right(), s->SN1->E->x());
            EXPECT_FALSE(t2->isVisible()) << t2->text().toStdString();
            EXPECT_TRUE(s->rect().contains(s->SN1->geometry()));
            return;
        }
        QTest::mouseClick(dynamic_cast<TDlg107&>(d).SB1, Qt::LeftButton);
    });
    c->MenuListeC();
    EXPECT_TRUE(vu);
}

// "No" deletes nothing and takes no undo step.
TEST_F(ListeObjets, AnsweringNoChangesNothing)
{
    auto c = Ouvrir();
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* s = dynamic_cast<TDlg110*>(&d)) {
            Clic(s->RB[1]);
            QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg107&>(d);
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
    });
    Messages.Reponses = {mrNo};
    c->MenuListeC();
    EXPECT_EQ(c->Sch->ListS.Count(), 4);
    EXPECT_FALSE(c->GetAnnuler().Valide());
    EXPECT_FALSE(c->Dirty);
}

// The symbol list file: the gates of IC1 give one line, long fields are
// written whole, no line ends with a blank; the file is replaced.
TEST_F(ListeObjets, SymbolListTextFile)
{
    auto c = Ouvrir();
    const QString txt = Chemin(QStringLiteral("liste.txt"));
    {
        QFile ancien(txt);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien contenu\r\n");
    }
    for (bool grouper : {true, false}) {
        Messages.Messages.clear();
        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* t = dynamic_cast<TDlg111*>(&d)) {
                EXPECT_EQ(t->Label2->text(), QStringLiteral("1."));
                Clic(t->RB1);
                EXPECT_FALSE(t->CB1->isEnabled());
                Clic(t->RB2);
                EXPECT_TRUE(t->CB1->isEnabled());
                if (t->CB1->isChecked() != grouper)
                    Clic(t->CB1);
                if (t->CB2->isChecked())
                    Clic(t->CB2);
                QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
                return;
            }
            QTest::mouseClick(dynamic_cast<TDlg107&>(d).SB2, Qt::LeftButton);
        });
        c->MenuListeC();
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray attendu = grouper ? QByteArray("Nom du fichier: LISTE.DV5\r\n"
                                                        "Feuille(s) concern\xE9"
                                                        "e(s): 1.\r\n"
                                                        "\r\n"
                                                        "Nombre de composant: 2\r\n"
                                                        "\r\n"
                                                        "0       IC1        74HC00          DIP14\r\n"
                                                        "1       RESISTANCE110k 1% 0.25W metal\r\n")
                                           : QByteArray("Nom du fichier: LISTE.DV5\r\n"
                                                        "Feuille(s) concern\xE9"
                                                        "e(s): 1.\r\n"
                                                        "\r\n"
                                                        "Nombre de symbole: 3\r\n"
                                                        "\r\n"
                                                        "0       IC1        74HC00          DIP14\r\n"
                                                        "1       IC1        74HC00          DIP14\r\n"
                                                        "2       RESISTANCE110k 1% 0.25W metal\r\n");
        EXPECT_EQ(f.readAll(), attendu);
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Création du fichier: ") + txt);
    }
}

// A document never saved has a name and no folder: its list file goes to the
// schematics folder, where the tree names it, never to the working folder;
// the tree gives the document no folder.
TEST_F(ListeObjets, ANewDocumentsTextFileGoesToTheSchematicsFolder)
{
    QDir().mkpath(Chemin(QStringLiteral("schemas")));
    QDir().mkpath(Chemin(QStringLiteral("travail")));
    OptionDossier.DV_RepSch = Chemin(QStringLiteral("schemas/"));
    const QString travail = Chemin(QStringLiteral("travail"));
    const QString ancien = QDir::currentPath();
    QDir::setCurrent(travail);
    const auto remettre = qScopeGuard([&] { QDir::setCurrent(ancien); });
    auto c = Creer(1, QStringLiteral("Schéma 1"));
    essai::AjouterSymbole(*c->Sch, 0, TPoint(5000, 9000), QStringLiteral("R1"));
    const QString txt = OptionDossier.DV_RepSch + QStringLiteral("Schéma 1.txt");
    QStringList fichier, schema;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* t = dynamic_cast<TDlg111*>(&d)) {
            if (t->CB2->isChecked())
                Clic(t->CB2);
            QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg107&>(d);
        for (int i = 0; i < dlg.TV->topLevelItem(0)->childCount(); ++i)
            fichier << dlg.TV->topLevelItem(0)->child(i)->text(0);
        for (int i = 0; i < dlg.TV->topLevelItem(1)->childCount(); ++i)
            schema << dlg.TV->topLevelItem(1)->child(i)->text(0);
        QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    });
    c->MenuListeC();
    EXPECT_TRUE(QFileInfo(txt).isFile());
    EXPECT_EQ(QDir(travail).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Création du fichier: ") + txt);
    EXPECT_TRUE(fichier.contains(txt)) << fichier.join(u'|').toStdString();
    EXPECT_TRUE(schema.contains(QStringLiteral("Nom du fichier: SCHÉMA 1"))) << schema.join(u'|').toStdString();
    EXPECT_TRUE(schema.contains(QStringLiteral("Répertoire du fichier: "))) << schema.join(u'|').toStdString();
}

// A list file that cannot be written (a folder holds its name) says why, in
// French, after its message; nothing is opened.
TEST_F(ListeObjets, ATextFileThatCannotBeWrittenSaysWhy)
{
    auto c = Ouvrir();
    const QString txt = Chemin(QStringLiteral("liste.txt"));
    ASSERT_TRUE(QDir().mkpath(txt + QStringLiteral("/dedans")));
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* t = dynamic_cast<TDlg111*>(&d)) {
            QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
            return;
        }
        QTest::mouseClick(dynamic_cast<TDlg107&>(d).SB2, Qt::LeftButton);
    });
    c->MenuListeC();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Erreur lors de l'écriture du fichier\r") + txt
                                              + QStringLiteral("\rImpossible d'écrire ce fichier.\r"
                                                               "Le chemin désigne un dossier"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
    EXPECT_TRUE(QFileInfo(txt).isDir());
}

// The tree is built behind the wait window: "Création de la liste" with its
// bar, whose maximum is the document's symbols, wires, junctions, labels, bus
// entries, texts and drawings, moving once per such object listed (sheet 1
// here); the list cannot be used meanwhile, and the window goes afterwards.
// Branches and count nodes carry their state pictures.
TEST_F(ListeObjets, WaitWindowAndStatePictures)
{
    auto c = Ouvrir();
    TWait attente;
    TGardeValeur<TWait*> garde(Wait, &attente);
    std::vector<int> valeurs;
    bool utilisable = false;
    bool montree = true;
    QObject::connect(attente.PB, &QProgressBar::valueChanged, [&](int v) {
        if (v == 0)
            return;  // the bar set back when the window opens
        valeurs.push_back(v);
        montree = montree && attente.isVisible();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TDlg107*>(w) && w->isEnabled())
                utilisable = true;
    });
    const TSchema& s = *c->Sch;
    const int total = s.ListS.Count() + s.ListF.Count() + s.ListJ.Count() + s.ListLa.Count() + s.ListE.Count()
                      + s.ListT.Count() + s.ListDst.Count() + s.ListDat.Count();
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg107&>(d);
        EXPECT_EQ(attente.windowTitle(), QStringLiteral("Création de la liste"));
        EXPECT_EQ(attente.PB->maximum(), total);
        EXPECT_FALSE(attente.isVisible());
        EXPECT_TRUE(dlg.isEnabled());
        QMap<QString, QVariant> etats;
        for (int i = 0; i < dlg.TV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* n = dlg.TV->topLevelItem(i);
            etats[n->text(0).section(u':', 0, 0)] = n->data(0, RoleEtatListe);
            if (n->data(0, RoleEtatListe).isValid()) {
                EXPECT_FALSE(n->icon(0).isNull()) << n->text(0).toStdString();
            }
        }
        EXPECT_EQ(etats.value(QStringLiteral("Fichier")), 9);
        EXPECT_EQ(etats.value(QStringLiteral("SCHEMA")), 9);
        EXPECT_EQ(etats.value(QStringLiteral("FEUILLE")), 13);
        EXPECT_EQ(etats.value(QStringLiteral("SYMBOLE")), 8);
        EXPECT_EQ(etats.value(QStringLiteral("LABEL")), 10);
        EXPECT_EQ(etats.value(QStringLiteral("IMAGE")), 13);
        EXPECT_EQ(etats.value(QStringLiteral("NOTE")), 14);
        EXPECT_FALSE(etats.value(QStringLiteral("Commande Ostrune")).isValid());
        // A symbol's pins and gates.
        const QTreeWidgetItem* sym = dlg.TV->findItems(QStringLiteral("SYMBOLE: 3"), Qt::MatchExactly).value(0);
        ASSERT_NE(sym, nullptr);
        QMap<QString, QVariant> detail;
        for (int i = 0; i < sym->child(0)->childCount(); ++i)
            detail[sym->child(0)->child(i)->text(0).section(u' ', 1)] = sym->child(0)->child(i)->data(0, RoleEtatListe);
        EXPECT_EQ(detail.value(QStringLiteral("portes: ")), 2);
        EXPECT_EQ(detail.value(QStringLiteral("broches: ")), 1);
        EXPECT_EQ(detail.value(QStringLiteral("contours Ligne: ")), 6);
        EXPECT_EQ(detail.value(QStringLiteral("textes: ")), 5);
        // Pictures told apart.
        EXPECT_NE(dlg.TV->topLevelItem(0)->icon(0).cacheKey(), sym->icon(0).cacheKey());
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    c->MenuListeC();
    EXPECT_EQ(executeur.NbDialogues, 1);
    // Sheet 1: three symbols, a label and a drawing.
    ASSERT_FALSE(valeurs.empty());
    EXPECT_EQ(valeurs.back(), 5);
    EXPECT_TRUE(montree);
    EXPECT_FALSE(utilisable);
}

// Written only when DRAVOLIN_CAPTURE names a folder.
TEST_F(ListeObjets, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto c = Ouvrir();
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* s = dynamic_cast<TDlg110*>(&d)) {
            Clic(s->RB[9]);
            QApplication::processEvents();
            EXPECT_TRUE(s->grab().save(dossier + QStringLiteral("/liste_supprimer.png")));
            return;
        }
        auto& dlg = dynamic_cast<TDlg107&>(d);
        dlg.resize(900, 700);
        QTreeWidgetItem* sym = dlg.TV->topLevelItem(4);
        dlg.TV->expandItem(sym);
        dlg.TV->expandItem(sym->child(0));
        for (int i = 5; i < dlg.TV->topLevelItemCount(); ++i)
            dlg.TV->expandItem(dlg.TV->topLevelItem(i));
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/liste_objets.png")));
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
    });
    c->MenuListeC();
}
