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
#include <initializer_list>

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

// ---- the user's work in a document file ----
//
// The file is read as its bytes, Windows-1252 with CR LF after each line, as
// the document's writer makes it: a line written otherwise simply differs,
// and the copies are then shifted as after any change.

constexpr char MarqueSection = '\xA4';  // "¤"
constexpr char MarqueChamp = '\xB7';    // "·"

/// The codes of the texts whose text the program itself fills from the clock
/// or the working time when it refreshes the title-block fields (a print, a
/// picture of the drawing): today's date in three forms, the time, the
/// working time.
bool CodeDuTemps(QByteArrayView ACode)
{
    return ACode == "7" || ACode == "8" || ACode == "9" || ACode == "10" || ACode == "17";
}

/// Field AIndex of a record line (the text before its mark), empty when the
/// line has fewer fields.
QByteArrayView ChampOctets(QByteArrayView ALigne, int AIndex)
{
    qsizetype debut = 0;
    for (int i = 0; i < AIndex; ++i) {
        const qsizetype marque = ALigne.indexOf(MarqueChamp, debut);
        if (marque < 0)
            return {};
        debut = marque + 1;
    }
    const qsizetype fin = ALigne.indexOf(MarqueChamp, debut);
    return fin < 0 ? QByteArrayView() : ALigne.sliced(debut, fin - debut);
}

/// The line with the fields AIndex emptied; their marks stay, so that a field
/// moved to another place still differs.
QByteArray SansChamps(QByteArrayView ALigne, std::initializer_list<int> AIndex)
{
    QByteArray r;
    r.reserve(ALigne.size());
    int champ = 0;
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= ALigne.size(); ++i) {
        if (i < ALigne.size() && ALigne[i] != MarqueChamp)
            continue;
        if (std::find(AIndex.begin(), AIndex.end(), champ) == AIndex.end())
            r += ALigne.sliced(debut, i - debut);
        if (i < ALigne.size())
            r += MarqueChamp;
        ++champ;
        debut = i + 1;
    }
    return r;
}

/// The lines of a document file that hold the user's work, in order: every
/// line but those a save writes whatever the user did (see
/// MemeTravailUtilisateur), those of the view and the clock left out or their
/// fields emptied.
class TLignesTravail
{
public:
    explicit TLignesTravail(QByteArrayView AOctets) : FOctets(AOctets) {}

    /// The next line that counts; false at the end of the file. The line
    /// lasts until the next call.
    bool Suivante(QByteArrayView& ALigne)
    {
        while (FPos < FOctets.size()) {
            qsizetype fin = FOctets.indexOf("\r\n", FPos);
            if (fin < 0)
                fin = FOctets.size();
            const QByteArrayView ligne = FOctets.sliced(FPos, fin - FPos);
            FPos = std::min(fin + 2, FOctets.size());
            if (ligne.size() >= 2 && ligne.front() == MarqueSection && ligne.back() == MarqueSection) {
                EnTete(ligne.sliced(1, ligne.size() - 2));
                ALigne = ligne;
                return true;
            }
            const int rang = FRang++;
            if (Cachee())
                continue;
            ALigne = Travail(ligne, rang);
            return true;
        }
        return false;
    }

private:
    enum class TBloc { Document, Feuille, Symbole };

    bool Dans(TBloc ABloc, QByteArrayView ASection) const { return FBloc == ABloc && FSection == ASection; }

    void EnTete(QByteArrayView ANom)
    {
        // A sheet's and a symbol's block end at their own "#FIN"; the
        // sections inside are theirs.
        if (FBloc != TBloc::Document && ANom == "#FIN")
            FBloc = TBloc::Document;
        else if (FBloc == TBloc::Document && ANom.startsWith("#Folio\xB7"))
            FBloc = TBloc::Feuille;
        else if (FBloc == TBloc::Document && ANom.startsWith("#Symbole\xB7"))
            FBloc = TBloc::Symbole;
        FSection = ANom;
        FRang = 0;
    }

    /// A line of the program's version, the working time or a sheet's view.
    bool Cachee() const
    {
        return Dans(TBloc::Document, "#Version") || Dans(TBloc::Document, "#Compteur")
               || Dans(TBloc::Document, "#NewCompteur") || Dans(TBloc::Feuille, "#VueFolio");
    }

    /// The fields as TSchDiv::EcrireFichier, TPTransfert::EcrireFichier and
    /// TTexte::EcrireFichier write them: a field added to one of those
    /// records moves the positions below.
    QByteArrayView Travail(QByteArrayView ALigne, int ARang)
    {
        // Origin, active sheet.
        if (ARang == 0 && Dans(TBloc::Document, "#Schema"))
            return FTampon = SansChamps(ALigne, {2});
        // Single sheet, SMD footprints, rule check passed, the sheet it
        // follows, a fixed 0.
        if (ARang == 0 && Dans(TBloc::Document, "#Parametre"))
            return FTampon = SansChamps(ALigne, {2, 3});
        // Position (two fields), the text, its second text, sheet, alignment,
        // the font (five fields), then the code of the field it shows.
        if ((Dans(TBloc::Document, "#Texte") || Dans(TBloc::Feuille, "#CartoucheTexte"))
            && CodeDuTemps(ChampOctets(ALigne, 11)))
            return FTampon = SansChamps(ALigne, {2});
        return ALigne;
    }

    QByteArrayView FOctets;
    qsizetype FPos = 0;
    TBloc FBloc = TBloc::Document;
    QByteArrayView FSection;
    int FRang = 0;
    QByteArray FTampon;
};

}  // namespace

bool MemeTravailUtilisateur(const QString& AFichier, const QString& ACopie)
{
    const QFileInfo fichier(AFichier);
    const QFileInfo copie(ACopie);
    if (!fichier.isFile() || !copie.isFile())
        return false;
    // What is left out is a few lines per sheet and the texts of the clock:
    // a copy far larger than the document is another work, and is not read.
    if (copie.size() > 2 * fichier.size() + 65536)
        return false;
    QByteArray a;
    QByteArray b;
    QString raison;
    if (!LireFichierEntier(AFichier, a, raison) || !LireFichierEntier(ACopie, b, raison))
        return false;
    if (a == b)
        return true;
    TLignesTravail la(a);
    TLignesTravail lb(b);
    QByteArrayView ligneA;
    QByteArrayView ligneB;
    for (;;) {
        const bool suiteA = la.Suivante(ligneA);
        const bool suiteB = lb.Suivante(ligneB);
        if (suiteA != suiteB)
            return false;
        if (!suiteA)
            return true;
        if (ligneA != ligneB)
            return false;
    }
}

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

QString TexteDossierCopiesAbsent(const QString& AFichier, const QString& ADossier)
{
    return QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\r"
                          "Le dossier de sauvegarde défini dans les options n'existe pas.\r( ")
           + ADossier + QStringLiteral(" )") + CR + CR
           + QStringLiteral("La sauvegarde est donc réalisée dans le dossier") + CR
           + QStringLiteral("du fichier actuellement en cours d'édition") + QStringLiteral(": ") + CR
           + ExtraireDossier(AFichier);
}

bool CreerFichiersBak(const QString& AFichier, const QString& AExt, const QString& ADossier, int ANombre,
                      bool AUtiliserDossier, const std::function<bool(const QString&)>& AOuverte,
                      QStringList* AAvertissements)
{
    // The warnings come once the shift is over, the last one saying which
    // copies stayed where they were.
    QStringList echecs;
    bool manquant = false;
    const QString nom = CheminSauvegarde(AFichier, ADossier, AUtiliserDossier, &manquant);
    if (manquant)
        echecs << TexteDossierCopiesAbsent(AFichier, ADossier);
    const auto avertir = [&echecs, AAvertissements] {
        if (AAvertissements)
            *AAvertissements += echecs;
        else
            for (const QString& texte : echecs)
                AfficherMessageDlg(texte, mtWarning, mbOK, 0);
    };
    const QString base = CheminSansExtension(nom);
    // Another account's link on the way to the copies' folder may lead
    // anywhere among the user's files: nothing is moved there, and the new
    // copy's write says why. The copies move in the folder as it was
    // checked, never through their paths, which such a link may take
    // meanwhile.
    const TDossierDerive dossierCopies(nom);
    if (!dossierCopies.Atteint()) {
        avertir();
        return true;
    }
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
        if (!dossierCopies.EstUnFichier(source))
            continue;
        if (n + 1 == restee || ouverte(source) || ouverte(cible)) {
            restee = n;
            restees << ExtraireNomFichier(source);
            continue;
        }
        // A rename replaces the older copy in one step and needs no room on
        // the disk: deleting it first and copying could lose it for good
        // when the copy then fails.
        const int erreur = dossierCopies.Renommer(source, cible);
        if (erreur == 0)
            continue;
        restee = n;
        restees << ExtraireNomFichier(source);
        echecs << QStringLiteral("Erreur lors de la sauvegarde du fichier: \r") + cible + CR + CR
                      + QStringLiteral("Dossier de sauvegarde") + QStringLiteral(": ") + CR + ExtraireDossier(cible)
                      + CR + CR + RaisonSysteme(erreur);
    }
    const bool copie0Libre = restee != 0;
    if (!restees.isEmpty()) {
        QString& dernier = echecs.last();
        dernier += CR + CR + QStringLiteral("Ces copies restent à leur place: ") + CR + restees.join(CR);
        if (!copie0Libre)
            dernier += CR + CR + QStringLiteral("La copie ") + ExtraireNomFichier(NomFichierBak(base, 0, AExt))
                       + QStringLiteral(" n'est pas remplacée par le fichier enregistré.");
    }
    avertir();
    return copie0Libre;
}
