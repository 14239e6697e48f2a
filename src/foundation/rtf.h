#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Rich text files (RTF): the simulation command file and the parts list.
// Qt neither writes nor reads RTF, so the program keeps this small codec of
// its own, limited to what those files need.
//
// Writing: one RTF paragraph per block of the text document, each closed by
// \par as the rich-text controls do; each run of text keeps its font family,
// size, colour and bold, italic, underline and strike-out. The bytes are
// 7-bit: a character of Windows-1252 goes out as \'hh, any other as \uN
// followed by "?" for readers that do not know \u; the text itself is never
// changed.
//
// Reading takes the text only. The reader walks the bytes once with an
// explicit stack of groups (no recursion), so any input ends in time and
// memory bounded by its size; groups may nest ProfondeurMaxRTF deep. It
// skips destinations (font and colour tables, pictures, document
// information, anything marked \*), decodes \'hh as Windows-1252 and \uN
// (with the \uc fallback skipped), and ends a paragraph at \par and \line. A
// truncated document gives the text read up to its end.

/// Deeper groups than this are refused (EParserError).
inline constexpr int ProfondeurMaxRTF = 512;

/// The RTF document of a text document.
QByteArray EcrireRTF(const QTextDocument& document);

/// True when the bytes begin as an RTF document ("{\rtf").
bool EstRTF(const QByteArray& octets);

/// The text of an RTF document, paragraphs separated by "\n"; the mark that
/// closes the last paragraph adds no empty line. EParserError when groups nest
/// deeper than ProfondeurMaxRTF.
QString LireTexteRTF(const QByteArray& rtf);

/// The text of a rich-text file's bytes: an RTF document as LireTexteRTF;
/// otherwise plain text whose encoding follows its byte-order mark (UTF-8,
/// UTF-16 little or big endian) or, without one, Windows-1252. Line ends
/// (CRLF, LF, CR) become "\n"; the end of the last line adds no empty line.
QString LireTexteRiche(const QByteArray& octets);

/// LireTexteRiche of a whole file; EErreurFichier when it cannot be read or
/// is not a readable RTF document.
QString LireFichierTexteRiche(const QString& fichier);

/// Writes the document as an RTF file, whole or not at all
/// (EcrireFichierAtomique; EErreurFichier with the system's reason).
void EcrireFichierRTF(const QString& fichier, const QTextDocument& document);
