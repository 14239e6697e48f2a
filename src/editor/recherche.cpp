#include "editor/recherche.h"

#include "foundation/arith.h"
#include "foundation/option.h"
#include "model/arc.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/listpoint.h"
#include "model/zonedessin.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

/// Tolerance of the drawings, contours and bus entries: 1 mm.
constexpr int DistanceObjet = 100;

/// The objects of a document list on one sheet, in list order. The
/// document's lists hold their own kind only (the readers and the tools add
/// nothing else), so the entries are taken as that kind without a checked
/// cast: the searches run about ten times per mouse move.
template <class T, class F>
T* PremierSurFolio(const TListObjet& L, int Folio, F&& Teste)
{
    for (TAncetre* o : L) {
        if (!o)
            continue;
        T* t = static_cast<T*>(o);
        if (t->Folio() == Folio && Teste(*t))
            return t;
    }
    return nullptr;
}

/// Pg lies in the box of A and B widened by Marge on every side: a point
/// farther from that box cannot be within Marge of the segment AB.
inline bool PresBoite(TPoint Pg, TPoint A, TPoint B, int64_t Marge)
{
    const int64_t x = Pg.X, y = Pg.Y;
    return x >= int64_t(std::min(A.X, B.X)) - Marge && x <= int64_t(std::max(A.X, B.X)) + Marge
           && y >= int64_t(std::min(A.Y, B.Y)) - Marge && y <= int64_t(std::max(A.Y, B.Y)) + Marge;
}

/// PointPresSegment behind the box test.
inline bool PresSegment(TPoint A, TPoint B, TPoint Pg, double Tolerance, TPositionSD& Pos)
{
    Pos = pNul;
    if (!PresBoite(Pg, A, B, int64_t(Tolerance) + 1))
        return false;
    double d = Tolerance;
    return PointPresSegment(A, B, Pg, Pos, d);
}

/// The corners of A and B as top-left and bottom-right.
inline void Normaliser(TPoint& A, TPoint& B)
{
    const TPoint a(std::min(A.X, B.X), std::min(A.Y, B.Y));
    const TPoint b(std::max(A.X, B.X), std::max(A.Y, B.Y));
    A = a;
    B = b;
}

inline bool Tourne(const TPolice& P) { return P.Angle != 0; }

/// The box of a text written by the screen's pin and field writer: turned
/// fonts are always written upward.
inline std::array<TPoint, 4> CadrePinOuChamp(TPoint Ancre, TPoint Taille, int Alignement, bool Tourne)
{
    return CalculerCadreTexte(Tourne ? 90 : 0, Alignement, Taille, Ancre);
}

} // namespace

// ---- View --------------------------------------------------------------------

TPoint TVueRecherche::Pixel(TPoint P) const
{
    const double o = PasReal / 100;
    return TPoint(SubChk(Round(P.X * o), PositionH), SubChk(Round(P.Y * o), PositionV));
}

TPoint TVueRecherche::Modele(TPoint Pe, int Pas) const
{
    const auto axe = [&](int ecran, int position) {
        const double q = (double(ecran) + position) * 100 / PasReal;
        return MulChk(Pas, Trunc((q + Pas / 2.0) / Pas));
    };
    return TPoint(axe(Pe.X, PositionH), axe(Pe.Y, PositionV));
}

// ---- Measures ------------------------------------------------------------------

TMesureTextes::TMesureTextes()
    : FImage(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)),
      FPainter(std::make_unique<QPainter>(FImage.get())),
      FCanvas(std::make_unique<TCanvasEcran>(*FPainter))
{
}

TMesureTextes::~TMesureTextes()
{
    FCanvas.reset();
    FPainter->end();
}

TPoint TMesureTextes::Mesurer(const TEchelleEcran& Echelle, const QString& Texte, const TPolice& Police)
{
    TCle cle{Police.Nom, Texte, Echelle.TailleEcran(Police.Haut), Police.Style};
    if (auto i = FTailles.constFind(cle); i != FTailles.cend())
        return *i;
    // A bound on what is kept: a session that zooms a lot measures the same
    // texts at many heights.
    if (FTailles.size() >= 200000)
        FTailles.clear();
    const TPoint t = MesurerTexte(*FCanvas, Echelle, Texte, Police);
    FTailles.insert(std::move(cle), t);
    return t;
}

// ---- Text boxes ----------------------------------------------------------------

QString TexteChampAffiche(const TSymbole& S, int N)
{
    const QString& t = S.Champ[N].Text;
    if (N == 1 && S.HasPorte())
        return t + S.TextePorteActive();
    return t;
}

int AlignementNomBroche(TSens Sens, bool Tourne)
{
    switch (Sens) {
    case haut: return Tourne ? AlignDroite : AlignCentre;
    case bas: return Tourne ? AlignGauche : AlignCentre;
    case droite: return Tourne ? AlignCentre : AlignDroite;
    case gauche: return Tourne ? AlignCentre : AlignGauche;
    default: return AlignGauche;
    }
}

std::array<TPoint, 4> CadreChamp(const TSymbole& S, int N, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    const TChamp& c = S.Champ[N];
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), TexteChampAffiche(S, N), c.Police);
    return CadrePinOuChamp(Vue.Pixel(c.Pos), taille, c.AlignH, Tourne(c.Police));
}

std::array<TPoint, 4> CadreNomBroche(const TBroche& B, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    const bool t = Tourne(B.PoliceNom);
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), B.Nom, B.PoliceNom);
    return CadrePinOuChamp(Vue.Pixel(B.PosNom), taille, AlignementNomBroche(B.Sens, t), t);
}

std::array<TPoint, 4> CadreNumBroche(const TBroche& B, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), B.Num, B.PoliceNum);
    return CadrePinOuChamp(Vue.Pixel(B.PosNum), taille, AlignGauche, Tourne(B.PoliceNum));
}

std::array<TPoint, 4> CadreTexteDat(const TDessinDaT& D, const TVueRecherche& Vue, TMesureTextes& Mesure)
{
    const TPoint taille = Mesure.Mesurer(Vue.Echelle(), D.Text, D.Police);
    return CalculerCadreTexte(D.Police.Angle, AlignGauche, taille, Vue.Pixel(D.PosT));
}

bool PointDansCadre(TPoint Pe, const std::array<TPoint, 4>& Cadre, bool Droit)
{
    if (Droit) {
        // One pixel more on every side: glyphs may overhang their advance by
        // a pixel, and a turned text's pixels fall a row off its box.
        const int xmin = std::min(Cadre[0].X, Cadre[2].X), xmax = std::max(Cadre[0].X, Cadre[2].X);
        const int ymin = std::min(Cadre[0].Y, Cadre[2].Y), ymax = std::max(Cadre[0].Y, Cadre[2].Y);
        return int64_t(Pe.X) >= int64_t(xmin) - 1 && int64_t(Pe.X) <= int64_t(xmax) + 1
               && int64_t(Pe.Y) >= int64_t(ymin) - 1 && int64_t(Pe.Y) <= int64_t(ymax) + 1;
    }
    QPolygon p;
    for (const TPoint& c : Cadre)
        p.append(QPoint(c.X, c.Y));
    return p.containsPoint(QPoint(Pe.X, Pe.Y), Qt::WindingFill);
}

// ---- Searches ------------------------------------------------------------------

TRecherche::TRecherche() = default;
TRecherche::~TRecherche() = default;

TPoint TRecherche::TailleTexteSymbole(int IndSym, int Rang, const TVueRecherche& Vue, const QString& Texte,
                                      const TPolice& Police)
{
    if (FTextesSymboles.size() <= size_t(IndSym))
        FTextesSymboles.resize(size_t(IndSym) + 1);
    std::vector<TTexteMesure>& v = FTextesSymboles[size_t(IndSym)];
    if (v.size() <= size_t(Rang))
        v.resize(size_t(Rang) + 1);
    TTexteMesure& m = v[size_t(Rang)];
    const TEchelleEcran e = Vue.Echelle();
    const int h = e.TailleEcran(Police.Haut);
    // The held copies share the measured texts' data: the same address and
    // length are the same characters, since shared data is never changed in
    // place.
    if (m.Hauteur == h && m.Style == Police.Style && m.Texte.constData() == Texte.constData()
        && m.Texte.size() == Texte.size() && m.Nom.constData() == Police.Nom.constData()
        && m.Nom.size() == Police.Nom.size())
        return m.Taille;
    m.Taille = FMesure.Mesurer(e, Texte, Police);
    m.Texte = Texte;
    m.Nom = Police.Nom;
    m.Hauteur = h;
    m.Style = Police.Style;
    return m.Taille;
}

TBroche* TRecherche::ChercherBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, int& IndSym,
                                    bool SurTrait, int& IndBro)
{
    IndSym = -1;
    IndBro = -1;
    const int folio = Sch.Dive.FActif;
    const int64_t marge = Vue.Accro / 2 + 1;
    const std::vector<TAncetre*>& ls = Sch.ListS.Elements();
    for (size_t i = 0; i < ls.size(); ++i) {
        const auto* s = static_cast<const TSymbole*>(ls[i]);
        if (!s || s->Folio() != folio)
            continue;
        const std::vector<TAncetre*>& lb = s->LBr.Elements();
        for (size_t j = 0; j < lb.size(); ++j) {
            auto* b = static_cast<TBroche*>(lb[j]);
            if (!b || !s->BrocheVisible(*b))
                continue;
            if (!PresBoite(Pg, b->Pos, SurTrait ? b->BoutInterieur() : b->Pos, marge))
                continue;
            if (b->PointSur(Pg, Vue.Accro, SurTrait)) {
                IndSym = int(i);
                IndBro = int(j);
                return b;
            }
        }
    }
    return nullptr;
}

TBroche* TRecherche::ChercherNomBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, TSymbole*& Sym)
{
    Sym = nullptr;
    const int folio = Sch.Dive.FActif;
    const std::vector<TAncetre*>& ls = Sch.ListS.Elements();
    for (size_t i = 0; i < ls.size(); ++i) {
        auto* s = static_cast<TSymbole*>(ls[i]);
        if (!s || s->Folio() != folio || !s->Divers.AfficherNomBroche)
            continue;
        const std::vector<TAncetre*>& lb = s->LBr.Elements();
        for (size_t j = 0; j < lb.size(); ++j) {
            auto* b = static_cast<TBroche*>(lb[j]);
            if (!b || !s->BrocheVisible(*b))
                continue;
            const bool t = Tourne(b->PoliceNom);
            const TPoint taille = TailleTexteSymbole(int(i), 8 + 2 * int(j), Vue, b->Nom, b->PoliceNom);
            const auto cadre = CadrePinOuChamp(Vue.Pixel(b->PosNom), taille, AlignementNomBroche(b->Sens, t), t);
            if (PointDansCadre(Pe, cadre, true)) {
                Sym = s;
                return b;
            }
        }
    }
    return nullptr;
}

TBroche* TRecherche::ChercherNumBroche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, TSymbole*& Sym)
{
    Sym = nullptr;
    const int folio = Sch.Dive.FActif;
    const std::vector<TAncetre*>& ls = Sch.ListS.Elements();
    for (size_t i = 0; i < ls.size(); ++i) {
        auto* s = static_cast<TSymbole*>(ls[i]);
        if (!s || s->Folio() != folio || !s->Divers.AfficherNumeroBroche)
            continue;
        const std::vector<TAncetre*>& lb = s->LBr.Elements();
        for (size_t j = 0; j < lb.size(); ++j) {
            auto* b = static_cast<TBroche*>(lb[j]);
            if (!b || !s->BrocheVisible(*b))
                continue;
            const TPoint taille = TailleTexteSymbole(int(i), 9 + 2 * int(j), Vue, b->Num, b->PoliceNum);
            const auto cadre = CadrePinOuChamp(Vue.Pixel(b->PosNum), taille, AlignGauche, Tourne(b->PoliceNum));
            if (PointDansCadre(Pe, cadre, true)) {
                Sym = s;
                return b;
            }
        }
    }
    return nullptr;
}

TSymbole* TRecherche::ChercherChamp(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe, int& NumChamp)
{
    NumChamp = -1;
    const int folio = Sch.Dive.FActif;
    const std::vector<TAncetre*>& ls = Sch.ListS.Elements();
    for (size_t i = 0; i < ls.size(); ++i) {
        auto* s = static_cast<TSymbole*>(ls[i]);
        if (!s || s->Folio() != folio)
            continue;
        for (int n = 1; n <= 8; ++n) {
            const TChamp& c = s->Champ[n];
            if (!c.Visible)
                continue;
            const TPoint taille = TailleTexteSymbole(int(i), n - 1, Vue, n == 1 && s->HasPorte() ? TexteChampAffiche(*s, n) : c.Text,
                                                     c.Police);
            if (PointDansCadre(Pe, CadrePinOuChamp(Vue.Pixel(c.Pos), taille, c.AlignH, Tourne(c.Police)), true)) {
                NumChamp = n;
                return s;
            }
        }
    }
    return nullptr;
}

TSymbole* TRecherche::ChercherCadreSymbole(const TSchema& Sch, TPoint Pg)
{
    return PremierSurFolio<TSymbole>(Sch.ListS, Sch.Dive.FActif, [Pg](const TSymbole& s) {
        TTaille t;
        s.CalculerTaille(t, false);
        return PointDansRectangle(Pg, t.Min(), t.Max());
    });
}

TSymbole* TRecherche::ChercherGraphismeSymbole(const TSchema& Sch, TPoint Pg)
{
    return PremierSurFolio<TSymbole>(Sch.ListS, Sch.Dive.FActif, [Pg](const TSymbole& s) {
        TPositionSD pos;
        for (TAncetre* o : s.LCo)
            if (o) {
                const auto* c = static_cast<const TCustomA1A2*>(o);
                if (PresSegment(c->A1, c->A2, Pg, DistanceObjet, pos))
                    return true;
            }
        for (TAncetre* o : s.LAr)
            if (o) {
                double d = DistanceObjet;
                if (static_cast<const TArc*>(o)->PointSurArc(Pg, pos, d))
                    return true;
            }
        for (TAncetre* o : s.LCb)
            if (o && static_cast<const TCustomCourbe*>(o)->PointSurBezier(Pg, pos, DistanceObjet))
                return true;
        for (TAncetre* o : s.LZo) {
            if (!o)
                continue;
            const std::vector<TAncetre*>& pts = static_cast<const TCustomZone*>(o)->LPt.Elements();
            const size_t n = pts.size();
            for (size_t k = 0; k < n; ++k) {
                const auto* a = static_cast<const TPointObjet*>(pts[k]);
                const auto* b = static_cast<const TPointObjet*>(pts[(k + 1) % n]);
                if (a && b && PresSegment(TPoint(a->X, a->Y), TPoint(b->X, b->Y), Pg, DistanceObjet, pos))
                    return true;
            }
        }
        return false;
    });
}

TSymbole* TRecherche::ChercherImageSymbole(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe)
{
    const double tolerance = Vue.Accro * Vue.PasReal / 200;
    return PremierSurFolio<TSymbole>(Sch.ListS, Sch.Dive.FActif, [&](const TSymbole& s) {
        const TImageSVG& im = s.ImageSVG;
        if (!im.Present || !im.Visible || !im.SVG)
            return false;
        TPoint a = Vue.Pixel(im.Pos);
        TPoint b = Vue.Pixel(TPoint(AddChk(im.Pos.X, im.L), AddChk(im.Pos.Y, im.H)));
        Normaliser(a, b);
        TPositionSD pos;
        return PositionPresRectangle(Pe, a, b, pos, tolerance) || PointDansRectangle(Pe, a, b);
    });
}

TSymbole* TRecherche::ChercherSymbole(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                      int& IndSym, int& IndBro, int& NumChamp, bool AvecTextes)
{
    IndSym = -1;
    IndBro = -1;
    NumChamp = -1;
    if (!Options.Sym.DetectContour)
        if (TSymbole* s = ChercherCadreSymbole(Sch, Pg))
            return s;
    int ind = -1, bro = -1;
    if (ChercherBroche(Sch, Vue, Pg, ind, true, bro)) {
        IndSym = ind;
        IndBro = bro;
        return static_cast<TSymbole*>(Sch.ListS[ind]);
    }
    if (TSymbole* s = ChercherGraphismeSymbole(Sch, Pg))
        return s;
    if (AvecTextes) {
        if (TSymbole* s = ChercherChamp(Sch, Vue, Pe, NumChamp))
            return s;
        TSymbole* s = nullptr;
        if (ChercherNomBroche(Sch, Vue, Pe, s) || ChercherNumBroche(Sch, Vue, Pe, s))
            return s;
    }
    return ChercherImageSymbole(Sch, Vue, Pe);
}

bool TRecherche::PointSurDat(const TVueRecherche& Vue, TPoint Pe, const TDessinDaT& D)
{
    const int a = D.Police.Angle;
    return PointDansCadre(Pe, CadreTexteDat(D, Vue, FMesure), a == 0 || a == 90);
}

TDessinDaT* TRecherche::ChercherDat(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                    TPositionSD& Pos, int& Genre)
{
    Pos = pNul;
    Genre = -1;
    TDessinDaT* d = PremierSurFolio<TDessinDaT>(Sch.ListDat, Sch.Dive.FActif, [&](const TDessinDaT& x) {
        if (PointSurDat(Vue, Pe, x)) {
            Pos = ptext;
            return true;
        }
        switch (x.Tipe) {
        case dat_fct: {
            TPoint a = x.A1, b = x.A2;
            Normaliser(a, b);
            return PositionSurRectangle(Pg, a, b, Pos);
        }
        case dat_flV:
        case dat_flI:
        case dat_flD: return PresSegment(x.A1, x.A2, Pg, DistanceObjet, Pos);
        default: return false;
        }
    });
    if (d)
        Genre = d->Tipe;
    else
        Pos = pNul;
    return d;
}

bool TRecherche::PointSurDst(const TVueRecherche& Vue, TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre,
                             const TDessinDsT& D) const
{
    Pos = pNul;
    switch (D.Tipe) {
    case dst_rect:
    case dst_recA: {
        TPoint a = D.A1, b = D.A2;
        Normaliser(a, b);
        if (!PositionSurRectangle(Pg, a, b, Pos))
            return false;
        Genre = D.Tipe;
        return true;
    }
    case dst_lign:
        if (!PresSegment(D.A1, D.A2, Pg, DistanceObjet, Pos))
            return false;
        Genre = dst_lign;
        return true;
    case dst_cerc:
        if (!PointSurCercle(Vue.Modele(Pe, 10), D.A1, D.A2))
            return false;
        Pos = pEntre;
        Genre = dst_cerc;
        return true;
    default:
        // Arcs are not picked on the sheet.
        return false;
    }
}

TDessinDsT* TRecherche::ChercherDst(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                    TPositionSD& Pos, int& Genre) const
{
    Pos = pNul;
    Genre = -1;
    return PremierSurFolio<TDessinDsT>(Sch.ListDst, Sch.Dive.FActif, [&](const TDessinDsT& d) {
        return PointSurDst(Vue, Pg, Pe, Pos, Genre, d);
    });
}

TDessinDsT* TRecherche::ChercherDstCartouche(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPoint Pe,
                                             TPositionSD& Pos, int& Genre) const
{
    Pos = pNul;
    Genre = -1;
    const TFolio* f = Sch.GetFolio(Sch.Dive.FActif);
    if (!f)
        return nullptr;
    for (TAncetre* o : f->LCartoucheDst)
        if (o && PointSurDst(Vue, Pg, Pe, Pos, Genre, *static_cast<const TDessinDsT*>(o)))
            return static_cast<TDessinDsT*>(o);
    return nullptr;
}

bool TRecherche::PointSurCourbe(const TVueRecherche& Vue, TPoint Pg, const TCustomCourbe& C, TPositionSD& Pos)
{
    return C.PointSurBezier(Pg, Pos, Vue.Accro / 4.0);
}

TCustomCourbe* TRecherche::ChercherCourbe(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg,
                                          TPositionSD& Pos) const
{
    Pos = pNul;
    return PremierSurFolio<TDessinCourbe>(Sch.ListDcb, Sch.Dive.FActif,
                                          [&](const TDessinCourbe& c) { return PointSurCourbe(Vue, Pg, c, Pos); });
}

TFilBus* TRecherche::ChercherFilBus(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos,
                                    int Tipe) const
{
    Pos = pNul;
    const double tolerance = Vue.Accro / 2;
    return PremierSurFolio<TFilBus>(Sch.ListF, Sch.Dive.FActif, [&](const TFilBus& f) {
        return f.Tipe == Tipe && PresSegment(f.A1, f.A2, Pg, tolerance, Pos);
    });
}

TFilBus* TRecherche::ChercherFil(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const
{
    return ChercherFilBus(Sch, Vue, Pg, Pos, fil);
}

TFilBus* TRecherche::ChercherBus(const TSchema& Sch, const TVueRecherche& Vue, TPoint Pg, TPositionSD& Pos) const
{
    return ChercherFilBus(Sch, Vue, Pg, Pos, bus);
}

TEntreBus* TRecherche::ChercherEntreBus(const TSchema& Sch, TPoint Pg, TPositionSD& Pos) const
{
    Pos = pNul;
    TEntreBus* e = PremierSurFolio<TEntreBus>(Sch.ListE, Sch.Dive.FActif, [&](const TEntreBus& x) {
        if (DistancePoints(Pg, x.A1) < DistanceObjet) {
            Pos = pBout1;
            return true;
        }
        if (DistancePoints(Pg, x.A2) < DistanceObjet) {
            Pos = pBout2;
            return true;
        }
        const TPoint c = x.PointCoude();
        TPositionSD code;
        if (PresSegment(x.A1, c, Pg, DistanceObjet, code) || PresSegment(c, x.A2, Pg, DistanceObjet, code)) {
            Pos = pEntre;
            return true;
        }
        return false;
    });
    return e;
}

int TRecherche::NombreFilsAuPoint(const TSchema& Sch, TPoint Pg) const
{
    return Sch.ListF.NombreDeFil_Bout(Pg, Sch.Dive.FActif);
}

TLabele* TRecherche::ChercherLabel(const TSchema& Sch, TPoint Pg) const
{
    return PremierSurFolio<TLabele>(Sch.ListLa, Sch.Dive.FActif,
                                    [Pg](const TLabele& l) { return DistancePoints(Pg, l.Pos()) < DistanceObjet; });
}

TJonction* TRecherche::ChercherJonction(const TSchema& Sch, TPoint Pg) const
{
    return PremierSurFolio<TJonction>(Sch.ListJ, Sch.Dive.FActif,
                                      [Pg](const TJonction& j) { return DistancePoints(Pg, j.Pos()) < DistanceObjet; });
}
