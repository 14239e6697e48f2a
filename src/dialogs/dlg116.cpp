/*
 * Builds and runs the settings dialog for the electrical rule check, the transfer and the
 * simulation netlist, laid out as four pages through CreerPagesArbre and DisposerPagesArbre. The
 * constructor only creates controls and connections. Each show started by the program runs
 * FormShow, which loads the global options and the document's transfer parameters into the
 * controls with FRemplissage set, so the sheet radio buttons cannot rewrite FSetF. While the
 * dialog is shown, the sheet choice lives only in FSetF, which the sheet radio buttons and the
 * nested sheet selection dialog rewrite. OKClick takes the undo snapshot, copies the controls back
 * into OptionVRE, Options and the document's ParamT, saves the options file and accepts.
 */
#include "dialogs/dlg116.h"
#include "editor/child.h"

#include "dialogs/dlg115.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Serves as the window title and also as the operation name passed to Sauver on OK.
const QString Caption = QStringLiteral("Paramètres VRE & Transfert");
// Kept apart because FormShow appends the sheet count to it on every fill; with three sheets the
// caption ends in "( 3 )".
const QString CaptionRB110 = QStringLiteral("Toutes les feuilles, comme un seul schéma");

// Stacks the controls vertically in a titled box, in the order given; an empty title gives a box
// with no caption.
QGroupBox* Groupe(const QString& titre, std::initializer_list<QWidget*> controles)
{
    auto* g = new QGroupBox(titre);
    auto* l = new QVBoxLayout(g);
    for (QWidget* w : controles)
        l->addWidget(w);
    return g;
}

// One page: the groups stacked top to bottom, with a trailing stretch that keeps them at the top
// when the page is taller than they are.
QWidget* Page(std::initializer_list<QWidget*> groupes)
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    for (QWidget* g : groupes)
        l->addWidget(g);
    l->addStretch(1);
    return page;
}

// An indented, word-wrapped label that lists sheets under a radio button; FormShow and
// AfficherLabel120 set its text.
QLabel* Note(const QString& nom)
{
    auto* l = Nomme<QLabel>(nom);
    l->setWordWrap(true);
    // Under its radio button's text.
    l->setContentsMargins(22, 0, 0, 0);
    return l;
}

}  // namespace

// Creates every control, groups the radio buttons, builds the four pages and wires the handlers;
// nothing is read from the options or the document here, so the controls hold only defaults until
// FormShow runs.
TDlg116::TDlg116(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg116"));
    setWindowTitle(Caption);

    VRE_RB1 = Bouton<QRadioButton>(QStringLiteral("VRE_RB1"), QStringLiteral("Simuler un transfert vers Melkaris"));
    VRE_RB2 = Bouton<QRadioButton>(QStringLiteral("VRE_RB2"),
                                   QStringLiteral("Simuler un transfert vers Ostrune ( ou Spice )"));
    VRE_CB1 = Bouton<QCheckBox>(QStringLiteral("VRE_CB1"), QStringLiteral("Ne pas signaler les broches non reliées"));
    VRE_CB2 = Bouton<QCheckBox>(QStringLiteral("VRE_CB2"), QStringLiteral("Ne pas signaler les sorties non reliées"));

    MK_RB3 = Bouton<QRadioButton>(QStringLiteral("MK_RB3"), QStringLiteral("Utiliser les empreintes classiques"));
    MK_RB4 = Bouton<QRadioButton>(QStringLiteral("MK_RB4"), QStringLiteral("Utiliser les empreintes CMS"));
    // A default only; FormShow checks the footprint kind stored in the document.
    MK_RB3->setChecked(true);
    MK_CB1 = Bouton<QCheckBox>(QStringLiteral("MK_CB1"),
                               QStringLiteral("Renommer la netlist, si un fichier de même nom existe déjà"));

    CB600 = Bouton<QCheckBox>(QStringLiteral("CB600"), QStringLiteral("Ne pas inclure \"N\" dans les noeuds"));
    CB601 = Bouton<QCheckBox>(QStringLiteral("CB601"), QStringLiteral("Générer le fichier CIR au format Ostrune"));
    CB602 = Bouton<QCheckBox>(QStringLiteral("CB602"),
                              QStringLiteral("Ouvrir l'éditeur après la création du fichier CIR"));
    CB603 = Bouton<QCheckBox>(QStringLiteral("CB603"),
                              QStringLiteral("Utiliser les valeurs au lieu des paramètres Ostrune"));
    CB604 = Bouton<QCheckBox>(QStringLiteral("CB604"), QStringLiteral("Utiliser un fichier de commande COS"));
    CB605 = Bouton<QCheckBox>(QStringLiteral("CB605"), QStringLiteral("Lancer automatiquement la simulation"));
    CB607 = Bouton<QCheckBox>(QStringLiteral("CB607"),
                              QStringLiteral(
                                  "Ne pas générer d'erreur fatale si des symboles non simulables sont présents"));

    RB100 = Bouton<QRadioButton>(QStringLiteral("RB100"), QStringLiteral("La feuille actuellement visible"));
    RB110 = Bouton<QRadioButton>(QStringLiteral("RB110"), CaptionRB110);
    RB120 = Bouton<QRadioButton>(QStringLiteral("RB120"), QStringLiteral("Plusieurs feuilles, comme un seul schéma"));
    Btn120 = Bouton(QStringLiteral("Btn120"), QStringLiteral("Sélectionner..."));
    Label100 = Note(QStringLiteral("Label100"));
    Label120 = Note(QStringLiteral("Label120"));

    FGroupeMode = new QButtonGroup(this);
    FGroupeMode->addButton(VRE_RB1, 0);
    FGroupeMode->addButton(VRE_RB2, 1);
    FGroupeEmpreinte = new QButtonGroup(this);
    FGroupeEmpreinte->addButton(MK_RB3);
    FGroupeEmpreinte->addButton(MK_RB4);
    // RB120 sits inside its own row widget, so it needs this group to be exclusive with RB100 and
    // RB110, which have a different parent.
    FGroupeFeuille = new QButtonGroup(this);
    FGroupeFeuille->addButton(RB100);
    FGroupeFeuille->addButton(RB110);
    FGroupeFeuille->addButton(RB120);

    // A row that keeps the selection button beside the choice it opens.
    auto* plusieurs = new QWidget;
    {
        auto* l = new QHBoxLayout(plusieurs);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(RB120, 1);
        l->addWidget(Btn120);
    }

    const TPagesArbre pages = CreerPagesArbre(this);
    TV = pages.TV;
    TV->setFixedWidth(220);
    PC = pages.PC;
    PC->addTab(Page({Groupe(QStringLiteral("Mode"), {VRE_RB1, VRE_RB2}), Groupe(QString(), {VRE_CB1, VRE_CB2})}),
               QStringLiteral("Paramètres VRE"));
    PC->addTab(Page({Groupe(QStringLiteral("Empreintes"), {MK_RB3, MK_RB4}), Groupe(QString(), {MK_CB1})}),
               QStringLiteral("Transfert vers Melkaris"));
    PC->addTab(Page({Groupe(QString(), {CB600, CB601, CB602, CB603, CB604, CB605, CB607})}),
               QStringLiteral("Transfert vers Ostrune / Spice"));
    // Each label sits directly under the radio button whose sheets it lists.
    PC->addTab(Page({Groupe(QStringLiteral("Feuilles concernées"), {RB100, Label100, RB110, plusieurs, Label120})}),
               QStringLiteral("Feuille"));

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("dlg_transfert"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    DisposerPagesArbre(this, pages, boutons.Rangee);
    resize(760, 400);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // These handlers run on toggled, so the dependent boxes also follow programmatic changes.
    connect(VRE_CB1, &QCheckBox::toggled, this, Garde([this] { VRE_CB1Click(); }));
    connect(CB601, &QCheckBox::toggled, this, Garde([this] { CB601Click(); }));
    // The sheet choice follows the radio buttons however they are checked
    // (mouse or arrow keys), but not while the form is being filled.
    connect(RB100, &QRadioButton::toggled, this, [this](bool coche) {
        // Only the button that becomes checked acts; the button losing its check also emits
        // toggled(false). Without Sch there are no sheets to take.
        if (coche && Sch && !FRemplissage)
            ExecuterGarde([this] { RB100Click(); });
    });
    connect(RB110, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche && Sch && !FRemplissage)
            ExecuterGarde([this] { RB110Click(); });
    });
    // RB120 has no handler of its own: checking it leaves FSetF as it was, for example every sheet
    // after RB110, until the user picks sheets here.
    connect(Btn120, &QPushButton::clicked, this, Garde([this] { Btn120Click(); }));
}

void TDlg116::showEvent(QShowEvent* e)
{
    // Filled and centred at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous()) {
        ExecuterGarde([this] { FormShow(); });
        // Moves the dialog so its centre matches the centre of the available area. On 1920×1040
        // with a 760×400 dialog, the centres are (959,519) and (379,199), so the top-left lands at
        // (580,320).
        if (const QScreen* ecran = screen()) {
            const QRect r = ecran->availableGeometry();
            move(r.center() - rect().center());
        }
    }
    QDialog::showEvent(e);
}

void TDlg116::FormShow()
{
    // Stays set until the function returns, early return included, so the RB100 and RB110 handlers
    // ignore the setChecked calls below and FSetF keeps the stored choice.
    const QScopedValueRollback remplissage(FRemplissage, true);
    ChargerGlyphesBoutons(this);
    PC->AvecTreeView(TV);

    // A stored mode 2 (the simulation netlist being written) is the
    // simulation check too.
    (OptionVRE.Mode == 0 ? VRE_RB1 : VRE_RB2)->setChecked(true);
    VRE_CB1->setChecked(OptionVRE.IgnorerBrocheNonReliee);
    VRE_CB2->setChecked(OptionVRE.IgnorerSortieNonReliee);
    // Called explicitly because setChecked emits toggled only on a change, and VRE_CB2's enabled
    // state must still follow VRE_CB1 on every fill.
    VRE_CB1Click();

    // Runs before any ParamT field is read below.
    if (Sch)
        Sch->VerifierParamTransfert();

    const TOption& o = Options;
    (Sch && Sch->ParamT.EmpCMS ? MK_RB4 : MK_RB3)->setChecked(true);
    MK_CB1->setChecked(o.Tra.Ecraser);
    CB600->setChecked(o.Cir.SansN);
    CB601->setChecked(o.Cir.FormatSimulateur);
    CB602->setChecked(o.Cir.OuvrirEditeur);
    CB603->setChecked(o.Cir.UseValeur);
    CB604->setChecked(o.Cir.UseFichierCommande);
    CB605->setChecked(o.Cir.CmdAuto);
    CB607->setChecked(o.Cir.AvSiNonSim);
    // Same reason as VRE_CB1Click above: CB600 and CB603 must be greyed when CB601 is already
    // checked.
    CB601Click();

    // Without a document the sheet page keeps its defaults, and no sheet button is checked.
    if (!Sch)
        return;
    // A working copy; the document's SetF is written only in OKClick.
    FSetF = Sch->ParamT.SetF;
    const int nb = Sch->ListFo.Count();
    Label100->setText(QStringLiteral("( ") + Sch->TexteFolioVisible(0) + QStringLiteral(" )"));
    AfficherLabel120();
    // With five sheets the caption ends in "( 5 )".
    RB110->setText(CaptionRB110 + u' ' + QStringLiteral("( ") + QString::number(nb) + QStringLiteral(" )"));
    // With a single sheet, only RB100 and its label stay enabled.
    const bool plusieurs = nb > 1;
    for (QWidget* w : {static_cast<QWidget*>(RB110), static_cast<QWidget*>(RB120), static_cast<QWidget*>(Btn120),
                       static_cast<QWidget*>(Label120)})
        w->setEnabled(plusieurs);

    // The single-sheet flag takes precedence. After it, a set equal to every sheet shows as RB110,
    // and any other set, empty included, shows as RB120.
    if (Sch->ParamT.FUnique)
        RB100->setChecked(true);
    else if (SetFolioEgaux(FSetF, Sch->ListFo.SetFolioTous()))
        RB110->setChecked(true);
    else
        RB120->setChecked(true);
}

void TDlg116::AfficherLabel120()
{
    // Needs Sch; both callers return early without it.
    Label120->setText(QStringLiteral("( ") + TexteSetFolio(FSetF, 0, Sch->ListFo.Count()) + QStringLiteral(" )"));
}

// --- While shown ---

void TDlg116::VRE_CB1Click()
{
    // Outputs are pins: not reporting unconnected pins covers them.
    if (VRE_CB1->isChecked())
        VRE_CB2->setChecked(true);
    // Greyed while VRE_CB1 is checked, so the implied setting cannot be unticked by hand.
    VRE_CB2->setEnabled(!VRE_CB1->isChecked());
}

void TDlg116::CB601Click()
{
    // The simulation program's own netlist has its own node names and takes
    // its own parameters.
    if (CB601->isChecked()) {
        CB600->setChecked(false);
        CB603->setChecked(false);
    }
    // Kept greyed while CB601 is checked, so the two boxes it cleared stay cleared.
    CB600->setEnabled(!CB601->isChecked());
    CB603->setEnabled(!CB601->isChecked());
}

void TDlg116::RB100Click()
{
    // Replaces FSetF with the active sheet alone, so the set stored on OK agrees with RB100
    // alongside FUnique.
    InitSetFolio(Sch->Dive.FActif, FSetF);
}

void TDlg116::RB110Click()
{
    FSetF = Sch->ListFo.SetFolioTous();
}

void TDlg116::Btn120Click()
{
    if (!Sch)
        return;
    // Checked first, so a cancelled selection still leaves the multi-sheet choice on; the label is
    // refreshed in either case.
    RB120->setChecked(true);
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    // The nested dialog starts from FSetF, so its checks show the current choice, for example only
    // the active sheet if RB100 was on.
    dlg.SetFolio = FSetF;
    if (ExecuterModal(dlg) == QDialog::Accepted)
        FSetF = dlg.SetFolio;
    AfficherLabel120();
}

// --- OK ---

void TDlg116::OKClick()
{
    // Taken before any field changes, so the snapshot holds the document's previous parameters.
    if (Sauver)
        Sauver(Caption);

    // Only 0 or 1 is written, so a stored mode 2 becomes 1 once the dialog is confirmed with
    // VRE_RB2 checked.
    OptionVRE.Mode = VRE_RB1->isChecked() ? 0 : 1;
    OptionVRE.IgnorerBrocheNonReliee = VRE_CB1->isChecked();
    OptionVRE.IgnorerSortieNonReliee = VRE_CB2->isChecked();

    Options.Tra.Ecraser = MK_CB1->isChecked();
    Options.Cir.SansN = CB600->isChecked();
    Options.Cir.FormatSimulateur = CB601->isChecked();
    Options.Cir.OuvrirEditeur = CB602->isChecked();
    Options.Cir.UseValeur = CB603->isChecked();
    Options.Cir.UseFichierCommande = CB604->isChecked();
    Options.Cir.CmdAuto = CB605->isChecked();
    Options.Cir.AvSiNonSim = CB607->isChecked();

    // The program options above are written in every case; the document's parameters only when
    // there is a document.
    if (Sch) {
        Sch->ParamT.EmpCMS = MK_RB4->isChecked();
        Sch->ParamT.FUnique = RB100->isChecked();
        Sch->ParamT.SetF = FSetF;
    }

    // The settings are in force whatever the disk says; the options file is
    // written again when the program ends.
    try {
        SauverOptions();
    } catch (const EErreurFichier& e) {
        // A write failure only shows the message; the dialog still closes as Accepted.
        AfficherMessageDlg(e.Message(), mtError, mbOK);
    }
    accept();
}

void InstallerDialogueParametreTransfert()
{
    // The dialog is a stack object inside the installed function, so the reference that Sauver
    // captures to the window outlives every call of Sauver.
    ServiceDialogueParametreTransfert().Installer([](TChild& AChild) {
        TDlg116 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.Sauver = [&AChild](const QString& operation) { AChild.Sauver(operation); };
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
}
