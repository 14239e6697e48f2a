#pragma once

#include "schematic/contextereseau.h"

// The context the tracing, check and export benchmarks hand over: settings,
// journal page and error state of their own, so that a run touches nothing
// program-wide and the page can be emptied between iterations.
struct TContexteBanc
{
    TOptionVRE VRE;
    TJournal Page;
    TErreur Erreurs;
    TRapportJournal Rapport{Page, Erreurs};

    TContexteReseau Contexte() { return TContexteReseau{.VRE = VRE, .Rapport = Rapport}; }
};
