// The Sheet menu driven through the main window's own items on a real editor
// window, its dialogs answered through the modal executor: every object
// stays on its sheet through new, inserted, renamed, sorted and deleted
// sheets, in memory and in the saved file.

#include "mdiessai.h"

#include "dialogs/dialoguesfeuilles.h"
#include "dialogs/dlg101.h"
#include "dialogs/dlg102.h"
#include "dialogs/dlg112.h"
#include "dialogs/dlg115.h"
#include "dialogs/dlg127.h"
#include "editor/annuler.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/checklistbox.h"
#include "model/folio.h"
#include "model/texte.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class FeuillesTest : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        InstallerDialoguesFeuilles();
        M = CreerMDI();
        const QString doc = Chemin(QStringLiteral("plan.dv5"));
        auto s = GenererSchemaFeuillesA4(5, 2, 3);
        // One marker text per sheet tells where each sheet's objects went.
        for (int f = 0; f < 5; ++f) {
            const QString marque = QStringLiteral("M%1").arg(f + 1);
            s->ListT.Add(new TTexte(f, TPoint(3000, 3000), marque, QString(), 0, PoliceDefaut));
            Marques.push_back(marque);
        }
        s->FileName = doc;
        s->EcrireFichier();
        C = M->OuvrirSchemaAjuste(doc);
        ASSERT_NE(C, nullptr);
    }

    void Commande(const QString& nom)
    {
        QAction* a = M->Element(nom);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << nom.toStdString();
        a->trigger();
    }

    /// A click on a radio button's circle, where it takes the click.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    template <class T>
    static T* W(QDialog& d, const char* nom)
    {
        T* w = d.findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }

    /// The marker and the symbol count of every sheet of a document.
    static std::vector<std::pair<QString, int>> Contenu(const TSchema& s)
    {
        std::vector<std::pair<QString, int>> r;
        for (int f = 0; f < s.ListFo.Count(); ++f) {
            QString marque;
            for (int i = 0; i < s.ListT.Count(); ++i)
                if (const TTexte* t = s.ListT.Texte(i); t && t->GetFolio() == f)
                    marque += t->Text[0];
            r.emplace_back(marque, s.ListS.NombreObjet(f));
        }
        return r;
    }

    std::vector<std::pair<QString, int>> Attendu() const
    {
        std::vector<std::pair<QString, int>> r;
        for (const QString& m : Marques)
            r.emplace_back(m, m.isEmpty() ? 0 : 6);
        return r;
    }

    /// Saved and read again: every object on its sheet, in the window's
    /// document and in the file.
    void VerifierSauveEtRelu()
    {
        EXPECT_EQ(Contenu(*C->Sch), Attendu());
        ASSERT_TRUE(C->MenuFichierSauver(false));
        TSchema relu;
        relu.FileName = C->Sch->FileName;
        relu.LireFichier(false);
        EXPECT_EQ(Contenu(relu), Attendu());
        ASSERT_EQ(relu.ListFo.Count(), C->Sch->ListFo.Count());
        for (int f = 0; f < relu.ListFo.Count(); ++f)
            EXPECT_EQ(relu.ListFo.Folio(f)->Nom, C->Sch->ListFo.Folio(f)->Nom);
    }

    QByteArray Octets() const
    {
        QFile f(C->Sch->FileName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    std::unique_ptr<TMDI> M;
    TChild* C = nullptr;
    std::vector<QString> Marques;
};

TEST_F(FeuillesTest, NouvelleInsereeRenommeeClasseeSupprimee)
{
    // New: "Feuille 6" proposed, appended and shown.
    {
        TExecuteurScripte ex([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Nouvelle feuille"));
            EXPECT_EQ(W<QLineEdit>(d, "EditNom")->text(), QStringLiteral("Feuille 6"));
            EXPECT_TRUE(W<QRadioButton>(d, "RB1")->isChecked());
            Cliquer(W<QRadioButton>(d, "RB1"));
            EXPECT_TRUE(W<QRadioButton>(d, "RB1")->isChecked());
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB510"));
        EXPECT_EQ(ex.NbDialogues, 1);
    }
    Marques.push_back(QString());
    ASSERT_EQ(C->Sch->ListFo.Count(), 6);
    EXPECT_EQ(C->Sch->ListFo.Folio(5)->Nom, QStringLiteral("Feuille 6"));
    EXPECT_EQ(C->Sch->Dive.FActif, 5);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Nouvelle feuille"));
    VerifierSauveEtRelu();

    // Inserted after sheet 5: it becomes sheet 6 and is shown.
    {
        TExecuteurScripte ex([](QDialog& d) {
            EXPECT_EQ(W<QLineEdit>(d, "EditNom")->text(), QStringLiteral("Feuille insérée"));
            Cliquer(W<QRadioButton>(d, "RB320"));
            auto* cb = W<QComboBox>(d, "CB320");
            EXPECT_TRUE(cb->isEnabled());
            EXPECT_EQ(cb->count(), 6);
            cb->setCurrentIndex(4);
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB515"));
    }
    Marques.insert(Marques.begin() + 5, QString());
    ASSERT_EQ(C->Sch->ListFo.Count(), 7);
    EXPECT_EQ(C->Sch->ListFo.Folio(5)->Nom, QStringLiteral("Feuille insérée"));
    EXPECT_EQ(C->Sch->Dive.FActif, 5);
    VerifierSauveEtRelu();

    // Renamed: a "·" is refused at its cell, then C, A, B, ... accepted.
    const QStringList noms{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("G"),
                           QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("D")};
    {
        TExecuteurScripte ex([&](QDialog& d) {
            auto* g = W<TCAOGrid>(d, "CAOGrid");
            ASSERT_EQ(g->RowCount(), 8);
            EXPECT_EQ(g->Cells(0, 0), QStringLiteral("ancien nom"));
            EXPECT_EQ(g->Cells(1, 0), QStringLiteral("nouveau nom"));
            EXPECT_EQ(g->Cells(1, 1), QStringLiteral("Feuille 1"));
            g->SetCells(1, 2, QStringLiteral("A·B"));
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("[nouveau nom,Feuille 2]")))
                << Messages.Messages[0].Texte.toStdString();
            for (int i = 0; i < noms.size(); ++i)
                g->SetCells(1, i + 1, noms[i]);
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB511"));
    }
    for (int i = 0; i < noms.size(); ++i)
        EXPECT_EQ(C->Sch->ListFo.Folio(i)->Nom, noms[i]);
    VerifierSauveEtRelu();

    // Sorted by name: A to G, every object following its sheet.
    {
        TExecuteurScripte ex([](QDialog& d) {
            auto* fut = W<QListWidget>(d, "LBFut");
            EXPECT_EQ(W<QListWidget>(d, "LBAct")->count(), 7);
            QTest::mouseClick(W<QToolButton>(d, "SBAddTout"), Qt::LeftButton);
            QTest::mouseClick(W<QToolButton>(d, "SB4"), Qt::LeftButton);
            ASSERT_EQ(fut->count(), 7);
            EXPECT_EQ(fut->item(0)->text(), QStringLiteral("01 - A"));
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB516"));
    }
    {
        std::vector<QString> tries(7);
        for (int i = 0; i < noms.size(); ++i)
            tries[size_t(noms[i].at(0).unicode() - u'A')] = Marques[size_t(i)];
        Marques = tries;
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(C->Sch->ListFo.Folio(i)->Nom, QString(QChar(u'A' + i)));
    VerifierSauveEtRelu();

    // Sheets 2 and 4 deleted; the window shows sheet 1. Undo gives the same
    // file back.
    const QByteArray avant = Octets();
    Messages.Messages.clear();
    Messages.Reponses = {mrYes};
    {
        TExecuteurScripte ex([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Supprimer une feuille"));
            auto* dlg = qobject_cast<TDlg115*>(&d);
            ASSERT_NE(dlg, nullptr);
            dlg->CLB->SetChecked(1, true);
            dlg->CLB->SetChecked(3, true);
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB513"));
    }
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Toutes les feuilles suivantes: \r\rFeuille 2 - B\rFeuille 4 - D\r\rvont être "
                             "supprimées.\r\rPoursuivre  ?"));
    Marques.erase(Marques.begin() + 3);
    Marques.erase(Marques.begin() + 1);
    ASSERT_EQ(C->Sch->ListFo.Count(), 5);
    EXPECT_EQ(C->Sch->Dive.FActif, 0);
    VerifierSauveEtRelu();
    Commande(QStringLiteral("MAnnuler"));
    ASSERT_TRUE(C->MenuFichierSauver(false));
    // Byte for byte but the sheets' stored views, which no copy of a sheet
    // carries (undo keeps the views of the window, not of each sheet).
    const auto lignes = [](const QByteArray& o) {
        return essai::SansVues(QString::fromLatin1(o).split(QStringLiteral("\r\n")));
    };
    const QByteArray apres = Octets();
    EXPECT_TRUE(lignes(apres) == lignes(avant));
}

TEST_F(FeuillesTest, EffacerVideLesSurbrillancesEtDupliquerNEnregistreRien)
{
    // A highlighted symbol of sheet 1: clearing the sheet frees it, and the
    // window must not keep it (AddressSanitizer would see a later read).
    C->LSymBrille.Add(C->Sch->ListS.Objet<TSymbole>(0));
    Messages.Reponses = {mrYes};
    {
        TExecuteurScripte ex([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Effacer une feuille"));
            auto* dlg = qobject_cast<TDlg115*>(&d);
            dlg->CLB->SetChecked(0, true);
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB512"));
    }
    ASSERT_FALSE(Messages.Messages.empty());
    EXPECT_EQ(Messages.Messages.back().Texte,
              QStringLiteral(
                  "Tous les objets des feuilles: \rFeuille 1 - Feuille 1\rvont être éffacés.\r\rPoursuivre  ?"));
    EXPECT_EQ(C->LSymBrille.Count(), 0);
    EXPECT_EQ(C->Sch->ListS.NombreObjet(0), 0);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Effacer une feuille"));
    C->SBPaint();

    // Duplicating sheet 2 onto itself and sheet 1: the box, then a copy on
    // sheet 1 only, and no undo step of its own.
    C->ChangerFolio(1);
    Messages.Messages.clear();
    {
        TExecuteurScripte ex([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Dupliquer cette feuille sur"));
            auto* dlg = qobject_cast<TDlg115*>(&d);
            EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Feuille(s) cible(s):"));
            dlg->CLB->SetChecked(0, true);
            dlg->CLB->SetChecked(1, true);
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB514"));
    }
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Une feuille ne peut être dupliquée sur elle même.\rFeuille 2 - Feuille 2: Cette "
                             "feuille est retirée de la sélection."));
    EXPECT_EQ(C->Sch->ListS.NombreObjet(0), 6);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Effacer une feuille"));
    EXPECT_TRUE(C->Dirty);
}

// "Mise en page..." of the File menu: the dialog on the visible sheet, its
// undo step, the document modified.
TEST_F(FeuillesTest, MiseEnPageParLeMenu)
{
    C->ChangerFolio(2);
    Messages.Reponses = {mrYes};
    {
        TExecuteurScripte ex([](QDialog& d) {
            EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("Mise en page ( Feuille visible: 3/5 - Feuille 3 )")))
                << d.windowTitle().toStdString();
            Cliquer(W<QRadioButton>(d, "RBA3"));
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("M10"));
        EXPECT_EQ(ex.NbDialogues, 1);
    }
    EXPECT_EQ(C->Sch->GetFolio(2)->DimFormat, ftA3);
    EXPECT_NE(C->Sch->GetFolio(1)->DimFormat, ftA3);
    EXPECT_TRUE(C->Dirty);
    EXPECT_TRUE(C->GetAnnuler().Legende().startsWith(QStringLiteral("Annuler: Mise en page")));
}

TEST_F(FeuillesTest, AnnulerOuNonNeChangeRien)
{
    {
        TExecuteurScripte ex([](QDialog& d) { QTest::mouseClick(W<QPushButton>(d, "BitBtn2"), Qt::LeftButton); });
        for (const char* nom : {"dxBB510", "dxBB515", "dxBB511", "dxBB516", "dxBB512", "dxBB513", "dxBB514"})
            Commande(QString::fromLatin1(nom));
        EXPECT_EQ(ex.NbDialogues, 7);
    }
    EXPECT_EQ(C->Sch->ListFo.Count(), 5);
    EXPECT_FALSE(C->GetAnnuler().Valide());
    // A refused question after the choice of sheets changes nothing either.
    Messages.Reponses = {mrNo};
    {
        TExecuteurScripte ex([](QDialog& d) {
            qobject_cast<TDlg115*>(&d)->CLB->SetChecked(2, true);
            QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        Commande(QStringLiteral("dxBB513"));
    }
    EXPECT_EQ(C->Sch->ListFo.Count(), 5);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

}  // namespace
