/*
 * Splits record lines into fields and builds them back for a text format of sections, whose header
 * lines are framed by CarSection and whose fields end with CarSeparateurChamp. TListeChamps keeps
 * a line with the start of each field and makes a field's QString only when it is first asked for.
 * Champs and DecouperTexte cut a text at once into the global ListeChamps. LireSection copies the
 * lines under one header out of a TStringListFile. On the writing side, TLigneRecord and
 * TexteChampSur turn reserved characters into spaces and report each such text once to the
 * innermost TReleveTextesReserves alive.
 */
#include "foundation/champs.h"

#include "foundation/ansi.h"
#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/messages.h"
#include "foundation/stringlistfile.h"

#include <charconv>

TListeChamps ListeChamps;

TListeChamps::TListeChamps(const TListeChamps& autre)
    : FChamps(autre.FChamps), FCount(autre.FCount), FLigne(autre.FLigne), FDebuts(autre.FDebuts)
{
    // FChamps gets its own buffer right away instead of sharing the source's until its first
    // write.
    FChamps.detach();
}

TListeChamps& TListeChamps::operator=(const TListeChamps& autre)
{
    if (this != &autre) {
        FChamps = autre.FChamps;
        FChamps.detach();
        FCount = autre.FCount;
        FLigne = autre.FLigne;
        FDebuts = autre.FDebuts;
    }
    return *this;
}

namespace {

/// The piece of the text from debut, as mid gives it, but never sharing the
/// text's buffer: the lines of a file read share blocks of decoded text, and a
/// field kept in a document must not hold its block.
QString Morceau(const QString& texte, qsizetype debut, qsizetype n)
{
    // mid would give back the whole text still sharing its buffer, so a non-empty piece that is
    // the whole text is built again from its characters.
    if (debut == 0 && n == texte.size() && n > 0)
        return QString(texte.constData(), n);
    return texte.mid(debut, n);
}

}  // namespace

// Example with separator S: "aSb" gives starts 0, 2 and 4, so FCount is 2, with "a" from 0 (length
// 4 − 1 − 2 for the next field, i.e. "b"). "aS" gives starts 0 and 2, so one field, "a". "" gives
// starts 0 and 1, so one empty field.
TListeChamps TListeChamps::DeLigne(const QString& ligne, QChar separateur)
{
    // The cut of Champs(): a field ends at each separator; the text's end
    // closes the last field only when the scan did not stop on the last
    // character.
    TListeChamps l;
    l.FLigne = ligne;
    const qsizetype n = ligne.size();
    const QChar* t = ligne.constData();
    // One start per separator, plus the first start and the closing one.
    l.FDebuts.reserve(std::size_t(QStringView(ligne).count(separateur)) + 2);
    l.FDebuts.push_back(0);
    for (qsizetype i = 0;; ++i) {
        if (i >= n || t[i] == separateur) {
            // Field ends at i; the next starts after it.
            l.FDebuts.push_back(i + 1);
            if (i >= n - 1)
                break;
        }
    }
    l.FCount = qsizetype(l.FDebuts.size()) - 1;
    return l;
}

QStringView TListeChamps::Vue(qsizetype index) const
{
    const qsizetype debut = FDebuts[std::size_t(index)];
    // The length is the next start minus one: it drops the separator, or the virtual character
    // past the end.
    return QStringView(FLigne).sliced(debut, FDebuts[std::size_t(index) + 1] - 1 - debut);
}

// An index out of range throws EListError. While the line is kept (FDebuts not empty), FChamps
// holds FCount strings that are null until each field is first read; after Add, it holds the
// fields themselves.
const QString& TListeChamps::operator[](qsizetype index) const
{
    if (index < 0 || index >= FCount)
        throw EListError(index);
    if (!FDebuts.empty()) {
        if (FChamps.isEmpty())
            FChamps.resize(FCount);
        QString& c = FChamps[index];
        if (c.isNull()) {
            const qsizetype debut = FDebuts[std::size_t(index)];
            c = Morceau(FLigne, debut, FDebuts[std::size_t(index) + 1] - 1 - debut);
        }
        return c;
    }
    return FChamps[index];
}

void TListeChamps::Materialiser() const
{
    // Makes every field through operator[] so FChamps is complete.
    for (qsizetype i = 0; i < FCount; ++i)
        (*this)[i];
}

const QStringList& TListeChamps::Champs() const
{
    if (!FDebuts.empty())
        Materialiser();
    return FChamps;
}

void TListeChamps::Add(const QString& champ)
{
    // The first Add turns the lazy list into a plain one: every field is made, then the line and
    // the starts are dropped, so later reads go straight to FChamps.
    if (!FDebuts.empty()) {
        Materialiser();
        FDebuts.clear();
        FLigne.clear();
    }
    FChamps.append(champ);
    ++FCount;
}

int TListeChamps::Entier(qsizetype index) const
{
    // Fast path: the number is read from a view of the line, without making the field's string.
    if (!FDebuts.empty() && index >= 0 && index < FCount) {
        int v;
        if (TryStrToInt(Vue(index), v))
            return v;
    }
    // Not a number (or not a field): the error of the conversion, with the
    // field's text.
    return StrToInt((*this)[index]);
}

double TListeChamps::Reel(qsizetype index) const
{
    return StrToFloat((*this)[index]);
}

QStringList Champs(const QString& texte, QChar separateur)
{
    // A field ends at each separator; the text's end closes the last field only
    // when the scan did not stop on the last character. So "" and "·" give one
    // empty field, "a·" gives "a", and "a··" gives "a" and "".
    const qsizetype n = texte.size();
    QStringList champs;
    champs.reserve(QStringView(texte).count(separateur) + 1);
    qsizetype debut = 0;
    qsizetype i = 0;
    while (true) {
        if (i >= n || texte[i] == separateur) {
            champs.append(Morceau(texte, debut, i - debut));
            if (i >= n - 1)
                break;
            debut = i + 1;
        }
        ++i;
    }
    return champs;
}

void DecouperTexte(const QString& texte, QChar separateur)
{
    // Emptied first: the previous fields of a long line are not kept alive
    // while the new ones are made.
    ListeChamps.Clear();
    ListeChamps.Remplacer(Champs(texte, separateur));
}

void DecouperChamps(const QString& texte)
{
    DecouperTexte(texte, CarSeparateurChamp);
}

void RepartirEnLignes(const QString& texte, QChar separateur, int largeur)
{
    // Example with largeur 10 and pieces "abc", "defg", "hij": "abc defg" is built, since 4 < 10 −
    // 3. Then 3 is not < 10 − 8, so that line is added and "hij" starts the next one. The joining
    // space is not counted in the test.
    const QStringList morceaux = Champs(texte, separateur);
    ListeChamps.Clear();
    QString ligne;
    for (const QString& m : morceaux) {
        if (m.size() < largeur - ligne.size()) {
            if (!ligne.isEmpty())
                ligne += u' ';
            ligne += m;
        } else {
            ListeChamps.Add(ligne);
            ligne = m;
        }
    }
    ListeChamps.Add(ligne);
}

int DecouperTexteDelimite(const QString& texte, QStringList& resultat, const QString& separateurs,
                          bool garderApresDelimiteur, bool garderSeparateurs, const QString& delimiteurs,
                          bool ignorerVides)
{
    resultat.clear();
    // An empty text, or no separator at all, gives one empty field and 0, before the delimiters
    // are checked.
    if (texte.isEmpty() || separateurs.isEmpty()) {
        resultat.append(QString());
        return 0;
    }
    for (QChar d : delimiteurs)
        if (separateurs.contains(d))
            throw EParserError(QStringLiteral("le Délimiteur \"%1\" ne peut pas être un Séparateur !").arg(d));

    int nbSeparateurs = 0;
    int nbDelimiteurs = 0;
    for (QChar c : texte) {
        if (separateurs.contains(c))
            ++nbSeparateurs;
        else if (delimiteurs.contains(c))
            ++nbDelimiteurs;
    }
    // A doubled delimiter inside a field counts as two here, so the count stays even.
    if (nbDelimiteurs % 2 != 0)
        throw EParserError(QStringLiteral("Nombre de Délimiteur Incorrect : \"%1\" !").arg(nbDelimiteurs));

    // Example with "," and '"': a,"b,c",d gives a, b,c and d, and returns 3 − 1 = 2, the protected
    // comma not being counted.
    int separateursProteges = 0;
    QString champ;
    bool dansDelimiteurs = false;
    bool apresFermeture = false;  // between a closing delimiter and the next separator
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (dansDelimiteurs) {
            if (delimiteurs.contains(c)) {
                if (i + 1 < n && texte[i + 1] == c) {
                    champ += c;  // a doubled delimiter stands for itself
                    ++i;
                } else {
                    dansDelimiteurs = false;
                    apresFermeture = true;
                }
            } else {
                if (separateurs.contains(c))
                    ++separateursProteges;
                champ += c;
            }
        } else if (separateurs.contains(c)) {
            // A separator in first position is kept alone, without the empty field before it.
            if (garderSeparateurs && i == 0) {
                resultat.append(QString(c));
                continue;
            }
            if (!(ignorerVides && champ.isEmpty()))
                resultat.append(champ);
            if (garderSeparateurs)
                resultat.append(QString(c));
            champ.clear();
            apresFermeture = false;
        } else if (delimiteurs.contains(c)) {
            dansDelimiteurs = true;
        } else if (!apresFermeture || garderApresDelimiteur) {
            champ += c;
        }
    }
    if (!(ignorerVides && champ.isEmpty()))
        resultat.append(champ);
    return nbSeparateurs - separateursProteges;
}

bool EstEnTeteSection(const QString& ligne)
{
    return !ligne.isEmpty() && ligne.front() == CarSection && ligne.back() == CarSection;
}

QString EntreSymbolesSection(const QString& nom)
{
    return CarSection + nom + CarSection;
}

QString NomSection(const QString& ligne)
{
    // Takes off the first and the last character; the line is meant to have passed
    // EstEnTeteSection.
    return ligne.mid(1, ligne.size() - 2);
}

static qsizetype TrouverEnTete(const QString& nom, const TStringListFile& liste)
{
    // Only the lines of the header's length that start and end as a header
    // are decoded.
    const QString entete = EntreSymbolesSection(nom);
    std::vector<char16_t> tampon;
    for (qsizetype i = 0; i < liste.Count(); ++i)
        if (liste.Longueur(i) == entete.size() && liste.EstEnTete(i) && liste.Vue(i, tampon) == entete)
            return i;
    return -1;
}

bool LireSection(const QString& nom, const TStringListFile& liste, TStringListFile& resultat)
{
    resultat.Clear();
    // The result takes the source's file name even when the section is not found.
    resultat.SetNomFichier(liste.NomFichier());
    const qsizetype debut = TrouverEnTete(nom, liste);
    if (debut < 0)
        return false;
    // A list that ends inside the section reads past its end: the index error
    // ends the reading, as for any truncated file.
    for (qsizetype i = debut + 1;; ++i) {
        if (liste.EstEnTete(i))
            break;
        resultat.AddLigneDe(liste, i);
    }
    return true;
}

bool LireSectionJusquAFin(const QString& nom, const TStringListFile& liste, TStringListFile& fichier)
{
    fichier.Clear();
    fichier.SetNomFichier(liste.NomFichier());
    const qsizetype debut = TrouverEnTete(nom, liste);
    if (debut < 0)
        return false;
    for (qsizetype i = debut + 1;; ++i) {
        // Stops only on a header named #FIN, in any case; the other headers are copied, so the
        // section runs up to that marker.
        if (liste.EstEnTete(i) && NomSection(liste[i]).toUpper() == QStringLiteral("#FIN"))
            break;
        fichier.AddLigneDe(liste, i);
    }
    // The copy always ends with a #FIN header written in upper case, whatever case the source
    // used.
    fichier.Add(EntreSymbolesSection(QStringLiteral("#FIN")));
    return true;
}

bool TexteChampValide(const QString& texte)
{
    // The reserved characters are the section mark, the field mark and both line breaks.
    for (QChar c : texte)
        if (c == CarSection || c == CarSeparateurChamp || c == u'\n' || c == u'\r')
            return false;
    return true;
}

namespace {

/// The notes of the save under way; null outside one.
TReleveTextesReserves* ReleveTextesReserves = nullptr;

}  // namespace

// Each new instance hides the previous one and puts it back when it is destroyed, so instances
// must end in the reverse order of their creation.
TReleveTextesReserves::TReleveTextesReserves() : FPrecedent(ReleveTextesReserves)
{
    ReleveTextesReserves = this;
}

TReleveTextesReserves::~TReleveTextesReserves()
{
    ReleveTextesReserves = FPrecedent;
}

void TReleveTextesReserves::Noter(const QString& texte)
{
    // Only the innermost instance records. A text already seen is skipped, so FTextes keeps the
    // order of first appearance without duplicates; when no instance is alive, nothing is noted.
    TReleveTextesReserves* r = ReleveTextesReserves;
    if (r && !r->FVus.contains(texte)) {
        r->FVus.insert(texte);
        r->FTextes << texte;
    }
}

QString TexteChampSur(const QString& texte)
{
    if (TexteChampValide(texte))
        return texte;
    TReleveTextesReserves::Noter(texte);
    QString r = texte;
    // Each reserved character becomes one space, so the text keeps its length.
    for (QChar& c : r)
        if (c == CarSection || c == CarSeparateurChamp || c == u'\n' || c == u'\r')
            c = u' ';
    return r;
}

QString TexteCaracteresInterdits()
{
    const QString q = QStringLiteral("\"");
    auto ligne = [&](const QString& car, const QString& code) {
        return q + u' ' + car + u' ' + q + u' ' + code + u'\r';
    };
    return QStringLiteral("Les caractères suivants: ") + QStringLiteral("\r\r")
           + ligne(QString(CarSection), QStringLiteral("[alt207]"))
           + ligne(QString(CarSeparateurChamp), QStringLiteral("[alt250]"))
           + ligne(QStringLiteral("LF"), QStringLiteral("[$A,10,Entrée ou Retour ligne]"))
           + ligne(QStringLiteral("CR"), QStringLiteral("[$D,13,Entrée ou Retour ligne]")) + u'\r'
           + QStringLiteral("sont interdits dans les champs textes.");
}

void MessageCaracteresInterdits()
{
    AfficherMessageDlg(TexteCaracteresInterdits(), mtWarning, mbOK, 0);
}

void MessageCaracteresInterditsPosition(const QString& texte, const QString& position)
{
    AfficherMessageDlg(TexteCaracteresInterdits() + QStringLiteral("\r\r") + QStringLiteral("Texte concerné")
                           + QStringLiteral(": ") + texte + QStringLiteral("Position") + QStringLiteral(": ")
                           + position,
                       mtWarning, mbOK, 0);
}

namespace {

/// The value in decimal followed by "·" (byte 0xB7 in Latin-1) at d; answers
/// the end.
char* EcrireChampEntier(char* d, long long valeur)
{
    // Twenty characters hold any long long (19 digits and a sign); the buffers of 24 and 48 bytes
    // leave room for the mark after one or two values.
    d = std::to_chars(d, d + 20, valeur).ptr;
    *d++ = char(0xB7);
    return d;
}

}  // namespace

QString ChampEntier(long long valeur)
{
    char t[24];
    return QString::fromLatin1(t, EcrireChampEntier(t, valeur) - t);
}

QString PointEnTexte(TPoint p)
{
    char t[48];
    char* fin = EcrireChampEntier(t, p.X);
    fin = EcrireChampEntier(fin, p.Y);
    return QString::fromLatin1(t, fin - t);
}

void TLigneRecord::Latin1(const char* texte, qsizetype n)
{
    // Each byte becomes the code point of the same value, as Latin-1 decoding does, appended
    // straight to FTexte.
    for (qsizetype i = 0; i < n; ++i)
        FTexte.append(QChar(uchar(texte[i])));
}

TLigneRecord& TLigneRecord::Entier(long long valeur)
{
    char t[24];
    Latin1(t, EcrireChampEntier(t, valeur) - t);
    return *this;
}

TLigneRecord& TLigneRecord::Booleen(bool valeur)
{
    FTexte.append(QChar(valeur ? u'1' : u'0'));
    FTexte.append(CarSeparateurChamp);
    return *this;
}

TLigneRecord& TLigneRecord::Texte(const QString& texte)
{
    // The text is appended first, and its reserved characters are then blanked in place from
    // debut, so only this field is touched.
    const qsizetype debut = FTexte.size();
    FTexte.append(texte.constData(), texte.size());
    if (!TexteChampValide(texte)) {
        TReleveTextesReserves::Noter(texte);
        for (qsizetype i = debut; i < FTexte.size(); ++i) {
            const QChar c = FTexte[i];
            if (c == CarSection || c == CarSeparateurChamp || c == u'\n' || c == u'\r')
                FTexte[i] = u' ';
        }
    }
    FTexte.append(CarSeparateurChamp);
    return *this;
}

TLigneRecord& TLigneRecord::Point(TPoint p)
{
    char t[48];
    char* fin = EcrireChampEntier(t, p.X);
    fin = EcrireChampEntier(fin, p.Y);
    Latin1(t, fin - t);
    return *this;
}

TLigneRecord& TLigneRecord::Champs(const QString& champs)
{
    // Appended as they are: nothing is checked and no separator is added, so the caller must give
    // fields that are already formed.
    FTexte.append(champs.constData(), champs.size());
    return *this;
}
