/*
 * Tests for reading and writing the schematic file format: Windows-1252 text with CRLF line ends,
 * header lines wrapped in marker characters, numbered sheet and symbol blocks closed by their own
 * "#FIN", and one final "#FIN". The helpers move between bytes and line lists, and they cut a file
 * into top-level blocks so cases can reorder or drop whole sections. The fixture writes bytes into
 * a temporary directory and reads them into a fresh TSchema with LireFichier(false). The tests
 * cover byte-exact round trips, tolerated encodings and line ends, defaults for absent sections,
 * bounds on block counts, errors naming the file and line while the document stays unchanged, and
 * the blanking of reserved characters on write.
 */
#include "donneesessai.h"
#include "foundation/ansi.h"
#include "foundation/version.h"
#include "model/contour.h"
#include "model/dessin.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schemaessai.h"
#include "schematic/ecritureschema.h"
#include "schematic/entrebus.h"
#include "schematic/labele.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace essai;

namespace {

const QString Donnees = QStringLiteral(DRAVOLIN_TEST_DATA "/schema/");

// A file that cannot be opened records a failure but does not stop the test, and readAll then
// returns empty bytes.
QByteArray LireOctets(const QString& fichier)
{
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
    return f.readAll();
}

// An ASSERT inside a void helper leaves only this helper, and the calling test carries on.
void EcrireOctets(const QString& fichier, const QByteArray& octets)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

/// The lines of a Windows-1252 CRLF file.
QStringList LignesFichier(const QString& fichier)
{
    // Splitting on CRLF leaves an empty last item when the file ends with a line end; the check
    // confirms that final CRLF before the item is dropped.
    QStringList l = DepuisAnsi(LireOctets(fichier)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.last(), QString());
    l.removeLast();
    return l;
}

// The line end follows every line, the last one included, and the text is then converted to
// Windows-1252 bytes.
QByteArray EnFichier(const QStringList& lignes, const QString& fin = QStringLiteral("\r\n"))
{
    QString t;
    for (const QString& l : lignes)
        t += l + fin;
    return EnAnsi(t);
}

/// The reference document: two sheets, three symbols, three wires, a junction,
/// two labels, a text and a title-block field.
QStringList Reference()
{
    return LignesFichier(Donnees + QStringLiteral("deux_feuilles.dv5"));
}

/// The sections of a file as blocks of lines, each starting at its header;
/// numbered blocks keep their inner sections and their "#FIN" (only the
/// document's outer structure is cut).
QList<QStringList> Blocs(const QStringList& lignes)
{
    // Block 0 collects the lines before the first header, such as the title line. A header outside
    // a numbered block opens a new block, and "#Folio·" or "#Symbole·" headers keep the inner
    // headers in that block until its "#FIN", which closes it. For example, [x], [¤#Folio·0¤ …
    // ¤#FIN¤], [¤#Texte¤ …]: the document's last "#FIN" thus forms a block of its own.
    QList<QStringList> blocs{QStringList()};
    bool dansBloc = false;
    for (const QString& l : lignes) {
        const bool entete = EstEnTeteSection(l);
        if (entete && !dansBloc) {
            blocs.append(QStringList());
            const QString nom = NomSection(l);
            dansBloc = nom.startsWith(QStringLiteral("#Folio·")) || nom.startsWith(QStringLiteral("#Symbole·"));
        } else if (entete && dansBloc && NomSection(l) == QStringLiteral("#FIN")) {
            blocs.last().append(l);
            dansBloc = false;
            continue;
        }
        blocs.last().append(l);
    }
    return blocs;
}

QStringList Joindre(const QList<QStringList>& blocs)
{
    QStringList r;
    for (const QStringList& b : blocs)
        r += b;
    return r;
}

// Blocks are matched on their first line against the wrapped header, and a name not found records
// a failure and returns -1.
int IndiceBloc(const QList<QStringList>& blocs, const QString& nom)
{
    for (int i = 0; i < blocs.size(); ++i)
        if (!blocs[i].isEmpty() && blocs[i][0] == EntreSymbolesSection(nom))
            return i;
    ADD_FAILURE() << nom.toStdString();
    return -1;
}

class SchemaFichier : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString Chemin(const QString& nom) const { return dir.filePath(nom); }

    /// Reads a file written with these bytes into a new document.
    std::unique_ptr<TSchema> Lire(const QByteArray& octets, const QString& nom = QStringLiteral("essai.dv5"))
    {
        // The bytes are saved under the given name in the temporary directory, so each call reads
        // a real file, as the application would.
        const QString f = Chemin(nom);
        EcrireOctets(f, octets);
        auto s = std::make_unique<TSchema>();
        s->FileName = f;
        s->LireFichier(false);
        return s;
    }
};

}  // namespace

// ---- the hand-made document -----------------------------------------------------

TEST_F(SchemaFichier, DocumentDeDeuxFeuillesLuAvecSesComptes)
{
    TSchema s;
    s.FileName = Donnees + QStringLiteral("deux_feuilles.dv5");
    s.LireFichier(false);

    ASSERT_EQ(s.ListFo.Count(), 2);
    EXPECT_EQ(s.ListFo.Folio(0)->Nom, QStringLiteral("Alimentation"));
    EXPECT_EQ(s.ListFo.Folio(1)->Nom, QStringLiteral("Processeur"));
    EXPECT_EQ(s.ListFo.Folio(1)->Ordre(), 1);
    ASSERT_EQ(s.ListFo.Folio(0)->LCartoucheTex.Count(), 1);
    EXPECT_EQ(s.ListS.Count(), 3);
    EXPECT_EQ(s.ListS.GetSymbole(2)->Champ[2].Text, QStringLiteral("4k7"));
    // Sheet 0 and sheet 1 are compared against fixed per-kind object counts taken from the
    // reference file.
    EXPECT_EQ(Comptes(s, 0), (std::vector<int>{1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Comptes(s, 1), (std::vector<int>{2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.ListS.GetSymbole(1)->LTe.Count(), 0);
    EXPECT_EQ(s.ListT.Texte(0)->Text[0], QStringLiteral("Régulateur 5 V"));
    EXPECT_EQ(s.Compteur.Compteur, 5400);
    EXPECT_EQ(s.Dive.Origine, TPoint(400, 400));
    EXPECT_FALSE(s.ParamT.FUnique);
    EXPECT_EQ(s.ParamT.EcrirefichierSet(), QStringLiteral("0·1·"));

    // The title-block field shows its value once refreshed.
    s.ListFo.Folio(0)->LCartoucheTex.Objet<TTexte>(0)->Text[0].clear();
    // After the title-block text is cleared, the refresh fills it with the padded number "01".
    s.ActualiserTexteChamp();
    EXPECT_EQ(s.ListFo.Folio(0)->LCartoucheTex.Objet<TTexte>(0)->Text[0], QStringLiteral("01"));
}

TEST_F(SchemaFichier, RelectureEtReecritureOctetPourOctet)
{
    const QString source = Donnees + QStringLiteral("deux_feuilles.dv5");
    TSchema s;
    s.FileName = source;
    s.LireFichier(false);
    s.FileName = Chemin(QStringLiteral("copie.dv5"));
    s.EcrireFichier();

    // The version section is the running program's; the rest is the file
    // as it was, byte for byte.
    QStringList attendu = Reference();
    // The reference's version lines follow its title line, so they are overwritten from index 1
    // with those of the running program.
    const QStringList version = LignesSectionVersion(fvDocument);
    for (int i = 0; i < version.size(); ++i)
        attendu[1 + i] = version[i];
    EXPECT_TRUE(MemesLignes(LignesFichier(s.FileName), attendu));
    // Comparing the bytes as well checks the Windows-1252 encoding and the CRLF ends, not only the
    // line contents.
    EXPECT_TRUE(LireOctets(s.FileName) == EnFichier(attendu));

    TSchema relu;
    relu.FileName = s.FileName;
    relu.LireFichier(false);
    EXPECT_TRUE(MemesLignes(Lignes(relu), Lignes(s)));
}

// ---- tolerance ------------------------------------------------------------------

TEST_F(SchemaFichier, FormesTolereesLuesCommeLaReference)
{
    const QStringList ref = Reference();
    TSchema modele;
    modele.FileName = Donnees + QStringLiteral("deux_feuilles.dv5");
    modele.LireFichier(false);
    const QStringList attendu = Lignes(modele);

    // Builds the reference text as UTF-8 or UTF-16LE with a byte order mark, both of which must
    // read like the original encoding.
    auto utf = [&](QStringConverter::Encoding e) {
        QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
        QString t;
        for (const QString& l : ref)
            t += l + QStringLiteral("\r\n");
        return QByteArray(enc(t));
    };
    // A case rearranges the top-level blocks of the reference, and the result is encoded again in
    // the normal file form.
    auto blocs = [&](const std::function<void(QList<QStringList>&)>& changer) {
        QList<QStringList> b = Blocs(ref);
        changer(b);
        return EnFichier(Joindre(b));
    };
    struct Cas
    {
        const char* nom;
        QByteArray octets;
    };
    QStringList vides;
    // Each line is preceded by one empty line and followed by two.
    for (const QString& l : ref)
        vides << QString() << l << QString() << QString();
    QStringList premiereLigne = ref;
    // The title line is not checked, even when it holds arbitrary text.
    premiereLigne[0] = QStringLiteral("n'importe quoi ¤");
    const Cas cas[] = {
        {"UTF-8 avec marque", utf(QStringConverter::Utf8)},
        {"UTF-16 avec marque", utf(QStringConverter::Utf16LE)},
        {"fins de ligne LF", EnFichier(ref, QStringLiteral("\n"))},
        {"fins de ligne CR", EnFichier(ref, QStringLiteral("\r"))},
        {"lignes vides partout", EnFichier(vides)},
        {"première ligne quelconque", EnFichier(premiereLigne)},
        {"sections d'objets permutées", blocs([](QList<QStringList>& b) {
             b.swapItemsAt(IndiceBloc(b, QStringLiteral("#FilBus")), IndiceBloc(b, QStringLiteral("#Label")));
         })},
        {"blocs et paramètres en tête", blocs([](QList<QStringList>& b) {
             // Parameters first, then the symbols, the sheets in reverse order and
             // the rest: only the final "#FIN" has to stay last.
             const QStringList fin = b.takeLast();
             // The block before the first header stays first, and every block taken out afterwards
             // is removed from b, so the loop from 1 appends only what remains.
             QList<QStringList> r{b[0]};
             r.append(b.takeAt(IndiceBloc(b, QStringLiteral("#Parametre"))));
             for (const char* n : {"#Symbole·2", "#Symbole·0", "#Symbole·1", "#NombreSymbole", "#Folio·1", "#Folio·0"})
                 r.append(b.takeAt(IndiceBloc(b, QString::fromUtf8(n))));
             for (int i = 1; i < b.size(); ++i)
                 r.append(b[i]);
             r.append(fin);
             b = r;
         })},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto s = Lire(c.octets);
        EXPECT_TRUE(MemesLignes(Lignes(*s), attendu));
    }
}

TEST_F(SchemaFichier, SectionsAbsentesGardentLesValeursDUnDocumentNeuf)
{
    // A file holding only the title and the final "#FIN" adds no sheet and leaves the counter and
    // every record at a fresh document's values.
    const auto s = Lire(EnFichier({QStringLiteral("<< Schéma Dravolin >>"), QStringLiteral("¤#FIN¤")}));
    const TSchema neuf;
    EXPECT_EQ(s->ListFo.Count(), 0);
    EXPECT_EQ(s->Compteur.Compteur, 0);
    EXPECT_EQ(s->Dive.EcrireFichier(), neuf.Dive.EcrireFichier());
    EXPECT_EQ(s->Dive.Version, VersionLogiciel);
    EXPECT_EQ(s->ParamT.EcrireFichier(), neuf.ParamT.EcrireFichier());
    EXPECT_EQ(s->ParamT.EcrirefichierSet(), QStringLiteral("0·"));
}

TEST_F(SchemaFichier, CompteursAncienEtNouveau)
{
    struct Cas
    {
        QStringList lignes;
        int attendu;
    };
    // The old counter section holds a bare number and the new one a "·"-ended value; when both are
    // present the new one wins in either order.
    const Cas cas[] = {
        {{"¤#Compteur¤", "5400", "¤#FIN¤"}, 5400},
        {{"¤#Compteur¤", "10", "¤#NewCompteur¤", "20·", "¤#FIN¤"}, 20},
        {{"¤#NewCompteur¤", "30·", "¤#Compteur¤", "10", "¤#FIN¤"}, 30},
        // The old section is not read when the new one is there.
        {{"¤#NewCompteur¤", "7·", "¤#Compteur¤", "illisible", "¤#FIN¤"}, 7},
    };
    for (const Cas& c : cas) {
        QStringList l{QStringLiteral("<< Schéma Dravolin >>")};
        l += c.lignes;
        EXPECT_EQ(Lire(EnFichier(l))->Compteur.Compteur, c.attendu) << c.lignes.join(u'|').toStdString();
    }
}

TEST_F(SchemaFichier, VersionLueSeulsHauteEtBasse)
{
    // Only the first two fields of the version line are taken, the letter and release fields stay
    // at the running program's, and the extra line before "#FIN" is ignored.
    const auto s = Lire(EnFichier({"x", "¤#Version¤", "5·0·", "peu importe", "¤#FIN¤"}));
    EXPECT_EQ(s->Dive.Version.Haute, 5);
    EXPECT_EQ(s->Dive.Version.Basse, 0);
    EXPECT_EQ(s->Dive.Version.LettreVersion, VersionLogiciel.LettreVersion);
    EXPECT_EQ(s->Dive.Version.DateDeSortie, VersionLogiciel.DateDeSortie);
}

// ---- counts ---------------------------------------------------------------------

TEST_F(SchemaFichier, ComptesDeBlocsBornesParLeFichier)
{
    // Sheet blocks 0 and 2 of a count of n, then the "#Folio·1" header placed
    // after the count's range or absent.
    const QList<QStringList> b = Blocs(Reference());
    // The file holds the real sheet 0 block, sheet 1's block renamed to index 2, and a copy of
    // sheet 0 under a zero-padded header.
    const QStringList f0 = b[IndiceBloc(b, QStringLiteral("#Folio·0"))];
    QStringList f2 = b[IndiceBloc(b, QStringLiteral("#Folio·1"))];
    f2[0] = QStringLiteral("¤#Folio·2¤");
    QStringList f007 = f0;
    f007[0] = QStringLiteral("¤#Folio·007¤");  // not a header the writer makes
    auto fichier = [&](const QString& n) {
        QStringList l{QStringLiteral("x"), QStringLiteral("¤#NombreFolio¤"), n};
        l += f0;
        l += f2;
        l += f007;
        l << QStringLiteral("¤#FIN¤");
        return EnFichier(l);
    };
    struct Cas
    {
        const char* compte;
        int feuilles;
    };
    // The count bounds which indices are searched. With 3, indices 0 and 2 are found and 1 is
    // absent, giving 2 sheets; with 2 or 1 only sheet 0 is read, and with 0 or a negative count
    // none. INT_MAX and 8 still give 2, because absent indices are skipped and the zero-padded
    // header never matches index 7.
    const Cas cas[] = {{"3·", 2}, {"2·", 1}, {"1·", 1}, {"0·", 0}, {"-5·", 0}, {"2147483647·", 2}, {"8·", 2}};
    for (const Cas& c : cas)
        EXPECT_EQ(Lire(fichier(QString::fromUtf8(c.compte)))->ListFo.Count(), c.feuilles) << c.compte;
}

// ---- what the writer leaves out -------------------------------------------------

TEST_F(SchemaFichier, SectionsVidesNonEcritesEtEnsembleVideRelu)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterTexte(s, 0, TPoint(1000, 1000), QStringLiteral("seul"));
    // The sheet set is emptied so that its line is written empty.
    ViderSetFolio(s.ParamT.SetF);
    s.FileName = Chemin(QStringLiteral("vide.dv5"));
    s.EcrireFichier();
    const QStringList l = LignesFichier(s.FileName);
    // Sections without objects are not written at all.
    EXPECT_FALSE(l.contains(QStringLiteral("¤#NombreSymbole¤")));
    EXPECT_FALSE(l.contains(QStringLiteral("¤#FilBus¤")));
    EXPECT_TRUE(l.contains(QStringLiteral("¤#Texte¤")));
    ASSERT_GE(l.size(), 3);
    // The transfer line and then the empty set line come just before the final "#FIN".
    EXPECT_EQ(l[l.size() - 3], QStringLiteral("1·0·0·0·0·"));
    EXPECT_EQ(l[l.size() - 2], QString());  // the empty sheet set

    TSchema relu;
    relu.FileName = s.FileName;
    relu.LireFichier(false);
    EXPECT_EQ(NbFolioDansSet(relu.ParamT.SetF), 0);
    EXPECT_TRUE(MemesLignes(Lignes(relu), Lignes(s)));
}

TEST_F(SchemaFichier, ActionsDeLaFenetreDAttente)
{
    QStringList actions;
    int pas = 0;
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    RemplirFolio(s, 0);
    Ajouter(s.ListDcb, std::make_unique<TDessinCourbe>(0, TPoint(1, 2), TPoint(3, 4)));
    {
        // Each guard installs its callback only for this scope, so the checks below run after both
        // are removed.
        TGardeService action(ServiceActionLecture(), [&](const QString& t) { actions << t; });
        TGardeService progression(ServiceProgressionLecture(), [&] { ++pas; });
        TSchema relu;
        relu.LireLignes(Liste(Lignes(s)));
    }
    // The expected list fixes the order in which the reader announces its sections; "Courbe" is
    // announced without the marker.
    EXPECT_EQ(actions, (QStringList{"#Schema", "#NombreFolio", "#NombreSymbole", "#FilBus", "#Jonction", "#Label",
                                    "#EntreBus", "#Texte", "#ZoneTexte", "#ZoneNote", "#DSansTexte", "#DAvecTexte",
                                    "Courbe", "#OstruneCommand", "#Parametre"}));
    EXPECT_EQ(pas, 2);
}

// ---- errors ---------------------------------------------------------------------

TEST_F(SchemaFichier, FichierMalformeUneErreurEtRienNeChange)
{
    const QStringList ref = Reference();
    // Returns the changed lines and the 1-based line number of the replaced line, which the error
    // must name.
    auto remplacer = [&](const QString& ancienne, const QString& nouvelle) {
        QStringList l = ref;
        const qsizetype i = l.indexOf(ancienne);
        EXPECT_GE(i, 0) << ancienne.toStdString();
        l[i] = nouvelle;
        return std::make_pair(l, int(i + 1));
    };
    struct Cas
    {
        const char* nom;
        QStringList lignes;
        int ligne;
    };
    std::vector<Cas> cas;
    {
        auto [l, n] = remplacer(QStringLiteral("6200·5000·9000·5000·1·1·0·"),
                                QStringLiteral("6200·5000·9x00·5000·1·1·0·"));
        cas.push_back({"nombre malformé d'un fil", l, n});
    }
    {
        auto [l, n] = remplacer(QStringLiteral("7600·5000·1·0·"), QStringLiteral("7600·5000·"));
        cas.push_back({"jonction trop courte", l, n});
    }
    {
        // The first line equal to "3·" is replaced.
        auto [l, n] = remplacer(QStringLiteral("3·"), QStringLiteral("trois·"));
        cas.push_back({"nombre de symboles", l, n});
    }
    {
        const qsizetype i = ref.indexOf(QStringLiteral("¤#Folio·1¤"));
        QStringList l = ref;
        // The line two below the sheet 1 header is changed, so the error names it as the 1-based
        // line i + 3.
        l[i + 2] = QStringLiteral("21000·29700·x·");
        cas.push_back({"en-tête de feuille", l, int(i + 3)});
    }
    {
        const qsizetype i = ref.indexOf(QStringLiteral("¤#Symbole·2¤"));
        QStringList l = ref;
        l[i + 2] = QStringLiteral("9000·");
        cas.push_back({"origine de symbole", l, int(i + 3)});
    }
    {
        QStringList l = ref;
        // A text section is added after the final "#FIN" and the original one is removed, so the
        // error falls on the file's last line.
        l << QStringLiteral("¤#Texte¤") << QStringLiteral("1·2·");
        l.removeAt(l.indexOf(QStringLiteral("¤#Texte¤")));
        l.removeAt(l.indexOf(QStringLiteral("1000·1000·Régulateur 5 V··0·0·Arial·300·0·0·0·-1·0·0··0··0·")));
        cas.push_back({"section après la fin", l, int(l.size())});
    }
    {
        QStringList l = ref;
        l.removeLast();
        cas.push_back({"sans fin de document", l, int(l.size())});
    }
    {
        const qsizetype i = ref.indexOf(QStringLiteral("¤#Folio·1¤"));
        // Sheet 1's block is cut three lines after its header, before its own "#FIN", and the
        // error names the last line kept.
        const QStringList l = ref.mid(0, i + 3);
        cas.push_back({"bloc de feuille sans fin", l, int(l.size())});
    }
    {
        QStringList l = ref;
        l.removeAt(2);  // "#Version" followed by another header
        l.removeAt(2);
        l.removeAt(2);
        cas.push_back({"section de version vide", l, 2});
    }
    {
        // The set names sheet 9000, which the document does not have.
        auto [l, n] = remplacer(QStringLiteral("0·1·"), QStringLiteral("0·9000·"));
        cas.push_back({"feuille hors de l'ensemble", l, n});
    }
    {
        // The block would otherwise run into the next one and take the
        // sections it lacks from it.
        QStringList l = ref;
        const qsizetype suivant = l.indexOf(QStringLiteral("¤#Symbole·1¤"));
        ASSERT_EQ(l[suivant - 1], QStringLiteral("¤#FIN¤"));
        // With symbol 0's "#FIN" removed, the error names the block's last remaining line, 1-based
        // suivant - 1, just before the next header.
        l.removeAt(suivant - 1);
        cas.push_back({"bloc de symbole sans fin avant le suivant", l, int(suivant - 1)});
    }
    {
        // Thousands of block headers and one end: each block would be read
        // up to the end of the file again (quadratic time).
        QStringList l{QStringLiteral("x"), QStringLiteral("¤#NombreSymbole¤"), QStringLiteral("20000·")};
        for (int i = 0; i < 20000; ++i)
            l << QStringLiteral("¤#Symbole·%1¤").arg(i);
        l << QStringLiteral("¤#FIN¤");
        cas.push_back({"blocs de symboles sans fin", l, 4});
    }

    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TSchema s;
        AjouterFolio(s, QStringLiteral("Existante"));
        RemplirFolio(s, 0);
        s.Dive.FActif = 0;
        s.Compteur.Compteur = 12;
        s.FileName = Chemin(QStringLiteral("abime.dv5"));
        EcrireOctets(s.FileName, EnFichier(c.lignes));
        // Every case starts from a filled document, and after the error its lines must equal
        // these, so a failed read adds nothing to the document.
        const QStringList avant = Lignes(s);
        try {
            s.LireFichier(false);
            ADD_FAILURE() << "no error";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), s.FileName);
            EXPECT_EQ(e.Ligne(), c.ligne) << e.what();
        }
        EXPECT_TRUE(MemesLignes(Lignes(s), avant));
    }
}

TEST_F(SchemaFichier, LigneVideApresChaqueLigneLueCommeSansElle)
{
    // A generated document with every kind of object on three sheets and
    // symbols with several sections; written, then read back from files
    // whose every line is followed by an empty one (doubled line ends).
    TSchema g;
    // Three sheets, each filled and then given 40 more symbols with a contour and a string, so
    // that symbols carry several sections.
    for (int f = 0; f < 3; ++f) {
        AjouterFolio(g, QStringLiteral("Feuille %1").arg(f + 1));
        RemplirFolio(g, f);
        for (int i = 0; i < 40; ++i) {
            TSymbole* sy = AjouterSymbole(g, f, TPoint(2000 + 1500 * i, 8000), QStringLiteral("R%1").arg(100 * f + i));
            sy->LCo.Add(new TContour(TPoint(sy->Origine.X + 300, 7900), TPoint(sy->Origine.X + 900, 7900)));
            sy->ChaineOstrune = QStringLiteral("<valeur>");
        }
    }
    g.FileName = Chemin(QStringLiteral("genere.dv5"));
    g.EcrireFichier();
    const QByteArray octets = LireOctets(g.FileName);
    const auto reference = Lire(octets, QStringLiteral("reference.dv5"));
    const QStringList attendu = Lignes(*reference);
    // Reading the written bytes must give back the generated document before the doubled forms are
    // compared against it.
    ASSERT_TRUE(MemesLignes(attendu, Lignes(g)));

    // "\r\r\n" puts a lone CR before each CRLF, so it also makes one empty line after each real
    // one.
    for (const char* fin : {"\r\n\r\n", "\n\n", "\r\r\n"}) {
        SCOPED_TRACE(QByteArray(fin).toPercentEncoding().toStdString());
        QByteArray double_ = octets;
        double_.replace("\r\n", fin);
        const auto lu = Lire(double_, QStringLiteral("double.dv5"));
        EXPECT_TRUE(MemesLignes(Lignes(*lu), attendu));
        EXPECT_EQ(Comptes(*lu, 2), Comptes(*reference, 2));
    }

    // A document section whose first header lies inside a symbol block reads
    // the block's lines, from a file as from lines already loaded.
    {
        QStringList l = LignesFichier(g.FileName);
        const qsizetype bloc = l.indexOf(EntreSymbolesSection(QStringLiteral("#Symbole·3")));
        const qsizetype fin = l.indexOf(EntreSymbolesSection(QStringLiteral("#FIN")), bloc);
        ASSERT_GT(fin, bloc);
        // The text line and then its header are inserted at the same place, so the header ends up
        // first, both just before symbol 3's "#FIN".
        l.insert(fin, QStringLiteral("5·6·Dans le bloc··0·0·Arial·300·0·0·0·-1·0·0··0··0·"));
        l.insert(fin, EntreSymbolesSection(QStringLiteral("#Texte")));
        const auto lu = Lire(EnFichier(l), QStringLiteral("texte_dans_bloc.dv5"));
        ASSERT_EQ(lu->ListT.Count(), 1);
        TSchema enMemoire;
        // LireLignes on the same lines already loaded must give what reading the file gives.
        enMemoire.LireLignes(Liste(l));
        EXPECT_TRUE(MemesLignes(Lignes(*lu), Lignes(enMemoire)));
    }

    // An error names the line of the file, empty lines counted.
    QStringList lignes = LignesFichier(g.FileName);
    const qsizetype i = lignes.indexOf(EntreSymbolesSection(QStringLiteral("#Symbole·70")));
    ASSERT_GT(i, 0);
    // The origin line of symbol 70's block is damaged.
    lignes[i + 2] = QStringLiteral("9000·x·");
    QByteArray abime = EnFichier(lignes);
    abime.replace("\r\n", "\r\n\r\n");
    try {
        Lire(abime, QStringLiteral("abime.dv5"));
        ADD_FAILURE() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), Chemin(QStringLiteral("abime.dv5")));
        EXPECT_EQ(e.Ligne(), 2 * (i + 3) - 1) << e.what();
        EXPECT_TRUE(e.Cause().startsWith(QStringLiteral("Symbole, section #Autre : "))) << e.what();
    }
}

TEST_F(SchemaFichier, LectureAjouteAuDocument)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("Existante"));
    s.FileName = Donnees + QStringLiteral("deux_feuilles.dv5");
    s.LireFichier(false);
    // Reading adds the file's two sheets after the sheet already there and does not replace the
    // document.
    EXPECT_EQ(s.ListFo.Count(), 3);
    EXPECT_EQ(s.ListFo.Folio(0)->Nom, QStringLiteral("Existante"));
}

TEST_F(SchemaFichier, FichiersInaccessibles)
{
    TSchema s;
    s.FileName = Chemin(QStringLiteral("absent.dv5"));
    // A missing file throws on read, and a path inside a directory that does not exist throws on
    // write.
    EXPECT_THROW(s.LireFichier(false), EErreurFichier);

    AjouterFolio(s, QStringLiteral("A"));
    s.FileName = Chemin(QStringLiteral("dossier/absent/plan.dv5"));
    EXPECT_THROW(s.EcrireFichier(), EErreurFichier);

    // A save replaces the whole file.
    s.FileName = Chemin(QStringLiteral("plan.dv5"));
    // A larger file already at the path is truncated by the save, leaving exactly the document's
    // lines.
    EcrireOctets(s.FileName, QByteArray(100000, 'x'));
    s.EcrireFichier();
    EXPECT_EQ(LireOctets(s.FileName), EnFichier(Lignes(s)));
}

// The file keeps "¤", "·", the carriage return and the line feed for itself:
// a text holding one, whatever holds it, is written with a blank in its place
// and the file reads back whole; the signalled write names it as it was, once,
// and names apart only the texts whose sole change is a character
// Windows-1252 lacks.
TEST_F(SchemaFichier, EcritureSignaleeNommeLesTextesAuxCaracteresReserves)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("Feuille"));
    RemplirFolio(s, 0);
    // Each text receives one reserved character in turn, by n % 4: the sheet name gets "·" and the
    // command, the ninth, gets "·" again.
    QString* const textes[] = {
        &s.ListFo.Folio(0)->Nom,
        &s.ListS.GetSymbole(0)->Champ[2].Text,
        &s.ListT.Texte(0)->Text[0],
        &s.ListZt.Objet<TZoneTexte>(0)->Line[1],
        &s.ListZn.Objet<TZoneNote>(0)->Line[0],
        &s.ListLa.Objet<TLabele>(0)->Text,
        &s.ListE.Objet<TEntreBus>(0)->Text,
        &s.ListDat.Objet<TDessinDaT>(0)->Text,
        &s.ListWc.Objet<TOSCommand>(0)->Text,
    };
    const QString reserves[] = {QStringLiteral("·"), QStringLiteral("¤"), QStringLiteral("\r"), QStringLiteral("\n")};
    QStringList attendus;
    int n = 0;
    for (QString* t : textes) {
        *t = QStringLiteral("a%1").arg(n) + reserves[n % 4] + u'b';
        attendus << *t;
        ++n;
    }
    // Both changes in one text, and a text Windows-1252 alone changes.
    s.ListT.Texte(0)->Text[1] = QStringLiteral("c·Ω");
    // This text holds both a reserved character and one Windows-1252 lacks, and it is listed only
    // among the reserved ones, while "Ω seul" alone is listed as non-ANSI.
    attendus << QStringLiteral("c·Ω");
    AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("Ω seul"));
    s.FileName = Chemin(QStringLiteral("plan.dv5"));

    const TTextesAlteres r = EcrireFichierSignale(s);
    QStringList nommes = r.Reserves;
    nommes.sort();
    attendus.sort();
    EXPECT_EQ(nommes, attendus);
    EXPECT_EQ(r.NonAnsi, QStringList{QStringLiteral("Ω seul")});
    // Reserved characters are written as a blank and characters outside Windows-1252 as "?".
    EXPECT_EQ(TexteTelQuEcrit(QStringLiteral("c·Ω")), QStringLiteral("c ?"));
    EXPECT_EQ(TexteTelQuEcrit(QStringLiteral("a2\rb")), QStringLiteral("a2 b"));

    TSchema relu;
    relu.FileName = s.FileName;
    relu.LireFichier(false);
    EXPECT_EQ(Comptes(relu, 0), Comptes(s, 0));
    // The sheet name "a0·b" is read back with a blank in place of the reserved character, and so
    // is the command "a8·b".
    EXPECT_EQ(relu.ListFo.Folio(0)->Nom, QStringLiteral("a0 b"));
    EXPECT_EQ(relu.ListWc.Objet<TOSCommand>(0)->Text, QStringLiteral("a8 b"));
}
