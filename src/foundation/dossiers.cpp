/*
 * Finds the program's folders and settings files and keeps the folder options of the kind of
 * program running. Special places come from a replaceable resolver and the program's path from
 * another service. DossierSpecialFamille and DossierFichiersIni build on them, and commun.ini
 * beside the program can move the settings folders. InitialiserDossiers fills OptionDossierDefaut
 * for a kind. LireOptionDossier then fills OptionDossier from the family settings file, falling
 * back on those defaults, or writes the defaults out when the file is absent. The ClesDossier
 * table ties each text option to its section and key and drives reading, saving and showing.
 */
#include "foundation/dossiers.h"

#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <iterator>
#include <pwd.h>
#include <unistd.h>
#include <vector>

// OptionDossier is what the program uses. OptionDossierDefaut only supplies the fallback values
// that LireOptionDossier reads, so InitialiserDossiers must run first, or a missing key reads back
// empty.
TOptionDossier OptionDossier;
TOptionDossier OptionDossierDefaut;

namespace {

// A folder with a trailing "/" (the empty text stays empty).
QString AvecSeparateur(QString dossier)
{
    AjouterAntislashFinal(dossier);
    return dossier;
}

// A folder written by hand in "commun.ini": variables expanded, Windows
// separators turned into "/", trailing "/" added. Empty when nothing is left.
QString DossierDepuisCommun(const QString& valeur)
{
    // The variables are expanded before CheminLocal, so the separators in their values are turned
    // into "/" as well.
    return AvecSeparateur(CheminLocal(DevelopperVariablesEnvironnement(valeur.trimmed())));
}

const QString SectionDossiers = QStringLiteral("Dossiers");
const QString SectionDivers = QStringLiteral("Divers");

// The family file's text keys, in the record's order. The display name is the
// field's name.
struct TCleDossier
{
    const char* Nom;
    // LireOptionDossier tells a folder key from a Divers key by comparing this address with
    // &SectionDossiers, not by the section's text.
    const QString* Section;
    const char* Cle;
    // A pointer to the option's member, so that one loop over the table can read, save or show
    // every text option.
    QString TOptionDossier::*Membre;
};

// The order matters: AfficherOptionDossier shows runs of consecutive entries, from one member
// through another, in this order.
const TCleDossier ClesDossier[] = {
    {"RepExe", &SectionDossiers, "executable", &TOptionDossier::RepExe},
    {"MK_RepTyp", &SectionDossiers, "mk-typon", &TOptionDossier::MK_RepTyp},
    {"MK_RepEmp1", &SectionDossiers, "mk-empreinte1", &TOptionDossier::MK_RepEmp1},
    {"MK_RepEmp2", &SectionDossiers, "mk-empreinte2", &TOptionDossier::MK_RepEmp2},
    {"MK_RepEmp3", &SectionDossiers, "mk-empreinte3", &TOptionDossier::MK_RepEmp3},
    {"MK_RepFAO", &SectionDossiers, "mk-usinage", &TOptionDossier::MK_RepFAO},
    {"MK_RepNet", &SectionDossiers, "mk-netlist", &TOptionDossier::MK_RepNet},
    {"MK_RepBak", &SectionDossiers, "mk-sauvegarde", &TOptionDossier::MK_RepBak},
    {"MK_RepBlo", &SectionDossiers, "mk-bloc", &TOptionDossier::MK_RepBlo},
    {"MK3D_PvEngineExe", &SectionDossiers, "mk3d-pvengine-exe", &TOptionDossier::MK3D_PvEngineExe},
    {"MK3D_PvEngine", &SectionDossiers, "mk3d-pvengine", &TOptionDossier::MK3D_PvEngine},
    {"MK3D_DAT", &SectionDossiers, "mk3d-dat", &TOptionDossier::MK3D_DAT},
    {"MK3D_Vignette", &SectionDossiers, "mk3d-vignette", &TOptionDossier::MK3D_Vignette},
    {"DV_RepSym1", &SectionDossiers, "dv-symbole1", &TOptionDossier::DV_RepSym1},
    {"DV_RepSym2", &SectionDossiers, "dv-symbole2", &TOptionDossier::DV_RepSym2},
    {"DV_RepSym3", &SectionDossiers, "dv-symbole3", &TOptionDossier::DV_RepSym3},
    {"DV_RepMod", &SectionDossiers, "dv-modele", &TOptionDossier::DV_RepMod},
    {"DV_Ostrune", &SectionDossiers, "dv-ostrune", &TOptionDossier::DV_Ostrune},
    {"DV_RepSch", &SectionDossiers, "dv-schema", &TOptionDossier::DV_RepSch},
    {"DV_RepBlo", &SectionDossiers, "dv-bloc", &TOptionDossier::DV_RepBlo},
    {"DV_RepBak", &SectionDossiers, "dv-sauvegarde", &TOptionDossier::DV_RepBak},
    {"BZ_RepBlo", &SectionDossiers, "bz-bloc", &TOptionDossier::BZ_RepBlo},
    {"KT_RepBlo", &SectionDossiers, "kt-bloc", &TOptionDossier::KT_RepBlo},
    {"KT_RepMod", &SectionDossiers, "kt-modele", &TOptionDossier::KT_RepMod},
    {"KT_RepArm", &SectionDossiers, "kt-armoire", &TOptionDossier::KT_RepArm},
    {"KT_RepLis", &SectionDossiers, "kt-liste", &TOptionDossier::KT_RepLis},
    {"QV_RepSym1", &SectionDossiers, "qv-symbole1", &TOptionDossier::QV_RepSym1},
    {"QV_RepSym2", &SectionDossiers, "qv-symbole2", &TOptionDossier::QV_RepSym2},
    {"QV_RepSym3", &SectionDossiers, "qv-symbole3", &TOptionDossier::QV_RepSym3},
    {"QV_RepSym4", &SectionDossiers, "qv-symbole4", &TOptionDossier::QV_RepSym4},
    {"QV_Librairie", &SectionDossiers, "qv-librairie", &TOptionDossier::QV_Librairie},
    {"QV_RepMod", &SectionDossiers, "qv-modele", &TOptionDossier::QV_RepMod},
    {"QV_RepSch", &SectionDossiers, "qv-schema", &TOptionDossier::QV_RepSch},
    {"QV_RepBlo", &SectionDossiers, "qv-bloc", &TOptionDossier::QV_RepBlo},
    {"QV_RepExt", &SectionDossiers, "qv-extension", &TOptionDossier::QV_RepExt},
    {"QV_RepBak", &SectionDossiers, "qv-sauvegarde", &TOptionDossier::QV_RepBak},
    {"QVP_Projet", &SectionDossiers, "qvp-projet", &TOptionDossier::QVP_Projet},
    {"Devise", &SectionDivers, "devise", &TOptionDossier::Devise},
    {"FormatDate", &SectionDivers, "format-date", &TOptionDossier::FormatDate},
};

const QString CleDossierRacine = QStringLiteral("DRac");
const QString CleAuteur = QStringLiteral("auteur");

// A linear search by member, raising EListError(0) when the member has no entry; each member that
// AfficherOptionDossier passes has one.
const TCleDossier& Cle(QString TOptionDossier::*membre)
{
    for (const TCleDossier& c : ClesDossier)
        if (c.Membre == membre)
            return c;
    throw EListError(0);
}

// s is the shared data folder and f the programs folder, both with a trailing "/". The schematic
// kinds also get the footprint and netlist folders, with the same values that RemplirMK gives.
void RemplirDV(TOptionDossier& d, const QString& s, const QString& f)
{
    d.DV_RepSym1 = s + QStringLiteral("sym_electronic/");
    d.DV_RepSym2 = s;
    d.DV_RepSym3 = s;
    d.DV_RepMod = s + QStringLiteral("dv-modele/");
    d.DV_RepSch = s + QStringLiteral("dv-schema/");
    d.DV_Ostrune = f + QStringLiteral("Ostrune/bin/");
    d.DV_RepBlo = s + QStringLiteral("dv-bloc/");
    d.DV_RepBak = s + QStringLiteral("sauvegarde/");
    d.MK_RepEmp1 = s + QStringLiteral("empreinte/");
    d.MK_RepNet = s + QStringLiteral("netlist/");
}

void RemplirMK(TOptionDossier& d, const QString& s, const QString& f)
{
    d.MK_RepTyp = s + QStringLiteral("typon/");
    d.MK_RepEmp1 = s + QStringLiteral("empreinte/");
    // Only the first footprint folder gets a default; the other two start empty.
    d.MK_RepEmp2.clear();
    d.MK_RepEmp3.clear();
    d.MK_RepFAO = s + QStringLiteral("usinage/");
    d.MK_RepNet = s + QStringLiteral("netlist/");
    d.MK_RepBak = s + QStringLiteral("sauvegarde/");
    d.MK_RepBlo = s + QStringLiteral("mk-bloc/");
    d.MK3D_PvEngineExe = QStringLiteral("pvengine.exe");
    // MK3D_PvEngine is the programs folder itself, with the executable's name kept apart.
    d.MK3D_PvEngine = f;
    d.MK3D_DAT = s + QStringLiteral("3D/");
    d.MK3D_Vignette = s + QStringLiteral("3D_Vignette/");
}

// What the relay programs and the cabinet program share.
void RemplirBibliothequesQV(TOptionDossier& d, const QString& s)
{
    // The library is the shared data folder itself, and the symbol folders lie inside it.
    d.QV_Librairie = s;
    d.QV_RepSym1 = s + QStringLiteral("sym_electrotech/");
    d.QV_RepSym2 = s + QStringLiteral("sym_electrotech1/");
    d.QV_RepSym3 = s + QStringLiteral("sym_armoire/");
    d.QV_RepSym4 = s + QStringLiteral("sym_electronic/");
    d.QV_RepBak = s + QStringLiteral("qv-sauvegarde/");
    d.KT_RepLis = s + QStringLiteral("kt-liste/");
}

}  // namespace

// --- platform layer ---

TService<QString(int)>& ServiceResolveurDossierSpecial()
{
    // Built on the first call with the default resolver; the static service lasts the whole run.
    static TService<QString(int)> service(ResolveurDossierSpecialDefaut);
    return service;
}

QString ResolveurDossierSpecialDefaut(int csidl)
{
    // Each ds code maps to an XDG place or a fixed one; an unknown code gives the empty text,
    // which DossierSpecial keeps empty.
    switch (csidl) {
    case dsDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case dsDonneesItinerantes:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case dsDonneesLocales: {
        // XDG_STATE_HOME counts only when absolute, as the XDG base-directory rules ask; otherwise
        // the rules' default under the home is used.
        const QString etat = qEnvironmentVariable("XDG_STATE_HOME");
        if (!etat.isEmpty() && QDir::isAbsolutePath(etat))
            return etat;
        return QDir::homePath() + QStringLiteral("/.local/state");
    }
    case dsDonneesCommunes: {
        // Takes the first absolute entry of XDG_CONFIG_DIRS and skips relative ones; "/etc/xdg"
        // stands in when none is left.
        const QStringList dossiers = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
        for (const QString& d : dossiers)
            if (QDir::isAbsolutePath(d))
                return d;
        return QStringLiteral("/etc/xdg");
    }
    case dsProgrammes:
        return QStringLiteral("/opt");
    case dsDocumentsCommuns:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    default:
        return QString();
    }
}

namespace {

/// The system's entry of an account, read into `ATampon`; null when it has
/// none.
const passwd* EntreeCompte(uid_t AUid, passwd& AEntree, std::vector<char>& ATampon)
{
    // sysconf answers -1 when the system sets no bound, and a 16384-byte buffer then stands in.
    const long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    ATampon.resize(taille > 0 ? size_t(taille) : 16384);
    passwd* trouve = nullptr;
    // getpwuid_r returns non-zero on failure. When the account has no entry it returns zero and
    // leaves trouve null, which is passed on. The entry's strings point into ATampon, so the
    // caller must keep the buffer alive while reading them.
    if (::getpwuid_r(AUid, &AEntree, ATampon.data(), ATampon.size(), &trouve) != 0)
        return nullptr;
    return trouve;
}

}  // namespace

QString DossierPersonnelCompte()
{
    passwd entree = {};
    std::vector<char> tampon;
    const passwd* trouve = EntreeCompte(::geteuid(), entree, tampon);
    // No entry or no home field gives the empty text, and a relative home is refused too.
    if (!trouve || !trouve->pw_dir)
        return QString();
    const QString dossier = QFile::decodeName(trouve->pw_dir);
    return QDir::isAbsolutePath(dossier) ? QDir::cleanPath(dossier) : QString();
}

QString NomCompte(uint AUid)
{
    passwd entree = {};
    std::vector<char> tampon;
    const passwd* trouve = EntreeCompte(uid_t(AUid), entree, tampon);
    // An empty name counts as none, so uid 1000 without a name gives "1000".
    if (trouve && trouve->pw_name && *trouve->pw_name)
        return QString::fromLocal8Bit(trouve->pw_name);
    return QString::number(AUid);
}

void AssurerDossierPersonnel()
{
    // Without it Qt puts every XDG folder under "/" ("//.config"), and the
    // home is no longer known where the program keeps away from it.
    if (QDir::isAbsolutePath(qEnvironmentVariable("HOME")))
        return;
    const QString compte = DossierPersonnelCompte();
    // HOME is set only from the account's entry; when there is none it is left as it was.
    if (!compte.isEmpty())
        qputenv("HOME", QFile::encodeName(compte));
}

QString FichierProgramme()
{
    return ServiceFichierProgramme().Appeler();
}

TService<QString()>& ServiceFichierProgramme()
{
    // The default is the running executable's path as Qt gives it, so a QCoreApplication must
    // exist.
    static TService<QString()> service([] { return QCoreApplication::applicationFilePath(); });
    return service;
}

QString DossierProgramme()
{
    return AvecSeparateur(QFileInfo(FichierProgramme()).path());
}

// --- folders and settings files ---

QString DossierRacineLogiciel()
{
    // A program at "/opt/fam/bin/prog" gives "/opt/fam/bin/", then "/opt/fam/bin", then is chopped
    // to "/opt/fam/", the parent of the program's folder. The result is "/" when nothing is left.
    QString d = DossierProgramme();
    SupprimerAntislashFinal(d);
    while (!d.isEmpty() && !d.endsWith(u'/'))
        d.chop(1);
    return d.isEmpty() ? QStringLiteral("/") : d;
}

QString DossierDonneesCommunes()
{
    // The folder is not created here. When the resolver gives nothing, the result is just the
    // family's name and "/", a relative path that CreerDossiersParDefaut rejects.
    return DossierSpecial(dsDocumentsCommuns) + NomDossierFamille + u'/';
}

QString DossierSpecial(int csidl)
{
    return AvecSeparateur(ServiceResolveurDossierSpecial().Appeler(csidl));
}

QString DossierSpecialFamille(int csidl)
{
    const QString base = DossierSpecial(csidl);
    // The XDG places may be missing on a new account: create them as the
    // XDG rules ask, so that the family's folder can be made inside.
    if (!base.isEmpty() && !QFileInfo(base).isDir() && !QDir().mkpath(base))
        throw EErreurFichier(base, 0, QStringLiteral("Impossible de créer ce dossier."));
    const QString dossier = base + NomDossierFamille + u'/';
    // The base was made with mkpath, so the single-level mkdir in CreerDossierAbsent finds its
    // parent.
    CreerDossierAbsent(dossier);
    return dossier;
}

void CreerDossierAbsent(const QString& dossier)
{
    // A folder already there is kept as it is. mkdir makes one level only, so the parent must
    // exist, and a failure raises EErreurFichier.
    if (QFileInfo(dossier).isDir())
        return;
    if (!QDir().mkdir(dossier))
        throw EErreurFichier(dossier, 0, QStringLiteral("Impossible de créer ce dossier."));
}

QString DossierDocumentsUtilisateur()
{
    // A new account may have no documents folder yet: a folder of the
    // program's stands in, never the home, which is the working folder of a
    // start from it.
    const QString documents = DossierSpecial(dsDocuments);
    // The folder must exist and must differ from the home after cleaning, so "/home/a/" and
    // "/home/a" count as the same.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()
        && QDir::cleanPath(documents) != QDir::cleanPath(QDir::homePath()))
        return documents;
    return DossierInitialDialogue(QString(), OptionDossier.DV_RepSch);
}

QString DossierTempEnvironnement()
{
    const QString temp = qEnvironmentVariable("TEMP");
    // TEMP wins over Qt's temporary folder; either way a trailing "/" is added.
    return AvecSeparateur(temp.isEmpty() ? QDir::tempPath() : temp);
}

QString DossierWindows()
{
    // Fixed on this platform; nothing is looked up.
    return QStringLiteral("/usr/bin/");
}

QString DevelopperVariablesEnvironnement(const QString& chemin)
{
    QString entree = chemin;
    // Anything from the first NUL on is dropped, both before expansion and again after it.
    if (const qsizetype nul = entree.indexOf(QChar(0)); nul >= 0)
        entree.truncate(nul);
    QString r;
    qsizetype i = 0;
    while (i < entree.size()) {
        // Expands each %NAME% whose variable is set: with HOME=/h, "%HOME%/x" gives "/h/x". A "%"
        // with no closing one is kept along with the rest of the text.
        const qsizetype debut = entree.indexOf(u'%', i);
        if (debut < 0) {
            r += QStringView(entree).mid(i);
            break;
        }
        r += QStringView(entree).mid(i, debut - i);
        const qsizetype fin = entree.indexOf(u'%', debut + 1);
        if (fin < 0) {
            r += QStringView(entree).mid(debut);
            break;
        }
        const QString nom = entree.mid(debut + 1, fin - debut - 1);
        if (!nom.isEmpty() && qEnvironmentVariableIsSet(nom.toLocal8Bit().constData())) {
            r += qEnvironmentVariable(nom.toLocal8Bit().constData());
            i = fin + 1;
        } else {
            // An unknown name stays as written; its closing "%" may open the next one.
            r += QStringView(entree).mid(debut, fin - debut);
            // With X unset and HOME=/h, "%X%HOME%" keeps "%X" and resumes at the second "%",
            // giving "%X/h"; "%%" stays "%%".
            i = fin;
        }
    }
    if (const qsizetype nul = r.indexOf(QChar(0)); nul >= 0)
        r.truncate(nul);
    return r;
}

QString NomFichierCommunIni()
{
    return DossierProgramme() + QStringLiteral("commun.ini");
}

QString DossierFichiersIni(int genre)
{
    // The roaming family folder is made even when commun.ini moves the files elsewhere, and a
    // failure to make it raises EErreurFichier.
    QString dossier = DossierSpecialFamille(dsDonneesItinerantes);
    const QString commun = NomFichierCommunIni();
    // Without commun.ini every kind of file uses the roaming family folder.
    if (!QFileInfo(commun).isFile())
        return dossier;
    const TIniFile ini(commun);
    const QString cao = QStringLiteral("CAO");
    if (ini.SectionExists(cao)) {
        // An empty or missing folder key keeps the default folder; taken as it
        // is, it would become the root of the file system.
        if (genre == 0) {
            // For kind 0 a non-empty dir_commun_ini settles the folder at once, and the USER
            // section is not read.
            const QString d = DossierDepuisCommun(ini.ReadString(cao, QStringLiteral("dir_commun_ini"), QString()));
            return d.isEmpty() ? dossier : d;
        }
        if (ini.ValueExists(cao, QStringLiteral("dir_autre_ini"))) {
            const QString d = DossierDepuisCommun(ini.ReadString(cao, QStringLiteral("dir_autre_ini"), QString()));
            if (!d.isEmpty())
                dossier = d;
        }
    }
    const QString user = QStringLiteral("USER");
    if (ini.SectionExists(user)) {
        // When a USER section exists, dir_user overrides dir_autre_ini. The value 0, which a
        // missing key also gives, selects the common data folder; 1 selects roaming, 2 local and 3
        // the program's folder. Any other value keeps the folder found so far.
        switch (ini.ReadInteger(user, QStringLiteral("dir_user"), 0)) {
        case 0:
            dossier = DossierSpecialFamille(dsDonneesCommunes);
            break;
        case 1:
            dossier = DossierSpecialFamille(dsDonneesItinerantes);
            break;
        case 2:
            dossier = DossierSpecialFamille(dsDonneesLocales);
            break;
        case 3:
            dossier = DossierProgramme();
            break;
        default:
            break;
        }
    }
    return dossier;
}

QString NomFichierIni(int genre)
{
    // For a program "/opt/fam/bin/plan", kinds 2 to 4 give "plan_option.ini", "plan_dxBar.ini" and
    // "plan_dlg.ini". Kinds 0 and 1 have fixed names, and any other kind gives the empty text.
    const QString programme = QFileInfo(FichierProgramme()).completeBaseName();
    switch (genre) {
    case 0:
        return DossierFichiersIni(0) + QStringLiteral("ferolane.ini");
    case 1:
        return DossierFichiersIni(1) + QStringLiteral("VersionLib.ini");
    case 2:
        return DossierFichiersIni(2) + programme + QStringLiteral("_option.ini");
    case 3:
        return DossierFichiersIni(3) + programme + QStringLiteral("_dxBar.ini");
    case 4:
        return DossierFichiersIni(4) + programme + QStringLiteral("_dlg.ini");
    default:
        return QString();
    }
}

QString NomFichierApercu(const QString& document)
{
    // "/docs/plan.v2.sch" gives "DVAp_plan.v2.jpg", since only the last suffix is dropped.
    return DossierFichiersIni(2) + QStringLiteral("DVAp_") + QFileInfo(document).completeBaseName()
           + QStringLiteral(".jpg");
}

QString DossierSymbole(TSoft soft, int n)
{
    // Schematic kinds have three symbol folders and relay and cabinet kinds four; any other number
    // or kind gives the empty text.
    const TOptionDossier& d = OptionDossier;
    switch (soft) {
    case TSoft::DV:
    case TSoft::DVSym:
        switch (n) {
        case 1:
            return d.DV_RepSym1;
        case 2:
            return d.DV_RepSym2;
        case 3:
            return d.DV_RepSym3;
        default:
            return QString();
        }
    case TSoft::QV:
    case TSoft::QVSym:
    case TSoft::KT:
        switch (n) {
        case 1:
            return d.QV_RepSym1;
        case 2:
            return d.QV_RepSym2;
        case 3:
            return d.QV_RepSym3;
        case 4:
            return d.QV_RepSym4;
        default:
            return QString();
        }
    default:
        return QString();
    }
}

bool NomAfficheDossierSymbole(const QString& racine, const QString& dossier, QString& nom)
{
    // The name is cut from the folder without its trailing separator, so that
    // a folder named just "sym_" shows an empty name.
    QString sansFin = dossier;
    SupprimerAntislashFinal(sansFin);
    if (EstCheminReseau(dossier)) {
        // On a network path the last "sym_", matched with case, decides: a folder ending
        // "sym_relais/" shows "relais [Sur le réseau]". Without one, the whole folder is the name
        // and the result is false.
        const qsizetype p = sansFin.lastIndexOf(QStringLiteral("sym_"));
        if (p < 0) {
            nom = dossier;
            return false;
        }
        nom = sansFin.mid(p + 4) + QStringLiteral(" [Sur le réseau]");
        return true;
    }
    // Outside racine, nom is left untouched and the answer is false.
    if (!dossier.startsWith(racine, Qt::CaseInsensitive))
        return false;
    // The four characters after racine are skipped as "sym_" and only then checked, so nom is set
    // even when the answer is false. With racine "/data/", the folder "/data/sym_relais/" gives
    // "relais" and true.
    nom = sansFin.mid(racine.size() + 4);
    return dossier.mid(racine.size()).startsWith(QStringLiteral("sym_"), Qt::CaseInsensitive);
}

void InitOptionDossier(TOptionDossier& dossiers, TSoft soft)
{
    // Only the fields of the given kind are assigned, besides RepExe and the last three; the other
    // fields keep what the record held.
    dossiers.RepExe = DossierRacineLogiciel() + QStringLiteral("bin/");
    const QString s = DossierDonneesCommunes();
    const QString f = DossierSpecial(dsProgrammes);
    switch (soft) {
    case TSoft::DV:
    case TSoft::DVSym:
        RemplirDV(dossiers, s, f);
        break;
    case TSoft::MK:
        RemplirMK(dossiers, s, f);
        break;
    case TSoft::DVMK:
        RemplirDV(dossiers, s, f);
        RemplirMK(dossiers, s, f);
        break;
    case TSoft::QV:
    case TSoft::QVSym:
    case TSoft::QVLite:
        RemplirBibliothequesQV(dossiers, s);
        dossiers.QV_RepSch = s + QStringLiteral("qv-schema/");
        dossiers.QV_RepBlo = s + QStringLiteral("qv-bloc/");
        dossiers.QV_RepExt = s + QStringLiteral("qv-extension/");
        dossiers.QV_RepMod = s + QStringLiteral("qv-modele/");
        dossiers.BZ_RepBlo = s + QStringLiteral("bz-bloc/");
        dossiers.QVP_Projet = s + QStringLiteral("qvp-projet/");
        break;
    case TSoft::KT:
        RemplirBibliothequesQV(dossiers, s);
        dossiers.KT_RepArm = s + QStringLiteral("kt-armoire/");
        dossiers.KT_RepBlo = s + QStringLiteral("kt-bloc/");
        dossiers.KT_RepMod = s + QStringLiteral("kt-modele/");
        dossiers.KT_RepLis = s + QStringLiteral("kt-liste/");
        break;
    default:
        break;
    }
    // These three are the same for every kind.
    dossiers.InclureDossierRacine = false;
    dossiers.Devise = QStringLiteral("€");
    dossiers.FormatDate = QStringLiteral("dd/mm/yyyy");
}

void LireOptionDossier(TSoft soft)
{
    const QString fichier = NomFichierIni(0);
    // Without the family file, the defaults go straight into OptionDossier and are saved, so the
    // next start reads them from the file.
    if (!QFileInfo::exists(fichier)) {
        InitOptionDossier(OptionDossier, soft);
        SauverOptionDossier();
        return;
    }
    const TIniFile ini(fichier);
    const TOptionDossier& defaut = OptionDossierDefaut;
    for (const TCleDossier& c : ClesDossier) {
        const QString cle = QString::fromLatin1(c.Cle);
        // A key missing from the file reads as the default.
        QString v = ini.ReadString(*c.Section, cle, defaut.*c.Membre);
        // RepExe is kept exactly as written, even when empty.
        if (c.Membre != &TOptionDossier::RepExe) {
            // An empty value falls back on the default before expansion, so a blank key does not
            // leave a folder empty when the default has one.
            if (v.isEmpty())
                v = defaut.*c.Membre;
            // Every value but RepExe is expanded; only the folder keys other than the executable's
            // name then go through CheminLocal.
            v = DevelopperVariablesEnvironnement(v);
            // Folders written by the Windows versions use "\" between names.
            if (c.Section == &SectionDossiers && c.Membre != &TOptionDossier::MK3D_PvEngineExe)
                v = CheminLocal(v);
        }
        OptionDossier.*c.Membre = v;
    }
    OptionDossier.InclureDossierRacine = ini.ReadBool(SectionDossiers, CleDossierRacine, defaut.InclureDossierRacine);
}

void SauverOptionDossier()
{
    // With TEcritureIni::Differee the values are gathered here and written by the one UpdateFile
    // call at the end.
    TIniFile ini(NomFichierIni(0), TEcritureIni::Differee);
    for (const TCleDossier& c : ClesDossier)
        ini.WriteString(*c.Section, QString::fromLatin1(c.Cle), OptionDossier.*c.Membre);
    ini.WriteBool(SectionDossiers, CleDossierRacine, OptionDossier.InclureDossierRacine);
    // The author entry is written on each save and is not read back here.
    ini.WriteString(SectionDivers, CleAuteur, TexteAuteur());
    ini.UpdateFile();
}

void AfficherOptionDossier(QStringList& memo, int quoi)
{
    const TOptionDossier& d = OptionDossier;
    const QString separateur(10, u'=');
    // Each line is the display name, ": " and the value, or "(vide)" when the value is empty.
    auto ligne = [&](QString TOptionDossier::*membre) {
        const QString& v = d.*membre;
        memo.append(QString::fromLatin1(Cle(membre).Nom) + QStringLiteral(": ")
                    + (v.isEmpty() ? QStringLiteral("(vide)") : v));
    };
    // Consecutive fields of the record, from `premier` to `dernier`.
    auto plage = [&](QString TOptionDossier::*premier, QString TOptionDossier::*dernier) {
        // Walks the table in order from premier through dernier; a premier absent from the table
        // shows nothing.
        bool dedans = false;
        for (const TCleDossier& c : ClesDossier) {
            if (c.Membre == premier)
                dedans = true;
            if (dedans)
                ligne(c.Membre);
            if (c.Membre == dernier)
                break;
        }
    };
    memo.append(QStringLiteral("Valeur des options ( Interne / TOptionDossier )"));
    memo.append(separateur);
    ligne(&TOptionDossier::RepExe);
    // Bit 1 of quoi adds the footprint and schematic runs, 12 and 8 lines; bit 2 adds the relay,
    // cabinet and project lines. quoi 3 shows both, and quoi 0 shows only the executable, bz-bloc,
    // currency and date format.
    if (quoi & 1) {
        memo.append(separateur);
        plage(&TOptionDossier::MK_RepTyp, &TOptionDossier::MK3D_Vignette);
        memo.append(separateur);
        plage(&TOptionDossier::DV_RepSym1, &TOptionDossier::DV_RepBak);
    }
    if (quoi & 2) {
        memo.append(separateur);
        plage(&TOptionDossier::QV_RepSym1, &TOptionDossier::QV_RepBak);
        memo.append(separateur);
        plage(&TOptionDossier::KT_RepBlo, &TOptionDossier::KT_RepLis);
        memo.append(separateur);
        ligne(&TOptionDossier::QVP_Projet);
    }
    memo.append(separateur);
    ligne(&TOptionDossier::BZ_RepBlo);
    memo.append(separateur);
    ligne(&TOptionDossier::Devise);
    ligne(&TOptionDossier::FormatDate);
}

void InitialiserDossiers(TSoft soft)
{
    // LireOptionDossier reads these values as fallbacks, so this call comes before it.
    InitOptionDossier(OptionDossierDefaut, soft);
}

QStringList CreerDossiersParDefaut(TSoft soft)
{
    // The defaults as the kind gives them now: the folders a first start
    // writes into the family file.
    TOptionDossier defaut;
    InitOptionDossier(defaut, soft);
    // A candidate is made only if the user kept its default, it lies strictly inside the shared
    // data folder, and nothing is in its place. With no absolute data folder, nothing is made.
    const QString donnees = QDir::cleanPath(DossierDonneesCommunes());
    QStringList faits;
    if (!QDir::isAbsolutePath(donnees))
        return faits;
    for (QString TOptionDossier::*membre :
         {&TOptionDossier::DV_RepSch, &TOptionDossier::DV_RepBlo, &TOptionDossier::DV_RepBak,
          &TOptionDossier::MK_RepNet, &TOptionDossier::MK_RepEmp1}) {
        const QString dossier = defaut.*membre;
        const QString propre = QDir::cleanPath(dossier);
        if (dossier.isEmpty() || QDir::cleanPath(OptionDossier.*membre) != propre || !propre.startsWith(donnees + u'/'))
            continue;
        // A file or a link in its place is the user's: left as it is.
        const QFileInfo info(propre);
        // exists follows links, so isSymLink is what catches a link to nothing.
        if (info.exists() || info.isSymLink())
            continue;
        // mkpath makes missing parents as well. The path is returned as the default wrote it, with
        // its trailing "/".
        if (QDir().mkpath(propre))
            faits << dossier;
    }
    return faits;
}

namespace {

/// An existing folder named by an absolute path, with a trailing "/"; empty
/// otherwise.
QString DossierExistant(const QString& dossier)
{
    if (dossier.isEmpty() || !QDir::isAbsolutePath(dossier) || !QFileInfo(dossier).isDir())
        return QString();
    return AvecSeparateur(QDir::cleanPath(dossier));
}

}  // namespace

QString DossierInitialDialogue(const QString& dossier, const QString& repli)
{
    // Returns the first existing absolute folder among the one asked for, the fallback, the shared
    // data folder and the home; "/" when none exists.
    for (const QString& d : {dossier, repli, DossierDonneesCommunes(), QDir::homePath()})
        if (const QString e = DossierExistant(d); !e.isEmpty())
            return e;
    return QStringLiteral("/");
}

QString FichierInitialDialogue(const QString& fichier, const QString& repli)
{
    const QFileInfo info(fichier);
    // A path is kept when it is absolute, names a file and lies in an existing folder. Otherwise
    // the name that ExtraireNomFichier takes from it goes into a folder found from repli.
    if (info.isAbsolute() && !info.fileName().isEmpty() && QFileInfo(info.path()).isDir())
        return fichier;
    return DossierInitialDialogue(QString(), repli) + ExtraireNomFichier(fichier);
}

QString FichierNommeDocument(const QString& document, const QString& extension)
{
    const QFileInfo info(document);
    // "/w/plan.sch" with ".pdf" gives "/w/plan.pdf"; a relative document puts the name in a folder
    // found from the schematic folder option.
    const QString nom = info.completeBaseName() + extension;
    if (info.isAbsolute())
        return info.path() + u'/' + nom;
    return DossierInitialDialogue(QString(), OptionDossier.DV_RepSch) + nom;
}
