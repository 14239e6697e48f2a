#pragma once

#include <QStringList>

class TSchema;

/// The texts of a document that its file holds otherwise than they are, each
/// once, in the order the file meets them.
struct TTextesAlteres
{
    /// Texts holding a character the file format keeps for itself ("¤", "·",
    /// a line feed, a carriage return): the file has a blank for each (and
    /// "?" for a character Windows-1252 lacks).
    QStringList Reserves;
    /// The other texts with characters Windows-1252 lacks: the file has "?"
    /// for each.
    QStringList NonAnsi;

    bool IsVide() const { return Reserves.isEmpty() && NonAnsi.isEmpty(); }
};

/// Writes the document to its file as TSchema::EcrireFichier does (atomically;
/// EErreurFichier on failure, the old file then left as it was), and answers
/// the texts the file does not hold as they are.
TTextesAlteres EcrireFichierSignale(TSchema& ASchema);

/// What the file holds of a text of TTextesAlteres.
QString TexteTelQuEcrit(const QString& ATexte);
