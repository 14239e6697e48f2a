/*
 * A map-backed secret store: writes, reads and erases act on `Secrets` only, and the guard member
 * hands this object out as the secret-store service.
 */
#pragma once

#include "foundation/coffresecrets.h"

#include <QMap>

/// A secret store in memory, installed as the program's while it lives.
class TCoffreMemoire final : public ICoffreSecrets
{
public:
    TCoffreMemoire() = default;
    // No copies: the guard's lambda captures `this`, so a copy would still hand out the original.
    TCoffreMemoire(const TCoffreMemoire&) = delete;
    TCoffreMemoire& operator=(const TCoffreMemoire&) = delete;

    QMap<QString, QString> Secrets;

    bool Ecrire(const QString& nom, const QString& secret) override
    {
        Secrets[nom] = secret;
        return true;
    }
    std::optional<QString> Lire(const QString& nom) override
    {
        // A missing name gives nullopt, so an empty stored secret stays distinct from none.
        if (!Secrets.contains(nom))
            return std::nullopt;
        return Secrets.value(nom);
    }
    bool Effacer(const QString& nom) override
    {
        // Succeeds even when the name was never stored.
        Secrets.remove(nom);
        return true;
    }

private:
    TGardeService<ICoffreSecrets*()> FGarde{ServiceCoffreSecrets(), [this]() -> ICoffreSecrets* { return this; }};
};
