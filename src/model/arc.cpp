#include "model/arc.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/nombres.h"
#include "foundation/reel.h"
#include "model/champsligne.h"
#include "model/listpoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

/// An angle in 0..359.
int Modulo360(int64_t a)
{
    return int(((a % 360) + 360) % 360);
}

/// An angle kept when it lies in 0..360, else taken modulo 360; a Fin of 0
/// is written 360, as the rotation writes it.
int Ramener(int64_t a, bool estFin)
{
    const int r = (a >= 0 && a <= 360) ? int(a) : Modulo360(a);
    return (estFin && r == 0) ? 360 : r;
}

/// The distance between two directions, 0 to 180.
int EcartAngulaire(int a, int b)
{
    const int d = Modulo360(int64_t(a) - b);
    return std::min(d, 360 - d);
}

/// The direction of (dx, dy) as the hit test counts it: arccos in whole
/// degrees, 360 minus that below the centre (dy > 0). 0 at the centre itself.
int Direction(double dx, double dy)
{
    const double e = std::hypot(dx, dy);
    if (e == 0)
        return 0;
    const int a = Round(std::acos(std::clamp(dx / e, -1.0, 1.0)) * 180.0 / Pi);
    return dy > 0 ? 360 - a : a;
}

}  // namespace

TArc::TArc(TPoint APos, int ARayon, int ADebut, int AFin, int AWidth, TArcStyle AStyle)
    : TAvecPosition(APos), Rayon(ARayon), Debut(ADebut), Fin(AFin), Width(AWidth), Style(AStyle)
{
}

TArc::TArc(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    Pos = TPoint(f.Entier(0), f.Entier(1));
    Rayon = f.Entier(2);
    Debut = f.Entier(3);
    Fin = f.Entier(4);
    Width = f.Entier(5);
    // Like every stored pattern, the style keeps the low byte of its value.
    Style = static_cast<TArcStyle>(f.Entier(6) & 0xFF);
    Color = f.Entier(7);
    RayonPositif();
}

void TArc::Assign(const TAncetre& Source)
{
    const TArc& s = TranstypageVerifie<TArc>(Source);
    Pos = s.Pos;
    Rayon = s.Rayon;
    Debut = s.Debut;
    Fin = s.Fin;
    AssignCarac(s);
}

TArc* TArc::Dupliquer() const
{
    TArc* a = new TArc();
    a->Assign(*this);
    return a;
}

void TArc::AssignCarac(const TArc& Source)
{
    Width = Source.Width;
    Style = Source.Style;
    Color = Source.Color;
}

void TArc::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    EchellePointAxe(Pos, Plus, AdirHV, Coef);
    EchelleCoordonnee(Rayon, Plus, Coef);
}

void TArc::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
    const int64_t a = Hori ? 180 : 360;
    const int64_t debut = a - Fin;
    const int64_t fin = a - Debut;
    // The mirror of a full circle about a vertical axis would start at -180:
    // angles stay within 0..360 so that every test reads them alike.
    Debut = Ramener(debut, false);
    Fin = Ramener(fin, true);
}

void TArc::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
    Anguler(Angle);
}

void TArc::Anguler(int Angle)
{
    // The point rotation turns clockwise on the sheet for a positive angle,
    // the arc angles run counter-clockwise.
    const int64_t d = 360 - int64_t(Angle);
    Debut = Ramener((Debut + d) % 360, false);
    Fin = Ramener((Fin + d) % 360, true);
}

void TArc::RayonPositif()
{
    Rayon = ValeurAbsolue(Rayon);
}

void TArc::Simplifier()
{
    if (Debut == 360)
        Debut = 0;
    if (Fin == 0)
        Fin = 360;
    if (Debut == Fin) {
        Debut = 0;
        Fin = 360;
    }
    RayonPositif();
}

bool TArc::IsCercle() const
{
    return Modulo360(Debut) == Modulo360(Fin);
}

int TArc::AngleCanvas() const
{
    int f = Fin % 360;
    if (f == 0)
        f = 360;
    return std::abs(f - Debut % 360);
}

int TArc::AngleBulge() const
{
    return Debut < Fin ? AngleCanvas() : 360 - AngleCanvas();
}

double TArc::Bulge() const
{
    const double quart = AngleBulge() / 4.0;
    if (quart == 90 || quart == 270)
        return 0;
    return std::tan(quart * Pi / 180.0);
}

int TArc::Alpha(TPoint Pg) const
{
    const int a = Direction(double(Pg.X) - Pos.X, double(Pg.Y) - Pos.Y);
    return Round(a / 5.0) * 5;
}

TPoint TArc::PointAngle(int AAngle) const
{
    return TPoint(Round(Pos.X + Rayon * CosDegres(AAngle)), Round(Pos.Y - Rayon * SinDegres(AAngle)));
}

TPoint TArc::PointDebut() const
{
    return PointAngle(Debut);
}

TPoint TArc::PointFin() const
{
    return PointAngle(Fin);
}

bool TArc::PointSurCentre(TPoint Pg, double Dmin) const
{
    return DistancePoints(Pos, Pg) <= Dmin;
}

bool TArc::PointSurArc(TPoint Pg, TPositionSD& APosition, double& Dmin) const
{
    const double dx = double(Pg.X) - Pos.X;
    const double dy = double(Pg.Y) - Pos.Y;
    const double e = std::hypot(dx, dy);
    if (Style == asPle) {
        if (e <= Rayon + Dmin) {
            APosition = pEntre;
            Dmin = Rayon + Dmin - e;
            return true;
        }
        return false;
    }
    const double f = std::abs(e - Rayon);
    if (f >= Dmin)
        return false;

    TPositionSD code;
    if (IsCercle()) {
        code = pEntre;
    } else {
        // The angles are read modulo 360 and the ends are found by the
        // distance between directions, so that a point just past 0 degrees is
        // near an end written 360.
        const int r = Direction(dx, dy);
        const int debut = Modulo360(Debut);
        int fin = Modulo360(Fin);
        if (fin == 0)
            fin = 360;
        if (EcartAngulaire(debut, r) < 10)
            code = pBout1;
        else if (EcartAngulaire(fin, r) < 10)
            code = pBout2;
        else if ((debut < fin && debut < r && r < fin) || (fin < debut && (r <= fin || r >= debut)))
            code = pEntre;
        else
            return false;
    }
    APosition = code;
    Dmin = f;
    return true;
}

void TArc::CalculerTaille(TTaille& Taille) const
{
    // Which axis directions the arc passes, on the angles read modulo 360
    // (Fin 0 read as 360); a full circle passes all four.
    const int debut = Modulo360(Debut);
    int fin = Modulo360(Fin);
    if (fin == 0)
        fin = 360;
    int haut;
    if (fin < debut)
        haut = fin + 360;
    else if (debut == fin % 360)
        haut = debut + 360;
    else
        haut = fin;
    const auto passe = [&](int a) { return a >= debut && a <= haut; };
    const bool droite = debut == 0 || passe(360);
    const bool dessus = passe(90) || passe(450);
    const bool gauche = passe(180) || passe(540);
    const bool dessous = passe(270) || passe(630);

    // The ends in a frame whose Y grows upwards, the angles in single
    // precision radians as the box has always been computed.
    const auto bout = [&](int a, int& x, int& y) {
        const double rad = static_cast<float>(a * Pi / 180.0);
        x = Round(std::cos(rad) * Rayon + Pos.X);
        y = Round(std::sin(rad) * Rayon + Pos.Y);
    };
    int xd, yd, xf, yf;
    bout(Debut, xd, yd);
    bout(Fin, xf, yf);
    const int xmax = droite ? AddChk(Pos.X, Rayon) : std::max(xd, xf);
    const int ymax = dessus ? AddChk(Pos.Y, Rayon) : std::max(yd, yf);
    const int xmin = gauche ? SubChk(Pos.X, Rayon) : std::min(xd, xf);
    const int ymin = dessous ? SubChk(Pos.Y, Rayon) : std::min(yd, yf);

    // Back to the sheet, Y growing downwards.
    Taille.Xmin = xmin;
    Taille.Xmax = xmax;
    Taille.Ymin = VersInt(2 * int64_t(Pos.Y) - ymax);
    Taille.Ymax = VersInt(2 * int64_t(Pos.Y) - ymin);

    if (Style != asExt) {
        Taille.Xmin = std::min(Taille.Xmin, Pos.X);
        Taille.Xmax = std::max(Taille.Xmax, Pos.X);
        Taille.Ymin = std::min(Taille.Ymin, Pos.Y);
        Taille.Ymax = std::max(Taille.Ymax, Pos.Y);
    }
}

void TArc::Lineariser(TListPoint& LResultPoint, double DeltaAngle, bool AjouterCentre) const
{
    if (!(DeltaAngle > 0))
        throw ERangeError();
    const double b = Debut * Pi / 180.0;
    double a = (Fin == 0 ? 360 : Fin) * Pi / 180.0;
    if (a <= b)
        a += 2 * Pi;
    // Angles read from a file may span more than a turn; one turn is the
    // whole circle.
    a = std::min(a, b + 2 * Pi);
    for (int64_t i = 0;; ++i) {
        const double c = b + double(i) * DeltaAngle;
        LResultPoint.AddPoint(Round(std::cos(c) * Rayon + Pos.X), Round(Pos.Y - std::sin(c) * Rayon));
        if (c > a)
            break;
    }
    if (AjouterCentre)
        LResultPoint.AddPoint(Pos);
}

QString TArc::TexteInfo() const
{
    return PointEnTexteCrochets(Pos) + QStringLiteral(", Rayon=") + QString::number(Rayon) + QStringLiteral(", Début=")
           + QString::number(Debut) + QStringLiteral("°, Fin=") + QString::number(Fin) + QStringLiteral("°, Epaisseur=")
           + ReelEnTexte(2, Width / 100.0) + QStringLiteral("mm, Style=") + NomStyleArc(Style);
}

QString TArc::EcrireFichier() const
{
    return PointEnTexte(Pos) + ChampEntier(Rayon) + ChampEntier(Debut) + ChampEntier(Fin) + ChampEntier(Width)
           + ChampEntier(Style) + ChampEntier(Color) + ChampEntier(Gr) + ChampEntier(0);
}
