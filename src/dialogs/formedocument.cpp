/*
 * Creates the named controls of whole-document dialogs and lays such a dialog out. An optional
 * page tree sits at the left of the pages, and the OK, Cancel and Help buttons sit in a
 * right-aligned row below. DisposerForme connects Cancel to reject and Help to the help topic, and
 * leaves OK unconnected for the form.
 */
#include "dialogs/formedocument.h"

#include "foundation/fichiers.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QWidget* PageNommee(const QString& nom)
{
    auto* p = new QWidget;
    p->setObjectName(nom);
    return p;
}

QPushButton* BoutonNomme(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    return b;
}

QCheckBox* CaseNommee(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    return c;
}

QTreeWidget* ArbrePages(QWidget* parent)
{
    auto* tv = new QTreeWidget(parent);
    tv->setObjectName(QStringLiteral("TV"));
    // With its fixed width the tree never takes extra space on resizing; only the pages stretch.
    tv->setFixedWidth(130);
    return tv;
}

TBoutonsForme DisposerForme(QDialog* forme, QTreeWidget* arbre, QWidget* pages, const QString& sujetAide)
{
    TBoutonsForme b{BoutonNomme(forme, QStringLiteral("BtnOK"), QStringLiteral("OK")),
                    BoutonNomme(forme, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler")),
                    BoutonNomme(forme, QStringLiteral("BtnAide"), QStringLiteral("Aide"))};
    b.OK->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    b.OK->setDefault(true);
    b.Annuler->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    b.Aide->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));

    auto* haut = new QHBoxLayout;
    // Without a tree the pages fill the top row alone, and stretch factor 1 gives them any extra
    // width.
    if (arbre)
        haut->addWidget(arbre);
    haut->addWidget(pages, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    for (QPushButton* bouton : {b.OK, b.Annuler, b.Aide}) {
        // A minimum width, unlike the fixed 80 x 25 of CreerBoutonsForme, lets a button grow with
        // its text.
        bouton->setMinimumWidth(80);
        boutons->addWidget(bouton);
    }
    auto* l = new QVBoxLayout(forme);
    // The top row takes all extra height, and the button row keeps its natural height.
    l->addLayout(haut, 1);
    l->addLayout(boutons);

    QObject::connect(b.Annuler, &QPushButton::clicked, forme, &QDialog::reject);
    // sujetAide is captured by value, so the slot does not rely on the caller's string. The active
    // language is read at each click, not when the form is built.
    QObject::connect(b.Aide, &QPushButton::clicked, forme,
                     Garde([sujetAide] { AfficherAide(LangueActive(), sujetAide); }));
    return b;
}
