#include "model/dessin.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/reel.h"
#include "model/arc.h"
#include "model/champsligne.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

/// A line style from six fields of a record line, the three patterns keeping
/// their low byte as TexteEnTraitStyle reads them.
TTraitStyle TraitStyleChamps(const TListeChamps& f, int premier)
{
    TTraitStyle s;
    s.ColorT = f.Entier(premier);
    s.Width = f.Entier(premier + 1);
    s.StyleL = TStyloStyle(f.Entier(premier + 2) & 0xFF);
    s.StyleR = TPenStyle(f.Entier(premier + 3) & 0xFF);
    s.BrushInt = TBrushStyle(f.Entier(premier + 4) & 0xFF);
    s.ColorInt = f.Entier(premier + 5);
    return s;
}

/// A font from five fields, read as TexteEnPolice reads them.
TPolice PoliceChamps(const TListeChamps& f, int premier)
{
    TPolice p;
    p.Nom = f[premier];
    p.Haut = f.Entier(premier + 1);
    p.Angle = f.Entier(premier + 2);
    p.Color = f.Entier(premier + 3);
    p.Style = TFontStyles(f.Entier(premier + 4) & 0x0F);
    return p;
}

/// The font record with a name that cannot break the line.
QString PoliceEnTexteSure(const TPolice& p)
{
    TPolice s = p;
    s.Nom = TexteChampSur(p.Nom);
    return PoliceEnTexte(s);
}

} // namespace

QString TexteNatureDessinDsT(TDessinSansTexte ATipe)
{
    switch (ATipe) {
    case dst_rect: return QStringLiteral("rectangle");
    case dst_recA: return QStringLiteral("rectangle arrondi");
    case dst_lign: return QStringLiteral("ligne");
    case dst_cerc: return QStringLiteral("cercle");
    case dst_arcExt:
    case dst_arcCam:
    case dst_arcPle: return QStringLiteral("Arc import DXF");
    }
    return QString();
}

QString TexteNatureDessinDaT(TDessinAvecTexte ATipe)
{
    switch (ATipe) {
    case dat_fct: return QStringLiteral("fonction");
    case dat_flV: return QStringLiteral("tension");
    case dat_flI: return QStringLiteral("courant");
    case dat_flD: return QStringLiteral("double flèche");
    case dat_flCs: return QStringLiteral("Double flèche cotation");
    case dat_flCc: return QStringLiteral("Cotation avec ligne d'attache");
    }
    return QString();
}

// ---- TCustomDessin ----------------------------------------------------------

void TCustomDessin::Assign(const TAncetre& Source)
{
    const TCustomDessin& s = TranstypageVerifie<TCustomDessin>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Style = s.Style;
}

void TCustomDessin::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    EchellePointAxe(A1, Plus, AdirHV, Coef);
    EchellePointAxe(A2, Plus, AdirHV, Coef);
}

bool TCustomDessin::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansRectangle(A1, AA1, AA2) && PointDansRectangle(A2, AA1, AA2);
}

void TCustomDessin::Deplacer(TPoint Dep)
{
    AjouterPoint(A1, Dep);
    AjouterPoint(A2, Dep);
}

void TCustomDessin::Miroir2D(TPoint, bool) {}

void TCustomDessin::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

void TCustomDessin::Permuter()
{
    EchangerPoints(A1, A2);
}

void TCustomDessin::SauverA1A2(TPoint& P1, TPoint& P2) const
{
    P1 = A1;
    P2 = A2;
}

void TCustomDessin::RestaurerA1A2(TPoint P1, TPoint P2)
{
    A1 = P1;
    A2 = P2;
}

void TCustomDessin::InitColor()
{
    Style.ColorT = 0;
    Style.ColorInt = 0;
}

void TCustomDessin::CalculerTaille(TTaille& Taille) const
{
    Taille = TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (TPoint p : {A1, A2}) {
        Taille.Xmin = std::min(Taille.Xmin, p.X);
        Taille.Ymin = std::min(Taille.Ymin, p.Y);
        Taille.Xmax = std::max(Taille.Xmax, p.X);
        Taille.Ymax = std::max(Taille.Ymax, p.Y);
    }
}

TTaille TCustomDessin::Taille() const
{
    TTaille t;
    CalculerTaille(t);
    return t;
}

int TCustomDessin::TailleH() const
{
    const TTaille t = Taille();
    return SubChk(t.Xmax, t.Xmin);
}

int TCustomDessin::TailleV() const
{
    const TTaille t = Taille();
    return SubChk(t.Ymax, t.Ymin);
}

double TCustomDessin::Longueur() const
{
    return DistancePoints(A1, A2);
}

double TCustomDessin::AngleR() const
{
    // In reals from the start, so that points too far apart for a 32-bit
    // difference still give their angle.
    const double dx = double(A2.X) - double(A1.X);
    const double dy = double(A2.Y) - double(A1.Y);
    const double l = std::hypot(dx, dy);
    if (l == 0)
        return 0;
    return std::acos(std::clamp(dx / l, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

int TCustomDessin::AngleI() const
{
    return Round(AngleR());
}

// ---- TDessinDsT -------------------------------------------------------------

TDessinDsT::TDessinDsT(const QString& LigneFichier) : TCustomDessin(0)
{
    Lire(LigneFichier);
}

void TDessinDsT::Lire(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    // Everything is converted before anything changes, so that a bad line
    // leaves the drawing as it was.
    const TPoint a1(f.Entier(0), f.Entier(1));
    const TPoint a2(f.Entier(2), f.Entier(3));
    const auto tipe = TDessinSansTexte(f.Entier(4) & 0xFF);
    const int folio = f.Entier(5);
    const TTraitStyle style = TraitStyleChamps(f, 6);
    const auto nature = TNatureObjet(f.Entier(12) & 0xFF);
    A1 = a1;
    A2 = a2;
    Tipe = tipe;
    SetFolio(folio);
    Style = style;
    NatureObjet = nature;
}

QString TDessinDsT::EcrireFichier() const
{
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampEntier(Tipe) + ChampEntier(GetFolio()) + TraitStyleEnTexte(Style)
           + ChampEntier(NatureObjet) + ChampEntier(0);
}

void TDessinDsT::Assign(const TAncetre& Source)
{
    const TDessinDsT& s = TranstypageVerifie<TDessinDsT>(Source);
    TCustomDessin::Assign(s);
    Tipe = s.Tipe;
    NatureObjet = s.NatureObjet;
}

TDessinDsT* TDessinDsT::Dupliquer() const
{
    auto* d = new TDessinDsT(0);
    d->Assign(*this);
    return d;
}

void TDessinDsT::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    if (!IsArc()) {
        TCustomDessin::Agrandir(Coef, Plus, AdirHV);
        return;
    }
    TArc a;
    VersArc(a);
    a.Agrandir(Coef, Plus, AdirHV);
    DepuisArc(a);
}

bool TDessinDsT::DansRectangle(TPoint AA1, TPoint AA2) const
{
    if (IsArc())
        return PointDansRectangle(A1, AA1, AA2);
    return TCustomDessin::DansRectangle(AA1, AA2);
}

void TDessinDsT::Deplacer(TPoint Dep)
{
    if (IsArc())
        AjouterPoint(A1, Dep);
    else
        TCustomDessin::Deplacer(Dep);
}

void TDessinDsT::Tourner(TPoint Paxe, int Angle)
{
    if (!IsArc()) {
        TCustomDessin::Tourner(Paxe, Angle);
        return;
    }
    TArc a;
    VersArc(a);
    a.Tourner(Paxe, Angle);
    DepuisArc(a);
}

void TDessinDsT::CalculerTaille(TTaille& Taille) const
{
    if (!IsArc()) {
        TCustomDessin::CalculerTaille(Taille);
        return;
    }
    TArc a;
    VersArc(a);
    a.CalculerTaille(Taille);
}

bool TDessinDsT::IsLigneHoriEtCoupeRectangle(TPoint AA1, TPoint AA2) const
{
    if (!IsLigneHori())
        return false;
    const int ymin = std::min(AA1.Y, AA2.Y);
    const int ymax = std::max(AA1.Y, AA2.Y);
    if (A1.Y < ymin || A1.Y > ymax)
        return false;
    const int xmin = std::min(A1.X, A2.X);
    const int xmax = std::max(A1.X, A2.X);
    const int gauche = std::min(AA1.X, AA2.X);
    const int droite = std::max(AA1.X, AA2.X);
    return (gauche >= xmin && gauche <= xmax) || (droite >= xmin && droite <= xmax);
}

bool TDessinDsT::IsLigneVertiEtCoupeRectangle(TPoint AA1, TPoint AA2) const
{
    if (!IsLigneVerti())
        return false;
    const int xmin = std::min(AA1.X, AA2.X);
    const int xmax = std::max(AA1.X, AA2.X);
    if (A1.X < xmin || A1.X > xmax)
        return false;
    const int ymin = std::min(A1.Y, A2.Y);
    const int ymax = std::max(A1.Y, A2.Y);
    const int haut = std::min(AA1.Y, AA2.Y);
    const int bas = std::max(AA1.Y, AA2.Y);
    return (haut >= ymin && haut <= ymax) || (bas >= ymin && bas <= ymax);
}

TPoint TDessinDsT::Centre() const
{
    if (IsArc())
        return A1;
    TPoint m;
    MilieuPoints(A1, A2, m);
    return m;
}

void TDessinDsT::VersArc(TArc& AArcCible) const
{
    AArcCible.Pos = A1;
    AArcCible.Debut = A2.X;
    AArcCible.Fin = A2.Y;
    AArcCible.Color = Style.ColorT;
    AArcCible.Rayon = Style.ColorInt;
    AArcCible.Width = Style.Width;
    switch (Tipe) {
    case dst_arcExt: AArcCible.Style = asExt; break;
    case dst_arcCam: AArcCible.Style = asCam; break;
    case dst_arcPle: AArcCible.Style = asPle; break;
    default: break;
    }
    AArcCible.Gr = 0;
}

void TDessinDsT::DepuisArc(const TArc& AArcSource)
{
    A1 = AArcSource.Pos;
    A2 = TPoint(AArcSource.Debut, AArcSource.Fin);
    switch (AArcSource.Style) {
    case asCam: Tipe = dst_arcCam; break;
    case asPle: Tipe = dst_arcPle; break;
    default: Tipe = dst_arcExt; break;
    }
    Style.ColorT = AArcSource.Color;
    Style.ColorInt = AArcSource.Rayon;
    Style.Width = AArcSource.Width;
    Style.StyleL = pSolid;
    Style.BrushInt = bsClear;
}

void TDessinDsT::Ordonner()
{
    if (Tipe != dst_rect && Tipe != dst_recA && Tipe != dst_cerc)
        return;
    const TPoint hg(std::min(A1.X, A2.X), std::min(A1.Y, A2.Y));
    const TPoint bd(std::max(A1.X, A2.X), std::max(A1.Y, A2.Y));
    A1 = hg;
    A2 = bd;
}

bool TDessinDsT::DessinValide() const
{
    switch (Tipe) {
    case dst_rect:
    case dst_lign:
    case dst_cerc: return A1 != A2;
    case dst_recA: return A1.X != A2.X && A1.Y != A2.Y;
    case dst_arcExt:
    case dst_arcCam:
    case dst_arcPle: return true;
    }
    return false;
}

bool TDessinDsT::RadiusRoundRectValide(int AArcRadius) const
{
    const int64_t l = std::llabs(int64_t(A2.X) - A1.X);
    const int64_t h = std::llabs(int64_t(A2.Y) - A1.Y);
    return std::min(l, h) >= AArcRadius;
}

QString TDessinDsT::TexteNature() const
{
    return TexteNatureDessinDsT(Tipe);
}

QString TDessinDsT::TexteInfo(const QString& ATexteFolio) const
{
    QString t = ATexteFolio + QStringLiteral(", ") + TexteNature() + QStringLiteral(", ");
    if (IsArc()) {
        TArc a;
        VersArc(a);
        return t + a.TexteInfo();
    }
    return t + PointEnTexteCrochets(A1) + PointEnTexteCrochets(A2) + QStringLiteral(", ")
           + DescriptionTraitStyle(Style);
}

// ---- TDessinDaT -------------------------------------------------------------

TDessinDaT::TDessinDaT(const QString& LigneFichier) : TCustomDessin(0)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    A1 = TPoint(f.Entier(0), f.Entier(1));
    A2 = TPoint(f.Entier(2), f.Entier(3));
    Tipe = TDessinAvecTexte(f.Entier(4) & 0xFF);
    PosT = TPoint(f.Entier(5), f.Entier(6));
    SetFolio(f.Entier(7));
    Style = TraitStyleChamps(f, 8);
    Text = f[14];
    Police = PoliceChamps(f, 15);
    DAttache = f.Entier(20);
}

QString TDessinDaT::EcrireFichier() const
{
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampEntier(Tipe) + PointEnTexte(PosT) + ChampEntier(GetFolio())
           + TraitStyleEnTexte(Style) + ChampTexteSur(Text) + PoliceEnTexteSure(Police) + ChampEntier(DAttache)
           + ChampEntier(0);
}

void TDessinDaT::Assign(const TAncetre& Source)
{
    const TDessinDaT& s = TranstypageVerifie<TDessinDaT>(Source);
    TCustomDessin::Assign(s);
    Tipe = s.Tipe;
    PosT = s.PosT;
    Text = s.Text;
    Police = s.Police;
    DAttache = s.DAttache;
}

TDessinDaT* TDessinDaT::Dupliquer() const
{
    auto* d = new TDessinDaT(0);
    d->Assign(*this);
    return d;
}

void TDessinDaT::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomDessin::Agrandir(Coef, Plus, AdirHV);
    EchellePointAxe(PosT, Plus, AdirHV, Coef);
    EchelleCoordonnee(Police.Haut, Plus, Coef);
    EchelleCoordonnee(DAttache, Plus, Coef);
}

void TDessinDaT::Deplacer(TPoint Dep)
{
    TCustomDessin::Deplacer(Dep);
    AjouterPoint(PosT, Dep);
}

void TDessinDaT::Miroir2D(TPoint, bool) {}

void TDessinDaT::Tourner(TPoint Paxe, int Angle)
{
    TCustomDessin::Tourner(Paxe, Angle);
    TournerPoint(PosT, Paxe, Angle);
}

void TDessinDaT::CalculerTaille(TTaille& Taille) const
{
    TCustomDessin::CalculerTaille(Taille);
    if (Tipe != dat_flCc)
        return;
    T6Points t6;
    CalculerPointCotation(t6);
    for (TPoint p : {t6.E, t6.F}) {
        Taille.Xmin = std::min(Taille.Xmin, p.X);
        Taille.Ymin = std::min(Taille.Ymin, p.Y);
        Taille.Xmax = std::max(Taille.Xmax, p.X);
        Taille.Ymax = std::max(Taille.Ymax, p.Y);
    }
}

void TDessinDaT::Ordonner()
{
    if (Tipe != dat_fct)
        return;
    const TPoint hg(std::min(A1.X, A2.X), std::min(A1.Y, A2.Y));
    const TPoint bd(std::max(A1.X, A2.X), std::max(A1.Y, A2.Y));
    A1 = hg;
    A2 = bd;
}

QString TDessinDaT::TexteCotation(double AFacteurEchelle) const
{
    // A scale of 0 (an unset document scale) would give an infinite length.
    const double facteur = (AFacteurEchelle == 0 || !std::isfinite(AFacteurEchelle)) ? 1.0 : AFacteurEchelle;
    return ReelEnTexte(2, Longueur() / (facteur * 100)) + QStringLiteral(" mm");
}

void TDessinDaT::SynchroniserCotation(double AFacteurEchelle)
{
    Text = TexteCotation(AFacteurEchelle);
}

void TDessinDaT::SynchroniserPoliceAngle()
{
    const int a = AngleI();
    if (A1.Y < A2.Y)
        Police.Angle = a <= 90 ? -a : 180 - a;
    else
        Police.Angle = a <= 90 ? a : a + 180;
}

void TDessinDaT::AffecterPoliceSelonDessin()
{
    switch (Tipe) {
    case dat_fct:
    case dat_flI: Police.Angle = 0; break;
    case dat_flV:
    case dat_flD: SynchroniserPoliceAngle(); break;
    default: break;
    }
}

void TDessinDaT::PositionnerTexteInitial(bool ASynchroniserPoliceAngle)
{
    switch (Tipe) {
    case dat_fct:
        PosT = TPoint(AddChk(std::min(A1.X, A2.X), 100), std::min(A1.Y, A2.Y));
        break;
    case dat_flI:
        PosT = A2;
        break;
    case dat_flCc:
        MilieuPoints(A1, A2, PosT);
        if (IsHorizontal()) {
            Police.Angle = 0;
            PosT.Y = SubChk(SubChk(PosT.Y, DAttache), Police.Haut / 2);
        } else if (IsVertical()) {
            Police.Angle = 90;
            PosT.X = SubChk(AddChk(PosT.X, DAttache), Police.Haut / 2);
        }
        break;
    case dat_flV:
    case dat_flD:
    case dat_flCs:
        // (max + min) div 2 on each axis is the truncated midpoint.
        MilieuPoints(A1, A2, PosT);
        if (ASynchroniserPoliceAngle)
            SynchroniserPoliceAngle();
        if (Tipe == dat_flCs) {
            const double a = (90.0 - Police.Angle) * std::numbers::pi / 180.0;
            PosT = TPoint(SubChk(PosT.X, Round(std::cos(a) * Police.Haut)),
                          SubChk(PosT.Y, Round(std::sin(a) * Police.Haut)));
        } else if (IsVertical()) {
            PosT.X = AddChk(PosT.X, 100);
        }
        break;
    }
}

bool TDessinDaT::CalculerPointCotation(T6Points& AT6) const
{
    AT6.C = AT6.E = AT6.G = A1;
    AT6.D = AT6.F = AT6.H = A2;
    return true;
}

bool TDessinDaT::PointSur(TPoint APg, TPositionSD& Pos) const
{
    T6Points t6;
    CalculerPointCotation(t6);
    bool sur = false;
    if (IsHorizontal())
        sur = PointSurSegmentHorizontal(APg, t6.C, t6.D);
    else if (IsVertical())
        sur = PointSurSegmentVertical(APg, t6.C, t6.D);
    else {
        Pos = pNul;
        return false;
    }
    Pos = pFle;
    return sur;
}

TQuadrant TDessinDaT::Quadrant(TPoint AP) const
{
    if (AP.X < A1.X)
        return AP.Y > A1.Y ? qdNO : qdSo;
    return AP.Y > A1.Y ? qdNE : qdSE;
}

QString TDessinDaT::TexteNature() const
{
    return TexteNatureDessinDaT(Tipe);
}

QString TDessinDaT::TexteInfo(const QString& ATexteFolio) const
{
    QString t = ATexteFolio + QStringLiteral(", ") + TexteNature() + QStringLiteral(", ") + Text
                + QStringLiteral(", Pos.=") + PointEnTexteCrochets(A1) + PointEnTexteCrochets(A2)
                + QStringLiteral(", PosT.=") + PointEnTexteCrochets(PosT) + QStringLiteral(", ")
                + DescriptionTraitStyle(Style) + QStringLiteral(", ") + DescriptionPolice(Police);
    if (Tipe == dat_flCc)
        t += QStringLiteral(", Longueur ligne d'attache=") + QString::number(DAttache / 100) + QStringLiteral(" mm");
    return t;
}

// ---- TListDst ---------------------------------------------------------------

void TListDst::SupprimerPoint()
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TDessinDsT* d = Dessin(i);
        if (d && d->IsPoint())
            FreeDelete(i);
    }
}

void TListDst::ModifierCouleur(TColor ANewColor)
{
    for (int i = 0; i < Count(); ++i)
        if (TDessinDsT* d = Dessin(i)) {
            d->Style.ColorT = ANewColor;
            if (!d->IsArc())
                d->Style.ColorInt = ANewColor;
        }
}

int TListDst::NbObjet(int AFolio, TNatureObjet ANatureObjet) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TDessinDsT* d = Dessin(i);
        if (d && d->GetFolio() == AFolio && d->NatureObjet == ANatureObjet)
            ++n;
    }
    return n;
}

namespace {

template <class Critere>
TDessinDsT* PlusLong(const TListDst& liste, Critere critere)
{
    TDessinDsT* meilleur = nullptr;
    double longueur = 0;
    for (int i = 0; i < liste.Count(); ++i) {
        TDessinDsT* d = liste.Dessin(i);
        if (!d || d->IsArc() || !critere(*d))
            continue;
        const double l = d->Longueur();
        if (l > longueur) {
            longueur = l;
            meilleur = d;
        }
    }
    return meilleur;
}

} // namespace

TDessinDsT* TListDst::PlusLongHorizontal() const
{
    return PlusLong(*this, [](const TDessinDsT& d) { return d.IsHorizontal(); });
}

TDessinDsT* TListDst::PlusLongVertical() const
{
    return PlusLong(*this, [](const TDessinDsT& d) { return d.IsVertical(); });
}

void TListDst::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Null entries sort first; they carry no key.
    auto cle = [ACode](const TAncetre* o) -> int64_t {
        const auto* d = static_cast<const TDessinDsT*>(o);
        if (!d)
            return INT64_MIN;
        return ACode == 1 ? d->A1.Y : d->A1.X;
    };
    if (ACode != 1 && ACode != 2)
        return;
    for (int i = 0; i < Count(); ++i)
        Dessin(i);  // EInvalidCast for an entry that is not a drawing
    Sort([&cle](const TAncetre* a, const TAncetre* b) {
        const int64_t ka = cle(a);
        const int64_t kb = cle(b);
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    });
}
