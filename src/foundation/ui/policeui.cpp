/*
 * Decides whether a field's font may show the Ohm, Sigma or Phi symbol, asking the user yes or no,
 * with a box to stop asking, when the font is not the symbol family.
 */
#include "foundation/ui/policeui.h"

#include "foundation/arith.h"
#include "foundation/messages.h"
#include "foundation/police.h"
#include "foundation/ui/dialmessagecb_yesno.h"

bool VerifierPoliceSymbole(QWidget* owner, const QFont& police, int symbole)
{
    if (SameText(police.family(), QStringLiteral("Arial ferolane")))
        return true;
    QString message;
    switch (symbole) {
    case 1:
        message = QStringLiteral("Pour avoir le symbole Ohm, il faut utiliser la police ferolane");
        break;
    case 2:
        message = QStringLiteral("Pour avoir le symbole Sigma, il faut utiliser la police ferolane");
        break;
    case 3:
        message = QStringLiteral("Pour avoir le symbole Phi, il faut utiliser la police ferolane");
        break;
    default:
        break;
    }
    // Once the user has ticked the box, every later call returns true without asking, whatever the
    // font.
    if (NePlusDemanderPoliceSymbole)
        return true;
    bool nePlus = false;
    const int r = DemanderOuiNonAvecCase(owner, message + QStringLiteral("."),
                                         QStringLiteral("Voulez vous utiliser cette police pour ce champ ?"), nePlus);
    // Written after every answer, so leaving the box unticked keeps the question coming next time.
    NePlusDemanderPoliceSymbole = nePlus;
    // Any answer other than mrYes counts as a refusal.
    return r == mrYes;
}
