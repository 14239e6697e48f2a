#include "editor/sauvegarde.h"

#include "foundation/dates.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/raisonsysteme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QString CR = QStringLiteral("\r");

QString SansSeparateurs(QString texte)
{
    texte.replace(u'/', u'-');
    texte.replace(u'\\', u'-');
    return texte;
}

/// The highest number below ANombre among the numbered copies of a base
/// that exist as files, -1 when none does. The shift starts there rather
/// than at the setting, which a hand-edited options file could set to
/// billions.
int PlusGrandeCopie(const QString& ABase, const QString& AExt, int ANombre)
{
    const QString debut = ExtraireNomFichier(ABase) + u'-';
    const QString fin = u'-' + AExt + QStringLiteral(".bak");
    QString dossier = ExtraireDossier(ABase);
    if (dossier.isEmpty())
        dossier = QStringLiteral(".");
    int plusGrande = -1;
    const QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        if (nom.size() <= debut.size() + fin.size() || !nom.startsWith(debut) || !nom.endsWith(fin))
            continue;
        const QString numero = nom.mid(debut.size(), nom.size() - debut.size() - fin.size());
        bool ok = false;
        const int n = numero.toInt(&ok);
        // Only the names the shift itself writes ("-3-", not "-03-" or "-+3-").
        if (ok && n >= 0 && n < ANombre && QString::number(n) == numero)
            plusGrande = std::max(plusGrande, n);
    }
    return plusGrande;
}

}  // namespace

QString CheminSansExtension(const QString& AChemin)
{
    // Only the end goes: the first ".dv5" of the path could lie in a folder's
    // name, and the copies would then land in another folder.
    return AChemin.left(AChemin.size() - ExtraireExtension(AChemin).size());
}

QString NomFichierBak(const QString& ABase, int ANumero, const QString& AExt)
{
    return ABase + u'-' + QString::number(ANumero) + u'-' + AExt + QStringLiteral(".bak");
}

QString NomCopieJour(const QString& AFichier, const QString& AFormatDate, const QDateTime& AQuand)
{
    const QString date = SansSeparateurs(FormaterDateHeure(SansSeparateurs(AFormatDate), AQuand));
    return CheminSansExtension(AFichier) + QStringLiteral(" - ") + QStringLiteral("Sauvegarde") + u' ' + date
           + QStringLiteral(".dv5");
}

QString CheminSauvegarde(const QString& AFichier, const QString& ADossier, bool AUtiliserDossier, bool* AManquant)
{
    if (AManquant)
        *AManquant = false;
    if (!AUtiliserDossier)
        return AFichier;
    if (ADossier.isEmpty() || !QFileInfo(ADossier).isDir()) {
        if (AManquant)
            *AManquant = true;
        return AFichier;
    }
    // The setting is a prefix; one written without its separator still names
    // the folder.
    QString dossier = ADossier;
    AjouterAntislashFinal(dossier);
    return dossier + ExtraireNomFichier(AFichier);
}

QString TexteCopieOuverte(const QString& ACopie)
{
    return QStringLiteral("La copie ") + ExtraireNomFichier(ACopie)
           + QStringLiteral(" est ouverte dans une fenêtre, ici ou dans un autre programme: elle n'est ni déplacée ni "
                            "remplacée.");
}

bool CreerFichiersBak(const QString& AFichier, const QString& AExt, const QString& ADossier, int ANombre,
                      bool AUtiliserDossier, const std::function<bool(const QString&)>& AOuverte)
{
    bool manquant = false;
    const QString nom = CheminSauvegarde(AFichier, ADossier, AUtiliserDossier, &manquant);
    if (manquant)
        AfficherMessageDlg(QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\r"
                                          "Le dossier de sauvegarde défini dans les options n'existe pas.\r( ")
                               + ADossier + QStringLiteral(" )") + CR + CR
                               + QStringLiteral("La sauvegarde est donc réalisée dans le dossier") + CR
                               + QStringLiteral("du fichier actuellement en cours d'édition") + QStringLiteral(": ")
                               + CR + ExtraireDossier(AFichier),
                           mtWarning, mbOK, 0);
    const QString base = CheminSansExtension(nom);
    // The warnings come once the shift is over, the last one saying which
    // copies stayed where they were.
    QStringList echecs;
    QStringList restees;
    // A copy that stayed in place: the next newer copy may not take its place.
    int restee = -1;
    // A window shows it, here or in another program: a rename would move it
    // from under the window, and the window's next save would write an older
    // state over the copy put in its place. Each is told once.
    QStringList ouvertes;
    const auto ouverte = [&](const QString& copie) {
        if (!AOuverte || !AOuverte(copie))
            return false;
        if (!ouvertes.contains(copie)) {
            ouvertes << copie;
            echecs << TexteCopieOuverte(copie);
        }
        return true;
    };
    for (int n = std::min(ANombre - 1, PlusGrandeCopie(base, AExt, ANombre)); n >= 0; --n) {
        const QString source = NomFichierBak(base, n, AExt);
        const QString cible = NomFichierBak(base, n + 1, AExt);
        // Only files are copies: a folder of that name stays where it is.
        if (!QFileInfo(source).isFile())
            continue;
        if (n + 1 == restee || ouverte(source) || ouverte(cible)) {
            restee = n;
            restees << ExtraireNomFichier(source);
            continue;
        }
        // A rename replaces the older copy in one step and needs no room on
        // the disk: deleting it first and copying could lose it for good
        // when the copy then fails.
        std::error_code erreur;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(source).toStdString()),
                                std::filesystem::path(QFile::encodeName(cible).toStdString()), erreur);
        if (!erreur)
            continue;
        restee = n;
        restees << ExtraireNomFichier(source);
        echecs << QStringLiteral("Erreur lors de la sauvegarde du fichier: \r") + cible + CR + CR
                      + QStringLiteral("Dossier de sauvegarde") + QStringLiteral(": ") + CR + ExtraireDossier(cible)
                      + CR + CR + RaisonSysteme(erreur.value());
    }
    const bool copie0Libre = restee != 0;
    if (!echecs.isEmpty()) {
        QString& dernier = echecs.last();
        dernier += CR + CR + QStringLiteral("Ces copies restent à leur place: ") + CR + restees.join(CR);
        if (!copie0Libre)
            dernier += CR + CR + QStringLiteral("La copie ") + ExtraireNomFichier(NomFichierBak(base, 0, AExt))
                       + QStringLiteral(" n'est pas remplacée par le fichier enregistré.");
    }
    for (const QString& texte : echecs)
        AfficherMessageDlg(texte, mtWarning, mbOK, 0);
    return copie0Libre;
}
