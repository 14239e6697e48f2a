#pragma once

// Small documents for the net tracing and rule check tests: every object is
// made on a sheet and owned by the document; and the context those tests hand
// to the check and the exports.

#include "schematic/broche.h"
#include "schematic/contextereseau.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/porte.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QDateTime>
#include <QString>

namespace reseau {

/// The tests' own context: local rule-check settings, simulation switches
/// and netlist folder, a journal page of their own with its error state, and
/// a fixed clock. Nothing program-wide is read or written through it.
struct TContexteEssai
{
    TOptionVRE VRE;
    TOptionCir Cir;
    QString DossierNetlist;
    TJournal Page;
    TErreur Erreurs;
    TRapportJournal Rapport{Page, Erreurs};

    /// The context, in the mode VRE holds (as the program's own is made).
    TContexteReseau Contexte()
    {
        return TContexteReseau{
            .VRE = VRE,
            .Rapport = Rapport,
            .Mode = TModeVRE(VRE.Mode),
            .Cir = Cir,
            .DossierNetlist = DossierNetlist,
            .Horloge = [] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); },
        };
    }
};

/// A document under construction.
class TDoc
{
public:
    TSchema S;

    TFilBus* Fil(TPoint A1, TPoint A2, int AFolio = 0, TTipeBusFil ATipe = fil)
    {
        auto* f = new TFilBus(A1, A2, ATipe, AFolio);
        S.ListF.Add(f);
        return f;
    }
    TFilBus* Bus(TPoint A1, TPoint A2, int AFolio = 0) { return Fil(A1, A2, AFolio, bus); }
    TJonction* Jonction(TPoint P, int AFolio = 0)
    {
        auto* j = new TJonction(P);
        j->SetFolio(AFolio);
        S.ListJ.Add(j);
        return j;
    }
    TLabele* Label(TPoint P, const QString& ATexte, int AFolio = 0)
    {
        auto* l = new TLabele(P, ATexte, la_sim, 300);
        l->SetFolio(AFolio);
        S.ListLa.Add(l);
        return l;
    }
    TEntreBus* Entree(TPoint A1, TPoint A2, const QString& ATexte, int AFolio = 0)
    {
        auto* e = new TEntreBus(A1, A2, ATexte, 2);
        e->SetFolio(AFolio);
        S.ListE.Add(e);
        return e;
    }
    /// A symbol without pins, with a footprint so that the footprint rule
    /// stays quiet.
    TSymbole* Symbole(const QString& ANom, TPoint AOrigine, int AFolio = 0, TSpecialDV ASpecial = sNone)
    {
        auto* s = new TSymbole();
        s->Origine = AOrigine;
        s->Champ[1].Text = ANom;
        s->Champ[3].Text = QStringLiteral("EMP");
        s->Champ[4].Text = QStringLiteral("EMPCMS");
        s->Divers.Special = ASpecial;
        s->SetFolio(AFolio);
        S.ListS.Add(s);
        return s;
    }
    static TBroche* Broche(TSymbole* S, const QString& ANum, TPoint APos, TGenreBroche AGenre = TGenreBroche::simpl,
                           TTypeBrocheF AF = neutre, TTypeBrocheE AE = analogique, TTypeBrocheT AT = tNone)
    {
        auto* b = new TBroche(ANum, APos, APos, APos, AGenre, droite, QStringLiteral("N"), 300, AF, AE, AT, prNone);
        S->LBr.Add(b);
        return b;
    }
    /// A two-pin part with pins 1 at AP1 and 2 at AP2.
    TSymbole* Dipole(const QString& ANom, TPoint AP1, TPoint AP2, int AFolio = 0, TSpecialDV ASpecial = sNone)
    {
        TSymbole* s = Symbole(ANom, AP1, AFolio, ASpecial);
        Broche(s, QStringLiteral("1"), AP1);
        Broche(s, QStringLiteral("2"), AP2);
        return s;
    }
    /// A one-pin supply named ANom whose pin lies at AP.
    TSymbole* Alim(const QString& ANom, TPoint AP, int AFolio = 0)
    {
        TSymbole* s = Symbole(ANom, AP, AFolio);
        Broche(s, QStringLiteral("1"), AP, TGenreBroche::alim);
        return s;
    }
};

}  // namespace reseau
