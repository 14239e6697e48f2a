#pragma once

#include "foundation/police.h"
#include "foundation/types.h"

#include <QFont>
#include <QString>

class QPainter;
class QPoint;

/// A font of the given face, style byte and height in pixels, with the sign
/// convention of the stored heights: a negative height is the character
/// height, a positive one the height of the whole cell (internal leading
/// included), 0 the default size.
QFont PoliceSelonHauteurGdi(const QString& nom, TFontStyles style, int hauteur);

/// A font turned by 90 degrees: every text drawn with it reads upwards.
/// Qt fonts carry no escapement, so the turn is applied when the text is drawn.
class TFont90
{
public:
    TFont90(const QString& nom, TFontStyles style, int hauteur, TColor couleur);

    /// Draws the text reading upwards. The reference point is the top-left
    /// corner of the text's cell before the turn: the text runs up from y and its
    /// cell lies right of x. Alignment along the text: 0 starts at the point,
    /// 2 ends at it, 6 is centred on it.
    void DessinerTexte(QPainter& painter, const QPoint& point, const QString& texte, int alignement = 0) const;

    /// Length (along the text) and thickness of the text's cell, in pixels.
    int LongueurTexte(const QString& texte) const;
    int HauteurTexte() const;

    QFont Font;
    TColor Color;
};
