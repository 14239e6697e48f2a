/*
 * Checked integer arithmetic and text-to-number conversions that raise exceptions instead of
 * wrapping or guessing. Rounding and truncation reject non-finite values and results outside the
 * target width before casting, because casting an out-of-range double to an integer is undefined.
 * Sums, differences and products use the compiler's overflow builtins, and NegChk goes through
 * SubChk so that negating INT_MIN raises. StrToInt and StrToIntDef both rest on TryStrToInt, and
 * StrToFloat on TryStrToFloat, so each pair accepts exactly the same texts.
 */
#include "foundation/arith.h"

#include "foundation/erreurs.h"

#include <cfenv>
#include <cmath>
#include <limits>

int64_t Round64(double valeur)
{
    // The bounds are plus and minus 2^63: -2^63 fits int64_t and 2^63 does not. Doubles that large
    // are already whole, so rounding cannot push a value that passes out of range.
    if (!std::isfinite(valeur) || valeur >= 9.2233720368547758e18 || valeur < -9.2233720368547758e18)
        throw ERangeError();
    // nearbyint honours the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    return static_cast<int64_t>(std::nearbyint(valeur));
}

int Round(double valeur)
{
    if (!std::isfinite(valeur))
        throw ERangeError();
    const double r = std::nearbyint(valeur);
    // Checked after rounding: 2147483647.4 rounds to 2147483647 and passes, while 2147483647.6
    // rounds to 2147483648 and raises.
    if (r > 2147483647.0 || r < -2147483648.0)
        throw ERangeError();
    return static_cast<int>(r);
}

int Trunc(double valeur)
{
    if (!std::isfinite(valeur))
        throw ERangeError();
    const double r = std::trunc(valeur);
    if (r > 2147483647.0 || r < -2147483648.0)
        throw ERangeError();
    return static_cast<int>(r);
}

int AddChk(int a, int b)
{
    int r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

int SubChk(int a, int b)
{
    int r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

int MulChk(int a, int b)
{
    int r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

int NegChk(int a)
{
    return SubChk(0, a);
}

int VersInt(int64_t v)
{
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw EIntOverflow();
    return static_cast<int>(v);
}

bool TryStrToInt(QStringView texte, int& valeur)
{
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && texte[i] == u' ')
        ++i;
    bool negatif = false;
    if (i < n && (texte[i] == u'-' || texte[i] == u'+')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && texte[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && texte[i] == u'0' && (texte[i + 1] == u'x' || texte[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digit after it, such as "-" or "$", is rejected, and trailing
    // blanks are not skipped.
    if (i >= n)
        return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        v = v * base + d;
        // Capping at 2^32 keeps v * base within int64_t. It still lets through 2147483648 for
        // "-2147483648" and hexadecimal values up to FFFFFFFF.
        if (v > 0x100000000LL)
            return false;
    }
    if (base == 16) {
        // Hexadecimal texts denote the 32-bit pattern, so $FFFFFFFF is -1.
        if (v > 0xFFFFFFFFLL)
            return false;
        // Negated as a 32-bit pattern in unsigned arithmetic, as the run time
        // does, so "-$80000000" is INT_MIN and nothing overflows.
        const uint32_t motif = static_cast<uint32_t>(v);
        // For example, "-$1" gives a pattern of 1, and 0u - 1 is 0xFFFFFFFF, which reads as -1.
        valeur = static_cast<int32_t>(negatif ? 0u - motif : motif);
        return true;
    }
    if (negatif)
        v = -v;
    // "-2147483648" passes here, and "2147483648" fails.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    valeur = static_cast<int>(v);
    return true;
}

int StrToInt(const QString& texte)
{
    int v;
    if (!TryStrToInt(texte, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
    return v;
}

int StrToIntDef(const QString& texte, int defaut)
{
    int v;
    return TryStrToInt(texte, v) ? v : defaut;
}

bool TryStrToFloat(const QString& texte, double& valeur)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return false;
    // Only the invariant form: digits, one ".", an optional exponent.
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valeur = v;
    return true;
}

double StrToFloat(const QString& texte)
{
    double v;
    if (!TryStrToFloat(texte, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(texte));
    return v;
}

int CompareTextSansCasse(const QString& a, const QString& b)
{
    // Both sides are upper-cased before a code-unit comparison, so "abc" and "ABC" give 0.
    return a.toUpper().compare(b.toUpper());
}

bool SameText(const QString& a, const QString& b)
{
    return CompareTextSansCasse(a, b) == 0;
}
