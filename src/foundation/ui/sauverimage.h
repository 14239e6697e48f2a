#pragma once

#include "foundation/service.h"

#include <QString>

class QWidget;
class TScrollBoxPaint;

/// Asks for the file a picture is saved to: the owner, the folder shown
/// first and the proposed name. Returns the chosen path, empty when the user
/// cancels. By default the save dialog of SauverImagePNG (tests script it).
TService<QString(QWidget* parent, const QString& dossier, const QString& nom)>& ServiceChoixFichierImage();

/// Saves what the paint box shows as a PNG file: a save dialog (filter "Image
/// PNG", extension "png", AFileName proposed in the user's documents folder,
/// confirmation before overwriting) chooses the file, then the visible area
/// of the box, at its size, is written there. Cancelling writes nothing. A
/// file that cannot be written is reported in a message box and left as it
/// was. True when the picture was written.
bool SauverImagePNG(QWidget* AOwner, const TScrollBoxPaint& APaintBox, const QString& AFileName);
