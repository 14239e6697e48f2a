/*
 * Builds the pin grid dialog of symbol S. The program's show fills three columns for each pin, in
 * the pins' order: a combined "number - name" column, then the number, then the name. Row 0 holds
 * the headers. OK checks every cell's text and calls AvantModification. It then copies columns 1
 * and 2 back into the pins and accepts. The spreadsheet export and the help button work from the
 * grid as shown and leave the pins alone.
 */
#include "dialogs/dlg130.h"

#include "dialogs/exportxls.h"
#include "dialogs/formedialogue.h"
#include "foundation/fichiers.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "schematic/broche.h"
#include "schematic/symbole.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TDlg130::TDlg130(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg130"));
    setWindowTitle(QStringLiteral("Numéro & Nom des broches"));
    resize(330, 420);

    CAOGrid = new TCAOGrid;
    CAOGrid->setObjectName(QStringLiteral("CAOGrid"));
    SBXLS = new QToolButton;
    SBXLS->setObjectName(QStringLiteral("SBXLS"));
    SBXLS->setText(QStringLiteral("Sauver ( XLS )"));
    const TBoutonsForme boutonsForme = CreerBoutonsForme();
    BitBtn1 = boutonsForme.OK;
    BitBtn2 = boutonsForme.Annuler;
    BitBtn3 = boutonsForme.Aide;

    auto* bas = LigneBoutonsForme(boutonsForme);
    bas->insertWidget(0, SBXLS);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(6, 6, 6, 6);
    forme->addWidget(CAOGrid, 1);
    forme->addLayout(bas);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([this] { BitBtn3Click(); }));
    connect(SBXLS, &QToolButton::clicked, this, Garde([this] { SBXLSClick(); }));
}

void TDlg130::showEvent(QShowEvent* e)
{
    // Filled and centred at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous()) {
        CentrerFiche(this);
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

void TDlg130::FormShow()
{
    ChargerGlyphesBoutons(this);
    QFont f(QStringLiteral("Arial ferolane"));
    f.setPointSize(9);
    CAOGrid->setFont(f);
    // A null S gives a grid with only its header row; OK then returns at once.
    const int nb = S ? S->LBr.Count() : 0;
    DisposerGrilleTroisColonnes(*CAOGrid, nb,
                                {QStringLiteral("Numéro + Nom"), QStringLiteral("Numéro"), QStringLiteral("Nom")},
                                {115, 50, 115});
    for (int i = 0; i < nb; ++i) {
        const TBroche* b = S->LBr.Broche(i);
        // A missing pin leaves its row empty. The row count still follows LBr.Count(), so the
        // following pins keep their own rows.
        if (!b)
            continue;
        // Data rows start at 1, below the headers. OK never reads column 0 back, so edits typed
        // there are lost.
        CAOGrid->SetCells(0, i + 1, b->Num + QStringLiteral(" ") + QStringLiteral("-") + QStringLiteral(" ") + b->Nom);
        CAOGrid->SetCells(1, i + 1, b->Num);
        CAOGrid->SetCells(2, i + 1, b->Nom);
    }
}

void TDlg130::OKClick()
{
    // A cell that fails the check stops OK before AvantModification, so no undo snapshot is taken
    // for a refused edit.
    if (!S || !TCAOGrid::GrilleTexteValide(*CAOGrid))
        return;
    if (AvantModification)
        AvantModification();
    // The copy is bounded by the smaller of the pin count and the data rows (rows less the
    // header). For example, 12 pins and a 13-row grid copy 12 rows, so neither side is indexed
    // past its end.
    const int nb = std::min(S->LBr.Count(), CAOGrid->RowCount() - 1);
    for (int i = 0; i < nb; ++i)
        if (TBroche* b = S->LBr.Broche(i)) {
            b->Num = CAOGrid->Cells(1, i + 1);
            b->Nom = CAOGrid->Cells(2, i + 1);
        }
    accept();
}

void TDlg130::SBXLSClick()
{
    SauverGrilleXLS(*CAOGrid, FileName, this);
}

void TDlg130::BitBtn3Click()
{
    AfficherAide(LangueActive(), QStringLiteral("Dlg_NumeroNom"));
}
