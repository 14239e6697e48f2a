/*
 * Implements the SVG picture of a symbol and the fields of its optional picture box. TGraphiqueSVG
 * keeps the document's lines and builds its renderer lazily on first draw. Replacing the lines
 * drops the renderer, so the next draw rebuilds it.
 */
#include "schematic/imagesvg.h"

#include "foundation/geometrie.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "model/graphique.h"

#include <QSvgRenderer>

TGraphiqueSVG::TGraphiqueSVG() = default;

TGraphiqueSVG::TGraphiqueSVG(const QStringList& ALignes) : FLignes(ALignes)
{
}

TGraphiqueSVG::~TGraphiqueSVG() = default;

void TGraphiqueSVG::SetLignes(const QStringList& ALignes)
{
    FLignes = ALignes;
    // Dropping the renderer and clearing its flag makes the next Rendu build from the new lines
    // instead of drawing the old picture.
    FRendu.reset();
    FRenduFait = false;
}

QString TGraphiqueSVG::Texte() const
{
    return FLignes.join(u'\n');
}

std::unique_ptr<TGraphiqueSVG> TGraphiqueSVG::Copier() const
{
    return std::make_unique<TGraphiqueSVG>(FLignes);
}

QSvgRenderer* TGraphiqueSVG::Rendu() const
{
    // The flag, not the pointer, marks the build as done, so a document that yields no renderer is
    // not parsed again on every draw.
    if (!FRenduFait) {
        FRenduFait = true;
        FRendu = RenduSvgPartage(Texte().toUtf8());
    }
    return FRendu.get();
}

// SVG is left untouched: a unique pointer cannot be assigned from a const source.
void TImageSVG::AssignerSansSVG(const TImageSVG& ASource)
{
    Present = ASource.Present;
    Pos = ASource.Pos;
    L = ASource.L;
    H = ASource.H;
    Visible = ASource.Visible;
    Prop_Garder = ASource.Prop_Garder;
    Prop_Ori = ASource.Prop_Ori;
    Fichier = ASource.Fichier;
}

bool TImageSVG::ChampsEgaux(const TImageSVG& AAutre) const
{
    return Present == AAutre.Present && Pos == AAutre.Pos && L == AAutre.L && H == AAutre.H && Visible == AAutre.Visible
           && Prop_Garder == AAutre.Prop_Garder && Prop_Ori == AAutre.Prop_Ori && Fichier == AAutre.Fichier;
}

QString TexteImageSVG(const TImageSVG& AImage)
{
    const QString sep = QStringLiteral(", ");
    const QString dp = QStringLiteral(": ");
    // L and H are shown in whole millimetres by integer division of hundredths, so L = 2050 shows
    // as 20.
    return QStringLiteral("Présent: ") + BooleenEnTexte(AImage.Present, 3) + sep + QStringLiteral("Visible") + dp
           + BooleenEnTexte(AImage.Visible, 3) + sep + QStringLiteral("Pos.") + dp + PointEnTexteCrochets(AImage.Pos)
           + sep + QStringLiteral("Taille") + dp + QString::number(AImage.L / 100) + QStringLiteral(" x ")
           + QString::number(AImage.H / 100) + QStringLiteral(" ") + QStringLiteral("mm") + sep
           + QStringLiteral("Garder Prop.") + dp + BooleenEnTexte(AImage.Prop_Garder, 3) + sep
           + QStringLiteral("Prop. ori") + dp + ReelEnTexte(2, AImage.Prop_Ori);
}
