/*
 * Tests for footprint components: reading a footprint file section by section, reporting the file
 * and line of a damaged file, writing and reading back, default fields, deep copies, bounding
 * boxes, moves, turns and mirrors, centring, grid snapping and field stacking. The helpers in the
 * anonymous namespace support all of these. Donnees and LignesFixture load fixtures. L writes the
 * expected lines. EcrireAnsi writes a damaged copy that LireFichier then reads. Pad builds a pad
 * in memory, so a test needs no file. The damage tests always start from a fresh copy of the
 * fixture lines and a component that is already filled, so that after the throw they can check
 * nothing was taken.
 */
#include "donneesessai.h"
#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/police.h"
#include "foundation/stringlistfile.h"
#include "model/arc.h"
#include "model/canvasenregistreur.h"
#include "model/contour.h"
#include "model/zonedessin.h"
#include "schematic/composant.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

// The field separator of the file format, a middle dot; as the expected lines show, every data
// line also ends with one.
const QString P = QStringLiteral("\u00B7");

QString Donnees(const QString& nom)
{
    // DRAVOLIN_TEST_DATA must expand to a string literal, since it is joined to the folder name at
    // compile time.
    return QStringLiteral(DRAVOLIN_TEST_DATA "/empreintes/") + nom;
}

/// A line of fields written with "|" for "·" in the test, for readability.
QString L(const char* t)
{
    // Every bar is replaced, the last one too, so "8|3|" becomes "8·3·".
    return QString::fromUtf8(t).replace(u'|', P);
}

/// The lines of a fixture, as a list to damage.
QStringList LignesFixture(const QString& nom)
{
    QFile f(Donnees(nom));
    // A fixture that cannot be opened gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The bytes are decoded before splitting on CR LF. If the file ends with CR LF, the list ends
    // with an empty element, and joining the list again puts that ending back.
    return DecoderFichierTexte(f.readAll()).split(QStringLiteral("\r\n"));
}

void EcrireAnsi(const QString& chemin, const QStringList& lignes)
{
    QFile f(chemin);
    // ASSERT_TRUE in a void helper returns only from this helper; the calling test keeps running
    // and fails later on reading.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines are joined with CR LF and encoded by EnAnsi, so the copy is built the same way
    // LignesFixture reads it.
    f.write(EnAnsi(lignes.join(QStringLiteral("\r\n"))));
}

TPastille* Pad(TComposant& c, int numero, TPoint pos, TSetFace face, TDimPastille cu, TDimPastille tp = {})
{
    // The copper size cu is passed twice, so both lands of the new pad start alike. The tp size
    // defaults to a value-initialised size.
    auto* p = new TPastille(pos, numero, 0, srNone, QString(), TGenreBroche::simpl, face, false, cu, cu, tp, gNone, 0);
    // The component's pad list takes the new pad and the test never deletes it. The pointer is
    // returned so tests can change the pad afterwards.
    c.LPa.Add(p);
    return p;
}

}  // namespace

// Reads the full fixture and checks each section: origin, miscellany, the four fields, contours,
// arcs, zones, texts and three pads.
TEST(Composant, LectureDUnFichierComplet)
{
    TComposant c;
    c.LireFichier(Donnees(QStringLiteral("complet.cps")));

    EXPECT_EQ(c.Origine, TPoint(1000, 2000));
    const TDiversComposant& d = c.Divers;
    EXPECT_EQ(d.ID, 7);
    EXPECT_EQ(d.Face, fCuCo);
    EXPECT_EQ(d.Prix, 250);
    EXPECT_EQ(d.NomFichier, QStringLiteral("DIP8.cps"));
    EXPECT_EQ(d.NomType, QStringLiteral("DIP"));
    EXPECT_EQ(d.Designator, QStringLiteral("IC"));
    EXPECT_EQ(d.Special, TSpecialMK::sNone);
    EXPECT_EQ(d.Fabriquant, QStringLiteral("Fabr"));
    EXPECT_EQ(d.Image, QStringLiteral("img.bmp"));
    EXPECT_EQ(d.Commentaire, QStringLiteral("Boîtier DIL"));
    EXPECT_EQ(d.Trf, (TTrf{90, 1}));
    EXPECT_FALSE(d.TexteVisible);

    // Fields are indexed 1 to 4; ChampsParDefaut shows that 0 and 5 throw ERangeError.
    EXPECT_EQ(c.Champ[1].Text, QStringLiteral("U1"));
    EXPECT_EQ(c.Champ[1].Pos, TPoint(1100, 2100));
    EXPECT_TRUE(c.Champ[1].Visible);
    EXPECT_EQ(c.Champ[2].Police, (TPolice{QStringLiteral("Arial"), 250, 0, 255, fsBold}));
    EXPECT_EQ(c.Champ[3].Text, QString());
    EXPECT_FALSE(c.Champ[3].Visible);
    EXPECT_EQ(c.Champ[4].AlignH, 2);
    EXPECT_EQ(c.Champ[4].Police, (TPolice{QStringLiteral("Courier New"), 200, 90, 0, fsItalic}));

    ASSERT_EQ(c.LCo.Count(), 2);
    // Index 1 is the second of the two contours.
    const TContour* s = c.LCo.Objet<TContour>(1);
    EXPECT_EQ(s->A1, TPoint(1000, 0));
    EXPECT_EQ(s->A2, TPoint(1000, 500));
    EXPECT_EQ(s->Width, 25);
    EXPECT_EQ(s->Color, 255);

    ASSERT_EQ(c.LAr.Count(), 1);
    const TArc* a = c.LAr.Objet<TArc>(0);
    EXPECT_EQ(a->Pos, TPoint(500, 250));
    EXPECT_EQ(a->Rayon, 100);
    EXPECT_EQ(a->Fin, 180);

    ASSERT_EQ(c.LZo.Count(), 1);
    const TZoneDessin* z = c.LZo.Objet<TZoneDessin>(0);
    EXPECT_EQ(z->Color, 255);
    EXPECT_EQ(z->Width, 30);
    ASSERT_EQ(z->LPt.Count(), 3);
    EXPECT_EQ(z->LPt.GetPoint(2), TPoint(50, 80));

    ASSERT_EQ(c.LTe.Count(), 1);
    EXPECT_EQ(c.LTe.Texte(0)->Text[0], QStringLiteral("Réf"));
    EXPECT_EQ(c.LTe.Texte(0)->Pos, TPoint(100, 200));

    ASSERT_EQ(c.LPa.Count(), 3);
    const TPastille* p1 = c.GetPastille(0);
    EXPECT_EQ(p1->Numero, 1);
    EXPECT_EQ(p1->Nom, QStringLiteral("A"));
    EXPECT_EQ(p1->Face, (TSetFace{fCu, fCo}));
    EXPECT_TRUE(p1->FaceIdem);
    EXPECT_EQ(p1->DimCu, (TDimPastille{160, 160, fRonde}));
    EXPECT_EQ(p1->DimTP, (TDimPastille{80, 80, fRonde}));
    EXPECT_EQ(p1->Autre, (TPAutre{m30_48, 0}));  // field 20 is never read
    EXPECT_EQ(p1->DGerber, 0);
    const TPastille* p2 = c.GetPastille(1);
    EXPECT_EQ(p2->Pos, TPoint(254, 0));
    EXPECT_EQ(p2->Reseau, 5);
    EXPECT_EQ(p2->StateR, srFait);
    EXPECT_EQ(p2->Genre, TGenreBroche::alim);
    // The second pad is a surface-mount pad on copper, and the third (checked at 133) is one on
    // the other side.
    EXPECT_TRUE(p2->IsCMSCu());
    EXPECT_EQ(p2->DimCu, (TDimPastille{150, 80, fRect}));
    EXPECT_EQ(p2->Gerber, gFreinT1);
    EXPECT_EQ(p2->DGerber, 30);
    const TPastille* p3 = c.GetPastille(2);
    EXPECT_TRUE(p3->IsCMSCo());
    EXPECT_EQ(p3->Nom, QString());
    EXPECT_EQ(p3->DimCo, (TDimPastille{180, 90, fEli}));
    EXPECT_EQ(p3->Gerber, gFreinT2);
    EXPECT_EQ(p3->Autre.Metal, m35_56);
    EXPECT_EQ(p3->DGerber, 40);
}

// This fixture has only pads: the four drawing lists stay empty and its miscellany line is the
// short form.
TEST(Composant, FichierSansDessinEtDiversCourt)
{
    TComposant c;
    c.LireFichier(Donnees(QStringLiteral("autre_pastille.cps")));
    EXPECT_TRUE(c.LCo.IsVide());
    EXPECT_TRUE(c.LAr.IsVide());
    EXPECT_TRUE(c.LZo.IsVide());
    EXPECT_TRUE(c.LTe.IsVide());
    EXPECT_EQ(c.LPa.Count(), 3);
    // A miscellany line of twelve fields: no mirror, texts shown.
    EXPECT_EQ(c.Divers.Trf, (TTrf{0, 0}));
    EXPECT_TRUE(c.Divers.TexteVisible);
    EXPECT_EQ(c.Divers.Face, fCo);
    // TexteInfo(0) gives "name / value", and TexteInfo(1) adds the footprint file in parentheses.
    EXPECT_EQ(c.TexteInfo(0), QStringLiteral("R? / BC847"));
    EXPECT_EQ(c.TexteInfo(1), QStringLiteral("R? / BC847 ( SOT.cps )"));
    // Two pads numbered 3: the first in list order.
    ASSERT_NE(c.PastilleExiste(3), nullptr);
    EXPECT_EQ(c.PastilleExiste(3)->Nom, QStringLiteral("E"));
    EXPECT_EQ(c.PastilleExiste(2), nullptr);
    EXPECT_TRUE(c.PastilleExiste(c.GetPastille(2)));
}

TEST(Composant, SectionsAbsentesLaissentLeComposant)
{
    // Without "#Autre" the fields and origin stay; the objects are appended.
    TComposant c;
    c.Champ[1].Text = QStringLiteral("garde");
    c.Origine = TPoint(5, 6);
    Pad(c, 9, TPoint(0, 0), TSetFace{fCu}, {100, 100, fRonde});
    TStringListFile sl;
    // Section headers are framed by U+00A4 signs. The list ends with #FIN, so Lire stops there.
    sl.AddStrings(QStringList{QStringLiteral("\u00A4#Pastille\u00A4"),
                              L("10|20|1|0|0|X|0|3|0|100|100|0|100|100|0|50|50|0|0|0|0|0|0|"),
                              QStringLiteral("\u00A4#FIN\u00A4")});
    c.Lire(sl);
    EXPECT_EQ(c.Champ[1].Text, QStringLiteral("garde"));
    EXPECT_EQ(c.Origine, TPoint(5, 6));
    // Lire adds the new pad after pad 9, which is already there, so the new one is at index 1.
    ASSERT_EQ(c.LPa.Count(), 2);
    EXPECT_EQ(c.GetPastille(1)->Pos, TPoint(10, 20));
}

// Each case damages one copy of complet.cps, reads it, and expects EErreurFichier to name that
// copy and the 1-based line at fault.
TEST(Composant, FichiersAbimesNommentLaLigne)
{
    const QStringList base = LignesFixture(QStringLiteral("complet.cps"));
    // Checks that the fixture is unchanged, so the indices in the table still point at the lines
    // they mean: index 21 is the first pad line.
    ASSERT_EQ(base[21], L("0|0|1|0|0|A|0|3|1|160|160|0|160|160|0|80|80|0|0|1|99|0|0|"));
    struct Cas
    {
        const char* nom;
        int index;          // first line replaced or removed (0-based)
        const char* texte;  // the new line; null to remove lines
        int nbSupprimees;
        int ligneAttendue;  // 1-based line of the file named by the error
    };
    const Cas cas[] = {
        {"nombre de pastille", 21, "0|0|x|0|0|A|0|3|1|160|160|0|160|160|0|80|80|0|0|1|99|0|0|", 0, 22},
        {"pastille courte", 22, "254|0|2|5|", 0, 23},
        {"origine", 6, "1000|abc|", 0, 7},
        {"divers court", 7, "7|3|0|", 0, 8},
        {"police de champ", 9, "74HC00|1100|2400|1|0|Arial|grand|0|255|1|0|", 0, 10},
        {"arc", 17, "500|250|r|0|180|20|0|16711680|0|0|", 0, 18},
        {"zone", 19, "255|0|0|3|30|0|0|0|100|0|", 0, 20},
        {"texte", 25, "100|200|Réf|", 0, 26},
        // "#Autre" left with four lines: named at its last line.
        {"autre trop court", 10, nullptr, 2, 10},
        // The file ends inside the last section.
        {"sans #FIN", 26, nullptr, 1, 26},
    };
    QTemporaryDir dossier;
    for (const Cas& k : cas) {
        // Each failure is labelled with the case name.
        SCOPED_TRACE(k.nom);
        // A fresh copy for each case, so one case's damage never carries into the next.
        QStringList lignes = base;
        if (k.texte)
            lignes[k.index] = L(k.texte);
        for (int n = 0; n < k.nbSupprimees; ++n)
            lignes.removeAt(k.index);
        // The same path is used for every case; each case overwrites the previous file.
        const QString chemin = dossier.filePath(QStringLiteral("abime.cps"));
        EcrireAnsi(chemin, lignes);

        TComposant c;
        // The component is filled beforehand so the checks after the catch can tell whether any of
        // the damaged file was taken.
        c.Champ[1].Text = QStringLiteral("avant");
        Pad(c, 42, TPoint(1, 1), TSetFace{fCu}, {100, 100, fRonde});
        try {
            c.LireFichier(chemin);
            // ADD_FAILURE does not stop the test, so the checks on the component below still run
            // when no error is raised.
            ADD_FAILURE() << "no error";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), chemin);
            // The exception text is printed when the line number is wrong.
            EXPECT_EQ(e.Ligne(), k.ligneAttendue) << e.what();
            EXPECT_FALSE(e.Cause().isEmpty());
        }
        // Nothing of the damaged file was taken.
        EXPECT_EQ(c.Champ[1].Text, QStringLiteral("avant"));
        EXPECT_EQ(c.LPa.Count(), 1);
        EXPECT_TRUE(c.LCo.IsVide());
    }
}

TEST(Composant, FichierAbsent)
{
    TComposant c;
    const QString chemin = QStringLiteral(DRAVOLIN_TEST_DATA "/empreintes/absent.cps");
    try {
        c.LireFichier(chemin);
        FAIL();
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), chemin);
        EXPECT_EQ(e.Ligne(), 0);
    }
}

// Writes the full fixture back to a file, checks the lines written, then reads the copy and
// compares it with the component in memory.
TEST(Composant, EcritureEtRelecture)
{
    TComposant c;
    c.LireFichier(Donnees(QStringLiteral("complet.cps")));
    // Set directly so that field 20 of the expected pad line below has a known value.
    c.GetPastille(0)->Autre.Largeur = 0;
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("copie.cps"));
    TVersionLogiciel v;
    v.Haute = 8;
    v.Basse = 3;
    // The version 8.3 given here appears as the third line, "8·3·".
    c.EcrireFichier(chemin, v);

    TStringListFile sl;
    sl.LoadFromFile(chemin);
    EXPECT_EQ(sl[0], QStringLiteral("<< Composant Melkaris >>"));
    EXPECT_EQ(sl[1], QStringLiteral("\u00A4#Version\u00A4"));
    EXPECT_EQ(sl[2], L("8|3|"));
    EXPECT_TRUE(sl[3].endsWith(L("|Lemaroz|")));
    // The line's first field is 13 characters, followed by a separator and the 8 characters
    // "Lemaroz·".
    EXPECT_EQ(sl[3].size(), 13 + 1 + 8);
    EXPECT_EQ(sl[5], QStringLiteral("\u00A4#Autre\u00A4"));
    EXPECT_EQ(sl[6], L("1000|2000|"));
    // This miscellany line has fifteen fields. FichierSansDessinEtDiversCourt shows that a
    // twelve-field line is also accepted.
    EXPECT_EQ(sl[7], L("7|3|0|250|DIP8.cps|DIP|IC|0|Fabr|img.bmp|Boîtier DIL|90|1|0|0|"));
    EXPECT_EQ(sl[8], L("U1|1100|2100|1|0|Arial|300|0|0|0|0|"));
    const qsizetype iPas = sl.IndexOf(QStringLiteral("\u00A4#Pastille\u00A4"));
    // A positive index means the section was found and comes after the header lines.
    ASSERT_GT(iPas, 0);
    // Field 20 (the plating width, never read back) is written as 0.
    EXPECT_EQ(sl[iPas + 1], L("0|0|1|0|0|A|0|3|1|160|160|0|160|160|0|80|80|0|0|1|0|0|0|"));
    EXPECT_EQ(sl[sl.Count() - 1], QStringLiteral("\u00A4#FIN\u00A4"));

    TComposant relu;
    relu.LireFichier(chemin);
    EXPECT_EQ(relu.Divers, c.Divers);
    EXPECT_EQ(relu.Champ, c.Champ);
    EXPECT_EQ(relu.Origine, c.Origine);
    ASSERT_EQ(relu.LPa.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(relu.GetPastille(i)->EcrireFichier(), c.GetPastille(i)->EcrireFichier());
    EXPECT_EQ(relu.LCo.Count(), 2);
    EXPECT_EQ(relu.LAr.Count(), 1);
    EXPECT_EQ(relu.LZo.Count(), 1);
    EXPECT_EQ(relu.LTe.Count(), 1);

    // Empty lists write no section.
    TComposant vide;
    TStringListFile lignes;
    vide.Ecrire(lignes);
    // Ecrire on a component with no objects gives seven lines and then the end marker at index 7.
    EXPECT_EQ(lignes.Count(), 7 + 1);
    EXPECT_EQ(lignes[7], QStringLiteral("\u00A4#FIN\u00A4"));
}

TEST(Composant, ChampsParDefaut)
{
    TComposant c;
    EXPECT_EQ(c.Origine, TPoint(762, 762));
    for (int i = 1; i <= 4; ++i) {
        // Field i starts at y = 300 i + 512, so field 1 is at 812 and field 4 at 1712, 300 apart.
        EXPECT_EQ(c.Champ[i].Pos, TPoint(762, 300 * i + 512));
        EXPECT_EQ(c.Champ[i].Police, (TPolice{QStringLiteral("Arial"), 300, 0, 0, 0}));
        // Only fields 1 and 2 are shown by default.
        EXPECT_EQ(c.Champ[i].Visible, i <= 2);
    }
    EXPECT_EQ(c.Champ[1].Text, QStringLiteral("Nom"));
    EXPECT_EQ(c.Champ[2].Text, QStringLiteral("Valeur"));
    EXPECT_EQ(c.Divers, TDiversComposant());
    EXPECT_EQ(c.Divers.Designator, QStringLiteral("Abr."));
    EXPECT_THROW(c.Champ[0], ERangeError);
    EXPECT_THROW(c.Champ[5], ERangeError);

    // The identifier survives the field defaults.
    c.Divers.ID = 4;
    c.Divers.Prix = 1;
    // InitChamp sets Prix back to its default of 100 but keeps ID.
    c.InitChamp();
    EXPECT_EQ(c.Divers.ID, 4);
    EXPECT_EQ(c.Divers.Prix, 100);
}

// Checks that Assign, Dupliquer and DupliquerDans copy objects rather than pointers, and what
// AssignAutre, Clear and ClearFreeObjet keep.
TEST(Composant, CopiesProfondes)
{
    TComposant source;
    source.LireFichier(Donnees(QStringLiteral("complet.cps")));

    // Assign: the target's own drawing and pads are freed and replaced by
    // copies; its texts stay.
    TComposant cible;
    Pad(cible, 50, TPoint(0, 0), TSetFace{fCu}, {10, 10, fRonde});
    cible.LCo.Add(new TContour(TPoint(0, 0), TPoint(1, 1)));
    cible.LTe.Add(new TTexte(0));
    cible.Assign(source);
    // Three pads, not four: the target's own pad 50 was replaced.
    ASSERT_EQ(cible.LPa.Count(), 3);
    EXPECT_NE(cible.GetPastille(0), source.GetPastille(0));
    EXPECT_NE(cible.LCo[0], source.LCo[0]);
    EXPECT_NE(cible.LZo[0], source.LZo[0]);
    EXPECT_EQ(cible.LZo.Objet<TZoneDessin>(0)->LPt.Count(), 3);
    EXPECT_EQ(cible.LTe.Count(), 1);
    EXPECT_NE(cible.LTe[0], source.LTe[0]);
    EXPECT_EQ(cible.Divers, source.Divers);
    cible.GetPastille(0)->Numero = 99;
    // Changing the copy leaves the source unchanged, which shows the pads are separate objects.
    EXPECT_EQ(source.GetPastille(0)->Numero, 1);
    cible.Assign(cible);  // onto itself: nothing changes
    EXPECT_EQ(cible.LPa.Count(), 3);
    // Assigning from any other kind of object throws EInvalidCast.
    EXPECT_THROW(cible.Assign(TContour(TPoint(), TPoint())), EInvalidCast);

    // Dupliquer returns a new component that the caller owns; unique_ptr frees it.
    std::unique_ptr<TComposant> d(source.Dupliquer());
    EXPECT_EQ(d->LTe.Count(), 1);
    EXPECT_NE(d->LTe[0], source.LTe[0]);
    EXPECT_EQ(d->Champ, source.Champ);
    d->Deplacer(TPoint(10, 0));
    EXPECT_EQ(source.GetPastille(1)->Pos, TPoint(254, 0));

    // DupliquerDans replaces all five lists of the target.
    source.DupliquerDans(cible);
    EXPECT_EQ(cible.LTe.Count(), 1);
    // The number changed to 99 above is 1 again, so the pads were replaced.
    EXPECT_EQ(cible.GetPastille(0)->Numero, 1);

    // AssignAutre copies no object.
    TComposant autre;
    autre.AssignAutre(source);
    EXPECT_TRUE(autre.IsVide());
    EXPECT_EQ(autre.Origine, source.Origine);

    // Clear frees what it empties and restores the fields.
    cible.Clear();
    EXPECT_TRUE(cible.IsVide());
    EXPECT_TRUE(cible.LTe.IsVide());
    EXPECT_EQ(cible.Champ[1].Text, QStringLiteral("Nom"));
    // With false, the lists are emptied but the fields are kept, unlike Clear, which also resets
    // them.
    source.ClearFreeObjet(false);
    EXPECT_TRUE(source.IsVide());
    EXPECT_EQ(source.Champ[1].Text, QStringLiteral("U1"));
}

TEST(Composant, ComposantVideMesureSansEchec)
{
    TComposant c;
    TTaille t;
    c.CalculerTailleCadre(t);
    // An empty box is inverted: the minima are INT_MAX and the maxima INT_MIN, so the first point
    // added sets both. INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an
    // int.
    EXPECT_EQ(t, TTaille(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1));
    c.CalculerTailleExact(t);
    EXPECT_EQ(t, TTaille(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1));
    // An empty component has its centre at (0, 0), not at the middle of the inverted box.
    EXPECT_EQ(c.Centre(), TPoint(0, 0));
    EXPECT_EQ(c.CentrePa(), TPoint(0, 0));
    // No margin is added to an inverted box.
    EXPECT_EQ(c.EspaceLibreAutour(100, fCu), t);
    EXPECT_FALSE(c.Chevauche(c));
    EXPECT_FALSE(c.DansRectangle(TPoint(-10000, -10000), TPoint(10000, 10000)));
    // With no pads, both grid checks succeed.
    EXPECT_TRUE(c.AuPasR(254));
    EXPECT_TRUE(c.ForcerAuPas(254));
    const TPoint champ1 = c.Champ[1].Pos;
    c.PlacerChampDessous();
    EXPECT_EQ(c.Champ[1].Pos, champ1);
    c.Centrer(0, 0, 1000, 1000, true, true);
    // Centrer leaves the origin where it was when there is nothing to measure.
    EXPECT_EQ(c.Origine, TPoint(762, 762));
    EXPECT_DOUBLE_EQ(c.CentrerDansControle(300, 100, true, 1), 4.0);  // min(5, 5, 100) x 0.8
    EXPECT_EQ(c.Origine, TPoint(762, 762));
    EXPECT_DOUBLE_EQ(c.CentrerDansControle(0, 0, true, 1), 10.0);
}

TEST(Composant, Boites)
{
    TComposant c;
    c.LCo.Add(new TContour(TPoint(-100, 0), TPoint(300, 50)));
    Pad(c, 1, TPoint(0, 0), TSetFace{fCu, fCo}, {160, 100, fRect});
    Pad(c, 2, TPoint(500, 0), TSetFace{fCu}, {81, 81, fRonde});
    TTaille t;
    c.CalculerTailleCadre(t);
    // The frame box includes the contour and the pad centres but not the pad sizes: x from -100
    // (contour) to 500 (pad 2's centre), y from 0 to 50 (contour).
    EXPECT_EQ(t, TTaille(-100, 0, 500, 50));
    c.CalculerTaillePa(t, fCu);
    // The copper pad box includes the sizes: pad 1 covers -80..80 by -50..50, and pad 2 reaches
    // 500 + 40.
    EXPECT_EQ(t, TTaille(-80, -50, 540, 50));  // 81 / 2 toward zero is 40
    c.CalculerTailleExact(t);
    // The exact box joins the frame and pad boxes: x from -100 to 540, y from -50 to 50.
    EXPECT_EQ(t, TTaille(-100, -50, 540, 50));
    // The centre is the middle of the exact box: (-100 + 540) / 2 = 220.
    EXPECT_EQ(c.Centre(), TPoint(220, 0));
    // CentrePa is the middle of the pad box: (-80 + 540) / 2 = 230.
    EXPECT_EQ(c.CentrePa(), TPoint(230, 0));
    // The margin of 10 is added on every side of the copper pad box.
    EXPECT_EQ(c.EspaceLibreAutour(10, fCu), TTaille(-90, -60, 550, 60));

    TComposant d;
    d.LCo.Add(new TContour(TPoint(500, 50), TPoint(900, 60)));
    // The corner (500, 50) of d's contour touches c's frame box, and touching counts as
    // overlapping.
    EXPECT_TRUE(c.Chevauche(d));
    c.Divers.Face = fCu;
    d.Divers.Face = fCo;
    // Components on opposite faces never overlap.
    EXPECT_FALSE(c.Chevauche(d));

    EXPECT_TRUE(c.DansRectangle(TPoint(490, -10), TPoint(510, 10)));  // pad 2
    EXPECT_FALSE(c.DansRectangle(TPoint(100, 100), TPoint(200, 200)));
}

TEST(Composant, DeplacerTournerMiroir)
{
    TComposant c;
    c.Origine = TPoint(0, 0);
    c.LCo.Add(new TContour(TPoint(0, 0), TPoint(100, 0)));
    TPastille* p = Pad(c, 1, TPoint(100, 0), TSetFace{fCu, fCo}, {150, 80, fExcReG});
    p->DimTP = {40, 20, fRect};
    c.Champ[1].Pos = TPoint(0, 500);

    // Everything shifts by the same amount as the origin, (10, 20): pad (100, 0) moves to (110,
    // 20), and field 4 moves from (762, 1712) to (772, 1732).
    c.Positionner(TPoint(10, 20));
    EXPECT_EQ(c.Origine, TPoint(10, 20));
    EXPECT_EQ(p->Pos, TPoint(110, 20));
    EXPECT_EQ(c.Champ[1].Pos, TPoint(10, 520));
    EXPECT_EQ(c.Champ[4].Pos, TPoint(772, 300 * 4 + 512 + 20));

    // A quarter turn: the pad's sizes exchanged, its eccentric shape turned;
    // field 1 turned about its centre, the others stacked under it.
    c.Tourner(TPoint(10, 20), 90);
    // Relative to the pivot, the pad was at (100, 0); a quarter turn takes it to (0, 100), which
    // is (10, 120).
    EXPECT_EQ(p->Pos, TPoint(10, 120));
    EXPECT_EQ(p->DimCu, (TDimPastille{80, 150, fExcReH}));
    EXPECT_EQ(p->DimTP, (TDimPastille{20, 40, fRect}));
    EXPECT_EQ(c.Divers.Trf.Orientation, 90);
    TPoint taille;
    LargeurTextePolice(c.Champ[1].Text, c.Champ[1].Police, taille);
    // The expected position is found the same way: the centre of the text's box is turned about
    // the pivot, then moved back by half the text size.
    TPoint centre(10 + taille.X / 2, 520 + taille.Y / 2);
    TournerPoint(centre, TPoint(10, 20), 90);
    EXPECT_EQ(c.Champ[1].Pos, TPoint(centre.X - taille.X / 2, centre.Y - taille.Y / 2));
    // Field 2 sits under field 1, lower by field 1's font height, here the default 300.
    EXPECT_EQ(c.Champ[2].Pos, TPoint(c.Champ[1].Pos.X, c.Champ[1].Pos.Y + 300));
    c.Tourner(TPoint(10, 20), -180);
    // 90 - 180 = -90 is stored as 270, so the orientation stays between 0 and 359.
    EXPECT_EQ(c.Divers.Trf.Orientation, 270);

    // Miroir2D remaps the pad's shapes, Miroir3D exchanges the lands.
    c.RAZOrientation();
    p->DimCu = {150, 80, fExcReG};
    p->DimCo = {10, 10, fRonde};
    c.Miroir2D(TPoint(0, 0), true);
    // The eccentric shape turns into its mirror form, and the component's 2D mirror flag is set.
    EXPECT_EQ(p->DimCu.Forme, fExcReD);
    EXPECT_EQ(c.Divers.Trf.Miroir2D, 1);
    c.Miroir3D(TPoint(0, 0), true);
    EXPECT_EQ(p->DimCu, (TDimPastille{10, 10, fRonde}));
    EXPECT_EQ(p->DimCo, (TDimPastille{150, 80, fExcReD}));
    // Miroir3D exchanges the two copper sizes and clears the 2D mirror flag.
    EXPECT_EQ(c.Divers.Trf.Miroir2D, 0);
    c.Miroir2D_H();
    EXPECT_EQ(c.Divers.Trf.Miroir2D, 1);

    // Footprints are never scaled.
    const TPoint avant = p->Pos;
    // Agrandir does nothing to a footprint, whatever the factor and direction.
    c.Agrandir(2, true, dirHV);
    EXPECT_EQ(p->Pos, avant);
}

TEST(Composant, CentrerDansControleTourneLeComposant)
{
    // 10 mm wide and 40 mm tall in a control three times wider than tall.
    TComposant c;
    c.LCo.Add(new TContour(TPoint(0, 0), TPoint(1000, 4000)));
    // The control is 300 wide and 100 tall, so the outline, taller than wide, is turned to lie
    // across it.
    const double z = c.CentrerDansControle(300, 100, true, 1);
    TTaille t;
    c.CalculerTailleExact(t);
    EXPECT_EQ(t.Xmax - t.Xmin, 4000);
    EXPECT_EQ(t.Ymax - t.Ymin, 1000);
    EXPECT_EQ(c.Divers.Trf.Orientation, 90);
    // 7.5 is 300 / 40, the control width over the turned length of 40 mm; times 0.8 gives 6.
    EXPECT_DOUBLE_EQ(z, 7.5 * 0.8);
    EXPECT_EQ(c.Centre(), TPoint(2500, 833));  // (30000 / 6, 10000 / 6) halved

    // Not turned without ATourner; a taller control takes it as it is.
    TComposant d;
    d.LCo.Add(new TContour(TPoint(0, 0), TPoint(1000, 4000)));
    // ATourner is true here too, but with a control taller than wide the upright outline already
    // fits, so the orientation stays 0.
    d.CentrerDansControle(100, 300, true, 2);
    EXPECT_EQ(d.Divers.Trf.Orientation, 0);
}

TEST(Composant, CentrerEtGrille)
{
    TComposant c;
    c.Origine = TPoint(0, 0);
    c.LCo.Add(new TContour(TPoint(0, 0), TPoint(100, 100)));
    c.Centrer(1000, 1000, 2000, 3000, false, false);
    // The rectangle's middle is (1500, 2000); the 100 by 100 contour is centred on it by moving
    // the origin back 50 on each axis.
    EXPECT_EQ(c.Centre(), TPoint(1500, 2000));
    EXPECT_EQ(c.Origine, TPoint(1450, 1950));
    c.Centrer(1000, 1000, 2000, 3000, true, false);
    // 1270 is 5 × 254 and 1778 is 7 × 254.
    EXPECT_EQ(c.Origine, TPoint(1270, 1778));  // snapped to the 254 grid

    TComposant g;
    Pad(g, 1, TPoint(254, 508), TSetFace{fCu}, {100, 100, fRonde});
    Pad(g, 7, TPoint(300, 508), TSetFace{fCu}, {100, 100, fRonde});
    QStringList sl;
    EXPECT_FALSE(g.VerifAupasR(sl, 254));
    ASSERT_EQ(sl.size(), 1);
    // One line for each off-grid pad, giving both coordinates and whether each is on the grid.
    EXPECT_EQ(sl[0], QStringLiteral("Pastille 7:  X=300 ( Non au pas ) /  Y=508 ( au pas )"));
    g.GetPastille(1)->Pos = TPoint(508, 508);
    sl.clear();
    EXPECT_TRUE(g.VerifAupasR(sl, 254));
    EXPECT_TRUE(sl.isEmpty());

    // The first pad is snapped and the footprint follows it.
    g.Deplacer(TPoint(30, -10));
    EXPECT_TRUE(g.ForcerAuPas(254));
    // Pad 0, at (284, 498) after the move, lands on (254, 254). Pad 1 keeps its offset of 254
    // along X.
    EXPECT_EQ(g.GetPastille(0)->Pos, TPoint(254, 254));
    EXPECT_EQ(g.GetPastille(1)->Pos, TPoint(508, 254));
}

TEST(Composant, ChampsEmpiles)
{
    TComposant c;
    c.Champ[1].Pos = TPoint(100, 100);
    c.Champ[2].Police.Haut = 500;
    c.PlacerChampSousChamp1();
    // Each field goes under the one before it, lower by that field's font height: 100 + 300 = 400,
    // then 400 + 500 = 900 because field 2 is 500 high, then 900 + 300.
    EXPECT_EQ(c.Champ[2].Pos, TPoint(100, 400));
    EXPECT_EQ(c.Champ[3].Pos, TPoint(100, 900));
    EXPECT_EQ(c.Champ[4].Pos, TPoint(100, 1200));

    c.LCo.Add(new TContour(TPoint(-50, -20), TPoint(70, 40)));
    c.PlacerChampDessous();
    // Field 1 goes to the lowest x and the highest y of the contour's box, and the others stack
    // under it as above.
    EXPECT_EQ(c.Champ[1].Pos, TPoint(-50, 40));
    EXPECT_EQ(c.Champ[2].Pos, TPoint(-50, 340));
}

TEST(Composant, TexteInfoDesComposantsSpeciaux)
{
    TComposant c;
    c.Champ[1].Text = QStringLiteral("V1");
    c.Champ[2].Text = QStringLiteral("via");
    c.Divers.ID = 12;
    c.Divers.NomFichier = QStringLiteral("via.cps");
    EXPECT_EQ(c.TexteInfo(1), QStringLiteral("V1 / via ( via.cps )"));
    // For these three special kinds, TexteInfo adds the identifier in brackets, with or without
    // the file name.
    for (TSpecialMK s : {TSpecialMK::sTraver, TSpecialMK::sStrap, TSpecialMK::sTrouPer}) {
        c.Divers.Special = s;
        EXPECT_EQ(c.TexteInfo(1), QStringLiteral("V1 / via [ID=12] ( via.cps )"));
        EXPECT_EQ(c.TexteInfo(0), QStringLiteral("V1 / via [ID=12]"));
    }
    c.Divers.Special = TSpecialMK::sPastille;
    // A special pad component shows no identifier.
    EXPECT_EQ(c.TexteInfo(0), QStringLiteral("V1 / via"));
}

TEST(Composant, SommetsHexagone)
{
    const auto s = SommetsHexagone(TPoint(100, 200), 51);
    // R/2 = 25 toward zero, h = round(0.86 x 51) = 44.
    const std::array<TPoint, 6> attendu{TPoint(49, 200),  TPoint(75, 244),  TPoint(125, 244),
                                        TPoint(151, 200), TPoint(125, 156), TPoint(75, 156)};
    EXPECT_EQ(s, attendu);

    // Drawn as one polygon with the canvas's own pen and brush.
    TCanvasEnregistreur canvas;
    canvas.SetCouleurPinceau(clRed);
    DessinerHexagone(canvas, TPoint(100, 200), 51);
    const auto appels = canvas.Appels(gaPolygone);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].Points, std::vector<TPoint>(attendu.begin(), attendu.end()));
    // The polygon uses the colour set on the canvas before drawing.
    EXPECT_EQ(appels[0].Pinceau.Couleur, clRed);
    // Only one call in all, so DessinerHexagone changes no pen or brush of its own.
    EXPECT_EQ(canvas.Appels().size(), 1u);
}
