#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Zip archives of files to send, made in a private folder of the user.
//
// A fixed name in the shared temporary folder ("/tmp/plan.zip") could be
// planted beforehand by another user, as a link or a file of theirs; the
// archives go instead to a folder only the user can enter, under the same
// name ("plan.zip"), replacing the previous one.

/// The folder of the archives, with a trailing "/": "Ferolane/Temp/" in the
/// user's local data folder (special folder 28), created owner-only. EErreurFichier
/// when it cannot be made so, or is not the user's own folder.
QString DossierTemporaire();

/// Packs the file (deflate) into DossierTemporaire() + its name with ".zip" as
/// extension, under its own name, replacing an older archive. On failure, the
/// warning "<zip>:\rErreur lors de la création du fichier ZIP" with the reason
/// on a line of its own, and false; no half-written archive is left. `zip` is
/// the archive's path in both cases.
bool ZipperFichier(const QString& fichier, QString& zip);
/// The same with every file of the list, in list order, in an archive named
/// after `fichier`. Files of the same name (from different folders) get
/// distinct entries: "logo.png", "logo (2).png", ...; a path listed twice is
/// packed once.
bool ZipperListeFichiers(const QString& fichier, const QStringList& liste, QString& zip);
