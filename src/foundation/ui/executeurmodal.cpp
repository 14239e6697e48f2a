#include "foundation/ui/executeurmodal.h"

#include <QDialog>
#include <QMenu>
#include <utility>

namespace {

// One slot each, so that the program and the tests replace them in one place.
TExecuteurModal FExecuteurModal;
TExecuteurMenu FExecuteurMenu;

} // namespace

int ExecuterModal(QDialog& dialogue)
{
    return FExecuteurModal ? FExecuteurModal(dialogue) : dialogue.exec();
}

QAction* ExecuterMenu(QMenu& menu, const QPoint& position)
{
    return FExecuteurMenu ? FExecuteurMenu(menu, position) : menu.exec(position);
}

TExecuteurModal DefinirExecuteurModal(TExecuteurModal executeur)
{
    return std::exchange(FExecuteurModal, std::move(executeur));
}

TExecuteurMenu DefinirExecuteurMenu(TExecuteurMenu executeur)
{
    return std::exchange(FExecuteurMenu, std::move(executeur));
}
