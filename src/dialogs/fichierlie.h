#pragma once

#include <QString>

/// Opens a file linked to an object (a symbol's linked files): the file as
/// written when it exists, else the file of that name in `dossierRepli` (the
/// document's folder). It goes to the desktop's handler and is never started
/// as a program: a program file (executable) or a desktop entry (".desktop")
/// is handed over only after the user agreed to a question naming it. A file
/// found nowhere is reported. True once the desktop's opener runs (a failure
/// of it is told when it ends).
bool OuvrirFichierLie(const QString& fichier, const QString& dossierRepli);
