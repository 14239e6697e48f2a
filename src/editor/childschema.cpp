#include "editor/child.h"

#include "editor/annuler.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/dlgpolice.h"
#include "foundation/ui/executeurmodal.h"
#include "model/folio.h"

#include "schematic/listsym.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

// The symbol-field commands of the schematic menu: visibility of a field on
// the active sheet, pin numbers on every sheet. They change the model at once
// and leave no undo step.

void TChild::MenuModifierChamp(int Ch, bool AVisible)
{
    if (!TTableauUn<TChamp, 8>::IndexValide(Ch))
        return;
    const int folio = Sch->Dive.FActif;
    for (int i = 0; i < Sch->ListS.Count(); ++i)
        if (TSymbole* s = Sch->ListS.GetSymbole(i); s && s->GetFolio() == folio)
            s->Champ[Ch].Visible = AVisible;
    Rafraichir(false);
    FichierSale();
}

void TChild::MenuModifierBrocheNum(bool AVisible)
{
    for (int i = 0; i < Sch->ListS.Count(); ++i)
        if (TSymbole* s = Sch->ListS.GetSymbole(i))
            s->Divers.AfficherNumeroBroche = AVisible;
    FichierSale();
    Rafraichir(false);
}

void TChild::MenuModifierStyleChamp(int ch)
{
    if (!TTableauUn<TChamp, 8>::IndexValide(ch))
        return;
    TDlgPolice dlg(this, Options.Couleur[0], 400);
    dlg.Police = TPolice{QString(), 300, 0, 0, 0};
    dlg.Afficher.OrientationV = true;
    dlg.Afficher.OrientationX = false;
    dlg.Afficher.Couleur = true;
    switch (ch) {
    case 1:
        dlg.setWindowTitle(QStringLiteral("Modifier tous les noms"));
        break;
    case 2:
        dlg.setWindowTitle(QStringLiteral("Modifier toutes les valeurs"));
        break;
    case 3:
        dlg.setWindowTitle(QStringLiteral("Modifier toutes les empreintes"));
        break;
    default:
        break;
    }
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    Sauver(dlg.windowTitle());
    for (int i = 0; i < Sch->ListS.Count(); ++i)
        if (TSymbole* s = Sch->ListS.GetSymbole(i))
            s->Champ[ch].Police = dlg.Police;
    Rafraichir(false);
    FichierSale();
}

void TChild::MenuRepositionnerChamp()
{
    const QString question = QStringLiteral("Repositionner TOUS les champs de TOUS les symboles ?") + u'\r' + u'\r'
                             + QStringLiteral("( Les champs seront placés dessous les symboles.)");
    if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    for (int i = 0; i < Sch->ListS.Count(); ++i)
        if (TSymbole* s = Sch->ListS.GetSymbole(i))
            s->PlacerChampDessous();
    Rafraichir(false);
    FichierSale();
}

void TChild::MenuCartoucheSupprimer()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    if (f->CartoucheVide()) {
        AfficherMessageDlg(QStringLiteral("Le cartouche de ce folio est vide: ") + u'\r'
                               + QStringLiteral("Il n'y a donc rien à supprimer."),
                           mtInformation, mbOK, 0);
        return;
    }
    if (AfficherMessageDlg(QStringLiteral("Supprimer le cartouche existant ?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // Title-block objects are freed: nothing may point at them any more.
    OublierReferencesSchema();
    f->EffacerCartouche();
    Rafraichir(false);
    FichierSale();
}

// ---- schematic-wide dialogs ----

TService<bool(TChild&)>& ServiceDialogueNumeroterSymbole()
{
    static TService<bool(TChild&)> service;
    return service;
}

TService<bool(TChild&)>& ServiceDialogueNumeroterLabel()
{
    static TService<bool(TChild&)> service;
    return service;
}

TService<bool(TChild&, bool&)>& ServiceDialogueModifierSchema()
{
    static TService<bool(TChild&, bool&)> service;
    return service;
}

TService<bool(TChild&, bool&)>& ServiceDialogueGestionnaireDeLien()
{
    static TService<bool(TChild&, bool&)> service;
    return service;
}

void TChild::MenuNumeroterSymbole()
{
    if (!ServiceDialogueNumeroterSymbole().Disponible() || !ServiceDialogueNumeroterSymbole().Appeler(*this))
        return;
    Rafraichir(false);
    FichierSale();
}

void TChild::MenuNumeroterLabel()
{
    if (!ServiceDialogueNumeroterLabel().Disponible() || !ServiceDialogueNumeroterLabel().Appeler(*this))
        return;
    Rafraichir(false);
    FichierSale();
}

void TChild::MenuModifierSchema()
{
    if (!ServiceDialogueModifierSchema().Disponible())
        return;
    bool sale = false;
    if (!ServiceDialogueModifierSchema().Appeler(*this, sale) || !sale)
        return;
    FichierSale();
    Btn_VueEntier();
}

void TChild::MenuGestionnaireDeLien()
{
    if (!ServiceDialogueGestionnaireDeLien().Disponible())
        return;
    bool sale = false;
    ServiceDialogueGestionnaireDeLien().Appeler(*this, sale);
    if (sale)
        FichierSale();
}

void TChild::RestaurerDernierSauver(bool ADirty)
{
    if (!Annuler->Valide())
        return;
    MenuEditionAnnuler(false);
    if (!ADirty)
        FichierPropre();
}
