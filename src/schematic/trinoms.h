#pragma once

#include "model/listobjet.h"

#include <QString>

// The text orders of the schematic lists that sort names (net labels, placed
// symbols): numbered names in their number order or plain text orders.

/// Compares ignoring the case of the letters a to z only, character codes
/// otherwise; < 0, 0, > 0.
int ComparerTexteSansCasseAscii(const QString& A, const QString& B);
/// Compares as the user's language orders words, ignoring case (French
/// collation, the same on every machine); < 0, 0, > 0.
int ComparerTexteLocaleSansCasse(const QString& A, const QString& B);
/// With taAlphaN, two names that both split into a prefix and a trailing
/// number (SeparerNomNumero) compare by their numbers when their prefixes are
/// equal ignoring case, else by their prefixes in the language's order; any
/// other pair, and every pair under the other orders, compares ignoring ASCII
/// case. So "A2" comes before "A10" with taAlphaN only.
int ComparerNomsTri(const QString& A, const QString& B, TTriAlpha ATriAlpha);

/// A name split once for ComparerNomsTri, so that a long sort does not split
/// both names at each comparison.
struct TCleNomTri
{
    QString Texte;
    QString Prefixe;
    QString PrefixeMaj;  ///< Prefixe.toUpper(): SameText without a copy per comparison
    int Numero = 0;
    bool Separe = false;  ///< taAlphaN and the name split into prefix and number
};
TCleNomTri CleNomTri(const QString& A, TTriAlpha ATriAlpha);
/// ComparerNomsTri of the two names the keys were made from.
int ComparerClesNomTri(const TCleNomTri& A, const TCleNomTri& B);
