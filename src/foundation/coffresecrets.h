#pragma once

#include "foundation/service.h"

#include <QString>
#include <optional>

// Where the program keeps secrets (the SMTP password, the passwords of PDF
// files): never in a settings file, never in the clear. The store is a
// replaceable service: the shell installs the desktop's keyring at start-up;
// the default keeps nothing, so that a program or a test without a keyring
// simply does not remember secrets; tests install a store in memory.

/// A store of secrets, each under a name ("EnvoiMail/smtp2").
class ICoffreSecrets
{
public:
    /// Keeps the secret under the name; false when it could not be kept.
    virtual bool Ecrire(const QString& nom, const QString& secret) = 0;
    /// The secret kept under the name; nothing when there is none or the store
    /// cannot be read.
    virtual std::optional<QString> Lire(const QString& nom) = 0;
    /// Forgets the secret; true when none is kept any more.
    virtual bool Effacer(const QString& nom) = 0;

protected:
    ~ICoffreSecrets() = default;
};

/// The store in use. The default keeps nothing: Ecrire answers false, Lire
/// nothing.
TService<ICoffreSecrets*()>& ServiceCoffreSecrets();

/// Shorthands on the store in use.
bool EcrireSecret(const QString& nom, const QString& secret);
std::optional<QString> LireSecret(const QString& nom);
bool EffacerSecret(const QString& nom);
