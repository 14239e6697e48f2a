#pragma once

#include <QString>
#include <string>

/// Text of a real number for dialogs, information texts and file names: at most
/// `nbDecimales` decimals (0 to 18), "." as decimal point whatever the user's
/// locale, no thousands separator, trailing zeros and a trailing point dropped.
/// A half in the last kept decimal rounds away from zero (2.5 with no decimal
/// gives "3"), as the program always wrote it; a result that rounds to zero is
/// written "0", never "-0".
QString ReelEnTexte(int nbDecimales, double valeur);

/// The decimal digits of a number rounded to a count of significant digits.
struct TChiffresSignificatifs
{
    /// `nbChiffres` digits, the first non-zero unless the number is zero.
    std::string Chiffres;
    /// The power of ten of the first digit.
    int Exposant = 0;
};

/// |valeur| (finite) rounded to nearest to `nbChiffres` significant digits
/// (1 to 18), independently of any locale.
TChiffresSignificatifs ChiffresSignificatifs(double valeur, int nbChiffres);
