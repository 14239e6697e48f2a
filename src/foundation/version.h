#pragma once

#include "foundation/soft.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The running program's version, the texts made from it, the version section
// that the program's files carry, and the system information of the
// information box.

/// The distributor of a build.
enum TEditeur : int { edFaldren = 0, edLemaroz = 1 };

/// A program version.
struct TVersionLogiciel
{
    int32_t Haute = 0;        ///< major version
    int32_t Basse = 0;        ///< minor version
    int32_t Release = 0;      ///< release number
    bool Beta = false;        ///< a pre-release build
    QString LettreVersion;    ///< appended to the version number
    QString NomClient;        ///< the customer a build was made for
    QString DateCompilation;  ///< compilation date and build code
    QString DateDeSortie;     ///< release date shown to the user
    TEditeur Editeur = edFaldren;

    friend bool operator==(const TVersionLogiciel&, const TVersionLogiciel&) = default;
};

/// The running program's version (this program's values from the start; the
/// start-up may choose another kind with InitVersionLogiciel).
extern TVersionLogiciel VersionLogiciel;

/// Fills VersionLogiciel for a product kind.
void InitVersionLogiciel(TSoft soft);
/// The version of a product kind, without touching VersionLogiciel.
TVersionLogiciel VersionDuLogiciel(TSoft soft);

/// Haute + "·" + Basse + "·".
QString TexteVersionCourt(const TVersionLogiciel& v);
/// "Version 8.3", with the pre-release mark and the customer when set.
QString TexteVersion(const TVersionLogiciel& v);
/// The running program's distributor: "Faldren" or "Lemaroz".
QString NomEditeur();
/// The display name of a program of the family ("Dravolin" for DV).
QString NomLogiciel(TSoft soft);
/// Compares `v` with a "major<sep>minor" text: -1 when v is older, 0 when
/// equal, 1 when newer; 0 with `invalide` true when the text is not two whole
/// numbers.
int ComparerVersion(const TVersionLogiciel& v, const QString& texte, QChar separateur, bool& invalide);
/// The program file's version, "major.minor.release.build".
QString VersionFichierProgramme();
/// Offers to open the maker's contact page (information, Yes and No); on Yes
/// the page opens in the browser ("Navigateur Internet non trouvé" when none
/// takes it).
void ContacterAuteur();
/// The 13-character attribution text written into the program's files.
QString TexteAuteur();

/// The files that carry a version section.
enum TFichierVersion : int {
    fvDocument,   ///< documents ("Lemaroz")
    fvModele,     ///< templates ("Lemaroz")
    fvBloc,       ///< blocks (the running program's distributor)
    fvSymbole,    ///< symbol library files ("Faldren")
    fvEmpreinte,  ///< footprint files ("Lemaroz")
    fvTransfert,  ///< transfer files ("Lemaroz", no version text line)
};

/// The distributor name written in a file kind's version section.
QString NomDistributeurFichier(TFichierVersion genre);
/// The version section of a file kind: the "#Version" header, the short
/// version of `v`, the attribution and distributor, and (except in transfer
/// files) the running program's version text.
QStringList LignesSectionVersion(TFichierVersion genre, const TVersionLogiciel& v = VersionLogiciel);

// --- system information (never raises; a default when unknown) ---

enum TFamilleWindows : int { WinOld, WinVistaOrPlus, WinError };

/// The system's family and name.
struct TWindowsVersion
{
    TFamilleWindows Famille = WinError;
    QString Version;
};

/// The system's product name (PRETTY_NAME of os-release); "Erreur" when unknown.
QString NomProduitWindows();
/// The system's family and name (a Linux system counts as a current system).
void NomVersionWindows(TWindowsVersion& w);
/// The kernel's version text; empty when unknown.
QString TexteVersionWindows();
/// True when a 32-bit build runs on a 64-bit system.
bool Windows64Bits();
/// "Système d'exploitation " + "64 bits" or "32 bits".
QString TexteArchitectureSysteme();
/// The processor's name from /proc/cpuinfo; the architecture's name, else " ?".
QString NomProcesseur();

/// A value of an os-release file (quotes removed); the default when the file
/// or the key is missing.
QString LireValeurOsRelease(const QString& fichier, const QString& cle, const QString& defaut);
/// The processor name of a cpuinfo file; empty when it names none.
QString NomProcesseurCpuinfo(const QString& fichier);
