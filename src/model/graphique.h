#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class QSvgRenderer;

/// The kinds of pictures a document may name, numbered as the program tests
/// them; a missing graphic counts as tiBMP.
enum TTypeImage { tiBMP = 0, tiJPG = 1, tiPNG = 2, tiSVG = 3 };

/// How a PNG picture is transparent: not at all, by one colour or fully
/// transparent palette entries, or by partial alpha.
enum TModeTransparence { ptmNone, ptmBit, ptmPartial };

/// "ptmNome", "ptmBit", "ptmPartial" (the texts the information lines have
/// always shown).
QString NomModeTransparence(TModeTransparence AMode);

/// The physical pixel size chunk (pHYs) of a PNG file.
struct TPhysPNG
{
    bool Present = false;
    uint32_t ParUniteX = 0;
    uint32_t ParUniteY = 0;
    /// 1: pixels per metre; 0: unknown unit (aspect ratio only).
    uint8_t Unite = 0;
};

/// The kind of picture the extension of a path names (".bmp", ".jpg",
/// ".png", ".svg", case ignored); false for any other extension.
bool TypeImageSelonExtension(const QString& AFichier, TTypeImage& AType);

/// True when the path names a regular file (directories, devices and pipes
/// are not pictures).
bool FichierRegulierExiste(const QString& AFichier);

/// Reads a whole regular file of at most AMaxOctets bytes; false when the
/// path is not a regular file, cannot be read or is larger.
bool LireFichierRegulier(const QString& AFichier, QByteArray& ADonnees, qint64 AMaxOctets);

/// Reads the transparency and the pHYs chunk from the bytes of a PNG file,
/// every chunk length checked against the data; false when the data is not a
/// PNG stream.
bool LireInfosPNG(const QByteArray& ADonnees, TModeTransparence& AMode, TPhysPNG& APhys);

/// A picture loaded from an image file, of a kind fixed at creation.
///
/// Bitmaps, JPEG and PNG pictures are decoded with the decoder of their kind
/// only (never guessed from the content), within the toolkit's allocation
/// limit; SVG pictures are kept as their source and a renderer. An empty
/// graphic (nothing loaded) has a size of 0 x 0.
class TGraphique
{
public:
    explicit TGraphique(TTypeImage AType);
    ~TGraphique();
    TGraphique(const TGraphique&) = delete;
    TGraphique& operator=(const TGraphique&) = delete;

    TTypeImage Type() const { return FType; }
    bool Vide() const;

    /// Loads the file as a picture of this graphic's kind; false (and the
    /// graphic empty) when it is not a regular file, is too large, or does not
    /// decode.
    bool Charger(const QString& AFichier);

    /// The picture's size in pixels (for SVG, its declared size).
    int Largeur() const;
    int Hauteur() const;

    /// The decoded picture of a bitmap, JPEG or PNG graphic.
    const QImage& Image() const { return FImage; }
    /// The renderer of an SVG graphic; null otherwise or when empty.
    QSvgRenderer* Svg() const { return FSvg.get(); }
    /// The source of an SVG graphic.
    const QByteArray& DonneesSvg() const { return FDonneesSvg; }

    TModeTransparence ModeTransparence() const { return FMode; }
    /// The picture has transparent pixels (PNG: a transparency mode other
    /// than ptmNone).
    bool Transparent() const { return FMode != ptmNone; }
    const TPhysPNG& Phys() const { return FPhys; }

    /// A new graphic of this kind holding the same picture.
    std::unique_ptr<TGraphique> Copier() const;

private:
    void Vider();

    TTypeImage FType;
    QImage FImage;
    QByteArray FDonneesSvg;
    std::unique_ptr<QSvgRenderer> FSvg;
    TModeTransparence FMode = ptmNone;
    TPhysPNG FPhys;
};
