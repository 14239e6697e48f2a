#pragma once

#include "model/ancetre.h"

#include <QString>

class TListBro;
class TListObjet;

// Simulation parameters of a symbol and its line in the simulation netlist.
// A symbol carries a chain (its simulation line template, with tokens such
// as "%MODEL", "<nom>" and "<valeur>") and a list of parameters that give
// the tokens their values.
//
// The symbol's operations take its chain, lists and fields here; the symbol
// forwards to them.

/// One simulation parameter: the token it replaces in the symbol's chain
/// (a text starting with "%"), its name and its value.
class TOstrune : public TAncetre
{
public:
    TOstrune() = default;
    TOstrune(const QString& AChaine, const QString& ANom, const QString& AValeur);
    /// A parameter from its line (see EcrireFichier): EListError for fewer
    /// than three fields.
    explicit TOstrune(const QString& LigneFichier);

    QString Chaine;
    QString Nom;
    QString Valeur;

    /// "Chaine·Nom·Valeur·0·"; the texts go through TexteChampSur.
    QString EcrireFichier() const;

    /// Every field; Source must be a TOstrune.
    void Assign(const TAncetre& Source) override;
    TOstrune* Dupliquer() const override;

    /// "Chaine, Nom, Valeur"
    QString TexteInfo() const;

protected:
    TOstrune(const TOstrune&) = default;
    TOstrune& operator=(const TOstrune&) = default;
};

/// The chain is not empty or the symbol has parameters.
bool HasParamForOstrune(const QString& AChaineOstrune, const TListObjet& LWi);

/// The simulation line of a symbol: its chain in which, for each parameter
/// in list order whose token is not empty and starts with "%", every
/// occurrence of the token (any case) becomes the parameter's value; then
/// every "<nom>" (any case) becomes the text of field 1 and then every
/// "<valeur>" the text of field 2.
QString ParamOstrune(const QString& AChaineOstrune, const TListObjet& LWi, const QString& ATexteChamp1,
                     const QString& ATexteChamp2);

/// The symbol can be simulated: not every pin is left out of the simulation
/// (a symbol without pins passes) and it has a chain, is a supply (AIsAlim)
/// or has a special kind (ASpecial: its kind is not the ordinary one). AInfo
/// is emptied when true, else tells why.
bool IsSimulable(const TListBro& LBr, const QString& AChaineOstrune, bool AIsAlim, bool ASpecial, QString& AInfo);

/// The symbol needs a model entry in the netlist index: its designator
/// starts with one of D, J, M, N, Q, X, Z in any case, or its chain holds
/// "%MODEL" in any case.
bool IsDansIndex(const QString& ADesignator, const QString& AChaineOstrune);
