/*
 * Turns model texts into screen placements. Each Placer function builds a canvas font from the
 * model font, with its height scaled by TEchelleEcran, colour black and orientation in tenths of a
 * degree. It then converts the anchor to window pixels, picks an alignment and returns the bundle
 * as a TTexteEcran. The box is measured only when Cadre or Boite is asked for, through
 * TailleTexteEcran and CalculerCadreTexte, so drawing and picking share one metrics path.
 */
#include "editor/boitestexte.h"

#include "foundation/arith.h"
#include "model/dessin.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/labele.h"
#include "schematic/symbole.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

const QFontMetrics& Metriques(const TPoliceCanvas& p)
{
    return MetriquesEcran(p);
}

TTexteEcran Placer(const TPoliceCanvas& police, TPoint ancre, int align, const QString& texte)
{
    TTexteEcran t;
    t.Police = police;
    t.Ancre = ancre;
    t.Align = align;
    t.Texte = texte;
    return t;
}

}  // namespace

TCadreEcran TTexteEcran::Cadre() const
{
    // Orientation is in tenths of a degree, so a turned font of 900 reaches CalculerCadreTexte as
    // 90.
    return CalculerCadreTexte(Police.Orientation / 10, Align, TailleTexteEcran(Police, Texte), Ancre);
}

TRectPixel TTexteEcran::Boite() const
{
    // The extent starts from the first corner rather than an empty rectangle, so it is never
    // pulled toward 0; corners (10,5), (40,5), (40,17), (10,17) give Left 10, Top 5, Right 40,
    // Bottom 17.
    const TCadreEcran c = Cadre();
    TRectPixel r(c[0], c[0]);
    for (const TPoint& p : c) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

TPoliceCanvas PoliceEcran(const TPolice& APolice, const TEchelleEcran& AEchelle, int AOrientation)
{
    TPoliceCanvas p;
    p.Nom = APolice.Nom;
    p.Style = APolice.Style;
    p.Hauteur = AEchelle.TailleEcran(APolice.Haut);
    // The model font's colour is dropped here; the drawers choose the colour.
    p.Couleur = clBlack;
    p.Orientation = AOrientation;
    return p;
}

TPoint TailleTexteEcran(const TPoliceCanvas& APolice, const QString& ATexte)
{
    return TPoint(LargeurTexteEcran(APolice, ATexte), Metriques(APolice).height());
}

int HauteurLigneEcran(const TPoliceCanvas& APolice)
{
    return Metriques(APolice).height();
}

int AlignNomBroche(TSens ASens, bool ATourne)
{
    switch (ASens) {
    case haut:
        return ATourne ? AlignDroite : AlignCentre;
    case bas:
        return ATourne ? AlignGauche : AlignCentre;
    case droite:
        return ATourne ? AlignCentre : AlignDroite;
    case gauche:
        return ATourne ? AlignCentre : AlignGauche;
    default:
        return AlignGauche;
    }
}

TTexteEcran PlacerTexte(const TTexte& ATexte, const QString& AMontre, const TEchelleEcran& AEchelle)
{
    // Free texts honour every angle.
    const TPoliceCanvas p = PoliceEcran(ATexte.Police, AEchelle, MulChk(ATexte.Police.Angle, 10));
    // The angle in degrees is multiplied by 10 for the canvas, e.g. 45 gives 450.
    return Placer(p, AEchelle.VersEcran(ATexte.Pos), ATexte.AlignH, AMontre);
}

TTexteEcran PlacerTexte(const TTexte& ATexte, const TEchelleEcran& AEchelle)
{
    // Only the first line, Text[0], is shown and measured.
    return PlacerTexte(ATexte, ATexte.Text[0], AEchelle);
}

TTexteEcran PlacerChamp(const TChamp& AChamp, const QString& AMontre, const TEchelleEcran& AEchelle)
{
    // Fields take no other angle: any non-zero angle, 45 or 270 alike, becomes 900 and writes
    // upward.
    const TPoliceCanvas p = PoliceEcran(AChamp.Police, AEchelle, AChamp.Police.Angle != 0 ? 900 : 0);
    return Placer(p, AEchelle.VersEcran(AChamp.Pos), AChamp.AlignH, AMontre);
}

TTexteEcran PlacerNomBroche(const TBroche& ABroche, const TEchelleEcran& AEchelle)
{
    const bool tourne = ABroche.PoliceNom.Angle != 0;
    const TPoliceCanvas p = PoliceEcran(ABroche.PoliceNom, AEchelle, tourne ? 900 : 0);
    return Placer(p, AEchelle.VersEcran(ABroche.PosNom), AlignNomBroche(ABroche.Sens, tourne), ABroche.Nom);
}

TTexteEcran PlacerNumBroche(const TBroche& ABroche, const TEchelleEcran& AEchelle)
{
    const TPoliceCanvas p = PoliceEcran(ABroche.PoliceNum, AEchelle, ABroche.PoliceNum.Angle != 0 ? 900 : 0);
    // The number stays left-aligned even when its font is turned, unlike the name.
    return Placer(p, AEchelle.VersEcran(ABroche.PosNum), AlignGauche, ABroche.Num);
}

int HauteurLabelEcran(const TLabele& ALabel, const TEchelleEcran& AEchelle)
{
    // Three quarters of the model height is taken before scaling, e.g. Haut 8 gives 6, then
    // TailleEcran(6).
    return AEchelle.TailleEcran(MulChk(ALabel.Police.Haut, 3) / 4);
}

TTexteEcran PlacerTexteLabel(const TLabele& ALabel, const TEchelleEcran& AEchelle)
{
    TPoliceCanvas p = PoliceEcran(ALabel.Police, AEchelle, 0);
    const int H = HauteurLabelEcran(ALabel, AEchelle);
    // This replaces the scaled full height that PoliceEcran set, so the label writes at three
    // quarters of its font.
    p.Hauteur = H;
    const TPoint P = AEchelle.VersEcran(ALabel.GetPos());
    // With H = 20: a = 10, b = 5, and the anchor sits 10 above the point, centring the text on it.
    // la_siD moves right by 10, la_siG left by 10 and right-aligns, la_S_G and la_S_D move left by
    // 100, la_ESG right by 60 centred, la_E_G right by 15.
    const int a = H / 2;
    const int b = a / 2;
    TPoint ancre(P.X, SubChk(P.Y, a));
    int align = AlignGauche;
    switch (ALabel.Tipe) {
    case la_siD:
    case la_E_D:
        ancre.X = AddChk(P.X, a);
        break;
    case la_siG:
        ancre.X = SubChk(P.X, a);
        align = AlignDroite;
        break;
    case la_S_G:
    case la_S_D:
        ancre.X = SubChk(P.X, MulChk(10, a));
        break;
    case la_ESG:
        ancre.X = AddChk(P.X, MulChk(6, a));
        align = AlignCentre;
        break;
    case la_E_G:
        ancre.X = AddChk(P.X, AddChk(a, b));
        break;
    case la_ESD:
        ancre.X = SubChk(P.X, MulChk(6, a));
        align = AlignCentre;
        break;
    default:
        // The anchor goes a full H above the point, so the text sits above it.
        ancre = TPoint(P.X, SubChk(P.Y, H));
        break;  // la_sim, and kinds no outline names
    }
    return Placer(p, ancre, align, ALabel.Text);
}

TTexteEcran PlacerTexteEntreBus(const TEntreBus& AEntree, const TEchelleEcran& AEchelle)
{
    const bool tourne = AEntree.Police.Angle != 0;
    const TPoliceCanvas p = PoliceEcran(AEntree.Police, AEchelle, tourne ? 900 : 0);
    const TPoint a1 = AEchelle.VersEcran(AEntree.A1);
    const TPoint a2 = AEchelle.VersEcran(AEntree.A2);
    // f is half the entry's length in pixels, e.g. Taille 2 at a step of 10 gives 10; a turned
    // name is pushed left of A1 by the font height h.
    const int f = MulChk(AEntree.Taille, AEchelle.Pas()) / 2;
    const int h = p.Hauteur;
    TPoint ancre;
    switch (AEntree.Sens) {
    case haut:
        ancre = tourne ? TPoint(SubChk(a1.X, h), SubChk(a1.Y, f)) : TPoint(a1.X, AddChk(a2.Y, f));
        break;
    case bas:
        ancre = tourne ? TPoint(SubChk(a1.X, h), SubChk(a2.Y, f)) : TPoint(a1.X, AddChk(a1.Y, f));
        break;
    case droite:
        ancre = TPoint(AddChk(a1.X, f), SubChk(a1.Y, h));
        break;
    case gauche:
        ancre = TPoint(AddChk(a2.X, f), SubChk(a1.Y, h));
        break;
    default:
        // No side means no text, only a placement at A1.
        return Placer(p, a1, AlignGauche, QString());
    }
    return Placer(p, ancre, AlignGauche, AEntree.Text);
}

TTexteEcran PlacerTexteDat(const TDessinDaT& ADessin, const TEchelleEcran& AEchelle)
{
    const TPoliceCanvas p = PoliceEcran(ADessin.Police, AEchelle, MulChk(ADessin.Police.Angle, 10));
    return Placer(p, AEchelle.VersEcran(ADessin.PosT), AlignGauche, ADessin.Text);
}

TPoint TailleZoneTexteEcran(const TZoneTexte& AZone, const TEchelleEcran& AEchelle)
{
    const TPoliceCanvas p = PoliceEcran(AZone.Police, AEchelle, 0);
    const QFontMetrics& m = Metriques(p);
    int largeur = 0;
    for (const QString& l : AZone.Line)
        largeur = std::max(largeur, LargeurTexteEcran(p, l));
    // The height is the line count times one line height, e.g. 3 lines of 14 give 42; the count is
    // capped at INT_MAX before multiplying, and an empty zone gives 0 by 0.
    return TPoint(largeur, MulChk(int(std::min<qsizetype>(AZone.Line.size(), INT_MAX)), m.height()));
}

TRectPixel RectZoneTexteEcran(const TZoneTexte& AZone, const TEchelleEcran& AEchelle)
{
    const TPoint t = TailleZoneTexteEcran(AZone, AEchelle);
    TPoint hg = AEchelle.VersEcran(AZone.Pos);
    // A width of 80 moves the left edge 80 left of the position when right-aligned, 40 when
    // centred; otherwise the position is the left edge.
    if (AZone.AlignH == AlignDroite)
        hg.X = SubChk(hg.X, t.X);
    else if (AZone.AlignH == AlignCentre)
        hg.X = SubChk(hg.X, t.X / 2);
    return TRectPixel(hg, TPoint(AddChk(hg.X, t.X), AddChk(hg.Y, t.Y)));
}
