/*
 * Lets the user pick a footprint file (".cps") under one of three root folders: the left list
 * shows a root's subfolders, the file list shows the footprints of the clicked subfolder, and the
 * clicked file is read into C and painted as a preview over a grid. The caller sets S and
 * Empreinte_Entre before showing. FormShow looks Empreinte_Entre up across the roots and preloads
 * it, and a file click puts the chosen name in Empreinte_Sortie, either plain or as
 * "subfolder/name". The enabled state of BtnOK doubles as the "a footprint is held" flag. One
 * instance is shared through Dlg120, CreerDlg120 and LibererDlg120, so the folder, lists and last
 * file persist between uses.
 */
#include "dialogs/dlg120.h"

#include "dialogs/dessincomposant.h"
#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/police.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/servicesshell.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/composant.h"
#include "schematic/symbole.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// The preview's width beside the lists; without them it takes their room too.
constexpr int LargeurApercu = 306;
constexpr int LargeurListes = 270;
/// The grid of the layout program: 2.54 mm.
constexpr int PasGrille = 254;
constexpr TColor CouleurFondApercu = 0xC0C0C0;
constexpr TColor CouleurGrille = 0x808080;

const QString ExtensionEmpreinte = QStringLiteral(".cps");

QString AvecSeparateur(const QString& dossier)
{
    // An empty folder stays empty, so callers can still recognise an unset root.
    return dossier.isEmpty() || dossier.endsWith(u'/') ? dossier : dossier + u'/';
}

void TrierSansCasse(QStringList& liste)
{
    // Case-insensitive and stable: names equal but for case keep the order the directory listing
    // gave.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

/// The subfolders of a folder whose names do not start with ".", sorted
/// without case. An empty name is no folder (QDir would take the current one).
QStringList SousDossiers(const QString& dossier)
{
    if (dossier.isEmpty())
        return {};
    // QDir::Hidden brings in entries with the hidden attribute; removeIf then drops only the names
    // starting with ".".
    QStringList r = QDir(dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    r.removeIf([](const QString& n) { return n.startsWith(u'.'); });
    TrierSansCasse(r);
    return r;
}

/// The footprint files of a folder (".cps", case ignored), sorted without case.
QStringList FichiersEmpreinte(const QString& dossier)
{
    QStringList r = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    r.removeIf([](const QString& n) {
        // A file named exactly ".cps" would give an empty footprint name, so it is dropped.
        return !n.endsWith(ExtensionEmpreinte, Qt::CaseInsensitive) || n.size() == ExtensionEmpreinte.size();
    });
    TrierSansCasse(r);
    return r;
}

/// The file `relatif` ("/"-separated) under `dossier`: as written when it
/// exists, else the first entry of each level whose name differs in case
/// only. Empty when none.
QString TrouverFichier(const QString& dossier, const QString& relatif)
{
    const QString exact = dossier + relatif;
    if (QFileInfo(exact).isFile())
        return exact;
    QString courant = dossier;
    const QStringList parties = relatif.split(u'/');
    // Walks one level at a time. If "dip/dip8.cps" is asked for and "DIP/Dip8.CPS" exists, the
    // first level finds "DIP" and the second finds "Dip8.CPS". Among several case variants, the
    // first in sorted order wins.
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const bool dernier = i == parties.size() - 1;
        // Intermediate levels match folders only; the last level matches files only.
        QStringList entrees = QDir(courant).entryList((dernier ? QDir::Files : QDir::Dirs) | QDir::NoDotAndDotDot
                                                      | QDir::Hidden);
        TrierSansCasse(entrees);
        const auto trouve = std::find_if(entrees.cbegin(), entrees.cend(), [&](const QString& e) {
            return e.compare(parties[i], Qt::CaseInsensitive) == 0;
        });
        if (trouve == entrees.cend())
            return QString();
        courant += *trouve + (dernier ? QString() : QStringLiteral("/"));
    }
    return courant;
}

/// Goes null by itself if an owner frees the dialog first.
QPointer<TDlg120> Instance;

}  // namespace

// C starts as an empty component, so it can be dereferenced before any file is read.
TDlg120::TDlg120(QWidget* owner) : QDialog(owner), C(std::make_unique<TComposant>())
{
    setObjectName(QStringLiteral("Dlg120"));
    setWindowTitle(QStringLiteral("Choisir une empreinte"));
    QFont fonte = font();
    fonte.setPixelSize(11);
    setFont(fonte);

    SB1 = new QToolButton;
    SB2 = new QToolButton;
    SB3 = new QToolButton;
    FGroupeSB = new QButtonGroup(this);
    int racine = 1;
    for (QToolButton* sb : {SB1, SB2, SB3}) {
        sb->setObjectName(QStringLiteral("SB%1").arg(racine));
        sb->setText(QStringLiteral("D%1").arg(racine));
        sb->setCheckable(true);
        sb->setAutoRaise(true);
        sb->setFixedSize(32, 25);
        // The button ids 1 to 3 are the root numbers that SBClick receives.
        FGroupeSB->addButton(sb, racine++);
    }
    // Matches the starting root, MK_RepEmp1, set below.
    SB1->setChecked(true);

    SBP = new TScrollBoxPaint;
    SBP->setObjectName(QStringLiteral("SBP"));
    SBP->setFrameShape(QFrame::NoFrame);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setFixedWidth(LargeurApercu);
    SBP->setMinimumHeight(330);
    // The hint panel sits centred in the preview until LireEmpreinte hides it after the first
    // successful read.
    Panel1 = new QFrame(SBP->viewport());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Label1 = Etiquette(QStringLiteral("Label1"), QStringLiteral("Cliquer dans la liste pour\n"
                                                                "choisir une empreinte\n"
                                                                "\n"
                                                                "Cliquer ensuite ici pour agrandir le dessin"));
    Label1->setAlignment(Qt::AlignCenter);
    {
        auto* l = new QVBoxLayout(Panel1);
        l->setContentsMargins(10, 8, 10, 8);
        l->addWidget(Label1);
        auto* centre = new QVBoxLayout(SBP->viewport());
        centre->addWidget(Panel1, 0, Qt::AlignCenter);
    }

    Panel3 = new QFrame;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(LargeurListes);
    JPP = new QTabWidget;
    JPP->setObjectName(QStringLiteral("JPP"));
    TSEmpreinte = new QWidget;
    TSEmpreinte->setObjectName(QStringLiteral("TSEmpreinte"));
    TSPreference = new QWidget;
    TSPreference->setObjectName(QStringLiteral("TSPreference"));
    JPP->addTab(TSEmpreinte, QStringLiteral("Empreinte"));
    JPP->addTab(TSPreference, QStringLiteral("Préférence"));
    LBDir = new QListWidget;
    LBDir->setObjectName(QStringLiteral("LBDir"));
    FLB = new QListWidget;
    FLB->setObjectName(QStringLiteral("FLB"));
    {
        auto* l = new QVBoxLayout(TSEmpreinte);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(LBDir, 1);
        l->addWidget(FLB, 2);
    }
    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("Point"));
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("Ligne continue"));
    RB3 = Bouton<QRadioButton>(QStringLiteral("RB3"), QStringLiteral("Ligne pointillée"));
    RB1->setChecked(true);
    CB10 = Bouton<QCheckBox>(QStringLiteral("CB10"), QStringLiteral("Afficher les champs dans l'apercu"));
    RBNom1 = Bouton<QRadioButton>(QStringLiteral("RBNom1"), QStringLiteral("Simple ( \" empreinte \" )"));
    RBNom2 = Bouton<QRadioButton>(QStringLiteral("RBNom2"),
                                  QStringLiteral("Composée ( \" sous-dossier/empreinte \" )"));
    RBNom1->setChecked(true);
    {
        auto* l = new QVBoxLayout(TSPreference);
        l->setContentsMargins(6, 6, 6, 6);
        auto* grille = new QFrame;
        grille->setObjectName(QStringLiteral("GroupeGrille"));
        auto* lg = new QVBoxLayout(grille);
        lg->setContentsMargins(0, 0, 0, 0);
        lg->addWidget(Etiquette(QStringLiteral("LabGrille"), QStringLiteral("Grille")));
        lg->addWidget(RB1);
        lg->addWidget(RB2);
        lg->addWidget(RB3);
        auto* nom = new QFrame;
        nom->setObjectName(QStringLiteral("GroupeNom"));
        auto* ln = new QVBoxLayout(nom);
        ln->setContentsMargins(0, 0, 0, 0);
        ln->addWidget(Etiquette(QStringLiteral("LabNom"), QStringLiteral("Nom de l'empreinte")));
        ln->addWidget(RBNom1);
        ln->addWidget(RBNom2);
        l->addWidget(grille);
        l->addSpacing(8);
        l->addWidget(CB10);
        l->addSpacing(8);
        l->addWidget(nom);
        l->addStretch(1);
    }
    {
        auto* l = new QVBoxLayout(Panel3);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(JPP);
    }

    BtnOK = Bouton<QPushButton>(QStringLiteral("BtnOK"), QStringLiteral("OK"));
    BtnOK->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    BtnOK->setDefault(true);
    // Stays disabled until a footprint is read; EmpreinteTenue reads this state.
    BtnOK->setEnabled(false);
    BitBtn2 = Bouton<QPushButton>(QStringLiteral("BitBtn2"), QStringLiteral("Annuler"));
    BitBtn2->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    BitBtn3 = Bouton<QPushButton>(QStringLiteral("BitBtn3"), QStringLiteral("Aide"));
    BitBtn3->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    for (QPushButton* b : {BtnOK, BitBtn2, BitBtn3})
        b->setFixedSize(72, 25);

    auto* haut = new QHBoxLayout;
    haut->setSpacing(4);
    haut->addWidget(SBP);
    haut->addWidget(Panel3);
    auto* bas = new QHBoxLayout;
    bas->setSpacing(4);
    bas->addWidget(SB1);
    bas->addWidget(SB2);
    bas->addWidget(SB3);
    bas->addStretch(1);
    bas->addWidget(BtnOK);
    bas->addWidget(BitBtn2);
    bas->addWidget(BitBtn3);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(4, 4, 4, 6);
    forme->setSpacing(6);
    forme->addLayout(haut, 1);
    forme->addLayout(bas);

    connect(FGroupeSB, &QButtonGroup::idClicked, this, [this](int id) { ExecuterGarde([this, id] { SBClick(id); }); });
    connect(LBDir, &QListWidget::itemClicked, this, Garde([this] { LBDirClick(); }));
    connect(FLB, &QListWidget::itemClicked, this, Garde([this] { FLBClick(); }));
    // The keyboard moves through the lists as clicks do; a mouse press is
    // left to the click that follows it.
    connect(LBDir, &QListWidget::currentRowChanged, this, [this](int ligne) {
        // A negative row comes from a cleared list and is ignored.
        if (ligne >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            ExecuterGarde([this] { LBDirClick(); });
    });
    connect(FLB, &QListWidget::currentRowChanged, this, [this](int ligne) {
        if (ligne >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            ExecuterGarde([this] { FLBClick(); });
    });
    // Mode 0 draws dots, 1 solid lines and 2 dotted lines, in the order of RB1 to RB3.
    int mode = 0;
    for (QRadioButton* rb : {RB1, RB2, RB3}) {
        connect(rb, &QRadioButton::toggled, this, [this, mode](bool coche) {
            if (coche)
                ExecuterGarde([this, mode] { RBGrilleClick(mode); });
        });
        ++mode;
    }
    connect(CB10, &QCheckBox::toggled, this, Garde([this] { CB10Click(); }));
    connect(BtnOK, &QPushButton::clicked, this, Garde([this] { BtnOKClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([this] { BitBtn3Click(); }));
    // The preview is painted on demand at the viewport's current size.
    connect(SBP, &TScrollBoxPaint::OnPaint, this, [this](TScrollBoxPaint* boite) {
        auto canvas = boite->Canvas();
        TCanvasPainter c(canvas.Painter());
        PeindreApercu(c, boite->viewport()->width(), boite->viewport()->height());
    });
    // Clicks on the preview go through eventFilter to SBPMouseDown.
    SBP->viewport()->installEventFilter(this);

    // Creation, once per run.
    FDossierActuel = AvecSeparateur(OptionDossier.MK_RepEmp1);
    RemplirListeDossiers();
    {
        // A restored list row is only shown; the lists are not opened.
        const QSignalBlocker b1(LBDir);
        const QSignalBlocker b2(FLB);
        RestaurerEtatDialogue(this, NomFichierIni(4), false);
    }
    Empreinte_Sortie.clear();
}

TDlg120::~TDlg120()
{
    SauverEtatDialogue(this, NomFichierIni(4), false);
}

bool TDlg120::EmpreinteTenue() const
{
    // True once a read has succeeded; nothing in this dialog disables the button again.
    return BtnOK->isEnabled();
}

QString TDlg120::TexteSymbole() const
{
    return S ? S->Champ[1].Text : QString();
}

void TDlg120::RemplirListeDossiers()
{
    // The blocker keeps the clear and the refill from firing currentRowChanged, and through it
    // LBDirClick.
    const QSignalBlocker bloque(LBDir);
    LBDir->clear();
    const QStringList dossiers = SousDossiers(FDossierActuel);
    // No subfolders, or an unset root, gives advice lines instead. They carry no UserRole data,
    // which LBDirClick checks for.
    if (dossiers.isEmpty()) {
        LBDir->addItems({QStringLiteral("Vérifier les options:"), QStringLiteral("- onglet Dossier"),
                         QStringLiteral("- Dossier principal"), QStringLiteral("   des empreintes"),
                         QStringLiteral("et relancer DRAVOLIN")});
        return;
    }
    for (const QString& d : dossiers) {
        auto* item = new QListWidgetItem(d, LBDir);
        // Each item keeps the full folder path with its final "/".
        item->setData(Qt::UserRole, FDossierActuel + d + u'/');
    }
}

void TDlg120::SBClick(int racine)
{
    const QString dossiers[] = {OptionDossier.MK_RepEmp1, OptionDossier.MK_RepEmp2, OptionDossier.MK_RepEmp3};
    // Ids outside 1 to 3 leave the current root unchanged.
    if (racine < 1 || racine > 3)
        return;
    FDossierActuel = AvecSeparateur(dossiers[racine - 1]);
    RemplirListeDossiers();
}

void TDlg120::LBDirClick()
{
    const QListWidgetItem* item = LBDir->currentItem();
    // The advice lines are no folders.
    if (!item || item->data(Qt::UserRole).isNull())
        return;
    const QString dossier = item->data(Qt::UserRole).toString();
    const QFileInfo info(dossier);
    // A folder that is gone, unreadable or cannot be entered leaves the file list as it was.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return;
    FDossierFichiers = dossier;
    // The subfolder name is kept for the composed footprint name.
    FSousDossierFichiers = item->text();
    const QSignalBlocker bloque(FLB);
    FLB->clear();
    for (const QString& f : FichiersEmpreinte(dossier)) {
        // Shown without its extension ("DIP8.cps" appears as "DIP8"), while the full path is kept
        // as item data.
        auto* i = new QListWidgetItem(f.left(f.size() - ExtensionEmpreinte.size()), FLB);
        i->setData(Qt::UserRole, dossier + f);
    }
}

void TDlg120::FLBClick()
{
    const QListWidgetItem* item = FLB->currentItem();
    if (!item)
        return;
    const QString chemin = item->data(Qt::UserRole).toString();
    if (!QFileInfo(chemin).isFile())
        return;
    // With RBNom1 checked the name is "DIP8"; with RBNom2 it is "dip/DIP8", using the clicked
    // subfolder's name.
    const QString nom = RBNom1->isChecked() ? item->text() : FSousDossierFichiers + u'/' + item->text();
    // A file that cannot be read leaves the choice as it was, with its footprint.
    if (!LireEmpreinte(chemin))
        return;
    Empreinte_Sortie = nom;
    DessinerApercu(true);
}

bool TDlg120::LireEmpreinte(const QString& chemin)
{
    // The same file as the last read is not read again; the result is whether a footprint is held.
    if (chemin == FOldFile)
        return EmpreinteTenue();
    if (!QFileInfo(chemin).isFile())
        return false;
    // Lecture is set for the duration of the read so that CB10Click does not redraw meanwhile.
    Lecture = true;
    // The file is read into a new object, and C is replaced only on success, so a failed read
    // keeps the previous footprint.
    auto lu = std::make_unique<TComposant>();
    try {
        lu->LireFichier(chemin);
    } catch (const EErreurFichier& e) {
        Lecture = false;
        AfficherMessageDlg(QStringLiteral("Impossible de lire l'empreinte.\r") + e.Message(), mtError, mbOK);
        return false;
    }
    C = std::move(lu);
    FOldFile = chemin;
    Origine = C->Origine;
    Panel1->hide();
    BtnOK->setEnabled(true);
    Lecture = false;
    return true;
}

// The first "/" (else the first "\") splits off a subfolder: "smd\sot23" gives "smd" and "sot23",
// and "dip/x\y" gives "dip" and "x/y". With no separator, every subfolder of each root is tried.
// Files are looked for only inside subfolders, never in a root itself.
QString TDlg120::ChercherEmpreinte(const QString& nom) const
{
    if (nom.isEmpty())
        return QString();
    QString sousDossier;
    QString reste = nom;
    qsizetype coupure = nom.indexOf(u'/');
    if (coupure < 0)
        coupure = nom.indexOf(u'\\');
    if (coupure >= 0) {
        sousDossier = nom.left(coupure);
        reste = nom.mid(coupure + 1);
        reste.replace(u'\\', u'/');
        if (sousDossier.isEmpty())
            return QString();
    }
    const QStringList parties = reste.split(u'/');
    // A name that is empty after the subfolder, contains an empty or ".." part, or uses ".." as
    // its subfolder finds nothing.
    if (reste.isEmpty() || parties.contains(QStringLiteral("..")) || parties.contains(QString())
        || sousDossier == QStringLiteral(".."))
        return QString();

    // Roots are tried in order 1, 2, 3, and the first match is returned.
    for (const QString& r : {OptionDossier.MK_RepEmp1, OptionDossier.MK_RepEmp2, OptionDossier.MK_RepEmp3}) {
        const QString racine = AvecSeparateur(r);
        // Unset or missing roots are skipped.
        if (racine.isEmpty() || !QFileInfo(racine).isDir())
            continue;
        for (const QString& d : SousDossiers(racine)) {
            if (!sousDossier.isEmpty() && d.compare(sousDossier, Qt::CaseInsensitive) != 0)
                continue;
            const QString f = TrouverFichier(racine + d + u'/', reste + ExtensionEmpreinte);
            if (!f.isEmpty())
                return f;
        }
    }
    return QString();
}

void TDlg120::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg120::FormShow()
{
    ChargerGlyphesBoutons(this);
    SB1->setToolTip(OptionDossier.MK_RepEmp1);
    SB2->setToolTip(OptionDossier.MK_RepEmp2);
    SB3->setToolTip(OptionDossier.MK_RepEmp3);

    // When the incoming name resolves and reads, it is preselected: the title shows it and it is
    // returned unchanged unless the user picks another.
    const QString chemin = ChercherEmpreinte(Empreinte_Entre);
    if (!chemin.isEmpty() && LireEmpreinte(chemin)) {
        DessinerApercu(false);
        setWindowTitle(QStringLiteral("Déjà affecté pour ") + TexteSymbole() + QStringLiteral(": ") + Empreinte_Entre);
        Empreinte_Sortie = Empreinte_Entre;
        return;
    }
    // A footprint still held from an earlier use, with the lists hidden, brings the lists back.
    if (EmpreinteTenue() && Panel3->isHidden()) {
        Panel3->show();
        DessinerApercu(false);
    }
    if (S)
        setWindowTitle(QStringLiteral("Choisir une empreinte pour ") + TexteSymbole() + QStringLiteral(": "));
}

void TDlg120::DessinerApercu(bool avecCaption)
{
    if (!EmpreinteTenue())
        return;
    // With the lists hidden the preview also takes their width: 306 + 270 gives 576 pixels.
    SBP->setFixedWidth(Panel3->isHidden() ? Panel3->width() + LargeurApercu : LargeurApercu);
    if (avecCaption)
        setWindowTitle(QStringLiteral("Choisir une empreinte pour ") + TexteSymbole() + QStringLiteral(": ")
                       + QStringLiteral(" ") + C->TexteInfo(0));
    SBP->Invalider();
}

void TDlg120::PeindreApercu(TCanvas& canvas, int largeur, int hauteur)
{
    // With no footprint held the preview is filled with the window colour.
    if (!EmpreinteTenue()) {
        const TColor fond = QColorVersCouleur(palette().color(QPalette::Window));
        canvas.SetStylo(TStyloCanvas{fond, 1, psSolid, {}});
        canvas.SetPinceau(TPinceauCanvas{fond, bsSolid});
        canvas.Rectangle(TRectPixel(0, 0, largeur, hauteur));
        return;
    }
    // The zoom comes from centring the component in the preview.
    const double zoom = C->CentrerDansControle(largeur, hauteur, true, 1.0);
    DebuterPasseDessin(ParamCanvasEmpreinte(zoom, 0, 0));
    EtatDessinComposant = TEtatDessinComposant();
    EtatDessinComposant.AfficherChamps = CB10->isChecked();

    canvas.SetStylo(TStyloCanvas{CouleurFondApercu, 1, psSolid, {}});
    canvas.SetPinceau(TPinceauCanvas{CouleurFondApercu, bsSolid});
    canvas.Rectangle(TRectPixel(0, 0, largeur, hauteur));
    canvas.SetStylo(TStyloCanvas{CouleurGrille, 1, psSolid, {}});

    // The grid step in pixels. It is drawn only when wider than 2 pixels: zoom 0.5 gives
    // Round(1.27) = 1 and no grid, while zoom 1.0 gives 3.
    const int pas = Round(zoom * 2.54);
    if (pas > 2) {
        // The crossings are offset by the component origin modulo one grid step, so the grid
        // passes through the origin.
        const int ox = C->Origine.X % PasGrille;
        const int oy = C->Origine.Y % PasGrille;
        // One extra column and row cover the partial cell at the far edge.
        const int colonnes = largeur / pas + 1;
        const int lignes = hauteur / pas + 1;
        auto croisement = [&](int i, int j) { return PointEcran(TPoint(ox + i * PasGrille, oy + j * PasGrille)); };
        if (FModeGrille == 0) {
            for (int i = 0; i < colonnes; ++i)
                for (int j = 0; j < lignes; ++j)
                    canvas.Pixel(croisement(i, j), clBlack);
        } else {
            canvas.SetStyleStylo(FModeGrille == 1 ? psSolid : psDot);
            for (int i = 0; i < colonnes; ++i) {
                const int x = croisement(i, 0).X;
                canvas.Ligne(TPoint(x, 0), TPoint(x, hauteur));
            }
            for (int j = 0; j < lignes; ++j) {
                const int y = croisement(0, j).Y;
                canvas.Ligne(TPoint(0, y), TPoint(largeur, y));
            }
        }
    }
    // The component is drawn last, over the background and the grid.
    DessinerComposant(canvas, *C);
}

bool TDlg120::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == SBP->viewport() && e->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton bouton = static_cast<QMouseEvent*>(e)->button();
        // The press is handled and still passed on to the base filter.
        ExecuterGarde([this, bouton] { SBPMouseDown(bouton); });
    }
    return QDialog::eventFilter(objet, e);
}

void TDlg120::SBPMouseDown(Qt::MouseButton bouton)
{
    if (!EmpreinteTenue())
        return;
    // A left click shows or hides the lists, and a right click cycles the grid mode 0, 1, 2, 0.
    if (bouton == Qt::LeftButton)
        Panel3->setVisible(Panel3->isHidden());
    DessinerApercu(true);
    if (bouton == Qt::RightButton) {
        const int mode = (FModeGrille + 1) % 3;
        QRadioButton* const boutons[] = {RB1, RB2, RB3};
        // Checking the button runs its handler, which sets the mode and redraws.
        boutons[mode]->setChecked(true);
    }
}

void TDlg120::RBGrilleClick(int mode)
{
    FModeGrille = mode;
    DessinerApercu(false);
}

void TDlg120::CB10Click()
{
    if (EmpreinteTenue() && !Lecture)
        DessinerApercu(false);
}

void TDlg120::BtnOKClick()
{
    // The dialog is accepted first. The check below only writes the journal when the footprint
    // does not suit the symbol.
    accept();
    if (!S)
        return;
    QStringList lignes;
    if (S->EmpreinteValide(*C, lignes))
        return;
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Contrôle de validité de l'empreinte"));
    Journal.Titre(QStringLiteral("Vérification de l'empreinte"));
    Journal.SousTitre(C->Champ[1].Text, QStringLiteral("--> ") + S->Champ[1].Text);
    for (const QString& l : lignes)
        Journal.Texte(l);
    Journal.Terminer(true);
}

void TDlg120::BitBtn3Click()
{
    AfficherAide(LangueActive(), QStringLiteral("Dlg_ChoisirEmp"));
}

TDlg120& Dlg120()
{
    // Created lazily without an owner when none exists.
    if (!Instance)
        Instance = new TDlg120(nullptr);
    return *Instance;
}

void CreerDlg120(QWidget* owner)
{
    // Gives the shared dialog an owner only when it does not exist yet; otherwise nothing changes.
    if (!Instance)
        Instance = new TDlg120(owner);
}

void LibererDlg120()
{
    delete Instance;
    // The QPointer would also go null by itself; the reset makes that explicit.
    Instance = nullptr;
}
