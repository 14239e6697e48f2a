/*
 * Installs the placing dialogs for texts, text zones, notes and line styles. Each is built per use
 * on the editor window and run modally on the caller's template. None of them is given a snapshot
 * callback. The style dialog works on a copy of the caller's style with every style section shown,
 * and writes the copy back only on acceptance.
 */
#include "dialogs/dialoguestextes.h"

#include "dialogs/dlg105.h"
#include "dialogs/dlg108qv.h"
#include "dialogs/dlg131.h"
#include "dialogs/dlgnote.h"
#include "editor/child.h"
#include "foundation/ui/executeurmodal.h"

// The placing commands open their dialog on the window's template (aPlacer):
// the dialogs keep their own state, the window then places copies.

void InstallerDialoguesTextes()
{
    ServiceDialogueTexte().Installer([](TChild& AChild, TTexte& ATexte) {
        TDlg105 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.T = &ATexte;
        dlg.ActionMode = aPlacer;
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueZoneTexte().Installer([](TChild& AChild, TZoneTexte& AZone) {
        TDlg131 dlg(&AChild);
        dlg.Zt = &AZone;
        dlg.ActionMode = aPlacer;
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueNote().Installer([](TChild& AChild, TZoneNote& ANote) {
        TDlgNote dlg(&AChild);
        dlg.Zn = &ANote;
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueStyle().Installer([](TChild& AChild, TTraitStyle& AStyle) {
        TDlg108QV dlg(&AChild);
        dlg.ActionMode = aPlacer;
        dlg.Sch = AChild.Sch.get();
        // The dialog edits its own copy; the caller's style is replaced only after OK.
        dlg.Style = AStyle;
        dlg.Show_Interieur = true;
        dlg.Show_StyleR = true;
        dlg.Show_StyleL = true;
        dlg.Show_AlwayEpaisseur = true;
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        AStyle = dlg.Style;
        return true;
    });
}
