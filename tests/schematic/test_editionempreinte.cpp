/*
 * Tests footprint editing on components built in memory: choosing pads by number, copying shapes,
 * Gerber settings and metal, moving pads between sides, resizing, splitting eccentric lands,
 * searching pads, checking holes, presets, drawing and field edits, visibility, and info texts.
 * Pad appends one pad to a component's pad list, and most tests build their component from it.
 * NumerosOu then reads the pads back as numbers in list order, so the expected vectors follow
 * insertion order and repeat duplicate numbers. Each test builds its own components, and no state
 * is shared between tests.
 */
#include "model/arc.h"
#include "model/contour.h"
#include "model/zonedessin.h"
#include "schematic/editionempreinte.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A through-hole pad lies on both the copper and the component side. The two sets below are
// surface-mount pads on one side only.
const TSetFace Traversante{fCu, fCo};
const TSetFace CmsCu{fCu};
const TSetFace CmsCo{fCo};

// The default pad is through-hole, with a 160 round land and an 80 round hole. It returns the pad
// so a test can still change it after it is added to c.
TPastille* Pad(TComposant& c, int numero, TPoint pos = {}, TSetFace face = Traversante,
               TDimPastille cu = {160, 160, fRonde}, TDimPastille tp = {80, 80, fRonde})
{
    // The land cu is passed twice, so both sides start with the same land. The Gerber setting is
    // none, with 0 for its value.
    auto* p = new TPastille(pos, numero, 0, srNone, QString(), TGenreBroche::simpl, face, false, cu, cu, tp, gNone, 0);
    c.LPa.Add(p);
    return p;
}

/// Pads numbered 1 to n at 254 steps, through-hole.
void Pads(TComposant& c, int n)
{
    // Pads are numbered from 1, so pad 1 sits at x 0 and pad 3 at x 508.
    for (int i = 1; i <= n; ++i)
        Pad(c, i, TPoint(254 * (i - 1), 0));
}

// Pads are scanned in list order, and a number held by two pads appears twice. critere is a plain
// function pointer, so only lambdas without captures can be passed.
std::vector<int> NumerosOu(const TComposant& c, bool (*critere)(const TPastille&))
{
    std::vector<int> r;
    for (int i = 0; i < c.LPa.Count(); ++i)
        if (critere(*c.GetPastille(i)))
            r.push_back(c.GetPastille(i)->Numero);
    return r;
}

}  // namespace

TEST(EditionEmpreinte, PastillesChoisiesParUneEdition)
{
    struct Cas
    {
        const char* nom;
        TSetPastille set;
        int min;
        int max;
        std::vector<int> touchees;
    };
    // The component holds pads 1 to 8, then 300, then a second 2. A range may reach 255, which
    // leaves only pad 300 out. A bound of 256 or -1 makes the edit touch nothing, as does min
    // above max.
    const Cas cas[] = {
        {"intervalle", spInt, 3, 5, {3, 4, 5}},
        {"une", spUne, 2, 0, {2}},
        {"une absente", spUne, 42, 0, {}},
        {"toutes", spToute, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 300, 2}},
        {"au-dela de 255", spInt, 0, 255, {1, 2, 3, 4, 5, 6, 7, 8, 2}},
        {"borne hors limites", spInt, 3, 256, {}},
        {"borne negative", spInt, -1, 5, {}},
        {"intervalle vide", spInt, 5, 3, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TComposant c;
        Pads(c, 8);
        Pad(c, 300);
        Pad(c, 2);  // a second pad 2: spUne touches only the first
        // The reference has rectangular 50 x 90 lands, a 20 round hole and Gerber gFreinT2 with
        // 12, so each edit leaves a mark that differs from the default pads.
        TPastille ref(TPoint(), 0, 0, srNone, QString(), TGenreBroche::simpl, Traversante, false, {50, 90, fRect},
                      {50, 90, fRect}, {20, 20, fRonde}, gFreinT2, 12);
        ref.Autre.Metal = m35_56;
        // The three edits run in turn on the same component, and each check looks only at the
        // field that edit copies.
        ModifierPastilleForme(c, ref, k.set, k.min, k.max);
        EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.DimCu.Forme == fRect; }), k.touchees);
        ModifierPastilleGerber(c, ref, k.set, k.min, k.max);
        EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.Gerber == gFreinT2 && p.DGerber == 12; }), k.touchees);
        ModifierPastilleMetal(c, ref, k.set, k.min, k.max);
        EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.Autre.Metal == m35_56; }), k.touchees);
        // No edit here sets the hole, yet the touched pads, and only those, end with ref's 20 hole
        // instead of 80. So one of the three edits copies the hole too.
        EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.DimTP.L == 20; }), k.touchees);
    }
}

// AssignForme copies only the lands of the sides the target pad is on.
TEST(EditionEmpreinte, AssignFormeSelonLaFaceDessinee)
{
    // With FaceIdem set on ref, a through-hole target takes ref's copper land on both sides and
    // sets FaceIdem itself.
    TPastille ref(TPoint(), 0, 0, srNone, QString(), TGenreBroche::simpl, Traversante, true, {1, 1, fRect},
                  {2, 2, fCarre}, {3, 3, fRonde}, gNone, 0);
    struct Cas
    {
        TSetFace face;
        TDimPastille cu;
        TDimPastille co;
        bool idem;
    };
    // This 9 x 9 octagon marks a land that AssignForme left alone.
    const TDimPastille x{9, 9, fOcto};
    // A copper-only pad takes ref's copper land, and a component-only pad takes ref's component
    // land (2, 2, square). A pad whose face set holds only fIm takes neither land.
    for (const Cas& k : {Cas{CmsCu, {1, 1, fRect}, x, false}, Cas{CmsCo, x, {2, 2, fCarre}, false},
                         Cas{Traversante, {1, 1, fRect}, {1, 1, fRect}, true}, Cas{TSetFace{fIm}, x, x, false}}) {
        TPastille p(TPoint(), 0, 0, srNone, QString(), TGenreBroche::simpl, k.face, false, x, x, x, gNone, 0);
        p.AssignForme(ref);
        EXPECT_EQ(p.DimCu, k.cu);
        EXPECT_EQ(p.DimCo, k.co);
        EXPECT_EQ(p.FaceIdem, k.idem);
        EXPECT_EQ(p.DimTP, ref.DimTP);  // the hole in every case
    }
    // Once ref's FaceIdem is cleared, the component side receives ref's own component land and not
    // the copper one.
    ref.FaceIdem = false;
    TPastille p(TPoint(), 0, 0, srNone, QString(), TGenreBroche::simpl, Traversante, true, x, x, x, gNone, 0);
    p.AssignForme(ref);
    EXPECT_EQ(p.DimCo, (TDimPastille{2, 2, fCarre}));
}

TEST(EditionEmpreinte, FacesEtPlacement)
{
    // Component side only on a through-hole footprint.
    TComposant c;
    // Pads 1 to 3 are through-hole, each with the default 80 hole.
    Pads(c, 3);
    const TDimPastille trou = c.GetPastille(2)->DimTP;
    TPastille ref(TPoint(), 0, 0, srNone, QString(), TGenreBroche::simpl, CmsCo, false, {}, {}, {}, gNone, 0);
    // Pads 1 and 2 move to the component side. With the last argument true, pad 1's hole is
    // cleared to 0 x 0 round. Pad 3 is outside the range and keeps its hole, so the placement
    // becomes mixed.
    ModifierPastilleFace(c, ref, spInt, 1, 2, true);
    EXPECT_TRUE(c.GetPastille(0)->IsCMSCo());
    EXPECT_EQ(c.GetPastille(0)->DimTP, (TDimPastille{0, 0, fRonde}));
    EXPECT_EQ(c.GetPastille(2)->DimTP, trou);
    EXPECT_EQ(c.Divers.Face, fMixte);
    // With the last argument false, pad 3 joins the component side but keeps its hole, and the
    // placement becomes component side.
    ModifierPastilleFace(c, ref, spToute, 0, 0, false);
    EXPECT_EQ(c.Divers.Face, fCo);
    EXPECT_EQ(c.GetPastille(2)->DimTP, trou);

    struct Cas
    {
        std::vector<TSetFace> faces;
        TFace placement;
    };
    // SetDiversFace derives the placement from the pads. All through-hole gives both sides, all on
    // one side gives that side, and any mix (even with an fIm pad) gives mixed. With no pads, the
    // placement already set is kept.
    const Cas cas[] = {
        {{Traversante, Traversante}, fCuCo},
        {{CmsCu, CmsCu}, fCu},
        {{CmsCo}, fCo},
        {{Traversante, CmsCu}, fMixte},
        {{CmsCu, CmsCo}, fMixte},
        {{CmsCu, TSetFace{fIm}}, fMixte},
        {{}, fIm},  // no pads: the placement stays
    };
    for (const Cas& k : cas) {
        TComposant d;
        d.Divers.Face = fIm;
        for (TSetFace f : k.faces)
            Pad(d, 1, {}, f);
        SetDiversFace(d);
        EXPECT_EQ(d.Divers.Face, k.placement);
    }

    // Surface-mount pads move sides with their lands; through-hole pads stay.
    TComposant e;
    // Pad a has a 100 x 50 rectangle on copper and a 1 x 1 round land on the component side, so
    // the test can see which land follows it.
    TPastille* a = Pad(e, 1, {}, CmsCu, {100, 50, fRect});
    a->DimCo = {1, 1, fRonde};
    Pad(e, 2, {}, CmsCo);
    Pad(e, 3, {}, Traversante);
    // a moves to the component side and its visible land (DimFace) is still the copper land it
    // had. The through-hole pad 3 keeps the placement mixed.
    ForcerFace(e, fCo);
    EXPECT_TRUE(a->IsCMSCo());
    EXPECT_EQ(a->DimFace(), (TDimPastille{100, 50, fRect}));
    EXPECT_EQ(e.Divers.Face, fMixte);
    // InverserFace flips both surface-mount pads to copper, and a carries its land across again.
    InverserFace(e);
    EXPECT_TRUE(a->IsCMSCu());
    EXPECT_TRUE(e.GetPastille(1)->IsCMSCu());
    EXPECT_EQ(a->DimFace(), (TDimPastille{100, 50, fRect}));
    // ModifierFace turns all three pads into copper-only pads, the through-hole one included, so
    // none is left on the component side.
    ModifierFace(e, CmsCu);
    EXPECT_EQ(e.Divers.Face, fCu);
    EXPECT_EQ(NbPastilleSurFace(e, fCu), 3);
    EXPECT_EQ(NbPastilleSurFace(e, fCo), 0);
}

TEST(EditionEmpreinte, DimensionsConditionnelles)
{
    TComposant c;
    Pad(c, 1, {}, Traversante, {160, 160, fRonde});
    Pad(c, 2, {}, Traversante, {160, 999, fRonde});  // H does not count for a round land
    Pad(c, 3, {}, Traversante, {160, 100, fRect});
    Pad(c, 4, {}, Traversante, {160, 120, fRect});
    c.GetPastille(0)->FaceIdem = true;
    const TDimPastille fin{200, 200, fOcto};
    // The first flag selects copper lands and the last flag enables a match against {160, 0,
    // round}. Pads 1 and 2 match, since H is ignored for a round land, while the rectangles do
    // not.
    ModifierPastilleForme(c, true, false, false, true, {160, 0, fRonde}, fin);
    EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.DimCu.Forme == fOcto; }), (std::vector<int>{1, 2}));
    EXPECT_EQ(c.GetPastille(0)->DimCo, fin);  // synchronised: FaceIdem
    EXPECT_EQ(c.GetPastille(1)->DimCo.Forme, fRonde);
    // The second flag selects component lands matching a 160 x 100 rectangle, which only pad 3
    // has. Pad 1 is in the result because its component land already became the octagon through
    // FaceIdem.
    ModifierPastilleForme(c, false, true, false, true, {160, 100, fRect}, fin);
    EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.DimCo.Forme == fOcto; }), (std::vector<int>{1, 3}));
    // The third flag selects holes. With the last flag false there is no match to apply, so every
    // hole becomes the 30 square.
    ModifierPastilleForme(c, false, false, true, false, {}, {30, 30, fCarre});
    EXPECT_EQ(NumerosOu(c, [](const TPastille& p) { return p.DimTP.Forme == fCarre; }), (std::vector<int>{1, 2, 3, 4}));

    // The integer overload sets both sides of the hole to 55 and keeps its square shape, while the
    // next overload replaces shape and size.
    ModifierDimTP(c, 55);
    EXPECT_EQ(c.GetPastille(3)->DimTP, (TDimPastille{55, 55, fCarre}));
    ModifierDimTP(c, TDimPastille{1, 2, fRect});
    EXPECT_EQ(c.GetPastille(3)->DimTP, (TDimPastille{1, 2, fRect}));
    // The first call copies the copper land to the component side and the second copies it back
    // the other way, so both directions are checked.
    ModifierDimTP_Co_Egal_Cu(c);
    EXPECT_EQ(c.GetPastille(3)->DimCo, c.GetPastille(3)->DimCu);
    c.GetPastille(3)->DimCo = fin;
    ModifierDimTP_Cu_Egal_Co(c);
    EXPECT_EQ(c.GetPastille(3)->DimCu, fin);
}

TEST(EditionEmpreinte, TaillesDesPastilles)
{
    TComposant c;
    TPastille* p = Pad(c, 1, {}, Traversante, {100, 60, fRect}, {40, 40, fRonde});
    TOptionModifPastille o;
    o.AValeur = 30;
    o.Augmenter = false;
    // Decreasing by 30 takes 30 off both L and H: 100 x 60 becomes 70 x 30.
    ModifierPastilleTaille(c, o);
    EXPECT_EQ(p->DimCu, (TDimPastille{70, 30, fRect}));
    o.AValeur = 50;
    ModifierPastilleTaille(c, o);
    EXPECT_EQ(p->DimCu, (TDimPastille{20, -20, fRect}));  // no lower bound
    o.Augmenter = true;
    o.ForcerDTPZero = true;
    // Increasing by 50 restores 70 x 30, and ForcerDTPZero clears the hole to 0 x 0 round in the
    // same pass.
    ModifierPastilleTaille(c, o);
    EXPECT_EQ(p->DimCu, (TDimPastille{70, 30, fRect}));
    EXPECT_EQ(p->DimTP, (TDimPastille{0, 0, fRonde}));

    // DefinirCommeTraversee makes the component a via, and Exclure.Traverse then skips it.
    DefinirCommeTraversee(c);
    o.Exclure.Traverse = true;
    ModifierPastilleTaille(c, o);
    EXPECT_EQ(p->DimCu, (TDimPastille{70, 30, fRect}));  // a via is left alone

    p->DimTP = {40, 30, fRect};
    // Holes stop at zero, unlike lands: 40 x 30 shrunk by 35 gives 5 and max(-5, 0) = 0, then
    // growing by 10 gives 15 x 10.
    p->ModifierTailleTP(-35);
    EXPECT_EQ(p->DimTP, (TDimPastille{5, 0, fRect}));
    p->ModifierTailleTP(10);
    EXPECT_EQ(p->DimTP, (TDimPastille{15, 10, fRect}));
}

TEST(EditionEmpreinte, FormesDesLands)
{
    struct Cas
    {
        TDimPastille avant;
        TDimPastille carreMini;
        TDimPastille carreMaxi;
        TForme cr;
        TForme ra;
    };
    // The mini and maxi squares take the smaller or larger of L and H. H is ignored for round and
    // hexagonal lands, so those give 80 x 80. The last two columns are the shapes left by the CR
    // and RA edits, with sizes unchanged.
    const Cas cas[] = {
        {{100, 60, fRect}, {60, 60, fCarre}, {100, 100, fCarre}, fRect, fRect},
        {{100, 60, fRA}, {60, 60, fCarre}, {100, 100, fCarre}, fRect, fRect},
        {{80, 999, fRonde}, {80, 80, fCarre}, {80, 80, fCarre}, fCarre, fRonde},
        {{80, 0, fHexa}, {80, 80, fCarre}, {80, 80, fCarre}, fCarre, fHexa},
        {{50, 90, fExcRaH}, {50, 50, fCarre}, {90, 90, fCarre}, fRect, fExcReH},
        {{50, 90, fExcRaG}, {50, 50, fCarre}, {90, 90, fCarre}, fRect, fExcReG},
        {{50, 90, fEli}, {50, 50, fCarre}, {90, 90, fCarre}, fRect, fEli},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(int(k.avant.Forme));
        TComposant c;
        TPastille* p = Pad(c, 1, {}, Traversante, k.avant);
        // Each edit works on the current lands, so both lands are reset to avant before the next
        // call. The CR edit is checked on the component land and the RA edit on the copper land.
        ModifierPastilleFormeC(c, true);
        EXPECT_EQ(p->DimCu, k.carreMini);
        EXPECT_EQ(p->DimCo, k.carreMini);
        p->DimCu = p->DimCo = k.avant;
        ModifierPastilleFormeC(c, false);
        EXPECT_EQ(p->DimCu, k.carreMaxi);
        p->DimCu = p->DimCo = k.avant;
        ModifierPastilleFormeCR(c);
        EXPECT_EQ(p->DimCo, (TDimPastille{k.avant.L, k.avant.H, k.cr}));
        p->DimCu = p->DimCo = k.avant;
        ModifierPastilleFormeRA(c);
        EXPECT_EQ(p->DimCu, (TDimPastille{k.avant.L, k.avant.H, k.ra}));
    }
}

TEST(EditionEmpreinte, PastillesExcentrees)
{
    struct Cas
    {
        const char* nom;
        TSetFace face;
        bool idem;
        TDimPastille cu;
        TDimPastille co;
        TDimPastille cuApres;
        TDimPastille coApres;
        std::vector<TPoint> nouvelles;  // centres of the new pads, copper side first
        TDimPastille cuNouvelle;        // copper land of the first new pad
    };
    const TDimPastille rond{60, 60, fRonde};
    // The original pad keeps a narrow rectangle on the side of its offset and a new pad takes the
    // rest. Rounded eccentric lands (fExcRa) are left alone, as are eccentric lands on a side the
    // pad is not on.
    const Cas cas[] = {
        // 2 x round(255 / 10) = 52 and 2 x round(101 / 2) = 100 (ties to even);
        // the rest: 8 x round(255 / 10) = 208 wide, centre moved by round(127.5).
        {"gauche",
         CmsCu,
         false,
         {255, 101, fExcReG},
         rond,
         {52, 100, fRect},
         rond,
         {TPoint(1128, 500)},
         {208, 101, fRect}},
        {"droite", CmsCu, false, {200, 80, fExcReD}, rond, {40, 80, fRect}, rond, {TPoint(900, 500)}, {160, 80, fRect}},
        {"bas", CmsCo, false, rond, {80, 300, fExcReB}, rond, {80, 60, fRect}, {TPoint(1000, 350)}, rond},
        {"haut", CmsCo, false, rond, {80, 300, fExcReH}, rond, {80, 60, fRect}, {TPoint(1000, 650)}, rond},
        {"deux faces",
         Traversante,
         false,
         {200, 80, fExcReG},
         {80, 300, fExcReB},
         {40, 80, fRect},
         {80, 60, fRect},
         {TPoint(1100, 500), TPoint(1000, 350)},
         {160, 80, fRect}},
        {"deux faces identiques",
         Traversante,
         true,
         {200, 80, fExcReG},
         {80, 300, fExcReB},
         {40, 80, fRect},
         {80, 300, fExcReB},
         {TPoint(1100, 500)},
         {160, 80, fRect}},
        {"arrondie", CmsCu, false, {200, 80, fExcRaG}, rond, {200, 80, fExcRaG}, rond, {}, {}},
        {"face inutilisee", CmsCu, false, rond, {80, 300, fExcReB}, rond, {80, 300, fExcReB}, {}, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TComposant c;
        // Pad 4 has a 30 round hole, which lets the test check that the new pads drop the hole.
        TPastille* p = Pad(c, 4, TPoint(1000, 500), k.face, k.cu, {30, 30, fRonde});
        p->DimCo = k.co;
        p->FaceIdem = k.idem;
        ModifierPastilleFormeExcentre(c);
        EXPECT_EQ(p->DimCu, k.cuApres);
        EXPECT_EQ(p->DimCo, k.coApres);
        ASSERT_EQ(c.LPa.Count(), 1 + int(k.nouvelles.size()));
        for (size_t i = 0; i < k.nouvelles.size(); ++i) {
            // The new pads keep the number and face of the original, and their hole is 0 x 0
            // round.
            const TPastille* n = c.GetPastille(int(i) + 1);
            EXPECT_EQ(n->Pos, k.nouvelles[i]);
            EXPECT_EQ(n->Numero, 4);
            EXPECT_EQ(n->Face, k.face);
            EXPECT_EQ(n->DimTP, (TDimPastille{0, 0, fRonde}));
        }
        if (!k.nouvelles.empty()) {
            EXPECT_EQ(c.GetPastille(1)->DimCu, k.cuNouvelle);
        }
    }
}

TEST(EditionEmpreinte, RecherchesDePastilles)
{
    TComposant c;
    Pad(c, 1, TPoint(0, 0));
    Pad(c, 2, TPoint(200, 0), CmsCu, {100, 40, fRect});
    Pad(c, 3, TPoint(400, 0), CmsCo);
    double d = 0;
    EXPECT_EQ(PastilleProche(c, TPoint(100, 0), d), c.GetPastille(0));  // the first of two at 100
    EXPECT_DOUBLE_EQ(d, 100);
    // The search reaches 126 but not 127, and d is still set when nothing is found.
    EXPECT_EQ(PastilleProche(c, TPoint(0, 126), d), c.GetPastille(0));
    EXPECT_EQ(PastilleProche(c, TPoint(0, 127), d), nullptr);
    EXPECT_DOUBLE_EQ(d, 127);
    // PastilleLaPlusProche returns pad 3 here at a distance of about 300, past the 127 that
    // PastilleProche refused.
    EXPECT_EQ(c.PastilleLaPlusProche(TPoint(390, 300), d), c.GetPastille(2));
    EXPECT_EQ(PastilleAuPoint(c, TPoint(200, 0)), c.GetPastille(1));
    EXPECT_FALSE(PointSur(c, TPoint(201, 0)));

    // Nearness on a side: half of the segment width plus the land size
    // (the smaller of L and H for a rectangle), toward zero.
    EXPECT_EQ(PointProche(c, TPoint(200, 34), 30, fCu), c.GetPastille(1));  // 34 < (30 + 40) / 2
    EXPECT_EQ(PointProche(c, TPoint(200, 35), 30, fCu), nullptr);
    EXPECT_EQ(PointProche(c, TPoint(200, 0), 30, fCo), nullptr);            // pad 2 is not on that side
    EXPECT_EQ(PointProche(c, TPoint(400, 94), 30, fCo), c.GetPastille(2));  // (30 + 160) / 2 = 95
    // With width 31 the limit is (31 + 160) / 2 = 95.5, cut to 95, so a distance of 95 is not
    // near.
    EXPECT_EQ(PointProche(c, TPoint(400, 95), 31, fCo), nullptr);

    int n1 = 0;
    int n2 = 0;
    EXPECT_FALSE(PastilleMemeNumero(c, n1));
    EXPECT_FALSE(PastilleMemePosition(c, n1, n2));
    // The new pad 3 shares pad 2's position and the new pad 1 repeats number 1, so both duplicate
    // checks become true.
    Pad(c, 3, TPoint(200, 0));
    Pad(c, 1, TPoint(9, 9));
    EXPECT_TRUE(PastilleMemeNumero(c, n1));
    // Numbers 1 and 3 are both doubled now, and the number given back is 1. PastilleMemePosition
    // gives back the two numbers, 2 and 3, of the pads at (200, 0).
    EXPECT_EQ(n1, 1);
    EXPECT_TRUE(PastilleMemePosition(c, n1, n2));
    EXPECT_EQ(n1, 2);
    EXPECT_EQ(n2, 3);
    EXPECT_EQ(c.NumeroPastilleMax(), 3);

    QStringList sl;
    c.Champ[1].Text = QStringLiteral("U3");
    // Each of the five pads keeps the default 80 hole, the surface-mount ones too. So each gives
    // one line, in list order, naming the component from Champ[1].
    InfoTrouPercage(c, 80, sl);
    EXPECT_EQ(sl,
              (QStringList{QStringLiteral("Composant: U3, Pastille: 1"), QStringLiteral("Composant: U3, Pastille: 2"),
                           QStringLiteral("Composant: U3, Pastille: 3"), QStringLiteral("Composant: U3, Pastille: 3"),
                           QStringLiteral("Composant: U3, Pastille: 1")}));
}

TEST(EditionEmpreinte, VerificationsDesTrous)
{
    struct Cas
    {
        TSetFace face;
        TDimPastille land;
        TDimPastille trou;
        bool dimValide;
        bool trouValide;
    };
    // A hole must fit inside its land: 160 in 160 fails, and 80 in a 160 x 60 rectangle fails on
    // H. A round hole is valid with H at 0, but an elliptic one is not. A surface-mount pad with
    // no hole has valid sizes but an invalid hole.
    const Cas cas[] = {
        {Traversante, {160, 160, fRonde}, {80, 0, fRonde}, true, true},
        {Traversante, {160, 160, fRonde}, {160, 0, fRonde}, false, true},
        {Traversante, {160, 60, fRect}, {80, 80, fRonde}, false, true},
        {Traversante, {160, 100, fEli}, {120, 90, fEli}, true, true},
        {Traversante, {160, 100, fEli}, {120, 0, fEli}, true, false},
        {CmsCu, {100, 50, fRect}, {0, 0, fRonde}, true, false},
    };
    for (const Cas& k : cas) {
        TComposant c;
        Pad(c, 7, {}, k.face, k.land, k.trou);
        EXPECT_EQ(c.GetPastille(0)->DimValide(), k.dimValide);
        EXPECT_EQ(c.GetPastille(0)->DimTPValide(), k.trouValide);
        int num = 0;
        EXPECT_EQ(PastilleDimValide(c, num), k.dimValide);
        // PastilleDimValide gives back the number of a failing pad and leaves num at 0 when all
        // pass.
        EXPECT_EQ(num, k.dimValide ? 0 : 7);
    }

    // Shapes the photoplotter macros make only around a round hole.
    TComposant g;
    Pad(g, 1, {}, Traversante, {100, 60, fRA}, {40, 40, fRect});
    Pad(g, 2, {}, Traversante, {100, 60, fRA}, {40, 40, fRonde});
    Pad(g, 3, {}, CmsCo, {100, 60, fExcReG}, {0, 0, fCarre});
    Pad(g, 4, {}, Traversante, {100, 60, fRect}, {40, 40, fRect});
    // On copper only pad 1 counts, its fExcRe land on a square hole being on the component side.
    // On the component side pads 1 and 3 count. The rectangle of pad 4 is not a macro shape.
    EXPECT_EQ(PbGerberMacro(g, fCu), 1);
    EXPECT_EQ(PbGerberMacro(g, fCo), 2);
}

TEST(EditionEmpreinte, Preregles)
{
    TComposant s;
    Pads(s, 3);
    s.LTe.Add(new TTexte(0));
    // The three pads give way to two at the given ends, with 200 round lands and 100 holes, joined
    // by a single contour segment.
    DefinirCommeStrap(s, TPoint(0, 0), TPoint(1000, 0), 200, 100);
    ASSERT_EQ(s.LPa.Count(), 2);
    EXPECT_EQ(s.GetPastille(0)->Numero, 1);
    EXPECT_EQ(s.GetPastille(1)->Numero, 2);
    EXPECT_EQ(s.GetPastille(1)->Pos, TPoint(1000, 0));
    EXPECT_EQ(s.GetPastille(1)->DimCo, (TDimPastille{200, 200, fRonde}));
    EXPECT_EQ(s.GetPastille(1)->DimTP, (TDimPastille{100, 100, fRonde}));
    ASSERT_EQ(s.LCo.Count(), 1);
    EXPECT_EQ(s.LTe.Count(), 1);  // texts stay
    EXPECT_EQ(s.Champ[3].Text, QStringLiteral("strap"));
    EXPECT_FALSE(s.Champ[2].Visible);
    EXPECT_EQ(s.Champ[1].Pos, TPoint(10, 10));
    EXPECT_EQ(s.Champ[2].Pos, TPoint(10, 310));
    EXPECT_TRUE(s.IsStrap());
    EXPECT_EQ(s.Divers.Designator, QStringLiteral("strap"));
    EXPECT_EQ(s.Origine, TPoint(0, 0));

    TComposant t;
    DefinirCommeTrouPos(t, TPoint(100, 100), 325);
    EXPECT_EQ(t.Champ[1].Text, QStringLiteral("Trou Pos."));
    // 325 / 2 is cut to 162, so field 1 sits 162 + 200 to the right of the centre. 325 appears as
    // "3.25 mm".
    EXPECT_EQ(t.Champ[1].Pos, TPoint(100 + 162 + 200, 100));
    EXPECT_EQ(t.Champ[2].Text, QStringLiteral("3.25 mm"));
    EXPECT_EQ(t.Divers.NomFichier, QStringLiteral("Trou_Pos_MK"));
    EXPECT_EQ(t.Divers.Designator, QStringLiteral("Tp"));
    TPastille tp;
    tp.DefinirCommeTrouPos(100);
    // A hole of 100 gives a copper land of 150 round.
    EXPECT_EQ(tp.DimCu, (TDimPastille{150, 150, fRonde}));
    EXPECT_TRUE(tp.TrouAPercer());

    struct Cas
    {
        TFormeContour forme;
        int segments;
        int arcs;
        bool user;
    };
    // The square contours add 4 segments and make the footprint count as a user pad. Crosses add 2
    // segments, circles one arc, and fcAucun nothing.
    for (const Cas& k : {Cas{fcCarreFixe, 4, 0, true}, Cas{fcCarre, 4, 0, true}, Cas{fcCroixFixe, 2, 0, false},
                         Cas{fcCroix, 2, 0, false}, Cas{fcCercleFixe, 0, 1, false}, Cas{fcCercle, 0, 1, false},
                         Cas{fcAucun, 0, 0, false}}) {
        TComposant c;
        TPastille p(TPoint(300, 400), 9, 0, srNone, QString(), TGenreBroche::simpl, Traversante, true, {121, 80, fRect},
                    {1, 1, fRonde}, {40, 40, fRonde}, gNone, 0);
        DefinirCommePastille(c, p, k.forme, false, true);
        EXPECT_EQ(c.LCo.Count(), k.segments);
        EXPECT_EQ(c.LAr.Count(), k.arcs);
        EXPECT_EQ(IsPastilleUser(c), k.user);
        ASSERT_EQ(c.LPa.Count(), 1);
        const TPastille* q = c.GetPastille(0);
        EXPECT_EQ(q->Numero, 1);
        // The pad is moved to the origin and renumbered 1, and its old position becomes the
        // component's Origine.
        EXPECT_EQ(q->Pos, TPoint(0, 0));
        EXPECT_EQ(q->DimCo, (TDimPastille{121, 80, fRect}));  // synchronised
        EXPECT_TRUE(q->FaceIdem);
        EXPECT_EQ(c.Origine, TPoint(300, 400));
        EXPECT_EQ(c.Champ[1].Text, QStringLiteral("JP"));
        EXPECT_EQ(c.Champ[1].Pos, TPoint(50, 0));
        EXPECT_EQ(c.Divers.Designator, QStringLiteral("JP"));
        EXPECT_EQ(c.Divers.Face, fCuCo);
        if (k.forme == fcCarre) {
            EXPECT_EQ(c.LCo.Segment(1)->A2, TPoint(60, 40));  // round(121 / 2) = 60
        }
        if (k.forme == fcCercleFixe) {
            EXPECT_EQ(c.LAr.Objet<TArc>(0)->Rayon, 96);
        }
    }

    TComposant v;
    TPastille p(TPoint(), 0, 0, srNone, QString(), TGenreBroche::simpl, Traversante, false, {100, 100, fRonde},
                {90, 90, fRonde}, {40, 40, fRonde}, gNone, 0);
    p.Autre.Metal = m30_48;
    // With the fourth argument true the result is a via: FaceIdem is forced on, so the 90
    // component land becomes the 100 copper land. The metal stays and field 1 is hidden.
    DefinirCommePastille(v, p, fcAucun, true, false);
    EXPECT_TRUE(v.IsTraverse());
    EXPECT_TRUE(v.GetPastille(0)->FaceIdem);
    EXPECT_EQ(v.GetPastille(0)->Autre.Metal, m30_48);
    EXPECT_EQ(v.GetPastille(0)->DimCo, (TDimPastille{100, 100, fRonde}));
    EXPECT_FALSE(v.Champ[1].Visible);
}

TEST(EditionEmpreinte, DessinEtChamps)
{
    TComposant c;
    int largeur = 0;
    EXPECT_FALSE(LargeurContour1(c, largeur));
    EXPECT_EQ(Couleur(c), 0);
    auto* z = new TZoneDessin();
    z->Color = 77;
    c.LZo.Add(z);
    // With only a zone the reported colour is the zone's.
    EXPECT_EQ(Couleur(c), 77);
    c.LAr.Add(new TArc(TPoint(0, 0), 50, 0, 360, 15, asExt));
    // LargeurContour1 is false while only a zone is drawn and true once the arc of width 15
    // exists.
    EXPECT_TRUE(LargeurContour1(c, largeur));
    EXPECT_EQ(largeur, 15);
    c.LCo.Add(new TContour(TPoint(0, 0), TPoint(10, 0), clRed));
    // Once a segment exists, its colour is reported ahead of the zone's.
    EXPECT_EQ(Couleur(c), clRed);
    // The flags select segments and zones but not arcs. Width 33 is reported because the segment
    // now comes first, while the arc keeps 15.
    ModifierLargeurContour(c, 33, true, false, true);
    EXPECT_TRUE(LargeurContour1(c, largeur));
    EXPECT_EQ(largeur, 33);
    EXPECT_EQ(c.LAr.Objet<TArc>(0)->Width, 15);
    EXPECT_EQ(z->Width, 33);
    c.LTe.Add(new TTexte(0));
    // Arcs, the field font of Champ[3] and the texts turn green, while the segment stays red.
    ModifierColor(c, clGreen, false, true, false, true, true);
    EXPECT_EQ(c.LAr.Objet<TArc>(0)->Color, clGreen);
    EXPECT_EQ(Couleur(c), clRed);
    EXPECT_EQ(c.Champ[3].Police.Color, clGreen);
    EXPECT_EQ(c.LTe.Texte(0)->Police.Color, clGreen);
    InitColor(c);
    EXPECT_EQ(c.Champ[3].Police.Color, 0);
    // The three drawn items are the segment, the arc and the zone, and SupprimerContour removes
    // them while keeping texts.
    EXPECT_EQ(c.NombreContour(), 3);
    EXPECT_FALSE(c.IsDessinComplexe());
    EXPECT_FALSE(c.IsVide());
    SupprimerContour(c);
    EXPECT_TRUE(c.IsVide());
    EXPECT_EQ(c.LTe.Count(), 1);

    c.Champ[1].Text = QStringLiteral("  ");
    c.Champ[2].Text.clear();
    c.Champ[3].Text = QStringLiteral(" ");
    c.Champ[3].Visible = false;
    // VerifChamp keeps the field made of spaces visible and hides the empty one.
    VerifChamp(c);
    EXPECT_TRUE(c.Champ[1].Visible);
    EXPECT_FALSE(c.Champ[2].Visible);
    EXPECT_TRUE(c.ChampIsVide(2));
    // MasquerChampVide treats a field of spaces as empty and hides it, but leaves the already
    // hidden field's text as it was.
    MasquerChampVide(c);
    EXPECT_FALSE(c.Champ[1].Visible);
    EXPECT_TRUE(c.ChampIsVide(1));
    EXPECT_EQ(c.Champ[3].Text, QStringLiteral(" "));  // hidden already: kept

    TComposant r;
    Pad(r, 1, {}, Traversante);
    Pad(r, 2, {}, CmsCu);
    AffecterNumeroReseau(r, 12);
    EXPECT_EQ(r.GetPastille(1)->Reseau, 12);
    // Only the through-hole pad is removed, leaving surface-mount pad 2.
    SupprimerPastilleNonCMS(r);
    ASSERT_EQ(r.LPa.Count(), 1);
    EXPECT_EQ(r.GetPastille(0)->Numero, 2);
}

TEST(EditionEmpreinte, Visibilite)
{
    // The settings show pads, the component side, copper contours and the master field.
    TCVis vis;
    vis.Past = true;
    vis.Face = TSetFace{fCo};
    vis.ContourCu = true;
    vis.Champ.Maitre = true;
    struct Cas
    {
        TFace placement;
        bool surFace;
        bool pastilles;
        bool contour;
    };
    // Copper placement hides pads but shows the copper contour. Component placement shows pads but
    // no contour. Both, mixed and none follow from that, and text visibility follows the contour.
    for (const Cas& k : {Cas{fCu, false, false, true}, Cas{fCo, true, true, false}, Cas{fCuCo, true, true, true},
                         Cas{fMixte, true, true, true}, Cas{fNone, false, false, false}}) {
        TComposant c;
        c.Divers.Face = k.placement;
        EXPECT_EQ(c.IsVisibleSurFace(vis.Face), k.surFace) << int(k.placement);
        EXPECT_EQ(c.IsVisibleP(vis), k.pastilles) << int(k.placement);
        EXPECT_EQ(c.IsVisibleC(vis), k.contour) << int(k.placement);
        EXPECT_EQ(c.IsVisibleT(vis), k.contour);
    }
    TComposant c;
    vis.Champ.Maitre = false;
    EXPECT_FALSE(c.IsVisibleT(vis));
    vis.Past = false;
    EXPECT_FALSE(c.IsVisibleP(vis));
}

TEST(EditionEmpreinte, TextesInformatifs)
{
    TComposant c;
    c.Divers.ID = 3;
    c.Divers.Face = fCu;
    c.Divers.NomFichier = QStringLiteral("f.cps");
    c.Divers.NomType = QStringLiteral("T");
    c.Divers.Special = TSpecialMK::sStrap;
    c.Divers.Trf = {180, 1};
    c.Divers.Fabriquant = QStringLiteral("F");
    EXPECT_EQ(c.TexteDiversInfo(), QStringLiteral("ID=3, Plac.=Cuivre, ResI=0, Prix=100, f.cps, T, Abr., Strap, "
                                                  "Orient.=180, Miroir2D=O, F, , , Texte visible=O"));
    c.Champ[2].Pos = TPoint(-5, 10);
    EXPECT_EQ(c.TexteChampInfo(2),
              QStringLiteral("Valeur, vis.=O, Pos.=[-5,10], ") + DescriptionPolice(c.Champ[2].Police));

    TPastille a(TPoint(10, 20), 3, 0, srNone, QStringLiteral("A"), TGenreBroche::clock, CmsCu, true, {1, 2, fRect},
                {3, 4, fRect}, {5, 6, fRect}, gNoyee, 7);
    TPastille b(TPoint(40, -10), 7, 0, srNone, QStringLiteral("B"), TGenreBroche::alim, Traversante, false,
                {10, 20, fRA}, {30, 40, fEli}, {50, 60, fRonde}, gFreinT1, 8);
    TRepeatPa r;
    // Repeter reads b as the next step after a: number 3 to 7 gives increment 4, and (10, 20) to
    // (40, -10) gives IncX 30 and IncY -30. Name, kind, face, lands and Gerber value come from b.
    EXPECT_TRUE(a.Repeter(b, r));
    EXPECT_EQ(r.Numero.Ini, 7);
    EXPECT_EQ(r.Numero.Inc, 4);
    EXPECT_EQ(r.Numero.Ctr, 0);
    EXPECT_EQ(r.Nom, QStringLiteral("B"));
    EXPECT_EQ(r.Genre, TGenreBroche::alim);
    EXPECT_EQ(r.Face, Traversante);
    EXPECT_EQ(r.DimCo, b.DimCo);
    EXPECT_EQ(r.DGerber, 8);
    EXPECT_EQ(r.IncX, 30);
    EXPECT_EQ(r.IncY, -30);
}
