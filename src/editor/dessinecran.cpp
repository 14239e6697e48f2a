#include "editor/dessinecran.h"

#include "foundation/arith.h"
#include "foundation/option.h"
#include "foundation/pointille.h"
#include "model/rendu.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStaticText>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <unordered_map>

TCanvasEcran::TCanvasEcran(QPainter& painter)
    : FPropre(std::make_unique<TCanvasPainter>(painter)), FCanvas(FPropre.get()), FPainter(&painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

TCanvasEcran::TCanvasEcran(TCanvas& canvas) : FCanvas(&canvas)
{
}

TCanvasEcran::~TCanvasEcran() = default;

bool TCanvasEcran::PeutSeVoir(int64_t Gauche, int64_t Haut, int64_t Droite, int64_t Bas)
{
    if (FEtatZone == 0)
        FEtatZone = FPainter && ZoneVisiblePainter(*FPainter, 2, FZone) ? 1 : 2;
    if (FEtatZone != 1)
        return true;
    if (Gauche > Droite)
        std::swap(Gauche, Droite);
    if (Haut > Bas)
        std::swap(Haut, Bas);
    return double(Droite) >= FZone.Gauche && double(Gauche) <= FZone.Droite && double(Bas) >= FZone.Haut
           && double(Haut) <= FZone.Bas;
}

void TCanvasEcran::SetModeStylo(TModeStylo mode)
{
    FMode = mode;
    if (!FPainter)
        return;
    // The destination inverted whatever the source colour: exact on every
    // colour of the picture, and its own inverse.
    Painter().setCompositionMode(mode == pmNot ? QPainter::RasterOp_NotDestination
                                               : QPainter::CompositionMode_SourceOver);
}

void TCanvasEcran::Ligne(TPoint A, TPoint B)
{
    if (FMode == pmNot && FPainter && InverserLigne(A, B))
        return;
    FCanvas->Ligne(A, B);
}

bool TCanvasEcran::InverserLigne(TPoint A, TPoint B)
{
    const TStyloCanvas& s = FCanvas->Stylo();
    // A single point is left to the painter, which draws one there.
    if (s.Style != psSolid || !s.Motif.empty() || s.Largeur > 1 || (A.X != B.X && A.Y != B.Y) || A == B)
        return false;
    QPainter& p = *FPainter;
    if (p.compositionMode() != QPainter::RasterOp_NotDestination || p.opacity() != 1.0 || p.device() == nullptr
        || p.device()->devType() != QInternal::Image)
        return false;
    // The window's picture; a shared one is left to the painter, which keeps
    // drawing into the buffer it began with.
    auto* image = static_cast<QImage*>(p.device());
    if (image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1.0 || !image->isDetached())
        return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())
        || std::abs(t.dx()) > 1e9 || std::abs(t.dy()) > 1e9)
        return false;
    QRect zone = image->rect();
    if (p.hasClipping()) {
        const QRegion clip = p.clipRegion();
        if (clip.rectCount() != 1)
            return false;
        zone &= clip.boundingRect().translated(int(t.dx()), int(t.dy()));
    }
    if (zone.isEmpty())
        return true;
    // Qt's one-pixel flat-capped line: the pixels from the lower end up to,
    // not including, the higher one, whichever way it was drawn.
    const int64_t dx = int64_t(t.dx()), dy = int64_t(t.dy());
    const int64_t x1 = A.X + dx, y1 = A.Y + dy, x2 = B.X + dx, y2 = B.Y + dy;
    if (y1 == y2) {
        if (y1 < zone.top() || y1 > zone.bottom())
            return true;
        const int64_t debut = std::max<int64_t>(std::min(x1, x2), zone.left());
        const int64_t fin = std::min<int64_t>(std::max(x1, x2) - 1, zone.right());
        auto* ligne = reinterpret_cast<uint32_t*>(image->scanLine(int(y1)));
        for (int64_t x = debut; x <= fin; ++x)
            ligne[x] = ~ligne[x] | 0xff000000u;
    } else {
        if (x1 < zone.left() || x1 > zone.right())
            return true;
        const int64_t debut = std::max<int64_t>(std::min(y1, y2), zone.top());
        const int64_t fin = std::min<int64_t>(std::max(y1, y2) - 1, zone.bottom());
        if (debut > fin)
            return true;
        const qsizetype pas = image->bytesPerLine() / 4;
        auto* pixel = reinterpret_cast<uint32_t*>(image->scanLine(int(debut))) + x1;
        for (int64_t y = debut; y <= fin; ++y, pixel += pas)
            *pixel = ~*pixel | 0xff000000u;
    }
    return true;
}

int TEchelleEcran::TailleEcran(int V) const
{
    return Round(MulChk(V, 5) / 100.0 * Zoom);
}

int TEchelleEcran::Pas() const
{
    return Trunc(5 * Zoom);
}

TPoint TEchelleEcran::VersEcran(TPoint P) const
{
    const double o = 5 * Zoom / 100;
    return TPoint(SubChk(Round(P.X * o), Defilement.X), SubChk(Round(P.Y * o), Defilement.Y));
}

namespace {

/// The colour of a draw mode; false for the modes that keep it.
bool CouleurMode(int DrawMode, TColor Propre, TColor& Couleur)
{
    switch (DrawMode) {
    case 1:
        Couleur = Options.Couleur[0];
        return true;
    case 2:
        Couleur = Propre;
        return true;
    case 4:
        Couleur = Options.Couleur[11];
        return true;
    default:
        return false;
    }
}

}  // namespace

void AffecterStylo(TCanvasEcran& E, int DrawMode, TColor Couleur)
{
    if (DrawMode == 0) {
        E.SetModeStylo(pmNot);
        return;
    }
    TColor c;
    if (!CouleurMode(DrawMode, Couleur, c))
        return;
    E.SetModeStylo(pmCopy);
    E->SetCouleurStylo(c);
}

void AffecterBrosse(TCanvasEcran& E, int DrawMode, TColor Couleur)
{
    E->SetStylePinceau(bsSolid);
    TColor c;
    if (CouleurMode(DrawMode, Couleur, c))
        E->SetCouleurPinceau(c);
}

void AffecterPolice(TCanvasEcran& E, const TEchelleEcran& Echelle, int DrawMode, const TPolice& Police)
{
    TPoliceCanvas& p = E->PoliceModifiable();
    p.Nom = Police.Nom;
    p.Style = Police.Style;
    // Positive: the cell height, as the texts were always sized on screen.
    p.Hauteur = Echelle.TailleEcran(Police.Haut);
    // Pin texts and fields only ever run along or up the screen.
    p.Orientation = Police.Angle != 0 ? 900 : 0;
    TColor c;
    if (DrawMode == 2)
        p.Couleur = Police.Color;
    else if (CouleurMode(DrawMode, Police.Color, c))
        p.Couleur = c;
}

void TracerLigneStyle(TCanvasEcran& E, const TEchelleEcran& Echelle, TPoint A, TPoint B, TStyloStyle Style)
{
    TCanvas& C = E.Canvas();
    switch (Style) {
    case pSolid:
        C.SetStyleStylo(psSolid);
        E.Ligne(A, B);
        break;
    case pPoint1:
        TracerPointille(C, A, B, 4);
        break;
    case pPoint2:
        TracerPointille(C, A, B, 8);
        break;
    case pPoint3:
        TracerPointille(C, A, B, 12);
        break;
    case pDot:
        C.SetLargeurStylo(1);
        C.SetStyleStylo(psDot);
        C.SetCouleurPinceau(Options.Couleur[0]);
        C.Ligne(A, B);
        break;
    case pDashDot:
        TracerTraitStyle(C, A, B, 30);
        break;
    case pPointPerso:
    case pPointBiColor: {
        // The custom dash of 2 mm and 2 mm at the zoom, black and red; the
        // program-wide settings are left as they were.
        const TReglagesPointille avant = ReglagesPointille;
        DefinirLongueursPointille(Echelle.TailleEcran(200), Echelle.TailleEcran(200));
        DefinirCouleursPointille(clBlack, clRed, ngColor);
        if (Style == pPointPerso)
            TracerPointillePerso(C, A, B);
        else
            TracerPointilleBicolore(C, A, B);
        ReglagesPointille = avant;
        break;
    }
    }
}

void TracerLigneStyle(TCanvasEcran& E, const TEchelleEcran& Echelle, TPoint A, TPoint B, TStyloStyle Style,
                      int DrawMode)
{
    if (DrawMode == 2 || (Style != pPointPerso && Style != pPointBiColor)) {
        TracerLigneStyle(E, Echelle, A, B, Style);
        return;
    }
    const TReglagesPointille avant = ReglagesPointille;
    DefinirLongueursPointille(Echelle.TailleEcran(200), Echelle.TailleEcran(200));
    const TColor c = E->Stylo().Couleur;
    DefinirCouleursPointille(c, c, ngColor);
    if (Style == pPointPerso)
        TracerPointillePerso(E.Canvas(), A, B);
    else
        TracerPointilleBicolore(E.Canvas(), A, B);
    ReglagesPointille = avant;
}

std::vector<double> MotifContour(TPenStyle Style)
{
    switch (Style) {
    case psDot:
        return {3, 3, 3, 3};
    case psDashDot:
        return {10, 3, 5, 3};
    default:
        return {};
    }
}

void AffecterStyloContour(TCanvasEcran& E, int DrawMode, TColor Couleur, int Largeur, TPenStyle Style)
{
    AffecterStylo(E, DrawMode, Couleur < 0 ? clBlack : Couleur);
    if (E->Stylo().Couleur < 0)
        E->SetCouleurStylo(clBlack);
    E->SetLargeurStylo(Largeur);
    E->SetStyleStylo(psSolid);
    E->SetMotifStylo(MotifContour(Style));
}

namespace {

/// What the font of a canvas font depends on.
struct TClePolice
{
    QString Nom;
    int Hauteur = 0;
    TFontStyles Style = 0;
    friend bool operator==(const TClePolice&, const TClePolice&) = default;
};

size_t qHash(const TClePolice& c, size_t graine = 0)
{
    return qHashMulti(graine, c.Nom, c.Hauteur, int(c.Style));
}

struct TPoliceEcran
{
    QFont Police;
    QFontMetrics Metriques;
};

/// Building a font costs far more than writing with it, and a sheet uses
/// few: each is built once. The device-free metrics are those of the
/// drawing area's picture (the same resolution).
const TPoliceEcran& PoliceEcranCache(const TPoliceCanvas& p)
{
    static QHash<TClePolice, std::shared_ptr<TPoliceEcran>> cache;
    const TClePolice cle{p.Nom, p.Hauteur, TFontStyles(p.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut))};
    auto i = cache.constFind(cle);
    if (i != cache.constEnd())
        return **i;
    // The bound only guards against a pathological document.
    if (cache.size() > 4096)
        cache.clear();
    TPoliceCanvas q;
    q.Nom = p.Nom;
    q.Hauteur = p.Hauteur;
    q.Style = cle.Style;
    QFont f = PoliceQtCanvas(q);
    // Texts are erased by writing them again in the sheet's colour: their
    // glyphs must have no blended edge pixels, which that cannot take back.
    // The painter's hint alone does not reach every font engine.
    f.setStyleStrategy(QFont::NoAntialias);
    return **cache.insert(cle, std::make_shared<TPoliceEcran>(TPoliceEcran{f, QFontMetrics(f)}));
}

/// A string in a font: its width, and its laid-out form once it is
/// written. Shaping costs most of measuring and writing short texts, and a
/// sheet repeats the same few (values, pin names and numbers) at every
/// paint and every search.
struct TTexteMesure
{
    int Largeur = 0;
    std::optional<QStaticText> Statique;
};

TTexteMesure& TexteMesure(const TPoliceCanvas& p, const QString& texte)
{
    struct TCleTexte
    {
        TClePolice Police;
        QString Texte;
        bool operator==(const TCleTexte&) const = default;
    };
    struct THash
    {
        size_t operator()(const TCleTexte& c) const { return qHash(c.Police) ^ (qHash(c.Texte) * 31); }
    };
    static std::unordered_map<TCleTexte, TTexteMesure, THash> cache;
    TCleTexte cle{{p.Nom, p.Hauteur, TFontStyles(p.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut))}, texte};
    auto i = cache.find(cle);
    if (i != cache.end())
        return i->second;
    // Emptied when full: the bound holds every text of a crowded sheet at a
    // few zooms (a sheet of 10,000 symbols has some 20,000 in one font
    // height), so a repaint finds them all again; a bound below that would
    // lay out every text of such a sheet at every paint. About 400 bytes a
    // text.
    if (cache.size() > 65536)
        cache.clear();
    TTexteMesure m;
    m.Largeur = PoliceEcranCache(p).Metriques.horizontalAdvance(texte);
    return cache.emplace(std::move(cle), std::move(m)).first->second;
}

const QStaticText& TexteStatique(TTexteMesure& m, const TPoliceEcran& f, const QString& texte)
{
    if (!m.Statique) {
        QStaticText t(texte);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), f.Police);
        m.Statique = std::move(t);
    }
    return *m.Statique;
}

}  // namespace

int LargeurTexteEcran(const TPoliceCanvas& Police, const QString& Texte)
{
    return TexteMesure(Police, Texte).Largeur;
}

const QFont& PoliceQtEcran(const TPoliceCanvas& Police)
{
    return PoliceEcranCache(Police).Police;
}

const QFontMetrics& MetriquesEcran(const TPoliceCanvas& Police)
{
    return PoliceEcranCache(Police).Metriques;
}

TPoint MesurerTexte(TCanvasEcran& E, const TEchelleEcran& Echelle, const QString& Texte, const TPolice& Police)
{
    TPoliceCanvas& p = E->PoliceModifiable();
    p.Nom = Police.Nom;
    p.Orientation = 0;
    p.Style = Police.Style;
    p.Hauteur = Echelle.TailleEcran(Police.Haut);
    return TPoint(LargeurTexteEcran(p, Texte), MetriquesEcran(p).height());
}

std::array<TPoint, 4> CalculerCadreTexte(int Angle, int Alignement, TPoint Taille, TPoint P)
{
    const int W = Taille.X;
    const int H = Taille.Y;
    if (Angle == 0) {
        int x0 = P.X;
        if (Alignement == 2)
            x0 = SubChk(P.X, W);
        else if (Alignement == 6)
            x0 = SubChk(P.X, W / 2);
        const int x1 = AddChk(x0, W), y1 = AddChk(P.Y, H);
        return {TPoint(x0, P.Y), TPoint(x0, y1), TPoint(x1, y1), TPoint(x1, P.Y)};
    }
    if (Angle == 90) {
        int y0 = P.Y;
        if (Alignement == 2)
            y0 = AddChk(P.Y, W);
        else if (Alignement == 6)
            y0 = AddChk(P.Y, W / 2);
        const int y1 = SubChk(y0, W), x1 = AddChk(P.X, H);
        return {TPoint(P.X, y0), TPoint(P.X, y1), TPoint(x1, y1), TPoint(x1, y0)};
    }
    const double a = Angle * M_PI / 180;
    const double c = std::cos(a), s = std::sin(a);
    TPoint S = P;
    if (Alignement == 2)
        S = TPoint(SubChk(P.X, Round(W * c)), AddChk(P.Y, Round(W * s)));
    else if (Alignement == 6)
        S = TPoint(SubChk(P.X, Round(W * c / 2)), AddChk(P.Y, Round(W * s / 2)));
    const TPoint c2(AddChk(S.X, Round(s * H)), AddChk(S.Y, Round(H * c)));
    const TPoint l(Round(W * c), -Round(W * s));
    return {S, c2, TPoint(AddChk(c2.X, l.X), AddChk(c2.Y, l.Y)), TPoint(AddChk(S.X, l.X), AddChk(S.Y, l.Y))};
}

void DessinerCadreTexte(TCanvasEcran& E, const std::array<TPoint, 4>& Cadre, TModeStylo Mode)
{
    E.SetModeStylo(Mode);
    E->SetStyleStylo(psSolid);
    E->SetLargeurStylo(2);
    E->SetStylePinceau(bsClear);
    // One closed outline, so that no corner is inverted twice.
    const TPoint ferme[5] = {Cadre[0], Cadre[1], Cadre[2], Cadre[3], Cadre[0]};
    E->Polyligne(ferme);
}

void EcrireTexte(TCanvasEcran& E, TPoint P, int Alignement, const QString& Texte)
{
    E->SetStylePinceau(bsClear);
    E->SetAlignementTexte(Alignement);
    if (!E.AvecPainter()) {
        E->Texte(P, Texte);
        return;
    }
    // The canvas's text output with the kept font: the same pixels, without
    // building a font and measuring for every text of a crowded sheet.
    const TPoliceCanvas& police = E->Police();
    if (Texte.isEmpty())
        return;
    // A text far from the area shown is not laid out: no glyph is wider
    // than twice the font's height, whichever way the text runs.
    const int64_t h = std::abs(int64_t(police.Hauteur)) + 1;
    const int64_t r = (2 * int64_t(Texte.size()) + 2) * h;
    if (!E.PeutSeVoir(int64_t(P.X) - r, int64_t(P.Y) - r, int64_t(P.X) + r, int64_t(P.Y) + r))
        return;
    // One look-up for the width and the layout: nothing is added to the
    // kept texts between here and the drawing, so the entry stays. The font
    // after it, which a new text's measure may have had to build.
    TTexteMesure& mesure = TexteMesure(police, Texte);
    const TPoliceEcran& f = PoliceEcranCache(police);
    int x = 0;
    if ((Alignement & AlignCentre) == AlignCentre)
        x = -mesure.Largeur / 2;
    else if (Alignement & AlignDroite)
        x = -mesure.Largeur;
    int y = f.Metriques.ascent();
    if ((Alignement & AlignLigneBase) == AlignLigneBase)
        y = 0;
    else if (Alignement & AlignBas)
        y = -f.Metriques.descent();
    QPainter& p = E.Painter();
    p.setFont(f.Police);
    p.setPen(CouleurVersQColor(police.Couleur));
    p.setBackgroundMode(Qt::TransparentMode);
    if (police.Orientation == 0) {
        p.drawStaticText(P.X + x, P.Y + y - f.Metriques.ascent(), TexteStatique(mesure, f, Texte));
        return;
    }
    p.save();
    p.translate(P.X, P.Y);
    p.rotate(-police.Orientation / 10.0);
    p.drawText(x, y, Texte);
    p.restore();
}

// ---- SVG pictures ----

namespace {

/// One picture of the visible part of an SVG drawing.
struct TImageSvgEcran
{
    QPointer<QSvgRenderer> Rendu;
    const QSvgRenderer* Cle = nullptr;
    QRect Cible;   ///< the whole drawing in pixels
    QRect Partie;  ///< the part drawn
    QImage Image;
};

/// Most recently used first. A sheet rarely shows more than a few pictures;
/// the bound on bytes keeps a few large ones from piling up.
std::list<TImageSvgEcran> CacheSvg;
constexpr int NbMaxCacheSvg = 32;
constexpr qsizetype OctetsMaxCacheSvg = qsizetype(128) * 1024 * 1024;

void BornerCacheSvg()
{
    qsizetype total = 0;
    int n = 0;
    for (auto i = CacheSvg.begin(); i != CacheSvg.end();) {
        total += i->Image.sizeInBytes();
        ++n;
        if (i->Rendu.isNull() || (n > 1 && (n > NbMaxCacheSvg || total > OctetsMaxCacheSvg)))
            i = CacheSvg.erase(i);
        else
            ++i;
    }
}

}  // namespace

void DessinerSvgEcran(TCanvasEcran& E, const TRectPixel& R, QSvgRenderer& Svg, bool GarderProportion)
{
    const int64_t gauche = std::min(R.Left, R.Right);
    const int64_t haut = std::min(R.Top, R.Bottom);
    const int64_t l = std::llabs(int64_t(R.Right) - R.Left);
    const int64_t h = std::llabs(int64_t(R.Bottom) - R.Top);
    if (l <= 0 || h <= 0 || l > INT_MAX / 2 || h > INT_MAX / 2)
        return;
    // The drawing's own rectangle: the whole of R, or centred in it with the
    // drawing's proportion.
    double x = double(gauche), y = double(haut), w = double(l), hh = double(h);
    if (GarderProportion) {
        const QSizeF d = Svg.viewBoxF().isEmpty() ? QSizeF(Svg.defaultSize()) : Svg.viewBoxF().size();
        if (d.width() > 0 && d.height() > 0) {
            const double k = std::min(w / d.width(), hh / d.height());
            const double nw = d.width() * k, nh = d.height() * k;
            x += (w - nw) / 2;
            y += (hh - nh) / 2;
            w = nw;
            hh = nh;
        }
    }
    const QRect cible(int(std::floor(x)), int(std::floor(y)), std::max(1, int(std::lround(w))),
                      std::max(1, int(std::lround(hh))));
    QRect partie = cible;
    TZoneVisible zone;
    if (E->ZoneVisible(zone)) {
        const QRect vue(QPoint(int(std::floor(zone.Gauche)), int(std::floor(zone.Haut))),
                        QPoint(int(std::ceil(zone.Droite)), int(std::ceil(zone.Bas))));
        partie &= vue;
    }
    if (partie.isEmpty())
        return;

    auto i = std::find_if(CacheSvg.begin(), CacheSvg.end(), [&](const TImageSvgEcran& c) {
        return c.Cle == &Svg && !c.Rendu.isNull() && c.Cible == cible && c.Partie == partie;
    });
    if (i == CacheSvg.end()) {
        QImage image(partie.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;  // beyond what the platform allows: nothing rather than a failure
        image.fill(Qt::transparent);
        {
            // The part seen becomes the drawing's view box, so the rendering
            // stays in the picture's own small coordinates whatever the zoom.
            const QRectF vb = Svg.viewBoxF().isEmpty() ? QRectF(QPointF(0, 0), QSizeF(Svg.defaultSize()))
                                                       : Svg.viewBoxF();
            const QRectF sous(vb.x() + (partie.left() - x) * vb.width() / w,
                              vb.y() + (partie.top() - y) * vb.height() / hh, partie.width() * vb.width() / w,
                              partie.height() * vb.height() / hh);
            const Qt::AspectRatioMode avant = Svg.aspectRatioMode();
            Svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
            Svg.setViewBox(sous);
            QPainter p(&image);
            Svg.render(&p, QRectF(0, 0, partie.width(), partie.height()));
            p.end();
            Svg.setViewBox(vb);
            Svg.setAspectRatioMode(avant);
        }
        CacheSvg.push_front(TImageSvgEcran{QPointer<QSvgRenderer>(&Svg), &Svg, cible, partie, std::move(image)});
        BornerCacheSvg();
        i = CacheSvg.begin();
    } else if (i != CacheSvg.begin()) {
        CacheSvg.splice(CacheSvg.begin(), CacheSvg, i);
        i = CacheSvg.begin();
    }
    E->Image(TRectPixel(partie.left(), partie.top(), partie.right() + 1, partie.bottom() + 1), i->Image, tiTransparent);
}

void ViderCacheSvgEcran()
{
    CacheSvg.clear();
}

int TailleCacheSvgEcran()
{
    return int(CacheSvg.size());
}
