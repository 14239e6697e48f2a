/*
 * Builds a new sheet order by moving the document's sheets between two lists. LAct holds the
 * sheets not yet placed, kept sorted. LFut holds the future order, in the order the sheets arrive.
 * Each list widget's rows mirror the TListFolio at the same index, so every change edits the lists
 * first and then Reafficher rebuilds both widgets. OKClick calls ClasserFeuilles only once every
 * sheet sits in LFut, after passing the window title to SauverSchema when one is set.
 */
#include "dialogs/dlg127.h"

#include "editor/child.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/gardeslot.h"
#include "schematic/schema.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the narrow, fixed 36-pixel buttons of the middle column and of the sort action, each with
// its text and tooltip.
QToolButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle)
{
    auto* b = Nomme<QToolButton>(nom, parent);
    b->setText(texte);
    b->setToolTip(bulle);
    b->setFixedWidth(36);
    return b;
}

}  // namespace

TDlg127::TDlg127(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg127"));
    setWindowTitle(QStringLiteral("Classer les feuilles"));
    resize(640, 440);
    LBAct = Nomme<QListWidget>(QStringLiteral("LBAct"), this);
    LBFut = Nomme<QListWidget>(QStringLiteral("LBFut"), this);
    // Extended selection lets Deplacer move several sheets in one click.
    for (QListWidget* l : {LBAct, LBFut})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SBAdd = BoutonOutil(this, QStringLiteral("SBAdd"), QStringLiteral(">"), QStringLiteral("Déplacer à droite"));
    SBAddTout = BoutonOutil(this, QStringLiteral("SBAddTout"), QStringLiteral(">>"),
                            QStringLiteral("Déplacer tout à droite"));
    SBSup = BoutonOutil(this, QStringLiteral("SBSup"), QStringLiteral("<"), QStringLiteral("Déplacer à gauche"));
    SBSupTout = BoutonOutil(this, QStringLiteral("SBSupTout"), QStringLiteral("<<"),
                            QStringLiteral("Déplacer tout à gauche"));
    SB4 = BoutonOutil(this, QStringLiteral("SB4"), QStringLiteral("A-Z"),
                      QStringLiteral("Trier par ordre alphabétique"));

    auto* milieu = new QVBoxLayout;
    milieu->addStretch(1);
    for (QToolButton* b : {SBAdd, SBAddTout, SBSup, SBSupTout})
        milieu->addWidget(b);
    milieu->addStretch(1);
    auto* grille = new QGridLayout;
    grille->addWidget(Etiquette(QStringLiteral("Label1"), QStringLiteral("Ordre actuel"), this), 0, 0);
    grille->addWidget(Etiquette(QStringLiteral("Label2"), QStringLiteral("Ordre futur"), this), 0, 2);
    grille->addWidget(SB4, 0, 3);
    grille->addWidget(LBAct, 1, 0);
    grille->addLayout(milieu, 1, 1);
    grille->addWidget(LBFut, 1, 2, 1, 2);
    const TRangeeOKAnnulerAide r = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_ClasserFeuille"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(grille, 1);
    l->addLayout(r.Rangee);

    connect(r.OK, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(SBAdd, &QToolButton::clicked, this, Garde([this] { SBAddClick(); }));
    connect(SBSup, &QToolButton::clicked, this, Garde([this] { SBSupClick(); }));
    connect(SBAddTout, &QToolButton::clicked, this, Garde([this] { SBAddToutClick(); }));
    connect(SBSupTout, &QToolButton::clicked, this, Garde([this] { SBSupToutClick(); }));
    connect(SB4, &QToolButton::clicked, this, Garde([this] { SB4Click(); }));
}

void TDlg127::showEvent(QShowEvent* e)
{
    // Only a show the program asks for refills the columns; a show coming back from the minimised
    // state keeps the order the user has built so far.
    QDialog::showEvent(e);
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
}

void TDlg127::FormShow()
{
    // Both columns are emptied so every opening starts again from the document's full current
    // order.
    LAct.Clear();
    LFut.Clear();
    if (Sch)
        for (int i = 0; i < Sch->ListFo.Count(); ++i)
            LAct.Add(Sch->ListFo.Folio(i));
    // LAct is re-sorted this same way after each change that adds to it, so the left column always
    // keeps one order, whatever comes back into it.
    LAct.TrierSelonOrdre(2, taIgnore);
    Reafficher();
}

void TDlg127::Reafficher()
{
    LBAct->clear();
    LBFut->clear();
    for (int i = 0; i < LAct.Count(); ++i)
        LBAct->addItem(LAct.Folio(i)->TextePublic_DV());
    for (int i = 0; i < LFut.Count(); ++i)
        LBFut->addItem(QStringLiteral("%1 - ").arg(i + 1, 2, 10, QLatin1Char('0')) + LFut.Folio(i)->Nom);
}

void TDlg127::Deplacer(QListWidget* ASource, TListFolio& ADe, TListFolio& AVers)
{
    // The sheets are gathered before any is moved: removing them while scanning by index would
    // shift the later rows and pick the wrong sheets. The bound on both counts keeps a row with no
    // matching list entry from being read.
    std::vector<TAncetre*> choisies;
    for (int i = 0; i < ASource->count() && i < ADe.Count(); ++i)
        if (ASource->item(i)->isSelected())
            choisies.push_back(ADe[i]);
    // The moved sheets join the end of the target list in their order in the source.
    for (TAncetre* f : choisies) {
        AVers.Add(f);
        ADe.Remove(f);
    }
    LAct.TrierSelonOrdre(2, taIgnore);
    Reafficher();
}

void TDlg127::SBAddClick()
{
    Deplacer(LBAct, LAct, LFut);
}

void TDlg127::SBSupClick()
{
    Deplacer(LBFut, LFut, LAct);
}

void TDlg127::SBAddToutClick()
{
    // Every remaining sheet is appended after those already placed, in the left column's sorted
    // order; LAct needs no re-sort once it is empty.
    LFut.Ajouter(LAct);
    LAct.Clear();
    Reafficher();
}

void TDlg127::SBSupToutClick()
{
    LAct.Ajouter(LFut);
    LFut.Clear();
    LAct.TrierSelonOrdre(2, taIgnore);
    Reafficher();
}

void TDlg127::SB4Click()
{
    // Sorts only the future column. Its order key differs from the one used for the left column.
    LFut.TrierSelonOrdre(1, taIgnore);
    Reafficher();
}

void TDlg127::OKClick()
{
    if (!Sch)
        return;
    const int n = Sch->ListFo.Count();
    // The renumbering needs the complete order: every sheet of the document in LFut and none left
    // behind.
    if (LFut.Count() != n || LAct.Count() != 0) {
        AfficherMessageDlg(QStringLiteral("La colonne \" Ordre actuel \" doit être vide."), mtWarning, mbOK, 0);
        return;
    }
    // The save hook gets the window title and runs before the sheets are renumbered.
    if (SauverSchema)
        SauverSchema(windowTitle());
    ClasserFeuilles(*Sch, LFut);
    accept();
}
