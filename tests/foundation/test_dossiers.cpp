/*
 * Tests the folder layer: which folder holds each INI file as commun.ini decides, how special
 * folders and the software root are found through replaceable services, and how environment
 * variables expand. It also covers the default folder options per software, their round trip
 * through the family INI file, symbol folder names, and where dialogs and derived files start.
 * Fixture tests run inside TDossiersTemporaires, whose root, program and special folders the
 * results are compared with. The global OptionDossier carries state between steps, and the tests
 * call InitialiserDossiers before LireOptionDossier and SauverOptionDossier.
 */
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "support/dossierstemporaires.h"
#include "support/gardevaleur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// Replaces the file's content with the text as UTF-8; on a failed open the fatal assertion leaves
// only this helper, so the calling test goes on after recording the failure.
void Ecrire(const QString& fichier, const QString& texte)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte.toUtf8());
}

/// Sets an environment variable while it lives.
class TVariable
{
public:
    // Only the pointer is kept, so the name must outlive the object, as the string literals passed
    // here do.
    TVariable(const char* nom, const QString& valeur) : FNom(nom) { qputenv(nom, valeur.toUtf8()); }
    // The variable is removed at the end, not set back to any value it had before.
    ~TVariable() { qunsetenv(FNom); }

private:
    const char* FNom;
};

// Each test builds its own D, as gtest makes a new fixture object per test.
class Dossiers : public ::testing::Test
{
protected:
    TDossiersTemporaires D;
    // The expected family folder: Ferolane/ appended to the special folder D gives for that kind.
    QString Famille(int csidl) const { return D.Special(csidl) + QStringLiteral("Ferolane/"); }
};

}  // namespace

TEST_F(Dossiers, SansCommunIniToutEstDansLesDonneesItinerantes)
{
    const QString d = Famille(dsDonneesItinerantes);
    // Kinds 0 to 4 name the family file and the four others, all in the roaming family folder when
    // there is no commun.ini.
    EXPECT_EQ(NomFichierIni(0), d + QStringLiteral("ferolane.ini"));
    EXPECT_EQ(NomFichierIni(1), d + QStringLiteral("VersionLib.ini"));
    EXPECT_EQ(NomFichierIni(2), d + QStringLiteral("Dravolin_option.ini"));
    EXPECT_EQ(NomFichierIni(3), d + QStringLiteral("Dravolin_dxBar.ini"));
    EXPECT_EQ(NomFichierIni(4), d + QStringLiteral("Dravolin_dlg.ini"));
    // Kind 5 is past the last file and gives an empty name.
    EXPECT_EQ(NomFichierIni(5), QString());
    // The calls above leave the family folder created.
    EXPECT_TRUE(QFileInfo(d).isDir());
    // Only the last extension goes, Plan.v2.dv5 becoming DVAp_Plan.v2.jpg, and the document's own
    // folder is dropped.
    EXPECT_EQ(NomFichierApercu(QStringLiteral("/docs/Plan.v2.dv5")), d + QStringLiteral("DVAp_Plan.v2.jpg"));
    // commun.ini is looked for in the program folder, not in the family one.
    EXPECT_EQ(NomFichierCommunIni(), D.Programme() + QStringLiteral("commun.ini"));
}

TEST_F(Dossiers, CommunIniChoisitLesDossiers)
{
    // Used by the variables case, where %DRAVOLIN_TEST_PUBLIC% in commun.ini expands to a folder
    // under the root.
    const TVariable publique("DRAVOLIN_TEST_PUBLIC", D.Racine() + QStringLiteral("public"));
    const QString R = D.Racine();
    const QString defaut = Famille(dsDonneesItinerantes);
    // famille is the expected folder for kind 0 and autres for kinds 1 to 4. In the cases,
    // dir_user 0 or a missing key picks common data, 1 or an unknown value picks roaming, 2 local
    // data and 3 the program folder. A CAO section with keys sets kind 0 from dir_commun_ini,
    // roaming when that is missing or empty. It sets kinds 1 to 4 from dir_autre_ini unless a USER
    // section decides them. A CAO section without keys counts as absent. Paths come back with
    // slashes and one final separator.
    const struct
    {
        const char* nom;
        const char* commun;  // "<R>" stands for the temporary folder
        QString famille;
        QString autres;
    } cas[] = {
        {"USER seul, 0", "[USER]\r\ndir_user=0\r\n", Famille(dsDonneesCommunes), Famille(dsDonneesCommunes)},
        {"USER 2", "[USER]\r\ndir_user=2\r\n", Famille(dsDonneesLocales), Famille(dsDonneesLocales)},
        {"USER 3", "[USER]\r\ndir_user=3\r\n", D.Programme(), D.Programme()},
        {"USER inconnu", "[USER]\r\ndir_user=7\r\n", defaut, defaut},
        {"USER sans cle", "[USER]\r\nautre=1\r\n", Famille(dsDonneesCommunes), Famille(dsDonneesCommunes)},
        {"CAO", "[CAO]\r\ndir_commun_ini=<R>commun\r\ndir_autre_ini=<R>autre\\\r\n", R + "commun/", R + "autre/"},
        {"CAO et USER", "[CAO]\r\ndir_commun_ini=<R>commun\r\ndir_autre_ini=<R>autre\r\n[USER]\r\ndir_user=1\r\n",
         R + "commun/", defaut},
        {"CAO sans dir_commun_ini", "[CAO]\r\ndir_autre_ini=<R>autre\r\n[USER]\r\ndir_user=2\r\n", defaut,
         Famille(dsDonneesLocales)},
        {"CAO vide", "[CAO]\r\ndir_commun_ini=\r\ndir_autre_ini=\r\n", defaut, defaut},
        {"variables", "[CAO]\r\ndir_commun_ini=%DRAVOLIN_TEST_PUBLIC%\\Famille\r\n", R + "public/Famille/", defaut},
        {"section CAO vide", "[CAO]\r\n[USER]\r\ndir_user=2\r\n", Famille(dsDonneesLocales), Famille(dsDonneesLocales)},
        // As an administrator writes it on Linux: UTF-8 without a mark.
        {"UTF-8", "[CAO]\r\ndir_commun_ini=<R>réglages communs\r\ndir_autre_ini=<R>réglages\r\n",
         R + "réglages communs/", R + "réglages/"},
    };
    // Each case overwrites commun.ini and expects its own answer, so the choice must be read again
    // on every call, not remembered from an earlier one.
    for (const auto& c : cas) {
        // R ends with a separator, so <R>commun becomes a folder directly under the temporary
        // root.
        Ecrire(NomFichierCommunIni(), QString::fromUtf8(c.commun).replace(QStringLiteral("<R>"), R));
        EXPECT_EQ(DossierFichiersIni(0), c.famille) << c.nom;
        EXPECT_EQ(NomFichierIni(0), c.famille + QStringLiteral("ferolane.ini")) << c.nom;
        // Kinds 1 to 4 share one folder in every case.
        for (int genre : {1, 2, 3, 4})
            EXPECT_EQ(DossierFichiersIni(genre), c.autres) << c.nom << " genre " << genre;
    }
}

TEST_F(Dossiers, RacineEtDossiersSpeciaux)
{
    EXPECT_EQ(DossierProgramme(), D.Programme());
    EXPECT_EQ(DossierRacineLogiciel(), D.Racine() + QStringLiteral("Prog/Ferolane/"));
    EXPECT_EQ(DossierDonneesCommunes(), Famille(dsDocumentsCommuns));
    EXPECT_FALSE(QFileInfo::exists(DossierDonneesCommunes()));  // not created by asking
    EXPECT_EQ(DossierDocumentsUtilisateur(), D.Special(dsDocuments));
    EXPECT_EQ(DossierSpecial(dsProgrammes), D.Special(dsProgrammes));
    // An account without a documents folder, or whose documents folder is the
    // home (the working folder of a start from it): a folder of the
    // program's, never the home.
    const TGardeValeur schemas(OptionDossier.DV_RepSch, D.Racine() + QStringLiteral("schemas/"));
    ASSERT_TRUE(QDir().mkpath(OptionDossier.DV_RepSch));
    for (const QString& documents : {D.Racine() + QStringLiteral("absent"), QDir::homePath()}) {
        // The replacement resolver answers documents with the case's path, once missing and once
        // the home, and every other kind with D's folder minus its final separator.
        TGardeService resolveur(ServiceResolveurDossierSpecial(), [&](int csidl) {
            return csidl == dsDocuments ? documents : D.Special(csidl).chopped(1);
        });
        EXPECT_EQ(DossierDocumentsUtilisateur(), OptionDossier.DV_RepSch) << documents.toStdString();
    }

    {
        // With the program file at /dravolin the root comes out as /, not above it; the guard puts
        // the real service back when the block ends, which the next check confirms.
        TGardeService programme(ServiceFichierProgramme(), [] { return QStringLiteral("/dravolin"); });
        EXPECT_EQ(DossierRacineLogiciel(), QStringLiteral("/"));
    }
    EXPECT_EQ(DossierProgramme(), D.Programme());

    // A family folder is created below a special folder that did not exist yet.
    TGardeService resolveur(ServiceResolveurDossierSpecial(),
                            [this](int) { return D.Racine() + QStringLiteral("nouveau/sous"); });
    // The resolver's answer lacks a final separator and its two levels do not exist; both levels
    // and Ferolane are made, and the answer ends with a separator.
    EXPECT_EQ(DossierSpecialFamille(dsDonneesLocales), D.Racine() + QStringLiteral("nouveau/sous/Ferolane/"));
    EXPECT_TRUE(QFileInfo(D.Racine() + QStringLiteral("nouveau/sous/Ferolane")).isDir());
    // And a folder that cannot be made is an error.
    Ecrire(D.Racine() + QStringLiteral("fichier"), QStringLiteral("x"));
    // Remplacer swaps the function inside the same guard; the resolver now points at a regular
    // file, so no folder can be made below it.
    resolveur.Remplacer([this](int) { return D.Racine() + QStringLiteral("fichier"); });
    EXPECT_THROW(DossierSpecialFamille(dsDonneesLocales), EErreurFichier);
    // CreerDossierAbsent raises the same error when a path runs through a file.
    EXPECT_THROW(CreerDossierAbsent(D.Racine() + QStringLiteral("fichier/x")), EErreurFichier);
}

TEST(ResolveurParDefaut, PlacesXdg)
{
    // Every kind the code uses resolves to an absolute path under the default resolver.
    for (int csidl :
         {dsDocuments, dsDonneesItinerantes, dsDonneesLocales, dsDonneesCommunes, dsProgrammes, dsDocumentsCommuns})
        EXPECT_TRUE(QDir::isAbsolutePath(ResolveurDossierSpecialDefaut(csidl))) << csidl;
    // Programs sit in /opt; an unknown kind such as 99 gives an empty string.
    EXPECT_EQ(ResolveurDossierSpecialDefaut(dsProgrammes), QStringLiteral("/opt"));
    EXPECT_EQ(ResolveurDossierSpecialDefaut(99), QString());
    // DossierWindows answers /usr/bin/, and the temporary folder ends with a separator like the
    // other folders.
    EXPECT_EQ(DossierWindows(), QStringLiteral("/usr/bin/"));
    EXPECT_TRUE(DossierTempEnvironnement().endsWith(u'/'));
}

TEST(DevelopperVariablesEnvironnement, CommeLeSysteme)
{
    const TVariable v("DRAVOLIN_TEST_A", QStringLiteral("/a"));
    // Known names between percent signs are replaced, while unknown ones stay with both signs. The
    // closing sign of an unknown name does not open the next one, so %INCONNUE%%A% still expands
    // A. A lone percent and an empty name %% stay as written. A NUL ends the text, so nothing
    // after it expands, and a null string stays null.
    const struct
    {
        QString entree;
        QString attendu;
    } cas[] = {
        {QStringLiteral("%DRAVOLIN_TEST_A%/b"), QStringLiteral("/a/b")},
        {QStringLiteral("x%dravolin_test_inconnue%y"), QStringLiteral("x%dravolin_test_inconnue%y")},
        {QStringLiteral("%DRAVOLIN_TEST_INCONNUE%%DRAVOLIN_TEST_A%"), QStringLiteral("%DRAVOLIN_TEST_INCONNUE%/a")},
        {QStringLiteral("50%"), QStringLiteral("50%")},
        {QStringLiteral("%%"), QStringLiteral("%%")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("%DRAVOLIN_TEST_A%"), QStringLiteral("a")},
        {QString(), QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DevelopperVariablesEnvironnement(c.entree), c.attendu) << c.entree.toStdString();
}

TEST_F(Dossiers, DossiersParDefautSelonLeLogiciel)
{
    // S is the family folder under common documents and F the programs folder; most defaults are
    // subfolders of S.
    const QString S = Famille(dsDocumentsCommuns);
    const QString F = D.Special(dsProgrammes);
    TOptionDossier d;
    d.MK_RepEmp2 = QStringLiteral("garde");
    d.QV_RepSch = QStringLiteral("garde");
    InitOptionDossier(d, TSoft::DV);
    // The executables folder is bin/ under the software root; Ostrune gets the same one below.
    EXPECT_EQ(d.RepExe, DossierRacineLogiciel() + QStringLiteral("bin/"));
    EXPECT_EQ(d.DV_RepSym1, S + QStringLiteral("sym_electronic/"));
    // The second and third symbol folders are S itself, not subfolders.
    EXPECT_EQ(d.DV_RepSym2, S);
    EXPECT_EQ(d.DV_RepSym3, S);
    EXPECT_EQ(d.DV_RepMod, S + QStringLiteral("dv-modele/"));
    EXPECT_EQ(d.DV_RepSch, S + QStringLiteral("dv-schema/"));
    EXPECT_EQ(d.DV_Ostrune, F + QStringLiteral("Ostrune/bin/"));
    EXPECT_EQ(d.DV_RepBlo, S + QStringLiteral("dv-bloc/"));
    EXPECT_EQ(d.DV_RepBak, S + QStringLiteral("sauvegarde/"));
    EXPECT_EQ(d.MK_RepEmp1, S + QStringLiteral("empreinte/"));
    EXPECT_EQ(d.MK_RepNet, S + QStringLiteral("netlist/"));
    EXPECT_EQ(d.MK_RepEmp2, QStringLiteral("garde"));  // fields the kind does not set are kept
    EXPECT_EQ(d.QV_RepSch, QStringLiteral("garde"));
    // MK_RepTyp stays empty because DV does not set it and d never held a value there.
    EXPECT_EQ(d.MK_RepTyp, QString());
    EXPECT_EQ(d.Devise, QStringLiteral("€"));
    EXPECT_EQ(d.FormatDate, QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(d.InclureDossierRacine);

    TOptionDossier pair;
    pair.MK_RepEmp2 = QStringLiteral("efface");
    // DVMK shares DV's symbol folders and also sets the MK fields, clearing MK_RepEmp2 rather than
    // keeping it.
    InitOptionDossier(pair, TSoft::DVMK);
    EXPECT_EQ(pair.DV_RepSym1, d.DV_RepSym1);
    EXPECT_EQ(pair.MK_RepTyp, S + QStringLiteral("typon/"));
    EXPECT_EQ(pair.MK_RepEmp2, QString());
    EXPECT_EQ(pair.MK3D_PvEngineExe, QStringLiteral("pvengine.exe"));
    EXPECT_EQ(pair.MK3D_PvEngine, F);
    EXPECT_EQ(pair.MK3D_Vignette, S + QStringLiteral("3D_Vignette/"));

    TOptionDossier relais;
    // Fresh objects from here on, so an empty field means the kind left it unset: QVLite sets
    // KT_RepLis but not KT_RepArm.
    InitOptionDossier(relais, TSoft::QVLite);
    EXPECT_EQ(relais.QV_Librairie, S);
    EXPECT_EQ(relais.QV_RepSym2, S + QStringLiteral("sym_electrotech1/"));
    EXPECT_EQ(relais.QV_RepSym4, S + QStringLiteral("sym_electronic/"));
    EXPECT_EQ(relais.QVP_Projet, S + QStringLiteral("qvp-projet/"));
    EXPECT_EQ(relais.KT_RepLis, S + QStringLiteral("kt-liste/"));
    EXPECT_EQ(relais.KT_RepArm, QString());

    TOptionDossier armoire;
    // KT sets its cabinet folder and QV_RepSym3 but not QV_RepSch.
    InitOptionDossier(armoire, TSoft::KT);
    EXPECT_EQ(armoire.QV_RepSym3, S + QStringLiteral("sym_armoire/"));
    EXPECT_EQ(armoire.KT_RepArm, S + QStringLiteral("kt-armoire/"));
    EXPECT_EQ(armoire.QV_RepSch, QString());

    TOptionDossier autre;
    InitOptionDossier(autre, TSoft::Ostrune);
    TOptionDossier attendu;
    attendu.RepExe = d.RepExe;
    attendu.Devise = d.Devise;
    attendu.FormatDate = d.FormatDate;
    // Ostrune sets only the executables folder, currency and date format; every other field equals
    // a default-constructed TOptionDossier.
    EXPECT_EQ(autre, attendu);
}

TEST_F(Dossiers, PremiereLectureCreeLeFichierFamille)
{
    InitialiserDossiers(TSoft::DV);
    // With no family file yet, reading gives the defaults and writes the file with them.
    LireOptionDossier(TSoft::DV);
    EXPECT_EQ(OptionDossier, OptionDossierDefaut);
    const TIniFile ini(NomFichierIni(0));
    // Two sections in this order; in Dossiers the keys follow the order below, with DRac last,
    // which a later test ties to InclureDossierRacine.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Dossiers", "Divers"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Dossiers")),
              QStringList({"executable",    "mk-typon",    "mk-empreinte1", "mk-empreinte2", "mk-empreinte3",
                           "mk-usinage",    "mk-netlist",  "mk-sauvegarde", "mk-bloc",       "mk3d-pvengine-exe",
                           "mk3d-pvengine", "mk3d-dat",    "mk3d-vignette", "dv-symbole1",   "dv-symbole2",
                           "dv-symbole3",   "dv-modele",   "dv-ostrune",    "dv-schema",     "dv-bloc",
                           "dv-sauvegarde", "bz-bloc",     "kt-bloc",       "kt-modele",     "kt-armoire",
                           "kt-liste",      "qv-symbole1", "qv-symbole2",   "qv-symbole3",   "qv-symbole4",
                           "qv-librairie",  "qv-modele",   "qv-schema",     "qv-bloc",       "qv-extension",
                           "qv-sauvegarde", "qvp-projet",  "DRac"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Divers")), QStringList({"devise", "format-date", "auteur"}));
    // The currency is written as the euro sign itself.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Divers"), QStringLiteral("devise"), QString()), QStringLiteral("€"));

    // What is saved reads back.
    OptionDossier.DV_RepSch = QStringLiteral("/srv/schémas/");
    OptionDossier.QVP_Projet = QStringLiteral("/srv/projets/");
    OptionDossier.InclureDossierRacine = true;
    const TOptionDossier sauve = OptionDossier;
    // Saving, then reading into a cleared OptionDossier, must give every field back, the boolean
    // included.
    SauverOptionDossier();
    OptionDossier = TOptionDossier();
    LireOptionDossier(TSoft::DV);
    EXPECT_EQ(OptionDossier, sauve);
}

TEST_F(Dossiers, UnDossierEnAutresLettresRevientTelQuel)
{
    // Folders the options dialog chose, in letters Windows-1252 lacks.
    InitialiserDossiers(TSoft::DV);
    LireOptionDossier(TSoft::DV);
    OptionDossier.DV_RepSch = QStringLiteral("/home/u/Проекты/плата/");
    OptionDossier.DV_RepBlo = QStringLiteral("/home/u/Projet_ő/blocs/");
    OptionDossier.DV_RepSym2 = QStringLiteral("/home/u/Ελλάδα/");
    const TOptionDossier sauve = OptionDossier;
    // The family file must keep Cyrillic, Hungarian and Greek letters exactly through a save and a
    // read.
    SauverOptionDossier();
    OptionDossier = TOptionDossier();
    LireOptionDossier(TSoft::DV);
    EXPECT_EQ(OptionDossier.DV_RepSch, sauve.DV_RepSch);
    EXPECT_EQ(OptionDossier.DV_RepBlo, sauve.DV_RepBlo);
    EXPECT_EQ(OptionDossier.DV_RepSym2, sauve.DV_RepSym2);
    EXPECT_EQ(OptionDossier, sauve);
}

TEST_F(Dossiers, ValeursVidesEtVariablesDuFichierFamille)
{
    InitialiserDossiers(TSoft::DV);
    const TVariable v("DRAVOLIN_TEST_SCH", QStringLiteral("/srv/sch"));
    // The text mixes an empty executable key, an empty folder key, a variable, a Windows-style
    // folder with backslashes and a trailing one, and DRac=1.
    Ecrire(NomFichierIni(0), QStringLiteral("[Dossiers]\r\nexecutable=\r\ndv-symbole1=\r\n"
                                            "dv-schema=%DRAVOLIN_TEST_SCH%/dv/\r\nDRac=1\r\n"
                                            // as the Windows versions write a folder
                                            "dv-modele=%DRAVOLIN_TEST_SCH%\\modeles\\A4\\\r\n"
                                            "mk3d-pvengine-exe=bin\\pvengine.exe\r\n"));
    LireOptionDossier(TSoft::DV);
    EXPECT_EQ(OptionDossier.RepExe, QString());  // "executable" is taken as it is
    // An empty folder key falls back to the default instead of staying empty.
    EXPECT_EQ(OptionDossier.DV_RepSym1, OptionDossierDefaut.DV_RepSym1);
    // The variable expands inside the value and the trailing separator is kept.
    EXPECT_EQ(OptionDossier.DV_RepSch, QStringLiteral("/srv/sch/dv/"));
    EXPECT_EQ(OptionDossier.DV_RepMod, QStringLiteral("/srv/sch/modeles/A4/"));
    EXPECT_EQ(OptionDossier.MK3D_PvEngineExe, QStringLiteral("bin\\pvengine.exe"));  // a program, not a folder
    EXPECT_EQ(OptionDossier.DV_RepBlo, OptionDossierDefaut.DV_RepBlo);               // missing key
    // DRac=1 turns InclureDossierRacine on.
    EXPECT_TRUE(OptionDossier.InclureDossierRacine);
}

TEST_F(Dossiers, DossierSymboleSelonLeLogiciel)
{
    OptionDossier.DV_RepSym1 = QStringLiteral("d1");
    OptionDossier.DV_RepSym3 = QStringLiteral("d3");
    OptionDossier.QV_RepSym1 = QStringLiteral("q1");
    OptionDossier.QV_RepSym4 = QStringLiteral("q4");
    // DV and DVSym use DV_RepSym1 to 3, so index 4 is empty for them. QV, QVSym and KT use
    // QV_RepSym1 to 4. QVLite and MK get an empty string even where a folder is set.
    EXPECT_EQ(DossierSymbole(TSoft::DV, 1), QStringLiteral("d1"));
    EXPECT_EQ(DossierSymbole(TSoft::DVSym, 3), QStringLiteral("d3"));
    EXPECT_EQ(DossierSymbole(TSoft::DV, 4), QString());
    EXPECT_EQ(DossierSymbole(TSoft::QV, 1), QStringLiteral("q1"));
    EXPECT_EQ(DossierSymbole(TSoft::QVSym, 4), QStringLiteral("q4"));
    EXPECT_EQ(DossierSymbole(TSoft::KT, 4), QStringLiteral("q4"));
    EXPECT_EQ(DossierSymbole(TSoft::QVLite, 1), QString());
    EXPECT_EQ(DossierSymbole(TSoft::MK, 1), QString());
}

TEST(NomAfficheDossierSymbole, ReseauEtSousDossier)
{
    // resultat is what the call returns and nom the name it leaves; <inchangé> marks a name the
    // call did not touch.
    const struct
    {
        QString racine, dossier;
        bool resultat;
        QString nom;
    } cas[] = {
        {"/lib/", "/lib/sym_electronic/", true, "electronic"},
        {"/LIB/", "/lib/Sym_Optique/", true, "Optique"},
        {"/lib/", "/lib/autre_dossier/", false, "e_dossier"},
        {"/lib/", "/ailleurs/sym_x/", false, "<inchangé>"},
        {"/lib/", "//serveur/partage/sym_a/sym_relais/", true, "relais [Sur le réseau]"},
        {"/lib/", "\\\\serveur\\sym_b\\", true, "b [Sur le réseau]"},
        {"/lib/", "//serveur/partage/", false, "//serveur/partage/"},
        // A name made only of the trailing separator shows as empty.
        {"/lib/", "/lib/sym_/", true, ""},
        {"/lib/", "/lib/abcd/", false, ""},
        {"/lib/", "/lib/", false, ""},
        {"/lib/", "//serveur/sym_/", true, " [Sur le réseau]"},
    };
    // Within the root, compared without regard to case, the shown name is the last folder name
    // less its first four characters. The answer is true only when those four read sym_ in any
    // case, and a folder elsewhere leaves the name untouched. A path starting with two slashes or
    // two backslashes is a network one: its last folder name, less sym_, gets the [Sur le réseau]
    // suffix. Without sym_, the whole path is shown.
    for (const auto& c : cas) {
        QString nom = QStringLiteral("<inchangé>");
        EXPECT_EQ(NomAfficheDossierSymbole(c.racine, c.dossier, nom), c.resultat) << c.dossier.toStdString();
        EXPECT_EQ(nom, c.nom) << c.dossier.toStdString();
    }
}

TEST_F(Dossiers, ListeDesReglages)
{
    OptionDossier.RepExe = QStringLiteral("/opt/f/bin/");
    OptionDossier.BZ_RepBlo = QString();
    OptionDossier.Devise = QStringLiteral("€");
    OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
    OptionDossier.DV_RepBak = QStringLiteral("/bak/");
    QStringList memo;
    // Level 0 lists RepExe, then BZ_RepBlo, then the currency and date, each group after a line of
    // ten equals signs; empty values show as (vide).
    AfficherOptionDossier(memo, 0);
    const QString sep(10, u'=');
    EXPECT_EQ(memo, QStringList({"Valeur des options ( Interne / TOptionDossier )", sep, "RepExe: /opt/f/bin/", sep,
                                 "BZ_RepBlo: (vide)", sep, QStringLiteral("Devise: €"), "FormatDate: dd/mm/yyyy"}));

    memo.clear();
    AfficherOptionDossier(memo, 3);
    // The size is the header and separator (2) and RepExe, then each group with its own separator
    // line. That makes 12 MK and MK3D, 8 DV, 10 QV, 4 KT and 1 QVP, then BZ, then currency and
    // date: 48 lines, with the indices below on each group's first or last field.
    ASSERT_EQ(memo.size(), 2 + 1 + (1 + 12) + (1 + 8) + (1 + 10) + (1 + 4) + (1 + 1) + 2 + 3);
    EXPECT_EQ(memo[4], QStringLiteral("MK_RepTyp: (vide)"));
    EXPECT_EQ(memo[15], QStringLiteral("MK3D_Vignette: (vide)"));
    EXPECT_EQ(memo[24], QStringLiteral("DV_RepBak: /bak/"));
    EXPECT_EQ(memo[26], QStringLiteral("QV_RepSym1: (vide)"));
    EXPECT_EQ(memo[35], QStringLiteral("QV_RepBak: (vide)"));
    EXPECT_EQ(memo[37], QStringLiteral("KT_RepBlo: (vide)"));
    EXPECT_EQ(memo[42], QStringLiteral("QVP_Projet: (vide)"));
}

TEST_F(Dossiers, UnDemarrageNeFaitQueLesDossiersParDefautAbsents)
{
    // The user's own things stay as they are: a file where the netlists would
    // go, a link where the footprints would, the blocks set elsewhere.
    InitOptionDossier(OptionDossier, TSoft::DV);
    // s is the common documents family folder the DV defaults sit under, made here so the user's
    // file and link can be put in it.
    const QString s = DossierDonneesCommunes();
    ASSERT_TRUE(QDir().mkpath(s));
    Ecrire(s + QStringLiteral("netlist"), QStringLiteral("un fichier"));
    // The link points at nothing; it still counts as taken, and its target is not made.
    ASSERT_TRUE(QFile::link(D.Racine() + QStringLiteral("nulle-part"), s + QStringLiteral("empreinte")));
    OptionDossier.DV_RepBlo = D.Racine() + QStringLiteral("mes-blocs/");
    // The call returns the folders it made, here dv-schema and sauvegarde; the taken netlist and
    // empreinte names and the moved blocks folder are left alone.
    EXPECT_EQ(CreerDossiersParDefaut(TSoft::DV),
              QStringList({s + QStringLiteral("dv-schema/"), s + QStringLiteral("sauvegarde/")}));
    EXPECT_TRUE(QFileInfo(s + QStringLiteral("dv-schema")).isDir());
    EXPECT_TRUE(QFileInfo(s + QStringLiteral("netlist")).isFile());
    EXPECT_TRUE(QFileInfo(s + QStringLiteral("empreinte")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(D.Racine() + QStringLiteral("nulle-part")));
    // Neither the chosen blocks folder nor the default one is made.
    EXPECT_FALSE(QFileInfo::exists(OptionDossier.DV_RepBlo));
    EXPECT_FALSE(QFileInfo::exists(s + QStringLiteral("dv-bloc")));
    // A second start finds nothing left to make.
    EXPECT_EQ(CreerDossiersParDefaut(TSoft::DV), QStringList());
}

TEST_F(Dossiers, UnDialogueDeFichiersNePartJamaisDuDossierDeTravail)
{
    const QString existant = D.Racine() + QStringLiteral("existant/");
    const QString absent = D.Racine() + QStringLiteral("absent/");
    ASSERT_TRUE(QDir().mkpath(existant));
    // A relative name that names an existing folder from the working folder.
    const QString travail = QDir::currentPath();
    // The working folder becomes the root so that the relative name existant does name a real
    // folder, which the relative case must still refuse.
    ASSERT_TRUE(QDir::setCurrent(D.Racine()));
    // Restores the working folder when the test ends, even after a failed assertion.
    const auto remettre = qScopeGuard([&] { QDir::setCurrent(travail); });
    // The home is expected with one final separator, as every folder answer here is.
    const QString maison = QDir::cleanPath(QDir::homePath()) + u'/';
    const QString donnees = DossierDonneesCommunes();
    struct Cas
    {
        const char* Nom;
        QString Dossier;
        QString Repli;
        bool AvecDonnees;
        QString Attendu;
    };
    // The cases give the order: an existing absolute folder, with a final separator added, then
    // the fallback if it exists, then the common data folder if it exists, then the home. A
    // relative name never counts, even one the working folder resolves.
    const Cas table[] = {
        {"dossier existant", existant, absent, false, existant},
        {"sans / final", D.Racine() + QStringLiteral("existant"), QString(), false, existant},
        {"absent: le repli", absent, existant, false, existant},
        {"relatif: le repli", QStringLiteral("existant"), existant, false, existant},
        {"rien: les données", QString(), absent, true, donnees},
        {"rien ni données: la maison", QStringLiteral("existant"), QString(), false, maison},
    };
    for (const Cas& c : table) {
        SCOPED_TRACE(c.Nom);
        // Each case sets whether the data folder exists, so no case depends on what an earlier one
        // left.
        if (c.AvecDonnees)
            QDir().mkpath(donnees);
        else
            QDir(donnees).removeRecursively();
        EXPECT_EQ(DossierInitialDialogue(c.Dossier, c.Repli), c.Attendu);
    }
    // The name a save dialog proposes: a new document's, without a folder,
    // and one whose folder is gone go to the fallback's folder.
    EXPECT_EQ(FichierInitialDialogue(QStringLiteral("Schéma 1.pdf"), existant),
              existant + QStringLiteral("Schéma 1.pdf"));
    // A file in a missing folder keeps its name and moves to the fallback.
    EXPECT_EQ(FichierInitialDialogue(absent + QStringLiteral("plan.pdf"), existant),
              existant + QStringLiteral("plan.pdf"));
    // A file whose folder exists stays put even when the fallback is missing.
    EXPECT_EQ(FichierInitialDialogue(existant + QStringLiteral("plan.pdf"), absent),
              existant + QStringLiteral("plan.pdf"));

    // A file written after a document's name without a dialog: beside a
    // saved document, even in a folder gone since (its write then fails and
    // says so); a new document's in the schematics folder, else in the data
    // folder, never in the working folder.
    OptionDossier.DV_RepSch = existant;
    // Only the last extension is replaced, plan.v2.dv5 giving plan.v2.txt, and the missing folder
    // is kept.
    EXPECT_EQ(FichierNommeDocument(absent + QStringLiteral("plan.v2.dv5"), QStringLiteral(".txt")),
              absent + QStringLiteral("plan.v2.txt"));
    // A name without a folder or an extension gets the extension appended and goes in the
    // schematics folder.
    EXPECT_EQ(FichierNommeDocument(QStringLiteral("Schéma 1"), QStringLiteral(".txt")),
              existant + QStringLiteral("Schéma 1.txt"));
    // A relative schematics folder is not used; with the data folder present, the file goes there.
    OptionDossier.DV_RepSch = QStringLiteral("existant/");
    QDir().mkpath(donnees);
    EXPECT_EQ(FichierNommeDocument(QStringLiteral("Schéma 1"), QStringLiteral(".rtf")),
              donnees + QStringLiteral("Schéma 1.rtf"));
}
