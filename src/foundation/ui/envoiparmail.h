#pragma once

#include "foundation/service.h"

#include <QString>
#include <QStringList>

class QWidget;

// Sending files by e-mail from the editor window and the print dialog. The
// e-mail dialog and its senders belong to the shell, above those layers: the
// shell installs the service at start-up, and these entries call it. Without
// it (a program part or a test without the shell) nothing is sent.

/// What to send: the file the archive is named after, the description shown in
/// the dialog, and the files to pack (empty: the file alone).
struct TEnvoiParMail
{
    QString Fichier;
    QString Description;
    QStringList Liste;
};

/// Packs the files and opens the e-mail dialog, owned by `owner`.
TService<void(QWidget* owner, const TEnvoiParMail& envoi)>& ServiceEnvoiParMail();

/// Zips the file alone and opens the e-mail dialog for it.
void EnvoyerFichierParMail(QWidget* owner, const QString& fichier, const QString& description);
/// Zips the files of the list in one archive named after `fichier` and opens
/// the e-mail dialog for it.
void EnvoyerFichiersParMail(QWidget* owner, const QString& fichier, const QString& description,
                            const QStringList& liste);
