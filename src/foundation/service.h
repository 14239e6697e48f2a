#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// Replaceable services.
//
// Where a lower layer needs something only an upper layer or the desktop can
// do (show a box, pick a file, open a link, ask the printer, read the clock),
// it calls a service: a slot holding the function in use and the default it
// falls back on. The upper layer installs its own at start-up; a test installs
// a recording or scripted one for as long as a TGardeService lives, and the
// previous one comes back when the guard goes.
//
// Each service is reached through one accessor function of its unit (a
// function-local static, so no order of static initialisation matters), named
// Service + what it does: ServiceSinkMessage(), ServiceHorloge(), ...
//
// Every service registers itself, so the test fixture can put all of them
// back whatever a test installed (MemoriserServices).

/// What every service shares: being taken back to a remembered state.
class IServiceRemplacable
{
public:
    /// A function that puts the service back into its present state.
    virtual std::function<void()> Memoriser() = 0;
    /// Back to the default.
    virtual void Restaurer() = 0;

protected:
    IServiceRemplacable();
    ~IServiceRemplacable();
    IServiceRemplacable(const IServiceRemplacable&) = delete;
    IServiceRemplacable& operator=(const IServiceRemplacable&) = delete;
};

/// The services created so far, in order of creation.
const std::vector<IServiceRemplacable*>& ServicesEnregistres();

/// Remembers the state of every service created so far; calling the answer
/// puts them back, and takes the services created since back to their
/// defaults.
std::function<void()> MemoriserServices();

template <typename Signature>
class TService;

/// A replaceable service of signature R(A...).
template <typename R, typename... A>
class TService<R(A...)> final : public IServiceRemplacable
{
public:
    using TFonction = std::function<R(A...)>;

    /// A service without default: Disponible() is false until one is
    /// installed (the caller then does without).
    TService() = default;
    explicit TService(TFonction defaut) : FDefaut(defaut), FActuelle(std::move(defaut)) {}

    /// Calls the function in use.
    R Appeler(A... args) const { return FActuelle(std::forward<A>(args)...); }

    /// False when the service has neither a default nor an installed function.
    bool Disponible() const { return bool(FActuelle); }
    /// The function in use.
    const TFonction& Actuelle() const { return FActuelle; }

    /// Installs a function and returns the one it replaces; an empty function
    /// restores the default.
    TFonction Installer(TFonction fonction)
    {
        TFonction ancienne = std::move(FActuelle);
        FActuelle = fonction ? std::move(fonction) : FDefaut;
        return ancienne;
    }

    void Restaurer() override { FActuelle = FDefaut; }

    std::function<void()> Memoriser() override
    {
        return [this, f = FActuelle] { FActuelle = f; };
    }

private:
    TFonction FDefaut;
    TFonction FActuelle;
};

/// Installs a function into a service while it lives and puts the previous
/// one back when it goes:
///
///     TGardeService garde(ServiceHorloge(), [] { return QDateTime(...); });
///
/// Without a function it only remembers the service's state and restores it.
template <typename Signature>
class TGardeService
{
public:
    using TFonction = std::function<Signature>;

    explicit TGardeService(TService<Signature>& service) : FService(service), FAncienne(service.Actuelle()) {}
    TGardeService(TService<Signature>& service, std::type_identity_t<TFonction> remplacante)
        : FService(service), FAncienne(service.Installer(std::move(remplacante)))
    {
    }
    ~TGardeService() { FService.Installer(std::move(FAncienne)); }
    TGardeService(const TGardeService&) = delete;
    TGardeService& operator=(const TGardeService&) = delete;

    /// Replaces the function installed by this guard; the one found at its
    /// construction still comes back at the end.
    void Remplacer(TFonction remplacante) { FService.Installer(std::move(remplacante)); }

private:
    TService<Signature>& FService;
    TFonction FAncienne;
};
