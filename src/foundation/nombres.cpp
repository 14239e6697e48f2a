/*
 * Small integer, real and text helpers. There are bounds and minima, zero-padding, integer and
 * real checks, decimal-separator handling, mixed numeric/text comparison and column letters. Real
 * parsing goes through TryStrToFloat; TexteEnReelLocal first folds the user's separator and ','
 * into '.'. CaracteresEntier is shared by the integer check and the character filter.
 */
#include "foundation/nombres.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"

#include <QLocale>

namespace {

// The minus is included so negative numbers pass both EstEntier's first-character test and
// GarderCaracteresNumeriques.
const QString CaracteresEntier = QStringLiteral("-0123456789");

int Signe(int v)
{
    // Gives -1, 0 or 1 without branching.
    return (v > 0) - (v < 0);
}

}  // namespace

int ValeurAbsolue(int V)
{
    return V < 0 ? NegChk(V) : V;
}

int ValeurAbsolueEntier(int V)
{
    return ValeurAbsolue(V);
}

bool MemeSigne(int A, int B)
{
    // Zero counts with the negatives: (0, -3) is true, (0, 3) is false.
    return (A > 0) == (B > 0);
}

int MaxEntier(int A, int B)
{
    return A >= B ? A : B;
}

int MinEntier(int A, int B)
{
    return A <= B ? A : B;
}

double MaxReel(double A, double B)
{
    return A >= B ? A : B;
}

double MinReel(double A, double B)
{
    return A <= B ? A : B;
}

QString MaxTexte(const QString& A, const QString& B)
{
    // Case-sensitive comparison; on equal texts B is returned.
    return A.compare(B) > 0 ? A : B;
}

QString MinTexte(const QString& A, const QString& B)
{
    return A.compare(B) < 0 ? A : B;
}

bool EntreBornes(int Valeur, int Min, int Max)
{
    return Min <= Valeur && Valeur <= Max;
}

// Arguments come in the order Max, Min, Valeur, the reverse of EntreBornes.
bool ReelEntreBornes(double Max, double Min, double Valeur)
{
    return Min <= Valeur && Valeur <= Max;
}

void EchangerEntiers(int& A, int& B)
{
    std::swap(A, B);
}

QString EntierDeuxChiffres(int N)
{
    // Only the comparison with 10 decides: 7 gives "07", 42 stays "42".
    return N < 10 ? QStringLiteral("0") + QString::number(N) : QString::number(N);
}

QString EntierTroisChiffres(int N)
{
    if (N < 10)
        return QStringLiteral("00") + QString::number(N);
    if (N < 100)
        return QStringLiteral("0") + QString::number(N);
    return QString::number(N);
}

// Any Format other than 1, 2 or 3 leaves Texte unchanged.
void EntierEnTexteFormat(int N, int Format, QString& Texte)
{
    switch (Format) {
    case 1:
        Texte = QString::number(N);
        break;
    case 2:
        Texte = EntierDeuxChiffres(N);
        break;
    case 3:
        Texte = EntierTroisChiffres(N);
        break;
    default:
        break;
    }
}

QString CompleterAGauche(const QString& Texte, int N)
{
    // Pads with '0' and never truncates: ("7", 3) gives "007", ("1234", 3) stays "1234".
    return Texte.size() >= N ? Texte : QString(N - Texte.size(), u'0') + Texte;
}

bool EstEntier(const QString& Texte)
{
    // The first character must be a digit or '-'; anything else, including '+' or a blank, is
    // refused before TryStrToInt runs.
    if (Texte.isEmpty() || !CaracteresEntier.contains(Texte[0]))
        return false;
    int v;
    return TryStrToInt(Texte, v);
}

bool TexteEnEntier(const QString& Texte, int& Valeur)
{
    return TryStrToInt(Texte, Valeur);
}

bool EstReel(const QString& Texte)
{
    double v;
    return TryStrToFloat(Texte, v);
}

double TexteEnReel(const QString& Texte)
{
    double v = 0;
    // Unreadable text yields 0.0, the same as the text "0".
    return TryStrToFloat(Texte, v) ? v : 0.0;
}

QChar SeparateurDecimal()
{
    const QString s = QLocale::system().decimalPoint();
    // An empty or multi-character decimal point falls back to '.'.
    return s.size() == 1 ? s[0] : QChar(u'.');
}

QString AdapterSeparateurDecimal(const QString& Texte, QChar Separateur)
{
    QString t = Texte;
    // Only ',' and '.' separators rewrite the text; any other separator leaves it unchanged.
    if (Separateur == u',')
        t.replace(u'.', u',');
    else if (Separateur == u'.')
        t.replace(u',', u'.');
    return t;
}

QString AdapterSeparateurDecimal(const QString& Texte)
{
    return AdapterSeparateurDecimal(Texte, SeparateurDecimal());
}

double TexteEnReelLocal(const QString& Texte)
{
    // Reading in the user's format after adapting the separator amounts to
    // reading the invariant form with "," taken as ".".
    QString t = AdapterSeparateurDecimal(Texte);
    const QChar sep = SeparateurDecimal();
    if (sep != u'.')
        t.replace(sep, u'.');
    t.replace(u',', u'.');
    double v;
    // The error message quotes the caller's text, not the folded form.
    if (!TryStrToFloat(t, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(Texte));
    return v;
}

QString GarderCaracteresNumeriques(const QString& Texte)
{
    QString r;
    for (QChar c : Texte)
        if (CaracteresEntier.contains(c) || c == u',' || c == u'.')
            r += c;
    return r;
}

int CompterChiffres(const QString& Texte)
{
    int n = 0;
    for (QChar c : Texte)
        if (c >= u'0' && c <= u'9')
            ++n;
    return n;
}

int ComparerTextesNumeriques(const QString& A, const QString& B)
{
    if (EstEntier(A) && EstEntier(B)) {
        const int a = StrToInt(A);
        const int b = StrToInt(B);
        // Comparing instead of subtracting keeps extreme values from overflowing.
        return (a > b) - (a < b);
    }
    // Unless both are integers, the comparison is by text, case-insensitive, reduced to -1, 0 or
    // 1. So "10" versus "9" gives 1, but "10a" versus "9" is compared as text.
    return Signe(CompareTextSansCasse(A, B));
}

QString LettresColonne(int N)
{
    // Bijective base 26: 26 is "Z", 27 "AA", 702 "ZZ", 703 "AAA".
    QString r;
    while (N > 0) {
        // Subtracting 1 maps each digit to 0..25, that is A..Z. For N = 28, reste is 1 ('B') and N
        // becomes 1, then reste is 0 ('A'), giving "AB". N of zero or less gives an empty string.
        const int reste = (N - 1) % 26;
        r.prepend(QChar(u'A' + reste));
        N = (N - 1) / 26;
    }
    return r;
}
