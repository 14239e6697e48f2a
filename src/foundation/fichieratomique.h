#pragma once

#include <QByteArray>
#include <QString>

/// Replaces the file by `octets`, whole or not at all: the bytes go to a
/// temporary file beside the target, which takes the target's place only once
/// every write and the sync to the disk succeeded. A failure raises
/// EErreurFichier whose cause gives the system's reason (full disk, read-only
/// folder, ...); the old file then stays as it was and the temporary file goes.
///
/// Every save of the program goes through here. QSaveFile alone does not do: it
/// keeps small writes in its buffer, and when the flush at commit fails it may
/// still put the empty temporary file in the target's place and report success.
void EcrireFichierAtomique(const QString& fichier, const QByteArray& octets);
