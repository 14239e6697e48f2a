// The rule-check and transfer commands run from the main window's menus on a
// real editor window: the files they write, when the rule check runs again,
// the hand-over to the layout and simulation programs, the journal's locate
// links and the two settings dialogs.

#include "mdiessai.h"

#include "dialogs/dlg116.h"
#include "dialogs/dlg132.h"
#include "editor/annuler.h"
#include "editor/melkaris.h"
#include "foundation/dossiers.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "schematic/netlistcalay.h"
#include "schematic/vre.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/exportessai.h"
#include "support/fauxouvreur.h"
#include "support/ouvreurenregistreur.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>

namespace {

class VreTest : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        // A runtime folder of the test's own: the layout program's socket is
        // looked for there.
        FAncienRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());
        InstallerDialogueParametreTransfert();
        InstallerDialogueCommandOstrune();
    }
    void TearDown() override
    {
        if (FAncienRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", FAncienRuntime);
        MDITest::TearDown();
    }

    /// The main window, then the folders and options of the test (the main
    /// window reads the program's own when it is created).
    std::unique_ptr<TMDI> Creer()
    {
        auto m = CreerMDI();
        OptionDossier.MK_RepNet = Dossier(QStringLiteral("netlists/"));
        OptionDossier.RepExe = Dossier(QStringLiteral("famille/"));
        OptionDossier.DV_Ostrune = Dossier(QStringLiteral("ostrune/"));
        Messages.Messages.clear();
        return m;
    }

    QString Dossier(const QString& ANom) const
    {
        QDir().mkpath(Chemin(ANom));
        return Chemin(ANom);
    }

    /// The divider of the export tests on one sheet; with ADoublon a second
    /// sheet holds another "R1" (a fatal error of the check) at (10000,
    /// 8000).
    QString EcrireDiviseur(const QString& ANom, bool ADoublon = false)
    {
        exportessai::TDoc d;
        exportessai::Diviseur(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        if (ADoublon) {
            d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 0, 0));
            exportessai::Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(10000, 8000), TPoint(11000, 8000),
                                1);
            d.S.ParamT.FUnique = false;
            d.S.ParamT.SetF = d.S.ListFo.SetFolioTous();
        }
        d.S.FileName = Chemin(ANom);
        d.S.EcrireFichier();
        return d.S.FileName;
    }

    /// A stand-in for a family program: writes each argument it received on
    /// a line of its own into "<name>.args" beside it.
    static void ProgrammeFactice(const QString& AProgramme)
    {
        QFile f(AProgramme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                "mv \"$0.tmp\" \"$0.args\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    static QStringList ArgumentsRecus(const QString& AProgramme)
    {
        const QString fichier = AProgramme + QStringLiteral(".args");
        if (!Attendre([&] { return QFileInfo::exists(fichier); }, 20000))
            return {QStringLiteral("(not started)")};
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
        l.removeLast();
        return l;
    }

    /// The journal page's paragraphs and titles as plain text.
    static QStringList Page()
    {
        QStringList t;
        for (const QString& l : Journal.HTML)
            if (l.startsWith(QStringLiteral("<p")) || l.startsWith(QStringLiteral("<h"))
                || l.startsWith(QStringLiteral("<table")))
                t.append(QTextDocumentFragment::fromHtml(l).toPlainText().trimmed());
        return t;
    }
    static bool RegleVerifiee() { return Page().join(u'|').contains(QStringLiteral("règles électriques (VRE)")); }
    /// The paragraph lines in red bold.
    static QStringList LignesRouges()
    {
        QStringList t;
        for (const QString& l : Journal.HTML)
            if (l.contains(CouleurEnTexteHTML(clRed)) && l.contains(QStringLiteral("font-weight:bold")))
                t.append(QTextDocumentFragment::fromHtml(l).toPlainText().trimmed());
        return t;
    }

    void Declencher(TMDI& m, const QString& ANom)
    {
        QAction* a = m.Element(ANom);
        ASSERT_NE(a, nullptr) << ANom.toStdString();
        ASSERT_TRUE(a->isEnabled()) << ANom.toStdString();
        a->trigger();
    }

    QTemporaryDir Runtime;

private:
    QByteArray FAncienRuntime;
    TGardeService<bool(TChild&)> FGarde116{ServiceDialogueParametreTransfert()};
    TGardeService<bool(TChild&)> FGarde132{ServiceDialogueCommandOstrune()};
};

// Each file command writes its file; the rule check runs for the first one
// only, until a press in the drawing area marks the document changed.
TEST_F(VreTest, FichiersEtVerificationUneSeuleFois)
{
    // The netlist goes to the text editor: nothing is started.
    TOuvreurEnregistreur bureau;
    auto m = Creer();
    const QString doc = EcrireDiviseur(QStringLiteral("diviseur.dv5"));
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    OptionVRE.Mode = 1;

    Declencher(*m, QStringLiteral("M450"));
    const QString tra = OptionDossier.MK_RepNet + QStringLiteral("diviseur.tra");
    EXPECT_TRUE(QFileInfo(tra).isFile());
    EXPECT_TRUE(RegleVerifiee()) << Page().join(u'|').toStdString();
    EXPECT_TRUE(c->Sch->ParamT.VerifOK);
    EXPECT_EQ(OptionVRE.Mode, 0);  // the settings' mode is not put back
    EXPECT_TRUE(Messages.Messages.empty());

    Declencher(*m, QStringLiteral("dxBB455"));
    EXPECT_FALSE(RegleVerifiee()) << Page().join(u'|').toStdString();
    EXPECT_TRUE(Page().join(u'|').contains(QStringLiteral("Création d'une netlist au format Calay")));
    const QString net = NomFichierCalayNet(*c->Sch);
    EXPECT_TRUE(QFileInfo(net).isFile()) << net.toStdString();
    EXPECT_TRUE(QFileInfo(NomFichierCalayCmp(net)).isFile());

    Declencher(*m, QStringLiteral("M460"));
    EXPECT_FALSE(RegleVerifiee());
    EXPECT_TRUE(QFileInfo(Chemin(QStringLiteral("diviseur.cir"))).isFile());
    EXPECT_TRUE(Messages.Messages.empty());

    // Any press in the drawing area counts as a change.
    QTest::mouseClick(c->SB->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(c->Sch->ParamT.VerifOK);
    QFile::remove(tra);
    Declencher(*m, QStringLiteral("M450"));
    EXPECT_TRUE(RegleVerifiee());
    EXPECT_TRUE(QFileInfo(tra).isFile());
}

// An existing transfer file: with the option, the save dialog offers its
// name, and cancelling it still writes over the file; without the option no
// dialog.
TEST_F(VreTest, FichierTRAExistant)
{
    auto m = Creer();
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("diviseur.dv5"))), nullptr);
    const QString tra = OptionDossier.MK_RepNet + QStringLiteral("diviseur.tra");
    const QString autre = OptionDossier.MK_RepNet + QStringLiteral("autre.tra");
    struct Cas
    {
        const char* Nom;
        bool Ecraser;
        bool Choisir;  // the user picks "autre.tra"
        int Dialogues;
        bool Autre;
    };
    for (const Cas& k : {Cas{"cancel", true, false, 1, false}, Cas{"other name", true, true, 1, true},
                         Cas{"no option", false, false, 0, false}}) {
        SCOPED_TRACE(k.Nom);
        QFile::remove(autre);
        {
            QFile f(tra);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        Options.Tra.Ecraser = k.Ecraser;
        TExecuteurScripte executeur([&](QDialog& d) {
            auto* dlg = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(QFileInfo(dlg->selectedFiles().value(0)).fileName(), QStringLiteral("diviseur.tra"));
            EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("tra"));
            if (k.Choisir) {
                auto* nom = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nom, nullptr);
                nom->selectAll();
                QTest::keyClicks(nom, QStringLiteral("autre"));
                QTest::keyClick(nom, Qt::Key_Return);
            }
        });
        Declencher(*m, QStringLiteral("M450"));
        EXPECT_EQ(executeur.NbDialogues, k.Dialogues);
        QFile f(tra);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll() == "ancien", k.Autre);
        EXPECT_EQ(QFileInfo(autre).isFile(), k.Autre);
    }
}

// The text editor of the options gets the written netlist as its one
// argument.
TEST_F(VreTest, EditeurDuCIR)
{
    auto m = Creer();
    Options.Cir.OuvrirEditeur = true;
    Options.Editeur = OptionDossier.RepExe + QStringLiteral("editeur");
    ProgrammeFactice(Options.Editeur);
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("a b; $(x).dv5"))), nullptr);
    Declencher(*m, QStringLiteral("M460"));
    EXPECT_EQ(ArgumentsRecus(Options.Editeur), QStringList{Chemin(QStringLiteral("a b; $(x).cir"))});
}

// The text editor left to the desktop's opener (xdg-open, the default) is
// watched as the desktop's links are: when nothing opens the netlist, the
// user is told which file and why, once.
TEST_F(VreTest, EditeurDuCIRParLeBureauQuiEchoue)
{
    TFauxOuvreur faux;
    auto m = Creer();
    const QString cir = Chemin(QStringLiteral("diviseur.cir"));
    faux.Definir(3, "xdg-open: no method available for opening '" + cir.toLocal8Bit() + "'\n");
    Options.Cir.OuvrirEditeur = true;
    Options.Editeur = faux.Chemin();
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("diviseur.dv5"))), nullptr);
    Declencher(*m, QStringLiteral("M460"));
    EXPECT_TRUE(AttendreQue([&] { return !Messages.Messages.empty(); }));
    EXPECT_TRUE(faux.AttendreFin());
    EXPECT_EQ(faux.Appels(), QStringList{cir});
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("\" ") + cir
                  + QStringLiteral(" \"\r\rAucun programme du bureau n'ouvre ce type de fichier.\r( xdg-open: no "
                                   "method available for opening '")
                  + cir + QStringLiteral("' )"));
}

// A check with a fatal error writes nothing; its report stays on the page and
// its markers in the window until they are cleared.
TEST_F(VreTest, VerificationEchoueeEtEffacement)
{
    auto m = Creer();
    TChild* c = m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("double.dv5"), true));
    ASSERT_NE(c, nullptr);
    Declencher(*m, QStringLiteral("M450"));
    EXPECT_FALSE(c->Sch->ParamT.VerifOK);
    EXPECT_TRUE(QDir(OptionDossier.MK_RepNet).isEmpty());
    EXPECT_TRUE(RegleVerifiee());
    EXPECT_TRUE(Page().join(u'|').contains(QStringLiteral("R1"))) << Page().join(u'|').toStdString();
    ASSERT_GT(c->ListVRE.Count(), 0);
    EXPECT_EQ(Journal.Child, c);

    // A check again starts from a clean list, every sheet checked.
    const int nombre = c->ListVRE.Count();
    Declencher(*m, QStringLiteral("M420"));
    EXPECT_EQ(c->ListVRE.Count(), nombre);
    Declencher(*m, QStringLiteral("M430"));
    EXPECT_EQ(c->ListVRE.Count(), 0);
}

// Save As cancelled on a new document: no file command writes anything, and
// each still finishes its journal page.
TEST_F(VreTest, SauverSousAnnuleNeRienEcrit)
{
    auto m = Creer();
    Declencher(*m, QStringLiteral("ComFichierNouveauD"));
    ASSERT_EQ(m->Childs().size(), 1);
    TChild* c = m->Childs()[0];
    ASSERT_TRUE(c->GetNewFile());
    const QStringList avant = QDir::current().entryList(QDir::Files);
    TExecuteurScripte executeur([](QDialog& d) { EXPECT_NE(qobject_cast<QFileDialog*>(&d), nullptr); });
    for (const char* nom : {"M450", "M440", "dxBB455", "M460", "M470"}) {
        SCOPED_TRACE(nom);
        Journal.EffacerTout();
        Declencher(*m, QString::fromLatin1(nom));
        EXPECT_FALSE(Page().isEmpty());
        EXPECT_FALSE(RegleVerifiee());
    }
    EXPECT_EQ(executeur.NbDialogues, 5);
    EXPECT_TRUE(QDir(OptionDossier.MK_RepNet).isEmpty());
    EXPECT_TRUE(QDir(OptionDossier.DV_Ostrune).isEmpty());
    EXPECT_EQ(QDir::current().entryList(QDir::Files), avant);
}

// The layout program running: one message with the absolute path, nothing
// started.
TEST_F(VreTest, MelkarisDejaActive)
{
    QLocalServer serveur;
    ASSERT_TRUE(serveur.listen(ServeurMelkaris())) << serveur.errorString().toStdString();
    EXPECT_TRUE(ServeurMelkaris().startsWith(Runtime.path()));
    TOuvreurEnregistreur ouvreur;
    auto m = Creer();
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("diviseur.dv5"))), nullptr);
    Declencher(*m, QStringLiteral("M440"));

    ASSERT_TRUE(serveur.waitForNewConnection(5000));
    QLocalSocket* s = serveur.nextPendingConnection();
    ASSERT_NE(s, nullptr);
    QByteArray recu = s->readAll();
    while (s->state() == QLocalSocket::ConnectedState && s->waitForReadyRead(1000))
        recu += s->readAll();
    const QString tra = OptionDossier.MK_RepNet + QStringLiteral("diviseur.tra");
    EXPECT_EQ(recu, QByteArrayLiteral("1169\t") + tra.toUtf8() + '\n');
    EXPECT_FALSE(serveur.waitForNewConnection(100));
    EXPECT_TRUE(ouvreur.Demarrages.empty());
    EXPECT_TRUE(ouvreur.Urls.empty());
    const QStringList page = Page();
    const qsizetype i = page.indexOf(QStringLiteral("MELKARIS est déjà activé"));
    ASSERT_GE(i, 0) << page.join(u'|').toStdString();
    EXPECT_EQ(page.mid(i, 4),
              (QStringList{QStringLiteral("MELKARIS est déjà activé"), QStringLiteral("Envoi du nouveau fichier TRA"),
                           QStringLiteral("Utiliser si besoin la barre des tâches"),
                           QStringLiteral("du bureau pour basculer vers MELKARIS")}));
    EXPECT_FALSE(page.contains(QStringLiteral("Ligne de commande:")));
}

// Not running: the program is started with the path as its one argument,
// which no shell ever reads.
TEST_F(VreTest, MelkarisDemarreAvecLeChemin)
{
    auto m = Creer();
    OptionDossier.MK_RepNet = Dossier(QStringLiteral("a b \"c\" $(x) 'd'/"));
    const QString programme = OptionDossier.RepExe + QStringLiteral("melkaris");
    ProgrammeFactice(programme);
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("plan; $(x).dv5"))), nullptr);
    Declencher(*m, QStringLiteral("M440"));
    const QString tra = OptionDossier.MK_RepNet + QStringLiteral("plan; $(x).tra");
    EXPECT_TRUE(QFileInfo(tra).isFile());
    EXPECT_EQ(ArgumentsRecus(programme), QStringList{tra});
    const QStringList page = Page();
    const qsizetype i = page.indexOf(QStringLiteral("Activation de MELKARIS:"));
    ASSERT_GE(i, 0) << page.join(u'|').toStdString();
    EXPECT_EQ(page.mid(i + 1, 2),
              (QStringList{QStringLiteral("Ligne de commande:"), programme + QStringLiteral(" \"") + tra + u'"'}));
    EXPECT_TRUE(LignesRouges().isEmpty());
}

// Neither the program nor the desktop could open the file: the red lines.
TEST_F(VreTest, MelkarisAbsent)
{
    TOuvreurEnregistreur ouvreur;
    ouvreur.Reussite = false;
    auto m = Creer();
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("diviseur.dv5"))), nullptr);
    Declencher(*m, QStringLiteral("M440"));
    const QString programme = OptionDossier.RepExe + QStringLiteral("melkaris");
    const QString tra = OptionDossier.MK_RepNet + QStringLiteral("diviseur.tra");
    ASSERT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_EQ(ouvreur.Urls[0].toLocalFile(), tra);
    EXPECT_EQ(LignesRouges(), (QStringList{QStringLiteral("melkaris: Exécution impossible"),
                                           programme + QStringLiteral(": Fichier non trouvé"),
                                           QStringLiteral("A priori, Melkaris n'est pas installé dans le MEME "
                                                          "dossier que Dravolin"),
                                           QStringLiteral("(c:\\program file\\ferolane\\bin\\ par défaut)")}));
}

// The simulation program gets the command file (missing or not) and "-auto";
// without the program, its red lines.
TEST_F(VreTest, Ostrune)
{
    auto m = Creer();
    Options.Cir.UseFichierCommande = true;
    Options.Cir.CmdAuto = true;
    const QString doc = EcrireDiviseur(QStringLiteral("plan \"q\" $(x).dv5"));
    ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
    const QString cos = Chemin(QStringLiteral("plan \"q\" $(x).cos"));
    const QString programme = OptionDossier.DV_Ostrune + QStringLiteral("ostrune");

    Declencher(*m, QStringLiteral("M470"));
    EXPECT_TRUE(QFileInfo(Chemin(QStringLiteral("plan \"q\" $(x).cir"))).isFile());
    EXPECT_EQ(LignesRouges(), (QStringList{QStringLiteral("ostrune: Exécution impossible"),
                                           programme + QStringLiteral(": Fichier non trouvé"),
                                           QStringLiteral("(Revoir les options, onglet Dossier)"),
                                           cos + QStringLiteral(": Fichier non trouvé")}));

    ProgrammeFactice(programme);
    Declencher(*m, QStringLiteral("M470"));
    EXPECT_EQ(ArgumentsRecus(programme), (QStringList{cos, QStringLiteral("-auto")}));
    const QStringList page = Page();
    const qsizetype i = page.indexOf(QStringLiteral("Activation de Ostrune"));
    ASSERT_GE(i, 0) << page.join(u'|').toStdString();
    EXPECT_EQ(page.mid(i + 1, 2), (QStringList{QStringLiteral("Ligne de commande:"),
                                               programme + QStringLiteral(" \"") + cos + QStringLiteral("\" -auto")}));
    EXPECT_TRUE(LignesRouges().isEmpty());
    // Checked by the first run: this page is the command's own.
    EXPECT_TRUE(page.join(u'|').contains(QStringLiteral("Création d'un fichier CIR et lancement de Ostrnue")));
    EXPECT_FALSE(RegleVerifiee());
}

// The journal's locate links: anything but a message number does nothing; a
// number goes to its sheet, centres the message and blinks 12 times.
TEST_F(VreTest, LiensDuJournal)
{
    auto m = Creer();
    TChild* c = m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("double.dv5"), true));
    ASSERT_NE(c, nullptr);
    // Sheet 2 keeps a close view, so that its messages can be centred.
    c->ChangerFolio(1);
    ASSERT_TRUE(c->ChangerZoom(8, true, false));
    c->ChangerFolio(0);
    Declencher(*m, QStringLiteral("M420"));
    ASSERT_EQ(Journal.Child, c);
    const int nombre = c->ListVRE.Count();
    int surFeuille2 = -1;
    for (int i = 0; i < nombre; ++i)
        if (static_cast<const TVRE*>(c->ListVRE[i])->Folio == 1)
            surFeuille2 = i + 1;
    ASSERT_GT(surFeuille2, 0);
    const int h = c->PositionH();
    const int v = c->PositionV();
    for (const QString& lien : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-1"), QString(),
                                QString::number(nombre + 1), QStringLiteral("99999999999")}) {
        SCOPED_TRACE(lien.toStdString());
        Journal.Child->ClickDansJournal(lien);
        EXPECT_EQ(c->Sch->Dive.FActif, 0);
        EXPECT_FALSE(c->TimerVRE->isActive());
        EXPECT_EQ(c->PositionH(), h);
        EXPECT_EQ(c->PositionV(), v);
    }

    Journal.Child->ClickDansJournal(QString::number(surFeuille2));
    const auto* vre = static_cast<const TVRE*>(c->ListVRE[surFeuille2 - 1]);
    EXPECT_EQ(c->Sch->Dive.FActif, 1);
    TPoint p;
    c->SchemaVersEcran(vre->Pos, p);
    EXPECT_LE(std::abs(p.X - c->ClientWidth() / 2), 1) << "zoom " << c->Zoom;
    EXPECT_LE(std::abs(p.Y - c->ClientHeight() / 2), 1);
    EXPECT_TRUE(c->TimerVRE->isActive());
    EXPECT_EQ(c->TimerVRE->interval(), 500);
    EXPECT_EQ(MarqueVRE.Pos, vre->Pos);
    int ticks = 0;
    while (c->TimerVRE->isActive() && ticks < 20) {
        c->TimerVRETimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 12);
}

// The journal comes up with the report, above the editor, and leaves it the
// keys: Ctrl+Z and Ctrl+S pressed where the focus is undo and save.
TEST_F(VreTest, LeJournalLaisseLesTouchesALEditeur)
{
    auto m = Creer();
    THTMLJournal fenetre(Journal, m.get());
    TChild* c = m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("clavier.dv5")));
    ASSERT_NE(c, nullptr);
    m->activateWindow();
    c->SB->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), c->SB);
    c->Sauver(QStringLiteral("Essai"));
    ASSERT_TRUE(c->GetAnnuler().Valide());
    Declencher(*m, QStringLiteral("M420"));
    QApplication::processEvents();
    ASSERT_TRUE(RegleVerifiee());
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), m.get());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), m.get());
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(c->GetAnnuler().Valide());
    c->Dirty = true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
}

// The settings dialog from the menu: OK marks the document changed after its
// snapshot, so the next file command checks again; Cancel changes nothing.
TEST_F(VreTest, DialoguesDuMenu)
{
    auto m = Creer();
    TChild* c = m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("double.dv5"), true));
    ASSERT_NE(c, nullptr);
    c->ChangerFolio(1);
    c->Sch->ParamT.VerifOK = true;
    const TSetFolio setF = c->Sch->ParamT.SetF;
    {
        TExecuteurScripte executeur([](QDialog& d) {
            auto* dlg = qobject_cast<TDlg116*>(&d);
            ASSERT_NE(dlg, nullptr);
            // The "Feuille" page, then its first choice.
            QTreeWidgetItem* page = dlg->TV->topLevelItem(3);
            ASSERT_NE(page, nullptr);
            QTest::mouseClick(dlg->TV->viewport(), Qt::LeftButton, {}, dlg->TV->visualItemRect(page).center());
            QTest::mouseClick(dlg->RB100, Qt::LeftButton, {}, QPoint(8, dlg->RB100->height() / 2));
            EXPECT_TRUE(dlg->RB100->isChecked());
            QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
        });
        Declencher(*m, QStringLiteral("M410"));
        EXPECT_EQ(executeur.NbDialogues, 1);
    }
    EXPECT_EQ(c->Sch->ParamT.SetF, setF);
    EXPECT_FALSE(c->Sch->ParamT.FUnique);
    EXPECT_TRUE(c->Sch->ParamT.VerifOK);
    EXPECT_FALSE(c->GetAnnuler().Valide());
    {
        TExecuteurScripte executeur([](QDialog& d) {
            auto* dlg = qobject_cast<TDlg116*>(&d);
            ASSERT_NE(dlg, nullptr);
            // The "Feuille" page, then its first choice.
            QTreeWidgetItem* page = dlg->TV->topLevelItem(3);
            ASSERT_NE(page, nullptr);
            QTest::mouseClick(dlg->TV->viewport(), Qt::LeftButton, {}, dlg->TV->visualItemRect(page).center());
            QTest::mouseClick(dlg->RB100, Qt::LeftButton, {}, QPoint(8, dlg->RB100->height() / 2));
            EXPECT_TRUE(dlg->RB100->isChecked());
            QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
        });
        Declencher(*m, QStringLiteral("M410"));
    }
    EXPECT_TRUE(c->Sch->ParamT.FUnique);
    EXPECT_EQ(c->Sch->ParamT.FActif, 1);
    EXPECT_FALSE(c->Sch->ParamT.VerifOK);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(c->GetAnnuler().Valide());

    // The simulation commands of the active sheet.
    int folio = -1;
    {
        TExecuteurScripte executeur([&folio](QDialog& d) {
            auto* dlg = qobject_cast<TDlg132*>(&d);
            ASSERT_NE(dlg, nullptr);
            folio = dlg->FolioActif;
            QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
        });
        Declencher(*m, QStringLiteral("M411"));
    }
    EXPECT_EQ(folio, 1);
}

// With DRAVOLIN_CAPTURE naming a folder: the journal window after a failed
// check.
TEST_F(VreTest, CaptureJournal)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    auto m = Creer();
    THTMLJournal fenetre(Journal, m.get());
    ASSERT_NE(m->OuvrirSchemaAjuste(EcrireDiviseur(QStringLiteral("double.dv5"), true)), nullptr);
    Declencher(*m, QStringLiteral("M450"));
    fenetre.resize(900, 700);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QTest::qWait(200);
    Journal.AllerAuDebut();
    QTest::qWait(100);
    EXPECT_TRUE(fenetre.grab().save(dossier + QStringLiteral("/journal_vre_echec.png")));
    Journal.AllerALaFin();
    QTest::qWait(100);
    EXPECT_TRUE(fenetre.grab().save(dossier + QStringLiteral("/journal_vre_echec_fin.png")));
}

}  // namespace
