// Pictures named by documents come from anyone: they must load without
// hanging, without taking memory beyond their bound, and without showing
// memory they never filled.

#include "model/graphique.h"
#include "model/logodv.h"
#include "support/documentshostiles.h"
#include "support/enregistreurmessages.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

class Dossier
{
public:
    QString Chemin(const QString& nom) const { return FDir.filePath(nom); }

    QString Ecrire(const QString& nom, const QByteArray& octets) const
    {
        QFile f(Chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return f.fileName();
    }
    /// A plain picture of one colour in the format named.
    QString Image(const QString& nom, int w, int h, QColor couleur, const char* format) const
    {
        return Ecrire(nom, Octets(w, h, couleur, format));
    }
    static QByteArray Octets(int w, int h, QColor couleur, const char* format)
    {
        return essai::TDocumentsHostiles::ImageUnie(w, h, couleur, format);
    }

private:
    QTemporaryDir FDir;
};

/// Puts the bound of the memory of pictures back after a test.
class BorneMemoire
{
public:
    explicit BorneMemoire(qint64 octets) : FAvant(MemoireMaxImages()) { DefinirMemoireMaxImages(octets); }
    ~BorneMemoire() { DefinirMemoireMaxImages(FAvant); }

private:
    qint64 FAvant;
};

/// The SVG drawing rendered on white, 100 x 100.
QImage Rendre(QSvgRenderer& rendu)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    rendu.render(&p);
    return image;
}

/// The red pixels (JPEG colours are near, not exact).
int Rouges(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
        }
    return n;
}

QByteArray SvgAvecImage(const QString& href, int n = 1)
{
    QByteArray s = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "width=\"100\" height=\"100\">";
    for (int i = 0; i < n; ++i)
        s += "<image x=\"0\" y=\"0\" width=\"100\" height=\"100\" xlink:href=\"" + href.toUtf8() + "\"/>";
    return s + "</svg>";
}

QString DataUri(const QByteArray& octets, const char* type = "image/png")
{
    return QStringLiteral("data:%1;base64,").arg(QLatin1String(type)) + QString::fromLatin1(octets.toBase64());
}

}  // namespace

TEST(ImagesSures, UneImageDecodeeParFichier)
{
    Dossier d;
    const QString png = d.Image(QStringLiteral("logo.png"), 300, 200, Qt::blue, "png");
    const qint64 avant = MemoireImages();
    // 24 images of one document naming the same file, under two spellings.
    std::vector<std::unique_ptr<TLogoDV>> logos;
    for (int i = 0; i < 24; ++i)
        logos.push_back(std::make_unique<TLogoDV>(1000, 1000, i % 2 ? png : d.Chemin(QStringLiteral("./logo.png")), 0));
    for (const auto& l : logos) {
        ASSERT_TRUE(l->FichierValide);
        EXPECT_EQ(l->Gra()->Image().constBits(), logos[0]->Gra()->Image().constBits());
    }
    EXPECT_EQ(MemoireImages() - avant, 300 * 200 * 4);
    std::unique_ptr<TLogoDV> copie(logos[3]->Dupliquer());
    EXPECT_EQ(copie->Gra()->Image().constBits(), logos[0]->Gra()->Image().constBits());

    // A file changed since is decoded anew.
    d.Image(QStringLiteral("logo.png"), 30, 20, Qt::red, "png");
    TLogoDV change(1000, 1000, png, 0);
    EXPECT_EQ(change.Gra()->Image().size(), QSize(30, 20));
    EXPECT_EQ(logos[0]->Gra()->Image().size(), QSize(300, 200));

    logos.clear();
    copie.reset();
    EXPECT_EQ(MemoireImages() - avant, 30 * 20 * 4);
}

TEST(ImagesSures, MemoireDesImagesBornee)
{
    Dossier d;
    const qint64 uneImage = 200 * 200 * 4;
    const BorneMemoire borne(MemoireImages() + 3 * uneImage + 1000);
    TEnregistreurMessages messages;
    std::vector<std::unique_ptr<TLogoDV>> logos;
    for (int i = 0; i < 3; ++i) {
        logos.push_back(std::make_unique<TLogoDV>(1000, 1000,
                                                  d.Image(QStringLiteral("p%1.png").arg(i), 200, 200, Qt::green, "png"),
                                                  0));
        EXPECT_TRUE(logos.back()->FichierValide);
    }
    EXPECT_TRUE(messages.Messages.empty());
    // The fourth and fifth pictures do not fit: the user is told once.
    for (int i = 3; i < 5; ++i) {
        QStringList erreurs;
        TLogoDV l;
        l.Fichier = d.Image(QStringLiteral("p%1.bmp").arg(i), 200, 200, Qt::green, "bmp");
        EXPECT_FALSE(l.ChargerFichier(&erreurs));
        EXPECT_EQ(erreurs, QStringList{l.Fichier + QStringLiteral(": Fichier image non valide")});
        TGraphique g(tiBMP);
        EXPECT_FALSE(g.Charger(l.Fichier));
        EXPECT_EQ(g.Erreur(), QStringLiteral("Mémoire réservée aux images dépassée"));
    }
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
    EXPECT_TRUE(messages.Messages[0].Texte.contains(d.Chemin(QStringLiteral("p3.bmp"))));
    EXPECT_LE(MemoireImages(), MemoireMaxImages());

    // A picture freed makes room, and a later refusal is told again.
    logos.pop_back();
    TLogoDV encore(1000, 1000, d.Chemin(QStringLiteral("p3.bmp")), 0);
    EXPECT_TRUE(encore.FichierValide);
    TLogoDV refuse(1000, 1000, d.Chemin(QStringLiteral("p4.bmp")), 0);
    EXPECT_FALSE(refuse.FichierValide);
    EXPECT_EQ(messages.Messages.size(), 2u);

    // An SVG drawing embedding the same picture 24 times: the renderer would
    // decode each one; their total counts.
    const QByteArray png = Dossier::Octets(200, 200, Qt::red, "png");
    const QString svg = d.Ecrire(QStringLiteral("multiple.svg"), SvgAvecImage(DataUri(png), 24));
    TGraphique g(tiSVG);
    EXPECT_FALSE(g.Charger(svg));
    EXPECT_EQ(g.Erreur(), QStringLiteral("Mémoire réservée aux images dépassée"));
    EXPECT_EQ(RenduSvgPartage(SvgAvecImage(DataUri(png), 24)), nullptr);
    qint64 octets = 0;
    EXPECT_FALSE(SvgAutonome(SvgAvecImage(DataUri(png), 24), octets).isEmpty());
    EXPECT_EQ(octets, 24 * uneImage);
}

TEST(ImagesSures, BitmapTronqueSansMemoireEtrangere)
{
    Dossier d;
    const QByteArray entier = Dossier::Octets(64, 64, QColor(10, 200, 30), "bmp");
    // Rows are stored from the bottom: the file cut in half lacks the top.
    const QString tronque = d.Ecrire(QStringLiteral("tronque.bmp"), entier.left(entier.size() / 2 + 100));
    {
        // Memory freed just before, as a secret would be.
        QByteArray secret(64 * 64 * 4 * 2, '\x5A');
        secret.detach();
    }
    TGraphique g(tiBMP);
    ASSERT_TRUE(g.Charger(tronque));
    const QImage& image = g.Image();
    ASSERT_EQ(image.size(), QSize(64, 64));
    int noirs = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == (qRgb(10, 200, 30) & 0xFFFFFF)) << x << "," << y << " " << std::hex << p;
            noirs += p == 0;
        }
    EXPECT_GT(noirs, 64 * 20);
    EXPECT_EQ(image.pixel(0, 63) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
}

TEST(ImagesSures, FichierLuASaTaille)
{
    Dossier d;
    const QString petit = d.Ecrire(QStringLiteral("petit.png"), QByteArray(100, 'x'));
    QByteArray o;
    // The bound is not what is taken: a bound far beyond any memory reads
    // the hundred bytes.
    ASSERT_TRUE(LireFichierRegulier(petit, o, qint64(1) << 50));
    EXPECT_EQ(o.size(), 100);
    EXPECT_FALSE(LireFichierRegulier(petit, o, 99));
    EXPECT_TRUE(o.isEmpty());

    // A pipe is refused without waiting for a writer.
    const QString tube = d.Chemin(QStringLiteral("tube.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    QFile f;
    EXPECT_FALSE(OuvrirFichierRegulier(tube, f));
    EXPECT_FALSE(LireFichierRegulier(tube, o, 1000));
    EXPECT_FALSE(OuvrirFichierRegulier(d.Chemin(QStringLiteral("absent.png")), f));
}

TEST(ImagesSures, SvgSansReferenceExterieure)
{
    Dossier d;
    const QString rouge = d.Image(QStringLiteral("rouge.png"), 10, 10, Qt::red, "png");
    const QByteArray vertPng = Dossier::Octets(10, 10, Qt::green, "png");
    struct Cas
    {
        QString href;
        bool garde;
    };
    const Cas cas[] = {
        {rouge, false},
        {QStringLiteral("rouge.png"), false},
        {QStringLiteral("file://") + rouge, false},
        {QStringLiteral("http://exemple.invalid/a.png"), false},
        {DataUri(Dossier::Octets(10, 10, Qt::red, "jpeg"), "image/jpeg"), true},
        {DataUri(vertPng), true},
        {QStringLiteral("  ") + DataUri(vertPng), true},
        // Other embedded kinds are decoded by guessing: an embedded SVG would
        // open its own files.
        {DataUri(SvgAvecImage(rouge), "image/svg+xml"), false},
        {DataUri(Dossier::Octets(10, 10, Qt::red, "bmp"), "image/bmp"), false},
        {DataUri("pas une image"), false},
        {QStringLiteral("data:image/png,rien"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.href.left(60).toStdString());
        qint64 octets = -1;
        const QByteArray propre = SvgAutonome(SvgAvecImage(c.href), octets);
        ASSERT_FALSE(propre.isEmpty());
        EXPECT_EQ(propre.contains("href"), c.garde);
        EXPECT_EQ(propre.contains("<image"), c.garde);  // nothing left to show: the element goes
        EXPECT_EQ(octets, c.garde ? 10 * 10 * 4 : 0);
        EXPECT_FALSE(propre.contains(QFile::encodeName(rouge)));
        QSvgRenderer r(propre);
        ASSERT_TRUE(r.isValid());
        EXPECT_EQ(Rouges(Rendre(r)) > 5000, c.garde && c.href.contains(QLatin1String("jpeg")));
    }

    // What points inside the drawing stays; what is not drawn goes.
    qint64 octets = 0;
    const QByteArray propre = SvgAutonome(
        "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e \"bleu\">]><!-- note --><?pi x?>"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<defs><rect id=\"r\" width=\"5\" height=\"5\"/></defs><use xlink:href=\"#r\"/>"
        "<use xlink:href=\"autre.svg#r\"/><a href=\"http://exemple.invalid\"><text>&e;</text></a>"
        "<style><![CDATA[rect{fill:red}]]></style></svg>",
        octets);
    EXPECT_TRUE(propre.contains("xlink:href=\"#r\""));
    EXPECT_FALSE(propre.contains("autre.svg"));
    EXPECT_FALSE(propre.contains("exemple.invalid"));
    EXPECT_FALSE(propre.contains("note"));
    EXPECT_FALSE(propre.contains("ENTITY"));
    EXPECT_TRUE(propre.contains(">bleu<"));
    EXPECT_TRUE(propre.contains("<![CDATA[rect{fill:red}]]>"));
    EXPECT_TRUE(SvgAutonome("pas du svg", octets).isEmpty());
    EXPECT_TRUE(SvgAutonome("<svg><rect></svg>", octets).isEmpty());

    // Loaded from a file, the drawing does not show the picture it names.
    const QString fichier = d.Ecrire(QStringLiteral("externe.svg"), SvgAvecImage(rouge));
    TGraphique g(tiSVG);
    ASSERT_TRUE(g.Charger(fichier));
    EXPECT_EQ(Rouges(Rendre(*g.Svg())), 0);
}

TEST(ImagesSures, SvgNommantUnTubeNAttendPas)
{
    Dossier d;
    const QString tube = d.Chemin(QStringLiteral("tube.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString svg = d.Ecrire(QStringLiteral("tube.svg"), SvgAvecImage(tube));

    // Should the renderer open the pipe, it would wait for a writer for
    // ever: a watchdog plays the writer after a while, so that the test ends
    // and fails instead of hanging.
    essai::TGardeTube garde(tube);
    TGraphique g(tiSVG);
    const bool charge = g.Charger(svg);
    EXPECT_FALSE(garde.Terminer()) << "the renderer opened the pipe";
    EXPECT_TRUE(charge);
}
