#pragma once

// Small readings the end-to-end tests share: a document file's sheets, the
// journal's page as shown, a turn of the event loop.

#include "programme.h"

#include "foundation/ui/htmljournal.h"
#include "schematic/schema.h"

#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace e2e {

/// The number of sheets of the document a file holds, -1 when it does not
/// read as one.
inline int Feuilles(const QString& AFichier)
{
    TSchema s;
    s.FileName = AFichier;
    try {
        s.LireFichier(false);
    } catch (...) {
        return -1;
    }
    return s.ListFo.Count();
}

/// The text of the journal page the window shows.
inline QString PageJournal()
{
    auto* journal = qobject_cast<THTMLJournal*>(HTMLJournal);
    auto* page = journal ? journal->findChild<QTextBrowser*>() : nullptr;
    return page ? page->toPlainText() : QString();
}

/// Lets the event loop run the work it was given so far (a report put off
/// to the next turn).
inline void TourDeBoucle()
{
    bool fait = false;
    QTimer::singleShot(0, [&fait] { fait = true; });
    EXPECT_TRUE(Attendre([&fait] { return fait; }));
}

}  // namespace e2e
