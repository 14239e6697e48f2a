#include "foundation/textes.h"

#include "foundation/nombres.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/dates.h"
#include "foundation/messages.h"

QString DernierCaractere(const QString& texte)
{
    return texte.isEmpty() ? QString() : QString(texte.back());
}

QChar DernierCaractereOuEspace(const QString& texte)
{
    return texte.isEmpty() ? QChar(u' ') : texte.back();
}

QString SupprimerDernierCaractere(const QString& texte)
{
    return texte.left(texte.size() - 1);
}

QString SupprimerFinJeuCaracteres(const QString& texte, const QString& jeu)
{
    qsizetype n = texte.size();
    while (n > 0 && jeu.contains(texte[n - 1]))
        --n;
    return texte.left(n);
}

int DernierePosition(QChar c, const QString& texte)
{
    return int(texte.lastIndexOf(c) + 1);
}

int DernierePositionTexte(const QString& sous, const QString& texte)
{
    if (sous.isEmpty())
        return 0;
    return int(texte.lastIndexOf(sous) + 1);
}

void SupprimerDebutCaractere(QString& texte, QChar c)
{
    qsizetype i = 0;
    while (texte.size() - i > 1 && texte[i] == c)
        ++i;
    texte.remove(0, i);
}

QString CompleterADroite(const QString& texte, int n)
{
    if (texte.size() > n)
        return texte;
    return texte + QString(n - texte.size() + 1, u' ');
}

QString RepeterCaractere(QChar c, int n)
{
    return n <= 0 ? QString() : QString(n, c);
}

QString TronquerTexte(const QString& texte, int n)
{
    if (texte.size() > n)
        return texte.left(std::max(n, 0)) + QStringLiteral("...");
    return texte;
}

bool ComparerTextes(const QString& a, const QString& b, bool ignorerCasse)
{
    return ignorerCasse ? SameText(a, b) : a == b;
}

int CompterCaractere(QChar c, const QString& texte)
{
    return int(texte.count(c));
}

int CompterCaracteresJeu(const QString& jeu, const QString& texte)
{
    int n = 0;
    for (QChar c : texte)
        if (jeu.contains(c))
            ++n;
    return n;
}

bool TexteSansJoker(const QString& texte)
{
    return !texte.contains(u'*') && !texte.contains(u'?');
}

void MessageJokerInterdit()
{
    AfficherMessageDlg(QStringLiteral("Les caractères * et ? sont interdits."), mtWarning, mbOK, 0);
}

bool TexteNonVide(const QString& texte)
{
    return !texte.isEmpty();
}

bool TexteVide(const QString& texte)
{
    for (QChar c : texte)
        if (c != u' ')
            return false;
    return true;
}

QString PremiereLettreMajuscule(const QString& texte)
{
    if (texte.isEmpty())
        return texte;
    return texte.left(1).toUpper() + texte.mid(1);
}

QString Pluriel(const QString& mot, int n)
{
    return n < 2 ? mot : mot + u's';
}

bool TexteFinitPar(const QString& fin, const QString& texte, bool ignorerCasse)
{
    if (fin.isEmpty() || texte.isEmpty())
        return false;
    const qsizetype p = texte.indexOf(fin, 0, ignorerCasse ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return p >= 0 && p + fin.size() == texte.size();
}

bool ContientTexte(const QString& sous, const QString& texte, bool ignorerCasse)
{
    if (ignorerCasse)
        return texte.toUpper().contains(sous.toUpper());
    return texte.contains(sous);
}

void AjouterSansDoublon(QStringList& liste, const QString& texte, Qt::CaseSensitivity casse)
{
    if (!liste.contains(texte, casse))
        liste.append(texte);
}

QString BooleenEnTexte(bool b, int style)
{
    switch (style) {
    case 1:
        return b ? QStringLiteral("vrai") : QStringLiteral("faux");
    case 2:
        return b ? QStringLiteral("O") : QStringLiteral("N");
    case 3:
        return b ? QStringLiteral("oui") : QStringLiteral("non");
    default:
        return QString();
    }
}

QString TexteEtNombre(int n, const QString& texte)
{
    return n == 0 ? QString() : texte + u':' + QString::number(n);
}

QString NomAlignement(int code)
{
    switch (code) {
    case AlignGauche:
        return QStringLiteral("gauche");
    case AlignDroite:
        return QStringLiteral("droit");
    case AlignCentre:
        return QStringLiteral("centré");
    default:
        return QString();
    }
}

QString NomGenreBroche(TGenreBroche genre)
{
    switch (genre) {
    case TGenreBroche::simpl:
        return QStringLiteral("Simple");
    case TGenreBroche::negat:
        return QStringLiteral("Négation");
    case TGenreBroche::clock:
        return QStringLiteral("Horloge");
    case TGenreBroche::neglc:
        return QStringLiteral("Horloge+négation");
    case TGenreBroche::alim:
        return QStringLiteral("Alimentation");
    }
    return QString();  // a value read from a file outside the kinds
}

bool SeparerNomNumero(const QString& nom, QString& prefixe, int& numero)
{
    if (nom.isEmpty())
        return false;
    qsizetype i = 0;
    while (i < nom.size() && !(nom[i] == u'-' || (nom[i] >= u'0' && nom[i] <= u'9')))
        ++i;
    if (i == nom.size()) {
        prefixe.clear();
        return false;
    }
    prefixe = nom.left(i);
    return TryStrToInt(nom.mid(i), numero);
}

namespace {

QString DecalerNumero(const QString& nom, int pas)
{
    QString prefixe;
    int numero = 0;
    if (!SeparerNomNumero(nom, prefixe, numero))
        return nom;
    return prefixe + QString::number(AddChk(numero, pas));
}

}  // namespace

QString IncrementerNumero(const QString& nom)
{
    return DecalerNumero(nom, 1);
}

QString DecrementerNumero(const QString& nom)
{
    return DecalerNumero(nom, -1);
}

int ComparerNomsNumerotes(const QString& a, const QString& b)
{
    QString pa, pb;
    int na = 0, nb = 0;
    int r;
    if (SeparerNomNumero(a, pa, na) && SeparerNomNumero(b, pb, nb)) {
        r = CompareTextSansCasse(pa, pb);
        if (r == 0)
            r = na < nb ? -1 : (na > nb ? 1 : 0);
    } else {
        r = CompareTextSansCasse(a, b);
    }
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool EstAdresseWeb(const QString& texte, QString& lien)
{
    // Secure addresses are taken as well as plain ones: most links written
    // today start with "https://".
    const QString bas = texte.toLower();
    qsizetype debut = -1;
    qsizetype longueurMotif = 0;
    for (const QString& motif : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        const qsizetype p = bas.indexOf(motif);
        if (p >= 0 && (debut < 0 || p < debut)) {
            debut = p;
            longueurMotif = motif.size();
        }
    }
    if (debut < 0) {
        debut = bas.indexOf(QStringLiteral("www"));
        longueurMotif = 3;
    }
    if (debut < 0)
        return false;
    static const QString fins = QStringLiteral(" \",<>\\^`{|}~");
    qsizetype fin = debut + longueurMotif;
    while (fin < texte.size()) {
        const QChar c = texte[fin];
        if (fins.contains(c))  // anything else, accented letters included, belongs to the address
            break;
        ++fin;
    }
    lien = texte.mid(debut, fin - debut);
    return true;
}

QString TexteDateHeure(const QString& format, const QDateTime& quand)
{
    return NomJour(quand.date()) + u' ' + FormaterDate(format, quand.date()) + QStringLiteral(" à ")
           + FormaterDateHeure(FormatHeureUtilisateur, quand);
}

QString TexteDateCreation(const QString& format, const QDateTime& quand)
{
    return QStringLiteral("Date de création: ") + TexteDateHeure(format, quand);
}

int ComparerDates(const QString& date1, const QString& date2, QChar separateur, bool& invalide)
{
    invalide = true;
    int valeurs[2][3];
    const QString* dates[2] = {&date1, &date2};
    for (int d = 0; d < 2; ++d) {
        const QStringList parties = Champs(*dates[d], separateur);
        if (parties.size() != 3)
            return 0;
        for (int i = 0; i < 3; ++i) {
            if (!EstEntier(parties[i]))
                return 0;
            valeurs[d][i] = StrToInt(parties[i]);
        }
    }
    invalide = false;
    for (int i : {2, 1, 0}) {  // year, month, day
        if (valeurs[0][i] < valeurs[1][i])
            return -1;
        if (valeurs[0][i] > valeurs[1][i])
            return 1;
    }
    return 0;
}

namespace {
// The shift wraps around the 16-bit code range, so that every code, U+FFFD to
// U+FFFF included, comes back as it was.
constexpr char16_t DecalageTexteCache = 3;

QString InverserEtDecaler(const QString& texte, char16_t decalage)
{
    QString r(texte.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = texte.size() - 1; i >= 0; --i)
        *d++ = QChar(char16_t(texte[i].unicode() + decalage));
    return r;
}
}  // namespace

QString DecoderTexteCache(const QString& texte)
{
    return InverserEtDecaler(texte, char16_t(0x10000 - DecalageTexteCache));
}

QString EncoderTexteCache(const QString& texte)
{
    return InverserEtDecaler(texte, DecalageTexteCache);
}
