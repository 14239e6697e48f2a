#pragma once

#include "foundation/types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdio>
#include <ostream>

// Readable values in GoogleTest failure messages. The build includes this
// header in every test source, so a failed comparison of texts prints the
// texts rather than the bytes of the objects.

inline void PrintTo(const TPoint& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

inline void PrintTo(const TTaille& t, std::ostream* os)
{
    *os << "(" << t.Xmin << ", " << t.Ymin << ", " << t.Xmax << ", " << t.Ymax << ")";
}

namespace affichage {

/// A control character, a quote or a backslash as an escape: the program's
/// texts break lines with CR, which would otherwise overwrite the line shown.
inline const char* Echappement(unsigned c, char (&code)[8])
{
    switch (c) {
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        std::snprintf(code, sizeof code, "\\x%02X", c);
        return code;
    }
}

inline bool AEchapper(unsigned c)
{
    return c < 0x20 || c == 0x7F || c == '"' || c == '\\';
}

}  // namespace affichage

/// Quoted, in UTF-8, control characters, quotes and backslashes escaped.
inline void PrintTo(QStringView s, std::ostream* os)
{
    QString texte;
    char code[8];
    for (const QChar c : s) {
        if (affichage::AEchapper(c.unicode()))
            texte += QLatin1StringView(affichage::Echappement(c.unicode(), code));
        else
            texte += c;
    }
    *os << '"' << texte.toStdString() << '"';
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    PrintTo(QStringView(s), os);
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (qsizetype i = 0; i < l.size(); ++i) {
        *os << (i == 0 ? " " : ", ");
        PrintTo(l[i], os);
    }
    *os << (l.isEmpty() ? "}" : " }");
}

/// Quoted bytes: printable ASCII as such, any other byte as \xNN.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    char code[8];
    *os << '"';
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (affichage::AEchapper(u) || u >= 0x80)
            *os << affichage::Echappement(u, code);
        else
            *os << c;
    }
    *os << '"';
}
