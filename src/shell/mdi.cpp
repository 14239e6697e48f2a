#include "shell/mdi.h"

#include "editor/child.h"
#include "editor/declaredv.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "shell/etatprogramme.h"
#include "foundation/version.h"
#include "foundation/ui/dialoption.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/iconesbarre.h"
#include "schematic/schema.h"
#include "shell/curseurs.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <climits>

namespace {

const QString CategorieFichier = QStringLiteral("Menu Fichier");
const QString CategorieEdition = QStringLiteral("Menu Edition");
const QString CategorieAction = QStringLiteral("Palette Action");
const QString CategorieSymbole = QStringLiteral("Palette Symbole");
const QString ProprieteSansDocument = QStringLiteral("sansDocument");
const QString ProprieteChild = QStringLiteral("child");

const QString TexteAnnulerDefaut = QStringLiteral("Annuler la dernière action");

// The distributors' contact lines, stored scrambled (DecoderTexteCache); the
// last two lines are the e-mail address and the web site.
const char16_t* const ContactFaldren[] = {
    u"vohlfljrO#qhugodI",
    u"vuhlohwD#vhg#h\u00ecood#:",
    u"hfqduI#0#qr|O#533<9",
    u"33#33#33#5:#73#=o\u00ecW",
    u"hospd{h1qhugodiCwurssxv",
    u"hospd{h1qhugodi1zzz",
};
const char16_t* const ContactLemaroz[] = {
    u"qrlvxiilG#}rudphO",
    u"vwqhlof#hflyuhV",
    u"vuxhqqdW#vhg#ldxt#;4",
    u"hfqduI#0#hvxroxrW#33346",
    u"33#33#33#49#83#=o\u00ecW",
    u"hospd{h1}rudphoCwfdwqrf",
    u"hospd{h1}rudpho1zzz",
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
void AjouterDernier(TTableauOption<QString, 1, 3>& cases, const QString& nom)
{
    const QString n = nom.left(LongueurMaxDernier);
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

} // namespace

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

TMDI::TMDI(QWidget* parent) : QMainWindow(parent)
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
    // The designed captions of the zoom and snap sub-menus.
    SetBtnZoom(1);
    SetBtnAccro(1);
    ServiceMDIEditeur().Installer([this]() -> IMDIEditeur* { return this; });
    ServiceMDI().Installer([this]() -> IMDI* { return this; });
    FormCreate();
}

TMDI::~TMDI()
{
    FormDestroy();
}

void TMDI::FormCreate()
{
    // 1
    ChargerCurseurs();
    // 2
    CtrFichier = 0;
    CtrModele = 0;
    // 3: a settings file that cannot be written is reported; the program
    // goes on with the values read or the defaults.
    ExecuterGarde([] { LireOptionDossier(TSoft::DV); });
    ExecuterGarde([] { ChargerOptions(); });
    // 4-5: the association offer and the hint windows come with their own
    // parts of the program.
    ChangerHint();
    // 6
    SetBtnPaletteSymbole();
    // 7: the designed bar layout stands until the layout file is read.
    // 8
    DernierDossierOuvert = OptionDossier.DV_RepSch;
    // 9
    ProgrammerTimer2();
    FenetreTimer2Active = false;
    // 10
    ModifierSB312();
    // 11
    const QString dernier = Options.ListeDernierFichier[1];
    if (PremierClicOuvreDernier && !dernier.isEmpty() && QFileInfo(dernier).isFile())
        setWindowTitle(QStringLiteral("Cliquer dans la fenêtre pour ouvrir le dernier fichier: ") + dernier);
    // 12: the two shared blocks come with the block tools.
    // 13
    if (!ChildActif())
        InitBarreEtat();
    Timer1->start();
    // 14-15: the work area paints itself (TZoneMDI); the menu bar is always
    // shown.
    menuBar()->setVisible(true);
    // 16
    ShowItems(false);
    // 17-18: previews and tool windows come with their own parts.
    ApercuFichier_LireImageApercu();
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
    // The bar layout, the stale previews and the tool windows' visibility
    // come with their own parts.
    ExecuterGarde([] { SauverOptions(); });
    if (MDIEditeur() == this)
        ServiceMDIEditeur().Installer(nullptr);
    if (MDI() == this)
        ServiceMDI().Installer(nullptr);
}

QAction* TMDI::CreerElement(const QString& nom, int tag, const QString& titre, const QString& categorie,
                            bool sansDocument)
{
    auto* a = new QAction(this);
    DefinirElementBarre(a, tag, nom, titre, QString(), categorie);
    a->setProperty(qPrintable(ProprieteSansDocument), sansDocument);
    FElements << a;
    return a;
}

void TMDI::CreerBarres()
{
    // Items
    ComFichierOuvrir = CreerElement(QStringLiteral("ComFichierOuvrir"), 2, QStringLiteral("&Ouvrir..."),
                                    CategorieFichier, true);
    ComFichierOuvrir->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    ComFichierSauver = CreerElement(QStringLiteral("ComFichierSauver"), 3, QStringLiteral("&Sauver"), CategorieFichier);
    ComFichierSauver->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    ComFichierQuitter = CreerElement(QStringLiteral("ComFichierQuitter"), 13, QStringLiteral("&Quitter"),
                                     CategorieFichier, true);
    ComFichierQuitter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    MAnnuler = CreerElement(QStringLiteral("MAnnuler"), 70, TexteAnnulerDefaut, CategorieEdition);
    MAnnuler->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    M62 = CreerElement(QStringLiteral("M62"), 62, QStringLiteral("C&oller la partie"), CategorieEdition);
    M62->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    MCopierMEF = CreerElement(QStringLiteral("MCopierMEF"), 604, QStringLiteral("Copier la mise en forme"),
                              CategorieAction);
    MCopierMEF->setCheckable(true);
    FBoutonsMode << MCopierMEF;
    for (int i = 0; i < 11; ++i)
        dxBB301_311[std::size_t(i)] = CreerElement(QStringLiteral("dxBB%1").arg(301 + i), 301 + i,
                                                   QString::number(i + 1), CategorieSymbole);
    dxBB312 = CreerElement(QStringLiteral("dxBB312"), 312, QStringLiteral("Tai."), CategorieSymbole);

    for (QAction* a : {ComFichierOuvrir, ComFichierSauver, ComFichierQuitter, MAnnuler, M62})
        connect(a, &QAction::triggered, this, [this, a] { ExecuterGarde([this, a] { ChildMenu(TagElementBarre(a)); }); });

    // Zoom and snap lists in their sub-menus.
    dxBarSubItemZoom = new QMenu(this);
    dxBarSubItemZoom->setObjectName(QStringLiteral("dxBarSubItemZoom"));
    dxBarListItemZoom = new QActionGroup(this);
    dxBarListItemZoom->setObjectName(QStringLiteral("dxBarListItemZoom"));
    dxBarListItemZoom->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (std::size_t i = 0; i < ZoomsPredefinis.size(); ++i) {
        QAction* a = dxBarSubItemZoom->addAction(QStringLiteral("x ") + ReelEnTexte(1, ZoomsPredefinis[i]));
        a->setCheckable(true);
        a->setData(int(i));
        dxBarListItemZoom->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] {
            ExecuterGarde([this, i] {
                const double z = ZoomsPredefinis[i];
                SetBtnZoom(z);
                if (TChild* c = ChildActif()) {
                    c->ChangerZoom(z, false, true);
                    c->MemoriserVueOld();
                }
            });
        });
    }
    dxBarSubItemAccro = new QMenu(this);
    dxBarSubItemAccro->setObjectName(QStringLiteral("dxBarSubItemAccro"));
    dxBarListItemAccro = new QActionGroup(this);
    dxBarListItemAccro->setObjectName(QStringLiteral("dxBarListItemAccro"));
    dxBarListItemAccro->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (std::size_t i = 0; i < PasAccroEditeur.size(); ++i) {
        QAction* a = dxBarSubItemAccro->addAction(ReelEnTexte(2, PasAccroEditeur[i] / 100.0) + QStringLiteral(" mm"));
        a->setCheckable(true);
        a->setData(int(i));
        dxBarListItemAccro->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] {
            ExecuterGarde([this, i] {
                if (TChild* c = ChildActif())
                    c->ChangerAccro(int(i), true);
            });
        });
    }
    dxBarListItemFolio = new QActionGroup(this);
    dxBarListItemFolio->setObjectName(QStringLiteral("dxBarListItemFolio"));
    dxBarListItemFenetre = new QActionGroup(this);
    dxBarListItemFenetre->setObjectName(QStringLiteral("dxBarListItemFenetre"));

    // Main menu
    QMenuBar* barre = menuBar();
    barre->setObjectName(QStringLiteral("Menu principal"));
    QMenu* m00 = barre->addMenu(QStringLiteral("&Fichier"));
    m00->setObjectName(QStringLiteral("M00"));
    m00->addAction(ComFichierOuvrir);
    m00->addAction(ComFichierSauver);
    m00->addSeparator();
    m00->addAction(ComFichierQuitter);
    QMenu* m60 = barre->addMenu(QStringLiteral("&Edition"));
    m60->setObjectName(QStringLiteral("M60"));
    m60->addAction(MAnnuler);
    m60->addSeparator();
    m60->addAction(M62);
    QMenu* feuille = barre->addMenu(QStringLiteral("Feuille"));
    feuille->setObjectName(QStringLiteral("dxBarSubItem1"));
    QMenu* m80 = barre->addMenu(QStringLiteral("&Affichage"));
    m80->setObjectName(QStringLiteral("M80"));
    m80->addMenu(dxBarSubItemZoom);
    m80->addMenu(dxBarSubItemAccro);
    QMenu* m40 = barre->addMenu(QStringLiteral("Fe&nêtre"));
    m40->setObjectName(QStringLiteral("M40"));
    connect(m40, &QMenu::aboutToShow, this, [this, m40, feuille] {
        // The lists show their current entries.
        m40->clear();
        m40->addActions(dxBarListItemFenetre->actions());
        feuille->clear();
        feuille->addActions(dxBarListItemFolio->actions());
    });
    connect(feuille, &QMenu::aboutToShow, this, [this, feuille] {
        feuille->clear();
        feuille->addActions(dxBarListItemFolio->actions());
    });

    // Toolbars
    const auto barreOutils = [this](const QString& nom) {
        QToolBar* t = addToolBar(nom);
        t->setObjectName(nom);
        return t;
    };
    QToolBar* fichier = barreOutils(QStringLiteral("Fichier"));
    fichier->addAction(ComFichierOuvrir);
    fichier->addAction(ComFichierSauver);
    fichier->addAction(ComFichierQuitter);
    QToolBar* accro = barreOutils(QStringLiteral("Accrochage"));
    accro->addAction(dxBarSubItemAccro->menuAction());
    QToolBar* ecran = barreOutils(QStringLiteral("Ecran"));
    ecran->addAction(dxBarSubItemZoom->menuAction());
    for (QToolBar* t : {accro, ecran})
        for (QToolButton* b : t->findChildren<QToolButton*>())
            b->setPopupMode(QToolButton::InstantPopup);
    QToolBar* action = barreOutils(QStringLiteral("Action"));
    action->addAction(MAnnuler);
    action->addAction(MCopierMEF);
    QToolBar* symbole = barreOutils(QStringLiteral("Symbole"));
    for (QAction* a : dxBB301_311)
        symbole->addAction(a);
    symbole->addAction(dxBB312);

    // Status panels on the information bar.
    QToolBar* info = new QToolBar(QStringLiteral("Information"), this);
    info->setObjectName(QStringLiteral("Information"));
    addToolBar(Qt::BottomToolBarArea, info);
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
    for (QWidget* w : std::initializer_list<QWidget*>{SB1, SB2, Pan2, SB3, SB4})
        l->addWidget(w);
    info->addWidget(Pan0);
    info->addWidget(Pan1);
    info->addWidget(feuilles);
    info->addWidget(Pan3);

    // Timers
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { ExecuterGarde([this] { Timer1Timer(); }); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, [this] { ExecuterGarde([this] { Timer2Timer(); }); });
}

// ---- commands ----

void TMDI::ChildMenu(int ATag)
{
    switch (ATag) {
    case 2: MenuFichierOuvrir(DernierDossierOuvert); return;
    case 13: close(); return;
    default: break;
    }
    TChild* c = ChildActif();
    if (!c)
        return;
    switch (ATag) {
    case 3: c->MenuFichierSauver(true); break;
    default: break;  // the other commands come with their own parts
    }
}

void TMDI::MenuFichierOuvrir(const QString& AInitialDir)
{
    QFileDialog dlg(this, QStringLiteral("Ouvrir"));
    dlg.setObjectName(QStringLiteral("siOpenDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters({QStringLiteral("Schéma Dravolin DV5 (*.dv5 *.DV5)"),
                        QStringLiteral("Modèle Dravolin DM5 (*.dm5 *.DM5)")});
    dlg.setDefaultSuffix(QStringLiteral("dv5"));
    if (!AInitialDir.isEmpty())
        dlg.setDirectory(AInitialDir);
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

void TMDI::OuvrirFichiers(const QStringList& AFichiers)
{
    QStringList ouverts;
    for (QAction* a : dxBarListItemFenetre->actions())
        ouverts << a->text();
    for (const QString& f : AFichiers) {
        const QString ext = ExtraireExtension(f).toLower();
        if (ext == u".dv5") {
            if (FichierDejaOuvert(ouverts, f))
                return;
            if (TChild* c = CreerChild(3, f, QString(), true))
                c->Btn_VueEntier();
        } else if (ext == u".dm5") {
            if (FichierDejaOuvert(ouverts, f))
                return;
            CreerChild(5, f, QString(), false);
        } else if (ext == u".bak") {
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
    } catch (...) {
        // A malformed document: its error is told and no window stays.
        SignalerErreurSlot(std::current_exception());
        return nullptr;
    }
    TChild* c = nouveau.release();
    QMdiSubWindow* sub = ZoneMDI->addSubWindow(c);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    // The drawing area takes its size now, so that fitting the view sees it.
    if (QLayout* l = c->layout())
        l->activate();
    ZoneMDI->setActiveSubWindow(sub);
    return c;
}

TChild* TMDI::OuvrirSchemaAjuste(const QString& AFichier)
{
    TChild* c = CreerChild(3, AFichier, QString(), true);
    if (c)
        c->Btn_VueEntier();
    RetablirTitre();
    return c;
}

void TMDI::DemandeAutreInstance(const QString& AFichier)
{
    if (!AFichier.isEmpty())
        OuvrirSchemaAjuste(AFichier);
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
    bool accord = false;
    ExecuterGarde([&] { accord = FormClose(); });
    if (accord)
        e->accept();
    else
        e->ignore();
}

// ---- timers ----

void TMDI::Timer1Timer()
{
    Pan3->clear();
    Timer1->stop();
}

void TMDI::Timer2Timer()
{
    // The auto-save comes with the recent files and the previews.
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
    // The sheet and symbol tool windows come with their own part.
    (void)ASch;
    (void)AInitCom;
    (void)AInitFol;
}

void TMDI::ForcerListeFolio()
{
    FListeFolioAActualiser = true;
}

void TMDI::InitBtnListeFolio(TSchema* ASchema, bool AInitListe)
{
    if (!ASchema)
        return;
    const int n = ASchema->ListFo.Count();
    if (AInitListe && (FListeFolioAActualiser || FNbFeuillesListe != n)) {
        for (QAction* a : dxBarListItemFolio->actions())
            delete a;
        for (int i = 0; i < n; ++i) {
            auto* a = new QAction(ASchema->TexteFolioPublic(i), dxBarListItemFolio);
            a->setCheckable(true);
            a->setData(i);
        }
        FListeFolioAActualiser = false;
        FNbFeuillesListe = n;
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
    for (QAction* a : FElements)
        a->setEnabled(AShow || a->property(qPrintable(ProprieteSansDocument)).toBool());
    // The clipboard block comes with the block tools: nothing to paste yet.
    M62->setEnabled(false);
    dxBarSubItemZoom->menuAction()->setEnabled(AShow);
    dxBarSubItemAccro->menuAction()->setEnabled(AShow);
    InitMenuFichier();
    InitDernierDossier();
    for (QToolButton* b : {SB1, SB2, SB3, SB4})
        b->setEnabled(AShow);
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
    MAnnuler->setEnabled(AValide);
    MAnnuler->setText(ALegende);
    MAnnuler->setToolTip(ALegende);
    MAnnuler->setStatusTip(ALegende);
}

void TMDI::AjouterFenetreListe(TChild* AChild, const QString& ANom)
{
    auto* a = new QAction(ANom, dxBarListItemFenetre);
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
    for (QAction* a : dxBarListItemFenetre->actions())
        if (a->property(qPrintable(ProprieteChild)).value<QObject*>() == AChild)
            delete a;
}

void TMDI::ActualiserListeFenetre(TChild* AChild, const QString& ANom)
{
    for (QAction* a : dxBarListItemFenetre->actions())
        if (a->property(qPrintable(ProprieteChild)).value<QObject*>() == AChild)
            a->setText(ANom);
}

void TMDI::RetablirTitre()
{
    setWindowTitle(QStringLiteral("Dravolin"));
    PremierClicOuvreDernier = false;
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
    default: return;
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
    if (e->type() == QEvent::ToolTip && !Options.Hint)
        return true;
    return QMainWindow::eventFilter(objet, e);
}

void TMDI::SetBtnPaletteSymbole()
{
    for (int i = 1; i <= 11; ++i) {
        QAction* a = dxBB301_311[std::size_t(i - 1)];
        a->setText(Options.Btn[i].Abr);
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
    // The recent-file entries and the start page come with their own part.
}

void TMDI::InitDernierDossier()
{
}

void TMDI::ApercuFichier_LireImageApercu()
{
}

QList<QAction*> TMDI::ElementsBarre() const
{
    return FElements;
}

// ---- status panels ----

QLabel* TMDI::Panneau(int AIndex) const
{
    switch (AIndex) {
    case 0: return Pan0;
    case 1: return Pan1;
    case 2: return Pan2;
    case 3: return Pan3;
    default: throw EListError(AIndex);
    }
}

void TMDI::EcrirePanneau(int AIndex, const QString& ATexte)
{
    Panneau(AIndex)->setText(ATexte);
}

void TMDI::ColorerPanneau(int AIndex, int AEtat)
{
    QLabel* p = Panneau(AIndex);
    switch (AEtat) {
    case 2: p->setStyleSheet(QStringLiteral("font-weight: bold; color: red;")); break;
    case 3: p->setStyleSheet(QStringLiteral("font-weight: bold; color: black; background: #FF4500;")); break;
    default: p->setStyleSheet(QString()); break;
    }
}

void TMDI::RedemarrerTimerMessage()
{
    Timer1->start();
}
