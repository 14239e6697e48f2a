/*
 * Builds the customise dialog: a checkable list of the main window's toolbars and, beside it, the
 * commands of one category, each checked when the toolbar selected on the left holds it. The
 * constructor copies each toolbar's item names into FContenus, one list per toolbar in the order
 * of FBarres, so every tick edits only these copies. RemplirElements rebuilds the right-hand list
 * whenever the toolbar or the category changes, and ElementCoche records a single tick in the
 * current toolbar's copy. Appliquer writes a copy back only to a toolbar whose items differ, and
 * sets each toolbar's visibility from its check.
 */
#include "shell/personnaliser.h"

#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/iconesbarre.h"
#include "shell/commandes.h"
#include "shell/mdi.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

/// The caption as the user reads it: without the accelerator marks.
QString TitreLisible(const QString& titre)
{
    QString t = titre;
    // "&&" is a literal ampersand: it is parked as \x01 so that the removal of the single
    // accelerator marks spares it, then put back, so "&Fichier && co" reads "Fichier & co".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

}  // namespace

TDlgPersonnaliser::TDlgPersonnaliser(TMDI& AMDI, QWidget* parent) : QDialog(parent), FMDI(AMDI)
{
    setObjectName(QStringLiteral("DlgPersonnaliser"));
    setWindowTitle(QStringLiteral("Personnaliser"));

    FBarres = FMDI.BarresOutils();
    for (QToolBar* t : FBarres)
        FContenus << FMDI.ElementsDeBarre(t);

    auto* groupeBarres = Nomme<QGroupBox>(QStringLiteral("GBBarres"), QStringLiteral("Barres d'outils"));
    ListeBarres = Nomme<QListWidget>(QStringLiteral("ListeBarres"));
    for (QToolBar* t : FBarres) {
        auto* item = new QListWidgetItem(t->windowTitle(), ListeBarres);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // isVisibleTo(&FMDI) reads the toolbar's own shown state relative to the main window, so
        // the check is right even before the main window is on screen.
        item->setCheckState(t->isVisibleTo(&FMDI) ? Qt::Checked : Qt::Unchecked);
    }
    auto* lb = new QVBoxLayout(groupeBarres);
    lb->addWidget(ListeBarres);

    auto* groupeElements = Nomme<QGroupBox>(QStringLiteral("GBCommandes"), QStringLiteral("Commandes"));
    ComboCategorie = Nomme<QComboBox>(QStringLiteral("ComboCategorie"));
    ComboCategorie->addItems(Categories());
    ListeElements = Nomme<QListWidget>(QStringLiteral("ListeElements"));
    auto* le = new QVBoxLayout(groupeElements);
    le->addWidget(Etiquette(QStringLiteral("LabelCategorie"), QStringLiteral("Catégorie")));
    le->addWidget(ComboCategorie);
    le->addWidget(ListeElements);

    auto* rangee = new QHBoxLayout;
    rangee->addWidget(groupeBarres);
    rangee->addWidget(groupeElements, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(rangee);
    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Sommaire"));
    principal->addLayout(boutons.Rangee);
    connect(boutons.OK, &QPushButton::clicked, this, &QDialog::accept);

    connect(ListeBarres, &QListWidget::currentRowChanged, this, [this] { RemplirElements(); });
    connect(ComboCategorie, &QComboBox::currentIndexChanged, this, [this] { RemplirElements(); });
    // Setting check states in RemplirElements also emits itemChanged; FRemplissage keeps those
    // from being recorded as ticks by the user.
    connect(ListeElements, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!FRemplissage)
            ElementCoche(ListeElements->row(item), item->checkState() == Qt::Checked);
    });
    // These changes emit the signals that fill the list; the explicit call fills it when they do
    // not, as with no toolbar at all.
    ListeBarres->setCurrentRow(0);
    ComboCategorie->setCurrentIndex(1);
    RemplirElements();
    resize(560, 420);
}

void TDlgPersonnaliser::RemplirElements()
{
    FRemplissage = true;
    ListeElements->clear();
    // barre is -1 when no toolbar is current, and every item is then left unchecked.
    const int barre = ListeBarres->currentRow();
    const QString categorie = ComboCategorie->currentText();
    for (const TCommande& c : Commandes()) {
        // Panels and fixed texts have one place only.
        if (Categories().at(c.Categorie) != categorie || c.Genre == gcConteneur || c.Genre == gcStatique)
            continue;
        auto* item = new QListWidgetItem(TitreLisible(c.TitreTexte()), ListeElements);
        item->setData(Qt::UserRole, c.NomTexte());
        item->setToolTip(c.NomTexte());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // FContenus and ListeBarres rows match because both were filled from FBarres in the same
        // order.
        const bool present = barre >= 0 && FContenus[barre].contains(c.NomTexte());
        item->setCheckState(present ? Qt::Checked : Qt::Unchecked);
    }
    FRemplissage = false;
}

void TDlgPersonnaliser::ElementCoche(int ALigne, bool ACoche)
{
    const int barre = ListeBarres->currentRow();
    // A tick with no current toolbar, or for no row, is dropped.
    if (barre < 0 || ALigne < 0)
        return;
    const QString nom = ListeElements->item(ALigne)->data(Qt::UserRole).toString();
    QStringList& contenu = FContenus[barre];
    if (ACoche) {
        // The copy keeps each name once, so ticking an item already held adds nothing; a new item
        // goes to the end of the toolbar, and unticking removes every occurrence.
        if (!contenu.contains(nom))
            contenu << nom;
    } else {
        contenu.removeAll(nom);
    }
}

void TDlgPersonnaliser::Appliquer()
{
    for (qsizetype i = 0; i < FBarres.size(); ++i) {
        QToolBar* t = FBarres[i];
        // Toolbars whose items were left as they were are not redefined.
        if (FContenus[i] != FMDI.ElementsDeBarre(t))
            FMDI.DefinirElementsBarre(t, FContenus[i]);
        t->setVisible(ListeBarres->item(int(i))->checkState() == Qt::Checked);
    }
}
