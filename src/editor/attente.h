#pragma once

#include "foundation/ui/wait.h"

#include <QApplication>
#include <QString>

/// The hourglass for as long as it lives.
class TSablier
{
public:
    TSablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSablier() { QApplication::restoreOverrideCursor(); }
    TSablier(const TSablier&) = delete;
    TSablier& operator=(const TSablier&) = delete;
};

/// The wait window with a text for as long as it lives (when there is one).
class TAttenteTexte
{
public:
    explicit TAttenteTexte(const QString& texte, bool montrer = true)
    {
        if (montrer && Wait) {
            Wait->ShowWithText(texte, false, false);
            FMontre = true;
        }
    }
    ~TAttenteTexte()
    {
        if (FMontre && Wait)
            Wait->hide();
    }
    TAttenteTexte(const TAttenteTexte&) = delete;
    TAttenteTexte& operator=(const TAttenteTexte&) = delete;

private:
    bool FMontre = false;
};
