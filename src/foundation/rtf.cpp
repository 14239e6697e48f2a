#include "foundation/rtf.h"

#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/raisonsysteme.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// --- Writing ---

/// The Windows-1252 byte of each character above 0x7F that the code page has.
const QHash<char16_t, uint8_t>& OctetsAnsi()
{
    // The table is built on first use and kept. If a byte decodes to a character that another byte
    // already gave, it overwrites that entry, since insert replaces.
    static const QHash<char16_t, uint8_t> table = [] {
        QHash<char16_t, uint8_t> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.insert(DepuisAnsi(QByteArray(1, char(b))).at(0).unicode(), uint8_t(b));
        return t;
    }();
    return table;
}

void AjouterHexa(QByteArray& sortie, uint8_t octet)
{
    static constexpr char chiffres[] = "0123456789abcdef";
    sortie += "\\'";
    sortie += chiffres[octet >> 4];
    sortie += chiffres[octet & 0xF];
}

/// The text as RTF text: the three reserved characters escaped, tabs and
/// line breaks as control words, everything beyond 7-bit ASCII as \'hh or \uN.
void AjouterTexte(QByteArray& sortie, QStringView texte)
{
    const QHash<char16_t, uint8_t>& ansi = OctetsAnsi();
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        // A backslash or a brace would otherwise start a control word or a group; a backslash
        // before it makes it text.
        if (u == u'\\' || u == u'{' || u == u'}') {
            sortie += '\\';
            sortie += char(u);
        } else if (u == u'\t') {
            sortie += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            sortie += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            sortie += char(u);
        } else if (u < 0x20) {
            AjouterHexa(sortie, uint8_t(u));
        } else if (const auto it = ansi.constFind(u); it != ansi.constEnd()) {
            AjouterHexa(sortie, it.value());
        } else {
            // \u takes a signed 16-bit number.
            sortie += "\\u";
            sortie += QByteArray::number(int(int16_t(u)));
            sortie += '?';
        }
    }
}

/// Index of a value in a table that grows as values are met.
template <class T>
int Indice(QList<T>& table, const T& valeur)
{
    // This is a linear search. The first value met keeps its index for the whole document.
    qsizetype i = table.indexOf(valeur);
    if (i < 0) {
        table.append(valeur);
        i = table.size() - 1;
    }
    return int(i);
}

/// Font size in half points, as \fs takes it.
int DemiPoints(const QFont& police)
{
    // A font set in pixels has no point size, so its pixel size is converted to points. A font
    // with neither size falls back to 12 points. The result is rounded to whole half points and
    // clamped.
    double points = police.pointSizeF();
    if (points <= 0 && police.pixelSize() > 0)
        points = police.pixelSize() * 0.75;
    if (points <= 0)
        points = 12;
    return int(std::clamp(std::lround(points * 2), 1L, 3276L));
}

// --- Reading ---

/// Windows-1252 decoding of every byte.
const std::array<QChar, 256>& CaracteresAnsi()
{
    // All 256 bytes are decoded in one call, once, so the reader only indexes an array for each
    // byte.
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t;
        QByteArray tous(256, '\0');
        for (int b = 0; b < 256; ++b)
            tous[b] = char(b);
        const QString texte = DepuisAnsi(tous);
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = texte.at(b);
        return t;
    }();
    return table;
}

/// Groups whose content is not text of the document, when they begin with
/// one of these words.
bool EstDestinationIgnoree(QByteArrayView mot)
{
    static constexpr const char* destinations[] = {
        "annotation",   "atnauthor",  "atnid",
        "author",       "background", "bkmkend",
        "bkmkstart",    "category",   "colortbl",
        "comment",      "company",    "datastore",
        "do",           "doccomm",    "factoidname",
        "filetbl",      "fldinst",    "fonttbl",
        "footer",       "footerf",    "footerl",
        "footerr",      "footnote",   "generator",
        "header",       "headerf",    "headerl",
        "headerr",      "info",       "keywords",
        "latentstyles", "listtext",   "listoverridetable",
        "listtable",    "nonshppict", "object",
        "operator",     "pgdsctbl",   "pict",
        "pntext",       "pntxta",     "pntxtb",
        "revtbl",       "rsidtbl",    "shp",
        "shpinst",      "stylesheet", "subject",
        "tc",           "template",   "themedata",
        "title",        "userprops",  "xe",
        "xmlnstbl",
    };
    // This is only consulted when the word is the first thing in its group (see `premier` in
    // LireTexteRTF).
    return std::any_of(std::begin(destinations), std::end(destinations),
                       [mot](const char* d) { return mot == QByteArrayView(d); });
}

/// The character a control word stands for, 0 for none.
char16_t CaractereDuMot(QByteArrayView mot)
{
    struct TMot
    {
        const char* Mot;
        char16_t Car;
    };
    // Paragraph, line and row ends all give a newline, and tab and cell give a tab, so tables read
    // as tab-separated lines.
    static constexpr TMot mots[] = {
        {"par", u'\n'},         {"line", u'\n'},        {"row", u'\n'},           {"tab", u'\t'},
        {"cell", u'\t'},        {"emdash", u'\u2014'},  {"endash", u'\u2013'},    {"bullet", u'\u2022'},
        {"lquote", u'\u2018'},  {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
        {"emspace", u'\u2003'}, {"enspace", u'\u2002'}, {"qmspace", u'\u2005'},
    };
    for (const TMot& m : mots)
        if (mot == QByteArrayView(m.Mot))
            return m.Car;
    return 0;
}

bool EstLettre(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
}

int ValeurHexa(char c)
{
    if (EstChiffre(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Drops the end of the last line.
QString SansFinDerniereLigne(QString texte)
{
    // Only one newline is dropped: the one from the \par ending the last paragraph, or from the
    // file's final line end.
    if (texte.endsWith(u'\n'))
        texte.chop(1);
    return texte;
}

}  // namespace

QByteArray EcrireRTF(const QTextDocument& document)
{
    // The default family becomes entry 0 of the font table, which \deff0 in the header names as
    // the default.
    const QFont parDefaut = document.defaultFont();
    QStringList polices{parDefaut.family()};
    // Colours are numbered from 1 in the body, because entry 0 of \colortbl is the empty one
    // written before the first ';'.
    QList<QRgb> couleurs;
    QByteArray corps;

    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        // \pard resets the paragraph properties, so an alignment never carries over from the
        // previous block. Left alignment writes nothing.
        corps += "\\pard";
        const Qt::Alignment alignement = bloc.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignement & Qt::AlignHCenter)
            corps += "\\qc";
        else if (alignement & Qt::AlignRight)
            corps += "\\qr";
        else if (alignement & Qt::AlignJustify)
            corps += "\\qj";

        auto run = [&](const QTextCharFormat& format, QStringView texte) {
            // Properties the fragment leaves unset are taken from the document's default font.
            const QFont police = format.font().resolve(parDefaut);
            // \plain resets every character property, so each run states its whole format and
            // needs no enclosing group.
            corps += "\\plain\\f";
            corps += QByteArray::number(Indice(polices, police.family()));
            corps += "\\fs";
            corps += QByteArray::number(DemiPoints(police));
            if (format.foreground().style() != Qt::NoBrush) {
                corps += "\\cf";
                // Alpha is forced to opaque so that colours differing only in alpha share one
                // table entry, since the table keeps only red, green and blue.
                corps += QByteArray::number(Indice(couleurs, format.foreground().color().rgb() | 0xFF000000u) + 1);
            }
            if (police.bold())
                corps += "\\b";
            if (police.italic())
                corps += "\\i";
            if (police.underline())
                corps += "\\ul";
            if (police.strikeOut())
                corps += "\\strike";
            // This space ends the last control word, so text beginning with a letter or digit is
            // not read as part of that word.
            corps += ' ';
            AjouterTexte(corps, texte);
        };

        bool vide = true;
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            vide = false;
            run(fragment.charFormat(), fragment.text());
        }
        // An empty paragraph keeps its size, so the lines keep their height.
        if (vide)
            run(bloc.charFormat(), QStringView());
        // Each paragraph ends with \par and a CRLF; readers take the CRLF as layout, not text.
        corps += "\\par\r\n";
    }

    // The header is assembled last because the font and colour tables are only complete once the
    // body has been written.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < polices.size(); ++i) {
        rtf += "{\\f";
        rtf += QByteArray::number(i);
        rtf += "\\fnil\\fcharset0 ";
        // ";" ends a name in the table and cannot be escaped.
        AjouterTexte(rtf, QString(polices[i]).remove(u';'));
        rtf += ";}";
    }
    rtf += "}\r\n";
    // The colour table is omitted when no run set a foreground, since no \cf then refers to it.
    if (!couleurs.isEmpty()) {
        rtf += "{\\colortbl ;";
        for (const QRgb c : couleurs) {
            rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                   + QByteArray::number(qBlue(c)) + ';';
        }
        rtf += "}\r\n";
    }
    rtf += "\\viewkind4\r\n";
    rtf += corps;
    rtf += "}\r\n";
    return rtf;
}

bool EstRTF(const QByteArray& octets)
{
    // Only the opening of the first group is checked; the rest is left to the reader.
    return octets.startsWith("{\\rtf");
}

QString LireTexteRTF(const QByteArray& rtf)
{
    struct TGroupe
    {
        bool Ignorer = false;  ///< a destination: nothing in it is text
        int Uc = 1;            ///< characters of the fallback after \uN
    };
    const std::array<QChar, 256>& ansi = CaracteresAnsi();
    std::vector<TGroupe> pile;
    TGroupe groupe;
    QString texte;
    int aSauter = 0;           // fallback characters of the last \uN still to skip
    bool debutGroupe = false;  // nothing read yet in the group just opened
    const char* p = rtf.constData();
    const qsizetype n = rtf.size();
    qsizetype i = 0;

    auto emettre = [&](QChar c) {
        if (groupe.Ignorer)
            return;
        if (aSauter > 0) {
            --aSauter;
            return;
        }
        texte += c;
    };

    while (i < n) {
        const char c = p[i];
        if (c == '{') {
            // The depth is bounded so that a file of nested braces cannot grow the stack without
            // limit. LireFichierTexteRiche attaches the file's name to this error.
            if (qsizetype(pile.size()) >= ProfondeurMaxRTF)
                throw EParserError(
                    QStringLiteral("Document RTF trop imbriqué (plus de %1 niveaux).").arg(ProfondeurMaxRTF));
            pile.push_back(groupe);
            aSauter = 0;
            debutGroupe = true;
            ++i;
            continue;
        }
        if (c == '}') {
            ++i;
            // A '}' with no open group ends the reading. So does closing the outermost group, and
            // nothing after it is read.
            if (pile.empty())
                break;
            groupe = pile.back();
            pile.pop_back();
            aSauter = 0;
            debutGroupe = false;
            if (pile.empty())
                break;  // the document's group is closed
            continue;
        }
        if (c != '\\') {
            ++i;
            debutGroupe = false;
            // Line ends are layout of the file; other control bytes are no text.
            if (uint8_t(c) >= 0x20 || c == '\t')
                emettre(ansi[uint8_t(c)]);
            continue;
        }

        ++i;
        if (i >= n)
            break;
        const char d = p[i];
        if (EstLettre(d)) {
            const qsizetype debut = i;
            // A word keeps at most 32 letters; any further letters are skipped without starting a
            // new word.
            while (i < n && EstLettre(p[i]) && i - debut < 32)
                ++i;
            const QByteArrayView mot(p + debut, i - debut);
            while (i < n && EstLettre(p[i]))  // a word too long to mean anything
                ++i;
            bool negatif = false;
            if (i + 1 < n && p[i] == '-' && EstChiffre(p[i + 1])) {
                negatif = true;
                ++i;
            }
            long long valeur = 0;
            bool avecValeur = false;
            while (i < n && EstChiffre(p[i])) {
                avecValeur = true;
                // The number stops growing once it passes INT_MAX and is then capped, so a long
                // run of digits cannot overflow.
                if (valeur <= INT_MAX)
                    valeur = valeur * 10 + (p[i] - '0');
                ++i;
            }
            valeur = std::min<long long>(valeur, INT_MAX);
            if (negatif)
                valeur = -valeur;
            // One space after a control word is its delimiter, not text.
            if (i < n && p[i] == ' ')
                ++i;
            // Whether the word is the first thing in its group decides whether it can name a
            // destination.
            const bool premier = debutGroupe;
            debutGroupe = false;

            // \bin is handled before the ignored-group test, so its bytes are skipped even inside
            // a destination. Otherwise a brace among those bytes would change the depth.
            if (mot == "bin") {
                // Binary data: its bytes are no RTF.
                if (avecValeur && valeur > 0)
                    i += std::min<qsizetype>(qsizetype(valeur), n - i);
            } else if (groupe.Ignorer) {
                continue;
            } else if (premier && EstDestinationIgnoree(mot)) {
                // The flag lives in `groupe`, so it lasts until the matching '}' restores the
                // parent's state.
                groupe.Ignorer = true;
            } else if (mot == "uc") {
                if (avecValeur)
                    groupe.Uc = int(std::clamp<long long>(valeur, 0, 16));
            } else if (mot == "u") {
                // A number no 16-bit unit can be is no character, but its
                // fallback is still one.
                if (avecValeur && valeur >= -32768 && valeur <= 65535)
                    texte += QChar(char16_t(uint16_t(valeur)));
                aSauter = groupe.Uc;
            } else if (aSauter > 0) {
                --aSauter;
            } else if (const char16_t car = CaractereDuMot(mot); car != 0) {
                texte += QChar(car);
            }
            continue;
        }

        ++i;
        debutGroupe = false;
        switch (d) {
        case '\'': {
            int octet = 0;
            int chiffres = 0;
            // At most two hex digits are read. \'e with a single digit still gives a byte, and \'
            // with no digit gives nothing.
            while (chiffres < 2 && i < n && ValeurHexa(p[i]) >= 0) {
                octet = octet * 16 + ValeurHexa(p[i]);
                ++i;
                ++chiffres;
            }
            if (chiffres > 0)
                emettre(ansi[size_t(octet)]);
            break;
        }
        case '\\':
        case '{':
        case '}':
            emettre(QChar::fromLatin1(d));
            break;
        case '~':
            emettre(QChar(QChar::Nbsp));
            break;
        case '_':
            emettre(QChar(u'\u2011'));
            break;
        // A backslash before a line end stands for a paragraph end.
        case '\r':
        case '\n':
            emettre(QChar(u'\n'));
            break;
        // \* marks a destination the reader may not know, so the whole group is skipped.
        case '*':
            groupe.Ignorer = true;
            break;
        default:
            // Optional hyphen and the other symbols: no text, but one
            // character of a fallback.
            if (aSauter > 0)
                --aSauter;
            break;
        }
    }
    // The newline from the last \par is dropped, so a single paragraph reads back without a line
    // end.
    return SansFinDerniereLigne(texte);
}

QString LireTexteRiche(const QByteArray& octets)
{
    // RTF is recognised only by its opening. Anything else is decoded as a text file and its CRLF
    // and CR line ends become \n, so both paths return text of the same shape.
    if (EstRTF(octets))
        return LireTexteRTF(octets);
    QString texte = DecoderFichierTexte(octets);
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    return SansFinDerniereLigne(texte);
}

QString LireFichierTexteRiche(const QString& fichier)
{
    // A missing path, a folder or a device is refused before any reading, with the reason tied to
    // the file.
    if (const QString raison = RaisonPasUnFichier(fichier); !raison.isEmpty())
        throw EErreurFichier(fichier, 0, CauseLecture(raison));
    const QByteArray octets = LireFichierEntier(fichier);
    try {
        return LireTexteRiche(octets);
    } catch (const EParserError& e) {
        // A parse error is rethrown with the file's name attached.
        throw EErreurFichier(fichier, 0, e.Message());
    }
}

void EcrireFichierRTF(const QString& fichier, const QTextDocument& document)
{
    // The whole RTF is built in memory first, then handed in one piece to EcrireFichierAtomique.
    EcrireFichierAtomique(fichier, EcrireRTF(document));
}
