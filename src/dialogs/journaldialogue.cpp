/*
 * Writes the count line that closes each list of a dialog's journal report.
 */
#include "dialogs/journaldialogue.h"

#include "foundation/journal.h"
#include "foundation/police.h"

void JournalNombre(int ANombre)
{
    Journal.Texte(QStringLiteral("Nombre: ") + QString::number(ANombre), clBlue, fsBold);
    Journal.LigneVide();
}
