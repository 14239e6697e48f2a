// Survey of damaged files: documents, symbols, footprints and settings files
// cut short, with integer fields at the limits of int and in the signed
// hexadecimal form of INT_MIN, with reals that are not finite, with binary
// bytes, with CR alone as line end, and empty. The variants are made here from
// a few small fixtures. Each reads (what the reader does with such a value),
// or ends with one EErreurFichier that names the file and a line of it and
// leaves the object being read as it was.

#include "donneesessai.h"
#include "foundation/ansi.h"
#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/stringlistfile.h"
#include "model/contour.h"
#include "schemaessai.h"
#include "schematic/composant.h"
#include "schematic/symbole.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <random>

using namespace essai;

namespace {

const char* const Limites[] = {"2147483647", "-2147483648", "-$80000000"};
const char* const NonEntiers[] = {"NaN", "INF"};
const char* const ReelsNonFinis[] = {"NaN", "Infinity", "-INF", "1e999", "-1e999"};

QByteArray LireOctets(const QString& fichier)
{
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
    return f.readAll();
}

void EcrireOctets(const QString& fichier, const QByteArray& octets)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

struct TVariante
{
    QString Quoi;
    QByteArray Octets;
};

/// A field that holds a real and not an integer: "0.25", "1,5".
bool ChampReel(const QString& champ)
{
    int i;
    double d;
    QString t = champ;
    t.replace(u',', u'.');
    return !TryStrToInt(champ, i) && TryStrToFloat(t, d);
}

/// The damaged variants of a text file whose lines are cut into fields at
/// `separateur` (the settings files: at "=" then the value as one field).
std::vector<TVariante> Variantes(const QByteArray& octets, QChar separateur)
{
    std::vector<TVariante> v;
    const bool unicode = octets.startsWith("\xEF\xBB\xBF");
    auto encoder = [&](const QString& texte) {
        return unicode ? QByteArray("\xEF\xBB\xBF") + texte.toUtf8() : EnAnsi(texte);
    };
    QStringList lignes = DecoderFichierTexte(octets).split(QStringLiteral("\r\n"));
    if (lignes.last().isEmpty())
        lignes.removeLast();
    auto fichier = [&](const QStringList& l) {
        return encoder(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };

    for (int k = 0; k < 8; ++k)
        v.push_back({QStringLiteral("cut at byte %1").arg(octets.size() * k / 8), octets.left(octets.size() * k / 8)});
    v.push_back({QStringLiteral("last byte missing"), octets.chopped(1)});
    v.push_back({QStringLiteral("CR alone"), QByteArray(octets).replace("\r\n", "\r")});
    v.push_back({QStringLiteral("LF alone"), QByteArray(octets).replace("\r\n", "\n")});

    std::mt19937 alea(21);
    QByteArray binaire(512, '\0');
    for (char& c : binaire)
        c = char(alea());
    v.push_back({QStringLiteral("binary bytes"), binaire});
    QByteArray insere = octets;
    insere.insert(octets.size() / 2, binaire.left(64));
    v.push_back({QStringLiteral("binary bytes inside"), insere});
    QString tousLesOctets;
    for (int c = 0; c < 256; ++c)
        tousLesOctets += QChar(char16_t(c));
    for (qsizetype i = 1; i < lignes.size(); i += 3) {
        QStringList l = lignes;
        l[i] = tousLesOctets;
        v.push_back({QStringLiteral("line %1 of every byte").arg(i + 1), fichier(l)});
    }

    // Each number field gets one damaged value in turn, and each line with
    // numbers gets every one of them at each limit.
    int tour = 0;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const qsizetype egal = separateur == u'=' ? lignes[i].indexOf(u'=') : -1;
        const QString tete = egal >= 0 ? lignes[i].left(egal + 1) : QString();
        const QStringList champs = egal >= 0 ? QStringList{lignes[i].mid(egal + 1)} : Champs(lignes[i], separateur);
        auto ligne = [&](const QStringList& c) {
            QString t = tete + c.join(separateur);
            if (egal < 0 && lignes[i].endsWith(separateur))
                t += separateur;
            return t;
        };
        QStringList toutes[std::size(Limites)];
        for (QStringList& t : toutes)
            t = champs;
        bool nombres = false;
        for (qsizetype j = 0; j < champs.size(); ++j) {
            int n;
            QStringList c = champs;
            if (TryStrToInt(champs[j], n)) {
                nombres = true;
                const int k = tour++ % int(std::size(Limites) + std::size(NonEntiers));
                c[j] = QString::fromLatin1(k < int(std::size(Limites)) ? Limites[k]
                                                                       : NonEntiers[k - std::size(Limites)]);
                for (size_t m = 0; m < std::size(Limites); ++m)
                    toutes[m][j] = QString::fromLatin1(Limites[m]);
            } else if (ChampReel(champs[j])) {
                c[j] = QString::fromLatin1(ReelsNonFinis[tour++ % std::size(ReelsNonFinis)]);
            } else {
                continue;
            }
            QStringList l = lignes;
            l[i] = ligne(c);
            v.push_back({QStringLiteral("line %1 field %2 = %3").arg(i + 1).arg(j).arg(c[j]), fichier(l)});
        }
        if (nombres && champs.size() > 1)
            for (size_t m = 0; m < std::size(Limites); ++m) {
                QStringList l = lignes;
                l[i] = ligne(toutes[m]);
                v.push_back(
                    {QStringLiteral("line %1 all at %2").arg(i + 1).arg(QString::fromLatin1(Limites[m])), fichier(l)});
            }
    }
    return v;
}

/// The number of lines a reader sees in these bytes.
int NombreDeLignes(const QByteArray& octets)
{
    TStringListFile l;
    l.SetText(DecoderFichierTexte(octets));
    return int(l.Count());
}

/// One reader of a record file: it reads the file into an object that
/// already holds something and gives that object's written lines before and
/// after.
struct TLecteur
{
    const char* Genre;
    QString Fixture;
    QString Extension;
    std::function<void(const QString& fichier, QStringList& avant, QStringList& apres)> Lire;
};

QStringList Record(const TSymbole& s)
{
    QStringList l;
    s.Ecrire(l);
    return l;
}

QStringList Lignes(const TComposant& c)
{
    TStringListFile l;
    c.Ecrire(l);
    return l.Lignes();
}

/// Reads into the object, giving its lines before and after the reading,
/// whether it failed or not.
template <class T, class FLignes, class FLire>
void Lecture(T& objet, FLignes lignes, FLire lire, QStringList& avant, QStringList& apres)
{
    avant = lignes(objet);
    try {
        lire(objet);
    } catch (...) {
        apres = lignes(objet);
        throw;
    }
    apres = lignes(objet);
}

/// Something already drawn in the object the file is read into.
void AjouterContour(TListObjet& liste)
{
    auto c = std::make_unique<TContour>(TPoint(1, 2), TPoint(3, 4));
    liste.Add(c.get());
    c.release();
}

const TLecteur Lecteurs[] = {
    {"document", QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"), QStringLiteral(".dv5"),
     [](const QString& fichier, QStringList& avant, QStringList& apres) {
         TSchema s;
         AjouterFolio(s, QStringLiteral("Existante"));
         RemplirFolio(s, 0);
         s.FileName = fichier;
         Lecture(
             s, [](TSchema& x) { return essai::Lignes(x); }, [](TSchema& x) { x.LireFichier(false); }, avant, apres);
     }},
    {"symbol", QStringLiteral(DRAVOLIN_TEST_DATA "/symboles/complet.xsy"), QStringLiteral(".xsy"),
     [](const QString& fichier, QStringList& avant, QStringList& apres) {
         TSymbole s;
         AjouterContour(s.LCo);
         s.Champ[1].Text = QStringLiteral("avant");
         Lecture(
             s, Record, [&](TSymbole& x) { x.LireFichier(fichier); }, avant, apres);
     }},
    {"footprint", QStringLiteral(DRAVOLIN_TEST_DATA "/empreintes/complet.cps"), QStringLiteral(".cps"),
     [](const QString& fichier, QStringList& avant, QStringList& apres) {
         TComposant c;
         AjouterContour(c.LCo);
         c.Champ[1].Text = QStringLiteral("avant");
         Lecture(
             c, [](const TComposant& x) { return Lignes(x); }, [&](TComposant& x) { x.LireFichier(fichier); }, avant,
             apres);
     }},
};

}  // namespace

TEST(FichiersAbimes, LectureOuUneErreurQuiNommeFichierEtLigneSansRienChanger)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (const TLecteur& lecteur : Lecteurs) {
        const QByteArray original = LireOctets(lecteur.Fixture);
        ASSERT_FALSE(original.isEmpty()) << lecteur.Genre;
        int lus = 0;
        int erreurs = 0;
        QStringList lignesOriginal;
        for (const TVariante& v : Variantes(original, CarSeparateurChamp)) {
            SCOPED_TRACE(std::string(lecteur.Genre) + ": " + v.Quoi.toStdString());
            const QString fichier = dossier.filePath(QStringLiteral("abime") + lecteur.Extension);
            EcrireOctets(fichier, v.Octets);
            QStringList avant;
            QStringList apres;
            try {
                lecteur.Lire(fichier, avant, apres);
                ++lus;
            } catch (const EErreurFichier& e) {
                ++erreurs;
                EXPECT_EQ(e.Fichier(), fichier);
                const int n = NombreDeLignes(v.Octets);
                EXPECT_TRUE((e.Ligne() >= 1 && e.Ligne() <= n) || (n == 0 && e.Ligne() == 0))
                    << e.what() << " (" << n << " lines)";
                EXPECT_TRUE(MemesLignes(apres, avant)) << e.what();
            }
        }
        // Line ends of another kind read as the original does.
        for (const QByteArray& fin : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
            const QString fichier = dossier.filePath(QStringLiteral("fins") + lecteur.Extension);
            EcrireOctets(fichier, QByteArray(original).replace("\r\n", fin));
            QStringList avant;
            QStringList apres;
            lecteur.Lire(fichier, avant, apres);
            if (lignesOriginal.isEmpty())
                lignesOriginal = apres;
            EXPECT_TRUE(MemesLignes(apres, lignesOriginal)) << lecteur.Genre;
        }
        std::printf("%s: %d variants read, %d ended with a file error\n", lecteur.Genre, lus, erreurs);
        EXPECT_GT(lus, 0) << lecteur.Genre;
        EXPECT_GT(erreurs, 0) << lecteur.Genre;
    }
}

TEST(FichiersAbimes, FichierVideLuCommeVide)
{
    // A zero-byte file holds no section: nothing is read and nothing changes,
    // except the library names a symbol always takes from its file's path.
    QTemporaryDir dossier;
    for (const TLecteur& lecteur : Lecteurs) {
        const QString fichier = dossier.filePath(QStringLiteral("vide") + lecteur.Extension);
        EcrireOctets(fichier, QByteArray());
        QStringList avant;
        QStringList apres;
        try {
            lecteur.Lire(fichier, avant, apres);
        } catch (const EErreurFichier& e) {
            ADD_FAILURE() << lecteur.Genre << ": " << e.what();
        }
        if (lecteur.Extension == QStringLiteral(".xsy")) {
            const qsizetype divers = 2;  // the miscellany line of the record
            ASSERT_GT(apres.size(), divers);
            EXPECT_TRUE(Champs(apres[divers]).mid(1, 2)
                        == QStringList({dossier.path().section(u'/', -1), QStringLiteral("vide")}))
                << apres[divers].toStdString();
            apres.removeAt(divers);
            avant.removeAt(divers);
        }
        EXPECT_TRUE(MemesLignes(apres, avant)) << lecteur.Genre;
    }
}

TEST(FichiersAbimes, FichiersDeReglagesLusAvecLeursValeursOuLeDefaut)
{
    // A settings file never fails to read: a damaged value gives the default
    // of its reading, an integer at the limits its value; writing one key
    // afterwards leaves every other value as it read.
    QTemporaryDir dossier;
    for (const char* nom : {"options.ini", "utf8_bom.ini"}) {
        const QByteArray original = LireOctets(QStringLiteral(DRAVOLIN_TEST_DATA "/ini/") + QString::fromLatin1(nom));
        ASSERT_FALSE(original.isEmpty()) << nom;
        std::vector<TVariante> variantes = Variantes(original, u'=');
        variantes.push_back({QStringLiteral("empty"), QByteArray()});
        for (const TVariante& v : variantes) {
            SCOPED_TRACE(std::string(nom) + ": " + v.Quoi.toStdString());
            const QString fichier = dossier.filePath(QString::fromLatin1(nom));
            EcrireOctets(fichier, v.Octets);
            QList<std::pair<QString, QStringList>> avant;
            {
                TIniFile ini(fichier);
                for (const QString& s : ini.ReadSections()) {
                    avant.append({s, ini.ReadSectionValues(s)});
                    for (const QString& k : ini.ReadSection(s)) {
                        const QString texte = ini.ReadString(s, k, QString());
                        int attendu;
                        EXPECT_EQ(ini.ReadInteger(s, k, -7), TryStrToInt(texte, attendu) ? attendu : -7)
                            << texte.toStdString();
                        double reel;
                        const double lu = ini.ReadFloat(s, k, -0.5);
                        EXPECT_TRUE(std::isfinite(lu)) << texte.toStdString();
                        if (!LireReelIni(texte, reel)) {
                            EXPECT_EQ(lu, -0.5) << texte.toStdString();
                        }
                    }
                }
                ini.WriteInteger(QStringLiteral("Ajout"), QStringLiteral("n"), INT_MIN);
            }
            const TIniFile relu(fichier);
            QList<std::pair<QString, QStringList>> apres;
            for (const QString& s : relu.ReadSections())
                if (s != QStringLiteral("Ajout"))
                    apres.append({s, relu.ReadSectionValues(s)});
            EXPECT_EQ(apres, avant);
            EXPECT_EQ(relu.ReadInteger(QStringLiteral("Ajout"), QStringLiteral("n"), 0), INT_MIN);
        }
    }
    // The values at the limits themselves.
    const QString f = dossier.filePath(QStringLiteral("limites.ini"));
    EcrireOctets(f, "[L]\r\nmax=2147483647\r\nmin=-2147483648\r\nhex=-$80000000\r\ntrop=2147483648\r\nnan=NaN\r\n"
                    "inf=1e999\r\n");
    const TIniFile ini(f);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("L"), QStringLiteral("max"), 0), INT_MAX);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("L"), QStringLiteral("min"), 0), INT_MIN);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("L"), QStringLiteral("hex"), 0), INT_MIN);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("L"), QStringLiteral("trop"), 5), 5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("L"), QStringLiteral("nan"), 2.5), 2.5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("L"), QStringLiteral("inf"), 2.5), 2.5);
}

TEST(FichiersAbimes, FichierSansAucuneSectionDeDocumentRefuse)
{
    // A text renamed ".dv5" is refused, naming the file and its first line,
    // and the document read into is left as it was; a document written
    // without the version section (as older programs did) still reads.
    QTemporaryDir dossier;
    const QByteArray original = LireOctets(QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"));
    QByteArray sansVersion = original;
    const qsizetype debut = sansVersion.indexOf("\xA4#Version\xA4");
    ASSERT_GT(debut, 0);
    sansVersion.remove(debut, sansVersion.indexOf("\xA4#Compteur\xA4") - debut);
    TSchema reference;
    reference.FileName = QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5");
    reference.LireFichier(false);

    const struct
    {
        const char* Quoi;
        QByteArray Octets;
        bool Lu;
    } cas[] = {
        {"text", QByteArray("Liste des courses\r\npain, beurre\r\n"), false},
        {"one line of text without an end", QByteArray("notes"), false},
        {"document without its version", sansVersion, true},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Quoi);
        const QString fichier = dossier.filePath(QStringLiteral("notes.dv5"));
        EcrireOctets(fichier, k.Octets);
        TSchema s;
        AjouterFolio(s, QStringLiteral("Existante"));
        RemplirFolio(s, 0);
        s.FileName = fichier;
        const QStringList avant = essai::Lignes(s);
        try {
            s.LireFichier(false);
            EXPECT_TRUE(k.Lu);
            TSchema seul;
            seul.FileName = fichier;
            seul.LireFichier(false);
            EXPECT_EQ(seul.ListS.Count(), reference.ListS.Count());
            EXPECT_EQ(seul.ListFo.Count(), reference.ListFo.Count());
        } catch (const EErreurFichier& e) {
            EXPECT_FALSE(k.Lu) << e.what();
            EXPECT_EQ(e.Fichier(), fichier);
            EXPECT_EQ(e.Ligne(), 1);
            EXPECT_TRUE(MemesLignes(essai::Lignes(s), avant));
        }
    }
}
