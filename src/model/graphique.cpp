#include "model/graphique.h"

#include "foundation/arith.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// A decoded picture and what was read with it, shared by the graphics that
/// loaded the same file or text. Its memory is counted from its creation,
/// before the decoding allocates it, to its destruction.
struct TImageDecodee
{
    explicit TImageDecodee(qint64 AOctets);
    ~TImageDecodee();
    /// Counts the memory the picture really takes (a decoder may give
    /// another format than it announced); false when the total then goes
    /// beyond the bound.
    bool Recompter(qint64 AOctets);
    TImageDecodee(const TImageDecodee&) = delete;
    TImageDecodee& operator=(const TImageDecodee&) = delete;

    QImage Image;
    QByteArray DonneesSvg;
    std::unique_ptr<QSvgRenderer> Svg;
    TModeTransparence Mode = ptmNone;
    TPhysPNG Phys;
    qint64 Octets;
    /// The decoding succeeded: freeing the picture makes room.
    bool Chargee = false;
};

namespace {

qint64 MemoireOccupee = 0;
qint64 MemoireMax = qint64(1) << 30;
/// The user was told that a picture did not fit; told again only once some
/// picture was freed.
bool MemoireSignalee = false;

const QString TexteNonValide = QStringLiteral("Fichier image non valide");
const QString TexteMemoire = QStringLiteral("Mémoire réservée aux images dépassée");

uint32_t Gros32(const QByteArray& d, qsizetype pos)
{
    const auto o = [&](qsizetype i) { return uint32_t(uint8_t(d[pos + i])); };
    return (o(0) << 24) | (o(1) << 16) | (o(2) << 8) | o(3);
}

/// The toolkit's limit on one decoded picture, in bytes.
qint64 LimiteDecodeur()
{
    const int mo = QImageReader::allocationLimit();
    return mo > 0 ? qint64(mo) * 1024 * 1024 : qint64(1) << 30;
}

/// The largest file read as a picture: the toolkit's limit on a decoded
/// picture bounds the file as well (no picture file is larger than its pixels
/// by much).
qint64 TailleMaxFichierImage()
{
    return LimiteDecodeur();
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

/// The memory a picture of that size and format takes; -1 beyond any limit.
qint64 OctetsImage(QSize taille, QImage::Format format)
{
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats || taille.width() <= 0
        || taille.height() <= 0)
        return -1;
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (bits <= 0)
        return -1;
    const qint64 ligne = (qint64(taille.width()) * bits + 31) / 32 * 4;
    return ligne * taille.height();
}

bool PlacePourImage(qint64 octets)
{
    return octets <= MemoireMax - MemoireOccupee;
}

QHash<QByteArray, std::weak_ptr<const TImageDecodee>>& Partage()
{
    static QHash<QByteArray, std::weak_ptr<const TImageDecodee>> partage;
    return partage;
}

std::shared_ptr<const TImageDecodee> TrouverPartage(const QByteArray& cle)
{
    const auto it = Partage().constFind(cle);
    return it == Partage().constEnd() ? nullptr : it->lock();
}

void Partager(const QByteArray& cle, const std::shared_ptr<const TImageDecodee>& d)
{
    auto& partage = Partage();
    partage.removeIf([](const auto& e) { return e.value().expired(); });
    partage.insert(cle, d);
}

/// The identity of an opened file and of the kind it is decoded as: the same
/// file, unchanged, gives the same key whatever path names it.
QByteArray CleFichier(const struct stat& st, TTypeImage type)
{
    QByteArray cle("F");
    for (const int64_t v : {int64_t(type), int64_t(st.st_dev), int64_t(st.st_ino), int64_t(st.st_size),
                            int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec)})
        cle += QByteArray::number(qlonglong(v)) + ':';
    return cle;
}

bool OuvrirRegulier(const QString& AFichier, QFile& AFile, struct stat& st)
{
    if (AFichier.isEmpty())
        return false;
    // Opening without waiting: a pipe would otherwise block until someone
    // writes into it. The test is made on what was opened, so the path cannot
    // change in between.
    const int fd = ::open(QFile::encodeName(AFichier).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !AFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool LireTout(QFile& f, qint64 taille, qint64 AMaxOctets, QByteArray& ADonnees)
{
    ADonnees.clear();
    if (taille < 0 || taille > AMaxOctets)
        return false;
    ADonnees.resize(qsizetype(taille));
    qint64 lus = 0;
    while (lus < taille) {
        const qint64 n = f.read(ADonnees.data() + lus, taille - lus);
        if (n < 0) {
            ADonnees.clear();
            return false;
        }
        if (n == 0)
            break;  // the file shrank since it was measured
        lus += n;
    }
    ADonnees.truncate(qsizetype(lus));
    return true;
}

/// A bitmap, JPEG or PNG picture decoded into a cleared picture of the size
/// and format its header gives; null (and erreur) when it does not decode or
/// does not fit.
std::shared_ptr<TImageDecodee> DecoderImage(const QByteArray& donnees, TTypeImage type, QString& erreur)
{
    erreur = TexteNonValide;
    QBuffer tampon;
    tampon.setData(donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, FormatDecodeur(type));
    lecteur.setAutoDetectImageFormat(false);
    lecteur.setDecideFormatFromContent(false);
    lecteur.setAutoTransform(false);
    const QSize taille = lecteur.size();
    const QImage::Format format = lecteur.imageFormat();
    const qint64 octets = OctetsImage(taille, format);
    if (octets < 0 || octets > LimiteDecodeur())
        return nullptr;
    if (!PlacePourImage(octets)) {
        erreur = TexteMemoire;
        return nullptr;
    }
    auto d = std::make_shared<TImageDecodee>(octets);
    QImage image(taille, format);
    if (image.isNull())
        return nullptr;
    // The decoders write into the picture they are given. A truncated bitmap
    // leaves its last rows as they were: cleared here, they come out black.
    image.fill(0);
    const uchar* pixels = image.constBits();
    if (!lecteur.read(&image) || image.isNull())
        return nullptr;
    // The bitmap decoder reports no truncation: a picture it made on its own
    // could hold rows nobody wrote. The JPEG and PNG decoders do report it.
    if (type == tiBMP && image.constBits() != pixels)
        return nullptr;
    if (!d->Recompter(image.sizeInBytes())) {
        erreur = TexteMemoire;
        return nullptr;
    }
    if (type == tiPNG && !LireInfosPNG(donnees, d->Mode, d->Phys))
        return nullptr;
    d->Image = std::move(image);
    d->Chargee = true;
    erreur.clear();
    return d;
}

std::shared_ptr<TImageDecodee> DecoderSvg(const QByteArray& source, QString& erreur)
{
    erreur = TexteNonValide;
    qint64 images = 0;
    QByteArray propre = SvgAutonome(source, images);
    if (propre.isEmpty())
        return nullptr;
    const qint64 octets = images + propre.size();
    if (!PlacePourImage(octets)) {
        erreur = TexteMemoire;
        return nullptr;
    }
    auto d = std::make_shared<TImageDecodee>(octets);
    d->Svg = std::make_unique<QSvgRenderer>(propre);
    if (!d->Svg->isValid())
        return nullptr;
    d->DonneesSvg = std::move(propre);
    d->Chargee = true;
    erreur.clear();
    return d;
}

void SignalerMemoire(const QString& AFichier)
{
    if (MemoireSignalee)
        return;
    MemoireSignalee = true;
    const QString cr = QStringLiteral("\r");
    AfficherMessageDlg(QStringLiteral("Les images chargées occupent toute la mémoire qui leur est réservée (")
                           + QString::number(MemoireMax / (1024 * 1024)) + QStringLiteral(" Mo).") + cr
                           + QStringLiteral("L'image ") + AFichier
                           + QStringLiteral(" n'est pas chargée, ni les suivantes tant que des images ne sont pas "
                                            "libérées."),
                       mtWarning, mbOK, 0);
}

/// Whether an embedded picture of an SVG drawing may stay, as its decoder
/// will see it: the renderer decodes the base64 text after the last
/// "base64," and guesses the format from the content. Only PNG and JPEG data
/// that the decoder accepts within its limit stay; ADonnees receives the
/// bytes, AFormat their kind ("png", "jpeg"), AOctets their decoded size.
bool ImageIntegreeAdmise(QStringView AValeur, QByteArray& ADonnees, const char*& AFormat, qint64& AOctets)
{
    if (!AValeur.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    const qsizetype base64 = AValeur.lastIndexOf(QLatin1String("base64,"));
    if (base64 < 0)
        return false;
    ADonnees = QByteArray::fromBase64(AValeur.mid(base64 + 7).toLatin1());
    if (ADonnees.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        AFormat = "png";
    else if (ADonnees.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        AFormat = "jpeg";
    else
        return false;
    QBuffer tampon(&ADonnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, AFormat);
    lecteur.setAutoDetectImageFormat(false);
    // The renderer may convert a palette to full colour: counted at four
    // bytes a pixel at least.
    const QSize taille = lecteur.size();
    AOctets = std::max(OctetsImage(taille, lecteur.imageFormat()), OctetsImage(taille, QImage::Format_ARGB32));
    return AOctets >= 0 && AOctets <= LimiteDecodeur();
}

}  // namespace

TImageDecodee::TImageDecodee(qint64 AOctets) : Octets(AOctets)
{
    MemoireOccupee += Octets;
}

TImageDecodee::~TImageDecodee()
{
    MemoireOccupee -= Octets;
    if (Chargee)
        MemoireSignalee = false;
}

bool TImageDecodee::Recompter(qint64 AOctets)
{
    MemoireOccupee += AOctets - Octets;
    Octets = AOctets;
    return MemoireOccupee <= MemoireMax;
}

qint64 MemoireMaxImages()
{
    return MemoireMax;
}

void DefinirMemoireMaxImages(qint64 AOctets)
{
    MemoireMax = AOctets;
    MemoireSignalee = false;
}

qint64 MemoireImages()
{
    return MemoireOccupee;
}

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

bool OuvrirFichierRegulier(const QString& AFichier, QFile& AFile)
{
    struct stat st;
    return OuvrirRegulier(AFichier, AFile, st);
}

bool LireFichierRegulier(const QString& AFichier, QByteArray& ADonnees, qint64 AMaxOctets)
{
    ADonnees.clear();
    QFile f;
    struct stat st;
    return OuvrirRegulier(AFichier, f, st) && LireTout(f, st.st_size, AMaxOctets, ADonnees);
}

QByteArray SvgAutonome(const QByteArray& ASource, qint64& AOctetsImages)
{
    AOctetsImages = 0;
    QXmlStreamReader r(ASource);
    // As the renderer reads it: prefixes are part of the names.
    r.setNamespaceProcessing(false);
    QByteArray sortie;
    QXmlStreamWriter w(&sortie);
    bool racine = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            racine = true;
            const QStringView nom = r.qualifiedName();
            const bool image = nom.mid(nom.lastIndexOf(u':') + 1) == QLatin1String("image");
            bool imageAdmise = false;
            QList<std::pair<QString, QString>> attributs;
            for (const QXmlStreamAttribute& a : r.attributes()) {
                const QStringView nomAttribut = a.qualifiedName();
                const QStringView local = nomAttribut.mid(nomAttribut.lastIndexOf(u':') + 1);
                if (local.compare(QLatin1String("href"), Qt::CaseInsensitive) != 0) {
                    attributs.emplaceBack(nomAttribut.toString(), a.value().toString());
                    continue;
                }
                const QStringView valeur = a.value().trimmed();
                QByteArray donnees;
                const char* format = nullptr;
                qint64 octets = 0;
                if (valeur.startsWith(u'#')) {
                    attributs.emplaceBack(nomAttribut.toString(), valeur.toString());
                } else if (image && ImageIntegreeAdmise(valeur, donnees, format, octets)) {
                    imageAdmise = true;
                    AOctetsImages += octets;
                    attributs.emplaceBack(nomAttribut.toString(), QStringLiteral("data:image/") + QLatin1String(format)
                                                                      + QStringLiteral(";base64,")
                                                                      + QString::fromLatin1(donnees.toBase64()));
                }
                // Anything else names something outside the drawing: left out.
            }
            if (image && !imageAdmise) {
                r.skipCurrentElement();  // a picture with nothing left to show
                break;
            }
            w.writeStartElement(nom.toString());
            for (const auto& [n, v] : attributs)
                w.writeAttribute(n, v);
            break;
        }
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (r.isCDATA())
                w.writeCDATA(r.text().toString());
            else
                w.writeCharacters(r.text().toString());
            break;
        default:
            // The declaration, the document type (with its entities), comments,
            // processing instructions and unresolved entities are not drawn.
            break;
        }
    }
    if (r.hasError() || !racine)
        return QByteArray();
    return sortie;
}

std::shared_ptr<QSvgRenderer> RenduSvgPartage(const QByteArray& ASource)
{
    const QByteArray cle = "S" + QCryptographicHash::hash(ASource, QCryptographicHash::Sha256);
    std::shared_ptr<const TImageDecodee> d = TrouverPartage(cle);
    if (!d) {
        QString erreur;
        d = DecoderSvg(ASource, erreur);
        if (!d)
            return nullptr;
        Partager(cle, d);
    }
    return std::shared_ptr<QSvgRenderer>(d, d->Svg.get());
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
    return !FDonnees || (FType == tiSVG ? !FDonnees->Svg : FDonnees->Image.isNull());
}

bool TGraphique::Echec(const QString& AErreur)
{
    FDonnees.reset();
    FErreur = AErreur;
    return false;
}

bool TGraphique::Charger(const QString& AFichier)
{
    FDonnees.reset();
    FErreur.clear();
    QFile f;
    struct stat st;
    if (!OuvrirRegulier(AFichier, f, st))
        return Echec(QStringLiteral("Fichier non trouvé"));
    const QByteArray cle = CleFichier(st, FType);
    if ((FDonnees = TrouverPartage(cle)))
        return true;

    QByteArray donnees;
    if (!LireTout(f, st.st_size, TailleMaxFichierImage(), donnees))
        return Echec(TexteNonValide);
    f.close();
    QString erreur;
    std::shared_ptr<const TImageDecodee> d = FType == tiSVG ? DecoderSvg(donnees, erreur)
                                                            : DecoderImage(donnees, FType, erreur);
    if (!d) {
        if (erreur == TexteMemoire)
            SignalerMemoire(AFichier);
        return Echec(erreur);
    }
    Partager(cle, d);
    FDonnees = std::move(d);
    return true;
}

const QImage& TGraphique::Image() const
{
    static const QImage vide;
    return FDonnees ? FDonnees->Image : vide;
}

QSvgRenderer* TGraphique::Svg() const
{
    return FDonnees ? FDonnees->Svg.get() : nullptr;
}

const QByteArray& TGraphique::DonneesSvg() const
{
    static const QByteArray vide;
    return FDonnees ? FDonnees->DonneesSvg : vide;
}

TModeTransparence TGraphique::ModeTransparence() const
{
    return FDonnees ? FDonnees->Mode : ptmNone;
}

const TPhysPNG& TGraphique::Phys() const
{
    static const TPhysPNG aucun;
    return FDonnees ? FDonnees->Phys : aucun;
}

int TGraphique::Largeur() const
{
    if (FType == tiSVG)
        return Svg() ? Svg()->defaultSize().width() : 0;
    return Image().width();
}

int TGraphique::Hauteur() const
{
    if (FType == tiSVG)
        return Svg() ? Svg()->defaultSize().height() : 0;
    return Image().height();
}

std::unique_ptr<TGraphique> TGraphique::Copier() const
{
    auto g = std::make_unique<TGraphique>(FType);
    g->FDonnees = FDonnees;
    return g;
}
