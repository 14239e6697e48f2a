/*
 * Runs the netlist export commands without a window. Each command heads the report and points the
 * one-sheet transfer at the shown sheet. It runs the rule check through VerifierAvantExport only
 * when the document's last check no longer holds, and writes its file only when the check passed.
 * It then finishes the report. SelonReglages re-reads the mode byte of AContexte.VRE, so a writer
 * works in the mode the check just stored, or in the user's mode when no check ran.
 */
#include "schematic/commandesnetlist.h"

#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "schematic/netlistcalay.h"
#include "schematic/netlistcommun.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/transfert.h"
#include "schematic/vre.h"

namespace {

/// Clears and heads the report and makes the active sheet the one a
/// one-sheet transfer covers.
void Preparer(TSchema& ASchema, const QString& ANatureOperation, const TContexteReseau& AContexte)
{
    AContexte.Rapport.Commencer(ASchema.FileName, ANatureOperation);
    // ParamT.FActif must be set from the shown sheet before the check and the writer read it;
    // otherwise a one-sheet transfer would cover whichever sheet it last held.
    ASchema.ParamT.FActif = ASchema.Dive.FActif;
}

/// The context in the mode the settings hold: the one the check just set, or
/// the user's when the last check still stands.
TContexteReseau SelonReglages(const TContexteReseau& AContexte)
{
    // The mode byte is read at call time, so calling this after VerifierAvantExport picks up the
    // mode the check has just stored.
    return AContexte.AvecMode(TModeVRE(AContexte.VRE.Mode));
}

}  // namespace

QString NomFichierTRA(const TSchema& ASchema, const TContexteReseau& AContexte)
{
    // Only the file name part of the document is kept, so the transfer file lands in the netlist
    // folder whatever folder the document is in; a document named plan.sch gives DossierNetlist +
    // "plan.tra".
    return AContexte.DossierNetlist + ChangerExtension(ExtraireNomFichier(ASchema.FileName), QStringLiteral(".tra"));
}

QString NomFichierCIR(const TSchema& ASchema)
{
    return ChangerExtension(ASchema.FileName, QStringLiteral(".cir"));
}

bool VerifierAvantExport(TSchema& ASchema, TListObjet& ListVRE, TModeVRE AMode, const TContexteReseau& AContexte)
{
    if (!ASchema.ParamT.VerifOK) {
        // The mode is stored before the check so that SelonReglages, called afterwards by the
        // commands, yields the same mode the check ran in.
        AContexte.VRE.Mode = uint8_t(AMode);
        LancerVRE(ASchema, ListVRE, AContexte.AvecMode(AMode));
    }
    return ASchema.ParamT.VerifOK;
}

bool CommandeFichierTRA(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName,
                        const TContexteReseau& AContexte)
{
    Preparer(ASchema, QStringLiteral("Création d' un fichier TRA ( Transfert vers Melkaris )"), AContexte);
    bool ecrit = false;
    if (VerifierAvantExport(ASchema, ListVRE, TModeVRE::Transfert, AContexte))
        ecrit = CreerFichierTRA(ASchema, AFileName, SelonReglages(AContexte));
    AContexte.Rapport.Terminer(true);
    return ecrit;
}

bool CommandeNetlistCalay(TSchema& ASchema, TListObjet& ListVRE, const TContexteReseau& AContexte)
{
    Preparer(ASchema, QStringLiteral("Création d'une netlist au format Calay"), AContexte);
    if (!VerifierAvantExport(ASchema, ListVRE, TModeVRE::Transfert, AContexte)) {
        AContexte.Rapport.Terminer(true);
        return false;
    }
    // Forced to transfer mode even when no check ran, so the Calay writer never works in a mode
    // left by the user.
    AContexte.VRE.Mode = uint8_t(TModeVRE::Transfert);
    const bool ecrit = CreerFichierCallay(ASchema, SelonReglages(AContexte));
    AContexte.Rapport.Terminer(true);
    if (!ecrit)
        AfficherMessageDlg(QStringLiteral("Erreur lors de la création de la netlist Callay.\r"
                                          "Consulter le Journal pour plus de détails."),
                           mtWarning, mbOK);
    return ecrit;
}

bool CommandeFichierCIR(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName, bool AForOstrune,
                        const TContexteReseau& AContexte)
{
    Preparer(ASchema, QStringLiteral("Création: Fichier simulation CIR"), AContexte);
    if (!VerifierAvantExport(ASchema, ListVRE, TModeVRE::Simulation, AContexte)) {
        AContexte.Rapport.Terminer(true);
        return false;
    }
    const int nombre = CreerFichierCIR(ASchema, AFileName, AForOstrune, AContexte);
    // The success answer rests on the fatal count; the writer's own result, nombre, only decides
    // whether the warning box appears.
    const TNombreErreurs compte = AContexte.Rapport.Nombre();
    AContexte.Rapport.Terminer(true);
    if (nombre != 0)
        AfficherMessageDlg(QStringLiteral("Création du fichier CIR\r\rNombre d'erreurs fatales: ")
                               + QString::number(compte.Fatale) + QStringLiteral("\rNombre d'avertissements: ")
                               + QString::number(compte.Avertissement),
                           mtWarning, mbOK);
    return compte.Fatale == 0;
}
