#include "dialogs/pdfprinter.h"

#include "foundation/coffresecrets.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/raisonsysteme.h"
#include "foundation/soft.h"
#include "foundation/version.h"

#include <QBuffer>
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

#include <exception>

struct TWPPDFPrinter::TDocument
{
    QBuffer Tampon;
    std::unique_ptr<QPdfWriter> Writer;
    QPainter Painter;
    bool Pages = false;
};

TWPPDFPrinter::TWPPDFPrinter() = default;

TWPPDFPrinter::~TWPPDFPrinter()
{
    Abort();
}

QString TWPPDFPrinter::Producteur()
{
    return NomLogiciel(TSoft::DV) + QStringLiteral(" / ") + TexteVersion(VersionLogiciel);
}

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
    w.setTitle(Info.Title);
    w.setCreator(Info.Producer);
}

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
        if (!FDoc->Painter.begin(&w))
            throw EErreurFichier(FileName, 0, QStringLiteral("Impossible de créer le document PDF."));
    } else {
        w.newPage();
    }
}

QPainter& TWPPDFPrinter::Canvas()
{
    if (!FDoc)
        BeginDoc();
    return FDoc->Painter;
}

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

void TWPPDFPrinter::EndDoc()
{
    if (!FDoc)
        return;
    std::unique_ptr<TDocument> doc = std::move(FDoc);
    if (doc->Painter.isActive())
        doc->Painter.end();
    doc->Writer.reset();
    const QByteArray pdf = Finaliser(doc->Tampon.data(), FileName);
    doc.reset();
    EcrireFichierAtomique(FileName, pdf);
    if (AutoLaunch)
        ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()));
}

namespace {

QString EchapperXml(QString t)
{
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
    for (int i = 0; i < 4; ++i)
        t += QString::number(QRandomGenerator::system()->generate64(), 16);
    return t;
}

}  // namespace

QByteArray TWPPDFPrinter::MetadonneesXmp() const
{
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
    x += QStringLiteral("    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" "
                        "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
                        "  </rdf:RDF>\n"
                        "</x:xmpmeta>\n"
                        "<?xpacket end='w'?>");
    return x.toUtf8();
}

QByteArray TWPPDFPrinter::Finaliser(const QByteArray& APdf, const QString& AFichier) const
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document", APdf.constData(), size_t(APdf.size()));
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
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
        texte("/CreationDate", Info.Date.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")));

        QPDFWriter w(pdf);
        w.setOutputMemory();
        // Qt compresses the pages itself; the metadata of a PDF/A file stays
        // unfiltered, as PDF/A asks.
        if (PDFAMode != 0)
            w.setCompressStreams(false);
        // PDF/A forbids encryption: a PDF/A file is never encrypted.
        if ((Encryption & wpEncryptFile) && PDFAMode == 0) {
            const QString proprietaire = OwnerPassword.isEmpty() ? MotDePasseAleatoire() : OwnerPassword;
            const bool imprimer = Encryption & wpEnablePrinting;
            const bool changer = Encryption & wpEnableChanging;
            const bool copier = Encryption & wpEnableCopying;
            const bool formulaires = Encryption & wpEnableForms;
            const qpdf_r3_print_e impression = imprimer ? qpdf_r3p_full : qpdf_r3p_none;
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
        throw EErreurFichier(AFichier, 0, QStringLiteral("Impossible de créer le document PDF.\r") + RaisonErreur(e));
    }
}

// ---- the settings ----

QString NomSecretPDF(const QString& ASection, const QString& ACle)
{
    return ASection + u'/' + ACle;
}

namespace {

/// A password of the section: from the secret store, or, still in the file
/// from an older version, moved from there to the store.
QString LireMotDePasse(TIniFile& ini, const QString& section, const QString& cle)
{
    const QString ancien = ini.ReadString(section, cle, QString());
    if (ancien.isEmpty())
        return LireSecret(NomSecretPDF(section, cle)).value_or(QString());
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
    if (!QFileInfo(AFichierIni).isFile())
        return false;
    const QString& s = ASection;
    try {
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
    EcrireMotDePasse(s, QStringLiteral("enc2"), APDF.UserPassword);
    EcrireMotDePasse(s, QStringLiteral("enc3"), APDF.OwnerPassword);
    return true;
}
