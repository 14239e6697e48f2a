#include "foundation/font90.h"

#include <QFontMetricsF>
#include <QPainter>

QFont PoliceSelonHauteurGdi(const QString& nom, TFontStyles style, int hauteur)
{
    QFont f(nom);
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    if (hauteur < 0) {
        f.setPixelSize(-hauteur);
    } else if (hauteur > 0) {
        // Qt sizes a font by its character height; a cell height is larger by
        // the leading, so scale once from a measure.
        f.setPixelSize(hauteur);
        const QFontMetricsF m(f);
        const double cellule = m.ascent() + m.descent();
        if (cellule > 0)
            f.setPixelSize(qMax(1, qRound(hauteur * hauteur / cellule)));
    }
    return f;
}

TFont90::TFont90(const QString& nom, TFontStyles style, int hauteur, TColor couleur)
    : Font(PoliceSelonHauteurGdi(nom, style, hauteur)), Color(couleur)
{
}

int TFont90::LongueurTexte(const QString& texte) const
{
    return qRound(QFontMetricsF(Font).horizontalAdvance(texte));
}

int TFont90::HauteurTexte() const
{
    const QFontMetricsF m(Font);
    return qRound(m.ascent() + m.descent());
}

void TFont90::DessinerTexte(QPainter& painter, const QPoint& point, const QString& texte, int alignement) const
{
    const QFontMetricsF m(Font);
    double debut = 0;
    if (alignement == 2)
        debut = -m.horizontalAdvance(texte);
    else if (alignement == 6)
        debut = -m.horizontalAdvance(texte) / 2;
    painter.save();
    painter.translate(point);
    // With y growing down, a turn of -90 degrees sends the text's direction
    // upwards and the text's "down" to the right.
    painter.rotate(-90);
    painter.setFont(Font);
    painter.setPen(CouleurVersQColor(Color));
    painter.drawText(QPointF(debut, m.ascent()), texte);
    painter.restore();
}
