/*
 * Reads, copies, tests and writes one drawn segment. The file constructor takes seven integers in
 * order: the two ends, then width, style and colour. Assign copies the ends through TCustomA1A2
 * and then the pen settings through AssignCarac. Dupliquer builds a segment from the ends and then
 * assigns the rest.
 */
#include "model/contour.h"

#include "foundation/reel.h"
#include "model/champsligne.h"

TContour::TContour(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    A1 = TPoint(f.Entier(0), f.Entier(1));
    A2 = TPoint(f.Entier(2), f.Entier(3));
    Width = f.Entier(4);
    // Like every stored pattern, the style keeps the low byte of its value.
    Style = static_cast<TStyloStyle>(f.Entier(5) & 0xFF);
    Color = f.Entier(6);
}

void TContour::Assign(const TAncetre& Source)
{
    const TContour& s = TranstypageVerifie<TContour>(Source);
    TCustomA1A2::Assign(s);
    AssignCarac(s);
}

TContour* TContour::Dupliquer() const
{
    // The copy's Gr stays at its default of 0, because Assign does not copy it.
    TContour* c = new TContour(A1, A2);
    c->Assign(*this);
    return c;
}

void TContour::AssignCarac(const TContour& Source)
{
    Width = Source.Width;
    Style = Source.Style;
    Color = Source.Color;
}

bool TContour::ToutDansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansRectangle(A1, AA1, AA2) && PointDansRectangle(A2, AA1, AA2);
}

QString TContour::TexteInfo() const
{
    // Width is in hundredths of a millimetre, so a width of 20 is formatted as 0.2 before "mm" is
    // added.
    return TCustomA1A2::TexteInfo() + QStringLiteral(", Epaisseur=") + ReelEnTexte(2, Width / 100.0)
           + QStringLiteral("mm, ") + NomStyleTrait(Style, false);
}

QString TContour::EcrireFichier() const
{
    // Gr and the trailing 0 come after Color, which is field 6; the file constructor stops at
    // Color, so those two fields are skipped on reading.
    return TCustomA1A2::EcrireFichier() + ChampEntier(Width) + ChampEntier(Style) + ChampEntier(Color) + ChampEntier(Gr)
           + ChampEntier(0);
}
