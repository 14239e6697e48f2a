#pragma once

// The program-wide state around a test.
//
// The program keeps some state for its whole run: the options, the folder
// settings, the rule-check options, the global journal and its error state,
// the drawing settings, and the replaceable services. A test that changes any
// of it derives its fixture from TEtatProgrammeTest (or holds a
// TEtatProgramme): each test then starts from the state the program starts
// with, and whatever it changed is put back when it ends.
//
// The state of a library is handled only in the test executables that link
// it: the build defines DRAVOLIN_TEST_MODELE, DRAVOLIN_TEST_SCHEMA and
// DRAVOLIN_TEST_UI for them.

#include "foundation/couleursperso.h"
#include "foundation/dlgactionmode.h"
#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/service.h"
#include "foundation/version.h"
#include "support/gardevaleur.h"

#if defined(DRAVOLIN_TEST_MODELE)
#include "model/paramcanvas.h"
#include "model/policeabsente.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#endif
#if defined(DRAVOLIN_TEST_SCHEMA)
#include "schematic/dessinsymbole.h"
#endif
#if defined(DRAVOLIN_TEST_UI)
#include "foundation/ui/servicesshell.h"
#endif

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

/// Every program-wide state of the linked libraries, taken back to its
/// start-up value while it lives and restored afterwards. The global journal's
/// report is emptied on both ends (its window and editor window come back).
class TEtatProgramme
{
public:
    TEtatProgramme()
    {
        for (IServiceRemplacable* s : ServicesEnregistres())
            s->Restaurer();
        Journal.DefinirAffichage(nullptr);
        Journal.Child = nullptr;
        Journal.EffacerTout();
#if defined(DRAVOLIN_TEST_MODELE)
        ListePoliceAbsente.Vider();  // its entries point into documents that go with the test
#endif
    }
    ~TEtatProgramme()
    {
#if defined(DRAVOLIN_TEST_MODELE)
        ListePoliceAbsente.Vider();
#endif
        Journal.DefinirAffichage(nullptr);
        Journal.EffacerTout();
        Journal.Child = FChildJournal;
        Journal.DefinirAffichage(FAffichageJournal);
        FRestaurerServices();
    }
    TEtatProgramme(const TEtatProgramme&) = delete;
    TEtatProgramme& operator=(const TEtatProgramme&) = delete;

private:
    std::function<void()> FRestaurerServices = MemoriserServices();
    IChildJournal* FChildJournal = Journal.Child;
    IAffichageJournal* FAffichageJournal = Journal.Affichage();
    TGardeValeur<TErreur> FErreur{Erreur, TErreur()};
    TGardeValeur<TOption> FOptionsDefaut{OptionsDefaut};
    TGardeValeur<TOption> FOptions{Options, OptionsDefaut};
    TGardeValeur<TOptionVRE> FOptionVRE{OptionVRE, TOptionVRE()};
    TGardeValeur<TOptionDossier> FOptionDossier{OptionDossier, TOptionDossier()};
    TGardeValeur<TOptionDossier> FOptionDossierDefaut{OptionDossierDefaut, TOptionDossier()};
    TGardeValeur<TVersionLogiciel> FVersion{VersionLogiciel};
    TGardeValeur<TPolice> FPoliceDefaut{PoliceDefaut, PoliceDefautConst};
    TGardeValeur<bool> FNePlusDemanderPolice{NePlusDemanderPoliceSymbole, false};
    TGardeValeur<TReglagesPointille> FReglagesPointille{ReglagesPointille, TReglagesPointille()};
    TGardeValeur<QString> FFichierCouleurPerso{FichierCouleurPerso, QString()};
    TGardeValeur<bool> FPlacerDansCartouche{PlacerDansCartouche, false};
#if defined(DRAVOLIN_TEST_MODELE)
    TGardeValeur<TParamCanvas> FParamCanvas{ParamCanvas, TParamCanvas()};
    TGardeValeur<std::array<QString, 15>> FTextesMemorises{TextesMemorises, {}};
    TGardeValeur<uint8_t> FFormeLigneZoneTexte{FormeLigneZoneTexte, 1};
#endif
#if defined(DRAVOLIN_TEST_SCHEMA)
    TGardeValeur<TParamSymbole> FParamSymbole{ParamSymbole, TParamSymbole()};
#endif
#if defined(DRAVOLIN_TEST_UI)
    struct TGardeLangue
    {
        int Langue = LangueActive();
        TGardeLangue() { DefinirLangueActive(1); }
        ~TGardeLangue() { DefinirLangueActive(Langue); }
    } FLangue;
#endif
};

/// The fixture of the tests that change program-wide state.
class TEtatProgrammeTest : public ::testing::Test
{
protected:
    TEtatProgramme EtatProgramme;
};
