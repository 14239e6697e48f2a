#pragma once

#include "foundation/types.h"

#include <QString>
#include <QStringList>
#include <memory>

class QSvgRenderer;

/// The SVG picture of a symbol, held as the text lines of its SVG document:
/// the lines are stored in the symbol record as they are, so a symbol read and
/// written back keeps its picture byte for byte. The renderer is built from
/// the lines when the picture is first drawn.
class TGraphiqueSVG
{
public:
    TGraphiqueSVG();
    explicit TGraphiqueSVG(const QStringList& ALignes);
    ~TGraphiqueSVG();
    TGraphiqueSVG(const TGraphiqueSVG&) = delete;
    TGraphiqueSVG& operator=(const TGraphiqueSVG&) = delete;

    const QStringList& Lignes() const { return FLignes; }
    void SetLignes(const QStringList& ALignes);
    /// The SVG document, its lines joined by LF.
    QString Texte() const;
    /// A new picture holding the same document.
    std::unique_ptr<TGraphiqueSVG> Copier() const;
    /// The renderer of the document, built on first use from the document
    /// cleaned of every outside reference and shared with the symbols holding
    /// the same one (RenduSvgPartage, model/graphique.h); null when the
    /// document is not a valid SVG picture or does not fit in the memory of
    /// pictures.
    QSvgRenderer* Rendu() const;

private:
    QStringList FLignes;
    mutable std::shared_ptr<QSvgRenderer> FRendu;
    mutable bool FRenduFait = false;
};

/// The optional picture drawn with a symbol. Its box runs from Pos to
/// Pos + (L, H). When Present is true the picture SVG exists; the symbol owns
/// it.
struct TImageSVG
{
    TImageSVG() = default;
    TImageSVG(const TImageSVG&) = delete;
    TImageSVG& operator=(const TImageSVG&) = delete;

    bool Present = false;
    TPoint Pos;
    int L = 0;
    int H = 0;
    bool Visible = true;
    /// Keep the proportions when resizing.
    bool Prop_Garder = true;
    /// Width / height of the picture as it was loaded.
    double Prop_Ori = 1.0;
    /// The file the picture came from.
    QString Fichier;
    std::unique_ptr<TGraphiqueSVG> SVG;

    /// Every field but the picture.
    void AssignerSansSVG(const TImageSVG& ASource);
    /// Every field but the picture compares equal.
    bool ChampsEgaux(const TImageSVG& AAutre) const;
};

/// "Présent: oui, Visible: oui, Pos.: [x,y], Taille: 20 x 10 mm, Garder
/// Prop.: oui, Prop. ori: 1.5"
QString TexteImageSVG(const TImageSVG& AImage);

/// A length in inches in hundredths of a millimetre: X x 2540.
inline double PouceVersCentMm(double X)
{
    return X * 2540;
}
