#pragma once

#include <QStringList>

class TSchema;

/// Writes the document to its file as TSchema::EcrireFichier does (atomically;
/// EErreurFichier on failure, the old file then left as it was), and answers
/// the texts the file's code page cannot hold whole: the file has "?" for
/// each character Windows-1252 lacks.
QStringList EcrireFichierSignale(TSchema& ASchema);
