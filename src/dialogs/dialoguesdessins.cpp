#include "dialogs/dialoguesdessins.h"

#include "dialogs/dlg106.h"
#include "dialogs/dlg129.h"
#include "editor/child.h"
#include "foundation/ui/executeurmodal.h"
#include "model/dessin.h"
#include "schematic/schema.h"

#include <QCheckBox>

// The tools open these dialogs on their template (aPlacer) or on an object of
// the document (the modify modes, whose snapshot the dialog takes on OK in
// the window it belongs to).

void InstallerDialoguesDessins()
{
    ServiceDialogueDat().Installer([](TChild& AChild, TDessinDaT& ADat, TDlgActionMode AMode, bool& AAngleAuto) {
        TDlg106 dlg(&AChild);
        dlg.Dat = &ADat;
        dlg.ActionMode = AMode;
        dlg.AfficherAngleAuto = ADat.Tipe == dat_flV || ADat.Tipe == dat_flD;
        if (AMode != aPlacer)
            dlg.Sauver = [&AChild](const QString& AOp) { AChild.Sauver(AOp); };
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        AAngleAuto = dlg.CBAngle->isEnabled() && dlg.CBAngle->isChecked();
        return true;
    });
    ServiceDialogueLogo().Installer([](TChild& AChild, TLogoDV& ALogo, TDlgActionMode AMode) {
        TDlg129 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.Lo = &ALogo;
        dlg.ActionMode = AMode;
        if (AMode != aPlacer)
            dlg.Sauver = [&AChild](const QString& AOp) { AChild.Sauver(AOp); };
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
}
