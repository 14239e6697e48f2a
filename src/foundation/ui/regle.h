#pragma once

#include "foundation/font90.h"
#include "foundation/types.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

enum TModeGrad { mGSur, mGCen };
enum TTipeRegleSens { srCroissant, srDecroissant };

/// One mark of a ruler, at a pixel position along the ruler.
struct TMarqueRegle
{
    /// 0 main graduation, 1 labelled graduation (shorter, under its label),
    /// 2 subdivision, 3 mid-interval mark.
    enum TGenre { mrPrincipale = 0, mrEtiquetee = 1, mrSubdivision = 2, mrMilieu = 3 };
    TGenre Genre;
    int Pos;
    friend bool operator==(const TMarqueRegle&, const TMarqueRegle&) = default;
};

struct TEtiquetteRegle
{
    int Pos;
    QString Texte;
    friend bool operator==(const TEtiquetteRegle&, const TEtiquetteRegle&) = default;
};

/// What a ruler draws along its length, in drawing order.
struct TGraduations
{
    std::vector<TMarqueRegle> Marques;
    std::vector<TEtiquetteRegle> Etiquettes;
};

/// Base of the graduated rulers of the drawing area. The editor window computes
/// the labels (`Texte`, one per main graduation) and the spacing from its zoom
/// and scroll position; the ruler draws them, a position cursor and a second
/// marker. Setting the fields does not repaint: the editor repaints once it has
/// set them all.
class TCustomRegle : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomRegle(QWidget* parent = nullptr);

    int Decalage() const { return FDecalage; }
    void SetDecalage(int v) { FDecalage = v; }
    int NbDivSec() const { return FNbDivSec; }
    /// A negative value is ignored.
    void SetNbDivSec(int v);
    TColor ColorCurseur() const { return FColorCurseur; }
    void SetColorCurseur(TColor v) { FColorCurseur = v; }
    int Position() const { return FPosition; }
    /// Moves the cursor at once.
    virtual void SetPosition(int v) = 0;
    /// Font style of the labels (the ruler's Style; named apart from
    /// QWidget::style()).
    TFontStyles StyleEtiquettes() const { return FStyle; }
    void SetStyleEtiquettes(TFontStyles v);

    /// Pixels between two main graduations.
    float Ecart = 100.0f;
    /// Label of main graduation i in line i.
    QStringList Texte;
    /// Pixel position of the second marker.
    int PositionZ = 0;
    TModeGrad ModeGrad = mGSur;
    TTipeRegleSens Sens = srCroissant;

    /// The marks and labels of the ruler at its current size.
    virtual TGraduations Graduations() const = 0;

protected:
    /// The marks along a length: `nbPrincipales` main graduations; marks before
    /// `debutVisible` are left out, and labels at or before it.
    TGraduations CalculerGraduations(int longueur, int nbPrincipales, int debutVisible) const;
    void PeindreFond(QPainter& p) const;
    QFont PoliceEtiquettes() const;
    virtual void StyleChange() {}

    int FDecalage = 0;
    int FNbDivSec = 10;
    TColor FColorCurseur = 0x008000;
    int FPosition = 0;
    TFontStyles FStyle = 0;
};

/// The horizontal ruler along the top of the drawing area, with a corner zone
/// of 23 pixels on its left.
class TRegleHori : public TCustomRegle
{
    Q_OBJECT
public:
    explicit TRegleHori(QWidget* parent = nullptr);

    /// Ignored below 24 (the corner zone).
    void SetPosition(int v) override;
    const QString& TexteZoneLibre() const { return FTexteZoneLibre; }
    void SetTexteZoneLibre(const QString& v);
    TGraduations Graduations() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString FTexteZoneLibre = QStringLiteral("u");
};

/// The vertical ruler along the left of the drawing area; its labels read upwards.
class TRegleVerti : public TCustomRegle
{
    Q_OBJECT
public:
    explicit TRegleVerti(QWidget* parent = nullptr);
    ~TRegleVerti() override;

    void SetPosition(int v) override;
    TGraduations Graduations() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void StyleChange() override;

private:
    std::unique_ptr<TFont90> FontVerti;
};
