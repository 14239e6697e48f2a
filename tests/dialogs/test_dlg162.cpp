/*
 * Tests a dialog that lists the external files a schematic refers to, then reports on them or acts
 * on them. These files are pictures in ListLo, pictures in a sheet's LCartoucheLog, and the two
 * file links of each symbol. The fixture saves a three-sheet document path under a temporary
 * folder and writes small PNG files there. It opens the dialog non-modally with TEditeurEssai,
 * which records undo operations. TEnregistreurMessages answers message boxes from preset replies,
 * TGardeService swaps in the folder chooser, and TOuvreurEnregistreur records what would be
 * opened. Journal output is checked as runs of consecutive HTML paragraphs.
 */
#include "dialogs/dlg115.h"
#include "dialogs/dlg162.h"

#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/logodv.h"
#include "schematic/symbole.h"

#include "dialogs/editeuressai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/ouvreurenregistreur.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class GestionnaireLiens : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        essai::AjouterFolio(Sch, QStringLiteral("Un"));
        essai::AjouterFolio(Sch, QStringLiteral("Deux"));
        essai::AjouterFolio(Sch, QStringLiteral("Trois"));
        // The document path lies in the temporary folder, which is where bare file names are
        // looked up later.
        Sch.FileName = Dossier() + QStringLiteral("schema.dv5");
    }

    // The trailing slash lets callers append a relative name directly.
    QString Dossier() const { return Temp.path() + u'/'; }

    /// A small picture file under the temporary folder.
    QString Image(const QString& nom)
    {
        // mkpath creates any subfolder in the name, such as "a" for "a/plan.png".
        const QString chemin = Dossier() + nom;
        QDir().mkpath(QFileInfo(chemin).path());
        // A 4×4 picture; the copy test tells files apart by width (4 here, 8 for its blue one).
        QImage i(4, 4, QImage::Format_RGB32);
        i.fill(Qt::red);
        EXPECT_TRUE(i.save(chemin, "PNG"));
        return chemin;
    }

    TLogoDV* AjouterImage(int folio, const QString& fichier)
    {
        // The picture sits at (500, 500) on the given zero-based sheet.
        return essai::Ajouter(Sch.ListLo, std::make_unique<TLogoDV>(500, 500, fichier, folio));
    }

    TLogoDV* AjouterImageCartouche(int folio, const QString& fichier)
    {
        return essai::Ajouter(Sch.GetFolio(folio)->LCartoucheLog, std::make_unique<TLogoDV>(500, 500, fichier, folio));
    }

    TSymbole* Lien(int folio, const QString& nom, const QString& f1, const QString& f2 = QString())
    {
        // Fichier2 is optional and left empty by default.
        TSymbole* s = essai::AjouterSymbole(Sch, folio, TPoint(0, 0), nom);
        s->LienExterneModif().Fichier1 = f1;
        s->LienExterneModif().Fichier2 = f2;
        // "RES" is the name shown beside the symbol in journal lines, as in "R1 - RES".
        s->Divers.Fichier.Fichier = QStringLiteral("RES");
        return s;
    }

    void Ouvrir(TDlg162& dlg, bool operation = true)
    {
        dlg.Sch = &Sch;
        dlg.Editeur = &Editeur;
        // Waiting for the window to be exposed lets later mouse clicks reach real widget geometry.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // By default the test switches to tab index 2, where the operation tests work; false stays
        // on the first page.
        if (operation)
            dlg.Jpp->SelectionnerTabSheet(2);
    }

    static QStringList Items(const TDlg162& dlg)
    {
        QStringList l;
        for (int i = 0; i < dlg.CLB->count(); ++i)
            l << dlg.CLB->item(i)->text();
        return l;
    }

    // BitBtn7 checks every listed item.
    static void CocherTout(TDlg162& dlg) { QTest::mouseClick(dlg.BitBtn7, Qt::LeftButton); }

    // Check boxes are clicked at x=8, on their indicator; other buttons are clicked at their
    // centre.
    static void Cliquer(QAbstractButton* b)
    {
        if (qobject_cast<QCheckBox*>(b))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }

    QStringList Textes() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        return l;
    }

    /// The journal's paragraphs as written (escaped), an empty line as "".
    static QStringList Paragraphes()
    {
        // Only entries wrapped as a whole in "<p…>…</p>" count. For "<p>a.pdf</p>", debut is 3 and
        // the length is 12 − 4 − 3 = 5, giving "a.pdf"; a paragraph holding only "&nbsp;" becomes
        // "".
        QStringList l;
        for (const QString& h : Journal.HTML) {
            if (!h.startsWith(QStringLiteral("<p")) || !h.endsWith(QStringLiteral("</p>")))
                continue;
            const qsizetype debut = h.indexOf(u'>') + 1;
            const QString t = h.mid(debut, h.size() - 4 - debut);
            l << (t == QStringLiteral("&nbsp;") ? QString() : t);
        }
        return l;
    }

    /// The lines follow one another in the journal's paragraphs.
    static ::testing::AssertionResult Suite(const QStringList& lignes)
    {
        // Expected lines are escaped with TexteEnHTML so they compare with the journal's escaped
        // text.
        QStringList attendu;
        for (const QString& l : lignes)
            attendu << TexteEnHTML(l);
        const QStringList p = Paragraphes();
        // Slides a window the size of the expected list over every start position; the lines must
        // be consecutive but may sit anywhere.
        for (qsizetype i = 0; i + attendu.size() <= p.size(); ++i)
            if (p.mid(i, attendu.size()) == attendu)
                return ::testing::AssertionSuccess();
        // On failure the whole journal is printed to show what was written.
        return ::testing::AssertionFailure() << "journal:\n" << p.join(u'\n').toStdString();
    }

    // Members are built in declaration order, so Sch exists before Editeur takes a reference to
    // it.
    QTemporaryDir Temp;
    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    TEditeurEssai Editeur{Sch};
};

}  // namespace

// One image on sheets 1 and 3 is one file of the list, listed by its first
// sheet; the filter and the kinds choose the items; "Filtrage partiel" shows
// whenever something is left out.
TEST_F(GestionnaireLiens, FileListAndFilter)
{
    // The same plan is placed on sheet indices 0 and 2, yet it is listed once.
    const QString plan = Image(QStringLiteral("plan.png"));
    AjouterImage(0, plan);
    AjouterImage(2, plan);
    // The logo is on sheet index 1 and stays hidden while only sheet 1 is selected.
    AjouterImageCartouche(1, Image(QStringLiteral("logo.png")));
    // Both spellings of the link differ only in case and merge into one item, listed by the first
    // spelling.
    Lien(0, QStringLiteral("R1"), QStringLiteral("doc/notice.pdf"), QStringLiteral("DOC/NOTICE.PDF"));
    TDlg162 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(Items(dlg), (QStringList{QStringLiteral("[ I ] ") + plan, QStringLiteral("[ F ] doc/notice.pdf")}));
    EXPECT_EQ(dlg.LabSetF->text(), u"Feuille: 1.");
    EXPECT_TRUE(dlg.PanSetF->isVisible());
    // The label reads checked / listed.
    EXPECT_EQ(dlg.LabNb->text(), u"[ 0 / 2 ]");
    dlg.CLB->SetChecked(1, true);
    EXPECT_EQ(dlg.LabNb->text(), u"[ 1 / 2 ]");
    EXPECT_EQ(dlg.FichiersCoches(), QStringList{QStringLiteral("doc/notice.pdf")});

    // This answers the sheet dialog that SB200 opens.
    TExecuteurScripte executeur([](QDialog& d) {
        auto& s = dynamic_cast<TDlg115&>(d);
        QTest::mouseClick(s.BitBtn4, Qt::LeftButton);  // "Toutes"
        QTest::mouseClick(s.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(dlg.SB200, Qt::LeftButton);
    EXPECT_EQ(dlg.LabSetF->text(), u"Feuille: 1, 2, 3.");
    EXPECT_FALSE(dlg.PanSetF->isVisible());
    EXPECT_EQ(Items(dlg), (QStringList{QStringLiteral("[ I ] ") + plan,
                                       QStringLiteral("[ I ] ") + Dossier() + QStringLiteral("logo.png"),
                                       QStringLiteral("[ F ] doc/notice.pdf")}));
    EXPECT_EQ(dlg.LabNb->text(), u"[ 0 / 3 ]");
    // CBSelI hides the pictures, leaving only the symbol's file, and the filter panel shows again.
    Cliquer(dlg.CBSelI);
    EXPECT_TRUE(dlg.PanSetF->isVisible());
    EXPECT_EQ(Items(dlg), QStringList{QStringLiteral("[ F ] doc/notice.pdf")});
    CocherTout(dlg);
    EXPECT_EQ(dlg.LabNb->text(), u"[ 1 / 1 ]");
    // BitBtn8 unchecks every item.
    QTest::mouseClick(dlg.BitBtn8, Qt::LeftButton);
    EXPECT_EQ(dlg.LabNb->text(), u"[ 0 / 1 ]");

    // Every operation needs a checked file.
    for (QPushButton* b : {dlg.BitBtn6, dlg.BitBtn9, dlg.BitBtn12, dlg.BitBtn10, dlg.BitBtn11}) {
        Messages.Messages.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(Textes(), QStringList{QStringLiteral("Il faut cocher au minimum un fichier.")})
            << b->text().toStdString();
    }
    // None of these presses recorded an undo operation.
    EXPECT_TRUE(Editeur.Operations.isEmpty());
}

// The lists of the "Information" page.
TEST_F(GestionnaireLiens, InformationLists)
{
    // The plan is added on sheet index 2 before index 0, yet the report lists sheet 1 first.
    AjouterImage(2, QStringLiteral("/img/plan.png"));
    AjouterImage(0, QStringLiteral("/img/plan.png"));
    AjouterImage(0, QStringLiteral("/img/vue.png"));
    AjouterImageCartouche(1, QStringLiteral("/img/logo.png"));
    Lien(1, QStringLiteral("R2"), QStringLiteral("b.pdf"));
    Lien(0, QStringLiteral("R1"), QStringLiteral("a.pdf"), QStringLiteral("B.PDF"));
    TDlg162 dlg;
    Ouvrir(dlg, false);
    // Four report boxes are ticked before BitBtn4 writes the report to the journal.
    for (QCheckBox* c : {dlg.CBI2, dlg.CBFI3, dlg.CBF3, dlg.CBF4})
        Cliquer(c);
    QTest::mouseClick(dlg.BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(
        Suite({"Image (schéma)", "Feuille1 - Un", "/img/plan.png", "/img/vue.png", "Feuille3 - Trois", "/img/plan.png",
               "Nombre: 3", "", "Image (cartouche)", "Feuille2 - Deux", "/img/logo.png", "Nombre: 1", ""}));
    // Per file, the sheets are joined: "/img/plan.png" lies on sheets 1 and 3.
    EXPECT_TRUE(Suite({"/img/logo.png", "  Sur la feuille: 2.", "/img/plan.png", "  Sur les feuilles: 1, 3.",
                       "/img/vue.png", "  Sur la feuille: 1.", "Nombre: 3"}));
    // By symbol: R1's file, then R2's, with which R1's "B.PDF" merged.
    EXPECT_TRUE(Suite({"R1 - RES", "a.pdf", "R2 - RES", "b.pdf", "Nombre: 2"}));
    // By file: each file, then every symbol that refers to it.
    EXPECT_TRUE(Suite({"a.pdf", "R1 - RES", "b.pdf", "R2 - RES", "R1 - RES", "Nombre: 2"}));
    EXPECT_TRUE(Journal.HTML.join(QString()).contains(QStringLiteral("Bilan des erreurs")));
    // BitBtn5 clears all nine report boxes, including those never ticked.
    QTest::mouseClick(dlg.BitBtn5, Qt::LeftButton);
    for (QCheckBox* c : {dlg.CBI1, dlg.CBI2, dlg.CBFI1, dlg.CBFI2, dlg.CBFI3, dlg.CBF1, dlg.CBF2, dlg.CBF3, dlg.CBF4})
        EXPECT_FALSE(c->isChecked());
}

// Unlinking reduces every link equal to the checked path, whatever its case,
// to the bare file name, in one undo step; a symbol whose two links name the
// file counts twice. Checking then finds the file beside the document.
// Relinking points the links into the chosen folder.
TEST_F(GestionnaireLiens, UnlinkCheckAndRelink)
{
    // Three spellings of one path in different case; R3 holds it in both links.
    Lien(0, QStringLiteral("R1"), QStringLiteral("C:\\Data\\plan.pdf"));
    Lien(1, QStringLiteral("R2"), QString(), QStringLiteral("c:\\data\\PLAN.pdf"));
    Lien(0, QStringLiteral("R3"), QStringLiteral("C:\\Data\\plan.pdf"), QStringLiteral("C:\\DATA\\plan.PDF"));
    const QStringList avant = essai::SansVues(essai::Lignes(Sch));
    TDlg162 dlg;
    Ouvrir(dlg);
    CocherTout(dlg);
    // The three spellings form one item, listed under the first one met.
    EXPECT_EQ(dlg.FichiersCoches(), QStringList{QStringLiteral("C:\\Data\\plan.pdf")});
    // "Yes" answers the confirmation that BitBtn10 asks.
    Messages.Reponses = {mrYes};
    QTest::mouseClick(dlg.BitBtn10, Qt::LeftButton);
    EXPECT_EQ(Textes(),
              QStringList{QStringLiteral(
                  "Les liens des fichiers sélectionnés vont être supprimés\rdans les images et/ou les symboles "
                  "du schéma.\r\rExemple: \rAncien lien: C:\\Data\\plan.pdf\rNouveau lien: plan.pdf\r\r"
                  "Poursuivre  ?")});
    // Every matching link, whatever its case or slot, becomes "plan.pdf".
    for (const auto& l :
         {Sch.ListS.GetSymbole(0)->LienExterne().Fichier1, Sch.ListS.GetSymbole(1)->LienExterne().Fichier2,
          Sch.ListS.GetSymbole(2)->LienExterne().Fichier1, Sch.ListS.GetSymbole(2)->LienExterne().Fichier2})
        EXPECT_EQ(l, u"plan.pdf");
    EXPECT_TRUE(dlg.FichierSale);
    EXPECT_EQ(Editeur.Operations, QStringList{QStringLiteral("Suppression des chemins des liens")});
    // R3 appears twice because both of its links matched.
    EXPECT_TRUE(Suite({"C:\\Data\\plan.pdf", "  Ancien lien: C:\\Data\\plan.pdf", "  Nouveau lien: plan.pdf",
                       "   Symboles concernés: ", "   Feuille 1: R1 - RES", "   Feuille 2: R2 - RES",
                       "   Feuille 1: R3 - RES", "   Feuille 1: R3 - RES", ""}));
    EXPECT_TRUE(Suite({"Nombre: 1", ""}));
    EXPECT_EQ(Items(dlg), QStringList{QStringLiteral("[ F ] plan.pdf")});

    // An empty file beside the document is enough for the check to find it.
    QFile fichier(Dossier() + QStringLiteral("plan.pdf"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    CocherTout(dlg);
    QTest::mouseClick(dlg.BitBtn12, Qt::LeftButton);
    EXPECT_TRUE(Suite({"Liste des fichiers à contrôler: ", "plan.pdf", "Nombre: 1", "",
                       "Liste des fichiers disponibles: ", "plan.pdf ( Dossier: " + Dossier() + " )", "Nombre: 1", "",
                       "Liste des fichiers non disponibles ( non trouvés ): ", "Nombre: 0", ""}));

    // For the guard's lifetime, the folder chooser returns "/autre/dossier" with no trailing
    // slash.
    TGardeService<QString(QWidget*, const QString&, const QString&)> choix(
        ServiceChoisisseurDossier(), [](QWidget*, const QString& caption, const QString&) {
            EXPECT_EQ(caption, u"Sélectionner le dossier de destination");
            return QStringLiteral("/autre/dossier");
        });
    Messages.Messages.clear();
    Messages.Reponses = {mrYes};
    QTest::mouseClick(dlg.BitBtn11, Qt::LeftButton);
    EXPECT_TRUE(Textes().value(0).contains(QStringLiteral("vont être modifiés")));
    EXPECT_TRUE(Textes().value(0).contains(QStringLiteral("Nouveau lien: [ Dossier de destination ] / plan.pdf")));
    // The new link is the chosen folder, a slash, and the bare name.
    EXPECT_EQ(Sch.ListS.GetSymbole(1)->LienExterne().Fichier2, u"/autre/dossier/plan.pdf");
    // DossierCible keeps the folder with a trailing slash added.
    EXPECT_EQ(dlg.DossierCible(), u"/autre/dossier/");
    EXPECT_TRUE(Suite({"Dossier de destination: /autre/dossier/", "", "Liste des choix utilisateurs"}));
    // Unlink and relink are one undo step each; undoing both restores the original lines.
    EXPECT_EQ(Editeur.Operations.size(), 2);
    Editeur.Annuler();
    Editeur.Annuler();
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), avant));
}

// Opening hands the files to the desktop's handler and starts no program:
// more than five ask first; a missing file is reported; a program file is
// not opened.
TEST_F(GestionnaireLiens, OpeningGoesToTheDesktop)
{
    // Six pictures, i0.png to i5.png, on the first sheet.
    for (int i = 0; i < 6; ++i)
        AjouterImage(0, Image(QStringLiteral("i%1.png").arg(i)));
    TOuvreurEnregistreur ouvreur;
    TDlg162 dlg;
    Ouvrir(dlg);
    CocherTout(dlg);
    // Six checked files exceed five, so a question comes first; answering "No" opens nothing.
    Messages.Reponses = {mrNo};
    QTest::mouseClick(dlg.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Ouvrir TOUS les fichiers sélectionnés( 6 ) ?")});
    EXPECT_TRUE(ouvreur.Urls.empty());
    // With five checked, no question is asked and each file goes out as a local-file URL in list
    // order.
    dlg.CLB->SetChecked(5, false);
    Messages.Messages.clear();
    QTest::mouseClick(dlg.BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(Messages.Messages.empty());
    ASSERT_EQ(ouvreur.Urls.size(), 5u);
    EXPECT_EQ(ouvreur.Urls[0], QUrl::fromLocalFile(Dossier() + QStringLiteral("i0.png")));

    // A double click opens the item's file.
    dlg.CLB->scrollToItem(dlg.CLB->item(5));
    const QRect r = dlg.CLB->visualItemRect(dlg.CLB->item(5));
    // A double click as the window system gives it: a click, then the double click.
    QTest::mouseClick(dlg.CLB->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(dlg.CLB->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(dlg.CLB->viewport(), Qt::LeftButton, {}, r.center());
    // The double click opened item 5 even though it was unchecked.
    ASSERT_EQ(ouvreur.Urls.size(), 6u);
    EXPECT_EQ(ouvreur.Urls[5], QUrl::fromLocalFile(Dossier() + QStringLiteral("i5.png")));

    QFile script(Dossier() + QStringLiteral("lanceur.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // The script link is absolute, while "absent.pdf" is relative and is reported under the
    // document's folder.
    Lien(0, QStringLiteral("R1"), script.fileName(), QStringLiteral("absent.pdf"));
    // CBSelI hides the six pictures, leaving the symbol's two files.
    Cliquer(dlg.CBSelI);
    CocherTout(dlg);
    QTest::mouseClick(dlg.BitBtn6, Qt::LeftButton);
    // Neither file was opened: the URL count stays at 6 and nothing was started.
    EXPECT_EQ(ouvreur.Urls.size(), 6u);
    EXPECT_TRUE(ouvreur.Demarrages.empty());
    // One message for the program file, then one for the missing file.
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_TRUE(
        Messages.Messages[0].Texte.endsWith(QStringLiteral("Ce fichier est un programme: il n'est pas ouvert.")));
    EXPECT_TRUE(Messages.Messages[1].Texte.contains(Dossier() + QStringLiteral("absent.pdf")));
}

// Copying: two files of one name from two folders both arrive, the second
// under a free name; a missing file is reported; links stay as they are and
// the folder is remembered.
TEST_F(GestionnaireLiens, CopyingKeepsFilesOfOneName)
{
    const QString a = Image(QStringLiteral("a/plan.png"));
    const QString b = Image(QStringLiteral("b/plan.png"));
    {
        // b is rewritten as an 8×8 blue picture so the two copies differ in width.
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(Qt::blue);
        ASSERT_TRUE(i.save(b, "PNG"));
    }
    AjouterImage(0, a);
    AjouterImage(0, b);
    // A link to a file that does not exist, reported in the journal rather than by a message.
    Lien(0, QStringLiteral("R1"), QStringLiteral("/nulle/part.pdf"));
    const QString cible = Dossier() + QStringLiteral("copie");
    QDir().mkpath(cible);
    TGardeService<QString(QWidget*, const QString&, const QString&)> choix(ServiceChoisisseurDossier(),
                                                                           [&](QWidget*, const QString&,
                                                                               const QString&) { return cible; });
    const QStringList avant = essai::SansVues(essai::Lignes(Sch));
    {
        TDlg162 dlg;
        Ouvrir(dlg);
        CocherTout(dlg);
        // BitBtn9 copies into the chosen folder without changing any link, so FichierSale stays
        // false.
        QTest::mouseClick(dlg.BitBtn9, Qt::LeftButton);
        EXPECT_FALSE(dlg.FichierSale);
    }
    // entryList sorts by name, so "plan (2).png" comes before "plan.png".
    EXPECT_EQ(QDir(cible).entryList(QDir::Files), (QStringList{"plan (2).png", "plan.png"}));
    // The first file keeps its name (width 4); the second arrives under the free name (width 8).
    EXPECT_EQ(QImage(cible + QStringLiteral("/plan.png")).width(), 4);
    EXPECT_EQ(QImage(cible + QStringLiteral("/plan (2).png")).width(), 8);
    EXPECT_TRUE(Suite({"Nombre de fichiers à copier: 2", "Dossier cible: " + cible + "/", "",
                       "Liste des fichiers copiés: ", a, b + " --> plan (2).png", "", "Nombre: 2", ""}));
    EXPECT_TRUE(Journal.HTML.join(QString()).contains(TexteEnHTML(QStringLiteral("/nulle/part.pdf"))));
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_TRUE(Editeur.Operations.isEmpty());
    EXPECT_TRUE(essai::MemesLignes(essai::SansVues(essai::Lignes(Sch)), avant));

    // A new dialog starts from the remembered folder, with its trailing slash.
    TDlg162 dlg;
    Ouvrir(dlg);
    EXPECT_EQ(dlg.DossierCible(), cible + u'/');
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of both pages are written
// there: liens_information.png and liens_operation.png (a filtered list with
// two files checked).
TEST_F(GestionnaireLiens, Picture)
{
    const QString plan = Image(QStringLiteral("plan.png"));
    AjouterImage(0, plan);
    AjouterImage(2, plan);
    AjouterImage(0, Image(QStringLiteral("photos/carte.png")));
    Lien(0, QStringLiteral("R1"), QStringLiteral("/home/utilisateur/Documents/notice R1.pdf"));
    Lien(0, QStringLiteral("CI1"), QStringLiteral("datasheets/74HC00.pdf"));
    TDlg162 dlg;
    Ouvrir(dlg, false);
    // Two information boxes are ticked so the first capture shows checked options.
    dlg.CBFI3->setChecked(true);
    dlg.CBF1->setChecked(true);
    const QImage information = dlg.grab().toImage();
    dlg.Jpp->SelectionnerTabSheet(2);
    // Items 0 and 2 are checked for the second capture.
    dlg.CLB->SetChecked(0, true);
    dlg.CLB->SetChecked(2, true);
    const QImage operation = dlg.grab().toImage();
    EXPECT_FALSE(operation.isNull());
    // Without DRAVOLIN_CAPTURE, the test only checks that the capture is not null.
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        information.save(dossier + QStringLiteral("/liens_information.png"));
        operation.save(dossier + QStringLiteral("/liens_operation.png"));
    }
}
