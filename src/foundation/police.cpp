/*
 * Gathers the drawing helpers the program shares: conversion of its TColor values to and from
 * QColor, text forms and descriptions of fonts and line styles, lookup of installed and bundled
 * fonts, text measurement, dashed and dash-dot line walkers, and vertical text. Fonts and line
 * styles are written as fields (ChampTexte, ChampEntier) and read back through DecouperChamps and
 * ListeChamps in the same order. The walkers share one scheme. Direction gives a segment's length
 * and unit direction, PeriodesVisibles narrows the range of period indexes to the painter's
 * visible zone, and a callback either draws each piece or collects it into a vector.
 */
#include "foundation/police.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/policesymbole.h"
#include "foundation/reel.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <cmath>

// DescriptionAvant reads Haut as hundredths of a millimetre, so this default is 3 mm high,
// upright, black and with no style.
const TPolice PoliceDefautConst{QStringLiteral("Arial"), 300, 0, clBlack, 0};
// The font an empty font text falls back on (TexteEnPolice); it starts as PoliceDefautConst and
// may be changed.
TPolice PoliceDefaut = PoliceDefautConst;
bool NePlusDemanderPoliceSymbole = false;
// Lengths and colours of the custom dash and the two-colour dash, set through the setters of
// pointille.h.
TReglagesPointille ReglagesPointille;

// --- Colours ---

namespace {

QColor CouleurPalette(int index)
{
    // The Windows system colour indexes, matched to the palette roles that
    // play the same part.
    struct TRole
    {
        QPalette::ColorGroup Groupe;
        QPalette::ColorRole Role;
    };
    static const TRole roles[] = {
        {QPalette::Active, QPalette::Button},           // 0 scroll bar
        {QPalette::Active, QPalette::Dark},             // 1 desktop
        {QPalette::Active, QPalette::Highlight},        // 2 active caption
        {QPalette::Inactive, QPalette::Mid},            // 3 inactive caption
        {QPalette::Active, QPalette::Window},           // 4 menu
        {QPalette::Active, QPalette::Base},             // 5 window
        {QPalette::Active, QPalette::Shadow},           // 6 window frame
        {QPalette::Active, QPalette::WindowText},       // 7 menu text
        {QPalette::Active, QPalette::Text},             // 8 window text
        {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
        {QPalette::Active, QPalette::Button},           // 10 active border
        {QPalette::Inactive, QPalette::Button},         // 11 inactive border
        {QPalette::Active, QPalette::Dark},             // 12 application workspace
        {QPalette::Active, QPalette::Highlight},        // 13 highlight
        {QPalette::Active, QPalette::HighlightedText},  // 14 highlight text
        {QPalette::Active, QPalette::Button},           // 15 button face
        {QPalette::Active, QPalette::Dark},             // 16 button shadow
        {QPalette::Disabled, QPalette::Text},           // 17 grey text
        {QPalette::Active, QPalette::ButtonText},       // 18 button text
        {QPalette::Inactive, QPalette::WindowText},     // 19 inactive caption text
        {QPalette::Active, QPalette::Light},            // 20 button highlight
        {QPalette::Active, QPalette::Shadow},           // 21 3D dark shadow
        {QPalette::Active, QPalette::Midlight},         // 22 3D light
        {QPalette::Active, QPalette::ToolTipText},      // 23 info text
        {QPalette::Active, QPalette::ToolTipBase},      // 24 info background
        {QPalette::Active, QPalette::Button},           // 25 (unused)
        {QPalette::Active, QPalette::Link},             // 26 hot light
        {QPalette::Active, QPalette::Highlight},        // 27 gradient active caption
        {QPalette::Inactive, QPalette::Mid},            // 28 gradient inactive caption
        {QPalette::Active, QPalette::Highlight},        // 29 menu highlight
        {QPalette::Active, QPalette::Window},           // 30 menu bar
    };
    const QPalette palette = QGuiApplication::palette();
    // An index past the table, such as a low byte above 30, gets the button colour instead of
    // reading beyond the table.
    if (index < 0 || index >= int(std::size(roles)))
        return palette.color(QPalette::Active, QPalette::Button);
    return palette.color(roles[index].Groupe, roles[index].Role);
}

}  // namespace

QColor CouleurVersQColor(TColor couleur)
{
    // A negative colour is a system colour: its low byte indexes the table of CouleurPalette,
    // which follows the current application palette.
    if (couleur < 0)
        return CouleurPalette(couleur & 0xFF);
    if (couleur == clNone)
        return QColor(Qt::transparent);
    if (couleur == clDefault)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    // Any other value is a plain colour split into its three channels; no alpha is carried.
    return QColor(RougeCouleur(couleur), VertCouleur(couleur), BleuCouleur(couleur));
}

TColor QColorVersCouleur(const QColor& couleur)
{
    // An invalid or fully transparent colour gives clNone, so the transparent QColor made for
    // clNone comes back as clNone; any other alpha is dropped.
    if (!couleur.isValid() || couleur.alpha() == 0)
        return clNone;
    const QColor rgb = couleur.toRgb();
    return RGBCouleur(rgb.red(), rgb.green(), rgb.blue());
}

// --- Fonts ---

QString PoliceEnTexte(const TPolice& police)
{
    // Five fields, in the order TexteEnPolice reads them back by index 0 to 4.
    return ChampTexte(police.Nom) + ChampEntier(police.Haut) + ChampEntier(police.Angle) + ChampEntier(police.Color)
           + ChampEntier(police.Style);
}

void TexteEnPolice(const QString& texte, TPolice& police)
{
    // An empty text gives the current PoliceDefaut, not PoliceDefautConst.
    if (texte.isEmpty()) {
        police = PoliceDefaut;
        return;
    }
    // DecouperChamps fills the shared ListeChamps, so the fields must be read before anything else
    // splits a text.
    DecouperChamps(texte);
    TPolice lue;
    lue.Nom = ListeChamps[0];
    lue.Haut = ListeChamps.Entier(1);
    lue.Angle = ListeChamps.Entier(2);
    lue.Color = ListeChamps.Entier(3);
    // Only the four style bits mean something; the rest of the byte is dropped.
    lue.Style = TFontStyles(ListeChamps.Entier(4) & 0x0F);
    // The font is read into a local and assigned once, so `police` changes only after all five
    // fields are read.
    police = lue;
}

// Copies every field except Angle, so the target keeps its own angle.
void CopierPolice(const TPolice& source, TPolice& cible)
{
    cible.Nom = source.Nom;
    cible.Haut = source.Haut;
    cible.Color = source.Color;
    cible.Style = source.Style;
}

namespace {

QString DescriptionAvant(const TPolice& police)
{
    // For Arial at 300 and 0°, this writes Arial, then 3 (Haut / 100 through ReelEnTexte) followed
    // by mm, then 0°.
    return police.Nom + QStringLiteral(", ") + ReelEnTexte(2, police.Haut / 100.0) + QStringLiteral(" mm, ")
           + QString::number(police.Angle) + QStringLiteral("°, ");
}

}  // namespace

QString DescriptionPolice(const TPolice& police)
{
    return DescriptionAvant(police) + NomCouleur(police.Color) + QStringLiteral(", ") + TexteStylePolice(police.Style);
}

QString DescriptionPoliceSansCouleur(const TPolice& police)
{
    return DescriptionAvant(police) + TexteStylePolice(police.Style);
}

QString DescriptionPoliceCrochets(const TPolice& police)
{
    return QStringLiteral("[ ") + DescriptionPolice(police) + QStringLiteral(" ]");
}

QString TextePolice(const TPolice& police)
{
    return QStringLiteral("Police: ") + DescriptionPolice(police);
}

// Only bold, italic and underline are named, joined by +: bold with italic gives gras+italique,
// and a style with none of them gives an empty text.
QString TexteStylePolice(TFontStyles style)
{
    QStringList mots;
    if (style & fsBold)
        mots << QStringLiteral("gras");
    if (style & fsItalic)
        mots << QStringLiteral("italique");
    if (style & fsUnderline)
        mots << QStringLiteral("souligné");
    return mots.join(u'+');
}

QString NomCouleur(TColor couleur)
{
    if (couleur < 0)
        return QStringLiteral("inconnue");
    static const std::pair<TColor, const char*> noms[] = {
        {0x000000, "Noir"},       {0x000080, "Marron"},      {0x0000FF, "Rouge"},     {0x008000, "Vert"},
        {0x008080, "Vert olive"}, {0x00FF00, "Vert citron"}, {0x00FFFF, "Jaune"},     {0x800000, "Bleu marine"},
        {0x800080, "Violet"},     {0x808000, "Bleu vert"},   {0x808080, "Gris"},      {0xA4A0A0, "Gris moyen"},
        {0xC0C0C0, "Argent"},     {0xC0DCC0, "Vert menthe"}, {0xF0CAA6, "Bleu ciel"}, {0xF0FBFF, "Crème"},
        {0xFF0000, "Bleu"},       {0xFF00FF, "Fuchsia"},     {0xFFFF00, "Eau"},       {0xFFFFFF, "Blanc"},
    };
    // Only an exact match of the value gets a name; any other colour is written as RGB(r,g,b) from
    // its channels.
    for (const auto& [valeur, nom] : noms)
        if (valeur == couleur)
            return QString::fromUtf8(nom);
    return QStringLiteral("RGB(%1,%2,%3)")
        .arg(RougeCouleur(couleur))
        .arg(VertCouleur(couleur))
        .arg(BleuCouleur(couleur));
}

namespace {

QString NomFamilleSimple(const QString& famille)
{
    // Families installed twice are listed with their foundry: "Name [Foundry]".
    const qsizetype p = famille.indexOf(QStringLiteral(" ["));
    // Lower case, so every comparison with these names ignores case.
    return (p < 0 ? famille : famille.left(p)).toLower();
}

/// The installed families, simple names in lower case, read once; the
/// program's own fonts make it read them again.
struct TFamillesInstallees
{
    QSet<QString> Noms;
    bool Lues = false;
};

TFamillesInstallees& CacheFamilles()
{
    static TFamillesInstallees cache;
    return cache;
}

const QSet<QString>& FamillesInstallees()
{
    TFamillesInstallees& cache = CacheFamilles();
    // The families are read on the first call and again after ChargerPolicesProgramme clears Lues;
    // each time, the set is rebuilt from empty.
    if (!cache.Lues) {
        cache.Noms.clear();
        for (const QString& f : QFontDatabase::families())
            cache.Noms.insert(NomFamilleSimple(f));
        cache.Lues = true;
    }
    return cache.Noms;
}

}  // namespace

// The resources of a static library are registered by hand, outside any
// namespace.
static void EnregistrerRessourcesPolices()
{
    Q_INIT_RESOURCE(polices);
}

QStringList ChargerPolicesProgramme()
{
    // The lambda runs on the first call only; every later call returns the same list without
    // loading anything again.
    static const QStringList echecs = [] {
        EnregistrerRessourcesPolices();
        QStringList e;
        const QDir dossier(QStringLiteral(":/polices"));
        const QStringList fichiers = dossier.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        // An empty or missing font folder is reported by the folder's own path.
        if (fichiers.isEmpty())
            e.append(dossier.path());
        for (const QString& f : fichiers)
            if (QFontDatabase::addApplicationFont(dossier.filePath(f)) < 0)
                e.append(dossier.filePath(f));
        // Whatever asked before sees them from now on.
        CacheFamilles().Lues = false;
        return e;
    }();
    return echecs;
}

QString TexteDessine(const QPainter& painter, const QString& police, const QString& texte)
{
    const QPaintEngine* moteur = painter.paintEngine();
    // Only SVG output in one of the two symbol families is changed, each character being replaced
    // by SignePoliceSymbole's sign. Any other engine, or no engine, gets the text unchanged.
    if (!moteur || moteur->type() != QPaintEngine::SVG)
        return texte;
    const QString famille = NomFamilleSimple(police);
    if (famille != u"arial ferolane" && famille != u"arial ferolane indice")
        return texte;
    QString t = texte;
    for (QChar& c : t)
        c = QChar(SignePoliceSymbole(c.unicode()));
    return t;
}

bool PoliceInstallee(const QString& nom)
{
    // The documents' usual Windows fonts are drawn with their metric twins, so
    // texts keep their size; any other substitute would change it.
    static const std::pair<const char*, const char*> jumelles[] = {
        {"arial", "liberation sans"},
        {"times new roman", "liberation serif"},
        {"courier new", "liberation mono"},
    };
    // Names are compared in lower case, matching the set built by FamillesInstallees.
    const QString cle = nom.toLower();
    const QSet<QString>& familles = FamillesInstallees();
    if (familles.contains(cle))
        return true;
    // One of the three Windows names still counts when its twin is installed: Arial with only
    // Liberation Sans installed gives true. Other names have no fallback.
    for (const auto& [windows, jumelle] : jumelles)
        if (cle == QLatin1StringView(windows))
            return familles.contains(QString::fromLatin1(jumelle));
    return false;
}

QFont PoliceQt(const QString& nom, int hauteurPixels, TFontStyles style)
{
    QFont f(nom);
    // The pixel size is kept at 1 or more, so a zero or negative height still makes a usable font.
    f.setPixelSize(std::max(1, hauteurPixels));
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    return f;
}

void LargeurTextePolice(const QString& texte, const TPolice& police, TPoint& taille)
{
    // A height of 0 measures as (0, 0) without asking the font engine.
    if (police.Haut == 0) {
        taille = TPoint(0, 0);
        return;
    }
    // Width and height keep their ratio at any size; beyond 1000 pixels the
    // text is measured at 1000 so that an odd height read from a file cannot
    // ask the font engine for a giant glyph.
    const int pixels = int(std::min<int64_t>(std::abs(int64_t(police.Haut)), 1000));
    const QFontMetrics fm(PoliceQt(police.Nom, pixels, police.Style));
    const int w = fm.horizontalAdvance(texte);
    const int h = fm.height();
    // A font with no height would divide by zero below.
    if (h == 0) {
        taille = TPoint(0, 0);
        return;
    }
    // The width is scaled from the measured size to Haut. Haut 2000, measured at 1000 pixels with
    // w 5000 and h 1100, gives 2000 × 5000 / 1100, about 9091. A negative Haut is measured at its
    // absolute value and gives a negative width.
    taille = TPoint(Round(double(police.Haut) * w / h), police.Haut);
}

// --- Line styles ---

QString TraitStyleEnTexte(const TTraitStyle& style)
{
    // Six fields, read back by TexteEnTraitStyle at indexes 0 to 5.
    return ChampEntier(style.ColorT) + ChampEntier(style.Width) + ChampEntier(style.StyleL) + ChampEntier(style.StyleR)
           + ChampEntier(style.BrushInt) + ChampEntier(style.ColorInt);
}

void TexteEnTraitStyle(const QString& texte, TTraitStyle& style)
{
    DecouperChamps(texte);
    TTraitStyle lu;
    lu.ColorT = ListeChamps.Entier(0);
    lu.Width = ListeChamps.Entier(1);
    // The three style fields keep only their low byte before the cast.
    lu.StyleL = TStyloStyle(ListeChamps.Entier(2) & 0xFF);
    lu.StyleR = TPenStyle(ListeChamps.Entier(3) & 0xFF);
    lu.BrushInt = TBrushStyle(ListeChamps.Entier(4) & 0xFF);
    lu.ColorInt = ListeChamps.Entier(5);
    style = lu;
}

// unPixel changes only the name given to pDashDot.
QString NomStyleTrait(TStyloStyle style, bool unPixel)
{
    switch (style) {
    case pSolid:
        return QStringLiteral("Continu");
    case pPoint1:
        return QStringLiteral("Pointillé fin");
    case pPoint2:
        return QStringLiteral("Pointillé long");
    case pPoint3:
        return QStringLiteral("Pointillé extra long");
    case pDot:
        return QStringLiteral("Pointillé (largeur 1 pixel)");
    case pDashDot:
        return unPixel ? QStringLiteral("Pointillé axe (largeur 1 pixel)") : QStringLiteral("Pointillé axe");
    case pPointPerso:
        return QStringLiteral("Pointillé personnalisé");
    case pPointBiColor:
        return QStringLiteral("Pointillé bicolore ");
    }
    return QString();  // a value read from a file outside the patterns
}

QString NomStylePinceau(TPenStyle style)
{
    switch (style) {
    case psSolid:
        return QStringLiteral("Continu");
    case psDot:
        return QStringLiteral("Pointillé");
    case psDashDot:
        return QStringLiteral("Axe");
    default:
        // Pen styles other than these three get an empty name.
        return QString();
    }
}

QString NomStyleRemplissage(TBrushStyle style)
{
    switch (style) {
    case bsSolid:
        return QStringLiteral("Plein");
    case bsClear:
        return QStringLiteral("Transparent");
    case bsHorizontal:
        return QStringLiteral("Hachure horizontale");
    case bsVertical:
        return QStringLiteral("Hachure verticale");
    case bsFDiagonal:
        return QStringLiteral("Hachure -45° \\\\\\\\\\\\");
    case bsBDiagonal:
        return QStringLiteral("Hachure 45° //////");
    case bsCross:
        return QStringLiteral("Quadrillage  ######");
    case bsDiagCross:
        return QStringLiteral("Quadrillage  XXXXXX");
    }
    return QString();
}

QString NomStyleArc(TArcStyle style)
{
    switch (style) {
    case asExt:
        return QStringLiteral("Extérieur");
    case asCam:
        return QStringLiteral("Camembert");
    case asPle:
        return QStringLiteral("Plein");
    case asDiagCross:
        return QStringLiteral("Quadrillage  XXXXXX");
    case asBDiagonal:
        return QStringLiteral("Diagonal 45°  //////");
    case asHorizontal:
        return QStringLiteral("Horizontal");
    case asFDiagonal:
        return QStringLiteral("Diagonal -45°  \\\\\\\\\\\\ )");
    case asVertical:
        return QStringLiteral("Vertical");
    case asCross:
        return QStringLiteral("Quadrillage  ######");
    }
    return QString();
}

QString DescriptionTraitStyle(const TTraitStyle& style)
{
    return QStringLiteral("Couleur=") + QString::number(style.ColorT) + QStringLiteral(", Epaisseur=")
           + QString::number(style.Width) + QStringLiteral(", styleL=") + NomStyleTrait(style.StyleL, false)
           + QStringLiteral(", styleR=") + NomStylePinceau(style.StyleR) + QStringLiteral(", Int.=")
           + NomStyleRemplissage(style.BrushInt) + QStringLiteral(", Int. Coul.=") + QString::number(style.ColorInt);
}

// --- Drawing ---

namespace {

TPoint PointArrondi(double x, double y)
{
    return TPoint(Round(x), Round(y));
}

// Inclusive test against the box spanned by a and b, whatever the order of the corners; the
// walkers use it to catch a rounded end that passes B.
bool DansRectangle(TPoint p, TPoint a, TPoint b)
{
    return p.X >= std::min(a.X, b.X) && p.X <= std::max(a.X, b.X) && p.Y >= std::min(a.Y, b.Y)
           && p.Y <= std::max(a.Y, b.Y);
}

/// Length and unit direction of AB, in doubles (pixel coordinates stay far
/// from any overflow there).
double Direction(TPoint a, TPoint b, double& ux, double& uy)
{
    const double dx = double(b.X) - a.X;
    const double dy = double(b.Y) - a.Y;
    const double l = std::hypot(dx, dy);
    // A zero-length segment gets the direction (1, 0), so callers can still step along it.
    ux = l > 0 ? dx / l : 1.0;
    uy = l > 0 ? dy / l : 0.0;
    return l;
}

int LongueurMotif(const QPainter& painter, int facteur)
{
    // Pen width times the factor, in 64 bits. A zero product, as with a pen of width 0, gives 1,
    // so a pattern never has zero length.
    const int64_t c = int64_t(painter.pen().width()) * facteur;
    return c == 0 ? 1 : VersInt(c);
}

/// What a line drawn with the painter's pen spills around it.
double MargePinceau(const QPainter& painter)
{
    return std::max<double>(1, painter.pen().widthF());
}

void PinceauPlein(QPainter& painter)
{
    // The patterns are built from solid pieces; a dashed pen would dash each piece again.
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
}

}  // namespace

// Clips AB to the zone widened by marge and returns the part inside as distances from a along AB,
// from debut to fin. Example: a = (0, 0), b = (100, 0), a zone from x 10 to 50 and y -5 to 5,
// marge 0. The left side raises t0 to 10 and the right side lowers t1 to 50. The two horizontal
// sides are parallel and hold a, so the result is 10 to 50.
bool IntervalleVisible(TPoint a, TPoint b, const TZoneVisible& zone, double marge, double& debut, double& fin)
{
    const double gauche = zone.Gauche - marge;
    const double droite = zone.Droite + marge;
    const double haut = zone.Haut - marge;
    const double bas = zone.Bas + marge;
    debut = 0;
    fin = 0;
    double ux, uy;
    const double l = Direction(a, b, ux, uy);
    if (l == 0)
        return a.X >= gauche && a.X <= droite && a.Y >= haut && a.Y <= bas;
    // Each side of the zone keeps the distances t where p × t <= q.
    double t0 = 0;
    double t1 = l;
    const std::pair<double, double> cotes[] = {{-ux, a.X - gauche},
                                               {ux, droite - a.X},
                                               {-uy, a.Y - haut},
                                               {uy, bas - a.Y}};
    for (const auto& [p, q] : cotes) {
        // Parallel to this side: if a is outside it, nothing of AB is inside; if a is inside it,
        // the side sets no limit.
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        const double t = q / p;
        // A negative p is a side the line enters through, which raises the start; a positive p is
        // a side it leaves through, which lowers the end.
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    debut = t0;
    fin = t1;
    return true;
}

bool PeriodesVisibles(TPoint a, TPoint b, const TZoneVisible* zone, double periode, int64_t& premier, int64_t& dernier)
{
    // Without a zone the range stays as given; the result only says whether it is empty.
    if (!zone)
        return premier <= dernier;
    // Dash ends are rounded to pixels and drawn a pixel wide at least.
    constexpr double margeArrondi = 2;
    double debut, fin;
    if (!IntervalleVisible(a, b, *zone, margeArrondi, debut, fin)) {
        // The range is left empty, so each walker's loop runs zero times.
        dernier = premier - 1;
        return false;
    }
    // One period of slack on each side, clamped to the range given: debut 10, fin 50 and a period
    // of 20 give periods 0 to 3 at most.
    premier = std::max(premier, int64_t(std::floor(debut / periode)) - 1);
    dernier = std::min(dernier, int64_t(std::floor(fin / periode)) + 1);
    return premier <= dernier;
}

bool ZoneVisiblePainter(const QPainter& painter, double marge, TZoneVisible& zone)
{
    const QPaintDevice* d = painter.device();
    // A picture being recorded has no area of its own yet.
    if (!d || d->devType() == QInternal::Picture || d->width() <= 0 || d->height() <= 0)
        return false;
    bool inversible = false;
    // The device rectangle is mapped back through the inverse of the painter's combined transform,
    // giving the visible area in the coordinates the points use. A transform with no inverse, such
    // as a scale of 0, gives no zone.
    const QTransform inverse = painter.combinedTransform().inverted(&inversible);
    if (!inversible)
        return false;
    QRectF r = inverse.mapRect(QRectF(0, 0, d->width(), d->height()));
    // clipBoundingRect is in the same logical coordinates, so the zone is narrowed to the clip.
    if (painter.hasClipping())
        r = r.intersected(painter.clipBoundingRect());
    zone = TZoneVisible{r.left() - marge, r.top() - marge, r.right() + marge, r.bottom() + marge};
    return true;
}

void ParcourirPointille(TPoint a, TPoint b, int c, const std::function<void(TPoint, TPoint)>& trait,
                        const TZoneVisible* zone)
{
    // A zero length is raised to 1 so that the division below is defined.
    if (c == 0)
        c = 1;
    double ux, uy;
    const double l = Direction(a, b, ux, uy);
    // Dashes of c followed by gaps of c; n is the index of the last full dash. l = 100 and c = 10
    // give 100 / 20 = 5, so n = 4: dashes start at 0, 20, … 80 and each runs 10 pixels.
    const double n = std::nearbyint(l / (2.0 * c)) - 1;
    // A segment shorter than about one period (l = 9 with c = 10 rounds to 0) is drawn whole.
    if (n < 0) {
        trait(a, b);
        return;
    }
    int64_t premier = 0;
    int64_t dernier = int64_t(n);
    PeriodesVisibles(a, b, zone, 2.0 * c, premier, dernier);
    // One dash length along AB. Each dash's start is computed from a as 2i such steps, so rounding
    // never builds up.
    const double sx = c * ux, sy = c * uy;
    for (int64_t i = premier; i <= dernier; ++i) {
        const double x = a.X + 2.0 * double(i) * sx, y = a.Y + 2.0 * double(i) * sy;
        TPoint fin = PointArrondi(x + sx, y + sy);
        // The last full dash is cut at B when rounding puts its end outside the box of a and b.
        if (i == int64_t(n) && !DansRectangle(fin, a, b))
            fin = b;
        trait(PointArrondi(x, y), fin);
    }
    // A last half dash so that the line always reaches B.
    trait(PointArrondi(b.X - sx / 2, b.Y - sy / 2), b);
}

void ParcourirTraitStyle(TPoint a, TPoint b, int g, const std::function<void(TPoint, TPoint)>& trait,
                         const TZoneVisible* zone)
{
    if (g == 0)
        g = 1;
    double ux, uy;
    const double l = Direction(a, b, ux, uy);
    // A negative g counts by its size. k counts the whole periods in AB: l = 50 and g = 20 give 2
    // (periods 0 and 1), and the part past 40 pixels gets no piece.
    const double periode = std::fabs(double(g));
    const int64_t k = int64_t(l / periode);
    // A segment shorter than one period is drawn whole.
    if (k == 0) {
        trait(a, b);
        return;
    }
    int64_t premier = 0;
    int64_t dernier = k - 1;
    // When the zone misses the line, nothing is drawn; ParcourirPointille still draws its last
    // half dash in that case.
    if (!PeriodesVisibles(a, b, zone, periode, premier, dernier))
        return;
    // Every point is placed from a, at debut plus a fraction of the period, so rounding does not
    // carry from one period to the next.
    auto point = [&](double debut, double fraction) {
        const double d = debut + periode * fraction;
        return PointArrondi(a.X + d * ux, a.Y + d * uy);
    };
    // MotifTraitStyle holds the four lengths of a period (a dash, a gap, a dot, a gap); each
    // boundary is their running sum as a fraction of the total.
    constexpr double total = MotifTraitStyle[0] + MotifTraitStyle[1] + MotifTraitStyle[2] + MotifTraitStyle[3];
    constexpr double finTrait = MotifTraitStyle[0] / total;
    constexpr double debutPoint = (MotifTraitStyle[0] + MotifTraitStyle[1]) / total;
    constexpr double finPoint = (MotifTraitStyle[0] + MotifTraitStyle[1] + MotifTraitStyle[2]) / total;
    for (int64_t i = premier; i <= dernier; ++i) {
        const double debut = double(i) * periode;
        const TPoint u = point(debut, 0);
        TPoint finT = point(debut, finTrait);
        const TPoint debutP = point(debut, debutPoint);
        TPoint finP = point(debut, finPoint);
        if (i == k - 1) {
            // The last period is cut at B where rounding would overshoot it.
            if (!DansRectangle(finT, u, b))
                finT = b;
            if (!DansRectangle(finP, u, b))
                finP = b;
        }
        trait(u, finT);
        trait(debutP, finP);
    }
}

std::vector<TTrait> TraitsPointille(TPoint a, TPoint b, int c, const TZoneVisible* zone)
{
    std::vector<TTrait> traits;
    // The pieces are collected as segments, in the order of the walk.
    ParcourirPointille(
        a, b, c, [&](TPoint d, TPoint f) { traits.emplace_back(d, f); }, zone);
    return traits;
}

std::vector<TTrait> TraitsTraitStyle(TPoint a, TPoint b, int g, const TZoneVisible* zone)
{
    std::vector<TTrait> traits;
    ParcourirTraitStyle(
        a, b, g, [&](TPoint d, TPoint f) { traits.emplace_back(d, f); }, zone);
    return traits;
}

void TracerPointille(QPainter& painter, TPoint a, TPoint b, int facteur)
{
    PinceauPlein(painter);
    TZoneVisible zone;
    const bool vue = ZoneVisiblePainter(painter, MargePinceau(painter), zone);
    // The zone margin is the pen's spill, so dashes whose stroke reaches the view are kept.
    ParcourirPointille(
        a, b, LongueurMotif(painter, facteur), [&](TPoint d, TPoint f) { painter.drawLine(d.X, d.Y, f.X, f.Y); },
        vue ? &zone : nullptr);
}

void TracerTraitStyle(QPainter& painter, TPoint a, TPoint b, int facteur)
{
    PinceauPlein(painter);
    TZoneVisible zone;
    const bool vue = ZoneVisiblePainter(painter, MargePinceau(painter), zone);
    ParcourirTraitStyle(
        a, b, LongueurMotif(painter, facteur), [&](TPoint d, TPoint f) { painter.drawLine(d.X, d.Y, f.X, f.Y); },
        vue ? &zone : nullptr);
}

void DessinerTexteVertical(QPainter& painter, TPoint p, const QString& texte, int methode, int align, TColor couleur,
                           int hauteur, TFontStyles style, const QString& police)
{
    QFont font = PoliceQt(police, hauteur, style);
    const QColor qcouleur = CouleurVersQColor(couleur);
    // Method 1 draws with the font turned a quarter turn, so the text reads upward from p; text in
    // the two symbol families goes through TexteDessine.
    if (methode == 1) {
        const QFontMetrics fm(font);
        const int largeur = fm.horizontalAdvance(texte);
        // The reference point is the top of the text's cell; the alignment
        // places its start (0), its end (2) or its middle (6) there.
        const int x = align == 2 ? -largeur : (align == 6 ? -largeur / 2 : 0);
        painter.save();
        painter.setFont(font);
        painter.setPen(qcouleur);
        painter.setBrush(Qt::NoBrush);
        painter.translate(p.X, p.Y);
        painter.rotate(-90);
        painter.drawText(x, fm.ascent(), TexteDessine(painter, police, texte));
        painter.restore();
        return;
    }
    // Any other method draws nothing.
    if (methode != 2 && methode != 3)
        return;

    // Drawn without smoothing, so that the text's pixels are exactly the
    // colour and method 3 can keep only them.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font);
    const int largeurTexte = fm.horizontalAdvance(texte);
    const int hauteurTexte = fm.height();
    // The image is the text turned: its width is the text's height, and its height is the text's
    // width.
    QImage image(hauteurTexte, largeurTexte, QImage::Format_ARGB32);
    if (image.isNull())
        return;  // empty text, or too large to draw
    image.fill(Qt::white);
    {
        QPainter p2(&image);
        p2.setFont(font);
        p2.setPen(qcouleur);
        // The origin moves to the image's bottom-left corner before the quarter turn, so the text
        // runs upward from there and fills the image.
        p2.translate(0, largeurTexte);
        p2.rotate(-90);
        p2.drawText(0, fm.ascent(), texte);
    }
    // Method 3 clears every pixel whose colour, alpha ignored, differs from the pen's, leaving the
    // text alone on a transparent ground; method 2 keeps the white ground.
    if (methode == 3) {
        const QRgb garder = qcouleur.rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((ligne[x] | 0xFF000000u) != (garder | 0xFF000000u))
                    ligne[x] = 0;
        }
    }
    // By default the image's bottom sits at p.Y; align 2 puts its top there and align 6 its
    // middle. An image 80 high at p.Y = 200 starts at 120, 200 or 160.
    int y = p.Y - image.height();
    if (align == 2)
        y = p.Y;
    else if (align == 6)
        y = p.Y - image.height() / 2;
    painter.drawImage(p.X, y, image);
}
