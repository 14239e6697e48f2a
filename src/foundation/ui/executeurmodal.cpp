#include "foundation/ui/executeurmodal.h"

#include <QDialog>
#include <QMenu>

TService<int(QDialog& dialogue)>& ServiceExecuteurModal()
{
    static TService<int(QDialog&)> service([](QDialog& dialogue) { return dialogue.exec(); });
    return service;
}

TService<QAction*(QMenu& menu, const QPoint& position)>& ServiceExecuteurMenu()
{
    static TService<QAction*(QMenu&, const QPoint&)> service(
        [](QMenu& menu, const QPoint& position) { return menu.exec(position); });
    return service;
}

int ExecuterModal(QDialog& dialogue)
{
    return ServiceExecuteurModal().Appeler(dialogue);
}

QAction* ExecuterMenu(QMenu& menu, const QPoint& position)
{
    return ServiceExecuteurMenu().Appeler(menu, position);
}
