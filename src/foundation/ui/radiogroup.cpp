/*
 * Wraps a QButtonGroup in a group box and relays its clicks as OnClick. SetItems gives each radio
 * button its item's index as its group id, so Items, ItemIndex, SetItemIndex and Bouton all reach
 * buttons through that id.
 */
#include "foundation/ui/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), FGroupe(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    // idClicked comes from a button being clicked, not from setChecked, so SetItemIndex raises no
    // OnClick.
    connect(FGroupe, &QButtonGroup::idClicked, this, [this](int) { emit OnClick(this); });
}

void TRadioGroup::SetItems(const QStringList& items)
{
    for (QAbstractButton* b : FGroupe->buttons()) {
        FGroupe->removeButton(b);
        delete b;
    }
    // Ids run from 0 to Count()-1 in item order, which Items and SetItemIndex rely on.
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        FGroupe->addButton(b, int(i));
        layout()->addWidget(b);
    }
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (int i = 0; i < Count(); ++i)
        items << FGroupe->button(i)->text();
    return items;
}

int TRadioGroup::Count() const
{
    return int(FGroupe->buttons().size());
}

int TRadioGroup::ItemIndex() const
{
    return FGroupe->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= Count())
        return;
    if (index == -1) {
        if (QAbstractButton* b = FGroupe->checkedButton()) {
            // An exclusive group will not let its checked button be unchecked, so exclusivity is
            // lifted for that one step and then restored.
            FGroupe->setExclusive(false);
            b->setChecked(false);
            FGroupe->setExclusive(true);
        }
        return;
    }
    FGroupe->button(index)->setChecked(true);
}

QRadioButton* TRadioGroup::Bouton(int index) const
{
    return qobject_cast<QRadioButton*>(FGroupe->button(index));
}
