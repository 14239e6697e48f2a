#include "foundation/inifile.h"

#include "foundation/ansi.h"
#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/incidentsreglages.h"
#include "foundation/raisonsysteme.h"
#include "foundation/stringlistfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

enum class TGenreLigne { Autre, Section, Cle };

struct TLigneIni
{
    TGenreLigne Genre = TGenreLigne::Autre;
    QStringView Nom;     // section or key name, trimmed
    QStringView Valeur;  // key value, trimmed, outer quotes removed
};

TLigneIni Analyser(const QString& ligne)
{
    TLigneIni r;
    const QStringView t = QStringView(ligne).trimmed();
    if (t.isEmpty() || t[0] == u';')
        return r;
    if (t[0] == u'[') {
        const qsizetype fin = t.indexOf(u']');
        r.Genre = TGenreLigne::Section;
        r.Nom = (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
        return r;
    }
    const qsizetype egal = t.indexOf(u'=');
    if (egal <= 0)
        return r;
    r.Nom = t.left(egal).trimmed();
    if (r.Nom.isEmpty())
        return r;
    r.Genre = TGenreLigne::Cle;
    QStringView v = t.mid(egal + 1).trimmed();
    if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0])
        v = v.mid(1, v.size() - 2);
    r.Valeur = v;
    return r;
}

bool MemeNom(QStringView a, const QString& b)
{
    return a.compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// A line break inside a written text would start a new line of the file and
// could forge keys: it is written as a space.
QString SurUneLigne(const QString& texte)
{
    QString t = texte;
    for (QChar& c : t)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

// A name is written so that it reads back as one name of its kind: a "]" would
// end a section's header early, a "=" would split a key, and a key starting
// with "[" or ";" would read as a header or a comment, forging or hiding
// entries: "_" is written in their place.
// Look-ups neutralise the name they are given the same way, so a name finds
// the entry written under it (and names differing only there share it).
QString NomSection(const QString& nom)
{
    QString t = SurUneLigne(nom).trimmed();
    t.replace(u']', u'_');
    return t;
}

QString NomCle(const QString& nom)
{
    QString t = SurUneLigne(nom).trimmed();
    t.replace(u'=', u'_');
    if (t.startsWith(u'[') || t.startsWith(u';'))
        t[0] = u'_';
    return t;
}

/// Decodes the bytes of a settings file, and says in which encoding they
/// are: the one of their byte-order mark; UTF-8 without a mark when they are
/// valid UTF-8 and not plain ASCII; else Windows-1252.
QString Decoder(const QByteArray& octets, TIniFile::TEncodage& encodage)
{
    if (octets.startsWith("\xEF\xBB\xBF")) {
        encodage = TIniFile::TEncodage::Utf8;
        return QString::fromUtf8(octets.mid(3));
    }
    if (octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF")) {
        const bool le = octets.startsWith("\xFF\xFE");
        encodage = le ? TIniFile::TEncodage::Utf16LE : TIniFile::TEncodage::Utf16BE;
        QStringDecoder dec(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dec(octets.mid(2));
    }
    if (std::any_of(octets.cbegin(), octets.cend(), [](char c) { return uchar(c) >= 0x80; })) {
        // Stateless: a sequence cut at the end of the file is an error too.
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texte = dec(octets);
        if (!dec.hasError()) {
            encodage = TIniFile::TEncodage::Utf8SansMarque;
            return texte;
        }
    }
    encodage = TIniFile::TEncodage::Ansi;
    return DepuisAnsi(octets);
}

/// The bytes of the text in the encoding, with the mark of a Unicode
/// encoding that had one.
QByteArray Encoder(const QString& texte, TIniFile::TEncodage encodage)
{
    switch (encodage) {
    case TIniFile::TEncodage::Ansi:
        return EnAnsi(texte);
    case TIniFile::TEncodage::Utf8:
        return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
    case TIniFile::TEncodage::Utf8SansMarque:
        return texte.toUtf8();
    case TIniFile::TEncodage::Utf16LE:
    case TIniFile::TEncodage::Utf16BE:
        break;
    }
    QStringEncoder enc(encodage == TIniFile::TEncodage::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                       QStringEncoder::Flag::WriteBom);
    return enc.encode(texte);
}

/// Refuses a text with a line longer than the program's readers take
/// (LongueurLigneMax), naming the line, as a document's reader does.
void VerifierLongueurLignes(const QString& texte, const QString& fichier)
{
    const qsizetype max = LongueurLigneMax();
    if (texte.size() <= max)
        return;
    qsizetype debut = 0;
    int numero = 1;
    for (qsizetype i = 0; i <= texte.size(); ++i) {
        const bool fin = i == texte.size() || texte[i] == u'\r' || texte[i] == u'\n';
        if (!fin)
            continue;
        if (i - debut > max)
            throw EErreurFichier(fichier, numero,
                                 QStringLiteral("Ligne trop longue : %1 caractères, le programme en lit %2 au plus.")
                                     .arg(i - debut)
                                     .arg(max));
        if (i < texte.size() && texte[i] == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
            ++i;
        debut = i + 1;
        ++numero;
    }
}

}  // namespace

TIniFile::TIniFile(const QString& fichier, TEcritureIni ecriture) : FFichier(fichier), FEcriture(ecriture)
{
    if (!QFileInfo::exists(fichier))
        return;
    try {
        Lire();
    } catch (const EErreurFichier& e) {
        // Read as empty, but never replace a file whose content we could not
        // see; the user hears of it once.
        FLignes.clear();
        FIllisible = true;
        const QString tete = CauseLecture(QString()) + u'\r';
        FRaisonIllisible = e.Ligne() > 0                ? QStringLiteral("ligne %1 : %2").arg(e.Ligne()).arg(e.Cause())
                           : e.Cause().startsWith(tete) ? e.Cause().mid(tete.size())
                                                        : e.Cause();
        NoterReglagesIllisibles(FFichier, e.Ligne(), e.Cause());
    }
}

void TIniFile::Lire()
{
    // Not opened when it is no regular file: a named pipe would hold the
    // read.
    if (const QString raison = RaisonPasUnFichier(FFichier); !raison.isEmpty())
        throw EErreurFichier(FFichier, 0, CauseLecture(raison));
    QByteArray octets;
    QString raison;
    if (!LireFichierEntier(FFichier, octets, raison))
        throw EErreurFichier(FFichier, 0, CauseLecture(raison));
    const QString texte = Decoder(octets, FEncodage);
    octets.clear();
    VerifierLongueurLignes(texte, FFichier);
    TStringListFile l;
    l.SetText(texte);
    FLignes = l.Lignes();
}

qsizetype TIniFile::ChercherSection(const QString& section) const
{
    const QString nom = NomSection(section);
    for (qsizetype i = 0; i < FLignes.size(); ++i) {
        const TLigneIni l = Analyser(FLignes[i]);
        if (l.Genre == TGenreLigne::Section && MemeNom(l.Nom, nom))
            return i;
    }
    return -1;
}

qsizetype TIniFile::FinSection(qsizetype entete) const
{
    for (qsizetype i = entete + 1; i < FLignes.size(); ++i)
        if (Analyser(FLignes[i]).Genre == TGenreLigne::Section)
            return i;
    return FLignes.size();
}

qsizetype TIniFile::ChercherCle(qsizetype entete, const QString& cle) const
{
    const QString nom = NomCle(cle);
    for (qsizetype i = entete + 1; i < FLignes.size(); ++i) {
        const TLigneIni l = Analyser(FLignes[i]);
        if (l.Genre == TGenreLigne::Section)
            break;
        if (l.Genre == TGenreLigne::Cle && MemeNom(l.Nom, nom))
            return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& cle, const QString& defaut) const
{
    const qsizetype e = ChercherSection(section);
    if (e < 0)
        return defaut;
    const qsizetype k = ChercherCle(e, cle);
    if (k < 0)
        return defaut;
    return Analyser(FLignes[k]).Valeur.toString();
}

int TIniFile::ReadInteger(const QString& section, const QString& cle, int defaut) const
{
    return StrToIntDef(ReadString(section, cle, QString()), defaut);
}

bool TIniFile::ReadBool(const QString& section, const QString& cle, bool defaut) const
{
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& cle, double defaut) const
{
    double v;
    return LireReelIni(ReadString(section, cle, QString()), v) ? v : defaut;
}

void TIniFile::VerifierEcriture() const
{
    if (FIllisible)
        throw EErreurFichier(
            FFichier, 0,
            CauseEcriture(QStringLiteral("Il n'a pu être lu, il n'est donc pas remplacé (%1)").arg(FRaisonIllisible)));
}

void TIniFile::Modifier(const QStringList& avant)
{
    FModifie = true;
    if (FEcriture != TEcritureIni::Immediate)
        return;
    try {
        UpdateFile();
    } catch (...) {
        // A write that did not reach the file leaves nothing behind.
        FLignes = avant;
        FModifie = false;
        throw;
    }
}

void TIniFile::WriteString(const QString& section, const QString& cle, const QString& valeur)
{
    VerifierEcriture();
    const QString s = NomSection(section);
    const QString c = NomCle(cle);
    const QString ligne = c + u'=' + SurUneLigne(valeur);
    const QStringList avant = FLignes;
    const qsizetype e = ChercherSection(s);
    if (e < 0) {
        FLignes.append(u'[' + s + u']');
        FLignes.append(ligne);
    } else if (const qsizetype k = ChercherCle(e, c); k >= 0) {
        FLignes[k] = ligne;
    } else {
        // After the section's last non-blank line, so that a blank line that
        // separates it from the next section stays in place.
        qsizetype pos = FinSection(e);
        while (pos > e + 1 && FLignes[pos - 1].trimmed().isEmpty())
            --pos;
        FLignes.insert(pos, ligne);
    }
    Modifier(avant);
}

void TIniFile::WriteInteger(const QString& section, const QString& cle, int valeur)
{
    WriteString(section, cle, QString::number(valeur));
}

void TIniFile::WriteBool(const QString& section, const QString& cle, bool valeur)
{
    WriteString(section, cle, valeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& cle, double valeur)
{
    WriteString(section, cle, TexteReelIni(valeur));
}

bool TIniFile::SectionExists(const QString& section) const
{
    return !ReadSection(section).isEmpty();
}

bool TIniFile::ValueExists(const QString& section, const QString& cle) const
{
    const qsizetype e = ChercherSection(section);
    return e >= 0 && ChercherCle(e, cle) >= 0;
}

QList<qsizetype> TIniFile::LignesCles(const QString& section) const
{
    QList<qsizetype> lignes;
    const qsizetype e = ChercherSection(section);
    if (e < 0)
        return lignes;
    const qsizetype fin = FinSection(e);
    for (qsizetype i = e + 1; i < fin; ++i)
        if (Analyser(FLignes[i]).Genre == TGenreLigne::Cle)
            lignes.append(i);
    return lignes;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList cles;
    for (qsizetype i : LignesCles(section))
        cles.append(Analyser(FLignes[i]).Nom.toString());
    return cles;
}

QStringList TIniFile::ReadSections() const
{
    QStringList sections;
    for (const QString& ligne : FLignes) {
        const TLigneIni l = Analyser(ligne);
        if (l.Genre == TGenreLigne::Section && !sections.contains(l.Nom.toString(), Qt::CaseInsensitive))
            sections.append(l.Nom.toString());
    }
    return sections;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList valeurs;
    for (qsizetype i : LignesCles(section)) {
        const TLigneIni l = Analyser(FLignes[i]);
        valeurs.append(l.Nom.toString() + u'=' + l.Valeur.toString());
    }
    return valeurs;
}

void TIniFile::EraseSection(const QString& section)
{
    VerifierEcriture();
    const qsizetype e = ChercherSection(section);
    if (e < 0)
        return;
    const QStringList avant = FLignes;
    FLignes.remove(e, FinSection(e) - e);
    Modifier(avant);
}

void TIniFile::DeleteKey(const QString& section, const QString& cle)
{
    VerifierEcriture();
    const qsizetype e = ChercherSection(section);
    if (e < 0)
        return;
    const qsizetype k = ChercherCle(e, cle);
    if (k < 0)
        return;
    const QStringList avant = FLignes;
    FLignes.removeAt(k);
    Modifier(avant);
}

void TIniFile::Vider()
{
    VerifierEcriture();
    const QStringList avant = FLignes;
    FLignes.clear();
    Modifier(avant);
}

void TIniFile::UpdateFile()
{
    if (!FModifie)
        return;
    VerifierEcriture();
    TEncodage encodage = FEncodage;
    if (encodage == TEncodage::Ansi && !std::all_of(FLignes.cbegin(), FLignes.cend(), TexteRepresentableEnAnsi))
        encodage = TEncodage::Utf8;
    QString texte;
    for (const QString& ligne : FLignes)
        texte += ligne + QStringLiteral("\r\n");
    EcrireFichierAtomique(FFichier, Encoder(texte, encodage), QString(), TLieuDerive::Reglages);
    // Taken on once the file holds it: after a failed write, what was read
    // is what the file still is.
    FEncodage = encodage;
    FModifie = false;
}

QString TexteReelIni(double valeur, const QLocale& locale)
{
    // Digits, sign and exponent in the C form; only the decimal point follows
    // the locale, which is what readers in either form expect.
    QString t = QString::number(valeur, 'g', QLocale::FloatingPointShortest);
    if (locale.decimalPoint() == QStringLiteral(","))
        t.replace(u'.', u',');
    return t;
}

bool LireReelIni(const QString& texte, double& valeur)
{
    QString t = texte;
    t.replace(u',', u'.');
    return TryStrToFloat(t, valeur);
}
