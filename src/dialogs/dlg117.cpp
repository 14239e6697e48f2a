/*
 * Builds and runs the bus entry dialog. The constructor lays out the name, font, size, apply-to
 * and orientation controls. FormShow fills them from the entry and the document on the first show
 * only. OKClick checks the name, takes the undo snapshot when modifying, writes the entry, then
 * copies its font onto every other bus entry that a ticked criterion matches. Through
 * RafraichirSchema the opener learns whether other entries may have changed.
 */
#include "dialogs/dlg117.h"

#include "dialogs/saisiepolice.h"
#include "editor/child.h"
#include "foundation/champs.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "schematic/entrebus.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlg117::TDlg117(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg117"));
    setWindowTitle(QStringLiteral("Placer une entrée de bus"));

    auto* labNom = Etiquette(QStringLiteral("Label1"), QStringLiteral("Nom"), this);
    Edit1 = Nomme<QLineEdit>(QStringLiteral("Edit1"), this);
    labNom->setBuddy(Edit1);
    SP = new TSaisiePolice(this);
    SP->setObjectName(QStringLiteral("SP"));

    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("Petite ( 2 mm )"), this);
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("Grande ( 4 mm )"), this);
    // The default; FormShow changes it only when the stored size is exactly 2 or 4.
    RB2->setChecked(true);

    CBApp1 = Bouton<QCheckBox>(QStringLiteral("CBApp1"), QStringLiteral("Aux entrées de bus de même nom"), this);
    CBApp2 = Bouton<QCheckBox>(QStringLiteral("CBApp2"), QStringLiteral("Aux entrées de bus de préfixe"), this);
    Edit2 = Nomme<QLineEdit>(QStringLiteral("Edit2"), this);
    // Greyed until CBApp2 is ticked; CBApp2Click keeps the two in step.
    Edit2->setEnabled(false);
    CBApp3 = Bouton<QCheckBox>(QStringLiteral("CBApp3"), QStringLiteral("A toutes les entrées de bus de la feuille"),
                               this);
    CBApp4 = Bouton<QCheckBox>(QStringLiteral("CBApp4"), QStringLiteral("A toutes les entrées de bus du schéma"), this);
    // Left empty here; FormShow writes the name, the active sheet and the bus entry count, each in
    // parentheses.
    LabApp1 = Etiquette(QStringLiteral("LabApp1"), QString(), this);
    LabApp3 = Etiquette(QStringLiteral("LabApp3"), QString(), this);
    LabApp4 = Etiquette(QStringLiteral("LabApp4"), QString(), this);
    CBOrient = Bouton<QCheckBox>(QStringLiteral("CBOrient"), QStringLiteral("Ne pas modifier"), this);

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_EntreBus"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;

    auto* nom = new QHBoxLayout;
    nom->addWidget(labNom);
    nom->addWidget(Edit1, 1);
    auto* taille = new QGroupBox(QStringLiteral("Taille"), this);
    {
        auto* l = new QHBoxLayout(taille);
        l->addWidget(RB1);
        l->addWidget(RB2);
        l->addStretch(1);
    }
    auto* appliquer = new QGroupBox(QStringLiteral("Appliquer"), this);
    {
        auto* l = new QGridLayout(appliquer);
        l->addWidget(CBApp1, 0, 0);
        l->addWidget(LabApp1, 0, 1);
        l->addWidget(CBApp2, 1, 0);
        l->addWidget(Edit2, 1, 1);
        l->addWidget(CBApp3, 2, 0);
        l->addWidget(LabApp3, 2, 1);
        l->addWidget(CBApp4, 3, 0);
        l->addWidget(LabApp4, 3, 1);
        l->setColumnStretch(1, 1);
    }
    auto* orientation = new QGroupBox(QStringLiteral("Orientation") + QStringLiteral(" ( Police )"), this);
    {
        auto* l = new QHBoxLayout(orientation);
        l->addWidget(CBOrient);
        l->addStretch(1);
    }
    auto* forme = new QVBoxLayout(this);
    forme->addLayout(nom);
    forme->addWidget(SP);
    forme->addWidget(taille);
    forme->addWidget(appliquer);
    forme->addWidget(orientation);
    forme->addStretch(1);
    forme->addLayout(boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(Edit1, &QLineEdit::textChanged, this, Garde([this] { Edit1Change(); }));
    // Reacts on clicked, which setChecked does not emit, so FormShow calls CBApp2Click itself.
    connect(CBApp2, &QCheckBox::clicked, this, Garde([this] { CBApp2Click(); }));
}

void TDlg117::showEvent(QShowEvent* e)
{
    // FMontre limits the fill to the first show, so showing the dialog again keeps the user's
    // edits.
    if (!FMontre)
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

int TDlg117::FolioEntree() const
{
    // A new entry gets its sheet when it is placed: the active one.
    return ActionMode == aPlacer ? Sch->Dive.FActif : E->Folio();
}

void TDlg117::FormShow()
{
    FMontre = true;
    ChargerGlyphesBoutons(this);
    setWindowTitle(ActionMode == aPlacer ? QStringLiteral("Placer une entrée de bus")
                                         : QStringLiteral("Modifier une entrée de bus"));
    Edit1->setText(E->Text);
    Edit1->setFocus();
    // Any other size leaves RB2 checked, so OK then stores 4; a stored 3, for example, becomes 4.
    if (E->Taille == 2)
        RB1->setChecked(true);
    else if (E->Taille == 4)
        RB2->setChecked(true);

    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);
    SP->SetPolice(E->Police);
    SP->CouleurApercuEcran = Options.Couleur[0];
    SP->SetOrientationV(true);
    SP->SetOrientationX(false);
    SP->TexteIn = QStringLiteral("Entrée de bus");

    // Called directly because setText emits textChanged only when the text differs.
    Edit1Change();
    QString prefixe;
    int numero = 0;
    // The prefix field shows the prefix part when SeparerNomNumero splits the name, otherwise the
    // whole name.
    Edit2->setText(SeparerNomNumero(Edit1->text(), prefixe, numero) ? prefixe : Edit1->text());
    LabApp3->setText(EntreParentheses(Sch->TexteFolioVisible(1)));
    LabApp4->setText(EntreParentheses(QString::number(Sch->ListE.Count())));
    // Sets Edit2's enabled state, since no click has happened yet.
    CBApp2Click();
}

void TDlg117::Edit1Change()
{
    LabApp1->setText(EntreParentheses(Edit1->text()));
}

void TDlg117::CBApp2Click()
{
    Edit2->setEnabled(CBApp2->isChecked());
}

void TDlg117::OKClick()
{
    const QString texte = Edit1->text();
    // An invalid name stops OK before anything changes: the dialog stays open and no snapshot is
    // taken.
    if (!TexteChampValide(texte)) {
        MessageCaracteresInterdits();
        return;
    }
    // Only a modified entry takes the snapshot, and before any of its fields change.
    if (ActionMode == aModifier && Sauver)
        Sauver(windowTitle());
    E->Text = texte;
    E->Police = SP->Police();
    E->Taille = RB1->isChecked() ? 2 : 4;

    const TPolice& police = E->Police;
    const QString prefixe = Edit2->text();
    const int folio = FolioEntree();
    // The criteria are OR-ed, so an entry matching any ticked box takes the font, and CBApp4 alone
    // matches every entry.
    for (int i = 0; i < Sch->ListE.Count(); ++i) {
        TEntreBus* e = Sch->ListE.EntreBus(i);
        // Empty slots in ListE are skipped.
        if (!e)
            continue;
        if ((CBApp1->isChecked() && e->Text == texte) || (CBApp2->isChecked() && e->Text.startsWith(prefixe))
            || (CBApp3->isChecked() && e->Folio() == folio) || CBApp4->isChecked()) {
            // The angle is saved before the copy so CBOrient can put it back, keeping each entry's
            // orientation while the rest of the font changes.
            const int angle = e->Police.Angle;
            e->Police = police;
            if (CBOrient->isChecked())
                e->Police.Angle = angle;
        }
    }
    // Set from the ticked boxes, not from whether any entry matched, so a ticked criterion with no
    // match still asks for a full repaint.
    RafraichirSchema = CBApp1->isChecked() || CBApp2->isChecked() || CBApp3->isChecked() || CBApp4->isChecked();
    accept();
}

void InstallerDialogueEntreBus()
{
    ServiceDialogueEntreBus().Installer(
        [](TChild& AChild, TEntreBus& AEntree, TDlgActionMode AMode, bool& ARafraichir) {
            TDlg117 dlg(&AChild);
            dlg.Sch = AChild.Sch.get();
            dlg.E = &AEntree;
            dlg.ActionMode = AMode;
            dlg.Sauver = [&AChild](const QString& AOperation) { AChild.Sauver(AOperation); };
            const bool ok = ExecuterModal(dlg) == QDialog::Accepted;
            // True only on OK with at least one criterion ticked; after Cancel, RafraichirSchema
            // is not consulted.
            ARafraichir = ok && dlg.RafraichirSchema;
            return ok;
        });
}
