/*
 * Plugs one dialog per sheet command into the editor's service points. Each installed lambda
 * builds its dialog on the stack with the window as owner, points it at the window's schematic,
 * runs it modally and answers whether it was accepted. The selection and new-sheet dialogs work on
 * a copy of the caller's choice and write it back only on acceptance, so a cancel leaves the
 * caller's value as it was. The other dialogs receive a callback that takes the window's undo
 * snapshot, and the insertion dialog also gets one that drops the last snapshot.
 */
#include "dialogs/dialoguesfeuilles.h"

#include "dialogs/dlg101.h"
#include "dialogs/dlg102.h"
#include "dialogs/dlg104.h"
#include "dialogs/dlg112.h"
#include "dialogs/dlg115.h"
#include "dialogs/dlg127.h"
#include "editor/child.h"
#include "editor/mdiediteur.h"
#include "foundation/ui/executeurmodal.h"

#include <QLabel>

namespace {

// Wraps the window's Sauver as the dialogs' snapshot callback. The lambda holds the window by
// reference, so it is good only while that window lives.
TSauverEditeur SauverDe(TChild& c)
{
    return [&c](const QString& op) { c.Sauver(op); };
}

}  // namespace

void InstallerDialoguesFeuilles()
{
    ServiceDialogueSelectionFolio().Installer([](TChild& c, TChoixFeuillesCommande& choix) {
        TDlg115 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.SetFolio = choix.SetFolio;
        dlg.AutoriserSelectionDeTous = choix.AutoriserSelectionDeTous;
        dlg.setWindowTitle(choix.Titre);
        // An empty Label1 in the choice keeps the dialog's own label text.
        if (!choix.Label1.isEmpty())
            dlg.Label1->setText(choix.Label1);
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        choix.SetFolio = dlg.SetFolio;
        return true;
    });
    ServiceDialogueNouveauFolio().Installer([](TChild& c, TOptionNouveauFolio& onf) {
        TDlg112 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.ActionMode = aPlacer;
        dlg.ONF = onf;
        dlg.SauverSchema = SauverDe(c);
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        onf = dlg.ONF;
        return true;
    });
    ServiceDialogueInsererFolio().Installer([](TChild& c) {
        TDlg102 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.SauverSchema = SauverDe(c);
        dlg.AbandonnerSauver = [&c] { c.AbandonnerDernierSauver(); };
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueRenommerFolio().Installer([](TChild& c) {
        TDlg101 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.ListFo = &c.Sch->ListFo;
        dlg.SauverSchema = SauverDe(c);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueMiseEnPage().Installer([](TChild& c) {
        TDlg104 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.SauverSchema = SauverDe(c);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceDialogueClasserFolio().Installer([](TChild& c) {
        TDlg127 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.SauverSchema = SauverDe(c);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
}
