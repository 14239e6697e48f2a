#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class QFile;
class QSvgRenderer;
struct TImageDecodee;

// Pictures named by documents and symbols come from files and texts anyone
// may hand over, so their loading is guarded:
// - only regular files are opened (a pipe or a device would block or never
//   end), read at their own size, and decoded by the decoder their extension
//   names;
// - a decoded picture is shared by every graphic that loads the same file
//   (or, for the SVG of symbols, the same text) while one of them holds it,
//   and all decoded pictures together stay within MemoireMaxImages: a
//   picture beyond it is not loaded, and the user is told once;
// - a bitmap is decoded into a cleared picture, so rows a truncated file
//   does not hold come out black, never as memory left by something else;
// - an SVG drawing reaches the renderer without any reference to something
//   outside it (files, network): the renderer would open a named file itself,
//   past every check above. Pictures embedded in it as PNG or JPEG data stay,
//   and their decoded size counts in the memory of pictures.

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

/// Opens a file for reading only when it is a regular file, checked on the
/// opened file itself (opening never blocks, even on a pipe).
bool OuvrirFichierRegulier(const QString& AFichier, QFile& AFile);

/// Reads a whole regular file of at most AMaxOctets bytes; false when the
/// path is not a regular file, cannot be read or is larger. The memory taken
/// is the file's size, whatever the bound.
bool LireFichierRegulier(const QString& AFichier, QByteArray& ADonnees, qint64 AMaxOctets);

/// The memory that all decoded pictures may take together, in bytes (1 GiB
/// unless changed), and what they take now.
qint64 MemoireMaxImages();
void DefinirMemoireMaxImages(qint64 AOctets);
qint64 MemoireImages();

/// The SVG text as the renderer receives it: the same drawing without its
/// comments, processing instructions and document type, every reference
/// ("href") that does not point inside the drawing removed, and each embedded
/// picture kept only when it is PNG or JPEG data the decoder accepts (written
/// again as plain base64). AOctetsImages receives the memory those pictures
/// take once decoded. Empty when the text is not well-formed XML.
QByteArray SvgAutonome(const QByteArray& ASource, qint64& AOctetsImages);

/// The renderer of an SVG text cleaned by SvgAutonome, shared by every holder
/// of the same text; null when it is no valid drawing or would go beyond the
/// memory of pictures (nothing is shown: this is built while drawing).
std::shared_ptr<QSvgRenderer> RenduSvgPartage(const QByteArray& ASource);

/// Reads the transparency and the pHYs chunk from the bytes of a PNG file,
/// every chunk length checked against the data; false when the data is not a
/// PNG stream.
bool LireInfosPNG(const QByteArray& ADonnees, TModeTransparence& AMode, TPhysPNG& APhys);

/// A picture loaded from an image file, of a kind fixed at creation.
///
/// Bitmaps, JPEG and PNG pictures are decoded with the decoder of their kind
/// only (never guessed from the content), within the toolkit's allocation
/// limit and the memory of pictures; SVG pictures are kept as their cleaned
/// source and a renderer. Graphics loading the same file share one decoded
/// picture. An empty graphic (nothing loaded) has a size of 0 x 0.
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
    /// graphic empty, Erreur telling why) when it is not a regular file, is
    /// too large, does not decode, or would go beyond the memory of pictures.
    bool Charger(const QString& AFichier);
    /// Why the last load failed; empty after a success.
    const QString& Erreur() const { return FErreur; }

    /// The picture's size in pixels (for SVG, its declared size).
    int Largeur() const;
    int Hauteur() const;

    /// The decoded picture of a bitmap, JPEG or PNG graphic.
    const QImage& Image() const;
    /// The renderer of an SVG graphic; null otherwise or when empty.
    QSvgRenderer* Svg() const;
    /// The source of an SVG graphic as the renderer got it (SvgAutonome).
    const QByteArray& DonneesSvg() const;

    TModeTransparence ModeTransparence() const;
    /// The picture has transparent pixels (PNG: a transparency mode other
    /// than ptmNone).
    bool Transparent() const { return ModeTransparence() != ptmNone; }
    const TPhysPNG& Phys() const;

    /// A new graphic of this kind sharing the same picture.
    std::unique_ptr<TGraphique> Copier() const;

private:
    bool Echec(const QString& AErreur);

    TTypeImage FType;
    std::shared_ptr<const TImageDecodee> FDonnees;
    QString FErreur;
};
