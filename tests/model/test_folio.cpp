/*
 * Tests for a sheet (TFolio) and a document's sheet list: page size and margins, the usable zone,
 * the preview size, reading and writing the sheet's text block, views, locks, title-block copies,
 * fonts and images. The helpers build a block from lines written with '|' and '$', write a sheet
 * to lines, and read lines into a new sheet, so most tests check round trips. Frames exist only
 * after CalculerCadreRepere or a read. The working size is set by CalculerDimTravail, not
 * AffecterDimPage. ListePoliceAbsente is global, so the font test empties it before and after use.
 */
#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"
#include "model/folio.h"
#include "model/policeabsente.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Lets the tests write the block's reserved characters as plain ASCII: each '|' becomes U+00B7 and
// each '$' becomes U+00A4, so "$#FIN$" turns into the real end header.
QString L(const char* texte)
{
    return QString::fromUtf8(texte).replace(u'|', QChar(0x00B7)).replace(u'$', QChar(0x00A4));
}

// Joins the lines with CRLF into one text. The file name is set so that a read error can report
// it, as LignesMalFormeesNommeesParLeurLigne checks with "essai.dvs".
TStringListFile Bloc(std::initializer_list<const char*> lignes)
{
    QString t;
    for (const char* l : lignes)
        t += L(l) + QStringLiteral("\r\n");
    TStringListFile s;
    s.SetText(t);
    s.SetNomFichier(QStringLiteral("essai.dvs"));
    return s;
}

// With fin false, the written lines do not end with the end header (FeuilleCreeeRelue).
QStringList Ecrit(TFolio& f, bool fin = true)
{
    TStringListFile s;
    f.Ecrire(s, fin);
    return s.Lignes();
}

// Reads into a fresh default sheet. Any read error propagates to the test.
std::unique_ptr<TFolio> Relu(const QStringList& lignes)
{
    TStringListFile s;
    s.AddStrings(lignes);
    auto f = std::make_unique<TFolio>();
    f->Lire(s);
    return f;
}

// Only the width and a clear brush are set. The colour and line style keep their defaults.
TTraitStyle Trait(int largeur = 20)
{
    TTraitStyle s;
    s.Width = largeur;
    s.BrushInt = bsClear;
    return s;
}

/// A document's sheet list, freeing its sheets as the document does.
class TListeFeuilles : public TListFolio
{
public:
    // Ajouter allocates each sheet with new. The destructor frees them all through
    // FreeObjetPointe.
    ~TListeFeuilles() override { FreeObjetPointe(); }
    TFolio* Ajouter(const char* nom, const char* numero)
    {
        // Count() gives the sheet's order, so sheets added one after another get orders 0, 1, 2,
        // all on model 2.
        auto* f = new TFolio(QString::fromUtf8(nom), QString::fromUtf8(numero), Count(), 2);
        Add(f);
        return f;
    }
};

}  // namespace

// No printer service is installed here, so every margin is 0 and the working size equals the A4
// page of 21000 x 29700.
TEST(Folio, NouvelleFeuilleSansImprimante)
{
    TFolio f(QStringLiteral("Alimentation"), QStringLiteral("01"), 0, 2);
    EXPECT_EQ(f.DimPage, TPoint(21000, 29700));
    EXPECT_EQ(f.DimFormat, ftA4);
    EXPECT_EQ(f.Orientation, poPortrait);
    EXPECT_EQ(f.MargeH + f.MargeB + f.MargeD + f.MargeG, 0);
    EXPECT_EQ(f.DimTravail, TPoint(21000, 29700));
    EXPECT_EQ(f.AutourHaut, 500);
    EXPECT_EQ(f.AutourBas, 500);
    EXPECT_EQ(f.AutourDroit, 500);
    EXPECT_EQ(f.AutourGauche, 500);
    EXPECT_TRUE(f.Encadre);
    EXPECT_FALSE(f.ModelePerso);
    EXPECT_EQ(f.Vue.Act, VueDefaut);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(f.Vue.Old[i], VueDefaut);
    EXPECT_EQ(f.Verrou, TVerrouFolio{});
    EXPECT_TRUE(f.CH.LDst.IsVide());  // built by CalculerCadreRepere only
    EXPECT_EQ(f.CH.Repere, tLettre);
    EXPECT_EQ(f.CG.Repere, tChiffre);
}

TEST(Folio, MargesDeLImprimante)
{
    // The guard lives only inside the lambda. It answers the printer query with the offsets {100,
    // 50, 600} while the sheet is built, and then the service is released.
    TFolio f = [] {
        TGardeService imprimante(ServiceFournisseurImprimante(), [](TDecalagesImprimante& d) {
            d = {100, 50, 600};
            return true;
        });
        return TFolio(QStringLiteral("F"), QStringLiteral("01"), 0, 2);
    }();
    // Not rounded to whole millimetres.
    EXPECT_EQ(f.MargeH, 212);
    EXPECT_EQ(f.MargeB, 212);
    EXPECT_EQ(f.MargeD, 423);
    EXPECT_EQ(f.MargeG, 423);
    EXPECT_EQ(f.DimTravail, TPoint(21000 - 846, 29700 - 424));
    // The corners are offset by 400 from the page origin: 400 + 423 = 823 and 400 + 212 = 612;
    // 21000 + 400 - 423 = 20977 and 29700 + 400 - 212 = 29888.
    EXPECT_EQ(f.PosMargeHG(), TPoint(823, 612));
    EXPECT_EQ(f.PosMargeBD(), TPoint(20977, 29888));
    const TPage p = f.Page();
    EXPECT_EQ(p, (TPage{21000, 29700, 212, 212, 423, 423, poPortrait}));
}

TEST(Folio, FormatsEtDimensions)
{
    struct Cas
    {
        TDimFormat format;
        TPrinterOrientation orientation;
        TPoint dimPage;
        const char* nom;
        const char* taille;
    };
    const Cas cas[] = {
        {ftA4, poPortrait, {21000, 29700}, "A4", "210 x 297 mm"},
        {ftA3, poLandscape, {42000, 29700}, "A3", "420 x 297 mm"},
        {ftA0, poPortrait, {84000, 118800}, "A0", "840 x 1188 mm"},
        {ftUSlettre, poPortrait, {21590, 27940}, "Lettre US", "215.9 x 279.4 mm"},
        {ftUSlegal, poLandscape, {35560, 21590}, "Légal US", "355.6 x 215.9 mm"},
        {ftUSExecutif, poPortrait, {18420, 26670}, "Exécutif US", "184.2 x 266.7 mm"},
        {ftPerso, poLandscape, {12345, 6789}, "Personnel", "123.45 x 67.89 mm"},  // the size stays
    };
    // Each case starts from a 12345 x 6789 page, so a format that leaves the size alone (ftPerso)
    // shows it. Landscape formats come out with the long side on X. TexteDimension(38) gives the
    // format name and 39 gives the size in mm.
    for (const Cas& c : cas) {
        TFolio f;
        f.DimPage = TPoint(12345, 6789);
        f.DimFormat = c.format;
        f.Orientation = c.orientation;
        f.AffecterDimPage();
        EXPECT_EQ(f.DimPage, c.dimPage) << c.nom;
        EXPECT_EQ(f.TexteDimension(38), QString::fromUtf8(c.nom));
        EXPECT_EQ(f.TexteDimension(39), QString::fromUtf8(c.taille));
    }
    TFolio f;
    // 40 is neither the name key nor the size key, so the text is empty.
    EXPECT_EQ(f.TexteDimension(40), QString());
    f.AffecterDimPage(TPage{30000, 20000, 1, 2, 3, 4, poLandscape});
    EXPECT_EQ(f.DimPage, TPoint(30000, 20000));
    EXPECT_EQ(f.MargeD, 3);
    EXPECT_EQ(f.Orientation, poLandscape);
    EXPECT_EQ(f.DimTravail, TPoint(0, 0));  // left to CalculerDimTravail
    f.CalculerDimTravail();
    // The width loses MargeD + MargeG = 3 + 4 and the height loses MargeH + MargeB = 1 + 2.
    EXPECT_EQ(f.DimTravail, TPoint(30000 - 7, 20000 - 3));
    EXPECT_EQ(TexteCleFolio(2), QStringLiteral("Numéro"));
    EXPECT_EQ(TexteOrientation(poLandscape), QStringLiteral("Paysage"));
}

TEST(Folio, GeometrieDeLaZoneUtile)
{
    // Model 4 gives the surrounds checked below: 1000 on the left, 500 on the right and at the
    // top, 4500 at the bottom.
    TFolio f(QStringLiteral("F"), QStringLiteral("01"), 0, 4);
    f.CalculerCadreRepere();
    EXPECT_EQ(f.PosOrigineCadreHG(), TPoint(1400, 1400));
    EXPECT_EQ(f.PosOrigineCadreBD(), TPoint(20900, 26100));
    // 21000 - 1000 - 500 = 19500 wide. The height is 29700 - 4500 - 500 = 24700, so the centre is
    // (1400 + 9750, 26100 - 12350).
    EXPECT_EQ(f.LargeurUtile(), 21000 - 1000 - 500);
    int yh, yb, h;
    EXPECT_FALSE(f.MesurerCartouche(yh, yb, h));  // no title-block drawing
    EXPECT_EQ(f.HauteurUtile(), 29700 - 4500 - 500);
    EXPECT_EQ(f.Centre(), TPoint(1400 + 19500 / 2, 26100 - 24700 / 2));

    // The title block measures from its drawings' extent, 26200 to 29500, a height of 3300. The
    // usable height shrinks by that to 21400. The inner line does not widen the extent.
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_rect, {1000, 26200}, {20000, 29500}, Trait()));
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {1000, 27000}, {20000, 27000}, Trait()));
    ASSERT_TRUE(f.MesurerCartouche(yh, yb, h));
    EXPECT_EQ(yh, 26200);
    EXPECT_EQ(yb, 29500);
    EXPECT_EQ(h, 3300);
    EXPECT_EQ(f.HauteurUtile(), 24700 - 3300);
    // A drawing off the page: no measure.
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {1000, 30101}, {2000, 30101}, Trait()));
    EXPECT_FALSE(f.MesurerCartouche(yh, yb, h));
    EXPECT_EQ(f.HauteurUtile(), 24700);
}

TEST(Folio, TailleDeLApercu)
{
    struct Cas
    {
        TPoint dimPage;
        TPoint attendu;
    };
    const Cas cas[] = {
        {{21000, 29700}, {141, 200}}, {{29700, 21000}, {200, 141}},
        {{20000, 20000}, {200, 200}}, {{0, 0}, {200, 200}},  // an empty page read from a file
        {{21000, 0}, {200, 200}},     {{0, 29700}, {200, 200}},
    };
    // The longer side gets the requested 200 and the other side is scaled: 21000 / 29700 x 200 =
    // 141.4, stored as 141. A zero side makes the preview square.
    for (const Cas& c : cas) {
        TFolio f;
        f.DimPage = c.dimPage;
        EXPECT_EQ(f.SetDimCanvasApercu(200), c.attendu) << c.dimPage.X << "x" << c.dimPage.Y;
    }
}

TEST(Folio, VisualiserMarge)
{
    TFolio f;
    f.AffecterDimPage(TPage{21000, 29700, 300, 400, 500, 600, poPortrait});
    // Four red lines of width 40 are added to the title-block drawings, one per margin. Left: x =
    // 400 + 600 = 1000. Right: 21400 - 500 = 20900. Top: y = 400 + 300 = 700. Bottom: 30100 - 400
    // = 29700. Each line spans 400 to 30100 across.
    f.VisualiserMarge();
    ASSERT_EQ(f.LCartoucheDst.Count(), 4);
    const TDessinDsT* d = f.LCartoucheDst.Dessin(0);
    EXPECT_EQ(d->Style.ColorT, clRed);
    EXPECT_EQ(d->Style.Width, 40);
    EXPECT_EQ(d->Tipe, dst_lign);
    EXPECT_EQ(d->A1, TPoint(1000, 400));
    EXPECT_EQ(d->A2, TPoint(1000, 30100));
    EXPECT_EQ(f.LCartoucheDst.Dessin(1)->A1, TPoint(20900, 400));
    EXPECT_EQ(f.LCartoucheDst.Dessin(2)->A1, TPoint(400, 700));
    EXPECT_EQ(f.LCartoucheDst.Dessin(3)->A2, TPoint(21400, 29700));
}

TEST(Folio, BlocReluOctetPourOctet)
{
    // A block as the program writes it, with every section, a sheet with its
    // own frame, and a view zoom with decimals.
    const TStringListFile bloc = Bloc({
        "$#Autre$",
        "42000|29700|41000|28900|400|400|500|500|3|2|Schéma général|1|1|600|4000|700|800|1|1|A12|0|",
        "1|0|600|1000|1|1|Arial|350|0|255|1|255|10|0|0|1|16777215|0|0|",
        "0|1|500|1500|0|0|Times New Roman|300|90|0|0|0|5|5|0|1|16777215|1|0|",
        "$#CartoucheTexte$",
        "20500|26000|Dravolin SA|Société|2|0|Arial|300|0|0|1|3|0|0||0||0|",
        "20500|27500|12/03/2026|Date|2|0|Arial|250|0|255|0|19|0|0||2|rev|0|",
        "$#CartoucheDessinDst$",
        "20000|25000|41000|29000|0|2|0|20|0|0|1|16777215|0|0|",
        "20000|27000|41000|27000|2|2|0|10|1|0|1|0|0|0|",
        "30000|28000|0|90|4|2|255|20|0|0|1|1500|0|0|",
        "$#CartoucheLogo$",
        "21000|25500|3000|2000|/chemin/absent/logo.png|1|1500|2|0|",
        "$#VueFolio$",
        "0|",
        "120|-40|1.5|",
        "0|0|1|",
        "-15|300|0.333333333333333|",
        "0|0|0.2|",
        "$#VerrouFolio$",
        "1|0|0|1|0|0|1|1|0|",
        "$#FIN$",
    });
    // Reading then writing must give the same lines byte for byte, zoom decimals and the sheet's
    // own frame settings included.
    TFolio f;
    f.Lire(bloc);
    EXPECT_EQ(Ecrit(f), bloc.Lignes());
    EXPECT_EQ(f.Ordre(), 2);
    EXPECT_EQ(f.Nom, QStringLiteral("Schéma général"));
    EXPECT_EQ(f.Numero, QStringLiteral("A12"));
    EXPECT_EQ(f.AutourBas, 4000);
    EXPECT_EQ(f.AutourGauche, 700);
    EXPECT_EQ(f.AutourDroit, 800);
    EXPECT_EQ(f.CH.DimA, 1000);
    EXPECT_EQ(f.CG.Police.Angle, 90);
    EXPECT_EQ(f.Vue.Act, (TVue{120, -40, 1.5}));
    EXPECT_EQ(f.Vue.Old[2].Zoom, 0.333333333333333);
    EXPECT_TRUE(f.Verrou.Deplacer.Texte);
    EXPECT_TRUE(f.Verrou.Copier.Dessin);
    EXPECT_EQ(f.TexteCartouche(QStringLiteral("Société")), QStringLiteral("Dravolin SA"));
    // Labels are matched case-sensitively, so "société" finds no text and gives an empty string.
    EXPECT_EQ(f.TexteCartouche(QStringLiteral("société")), QString());
    EXPECT_EQ(f.LCartoucheTex.Texte(1)->IndexChamp, 19);
    EXPECT_FALSE(f.Verrou.Modifier.Texte);
    // The frames were rebuilt on the sheet's folio, labels included.
    ASSERT_TRUE(f.CH.LDst.IsNotVide());
    EXPECT_EQ(f.CH.LDst.Dessin(0)->GetFolio(), 2);
    ASSERT_TRUE(f.CG.LTex.IsNotVide());
    EXPECT_EQ(f.CG.LTex.Texte(0)->GetFolio(), 2);
    EXPECT_EQ(f.CG.LTex.Texte(0)->Police.Nom, QStringLiteral("Times New Roman"));

    // Read back again from what was written: the same block.
    const auto relu = Relu(Ecrit(f));
    EXPECT_EQ(Ecrit(*relu), bloc.Lignes());
}

TEST(Folio, FeuilleCreeeRelue)
{
    TFolio f(QStringLiteral("Entrées"), QStringLiteral("03"), 2, 3);
    f.DimFormat = ftA3;
    f.Orientation = poLandscape;
    f.AffecterDimPage();
    f.CalculerDimTravail();
    f.CalculerCadreRepere();
    f.LCartoucheDst.Add(new TDessinDsT(2, dst_rect, {30000, 25000}, {42000, 29700}, Trait(30)));
    // A zero-length line is removed from LCartoucheDst while writing, so it neither appears in the
    // output nor stays in the list.
    f.LCartoucheDst.Add(new TDessinDsT(2, dst_lign, {30000, 27000}, {30000, 27000}, Trait()));  // zero length
    f.DecalerVue(TVue{10, 20, 0.75});
    f.DecalerVue(TVue{-5, 7, 2.0 / 3.0});
    f.Changer1Verrou(2, true, false);

    const QStringList lignes = Ecrit(f, false);
    EXPECT_EQ(f.LCartoucheDst.Count(), 1);  // the zero-length line was freed
    EXPECT_FALSE(lignes.join(u'\n').contains(L("30000|27000|30000|27000|")));
    EXPECT_NE(lignes.last(), L("$#FIN$"));

    // The reader needs a header line after the last section.
    QStringList avecFin = lignes;
    // Without the end header the block would end inside its last section, which is a read error
    // (last case of LignesMalFormeesNommeesParLeurLigne).
    avecFin << L("$#FIN$");
    const auto relu = Relu(avecFin);
    EXPECT_EQ(Ecrit(*relu, false), lignes);
    EXPECT_EQ(relu->DimPage, TPoint(42000, 29700));
    // The zoom is written with 15 significant digits, so 2/3 comes back only within 1e-14.
    EXPECT_NEAR(relu->Vue.Act.Zoom, 2.0 / 3.0, 1e-14);  // 15 significant digits
    // Each DecalerVue moves the current view into Old[1], so the first view pushed is the one
    // before the current.
    EXPECT_EQ(relu->Vue.Old[1], (TVue{10, 20, 0.75}));
    EXPECT_TRUE(relu->Verrou.Modifier.Texte);
    EXPECT_FALSE(relu->CH.V2);
}

TEST(Folio, ChampsEcritsSansCaractereReserve)
{
    // A name given by code with reserved characters: the block still reads
    // back, with spaces in their place.
    TFolio f(QStringLiteral("a\u00B7b\r\nc"), QStringLiteral("0\u00A41"), 0, 2);
    f.ModelePerso = true;
    f.CH.Police.Nom = QStringLiteral("Police\u00B7X");
    f.LCartoucheLog.Add(new TLogoDV(100, 50, QStringLiteral("/images/logo\u00B7v2.png"), 0));
    const QStringList lignes = Ecrit(f);
    const auto relu = Relu(lignes);
    ASSERT_EQ(relu->LCartoucheLog.Count(), 1);
    EXPECT_EQ(relu->LCartoucheLog.LogoDV(0)->Fichier, QStringLiteral("/images/logo v2.png"));
    EXPECT_EQ(relu->LCartoucheLog.LogoDV(0)->L, 100);
    // Each reserved character, and each of CR and LF, becomes one space: "a·b\r\nc" reads back as
    // "a b  c".
    EXPECT_EQ(relu->Nom, QStringLiteral("a b  c"));
    EXPECT_EQ(relu->Numero, QStringLiteral("0 1"));
    // After the substitution the fields hold no reserved character, so the reread sheet writes the
    // same lines.
    EXPECT_EQ(Ecrit(*relu), lignes);
}

TEST(Folio, ModeleAppliqueALaLecture)
{
    // Model 4 without a custom frame: the stored surrounds and frame
    // settings give way to the model's.
    const char* entete = "21000|29700|21000|29700|0|0|0|0|4|0|F|0|0|100|1234|100|100|0|%1|01|0|";
    const char* cadre = "1|1|800|1000|1|0|Arial|300|0|0|0|0|5|0|0|1|16777215|0|0|";
    // The %1 field is the custom-model flag. With 0, model 4 overrides the stored surrounds,
    // border and frame settings. With 1, the stored values are kept and written back unchanged.
    for (int perso : {0, 1}) {
        const QString e = L(entete).arg(perso);
        TStringListFile bloc;
        for (const QString& l : {L("$#Autre$"), e, L(cadre), L(cadre), L("$#FIN$")})
            bloc.Add(l);
        TFolio f;
        f.Lire(bloc);
        if (perso == 0) {
            EXPECT_EQ(f.AutourBas, 4000);
            EXPECT_EQ(f.AutourHaut, 500);
            EXPECT_TRUE(f.Encadre);
            EXPECT_FALSE(f.CH.V2);
            EXPECT_EQ(f.CH.DimA, 1300);
            EXPECT_EQ(f.CG.Repere, tChiffre);
        } else {
            EXPECT_EQ(f.AutourBas, 1234);
            EXPECT_EQ(f.AutourHaut, 100);
            EXPECT_FALSE(f.Encadre);
            EXPECT_TRUE(f.CH.V2);
            EXPECT_EQ(f.CH.DimA, 1000);
            EXPECT_EQ(f.CH.Repere, tChiffre);  // both frames as stored
            TStringListFile s;
            f.Ecrire(s, true);
            EXPECT_EQ(s[1], e);
            EXPECT_EQ(s[2], L(cadre));
        }
    }
}

TEST(Folio, SectionsAbsentes)
{
    TFolio f;
    f.Lire(Bloc({"$#Autre$", "21000|29700|21000|29700|0|0|0|0|2|0|F|0|0|500|500|500|500|1|0|01|0|",
                 "1|1|500|1300|0|1|Arial|300|0|0|0|0|5|0|0|1|16777215|0|0|",
                 "1|1|500|1300|0|0|Arial|300|0|0|0|0|5|0|0|1|16777215|0|0|", "$#FIN$"}));
    // No views: all zero, zoom 0 included; no locks: all false.
    EXPECT_EQ(f.Vue.Act, TVue{});
    EXPECT_EQ(f.Vue.Old[3], TVue{});
    EXPECT_EQ(f.Verrou, TVerrouFolio{});
    EXPECT_TRUE(f.CartoucheVide());
    // A view of zoom 0 is written and read as it is.
    EXPECT_EQ(TFolio::EcrireVue(f.Vue.Act), L("0|0|0|"));

    TFolio vide;
    // A block with only the end header leaves a 0 x 0 page and no frames. The preview then falls
    // back to a square.
    vide.Lire(Bloc({"$#FIN$"}));
    EXPECT_EQ(vide.DimPage, TPoint(0, 0));
    EXPECT_EQ(vide.SetDimCanvasApercu(100), TPoint(100, 100));
    EXPECT_TRUE(vide.CH.LDst.IsVide());
}

TEST(Folio, LignesMalFormeesNommeesParLeurLigne)
{
    struct Cas
    {
        std::initializer_list<const char*> lignes;
        int ligne;
    };
    const char* entete = "21000|29700|21000|29700|0|0|0|0|2|0|F|0|0|500|500|500|500|1|0|01|0|";
    const char* cadre = "1|1|500|1300|0|1|Arial|300|0|0|0|0|5|0|0|1|16777215|0|0|";
    const Cas cas[] = {
        {{"$#Autre$", "21000|29700|x|29700|0|0|0|0|2|0|F|0|0|500|500|500|500|1|0|01|0|", cadre, cadre, "$#FIN$"}, 2},
        {{"$#Autre$", entete, "1|1|500|1300|0|1|Arial|", cadre, "$#FIN$"}, 3},
        {{"$#Autre$", entete, cadre, "$#FIN$"}, 3},  // the vertical frame is missing
        {{"$#Autre$", entete, cadre, cadre, "$#CartoucheDessinDst$", "1|2|3|4|0|0|0|20|0|0|1|0|0|0|",
          "1|2|3|4|0|0|0|20|0|0|1|", "$#FIN$"},
         7},
        {{"$#VueFolio$", "0|", "0|0|1|", "0|0|1,5|", "0|0|x|", "0|0|1|", "$#FIN$"}, 5},
        {{"$#VerrouFolio$", "1|0|0|1|0|0|1|", "$#FIN$"}, 2},
        {{"$#Autre$", entete, cadre}, 3},  // a block that ends inside its section
    };
    for (const Cas& c : cas) {
        TFolio f;
        try {
            f.Lire(Bloc(c.lignes));
            // Reaching this line means the bad block was read without a throw.
            ADD_FAILURE() << "line " << c.ligne << " accepted";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Ligne(), c.ligne);
            EXPECT_EQ(e.Fichier(), QStringLiteral("essai.dvs"));
        }
    }
    // Either decimal separator is read in a view.
    EXPECT_EQ(TFolio::LireVue(L("1|2|1,5|")), (TVue{1, 2, 1.5}));
}

TEST(Folio, ZoomEcritCommeLaConversionGenerale)
{
    struct Cas
    {
        double zoom;
        const char* texte;
    };
    const Cas cas[] = {
        {1, "1"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456.75, "123456.75"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {0, "0"},
    };
    // The zoom is written with up to 15 significant digits, so 0.1 + 0.2 prints as 0.3. Small and
    // large values switch to E notation: 0.00001 stays plain but 1E-6 does not, and 1E14 prints in
    // full while 1E15 does not. Each line ends with the separator.
    for (const Cas& c : cas) {
        const QString ligne = TFolio::EcrireVue(TVue{0, 0, c.zoom});
        EXPECT_EQ(ligne, L("0|0|") + QString::fromUtf8(c.texte) + QChar(0x00B7)) << c.texte;
        // The read-back tolerance is relative, 1e-14 times the zoom once its magnitude exceeds 1.
        EXPECT_NEAR(TFolio::LireVue(ligne).Zoom, c.zoom, 1e-14 * std::max(1.0, std::fabs(c.zoom))) << c.texte;
    }
}

TEST(Folio, TextesDeLaFeuille)
{
    TFolio f(QStringLiteral("Commande"), QStringLiteral("07"), 4, 2);
    // The public texts show the order plus one: order 4 appears as sheet 5.
    EXPECT_EQ(f.TextePublic_DV(), QStringLiteral("Feuille 5 - Commande"));
    EXPECT_EQ(f.TextePublic_sansGNF(), QStringLiteral("Folio: 5 - Commande"));
    EXPECT_EQ(f.TexteInfo(0), QStringLiteral("Ordre: 5, Numéro: 07, Nom: Commande, A4 Portrait, Taille=[21000,29700], "
                                             "Marge=0, 0, 0, 0, "));
    EXPECT_EQ(f.TexteInfo(1), QStringLiteral("Modèle=2, AutourH=500, AutourB=500, AutourD=500, AutourG=500"));
    f.ModelePerso = true;
    EXPECT_TRUE(f.TexteInfo(1).startsWith(QStringLiteral("Modèle=personnalisé, ")));
    EXPECT_EQ(f.TexteInfo(2), QString());

    struct Cas
    {
        TCompositionNomFolio c;
        const char* texte;
    };
    // The four flags select, in turn, the order, the number, the name and the format. The parts
    // are joined with " - ", and the format part keeps its leading space and parentheses.
    const Cas cas[] = {
        {{true, true, true, true}, "4 - 07 - Commande ( A4 Portrait )"},
        {{false, true, false, false}, "07"},
        {{true, false, true, false}, "4 - Commande"},
        {{false, false, false, true}, " ( A4 Portrait )"},
        {{false, false, false, false}, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(f.TexteInfo(c.c), QString::fromUtf8(c.texte));
}

TEST(Folio, VuesEtVerrous)
{
    TFolio f(QStringLiteral("F"), QStringLiteral("01"), 0, 2);
    const TVue v[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    // The views are pushed oldest first. The last becomes Act, and the three before it fill Old[1]
    // to Old[3], newest first.
    for (const TVue& x : v)
        f.DecalerVue(x);
    EXPECT_EQ(f.Vue.Act, v[3]);
    EXPECT_EQ(f.Vue.Old[1], v[2]);
    EXPECT_EQ(f.Vue.Old[2], v[1]);
    EXPECT_EQ(f.Vue.Old[3], v[0]);
    // Old is indexed 1 to 3, so 4 throws EListError.
    EXPECT_THROW((void)f.Vue.Old[4], EListError);

    f.Changer1Verrou(3, true, true);
    EXPECT_TRUE(f.Verrou.Supprimer.Dessin);
    // Index 5 leaves Copier.Texte unset, as the next check shows.
    f.Changer1Verrou(5, true, true);
    EXPECT_FALSE(f.Verrou.Copier.Texte);
    f.ChangerVerrouRapide(true);
    // The quick lock sets the first eight flags and leaves the ninth at 0.
    EXPECT_EQ(f.EcrireVerrou(), L("1|1|1|1|1|1|1|1|0|"));
}

TEST(Folio, OrdreEtCartouche)
{
    TFolio f(QStringLiteral("F"), QStringLiteral("01"), 0, 2);
    f.CalculerCadreRepere();
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_rect, {1000, 1000}, {2000, 2000}, Trait()));
    f.LCartoucheDst.Add(new TDessinDsT(5, dst_lign, {1000, 1000}, {2000, 1000}, Trait()));  // another sheet's
    f.LCartoucheLog.Add(new TLogoDV(100, 100, QStringLiteral("/absent.png"), 0));
    f.LCartoucheLog.Add(new TLogoDV(100, 100, QStringLiteral("/absent.png"), 9));
    f.LCartoucheTex.Add(new TTexte(0, {1500, 1500}, QStringLiteral("x"), QString(), 0, PoliceDefaut));
    f.LCartoucheTex.Add(new TTexte(4, {1500, 1500}, QStringLiteral("y"), QString(), 0, PoliceDefaut));
    // 6 objects: two drawings, two logos and two texts. One of each belongs to another sheet
    // (folios 5, 9 and 4).
    EXPECT_EQ(f.NbObjetDuCartouche(), 6);
    EXPECT_TRUE(f.HasImage());

    // Removes the title-block objects whose folio differs from this sheet's, leaving one of each.
    f.NettoyerCartouche();
    EXPECT_EQ(f.NbObjetDuCartouche(), 3);
    EXPECT_EQ(f.LCartoucheTex.Texte(0)->Text[0], QStringLiteral("x"));

    // SetOrdre moves every owned object to the new folio: title-block drawings, logos and texts,
    // and both frames' drawings and texts.
    f.SetOrdre(3);
    EXPECT_EQ(f.Ordre(), 3);
    EXPECT_EQ(f.LCartoucheDst.Dessin(0)->GetFolio(), 3);
    EXPECT_EQ(f.LCartoucheLog.LogoDV(0)->Folio, 3);
    EXPECT_EQ(f.LCartoucheTex.Texte(0)->GetFolio(), 3);
    EXPECT_EQ(f.CG.LDst.Dessin(0)->GetFolio(), 3);
    EXPECT_EQ(f.CH.LTex.Texte(0)->GetFolio(), 3);
    EXPECT_EQ(f.NbObjetDuCartouche(), 3);

    // Copies: the title block and frame graphics are duplicated, the views
    // are not.
    f.DecalerVue(TVue{1, 2, 3});
    // The copy's title-block drawings are new objects, not shared pointers. The views start empty
    // even though a view was pushed just before.
    std::unique_ptr<TFolio> copie(f.Dupliquer());
    EXPECT_EQ(copie->Ordre(), 3);
    EXPECT_EQ(copie->NbObjetDuCartouche(), 3);
    EXPECT_NE(copie->LCartoucheDst.Dessin(0), f.LCartoucheDst.Dessin(0));
    EXPECT_EQ(copie->CH.LDst.Count(), f.CH.LDst.Count());
    EXPECT_EQ(copie->CG.LTex.Count(), f.CG.LTex.Count());
    EXPECT_EQ(copie->EcrireEnTete(), f.EcrireEnTete());
    EXPECT_EQ(copie->CH.EcrireFichier(), f.CH.EcrireFichier());
    EXPECT_EQ(copie->Vue.Act, TVue{});

    TFolio autre(QStringLiteral("G"), QStringLiteral("02"), 1, 2);
    autre.CalculerCadreRepere();
    // Copies the title block onto this sheet with folio 1 on every copy.
    autre.CopierCartouche_Un(f, 1);
    EXPECT_EQ(autre.NbObjetDuCartouche(), 3);
    EXPECT_EQ(autre.LCartoucheTex.Texte(0)->GetFolio(), 1);
    EXPECT_EQ(autre.LCartoucheDst.Dessin(0)->GetFolio(), 1);
    autre.EffacerCartouche();
    EXPECT_TRUE(autre.CartoucheVide());

    autre.CG.DimA = 800;
    autre.CG.Sens = sDecroissant;
    autre.ModelePerso = true;
    f.ModelePerso = true;
    // With both sheets on a custom model, the frame settings are copied and the frame is rebuilt
    // from them, which moves CG.Debut.
    f.CopierCadreRepere(autre);
    EXPECT_EQ(f.CG.DimA, 800);
    EXPECT_EQ(f.CG.Debut, 29100);  // rebuilt from the copied settings

    TFolio mise;
    // The page size, surrounds and model flag are copied, but the frame settings are not, so CG
    // keeps the default 1300.
    mise.CopierMiseEnPage(f);
    EXPECT_EQ(mise.DimPage, f.DimPage);
    EXPECT_EQ(mise.AutourBas, f.AutourBas);
    EXPECT_TRUE(mise.ModelePerso);
    EXPECT_EQ(mise.CG.DimA, 1300);  // the frames are not part of the page setup
}

TEST(Folio, ListeDesFeuilles)
{
    TListeFeuilles l;
    l.Ajouter("Puissance", "01");
    l.Ajouter("alimentation", "02");
    l.Ajouter("Commande", "x3");
    EXPECT_EQ(l.NomFolio(1), QStringLiteral("alimentation"));
    // An index outside 0 to Count() - 1, at either end, gives "[Erreur]".
    EXPECT_EQ(l.NomFolio(3), QStringLiteral("[Erreur]"));
    EXPECT_EQ(l.NomFolio(-1), QStringLiteral("[Erreur]"));
    EXPECT_EQ(l.TexteNombreFolio(2), QStringLiteral("[ Nombre de folios: 3 ]"));
    // The number is matched without case: "X3" finds the sheet numbered "x3".
    EXPECT_EQ(l.NumeroFolioExiste(QStringLiteral("X3")), l.Folio(2));
    EXPECT_EQ(l.NumeroFolioExiste(QStringLiteral("04")), nullptr);

    TSetFolio s;
    for (int i : {2, 5, 4000})
        AjouterFolioAuSet(i, s);
    // Sheets 5 and 4000 are dropped because only orders 0 to 2 exist, leaving 2.
    l.VerifierSetFolio(s);
    EXPECT_EQ(NbFolioDansSet(s), 1);
    EXPECT_TRUE(FolioDansSet(2, s));
    EXPECT_EQ(NbFolioDansSet(l.SetFolioTous()), 3);

    // Key 1 sorts by name ignoring case: alimentation, Commande, Puissance. InitNumeroFolio then
    // renumbers the sheets by position, giving "03" and order 2 to the third.
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(l.Folio(0)->Nom, QStringLiteral("alimentation"));
    EXPECT_EQ(l.Folio(1)->Nom, QStringLiteral("Commande"));
    l.InitNumeroFolio();
    EXPECT_EQ(l.Folio(2)->Numero, QStringLiteral("03"));
    EXPECT_EQ(l.Folio(2)->Ordre(), 2);
    l.Folio(0)->SetOrdre(9);
    // Key 2 sorts by order. Order 9 moves alimentation to the end, and InitOrdreFolio resets the
    // orders to the positions.
    l.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(l.Folio(2)->Nom, QStringLiteral("alimentation"));
    l.InitOrdreFolio();
    EXPECT_EQ(l.Folio(2)->Ordre(), 2);

    l.SetZoomFolio(0.8);
    EXPECT_EQ(l.Folio(1)->Vue.Act.Zoom, 0.8);

    EXPECT_TRUE(l.MemeMiseEnPage_Tous());
    l.Folio(2)->DimFormat = ftA3;
    EXPECT_FALSE(l.MemeMiseEnPage_Tous());
    TSetFolio r;
    // The result set is only added to: sheet 2, the A3 one, is added, 7 stays, and sheet 1, which
    // matches, is not added.
    AjouterFolioAuSet(7, r);  // not emptied first
    EXPECT_FALSE(l.MemeMiseEnPage_Certain(*l.Folio(0), TSetFolio{}, r));
    EXPECT_TRUE(FolioDansSet(2, r));
    EXPECT_TRUE(FolioDansSet(7, r));
    EXPECT_FALSE(FolioDansSet(1, r));

    // Title blocks copied to the other sheets.
    TFolio* source = l.Folio(0);
    source->LCartoucheDst.Add(new TDessinDsT(0, dst_rect, {1, 1}, {2, 2}, Trait()));
    // Every other sheet gets a copy with its own order as folio. The source keeps its single
    // drawing.
    l.CopierCartouche_Tous(*source, true);
    EXPECT_EQ(l.Folio(1)->LCartoucheDst.Count(), 1);
    EXPECT_EQ(l.Folio(2)->LCartoucheDst.Dessin(0)->GetFolio(), 2);
    EXPECT_EQ(source->LCartoucheDst.Count(), 1);
    TSetFolio seul;
    AjouterFolioAuSet(2, seul);
    // With false, the copy is added to sheet 2's existing title block (1 to 2). Sheet 1 is outside
    // the set and stays at 1.
    l.CopierCartouche_Certains(*source, seul, false);
    EXPECT_EQ(l.Folio(1)->LCartoucheDst.Count(), 1);
    EXPECT_EQ(l.Folio(2)->LCartoucheDst.Count(), 2);
    l.EffacerCartouche(seul);
    EXPECT_TRUE(l.Folio(2)->CartoucheVide());
    EXPECT_EQ(l.NbImageValide(), 0);
}

TEST(Folio, PolicesDesCadresEtDuCartouche)
{
    TListeFeuilles l;
    TFolio* f = l.Ajouter("Puissance", "01");
    f->ModelePerso = true;
    f->CH.Police.Nom = QStringLiteral("Zzz Police Absente");
    f->LCartoucheTex.Add(new TTexte(0, {0, 0}, QStringLiteral("a"), QString(), 0, PoliceDefaut));
    auto* date = new TTexte(0, {0, 0}, QStringLiteral("b"), QString(), 0, PoliceDefaut);
    date->IndexChamp = 18;
    date->Police.Nom = QStringLiteral("Courier New");
    f->LCartoucheTex.Add(date);
    l.Ajouter("Commande", "02")->CG.Police.Nom = QStringLiteral("Times New Roman");

    QStringList polices;
    // Names are gathered without duplicates in the order met: the first sheet's CH font, then
    // Arial from the other fonts, then the date text's Courier New, then the second sheet's CG
    // font.
    l.AddPolice(polices, l.SetFolioTous());
    EXPECT_EQ(polices, (QStringList{QStringLiteral("Zzz Police Absente"), QStringLiteral("Arial"),
                                    QStringLiteral("Courier New"), QStringLiteral("Times New Roman")}));
    // Only the text with IndexChamp 18 counts, so the result is 1.
    EXPECT_EQ(l.NbChampDateActualisable(), 1);

    ListePoliceAbsente.Vider();
    // The missing CH font is recorded against the sheet, with the frame's description and the
    // position (400, 400).
    f->VerifierPoliceAbs();
    ASSERT_EQ(ListePoliceAbsente.Count(), 1);
    const TPoliceAbsente* pa = ListePoliceAbsente.PoliceAbsente(0);
    EXPECT_EQ(pa->Objet, f);
    EXPECT_EQ(pa->NatureObjet, QStringLiteral("Folio Puissance"));
    EXPECT_EQ(pa->InfoSup, QStringLiteral("Cadre repère haut/bas"));
    EXPECT_EQ(pa->PoliceAbs, QStringLiteral("Zzz Police Absente"));
    EXPECT_EQ(pa->Position, TPoint(400, 400));
    ListePoliceAbsente.Vider();

    // The missing CH font is replaced by Arial. The date text's font stays as it was.
    l.RemplacerPoliceAbs(QStringLiteral("Arial"));
    EXPECT_EQ(f->CH.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(date->Police.Nom, QStringLiteral("Courier New"));
}

TEST(Folio, ImagesDesCartouches)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString logo = dossier.filePath(QStringLiteral("Logo.png"));
    QImage i(20, 10, QImage::Format_RGB32);
    i.fill(Qt::red);
    ASSERT_TRUE(i.save(logo));

    TListeFeuilles l;
    l.Ajouter("A", "01")->LCartoucheLog.Add(new TLogoDV(100, 50, logo, 0));
    TFolio* b = l.Ajouter("B", "02");
    b->LCartoucheLog.Add(new TLogoDV(100, 50, dossier.filePath(QStringLiteral("absent.png")), 1));
    b->LCartoucheLog.Add(new TLogoDV(100, 50, logo, 1));
    // Only logos whose file exists count: the first sheet's, and the second sheet's second logo.
    EXPECT_EQ(l.NbImageValide(), 2);
    // Each existing file once.
    QStringList images;
    // Both valid logos point to the same file, and it is listed once.
    l.ListeImage(images);
    EXPECT_EQ(images, QStringList{logo});
}
