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

/// Decodes a whole file's bytes: a UTF-8 or UTF-16 byte-order mark selects that
/// encoding, otherwise the bytes are Windows-1252.
QString DecoderFichierTexte(const QByteArray& octets);

/// The reserved characters of the program's text formats.
inline constexpr QChar CarSeparateurChamp{0x00B7};  // "·", byte 0xB7
inline constexpr QChar CarSection{0x00A4};          // "¤", byte 0xA4
