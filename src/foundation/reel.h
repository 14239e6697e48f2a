#pragma once

#include <QString>

/// Text of a real number for dialogs, information texts and file names: at most
/// `nbDecimales` decimals (0 to 18), "." as decimal point whatever the user's
/// locale, no thousands separator, trailing zeros and a trailing point dropped.
/// A half in the last kept decimal rounds away from zero (2.5 with no decimal
/// gives "3"), as the program always wrote it; a result that rounds to zero is
/// written "0", never "-0".
QString ReelEnTexte(int nbDecimales, double valeur);
