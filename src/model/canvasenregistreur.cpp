/*
 * Records drawing calls instead of performing them. Each canvas primitive goes through Nouveau,
 * which appends a TAppelCanvas to FAppels holding the pen, brush, font and text alignment current
 * at that moment. The primitive then fills in its own coordinates and arguments. Appels and
 * Journal read the list back; Journal turns each record into one text line through Description,
 * which uses the formatters above for points, rectangles, colours, style names, fonts and clip
 * shapes. Vider empties the list, and nothing else removes records.
 */
#include "model/canvasenregistreur.h"

namespace {

// Formats a point as "(x,y)"; e.g. a point at 3,-4 gives "(3,-4)".
QString TextePoint(TPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y);
}

// Joins the formatted points with single spaces, e.g. "(0,0) (10,0)"; an empty list gives an empty
// string.
QString TextePoints(const std::vector<TPoint>& points)
{
    QStringList l;
    for (const TPoint& p : points)
        l << TextePoint(p);
    return l.join(u' ');
}

// Writes the four edges in Left, Top, Right, Bottom order as stored, without normalising reversed
// corners, e.g. "[0,0,10,5]".
QString TexteRect(const TRectPixel& r)
{
    return QStringLiteral("[%1,%2,%3,%4]").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

QString TexteCouleur(TColor c)
{
    // Negative values are printed as plain signed numbers; the rest as "$" followed by at least
    // six upper-case hexadecimal digits, so 255 gives "$0000FF" and 0x123 gives "$000123".
    if (c < 0)
        return QString::number(c);
    return QStringLiteral("$%1").arg(uint32_t(c), 6, 16, QChar(u'0')).toUpper();
}

QString NomStylePen(TPenStyle s)
{
    // The name is picked by the style's numeric value, so the array order has to follow the enum
    // order; a value past the end is printed as its number.
    static const char* const noms[] = {"psSolid", "psDash",        "psDot",       "psDashDot",  "psDashDotDot",
                                       "psClear", "psInsideFrame", "psUserStyle", "psAlternate"};
    return s < std::size(noms) ? QString::fromLatin1(noms[s]) : QString::number(s);
}

QString NomStyleBrush(TBrushStyle s)
{
    // Same lookup as for pen names: indexed by numeric value, with a number printed beyond the
    // eight names.
    static const char* const noms[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                       "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
    return s < std::size(noms) ? QString::fromLatin1(noms[s]) : QString::number(s);
}

QString TexteStylo(const TStyloCanvas& s)
{
    QString t = QStringLiteral("stylo %1 %2 %3").arg(TexteCouleur(s.Couleur)).arg(s.Largeur).arg(NomStylePen(s.Style));
    // The dash pattern is appended only when one is set, its values comma-separated, e.g. " motif
    // 4,2".
    if (!s.Motif.empty()) {
        QStringList m;
        for (double v : s.Motif)
            m << QString::number(v);
        t += QStringLiteral(" motif ") + m.join(u',');
    }
    return t;
}

QString TextePinceau(const TPinceauCanvas& p)
{
    return QStringLiteral("pinceau %1 %2").arg(TexteCouleur(p.Couleur), NomStyleBrush(p.Style));
}

QString TextePolice(const TPoliceCanvas& p, int align)
{
    // Style and orientation are printed as raw numbers; align is the alignment passed in, which
    // the record keeps apart from the font.
    return QStringLiteral("police %1 %2 %3 style %4 orientation %5 align %6")
        .arg(p.Nom)
        .arg(p.Hauteur)
        .arg(TexteCouleur(p.Couleur))
        .arg(p.Style)
        .arg(p.Orientation)
        .arg(align);
}

QString TexteForme(const TFormeDecoupe& f)
{
    // Shape codes 1 to 4 are rectangle, rounded rectangle, ellipse and polygon, the same codes
    // CheminForme turns into clip paths; any other code is printed as its number.
    switch (f.Forme) {
    case 1:
        return QStringLiteral("rectangle ") + TexteRect(f.Rect);
    case 2:
        return QStringLiteral("rectangle arrondi %1 coin %2").arg(TexteRect(f.Rect)).arg(f.Coin);
    case 3:
        return QStringLiteral("ellipse ") + TexteRect(f.Rect);
    case 4:
        return QStringLiteral("polygone ") + TextePoints(f.Points);
    default:
        return QStringLiteral("forme %1").arg(f.Forme);
    }
}

}  // namespace

QString TAppelCanvas::Description() const
{
    // Pen and brush texts are built up front, even for kinds that show neither, such as Sauver.
    const QString stylo = TexteStylo(Stylo);
    const QString pinceau = TextePinceau(Pinceau);
    switch (Genre) {
    case gaLigne:
        return QStringLiteral("Ligne %1; %2").arg(TextePoints(Points), stylo);
    case gaPolyligne:
        return QStringLiteral("Polyligne %1; %2").arg(TextePoints(Points), stylo);
    case gaPolygone:
        return QStringLiteral("Polygone %1; %2; %3").arg(TextePoints(Points), stylo, pinceau);
    case gaRectangle:
        return QStringLiteral("Rectangle %1; %2; %3").arg(TexteRect(Rect), stylo, pinceau);
    case gaRectangleArrondi:
        return QStringLiteral("RectangleArrondi %1 coin %2x%3; %4; %5")
            .arg(TexteRect(Rect))
            .arg(Entier1)
            .arg(Entier2)
            .arg(stylo, pinceau);
    case gaEllipse:
        return QStringLiteral("Ellipse %1; %2; %3").arg(TexteRect(Rect), stylo, pinceau);
    case gaArc:
        return QStringLiteral("Arc %1 %2; %3").arg(TexteRect(Rect), TextePoints(Points), stylo);
    case gaCamembert:
        return QStringLiteral("Camembert %1 %2; %3; %4").arg(TexteRect(Rect), TextePoints(Points), stylo, pinceau);
    case gaPolyBezier:
        return QStringLiteral("PolyBezier %1; %2").arg(TextePoints(Points), stylo);
    case gaPixel:
        // A pixel shows its own colour, not the pen's: Couleur holds the argument that was passed
        // to Pixel.
        return QStringLiteral("Pixel %1 %2").arg(TextePoints(Points), TexteCouleur(Couleur));
    case gaChemin: {
        // The bounds are shown with exclusive right and bottom, left+width and top+height: a path
        // covering 2..12 by 3..8 prints [2,3,12,8]. toAlignedRect rounds outward to whole pixels.
        const QRect r = Chemin.boundingRect().toAlignedRect();
        return QStringLiteral("Chemin %1 elements [%2,%3,%4,%5]; %6")
            .arg(Chemin.elementCount())
            .arg(r.left())
            .arg(r.top())
            .arg(r.left() + r.width())
            .arg(r.top() + r.height())
            .arg(stylo);
    }
    case gaTexte:
        return QStringLiteral("Texte %1 \"%2\"; %3; %4")
            .arg(TextePoints(Points), Texte, TextePolice(Police, Alignement), pinceau);
    case gaTexteVertical:
        // Entier1 is the method, Entier2 the alignment and Entier3 the height. Of the font only
        // Style and Nom are shown, because those are the fields TexteVertical overwrites.
        return QStringLiteral("TexteVertical %1 \"%2\" methode %3 align %4 %5 hauteur %6 style %7 %8")
            .arg(TextePoints(Points), Texte)
            .arg(Entier1)
            .arg(Entier2)
            .arg(TexteCouleur(Couleur))
            .arg(Entier3)
            .arg(Police.Style)
            .arg(Police.Nom);
    case gaImage: {
        // Names are indexed by the transfer's numeric value, in the order Etire, DIB, Transparent.
        static const char* const transferts[] = {"Etire", "DIB", "Transparent"};
        return QStringLiteral("Image %1 %2x%3 %4")
            .arg(TexteRect(Rect))
            .arg(Image.width())
            .arg(Image.height())
            .arg(QString::fromLatin1(transferts[Transfert]));
    }
    case gaSvg:
        return QStringLiteral("Svg %1 proportion %2").arg(TexteRect(Rect)).arg(Proportion ? 1 : 0);
    case gaSauver:
        return QStringLiteral("Sauver");
    case gaRestaurer:
        return QStringLiteral("Restaurer");
    case gaDecouper:
        return QStringLiteral("Decouper ") + TexteForme(Forme);
    }
    // Reached only for a Genre outside the enumeration, which gives an empty line.
    return QString();
}

std::vector<TAppelCanvas> TCanvasEnregistreur::Appels(TGenreAppel genre) const
{
    // Returns copies in recording order; a kind that was never recorded gives an empty vector.
    std::vector<TAppelCanvas> r;
    for (const TAppelCanvas& a : FAppels)
        if (a.Genre == genre)
            r.push_back(a);
    return r;
}

QStringList TCanvasEnregistreur::Journal() const
{
    QStringList l;
    // One line per record, in the same order as Appels().
    for (const TAppelCanvas& a : FAppels)
        l << a.Description();
    return l;
}

TAppelCanvas& TCanvasEnregistreur::Nouveau(TGenreAppel genre)
{
    // The returned reference points into FAppels and stays valid only until the next record is
    // appended, so each primitive fills it in at once.
    TAppelCanvas& a = FAppels.emplace_back();
    a.Genre = genre;
    // The pen, brush, font and alignment are copied now, so changing the canvas state afterwards
    // does not alter calls already recorded.
    a.Stylo = Stylo();
    a.Pinceau = Pinceau();
    a.Police = Police();
    a.Alignement = AlignementTexte();
    return a;
}

void TCanvasEnregistreur::Ligne(TPoint A, TPoint B)
{
    Nouveau(gaLigne).Points = {A, B};
}

void TCanvasEnregistreur::Polyligne(std::span<const TPoint> points)
{
    // The points are copied out of the span, so the caller's buffer need not outlive the call.
    Nouveau(gaPolyligne).Points.assign(points.begin(), points.end());
}

void TCanvasEnregistreur::Polygone(std::span<const TPoint> points)
{
    Nouveau(gaPolygone).Points.assign(points.begin(), points.end());
}

void TCanvasEnregistreur::Rectangle(const TRectPixel& r)
{
    Nouveau(gaRectangle).Rect = r;
}

void TCanvasEnregistreur::RectangleArrondi(const TRectPixel& r, int LargeurCoin, int HauteurCoin)
{
    TAppelCanvas& a = Nouveau(gaRectangleArrondi);
    a.Rect = r;
    // The corner sizes go into Entier1 and Entier2, which Description prints as widthxheight.
    a.Entier1 = LargeurCoin;
    a.Entier2 = HauteurCoin;
}

void TCanvasEnregistreur::Ellipse(const TRectPixel& r)
{
    Nouveau(gaEllipse).Rect = r;
}

void TCanvasEnregistreur::Arc(const TRectPixel& r, TPoint Debut, TPoint Fin)
{
    TAppelCanvas& a = Nouveau(gaArc);
    a.Rect = r;
    // Points keeps the start, then the end; the sweep between them is not computed here.
    a.Points = {Debut, Fin};
}

void TCanvasEnregistreur::Camembert(const TRectPixel& r, TPoint Debut, TPoint Fin)
{
    TAppelCanvas& a = Nouveau(gaCamembert);
    a.Rect = r;
    a.Points = {Debut, Fin};
}

void TCanvasEnregistreur::PolyBezier(std::span<const TPoint> points)
{
    Nouveau(gaPolyBezier).Points.assign(points.begin(), points.end());
}

void TCanvasEnregistreur::Pixel(TPoint p, TColor couleur)
{
    TAppelCanvas& a = Nouveau(gaPixel);
    // A pixel keeps its position as the single entry of Points.
    a.Points = {p};
    a.Couleur = couleur;
}

void TCanvasEnregistreur::Chemin(const QPainterPath& chemin)
{
    Nouveau(gaChemin).Chemin = chemin;
}

void TCanvasEnregistreur::Texte(TPoint p, const QString& texte)
{
    TAppelCanvas& a = Nouveau(gaTexte);
    a.Points = {p};
    a.Texte = texte;
}

void TCanvasEnregistreur::TexteVertical(TPoint p, const QString& texte, int methode, int align, TColor couleur,
                                        int hauteur, TFontStyles style, const QString& police)
{
    TAppelCanvas& a = Nouveau(gaTexteVertical);
    a.Points = {p};
    a.Texte = texte;
    // The turned text's method, alignment and height use the three generic integers, and its
    // colour goes into Couleur.
    a.Entier1 = methode;
    a.Entier2 = align;
    a.Entier3 = hauteur;
    a.Couleur = couleur;
    // Only the name and style of the snapshot font are replaced; size, colour and orientation stay
    // those of the canvas state.
    a.Police.Nom = police;
    a.Police.Style = style;
}

void TCanvasEnregistreur::Image(const TRectPixel& r, const QImage& image, TTransfertImage transfert)
{
    TAppelCanvas& a = Nouveau(gaImage);
    a.Rect = r;
    a.Image = image;
    a.Transfert = transfert;
}

void TCanvasEnregistreur::Svg(const TRectPixel& r, QSvgRenderer&, bool garderProportion)
{
    TAppelCanvas& a = Nouveau(gaSvg);
    a.Rect = r;
    // The renderer itself is not kept, only the target rectangle and the aspect flag.
    a.Proportion = garderProportion;
}

void TCanvasEnregistreur::SauverContexte()
{
    // Save and restore are recorded as bare markers. The recorder keeps no state stack, so pen
    // changes between them show only through the per-call snapshots.
    Nouveau(gaSauver);
}

void TCanvasEnregistreur::RestaurerContexte()
{
    Nouveau(gaRestaurer);
}

void TCanvasEnregistreur::Decouper(const TFormeDecoupe& forme)
{
    // The whole clip shape is copied; Description prints it through TexteForme.
    Nouveau(gaDecouper).Forme = forme;
}
