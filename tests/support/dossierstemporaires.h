#pragma once

#include "foundation/dossiers.h"
#include "support/gardevaleur.h"

#include <QDir>
#include <QTemporaryDir>

/// Points the special folders and the program file into a temporary folder
/// while it lives: special folder N is <tmp>/special<N>/ (created), and the
/// program file is <tmp>/Prog/Ferolane/bin/Dravolin.exe (its folder created).
/// The folder settings start empty and are put back afterwards.
class TDossiersTemporaires
{
public:
    TDossiersTemporaires()
    {
        const QString racine = FTemp.path();
        FResolveur.Remplacer([racine](int csidl) {
            const QString d = racine + QStringLiteral("/special%1").arg(csidl);
            QDir().mkpath(d);
            return d;
        });
        QDir().mkpath(racine + QStringLiteral("/Prog/Ferolane/bin"));
        FProgramme.Remplacer([racine] { return racine + QStringLiteral("/Prog/Ferolane/bin/Dravolin.exe"); });
    }
    TDossiersTemporaires(const TDossiersTemporaires&) = delete;
    TDossiersTemporaires& operator=(const TDossiersTemporaires&) = delete;

    /// The temporary folder, with a trailing "/".
    QString Racine() const { return FTemp.path() + u'/'; }
    /// What DossierSpecial gives for an identifier.
    QString Special(int csidl) const { return Racine() + QStringLiteral("special%1/").arg(csidl); }
    /// The program's folder, with a trailing "/".
    QString Programme() const { return Racine() + QStringLiteral("Prog/Ferolane/bin/"); }

private:
    QTemporaryDir FTemp;
    TGardeService<QString(int)> FResolveur{ServiceResolveurDossierSpecial()};
    TGardeService<QString()> FProgramme{ServiceFichierProgramme()};
    TGardeValeur<TOptionDossier> FOptionDossier{OptionDossier, TOptionDossier()};
    TGardeValeur<TOptionDossier> FOptionDossierDefaut{OptionDossierDefaut, TOptionDossier()};
};
