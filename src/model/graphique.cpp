#include "model/graphique.h"

#include "foundation/arith.h"
#include "foundation/fichiers.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSvgRenderer>

#include <sys/stat.h>

namespace {

uint32_t Gros32(const QByteArray& d, qsizetype pos)
{
    const auto o = [&](qsizetype i) { return uint32_t(uint8_t(d[pos + i])); };
    return (o(0) << 24) | (o(1) << 16) | (o(2) << 8) | o(3);
}

/// The largest file read as a picture: the toolkit's limit on a decoded
/// picture bounds the file as well (no picture file is larger than its pixels
/// by much).
qint64 TailleMaxFichierImage()
{
    const int mo = QImageReader::allocationLimit();
    return mo > 0 ? qint64(mo) * 1024 * 1024 : qint64(1) << 30;
}

const char* FormatDecodeur(TTypeImage t)
{
    switch (t) {
    case tiJPG:
        return "jpeg";
    case tiPNG:
        return "png";
    default:
        return "bmp";
    }
}

} // namespace

QString NomModeTransparence(TModeTransparence AMode)
{
    switch (AMode) {
    case ptmNone:
        return QStringLiteral("ptmNome");
    case ptmBit:
        return QStringLiteral("ptmBit");
    case ptmPartial:
        return QStringLiteral("ptmPartial");
    }
    return QString();
}

bool TypeImageSelonExtension(const QString& AFichier, TTypeImage& AType)
{
    const QString ext = ExtraireExtension(ExtraireNomFichier(AFichier)).toLower();
    if (ext == QLatin1String(".bmp"))
        AType = tiBMP;
    else if (ext == QLatin1String(".jpg"))
        AType = tiJPG;
    else if (ext == QLatin1String(".png"))
        AType = tiPNG;
    else if (ext == QLatin1String(".svg"))
        AType = tiSVG;
    else
        return false;
    return true;
}

bool FichierRegulierExiste(const QString& AFichier)
{
    if (AFichier.isEmpty())
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(AFichier).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LireFichierRegulier(const QString& AFichier, QByteArray& ADonnees, qint64 AMaxOctets)
{
    ADonnees.clear();
    // The path is checked before it is opened (opening a pipe would block),
    // and the opened file again (the path may have changed in between).
    if (!FichierRegulierExiste(AFichier))
        return false;
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    struct stat st;
    if (::fstat(f.handle(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > AMaxOctets)
        return false;
    ADonnees = f.read(AMaxOctets + 1);
    if (ADonnees.size() > AMaxOctets) {
        ADonnees.clear();
        return false;
    }
    return true;
}

bool LireInfosPNG(const QByteArray& ADonnees, TModeTransparence& AMode, TPhysPNG& APhys)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    AMode = ptmNone;
    APhys = TPhysPNG();
    if (ADonnees.size() < 8 || !ADonnees.startsWith(QByteArray(signature, 8)))
        return false;
    int typeCouleur = -1;
    bool trns = false;
    bool trnsPartiel = false;
    qsizetype pos = 8;
    while (ADonnees.size() - pos >= 12) {
        const uint32_t longueur = Gros32(ADonnees, pos);
        if (longueur > uint64_t(ADonnees.size() - pos - 12))
            break;  // a chunk running past the end: what follows is not read
        const QByteArray type = ADonnees.mid(pos + 4, 4);
        const qsizetype data = pos + 8;
        if (type == "IHDR" && longueur >= 13) {
            typeCouleur = uint8_t(ADonnees[data + 9]);
        } else if (type == "tRNS") {
            trns = true;
            for (uint32_t i = 0; i < longueur && typeCouleur == 3; ++i) {
                const uint8_t a = uint8_t(ADonnees[data + i]);
                if (a != 0 && a != 255)
                    trnsPartiel = true;
            }
        } else if (type == "pHYs" && longueur == 9) {
            APhys.Present = true;
            APhys.ParUniteX = Gros32(ADonnees, data);
            APhys.ParUniteY = Gros32(ADonnees, data + 4);
            APhys.Unite = uint8_t(ADonnees[data + 8]);
        } else if (type == "IEND") {
            break;
        }
        pos = data + qsizetype(longueur) + 4;
    }
    if (typeCouleur == 4 || typeCouleur == 6)
        AMode = ptmPartial;
    else if (trns)
        AMode = trnsPartiel ? ptmPartial : ptmBit;
    return true;
}

// ---- TGraphique -------------------------------------------------------------

TGraphique::TGraphique(TTypeImage AType) : FType(AType)
{
}

TGraphique::~TGraphique() = default;

bool TGraphique::Vide() const
{
    return FType == tiSVG ? !FSvg : FImage.isNull();
}

void TGraphique::Vider()
{
    FImage = QImage();
    FDonneesSvg.clear();
    FSvg.reset();
    FMode = ptmNone;
    FPhys = TPhysPNG();
}

bool TGraphique::Charger(const QString& AFichier)
{
    Vider();
    QByteArray donnees;
    if (!LireFichierRegulier(AFichier, donnees, TailleMaxFichierImage()))
        return false;

    if (FType == tiSVG) {
        auto svg = std::make_unique<QSvgRenderer>(donnees);
        if (!svg->isValid())
            return false;
        FDonneesSvg = donnees;
        FSvg = std::move(svg);
        return true;
    }

    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, FormatDecodeur(FType));
    lecteur.setAutoDetectImageFormat(false);
    lecteur.setDecideFormatFromContent(false);
    lecteur.setAutoTransform(false);
    QImage image = lecteur.read();
    if (image.isNull())
        return false;
    if (FType == tiPNG && !LireInfosPNG(donnees, FMode, FPhys))
        return false;
    FImage = std::move(image);
    return true;
}

int TGraphique::Largeur() const
{
    if (FType == tiSVG)
        return FSvg ? FSvg->defaultSize().width() : 0;
    return FImage.width();
}

int TGraphique::Hauteur() const
{
    if (FType == tiSVG)
        return FSvg ? FSvg->defaultSize().height() : 0;
    return FImage.height();
}

std::unique_ptr<TGraphique> TGraphique::Copier() const
{
    auto g = std::make_unique<TGraphique>(FType);
    g->FImage = FImage;
    g->FMode = FMode;
    g->FPhys = FPhys;
    if (FSvg) {
        g->FDonneesSvg = FDonneesSvg;
        g->FSvg = std::make_unique<QSvgRenderer>(FDonneesSvg);
    }
    return g;
}
