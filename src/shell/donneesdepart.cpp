#include "shell/donneesdepart.h"

#include "foundation/dossiers.h"
#include "foundation/fichieratomique.h"
#include "foundation/journal.h"
#include "foundation/quandlibre.h"
#include "foundation/raisonsysteme.h"
#include "foundation/ui/gardeslot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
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

/// The absolute, cleaned path of a folder; empty for an empty setting.
QString Absolu(const QString& dossier)
{
    const QString d = QDir::fromNativeSeparators(dossier);
    return d.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(d).absoluteFilePath());
}

/// Two paths of one folder: the same path, or the same name in one real
/// parent folder reached through a link.
bool MemeDossier(const QString& a, const QString& b)
{
    const QString ca = Absolu(a);
    const QString cb = Absolu(b);
    if (ca.isEmpty() || cb.isEmpty())
        return false;
    if (ca == cb)
        return true;
    const QFileInfo fa(ca);
    const QFileInfo fb(cb);
    if (fa.fileName() != fb.fileName())
        return false;
    const QString pa = QFileInfo(fa.path()).canonicalFilePath();
    return !pa.isEmpty() && pa == QFileInfo(fb.path()).canonicalFilePath();
}

/// Replaces the list of the folders updates are working on; an empty list
/// removes its file.
void EcrireMisesAJourEnCours(const QStringList& dossiers)
{
    const QString fichier = FichierMisesAJourEnCours();
    if (dossiers.isEmpty()) {
        QFile::remove(fichier);
        return;
    }
    // As file URLs: any folder name fits on one line.
    QByteArray octets;
    for (const QString& d : dossiers)
        octets += QUrl::fromLocalFile(d).toEncoded() + "\r\n";
    // In the settings folder: never through a link of another account.
    EcrireFichierAtomique(fichier, octets, QString(), TLieuDerive::Reglages);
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

QStringList DossiersDonneesPartagees(const QString& reglages)
{
    QStringList dossiers{Absolu(reglages)};
    dossiers << Absolu(OptionDossier.DV_RepSym1) << Absolu(DossierDonneesCommunes() + NomLibrairie)
             << Absolu(OptionDossier.DV_RepMod);
    dossiers.removeAll(QString());
    dossiers.removeDuplicates();
    return dossiers;
}

bool DossierParmi(const QString& dossier, const QStringList& dossiers)
{
    return std::any_of(dossiers.cbegin(), dossiers.cend(), [&](const QString& d) { return MemeDossier(d, dossier); });
}

TService<bool(const QString& dossier)>& ServiceDossierAutreProgramme()
{
    static TService<bool(const QString&)> service([](const QString&) { return false; });
    return service;
}

QString FichierMisesAJourEnCours()
{
    return DossierFichiersIni(1) + QStringLiteral("MiseAJourEnCours.txt");
}

QStringList MisesAJourEnCours()
{
    QStringList l;
    try {
        const QString fichier = FichierMisesAJourEnCours();
        if (!QFileInfo(fichier).isFile())
            return l;
        for (const QByteArray& ligne : LireFichierEntier(fichier).split('\n')) {
            const QUrl u = QUrl::fromEncoded(ligne.trimmed(), QUrl::StrictMode);
            const QString d = u.isLocalFile() ? Absolu(u.toLocalFile()) : QString();
            if (!d.isEmpty() && !l.contains(d))
                l << d;
        }
    } catch (const std::exception&) {
        // Unreadable: the start still looks beside the usual folders.
    }
    return l;
}

bool NoterMiseAJourEnCours(const QString& dossier)
{
    QStringList l = MisesAJourEnCours();
    const QString d = Absolu(dossier);
    if (d.isEmpty() || l.contains(d))
        return false;
    l << d;
    EcrireMisesAJourEnCours(l);
    return true;
}

void OublierMiseAJourEnCours(const QString& dossier)
{
    QStringList l = MisesAJourEnCours();
    if (l.removeAll(Absolu(dossier)) == 0)
        return;
    try {
        EcrireMisesAJourEnCours(l);
    } catch (const std::exception&) {
        // The next start finds nothing left there and tries again.
    }
}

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
            r.ResteDeCote = true;
            r.Messages.push_back({TMessageReprise::Echec,
                                  {QStringLiteral("La librairie mise de côté par une mise à jour non terminée n'a "
                                                  "pas pu être remise en place: ")
                                       + c.Librairie,
                                   RaisonSysteme(errno), QStringLiteral("Dossier de la librairie: ") + d1}});
            deCote.erase(deCote.begin());
        }
    }
    if (!deCote.empty())
        r.ResteDeCote = true;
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

void JournalRepriseMiseAJourQuandLibre(QObject* AContexte, TRepriseMiseAJour AReprise, std::function<bool()> AAttendre,
                                       std::function<bool()> AAbandon)
{
    if (AReprise.Messages.empty() || !AContexte)
        return;
    // After the command under way, whose own report it must not cut, and the
    // reports due before it.
    AnnoncerQuandLibre(
        AContexte, TGenreRapport::Journal,
        [reprise = std::move(AReprise)] { ExecuterGarde([&reprise] { JournalRepriseMiseAJour(reprise); }); },
        std::move(AAttendre), std::move(AAbandon));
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
    // be one an update had just emptied. The update's list names its folder
    // even when neither the folder settings nor the data folder lead to it
    // any more. Updates of earlier versions kept no list; they only replaced
    // the data folder's "sym_electronic", which the first symbol folder still
    // names when the data folder moved since.
    const auto autre = [](const QString& d) { return ServiceDossierAutreProgramme().Appeler(Absolu(d)); };
    const QString premier = OptionDossier.DV_RepSym1;
    // The update's list of the settings folder another program keeps its
    // own in is that program's: it may be noting its folder there now.
    bool listeAutre = false;
    try {
        listeAutre = autre(QFileInfo(FichierMisesAJourEnCours()).path());
    } catch (const std::exception&) {
        // No settings folder: no list to read.
    }
    const QStringList notes = listeAutre ? QStringList() : MisesAJourEnCours();
    QStringList dossiers = notes;
    if (QFileInfo(Absolu(premier)).fileName() == NomLibrairie)
        dossiers << Absolu(premier);
    dossiers << Absolu(DossierDonneesCommunes() + NomLibrairie);

    TRepriseMiseAJour reprise;
    bool premierDeCote = false;
    QStringList vus;
    QStringList restent;
    for (const QString& d : dossiers) {
        if (std::any_of(vus.cbegin(), vus.cend(), [&](const QString& v) { return MemeDossier(v, d); }))
            continue;
        vus << d;
        // Another program's folder: its update there is its own.
        if (autre(d)) {
            if (notes.contains(d))
                restent << d;
            continue;
        }
        const TRepriseMiseAJour r = ReprendreMiseAJourInterrompue(d);
        reprise.Messages.insert(reprise.Messages.end(), r.Messages.begin(), r.Messages.end());
        reprise.LibrairieDeCote = reprise.LibrairieDeCote || r.LibrairieDeCote;
        reprise.ResteDeCote = reprise.ResteDeCote || r.ResteDeCote;
        if (r.LibrairieDeCote && MemeDossier(d, premier))
            premierDeCote = true;
        // A folder out of reach (a drive not mounted) is looked at again next time.
        if (notes.contains(d) && (r.ResteDeCote || !QFileInfo(QFileInfo(d).path()).isDir()))
            restent << d;
    }
    if (!listeAutre && restent != notes) {
        try {
            EcrireMisesAJourEnCours(restent);
        } catch (const std::exception&) {
            // Left as it was: the next start looks there again.
        }
    }
    // The starter library goes where the program reads its first symbols,
    // never over a library still waiting aside nor into another program's
    // folder, which may be one its update has just emptied.
    if (!premierDeCote && !autre(premier))
        InstallerDossierDepart(QStringLiteral(":/bibliotheque/symboles"), premier);
    if (!autre(OptionDossier.DV_RepMod))
        InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), OptionDossier.DV_RepMod);
    return reprise;
}
