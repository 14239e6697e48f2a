// The editor window's searches: what lies under the mouse on the active sheet.

#include "editor/recherche.h"

#include "childessai.h"
#include "editor/dessinecran.h"
#include "foundation/arith.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "schematic/entrebus.h"
#include "schematic/porte.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TPoint operator+(TPoint a, TPoint b)
{
    return TPoint(a.X + b.X, a.Y + b.Y);
}

/// A document of two empty sheets, sheet 0 active.
std::unique_ptr<TSchema> DocumentVide()
{
    auto s = std::make_unique<TSchema>();
    for (int f = 0; f < 2; ++f)
        s->ListFo.Add(new TFolio(QStringLiteral("Feuille %1").arg(f + 1), EntierDeuxChiffres(f + 1), f, 2));
    return s;
}

/// Zoom 1 (5 pixels per millimetre), no scrolling.
TVueRecherche Vue(int Accro = 200, double Zoom = 1)
{
    TVueRecherche v;
    v.Zoom = Zoom;
    v.PasReal = 5 * Zoom;
    v.Accro = Accro;
    return v;
}

class Recherche : public TEtatProgrammeTest
{
protected:
    void SetUp() override { InitOptions(Options); }

    std::unique_ptr<TSchema> Sch = DocumentVide();
    TRecherche R;
};

// ---- Wires and buses --------------------------------------------------------

TEST_F(Recherche, FilTolerancesParPasEtBouts)
{
    auto* f = new TFilBus(TPoint(0, 0), TPoint(4000, 0), fil, 0);
    Sch->ListF.Add(f);
    struct Cas
    {
        int accro;
        TPoint pg;
        TPositionSD attendu;  // pNul: not found
    };
    const Cas cas[] = {
        {400, {2000, 200}, pEntre},  // the tolerance is half the snap step
        {400, {2000, 201}, pNul},   {400, {2000, -200}, pEntre}, {50, {2000, 25}, pEntre},
        {50, {2000, 26}, pNul},     {400, {150, 100}, pBout1},  // near an end: the end, never the inside
        {400, {3900, 150}, pBout2}, {400, {4150, 0}, pBout2},   // beyond the end, within the tolerance
        {400, {4201, 0}, pNul},     {50, {4020, 10}, pBout2},
    };
    for (const Cas& k : cas) {
        TPositionSD pos = pBoutQ;
        TFilBus* t = R.ChercherFil(*Sch, Vue(k.accro), k.pg, pos);
        EXPECT_EQ(t, k.attendu == pNul ? nullptr : f) << k.accro << " " << k.pg.X << "," << k.pg.Y;
        EXPECT_EQ(pos, k.attendu) << k.accro << " " << k.pg.X << "," << k.pg.Y;
        // A wire is never a bus.
        EXPECT_EQ(R.ChercherBus(*Sch, Vue(k.accro), k.pg, pos), nullptr);
    }
}

TEST_F(Recherche, FilsCroisesPremierDeLaListeEtFeuilleActiveSeule)
{
    auto* autreFeuille = new TFilBus(TPoint(-1000, 500), TPoint(1000, 500), fil, 1);
    auto* nul = new TFilBus(TPoint(0, 500), TPoint(0, 500), fil, 0);
    auto* h = new TFilBus(TPoint(-1000, 500), TPoint(1000, 500), fil, 0);
    auto* v = new TFilBus(TPoint(0, -1000), TPoint(0, 1000), fil, 0);
    auto* b = new TFilBus(TPoint(0, 0), TPoint(0, 2000), bus, 0);
    for (TFilBus* x : {autreFeuille, nul, h, v, b})
        Sch->ListF.Add(x);
    TPositionSD pos;
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), TPoint(0, 500), pos), h);
    EXPECT_EQ(pos, pEntre);
    EXPECT_EQ(R.ChercherBus(*Sch, Vue(), TPoint(0, 500), pos), b);
    Sch->Dive.FActif = 1;
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), TPoint(0, 500), pos), autreFeuille);
    EXPECT_EQ(R.ChercherBus(*Sch, Vue(), TPoint(0, 500), pos), nullptr);
}

TEST_F(Recherche, NombreFilsAuPointEntreeDeBusLabelJonction)
{
    Sch->ListF.Add(new TFilBus(TPoint(0, 0), TPoint(1000, 0), fil, 0));
    Sch->ListF.Add(new TFilBus(TPoint(1000, 0), TPoint(1000, 1000), fil, 0));
    Sch->ListF.Add(new TFilBus(TPoint(1000, 0), TPoint(2000, 0), bus, 0));
    Sch->ListF.Add(new TFilBus(TPoint(1000, 0), TPoint(3000, 0), fil, 1));
    EXPECT_EQ(R.NombreFilsAuPoint(*Sch, TPoint(1000, 0)), 2);
    EXPECT_EQ(R.NombreFilsAuPoint(*Sch, TPoint(500, 0)), 0);

    // An entry from (0, 2000) down to a bus at Y 3000, bent 100 above it.
    auto* e = new TEntreBus(TPoint(0, 2000), TPoint(100, 3000), QStringLiteral("D0"), 2);
    Sch->ListE.Add(e);
    ASSERT_EQ(e->PointCoude(), TPoint(0, 2900));
    const std::pair<TPoint, TPositionSD> entrees[] = {
        {{0, 2099}, pBout1},  {{0, 2100}, pEntre},  {{99, 2500}, pEntre},  {{101, 2500}, pNul},
        {{10, 2910}, pEntre}, {{50, 2950}, pBout2}, {{100, 2950}, pBout2}, {{300, 3000}, pNul},
    };
    for (const auto& [pg, attendu] : entrees) {
        TPositionSD pos;
        EXPECT_EQ(R.ChercherEntreBus(*Sch, pg, pos), attendu == pNul ? nullptr : e) << pg.X << "," << pg.Y;
        EXPECT_EQ(pos, attendu) << pg.X << "," << pg.Y;
    }

    auto* l = new TLabele(TPoint(5000, 5000), QStringLiteral("N1"), la_sim, 300);
    Sch->ListLa.Add(l);
    auto* j = new TJonction(TPoint(6000, 6000));
    Sch->ListJ.Add(j);
    EXPECT_EQ(R.ChercherLabel(*Sch, TPoint(5099, 5000)), l);
    EXPECT_EQ(R.ChercherLabel(*Sch, TPoint(5100, 5000)), nullptr);  // closer than 100 only
    EXPECT_EQ(R.ChercherJonction(*Sch, TPoint(6060, 6080)), nullptr);
    EXPECT_EQ(R.ChercherJonction(*Sch, TPoint(6050, 6050)), j);
    l->SetFolio(1);
    EXPECT_EQ(R.ChercherLabel(*Sch, TPoint(5000, 5000)), nullptr);
}

// ---- Symbols ------------------------------------------------------------------

/// A two-pin symbol at (10000, 10000) with outlines, like those of the
/// generated documents: pins to the left (1, gauche... ) and right, fields
/// R1 above and 10k below.
TSymbole* AjouterSymbole(TSchema& Sch, TPoint o = TPoint(10000, 10000))
{
    TSymbole* s = NouveauSymboleGenere(0, o, 1, true);
    Sch.ListS.Add(s);
    return s;
}

// The searches keep, from one call to the next, where each sheet's objects
// lie in the lists: every change of the document between two calls is seen.
TEST_F(Recherche, ChangementsDuDocumentEntreDeuxRecherches)
{
    const TPoint p(0, 500);
    TPositionSD pos;
    auto* w1 = new TFilBus(TPoint(-1000, 500), TPoint(1000, 500), fil, 0);
    Sch->ListF.Add(w1);
    Sch->ListF.Add(new TFilBus(TPoint(5000, 0), TPoint(6000, 0), fil, 1));
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), w1);

    // A wire put before it on the same sheet is found first.
    auto* w0 = new TFilBus(TPoint(0, -1000), TPoint(0, 1000), fil, 0);
    Sch->ListF.Insert(0, w0);
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), w0);
    // Moved to the other sheet in place, the list the same.
    w0->SetFolio(1);
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), w1);
    // Another object in w1's place in the list, on the other sheet.
    auto* w2 = new TFilBus(TPoint(-1000, 500), TPoint(1000, 500), fil, 1);
    Sch->ListF.SetItems(1, w2);
    delete w1;
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), nullptr);
    Sch->Dive.FActif = 1;
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), w0);

    // The sheets swapped as the sheet tools do it: the sheet list and the
    // objects' sheet numbers together.
    for (TAncetre* o : Sch->ListF)
        static_cast<TFilBus*>(o)->SetFolio(1 - static_cast<TFilBus*>(o)->Folio());
    Sch->ListFo.Exchange(0, 1);
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), nullptr);
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), TPoint(5500, 0), pos), nullptr);
    Sch->Dive.FActif = 0;
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), p, pos), w0);
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), TPoint(5500, 0), pos), Sch->ListF[2]);

    // An active sheet beyond the sheet list still finds the objects that
    // name it.
    auto* loin = new TFilBus(TPoint(-1000, 9000), TPoint(1000, 9000), fil, 7);
    Sch->ListF.Add(loin);
    Sch->Dive.FActif = 7;
    EXPECT_EQ(R.ChercherFil(*Sch, Vue(), TPoint(0, 9000), pos), loin);

    // Symbols: the index in ListS is the document's.
    Sch->Dive.FActif = 0;
    TSymbole* a = AjouterSymbole(*Sch, TPoint(10000, 10000));
    a->SetFolio(1);
    TSymbole* b = AjouterSymbole(*Sch, TPoint(10000, 10000));
    int indSym = -1, indBro = -1;
    EXPECT_EQ(R.ChercherBroche(*Sch, Vue(400), TPoint(10000, 10000), indSym, false, indBro), b->LBr.Broche(0));
    EXPECT_EQ(indSym, 1);
    Sch->ListS.Delete(0);
    delete a;
    EXPECT_EQ(R.ChercherBroche(*Sch, Vue(400), TPoint(10000, 10000), indSym, false, indBro), b->LBr.Broche(0));
    EXPECT_EQ(indSym, 0);
}

TEST_F(Recherche, BrochesAlimentationJamaisTrouveesSiCachees)
{
    TSymbole* s = AjouterSymbole(*Sch);
    TBroche* b1 = s->LBr.Broche(0);  // free end (10000, 10000), line to the right over 400
    b1->Genre = TGenreBroche::alim;
    int indSym = 0, indBro = 0;
    const TVueRecherche v = Vue(400);
    EXPECT_EQ(R.ChercherBroche(*Sch, v, TPoint(10000, 10000), indSym, false, indBro), b1);
    EXPECT_EQ(indSym, 0);
    EXPECT_EQ(indBro, 0);
    // On the line only when the line is asked for.
    EXPECT_EQ(R.ChercherBroche(*Sch, v, TPoint(10300, 10100), indSym, false, indBro), nullptr);
    EXPECT_EQ(R.ChercherBroche(*Sch, v, TPoint(10300, 10200), indSym, true, indBro), b1);
    EXPECT_EQ(R.ChercherBroche(*Sch, v, TPoint(10300, 10201), indSym, true, indBro), nullptr);
    TSymbole* sym = nullptr;
    const TPoint nom = v.Pixel(b1->PosNom) + TPoint(2, 2);
    const TPoint num = v.Pixel(b1->PosNum) + TPoint(2, 2);
    EXPECT_EQ(R.ChercherNomBroche(*Sch, v, nom, sym), b1);
    EXPECT_EQ(sym, s);
    EXPECT_EQ(R.ChercherNumBroche(*Sch, v, num, sym), b1);

    s->Divers.AfficherAlim = false;
    EXPECT_EQ(R.ChercherBroche(*Sch, v, TPoint(10000, 10000), indSym, true, indBro), nullptr);
    EXPECT_EQ(indSym, -1);
    EXPECT_EQ(indBro, -1);
    EXPECT_EQ(R.ChercherNomBroche(*Sch, v, nom, sym), nullptr);
    EXPECT_EQ(R.ChercherNumBroche(*Sch, v, num, sym), nullptr);
    EXPECT_EQ(sym, nullptr);
    int numChamp = 0;
    Options.Sym.DetectContour = true;
    EXPECT_EQ(R.ChercherSymbole(*Sch, v, TPoint(10000, 10000), TPoint(-50, -50), indSym, indBro, numChamp, true),
              nullptr);
}

TEST_F(Recherche, DetectionSurLesContoursSeulement)
{
    TSymbole* s = AjouterSymbole(*Sch);
    // Outlines: (10400..10800, 9800) and (10400..10800, 10200); the body
    // between them is empty.
    const TVueRecherche v = Vue(50);
    const TPoint loin(-100, -100);  // a pixel far from every text
    struct Cas
    {
        bool detect;
        TPoint pg;
        bool trouve;
        int indBro;
    };
    const Cas cas[] = {
        {false, {10600, 10000}, true, -1},                                   // inside the box
        {true, {10600, 10000}, false, -1},                                   // the box is not looked at
        {true, {10600, 10250}, true, -1},                                    // within 1 mm of an outline
        {true, {10600, 10301}, false, -1}, {true, {10000, 10000}, true, 0},  // a pin
        {true, {11200, 10020}, true, 1},
    };
    for (const Cas& k : cas) {
        Options.Sym.DetectContour = k.detect;
        int indSym = 7, indBro = 7, numChamp = 7;
        TSymbole* t = R.ChercherSymbole(*Sch, v, k.pg, loin, indSym, indBro, numChamp, true);
        EXPECT_EQ(t, k.trouve ? s : nullptr) << k.detect << " " << k.pg.X << "," << k.pg.Y;
        EXPECT_EQ(indBro, k.indBro) << k.pg.X << "," << k.pg.Y;
        EXPECT_EQ(indSym, k.indBro >= 0 ? 0 : -1);
        EXPECT_EQ(numChamp, -1);
    }
    // The sheet counts: the same symbol on sheet 1 is not found from sheet 0.
    s->SetFolio(1);
    Options.Sym.DetectContour = false;
    int a, b, c;
    EXPECT_EQ(R.ChercherSymbole(*Sch, v, TPoint(10600, 10000), loin, a, b, c, true), nullptr);
}

TEST_F(Recherche, SymboleParOrdreDesEtapesPuisDeLaListe)
{
    TSymbole* s0 = AjouterSymbole(*Sch, TPoint(10000, 10000));
    TSymbole* s1 = AjouterSymbole(*Sch, TPoint(20000, 10000));
    const TVueRecherche v = Vue(200);
    const auto champ2 = [&](const TSymbole* s) { return v.Pixel(s->Champ[2].Pos) + TPoint(2, 2); };
    const TPoint rien(0, 0), loin(-99, -99);
    struct Cas
    {
        bool detect;
        TPoint pg, pe;
        bool textes;
        TSymbole* attendu;
        int indBro, numChamp;
    };
    const Cas cas[] = {
        // A pin of the second symbol before a field of the first.
        {true, {20000, 10000}, champ2(s0), true, s1, 0, -1},
        {true, rien, champ2(s0), true, s0, -1, 2},
        {true, rien, champ2(s0), false, nullptr, -1, -1},
        // The outline of the second before a field of the first, and the
        // other way round the first by its outline.
        {true, {20600, 10200}, champ2(s0), true, s1, -1, -1},
        {true, {10600, 10200}, champ2(s1), true, s0, -1, -1},
        // The box of the second before a pin of the first.
        {false, {20600, 10000}, champ2(s0), true, s1, -1, -1},
        {false, {10000, 10000}, champ2(s1), true, s0, 0, -1},
        {true, rien, loin, true, nullptr, -1, -1},
    };
    for (const Cas& k : cas) {
        Options.Sym.DetectContour = k.detect;
        int indSym = 9, indBro = 9, numChamp = 9;
        EXPECT_EQ(R.ChercherSymbole(*Sch, v, k.pg, k.pe, indSym, indBro, numChamp, k.textes), k.attendu)
            << k.pg.X << "," << k.pg.Y;
        EXPECT_EQ(indBro, k.indBro) << k.pg.X << "," << k.pg.Y;
        EXPECT_EQ(indSym, k.indBro < 0 ? -1 : Sch->ListS.IndexOf(k.attendu));
        EXPECT_EQ(numChamp, k.numChamp) << k.pg.X << "," << k.pg.Y;
    }
}

TEST_F(Recherche, ChampsVisiblesEtTournes)
{
    TSymbole* s = AjouterSymbole(*Sch);
    const TVueRecherche v = Vue(200, 2);
    TChamp& c = s->Champ[2];
    c.Text = QStringLiteral("100k");
    const TPoint p = v.Pixel(c.Pos);
    const TPoint t = R.Mesure().Mesurer(v.Echelle(), c.Text, c.Police);
    ASSERT_GT(t.X, t.Y);
    struct Cas
    {
        bool visible;
        int angle;
        int align;
        TPoint pe;
        bool trouve;
    };
    const int w = t.X, h = t.Y;
    const Cas cas[] = {
        {true, 0, AlignGauche, p + TPoint(w + 1, h + 1), true},  // one pixel of ink margin
        {true, 0, AlignGauche, p + TPoint(w + 2, 1), false},
        {true, 0, AlignGauche, p + TPoint(3, -2), false},
        {false, 0, AlignGauche, p + TPoint(1, 1), false},  // invisible: never
        {true, 0, AlignDroite, p + TPoint(-w + 1, 1), true},
        {true, 0, AlignCentre, p + TPoint(-w / 2, h / 2), true},
        {true, 0, AlignCentre, p + TPoint(w - w / 2 + 2, h / 2), false},
        // Turned upward, left-aligned: the text runs up from its anchor.
        {true, 90, AlignGauche, p + TPoint(h / 2, -w + 1), true},
        {true, 90, AlignGauche, p + TPoint(h / 2, 2), false},
        {true, 90, AlignGauche, p + TPoint(h / 2, -w - 2), false},
        {true, 45, AlignGauche, p + TPoint(h / 2, -w + 1), true},  // any angle is upward
        {true, 90, AlignDroite, p + TPoint(h / 2, w - 1), true},
        {true, 90, AlignDroite, p + TPoint(h / 2, -2), false},
        {true, 90, AlignDroite, p + TPoint(h + 2, 1), false},
        {true, 90, AlignCentre, p + TPoint(1, w / 2 - 1), true},
    };
    for (const Cas& k : cas) {
        c.Visible = k.visible;
        c.Police.Angle = k.angle;
        c.AlignH = k.align;
        int n = 0;
        EXPECT_EQ(R.ChercherChamp(*Sch, v, k.pe, n), k.trouve ? s : nullptr) << k.angle << " " << k.align;
        EXPECT_EQ(n, k.trouve ? 2 : -1);
    }
    // A field moved by a tool is found at its new place (nothing kept is stale).
    c.Police.Angle = 0;
    c.AlignH = AlignGauche;
    c.Visible = true;
    c.Pos = c.Pos + TPoint(2000, 0);
    int n = 0;
    EXPECT_EQ(R.ChercherChamp(*Sch, v, p + TPoint(1, 1), n), nullptr);
    EXPECT_EQ(R.ChercherChamp(*Sch, v, v.Pixel(c.Pos) + TPoint(1, 1), n), s);
    c.Text = QStringLiteral("1");
    EXPECT_EQ(R.ChercherChamp(*Sch, v, v.Pixel(c.Pos) + TPoint(w - 1, 1), n), nullptr);
}

TEST_F(Recherche, Champ1AvecLaLettreDeLaPorte)
{
    TSymbole* s = AjouterSymbole(*Sch);
    s->LPo.Add(new TPorte());
    EXPECT_EQ(TexteChampAffiche(*s, 1), s->Champ[1].Text + QStringLiteral("[A]"));
    EXPECT_EQ(TexteChampAffiche(*s, 2), s->Champ[2].Text);
    // The letter is part of what is shown, so of the box.
    const TVueRecherche v = Vue(200, 2);
    const TPoint seul = R.Mesure().Mesurer(v.Echelle(), s->Champ[1].Text, s->Champ[1].Police);
    int n = 0;
    EXPECT_EQ(R.ChercherChamp(*Sch, v, v.Pixel(s->Champ[1].Pos) + TPoint(seul.X + 3, 1), n), s);
    EXPECT_EQ(n, 1);
}

TEST_F(Recherche, ImageDuSymbole)
{
    TSymbole* s = AjouterSymbole(*Sch);
    s->CreerImageSVG();
    s->ImageSVG.Present = true;
    s->ImageSVG.Pos = TPoint(20000, 20000);
    s->ImageSVG.L = 2000;
    s->ImageSVG.H = 1000;
    const TVueRecherche v = Vue(400);  // the margin is 400 x 5 / 200 = 10 pixels
    struct Cas
    {
        TPoint pe;
        bool trouve;
    };
    const Cas cas[] = {{{1050, 1025}, true},  {{990, 1000}, true},  {{989, 1000}, false}, {{1110, 1050}, true},
                       {{1111, 1050}, false}, {{1050, 1060}, true}, {{1050, 1061}, false}};
    for (const Cas& k : cas)
        EXPECT_EQ(R.ChercherImageSymbole(*Sch, v, k.pe), k.trouve ? s : nullptr) << k.pe.X << "," << k.pe.Y;
    s->ImageSVG.Visible = false;
    EXPECT_EQ(R.ChercherImageSymbole(*Sch, v, TPoint(1050, 1025)), nullptr);

    // A picture read at the end of the integer range lies far off the
    // window: under no pointer, whether its far corner or its pixels leave
    // the range.
    s->ImageSVG.Visible = true;
    s->ImageSVG.Pos = TPoint(INT32_MAX - 1000, 20000);
    EXPECT_EQ(R.ChercherImageSymbole(*Sch, v, TPoint(1050, 1025)), nullptr);
    // Nor does it count in the symbol's box, which the searches on the
    // symbols' boxes measure.
    TSymbole* dansLeCadre = s;
    EXPECT_NO_THROW(dansLeCadre = R.ChercherCadreSymbole(*Sch, TPoint(INT32_MAX - 500, 20500)));
    EXPECT_EQ(dansLeCadre, nullptr);
    s->ImageSVG.Pos = TPoint(2000000000, 20000);
    EXPECT_EQ(R.ChercherImageSymbole(*Sch, Vue(400, 300), TPoint(1050, 1025)), nullptr);
}

// ---- Drawings and curves ------------------------------------------------------

TEST_F(Recherche, DessinsSansTexte)
{
    const TTraitStyle style;
    auto* rect = new TDessinDsT(0, dst_rect, TPoint(1000, 1000), TPoint(3000, 2000), style);
    Sch->ListDst.Add(rect);
    const TVueRecherche v = Vue(50);
    struct Cas
    {
        TPoint pg;
        TPositionSD pos;
    };
    const Cas cas[] = {
        {{1000, 1000}, angle1}, {{1000, 2000}, angle2}, {{3000, 2000}, angle3}, {{3000, 1000}, angle4},
        {{1000, 1500}, cote1},  {{2000, 2000}, cote2},  {{3000, 1500}, cote3},  {{2000, 1000}, cote4},
        {{2000, 1500}, pNul},   {{2000, 1050}, pNul},   {{1001, 1500}, pNul},
    };
    for (const Cas& k : cas) {
        TPositionSD pos;
        int genre = -7;
        EXPECT_EQ(R.ChercherDst(*Sch, v, k.pg, TPoint(-1000, -1000), pos, genre), k.pos == pNul ? nullptr : rect)
            << k.pg.X << "," << k.pg.Y;
        EXPECT_EQ(pos, k.pos);
        EXPECT_EQ(genre, k.pos == pNul ? -1 : int(dst_rect));
    }

    // A circle drawn in a box twice as wide as high: found near the circle of
    // half the width, within 5 %, not along the flat parts of its ellipse.
    Sch->ListDst.Clear();
    delete rect;
    auto* cercle = new TDessinDsT(0, dst_cerc, TPoint(0, 0), TPoint(4000, 2000), style);
    Sch->ListDst.Add(cercle);
    // Centre (2000, 1000), radius 2000: pixel = model / 20.
    const std::pair<TPoint, bool> points[] = {
        {{200, 50}, true},                      // (4000, 1000) on the circle
        {{205, 50}, true},                      // 2100: 5 % out
        {{206, 50}, false}, {{100, 0}, false},  // the top of the drawn ellipse, 1000 from the centre
        {{100, 150}, true},                     // 2000 below the centre
        {{100, 50}, false},
    };
    for (const auto& [pe, trouve] : points) {
        TPositionSD pos;
        int genre = -1;
        EXPECT_EQ(R.ChercherDst(*Sch, v, TPoint(0, 0), pe, pos, genre), trouve ? cercle : nullptr)
            << pe.X << "," << pe.Y;
        if (trouve) {
            EXPECT_EQ(genre, int(dst_cerc));
        }
    }

    // Lines within 100; arcs never, whatever the point.
    auto* ligne = new TDessinDsT(0, dst_lign, TPoint(10000, 0), TPoint(12000, 0), style);
    Sch->ListDst.Add(ligne);
    TPositionSD pos;
    int genre = -1;
    EXPECT_EQ(R.ChercherDst(*Sch, v, TPoint(11000, 100), TPoint(-99, -99), pos, genre), ligne);
    EXPECT_EQ(genre, int(dst_lign));
    EXPECT_EQ(R.ChercherDst(*Sch, v, TPoint(11000, 101), TPoint(-99, -99), pos, genre), nullptr);
    for (TDessinSansTexte t : {dst_arcExt, dst_arcCam, dst_arcPle}) {
        const TDessinDsT arc(0, t, TPoint(20000, 20000), TPoint(0, 360), style);
        for (TPoint pg : {TPoint(20000, 20000), TPoint(0, 360), TPoint(20000, 19000), TPoint(21000, 20000)})
            EXPECT_FALSE(R.PointSurDst(v, pg, v.Pixel(pg), pos, genre, arc)) << t;
    }
}

TEST_F(Recherche, DessinsDuCartoucheDeLaFeuilleActive)
{
    const TTraitStyle style;
    auto* cadre = new TDessinDsT(1, dst_rect, TPoint(1000, 1000), TPoint(3000, 2000), style);
    Sch->GetFolio(1)->LCartoucheDst.Add(cadre);
    TPositionSD pos;
    int genre = -1;
    const TVueRecherche v = Vue();
    EXPECT_EQ(R.ChercherDstCartouche(*Sch, v, TPoint(2000, 2000), TPoint(-99, -99), pos, genre), nullptr);
    Sch->Dive.FActif = 1;
    EXPECT_EQ(R.ChercherDstCartouche(*Sch, v, TPoint(2000, 2000), TPoint(-99, -99), pos, genre), cadre);
    EXPECT_EQ(pos, cote2);
    EXPECT_EQ(genre, int(dst_rect));
    // Not a drawing of the sheet's own list.
    EXPECT_EQ(R.ChercherDst(*Sch, v, TPoint(2000, 2000), TPoint(-99, -99), pos, genre), nullptr);
}

TEST_F(Recherche, DessinsAvecTexte)
{
    const TVueRecherche v = Vue(200, 2);
    auto* cote = new TDessinDaT(0);
    cote->Tipe = dat_flCs;
    cote->A1 = TPoint(1000, 1000);
    cote->A2 = TPoint(5000, 1000);
    cote->PosT = TPoint(2500, 800);
    cote->Text = QStringLiteral("40 mm");
    cote->Police = PoliceDefaut;
    cote->Police.Angle = 0;
    Sch->ListDat.Add(cote);
    TPositionSD pos;
    int genre = -1;
    // A dimension is found by its text only, not on its line.
    EXPECT_EQ(R.ChercherDat(*Sch, v, TPoint(3000, 1000), TPoint(-99, -99), pos, genre), nullptr);
    EXPECT_EQ(pos, pNul);
    EXPECT_EQ(R.ChercherDat(*Sch, v, TPoint(0, 0), v.Pixel(cote->PosT) + TPoint(3, 3), pos, genre), cote);
    EXPECT_EQ(pos, ptext);
    EXPECT_EQ(genre, int(dat_flCs));

    // A voltage arrow on its line; a function box on its outline only.
    cote->Tipe = dat_flV;
    EXPECT_EQ(R.ChercherDat(*Sch, v, TPoint(3000, 1100), TPoint(-99, -99), pos, genre), cote);
    EXPECT_EQ(pos, pEntre);
    cote->Tipe = dat_fct;
    cote->A2 = TPoint(5000, 3000);
    EXPECT_EQ(R.ChercherDat(*Sch, v, TPoint(3000, 2000), TPoint(-99, -99), pos, genre), nullptr);
    EXPECT_EQ(R.ChercherDat(*Sch, v, TPoint(5000, 2000), TPoint(-99, -99), pos, genre), cote);
    EXPECT_EQ(pos, cote3);

    // A text at 30 degrees: inside its turned box, not at the corner of the
    // unturned one.
    cote->Police.Angle = 30;
    const TPoint t = R.Mesure().Mesurer(v.Echelle(), cote->Text, cote->Police);
    const TPoint p = v.Pixel(cote->PosT);
    EXPECT_TRUE(R.PointSurDat(v, p + TPoint(Round(t.X * 0.8), Round(-t.X * 0.4)), *cote));
    EXPECT_FALSE(R.PointSurDat(v, p + TPoint(t.X - 1, t.Y - 1), *cote));
}

TEST_F(Recherche, Courbes)
{
    auto* c = new TDessinCourbe(0);
    c->A1 = TPoint(0, 0);
    c->A2 = TPoint(4000, 0);
    c->Pc1 = TPoint(1000, 2000);
    c->Pc2 = TPoint(3000, 2000);
    Sch->ListDcb.Add(c);
    const TVueRecherche v = Vue(400);  // t = 100
    const std::pair<TPoint, TPositionSD> cas[] = {
        {{99, 0}, BzA1},       {{4000, 50}, BzA2},    {{1000, 1950}, BzPc1}, {{3050, 2000}, BzPc2},
        {{2000, 1500}, BzCbe}, {{2000, 1580}, BzCbe}, {{2000, 1000}, pNul},  {{2000, 1700}, pNul},
    };
    for (const auto& [pg, attendu] : cas) {
        TPositionSD pos;
        EXPECT_EQ(R.ChercherCourbe(*Sch, v, pg, pos), attendu == pNul ? nullptr : c) << pg.X << "," << pg.Y;
        EXPECT_EQ(pos, attendu) << pg.X << "," << pg.Y;
    }
}

// ---- Text boxes against the picture -------------------------------------------

/// The box of the pixels that differ from white.
bool CadrePeint(const QImage& im, QRect& r)
{
    int x0 = im.width(), y0 = im.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    r = QRect(QPoint(x0, y0), QPoint(x1, y1));
    return x1 >= 0;
}

/// Writes a text as the screen writes pin texts and fields (AffecterPolice,
/// EcrireTexte) and checks that every painted pixel lies in the search box.
void VerifierCouverture(const TVueRecherche& v, const QString& texte, const TPolice& police, TPoint ancre,
                        int alignement, const std::array<TPoint, 4>& cadre)
{
    QImage im(600, 600, QImage::Format_RGB32);
    im.fill(Qt::white);
    {
        QPainter p(&im);
        TCanvasEcran E(p);
        AffecterPolice(E, v.Echelle(), 2, police);
        E.SetModeStylo(pmCopy);
        EcrireTexte(E, ancre, alignement, texte);
    }
    QRect peint;
    ASSERT_TRUE(CadrePeint(im, peint)) << texte.toStdString();
    // The search's rectangle: the box and one pixel of ink margin.
    const int xmin = std::min(cadre[0].X, cadre[2].X) - 1, xmax = std::max(cadre[0].X, cadre[2].X) + 1;
    const int ymin = std::min(cadre[0].Y, cadre[2].Y) - 1, ymax = std::max(cadre[0].Y, cadre[2].Y) + 1;
    for (TPoint coin : {TPoint(xmin, ymin), TPoint(xmax, ymax)})
        EXPECT_TRUE(PointDansCadre(coin, cadre, true));
    EXPECT_FALSE(PointDansCadre(TPoint(xmin - 1, ymin), cadre, true));
    EXPECT_FALSE(PointDansCadre(TPoint(xmax, ymax + 1), cadre, true));
    const std::string quoi = texte.toStdString() + " angle " + std::to_string(police.Angle) + " align "
                             + std::to_string(alignement);
    EXPECT_GE(peint.left(), xmin) << quoi;
    EXPECT_LE(peint.right(), xmax) << quoi;
    EXPECT_GE(peint.top(), ymin) << quoi;
    EXPECT_LE(peint.bottom(), ymax) << quoi;
    // And the box is the text's, not a loose bound: the painted pixels reach
    // across most of it along the text.
    const int longueur = police.Angle ? ymax - ymin : xmax - xmin;
    const int peinte = police.Angle ? peint.height() : peint.width();
    EXPECT_GE(peinte * 10, longueur * 7) << quoi;
}

TEST_F(Recherche, CadresDesTextesCouvrentLeurDessin)
{
    const TVueRecherche v = Vue(200, 4);                     // a 3 mm font is 60 pixels high
    TSymbole* s = AjouterSymbole(*Sch, TPoint(1500, 1500));  // pixel (300, 300)
    const TPoint ancre = v.Pixel(TPoint(1500, 1500));
    for (const QString& texte : {QStringLiteral("R12"), QStringLiteral("10k"), QStringLiteral("VCC_OUT")})
        for (int angle : {0, 90})
            for (int align : {AlignGauche, AlignDroite, AlignCentre}) {
                TChamp& c = s->Champ[3];
                c.Text = texte;
                c.Pos = TPoint(1500, 1500);
                c.Police.Angle = angle;
                c.AlignH = align;
                VerifierCouverture(v, texte, c.Police, ancre, align, CadreChamp(*s, 3, v, R.Mesure()));
            }
    TBroche* b = s->LBr.Broche(0);
    b->PosNom = b->PosNum = TPoint(1500, 1500);
    b->Nom = QStringLiteral("CLK");
    b->Num = QStringLiteral("14");
    for (TSens sens : {haut, bas, droite, gauche})
        for (int angle : {0, 90}) {
            b->Sens = sens;
            b->PoliceNom.Angle = b->PoliceNum.Angle = angle;
            VerifierCouverture(v, b->Nom, b->PoliceNom, ancre, AlignementNomBroche(sens, angle != 0),
                               CadreNomBroche(*b, v, R.Mesure()));
            VerifierCouverture(v, b->Num, b->PoliceNum, ancre, AlignGauche, CadreNumBroche(*b, v, R.Mesure()));
        }
}

// A picture of texts written as the screen writes fields and pin names, each
// with its search rectangle in red, when DRAVOLIN_CAPTURE names a folder.
TEST_F(Recherche, CaptureCadresDesTextes)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    const TVueRecherche v = Vue(200, 3);
    TSymbole* s = AjouterSymbole(*Sch, TPoint(0, 0));
    QImage im(1000, 900, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    TCanvasEcran E(p);
    const auto ecrire = [&](const QString& texte, const TPolice& police, TPoint ancre, int align,
                            const std::array<TPoint, 4>& cadre) {
        AffecterPolice(E, v.Echelle(), 2, police);
        E.SetModeStylo(pmCopy);
        EcrireTexte(E, ancre, align, texte);
        E->SetCouleurStylo(clRed);
        E->SetLargeurStylo(1);
        E->SetStylePinceau(bsClear);
        const int x0 = std::min(cadre[0].X, cadre[2].X) - 1, x1 = std::max(cadre[0].X, cadre[2].X) + 1;
        const int y0 = std::min(cadre[0].Y, cadre[2].Y) - 1, y1 = std::max(cadre[0].Y, cadre[2].Y) + 1;
        const TPoint contour[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        E->Polyligne(contour);
        E->SetCouleurStylo(clBlue);
        E->Ligne(ancre + TPoint(-4, 0), ancre + TPoint(5, 0));
        E->Ligne(ancre + TPoint(0, -4), ancre + TPoint(0, 5));
    };
    int k = 0;
    for (int angle : {0, 90})
        for (int align : {AlignGauche, AlignDroite, AlignCentre}) {
            TChamp& c = s->Champ[3];
            c.Text = QStringLiteral("R12 Vj");
            c.Pos = TPoint(1500 + 2000 * (k % 3), 800 + 1900 * (k / 3));
            c.Police.Angle = angle;
            c.AlignH = align;
            ecrire(c.Text, c.Police, v.Pixel(c.Pos), align, CadreChamp(*s, 3, v, R.Mesure()));
            ++k;
        }
    TBroche* b = s->LBr.Broche(0);
    b->Nom = QStringLiteral("CLK");
    k = 0;
    for (TSens sens : {haut, bas, droite, gauche})
        for (int angle : {0, 90}) {
            b->Sens = sens;
            b->PoliceNom.Angle = angle;
            b->PosNom = TPoint(1000 + 1500 * (k % 4), 3800 + 1200 * (k / 4));
            ecrire(b->Nom, b->PoliceNom, v.Pixel(b->PosNom), AlignementNomBroche(sens, angle != 0),
                   CadreNomBroche(*b, v, R.Mesure()));
            ++k;
        }
    p.end();
    ASSERT_TRUE(im.save(dossier + QStringLiteral("/recherche_cadres_textes.png")));
}

TEST(AlignementNomBroche, TableParCoteEtRotation)
{
    EXPECT_EQ(AlignementNomBroche(haut, false), AlignCentre);
    EXPECT_EQ(AlignementNomBroche(haut, true), AlignDroite);
    EXPECT_EQ(AlignementNomBroche(bas, false), AlignCentre);
    EXPECT_EQ(AlignementNomBroche(bas, true), AlignGauche);
    EXPECT_EQ(AlignementNomBroche(droite, false), AlignDroite);
    EXPECT_EQ(AlignementNomBroche(droite, true), AlignCentre);
    EXPECT_EQ(AlignementNomBroche(gauche, false), AlignGauche);
    EXPECT_EQ(AlignementNomBroche(gauche, true), AlignCentre);
    EXPECT_EQ(AlignementNomBroche(sensNonValide, true), AlignGauche);
}

// ---- Through the window ---------------------------------------------------------

class RechercheFenetre : public ChildTest
{
};

TEST_F(RechercheFenetre, VueEtSearchesDeLaFenetre)
{
    const QString chemin = Chemin(QStringLiteral("r.dv5"));
    EcrireDocument(chemin, 2);
    auto c = Creer(3, chemin);
    c->ChangerZoom(2, false, false);
    c->ChangerAccro(0, false);
    const TVueRecherche v = c->VueRecherche();
    EXPECT_EQ(v.Accro, c->GetAccro());
    // The searches convert points as the window does.
    for (TPoint p : {TPoint(0, 0), TPoint(12345, 6789), TPoint(401, 399)}) {
        TPoint e;
        c->SchemaVersEcran(p, e);
        EXPECT_EQ(v.Pixel(p), e);
        TPoint m;
        c->EcranVersSchema(p.X / 10, p.Y / 10, m, 3);
        EXPECT_EQ(v.Modele(TPoint(p.X / 10, p.Y / 10), 10), m);
    }
    // The first wire of the active sheet, from the window.
    const TFilBus* f = nullptr;
    for (TAncetre* o : c->Sch->ListF)
        if (static_cast<TFilBus*>(o)->Folio() == c->Sch->Dive.FActif && static_cast<TFilBus*>(o)->IsFil()) {
            f = static_cast<TFilBus*>(o);
            break;
        }
    ASSERT_NE(f, nullptr);
    TPositionSD pos;
    const TPoint milieu = f->PointMilieu();
    EXPECT_EQ(c->ChercherFil(milieu, pos), f);
    EXPECT_EQ(c->NombreFilsAuPoint(f->A1), c->Sch->ListF.NombreDeFil_Bout(f->A1, c->Sch->Dive.FActif));
    // A symbol found by its pin leaves its index in the window.
    const auto* s = static_cast<TSymbole*>(c->Sch->ListS[0]);
    int bro = 0, champ = 0;
    Options.Sym.DetectContour = true;
    EXPECT_EQ(c->ChercherSymbole(s->LBr.Broche(1)->Pos, TPoint(-99, -99), bro, champ, false), s);
    EXPECT_EQ(bro, 1);
}

}  // namespace
