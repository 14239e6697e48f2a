#include "schematic/commandesnetlist.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "schematic/netlistcalay.h"
#include "schematic/netlistcommun.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/transfert.h"
#include "schematic/vre.h"

namespace {

/// Clears and heads the journal and makes the active sheet the one a
/// one-sheet transfer covers.
void Preparer(TSchema& ASchema, const QString& ANatureOperation)
{
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, ASchema.FileName, ANatureOperation);
    ASchema.ParamT.FActif = ASchema.Dive.FActif;
}

} // namespace

QString NomFichierTRA(const TSchema& ASchema)
{
    return OptionDossier.MK_RepNet + ChangerExtension(ExtraireNomFichier(ASchema.FileName), QStringLiteral(".tra"));
}

QString NomFichierCIR(const TSchema& ASchema)
{
    return ChangerExtension(ASchema.FileName, QStringLiteral(".cir"));
}

bool VerifierAvantExport(TSchema& ASchema, TListObjet& ListVRE, int AMode)
{
    if (!ASchema.ParamT.VerifOK) {
        OptionVRE.Mode = uint8_t(AMode);
        LancerVRE(ASchema, ListVRE);
    }
    return ASchema.ParamT.VerifOK;
}

bool CommandeFichierTRA(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName)
{
    Preparer(ASchema, QStringLiteral("Création d' un fichier TRA ( Transfert vers Melkaris )"));
    bool ecrit = false;
    if (VerifierAvantExport(ASchema, ListVRE, 0))
        ecrit = CreerFichierTRA(ASchema, AFileName);
    Journal.TerminerFin(true);
    return ecrit;
}

bool CommandeNetlistCalay(TSchema& ASchema, TListObjet& ListVRE)
{
    Preparer(ASchema, QStringLiteral("Création d'une netlist au format Calay"));
    if (!VerifierAvantExport(ASchema, ListVRE, 0)) {
        Journal.TerminerFin(true);
        return false;
    }
    OptionVRE.Mode = 0;
    const bool ecrit = CreerFichierCallay(ASchema);
    Journal.TerminerFin(true);
    if (!ecrit)
        AfficherMessageDlg(QStringLiteral("Erreur lors de la création de la netlist Callay.\r"
                                          "Consulter le Journal pour plus de détails."),
                           mtWarning, mbOK);
    return ecrit;
}

bool CommandeFichierCIR(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName, bool AForOstrune)
{
    Preparer(ASchema, QStringLiteral("Création: Fichier simulation CIR"));
    if (!VerifierAvantExport(ASchema, ListVRE, 1)) {
        Journal.TerminerFin(true);
        return false;
    }
    const int nombre = CreerFichierCIR(ASchema, AFileName, AForOstrune);
    const int fatales = Erreur.Nombre.Fatale;
    Journal.TerminerFin(true);
    if (nombre != 0)
        AfficherMessageDlg(QStringLiteral("Création du fichier CIR\r\rNombre d'erreurs fatales: ")
                               + QString::number(fatales) + QStringLiteral("\rNombre d'avertissements: ")
                               + QString::number(Erreur.Nombre.Avertissement),
                           mtWarning, mbOK);
    return fatales == 0;
}
