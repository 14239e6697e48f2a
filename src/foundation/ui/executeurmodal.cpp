/*
 * Every modal dialog run and popup menu run goes through two replaceable services, whose default
 * runs call QDialog::exec and QMenu::exec. The dialog default holds a TRetourClavier across exec.
 * It notes the active window and the focus widget when built, and hands the keys back to them when
 * destroyed after the run.
 */
#include "foundation/ui/executeurmodal.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>

TRetourClavier::TRetourClavier() : FFenetre(QApplication::activeWindow()), FFocus(QApplication::focusWidget())
{
}

TRetourClavier::~TRetourClavier()
{
    // QPointer turns null when its widget is deleted during the run, so a destroyed or hidden
    // window is left alone.
    if (!FFenetre || !FFenetre->isVisible())
        return;
    if (QApplication::activeWindow() != FFenetre)
        FFenetre->activateWindow();
    // The control gets the focus back only if it still sits in that same window and is shown.
    if (FFocus && FFocus->window() == FFenetre && FFocus->isVisible())
        FFocus->setFocus(Qt::ActiveWindowFocusReason);
}

TService<int(QDialog& dialogue)>& ServiceExecuteurModal()
{
    static TService<int(QDialog&)> service([](QDialog& dialogue) {
        // When the dialog goes, the keys go back to the window and the
        // control the user left.
        const TRetourClavier retour;
        return dialogue.exec();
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
