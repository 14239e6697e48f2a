/*
 * Tests picture logos: loading by file extension, refusing anything but regular files, reading and
 * writing a logo's text line, copying, sizing, reading PNG, BMP and JPEG resolutions, and checking
 * the picture files of a document and lists of logos by folio. The helpers in the anonymous
 * namespace write small pictures into a temporary folder and build PNG chunks and JPEG EXIF blocks
 * byte by byte, so that each resolution case can be made exactly. Each test makes its own Images,
 * so its files are gone when the test ends.
 */
#include "foundation/erreurs.h"
#include "model/exif.h"
#include "model/logodv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>
#include <initializer_list>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

// Field separator of a logo's text line; Ligne puts it after every field, the last one included.
const QString P = QStringLiteral("\u00B7");

/// A folder of small pictures made for each test.
class Images
{
public:
    // The path is built from the name only; nothing is created on disk.
    QString Chemin(const QString& nom) const { return FDir.filePath(nom); }
    // Ends with a slash, so the result names the folder itself and not a file in it.
    QString Dossier() const { return FDir.path() + u'/'; }

    /// A picture of w x h pixels saved in the format of its name's extension.
    QString Raster(const QString& nom, int w, int h, const char* format, int dpm = 0,
                   QImage::Format f = QImage::Format_RGB32)
    {
        // With Format_ARGB32 the fill is half-transparent red, which gives PNG files an alpha
        // channel; other formats are filled opaque.
        QImage i(w, h, f);
        i.fill(f == QImage::Format_ARGB32 ? QColor(255, 0, 0, 128) : QColor(Qt::red));
        // A dpm of 0 leaves Qt's default resolution; positive values are stored in formats that
        // keep one, e.g. 11811 dots per metre is 300 dpi.
        if (dpm > 0) {
            i.setDotsPerMeterX(dpm);
            i.setDotsPerMeterY(dpm);
        }
        const QString c = Chemin(nom);
        // A failed save only marks the test failed; the path is returned anyway.
        EXPECT_TRUE(i.save(c, format)) << nom.toStdString();
        return c;
    }
    QString Svg(const QString& nom, const QString& attributs)
    {
        // The rectangle is fixed at 10 x 10; the size the loader sees comes from the width, height
        // or viewBox given in attributs.
        return Ecrire(nom, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" %1>"
                                          "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"red\"/></svg>")
                               .arg(attributs)
                               .toUtf8());
    }
    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller uses
    // the returned path.
    QString Ecrire(const QString& nom, const QByteArray& octets)
    {
        QFile f(Chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return f.fileName();
    }
    QByteArray Lire(const QString& chemin)
    {
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

private:
    // QTemporaryDir removes the folder and its files when the Images object is destroyed.
    QTemporaryDir FDir;
};

// For example {"1","2"} gives "1·2·", with a trailing separator as in a saved line.
QString Ligne(std::initializer_list<QString> champs)
{
    QString s;
    for (const QString& c : champs)
        s += c + P;
    return s;
}

/// PNG bytes with every chunk of a type removed.
QByteArray SansChunk(const QByteArray& png, const char* type)
{
    // The 8-byte PNG signature is copied unchanged.
    QByteArray r = png.left(8);
    qsizetype pos = 8;
    // Each chunk is 4 bytes of length, 4 of type, the data and a 4-byte CRC, so a chunk needs at
    // least 12 bytes to be read.
    while (pos + 12 <= png.size()) {
        // The stored length counts only the data, hence the 12 added for length, type and CRC.
        const qsizetype n = qFromBigEndian<quint32>(png.constData() + pos) + 12;
        if (png.mid(pos + 4, 4) != type)
            r += png.mid(pos, n);
        pos += n;
    }
    return r;
}

// Standard CRC-32 as PNG uses it, computed bit by bit with the reflected polynomial 0xEDB88320, so
// crafted chunks carry a correct CRC.
quint32 Crc32(const QByteArray& d)
{
    quint32 c = 0xFFFFFFFF;
    for (char ch : d) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320 ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFF;
}

/// A pHYs chunk; its declared length may lie.
QByteArray ChunkPhys(quint32 x, quint32 y, quint8 unite, quint32 longueur = 9)
{
    // The pHYs data is 9 bytes: pixels per unit in x, in y, then the unit byte.
    QByteArray d(9, 0);
    qToBigEndian(x, d.data());
    qToBigEndian(y, d.data() + 4);
    d[8] = char(unite);
    QByteArray c(4, 0);
    // The declared length is written as given while 9 data bytes always follow, so a reader
    // trusting a large length runs past the end of the file.
    qToBigEndian(longueur, c.data());
    QByteArray crc(4, 0);
    // The CRC covers the type and data, not the length field.
    qToBigEndian(Crc32("pHYs" + d), crc.data());
    return c + "pHYs" + d + crc;
}

/// Inserts a chunk right after IHDR.
QByteArray AvecChunk(const QByteArray& png, const QByteArray& chunk)
{
    // 8 signature bytes plus the IHDR chunk, 12 bytes of overhead and 13 of data, gives 33.
    const qsizetype apresIhdr = 8 + 12 + 13;
    return png.left(apresIhdr) + chunk + png.mid(apresIhdr);
}

/// A JPEG start with an EXIF block holding two resolutions.
QByteArray JpegExif(bool grosBoutiste, quint32 xNum, quint32 xDen, quint32 yNum, quint32 yDen, bool app0 = false,
                    int entrees = 2)
{
    // Builds a TIFF structure: header, one directory, then the two rational values.
    QByteArray tiff;
    const auto mot = [&](quint16 v) {
        char b[2];
        grosBoutiste ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    const auto lng = [&](quint32 v) {
        char b[4];
        grosBoutiste ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    // The byte order mark sets how mot and lng write every later number.
    tiff += grosBoutiste ? "MM" : "II";
    mot(42);
    lng(8);
    // Only the declared count changes with entrees; the two entries are always written.
    mot(quint16(entrees));
    // Offset of the first value: 8 header bytes, 2 for the count, 2 entries of 12 bytes and 4 for
    // the next-directory offset, so 38.
    const quint32 valeurs = 8 + 2 + 12 * 2 + 4;
    // Tag 282 with type 5 is XResolution as a rational, count 1, with its value at offset 38; tag
    // 283 below is YResolution at 46.
    mot(282);
    mot(5);
    lng(1);
    lng(valeurs);
    mot(283);
    mot(5);
    lng(1);
    lng(valeurs + 8);
    // A next-directory offset of 0 ends the directory chain.
    lng(0);
    lng(xNum);
    lng(xDen);
    lng(yNum);
    lng(yDen);

    // Each segment begins with a 0xFF marker byte; the APP0 segment is only there to test that the
    // reader skips to APP1.
    QByteArray j("\xFF\xD8", 2);
    if (app0)
        j += QByteArray("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    QByteArray app1("\xFF\xE1", 2);
    // The segment length counts its own 2 bytes, the 6-byte "Exif" header and the TIFF data: 2 + 6
    // + 54 = 62 here.
    const quint16 longueur = quint16(2 + 6 + tiff.size());
    app1 += char(longueur >> 8);
    app1 += char(longueur & 0xFF);
    app1 += QByteArray("Exif\0\0", 6);
    return j + app1 + tiff + QByteArray("\xFF\xD9", 2);
}

}  // namespace

// Prop_Ori is width over height: 40 x 20 gives 2, 30 x 20 gives 1.5, 10 x 40 gives 0.25, and a
// viewBox of 30 by 10 gives 3.
TEST(Images, ChargementSelonLExtension)
{
    Images im;
    struct Cas
    {
        QString chemin;
        bool valide;
        TTypeImage type;
        double prop;
        bool ligneErreur;
    };
    // The a.gif case holds PNG data under an extension the loader has no type for, and its type
    // reads as tiBMP; the absent file fails with no error line.
    const Cas cas[] = {
        {im.Raster(QStringLiteral("a.bmp"), 40, 20, "bmp"), true, tiBMP, 2.0, false},
        {im.Raster(QStringLiteral("a.jpg"), 30, 20, "jpeg"), true, tiJPG, 1.5, false},
        {im.Raster(QStringLiteral("a.png"), 10, 40, "png"), true, tiPNG, 0.25, false},
        {im.Raster(QStringLiteral("MAJ.PNG"), 10, 10, "png"), true, tiPNG, 1.0, false},
        {im.Svg(QStringLiteral("a.svg"), QStringLiteral("width=\"120\" height=\"80\"")), true, tiSVG, 1.5, false},
        // The decoder follows the extension, never the content.
        {im.Raster(QStringLiteral("png.jpg"), 10, 10, "png"), false, tiJPG, 0, true},
        {im.Ecrire(QStringLiteral("tronque.png"),
                   im.Lire(im.Raster(QStringLiteral("entier.png"), 50, 50, "png")).left(60)),
         false, tiPNG, 0, true},
        {im.Ecrire(QStringLiteral("bmp.bmp"), QByteArray("BM\xff\xff\xff\x7f", 6) + QByteArray(60, '\xff')), false,
         tiBMP, 0, true},
        {im.Svg(QStringLiteral("vuebox.svg"), QStringLiteral("viewBox=\"0 0 30 10\"")), true, tiSVG, 3.0, false},
        // A picture of no size cannot keep a proportion: it does not load.
        {im.Ecrire(QStringLiteral("vide.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), false, tiSVG, 0, true},
        {im.Ecrire(QStringLiteral("pas.svg"), "pas du svg"), false, tiSVG, 0, true},
        {im.Raster(QStringLiteral("a.gif"), 10, 10, "png"), false, tiBMP, 0, true},  // no picture kind
        {im.Chemin(QStringLiteral("absent.png")), false, tiPNG, 0, false},
    };
    for (const Cas& c : cas) {
        QStringList erreurs;
        TLogoDV l;
        l.Fichier = c.chemin;
        // 9 is a marker: a failed load must leave it untouched.
        l.Prop_Ori = 9;
        EXPECT_EQ(l.ChargerFichier(&erreurs), c.valide) << c.chemin.toStdString();
        EXPECT_EQ(l.FichierValide, c.valide);
        EXPECT_EQ(l.TypeImage(), c.type) << c.chemin.toStdString();
        if (c.valide) {
            EXPECT_DOUBLE_EQ(l.Prop_Ori, c.prop);
            // Raster pictures keep their ratio by default, SVG pictures do not.
            EXPECT_EQ(l.Prop_Garder, c.type != tiSVG);
        } else {
            EXPECT_EQ(l.Prop_Ori, 9);
        }
        // Invalid content adds exactly one line naming the path; a missing file adds none.
        EXPECT_EQ(erreurs,
                  c.ligneErreur ? QStringList{c.chemin + QStringLiteral(": Fichier image non valide")} : QStringList())
            << c.chemin.toStdString();
    }
}

// A directory and a named pipe get picture extensions, and /dev/zero.png is a path outside the
// temporary folder; none of them may be loaded.
TEST(Images, SeulsLesFichiersReguliersSontOuverts)
{
    Images im;
    QDir().mkdir(im.Chemin(QStringLiteral("dossier.png")));
    const QString tube = im.Chemin(QStringLiteral("tube.png"));
    // mkfifo is POSIX; reading a pipe with no writer would block, so the loader must not open it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    for (const QString& c : {im.Chemin(QStringLiteral("dossier.png")), tube, QStringLiteral("/dev/zero.png")}) {
        QStringList erreurs;
        TLogoDV l;
        l.Fichier = c;
        EXPECT_FALSE(l.ChargerFichier(&erreurs));  // a missing picture: nothing reported
        EXPECT_TRUE(erreurs.isEmpty());
    }
    QByteArray d;
    // /dev/zero never ends, so a limit of 1000 bytes makes the read fail.
    EXPECT_FALSE(LireFichierRegulier(QStringLiteral("/dev/zero"), d, 1000));
    EXPECT_TRUE(LireFichierRegulier(im.Raster(QStringLiteral("p.png"), 2, 2, "png"), d, 1000));
    // The same 2 x 2 PNG fails with a limit of 10 bytes.
    EXPECT_FALSE(LireFichierRegulier(im.Chemin(QStringLiteral("p.png")), d, 10));  // larger than allowed
}

TEST(Images, LigneDeFichierEtCopies)
{
    Images im;
    const QString png = im.Chemin(QStringLiteral("Logo.png"));
    // Fields: x, y, width, height, file, keep-ratio flag, ratio in thousandths, folio and a last
    // field; 1500 reads as a ratio of 1.5.
    const QString ligne = Ligne({QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("5000"),
                                 QStringLiteral("3000"), png, QStringLiteral("1"), QStringLiteral("1500"),
                                 QStringLiteral("2"), QStringLiteral("0")});
    TLogoDV absent(ligne);
    EXPECT_EQ(absent.Pos, TPoint(1000, 2000));
    EXPECT_EQ(absent.L, 5000);
    EXPECT_EQ(absent.H, 3000);
    EXPECT_TRUE(absent.Prop_Garder);
    EXPECT_DOUBLE_EQ(absent.Prop_Ori, 1.5);
    EXPECT_EQ(absent.Folio, 2);
    EXPECT_FALSE(absent.FichierValide);
    // A logo whose file is missing writes back exactly the line it was read from.
    EXPECT_EQ(absent.EcrireFichier(), ligne);
    EXPECT_EQ(absent.TexteInfo(QStringLiteral("Folio 3")), QStringLiteral("Erreur: ") + png);

    im.Raster(QStringLiteral("Logo.png"), 30, 10, "png");
    TLogoDV present(ligne);
    EXPECT_TRUE(present.FichierValide);
    // The loaded picture's 30 / 10 replaces the stored 1500 thousandths.
    EXPECT_DOUBLE_EQ(present.Prop_Ori, 3.0);  // the picture's own ratio
    EXPECT_EQ(present.L, 5000);               // the stored size stays
    // The ratio is written as 3000 thousandths, followed by folio 2.
    EXPECT_TRUE(present.EcrireFichier().contains(P + QStringLiteral("3000") + P + QStringLiteral("2") + P));
    // Sizes are shown in millimetres from hundredths: 5000 becomes 50mm and 3000 becomes 30mm.
    EXPECT_EQ(
        present.TexteInfo(QStringLiteral("Folio 3")),
        png + QStringLiteral(", Valide=vrai, L=50mm, H=30mm, Proportion=O(3), Folio 3, Transparence: non, ptmNome"));
    EXPECT_EQ(present.TaillePourFichier(), QStringLiteral("_5000_3000"));

    std::unique_ptr<TLogoDV> copie(present.Dupliquer());
    EXPECT_EQ(copie->Folio, 2);
    EXPECT_TRUE(copie->IsPNG());
    // The copy holds the 30 x 10 picture of its source.
    EXPECT_EQ(copie->Gra()->Image().size(), QSize(30, 10));
    EXPECT_EQ(copie->EcrireFichier(), present.EcrireFichier());
    TLogoDV vide;
    // Assigning from a logo with no picture leaves an empty bitmap in the copy.
    copie->Assign(vide);
    EXPECT_TRUE(copie->IsBMP());  // an empty bitmap when the source has no picture
    EXPECT_TRUE(copie->Gra()->Vide());
    TCustomLogo base;
    // A plain TCustomLogo cannot be assigned to a TLogoDV.
    EXPECT_THROW(copie->Assign(base), EInvalidCast);

    // The 30 x 10 picture gives 300 x 100, ten units per pixel, and the ratio stays 3.
    present.InitTaille();
    EXPECT_EQ(present.L, 300);
    EXPECT_EQ(present.H, 100);
    TCustomLogo sansImage;
    sansImage.Prop_Ori = 2;
    sansImage.InitTaille();  // height 0: the ratio is left as it was
    EXPECT_EQ(sansImage.Prop_Ori, 2);

    TTaille t;
    present.CalculerTaille(t);
    // The box runs from Pos (1000, 2000) to Pos plus the new size, (1300, 2100).
    EXPECT_EQ(t, TTaille(1000, 2000, 1300, 2100));
    // Corner 1 is the top-left, corner 3 the bottom-right and corner 4 the bottom-left.
    EXPECT_EQ(present.Angle(1), TPoint(1000, 2000));
    EXPECT_EQ(present.Angle(3), TPoint(1300, 2100));
    EXPECT_EQ(present.Angle(4), TPoint(1000, 2100));

    // Seven fields instead of nine throw EListError.
    EXPECT_THROW(TLogoDV(Ligne({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), png,
                                QStringLiteral("1"), QStringLiteral("1500")})),
                 EListError);
    // A keep-ratio field that is not a number throws EConvertError.
    EXPECT_THROW(TLogoDV(Ligne({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), png,
                                QStringLiteral("oui"), QStringLiteral("1500"), QStringLiteral("0")})),
                 EConvertError);
}

TEST(Images, TransparenceEtSvg)
{
    Images im;
    // The half-transparent ARGB32 fill is reported as partial transparency.
    TLogoDV alpha(100, 100, im.Raster(QStringLiteral("a.png"), 4, 4, "png", 0, QImage::Format_ARGB32), 0);
    EXPECT_TRUE(alpha.TexteInfo(QString()).endsWith(QStringLiteral(", Transparence: oui, ptmPartial")));

    const QString svg = im.Svg(QStringLiteral("b.SVG"), QStringLiteral("width=\"120\" height=\"80\""));
    // The SVG loads by content even though its extension is in capitals.
    TLogoDV s(100, 100, svg, 1);
    EXPECT_TRUE(s.IsSVG());
    EXPECT_FALSE(s.IsFichierSVG());  // the extension in capitals
    s.Fichier = im.Chemin(QStringLiteral("b.svg"));
    EXPECT_TRUE(s.IsFichierSVG());
    int x = 0, y = 0;
    // For SVG the values returned are the declared width and height, 120 and 80.
    EXPECT_TRUE(s.DPI_SVG(x, y));
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 80);
    EXPECT_FALSE(s.DPI_PNG(x, y));
    EXPECT_FALSE(s.Prop_Garder);
    std::unique_ptr<TLogoDV> copie(s.Dupliquer());
    ASSERT_NE(copie->Gra()->Svg(), nullptr);
    // Duplicating shares the renderer instead of parsing the file again.
    EXPECT_EQ(copie->Gra()->Svg(), s.Gra()->Svg());  // one renderer for one picture
    EXPECT_TRUE(copie->Gra()->Svg()->isValid());
}

TEST(Images, ResolutionPng)
{
    Images im;
    // 11811 dots per metre rounds to 300 dpi.
    const QByteArray png = im.Lire(im.Raster(QStringLiteral("src.png"), 8, 8, "png", 11811));
    const QByteArray sansPhys = SansChunk(png, "pHYs");
    struct Cas
    {
        QByteArray octets;
        bool trouve;
        int dpi;
    };
    // 2835 dots per metre is 72 dpi, but only with unit 1, metres; unit 0 gives no resolution.
    const Cas cas[] = {
        {png, true, 300},
        {sansPhys, false, -1},
        {AvecChunk(sansPhys, ChunkPhys(2835, 2835, 0)), false, -1},  // unit unknown
        {AvecChunk(sansPhys, ChunkPhys(2835, 2835, 1)), true, 72},
        {AvecChunk(sansPhys, ChunkPhys(2835, 2835, 1, 0x7FFFFFF0)), false, -1},  // length past the end
    };
    int n = 0;
    for (const Cas& c : cas) {
        const QString f = im.Ecrire(QStringLiteral("p%1.png").arg(n++), c.octets);
        TModeTransparence mode;
        TPhysPNG phys;
        // Parsing the header must succeed in every case, even when no resolution can be used.
        ASSERT_TRUE(LireInfosPNG(c.octets, mode, phys));
        TLogoDV l(10, 10, f, 0);
        int x = -1, y = -1;
        // When nothing is found, both outputs are set to -1.
        EXPECT_EQ(l.DPI_PNG(x, y), c.trouve) << n;
        EXPECT_EQ(x, c.dpi) << n;
        EXPECT_EQ(y, c.dpi) << n;
    }
    TModeTransparence mode;
    TPhysPNG phys;
    // Bytes without the PNG signature are refused.
    EXPECT_FALSE(LireInfosPNG(QByteArray("GIF89a"), mode, phys));
    TLogoDV bmp(10, 10, im.Raster(QStringLiteral("b.bmp"), 2, 2, "bmp"), 0);
    int x = -1, y = -1;
    // A BMP has no PNG resolution, and the outputs are left untouched.
    EXPECT_FALSE(bmp.DPI_PNG(x, y));
    EXPECT_EQ(x, -1);
}

TEST(Images, ResolutionBmp)
{
    Images im;
    // 2835 dots per metre is 72 dpi.
    const QString b72 = im.Raster(QStringLiteral("a.bmp"), 4, 2, "bmp", 2835);
    int x = 0, y = 0;
    EXPECT_TRUE(DPIFichierBMP(b72, x, y));
    EXPECT_EQ(x, 72);
    EXPECT_EQ(y, 72);

    QByteArray octets = im.Lire(b72);
    // Offsets 38 and 42 are the horizontal and vertical pixels-per-metre fields of the BMP header;
    // 3780 is 96 dpi and 0 has no resolution.
    qToLittleEndian(qint32(3780), octets.data() + 38);
    qToLittleEndian(qint32(0), octets.data() + 42);
    // A zero vertical value makes the call fail while the horizontal 96 is still returned.
    EXPECT_FALSE(DPIFichierBMP(im.Ecrire(QStringLiteral("b.bmp"), octets), x, y));
    EXPECT_EQ(x, 96);
    EXPECT_EQ(y, 0);

    // 40 bytes cut the header inside the horizontal resolution field.
    EXPECT_FALSE(DPIFichierBMP(im.Ecrire(QStringLiteral("court.bmp"), octets.left(40)), x, y));
    // A missing file or a directory throws EErreurFichier rather than returning false.
    EXPECT_THROW(DPIFichierBMP(im.Chemin(QStringLiteral("absent.bmp")), x, y), EErreurFichier);
    EXPECT_THROW(DPIFichierBMP(im.Dossier(), x, y), EErreurFichier);
}

TEST(Images, ResolutionJpeg)
{
    Images im;
    int ex = 0, ey = 0;
    // The screen resolution is what the JPEG reader falls back to when a value is missing.
    DPIEcran(QString(), ex, ey);
    EXPECT_GT(ex, 0);

    struct Cas
    {
        QByteArray octets;
        bool valide;
        int x, y;
    };
    // Each value is numerator over denominator: 144 / 2 is 72 and 600 / 2 is 300.
    const Cas cas[] = {
        {JpegExif(false, 72, 1, 144, 2), true, 72, 72},
        {JpegExif(true, 300, 1, 600, 2), true, 300, 300},
        {JpegExif(false, 300, 1, 200, 1, true), true, 300, 200},  // after a JFIF segment
        {JpegExif(false, 72, 0, 96, 1), true, ex, 96},            // a zero denominator reads 0
        {JpegExif(false, 72, 1, 96, 1).left(40), true, ex, ex},   // the directory cut short
        {JpegExif(false, 72, 1, 96, 1, false, 0), true, 72, 96},  // 0 entries read as 100, up to the end
        {im.Lire(im.Raster(QStringLiteral("sans.jpg"), 4, 4, "jpeg")), false, ex, ex},
        {QByteArray("\x89PNG\r\n\x1a\n"), false, ex, ex},
    };
    int n = 0;
    for (const Cas& c : cas) {
        const QString f = im.Ecrire(QStringLiteral("j%1.jpg").arg(n++), c.octets);
        int x = 0, y = 0;
        // The 40-byte cut keeps only 28 bytes of TIFF data, which ends inside the second entry, so
        // both values fall back to the screen.
        EXPECT_EQ(DPIFichierJPEG(f, x, y), c.valide) << n;
        EXPECT_EQ(x, c.x) << n;
        EXPECT_EQ(y, c.y) << n;
    }
    // Outputs that were not 0 are kept when there is no EXIF block.
    int x = 150, y = 150;
    // j6.jpg is the Qt-saved JPEG with no EXIF block.
    EXPECT_FALSE(DPIFichierJPEG(im.Chemin(QStringLiteral("j6.jpg")), x, y));
    EXPECT_EQ(x, 150);

    TExif e;
    e.FValid = true;
    // A missing file leaves FValid as it was.
    e.ReadFromFile(im.Chemin(QStringLiteral("absent.jpg")));
    EXPECT_TRUE(e.FValid);  // nothing happens for a missing file
    e.ReadFromFile(im.Chemin(QStringLiteral("j7.jpg")));
    EXPECT_FALSE(e.FValid);

    // A numerator of 0xFFFFFFFF does not fit in an int and throws ERangeError.
    EXPECT_THROW(DPIFichierJPEG(im.Ecrire(QStringLiteral("grand.jpg"), JpegExif(false, 0xFFFFFFFF, 1, 1, 1)), x, y),
                 ERangeError);
}

TEST(Images, VerificationDesFichiersDUnDocument)
{
    Images im;
    // The document path is never created; its folder is where moved pictures are looked for.
    const QString doc = im.Chemin(QStringLiteral("plan.dv5"));
    im.Raster(QStringLiteral("logo.png"), 4, 4, "png");
    im.Raster(QStringLiteral("Photo.JPG"), 4, 4, "jpeg");

    TListLogoDV liste;
    const auto ajouter = [&](const QString& chemin, int folio) {
        auto* l = new TLogoDV(folio);
        l->Fichier = chemin;
        liste.Add(l);
        return l;
    };
    TLogoDV* deplace = ajouter(QStringLiteral("/ailleurs/images/logo.png"), 2);
    // The name after the last backslash is found in the document folder as Photo.JPG.
    TLogoDV* windows = ajouter(QStringLiteral("C:\\Images\\photo.jpg"), 0);
    ajouter(QStringLiteral("/ailleurs/absent.png"), 11);
    ajouter(QStringLiteral("/autre/ABSENT.png"), 1);
    ajouter(QStringLiteral("/autre/Autre.png"), 1);
    QStringList manquants{QStringLiteral("zeta.png"), QStringLiteral("Beta.png")};
    QStringList rapport;
    // The 3 matches the three entries whose names are not in the folder: absent.png, ABSENT.png
    // and Autre.png.
    EXPECT_EQ(liste.VerifierFichierImage(doc, QStringLiteral("Cartouche: "), &rapport, &manquants), 3);

    EXPECT_EQ(deplace->Fichier, im.Chemin(QStringLiteral("logo.png")));
    EXPECT_TRUE(deplace->FichierValide);
    EXPECT_EQ(windows->Fichier, im.Chemin(QStringLiteral("Photo.JPG")));  // found whatever the case
    EXPECT_TRUE(windows->IsJPG());
    // Each logo adds three lines, and the folio is shown plus one on two digits: folio 2 becomes
    // 03.
    EXPECT_EQ(rapport.mid(0, 3),
              (QStringList{QStringLiteral("Folio 03: Cartouche: Fichier renommé: "),
                           QStringLiteral("/ailleurs/images/logo.png--> ") + deplace->Fichier, QString()}));
    // Folio 11 is shown as 12, and the missing path is given inside the document folder.
    EXPECT_EQ(rapport.mid(6, 3), (QStringList{QStringLiteral("Folio 12: Cartouche: Fichier non trouvé: "),
                                              im.Chemin(QStringLiteral("absent.png")), QString()}));
    // Five logos at three lines each.
    EXPECT_EQ(rapport.size(), 15);
    // The expected list is sorted ignoring case, holds the names without folders and has one entry
    // for absent.png and ABSENT.png.
    EXPECT_EQ(manquants, (QStringList{QStringLiteral("absent.png"), QStringLiteral("Autre.png"),
                                      QStringLiteral("Beta.png"), QStringLiteral("zeta.png")}));

    // A document never saved has no folder to look in.
    TLogoDV seul(0);
    seul.Fichier = QStringLiteral("logo.png");
    // An empty document path gives no folder to search.
    EXPECT_FALSE(seul.VerifierFichierImage(QString(), QString(), QString(), nullptr, nullptr));

    QStringList chemins;
    // Only the two logos whose files were found are listed.
    liste.ListeImage(chemins);
    EXPECT_EQ(chemins, (QStringList{deplace->Fichier, windows->Fichier}));
    EXPECT_EQ(liste.NbImageValide(), 2);

    TListCustomLogo relies;
    // The old path is matched ignoring case: LOGO.png finds logo.png.
    liste.ModifierLien(im.Chemin(QStringLiteral("LOGO.png")), QStringLiteral("/nouveau/logo.png"), relies);
    EXPECT_EQ(relies.Count(), 1);
    EXPECT_EQ(deplace->Fichier, QStringLiteral("/nouveau/logo.png"));
    // Relinking changes the path but leaves the loaded picture and its flag as they were.
    EXPECT_TRUE(deplace->FichierValide);  // not reloaded
    liste.FreeObjetPointe();
}

TEST(Images, ListeParFolio)
{
    TListLogoDV l;
    // The list holds pointers made with new; FreeObjetPointe is called at the end.
    for (int f : {2, 0, 1, 1})
        l.Add(new TLogoDV(f));
    const auto folios = [&] {
        std::vector<int> r;
        for (int i = 0; i < l.Count(); ++i)
            r.push_back(l.LogoDV(i)->Folio);
        return r;
    };
    TLogoDV* premierDe1 = l.LogoDV(2);
    // With 2 the order is unchanged; with 1 the folios are sorted in ascending order.
    l.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(folios(), (std::vector<int>{2, 0, 1, 1}));
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(folios(), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(l.LogoDV(1), premierDe1);  // equal folios keep their order

    // The set holds folios 1 and 2, which match three logos.
    TSetFolio s;
    AjouterFolioAuSet(1, s);
    AjouterFolioAuSet(2, s);
    TListObjet extrait;
    l.GarderSelonFolio(extrait, s);
    EXPECT_EQ(extrait.Count(), 3);
    EXPECT_EQ(l.NombreObjet(s), 3);
    EXPECT_EQ(l.NombreObjet(1), 2);
    // Moves every logo on folio 1 to folio 3.
    l.ChangerDeFolio(1, 3);
    EXPECT_EQ(folios(), (std::vector<int>{0, 3, 3, 2}));
    // Removes both logos on folio 3 and returns how many were removed.
    EXPECT_EQ(l.EffacerFolio(3), 2);
    EXPECT_EQ(folios(), (std::vector<int>{0, 2}));
    l.ChangerTousDeFolio(5);
    EXPECT_EQ(folios(), (std::vector<int>{5, 5}));
    l.FreeObjetPointe();
}
