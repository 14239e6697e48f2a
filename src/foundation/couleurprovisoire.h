#pragma once

#include "foundation/types.h"

#include <QColor>

// TODO(couleurs): stands in for the program-wide TColor/QColor conversion until
// it is available; every use goes through these two functions.
namespace provisoire {

inline QColor CouleurQt(TColor c)
{
    if (c < 0)
        return QColor(Qt::black);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline TColor CouleurWin(const QColor& c)
{
    return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace provisoire
