#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// Integer arithmetic and conversions shared by every layer. Sums, differences
// and products of coordinates are checked: an overflow raises EIntOverflow
// instead of wrapping. Reals become integers by rounding to nearest with ties
// to even.

/// Round to nearest, ties to even; ERangeError when the value (or NaN) does not
/// fit a 32-bit integer.
int Round(double valeur);

/// Same rounding into 64 bits.
int64_t Round64(double valeur);

/// Truncation toward zero, range-checked like Round.
int Trunc(double valeur);

int AddChk(int a, int b);
int SubChk(int a, int b);
int MulChk(int a, int b);
int NegChk(int a);
/// Narrowing of a 64-bit result, EIntOverflow when it does not fit.
int VersInt(int64_t v);

/// The run time's integer conversion: optional leading blanks, an optional sign,
/// decimal digits or "$"/"0x" hexadecimal, and nothing after. EConvertError
/// ("'x' n'est pas une valeur entière correcte") otherwise. Hexadecimal digits
/// give a 32-bit pattern ("$FFFFFFFF" is -1) that a sign negates with
/// wrap-around ("-$80000000" is -2147483648); decimal values must fit an int.
int StrToInt(const QString& texte);
/// Same rules; false instead of an exception.
bool TryStrToInt(QStringView texte, int& valeur);
/// Same rules; the default when the text is not an integer.
int StrToIntDef(const QString& texte, int defaut);

/// Real conversion in the invariant form: "." as decimal point, optional
/// exponent, optional leading and trailing blanks. EConvertError otherwise.
double StrToFloat(const QString& texte);
bool TryStrToFloat(const QString& texte, double& valeur);

/// Decimal text of an integer.
inline QString IntToStr(int64_t v)
{
    return QString::number(v);
}

/// Texts compared ignoring case (both upper-cased with the locale's rules);
/// result < 0, 0, > 0.
int CompareTextSansCasse(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
