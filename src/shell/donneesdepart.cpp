#include "shell/donneesdepart.h"

#include "foundation/dossiers.h"
#include "foundation/fichieratomique.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <exception>

// The resources of a static library are registered by hand (outside any
// namespace: the macro declares the registration function where it stands).
static void EnregistrerRessourcesBibliotheque()
{
    static const bool fait = [] {
        Q_INIT_RESOURCE(bibliotheque);
        return true;
    }();
    (void)fait;
}

namespace {

bool DossierVideOuAbsent(const QString& dossier)
{
    const QDir d(dossier);
    if (!d.exists())
        return true;
    return d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

}  // namespace

int InstallerDossierDepart(const QString& ressource, const QString& dossier)
{
    EnregistrerRessourcesBibliotheque();
    QString cible = QDir::fromNativeSeparators(dossier);
    if (cible.isEmpty() || !QDir(ressource).exists() || !DossierVideOuAbsent(cible))
        return 0;
    if (!cible.endsWith(u'/'))
        cible += u'/';
    int copies = 0;
    QDirIterator it(ressource, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString chemin = cible + source.mid(ressource.size() + 1);
        if (QFileInfo::exists(chemin) || !QDir().mkpath(QFileInfo(chemin).path()))
            continue;
        // A file that cannot be written (a full disk) is left out: the
        // commands that need it say the file is missing, naming it.
        try {
            CopierFichierAtomique(source, chemin);
        } catch (const std::exception&) {
            continue;
        }
        ++copies;
    }
    return copies;
}

int InstallerDonneesDepart()
{
    return InstallerDossierDepart(QStringLiteral(":/bibliotheque/symboles"), OptionDossier.DV_RepSym1)
           + InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), OptionDossier.DV_RepMod);
}
