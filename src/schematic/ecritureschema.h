#pragma once

#include <QStringList>

#include <functional>

class TSchema;
class TStringListFile;

/// The texts that a file of the program's (document, block, symbol library)
/// holds otherwise than they are, each once, in the order the file meets them.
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

/// Writes to AFichier the lines AEcrireLignes adds to the list it is given
/// (atomically; EErreurFichier on failure, the old file then left as it was),
/// and answers the texts the file does not hold as they are. Every writer of
/// the program's own record files goes through here.
TTextesAlteres EcrireLignesSignale(const QString& AFichier, const std::function<void(TStringListFile&)>& AEcrireLignes);

/// Writes the document to its file as TSchema::EcrireFichier does, through
/// EcrireLignesSignale.
TTextesAlteres EcrireFichierSignale(TSchema& ASchema);

/// What the file holds of a text of TTextesAlteres.
QString TexteTelQuEcrit(const QString& ATexte);
