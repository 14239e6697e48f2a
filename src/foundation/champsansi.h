#pragma once

#include <QStringList>

/// The fields of lines of one of the program's text files (between the
/// separators "·" and "¤") that Windows-1252 cannot hold whole, each once, in
/// the order met: the file gets "?" for each character the code page lacks.
QStringList ChampsNonRepresentablesEnAnsi(const QStringList& lignes);

/// What Windows-1252 makes of a text: "?" for each character it lacks.
QString TexteEnAnsi(const QString& ATexte);

/// "« texte » devient « AEcrit »": how a text that a file holds otherwise
/// than typed is told, in a warning box as in a journal line. A line break
/// shows as "↵": it would read as the start of the next text.
QString TexteDevient(const QString& ATexte, const QString& AEcrit);

/// Why a file holds texts otherwise than typed, as the warnings say it before
/// naming them: the reason, then the words that lead to the texts.
/// The characters the format reserves, which become blanks.
QStringList RaisonTextesReserves();
/// The characters Windows-1252 lacks, which become "?".
QStringList RaisonTextesNonAnsi();
