/*
 * Stores the simulation parameters of a symbol and builds the symbol's simulation line from its
 * chain. TOstrune records are read and written by field position. The free functions take the
 * symbol's chain, pin list and fields: ParamOstrune substitutes the tokens, IsSimulable decides
 * whether the symbol can be simulated, and IsDansIndex decides whether it needs a model entry.
 */
#include "schematic/ostrune.h"

#include "foundation/champs.h"
#include "model/champsligne.h"
#include "model/listobjet.h"
#include "schematic/broche.h"

TOstrune::TOstrune(const QString& AChaine, const QString& ANom, const QString& AValeur)
    : Chaine(AChaine), Nom(ANom), Valeur(AValeur)
{
}

TOstrune::TOstrune(const QString& LigneFichier)
{
    // Fields 0, 1 and 2 are the token, the name and the value; the closing 0 written by
    // EcrireFichier is not read back.
    const TListeChamps f = ChampsLigne(LigneFichier);
    Chaine = f[0];
    Nom = f[1];
    Valeur = f[2];
}

QString TOstrune::EcrireFichier() const
{
    return ChampTexteSur(Chaine) + ChampTexteSur(Nom) + ChampTexteSur(Valeur) + ChampEntier(0);
}

void TOstrune::Assign(const TAncetre& Source)
{
    *this = TranstypageVerifie<TOstrune>(Source);
}

TOstrune* TOstrune::Dupliquer() const
{
    return new TOstrune(*this);
}

QString TOstrune::TexteInfo() const
{
    return Chaine + QStringLiteral(", ") + Nom + QStringLiteral(", ") + Valeur;
}

bool HasParamForOstrune(const QString& AChaineOstrune, const TListObjet& LWi)
{
    return !AChaineOstrune.isEmpty() || LWi.IsNotVide();
}

QString ParamOstrune(const QString& AChaineOstrune, const TListObjet& LWi, const QString& ATexteChamp1,
                     const QString& ATexteChamp2)
{
    QString ligne = AChaineOstrune;
    for (int i = 0; i < LWi.Count(); ++i) {
        const TOstrune* p = LWi.Objet<TOstrune>(i);
        // Substitution runs in list order, so a token that begins another token is replaced inside
        // it first. For example, with "%R" listed before "%R2", "%R2" in the chain becomes the
        // value of "%R" followed by "2".
        if (p && p->Chaine.startsWith(u'%'))
            ligne.replace(p->Chaine, p->Valeur, Qt::CaseInsensitive);
    }
    const QString nom = QStringLiteral("<nom>");
    const QString valeur = QStringLiteral("<valeur>");
    // Field 1 goes in before "<valeur>" is replaced, so a "<valeur>" inside the text of field 1
    // also becomes the text of field 2.
    if (ligne.contains(nom, Qt::CaseInsensitive))
        ligne.replace(nom, ATexteChamp1, Qt::CaseInsensitive);
    if (ligne.contains(valeur, Qt::CaseInsensitive))
        ligne.replace(valeur, ATexteChamp2, Qt::CaseInsensitive);
    return ligne;
}

bool IsSimulable(const TListBro& LBr, const QString& AChaineOstrune, bool AIsAlim, bool ASpecial, QString& AInfo)
{
    AInfo.clear();
    // HasBroche makes a symbol without pins count as not all out of simulation. Such a symbol
    // passes as soon as it has a chain, is a supply or is special.
    const bool toutesHorsSimu = LBr.HasBroche() && LBr.NbBrocheTypeHorsSimu() == LBr.Count();
    if (!toutesHorsSimu && (!AChaineOstrune.isEmpty() || AIsAlim || ASpecial))
        return true;
    AInfo = toutesHorsSimu ? QStringLiteral("Toutes les broches = Hors simulation")
                           : QStringLiteral("Non alimentation + Chaine Ostrune=vide + Spécial=Néant");
    return false;
}

bool IsDansIndex(const QString& ADesignator, const QString& AChaineOstrune)
{
    // Only the first character of the designator is tested, upper-cased. For example, "q12"
    // matches through Q, and "R3" falls through to the "%MODEL" test.
    if (!ADesignator.isEmpty() && QStringLiteral("DJMNQXZ").contains(ADesignator.at(0).toUpper()))
        return true;
    return AChaineOstrune.toUpper().contains(QStringLiteral("%MODEL"));
}
