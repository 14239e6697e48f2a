/*
 * A modal dialog for browsing symbol files (*.xsy) held in three library folders, D1 to D3, and
 * handing the chosen symbol to a target window. The user picks a library, then a sub-folder whose
 * files fill a list, or searches every sub-folder of the ticked libraries for a name fragment.
 * OldRecherche records whether the list on show is the folder's files (FLB with SLC_D) or the
 * search results (LBC with SLC_R); titles, captions and the editor launch all branch on it. The
 * preview shows either the one symbol held in Sc with a grid, or every listed symbol in square
 * cells read through a cache keyed by path and modification date. A click or OK stores the symbol
 * in Sc, sets FAPlacer and closes; MontrerPour then calls PlacerNewSymbole on the target once
 * ExecuterModal returns.
 */
#include "dialogs/dlg135.h"

#include "dialogs/dlg100.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/genrefenetre.h"
#include "foundation/ui/sauverimage.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/textesui.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/dessinsymbole.h"
#include "schematic/symbole.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// Ini section that keeps the chosen library number and sub-folder row between sessions.
const QString Section = QStringLiteral("TDlg135");
// The single dialog made by CreerDlg135; the destructor clears it so the show service never
// reaches a destroyed dialog.
TDlg135* Instance135 = nullptr;
// Background of every preview paint, filled before cells or symbol are drawn.
const QColor Argent(0xC0, 0xC0, 0xC0);

// Turns back-slashes into slashes and adds exactly one trailing slash so a file name can be
// appended; an empty path stays empty so callers can test it, e.g. "a\b" gives "a/b/".
QString AvecBarre(QString d)
{
    d.replace(u'\\', u'/');
    if (!d.isEmpty() && !d.endsWith(u'/'))
        d += u'/';
    return d;
}

// Library n's folder in slash-terminated form; empty when DossierSymbole gives nothing, which
// callers check before prefix tests.
QString Dossier(int n)
{
    return AvecBarre(DossierSymbole(TSoft::DV, n));
}

// Cuts at the last dot only when it is not the first character: "et.xsy" gives "et", "a.b.xsy"
// gives "a.b", ".xsy" and "et" stay whole.
QString SansExtension(const QString& nom)
{
    const int p = nom.lastIndexOf(u'.');
    return p > 0 ? nom.left(p) : nom;
}

/// Library folder n as the user knows it: its shortened display name, first
/// letter in upper case, followed by " ( Dn )"; empty when the folder cannot
/// be shortened.
QString NomAfficheNumero(int n)
{
    QString nom;
    if (!NomAfficheDossierSymbole(DossierDonneesCommunes(), DossierSymbole(TSoft::DV, n), nom) || nom.isEmpty())
        return QString();
    // E.g. a shortened name "communs" for n = 2 becomes "communs ( D2 )" and then "Communs ( D2
    // )".
    nom = nom + QStringLiteral(" ( D") + QString::number(n) + QStringLiteral(" )");
    nom[0] = nom[0].toUpper();
    return nom;
}

/// The scale that fits a symbol into W x H pixels (pixels per mm).
double Echelle(const TSymbole& S, int W, int H)
{
    TTaille b;
    S.CalculerTaille(b, true);
    // Each axis gives its own ratio; a zero extent falls back to 5, the smaller ratio wins and is
    // capped at W/3 (integer division), then 80% leaves a margin.
    const double dx = double(b.Xmax) - b.Xmin, dy = double(b.Ymax) - b.Ymin;
    const double sx = dx == 0 ? 5 : W * 100.0 / dx;
    const double sy = dy == 0 ? 5 : H * 100.0 / dy;
    // E.g. W = H = 300 with extents 6000 by 3000: sx = 5, sy = 10, cap 100, so 5 x 0.8 = 4; the
    // 0.001 floor keeps the later divisions by the scale finite.
    return std::max(std::min({sx, sy, double(W / 3)}) * 0.8, 0.001);
}

}  // namespace

// Null before CreerDlg135 runs and after the dialog is destroyed.
TDlg135* Dlg135Instance()
{
    return Instance135;
}

// Controls must exist before the saved geometry and the ini values are applied, and the folder
// list must be filled before the saved row is selected.
TDlg135::TDlg135(QWidget* parent) : QDialog(parent), Sc(std::make_unique<TSymbole>())
{
    setObjectName(QStringLiteral("TDlg135"));
    setWindowTitle(QStringLiteral("Chercher un symbole"));
    // Its frame never minimises the program with it.
    DonnerGenreBarreDetachee(*this, true);
    resize(785, 564);
    CreerControles();
    RestaurerEtatDialogue(this, NomFichierIni(4), true);
    // Defaults used when the ini file cannot be read; its errors (EDravolin) are ignored so the
    // dialog still opens.
    int ida = 1, lbdir = 0;
    try {
        TIniFile ini(NomFichierIni(4));
        ida = ini.ReadInteger(Section, QStringLiteral("ida"), 1);
        lbdir = ini.ReadInteger(Section, QStringLiteral("lbdir"), 0);
    } catch (const EDravolin&) {
    }
    // Only 1 to 3 index SB and the library functions; any other stored value falls back to D1.
    IndexDossierActuel = ida >= 1 && ida <= 3 ? ida : 1;
    InitBoutonsDossiers();
    for (QLabel* l : {LabDir1, LabDir2, LabSym})
        l->setText(QStringLiteral("[Non sélectionné]"));
    SB[IndexDossierActuel]->setChecked(true);
    RemplirListeDossiers();
    if (LBDir->count() > 0)
        LBDir->setCurrentRow(lbdir >= 0 && lbdir < LBDir->count() ? lbdir : 0);
    // Forces LBDirClick to open the restored row even if it matches the remembered one.
    Old_Index_LBDir = -1;
    LBDirClick();
    ActualiserOngletDossier();
    // The searcher descends into sub-folders, so Chercher scans the whole tree of each library.
    FS.RecurseSubFolders = true;
}

TDlg135::~TDlg135()
{
    // Cleared first so the show service stops routing to this dialog even if saving fails.
    if (Instance135 == this)
        Instance135 = nullptr;
    // Geometry, library number and sub-folder row are saved; errors are swallowed because an
    // exception leaving a destructor would terminate the program.
    try {
        SauverEtatDialogue(this, NomFichierIni(4), true);
        TIniFile ini(NomFichierIni(4));
        ini.WriteInteger(Section, QStringLiteral("ida"), IndexDossierActuel);
        ini.WriteInteger(Section, QStringLiteral("lbdir"), LBDir->currentRow());
    } catch (const EDravolin&) {
    }
}

// Builds the fixed-width command pane on the left (library buttons, view options, folder and
// search tabs, OK/Fermer/Aide), the caption labels and preview box on the right, and the preview's
// context menu, and wires every signal; most slot bodies run through ExecuterGarde.
void TDlg135::CreerControles()
{
    // Names a widget and returns it, so creation and naming fit in one expression.
    auto nom = [](auto* w, const char* n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    auto* grille = new QGridLayout(this);
    Panel1 = nom(new QWidget(this), "Panel1");
    auto* l1 = new QVBoxLayout(Panel1);
    auto* dossiers = new QHBoxLayout;
    auto* groupe = new QButtonGroup(this);
    // SB, RBt, RBG and CBC are filled for indexes 1 to 3 only; slot 0 is never set and the rest of
    // the file reads only 1 to 3.
    for (int n = 1; n <= 3; ++n) {
        SB[n] = new QToolButton(Panel1);
        SB[n]->setObjectName(QStringLiteral("SB%1").arg(n));
        SB[n]->setText(QStringLiteral("D%1").arg(n));
        SB[n]->setCheckable(true);
        groupe->addButton(SB[n]);
        dossiers->addWidget(SB[n]);
        // n is captured by value so each button selects its own library.
        connect(SB[n], &QToolButton::clicked, this, [this, n] { ExecuterGarde([&] { ChoisirDossier(n); }); });
    }
    l1->addLayout(dossiers);
    l1->addWidget(new QLabel(QStringLiteral("Visualiser"), Panel1));
    RB1 = nom(new QRadioButton(QStringLiteral("Un symbole"), Panel1), "RB1");
    RB2 = nom(new QRadioButton(QStringLiteral("Tous les symboles"), Panel1), "RB2");
    RB2->setChecked(true);
    for (QRadioButton* rb : {RB1, RB2}) {
        l1->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this] {
            // The mode follows RB1; repainting and re-enabling follow because the grid and the
            // single view use different controls.
            ModeVisu = RB1->isChecked() ? mvUn : mvTous;
            SBP->Invalider();
            ActualiserControles();
        });
    }
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(new QLabel(QStringLiteral("Nb de symbole "), Panel1));
    SN1 = nom(new QSpinBox(Panel1), "SN1");
    // 1 to 50 cells per row; the value divides the preview width in IndiceCellule and
    // DessinerCellules, so it must stay above zero.
    SN1->setRange(1, 50);
    SN1->setValue(5);
    SN1->setToolTip(QStringLiteral("5"));
    ligne->addWidget(SN1);
    ligne->addWidget(new QLabel(QStringLiteral("/ ligne"), Panel1));
    l1->addLayout(ligne);
    connect(SN1, &QSpinBox::valueChanged, this, [this] {
        SBP->Invalider();
        ActualiserControles();
    });
    CBNom = nom(new QCheckBox(QStringLiteral("Afficher le nom"), Panel1), "CBNom");
    CBNom->setChecked(true);
    CBDossier = nom(new QCheckBox(QStringLiteral("Afficher le dossier"), Panel1), "CBDossier");
    CBNumero = nom(new QCheckBox(QStringLiteral("Numéroter"), Panel1), "CBNumero");
    for (QCheckBox* c : {CBNom, CBDossier, CBNumero}) {
        l1->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this] {
            SBP->Invalider();
            ActualiserControles();
        });
    }
    // Entry 0 is empty so the captions line up with the 1-based buttons.
    const char* tailles[] = {"", "Petite", "Normale", "Grande"};
    const char* grilles[] = {"", "Point", "Ligne continue", "Ligne pointillée"};
    auto* gt = new QButtonGroup(this);
    auto* gg = new QButtonGroup(this);
    for (int i = 1; i <= 3; ++i) {
        RBt[i] = new QRadioButton(QString::fromUtf8(tailles[i]), Panel1);
        RBt[i]->setObjectName(QStringLiteral("RBt%1").arg(i));
        gt->addButton(RBt[i]);
        l1->addWidget(RBt[i]);
        connect(RBt[i], &QRadioButton::clicked, this, [this, i] {
            // Grid step per size: button 1 gives 800, 2 gives 400, 3 gives 200; MontrerPour
            // repeats the same mapping because setChecked does not emit clicked.
            DimGrille = i == 1 ? 800 : i == 2 ? 400 : 200;
            SBP->Invalider();
        });
    }
    RBt[2]->setChecked(true);
    for (int i = 1; i <= 3; ++i) {
        RBG[i] = new QRadioButton(QString::fromUtf8(grilles[i]), Panel1);
        RBG[i]->setObjectName(QStringLiteral("RBG%1").arg(i));
        gg->addButton(RBG[i]);
        l1->addWidget(RBG[i]);
        // The grid style is read from RBG at paint time, so a click only needs a repaint.
        connect(RBG[i], &QRadioButton::clicked, this, [this] { SBP->Invalider(); });
    }
    RBG[1]->setChecked(true);

    JPP = nom(new VIzoZuviVorivod(Panel1), "JPP");
    auto* p1 = nom(new QWidget, "TabSheet1");
    auto* lp1 = new QVBoxLayout(p1);
    LBDir = nom(new QListWidget(p1), "LBDir");
    FLB = nom(new QListWidget(p1), "FLB");
    lp1->addWidget(LBDir);
    lp1->addWidget(FLB);
    JPP->addTab(p1, QStringLiteral("Dossier"));
    auto* p2 = nom(new QWidget, "TabSheet2");
    auto* lp2 = new QVBoxLayout(p2);
    EditC = nom(new QLineEdit(p2), "EditC");
    lp2->addWidget(EditC);
    for (int n = 1; n <= 3; ++n) {
        CBC[n] = new QCheckBox(QStringLiteral("D%1").arg(n), p2);
        CBC[n]->setObjectName(QStringLiteral("CBC%1").arg(n));
        lp2->addWidget(CBC[n]);
    }
    BitBtnC1 = nom(new QPushButton(QStringLiteral("Chercher"), p2), "BitBtnC1");
    BitBtnC2 = nom(new QPushButton(QStringLiteral("Annuler"), p2), "BitBtnC2");
    // Without auto-default, Enter in EditC starts the search through returnPressed instead of also
    // pressing a button.
    BitBtnC1->setAutoDefault(false);
    BitBtnC2->setAutoDefault(false);
    // Annuler is enabled only while Chercher runs.
    BitBtnC2->setEnabled(false);
    lp2->addWidget(BitBtnC1);
    lp2->addWidget(BitBtnC2);
    LBC = nom(new QListWidget(p2), "LBC");
    lp2->addWidget(LBC);
    JPP->addTab(p2, QStringLiteral("Recherche"));
    l1->addWidget(JPP, 1);
    connect(BitBtnC1, &QPushButton::clicked, this, [this] { ExecuterGarde([&] { Chercher(); }); });
    connect(EditC, &QLineEdit::returnPressed, this, [this] { ExecuterGarde([&] { Chercher(); }); });
    // Chercher skips the remaining libraries while Stop is set and clears it when the loop ends.
    connect(BitBtnC2, &QPushButton::clicked, this, [this] { FS.Stop = true; });
    connect(LBDir, &QListWidget::itemClicked, this, [this] { ExecuterGarde([&] { LBDirClick(); }); });
    connect(FLB, &QListWidget::itemClicked, this, [this] { ExecuterGarde([&] { FLBClick(); }); });
    connect(LBC, &QListWidget::itemClicked, this, [this] { ExecuterGarde([&] { LBCClick(); }); });
    // A right-click on the sub-folder list is caught in eventFilter and steps to the next library.
    LBDir->viewport()->installEventFilter(this);

    auto* boutons = new QHBoxLayout;
    BtnOK = nom(new QPushButton(QStringLiteral("OK"), Panel1), "BtnOK");
    auto* fermer = nom(new QPushButton(QStringLiteral("Fermer"), Panel1), "BitBtn5");
    auto* aide = nom(new QPushButton(QStringLiteral("&Aide"), Panel1), "BitBtn2");
    for (QPushButton* b : {BtnOK, fermer, aide}) {
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    l1->addLayout(boutons);
    // OK places whatever symbol Sc holds; ActualiserControles enables it only in single-symbol
    // view.
    connect(BtnOK, &QPushButton::clicked, this, [this] { ExecuterGarde([&] { PlacerSymbole(*Sc); }); });
    connect(fermer, &QPushButton::clicked, this, [this] { reject(); });
    connect(aide, &QPushButton::clicked, this,
            [] { AfficherAide(LangueActive(), QStringLiteral("Dlg_ChercherSymbole")); });
    Panel1->setFixedWidth(230);
    grille->addWidget(Panel1, 0, 0, 2, 1);

    auto* info = nom(new QWidget(this), "PanInfo");
    auto* li = new QGridLayout(info);
    const char* titres[] = {"Librairie:", "Dossier:", "Sous-dossier:", "Symbole:"};
    QLabel** labels[] = {&LabDir0, &LabDir1, &LabDir2, &LabSym};
    const char* noms[] = {"LabDir0", "LabDir1", "LabDir2", "LabSym"};
    for (int i = 0; i < 4; ++i) {
        li->addWidget(new QLabel(QString::fromLatin1(titres[i]), info), i, 0);
        *labels[i] = nom(new QLabel(info), noms[i]);
        li->addWidget(*labels[i], i, 1);
    }
    li->setColumnStretch(1, 1);
    grille->addWidget(info, 0, 1);
    SBP = nom(new TScrollBoxPaint(this), "SBP");
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grille->addWidget(SBP, 1, 1);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(1, 1);
    // All preview painting goes through OnPaint into DessinerApercu; a scroll move only repaints
    // because DessinerCellules reads the scroll value itself.
    connect(SBP, &TScrollBoxPaint::OnPaint, this, [this] { ExecuterGarde([&] { DessinerApercu(); }); });
    connect(SBP->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SBP->Invalider(); });
    // Mouse tracking lets moves without a button reach eventFilter, which updates the hovered cell
    // and the title.
    SBP->viewport()->installEventFilter(this);
    SBP->viewport()->setMouseTracking(true);
    // Child of the preview box; DessinerApercu shows it only for a special symbol in single view.
    PanSpecial = nom(new QLabel(SBP), "PanSpecial");
    PanSpecial->setStyleSheet(QStringLiteral("background:#FFAA00; font-weight:bold"));
    PanSpecial->hide();

    PPm1 = nom(new QMenu(this), "PPm1");
    PPM1_Ouvrir = PPm1->addAction(QStringLiteral("Ouvrir dans Brazimonte"));
    PPM1_Ouvrir->setObjectName(QStringLiteral("PPM1_Ouvrir"));
    PPM1_Agrandir = PPm1->addAction(QStringLiteral("Agrandir"));
    PPM1_Agrandir->setObjectName(QStringLiteral("PPM1_Agrandir"));
    PPm1->addSeparator();
    QAction* sauver = PPm1->addAction(QStringLiteral("Sauver l'image sous..."));
    sauver->setObjectName(QStringLiteral("PPM1_SauverSS"));
    connect(sauver, &QAction::triggered, this, [this] {
        // The suggested file name is the symbol's name in single view and the sub-folder's name in
        // grid view.
        ExecuterGarde([&] { SauverImagePNG(this, *SBP, ModeVisu == mvUn ? LabSym->text() : LabDir2->text()); });
    });
    connect(PPM1_Ouvrir, &QAction::triggered, this, [this] { ExecuterGarde([&] { OuvrirDansBrazimonte(); }); });
    connect(PPM1_Agrandir, &QAction::triggered, this, [this] {
        // Hiding the command pane widens the preview, and cell size depends on its width, hence
        // the repaint.
        Panel1->setVisible(!Panel1->isVisible());
        SBP->Invalider();
    });
}

void TDlg135::MontrerPour(TChild& AChild)
{
    // The target is kept only for the modal run; FAPlacer is reset so a previous placement is not
    // repeated.
    FCible = &AChild;
    FAPlacer = false;
    LabDir1->setText(DossierSymbole(TSoft::DV, IndexDossierActuel));
    InitBoutonsDossiers();
    ActualiserControles();
    ModeVisu = RB1->isChecked() ? mvUn : mvTous;
    for (int n = 1; n <= 3; ++n) {
        const QString d = DossierSymbole(TSoft::DV, n);
        // The browser's pane is narrow: a long path is shortened, the full one
        // stays in the hint.
        AfficherCaseDossier(*CBC[n], d, RaccourcirDossier(d));
        CBC[n]->setToolTip(d);
    }
    // A size option outside 1 to 3 selects Normale.
    RBt[Options.TailleSymbole >= 1 && Options.TailleSymbole <= 3 ? Options.TailleSymbole : 2]->setChecked(true);
    // setChecked does not emit clicked, so the grid step is set here from the ticked size.
    DimGrille = RBt[1]->isChecked() ? 800 : RBt[3]->isChecked() ? 200 : 400;
    // Blocks until done() or reject(); PlacerSymbole sets FAPlacer before calling done.
    ExecuterModal(*this);
    // The window gets the symbol once the dialog is gone.
    if (FAPlacer && FCible) {
        FAPlacer = false;
        // The size chosen in the dialog, 1 to 3, goes with the symbol to the target.
        const int taille = RBt[1]->isChecked() ? 1 : RBt[3]->isChecked() ? 3 : 2;
        FCible->PlacerNewSymbole(*Sc, taille);
    }
}

void TDlg135::PlacerSymbole(TSymbole& S)
{
    // The symbol takes the origin read with the last loaded file.
    S.Positionner(Origine);
    // A symbol other than Sc is duplicated so Sc owns an independent copy; callers in this file
    // pass *Sc itself and skip the copy.
    if (&S != Sc.get()) {
        auto copie = std::make_unique<TSymbole>();
        S.DupliquerDans(*copie);
        Sc = std::move(copie);
    }
    FAPlacer = true;
    // Closing the modal run lets MontrerPour deliver Sc to the target.
    done(mrOk);
}

void TDlg135::InitBoutonsDossiers()
{
    for (int n = 1; n <= 3; ++n) {
        const QString d = DossierSymbole(TSoft::DV, n);
        // The hint shows the full library path, or "(vide)" when it has none.
        SB[n]->setToolTip(d.isEmpty() ? QStringLiteral("(vide)") : d);
    }
}

void TDlg135::ActualiserControles()
{
    // Names, cell count, folder prefix and numbering belong to the grid view, and the last two
    // need names shown; OK and grid style belong to the single view.
    CBNom->setEnabled(RB2->isChecked());
    SN1->setEnabled(RB2->isChecked());
    CBDossier->setEnabled(RB2->isChecked() && CBNom->isChecked());
    CBNumero->setEnabled(RB2->isChecked() && CBNom->isChecked());
    BtnOK->setEnabled(RB1->isChecked());
    for (int i = 1; i <= 3; ++i)
        RBG[i]->setEnabled(RB1->isChecked());
}

void TDlg135::ActualiserOngletDossier()
{
    const QString nom = NomAfficheNumero(IndexDossierActuel);
    // Tab and library caption use the display name; without one the tab keeps "Dossier" and the
    // caption shows the raw path.
    JPP->setTabText(0, nom.isEmpty() ? QStringLiteral("Dossier") : TexteEnLegende(nom));
    LabDir0->setText(nom.isEmpty() ? DossierSymbole(TSoft::DV, IndexDossierActuel) : nom);
    JPP->SetWidthOnglet();
}

void TDlg135::ChoisirDossier(int N)
{
    // The list is refilled for library N; when it has entries and none is current, the first opens
    // at once.
    IndexDossierActuel = N;
    RemplirListeDossiers();
    if (LBDir->count() > 0 && LBDir->currentRow() < 0) {
        LBDir->setCurrentRow(0);
        Old_Index_LBDir = -1;
        LBDirClick();
    }
    LabDir1->setText(DossierSymbole(TSoft::DV, N));
    ActualiserOngletDossier();
}

void TDlg135::RemplirListeDossiers()
{
    // The sub-folder open was one of the list's entries: none is open now, so
    // the files and the grid are emptied and whichever entry is chosen next
    // opens.
    LBDir->clear();
    FLB->clear();
    SLC_D.clear();
    FDossierFLB.clear();
    Old_Index_LBDir = -1;
    SBP->Invalider();
    const QString d = Dossier(IndexDossierActuel);
    QStringList sous;
    // entryList on a path that is not a directory gives nothing, so the check also covers a
    // missing library.
    if (!d.isEmpty() && QFileInfo(d).isDir())
        sous = QDir(d).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (sous.isEmpty()) {
        // The second argument tells an existing folder without sub-folders from a path that is not
        // a folder.
        AfficherErreurAccesDossier(LBDir, d, QFileInfo(d).isDir() ? 18 : 3);
        return;
    }
    LBDir->addItems(sous);
}

void TDlg135::LBDirClick()
{
    // Opening a sub-folder always switches to the grid of its files.
    OldRecherche = orD;
    RB2->setChecked(true);
    ModeVisu = mvTous;
    ActualiserControles();
    const int i = LBDir->currentRow();
    // The same row is not reopened; the row is remembered only when the folder really opened
    // (FDossierFLB set), so a failed open is retried on the next click.
    if (i >= 0 && i != Old_Index_LBDir) {
        const QString chemin = Dossier(IndexDossierActuel) + LBDir->item(i)->text();
        OuvrirDossier(chemin);
        if (!FDossierFLB.isEmpty())
            Old_Index_LBDir = i;
        LabDir2->setText(LBDir->item(i)->text());
        setWindowTitle(chemin);
    }
    // A new folder starts its grid at the top.
    SBP->verticalScrollBar()->setValue(0);
    SBP->Invalider();
}

void TDlg135::OuvrirDossier(const QString& Path)
{
    // Lists are cleared first so a missing path leaves an empty view, not the previous folder's
    // files.
    FLB->clear();
    SLC_D.clear();
    FDossierFLB.clear();
    if (!QFileInfo(Path).isDir())
        return;
    OldRecherche = orD;
    FDossierFLB = AvecBarre(Path);
    const QStringList fichiers = QDir(Path).entryList({QStringLiteral("*.xsy")}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase);
    // FLB and SLC_D are filled in step: item i of FLB is the name without extension of SLC_D[i], a
    // full path.
    for (const QString& f : fichiers) {
        FLB->addItem(SansExtension(f));
        SLC_D.append(FDossierFLB + f);
    }
    // In single view with nothing selected, the first file loads so the preview is not empty.
    if (ModeVisu == mvUn && FLB->currentRow() < 0 && FLB->count() > 0) {
        FLB->setCurrentRow(0);
        FLBClick();
    }
}

void TDlg135::FLBClick()
{
    const int i = FLB->currentRow();
    // The index is checked against SLC_D, so FLB and SLC_D must stay the same length.
    if (i < 0 || i >= SLC_D.size())
        return;
    OldRecherche = orD;
    RB1->setChecked(true);
    ModeVisu = mvUn;
    ActualiserControles();
    FAbreviation = FLB->item(i)->text().toUpper();
    // Loading replaces Sc and repaints; the title then shows the same row.
    Charger(SLC_D[i]);
    AfficherTitre(i);
}

void TDlg135::LBCClick()
{
    const int i = LBC->currentRow();
    // Same as FLBClick for search results, which SLC_R holds in step with LBC.
    if (i < 0 || i >= SLC_R.size())
        return;
    OldRecherche = orR;
    RB1->setChecked(true);
    ModeVisu = mvUn;
    ActualiserControles();
    Charger(SLC_R[i]);
    AfficherTitre(i);
}

void TDlg135::Charger(const QString& Path)
{
    // Sc is replaced only after a successful read, so a missing or unreadable file leaves the
    // previous symbol in place and shows the read error.
    if (!QFileInfo(Path).isFile())
        return;
    auto s = std::make_unique<TSymbole>();
    try {
        s->LireFichier(Path);
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(QString::fromUtf8(e.what()), mtWarning, mbOK, 0);
        return;
    }
    OldFile = Path;
    Lecture = true;
    Sc = std::move(s);
    // Origine is kept apart because PlacerSymbole positions the symbol with it.
    Origine = Sc->Origine;
    Lecture = false;
    SBP->Invalider();
}

void TDlg135::AfficherTitre(int Index)
{
    const QStringList& l = ListeAffichee();
    // An index past the list, e.g. -1 with the pointer off the cells, restores the default title;
    // the captions are cleared only for search results.
    if (Index < 0 || Index >= l.size()) {
        setWindowTitle(QStringLiteral("Chercher un symbole"));
        if (OldRecherche == orR) {
            LabDir1->clear();
            LabDir2->clear();
            LabSym->clear();
        }
        return;
    }
    setWindowTitle(l[Index]);
    if (OldRecherche == orD) {
        // In folder view the library and sub-folder captions are already right; only the symbol
        // name changes.
        LabSym->setText(Index < FLB->count() ? FLB->item(Index)->text() : QString());
        return;
    }
    QString reste = l[Index];
    // The matching library prefix is stripped; the first remaining segment is the sub-folder and
    // the rest the symbol, e.g. "L/portes/x/et.xsy" under library "L/" gives sub-folder "portes"
    // and symbol "x/et".
    for (int n = 1; n <= 3; ++n) {
        const QString d = Dossier(n);
        if (!d.isEmpty() && reste.startsWith(d, Qt::CaseInsensitive)) {
            // A folder that cannot be shortened shows its path; the number
            // tells the libraries of the results apart.
            const QString nom = NomAfficheNumero(n);
            LabDir0->setText(nom.isEmpty() ? DossierSymbole(TSoft::DV, n) + QStringLiteral(" ( D%1 )").arg(n) : nom);
            LabDir1->setText(DossierSymbole(TSoft::DV, n));
            reste = reste.mid(d.size());
        }
    }
    const int p = reste.indexOf(u'/');
    LabDir2->setText(p < 0 ? QString() : reste.left(p));
    LabSym->setText(SansExtension(p < 0 ? reste : reste.mid(p + 1)));
}

// ---- search ----

void TDlg135::Chercher()
{
    const QString texte = EditC->text();
    // The search is refused when the text is empty, holds a wildcard, or no library is ticked.
    if (texte.isEmpty()) {
        AfficherMessageDlg(QStringLiteral("Le texte à rechercher ne peut être vide"), mtWarning, mbOK, 0);
        return;
    }
    if (!TexteSansJoker(texte)) {
        MessageJokerInterdit();
        return;
    }
    if (!CBC[1]->isChecked() && !CBC[2]->isChecked() && !CBC[3]->isChecked()) {
        AfficherMessageDlg(QStringLiteral("Il faut sélectionner au minimum un dossier"), mtWarning, mbOK, 0);
        return;
    }
    BitBtnC1->setEnabled(false);
    BitBtnC2->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SLC_R.clear();
    LBC->clear();
    // Names are matched in lower case on both sides, so the search ignores case.
    FTexteCherche = texte.toLower();
    // Each ticked library gets its own scan; results accumulate because SLC_R was cleared only
    // once above.
    for (int n = 1; n <= 3; ++n) {
        if (!CBC[n]->isChecked() || FS.Stop)
            continue;
        // FSFinish filters and lists what each scan found.
        FS.OnFinish = [this] { FSFinish(); };
        FS.SetSearchFile(Dossier(n) + QStringLiteral("*.xsy"));
        FS.Start();
    }
    // Stop is cleared after the loop so the next search runs in full.
    FS.Stop = false;
    BitBtnC1->setEnabled(true);
    BitBtnC2->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

void TDlg135::FSFinish()
{
    // Results now drive the title, captions and cell legends.
    OldRecherche = orR;
    for (const QString& f : FS.FilesFound()) {
        // Only files whose name without extension contains the lower-cased text are kept, e.g.
        // "et" matches "Porte_ET.xsy".
        if (!SansExtension(QFileInfo(f).fileName()).toLower().contains(FTexteCherche))
            continue;
        SLC_R.append(f);
        QString affiche = f;
        for (int n = 1; n <= 3; ++n) {
            const QString d = Dossier(n);
            if (!d.isEmpty() && f.startsWith(d, Qt::CaseInsensitive)) {
                // The library prefix is replaced by its number for display, e.g. "L/portes/et.xsy"
                // under D2 shows as "D2:  portes/et".
                affiche = QStringLiteral("D%1:  ").arg(n) + f.mid(d.size());
                break;
            }
        }
        LBC->addItem(SansExtension(affiche));
    }
    SBP->Invalider();
}

// ---- preview ----

int TDlg135::IndiceCellule(int X, int Y) const
{
    // Cells are squares of side viewport width / n, laid out row by row from the top of the
    // scrolled content.
    const int n = SN1->value();
    const int nb = int(ListeAffichee().size());
    if (n <= 0 || nb == 0)
        return -1;
    const int c = SBP->viewport()->width() / n;
    if (c <= 0 || X < 0 || Y < 0)
        return -1;
    const int y = Y + SBP->verticalScrollBar()->value();
    // E.g. width 500 and n = 5 give c = 100; X = 250, Y = 30 scrolled by 120 gives y = 150, row 1,
    // index 5 + 2 = 7; an index past the list gives -1.
    const int i = n * (y / c) + X / c;
    return i < nb ? i : -1;
}

TSymbole* TDlg135::SymboleCache(const QString& Path)
{
    const QFileInfo fi(Path);
    if (!fi.isFile())
        return nullptr;
    const QDateTime date = fi.lastModified();
    auto it = FCache.find(Path);
    // A cached symbol is reused while the file's modification date is unchanged; any change
    // triggers a fresh read.
    if (it != FCache.end() && it->second.Date == date)
        return it->second.S.get();
    auto s = std::make_unique<TSymbole>();
    ++FNbLectures;
    try {
        s->LireFichier(Path);
    } catch (const EErreurFichier&) {
        s.reset();  // a damaged file leaves its cell empty
    }
    // A failed read is cached as null, so a damaged file is not re-read on every paint until it
    // changes.
    TCache& e = FCache[Path];
    e.Date = date;
    e.S = std::move(s);
    return e.S.get();
}

QString TDlg135::LegendeCellule(int i, const TSymbole& S) const
{
    QString t;
    // Folder view takes the listed name and the open sub-folder; search view takes the names held
    // in the symbol's own file data.
    if (OldRecherche == orD) {
        t = i < FLB->count() ? FLB->item(i)->text() : QString();
        if (CBDossier->isChecked())
            t = LabDir2->text() + u'\\' + t;
    } else {
        t = S.Divers.Fichier.Fichier;
        if (CBDossier->isChecked())
            t = S.Divers.Fichier.Dossier + u'\\' + t;
    }
    if (CBNumero->isChecked())
        t = QString::number(i + 1) + u'-' + t;
    return t;
}

void TDlg135::DessinerCellules(QPainter& p, int W, int H)
{
    const int n = SN1->value();
    const QStringList& liste = ListeAffichee();
    const int c = n > 0 ? W / n : 0;
    if (c <= 0)
        return;
    // E.g. 23 symbols at 5 per row need 5 rows; c = 100 and H = 250 give a scroll range of 0 to
    // 250.
    const int lignes = (int(liste.size()) + n - 1) / n;
    // The scroll range from the cell count: only the visible rows are read.
    const int bas = lignes * c;
    QScrollBar* v = SBP->verticalScrollBar();
    v->setRange(0, std::max(0, bas - H));
    v->setPageStep(H);
    v->setSingleStep(c / 4 + 1);
    const int defil = v->value();
    // Only the rows in view are drawn, e.g. scroll 120 draws rows 1 to 3, symbols 5 to 19; the
    // rest are neither read nor drawn.
    const int premiere = defil / c;
    const int derniere = std::min(lignes - 1, (defil + H) / c);
    for (int i = premiere * n; i < std::min<int>(liste.size(), (derniere + 1) * n); ++i) {
        TSymbole* s = SymboleCache(liste[i]);
        if (!s)
            continue;
        // Each symbol gets its own scale to fill its cell.
        const double z = Echelle(*s, c, c);
        const int x0 = c * (i % n), y0 = c * (i / n) - defil;
        TParamCanvas etat = ParamCanvasBibliotheque(z, x0, y0);
        DebuterPasseDessin(etat);
        ParamSymbole = ParamSymboleApercu;
        // The cell size in pixels converts to symbol units through the scale, so the symbol sits
        // centred in its cell.
        DessinerPartie([&] { s->Centrer(0, 0, int(std::lround(c * 100 / z)), int(std::lround(c * 100 / z))); });
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        // A grey line on the bottom and right edges separates the cells.
        p.drawLine(x0, y0 + c - 1, x0 + c - 1, y0 + c - 1);
        p.drawLine(x0 + c - 1, y0, x0 + c - 1, y0 + c - 1);
        {
            TCanvasPainter canvas(p);
            DessinerPartie([&] { DessinerSymbole(canvas, *s, false, false, true, 0); });
        }
        if (CBNom->isChecked()) {
            // Black on a transparent background whatever the symbol left.
            QFont f(QStringLiteral("Arial"));
            // The legend shrinks when it carries the folder too: c / 30 instead of c / 20, never
            // below 1 point.
            f.setPointSize(std::max(1, CBDossier->isChecked() ? c / 30 : c / 20));
            p.setFont(f);
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.setBackgroundMode(Qt::TransparentMode);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const QRect r(x0, y0 + 2, c, c);
            p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, LegendeCellule(i, *s));
            // A special symbol gets its bold tag on a second line just under the name.
            if (s->Divers.Special != sNone) {
                QFont g = f;
                g.setBold(true);
                g.setPointSize(std::max(1, c / 25));
                p.setFont(g);
                p.drawText(QRect(x0, y0 + 4 + QFontMetrics(f).height(), c, c), Qt::AlignHCenter | Qt::AlignTop,
                           QStringLiteral("( ") + s->TexteSpecial() + QStringLiteral(" )"));
            }
        }
    }
    // The special-symbol label belongs to the single view and is hidden in the grid.
    PanSpecial->hide();
}

void TDlg135::DessinerApercu()
{
    TScrollBoxPaint::TCanvas canvas = SBP->Canvas();
    QPainter& p = canvas.Painter();
    const int W = SBP->viewport()->width();
    const int H = SBP->viewport()->height();
    p.fillRect(0, 0, W, H, Argent);
    if (ModeVisu == mvTous) {
        DessinerCellules(p, W, H);
        return;
    }
    // The single view does not scroll; an empty symbol leaves only the background.
    SBP->verticalScrollBar()->setRange(0, 0);
    if (Sc->LBr.Count() == 0 && Sc->LCo.Count() == 0 && Sc->LAr.Count() == 0)
        return;
    const double s = Echelle(*Sc, W, H);
    TParamCanvas etat = ParamCanvasBibliotheque(s, 0, 0);
    DebuterPasseDessin(etat);
    ParamSymbole = ParamSymboleApercu;
    DessinerPartie([&] { Sc->Centrer(0, 0, int(std::lround(W * 100 / s)), int(std::lround(H * 100 / s))); });
    // Grid step in pixels, e.g. DimGrille 400 at scale 4 gives 16; steps of 2 pixels or less would
    // fill the view, so no grid is drawn.
    const int v = int(std::lround(DimGrille * s / 100));
    if (v > 2) {
        // The offset aligns the grid with the symbol's origin, and 1.2 times the view in steps
        // covers it fully.
        const double x0 = (Sc->Origine.X % DimGrille) * s / 100;
        const double y0 = (Sc->Origine.Y % DimGrille) * s / 100;
        const int nx = int(std::lround(1.2 * W / v)), ny = int(std::lround(1.2 * H / v));
        if (RBG[1]->isChecked()) {
            p.setPen(Qt::black);
            for (int i = 0; i <= nx; ++i)
                for (int j = 0; j <= ny; ++j)
                    p.drawPoint(QPointF(x0 + i * v, y0 + j * v).toPoint());
        } else {
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, RBG[2]->isChecked() ? Qt::SolidLine : Qt::DotLine));
            for (int i = 0; i <= nx; ++i)
                p.drawLine(QPointF(x0 + i * v, 0), QPointF(x0 + i * v, H));
            for (int j = 0; j <= ny; ++j)
                p.drawLine(QPointF(0, y0 + j * v), QPointF(W, y0 + j * v));
        }
    }
    {
        // The symbol is drawn after the grid so it stays on top.
        TCanvasPainter c(p);
        DessinerPartie([&] { DessinerSymbole(c, *Sc, false, false, true, 0); });
    }
    if (Sc->Divers.Special != sNone) {
        PanSpecial->setText(QStringLiteral(" ") + Sc->TexteSpecial());
        PanSpecial->adjustSize();
        PanSpecial->show();
    } else {
        PanSpecial->hide();
    }
}

// ---- the symbol editor ----

void TDlg135::OuvrirDansBrazimonte()
{
    QString fichier;
    // Single view takes the selected row of the list on show; grid view takes the cell last under
    // the pointer.
    if (ModeVisu == mvUn) {
        if (OldRecherche == orD) {
            const int i = FLB->currentRow();
            fichier = i >= 0 && i < SLC_D.size() ? SLC_D[i] : QString();
        } else {
            const int i = LBC->currentRow();
            fichier = i >= 0 && i < SLC_R.size() ? SLC_R[i] : QString();
        }
    } else if (IndiceSymbole >= 0 && IndiceSymbole < ListeAffichee().size()) {
        fichier = ListeAffichee()[IndiceSymbole];
    }
    if (fichier.isEmpty()) {
        // The trailing letter tells which view failed to yield a file.
        AfficherMessageDlg(QStringLiteral("Erreur interne DV-Dlg135-01") + (ModeVisu == mvUn ? u'a' : u'b')
                               + QStringLiteral("\rL'action en cours est annulée."),
                           mtWarning, mbOK, 0);
        return;
    }
    // The symbol editor is a program of the family, next to this one: the
    // file goes as one argument, no shell, no waiting.
    const QString programme = DossierProgramme() + QStringLiteral("brazimonte");
    if (!QFileInfo(programme).isFile()) {
        AfficherMessageDlg(QStringLiteral("\" ") + programme + QStringLiteral(" \"\r\rCe fichier est introuvable."),
                           mtWarning, mbOK, 0);
        return;
    }
    if (!CreerProcessus(programme, {fichier}))
        AfficherMessageDlg(QStringLiteral("Impossible de lancer: ") + programme + QStringLiteral(" ") + fichier,
                           mtWarning, mbOK, 0);
}

void TDlg135::MenuApercu(QPoint Global)
{
    // Captions are refreshed on each opening to match the pane's state and the symbol on show.
    PPM1_Agrandir->setText(Panel1->isVisible() ? QStringLiteral("Masquer le volet de commande")
                                               : QStringLiteral("Afficher le volet de commande"));
    const QString sym = LabSym->text();
    PPM1_Ouvrir->setText(sym.isEmpty() || sym == u"[Non sélectionné]"
                             ? QStringLiteral("Ouvrir dans Brazimonte")
                             : TexteEnLegende(sym) + QStringLiteral(".xsy: Ouvrir dans Brazimonte"));
    // Opening needs a symbol: single view, or a cell under the pointer in grid view.
    PPM1_Ouvrir->setEnabled(ModeVisu == mvUn || IndiceSymbole >= 0);
    ExecuterMenu(*PPm1, Global - QPoint(50, 20));
}

// ---- events ----

bool TDlg135::eventFilter(QObject* o, QEvent* e)
{
    if (o == LBDir->viewport() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // The right-click steps through the libraries 1, 2, 3, 1: e.g. 3 % 3 + 1 = 1.
        const int n = IndexDossierActuel % 3 + 1;
        SB[n]->setChecked(true);
        IndexDossierActuel = n;
        RemplirListeDossiers();
        LabDir1->setText(DossierSymbole(TSoft::DV, n));
        ActualiserOngletDossier();
        // The click is consumed so the list does not also change its selection.
        return true;
    }
    if (o != SBP->viewport())
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::Wheel) {
        // The wheel scrolls the preview by pixels rather than the box's own steps.
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (ModeVisu == mvUn) {
            IndiceSymbole = FLB->currentRow();
        } else {
            // Hovering in grid view tracks the cell for the menu and the editor and shows its path
            // in the title; the move is not consumed.
            IndiceSymbole = IndiceCellule(pos.x(), pos.y());
            AfficherTitre(IndiceSymbole);
        }
    } else if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint pos = m->position().toPoint();
        ExecuterGarde([&] {
            if (m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier) {
                if (ModeVisu == mvUn) {
                    PlacerSymbole(*Sc);
                } else {
                    const int i = IndiceCellule(pos.x(), pos.y());
                    // In grid view the clicked file is read afresh into Sc, not taken from the
                    // cache, and placed at once.
                    if (i >= 0 && QFileInfo(ListeAffichee()[i]).isFile()) {
                        auto s = std::make_unique<TSymbole>();
                        s->LireFichier(ListeAffichee()[i]);
                        Sc = std::move(s);
                        Origine = Sc->Origine;
                        PlacerSymbole(*Sc);
                    }
                }
            } else if (m->button() == Qt::RightButton) {
                // The cell under a right-click is taken first so the menu acts on that cell.
                if (ModeVisu == mvTous) {
                    IndiceSymbole = IndiceCellule(pos.x(), pos.y());
                    AfficherTitre(IndiceSymbole);
                }
                MenuApercu(m->globalPosition().toPoint());
            }
        });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TDlg135::wheelEvent(QWheelEvent* e)
{
    QScrollBar* v = SBP->verticalScrollBar();
    // E.g. one notch of 120 scrolls 120 pixels up; QScrollBar clamps the value to its range.
    v->setValue(v->value() - e->angleDelta().y());
    e->accept();
}

void TDlg135::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Cell size follows the preview width, so any resize repaints.
    SBP->Invalider();
}

void CreerDlg135(QWidget* AMDI)
{
    // The dialog lives for the program's run, parented to AMDI; the show service calls
    // MontrerPour, and only while the instance exists.
    Instance135 = new TDlg135(AMDI);
    ServiceMontrerDlg135().Installer([](TChild& c) {
        if (Instance135)
            Instance135->MontrerPour(c);
    });
}
