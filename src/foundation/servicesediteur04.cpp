/*
 * Holds the options dialog's two editor services as function-local statics. The symbol dialog
 * answers null until the editor installs one, and the undo-depth notice defaults to an information
 * box. Dlg100 and MessageNbNiveauAnnulation call whichever function is installed.
 */
#include "foundation/servicesediteur04.h"

#include "foundation/messages.h"

namespace {

void MessageNbNiveauParDefaut()
{
    // Open windows keep the depth they were created with.
    AfficherMessageDlg(QStringLiteral("Le nombre de niveaux d'annulation à changé.\r\r"
                                      "Ce changement sera pris en compte à la prochaine\r"
                                      "ouverture d'un fichier."),
                       mtInformation, mbOK, 0);
}

}  // namespace

IDlg100* Dlg100()
{
    return ServiceDlg100().Appeler();
}

TService<IDlg100*()>& ServiceDlg100()
{
    // Until the editor installs its dialog, callers get null.
    static TService<IDlg100*()> service([]() -> IDlg100* { return nullptr; });
    return service;
}

QString CaptionDlg100(int AIndiceBouton)
{
    return QStringLiteral("Sélectionner un symbole - Bouton n°") + QString::number(AIndiceBouton);
}

void MessageNbNiveauAnnulation()
{
    ServiceMessageNbNiveauAnnulation().Appeler();
}

TService<void()>& ServiceMessageNbNiveauAnnulation()
{
    static TService<void()> service(MessageNbNiveauParDefaut);
    return service;
}
