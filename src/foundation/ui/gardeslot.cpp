/*
 * Turns an exception stopped by a guarded handler into an error box. EDravolin gives its own
 * message, other std exceptions go through RaisonErreur, and anything else gets a fixed text.
 */
#include "foundation/ui/gardeslot.h"

#include "foundation/erreurs.h"
#include "foundation/messages.h"
#include "foundation/raisonsysteme.h"

#include <QString>

void SignalerErreurSlot(const std::exception_ptr& erreur) noexcept
{
    QString texte;
    try {
        std::rethrow_exception(erreur);
    } catch (const EDravolin& e) {
        texte = e.Message();
    } catch (const std::exception& e) {
        texte = RaisonErreur(e);
    } catch (...) {
        texte = QStringLiteral("Erreur inattendue.");
    }
    try {
        AfficherMessageDlg(texte, mtError, mbOK, 0);
    } catch (...) {
        // The box itself failed (no memory left): nothing more can be told.
    }
}
