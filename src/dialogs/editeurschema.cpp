/*
 * Runs a document change under an undo snapshot and turns any failure into a message for the user.
 * ModifierSousSauvegarde takes the snapshot, runs the change, and on failure restores the snapshot
 * and reports; TexteErreur gives it the text of the caught exception.
 */
#include "dialogs/editeurschema.h"

#include "foundation/erreurs.h"
#include "foundation/messages.h"
#include "foundation/raisonsysteme.h"

#include <exception>

namespace {

// Rethrowing recovers the exception's type: EDravolin's own message is tried first, then the
// reason of any std::exception, and anything else gets a fixed text.
QString TexteErreur(const std::exception_ptr& erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const EDravolin& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return RaisonErreur(e);
    } catch (...) {
        return QStringLiteral("Erreur inattendue.");
    }
}

}  // namespace

bool ModifierSousSauvegarde(IEditeurSchema* AEditeur, const QString& AOperation,
                            const std::function<void()>& AModification)
{
    if (AEditeur)
        AEditeur->Sauver(AOperation);
    try {
        AModification();
        return true;
    } catch (...) {
        const QString cause = TexteErreur(std::current_exception());
        // The document may be half changed: the snapshot puts it back whole.
        if (AEditeur)
            AEditeur->RestaurerSauvegarde();
        QString texte = AOperation + QStringLiteral(": ") + QStringLiteral("l'opération n'a pu aboutir.") + u'\r'
                        + u'\r' + cause;
        if (AEditeur)
            texte += QStringLiteral("\r\r")
                     + QStringLiteral("Le schéma a été remis dans son état d'avant l'opération.");
        AfficherMessageDlg(texte, mtError, mbOK, 0);
        return false;
    }
}
