#pragma once

#include "foundation/service.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QDialog;
class QMenu;
class QPoint;

// Every modal run of the program goes through these two entries: our dialogs
// and the non-native file dialogs through ExecuterModal, popup menus through
// ExecuterMenu (message boxes go through the message sink, messages.h). Tests
// install an executor that receives the prepared dialog or menu, drives its
// widgets by object name and returns the result, so no modal loop ever waits
// for a user that is not there.

/// Runs a dialog modally and returns its result (QDialog::Accepted, Rejected,
/// or the code given to done()).
int ExecuterModal(QDialog& dialogue);

/// Shows a popup menu at a global position and returns the chosen action,
/// null when the menu was closed without a choice.
QAction* ExecuterMenu(QMenu& menu, const QPoint& position);

/// Notes the window and the control that have the keys; once the modal run
/// it is held around is over, gives the keys back to them, whatever the
/// window manager activated meanwhile (the journal that stays on top, or
/// nothing). The dialogs' default run and the message boxes hold one.
class TRetourClavier
{
public:
    TRetourClavier();
    ~TRetourClavier();
    TRetourClavier(const TRetourClavier&) = delete;
    TRetourClavier& operator=(const TRetourClavier&) = delete;

private:
    QPointer<QWidget> FFenetre;
    QPointer<QWidget> FFocus;
};

/// The modal run of dialogs, QDialog::exec() by default.
TService<int(QDialog& dialogue)>& ServiceExecuteurModal();
/// The run of popup menus, QMenu::exec() by default.
TService<QAction*(QMenu& menu, const QPoint& position)>& ServiceExecuteurMenu();
