#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The starter symbol library and the page templates the program carries
// (compiled into it from resources/bibliotheque), copied into the data
// folders it reads on a fresh account; and, before that, the library put back
// where an update left it half done.

/// The folder of the library the update installs, in the data folder.
inline const QString NomLibrairie = QStringLiteral("sym_electronic");

/// The folders a library update makes beside the library folder while it
/// runs: the library's name + ".ancienne-" + 6 characters holds the old
/// library (under its own name) while the new one goes in, the name +
/// ".nouvelle-" + 6 characters the new one while it is extracted. The file
/// MarqueMiseAJour, put into the new library before it moves into place, names
/// the first; the update removes that folder, then the file.
inline const QString SuffixeAncienneLibrairie = QStringLiteral(".ancienne-");
inline const QString SuffixeNouvelleLibrairie = QStringLiteral(".nouvelle-");
inline const QString MarqueMiseAJour = QStringLiteral(".mise-a-jour-en-cours");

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

/// Copies every file of the resource folder `ressource` (":/bibliotheque/..."),
/// sub-folders included, into `dossier` when that folder is missing or holds
/// nothing; an existing file is never replaced. The number of files copied.
int InstallerDossierDepart(const QString& ressource, const QString& dossier);

/// The library of an update that did not finish put back or finished
/// (ReprendreMiseAJourInterrompue on the data folder's "sym_electronic"), then
/// the starter library into the first symbol folder and the templates into
/// the template folder of the current folder settings, each when that folder
/// is missing or empty. What the recovery did.
TRepriseMiseAJour InstallerDonneesDepart();
