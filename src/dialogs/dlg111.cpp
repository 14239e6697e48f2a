/*
 * Asks how to save the object list as a TXT file: a detailed list of every object or a list of
 * symbols, whether gates of the same integrated circuit are grouped, and whether the file is
 * opened afterwards. The grouping option applies only to the symbol list, so Actualiser keeps it
 * enabled only while that choice is checked. The saved state is restored on the first show and
 * saved again when the dialog is freed.
 */
#include "dialogs/dlg111.h"

#include "foundation/dossiers.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlg111::TDlg111(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg111"));
    setWindowTitle(QStringLiteral("Sauver la liste dans un fichier TXT"));
    Label2 = Etiquette(QStringLiteral("Label2"), QString(), this);
    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("Liste détaillée de tous les objets"), this);
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("Liste des symboles"), this);
    RB2->setChecked(true);
    CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Regrouper les portes d'un même circuit intégré"),
                            this);
    CB1->setChecked(true);
    CB2 = Bouton<QCheckBox>(QStringLiteral("CB2"), QStringLiteral("Ouvrir le bloc note ( pour voir le fichier TXT )"),
                            this);
    CB2->setChecked(true);
    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("dlg_sauver_txt"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label2);
    l->addWidget(RB1);
    l->addWidget(RB2);
    auto* decale = new QVBoxLayout;
    // The left margin sets CB1 under RB2 as that choice's sub-option.
    decale->setContentsMargins(20, 0, 0, 0);
    decale->addWidget(CB1);
    l->addLayout(decale);
    l->addWidget(CB2);
    l->addLayout(boutons.Rangee);
    // OK accepts with no check of the choices.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Only RB1 is watched. The two radio buttons share this parent and exclude each other, so any
    // change of choice toggles RB1 too.
    connect(RB1, &QRadioButton::toggled, this, Garde([this] { Actualiser(); }));
}

TDlg111::~TDlg111()
{
    SauverEtatDialogue(this, NomFichierIni(4), false);
}

void TDlg111::showEvent(QShowEvent* e)
{
    if (!FMontre) {
        FMontre = true;
        ExecuterGarde([this] {
            ChargerGlyphesBoutons(this);
            RestaurerEtatDialogue(this, NomFichierIni(4), false);
            // Runs after the restore, so CB1's enabled state follows the restored choice rather
            // than the constructor's default.
            Actualiser();
        });
    }
    QDialog::showEvent(e);
}

void TDlg111::Actualiser()
{
    CB1->setEnabled(RB2->isChecked());
}
