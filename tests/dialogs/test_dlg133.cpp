#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg133.h"
#include "dialogs/saisiepolice.h"

#include "foundation/dossiers.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/labele.h"

#include "dialogs/editeuressai.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class NumerotationSchema : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        essai::AjouterFolio(Sch, QStringLiteral("Un"));
        essai::AjouterFolio(Sch, QStringLiteral("Deux"));
        // A horizontal wire 30 mm long on each sheet.
        essai::AjouterFil(Sch, 0, TPoint(1000, 2000), TPoint(4000, 2000));
        essai::AjouterFil(Sch, 1, TPoint(1000, 2000), TPoint(4000, 2000));
    }

    void Ouvrir(TDlg133& dlg)
    {
        dlg.Sch = &Sch;
        dlg.Editeur = &Editeur;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    /// "text at x,y on sheet f" for every label of the document.
    QStringList Labels() const
    {
        QStringList l;
        for (int i = 0; i < Sch.ListLa.Count(); ++i) {
            const TLabele* la = Sch.ListLa.Label(i);
            l << QStringLiteral("%1 %2,%3 f%4")
                     .arg(la->Text)
                     .arg(la->GetPos().X)
                     .arg(la->GetPos().Y)
                     .arg(la->GetFolio());
        }
        return l;
    }

    /// A check box or radio button takes a click on its box only.
    static void Cliquer(QAbstractButton* b)
    {
        if (qobject_cast<QPushButton*>(b))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    static void Saisir(TSaisieNombre* sn, const QString& texte)
    {
        sn->E->selectAll();
        QTest::keyClicks(sn->E, texte);
    }

    QStringList Textes() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        return l;
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    TEditeurEssai Editeur{Sch};
};

}  // namespace

// The visible sheet's net gets a label in the middle of its wire, named N1 by
// default or by the number alone from the initial number, in the label font
// (blue, 3 mm, until the user chooses another, which is kept).
TEST_F(NumerotationSchema, PlacesLabelsOnTheChosenSheets)
{
    {
        TDlg133 dlg;
        Ouvrir(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Numéroter le schéma");
        EXPECT_EQ(dlg.Feuilles->RB110->text(), u"Toutes les feuilles, comme un seul schéma ( 2 )");
        EXPECT_EQ(dlg.SP->Police().Color, TColor(0xFF0000));
        EXPECT_EQ(dlg.SP->Police().Haut, 300);
        EXPECT_EQ(dlg.SP->Police().Nom, PoliceDefaut.Nom);
        EXPECT_TRUE(dlg.CB1->isEnabled());
        EXPECT_FALSE(dlg.SN10->isEnabled());
        Cliquer(dlg.BtnOK);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Labels(), QStringList{QStringLiteral("N1 2500,2000 f0")});
    ASSERT_EQ(Sch.ListLa.Count(), 1);
    EXPECT_EQ(Sch.ListLa.Label(0)->Police.Color, TColor(0xFF0000));
    EXPECT_EQ(Editeur.Operations, QStringList{QStringLiteral("Numéroter le schéma")});

    Editeur.Annuler();
    {
        TDlg133 dlg;
        Ouvrir(dlg);
        Cliquer(dlg.RB1);
        Saisir(dlg.SN400, QStringLiteral("5"));
        Cliquer(dlg.Feuilles->RB110);
        TPolice p = dlg.SP->Police();
        p.Haut = 450;
        dlg.SP->SetPolice(p);
        Cliquer(dlg.BtnOK);
        EXPECT_EQ(dlg.ONum.NbInitial, 5);
        EXPECT_FALSE(dlg.ONum.LabelN);
    }
    EXPECT_EQ(Labels(), (QStringList{QStringLiteral("5 2500,2000 f0"), QStringLiteral("6 2500,2000 f1")}));
    EXPECT_EQ(Sch.ListLa.Label(1)->Police.Haut, 450);
    TDlg133 dlg;
    Ouvrir(dlg);
    EXPECT_TRUE(dlg.RB1->isChecked());
    EXPECT_EQ(dlg.SN400->ValeurI(), 5);
    EXPECT_EQ(dlg.SP->Police().Haut, 450);
    EXPECT_TRUE(dlg.Feuilles->RB110->isChecked());
    EXPECT_TRUE(Messages.Messages.empty());
}

// At the wire ends, short wires are skipped by the length typed in mm.
TEST_F(NumerotationSchema, EndsModeWithShortWireLength)
{
    essai::AjouterFil(Sch, 0, TPoint(4000, 2000), TPoint(4000, 2500));
    TDlg133 dlg;
    Ouvrir(dlg);
    Cliquer(dlg.RB11);
    EXPECT_FALSE(dlg.CB1->isEnabled());
    EXPECT_TRUE(dlg.CB3->isEnabled());
    EXPECT_TRUE(dlg.SN10->isEnabled());
    Saisir(dlg.SN10, QStringLiteral("10"));
    Cliquer(dlg.BtnOK);
    EXPECT_FALSE(dlg.ONum.MilieuFil);
    EXPECT_TRUE(dlg.ONum.FilCourt.Ignorer);
    EXPECT_EQ(dlg.ONum.FilCourt.Longueur, 1000);
    EXPECT_EQ(Labels(), (QStringList{QStringLiteral("N1 1000,2000 f0"), QStringLiteral("N1 4000,2000 f0")}));
}

// In the middle of wires with neither direction chosen, the question is put
// and, whatever the answer, the dialog stays open and nothing is done.
TEST_F(NumerotationSchema, NoDirectionKeepsTheDialogOpen)
{
    for (const TModalResult reponse : {mrYes, mrNo}) {
        Messages.Messages.clear();
        Messages.Reponses = {reponse};
        TDlg133 dlg;
        Ouvrir(dlg);
        Cliquer(dlg.CB1);
        Cliquer(dlg.CB2);
        Cliquer(dlg.BtnOK);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Textes(), QStringList{QStringLiteral("Il faut sélectionner les fils horizontaux ou verticaux")});
        EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNo);
        EXPECT_TRUE(Editeur.Operations.isEmpty());
        EXPECT_EQ(Sch.ListLa.Count(), 0);
        Cliquer(dlg.CB1);  // the next dialog starts with both directions again
        Cliquer(dlg.CB2);
    }
}

// "Effacer ..., puis ne pas renuméroter" answered Yes deletes every label of
// the chosen sheets and places none; the window forgets its references to
// them; one undo brings them back. Answered No, numbering goes on.
// "Effacer ..., puis renuméroter" answered No changes nothing.
TEST_F(NumerotationSchema, DeletingTheExistingLabels)
{
    essai::AjouterLabel(Sch, 0, TPoint(1000, 2000), QStringLiteral("A"));
    essai::AjouterLabel(Sch, 0, TPoint(9000, 9000), QStringLiteral("B"));
    essai::AjouterLabel(Sch, 1, TPoint(1000, 2000), QStringLiteral("C"));
    const QStringList avant = essai::SansVues(essai::Lignes(Sch));
    {
        Messages.Reponses = {mrYes};
        TDlg133 dlg;
        Ouvrir(dlg);
        Cliquer(dlg.CB410);
        Cliquer(dlg.BtnOK);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Textes(),
              QStringList{QStringLiteral("Supprimer tous les numéros déjà éxistants, puis ne pas renuméroter ?")});
    EXPECT_EQ(Labels(), QStringList{QStringLiteral("C 1000,2000 f1")});
    EXPECT_EQ(Editeur.Oublis, 1);
    ASSERT_EQ(Editeur.Operations, QStringList{QStringLiteral("Numéroter le schéma")});
    Editeur.Annuler();
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), avant));

    {
        Messages.Messages.clear();
        Messages.Reponses = {mrNo, mrNo};
        TDlg133 dlg;
        Ouvrir(dlg);  // CB410 comes back checked
        Cliquer(dlg.CB400);
        Cliquer(dlg.BtnOK);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Textes(),
              (QStringList{QStringLiteral("Supprimer tous les numéros déjà éxistants, puis ne pas renuméroter ?"),
                           QStringLiteral("Supprimer tous les numéros déjà éxistants, puis renuméroter ?")}));
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), avant));
    EXPECT_EQ(Editeur.Operations.size(), 1);  // the step taken before the questions

    {
        Messages.Messages.clear();
        Messages.Reponses = {mrNo, mrYes};
        TDlg133 dlg;
        Ouvrir(dlg);
        Cliquer(dlg.BtnOK);
    }
    // The net of sheet 0 lost its label "A" and is numbered; "B" went too.
    EXPECT_EQ(Labels(), (QStringList{QStringLiteral("C 1000,2000 f1"), QStringLiteral("N1 2500,2000 f0")}));
    EXPECT_EQ(Editeur.Oublis, 2);
}

// Without a wire on the chosen sheets the numbering says so.
TEST_F(NumerotationSchema, NothingToNumber)
{
    TSchema vide;
    essai::AjouterFolio(vide, QStringLiteral("Vide"));
    TDlg133 dlg;
    dlg.Sch = &vide;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Cliquer(dlg.BtnOK);
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Aucune liaison dans ce schéma")});
    EXPECT_FALSE(dlg.Feuilles->RB110->isEnabled());
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the three pages are
// written there: numeroter_labels.png, numeroter_feuille.png and
// numeroter_avance.png.
TEST_F(NumerotationSchema, Picture)
{
    TDlg133 dlg;
    Ouvrir(dlg);
    QImage pages[3];
    for (int i = 0; i < 3; ++i) {
        dlg.PC->SelectionnerTabSheet(i + 1);
        pages[i] = dlg.grab().toImage();
        EXPECT_FALSE(pages[i].isNull());
    }
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        pages[0].save(dossier + QStringLiteral("/numeroter_labels.png"));
        pages[1].save(dossier + QStringLiteral("/numeroter_feuille.png"));
        pages[2].save(dossier + QStringLiteral("/numeroter_avance.png"));
    }
}
