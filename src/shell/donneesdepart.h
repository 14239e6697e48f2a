#pragma once

#include "foundation/service.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QObject;

// The starter symbol library and the page templates the program carries
// (compiled into it from resources/bibliotheque), copied into the data
// folders it reads on a fresh account; and, before that, the library put back
// where an update left it half done.

/// The folder of the library the update installs, in the data folder.
inline const QString NomLibrairie = QStringLiteral("sym_electronic");

/// The folders a library update makes beside the library folder while it
/// runs: the library folder's name + ".ancienne-" + 6 characters holds the old
/// library (under its own name) while the new one goes in, the name +
/// ".nouvelle-" + 6 characters the new one while it is extracted. The file
/// MarqueMiseAJour, put into the new library before it moves into place, names
/// the first; the update removes that folder, then the file.
inline const QString SuffixeAncienneLibrairie = QStringLiteral(".ancienne-");
inline const QString SuffixeNouvelleLibrairie = QStringLiteral(".nouvelle-");
inline const QString MarqueMiseAJour = QStringLiteral(".mise-a-jour-en-cours");

/// The list of the library folders an update is working on, in the program's
/// own settings folder ("MiseAJourEnCours.txt", one folder a line as a file
/// URL). The update adds its folder before it moves anything and takes it out
/// once nothing of it is left beside the folder, so the next start finds that
/// folder whatever the folder settings or the data folder have become since.
QString FichierMisesAJourEnCours();
/// The folders of that list (none when it is missing or unreadable).
QStringList MisesAJourEnCours();
/// Adds the folder to the list, on the disk before it returns
/// (EErreurFichier when it cannot be written); false when it was listed
/// already (an old library an earlier update left still waits there).
bool NoterMiseAJourEnCours(const QString& dossier);
/// Takes the folder out of the list; a list that cannot be rewritten is left
/// as it is (the next start then finds nothing left to do there).
void OublierMiseAJourEnCours(const QString& dossier);

/// One message of the recovery for the journal.
struct TMessageReprise
{
    enum TGenre { Information, Avertissement, Echec } Genre = Information;
    QStringList Lignes;
};

/// What the start found of a library update that did not finish, and did.
struct TRepriseMiseAJour
{
    std::vector<TMessageReprise> Messages;
    /// The library folder is still missing or empty while an old library waits
    /// aside: the starter library must not go in its place.
    bool LibrairieDeCote = false;
    /// An old library still waits beside the folder (it could not go back, or
    /// the folder holds another one).
    bool ResteDeCote = false;
};

/// Finishes or undoes what an update that was stopped (killed, crash, power
/// cut) left beside the library folder `dossier`:
/// - the new library in place (its mark): the old one it replaced is removed,
///   as the update would have done;
/// - the library folder missing or empty: the old library moved aside goes
///   back in its place (the newest one, when several wait);
/// - any partial new library is removed (it only holds what an archive gave);
/// - an old library that cannot go back (the folder holds something else) is
///   kept where it is and named in the journal, never deleted.
/// Only real folders of this user are looked at; links are left alone.
TRepriseMiseAJour ReprendreMiseAJourInterrompue(const QString& dossier);

/// Writes the recovery's report into the journal and shows it.
void JournalRepriseMiseAJour(const TRepriseMiseAJour& reprise);

/// The recovery's report once the program is free, as the start leaves it:
/// after the command under way, and not while a document is read or written
/// behind the wait window (the read's check of the images would replace the
/// report at once), a modal window is up or AAttendre says that work waits
/// (a document handed over, not yet opened). Dropped when AAbandon says the
/// program's quit was accepted: the journal's window would keep a program
/// without its main window alive. Nothing once AContexte is gone.
void JournalRepriseMiseAJourQuandLibre(QObject* AContexte, TRepriseMiseAJour AReprise, std::function<bool()> AAttendre,
                                       std::function<bool()> AAbandon);

/// Copies every file of the resource folder `ressource` (":/bibliotheque/..."),
/// sub-folders included, into `dossier` when that folder is missing or holds
/// nothing; an existing file is never replaced. The number of files copied.
int InstallerDossierDepart(const QString& ressource, const QString& dossier);

/// The folders the start-up work on the shared data and the library update
/// work in, as this program's settings resolve them now (absolute, without a
/// final "/"): `reglages`, the folder of the update's list
/// (FichierMisesAJourEnCours, found once: finding it makes it), the first
/// symbol folder, the data folder's "sym_electronic" and the template folder.
QStringList DossiersDonneesPartagees(const QString& reglages);

/// `dossier` is one of `dossiers`: the same path, or the same name in one
/// real folder reached through a link.
bool DossierParmi(const QString& dossier, const QStringList& dossiers);

/// Another program of the user that runs now works in `dossier`
/// (DossiersDonneesPartagees, as its own settings resolve them): the start
/// leaves its work there to that program, which may be putting back or
/// running a library update there at this moment. None by default; the
/// start installs what it found of the programs that run.
TService<bool(const QString& dossier)>& ServiceDossierAutreProgramme();

/// The library of an update that did not finish put back or finished
/// (ReprendreMiseAJourInterrompue on each folder of MisesAJourEnCours, on the
/// first symbol folder when it has the library's name, and on the data
/// folder's "sym_electronic"), then the starter library into the first symbol
/// folder and the templates into the template folder of the current folder
/// settings, each when that folder is missing or empty (never into a first
/// symbol folder whose old library still waits aside). A folder another
/// program works in (ServiceDossierAutreProgramme) is left to it, and so is
/// the update's list when that program keeps its settings in the same
/// folder. What the recovery did.
TRepriseMiseAJour InstallerDonneesDepart();
