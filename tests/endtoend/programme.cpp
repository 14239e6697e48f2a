/*
 * Supplies the harness that end-to-end tests use to drive the running program as a user would.
 * InstallerExterieur swaps the program's outside services (dialogs, message boxes, popup menus,
 * file pickers, URLs, started programs, keyring, printer) for handlers that record each request in
 * the shared TExterieur and answer from its queues, consumed front first. The gesture helpers send
 * real QTest mouse and key events to the main window's toolbars, menus, dialogs and drawing area.
 * ProgrammeTest closes every document and empties those queues around each test and restores the
 * options captured at installation, so InstallerExterieur must run before any test.
 */
#include "programme.h"

#include "dialogs/imprimante.h"
#include "foundation/associationfichier.h"
#include "foundation/coffresecrets.h"
#include "foundation/fichiers.h"
#include "foundation/incidentsreglages.h"
#include "foundation/option.h"
#include "foundation/ui/dialoption.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/sauverimage.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/servicesshell.h"
#include "generateurschema.h"
#include "model/contour.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace e2e {

namespace {

/// The user's options as the program started with them.
TOption& OptionsDeDepart()
{
    // Built empty on the first call; InstallerExterieur copies the program's options into it once,
    // and every SetUp copies them back.
    static TOption o;
    return o;
}

/// No printer on this machine: the list is empty and no job can be made.
class TSansImprimante final : public IImprimante
{
public:
    QStringList Imprimantes() const override { return {}; }
    QString Nom() const override { return {}; }
    bool Decalages(TDecalagesImprimante&) const override { return false; }
    QString UriPeripherique() const override { return {}; }
    bool ChampsReglages(int&) const override { return false; }
    int Copies() const override { return 1; }
    TPrinterOrientation Orientation() const override { return poPortrait; }
    void SetOrientation(TPrinterOrientation) override {}
    QSize TaillePage() const override { return {}; }
    // No paint device is handed out, so any print job fails to start.
    QPagedPaintDevice* DebuterTravail(const QString&) override { return nullptr; }
    bool Configurer(QWidget*) override { return false; }
};

/// The desktop's keyring, in memory.
class TCoffreEssai final : public ICoffreSecrets
{
public:
    // A second write under the same name replaces the first; writing never fails.
    bool Ecrire(const QString& nom, const QString& secret) override
    {
        FSecrets[nom] = secret;
        return true;
    }
    // Returning nullopt for a missing name keeps it apart from a name stored with an empty secret.
    std::optional<QString> Lire(const QString& nom) override
    {
        if (!FSecrets.contains(nom))
            return std::nullopt;
        return FSecrets.value(nom);
    }
    // Erasing a name that was never written still reports success.
    bool Effacer(const QString& nom) override
    {
        FSecrets.remove(nom);
        return true;
    }

private:
    QMap<QString, QString> FSecrets;
};

// Cancel wins over No, and the default button is used only when the box offers neither. For
// example, Yes|No|Cancel gives mrCancel, Yes|No gives mrNo, and a lone OK gives ResultatParDefaut.
TModalResult Refus(TMsgDlgButtons b)
{
    if (b & mbCancel)
        return mrCancel;
    if (b & mbNo)
        return mrNo;
    return ResultatParDefaut(b);
}

// Records each dialog as "ClassName" or "ClassName/objectName", shows it, and lets the first
// queued script answer it, or presses Escape when no script is queued. It returns whatever result
// the dialog holds afterwards.
int ExecuterDialogue(QDialog& d)
{
    TExterieur& x = Exterieur();
    x.Dialogues << (QString::fromLatin1(d.metaObject()->className())
                    + (d.objectName().isEmpty() ? QString() : u'/' + d.objectName()));
    // Starting from Rejected means a script that never accepts the dialog yields Rejected, not a
    // leftover result from an earlier run of the same dialog.
    d.setResult(QDialog::Rejected);
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d)) << x.Dialogues.last().toStdString();
    if (!x.Scripts.empty()) {
        // The script leaves the queue before it runs, so a dialog it opens in turn takes the next
        // script and not this one again.
        TExterieur::TScript script = std::move(x.Scripts.front());
        x.Scripts.pop_front();
        script(d);
    } else {
        // The user closes the dialog with Escape.
        QTest::keyClick(&d, Qt::Key_Escape);
    }
    const int resultat = d.result();
    d.hide();
    return resultat;
}

}  // namespace

// The run's root folder, returned by reference so it can be assigned; it stays empty until
// something sets it.
QString& Racine()
{
    static QString r;
    return r;
}

QString DossierBibliotheque()
{
    // The trailing slash lets callers append a subfolder or file name directly.
    return Racine() + QStringLiteral("/maison/.local/share/Ferolane/sym_electronic/");
}

void InstallerBibliotheque()
{
    const QString dossier = DossierBibliotheque() + QStringLiteral("Passifs/");
    QDir().mkpath(dossier);
    // Both symbols are built the same way and differ only in file name.
    for (const QString& nom : {QStringLiteral("Résistance"), QStringLiteral("Résistance CMS")}) {
        std::unique_ptr<TSymbole> s(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
        const TPoint coins[] = {TPoint(300, -150), TPoint(900, -150), TPoint(900, 150), TPoint(300, 150)};
        // The (k + 1) % 4 index joins the last corner back to the first, so the four contours
        // close the rectangle from x 300 to 900 and y -150 to 150.
        for (int k = 0; k < 4; ++k)
            s->LCo.Add(new TContour(coins[k], coins[(k + 1) % 4]));
        s->EcrireFichierDepuisSymbole(dossier + nom + QStringLiteral(".xsy"));
    }
}

TExterieur& Exterieur()
{
    // Shared by every handler and test; Vider resets it between tests.
    static TExterieur x;
    return x;
}

// BoutonParDefaut goes back to false, so boxes are declined again unless a test asks otherwise.
void TExterieur::Vider()
{
    Scripts.clear();
    Dialogues.clear();
    Messages.clear();
    Reponses.clear();
    BoutonParDefaut = false;
    Menus.clear();
    ChoixMenus.clear();
    Urls.clear();
    Demarrages.clear();
    OutilsBureau.clear();
}

// Texts come in the order the boxes were shown.
QStringList TExterieur::Textes() const
{
    QStringList t;
    for (const TDemandeMessage& m : Messages)
        t << m.Texte;
    return t;
}

void InstallerExterieur()
{
    // Static objects stay alive for as long as the installed services may reach them.
    static TSansImprimante imprimante;
    static TGardeImprimante gardeImprimante(imprimante);
    static TCoffreEssai coffre;
    ServiceCoffreSecrets().Installer([] { return &coffre; });

    ServiceExecuteurModal().Installer(ExecuterDialogue);
    // Each popup takes one queued choice, matched by object name or by visible text. An empty
    // queue picks nothing. A choice with no match fails the test and also picks nothing, and it is
    // consumed either way.
    ServiceExecuteurMenu().Installer([](QMenu& menu, const QPoint&) -> QAction* {
        TExterieur& x = Exterieur();
        x.Menus << menu.objectName();
        if (x.ChoixMenus.empty())
            return nullptr;
        const QString choix = x.ChoixMenus.front();
        x.ChoixMenus.pop_front();
        for (QAction* a : menu.actions())
            if (a->objectName() == choix || a->text() == choix)
                return a;
        ADD_FAILURE() << "no item " << choix.toStdString() << " in the popup";
        return nullptr;
    });
    // A queued answer always comes first. Only once the queue is empty does BoutonParDefaut choose
    // between the default button and Refus.
    ServiceSinkMessage().Installer([](const TDemandeMessage& d) {
        TExterieur& x = Exterieur();
        x.Messages.push_back(d);
        if (!x.Reponses.empty()) {
            const TModalResult r = x.Reponses.front();
            x.Reponses.pop_front();
            return r;
        }
        return x.BoutonParDefaut ? ResultatParDefaut(d.Buttons) : Refus(d.Buttons);
    });
    ServiceOuvrirUrl().Installer([](const QUrl& url) {
        Exterieur().Urls.push_back(url);
        return true;
    });
    // trimmed() drops the trailing space left when there are no arguments. The working folder is
    // ignored.
    ServiceDemarrerProgramme().Installer([](const QString& p, const QStringList& a, const QString&) {
        Exterieur().Demarrages << (p + u' ' + a.join(u' ')).trimmed();
        return true;
    });
    // Reports exit code 0. Unlike Demarrages the entry is not trimmed, so a call without arguments
    // ends with a space.
    ServiceExecuteurOutilBureau().Installer([](const QString& p, const QStringList& a) {
        Exterieur().OutilsBureau << (p + u' ' + a.join(u' '));
        return 0;
    });
    ServiceLectureOutilBureau().Installer([](const QString& p, const QStringList& a, QString& sortie) {
        Exterieur().OutilsBureau << (p + u' ' + a.join(u' '));
        // Clearing the output leaves the caller reading nothing, as if the tool printed nothing.
        sortie.clear();
        return 0;
    });
    // The platform's own folder and file pickers would wait for a real user.
    ServiceChoisisseurDossier().Installer([](QWidget*, const QString& titre, const QString&) {
        // Each picker is logged under its own name (the folder picker with its title) and returns
        // an empty path.
        Exterieur().Dialogues << QStringLiteral("ChoisisseurDossier/") + titre;
        return QString();
    });
    ServiceChoisisseurEditeur().Installer([](QWidget*, const QString&, const QString&) {
        Exterieur().Dialogues << QStringLiteral("ChoisisseurEditeur");
        return QString();
    });
    ServiceChoixFichierImage().Installer([](QWidget*, const QString&, const QString&) {
        Exterieur().Dialogues << QStringLiteral("ChoixFichierImage");
        return QString();
    });
    ServiceChoixFichierJournal().Installer([](QWidget*, const QString&, const QString&) {
        Exterieur().Dialogues << QStringLiteral("ChoixFichierJournal");
        return QString();
    });

    // The main window is activated and pending events are processed before the options are
    // captured, so the capture holds the state the program settles into.
    Fenetre().activateWindow();
    QApplication::processEvents();
    OptionsDeDepart() = Options;
}

TMDI& Fenetre()
{
    // Finds the main window by searching the top-level widgets for the TMDI.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TMDI*>(w))
            return *m;
    std::abort();  // the program always has its main window
}

namespace {

/// The name completion's list of a file dialog, closed as Escape would.
void FermerCompletion()
{
    // Popups are hidden one at a time until none is active. The second loop also catches a
    // completer list that is visible but not the active popup.
    while (QWidget* liste = QApplication::activePopupWidget())
        liste->hide();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QCompleterPopup") || (w->isVisible() && w->windowFlags().testFlag(Qt::Popup)))
            w->hide();
}

}  // namespace

void ChoisirFichier(QDialog& ADialogue, const QString& AChemin)
{
    // Depends on the file dialog being Qt's own widget, which has a line edit named fileNameEdit;
    // ASSERT_NE returns early from this void function when it is absent.
    auto* nom = ADialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nom, nullptr);
    nom->clear();
    QTest::keyClicks(nom, AChemin);
    // The short wait lets the completion list appear, so it can be closed before Return is
    // pressed.
    QTest::qWait(20);
    FermerCompletion();
    QTest::keyClick(nom, Qt::Key_Return);
    // Under a real display the completion may still have taken the key.
    if (auto* f = qobject_cast<QFileDialog*>(&ADialogue); f && f->isVisible()) {
        f->selectFile(AChemin);
        static_cast<QDialog*>(f)->accept();
    }
}

void CliquerFichierDansListe(QDialog& ADialogue, const QString& AFichier)
{
    auto* nom = ADialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* liste = ADialogue.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_TRUE(nom && liste);
    // Typing the folder followed by a slash and pressing Return moves the dialog into that folder
    // without choosing a file.
    const QString dossier = QFileInfo(AFichier).absolutePath();
    nom->setFocus();
    nom->clear();
    QTest::keyClicks(nom, dossier + u'/');
    QTest::qWait(20);
    FermerCompletion();
    QTest::keyClick(nom, Qt::Key_Return);
    // Under a real display the completion may still have taken the key.
    if (auto* f = qobject_cast<QFileDialog*>(&ADialogue); f && QFileInfo(f->directory().path()) != QFileInfo(dossier))
        f->setDirectory(dossier);
    QModelIndex index;
    // The list's model may fill in after the folder changes, so rows are polled for up to 5 s
    // until one shows the file name.
    const bool vu = Attendre(
        [&] {
            const QAbstractItemModel* m = liste->model();
            for (int i = 0; m && i < m->rowCount(liste->rootIndex()); ++i) {
                const QModelIndex k = m->index(i, 0, liste->rootIndex());
                if (k.data().toString() == QFileInfo(AFichier).fileName()) {
                    index = k;
                    return true;
                }
            }
            return false;
        },
        5000);
    ASSERT_TRUE(vu) << "the file is not listed";
    // Scrolling first makes sure the row's visual rectangle is inside the viewport when it is
    // clicked.
    liste->scrollTo(index);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(index).center());
}

TChild* OuvrirParLeMenu(const QString& AChemin)
{
    // The script must be queued before the click, because the command runs its file dialog during
    // the click.
    Exterieur().Scripts.push_back([AChemin](QDialog& d) { ChoisirFichier(d, AChemin); });
    if (!Cliquer(QStringLiteral("ComFichierOuvrir")))
        return nullptr;
    return Editeur();
}

TChild* Editeur()
{
    return Fenetre().ChildActif();
}

void FermerTout()
{
    TExterieur& x = Exterieur();
    // Each pass closes the last window, for at most 10 passes. The No is pushed to the front so it
    // answers the save question ahead of anything queued. The clear afterwards also throws away
    // any answers the test had queued.
    for (int essai = 0; essai < 10 && !Fenetre().Childs().isEmpty(); ++essai) {
        TChild* c = Fenetre().Childs().constLast();
        x.Reponses.push_front(mrNo);  // "save the changes?" No
        // The editor sits inside a QMdiSubWindow somewhere up its parent chain; closing that
        // window is what the user's close button does.
        for (QWidget* w = c->parentWidget(); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->close();
                break;
            }
        QApplication::processEvents();
        x.Reponses.clear();
    }
    EXPECT_TRUE(Fenetre().Childs().isEmpty());
}

void Quitter()
{
    FermerTout();
    QAction* a = Fenetre().Element(QStringLiteral("ComFichierQuitter"));
    // Quit runs only if the action exists and is enabled.
    if (a && a->isEnabled())
        a->trigger();
}

namespace {

/// The chain of menus from the menu bar down to the item, outermost first.
QList<QMenu*> CheminMenus(QAction* a, QMenuBar*& barre)
{
    // Walks up from the item through the menus that hold it, at most 6 levels. It stops when a
    // menu action belongs to the main window's own menu bar, and returns an empty chain with barre
    // left null otherwise. For example, with an item in File > Recent, the first pass finds
    // Recent, the second finds File through Recent's menu action, and File's action lies in the
    // bar, giving [File, Recent].
    QList<QMenu*> chemin;
    barre = nullptr;
    QAction* courant = a;
    for (int profondeur = 0; profondeur < 6 && courant; ++profondeur) {
        QMenu* parent = nullptr;
        for (QObject* o : courant->associatedObjects()) {
            if (auto* b = qobject_cast<QMenuBar*>(o); b && b->window() == &Fenetre()) {
                barre = b;
                return chemin;
            }
            if (auto* m = qobject_cast<QMenu*>(o); m && !parent) {
                // The popups of the drawing area are no way down from the bar.
                if (m == Fenetre().dxBarPopupMenuAction || m == Fenetre().dxBarPopupMenuFeuille
                    || m == Fenetre().dxBarPopupMenuSymb)
                    continue;
                parent = m;
            }
        }
        // An action held by no menu, other than the skipped drawing-area popups, cannot be reached
        // from the bar.
        if (!parent)
            return {};
        chemin.prepend(parent);
        courant = parent->menuAction();
    }
    return {};
}

bool CliquerDansMenu(QAction* a)
{
    QMenuBar* barre = nullptr;
    const QList<QMenu*> chemin = CheminMenus(a, barre);
    if (!barre || chemin.isEmpty()) {
        ADD_FAILURE() << a->objectName().toStdString() << ": in no menu of the menu bar";
        return false;
    }
    // Opens the outermost menu by clicking its title in the bar, then waits up to 3 s for it to
    // show.
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(chemin[0]->menuAction()).center());
    if (!Attendre([&] { return chemin[0]->isVisible(); }, 3000)) {
        ADD_FAILURE() << chemin[0]->objectName().toStdString() << " did not open";
        return false;
    }
    for (int i = 1; i < chemin.size(); ++i) {
        QMenu* haut = chemin[i - 1];
        // Each sub-menu opens by hovering over its entry in the menu above and then clicking it.
        const QPoint centre = haut->actionGeometry(chemin[i]->menuAction()).center();
        QTest::mouseMove(haut, centre);
        QTest::mouseClick(haut, Qt::LeftButton, {}, centre);
        if (!Attendre([&] { return chemin[i]->isVisible(); }, 3000)) {
            ADD_FAILURE() << chemin[i]->objectName().toStdString() << " did not open";
            return false;
        }
    }
    QMenu* dernier = chemin.last();
    const QPoint centre = dernier->actionGeometry(a).center();
    QTest::mouseMove(dernier, centre);
    QTest::mouseClick(dernier, Qt::LeftButton, {}, centre);
    // A click that did not reach the item leaves the menus open: close them.
    if (QWidget* p = QApplication::activePopupWidget()) {
        ADD_FAILURE() << a->objectName().toStdString() << ": the menu stayed open";
        while ((p = QApplication::activePopupWidget()))
            p->close();
        return false;
    }
    return true;
}

}  // namespace

// Same checks as Cliquer, but it never tries a toolbar button.
bool CliquerMenu(const QString& ANom)
{
    QAction* a = Fenetre().Element(ANom);
    if (!a) {
        ADD_FAILURE() << ANom.toStdString() << ": no such item";
        return false;
    }
    if (!a->isEnabled()) {
        ADD_FAILURE() << ANom.toStdString() << ": disabled";
        return false;
    }
    return CliquerDansMenu(a);
}

bool Cliquer(const QString& ANom)
{
    QAction* a = Fenetre().Element(ANom);
    if (!a) {
        ADD_FAILURE() << ANom.toStdString() << ": no such item";
        return false;
    }
    if (!a->isEnabled()) {
        ADD_FAILURE() << ANom.toStdString() << ": disabled";
        return false;
    }
    // Tries every visible bar whose button for the action is enabled. It goes to the menus only
    // when no bar offers a reachable button.
    for (QToolBar* b : Fenetre().BarresOutils()) {
        if (!b->isVisible())
            continue;
        auto* bouton = qobject_cast<QToolButton*>(b->widgetForAction(a));
        if (!bouton || !bouton->isEnabled())
            continue;
        // A bar too short for its buttons keeps the last ones behind its
        // extension button: the user opens it first.
        QAbstractButton* extension = nullptr;
        // A hidden button counts only if the bar's extension button is visible and reveals it
        // within 2 s; otherwise the next bar is tried.
        if (!bouton->isVisible()) {
            extension = b->findChild<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (!extension || !extension->isVisible())
                continue;
            QTest::mouseClick(extension, Qt::LeftButton);
            if (!Attendre([&] { return bouton->isVisible(); }, 2000))
                continue;
        }
        QTest::mouseClick(bouton, Qt::LeftButton);
        // If the extension is still open and checked after the click, it is closed again so the
        // bar goes back to how the user found it.
        if (extension && extension->isVisible() && extension->isChecked())
            QTest::mouseClick(extension, Qt::LeftButton);
        return true;
    }
    return CliquerDansMenu(a);
}

bool DonnerClavier(QWidget& AFenetre, int ms)
{
    // The timer starts invalid, so the first pass asks for activation straight away; after that it
    // asks again every 500 ms. Success needs both Qt's active window and the platform's focus
    // window to be this one.
    QElapsedTimer demande;
    return Attendre(
        [&] {
            if (QApplication::activeWindow() == &AFenetre && QGuiApplication::focusWindow() == AFenetre.windowHandle())
                return true;
            if (!demande.isValid() || demande.elapsed() >= 500) {
                AFenetre.activateWindow();
                demande.start();
            }
            return false;
        },
        ms);
}

void Touche(Qt::Key ATouche, Qt::KeyboardModifiers AModificateurs)
{
    // The main window comes to the front first (a dialog just closed may have
    // left no window active), and the keys go to the drawing area of the
    // document, where the mouse is.
    // A hidden window may still hold the platform's focus (the wait window
    // after a file was read): the main window is then "active" through it as
    // its transient child, yet its shortcuts do not fire.
    EXPECT_TRUE(DonnerClavier(Fenetre()));
    // Prefers the active editor's drawing-area viewport, then the focused widget, then the active
    // window, and finally the main window.
    QWidget* w = Editeur() ? Editeur()->SB->viewport() : QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow() ? QApplication::activeWindow() : &Fenetre();
    QTest::keyClick(w, ATouche, AModificateurs);
}

void ToucheDialogue(QDialog& ADialogue, Qt::Key ATouche)
{
    QWidget* w = QApplication::focusWidget();
    // The key is sent only if focus is inside the dialog; otherwise the test fails and no key is
    // sent.
    if (!w || (w != &ADialogue && !ADialogue.isAncestorOf(w))) {
        ADD_FAILURE() << ADialogue.metaObject()->className() << ": the keys are not the dialog's";
        return;
    }
    QTest::keyClick(w, ATouche);
}

bool AjouterFeuilleParLeMenu()
{
    // The Return script goes in before the menu click, so the sheet dialog that the command opens
    // consumes it.
    Exterieur().Scripts.push_back([](QDialog& d) { ToucheDialogue(d, Qt::Key_Return); });
    return CliquerMenu(QStringLiteral("dxBB510"));
}

QPoint TZone::Pixel(TPoint P) const
{
    TPoint e;
    // Model coordinates are converted through the editor's own SchemaVersEcran, so zoom and
    // scrolling are taken into account.
    C.SchemaVersEcran(P, e);
    return QPoint(e.X, e.Y);
}

QWidget* TZone::Widget() const
{
    return C.SB->viewport();
}

void TZone::Aller(TPoint P)
{
    const QPoint d = C.PointSouris();
    const QPoint a = Pixel(P);
    // Four evenly spaced moves from where the editor last saw the mouse. Starting at (0,0) and
    // heading for (100,40), they land on (25,10), (50,20), (75,30) and (100,40); the multiply
    // comes before the integer divide.
    for (int k = 1; k <= 4; ++k)
        QTest::mouseMove(Widget(), d + (a - d) * k / 4);
}

void TZone::Clic(TPoint P, Qt::MouseButton ABouton, Qt::KeyboardModifiers AMod)
{
    // Moving first lets the editor see the hover that comes before the click.
    Aller(P);
    QTest::mouseClick(Widget(), ABouton, AMod, Pixel(P));
}

void TZone::Presser(TPoint P, Qt::MouseButton ABouton)
{
    Aller(P);
    QTest::mousePress(Widget(), ABouton, {}, Pixel(P));
}

void TZone::Relacher(TPoint P, Qt::MouseButton ABouton)
{
    // There is no move before the release; callers such as Rectangle bring the mouse to P first.
    QTest::mouseRelease(Widget(), ABouton, {}, Pixel(P));
}

void ProgrammeTest::SetUp()
{
    // The documents are closed before Vider, because FermerTout queues its own No answers; Vider
    // then drops anything still left.
    FermerTout();
    Exterieur().Vider();
    // What an earlier test could not write in the settings folder is told
    // once a run: each test is a run of its own there.
    OublierIncidentsReglages();
    // What an earlier test chose (the symbol size button, the unit, a zoom)
    // would be kept as a user's preference: each test starts from the
    // options the program started with.
    Options = OptionsDeDepart();
}

void ProgrammeTest::TearDown()
{
    // Any open popup holds the input and is closed first, so the editor windows can be closed
    // afterwards.
    while (QWidget* p = QApplication::activePopupWidget())
        p->close();
    FermerTout();
    Exterieur().Vider();
}

void Capturer(const QString& ANom, QWidget* AFenetre)
{
    // An unset or empty variable turns off every capture.
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        return;
    QDir().mkpath(dossier);
    QWidget* w = AFenetre ? AFenetre : &Fenetre();
    // Pending paints are handled first, so the picture shows the latest state.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(dossier + QStringLiteral("/e2e_") + ANom + QStringLiteral(".png")));
}

void CapturerEcran(const QString& ANom)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        return;
    QDir().mkpath(dossier);
    QApplication::processEvents();
    QScreen* ecran = Fenetre().screen();
    ASSERT_NE(ecran, nullptr);
    // grabWindow(0) takes the whole screen, so windows outside the main one are included.
    EXPECT_TRUE(ecran->grabWindow(0).save(dossier + QStringLiteral("/e2e_") + ANom + QStringLiteral(".png")));
}

QByteArray Octets(const QString& AChemin)
{
    QFile f(AChemin);
    // An unreadable file gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EcrireOctets(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
}

QString NouveauDossier(const QString& ANom)
{
    const QString d = Racine() + QStringLiteral("/essais/") + ANom;
    // Removing whatever was left by an earlier run means each test starts from an empty folder.
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d;
}

void EchelleTest::SetUp()
{
    ProgrammeTest::SetUp();
    // The folder is made only after the base SetUp has closed documents and reset options.
    Dossier = NouveauDossier(FNomDossier);
}

TChild* EchelleTest::Ouvrir(const QString& ANom, const std::function<void(TSchema&)>& AAvant)
{
    const QString doc = Dossier + u'/' + ANom + QStringLiteral(".dv5");
    {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        if (AAvant)
            AAvant(*s);
        s->FileName = doc;
        s->EcrireFichier();
    }
    TChild* c = OuvrirParLeMenu(doc);
    if (!c)
        return nullptr;
    // Zoom 1 and both scrollbars at 0 put the sheet's corner in view; processEvents lets the view
    // apply the change before the test clicks.
    EXPECT_TRUE(c->ChangerZoom(1, true, false));
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    return c;
}

void EchelleTest::Rectangle(TChild& C, TPoint A, TPoint B)
{
    TZone z(C);
    z.Presser(A);
    // A move through the midpoint turns the drag into real motion; from (0,0) to (1000,600) it
    // passes through (500,300).
    z.Aller(TPoint((A.X + B.X) / 2, (A.Y + B.Y) / 2));
    z.Aller(B);
    z.Relacher(B);
}

void EchelleTest::Activer(TChild& C)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(C.parentWidget());
    ASSERT_NE(sub, nullptr);
    // A click 6 px below the top edge, halfway across, lands on the sub-window's title bar; the
    // wait then confirms that this editor became the active one.
    QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 6));
    ASSERT_TRUE(Attendre([&] { return Editeur() == &C; }, 3000));
}

TChild* NouveauDocument()
{
    // New document, zoom 1 with the corner in view, then the quick-symbol button, one click at
    // (5200, 6000) to place it, and Escape to leave placing.
    if (!Cliquer(QStringLiteral("ComFichierNouveauD")))
        return nullptr;
    TChild* c = Editeur();
    if (!c || !c->ChangerZoom(1, true, false))
        return nullptr;
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    if (!Cliquer(QStringLiteral("dxBB301")))
        return nullptr;
    TZone(*c).Clic(TPoint(5200, 6000));
    Touche(Qt::Key_Escape);
    // Succeeds only when the sheet holds exactly one symbol and GetNewFile holds for the document.
    return c->Sch->ListS.Count() == 1 && c->GetNewFile() ? c : nullptr;
}

}  // namespace e2e
