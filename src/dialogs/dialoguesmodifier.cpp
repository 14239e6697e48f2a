/*
 * Installs the modify mode's dialogs. Each is a lambda that builds its dialog per use on the
 * editor window, points it at the object the caller passes, runs it modally and answers whether it
 * was accepted. Most receive a snapshot callback bound to the window. The symbol dialog instead
 * reports through an adapter over the window, made on the lambda's stack. Choices a dialog fills
 * in, such as the drawing style or the symbol's refresh flag, go back through the caller's
 * structures after the dialog closes, and the stimuli dialog answers nothing.
 */
#include "dialogs/dialoguesmodifier.h"

#include "dialogs/childdialogue.h"
#include "dialogs/dlg105.h"
#include "dialogs/dlg106.h"
#include "dialogs/dlg108qv.h"
#include "dialogs/dlg109.h"
#include "dialogs/dlg129.h"
#include "dialogs/dlg131.h"
#include "dialogs/dlg136.h"
#include "dialogs/dlgnote.h"
#include "editor/child.h"
#include "editor/dialoguesmodifier.h"
#include "editor/mdiediteur.h"
#include "foundation/ui/executeurmodal.h"
#include "model/dessin.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QRadioButton>

// The modify mode's dialogs on an object of the window's document: each is
// made per use with the window as owner, works on the object itself and
// takes the window's undo snapshot before its change.

namespace {

/// The editor window as the symbol dialog reports to it.
class TChildDialogueEditeur final : public IChildDialogue
{
public:
    // Forwards each IChildDialogue call to the window it holds by reference. It lives on the
    // symbol lambda's stack, so it is valid only while that dialog runs.
    explicit TChildDialogueEditeur(TChild& AChild) : C(AChild) {}
    void Sauver(const QString& AOperation) override { C.Sauver(AOperation); }
    void FichierSale() override { C.FichierSale(); }
    // Reinitialises the tool through the MDI editor when there is one. With none, the call does
    // nothing.
    void InitTool() override
    {
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->InitTool(C.Sch.get(), true, false);
    }

private:
    TChild& C;
};

/// The prompt the modify mode gives the name dialog by kind of drawing;
/// empty for a kind it has none for, which keeps the dialog's own.
QString InviteModifierDat(int ATipe)
{
    switch (ATipe) {
    case dat_fct:
        return QStringLiteral("Nouveau nom de la fonction:");
    case dat_flI:
        return QStringLiteral("Nouveau nom du courant:");
    case dat_flV:
    case dat_flD:
        return QStringLiteral("Nouveau nom de la tension:");
    default:
        return QString();
    }
}

// Same wrapper as the sheet dialogs use: the callback holds the window by reference and takes its
// snapshot under the operation's name.
TSauverEditeur SauverDe(TChild& c)
{
    return [&c](const QString& AOperation) { c.Sauver(AOperation); };
}

}  // namespace

void InstallerDialoguesModifier()
{
    ServiceModifierTexte().Installer([](TChild& c, TTexte& t, TDlgActionMode mode) {
        TDlg105 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.T = &t;
        dlg.ActionMode = mode;
        dlg.Sauver = SauverDe(c);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceModifierZoneTexte().Installer([](TChild& c, TZoneTexte& z) {
        TDlg131 dlg(&c);
        dlg.Zt = &z;
        dlg.ActionMode = aModifier;
        dlg.Sauver = SauverDe(c);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceModifierNote().Installer([](TChild& c, TZoneNote& n, QPoint coin) {
        TDlgNote dlg(&c);
        dlg.Zn = &n;
        dlg.PlacerSansBordure(coin);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceModifierNomDat().Installer([](TChild& c, TDessinDaT& d) {
        TDlg106 dlg(&c);
        dlg.Dat = &d;
        dlg.ActionMode = aModifier;
        // Only the two voltage kinds show the automatic-angle box.
        dlg.AfficherAngleAuto = d.Tipe == dat_flV || d.Tipe == dat_flD;
        dlg.Invite = InviteModifierDat(d.Tipe);
        dlg.Sauver = SauverDe(c);
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        // The font angle is synchronised only for the voltage kinds, only on acceptance, and only
        // with the angle box ticked.
        if ((d.Tipe == dat_flV || d.Tipe == dat_flD) && dlg.CBAngle->isChecked())
            d.SynchroniserPoliceAngle();
        return true;
    });
    ServiceModifierStyleDessin().Installer([](TChild& c, TChoixStyleDessin& choix) {
        TDlg108QV dlg(&c);
        dlg.ActionMode = choix.ActionMode;
        dlg.Sch = c.Sch.get();
        // The style dialog gets the caller's targets and display switches as they are; only the
        // style comes back.
        dlg.DstDat = choix.DstDat;
        dlg.Dcb = choix.Dcb;
        dlg.Show_Interieur = choix.Show_Interieur;
        dlg.Show_StyleL = choix.Show_StyleL;
        dlg.Show_StyleR = choix.Show_StyleR;
        dlg.Show_AlwayEpaisseur = choix.Show_AlwayEpaisseur;
        dlg.Style = choix.Style;
        dlg.Sauver = SauverDe(c);
        // Turns off the second and third line-style buttons before the dialog shows, for a choice
        // that sets SansPointilleEtAxe.
        if (choix.SansPointilleEtAxe) {
            dlg.RB2->setEnabled(false);
            dlg.RB3->setEnabled(false);
        }
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        // The caller's style changes only on acceptance; a cancel leaves it as it was.
        choix.Style = dlg.Style;
        return true;
    });
    ServiceModifierLogo().Installer([](TChild& c, TLogoDV& l, TDlgActionMode mode) {
        TDlg129 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.Lo = &l;
        dlg.ActionMode = mode;
        dlg.Sauver = SauverDe(c);
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
    ServiceModifierSymbole().Installer([](TChild& c, TSymbole& s, TChoixModifierSymbole& choix) {
        TChildDialogueEditeur editeur(c);
        TDlg109 dlg(&c);
        dlg.Sch = c.Sch.get();
        dlg.S = &s;
        dlg.IndiceChamp = choix.IndiceChamp;
        dlg.IndiceBroche = choix.IndiceBroche;
        // The symbol dialog takes the caller's own snapshot callback, not the window's wrapper.
        dlg.SauverSchema = choix.SauverSchema;
        dlg.Child = &editeur;
        const bool ok = ExecuterModal(dlg) == QDialog::Accepted;
        // RafraichirChild is copied back on a cancel too, so the caller sees the dialog's value
        // either way.
        choix.RafraichirChild = dlg.RafraichirChild;
        return ok;
    });
    ServiceDialogueStimuli().Installer([](TChild& c, TSymbole& s) {
        TDlg136 dlg(&c);
        dlg.S = &s;
        dlg.FileName = c.Sch->FileName;
        // The result is ignored, because this service answers nothing.
        ExecuterModal(dlg);
    });
}
