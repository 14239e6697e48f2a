#pragma once

#include "foundation/dates.h"

/// The program's clock stopped at a moment while it lives; the test moves it
/// by changing Quand.
class THorlogeFixe
{
public:
    explicit THorlogeFixe(const QDateTime& quand) : Quand(quand) {}
    THorlogeFixe(const THorlogeFixe&) = delete;
    THorlogeFixe& operator=(const THorlogeFixe&) = delete;

    /// What the clock reads.
    QDateTime Quand;

private:
    TGardeService<QDateTime()> FGarde{ServiceHorloge(), [this] { return Quand; }};
};
