/*
 * Builds the running program's version record and the texts made from it, writes the version
 * section of the program's files, and gathers the system and processor names. VersionLogiciel
 * starts as the DV version, and InitVersionLogiciel replaces it. NomEditeur,
 * VersionFichierProgramme, the pre-release date in TexteVersion and the last line of
 * LignesSectionVersion all read that global, so they follow the kind chosen last. The system names
 * come from os-release files, cpuinfo and QSysInfo, and each one falls back to a default text
 * instead of failing.
 */
#include "foundation/version.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/nombres.h"

#include <QFile>
#include <QSysInfo>

namespace {

// The build number stamped into the program file's version.
constexpr int NumeroBuild = 1;
const QString CodeCompilation = QStringLiteral("DV830-1");

const QString AdresseContact = QStringLiteral("https://www.lemaroz.example/contact");

// The attribution text, kept out of the binary's plain strings: its codes in
// reverse order, each raised by 7.
constexpr char16_t AuteurCache[] = {56, 57, 55, 57, 52, 108, 117, 104, 115, 118, 121, 108, 77};
// TexteAuteur subtracts this from every code, and the array has 13 entries, so the text has 13
// characters.
constexpr char16_t DecalageAuteur = 7;

// Strips one pair of enclosing quotes from an os-release value. Inside single quotes the text is
// kept as written. Inside double quotes each backslash is dropped and the character after it is
// kept, so "a\"b" gives a"b, and a final lone backslash stays. A value shorter than two
// characters, or without a matching pair, comes back unchanged.
QString SansGuillemets(const QString& valeur)
{
    if (valeur.size() >= 2 && valeur.front() == u'\'' && valeur.back() == u'\'')
        return valeur.mid(1, valeur.size() - 2);
    if (valeur.size() >= 2 && valeur.front() == u'"' && valeur.back() == u'"') {
        QString r;
        const QString v = valeur.mid(1, valeur.size() - 2);
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (v[i] == u'\\' && i + 1 < v.size())
                ++i;
            r += v[i];
        }
        return r;
    }
    return valeur;
}

// True for a 64-bit build, or for a 32-bit build whose processor architecture name contains "64".
bool Systeme64Bits()
{
    return QSysInfo::WordSize == 64 || Windows64Bits();
}

}  // namespace

TVersionLogiciel VersionLogiciel = VersionDuLogiciel(TSoft::DV);

// Only Haute and Basse depend on the kind; the release, beta flag, dates and distributor are the
// same for every kind. Kinds not listed, such as QV, get 7.4.
TVersionLogiciel VersionDuLogiciel(TSoft soft)
{
    TVersionLogiciel v;
    switch (soft) {
    case TSoft::DV:
    case TSoft::DVSym:
    case TSoft::DVMK:
    case TSoft::VisuDV:
        v.Haute = 8;
        v.Basse = 3;
        break;
    case TSoft::MK:
    case TSoft::MK3D:
    case TSoft::MKEmp:
    case TSoft::VisuMK:
        v.Haute = 8;
        v.Basse = 2;
        break;
    case TSoft::Ostrune:
        v.Haute = 3;
        v.Basse = 1;
        break;
    case TSoft::Outils:
        v.Haute = 1;
        v.Basse = 0;
        break;
    default:  // the relay, cabinet, wiring and project programs
        v.Haute = 7;
        v.Basse = 4;
        break;
    }
    v.Release = 0;
    v.Beta = false;
    v.DateCompilation = QStringLiteral("26/01/2021 - Code ") + CodeCompilation;
    v.DateDeSortie = QStringLiteral("Mars 2021");
    v.Editeur = edLemaroz;
    return v;
}

void InitVersionLogiciel(TSoft soft)
{
    VersionLogiciel = VersionDuLogiciel(soft);
}

QString TexteVersionCourt(const TVersionLogiciel& v)
{
    return ChampEntier(v.Haute) + ChampEntier(v.Basse);
}

QString TexteVersion(const TVersionLogiciel& v)
{
    // LettreVersion follows the number directly: 8, 3 and "b" give "Version 8.3b".
    QString t = QStringLiteral("Version %1.%2").arg(v.Haute).arg(v.Basse) + v.LettreVersion;
    if (v.Beta)
        t += QStringLiteral(" Béta  - ") + VersionLogiciel.DateCompilation;
    if (!v.NomClient.isEmpty())
        t += QStringLiteral(" [") + v.NomClient + u']';
    return t;
}

QString NomEditeur()
{
    return VersionLogiciel.Editeur == edFaldren ? QStringLiteral("Faldren") : QStringLiteral("Lemaroz");
}

QString NomLogiciel(TSoft soft)
{
    switch (soft) {
    case TSoft::QV:
        return QStringLiteral("Quarvelis");
    case TSoft::DV:
        return QStringLiteral("Dravolin");
    case TSoft::MK:
        return QStringLiteral("Melkaris");
    case TSoft::MK3D:
        return QStringLiteral("Melkaris 3D");
    case TSoft::QVSym:
        return QStringLiteral("Quarvelis Symboles");
    case TSoft::MKEmp:
        return QStringLiteral("Melkaris Empreintes");
    case TSoft::DVSym:
        return QStringLiteral("Dravolin Symboles");
    case TSoft::BZ:
        return QStringLiteral("Bazelor");
    case TSoft::QVP:
        return QStringLiteral("Quarvelis Projet");
    case TSoft::VisuDV:
        return QStringLiteral("Dravolin Visu");
    case TSoft::VisuMK:
        return QStringLiteral("Melkaris Visu");
    case TSoft::DVMK:
        return QStringLiteral("Dravolin + Melkaris");
    case TSoft::VisuQV:
        return QStringLiteral("Quarvelis Visu");
    case TSoft::QVLite:
        return QStringLiteral("Quarvelis Lite");
    case TSoft::KT:
        return QStringLiteral("Kartaval");
    case TSoft::Ostrune:
        return QStringLiteral("Ostrune");
    case TSoft::Outils:
        return QStringLiteral("Outils Ferolane");
    }
    return QString();
}

int ComparerVersion(const TVersionLogiciel& v, const QString& texte, QChar separateur, bool& invalide)
{
    // Set before parsing so that each early return reports the text as invalid, with a result of
    // 0.
    invalide = true;
    // The pure splitter: the shared field list of the caller stays untouched.
    const QStringList parties = Champs(texte, separateur);
    if (parties.size() != 2 || !EstEntier(parties[0]) || !EstEntier(parties[1]))
        return 0;
    invalide = false;
    const int haute = StrToInt(parties[0]);
    const int basse = StrToInt(parties[1]);
    // The major numbers decide first, and the minor numbers only when the majors are equal: 8.3
    // against "9.0" gives -1.
    if (v.Haute != haute)
        return v.Haute < haute ? -1 : 1;
    if (v.Basse != basse)
        return v.Basse < basse ? -1 : 1;
    return 0;
}

QString VersionFichierProgramme()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VersionLogiciel.Haute)
        .arg(VersionLogiciel.Basse)
        .arg(VersionLogiciel.Release)
        .arg(NumeroBuild);
}

void ContacterAuteur()
{
    const QString texte = QStringLiteral("Pour toute question ou suggestion, vous pouvez contacter l'auteur\r"
                                         "par la page Contact de son site Internet.\r\r"
                                         "Voulez-vous ouvrir cette page maintenant ?");
    if (AfficherMessageDlg(texte, mtInformation, mbYesNo) == mrYes)
        OuvrirLienInternet(AdresseContact);
}

QString TexteAuteur()
{
    QString t;
    // Reads the codes from last to first; the signed index lets the loop stop after index 0.
    for (qsizetype i = std::size(AuteurCache) - 1; i >= 0; --i)
        t += QChar(char16_t(AuteurCache[i] - DecalageAuteur));
    return t;
}

QString NomDistributeurFichier(TFichierVersion genre)
{
    switch (genre) {
    case fvSymbole:
        return QStringLiteral("Faldren");
    case fvBloc:
        // Blocks follow NomEditeur, so their distributor changes with VersionLogiciel.Editeur;
        // every kind not listed gets the default name.
        return NomEditeur();
    default:
        return QStringLiteral("Lemaroz");
    }
}

QStringList LignesSectionVersion(TFichierVersion genre, const TVersionLogiciel& v)
{
    QStringList lignes;
    lignes.append(EntreSymbolesSection(QStringLiteral("#Version")));
    // This line uses v, while the last line below always reads the running program's version.
    lignes.append(TexteVersionCourt(v));
    lignes.append(ChampTexte(TexteAuteur()) + ChampTexte(NomDistributeurFichier(genre)));
    if (genre != fvTransfert)
        lignes.append(ChampTexte(TexteVersion(VersionLogiciel)));
    return lignes;
}

// --- system information ---

QString LireValeurOsRelease(const QString& fichier, const QString& cle, const QString& defaut)
{
    QFile f(fichier);
    // A missing or unreadable file gives the default, as does a file that lacks the key.
    if (!f.open(QIODevice::ReadOnly))
        return defaut;
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& brute : lignes) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(u'#'))
            continue;
        const qsizetype egal = ligne.indexOf(u'=');
        // Skips lines with no '=' or that start with one. The key must match exactly, with no
        // spaces before '=', and the first matching line wins.
        if (egal <= 0 || ligne.left(egal) != cle)
            continue;
        return SansGuillemets(ligne.mid(egal + 1));
    }
    return defaut;
}

QString NomProcesseurCpuinfo(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Architectures name the processor under different keys; the first key of
    // this list that the file holds wins.
    const QStringList cles = {QStringLiteral("model name"), QStringLiteral("cpu model"), QStringLiteral("Processor"),
                              QStringLiteral("Hardware"), QStringLiteral("cpu")};
    // Holds one slot per key; slot 0 stays unused because a value for the first key is returned at
    // once.
    QStringList valeurs(cles.size());
    // Read up to the end of the data, never by the file's size: the kernel's
    // files (/proc/cpuinfo) have a size of 0 whatever they hold.
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& ligne : lignes) {
        const qsizetype deuxPoints = ligne.indexOf(u':');
        if (deuxPoints <= 0)
            continue;
        // Unknown names give -1 and are ignored. For the later keys only the first occurrence is
        // kept, such as the first of the per-core "Processor" lines.
        const qsizetype i = cles.indexOf(ligne.left(deuxPoints).trimmed());
        // An empty "model name" does not end the search; that line is simply ignored.
        if (i == 0) {
            const QString v = ligne.mid(deuxPoints + 1).trimmed();
            if (!v.isEmpty())
                return v;
        } else if (i > 0 && valeurs[i].isEmpty()) {
            valeurs[i] = ligne.mid(deuxPoints + 1).trimmed();
        }
    }
    // The fallback goes in key order, not file order.
    for (const QString& v : valeurs)
        if (!v.isEmpty())
            return v;
    return QString();
}

QString NomProduitWindows()
{
    // /usr/lib/os-release is read only when /etc/os-release gives no name.
    QString nom = LireValeurOsRelease(QStringLiteral("/etc/os-release"), QStringLiteral("PRETTY_NAME"), QString());
    if (nom.isEmpty())
        nom = LireValeurOsRelease(QStringLiteral("/usr/lib/os-release"), QStringLiteral("PRETTY_NAME"), QString());
    return nom.isEmpty() ? QStringLiteral("Erreur") : nom;
}

void NomVersionWindows(TWindowsVersion& w)
{
    w.Famille = WinVistaOrPlus;
    const QString nom = NomProduitWindows();
    // Famille is the same on every system; with no os-release name, the kernel type replaces
    // "Erreur".
    w.Version = nom == QStringLiteral("Erreur") ? QSysInfo::kernelType() : nom;
}

QString TexteVersionWindows()
{
    return QSysInfo::kernelVersion();
}

bool Windows64Bits()
{
    // Only a 32-bit build can give true; a 64-bit build is counted by Systeme64Bits instead.
    return QSysInfo::WordSize == 32 && QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64"));
}

QString TexteArchitectureSysteme()
{
    return QStringLiteral("Système d'exploitation ")
           + (Systeme64Bits() ? QStringLiteral("64 bits") : QStringLiteral("32 bits"));
}

QString NomProcesseur()
{
    QString nom = NomProcesseurCpuinfo(QStringLiteral("/proc/cpuinfo"));
    // The architecture name is used when cpuinfo names nothing, and " ?" only when that is empty
    // too.
    if (nom.isEmpty())
        nom = QSysInfo::currentCpuArchitecture();
    return nom.isEmpty() ? QStringLiteral(" ?") : nom;
}
