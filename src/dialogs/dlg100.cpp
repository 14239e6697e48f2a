/*
 * Builds the modeless symbol browser: three library folders, each with sub-folders and a file
 * list, plus a search over the folders, display and gate options, and a preview of the chosen
 * symbol. CreerDialoguesSymbole makes one instance and keeps it in Instance, and the services
 * reach it there for placing, dragging and the gate-numbering choice. Choosing an entry reads the
 * file into a fresh TSymbole, which replaces S only when the read succeeds; the boxes and buttons
 * then change S and repaint the preview. OK either ends a modal run with mrOk or hides the dialog
 * and has the active editor window place S. A drag from a list carries only a source name, which
 * SymboleGlisse turns back into S.
 */
#include "dialogs/dlg100.h"

#include "editor/mdiediteur.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/quandlibre.h"
#include "foundation/textes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/genrefenetre.h"
#include "foundation/ui/placefenetre.h"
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
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The ini section that holds the chosen folder and sub-folder row, read by the constructor and
// written by the destructor.
const QString Section = QStringLiteral("TDlg100");
// The one dialog CreerDialoguesSymbole makes. The destructor clears it, so every service checks it
// for null.
TDlg100* Instance = nullptr;

// Turns backslashes into slashes and ends a non-empty path with one slash; for example C:\Lib
// becomes C:/Lib/. An empty path stays empty, which callers test as no folder.
QString AvecBarre(QString d)
{
    d.replace(u'\\', u'/');
    if (!d.isEmpty() && !d.endsWith(u'/'))
        d += u'/';
    return d;
}

// Library folder n, from 1 to 3, in AvecBarre's form, so a file name can be appended directly.
QString Dossier(int n)
{
    return AvecBarre(DossierSymbole(TSoft::DV, n));
}

// Cuts at the last dot unless that dot is the first character: a.b.xsy gives a.b, while .xsy and a
// name with no dot stay whole.
QString SansExtension(const QString& nom)
{
    const int p = nom.lastIndexOf(u'.');
    return p > 0 ? nom.left(p) : nom;
}

/// A list of the dialog whose entry chosen with the keys (arrows, pages, a
/// letter) is taken as a click on it: the entry selected is the one opened
/// or loaded, as with the mouse.
class TListeChoix final : public QListWidget
{
public:
    using QListWidget::QListWidget;
    /// The list's click, run for a key that selected another entry.
    std::function<void()> Clic;

protected:
    // Runs Clic only when the key moved the current row onto a selected entry. Keys that leave the
    // row where it was, or end on an unselected entry, load nothing.
    void keyPressEvent(QKeyEvent* e) override
    {
        const int avant = currentRow();
        QListWidget::keyPressEvent(e);
        const QListWidgetItem* it = currentItem();
        if (Clic && currentRow() != avant && it && it->isSelected())
            Clic();
    }
};

}  // namespace

TDlg100* Dlg100Instance()
{
    return Instance;
}

// S holds an empty symbol from the start, so it is never null, even before a file is loaded.
TDlg100::TDlg100(QWidget* parent) : QDialog(parent), S(std::make_unique<TSymbole>())
{
    setObjectName(QStringLiteral("TDlg100"));
    setWindowTitle(QStringLiteral("Placer un symbole"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Open beside the document while the user works: its frame neither
    // minimises the program nor covers the editor.
    DonnerGenreBarreDetachee(*this, true);
    CreerControles();
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    int ida = 1, lbdir = 0;
    // A failing ini read leaves the defaults: folder 1, row 0.
    try {
        TIniFile ini(NomFichierIni(4));
        ida = ini.ReadInteger(Section, QStringLiteral("ida"), 1);
        lbdir = ini.ReadInteger(Section, QStringLiteral("lbdir"), 0);
    } catch (const EDravolin&) {
    }
    // An out-of-range value, for example 0 or 4, falls back to folder 1, because SB is used from
    // index 1 to 3.
    IndexDossierActuel = ida >= 1 && ida <= 3 ? ida : 1;
    SB[IndexDossierActuel]->setChecked(true);
    RemplirListeDossiers();
    if (LBDir->count() > 0)
        LBDir->setCurrentRow(lbdir >= 0 && lbdir < LBDir->count() ? lbdir : 0);
    Old_Index_LBDir = -1;
    // Opens the restored sub-folder and, because its file list then has no current row, loads its
    // first file.
    LBDirClick();
    CaptionOnglet();

    // The file search walks sub-folders, so searching a library folder finds symbols in every
    // sub-folder under it.
    FS.RecurseSubFolders = true;
}

// Clears Instance first so the services stop reaching a dialog that is being destroyed. Then it
// saves the geometry, folder and row, ignoring ini failures.
TDlg100::~TDlg100()
{
    if (Instance == this)
        Instance = nullptr;
    try {
        SauverEtatDialogue(this, NomFichierIni(4), false);
        TIniFile ini(NomFichierIni(4));
        ini.WriteInteger(Section, QStringLiteral("ida"), IndexDossierActuel);
        ini.WriteInteger(Section, QStringLiteral("lbdir"), LBDir->currentRow());
    } catch (const EDravolin&) {
    }
}

void TDlg100::CreerControles()
{
    auto nom = [](QWidget* w, const char* n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    auto* forme = new QVBoxLayout(this);
    auto* milieu = new QHBoxLayout;
    forme->addLayout(milieu, 1);
    // The folder buttons, the label over the lists and the pages: a left
    // press on the preview hides them together, and the preview takes their
    // whole place.
    Panel3 = nom(new QWidget(this), "Panel3");
    auto* volet = new QVBoxLayout(Panel3);
    volet->setContentsMargins(0, 0, 0, 0);
    auto* haut = new QHBoxLayout;
    auto* groupe = new QButtonGroup(this);
    // Group ids 1 to 3 match the folder numbers and make the three buttons exclusive.
    for (int n = 1; n <= 3; ++n) {
        SB[n] = new QToolButton(Panel3);
        SB[n]->setObjectName(QStringLiteral("SB%1").arg(n));
        SB[n]->setText(QStringLiteral("D%1").arg(n));
        SB[n]->setCheckable(true);
        groupe->addButton(SB[n], n);
        haut->addWidget(SB[n]);
        connect(SB[n], &QToolButton::clicked, this, [this, n] { ExecuterGarde([&] { ChoisirDossier(n); }); });
    }
    LabFLB = new QLabel(QStringLiteral("[ Sélectionner un symbole]"), Panel3);
    LabFLB->setObjectName(QStringLiteral("LabFLB"));
    // Hidden, it keeps its place: the folder buttons stay where they are.
    QSizePolicy politique = LabFLB->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    LabFLB->setSizePolicy(politique);
    haut->addWidget(LabFLB, 1);
    volet->addLayout(haut);

    JPP = new VIzoZuviVorivod(Panel3);
    JPP->setObjectName(QStringLiteral("JPP"));
    // Page 1: the sub-folders and their files.
    auto* p1 = nom(new QWidget, "TabSheet1");
    auto* l1 = new QVBoxLayout(p1);
    auto* lbdir = new TListeChoix(p1);
    auto* flb = new TListeChoix(p1);
    LBDir = lbdir;
    FLB = flb;
    nom(LBDir, "LBDir");
    nom(FLB, "FLB");
    lbdir->Clic = [this] { ExecuterGarde([&] { LBDirClick(); }); };
    flb->Clic = [this] { ExecuterGarde([&] { FLBClick(); }); };
    l1->addWidget(LBDir);
    l1->addWidget(FLB);
    JPP->addTab(p1, QStringLiteral("Symbole"));
    // Page 2: display.
    auto* p2 = nom(new QWidget, "TabSheet2");
    auto* l2 = new QVBoxLayout(p2);
    const char* textes[] = {"Le nom",
                            "La valeur",
                            "L'empreinte",
                            "Les numéros des broches",
                            "Les noms des broches",
                            "Les broches d'alimentation"};
    // CB[2] to CB[7] follow the texts in order: CB[2] to CB[4] show the three fields, CB[5] the
    // pin numbers, CB[6] the pin names and CB[7] the supply pins. ActualiserControles and
    // ChoixAffichage read them in the same order.
    for (int i = 2; i <= 7; ++i) {
        CB[i] = new QCheckBox(QString::fromUtf8(textes[i - 2]), p2);
        CB[i]->setObjectName(QStringLiteral("CB%1").arg(i));
        l2->addWidget(CB[i]);
        connect(CB[i], &QCheckBox::clicked, this, [this] { ExecuterGarde([&] { ChoixAffichage(); }); });
    }
    RB1 = new QRadioButton(QStringLiteral("Petite"), p2);
    RB2 = new QRadioButton(QStringLiteral("Normale"), p2);
    RB3 = new QRadioButton(QStringLiteral("Grande"), p2);
    nom(RB1, "RB1");
    nom(RB2, "RB2");
    nom(RB3, "RB3");
    RB2->setChecked(true);
    // The grid step in symbol units per size: small 800, normal 400, large 200. The preview draws
    // a step as DimGrille times the scale over 100 pixels.
    for (auto [rb, d] : {std::pair{RB1, 800}, std::pair{RB2, 400}, std::pair{RB3, 200}}) {
        l2->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this, d] {
            DimGrille = d;
            SBP->Invalider();
        });
    }
    CBmH = new QCheckBox(QStringLiteral("Miroir horizontal"), p2);
    CBmV = new QCheckBox(QStringLiteral("Miroir vertical"), p2);
    nom(CBmH, "CBmH");
    nom(CBmV, "CBmV");
    l2->addWidget(CBmH);
    l2->addWidget(CBmV);
    // Tags 10 and 20 pick the axis in Miroir: 10 mirrors horizontally and any other tag
    // vertically.
    connect(CBmH, &QCheckBox::clicked, this, [this] { ExecuterGarde([&] { Miroir(10); }); });
    connect(CBmV, &QCheckBox::clicked, this, [this] { ExecuterGarde([&] { Miroir(20); }); });
    JPP->addTab(p2, QStringLiteral("Aff."));
    // Page 3: gates and pin lengths.
    auto* p3 = nom(new QWidget, "TabSheet3");
    auto* l3 = new QVBoxLayout(p3);
    CBNum = new QCheckBox(QStringLiteral("Choisir automatiquement la porte utilisée"), p3);
    nom(CBNum, "CBNum");
    CoB1 = new QComboBox(p3);
    nom(CoB1, "CoB1");
    Label16 = new QLabel(p3);
    nom(Label16, "Label16");
    l3->addWidget(CBNum);
    l3->addWidget(CoB1);
    l3->addWidget(Label16);
    // Unticking lets the user pick the gate in CoB1 and shows the Num. Auto:NON label.
    connect(CBNum, &QCheckBox::clicked, this, [this] { CBNumClick(); });
    connect(CoB1, &QComboBox::activated, this, [this] { ExecuterGarde([&] { ChoixAffichage(); }); });
    // The tags become pin lengths in BoutonBroches: 2 gives 0, 3 gives 400 and 4 gives 800, while
    // 1 rereads the file to undo them.
    const std::pair<int, const char*> boutons[] = {{2, "Toutes à 0 mm"},
                                                   {3, "Toutes à 4 mm"},
                                                   {4, "Toutes à 8 mm"},
                                                   {1, "Rétablir"}};
    for (auto [tag, texte] : boutons) {
        auto* b = new QPushButton(QString::fromUtf8(texte), p3);
        b->setObjectName(QStringLiteral("Button%1").arg(tag));
        b->setAutoDefault(false);
        l3->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tag] { ExecuterGarde([&] { BoutonBroches(tag); }); });
    }
    JPP->addTab(p3, QStringLiteral("Porte"));
    // Page 4: preferences.
    auto* p5 = nom(new QWidget, "TabSheet5");
    auto* l5 = new QVBoxLayout(p5);
    RB11 = new QRadioButton(QStringLiteral("Point"), p5);
    RB12 = new QRadioButton(QStringLiteral("Ligne continue"), p5);
    RB13 = new QRadioButton(QStringLiteral("Ligne pointillée"), p5);
    nom(RB11, "RB11");
    nom(RB12, "RB12");
    nom(RB13, "RB13");
    RB11->setChecked(true);
    // m follows the button order (0 points, 1 solid lines, 2 dotted lines), the values
    // DessinerApercu and the right-click cycle use.
    int m = 0;
    for (QRadioButton* rb : {RB11, RB12, RB13}) {
        l5->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this, m] {
            ModeGrille = m;
            SBP->Invalider();
        });
        ++m;
    }
    CB10 = new QCheckBox(QStringLiteral("Afficher les champs dans l'apercu"), p5);
    CB11 = new QCheckBox(QStringLiteral("Mémoriser les paramètres d'affichage "), p5);
    nom(CB10, "CB10");
    nom(CB11, "CB11");
    l5->addWidget(CB10);
    l5->addWidget(CB11);
    connect(CB10, &QCheckBox::clicked, this, [this] { SBP->Invalider(); });
    JPP->addTab(p5, QStringLiteral("Préférences"));
    // Page 5: search.
    auto* p6 = nom(new QWidget, "TabSheet6");
    auto* l6 = new QVBoxLayout(p6);
    EditC = new QLineEdit(p6);
    nom(EditC, "EditC");
    l6->addWidget(EditC);
    connect(EditC, &QLineEdit::returnPressed, this, [this] { ExecuterGarde([&] { Chercher(); }); });
    for (int n = 1; n <= 3; ++n) {
        CBC[n] = new QCheckBox(p6);
        CBC[n]->setObjectName(QStringLiteral("CBC%1").arg(n));
        l6->addWidget(CBC[n]);
    }
    auto* lb = new QHBoxLayout;
    BitBtnC1 = new QPushButton(QStringLiteral("Chercher"), p6);
    BitBtnC2 = new QPushButton(QStringLiteral("Annuler"), p6);
    nom(BitBtnC1, "BitBtnC1");
    nom(BitBtnC2, "BitBtnC2");
    BitBtnC1->setAutoDefault(false);
    BitBtnC2->setAutoDefault(false);
    BitBtnC2->setEnabled(false);
    lb->addWidget(BitBtnC1);
    lb->addWidget(BitBtnC2);
    l6->addLayout(lb);
    auto* lbc = new TListeChoix(p6);
    LBC = lbc;
    nom(LBC, "LBC");
    lbc->Clic = [this] { ExecuterGarde([&] { LBCClick(); }); };
    l6->addWidget(LBC);
    connect(BitBtnC1, &QPushButton::clicked, this, [this] { ExecuterGarde([&] { Chercher(); }); });
    // Only raises the stop flag. Chercher tests it before each folder and clears it at the end.
    connect(BitBtnC2, &QPushButton::clicked, this, [this] { FS.Stop = true; });
    JPP->addTab(p6, QStringLiteral("Recherche"));
    JPP->setMinimumWidth(300);
    volet->addWidget(JPP, 1);
    milieu->addWidget(Panel3);

    SBP = new TScrollBoxPaint(this);
    nom(SBP, "SBP");
    SBP->setMinimumSize(225, 300);
    milieu->addWidget(SBP);
    // Sets the preview's width bounds for the normal size before the first layout.
    LargeurApercu();
    connect(SBP, &TScrollBoxPaint::OnPaint, this, [this] { ExecuterGarde([&] { DessinerApercu(); }); });
    // How to start, until the first symbol is loaded; a click goes through
    // to the preview below it.
    Panel1 = new QWidget(SBP->viewport());
    nom(Panel1, "Panel1");
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* lp = new QVBoxLayout(Panel1);
    for (const char* t : {"Cliquer dans la liste pour choisir", "Cliquer ensuite ici pour agrandir le dessin",
                          "Les symboles peuvent se glisser-", "déposer de la liste sur le schéma"}) {
        auto* l = new QLabel(QString::fromUtf8(t), Panel1);
        l->setWordWrap(true);
        lp->addWidget(l);
    }
    Panel1->adjustSize();
    PanSpecial = new QLabel(SBP);
    nom(PanSpecial, "PanSpecial");
    PanSpecial->setStyleSheet(QStringLiteral("background:#FFAA00; font-weight:bold"));
    PanSpecial->hide();
    Label17 = new QLabel(QStringLiteral("Num. Auto:NON"), this);
    nom(Label17, "Label17");
    Label17->hide();
    LabelMiroir = new QLabel(QStringLiteral("Effet Miroir"), this);
    nom(LabelMiroir, "LabelMiroir");
    LabelMiroir->hide();
    auto* bas = new QHBoxLayout;
    bas->addWidget(Label17);
    bas->addWidget(LabelMiroir);
    bas->addStretch();
    auto* taille = new QPushButton(QStringLiteral("Taille -"), this);
    nom(taille, "Button5");
    taille->setAutoDefault(false);
    bas->addWidget(taille);
    connect(taille, &QPushButton::clicked, this, [this, taille] {
        // The whole form by 3/4 and back. The controls may hold the reduction
        // back: the form then comes back to the size it had, not to 4/3 of
        // what it got, which would make it grow at each turn.
        const bool normale = TailleNormale;
        const double f = normale ? 0.75 : 4.0 / 3.0;
        const QSize avant = size();
        TailleNormale = !normale;
        taille->setText(normale ? QStringLiteral("Taille +") : QStringLiteral("Taille -"));
        // The preview's minimum height scales too, from 300 to 225 and back to 300.
        SBP->setMinimumHeight(int(SBP->minimumHeight() * f));
        LargeurApercu();
        layout()->activate();
        if (normale) {
            FTailleAvantReduction = avant;
            resize(int(avant.width() * f), int(avant.height() * f));
            // FTailleReduite keeps the size the form actually got, which the controls may have
            // made larger than the size asked for.
            FTailleReduite = size();
        } else {
            // Example: 400x600 reduced asks for 300x450 and may get, say, 320x460. From exactly
            // 320x460 the form goes back to 400x600, while a form the user resized to 350x500
            // grows by 4/3 to 466x666.
            resize(avant == FTailleReduite ? FTailleAvantReduction
                                           : QSize(int(avant.width() * f), int(avant.height() * f)));
        }
        SBP->Invalider();
    });
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Fermer"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Aide"), this);
    nom(BtnOK, "BtnOK");
    nom(BitBtn2, "BitBtn2");
    nom(BitBtn3, "BitBtn3");
    // OK stays off until a symbol is loaded; Charger turns it on, and many handlers test it to
    // mean that a symbol is present.
    BtnOK->setEnabled(false);
    // Return chooses none of the dialog's buttons: the first one Qt would
    // make the default sets every pin's length, or closes the dialog.
    for (QPushButton* b : {BtnOK, BitBtn2, BitBtn3}) {
        b->setAutoDefault(false);
        bas->addWidget(b);
    }
    forme->addLayout(bas);
    connect(BtnOK, &QPushButton::clicked, this, [this] { ExecuterGarde([&] { OK(); }); });
    // Fermer only hides the dialog. The single instance lives on, along with its choices and the
    // loaded symbol.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { hide(); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [] { AfficherAide(LangueActive(), QStringLiteral("Dlg_placer_Symbole")); });

    connect(LBDir, &QListWidget::itemClicked, this, [this] { ExecuterGarde([&] { LBDirClick(); }); });
    connect(FLB, &QListWidget::itemClicked, this, [this] { ExecuterGarde([&] { FLBClick(); }); });
    connect(LBC, &QListWidget::itemClicked, this, [this] { ExecuterGarde([&] { LBCClick(); }); });
    // A double click clears OldFile so Charger rereads the file even when the press already loaded
    // it. Pin lengths changed since then return to the file's, and the symbol is then validated
    // with OK.
    connect(FLB, &QListWidget::itemDoubleClicked, this, [this] {
        ExecuterGarde([&] {
            OldFile.clear();
            FLBClick();
            OK();
        });
    });
    connect(LBC, &QListWidget::itemDoubleClicked, this, [this] {
        ExecuterGarde([&] {
            OldFile.clear();
            LBCClick();
            OK();
        });
    });
    // The lists' viewports are filtered for the hover label, drags and presses, and the preview
    // for focus, wheel zoom and clicks.
    for (QListWidget* l : {LBDir, FLB, LBC}) {
        l->viewport()->installEventFilter(this);
        l->viewport()->setMouseTracking(true);
    }
    SBP->installEventFilter(this);
    SBP->viewport()->installEventFilter(this);
}

// ---- IDlg100 ----

void TDlg100::SetOption(const TOptionDlg100& option)
{
    // Copies only the two options; UseNumPorteAuto stays as the dialog has it.
    Option.PlacerSymbole = option.PlacerSymbole;
    Option.UseD2D3 = option.UseD2D3;
}

// Index 1 shows the button number alone, and 2 adds the symbol's text. Any other index leaves the
// title as it is.
void TDlg100::SetCaption(int Index)
{
    if (Index == 1) {
        setWindowTitle(QStringLiteral("Sélectionner un symbole - Bouton n°") + QString::number(IndiceBouton));
    } else if (Index == 2) {
        const QString info = S->TexteInfo_sansGNF(3);
        if (Option.PlacerSymbole)
            setWindowTitle(QStringLiteral("Placer un symbole: ") + info);
        else
            setWindowTitle(QStringLiteral("Sélectionner un symbole  - Bouton n°") + QString::number(IndiceBouton)
                           + QStringLiteral(": ") + info);
    }
}

int TDlg100::ShowModal()
{
    return ExecuterModal(*this);
}

QString TDlg100::DossierSymbole() const
{
    return S->Divers.Fichier.Dossier;
}

QString TDlg100::FichierSymbole() const
{
    return S->Divers.Fichier.Fichier;
}

// Turns on placing mode and the second and third folders, then shows the dialog modelessly and in
// front.
void TDlg100::MontrerPourPlacer()
{
    Option.PlacerSymbole = true;
    Option.UseD2D3 = true;
    show();
    raise();
}

// ---- showing ----

void TDlg100::showEvent(QShowEvent* e)
{
    // The program brought back from the minimised state shows the dialog as
    // the user left it, choices included.
    if (e->spontaneous()) {
        QDialog::showEvent(e);
        return;
    }
    // Centred on the screen at its first show; shown again, where the user
    // left it.
    if (!testAttribute(Qt::WA_Moved))
        DonnerPlace(*this, PlaceCentree(size()));
    QDialog::showEvent(e);
    // The pages a left press on the preview hid come back once a symbol is
    // loaded; the preview, narrower again, is drawn anew.
    if (BtnOK->isEnabled() && Panel3->isHidden()) {
        Panel3->show();
        LargeurApercu();
        SBP->Invalider();
    }
    for (int n = 1; n <= 3; ++n) {
        const QString d = ::DossierSymbole(TSoft::DV, n);
        SB[n]->setToolTip(d.isEmpty() ? QStringLiteral("(vide)") : d);
        // Folder 1 is always enabled; folders 2 and 3 are enabled only with UseD2D3.
        SB[n]->setEnabled(n == 1 || Option.UseD2D3);
        AfficherCaseDossier(*CBC[n], d, d);
    }
    // Choosing a quick-symbol button's symbol starts each time from the
    // first library folder, its first sub-folder and the first page: the
    // buttons' files are named from that folder.
    if (!Option.UseD2D3) {
        SB[1]->setChecked(true);
        ChoisirDossier(1);
    }
    (Options.TailleSymbole == 1 ? RB1 : Options.TailleSymbole == 3 ? RB3 : RB2)->setChecked(true);
    DimGrille = RB1->isChecked() ? 800 : RB3->isChecked() ? 200 : 400;
    ActualiserControles();
}

// ---- folders and files ----

void TDlg100::ChoisirDossier(int N)
{
    // Shows the first page, then opens sub-folder row 0 with its first file, but only when the
    // folder has any sub-folders listed.
    IndexDossierActuel = N;
    JPP->setCurrentIndex(0);
    RemplirListeDossiers();
    if (LBDir->count() > 0) {
        LBDir->setCurrentRow(0);
        Old_Index_LBDir = -1;
        LBDirClick();
    }
    CaptionOnglet();
}

void TDlg100::RemplirListeDossiers()
{
    // The sub-folder open was one of the list's entries: none is open now, so
    // the file list is emptied and whichever entry is chosen next opens.
    LBDir->clear();
    FLB->clear();
    FDossierFLB.clear();
    Old_Index_LBDir = -1;
    const QString d = Dossier(IndexDossierActuel);
    QStringList sous;
    if (!d.isEmpty() && QFileInfo(d).isDir())
        sous = QDir(d).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // No sub-folders, or no folder at all, is reported in the list with 18 when the folder exists
    // and 3 when it does not.
    if (sous.isEmpty()) {
        AfficherErreurAccesDossier(LBDir, d, QFileInfo(d).isDir() ? 18 : 3);
        return;
    }
    LBDir->addItems(sous);
}

void TDlg100::DossierSuivant()
{
    // Choosing a quick-symbol button's symbol browses the first library
    // folder only (its buttons are off): the buttons' files are named from it.
    if (!Option.UseD2D3)
        return;
    // Cycles the folders 1, 2, 3, 1: with folder 3, 3 % 3 + 1 gives 1. Unlike ChoisirDossier it
    // opens no sub-folder, so the file list stays empty until an entry is clicked.
    const int n = IndexDossierActuel % 3 + 1;
    SB[n]->setChecked(true);
    IndexDossierActuel = n;
    RemplirListeDossiers();
    CaptionOnglet();
}

void TDlg100::CaptionOnglet()
{
    QString nom;
    // With a display name the tab reads it with the folder number and a capital first letter, for
    // example lib becomes Lib ( D2 ); without one it reads Symbole.
    if (NomAfficheDossierSymbole(DossierDonneesCommunes(), ::DossierSymbole(TSoft::DV, IndexDossierActuel), nom)
        && !nom.isEmpty()) {
        nom = nom + QStringLiteral(" ( D") + QString::number(IndexDossierActuel) + QStringLiteral(" )");
        nom[0] = nom[0].toUpper();
    } else {
        nom = QStringLiteral("Symbole");
    }
    JPP->setTabText(0, TexteEnLegende(nom));
    JPP->SetWidthOnglet();
}

void TDlg100::LBDirClick()
{
    const int i = LBDir->currentRow();
    // Clicking the sub-folder that is already open does nothing, which keeps the file list and its
    // selection.
    if (i < 0 || i == Old_Index_LBDir)
        return;
    OuvrirSousDossier(Dossier(IndexDossierActuel) + LBDir->item(i)->text());
    // The row is remembered only when the folder opened, so clicking a folder that has vanished
    // tries it again.
    if (!FDossierFLB.isEmpty())
        Old_Index_LBDir = i;
    // Loads the first file only when none is selected, which is the case right after a sub-folder
    // opened, because OuvrirSousDossier empties the list.
    if (FLB->currentRow() < 0 && FLB->count() > 0) {
        FLB->setCurrentRow(0);
        FLBClick();
    }
}

void TDlg100::OuvrirSousDossier(const QString& D)
{
    FLB->clear();
    FDossierFLB.clear();
    if (!QFileInfo(D).isDir())
        return;
    FDossierFLB = AvecBarre(D);
    // The second check accepts the extension in any letter case. Since the list shows names
    // without it, ChargerEntree has to find the file's own spelling back.
    const QStringList fichiers = QDir(D).entryList({QStringLiteral("*.xsy")}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase);
    for (const QString& f : fichiers)
        if (f.endsWith(QStringLiteral(".xsy"), Qt::CaseInsensitive))
            FLB->addItem(SansExtension(f));
}

bool TDlg100::FLBClick()
{
    return ChargerEntree(FLB, FLB->currentRow());
}

bool TDlg100::LBCClick()
{
    return ChargerEntree(LBC, LBC->currentRow());
}

bool TDlg100::ChargerEntree(const QListWidget* Liste, int Ligne)
{
    // For the search list the row indexes SLC, the full paths FSFinish kept, in display order.
    if (Liste == LBC) {
        if (Ligne < 0 || Ligne >= SLC.size())
            return false;
        FAbreviation = SansExtension(QFileInfo(SLC[Ligne]).fileName()).toUpper();
        return Charger(SLC[Ligne]);
    }
    // Any list other than FLB or LBC gives no entry, and so false.
    const QListWidgetItem* it = Liste == FLB ? FLB->item(Ligne) : nullptr;
    if (!it)
        return false;
    // The file's own spelling of the extension.
    QString chemin = FDossierFLB + it->text() + QStringLiteral(".xsy");
    // If several files differ only in letter case, the last one listed wins.
    if (!QFileInfo::exists(chemin))
        for (const QString& f : QDir(FDossierFLB).entryList(QDir::Files))
            if (f.compare(it->text() + QStringLiteral(".xsy"), Qt::CaseInsensitive) == 0)
                chemin = FDossierFLB + f;
    FAbreviation = it->text().toUpper();
    return Charger(chemin);
}

bool TDlg100::Charger(const QString& P)
{
    // A path already loaded is not read again, so repeated clicks keep the changes made to S, and
    // a path that is not a file changes nothing. Either way the result tells whether P is the
    // loaded file.
    if (P != OldFile && QFileInfo(P).isFile()) {
        // Read into a new symbol first: a damaged file leaves the previous one.
        auto s = std::make_unique<TSymbole>();
        try {
            s->LireFichier(P);
        } catch (const EErreurFichier& e) {
            AfficherMessageDlg(QString::fromUtf8(e.what()), mtWarning, mbOK, 0);
            return false;
        }
        // OldFile is set only after a successful read, so a file that failed is tried again on the
        // next click.
        OldFile = P;
        // Lecture blocks ChoixAffichage while the controls are set from the new symbol.
        Lecture = true;
        S = std::move(s);
        // Origine keeps the file's origin for placing, taken before any mirroring.
        Origine = S->Origine;
        Panel1->hide();
        if (CBmH->isChecked())
            S->Miroir2D(S->Origine, true);
        if (CBmV->isChecked())
            S->Miroir2D(S->Origine, false);
        ActualiserControles();
        BtnOK->setEnabled(true);
        Lecture = false;
        SBP->Invalider();
        bool alim = false;
        // CB[7] ends up enabled only for a symbol that has a supply pin, overriding what
        // ActualiserControles set from the gates.
        for (int i = 0; i < S->LBr.Count(); ++i)
            alim = alim || S->LBr.Broche(i)->Genre == TGenreBroche::alim;
        CB[7]->setEnabled(alim);
    }
    // Every call, even for the same file or a missing one, turns automatic gate numbering back on.
    Option.UseNumPorteAuto = true;
    return !OldFile.isEmpty() && P == OldFile;
}

void TDlg100::ActualiserControles()
{
    const bool portes = S->HasPorte();
    CB[7]->setEnabled(!portes || !Options.Sym.BrocheAlim);
    // With CB11 ticked, the boxes' choices are pushed onto each new symbol; otherwise the boxes
    // are set from the symbol's own.
    if (CB11->isChecked()) {
        for (int i = 1; i <= 3; ++i)
            S->Champ[i].Visible = CB[i + 1]->isChecked();
        S->Divers.AfficherNumeroBroche = CB[5]->isChecked();
        S->Divers.AfficherNomBroche = CB[6]->isChecked();
        S->Divers.AfficherAlim = CB[7]->isChecked();
    } else {
        for (int i = 1; i <= 3; ++i)
            CB[i + 1]->setChecked(S->Champ[i].Visible);
        CB[5]->setChecked(S->Divers.AfficherNumeroBroche);
        CB[6]->setChecked(S->Divers.AfficherNomBroche);
        CB[7]->setChecked(S->Divers.AfficherAlim);
    }
    if (!portes) {
        CBNum->setEnabled(false);
        CoB1->setEnabled(false);
        CoB1->clear();
        Label16->setText(QStringLiteral("( Pas de portes logiques )"));
    } else {
        Label16->setText(QStringLiteral("( ") + QString::number(S->NbPorte()) + QStringLiteral(" portes logiques )"));
        Label17->hide();
        Option.UseNumPorteAuto = true;
        CBNum->setEnabled(true);
        CBNum->setChecked(true);
        CoB1->setEnabled(false);
        CoB1->clear();
        for (int i = 0; i < S->NbPorte(); ++i)
            CoB1->addItem(S->TextePorte(i));
        CoB1->setCurrentIndex(S->Divers.PorteActive);
    }
}

void TDlg100::CBNumClick()
{
    Option.UseNumPorteAuto = CBNum->isChecked();
    Label17->setVisible(!CBNum->isChecked());
    CoB1->setEnabled(!CBNum->isChecked());
}

void TDlg100::ChoixAffichage()
{
    // Ignored with no symbol loaded, and while Charger sets the boxes from a new symbol, so that
    // setting them does not write back into S.
    if (!BtnOK->isEnabled() || Lecture)
        return;
    for (int i = 1; i <= 3; ++i)
        S->Champ[i].Visible = CB[i + 1]->isChecked();
    S->Divers.AfficherNumeroBroche = CB[5]->isChecked();
    S->Divers.AfficherNomBroche = CB[6]->isChecked();
    S->Divers.AfficherAlim = CB[7]->isChecked();
    if (CoB1->isEnabled() && CoB1->currentIndex() >= 0 && CoB1->currentIndex() != S->Divers.PorteActive)
        S->ChangerPorte(CoB1->currentIndex());
    SBP->Invalider();
    // Any manual display or gate choice turns automatic gate numbering off.
    Option.UseNumPorteAuto = false;
}

void TDlg100::Miroir(int Tag)
{
    // Both boxes are restyled, bold and red when ticked, whichever one was clicked.
    for (QCheckBox* c : {CBmH, CBmV}) {
        QFont f = c->font();
        f.setBold(c->isChecked());
        c->setFont(f);
        c->setStyleSheet(c->isChecked() ? QStringLiteral("color:red") : QString());
    }
    LabelMiroir->setVisible(CBmH->isChecked() || CBmV->isChecked());
    // With no symbol the boxes only record the choice, and Charger applies it on the next load.
    if (!BtnOK->isEnabled())
        return;
    // Each click flips S along one axis, so unticking a box mirrors it back.
    S->Miroir2D(S->Origine, Tag == 10);
    SBP->Invalider();
}

void TDlg100::BoutonBroches(int Tag)
{
    if (!BtnOK->isEnabled())
        return;
    // Clearing OldFile forces Charger to read the file again, which restores the pin lengths and
    // reapplies any ticked mirror.
    if (Tag == 1) {
        const QString f = OldFile;
        OldFile.clear();
        Charger(f);
        return;
    }
    const int longueur = Tag == 2 ? 0 : Tag == 3 ? 400 : 800;
    S->LBr.ChangerBrocheLongueur(longueur);
    SBP->Invalider();
}

int TDlg100::Taille() const
{
    return RB1->isChecked() ? 1 : RB3->isChecked() ? 3 : 2;
}

void TDlg100::OK()
{
    if (!BtnOK->isEnabled())
        return;
    // Outside placing mode OK ends the modal run with mrOk and leaves S for the caller's
    // DossierSymbole and FichierSymbole.
    if (!Option.PlacerSymbole) {
        done(mrOk);
        return;
    }
    // S goes back to the file's origin before placing, since the preview centred it.
    S->Positionner(Origine);
    hide();
    // The window in front now, not the one the dialog was opened from.
    if (TChild* c = EditeurActif())
        c->PlacerNewSymbole(*S, Taille());
}

// ---- search ----

void TDlg100::Chercher()
{
    const QString texte = EditC->text();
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
    SLC.clear();
    LBC->clear();
    FTexteCherche = texte.toLower();
    // The folders are searched one after another, and OnFinish is reset for each so FSFinish
    // collects that folder's results. Once stopped, the remaining folders are skipped.
    for (int n = 1; n <= 3; ++n) {
        if (!CBC[n]->isChecked() || FS.Stop)
            continue;
        FS.OnFinish = [this, n] { FSFinish(n); };
        FS.SetSearchFile(Dossier(n) + QStringLiteral("*.xsy"));
        FS.Start();
    }
    // The stop flag is cleared after the loop, ready for the next search.
    FS.Stop = false;
    BitBtnC1->setEnabled(true);
    BitBtnC2->setEnabled(false);
    LabFLB->setText(QStringLiteral("[ Nombre de fichiers: ") + QString::number(SLC.size()) + QStringLiteral(" ]"));
    LabFLB->show();
    QApplication::restoreOverrideCursor();
}

void TDlg100::FSFinish(int)
{
    for (const QString& f : FS.FilesFound()) {
        // Keeps the files whose name, without extension and in lower case, contains the search
        // text; searching res keeps Resistance.xsy.
        if (!SansExtension(QFileInfo(f).fileName()).toLower().contains(FTexteCherche))
            continue;
        SLC.append(f);
        QString affiche = f;
        for (int n = 1; n <= 3; ++n) {
            const QString d = Dossier(n);
            // Shown relative to the first library folder the path starts with, as D2:
            // sub/file.xsy; a path under none of them is shown whole.
            if (!d.isEmpty() && f.startsWith(d, Qt::CaseInsensitive)) {
                affiche = QStringLiteral("D%1:  ").arg(n) + f.mid(d.size());
                break;
            }
        }
        LBC->addItem(affiche);
    }
}

// ---- preview ----

void TDlg100::LargeurApercu()
{
    // Beside the pages the preview has its own width, and the pages what the
    // form has more; hidden, they leave their place to the preview.
    const int propre = TailleNormale ? 225 : 168;
    SBP->setMinimumWidth(propre);
    SBP->setMaximumWidth(Panel3->isHidden() ? QWIDGETSIZE_MAX : propre);
}

void TDlg100::DessinerApercu()
{
    TScrollBoxPaint::TCanvas c = SBP->Canvas();
    QPainter& p = c.Painter();
    const int W = SBP->viewport()->width();
    const int H = SBP->viewport()->height();
    p.fillRect(0, 0, W, H, QColor(0xC0, 0xC0, 0xC0));
    if (!BtnOK->isEnabled())
        return;
    TTaille b;
    S->CalculerTaille(b, true);
    // The scale s is pixels per 100 units. A symbol 2000 units wide in a 200-pixel view gives sx =
    // 200*100/2000 = 10; s is the least of sx, sy and a third of W, times Zoom, and never below
    // 0.001.
    const double dx = double(b.Xmax) - b.Xmin, dy = double(b.Ymax) - b.Ymin;
    const double sx = dx == 0 ? 5 : W * 100.0 / dx;
    const double sy = dy == 0 ? 5 : H * 100.0 / dy;
    const double s = std::max(std::min({sx, sy, double(W / 3)}) * Zoom, 0.001);
    TParamCanvas etat = ParamCanvasPlacement(s, 0, 0, Options.Couleur[1]);
    DebuterPasseDessin(etat);
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], true};
    // Passes the view's size in symbol units, W*100/s by H*100/s, to Centrer.
    DessinerPartie([&] { S->Centrer(0, 0, int(std::lround(W * 100 / s)), int(std::lround(H * 100 / s))); });
    // v is the grid step in pixels: DimGrille 400 at scale 10 gives 40. A step under 3 pixels
    // draws no grid.
    const int v = int(std::lround(DimGrille * s / 100));
    if (v > 2) {
        // The grid starts at the origin's offset within one step, so its points and lines fall in
        // step with the symbol's origin.
        const double x0 = (S->Origine.X % DimGrille) * s / 100;
        const double y0 = (S->Origine.Y % DimGrille) * s / 100;
        // The counts cover 1.2 times the view, so the shifted grid still reaches the far edges.
        const int nx = int(std::lround(1.2 * W / v)), ny = int(std::lround(1.2 * H / v));
        if (ModeGrille == 0) {
            p.setPen(Qt::black);
            for (int i = 0; i <= nx; ++i)
                for (int j = 0; j <= ny; ++j)
                    p.drawPoint(QPointF(x0 + i * v, y0 + j * v).toPoint());
        } else {
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, ModeGrille == 1 ? Qt::SolidLine : Qt::DotLine));
            for (int i = 0; i <= nx; ++i)
                p.drawLine(QPointF(x0 + i * v, 0), QPointF(x0 + i * v, H));
            for (int j = 0; j <= ny; ++j)
                p.drawLine(QPointF(0, y0 + j * v), QPointF(W, y0 + j * v));
        }
    }
    {
        TCanvasPainter canvas(p);
        DessinerPartie([&] { DessinerSymbole(canvas, *S, CB10->isChecked(), false, true, 0); });
    }
    // The special-symbol banner is shown or hidden again at each paint.
    if (S->Divers.Special != sNone) {
        PanSpecial->setText(QStringLiteral(" ") + S->TexteSpecial());
        PanSpecial->adjustSize();
        PanSpecial->show();
    } else {
        PanSpecial->hide();
    }
    // The title follows the drawn symbol at each paint.
    SetCaption(2);
}

// ---- mouse: hover, drag, preview presses ----

QDrag* TDlg100::NouveauGlisser(QListWidget* Liste, const QString& Source)
{
    auto* drag = new QDrag(Liste);
    auto* donnees = new QMimeData;
    // The payload is only the list's source name; the receiving window gets the symbol itself from
    // SymboleGlisse.
    donnees->setData(QString::fromLatin1(MimeSymboleGlisse), Source.toUtf8());
    drag->setMimeData(donnees);
    // The symbol cursor over a window that takes the drop. A drag cursor's
    // hot spot is its centre: the picture is framed so that its own hot
    // spot (7, 7) falls there.
    const QCursor curseur = CurseurProgramme(16);
    // With a cursor that is not a bitmap, the drag keeps Qt's own cursor.
    if (curseur.shape() == Qt::BitmapCursor && !curseur.pixmap().isNull()) {
        const QPixmap image = curseur.pixmap();
        const QPoint chaud = curseur.hotSpot();
        // Example: a 32x32 picture with its hot spot at (7, 7) gives a 50x50 frame with the
        // picture drawn at (18, 18), which puts the hot spot at (25, 25).
        const int l = 2 * std::max(chaud.x(), image.width() - chaud.x());
        const int h = 2 * std::max(chaud.y(), image.height() - chaud.y());
        QPixmap cadre(l, h);
        cadre.fill(Qt::transparent);
        QPainter p(&cadre);
        p.drawPixmap(l / 2 - chaud.x(), h / 2 - chaud.y(), image);
        p.end();
        drag->setDragCursor(cadre, Qt::CopyAction);
    }
    return drag;
}

void TDlg100::CommencerGlisser(QListWidget* Liste, const QString& Source)
{
    QDrag* drag = NouveauGlisser(Liste, Source);
    // The drag turns the event loop: what is told once the program is free
    // waits for its end. Whatever its end, nothing is left to undo here: each
    // editor window takes its ghost away when the drag leaves it or drops
    // there, and goes back to the symbol it was placing, if any.
    {
        const TTravailEnCours travail;
        ServiceExecuteurGlisser().Appeler(*drag);
    }
    drag->deleteLater();
}

void TDlg100::AfficherSurvol(const QListWidget* Liste, QPoint Pos)
{
    if (const QListWidgetItem* it = Liste->itemAt(Pos)) {
        // For the search list the label takes the file name from SLC at the hovered row, since the
        // entry's text carries the folder prefix.
        LabFLB->setText(Liste == LBC ? SansExtension(QFileInfo(SLC.value(Liste->row(it))).fileName()) : it->text());
        LabFLB->show();
    } else {
        LabFLB->hide();
    }
}

bool TDlg100::eventFilter(QObject* o, QEvent* e)
{
    if (o == SBP && e->type() == QEvent::Enter) {
        // The keys go to the preview while the pointer is over it: they no
        // longer move a list, which would load the entry it selects.
        SBP->setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (o == SBP->viewport() && e->type() == QEvent::Wheel) {
        // Towards the user smaller (at least 0.4), away larger (at most 1.4).
        const int d = static_cast<QWheelEvent*>(e)->angleDelta().y();
        SBP->setFocus();
        // Each wheel event moves Zoom by 0.05 whatever its size: from 1.0, five steps towards the
        // user give 0.75.
        Zoom = d < 0 ? std::max(0.4, Zoom - 0.05) : std::min(1.4, Zoom + 0.05);
        SBP->Invalider();
        return true;
    }
    if (o == SBP->viewport() && e->type() == QEvent::Resize) {
        // Within the preview's width, the lines wrapped, centred.
        const QSize v = SBP->viewport()->size();
        const int l = std::max(40, v.width() - 8);
        const int h = Panel1->hasHeightForWidth() ? Panel1->heightForWidth(l) : Panel1->sizeHint().height();
        Panel1->setGeometry((v.width() - l) / 2, std::max(0, (v.height() - h) / 2), l, h);
        return false;
    }
    if (o == SBP->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            // A right click cycles the grid mode 0, 1, 2, 0 and ticks the matching preferences
            // button.
            ModeGrille = (ModeGrille + 1) % 3;
            (ModeGrille == 0 ? RB11 : ModeGrille == 1 ? RB12 : RB13)->setChecked(true);
        } else if (m->button() == Qt::LeftButton) {
            // A left click hides or shows the pages, and LargeurApercu lets the preview take or
            // give back their width.
            Panel3->setVisible(Panel3->isHidden());
            LargeurApercu();
        }
        SBP->Invalider();
        return true;
    }
    for (QListWidget* l : {LBDir, FLB, LBC}) {
        if (o != l->viewport())
            continue;
        // Out of the list is outside its entries too.
        if (e->type() == QEvent::Leave)
            LabFLB->hide();
        if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint pos = m->position().toPoint();
            AfficherSurvol(l, pos);
            // A refused press is over for the list: it does not select what
            // the held button passes over.
            if (FPressionTerminee && (m->buttons() & Qt::LeftButton))
                return true;
            // A drag starts only from the file and search lists, from a press that loaded its
            // entry, once the pointer has moved the system drag distance. FDebutGlisser is cleared
            // so that one press starts at most one drag.
            if ((m->buttons() & Qt::LeftButton) && l != LBDir && FDebutGlisser
                && (pos - *FDebutGlisser).manhattanLength() >= QApplication::startDragDistance()) {
                FDebutGlisser.reset();
                CommencerGlisser(l, l == FLB ? QStringLiteral("TDlg100.FLB") : QStringLiteral("TDlg100.LBC"));
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint pos = m->position().toPoint();
            // Each press starts afresh: no drag origin and no refused press pending until this
            // press sets them.
            FDebutGlisser.reset();
            FPressionTerminee = false;
            QListWidgetItem* it = l->itemAt(pos);
            if (l != LBDir && it && m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier) {
                // The entry pressed is loaded at once, so that a drag from
                // this press carries it and no symbol chosen before; the list
                // then selects it as for any press. One that cannot be loaded
                // (gone, or damaged and reported) is selected over the
                // previous symbol, as after a click, and its press ends here:
                // it starts no drag, and the list does not take it for a
                // button still held once a message was answered, nor its
                // release for a click on the entry it last saw pressed.
                const int ligne = l->row(it);
                bool charge = false;
                ExecuterGarde([&] { charge = ChargerEntree(l, ligne); });
                if (!charge) {
                    if (ligne < l->count())
                        l->setCurrentRow(ligne);
                    FPressionTerminee = true;
                    return true;
                }
                FDebutGlisser = pos;
            }
            // A right click on the sub-folder list switches to the next library folder.
            if (l == LBDir && m->button() == Qt::RightButton) {
                ExecuterGarde([&] { DossierSuivant(); });
                // The entry under the pointer is the new folder's.
                AfficherSurvol(LBDir, pos);
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease && std::exchange(FPressionTerminee, false)) {
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- installation ----

namespace {

// Reaches the one dialog through Instance at each call, so every method copes with it being gone.
class TDialoguesSymbole final : public IDialoguesSymbole
{
public:
    void MontrerPlacement() override
    {
        if (Instance)
            Instance->MontrerPourPlacer();
    }
    void MontrerBibliotheque(TChild& AChild) override
    {
        if (ServiceMontrerDlg135().Disponible())
            ServiceMontrerDlg135().Appeler(AChild);
    }
    // With no dialog, automatic gate numbering counts as on.
    bool UseNumPorteAuto() const override { return !Instance || Instance->Option.UseNumPorteAuto; }
    const TSymbole* SymboleGlisse(const QString& ASource, int& ATaille) const override
    {
        // Only drags started from this dialog's lists name a symbol. S is handed over as it is,
        // still owned by the dialog, and valid until the next load replaces it.
        if (!Instance || (ASource != u"TDlg100.FLB" && ASource != u"TDlg100.LBC"))
            return nullptr;
        ATaille = Instance->Taille();
        // The preview centred the symbol: it is placed from its origin.
        return Instance->S.get();
    }
};

}  // namespace

TService<TChild*()>& ServiceEditeurActif()
{
    // The default answers no window until the editor installs its own.
    static TService<TChild*()> service([]() -> TChild* { return nullptr; });
    return service;
}

TChild* EditeurActif()
{
    return ServiceEditeurActif().Appeler();
}

TService<Qt::DropAction(QDrag&)>& ServiceExecuteurGlisser()
{
    // The default runs the drag in Qt's own loop, with the copy action only.
    static TService<Qt::DropAction(QDrag&)> service([](QDrag& d) { return d.exec(Qt::CopyAction); });
    return service;
}

TService<void(TChild&)>& ServiceMontrerDlg135()
{
    // No default is given; MontrerBibliotheque checks Disponible before calling.
    static TService<void(TChild&)> service;
    return service;
}

// An empty folder shows (vide) and is unticked and disabled. A set one is enabled but keeps its
// tick as it was.
void AfficherCaseDossier(QCheckBox& ACase, const QString& ADossier, const QString& ALegende)
{
    if (ADossier.isEmpty()) {
        ACase.setText(QStringLiteral("(vide)"));
        ACase.setChecked(false);
        ACase.setEnabled(false);
    } else {
        ACase.setText(TexteEnLegende(ALegende));
        ACase.setEnabled(true);
    }
}

void CreerDialoguesSymbole(QWidget* AMDI)
{
    static TDialoguesSymbole dialogues;
    // AMDI owns the dialog as its Qt parent, so deleting AMDI runs the destructor, which clears
    // Instance.
    Instance = new TDlg100(AMDI);
    // The services read Instance at each call, so they always reach the latest dialog, or none.
    ServiceDlg100().Installer([]() -> IDlg100* { return Instance; });
    ServiceDialoguesSymbole().Installer([]() -> IDialoguesSymbole* { return &dialogues; });
}
