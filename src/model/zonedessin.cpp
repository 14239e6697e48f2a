#include "model/zonedessin.h"

#include "model/champsligne.h"

#include <memory>
#include <vector>

TZoneDessin::TZoneDessin(const QString& LigneFichier)
{
    Lire(LigneFichier);
    Fo = 0;
}

void TZoneDessin::Lire(const QString& LigneFichier)
{
    // Everything is read before anything changes, so that a bad line leaves
    // the zone as it was.
    const TListeChamps f = ChampsLigne(LigneFichier);
    const TColor color = f.Entier(0);
    const bool colorDef = f.Booleen(1);
    // Like every stored pattern, the style keeps the low byte of its value.
    const auto style = static_cast<TBrushStyle>(f.Entier(2) & 0xFF);
    const int n = f.Entier(3);
    const int width = f.Entier(4);
    // The count sizes nothing: a short line ends with the list's index error
    // at the first missing vertex.
    std::vector<TPoint> sommets;
    for (qsizetype k = 0; k < n; ++k)
        sommets.emplace_back(f.Entier(6 + 2 * k), f.Entier(7 + 2 * k));

    Color = color;
    ColorDef = colorDef;
    Style = style;
    Width = width == 0 ? 20 : width;
    for (TPoint p : sommets)
        LPt.AddPoint(p);
}

void TZoneDessin::Assign(const TAncetre& Source)
{
    AssignCarac(TranstypageVerifie<TZoneDessin>(Source));
}

void TZoneDessin::AssignCarac(const TZoneDessin& Source)
{
    Color = Source.Color;
    ColorDef = Source.ColorDef;
    Style = Source.Style;
    Width = Source.Width;
}

TZoneDessin* TZoneDessin::Dupliquer() const
{
    auto z = std::make_unique<TZoneDessin>();
    DupliquerDans(*z);
    return z.release();
}

void TZoneDessin::DupliquerDans(TZoneDessin& Cible) const
{
    TCustomZone::DupliquerDans(Cible);
    Cible.AssignCarac(*this);
}

QString TZoneDessin::TexteInfo() const
{
    QString texte = QString::number(LPt.Count()) + QStringLiteral(" Points, Largeur=") + QString::number(Width / 100)
                    + QStringLiteral("mm, Style=") + NomStyleRemplissage(Style) + QStringLiteral(", Couleur=")
                    + (ColorDef ? QStringLiteral("défaut") : NomCouleur(Color));
    for (int i = 0; i < LPt.Count(); ++i)
        texte += QStringLiteral(", ") + PointEnTexteCrochets(LPt.GetPoint(i));
    return texte;
}

QString TZoneDessin::EcrireFichier() const
{
    QString ligne = ChampEntier(Color) + ChampBool(ColorDef) + ChampEntier(Style) + ChampEntier(LPt.Count())
                    + ChampEntier(Width) + ChampEntier(Fo);
    for (int i = 0; i < LPt.Count(); ++i)
        ligne += PointEnTexte(LPt.GetPoint(i));
    return ligne + ChampEntier(0);
}
