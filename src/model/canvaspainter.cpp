/*
 * Draws the canvas primitives through a QPainter. Each drawing method first calls Appliquer, which
 * turns the canvas pen and brush state into a QPen, a QBrush and a background mode. It then
 * converts TPoint and TRectPixel coordinates with Q and QR and issues the matching QPainter call.
 * Arcs and pies take their start angle and sweep from BalayageArc, clip shapes become paths in
 * CheminForme, and text uses fonts built by PoliceQtCanvas with metrics taken on the painter's
 * device. The painter is either borrowed or owned in FPropre, which the destructor ends.
 */
#include "model/canvaspainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QSvgRenderer>
#include <cmath>
#include <numbers>

namespace {

QPoint Q(TPoint p)
{
    return QPoint(p.X, p.Y);
}

QRectF QR(const TRectPixel& r)
{
    // normalized() swaps reversed corners so the rectangle has a positive width and height; e.g.
    // Left 10 and Right 0 give x 0 and width 10.
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized();
}

QPolygon Polygone(std::span<const TPoint> points)
{
    QPolygon p;
    p.reserve(qsizetype(points.size()));
    for (const TPoint& pt : points)
        p.append(Q(pt));
    return p;
}

Qt::BrushStyle StyleBrosse(TBrushStyle s)
{
    // bsClear, and any style without a Qt hatch, maps to NoBrush, so nothing is filled.
    switch (s) {
    case bsSolid:
        return Qt::SolidPattern;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

QPainterPath CheminForme(const TFormeDecoupe& f)
{
    QPainterPath chemin;
    // Odd-even filling makes a self-crossing clip polygon leave out its overlapping parts,
    // matching the fill rule Polygone draws with.
    chemin.setFillRule(Qt::OddEvenFill);
    const QRectF r = QR(f.Rect);
    switch (f.Forme) {
    case 1:
        chemin.addRect(r);
        break;
    case 2:
        // Coin is the width of the corner ellipse and Qt takes radii, hence the halving: Coin 20
        // gives 10-pixel radii.
        chemin.addRoundedRect(r, f.Coin / 2.0, f.Coin / 2.0);
        break;
    case 3:
        chemin.addEllipse(r);
        break;
    case 4:
        chemin.addPolygon(QPolygonF(Polygone(f.Points)));
        chemin.closeSubpath();
        break;
    // Any other code yields an empty path.
    default:
        break;
    }
    return chemin;
}

}  // namespace

double BalayageArc(const TRectPixel& r, TPoint Debut, TPoint Fin, double& StartDeg)
{
    // Twice the offsets from the centre, exact in integers.
    const int64_t cx2 = int64_t(r.Left) + r.Right;
    // Working with doubled coordinates keeps a half-pixel centre exact: the rectangle [0,0,9,9]
    // has its centre at 4.5, which doubles to 9.
    const int64_t cy2 = int64_t(r.Top) + r.Bottom;
    const int64_t sx = 2 * int64_t(Debut.X) - cx2, sy = 2 * int64_t(Debut.Y) - cy2;
    const int64_t ex = 2 * int64_t(Fin.X) - cx2, ey = 2 * int64_t(Fin.Y) - cy2;
    constexpr double deg = 180 / std::numbers::pi;
    // Y is negated because screen rows grow downward, so angles count counter-clockwise as Qt's
    // arcs expect. A point at the centre has no direction and gets 0.
    StartDeg = (sx == 0 && sy == 0) ? 0 : std::atan2(double(-sy), double(sx)) * deg;
    // Products of doubled offsets can pass 64 bits, so the cross and dot products use 128-bit
    // integers and the same-ray test stays exact.
    const __int128 croix = __int128(sx) * ey - __int128(sy) * ex;
    const __int128 scalaire = __int128(sx) * ex + __int128(sy) * ey;
    // A zero cross product with a non-negative dot product means both points lie on one ray, or
    // one of them is the centre: the result is the full ellipse.
    if (croix == 0 && scalaire >= 0)
        return 360;
    const double fin = (ex == 0 && ey == 0) ? 0 : std::atan2(double(-ey), double(ex)) * deg;
    // Example: rect [0,0,10,10] with Debut (10,5) and Fin (5,0) gives doubled offsets (10,0) and
    // (0,-10), a start of 0°, an end of 90° and a sweep of 90. Opposite rays give 180.
    double balayage = fin - StartDeg;
    // Wraps the sweep into (0, 360]: a start of 90 and an end of -90 give -180, which becomes 180.
    while (balayage <= 0)
        balayage += 360;
    while (balayage > 360)
        balayage -= 360;
    return balayage;
}

TCanvasPainter::TCanvasPainter(QPainter& painter) : FPainter(&painter)
{
    // Antialiasing is switched off on a borrowed painter too, and it stays off after this canvas
    // is gone.
    FPainter->setRenderHint(QPainter::Antialiasing, false);
}

TCanvasPainter::TCanvasPainter(QPaintDevice* device)
    : FPropre(std::make_unique<QPainter>(device)), FPainter(FPropre.get())
{
    FPainter->setRenderHint(QPainter::Antialiasing, false);
}

TCanvasPainter::~TCanvasPainter()
{
    // Only an owned painter is ended; a borrowed one stays active for its owner.
    if (FPropre)
        FPropre->end();
}

void TCanvasPainter::Appliquer(bool remplir)
{
    const TStyloCanvas& s = Stylo();
    QPen pen;
    // psClear draws no outline, whatever the width or pattern.
    if (s.Style == psClear) {
        pen = QPen(Qt::NoPen);
    } else {
        pen.setColor(CouleurVersQColor(s.Couleur));
        // A width of 0 or less becomes 1 pixel.
        pen.setWidth(std::max(1, s.Largeur));
        if (!s.Motif.empty()) {
            // A custom pattern takes precedence over the named style and uses flat caps, so its
            // dashes keep their given lengths.
            pen.setDashPattern(QList<qreal>(s.Motif.begin(), s.Motif.end()));
            pen.setCapStyle(Qt::FlatCap);
        } else {
            Qt::PenStyle style = Qt::SolidLine;
            // Named dash styles apply only to one-pixel pens; a wider pen with psDash draws solid.
            if (s.Largeur <= 1) {
                switch (s.Style) {
                case psDash:
                    style = Qt::DashLine;
                    break;
                case psDot:
                    style = Qt::DotLine;
                    break;
                case psDashDot:
                    style = Qt::DashDotLine;
                    break;
                case psDashDotDot:
                    style = Qt::DashDotDotLine;
                    break;
                case psAlternate:
                    pen.setDashPattern({1, 1});
                    style = Qt::CustomDashLine;
                    break;
                default:
                    break;
                }
            }
            // setDashPattern has already put the alternate pen into the custom-dash style, so
            // setStyle is skipped for it.
            if (style != Qt::CustomDashLine)
                pen.setStyle(style);
            // A one-pixel line leaves out its last pixel, a wide one has
            // round ends and joins.
            pen.setCapStyle(s.Largeur <= 1 ? Qt::FlatCap : Qt::RoundCap);
            pen.setJoinStyle(s.Largeur <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
        }
    }
    FPainter->setPen(pen);

    const TPinceauCanvas& b = Pinceau();
    const QColor couleurBrosse = CouleurVersQColor(b.Couleur);
    // Lines, polylines, arcs, Bezier curves and paths pass false and are never filled.
    FPainter->setBrush(remplir ? QBrush(couleurBrosse, StyleBrosse(b.Style)) : QBrush(Qt::NoBrush));
    // Only the classic styled pens paint their gaps; a pen with a dash
    // pattern of its own leaves them transparent.
    if (b.Style == bsSolid && s.Motif.empty()) {
        // In opaque mode Qt fills the gaps of styled pens with the background colour, here the
        // brush colour.
        FPainter->setBackgroundMode(Qt::OpaqueMode);
        FPainter->setBackground(couleurBrosse);
    } else {
        // With a hatched or clear brush the background stays transparent, so the gaps between
        // hatches show what lies below.
        FPainter->setBackgroundMode(Qt::TransparentMode);
    }
}

void TCanvasPainter::Ligne(TPoint A, TPoint B)
{
    Appliquer(false);
    FPainter->drawLine(Q(A), Q(B));
}

void TCanvasPainter::Polyligne(std::span<const TPoint> points)
{
    Appliquer(false);
    FPainter->drawPolyline(::Polygone(points));
}

void TCanvasPainter::Polygone(std::span<const TPoint> points)
{
    Appliquer(true);
    // With the odd-even rule, a self-crossing polygon leaves its overlapping part unfilled.
    FPainter->drawPolygon(::Polygone(points), Qt::OddEvenFill);
}

void TCanvasPainter::Rectangle(const TRectPixel& r)
{
    Appliquer(true);
    FPainter->drawRect(QR(r));
}

void TCanvasPainter::RectangleArrondi(const TRectPixel& r, int LargeurCoin, int HauteurCoin)
{
    Appliquer(true);
    FPainter->drawRoundedRect(QR(r), LargeurCoin / 2.0, HauteurCoin / 2.0);
}

void TCanvasPainter::Ellipse(const TRectPixel& r)
{
    Appliquer(true);
    FPainter->drawEllipse(QR(r));
}

void TCanvasPainter::Arc(const TRectPixel& r, TPoint Debut, TPoint Fin)
{
    double debut = 0;
    const double balayage = BalayageArc(r, Debut, Fin, debut);
    const QRectF rf = QR(r);
    QPainterPath chemin;
    // A sweep of 360 means both points lie on one ray, so the whole ellipse is drawn rather than
    // an arc.
    if (balayage >= 360) {
        chemin.addEllipse(rf);
    } else {
        // arcMoveTo starts the path on the arc, so no line is drawn from the path's origin.
        chemin.arcMoveTo(rf, debut);
        chemin.arcTo(rf, debut, balayage);
    }
    Appliquer(false);
    FPainter->drawPath(chemin);
}

void TCanvasPainter::Camembert(const TRectPixel& r, TPoint Debut, TPoint Fin)
{
    double debut = 0;
    const double balayage = BalayageArc(r, Debut, Fin, debut);
    const QRectF rf = QR(r);
    Appliquer(true);
    // Appliquer runs before the full-circle branch so that the ellipse gets the same pen and
    // brush.
    if (balayage >= 360) {
        FPainter->drawEllipse(rf);
        return;
    }
    QPainterPath chemin;
    // The pie starts at the centre, runs along the arc and closes back to the centre, which draws
    // the two radii.
    chemin.moveTo(rf.center());
    chemin.arcTo(rf, debut, balayage);
    chemin.closeSubpath();
    FPainter->drawPath(chemin);
}

void TCanvasPainter::PolyBezier(std::span<const TPoint> points)
{
    // Needs one start point plus whole groups of three (4, 7, 10...); any other count draws
    // nothing.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return;
    QPainterPath chemin(Q(points[0]));
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        chemin.cubicTo(Q(points[i]), Q(points[i + 1]), Q(points[i + 2]));
    Appliquer(false);
    FPainter->drawPath(chemin);
}

void TCanvasPainter::Pixel(TPoint p, TColor couleur)
{
    // Uses its own colour rather than the pen and does not call Appliquer.
    FPainter->fillRect(QRect(p.X, p.Y, 1, 1), CouleurVersQColor(couleur));
}

void TCanvasPainter::Chemin(const QPainterPath& chemin)
{
    Appliquer(false);
    FPainter->drawPath(chemin);
}

void TCanvasPainter::Texte(TPoint p, const QString& texte)
{
    QFont police = PoliceQtCanvas(Police());
    // The painter's hint alone does not reach every font engine.
    if (!FPainter->testRenderHint(QPainter::TextAntialiasing))
        police.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(police, FPainter->device());
    const int largeur = fm.horizontalAdvance(texte);
    const int align = AlignementTexte();
    // Centre is tested first, so setting both bits centres the text. Example: a width of 40 gives
    // x -20 when centred and -40 when right-aligned.
    const int x = (align & AlignCentre) == AlignCentre ? -largeur / 2 : ((align & AlignDroite) ? -largeur : 0);
    // By default p is the top of the text and the baseline sits ascent pixels below it. Baseline
    // alignment puts the baseline at p; bottom alignment places it one descent above p.
    int y = fm.ascent();
    if ((align & AlignLigneBase) == AlignLigneBase)
        y = 0;
    else if (align & AlignBas)
        y = -fm.descent();
    FPainter->save();
    FPainter->translate(p.X, p.Y);
    // Orientation is in tenths of a degree counter-clockwise and Qt rotates clockwise, hence the
    // minus sign: 900 turns the text to read upward.
    FPainter->rotate(-Police().Orientation / 10.0);
    // A solid brush paints the text cell behind the glyphs, from the top of the ascent over the
    // full font height.
    if (Pinceau().Style == bsSolid)
        FPainter->fillRect(QRect(x, y - fm.ascent(), largeur, fm.height()), CouleurVersQColor(Pinceau().Couleur));
    FPainter->setFont(police);
    FPainter->setPen(CouleurVersQColor(Police().Couleur));
    FPainter->setBackgroundMode(Qt::TransparentMode);
    FPainter->drawText(x, y, TexteDessine(*FPainter, Police().Nom, texte));
    // restore undoes the translation, rotation, font and pen, so later calls see the canvas state
    // again.
    FPainter->restore();
}

void TCanvasPainter::TexteVertical(TPoint p, const QString& texte, int methode, int align, TColor couleur, int hauteur,
                                   TFontStyles style, const QString& police)
{
    // The transparent background set here is not restored after the call.
    FPainter->setBackgroundMode(Qt::TransparentMode);
    DessinerTexteVertical(*FPainter, p, texte, methode, align, couleur, hauteur, style, police);
}

void TCanvasPainter::Image(const TRectPixel& r, const QImage& image, TTransfertImage transfert)
{
    if (image.isNull())
        return;
    FPainter->save();
    // save and restore keep the smoothing hint from reaching later drawing.
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A copy transfer replaces the target pixels: the picture's alpha is
    // dropped. Only the transparent transfer lets the target show through.
    if (transfert != tiTransparent && image.hasAlphaChannel())
        FPainter->drawImage(QR(r), image.convertToFormat(QImage::Format_RGB32));
    else
        FPainter->drawImage(QR(r), image);
    FPainter->restore();
}

void TCanvasPainter::Svg(const TRectPixel& r, QSvgRenderer& svg, bool garderProportion)
{
    // The aspect mode stays set on the caller's renderer after this call.
    svg.setAspectRatioMode(garderProportion ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    FPainter->save();
    svg.render(FPainter, QR(r));
    FPainter->restore();
}

void TCanvasPainter::SauverContexte()
{
    FPainter->save();
}

void TCanvasPainter::RestaurerContexte()
{
    FPainter->restore();
}

void TCanvasPainter::Decouper(const TFormeDecoupe& forme)
{
    // ReplaceClip discards any earlier clip; only RestaurerContexte after a SauverContexte brings
    // the previous clip back.
    FPainter->setClipPath(CheminForme(forme), Qt::ReplaceClip);
}

int TCanvasPainter::LargeurTexte(const QString& texte) const
{
    // Measured on the painter's device, so a printer's resolution gives different widths than the
    // screen.
    return QFontMetrics(PoliceQtCanvas(Police()), FPainter->device()).horizontalAdvance(texte);
}

int TCanvasPainter::HauteurTexte(const QString& texte) const
{
    // The height depends only on the font; the text argument is not used.
    return QFontMetrics(PoliceQtCanvas(Police()), FPainter->device()).height();
}

bool TCanvasPainter::ZoneVisible(TZoneVisible& zone) const
{
    return ZoneVisiblePainter(*FPainter, 0, zone);
}

int TCanvasPainter::ResolutionX() const
{
    // Returns 96 when the painter has no device.
    return FPainter->device() ? FPainter->device()->logicalDpiX() : 96;
}

int TCanvasPainter::ResolutionY() const
{
    return FPainter->device() ? FPainter->device()->logicalDpiY() : 96;
}
