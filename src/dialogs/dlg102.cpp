/*
 * Dialog for inserting a new sheet, built on the shared new-sheet dialog TDlgNouvelleFeuille. It
 * adds a position choice to that dialog: before or after a sheet picked in one of two lists.
 * FormShow restores the saved choices and fills both lists from the document's sheets. OK reads
 * the new-sheet options into ONF, inserts the sheet at the chosen place in Sch and makes it the
 * active one. If the insertion throws, the dialog stays open.
 */
#include "dialogs/dlg102.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/gardeslot.h"
#include "model/folio.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TDlg102::TDlg102(QWidget* owner)
    : TDlgNouvelleFeuille(owner, QStringLiteral("Dlg102"), QStringLiteral("Insérer une nouvelle feuille"),
                          QStringLiteral("DlgInsererFolio"), true)
{
    Label1 = Etiquette(QStringLiteral("Label1"), QString());
    // Label1, which later shows the active sheet, goes just above RB3 in the base dialog's left
    // column.
    Gauche->insertWidget(Gauche->indexOf(RB3), Label1);
    auto* position = Nomme<QGroupBox>(QStringLiteral("GroupBox3"), QStringLiteral("Position"));
    RB310 = Bouton<QRadioButton>(QStringLiteral("RB310"), QStringLiteral("Insérer avant le folio suivant"), position);
    RB320 = Bouton<QRadioButton>(QStringLiteral("RB320"), QStringLiteral("Insérer après le folio suivant"), position);
    RB310->setChecked(true);
    // The group makes the two position buttons exclusive, separate from the base dialog's other
    // radio buttons.
    auto* groupePosition = new QButtonGroup(this);
    groupePosition->addButton(RB310);
    groupePosition->addButton(RB320);
    CB310 = Nomme<QComboBox>(QStringLiteral("CB310"), position);
    CB320 = Nomme<QComboBox>(QStringLiteral("CB320"), position);
    auto* g = new QGridLayout(position);
    g->addWidget(RB310, 0, 0);
    g->addWidget(CB310, 0, 1);
    g->addWidget(RB320, 1, 0);
    g->addWidget(CB320, 1, 1);
    Gauche->addWidget(position);
    for (QRadioButton* b : {RB310, RB320})
        connect(b, &QRadioButton::clicked, this, Garde([this] { AppliquerActivation(); }));
    // Each list follows its own radio button, so only the list of the chosen position can be
    // changed.
    connect(RB310, &QRadioButton::toggled, CB310, &QComboBox::setEnabled);
    connect(RB320, &QRadioButton::toggled, CB320, &QComboBox::setEnabled);
}

void TDlg102::FormShow()
{
    // A blank preview is drawn first. The real one comes at the end, once every control holds its
    // value.
    DessinerApercuVierge();
    // Restoring the saved state may check either position button, so the activation and the list
    // states below are set after it.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    AppliquerActivation();
    if (Sch)
        LabNb->setText(Sch->ListFo.TexteNombreFolio(0));
    EditNom->setText(QStringLiteral("Feuille insérée"));
    if (Sch)
        if (const TFolio* f = Sch->FolioActif())
            Label1->setText(EntreParentheses(f->TextePublic_DV()));
    PreparerDossierModele();
    // Both lists get the same sheet names and the same starting row from the document. With no
    // document they are left empty.
    for (QComboBox* c : {CB310, CB320}) {
        QStringList items;
        int selection = 0;
        if (Sch)
            Sch->RemplirComboBoxFolio(items, true, selection);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(selection);
    }
    // This is set again explicitly, because toggled does not fire when the restored check matches
    // the constructor's.
    CB310->setEnabled(RB310->isChecked());
    CB320->setEnabled(RB320->isChecked());
    DessinerApercu();
}

void TDlg102::OKClick()
{
    // Without a document, or with options the base dialog rejects, nothing happens and the dialog
    // stays open.
    if (!Sch || !LireEtVerifier(ONF))
        return;
    try {
        if (RB310->isChecked()) {
            // The list row is passed straight through as the sheet index. Choosing row 2 with
            // "before" puts the new sheet at 2 and makes sheet 2 active.
            const int i = CB310->currentIndex();
            Sch->InsererUnFolioAvant(i, ONF);
            Sch->Dive.FActif = i;
        } else {
            const int i = CB320->currentIndex();
            Sch->InsererUnFolioApres(i, ONF);
            // After sheet i, the new sheet lies at i + 1: row 2 gives an active sheet of 3.
            Sch->Dive.FActif = i + 1;
        }
    } catch (const EDravolin& e) {
        // The template could not be read: nothing changed, and the undo step
        // just taken would undo nothing.
        if (AbandonnerSauver)
            AbandonnerSauver();
        // The dialog stays open after the message, so the user can pick another template.
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
        return;
    }
    accept();
}
