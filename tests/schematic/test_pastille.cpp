/*
 * Checks pads (TPastille) and pad lists (TListPas): the texts of the face, side, shape and other
 * enumerations, the face a pad draws on and whether it is surface-mount, per-face land sizes and
 * the FaceIdem rule, the middle-dot file line, rotation and mirrors with their shape remapping,
 * info texts and duplication, and the list's number range and nearest-pad search. Most pads come
 * from the Pad helper, so only the face set, the lands and FaceIdem vary between checks.
 */
#include "foundation/erreurs.h"
#include "schematic/pastille.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Face sets for the three pad kinds used here: through-hole on both copper and component faces,
// and surface-mount on the copper face or on the component face alone.
const TSetFace Traversante{fCu, fCo};
const TSetFace CmsCu{fCu};
const TSetFace CmsCo{fCo};

// Builds a pad at the origin with number 1. co and tp default to an empty TDimPastille, so a test
// that passes only cu leaves the other two lands zeroed.
TPastille Pad(TSetFace face, TDimPastille cu, TDimPastille co = {}, TDimPastille tp = {}, bool idem = false)
{
    return TPastille(TPoint(0, 0), 1, 0, srNone, QString(), TGenreBroche::simpl, face, idem, cu, co, tp, gNone, 0);
}

}  // namespace

TEST(Pastille, TextesDesEnumerations)
{
    // Face names are joined with '+' in Cu, Co, Imp. order. An empty set gives an empty string,
    // and so does a set built from the byte 0x80.
    EXPECT_EQ(TexteFacesPastille(TSetFace{fCu, fCo, fIm}), QStringLiteral("Cu+Co+Imp."));
    EXPECT_EQ(TexteFacesPastille(CmsCo), QStringLiteral("Co"));
    EXPECT_EQ(TexteFacesPastille(TSetFace{}), QString());
    EXPECT_EQ(TexteFacesPastille(TSetFace::DepuisOctet(0x80)), QString());

    // Each case is a side, a phrase form and capitalisation. Form 1 adds the article and form 2
    // drops it. Form 4 and the combined fCuCo side have no text.
    struct CasCote
    {
        TFace face;
        int forme;
        bool capitale;
        const char* texte;
    };
    for (const CasCote& k : std::initializer_list<CasCote>{{fCu, 1, false, "Le coté cuivre"},
                                                           {fCu, 2, false, "Coté cuivre"},
                                                           {fCo, 1, false, "Le coté composants"},
                                                           {fCo, 2, false, "Coté composant"},
                                                           {fCo, 3, false, "Composants"},
                                                           {fIm, 2, false, "implantation"},
                                                           {fIm, 1, true, "Implantation"},
                                                           {fCu, 4, false, ""},
                                                           {fCuCo, 1, false, ""}})
        EXPECT_EQ(TexteCote(k.face, k.forme, k.capitale), QString::fromUtf8(k.texte)) << k.face << " " << k.forme;

    EXPECT_EQ(TextePlacement(fCu), QStringLiteral("Cuivre"));
    EXPECT_EQ(TextePlacement(fCo), QStringLiteral("Composants"));
    EXPECT_EQ(TextePlacement(fCuCo), QStringLiteral("normal"));
    EXPECT_EQ(TextePlacement(fMixte), QStringLiteral("mixte"));
    EXPECT_EQ(TextePlacement(fNone), QString());
    EXPECT_EQ(TexteForme(fCarre), QStringLiteral("Carrée"));
    EXPECT_EQ(TexteForme(fExcRaB), QStringLiteral("Rect. arr. Excentré bas"));
    // Shapes outside the named ones, such as fFreinT1 or the cast value 200, give an empty text
    // rather than a fault.
    EXPECT_EQ(TexteForme(fFreinT1), QString());
    EXPECT_EQ(TexteForme(TForme(200)), QString());
    EXPECT_EQ(TexteGerber(gNoyee), QStringLiteral("Noyée"));
    // The metal thickness prints with a comma as the decimal separator and µm as the unit.
    EXPECT_EQ(TexteMetal(TPAutre{m35_56, 0}), QStringLiteral("35,56µm"));
    EXPECT_EQ(TexteStateRoutage(srFait), QStringLiteral("Fait"));
    EXPECT_EQ(TexteSpecialMK(TSpecialMK::sTrouPer), QStringLiteral("Trou de perçage"));
    EXPECT_EQ(TexteSpecialMK(TSpecialMK::sBordure), QString());
}

TEST(Pastille, Faces)
{
    // For each face set, the face drawn on and whether the pad is surface-mount. The loop also
    // checks that a hole is drilled exactly when the pad is not surface-mount.
    struct Cas
    {
        TSetFace face;
        TFace dessin;
        bool cms;
    };
    // Any set holding fIm draws on no face and is not surface-mount, even with both copper faces
    // present, so such a pad still counts as drilled.
    for (const Cas& k : {Cas{Traversante, fCuCo, false}, Cas{CmsCu, fCu, true}, Cas{CmsCo, fCo, true},
                         Cas{TSetFace{fIm}, fNone, false}, Cas{TSetFace{fCu, fCo, fIm}, fNone, false}}) {
        const TPastille p = Pad(k.face, {});
        EXPECT_EQ(p.FaceDessin(), k.dessin) << int(k.face.Octet());
        EXPECT_EQ(p.IsCMS(), k.cms);
        EXPECT_EQ(p.TrouAPercer(), !k.cms);
    }
    // Visibility needs Past set and a face of the pad among the shown faces. With only the
    // component face shown, a through-hole pad shows and a copper-only SMD pad does not; clearing
    // Past hides both.
    TCVis vis;
    vis.Past = true;
    vis.Face = TSetFace{fCo};
    EXPECT_TRUE(Pad(Traversante, {}).IsVisible(vis));
    EXPECT_FALSE(Pad(CmsCu, {}).IsVisible(vis));
    vis.Past = false;
    EXPECT_FALSE(Pad(Traversante, {}).IsVisible(vis));
}

TEST(Pastille, LandsParFace)
{
    // The two lands differ in every member, a 100 x 60 rectangle and an 80 x 80 octagon, so each
    // check can tell which land came back.
    const TDimPastille cu{100, 60, fRect};
    const TDimPastille co{80, 80, fOcto};
    TPastille t = Pad(Traversante, cu, co);
    EXPECT_EQ(t.DimFace(fCu), cu);
    EXPECT_EQ(t.DimFace(fCo), co);
    // While FaceIdem is false, a face with no land of its own gives an empty dimension.
    EXPECT_EQ(t.DimFace(fIm), TDimPastille());
    EXPECT_EQ(t.DimYMax(fCu), 60);
    EXPECT_EQ(t.DimYMax(fCo), 80);  // an octagon counts by L only
    // Once FaceIdem is set, every face reads the copper land, fCo and fIm included.
    // SynchroniserDimension then copies that land into DimCo for a through-hole pad.
    t.FaceIdem = true;
    EXPECT_EQ(t.DimFace(fCo), cu);
    EXPECT_EQ(t.DimFace(fIm), cu);
    t.SynchroniserDimension();
    EXPECT_EQ(t.DimCo, cu);

    // For a component-side SMD pad, DimFace with no argument returns the component land, or the
    // copper land once FaceIdem is set.
    TPastille s = Pad(CmsCo, cu, co);
    EXPECT_EQ(s.DimFace(), co);
    s.FaceIdem = true;
    EXPECT_EQ(s.DimFace(), cu);
    s.SynchroniserDimension();  // not through-hole: nothing
    EXPECT_EQ(s.DimCo, co);
}

TEST(Pastille, LigneDeFichier)
{
    // U+00B7, the middle dot, is the field separator of file lines. The literals below use '|' for
    // readability and are converted before use.
    const QString P = QStringLiteral("\u00B7");
    // Shape codes 7 and 8 read back as fExcReG and fExcReD, and 44 becomes DGerber. The rewritten
    // line matches the read one except that the field read as 33 comes back as 0.
    QString ligne = QStringLiteral("5|6|7|8|1|N|2|3|1|10|11|7|12|13|8|14|15|0|1|2|33|44|0|");
    ligne.replace(u'|', P);
    const TPastille p(ligne);
    EXPECT_EQ(p.Pos, TPoint(5, 6));
    EXPECT_EQ(p.Genre, TGenreBroche::clock);
    EXPECT_EQ(p.DimCu, (TDimPastille{10, 11, fExcReG}));
    EXPECT_EQ(p.DimCo, (TDimPastille{12, 13, fExcReD}));
    EXPECT_EQ(p.Autre, (TPAutre{m35_56, 0}));
    EXPECT_EQ(p.DGerber, 44);
    QString attendu = QStringLiteral("5|6|7|8|1|N|2|3|1|10|11|7|12|13|8|14|15|0|1|2|0|44|0|");
    attendu.replace(u'|', P);
    EXPECT_EQ(p.EcrireFichier(), attendu);

    // A name holding the field separator cannot cut the line.
    TPastille q = Pad(Traversante, {});
    // When the line is read back, the separator inside the name becomes a space, so the name stays
    // one field.
    q.Nom = QStringLiteral("a") + P + QStringLiteral("b");
    EXPECT_EQ(TPastille(q.EcrireFichier()).Nom, QStringLiteral("a b"));

    // Two fields are too few and raise EListError. A non-numeric first field raises EConvertError
    // instead.
    EXPECT_THROW(TPastille(QStringLiteral("1") + P + QStringLiteral("2") + P), EListError);
    QString mauvais = attendu;
    mauvais.replace(0, 1, QStringLiteral("x"));
    EXPECT_THROW(TPastille{mauvais}, EConvertError);
}

TEST(Pastille, TournerEtMiroirs)
{
    // Each case gives the shape after a quarter turn, a horizontal mirror and a vertical mirror.
    // Offsets turn G→H→D→B→G, a horizontal mirror swaps G and D, a vertical one swaps H and B, and
    // fRect never changes.
    struct Cas
    {
        TForme avant;
        TForme quart;
        TForme miroirH;
        TForme miroirV;
    };
    for (const Cas& k : {Cas{fExcReG, fExcReH, fExcReD, fExcReG}, Cas{fExcReD, fExcReB, fExcReG, fExcReD},
                         Cas{fExcReB, fExcReG, fExcReB, fExcReH}, Cas{fExcReH, fExcReD, fExcReH, fExcReB},
                         Cas{fExcRaG, fExcRaH, fExcRaD, fExcRaG}, Cas{fExcRaB, fExcRaG, fExcRaB, fExcRaH},
                         Cas{fRect, fRect, fRect, fRect}}) {
        SCOPED_TRACE(int(k.avant));
        TPastille t = Pad(CmsCu, {100, 40, k.avant}, {60, 30, k.avant}, {10, 5, fRect});
        t.Tourner(TPoint(0, 0), 180);  // whatever the angle
        // Every turn swaps L and H on all three lands and remaps the shapes of Cu and Co. The hole
        // land keeps fRect.
        EXPECT_EQ(t.DimCu, (TDimPastille{40, 100, k.quart}));
        EXPECT_EQ(t.DimCo, (TDimPastille{30, 60, k.quart}));
        EXPECT_EQ(t.DimTP, (TDimPastille{5, 10, fRect}));
        TPastille h = Pad(CmsCu, {100, 40, k.avant});
        h.Miroir2D(TPoint(0, 0), true);
        EXPECT_EQ(h.DimCu.Forme, k.miroirH);
        TPastille v = Pad(CmsCu, {100, 40, k.avant});
        v.Miroir2D(TPoint(0, 0), false);
        EXPECT_EQ(v.DimCu.Forme, k.miroirV);
    }

    // Miroir3D mirrors the position about the given point, (10,0) to (-10,0), and swaps the copper
    // and component lands unchanged. The face set of a through-hole pad stays as it was.
    const TDimPastille cu{100, 40, fExcReG};
    const TDimPastille co{70, 70, fRonde};
    TPastille a = Pad(Traversante, cu, co);
    a.Pos = TPoint(10, 0);
    a.Miroir3D(TPoint(0, 0), true);
    EXPECT_EQ(a.Pos, TPoint(-10, 0));
    EXPECT_EQ(a.DimCu, co);
    EXPECT_EQ(a.DimCo, cu);  // no shape remapped
    EXPECT_EQ(a.Face, Traversante);
    // With FaceIdem set on SMD pads, the flip still carries the old component land to copper (b),
    // or the copper land to the component side (c).
    TPastille b = Pad(CmsCo, cu, co, {}, true);
    b.Miroir3D(TPoint(0, 0), false);
    EXPECT_EQ(b.DimCu, co);
    TPastille c = Pad(CmsCu, cu, co, {}, true);
    c.Miroir3D(TPoint(0, 0), false);
    EXPECT_EQ(c.DimCo, cu);
}

TEST(Pastille, CopieEtTextes)
{
    // Lands of 160 and 80 print as 1.6mm and 0.8mm, so sizes are shown divided by 100 as
    // millimetres.
    TPastille p(TPoint(0, 0), 1, 0, srNone, QStringLiteral("A"), TGenreBroche::simpl, Traversante, true,
                {160, 160, fRonde}, {160, 160, fRonde}, {80, 80, fRonde}, gNone, 0);
    p.Autre.Metal = m30_48;
    p.ColorBril = 123;
    EXPECT_EQ(p.TexteInfo(false),
              QStringLiteral("Num=1, Res=0, nul, A, Gen=Simple, Face=Cu+Co, FIdem=O, Cu.Forme=Ronde, Cu.L=1.6mm, "
                             "Cu.H=1.6mm, Co.Forme=Ronde, Co.L=1.6mm, Co.H=1.6mm, TP.Forme=Ronde, TP.L=0.8mm, "
                             "TP.H=0.8mm, Gerb=néant, DGerb=0mm, Métal=30,48µm"));
    p.Pos = TPoint(-5, 7);
    // With true, TexteInfo appends the position after the metal.
    EXPECT_TRUE(p.TexteInfo(true).endsWith(QStringLiteral("Métal=30,48µm, Pos[-5,7]")));
    p.DGerber = 25;
    p.DimCu.L = 175;  // one decimal at most
    // 175 prints as 1.8 and DGerber 25 as 0.3, so both are rounded up to one decimal here.
    EXPECT_TRUE(p.TexteInfo(false).contains(QStringLiteral("Cu.L=1.8mm")));
    EXPECT_TRUE(p.TexteInfo(false).contains(QStringLiteral("DGerb=0.3mm")));

    // The duplicate writes the same file line, but its ColorBril starts at 0.
    std::unique_ptr<TPastille> d(p.Dupliquer());
    EXPECT_EQ(d->EcrireFichier(), p.EcrireFichier());
    EXPECT_EQ(d->ColorBril, 0);  // the display colour is not copied

    TPastille b = Pad(CmsCu, {}, {});
    b.Numero = 2;
    b.Nom = QStringLiteral("B");
    EXPECT_EQ(b.TexteInfoBref(), QStringLiteral("2 ( Nom=B, Face=Cu )"));
    // A round land shows one size and ignores H (here 0); other shapes show L x H with up to two
    // decimals. An unknown shape leaves its name empty before the comma.
    EXPECT_EQ(TPastille::TexteInfoDim({160, 0, fRonde}), QStringLiteral("Ronde, 1.6 mm"));
    EXPECT_EQ(TPastille::TexteInfoDim({205, 125, fEli}), QStringLiteral("Elliptique, 2.05 x 1.25 mm"));
    EXPECT_EQ(TPastille::TexteInfoDim({100, 50, FIgnore}), QStringLiteral(", 1 x 0.5 mm"));
}

TEST(Pastille, ListeDePastilles)
{
    // An empty list gives 0 as the highest number, 2147483647 (INT_MAX) as the lowest, no nearest
    // pad and 1.7e308 as the distance.
    TListPas l;
    double d = 0;
    EXPECT_EQ(l.NumeroMax(), 0);
    EXPECT_EQ(l.NumeroMin(), 2147483647);
    EXPECT_EQ(l.LaPlusProche(TPoint(0, 0), d), nullptr);
    EXPECT_EQ(d, 1.7e308);

    TPastille a = Pad(CmsCu, {});
    TPastille b = Pad(CmsCu, {});
    TPastille c = Pad(CmsCu, {});
    // Both first numbers are negative, so NumeroMax stays at its starting 0 until c with 5 is
    // added.
    a.Numero = -3;
    a.Pos = TPoint(100, 0);
    b.Numero = -1;
    b.Pos = TPoint(-100, 0);
    c.Numero = 5;
    c.Pos = TPoint(0, 300);
    l.Add(&a);
    l.Add(&b);
    EXPECT_EQ(l.NumeroMax(), 0);  // no number above 0
    l.Add(&c);
    EXPECT_EQ(l.NumeroMax(), 5);
    EXPECT_EQ(l.NumeroMin(), -3);
    // a and b both lie 100 from the origin and c lies 300 away, so a wins by being added first.
    // LaPlusProcheSauf skips a and returns b.
    EXPECT_EQ(l.LaPlusProche(TPoint(0, 0), d), &a);  // the first of equally near pads
    EXPECT_DOUBLE_EQ(d, 100);
    EXPECT_EQ(l.LaPlusProcheSauf(TPoint(0, 0), &a), &b);
    // GetPastille takes a list index, not a pad number: index 2 is c, the third pad added.
    EXPECT_EQ(l.GetPastille(2), &c);
    l.Clear();  // the list owns nothing
}
