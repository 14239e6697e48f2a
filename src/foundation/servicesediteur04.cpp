#include "foundation/servicesediteur04.h"

#include "foundation/messages.h"

#include <utility>

namespace {

IDlg100* FDlg100 = nullptr;
std::function<void()> FMessageNbNiveau;

} // namespace

IDlg100* Dlg100()
{
    return FDlg100;
}

IDlg100* DefinirDlg100(IDlg100* dlg)
{
    return std::exchange(FDlg100, dlg);
}

QString CaptionDlg100(int AIndiceBouton)
{
    return QStringLiteral("Sélectionner un symbole - Bouton n°") + QString::number(AIndiceBouton);
}

void MessageNbNiveauAnnulation()
{
    if (FMessageNbNiveau) {
        FMessageNbNiveau();
        return;
    }
    // Open windows keep the depth they were created with.
    AfficherMessageDlg(QStringLiteral("Le nombre de niveaux d'annulation a changé.\r\r"
                                      "Ce changement sera pris en compte à la prochaine\r"
                                      "ouverture d'un fichier."),
                       mtInformation, mbOK, 0);
}

std::function<void()> DefinirMessageNbNiveauAnnulation(std::function<void()> message)
{
    return std::exchange(FMessageNbNiveau, std::move(message));
}
