/*
 * Lists the names from NomsChampsCartoucheFeuille and previews, in a large bold panel, what the
 * selected field would show. The row chosen in the list is both the field code that ContenuChamp
 * receives and the Index handed back on OK. FormShow restores Index as the current row, and every
 * row change refreshes the preview through LBClick.
 */
#include "dialogs/dlg125.h"

#include "foundation/ui/controlesnommes.h"

#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/version.h"
#include "model/texte.h"
#include "schematic/schema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TDlg125::TDlg125(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg125"));
    setWindowTitle(QStringLiteral("Insérer un champ"));

    LB = new QListWidget(this);
    LB->setObjectName(QStringLiteral("LB"));
    // The list's order is the code order: row n is previewed and returned as field code n.
    for (const QString& nom : NomsChampsCartoucheFeuille())
        LB->addItem(nom);
    LB->setMinimumSize(330, 360);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumHeight(34);
    Panel1->setAutoFillBackground(true);
    {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        Panel1->setPalette(p);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        f.setBold(true);
        Panel1->setFont(f);
    }

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Inserer_Champ"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    auto* forme = new QVBoxLayout(this);
    forme->addWidget(LB, 1);
    forme->addWidget(Panel1);
    forme->addLayout(boutons.Rangee);

    connect(LB, &QListWidget::currentRowChanged, this, Garde([this] { LBClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
}

void TDlg125::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg125::FormShow()
{
    ChargerGlyphesBoutons(this);
    // An Index outside the list clears the selection rather than pointing at a row that does not
    // exist.
    if (Index >= 0 && Index < LB->count())
        LB->setCurrentRow(Index);
    else
        LB->setCurrentRow(-1);
    // Called directly because currentRowChanged fires only when the row actually changes, so a
    // dialog reopened on the same row would otherwise keep an old preview.
    LBClick();
}

QString TDlg125::ContenuChamp(int code) const
{
    // A default TTexte is enough for the dynamic fields, which are computed for the active sheet.
    // Without a document, codes 0 to 13 match neither test and fall through to the program's name.
    if (Sch && code >= 0 && code <= 13) {
        const TTexte t;
        return Sch->TexteChampDyn(t, code, Sch->Dive.FActif);
    }
    if ((code >= 14 && code <= 16) || (code >= 18 && code <= 20))
        return TSchema::TexteChampStat(code);
    // Code 17, and any code the two tests above leave out, shows the program's name.
    return NomLogiciel(TSoft::DV);
}

void TDlg125::LBClick()
{
    Panel1->setText(ContenuChamp(LB->currentRow()));
}

void TDlg125::OKClick()
{
    const int choisi = LB->currentRow();
    // OK with no row selected keeps the dialog open and leaves Index as the caller set it.
    if (choisi < 0) {
        AfficherMessageDlg(QStringLiteral("Aucun champ sélectionné."), mtWarning, mbOK);
        return;
    }
    Index = choisi;
    accept();
}
