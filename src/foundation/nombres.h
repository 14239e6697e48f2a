#pragma once

#include <QChar>
#include <QString>

// Small numbers and their texts, shared by every layer. Integers written in
// files go through the run time's integer conversion (arith.h); reals in files
// use "." whatever the user's settings; reals the user types or that are kept
// in his format accept "," as well as ".". The process locale is never changed.

/// Absolute value; EIntOverflow for -2147483648.
int ValeurAbsolue(int V);
int ValeurAbsolueEntier(int V);
/// Both > 0, or both <= 0.
bool MemeSigne(int A, int B);
int MaxEntier(int A, int B);
int MinEntier(int A, int B);
/// The first when equal.
double MaxReel(double A, double B);
double MinReel(double A, double B);
/// Ordinal comparison.
QString MaxTexte(const QString& A, const QString& B);
QString MinTexte(const QString& A, const QString& B);
/// Min <= Valeur <= Max.
bool EntreBornes(int Valeur, int Min, int Max);
/// Min <= Valeur <= Max (note the order of the arguments).
bool ReelEntreBornes(double Max, double Min, double Valeur);
void EchangerEntiers(int& A, int& B);

/// Decimal text with a "0" in front below 10.
QString EntierDeuxChiffres(int N);
/// Decimal text with "00" in front below 10, "0" below 100.
QString EntierTroisChiffres(int N);
/// Format 1 plain, 2 two digits, 3 three digits; any other format leaves Texte.
void EntierEnTexteFormat(int N, int Format, QString& Texte);
/// Texte preceded by "0" up to N characters.
QString CompleterAGauche(const QString& Texte, int N);

/// A non-empty text starting with one of "-0123456789" that converts whole to
/// a 32-bit integer (so "+5" and " 5" are not integers here).
bool EstEntier(const QString& Texte);
/// The run time's integer conversion; Valeur is left as it was when false.
bool TexteEnEntier(const QString& Texte, int& Valeur);
/// The whole text is a real in the invariant form ("." and optional exponent).
bool EstReel(const QString& Texte);
/// The invariant real of the text, 0 when it is not one.
double TexteEnReel(const QString& Texte);

/// The user's decimal separator.
QChar SeparateurDecimal();
/// "." replaced by "," when the user's decimal separator is ",", "," replaced by
/// "." when it is "."; otherwise unchanged.
QString AdapterSeparateurDecimal(const QString& Texte);
/// Same, for a given decimal separator.
QString AdapterSeparateurDecimal(const QString& Texte, QChar Separateur);
/// A real written with either "," or "." as decimal separator; EConvertError
/// when it is not a number.
double TexteEnReelLocal(const QString& Texte);

/// Only the characters "-0123456789,." of the text, in order.
QString GarderCaracteresNumeriques(const QString& Texte);
/// Number of characters "0" to "9".
int CompterChiffres(const QString& Texte);
/// -1, 0 or 1: as integers when both texts pass EstEntier, else as texts
/// ignoring case.
int ComparerTextesNumeriques(const QString& A, const QString& B);
/// Spreadsheet column letters: 1 "A" .. 26 "Z", 27 "AA" .. 702 "ZZ", 703 "AAA";
/// an empty text for N < 1.
QString LettresColonne(int N);
