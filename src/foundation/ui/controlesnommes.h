#pragma once

#include <QLabel>
#include <QString>

// Controls created with their object name: the name is how the dialog-state
// file, the tests and the translations find a control, so no control of a
// form goes without one.

inline QLabel* Etiquette(const QString& nom, const QString& texte)
{
    auto* l = new QLabel(texte);
    l->setObjectName(nom);
    return l;
}

/// A button of class T (QPushButton, QCheckBox, QRadioButton) with its caption.
template <class T>
T* Bouton(const QString& nom, const QString& texte)
{
    auto* b = new T(texte);
    b->setObjectName(nom);
    return b;
}
