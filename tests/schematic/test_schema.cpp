/*
 * Tests for the in-memory schematic document: its view and transfer records, the active-sheet
 * choice, sheet emptiness, bounding boxes, deep copies, transfer-set checks, link and font
 * rewriting, title-block field refresh and the image-file check. Each test builds a TSchema with
 * the test helpers, which attach objects to a sheet index, then calls one document method and
 * inspects the resulting state or written lines. Record tests run a record through its line reader
 * and writer, so they show both the field order and how values are normalised. The image tests use
 * a fixture that installs temporary directories and a message recorder, and they read the
 * program-wide journal the check writes into.
 */
#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/horlogefixe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

using namespace essai;

namespace {

const QChar P(0x00B7);

}  // namespace

// ---- records ------------------------------------------------------------------

TEST(SchemaRecords, LignesDUnDocumentNeufEtRelecture)
{
    // A default document writes its view as origin 400,400 with active sheet 0, and its sheet set
    // holds only sheet 0; the second file compares documents read without these sections against
    // these lines.
    const TSchema s;
    EXPECT_EQ(s.Dive.EcrireFichier(), QStringLiteral("400·400·0·"));
    EXPECT_EQ(s.ParamT.EcrireFichier(), QStringLiteral("1·0·0·0·0·"));
    EXPECT_EQ(s.ParamT.EcrirefichierSet(), QStringLiteral("0·"));
    EXPECT_EQ(s.Dive.Version, VersionLogiciel);

    TSchDiv d;
    d.Lire(QStringLiteral("-50·1200·4·"));
    EXPECT_EQ(d.Origine, TPoint(-50, 1200));
    EXPECT_EQ(d.FActif, 4);
    // A malformed line changes nothing.
    EXPECT_THROW(d.Lire(QStringLiteral("1·2·x·")), EConvertError);
    // Two fields where three are needed raises a list error, unlike the conversion error for a
    // non-numeric field, and the origin from the earlier good read survives both.
    EXPECT_THROW(d.Lire(QStringLiteral("7·8·")), EListError);
    EXPECT_EQ(d.Origine, TPoint(-50, 1200));

    TPTransfert t;
    // The first field 0 clears FUnique and the active sheet comes fourth; any non-zero flag reads
    // as true and is written back as 1, so the 5 in this line is written as 1.
    t.LireFichier(QStringLiteral("0·1·5·2·0·"));
    // The set holds zero-based sheet indices 0, 2 and 5, which TexteInfo shows one-based as 1, 3
    // and 6.
    t.LireFichierSet(QStringLiteral("0·2·5·"));
    EXPECT_FALSE(t.FUnique);
    EXPECT_TRUE(t.EmpCMS);
    EXPECT_TRUE(t.VerifOK);
    EXPECT_EQ(t.FActif, 2);
    EXPECT_EQ(t.EcrireFichier(), QStringLiteral("0·1·1·2·0·"));
    EXPECT_EQ(t.EcrirefichierSet(), QStringLiteral("0·2·5·"));
    EXPECT_EQ(t.TexteInfo(), QStringLiteral("Feuille(s) concernée(s): 1, 3, 6."));
    EXPECT_EQ(t.TexteInfoSup(), QStringLiteral("Utilisation Emp. CMS, VRE OK"));
    // A set line with a non-numeric entry throws and keeps the previous set; an empty line clears
    // the set, so it writes back as empty.
    EXPECT_THROW(t.LireFichierSet(QStringLiteral("1·a·")), EConvertError);
    EXPECT_EQ(t.EcrirefichierSet(), QStringLiteral("0·2·5·"));
    t.LireFichierSet(QString());
    EXPECT_EQ(t.EcrirefichierSet(), QString());

    TPTransfert u;
    // A fresh record has FUnique set, so TexteInfo names only the active sheet, one-based and
    // zero-padded to two digits: FActif 1 gives "02".
    u.FActif = 1;
    EXPECT_EQ(u.TexteInfo(), QStringLiteral("Feuille concernée: 02"));
    EXPECT_EQ(u.TexteInfoSup(), QStringLiteral("Utilisation Emp. classique, VRE non OK"));
}

// ---- sheets -------------------------------------------------------------------

TEST(SchemaFolio, FolioActifRepareUnIndexHorsDesFeuilles)
{
    TSchema s;
    EXPECT_EQ(s.FolioActif(), nullptr);
    // The stored index is out of range, and once a sheet exists FolioActif returns the first sheet
    // and writes 0 back into FActif.
    s.Dive.FActif = 5;
    TFolio* f0 = AjouterFolio(s, QStringLiteral("A"));
    EXPECT_EQ(s.FolioActif(), f0);
    EXPECT_EQ(s.Dive.FActif, 0);
    AjouterFolio(s, QStringLiteral("B"));
    TFolio* f2 = AjouterFolio(s, QStringLiteral("C"));
    s.Dive.FActif = 2;
    EXPECT_EQ(s.FolioActif(), f2);
    // Indices past the last sheet and negative ones all fall back to sheet 0 and are stored as 0,
    // whereas GetFolio returns null for the same indices and repairs nothing.
    for (int odd : {3, 5, -1}) {
        s.Dive.FActif = odd;
        EXPECT_EQ(s.FolioActif(), f0) << odd;
        EXPECT_EQ(s.Dive.FActif, 0);
    }
    EXPECT_EQ(s.GetFolio(3), nullptr);
    EXPECT_EQ(s.GetFolio(-1), nullptr);
}

TEST(SchemaFolio, FolioVideIgnoreLesCommandesDeSimulation)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterFolio(s, QStringLiteral("B"));
    // A simulation command alone leaves sheet 0 counted as empty, while a single junction makes
    // sheet 1 non-empty.
    AjouterCommande(s, 0, QStringLiteral(".op"));
    EXPECT_TRUE(s.FolioVide(0));
    AjouterJonction(s, 1, TPoint(1000, 1000));
    EXPECT_FALSE(s.FolioVide(1));
}

// ---- extent -------------------------------------------------------------------

TEST(SchemaTaille, FeuilleVideJonctionsEtLabelsNeComptentPas)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterJonction(s, 0, TPoint(1000, 1000));
    AjouterLabel(s, 0, TPoint(1000, 1000), QStringLiteral("N"));
    TTaille t;
    // With only a junction and a label, the result is false and the box keeps its start values,
    // minimums at INT_MAX and maximums at INT_MIN, so that any counted point would replace them.
    EXPECT_FALSE(s.CalculerTaille(t, false));
    EXPECT_EQ(t, TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
}

TEST(SchemaTaille, IgnorerDNeGardeQueSymbolesEtFils)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterFolio(s, QStringLiteral("B"));
    AjouterFil(s, 0, TPoint(3000, 5000), TPoint(1000, 2000));
    AjouterTexte(s, 0, TPoint(20000, 20000), QStringLiteral("loin"));
    TTraitStyle style;
    Ajouter(s.ListDst, std::make_unique<TDessinDsT>(0, dst_lign, TPoint(500, 600), TPoint(700, 25000), style));
    AjouterFil(s, 1, TPoint(0, 0), TPoint(90000, 0));  // another sheet

    TTaille t;
    // With the flag true only wires and symbols count: the wire from (3000,5000) to (1000,2000)
    // alone gives the box 1000,2000 to 3000,5000. The far text and the tall drawing are skipped,
    // and the long wire on sheet 1 is not included either way.
    EXPECT_TRUE(s.CalculerTaille(t, true));
    EXPECT_EQ(t, TTaille(1000, 2000, 3000, 5000));
    // With the flag false, the drawing lowers the minimums to 500,600 and raises Ymax to 25000,
    // and the text at x 20000 carries Xmax beyond its origin.
    EXPECT_TRUE(s.CalculerTaille(t, false));
    EXPECT_EQ(t.Xmin, 500);
    EXPECT_EQ(t.Ymin, 600);
    EXPECT_EQ(t.Ymax, 25000);
    EXPECT_GT(t.Xmax, 20000);
}

TEST(SchemaTaille, CoordonneeNegativeDonneFauxAvecLaBoiteRemplie)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterFil(s, 0, TPoint(-100, 500), TPoint(800, 500));
    AjouterSymbole(s, 0, TPoint(2000, 3000), QStringLiteral("R1"));
    TTaille t;
    // A wire reaching x -100 makes the result false, but the box is still filled with every
    // object: Xmin is -100 and the symbol's pin end reaches past 3200.
    EXPECT_FALSE(s.CalculerTaille(t, true));
    EXPECT_EQ(t.Xmin, -100);
    EXPECT_GE(t.Xmax, 3200);  // the symbol's second pin end
    EXPECT_LE(t.Ymin, 500);
}

// ---- copies -------------------------------------------------------------------

TEST(SchemaCopie, DupliquerDansAjouteUneCopieProfonde)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterFolio(s, QStringLiteral("B"));
    RemplirFolio(s, 0);
    RemplirFolio(s, 1);
    s.Dive.FActif = 1;
    s.Dive.Origine = TPoint(10, 20);
    s.ParamT.FUnique = false;
    s.FileName = QStringLiteral("/tmp/plan.dv5");
    s.Compteur.Compteur = 3725;
    s.Compteur.SourisMove = true;

    // The target already holds one filled sheet, and DupliquerDans appends the source's two sheets
    // and their objects after it, giving three of each kind.
    TSchema c;
    AjouterFolio(c, QStringLiteral("Déjà là"));
    RemplirFolio(c, 0);
    s.DupliquerDans(c);

    EXPECT_EQ(c.ListFo.Count(), 3);
    EXPECT_EQ(c.ListS.Count(), 3);
    EXPECT_EQ(c.ListWc.Count(), 3);
    EXPECT_EQ(Comptes(c, 1), Comptes(s, 1));
    // The view record, the transfer flag, the file name and the counter, with its mouse flag, are
    // taken over as they are and replace the target's own values.
    EXPECT_EQ(c.Dive.FActif, 1);
    EXPECT_EQ(c.Dive.Origine, TPoint(10, 20));
    EXPECT_FALSE(c.ParamT.FUnique);
    EXPECT_EQ(c.FileName, s.FileName);
    EXPECT_EQ(c.Compteur.Compteur, 3725);
    EXPECT_TRUE(c.Compteur.SourisMove);

    // Deep: the copy's objects are its own.
    for (int i = 0; i < s.ListS.Count(); ++i)
        EXPECT_FALSE(c.ListS.IsDansListe(s.ListS[i]));
    // The copy's symbol 1 and sheet 1 are the first ones taken from the source, and the source's
    // originals still read "R1" and "A".
    c.ListS.GetSymbole(1)->Champ[1].Text = QStringLiteral("changé");
    c.ListFo.Folio(1)->Nom = QStringLiteral("changé");
    EXPECT_EQ(s.ListS.GetSymbole(0)->Champ[1].Text, QStringLiteral("R1"));
    EXPECT_EQ(s.ListFo.Folio(0)->Nom, QStringLiteral("A"));

    // A whole document copied into a new one writes the same file, but for
    // the views of the sheets, which a copy of a sheet does not take.
    TSchema neuf;
    s.DupliquerDans(neuf);
    EXPECT_TRUE(MemesLignes(SansVues(Lignes(neuf)), SansVues(Lignes(s))));
}

TEST(SchemaTransfert, UneSeuleFeuilleImposeLeTransfertDeCetteFeuille)
{
    // While two sheets exist, VerifierParamTransfert keeps the multi-sheet setting and the
    // two-sheet set as given.
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    AjouterFolio(s, QStringLiteral("B"));
    s.ParamT.FUnique = false;
    AjouterFolioAuSet(1, s.ParamT.SetF);
    s.VerifierParamTransfert();
    EXPECT_FALSE(s.ParamT.FUnique);
    EXPECT_EQ(NbFolioDansSet(s.ParamT.SetF), 2);

    s.SupprimerUnFolio(1);
    // With a single sheet left, the check forces FUnique on and resets the set to the one
    // InitSetFolio builds for sheet 0.
    s.VerifierParamTransfert();
    EXPECT_TRUE(s.ParamT.FUnique);
    TSetFolio zero;
    InitSetFolio(0, zero);
    EXPECT_EQ(s.ParamT.SetF, zero);
}

// ---- links and symbols --------------------------------------------------------

TEST(SchemaLiens, ModifierLienCompteChaqueLienChange)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    TSymbole* a = AjouterSymbole(s, 0, TPoint(1000, 1000), QStringLiteral("R1"));
    TSymbole* b = AjouterSymbole(s, 0, TPoint(3000, 1000), QStringLiteral("R2"));
    a->LienExterneModif().Fichier1 = QStringLiteral("Doc.PDF");
    a->LienExterneModif().Fichier2 = QStringLiteral("doc.pdf");
    b->LienExterneModif().Fichier1 = QStringLiteral("autre.pdf");
    TListLogoDV images;
    TListSym symboles;
    // Matching is case-insensitive, so "Doc.PDF" and "doc.pdf" both change. Each changed link
    // appends its symbol, so a is listed twice, while b's other file and the image list are left
    // untouched.
    s.ModifierLien(QStringLiteral("doc.pdf"), QStringLiteral("notice.pdf"), images, symboles);
    EXPECT_EQ(symboles.Count(), 2);
    EXPECT_EQ(symboles[0], a);
    EXPECT_EQ(symboles[1], a);
    EXPECT_EQ(a->LienExterne().Fichier1, QStringLiteral("notice.pdf"));
    EXPECT_EQ(a->LienExterne().Fichier2, QStringLiteral("notice.pdf"));
    EXPECT_EQ(b->LienExterne().Fichier1, QStringLiteral("autre.pdf"));
    EXPECT_TRUE(images.IsVide());
}

TEST(SchemaSymboles, CouleurEtAncienneFonte)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    TSymbole* a = AjouterSymbole(s, 0, TPoint(1000, 1000), QStringLiteral("R1"));
    a->Champ[1].Police.Nom = QStringLiteral("Tavernoy Bold");
    a->Champ[2].Police.Color = 0x123456;
    // The old font name in field 1 is replaced, and field 2 ends up with the default font name.
    s.ModifierPoliceAncienNomTavernoy();
    EXPECT_EQ(a->Champ[1].Police.Nom, QStringLiteral("Arial ferolane"));
    EXPECT_EQ(a->Champ[2].Police.Nom, PoliceDefaut.Nom);
    // Changing the symbol colour does not reach the field texts, whose own colours stay as set.
    s.ModifierColorSymbole(0x0000FF);
    EXPECT_EQ(a->Champ[2].Police.Color, 0x123456);  // field texts keep their colours
}

// ---- title-block fields -------------------------------------------------------

TEST(SchemaChamps, ActualiserTexteChampAvecUneHorlogeFixe)
{
    // The fixed clock makes every date and time code deterministic, and the counter of 3725
    // seconds is shown by code 17 as 1h 2mn 5s.
    const THorlogeFixe horloge(QDateTime(QDate(2021, 3, 5), QTime(14, 5, 59)));
    TSchema s;
    s.FileName = QStringLiteral("/plans/carte.mere.dv5");
    s.Compteur.Compteur = 3725;
    AjouterFolio(s, QStringLiteral("Alimentation"));
    AjouterFolio(s, QStringLiteral("Processeur"));

    struct Cas
    {
        int code;
        const char* attendu;
    };
    // Every code is set on a text of sheet 1, the second sheet. Codes 0 to 5 give its number 2
    // padded to widths 1, 2 and 3, code 6 gives its name, and codes 7 to 10 give date and time
    // forms. Codes 11 to 13 give the full path, the file name, and the name without its last
    // extension, as in "carte.mere". Codes 14 and 18 keep the stored text here, and codes 21 and
    // 41 give the same fixed text.
    const Cas cas[] = {
        {0, "2"},
        {1, "02"},
        {2, "002"},
        {3, "2"},
        {4, "02"},
        {5, "002"},
        {6, "Processeur"},
        {7, "05/03/2021"},
        {8, "03/2021"},
        {9, "2021"},
        {10, "14h05"},
        {11, "/plans/carte.mere.dv5"},
        {12, "carte.mere.dv5"},
        {13, "carte.mere"},
        {14, "stocké"},
        {17, "1h 2mn 5s"},
        {18, "stocké"},
        {21, "Dravolin"},
        {41, "Dravolin"},
    };
    for (const Cas& c : cas) {
        TTexte* t = AjouterTexte(s, 1, TPoint(1000, 1000), QStringLiteral("stocké"));
        t->IndexChamp = c.code;
    }
    // A title-block text of sheet 0 counts with that sheet.
    auto tc = std::make_unique<TTexte>(0, TPoint(100, 100), QStringLiteral("x"), QString(), 0, PoliceDefaut);
    tc->IndexChamp = 6;
    TTexte* cartouche = Ajouter(s.ListFo.Folio(0)->LCartoucheTex, std::move(tc));
    // A text whose field code was never set is not touched by the refresh.
    TTexte* ordinaire = AjouterTexte(s, 1, TPoint(0, 0), QStringLiteral("ordinaire"));

    s.ActualiserTexteChamp();
    // ListT keeps insertion order, so text i carries the code of cas[i].
    for (int i = 0; i < int(std::size(cas)); ++i)
        EXPECT_EQ(s.ListT.Texte(i)->Text[0], QString::fromUtf8(cas[i].attendu)) << cas[i].code;
    EXPECT_EQ(cartouche->Text[0], QStringLiteral("Alimentation"));
    EXPECT_EQ(ordinaire->Text[0], QStringLiteral("ordinaire"));

    // Revision dates only are refreshed by the second operation.
    for (int i = 0; i < s.ListT.Count(); ++i)
        s.ListT.Texte(i)->Text[0] = QStringLiteral("ancien");
    // Only the revision-date code is refreshed: code 18 is the seventeenth entry, at index 16,
    // while code 14 at index 14 keeps the overwritten text.
    s.ActualiserTexteChampActualisable();
    std::vector<QString> vus;
    for (int i = 0; i < s.ListT.Count(); ++i)
        vus.push_back(s.ListT.Texte(i)->Text[0]);
    EXPECT_EQ(vus[16], QStringLiteral("05/03/2021"));  // code 18
    EXPECT_EQ(vus[14], QStringLiteral("ancien"));      // code 14, a creation date
    // The static form covers codes with no text in the document; code 3 gives the fixed text
    // there, not a sheet number.
    EXPECT_EQ(TSchema::TexteChampStat(15), QStringLiteral("03/2021"));
    EXPECT_EQ(TSchema::TexteChampStat(20), QStringLiteral("2021"));
    EXPECT_EQ(TSchema::TexteChampStat(3), QStringLiteral("Dravolin"));
}

TEST(SchemaChamps, NomDeFeuilleDUneFeuilleAbsente)
{
    TSchema s;
    AjouterFolio(s, QStringLiteral("A"));
    const TTexte t(5);
    // Asking for the sheet name of a sheet index the one-sheet document lacks yields the error
    // marker instead of throwing.
    EXPECT_EQ(s.TexteChampDyn(t, 6, 5), QStringLiteral("[Erreur]"));
}

// ---- image files --------------------------------------------------------------

/// The check writes into the program-wide journal.
class SchemaImages : public TEtatProgrammeTest
{
protected:
    // These members live for the test's duration, and the temporary directory holds both the
    // document path and the images.
    TDossiersTemporaires dossiers;
    TEnregistreurMessages messages;
    QTemporaryDir dir;

    // The image is a real 4×4 PNG, so the check finds an existing, readable file at the returned
    // path.
    QString Image(const QString& nom)
    {
        const QString chemin = dir.filePath(nom);
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(chemin, "PNG");
        return chemin;
    }
};

TEST_F(SchemaImages, TousPresentsSansMessage)
{
    TSchema s;
    s.FileName = dir.filePath(QStringLiteral("plan.dv5"));
    AjouterFolio(s, QStringLiteral("A"));
    Ajouter(s.ListLo, std::make_unique<TLogoDV>(1000, 1000, Image(QStringLiteral("a.png")), 0));
    // With the one image present, no message is recorded, but the journal still receives the
    // all-present line.
    s.VerifierFichierImage();
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_TRUE(Journal.HTML.join(QString()).contains(QStringLiteral("Tous les fichiers images sont pr")));
    EXPECT_EQ(s.NbImageValide(), 1);
    QStringList l;
    s.ListeImage(l);
    EXPECT_EQ(l.size(), 1);
}

TEST_F(SchemaImages, FichierAbsentAvertitEtListe)
{
    TSchema s;
    s.FileName = dir.filePath(QStringLiteral("plan.dv5"));
    AjouterFolio(s, QStringLiteral("A"));
    Ajouter(s.ListLo, std::make_unique<TLogoDV>(1000, 1000, dir.filePath(QStringLiteral("absent.png")), 0));
    Ajouter(s.ListFo.Folio(0)->LCartoucheLog,
            std::make_unique<TLogoDV>(1000, 1000, dir.filePath(QStringLiteral("logo.png")), 0));
    // The missing document image and the missing title-block logo both count, so one warning
    // reports 2 and sheet title blocks are checked too.
    s.VerifierFichierImage();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
    EXPECT_TRUE(messages.Messages[0].Texte.startsWith(QStringLiteral("Nombre de fichiers images introuvables: 2\r")));
    EXPECT_TRUE(messages.Messages[0].Texte.endsWith(
        QStringLiteral("\ret doivent donc être dans le même dossier que le schéma.")));
    EXPECT_EQ(s.NbImageValide(), 0);
}
