#include "shell/mdi.h"

#include "dialogs/dlg100.h"
#include "editor/child.h"
#include "editor/declaredv.h"
#include "foundation/associationfichier.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/filesearch.h"
#include "foundation/incidentsreglages.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/quandlibre.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "foundation/ui/connexionx11.h"
#include "foundation/ui/dialoption.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/iconesbarre.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/textesui.h"
#include "foundation/ui/wait.h"
#include "foundation/verroudocument.h"
#include "foundation/version.h"
#include "schematic/schema.h"
#include "shell/curseurs.h"
#include "shell/dlg119.h"
#include "shell/donneesdepart.h"
#include "shell/etatprogramme.h"
#include "shell/fenetrehint.h"
#include "shell/glyphes.h"
#include "shell/instanceunique.h"
#include "shell/personnaliser.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

/// The options keep whether the tool windows are on screen, for the next
/// start; as they were read while the start has not shown them yet.
void RetenirOutilsVisibles(const TToolFol* AToolFol, const TToolSym* AToolSym, bool AMontrerEnAttente)
{
    if (AMontrerEnAttente)
        return;
    if (AToolFol)
        Options.ToolFolVisible = AToolFol->isVisible();
    if (AToolSym)
        Options.ToolComVisible = AToolSym->isVisible();
}

/// A point of the work area's viewport lies on a shown document window.
bool SurUneFenetre(const QMdiArea& AZone, QPoint APoint)
{
    const QList<QMdiSubWindow*> fenetres = AZone.subWindowList();
    return std::any_of(fenetres.begin(), fenetres.end(),
                       [&](const QMdiSubWindow* w) { return w->isVisible() && w->geometry().contains(APoint); });
}

const QString ProprieteSansDocument = QStringLiteral("sansDocument");
const QString ProprieteChild = QStringLiteral("child");

constexpr int IndexMenuPrincipal = 9;
constexpr int IndexInformation = 10;
constexpr int IndexPremiereBarreRang2 = 5;
const QString SectionDisposition = QStringLiteral("Disposition");
const QString CleEtat = QStringLiteral("etat");
const QString CleElements = QStringLiteral("elements");
QString SectionBarre(const QString& nom)
{
    return QStringLiteral("Barre ") + nom;
}

const QString TexteAnnulerDefaut = QStringLiteral("Annuler la dernière action");

// The distributors' contact lines, stored scrambled (DecoderTexteCache); the
// last two lines are the e-mail address and the web site.
const char16_t* const ContactFaldren[] = {
    u"vohlfljrO#qhugodI",        u"vuhlohwD#vhg#h\u00ecood#:", u"hfqduI#0#qr|O#533<9",
    u"33#33#33#5:#73#=o\u00ecW", u"hospd{h1qhugodiCwurssxv",   u"hospd{h1qhugodi1zzz",
};
const char16_t* const ContactLemaroz[] = {
    u"qrlvxiilG#}rudphO",        u"vwqhlof#hflyuhV",         u"vuxhqqdW#vhg#ldxt#;4", u"hfqduI#0#hvxroxrW#33346",
    u"33#33#33#49#83#=o\u00ecW", u"hospd{h1}rudphoCwfdwqrf", u"hospd{h1}rudpho1zzz",
};

/// A text in relief at (x, y), its top-left corner: white, then black two
/// pixels up and left, then the work-area colour between them.
void TexteRelief(QPainter& p, const QFont& police, int x, int y, const QString& texte)
{
    p.setFont(police);
    const auto ecrire = [&](const QColor& c, int dx, int dy) {
        p.setPen(c);
        p.drawText(QRect(x + dx, y + dy, 4000, 400), Qt::AlignLeft | Qt::AlignTop, texte);
    };
    ecrire(Qt::white, 0, 0);
    ecrire(Qt::black, -2, -2);
    ecrire(CouleurVersQColor(CouleurSysteme(12)), -1, -1);
}

QLabel* CreerPanneau(const QString& nom, int largeur)
{
    auto* l = new QLabel;
    l->setObjectName(nom);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (largeur > 0)
        l->setMinimumWidth(largeur);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

QToolButton* CreerBoutonFeuille(const QString& nom, const QString& texte, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

/// Records a name at the head of three recent cases: a new name pushes the
/// others down; a name already listed changes places with slot 1.
void AjouterDernier(TTableauOption<QString, 1, 3>& cases, const QString& n)
{
    int trouve = 0;
    for (int i = 1; i <= 3; ++i)
        if (cases[i].compare(n, Qt::CaseInsensitive) == 0) {
            trouve = i;
            break;
        }
    if (trouve == 0) {
        cases[3] = cases[2];
        cases[2] = cases[1];
        cases[1] = n;
        return;
    }
    const QString ancien = cases[1];
    cases[1] = n;
    if (trouve != 1)
        cases[trouve] = ancien;
}
}  // namespace

// ---- the empty work area ----

TZoneMDI::TZoneMDI(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("ZoneMDI"));
}

QStringList TZoneMDI::LignesContact()
{
    QStringList lignes;
    const bool lemaroz = VersionLogiciel.Editeur == edLemaroz;
    const auto ajouter = [&](const auto& stockees) {
        const int n = int(std::size(stockees));
        for (int i = 0; i < n; ++i) {
            QString l = DecoderTexteCache(QString::fromUtf16(stockees[i]));
            if (i == n - 2)
                l.prepend(QStringLiteral("Mail: "));
            else if (i == n - 1)
                l.prepend(QStringLiteral("Web: "));
            lignes << l;
        }
    };
    if (lemaroz)
        ajouter(ContactLemaroz);
    else
        ajouter(ContactFaldren);
    return lignes;
}

void TZoneMDI::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    QFont titre(QStringLiteral("Arial"), 30, QFont::Bold, true);
    TexteRelief(p, titre, 50, 30, QStringLiteral("Dravolin"));
    QFont version(QStringLiteral("Arial"), 15, QFont::Bold);
    TexteRelief(p, version, 80, 80, TexteVersion(VersionLogiciel));
    p.setFont(QFont(QStringLiteral("Arial"), 10));
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    int y = 180;
    for (const QString& ligne : LignesContact()) {
        p.drawText(QRect(20, y, 4000, 20), Qt::AlignLeft | Qt::AlignTop, ligne);
        y += 20;
    }
}

// ---- creation and destruction ----

TMDI::TMDI(QWidget* parent, bool ADonneesDepart) : QMainWindow(parent), FDonneesDepart(ADonneesDepart)
{
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(QStringLiteral("Dravolin"));
    ZoneMDI = new TZoneMDI(this);
    setCentralWidget(ZoneMDI);
    connect(ZoneMDI, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (auto* c = sub ? qobject_cast<TChild*>(sub->widget()) : nullptr)
            ExecuterGarde([c] { c->FormActivate(); });
    });
    CreerBarres();
    CreerPageAccueil();
    FHint = new TFenetreHint(this);
    // The number entries of every dialog show their interval in the picture
    // hint; the filter passes everything else on.
    qApp->installEventFilter(this);
    // The designed captions of the zoom and snap sub-menus.
    SetBtnZoom(1);
    SetBtnAccro(1);
    ServiceMDIEditeur().Installer([this]() -> IMDIEditeur* { return this; });
    ServiceMDI().Installer([this]() -> IMDI* { return this; });
    ServiceEditeurActif().Installer([this] { return ChildActif(); });
    // A settings file that cannot be read or written is told once the
    // program is free, with the others noted by then.
    ServiceAnnonceIncidentsReglages().Installer([this] {
        AnnoncerQuandLibre(
            this, TGenreRapport::Boite, [] { ExecuterGarde([] { DireIncidentsReglages(); }); }, {},
            [this] { return FFermee; });
    });
    FormCreate();
}

TMDI::~TMDI()
{
    FormDestroy();
}

void TMDI::FormCreate()
{
    // The program's cursors, then the counters of new documents' names.
    ChargerCurseurs();
    CtrFichier = 0;
    CtrModele = 0;
    // A settings file that cannot be read or written is told once; the
    // program goes on with the values read or the defaults.
    ExecuterGarde([] { EcrireReglagesAutomatique([] { LireOptionDossier(TSoft::DV); }); });
    // The default folders of documents, blocks, backups, netlists and
    // footprints exist, so that the file dialogs start in them.
    CreerDossiersParDefaut(TSoft::DV);
    // A library update that did not finish is put back (or finished) first;
    // then a fresh account (or an emptied library) gets the starter symbols
    // and templates the program carries; a user's file is never replaced.
    // What was put back is reported once the program is free: a document
    // read at the start would replace the report. Not beside a first
    // instance that may be doing the same at this moment.
    if (FDonneesDepart)
        JournalRepriseMiseAJourQuandLibre(
            this, InstallerDonneesDepart(), [this] { return RemiseEnAttente(); }, [this] { return FFermee; });
    ExecuterGarde([] { EcrireReglagesAutomatique([] { ChargerOptions(); }); });
    // The file association is asked once the window is up, so that a second start can already
    // hand its document over while the question is on screen.
    QTimer::singleShot(0, this, [this] { DemanderAssociationQuandLibre(); });
    // The picture hints are the event filter's (MontrerHint).
    ChangerHint();
    // The quick-symbol buttons from the options.
    SetBtnPaletteSymbole();
    // The bar layout; without a layout file the designed layout stays.
    ExecuterGarde([this] { LireDisposition(); });
    // The settings files read later, so that one that cannot be read is told
    // with the others.
    ExecuterGarde([] { VerifierFichiersReglages(); });
    // The open dialog starts in the schematics folder.
    DernierDossierOuvert = OptionDossier.DV_RepSch;
    // The auto-save timer.
    ProgrammerTimer2();
    FenetreTimer2Active = false;
    // The symbol size button.
    ModifierSB312();
    // The caption offers to open the last file with a first click.
    const QString dernier = Options.ListeDernierFichier[1];
    if (PremierClicOuvreDernier && !dernier.isEmpty() && QFileInfo(dernier).isFile())
        setWindowTitle(QStringLiteral("Cliquer dans la fenêtre pour ouvrir le dernier fichier: ") + dernier);
    // The two shared blocks come with the block tools (EtatEditeur).
    // The status bar of no document; the timer that clears its message
    // panel.
    if (!ChildActif())
        InitBarreEtat();
    Timer1->start();
    // The work area paints itself (TZoneMDI); the menu bar is always
    // shown.
    menuBar()->setVisible(true);
    // Only the commands that work without a document.
    ShowItems(false);
    // The previews of the recent files.
    ApercuFichier_LireImageApercu();
    // The sheet and symbol tool windows; they bind to the active document in InitTool. Those the
    // options show come once the main window is on screen (MontrerOutilsDepart).
    ToolFol = new TToolFol(this);
    ToolSym = new TToolSym(this);
    FOutilsAMontrer = true;
}

namespace {

/// On X11, the pointer lies on the frame the window manager put around the
/// shown window `fenetre` (its title bar, a border), outside the window
/// itself: where a press that reaches no widget of the program is made.
bool PointeurSurCadre(const QWidget& fenetre)
{
    xcb_connection_t* x = ConnexionX11();
    const QWindow* natif = fenetre.windowHandle();
    if (!x || !natif || !natif->handle())
        return false;
    const auto id = xcb_window_t(natif->winId());
    // The frame: the window's ancestor that is a child of the root window.
    xcb_window_t cadre = id;
    xcb_window_t racine = XCB_WINDOW_NONE;
    for (;;) {
        xcb_query_tree_reply_t* arbre = xcb_query_tree_reply(x, xcb_query_tree(x, cadre), nullptr);
        const xcb_window_t parent = arbre ? arbre->parent : xcb_window_t(XCB_WINDOW_NONE);
        racine = arbre ? arbre->root : xcb_window_t(XCB_WINDOW_NONE);
        std::free(arbre);
        if (parent == XCB_WINDOW_NONE)
            return false;
        if (parent == racine)
            break;
        cadre = parent;
    }
    if (cadre == id)
        return false;
    xcb_query_pointer_reply_t* surRacine = xcb_query_pointer_reply(x, xcb_query_pointer(x, racine), nullptr);
    xcb_query_pointer_reply_t* surFenetre = xcb_query_pointer_reply(x, xcb_query_pointer(x, id), nullptr);
    xcb_get_geometry_reply_t* taille = xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr);
    const bool sur = surRacine && surFenetre && taille && surRacine->same_screen && surRacine->child == cadre
                     && !QRect(0, 0, taille->width, taille->height).contains(surFenetre->win_x, surFenetre->win_y);
    std::free(surRacine);
    std::free(surFenetre);
    std::free(taille);
    return sur;
}

/// On X11, tells the window manager whether the shown window takes the keys
/// from it (ICCCM: the input hint of WM_HINTS and the WM_TAKE_FOCUS protocol).
/// A window that takes none is never given them by the window manager.
void AccepterClavierX11(QWidget& fenetre, bool accepte)
{
    xcb_connection_t* x = ConnexionX11();
    const QWindow* natif = fenetre.windowHandle();
    if (!x || !natif || !natif->handle())
        return;
    const auto id = xcb_window_t(natif->winId());
    // Flags, input, and seven fields more.
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    std::vector<uint32_t> indications(9, 0);
    if (r && r->format == 32)
        std::copy_n(static_cast<const uint32_t*>(xcb_get_property_value(r)),
                    std::min<int>(9, xcb_get_property_value_length(r) / 4), indications.begin());
    std::free(r);
    indications[0] |= 1;  // InputHint
    indications[1] = accepte ? 1 : 0;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, indications.data());
    const xcb_atom_t protocoles = AtomeX11(x, "WM_PROTOCOLS");
    const xcb_atom_t prendre = AtomeX11(x, "WM_TAKE_FOCUS");
    r = xcb_get_property_reply(x, xcb_get_property(x, 0, id, protocoles, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (r && r->format == 32) {
        const auto* debut = static_cast<const uint32_t*>(xcb_get_property_value(r));
        std::vector<uint32_t> liste(debut, debut + xcb_get_property_value_length(r) / 4);
        std::erase(liste, prendre);
        if (accepte)
            liste.push_back(prendre);
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, protocoles, XCB_ATOM_ATOM, 32, uint32_t(liste.size()),
                            liste.data());
    }
    std::free(r);
    xcb_flush(x);
}

/// The keys are the main window's once the program has started, after the
/// windows the start shows in front (the question about the documents'
/// association, a report, the wait window of the command line's document) as
/// after a start without one. Some window managers give them to every window
/// they map, whatever it asks, and, when a window in front goes, to a tool
/// window: while a window of the program is in front, the tool windows take
/// no keys from the window manager, which gives them to the main window when
/// it goes, even while the answer's work holds the program (« Oui »: the
/// association written); a tool window given them as the window manager maps
/// it gives them back to the main window, and so does the last of the start's
/// boxes once answered. Until the user chooses where to work: a key or a
/// press outside the start's boxes (Alt+Tab begins with a key the main window
/// gets), a press on a tool window's frame, which reaches no widget (the
/// pointer is on the frame when the window manager gives that window the
/// keys), or a tool window activated through the window manager once it is
/// on screen (its button in a task bar, a pager, the window manager's list
/// of windows). Watches ten seconds at most from the end of the start's
/// boxes.
class TClavierDepart final : public QObject
{
public:
    TClavierDepart(QWidget& APrincipale, std::vector<QPointer<QWidget>> AOutils)
        : QObject(&APrincipale), FPrincipale(&APrincipale), FOutils(std::move(AOutils))
    {
        FFin.setSingleShot(true);
        FFin.setInterval(10000);
        connect(&FFin, &QTimer::timeout, this, &QObject::deleteLater);
        if (!QApplication::activeModalWidget())
            FFin.start();
        // A request the window manager overtook (a window it mapped after
        // it) or the X server dropped (stamped earlier than the window
        // manager's last focus change) is made again while a tool window
        // holds the keys.
        FRelance.setInterval(250);
        connect(&FRelance, &QTimer::timeout, this, [this] { Rendre(false); });
        FRelance.start();
        // The tool windows were just shown: not on screen yet.
        FSurEcran.resize(FOutils.size());
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && EstDevant(*w))
                FDevant.emplace_back(const_cast<QWidget*>(w));
        RetenirClavier();
        qApp->installEventFilter(this);
    }

    ~TClavierDepart() override
    {
        FDevant.clear();
        RetenirClavier();
    }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            // The user's own gesture, not the answer to a start's box.
            if (e->spontaneous() && !QApplication::activeModalWidget()) {
                // Pressed in a tool window: it keeps the keys, also when the
                // window manager's activation that came with the press was
                // taken back before the press was read.
                auto* w = objet->isWidgetType() ? static_cast<QWidget*>(objet)->window() : nullptr;
                if (w && EstOutil(w) && QApplication::activeWindow() != w)
                    w->activateWindow();
                Finir();
            }
            break;
        case QEvent::Show:
        case QEvent::Hide:
            if (objet->isWidgetType() && !e->spontaneous()) {
                auto* w = static_cast<QWidget*>(objet);
                if (EstDevant(*w))
                    Devant(*w, e->type() == QEvent::Show);
                if (w->isWindow() && w->isModal()) {
                    if (e->type() == QEvent::Show)
                        FFin.stop();
                    else
                        // Once the box has let go, and when it was the last.
                        QTimer::singleShot(0, this, [this] {
                            if (QApplication::activeModalWidget())
                                return;
                            Rendre(true);
                            FFin.start();
                        });
                }
            }
            break;
        case QEvent::Expose:
            // A tool window on screen: the window manager has mapped it.
            for (std::size_t i = 0; i < FOutils.size(); ++i)
                if (FOutils[i] && objet == FOutils[i]->windowHandle() && !FSurEcran[i].isValid()
                    && FOutils[i]->windowHandle()->isExposed())
                    FSurEcran[i].start();
            break;
        case QEvent::WindowActivate:
            if (!FFini && EstOutil(objet)) {
                if (PointeurSurCadre(*static_cast<QWidget*>(objet)) || !EnCoursDeMappage(objet))
                    Finir();
                else
                    // After the events already read: a press that came with
                    // the activation (the user's click in the tool window)
                    // keeps it.
                    QTimer::singleShot(0, this, [this] { Rendre(false); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool EstOutil(const QObject* objet) const
    {
        return std::ranges::any_of(FOutils, [objet](const QPointer<QWidget>& outil) {
            return objet && static_cast<const QObject*>(outil.data()) == objet;
        });
    }

    /// A window the program shows in front of the others (a box, a dialog,
    /// the wait window): a window of the ordinary kinds, modal or a
    /// secondary one, that does not stay on top.
    bool EstDevant(const QWidget& w) const
    {
        const Qt::WindowType genre = w.windowType();
        return w.isWindow() && &w != FPrincipale && !EstOutil(&w) && (genre == Qt::Window || genre == Qt::Dialog)
               && !(w.windowFlags() & Qt::WindowStaysOnTopHint) && (w.isModal() || w.parentWidget());
    }

    /// The window manager gives a tool window the keys on its own as it maps
    /// it: from its show until a moment after it is on screen. Later, only
    /// the user activates it through the window manager (the windows in front
    /// keep it from giving them to a tool window when they go).
    bool EnCoursDeMappage(const QObject* outil) const
    {
        for (std::size_t i = 0; i < FOutils.size(); ++i)
            if (FOutils[i] == outil)
                return !FSurEcran[i].isValid() || !FSurEcran[i].hasExpired(1000);
        return false;
    }

    void Devant(QWidget& fenetre, bool montree)
    {
        FDevant.erase(std::remove_if(FDevant.begin(), FDevant.end(),
                                     [&](const QPointer<QWidget>& w) { return !w || w == &fenetre; }),
                      FDevant.end());
        if (montree && !FFini)
            FDevant.emplace_back(&fenetre);
        // Hidden: the window manager is told after the window went, and it
        // has chosen where the keys go by then.
        RetenirClavier();
    }

    /// While a window is in front, the tool windows take no keys from the
    /// window manager.
    void RetenirClavier()
    {
        const bool retenir = !FDevant.empty();
        if (retenir == FClavierRetenu)
            return;
        FClavierRetenu = retenir;
        for (const QPointer<QWidget>& outil : FOutils)
            if (outil)
                AccepterClavierX11(*outil, !retenir);
    }

    /// The keys to the main window: taken back from a tool window that has
    /// them, or, after a box, whichever window has them.
    void Rendre(bool apresBoite)
    {
        if (FFini || !FPrincipale || !FPrincipale->isVisible() || QApplication::activeModalWidget())
            return;
        QWidget* active = QApplication::activeWindow();
        if (active != FPrincipale && (apresBoite || EstOutil(active)))
            FPrincipale->activateWindow();
    }

    void Finir()
    {
        if (FFini)
            return;
        FFini = true;
        FRelance.stop();
        deleteLater();
    }

    QPointer<QWidget> FPrincipale;
    std::vector<QPointer<QWidget>> FOutils;
    /// Since when each tool window is on screen.
    std::vector<QElapsedTimer> FSurEcran;
    /// The windows in front, shown and not hidden yet.
    std::vector<QPointer<QWidget>> FDevant;
    bool FClavierRetenu = false;
    QTimer FFin;
    QTimer FRelance;
    bool FFini = false;
};

}  // namespace

void TMDI::MontrerOutilsDepart()
{
    if (!FOutilsAMontrer)
        return;
    FOutilsAMontrer = false;
    if (FFermee)
        return;
    std::vector<QPointer<QWidget>> montres;
    // As the user's keys show them: the window manager knows the main
    // window by now, so it keeps them as its own, above it and under its
    // dialogs (a window mapped before the window it belongs to is taken for
    // nobody's by some window managers, for good). The keys stay with the
    // main window: the window manager is told not to give them to the tool
    // windows it maps now.
    for (QWidget* outil : {static_cast<QWidget*>(ToolFol), static_cast<QWidget*>(ToolSym)}) {
        if (!(outil == ToolFol ? Options.ToolFolVisible : Options.ToolComVisible))
            continue;
        outil->setAttribute(Qt::WA_ShowWithoutActivating);
        outil->show();
        outil->setAttribute(Qt::WA_ShowWithoutActivating, false);
        montres.emplace_back(outil);
    }
    if (!montres.empty())
        new TClavierDepart(*this, std::move(montres));
}

void TMDI::FormDestroy() noexcept
{
    // Windows still open agreed to close when the main window closed; they
    // go now, while the main window can still answer them.
    ExecuterGarde([this] {
        const auto subs = ZoneMDI->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow* sub : subs)
            delete sub;
    });
    if (SauverBarresEnSortie)
        ExecuterGarde([this] { EcrireReglagesAutomatique([this] { EcrireDisposition(); }); });
    if (Options.AfficherApercuMDI)
        ExecuterGarde([this] { ApercuFichier_EffacerAncien(); });
    // Closed, the main window took the tool windows down with it: their
    // visibility was stored as the close was accepted.
    if (!FFermee)
        RetenirOutilsVisibles(ToolFol, ToolSym, FOutilsAMontrer);
    ExecuterGarde([] { EcrireReglagesAutomatique([] { SauverOptions(); }); });
    // What the quit could not write, unless told already in this run: now,
    // in one box.
    ExecuterGarde([] { DireIncidentsReglages(); });
    ServiceAnnonceIncidentsReglages().Installer(nullptr);
    qApp->removeEventFilter(this);
    if (MDIEditeur() == this) {
        ServiceMDIEditeur().Installer(nullptr);
        ServiceEditeurActif().Installer(nullptr);
    }
    if (MDI() == this)
        ServiceMDI().Installer(nullptr);
}

void TMDI::CreerElements()
{
    GroupeModes = new QActionGroup(this);
    GroupeModes->setObjectName(QStringLiteral("GroupeModes"));
    GroupeModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QStringList& categories = Categories();
    for (const TCommande& cmd : Commandes()) {
        const QString nom = cmd.NomTexte();
        const QString titre = cmd.TitreTexte();
        const QString categorie = categories.at(cmd.Categorie);
        // The hint reads the caption without its accelerator marks.
        const QString hint = LegendeLisible(titre);
        QAction* a = nullptr;
        switch (cmd.Genre) {
        case gcSousMenu: {
            auto* menu = new QMenu(titre, this);
            menu->setObjectName(nom);
            FMenus.insert(nom, menu);
            a = menu->menuAction();
            DefinirElementBarre(a, cmd.Tag, nom, titre, hint, categorie, geSousMenu);
            break;
        }
        case gcListe: {
            auto* groupe = new QActionGroup(this);
            groupe->setObjectName(nom);
            groupe->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            FListes.insert(nom, groupe);
            // On a toolbar the list drops down from a button.
            auto* menu = new QMenu(titre, this);
            menu->setObjectName(nom);
            connect(menu, &QMenu::aboutToShow, this, [menu, groupe] {
                menu->clear();
                menu->addActions(groupe->actions());
            });
            a = menu->menuAction();
            DefinirElementBarre(a, cmd.Tag, nom, titre, hint, categorie, geListe);
            break;
        }
        case gcConteneur: {
            auto* w = new QWidgetAction(this);
            DefinirElementBarre(w, cmd.Tag, nom, titre, hint, categorie, geAutre);
            a = w;
            break;
        }
        default:
            a = new QAction(this);
            DefinirElementBarre(a, cmd.Tag, nom, titre, hint, categorie, cmd.Genre == gcStatique ? geAutre : geBouton);
            break;
        }
        if (cmd.Touche[0] != 0) {
            a->setShortcut(QKeySequence(QString::fromLatin1(cmd.Touche), QKeySequence::PortableText));
            // Shortcuts work wherever the item is placed, or not placed.
            addAction(a);
        }
        a->setProperty(qPrintable(ProprieteSansDocument), cmd.SansDocument);
        if (cmd.Genre == gcMode) {
            a->setCheckable(true);
            GroupeModes->addAction(a);
            FBoutonsMode << a;
        }
        if (cmd.Genre == gcStatique || cmd.EnAttente())
            a->setEnabled(false);
        if (CommandeAvecGlyphe(cmd))
            a->setIcon(GlypheCommande(nom));
        if (cmd.Genre == gcBouton || cmd.Genre == gcMode) {
            const TCommande* c = &cmd;
            connect(a, &QAction::triggered, this,
                    [this, c](bool coche) { ExecuterGarde([&] { Declencher(*c, coche); }); });
        }
        FParNom.insert(nom, a);
        FElements << a;
    }

    ComFichierOuvrir = Element(QStringLiteral("ComFichierOuvrir"));
    ComFichierSauver = Element(QStringLiteral("ComFichierSauver"));
    ComFichierQuitter = Element(QStringLiteral("ComFichierQuitter"));
    MAnnuler = Element(QStringLiteral("MAnnuler"));
    M62 = Element(QStringLiteral("M62"));
    MCopierMEF = Element(QStringLiteral("MCopierMEF"));
    for (int i = 0; i < 11; ++i)
        dxBB301_311[std::size_t(i)] = Element(QStringLiteral("dxBB%1").arg(301 + i));
    dxBB312 = Element(QStringLiteral("dxBB312"));
    dx250 = Element(QStringLiteral("dx250"));
    for (int i = 0; i < 3; ++i)
        MenuF[std::size_t(i)] = Element(QStringLiteral("MenuF%1").arg(i + 1));
    dx250->setToolTip(QStringLiteral("Unité: Mm ou cm"));
    dx250->setStatusTip(QStringLiteral("Unité: Mm ou cm"));
    dxBarSubItemZoom = Menu(QStringLiteral("dxBarSubItemZoom"));
    dxBarSubItemAccro = Menu(QStringLiteral("dxBarSubItemAccro"));
    dxBarListItemZoom = FListes.value(QStringLiteral("dxBarListItemZoom"));
    dxBarListItemAccro = FListes.value(QStringLiteral("dxBarListItemAccro"));
    dxBarListItemFolio = FListes.value(QStringLiteral("dxBarListItemFolio"));
    dxBarListItemFenetre = FListes.value(QStringLiteral("dxBarListItemFenetre"));
}

QAction* TMDI::Element(const QString& ANom) const
{
    return FParNom.value(ANom);
}

QMenu* TMDI::Menu(const QString& ANom) const
{
    return FMenus.value(ANom);
}

QToolBar* TMDI::Barre(int AIndex) const
{
    if (AIndex < 0 || AIndex >= NomsBarres().size() || AIndex == IndexMenuPrincipal)
        return nullptr;
    for (QToolBar* t : FBarres)
        if (t->objectName() == NomsBarres()[AIndex])
            return t;
    return nullptr;
}

QList<QToolBar*> TMDI::BarresOutils() const
{
    return FBarres;
}

void TMDI::RemplirMenu(QMenu* AMenu, const TPlace& APlace)
{
    for (const QString& nom : APlace.Elements()) {
        if (nom == u"/") {
            AMenu->addSeparator();
            continue;
        }
        if (QActionGroup* liste = FListes.value(nom)) {
            // A list shows its entries in the menu itself, as they are when
            // the menu opens.
            QAction* fin = AMenu->addSeparator();
            fin->setVisible(false);
            connect(AMenu, &QMenu::aboutToShow, this, [this, AMenu, liste, fin] {
                for (QAction* e : liste->actions())
                    AMenu->removeAction(e);
                AMenu->insertActions(fin, liste->actions());
                if (liste == dxBarListItemFenetre) {
                    const TChild* actif = ChildActif();
                    for (QAction* e : liste->actions())
                        e->setChecked(e->property(qPrintable(ProprieteChild)).value<QObject*>() == actif);
                }
            });
            continue;
        }
        if (QAction* a = Element(nom))
            AMenu->addAction(a);
    }
}

void TMDI::PreparerBoutonsBarre(QToolBar* ABarre)
{
    for (QAction* a : ABarre->actions())
        if (a->menu())
            if (auto* b = qobject_cast<QToolButton*>(ABarre->widgetForAction(a)))
                b->setPopupMode(QToolButton::InstantPopup);
}

void TMDI::CreerBarres()
{
    CreerElements();

    // Zoom and snap lists in their sub-menus.
    for (std::size_t i = 0; i < ZoomsPredefinis.size(); ++i) {
        auto* a = new QAction(QStringLiteral("x ") + ReelEnTexte(1, ZoomsPredefinis[i]), dxBarListItemZoom);
        a->setCheckable(true);
        a->setData(int(i));
        connect(a, &QAction::triggered, this, [this, i] {
            ExecuterGarde([this, i] {
                const double z = ZoomsPredefinis[i];
                SetBtnZoom(z);
                if (TChild* c = ChildActif()) {
                    auto cible = CibleChild(*c);
                    cible->ChangerZoom(z, false, true);
                    cible->MemoriserVueOld();
                }
            });
        });
    }
    for (std::size_t i = 0; i < PasAccroEditeur.size(); ++i) {
        auto* a = new QAction(ReelEnTexte(2, PasAccroEditeur[i] / 100.0) + QStringLiteral(" mm"), dxBarListItemAccro);
        a->setCheckable(true);
        a->setData(int(i));
        connect(a, &QAction::triggered, this, [this, i] {
            ExecuterGarde([this, i] {
                if (TChild* c = ChildActif())
                    CibleChild(*c)->ChangerAccro(int(i), true);
            });
        });
    }
    // The sheet list's entries are made by InitBtnListeFolio.
    connect(dxBarListItemFolio, &QActionGroup::triggered, this, [this](QAction* a) {
        ExecuterGarde([this, a] {
            if (TChild* c = ChildActif())
                CibleChild(*c)->ChangerFolio(a->data().toInt());
        });
    });

    // Menus, toolbars and popups as designed.
    const auto barreOutils = [this](const QString& nom, Qt::ToolBarArea zone) {
        auto* t = new QToolBar(nom, this);
        t->setObjectName(nom);
        // The small glyphs, drawn on a 16-pixel grid.
        t->setIconSize(QSize(16, 16));
        addToolBar(zone, t);
        FBarres << t;
        return t;
    };
    for (const TPlace& p : Places()) {
        switch (p.Genre) {
        case gpMenuPrincipal: {
            QMenuBar* barre = menuBar();
            barre->setObjectName(p.NomTexte());
            for (const QString& nom : p.Elements())
                if (QMenu* m = Menu(nom))
                    barre->addMenu(m);
            break;
        }
        case gpMenu:
            RemplirMenu(Menu(p.NomTexte()), p);
            break;
        case gpBarre: {
            const bool info = p.NomTexte() == NomsBarres()[IndexInformation];
            // The palettes of tools start on a second row.
            if (p.NomTexte() == NomsBarres()[IndexPremiereBarreRang2])
                addToolBarBreak(Qt::TopToolBarArea);
            QToolBar* t = barreOutils(p.NomTexte(), info ? Qt::BottomToolBarArea : Qt::TopToolBarArea);
            DefinirElementsBarre(t, p.Elements());
            break;
        }
        case gpPopup: {
            auto* m = new QMenu(this);
            m->setObjectName(p.NomTexte());
            FMenus.insert(p.NomTexte(), m);
            RemplirMenu(m, p);
            break;
        }
        }
    }
    dxBarPopupMenuAction = Menu(QStringLiteral("dxBarPopupMenuAction"));
    dxBarPopupMenuFeuille = Menu(QStringLiteral("dxBarPopupMenuFeuille"));
    dxBarPopupMenuSymb = Menu(QStringLiteral("dxBarPopupMenuSymb"));

    // The status panels in their containers on the information bar.
    Pan0 = CreerPanneau(QStringLiteral("Pan0"), 90);
    Pan1 = CreerPanneau(QStringLiteral("Pan1"), 90);
    Pan2 = CreerPanneau(QStringLiteral("Pan2"), 200);
    Pan2->setToolTip(QStringLiteral("Feuille visible"));
    Pan3 = CreerPanneau(QStringLiteral("Pan3"), 0);
    Pan3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* feuilles = new QWidget;
    auto* l = new QHBoxLayout(feuilles);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    SB1 = CreerBoutonFeuille(QStringLiteral("SB1"), QStringLiteral("|<"), QStringLiteral("Première feuille"));
    SB2 = CreerBoutonFeuille(QStringLiteral("SB2"), QStringLiteral("<"), QStringLiteral("Feuille précédente"));
    SB3 = CreerBoutonFeuille(QStringLiteral("SB3"), QStringLiteral(">"), QStringLiteral("Feuille suivante"));
    SB4 = CreerBoutonFeuille(QStringLiteral("SB4"), QStringLiteral(">|"), QStringLiteral("Dernière feuille"));
    int bouton = 1;
    for (QToolButton* b : {SB1, SB2, SB3, SB4}) {
        connect(b, &QToolButton::clicked, this, [this, bouton] { ExecuterGarde([&] { SB1Click(bouton); }); });
        ++bouton;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SB1, SB2, Pan2, SB3, SB4})
        l->addWidget(w);
    const std::pair<const char*, QWidget*> conteneurs[] = {
        {"dxBarControlContainerItem1", Pan0},
        {"dxBarControlContainerItem2", Pan1},
        {"dxBarControlContainerItem3", feuilles},
        {"dxBarControlContainerItem4", Pan3},
    };
    QToolBar* info = Barre(IndexInformation);
    for (const auto& [nom, w] : conteneurs) {
        auto* conteneur = static_cast<QWidgetAction*>(Element(QString::fromLatin1(nom)));
        conteneur->setDefaultWidget(w);
        // The action was placed before it had its widget.
        info->removeAction(conteneur);
        info->addAction(conteneur);
    }
    for (QLabel* p : {Pan0, Pan1, Pan2, Pan3})
        p->installEventFilter(this);

    // Timers
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { ExecuterGarde([this] { Timer1Timer(); }); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, [this] { ExecuterGarde([this] { Timer2Timer(); }); });
    FTimerRemises = new QTimer(this);
    FTimerRemises->setInterval(DelaiReessaiRemise);
    FTimerRemises->setSingleShot(true);
    connect(FTimerRemises, &QTimer::timeout, this, [this] { ExecuterGarde([this] { ServirDemandeAutreInstance(); }); });
}

void TMDI::DefinirElementsBarre(QToolBar* ABarre, const QStringList& ANoms)
{
    // Separators belong to their toolbar: the old ones go.
    for (QAction* a : ABarre->actions()) {
        ABarre->removeAction(a);
        if (a->isSeparator() && a->parent() == ABarre)
            delete a;
    }
    for (const QString& nom : ANoms) {
        if (nom == u"/") {
            ABarre->addSeparator();
            continue;
        }
        QAction* a = Element(nom);
        // A panel keeps its own place on the information bar.
        if (!a || (GenreElementBarre(a) == geAutre && ABarre->objectName() != NomsBarres()[IndexInformation]))
            continue;
        ABarre->addAction(a);
    }
    PreparerBoutonsBarre(ABarre);
    ChangerHint();
}

QStringList TMDI::ElementsDeBarre(const QToolBar* ABarre) const
{
    QStringList noms;
    for (const QAction* a : ABarre->actions())
        noms << (a->isSeparator() ? QStringLiteral("/") : a->objectName());
    return noms;
}

// ---- commands ----

void TMDI::Declencher(const TCommande& ACommande, bool ADown)
{
    QAction* a = Element(ACommande.NomTexte());
    switch (ACommande.Route) {
    case rcAucune:
        return;
    case rcMDI:
        if (ACommande.AttendAction() && !TerminerActionActive())
            return;
        if (ACommande.SurMDI)
            ACommande.SurMDI(*this);
        return;
    case rcDocument: {
        TChild* c = ChildActif();
        if (!c)
            return;
        // A document command may replace or free objects that the tool's
        // action under way holds (a carried block, a dragged wire): the
        // action ends first, and while it refuses the command waits.
        if (!TerminerActionActive())
            return;
        if (ACommande.SurChild)
            ACommande.SurChild(*CibleChild(*c));
        else if (ACommande.SurMDI)
            ACommande.SurMDI(*this);
        return;
    }
    case rcOutil: {
        TChild* c = ChildActif();
        if (!c) {
            // Nothing is stored and no button stays down.
            if (a && a->isCheckable())
                a->setChecked(false);
            return;
        }
        // A tool that changes the mode or the document ends the action under
        // way first, as a document command does, and waits while it will not
        // end (a carried symbol): the button pressed comes up again and the
        // mode's own stays down. The view tools and the document's
        // information act during the action.
        if (!ACommande.MontreSeulement() && !c->TerminerActionEnCours()) {
            PositionnerBoutonsMode(c->MDIState.Tag);
            MessageBarreEtat(TexteTerminerAction);
            return;
        }
        c->MDIState.Tag = ACommande.Tag;
        auto cible = CibleChild(*c);
        if (ACommande.Genre == gcMode)
            cible->BtnSB(ACommande.Tag, ADown, ACommande.Mode);
        else if (ACommande.SurChild)
            ACommande.SurChild(*cible);
        else
            cible->BtnSB(-1, ADown, mNul);
        return;
    }
    }
}

void TMDI::ComFichierNouveauVClick()
{
    const QString nom = QStringLiteral("Schéma ") + QString::number(CtrFichier);
    ++CtrFichier;
    const QString modele = OptionDossier.DV_RepMod + QStringLiteral("normal.dm5");
    if (QFileInfo(modele).isFile())
        CreerChild(2, nom, modele, false);
    else
        CreerChild(1, nom, QString(), false);
    RetablirTitre();
}

void TMDI::MenuFichierNouveau()
{
    TDlg119 dlg(this);
    dlg.FichierNormalDM5 = OptionDossier.DV_RepMod + QStringLiteral("normal.dm5");
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    switch (dlg.Choix()) {
    case 1:
    case 2:
    case 3: {
        const QString nom = QStringLiteral("Schéma ") + QString::number(CtrFichier);
        ++CtrFichier;
        const QString modele = OptionDossier.DV_RepMod + QStringLiteral("normal.dm5");
        if (dlg.Choix() == 1)
            CreerChild(1, nom, QString(), false);
        else if (dlg.Choix() == 2 && QFileInfo(modele).isFile())
            CreerChild(2, nom, modele, false);
        else if (dlg.Choix() == 2)
            CreerChild(1, nom, QString(), false);
        else if (!dlg.ModeleChoisi().isEmpty())
            CreerChild(2, nom, OptionDossier.DV_RepMod + dlg.ModeleChoisi(), false);
        break;
    }
    default: {
        const QString nom = QStringLiteral("Modèle ") + QString::number(CtrModele);
        ++CtrModele;
        CreerChild(4, nom, QString(), false);
        break;
    }
    }
    RetablirTitre();
}

void TMDI::SauverTous()
{
    for (TChild* c : Childs())
        CibleChild(*c)->MenuFichierSauver(true);
}

bool TMDI::TerminerActionActive()
{
    TChild* c = ChildActif();
    if (!c || c->TerminerActionEnCours())
        return true;
    MessageBarreEtat(TexteTerminerAction);
    return false;
}

void TMDI::FermerTous()
{
    const QList<TChild*> fenetres = Childs();
    for (TChild* c : fenetres)
        CibleChild(*c)->Fermer();
    // A window whose save waits for the action under way stays open; the
    // windows closed after it reset the status bar, so the reason (already
    // beeped) is shown again last.
    for (TChild* c : fenetres)
        if (Childs().contains(c) && c->GetFermetureAttendAction()) {
            AfficherBarreEtat(TexteTerminerAction);
            RedemarrerTimerMessage();
            break;
        }
}

void TMDI::MenuFichierOuvrir(const QString& AInitialDir)
{
    QFileDialog dlg(this, QStringLiteral("Ouvrir"));
    dlg.setObjectName(QStringLiteral("siOpenDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters(
        {QStringLiteral("Schéma Dravolin DV5 (*.dv5 *.DV5)"), QStringLiteral("Modèle Dravolin DM5 (*.dm5 *.DM5)")});
    dlg.setDefaultSuffix(QStringLiteral("dv5"));
    dlg.setDirectory(DossierInitialDialogue(AInitialDir, OptionDossier.DV_RepSch));
    if (ExecuterModal(dlg) != QDialog::Accepted) {
        RetablirTitre();
        return;
    }
    const QStringList fichiers = dlg.selectedFiles();
    if (!fichiers.isEmpty())
        DernierDossierOuvert = ExtraireDossier(fichiers.first());
    OuvrirFichiers(fichiers);
    RetablirTitre();
}

QStringList TMDI::FichiersOuverts() const
{
    QStringList ouverts;
    for (QAction* a : dxBarListItemFenetre->actions())
        ouverts << a->data().toString();
    return ouverts;
}

void TMDI::OuvrirFichiers(const QStringList& AFichiers)
{
    const QStringList ouverts = FichiersOuverts();
    for (const QString& f : AFichiers) {
        const QString ext = ExtraireExtension(f).toLower();
        // The lock is the route's from the question to the window.
        TVerrouDocument verrou;
        if (ext == u".dv5") {
            if (FichierDejaOuvert(ouverts, f, &verrou))
                return;
            if (TChild* c = CreerChild(3, f, QString(), true))
                c->Btn_VueEntier();
        } else if (ext == u".dm5" || ext == u".bak") {
            // A backup opens as a template does, on its own file, which a
            // save writes back: the same rule.
            if (FichierDejaOuvert(ouverts, f, &verrou))
                return;
            CreerChild(5, f, QString(), false);
        } else {
            AfficherMessageDlg(QStringLiteral("Format de fichier inconnu"), mtWarning, mbOK, 0);
        }
    }
}

TChild* TMDI::ChildActif() const
{
    QMdiSubWindow* sub = ZoneMDI->activeSubWindow();
    if (!sub) {
        // Offscreen or before the first activation: the newest window.
        const auto subs = ZoneMDI->subWindowList(QMdiArea::ActivationHistoryOrder);
        sub = subs.isEmpty() ? nullptr : subs.last();
    }
    return sub ? qobject_cast<TChild*>(sub->widget()) : nullptr;
}

QList<TChild*> TMDI::Childs() const
{
    QList<TChild*> l;
    for (QMdiSubWindow* sub : ZoneMDI->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<TChild*>(sub->widget()))
            l << c;
    return l;
}

TChild* TMDI::CreerChild(int Param, const QString& S1, const QString& S2, bool ajout)
{
    std::unique_ptr<TChild> nouveau;
    try {
        nouveau = std::make_unique<TChild>(nullptr, Param, S1, S2, ajout);
    } catch (const EDocumentIntrouvable&) {
        // Already told; nothing opens.
        return nullptr;
    } catch (...) {
        // A malformed document: its error is told and no window stays.
        SignalerErreurSlot(std::current_exception());
        return nullptr;
    }
    TChild* c = nouveau.release();
    QMdiSubWindow* sub = ZoneMDI->addSubWindow(c);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The window menu's "Close" takes the desktop's close keys, Ctrl+W on
    // Linux, which is "Copier Tout": a key with two owners does nothing. It
    // keeps those no command of the program holds (Ctrl+F4).
    if (QMenu* menu = sub->systemMenu()) {
        QList<QKeySequence> prises;
        for (const QAction* a : std::as_const(FElements))
            prises << a->shortcuts();
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> libres = a->shortcuts();
            if (libres.removeIf([&prises](const QKeySequence& k) { return prises.contains(k); }) > 0)
                a->setShortcuts(libres);
        }
    }
    sub->showMaximized();
    // The drawing area takes its size now, so that fitting the view sees it.
    if (QLayout* l = c->layout())
        l->activate();
    ZoneMDI->setActiveSubWindow(sub);
    return c;
}

TChild* TMDI::OuvrirSchemaAjuste(const QString& AFichier)
{
    // The command line's document may be open in another program, which
    // would not answer (frozen, busy) or could not be reached.
    TVerrouDocument verrou;
    if (FichierDejaOuvert(FichiersOuverts(), AFichier, &verrou)) {
        RetablirTitre();
        return nullptr;
    }
    TChild* c = CreerChild(3, AFichier, QString(), true);
    if (c)
        c->Btn_VueEntier();
    RetablirTitre();
    return c;
}

TChild* TMDI::ChildDuFichier(const QString& AFichier) const
{
    // The same file by another path (a link, "..", a hard link) counts too.
    for (TChild* c : Childs()) {
        // A new document has a name, not a file.
        if (c->GetNewFile() || c->Sch->FileName.isEmpty())
            continue;
        if (MemeFichier(c->Sch->FileName, AFichier))
            return c;
    }
    return nullptr;
}

void TMDI::BrancherInstance(TInstanceUnique& AInstance)
{
    connect(&AInstance, &TInstanceUnique::DemandeRecue, this,
            [this](const QString& chemin) { ExecuterGarde([&] { DemandeAutreInstance(chemin); }); });
    connect(this, &TMDI::FermetureAcceptee, &AInstance, &TInstanceUnique::Lacher);
}

void TMDI::DemandeAutreInstance(const QString& AFichier)
{
    ++FDemandesRecues;
    // The channel is let go with an accepted quit; nothing opens after it.
    if (FFermee)
        return;
    FRemises << AFichier;
    // Each new one says why it waits.
    FAttenteDite = false;
    ServirDemandeAutreInstance();
}

void TMDI::ServirDemandeAutreInstance()
{
    if (FRemises.isEmpty())
        return;
    // A window made once the quit is accepted would keep a program without
    // its main window alive, holding the documents' locks.
    if (FFermee) {
        FRemises.clear();
        FTimerRemises->stop();
        return;
    }
    // The quit's questions decide first: once they are answered, a document
    // that waits calls the quit off (closeEvent). Their box is hidden before
    // its loop ends, so the dialog's test alone would let one open there.
    if (FQuestionsQuitter) {
        FTimerRemises->start();
        return;
    }
    // A document read or written behind the wait window lets the event loop
    // turn: one opened then would open inside that work, a second window on
    // the document being read among them.
    if (Wait && Wait->isVisible()) {
        FTimerRemises->start();
        return;
    }
    // While a dialog holds the program the main window cannot make the new
    // document the active one, and its lists would go on describing the
    // other: the documents wait for the dialog's end. The timer looks again
    // too, for a dialog that goes without a result.
    if (auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (FDialogueAttendu != dialogue) {
            FDialogueAttendu = dialogue;
            connect(
                dialogue, &QDialog::finished, this,
                [this] {
                    FDialogueAttendu = nullptr;
                    ExecuterGarde([this] { ServirDemandeAutreInstance(); });
                },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        }
        FTimerRemises->start();
        return;
    }
    // A document handed over opens as File > Open does: after the action
    // under way in the active window, which a carried symbol holds until it
    // is put down or given back. It waits meanwhile, said in the status bar.
    if (RemiseEnAttente() && ChildActif() && !ChildActif()->TerminerActionEnCours()) {
        if (!std::exchange(FAttenteDite, true)) {
            MessageBarreEtat(TexteTerminerAction);
            VenirDevant();
        }
        FTimerRemises->start();
        return;
    }
    FTimerRemises->stop();
    for (const QString& fichier : std::exchange(FRemises, {}))
        if (!fichier.isEmpty())
            OuvrirRemise(fichier);
    VenirDevant();
}

void TMDI::OuvrirRemise(const QString& AFichier)
{
    // A second window on the same file would have each save drop the
    // other's work: the window that shows it comes forward instead.
    if (TChild* ouvert = ChildDuFichier(AFichier)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(ouvert->parentWidget())) {
            if (sub->isMinimized())
                sub->showMaximized();
            ZoneMDI->setActiveSubWindow(sub);
        }
        RetablirTitre();
    } else {
        OuvrirSchemaAjuste(AFichier);
    }
}

bool TMDI::RemiseEnAttente() const
{
    return std::any_of(FRemises.begin(), FRemises.end(), [](const QString& f) { return !f.isEmpty(); });
}

void TMDI::VenirDevant()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    raise();
    activateWindow();
}

bool TMDI::FormClose()
{
    const auto subs = ZoneMDI->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = subs.size() - 1; i >= 0; --i) {
        auto* c = qobject_cast<TChild*>(subs[i]->widget());
        if (c && c->Fermer() == caNone)
            return false;
    }
    Pan0->clear();
    Pan1->clear();
    return true;
}

void TMDI::closeEvent(QCloseEvent* e)
{
    const quint64 demandes = FDemandesRecues;
    bool accord = false;
    {
        const QScopedValueRollback<bool> questions(FQuestionsQuitter, true);
        ExecuterGarde([&] { accord = FormClose(); });
    }
    // A later start handed a document over while the quit asked its
    // questions, or its document still waits for the action it held back
    // to end (a carry given back just before the quit): it opens here, so
    // the quit is called off. The later start ended on our word; going on
    // would lose its document, or open it in a program without a window
    // that holds the channel and the documents' locks.
    if (accord && (FDemandesRecues != demandes || RemiseEnAttente()))
        accord = false;
    if (!accord) {
        e->ignore();
        return;
    }
    FFermee = true;
    // The main window hides the tool windows as it goes: as the user left
    // them, they are on screen now.
    RetenirOutilsVisibles(ToolFol, ToolSym, FOutilsAMontrer);
    FRemises.clear();
    FTimerRemises->stop();
    e->accept();
    emit FermetureAcceptee();
}

void TMDI::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Shown again after a quit that went through: open as before.
    FFermee = false;
    if (FMontree)
        return;
    FMontree = true;
    // The user's own glyphs, named after the items, replace the drawn ones.
    if (Options.IconeLang_FR)
        ExecuterGarde([this] { ChargerIconesBarre(FElements, PrefixeIconesPersonnelles()); });
}

// ---- timers ----

void TMDI::Timer1Timer()
{
    Pan3->clear();
    Timer1->stop();
}

void TMDI::Timer2Timer()
{
    // After the quit the documents the user chose not to save are on their
    // way out: none is saved now.
    TChild* c = FFermee ? nullptr : ChildActif();
    if (!c)
        return;
    // Each save shifts the numbered backups: an unchanged document is not
    // saved again. Nor while an action is under way or a dialog is open: a
    // dialog may be editing objects of the document. Nor inside a read or a
    // write behind the wait window, which lets the event loop turn: the next
    // tick saves.
    if (!c->Dirty || c->GetValide() || QApplication::activeModalWidget() || FenetreTimer2Active
        || (Wait && Wait->isVisible()))
        return;
    if (Options.Bak.Confirmer) {
        // The last auto-save of this document could not write it and said
        // why; while the file's or the folder's state still refuses the
        // write as it did, a "Oui" would only fail again. Any other cause
        // (no room, a size limit) may have gone: the question comes.
        if (c->EchecSauvegardeAutomatiqueDit())
            return;
        FenetreTimer2Active = true;
        const auto fin = qScopeGuard([this] { FenetreTimer2Active = false; });
        if (AfficherMessageDlg(QStringLiteral("Enregistrer automatiquement le fichier: \r") + c->Sch->FileName
                                   + QStringLiteral(" ?"),
                               mtConfirmation, mbYes | mbNo, 0)
            != mrYes)
            return;
        // The window may have gone while the question was on screen.
        if (!Childs().contains(c))
            return;
        // The user asked for this save: a failure is told again.
        const TChild::TSauvegardeAutomatique automatique(*c, true);
        CibleChild(*c)->MenuFichierSauver(false);
        return;
    }
    // Unattended: a file another program wrote is left to the user, and a
    // write that fails is told once, not in a box at every tick.
    const TChild::TSauvegardeAutomatique automatique(*c);
    CibleChild(*c)->MenuFichierSauver(false);
}

void TMDI::ProgrammerTimer2()
{
    // A period of 0 or less would save without end: it switches the
    // auto-save off, as does one too long for the timer.
    const int64_t ms = int64_t(Options.Bak.Minutes) * 60000;
    if (!Options.Bak.Auto || Options.Bak.Minutes <= 0 || ms > INT_MAX) {
        Timer2->stop();
        return;
    }
    Timer2->setInterval(int(ms));
    Timer2->start();
}

// ---- public operations ----

void TMDI::InitTool(TSchema* ASch, bool AInitCom, bool AInitFol)
{
    if (AInitCom && ToolSym)
        ToolSym->Init(ASch);
    if (AInitFol && ToolFol) {
        // The sheet window copies the sheet list, which a replaced document
        // (undo) may have left out of date.
        InitBtnListeFolio(ASch, true);
        ToolFol->Init_Liste(ASch);
    }
}

void TMDI::ForcerListeFolio()
{
    ForcerListeFolioAActualiser();
}

void TMDI::InitBtnListeFolio(TSchema* ASchema, bool AInitListe)
{
    if (!ASchema)
        return;
    const int n = ASchema->ListFo.Count();
    if (AInitListe && ListeFolioAActualiser(ASchema, int(dxBarListItemFolio->actions().size()))) {
        for (QAction* a : dxBarListItemFolio->actions())
            delete a;
        for (int i = 0; i < n; ++i) {
            auto* a = new QAction(TexteEnLegende(ASchema->TexteFolioPublic(i)), dxBarListItemFolio);
            a->setCheckable(true);
            a->setData(i);
        }
    }
    const int actif = ASchema->Dive.FActif;
    const auto entrees = dxBarListItemFolio->actions();
    for (qsizetype i = 0; i < entrees.size(); ++i)
        entrees[i]->setChecked(i == actif);
    Pan2->setText(ASchema->TexteFolioVisible(0));
    Pan2->repaint();
}

void TMDI::SetBtnZoom(double AZoom)
{
    const QString texte = QStringLiteral("x ") + ReelEnTexte(AZoom < 10 ? 1 : 0, AZoom);
    dxBarSubItemZoom->setTitle(texte);
    dxBarSubItemZoom->menuAction()->setText(texte);
    const auto entrees = dxBarListItemZoom->actions();
    for (qsizetype i = 0; i < entrees.size(); ++i)
        entrees[i]->setChecked(ZoomsPredefinis[std::size_t(i)] == AZoom);
}

void TMDI::SetBtnAccro(int AIndex)
{
    const int pas = PasAccro(AIndex);
    const QString texte = QStringLiteral("Ac: ") + ReelEnTexte(2, pas / 100.0) + QStringLiteral(" mm");
    dxBarSubItemAccro->setTitle(texte);
    dxBarSubItemAccro->menuAction()->setText(texte);
    dxBarSubItemAccro->menuAction()->setToolTip(QStringLiteral("Accrochage des objets sur la grille"));
    dxBarSubItemAccro->menuAction()->setStatusTip(QStringLiteral("Accrochage des objets sur la grille"));
    const auto entrees = dxBarListItemAccro->actions();
    for (qsizetype i = 0; i < entrees.size(); ++i)
        entrees[i]->setChecked(i == AIndex);
}

void TMDI::ShowItems(bool AShow)
{
    setUpdatesEnabled(false);
    for (QAction* a : FElements) {
        const TCommande* c = CommandeNommee(a->objectName());
        if (!c || (c->Genre != gcBouton && c->Genre != gcMode))
            continue;
        // An item waiting for its method stays disabled.
        a->setEnabled(!c->EnAttente() && (AShow || c->SansDocument));
    }
    // Paste waits for a part copied or cut.
    if (M62)
        M62->setEnabled(AShow && EtatEditeur.BlocPressePapier->Valide);
    dxBarSubItemZoom->menuAction()->setEnabled(AShow);
    dxBarSubItemAccro->menuAction()->setEnabled(AShow);
    InitMenuFichier();
    InitDernierDossier();
    for (QToolButton* b : {SB1, SB2, SB3, SB4})
        b->setEnabled(AShow);
    setUpdatesEnabled(true);
}

void TMDI::ReleverTousLesBouton()
{
    for (QAction* a : FBoutonsMode)
        a->setChecked(false);
}

void TMDI::PositionnerBoutonsMode(int ATag)
{
    for (QAction* a : FBoutonsMode)
        a->setChecked(ATag >= 0 && TagElementBarre(a) == ATag);
}

void TMDI::ActiverBoutonSauver(bool AActif)
{
    ComFichierSauver->setEnabled(AActif);
}

void TMDI::ActualiserBoutonAnnuler(bool AValide, const QString& ALegende)
{
    const TCommande* c = CommandeNommee(u"MAnnuler");
    MAnnuler->setEnabled(AValide && c && !c->EnAttente());
    // The menu reads the name of the operation (a dialog's caption, which may
    // hold an "&") as it is; the hints show their text unchanged.
    MAnnuler->setText(TexteEnLegende(ALegende));
    MAnnuler->setToolTip(ALegende);
    MAnnuler->setStatusTip(ALegende);
}

void TMDI::AjouterFenetreListe(TChild* AChild, const QString& ANom)
{
    // The entry shows the name; its data keeps it as it is, for the
    // question of a file already open.
    auto* a = new QAction(TexteEnLegende(ANom), dxBarListItemFenetre);
    a->setData(ANom);
    a->setCheckable(true);
    a->setProperty(qPrintable(ProprieteChild), QVariant::fromValue(static_cast<QObject*>(AChild)));
    connect(a, &QAction::triggered, this, [this, AChild] {
        for (QMdiSubWindow* sub : ZoneMDI->subWindowList())
            if (sub->widget() == AChild)
                ZoneMDI->setActiveSubWindow(sub);
    });
}

void TMDI::EnleverFenetreListe(TChild* AChild)
{
    // The tool windows let go of a closing window's document.
    const TSchema* sch = AChild ? AChild->Sch.get() : nullptr;
    if ((ToolSym && ToolSym->Sch && ToolSym->Sch == sch) || (ToolFol && ToolFol->Sch && ToolFol->Sch == sch))
        InitTool(nullptr, true, true);
    for (QAction* a : dxBarListItemFenetre->actions())
        if (a->property(qPrintable(ProprieteChild)).value<QObject*>() == AChild)
            delete a;
}

void TMDI::ActualiserListeFenetre(TChild* AChild, const QString& ANom)
{
    for (QAction* a : dxBarListItemFenetre->actions())
        if (a->property(qPrintable(ProprieteChild)).value<QObject*>() == AChild) {
            a->setText(TexteEnLegende(ANom));
            a->setData(ANom);
        }
}

void TMDI::RetablirTitre()
{
    setWindowTitle(QStringLiteral("Dravolin"));
    PremierClicOuvreDernier = false;
}

void TMDI::ActiverBoutonColler(bool AActif)
{
    if (M62)
        M62->setEnabled(AActif);
}

void TMDI::ModifierSB312()
{
    QString titre, hint;
    switch (Options.TailleSymbole) {
    case 1:
        titre = QStringLiteral("--");
        hint = QStringLiteral("Taille: Petite");
        break;
    case 2:
        titre = QStringLiteral("No.");
        hint = QStringLiteral("Taille: Normale");
        break;
    case 3:
        titre = QStringLiteral("++");
        hint = QStringLiteral("Taille: Grande");
        break;
    default:
        return;
    }
    dxBB312->setText(titre);
    dxBB312->setToolTip(hint);
    dxBB312->setStatusTip(hint);
}

void TMDI::ChangerHint()
{
    // The filter reads the option at each hint (see eventFilter).
    for (QToolBar* t : findChildren<QToolBar*>())
        for (QToolButton* b : t->findChildren<QToolButton*>())
            b->installEventFilter(this);
}

bool TMDI::eventFilter(QObject* objet, QEvent* e)
{
    // The main window on screen for the first time: the tool windows the
    // options show come now, once this event is through.
    if (FOutilsAMontrer && e->type() == QEvent::Expose && objet == windowHandle() && windowHandle()->isExposed())
        QTimer::singleShot(0, this, [this] { ExecuterGarde([this] { MontrerOutilsDepart(); }); });
    switch (e->type()) {
    case QEvent::ToolTip: {
        bool pris = false;
        ExecuterGarde([&] { pris = MontrerHint(objet, static_cast<QHelpEvent*>(e)); });
        if (pris)
            return true;
        // The option governs the hints of the bars and panels.
        const bool barre = qobject_cast<QToolBar*>(objet->parent()) && FBarres.contains(objet->parent());
        if (!Options.Hint && (barre || objet == Pan0 || objet == Pan1 || objet == Pan2 || objet == Pan3))
            return true;
        break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (FHint && FHint->isVisible())
            FHint->hide();
        break;
    default:
        break;
    }
    if (e->type() == QEvent::MouseButtonPress && objet->isWidgetType()) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The start page: the recent files, their previews and folders, and
        // the empty work area.
        for (int i = 0; i < 3; ++i) {
            if (me->button() != Qt::LeftButton)
                break;
            if (objet == LabelF[std::size_t(i)] || objet == ImAF[std::size_t(i)]) {
                ExecuterGarde([&] { LabelF1Click(i + 1); });
                return true;
            }
            if (objet == LabelD[std::size_t(i)]) {
                ExecuterGarde([&] { LabelD1Click(i + 1); });
                return true;
            }
        }
        // A press a document window leaves unhandled (on its rulers, its
        // frame) goes on to the work area: only a press beside every
        // document window is on the empty area.
        if (objet == ZoneMDI->viewport() && !SurUneFenetre(*ZoneMDI, me->position().toPoint())) {
            ExecuterGarde([&] { FormMouseDown(me->button(), me->buttons(), me->modifiers()); });
            return false;
        }
        if (objet == Pan0 || objet == Pan1 || objet == Pan2 || objet == Pan3) {
            ExecuterGarde([&] {
                TChild* c = ChildActif();
                if (!c)
                    return;
                const bool seul = me->modifiers() == Qt::NoModifier;
                const bool gauche = seul && me->buttons() == Qt::LeftButton;
                const bool droit = seul && me->buttons() == Qt::RightButton;
                if (objet == Pan2) {
                    CibleChild(*c)->Panel2Click(me->button());
                } else if (objet == Pan3) {
                    // The whole document or the whole sheet, as their buttons.
                    if (gauche)
                        Element(QStringLiteral("dxBB203"))->trigger();
                    else if (droit)
                        Element(QStringLiteral("dxBB206"))->trigger();
                } else if (gauche) {
                    CibleChild(*c)->AfficherCacherRegle();
                } else if (droit) {
                    CibleChild(*c)->MontrerMenuRegle(me->globalPosition().toPoint() + QPoint(-50, -110));
                }
            });
            return true;
        }
    }
    return QMainWindow::eventFilter(objet, e);
}

void TMDI::SetBtnPaletteSymbole()
{
    for (int i = 1; i <= 11; ++i) {
        QAction* a = dxBB301_311[std::size_t(i - 1)];
        a->setText(TexteEnLegende(Options.Btn[i].Abr));
        a->setToolTip(Options.Btn[i].Hint);
        a->setStatusTip(Options.Btn[i].Hint);
    }
}

int TMDI::MenuOption(int AIndexTabSheet)
{
    const bool ancienHint = Options.Hint;
    TDlgOption dlg(this);
    dlg.IndexTabSheetActive = AIndexTabSheet;
    const int resultat = ExecuterModal(dlg);
    if (resultat == QDialog::Accepted) {
        ProgrammerTimer2();
        for (TChild* c : Childs()) {
            QPalette pal = c->palette();
            pal.setColor(QPalette::Window, CouleurVersQColor(Options.Couleur[0]));
            c->setPalette(pal);
            c->Rafraichir(false);
        }
        try {
            SauverOptions();
            SauverOptionDossier();
        } catch (const EDravolin& e) {
            AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
        }
        if (Options.Hint != ancienHint)
            ChangerHint();
        SetBtnPaletteSymbole();
    }
    return resultat;
}

// ---- recent files ----

void TMDI::AjouterDernierFichier(const QString& ANomFichier)
{
    AjouterDernier(Options.ListeDernierFichier, ANomFichier);
    InitMenuFichier();
}

void TMDI::AjouterDernierDossier(const QString& ANomDossier)
{
    AjouterDernier(Options.ListeDernierDossier, ANomDossier);
    InitDernierDossier();
}

void TMDI::InitMenuFichier()
{
    const bool maj = updatesEnabled();
    setUpdatesEnabled(false);
    for (int i = 1; i <= 3; ++i) {
        const QString f = Options.ListeDernierFichier[i];
        QAction* menu = MenuF[std::size_t(i - 1)];
        QLabel* label = LabelF[std::size_t(i - 1)];
        const bool plein = !f.isEmpty();
        if (plein) {
            menu->setText(TexteEnLegende(RaccourcirNomFichier(f)));
            label->setText(f);
        }
        menu->setVisible(plein);
        menu->setEnabled(plein);
        label->setVisible(plein);
        if (plein)
            label->adjustSize();
    }
    setUpdatesEnabled(maj);
}

void TMDI::InitDernierDossier()
{
    for (int i = 1; i <= 3; ++i) {
        const QString d = Options.ListeDernierDossier[i];
        QLabel* label = LabelD[std::size_t(i - 1)];
        label->setText(d);
        label->setVisible(!d.isEmpty());
        if (!d.isEmpty())
            label->adjustSize();
    }
}

void TMDI::ApercuFichier_LireImageApercu()
{
    if (!Options.AfficherApercuMDI) {
        // The recent-file heading moves down to the labels.
        Image2->move(Image2->x(), 640);
        Label1->move(Label1->x(), 644);
        for (int i = 0; i < 3; ++i) {
            ImAF[std::size_t(i)]->hide();
            LabelFa[std::size_t(i)]->hide();
        }
        return;
    }
    Image2->move(Image2->x(), 300);
    Label1->move(Label1->x(), 306);
    for (int i = 1; i <= 3; ++i) {
        QLabel* image = ImAF[std::size_t(i - 1)];
        QLabel* legende = LabelFa[std::size_t(i - 1)];
        const QString doc = Options.ListeDernierFichier[i];
        QImage apercu;
        // Regular files only, read by their extension's decoder.
        const QString fichier = doc.isEmpty() ? QString() : NomFichierApercu(doc);
        if (!fichier.isEmpty() && QFileInfo(fichier).isFile())
            apercu.load(fichier, "JPG");
        if (apercu.isNull()) {
            image->hide();
            legende->hide();
            continue;
        }
        image->setPixmap(
            QPixmap::fromImage(apercu.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        image->show();
        legende->setText(NomFichierSansExtension(doc));
        legende->adjustSize();
        legende->move(legende->x(), image->y() + image->height());
        legende->show();
    }
}

void TMDI::ApercuFichier_EffacerAncien()
{
    QStringList gardes;
    for (int i = 1; i <= 3; ++i)
        if (!Options.ListeDernierFichier[i].isEmpty())
            gardes << NomFichierApercu(Options.ListeDernierFichier[i]);
    TFileSearch fs;
    fs.RecurseSubFolders = false;
    QStringList trouves;
    fs.OnFileFind = [&](const QString& dossier, const TSearchRec& info) {
        if ((info.Attr & faDirectory) == 0)
            trouves << dossier + info.Name;
    };
    QString dossier = DossierFichiersIni(2);
    AjouterAntislashFinal(dossier);
    // The previews are removed in the settings folder as the writes reach
    // it: through no link of another account (a user's link on ~/.config
    // when root runs the program with that user's home), which could lead
    // the removal into any folder. Reached otherwise, none is removed.
    const TDossierDerive apercus(dossier + QStringLiteral("DVAp_.jpg"));
    if (!apercus.Atteint())
        return;
    fs.OnFinish = [&] {
        for (const QString& f : std::as_const(trouves)) {
            bool garde = false;
            for (const QString& g : std::as_const(gardes))
                garde = garde || f.compare(g, Qt::CaseInsensitive) == 0;
            // Only regular files: a link or a folder of that name stays.
            if (!garde)
                apercus.Enlever(f);
        }
    };
    fs.SetSearchFile(dossier + QStringLiteral("DVAp_*.jpg"));
    fs.Start();
}

void TMDI::DemanderAssociationQuandLibre()
{
    // Told as the other reports once the program is free: not in the middle
    // of work that turns the event loop (a read behind the wait window, a
    // request), whose box would hold that work, nor over another box. Never
    // once the quit is accepted: the question would keep the program alive
    // with no window but its own.
    AnnoncerQuandLibre(
        this, TGenreRapport::Boite, [this] { ExecuterGarde([this] { VerifierAssociationDemarrage(); }); }, {},
        [this] { return FFermee; });
}

void TMDI::VerifierAssociationDemarrage()
{
    bool demander = Options.Demarre.VerifierAssociation;
    VerifierAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"), QStringLiteral("Schéma Dravolin"), demander,
                        true, Options.Demarre.VerifierAssociation);
    Options.Demarre.VerifierAssociation = demander;
}

void TMDI::MenuOldFichierClick(int ATag)
{
    LabelF1Click(ATag);
}

void TMDI::LabelF1Click(int ATag)
{
    if (ATag < 1 || ATag > 3)
        return;
    const QString f = Options.ListeDernierFichier[ATag];
    if (f.isEmpty() || !FichierExiste(f))
        return;
    // The start page shows through beside windows that are not maximised:
    // its entries wait for the action under way as the File menu's do. The
    // window opened would take the keys and cover the carried symbol.
    if (!TerminerActionActive())
        return;
    TVerrouDocument verrou;
    if (FichierDejaOuvert(FichiersOuverts(), f, &verrou))
        return;
    if (TChild* c = CreerChild(3, f, QString(), true))
        c->Btn_VueEntier();
    RetablirTitre();
}

void TMDI::LabelD1Click(int ATag)
{
    if (ATag < 1 || ATag > 3)
        return;
    QString d = Options.ListeDernierDossier[ATag];
    if (d.isEmpty() || !TerminerActionActive())
        return;
    AjouterAntislashFinal(d);
    if (DossierExiste(d))
        MenuFichierOuvrir(d);
}

void TMDI::FormMouseDown(Qt::MouseButton AButton, Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift)
{
    const bool seul = (AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (seul && AButton == Qt::LeftButton && AButtons == Qt::LeftButton) {
        if (!PremierClicOuvreDernier)
            return;
        const QString f = Options.ListeDernierFichier[1];
        if (f.isEmpty() || !FichierExiste(f))
            return;
        PremierClicOuvreDernier = false;
        LabelF1Click(1);
    } else if (seul && AButton == Qt::RightButton && AButtons == Qt::RightButton) {
        if (TerminerActionActive())
            ComFichierNouveauVClick();
    }
}

void TMDI::CreerPageAccueil()
{
    // The presses on the work area reach the application-wide filter
    // (eventFilter); a filter of its own would see them twice.
    QWidget* page = ZoneMDI->viewport();
    const auto label = [&](const QString& nom, int x, int y, const QString& texte, bool gras) {
        auto* l = new QLabel(texte, page);
        l->setObjectName(nom);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(15);
        f.setBold(gras);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: white;"));
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    const auto icone = [&](const QString& nom, int y) {
        auto* l = new QLabel(page);
        l->setObjectName(nom);
        l->setPixmap(style()->standardPixmap(QStyle::SP_DirIcon));
        l->setGeometry(300, y, 24, 24);
        l->setScaledContents(true);
        return l;
    };
    Image2 = icone(QStringLiteral("Image2"), 300);
    Label1 = label(QStringLiteral("Label1"), 336, 306, QStringLiteral("Derniers fichiers:"), true);
    const int gauches[] = {336, 644, 952};
    for (int i = 0; i < 3; ++i) {
        auto* im = new QLabel(page);
        im->setObjectName(QStringLiteral("ImAF%1").arg(i + 1));
        im->setGeometry(gauches[i], 338, 300, 300);
        im->setAlignment(Qt::AlignCenter);
        im->setCursor(Qt::PointingHandCursor);
        im->installEventFilter(this);
        im->hide();
        ImAF[std::size_t(i)] = im;
        auto* a = label(QStringLiteral("LabelF%1a").arg(i + 1), gauches[i], 644, QString(), false);
        a->hide();
        LabelFa[std::size_t(i)] = a;
        auto* f = label(QStringLiteral("LabelF%1").arg(i + 1), 336, 670 + 25 * i, QString(), false);
        f->setCursor(Qt::PointingHandCursor);
        f->installEventFilter(this);
        f->hide();
        LabelF[std::size_t(i)] = f;
    }
    Image1 = icone(QStringLiteral("Image1"), 748);
    Label2 = label(QStringLiteral("Label2"), 336, 754, QStringLiteral("Derniers dossiers:"), true);
    for (int i = 0; i < 3; ++i) {
        auto* d = label(QStringLiteral("LabelD%1").arg(i + 1), 336, 784 + 25 * i, QString(), false);
        d->setCursor(Qt::PointingHandCursor);
        d->installEventFilter(this);
        d->hide();
        LabelD[std::size_t(i)] = d;
    }
}

bool TMDI::MontrerHint(QObject* AObjet, QHelpEvent* e)
{
    if (auto* b = qobject_cast<QToolButton*>(AObjet); b && b->defaultAction() && FBarres.contains(b->parent())) {
        const int tag = TagElementBarre(b->defaultAction());
        if (!Options.HintSymbole || tag < 301 || tag > 311 || !dxBB301_311[std::size_t(tag - 301)]
            || b->defaultAction() != dxBB301_311[std::size_t(tag - 301)])
            return false;
        QString dossier = OptionDossier.DV_RepSym1;
        AjouterAntislashFinal(dossier);
        const QString fichier = dossier + CheminLocal(Options.Btn[tag - 300].Fichier) + QStringLiteral(".xsy");
        FHint->MontrerSymbole(fichier, QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
        return true;
    }
    if (auto* edit = qobject_cast<TEditSaisieNombre*>(AObjet)) {
        auto* saisie = qobject_cast<TSaisieNombre*>(edit->parentWidget());
        const QString hint = saisie ? saisie->Hint() : edit->toolTip();
        if (hint.isEmpty())
            return false;
        QString texte = hint;
        texte.replace(u'\r', u'\n');
        FHint->setFont(QToolTip::font());
        const QFontMetrics fm(FHint->font());
        const QString intervalle = QStringLiteral("Intervalle valide");
        QSize taille;
        if (saisie)
            taille = QSize(saisie->Hint_LigneLaPlusLongue(fm) + 10, fm.height() * saisie->Hint_NbLigne() + 8);
        else
            taille = QSize(fm.horizontalAdvance(intervalle) + 20, fm.height() * 4 + 8);
        FHint->MontrerTexte(texte, taille, e->globalPos() + QPoint(0, 20));
        return true;
    }
    return false;
}

QList<QAction*> TMDI::ElementsBarre() const
{
    return FElements;
}

// ---- status panels ----

QLabel* TMDI::Panneau(int AIndex) const
{
    switch (AIndex) {
    case 0:
        return Pan0;
    case 1:
        return Pan1;
    case 2:
        return Pan2;
    case 3:
        return Pan3;
    default:
        throw EListError(AIndex);
    }
}

void TMDI::EcrirePanneau(int AIndex, const QString& ATexte)
{
    Panneau(AIndex)->setText(ATexte);
}

void TMDI::ColorerPanneau(int AIndex, int AEtat)
{
    // The state colours of every status panel of the program, the dialogs'
    // as well.
    ColorerPanneauEtat(Panneau(AIndex), AEtat);
}

void TMDI::RedemarrerTimerMessage()
{
    Timer1->start();
}

// ---- Window menu ----

void TMDI::AfficherJournal()
{
    if (HTMLJournal)
        HTMLJournal->MontrerActif();
}

void TMDI::Cascade()
{
    ZoneMDI->cascadeSubWindows();
}

namespace {

/// The sub-windows that tiling places: shown and not minimised, first first.
QList<QMdiSubWindow*> FenetresAPaver(const QMdiArea* zone)
{
    QList<QMdiSubWindow*> l;
    for (QMdiSubWindow* sub : zone->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            l << sub;
    return l;
}

/// Tiles the windows in one row (side by side) or one column.
void Paver(QMdiArea* zone, bool cote)
{
    const QList<QMdiSubWindow*> subs = FenetresAPaver(zone);
    const int n = int(subs.size());
    if (n == 0)
        return;
    const QRect r = zone->viewport()->rect();
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = subs[i];
        if (sub->isMaximized())
            sub->showNormal();
        // The last window takes what integer division leaves.
        if (cote) {
            const int x = r.width() * i / n;
            const int x2 = r.width() * (i + 1) / n;
            sub->setGeometry(x, 0, x2 - x, r.height());
        } else {
            const int y = r.height() * i / n;
            const int y2 = r.height() * (i + 1) / n;
            sub->setGeometry(0, y, r.width(), y2 - y);
        }
    }
}

}  // namespace

void TMDI::MosaiqueVerticale()
{
    Paver(ZoneMDI, true);
}

void TMDI::MosaiqueHorizontale()
{
    Paver(ZoneMDI, false);
}

void TMDI::ReorganiserIcones()
{
    const QRect r = ZoneMDI->viewport()->rect();
    int x = 0;
    int y = r.height();
    for (QMdiSubWindow* sub : ZoneMDI->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize t = sub->size();
        if (x > 0 && x + t.width() > r.width()) {
            x = 0;
            y -= t.height();
        }
        sub->move(x, y - t.height());
        x += t.width();
    }
}

void TMDI::ToutReduire()
{
    const auto subs = ZoneMDI->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = subs.size() - 1; i >= 0; --i)
        subs[i]->showMinimized();
}

// ---- View menu ----

void TMDI::AfficherPalettes(bool AVisible)
{
    for (int i = 0; i <= 8; ++i)
        if (QToolBar* t = Barre(i))
            t->setVisible(AVisible);
}

void TMDI::ResetPalette()
{
    const QString fichier = NomFichierIni(3);
    if (QFileInfo::exists(fichier) && !QFile::remove(fichier))
        AfficherMessageDlg(QStringLiteral("\" ") + fichier + QStringLiteral(" \"") + u'\r' + u'\r'
                               + QStringLiteral("Impossible de supprimer le fichier") + u'.',
                           mtWarning, mbOK, 0);
    // Also without a file: what the user changed in this run must not be
    // written at exit.
    SauverBarresEnSortie = false;
    if (AfficherMessageDlg(QStringLiteral("Pour initialiser les palettes, \rIl faut relancer le logiciel.\r\rVoulez "
                                          "vous quitter maintenant ?"),
                           mtConfirmation, mbYes | mbNo, 0)
        == mrYes)
        close();
}

void TMDI::Personnaliser()
{
    TDlgPersonnaliser dlg(*this, this);
    if (ExecuterModal(dlg) == QDialog::Accepted)
        dlg.Appliquer();
}

// ---- Tools menu ----

void TMDI::AfficherAideSommaire()
{
    AfficherAide(LangueActive(), QStringLiteral("Sommaire"));
}

void TMDI::LancerProgrammeFamille(int ATag)
{
    for (const TProgrammeFamille& p : ProgrammesFamille()) {
        if (p.Tag != ATag)
            continue;
        if (ProgrammeDejaLance(QString::fromUtf16(p.Titre), true) != 0)
            return;
        ExecuterProgramme(DossierProgramme() + QString::fromUtf16(p.Fichier), QStringList());
        return;
    }
}

// ---- unit button and sheet buttons ----

void TMDI::BtnUniteClick()
{
    TChild* c = ChildActif();
    if (!c)
        return;
    TUnite u = uCm;
    switch (c->Unite) {
    case uCm:
        u = uRe;
        break;
    case uRe:
        u = uMm;
        break;
    case uMm:
        u = uCm;
        break;
    }
    CibleChild(*c)->ChangerUnite(u);
}

void TMDI::SB1Click(int ABouton)
{
    TChild* c = ChildActif();
    if (!c)
        return;
    const int n = c->Sch->ListFo.Count();
    if (n <= 0)
        return;
    const int actif = c->Sch->Dive.FActif;
    int index = 0;
    switch (ABouton) {
    case 1:
        index = 0;
        break;
    case 2:
        index = actif <= 0 ? n - 1 : actif - 1;
        break;
    case 3:
        index = actif >= n - 1 ? 0 : actif + 1;
        break;
    default:
        index = n - 1;
        break;
    }
    CibleChild(*c)->ChangerFolio(index);
}

// ---- bar layout ----

bool TMDI::LireDisposition()
{
    const QString fichier = NomFichierIni(3);
    if (!QFileInfo(fichier).isFile())
        return false;
    TIniFile ini(fichier);
    for (QToolBar* t : FBarres) {
        const QString section = SectionBarre(t->objectName());
        if (ini.ValueExists(section, CleElements))
            DefinirElementsBarre(t, ini.ReadString(section, CleElements, QString()).split(u',', Qt::SkipEmptyParts));
    }
    const QByteArray etat = QByteArray::fromBase64(ini.ReadString(SectionDisposition, CleEtat, QString()).toLatin1());
    if (!etat.isEmpty())
        restoreState(etat);
    return true;
}

void TMDI::EcrireDisposition()
{
    TIniFile ini(NomFichierIni(3), TEcritureIni::Differee);
    ini.Vider();
    ini.WriteString(SectionDisposition, CleEtat, QString::fromLatin1(saveState().toBase64()));
    for (QToolBar* t : FBarres)
        ini.WriteString(SectionBarre(t->objectName()), CleElements, ElementsDeBarre(t).join(u','));
    ini.UpdateFile();
}

void TMDI::AfficherMenuAction(QPoint APosition)
{
    // The chosen entry runs as its toolbar button does.
    ExecuterMenu(*dxBarPopupMenuAction, APosition);
}
