#include "shell/donneesdepart.h"

#include "foundation/dossiers.h"
#include "foundation/fichieratomique.h"
#include "foundation/journal.h"
#include "foundation/raisonsysteme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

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

bool Lstat(const QString& chemin, struct stat& etat)
{
    return ::lstat(QFile::encodeName(chemin).constData(), &etat) == 0;
}

/// A folder itself (not a link to one) of this user: the update's own.
bool DossierAMoi(const QString& chemin)
{
    struct stat etat = {};
    return Lstat(chemin, etat) && S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid();
}

/// The folders of `parent` named `nom` + `suffixe` + 6 characters, as an
/// update names them, that are the user's own folders.
QStringList DossiersDeMiseAJour(const QDir& parent, const QString& nom, const QString& suffixe)
{
    const QString debut = nom + suffixe;
    QStringList l;
    for (const QString& n : parent.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (n.size() == debut.size() + 6 && n.startsWith(debut) && DossierAMoi(parent.filePath(n)))
            l << n;
    }
    return l;
}

QString LireMarque(const QString& chemin)
{
    struct stat etat = {};
    if (!Lstat(chemin, etat) || !S_ISREG(etat.st_mode) || etat.st_size > 4096)
        return QString();
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

}  // namespace

TRepriseMiseAJour ReprendreMiseAJourInterrompue(const QString& dossier)
{
    TRepriseMiseAJour r;
    const QString d1 = QDir::cleanPath(QDir::fromNativeSeparators(dossier));
    const QFileInfo infoD1(d1);
    const QString nom = infoD1.fileName();
    const QDir parent(infoD1.path());
    if (nom.isEmpty() || !parent.exists())
        return r;
    QStringList anciennes = DossiersDeMiseAJour(parent, nom, SuffixeAncienneLibrairie);
    const QStringList nouvelles = DossiersDeMiseAJour(parent, nom, SuffixeNouvelleLibrairie);
    const QString marque = d1 + u'/' + MarqueMiseAJour;

    // The new library went into place: only the removal of the old one was
    // left, which the user had agreed to.
    const QString remplacee = LireMarque(marque);
    if (!remplacee.isEmpty() && anciennes.contains(remplacee)) {
        QDir(parent.filePath(remplacee)).removeRecursively();
        anciennes.removeAll(remplacee);
        r.Messages.push_back({TMessageReprise::Information,
                              {QStringLiteral("La dernière mise à jour de la librairie s'est arrêtée après "
                                              "l'installation de la nouvelle librairie: ")
                                   + d1,
                               QStringLiteral("Elle a été terminée: l'ancienne librairie a été supprimée.")}});
    }
    QFile::remove(marque);

    // A new library not yet in place holds only what an archive gave.
    QStringList partielles;
    for (const QString& n : nouvelles) {
        const QString chemin = parent.filePath(n);
        const bool vide = DossierVideOuAbsent(chemin);
        if (QDir(chemin).removeRecursively() && !vide)
            partielles << chemin;
    }

    // The old libraries moved aside; an aside folder still empty was made
    // just before the move.
    struct TDeCote
    {
        QString Dossier;
        QString Librairie;
        QDateTime Date;
    };
    std::vector<TDeCote> deCote;
    for (const QString& n : anciennes) {
        const QString chemin = parent.filePath(n);
        const QString librairie = chemin + u'/' + nom;
        struct stat etat = {};
        if (Lstat(librairie, etat) && (S_ISDIR(etat.st_mode) || S_ISLNK(etat.st_mode)))
            deCote.push_back({n, librairie, QFileInfo(chemin).lastModified()});
        else if (DossierVideOuAbsent(chemin))
            parent.rmdir(n);
    }
    // The newest is the library as it was just before the last update.
    std::stable_sort(deCote.begin(), deCote.end(), [](const TDeCote& a, const TDeCote& b) { return a.Date > b.Date; });

    bool remise = false;
    if (!deCote.empty() && DossierVideOuAbsent(d1)) {
        const TDeCote& c = deCote.front();
        if (infoD1.exists())
            QDir().rmdir(d1);
        errno = 0;
        if (::rename(QFile::encodeName(c.Librairie).constData(), QFile::encodeName(d1).constData()) == 0) {
            parent.rmdir(c.Dossier);
            remise = true;
            QStringList lignes{QStringLiteral("La dernière mise à jour de la librairie ne s'est pas terminée."),
                               QStringLiteral("La librairie précédente, avec vos symboles, a été remise en place: ")
                                   + d1};
            if (!partielles.isEmpty())
                lignes << QStringLiteral("La nouvelle librairie, incomplète, a été supprimée.");
            r.Messages.push_back({TMessageReprise::Avertissement, lignes});
            deCote.erase(deCote.begin());
        } else {
            r.LibrairieDeCote = true;
            r.Messages.push_back({TMessageReprise::Echec,
                                  {QStringLiteral("La librairie mise de côté par une mise à jour non terminée n'a "
                                                  "pas pu être remise en place: ")
                                       + c.Librairie,
                                   RaisonSysteme(errno), QStringLiteral("Dossier de la librairie: ") + d1}});
            deCote.erase(deCote.begin());
        }
    }
    for (const TDeCote& c : deCote)
        r.Messages.push_back(
            {TMessageReprise::Avertissement,
             {QStringLiteral("Une librairie mise de côté par une mise à jour non terminée a été conservée: ")
                  + c.Librairie,
              QStringLiteral("Le dossier de la librairie n'étant pas vide, elle n'a pas été remise en place: ") + d1}});
    if (!remise)
        for (const QString& p : partielles)
            r.Messages.push_back({TMessageReprise::Information,
                                  {QStringLiteral("Une nouvelle librairie incomplète, laissée par une mise à jour "
                                                  "non terminée, a été supprimée: ")
                                   + p}});
    return r;
}

void JournalRepriseMiseAJour(const TRepriseMiseAJour& reprise)
{
    if (reprise.Messages.empty())
        return;
    const QString operation = QStringLiteral("Mise à jour de la librairie");
    JournalOperationEnCours(operation);
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, QString(), operation);
    Journal.Titre(QStringLiteral("Reprise d'une mise à jour non terminée"));
    for (const TMessageReprise& m : reprise.Messages) {
        switch (m.Genre) {
        case TMessageReprise::Information:
            Journal.LigneVide();
            Journal.Texte(m.Lignes, clBlack, {});
            break;
        case TMessageReprise::Avertissement:
            JournalMessage(Journal, Erreur, TGenreErreur::Avertissement, true, m.Lignes);
            break;
        case TMessageReprise::Echec:
            JournalMessage(Journal, Erreur, TGenreErreur::Importante, true, m.Lignes);
            break;
        }
    }
    JournalBilan();
    Journal.TerminerFin(true);
}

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

TRepriseMiseAJour InstallerDonneesDepart()
{
    // Before anything goes into an empty library folder: an empty folder may
    // be one an update had just emptied.
    const QString librairie = DossierDonneesCommunes() + NomLibrairie;
    TRepriseMiseAJour reprise = ReprendreMiseAJourInterrompue(librairie);
    if (!reprise.LibrairieDeCote || QDir::cleanPath(OptionDossier.DV_RepSym1) != QDir::cleanPath(librairie))
        InstallerDossierDepart(QStringLiteral(":/bibliotheque/symboles"), OptionDossier.DV_RepSym1);
    InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), OptionDossier.DV_RepMod);
    return reprise;
}
