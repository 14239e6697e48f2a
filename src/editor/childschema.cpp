/*
 * Menu commands of the schematic window that act on many objects at once: they set field
 * visibility, font and placement across symbols, set pin-number display, remove or fill a sheet's
 * title block, and rebuild the frame. Most commands end with Rafraichir(false) and FichierSale().
 * Dialogs kept outside this window are reached through one static TService per signature, and a
 * command does nothing when its service is not Disponible(). Before anything is freed,
 * OublierReferencesSchema() must run, so the window holds no pointer into the objects about to go.
 * CopieAnnulation builds the snapshot that the frame command stores as its undo step.
 */
#include "editor/child.h"

#include "editor/annuler.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/dlgpolice.h"
#include "foundation/ui/executeurmodal.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"

#include "schematic/listsym.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QFileInfo>
#include <QUrl>

// The symbol-field commands of the schematic menu: visibility of a field on
// the active sheet, pin numbers on every sheet. They change the model at once
// and leave no undo step.

void TChild::MenuModifierChamp(int Ch, bool AVisible)
{
    // A field number that TTableauUn<TChamp, 8> rejects leaves the command without effect.
    if (!TTableauUn<TChamp, 8>::IndexValide(Ch))
        return;
    // Only symbols on the active sheet are changed; symbols on other sheets keep their own
    // visibility for this field.
    const int folio = Sch->Dive.FActif;
    for (int i = 0; i < Sch->ListS.Count(); ++i)
        if (TSymbole* s = Sch->ListS.GetSymbole(i); s && s->GetFolio() == folio)
            s->Champ[Ch].Visible = AVisible;
    Rafraichir(false);
    FichierSale();
}

// Unlike field visibility, the pin-number setting is applied to every symbol on every sheet.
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
    // The dialog starts from a fresh TPolice rather than any symbol's current font, so whatever
    // the user accepts replaces that field's font on every symbol.
    dlg.Police = TPolice{QString(), 300, 0, 0, 0};
    dlg.Afficher.OrientationV = true;
    dlg.Afficher.OrientationX = false;
    dlg.Afficher.Couleur = true;
    // Only fields 1 to 3 get a specific title; any other valid index keeps the dialog's own title,
    // which then also names the undo step.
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
    // The snapshot is taken only after OK, so a cancelled dialog leaves no undo step; the dialog
    // title becomes the step's name.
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
    // Without an explicit Yes, no symbol is touched.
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
    // An empty title block is reported, and nothing is asked or freed.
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

namespace {

/// "n Texte(s)", "n Dessin Dst(s)", "n Image(s)", one a line.
QString LignesCompte(int ATextes, int ADessins, int AImages)
{
    return QString::number(ATextes) + QStringLiteral(" Texte(s)") + u'\r' + QString::number(ADessins)
           + QStringLiteral(" Dessin Dst(s)") + u'\r' + QString::number(AImages) + QStringLiteral(" Image(s)");
}

}  // namespace

void TChild::MenuCartoucheIntegrer()
{
    const int folio = Sch->Dive.FActif;
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    // Only texts and Dst drawings whose NatureObjet is noNone are counted, which is the same
    // filter the moving loops below use.
    const int nbT = Sch->ListT.NbObjet(folio, noNone);
    const int nbD = Sch->ListDst.NbObjet(folio, noNone);
    const int nbL = Sch->ListLo.NombreObjet(folio);
    if (nbT + nbD + nbL == 0) {
        AfficherMessageDlg(QStringLiteral("Il n'y a aucun objet ( Texte, dessin Dst, ou image ) à") + u'\r'
                               + QStringLiteral("insérer au cartouche de cette feuille."),
                           mtInformation, mbOK, 0);
        return;
    }
    const QString question = QStringLiteral("Ajouter: ") + u'\r' + u'\r' + LignesCompte(nbT, nbD, nbL) + u'\r' + u'\r'
                             + QStringLiteral("au cartouche de cette feuille") + QStringLiteral(" ?");
    if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // The moved objects leave the document's lists: nothing may point at them.
    OublierReferencesSchema();
    // The frame graphics are rebuilt before the objects are moved, and after the references were
    // dropped.
    f->EffacerCadreRepere();
    f->CalculerCadreRepere();
    Sch->ListT.ConvertirTexteEnCartouche(folio);
    // Each loop walks backwards, because Extraire removes entry i and shifts only the entries
    // after it, which have already been visited; release() hands ownership to the title-block
    // list.
    for (int i = Sch->ListT.Count() - 1; i >= 0; --i)
        if (const TTexte* x = Sch->ListT.Texte(i); x && x->GetFolio() == folio && x->NatureObjet == noNone)
            f->LCartoucheTex.Add(Sch->ListT.Extraire(i).release());
    for (int i = Sch->ListDst.Count() - 1; i >= 0; --i)
        if (const TDessinDsT* x = Sch->ListDst.Dessin(i); x && x->GetFolio() == folio && x->NatureObjet == noNone)
            f->LCartoucheDst.Add(Sch->ListDst.Extraire(i).release());
    for (int i = Sch->ListLo.Count() - 1; i >= 0; --i)
        if (const TLogoDV* x = Sch->ListLo.Objet<TLogoDV>(i); x && x->Folio == folio)
            f->LCartoucheLog.Add(Sch->ListLo.Extraire(i).release());
    // The counts shown are the title block's totals afterwards, so they include objects it already
    // held before this command.
    AfficherMessageDlg(QStringLiteral("Le cartouche de cette feuille ( ") + Sch->TexteFolioPublic(folio)
                           + QStringLiteral(" )") + u' ' + QStringLiteral("contient maintenant") + QStringLiteral(": ")
                           + u'\r' + u'\r'
                           + LignesCompte(f->LCartoucheTex.Count(), f->LCartoucheDst.Count(), f->LCartoucheLog.Count()),
                       mtInformation, mbOK, 0);
    FichierSale();
    Rafraichir(false);
}

// ---- schematic-wide dialogs ----

TService<bool(TChild&)>& ServiceDialogueNumeroterSymbole()
{
    // A function-local static creates one service per signature on first use, and the same
    // instance is returned to every caller.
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
    // The dialog's result decides whether the window is repainted and marked modified; a false
    // result leaves both untouched.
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
    // Both conditions must hold for the document to count as changed: the dialog returns true and
    // also sets sale. Only then is the whole view shown again.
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
    // The dialog's return value is ignored here; only the sale flag decides whether the document
    // is marked modified.
    ServiceDialogueGestionnaireDeLien().Appeler(*this, sale);
    if (sale)
        FichierSale();
}

TService<bool(TChild&)>& ServiceDialogueEditerCartouche()
{
    static TService<bool(TChild&)> service;
    return service;
}

TService<bool(TChild&, TFolio&)>& ServiceDialogueCadreRepere()
{
    static TService<bool(TChild&, TFolio&)> service;
    return service;
}

void TChild::MenuCartoucheEditer()
{
    TFolio* f = Sch->FolioActif();
    // A missing active sheet gets the same "empty" message. Only texts are checked, so a title
    // block holding only drawings or images counts as empty here.
    if (!f || f->LCartoucheTex.Count() == 0) {
        AfficherMessageDlg(QStringLiteral("Le cartouche de ce folio est vide: ") + u'\r'
                               + QStringLiteral("Il n'y a donc rien à éditer."),
                           mtInformation, mbOK, 0);
        return;
    }
    if (!ServiceDialogueEditerCartouche().Disponible() || !ServiceDialogueEditerCartouche().Appeler(*this))
        return;
    Rafraichir(false);
    FichierSale();
}

void TChild::MenuCadreRepere()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    // The frame can be changed only on a sheet that uses a custom template.
    if (!f->ModelePerso) {
        AfficherMessageDlg(QStringLiteral("Pour modifier le cadre repère,") + u'\r'
                               + QStringLiteral("il faut utiliser un modèle personnalisé.") + u'\r' + u'\r'
                               + QStringLiteral("(Menu Fichier / Mise en page / Onglet Modèle)"),
                           mtWarning, mbOK, 0);
        return;
    }
    if (!ServiceDialogueCadreRepere().Disponible())
        return;
    // "Trait..." writes its style into the frame at once, before OK and even
    // when the dialog is then cancelled: the copy is taken before the dialog
    // opens and becomes the undo step once anything changed.
    auto copie = CopieAnnulation();
    const TTraitStyle styleCH = f->CH.Style;
    const TTraitStyle styleCG = f->CG.Style;
    const bool ok = ServiceDialogueCadreRepere().Appeler(*this, *f);
    // The undo step is skipped only when the dialog was cancelled and both line styles are still
    // equal to the values read before it opened.
    if (!ok && f->CH.Style == styleCH && f->CG.Style == styleCG)
        return;
    Annuler->SauverActuel(std::move(copie), QStringLiteral("Cadre repère"));
    ActualiserMenuEditionAnnuler();
    // The frame graphics are freed: nothing may keep pointing at them.
    OublierReferencesSchema();
    f->EffacerCadreRepere();
    f->CalculerCadreRepere();
    Rafraichir(false);
    FichierSale();
}

std::unique_ptr<TSchema> TChild::CopieAnnulation() const
{
    auto copie = std::make_unique<TSchema>();
    Sch->DupliquerDans(*copie);
    // Sheets are paired by index up to the shorter list, and each sheet's Vue is copied into the
    // snapshot, so an undo restores the view of each sheet as well.
    for (int i = 0; i < Sch->ListFo.Count() && i < copie->ListFo.Count(); ++i)
        if (const TFolio* f = Sch->ListFo.Folio(i))
            if (TFolio* c = copie->ListFo.Folio(i))
                c->Vue = f->Vue;
    return copie;
}

void TChild::MenuOuvrirRTF()
{
    // Looked for where the document's other files go: a document never saved
    // has none in the working folder.
    const QString rtf = FichierNommeDocument(Sch->FileName, QStringLiteral(".rtf"));
    // The name must exist and be a regular file; a folder with that name is ignored.
    if (!FichierExiste(rtf) || !QFileInfo(rtf).isFile())
        return;
    // The path is made absolute before it is turned into a file URL.
    ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(QFileInfo(rtf).absoluteFilePath()));
}

// Undoes the stored step through MenuEditionAnnuler(false) when the undo store is valid. When
// ADirty is false, the document is then marked unmodified.
void TChild::RestaurerDernierSauver(bool ADirty)
{
    if (!Annuler->Valide())
        return;
    MenuEditionAnnuler(false);
    if (!ADirty)
        FichierPropre();
}
