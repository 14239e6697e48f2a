/*
 * Shows every sheet of the document in a two-column grid, the old name beside an editable new
 * name, and on OK writes the second column back onto the sheets. The caller sets ListFo, Sch and
 * SauverSchema before the dialog is shown. Each programmatic show runs FormShow, which rebuilds
 * the grid from ListFo. OK checks the grid, takes the snapshot and then renames. The XLS button
 * exports the grid as it stands.
 */
#include "dialogs/dlg101.h"

#include "dialogs/exportxls.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/gardeslot.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TDlg101::TDlg101(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg101"));
    setWindowTitle(QStringLiteral("Renommer les feuilles"));
    resize(520, 420);
    CAOGrid = Nomme<TCAOGrid>(QStringLiteral("CAOGrid"), this);
    SBXLS = Nomme<QToolButton>(QStringLiteral("SBXLS"), this);
    SBXLS->setText(QStringLiteral("Sauver ( XLS )"));
    const TRangeeOKAnnulerAide r = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Changer_Les_Noms"));
    r.Rangee->insertWidget(0, SBXLS);
    auto* l = new QVBoxLayout(this);
    l->addWidget(CAOGrid, 1);
    l->addLayout(r.Rangee);
    // Garde wraps each handler, so the slot itself is handed to connect rather than the member
    // function.
    connect(r.OK, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(SBXLS, &QToolButton::clicked, this, Garde([this] { SBXLSClick(); }));
}

void TDlg101::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show asked for by the program, not one raised by the window system, rebuilds the
    // grid, so the user's edits survive a restore.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
}

void TDlg101::FormShow()
{
    // With no list the grid keeps its header row alone.
    const int n = ListFo ? ListFo->Count() : 0;
    CAOGrid->SetColCount(2);
    CAOGrid->SetNombreColonne(2);
    // One row more than the sheet count, because row 0 holds the headers: three sheets give rows 0
    // to 3.
    CAOGrid->SetRowCount(n + 1);
    CAOGrid->SetFixedRows(1);
    CAOGrid->SetFixedCols(1);
    CAOGrid->setColumnWidth(0, 220);
    CAOGrid->setColumnWidth(1, 220);
    CAOGrid->SetCells(0, 0, QStringLiteral("ancien nom"));
    CAOGrid->SetCells(1, 0, QStringLiteral("nouveau nom"));
    for (int i = 0; i < n; ++i) {
        // A missing sheet shows an empty name in both columns.
        const QString nom = ListFo->Folio(i) ? ListFo->Folio(i)->Nom : QString();
        CAOGrid->SetCells(0, i + 1, nom);
        CAOGrid->SetCells(1, i + 1, nom);
    }
}

void TDlg101::OKClick()
{
    // A cell holding a reserved character stops OK, and the dialog stays open with nothing
    // renamed.
    if (!TCAOGrid::GrilleTexteValide(*CAOGrid))
        return;
    // The snapshot is taken before any name changes, so undoing it brings the old names back.
    if (SauverSchema)
        SauverSchema(windowTitle());
    // Only rows present both in the grid and in the list are written. With 5 sheets and a grid of
    // 4 rows, only sheets 0 to 2 are renamed.
    const int n = ListFo ? qMin(ListFo->Count(), CAOGrid->RowCount() - 1) : 0;
    for (int i = 0; i < n; ++i)
        if (TFolio* f = ListFo->Folio(i))
            f->Nom = CAOGrid->Cells(1, i + 1);
    accept();
}

void TDlg101::SBXLSClick()
{
    SauverGrilleXLS(*CAOGrid, Sch ? Sch->FileName : QString(), this);
}
