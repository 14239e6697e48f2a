/*
 * Implements the sheet choice: the constructor lays out three radio buttons, the select button and
 * two labels in a grid, and routes their clicks through Garde. Preparer must run with the document
 * first; it stores the schema pointer that ChoisirVisible, ChoisirToutes, Selectionner and
 * Choisies read, and while that pointer is null none of them touches the set. SetFolio is the
 * shared state: the first two choices rewrite it unless GarderCertaines, the selection dialog
 * replaces it on OK, and AfficherSet shows it in Label120. Choisies turns the checked button into
 * the sheets to use.
 */
#include "dialogs/choixfeuilles.h"

#include "dialogs/dlg115.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "schematic/schema.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TChoixFeuilles::TChoixFeuilles(QWidget* parent, const QString& texteVisible, const QString& texteToutes,
                               const QString& texteCertaines)
    : QWidget(parent), FTexteToutes(texteToutes)
{
    RB100 = new QRadioButton(texteVisible, this);
    RB100->setObjectName(QStringLiteral("RB100"));
    RB100->setChecked(true);
    RB110 = new QRadioButton(texteToutes, this);
    RB110->setObjectName(QStringLiteral("RB110"));
    RB120 = new QRadioButton(texteCertaines, this);
    RB120->setObjectName(QStringLiteral("RB120"));
    Btn120 = new QPushButton(QStringLiteral("Sélectionner..."), this);
    Btn120->setObjectName(QStringLiteral("Btn120"));
    Label100 = new QLabel(this);
    Label100->setObjectName(QStringLiteral("Label100"));
    Label120 = new QLabel(this);
    Label120->setObjectName(QStringLiteral("Label120"));
    Label120->setWordWrap(true);

    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setVerticalSpacing(10);
    grille->addWidget(RB100, 0, 0);
    grille->addWidget(Label100, 0, 1, 1, 2);
    grille->addWidget(RB110, 1, 0, 1, 3);
    grille->addWidget(RB120, 2, 0);
    grille->addWidget(Btn120, 2, 1);
    grille->addWidget(Label120, 3, 0, 1, 3);
    grille->setColumnStretch(2, 1);

    connect(RB100, &QRadioButton::clicked, this, Garde([this] { ChoisirVisible(); }));
    connect(RB110, &QRadioButton::clicked, this, Garde([this] { ChoisirToutes(); }));
    connect(Btn120, &QPushButton::clicked, this, Garde([this] { Selectionner(); }));
}

void TChoixFeuilles::Preparer(TSchema& sch)
{
    FSch = &sch;
    const int nb = sch.ListFo.Count();
    // The caption is rebuilt from FTexteToutes, not from the current text, so calling Preparer
    // again does not stack counts; with 3 sheets it reads FTexteToutes followed by " ( 3 )".
    RB110->setText(FTexteToutes + QStringLiteral(" ") + QStringLiteral("( ") + QString::number(nb)
                   + QStringLiteral(" )"));
    // With one sheet, or none, only RB100 stays usable.
    const bool plusieurs = nb > 1;
    RB110->setEnabled(plusieurs);
    RB120->setEnabled(plusieurs);
    Btn120->setEnabled(plusieurs);
    Label120->setEnabled(plusieurs);
    // A choice kept from a document of several sheets means nothing here.
    if (!plusieurs)
        RB100->setChecked(true);
    Label100->setText(QStringLiteral("( ") + sch.TexteFolioVisible(0) + QStringLiteral(" )"));
    AfficherSet();
}

void TChoixFeuilles::AfficherSet()
{
    // Before Preparer there is no schema, so the sheet count passed is 0.
    Label120->setText(QStringLiteral("( ") + TexteSetFolio(SetFolio, 0, FSch ? FSch->ListFo.Count() : 0)
                      + QStringLiteral(" )"));
}

void TChoixFeuilles::ChoisirVisible()
{
    // With GarderCertaines the click leaves the user's set as it is and only refreshes the label.
    if (!GarderCertaines && FSch)
        InitSetFolio(FSch->Dive.FActif, SetFolio);
    AfficherSet();
}

void TChoixFeuilles::ChoisirToutes()
{
    if (!GarderCertaines && FSch)
        SetFolio = FSch->ListFo.SetFolioTous();
    AfficherSet();
}

void TChoixFeuilles::Selectionner()
{
    // RB120 is checked before the schema test, so the button selects the third choice even with no
    // document.
    RB120->setChecked(true);
    if (!FSch)
        return;
    TDlg115 dlg(window());
    dlg.Sch = FSch;
    // The dialog edits a copy; SetFolio is replaced only on Accepted, so Cancel keeps the previous
    // set.
    dlg.SetFolio = SetFolio;
    if (ExecuterModal(dlg) == QDialog::Accepted) {
        SetFolio = dlg.SetFolio;
        AfficherSet();
    }
}

TSetFolio TChoixFeuilles::Choisies()
{
    // Re-applies the checked choice so that, without GarderCertaines, SetFolio matches it; the
    // label follows too.
    if (RB100->isChecked())
        ChoisirVisible();
    else if (RB110->isChecked())
        ChoisirToutes();
    if (!GarderCertaines || !FSch || RB120->isChecked())
        return SetFolio;
    // With GarderCertaines, SetFolio must stay the user's set, so the visible-sheet or every-sheet
    // set is built in a local instead.
    TSetFolio s;
    if (RB100->isChecked())
        InitSetFolio(FSch->Dive.FActif, s);
    else
        s = FSch->ListFo.SetFolioTous();
    return s;
}
