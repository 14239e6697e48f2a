#include "schematic/trinoms.h"

#include "foundation/arith.h"
#include "foundation/textes.h"

#include <QCollator>
#include <QLocale>

int ComparerTexteSansCasseAscii(const QString& A, const QString& B)
{
    auto majuscule = [](char16_t c) -> int { return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c; };
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = majuscule(A[i].unicode()) - majuscule(B[i].unicode());
        if (d != 0)
            return d;
    }
    return A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
}

int ComparerTexteLocaleSansCasse(const QString& A, const QString& B)
{
    // One collator for the whole run: building one loads the language's rules.
    static const QCollator collateur = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collateur.compare(A, B);
}

int ComparerNomsTri(const QString& A, const QString& B, TTriAlpha ATriAlpha)
{
    if (ATriAlpha == taAlphaN) {
        QString pa, pb;
        int na = 0, nb = 0;
        if (SeparerNomNumero(A, pa, na) && SeparerNomNumero(B, pb, nb)) {
            if (SameText(pa, pb))
                return na < nb ? -1 : (na > nb ? 1 : 0);
            return ComparerTexteLocaleSansCasse(pa, pb);
        }
    }
    return ComparerTexteSansCasseAscii(A, B);
}
