/*
 * Saves the visible part of a paint box's image as a PNG file. The file is chosen through a
 * replaceable service whose default is a save dialog; the image is encoded in memory and handed to
 * the atomic file writer. Both encoding and writing failures end in the same error box.
 */
#include "foundation/ui/sauverimage.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/messages.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImage>

namespace {

QString ChoisirFichierParDefaut(QWidget* parent, const QString& dossier, const QString& nom)
{
    QFileDialog dialogue(parent, QString(), dossier + nom, QStringLiteral("Image PNG (*.png)"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    // false keeps Qt's own confirmation before an existing file is overwritten.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialogue.setSizeGripEnabled(true);
    // Cancelling and accepting with no file both give an empty path, which the caller reads as "do
    // not save".
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

}  // namespace

TService<QString(QWidget* parent, const QString& dossier, const QString& nom)>& ServiceChoixFichierImage()
{
    // A function-local static is built on the first call, and every caller then shares the same
    // service.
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
    // Encoded in memory, then written whole or not at all: a failed save
    // leaves an existing picture whole.
    QString raison;
    QByteArray png;
    QBuffer tampon(&png);
    if (!tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG")) {
        raison = QStringLiteral("Impossible de coder l'image en PNG.");
    } else {
        try {
            EcrireFichierAtomique(fichier, png);
            return true;
        } catch (const EErreurFichier& e) {
            raison = e.Cause();
        }
    }
    AfficherMessageDlg(QStringLiteral("Impossible d'enregistrer l'image dans le fichier %1.").arg(fichier) + u'\r'
                           + raison,
                       mtError, mbOK);
    return false;
}
