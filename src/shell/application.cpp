#include "shell/application.h"

#include "dialogs/dialoguesdessins.h"
#include "dialogs/dialoguesfeuilles.h"
#include "dialogs/dialoguesmodifier.h"
#include "dialogs/dialoguesschema.h"
#include "dialogs/dialoguestextes.h"
#include "dialogs/dlg100.h"
#include "dialogs/dlg103.h"
#include "dialogs/dlg107.h"
#include "dialogs/dlg114.h"
#include "dialogs/dlg116.h"
#include "dialogs/dlg117.h"
#include "dialogs/dlg118.h"
#include "dialogs/dlg120.h"
#include "dialogs/dlg121.h"
#include "dialogs/dlg132.h"
#include "dialogs/dlg135.h"
#include "dialogs/impressionjournal.h"
#include "dialogs/imprimante.h"
#include "foundation/couleursperso.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/ui/connexionx11.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/messagesgui.h"
#include "foundation/ui/premierplanmodal.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/wait.h"
#include "foundation/version.h"
#include "schematic/schema.h"
#include "shell/coffretrousseau.h"
#include "shell/dlgenvoimail.h"
#include "shell/donneesdepart.h"
#include "shell/ftrad.h"
#include "shell/instanceunique.h"
#include "shell/mdi.h"
#include "shell/prevuedvb.h"
#include "shell/traductionsqt.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <signal.h>
#include <xcb/xcb.h>

namespace {

/// The signal sent with a write refused past the file-size limit: nothing to
/// do, the write itself fails with its error.
void SignalTailleFichier(int)
{
}

/// The document of the command line: an existing ".dv5" file, made absolute
/// (a later start hands it to an instance that runs elsewhere); empty when
/// there is none.
QString DocumentLigneCommande()
{
    QString fichier;
    if (!FichierLigneCommande(fichier, QStringLiteral(".dv5")))
        return QString();
    return QFileInfo(fichier).absoluteFilePath();
}

/// On X11, a window manager that follows the desktop's conventions runs on
/// the screen (the root window names its check window).
bool GestionnaireFenetresX11()
{
    xcb_connection_t* x = ConnexionX11();
    if (!x)
        return false;
    const xcb_atom_t verification = AtomeX11(x, "_NET_SUPPORTING_WM_CHECK");
    if (verification == XCB_ATOM_NONE)
        return false;
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, racine, verification, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool present = r && r->format == 32 && xcb_get_property_value_length(r) >= 4;
    std::free(r);
    return present;
}

/// The main window maximised. The normal size its frame's restore button
/// gives it back leaves room for the frame the window manager puts around
/// it: three quarters of the work area, centred, the frame's corner given
/// (the window inside is placed by the window manager), so that the title
/// bar and its buttons stay on the screen. A window manager may know no
/// normal place for a window it maps maximised, and give it back its
/// maximised frame: it is mapped at that place, then maximised. Without a
/// window manager nothing maximises it: it takes the work area itself.
void MontrerMaximisee(QWidget& AFenetre)
{
    const QScreen* ecran = AFenetre.screen();
    if (!ecran || !GestionnaireFenetresX11()) {
        if (ecran)
            AFenetre.setGeometry(ecran->availableGeometry());
        AFenetre.showMaximized();
        return;
    }
    const QRect zone = ecran->availableGeometry();
    const QSize normale(zone.width() * 3 / 4, zone.height() * 3 / 4);
    // Before the window system's window exists, the corner given is the
    // frame's.
    AFenetre.move(zone.x() + (zone.width() - normale.width()) / 2, zone.y() + (zone.height() - normale.height()) / 2);
    AFenetre.resize(normale);
    AFenetre.show();
    // Once the window manager has taken the map.
    QMetaObject::invokeMethod(
        &AFenetre,
        [fenetre = QPointer<QWidget>(&AFenetre)] {
            if (fenetre && fenetre->isVisible())
                fenetre->setWindowState(fenetre->windowState() | Qt::WindowMaximized);
        },
        Qt::QueuedConnection);
}

}  // namespace

int LancerApplication(int argc, char* argv[])
{
    // Past a file-size limit (ulimit -f) a write fails with "Fichier trop
    // grand" like any other, instead of the signal ending the program. The
    // signal is caught, not ignored: an ignored signal stays ignored in the
    // programs started from here (the simulator, the desktop's tools), which
    // would then go on with a cut output; a caught one is back at its default
    // action in them.
    struct sigaction taille = {};
    taille.sa_handler = SignalTailleFichier;
    sigemptyset(&taille.sa_mask);
    taille.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &taille, nullptr);
    AssurerDossierPersonnel();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DRAVOLIN"));
    QApplication::setOrganizationName(QStringLiteral("Ferolane"));
    // The symbol fonts, before anything measures or draws a text.
    ChargerPolicesProgramme();
    // The program speaks French: Qt's own texts too (the buttons of message
    // boxes, the file dialogs).
    const TTraductionsQt traductionsQt;

    // One instance per user and display: a later start hands its document
    // over, says so on its terminal and ends. When the first instance does
    // not answer, this start runs on its own with its document, and takes
    // the channel if it has come free.
    TInstanceUnique instance;
    bool premiere = instance.Acquerir();
    const QString document = DocumentLigneCommande();
    // A running program that moves its channel to another place meanwhile
    // is followed there, a few times at most.
    for (int essai = 0; !premiere && essai < 3; ++essai) {
        const TNomsInstance noms = instance.Noms();
        if (TInstanceUnique::Transmettre(noms, document)) {
            std::fputs(qPrintable(TexteRemise(document, EcranDuProgramme()) + u'\n'), stderr);
            return 0;
        }
        premiere = instance.Acquerir();
        if (instance.Noms().Serveur == noms.Serveur)
            break;
    }
    // Still held: the program that does not answer may be putting back a
    // library update at this moment; the start-up work on the shared data is
    // its own. A program of the user on another display may be doing the
    // same in the folders it works in: the work there is its own, and in
    // every folder when it does not tell them yet.
    const bool donneesDepart = premiere;
    ServiceDossierAutreProgramme().Installer([autres = instance.DossiersAutresProgrammes()](const QString& d) {
        return autres.Inconnus || DossierParmi(d, autres.Dossiers);
    });

    // What the units set up before any window.
    InitVersionLogiciel(TSoft::DV);
    InitialiserDossiers(TSoft::DV);
    InitialiserFichierCouleurPerso();
    InitOptions(OptionsDefaut);
    InstallerMessagesGui();
    // Dialogs and boxes open in front of the windows that stay on top.
    InstallerPremierPlanModal();
    InstallerAvisVerrouImpossible(instance);
    InstallerCoffreTrousseau();
    InstallerEnvoiParMail();
    InstallerImprimante();
    InstallerImpressionJournal();
    InstallerDialogueImprimer();
    InstallerDialogueParametreTransfert();
    InstallerDialogueCommandOstrune();
    InstallerDialogueLabel();
    InstallerDialogueEntreBus();
    InstallerDialoguesTextes();
    InstallerDialoguesModifier();
    InstallerDialoguesDessins();
    InstallerDialogueChercher();
    InstallerDialogueListeObjets();
    InstallerDialogueEditerSymboles();
    InstallerDialoguesFeuilles();
    InstallerDialoguesSchema();
    InstallerDialoguesBlocs();

    // The program-wide windows, the main window first.
    auto mdi = std::make_unique<TMDI>(nullptr, donneesDepart);
    ServiceOptionsProgramme().Installer([m = mdi.get()](int APage) { return m->MenuOption(APage); });
    CreerDlg120(mdi.get());
    CreerDialoguesSymbole(mdi.get());
    CreerDlg135(mdi.get());
    auto journal = std::make_unique<THTMLJournal>(Journal, mdi.get());
    HTMLJournal = journal.get();
    auto attente = std::make_unique<TWait>(mdi.get(), NomFichierIni(4));
    Wait = attente.get();
    // A report's header restarts the wait window's chronometer.
    InstallerChronometreJournal();
    ServiceActionLecture().Installer(ActionLectureAttente);
    ServiceProgressionLecture().Installer(ProgressionLectureAttente);
    // The translation form makes French the active language.
    auto traduction = std::make_unique<TFTrad>();

    mdi->BrancherInstance(instance);
    // The folders as the settings the main window read give them, followed
    // as they change: later starts on other displays leave them to this
    // program.
    QString reglages;
    try {
        reglages = QFileInfo(FichierMisesAJourEnCours()).path();
    } catch (const std::exception&) {
        // No settings folder: no update's list either.
    }
    instance.PublierDossiers([reglages] { return DossiersDonneesPartagees(reglages); });
    // A start that cannot listen lets the channel go (Ecouter). From now on
    // the program keeps its channel and its documents' locks in the first
    // place that serves.
    if (premiere)
        instance.Ecouter();
    instance.Veiller();

    MontrerMaximisee(*mdi);

    if (!document.isEmpty())
        ExecuterGarde([&] { mdi->OuvrirSchemaAjuste(document); });

    const int code = app.exec();
    LibererDlg120();
    Wait = nullptr;
    HTMLJournal = nullptr;
    traduction.reset();
    attente.reset();
    journal.reset();
    mdi.reset();
    TerminerFichierCouleurPerso();
    return code;
}
