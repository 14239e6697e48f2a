#pragma once

#include "model/ancetre.h"

#include <QChar>
#include <QString>
#include <array>

class TListBro;
class TListObjet;

// Gates: one package symbol stands for any of its identical gates. Each gate
// lists the pin numbers it uses, in an order of positions shared by all
// gates of the symbol, so that switching the gate of a placed symbol
// renumbers its pins position by position.
//
// The symbol's operations on its gates take the symbol's lists and its
// active gate index here; the symbol forwards to them.

/// Number of pin positions of a gate.
inline constexpr int NbPositionPorte = 20;

/// One gate of a symbol: the pin number at each of the twenty positions, -1
/// where the gate does not use that position. Position k (1..20) is
/// Table[k - 1].
class TPorte : public TAncetre
{
public:
    /// A gate that uses no position (every number -1).
    TPorte();
    /// A gate from its line (see EcrireFichier): EListError for fewer than
    /// twenty fields, EConvertError for a field that is not an integer.
    explicit TPorte(const QString& LigneFichier);

    std::array<int, NbPositionPorte> Table;

    /// The twenty numbers, each followed by "·", then "0·".
    QString EcrireFichier() const;

    /// The table; Source must be a TPorte.
    void Assign(const TAncetre& Source) override;
    TPorte* Dupliquer() const override;

protected:
    TPorte(const TPorte&) = default;
    TPorte& operator=(const TPorte&) = default;
};

/// The letter of gate AIndex (from 0): the character of code 65 + AIndex,
/// "A" for the first.
QChar LettrePorte(int AIndex);

/// The symbol has gates.
bool HasPorte(const TListObjet& LPo);
/// The number of gates; 1 when there is none (a symbol is one gate).
int NbPorte(const TListObjet& LPo);
/// "Porte A ( n° 1 )  Broches: " followed by each number of gate AIndex that
/// is not -1, each followed by " ". EListError for an index outside the list.
QString TextePorte(const TListObjet& LPo, int AIndex);
/// "[" + the letter of the active gate + "]".
QString TextePorteActive(int APorteActive);
/// Switches a placed symbol to gate ANewPorte: each pin numbered by the
/// active gate at a position takes the number of the new gate at that
/// position ("-1" where the new gate does not use it); a pin is renumbered
/// at most once, so two gates may exchange numbers. APorteActive becomes
/// ANewPorte. Nothing without gates; EListError, with nothing changed, when
/// the active or the new gate is not in the list.
void ChangerPorte(TListBro& LBr, const TListObjet& LPo, int& APorteActive, int ANewPorte);
