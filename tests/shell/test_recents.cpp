// Recent files and folders, the start page and its previews, auto-save, the
// picture hints and the start-up association check, on the real main window.

#include "donneesessai.h"
#include "mdiessai.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/wait.h"
#include "shell/fenetrehint.h"

#include "foundation_ui/executeurscripte.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Adds helpers to the main-window fixture: one reads the three recent-file slots, one writes a
// real document in the output folder, and one makes small pictures in the preview folder.
class RecentsTest : public MDITest
{
protected:
    QStringList Fichiers() const
    {
        // Slot 0 is not read: the recent files sit in slots 1 to 3, newest first, as the first
        // test shows when four names pushed through three slots come back as D, C, B.
        return {Options.ListeDernierFichier[1], Options.ListeDernierFichier[2], Options.ListeDernierFichier[3]};
    }
    QString Document(const QString& ANom, int ANbFeuilles = 1)
    {
        // Chemin places the name in the fixture's output folder, and EcrireDocument writes a
        // readable document with ANbFeuilles sheets there. Clicks and timers then work on a file
        // that exists.
        const QString f = Chemin(ANom);
        EcrireDocument(f, ANbFeuilles);
        return f;
    }
    static QString DossierApercus()
    {
        // AjouterAjouterAntislashFinal is applied so that preview names such as DVAp_plan.jpg can
        // be appended with no separator of their own.
        QString d = DossierFichiersIni(2);
        AjouterAntislashFinal(d);
        return d;
    }
    static void CreerJpeg(const QString& AFichier)
    {
        // A 40 x 30 blue picture saved as JPG stands for a preview file. Only its name and
        // existence matter to the tests that call this.
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(Qt::blue);
        ASSERT_TRUE(i.save(AFichier, "JPG"));
    }
};

TEST_F(RecentsTest, LesTroisCasesSuiventLesRegles)
{
    auto m = CreerMDI();
    const QString a = QStringLiteral("/d/A.dv5"), b = QStringLiteral("/d/B.dv5"), c = QStringLiteral("/d/C.dv5"),
                  d = QStringLiteral("/d/D.dv5");
    // Each addition puts its name first. With three slots, the fourth addition pushes A, the
    // oldest, out of the list.
    for (const QString& f : {a, b, c, d})
        m->AjouterDernierFichier(f);
    EXPECT_EQ(Fichiers(), (QStringList{d, c, b}));
    // B was in slot 3, which takes the former first entry.
    m->AjouterDernierFichier(b);
    EXPECT_EQ(Fichiers(), (QStringList{b, c, d}));
    // Slot 2 in another case: that form goes first, the former first second.
    m->AjouterDernierFichier(QStringLiteral("/D/c.DV5"));
    EXPECT_EQ(Fichiers(), (QStringList{QStringLiteral("/D/c.DV5"), b, d}));
    // The first again, in its first form: nothing else moves.
    m->AjouterDernierFichier(c);
    EXPECT_EQ(Fichiers(), (QStringList{c, b, d}));
    // A long path is kept whole: cut, it would name no file.
    const QString long200 = u'/' + QString(199, u'x');
    // A 200-character path, the leading slash and 199 x's, checks that a new entry is stored at
    // full length.
    m->AjouterDernierFichier(long200);
    EXPECT_EQ(Options.ListeDernierFichier[1], long200);
    // The folders follow the same rules.
    for (const QString& f : {a, b, c, d})
        m->AjouterDernierDossier(f);
    // A, B, C, D give D, C, B, and adding B again gives B, C, D, the same trace as for the files
    // above.
    m->AjouterDernierDossier(b);
    EXPECT_EQ((QStringList{Options.ListeDernierDossier[1], Options.ListeDernierDossier[2],
                           Options.ListeDernierDossier[3]}),
              (QStringList{b, c, d}));

    // The File menu shows the short form, the start page the whole path.
    EXPECT_TRUE(m->MenuF[0]->isVisible());
    // Menu and label widgets count from 0 while the option slots count from 1, so MenuF[0] and
    // LabelF[0] show slot 1, which holds long200.
    EXPECT_EQ(m->MenuF[0]->text(), RaccourcirNomFichier(long200));
    EXPECT_EQ(m->LabelF[0]->text(), long200);
    EXPECT_EQ(m->LabelD[0]->text(), b);
    // Emptying slot 3 and rebuilding the menu hides and disables its widgets at index 2, so an
    // empty slot can be neither seen nor triggered.
    Options.ListeDernierFichier[3].clear();
    m->InitMenuFichier();
    EXPECT_FALSE(m->MenuF[2]->isVisible());
    EXPECT_FALSE(m->MenuF[2]->isEnabled());
    EXPECT_FALSE(m->LabelF[2]->isVisibleTo(m.get()));
}

TEST_F(RecentsTest, UnClicSurLeLibelleOuvreEtLaFermetureMontreLApercu)
{
    auto m = CreerMDI();
    Options.AfficherApercuMDI = true;
    const QString doc = Document(QStringLiteral("plan.dv5"), 2);
    m->AjouterDernierFichier(doc);
    // The option is on, but this document has never been closed, so it has no preview file yet and
    // the picture stays hidden.
    m->ApercuFichier_LireImageApercu();
    EXPECT_FALSE(m->ImAF[0]->isVisibleTo(m.get())) << "no preview written yet";

    QTest::mouseClick(m->LabelF[0], Qt::LeftButton);
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->FileName, doc);
    // Once open, a second click asks before opening it again: No.
    Messages.Reponses.push_back(mrNo);
    m->MenuF[0]->trigger();
    EXPECT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(Messages.Messages.size(), 1u);

    // Closing writes the preview, and the start page shows it.
    m->Childs()[0]->parentWidget()->close();
    // Closing only schedules the window's deletion. Posting the deferred deletes makes Childs()
    // empty before the preview checks run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m->Childs().isEmpty());
    // The preview name is DVAp_ followed by the document's base name and .jpg, so plan.dv5 gives
    // DVAp_plan.jpg.
    EXPECT_TRUE(QFileInfo(DossierApercus() + QStringLiteral("DVAp_plan.jpg")).isFile());
    EXPECT_TRUE(m->ImAF[0]->isVisibleTo(m.get()));
    EXPECT_FALSE(m->ImAF[0]->pixmap().isNull());
    // The caption shows the base name without its extension and sits directly under the picture:
    // its y is the picture's y plus its height.
    EXPECT_EQ(m->LabelFa[0]->text(), QStringLiteral("plan"));
    EXPECT_EQ(m->LabelFa[0]->y(), m->ImAF[0]->y() + m->ImAF[0]->height());
    EXPECT_EQ(m->Label1->y(), 306);

    // A click on the preview opens it again.
    QTest::mouseClick(m->ImAF[0], Qt::LeftButton);
    EXPECT_EQ(m->Childs().size(), 1);

    // Without the option the heading moves down to the labels.
    Options.AfficherApercuMDI = false;
    // Reading the previews again with the option off hides the picture and moves the layout. In
    // this layout the heading sits 4 pixels below Image2.
    m->ApercuFichier_LireImageApercu();
    EXPECT_FALSE(m->ImAF[0]->isVisibleTo(m.get()));
    EXPECT_EQ(m->Image2->y(), 640);
    EXPECT_EQ(m->Label1->y(), 644);
}

TEST_F(RecentsTest, FichierOuDossierDisparuEstSignaleEtReste)
{
    auto m = CreerMDI();
    const QString absent = Chemin(QStringLiteral("parti.dv5"));
    m->AjouterDernierFichier(absent);
    m->AjouterDernierDossier(Chemin(QStringLiteral("parti")));
    // Both clicks name things that do not exist. Each one shows a message, opens no window and
    // leaves its entry in the list, as the file slot shows.
    QTest::mouseClick(m->LabelF[0], Qt::LeftButton);
    QTest::mouseClick(m->LabelD[0], Qt::LeftButton);
    EXPECT_TRUE(m->Childs().isEmpty());
    EXPECT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Options.ListeDernierFichier[1], absent);

    // An existing folder opens the open dialog there.
    m->AjouterDernierDossier(Sortie.path());
    QString dossier;
    // The script records the folder the file dialog starts in. Both sides are compared as absolute
    // paths so that the path's written form does not matter.
    TExecuteurScripte executeur([&](QDialog& d) { dossier = static_cast<QFileDialog&>(d).directory().absolutePath(); });
    QTest::mouseClick(m->LabelD[0], Qt::LeftButton);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(dossier, QDir(Sortie.path()).absolutePath());
}

TEST_F(RecentsTest, ClicsSurLaZoneVide)
{
    auto m = CreerMDI();
    const QString doc = Document(QStringLiteral("dernier.dv5"));
    m->AjouterDernierFichier(doc);
    QWidget* zone = m->ZoneMDI->viewport();
    // Right: a blank document; left, once: the last file.
    QTest::mouseClick(zone, Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->FileName, QStringLiteral("Schéma 0"));
    m->FermerTous();
    // Deferred deletes are posted here so that the closed windows are gone before the next click
    // counts children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PremierClicOuvreDernier = true;
    // With Shift held, the left click opens nothing. The flag must therefore survive it, because
    // the plain click below still opens the last file.
    QTest::mouseClick(zone, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    EXPECT_TRUE(m->Childs().isEmpty());
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->Childs()[0]->Sch->FileName, doc);
    // The flag is cleared by the plain click that opened the file, so only the first such click
    // opens the last file.
    EXPECT_FALSE(PremierClicOuvreDernier);
}

// The rulers lie over the work area: a click on them is the document
// window's (its ruler menu), never a click on the empty area.
TEST_F(RecentsTest, ClicsSurLesReglesNeSontPasSurLaZoneVide)
{
    auto m = CreerMDI();
    // The ruler option is set before the first document is created, so that document's window
    // shows both rulers.
    Options.Regle = true;
    QTest::mouseClick(m->ZoneMDI->viewport(), Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_EQ(m->Childs().size(), 1);
    TChild* c = m->Childs()[0];
    ASSERT_TRUE(c->RH->isVisible());
    m->AjouterDernierFichier(Document(QStringLiteral("dernier.dv5")));
    PremierClicOuvreDernier = true;
    int menus = 0;
    // The guard replaces the menu runner. It counts each menu that would be shown and returns no
    // action, so no real menu blocks the test.
    TGardeService<QAction*(QMenu&, const QPoint&)> garde(ServiceExecuteurMenu(), [&](QMenu&, const QPoint&) {
        ++menus;
        return static_cast<QAction*>(nullptr);
    });
    // Through the main window, as the system delivers them (the right press
    // also brings the context menu event).
    for (QWidget* regle : {static_cast<QWidget*>(c->RH), static_cast<QWidget*>(c->RV)}) {
        // The centre of each ruler is mapped into main-window coordinates, because the clicks are
        // given to the window handle rather than to the ruler widget.
        const QPoint p = regle->mapTo(m.get(), regle->rect().center());
        QTest::mouseClick(m->windowHandle(), Qt::RightButton, {}, p);
        QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, p);
    }
    // One menu for each ruler's right click. No new window, the same active window and the flag
    // still set show that neither click reached the empty area.
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(m->Childs().size(), 1);
    EXPECT_EQ(m->ChildActif(), c);
    EXPECT_TRUE(PremierClicOuvreDernier);
    // Beside a smaller window, the area is the empty one again.
    QWidget* cadre = c->parentWidget();
    cadre->showNormal();
    // At 300 x 200 the document window no longer covers (600, 500), so a right click there lands
    // on the empty area and creates a second document.
    cadre->setGeometry(0, 0, 300, 200);
    QTest::mouseClick(m->ZoneMDI->viewport(), Qt::RightButton, {}, QPoint(600, 500));
    EXPECT_EQ(m->Childs().size(), 2);
}

TEST_F(RecentsTest, ApercusPerimesEffacesAvecLOptionSeulement)
{
    const QString garde = Document(QStringLiteral("garde.dv5"));
    const QString dossier = DossierApercus();
    QDir().mkpath(dossier);
    const QStringList fichiers{QStringLiteral("DVAp_garde.jpg"), QStringLiteral("DVAp_vieux.jpg"),
                               QStringLiteral("autre.jpg"), QStringLiteral("DVAp_vieux.png")};
    // The same files are made again on each pass, because the pass with the option on deletes
    // DVAp_vieux.jpg.
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        for (const QString& f : fichiers)
            CreerJpeg(dossier + f);
        QDir().mkpath(dossier + QStringLiteral("DVAp_dossier.jpg"));
        QDir().mkpath(dossier + QStringLiteral("sous"));
        CreerJpeg(dossier + QStringLiteral("sous/DVAp_vieux.jpg"));
        {
            auto m = CreerMDI();
            m->AjouterDernierFichier(garde);
            Options.AfficherApercuMDI = option;
        }
        // Only DVAp_vieux.jpg goes, and only with the option on. The list of what stays is: garde
        // is still a recent file, autre.jpg lacks the prefix, the .png has another extension,
        // DVAp_dossier.jpg is a folder, and the file in sous is not at the top level.
        EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("DVAp_garde.jpg")));
        EXPECT_EQ(QFileInfo::exists(dossier + QStringLiteral("DVAp_vieux.jpg")), !option);
        EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("autre.jpg")));
        EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("DVAp_vieux.png")));
        EXPECT_TRUE(QFileInfo(dossier + QStringLiteral("DVAp_dossier.jpg")).isDir());
        EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("sous/DVAp_vieux.jpg")));
        // The options file of the next start says what this one had.
        Options.AfficherApercuMDI = false;
    }
}

TEST_F(RecentsTest, PeriodeDeSauvegardeAutomatique)
{
    auto m = CreerMDI();
    struct Cas
    {
        bool Auto;
        int Minutes;
        bool Actif;
    };
    // 35791 minutes is 2,147,460,000 ms, just under the int limit of 2,147,483,647, so that timer
    // runs. 40000 minutes would be 2,400,000,000 ms and leaves the timer stopped, as do a zero or
    // negative period and auto-save turned off.
    for (const Cas& c : {Cas{true, 5, true}, Cas{false, 5, false}, Cas{true, 0, false}, Cas{true, -3, false},
                         Cas{true, 40000, false}, Cas{true, 35791, true}}) {
        Options.Bak.Auto = c.Auto;
        Options.Bak.Minutes = c.Minutes;
        m->ProgrammerTimer2();
        EXPECT_EQ(m->Timer2->isActive(), c.Actif) << c.Minutes;
        if (c.Actif) {
            // The interval is checked only for active cases. For 35791 the product 35791 x 60000
            // still fits in an int.
            EXPECT_EQ(m->Timer2->interval(), c.Minutes * 60000);
        }
    }
}

TEST_F(RecentsTest, SauvegardeAutomatiqueDUnDocumentModifieSeulement)
{
    auto m = CreerMDI();
    // Several numbered copies, up to three, and no confirmation, so each tick that saves does so
    // without a question.
    Options.Bak.Plusieurs = true;
    Options.Bak.NbFichiers = 3;
    Options.Bak.Confirmer = false;
    const QString doc = Document(QStringLiteral("auto.dv5"));
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    const auto copies = [&] {
        // The copies are listed by name from the output folder, so the expected lists are in
        // numeric order as long as there are fewer than ten.
        return QDir(Sortie.path()).entryList({QStringLiteral("auto-*-dv5.bak")}, QDir::Files, QDir::Name);
    };
    // The file's modification time shows that the three ticks on an unchanged document did not
    // rewrite it.
    const QDateTime avant = QFileInfo(doc).lastModified();
    for (int i = 0; i < 3; ++i)
        m->Timer2Timer();
    EXPECT_EQ(QFileInfo(doc).lastModified(), avant);
    EXPECT_TRUE(copies().isEmpty());

    // Marking the document dirty is what makes the next tick save. The save then clears Dirty and
    // makes the first copy.
    c->FichierSale();
    ASSERT_TRUE(c->Dirty);
    m->Timer2Timer();
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(copies(), QStringList{QStringLiteral("auto-0-dv5.bak")});
    // Unchanged since: the next ticks leave the copies as they are.
    m->Timer2Timer();
    m->Timer2Timer();
    EXPECT_EQ(copies(), QStringList{QStringLiteral("auto-0-dv5.bak")});
    // Marked as changed with nothing changed: saved, the copies kept.
    c->FichierSale();
    m->Timer2Timer();
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(copies(), QStringList{QStringLiteral("auto-0-dv5.bak")});
    // A real change: the copies shift.
    c->Sch->FolioActif()->Nom = QStringLiteral("Renommée");
    c->FichierSale();
    m->Timer2Timer();
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("auto-0-dv5.bak"), QStringLiteral("auto-1-dv5.bak")}));
}

TEST_F(RecentsTest, SauvegardeAutomatiqueAttendLaFinDUneActionEtDesDialogues)
{
    auto m = CreerMDI();
    TChild* c = m->OuvrirSchemaAjuste(Document(QStringLiteral("plan.dv5")));
    ASSERT_NE(c, nullptr);
    // The recorder notes the commands run, so each check sees whether a tick started a save
    // without one taking place.
    TEnregistreurCommandes enregistreur;
    c->FichierSale();

    // A dialog is open.
    {
        QDialog modal(m.get());
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &modal);
        // The application-modal dialog is open during this tick, and no save is recorded. The
        // dialog is destroyed when the block ends.
        m->Timer2Timer();
        EXPECT_TRUE(enregistreur.Appels.isEmpty());
    }

    // A zoom rectangle is being dragged.
    c->BtnSB(201, true, mZoomZone);
    QWidget* zone = c->SB->viewport();
    QTest::mousePress(zone, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(c->GetValide());
    m->Timer2Timer();
    EXPECT_TRUE(enregistreur.Appels.isEmpty());
    QTest::mouseRelease(zone, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_FALSE(c->GetValide());
    // Only once the drag has ended does a tick run the save, recorded as MenuFichierSauver(false).
    m->Timer2Timer();
    EXPECT_EQ(enregistreur.Appels, QStringList{QStringLiteral("MenuFichierSauver(false)")});
}

TEST_F(RecentsTest, UneSeuleQuestionPendantQueLesTopsSeSuivent)
{
    auto m = CreerMDI();
    Options.Bak.Confirmer = true;
    const QString doc = Document(QStringLiteral("plan.dv5"));
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    TEnregistreurCommandes enregistreur;
    // Unchanged: no question.
    m->Timer2Timer();
    EXPECT_TRUE(Messages.Messages.empty());

    c->FichierSale();
    int questions = 0;
    // The sink stands for the confirmation box. Its two nested ticks are timer ticks arriving
    // while the box is open.
    TGardeService<TModalResult(const TDemandeMessage&)> reponse(ServiceSinkMessage(), [&](const TDemandeMessage& d) {
        ++questions;
        EXPECT_EQ(d.Texte, QStringLiteral("Enregistrer automatiquement le fichier: \r") + doc + QStringLiteral(" ?"));
        EXPECT_EQ(d.Kind, mtConfirmation);
        // The box lets the timer tick.
        m->Timer2Timer();
        m->Timer2Timer();
        return mrYes;
    });
    m->Timer2Timer();
    // The nested ticks neither asked again nor saved: one question and one save are recorded.
    // FenetreTimer2Active is false again once the answer has been handled.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(enregistreur.Appels, QStringList{QStringLiteral("MenuFichierSauver(false)")});
    EXPECT_FALSE(m->FenetreTimer2Active);
}

// ---- hints ----

QToolButton* BoutonBarre(TMDI& m, const QString& ANom)
{
    // Every toolbar is searched for the widget of the action named ANom, and the first tool button
    // found is returned. The result is nullptr when no toolbar shows that action.
    for (QToolBar* t : m.BarresOutils())
        if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(m.Element(ANom))))
            return b;
    return nullptr;
}

void DemanderHint(QWidget* w)
{
    // A ToolTip help event at the widget's centre, with its global position, is what a hover would
    // send. sendEvent delivers it at once, so the hint is shown before this returns.
    const QPoint p(w->width() / 2, w->height() / 2);
    QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}

TEST_F(RecentsTest, HintDesBoutonsDeSymbole)
{
    auto m = CreerMDI();
    // The window is moved to the origin so that the hint's expected place can be worked out from
    // the button's on-screen rectangle.
    m->move(0, 0);
    Options.HintSymbole = true;
    OptionDossier.DV_RepSym1 = QStringLiteral(DRAVOLIN_TEST_DATA "/symboles");
    Options.Btn[1].Fichier = QStringLiteral("complet");
    // Button dxBB301 takes its file from Btn[1]: the name complet in the symbol folder gives
    // complet.xsy.
    const QString fichier = QStringLiteral(DRAVOLIN_TEST_DATA "/symboles/complet.xsy");
    QToolButton* b = BoutonBarre(*m, QStringLiteral("dxBB301"));
    ASSERT_NE(b, nullptr);
    DemanderHint(b);
    auto* hint = m->findChild<TFenetreHint*>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->SymboleSpecial());
    EXPECT_EQ(hint->Fichier(), fichier);
    const QRect r = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    EXPECT_TRUE(hint->FichierTrouve());
    const QSize taille(120, 150);
    EXPECT_EQ(hint->size(), taille);
    const QRect ecran = b->screen()->availableGeometry();
    // A found symbol gets a 120 x 150 hint whose top-left corner is 50 pixels right of the
    // button's left edge and 5 below its bottom row, kept on the available screen.
    EXPECT_EQ(hint->geometry(),
              TFenetreHint::GarderDansZone(QRect(QPoint(r.left() + 50, r.bottom() + 5), taille), ecran));
    // A press hides it.
    QTest::mousePress(m->ZoneMDI->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_FALSE(hint->isVisible());

    // A missing file: the text that says where to set it.
    Options.Btn[2].Fichier = QStringLiteral("absent");
    DemanderHint(BoutonBarre(*m, QStringLiteral("dxBB302")));
    EXPECT_FALSE(hint->FichierTrouve());
    // A missing file gets a fixed 540 x 60 hint holding the text instead of the symbol.
    EXPECT_EQ(hint->size(), QSize(540, 60));
    hint->hide();
    // Without the option, and on other buttons, the usual hint.
    Options.HintSymbole = false;
    DemanderHint(BoutonBarre(*m, QStringLiteral("dxBB301")));
    EXPECT_FALSE(hint->isVisible());
    Options.HintSymbole = true;
    // With the option on, button dxBB400 still shows no special hint.
    DemanderHint(BoutonBarre(*m, QStringLiteral("dxBB400")));
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(RecentsTest, HintDUneSaisieDeNombre)
{
    auto m = CreerMDI();
    TSaisieNombre saisie;
    saisie.show();
    DemanderHint(saisie.E);
    auto* hint = m->findChild<TFenetreHint*>();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_FALSE(hint->SymboleSpecial());
    QString attendu = saisie.Hint();
    // The hint's text is the input's hint with each \r turned into a line break \n.
    attendu.replace(u'\r', u'\n');
    EXPECT_EQ(hint->Texte(), attendu);
    const QFontMetrics fm(hint->font());
    // The width is the longest line plus 10 pixels and the height is one font line per hint line
    // plus 8. Both are measured with the hint's own font.
    EXPECT_EQ(hint->size(), QSize(saisie.Hint_LigneLaPlusLongue(fm) + 10, fm.height() * saisie.Hint_NbLigne() + 8));
}

TEST(FenetreHint, GardeeDansLEcran)
{
    const QRect ecran(0, 0, 1600, 1000);
    struct Cas
    {
        QRect r, attendu;
    };
    // Each rectangle is pushed back inside 1600 x 1000. For example, (1550, 900, 120, 150) becomes
    // x = 1600 - 120 = 1480 and y = 1000 - 150 = 850, and (1200, 980, 540, 60) becomes 1060 and
    // 940. Negative corners are moved to 0.
    for (const Cas& c : {Cas{QRect(100, 100, 120, 150), QRect(100, 100, 120, 150)},
                         Cas{QRect(1550, 900, 120, 150), QRect(1480, 850, 120, 150)},
                         Cas{QRect(-30, -10, 120, 150), QRect(0, 0, 120, 150)},
                         Cas{QRect(1200, 980, 540, 60), QRect(1060, 940, 540, 60)}})
        EXPECT_EQ(TFenetreHint::GarderDansZone(c.r, ecran), c.attendu) << c.r.x();
}

// ---- association at start-up ----

TEST_F(RecentsTest, AssociationDejaFaiteNeDemandeRien)
{
    auto m = CreerMDI();
    // With the fake desktop's default association already pointing here, start-up runs only the
    // query for the dv5 type and asks nothing.
    EXPECT_TRUE(Messages.Messages.empty());
    ASSERT_EQ(Bureau.Appels.size(), 1);
    EXPECT_EQ(Bureau.Appels[0], QStringLiteral("xdg-mime query default application/x-dravolin-dv5"));
    // The same path in other letters still counts as this program.
    m.reset();
    Bureau.Appels.clear();
    // The other desktop entry runs this program's path in capital letters, in quotes and followed
    // by %U. The check still accepts it, so no question is asked.
    Bureau.Associer(QStringLiteral("autre.desktop"), u'"' + FichierProgramme().toUpper() + QStringLiteral("\" %U"));
    auto m2 = CreerMDI();
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(RecentsTest, AssociationAbsenteDemandeEtRelance)
{
    Bureau.Associer(QString(), QString());
    // CodeEcriture 1 makes writing the association fail. The Yes answers the first question, and
    // the No answers the warning about the failed write.
    Bureau.CodeEcriture = 1;
    Messages.Reponses = {mrYes, mrNo};
    auto m = CreerMDI();
    ASSERT_EQ(Messages.Messages.size(), 2u);
    const QString programme = FichierProgramme();
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("Extension de fichier: DV5\rCette extension n'est pas associée à ce programme.\r\r"
                             "Pour information: \r\rProgramme en cours de lancement: \r - Nom: Dravolin.exe\r"
                             " - Chemin complet: ")
                  + programme
                  + QStringLiteral("\r\rProgramme actuellement associé par le bureau: \r - ( Aucun )\r\r"
                                   "Voulez vous associer cette extension à ce programme ?"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);
    EXPECT_EQ(Messages.Messages[1].Texte,
              QStringLiteral(
                  "Impossible de réaliser l'association suivante: \r\rExtension: .DV5\rProgramme à associer: ")
                  + programme + QStringLiteral("\r\rVoulez vous toujours essayer au prochain lancement ?"));
    EXPECT_EQ(Messages.Messages[1].Kind, mtWarning);
    // Answering No to the warning turns the check off, which is why the next start asks nothing
    // and runs no tool.
    EXPECT_FALSE(Options.Demarre.VerifierAssociation);
    // The option is kept: the next start asks nothing and runs no tool.
    m.reset();
    Messages.Messages.clear();
    Bureau.Appels.clear();
    auto m2 = CreerMDI();
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_TRUE(Bureau.Appels.isEmpty());
}

TEST_F(RecentsTest, AssociationDemandeeApresLaLectureDuDocumentDeDemarrage)
{
    // As at start-up with a document named on the command line: the window
    // is shown and the document read before any event has run; the wait
    // window of the read lets timers run, the association's among them.
    const QString doc = Chemin(QStringLiteral("depart.dv5"));
    EcrireDocument(doc);
    Bureau.Associer(QString(), QString());
    Messages.Reponses = {mrNo};
    // The global wait window is set, and the guarded wait loop notes whether a question appears
    // while that window is visible during the read.
    TWait attente;
    Wait = &attente;
    bool questionPendantLaLecture = false;
    TGardeService tour(ServiceTourAttente(), [&](QEventLoop::ProcessEventsFlags drapeaux) {
        QCoreApplication::processEvents(drapeaux);
        if (!Messages.Messages.empty() && attente.isVisible())
            questionPendantLaLecture = true;
    });
    // The window is built and shown directly, not through the fixture, so that no events run
    // before the document is read.
    auto m = std::make_unique<TMDI>();
    m->show();
    TChild* c = m->OuvrirSchemaAjuste(doc);
    // Wait is cleared before the assertions, so that a failed assertion does not leave the global
    // pointing at this local window.
    Wait = nullptr;
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(questionPendantLaLecture) << "the question came over the document being read";
    EXPECT_TRUE(Messages.Messages.empty());
    // Once the read is over, the question comes.
    const QDeadlineTimer limite(10000);
    while (Messages.Messages.empty() && !limite.hasExpired())
        QTest::qWait(10);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("Voulez vous associer cette extension")));
}

TEST_F(RecentsTest, AssociationDUnAutreProgrammeEtReussie)
{
    Bureau.Associer(QStringLiteral("autre.desktop"), QStringLiteral("/usr/bin/Visionneuse --ouvrir %f"));
    Messages.Reponses = {mrYes};
    auto m = CreerMDI();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(
        Messages.Messages[0].Texte.contains(QStringLiteral("par le bureau: \r - /usr/bin/visionneuse --ouvrir\r\r")));
    // Written with the three tools; the option stays.
    EXPECT_EQ(Bureau.Appels.size(), 4);
    EXPECT_TRUE(Options.Demarre.VerifierAssociation);
    // No answers No: nothing written.
    m.reset();
    Messages.Messages.clear();
    Bureau.Appels.clear();
    Messages.Reponses = {mrNo};
    auto m2 = CreerMDI();
    // With No, only the query runs, and the check stays on for the next start.
    EXPECT_EQ(Bureau.Appels.size(), 1);
    EXPECT_TRUE(Options.Demarre.VerifierAssociation);
}

}  // namespace

namespace {

TEST_F(RecentsTest, Capture)
{
    // The test runs only when DRAVOLIN_CAPTURE names a folder, and it writes screen captures
    // there.
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto m = CreerMDI();
    m->setGeometry(0, 0, 1600, 1000);
    Options.AfficherApercuMDI = true;
    // Three documents opened and closed: their previews on the start page.
    for (int i = 1; i <= 3; ++i) {
        // Document i has i sheets. Each is opened and closed so that the start page holds three
        // previews.
        const QString doc = Document(QStringLiteral("plan%1.dv5").arg(i), i);
        ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
        m->FermerTous();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m->AjouterDernierDossier(Sortie.path());
    QApplication::processEvents();
    Options.HintSymbole = true;
    OptionDossier.DV_RepSym1 = QStringLiteral(DRAVOLIN_TEST_DATA "/symboles");
    Options.Btn[1].Fichier = QStringLiteral("complet");
    DemanderHint(BoutonBarre(*m, QStringLiteral("dxBB301")));
    // The short wait lets the hint paint before the screen region at the window's place is
    // captured.
    QTest::qWait(200);
    ASSERT_TRUE(m->screen()->grabWindow(0, 0, 0, 1600, 1000).save(dossier + QStringLiteral("/recents_accueil.png")));
    Options.Btn[2].Fichier = QStringLiteral("absent");
    DemanderHint(BoutonBarre(*m, QStringLiteral("dxBB302")));
    QTest::qWait(200);
    ASSERT_TRUE(
        m->screen()->grabWindow(0, 0, 0, 1600, 1000).save(dossier + QStringLiteral("/recents_hint_absent.png")));
}

}  // namespace
