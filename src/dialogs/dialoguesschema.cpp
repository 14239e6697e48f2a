/*
 * Installs the schematic-wide dialogs. Most of them reach the editor window through a
 * TEditeurChild adapter made on the stack for the one modal run. The adapter records the window's
 * modified mark just before each snapshot, so a restore puts that mark back along with the
 * snapshot. Dialogs that report a changed file hand it back through the caller's flag whatever the
 * answer. The title-block dialog needs an active sheet and answers false without one.
 */
#include "dialogs/dialoguesschema.h"

#include "dialogs/dlg113.h"
#include "dialogs/dlg122.h"
#include "dialogs/dlg123.h"
#include "dialogs/dlg124.h"
#include "dialogs/dlg133.h"
#include "dialogs/dlg162.h"
#include "dialogs/editeurschema.h"
#include "editor/child.h"
#include "foundation/ui/executeurmodal.h"
#include "model/folio.h"
#include "schematic/schema.h"

namespace {

/// The editor window as the dialogs see it; it remembers the modified mark
/// of the moment of the snapshot, which a restore puts back.
class TEditeurChild final : public IEditeurSchema
{
public:
    explicit TEditeurChild(TChild& AChild) : C(AChild) {}

    // Dirty is read before Sauver so the value kept is the mark as it stood when the snapshot was
    // asked for. A restore with no snapshot taken passes false.
    void Sauver(const QString& AOperation) override
    {
        DirtyAvant = C.Dirty;
        C.Sauver(AOperation);
    }
    void RestaurerSauvegarde() override { C.RestaurerDernierSauver(DirtyAvant); }
    // Lets a dialog make the window drop its references into the document.
    void OublierReferences() override { C.OublierReferencesDocument(); }

private:
    TChild& C;
    bool DirtyAvant = false;
};

}  // namespace

void InstallerDialoguesSchema()
{
    ServiceDialogueNumeroterSymbole().Installer([](TChild& c) {
        TEditeurChild editeur(c);
        TDlg113 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.Editeur = &editeur;
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueNumeroterLabel().Installer([](TChild& c) {
        TEditeurChild editeur(c);
        TDlg133 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.Editeur = &editeur;
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueModifierSchema().Installer([](TChild& c, bool& sale) {
        TEditeurChild editeur(c);
        TDlg122 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.Editeur = &editeur;
        const bool ok = ExecuterModal(dlg) == QDialog::Accepted;
        // The caller's flag is set on a cancel too, from the dialog's own FichierSale.
        sale = dlg.FichierSale;
        return ok;
    });
    ServiceDialogueEditerCartouche().Installer([](TChild& c) {
        TFolio* f = c.Sch->FolioActif();
        // With no active sheet no dialog opens.
        if (!f)
            return false;
        TDlg123 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.LCartoucheTex = &f->LCartoucheTex;
        // This dialog works on the sheet's title-block list in place and takes its snapshot
        // through the window directly.
        dlg.SauverSchema = [&c](const QString& op) { c.Sauver(op); };
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueCadreRepere().Installer([](TChild& c, TFolio& f) {
        // The window holds the undo copy itself: the dialog takes none.
        TDlg124 dlg(&c);
        dlg.F = &f;
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueGestionnaireDeLien().Installer([](TChild& c, bool& sale) {
        TEditeurChild editeur(c);
        TDlg162 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.Editeur = &editeur;
        const bool ok = ExecuterModal(dlg) == QDialog::Accepted;
        sale = dlg.FichierSale;
        return ok;
    });
}
