#pragma once

// What the program's symbol fonts, "Arial ferolane" and "Arial ferolane
// indice" (scripts/faire-polices.py), draw differently from Liberation Sans:
// the glyphs of the Ohm, Sigma and Phi signs for U+00A3, U+00A7 and U+2021,
// the characters the documents hold. What other programs read (the clipboard's
// SVG picture, the text of a PDF) is given the signs, which they show without
// these fonts.

#include <string_view>

/// The sign the symbol fonts draw for a character: U+03A9, U+03A3 and U+03A6
/// for U+00A3, U+00A7 and U+2021; the character itself for any other.
constexpr char16_t SignePoliceSymbole(char16_t c)
{
    switch (c) {
    case 0x00A3:
        return 0x03A9;
    case 0x00A7:
        return 0x03A3;
    case 0x2021:
        return 0x03A6;
    default:
        return c;
    }
}

/// True for the PostScript name of a symbol font, as a PDF names it:
/// "ArialFerolane" or "ArialFerolaneIndice", alone or with a style
/// ("ArialFerolane-Bold").
constexpr bool NomPostScriptPoliceSymbole(std::string_view nom)
{
    for (const std::string_view famille : {std::string_view("ArialFerolaneIndice"), std::string_view("ArialFerolane")})
        if (nom.starts_with(famille)
            && (nom.size() == famille.size() || nom[famille.size()] == '-' || nom[famille.size()] == ','))
            return true;
    return false;
}
