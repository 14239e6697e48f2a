#pragma once

#include <QString>

// The starter symbol library and the page templates the program carries
// (compiled into it from resources/bibliotheque), copied into the data
// folders it reads on a fresh account.

/// Copies every file of the resource folder `ressource` (":/bibliotheque/..."),
/// sub-folders included, into `dossier` when that folder is missing or holds
/// nothing; an existing file is never replaced. The number of files copied.
int InstallerDossierDepart(const QString& ressource, const QString& dossier);

/// The starter library into the first symbol folder and the templates into the
/// template folder of the current folder settings, each when that folder is
/// missing or empty. The number of files copied.
int InstallerDonneesDepart();
