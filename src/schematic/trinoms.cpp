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

TCleNomTri CleNomTri(const QString& A, TTriAlpha ATriAlpha)
{
    TCleNomTri c;
    c.Texte = A;
    if (ATriAlpha == taAlphaN) {
        c.Separe = SeparerNomNumero(A, c.Prefixe, c.Numero);
        c.PrefixeMaj = c.Prefixe.toUpper();
    }
    return c;
}

int ComparerClesNomTri(const TCleNomTri& A, const TCleNomTri& B)
{
    if (A.Separe && B.Separe) {
        if (A.PrefixeMaj == B.PrefixeMaj)
            return A.Numero < B.Numero ? -1 : (A.Numero > B.Numero ? 1 : 0);
        return ComparerTexteLocaleSansCasse(A.Prefixe, B.Prefixe);
    }
    return ComparerTexteSansCasseAscii(A.Texte, B.Texte);
}

int ComparerNomsTri(const QString& A, const QString& B, TTriAlpha ATriAlpha)
{
    return ComparerClesNomTri(CleNomTri(A, ATriAlpha), CleNomTri(B, ATriAlpha));
}
