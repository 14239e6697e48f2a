#pragma once

#include <exception>
#include <utility>

// No exception crosses Qt's event loop: every event handler, slot, action and
// timer tick of the windows runs its work through ExecuterGarde (or connects a
// handler wrapped by Garde). An exception stops there and is reported to the
// user in an error box; the window goes on.

/// Reports an exception that stopped a handler: an error box with its message
/// (the program's own exceptions carry a French text for the user).
void SignalerErreurSlot(const std::exception_ptr& erreur) noexcept;

/// Runs a handler's work; an exception it throws is reported and goes no further.
template <class F>
void ExecuterGarde(F&& travail) noexcept
{
    try {
        std::forward<F>(travail)();
    } catch (...) {
        SignalerErreurSlot(std::current_exception());
    }
}

/// The handler `f` (taking no argument) wrapped by ExecuterGarde, for connect().
template <class F>
auto Garde(F f)
{
    return [f = std::move(f)]() noexcept { ExecuterGarde(f); };
}
