/*
 * Tests the sheet selection dialog TDlg115, driven with mouse and keys on a document of named
 * sheets while every message box is recorded. Each test sets the dialog's inputs (Sch, SetFolio,
 * the allow-all and single-sheet flags, FolioChoisi, Mode) before showing it, then checks the
 * ticks, the count and preview labels, and the SetFolio or FolioChoisi that OK leaves. The helpers
 * pick items by clicking their centre, tick or untick them with the space bar, and type into the
 * number entries. Sheets are zero-based indices in SetFolio and the ticks, and numbered from 1 in
 * the labels and entries.
 */
#include "dialogs/dlg115.h"

#include "foundation/ui/checklistbox.h"
#include "foundation/ui/saisienombre.h"
#include "model/folio.h"
#include "model/page.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// A document of named sheets and the recorded message boxes.
class SelectionFeuilles : public TEtatProgrammeTest
{
protected:
    // Adds one sheet per name, in order, at indices 0, 1 and so on.
    void Feuilles(const QStringList& noms)
    {
        for (const QString& nom : noms)
            essai::AjouterFolio(Sch, nom);
    }

    void Ouvrir(TDlg115& dlg)
    {
        dlg.Sch = &Sch;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Builds a sheet set from zero-based indices; Set({}) is the empty set.
    static TSetFolio Set(std::initializer_list<int> folios)
    {
        TSetFolio s;
        for (int f : folios)
            AjouterFolioAuSet(f, s);
        return s;
    }

    // Returns the zero-based indices of the ticked items, in list order.
    static std::vector<int> Coches(const TDlg115& dlg)
    {
        std::vector<int> c;
        for (int i = 0; i < dlg.CLB->count(); ++i)
            if (dlg.CLB->Checked(i))
                c.push_back(i);
        return c;
    }

    static QStringList Items(const TDlg115& dlg)
    {
        QStringList l;
        for (int i = 0; i < dlg.CLB->count(); ++i)
            l << dlg.CLB->item(i)->text();
        return l;
    }

    /// Clicks the item's text, as the user picks a sheet to preview.
    static void ClicItem(TDlg115& dlg, int i, Qt::KeyboardModifiers touches = {})
    {
        // The item must exist: the click lands at the centre of its rectangle, with the given
        // modifiers, on the viewport that takes the list's mouse events.
        const QRect r = dlg.CLB->visualItemRect(dlg.CLB->item(i));
        QTest::mouseClick(dlg.CLB->viewport(), Qt::LeftButton, touches, QPoint(r.center().x(), r.center().y()));
    }

    /// Picks the item and ticks or unticks it with the space bar.
    static void Cocher(TDlg115& dlg, int i)
    {
        ClicItem(dlg, i);
        // Space toggles the current item, so on a ticked item this unticks it.
        QTest::keyClick(dlg.CLB, Qt::Key_Space);
    }

    static void Saisir(TSaisieNombre* sn, const QString& texte)
    {
        // Selects the old text first, so the typed text replaces it instead of adding to it.
        sn->E->selectAll();
        QTest::keyClicks(sn->E, texte);
    }

    // Also checks that every recorded message is a warning with an OK button only.
    QStringList TextesMessages() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages) {
            EXPECT_EQ(m.Kind, mtWarning);
            EXPECT_EQ(m.Buttons, mbOK);
            l << m.Texte;
        }
        return l;
    }

    TSchema Sch;
    TEnregistreurMessages Messages;
};

}  // namespace

// OK refuses what the caller does not allow, with its warning, and keeps the
// dialog open; otherwise it returns the checked sheets.
TEST_F(SelectionFeuilles, OKAcceptsOnlyAnAllowedChoice)
{
    struct Cas
    {
        const char* Nom;
        int NbFeuilles;
        TSetFolio Depart;
        bool AutoriserTous;
        bool UnSeul;
        std::function<void(TDlg115&)> Action;
        QString Message;  // empty: accepted
    };
    // Worked cases: starting from sheets 0 and 2, ticking 1 makes all three; in single-sheet mode
    // FolioChoisi 1 starts ticked, so ticking 2 makes two, while unticking 1 and ticking 2 leaves
    // one; starting from 0 and 1, unticking 1 leaves 0 alone, which is allowed.
    const std::vector<Cas> cas = {
        {"none checked", 3, Set({}), true, false, nullptr,
         QStringLiteral("Il faut sélectionner au minimum 1 feuilles.")},
        {"all forbidden", 3, Set({0, 2}), false, false, [](TDlg115& d) { Cocher(d, 1); },
         QStringLiteral("Il est impossible de sélectionner toutes les feueilles.")},
        {"the only sheet", 1, Set({0}), false, false, nullptr,
         QStringLiteral("Il est impossible de sélectionner toutes les feueilles.")},
        {"one imposed, two checked", 3, Set({}), true, true, [](TDlg115& d) { Cocher(d, 2); },
         QStringLiteral("Il faut sélectionner une seule feuille.")},
        {"valid", 3, Set({0, 1}), false, false, [](TDlg115& d) { Cocher(d, 1); }, QString()},
        {"one imposed", 3, Set({}), true, true,
         [](TDlg115& d) {
             Cocher(d, 1);
             Cocher(d, 2);
         },
         QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSchema sch;
        for (int i = 0; i < c.NbFeuilles; ++i)
            essai::AjouterFolio(sch, QStringLiteral("F%1").arg(i + 1));
        // The recorder is shared by all cases, so it is cleared before each.
        Messages.Messages.clear();
        TDlg115 dlg;
        dlg.Sch = &sch;
        dlg.SetFolio = c.Depart;
        dlg.AutoriserSelectionDeTous = c.AutoriserTous;
        dlg.ImposerSelectionUnSeul = c.UnSeul;
        // In the single-sheet cases this is the sheet ticked when the dialog opens.
        dlg.FolioChoisi = 1;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        if (c.Action)
            c.Action(dlg);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        // An empty message means OK must close the dialog as accepted; otherwise exactly that
        // warning is shown and the dialog stays open.
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Messages.Messages.empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_FALSE(dlg.isVisible());
        } else {
            EXPECT_EQ(TextesMessages(), QStringList{c.Message});
            EXPECT_TRUE(dlg.isVisible());
        }
    }
}

TEST_F(SelectionFeuilles, ReturnsTheCheckedSheetsOrTheChosenOne)
{
    Feuilles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    {
        TDlg115 dlg;
        dlg.SetFolio = Set({0, 2});
        Ouvrir(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Sélectionner des feuilles");
        EXPECT_EQ(Coches(dlg), (std::vector<int>{0, 2}));
        // LabNb shows ticked over total sheets.
        EXPECT_EQ(dlg.LabNb->text(), u"[ 2 / 3 ]");
        // Unticking 0 and ticking 1 keeps the count at 2 but changes the set to 1 and 2.
        Cocher(dlg, 0);
        Cocher(dlg, 1);
        EXPECT_EQ(dlg.LabNb->text(), u"[ 2 / 3 ]");
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dlg.SetFolio, Set({1, 2}));
    }
    {
        TDlg115 dlg;
        dlg.SetFolio = Set({0, 1});
        dlg.ImposerSelectionUnSeul = true;
        // In single-sheet mode the starting set is ignored: only FolioChoisi 2 is ticked, and the
        // range controls are disabled.
        dlg.FolioChoisi = 2;
        Ouvrir(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Sélectionner une feuille");
        EXPECT_EQ(dlg.CLB->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_FALSE(dlg.Button3->isEnabled());
        EXPECT_FALSE(dlg.SNMin->isEnabled());
        EXPECT_FALSE(dlg.SNMax->isEnabled());
        EXPECT_EQ(Coches(dlg), std::vector<int>{2});
        // The preview label shows the sheet numbered from 1: index 2 is 3 - C.
        EXPECT_EQ(dlg.LabAp->text(), u"3 - C");
        Cocher(dlg, 2);
        // Unticking 2 then ticking 0 leaves one sheet, which OK returns both as FolioChoisi and as
        // a one-sheet set.
        Cocher(dlg, 0);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.FolioChoisi, 0);
        EXPECT_EQ(dlg.SetFolio, Set({0}));
    }
    EXPECT_TRUE(Messages.Messages.empty());
}

// "Appliquer" checks De to A on top of the checked sheets; De above A is
// refused with its warning.
TEST_F(SelectionFeuilles, IntervalAddsToTheChecks)
{
    Feuilles({"1", "2", "3", "4", "5", "6"});
    TDlg115 dlg;
    dlg.SetFolio = Set({5});
    Ouvrir(dlg);
    // The entries are bounded by the sheet count, here 6, and A starts at 1.
    EXPECT_EQ(dlg.SNMin->Max(), 6);
    EXPECT_EQ(dlg.SNMax->ValeurI(), 1);
    Saisir(dlg.SNMin, QStringLiteral("2"));
    Saisir(dlg.SNMax, QStringLiteral("4"));
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    // De 2 to A 4 are numbers from 1, so indices 1 to 3 are ticked, added to the 5 already ticked.
    EXPECT_EQ(Coches(dlg), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(dlg.SetFolio, Set({1, 2, 3, 5}));
    EXPECT_EQ(dlg.LabNb->text(), u"[ 4 / 6 ]");
    // PanInfo lists the ticked sheets numbered from 1, joined by a plus sign.
    EXPECT_EQ(dlg.PanInfo->text(), u"Sélectionnées: 4/6  |  Feuilles 2+3+4+6");
    EXPECT_TRUE(Messages.Messages.empty());

    // Unticks everything first, so a refused range shows as no ticks at all.
    QTest::mouseClick(dlg.BitBtn5, Qt::LeftButton);  // "Aucune"
    Saisir(dlg.SNMin, QStringLiteral("4"));
    Saisir(dlg.SNMax, QStringLiteral("2"));
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), QStringList{QStringLiteral("La feuillee Min est supérieure à la feuille Max.")});
    EXPECT_TRUE(Coches(dlg).empty());

    // A value outside the sheets gets the entry's own warning, and nothing more.
    Messages.Messages.clear();
    Saisir(dlg.SNMin, QStringLiteral("1"));
    Saisir(dlg.SNMax, QStringLiteral("7"));
    QTest::mouseClick(dlg.Button3, Qt::LeftButton);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Coches(dlg).empty());

    QTest::mouseClick(dlg.BitBtn4, Qt::LeftButton);  // "Toutes"
    EXPECT_EQ(Coches(dlg).size(), 6u);
    EXPECT_EQ(dlg.LabNb->text(), u"[ 6 / 6 ]");
}

// A Shift-click range becomes checks when Shift is released.
TEST_F(SelectionFeuilles, ShiftRangeBecomesChecks)
{
    Feuilles({"a", "b", "c", "d", "e"});
    TDlg115 dlg;
    dlg.SetFolio = Set({4});
    Ouvrir(dlg);
    // The plain click sets the anchor; the Shift-click then extends the selection to item 3.
    ClicItem(dlg, 1);
    QTest::keyPress(dlg.CLB, Qt::Key_Shift);
    ClicItem(dlg, 3, Qt::ShiftModifier);
    // While Shift is held the selection does not change the ticks.
    EXPECT_EQ(Coches(dlg), std::vector<int>{4});
    QTest::keyRelease(dlg.CLB, Qt::Key_Shift);
    // On release, items 1 to 3 are ticked along with the 4 already ticked.
    EXPECT_EQ(Coches(dlg), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(dlg.LabNb->text(), u"[ 4 / 5 ]");
}

TEST_F(SelectionFeuilles, ItemsShowWhatTheCallerAsks)
{
    TFolio* vue = essai::AjouterFolio(Sch, QStringLiteral("Vue"));
    vue->Orientation = poLandscape;
    // One text in the cartouche text list of the first sheet, counted by the m115_NbTeCart mode.
    vue->LCartoucheTex.Add(new TTexte(0, TPoint(1000, 1000), QStringLiteral("Titre"), QString(), 0, PoliceDefaut));
    essai::AjouterSymbole(Sch, 0, TPoint(5000, 5000), QStringLiteral("R1"));
    essai::AjouterSymbole(Sch, 0, TPoint(9000, 5000), QStringLiteral("R2"));
    essai::AjouterFolio(Sch, QStringLiteral("Plan"))->DimFormat = ftA3;
    struct Cas
    {
        TInfoDlg115 Mode;
        QStringList Items;
    };
    // A sheet gets a suffix only when the mode has something to count on it: Plan has no symbols
    // or cartouche texts, and neither sheet has what m115_NbSymMa counts.
    for (const Cas& c :
         {Cas{m115_None, {"1 - Vue", "2 - Plan"}},
          Cas{m115_Taille, {"1 - Vue ( A4 Paysage )", "2 - Plan ( A3 Portrait )"}},
          Cas{m115_NbSymb, {"1 - Vue ( 2 symbole(s) )", "2 - Plan"}}, Cas{m115_NbSymMa, {"1 - Vue", "2 - Plan"}},
          Cas{m115_NbTeCart, {"1 - Vue ( 1 texte(s) cartouche )", "2 - Plan"}}}) {
        TDlg115 dlg;
        dlg.Mode = c.Mode;
        Ouvrir(dlg);
        EXPECT_EQ(Items(dlg), c.Items) << int(c.Mode);
    }
}

// The preview shows the sheet under the selection, fitted into the picture;
// without a printer it says so instead.
TEST_F(SelectionFeuilles, PreviewOfTheSheetUnderTheSelection)
{
    Feuilles({QStringLiteral("Alimentation"), QStringLiteral("Sorties")});
    essai::RemplirFolio(Sch, 1);
    {
        TDlg115 dlg;
        dlg.SetFolio = Set({1});
        Ouvrir(dlg);
        // The preview follows the first ticked sheet, index 1 here.
        EXPECT_EQ(dlg.IndexFolioApercu(), 1);
        EXPECT_EQ(dlg.LabAp->text(), u"2 - Sorties");
        // Without a printer the picture is hidden and the label says why.
        EXPECT_TRUE(dlg.LabIm1->isVisible());
        EXPECT_FALSE(dlg.ImAp->isVisible());
        EXPECT_EQ(dlg.LabIm1->text(), u"Aucune imprimante connectée");
    }

    // For the rest of the test the printer provider reports success with a resolution of 600.
    TGardeService<bool(TDecalagesImprimante&)> imprimante(ServiceFournisseurImprimante(), [](TDecalagesImprimante& d) {
        d.ResolutionX = 600;
        return true;
    });
    TDlg115 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.IndexFolioApercu(), 0);  // nothing checked: the first sheet
    EXPECT_EQ(dlg.LabAp->text(), u"1 - Alimentation");
    EXPECT_FALSE(dlg.LabIm1->isVisible());
    EXPECT_TRUE(dlg.ImAp->isVisible());
    const QImage vide = dlg.ImageApercu();
    // The preview image is as large as the widget that shows it.
    ASSERT_EQ(vide.size(), dlg.ImAp->size());
    // An A4 portrait page fitted by its height: silver to its right, white inside.
    EXPECT_EQ(vide.pixelColor(vide.width() - 2, vide.height() / 2), QColor(192, 192, 192));
    EXPECT_EQ(vide.pixelColor(vide.height() / 4, vide.height() / 2), QColor(Qt::white));

    ClicItem(dlg, 1);
    EXPECT_EQ(dlg.IndexFolioApercu(), 1);
    EXPECT_EQ(dlg.LabAp->text(), u"2 - Sorties");
    // Clicking an item moves the preview to it and redraws, but ticks nothing.
    EXPECT_NE(dlg.ImageApercu(), vide);
    EXPECT_TRUE(Coches(dlg).empty());  // picking is not checking
}

TEST_F(SelectionFeuilles, DocumentWithoutSheets)
{
    TDlg115 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.CLB->count(), 0);
    // An empty document gives 0 / 0, hides the preview label and marks the sheet as not valid; OK
    // then asks for at least one sheet.
    EXPECT_EQ(dlg.LabNb->text(), u"[ 0 / 0 ]");
    EXPECT_FALSE(dlg.LabAp->isVisible());
    EXPECT_EQ(dlg.LabIm1->text(), u"Feuille non valide");
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(TextesMessages(), QStringList{QStringLiteral("Il faut sélectionner au minimum 1 feuilles.")});
}

// The caller's path: the dialog through ExecuterModal, a sheet ticked with
// the keyboard, OK.
TEST_F(SelectionFeuilles, ModalRunDrivenByTheUser)
{
    Feuilles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The script runs when ExecuterModal opens the dialog; Return in the list must end it as
    // accepted, as the assertion below requires.
    TExecuteurScripte executeur([](QDialog& d) {
        auto* dlg = qobject_cast<TDlg115*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Label1->text(), u"Feuille(s) cible(s):");
        Cocher(*dlg, 2);
        QTest::keyClick(dlg->CLB, Qt::Key_Return);
    });
    TDlg115 dlg;
    dlg.Sch = &Sch;
    // The caller's title and label are set before running and must survive it.
    dlg.setWindowTitle(QStringLiteral("Dupliquer cette feuille sur"));
    dlg.Label1->setText(QStringLiteral("Feuille(s) cible(s):"));
    dlg.SetFolio = Set({0});
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.windowTitle(), u"Dupliquer cette feuille sur");
    // Sheet 0 from the starting set plus sheet 2 ticked by the script.
    EXPECT_EQ(dlg.SetFolio, Set({0, 2}));
    EXPECT_EQ(executeur.NbDialogues, 1);
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the dialog are written
// there: with a preview, and without a printer.
TEST_F(SelectionFeuilles, Picture)
{
    Feuilles({QStringLiteral("Alimentation"), QStringLiteral("Commande moteur"), QStringLiteral("Sorties"),
              QStringLiteral("Connecteurs")});
    for (int f = 0; f < 4; ++f)
        essai::RemplirFolio(Sch, f);
    // Sheet 2 is turned to landscape and its page size and frame recomputed, so the picture shows
    // a landscape sheet.
    Sch.GetFolio(1)->Orientation = poLandscape;
    Sch.GetFolio(1)->AffecterDimPage();
    Sch.GetFolio(1)->CalculerCadreRepere();
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    // Two passes, with and without a printer; each guard gives the provider back when its pass
    // ends.
    for (bool avecImprimante : {true, false}) {
        TGardeService<bool(TDecalagesImprimante&)> imprimante(ServiceFournisseurImprimante(),
                                                              [=](TDecalagesImprimante&) { return avecImprimante; });
        TDlg115 dlg;
        dlg.Mode = m115_Taille;
        dlg.SetFolio = Set({1, 3});
        Ouvrir(dlg);
        const QImage image = dlg.grab().toImage();
        EXPECT_FALSE(image.isNull());
        // The picture is always taken and checked, but only written when the variable names a
        // folder.
        if (!dossier.isEmpty())
            image.save(
                dossier
                + (avecImprimante ? QStringLiteral("/dlg115.png") : QStringLiteral("/dlg115_sans_imprimante.png")));
    }
}
