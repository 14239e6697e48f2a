/*
 * Wraps QListWidget so that each item carries a check box addressed by its row index. An index
 * outside the list reads false and is ignored on write, because item() returns null there.
 */
#include "foundation/ui/checklistbox.h"

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent)
{
}

void TCheckListBox::AjouterElement(const QString& texte)
{
    auto* it = new QListWidgetItem(texte, this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
}

bool TCheckListBox::Checked(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool valeur)
{
    if (QListWidgetItem* it = item(index))
        it->setCheckState(valeur ? Qt::Checked : Qt::Unchecked);
}
