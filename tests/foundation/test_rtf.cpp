/*
 * Tests the RTF writer EcrireRTF and the readers LireTexteRTF and LireTexteRiche, plus their file
 * wrappers EcrireFichierRTF and LireFichierTexteRiche. Helpers build a document in 8-point Arial
 * so the header and font size the writer emits are predictable, check that output stays 7-bit, and
 * build UTF-16 bytes behind a byte-order mark. The readers are fed the writer's own output,
 * hand-written RTF from other writers, every truncation of a document, nesting at and past
 * ProfondeurMaxRTF, and plain text in several encodings. File failures are checked through the
 * French cause an EErreurFichier carries.
 */
#include "foundation/erreurs.h"
#include "foundation/rtf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The caller owns the returned document; 8 points is written as \fs16, because RTF counts font
// size in half points.
QTextDocument* Document(const QString& texte)
{
    auto* d = new QTextDocument;
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    d->setDefaultFont(f);
    d->setPlainText(texte);
    return d;
}

// The unique_ptr frees the document once EcrireRTF has returned its bytes.
QByteArray Rtf(const QString& texte)
{
    std::unique_ptr<QTextDocument> d(Document(texte));
    return EcrireRTF(*d);
}

bool SeptBits(const QByteArray& octets)
{
    // The cast matters because char may be signed: byte 0xE9 would then be negative and pass a
    // plain c < 0x80 test.
    return std::all_of(octets.begin(), octets.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// Writes the mark FE FF (big-endian) or FF FE (little-endian), then each UTF-16 code unit in that
// byte order; for example, Ω (U+03A9) gives 03 A9 or A9 03. An emoji goes out as its two surrogate
// units.
QByteArray Utf16(const QString& texte, bool grosBoutiste)
{
    QByteArray o = grosBoutiste ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        const char fort = char(u >> 8), faible = char(u & 0xFF);
        o += grosBoutiste ? fort : faible;
        o += grosBoutiste ? faible : fort;
    }
    return o;
}

}  // namespace

// Whatever the lines hold, the RTF file gives them back unchanged, and the
// file itself is 7-bit text.
TEST(Rtf, LinesComeBackUnchanged)
{
    // The cases cover empty text, characters RTF must escape, text that looks like RTF escapes,
    // characters outside Windows-1252, tabs, and blank lines at the start, middle and end.
    const QStringList cas = {
        QString(),
        QStringLiteral(".tran 1n 100n"),
        QStringLiteral("é à ç ÿ\n€ ‰ œ Ÿ"),
        QStringLiteral("{accolades} \\barres\\obliques\\ \\par \\u1234? \\'e9"),
        QStringLiteral("tab\tulations\t"),
        QStringLiteral("Ω µ π ≤ ∞ 𝄞 😀"),
        QStringLiteral("espace\u00A0insécable, \u0081 \u008D \u009D"),
        QStringLiteral("\n\nlignes vides\n\n\nau milieu\n"),
        QStringLiteral("dernière ligne vide\n"),
        QStringLiteral("?\\u937??"),
    };
    for (const QString& texte : cas) {
        SCOPED_TRACE(texte.toStdString());
        const QByteArray rtf = Rtf(texte);
        EXPECT_TRUE(SeptBits(rtf)) << rtf.constData();
        EXPECT_TRUE(EstRTF(rtf));
        // Both readers must agree: LireTexteRiche sees the RTF signature and reads it as RTF.
        EXPECT_EQ(LireTexteRTF(rtf), texte);
        EXPECT_EQ(LireTexteRiche(rtf), texte);
    }
}

// The encodings chosen for each kind of character, and one paragraph per line.
TEST(Rtf, WritesWindows1252AsHexAndTheRestAsUnicode)
{
    const QByteArray rtf = Rtf(QStringLiteral("é€{}\\\tΩ😀\nB"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 Arial;}")) << rtf.constData();
    // Trace: é and € become their Windows-1252 bytes e9 and 80; the braces and backslash are
    // escaped; the tab becomes \tab; Ω is 937; and 😀 becomes its surrogates D83D and DE00 written
    // as signed 16-bit numbers, 55357−65536 = −10179 and 56832−65536 = −8704.
    EXPECT_TRUE(rtf.contains(" \\'e9\\'80\\{\\}\\\\\\tab \\u937?\\u-10179?\\u-8704?\\par\r\n")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\fs16 B\\par\r\n}")) << rtf.constData();
    // Two lines give exactly two paragraph ends.
    EXPECT_EQ(rtf.count("\\par\r\n"), 2);
}

// Colours, weights and sizes of the runs are kept (the parts list writes its
// headings in blue bold).
TEST(Rtf, KeepsTheFormatOfEachRun)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontPointSize(11);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("Fichier:"), f);
    QTextCharFormat g;
    g.setFontItalic(true);
    g.setFontUnderline(true);
    g.setFontStrikeOut(true);
    g.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral(" suite"), g);
    // The colour table starts with an empty entry for the default colour, then blue as 1 and red
    // as 2, in order of first use. Courier New becomes font 1, and 11 points is written as \fs22.
    const QByteArray rtf = EcrireRTF(d);
    EXPECT_TRUE(rtf.contains("{\\f1\\fnil\\fcharset0 Courier New;}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\plain\\f1\\fs22\\cf1\\b Fichier:")) << rtf.constData();
    // The control words end with a delimiting space, then comes the run's own leading space, hence
    // the two spaces.
    EXPECT_TRUE(rtf.contains("\\cf2\\i\\ul\\strike  suite")) << rtf.constData();
    // Reading keeps the text only; the formats are dropped.
    EXPECT_EQ(LireTexteRTF(rtf), u"Fichier: suite");
}

// Documents of other writers: their tables, pictures, information and
// marked destinations are no text; their escapes and fallbacks are read.
TEST(Rtf, ReadsTheTextOfOtherWriters)
{
    struct Cas
    {
        const char* Nom;
        QByteArray Rtf;
        QString Texte;
    };
    const std::vector<Cas> cas = {
        {"word processor",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Symbol;}}\r\n"
         "{\\colortbl ;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}\r\n"
         "{\\*\\generator Riched20 10.0;}{\\info{\\title Titre}{\\author Moi}}\\viewkind4\\uc1\r\n"
         "\\pard\\f0\\fs20 .op\\par\r\n\\cf1\\b .tran 1n\\b0  100n\\par\r\n}\r\n",
         QStringLiteral(".op\n.tran 1n 100n")},
        {"escapes and specials",
         "{\\rtf1 a\\'e9\\'80\\~b\\_c\\-d\\emdash\\tab e\\line f\\\\\\{\\}\\ldblquote x\\rdblquote}",
         QStringLiteral("aé€\u00A0b\u2011cd\u2014\te\nf\\{}\u201Cx\u201D")},
        {"unicode with fallbacks", "{\\rtf1\\uc2 \\u937\\'4f\\'4dA{\\uc0\\u8364 B}\\u8364 ?? C\\u-3913 ??}",
         QStringLiteral("\u03A9A\u20ACB\u20AC C\uF0B7")},
        {"picture with binary data and a field",
         "{\\rtf1 x{\\pict\\wmetafile8\\bin4 }}{\\}y{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt lien}}z}",
         QStringLiteral("xylienz")},
        {"text after the document's end is not read", "{\\rtf1 fin}\\par reste", QStringLiteral("fin")},
        {"line ends of the file are layout", "{\\rtf1 a\r\nb\\\r\nc}", QStringLiteral("ab\nc")},
        {"huge and odd parameters",
         "{\\rtf1\\fs99999999999999999999 a\\u99999999999 b\\verylongcontrolwordthatgoesonandonandon c}",
         QStringLiteral("ac")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(LireTexteRTF(c.Rtf), c.Texte);
    }
}

// A damaged file never crashes the reader: every truncation of a document
// reads, and nesting beyond the limit is refused rather than followed.
TEST(Rtf, DamagedDocumentsAreReadSafely)
{
    const QByteArray rtf = Rtf(QStringLiteral("é{€}\\ Ω😀\n\tfin"));
    // Every prefix length from 0 up to the whole document is read without an exception.
    for (qsizetype n = 0; n <= rtf.size(); ++n)
        EXPECT_NO_THROW(LireTexteRTF(rtf.left(n))) << n;
    // Cut just before the first \par, the first line comes back without a newline.
    EXPECT_EQ(LireTexteRTF(rtf.left(rtf.indexOf("\\par\r\n"))), u"é{€}\\ Ω😀");
    EXPECT_EQ(LireTexteRTF("{\\rtf1 \\u"), QString());
    EXPECT_EQ(LireTexteRTF("{\\rtf1 a\\'"), u"a");
    // A single hex digit still counts: "4" gives U+0004.
    EXPECT_EQ(LireTexteRTF("{\\rtf1 a\\'4"), u"a\u0004");
    // \bin asks for more bytes than remain, so nothing after "a" is read.
    EXPECT_EQ(LireTexteRTF("{\\rtf1 a{\\pict\\bin2000 ab}}"), u"a");

    // Counting the outer brace, this is exactly ProfondeurMaxRTF deep and is still read; one more
    // brace throws EParserError.
    const QByteArray profond = "{\\rtf1 " + QByteArray(ProfondeurMaxRTF - 1, '{') + "x";
    EXPECT_EQ(LireTexteRTF(profond), u"x");
    EXPECT_THROW(LireTexteRTF(profond + "{"), EParserError);
}

// A file that is not RTF is plain text: by its byte-order mark, else
// Windows-1252; any line end, the last one adding no line.
TEST(Rtf, PlainTextByByteOrderMark)
{
    const QString texte = QStringLiteral(".op\n* €é Ω\n\n.end");
    struct Cas
    {
        const char* Nom;
        QByteArray Octets;
        QString Texte;
    };
    // The cases use CRLF with a final line end, LF, and lone CR. In the Windows-1252 case, bytes
    // 80 and E9 read as € and é, and Ω was already written as '?'. A mark before "{\rtf1" makes
    // the bytes plain text.
    const std::vector<Cas> cas = {
        {"UTF-16 LE", Utf16(QStringLiteral(".op\r\n* €é Ω\r\n\r\n.end\r\n"), false), texte},
        {"UTF-16 BE", Utf16(QStringLiteral(".op\n* €é Ω\n\n.end"), true), texte},
        {"UTF-8", "\xEF\xBB\xBF" + QStringLiteral(".op\r* €é Ω\r\r.end\r").toUtf8(), texte},
        {"Windows-1252", QByteArray(".op\r\n* \x80\xE9 ?\r\n\r\n.end\r\n"), QStringLiteral(".op\n* €é ?\n\n.end")},
        {"RTF behind a mark is text", "\xEF\xBB\xBF{\\rtf1 a}", QStringLiteral("{\\rtf1 a}")},
        {"empty", QByteArray(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // None of these counts as RTF, so LireTexteRiche decodes them as plain text.
        EXPECT_FALSE(EstRTF(c.Octets));
        EXPECT_EQ(LireTexteRiche(c.Octets), c.Texte);
    }
}

TEST(Rtf, Files)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("ampli.cos"));
    std::unique_ptr<QTextDocument> d(Document(QStringLiteral(".tran 1n\n.print v(2)")));
    // The file is written as RTF and read back to the same lines.
    EcrireFichierRTF(fichier, *d);
    EXPECT_EQ(LireFichierTexteRiche(fichier), u".tran 1n\n.print v(2)");

    // What cannot be read says why, in French.
    const auto cause = [](const QString& chemin) {
        // Only an EErreurFichier is caught; any other exception escapes the lambda and fails the
        // test.
        try {
            LireFichierTexteRiche(chemin);
        } catch (const EErreurFichier& e) {
            return e.Cause();
        }
        // A sentinel that matches no expected cause, so a read that wrongly succeeds fails the
        // comparison.
        return QStringLiteral("<aucune erreur>");
    };
    // The cause is a sentence, '\r', then the same reason RaisonPasUnFichier gives for the path.
    EXPECT_EQ(cause(dossier.filePath(QStringLiteral("absent.cos"))),
              u"Impossible de lire ce fichier.\rFichier ou dossier introuvable");
    EXPECT_EQ(cause(dossier.path()), u"Impossible de lire ce fichier.\rLe chemin désigne un dossier");
    // A device is refused by its kind, before any of it is read.
    EXPECT_EQ(cause(QStringLiteral("/dev/zero")), u"Impossible de lire ce fichier.\rCe n'est pas un fichier ordinaire");
    {
        // The scope closes the QFile, so the bytes are on disk before the read.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // With the outer brace, this nests past ProfondeurMaxRTF, so the parser's refusal comes
        // back as an EErreurFichier that names the file and says "imbriqué".
        f.write("{\\rtf1 " + QByteArray(ProfondeurMaxRTF + 1, '{'));
    }
    try {
        LireFichierTexteRiche(fichier);
        ADD_FAILURE() << "a document nested too deep was read";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), fichier);
        EXPECT_TRUE(e.Cause().contains(u"imbriqué")) << e.Cause().toStdString();
    }
    // Writing into a folder that does not exist raises an EErreurFichier.
    EXPECT_THROW(EcrireFichierRTF(dossier.filePath(QStringLiteral("absent/x.cos")), *d), EErreurFichier);
}
