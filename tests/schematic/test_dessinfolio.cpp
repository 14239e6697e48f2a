/*
 * Tests drawing of wires, buses, bus entries, junctions and labels, the fitting of a page into a
 * preview, whole-sheet drawing and the sheet previews. Most tests draw on the recording canvas C
 * of the DessinFolio fixture and compare the calls' descriptions, or read their points, alignments
 * and fonts. For whole-sheet drawing, each kind of object on one sheet gets its own tag colour;
 * Etiquette reads one tag per call and Sequence folds repeated tags, so the draw order reads as a
 * list of colours, while a second sheet in another colour shows that only the chosen sheet is
 * drawn. The preview tests check the canvas parameters they leave behind, and the pixels of a
 * QImage.
 */
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "model/contour.h"
#include "model/passedessin.h"
#include "model/rendu.h"
#include "schemaessai.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/affichagetypes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Wiring drawers, a whole sheet and the sheet previews on a recording canvas
// at 10 pixels per millimetre.

/// The recording pass with the default options (the state is put back by the
/// pass's fixture).
class DessinFolio : public PasseDessin
{
protected:
    // The base set-up runs first; InitOptions then puts Options back to its defaults, so every
    // test starts from the same colours whatever an earlier test changed.
    void SetUp() override
    {
        PasseDessin::SetUp();
        InitOptions(Options);
    }
};

TEST_F(DessinFolio, FilsEtBus)
{
    // Coordinates are in hundredths of a millimetre, so at 10 pixels per millimetre (1000, 1000)
    // becomes pixel (100, 100).
    const TFilBus fil(TPoint(1000, 1000), TPoint(3000, 1000), ::fil, 0);
    const TFilBus bus(TPoint(1000, 2000), TPoint(1000, 4000), ::bus, 0);
    DessinerFilBus(C, fil);
    DessinerFilBus(C, bus);
    // A wire a quarter of a millimetre (2.5 pixels, ties to even), a bus half
    // a millimetre, in their option colours.
    EXPECT_EQ(C.Journal(), (QStringList{"Ligne (100,100) (300,100); stylo $800080 2 psSolid",
                                        "Ligne (100,200) (100,400); stylo $000080 5 psSolid"}));
    C.Vider();
    // In this mode the wire is grey, and the factor 2 turns the 2.5-pixel width into 5.
    ParamCanvas.Mode = ngNG;
    ParamCanvas.FacteurTrait = 2;
    DessinerFilBus(C, fil);
    EXPECT_EQ(C.Journal(), QStringList{"Ligne (100,100) (300,100); stylo $555555 5 psSolid"});
}

TEST_F(DessinFolio, EntreesDeBus)
{
    // Size 2 (100 units): the bend lies 10 pixels from the bus end.
    TEntreBus e(TPoint(1000, 2000), TPoint(1100, 1000), QStringLiteral("D0"), 2);
    // From the bus end at pixel (100, 200) the line rises to (100, 110) and bends to the other end
    // at (110, 100); the name is placed at the bend.
    e.Sens = haut;
    e.Police.Color = clBlue;
    DessinerEntreBus(C, e);
    const auto appels = C.Appels();
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].Description(), "Polyligne (100,200) (100,110) (110,100); stylo $000080 2 psSolid");
    EXPECT_EQ(appels[1].Texte, "D0");
    EXPECT_EQ(appels[1].Points[0], TPoint(100, 110));
    EXPECT_EQ(appels[1].Alignement, AlignGauche | AlignHaut);
    EXPECT_EQ(appels[1].Police.Couleur, clBlue);
    EXPECT_EQ(appels[1].Police.Hauteur, 26);  // 300 x 0.882

    // Text places by side; a turned font turns the text of haut and bas only.
    struct Cas
    {
        TSens sens;
        int angle;
        TGenreAppel genre;
        TPoint texte;
    };
    const TPoint a1(1000, 1000), a2(2000, 2000);  // P1 (100, 100), P2 (200, 200), v 10, d 30
    // With a font at angle 90, haut and bas give vertical text while droite keeps horizontal text
    // at the same point as at angle 0.
    for (const Cas& k : {Cas{bas, 0, gaTexte, TPoint(100, 110)}, Cas{droite, 0, gaTexte, TPoint(110, 70)},
                         Cas{gauche, 0, gaTexte, TPoint(210, 70)}, Cas{haut, 90, gaTexteVertical, TPoint(70, 90)},
                         Cas{bas, 90, gaTexteVertical, TPoint(70, 190)}, Cas{droite, 90, gaTexte, TPoint(110, 70)}}) {
        TEntreBus x(a1, a2, QStringLiteral("A"), 2);
        x.Sens = k.sens;
        x.Police.Angle = k.angle;
        C.Vider();
        DessinerEntreBus(C, x);
        ASSERT_EQ(C.Appels().size(), 2u) << int(k.sens);
        EXPECT_EQ(C.Appels()[1].Genre, k.genre) << int(k.sens);
        EXPECT_EQ(C.Appels()[1].Points[0], k.texte) << int(k.sens) << " " << k.angle;
    }
    // Bends: bas above the bus end, droite and gauche beside it.
    TEntreBus x(a1, a2, QStringLiteral("A"), 2);
    // centre has to stay the last case: the check after the loop reads the calls its drawing left
    // in C.
    for (auto [sens, coude] : {std::pair{bas, TPoint(100, 190)}, std::pair{droite, TPoint(190, 100)},
                               std::pair{gauche, TPoint(210, 100)}, std::pair{centre, TPoint(200, 200)}}) {
        x.Sens = sens;
        C.Vider();
        DessinerEntreBus(C, x);
        EXPECT_EQ(C.Appels()[0].Points[1], coude) << int(sens);
    }
    // Without a direction: straight, no name.
    EXPECT_EQ(C.Appels().size(), 1u);
}

TEST_F(DessinFolio, Jonctions)
{
    const TJonction j(TPoint(1000, 1000));
    DessinerJonction(C, j);
    // At pixel (100, 100) the junction is a filled red disc 10 pixels wide, 95 to 105.
    EXPECT_EQ(C.Journal(), QStringList{"Ellipse [95,95,105,105]; stylo $FF0000 1 psSolid; pinceau $FF0000 bsSolid"});
    C.Vider();
    // With the multiplier on, the coefficient 2.0 doubles the disc: 90 to 110.
    ParamCanvas.Jonction = TOptionJonction{true, 2.0};
    DessinerJonction(C, j);
    EXPECT_EQ(C.Appels()[0].Rect, TRectPixel(90, 90, 110, 110));
    // The coefficient applies only with the multiplier.
    C.Vider();
    ParamCanvas.Jonction = TOptionJonction{false, 2.0};
    DessinerJonction(C, j);
    EXPECT_EQ(C.Appels()[0].Rect, TRectPixel(95, 95, 105, 105));
}

TEST_F(DessinFolio, Labels)
{
    // Font 400: h = 30, w = 15, c = 7 pixels; the text 30 pixels high, g = 15.
    auto dessiner = [this](TTypeLabel tipe, const char* texte) {
        TLabele l(TPoint(1000, 1000), QString::fromUtf8(texte), tipe, 400);
        l.Police.Color = clGreen;
        C.Vider();
        DessinerLabel(C, l);
        return C.Appels();
    };
    auto simple = dessiner(la_sim, "VCC");
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_EQ(simple[0].Genre, gaTexte);
    // The simple label is text only, its top 30 pixels (one text height) above the point.
    EXPECT_EQ(simple[0].Points[0], TPoint(100, 70));
    EXPECT_EQ(simple[0].Police.Hauteur, 30);
    EXPECT_EQ(simple[0].Police.Couleur, clGreen);

    // A box grows with its text; an arrow keeps its length.
    auto boite = [&](const char* texte) {
        const auto a = dessiner(la_siD, texte);
        EXPECT_EQ(a[0].Description(), "Ligne (100,100) (107,100); stylo $008000 2 psSolid");
        EXPECT_EQ(a[1].Genre, gaRectangle);
        EXPECT_EQ(a[1].Pinceau.Style, bsClear);
        EXPECT_EQ(a[2].Points[0], TPoint(115, 85));
        return a[1].Rect;
    };
    const TRectPixel court = boite("A");
    const TRectPixel longue = boite("ADRESSE_15");
    EXPECT_EQ(court.Left, 107);
    EXPECT_EQ(court.Top, 85);
    EXPECT_EQ(court.Bottom, 115);
    // Ten characters make the box more than 40 pixels wider than one character does.
    EXPECT_GT(longue.Right, court.Right + 40);

    // The same outline for "A" and "ADRESSE_15": the arrow's length does not follow its text.
    const QString fleche = "Polyligne (100,100) (107,100) (107,115) (250,115) (265,100) (250,85) (107,85) (107,115)";
    EXPECT_EQ(dessiner(la_E_D, "A")[0].Description().section(QLatin1Char(';'), 0, 0), fleche);
    EXPECT_EQ(dessiner(la_E_D, "ADRESSE_15")[0].Description().section(QLatin1Char(';'), 0, 0), fleche);

    // Outlines and text places of the other kinds.
    struct Cas
    {
        TTypeLabel tipe;
        QString trait;
        TPoint texte;
        int align;
    };
    // For every kind the text's top is at 85, the top of the outline; the kinds ending on the left
    // put the outline to the left of the point.
    const std::vector<Cas> cas{
        {la_S_G, "Polyligne (100,100) (93,100) (78,115) (-65,115) (-65,85) (78,85) (93,100)", TPoint(-50, 85),
         AlignGauche},
        {la_ESG, "Polyligne (100,100) (107,100) (122,115) (250,115) (265,100) (250,85) (122,85) (107,100)",
         TPoint(190, 85), AlignCentre},
        {la_E_G, "Polyligne (100,100) (107,100) (122,115) (265,115) (265,85) (250,85) (122,85) (107,100)",
         TPoint(122, 85), AlignGauche},
        {la_S_D, "Polyligne (100,100) (93,100) (93,115) (-50,115) (-65,100) (-50,85) (93,85) (93,115)", TPoint(-50, 85),
         AlignGauche},
        {la_ESD, "Polyligne (100,100) (93,100) (78,115) (-50,115) (-65,100) (-50,85) (78,85) (93,100)", TPoint(10, 85),
         AlignCentre},
    };
    for (const Cas& k : cas) {
        const auto a = dessiner(k.tipe, "B");
        ASSERT_EQ(a.size(), 2u) << int(k.tipe);
        EXPECT_EQ(a[0].Description().section(QLatin1Char(';'), 0, 0), k.trait) << int(k.tipe);
        EXPECT_EQ(a[1].Points[0], k.texte) << int(k.tipe);
        EXPECT_EQ(a[1].Alignement, k.align | AlignHaut) << int(k.tipe);
    }
    // la_siG mirrors la_siD: the box ends 7 pixels left of the point, at 93, and the text is
    // right-aligned at 85.
    const auto gauche = dessiner(la_siG, "B");
    EXPECT_EQ(gauche[1].Rect.Right, 93);
    EXPECT_EQ(gauche[2].Points[0], TPoint(85, 85));
    EXPECT_EQ(gauche[2].Alignement, AlignDroite | AlignHaut);
}

TEST(ApercuFolio, AjustementDeLaPage)
{
    // Page sizes in hundredths of a millimetre; in a 210 x 400 control a portrait page is limited
    // by width, 210 x 297.
    const TPage a4{21000, 29700, 0, 0, 0, 0, poPortrait};
    const TPage a4h{29700, 21000, 0, 0, 0, 0, poLandscape};
    struct Cas
    {
        TPage page;
        TPoint controle;
        TPoint attendu;
    };
    // 400 x 210: limited by height, the width is 210 x 21000 / 29700, about 148.5, giving 148. 400
    // x 400: 400 x 21000 / 29700, about 282.8, giving 283. A page of width 0 gives (0, 0).
    for (const Cas& k : {Cas{a4, TPoint(210, 400), TPoint(210, 297)},  // by width
                         Cas{a4, TPoint(400, 210), TPoint(148, 210)},  // by height
                         Cas{a4, TPoint(400, 400), TPoint(283, 400)},  // too tall by width
                         Cas{a4h, TPoint(210, 400), TPoint(210, 148)}, Cas{a4h, TPoint(400, 210), TPoint(297, 210)},
                         Cas{a4h, TPoint(400, 400), TPoint(400, 283)},  // too wide by height
                         Cas{TPage{0, 29700}, TPoint(400, 400), TPoint(0, 0)}})
        EXPECT_EQ(TailleApercuFolio(k.page, k.controle), k.attendu)
            << k.page.X << "x" << k.page.Y << " in " << k.controle.X << "x" << k.controle.Y;
}

namespace {

/// Tag colours, one per kind of object, so that the draw order can be read
/// from the recorded calls.
enum : TColor {
    kTexteCadre = 0x010101,
    kTraitCadre = 0x020202,
    kTexteCartouche = 0x030303,
    kTexteCartoucheCache = 0x040404,
    kDessinCartouche = 0x050505,
    kSymbole = 0x060606,
    kFil = 0x070707,
    kBus = 0x080808,
    kTexteEntree = 0x090909,
    kJonction = 0x0A0A0A,
    kLabel = 0x0B0B0B,
    kDessin = 0x0C0C0C,
    kDessinTexte = 0x0D0D0D,
    kCourbe = 0x0E0E0E,
    kTexte = 0x0F0F0F,
    kZone = 0x101010,
    kNote = 0x111111,
    // Every object of sheet 0 that takes its colour from the document uses this one colour.
    kAutreFolio = 0x121212,
};

TTraitStyle Trait(TColor c)
{
    TTraitStyle s;
    s.ColorT = c;
    // Width 20 with a clear brush, so each drawing shape records a pen in its tag colour.
    s.Width = 20;
    s.BrushInt = bsClear;
    return s;
}

TPolice Police(TColor c)
{
    // A copy of the default font with only its colour changed.
    TPolice p = PoliceDefaut;
    p.Color = c;
    return p;
}

/// A sheet with its four frame bands, in the frames' own settings.
TFolio* FolioAvecCadre(TSchema& s, const QString& nom, TColor texte = clBlack, TColor trait = clBlack)
{
    TFolio* folio = essai::AjouterFolio(s, nom);
    folio->SetModele(2);
    folio->ModelePerso = true;
    // The frame text and line colours go to CH and CG before CalculerCadreRepere is called.
    for (TCadreRepere* c : {&folio->CH, &folio->CG}) {
        c->Police.Color = texte;
        c->Style.ColorT = trait;
    }
    folio->CalculerCadreRepere();
    return folio;
}

/// Two sheets; sheet 1 holds one object of every kind in tag colours, sheet 0
/// one of each kind in another colour.
void RemplirSchema(TSchema& s, const QString& image)
{
    // Frames and title blocks for both sheets: a logo, a visible title text, a hidden text that
    // keeps kTexteCartoucheCache on both sheets, and a rectangle.
    for (int f = 0; f < 2; ++f) {
        const TColor autre = kAutreFolio;
        const bool tag = f == 1;
        TFolio* folio = FolioAvecCadre(s, QStringLiteral("F%1").arg(f), tag ? kTexteCadre : autre,
                                       tag ? kTraitCadre : autre);
        folio->LCartoucheLog.Add(new TLogoDV(1000, 1000, image, f));
        folio->LCartoucheTex.Add(new TTexte(f, TPoint(15000, 27000), QStringLiteral("Titre"), QString(), 0,
                                            Police(tag ? kTexteCartouche : autre)));
        TTexte* cache = new TTexte(f, TPoint(15000, 27500), QStringLiteral("Caché"), QString(), 0,
                                   Police(kTexteCartoucheCache));
        // Marked invisible; its tag appears in neither sheet's sequence, which shows hidden title
        // texts are not drawn.
        cache->Attribut.Valeur = atInvisible_C;
        folio->LCartoucheTex.Add(cache);
        folio->LCartoucheDst.Add(new TDessinDsT(f, dst_rect, TPoint(14000, 26000), TPoint(20000, 29000),
                                                Trait(tag ? kDessinCartouche : autre)));
    }
    // Sheet 1 is filled before sheet 0, so the lists hold sheet 1's objects first and the position
    // of an object in its list does not match its sheet.
    for (int f : {1, 0}) {
        const bool tag = f == 1;
        auto col = [&](TColor c) { return tag ? c : kAutreFolio; };
        auto* logo = new TLogoDV(2000, 1000, image, f);
        logo->Pos = TPoint(3000, 3000);
        s.ListLo.Add(logo);
        TSymbole* sy = essai::AjouterSymbole(s, f, TPoint(5000, 5000), QStringLiteral("R1"));
        // Fields, the cabinet-view location, pin names and pin numbers all take the symbol tag, so
        // the symbol reads as one run.
        for (TChamp& c : sy->Champ)
            c.Police.Color = col(kSymbole);
        sy->VueArmoireModif().Localisation.Police.Color = col(kSymbole);
        for (int i = 0; i < sy->LBr.Count(); ++i) {
            sy->LBr.Broche(i)->PoliceNom.Color = col(kSymbole);
            sy->LBr.Broche(i)->PoliceNum.Color = col(kSymbole);
        }
        auto* ct = new TContour(TPoint(5300, 4800), TPoint(5900, 4800), col(kSymbole));
        sy->LCo.Add(ct);
        s.ListF.Add(new TFilBus(TPoint(3000, 5000), TPoint(5000, 5000), fil, f));
        s.ListF.Add(new TFilBus(TPoint(3000, 8000), TPoint(9000, 8000), bus, f));
        auto* e = new TEntreBus(TPoint(4000, 9000), TPoint(4100, 8000), QStringLiteral("D0"), 2);
        e->Sens = haut;
        e->Police.Color = col(kTexteEntree);
        e->SetFolio(f);
        s.ListE.Add(e);
        essai::AjouterJonction(s, f, TPoint(4000, 5000));
        TLabele* l = essai::AjouterLabel(s, f, TPoint(3500, 5000), QStringLiteral("VCC"));
        l->Tipe = la_siD;
        l->Police.Color = col(kLabel);
        s.ListDst.Add(new TDessinDsT(f, dst_rect, TPoint(2000, 12000), TPoint(6000, 14000), Trait(col(kDessin))));
        // A function drawing with text; its text position is set before it is added to the list.
        auto* dat = new TDessinDaT(f);
        dat->Tipe = dat_fct;
        dat->A1 = TPoint(8000, 12000);
        dat->A2 = TPoint(12000, 14000);
        dat->Style = Trait(col(kDessinTexte));
        dat->Text = QStringLiteral("Fonction");
        dat->Police = Police(col(kDessinTexte));
        dat->PositionnerTexteInitial(false);
        s.ListDat.Add(dat);
        auto* cb = new TDessinCourbe(f, TPoint(2000, 16000), TPoint(8000, 16000));
        cb->Pc1 = TPoint(4000, 15000);
        cb->Pc2 = TPoint(6000, 17000);
        cb->Color = col(kCourbe);
        cb->Width = 20;
        s.ListDcb.Add(cb);
        s.ListT.Add(new TTexte(f, TPoint(2000, 18000), QStringLiteral("Texte"), QString(), 0, Police(col(kTexte))));
        auto* zt = new TZoneTexte(f);
        zt->Pos = TPoint(2000, 19000);
        zt->Police = Police(col(kZone));
        zt->Line = QStringList{QStringLiteral("ligne 1"), QStringLiteral("ligne 2")};
        s.ListZt.Add(zt);
        auto* note = new TZoneNote(f);
        note->Pos = TPoint(2000, 21000);
        // kNote on both sheets: notes are never drawn on the sheet, and the expected sequence has
        // no kNote.
        note->Police = Police(kNote);
        note->Line = QStringList{QStringLiteral("note")};
        s.ListZn.Add(note);
        // One command line per sheet; it is held in the record but draws nothing.
        essai::AjouterCommande(s, f, QStringLiteral(".tran 1m"));
    }
}

/// The tag of a call: its text colour, "image", or its pen colour.
QString Etiquette(const TAppelCanvas& a)
{
    // Text calls carry their colour in the font, vertical text in the call's own colour, images
    // get "image", and every other call is read by its pen; brushes are never read.
    switch (a.Genre) {
    case gaTexte:
        return QString::number(a.Police.Couleur, 16);
    case gaTexteVertical:
        return QString::number(a.Couleur, 16);
    case gaImage:
        return QStringLiteral("image");
    default:
        return QString::number(a.Stylo.Couleur, 16);
    }
}

/// The tags in order, runs of one tag counted once.
QStringList Sequence(const TCanvasEnregistreur& c)
{
    QStringList l;
    for (const TAppelCanvas& a : c.Appels()) {
        const QString e = Etiquette(a);
        // Repeated tags fold into one entry: calls tagged a, a, b, a give a, b, a.
        if (l.isEmpty() || l.last() != e)
            l << e;
    }
    return l;
}

QString E(TColor c)
{
    return QString::number(c, 16);
}

}  // namespace

TEST_F(DessinFolio, OrdreDuFolio)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString image = dossier.filePath(QStringLiteral("logo.png"));
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(image));

    // Wires, buses and junctions take option colours, so their tags are put into the options; both
    // symbol-state colours take the symbol tag.
    Options.Couleur[5] = kFil;
    Options.Couleur[9] = kBus;
    Options.Couleur[6] = kJonction;
    ParamSymbole = TParamSymbole{kSymbole, kSymbole, false};
    TSchema s;
    RemplirSchema(s, image);
    TRecordListSch r;
    CreerRecordListSch(r);
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);

    DessinerFolio(s, r, option, 1, C);
    // The bus entry's line is drawn in the bus colour and folds into the bus run, so only its text
    // shows as kTexteEntree.
    EXPECT_EQ(Sequence(C),
              (QStringList{E(kTexteCadre), E(kTraitCadre), "image", E(kTexteCartouche), E(kDessinCartouche), "image",
                           E(kSymbole), E(kFil), E(kBus), E(kTexteEntree), E(kJonction), E(kLabel), E(kDessin),
                           E(kDessinTexte), E(kCourbe), E(kTexte), E(kZone)}));
    // The record holds the sheet's objects, notes and command lines included.
    EXPECT_EQ(r.ListS.Count(), 1);
    EXPECT_EQ(r.ListF.Count(), 2);
    EXPECT_EQ(r.ListZn.Count(), 1);
    EXPECT_EQ(r.ListWc.Count(), 1);
    EXPECT_EQ(r.ListFo.Count(), 0);

    // The record is refilled on every call; freeing it leaves the document whole.
    C.Vider();
    DessinerFolio(s, r, option, 0, C);
    // Only sheet 0's objects: none of sheet 1's own colours (the option and
    // symbol-state colours are the same on every sheet).
    const QStringList autre = Sequence(C);
    // Sheet 0's own objects are drawn, and none of the tags listed below appear.
    EXPECT_TRUE(autre.contains(E(kAutreFolio)));
    for (TColor c : {kTexteCadre, kTraitCadre, kTexteCartouche, kDessinCartouche, kTexteEntree, kLabel, kDessin,
                     kDessinTexte, kCourbe, kTexte, kZone, kNote, kTexteCartoucheCache})
        EXPECT_FALSE(autre.contains(E(c))) << E(c).toStdString();
    LibererRecordListSch(r);
    EXPECT_EQ(r.ListS.Count(), 0);
    // The counts of sheet 1's objects are unchanged once the record is freed.
    EXPECT_EQ(essai::Comptes(s, 1), (std::vector<int>{1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // The schema has two sheets, so 2 and -1 are both out of range and throw.
    EXPECT_THROW(DessinerFolio(s, r, option, 2, C), EListError);
    EXPECT_THROW(DessinerFolio(s, r, option, -1, C), EListError);
}

TEST_F(DessinFolio, ApercuSurUnCanevas)
{
    TSchema s;
    FolioAvecCadre(s, QStringLiteral("Notes"));
    auto* note = new TZoneNote(0);
    note->Police = Police(kNote);
    note->Line = QStringList{QStringLiteral("note")};
    s.ListZn.Add(note);
    // Option colours 1 to 3 reach the preview's canvas and symbol settings (checked below), and
    // the print junction option is the one the preview uses.
    Options.Couleur[1] = clTeal;
    Options.Couleur[2] = clRed;
    Options.Couleur[3] = clOlive;
    Options.Jonction.Impression = TOptionJonction{true, 1.5};
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);

    DessinerApercuSchema(s, r, option, 0, TPoint(210, 400), C);
    const auto appels = C.Appels();
    ASSERT_GE(appels.size(), 3u);
    // The whole 210 x 400 control is filled silver, then the page fitted to 210 x 297 is drawn
    // white with a black outline.
    EXPECT_EQ(appels[0].Description(), "Rectangle [0,0,210,400]; stylo $C0C0C0 1 psSolid; pinceau $C0C0C0 bsSolid");
    EXPECT_EQ(appels[1].Description(), "Rectangle [0,0,210,297]; stylo $000000 1 psSolid; pinceau $FFFFFF bsSolid");
    // One pixel per millimetre, the page corner at the picture's corner.
    TParamCanvas attendu = ParamCanvasApercuFolio(1.0, clSilver, clTeal, TOptionJonction{true, 1.5});
    EXPECT_EQ(ParamCanvas, attendu);
    // With one pixel per millimetre, unit 500 minus this shift of 4 gives pixel 1.
    EXPECT_EQ(ParamCanvas.DecalageX, -4);
    EXPECT_EQ(ParamCanvas.Sortie, scApercu);
    EXPECT_EQ(ParamSymbole, (TParamSymbole{clOlive, clRed, false}));
    // A sheet of notes only: its frames and nothing of the note.
    EXPECT_GT(appels.size(), 10u);
    for (const TAppelCanvas& a : appels)
        EXPECT_NE(Etiquette(a), E(kNote));
    // The frame lines lie inside the page: (500, 500) is pixel (1, 1).
    const auto lignes = C.Appels(gaLigne);
    ASSERT_FALSE(lignes.empty());
    for (const TAppelCanvas& a : lignes)
        for (TPoint p : a.Points) {
            EXPECT_GE(p.X, 0);
            EXPECT_LE(p.X, 210);
            EXPECT_LE(p.Y, 297);
        }
}

TEST_F(DessinFolio, ApercuDansUneImage)
{
    TSchema s;
    TFolio* f = FolioAvecCadre(s, QStringLiteral("Paysage"));
    // The page is made landscape and the frame bands are computed again for the new size.
    TPage page = f->Page();
    page.X = 29700;
    page.Y = 21000;
    page.Orientation = poLandscape;
    f->AffecterDimPage(page);
    f->CalculerCadreRepere();
    s.ListF.Add(new TFilBus(TPoint(4400, 10400), TPoint(24400, 10400), bus, 0));
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);

    // A landscape page in a tall picture: fitted by width, 210 x 148.
    QImage image(210, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    DessinerApercuFolio(s, r, option, 0, image);
    EXPECT_EQ(ParamCanvas.CouleurFond, clWhite);
    // 210 pixels over 29700 hundredths of a millimetre, about 0.707 pixel per millimetre.
    EXPECT_DOUBLE_EQ(ParamCanvas.Zoom, 210 * 100.0 / 29700);
    EXPECT_EQ(image.pixel(100, 300), qRgb(192, 192, 192));  // below the page
    EXPECT_EQ(image.pixel(209, 399), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));          // page outline
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));  // inside the page
    // The bus across the middle of the page, in its option colour.
    const int y = qRound((10400 - 400) * 210.0 / 29700);
    bool bus = false;
    for (int dy = -1; dy <= 1; ++dy)
        bus = bus || image.pixel(100, y + dy) == qRgb(0x80, 0, 0);
    EXPECT_TRUE(bus);
}
