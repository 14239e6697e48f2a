#pragma once

#include "schematic/broche.h"
#include "schematic/symbole.h"

#include <initializer_list>
#include <memory>
#include <utility>

// Symbols reduced to what wiring looks at: a sheet and pins with their
// connection ends and sides.

inline TBroche* BrocheTest(TPoint Pos, TSens Sens, const QString& Num = QStringLiteral("1"))
{
    return new TBroche(Num, Pos, Pos, Pos, TGenreBroche::simpl, Sens, QString(), 300, entree, eNone, tNone, prNone);
}

inline std::unique_ptr<TSymbole> SymboleTest(std::initializer_list<std::pair<TPoint, TSens>> Broches, int Folio = 0)
{
    auto s = std::make_unique<TSymbole>();
    int n = 1;
    for (const auto& [p, sens] : Broches)
        s->LBr.Add(BrocheTest(p, sens, QString::number(n++)));
    s->SetFolio(Folio);
    return s;
}

/// A two-pin symbol lying horizontally: left pin at (1000, 500), right pin at
/// (1400, 500).
inline std::unique_ptr<TSymbole> Resistance(int Folio = 0)
{
    return SymboleTest({{TPoint(1000, 500), gauche}, {TPoint(1400, 500), droite}}, Folio);
}
