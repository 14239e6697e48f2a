#include "schematic/filbus.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "model/champsligne.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"

#include <cstdlib>
#include <unordered_set>

// ---- Symbols as the wiring sees them ------------------------------------------

bool BrochesFaceAFace(const TBrocheCablage& B, const TBrocheCablage& Bx)
{
    const bool verticaux = (B.Sens == haut && Bx.Sens == bas) || (B.Sens == bas && Bx.Sens == haut);
    const bool horizontaux = (B.Sens == gauche && Bx.Sens == droite) || (B.Sens == droite && Bx.Sens == gauche);
    return (verticaux && B.Pos.X == Bx.Pos.X) || (horizontaux && B.Pos.Y == Bx.Pos.Y);
}

bool TSymboleCablage::PointSur(TPoint Pg) const
{
    for (const TBrocheCablage& b : Broches)
        if (b.Pos == Pg)
            return true;
    return false;
}

std::vector<T2BrocheCablage> TSymboleCablage::Chercher2BrFaceAFace() const
{
    std::vector<T2BrocheCablage> paires;
    for (size_t p = 0; p < Broches.size(); ++p)
        for (size_t q = 0; q < Broches.size(); ++q)
            if (q != p && BrochesFaceAFace(Broches[q], Broches[p])) {
                paires.push_back({Broches[q], Broches[p]});
                break;
            }
    return paires;
}

// ---- TFilBus ------------------------------------------------------------------

TFilBus::TFilBus(TPoint AA1, TPoint AA2, TTipeBusFil ATipe, int AFeuille)
    : TAvecFolio(AFeuille), A1(AA1), A2(AA2), Tipe(ATipe)
{
}

TFilBus::TFilBus(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    A1 = TPoint(f.Entier(0), f.Entier(1));
    A2 = TPoint(f.Entier(2), f.Entier(3));
    SetFolio(f.Entier(4));
    Tipe = static_cast<TTipeBusFil>(f.Entier(5) & 0xFF);
}

void TFilBus::Assign(const TAncetre& Source)
{
    const TFilBus& s = TranstypageVerifie<TFilBus>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Tipe = s.Tipe;
}

TFilBus* TFilBus::Dupliquer() const
{
    TFilBus* f = new TFilBus(GetFolio());
    f->Assign(*this);
    return f;
}

void TFilBus::Agrandir(double Coef, bool Plus, TDirHV /*AdirHV*/)
{
    EchellePoint(A1, Plus, Coef);
    EchellePoint(A2, Plus, Coef);
}

bool TFilBus::DansRectangle(TPoint /*AA1*/, TPoint /*AA2*/) const
{
    return false;
}

void TFilBus::Deplacer(TPoint Dep)
{
    AjouterPoint(A1, Dep);
    AjouterPoint(A2, Dep);
}

void TFilBus::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(A1, Paxe, Hori);
    MiroirPoint(A2, Paxe, Hori);
}

void TFilBus::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
}

QString TFilBus::EcrireFichier() const
{
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampEntier(GetFolio()) + ChampEntier(Tipe) + ChampEntier(0);
}

QString TFilBus::TexteInfo() const
{
    return TexteFolio(GetFolio(), 2) + QStringLiteral(", Type=") + (Tipe == bus ? QStringLiteral("Bus") : QStringLiteral("Fil"))
           + QStringLiteral(", ") + PointEnTexteCrochets(A1) + QStringLiteral(", ") + PointEnTexteCrochets(A2);
}

TPoint TFilBus::PointMilieu() const
{
    TPoint m;
    MilieuPoints(A1, A2, m);
    return m;
}

double TFilBus::Longueur() const
{
    return DistancePoints(A1, A2);
}

void TFilBus::CalculerTaille(TTaille& Taille) const
{
    TailleDepuisPoints(A1, A2, Taille);
}

void TFilBus::Permuter()
{
    std::swap(A1, A2);
}

void TFilBus::Ordonner()
{
    if (A2.X < A1.X || (A1.X == A2.X && A1.Y < A2.Y))
        Permuter();
}

bool TFilBus::HoriVerti45() const
{
    if (HoriVerti())
        return true;
    const int64_t dx = std::llabs(int64_t(A2.X) - A1.X);
    const int64_t dy = std::llabs(int64_t(A2.Y) - A1.Y);
    return dx == dy;
}

TOrientationHV TFilBus::Orientation() const
{
    if (A1.X == A2.X)
        return Verti;
    if (A1.Y == A2.Y)
        return Hori;
    return niHniV;
}

bool TFilBus::PointSurHV(TPoint Pg, TPositionSD& Pos) const
{
    if (Pg == A1 || Pg == A2) {
        Pos = pBout1;
        return true;
    }
    Pos = pEntre;
    return PointDansRectangle(Pg, A1, A2);
}

bool TFilBus::PointSurHV(TPoint Pg) const
{
    TPositionSD pos;
    return PointSurHV(Pg, pos);
}

bool TFilBus::PointStrictementEntre(TPoint Pg) const
{
    TPositionSD pos;
    return PointSurHV(Pg, pos) && pos == pEntre;
}

void TFilBus::Couper(TPoint AP)
{
    Ordonner();
    const bool h = IsHorizontal();
    const bool v = IsVertical();
    if (DistancePoints(AP, A1) > DistancePoints(AP, A2)) {
        A2 = AP;
        if (h)
            A2 = TPoint(AP.X, A1.Y);
        if (v)
            A2 = TPoint(A1.X, AP.Y);
    } else {
        A1 = AP;
        if (h)
            A1 = TPoint(AP.X, A2.Y);
        if (v)
            A1 = TPoint(A2.X, AP.Y);
    }
}

void TFilBus::CouperEnA1(TPoint AP)
{
    Ordonner();
    const bool h = IsHorizontal();
    const bool v = IsVertical();
    if (h)
        A1.X = AP.X;
    if (v)
        A1.Y = AP.Y;
}

void TFilBus::CouperEnA2(TPoint AP)
{
    Ordonner();
    const bool h = IsHorizontal();
    const bool v = IsVertical();
    if (h)
        A2.X = AP.X;
    if (v)
        A2.Y = AP.Y;
}

bool TFilBus::LiaisonFilParBout(const TFilBus& Fx, TPoint& Pi) const
{
    for (const auto& [p, seg] : {std::pair{A1, &Fx}, std::pair{A2, &Fx}, std::pair{Fx.A1, this}, std::pair{Fx.A2, this}})
        if (seg->PointSurHV(p)) {
            Pi = p;
            return true;
        }
    return false;
}

namespace {

bool BoutCommun(const TFilBus& F, const TFilBus& Fx)
{
    return F.A1 == Fx.A1 || F.A1 == Fx.A2 || F.A2 == Fx.A1 || F.A2 == Fx.A2;
}

bool HoriEtVerti(const TFilBus& F, const TFilBus& Fx)
{
    const TOrientationHV o = F.Orientation();
    const TOrientationHV ox = Fx.Orientation();
    return (o == Hori && ox == Verti) || (o == Verti && ox == Hori);
}

} // namespace

bool TFilBus::CoupantEnTAvec(const TFilBus& Fx, TPoint& Pi) const
{
    if (GetFolio() != Fx.GetFolio() || BoutCommun(*this, Fx) || !HoriEtVerti(*this, Fx))
        return false;
    return LiaisonFilParBout(Fx, Pi);
}

bool TFilBus::CoupantEnIAvec(const TFilBus& Fx, TPoint& Pi) const
{
    if (BoutCommun(*this, Fx))
        return false;
    const TOrientationHV o = Orientation();
    if (!((o == Hori || o == Verti) && o == Fx.Orientation()))
        return false;
    return LiaisonFilParBout(Fx, Pi);
}

bool TFilBus::CoupantEnXAvec(TFilBus& Fx, const TListJon& LJ, TPoint& Pi)
{
    if (!HoriEtVerti(*this, Fx))
        return false;
    Ordonner();
    Fx.Ordonner();
    Pi = IsVertical() ? TPoint(A1.X, Fx.A1.Y) : TPoint(Fx.A1.X, A1.Y);
    return LJ.PointSurJonction(Pi, GetFolio()) && PointSurHV(Pi) && Fx.PointSurHV(Pi);
}

bool TFilBus::BienRelieA(TFilBus& Fx, const TListJon& LJ)
{
    if (GetFolio() != Fx.GetFolio())
        return false;
    if (BoutCommun(*this, Fx))
        return true;
    TPoint pi;
    if (CoupantEnTAvec(Fx, pi) && LJ.PointSurJonction(pi, GetFolio()))
        return true;
    return CoupantEnXAvec(Fx, LJ, pi);
}

bool TFilBus::AvecLabel(TLabele*& L1, TLabele*& L2, const TListObjet& LL, int& Nb) const
{
    L1 = nullptr;
    L2 = nullptr;
    Nb = 0;
    for (TAncetre* o : LL) {
        TLabele* l = dynamic_cast<TLabele*>(o);
        if (!l || l->GetFolio() != GetFolio() || !PointSurHV(l->Pos()))
            continue;
        ++Nb;
        if (Nb == 1)
            L1 = l;
        else if (Nb == 2)
            L2 = l;
    }
    return Nb > 0;
}

int TFilBus::LabelSurLeFil(const TListObjet& LL, TListLab& LResult) const
{
    for (TAncetre* o : LL) {
        TCustomPFSch* p = dynamic_cast<TCustomPFSch*>(o);
        if (p && p->GetFolio() == GetFolio() && PointSurHV(p->Pos()))
            LResult.Add(p);
    }
    return LResult.Count();
}

bool TFilBus::CoupleBrSurFil(const T2BrocheCablage& T2Bx) const
{
    return Tipe == fil && PointStrictementEntre(T2Bx.B1.Pos) && PointStrictementEntre(T2Bx.B2.Pos);
}

TFilBus* TFilBus::CouperFilAvec2Br(const T2BrocheCablage& T2Bx)
{
    Ordonner();
    const TSens s1 = T2Bx.B1.Sens;
    const TSens s2 = T2Bx.B2.Sens;
    const TBrocheCablage* premiere;
    const TBrocheCablage* seconde;
    if ((s1 == gauche && s2 == droite) || (s1 == bas && s2 == haut)) {
        premiere = &T2Bx.B1;
        seconde = &T2Bx.B2;
    } else if ((s1 == droite && s2 == gauche) || (s1 == haut && s2 == bas)) {
        premiere = &T2Bx.B2;
        seconde = &T2Bx.B1;
    } else {
        return nullptr;
    }
    TFilBus* piece = new TFilBus(seconde->Pos, A2, Tipe, GetFolio());
    A2 = premiere->Pos;
    return piece;
}

// ---- TDeleteF and TLiaisonFS ----------------------------------------------------

TDeleteF::~TDeleteF()
{
    if (ProprietaireF)
        delete F;
}

void TDeleteF::DupliquerDans(TDeleteF& Cible) const
{
    TFilBus* copie = F ? F->Dupliquer() : nullptr;
    if (Cible.ProprietaireF)
        delete Cible.F;
    Cible.F = copie;
    Cible.ProprietaireF = true;
    Cible.AutoConnect = AutoConnect;
}

TDeleteF* TDeleteF::Dupliquer() const
{
    TDeleteF* r = new TDeleteF(AutoConnect, nullptr);
    DupliquerDans(*r);
    return r;
}

TLiaisonFS::TLiaisonFS(bool AAutoConnect, TFilBus* AF1) : AutoConnect(AAutoConnect), F1(AF1)
{
    CalculerChamp();
}

void TLiaisonFS::CalculerChamp()
{
    F1H = F1 && F1->IsHorizontal();
    F1V = F1 && F1->IsVertical();
}

// ---- TListFBu -----------------------------------------------------------------

int TListFBu::VerifierValidite(TListObjet* AEnleves)
{
    int n = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        TFilBus* f = FilBus(i);
        if (!f || f->A1 != f->A2)
            continue;
        Delete(i);
        ++n;
        if (AEnleves)
            AEnleves->Add(f);
        else
            delete f;
    }
    return n;
}

void TListFBu::Couper(TFilBus* AF, TPoint AP)
{
    AF->Couper(AP);
}

TFilBus* TListFBu::Scinder(TFilBus* AF, TPoint AP)
{
    if (AP == AF->A1 || AP == AF->A2)
        return nullptr;
    AF->Ordonner();
    const TPoint ancienA2 = AF->A2;
    AF->CouperEnA2(AP);
    TFilBus* piece = new TFilBus(AF->GetFolio());
    piece->Assign(*AF);
    piece->A1 = AF->A2;
    piece->A2 = ancienA2;
    Add(piece);
    return piece;
}

void TListFBu::CouperFilSousSymbole(const TSymboleCablage& Sx)
{
    const std::vector<T2BrocheCablage> paires = Sx.Chercher2BrFaceAFace();
    std::vector<TFilBus*> pieces;
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f->GetFolio() != Sx.Folio)
            continue;
        for (const T2BrocheCablage& p : paires)
            if (f->CoupleBrSurFil(p))
                if (TFilBus* piece = f->CouperFilAvec2Br(p))
                    pieces.push_back(piece);
    }
    for (TFilBus* p : pieces)
        Add(p);
}

bool TListFBu::ChercherFilSousSymbole(const TSymboleCablage& Sx, TListObjet& LResult) const
{
    const std::vector<T2BrocheCablage> paires = Sx.Chercher2BrFaceAFace();
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f->GetFolio() != Sx.Folio)
            continue;
        for (const T2BrocheCablage& p : paires)
            if (f->CoupleBrSurFil(p)) {
                LResult.AddSiNouveau(f);
                break;
            }
    }
    return LResult.IsNotVide();
}

bool TListFBu::CroisementFilAuPoint(TPoint Pg, const TListJon& LJ, int Fe) const
{
    if (LJ.PointSurJonction(Pg, Fe))
        return false;
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && f->PointStrictementEntre(Pg) && ++n >= 2)
            return true;
    }
    return false;
}

void TListFBu::ChercherJonctionSurLesFil(const TListJon& LJ, TListObjet& LResult) const
{
    for (int i = 0; i < LJ.Count(); ++i) {
        TJonction* j = LJ.Jonction(i);
        if (j && JonctionSurFil(*j))
            LResult.Add(j);
    }
}

void TListFBu::ChercherLabelSurLesFil(const TListLab& LL, TListObjet& LResult) const
{
    for (int i = 0; i < LL.Count(); ++i) {
        TLabele* l = LL.Label(i);
        if (l && LabelSurFil(*l))
            LResult.Add(l);
    }
}

namespace {

/// The wire's end on a pin becomes A2, unless both ends are on pins; answers
/// whether the wire is attached to the symbol at all, and AutoConnect.
bool OrienterVersBroche(TFilBus& F, const TSymboleCablage& S, bool& AutoConnect)
{
    const bool surA1 = S.PointSur(F.A1);
    const bool surA2 = S.PointSur(F.A2);
    if (!surA1 && !surA2)
        return false;
    AutoConnect = surA1 && surA2;
    if (!AutoConnect && surA1)
        F.Permuter();
    return true;
}

} // namespace

void TListFBu::ChercherFilSurSymbole(const TSymboleCablage& S, TListObjet& LResult)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        bool auto_ = false;
        if (f && f->IsFil() && f->GetFolio() == S.Folio && OrienterVersBroche(*f, S, auto_))
            LResult.Add(new TDeleteF(auto_, f));
    }
}

void TListFBu::ChercherFilSurSymbole(const TSymboleCablage& S, const TListJon& LJ, TListLiaisonFS& LResult)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        bool auto_ = false;
        if (!f || !f->IsFil() || f->GetFolio() != S.Folio || !OrienterVersBroche(*f, S, auto_))
            continue;
        auto liaison = std::make_unique<TLiaisonFS>(auto_, f);
        const TPoint pg = f->A1;
        const int fe = f->GetFolio();
        if (NombreDeFil_Bout(pg, fe) <= 2)
            liaison->F2 = ChercherFilSur1Point(pg, f, fe);
        int ind = -1;
        if (NombreDeFil_Entre(pg, fe) == 1 && LJ.PointSurJonction(pg, ind, fe))
            liaison->J1 = LJ.Jonction(ind);
        TFilBus* f2 = liaison->F2;
        if (f2 && f->Orientation() == f2->Orientation() && f->Orientation() != niHniV) {
            if (liaison->J1) {
                liaison->F2 = nullptr;
                liaison->J1 = nullptr;
            } else {
                // The collinear continuation becomes part of the dragged wire.
                f->A1 = f2->A1;
                f2->A2 = f2->A1;
            }
        }
        LResult.push_back(std::move(liaison));
    }
}

void TListFBu::ChercherFilSurUneBroche(int AFolio, TPoint ABroche, TListObjet& LResult) const
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->GetFolio() == AFolio && f->PointSurHV(ABroche))
            LResult.Add(f);
    }
}

void TListFBu::ChercherSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult, TTipeBusFil ATipe)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f == F || f->Tipe != ATipe || f->GetFolio() != Fact || (f->A1 != Ptx && f->A2 != Ptx))
            continue;
        if (f->A1 == Ptx)
            f->Permuter();
        LResult.Add(f);
    }
}

void TListFBu::ChercherFilSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult)
{
    ChercherSur1Point(Fact, F, Ptx, LResult, fil);
}

void TListFBu::ChercherBusSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult)
{
    ChercherSur1Point(Fact, F, Ptx, LResult, bus);
}

TFilBus* TListFBu::ChercherFilSur1Point(TPoint Ptx, const TFilBus* SaufFil, int Fo)
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (!f || f == SaufFil || !f->IsFil() || f->GetFolio() != Fo || (f->A1 != Ptx && f->A2 != Ptx))
            continue;
        if (f->A1 == Ptx)
            f->Permuter();
        return f;
    }
    return nullptr;
}

void TListFBu::ChercherFilSur2Bout(const TFilBus* F, TListObjet& LResult)
{
    LResult.Clear();
    ChercherFilSur1Point(F->GetFolio(), F, F->A1, LResult);
    ChercherFilSur1Point(F->GetFolio(), F, F->A2, LResult);
}

void TListFBu::ChercherBusSur2Bout(const TFilBus* F, TListObjet& LResult)
{
    LResult.Clear();
    ChercherBusSur1Point(F->GetFolio(), F, F->A1, LResult);
    ChercherBusSur1Point(F->GetFolio(), F, F->A2, LResult);
}

bool TListFBu::PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && f->HoriVerti() && f->PointSurHV(Pg, Pos))
            return true;
    }
    Pos = pNul;
    return false;
}

bool TListFBu::PointSurBusHV(TPoint Pg, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsBus() && f->GetFolio() == Fe && f->HoriVerti() && f->PointSurHV(Pg))
            return true;
    }
    return false;
}

int TListFBu::NombreDeFil_Bout(TPoint Pg, int Fe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && (f->A1 == Pg || f->A2 == Pg))
            ++n;
    }
    return n;
}

int TListFBu::NombreDeFil_Entre(TPoint Pg, int Fe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && f->HoriVerti() && f->PointStrictementEntre(Pg))
            ++n;
    }
    return n;
}

bool TListFBu::FilSurMemeFeuille() const
{
    const TFilBus* premier = nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (!f)
            continue;
        if (!premier)
            premier = f;
        else if (f->GetFolio() != premier->GetFolio())
            return false;
    }
    return true;
}

bool TListFBu::FilEnI(const TFilBus& F, TPoint& Pi) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f != &F && f->IsFil() && f->GetFolio() == F.GetFolio() && F.CoupantEnIAvec(*f, Pi))
            return true;
    }
    return false;
}

bool TListFBu::FilEnTSansJonction(const TFilBus& F, const TListJon& LJ, TPoint& Pi) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        TPoint p;
        if (f && f != &F && f->IsFil() && f->GetFolio() == F.GetFolio() && F.CoupantEnTAvec(*f, p)
            && !LJ.PointSurJonction(p, F.GetFolio())) {
            Pi = p;
            return true;
        }
    }
    return false;
}

void TListFBu::PlacerJonctionSiFilEnT(int Fe, const TListJon& ListJ, TListObjet& LResultJ) const
{
    TListFBu fils;
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->GetFolio() == Fe)
            fils.Add(f);
    }
    // The working list holds the junctions of the sheet and those made here, so
    // that a joint shared by two wires gets one junction.
    TListJon jonctions;
    for (int i = 0; i < ListJ.Count(); ++i) {
        TJonction* j = ListJ.Jonction(i);
        if (j && j->GetFolio() == Fe)
            jonctions.Add(j);
    }
    for (int i = 0; i < fils.Count(); ++i) {
        const TFilBus* f = fils.FilBus(i);
        TPoint pi;
        if (f->IsFil() && fils.FilEnTSansJonction(*f, jonctions, pi) && !jonctions.PointSurJonction(pi, Fe)) {
            TJonction* j = new TJonction(pi);
            j->SetFolio(Fe);
            jonctions.Add(j);
            LResultJ.Add(j);
        }
    }
}

bool TListFBu::JonctionSurFil(const TJonction& J) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == J.GetFolio() && f->PointSurHV(J.Pos()))
            return true;
    }
    return false;
}

bool TListFBu::JonctionUtile(TPoint Pg, int Fo) const
{
    const int a = NombreDeFil_Bout(Pg, Fo);
    const int b = NombreDeFil_Entre(Pg, Fo);
    if (b >= 2)
        return true;
    if (b == 1)
        return a >= 1;
    return a >= 3;
}

bool TListFBu::JonctionUtile(const TJonction& AJ) const
{
    return JonctionUtile(AJ.Pos(), AJ.GetFolio());
}

bool TListFBu::LabelSurFil(const TLabele& L) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == L.GetFolio() && f->PointSurHV(L.Pos()))
            return true;
    }
    return false;
}

TFilBus* TListFBu::BrocheToFil(TPoint ABroche, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->IsFil() && f->GetFolio() == Fe && (f->A1 == ABroche || f->A2 == ABroche))
            return f;
    }
    return nullptr;
}

void TListFBu::ChercherReseau(TFilBus* Fx, TTipeBusFil ATipe, int Feuille, const TListJon& LJ, TListObjet& LResultJ,
                              TListFBu& LResultF) const
{
    std::vector<TFilBus*> candidats;
    for (int i = 0; i < Count(); ++i) {
        TFilBus* f = FilBus(i);
        if (f && f->GetFolio() == Feuille && f->Tipe == ATipe)
            candidats.push_back(f);
    }
    TListJon jonctions;
    for (int i = 0; i < LJ.Count(); ++i) {
        TJonction* j = LJ.Jonction(i);
        if (j && j->GetFolio() == Feuille)
            jonctions.Add(j);
    }

    LResultF.Add(Fx);
    std::unordered_set<const TAncetre*> trouves(LResultF.begin(), LResultF.end());
    // Each pass scans what the previous one added (the first pass everything
    // held): an item scanned once has had all its neighbours added, so scanning
    // it again could add nothing, and the order of the result is that of full
    // passes.
    int debut = 0;
    while (debut < LResultF.Count()) {
        const int fin = LResultF.Count();
        for (int i = debut; i < fin; ++i) {
            TFilBus* f = LResultF.FilBus(i);
            if (!f)
                continue;
            for (TFilBus* c : candidats)
                if (!trouves.count(c) && f->BienRelieA(*c, jonctions)) {
                    LResultF.Add(c);
                    trouves.insert(c);
                }
        }
        debut = fin;
    }
    LResultF.ChercherJonctionSurLesFil(jonctions, LResultJ);
}
