#include "dialogs/dlg122.h"

#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/contour.h"
#include "schematic/symbole.h"

#include "dialogs/editeuressai.h"
#include "schematic/schemaessai.h"
#include "support/affichagejournal.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/horlogefixe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ModifierSchema : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        essai::AjouterFolio(Sch, QStringLiteral("Un"));
        essai::AjouterFolio(Sch, QStringLiteral("Deux"));
    }

    /// A resistor of size class `taille` with a contour, so that its colour
    /// shows.
    TSymbole* Symbole(int folio, TPoint p, const QString& nom, int taille = 8)
    {
        TSymbole* s = essai::AjouterSymbole(Sch, folio, p, nom);
        s->Divers.Taille = taille;
        s->LCo.Add(new TContour(p, TPoint(p.X + 1200, p.Y), clBlue));
        return s;
    }

    /// Shows a new dialog, lets `avant` set it up, presses OK and answers the
    /// confirmation with `reponse`; returns FichierSale.
    bool Executer(std::initializer_list<int> cases, TModalResult reponse = mrYes,
                  const std::function<void(TDlg122&)>& avant = nullptr)
    {
        Messages.Reponses = {reponse};
        TDlg122 dlg;
        dlg.Sch = &Sch;
        dlg.Editeur = &Editeur;
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QCheckBox* boites[] = {dlg.CB1, dlg.CB2, dlg.CB3, dlg.CB4, dlg.CB5};
        dlg.BitBtn4->click();
        for (int c : cases)
            Cliquer(boites[c - 1]);
        if (avant)
            avant(dlg);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        return dlg.FichierSale;
    }

    /// Shows the dialog on the document, without editor.
    void Ouvrir(TDlg122& dlg)
    {
        dlg.Sch = &Sch;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

    QStringList Textes() const
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        return l;
    }

    QStringList Lignes() { return essai::SansVues(essai::Lignes(Sch)); }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    TEditeurEssai Editeur{Sch};
};

/// Whether the page holds a paragraph with exactly this text.
bool PageContient(const QString& texte)
{
    const QString cherche = u'>' + TexteEnHTML(texte) + u'<';
    for (const QString& l : Journal.HTML)
        if (l.contains(cherche))
            return true;
    return false;
}

}  // namespace

// Nothing checked: no question, no snapshot, nothing changed. Declined: the
// same, after the question listing the operations.
TEST_F(ModifierSchema, NothingOrDeclined)
{
    Symbole(0, TPoint(1000, 1000), QStringLiteral("R1"));
    const QStringList avant = Lignes();
    EXPECT_FALSE(Executer({}));
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_FALSE(Executer({2, 3, 5}, mrNo));
    EXPECT_EQ(Textes(),
              QStringList{QStringLiteral(
                  "Le schéma va subir les opérations demandées:\r\r - Multiplier la taille par 2\r - Tourner de "
                  "90° par rapport à l'origine\r - Remettre à 0 le compteur horaire\r\r\rPoursuivre  ?")});
    EXPECT_TRUE(Editeur.Operations.isEmpty());
    EXPECT_TRUE(essai::MemesLignes(Lignes(), avant));
}

// Symbols all of size 8 double once, on every sheet (sizes 16); then neither
// doubling nor halving is allowed, the other operations still run after the
// snapshot. Both boxes checked double.
TEST_F(ModifierSchema, SizeChangesWithinTheSymbolSizes)
{
    TSymbole* a = Symbole(0, TPoint(1000, 1000), QStringLiteral("R1"));
    TSymbole* b = Symbole(1, TPoint(2000, 3000), QStringLiteral("R2"));
    TFilBus* f = essai::AjouterFil(Sch, 1, TPoint(500, 700), TPoint(900, 700));
    Sch.Dive.FActif = 1;
    EXPECT_TRUE(Executer({1, 2}));
    EXPECT_EQ(a->Divers.Taille, 16);
    EXPECT_EQ(b->Divers.Taille, 16);
    EXPECT_EQ(a->Origine, TPoint(2000, 2000));
    EXPECT_EQ(b->Origine, TPoint(4000, 6000));
    EXPECT_EQ(f->A1, TPoint(1000, 1400));
    EXPECT_EQ(Sch.Dive.FActif, 1);
    EXPECT_EQ(Editeur.Operations, QStringList{QStringLiteral("Modifier le schéma")});

    const QString refus = QStringLiteral(
        "La taille de ce schéma ne peut être modifiée:\rCertains symboles sont à leur taille limite.");
    for (int c : {2, 1}) {
        Messages.Messages.clear();
        Sch.Compteur.Compteur = 1234;
        EXPECT_TRUE(Executer({c, 5}));
        ASSERT_EQ(Messages.Messages.size(), 2u);
        EXPECT_EQ(Messages.Messages[1].Texte, refus);
        EXPECT_EQ(Messages.Messages[1].Kind, mtWarning);
        EXPECT_EQ(a->Divers.Taille, 16);
        EXPECT_EQ(a->Origine, TPoint(2000, 2000));
        EXPECT_EQ(Sch.Compteur.Compteur, 0);
    }
    EXPECT_EQ(Editeur.Operations.size(), 3);
}

// A document without symbols doubles until a coordinate no longer fits: that
// change puts the snapshot back and says so; the document is as before it.
TEST_F(ModifierSchema, OverflowRestoresTheDocument)
{
    essai::AjouterFil(Sch, 0, TPoint(100, 100), TPoint(200, 100));
    essai::AjouterFil(Sch, 1, TPoint(600000000, 100), TPoint(600000100, 100));
    EXPECT_TRUE(Executer({2}));
    const QStringList avant = Lignes();
    Messages.Messages.clear();
    EXPECT_FALSE(Executer({2, 5}));
    EXPECT_EQ(Editeur.Restaurations, 1);
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[1].Texte.startsWith(QStringLiteral("Modifier le schéma: ")));
    EXPECT_TRUE(essai::MemesLignes(Lignes(), avant));
    EXPECT_EQ(Editeur.Operations.size(), 1);
}

// Turning about the origin, the symbols' colour from the option, the counter.
TEST_F(ModifierSchema, TurnColourAndCounter)
{
    Options.Couleur[1] = 0x123456;
    TSymbole* s = Symbole(0, TPoint(1000, 1000), QStringLiteral("R1"));
    TTexte* t = essai::AjouterTexte(Sch, 0, TPoint(3000, 3000), QStringLiteral("Titre"));
    Sch.Compteur.Compteur = 99;
    TSchema attendu;
    Sch.DupliquerDans(attendu);
    attendu.Tourner(attendu.Dive.Origine, 90);
    EXPECT_TRUE(Executer({3, 4, 5}, mrYes, [](TDlg122& d) {
        EXPECT_TRUE(d.ColorPanel1->isEnabled());
        EXPECT_EQ(d.ColorPanel1->Color(), TColor(0x123456));
    }));
    EXPECT_EQ(s->Origine, attendu.ListS.GetSymbole(0)->Origine);
    EXPECT_EQ(t->Pos, attendu.ListT.Texte(0)->Pos);
    EXPECT_EQ(static_cast<TContour*>(s->LCo[0])->Color, TColor(0x123456));
    EXPECT_EQ(Sch.Compteur.Compteur, 0);
}

// "Actualiser maintenant" is there only for revision-date texts, which it
// refreshes at once; "RAZ" clears the operations, which otherwise come back
// at the next use.
TEST_F(ModifierSchema, DatesAndKeptChoices)
{
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    {
        TDlg122 dlg;
        Ouvrir(dlg);
        EXPECT_FALSE(dlg.BtnCh->isEnabled());
        EXPECT_FALSE(dlg.LabCh->isEnabled());
        Cliquer(dlg.CB3);
        Cliquer(dlg.RB1);
        dlg.reject();
    }
    TTexte* t = essai::AjouterTexte(Sch, 0, TPoint(0, 0), QStringLiteral("01/01/2000"));
    t->IndexChamp = 18;
    TDlg122 dlg;
    Ouvrir(dlg);
    EXPECT_TRUE(dlg.CB3->isChecked());
    EXPECT_TRUE(dlg.RB1->isChecked());
    EXPECT_FALSE(dlg.ColorPanel1->isEnabled());
    ASSERT_TRUE(dlg.BtnCh->isEnabled());
    QTest::mouseClick(dlg.BtnCh, Qt::LeftButton);
    EXPECT_EQ(t->Text[0], u"05/03/2024");
    EXPECT_TRUE(dlg.FichierSale);
    QTest::mouseClick(dlg.BitBtn4, Qt::LeftButton);
    EXPECT_FALSE(dlg.CB3->isChecked());
}

// Every placed symbol is saved under its name, its value or its library
// file's name, in the chosen folder: an empty name is the symbol's index, a
// name with another extension gets ".xsy", a name that is no valid file name
// is reported and skipped. The journal lists each one and ends with the count
// and the summary.
TEST_F(ModifierSchema, SavingTheSymbols)
{
    QTemporaryDir dossier;
    const QString d = dossier.path() + u'/';
    Symbole(0, TPoint(0, 0), QStringLiteral("R1"));
    Symbole(0, TPoint(0, 0), QStringLiteral("R1"))->Champ[2].Text = QStringLiteral("22k");
    Symbole(1, TPoint(0, 0), QStringLiteral("TR.1"));
    Symbole(1, TPoint(0, 0), QStringLiteral("../R9"));
    Symbole(1, TPoint(0, 0), QString())->Divers.Fichier.Fichier = QStringLiteral("RESIST");
    Sch.FileName = QStringLiteral("/doc/essai.dv5");

    TDlg122 dlg;
    Ouvrir(dlg);
    {
        TGardeService<QString(QWidget*, const QString&, const QString&)> choix(
            ServiceChoisisseurDossier(), [&](QWidget*, const QString& caption, const QString&) {
                EXPECT_EQ(caption, u"Sélectionner le dossier de sauvegarde");
                return dossier.path();
            });
        QTest::mouseClick(dlg.BitBtn6, Qt::LeftButton);
    }
    EXPECT_EQ(dlg.Edit1->text(), d);
    Cliquer(dlg.RB1);
    QTest::mouseClick(dlg.BtnSauver, Qt::LeftButton);

    EXPECT_EQ(QDir(d).entryList(QDir::Files), (QStringList{"4.xsy", "R1.xsy", "TR.1.xsy"}));
    TSymbole relu;
    relu.LireFichier(d + QStringLiteral("R1.xsy"));
    EXPECT_EQ(relu.Champ[2].Text, u"22k");  // the second R1 replaced the first
    for (const char* ligne : {"R1--> R1.xsy", "TR.1--> TR.1.xsy", "--> 4.xsy", "Nombre: 4", "1 fichier(s) non créé(s)"})
        EXPECT_TRUE(PageContient(QString::fromUtf8(ligne))) << ligne;
    EXPECT_TRUE(PageContient(QStringLiteral("../R9--> ../R9: Nom de fichier non valide: Ce nom comporte des "
                                            "caractères non valides ( /,\\,:,*,?,\",<,>,| )")));
    EXPECT_TRUE(Journal.HTML.join(QString()).contains(QStringLiteral("Bilan des erreurs")));
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_FALSE(dlg.FichierSale);

    // Without failure, a box says how many were saved where.
    Sch.ListS.FreeDelete(3);
    Cliquer(dlg.RB3);
    QTest::mouseClick(dlg.BtnSauver, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("RESIST.xsy")));
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("0.xsy")));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Opération terminée avec succès.\r\rNombre de symboles sauvés: "
                                                   "4\rDossier de sauvegarde: ")
                                    + d + QStringLiteral("\r\rConsulter le Journal pour plus de détails.")});

    // A folder that does not exist: its warning, and no file.
    Messages.Messages.clear();
    dlg.Edit1->setText(d + QStringLiteral("absent"));
    QTest::mouseClick(dlg.BtnSauver, Qt::LeftButton);
    EXPECT_EQ(Textes(), QStringList{d + QStringLiteral("absent/: Dossier inexistant")});
    EXPECT_FALSE(QFileInfo::exists(d + QStringLiteral("absent")));
}

// A symbol file holds the texts as a document's file does: a character the
// format reserves becomes a blank, one Windows-1252 lacks "?". Under each
// file's line the journal counts a warning and names each text it changes,
// in the warning colour, and it is shown at the end.
TEST_F(ModifierSchema, SavingTheSymbolsNamesTheTextsTheirFilesChange)
{
    TAffichageJournalCompte affichage;
    Journal.DefinirAffichage(&affichage);
    QTemporaryDir dossier;
    const QString d = dossier.path() + u'/';
    Symbole(0, TPoint(0, 0), QStringLiteral("R1"))->Champ[2].Text = QStringLiteral("10kΩ");
    Symbole(0, TPoint(0, 0), QStringLiteral("R2"))->Champ[2].Text = QStringLiteral("22k\r5%");
    Symbole(0, TPoint(0, 0), QStringLiteral("R3"))->Champ[2].Text = QStringLiteral("47k");

    TDlg122 dlg;
    Ouvrir(dlg);
    dlg.Edit1->setText(d);
    Cliquer(dlg.RB1);
    dlg.CBJournal->setChecked(false);
    QTest::mouseClick(dlg.BtnSauver, Qt::LeftButton);

    const QStringList paragraphes = Journal.HTML.filter(QStringLiteral("<p "));
    const auto indice = [&](const QString& texte) {
        const QString cherche = u'>' + TexteEnHTML(texte) + u'<';
        for (qsizetype i = 0; i < paragraphes.size(); ++i)
            if (paragraphes[i].contains(cherche))
                return i;
        return qsizetype(-1);
    };
    const QString alerte = QStringLiteral("color:#C74200");
    const qsizetype r1 = indice(QStringLiteral("R1--> R1.xsy"));
    const qsizetype r2 = indice(QStringLiteral("R2--> R2.xsy"));
    const qsizetype r3 = indice(QStringLiteral("R3--> R3.xsy"));
    const qsizetype omega = indice(QStringLiteral("« 10kΩ » devient « 10k? »"));
    const qsizetype retour = indice(QStringLiteral("« 22k↵5% » devient « 22k 5% »"));
    ASSERT_TRUE(r1 >= 0 && r2 >= 0 && r3 >= 0 && omega >= 0 && retour >= 0) << Journal.HTML.join(u'\n').toStdString();
    EXPECT_TRUE(r1 < omega && omega < r2 && r2 < retour && retour < r3);
    EXPECT_TRUE(paragraphes[omega].contains(alerte)) << paragraphes[omega].toStdString();
    EXPECT_TRUE(paragraphes[retour].contains(alerte));
    const QString page = Journal.HTML.join(u'\n');
    for (const char* raison :
         {"Le fichier est écrit dans le jeu de caractères Windows-1252, qui n'a pas tous les caractères de ces textes.",
          "Le format du fichier réserve les caractères « ¤ » et « · » et les retours à la ligne: ils y sont remplacés "
          "par un blanc."})
        EXPECT_TRUE(page.contains(TexteEnHTML(QString::fromUtf8(raison)))) << raison;
    EXPECT_EQ(Erreur.Nombre.Avertissement, 2);
    EXPECT_EQ(affichage.Montre, 1);

    TSymbole relu;
    relu.LireFichier(d + QStringLiteral("R1.xsy"));
    EXPECT_EQ(relu.Champ[2].Text, u"10k?");
    relu.ClearFreeObjet(true);
    relu.LireFichier(d + QStringLiteral("R2.xsy"));
    EXPECT_EQ(relu.Champ[2].Text, u"22k 5%");
    Journal.DefinirAffichage(nullptr);
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the three pages are
// written there: modifier_divers.png, modifier_symbole.png and
// modifier_avance.png.
TEST_F(ModifierSchema, Picture)
{
    TTexte* t = essai::AjouterTexte(Sch, 0, TPoint(0, 0), QStringLiteral("01/01/2000"));
    t->IndexChamp = 18;
    TDlg122 dlg;
    Ouvrir(dlg);
    dlg.CB2->setChecked(true);
    dlg.CB4->setChecked(true);
    dlg.CB4Click();
    dlg.Edit1->setText(QStringLiteral("/home/utilisateur/Symboles/"));
    QImage pages[3];
    for (int i = 0; i < 3; ++i) {
        dlg.JPP->SelectionnerTabSheet(i + 1);
        pages[i] = dlg.grab().toImage();
        EXPECT_FALSE(pages[i].isNull());
    }
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        pages[0].save(dossier + QStringLiteral("/modifier_divers.png"));
        pages[1].save(dossier + QStringLiteral("/modifier_symbole.png"));
        pages[2].save(dossier + QStringLiteral("/modifier_avance.png"));
    }
}
