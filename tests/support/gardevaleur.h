#pragma once

#include <utility>

/// Keeps the value of a program-wide variable while it lives, optionally sets
/// a new one, and puts the kept value back when it goes.
template <typename T>
class TGardeValeur
{
public:
    explicit TGardeValeur(T& variable) : FVariable(variable), FValeur(variable) {}
    TGardeValeur(T& variable, T valeur) : FVariable(variable), FValeur(std::exchange(variable, std::move(valeur))) {}
    ~TGardeValeur() { FVariable = std::move(FValeur); }
    TGardeValeur(const TGardeValeur&) = delete;
    TGardeValeur& operator=(const TGardeValeur&) = delete;

private:
    T& FVariable;
    T FValeur;
};
