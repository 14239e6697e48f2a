#include "foundation/ansi.h"

#include <QStringDecoder>

namespace {

// Characters of bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr char16_t Table80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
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

} // namespace

QString DepuisAnsi(const QByteArray& octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* d = texte.data();
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? Table80[b - 0x80] : char16_t(b));
    }
    return texte;
}

QByteArray EnAnsi(const QString& texte)
{
    QByteArray octets(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const int b = OctetDe(texte[i].unicode());
        octets[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return octets;
}

bool TexteRepresentableEnAnsi(const QString& texte)
{
    for (QChar c : texte)
        if (OctetDe(c.unicode()) < 0)
            return false;
    return true;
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
