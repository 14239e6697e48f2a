/*
 * Draws horizontal and vertical rulers. TCustomRegle::CalculerGraduations works out marks and
 * labels as positions along the ruler. Each orientation's paintEvent then maps (along, across) to
 * its own axes and paints, in order, the bevelled face, the marks, the labels on the face colour,
 * the cursor triangle at FPosition and a yellow triangle at PositionZ. The horizontal ruler keeps
 * its first 24 pixels for a free text zone. The vertical one holds a rotated font, which
 * StyleChange rebuilds.
 */
#include "foundation/ui/regle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <climits>
#include <cmath>

namespace {

const QColor Gris(0x80, 0x80, 0x80);

/// Pixel rounding, ties to even; far values are clamped (they lie off the ruler).
int Px(double v)
{
    // Written as a negated comparison so that NaN also falls to the low clamp; in the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!(v > -1e9))
        return -1000000000;
    if (v > 1e9)
        return 1000000000;
    return int(std::nearbyint(v));
}

/// A horizontal or vertical line without its last pixel, as the program's
/// rulers were always drawn.
void Ligne(QPainter& p, const QColor& c, int x1, int y1, int x2, int y2)
{
    // A single point is skipped, since dropping its last pixel would leave no line to draw.
    if (x1 == x2 && y1 == y2)
        return;
    p.setPen(c);
    // Vertical when x is shared: (5,1)-(5,12) covers y 1 to 11; the end is pulled one pixel
    // towards the start in either direction.
    if (x1 == x2)
        p.drawLine(x1, y1, x2, y2 + (y2 > y1 ? -1 : 1));
    else
        p.drawLine(x1, y1, x2 + (x2 > x1 ? -1 : 1), y2);
}

void Triangle(QPainter& p, const QPolygon& poly, const QColor& fond, const QColor& trait)
{
    p.setPen(trait);
    p.setBrush(fond);
    p.drawPolygon(poly);
    // The brush is reset so that lines drawn later are not filled.
    p.setBrush(Qt::NoBrush);
}

/// Draws a mark across the ruler; `travers` maps (along, across) to the
/// widget's coordinates.
template <typename F>
void Marque(QPainter& p, const TMarqueRegle& m, F travers)
{
    auto ligne = [&](const QColor& c, int a1, int t1, int a2, int t2) {
        const QPoint d = travers(a1, t1);
        const QPoint f = travers(a2, t2);
        Ligne(p, c, d.x(), d.y(), f.x(), f.y());
    };
    const int x = m.Pos;
    // A main mark spans across 1 to 11, a labelled one 1 to 3 and a subdivision 1 to 7. The first
    // two are grey with a white line beside them; a middle mark is a grey dash 4 pixels long at
    // across 6.
    switch (m.Genre) {
    case TMarqueRegle::mrPrincipale:
        ligne(Gris, x, 1, x, 12);
        ligne(Qt::white, x + 1, 1, x + 1, 12);
        break;
    case TMarqueRegle::mrEtiquetee:
        ligne(Gris, x, 1, x, 4);
        ligne(Qt::white, x + 1, 1, x + 1, 4);
        break;
    case TMarqueRegle::mrSubdivision:
        ligne(Qt::black, x, 1, x, 8);
        break;
    case TMarqueRegle::mrMilieu:
        ligne(Gris, x - 2, 6, x + 2, 6);
        break;
    }
}

QRect RectCurseurHori(int x)
{
    // Bounds the cursor triangle drawn in paintEvent, x-7 to x+7 and 13 to 20, so that SetPosition
    // repaints no more than that.
    return QRect(x - 7, 13, 15, 8);
}

QRect RectCurseurVerti(int y)
{
    return QRect(13, y - 7, 8, 15);
}

}  // namespace

TCustomRegle::TCustomRegle(QWidget* parent) : QWidget(parent)
{
    // PeindreFond fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void TCustomRegle::SetNbDivSec(int v)
{
    // Negative values are ignored; 0 turns subdivisions off, since d then stays 0. Nothing is
    // repainted.
    if (v >= 0)
        FNbDivSec = v;
}

void TCustomRegle::SetStyleEtiquettes(TFontStyles v)
{
    if (v == FStyle)
        return;
    FStyle = v;
    // StyleChange runs before the repaint so that a font built from FStyle is up to date when
    // labels are drawn.
    StyleChange();
    update();
}

QFont TCustomRegle::PoliceEtiquettes() const
{
    return PoliceSelonHauteurGdi(QStringLiteral("Arial"), FStyle, 14);
}

void TCustomRegle::PeindreFond(QPainter& p) const
{
    const QColor face = palette().color(QPalette::Button);
    const QColor clair = palette().color(QPalette::Light);
    const QColor ombre = palette().color(QPalette::Dark);
    p.fillRect(rect(), face);
    const int w = width(), h = height();
    // Outer bevel raised, inner bevel lowered.
    auto cadre = [&](int i, const QColor& hautGauche, const QColor& basDroite) {
        p.setPen(hautGauche);
        p.drawLine(i, i, w - 1 - i, i);
        p.drawLine(i, i, i, h - 1 - i);
        p.setPen(basDroite);
        p.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
        p.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
    };
    cadre(0, clair, ombre);
    cadre(1, ombre, clair);
}

TGraduations TCustomRegle::CalculerGraduations(int longueur, int nbPrincipales, int debutVisible) const
{
    TGraduations g;
    const double ecart = Ecart;
    // Zero, negative or NaN spacing gives no marks and no labels.
    if (!(ecart > 0))
        return g;
    double d = 0;
    int c = 0;
    if (FNbDivSec != 0) {
        d = ecart / FNbDivSec;
        c = Px(double(FDecalage) / FNbDivSec);
    }
    const int sens = Sens == srCroissant ? 1 : -1;
    // With a decreasing direction, positions are mirrored from the far end, and subdivisions step
    // backwards through sens.
    auto place = [&](int p) { return sens > 0 ? p : longueur - p; };
    auto marque = [&](TMarqueRegle::TGenre genre, int pos) {
        if (pos >= debutVisible)
            g.Marques.push_back({genre, pos});
    };

    // Left of graduation 0: c intervals, of which only those that reach the
    // ruler are computed.
    const int kMax = ecart > 0 ? int(std::min<double>(c, std::floor((double(FDecalage) + ecart) / ecart) + 1)) : 0;
    for (int k = kMax; k >= 1; --k) {
        const int x = place(Px(FDecalage - ecart * k));
        marque(TMarqueRegle::mrSubdivision, x);
        // Subdivisions are drawn only when they lie more than 2 pixels apart.
        if (d > 2)
            for (int f = 1; f < FNbDivSec; ++f)
                marque(TMarqueRegle::mrSubdivision, x + sens * Px(d * f));
    }

    std::vector<TEtiquetteRegle> etiquettes;
    for (int i = 0; i < nbPrincipales; ++i) {
        const double brut = i * ecart + FDecalage;
        // The loop stops past one spacing beyond the far end, whatever nbPrincipales says.
        if (brut > longueur + ecart)
            break;  // beyond the ruler
        const int s = place(Px(brut));
        // An index with no Texte entry gets no main mark, only its subdivisions or middle mark.
        if (i < Texte.size()) {
            const bool etiquetee = ModeGrad == mGSur && !Texte[i].isEmpty();
            marque(etiquetee ? TMarqueRegle::mrEtiquetee : TMarqueRegle::mrPrincipale, s);
        }
        if (d > 2) {
            for (int f = 1; f < FNbDivSec; ++f)
                marque(TMarqueRegle::mrSubdivision, s + sens * Px(d * f));
        } else if (ModeGrad != mGCen) {
            marque(TMarqueRegle::mrMilieu, Px(s + sens * ecart / 2));
        }
        if (i < Texte.size() && !Texte[i].isEmpty()) {
            // With Ecart 40 and no offset, index 2 has s = 80; its label goes at 80 in mGSur mode
            // and at 100 otherwise.
            const int x = ModeGrad == mGSur ? s : s + sens * Px(ecart / 2);
            if (x >= debutVisible)
                etiquettes.push_back({x, Texte[i]});
        }
    }
    g.Etiquettes = std::move(etiquettes);
    return g;
}

// ---------------------------------------------------------------------------

TRegleHori::TRegleHori(QWidget* parent) : TCustomRegle(parent)
{
    // The height matches the 23-pixel band that the separator and the triangles are laid out in.
    setFixedHeight(23);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TRegleHori::SetPosition(int v)
{
    // Positions under 24 would fall in the free text zone and are ignored.
    if (v < 24)
        return;
    const int ancien = FPosition;
    FPosition = v;
    // Only the old and new cursor rectangles are repainted, at once rather than queued.
    repaint(QRegion(RectCurseurHori(ancien)) + RectCurseurHori(v));
}

void TRegleHori::SetTexteZoneLibre(const QString& v)
{
    if (v == FTexteZoneLibre)
        return;
    FTexteZoneLibre = v;
    // Only the free zone left of the separator is repainted.
    update(0, 0, 23, height());
}

TGraduations TRegleHori::Graduations() const
{
    // With a width of 500 and Ecart 40, 12.5 rounds to 12, so 13 main graduations are computed;
    // marks before 24 are dropped.
    const int n = Ecart > 0 ? Px(width() / double(Ecart)) + 1 : 0;
    return CalculerGraduations(width(), n, 24);
}

void TRegleHori::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeindreFond(p);
    const QColor face = palette().color(QPalette::Button);
    p.setFont(PoliceEtiquettes());
    const QFontMetrics fm(p.font());

    // Separator between the free zone and the graduations.
    Ligne(p, Gris, 23, 1, 23, height() - 1);
    Ligne(p, Qt::white, 22, 0, 22, height() - 2);
    p.setPen(Qt::black);
    p.drawText(QPoint(4, 2 + fm.ascent()), FTexteZoneLibre);

    const TGraduations g = Graduations();
    auto travers = [](int a, int t) { return QPoint(a, t); };
    for (const TMarqueRegle& m : g.Marques)
        Marque(p, m, travers);
    // Labels are written on the ruler's face colour, over the marks.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(face);
    p.setPen(Qt::black);
    for (const TEtiquetteRegle& e : g.Etiquettes)
        p.drawText(QPoint(e.Pos - fm.horizontalAdvance(e.Texte) / 2, 2 + fm.ascent()), e.Texte);
    p.setBackgroundMode(Qt::TransparentMode);

    const int x = FPosition;
    Triangle(p, QPolygon({QPoint(x - 7, 20), QPoint(x, 13), QPoint(x + 7, 20)}), CouleurVersQColor(FColorCurseur),
             Qt::black);
    // The Z marker is left out while it would fall in the free zone.
    if (PositionZ >= 24) {
        const int z = PositionZ;
        Triangle(p, QPolygon({QPoint(z - 4, 1), QPoint(z, 5), QPoint(z + 4, 1)}), QColor(Qt::yellow), Qt::black);
    }
}

// ---------------------------------------------------------------------------

TRegleVerti::TRegleVerti(QWidget* parent) : TCustomRegle(parent)
{
    setFixedWidth(23);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Builds the rotated font here so that FontVerti is set before the first paint.
    StyleChange();
}

TRegleVerti::~TRegleVerti() = default;

void TRegleVerti::StyleChange()
{
    FontVerti = std::make_unique<TFont90>(QStringLiteral("Arial"), FStyle, 14, 0);
}

void TRegleVerti::SetPosition(int v)
{
    // Unlike the horizontal ruler, any position is taken.
    const int ancien = FPosition;
    FPosition = v;
    repaint(QRegion(RectCurseurVerti(ancien)) + RectCurseurVerti(v));
}

TGraduations TRegleVerti::Graduations() const
{
    // Two more graduations are computed than for a horizontal ruler of the same length, and
    // INT_MIN keeps every mark, since nothing is reserved at the start.
    const int n = Ecart > 0 ? Px(height() / double(Ecart)) + 3 : 0;
    return CalculerGraduations(height(), n, INT_MIN);
}

void TRegleVerti::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeindreFond(p);
    const QColor face = palette().color(QPalette::Button);

    const TGraduations g = Graduations();
    auto travers = [](int a, int t) { return QPoint(t, a); };
    for (const TMarqueRegle& m : g.Marques)
        Marque(p, m, travers);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(face);
    for (const TEtiquetteRegle& e : g.Etiquettes)
        FontVerti->DessinerTexte(p, QPoint(2, e.Pos), e.Texte, 6);
    p.setBackgroundMode(Qt::TransparentMode);

    const int y = FPosition;
    Triangle(p, QPolygon({QPoint(20, y - 7), QPoint(13, y), QPoint(20, y + 7)}), CouleurVersQColor(FColorCurseur),
             Qt::black);
    const int z = PositionZ;
    // The Z marker is always drawn here, even at a position off the ruler.
    Triangle(p, QPolygon({QPoint(1, z - 4), QPoint(5, z), QPoint(1, z + 4)}), QColor(Qt::yellow), Qt::black);
}
