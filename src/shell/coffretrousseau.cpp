#include "shell/coffretrousseau.h"

#include "foundation/coffresecrets.h"
#include "foundation/quandlibre.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

/// The keyring's folder for the family's programs, which share the settings.
const QString ServiceTrousseau = QStringLiteral("Ferolane");

/// How long a keyring may take to answer (it may ask the user to unlock it).
constexpr int DelaiTrousseau = 60000;

/// Runs a keyring job to its end; true when it succeeded. A job still running
/// after the delay is left to finish and free itself.
bool Executer(QKeychain::Job* job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // The loop turns until the keyring answers: what is told once the
    // program is free waits for it.
    const TTravailEnCours travail;
    QEventLoop boucle;
    bool fini = false;
    QObject::connect(job, &QKeychain::Job::finished, &boucle, [&] {
        fini = true;
        boucle.quit();
    });
    QTimer::singleShot(DelaiTrousseau, &boucle, &QEventLoop::quit);
    job->start();
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    if (!fini) {
        job->setAutoDelete(true);
        return false;
    }
    return job->error() == QKeychain::NoError;
}

class TCoffreTrousseau final : public ICoffreSecrets
{
public:
    bool Ecrire(const QString& nom, const QString& secret) override
    {
        auto* job = new QKeychain::WritePasswordJob(ServiceTrousseau);
        job->setKey(nom);
        job->setTextData(secret);
        return Terminer(job, Executer(job));
    }

    std::optional<QString> Lire(const QString& nom) override
    {
        auto* job = new QKeychain::ReadPasswordJob(ServiceTrousseau);
        job->setKey(nom);
        std::optional<QString> secret;
        if (Executer(job)) {
            secret = job->textData();
            delete job;
        } else if (!job->autoDelete()) {
            delete job;
        }
        return secret;
    }

    bool Effacer(const QString& nom) override
    {
        auto* job = new QKeychain::DeletePasswordJob(ServiceTrousseau);
        job->setKey(nom);
        const bool fait = Executer(job);
        // Nothing to forget counts as forgotten.
        const bool absent = !fait && !job->autoDelete() && job->error() == QKeychain::EntryNotFound;
        return Terminer(job, fait) || absent;
    }

private:
    static bool Terminer(QKeychain::Job* job, bool resultat)
    {
        if (!job->autoDelete())
            delete job;
        return resultat;
    }
};

}  // namespace

void InstallerCoffreTrousseau()
{
    static TCoffreTrousseau coffre;
    ServiceCoffreSecrets().Installer([]() -> ICoffreSecrets* { return &coffre; });
}
