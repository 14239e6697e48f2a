/*
 * Helpers for building dialogs. Each factory creates a widget with its parent, text and object
 * name, so the parent owns it and deletes it. CreerBoutonsDialogue builds the OK, Annuler and Aide
 * buttons in a stretched row. It wires Annuler and Aide but leaves OK for the caller to connect.
 * ForcerCoche sets a check state even on exclusive buttons.
 */
#include "dialogs/outilsdialogue.h"

#include "foundation/fichiers.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLabel* CreerEtiquette(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    return l;
}

QCheckBox* CreerCase(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    return c;
}

QRadioButton* CreerRadio(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* r = new QRadioButton(texte, parent);
    r->setObjectName(nom);
    return r;
}

QPushButton* CreerBouton(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    return b;
}

QLineEdit* CreerEdit(QWidget* parent, const QString& nom)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nom);
    return e;
}

QString EntreParentheses(const QString& texte)
{
    return QStringLiteral("( ") + texte + QStringLiteral(" )");
}

// The returned row layout has no parent yet: the caller must add it to the dialog's layout, which
// then owns it. The glyph property names each button's icon.
TBoutonsDialogue CreerBoutonsDialogue(QDialog* dialogue, const QString& sujetAide)
{
    TBoutonsDialogue b;
    b.OK = CreerBouton(dialogue, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    b.OK->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    b.OK->setDefault(true);
    b.Annuler = CreerBouton(dialogue, QStringLiteral("BitBtn2"), QStringLiteral("Annuler"));
    b.Annuler->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    b.Aide = CreerBouton(dialogue, QStringLiteral("BitBtn3"), QStringLiteral("Aide"));
    b.Aide->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    b.Rangee = new QHBoxLayout;
    b.Rangee->addStretch(1);
    for (QPushButton* p : {b.OK, b.Annuler, b.Aide}) {
        p->setMinimumWidth(80);
        b.Rangee->addWidget(p);
    }
    QObject::connect(b.Annuler, &QPushButton::clicked, dialogue, &QDialog::reject);
    QObject::connect(b.Aide, &QPushButton::clicked, dialogue,
                     Garde([sujetAide] { AfficherAide(LangueActive(), sujetAide); }));
    return b;
}

void ForcerCoche(QAbstractButton* bouton, bool coche)
{
    // No change when the state already matches, so no toggled signal is emitted.
    if (bouton->isChecked() == coche)
        return;
    if (coche) {
        bouton->setChecked(true);
        return;
    }
    // An exclusive group or an auto-exclusive button refuses to uncheck its checked button.
    // Exclusivity is therefore switched off for the one setChecked(false) and then restored, which
    // leaves the group with nothing checked. Checking needs no such step.
    QButtonGroup* groupe = bouton->group();
    const bool exclusifGroupe = groupe && groupe->exclusive();
    const bool exclusifAuto = bouton->autoExclusive();
    if (exclusifGroupe)
        groupe->setExclusive(false);
    bouton->setAutoExclusive(false);
    bouton->setChecked(false);
    bouton->setAutoExclusive(exclusifAuto);
    if (exclusifGroupe)
        groupe->setExclusive(true);
}
