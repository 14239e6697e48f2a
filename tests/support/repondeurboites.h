#pragma once

// The program's real message boxes, answered as a user answers them.

#include "foundation/messages.h"
#include "foundation/service.h"
#include "foundation/ui/messagesgui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

/// While it lives, the program shows its real boxes instead of the recording
/// sink, and each box, once it is on screen, gets a click on its button
/// ABouton, after AAvant has run with it (what else happens while the box
/// waits). The boxes' texts are kept in order.
class TRepondeurBoites
{
public:
    explicit TRepondeurBoites(QMessageBox::StandardButton ABouton, std::function<void(QMessageBox&)> AAvant = {})
    {
        InstallerMessagesGui();
        FGuet.setInterval(10);
        QObject::connect(&FGuet, &QTimer::timeout, [this, ABouton, AAvant] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite)
                return;
            // AAvant may let the event loop run: the box is answered once.
            FGuet.stop();
            Textes << boite->text();
            if (AAvant)
                AAvant(*boite);
            if (QAbstractButton* b = boite->button(ABouton))
                QTest::mouseClick(b, Qt::LeftButton);
            else
                ADD_FAILURE() << "no such button in " << boite->text().toStdString();
            FGuet.start();
        });
        FGuet.start();
    }
    TRepondeurBoites(const TRepondeurBoites&) = delete;
    TRepondeurBoites& operator=(const TRepondeurBoites&) = delete;

    QStringList Textes;

private:
    TGardeService<TModalResult(const TDemandeMessage&)> FBoites{ServiceSinkMessage()};
    QTimer FGuet;
};
