/*
 * Holds the secret store as a replaceable service. The default store keeps nothing and lives in a
 * static, so its pointer stays valid for the whole run. The three shorthands ask the service on
 * every call, so a store installed later is used at once.
 */
#include "foundation/coffresecrets.h"

namespace {

/// Keeps nothing.
class TCoffreAbsent final : public ICoffreSecrets
{
public:
    bool Ecrire(const QString&, const QString&) override { return false; }
    std::optional<QString> Lire(const QString&) override { return std::nullopt; }
    bool Effacer(const QString&) override { return true; }
};

}  // namespace

TService<ICoffreSecrets*()>& ServiceCoffreSecrets()
{
    static TCoffreAbsent absent;
    static TService<ICoffreSecrets*()> service([]() -> ICoffreSecrets* { return &absent; });
    return service;
}

bool EcrireSecret(const QString& nom, const QString& secret)
{
    return ServiceCoffreSecrets().Appeler()->Ecrire(nom, secret);
}

std::optional<QString> LireSecret(const QString& nom)
{
    return ServiceCoffreSecrets().Appeler()->Lire(nom);
}

bool EffacerSecret(const QString& nom)
{
    return ServiceCoffreSecrets().Appeler()->Effacer(nom);
}
