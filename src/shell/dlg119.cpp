/*
 * Dialog for starting a new file: four radio choices (a blank sheet sized to the printer, the
 * default normal.dm5 model, a .dm5 model picked from the model folder, or a blank model) beside a
 * square preview panel. Every change of choice goes through RBClick, which sets which side labels
 * are enabled, builds the matching preview and shows or hides the folio navigation bar. A model
 * preview loads a TSchema into SchApercu, fills the record RLS for the active folio and renders
 * that folio into an image. RLS must be reset before SchApercu is dropped. Dialog state is
 * restored on the first show and saved on destruction, and callers read Choix and ModeleChoisi
 * once the dialog is accepted.
 */
#include "shell/dlg119.h"

#include "dialogs/imprimante.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/nombres.h"
#include "foundation/reel.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "model/folio.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Side in pixels of the square preview panel; the message label inside it is inset by 8 on each
// side, which leaves 304.
constexpr int CotePanneau = 320;
// Highlight applied to PanFolio whenever the folio navigation bar is shown.
const QString Surlignage = QStringLiteral("background: #FFAA00;");  // $00AAFF
// Used for the missing-folder message and for the labels when normal.dm5 is absent.
const QString RougeGras = QStringLiteral("color: red; font-weight: bold;");

// Sets the object name and returns the same pointer with its own type, so each widget is created
// and named in one assignment; PanFolio's style sheet selects on this name.
template <class W>
W* Nomme(W* w, const QString& nom)
{
    w->setObjectName(nom);
    return w;
}

}  // namespace

TDlg119::TDlg119(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg119"));
    setWindowTitle(QStringLiteral("Nouveau fichier"));

    // These widgets are created without a parent and get the dialog as parent once the layouts are
    // installed on it at the end of the constructor.
    Label1 = Nomme(new QLabel(QStringLiteral("Nouveau schéma à partir")), QStringLiteral("Label1"));
    RB1 = Nomme(new QRadioButton(QStringLiteral("D'une feuille vierge, de la dimension de l'imprimante")),
                QStringLiteral("RB1"));
    Label3 = Nomme(new QLabel, QStringLiteral("Label3"));
    RB2 = Nomme(new QRadioButton(QStringLiteral("Du modèle par défaut ( normal.dm5 )")), QStringLiteral("RB2"));
    // This is only the starting choice: FormShow can replace it with the restored state, or with
    // RB1 when the folder is missing.
    RB2->setChecked(true);
    Label5a = Nomme(new QLabel, QStringLiteral("Label5a"));
    Label5b = Nomme(new QLabel, QStringLiteral("Label5b"));
    RB3 = Nomme(new QRadioButton(QStringLiteral("Du modèle ( *.dm5 ) suivant:")), QStringLiteral("RB3"));
    LabMod = Nomme(new QLabel, QStringLiteral("LabMod"));
    FLB = Nomme(new QListWidget, QStringLiteral("FLB"));
    Label4 = Nomme(new QLabel(QStringLiteral("Nouveau modèle")), QStringLiteral("Label4"));
    RB4 = Nomme(new QRadioButton(QStringLiteral("Modèle vierge")), QStringLiteral("RB4"));
    // The group keeps the four choices exclusive. Qt emits clicked only on user action, not on
    // setChecked, so any code that changes the choice must refresh the preview itself.
    auto* groupe = new QButtonGroup(this);
    for (QRadioButton* rb : {RB1, RB2, RB3, RB4}) {
        groupe->addButton(rb);
        connect(rb, &QRadioButton::clicked, this, Garde([this] { RBClick(); }));
    }
    for (QLabel* l : {Label1, Label4}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    connect(FLB, &QListWidget::itemClicked, this, Garde([this] { FLBClick(); }));
    // A double-click on a list item accepts at once, without the checks that BitBtn1Click makes.
    connect(FLB, &QListWidget::itemDoubleClicked, this, Garde([this] {
                if (FLB->currentItem())
                    accept();
            }));

    // The preview: a picture or the paper as a proportional shape.
    PanApercu = Nomme(new QFrame, QStringLiteral("PanApercu"));
    PanApercu->setFrameShape(QFrame::StyledPanel);
    // With a fixed size, the height and width that ApercuFeuilleImprimante reads are both 320,
    // even before the dialog is laid out.
    PanApercu->setFixedSize(CotePanneau, CotePanneau);
    // ImAp, LabIm1 and the sheet shape all overlap inside the panel; AfficherApercuImage chooses
    // which of them are visible.
    ImAp = Nomme(new QLabel(PanApercu), QStringLiteral("ImAp"));
    ImAp->setGeometry(0, 0, CotePanneau, CotePanneau);
    LabIm1 = Nomme(new QLabel(PanApercu), QStringLiteral("LabIm1"));
    LabIm1->setGeometry(8, 8, CotePanneau - 16, CotePanneau - 16);
    LabIm1->setWordWrap(true);
    LabIm1->setAlignment(Qt::AlignCenter);
    Sh1 = Nomme(new QFrame(PanApercu), QStringLiteral("Sh1"));
    Sh1->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    LabSh1a = Nomme(new QLabel(PanApercu), QStringLiteral("LabSh1a"));
    LabSh1b = Nomme(new QLabel(PanApercu), QStringLiteral("LabSh1b"));
    LabSh1c = Nomme(new QLabel(PanApercu), QStringLiteral("LabSh1c"));
    // The three sheet labels are stacked at y = 40, 64 and 88.
    for (int i = 0; QLabel * l : {LabSh1a, LabSh1b, LabSh1c}) {
        l->setGeometry(12, 40 + 24 * i++, CotePanneau - 24, 22);
        l->setAttribute(Qt::WA_TranslucentBackground);
    }

    PanFolio = Nomme(new QFrame, QStringLiteral("PanFolio"));
    PanFolio->setAutoFillBackground(true);
    SB1 = Nomme(new QToolButton, QStringLiteral("SB1"));
    SB1->setText(QStringLiteral("<"));
    SB1->setToolTip(QStringLiteral("Folio précédent"));
    SB2 = Nomme(new QToolButton, QStringLiteral("SB2"));
    SB2->setText(QStringLiteral(">"));
    SB2->setToolTip(QStringLiteral("Folio suivant"));
    LabFolio = Nomme(new QLabel, QStringLiteral("LabFolio"));
    LabFolio->setAlignment(Qt::AlignCenter);
    auto* folio = new QHBoxLayout(PanFolio);
    folio->setContentsMargins(4, 2, 4, 2);
    folio->addWidget(SB1);
    folio->addWidget(LabFolio, 1);
    folio->addWidget(SB2);
    connect(SB1, &QToolButton::clicked, this, Garde([this] { SB1Click(); }));
    connect(SB2, &QToolButton::clicked, this, Garde([this] { SB2Click(); }));

    BitBtn1 = Nomme(new QPushButton(QStringLiteral("OK")), QStringLiteral("BitBtn1"));
    BitBtn1->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    BitBtn1->setDefault(true);
    BitBtn2 = Nomme(new QPushButton(QStringLiteral("Annuler")), QStringLiteral("BitBtn2"));
    BitBtn2->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    BitBtn3 = Nomme(new QPushButton(QStringLiteral("Aide")), QStringLiteral("BitBtn3"));
    BitBtn3->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            Garde([] { AfficherAide(LangueActive(), QStringLiteral("DlgNouveauFichier")); }));

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Label1);
    gauche->addWidget(RB1);
    gauche->addWidget(Label3);
    gauche->addWidget(RB2);
    gauche->addWidget(Label5a);
    gauche->addWidget(Label5b);
    gauche->addWidget(RB3);
    gauche->addWidget(LabMod);
    gauche->addWidget(FLB, 1);
    gauche->addSpacing(8);
    gauche->addWidget(Label4);
    gauche->addWidget(RB4);
    // Indents the lines that belong to a choice by 20 pixels under their radio button.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label5a, Label5b, LabMod})
        w->setContentsMargins(20, 0, 0, 0);
    auto* droite = new QVBoxLayout;
    droite->addWidget(PanApercu);
    droite->addWidget(PanFolio);
    droite->addStretch(1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtn1);
    boutons->addWidget(BitBtn2);
    boutons->addWidget(BitBtn3);
    auto* haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(droite);
    auto* forme = new QVBoxLayout(this);
    forme->addLayout(haut, 1);
    forme->addLayout(boutons);

    // FormCreate
    const QString dossier = OptionDossier.DV_RepMod;
    // Only the bare *.dm5 file names are listed, sorted by name; ApercuModeleChoisi later appends
    // the selected name directly to DV_RepMod.
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) {
        ErreurDossierModele = false;
        const QStringList modeles = QDir(dossier).entryList({QStringLiteral("*.dm5")}, QDir::Files, QDir::Name);
        FLB->addItems(modeles);
        LabMod->setText(QStringLiteral("( ") + dossier + QStringLiteral(" )"));
    } else {
        // Without the folder, choice 2 and the list are disabled, and the error lines are shown as
        // list items; ModeleChoisi ignores them because of this flag.
        ErreurDossierModele = true;
        RB2->setEnabled(false);
        FLB->clear();
        FLB->setEnabled(false);
        const QString erreur = QStringLiteral("Erreur: Dossier inexistant");
        LabMod->setText(erreur);
        LabMod->setStyleSheet(RougeGras);
        LabIm1->setText(erreur);
        FLB->addItems({erreur, dossier + QStringLiteral(": ")});
    }
    AfficherImprimanteActive(Label3);
    // RLS is set up before any preview can fill it, and RBClick previews run on the first show.
    CreerRecordListSch(RLS);
}

// LibererApercu resets RLS and drops the schema before the record is freed. The state is saved
// only if the dialog was shown, so a dialog never shown does not overwrite the stored state.
TDlg119::~TDlg119()
{
    LibererApercu();
    LibererRecordListSch(RLS);
    if (FMontre)
        SauverEtatDialogue(this, NomFichierIni(4), false);
}

// Maps the checked button to 1, 3 or 4, and falls back to 2 (the default model) when RB2 or no
// button is checked.
int TDlg119::Choix() const
{
    if (RB1->isChecked())
        return 1;
    if (RB3->isChecked())
        return 3;
    if (RB4->isChecked())
        return 4;
    return 2;
}

// Returns the first selected file name without its folder, or empty when the folder is missing or
// nothing is selected.
QString TDlg119::ModeleChoisi() const
{
    if (ErreurDossierModele)
        return QString();
    const auto choisis = FLB->selectedItems();
    return choisis.isEmpty() ? QString() : choisis.first()->text();
}

void TDlg119::showEvent(QShowEvent* e)
{
    // FormShow runs only on the first show, since it sets FMontre.
    if (!FMontre)
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg119::FormShow()
{
    FMontre = true;
    // The restored state can check a different radio button than the constructor did, so the
    // checks that follow run after it.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    if (ErreurDossierModele) {
        // A state saved while the folder existed cannot choose it now.
        RB2->setEnabled(false);
        // Falls back to the printer sheet so that the dialog never opens on a choice that is
        // disabled.
        if (RB2->isChecked())
            RB1->setChecked(true);
    }
    ChargerGlyphesBoutons(this);
    Label5a->setText(FichierNormalDM5 + QStringLiteral(": "));
    const bool present = QFileInfo(FichierNormalDM5).isFile();
    Label5b->setText(present ? QStringLiteral("Modèle présent") : QStringLiteral("Modèle absent"));
    Label5a->setStyleSheet(present ? QString() : RougeGras);
    Label5b->setStyleSheet(present ? QString() : RougeGras);
    ActiverLibelles();
    // Unless the default model is the choice, no list entry starts selected, so a model has to be
    // picked again.
    if (!RB2->isChecked()) {
        FLB->clearSelection();
        FLB->setCurrentRow(-1);
    }
    // Called directly, because the restored check emitted no clicked signal.
    RBClick();
    FolioActif = 0;
}

void TDlg119::ActiverLibelles()
{
    Label3->setEnabled(RB1->isChecked());
    Label5a->setEnabled(RB2->isChecked());
    Label5b->setEnabled(RB2->isChecked());
    // LabMod stays enabled while the folder is missing, so the red error remains readable.
    LabMod->setEnabled(RB3->isChecked() || ErreurDossierModele);
}

// true shows the picture and message labels; false shows the paper shape and its three labels.
void TDlg119::AfficherApercuImage(bool Value)
{
    ImAp->setVisible(Value);
    LabIm1->setVisible(Value);
    for (QWidget* w : std::initializer_list<QWidget*>{Sh1, LabSh1a, LabSh1b, LabSh1c})
        w->setVisible(!Value);
}

void TDlg119::RBClick()
{
    ActiverLibelles();
    switch (Choix()) {
    case 1:
        ApercuFeuilleImprimante();
        break;
    case 2:
        ApercuModeleDefaut();
        break;
    case 3:
        ApercuModeleChoisi();
        break;
    default:
        ApercuModeleVierge();
        break;
    }
    ActualiserPanFolio();
}

void TDlg119::ApercuFeuilleImprimante()
{
    // The printer choice draws a proportional shape rather than a rendered folio.
    AfficherApercuImage(false);
    const int h = PanApercu->height();
    const int w = PanApercu->width();
    if (!ImprimanteConnectee()) {
        LabSh1a->setText(QStringLiteral("Aucune imprimante connectée"));
        LabSh1b->setText(QStringLiteral("Défaut: A4 / Portrait"));
        LabSh1c->clear();
        // With no printer, the shape is 0.7 of the height (224 x 320 pixels) and Page is set to A4
        // portrait, 21000 x 29700; the text below shows these sizes divided by 100 as millimetres.
        Sh1->setGeometry(0, 0, int(std::lrint(h * 0.7)), h);
        Page = TPage();
        Page.X = 21000;
        Page.Y = 29700;
        Page.Orientation = poPortrait;
        return;
    }
    LabSh1a->setText(QStringLiteral("Imprimante: ") + NomImprimanteActive());
    LireFormatPapier(OrientationImprimante() == poLandscape, true, Page);
    // A floor of 1 keeps the ratios below from dividing by zero.
    const int x = std::max(1, Page.X);
    const int y = std::max(1, Page.Y);
    // The long side fills the panel and the other side is scaled and capped at it: a landscape
    // page of 29700 x 21000 gives 320 x 226, since 320 * 21000 / 29700 rounds to 226.
    if (Page.Orientation == poLandscape) {
        Sh1->setGeometry(0, 0, w, std::min<int>(h, int(std::lrint(double(w) * y / x))));
        LabSh1b->setText(QStringLiteral("Paysage"));
    } else {
        Sh1->setGeometry(0, 0, std::min<int>(w, int(std::lrint(double(h) * x / y))), h);
        LabSh1b->setText(QStringLiteral("Portrait"));
    }
    LabSh1c->setText(ReelEnTexte(2, Page.X / 100.0) + QStringLiteral(" x ") + ReelEnTexte(2, Page.Y / 100.0)
                     + QStringLiteral(" ") + QStringLiteral("mm"));
}

void TDlg119::ApercuModeleDefaut()
{
    AfficherApercuImage(true);
    // When normal.dm5 is not a file, the blank-model preview is shown in its place.
    FichierNormalDM5 = OptionDossier.DV_RepMod + QStringLiteral("normal.dm5");
    if (QFileInfo(FichierNormalDM5).isFile())
        ChargerApercuModele(FichierNormalDM5);
    else
        ApercuModeleVierge();
}

void TDlg119::ApercuModeleChoisi()
{
    AfficherApercuImage(true);
    // When the folder is missing, nothing is loaded and the panel keeps the error text set in the
    // constructor.
    if (!ErreurDossierModele) {
        const QString entree = ModeleChoisi();
        if (entree.isEmpty()) {
            LibererApercu();
            AfficherMessageApercu(QStringLiteral("Il faut sélectionner un modèle"));
        } else {
            const QString chemin = OptionDossier.DV_RepMod + entree;
            if (QFileInfo(chemin).isFile())
                ChargerApercuModele(chemin);
            else
                AfficherMessageDlg(chemin + QStringLiteral(": ") + QStringLiteral("Fichier non trouvé"), mtWarning,
                                   mbOK, 0);
        }
    }
    // FLBClick reaches this method without going through RBClick, so the folio bar is refreshed
    // here as well.
    ActualiserPanFolio();
}

// Builds an in-memory schema with one A4 portrait folio, "Feuille 1", and hides the arrows because
// there is nothing to page through.
void TDlg119::ApercuModeleVierge()
{
    AfficherApercuImage(true);
    SB1->hide();
    SB2->hide();
    LibererApercu();
    SchApercu = std::make_unique<TSchema>();
    QString numero;
    EntierEnTexteFormat(1, 2, numero);
    SchApercu->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), numero, 0, 3));
    TPage page;
    page.X = 21000;
    page.Y = 29700;
    page.Orientation = poPortrait;
    SchApercu->FolioActif()->AffecterDimPage(page);
    SchApercu->CalculerDimFolio();
    FolioActif = 0;
    SchApercu->GarderSelonFolio(RLS, 0);
    DessinerApercu();
}

void TDlg119::ChargerApercuModele(const QString& AFichier)
{
    LibererApercu();
    // Reading into a local schema means that a file which fails to read leaves SchApercu empty
    // (already released) and shows the reader's message instead.
    auto s = std::make_unique<TSchema>();
    s->FileName = AFichier;
    try {
        s->LireFichier(false);
    } catch (const EDravolin& e) {
        // The reader's message (file and line) stands in for the picture.
        AfficherMessageApercu(e.Message());
        return;
    }
    SchApercu = std::move(s);
    FolioActif = 0;
    SchApercu->GarderSelonFolio(RLS, 0);
    DessinerApercu();
}

void TDlg119::DessinerApercu()
{
    // Drawing needs a printer, and shows only a message without one.
    if (!ImprimanteConnectee()) {
        AfficherMessageApercu(QStringLiteral("Aucune imprimante connectée"));
        return;
    }
    // An empty schema or a folio index out of range gives a blank message rather than a picture.
    if (!SchApercu || !SchApercu->GetFolio(FolioActif)) {
        AfficherMessageApercu(QString());
        return;
    }
    LabIm1->hide();
    ImAp->show();
    InitOptionApercuFolio(OAF);
    // The folio is rendered into a white image the size of ImAp (320 x 320 pixels).
    QImage image(ImAp->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    DessinerApercuFolio(*SchApercu, RLS, OAF, FolioActif, image);
    ImAp->setPixmap(QPixmap::fromImage(image));
}

void TDlg119::AfficherMessageApercu(const QString& ATexte)
{
    ImAp->hide();
    LabIm1->setText(ATexte);
    LabIm1->show();
}

void TDlg119::LibererApercu()
{
    // The record only references the document's objects: it goes first.
    CreerRecordListSch(RLS);
    SchApercu.reset();
}

void TDlg119::ActualiserPanFolio()
{
    // The navigation bar appears only for a chosen model (RB3) that has more than one folio.
    const bool plusieurs = RB3->isChecked() && SchApercu && SchApercu->ListFo.Count() > 1;
    PanFolio->setVisible(plusieurs);
    SB1->setVisible(plusieurs);
    SB2->setVisible(plusieurs);
    if (!plusieurs)
        return;
    // The selector names only PanFolio, so the highlight does not spread to its child buttons and
    // label.
    PanFolio->setStyleSheet(QStringLiteral("QFrame#PanFolio { ") + Surlignage + QStringLiteral(" }"));
    LabFolio->setText(QStringLiteral("Feuille: ") + QString::number(FolioActif + 1) + QStringLiteral(" / ")
                      + QString::number(SchApercu->ListFo.Count()));
}

void TDlg119::ChangerFolio(int ADelta)
{
    if (!SchApercu)
        return;
    const int n = SchApercu->ListFo.Count();
    if (n <= 0)
        return;
    // C++ % keeps the sign of the dividend, so n is added before the second modulo: with n = 3 and
    // folio 0, -1 gives (-1 + 3) % 3 = 2, which wraps to the last folio.
    FolioActif = ((FolioActif + ADelta) % n + n) % n;
    // The record is cleared before it is refilled for the new folio.
    CreerRecordListSch(RLS);
    SchApercu->GarderSelonFolio(RLS, FolioActif);
    DessinerApercu();
    ActualiserPanFolio();
}

void TDlg119::SB1Click()
{
    ChangerFolio(-1);
}

void TDlg119::SB2Click()
{
    ChangerFolio(1);
}

void TDlg119::FLBClick()
{
    if (ErreurDossierModele)
        return;
    // setChecked emits no clicked signal, so the labels and the preview are updated here directly.
    RB3->setChecked(true);
    ActiverLibelles();
    ApercuModeleChoisi();
}

void TDlg119::BitBtn1Click()
{
    // Only choice 3 is checked: a missing folder or no selected model shows a warning and keeps
    // the dialog open.
    if (RB3->isChecked()) {
        if (ErreurDossierModele) {
            AfficherMessageDlg(QStringLiteral("Erreur: ") + OptionDossier.DV_RepMod
                                   + QStringLiteral(": Dossier inexistant"),
                               mtWarning, mbOK, 0);
            return;
        }
        if (ModeleChoisi().isEmpty()) {
            AfficherMessageDlg(QStringLiteral("Il faut sélectionner un modèle."), mtWarning, mbOK, 0);
            return;
        }
    }
    accept();
}
