/*
 * Builds a two-sheet schematic in memory and renders it offscreen. Free helpers and the chained
 * Fabrique builder add symbols, wires, junctions, labels, bus entries, texts and drawings, each
 * tagged with a sheet index. The fixture resets the global Options and fills the document in
 * SetUp. The PNG test draws each sheet preview into an image and samples pixels, draws fitted
 * symbol previews, and compares the document's written lines before and after to show drawing
 * leaves it unchanged. The PDF test writes one page per sheet through DessinerFolio, then scans
 * the raw file for page objects and MediaBox sizes and reads the canvas parameters left by the
 * last pass.
 */
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/stringlistfile.h"
#include "model/canvaspainter.h"
#include "model/contour.h"
#include "model/paramcanvas.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/etatprogramme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A two-sheet document built in memory, with an object of every kind that a
// sheet draws, rendered offscreen as the sheet previews draw it (one PNG per
// sheet) and as a PDF file of two pages. The pictures are kept in the
// temporary folder (rendu_folio1.png, rendu_folio2.png, rendu.pdf) to be
// looked at.

namespace {

// Starts from PoliceDefaut, so every font field not overwritten here (all but name, height,
// colour, style and angle) keeps its default value.
TPolice Police(int haut, TColor couleur = clBlack, TFontStyles style = 0, int angle = 0)
{
    TPolice p = PoliceDefaut;
    p.Nom = QStringLiteral("Arial");
    p.Haut = haut;
    p.Color = couleur;
    p.Style = style;
    p.Angle = angle;
    return p;
}

// Gathers outline colour and width, line pattern, fill pattern and fill colour. With the defaults
// the outline is solid and bsClear gives no fill, so couleurFond only matters when a fill pattern
// is passed.
TTraitStyle Trait(TColor couleur, int largeur, TStyloStyle ligne = pSolid, TBrushStyle fond = bsClear,
                  TColor couleurFond = clWhite)
{
    TTraitStyle s;
    s.ColorT = couleur;
    s.Width = largeur;
    s.StyleL = ligne;
    s.BrushInt = fond;
    s.ColorInt = couleurFond;
    return s;
}

/// Builds a symbol: a body of contours, pins on its sides, two fields.
class Fabrique
{
public:
    // The symbol stays owned by the unique_ptr until Placer hands it to the document, so a builder
    // dropped without Placer deletes its symbol; the folio index is only applied in Placer.
    Fabrique(TSchema& s, int folio) : FSchema(s), FFolio(folio), S(std::make_unique<TSymbole>()) {}

    // Draws the body outline as four segments around the box and stores the box in FCorps, which
    // Broche and Champs read, so call it before them. The symbol origin becomes the box minimum,
    // the corner with Xmin and Ymin.
    Fabrique& Corps(TTaille b, TColor couleur = 0x800000)
    {
        FCorps = b;
        Segment(TPoint(b.Xmin, b.Ymin), TPoint(b.Xmax, b.Ymin), couleur);
        Segment(TPoint(b.Xmax, b.Ymin), TPoint(b.Xmax, b.Ymax), couleur);
        Segment(TPoint(b.Xmax, b.Ymax), TPoint(b.Xmin, b.Ymax), couleur);
        Segment(TPoint(b.Xmin, b.Ymax), TPoint(b.Xmin, b.Ymin), couleur);
        S->Origine = b.Min();
        return *this;
    }
    Fabrique& Segment(TPoint a, TPoint b, TColor couleur = 0x800000, int largeur = 25)
    {
        // Each contour is allocated here and added to LCo, which holds it from then on; contours
        // default to width 25.
        auto* c = new TContour(a, b, couleur);
        c->Width = largeur;
        S->LCo.Add(c);
        return *this;
    }
    /// A pin on the left (gauche), right (droite), top (haut) or bottom (bas)
    /// of the body, 4 mm long, at coordinate v along that side.
    Fabrique& Broche(TSens sens, int v, const char* num, const char* nom, TGenreBroche genre = TGenreBroche::simpl,
                     TTypeBrocheF typeF = entree)
    {
        // FCorps is read by reference, so the body must already be set, either by Corps or by
        // assigning FCorps directly as the capacitor and LED do.
        const TTaille& b = FCorps;
        TPoint pos, posNom, posNum;
        switch (sens) {
        case gauche:
            // The pin end lies 400 outside the side, matching the length 400 given to TBroche. The
            // name goes inside the body and the number outside, above the pin. Example: left pin
            // at v = 6400 on a body with Xmin = 7000 gives end (6600, 6400), name (7100, 6270),
            // number (6700, 6120).
            pos = TPoint(b.Xmin - 400, v);
            posNom = TPoint(b.Xmin + 100, v - 130);
            posNum = TPoint(b.Xmin - 300, v - 280);
            break;
        case droite:
            pos = TPoint(b.Xmax + 400, v);
            posNom = TPoint(b.Xmax - 100, v - 130);
            posNum = TPoint(b.Xmax + 100, v - 280);
            break;
        case haut:
            pos = TPoint(v, b.Ymin - 400);
            posNom = TPoint(v, b.Ymin + 80);
            posNum = TPoint(v + 60, b.Ymin - 330);
            break;
        // Every direction other than gauche, droite and haut, in practice bas, puts the pin below
        // the body.
        default:
            pos = TPoint(v, b.Ymax + 400);
            posNom = TPoint(v, b.Ymax - 330);
            posNum = TPoint(v + 60, b.Ymax + 80);
            break;
        }
        auto* br = new TBroche(QString::fromUtf8(num), pos, posNom, posNum, genre, sens, QString::fromUtf8(nom), 400,
                               typeF, eNone, tNone, prNone);
        br->PoliceNom = Police(250, clBlack);
        br->PoliceNum = Police(200, 0x404040);
        S->LBr.Add(br);
        return *this;
    }
    Fabrique& Champs(const char* nom, const char* valeur)
    {
        // Field 1 takes the reference and field 2 the value, placed 700 and 380 above the body's
        // top edge. Fields 3 to 8 and the location are hidden, so only these two show.
        S->Champ[1].Text = QString::fromUtf8(nom);
        S->Champ[1].Pos = TPoint(FCorps.Xmin, FCorps.Ymin - 700);
        S->Champ[1].Police = Police(300, 0x000080, fsBold);
        S->Champ[1].Visible = true;
        S->Champ[2].Text = QString::fromUtf8(valeur);
        S->Champ[2].Pos = TPoint(FCorps.Xmin, FCorps.Ymin - 380);
        S->Champ[2].Police = Police(250, clBlack);
        S->Champ[2].Visible = true;
        for (int i = 3; i <= 8; ++i)
            S->Champ[i].Visible = false;
        S->VueArmoireModif().Localisation.Visible = false;
        return *this;
    }
    TSymbole* Placer()
    {
        // The folio is set before release. After release S is null, so the builder must not be
        // used again, and the returned pointer is owned by ListS.
        S->SetFolio(FFolio);
        TSymbole* s = S.release();
        FSchema.ListS.Add(s);
        return s;
    }

    TSchema& FSchema;
    int FFolio;
    std::unique_ptr<TSymbole> S;
    TTaille FCorps;
};

void Fil(TSchema& s, int f, std::initializer_list<TPoint> points, TTipeBusFil tipe = fil)
{
    // Produces one TFilBus per consecutive pair of points: n points give n - 1 segments, and a
    // single point gives none. The four-point ground wire on sheet 1 becomes three segments.
    const TPoint* p = points.begin();
    for (size_t i = 1; i < points.size(); ++i)
        s.ListF.Add(new TFilBus(p[i - 1], p[i], tipe, f));
}

void Jonction(TSchema& s, int f, TPoint p)
{
    auto* j = new TJonction(p);
    j->SetFolio(f);
    s.ListJ.Add(j);
}

void Label(TSchema& s, int f, TPoint p, const char* texte, TTypeLabel tipe, TColor couleur = 0x006000)
{
    // The label is created with size 300; only its font colour is changed afterwards.
    auto* l = new TLabele(p, QString::fromUtf8(texte), tipe, 300);
    l->Police.Color = couleur;
    l->SetFolio(f);
    s.ListLa.Add(l);
}

void Entree(TSchema& s, int f, TPoint a1, TPoint a2, TSens sens, const char* texte)
{
    auto* e = new TEntreBus(a1, a2, QString::fromUtf8(texte), 2);
    // The direction is set first because AjusterOrientationPolice adjusts the font orientation
    // from it. The font is then replaced while keeping the angle that call produced.
    e->Sens = sens;
    e->AjusterOrientationPolice();
    e->Police = Police(250, 0x800000, 0, e->Police.Angle);
    e->SetFolio(f);
    s.ListE.Add(e);
}

void Texte(TSchema& s, int f, TPoint p, const char* texte, const TPolice& police, int align = AlignGauche)
{
    s.ListT.Add(new TTexte(f, p, QString::fromUtf8(texte), QString(), align, police));
}

/// Frames on all four sides and a title block in the bottom right corner of
/// the drawing area.
TFolio* Feuille(TSchema& s, const QString& nom, bool paysage, const QString& logo)
{
    // The new sheet's index is the count before it is added, so the first sheet gets index 0 and
    // number text "01", the second index 1 and "02".
    const int n = s.ListFo.Count();
    auto* f = new TFolio(nom, QStringLiteral("0%1").arg(n + 1), n, 2);
    // For landscape the page size is reassigned first, and the working area and frame are computed
    // only after the page size is final.
    if (paysage) {
        f->Orientation = poLandscape;
        f->AffecterDimPage();
    }
    f->CalculerDimTravail();
    f->CalculerCadreRepere();
    s.ListFo.Add(f);

    const TPoint bd = f->PosOrigineCadreBD();
    const int x0 = bd.X - 10000, y0 = bd.Y - 3000;
    f->LCartoucheDst.Add(new TDessinDsT(n, dst_rect, TPoint(x0, y0), bd, Trait(clBlack, 30)));
    f->LCartoucheDst.Add(
        new TDessinDsT(n, dst_lign, TPoint(x0, y0 + 1300), TPoint(bd.X, y0 + 1300), Trait(clBlack, 10)));
    f->LCartoucheDst.Add(
        new TDessinDsT(n, dst_lign, TPoint(x0 + 3000, y0), TPoint(x0 + 3000, bd.Y), Trait(clBlack, 10)));
    f->LCartoucheDst.Add(
        new TDessinDsT(n, dst_lign, TPoint(x0 + 3000, y0 + 2200), TPoint(bd.X, y0 + 2200), Trait(clBlack, 10)));
    // Each title-block text carries a label (libelle) naming the entry alongside its displayed
    // value.
    auto texte = [&](TPoint p, const QString& t, const char* libelle, const TPolice& police) {
        f->LCartoucheTex.Add(new TTexte(n, p, t, QString::fromUtf8(libelle), 0, police));
    };
    texte(TPoint(x0 + 3300, y0 + 200), QStringLiteral("Ferolane Électronique"), "Société", Police(400, clNavy, fsBold));
    texte(TPoint(x0 + 3300, y0 + 1500), nom, "Titre", Police(350, clBlack, fsBold));
    texte(TPoint(x0 + 3300, y0 + 2400), QStringLiteral("12/03/2026"), "Date", Police(250));
    texte(TPoint(x0 + 6500, y0 + 2400), f->TextePublic_DV(), "Folio", Police(250));
    texte(TPoint(x0 + 200, y0 + 2400), f->TexteDimension(38) + QStringLiteral(" ") + TexteOrientation(f->Orientation),
          "Format", Police(250));
    // Its attribute is set to atInvisible_C, and its own text marks it as one the drawing should
    // leave out.
    auto* invisible = new TTexte(n, TPoint(x0 + 200, y0 + 1500), QStringLiteral("NE PAS AFFICHER"), QString(), 0,
                                 Police(400, clRed));
    invisible->Attribut.Valeur = atInvisible_C;
    f->LCartoucheTex.Add(invisible);
    auto* l = new TLogoDV(2600, 1100, logo, n);
    l->Pos = TPoint(x0 + 200, y0 + 100);
    f->LCartoucheLog.Add(l);
    return f;
}

/// A picture file: a colour gradient with a caption.
QString Image(const QString& dossier, const char* nom, const char* legende, QColor c1, QColor c2)
{
    // Fills a 260 by 110 image with a diagonal gradient from c1 to c2 and writes the caption in
    // bold white at the centre. QImage::save picks the format from the extension in nom, so
    // "logo.png" and "photo.jpg" give PNG and JPEG. A failed save is only reported by EXPECT_TRUE,
    // and the path is still returned.
    QImage i(260, 110, QImage::Format_RGB32);
    QPainter p(&i);
    QLinearGradient g(0, 0, 260, 110);
    g.setColorAt(0, c1);
    g.setColorAt(1, c2);
    p.fillRect(i.rect(), g);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(i.rect(), Qt::AlignCenter, QString::fromUtf8(legende));
    p.end();
    const QString chemin = QDir(dossier).filePath(QString::fromUtf8(nom));
    EXPECT_TRUE(i.save(chemin));
    return chemin;
}

const QStringList SvgDiode{"<svg xmlns='http://www.w3.org/2000/svg' width='40' height='24' viewBox='0 0 40 24'>",
                           "<polygon points='8,4 8,20 24,12' fill='#f05050' stroke='#800000' stroke-width='1.5'/>",
                           "<line x1='24' y1='4' x2='24' y2='20' stroke='#800000' stroke-width='2'/>",
                           "<path d='M27,7 l7,-6 M31,10 l7,-6' stroke='#e0a000' stroke-width='1.8' fill='none'/>",
                           "</svg>"};

/// Sheet 1: a 5 V supply on a landscape page.
void RemplirAlimentation(TSchema& s, const QString& photo)
{
    // Sheet index 0, matching the first sheet added by RemplirSchema.
    const int f = 0;
    Fabrique(s, f)
        .Corps(TTaille(3000, 6000, 4200, 7600))
        .Broche(droite, 6400, "1", "+")
        .Broche(droite, 7200, "2", "-")
        .Champs("J1", "Entrée 12 V")
        .Placer();
    // A capacitor: two plates between a top and a bottom pin.
    auto condensateur = [&](int x, const char* nom, const char* valeur) {
        // FCorps is assigned directly instead of calling Corps, so no outline is drawn and the
        // origin is not set from the box. Only the two plates, 200 apart, are drawn, with width
        // 40.
        Fabrique c(s, f);
        c.FCorps = TTaille(x - 400, 7200, x + 400, 7400);
        c.Segment(TPoint(x - 400, 7200), TPoint(x + 400, 7200), 0x800000, 40);
        c.Segment(TPoint(x - 400, 7400), TPoint(x + 400, 7400), 0x800000, 40);
        c.Broche(haut, x, "1", "");
        c.Broche(bas, x, "2", "");
        // Both fields are replaced whole, so their positions sit to the right of the capacitor
        // instead of above the body as Champs would place them.
        c.S->Champ[1] = TChamp{QString::fromUtf8(nom), TPoint(x + 500, 6900), true, Police(300, 0x000080, fsBold), 0};
        c.S->Champ[2] = TChamp{QString::fromUtf8(valeur), TPoint(x + 500, 7350), true, Police(250), 0};
        c.S->Divers.AfficherNumeroBroche = false;
        c.S->Divers.AfficherNomBroche = false;
        c.Placer();
    };
    condensateur(6200, "C1", "100 µF");
    condensateur(12000, "C2", "10 µF");
    Fabrique(s, f)
        .Corps(TTaille(7000, 5800, 10200, 7800))
        .Broche(gauche, 6400, "1", "IN")
        .Broche(droite, 6400, "3", "OUT")
        .Broche(bas, 8600, "2", "GND")
        .Champs("U1", "7805")
        .Placer();

    // Wire ends meet pin ends. J1's right pins end at 4200 + 400 = 4600, U1's IN at 7000 - 400 =
    // 6600, OUT at 10200 + 400 = 10600 and GND at y = 7800 + 400 = 8200. The capacitor pins end at
    // 7200 - 400 = 6800 and 7400 + 400 = 7800.
    Fil(s, f, {TPoint(4600, 6400), TPoint(6600, 6400)});
    Fil(s, f, {TPoint(6200, 6400), TPoint(6200, 6800)});
    Fil(s, f, {TPoint(10600, 6400), TPoint(14000, 6400)});
    Fil(s, f, {TPoint(12000, 6400), TPoint(12000, 6800)});
    Fil(s, f, {TPoint(4600, 7200), TPoint(5000, 7200), TPoint(5000, 9000), TPoint(13000, 9000)});
    Fil(s, f, {TPoint(6200, 7800), TPoint(6200, 9000)});
    Fil(s, f, {TPoint(8600, 8200), TPoint(8600, 9000)});
    Fil(s, f, {TPoint(12000, 7800), TPoint(12000, 9000)});
    // Junctions sit where a vertical wire tees into a horizontal one, for example at C1's branch
    // (6200, 6400).
    for (TPoint p :
         {TPoint(6200, 6400), TPoint(12000, 6400), TPoint(6200, 9000), TPoint(8600, 9000), TPoint(12000, 9000)})
        Jonction(s, f, p);
    Label(s, f, TPoint(14000, 6400), "+5V", la_siD);
    Label(s, f, TPoint(9400, 9000), "GND", la_sim);
    Label(s, f, TPoint(13000, 9000), "0V", la_E_D);

    // A data bus with four entries coming down from wires.
    Fil(s, f, {TPoint(4000, 12000), TPoint(16000, 12000)}, bus);
    // For i = 0 to 3, x is 6000, 7600, 9200 and 10800. Each wire stops at y = 11000, where its
    // entry starts, and the entry ends on the bus at y = 12000, shifted 100 in x.
    for (int i = 0; i < 4; ++i) {
        const int x = 6000 + i * 1600;
        Fil(s, f, {TPoint(x, 10200), TPoint(x, 11000)});
        // The QByteArray from toUtf8 lives until the end of the full expression, so the constData
        // pointer stays valid during the call, and Entree converts it back into a QString.
        Entree(s, f, TPoint(x, 11000), TPoint(x + 100, 12000), bas, QStringLiteral("D%1").arg(i).toUtf8().constData());
    }
    Label(s, f, TPoint(16000, 12000), "DATA[0..3]", la_ESG, 0x800000);

    Texte(s, f, TPoint(2000, 2000), "Alimentation régulée 5 V", Police(600, clBlack, fsBold | fsUnderline));
    Texte(s, f, TPoint(16500, 5000), "Sortie 1 A max.", Police(350, clBlue, 0, 90));
    TTraitStyle pointille = Trait(clBlue, 15);
    // StyleR is set after Trait builds the style, since Trait leaves that field at its default.
    pointille.StyleR = psDot;
    s.ListDst.Add(new TDessinDsT(f, dst_recA, TPoint(5400, 5000), TPoint(13400, 9600), pointille));
    s.ListDst.Add(new TDessinDsT(f, dst_cerc, TPoint(18000, 9000), TPoint(21000, 12000),
                                 Trait(clPurple, 30, pSolid, bsDiagCross, clPurple)));
    auto* tension = new TDessinDaT(f);
    tension->Tipe = dat_flV;
    tension->A1 = TPoint(14800, 9000);
    tension->A2 = TPoint(14800, 6600);
    tension->Style = Trait(clRed, 20);
    tension->Text = QStringLiteral("U = 5 V");
    tension->Police = Police(300, clRed);
    // The text position is computed only after type, points, text and font are set.
    tension->PositionnerTexteInitial(true);
    s.ListDat.Add(tension);
    auto* fonction = new TDessinDaT(f);
    fonction->Tipe = dat_fct;
    fonction->A1 = TPoint(18000, 13500);
    fonction->A2 = TPoint(24000, 16000);
    fonction->Style = Trait(clNavy, 30, pSolid, bsSolid, RGBCouleur(255, 255, 200));
    fonction->Text = QStringLiteral("Microcontrôleur");
    fonction->Police = Police(450, clNavy, fsBold);
    fonction->PositionnerTexteInitial(false);
    s.ListDat.Add(fonction);
    auto* cote = new TDessinDaT(f);
    cote->Tipe = dat_flCs;
    cote->A1 = TPoint(7000, 4600);
    cote->A2 = TPoint(10200, 4600);
    cote->Style = Trait(clBlack, 10);
    cote->Police = Police(250);
    // The dimension is synchronised before its text is positioned, and the text placement comes
    // last.
    cote->SynchroniserCotation(1);
    cote->PositionnerTexteInitial(true);
    s.ListDat.Add(cote);
    auto* courbe = new TDessinCourbe(f, TPoint(16000, 12000), TPoint(18000, 14700));
    // The control points cross over, with Pc1 level with the start and Pc2 level with the end,
    // which gives an S-shaped curve ending in an arrow-tipped end.
    courbe->Pc1 = TPoint(17500, 12000);
    courbe->Pc2 = TPoint(16500, 14700);
    courbe->Color = clGreen;
    courbe->Width = 25;
    courbe->Extrem2 = TCourbeExtremite{beFleche02, 150};
    s.ListDcb.Add(courbe);
    auto* zone = new TZoneTexte(f);
    zone->Pos = TPoint(2000, 14000);
    zone->Police = Police(300, 0x404040, fsItalic);
    zone->Line = QStringList{QStringLiteral("Notes :"), QStringLiteral("- C1, C2 : condensateurs chimiques 25 V"),
                             QStringLiteral("- U1 monté sur radiateur")};
    s.ListZt.Add(zone);
    auto* image = new TLogoDV(5200, 2200, photo, f);
    image->Pos = TPoint(21000, 3000);
    s.ListLo.Add(image);
}

/// Sheet 2: control logic on a portrait page.
void RemplirCommande(TSchema& s)
{
    // Sheet index 1, the second sheet.
    const int f = 1;
    // A relay coil, master of three contacts, two of them placed.
    Fabrique k(s, f);
    k.Corps(TTaille(3000, 5000, 4200, 6200));
    // An extra segment joins two opposite corners of the coil body.
    k.Segment(TPoint(3000, 6200), TPoint(4200, 5000));
    k.Broche(haut, 3600, "A1", "");
    k.Broche(bas, 3600, "A2", "");
    k.Champs("K1", "Relais 24 V");
    k.S->Champ[1].Pos = TPoint(4400, 4100);
    k.S->Champ[2].Pos = TPoint(4400, 4450);
    k.S->Divers.AfficherNomBroche = false;
    TSymbole* relais = k.Placer();
    // The master's cross-reference settings are all set before AffecterNbX is called.
    relais->RefCroiseModif().Nature = nMaitre;
    relais->RefCroiseModif().Affichage = aTableau;
    relais->RefCroiseModif().Tableau.Pos = TPoint(3600, 7200);
    relais->RefCroiseModif().Tableau.Police = Police(220);
    relais->RefCroiseModif().Tableau.Trait = Trait(clBlack, 10);
    relais->RefCroiseModif().AffecterNbX();
    // Each tuple gives the free flag, the NO or NC kind and the position text of one slave entry.
    // The last entry is marked free, and each entry is added to the relay's LRe list.
    for (auto [libre, sens, position] : {std::tuple{false, pNO, "2.B3"}, std::tuple{false, pNC, "2.D3"},
                                         std::tuple{false, pNO, "3.A1"}, std::tuple{true, pNO, "libre"}}) {
        auto* r = new TRefCroise();
        r->Libre = libre;
        r->Esclave.TypNoNc = sens;
        r->Esclave.Position = QString::fromUtf8(position);
        relais->LRe.Add(r);
    }

    // A NAND gate: an "&" pictogram, a clock input, a negated output.
    Fabrique u(s, f);
    // The gate pins use distinct kinds: clock on CLK, negated output on Q, and the supply kind on
    // VCC.
    u.Corps(TTaille(8000, 4000, 10000, 6400));
    u.Broche(gauche, 4800, "1", "D");
    u.Broche(gauche, 5600, "2", "CLK", TGenreBroche::clock);
    u.Broche(droite, 5200, "3", "Q", TGenreBroche::negat, sortie);
    u.Broche(haut, 9000, "14", "VCC", TGenreBroche::alim);
    u.Champs("U2", "74HC74");
    u.S->LMd.Add(new TMiniDessin(mdTexte, TPoint(8800, 4200), TPoint(500, 500), QStringLiteral("&")));
    u.S->LMd.Add(new TMiniDessin(mdTrigger, TPoint(9300, 4300), TPoint(400, 400), QString()));
    u.S->LMd.Add(new TMiniDessin(md3etat, TPoint(9300, 5800), TPoint(400, 400), QString()));
    u.Placer();

    // A LED drawn by its SVG picture.
    Fabrique d(s, f);
    // FCorps is set directly, so no outline is drawn. The SVG box matches it exactly: position
    // (12000, 4600), width 14000 - 12000 = 2000, height 5800 - 4600 = 1200.
    d.FCorps = TTaille(12000, 4600, 14000, 5800);
    d.Broche(gauche, 5200, "1", "A");
    d.Broche(droite, 5200, "2", "K");
    d.Champs("D1", "LED rouge");
    d.S->Divers.AfficherNomBroche = false;
    d.S->ImageSVG.Present = true;
    d.S->ImageSVG.Pos = TPoint(12000, 4600);
    d.S->ImageSVG.L = 2000;
    d.S->ImageSVG.H = 1200;
    d.S->ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(SvgDiode);
    d.Placer();

    // Joins U2's Q pin end, at 10000 + 400 = 10400, to the LED anode end, at 12000 - 400 = 11600.
    // The next wire runs from the relay's A1 end at y = 5000 - 400 = 4600 to U2's D input at 7600.
    Fil(s, f, {TPoint(10400, 5200), TPoint(11600, 5200)});
    Fil(s, f, {TPoint(3600, 4600), TPoint(3600, 3600), TPoint(7000, 3600), TPoint(7000, 4800), TPoint(7600, 4800)});
    Fil(s, f, {TPoint(3600, 6600), TPoint(3600, 6800)});
    Fil(s, f, {TPoint(6000, 5600), TPoint(7600, 5600)});
    Fil(s, f, {TPoint(14400, 5200), TPoint(16000, 5200)});
    Fil(s, f, {TPoint(11000, 5200), TPoint(11000, 7000), TPoint(13000, 7000)});
    Jonction(s, f, TPoint(11000, 5200));
    Jonction(s, f, TPoint(7000, 3600));
    Fil(s, f, {TPoint(7000, 2800), TPoint(7000, 3600)});
    Label(s, f, TPoint(6000, 5600), "CLK", la_S_G);
    Label(s, f, TPoint(13000, 7000), "SORTIE", la_E_D);
    Label(s, f, TPoint(16000, 5200), "LED", la_siD);
    Label(s, f, TPoint(7000, 2800), "SDA", la_ESD);
    Label(s, f, TPoint(11000, 8000), "RESET", la_siG);
    Fil(s, f, {TPoint(11000, 8000), TPoint(12000, 8000)});

    // A vertical bus fed from the left.
    Fil(s, f, {TPoint(15000, 9000), TPoint(15000, 15000)}, bus);
    // For i = 0 to 3, y is 10000, 11200, 12400 and 13600. Each feeder wire ends at x = 14000, and
    // its entry runs to the vertical bus at x = 15000.
    for (int i = 0; i < 4; ++i) {
        const int y = 10000 + i * 1200;
        Fil(s, f, {TPoint(12600, y), TPoint(14000, y)});
        Entree(s, f, TPoint(14000, y), TPoint(15000, y + 100), droite,
               QStringLiteral("A%1").arg(i).toUtf8().constData());
        Label(s, f, TPoint(12600, y), QStringLiteral("A%1").arg(i).toUtf8().constData(), la_S_D);
    }
    // The bus splits at its lower end into two branches, one right and one down, and a junction
    // marks the split.
    Jonction(s, f, TPoint(15000, 15000));
    Fil(s, f, {TPoint(15000, 15000), TPoint(17000, 15000)}, bus);
    Fil(s, f, {TPoint(15000, 15000), TPoint(15000, 16000)}, bus);

    Texte(s, f, TPoint(2000, 2000), "Commande du relais", Police(600, clBlack, fsBold));
    Texte(s, f, TPoint(10000, 18000), "Texte centré", Police(400, clMaroon, fsItalic), AlignCentre);
    s.ListDst.Add(new TDessinDsT(f, dst_rect, TPoint(2000, 17000), TPoint(7000, 20000),
                                 Trait(clTeal, 20, pDashDot, bsHorizontal, clTeal)));
    s.ListDst.Add(new TDessinDsT(f, dst_lign, TPoint(2000, 21000), TPoint(18000, 21000), Trait(clGreen, 30, pPoint1)));
    s.ListDst.Add(
        new TDessinDsT(f, dst_arcCam, TPoint(14000, 19000), TPoint(0, 270), Trait(clOlive, 20, pSolid, bsClear, 1500)));
    auto* courant = new TDessinDaT(f);
    courant->Tipe = dat_flI;
    courant->A1 = TPoint(16200, 5200);
    courant->A2 = TPoint(17400, 5200);
    courant->Style = Trait(clGreen, 20);
    courant->Text = QStringLiteral("I = 10 mA");
    courant->Police = Police(250, clGreen);
    // PosT is assigned after PositionnerTexteInitial, so this explicit position replaces the
    // computed one.
    courant->PositionnerTexteInitial(false);
    courant->PosT = TPoint(16200, 4500);
    s.ListDat.Add(courant);
    auto* courbe = new TDessinCourbe(f, TPoint(9000, 17000), TPoint(13000, 20000));
    courbe->Pc1 = TPoint(13000, 17000);
    courbe->Pc2 = TPoint(9000, 20000);
    courbe->Color = clFuchsia;
    courbe->Width = 30;
    s.ListDcb.Add(courbe);
    auto* zone = new TZoneTexte(f);
    zone->Pos = TPoint(2000, 22000);
    zone->Police = Police(300);
    zone->Line = QStringList{QStringLiteral("Le relais K1 commute la charge."),
                             QStringLiteral("Contacts : voir le tableau sous la bobine.")};
    s.ListZt.Add(zone);
    // Neither notes nor command lines are drawn.
    auto* note = new TZoneNote(f);
    note->Pos = TPoint(2000, 24000);
    note->Police = Police(500, clRed, fsBold);
    note->Line = QStringList{QStringLiteral("NOTE : NE DOIT PAS APPARAÎTRE")};
    s.ListZn.Add(note);
}

void RemplirSchema(TSchema& s, const QString& dossier)
{
    // The pictures are written first so their paths can be given to the logo and the photo. Both
    // sheets are added before filling, so indices 0 and 1 exist when objects are tagged with them.
    const QString logo = Image(dossier, "logo.png", "FEROLANE", QColor(20, 60, 160), QColor(40, 160, 220));
    const QString photo = Image(dossier, "photo.jpg", "Carte 5 V", QColor(30, 120, 40), QColor(200, 220, 60));
    Feuille(s, QStringLiteral("Alimentation"), true, logo);
    Feuille(s, QStringLiteral("Commande"), false, logo);
    RemplirAlimentation(s, photo);
    RemplirCommande(s);
}

QString CheminSortie(const char* nom)
{
    // Output goes to the system temporary folder, not the fixture's QTemporaryDir, which is
    // removed with the fixture, so the pictures remain to be viewed after the test.
    return QDir(QDir::tempPath()).filePath(QString::fromUtf8(nom));
}

/// Writes the document as printing to PDF does: one page per sheet in the
/// sheet's orientation, 10 pixels per millimetre, the page corner at the
/// page's origin.
void EcrirePDF(const TSchema& s, const QString& fichier)
{
    // Builds an A4 layout with no margins, in the orientation of sheet i.
    auto mise = [&](int i) {
        const bool paysage = s.ListFo.Folio(i)->Orientation == poLandscape;
        return QPageLayout(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF());
    };
    QPdfWriter pdf(fichier);
    // 254 dots per inch is 10 dots per millimetre (254 / 25.4), matching the 10 passed to
    // ParamCanvasPDF.
    pdf.setResolution(254);
    pdf.setTitle(QStringLiteral("Dravolin"));
    // The first page's layout is set before the painter begins. Later pages switch layout before
    // newPage, so each page takes its own sheet's orientation.
    pdf.setPageLayout(mise(0));
    QPainter painter(&pdf);
    TCanvasPainter canvas(painter);
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    for (int i = 0; i < s.ListFo.Count(); ++i) {
        if (i > 0) {
            pdf.setPageLayout(mise(i));
            pdf.newPage();
        }
        // Each sheet starts a fresh drawing pass with PDF canvas parameters and the print options,
        // and the symbol parameters are reassigned from the Options colours before DessinerFolio
        // draws sheet i.
        DebuterPasseDessin(
            ParamCanvasPDF(10, -40, -40, ngColor, Options.Impression, Options.Couleur[1], Options.Jonction.Impression));
        ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], false};
        DessinerFolio(s, r, option, i, canvas);
    }
    painter.end();
}

}  // namespace

class RenduSchema : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        // Options are reset before anything else because the PDF pass reads its colours and print
        // settings. A failing ASSERT here ends SetUp before the document is filled.
        InitOptions(Options);
        ASSERT_TRUE(FDossier.isValid());
        RemplirSchema(S, FDossier.path());
    }

    TSchema S;

private:
    // Holds the logo and photo files. It lives as long as the fixture, so their paths stay valid
    // throughout each test.
    QTemporaryDir FDossier;
};

TEST_F(RenduSchema, FoliosEnPNG)
{
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    // The document is written to lines before any drawing, to be compared at the end.
    const QStringList avant = [&] {
        TStringListFile l;
        S.EcrireLignes(l);
        return l.Lignes();
    }();

    // Four pixels per millimetre, the picture a little larger than the page.
    const struct
    {
        int folio;
        QSize taille;
        QSize page;
        const char* fichier;
    } sorties[] = {{0, QSize(1200, 840), QSize(1188, 840), "rendu_folio1.png"},
                   {1, QSize(840, 1200), QSize(840, 1188), "rendu_folio2.png"}};
    for (const auto& sortie : sorties) {
        QImage image(sortie.taille, QImage::Format_RGB32);
        // Black is used as the background, so a pixel the preview leaves unpainted fails both the
        // silver and the white checks.
        image.fill(Qt::black);
        DessinerApercuFolio(S, r, option, sortie.folio, image);
        // The zoom is read from the global ParamCanvas that the preview call leaves behind.
        EXPECT_DOUBLE_EQ(ParamCanvas.Zoom, 4.0) << sortie.fichier;
        ASSERT_TRUE(image.save(CheminSortie(sortie.fichier)));
        // Silver around the page, white inside it, the wire colour somewhere.
        EXPECT_EQ(image.pixel(sortie.taille.width() - 2, sortie.taille.height() - 2), qRgb(192, 192, 192));
        EXPECT_EQ(image.pixel(sortie.page.width() / 2, 30), qRgb(255, 255, 255));
        // Counts only pixels exactly equal to the given colour; anti-aliased edge pixels with
        // other values do not count, and 100 or fewer fails.
        int fil = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                fil += image.pixel(x, y) == qRgb(0x80, 0, 0x80);
        EXPECT_GT(fil, 100) << sortie.fichier;
    }

    // The fitted previews of the second sheet's symbols side by side; each
    // preview moves a copy of its symbol.
    TListObjet symboles;
    // Keeps only the symbols on sheet index 1: relay K1, gate U2 and LED D1, hence three.
    S.ListS.GarderSelonFolio(symboles, [] {
        TSetFolio f;
        InitSetFolio(1, f);
        return f;
    }());
    ASSERT_EQ(symboles.Count(), 3);
    QImage apercus(3 * 170, 150, QImage::Format_RGB32);
    apercus.fill(Qt::white);
    {
        // The block ends the canvas, so painting on the image is over before it is saved.
        TCanvasPainter canvas(&apercus);
        for (int i = 0; i < symboles.Count(); ++i) {
            TSymbole* sy = symboles.Objet<TSymbole>(i);
            // The value text is copied into the symbol's file name for the preview, then cleared
            // afterwards, before the document is written again.
            sy->Divers.Fichier.Fichier = sy->Champ[2].Text;
            canvas.Painter().save();
            // Each preview is shifted 170 pixels right inside its own save and restore pair, so
            // the translations do not add up from one symbol to the next.
            canvas.Painter().translate(i * 170, 0);
            DessinerSymboleApercu(canvas, *sy, TPoint(0, 14), TPoint(160, 130), TPoint(0, 6), true);
            canvas.Painter().restore();
        }
    }
    ASSERT_TRUE(apercus.save(CheminSortie("rendu_apercu_symboles.png")));
    for (int i = 0; i < symboles.Count(); ++i)
        symboles.Objet<TSymbole>(i)->Divers.Fichier.Fichier.clear();

    // Drawing changed nothing in the document.
    TStringListFile apres;
    S.EcrireLignes(apres);
    EXPECT_EQ(apres.Lignes(), avant);
}

TEST_F(RenduSchema, DocumentEnPDF)
{
    const QString fichier = CheminSortie("rendu.pdf");
    // Any file left from an earlier run is removed, so the checks below read only the file this
    // test writes.
    QFile::remove(fichier);
    EcrirePDF(S, fichier);

    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so binary streams cannot break the decoding and
    // keyword searches still find the ASCII PDF syntax.
    const QString pdf = QString::fromLatin1(f.readAll());
    ASSERT_TRUE(pdf.startsWith(QStringLiteral("%PDF-")));
    // One page object per sheet, each of the sheet's size in points: A4
    // landscape, then A4 portrait.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))), 2);
    QList<QSizeF> pages;
    auto it = QRegularExpression(
                  QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]"))
                  .globalMatch(pdf);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Width is x2 - x1 and height is y2 - y1 of the box. A4 is 841.89 by 595.28 points (297
        // and 210 mm at 72 points per inch).
        pages << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                        m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    ASSERT_EQ(pages.size(), 2);
    EXPECT_NEAR(pages[0].width(), 841.89, 1);
    EXPECT_NEAR(pages[0].height(), 595.28, 1);
    EXPECT_NEAR(pages[1].width(), 595.28, 1);
    EXPECT_NEAR(pages[1].height(), 841.89, 1);
    // The texts are PDF texts with the negated heights of the PDF pass.
    EXPECT_TRUE(ParamCanvas.HauteurNegative);
    EXPECT_EQ(ParamCanvas.Sortie, scPDF);
}
