// Fuzz target of the settings files: any bytes are a settings file. Every
// read must give a value or the default; writing one key to a section the
// file lacks, saving and reading the file again must leave every other
// section's values as they were (the file keeps its encoding), and the new
// key must read back.

#include "commun.h"

#include "foundation/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString Fichier()
{
    // On a memory file system where there is one: one file write per input.
    static QTemporaryDir dossier(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/fuzz-ini-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/fuzz-ini-XXXXXX"));
    if (!dossier.isValid())
        fuzz::Echec("no temporary folder");
    return dossier.filePath(QStringLiteral("fuzz.ini"));
}

using TContenu = QList<std::pair<QString, QStringList>>;

TContenu Contenu(const TIniFile& ini)
{
    TContenu c;
    for (const QString& s : ini.ReadSections())
        c.append({s, ini.ReadSectionValues(s)});
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    Fichier();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString f = Fichier();
    {
        QFile sortie(f);
        if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || sortie.write(fuzz::Octets(data, size)) != qint64(size))
            fuzz::Echec("cannot write the input file");
    }

    TContenu avant;
    const QString section = QStringLiteral("Fuzz \u00E9");
    const QString cle = QStringLiteral("Cl\u00E9");
    const QString valeur = QStringLiteral("v \u20AC 1");
    try {
        TIniFile ini(f, TEcritureIni::Differee);
        avant = Contenu(ini);
        for (const auto& [s, valeurs] : avant) {
            if (!ini.SectionExists(s) && !valeurs.isEmpty())
                fuzz::Echec("a section with keys does not exist");
            for (const QString& k : ini.ReadSection(s)) {
                if (!ini.ValueExists(s, k))
                    fuzz::Echec("a listed key does not exist");
                (void)ini.ReadString(s, k, QString());
                (void)ini.ReadInteger(s, k, 7);
                (void)ini.ReadBool(s, k, true);
                (void)ini.ReadFloat(s, k, 0.5);
            }
        }
        if (ini.ValueExists(section, cle) || ini.ReadSections().contains(section, Qt::CaseInsensitive))
            return 0;
        ini.WriteString(section, cle, valeur);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        fuzz::Echec("a settings file operation failed:", e.what());
    }

    const TIniFile relu(f);
    TContenu apres = Contenu(relu);
    if (apres.isEmpty() || apres.last().first != section || apres.last().second != QStringList{cle + u'=' + valeur})
        fuzz::Echec("the new key does not read back");
    apres.removeLast();
    if (apres != avant)
        fuzz::Echec("writing one key changed other values");
    return 0;
}
