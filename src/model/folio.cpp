/*
 * Models the sheets of a document and the list that holds them. A sheet keeps a page size in
 * hundredths of a millimetre, placed in document coordinates with its top-left corner at (400,
 * 400), plus printer margins, a frame surround and two reference bands: CH for top and bottom, CG
 * for left and right. CalculerCadreRepere turns these settings into the bands' lines and labels.
 * The title block lists of texts, drawings and logos carry a folio number, which SetOrdre keeps
 * equal to the sheet's order. Ecrire and Lire save and load one sheet as named sections of text
 * lines, and TListFolio applies these operations across the sheets by index.
 */
#include "model/folio.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/nombres.h"
#include "foundation/reel.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"
#include "foundation/textes.h"
#include "model/champsligne.h"
#include "model/policeabsente.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Section keywords shared by Ecrire and Lire; Ecrire writes them in this order and adds the last
// one only when asked.
const QString SectionAutre = QStringLiteral("#Autre");
const QString SectionCartoucheTexte = QStringLiteral("#CartoucheTexte");
const QString SectionCartoucheDessin = QStringLiteral("#CartoucheDessinDst");
const QString SectionCartoucheLogo = QStringLiteral("#CartoucheLogo");
const QString SectionVue = QStringLiteral("#VueFolio");
const QString SectionVerrou = QStringLiteral("#VerrouFolio");
const QString SectionFin = QStringLiteral("#FIN");

/// A real as the run time's general conversion writes it: at most 15
/// significant digits, fixed notation unless the exponent is below -5 or
/// from 15 on ("1E-6", "1E15"), with the user's decimal separator.
QString ReelGeneralEnTexte(double v)
{
    // Zero, NaN and infinities are all written as "0", so a non-finite zoom reads back as 0.
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Digits come with the decimal exponent of the first digit, which is why the integer part has
    // exposant + 1 digits below: 1234.5 has exponent 3 and trimmed digits "12345", giving "1234"
    // then the separator then "5".
    auto [chiffres, exposant] = ChiffresSignificatifs(v, 15);
    // Trailing zeros go but one digit stays: 100 trims to "1" with exponent 2, and the padding
    // branch below rebuilds "100".
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    const QChar sep = SeparateurDecimal();
    QString t = v < 0 ? QStringLiteral("-") : QString();
    const QString c = QString::fromStdString(chiffres);
    // Scientific form has one leading digit and an unpadded exponent: 0.00000015 has exponent -7
    // and gives "1", the separator, "5E-7".
    if (exposant < -5 || exposant >= 15) {
        t += c.left(1);
        if (c.size() > 1)
            t += sep + c.mid(1);
        return t + QStringLiteral("E") + QString::number(exposant);
    }
    // For 0.0025 the exponent is -3, so -exposant - 1 = 2 zeros go between "0," and the digits
    // "25".
    if (exposant < 0)
        return t + QStringLiteral("0") + sep + QString(-exposant - 1, u'0') + c;
    const int entiers = exposant + 1;
    if (c.size() <= entiers)
        return t + c + QString(entiers - c.size(), u'0');
    return t + c.left(entiers) + sep + c.mid(entiers);
}

// Walks backwards so FreeDelete never shifts an entry that is still to be visited; entries that
// are not TAvecFolio are kept.
template <class Liste>
void LibererSiAutreFolio(Liste& liste, int folio)
{
    for (int i = liste.Count() - 1; i >= 0; --i) {
        const auto* o = dynamic_cast<const TAvecFolio*>(liste[i]);
        if (o && o->GetFolio() != folio)
            liste.FreeDelete(i);
    }
}

}  // namespace

// A format outside the enumeration gives an empty name; LireEnTete can produce one because it
// keeps any low byte from the file.
QString TexteFormatPage(TDimFormat ADimFormat)
{
    switch (ADimFormat) {
    case ftA4:
        return QStringLiteral("A4");
    case ftA3:
        return QStringLiteral("A3");
    case ftPerso:
        return QStringLiteral("Personnel");
    case ftA2:
        return QStringLiteral("A2");
    case ftA1:
        return QStringLiteral("A1");
    case ftA0:
        return QStringLiteral("A0");
    case ftUSlettre:
        return QStringLiteral("Lettre US");
    case ftUSlegal:
        return QStringLiteral("Légal US");
    case ftUSExecutif:
        return QStringLiteral("Exécutif US");
    }
    return QString();
}

QString TexteOrientation(TPrinterOrientation AOrientation)
{
    switch (AOrientation) {
    case poPortrait:
        return QStringLiteral("Portrait");
    case poLandscape:
        return QStringLiteral("Paysage");
    }
    return QString();
}

// Portrait width and height in hundredths of a millimetre (A4 is 210 x 297 mm); ftPerso gives (0,
// 0), which AffecterDimPage takes to mean the size is set elsewhere.
TPoint DimensionFormat(TDimFormat ADimFormat)
{
    switch (ADimFormat) {
    case ftA4:
        return {21000, 29700};
    case ftA3:
        return {29700, 42000};
    case ftPerso:
        return {0, 0};
    case ftA2:
        return {42000, 59400};
    case ftA1:
        return {59400, 84000};
    case ftA0:
        return {84000, 118800};
    case ftUSlettre:
        return {21590, 27940};
    case ftUSlegal:
        return {21590, 35560};
    case ftUSExecutif:
        return {18420, 26670};
    }
    return {0, 0};
}

// Labels for the codes 0 to 2; any other code gives an empty string.
QString TexteCleFolio(int ACode)
{
    switch (ACode) {
    case 0:
        return QStringLiteral("Ordre");
    case 1:
        return QStringLiteral("Nom");
    case 2:
        return QStringLiteral("Numéro");
    default:
        return QString();
    }
}

// ---- construction -----------------------------------------------------------

TFolio::TFolio() = default;

// The steps are ordered: AffecterDimPage needs DimFormat and Orientation, and CalculerDimTravail
// needs the page and the four margins. The bands' lines are not built here; CalculerCadreRepere
// does that.
TFolio::TFolio(const QString& ANom, const QString& ANumero, int AOrdre, int AModele) : Nom(ANom), Numero(ANumero)
{
    DimFormat = ftA4;
    Orientation = poPortrait;
    AffecterDimPage();
    LireMargesImprimante(MargeH, MargeB, MargeD, MargeG, false);
    FOrdre = AOrdre;
    Modele = AModele;
    ModelePerso = false;
    InitCadreRepere();
    Vue.Index = 0;
    Vue.Act = VueDefaut;
    // Vue.Old is used from index 1 to 3 throughout, never index 0.
    for (int i = 1; i <= 3; ++i)
        Vue.Old[i] = VueDefaut;
    CalculerDimTravail();
    ChangerVerrouRapide(false);
}

TFolio::~TFolio() = default;

// The order is also the folio number that every title block and band object carries, so those
// objects are relabelled first and then title block objects still bearing another number are
// freed.
void TFolio::SetOrdre(int ANewOrdre)
{
    FOrdre = ANewOrdre;
    ChangerTousDeFolio(ANewOrdre);
    NettoyerCartouche();
}

// Relabels all five object lists: the three title block lists and the text and drawing lists of
// both bands.
void TFolio::ChangerTousDeFolio(int ANewFolio)
{
    LCartoucheTex.ChangerTousDeFolio(ANewFolio);
    LCartoucheDst.ChangerTousDeFolio(ANewFolio);
    LCartoucheLog.ChangerTousDeFolio(ANewFolio);
    for (TCadreRepere* c : {&CH, &CG}) {
        c->LTex.ChangerTousDeFolio(ANewFolio);
        c->LDst.ChangerTousDeFolio(ANewFolio);
    }
}

// ---- page and geometry --------------------------------------------------------

void TFolio::AffecterDimPage(const TPage& APage)
{
    // DimTravail is not recomputed here; callers need CalculerDimTravail after this.
    DimPage = TPoint(APage.X, APage.Y);
    MargeH = APage.mH;
    MargeB = APage.mB;
    MargeD = APage.mD;
    MargeG = APage.mG;
    Orientation = APage.Orientation;
}

// Landscape swaps the sides, so A4 becomes 29700 x 21000. A custom format leaves DimPage as it
// was, and the margins are not touched.
void TFolio::AffecterDimPage()
{
    const TPoint d = DimensionFormat(DimFormat);
    if (d == TPoint(0, 0))
        return;  // a custom page: its size is set by the caller
    DimPage = Orientation == poLandscape ? TPoint(d.Y, d.X) : d;
}

TPage TFolio::Page() const
{
    TPage p;
    p.X = DimPage.X;
    p.Y = DimPage.Y;
    p.mH = MargeH;
    p.mB = MargeB;
    p.mD = MargeD;
    p.mG = MargeG;
    p.Orientation = Orientation;
    return p;
}

void TFolio::CalculerDimTravail()
{
    // The working area is the page less its margins, for example 21000 - 500 - 500 = 20000 for an
    // A4 portrait width with side margins of 500.
    DimTravail = TPoint(SubChk(SubChk(DimPage.X, MargeD), MargeG), SubChk(SubChk(DimPage.Y, MargeH), MargeB));
}

void TFolio::InitCadreRepere()
{
    // A surround of 500 on every side (5 mm) with the frame drawn.
    AutourHaut = 500;
    AutourBas = 500;
    AutourDroit = 500;
    AutourGauche = 500;
    Encadre = true;
}

// Resets both bands and the surround, then applies the model. Model 0 hides all four bands and the
// frame. Model 1 keeps only the frame. Models 3 and 4 keep only the top and left bands, and model
// 4 also sets a bottom surround of 4000. Other numbers keep what Initialiser and InitCadreRepere
// set.
void TFolio::SetModele(int ANewModele)
{
    Modele = ANewModele;
    ModelePerso = false;
    CG.Initialiser(tChiffre);
    CH.Initialiser(tLettre);
    InitCadreRepere();
    switch (ANewModele) {
    case 0:
        CH.V1 = CH.V2 = CG.V1 = CG.V2 = false;
        Encadre = false;
        break;
    case 1:
        CH.V1 = CH.V2 = CG.V1 = CG.V2 = false;
        break;
    case 3:
        CH.V2 = CG.V2 = false;
        break;
    case 4:
        CH.V2 = CG.V2 = false;
        AutourBas = 4000;
        break;
    default:
        break;
    }
}

// Copies the page layout and frame settings but not the bands CH and CG, the name, order, locks or
// views, so the frame lines are not regenerated here.
void TFolio::CopierMiseEnPage(const TFolio& FSource)
{
    DimPage = FSource.DimPage;
    DimTravail = FSource.DimTravail;
    MargeH = FSource.MargeH;
    MargeB = FSource.MargeB;
    MargeD = FSource.MargeD;
    MargeG = FSource.MargeG;
    Modele = FSource.Modele;
    DimFormat = FSource.DimFormat;
    Orientation = FSource.Orientation;
    AutourHaut = FSource.AutourHaut;
    AutourBas = FSource.AutourBas;
    AutourDroit = FSource.AutourDroit;
    AutourGauche = FSource.AutourGauche;
    Encadre = FSource.Encadre;
    ModelePerso = FSource.ModelePerso;
}

TPoint TFolio::PosMargeHG() const
{
    // Printable top-left corner in document coordinates: a left margin of 500 gives X = 900.
    return TPoint(AddChk(MargeG, 400), AddChk(MargeH, 400));
}

TPoint TFolio::PosMargeBD() const
{
    // With the page's corner at 400, a width of 21000 and a right margin of 500 give X = 21000 +
    // 400 - 500 = 20900.
    return TPoint(SubChk(AddChk(DimPage.X, 400), MargeD), SubChk(AddChk(DimPage.Y, 400), MargeB));
}

TPoint TFolio::PosOrigineCadreHG() const
{
    // Inner top-left corner of the frame: past the surround, and past a band's width only when
    // that band's first side is shown.
    return TPoint(AddChk(AddChk(400, AutourGauche), CG.V1 ? CG.Largeur : 0),
                  AddChk(AddChk(400, AutourHaut), CH.V1 ? CH.Largeur : 0));
}

TPoint TFolio::PosOrigineCadreBD() const
{
    return TPoint(SubChk(SubChk(AddChk(DimPage.X, 400), AutourDroit), CG.V2 ? CG.Largeur : 0),
                  SubChk(SubChk(AddChk(DimPage.Y, 400), AutourBas), CH.V2 ? CH.Largeur : 0));
}

// Frame width between the surrounds, less one band width for each shown side of the left/right
// band.
int TFolio::LargeurUtile() const
{
    int l = SubChk(SubChk(DimPage.X, AutourGauche), AutourDroit);
    if (CG.V1)
        l = SubChk(l, CG.Largeur);
    if (CG.V2)
        l = SubChk(l, CG.Largeur);
    return l;
}

int TFolio::HauteurUtile() const
{
    int h = SubChk(SubChk(DimPage.Y, AutourHaut), AutourBas);
    if (CH.V1)
        h = SubChk(h, CH.Largeur);
    if (CH.V2)
        h = SubChk(h, CH.Largeur);
    int yh, yb, hauteur;
    // The title block height is removed only when it can be measured and is smaller than what
    // remains, so the result never goes below zero through this step.
    if (MesurerCartouche(yh, yb, hauteur) && hauteur < h)
        h -= hauteur;
    return h;
}

// Measures only the title block drawings, from the lowest to the highest Y of their end points.
// With no drawing, Yh stays INT_MAX and Yb stays 0, both outside the page, so the answer is false
// and Hauteur is left unset. Drawings at Y 28000 and 30000 on an A4 portrait page, whose bottom is
// 30100, give a height of 2000.
bool TFolio::MesurerCartouche(int& Yh, int& Yb, int& Hauteur) const
{
    Yh = INT_MAX;
    Yb = 0;
    for (int i = 0; i < LCartoucheDst.Count(); ++i)
        if (const TDessinDsT* d = LCartoucheDst.Dessin(i)) {
            Yh = std::min({Yh, d->A1.Y, d->A2.Y});
            Yb = std::max({Yb, d->A1.Y, d->A2.Y});
        }
    const int64_t bas = int64_t(DimPage.Y) + 400;
    auto dansPage = [bas](int y) { return y >= 400 && y <= bas; };
    if (!dansPage(Yh) || !dansPage(Yb))
        return false;
    Hauteur = Yb - Yh;
    return true;
}

TPoint TFolio::Centre() const
{
    // X is measured from the inner left edge, while Y is measured up from the inner bottom edge by
    // half the useful height.
    return TPoint(AddChk(PosOrigineCadreHG().X, LargeurUtile() / 2), SubChk(PosOrigineCadreBD().Y, HauteurUtile() / 2));
}

// A page with a side of 0 or less, such as one read with a side of 0, has no proportion to keep
// and gives a square.
TPoint TFolio::SetDimCanvasApercu(int ADimMax) const
{
    // A page read with a side of 0 has no proportion to keep.
    if (DimPage.X <= 0 || DimPage.Y <= 0)
        return TPoint(ADimMax, ADimMax);
    // The longer side gets ADimMax: A4 portrait (21000 x 29700) with ADimMax 300 gives a ratio of
    // about 0.707 and a preview of (212, 300). A square page takes the second branch and gives
    // (ADimMax, ADimMax).
    const double ratio = double(DimPage.X) / DimPage.Y;
    if (DimPage.X > DimPage.Y)
        return TPoint(ADimMax, Round(ADimMax / ratio));
    return TPoint(Round(ADimMax * ratio), ADimMax);
}

void TFolio::VisualiserMarge()
{
    TTraitStyle s;
    s.ColorT = clRed;
    s.Width = 40;
    s.StyleL = pSolid;
    s.StyleR = psSolid;
    s.BrushInt = bsClear;
    s.ColorInt = clRed;
    // The lines are placed on the page as the document holds it (origin at
    // 400, 400), so that they fall on the printable area's corners.
    const TPoint hg = PosMargeHG();
    const TPoint bd = PosMargeBD();
    const int gauche = 400;
    const int haut = 400;
    const int droite = AddChk(DimPage.X, 400);
    const int bas = AddChk(DimPage.Y, 400);
    // Each line becomes a title block drawing of this sheet, so Ecrire saves it with the title
    // block and MesurerCartouche measures it.
    auto ajouter = [&](TPoint a, TPoint b) { LCartoucheDst.Add(new TDessinDsT(FOrdre, dst_lign, a, b, s)); };
    // The two vertical lines cross the whole page height at the margin X positions, and the two
    // horizontal lines cross the whole width at the margin Y positions.
    ajouter(TPoint(hg.X, haut), TPoint(hg.X, bas));
    ajouter(TPoint(bd.X, haut), TPoint(bd.X, bas));
    ajouter(TPoint(gauche, hg.Y), TPoint(droite, hg.Y));
    ajouter(TPoint(gauche, bd.Y), TPoint(droite, bd.Y));
}

// ---- reference frames -----------------------------------------------------------

void TFolio::EffacerCadreRepere()
{
    CH.Effacer();
    CG.Effacer();
}

void TFolio::CopierCadreRepere(const TFolio& FSource)
{
    // Copies the band settings, then rebuilds the lines and labels for this sheet's own page size
    // and surround.
    CG.Assign(FSource.CG);
    CH.Assign(FSource.CH);
    CalculerCadreRepere();
}

void TFolio::CalculerCadreRepere()
{
    // Generated band objects are cleared first, so recomputing does not stack lines. Unless the
    // model is personalised, SetModele then resets visibility and surrounds, which overrides any
    // band settings copied before.
    EffacerCadreRepere();
    if (!ModelePerso)
        SetModele(Modele);
    // A and B are the outer corners of the frame, and C and D are inset by the band widths. For A4
    // portrait with surrounds of 500 and bands of 500: A = (900, 900), B = (20900, 29600), C =
    // (1400, 1400), D = (20400, 29100).
    const TPoint A(AddChk(400, AutourGauche), AddChk(400, AutourHaut));
    const TPoint B(SubChk(AddChk(DimPage.X, 400), AutourDroit), SubChk(AddChk(DimPage.Y, 400), AutourBas));
    const TPoint C(AddChk(A.X, CG.Largeur), AddChk(A.Y, CH.Largeur));
    const TPoint D(SubChk(B.X, CG.Largeur), SubChk(B.Y, CH.Largeur));
    CalculerCadreRepereH(A, B, C, D);
    CalculerCadreRepereG(A, B, C, D);
}

void TFolio::CalculerCadreRepereH(TPoint A, TPoint B, TPoint C, TPoint D)
{
    TCadreRepere& f = CH;
    // The top and bottom bands run between the inner edges of the left and right bands when those
    // are shown, and to the frame's corners otherwise.
    const int s = CG.V1 ? C.X : A.X;
    const int e = CG.V2 ? D.X : B.X;
    // A decreasing band swaps the ends, so its graduations are counted from the right.
    f.Debut = f.Sens == sDecroissant ? e : s;
    f.Fin = f.Sens == sDecroissant ? s : e;
    const int64_t pas = f.Pas();
    const int n = f.NbZone();
    auto graduer = [&](int y1, int y2) {
        for (int k = 1; k <= n; ++k) {
            // Tick k sits at Debut + k x pas, computed in 64 bits, and VersInt narrows the result.
            const int x = VersInt(f.Debut + k * pas);
            f.AjouterLigne(FOrdre, TPoint(x, y1), TPoint(x, y2));
        }
    };
    // Offsets the labels so a font of height Haut is centred across the band: a width of 500 and a
    // height of 300 place the labels 100 below the band's outer edge. The sum is taken in 64 bits
    // first.
    const int decalage = VersInt((int64_t(f.Largeur) - f.Police.Haut) / 2);
    if (f.V1) {
        // The outer line spans the whole frame and the inner line only the band's span; the ticks
        // join the two lines.
        f.AjouterLigne(FOrdre, TPoint(A.X, A.Y), TPoint(B.X, A.Y));
        f.AjouterLigne(FOrdre, TPoint(f.Debut, C.Y), TPoint(f.Fin, C.Y));
        graduer(A.Y, C.Y);
        EtiqueterBande(f, f.EtiqueterBandeH(AddChk(A.Y, decalage)));
        // A band end is closed by a short side line only where the left or right band is hidden,
        // since a shown band already draws that edge.
        if (!CG.V1)
            f.AjouterLigne(FOrdre, TPoint(A.X, A.Y), TPoint(A.X, C.Y));
        if (!CG.V2)
            f.AjouterLigne(FOrdre, TPoint(B.X, A.Y), TPoint(B.X, C.Y));
    } else if (Encadre) {
        f.AjouterLigne(FOrdre, TPoint(A.X, A.Y), TPoint(B.X, A.Y));
    }
    if (f.V2) {
        f.AjouterLigne(FOrdre, TPoint(A.X, B.Y), TPoint(B.X, B.Y));
        f.AjouterLigne(FOrdre, TPoint(f.Debut, D.Y), TPoint(f.Fin, D.Y));
        graduer(B.Y, D.Y);
        EtiqueterBande(f, f.EtiqueterBandeH(AddChk(D.Y, decalage)));
        if (!CG.V1)
            f.AjouterLigne(FOrdre, TPoint(A.X, B.Y), TPoint(A.X, D.Y));
        if (!CG.V2)
            f.AjouterLigne(FOrdre, TPoint(B.X, D.Y), TPoint(B.X, B.Y));
    } else if (Encadre) {
        f.AjouterLigne(FOrdre, TPoint(A.X, B.Y), TPoint(B.X, B.Y));
    }
}

void TFolio::CalculerCadreRepereG(TPoint A, TPoint B, TPoint C, TPoint D)
{
    TCadreRepere& f = CG;
    // The left and right bands run between the inner edges of the top and bottom bands when those
    // are shown, and to the frame's corners otherwise.
    const int s = CH.V1 ? C.Y : A.Y;
    const int e = CH.V2 ? D.Y : B.Y;
    f.Debut = f.Sens == sDecroissant ? e : s;
    f.Fin = f.Sens == sDecroissant ? s : e;
    const int64_t pas = f.Pas();
    const int n = f.NbZone();
    auto graduer = [&](int x1, int x2) {
        for (int k = 1; k <= n; ++k) {
            const int y = VersInt(f.Debut + k * pas);
            f.AjouterLigne(FOrdre, TPoint(x1, y), TPoint(x2, y));
        }
    };
    // Labels are added centred, so the band's middle X is enough; no font height enters this axis.
    const int demiBande = f.Largeur / 2;
    if (f.V1) {
        f.AjouterLigne(FOrdre, TPoint(A.X, B.Y), TPoint(A.X, A.Y));
        f.AjouterLigne(FOrdre, TPoint(C.X, f.Debut), TPoint(C.X, f.Fin));
        graduer(A.X, C.X);
        EtiqueterBande(f, f.EtiqueterBandeG(AddChk(A.X, demiBande)));
        if (!CH.V1)
            f.AjouterLigne(FOrdre, TPoint(C.X, A.Y), TPoint(A.X, A.Y));
        if (!CH.V2)
            f.AjouterLigne(FOrdre, TPoint(A.X, B.Y), TPoint(C.X, B.Y));
    } else if (Encadre) {
        f.AjouterLigne(FOrdre, TPoint(A.X, B.Y), TPoint(A.X, A.Y));
    }
    if (f.V2) {
        f.AjouterLigne(FOrdre, TPoint(B.X, A.Y), TPoint(B.X, B.Y));
        f.AjouterLigne(FOrdre, TPoint(D.X, f.Debut), TPoint(D.X, f.Fin));
        graduer(B.X, D.X);
        EtiqueterBande(f, f.EtiqueterBandeG(AddChk(D.X, demiBande)));
        if (!CH.V1)
            f.AjouterLigne(FOrdre, TPoint(B.X, A.Y), TPoint(D.X, A.Y));
        if (!CH.V2)
            f.AjouterLigne(FOrdre, TPoint(B.X, B.Y), TPoint(D.X, B.Y));
    } else if (Encadre) {
        f.AjouterLigne(FOrdre, TPoint(B.X, A.Y), TPoint(B.X, B.Y));
    }
}

// Each label becomes a centred text in the band's own text list, carrying this sheet's order and
// the band's font, with an empty second text.
void TFolio::EtiqueterBande(TCadreRepere& ACadre, const std::vector<TEtiquetteRepere>& AEtiquettes)
{
    for (const TEtiquetteRepere& e : AEtiquettes)
        ACadre.LTex.Add(new TTexte(FOrdre, e.P, e.Texte, QString(), AlignCentre, ACadre.Police));
}

QString TFolio::PositionH(TPoint Pg) const
{
    // The zone name under X comes from the top/bottom band, and the zone name under Y comes from
    // the left/right band.
    return CH.Position(Pg.X);
}

QString TFolio::PositionV(TPoint Pg) const
{
    return CG.Position(Pg.Y);
}

// ---- title block ----------------------------------------------------------------

void TFolio::CopierCartouche_Un(const TFolio& FSource, int ANewFolio)
{
    // After duplicating, every object of this sheet, band objects included, is given the new folio
    // number.
    FSource.LCartoucheTex.Dupliquer(LCartoucheTex);
    FSource.LCartoucheDst.Dupliquer(LCartoucheDst);
    FSource.LCartoucheLog.Dupliquer(LCartoucheLog);
    ChangerTousDeFolio(ANewFolio);
}

void TFolio::EffacerCartouche()
{
    LCartoucheTex.Vider();
    LCartoucheDst.Vider();
    LCartoucheLog.Vider();
}

bool TFolio::CartoucheVide() const
{
    return LCartoucheTex.IsVide() && LCartoucheDst.IsVide() && LCartoucheLog.IsVide();
}

int TFolio::NbObjetDuCartouche() const
{
    return LCartoucheTex.Count() + LCartoucheDst.Count() + LCartoucheLog.Count();
}

// Drawings and texts are filtered through TAvecFolio, while logos are filtered through their Folio
// field. All three lists are walked backwards so that removals skip nothing.
void TFolio::NettoyerCartouche()
{
    LibererSiAutreFolio(LCartoucheDst, FOrdre);
    LibererSiAutreFolio(LCartoucheTex, FOrdre);
    for (int i = LCartoucheLog.Count() - 1; i >= 0; --i) {
        const TLogoDV* l = LCartoucheLog.LogoDV(i);
        if (l && l->Folio != FOrdre)
            LCartoucheLog.FreeDelete(i);
    }
}

QString TFolio::TexteCartouche(const QString& Libelle) const
{
    // Returns the first text of the first title block text whose second text equals the label
    // exactly; gives an empty string when no text matches.
    for (int i = 0; i < LCartoucheTex.Count(); ++i)
        if (const TTexte* t = LCartoucheTex.Texte(i); t && t->Text[1] == Libelle)
            return t->Text[0];
    return QString();
}

QString TFolio::TexteDimension(int ACode) const
{
    switch (ACode) {
    case 38:
        return TexteFormatPage(DimFormat);
    case 39:
        // The size is shown in millimetres with two decimals: 21000 x 29700 becomes 210 and 297.
        return ReelEnTexte(2, DimPage.X / 100.0) + QStringLiteral(" x ") + ReelEnTexte(2, DimPage.Y / 100.0)
               + QStringLiteral(" mm");
    default:
        return QString();
    }
}

// ---- texts --------------------------------------------------------------------

QString TFolio::TextePublic_DV() const
{
    // The two public texts differ only in the code passed to TexteFolio.
    return TexteFolio(FOrdre, 6) + QStringLiteral(" - ") + Nom;
}

QString TFolio::TextePublic_sansGNF() const
{
    return TexteFolio(FOrdre, 2) + QStringLiteral(" - ") + Nom;
}

QString TFolio::TexteInfo(int ACode) const
{
    const QString v = QStringLiteral(", ");
    switch (ACode) {
    case 0:
        // The order is shown from 1, and the addition is done in 64 bits so INT_MAX does not
        // overflow.
        return QStringLiteral("Ordre: ") + QString::number(int64_t(FOrdre) + 1) + v + QStringLiteral("Numéro: ")
               + Numero + v + QStringLiteral("Nom: ") + Nom + v + TexteFormatPage(DimFormat) + QStringLiteral(" ")
               + TexteOrientation(Orientation) + v + QStringLiteral("Taille=") + PointEnTexteCrochets(DimPage) + v
               + QStringLiteral("Marge=") + QString::number(MargeH) + v + QString::number(MargeB) + v
               + QString::number(MargeD) + v + QString::number(MargeG) + v;
    case 1:
        return QStringLiteral("Modèle=") + (ModelePerso ? QStringLiteral("personnalisé") : QString::number(Modele)) + v
               + QStringLiteral("AutourH=") + QString::number(AutourHaut) + v + QStringLiteral("AutourB=")
               + QString::number(AutourBas) + v + QStringLiteral("AutourD=") + QString::number(AutourDroit) + v
               + QStringLiteral("AutourG=") + QString::number(AutourGauche);
    default:
        return QString();
    }
}

QString TFolio::TexteInfo(const TCompositionNomFolio& ACompositionNomFolio) const
{
    const QString sep = QStringLiteral(" - ");
    QString t;
    // Here the order is shown as stored, from 0, unlike TexteInfo(0).
    if (ACompositionNomFolio.Index)
        t += QString::number(FOrdre) + sep;
    if (ACompositionNomFolio.Numero)
        t += Numero + sep;
    if (ACompositionNomFolio.Nom)
        t += Nom + sep;
    // Removes the last " - ": order 2 and name "Plan" give "2 - Plan". With no part chosen, the
    // string is empty and stays empty.
    t.chop(3);
    if (ACompositionNomFolio.Format)
        t += QStringLiteral(" ( ") + TexteFormatPage(DimFormat) + QStringLiteral(" ") + TexteOrientation(Orientation)
             + QStringLiteral(" )");
    return t;
}

// ---- fonts ----------------------------------------------------------------------

void TFolio::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    // Band fonts are added whatever the folio set holds; the set is passed on to the title block
    // texts.
    AjouterSansDoublon(AListePolice, CH.Police.Nom);
    AjouterSansDoublon(AListePolice, CG.Police.Nom);
    LCartoucheTex.AddPolice(AListePolice, ASetFolio);
}

void TFolio::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (TCadreRepere* c : {&CH, &CG})
        if (PoliceNonInstallee(c->Police.Nom))
            c->Police.Nom = ANewPolice;
    LCartoucheTex.RemplacerPoliceAbs(ANewPolice);
}

void TFolio::VerifierPoliceAbs() const
{
    // Both reports point at (400, 400), the page's top-left corner in document coordinates.
    const QString nature = QStringLiteral("Folio ") + Nom;
    if (PoliceNonInstallee(CH.Police.Nom))
        ListePoliceAbsente.AddPoliceAbsente(this, nature, QStringLiteral("Cadre repère haut/bas"), CH.Police.Nom,
                                            FOrdre, TPoint(400, 400));
    if (PoliceNonInstallee(CG.Police.Nom))
        ListePoliceAbsente.AddPoliceAbsente(this, nature, QStringLiteral("Cadre repère droite/gauche"), CG.Police.Nom,
                                            FOrdre, TPoint(400, 400));
}

// ---- views and locks ------------------------------------------------------------

void TFolio::DecalerVue(const TVue& ANewVue)
{
    // Shifts from the oldest entry to the newest so that no entry is overwritten before it is
    // copied; the old Old[3] is dropped.
    Vue.Old[3] = Vue.Old[2];
    Vue.Old[2] = Vue.Old[1];
    Vue.Old[1] = Vue.Act;
    Vue.Act = ANewVue;
}

void TFolio::Changer1Verrou(int AIndex, bool ATexte, bool ADessin)
{
    T1VerrouFolio* v = nullptr;
    // Indices 1 to 4 are move, modify, delete and copy; any other index changes nothing.
    switch (AIndex) {
    case 1:
        v = &Verrou.Deplacer;
        break;
    case 2:
        v = &Verrou.Modifier;
        break;
    case 3:
        v = &Verrou.Supprimer;
        break;
    case 4:
        v = &Verrou.Copier;
        break;
    default:
        return;
    }
    v->Texte = ATexte;
    v->Dessin = ADessin;
}

void TFolio::ChangerVerrouRapide(bool AState)
{
    for (int i = 1; i <= 4; ++i)
        Changer1Verrou(i, AState, AState);
}

// ---- copies ---------------------------------------------------------------------

void TFolio::Assign(const TAncetre& Source)
{
    // Copies settings, locks and band settings; the views and the title block lists are not
    // assigned here.
    const TFolio& s = TranstypageVerifie<TFolio>(Source);
    FOrdre = s.FOrdre;
    DimPage = s.DimPage;
    DimTravail = s.DimTravail;
    MargeH = s.MargeH;
    MargeB = s.MargeB;
    MargeD = s.MargeD;
    MargeG = s.MargeG;
    Modele = s.Modele;
    Nom = s.Nom;
    Numero = s.Numero;
    DimFormat = s.DimFormat;
    Orientation = s.Orientation;
    AutourHaut = s.AutourHaut;
    AutourBas = s.AutourBas;
    AutourDroit = s.AutourDroit;
    AutourGauche = s.AutourGauche;
    Encadre = s.Encadre;
    ModelePerso = s.ModelePerso;
    Verrou = s.Verrou;
    CH.Assign(s.CH);
    CG.Assign(s.CG);
}

void TFolio::DupliquerDans(TFolio& Cible) const
{
    // The object lists are duplicated first and the settings are assigned after. The copies keep
    // their folio numbers, and Vue is not copied.
    LCartoucheTex.Dupliquer(Cible.LCartoucheTex);
    LCartoucheDst.Dupliquer(Cible.LCartoucheDst);
    LCartoucheLog.Dupliquer(Cible.LCartoucheLog);
    CH.LTex.Dupliquer(Cible.CH.LTex);
    CH.LDst.Dupliquer(Cible.CH.LDst);
    CG.LTex.Dupliquer(Cible.CG.LTex);
    CG.LDst.Dupliquer(Cible.CG.LDst);
    Cible.Assign(*this);
}

TFolio* TFolio::Dupliquer() const
{
    // The caller owns the returned sheet.
    auto* f = new TFolio();
    DupliquerDans(*f);
    return f;
}

// ---- file block -----------------------------------------------------------------

QString TFolio::EcrireEnTete() const
{
    // Field order, which LireEnTete reads back by index: the page size (fields 0 and 1), the
    // working size (2 and 3), the margins top, bottom, right and left, the model, the order, the
    // name, the format, the orientation, then the surrounds top, bottom, left and right. After
    // them come the framed and personalised flags, the number, and a final 0 that is not read.
    return PointEnTexte(DimPage) + PointEnTexte(DimTravail) + ChampEntier(MargeH) + ChampEntier(MargeB)
           + ChampEntier(MargeD) + ChampEntier(MargeG) + ChampEntier(Modele) + ChampEntier(FOrdre) + ChampTexteSur(Nom)
           + ChampEntier(DimFormat) + ChampEntier(Orientation) + ChampEntier(AutourHaut) + ChampEntier(AutourBas)
           + ChampEntier(AutourGauche) + ChampEntier(AutourDroit) + ChampBool(Encadre) + ChampBool(ModelePerso)
           + ChampTexteSur(Numero) + ChampEntier(0);
}

void TFolio::LireEnTete(const QString& ALigne)
{
    // Every field is parsed into a local before any member is assigned, so a conversion that
    // throws leaves the sheet as it was.
    const TListeChamps f = ChampsLigne(ALigne);
    const TPoint dimPage(f.Entier(0), f.Entier(1));
    const TPoint dimTravail(f.Entier(2), f.Entier(3));
    const int margeH = f.Entier(4);
    const int margeB = f.Entier(5);
    const int margeD = f.Entier(6);
    const int margeG = f.Entier(7);
    const int modele = f.Entier(8);
    const int ordre = f.Entier(9);
    const QString nom = f[10];
    // Only the low byte is kept; a value outside the enumeration gives empty texts and a (0, 0)
    // size.
    const auto dimFormat = TDimFormat(f.Entier(11) & 0xFF);
    const auto orientation = TPrinterOrientation(f.Entier(12) & 0xFF);
    const int autourHaut = f.Entier(13);
    const int autourBas = f.Entier(14);
    const int autourGauche = f.Entier(15);
    const int autourDroit = f.Entier(16);
    const bool encadre = f.Booleen(17);
    const bool modelePerso = f.Booleen(18);
    const QString numero = f[19];

    DimPage = dimPage;
    DimTravail = dimTravail;
    MargeH = margeH;
    MargeB = margeB;
    MargeD = margeD;
    MargeG = margeG;
    Modele = modele;
    FOrdre = ordre;
    Nom = nom;
    DimFormat = dimFormat;
    Orientation = orientation;
    AutourHaut = autourHaut;
    AutourBas = autourBas;
    AutourGauche = autourGauche;
    AutourDroit = autourDroit;
    Encadre = encadre;
    ModelePerso = modelePerso;
    Numero = numero;
}

QString TFolio::EcrireVue(const TVue& AVue)
{
    // The zoom is written in the general real form with the user's decimal separator, which
    // TexteEnReelLocal reads back.
    return ChampEntier(AVue.H) + ChampEntier(AVue.V) + ChampTexte(ReelGeneralEnTexte(AVue.Zoom));
}

TVue TFolio::LireVue(const QString& ALigne)
{
    const TListeChamps f = ChampsLigne(ALigne);
    TVue v;
    v.H = f.Entier(0);
    v.V = f.Entier(1);
    v.Zoom = TexteEnReelLocal(f[2]);
    return v;
}

QString TFolio::EcrireVerrou() const
{
    // Text then drawing, for move, modify, delete and copy, followed by a trailing 0 that
    // LireVerrou does not read.
    return ChampBool(Verrou.Deplacer.Texte) + ChampBool(Verrou.Deplacer.Dessin) + ChampBool(Verrou.Modifier.Texte)
           + ChampBool(Verrou.Modifier.Dessin) + ChampBool(Verrou.Supprimer.Texte) + ChampBool(Verrou.Supprimer.Dessin)
           + ChampBool(Verrou.Copier.Texte) + ChampBool(Verrou.Copier.Dessin) + ChampEntier(0);
}

void TFolio::LireVerrou(const QString& ALigne)
{
    const TListeChamps f = ChampsLigne(ALigne);
    // The locks are built in a local and assigned whole.
    TVerrouFolio v;
    v.Deplacer = {f.Booleen(0), f.Booleen(1)};
    v.Modifier = {f.Booleen(2), f.Booleen(3)};
    v.Supprimer = {f.Booleen(4), f.Booleen(5)};
    v.Copier = {f.Booleen(6), f.Booleen(7)};
    Verrou = v;
}

void TFolio::Ecrire(TStringListFile& SLResult, bool AAddMotCleFin)
{
    SLResult.Add(EntreSymbolesSection(SectionAutre));
    SLResult.Add(EcrireEnTete());
    SLResult.Add(CH.EcrireFichier());
    SLResult.Add(CG.EcrireFichier());
    // Empty title block lists write no section at all.
    if (LCartoucheTex.IsNotVide()) {
        SLResult.Add(EntreSymbolesSection(SectionCartoucheTexte));
        for (int i = 0; i < LCartoucheTex.Count(); ++i)
            if (const TTexte* t = LCartoucheTex.Texte(i))
                SLResult.Add(t->EcrireFichier());
    }
    // SupprimerPoint changes the drawing list before it is tested for emptiness, which is why this
    // method is not const.
    LCartoucheDst.SupprimerPoint();
    if (LCartoucheDst.IsNotVide()) {
        SLResult.Add(EntreSymbolesSection(SectionCartoucheDessin));
        for (int i = 0; i < LCartoucheDst.Count(); ++i)
            if (const TDessinDsT* d = LCartoucheDst.Dessin(i))
                SLResult.Add(d->EcrireFichier());
    }
    if (LCartoucheLog.IsNotVide()) {
        SLResult.Add(EntreSymbolesSection(SectionCartoucheLogo));
        for (int i = 0; i < LCartoucheLog.Count(); ++i)
            if (const TLogoDV* l = LCartoucheLog.LogoDV(i))
                SLResult.Add(l->EcrireFichier());
    }
    SLResult.Add(EntreSymbolesSection(SectionVue));
    SLResult.Add(ChampEntier(Vue.Index));
    SLResult.Add(EcrireVue(Vue.Act));
    for (int i = 1; i <= 3; ++i)
        SLResult.Add(EcrireVue(Vue.Old[i]));
    SLResult.Add(EntreSymbolesSection(SectionVerrou));
    SLResult.Add(EcrireVerrou());
    if (AAddMotCleFin)
        SLResult.Add(EntreSymbolesSection(SectionFin));
}

void TFolio::Lire(const TStringListFile& SLSource)
{
    TSectionLue s;
    if (s.LireDans(SectionAutre, SLSource)) {
        s.Lire(0, [&](const QString& l) { LireEnTete(l); });
        s.Lire(1, [&](const QString& l) { CH.Lire(l); });
        s.Lire(2, [&](const QString& l) { CG.Lire(l); });
        // Odd sizes or surrounds that leave the 32-bit range are the header's.
        s.Lire(0, [&](const QString&) {
            CalculerCadreRepere();
            ChangerTousDeFolio(FOrdre);
        });
    }
    // Title block objects are appended to the lists as they are; nothing is cleared before
    // reading.
    if (s.LireDans(SectionCartoucheTexte, SLSource))
        for (qsizetype i = 0; i < s.Count(); ++i)
            s.Lire(i, [&](const QString& l) { LCartoucheTex.Add(new TTexte(l)); });
    if (s.LireDans(SectionCartoucheDessin, SLSource))
        for (qsizetype i = 0; i < s.Count(); ++i)
            s.Lire(i, [&](const QString& l) { LCartoucheDst.Add(new TDessinDsT(l)); });
    if (s.LireDans(SectionCartoucheLogo, SLSource))
        for (qsizetype i = 0; i < s.Count(); ++i)
            s.Lire(i, [&](const QString& l) { LCartoucheLog.Add(new TLogoDV(l)); });
    if (s.LireDans(SectionVue, SLSource)) {
        s.Lire(0, [&](const QString& l) { Vue.Index = ChampsLigne(l).Entier(0); });
        s.Lire(1, [&](const QString& l) { Vue.Act = LireVue(l); });
        for (int i = 1; i <= 3; ++i)
            s.Lire(i + 1, [&](const QString& l) { Vue.Old[i] = LireVue(l); });
    }
    if (s.LireDans(SectionVerrou, SLSource))
        s.Lire(0, [&](const QString& l) { LireVerrou(l); });
}

// ---- TListFolio -----------------------------------------------------------------

void TListFolio::InitOrdreFolio()
{
    // Renumbers by position, and through SetOrdre each sheet's objects are relabelled and its
    // stray title block objects are freed.
    for (int i = 0; i < Count(); ++i)
        if (TFolio* f = Folio(i))
            f->SetOrdre(i);
}

void TListFolio::InitNumeroFolio()
{
    for (int i = 0; i < Count(); ++i)
        if (TFolio* f = Folio(i)) {
            f->SetOrdre(i);
            // The number is built from the position counted from 1.
            f->Numero = EntierDeuxChiffres(i + 1);
        }
}

void TListFolio::TrierSelonOrdre(int ACode, TTriAlpha)
{
    if (ACode != 1 && ACode != 2)
        return;
    // Casts every entry before Sort so that a bad entry throws before any reordering.
    for (int i = 0; i < Count(); ++i)
        Folio(i);  // EInvalidCast for an entry that is not a sheet
    Sort([ACode](const TAncetre* a, const TAncetre* b) {
        const auto* fa = static_cast<const TFolio*>(a);
        const auto* fb = static_cast<const TFolio*>(b);
        // A null entry compares below a sheet, so null entries come first.
        if (!fa || !fb)
            return fa ? 1 : (fb ? -1 : 0);
        // Code 1 sorts by name without regard to case, and code 2 by order.
        if (ACode == 1)
            return CompareTextSansCasse(fa->Nom, fb->Nom);
        return fa->Ordre() < fb->Ordre() ? -1 : (fa->Ordre() > fb->Ordre() ? 1 : 0);
    });
}

TSetFolio TListFolio::SetFolioTous() const
{
    TSetFolio s;
    for (int i = 0; i < Count(); ++i)
        AjouterFolioAuSet(i, s);
    return s;
}

QString TListFolio::NomFolio(int AFolio) const
{
    // Gives "[Erreur]" for an index out of range or an empty slot.
    if (!FolioValide(AFolio) || !Folio(AFolio))
        return QStringLiteral("[Erreur]");
    return Folio(AFolio)->Nom;
}

QString TListFolio::TexteNombreFolio(int ACode) const
{
    const QString n = QString::number(Count());
    switch (ACode) {
    case 0:
        return n;
    case 1:
        return QStringLiteral("Nombre de folios: ") + n;
    case 2:
        return QStringLiteral("[ Nombre de folios: ") + n + QStringLiteral(" ]");
    default:
        return QString();
    }
}

TFolio* TListFolio::NumeroFolioExiste(const QString& ANumero) const
{
    // Returns the first sheet whose number matches by ComparerTextes, or null when none matches.
    for (int i = 0; i < Count(); ++i)
        if (TFolio* f = Folio(i); f && ComparerTextes(f->Numero, ANumero, true))
            return f;
    return nullptr;
}

void TListFolio::SetZoomFolio(double NewZoom)
{
    // Sets only the current zoom; the view history is not changed.
    for (int i = 0; i < Count(); ++i)
        if (TFolio* f = Folio(i))
            f->Vue.Act.Zoom = NewZoom;
}

bool TListFolio::MemeMiseEnPage_Tous() const
{
    // An empty list or an empty first slot counts as one layout.
    if (IsVide() || !Folio(0))
        return true;
    const TFolio* premier = Folio(0);
    // Only orientation and format are compared, so two custom pages of different sizes count as
    // the same layout; empty slots are skipped.
    for (int i = 1; i < Count(); ++i)
        if (const TFolio* f = Folio(i);
            f && (f->Orientation != premier->Orientation || f->DimFormat != premier->DimFormat))
            return false;
    return true;
}

bool TListFolio::MemeMiseEnPage_Certain(const TFolio& FSource, const TSetFolio&, TSetFolio& ASetFolioResult) const
{
    bool meme = true;
    // Starts at 1, so sheet 0 is never added. The result set is added to, not cleared first.
    for (int i = 1; i < Count(); ++i)
        if (const TFolio* f = Folio(i);
            f && (f->Orientation != FSource.Orientation || f->DimFormat != FSource.DimFormat)) {
            AjouterFolioAuSet(i, ASetFolioResult);
            meme = false;
        }
    return meme;
}

int TListFolio::NbImageValide() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TFolio* f = Folio(i))
            n += f->LCartoucheLog.NbImageValide();
    return n;
}

void TListFolio::ListeImage(QStringList& SLResult) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFolio* f = Folio(i);
        if (!f)
            continue;
        // Keeps only files that exist, without duplicates ignoring case, and appends them to what
        // SLResult already holds.
        for (int j = 0; j < f->LCartoucheLog.Count(); ++j) {
            const TLogoDV* l = f->LCartoucheLog.LogoDV(j);
            if (l && QFileInfo(l->Fichier).isFile() && !SLResult.contains(l->Fichier, Qt::CaseInsensitive))
                SLResult.append(l->Fichier);
        }
    }
}

void TListFolio::CopierCartouche_Tous(const TFolio& FSource, bool AEffacerCartouche)
{
    for (int i = 0; i < Count(); ++i) {
        TFolio* f = Folio(i);
        if (!f || f == &FSource)
            continue;
        if (AEffacerCartouche)
            f->EffacerCartouche();
        // The list position, not the sheet's stored order, becomes the copied objects' folio
        // number.
        f->CopierCartouche_Un(FSource, i);
    }
}

void TListFolio::CopierCartouche_Certains(const TFolio& FSource, const TSetFolio& ASetFolio, bool AEffacerCartouche)
{
    for (int i = 0; i < Count(); ++i) {
        TFolio* f = Folio(i);
        // Membership is tested on the sheet's order, while the new folio number is its position.
        if (!f || f == &FSource || !FolioMembreDuSet(f->Ordre(), ASetFolio))
            continue;
        if (AEffacerCartouche)
            f->EffacerCartouche();
        f->CopierCartouche_Un(FSource, i);
    }
}

void TListFolio::EffacerCartouche(const TSetFolio& ASetFolio)
{
    // Here membership is tested on the position.
    for (int i = 0; i < Count(); ++i)
        if (TFolio* f = Folio(i); f && FolioMembreDuSet(i, ASetFolio))
            f->EffacerCartouche();
}

void TListFolio::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TFolio* f = Folio(i); f && FolioMembreDuSet(f->Ordre(), ASetFolio))
            f->AddPolice(AListePolice, ASetFolio);
}

void TListFolio::RemplacerPoliceAbs(const QString& ANewPolice)
{
    for (int i = 0; i < Count(); ++i)
        if (TFolio* f = Folio(i))
            f->RemplacerPoliceAbs(ANewPolice);
}

int TListFolio::NbChampDateActualisable() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TFolio* f = Folio(i))
            n += f->LCartoucheTex.NbChampDateActualisable();
    return n;
}

void TListFolio::VerifierSetFolio(TSetFolio& ASetFolio) const
{
    TSetFolio r;
    // Rebuilds the set from the positions up to FolioMaxParcouru that exist in the list and are in
    // the set, dropping every other member.
    for (int i = 0; i <= FolioMaxParcouru && i < Count(); ++i)
        if (FolioDansSet(i, ASetFolio))
            AjouterFolioAuSet(i, r);
    ASetFolio = r;
}
