#include "foundation/ui/sauverimage.h"

#include "foundation/dossiers.h"
#include "foundation/messages.h"
#include "foundation/ui/scrollboxpaint.h"

#include <QFileDialog>
#include <QImage>
#include <QSaveFile>

namespace {

QString ChoisirFichierParDefaut(QWidget* parent, const QString& dossier, const QString& nom)
{
    QFileDialog dialogue(parent, QString(), dossier + nom, QStringLiteral("Image PNG (*.png)"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialogue.setSizeGripEnabled(true);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

} // namespace

TService<QString(QWidget* parent, const QString& dossier, const QString& nom)>& ServiceChoixFichierImage()
{
    static TService<QString(QWidget*, const QString&, const QString&)> service(ChoisirFichierParDefaut);
    return service;
}

bool SauverImagePNG(QWidget* AOwner, const TScrollBoxPaint& APaintBox, const QString& AFileName)
{
    const QString dossier = DossierDocumentsUtilisateur();
    const QString fichier = ServiceChoixFichierImage().Appeler(AOwner, dossier, AFileName);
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
