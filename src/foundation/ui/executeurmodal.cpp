#include "foundation/ui/executeurmodal.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>

TService<int(QDialog& dialogue)>& ServiceExecuteurModal()
{
    static TService<int(QDialog&)> service([](QDialog& dialogue) {
        // When the dialog goes, the keys go back to the window and the
        // control the user left, whatever the window manager activates
        // next (the journal that stays on top, or nothing).
        const QPointer<QWidget> fenetre = QApplication::activeWindow();
        const QPointer<QWidget> focus = QApplication::focusWidget();
        const int resultat = dialogue.exec();
        if (fenetre && fenetre != &dialogue && fenetre->isVisible()) {
            if (QApplication::activeWindow() != fenetre)
                fenetre->activateWindow();
            if (focus && focus->window() == fenetre && focus->isVisible())
                focus->setFocus(Qt::ActiveWindowFocusReason);
        }
        return resultat;
    });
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
