#pragma once

#include "foundation/service.h"
#include "foundation/soft.h"

#include <QString>
#include <QStringList>

// Where the settings of the program family live, and the folder settings that
// the family's programs share.
//
// The family's programs share one folder tree and one family settings file. An
// optional "commun.ini" beside the program redirects the settings folders
// (section "CAO": "dir_commun_ini" for the family file, "dir_autre_ini" for
// the program's own files; section "USER": "dir_user" 0 to 3). Every settings
// file is found through NomFichierIni.
//
// Paths keep their case and use "/"; folders end with "/". The shell's special
// folders come from one replaceable resolver (ServiceResolveurDossierSpecial),
// which maps them to the XDG places by default.

/// The family's folder name, below the special folders.
inline const QString NomDossierFamille = QStringLiteral("Ferolane");

/// The shell's special-folder identifiers that the family uses.
enum TIdDossierSpecial : int {
    dsDocuments = 5,            ///< the user's documents
    dsDonneesItinerantes = 26,  ///< the user's (roaming) application data
    dsDonneesLocales = 28,      ///< the user's local application data
    dsDonneesCommunes = 35,     ///< application data common to all users
    dsProgrammes = 38,          ///< where programs are installed
    dsDocumentsCommuns = 46,    ///< documents common to all users
};

/// The folder settings shared by the family, kept in the family settings file.
/// Every field but the last is a text; folders end with "/".
struct TOptionDossier
{
    QString RepExe;  ///< the family programs' folder
    QString MK_RepTyp;
    QString MK_RepEmp1;  ///< the three footprint folders
    QString MK_RepEmp2;
    QString MK_RepEmp3;
    QString MK_RepFAO;
    QString MK_RepNet;  ///< netlist folder
    QString MK_RepBak;
    QString MK_RepBlo;
    QString MK3D_PvEngineExe;  ///< a program file name
    QString MK3D_PvEngine;
    QString MK3D_DAT;
    QString MK3D_Vignette;
    QString DV_RepSym1;  ///< this program's three symbol library folders
    QString DV_RepSym2;
    QString DV_RepSym3;
    QString DV_RepMod;   ///< templates
    QString DV_Ostrune;  ///< the simulation program's folder
    QString DV_RepSch;   ///< schematics
    QString DV_RepBlo;   ///< blocks
    QString DV_RepBak;   ///< backups
    QString BZ_RepBlo;
    QString KT_RepBlo;
    QString KT_RepMod;
    QString KT_RepArm;
    QString KT_RepLis;
    QString QV_RepSym1;
    QString QV_RepSym2;
    QString QV_RepSym3;
    QString QV_RepSym4;
    QString QV_Librairie;
    QString QV_RepMod;
    QString QV_RepSch;
    QString QV_RepBlo;
    QString QV_RepExt;
    QString QV_RepBak;
    QString QVP_Projet;
    QString Devise;      ///< currency text
    QString FormatDate;  ///< date format
    bool InclureDossierRacine = false;

    friend bool operator==(const TOptionDossier&, const TOptionDossier&) = default;
};

/// The current folder settings (read by LireOptionDossier).
extern TOptionDossier OptionDossier;
/// The defaults the reader falls back on; filled at start-up by InitialiserDossiers.
extern TOptionDossier OptionDossierDefaut;

// --- platform layer: program file and special folders ---

/// Maps a special-folder identifier (csidl) to a folder path (trailing "/"
/// optional); the empty text for an identifier it does not know. The default is
/// ResolveurDossierSpecialDefaut.
TService<QString(int)>& ServiceResolveurDossierSpecial();

/// The default mapping to the XDG places: 5 the documents folder, 26 the
/// configuration folder ($XDG_CONFIG_HOME), 28 the state folder
/// ($XDG_STATE_HOME, else ~/.local/state), 35 the first machine-wide
/// configuration folder ($XDG_CONFIG_DIRS, else /etc/xdg), 38 "/opt", 46 the
/// user's data folder ($XDG_DATA_HOME).
QString ResolveurDossierSpecialDefaut(int csidl);

/// The home of the account the program runs as, from its passwd entry (not
/// from the environment); empty when the entry gives none.
QString DossierPersonnelCompte();
/// The login of an account for a message, from its passwd entry; its number
/// when the system knows no login for it.
QString NomCompte(uint AUid);
/// A start whose environment has no home (HOME unset, empty or relative: a
/// service manager, env -i) takes the account's: the XDG folders and every
/// path under the home then follow it, as in a session. Called first thing
/// at start, before the program has threads.
void AssurerDossierPersonnel();

/// The running program's file: the service's answer, by default the
/// application's path (tests and tools put it elsewhere).
QString FichierProgramme();
TService<QString()>& ServiceFichierProgramme();
/// The folder of the program file, with a trailing "/".
QString DossierProgramme();

// --- folders and settings files ---

/// The parent of the program's folder, with a trailing "/" (the program file
/// lives in the root's "bin" folder; the help and language folders lie in it).
QString DossierRacineLogiciel();
/// The shared data folder: special folder 46 + "Ferolane/" (not created here).
QString DossierDonneesCommunes();
/// A special folder with a trailing "/"; empty for an unknown identifier.
QString DossierSpecial(int csidl);
/// DossierSpecial + "Ferolane/", created when missing (EErreurFichier when it
/// cannot be).
QString DossierSpecialFamille(int csidl);
/// Creates the folder when it does not exist (EErreurFichier when it cannot).
void CreerDossierAbsent(const QString& dossier);
/// Special folder 5, where files the user saves are proposed. An account
/// without a documents folder (or whose documents folder is the home, the
/// working folder of a start from it) gets the schematics folder instead,
/// else the data folder (DossierInitialDialogue), where a new document's
/// files go.
QString DossierDocumentsUtilisateur();
/// The temporary folder of the environment ($TEMP, else the system's, which
/// follows $TMPDIR), with a trailing "/".
QString DossierTempEnvironnement();
/// The folder of the system's programs, with a trailing "/".
QString DossierWindows();
/// The path with its %NAME% environment variables expanded (an undefined one
/// stays as written), cut at the first NUL character.
QString DevelopperVariablesEnvironnement(const QString& chemin);

/// The program's folder + "commun.ini".
QString NomFichierCommunIni();
/// The folder of the settings files: Genre 0 the family file's, any other
/// value the program's own. Follows "commun.ini" when it exists.
QString DossierFichiersIni(int genre);
/// The full path of a settings file: 0 "ferolane.ini", 1 "VersionLib.ini",
/// 2 "<program>_option.ini", 3 "<program>_dxBar.ini", 4 "<program>_dlg.ini";
/// the empty text for another kind.
QString NomFichierIni(int genre);
/// The path of a document's preview image in the program's settings folder.
QString NomFichierApercu(const QString& document);

/// Symbol folder N of a product kind: DV and DVSym N = 1 to 3, QV, QVSym and
/// KT N = 1 to 4; empty otherwise.
QString DossierSymbole(TSoft soft, int n);
/// The name under which a symbol folder is shown; true when it was shortened.
bool NomAfficheDossierSymbole(const QString& racine, const QString& dossier, QString& nom);

/// Default folder settings of a product kind; fields the kind does not set keep
/// their value.
void InitOptionDossier(TOptionDossier& dossiers, TSoft soft);
/// Reads OptionDossier from the family settings file; when the file is missing,
/// fills OptionDossier with the kind's defaults and creates the file.
void LireOptionDossier(TSoft soft);
/// Writes OptionDossier to the family settings file (EErreurFichier on failure).
void SauverOptionDossier();
/// Appends the settings listing to `memo`: bit 1 of `quoi` this program and the
/// layout program, bit 2 the relay, cabinet and project programs.
void AfficherOptionDossier(QStringList& memo, int quoi);

/// Start-up of the folder settings: fills OptionDossierDefaut for the kind.
void InitialiserDossiers(TSoft soft);

/// The folders a start makes when they are missing: schematics, blocks,
/// backups, netlists and the first footprint folder, each while the current
/// settings give it the kind's default value, under the data folder. A folder
/// the user chose elsewhere is never made; one that cannot be made (a
/// read-only data folder) is left out, and the file dialogs start elsewhere
/// (DossierInitialDialogue). The folders made.
QStringList CreerDossiersParDefaut(TSoft soft);

/// The folder a file dialog starts in, with a trailing "/": `dossier` when it
/// names an existing folder by an absolute path, else `repli` the same way,
/// else the data folder when it exists, else the home. Never the process's
/// working folder, which an empty or relative path, or a folder gone since,
/// would give the dialog.
QString DossierInitialDialogue(const QString& dossier, const QString& repli = QString());
/// The file a save dialog proposes: `fichier` when it is an absolute path in
/// an existing folder, else its name in DossierInitialDialogue(`repli`) (a new
/// document's name has no folder).
QString FichierInitialDialogue(const QString& fichier, const QString& repli = QString());
/// A file named after a document, written without a dialog (the object
/// list's text file, the associated RTF file): the document's folder with the
/// document's name and `extension` (".txt"). A document never saved has a
/// name and no folder: its files go to the schematics folder as a save
/// dialog's would (DossierInitialDialogue), never to the working folder its
/// bare name would resolve against.
QString FichierNommeDocument(const QString& document, const QString& extension);
