#include "foundation/incidentsreglages.h"

#include "foundation/couleursperso.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {

/// One trouble: the files of one folder that failed with one cause.
struct TIncident
{
    QString Dossier;
    int Ligne = 0;
    QString Cause;
    /// Could not be read (else: could not be written).
    bool Lecture = false;
    QStringList Fichiers;
    bool Dit = false;
};

struct TIncidentsReglages
{
    std::vector<TIncident> Notes;
    /// The main window was asked to tell them and has not yet.
    bool AnnonceDemandee = false;
};

TIncidentsReglages IncidentsReglages;

/// Asks the main window to tell what waits, unless it was asked already.
void Annoncer()
{
    TService<void()>& annonce = ServiceAnnonceIncidentsReglages();
    if (IncidentsReglages.AnnonceDemandee || !annonce.Disponible()
        || std::none_of(IncidentsReglages.Notes.cbegin(), IncidentsReglages.Notes.cend(),
                        [](const TIncident& i) { return !i.Dit; }))
        return;
    IncidentsReglages.AnnonceDemandee = true;
    annonce.Appeler();
}

void Noter(const QString& fichier, int ligne, const QString& cause, bool lecture)
{
    const QString dossier = QFileInfo(fichier).absolutePath();
    auto& notes = IncidentsReglages.Notes;
    const auto meme = std::find_if(notes.begin(), notes.end(), [&](const TIncident& i) {
        return i.Dossier == dossier && i.Ligne == ligne && i.Cause == cause && i.Lecture == lecture;
    });
    if (meme != notes.end()) {
        // Told already: not again. Else told with the others.
        if (!meme->Dit && !meme->Fichiers.contains(fichier))
            meme->Fichiers << fichier;
        return;
    }
    notes.push_back(TIncident{dossier, ligne, cause, lecture, {fichier}, false});
    Annoncer();
}

QString Texte(const TIncident& i)
{
    QStringList noms;
    for (const QString& f : i.Fichiers)
        noms << u'"' + f + u'"';
    QString t = (i.Fichiers.size() == 1 ? QStringLiteral("Fichier ") : QStringLiteral("Fichiers ")) + noms.join(", ");
    if (i.Ligne > 0)
        t += QStringLiteral(", ligne %1").arg(i.Ligne);
    t += QStringLiteral(" :\r") + i.Cause;
    if (i.Lecture)
        t += (i.Fichiers.size() == 1 ? QStringLiteral("\rLes valeurs par défaut servent à sa place, et il n'est pas "
                                                      "remplacé.")
                                     : QStringLiteral("\rLes valeurs par défaut servent à leur place, et ils ne sont "
                                                      "pas remplacés."));
    return t;
}

}  // namespace

TService<void()>& ServiceAnnonceIncidentsReglages()
{
    static TService<void()> service;
    return service;
}

void NoterReglagesIllisibles(const QString& fichier, int ligne, const QString& cause)
{
    Noter(fichier, ligne, cause, true);
}

void NoterEcritureReglagesRefusee(const EErreurFichier& erreur)
{
    // Refused because it could not be read: told with its read.
    for (const TIncident& i : IncidentsReglages.Notes)
        if (i.Lecture && i.Fichiers.contains(erreur.Fichier()))
            return;
    Noter(erreur.Fichier(), erreur.Ligne(), erreur.Cause(), false);
}

void EcrireReglagesAutomatique(const std::function<void()>& ecriture)
{
    try {
        ecriture();
    } catch (const EErreurFichier& e) {
        NoterEcritureReglagesRefusee(e);
    }
}

QString PrendreIncidentsReglages()
{
    IncidentsReglages.AnnonceDemandee = false;
    QStringList textes;
    for (TIncident& i : IncidentsReglages.Notes) {
        if (i.Dit)
            continue;
        textes << Texte(i);
        i.Dit = true;
    }
    return textes.join(QStringLiteral("\r\r"));
}

void DireIncidentsReglages()
{
    const QString texte = PrendreIncidentsReglages();
    if (!texte.isEmpty())
        AfficherMessageDlg(texte, mtWarning, mbOK, 0);
}

void VerifierFichiersReglages()
{
    // Read as the program reads them: one that cannot be read is noted.
    for (const QString& fichier : {NomFichierIni(4), FichierCouleurPerso, NomFichierCommunIni()})
        if (!fichier.isEmpty() && QFileInfo::exists(fichier))
            TIniFile lu(fichier);
    // With what was noted before the main window could tell it.
    Annoncer();
}

void OublierIncidentsReglages()
{
    IncidentsReglages = TIncidentsReglages();
}
