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
//
// With --clavier-depart=non, =echap, =oui or =sans, the program starts with
// both tool windows shown by the options and a document of two sheets on its
// command line; the question about the documents' association comes and the
// user answers it with a click on « Non », with Escape or with Return (« Oui »:
// the association is written), or it is off. Then the tests of the start's
// keys run (demarrage.h).
//
// With --cadres, the tests of the windows' frames alone (test_cadres.cpp).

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
#include "foundation/ui/wait.h"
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
bool ModeClavierDepart = false;
bool ModeCadres = false;
/// The document of the start with "-ostrune".
QString DocumentOstrune;
/// The option for a run of the frames' tests alone (test_cadres.cpp).
constexpr const char* OptionCadres = "--cadres";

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

/// The question about the documents' association on screen: the box the user
/// must answer, once the window manager shows it in front with the keys.
QMessageBox* QuestionDepart()
{
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    TGestionnaireFenetres* wm = GestionnaireFenetres();
    if (!boite || !boite->isVisible() || !boite->text().contains(QStringLiteral("associer")) || !wm)
        return nullptr;
    const QWindow* natif = boite->windowHandle();
    const quint32 id = natif && natif->handle() ? quint32(natif->winId()) : 0;
    return id && wm->Active() == id ? boite : nullptr;
}

/// A user at a start with both tool windows shown: the question, when it is
/// on, answered as the run says; then, the document of the command line read
/// and no box left, the tests of the start's keys run (a minute at most). Each
/// look returns at once: the box's loop, in which it runs, goes on between
/// looks.
void RepondreDepart()
{
    static QElapsedTimer depuis;
    if (!depuis.isValid())
        depuis.start();
    TClavierDepartVu& vu = ClavierDepartVu();
    if (QMessageBox* boite = QuestionDepart(); boite && !vu.QuestionRepondue) {
        vu.QuestionRepondue = true;
        const TMDI& m = e2e::Fenetre();
        std::vector<quint32> outils;
        for (const QWidget* outil : {static_cast<const QWidget*>(m.ToolFol), static_cast<const QWidget*>(m.ToolSym)})
            if (IdX(outil))
                outils.push_back(IdX(outil));
        vu.FocusOutils = std::make_unique<TVeilleFocus>(outils);
        if (vu.Reponse == TReponseDepart::Non) {
            QTest::mouseClick(boite->button(QMessageBox::No), Qt::LeftButton);
        } else {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == boite ? focus : boite,
                            vu.Reponse == TReponseDepart::Oui ? Qt::Key_Return : Qt::Key_Escape);
        }
    }
    const TChild* c = e2e::Editeur();
    const bool lu = c && c->Sch && c->Sch->ListFo.Count() == 2 && !(Wait && Wait->isVisible());
    const bool repondue = vu.Reponse == TReponseDepart::SansQuestion || vu.QuestionRepondue;
    if ((lu && repondue && !QApplication::activeModalWidget()) || depuis.elapsed() >= 60000) {
        QTimer::singleShot(0, [] { ExecuterTests(); });
        return;
    }
    QTimer::singleShot(20, [] { RepondreDepart(); });
}

/// The window manager held back from the moment the wait window of the
/// start's read is going (the program has not hidden it yet) until the
/// question comes, as a loaded machine holds it: it takes the end of the wait
/// window, then the question, once the program has asked for both (10 s at
/// most).
class TGestionnaireRetenu final : public QObject
{
public:
    explicit TGestionnaireRetenu(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    // Never left held back: it could not end.
    ~TGestionnaireRetenu() override
    {
        if (FRetenu && GestionnaireFenetres())
            GestionnaireFenetres()->Lacher();
    }
    TGestionnaireRetenu(const TGestionnaireRetenu&) = delete;
    TGestionnaireRetenu& operator=(const TGestionnaireRetenu&) = delete;

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Show && objet->objectName() == u"Wait" && !FVeille) {
            const QWindow* natif = static_cast<QWidget*>(objet)->windowHandle();
            FVeille = natif != nullptr;
            if (natif)
                connect(natif, &QWindow::visibleChanged, this, [this](bool visible) {
                    if (visible || FRetenu || FLache)
                        return;
                    FRetenu = GestionnaireFenetres() && GestionnaireFenetres()->Retenir(10000);
                    QTimer::singleShot(10000, this, [this] { Lacher(); });
                });
        } else if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(objet)) {
            Lacher();
        }
        return false;
    }

private:
    void Lacher()
    {
        if (FRetenu && GestionnaireFenetres())
            GestionnaireFenetres()->Lacher();
        FRetenu = false;
        FLache = true;
        qApp->removeEventFilter(this);
    }

    bool FVeille = false;
    bool FRetenu = false;
    bool FLache = false;
};

/// A window manager that gives the symbol window the keys as it maps it, then
/// is held back a moment as a loaded machine holds it: the program's first
/// request for the keys, stamped with the last time it heard of, comes to the
/// window manager after that focus change, and the X server drops it.
class TFocusAuMappage final : public QObject
{
public:
    explicit TFocusAuMappage(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() != QEvent::Expose || !GestionnaireFenetres())
            return false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<TMDI*>(w);
                m && m->ToolSym && objet == m->ToolSym->windowHandle() && m->ToolSym->windowHandle()->isExposed()) {
                qApp->removeEventFilter(this);
                ClavierDepartVu().FocusDonneAuMappage = GestionnaireFenetres()->Retenir(1000);
                GestionnaireFenetres()->DonnerFocus(IdX(m->ToolSym));
            }
        return false;
    }
};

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

bool EcrireDocumentSansFil(const QString& AChemin, const QString& AFeuille = QStringLiteral("Feuille 1"),
                           bool ADeuxFeuilles = false);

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
    if (ModeClavierDepart) {
        ClavierDepartVu().DocumentEcrit = EcrireDocumentSansFil(DocumentOstrune, QStringLiteral("Feuille 1"), true);
        if (ClavierDepartVu().Reponse != TReponseDepart::SansQuestion && GestionnaireFenetres())
            new TGestionnaireRetenu(qApp);
        if (ClavierDepartVu().Reponse == TReponseDepart::SansQuestion && GestionnaireFenetres())
            new TFocusAuMappage(qApp);
    }
    if (ModeOstrune)
        QTimer::singleShot(0, [] { RegarderDemarrage(); });
    else if (ModeFermeture)
        QTimer::singleShot(0, [] { FermerParLeCadre(); });
    else if (ModePlaces)
        QTimer::singleShot(0, [] { LancerTestsPlaces(); });
    else if (ModeClavierDepart)
        QTimer::singleShot(0, [] { RepondreDepart(); });
    else
        QTimer::singleShot(0, [] { ExecuterTests(); });
}

/// A document with two resistors and two supplies, and not one wire: its
/// simulation netlist has fatal errors, which a box tells. Its first sheet is
/// named AFeuille; with ADeuxFeuilles an empty second sheet follows.
bool EcrireDocumentSansFil(const QString& AChemin, const QString& AFeuille, bool ADeuxFeuilles)
{
    exportessai::TDoc d;
    exportessai::Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(1000, 1000), TPoint(2000, 1000));
    exportessai::Dipole(d, QStringLiteral("R2"), QStringLiteral("10k"), TPoint(3000, 1000), TPoint(3000, 2000));
    exportessai::Alim(d, QStringLiteral("VCC"), QStringLiteral("10"), TPoint(5000, 500));
    exportessai::Alim(d, QStringLiteral("GND"), QString(), TPoint(5000, 2500));
    d.S.ListFo.Add(new TFolio(AFeuille, QStringLiteral("01"), 0, 0));
    if (ADeuxFeuilles)
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 0, 0));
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
        ModeCadres = ModeCadres || std::strcmp(argv[i], OptionCadres) == 0;
        if (std::strncmp(argv[i], OptionClavierDepart, std::strlen(OptionClavierDepart)) == 0) {
            ModeClavierDepart = true;
            const char* reponse = argv[i] + std::strlen(OptionClavierDepart);
            ClavierDepartVu().Reponse = std::strcmp(reponse, "non") == 0     ? TReponseDepart::Non
                                        : std::strcmp(reponse, "echap") == 0 ? TReponseDepart::Echap
                                        : std::strcmp(reponse, "oui") == 0   ? TReponseDepart::Oui
                                                                             : TReponseDepart::SansQuestion;
        }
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
    else if (ModeClavierDepart)
        ::testing::GTEST_FLAG(filter) = "ClavierDepart.*";
    else if (ModeCadres)
        ::testing::GTEST_FLAG(filter) = "Cadres.*";
    else if (ModePlaces)
        // Through the frame, the quit alone is new: the tool windows' test.
        ::testing::GTEST_FLAG(filter) = ModePlacesCadre ? "Places.LesFenetresOutils" : "Places.*";
    else if (filtre.find('-') == std::string::npos)
        ::testing::GTEST_FLAG(filter) = filtre + "-DemarrageOstrune.*:Fermeture.*:Places*:ClavierDepart.*:Cadres.*";
    else
        ::testing::GTEST_FLAG(filter) = filtre + ":DemarrageOstrune.*:Fermeture.*:Places*:ClavierDepart.*:Cadres.*";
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
        const bool question = ModeOstrune
                              || (ModeClavierDepart && ClavierDepartVu().Reponse != TReponseDepart::SansQuestion);
        const QByteArray texte = question ? "[Demarrage]\r\ndem_ext=1\r\n" : "[Demarrage]\r\ndem_ext=0\r\n";
        if (!options.open(QIODevice::WriteOnly) || options.write(texte) < 0)
            return 2;
        options.close();
        const TOutilsDepart outils = ModePlacesMontrees || ModeClavierDepart ? TOutilsDepart::Deux
                                     : ModePlacesCachees                     ? TOutilsDepart::Aucun
                                                                             : TOutilsDepart::Feuilles;
        if ((ModePlaces || ModeClavierDepart)
            && !PreparerPlaces(dossier, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(), outils))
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
    char* arguments[] = {argv[0], ModeOstrune || ModePlacesCachees || ModeClavierDepart ? chemin.data() : nullptr,
                         ModeOstrune ? ostrune : nullptr, nullptr};
    int nombre = ModeOstrune ? 3 : ModePlacesCachees || ModeClavierDepart ? 2 : 1;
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
