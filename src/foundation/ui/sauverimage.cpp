#include "foundation/ui/sauverimage.h"

#include "foundation/dossiers.h"
#include "foundation/messages.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"

#include <QFileDialog>
#include <QImage>
#include <QSaveFile>

namespace {

TChoixFichierImage& ChoixFichier()
{
    static TChoixFichierImage choix;
    return choix;
}

QString ChoisirFichierParDefaut(QWidget* parent, const QString& dossier, const QString& nom)
{
    QFileDialog dialogue(parent, QString(), dossier + nom, QStringLiteral("Image PNG (*.png)"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialogue.setSizeGripEnabled(true);
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

} // namespace

TChoixFichierImage DefinirChoixFichierImage(TChoixFichierImage choix)
{
    TChoixFichierImage ancien = std::move(ChoixFichier());
    ChoixFichier() = std::move(choix);
    return ancien;
}

bool SauverImagePNG(QWidget* AOwner, const TScrollBoxPaint& APaintBox, const QString& AFileName)
{
    const QString dossier = DossierDocumentsUtilisateur();
    const QString fichier = ChoixFichier() ? ChoixFichier()(AOwner, dossier, AFileName)
                                           : ChoisirFichierParDefaut(AOwner, dossier, AFileName);
    if (fichier.isEmpty())
        return false;
    const QSize taille = APaintBox.viewport()->size();
    const QImage image =
        APaintBox.Image().copy(0, 0, taille.width(), taille.height()).convertToFormat(QImage::Format_RGB32);
    // Written to a temporary file that replaces the old one only when
    // complete: a failed save leaves an existing picture whole.
    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly) || !image.save(&sortie, "PNG") || !sortie.commit()) {
        AfficherMessageDlg(QStringLiteral("Impossible d'enregistrer l'image dans le fichier %1.").arg(fichier),
                           mtError, mbOK);
        return false;
    }
    return true;
}
