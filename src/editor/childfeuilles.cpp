/*
 * Runs the Sheet menu commands of the editor window and the free functions that renumber, delete
 * and sort sheets. Dialogs are reached through TService objects, each a function-local static
 * returned by its accessor; a command checks Disponible, then Appeler, and on success refreshes
 * the sheet list and tools, repaints and marks the file changed. Every change of sheet index goes
 * through RenumeroterFeuilles, which applies an old-to-new index map to the objects of every
 * on-sheet list. SupprimerFeuilles and ClasserFeuilles build that map, then reshape ListFo and
 * call InitOrdreFolio.
 */
#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/mdiediteur.h"
#include "foundation/erreurs.h"
#include "foundation/messages.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/listesschema.h"
#include "schematic/schema.h"

#include <limits>
#include <type_traits>

// The Sheet menu: new, inserted, renamed, sorted, cleared, deleted and
// duplicated sheets. The dialogs belong to the dialogs layer, which installs
// them; clearing and deleting free objects, so every reference the window
// holds into the document is dropped and the tool windows refilled after.

namespace {

const QChar CR(u'\r');

template <class S>
S& ServiceStatique()
{
    // One instance per service type, created on first call. The three accessors that declare their
    // own static each get an instance of their own, even though they share a type.
    static S service;
    return service;
}

/// The public label of every member of a set, each after a line break.
QString LibellesDuSet(const TSchema& sch, const TSetFolio& set)
{
    QString t;
    // Indexes from 0 to FolioMaxParcouru are scanned, bound included; a selected index with no
    // sheet adds nothing.
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, set))
            if (const TFolio* f = sch.GetFolio(i))
                t += CR + f->TextePublic_DV();
    return t;
}

/// The sheet list rebuilt whatever it holds.
void ReconstruireListeFolio(TSchema* sch)
{
    // Without an MDI editor, nothing is rebuilt.
    if (IMDIEditeur* mdi = MDIEditeur()) {
        mdi->ForcerListeFolio();
        mdi->InitBtnListeFolio(sch, true);
    }
}

}  // namespace

TService<bool(TChild&, TChoixFeuillesCommande&)>& ServiceDialogueSelectionFolio()
{
    return ServiceStatique<TService<bool(TChild&, TChoixFeuillesCommande&)>>();
}

TService<bool(TChild&, TOptionNouveauFolio&)>& ServiceDialogueNouveauFolio()
{
    return ServiceStatique<TService<bool(TChild&, TOptionNouveauFolio&)>>();
}

TService<bool(TChild&)>& ServiceDialogueInsererFolio()
{
    static TService<bool(TChild&)> service;
    return service;
}

TService<bool(TChild&)>& ServiceDialogueRenommerFolio()
{
    static TService<bool(TChild&)> service;
    return service;
}

TService<bool(TChild&)>& ServiceDialogueClasserFolio()
{
    static TService<bool(TChild&)> service;
    return service;
}

void RenumeroterFeuilles(TSchema& ASch, const std::vector<int>& ANouveau)
{
    // ANouveau[i] is the new index of sheet i; an object whose sheet index falls outside [0, n) is
    // left alone. Logos keep their sheet in a Folio field, every other type goes through GetFolio
    // and SetFolio.
    const int n = int(ANouveau.size());
    PourChaqueListeSurFeuille([&](const auto& d) {
        using T = typename std::remove_cvref_t<decltype(d)>::TObjet;
        const TListObjet& liste = d.Dans(ASch);
        for (int i = 0; i < liste.Count(); ++i) {
            T* o = liste.template Objet<T>(i);
            if (!o)
                continue;
            if constexpr (std::is_same_v<T, TLogoDV>) {
                if (o->Folio >= 0 && o->Folio < n)
                    o->Folio = ANouveau[size_t(o->Folio)];
            } else {
                const int f = o->GetFolio();
                if (f >= 0 && f < n)
                    o->SetFolio(ANouveau[size_t(f)]);
            }
        }
    });
}

void SupprimerFeuilles(TSchema& ASch, const TSetFolio& ASet)
{
    // The objects of the deleted sheets go to an index no sheet has and are
    // freed together; the others move down by the number of deleted sheets
    // before theirs.
    const int n = ASch.ListFo.Count();
    // INT_MIN is never a sheet index and lies outside any [0, n), so objects marked with it stay
    // marked through any later renumbering. Example: with 5 sheets and {1, 3} selected, nouveau =
    // [0, C, 1, C, 2].
    constexpr int Corbeille = std::numeric_limits<int>::min();
    std::vector<int> nouveau(static_cast<size_t>(n));
    int d = 0;
    for (int j = 0; j < n; ++j)
        nouveau[size_t(j)] = FolioDansSet(j, ASet) ? (++d, Corbeille) : j - d;
    RenumeroterFeuilles(ASch, nouveau);
    // Each list is rebuilt without them in one pass, rather than erased from
    // one by one (a shift of the whole list for each object).
    PourChaqueListeSurFeuille([&](const auto& desc) {
        using T = typename std::remove_cvref_t<decltype(desc)>::TObjet;
        TListObjet& liste = desc.Dans(ASch);
        std::vector<TAncetre*> garder;
        std::vector<std::unique_ptr<TAncetre>> jeter;
        garder.reserve(size_t(liste.Count()));
        for (int i = 0; i < liste.Count(); ++i) {
            T* o = liste.template Objet<T>(i);
            int f = 0;
            if (o) {
                if constexpr (std::is_same_v<T, TLogoDV>)
                    f = o->Folio;
                else
                    f = o->GetFolio();
            }
            // A null entry is kept. jeter owns each removed object and frees it when the lambda
            // returns.
            if (o && f == Corbeille)
                jeter.emplace_back(liste[i]);
            else
                garder.push_back(liste[i]);
        }
        // A list with nothing to remove is left as it is.
        if (jeter.empty())
            return;
        liste.Clear();
        for (TAncetre* o : garder)
            liste.Add(o);
    });
    // Deleting from the highest index down keeps the indexes of the sheets still to delete valid.
    for (int j = n - 1; j >= 0; --j)
        if (nouveau[size_t(j)] == Corbeille)
            ASch.ListFo.FreeDelete(j);
    ASch.ListFo.InitOrdreFolio();
}

void ClasserFeuilles(TSchema& ASch, const TListObjet& AFutur)
{
    // AFutur gives the new order; each sheet's Ordre is its old index, so nouveau[old] = new.
    // Example: AFutur holding the sheets of Ordre 2, 0 and 1 gives nouveau = [1, 2, 0]. Sheets
    // that AFutur does not place keep their index.
    const int n = ASch.ListFo.Count();
    std::vector<int> nouveau(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        nouveau[size_t(i)] = i;
    for (int i = 0; i < AFutur.Count() && i < n; ++i)
        if (const auto* f = AFutur.Objet<TFolio>(i))
            if (const int o = f->Ordre(); o >= 0 && o < n)
                nouveau[size_t(o)] = i;
    RenumeroterFeuilles(ASch, nouveau);
    // The list in the new order, each sheet moved once to its place.
    std::vector<TAncetre*> ordre;
    ordre.reserve(size_t(n));
    for (int i = 0; i < AFutur.Count() && i < n; ++i)
        ordre.push_back(AFutur[i]);
    // ListFo is replaced only when AFutur supplies n sheets.
    if (int(ordre.size()) == n) {
        for (int i = 0; i < n; ++i)
            ASch.ListFo.SetItems(i, ordre[size_t(i)]);
    }
    ASch.ListFo.InitOrdreFolio();
    ASch.ActualiserTexteChamp();
}

void TChild::AbandonnerDernierSauver()
{
    if (!Annuler->Valide())
        return;
    // The dropped step counts as the marked one only if it is the copy MarqueAvantSauver recorded.
    const bool marqueDuPas = MarqueAvantSauver.Copie && Annuler->Copie(0) == MarqueAvantSauver.Copie;
    Annuler->AnnulerDernier();
    ActualiserMenuEditionAnnuler();
    // Nothing changed: the mark is as the dropped step found it.
    if (marqueDuPas && !MarqueAvantSauver.Dirty) {
        FichierPropre();
        Sch->ParamT.VerifOK = MarqueAvantSauver.VerifOK;
    }
    MarqueAvantSauver = {};
}

void TChild::MenuNouveauFolio()
{
    if (!Sch->AjouterFolioValide() || !ServiceDialogueNouveauFolio().Disponible())
        return;
    TOptionNouveauFolio onf;
    onf.Numero = Sch->NouveauNumeroFolio();
    // The default name counts the new sheet: with 3 sheets it is "Feuille 4".
    onf.Nom.Valeur = QStringLiteral("Feuille ") + QString::number(Sch->ListFo.Count() + 1);
    if (!ServiceDialogueNouveauFolio().Appeler(*this, onf))
        return;
    try {
        Sch->AjouterUnFolio(onf);
    } catch (const EDravolin& e) {
        // A template that cannot be read changed nothing: the step the dialog
        // recorded would undo nothing.
        AbandonnerDernierSauver();
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
        return;
    }
    Sch->ActualiserNumeroFolio();
    ReconstruireListeFolio(Sch.get());
    // The new sheet is the last in the list, so the window switches to it.
    ChangerFolio(Sch->ListFo.Count() - 1);
    Rafraichir(true);
    FichierSale();
}

void TChild::MenuInsererFolio()
{
    if (!Sch->AjouterFolioValide() || !ServiceDialogueInsererFolio().Disponible())
        return;
    if (!ServiceDialogueInsererFolio().Appeler(*this))
        return;
    ReconstruireListeFolio(Sch.get());
    // The window switches again to whatever sheet is active once the dialog returns.
    ChangerFolio(Sch->Dive.FActif);
    Rafraichir(true);
    FichierSale();
}

void TChild::MenuChangerNomFolio()
{
    if (!ServiceDialogueRenommerFolio().Disponible() || !ServiceDialogueRenommerFolio().Appeler(*this))
        return;
    ReconstruireListeFolio(Sch.get());
    Rafraichir(false);
    FichierSale();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, true);
}

void TChild::MenuClasserFolio()
{
    if (!ServiceDialogueClasserFolio().Disponible() || !ServiceDialogueClasserFolio().Appeler(*this))
        return;
    // The objects moved with their sheets: what the window picked or
    // highlighted may now stand on another sheet.
    OublierReferencesSchema();
    ReconstruireListeFolio(Sch.get());
    Rafraichir(true);
    FichierSale();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, true);
}

void TChild::MenuEffacerFolio()
{
    if (!ServiceDialogueSelectionFolio().Disponible())
        return;
    TChoixFeuillesCommande choix;
    choix.Titre = QStringLiteral("Effacer une feuille");
    if (!ServiceDialogueSelectionFolio().Appeler(*this, choix))
        return;
    const QString question = QStringLiteral("Tous les objets des feuilles: ") + LibellesDuSet(*Sch, choix.SetFolio) + CR
                             + QStringLiteral("vont être éffacés.") + CR + CR + QStringLiteral("Poursuivre  ?");
    if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // The snapshot is taken before any reference is dropped or any object freed.
    Sauver(QStringLiteral("Effacer une feuille"));
    // The objects are freed: nothing may point at them any more.
    OublierReferencesSchema();
    // Only selected indexes that hold a sheet are cleared.
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, choix.SetFolio) && Sch->FolioValide(i))
            Sch->EffacerUnFolio(i);
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, true);
    Rafraichir(true);
    FichierSale();
}

void TChild::MenuSupprimerFolio()
{
    if (!ServiceDialogueSelectionFolio().Disponible())
        return;
    TChoixFeuillesCommande choix;
    choix.Titre = QStringLiteral("Supprimer une feuille");
    // The dialog does not allow selecting every sheet for deletion.
    choix.AutoriserSelectionDeTous = false;
    if (!ServiceDialogueSelectionFolio().Appeler(*this, choix))
        return;
    const QString question = QStringLiteral("Toutes les feuilles suivantes: ") + CR
                             + LibellesDuSet(*Sch, choix.SetFolio) + CR + CR + QStringLiteral("vont être supprimées.")
                             + CR + CR + QStringLiteral("Poursuivre  ?");
    if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    Sauver(QStringLiteral("Supprimer une feuille"));
    OublierReferencesSchema();
    SupprimerFeuilles(*Sch, choix.SetFolio);
    // The active sheet may be gone, so the window goes to the first sheet.
    ChangerFolio(0);
    ReconstruireListeFolio(Sch.get());
    FichierSale();
}

void TChild::MenuDupliquerFolio()
{
    if (!ServiceDialogueSelectionFolio().Disponible() || !Sch->FolioActif())
        return;
    TChoixFeuillesCommande choix;
    choix.Titre = QStringLiteral("Dupliquer cette feuille sur");
    choix.Label1 = QStringLiteral("Feuille(s) cible(s):");
    if (!ServiceDialogueSelectionFolio().Appeler(*this, choix))
        return;
    const int actif = Sch->Dive.FActif;
    // The active sheet is the source, so it is taken out of the targets and the user is told.
    if (FolioDansSet(actif, choix.SetFolio)) {
        EnleverFolioDuSet(actif, choix.SetFolio);
        AfficherMessageDlg(QStringLiteral("Une feuille ne peut être dupliquée sur elle même.") + CR
                               + Sch->FolioActif()->TextePublic_DV() + QStringLiteral(": ")
                               + QStringLiteral("Cette feuille est retirée de la sélection."),
                           mtInformation, mbOK, 0);
    }
    // Targets that already hold objects are listed in a warning, and the user may still stop here.
    TSetFolio pleines;
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, choix.SetFolio) && Sch->FolioValide(i) && !Sch->FolioVide(i))
            AjouterFolioAuSet(i, pleines);
    if (NbFolioDansSet(pleines) > 0) {
        const QString question = QStringLiteral("Certaines feuilles cibles ne sont pas vide: ( ")
                                 + TexteSetFolio(pleines, 0, Sch->ListFo.Count()) + QStringLiteral(" )") + CR + CR + CR
                                 + QStringLiteral("Poursuivre  ?");
        if (AfficherMessageDlg(question, mtWarning, mbYesNo, 0) != mrYes)
            return;
    }
    // Targets beyond the document are left out.
    TSetFolio cibles;
    // Only targets that hold a sheet are passed to DupliquerTout.
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, choix.SetFolio) && Sch->FolioValide(i))
            AjouterFolioAuSet(i, cibles);
    Sch->DupliquerTout(actif, cibles);
    FichierSale();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, false);
}
