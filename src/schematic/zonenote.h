#pragma once

#include "model/avecfolio.h"

#include <QString>

/// The status and the title of a note zone.
struct TNote
{
    struct
    {
        /// 0 to 19 (TexteStatutNote).
        int Valeur = 0;
        bool Visible = false;
    } Statut;
    struct
    {
        QString Text;
        bool Visible = false;
    } Titre;
};

/// "A EXAMINER" (0) to "COMMENTAIRE" (19); the empty text for any other value.
QString TexteStatutNote(int AStatut);

/// The note zones of a document, or a selection of them.
class TListZoneNote : public TListObjetAF
{
};
