/*
 * Keeps a registry of the replaceable services alive, so that a test can take all of them back at
 * once. Each service adds itself when built and removes itself when destroyed. MemoriserServices
 * asks each for a restoring function and also copies the list as it stands, so the returned
 * function can restore the known services and reset the newer ones to their defaults.
 */
#include "foundation/service.h"

#include <algorithm>

namespace {

std::vector<IServiceRemplacable*>& Registre()
{
    static std::vector<IServiceRemplacable*> registre;
    return registre;
}

}  // namespace

IServiceRemplacable::IServiceRemplacable()
{
    Registre().push_back(this);
}

IServiceRemplacable::~IServiceRemplacable()
{
    auto& r = Registre();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<IServiceRemplacable*>& ServicesEnregistres()
{
    return Registre();
}

std::function<void()> MemoriserServices()
{
    std::vector<std::function<void()>> restaurations;
    for (IServiceRemplacable* s : Registre())
        restaurations.push_back(s->Memoriser());
    // The copy of the registry holds only the services existing now; any found later are reset by
    // Restaurer.
    return [restaurations = std::move(restaurations), connus = Registre()] {
        for (const auto& r : restaurations)
            r();
        // A service first used during the test did not exist before it: its
        // state then was its default.
        for (IServiceRemplacable* s : Registre())
            if (std::find(connus.begin(), connus.end(), s) == connus.end())
                s->Restaurer();
    };
}
