#pragma once

#include "foundation/police.h"
#include "foundation/types.h"

#include <QString>

/// A positioned text field of a symbol or a footprint (name, value, ...):
/// the text, the top-left position of its first line, whether it shows, its
/// font and its horizontal alignment (0 left, 2 right, 6 centred).
struct TChamp
{
    QString Text;
    TPoint Pos;
    bool Visible = false;
    TPolice Police;
    int AlignH = 0;

    friend bool operator==(const TChamp&, const TChamp&) = default;
};
