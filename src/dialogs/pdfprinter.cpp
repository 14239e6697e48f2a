/*
 * Builds PDF documents in memory, finishes them through libqpdf, and reads and writes the writer's
 * settings. BeginDoc opens a QPdfWriter on an in-memory buffer, StartPage sizes each page and
 * begins the one painter on the first page, and EndDoc ends the painter, passes the bytes to
 * Finaliser and writes the result in one go. FDoc holds all of a document's state between those
 * calls. Finaliser rereads the bytes with libqpdf, mends the ToUnicode maps of the symbol fonts,
 * fills the info dictionary and applies encryption; TexteSignesFichierPdf does the same mending to
 * a PDF already on disk. The settings functions map each field to a dialog-state key and keep both
 * passwords in the secret store instead of the file.
 */
#include "dialogs/pdfprinter.h"

#include "foundation/coffresecrets.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/policesymbole.h"
#include "foundation/raisonsysteme.h"
#include "foundation/soft.h"
#include "foundation/version.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QUrl>

// libqpdf's own smart pointers are not used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <set>
#include <vector>

// The state of one document being made. Members are destroyed in reverse order, so the painter
// goes before the writer, and the writer before the buffer it writes into.
struct TWPPDFPrinter::TDocument
{
    // Receives every byte QPdfWriter produces; nothing reaches the disk until EndDoc.
    QBuffer Tampon;
    std::unique_ptr<QPdfWriter> Writer;
    QPainter Painter;
    // Set once the first page has begun the painter; later pages call newPage instead.
    bool Pages = false;
};

TWPPDFPrinter::TWPPDFPrinter() = default;

// Destroying a printer in the middle of a document drops the document without writing anything.
TWPPDFPrinter::~TWPPDFPrinter()
{
    Abort();
}

QString TWPPDFPrinter::Producteur()
{
    return NomLogiciel(TSoft::DV) + QStringLiteral(" / ") + TexteVersion(VersionLogiciel);
}

// Any earlier document is dropped first. Under any nonzero PDFAMode the version is always A-1b and
// the XMP packet is built here from Info as it stands now, so Info must be set before BeginDoc.
void TWPPDFPrinter::BeginDoc()
{
    Abort();
    FDoc = std::make_unique<TDocument>();
    FDoc->Tampon.open(QIODevice::WriteOnly);
    FDoc->Writer = std::make_unique<QPdfWriter>(&FDoc->Tampon);
    QPdfWriter& w = *FDoc->Writer;
    if (PDFAMode != 0) {
        w.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        w.setDocumentXmpMetadata(MetadonneesXmp());
    }
    // Creator gets the user's "Producer" field; Finaliser writes the real producer later.
    w.setTitle(Info.Title);
    w.setCreator(Info.Producer);
}

// Converts dots to millimetres: 2100 x 2970 dots at 254 dpi give 2100*25.4/254 = 210 mm by 297 mm.
// A zero or negative ARes is taken as 254, and a call without BeginDoc begins a document itself.
void TWPPDFPrinter::StartPage(int AWidth, int AHeight, int ARes)
{
    if (!FDoc)
        BeginDoc();
    QPdfWriter& w = *FDoc->Writer;
    const double res = ARes > 0 ? ARes : 254;
    const QPageSize taille(QSizeF(AWidth * 25.4 / res, AHeight * 25.4 / res), QPageSize::Millimeter);
    // Each page has its own size, set before the page starts.
    w.setPageLayout(QPageLayout(taille, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!FDoc->Pages) {
        // The resolution holds for the whole document: set before painting.
        w.setResolution(int(res));
        FDoc->Pages = true;
        // If the painter cannot begin, FDoc stays in place; Abort or the next BeginDoc clears it.
        if (!FDoc->Painter.begin(&w))
            throw EErreurFichier(FileName, 0, QStringLiteral("Impossible de créer le document PDF."));
    } else {
        w.newPage();
    }
}

// Before any StartPage this begins a document but returns a painter that is not yet active; it
// only paints from the first page on.
QPainter& TWPPDFPrinter::Canvas()
{
    if (!FDoc)
        BeginDoc();
    return FDoc->Painter;
}

// Nothing to do: the next StartPage opens the following page and EndDoc closes the last one.
void TWPPDFPrinter::EndPage()
{
}

bool TWPPDFPrinter::Printing() const
{
    return FDoc != nullptr;
}

void TWPPDFPrinter::Abort()
{
    if (!FDoc)
        return;
    if (FDoc->Painter.isActive())
        FDoc->Painter.end();
    FDoc.reset();
}

// FDoc is moved out first, so Printing() is false from here on whether or not a later step throws.
// A throw from Finaliser or from the write leaves the document dropped and nothing written.
void TWPPDFPrinter::EndDoc()
{
    if (!FDoc)
        return;
    std::unique_ptr<TDocument> doc = std::move(FDoc);
    // Ending the painter completes the PDF in Tampon; the writer is released before the bytes are
    // read.
    if (doc->Painter.isActive())
        doc->Painter.end();
    doc->Writer.reset();
    const QByteArray pdf = Finaliser(doc->Tampon.data(), FileName);
    doc.reset();
    // The desktop is asked to open the file only once it has been written, by its absolute path.
    EcrireFichierAtomique(FileName, pdf);
    if (AutoLaunch)
        ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()));
}

namespace {

QString EchapperXml(QString t)
{
    // '&' goes first so the entities the later steps add are not escaped twice; the result fits
    // both element text and double-quoted attributes.
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    t.replace(u'"', QStringLiteral("&quot;"));
    t.replace(u'\'', QStringLiteral("&apos;"));
    return t;
}

std::string Utf8(const QString& t)
{
    return t.toUtf8().toStdString();
}

/// A random owner password: without one, any reader would have every right.
QString MotDePasseAleatoire()
{
    QString t;
    // Four 64-bit values from the system generator, each in unpadded hex, so the password has up
    // to 64 digits.
    for (int i = 0; i < 4; ++i)
        t += QString::number(QRandomGenerator::system()->generate64(), 16);
    return t;
}

}  // namespace

namespace {

// The text layer of a PDF is each font's ToUnicode map: the characters each
// glyph stands for. Qt writes it from the font's own table read backwards,
// keeping the lowest character of a glyph; the symbol fonts give the glyph of
// the Ohm sign to U+00A3 as well as to U+03A9 (and so on), so their map says
// "£" where the page shows the Ohm sign, whatever character was drawn. The
// map of those fonts is mended after Qt; the page itself is not touched.

/// A code of a ToUnicode map, its hex digits, and the UTF-16 text it gives.
struct TCodeTexte
{
    // Uppercase hex digits without brackets, as wide as the source token.
    QByteArray Code;
    // One or more UTF-16 units.
    std::vector<char16_t> Texte;
};

/// The hex strings and brackets of a block of a map; nothing when the block
/// holds anything else (a map this reader does not know is left alone).
std::optional<std::vector<QByteArray>> JetonsBloc(const QByteArray& ABloc)
{
    // Each hex token keeps its opening '<' but not its '>', with its digits uppercased and inner
    // blanks dropped: "<00 4a>" gives "<004A". Any other character, a keyword or an unclosed '<'
    // makes the whole block unreadable.
    std::vector<QByteArray> jetons;
    for (qsizetype i = 0; i < ABloc.size();) {
        const char c = ABloc[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0') {
            ++i;
        } else if (c == '[' || c == ']') {
            jetons.emplace_back(1, c);
            ++i;
        } else if (c == '<') {
            const qsizetype fin = ABloc.indexOf('>', i);
            if (fin < 0)
                return std::nullopt;
            QByteArray hex("<");
            for (qsizetype k = i + 1; k < fin; ++k) {
                const char h = ABloc[k];
                if (std::isxdigit(static_cast<unsigned char>(h)))
                    hex += char(std::toupper(static_cast<unsigned char>(h)));
                else if (!std::isspace(static_cast<unsigned char>(h)))
                    return std::nullopt;
            }
            jetons.push_back(hex);
            i = fin + 1;
        } else {
            return std::nullopt;
        }
    }
    return jetons;
}

/// A destination text: UTF-16 big-endian in hex, four digits a unit.
std::optional<std::vector<char16_t>> TexteHex(const QByteArray& AJeton)
{
    // The token's '<' is dropped: "<03A900B5" gives the units 0x03A9 and 0x00B5, while three or
    // five digits give nothing.
    const QByteArray hex = AJeton.mid(1);
    if (!AJeton.startsWith('<') || hex.isEmpty() || hex.size() % 4 != 0)
        return std::nullopt;
    std::vector<char16_t> texte;
    for (qsizetype i = 0; i < hex.size(); i += 4)
        texte.push_back(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
    return texte;
}

/// The entries of a "beginbfchar" (ARange false) or "beginbfrange" block,
/// one per code.
std::optional<std::vector<TCodeTexte>> EntreesBloc(const QByteArray& ABloc, bool ARange)
{
    const std::optional<std::vector<QByteArray>> jetons = JetonsBloc(ABloc);
    if (!jetons)
        return std::nullopt;
    const std::vector<QByteArray>& j = *jetons;
    // A source code: one to four bytes.
    const auto code = [](const QByteArray& t) {
        // The token size counts the '<': sizes 3, 5, 7 and 9 are 2, 4, 6 or 8 digits.
        return t.startsWith('<') && t.size() >= 3 && t.size() <= 9 && (t.size() - 1) % 2 == 0;
    };
    std::vector<TCodeTexte> entrees;
    size_t i = 0;
    while (i < j.size()) {
        // A bfchar entry is a code token followed by its text token; a token left over makes the
        // block fail.
        if (!ARange) {
            if (i + 1 >= j.size() || !code(j[i]))
                return std::nullopt;
            const auto texte = TexteHex(j[i + 1]);
            if (!texte)
                return std::nullopt;
            entrees.push_back({j[i].mid(1), *texte});
            i += 2;
            continue;
        }
        // A range needs both ends at the same width, plus a third token that is either a text or
        // an opening '['.
        if (i + 2 >= j.size() || !code(j[i]) || !code(j[i + 1]) || j[i].size() != j[i + 1].size())
            return std::nullopt;
        const int chiffres = int(j[i].size() - 1);
        const uint debut = j[i].mid(1).toUInt(nullptr, 16);
        const uint fin = j[i + 1].mid(1).toUInt(nullptr, 16);
        // A range changes only its last byte: 256 codes at most.
        if (fin < debut || fin - debut > 0xFF)
            return std::nullopt;
        // Codes are rebuilt at the width of the ends: with four digits, 0x21 gives "0021".
        const auto hex = [chiffres](uint c) {
            return QByteArray::number(c, 16).toUpper().rightJustified(chiffres, '0');
        };
        // Array form gives one text per code, then ']': "<20> <21> [<0041> <0042>]" maps 20 to
        // 0041 and 21 to 0042.
        if (j[i + 2] == "[") {
            size_t k = i + 3;
            for (uint n = 0; n <= fin - debut; ++n, ++k) {
                const auto texte = k < j.size() ? TexteHex(j[k]) : std::nullopt;
                if (!texte)
                    return std::nullopt;
                entrees.push_back({hex(debut + n), *texte});
            }
            if (k >= j.size() || j[k] != "]")
                return std::nullopt;
            i = k + 1;
        } else {
            // Single-text form: "<20> <22> <0041>" maps 20, 21 and 22 to 0041, 0042 and 0043.
            auto texte = TexteHex(j[i + 2]);
            if (!texte)
                return std::nullopt;
            // The last unit goes up by one from code to code.
            for (uint n = 0; n <= fin - debut; ++n, ++texte->back())
                entrees.push_back({hex(debut + n), *texte});
            i += 3;
        }
    }
    return entrees;
}

/// The ToUnicode map ACmap with every code that gives a character the symbol
/// fonts draw as a sign giving that sign (SignePoliceSymbole); empty when
/// nothing changes or the map is not one this reader knows.
QByteArray CmapSignes(const QByteArray& ACmap)
{
    QByteArray sortie;
    bool change = false;
    qsizetype pos = 0;
    // Each pass handles whichever bfchar or bfrange block comes first after pos; text between
    // blocks is copied as it stands.
    for (;;) {
        const qsizetype car = ACmap.indexOf("beginbfchar", pos);
        const qsizetype plage = ACmap.indexOf("beginbfrange", pos);
        if (car < 0 && plage < 0) {
            sortie += ACmap.mid(pos);
            break;
        }
        const bool range = car < 0 || (plage >= 0 && plage < car);
        const qsizetype debut = range ? plage : car;
        const QByteArray motDebut = range ? "beginbfrange" : "beginbfchar";
        const QByteArray motFin = range ? "endbfrange" : "endbfchar";
        const qsizetype fin = ACmap.indexOf(motFin, debut);
        // A block without its end word makes the map unreadable, so the map stays as it was.
        if (fin < 0)
            return {};
        // The block's count before its first word.
        qsizetype compte = debut;
        // Found by stepping back over blanks and then over digits: in "2 beginbfrange", compte
        // ends on the '2'.
        while (compte > pos && std::isspace(static_cast<unsigned char>(ACmap[compte - 1])))
            --compte;
        while (compte > pos && std::isdigit(static_cast<unsigned char>(ACmap[compte - 1])))
            --compte;
        const qsizetype apres = fin + motFin.size();
        std::optional<std::vector<TCodeTexte>> entrees = EntreesBloc(ACmap.mid(debut + motDebut.size(),
                                                                               fin - debut - motDebut.size()),
                                                                     range);
        if (!entrees)
            return {};
        bool changeBloc = false;
        for (TCodeTexte& e : *entrees) {
            // Only one-unit texts are looked up; texts of two or more units stay as they are.
            if (e.Texte.size() != 1)
                continue;
            const char16_t signe = SignePoliceSymbole(e.Texte[0]);
            if (signe != e.Texte[0]) {
                e.Texte[0] = signe;
                changeBloc = true;
            }
        }
        // An unchanged block is copied with its count and its words; in a changed one the old
        // count is replaced by the new blocks' own counts.
        if (!changeBloc) {
            sortie += ACmap.mid(pos, apres - pos);
        } else {
            // Written again as single codes, a hundred a block at most.
            sortie += ACmap.mid(pos, compte - pos);
            // For example, 250 entries become blocks of 100, 100 and 50, each with its own count
            // and words.
            for (size_t n = 0; n < entrees->size(); n += 100) {
                const size_t nb = std::min<size_t>(100, entrees->size() - n);
                if (n > 0)
                    sortie += '\n';
                sortie += QByteArray::number(qulonglong(nb)) + " beginbfchar\n";
                for (size_t k = n; k < n + nb; ++k) {
                    const TCodeTexte& e = (*entrees)[k];
                    sortie += '<' + e.Code + "> <";
                    for (const char16_t u : e.Texte)
                        sortie += QByteArray::number(uint(u), 16).toUpper().rightJustified(4, '0');
                    sortie += ">\n";
                }
                sortie += "endbfchar";
            }
            change = true;
        }
        pos = apres;
    }
    // A map in which no block changed gives empty, which the caller takes as "leave the stream
    // alone".
    return change ? sortie : QByteArray();
}

/// True for a font of the PDF that is a symbol font, its name behind a
/// subset's tag ("ABCDEF+") or not.
bool PoliceSymbolePdf(QPDFObjectHandle APolice)
{
    // Only font dictionaries with a name in /BaseFont qualify.
    if (!APolice.isDictionary() || !APolice.getKey("/Type").isNameAndEquals("/Font"))
        return false;
    QPDFObjectHandle base = APolice.getKey("/BaseFont");
    if (!base.isName())
        return false;
    // The name loses its '/' and any tag of six capitals and '+': "/ABCDEF+Nom" is checked as
    // "Nom".
    std::string nom = base.getName().substr(1);
    if (nom.size() > 7 && nom[6] == '+'
        && std::all_of(nom.begin(), nom.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
        nom.erase(0, 7);
    return NomPostScriptPoliceSymbole(nom);
}

/// Mends the ToUnicode maps of the symbol fonts of APdf; true when one
/// changed.
bool TexteSignes(QPDF& APdf)
{
    bool change = false;
    std::set<QPDFObjGen> vues;
    for (QPDFObjectHandle objet : APdf.getAllObjects()) {
        if (!PoliceSymbolePdf(objet))
            continue;
        QPDFObjectHandle carte = objet.getKey("/ToUnicode");
        // A map shared by several fonts is mended once.
        if (!carte.isStream() || !vues.insert(carte.getObjGen()).second)
            continue;
        // The stream is read with its filters decoded, and the new bytes replace it with no
        // filter.
        const std::shared_ptr<Buffer> donnees = carte.getStreamData(qpdf_dl_generalized);
        const QByteArray nouvelle = CmapSignes(
            QByteArray(reinterpret_cast<const char*>(donnees->getBuffer()), qsizetype(donnees->getSize())));
        if (nouvelle.isEmpty())
            continue;
        carte.replaceStreamData(nouvelle.toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        change = true;
    }
    return change;
}

}  // namespace

void TexteSignesFichierPdf(const QString& AFichier)
{
    QFile f(AFichier);
    // A file that cannot be opened is left as it is, without an error.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray octets = f.readAll();
    f.close();
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document", octets.constData(), size_t(octets.size()));
        // When nothing changed, the file is not rewritten, so it stays byte for byte.
        if (!TexteSignes(pdf))
            return;
        QPDFWriter w(pdf);
        w.setOutputMemory();
        w.write();
        const std::shared_ptr<Buffer> sortie = w.getBufferSharedPointer();
        EcrireFichierAtomique(AFichier, QByteArray(reinterpret_cast<const char*>(sortie->getBuffer()),
                                                   qsizetype(sortie->getSize())));
    } catch (const std::exception&) {
        // libqpdf's failures and the write's (EErreurFichier): the file stays
        // as Qt wrote it, its page right, only its text layer saying the
        // characters the document holds.
    }
}

QByteArray TWPPDFPrinter::MetadonneesXmp() const
{
    // The date is in UTC with a Z and serves as both the creation and the modification date.
    // Title, author and subject appear only when not empty, the producer always, and each value is
    // escaped for XML.
    const QString date = Info.Date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    QString x = QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                               "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                               "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n");
    if (!Info.Title.isEmpty())
        x += QStringLiteral(
                 "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
                 .arg(EchapperXml(Info.Title));
    if (!Info.Author.isEmpty())
        x += QStringLiteral("      <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                 .arg(EchapperXml(Info.Author));
    if (!Info.Subject.isEmpty())
        x +=
            QStringLiteral(
                "      <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:description>\n")
                .arg(EchapperXml(Info.Subject));
    x += QStringLiteral("    </rdf:Description>\n");
    x += QStringLiteral("    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" "
                        "%1xmp:CreateDate=\"%2\" xmp:ModifyDate=\"%2\"/>\n")
             .arg(Info.Producer.isEmpty() ? QString()
                                          : QStringLiteral("xmp:CreatorTool=\"%1\" ").arg(EchapperXml(Info.Producer)),
                  date);
    x += QStringLiteral("    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" "
                        "pdf:Producer=\"%1\"%2/>\n")
             .arg(EchapperXml(Producteur()),
                  Info.Keywords.isEmpty() ? QString()
                                          : QStringLiteral(" pdf:Keywords=\"%1\"").arg(EchapperXml(Info.Keywords)));
    // The identification, part 1 and conformance B, matches the A-1b version that BeginDoc sets.
    x += QStringLiteral("    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" "
                        "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
                        "  </rdf:RDF>\n"
                        "</x:xmpmeta>\n"
                        "<?xpacket end='w'?>");
    return x.toUtf8();
}

QByteArray TWPPDFPrinter::Finaliser(const QByteArray& APdf, const QString& AFichier) const
{
    // Runs on every document, PDF/A or not: the symbol fonts' maps are mended first, then the info
    // dictionary is made to agree with Info.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document", APdf.constData(), size_t(APdf.size()));
        TexteSignes(pdf);
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // Qt's output may lack an info dictionary; one is made and hung on the trailer.
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        // An empty value removes its key, so the dictionary carries no empty entries and matches
        // the XMP packet, which also leaves them out.
        const auto texte = [&](const char* cle, const QString& valeur) {
            if (valeur.isEmpty())
                info.removeKey(cle);
            else
                info.replaceKey(cle, QPDFObjectHandle::newUnicodeString(Utf8(valeur)));
        };
        texte("/Title", Info.Title);
        texte("/Author", Info.Author);
        texte("/Subject", Info.Subject);
        texte("/Keywords", Info.Keywords);
        texte("/Creator", Info.Producer);
        texte("/Producer", Producteur());
        // PDF date form: "D:", fourteen digits of UTC time, then "Z".
        texte("/CreationDate", Info.Date.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")));

        QPDFWriter w(pdf);
        w.setOutputMemory();
        // Qt compresses the pages itself; the metadata of a PDF/A file stays
        // unfiltered, as PDF/A asks.
        if (PDFAMode != 0)
            w.setCompressStreams(false);
        // PDF/A forbids encryption: a PDF/A file is never encrypted.
        if ((Encryption & wpEncryptFile) && PDFAMode == 0) {
            // An empty owner password is replaced by a random one, so owner rights stay out of
            // reach even without a user password.
            const QString proprietaire = OwnerPassword.isEmpty() ? MotDePasseAleatoire() : OwnerPassword;
            const bool imprimer = Encryption & wpEnablePrinting;
            const bool changer = Encryption & wpEnableChanging;
            const bool copier = Encryption & wpEnableCopying;
            const bool formulaires = Encryption & wpEnableForms;
            const qpdf_r3_print_e impression = imprimer ? qpdf_r3p_full : qpdf_r3p_none;
            // Security 1 writes revision 6 (AES-256, UTF-8 passwords); any other value writes
            // revision 4 with AES on and passwords converted to PDFDocEncoding. Copying maps to
            // extraction, changing to assembly and other modification, forms to annotation and
            // form filling; accessibility and metadata encryption are always on.
            if (Security == 1) {
                w.setR6EncryptionParameters(Utf8(UserPassword).c_str(), Utf8(proprietaire).c_str(), true, copier,
                                            changer, formulaires, formulaires, changer, impression, true);
            } else {
                const std::string u = QUtil::utf8_to_pdf_doc(Utf8(UserPassword));
                const std::string o = QUtil::utf8_to_pdf_doc(Utf8(proprietaire));
                w.setR4EncryptionParametersInsecure(u.c_str(), o.c_str(), true, copier, changer, formulaires,
                                                    formulaires, changer, impression, true, true);
            }
        }
        w.write();
        const std::shared_ptr<Buffer> sortie = w.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(sortie->getBuffer()), qsizetype(sortie->getSize()));
    } catch (const std::exception& e) {
        // Every libqpdf failure becomes a file error naming AFichier, with the reason after a
        // '\r'.
        throw EErreurFichier(AFichier, 0, QStringLiteral("Impossible de créer le document PDF.\r") + RaisonErreur(e));
    }
}

// ---- the settings ----

QString NomSecretPDF(const QString& ASection, const QString& ACle)
{
    // "WP-PDF" and "enc2" give "WP-PDF/enc2", so each section keeps its own passwords.
    return ASection + u'/' + ACle;
}

namespace {

/// A password of the section: from the secret store, or, still in the file
/// from an older version, moved from there to the store.
QString LireMotDePasse(TIniFile& ini, const QString& section, const QString& cle)
{
    const QString ancien = ini.ReadString(section, cle, QString());
    // An empty key in the file means the store is the source; when no secret is stored the result
    // is empty.
    if (ancien.isEmpty())
        return LireSecret(NomSecretPDF(section, cle)).value_or(QString());
    // The store is written before the file is cleared, so a failure to clear the file never loses
    // the password.
    EcrireSecret(NomSecretPDF(section, cle), ancien);
    try {
        ini.WriteString(section, cle, QString());
    } catch (const EErreurFichier&) {
        // A read-only file keeps it; nothing more can be done from here.
    }
    return ancien;
}

void EcrireMotDePasse(const QString& section, const QString& cle, const QString& valeur)
{
    // An empty password removes the stored one instead of storing an empty string.
    if (valeur.isEmpty())
        EffacerSecret(NomSecretPDF(section, cle));
    else
        EcrireSecret(NomSecretPDF(section, cle), valeur);
}

}  // namespace

void LireOptionsPDF(const QString& AFichierIni, const QString& ASection, TWPPDFPrinter& APDF)
{
    TIniFile ini(AFichierIni);
    const QString& s = ASection;
    // Without the section only these three fields change; every other field keeps what APDF held.
    if (!ini.SectionExists(s)) {
        APDF.Compression = 3;
        APDF.FontMode = 0;
        APDF.Modes = 0;
        return;
    }
    APDF.Compression = ini.ReadInteger(s, QStringLiteral("csm"), 0);
    APDF.Encoding = ini.ReadInteger(s, QStringLiteral("esm"), 0);
    APDF.PageMode = ini.ReadInteger(s, QStringLiteral("pm"), 0);
    APDF.FontMode = ini.ReadInteger(s, QStringLiteral("fm"), 0);
    APDF.CreateThumbnails = ini.ReadBool(s, QStringLiteral("ct"), false);
    APDF.CreateOutlines = ini.ReadBool(s, QStringLiteral("co"), false);
    APDF.ConvertJPEG = ini.ReadBool(s, QStringLiteral("cjpg"), false);
    APDF.CIDFontMode = ini.ReadInteger(s, QStringLiteral("cidf"), 0);
    APDF.PDFAMode = ini.ReadInteger(s, QStringLiteral("pfam"), 0);
    APDF.Modes = ini.ReadInteger(s, QStringLiteral("cbtto"), 0);
    APDF.Info.Author = ini.ReadString(s, QStringLiteral("info1"), QString());
    APDF.Info.Producer = ini.ReadString(s, QStringLiteral("info2"), QString());
    APDF.Info.Title = ini.ReadString(s, QStringLiteral("info3"), QString());
    APDF.Info.Subject = ini.ReadString(s, QStringLiteral("info4"), QString());
    APDF.Info.Keywords = ini.ReadString(s, QStringLiteral("info5"), QString());
    // Cleared first so that no bits from the defaults or from an earlier read survive; each true
    // key ORs in its bit.
    APDF.Encryption = 0;
    const std::pair<const char*, int> drapeaux[] = {{"encry", wpEncryptFile},
                                                    {"enc1a", wpEnablePrinting},
                                                    {"enc1b", wpEnableChanging},
                                                    {"enc1c", wpEnableCopying},
                                                    {"enc1d", wpEnableForms}};
    for (const auto& [cle, bit] : drapeaux)
        if (ini.ReadBool(s, QString::fromLatin1(cle), false))
            APDF.Encryption |= bit;
    APDF.UserPassword = LireMotDePasse(ini, s, QStringLiteral("enc2"));
    APDF.OwnerPassword = LireMotDePasse(ini, s, QStringLiteral("enc3"));
    APDF.Security = ini.ReadInteger(s, QStringLiteral("enc4"), 0);
    APDF.InputFile = ini.ReadString(s, QStringLiteral("fi1"), QString());
    APDF.InputFileMode = ini.ReadInteger(s, QStringLiteral("fi2"), 0);
}

bool EcrireOptionsPDF(const QString& AFichierIni, const QString& ASection, const TWPPDFPrinter& APDF)
{
    // The settings are only saved into a dialog-state file that already exists.
    if (!QFileInfo(AFichierIni).isFile())
        return false;
    const QString& s = ASection;
    try {
        // Deferred writing: every key reaches the disk in the single UpdateFile call, and a
        // failure anywhere returns false.
        TIniFile ini(AFichierIni, TEcritureIni::Differee);
        ini.WriteInteger(s, QStringLiteral("csm"), APDF.Compression);
        ini.WriteInteger(s, QStringLiteral("esm"), APDF.Encoding);
        ini.WriteInteger(s, QStringLiteral("pm"), APDF.PageMode);
        ini.WriteInteger(s, QStringLiteral("fm"), APDF.FontMode);
        ini.WriteBool(s, QStringLiteral("ct"), APDF.CreateThumbnails);
        ini.WriteBool(s, QStringLiteral("co"), APDF.CreateOutlines);
        ini.WriteBool(s, QStringLiteral("cjpg"), APDF.ConvertJPEG);
        ini.WriteInteger(s, QStringLiteral("cidf"), APDF.CIDFontMode);
        ini.WriteInteger(s, QStringLiteral("pfam"), APDF.PDFAMode);
        ini.WriteInteger(s, QStringLiteral("cbtto"), APDF.Modes);
        ini.WriteString(s, QStringLiteral("info1"), APDF.Info.Author);
        ini.WriteString(s, QStringLiteral("info2"), APDF.Info.Producer);
        ini.WriteString(s, QStringLiteral("info3"), APDF.Info.Title);
        ini.WriteString(s, QStringLiteral("info4"), APDF.Info.Subject);
        ini.WriteString(s, QStringLiteral("info5"), APDF.Info.Keywords);
        ini.WriteBool(s, QStringLiteral("encry"), APDF.Encryption & wpEncryptFile);
        ini.WriteBool(s, QStringLiteral("enc1a"), APDF.Encryption & wpEnablePrinting);
        ini.WriteBool(s, QStringLiteral("enc1b"), APDF.Encryption & wpEnableChanging);
        ini.WriteBool(s, QStringLiteral("enc1c"), APDF.Encryption & wpEnableCopying);
        ini.WriteBool(s, QStringLiteral("enc1d"), APDF.Encryption & wpEnableForms);
        // The passwords never go to the file.
        ini.WriteString(s, QStringLiteral("enc2"), QString());
        ini.WriteString(s, QStringLiteral("enc3"), QString());
        ini.WriteInteger(s, QStringLiteral("enc4"), APDF.Security);
        ini.WriteString(s, QStringLiteral("fi1"), APDF.InputFile);
        ini.WriteInteger(s, QStringLiteral("fi2"), APDF.InputFileMode);
        ini.UpdateFile();
    } catch (const EErreurFichier&) {
        return false;
    }
    // The passwords go to the store only after the file is written; a failed write leaves the
    // store untouched.
    EcrireMotDePasse(s, QStringLiteral("enc2"), APDF.UserPassword);
    EcrireMotDePasse(s, QStringLiteral("enc3"), APDF.OwnerPassword);
    return true;
}
