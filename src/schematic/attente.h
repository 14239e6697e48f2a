#pragma once

// TEMPORARY: stand-ins for the symbol classification queries that are being
// built on another branch; removed when that branch is merged.

#include "schematic/symbole.h"

#include "foundation/arith.h"

inline bool AttenteIsAlim(const TSymbole& S, TPoint& Pos)
{
    if (S.Divers.Special == sAlimCMOS || S.Divers.Special == sAlimTTL)
        return true;
    if (S.LBr.Count() == 1) {
        const TBroche* b = S.LBr.Broche(0);
        if (b && b->Genre == TGenreBroche::alim) {
            Pos = b->Pos;
            return true;
        }
    }
    return false;
}

inline bool AttenteIsAlim(const TSymbole& S)
{
    TPoint p;
    return AttenteIsAlim(S, p);
}

inline bool AttenteIsAlimGND(const TSymbole& S)
{
    return AttenteIsAlim(S) && SameText(S.Champ[1].Text, QStringLiteral("GND"));
}

inline bool AttenteIsAlimCMOS(const TSymbole& S)
{
    return S.Divers.Special == sAlimCMOS;
}
