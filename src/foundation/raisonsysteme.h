#pragma once

#include <QFileDevice>
#include <QString>

// The reasons the system and the libraries give for a failure, in French, as
// the program's messages show them: the C library, Qt's file devices,
// libcurl and libzip all speak English. One place, so that a full disk reads
// the same whichever writer met it.

/// The reason of a system error number (errno), e.g. ENOSPC -> "Plus de place
/// sur le disque". An unknown number keeps the system's text behind its
/// number.
QString RaisonSysteme(int erreur);

/// The reason of a failed file device: the system's error number when it
/// is known (non zero), else the device's own error kind.
QString RaisonFichier(QFileDevice::FileError erreur, int erreurSysteme = 0);

/// The reason of a libcurl failure (a CURLcode). `erreurSysteme` is the
/// system's error number behind a failed write or connection, 0 when none.
QString RaisonCurl(int code, int erreurSysteme = 0);

/// The reason of a libzip failure (a ZIP_ER_* code); `erreurSysteme` is the
/// system's error number libzip keeps beside it, 0 when none.
QString RaisonZip(int code, int erreurSysteme = 0);
