#pragma once

#include <QString>

/// A symbol library file named by its folder and its file: Dossier is the
/// name of the library folder alone (not a path), Fichier the file name
/// without its extension.
struct TDossierFichier
{
    QString Dossier;
    QString Fichier;

    friend bool operator==(const TDossierFichier&, const TDossierFichier&) = default;
};
