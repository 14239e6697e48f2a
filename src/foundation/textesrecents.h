#pragma once

#include <QString>

#include <array>
#include <cstddef>

/// Shares the string of a text equal to one of the last N texts given: a
/// document repeats a few short texts (font names, pin numbers and names,
/// designators) hundreds of thousands of times, and each read would otherwise
/// hold a string of its own. The string answered is equal to the one given;
/// the strings share their characters until one of them is changed.
template <std::size_t N>
class TTextesRecents
{
public:
    QString Partager(const QString& ATexte)
    {
        if (ATexte.isEmpty())
            return ATexte;
        for (const QString& r : FRecents)
            if (r == ATexte)
                return r;
        FRecents[FSuivant] = ATexte;
        FSuivant = (FSuivant + 1) % N;
        return ATexte;
    }

private:
    std::array<QString, N> FRecents;
    std::size_t FSuivant = 0;
};
