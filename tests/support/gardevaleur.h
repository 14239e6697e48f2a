#pragma once

#include <QByteArray>
#include <QtGlobal>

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

/// An environment variable set (unset for a null value) while it lives.
class TGardeEnvironnement
{
public:
    TGardeEnvironnement(const char* nom, const QByteArray& valeur)
        : FNom(nom), FAvait(qEnvironmentVariableIsSet(nom)), FAncienne(qgetenv(nom))
    {
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    }
    ~TGardeEnvironnement()
    {
        if (FAvait)
            qputenv(FNom, FAncienne);
        else
            qunsetenv(FNom);
    }
    TGardeEnvironnement(const TGardeEnvironnement&) = delete;
    TGardeEnvironnement& operator=(const TGardeEnvironnement&) = delete;

private:
    const char* FNom;
    bool FAvait;
    QByteArray FAncienne;
};
