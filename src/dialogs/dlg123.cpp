/*
 * Shows the title-block texts of LCartoucheTex in a two-column grid and writes the edited values
 * back on OK. FormShow fills the grid at each program show. OKClick checks the grid, takes the
 * snapshot through SauverSchema, then copies column 1 back. SBXLS exports the grid as it stands.
 */
#include "dialogs/dlg123.h"

#include "dialogs/exportxls.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/gardeslot.h"
#include "model/listobjet.h"
#include "model/texte.h"
#include "schematic/schema.h"

#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TDlg123::TDlg123(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg123"));
    setWindowTitle(QStringLiteral("Editer le cartouche"));
    resize(520, 420);
    CAOGrid = Nomme<TCAOGrid>(QStringLiteral("CAOGrid"), this);
    SBXLS = Nomme<QToolButton>(QStringLiteral("SBXLS"), this);
    SBXLS->setText(QStringLiteral("Sauver ( XLS )"));
    const TRangeeOKAnnulerAide r = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Editer_Cartouche"));
    r.Rangee->insertWidget(0, SBXLS);
    auto* l = new QVBoxLayout(this);
    l->addWidget(CAOGrid, 1);
    l->addLayout(r.Rangee);
    connect(r.OK, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(SBXLS, &QToolButton::clicked, this, Garde([this] { SBXLSClick(); }));
}

void TDlg123::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
}

void TDlg123::FormShow()
{
    const int n = LCartoucheTex ? LCartoucheTex->Count() : 0;
    CAOGrid->SetColCount(2);
    CAOGrid->SetNombreColonne(2);
    // Row 0 holds the headers, so n texts need n + 1 rows. With LCartoucheTex null, the grid keeps
    // only its header row. SetCells takes the column first, then the row.
    CAOGrid->SetRowCount(n + 1);
    CAOGrid->SetFixedRows(1);
    CAOGrid->SetFixedCols(1);
    CAOGrid->setColumnWidth(0, 220);
    CAOGrid->setColumnWidth(1, 220);
    CAOGrid->SetCells(0, 0, QStringLiteral("Elément"));
    CAOGrid->SetCells(1, 0, QStringLiteral("Valeur"));
    for (int i = 0; i < n; ++i) {
        const auto* t = LCartoucheTex->Objet<TTexte>(i);
        // Column 0 shows Text[1] and column 1 shows Text[0]; a null entry gives an empty row.
        CAOGrid->SetCells(0, i + 1, t ? t->Text[1] : QString());
        CAOGrid->SetCells(1, i + 1, t ? t->Text[0] : QString());
    }
}

void TDlg123::OKClick()
{
    // A refused grid keeps the dialog open, with nothing written and no snapshot taken.
    if (!TCAOGrid::GrilleTexteValide(*CAOGrid))
        return;
    if (SauverSchema)
        SauverSchema(windowTitle());
    // The rows written are bounded by both the list and the grid: 5 texts and 4 data rows write 4.
    // Only the values go back; column 0 is never read.
    const int n = LCartoucheTex ? qMin(LCartoucheTex->Count(), CAOGrid->RowCount() - 1) : 0;
    for (int i = 0; i < n; ++i)
        if (auto* t = LCartoucheTex->Objet<TTexte>(i))
            t->Text[0] = CAOGrid->Cells(1, i + 1);
    accept();
}

void TDlg123::SBXLSClick()
{
    SauverGrilleXLS(*CAOGrid, Sch ? Sch->FileName : QString(), this);
}
