#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg113.h"
#include "dialogs/dlg115.h"

#include "foundation/dossiers.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/porte.h"

#include "dialogs/editeuressai.h"
#include "foundation_ui/executeurscripte.h"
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

/// A package of four identical gates (a 7400): gate A uses pins 1, 2, 3, B 4,
/// 5, 6, C 9, 10, 8, D 12, 13, 11; the symbol is placed as gate A.
TSymbole* Circuit(TSchema& sch, int folio, const QString& valeur, const QString& designator = QStringLiteral("CI"))
{
    TSymbole* s = essai::AjouterSymbole(sch, folio, TPoint(1000, 1000), QStringLiteral("?"));
    s->Champ[2].Text = valeur;
    s->Divers.Designator = designator;
    s->LBr.Add(new TBroche(QStringLiteral("3"), TPoint(2000, 1000), TPoint(1900, 900), TPoint(1900, 1100),
                           TGenreBroche::simpl, gauche, QStringLiteral("Y"), 300, neutre, eNone, tNone, prNone));
    const int tables[4][3] = {{1, 2, 3}, {4, 5, 6}, {9, 10, 8}, {12, 13, 11}};
    for (const auto& t : tables) {
        auto* p = new TPorte();
        for (int k = 0; k < 3; ++k)
            p->Table[size_t(k)] = t[k];
        s->LPo.Add(p);
    }
    return s;
}

TSymbole* Alimentation(TSchema& sch, int folio)
{
    auto s = std::make_unique<TSymbole>();
    s->Champ[1].Text = QStringLiteral("VCC");
    s->Divers.Designator = QStringLiteral("V");
    s->LBr.Add(new TBroche(QStringLiteral("1"), TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), TGenreBroche::alim, haut,
                           QStringLiteral("VCC"), 300, neutre, eNone, tNone, prNone));
    s->SetFolio(folio);
    return essai::Ajouter(sch.ListS, std::move(s));
}

QStringList Numeros(const TSymbole& s)
{
    QStringList l;
    for (int i = 0; i < s.LBr.Count(); ++i)
        l << s.LBr.Broche(i)->Num;
    return l;
}

class Renumerotation : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        essai::AjouterFolio(Sch, QStringLiteral("Un"));
        essai::AjouterFolio(Sch, QStringLiteral("Deux"));
        essai::AjouterFolio(Sch, QStringLiteral("Trois"));
    }

    QStringList Noms() const
    {
        QStringList l;
        for (int i = 0; i < Sch.ListS.Count(); ++i)
            l << Sch.ListS.GetSymbole(i)->Champ[1].Text;
        return l;
    }

    /// Shows the dialog on the document, with the editor.
    void Ouvrir(TDlg113& dlg)
    {
        dlg.Sch = &Sch;
        dlg.Editeur = &Editeur;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    /// A check box or radio button takes a click on its box only.
    static void Cliquer(QAbstractButton* b)
    {
        if (qobject_cast<QPushButton*>(b))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    TEditeurEssai Editeur{Sch};
};

}  // namespace

// Three resistors on the visible sheet and one on another: the visible sheet
// alone gives R1, R2, R3 in list order; the other keeps its name. One undo
// step, named after the dialog, brings the old names back.
TEST_F(Renumerotation, VisibleSheetOnlyInListOrder)
{
    essai::AjouterSymbole(Sch, 1, TPoint(1000, 1000), QStringLiteral("R9"));
    essai::AjouterSymbole(Sch, 0, TPoint(1000, 1000), QStringLiteral("R7"));
    essai::AjouterSymbole(Sch, 1, TPoint(3000, 1000), QStringLiteral("R8"));
    essai::AjouterSymbole(Sch, 1, TPoint(5000, 1000), QStringLiteral("R3"));
    Sch.Dive.FActif = 1;
    const QStringList avant = essai::Lignes(Sch);
    {
        TDlg113 dlg;
        Ouvrir(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Renuméroter les symboles");
        EXPECT_TRUE(dlg.Feuilles->RB100->isChecked());
        EXPECT_EQ(dlg.Feuilles->Label100->text(), u"( 2/3 - Deux )");
        EXPECT_EQ(dlg.Feuilles->RB110->text(), u"Toutes les feuilles du schéma ( 3 )");
        Cliquer(dlg.BtnOK);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Noms(), (QStringList{"R1", "R7", "R2", "R3"}));
    EXPECT_EQ(Editeur.Operations, QStringList{QStringLiteral("Renuméroter les symboles")});
    Editeur.Annuler();
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), essai::SansVues(avant)));
    EXPECT_TRUE(Messages.Messages.empty());
}

// The gate distribution, the "one symbol, one circuit" choice and the
// exclusion of integrated circuits, on the algorithm itself.
TEST_F(Renumerotation, GatesFillTheFewestCircuits)
{
    struct Cas
    {
        const char* Nom;
        QStringList Valeurs;  // one circuit per value, in list order
        bool NumeroterCI;
        bool Optimiser;
        QStringList Noms;
        std::vector<int> Portes;
    };
    const std::vector<Cas> cas = {
        {"five 7400",
         {"7400", "7400", "7400", "7400", "7400"},
         true,
         true,
         {"CI1", "CI1", "CI1", "CI1", "CI2"},
         {0, 1, 2, 3, 0}},
        {"one symbol, one circuit",
         {"7400", "7400", "7400", "7400", "7400"},
         true,
         false,
         {"CI1", "CI2", "CI3", "CI4", "CI5"},
         {0, 0, 0, 0, 0}},
        {"two values interleaved",
         {"7400", "7402", "7400", "7402", "7402", "7402", "7402"},
         true,
         true,
         {"CI1", "CI2", "CI1", "CI2", "CI2", "CI2", "CI3"},
         {0, 0, 1, 1, 2, 3, 0}},
        {"circuits left alone", {"7400", "7400"}, false, true, {"?", "?"}, {0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSchema sch;
        essai::AjouterFolio(sch, QStringLiteral("F"));
        std::vector<TSymbole*> circuits;
        for (const QString& v : c.Valeurs)
            circuits.push_back(Circuit(sch, 0, v));
        TSymbole* r = essai::AjouterSymbole(sch, 0, TPoint(0, 0), QStringLiteral("R5"));
        TSymbole* vcc = Alimentation(sch, 0);
        TSymbole* sansDesignator = essai::AjouterSymbole(sch, 0, TPoint(0, 0), QStringLiteral("X"));
        sansDesignator->Divers.Designator.clear();
        TSetFolio f;
        InitSetFolio(0, f);
        TRenumerotation renum;
        renum.Executer(sch, f, c.NumeroterCI, c.Optimiser);
        QStringList noms;
        std::vector<int> portes;
        for (TSymbole* s : circuits) {
            noms << s->Champ[1].Text;
            portes.push_back(s->Divers.PorteActive);
        }
        EXPECT_EQ(noms, c.Noms);
        EXPECT_EQ(portes, c.Portes);
        EXPECT_EQ(r->Champ[1].Text, u"R1");
        EXPECT_EQ(vcc->Champ[1].Text, u"VCC");
        EXPECT_EQ(sansDesignator->Champ[1].Text, u"X");
    }
}

// Switching gate renumbers the pins; a plain counter named "CI" shares the
// circuits' counter; a circuit without gate table counts by its own
// designator.
TEST_F(Renumerotation, GateSwitchAndSharedCounter)
{
    TSymbole* a = Circuit(Sch, 0, QStringLiteral("7400"));
    TSymbole* b = Circuit(Sch, 0, QStringLiteral("7400"));
    TSymbole* simple = essai::AjouterSymbole(Sch, 0, TPoint(0, 0), QStringLiteral("?"));
    simple->Divers.Designator = QStringLiteral("CI");
    TSymbole* c = Circuit(Sch, 0, QStringLiteral("4011"), QStringLiteral("U"));
    c->Divers.Special = sCI_DV;
    TSymbole* sansPorte = Circuit(Sch, 0, QStringLiteral("LM358"), QStringLiteral("U"));
    sansPorte->Divers.Special = sCI_DV;
    sansPorte->LPo.FreeObjetPointe();
    TSetFolio f;
    InitSetFolio(0, f);
    TRenumerotation renum;
    renum.Executer(Sch, f, true, true);
    EXPECT_EQ(a->Champ[1].Text, u"CI1");
    EXPECT_EQ(Numeros(*a), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(b->Champ[1].Text, u"CI1");
    EXPECT_EQ(b->Divers.PorteActive, 1);
    EXPECT_EQ(Numeros(*b), (QStringList{"4", "5", "6"}));
    EXPECT_EQ(simple->Champ[1].Text, u"CI2");
    EXPECT_EQ(c->Champ[1].Text, u"U3");  // a circuit of its own designator, numbered from "CI"
    EXPECT_EQ(sansPorte->Champ[1].Text, u"U1");
    ASSERT_EQ(renum.ListVal().size(), 2u);
    EXPECT_EQ(renum.ListVal()[0]->Valeur, u"7400");
    EXPECT_EQ(renum.ListVal()[0]->IndexPorte, 1);
}

// The choices of the form: RB10 and RB11 follow CB1; with one sheet only the
// visible sheet can be chosen; "Sélectionner..." edits the set through the
// sheet selection dialog; the choices come back at the next use.
TEST_F(Renumerotation, ChoicesAndTheirState)
{
    essai::AjouterSymbole(Sch, 0, TPoint(0, 0), QStringLiteral("R9"));
    essai::AjouterSymbole(Sch, 1, TPoint(0, 0), QStringLiteral("R9"));
    essai::AjouterSymbole(Sch, 2, TPoint(0, 0), QStringLiteral("R9"));
    {
        TDlg113 dlg;
        Ouvrir(dlg);
        Cliquer(dlg.CB1);
        EXPECT_FALSE(dlg.RB10->isEnabled());
        EXPECT_FALSE(dlg.RB11->isEnabled());
        Cliquer(dlg.CB1);
        EXPECT_TRUE(dlg.RB11->isEnabled());
        Cliquer(dlg.RB11);
        TExecuteurScripte executeur([](QDialog& d) {
            auto& s = dynamic_cast<TDlg115&>(d);
            s.CLB->SetChecked(1, false);
            s.CLB->SetChecked(0, true);
            s.CLB->SetChecked(2, true);
            QTest::mouseClick(s.BitBtn1, Qt::LeftButton);
        });
        Cliquer(dlg.Feuilles->Btn120);
        EXPECT_EQ(executeur.NbDialogues, 1);
        EXPECT_TRUE(dlg.Feuilles->RB120->isChecked());
        EXPECT_EQ(dlg.Feuilles->Label120->text(), u"( 1, 3. )");
        Cliquer(dlg.BtnOK);
    }
    EXPECT_EQ(Noms(), (QStringList{"R1", "R9", "R2"}));
    {
        TDlg113 dlg;
        Ouvrir(dlg);
        EXPECT_TRUE(dlg.RB11->isChecked());
        EXPECT_TRUE(dlg.Feuilles->RB120->isChecked());
        EXPECT_EQ(dlg.Feuilles->Label120->text(), u"( 1, 3. )");
        Cliquer(dlg.Feuilles->RB110);
        Cliquer(dlg.BtnOK);
    }
    EXPECT_EQ(Noms(), (QStringList{"R1", "R2", "R3"}));
    QWidget section;
    section.setObjectName(QStringLiteral("Dlg113"));
    EXPECT_EQ(LireChaineIni(&section, NomFichierIni(4), QStringLiteral("setfolio"), QString()), u"0·1·2·");

    TSchema seul;
    essai::AjouterFolio(seul, QStringLiteral("Seule"));
    TDlg113 dlg;
    dlg.Sch = &seul;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_TRUE(dlg.Feuilles->RB100->isChecked());
    EXPECT_FALSE(dlg.Feuilles->RB110->isEnabled());
    EXPECT_FALSE(dlg.Feuilles->RB120->isEnabled());
    EXPECT_FALSE(dlg.Feuilles->Btn120->isEnabled());
}

// A symbol that cannot change gate (its active gate is not in its table)
// stops the renumbering half-way: the snapshot is put back, the user is told,
// and the dialog closes without OK.
TEST_F(Renumerotation, FailureRestoresTheSnapshot)
{
    essai::AjouterSymbole(Sch, 0, TPoint(0, 0), QStringLiteral("R9"));
    Circuit(Sch, 0, QStringLiteral("7400"))->Divers.PorteActive = 7;
    const QStringList avant = essai::Lignes(Sch);
    TDlg113 dlg;
    Ouvrir(dlg);
    Cliquer(dlg.BtnOK);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(Editeur.Restaurations, 1);
    EXPECT_TRUE(Editeur.Copies.empty());
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), essai::SansVues(avant)));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(QStringLiteral("Renuméroter les symboles: ")));
    EXPECT_TRUE(Messages.Messages[0].Texte.endsWith(
        QStringLiteral("Le schéma a été remis dans son état d'avant l'opération.")));
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of both pages are written
// there: renumeroter_feuille.png and renumeroter_porte.png.
TEST_F(Renumerotation, Picture)
{
    TDlg113 dlg;
    Ouvrir(dlg);
    const QImage feuille = dlg.grab().toImage();
    dlg.PC->setCurrentIndex(1);
    const QImage porte = dlg.grab().toImage();
    EXPECT_FALSE(porte.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        feuille.save(dossier + QStringLiteral("/renumeroter_feuille.png"));
        porte.save(dossier + QStringLiteral("/renumeroter_porte.png"));
    }
}
