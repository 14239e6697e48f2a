#include "foundation/ansi.h"

#include <QStringDecoder>
#include <QUrl>

namespace {

// Characters of bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr char16_t Table80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int OctetDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (Table80[i] == c)
            return 0x80 + i;
    return -1;
}

}  // namespace

QString DepuisAnsi(QByteArrayView octets)
{
    // Latin-1 but for bytes 0x80 to 0x9F: the library's Latin-1 decoder,
    // then those bytes, which text files seldom hold, mended. An empty text
    // is empty, not null, as it always was.
    if (octets.isEmpty())
        return QString(qsizetype(0), Qt::Uninitialized);
    QString texte = QString::fromLatin1(octets);
    const auto* o = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    bool c1 = false;
    for (qsizetype i = 0; i < n; ++i)
        c1 |= unsigned(o[i] - 0x80) < 0x20;
    if (c1) {
        QChar* d = texte.data();
        for (qsizetype i = 0; i < n; ++i)
            if (unsigned(o[i] - 0x80) < 0x20)
                d[i] = QChar(Table80[o[i] - 0x80]);
    }
    return texte;
}

char16_t* DecoderAnsiDans(QByteArrayView octets, char16_t* ADestination)
{
    const auto* o = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    char16_t* d = ADestination;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = o[i];
        *d++ = unsigned(c - 0x80) < 0x20 ? Table80[c - 0x80] : char16_t(c);
    }
    return d;
}

char* EcrireEnAnsi(QStringView texte, char* ADestination)
{
    char* d = ADestination;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *d++ = char(u);
        } else {
            const int b = OctetDe(u);
            *d++ = static_cast<char>(b < 0 ? '?' : b);
        }
    }
    return d;
}

QByteArray EnAnsi(const QString& texte)
{
    QByteArray octets(texte.size(), Qt::Uninitialized);
    EcrireEnAnsi(texte, octets.data());
    return octets;
}

bool TexteRepresentableEnAnsi(const QString& texte)
{
    for (QChar c : texte)
        if (OctetDe(c.unicode()) < 0)
            return false;
    return true;
}

namespace {

/// The text can stand whole in one line of a Windows-1252 file.
bool EcritTelQuelEnAnsi(const QString& ATexte)
{
    for (const QChar c : ATexte)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || OctetDe(c.unicode()) < 0)
            return false;
    return true;
}

}  // namespace

QString CheminPourAnsi(const QString& AChemin)
{
    if (EcritTelQuelEnAnsi(AChemin))
        return AChemin;
    return QString::fromLatin1(QUrl::fromLocalFile(AChemin).toEncoded());
}

QString NomFichierPourAnsi(const QString& ANom)
{
    if (EcritTelQuelEnAnsi(ANom))
        return ANom;
    // The name's segment of a file URL, so that it reads as it does there.
    return QUrl::fromLocalFile(u'/' + ANom).path(QUrl::FullyEncoded).mid(1);
}

QString DecoderFichierTexte(const QByteArray& octets)
{
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.mid(3));
    if (octets.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return dec(octets.mid(2));
    }
    if (octets.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16BE);
        return dec(octets.mid(2));
    }
    return DepuisAnsi(octets);
}
