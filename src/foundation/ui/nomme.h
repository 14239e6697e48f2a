#pragma once

#include <QString>
#include <utility>

/// A new widget of class T built from the arguments and named: the name is the
/// control's in the form, under which the dialog-state file and the tests find
/// it.
template <class T, class... A>
T* Nomme(const QString& nom, A&&... arguments)
{
    auto* w = new T(std::forward<A>(arguments)...);
    w->setObjectName(nom);
    return w;
}
