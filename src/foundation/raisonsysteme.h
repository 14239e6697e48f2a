#pragma once

#include <QFileDevice>
#include <QString>
#include <exception>

// The reasons the system and the libraries give for a failure, in French, as
// the program's messages show them: the C library, Qt's file devices,
// libcurl, libzip and libxlsxwriter all speak English. One place, so that a
// full disk reads the same whichever writer met it.

/// The reason of a system error number (errno), e.g. ENOSPC -> "Plus de place
/// sur le disque". A number without a French text gives its number and its
/// symbolic name ("Erreur système n° 71 (EPROTO)"), never the system's
/// English sentence.
QString RaisonSysteme(int erreur);

/// The reason of a failed file device: the system's error number when it
/// is known (non zero), else the device's own error kind.
QString RaisonFichier(QFileDevice::FileError erreur, int erreurSysteme = 0);

/// The reason a file could not be opened or read just now: `erreurSysteme`
/// (errno, read right after the failed call) when set; a folder, which Qt
/// refuses to open as a file without a system error, as such; else the
/// device's own error kind.
QString RaisonFichierLu(const QFileDevice& fichier, int erreurSysteme);

/// Why `chemin` is no regular file to read, empty when it is one: the
/// system's reason (missing, a path through a file...), a folder, or a file
/// of another kind (a device, a pipe: reading one could block or never end).
QString RaisonPasUnFichier(const QString& chemin);

/// The reason an error carries, for a message of the program's that names the
/// failed file already (`fichier`): the cause of an EErreurFichier about that
/// file; the whole message of any other error of the program's (which names
/// its own file); a system error's number in French; never the English text
/// of a library's exception.
QString RaisonErreur(const std::exception& erreur, const QString& fichier = QString());

/// The reason of a libcurl failure (a CURLcode). `erreurSysteme` is the
/// system's error number behind a failed write or connection, 0 when none.
QString RaisonCurl(int code, int erreurSysteme = 0);

/// The reason of a libzip failure (a ZIP_ER_* code); `erreurSysteme` is the
/// system's error number libzip keeps beside it, 0 when none.
QString RaisonZip(int code, int erreurSysteme = 0);

/// The reason of a libxlsxwriter failure (an lxw_error code); `erreurSysteme`
/// is the system's error number behind a failed file operation, 0 when none.
QString RaisonClasseur(int code, int erreurSysteme = 0);
