#pragma once

#include "model/avecposition.h"

#include <QString>
#include <cstdint>

// Mini drawings: small built-in pictograms of a symbol (a trigger mark, an
// open-collector mark, a short text...), placed by their top-left corner and
// sized by a width and a height.

/// Kind of pictogram. A value read from a file that names none is held and
/// written back as it was.
enum TMicroDessin : int32_t {
    mdTexte,
    mdTrigger,
    mdTriangle1,
    mdTriangle2,
    mdOu,
    mdC_O,
    md3etat,
    mdAna,
    mdNum,
    mdInfini,
};

/// "Texte", "Trigger", "Triangle >", "Triangle <", "OU logique", "Collecteur
/// ouvert", "3 états", "Analogique", "Numérique", "Ampli. infinie"; the empty
/// text for another value.
QString NomsMiniDessin(TMicroDessin ADessin);

/// The font in which text pictograms are measured and drawn.
inline const QString PoliceMiniDessin = QStringLiteral("Arial ferolane");

/// A pictogram of a symbol. Gr and Fo are always 0: set so by both
/// constructors, written, and not read back.
class TMiniDessin : public TAvecPosition
{
public:
    TMiniDessin(TMicroDessin ADessin, TPoint APos, TPoint ATaille, const QString& AText);
    /// A pictogram from its line (see EcrireFichier): EListError for fewer
    /// than six fields, EConvertError for a number that is not one.
    explicit TMiniDessin(const QString& LigneFichier);

    TMicroDessin Dessin = mdTexte;
    TPoint Taille;  ///< width and height
    QString Text;   ///< the text of a text pictogram
    int Gr = 0;
    int Fo = 0;

    /// "Dessin·X·Y·Largeur·Hauteur·Text·Gr·Fo·0·"; the text goes through
    /// TexteChampSur.
    QString EcrireFichier() const;

    /// Dessin, Pos, Taille and Text; Source must be a TMiniDessin.
    void Assign(const TAncetre& Source) override;
    TMiniDessin* Dupliquer() const override;
    /// Pos as every positioned object; the size scaled on both axes.
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    /// Pos turns about Paxe, then Pos.X decreases by the width, whatever the
    /// angle.
    void Tourner(TPoint Paxe, int Angle) override;

    /// From Pos to Pos + Taille; for a text pictogram the width is the text's
    /// measured in "Arial ferolane" at the height Taille.Y (0 when nothing
    /// can be measured).
    void CalculerTaille(TTaille& ATaille) const;
    /// "<kind>, Pos.=[x,y], Taille=[w,h]", and ", <text>" for a text.
    QString TexteInfo() const;

protected:
    TMiniDessin(const TMiniDessin&) = default;
    TMiniDessin& operator=(const TMiniDessin&) = default;
};
