#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/mdiediteur.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "schematic/schema.h"

// Undo: whole copies of the document taken before each change. Undo puts the
// newest copy in place of the document; every reference into the old one
// (picked objects, work and highlight lists, the tools' feedback, the tool
// windows, whoever listens to SchemaRemplace) is dropped before it is freed.

void TChild::Sauver(const QString& AOp)
{
    auto copie = std::make_unique<TSchema>();
    Sch->DupliquerDans(*copie);
    // A sheet's copy leaves its views behind, yet they are saved with the
    // document: the snapshot keeps them, so an undo changes no saved view.
    for (int i = 0; i < Sch->ListFo.Count() && i < copie->ListFo.Count(); ++i)
        if (const TFolio* f = Sch->ListFo.Folio(i))
            if (TFolio* c = copie->ListFo.Folio(i))
                c->Vue = f->Vue;
    Annuler->SauverActuel(std::move(copie), AOp);
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActualiserBoutonAnnuler(true, Annuler->Legende());
    // A step is taken for a change: the document counts as modified from
    // here, whatever route the change came by. A key or a tool window never
    // passes the press that marks the drawing area's changes, and a close
    // after an unmarked change would end without asking.
    MarqueAvantSauver = {Annuler->Copie(0), Dirty, Sch->ParamT.VerifOK};
    FichierSale();
}

bool TChild::TerminerActionEnCours()
{
    if (Valide) {
        const TMode mode = Mode;
        if (!TerminerMode(false))
            return false;
        Mode = mode;
        const TDefinitionMode& d = DefinitionMode(mode);
        if (d.Curseur >= 0)
            SB->viewport()->setCursor(CurseurProgramme(d.Curseur));
    }
    // A block taken from this document (moved, deleted or written) still
    // references its objects: it lets them go, as the change may free them.
    OublierBlocTravail();
    return true;
}

TEtapeAnnulation::TEtapeAnnulation(TChild& AChild, const QString& AOp, bool AAbandonSeul)
    : FChild(AChild), FDirty(AChild.Dirty), FAbandonSeul(AAbandonSeul)
{
    FChild.Sauver(AOp);
    FCopie = FChild.GetAnnuler().Copie(0);
}

TEtapeAnnulation::~TEtapeAnnulation()
{
    // Only the step this guard took: a newer one (or an undo since) is not
    // its to drop.
    if (FConfirmee || !FCopie || FChild.GetAnnuler().Copie(0) != FCopie)
        return;
    try {
        if (FAbandonSeul)
            FChild.AbandonnerDernierSauver();
        else
            FChild.RestaurerDernierSauver(FDirty);
    } catch (...) {
        // A destructor may be running because of an error: a second one
        // must not end the program. The step stays; an undo restores it.
    }
}

void TChild::MenuEditionAnnuler(bool ATerminerModeAvant)
{
    const TMode mode = Mode;
    if (ATerminerModeAvant && !TerminerMode(false))
        return;
    if (Annuler->Valide()) {
        OublierReferencesSchema();
        std::unique_ptr<TSchema> ancien = std::move(Sch);
        Sch = Annuler->Annuler();
        // Undo gives back the drawing, not where the document is saved: a
        // snapshot taken before a Save As still holds the old name.
        Sch->FileName = ancien->FileName;
        ChangerFolioInfo(Sch->Dive.FActif);
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->InitTool(Sch.get(), true, true);
        emit SchemaRemplace(ancien.get(), Sch.get());
        ancien.reset();
        CalculerPageEcran();
        Rafraichir(true);
        FichierSale();
        ActualiserMenuEditionAnnuler();
    }
    Mode = mode;
}

void TChild::ViderSurbrillance()
{
    LSymBrille.Clear();
    LFilBrille.Clear();
    LJonBrille.Clear();
    LLabBrille.Clear();
    LEntBrille.Clear();
}

void TChild::OublierReferencesSchema()
{
    S1_mem = nullptr;
    F1_mem = nullptr;
    F2_mem = nullptr;
    J_mem = nullptr;
    B_mem = nullptr;
    E_mem = nullptr;
    L_mem = nullptr;
    T_mem = nullptr;
    DF_mem = nullptr;
    FS_mem = nullptr;
    DE_mem = nullptr;
    Dat_mem = nullptr;
    Dst_mem = nullptr;
    Dcb_mem = nullptr;
    Old_Dcb_mem = nullptr;
    Log_mem = nullptr;
    Zt_mem = nullptr;
    Zn_mem = nullptr;
    ModeCopierMEF.Modele = nullptr;
    ListT1.Clear();
    ListT2.Clear();
    ListT3.Clear();
    ListLiaisons.clear();
    LFil.Clear();
    // What a move noted of the wiring at its pick (indexes and addresses).
    Suiveurs.clear();
    FilsSurBrochesPrise.clear();
    LiaisonsPrise = TLiaisonsFeuille();
    LJon.Clear();
    LLab.Clear();
    ViderSurbrillance();
    OublierBlocTravail();
    // A feedback drawn from picked objects would read freed ones: the
    // repaint that follows draws the restored sheet alone.
    Retour = nullptr;
}
