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
// it: the build defines DRAVOLIN_TEST_MODELE, DRAVOLIN_TEST_SCHEMA,
// DRAVOLIN_TEST_UI, DRAVOLIN_TEST_EDITEUR, DRAVOLIN_TEST_DIALOGUES and
// DRAVOLIN_TEST_SHELL for them.
//
// Every mutable variable at namespace scope of src/ is listed below, with how
// TEtatProgramme handles it; scripts/check-globals.py (ctest "globals") fails
// when one is missing from the list or the list names one that is gone.
// etat-programme: debut
// src/foundation/champs.cpp: ReleveTextesReserves - null outside a save, put back by each TReleveTextesReserves
// src/foundation/champs.h: ListeChamps - emptied, restored
// src/foundation/couleursperso.h: FichierCouleurPerso - emptied, restored
// src/foundation/dlgactionmode.h: PlacerDansCartouche - false, restored
// src/foundation/dossiers.h: OptionDossier - defaults, restored
// src/foundation/dossiers.h: OptionDossierDefaut - defaults, restored
// src/foundation/incidentsreglages.cpp: IncidentsReglages - forgotten on both ends (OublierIncidentsReglages)
// src/foundation/journal.h: Erreur - cleared, restored
// src/foundation/journal.h: Journal - emptied on both ends, its window and editor window restored
// src/foundation/option.h: Options - the defaults, restored
// src/foundation/option.h: OptionsDefaut - kept, restored
// src/foundation/option.h: OptionVRE - defaults, restored
// src/foundation/police.h: NePlusDemanderPoliceSymbole - false, restored
// src/foundation/police.h: PoliceDefaut - PoliceDefautConst, restored
// src/foundation/police.h: ReglagesPointille - defaults, restored
// src/foundation/quandlibre.cpp: FileRapports - its marks go with their scopes, its reports with their windows
// src/foundation/stringlistfile.cpp: LongueurMax - the limit kept and restored (DefinirLongueurLigneMax)
// src/foundation/version.h: VersionLogiciel - kept, restored
// src/foundation/ui/htmljournal.h: HTMLJournal - null, restored
// src/foundation/ui/servicesshell.cpp: FLangue - French (DefinirLangueActive(1)), restored
// src/foundation/ui/wait.h: Wait - null, restored
// src/model/bezier.h: TabBezier - zeroed, restored
// src/model/graphique.cpp: MemoireMax - the limit kept and restored (DefinirMemoireMaxImages)
// src/model/graphique.cpp: MemoireOccupee - follows the decoded pictures alive, which go with the test's documents
// src/model/graphique.cpp: MemoireSignalee - cleared by the freeing of a loaded picture, as the test's documents go
// src/model/page.cpp: FAucuneImprimante - no probe yet (DefinirEtatImprimante), restored
// src/model/page.cpp: FResolution - no probe yet (DefinirEtatImprimante), restored
// src/model/paramcanvas.h: ParamCanvas - defaults, restored
// src/model/policeabsente.h: ListePoliceAbsente - emptied on both ends
// src/model/texte.h: TextesMemorises - emptied, restored
// src/model/zonetexte.h: FormeLigneZoneTexte - 1, restored
// src/schematic/dessinsymbole.h: ParamSymbole - defaults, restored
// src/editor/child.h: EtatEditeur - a fresh one, the old one moved back
// src/editor/child.h: MarqueVRE - zeroed, restored
// src/editor/dessinecran.cpp: CacheSvg - emptied on both ends (ViderCacheSvgEcran)
// src/dialogs/dessincomposant.h: EtatDessinComposant - defaults, restored
// src/dialogs/dlg100.cpp: Instance - an instance the test left is freed
// src/dialogs/dlg120.cpp: Instance - an instance the test left is freed (LibererDlg120)
// src/dialogs/dlg135.cpp: Instance135 - an instance the test left is freed
// src/shell/envoimail.h: OptionEnvoiMail - defaults, restored
// src/shell/envoimail.h: OptionServeurSMTP - defaults, restored
// src/shell/envoimail.h: TransportSMTP - defaults, restored
// src/shell/etatprogramme.h: PremierClicOuvreDernier - true, restored
// src/shell/etatprogramme.h: SauverBarresEnSortie - true, restored
// src/shell/ftrad.h: FTrad - null, restored
// src/shell/miseajour.h: TransportMAJ - defaults, restored
// etat-programme: fin

#include "foundation/couleursperso.h"
#include "foundation/dlgactionmode.h"
#include "foundation/dossiers.h"
#include "foundation/incidentsreglages.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/service.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "support/gardevaleur.h"

#include "foundation/champs.h"

#if defined(DRAVOLIN_TEST_MODELE)
#include "model/bezier.h"
#include "model/graphique.h"
#include "model/page.h"
#include "model/paramcanvas.h"
#include "model/policeabsente.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#endif
#if defined(DRAVOLIN_TEST_SCHEMA)
#include "schematic/dessinsymbole.h"
#endif
#if defined(DRAVOLIN_TEST_UI)
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/wait.h"
#endif
#if defined(DRAVOLIN_TEST_EDITEUR)
#include "editor/child.h"
#include "editor/dessinecran.h"
#endif
#if defined(DRAVOLIN_TEST_DIALOGUES)
#include "dialogs/dessincomposant.h"
#include "dialogs/dlg100.h"
#include "dialogs/dlg120.h"
#include "dialogs/dlg135.h"
#endif
#if defined(DRAVOLIN_TEST_SHELL)
#include "shell/envoimail.h"
#include "shell/etatprogramme.h"
#include "shell/ftrad.h"
#include "shell/miseajour.h"
#endif

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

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
        OublierIncidentsReglages();
#if defined(DRAVOLIN_TEST_MODELE)
        ListePoliceAbsente.Vider();  // its entries point into documents that go with the test
        DefinirEtatImprimante(0, false);
#endif
#if defined(DRAVOLIN_TEST_EDITEUR)
        ViderCacheSvgEcran();
#endif
    }
    ~TEtatProgramme()
    {
#if defined(DRAVOLIN_TEST_DIALOGUES)
        if (Dlg100Instance() != FDlg100)
            delete Dlg100Instance();
        if (Dlg135Instance() != FDlg135)
            delete Dlg135Instance();
        LibererDlg120();
#endif
#if defined(DRAVOLIN_TEST_EDITEUR)
        ViderCacheSvgEcran();
        EtatEditeur = std::move(FEtatEditeur);
#endif
#if defined(DRAVOLIN_TEST_MODELE)
        ListePoliceAbsente.Vider();
        DefinirEtatImprimante(FImprimante.first, FImprimante.second);
        DefinirMemoireMaxImages(FMemoireMaxImages);
#endif
        DefinirLongueurLigneMax(FLongueurLigneMax);
        OublierIncidentsReglages();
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
    TGardeValeur<TListeChamps> FListeChamps{ListeChamps, TListeChamps()};
    qsizetype FLongueurLigneMax = LongueurLigneMax();
#if defined(DRAVOLIN_TEST_MODELE)
    TGardeValeur<TParamCanvas> FParamCanvas{ParamCanvas, TParamCanvas()};
    TGardeValeur<std::array<QString, 15>> FTextesMemorises{TextesMemorises, {}};
    TGardeValeur<uint8_t> FFormeLigneZoneTexte{FormeLigneZoneTexte, 1};
    TGardeValeur<TTabBezier> FTabBezier{TabBezier, TTabBezier{}};
    qint64 FMemoireMaxImages = MemoireMaxImages();
    std::pair<int, bool> FImprimante{ResolutionImprimante(), AucuneImprimanteConnectee()};
#endif
#if defined(DRAVOLIN_TEST_SCHEMA)
    TGardeValeur<TParamSymbole> FParamSymbole{ParamSymbole, TParamSymbole()};
#endif
#if defined(DRAVOLIN_TEST_EDITEUR)
    TGardeValeur<TMarqueVRE> FMarqueVRE{MarqueVRE, TMarqueVRE()};
    TEtatEditeur FEtatEditeur = std::exchange(EtatEditeur, TEtatEditeur());
#endif
#if defined(DRAVOLIN_TEST_DIALOGUES)
    TGardeValeur<TEtatDessinComposant> FEtatDessinComposant{EtatDessinComposant, TEtatDessinComposant()};
    TDlg100* FDlg100 = Dlg100Instance();
    TDlg135* FDlg135 = Dlg135Instance();
#endif
#if defined(DRAVOLIN_TEST_SHELL)
    TGardeValeur<TOptionEnvoiMail> FOptionEnvoiMail{OptionEnvoiMail, TOptionEnvoiMail()};
    TGardeValeur<TOptionServeurSMTP> FOptionServeurSMTP{OptionServeurSMTP, TOptionServeurSMTP()};
    TGardeValeur<TTransportSMTP> FTransportSMTP{TransportSMTP, TTransportSMTP()};
    TGardeValeur<TTransportMAJ> FTransportMAJ{TransportMAJ, TTransportMAJ()};
    TGardeValeur<bool> FPremierClic{PremierClicOuvreDernier, true};
    TGardeValeur<bool> FSauverBarres{SauverBarresEnSortie, true};
    TGardeValeur<TFTrad*> FFTrad{FTrad, nullptr};
#endif
#if defined(DRAVOLIN_TEST_UI)
    TGardeValeur<TWait*> FWait{Wait, nullptr};
    TGardeValeur<THTMLJournal*> FHTMLJournal{HTMLJournal, nullptr};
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
