#pragma once

#include <QFont>

class QWidget;

/// True when a field may show the symbol (1 Ohm, 2 Sigma, 3 Phi) with the given
/// font: at once for the family's symbol font; otherwise the user is asked,
/// unless they asked not to be asked again (NePlusDemanderPoliceSymbole).
bool VerifierPoliceSymbole(QWidget* owner, const QFont& police, int symbole);
