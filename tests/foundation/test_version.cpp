/*
 * Checks the running program's version record and the texts built from it: the short and long
 * version texts, the publisher name, the file version, comparison with a typed version, and the
 * version section written into each kind of file. It also checks the question asked before opening
 * the author's link, and the system readers that look up a key in an os-release file and the
 * processor name in a cpuinfo file. The message and opener recorders capture boxes and URLs
 * instead of showing or opening them. Edits to the global VersionLogiciel are made under a
 * TGardeValeur.
 */
#include "foundation/version.h"
#include "support/enregistreurmessages.h"
#include "support/gardevaleur.h"
#include "support/ouvreurenregistreur.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// P is the field separator of the short version text and of every version-section line, held as a
// one-character QString so it can be concatenated.
const QString P = QString(QChar(0x00B7));  // "·"

// Writes contenu into a file named nom inside temp and returns its full path, which only exists
// while temp lives.
QString Fichier(const QTemporaryDir& temp, const char* nom, const QByteArray& contenu)
{
    const QString chemin = temp.filePath(QString::fromLatin1(nom));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

}  // namespace

// These values pin the build's own version, so changing the program's version or release text
// means updating this test.
TEST(Version, ProgrammeEnCours)
{
    const TVersionLogiciel& v = VersionLogiciel;
    EXPECT_EQ(v.Haute, 8);
    EXPECT_EQ(v.Basse, 3);
    EXPECT_EQ(v.Release, 0);
    EXPECT_FALSE(v.Beta);
    EXPECT_TRUE(v.LettreVersion.isEmpty());
    EXPECT_TRUE(v.NomClient.isEmpty());
    EXPECT_TRUE(v.DateCompilation.startsWith(QStringLiteral("26/01/2021 - Code ")));
    EXPECT_EQ(v.DateDeSortie, QStringLiteral("Mars 2021"));
    EXPECT_EQ(v.Editeur, edLemaroz);
    EXPECT_EQ(VersionDuLogiciel(TSoft::DV), v);

    // The short text is high and low joined by P and closed by P, so 8 and 3 give "8·3·", with no
    // release number.
    EXPECT_EQ(TexteVersionCourt(v), QStringLiteral("8·3·"));
    EXPECT_EQ(TexteVersion(v), QStringLiteral("Version 8.3"));
    EXPECT_EQ(NomEditeur(), QStringLiteral("Lemaroz"));
    // The file version has four dotted numbers: 8, 3, the release 0, then a build number of any
    // digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^8\\.3\\.0\\.\\d+$")).match(VersionFichierProgramme()).hasMatch());

    TVersionLogiciel w = v;
    w.LettreVersion = QStringLiteral("b");
    w.Beta = true;
    w.NomClient = QStringLiteral("Atelier");
    // The letter follows "8.3" with no space, a beta adds " Béta  - " (two spaces) and the compile
    // date, and a client name is appended in brackets.
    EXPECT_EQ(TexteVersion(w),
              QStringLiteral("Version 8.3b Béta  - ") + v.DateCompilation + QStringLiteral(" [Atelier]"));
}

// Every TSoft value from 0 to 16 must have its own non-empty name, so 17 distinct names; a value
// added past 16 is not covered unless the loop bound grows.
TEST(Version, NomsDesLogiciels)
{
    EXPECT_EQ(NomLogiciel(TSoft::DV), QStringLiteral("Dravolin"));
    QSet<QString> noms;
    for (int i = 0; i <= 16; ++i)
        noms.insert(NomLogiciel(TSoft(i)));
    EXPECT_EQ(noms.size(), 17);
    EXPECT_FALSE(noms.contains(QString()));
}

TEST(Version, ComparerVersion)
{
    // Each case compares a text with the running 8.3 and gives the expected result and invalid
    // flag: -1 when the text is newer (8.4, 9.0), 1 when it is older (8.2, 7.12 ranks below 8.3
    // because parts compare as numbers), and 0 for equal or invalid texts.
    const struct
    {
        const char* texte;
        QChar sep;
        int resultat;
        bool invalide;
    } cas[] = {
        {"8.4", u'.', -1, false}, {"8.3", u'.', 0, false},  {"7.12", u'.', 1, false}, {"9.0", u'.', -1, false},
        {"8.2", u'.', 1, false},  {"8.3.", u'.', 0, false}, {"8", u'.', 0, true},     {"8.x", u'.', 0, true},
        {"8.3.1", u'.', 0, true}, {"+8.3", u'.', 0, true},  {" 8.3", u'.', 0, true},  {"", u'.', 0, true},
        {"8,3", u',', 0, false},  {"8,3", u'.', 0, true},   {"-1.0", u'.', 1, false},
    };
    for (const auto& c : cas) {
        // The flag starts opposite to the expected value, so the check below proves
        // ComparerVersion writes it in every case instead of leaving it untouched.
        bool invalide = !c.invalide;
        EXPECT_EQ(ComparerVersion(VersionLogiciel, QString::fromLatin1(c.texte), c.sep, invalide), c.resultat)
            << c.texte;
        EXPECT_EQ(invalide, c.invalide) << c.texte;
    }
}

// The author text goes between separators in a section line, so it must hold neither P nor the
// 0x00A4 character that frames the header.
TEST(Version, SectionVersionDeChaqueFichier)
{
    const QString auteur = TexteAuteur();
    ASSERT_EQ(auteur.size(), 13);
    EXPECT_FALSE(auteur.contains(P) || auteur.contains(QChar(0x00A4)));
    const QString entete = QString(QChar(0x00A4)) + QStringLiteral("#Version") + QChar(0x00A4);
    const QString texte = QStringLiteral("Version 8.3") + P;
    // Every file kind writes the framed header, the short version, the author and publisher line,
    // and the long version text; symbol libraries name another publisher and transfer files have
    // no fourth line.
    const struct
    {
        TFichierVersion genre;
        QStringList lignes;
    } cas[] = {
        {fvDocument, {entete, "8·3·", auteur + P + "Lemaroz" + P, texte}},
        {fvModele, {entete, "8·3·", auteur + P + "Lemaroz" + P, texte}},
        {fvBloc, {entete, "8·3·", auteur + P + "Lemaroz" + P, texte}},
        {fvSymbole, {entete, "8·3·", auteur + P + "Faldren" + P, texte}},
        {fvEmpreinte, {entete, "8·3·", auteur + P + "Lemaroz" + P, texte}},
        {fvTransfert, {entete, "8·3·", auteur + P + "Lemaroz" + P}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LignesSectionVersion(c.genre), c.lignes) << int(c.genre);

    // A symbol library keeps the version it was made with; the last line is
    // always the running program's.
    TVersionLogiciel ancienne;
    // For a symbol library with version 5.12, only the short line changes to "5·12·"; the long
    // text still shows 8.3.
    ancienne.Haute = 5;
    ancienne.Basse = 12;
    EXPECT_EQ(LignesSectionVersion(fvSymbole, ancienne),
              QStringList({entete, "5·12·", auteur + P + "Faldren" + P, texte}));

    // Blocks name the running program's distributor.
    const TGardeValeur garde(VersionLogiciel);
    VersionLogiciel.Editeur = edFaldren;
    EXPECT_EQ(NomEditeur(), QStringLiteral("Faldren"));
    // Block files follow the running program's publisher, while documents keep theirs.
    EXPECT_EQ(LignesSectionVersion(fvBloc)[2], auteur + P + "Faldren" + P);
    EXPECT_EQ(LignesSectionVersion(fvDocument)[2], auteur + P + "Lemaroz" + P);
}

TEST(Version, ContacterAuteurDemandeAvant)
{
    TEnregistreurMessages messages;
    TOuvreurEnregistreur ouvreur;
    // The answers are used in order: No for the first call, then Yes for the second and third.
    messages.Reponses = {mrNo, mrYes, mrYes};
    // The first call asks with an information Yes/No box, and because the answer is No, no URL is
    // opened.
    ContacterAuteur();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtInformation);
    EXPECT_EQ(messages.Messages[0].Buttons, mbYesNo);
    EXPECT_TRUE(ouvreur.Urls.empty());

    // A Yes answer opens a single https URL, after asking once more.
    ContacterAuteur();
    ASSERT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_EQ(ouvreur.Urls[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(messages.Messages.size(), 2u);

    // An opener that cannot start said why itself: nothing more here.
    ouvreur.Reussite = false;
    // A failing opener throws nothing and adds no message, so the count stays at three questions
    // for three calls.
    EXPECT_NO_THROW(ContacterAuteur());
    EXPECT_EQ(ouvreur.Urls.size(), 2u);
    EXPECT_EQ(messages.Messages.size(), 3u);
}

TEST(InformationSysteme, OsReleaseEtCpuinfo)
{
    QTemporaryDir temp;
    const QString os = Fichier(temp, "os-release",
                               "# commentaire\nNAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian \\\"12\\\"\"\n"
                               "ID=debian\nVERSION_CODENAME='bookworm'\n");
    // Escaped double quotes inside a double-quoted value are unescaped and the outer quotes
    // dropped, so PRETTY_NAME reads as the text with plain quotes.
    EXPECT_EQ(LireValeurOsRelease(os, QStringLiteral("PRETTY_NAME"), QString()), QStringLiteral("Debian \"12\""));
    EXPECT_EQ(LireValeurOsRelease(os, QStringLiteral("ID"), QString()), QStringLiteral("debian"));
    // Single quotes are stripped too, and the line starting with '#' is skipped.
    EXPECT_EQ(LireValeurOsRelease(os, QStringLiteral("VERSION_CODENAME"), QString()), QStringLiteral("bookworm"));
    EXPECT_EQ(LireValeurOsRelease(os, QStringLiteral("ABSENT"), QStringLiteral("def")), QStringLiteral("def"));
    // A missing key and a missing file both return the default that was given.
    EXPECT_EQ(LireValeurOsRelease(temp.filePath(QStringLiteral("absent")), QStringLiteral("ID"), QStringLiteral("def")),
              QStringLiteral("def"));

    // Two processor blocks name the same model; the first "model name" value is returned, with the
    // tab before the colon and the space after it trimmed.
    const QString x86 = Fichier(temp, "x86",
                                "processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                "model name\t: Intel(R) Xeon(R) CPU\nflags\t\t: fpu\n\n"
                                "processor\t: 1\nmodel name\t: Intel(R) Xeon(R) CPU\n");
    EXPECT_EQ(NomProcesseurCpuinfo(x86), QStringLiteral("Intel(R) Xeon(R) CPU"));
    // This file has no "model name" line, and the value of its capitalised Processor key is
    // returned rather than the Hardware line.
    const QString arm = Fichier(temp, "arm",
                                "Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\n"
                                "Hardware\t: BCM2835\n");
    EXPECT_EQ(NomProcesseurCpuinfo(arm), QStringLiteral("ARMv7 Processor rev 4 (v7l)"));
    // A file with neither key, or no file at all, gives an empty name.
    const QString rien = Fichier(temp, "rien", "processor\t: 0\nBogoMIPS\t: 50.00\n");
    EXPECT_EQ(NomProcesseurCpuinfo(rien), QString());
    EXPECT_EQ(NomProcesseurCpuinfo(temp.filePath(QStringLiteral("absent"))), QString());
}

// The kernel's own file says its size is 0 and still holds the processor's
// name: it is read to its end, as any program reading it line by line does.
TEST(InformationSysteme, CpuinfoDuNoyauLuJusquAuBout)
{
    const QString cpuinfo = QStringLiteral("/proc/cpuinfo");
    std::ifstream flux("/proc/cpuinfo");
    ASSERT_TRUE(flux.is_open());
    // The kernel reports a size of 0, which is what makes this test meaningful: a reader that
    // trusts the size would read nothing.
    ASSERT_EQ(QFileInfo(cpuinfo).size(), 0);
    std::string ligne;
    QString attendu;
    bool cleConnue = false;
    // The expected name is worked out independently here, line by line with std::getline.
    while (std::getline(flux, ligne)) {
        const QString l = QString::fromStdString(ligne);
        const qsizetype deuxPoints = l.indexOf(u':');
        // Lines with no colon, or a colon in the first position, have no key and are skipped.
        if (deuxPoints <= 0)
            continue;
        const QString cle = l.left(deuxPoints).trimmed();
        // Only the first "model name" is kept, as in the reader.
        if (cle == QStringLiteral("model name") && attendu.isEmpty())
            attendu = l.mid(deuxPoints + 1).trimmed();
        cleConnue = cleConnue || QStringList{"model name", "cpu model", "Processor", "Hardware", "cpu"}.contains(cle);
    }
    // With a model name, both the file reader and NomProcesseur must return it exactly; with only
    // another known key, the reader must return something; otherwise nothing is asserted.
    if (!attendu.isEmpty()) {
        EXPECT_EQ(NomProcesseurCpuinfo(cpuinfo), attendu);
        EXPECT_EQ(NomProcesseur(), attendu);
    } else if (cleConnue) {
        EXPECT_FALSE(NomProcesseurCpuinfo(cpuinfo).isEmpty());
    }
}

// These system texts must never be empty, even where the Windows readers have no Windows to ask.
TEST(InformationSysteme, JamaisDeTexteVide)
{
    EXPECT_FALSE(NomProduitWindows().isEmpty());
    EXPECT_FALSE(NomProcesseur().isEmpty());
    TWindowsVersion w;
    NomVersionWindows(w);
    EXPECT_EQ(w.Famille, WinVistaOrPlus);
    EXPECT_FALSE(w.Version.isEmpty());
    // The system's width, whatever the build's.
    if (QSysInfo::WordSize == 64) {
        EXPECT_EQ(TexteArchitectureSysteme(), QStringLiteral("Système d'exploitation 64 bits"));
    }
    EXPECT_FALSE(Windows64Bits() && QSysInfo::WordSize == 64);
}
