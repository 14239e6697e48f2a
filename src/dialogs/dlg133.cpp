/*
 * Builds and runs the dialog that numbers a schematic's nets. Three tabbed pages gather where
 * labels go (wire middles filtered by direction, or wire ends skipping short wires), how they are
 * named, their font, the sheets, and whether old labels are cleared first. The constructor
 * restores the dialog's saved state and label font from the settings file, and the destructor
 * writes them back with the chosen sheet set. FormShow prepares the font entry and the sheet
 * chooser. OKClick validates the entries, then runs Numeroter inside the editor's undo snapshot;
 * Numeroter deletes labels, copies the controls into ONum and calls PlacerLabel.
 */
#include "dialogs/dlg133.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/editeurschema.h"
#include "dialogs/formedocument.h"
#include "dialogs/saisiepolice.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// Labels are blue and 3 mm high until the user chooses otherwise.
TPolice PoliceLabelDefaut()
{
    // Starts from the program's default font, so only the colour and the height differ from it.
    TPolice p = PoliceDefaut;
    p.Color = 0xFF0000;
    p.Haut = 300;
    return p;
}

// Builds an integer entry with its button shown. The unit text is displayed only when texte2 is
// given, as for SN10's mm but not for SN400.
TSaisieNombre* SaisieEntier(QWidget* parent, const QString& nom, const QString& texte1, const QString& texte2, int min,
                            int max, int valeur)
{
    auto* s = new TSaisieNombre(parent);
    s->setObjectName(nom);
    s->SetMode(mLongint);
    s->SetTexte1(texte1);
    s->SetTexte2(texte2);
    s->SetAfficherT2(!texte2.isEmpty());
    s->SetAfficherBt(true);
    s->SetMin(min);
    s->SetMax(max);
    s->SetValeurI(valeur);
    return s;
}

}  // namespace

TDlg133::TDlg133(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg133"));
    setWindowTitle(QStringLiteral("Numéroter le schéma"));

    TV = ArbrePages(this);
    PC = new VIzoZuviVorivod(this);
    PC->setObjectName(QStringLiteral("PC"));

    // "Labels": where and how the labels are placed and named.
    QWidget* pageLabels = PageNommee(QStringLiteral("TSLabels"));
    auto* placement = new QGroupBox(QStringLiteral("Placement des labels"), pageLabels);
    placement->setObjectName(QStringLiteral("GBPlacement"));
    RB10 = new QRadioButton(QStringLiteral("Au milieu des fils"), placement);
    RB10->setObjectName(QStringLiteral("RB10"));
    // With RB10 checked by default, CB1 and CB2 start enabled and CB3 and SN10 start disabled once
    // ActualiserActivation runs.
    RB10->setChecked(true);
    CB1 = new QCheckBox(QStringLiteral("Horizontaux"), placement);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setChecked(true);
    CB2 = new QCheckBox(QStringLiteral("Verticaux"), placement);
    CB2->setObjectName(QStringLiteral("CB2"));
    CB2->setChecked(true);
    RB11 = new QRadioButton(QStringLiteral("A l'extrémité des fils"), placement);
    RB11->setObjectName(QStringLiteral("RB11"));
    CB3 = new QCheckBox(QStringLiteral("Ignorer les fils de"), placement);
    CB3->setObjectName(QStringLiteral("CB3"));
    CB3->setChecked(true);
    // Wires shorter than this many mm are skipped when labels go at wire ends; the range is 0 to
    // 10000 and the default is 20.
    SN10 = SaisieEntier(placement, QStringLiteral("SN10"), QStringLiteral("longueur < à"), QStringLiteral("mm"), 0,
                        10000, 20);
    {
        auto* l = new QVBoxLayout(placement);
        l->addWidget(RB10);
        auto* hv = new QHBoxLayout;
        // The left margin indents the direction boxes under RB10, and the short-wire row under
        // RB11, to show which choice each belongs to.
        hv->setContentsMargins(24, 0, 0, 0);
        hv->addWidget(CB1);
        hv->addWidget(CB2);
        hv->addStretch(1);
        l->addLayout(hv);
        l->addWidget(RB11);
        auto* court = new QHBoxLayout;
        court->setContentsMargins(24, 0, 0, 0);
        court->addWidget(CB3);
        court->addWidget(SN10);
        court->addStretch(1);
        l->addLayout(court);
    }
    auto* noms = new QGroupBox(QStringLiteral("Noms des labels"), pageLabels);
    noms->setObjectName(QStringLiteral("GBNoms"));
    RB2 = new QRadioButton(QStringLiteral("Utiliser les labels suivants: N1, N2, N3..."), noms);
    RB2->setObjectName(QStringLiteral("RB2"));
    RB2->setChecked(true);
    RB1 = new QRadioButton(QStringLiteral("Utiliser uniquement des chiffres: 1, 2, 3..."), noms);
    RB1->setObjectName(QStringLiteral("RB1"));
    // The first number given to the labels, from 0 up to 1000000000.
    SN400 = SaisieEntier(noms, QStringLiteral("SN400"), QStringLiteral("Numéro initial"), QString(), 0, 1000000000, 1);
    {
        auto* l = new QVBoxLayout(noms);
        l->addWidget(RB2);
        l->addWidget(RB1);
        l->addWidget(SN400, 0, Qt::AlignLeft);
    }
    SP = new TSaisiePolice(pageLabels);
    SP->setObjectName(QStringLiteral("SP"));
    {
        auto* l = new QVBoxLayout(pageLabels);
        l->addWidget(placement);
        l->addWidget(noms);
        l->addWidget(SP);
        l->addStretch(1);
    }

    QWidget* pageFeuille = PageNommee(QStringLiteral("TSFeuille"));
    Feuilles = new TChoixFeuilles(pageFeuille, QStringLiteral("La feuille actuellement visible"),
                                  QStringLiteral("Toutes les feuilles, comme un seul schéma"),
                                  QStringLiteral("Plusieurs feuilles, comme un seul schéma"));
    {
        auto* l = new QVBoxLayout(pageFeuille);
        l->setContentsMargins(16, 16, 16, 16);
        l->addWidget(Feuilles);
        l->addStretch(1);
    }

    QWidget* pageAvance = PageNommee(QStringLiteral("TSAvance"));
    CB400 = new QCheckBox(QStringLiteral("Effacer tous les numéros déjà existants, puis renuméroter"), pageAvance);
    CB400->setObjectName(QStringLiteral("CB400"));
    CB410 = new QCheckBox(QStringLiteral("Effacer tous les numéros déjà existants, puis ne pas renuméroter"),
                          pageAvance);
    CB410->setObjectName(QStringLiteral("CB410"));
    {
        auto* l = new QVBoxLayout(pageAvance);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(10);
        l->addWidget(CB400);
        l->addWidget(CB410);
        l->addStretch(1);
    }

    PC->addTab(pageLabels, QStringLiteral("Labels"));
    PC->addTab(pageFeuille, QStringLiteral("Feuille"));
    PC->addTab(pageAvance, QStringLiteral("Avancé"));

    // DisposerForme builds the form around TV and PC and returns its buttons; only OK gets a
    // handler in this file.
    const TBoutonsForme boutons = DisposerForme(this, TV, PC, QStringLiteral("dlg_num_schema"));
    BtnOK = boutons.OK;
    BtnAnnuler = boutons.Annuler;
    BtnAide = boutons.Aide;
    resize(620, 440);

    connect(BtnOK, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // Only RB10's toggled signal is connected. RB10 and RB11 share a group box, so checking RB11
    // unchecks RB10 and fires this handler as well.
    connect(RB10, &QRadioButton::toggled, this, Garde([this] { ActualiserActivation(); }));

    // State and font are read only after every control exists. ActualiserActivation follows so
    // that the enabled state matches a restored RB10.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    SP->SetPolice(LirePoliceOuDefaut(this, NomFichierIni(4), PoliceLabelDefaut()));
    ActualiserActivation();
}

TDlg133::~TDlg133()
{
    // Settings are written on destruction, so the user's last choices are kept even after Annuler.
    SauverEtatDialogue(this, NomFichierIni(4), false);
    EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("setfolio"), SetFolioVersTexte(Feuilles->SetFolio));
    SauverPolice(this, NomFichierIni(4), SP->Police());
}

void TDlg133::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg133::FormShow()
{
    ChargerGlyphesBoutons(this);
    // Once the form has its size: the page title spans the page.
    PC->AvecTreeView(TV);
    SP->AfficherBtn = Options.BtnSurgissant;
    SP->CouleurApercuEcran = Options.Couleur[0];
    TOptionAfficher afficher = SP->Afficher();
    // Turns off the OrientationV and OrientationX display options of the font entry before it
    // refreshes.
    afficher.OrientationV = false;
    afficher.OrientationX = false;
    SP->SetAfficher(afficher);
    SP->TexteIn = QStringLiteral("Label");
    SP->Actualiser();
    ActualiserActivation();
    // Without a document the sheet chooser is left unprepared, and OKClick then accepts without
    // doing anything.
    if (!Sch)
        return;
    // The saved sheet set is read using the document's active sheet, then the chooser is prepared
    // on the document.
    LireSetFolio(objectName(), NomFichierIni(4), Sch->Dive.FActif, Feuilles->SetFolio);
    Feuilles->Preparer(*Sch);
}

void TDlg133::ActualiserActivation()
{
    const bool milieu = RB10->isChecked();
    CB1->setEnabled(milieu);
    CB2->setEnabled(milieu);
    CB3->setEnabled(!milieu);
    SN10->setEnabled(!milieu);
}

void TDlg133::OKClick()
{
    if (!Sch) {
        accept();
        return;
    }
    const TSetFolio feuilles = Feuilles->Choisies();
    // Wire-middle placement with neither direction checked would place nothing, so OK stays open.
    if (RB10->isChecked() && !CB1->isChecked() && !CB2->isChecked()) {
        // Whatever the answer, the user has to choose.
        AfficherMessageDlg(QStringLiteral("Il faut sélectionner les fils horizontaux ou verticaux"), mtConfirmation,
                           mbYesNo, 0);
        return;
    }
    // An invalid entry keeps the dialog open; the initial number is checked before the length.
    if (!SN400->ValeurValide(QStringLiteral("Numéro initial")))
        return;
    if (!SN10->ValeurValide(QStringLiteral("Longueur")))
        return;
    // The outcomes: fait and change both true accepts; fait true with change false restores the
    // snapshot and rejects; fait false rejects whatever change holds.
    bool change = true;
    const bool fait = ModifierSousSauvegarde(Editeur, windowTitle(), [&] { change = Numeroter(feuilles); });
    // Nothing to number: the document is as it was, neither modified nor
    // given an undo step.
    if (fait && !change && Editeur)
        Editeur->RestaurerSauvegarde();
    if (fait && change)
        accept();
    else
        reject();
}

void TDlg133::SupprimerLabels(const TSetFolio& feuilles)
{
    Sch->ListLa.EffacerFolio(feuilles);
    // The window's highlight of a net may hold these labels.
    if (Editeur)
        Editeur->OublierReferences();
}

bool TDlg133::Numeroter(const TSetFolio& feuilles)
{
    // If the user declines CB410's question, control falls through to CB400 and the normal
    // numbering below, so declining does not cancel OK.
    if (CB410->isChecked()) {
        if (AfficherMessageDlg(QStringLiteral("Supprimer tous les numéros déjà éxistants, puis ne pas renuméroter ?"),
                               mtConfirmation, mbYesNo, 0)
            == mrYes) {
            SupprimerLabels(feuilles);
            return true;
        }
    }
    bool supprimes = false;
    // Declining here returns true without placing anything, so OK still accepts.
    if (CB400->isChecked()) {
        if (AfficherMessageDlg(QStringLiteral("Supprimer tous les numéros déjà éxistants, puis renuméroter ?"),
                               mtConfirmation, mbYesNo, 0)
            != mrYes)
            return true;
        SupprimerLabels(feuilles);
        supprimes = true;
    }
    // ONum is filled only after any deletion, from the controls as they stand, and stays readable
    // after OK.
    ONum.MilieuFil = RB10->isChecked();
    ONum.LabelN = RB2->isChecked();
    ONum.FilH = CB1->isChecked();
    ONum.FilV = CB2->isChecked();
    ONum.FilCourt.Ignorer = CB3->isChecked();
    // The mm entry is scaled by 100 for ONum, so the default 20 becomes 2000.
    ONum.FilCourt.Longueur = SN10->ValeurI() * 100;
    ONum.NbInitial = SN400->ValeurI();
    ONum.SetFolio = feuilles;
    ONum.Police = SP->Police();
    // Deleted labels count as a change even when PlacerLabel places none, so the snapshot is kept.
    return PlacerLabel(*Sch, ONum) || supprimes;
}
