/*
 * Opens a linked file through the URL-opening service. The path is first made local, then looked
 * for as written and, failing that, by its bare name in the fallback folder. A program or a
 * desktop entry is handed over only after the user answers yes to a warning naming its absolute
 * path.
 */
#include "dialogs/fichierlie.h"

#include "foundation/fichiers.h"
#include "foundation/messages.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Separates the lines of the warning message.
const QChar CR(u'\r');

}  // namespace

bool OuvrirFichierLie(const QString& fichier, const QString& dossierRepli)
{
    QString chemin = CheminLocal(fichier);
    if (!QFileInfo::exists(chemin)) {
        QString autre = dossierRepli;
        AjouterAntislashFinal(autre);
        autre += ExtraireNomFichier(chemin);
        // With no fallback folder, or none holding that name, the missing file is reported against
        // the path as written and that folder.
        if (dossierRepli.isEmpty() || !QFileInfo::exists(autre)) {
            AfficherIntrouvableDansDossiers(chemin, dossierRepli);
            return false;
        }
        chemin = autre;
    }
    const QFileInfo info(chemin);
    // A link is only a document to show: something the desktop would run is
    // handed over once the user said so.
    const bool programme = (info.isFile() && info.isExecutable())
                           || info.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0;
    if (programme
        && AfficherMessageDlg(QStringLiteral("Le fichier lié") + CR + CR + QStringLiteral("\" ")
                                  + info.absoluteFilePath() + QStringLiteral(" \"") + CR + CR
                                  + QStringLiteral("est un programme qui sera exécuté.") + CR + CR
                                  + QStringLiteral("Voulez-vous l'ouvrir ?"),
                              mtWarning, mbYesNo, 0)
               != mrYes)
        return false;
    // The file goes to the service as a file URL of its absolute path, and the service's answer is
    // the result.
    return ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(info.absoluteFilePath()));
}
