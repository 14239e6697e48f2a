#pragma once

#include "foundation/types.h"

#include <ostream>

// Readable points and boxes in GoogleTest failure messages.

inline void PrintTo(const TPoint& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

inline void PrintTo(const TTaille& t, std::ostream* os)
{
    *os << "(" << t.Xmin << ", " << t.Ymin << ", " << t.Xmax << ", " << t.Ymax << ")";
}
