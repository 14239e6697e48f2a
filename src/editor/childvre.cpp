// The editor window's rule-check and transfer commands: the settings dialogs,
// the electrical rule check with its markers and journal links, the transfer
// file and its hand-over to the layout program, the Calay and simulation
// netlists and the start of the simulation program.
//
// Every file command saves first. A document that still has no file name
// afterwards (its Save As was cancelled) stops there: its files would be
// named after nothing, in whatever folder the process runs in.

#include "editor/child.h"
#include "editor/melkaris.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/executeurmodal.h"
#include "schematic/commandesnetlist.h"
#include "schematic/netlistcalay.h"
#include "schematic/netlistcommun.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/transfert.h"
#include "schematic/vre.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace {

/// The layout program's netlist folder, made when it is missing: on a new
/// account nothing has made it yet, and the files written there would fail.
void CreerDossierNetlist()
{
    if (!OptionDossier.MK_RepNet.isEmpty() && !QFileInfo(OptionDossier.MK_RepNet).isDir())
        QDir().mkpath(OptionDossier.MK_RepNet);
}

const QString CR = QStringLiteral("\r");
const QString NonTrouve = QStringLiteral(": Fichier non trouvé");

/// The one line of a file command whose save was declined or cancelled: the
/// page would otherwise hold its header alone.
void SignalerNonSauve()
{
    Journal.Texte(QStringLiteral("Le document n'est pas sauvegardé: la netlist n'est donc pas créée."), clRed, fsBold);
}

}  // namespace

TService<bool(TChild& AChild)>& ServiceDialogueParametreTransfert()
{
    static TService<bool(TChild & AChild)> service;
    return service;
}

TService<bool(TChild& AChild)>& ServiceDialogueCommandOstrune()
{
    static TService<bool(TChild & AChild)> service;
    return service;
}

// ---- settings dialogs ----

void TChild::MenuParametreTransfert()
{
    Sch->ParamT.FActif = Sch->Dive.FActif;
    TService<bool(TChild&)>& dialogue = ServiceDialogueParametreTransfert();
    if (dialogue.Disponible() && dialogue.Appeler(*this))
        FichierSale();
}

void TChild::MenuCommandOstrune()
{
    Sch->ParamT.FActif = Sch->Dive.FActif;
    TService<bool(TChild&)>& dialogue = ServiceDialogueCommandOstrune();
    if (dialogue.Disponible() && dialogue.Appeler(*this))
        FichierSale();
}

// ---- rule check ----

void TChild::MenuVRE()
{
    // The checked sheet first, so that a one-sheet check clears the markers
    // of the sheet it checks again, not of the one checked last time.
    Sch->ParamT.FActif = Sch->Dive.FActif;
    MenuEffacerVRE();
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, QStringLiteral("Vérification des règles électriques (VRE)"));
    Journal.Child = this;
    LancerVRE(*Sch, ListVRE, ContexteProgramme());
    Journal.TerminerFin(true);
    Rafraichir(false);
}

void TChild::MenuEffacerVRE()
{
    if (Sch->ParamT.FUnique)
        EffacerVREFolio(Sch->ParamT.FActif);
    else
        ListVRE.FreeObjetPointe();
    Rafraichir(false);
}

void TChild::EffacerVREFolio(int AFolio)
{
    for (int i = ListVRE.Count() - 1; i >= 0; --i) {
        const auto* v = static_cast<const TVRE*>(ListVRE[i]);
        if (v && v->Folio == AFolio)
            ListVRE.FreeDelete(i);
    }
}

void TChild::ClickDansJournal(const QString& ALien)
{
    bool nombre = false;
    const int n = ALien.trimmed().toInt(&nombre);
    if (!nombre || n < 1 || n > ListVRE.Count())
        return;
    const auto* v = static_cast<const TVRE*>(ListVRE[n - 1]);
    if (!v)
        return;
    if (v->Folio != Sch->Dive.FActif && Sch->FolioValide(v->Folio))
        ChangerFolio(v->Folio);
    CentrerSurPoint(v->Pos);
    MarqueVRE.Compteur = 0;
    MarqueVRE.Pos = v->Pos;
    TimerVRE->start();
}

// ---- shared steps of the file commands ----

bool TChild::SauverAvantFichier()
{
    // Whatever the save did, a named document goes on: its last saved state
    // is on disk, and the files are written from the document in memory.
    // Not when the user kept another program's file in place of this
    // document: the files would then follow neither.
    if (!MenuFichierSauver(true) && FRemplacementRefuse)
        return false;
    return !NewFile;
}

bool TChild::VerifierAvantFichier(TModeVRE AMode)
{
    Sch->ParamT.FActif = Sch->Dive.FActif;
    if (!Sch->ParamT.VerifOK) {
        // Not put back: the mode chosen in the settings gives way to the
        // last one used.
        OptionVRE.Mode = uint8_t(AMode);
        MenuVRE();
        Journal.LigneVide();
    }
    return Sch->ParamT.VerifOK;
}

QString TChild::EcrireFichierTRA(const QString& ATitre)
{
    const bool nomme = SauverAvantFichier();
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, ATitre);
    if (!nomme) {
        SignalerNonSauve();
        return QString();
    }
    if (!VerifierAvantFichier(TModeVRE::Transfert))
        return QString();

    CreerDossierNetlist();
    QString chemin = NomFichierTRA(*Sch);
    if (Options.Tra.Ecraser && QFileInfo::exists(chemin)) {
        QFileDialog dlg(this);
        dlg.setObjectName(QStringLiteral("siSaveDialogTRA"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilter(QStringLiteral("Fichier de transfert TRA (*.tra)"));
        dlg.setDefaultSuffix(QStringLiteral("tra"));
        dlg.setDirectory(DossierInitialDialogue(OptionDossier.MK_RepNet));
        dlg.selectFile(FichierInitialDialogue(chemin, OptionDossier.MK_RepNet));
        // Declining to replace goes back to the dialog; cancelling keeps the
        // computed name, and that file is written over.
        while (ExecuterModal(dlg) == QDialog::Accepted) {
            const QString choisi = dlg.selectedFiles().value(0);
            if (choisi.isEmpty())
                break;
            if (!QFileInfo::exists(choisi)
                || AfficherMessageDlg(choisi + QStringLiteral(" existe déjà.") + CR
                                          + QStringLiteral("Voulez-vous le remplacer ?"),
                                      mtWarning, mbYesNo, 0)
                       == mrYes) {
                chemin = choisi;
                break;
            }
        }
    }
    if (!CreerFichierTRA(*Sch, chemin, ContexteProgramme()))
        return QString();
    return chemin;
}

// ---- transfer file and layout program ----

void TChild::MenuCreerFichierTRA()
{
    EcrireFichierTRA(QStringLiteral("Création d' un fichier TRA ( Transfert vers Melkaris )"));
    Journal.TerminerFin(true);
}

void TChild::MenuTransfertMK()
{
    const QString tra = EcrireFichierTRA(QStringLiteral("Transfert vers Melkaris"));
    if (!tra.isEmpty()) {
        const QString programme = OptionDossier.RepExe + QStringLiteral("melkaris");
        Journal.Titre(QStringLiteral("Lancement de MELKARIS"), programme);
        if (EnvoyerFichierMelkaris(tra)) {
            Journal.Texte(QStringLiteral("MELKARIS est déjà activé"));
            Journal.Texte(QStringLiteral("Envoi du nouveau fichier TRA"));
            Journal.Texte(QStringLiteral("Utiliser si besoin la barre des tâches"), clBlack, fsBold);
            Journal.Texte(QStringLiteral("du bureau pour basculer vers MELKARIS"), clBlack, fsBold);
        } else {
            // Started as a program with the path as its one argument: no
            // shell ever reads the path.
            QString commande;
            const bool lance = OuvrirAvecProgramme(programme, tra, commande);
            Journal.Texte(QStringLiteral("Activation de MELKARIS:"));
            Journal.Texte(QStringLiteral("Ligne de commande:"));
            Journal.Texte(commande);
            if (!lance) {
                Journal.Texte(ExtraireNomFichier(programme) + QStringLiteral(": Exécution impossible"), clRed, fsBold);
                Journal.LigneVide();
                if (!QFileInfo(programme).isFile()) {
                    Journal.Texte(programme + NonTrouve, clRed, fsBold);
                    Journal.Texte(QStringLiteral("A priori, Melkaris n'est pas installé dans le MEME dossier que "
                                                 "Dravolin"),
                                  clRed, fsBold);
                    Journal.Texte(QStringLiteral("(c:\\program file\\ferolane\\bin\\ par défaut)"), clRed, fsBold);
                }
                if (!QFileInfo(tra).isFile())
                    Journal.Texte(tra + NonTrouve, clRed, fsBold);
                Journal.AllerALaFin();
            }
        }
    }
    Journal.TerminerFin(true);
}

// ---- Calay netlist ----

void TChild::MenuCreerFichierCalay()
{
    const bool nomme = SauverAvantFichier();
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, QStringLiteral("Création d'une netlist au format Calay"));
    if (!nomme) {
        SignalerNonSauve();
    } else if (VerifierAvantFichier(TModeVRE::Transfert)) {
        OptionVRE.Mode = uint8_t(TModeVRE::Transfert);
        CreerDossierNetlist();
        if (!CreerFichierCallay(*Sch, ContexteProgramme()))
            AfficherMessageDlg(QStringLiteral("Erreur lors de la création de la netlist Callay.") + CR
                                   + QStringLiteral("Consulter le Journal pour plus de détails."),
                               mtWarning, mbOK, 0);
    }
    Journal.TerminerFin(true);
}

// ---- simulation netlist and program ----

bool TChild::CreerFichierCIR(const QString& AFileName, bool AForOstrune)
{
    Journal.Titre(QStringLiteral("Création d'un fichier CIR"), Sch->FileName);
    // The check writes locate links that come back to this window.
    Journal.Child = this;
    if (!VerifierAvantFichier(TModeVRE::Simulation))
        return false;
    OptionVRE.Mode = uint8_t(TModeVRE::EcritureCIR);
    const TContexteReseau contexte = ContexteProgramme();
    const int nombre = ::CreerFichierCIR(*Sch, AFileName, AForOstrune, contexte);
    const TNombreErreurs compte = contexte.Rapport.Nombre();
    if (nombre != 0)
        AfficherMessageDlg(QStringLiteral("La génération du fichier CIR comporte des erreurs fatales et/ou des "
                                          "avertissements.: ")
                               + CR + CR + QStringLiteral("Nombre d'erreurs fatales: ") + QString::number(compte.Fatale)
                               + CR + QStringLiteral("Nombre d'avertissements") + QStringLiteral(": ")
                               + QString::number(compte.Avertissement) + CR + CR
                               + QStringLiteral("Consulter le Journal pour plus de détails."),
                           mtWarning, mbOK, 0);
    return compte.Fatale == 0;
}

void TChild::MenuCreerFichierCIR()
{
    const bool nomme = SauverAvantFichier();
    const QString cir = NomFichierCIR(*Sch);
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, QStringLiteral("Création d'un fichier CIR"));
    // The text editor gets the netlist as its one argument, no shell.
    if (!nomme)
        SignalerNonSauve();
    else if (CreerFichierCIR(cir, Options.Cir.FormatSimulateur) && Options.Cir.OuvrirEditeur)
        OuvrirDocument(Options.Editeur, cir);
    Journal.TerminerFin(true);
}

void TChild::MenuTransfertOstrune()
{
    const bool nomme = SauverAvantFichier();
    const QString cir = NomFichierCIR(*Sch);
    const QString remis = Options.Cir.UseFichierCommande ? ChangerExtension(Sch->FileName, QStringLiteral(".cos"))
                                                         : cir;
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, QStringLiteral("Création d'un fichier CIR et lancement de Ostrnue"));
    if (!nomme)
        SignalerNonSauve();
    if (!nomme || !CreerFichierCIR(cir, true)) {
        Journal.TerminerFin(true);
        return;
    }
    const QString programme = ProgrammeOstrune();
    QStringList arguments{remis};
    if (Options.Cir.CmdAuto)
        arguments << QStringLiteral("-auto");
    // One program with its own arguments: no shell, nothing to quote.
    const bool lance = ExecuterProgramme(programme, arguments);
    Journal.Titre(QStringLiteral("Lancement de Ostrune"), programme);
    Journal.Texte(QStringLiteral("Activation de Ostrune"));
    Journal.Texte(QStringLiteral("Ligne de commande:"));
    Journal.Texte(programme + QStringLiteral(" \"") + remis + u'"'
                  + (Options.Cir.CmdAuto ? QStringLiteral(" -auto") : QString()));
    if (!lance) {
        Journal.Texte(ExtraireNomFichier(programme) + QStringLiteral(": Exécution impossible"), clRed, fsBold);
        Journal.LigneVide();
        if (!QFileInfo(programme).isFile()) {
            Journal.Texte(programme + NonTrouve, clRed, fsBold);
            Journal.Texte(QStringLiteral("(Revoir les options, onglet Dossier)"), clRed, fsBold);
        }
        if (!QFileInfo(remis).isFile())
            Journal.Texte(remis + NonTrouve, clRed, fsBold);
    }
    Journal.TerminerFin(true);
}
