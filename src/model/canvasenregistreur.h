#pragma once

#include "model/canvas.h"

#include <QImage>
#include <QPainterPath>
#include <QStringList>
#include <vector>

/// Kind of a recorded canvas call.
enum TGenreAppel : uint8_t {
    gaLigne,
    gaPolyligne,
    gaPolygone,
    gaRectangle,
    gaRectangleArrondi,
    gaEllipse,
    gaArc,
    gaCamembert,
    gaPolyBezier,
    gaPixel,
    gaChemin,
    gaTexte,
    gaTexteVertical,
    gaImage,
    gaSvg,
    gaSauver,
    gaRestaurer,
    gaDecouper
};

/// One recorded call with its coordinates and the canvas state it was made
/// in. Only the fields of its kind are meaningful.
struct TAppelCanvas
{
    TGenreAppel Genre = gaLigne;
    /// Line ends, polygon and Bezier points, the start and end of an arc or
    /// pie, the position of a text or a pixel.
    std::vector<TPoint> Points;
    TRectPixel Rect;
    /// Corner ellipse of a rounded rectangle; method and alignment of a
    /// turned text; pixel height of a turned text in Entier3.
    int Entier1 = 0;
    int Entier2 = 0;
    int Entier3 = 0;
    QString Texte;
    /// Pixel colour, colour of a turned text.
    TColor Couleur = 0;
    TStyloCanvas Stylo;
    TPinceauCanvas Pinceau;
    TPoliceCanvas Police;
    int Alignement = 0;
    QImage Image;
    TTransfertImage Transfert = tiEtire;
    bool Proportion = false;
    TFormeDecoupe Forme;
    QPainterPath Chemin;

    /// One readable line, e.g. "Ligne (0,0) (10,0); stylo $FF0000 3 psSolid".
    QString Description() const;
};

/// The canvas that records: every primitive is kept with its arguments and
/// the pen, brush and font of the moment, in call order. Tests assert the
/// calls and coordinates without depending on a rasteriser. Text sizes are
/// measured with the real fonts.
class TCanvasEnregistreur final : public TCanvas
{
public:
    explicit TCanvasEnregistreur(int resolution = 96) : FResolution(resolution) {}

    const std::vector<TAppelCanvas>& Appels() const { return FAppels; }
    /// The calls of one kind, in order.
    std::vector<TAppelCanvas> Appels(TGenreAppel genre) const;
    /// Description() of every call.
    QStringList Journal() const;
    void Vider() { FAppels.clear(); }

    void Ligne(TPoint A, TPoint B) override;
    void Polyligne(std::span<const TPoint> points) override;
    void Polygone(std::span<const TPoint> points) override;
    void Rectangle(const TRectPixel& r) override;
    void RectangleArrondi(const TRectPixel& r, int LargeurCoin, int HauteurCoin) override;
    void Ellipse(const TRectPixel& r) override;
    void Arc(const TRectPixel& r, TPoint Debut, TPoint Fin) override;
    void Camembert(const TRectPixel& r, TPoint Debut, TPoint Fin) override;
    void PolyBezier(std::span<const TPoint> points) override;
    void Pixel(TPoint p, TColor couleur) override;
    void Chemin(const QPainterPath& chemin) override;
    void Texte(TPoint p, const QString& texte) override;
    void TexteVertical(TPoint p, const QString& texte, int methode, int align, TColor couleur, int hauteur,
                       TFontStyles style, const QString& police) override;
    void Image(const TRectPixel& r, const QImage& image, TTransfertImage transfert) override;
    void Svg(const TRectPixel& r, QSvgRenderer& svg, bool garderProportion) override;
    void SauverContexte() override;
    void RestaurerContexte() override;
    void Decouper(const TFormeDecoupe& forme) override;
    /// The zone answered to the dash walks; none by default.
    void DefinirZoneVisible(const TZoneVisible& zone)
    {
        FZone = zone;
        FAvecZone = true;
    }
    bool ZoneVisible(TZoneVisible& zone) const override
    {
        zone = FZone;
        return FAvecZone;
    }
    int ResolutionX() const override { return FResolution; }
    int ResolutionY() const override { return FResolution; }

private:
    TAppelCanvas& Nouveau(TGenreAppel genre);

    std::vector<TAppelCanvas> FAppels;
    int FResolution;
    TZoneVisible FZone;
    bool FAvecZone = false;
};
