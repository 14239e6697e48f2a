#pragma once

// The hostile documents of tests/data/hostiles, made ready to open: each
// fixture is copied into a temporary folder with "@DOSSIER@" replaced by that
// folder, beside the pictures it names, which are made here rather than kept
// in the repository (one is a 5,700 x 5,700 PNG, one a pipe). Shared by the
// tests, which check what each document gives, and the benchmark, which
// measures the time and memory it takes to open, preview and close each.

#include "foundation/ansi.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace essai {

/// Side of the large picture that 24 images of one document name.
inline constexpr int CoteGrandeImage = 5700;

class TDocumentsHostiles
{
public:
    /// ADonnees: the tests' data folder.
    explicit TDocumentsHostiles(const QString& ADonnees)
    {
        const QString dossier = FDir.path();
        const QByteArray png = ImageUnie(CoteGrandeImage, CoteGrandeImage, QColor(30, 90, 200), "png");
        Ecrire(QStringLiteral("grande.png"), png);

        QByteArray svg = Svg();
        for (int k = 0; k < 24; ++k)
            svg += "<image x=\"0\" y=\"0\" width=\"100\" height=\"100\" xlink:href=\"data:image/png;base64,"
                   + png.toBase64() + "\"/>";
        Ecrire(QStringLiteral("multiple.svg"), svg + "</svg>");

        ::mkfifo(QFile::encodeName(Chemin(QStringLiteral("tube.png"))).constData(), 0600);
        Ecrire(QStringLiteral("tube.svg"), Svg() + "<rect width=\"100\" height=\"100\" fill=\"green\"/>"
                                               + "<image width=\"100\" height=\"100\" xlink:href=\""
                                               + QFile::encodeName(Chemin(QStringLiteral("tube.png"))) + "\"/></svg>");

        const QByteArray bmp = ImageUnie(64, 64, QColor(10, 200, 30), "bmp");
        Ecrire(QStringLiteral("tronque.bmp"), bmp.left(bmp.size() / 2));

        for (const QString& nom : {QStringLiteral("pointilles.dv5"), QStringLiteral("logos.dv5"),
                                   QStringLiteral("images.dv5"), QStringLiteral("symbole_limites.dv5")}) {
            QFile f(ADonnees + QStringLiteral("/hostiles/") + nom);
            f.open(QIODevice::ReadOnly);
            Ecrire(nom, EnAnsi(DepuisAnsi(f.readAll()).replace(QStringLiteral("@DOSSIER@"), dossier)));
        }
        Ecrire(QStringLiteral("feuilles.dv5"), DocumentDeFeuilles(3005));
    }

    /// The documents, in the order they are tried.
    static QStringList Noms()
    {
        return {QStringLiteral("pointilles.dv5"), QStringLiteral("logos.dv5"), QStringLiteral("images.dv5"),
                QStringLiteral("symbole_limites.dv5"), QStringLiteral("feuilles.dv5")};
    }

    QString Chemin(const QString& nom) const { return FDir.filePath(nom); }

    /// A picture of one colour encoded in the format named.
    static QByteArray ImageUnie(int w, int h, QColor couleur, const char* format)
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(couleur);
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        i.save(&tampon, format);
        return b;
    }

private:
    static QByteArray Svg()
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "width=\"100\" height=\"100\">";
    }

    void Ecrire(const QString& nom, const QByteArray& octets) const
    {
        QFile f(Chemin(nom));
        f.open(QIODevice::WriteOnly);
        f.write(octets);
    }

    /// A document announcing and holding n sheets, each named by its number.
    static QByteArray DocumentDeFeuilles(int n)
    {
        const QString s = QStringLiteral("\u00A4");
        const QString p = QStringLiteral("\u00B7");
        QStringList l{QStringLiteral("<< Schéma Dravolin >>"), s + QStringLiteral("#Version") + s,
                      QStringLiteral("8·3·"), s + QStringLiteral("#NombreFolio") + s, QString::number(n) + p};
        for (int i = 0; i < n; ++i)
            l << s + QStringLiteral("#Folio·") + QString::number(i) + s << s + QStringLiteral("#Autre") + s
              << QStringLiteral("21000·29700·21000·29700·0·0·0·0·0·%1·F%1·0·0·500·500·500·500·0·0·%1·0·").arg(i)
              << QStringLiteral("0·0·500·1300·0·1·Arial·300·0·0·0·0·5·0·0·1·16777215·0·0·")
              << QStringLiteral("0·0·500·1300·0·0·Arial·300·0·0·0·0·5·0·0·1·16777215·0·0·")
              << s + QStringLiteral("#FIN") + s;
        l << s + QStringLiteral("#Parametre") + s << QStringLiteral("0·0·0·0·0·") << QStringLiteral("0·")
          << s + QStringLiteral("#FIN") + s;
        return EnAnsi(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    QTemporaryDir FDir;
};

/// Plays the writer of a pipe after a while, should something open it for
/// reading and wait for ever: the run then ends, and Debloque() tells.
class TGardeTube
{
public:
    explicit TGardeTube(const QString& ATube, std::chrono::seconds ADelai = std::chrono::seconds(20))
        : FFil([this, tube = QFile::encodeName(ATube), ADelai] {
              std::unique_lock verrou(FVerrou);
              if (FFini.wait_for(verrou, ADelai, [this] { return FTermine; }))
                  return;
              const int fd = ::open(tube.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                  FDebloque = true;
                  ::close(fd);
              }
          })
    {
    }
    ~TGardeTube() { Terminer(); }
    TGardeTube(const TGardeTube&) = delete;
    TGardeTube& operator=(const TGardeTube&) = delete;

    /// Ends the watch; true when the pipe had to be unblocked.
    bool Terminer()
    {
        {
            std::lock_guard verrou(FVerrou);
            FTermine = true;
        }
        FFini.notify_one();
        if (FFil.joinable())
            FFil.join();
        return FDebloque;
    }

private:
    std::mutex FVerrou;
    std::condition_variable FFini;
    bool FTermine = false;
    std::atomic<bool> FDebloque = false;
    std::thread FFil;
};

}  // namespace essai
