/*
 * Checks TIniFile, the INI reader and writer, against files built byte by byte in a temporary
 * folder that each test gets for itself. Each test writes raw bytes with Ecrire and opens a
 * TIniFile on them. It then checks the values read through the object and the exact bytes Lire
 * returns from disk, often reading again through a fresh TIniFile to prove a round trip. The areas
 * covered are reading by Windows profile rules, typed reads that fall back to a default, writes
 * that change only their own line, and names that cannot forge entries. Also covered are immediate
 * and deferred saving, and detecting and keeping the file's encoding. Failure tests cap the file
 * size with TTailleLimitee, or run in a child process without root's power to override file modes
 * through DansUnFilsSansPasseDroits.
 */
#include "donneesessai.h"
#include "foundation/erreurs.h"
#include "foundation/incidentsreglages.h"
#include "foundation/inifile.h"
#include "foundation/stringlistfile.h"
#include "support/echecsecriture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Creates or truncates the file and writes the bytes unchanged, with no encoding or line-ending
// conversion, so each test controls exactly what TIniFile reads. ASSERT_TRUE in a void helper
// returns only from this helper, not from the calling test.
void Ecrire(const QString& fichier, const QByteArray& octets)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Returns the raw bytes, or the marker "<absent>" when the file cannot be opened, so a comparison
// with expected content fails visibly instead of matching an empty file.
QByteArray Lire(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return f.readAll();
}

// Each test gets its own QTemporaryDir, removed with the fixture, so file names can repeat from
// one test to the next.
class IniFile : public ::testing::Test
{
protected:
    QTemporaryDir Temp;
    QString Chemin(const char* nom) const { return Temp.filePath(QString::fromLatin1(nom)); }
};

}  // namespace

TEST_F(IniFile, LectureSelonLesReglesWindows)
{
    const QString f = Chemin("lecture.ini");
    // The file gathers the cases the reader must handle. These are a comment before any section,
    // padding around key and value, both kinds of quotes, an '=' inside a value and a trailing
    // backslash. There are also an empty value, a commented key and a line without '='. Last come
    // a section with no key, a second section whose name differs only by case, and a final section
    // that uses LF with no closing line break.
    Ecrire(f, "; commentaire\r\n"
              "[R\xE9glages]\r\n"
              "  Nom = Valeur avec espaces  \r\n"
              "Liste=a,b,c\r\n"
              "Guillemets=\"entre guillemets\"\r\n"
              "Simple='x'\r\n"
              "Egal=a=b\r\n"
              "Chemin=C:\\dossier\\\r\n"
              "Vide=\r\n"
              ";Cachee=1\r\n"
              "ligne sans egal\r\n"
              "[Sans cle]\r\n"
              "[r\xE9glages]\r\n"
              "Nom=second\r\n"
              "Autre=dans le second\r\n"
              "[Autre]\n"
              "nom=autre");
    const TIniFile ini(f);
    // The file spells the header in mixed case and this name is all capitals, so section lookup
    // must ignore case, the accented letter included; key lookups below do the same.
    const QString s = QStringLiteral("RÉGLAGES");
    // The spaces around the key and around the value are trimmed; the spaces inside the value
    // stay.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("nom"), QStringLiteral("?")), QStringLiteral("Valeur avec espaces"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("LISTE"), QString()), QStringLiteral("a,b,c"));
    // One pair of enclosing double quotes, or single quotes on the next check, is removed from the
    // value.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Guillemets"), QString()), QStringLiteral("entre guillemets"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Simple"), QString()), QStringLiteral("x"));
    // Only the first '=' separates key from value; later ones belong to the value.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Egal"), QString()), QStringLiteral("a=b"));
    // The trailing backslash is kept as written, neither an escape nor a line continuation.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Chemin"), QString()), QStringLiteral("C:\\dossier\\"));
    // An empty value is a value: the default is for a missing key only.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Vide"), QStringLiteral("def")), QString());
    // ";Cachee=1" is a comment line, so the key does not exist and the default comes back.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Cachee"), QStringLiteral("def")), QStringLiteral("def"));
    // The first section of a name wins, even for keys only a later one has.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Autre"), QStringLiteral("def")), QStringLiteral("def"));
    // The last section, ended by LF and then by end of file with no line break, is still parsed,
    // and its lookup ignores case too.
    EXPECT_EQ(ini.ReadString(QStringLiteral("autre"), QStringLiteral("NOM"), QString()), QStringLiteral("autre"));

    // Key names come in file order with the file's spelling, from the first section of that name
    // only. The comment and the line without '=' give no key.
    EXPECT_EQ(ini.ReadSection(s), QStringList({"Nom", "Liste", "Guillemets", "Simple", "Egal", "Chemin", "Vide"}));
    // Each section name appears once, with its first spelling, and the section with no key is
    // listed here even though SectionExists treats it as absent.
    EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("Réglages"), "Sans cle", "Autre"}));
    // Whole lines come back as "key=value", with the key spelled as in the file.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("autre")), QStringList({"nom=autre"}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("autre")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Sans cle")));  // no key: absent
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Inconnue")));
    EXPECT_TRUE(ini.ValueExists(s, QStringLiteral("vide")));
    // A line without '=' is no key, even when searched for by its whole text.
    EXPECT_FALSE(ini.ValueExists(s, QStringLiteral("ligne sans egal")));
}

TEST_F(IniFile, NombresEtBooleensMalFormesDonnentLeDefaut)
{
    const QString f = Chemin("nombres.ini");
    // Each key holds one way of writing a number or boolean, valid or not; the tables below pair
    // each key with the value a typed read must give.
    Ecrire(f, "[N]\r\nd=12\r\nn=-7\r\nx1=0x1F\r\nx2=$1F\r\nr=1.5\r\nt=abc\r\nv=\r\ng=2147483648\r\n"
              "b0=0\r\nb2=2\r\nbm=-1\r\nbo=oui\r\n"
              "f1=1,5\r\nf2=1.5\r\nf3=2\r\nf4=1e3\r\nf5=1,5,2\r\nf6=abc\r\nf7=-0,25\r\n");
    const TIniFile ini(f);
    const QString N = QStringLiteral("N");
    // Decimal and negative values parse, and both "0x" and "$" hexadecimal prefixes read 1F as 31.
    // A real, text, an empty value and 2147483648, one past the largest int, all give the default
    // 99, as does a missing key.
    const struct
    {
        const char* cle;
        int attendu;
    } entiers[] = {
        {"d", 12}, {"n", -7}, {"x1", 31}, {"x2", 31}, {"r", 99}, {"t", 99}, {"v", 99}, {"g", 99}, {"absent", 99},
    };
    for (const auto& c : entiers)
        EXPECT_EQ(ini.ReadInteger(N, QString::fromLatin1(c.cle), 99), c.attendu) << c.cle;

    // "0" is false and any other integer, 2 or -1, is true. A value that is not an integer, like
    // "oui", or a missing key gives the default, so each case is checked once with each default.
    const struct
    {
        const char* cle;
        bool siDefautFaux;
        bool siDefautVrai;
    } booleens[] = {
        {"b0", false, false}, {"b2", true, true}, {"bm", true, true}, {"bo", false, true}, {"absent", false, true},
    };
    for (const auto& c : booleens) {
        EXPECT_EQ(ini.ReadBool(N, QString::fromLatin1(c.cle), false), c.siDefautFaux) << c.cle;
        EXPECT_EQ(ini.ReadBool(N, QString::fromLatin1(c.cle), true), c.siDefautVrai) << c.cle;
    }

    // Both ',' and '.' act as decimal separator and an exponent is accepted. "1,5,2", with two
    // separators, and "abc" give the default 9.75, as does a missing key.
    const struct
    {
        const char* cle;
        double attendu;
    } reels[] = {
        {"f1", 1.5},  {"f2", 1.5},  {"f3", 2.0},   {"f4", 1000.0},
        {"f5", 9.75}, {"f6", 9.75}, {"f7", -0.25}, {"absent", 9.75},
    };
    for (const auto& c : reels)
        EXPECT_DOUBLE_EQ(ini.ReadFloat(N, QString::fromLatin1(c.cle), 9.75), c.attendu) << c.cle;
}

TEST(TexteReelIni, VirguleDeLaLangueEtRelectureExacte)
{
    // TexteReelIni uses the locale's decimal separator, no group separator and no fractional part
    // for whole numbers; LireReelIni reads either form.
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale c = QLocale::c();
    EXPECT_EQ(TexteReelIni(1.1, fr), QStringLiteral("1,1"));
    EXPECT_EQ(TexteReelIni(1.1, c), QStringLiteral("1.1"));
    EXPECT_EQ(TexteReelIni(1.0, fr), QStringLiteral("1"));
    EXPECT_EQ(TexteReelIni(-1234567.5, fr), QStringLiteral("-1234567,5"));  // no group separator
    // The values need many digits to come back exactly (0.1 + 0.2), or use small and large
    // exponents. EXPECT_EQ without tolerance makes sure the text written reproduces the same
    // double.
    for (double v : {0.1 + 0.2, 1e-7, 123456.789, -3.0e20}) {
        double relu = 0;
        ASSERT_TRUE(LireReelIni(TexteReelIni(v, fr), relu)) << v;
        EXPECT_EQ(relu, v);
        ASSERT_TRUE(LireReelIni(TexteReelIni(v, c), relu)) << v;
        EXPECT_EQ(relu, v);
    }
}

TEST_F(IniFile, UneEcritureNeChangeQueSaLigne)
{
    const QString f = Chemin("garde.ini");
    // The file has a comment before the first section, a comment between keys and a blank line
    // closing [A], all of which a write must leave in place.
    Ecrire(f, "; en-t\xEAte\r\n"
              "[A]\r\n"
              "x=1\r\n"
              "; note\r\n"
              "y=2\r\n"
              "\r\n"
              "[B]\r\n"
              "z=3\r\n");
    TIniFile ini(f);
    // Section "a" finds [A] and key "Y" finds y: the line is replaced where it stands, with the
    // key spelled as passed, while the header keeps the file's spelling.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("Y"), QStringLiteral("nouveau"));
    // A new key goes after the section's last key and before the blank line that follows it.
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("w"), 5);
    // A section not in the file is added at its end, after the new key of [B] below, since each
    // write goes to disk in turn.
    ini.WriteString(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v"));
    // WriteBool stores true as "1"; the key lands at the end of [B], which is also the end of the
    // file at that point.
    ini.WriteBool(QStringLiteral("b"), QStringLiteral("ajout"), true);
    EXPECT_EQ(Lire(f), QByteArray("; en-t\xEAte\r\n"
                                  "[A]\r\n"
                                  "x=1\r\n"
                                  "; note\r\n"
                                  "Y=nouveau\r\n"
                                  "w=5\r\n"
                                  "\r\n"
                                  "[B]\r\n"
                                  "z=3\r\n"
                                  "ajout=1\r\n"
                                  "[C]\r\n"
                                  "k=v\r\n"));
}

TEST_F(IniFile, NouveauFichierDansLOrdreEcritEnWindows1252)
{
    const QString f = Chemin("neuf.ini");
    {
        // No file exists yet. Sections come in the order they were first written and keys in write
        // order within each. Values with commas, semicolons, quotes or a trailing backslash are
        // written raw, without quoting.
        TIniFile ini(f);
        ini.WriteString(QStringLiteral("Z"), QStringLiteral("devise"), QStringLiteral("€ é"));
        ini.WriteString(QStringLiteral("A"), QStringLiteral("liste"), QStringLiteral("a,b;\"c\""));
        ini.WriteString(QStringLiteral("Z"), QStringLiteral("chemin"), QStringLiteral("C:\\x\\"));
        ini.WriteFloat(QStringLiteral("A"), QStringLiteral("reel"), 2.5);
        ini.WriteBool(QStringLiteral("A"), QStringLiteral("faux"), false);
    }
    // The expected real is taken from TexteReelIni with its default locale, so the byte check
    // holds whatever decimal separator that gives.
    const QByteArray reel = TexteReelIni(2.5).toLatin1();
    // With every character in Windows-1252, the new file is written in that code page, one byte
    // per character, with CRLF line ends and no byte-order mark.
    EXPECT_EQ(Lire(f), QByteArray("[Z]\r\ndevise=\x80 \xE9\r\nchemin=C:\\x\\\r\n[A]\r\nliste=a,b;\"c\"\r\nreel=") + reel
                           + QByteArray("\r\nfaux=0\r\n"));
    const TIniFile relu(f);
    EXPECT_EQ(relu.ReadString(QStringLiteral("z"), QStringLiteral("DEVISE"), QString()), QStringLiteral("€ é"));
    EXPECT_DOUBLE_EQ(relu.ReadFloat(QStringLiteral("A"), QStringLiteral("reel"), 0), 2.5);
}

TEST_F(IniFile, UnSautDeLigneNeForgePasDeCle)
{
    const QString f = Chemin("saut.ini");
    TIniFile ini(f);
    // The value holds CR, LF and a header-like line. Each line-break character becomes a space (CR
    // LF gives two spaces), so the value stays on one line and no [S] header or forge key appears
    // on reading.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("chemin"), QStringLiteral("/tmp/a\r\n[S]\nforge=1"));
    const TIniFile relu(f);
    EXPECT_FALSE(relu.ValueExists(QStringLiteral("S"), QStringLiteral("forge")));
    EXPECT_EQ(relu.ReadString(QStringLiteral("S"), QStringLiteral("chemin"), QString()),
              QStringLiteral("/tmp/a  [S] forge=1"));
}

TEST_F(IniFile, UnNomNeForgeNiNeCacheAucuneEntree)
{
    // Names that would split a key line, start a header or a comment, or end a
    // header early are written with "_" in place of the culprit, and found
    // again under the name given.
    const struct
    {
        const char16_t* Section;
        const char16_t* Cle;
        const char* Ligne;   // the line written for the key
        const char* Entete;  // the section's header
    } cas[] = {
        {u"S", u"a=b", "a_b=v", "[S]"},          {u"S", u"a==", "a__=v", "[S]"}, {u"S", u"[T]", "_T]=v", "[S]"},
        {u"S", u" ;cachee", "_cachee=v", "[S]"}, {u"S", u"x]y", "x]y=v", "[S]"},  // harmless in a key
        {u"S]\r\n[T", u"k", "k=v", "[S_  [T]"},                                   // the line break goes too
        {u"S]T", u"a", "a=v", "[S_T]"},          {u"[S", u"k", "k=v", "[[S]"},    // harmless in a section
        {u";S=", u"k", "k=v", "[;S=]"},
    };
    // Each case starts from the same fresh file holding [S] a=1 and writes through a temporary
    // object. It then checks the key line and header actually written, the round trip under the
    // names as given, the old key untouched and no section T. Last, it deletes under the names as
    // given.
    for (const auto& c : cas) {
        const QString section = QString::fromUtf16(c.Section);
        const QString cle = QString::fromUtf16(c.Cle);
        const QString f = Chemin("noms.ini");
        Ecrire(f, "[S]\r\na=1\r\n");
        TIniFile(f).WriteString(section, cle, QStringLiteral("v"));

        const TIniFile relu(f);
        const QStringList lignes = relu.Lignes();
        EXPECT_TRUE(lignes.contains(QString::fromLatin1(c.Ligne))) << lignes.join(u'|').toStdString();
        EXPECT_TRUE(lignes.contains(QString::fromLatin1(c.Entete))) << lignes.join(u'|').toStdString();
        // Looking up the raw, unchanged names finds the value, so lookup applies the same
        // replacement as writing.
        EXPECT_EQ(relu.ReadString(section, cle, QStringLiteral("?")), QStringLiteral("v")) << c.Ligne;
        EXPECT_EQ(relu.ReadString(QStringLiteral("S"), QStringLiteral("a"), QString()), QStringLiteral("1")) << c.Ligne;
        // However the names are built, none of them creates a section T.
        EXPECT_FALSE(relu.SectionExists(QStringLiteral("T"))) << c.Ligne;

        TIniFile ini(f);
        // DeleteKey matches the names by the same rule, so the line written with "_" in it is the
        // one removed.
        ini.DeleteKey(section, cle);
        EXPECT_FALSE(ini.ValueExists(section, cle)) << c.Ligne;
        EXPECT_FALSE(ini.Lignes().contains(QString::fromLatin1(c.Ligne))) << c.Ligne;
    }
}

TEST_F(IniFile, EcritureImmediateOuDifferee)
{
    const QString f = Chemin("modes.ini");
    {
        // In deferred mode writes stay in memory until UpdateFile; the object is scoped so its
        // destruction can be checked.
        TIniFile ini(f, TEcritureIni::Differee);
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("a"), 1);
        // Before UpdateFile nothing reaches the disk; the file is not even created.
        EXPECT_FALSE(QFile::exists(f));
        ini.UpdateFile();
        EXPECT_EQ(Lire(f), QByteArray("[S]\r\na=1\r\n"));
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("b"), 2);
        // Dropped without UpdateFile: the file keeps what was saved.
    }
    EXPECT_EQ(Lire(f), QByteArray("[S]\r\na=1\r\n"));

    // The default mode writes at each call and keeps the key saved before.
    TIniFile ini(f);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("b"), 2);
    EXPECT_EQ(Lire(f), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
}

TEST_F(IniFile, EffacerSectionEtCle)
{
    const QString f = Chemin("effacer.ini");
    Ecrire(f, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n");
    TIniFile ini(f);
    // Deleting ignores case and does nothing for a key or section that is absent. EraseSection
    // removes the header with all its lines.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("absente"));
    ini.EraseSection(QStringLiteral("b"));
    ini.EraseSection(QStringLiteral("absente"));
    EXPECT_EQ(Lire(f), QByteArray("[A]\r\ny=2\r\n[C]\r\nw=4\r\n"));
}

TEST_F(IniFile, MarqueUtf8HonoreeALaLecture)
{
    const QString f = Chemin("utf8.ini");
    // The three bytes before "[S]" are the UTF-8 byte-order mark. It makes the file read as UTF-8
    // and does not become part of the first section's name.
    Ecrire(f, "\xEF\xBB\xBF[S]\r\nnom=\xC3\xA9t\xC3\xA9\r\n");
    EXPECT_EQ(TIniFile(f).ReadString(QStringLiteral("S"), QStringLiteral("nom"), QString()), QStringLiteral("été"));
}

TEST_F(IniFile, UneEcritureGardeLEncodageUnicodeDuFichier)
{
    // Another tool wrote the file in UTF-8 with its mark, with characters that
    // Windows-1252 lacks: writing one key must change that key's line only.
    const QByteArray utf8 = Lire(QStringLiteral(DRAVOLIN_TEST_DATA "/ini/utf8_bom.ini"));
    ASSERT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    const QString texte = QString::fromUtf8(utf8.mid(3));
    QString attendu = texte;
    attendu.replace(QStringLiteral("x=1"), QStringLiteral("X=2 \u2713"));
    struct Cas
    {
        const char* nom;
        QStringConverter::Encoding encodage;
    };
    // The same text is encoded with its mark in three Unicode forms. Each file must come back in
    // its own encoding and mark, differing from the input only in the one line written.
    for (const Cas c : {Cas{"utf8.ini", QStringConverter::Utf8}, Cas{"utf16le.ini", QStringConverter::Utf16LE},
                        Cas{"utf16be.ini", QStringConverter::Utf16BE}}) {
        // The encoder writes the byte-order mark, so both the file set up and the expected bytes
        // carry it.
        auto encoder = [&](const QString& t) {
            QStringEncoder e(c.encodage, QStringEncoder::Flag::WriteBom);
            return QByteArray(e.encode(t));
        };
        const QString f = Chemin(c.nom);
        Ecrire(f, encoder(texte));
        {
            TIniFile ini(f);
            ini.WriteString(QStringLiteral("autre"), QStringLiteral("X"), QStringLiteral("2 \u2713"));
        }
        EXPECT_EQ(Lire(f), encoder(attendu)) << c.nom;
        // A key with characters beyond Latin-1, read through a fresh object, shows that the rest
        // of the file still decodes in its encoding.
        EXPECT_EQ(TIniFile(f).ReadString(QStringLiteral("Polices"), QStringLiteral("Fl\u00E8che"), QString()),
                  QStringLiteral("\u2192 \u03A9 \u2264 \u20AC"))
            << c.nom;
    }
}

TEST_F(IniFile, UnFichierSansMarqueSeLitEtSeRecritDansSonEncodage)
{
    // Without a byte-order mark: UTF-8 as Linux editors write settings, when
    // the bytes are valid UTF-8 and not plain ASCII; Windows-1252 otherwise.
    // One key is written; every other byte stays, in the same encoding.
    const struct
    {
        const char* nom;
        QByteArray octets;
        QString lu;        // the value of [CAO] dir_autre_ini
        QString ecrit;     // written to [X] k
        QByteArray ligne;  // the line [X] k takes in the file
    } cas[] = {
        {"UTF-8", "[CAO]\r\ndir_autre_ini=/srv/r\xC3\xA9glages\r\n[X]\r\nk=\xD0\x9F\r\n", u"/srv/réglages"_s, u"é"_s,
         "k=\xC3\xA9"},
        {"UTF-8, lignes LF", "[CAO]\ndir_autre_ini=/srv/\xCE\xA9\n[X]\nk=0\n", u"/srv/Ω"_s, u"Ω €"_s,
         "k=\xCE\xA9 \xE2\x82\xAC"},
        {"Windows-1252", "[CAO]\r\ndir_autre_ini=/srv/r\xE9glages\r\n[X]\r\nk=0\r\n", u"/srv/réglages"_s, u"€"_s,
         "k=\x80"},
        // A start of UTF-8 cut by the end of the file is no UTF-8.
        {"Windows-1252 finissant en \xC3", "[CAO]\r\ndir_autre_ini=/srv/x\xC3", u"/srv/xÃ"_s, u"1"_s, "k=1"},
        {"Windows-1252 ou UTF-8 mal forme", "[CAO]\r\ndir_autre_ini=/srv/\xC3\xA9\xE9\r\n", u"/srv/Ã©é"_s, u"1"_s,
         "k=1"},
        {"ASCII", "[CAO]\r\ndir_autre_ini=/srv/a\r\n", u"/srv/a"_s, u"é"_s, "k=\xE9"},
    };
    // An ASCII file counts as Windows-1252, so writing é to it adds one byte. A UTF-8 file written
    // with LF line ends comes back with CRLF.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = Chemin("encodage.ini");
        Ecrire(f, c.octets);
        {
            TIniFile ini(f);
            EXPECT_EQ(ini.ReadString(u"CAO"_s, u"dir_autre_ini"_s, QString()), c.lu);
            ini.WriteString(u"X"_s, u"k"_s, c.ecrit);
        }
        // The file as written: CRLF, the line of [X] k in place or added.
        QByteArray attendu = c.octets;
        attendu.replace("\r\n", "\n").replace("\n", "\r\n");
        if (!attendu.endsWith("\r\n"))
            attendu += "\r\n";
        if (const qsizetype k = attendu.indexOf("k="); k >= 0)
            attendu = attendu.left(k) + c.ligne + "\r\n";
        else
            attendu += "[X]\r\n" + c.ligne + "\r\n";
        EXPECT_EQ(Lire(f), attendu);
        // A fresh object reads back the text written, so on the next open the encoding is detected
        // the same way again.
        EXPECT_EQ(TIniFile(f).ReadString(u"X"_s, u"k"_s, QString()), c.ecrit);
    }
}

TEST_F(IniFile, UnCaractereQueWindows1252NAPasPasseLeFichierEnUtf8)
{
    // A file as the Windows versions write it, characters of the code page
    // included, into which goes a path in other letters.
    const QByteArray ansi(
        "; r\xE9glages\r\n[Old_Fichier]\r\nancienF1=/srv/\x80/r\xE9sum\xE9.dv5\r\n[Preference]\r\nhint=1\r\n");
    const QString texte = QStringLiteral("; réglages\r\n[Old_Fichier]\r\nancienF1=/srv/€/résumé.dv5\r\n"
                                         "[Preference]\r\nhint=1\r\n");
    const QString s = QStringLiteral("Old_Fichier");
    const QString f = Chemin("options.ini");
    // Each path holds letters that Windows-1252 cannot encode. The write moves the whole file to
    // UTF-8 with a mark, turning the code-page characters already there into UTF-8 too, and the
    // new key goes after ancienF1.
    for (const QString& chemin : {QStringLiteral("/home/u/Проекты/плата/carte.dv5"),
                                  QStringLiteral("/home/u/Projet_ő/"), QStringLiteral("/home/u/Ελλάδα.dv5")}) {
        SCOPED_TRACE(chemin.toStdString());
        Ecrire(f, ansi);
        TIniFile(f).WriteString(s, QStringLiteral("ancienD1"), chemin);
        QString attendu = texte;
        attendu.replace(QStringLiteral(".dv5\r\n"),
                        QStringLiteral(".dv5\r\nancienD1=") + chemin + QStringLiteral("\r\n"));
        EXPECT_EQ(Lire(f), QByteArray("\xEF\xBB\xBF") + attendu.toUtf8());
        const TIniFile relu(f);
        EXPECT_EQ(relu.ReadString(s, QStringLiteral("ancienD1"), QString()), chemin);
        EXPECT_EQ(relu.ReadString(s, QStringLiteral("ancienF1"), QString()), QStringLiteral("/srv/€/résumé.dv5"));

        // Once in UTF-8, it stays so when that path goes.
        TIniFile(f).WriteString(s, QStringLiteral("ancienD1"), QStringLiteral("/srv/"));
        attendu.replace(chemin, QStringLiteral("/srv/"));
        EXPECT_EQ(Lire(f), QByteArray("\xEF\xBB\xBF") + attendu.toUtf8());

        // And so it does for the object that wrote it, at its next write.
        Ecrire(f, ansi);
        {
            TIniFile ini(f);
            ini.WriteString(s, QStringLiteral("ancienD1"), chemin);
            ini.WriteString(s, QStringLiteral("ancienD1"), QStringLiteral("/srv/"));
        }
        EXPECT_EQ(Lire(f), QByteArray("\xEF\xBB\xBF") + attendu.toUtf8());
    }

    // A write that does not reach the disk leaves the file in its code page,
    // and the next write of text the code page holds keeps it there.
    Ecrire(f, ansi);
    TIniFile ini(f);
    {
        // A 4-byte size cap makes the write fail with EErreurFichier.
        TTailleLimitee limite(4);
        ASSERT_TRUE(limite.Active());
        EXPECT_THROW(ini.WriteString(s, QStringLiteral("ancienD1"), QStringLiteral("/home/u/Ελλάδα/")), EErreurFichier);
    }
    // The failed write leaves the file byte for byte in its code page.
    EXPECT_EQ(Lire(f), ansi);
    // The object did not keep the UTF-8 switch from the failed write, so text the code page holds
    // is written in it again.
    ini.WriteString(QStringLiteral("Preference"), QStringLiteral("hint"), QStringLiteral("0"));
    EXPECT_EQ(Lire(f), QByteArray(ansi).replace("hint=1", "hint=0"));
}

TEST_F(IniFile, FichierQuiNePeutEtreEcritSignaleUneErreur)
{
    // The folder is missing.
    TIniFile sansDossier(Chemin("absent/x.ini"));
    EXPECT_EQ(sansDossier.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_THROW(sansDossier.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")),
                 EErreurFichier);
    // The failed write left nothing in memory either.
    EXPECT_FALSE(sansDossier.ValueExists(QStringLiteral("S"), QStringLiteral("k")));

    // The path is a folder: read as empty, never written over.
    ASSERT_TRUE(QDir().mkdir(Chemin("dossier.ini")));
    TIniFile dossier(Chemin("dossier.ini"), TEcritureIni::Differee);
    // A folder in the file's place reads as having no section at all.
    EXPECT_TRUE(dossier.ReadSections().isEmpty());
    // Even in deferred mode, where a write otherwise waits for UpdateFile, a folder path throws at
    // the write itself.
    EXPECT_THROW(dossier.WriteBool(QStringLiteral("S"), QStringLiteral("k"), true), EErreurFichier);

    // A write that fails on its way to the disk (here a file-size limit, which
    // holds for root too) is undone in memory and leaves the file as it was.
    const QString f = Chemin("echec.ini");
    const QByteArray contenu("[S]\r\nk=ancien\r\n[T]\r\nj=autre\r\n");
    Ecrire(f, contenu);
    TIniFile ini(f);
    {
        TTailleLimitee limite(4);
        ASSERT_TRUE(limite.Active());
        EXPECT_THROW(ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("nouveau")),
                     EErreurFichier);
        EXPECT_THROW(ini.WriteString(QStringLiteral("U"), QStringLiteral("k"), QStringLiteral("nouveau")),
                     EErreurFichier);
        EXPECT_THROW(ini.DeleteKey(QStringLiteral("S"), QStringLiteral("k")), EErreurFichier);
        EXPECT_THROW(ini.EraseSection(QStringLiteral("S")), EErreurFichier);
    }
    // Each of the four failed operations was undone: the lines are the file's own and Modifie
    // reports no pending change.
    EXPECT_EQ(ini.Lignes(), (QStringList{"[S]", "k=ancien", "[T]", "j=autre"}));
    EXPECT_FALSE(ini.Modifie());
    EXPECT_EQ(Lire(f), contenu);

    // A read-only file is refused; root too, in a child without his right to
    // pass over a file's mode.
    const QString lecture = Chemin("lecture_seule.ini");
    Ecrire(lecture, "[S]\r\nk=ancien\r\n");
    ASSERT_TRUE(QFile::setPermissions(lecture, QFile::ReadOwner));
    // The lambda runs in the child and returns a text: empty means the write was refused for the
    // read-only reason and the object still reads the old value; any other text says what happened
    // instead.
    const QString echec = DansUnFilsSansPasseDroits([&] {
        TIniFile ro(lecture);
        try {
            ro.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("nouveau"));
            return QStringLiteral("written");
        } catch (const EErreurFichier& e) {
            if (!e.Cause().contains(QStringLiteral("Le fichier existant est protégé en écriture")))
                return e.Cause();
        }
        return ro.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()) == QStringLiteral("ancien")
                   ? QString()
                   : QStringLiteral("changed in memory");
    });
    EXPECT_EQ(echec, QString());
    EXPECT_EQ(Lire(lecture), QByteArray("[S]\r\nk=ancien\r\n"));
}

TEST_F(IniFile, UnFichierIlisibleEstLuVideDitPourquoiEtJamaisRemplace)
{
    // Another account's file of mode 0600 (read by root without his right to
    // pass over a file's mode), a line longer than the readers take, a
    // folder in the file's place: each reads as empty and is noted for the
    // user with why; no write replaces it (a key, nor the whole content anew),
    // and the refusal says why.
    const QByteArray contenu = "[S]\r\nk=ancien\r\n" + QByteArray(100, 'x') + "\r\n";
    const struct
    {
        const char* nom;
        std::function<bool(const QString&)> preparer;
        QString raison;
    } cas[] = {
        {"un autre compte",
         [&](const QString& f) {
             Ecrire(f, contenu);
             // Handing the file to another account's ids works only for root. When it fails the
             // case is skipped, and EXPECT_NE checks that this only happens to a non-root user.
             return ::chown(QFile::encodeName(f).constData(), 64032, 64032) == 0
                    && ::chmod(QFile::encodeName(f).constData(), 0600) == 0;
         },
         u"Accès refusé"_s},
        {"une ligne trop longue",
         [&](const QString& f) {
             Ecrire(f, contenu);
             return true;
         },
         u"ligne 3 : Ligne trop longue : 100 caractères, le programme en lit 64 au plus."_s},
        {"un dossier", [](const QString& f) { return QDir().mkdir(f); }, u"Le chemin désigne un dossier"_s},
    };
    int i = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = Chemin("illisible") + QString::number(i++) + u".ini"_s;
        if (!c.preparer(f)) {
            EXPECT_NE(::geteuid(), 0u) << "root can give a file to another account";
            continue;
        }
        // Each case runs in a child, so the line-length limit and the notices collected there do
        // not carry over to the parent process.
        const QString echec = DansUnFilsSansPasseDroits([&] {
            DefinirLongueurLigneMax(64);
            // Deferred mode: the refusal may come from the write or from UpdateFile, and refuse
            // catches both.
            TIniFile ini(f, TEcritureIni::Differee);
            QStringList vu;
            if (!ini.Illisible() || ini.RaisonIllisible() != c.raison)
                vu << u"read: "_s + ini.RaisonIllisible();
            if (ini.ReadString(u"S"_s, u"k"_s, u"defaut"_s) != u"defaut"_s)
                vu << u"not empty"_s;
            // Reaching the line after UpdateFile means the file would have been replaced. An
            // exception whose text is not exactly the expected refusal with the reason is recorded
            // as well.
            const auto refuse = [&](const char* quoi, const std::function<void()>& ecrire) {
                try {
                    ecrire();
                    ini.UpdateFile();
                    vu << QString::fromLatin1(quoi) + u" written"_s;
                } catch (const EErreurFichier& e) {
                    if (e.Cause()
                        != u"Impossible d'écrire ce fichier.\rIl n'a pu être lu, il n'est donc pas "
                           "remplacé ("_s
                               + c.raison + u')')
                        vu << QString::fromLatin1(quoi) + u": "_s + e.Cause();
                }
            };
            refuse("a key", [&] { ini.WriteString(u"S"_s, u"k"_s, u"nouveau"_s); });
            // Emptying the object with Vider before writing checks that even replacing the whole
            // content of an unread file is refused.
            refuse("the whole", [&] {
                ini.Vider();
                ini.WriteString(u"S"_s, u"k"_s, u"nouveau"_s);
            });
            // The line goes with the file's name there: "Fichier "...", ligne 3 :".
            const QString cause = c.raison.startsWith(u"ligne "_s) ? c.raison.section(u" : "_s, 1) : c.raison;
            // PrendreIncidentsReglages returns the notice collected for the user, which must name
            // the file, give the cause and say that defaults are used.
            const QString dit = PrendreIncidentsReglages();
            if (!dit.contains(f) || !dit.contains(cause) || !dit.contains(u"Les valeurs par défaut servent"_s))
                vu << u"told: "_s + dit;
            return vu.join(u" | "_s);
        });
        EXPECT_EQ(echec, QString());
        // After the child, the file keeps its bytes, or the folder is still a folder.
        if (QFileInfo(f).isFile())
            EXPECT_EQ(Lire(f), contenu);
        else
            EXPECT_TRUE(QFileInfo(f).isDir());
    }
}
