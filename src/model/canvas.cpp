/*
 * Converts canvas fonts to Qt fonts, reading the sign of Hauteur as the canvas font rules define,
 * and measures text in the current font.
 */
#include "model/canvas.h"

#include "foundation/arith.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

QFont PoliceQtCanvas(const TPoliceCanvas& police)
{
    // Negated in 64 bits so that INT_MIN does not overflow, then capped at INT_MAX.
    if (police.Hauteur < 0)
        return PoliceQt(police.Nom, int(std::min<int64_t>(-int64_t(police.Hauteur), INT_MAX)), police.Style);
    if (police.Hauteur == 0)
        return PoliceQt(police.Nom, 12, police.Style);
    // A cell height: the character height is the part of the cell the face
    // gives to its em square.
    const QFontMetricsF fm(PoliceQt(police.Nom, 1000, police.Style));
    // Measured at size 1000 and scaled. E.g. a face whose ascent plus descent is 1150 there turns
    // a cell height of 23 into 20.
    const double cellule = fm.ascent() + fm.descent();
    const double em = cellule > 0 ? police.Hauteur * 1000.0 / cellule : police.Hauteur;
    return PoliceQt(police.Nom, int(std::clamp(std::lrint(em), 1L, long(INT_MAX))), police.Style);
}

int TCanvas::LargeurTexte(const QString& texte) const
{
    // The Qt font is rebuilt from FPolice on every call.
    return QFontMetrics(PoliceQtCanvas(FPolice)).horizontalAdvance(texte);
}

int TCanvas::HauteurTexte(const QString& texte) const
{
    return QFontMetrics(PoliceQtCanvas(FPolice)).height();
}
