#pragma once

// Where the user left the journal, as a test recorded it, and the
// dialog-state file its placement is saved in: main() reads that file once
// the program has ended and saved it there.

#include <QRect>
#include <QString>

struct TPlaceJournal
{
    /// The frame's corner and the window's size; empty when no test
    /// recorded them.
    QRect Place;
    QString FichierEtat;
};

inline TPlaceJournal& PlaceJournalLaissee()
{
    static TPlaceJournal p;
    return p;
}
