#pragma once

// Runs a netlist through ngspice in batch mode, for the tests that check that
// a SPICE simulator reads what the program writes.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ngspice {

/// The ngspice program; empty when it is not installed.
inline QString Programme()
{
    return QStandardPaths::findExecutable(QStringLiteral("ngspice"));
}

/// The environment a run gets: the suite's own, without the caller's display.
/// ngspice opens the display named there when it starts interactively and
/// stops when it cannot (DISPLAY empty, or naming a display that is gone);
/// what the tests see must not depend on where the suite was started.
inline QProcessEnvironment Environnement()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

/// What one run gave.
struct TResultat
{
    /// The run ended by itself within the time allowed.
    bool Termine = false;
    int CodeSortie = -1;
    /// Standard output and error, together.
    QString Sortie;

    /// ngspice read the netlist and ran: exit code 0 and no error reported.
    bool Accepte() const
    {
        return Termine && CodeSortie == 0 && !Sortie.contains(QStringLiteral("error"), Qt::CaseInsensitive);
    }
    /// The value printed by "echo RESULTAT $&expr" (see Executer); NaN when
    /// none.
    double Resultat(int AIndex = 0) const
    {
        for (const QString& l : Sortie.split(u'\n')) {
            const QString t = l.trimmed();
            if (!t.startsWith(QStringLiteral("RESULTAT ")))
                continue;
            const QStringList v = t.mid(9).split(u' ', Qt::SkipEmptyParts);
            bool ok = false;
            const double d = v.value(AIndex).toDouble(&ok);
            return ok ? d : qQNaN();
        }
        return qQNaN();
    }
};

/// Runs `ngspice -b` on a copy of the netlist ANetlist (its bytes as written)
/// in a temporary folder. The harness lines AControle, when given, go into a
/// ".control" block inserted before the netlist's final ".end" (the netlist's
/// own lines are not changed); "quit 0" ends the block so that the exit code
/// tells whether ngspice met an error. Use "echo RESULTAT $&v(node)" to print
/// values that Resultat reads.
inline TResultat Executer(const QString& ANetlist, const QStringList& AControle = {}, int ADelaiMs = 60000)
{
    TResultat r;
    QFile source(ANetlist);
    QTemporaryDir dossier;
    if (!source.open(QIODevice::ReadOnly) || !dossier.isValid())
        return r;
    QByteArray octets = source.readAll();
    if (!AControle.isEmpty()) {
        QByteArray bloc = ".control\r\n";
        for (const QString& l : AControle)
            bloc += l.toLatin1() + "\r\n";
        bloc += "quit 0\r\n.endc\r\n";
        const qsizetype fin = octets.lastIndexOf(".end\r\n");
        if (fin < 0)
            return r;
        octets.insert(fin, bloc);
    }
    const QString copie = dossier.filePath(QStringLiteral("netlist.cir"));
    QFile f(copie);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        return r;
    f.close();

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(dossier.path());
    p.setProcessEnvironment(Environnement());
    p.start(Programme(), {QStringLiteral("-b"), copie});
    if (!p.waitForStarted(ADelaiMs))
        return r;
    r.Termine = p.waitForFinished(ADelaiMs);
    if (!r.Termine) {
        p.kill();
        p.waitForFinished();
    }
    r.Sortie = QString::fromLocal8Bit(p.readAll());
    r.CodeSortie = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

}  // namespace ngspice
