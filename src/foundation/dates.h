#pragma once

#include "foundation/service.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates and times as the program writes them. The program's own format strings
// ("dd/mm/yyyy", "hh'h'mm'mn'ss's", ...) follow the program's notation: "m"
// right after an hour is the minute, "n" is the minute, quoted text is literal,
// "/" and ":" are the date and time separators. They are turned into Qt's form
// here, once, and applied with French names; the process locale is never
// touched.

/// Qt's format string for a format string in the program's notation.
QString FormatDateQt(const QString& format);

/// The date and time written with a format in the program's notation (French
/// month and day names; "/" and ":" are written as such).
QString FormaterDateHeure(const QString& format, const QDateTime& quand);
QString FormaterDate(const QString& format, const QDate& date);

/// "Lundi" ... "Dimanche"; the empty text for an invalid date.
QString NomJour(const QDate& date);

/// The time format used where the program writes "the current time": French
/// hours, minutes and seconds ("hh:nn:ss").
inline const QString FormatHeureUtilisateur = QStringLiteral("hh:nn:ss");

// --- The program's clock ---

/// The clock every date and time of the program is read from: the dates of
/// title-block fields and exported files, the journal's and the wait window's
/// chronometers. Its default is the system clock; tests install a fixed one.
TService<QDateTime()>& ServiceHorloge();
/// The present date and time by the program's clock.
QDateTime MaintenantProgramme();
