#pragma once

#include "foundation/types.h"

#include <QRect>
#include <QString>
#include <memory>

class QByteArray;
class QIODevice;
class QPainter;
class TBlock;

/// The picture of a block file: the block read from it, drawn fitted into a
/// rectangle. Qt has no registry of picture formats; the block-open dialog
/// shows it in its preview pane.
///
/// The width and height are the extent of the block in model units (1/100
/// mm), 50 for a zero extent. A file that is not a block file reads as an
/// empty block and draws nothing.
class TPrevue_DVB
{
public:
    TPrevue_DVB();
    ~TPrevue_DVB();
    TPrevue_DVB(const TPrevue_DVB&) = delete;
    TPrevue_DVB& operator=(const TPrevue_DVB&) = delete;

    /// Reads a block file from the device's start; a malformed one, or a
    /// file whose read fails, raises EErreurFichier and leaves the picture as
    /// it was.
    void LoadFromStream(QIODevice& Stream);
    void LoadFromFile(const QString& AFileName);
    /// Draws the block fitted into Rect (pixels); nothing when empty.
    /// ERangeError for a rectangle with a negative side or an extent whose
    /// scaled size leaves the integer range.
    void Draw(QPainter& ACanvas, const QRect& Rect);
    /// A deep copy of another picture.
    void Assign(const TPrevue_DVB& Source);
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    bool Empty() const { return FEmpty; }
    /// The zoom (pixels per mm) and the origin Draw uses for a rectangle.
    double Zoom(const QRect& Rect) const;

private:
    /// The block file's bytes read into the picture; the name for messages.
    void Lire(const QByteArray& AOctets, const QString& AFileName);

    std::unique_ptr<TBlock> FBlo;
    bool FEmpty = true;
    int FWidth = 0;
    int FHeight = 0;
    TTaille FTaille{};
};

/// The description of block files as a picture kind.
inline constexpr const char* DescriptionPrevueDVB = "Bloc de schéma Dravolin";

/// Installs the block-open dialog with its preview and the notice shown
/// after a copy of a part, for the editor windows.
void InstallerDialoguesBlocs();
