#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's own text files are in the Windows Western code page (1252).
// In memory every text is a QString; these convert at the file boundary.

/// Bytes of the Windows-1252 code page to text. Every byte maps to one
/// character; the five bytes the code page leaves undefined map to the C1
/// control of the same value, so every byte round-trips.
QString DepuisAnsi(QByteArrayView octets);
/// The same decoding into ADestination, which has room for octets.size()
/// characters; answers the end of what was written.
char16_t* DecoderAnsiDans(QByteArrayView octets, char16_t* ADestination);

/// Text to Windows-1252 bytes; a character the code page lacks becomes "?".
QByteArray EnAnsi(const QString& texte);
/// The same into ADestination, which has room for texte.size() bytes;
/// answers the end of what was written.
char* EcrireEnAnsi(QStringView texte, char* ADestination);

/// True when every character of the text has a byte in Windows-1252.
bool TexteRepresentableEnAnsi(const QString& texte);

/// A path as the program's own line of a Windows-1252 file names it (the
/// netlists name the file they are): as it is when the code page holds it
/// and it has no control character, else as its file URL ("file:///...",
/// UTF-8 with percent escapes). The URL keeps every character in ASCII, so
/// the line is written whole and stays one line, and file managers and URL
/// decoders give back the exact path; its scheme tells it from a path.
QString CheminPourAnsi(const QString& AChemin);
/// A file's name (no folder) as such a line names it: as it is on the same
/// terms, else with the escapes it has in CheminPourAnsi's URL.
QString NomFichierPourAnsi(const QString& ANom);

/// Decodes a whole file's bytes: a UTF-8 or UTF-16 byte-order mark selects that
/// encoding, otherwise the bytes are Windows-1252.
QString DecoderFichierTexte(const QByteArray& octets);

/// The reserved characters of the program's text formats.
inline constexpr QChar CarSeparateurChamp{0x00B7};  // "·", byte 0xB7
inline constexpr QChar CarSection{0x00A4};          // "¤", byte 0xA4
