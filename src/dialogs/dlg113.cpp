/*
 * Renumbers the designator field of symbols on the chosen sheets. TRenumerotation keeps one
 * counter per designator text. For integrated circuits with gates, it also keeps a record per
 * value of the current circuit number and its last gate used, so that symbols of one value share a
 * circuit until its gates run out. The dialog's two tabs choose the sheets and the circuit
 * options. OK runs Executer under ModifierSousSauvegarde, accepting when that reports success and
 * rejecting otherwise. The sheet set is written to the ini file on destruction and read back on
 * show.
 */
#include "dialogs/dlg113.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/editeurschema.h"
#include "dialogs/formedocument.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/avecfolio.h"
#include "schematic/symbole.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

/// The one counter from which every integrated circuit takes its number.
const QString DesignatorCI = QStringLiteral("CI");

}  // namespace

// --- The renumbering ---

void TRenumerotation::Vider()
{
    // Clears the indexes along with the lists they point into, so each run starts every counter
    // again at 1.
    FIndexRef.clear();
    FIndexVal.clear();
    FListRef.clear();
    FListVal.clear();
}

// For "R", the first call returns 1 and later calls return 2, 3 and so on.
int TRenumerotation::Suivant(const QString& ADesignator)
{
    if (const auto it = FIndexRef.find(ADesignator); it != FIndexRef.end()) {
        ++it->second->Valeur;
        return it->second->Valeur;
    }
    FListRef.push_back(std::make_unique<TDesignRef>(ADesignator, QString(), 1, 0));
    FIndexRef.emplace(ADesignator, FListRef.back().get());
    return 1;
}

void TRenumerotation::RepartirPorte(TSymbole& S)
{
    // Field 2 holds the value; field 1, set below, holds the designator and its number.
    const QString& valeur = S.Champ[2].Text;
    const auto it = FIndexVal.find(valeur);
    TDesignVal* v = it != FIndexVal.end() ? it->second : nullptr;
    int porte = 0;
    int numero = 0;
    // For example, a value with 4 gates: the first symbol gets a new circuit number at gate 0, and
    // the next three take gates 1 to 3. The fifth fails the test, since 3 + 1 is not less than 4,
    // and starts a new circuit at gate 0.
    if (v && v->IndexPorte + 1 < S.NbPorte()) {
        // The circuit of this value still has a free gate.
        ++v->IndexPorte;
        porte = v->IndexPorte;
        numero = v->IndiceCI;
    } else {
        // Circuit numbers come from the shared "CI" counter whatever the value, while the text
        // prefix is still the symbol's own designator.
        numero = Suivant(DesignatorCI);
        if (v) {
            v->IndiceCI = numero;
            v->IndexPorte = 0;
        } else {
            FListVal.push_back(std::make_unique<TDesignVal>(valeur, 0, numero));
            FIndexVal.emplace(valeur, FListVal.back().get());
        }
    }
    S.Champ[1].Text = S.Divers.Designator + QString::number(numero);
    // The gate is changed only when it differs from the active one.
    if (porte != S.Divers.PorteActive)
        S.ChangerPorte(porte);
}

void TRenumerotation::Executer(TSchema& ASch, const TSetFolio& ASetFolio, bool ANumeroterCI, bool AOptimiserPortes)
{
    Vider();
    // Numbers follow the order of ListS. Skipped symbols are null ones, power symbols, those off
    // the chosen sheets, those with no designator, and circuits when circuit numbering is off;
    // they keep their old text.
    for (int i = 0; i < ASch.ListS.Count(); ++i) {
        TSymbole* s = ASch.ListS.GetSymbole(i);
        if (!s || s->IsAlim() || !FolioMembreDuSet(s->GetFolio(), ASetFolio) || s->Divers.Designator.isEmpty())
            continue;
        const bool ci = s->IsCI();
        if (ci && !ANumeroterCI)
            continue;
        if (AOptimiserPortes && ci && s->HasPorte())
            RepartirPorte(*s);
        else
            s->Champ[1].Text = s->Divers.Designator + QString::number(Suivant(s->Divers.Designator));
    }
}

// --- The dialog ---

TDlg113::TDlg113(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg113"));
    setWindowTitle(QStringLiteral("Renuméroter les symboles"));

    PC = new VIzoZuviVorivod(this);
    PC->setObjectName(QStringLiteral("PC"));

    auto* pageFeuille = new QWidget;
    pageFeuille->setObjectName(QStringLiteral("TSFeuille"));
    Feuilles = new TChoixFeuilles(pageFeuille, QStringLiteral("La feuille actuellement visible"),
                                  QStringLiteral("Toutes les feuilles du schéma"),
                                  QStringLiteral("Certaines feuilles"));
    {
        auto* l = new QVBoxLayout(pageFeuille);
        l->setContentsMargins(16, 16, 16, 16);
        l->addWidget(Feuilles);
        l->addStretch(1);
    }

    auto* pagePorte = new QWidget;
    pagePorte->setObjectName(QStringLiteral("TSPorte"));
    CB1 = new QCheckBox(QStringLiteral("Autoriser la numérotation des circuits intégrés"), pagePorte);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setChecked(true);
    RB10 = new QRadioButton(QStringLiteral("Optimiser la répartition des portes"), pagePorte);
    RB10->setObjectName(QStringLiteral("RB10"));
    RB10->setChecked(true);
    RB11 = new QRadioButton(QStringLiteral("1 symbole = 1 circuit intégré"), pagePorte);
    RB11->setObjectName(QStringLiteral("RB11"));
    {
        auto* l = new QVBoxLayout(pagePorte);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(10);
        l->addWidget(CB1);
        auto* choix = new QVBoxLayout;
        choix->setContentsMargins(24, 0, 0, 0);
        choix->addWidget(RB10);
        choix->addWidget(RB11);
        l->addLayout(choix);
        l->addStretch(1);
    }

    PC->addTab(pageFeuille, QStringLiteral("Feuille concernée"));
    PC->addTab(pagePorte, QStringLiteral("Porte et circuit intégré"));

    const TBoutonsForme boutons = DisposerForme(this, nullptr, PC, QStringLiteral("dlg_renumeroter"));
    BtnOK = boutons.OK;
    BtnAnnuler = boutons.Annuler;
    BtnAide = boutons.Aide;
    resize(440, 300);

    connect(BtnOK, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(CB1, &QCheckBox::clicked, this, Garde([this] { CB1Click(); }));

    // CB1Click runs after the restore, so RB10 and RB11 are enabled according to the restored
    // checkbox.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    CB1Click();
}

TDlg113::~TDlg113()
{
    SauverEtatDialogue(this, NomFichierIni(4), false);
    // The chosen sheets are stored as text under "setfolio"; FormShow reads them back.
    EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("setfolio"), SetFolioVersTexte(Feuilles->SetFolio));
}

void TDlg113::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg113::FormShow()
{
    ChargerGlyphesBoutons(this);
    if (!Sch)
        return;
    // Reads the saved sheet set, with the schema's active sheet passed along, before the sheet
    // chooser is prepared.
    LireSetFolio(objectName(), NomFichierIni(4), Sch->Dive.FActif, Feuilles->SetFolio);
    Feuilles->Preparer(*Sch);
}

void TDlg113::CB1Click()
{
    RB10->setEnabled(CB1->isChecked());
    RB11->setEnabled(CB1->isChecked());
}

void TDlg113::OKClick()
{
    // With no schema, the dialog simply closes as accepted.
    if (!Sch) {
        accept();
        return;
    }
    // The choices are read before the change runs, and the lambda captures them by reference.
    const TSetFolio feuilles = Feuilles->Choisies();
    const bool ci = CB1->isChecked();
    const bool optimiser = RB10->isChecked();
    const bool fait = ModifierSousSauvegarde(Editeur, windowTitle(),
                                             [&] { FRenumerotation.Executer(*Sch, feuilles, ci, optimiser); });
    if (fait)
        accept();
    else
        reject();
}
