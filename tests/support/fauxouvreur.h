#pragma once

// A stand-in for a desktop tool: an `xdg-open` script of the test (or one
// named after another tool, such as `xdg-email`), first on the PATH while it
// lives. Each run records its arguments, writes the test's text on its
// standard error and ends with the test's status ("signal": killed by
// SIGKILL). Held, a run waits for the test to let it go (a named
// pipe), so that the test sees what the program does meanwhile. Each run
// writes its process number as it starts waiting and as it ends.

#include "support/gardevaleur.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

/// Runs the event loop until `condition` holds; false when it still does not
/// after `ms` milliseconds.
template <class F>
bool AttendreQue(F condition, int ms = 20000)
{
    const QDeadlineTimer limite(ms);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        QEventLoop boucle;
        QTimer::singleShot(5, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return true;
}

/// A few turns of the event loop: what a program does on the next turns.
inline void TournerBoucle(int tours = 3)
{
    for (int i = 0; i < tours; ++i) {
        QEventLoop boucle;
        QTimer::singleShot(0, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
}

class TFauxOuvreur
{
public:
    explicit TFauxOuvreur(const QString& nom = QStringLiteral("xdg-open")) : FNom(nom)
    {
        EXPECT_TRUE(FDossier.isValid());
        QFile script(Chemin());
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "d=$(dirname \"$0\")\n"
                     "printf '%s\\n' \"$*\" >> \"$d/appels\"\n"
                     "printf '%s\\0' \"$@\" > \"$d/arguments\"\n"
                     "if [ -e \"$d/retenir\" ]; then\n"
                     "  echo $$ > \"$d/retenu\"\n"
                     "  read ligne < \"$d/tube\"\n"
                     "fi\n"
                     // The shell writes it itself: a closed pipe would end
                     // the run there (SIGPIPE).
                     "[ -e \"$d/erreur\" ] && printf '%s\\n' \"$(cat \"$d/erreur\")\" >&2\n"
                     "echo $$ >> \"$d/finis\"\n"
                     "statut=$(cat \"$d/statut\")\n"
                     "[ \"$statut\" = signal ] && kill -9 $$\n"
                     "exit \"$statut\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(mkfifo(QFile::encodeName(Fichier("tube")).constData(), 0600), 0);
        Definir(0);
        FPath = std::make_unique<TGardeEnvironnement>("PATH",
                                                      QFile::encodeName(FDossier.path()) + ':' + qgetenv("PATH"));
    }
    ~TFauxOuvreur()
    {
        // A run still held is let go, so that none waits for ever.
        if (QFile::exists(Fichier("retenu")))
            Liberer();
    }
    TFauxOuvreur(const TFauxOuvreur&) = delete;
    TFauxOuvreur& operator=(const TFauxOuvreur&) = delete;

    /// The script's path (named after the tool it stands for).
    QString Chemin() const { return FDossier.filePath(FNom); }
    QString Dossier() const { return FDossier.path(); }

    /// What the next runs do: their status ("signal" for a kill), their text
    /// on the standard error, whether they wait to be let go.
    void Definir(const QByteArray& statut, const QByteArray& erreur = {}, bool retenir = false)
    {
        Ecrire("statut", statut + '\n');
        QFile::remove(Fichier("erreur"));
        if (!erreur.isEmpty())
            Ecrire("erreur", erreur);
        QFile::remove(Fichier("retenir"));
        if (retenir)
            Ecrire("retenir", {});
    }
    void Definir(int statut, const QByteArray& erreur = {}, bool retenir = false)
    {
        Definir(QByteArray::number(statut), erreur, retenir);
    }

    /// The arguments of each run, joined by spaces.
    QStringList Appels() const { return Lignes("appels"); }
    /// The process numbers of the runs that reached their end.
    QStringList Finis() const { return Lignes("finis"); }
    /// The arguments of the last run, each whole.
    QStringList Arguments() const
    {
        QFile f(Fichier("arguments"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList resultat;
        for (const QByteArray& a : f.readAll().split('\0'))
            resultat.append(QString::fromUtf8(a));
        resultat.removeLast();  // after the last NUL
        return resultat;
    }

    /// The event loop runs until a held run waits; its process number.
    qint64 AttendreRetenu()
    {
        EXPECT_TRUE(AttendreQue([this] { return !Lignes("retenu").isEmpty(); })) << "the opener never started";
        return Lignes("retenu").value(0).toLongLong();
    }

    /// Lets the held run go on.
    void Liberer()
    {
        int fd = -1;
        // No reader yet while the run is still on its way to the pipe.
        EXPECT_TRUE(AttendreQue([&] {
            fd = ::open(QFile::encodeName(Fichier("tube")).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return fd >= 0;
        }));
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, "\n", 1), 1);
            ::close(fd);
        }
        QFile::remove(Fichier("retenu"));
    }

    /// The event loop runs until the next run (one per call) has reached its
    /// end and every run that did has been collected by its parent (this
    /// program, which then knows how it ended), and a few turns more for what
    /// the program does then.
    bool AttendreFin(int ms = 20000)
    {
        ++FFinsAttendues;
        const bool fini = AttendreQue(
            [this] {
                const QStringList finis = Finis();
                if (finis.size() < FFinsAttendues)
                    return false;
                for (const QString& pid : finis)
                    if (QFileInfo::exists(QStringLiteral("/proc/") + pid))
                        return false;
                return true;
            },
            ms);
        TournerBoucle();
        return fini;
    }

private:
    QString FNom;
    QTemporaryDir FDossier;
    std::unique_ptr<TGardeEnvironnement> FPath;
    qsizetype FFinsAttendues = 0;

    QString Fichier(const char* nom) const { return FDossier.filePath(QString::fromLatin1(nom)); }
    void Ecrire(const char* nom, const QByteArray& octets)
    {
        QFile f(Fichier(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
    QStringList Lignes(const char* nom) const
    {
        QFile f(Fichier(nom));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lignes = QString::fromLocal8Bit(f.readAll()).split(u'\n');
        lignes.removeAll(QString());
        return lignes;
    }
};
