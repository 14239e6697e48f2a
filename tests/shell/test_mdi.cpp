// The main window: its creation steps, the bar items the editor windows set,
// the windows it opens and its shut-down.

#include "donneesessai.h"
#include "mdiessai.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/reel.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/verroudocument.h"
#include "foundation/version.h"
#include "shell/curseurs.h"
#include "shell/instanceunique.h"

#include "foundation_ui/executeurscripte.h"
#include "support/gardevaleur.h"
#include "support/sondeverrou.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

namespace {

int EntreeCochee(const QActionGroup* groupe)
{
    const auto entrees = groupe->actions();
    for (qsizetype i = 0; i < entrees.size(); ++i)
        if (entrees[i]->isChecked())
            return int(i);
    return -1;
}

TEST_F(MDITest, Creation)
{
    auto m = CreerMDI();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Dravolin"));
    EXPECT_EQ(m->objectName(), QStringLiteral("MDI"));
    EXPECT_EQ(MDIEditeur(), m.get());
    EXPECT_EQ(MDI(), m.get());
    // The options files are written with their defaults.
    EXPECT_TRUE(QFileInfo(NomFichierIni(2)).isFile());
    EXPECT_TRUE(QFileInfo(NomFichierIni(0)).isFile());
    // The version shows until Timer1 clears it.
    EXPECT_EQ(m->Pan3->text(), TexteVersion(VersionLogiciel));
    EXPECT_TRUE(m->Timer1->isActive());
    EXPECT_EQ(m->Timer1->interval(), 3000);
    m->Timer1Timer();
    EXPECT_TRUE(m->Pan3->text().isEmpty());
    // Without a document only the commands that need none are enabled.
    EXPECT_TRUE(m->ComFichierOuvrir->isEnabled());
    EXPECT_TRUE(m->ComFichierQuitter->isEnabled());
    EXPECT_FALSE(m->ComFichierSauver->isEnabled());
    EXPECT_FALSE(m->MAnnuler->isEnabled());
    EXPECT_FALSE(m->dxBarSubItemZoom->menuAction()->isEnabled());
    EXPECT_FALSE(m->SB1->isEnabled());
    // The items the editor windows touch exist under their names.
    for (const char* nom : {"ComFichierOuvrir", "ComFichierSauver", "ComFichierQuitter", "MAnnuler", "M62",
                            "MCopierMEF", "dxBB301", "dxBB311", "dxBB312"})
        EXPECT_NE(m->findChild<QAction*>(QString::fromLatin1(nom)), nullptr) << nom;
    for (const char* nom : {"dxBarListItemZoom", "dxBarListItemAccro", "dxBarListItemFolio", "dxBarListItemFenetre"})
        EXPECT_NE(m->findChild<QActionGroup*>(QString::fromLatin1(nom)), nullptr) << nom;
    EXPECT_EQ(m->dxBB301_311[0]->text(), QStringLiteral("R"));
    EXPECT_EQ(m->dxBB312->text(), QStringLiteral("No."));
    m.reset();
    EXPECT_EQ(MDIEditeur(), nullptr);
    EXPECT_EQ(MDI(), nullptr);
}

TEST_F(MDITest, InvitationAOuvrirLeDernierFichier)
{
    const QString doc = Chemin(QStringLiteral("dernier.dv5"));
    EcrireDocument(doc);
    {
        auto m = CreerMDI();
        m->AjouterDernierFichier(doc);
    }
    auto m = CreerMDI();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Cliquer dans la fenêtre pour ouvrir le dernier fichier: ") + doc);
    m->RetablirTitre();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Dravolin"));
    EXPECT_FALSE(PremierClicOuvreDernier);
}

TEST_F(MDITest, BoutonsZoomAccroEtTaille)
{
    auto m = CreerMDI();
    struct CasZoom
    {
        double zoom;
        QString titre;
        int entree;
    };
    const CasZoom zooms[] = {
        {8, QStringLiteral("x 8"), 8},     {3, QStringLiteral("x 3"), -1},      {0.2, QStringLiteral("x 0.2"), 0},
        {1, QStringLiteral("x 1"), 3},     {1.25, QStringLiteral("x 1.3"), -1}, {12.5, QStringLiteral("x 13"), -1},
        {1.5, QStringLiteral("x 1.5"), 4},
    };
    for (const CasZoom& c : zooms) {
        m->SetBtnZoom(c.zoom);
        EXPECT_EQ(m->dxBarSubItemZoom->menuAction()->text(), c.titre) << c.zoom;
        EXPECT_EQ(EntreeCochee(m->dxBarListItemZoom), c.entree) << c.zoom;
    }

    const QString accros[] = {QStringLiteral("Ac: 4 mm"), QStringLiteral("Ac: 2 mm"), QStringLiteral("Ac: 1 mm"),
                              QStringLiteral("Ac: 0.5 mm")};
    for (int i = 3; i >= 0; --i) {
        m->SetBtnAccro(i);
        EXPECT_EQ(m->dxBarSubItemAccro->menuAction()->text(), accros[i]);
        EXPECT_EQ(m->dxBarSubItemAccro->menuAction()->toolTip(), QStringLiteral("Accrochage des objets sur la grille"));
        EXPECT_EQ(EntreeCochee(m->dxBarListItemAccro), i);
    }
    EXPECT_THROW(m->SetBtnAccro(4), ERangeError);

    struct CasTaille
    {
        int taille;
        QString titre, hint;
    };
    const CasTaille tailles[] = {
        {1, QStringLiteral("--"), QStringLiteral("Taille: Petite")},
        {2, QStringLiteral("No."), QStringLiteral("Taille: Normale")},
        {3, QStringLiteral("++"), QStringLiteral("Taille: Grande")},
        {7, QStringLiteral("++"), QStringLiteral("Taille: Grande")},  // unchanged
    };
    for (const CasTaille& c : tailles) {
        Options.TailleSymbole = c.taille;
        m->ModifierSB312();
        EXPECT_EQ(m->dxBB312->text(), c.titre) << c.taille;
        EXPECT_EQ(m->dxBB312->toolTip(), c.hint) << c.taille;
    }
}

TEST_F(MDITest, MinuterieDeSauvegarde)
{
    auto m = CreerMDI();
    struct Cas
    {
        bool automatique;
        int minutes;
        bool actif;
    };
    for (const Cas& c : {Cas{true, 3, true}, Cas{true, 0, false}, Cas{true, -5, false}, Cas{false, 3, false},
                         Cas{true, 100000000, false}}) {
        Options.Bak.Auto = c.automatique;
        Options.Bak.Minutes = c.minutes;
        m->ProgrammerTimer2();
        EXPECT_EQ(m->Timer2->isActive(), c.actif) << c.minutes;
        if (c.actif) {
            EXPECT_EQ(m->Timer2->interval(), c.minutes * 60000);
        }
    }
}

TEST_F(MDITest, FenetresEtLeursListes)
{
    auto m = CreerMDI();
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc, 3);
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(m->ChildActif(), c);
    EXPECT_EQ(m->windowTitle().left(8), QStringLiteral("Dravolin"));
    EXPECT_TRUE(m->ComFichierSauver->isEnabled());
    EXPECT_TRUE(m->SB1->isEnabled());
    // The sheet list and the panel of the visible sheet.
    ASSERT_EQ(m->dxBarListItemFolio->actions().size(), 3);
    EXPECT_EQ(m->dxBarListItemFolio->actions()[1]->text(), QStringLiteral("2 - Feuille 2"));
    EXPECT_EQ(EntreeCochee(m->dxBarListItemFolio), 0);
    EXPECT_EQ(m->Pan2->text(), QStringLiteral("1/3 - Feuille 1"));
    // The zoom caption follows the fitted view.
    EXPECT_EQ(m->dxBarSubItemZoom->menuAction()->text(),
              QStringLiteral("x ") + ReelEnTexte(c->Zoom < 10 ? 1 : 0, c->Zoom));
    // The window list.
    ASSERT_EQ(m->dxBarListItemFenetre->actions().size(), 1);
    EXPECT_EQ(m->dxBarListItemFenetre->actions()[0]->text(), doc);

    TChild* nouveau = m->CreerChild(1, QStringLiteral("Schéma 0"), QString(), false);
    ASSERT_EQ(m->dxBarListItemFenetre->actions().size(), 2);
    m->ActualiserListeFenetre(nouveau, QStringLiteral("renommé"));
    EXPECT_EQ(m->dxBarListItemFenetre->actions()[1]->text(), QStringLiteral("renommé"));

    // Closing the last window brings back the state without documents.
    for (QMdiSubWindow* sub : m->ZoneMDI->subWindowList())
        sub->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m->Childs().isEmpty());
    EXPECT_TRUE(m->dxBarListItemFenetre->actions().isEmpty());
    EXPECT_FALSE(m->ComFichierSauver->isEnabled());
    EXPECT_EQ(m->MAnnuler->text(), QStringLiteral("Annuler la dernière action"));
    EXPECT_TRUE(m->Pan0->text().isEmpty());
    EXPECT_EQ(m->Pan3->text(), TexteVersion(VersionLogiciel));
}

// A document handed over by a second start while a dialog is open: once the
// dialog is closed, the main window describes the new document, which is
// the one the commands act on.
TEST_F(MDITest, DocumentRemisPendantUnDialogue)
{
    const QString un = Chemin(QStringLiteral("un.dv5"));
    const QString trois = Chemin(QStringLiteral("trois.dv5"));
    EcrireDocument(un, 1);
    EcrireDocument(trois, 3);
    auto m = CreerMDI();
    ASSERT_NE(m->OuvrirSchemaAjuste(un), nullptr);
    m->activateWindow();
    QApplication::processEvents();
    QDialog dlg(m.get());
    QTimer::singleShot(0, &dlg, [&] {
        m->DemandeAutreInstance(trois);
        dlg.done(QDialog::Rejected);
    });
    ExecuterModal(dlg);
    QApplication::processEvents();
    ASSERT_EQ(m->Childs().size(), 2);
    TChild* actif = m->ChildActif();
    ASSERT_NE(actif, nullptr);
    EXPECT_EQ(actif->Sch->FileName, trois);
    EXPECT_EQ(m->dxBarListItemFolio->actions().size(), 3);
}

// A second start handing over a document already open brings the window
// that shows it forward, also by another path to the file: a second window
// on the same file would have each save drop the other's work. A file gone
// by the time the hand-over is served (it waited for a dialog) is told and
// opens nothing.
TEST_F(MDITest, DocumentRemisDejaOuvertOuDisparu)
{
    const QString un = Chemin(QStringLiteral("un.dv5"));
    const QString deux = Chemin(QStringLiteral("deux.dv5"));
    EcrireDocument(un, 1);
    EcrireDocument(deux, 3);
    const QString lien = Chemin(QStringLiteral("lien.dv5"));
    ASSERT_TRUE(QFile::link(un, lien));
    auto m = CreerMDI();
    m->activateWindow();
    TChild* a = m->OuvrirSchemaAjuste(un);
    TChild* b = m->OuvrirSchemaAjuste(deux);
    ASSERT_TRUE(a && b);
    auto* subA = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    auto* subB = qobject_cast<QMdiSubWindow*>(b->parentWidget());
    ASSERT_TRUE(subA && subB);
    for (const QString& chemin : {un, lien}) {
        subA->showMinimized();
        m->ZoneMDI->setActiveSubWindow(subB);
        QApplication::processEvents();
        ASSERT_EQ(m->ChildActif(), b);
        m->DemandeAutreInstance(chemin);
        QApplication::processEvents();
        EXPECT_EQ(m->Childs(), (QList<TChild*>{a, b})) << chemin.toStdString();
        EXPECT_EQ(m->ChildActif(), a) << chemin.toStdString();
        EXPECT_FALSE(subA->isMinimized());
        EXPECT_EQ(m->dxBarListItemFenetre->actions().size(), 2);
        EXPECT_EQ(m->dxBarListItemFolio->actions().size(), 1) << "the lists describe the document shown";
    }
    EXPECT_TRUE(Messages.Messages.empty());

    const QString trois = Chemin(QStringLiteral("trois.dv5"));
    EcrireDocument(trois, 1);
    QDialog dlg(m.get());
    QTimer::singleShot(0, &dlg, [&] {
        m->DemandeAutreInstance(trois);
        QFile::remove(trois);
        dlg.done(QDialog::Rejected);
    });
    ExecuterModal(dlg);
    QApplication::processEvents();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("\" ") + trois + QStringLiteral(" \"\r\rCe fichier est introuvable."));
    EXPECT_EQ(m->Childs(), (QList<TChild*>{a, b}));
    EXPECT_EQ(m->dxBarListItemFenetre->actions().size(), 2);
}

// An empty file opened with File > Open shows one empty sheet, as a new
// document; saved, the file holds it.
TEST_F(MDITest, FichierVideOuvertSurUneFeuille)
{
    const QString vide = Chemin(QStringLiteral("vide.dv5"));
    {
        QFile f(vide);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto m = CreerMDI();
    m->DernierDossierOuvert = Sortie.path() + u'/';
    {
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, vide); });
        m->Element(QStringLiteral("ComFichierOuvrir"))->trigger();
        EXPECT_EQ(executeur.NbDialogues, 1);
    }
    EXPECT_TRUE(Messages.Messages.empty());
    ASSERT_EQ(m->Childs().size(), 1);
    TChild* c = m->Childs()[0];
    ASSERT_EQ(c->Sch->ListFo.Count(), 1);
    ASSERT_EQ(m->dxBarListItemFolio->actions().size(), 1);
    EXPECT_EQ(m->dxBarListItemFolio->actions()[0]->text(), QStringLiteral("1 - Feuille 1"));
    EXPECT_EQ(m->Pan2->text(), QStringLiteral("1/1 - Feuille 1"));
    c->FichierSale();
    m->Element(QStringLiteral("ComFichierSauver"))->trigger();
    TSchema relu;
    relu.FileName = vide;
    relu.LireFichier(false);
    EXPECT_EQ(relu.ListFo.Count(), 1);
}

TEST_F(MDITest, DocumentMalFormeSignale)
{
    auto m = CreerMDI();
    const QString doc = Chemin(QStringLiteral("abime.dv5"));
    QFile source(QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray octets = source.readAll();
    octets.replace(octets.indexOf("400\xB7"
                                  "400\xB7"
                                  "0\xB7"),
                   3, "4x0");
    QFile cible(doc);
    ASSERT_TRUE(cible.open(QIODevice::WriteOnly));
    cible.write(octets);
    cible.close();

    EXPECT_EQ(m->OuvrirSchemaAjuste(doc), nullptr);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(doc)) << Messages.Messages[0].Texte.toStdString();
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("11"))) << Messages.Messages[0].Texte.toStdString();
    EXPECT_TRUE(m->ZoneMDI->subWindowList().isEmpty());
    EXPECT_TRUE(m->dxBarListItemFenetre->actions().isEmpty());
    EXPECT_FALSE(m->ComFichierSauver->isEnabled());
}

TEST_F(MDITest, FermetureDemandeDeLaDerniereALaPremiere)
{
    auto m = CreerMDI();
    TChild* a = m->CreerChild(1, QStringLiteral("Schéma 0"), QString(), false);
    TChild* b = m->CreerChild(1, QStringLiteral("Schéma 1"), QString(), false);
    a->FichierSale();
    b->FichierSale();

    // Cancel on the first question: nothing else is asked, everything stays.
    Messages.Reponses = {mrCancel};
    EXPECT_FALSE(m->close());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(QStringLiteral("\"Schéma 1\"")));
    EXPECT_EQ(m->Childs().size(), 2);
    EXPECT_TRUE(m->isVisible());

    // No to both: asked last first, and the main window closes.
    Messages.Messages.clear();
    Messages.Reponses = {mrNo, mrNo};
    EXPECT_TRUE(m->close());
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(QStringLiteral("\"Schéma 1\"")));
    EXPECT_TRUE(Messages.Messages[1].Texte.startsWith(QStringLiteral("\"Schéma 0\"")));
    // Nothing more is asked when the main window goes.
    m.reset();
    EXPECT_EQ(Messages.Messages.size(), 2u);
}

TEST_F(MDITest, CommandeOuvrir)
{
    auto m = CreerMDI();
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    const QString modele = Chemin(QStringLiteral("normal.dm5"));
    EcrireDocument(doc);
    EcrireDocument(modele);
    const auto ouvrir = [&](const QString& fichier) {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(fd.directory().absolutePath(), Sortie.path());
            ChoisirFichier(d, fichier);
        });
        m->MenuFichierOuvrir(Sortie.path() + u'/');
    };
    ouvrir(doc);
    ASSERT_EQ(m->Childs().size(), 1);
    TChild* c = m->Childs()[0];
    EXPECT_EQ(c->GetTypeDuFichier(), tfSchema);
    EXPECT_NE(c->Zoom, 1.0) << "a schematic opens fitted";
    EXPECT_EQ(m->DernierDossierOuvert, Sortie.path() + u'/');
    EXPECT_EQ(Options.ListeDernierFichier[1], doc);

    ouvrir(modele);
    ASSERT_EQ(m->Childs().size(), 2);
    EXPECT_EQ(m->Childs()[1]->GetTypeDuFichier(), tfModele);
    EXPECT_DOUBLE_EQ(m->Childs()[1]->Zoom, 1.0) << "a template opens at the start zoom";

    // The same document again: the user is warned and may decline.
    Messages.Reponses = {mrNo};
    ouvrir(doc);
    EXPECT_EQ(m->Childs().size(), 2);
    ASSERT_FALSE(Messages.Messages.empty());
    EXPECT_TRUE(Messages.Messages.back().Texte.contains(QStringLiteral("Ce fichier est déjà ouvert")));
    EXPECT_EQ(m->windowTitle().left(8), QStringLiteral("Dravolin"));

    // A backup opens on its own file, which its save writes back: opened
    // again, the user is asked too.
    const QString copie = Chemin(QStringLiteral("plan-0-dv5.bak"));
    EcrireDocument(copie);
    ouvrir(copie);
    ASSERT_EQ(m->Childs().size(), 3);
    EXPECT_EQ(m->Childs()[2]->Sch->FileName, copie);
    Messages.Messages.clear();
    Messages.Reponses = {mrNo};
    ouvrir(copie);
    EXPECT_EQ(m->Childs().size(), 3);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("Ce fichier est déjà ouvert")));
}

/// The window of an editor closed by its close button.
void FermerFenetre(TChild* AChild)
{
    qobject_cast<QMdiSubWindow*>(AChild->parentWidget())->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString TexteDejaOuvert = QStringLiteral("Ce fichier est déjà ouvert");

// The same file through a symbolic link or a hard link (another name of
// the same file) is the same document, whichever route opens it: each asks
// before a second window opens, and No opens nothing.
TEST_F(MDITest, UnDocumentOuvertAtteintParUnLienEstDemande)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    const QString symbolique = Chemin(QStringLiteral("lien.dv5"));
    const QString dur = Chemin(QStringLiteral("dur.dv5"));
    EcrireDocument(doc);
    ASSERT_TRUE(QFile::link(doc, symbolique));
    ASSERT_EQ(::link(QFile::encodeName(doc).constData(), QFile::encodeName(dur).constData()), 0);
    auto m = CreerMDI();
    ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
    for (const QString& lien : {symbolique, dur}) {
        SCOPED_TRACE(lien.toStdString());
        const std::vector<std::pair<std::string, std::function<void()>>> routes = {
            {"File > Open",
             [&] {
                 TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, lien); });
                 m->Element(QStringLiteral("ComFichierOuvrir"))->trigger();
             }},
            {"recent file",
             [&] {
                 m->AjouterDernierFichier(lien);
                 m->MenuF[0]->trigger();
             }},
            {"command line", [&] { m->OuvrirSchemaAjuste(lien); }},
        };
        for (const auto& [route, ouvrir] : routes) {
            SCOPED_TRACE(route);
            Messages.Messages.clear();
            Messages.Reponses = {mrNo};
            ouvrir();
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_TRUE(Messages.Messages[0].Texte.contains(TexteDejaOuvert));
            EXPECT_EQ(Messages.Messages[0].Buttons, mbYes | mbNo);
            EXPECT_EQ(m->Childs().size(), 1);
        }
    }
    // A later start handing the other name over brings the window forward.
    Messages.Messages.clear();
    m->DemandeAutreInstance(dur);
    EXPECT_EQ(m->Childs().size(), 1);
    EXPECT_TRUE(Messages.Messages.empty());
}

// A document's lock lives as long as a window shows it: windows on one file
// (the user said Yes to opening it again) share it, and it goes with the
// last of them.
TEST_F(MDITest, LeVerrouDUnDocumentSuitSesFenetres)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    auto m = CreerMDI();
    EXPECT_FALSE(VerrouTenu(doc));
    TChild* a = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(VerrouTenu(doc));
    Messages.Reponses = {mrYes};
    {
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, doc); });
        m->Element(QStringLiteral("ComFichierOuvrir"))->trigger();
    }
    ASSERT_EQ(m->Childs().size(), 2);
    TChild* b = m->Childs()[1];
    FermerFenetre(a);
    EXPECT_TRUE(VerrouTenu(doc)) << "one window closed, the other still shows the document";
    FermerFenetre(b);
    EXPECT_FALSE(VerrouTenu(doc));
}

// No private folder can hold the documents' locks (the only place is a
// file): documents still open, unprotected, and once the command is over the
// journal says so, once in the program's run, not at each document.
TEST_F(MDITest, SansDossierDeVerrousLeJournalLeDitUneFois)
{
    const QString bloque = Chemin(QStringLiteral("bloque"));
    QFile(bloque).open(QIODevice::WriteOnly);
    TGardeEnvironnement places("DRAVOLIN_DOSSIERS_PRIVES", QFile::encodeName(bloque));
    auto m = CreerMDI();
    TInstanceUnique instance;
    m->BrancherInstance(instance);
    InstallerAvisVerrouImpossible(instance);
    const QString avis = TexteEnHTML(QStringLiteral("Un document ouvert ici n'est pas protégé contre une deuxième "
                                                    "ouverture dans un autre programme Dravolin."));
    for (const QString& nom : {QStringLiteral("a.dv5"), QStringLiteral("b.dv5")}) {
        SCOPED_TRACE(nom.toStdString());
        const QString doc = Chemin(nom);
        EcrireDocument(doc);
        Journal.EffacerTout();
        ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
        EXPECT_FALSE(VerrouTenu(doc));
        // The journal's report comes from the event loop.
        EXPECT_FALSE(Journal.HTML.join(u'\n').contains(avis));
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Journal.HTML.join(u'\n').contains(avis), nom == u"a.dv5");
    }
    EXPECT_TRUE(Messages.Messages.empty());
}

// Save As onto a document open in another window: after "replace?" comes the
// question File > Open asks. No goes back to the dialog (cancelled here):
// nothing is written and the window keeps its name. Yes saves, and the lock
// goes with the name. Saving onto its own name asks no such question.
TEST_F(MDITest, SauverSousSurUnDocumentOuvertDemande)
{
    const QString v = Chemin(QStringLiteral("v.dv5"));
    const QString s = Chemin(QStringLiteral("s.dv5"));
    EcrireDocument(v, 1);
    EcrireDocument(s, 3);
    auto m = CreerMDI();
    TChild* cv = m->OuvrirSchemaAjuste(v);
    TChild* cs = m->OuvrirSchemaAjuste(s);
    ASSERT_TRUE(cv && cs);
    ASSERT_EQ(m->ChildActif(), cs);
    QFile f(v);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octetsV = f.readAll();
    f.close();
    const auto sauverSous = [&](const QString& nom, std::deque<TModalResult> reponses) {
        Messages.Messages.clear();
        Messages.Reponses = std::move(reponses);
        int dialogues = 0;
        TExecuteurScripte executeur([&](QDialog& d) {
            // The name the first time; then the dialog is cancelled.
            if (++dialogues == 1)
                ChoisirFichier(d, nom);
        });
        m->Element(QStringLiteral("M04"))->trigger();
        return dialogues;
    };

    EXPECT_EQ(sauverSous(s, {mrYes}), 1);
    ASSERT_EQ(Messages.Messages.size(), 1u) << "its own file is no other window's";
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("existe déjà")));

    EXPECT_EQ(sauverSous(v, {mrYes, mrNo}), 2);
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_TRUE(Messages.Messages[1].Texte.startsWith(QStringLiteral("\" ") + v + QStringLiteral(" \"")));
    EXPECT_TRUE(Messages.Messages[1].Texte.contains(TexteDejaOuvert));
    EXPECT_EQ(cs->Sch->FileName, s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), octetsV);
    f.close();
    EXPECT_EQ(m->FichiersOuverts(), (QStringList{v, s}));
    EXPECT_TRUE(VerrouTenu(s));

    EXPECT_EQ(sauverSous(v, {mrYes, mrYes}), 1);
    EXPECT_EQ(cs->Sch->FileName, v);
    EXPECT_EQ(m->FichiersOuverts(), (QStringList{v, v}));
    EXPECT_FALSE(VerrouTenu(s)) << "the old name's lock goes";
    FermerFenetre(cv);
    EXPECT_TRUE(VerrouTenu(v));
    FermerFenetre(cs);
    EXPECT_FALSE(VerrouTenu(v));
}

TEST_F(MDITest, Options)
{
    auto m = CreerMDI();
    TChild* c = m->CreerChild(1, QStringLiteral("Schéma 0"), QString(), false);
    m->dxBB301_311[0]->setText(QStringLiteral("zz"));
    Options.Couleur[0] = 0x00FFFF;
    {
        TExecuteurScripte executeur([](QDialog& d) { d.reject(); });
        EXPECT_EQ(m->MenuOption(2), int(QDialog::Rejected));
    }
    EXPECT_EQ(m->dxBB301_311[0]->text(), QStringLiteral("zz"));
    {
        TExecuteurScripte executeur([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("DlgOption"));
            d.accept();
        });
        EXPECT_EQ(m->MenuOption(2), int(QDialog::Accepted));
    }
    // The quick-symbol buttons and the windows' background follow the options.
    EXPECT_EQ(m->dxBB301_311[0]->text(), Options.Btn[1].Abr);
    EXPECT_EQ(c->palette().color(QPalette::Window), CouleurVersQColor(Options.Couleur[0]));
}

TEST_F(MDITest, RecentsDeplaceLeNomEnTete)
{
    auto m = CreerMDI();
    for (const char* n : {"a", "b", "c"})
        m->AjouterDernierFichier(QString::fromLatin1(n));
    EXPECT_EQ(Options.ListeDernierFichier[1], QStringLiteral("c"));
    EXPECT_EQ(Options.ListeDernierFichier[3], QStringLiteral("a"));
    m->AjouterDernierFichier(QStringLiteral("A"));  // case ignored: changes places with slot 1
    EXPECT_EQ(Options.ListeDernierFichier[1], QStringLiteral("A"));
    EXPECT_EQ(Options.ListeDernierFichier[2], QStringLiteral("b"));
    EXPECT_EQ(Options.ListeDernierFichier[3], QStringLiteral("c"));
    // A long folder is kept whole: cut, it would name no folder.
    m->AjouterDernierDossier(QString(200, u'x'));
    EXPECT_EQ(Options.ListeDernierDossier[1].size(), 200);
}

TEST_F(MDITest, ZoneVidePeinte)
{
    const TEditeur editeur = VersionLogiciel.Editeur;
    VersionLogiciel.Editeur = edFaldren;
    const QStringList faldren = TZoneMDI::LignesContact();
    ASSERT_EQ(faldren.size(), 6);
    EXPECT_EQ(faldren[0], QStringLiteral("Faldren Logiciels"));
    EXPECT_TRUE(faldren[4].startsWith(QStringLiteral("Mail: ")));
    EXPECT_TRUE(faldren[5].startsWith(QStringLiteral("Web: ")));
    VersionLogiciel.Editeur = edLemaroz;
    const QStringList lemaroz = TZoneMDI::LignesContact();
    VersionLogiciel.Editeur = editeur;
    ASSERT_EQ(lemaroz.size(), 7);
    EXPECT_EQ(lemaroz[0], QStringLiteral("Lemaroz Diffusion"));
    EXPECT_TRUE(lemaroz[6].startsWith(QStringLiteral("Web: www.")));

    auto m = CreerMDI();
    const QImage image = m->ZoneMDI->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(0x80, 0x80, 0x80));
    // The name in relief leaves white and black pixels near (50, 30).
    bool blanc = false, noir = false;
    for (int y = 30; y < 80; ++y)
        for (int x = 48; x < 250; ++x) {
            const QColor c = image.pixelColor(x, y);
            blanc = blanc || c == Qt::white;
            noir = noir || c == Qt::black;
        }
    EXPECT_TRUE(blanc);
    EXPECT_TRUE(noir);
}

TEST(Curseurs, ChargesDesRessources)
{
    EXPECT_EQ(NomCurseur(4), QStringLiteral("OK"));
    EXPECT_EQ(NomCurseur(11), QStringLiteral("FIL"));
    EXPECT_EQ(NomCurseur(19), QStringLiteral("MAIN"));
    EXPECT_EQ(NomCurseur(66), QStringLiteral("BEZIER_PTC"));
    EXPECT_TRUE(NomCurseur(3).isEmpty());
    EXPECT_TRUE(NomCurseur(67).isEmpty());
    EXPECT_EQ(ChargerCurseurs(), 63);
    const QCursor c = CurseurProgramme(11);
    EXPECT_FALSE(c.pixmap().isNull());
    EXPECT_EQ(c.hotSpot(), QPoint(7, 7));
    EXPECT_EQ(CurseurProgramme(2).shape(), Qt::ArrowCursor);
}

}  // namespace
