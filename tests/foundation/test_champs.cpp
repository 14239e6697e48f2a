/*
 * Tests the text layer under the file readers. It covers the 1252 codec and byte order marks, and
 * TStringListFile, whose lines keep their source line numbers, are held as bytes when read from a
 * file, and are saved in 1252 with CRLF. It also covers the field splitter with its shared
 * ListeChamps and the per-line TListeChamps, building records with TLigneRecord, sections framed
 * by "¤", and the delimited-text splitter. Fields end with "·". Large-input tests check the
 * line-length limit and that no spare memory is kept.
 */
#include "foundation/ansi.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The field separator, which ends each field written and splits each line read.
const QString P = QString(QChar(0x00B7));  // "·"
// The section marker that frames headers such as "¤#FIN¤".
const QString S = QString(QChar(0x00A4));  // "¤"

QString D(const char* texte)
{
    // Test texts use "|" for "·" and "#" never appears otherwise.
    return QString::fromUtf8(texte).replace(u'|', QChar(0x00B7));
}

// In these lines "$" stands for the section marker, so that section tests can be written in plain
// ASCII.
TStringListFile Lignes(std::initializer_list<const char*> lignes)
{
    TStringListFile l;
    for (const char* t : lignes)
        l.Add(QString::fromUtf8(t).replace(u'$', QChar(0x00A4)), 0);
    return l;
}

}  // namespace

// Each of the 256 bytes decodes to one character and encodes back to the same byte. A character
// outside the code page encodes as "?" and is reported as not representable.
TEST(Codec1252, ChaqueOctetFaitLAllerRetour)
{
    QByteArray tous;
    for (int b = 0; b < 256; ++b)
        tous.append(char(b));
    const QString texte = DepuisAnsi(tous);
    ASSERT_EQ(texte.size(), 256);
    EXPECT_EQ(texte[0x80], QChar(0x20AC));  // "€"
    EXPECT_EQ(texte[0xB7], QChar(0x00B7));
    EXPECT_EQ(texte[0xA4], QChar(0x00A4));
    EXPECT_EQ(texte[0xE9], QChar(0x00E9));  // "é"
    EXPECT_EQ(EnAnsi(texte), tous);
    EXPECT_EQ(EnAnsi(QStringLiteral("\u4E2D")), QByteArray("?"));
    EXPECT_FALSE(TexteRepresentableEnAnsi(QStringLiteral("\u4E2D")));
}

TEST(Codec1252, MarqueDOrdreDesOctets)
{
    // Texts with a UTF-8, UTF-16 little-endian or UTF-16 big-endian byte order mark are decoded in
    // that encoding, and the mark is dropped. The text without a mark is read as 1252.
    EXPECT_EQ(DecoderFichierTexte(QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9")), QStringLiteral("été"));
    EXPECT_EQ(DecoderFichierTexte(QByteArray("\xFF\xFE\xE9\x00t\x00", 6)), QStringLiteral("ét"));
    EXPECT_EQ(DecoderFichierTexte(QByteArray("\xFE\xFF\x00\xE9\x00t", 6)), QStringLiteral("ét"));
    EXPECT_EQ(DecoderFichierTexte(QByteArray("\xE9t\xE9")), QStringLiteral("été"));
}

TEST(StringListFile, LignesCoupeesEtNumerosGardes)
{
    TStringListFile l;
    // CRLF, lone LF and lone CR each end a line, and "\r\n\r\n" leaves one empty line, so there
    // are six lines.
    l.SetText(QStringLiteral("a\r\nb\nc\rd\r\n\r\ne"));
    ASSERT_EQ(l.Count(), 6);
    EXPECT_EQ(l.Lignes(), QStringList({"a", "b", "c", "d", "", "e"}));
    l.SupprimerLigneVide();
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l[4], QStringLiteral("e"));
    // After the empty fifth line goes, "e" sits at index 4 but keeps its source line, 6.
    EXPECT_EQ(l.NumeroSource(4), 6);
    // Indexing past the end throws EListError rather than giving an empty string.
    EXPECT_THROW(l[5], EListError);
}

TEST(StringListFile, EcritEn1252AvecCrlfEtRelit)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("t.txt"));
    TStringListFile l;
    l.Add(QStringLiteral("Schéma") + P);
    l.Add(S + QStringLiteral("#FIN") + S);
    l.SaveToFile(f);
    QFile brut(f);
    ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
    // Every line is written in 1252 followed by CRLF, the last line included.
    EXPECT_EQ(brut.readAll(), QByteArray("Sch\xE9ma\xB7\r\n\xA4#FIN\xA4\r\n"));
    TStringListFile relu;
    relu.LoadFromFile(f);
    EXPECT_EQ(relu.Lignes(), l.Lignes());
    // A missing file throws EErreurFichier.
    EXPECT_THROW(relu.LoadFromFile(dir.filePath(QStringLiteral("absent.txt"))), EErreurFichier);
}

TEST(StringListFile, SupprimerLigneVideEtOptimiser)
{
    // SupprimerLigneVide drops only zero-length lines, so " " and "/com" stay.
    TStringListFile l = Lignes({"a", "", " ", "/com", "b", ""});
    l.SupprimerLigneVide();
    EXPECT_EQ(l.Lignes(), QStringList({"a", " ", "/com", "b"}));
    TStringListFile m = Lignes({"", "/x", "a", "", "/y"});
    // Optimiser drops both the empty lines and the lines starting with "/", so only "a" is left.
    m.Optimiser();
    EXPECT_EQ(m.Lignes(), QStringList({"a"}));
    TStringListFile vide = Lignes({"a", ""});
    // On this list, which ends with an empty line, SupprimerCommentaire throws EListError.
    EXPECT_THROW(vide.SupprimerCommentaire(), EListError);
}

TEST(StringListFile, UneLigneVideSurDeuxSupprimeeEnUnePasse)
{
    // A file with doubled line ends: every other line is empty. Deleting them
    // one at a time would take quadratic time on such a file.
    QString texte;
    // 300,000 numbers, each followed by two CRLF, make 600,000 lines, and every second one is
    // empty.
    const int n = 300000;
    for (int i = 0; i < n; ++i)
        texte += QString::number(i) + QStringLiteral("\r\n\r\n");
    TStringListFile l;
    l.SetText(texte);
    ASSERT_EQ(l.Count(), 2 * n);
    l.SupprimerLigneVide();
    ASSERT_EQ(l.Count(), n);
    for (int i : {0, 1, n / 2, n - 1}) {
        EXPECT_EQ(l[i], QString::number(i));
        EXPECT_EQ(l.NumeroSource(i), 2 * i + 1);
    }
}

TEST(DecouperChamps, TableDesCas)
{
    // A trailing separator ends the last field instead of opening a new one, so "a|" gives one
    // field and "||" gives two empty ones. The empty text and a lone separator both give one empty
    // field. Spaces are kept.
    const struct
    {
        const char* texte;
        QStringList champs;
    } cas[] = {
        {"", {""}},
        {"|", {""}},
        {"a", {"a"}},
        {"a|", {"a"}},
        {"a|b", {"a", "b"}},
        {"a||b", {"a", "", "b"}},
        {"||", {"", ""}},
        {"a|b||", {"a", "b", ""}},
        {" a | b |", {" a ", " b "}},
    };
    for (const auto& c : cas) {
        DecouperChamps(D(c.texte));
        EXPECT_EQ(ListeChamps.Champs(), c.champs) << c.texte;
    }
    // DecouperTexte splits on the given character, and "x;y", which has no trailing separator,
    // still gives two fields.
    DecouperTexte(QStringLiteral("x;y"), u';');
    EXPECT_EQ(ListeChamps.Champs(), QStringList({"x", "y"}));
    // ListeChamps holds only the last split, so index 2 of its two fields throws.
    EXPECT_THROW(ListeChamps[2], EListError);
}

namespace {

/// Lines of every length from 0 to 47 ended in turn by CRLF, LF and CR,
/// `fois` times over.
QByteArray Melange(int fois)
{
    // Line n of round f ends with fins[(n + f) % 3], so each round gives each length a different
    // end. The 48 lengths span three 16-byte steps, and "sans fin" is a last line with no end.
    const char* const fins[] = {"\r\n", "\n", "\r"};
    QByteArray o;
    for (int f = 0; f < fois; ++f)
        for (int n = 0; n < 48; ++n)
            o += QByteArray(n, char('a' + n % 26)) + fins[(n + f) % 3];
    return o + "sans fin";
}

}  // namespace

TEST(StringListFile, FichierLuCommeSonTexteDecodeEntier)
{
    // Lines decoded one at a time read as the whole file decoded then cut:
    // every byte, every line end, an empty last line or none.
    QByteArray tous;
    // Every byte except CR and LF, in one line, checks that each byte decodes the same within a
    // line as within the whole text.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            tous.append(char(b));
    const QByteArray cas[] = {
        tous + "\r\n" + tous.mid(0x7F, 40) + "\n\r\r\nfin",
        "a\r\nb\n\r\n",
        "\r\n\r\n",
        "",
        "\x80\x9F",
        // Lines longer than the blocks of decoded text the lines share.
        QByteArray(40000, 'x') + "\r\ny\r\n" + QByteArray(16383, 'z') + "\n" + QByteArray(16384, '\xE9'),
        // Every line end at every place of the 16-byte steps of the cut, a
        // CR at the end of one step and its LF at the start of the next.
        Melange(1),
        // A file of more than 4 MiB, read into a block of its own.
        Melange(4000),
    };
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("octets.txt"));
    // Each case is written to the file, loaded, and compared with SetText of the whole decoded
    // text: the lines, their source numbers, and whether each line is a null string.
    for (const QByteArray& octets : cas) {
        QFile ecrit(f);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ecrit.write(octets);
        ecrit.close();
        TStringListFile lu;
        lu.LoadFromFile(f);
        TStringListFile attendu;
        attendu.SetText(DepuisAnsi(octets));
        EXPECT_EQ(lu.Lignes(), attendu.Lignes()) << octets.toPercentEncoding().toStdString();
        for (qsizetype i = 0; i < lu.Count(); ++i) {
            EXPECT_EQ(lu.NumeroSource(i), attendu.NumeroSource(i));
            // Null versus empty must match too, because both paths have to give an empty line the
            // same kind of string.
            EXPECT_EQ(lu[i].isNull(), attendu[i].isNull());
        }
    }
}

namespace {

/// The memory the system could still give (MemAvailable of /proc/meminfo),
/// in bytes; 0 when unknown.
qint64 MemoireDisponible()
{
    // The "MemAvailable:" line gives a number of kB after the label; mid(13) skips the label, and
    // the first word times 1024 gives bytes.
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray l = f.readLine(); !l.isEmpty(); l = f.readLine())
        if (l.startsWith("MemAvailable:"))
            return l.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

}  // namespace

TEST(StringListFile, LigneDe2GioRefuseeAvantLaTable)
{
    // The table keeps a line's length in 31 bits, its negative values
    // meaning a line of its own: a line of 2 GiB or more read as one of
    // those and the reader crashed. A sparse file costs no disk; reading it
    // costs its size in memory for a moment, and is fastest from memory.
    constexpr qint64 Taille = (qint64(1) << 31) + 16;
    // The test runs only when memory for the whole file plus 2 GiB more is available.
    if (MemoireDisponible() < Taille + (qint64(2) << 30))
        GTEST_SKIP() << "not enough free memory to read a file of 2 GiB";
    const QFileInfo memoire(QStringLiteral("/dev/shm"));
    // A writable /dev/shm keeps the file in memory; otherwise the system temporary folder is used.
    QTemporaryDir dir(memoire.isDir() && memoire.isWritable() ? QStringLiteral("/dev/shm/dravolin-XXXXXX")
                                                              : QDir::tempPath() + QStringLiteral("/dravolin-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString f = dir.filePath(QStringLiteral("une ligne.dv5"));
    {
        QFile creux(f);
        ASSERT_TRUE(creux.open(QIODevice::WriteOnly));
        // Five bytes are written, then resize extends the file with zeros up to Taille. With no
        // line end, the file is a single line of 2147483664 bytes.
        ASSERT_TRUE(creux.write("debut", 5) == 5 && creux.resize(Taille));
    }
    TStringListFile l;
    // The read must throw; a normal return counts as a failure and reports how many lines were
    // read.
    try {
        l.LoadFromFile(f);
        ADD_FAILURE() << "read: " << l.Count() << " lines";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), f);
        EXPECT_EQ(e.Ligne(), 1);
        EXPECT_EQ(e.Cause(), QStringLiteral("Ligne trop longue : 2147483664 caractères, le programme en lit "
                                            "2147483647 au plus."));
    }
    // A refused read leaves the list empty.
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringListFile, LigneTropLongueNommeeParSonNumero)
{
    // The same refusal under a lower limit, at every place a line ends: the
    // line named is the one the reader would have numbered, and a line of
    // the limit itself is read.
    TEtatProgramme etat;
    // The limit is lowered to 32 characters, so a 33-character line is refused and a 32-character
    // line is read.
    DefinirLongueurLigneMax(32);
    const QByteArray x32(32, 'x');
    const QByteArray x33(33, 'x');
    const struct
    {
        const char* nom;
        QByteArray octets;
        int ligne;  // 0: read
    } cas[] = {
        {"at the limit", "a\r\n" + x32 + "\r\n" + x32, 0},
        {"after CRLF", "a\r\n" + x33 + "\r\nb\r\n", 2},
        {"after lone CR, LF and an empty line", "a\rb\n\r\n" + x33 + "\n", 4},
        {"last line without its end", "a\r\nb\r\n" + x33, 3},
        {"first line", x33 + "\r\n", 1},
        {"many short lines", QByteArray("ab\r\n").repeated(40), 0},
    };
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("lignes.txt"));
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        QFile ecrit(f);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ecrit.write(k.octets);
        ecrit.close();
        TStringListFile l;
        // Readable cases must read as SetText of the whole decoded text.
        if (k.ligne == 0) {
            l.LoadFromFile(f);
            TStringListFile attendu;
            attendu.SetText(DepuisAnsi(k.octets));
            EXPECT_EQ(l.Lignes(), attendu.Lignes());
            continue;
        }
        try {
            l.LoadFromFile(f);
            ADD_FAILURE() << "read";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Ligne(), k.ligne);
            // The message names the file and the line, then, after a CR, the cause with the line's
            // length and the limit.
            EXPECT_EQ(e.Message(), QStringLiteral("Fichier \"") + f + QStringLiteral("\", ligne ")
                                       + QString::number(k.ligne)
                                       + QStringLiteral(" :\rLigne trop longue : 33 caractères, le programme en lit "
                                                        "32 au plus."));
        }
        // Each refusal leaves the list empty.
        EXPECT_EQ(l.Count(), 0);
    }
}

TEST(StringListFile, LignesLuesIndependantes)
{
    // A field taken whole from a line read is a string of its own (a
    // document keeps its fields, never the text of the file), and a line
    // changed after the list is gone leaves the others as they were.
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("lignes.txt"));
    QFile ecrit(f);
    ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
    ecrit.write("ab\xB7"
                "cd\r\nef\r\nseul\r\n");
    ecrit.close();
    auto lu = std::make_unique<TStringListFile>();
    lu->LoadFromFile(f);
    QString a = (*lu)[0];
    QString b = (*lu)[1];
    // "seul" has no separator, so its single field equals the whole line, yet neither DeLigne nor
    // Champs may share that line's storage.
    const QString champ = TListeChamps::DeLigne((*lu)[2])[0];
    const QString morceau = Champs((*lu)[2]).value(0);
    EXPECT_EQ(champ, QStringLiteral("seul"));
    EXPECT_FALSE(champ.isSharedWith((*lu)[2]));
    EXPECT_FALSE(morceau.isSharedWith((*lu)[2]));
    // With the list destroyed, appending to b and then to a must change only the string appended
    // to.
    lu.reset();
    b.append(u"12345678");
    EXPECT_EQ(a, D("ab|cd"));
    EXPECT_EQ(b, QStringLiteral("ef12345678"));
    b = QString();
    a.append(u"XYZ");
    EXPECT_EQ(a, D("ab|cdXYZ"));
    EXPECT_EQ(champ, QStringLiteral("seul"));
}

TEST(StringListFile, LignesDuFichierEtLignesEnMemoireMelees)
{
    // A list read from a file holds its lines as bytes; lines changed,
    // inserted or taken from another list mix with them. Every operation
    // sees the same text, numbers and order, and the save writes the bytes
    // of the lines left untouched as they were read.
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("melange.txt"));
    {
        QFile ecrit(f);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
        ecrit.write("\xA4#Sch\xE9ma\xA4\r\n/commentaire\r\n\x80 cent\r\n\r\nx\xB7y\r\n\xA4#FIN\xA4");
    }
    TStringListFile l;
    l.LoadFromFile(f);
    ASSERT_EQ(l.Count(), 6);
    // Premier and Dernier give a line's first and last character, and a null character for the
    // empty line. Longueur counts characters: 9 for "¤#Schéma¤".
    EXPECT_EQ(l.Premier(0), QChar(0x00A4));
    EXPECT_EQ(l.Dernier(0), QChar(0x00A4));
    EXPECT_EQ(l.Premier(2), QChar(0x20AC));
    EXPECT_TRUE(l.Premier(3).isNull());
    EXPECT_EQ(l.Longueur(0), 9);
    std::vector<char16_t> tampon;
    EXPECT_EQ(l.Vue(2, tampon), QString(QChar(0x20AC)) + QStringLiteral(" cent"));
    EXPECT_EQ(l.IndexOf(D("x|y")), 4);
    EXPECT_THROW(l.Vue(6, tampon), EListError);

    l.SetStrings(4, QStringLiteral("chang\u00e9"));
    l.Insert(1, QStringLiteral("/ins\u00e9r\u00e9"));
    l.Delete(0);
    EXPECT_EQ(l.NumeroSource(1), 2);
    EXPECT_EQ(l.NumeroSource(4), 5);
    EXPECT_EQ(l.Premier(0), u'/');
    // Dropping the empty line and then the two lines starting with "/" leaves three lines, with
    // sources 3, 5 and 6.
    l.SupprimerLigneVide();
    l.SupprimerCommentaire();
    EXPECT_EQ(l.Lignes(), QStringList({QString(QChar(0x20AC)) + QStringLiteral(" cent"), QStringLiteral("chang\u00e9"),
                                       S + QStringLiteral("#FIN") + S}));
    EXPECT_EQ(l.NumeroSource(0), 3);
    EXPECT_EQ(l.NumeroSource(2), 6);

    // Lines of another list: shared bytes when read from the same file,
    // decoded text otherwise.
    TStringListFile autre;
    autre.LoadFromFile(f);
    TStringListFile section;
    // section gets "€ cent" from l, "x·y" from autre, then all three lines of l again.
    section.AddLigneDe(l, 0);
    section.AddLigneDe(autre, 4);
    section.AddStrings(l);
    EXPECT_EQ(section.Lignes(), QStringList({QString(QChar(0x20AC)) + QStringLiteral(" cent"), D("x|y"),
                                             QString(QChar(0x20AC)) + QStringLiteral(" cent"),
                                             QStringLiteral("chang\u00e9"), S + QStringLiteral("#FIN") + S}));
    // The line taken from autre keeps its source number, 5.
    EXPECT_EQ(section.NumeroSource(1), 5);

    section.SaveToFile(f);
    QFile relu(f);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    // The untouched lines are written with the bytes they were read with, the changed line is
    // encoded in 1252, and each line ends with CRLF.
    EXPECT_EQ(relu.readAll(), QByteArray("\x80 cent\r\nx\xB7y\r\n\x80 cent\r\nchang\xE9\r\n\xA4#FIN\xA4\r\n"));
    // Text joins the lines with CRLF and ends with one more CRLF.
    EXPECT_EQ(section.Text(), section.Lignes().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST(DecouperChamps, ChampsDUneLigneCommeLaListePartagee)
{
    // The fields of a line read in place give what the splitter gives:
    // texts, numbers, errors and their messages.
    const char* lignes[] = {"", "|", "a", "a|", "a||b", "||", "12|-5|x|$1F|", " 7 |0x10|2147483648|"};
    for (const char* t : lignes) {
        SCOPED_TRACE(t);
        DecouperChamps(D(t));
        const TListeChamps f = TListeChamps::DeLigne(D(t));
        ASSERT_EQ(f.Count(), ListeChamps.Count());
        // i runs up to Count inclusive, so the message for an index out of range is compared too.
        for (qsizetype i = 0; i <= f.Count(); ++i) {
            auto entier = [&](const TListeChamps& l) -> QString {
                try {
                    return QString::number(l.Entier(i));
                } catch (const EDravolin& e) {
                    return e.Message();
                }
            };
            EXPECT_EQ(entier(f), entier(ListeChamps));
        }
        // A copy keeps its fields when the first goes.
        const QString& premier = f[0];
        auto copie = std::make_unique<TListeChamps>(f);
        EXPECT_EQ(copie->Champs(), ListeChamps.Champs());
        EXPECT_EQ(&f[0], &premier);
        copie.reset();
        EXPECT_EQ(f.Champs(), ListeChamps.Champs());
        // An index past either end throws.
        EXPECT_THROW(f[f.Count()], EListError);
        EXPECT_THROW(f[-1], EListError);
    }
}

TEST(DecouperChamps, UnEnregistrementEcritSeRelitALIdentique)
{
    // Each list is written with ChampTexte and split back. The trailing empty field of {"", "b",
    // ""} survives because the final separator ends the last field.
    const QStringList ecrits[] = {{""}, {"a"}, {"", "b", ""}, {"1", "-400", "texte avec espaces"}};
    for (const QStringList& champs : ecrits) {
        QString ligne;
        for (const QString& c : champs)
            ligne += ChampTexte(c);
        DecouperChamps(ligne);
        EXPECT_EQ(ListeChamps.Champs(), champs) << ligne.toStdString();
    }
}

TEST(DecouperChamps, ConversionsDesChamps)
{
    // "$1F" reads as hexadecimal, 31. "x" throws EConvertError, and index 4, past the four fields,
    // throws EListError.
    DecouperChamps(D("12|-5|x|$1F|"));
    EXPECT_EQ(ListeChamps.Entier(0), 12);
    EXPECT_EQ(ListeChamps.Entier(1), -5);
    EXPECT_THROW(ListeChamps.Entier(2), EConvertError);
    EXPECT_EQ(ListeChamps.Entier(3), 31);
    EXPECT_THROW(ListeChamps.Entier(4), EListError);
}

TEST(DecouperChamps, LigneDeMillionsDeChampsSansMemoireEnTrop)
{
    // A damaged file may hold a line of millions of separators: the fields
    // take one slot each, allocated once, and the shared list lets them go
    // at the next split instead of keeping the longest line's slots forever.
    const qsizetype n = 1000000;
    // A million separators followed by "x" give a million empty fields, plus "x".
    const QString longue = QString(n, QChar(0x00B7)) + u'x';
    const QStringList champs = Champs(longue);
    ASSERT_EQ(champs.size(), n + 1);
    // A capacity equal to the size shows that the list was allocated once, at its final size.
    EXPECT_EQ(champs.capacity(), champs.size());
    EXPECT_EQ(champs.last(), QStringLiteral("x"));

    DecouperChamps(longue);
    EXPECT_EQ(ListeChamps.Count(), n + 1);
    EXPECT_EQ(ListeChamps.Champs().capacity(), n + 1);
    // After a short split, the shared list's capacity drops below 100, so the million slots are
    // freed.
    DecouperChamps(D("a|b|"));
    EXPECT_EQ(ListeChamps.Count(), 2);
    EXPECT_LT(ListeChamps.Champs().capacity(), 100);
}

TEST(LigneRecord, MemeTexteQueLesChampsAjoutes)
{
    // sale holds the marker, the separator and a CRLF, characters that TexteChampValide refuses,
    // so the builder must treat them as the free functions do.
    const QString sale = QStringLiteral("a") + S + P + QStringLiteral("\r\nb");
    for (const QString& texte : {QString(), QStringLiteral("Schéma"), sale}) {
        // The values include 0, -1, INT_MAX and the lowest long long, which ChampEntier must write
        // whole.
        for (long long n : {0LL, -1LL, 2147483647LL, -9223372036854775807LL - 1}) {
            const TPoint p(int(n), -int(n % 1000));
            const QString attendu = ChampTexteSur(texte) + ChampEntier(n) + ChampBool(n != 0) + PointEnTexte(p)
                                    + ChampTexte(texte) + ChampEntier(0);
            // Each builder call must add exactly what the matching free function writes: Texte as
            // ChampTexteSur, Entier as ChampEntier, Booleen as ChampBool, Point as PointEnTexte,
            // and Champs as given. Fin returns the line.
            const QString ligne = TLigneRecord()
                                      .Texte(texte)
                                      .Entier(n)
                                      .Booleen(n != 0)
                                      .Point(p)
                                      .Champs(ChampTexte(texte))
                                      .Entier(0)
                                      .Fin();
            EXPECT_EQ(ligne, attendu);
            EXPECT_EQ(ChampEntier(n), QString::number(n) + P);
        }
    }
}

TEST(RepartirEnLignes, CoupeALaLargeur)
{
    // Words are joined while a line fits in 10 characters: "un deux" is 7, and adding " trois"
    // would make 13.
    RepartirEnLignes(QStringLiteral("un deux trois quatre cinq"), u' ', 10);
    EXPECT_EQ(ListeChamps.Champs(), QStringList({"un deux", "trois", "quatre", "cinq"}));
    // A word longer than the width gets a line of its own, which leaves an empty first line before
    // it.
    RepartirEnLignes(QStringLiteral("nomdefichiertreslong court"), u' ', 18);
    EXPECT_EQ(ListeChamps.Champs(), QStringList({"", "nomdefichiertreslong", "court"}));
}

TEST(Sections, EnTetes)
{
    // A header starts and ends with the marker, and a lone marker counts as both.
    const struct
    {
        QString ligne;
        bool attendu;
    } cas[] = {
        {S + "#FIN" + S, true}, {S + S, true},      {S, true},
        {S + "abc", false},     {"abc" + S, false}, {"a" + S + "b" + S, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EstEnTeteSection(c.ligne), c.attendu) << c.ligne.toStdString();
    EXPECT_EQ(EntreSymbolesSection(QStringLiteral("Folio")), S + "Folio" + S);
    EXPECT_EQ(NomSection(S + "Folio" + S), QStringLiteral("Folio"));
}

TEST(Sections, LireSectionSArreteAuPremierEnTete)
{
    const TStringListFile f = Lignes(
        {"$Version$", "v1", "v2", "$Folio$", "$Vide$", "$Sym$", "s1", "$#FIN$", "x", "$#FIN$"});
    // r starts non-empty, to show that LireSection clears it even when the section is absent.
    TStringListFile r;
    r.Add(QStringLiteral("ancien"));
    EXPECT_FALSE(LireSection(QStringLiteral("Absent"), f, r));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(LireSection(QStringLiteral("Version"), f, r));
    EXPECT_EQ(r.Lignes(), QStringList({"v1", "v2"}));
    // A section stops at the next header, so "Vide" is empty because "$Sym$" follows it directly.
    EXPECT_TRUE(LireSection(QStringLiteral("Vide"), f, r));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(LireSection(QStringLiteral("Sym"), f, r));
    EXPECT_EQ(r.Lignes(), QStringList({"s1"}));
    EXPECT_FALSE(LireSection(QStringLiteral("folio"), f, r));  // names compare exactly
}

TEST(Sections, LireSectionJusquAFin)
{
    // The section runs past inner headers up to an end header written "#fin" in lower case, and
    // the result ends with "¤#FIN¤".
    const TStringListFile f = Lignes({"$Symbole$", "a", "$Broche$", "b", "$#fin$", "c", "$#FIN$"});
    TStringListFile r;
    EXPECT_TRUE(LireSectionJusquAFin(QStringLiteral("Symbole"), f, r));
    EXPECT_EQ(r.Lignes(), QStringList({"a", S + "Broche" + S, "b", S + "#FIN" + S}));
    EXPECT_FALSE(LireSectionJusquAFin(QStringLiteral("Absent"), f, r));
}

TEST(Sections, UneListeTronqueeEstUneErreur)
{
    // A section that runs to the end of the list without a header after it throws EListError.
    const TStringListFile f = Lignes({"$Folio$", "a", "b"});
    TStringListFile r;
    EXPECT_THROW(LireSection(QStringLiteral("Folio"), f, r), EListError);
    EXPECT_THROW(LireSectionJusquAFin(QStringLiteral("Folio"), f, r), EListError);
}

TEST(CaracteresInterdits, ValiditeEtMessage)
{
    // The empty text is valid, while CR, LF, the separator and the marker are each refused.
    EXPECT_TRUE(TexteChampValide(QString()));
    EXPECT_TRUE(TexteChampValide(QStringLiteral("R1 10k")));
    EXPECT_FALSE(TexteChampValide(QStringLiteral("a\r\nb")));
    EXPECT_FALSE(TexteChampValide(QStringLiteral("a\nb")));
    EXPECT_FALSE(TexteChampValide(QStringLiteral("a") + P));
    EXPECT_FALSE(TexteChampValide(S));

    const QString attendu = QStringLiteral("Les caractères suivants: \r\r"
                                           "\" \u00A4 \" [alt207]\r"
                                           "\" \u00B7 \" [alt250]\r"
                                           "\" LF \" [$A,10,Entrée ou Retour ligne]\r"
                                           "\" CR \" [$D,13,Entrée ou Retour ligne]\r"
                                           "\rsont interdits dans les champs textes.");
    EXPECT_EQ(TexteCaracteresInterdits(), attendu);

    // rec records the messages shown while it exists.
    TEnregistreurMessages rec;
    MessageCaracteresInterdits();
    MessageCaracteresInterditsPosition(QStringLiteral("a·b"), QStringLiteral("Ligne 2"));
    ASSERT_EQ(rec.Messages.size(), 2u);
    EXPECT_EQ(rec.Messages[0].Kind, mtWarning);
    EXPECT_EQ(rec.Messages[0].Buttons, mbOK);
    // The position message appends "Texte concerné:" with the text and then "Position:" with the
    // place, with nothing between the two.
    EXPECT_EQ(rec.Messages[1].Texte, attendu + "\r\rTexte concerné: a·bPosition: Ligne 2");
}

TEST(PointEnTexte, Negatif)
{
    // A negative coordinate keeps its sign, and each coordinate is followed by the separator.
    EXPECT_EQ(PointEnTexte(TPoint(-400, 29700)), D("-400|29700|"));
}

TEST(DecouperTexteDelimite, CasEtErreurs)
{
    // The result counts the separators outside delimiters, so "a;b;" gives 2 and three fields.
    // With the last argument true, empty fields are dropped: ";a;;b" counts 3 and keeps "a" and
    // "b".
    QStringList r;
    EXPECT_EQ(DecouperTexteDelimite(QStringLiteral("a;b;"), r, QStringLiteral(";"), false, false, QString(), false), 2);
    EXPECT_EQ(r, QStringList({"a", "b", ""}));
    EXPECT_EQ(DecouperTexteDelimite(QStringLiteral("x;\"a;b\";y"), r, QStringLiteral(";"), false, false,
                                    QStringLiteral("\""), false),
              2);
    EXPECT_EQ(r, QStringList({"x", "a;b", "y"}));
    // A doubled delimiter inside a delimited field gives one delimiter character.
    EXPECT_EQ(DecouperTexteDelimite(QStringLiteral("\"a\"\"b\";c"), r, QStringLiteral(";"), false, false,
                                    QStringLiteral("\""), false),
              1);
    EXPECT_EQ(r, QStringList({"a\"b", "c"}));
    EXPECT_EQ(DecouperTexteDelimite(QStringLiteral(";a;;b"), r, QStringLiteral(";"), false, false, QString(), true), 3);
    EXPECT_EQ(r, QStringList({"a", "b"}));
    EXPECT_EQ(DecouperTexteDelimite(QString(), r, QStringLiteral(";"), false, false, QString(), false), 0);
    EXPECT_EQ(r, QStringList({""}));

    // A delimiter equal to the separator throws EParserError, and an odd count of delimiters
    // throws with that count.
    try {
        DecouperTexteDelimite(QStringLiteral("a;b"), r, QStringLiteral(";"), false, false, QStringLiteral(";"), false);
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("le Délimiteur \";\" ne peut pas être un Séparateur !"));
    }
    try {
        DecouperTexteDelimite(QStringLiteral("a;\"b"), r, QStringLiteral(";"), false, false, QStringLiteral("\""),
                              false);
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nombre de Délimiteur Incorrect : \"1\" !"));
    }
}
