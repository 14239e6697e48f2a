#pragma once

#include "model/listobjet.h"

#include <QString>

#include <vector>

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

/// The order a stable sort of ANoms by ComparerNomsTri gives, as indexes
/// into ANoms; a null pointer stands for an entry without a name and comes
/// before every name. Each name is split once into small keys (its prefix as
/// an id, the language's rank of that prefix, its number), so that the sort
/// compares integers and moves small entries: every comparison answers what
/// ComparerNomsTri answers for that pair, hence the same order. The names must
/// stay unchanged during the call.
std::vector<int> OrdreNomsTri(const std::vector<const QString*>& ANoms, TTriAlpha ATriAlpha);
