// The program itself runs these tests, on an X display of their own with a
// window manager. main() starts openbox (or the one DRAVOLIN_WM names) on the
// display the executable's X server gives (DRAVOLIN_XVFB,
// support/ecranxvfb.h), gives the program a home
// of its own, starts it through the entry the dravolin executable uses and,
// once its event loop turns, runs the tests against its real windows. Nothing
// replaces its modal runs: its dialogs and boxes wait for the tests' gestures
// as they wait for a user's. The program then ends through its own Quit
// command.
//
// With --demarrage-ostrune, the program starts instead as from a simulation
// program's link: a document without a wire on its command line with
// "-ostrune", and the question about the documents' association still to
// ask. What its start shows is recorded (demarrage.h), then the tests of the
// start run on that record.
//
// With --fermeture, the user shows the journal and closes the main window
// through its frame: the program must end by itself (demarrage.h).
//
// Once the program has ended, the journal's placement it saved is checked
// against where a test left the journal (placejournal.h).
//
// With --places or --places-cadre, the program starts on the windows' places
// a previous run saved, its place tests run, and the user quits with Ctrl+Q
// or the main window's frame; what it saved is then checked (places.h). With
// --places-montrees or --places-cachees, the same with both tool windows
// shown by the options, or both hidden (that start opens a document given on
// its command line).

#include "demarrage.h"
#include "donneesessai.h"
#include "gestionnairefenetres.h"
#include "maisontemporaire.h"
#include "placejournal.h"
#include "places.h"
#include "programme.h"

#include "editor/child.h"
#include "foundation/inifile.h"
#include "foundation/ui/htmljournal.h"
#include "model/folio.h"
#include "schematic/schema.h"
#include "shell/application.h"
#include "shell/mdi.h"
#include "support/ecranxvfb.h"

#include "schematic/exportessai.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

int CodeTests = 1;
bool TestsLances = false;
bool ModeOstrune = false;
bool ModeFermeture = false;
bool ModePlaces = false;
bool ModePlacesCadre = false;
bool ModePlacesMontrees = false;
bool ModePlacesCachees = false;
/// The document of the start with "-ostrune".
QString DocumentOstrune;

void ExecuterTests()
{
    CodeTests = RUN_ALL_TESTS();
    // The documents the tests opened close without a question: the
    // outside is replaced for the end only.
    e2e::InstallerExterieur();
    e2e::Quitter();
    QCoreApplication::exit(CodeTests);
}

/// The modal windows on screen.
QList<QWidget*> Modales()
{
    QList<QWidget*> modales;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            modales << w;
    return modales;
}

/// A user at the start with "-ostrune": each box is read for a second, then
/// answered; once none came for three seconds (a minute at most), the tests
/// of the start run. Each look returns at once: the first box's loop, in
/// which it runs, goes on between looks.
void RegarderDemarrage()
{
    static QElapsedTimer depuis;
    static QElapsedTimer calme;
    static QPointer<QWidget> lue;
    static QElapsedTimer lecture;
    if (!depuis.isValid()) {
        depuis.start();
        calme.start();
    }
    TDemarrageVu& vu = DemarrageVu();
    const QList<QWidget*> modales = Modales();
    vu.EnMemeTempsAuPlus = std::max(vu.EnMemeTempsAuPlus, int(modales.size()));
    if (!modales.isEmpty()) {
        calme.restart();
        QWidget* devant = QApplication::activeModalWidget();
        if (devant && devant != lue) {
            lue = devant;
            lecture.start();
            auto* boite = qobject_cast<QMessageBox*>(devant);
            vu.Boites << (boite ? boite->text() : QString::fromLatin1(devant->metaObject()->className()));
        } else if (devant && lecture.elapsed() >= 1000) {
            if (auto* boite = qobject_cast<QMessageBox*>(devant)) {
                QAbstractButton* bouton = boite->button(QMessageBox::No);
                if (!bouton && !boite->buttons().isEmpty())
                    bouton = boite->buttons().constFirst();
                if (bouton)
                    QTest::mouseClick(bouton, Qt::LeftButton);
            } else {
                devant->close();
            }
        }
    }
    if ((calme.elapsed() >= 3000 && !vu.Boites.isEmpty()) || depuis.elapsed() >= 60000) {
        QTimer::singleShot(0, [] { ExecuterTests(); });
        return;
    }
    QTimer::singleShot(50, [] { RegarderDemarrage(); });
}

/// A user who shows the journal (Fenêtre > Afficher le journal) and closes
/// the main window with its frame's button. The program is given 30 seconds
/// to end by itself; then it is ended here, and its test fails.
void FermerParLeCadre()
{
    static QElapsedTimer depuis;
    if (!depuis.isValid())
        depuis.start();
    TFermetureVue& vu = FermetureVue();
    TMDI& m = e2e::Fenetre();
    TGestionnaireFenetres* wm = GestionnaireFenetres();
    if (!wm || !wm->Pret() || depuis.elapsed() >= 60000) {
        QCoreApplication::exit(4);
        return;
    }
    const QWindow* natif = m.windowHandle();
    const quint32 id = m.isVisible() && natif && natif->handle() ? quint32(natif->winId()) : 0;
    const std::vector<quint32> pile = wm->Pile();
    if (!id || std::find(pile.begin(), pile.end(), id) == pile.end()) {
        QTimer::singleShot(50, [] { FermerParLeCadre(); });
        return;
    }
    // A new document first: the Window menu's items serve a document.
    static int etape = 0;
    if (etape == 0) {
        etape = e2e::Cliquer(QStringLiteral("ComFichierNouveauD")) ? 1 : 3;
        QTimer::singleShot(50, [] { FermerParLeCadre(); });
        return;
    }
    if (etape == 1) {
        if (e2e::Editeur()) {
            etape = 2;
            vu.JournalMontre = e2e::CliquerMenu(QStringLiteral("M46"));
        }
        QTimer::singleShot(500, [] { FermerParLeCadre(); });
        return;
    }
    vu.JournalMontre = HTMLJournal && HTMLJournal->isVisible();
    vu.FermetureDemandee = true;
    vu.FinieSeule = true;
    wm->Fermer(id);
    QTimer::singleShot(30000, [] {
        FermetureVue().FinieSeule = false;
        QCoreApplication::exit(5);
    });
}

bool EcrireDocumentSansFil(const QString& AChemin, const QString& AFeuille = QStringLiteral("Feuille 1"));

/// The journal's placement saved at the end is where the user left it.
bool PlaceJournalSauvee()
{
    const TPlaceJournal& laissee = PlaceJournalLaissee();
    if (laissee.Place.isEmpty())
        return true;
    const TIniFile etat(laissee.FichierEtat);
    const QString section = QStringLiteral("HTMLJournal");
    const QRect sauvee(etat.ReadInteger(section, QStringLiteral("left"), -1),
                       etat.ReadInteger(section, QStringLiteral("top"), -1),
                       etat.ReadInteger(section, QStringLiteral("width"), -1),
                       etat.ReadInteger(section, QStringLiteral("height"), -1));
    if (sauvee == laissee.Place)
        return true;
    std::fprintf(
        stderr,
        "The journal's saved placement (left %d, top %d, width %d, height %d) is not where the user left it (left %d, top %d, width %d, height %d)\n",
        sauvee.x(), sauvee.y(), sauvee.width(), sauvee.height(), laissee.Place.x(), laissee.Place.y(),
        laissee.Place.width(), laissee.Place.height());
    return false;
}

/// The tests of the places, once the start is done: the document of its
/// command line read (its read turns the event loop, in which the tests
/// must not run), a minute at most.
void LancerTestsPlaces()
{
    static QElapsedTimer depuis;
    if (!depuis.isValid())
        depuis.start();
    const auto lu = [] {
        const TChild* c = e2e::Editeur();
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Wait" && w->isVisible())
                return false;
        return c && c->Sch && c->Sch->ListFo.Count() == 1 && c->Sch->GetFolio(0)->Nom == NomFeuilleLongue;
    };
    if (ModePlacesCachees && !lu() && depuis.elapsed() < 60000) {
        QTimer::singleShot(50, [] { LancerTestsPlaces(); });
        return;
    }
    CodeTests = RUN_ALL_TESTS();
    QuitterPlaces(ModePlacesCadre);
}

void LancerTests()
{
    if (TestsLances)
        return;
    TestsLances = true;
    // Written once the application exists (its texts measure their fonts),
    // before the start reads its command line.
    if (ModeOstrune)
        DemarrageVu().DocumentEcrit = EcrireDocumentSansFil(DocumentOstrune);
    if (ModePlacesCachees && !EcrireDocumentSansFil(DocumentOstrune, NomFeuilleLongue))
        std::fprintf(stderr, "The document of the start could not be written\n");
    if (ModeOstrune)
        QTimer::singleShot(0, [] { RegarderDemarrage(); });
    else if (ModeFermeture)
        QTimer::singleShot(0, [] { FermerParLeCadre(); });
    else if (ModePlaces)
        QTimer::singleShot(0, [] { LancerTestsPlaces(); });
    else
        QTimer::singleShot(0, [] { ExecuterTests(); });
}

/// A document with two resistors and two supplies, and not one wire: its
/// simulation netlist has fatal errors, which a box tells. Its one sheet is
/// named AFeuille.
bool EcrireDocumentSansFil(const QString& AChemin, const QString& AFeuille)
{
    exportessai::TDoc d;
    exportessai::Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(1000, 1000), TPoint(2000, 1000));
    exportessai::Dipole(d, QStringLiteral("R2"), QStringLiteral("10k"), TPoint(3000, 1000), TPoint(3000, 2000));
    exportessai::Alim(d, QStringLiteral("VCC"), QStringLiteral("10"), TPoint(5000, 500));
    exportessai::Alim(d, QStringLiteral("GND"), QString(), TPoint(5000, 2500));
    d.S.ListFo.Add(new TFolio(AFeuille, QStringLiteral("01"), 0, 0));
    d.S.FileName = AChemin;
    d.S.EcrireFichier();
    return QFileInfo::exists(AChemin);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(LancerTests)

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        ModeOstrune = ModeOstrune || std::strcmp(argv[i], OptionDemarrageOstrune) == 0;
        ModeFermeture = ModeFermeture || std::strcmp(argv[i], OptionFermeture) == 0;
        ModePlacesCadre = ModePlacesCadre || std::strcmp(argv[i], OptionPlacesCadre) == 0;
        ModePlacesMontrees = ModePlacesMontrees || std::strcmp(argv[i], OptionPlacesMontrees) == 0;
        ModePlacesCachees = ModePlacesCachees || std::strcmp(argv[i], OptionPlacesCachees) == 0;
        ModePlaces = ModePlaces || ModePlacesCadre || ModePlacesMontrees || ModePlacesCachees
                     || std::strcmp(argv[i], OptionPlaces) == 0;
    }
    // Each run its own tests.
    const std::string filtre = ::testing::GTEST_FLAG(filter);
    if (ModeOstrune)
        ::testing::GTEST_FLAG(filter) = "DemarrageOstrune.*";
    else if (ModeFermeture)
        ::testing::GTEST_FLAG(filter) = "Fermeture.*";
    else if (ModePlacesMontrees)
        ::testing::GTEST_FLAG(filter) = "PlacesMontrees.*";
    else if (ModePlacesCachees)
        ::testing::GTEST_FLAG(filter) = "PlacesCachees.*";
    else if (ModePlaces)
        // Through the frame, the quit alone is new: the tool windows' test.
        ::testing::GTEST_FLAG(filter) = ModePlacesCadre ? "Places.LesFenetresOutils" : "Places.*";
    else if (filtre.find('-') == std::string::npos)
        ::testing::GTEST_FLAG(filter) = filtre + "-DemarrageOstrune.*:Fermeture.*:Places*";
    else
        ::testing::GTEST_FLAG(filter) = filtre + ":DemarrageOstrune.*:Fermeture.*:Places*";
    qputenv("QT_SCALE_FACTOR", "1");
    // Never the user's display: without an X server of the tests' own the
    // program runs offscreen and the tests say they need one.
    if (!EcranXvfb.Demarre())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    if (!maison.isValid())
        return 2;
    InstallerMaisonTemporaire(maison.path(), "DravolinPremierPlan");
    e2e::Racine() = maison.path();
    // A user who has answered the start's question about the documents'
    // association: the tests' windows are the only ones a start shows.
    {
        const QString dossier = maison.path() + QStringLiteral("/maison/.config/Ferolane/");
        QDir().mkpath(dossier);
        QFile options(dossier + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() + QStringLiteral("_option.ini"));
        const QByteArray texte = ModeOstrune ? "[Demarrage]\r\ndem_ext=1\r\n" : "[Demarrage]\r\ndem_ext=0\r\n";
        if (!options.open(QIODevice::WriteOnly) || options.write(texte) < 0)
            return 2;
        options.close();
        const TOutilsDepart outils = ModePlacesMontrees  ? TOutilsDepart::Deux
                                     : ModePlacesCachees ? TOutilsDepart::Aucun
                                                         : TOutilsDepart::Feuilles;
        if (ModePlaces && !PreparerPlaces(dossier, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(), outils))
            return 2;
    }
    DocumentOstrune = maison.path() + QStringLiteral("/sansfil.dv5");
    // The window manager manages the program's windows from their first map.
    std::unique_ptr<TGestionnaireFenetres> gestionnaire;
    if (EcranXvfb.Demarre())
        gestionnaire = std::make_unique<TGestionnaireFenetres>();
    GestionnaireFenetres() = gestionnaire.get();

    std::signal(SIGXFSZ, SIG_DFL);
    QByteArray chemin = QFile::encodeName(DocumentOstrune);
    char ostrune[] = "-ostrune";
    char* arguments[] = {argv[0], ModeOstrune || ModePlacesCachees ? chemin.data() : nullptr,
                         ModeOstrune ? ostrune : nullptr, nullptr};
    int nombre = ModeOstrune ? 3 : ModePlacesCachees ? 2 : 1;
    const int codeProgramme = LancerApplication(nombre, arguments);
    GestionnaireFenetres() = nullptr;
    // The run that ends as a user ends it: its test reads what was seen.
    if (ModeFermeture)
        return RUN_ALL_TESTS();
    if (!TestsLances)
        return codeProgramme == 0 ? 3 : codeProgramme;
    if (ModePlaces) {
        const bool sauvees = PlacesSauvees();
        return CodeTests != 0 ? CodeTests : codeProgramme != 0 ? codeProgramme : sauvees ? 0 : 1;
    }
    const bool placeSauvee = PlaceJournalSauvee();
    return CodeTests != 0 ? CodeTests : placeSauvee ? 0 : 1;
}
