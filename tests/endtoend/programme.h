#pragma once

// The running program as the end-to-end tests see it: its main window, the
// outside world replaced (a user answering the dialogs and boxes, a desktop
// that records what it is asked to open or start, no printer), and the
// gestures of a user: a click on a toolbar button or through the menus, keys,
// clicks in the drawing area.

#include "editor/child.h"
#include "foundation/messages.h"
#include "shell/mdi.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace e2e {

/// The temporary tree every XDG folder of the run lies in.
QString& Racine();

/// What the outside saw and how the user answers. The dialogs and boxes are
/// answered by the scripts queued here, in order; without one a dialog is
/// cancelled with Escape, and a box gets Cancel, else No, else its default
/// button ("every question declined"), or its default button when
/// BoutonParDefaut is set.
struct TExterieur
{
    /// A dialog's script: it drives the shown dialog's widgets as a user and
    /// the dialog's result is returned.
    using TScript = std::function<void(QDialog&)>;
    std::deque<TScript> Scripts;
    /// The class name (and object name) of every dialog run, in order.
    QStringList Dialogues;

    std::vector<TDemandeMessage> Messages;
    std::deque<TModalResult> Reponses;
    bool BoutonParDefaut = false;

    /// Popup menus: the object name of each run; an answer queued here picks
    /// the action of that object name (or text), otherwise none is chosen.
    QStringList Menus;
    std::deque<QString> ChoixMenus;

    std::vector<QUrl> Urls;
    /// Program and arguments joined by spaces.
    QStringList Demarrages;
    /// The desktop tools' calls (xdg-mime and the like).
    QStringList OutilsBureau;

    /// Forgets what was seen and what was queued.
    void Vider();
    /// The texts of the boxes shown.
    QStringList Textes() const;
};

TExterieur& Exterieur();

/// The symbol library of the run, in the data folder where the program looks
/// by default: the folder "Passifs" holds two resistors ("Résistance",
/// "Résistance CMS"), pins at their origin and 12 mm to the right, a body
/// between them. Made by main() once the program has started on its empty
/// home (and installed its starter library there), before the tests run.
QString DossierBibliotheque();
void InstallerBibliotheque();

/// Replaces the outside of the running program; called once, on the first
/// turn of its event loop.
void InstallerExterieur();
/// Closes every document without saving and ends the program through its
/// Quit command.
void Quitter();

/// The program's main window.
TMDI& Fenetre();

/// Lets the event loop run until the condition holds; false when it still
/// does not after `ms` milliseconds.
template <class F>
bool Attendre(F condition, int ms = 10000)
{
    const QDeadlineTimer limite(ms);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

/// The condition holds all along `duree` milliseconds, the event loop running:
/// what the program or the window manager does at once is seen.
template <class F>
bool Reste(F condition, int duree)
{
    const QDeadlineTimer limite(duree);
    while (condition()) {
        if (limite.hasExpired())
            return true;
        QTest::qWait(10);
    }
    return false;
}

/// Gives a window of the program the keys, as a user takes them back with a
/// click on it, and waits until it has them (`ms` milliseconds at most); false
/// when it still does not. Asked again every half second meanwhile: a window
/// manager may give the keys to a window it maps after the request, and, while
/// a window transient for it has them, the request is the program's own focus
/// change, stamped with the time of the last event it read, which the X server
/// drops when the window manager's last change is stamped later (a window it
/// has just mapped); the request itself brings the program a newer time.
bool DonnerClavier(QWidget& AFenetre, int ms = 20000);

/// A click on an item as a user makes it: on its button when a visible
/// toolbar shows it, otherwise through the menu bar and its sub-menus. False
/// (with a test failure) when the item is missing, disabled or unreachable.
bool Cliquer(const QString& ANom);
/// The same item through the menus only.
bool CliquerMenu(const QString& ANom);
/// A key on the drawing area of the active editor window, else on the
/// focused widget.
void Touche(Qt::Key ATouche, Qt::KeyboardModifiers AModificateurs = Qt::NoModifier);
/// A key in a dialog a script drives, on the widget of the dialog that has
/// the focus, where the user's key goes.
void ToucheDialogue(QDialog& ADialogue, Qt::Key ATouche);
/// A change to the active document, as the user makes it: Feuille > Ajouter
/// une feuille, its dialog answered with Return. False when the menu has no
/// such entry enabled.
bool AjouterFeuilleParLeMenu();

/// Types a path into a file dialog's name field and presses Return, as a
/// user does; on a real display the name completion's list may be open, and
/// is closed first.
void ChoisirFichier(QDialog& ADialogue, const QString& AChemin);
/// File > Open through the toolbar button, AChemin chosen in the file
/// dialog: the editor window in front then, null when the button did not
/// run.
TChild* OuvrirParLeMenu(const QString& AChemin);

/// In a file dialog, the file's folder typed into the name field, then the
/// file clicked in the folder's list, as a user picks it (the dialog shows
/// its preview); the dialog stays open.
void CliquerFichierDansListe(QDialog& ADialogue, const QString& AFichier);

/// The active editor window.
TChild* Editeur();
/// Closes every editor window without saving (questions answered No).
void FermerTout();
/// A new blank document holding a resistor from its quick-symbol button (the
/// lists and the netlists want a symbol); it has no file yet. Null when any
/// step fails.
TChild* NouveauDocument();

/// The drawing area of an editor window in the model's coordinates.
class TZone
{
public:
    explicit TZone(TChild& AChild) : C(AChild) {}
    QPoint Pixel(TPoint P) const;
    /// The mouse to a point, in a few steps as a hand moves it.
    void Aller(TPoint P);
    void Clic(TPoint P, Qt::MouseButton ABouton = Qt::LeftButton, Qt::KeyboardModifiers AMod = Qt::NoModifier);
    void Presser(TPoint P, Qt::MouseButton ABouton = Qt::LeftButton);
    void Relacher(TPoint P, Qt::MouseButton ABouton = Qt::LeftButton);
    QWidget* Widget() const;

private:
    TChild& C;
};

/// The fixture of the end-to-end tests: each starts and ends with no
/// document open and nothing queued for the outside.
class ProgrammeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

/// With DRAVOLIN_CAPTURE naming a folder, a picture of the main window (or of
/// AFenetre) as "e2e_<name>.png" there; nothing otherwise.
void Capturer(const QString& ANom, QWidget* AFenetre = nullptr);

/// The same of the whole screen, the tool windows included.
void CapturerEcran(const QString& ANom);

/// The bytes of a file; empty when it cannot be read.
QByteArray Octets(const QString& AChemin);
/// Writes bytes to a file.
bool EcrireOctets(const QString& AChemin, const QByteArray& AOctets);
/// A new folder under the run's tree.
QString NouveauDossier(const QString& ANom);

/// The tests on generated one-sheet ladders (GenererSchemaFeuillesA4(1, 2, 3)),
/// opened through File > Open in a folder of their own.
class EchelleTest : public ProgrammeTest
{
protected:
    explicit EchelleTest(QString ANomDossier) : FNomDossier(std::move(ANomDossier)) {}
    void SetUp() override;

    /// Opens a ladder named ANom (AAvant changes it before it is written),
    /// at zoom 1 with the sheet's corner in view.
    TChild* Ouvrir(const QString& ANom, const std::function<void(TSchema&)>& AAvant = {});

    /// A rectangle drawn with the left button held, as the block tools take
    /// their part.
    static void Rectangle(TChild& C, TPoint A, TPoint B);

    /// The editor window made the active one by a click on its title bar.
    static void Activer(TChild& C);

    QString Dossier;

private:
    QString FNomDossier;
};

}  // namespace e2e
