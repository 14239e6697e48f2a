// Editing, presets and queries of footprints: the operations with which a
// footprint and its pads are changed, made from a preset, searched and
// described. None of them reads or writes a file.

#include "schematic/composant.h"

#include "foundation/arith.h"
#include "foundation/geometrie.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/zonedessin.h"

#include <QHash>
#include <memory>
#include <utility>

namespace {

/// Pad numbers that a range of an edit may name.
inline constexpr int NumeroRangeMax = 255;

} // namespace

static size_t qHash(TPoint p, size_t seed = 0)
{
    return qHashMulti(seed, p.X, p.Y);
}

// ---- pads touched by an edit ---------------------------------------------------------

std::vector<TPastille*> TComposant::PastillesChoisies(TSetPastille ASetP, int Min, int Max) const
{
    std::vector<TPastille*> r;
    if (ASetP == spInt && (Min < 0 || Min > NumeroRangeMax || Max < 0 || Max > NumeroRangeMax))
        return r;
    for (int i = 0; i < LPa.Count(); ++i) {
        TPastille* p = LPa.GetPastille(i);
        if (!p)
            continue;
        switch (ASetP) {
        case spUne:
            if (p->Numero == Min)
                return {p};
            break;
        case spToute:
            r.push_back(p);
            break;
        case spInt:
            if (p->Numero >= Min && p->Numero <= Max)
                r.push_back(p);
            break;
        default:
            break;
        }
    }
    return r;
}

void TComposant::ModifierPastilleForme(const TPastille& Pref, TSetPastille ASetP, int Min, int Max)
{
    // The reference may be one of the pads changed: it is read from a copy.
    const std::unique_ptr<TPastille> ref(Pref.Dupliquer());
    for (TPastille* p : PastillesChoisies(ASetP, Min, Max))
        p->AssignForme(*ref);
}

void TComposant::ModifierPastilleFace(const TPastille& Pref, TSetPastille ASetP, int Min, int Max, bool AForceT0)
{
    const TSetFace face = Pref.Face;
    for (TPastille* p : PastillesChoisies(ASetP, Min, Max)) {
        p->Face = face;
        if (AForceT0)
            p->DimTP = TDimPastille{0, 0, fRonde};
    }
    SetDiversFace();
}

void TComposant::ModifierPastilleGerber(const TPastille& Pref, TSetPastille ASetP, int Min, int Max)
{
    const std::unique_ptr<TPastille> ref(Pref.Dupliquer());
    for (TPastille* p : PastillesChoisies(ASetP, Min, Max))
        p->AssignGerber(*ref);
}

void TComposant::ModifierPastilleMetal(const TPastille& Pref, TSetPastille ASetP, int Min, int Max)
{
    const std::unique_ptr<TPastille> ref(Pref.Dupliquer());
    for (TPastille* p : PastillesChoisies(ASetP, Min, Max))
        p->AssignMetal(*ref);
}

void TComposant::ModifierPastilleForme(bool AFCu, bool AFCo, bool ATP, bool AConditionIn, const TDimPastille& DimIn,
                                       const TDimPastille& DimFi)
{
    const auto choisie = [&](const TDimPastille& d) {
        return !AConditionIn
               || (d.Forme == DimIn.Forme && d.L == DimIn.L && (FormeSurL(d.Forme) || d.H == DimIn.H));
    };
    for (TPastille* p : PastillesChoisies(spToute, 0, 0)) {
        if (AFCu && choisie(p->DimCu))
            p->DimCu = DimFi;
        if (AFCo && choisie(p->DimCo))
            p->DimCo = DimFi;
        if (ATP && choisie(p->DimTP))
            p->DimTP = DimFi;
        p->SynchroniserDimension();
    }
}

void TComposant::ModifierPastilleTaille(const TOptionModifPastille& AOption)
{
    if (AOption.Exclure.Traverse && IsTraverse())
        return;
    for (TPastille* p : PastillesChoisies(spToute, 0, 0)) {
        p->ModifierTaille(AOption.AValeur, AOption.Augmenter);
        if (AOption.ForcerDTPZero) {
            p->DimTP.L = 0;
            p->DimTP.H = 0;
        }
    }
}

void TComposant::ModifierPastilleFormeC(bool AMini)
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->ModifierFormeC(AMini);
}

void TComposant::ModifierPastilleFormeCR()
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->ModifierFormeCR();
}

void TComposant::ModifierPastilleFormeRA()
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->ModifierFormeRA();
}

void TComposant::ModifierPastilleFormeExcentre()
{
    // Only the pads there before the split are walked; each new pad is
    // handed to the list as soon as it exists.
    for (TPastille* p : PastillesChoisies(spToute, 0, 0)) {
        TPastille* cu = nullptr;
        TPastille* co = nullptr;
        p->ModifierExcentre(cu, co);
        std::unique_ptr<TPastille> gardeCu(cu);
        std::unique_ptr<TPastille> gardeCo(co);
        if (cu) {
            LPa.Add(cu);
            gardeCu.release();
        }
        if (co) {
            LPa.Add(co);
            gardeCo.release();
        }
    }
}

void TComposant::ModifierFace(TSetFace AFace)
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->Face = AFace;
    SetDiversFace();
}

void TComposant::ForcerFace(TFace AFace)
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        if ((AFace == fCu && p->IsCMSCo()) || (AFace == fCo && p->IsCMSCu()))
            p->InverserFace();
    SetDiversFace();
}

void TComposant::InverserFace()
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->InverserFace();
    SetDiversFace();
}

void TComposant::SetDiversFace()
{
    const std::vector<TPastille*> pads = PastillesChoisies(spToute, 0, 0);
    if (pads.empty())
        return;
    bool tousNormaux = true;
    bool tousCu = true;
    bool tousCo = true;
    bool unCu = false;
    bool unCo = false;
    for (const TPastille* p : pads) {
        tousNormaux = tousNormaux && p->IsNormal();
        tousCu = tousCu && p->IsSurFace(fCu);
        tousCo = tousCo && p->IsSurFace(fCo);
        unCu = unCu || p->IsSurFace(fCu);
        unCo = unCo || p->IsSurFace(fCo);
    }
    if (tousNormaux)
        Divers.Face = fCuCo;
    else if (tousCu && !unCo)
        Divers.Face = fCu;
    else if (tousCo && !unCu)
        Divers.Face = fCo;
    else
        Divers.Face = fMixte;
    LPa.SynchroniserDimension();
}

void TComposant::ModifierDimTP(const TDimPastille& ADimTP)
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->DimTP = ADimTP;
}

void TComposant::ModifierDimTP(int DiamP)
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0)) {
        p->DimTP.L = DiamP;
        p->DimTP.H = DiamP;
    }
}

void TComposant::ModifierDimTP_Cu_Egal_Co()
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->DimTP_Cu_Egal_Co();
}

void TComposant::ModifierDimTP_Co_Egal_Cu()
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->DimTP_Co_Egal_Cu();
}

void TComposant::AffecterNumeroReseau(int AReseau)
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        p->Reseau = AReseau;
}

void TComposant::SupprimerPastilleNonCMS()
{
    for (int i = LPa.Count() - 1; i >= 0; --i) {
        const TPastille* p = LPa.GetPastille(i);
        if (p && p->TrouAPercer())
            LPa.FreeDelete(i);
    }
}

// ---- drawing -----------------------------------------------------------------------

void TComposant::ModifierLargeurContour(int NewLargeur, bool Contour, bool Arc, bool Zone)
{
    if (Contour)
        for (int i = 0; i < LCo.Count(); ++i)
            if (TContour* c = LCo.Objet<TContour>(i))
                c->Width = NewLargeur;
    if (Arc)
        for (int i = 0; i < LAr.Count(); ++i)
            if (TArc* a = LAr.Objet<TArc>(i))
                a->Width = NewLargeur;
    if (Zone)
        for (int i = 0; i < LZo.Count(); ++i)
            if (TZoneDessin* z = LZo.Objet<TZoneDessin>(i))
                z->Width = NewLargeur;
}

bool TComposant::LargeurContour1(int& Largeur) const
{
    if (LCo.IsNotVide()) {
        if (const TContour* c = LCo.Objet<TContour>(0)) {
            Largeur = c->Width;
            return true;
        }
    }
    if (LAr.IsNotVide()) {
        if (const TArc* a = LAr.Objet<TArc>(0)) {
            Largeur = a->Width;
            return true;
        }
    }
    return false;
}

void TComposant::ModifierColor(TColor ANewColor, bool Co, bool Ar, bool Zo, bool AChamp, bool ATexte)
{
    if (Co)
        for (int i = 0; i < LCo.Count(); ++i)
            if (TContour* c = LCo.Objet<TContour>(i))
                c->Color = ANewColor;
    if (Ar)
        for (int i = 0; i < LAr.Count(); ++i)
            if (TArc* a = LAr.Objet<TArc>(i))
                a->Color = ANewColor;
    if (Zo)
        for (int i = 0; i < LZo.Count(); ++i)
            if (TZoneDessin* z = LZo.Objet<TZoneDessin>(i))
                z->Color = ANewColor;
    if (AChamp)
        for (TChamp& c : Champ)
            c.Police.Color = ANewColor;
    if (ATexte)
        LTe.ModifierCouleur(ANewColor);
}

TColor TComposant::Couleur() const
{
    if (LCo.IsNotVide())
        if (const TContour* c = LCo.Objet<TContour>(0))
            return c->Color;
    if (LAr.IsNotVide())
        if (const TArc* a = LAr.Objet<TArc>(0))
            return a->Color;
    if (LZo.IsNotVide())
        if (const TZoneDessin* z = LZo.Objet<TZoneDessin>(0))
            return z->Color;
    return 0;
}

void TComposant::InitColor()
{
    for (TChamp& c : Champ)
        c.Police.Color = 0;
}

void TComposant::SupprimerContour()
{
    LCo.Vider();
    LAr.Vider();
    LZo.Vider();
}

// ---- presets -------------------------------------------------------------------------

void TComposant::DefinirCommeStrap(TPoint Po1, TPoint Po2, int Diam, int DTP)
{
    LibererListes(false);
    for (const auto& [numero, pos] : {std::pair(1, Po1), std::pair(2, Po2)}) {
        auto p = std::make_unique<TPastille>();
        p->DefinirCommeStrap(Diam, DTP);
        p->Numero = numero;
        p->Pos = pos;
        LPa.Add(p.get());
        p.release();
    }
    auto c = std::make_unique<TContour>(Po1, Po2);
    LCo.Add(c.get());
    c.release();
    InitChamp();
    for (int i = 1; i <= 3; ++i)
        Champ[i].Text = QStringLiteral("strap");
    Champ[2].Visible = false;
    Champ[1].Pos = TPoint(AddChk(Po1.X, 10), AddChk(Po1.Y, 10));
    PlacerChampSousChamp1();
    Divers.Designator = QStringLiteral("strap");
    Divers.Face = fCuCo;
    Divers.Special = TSpecialMK::sStrap;
    Origine = Po1;
}

void TComposant::DefinirCommeTrouPos(TPoint APos, int ADTP)
{
    Champ[1].Text = QStringLiteral("Trou Pos.");
    Champ[1].Visible = true;
    Champ[1].Pos = TPoint(AddChk(AddChk(APos.X, ADTP / 2), 200), APos.Y);
    Champ[2].Text = ReelEnTexte(2, ADTP / 100.0) + QStringLiteral(" mm");
    PlacerChampSousChamp1();
    Divers.NomType = QStringLiteral("Trou Pos");
    Divers.NomFichier = QStringLiteral("Trou_Pos_MK");
    Divers.Designator = QStringLiteral("Tp");
}

void TComposant::DefinirCommeTraversee()
{
    Champ[1].Text = QStringLiteral("Traversée");
    Champ[1].Visible = false;
    Divers.Designator = QStringLiteral("Tra");
    Divers.Special = TSpecialMK::sTraver;
    Divers.NomFichier = QStringLiteral("Traversée_MK");
    Divers.Face = fCuCo;
}

void TComposant::AjouterDesContours(TFormeContour AFormeContour, const TPastille& P)
{
    const auto segment = [&](TPoint a, TPoint b) {
        auto c = std::make_unique<TContour>(a, b);
        LCo.Add(c.get());
        c.release();
    };
    const auto rectangle = [&](int hx, int hy) {
        segment(TPoint(-hx, -hy), TPoint(hx, -hy));
        segment(TPoint(hx, -hy), TPoint(hx, hy));
        segment(TPoint(hx, hy), TPoint(-hx, hy));
        segment(TPoint(-hx, hy), TPoint(-hx, -hy));
    };
    const auto croix = [&](int hx, int hy) {
        segment(TPoint(-hx, -hy), TPoint(hx, hy));
        segment(TPoint(-hx, hy), TPoint(hx, -hy));
    };
    const auto cercle = [&](int r) {
        auto a = std::make_unique<TArc>(TPoint(0, 0), r, 0, 360, 20, asExt);
        LAr.Add(a.get());
        a.release();
    };
    const int hx = Round(P.DimCu.L / 2.0);
    const int hy = Round(P.DimCu.H / 2.0);
    switch (AFormeContour) {
    case fcCarreFixe: rectangle(96, 96); break;
    case fcCroixFixe: croix(96, 96); break;
    case fcCercleFixe: cercle(96); break;
    case fcCarre: rectangle(hx, hy); break;
    case fcCroix: croix(hx, hy); break;
    case fcCercle: cercle(hx); break;
    default: break;
    }
}

void TComposant::DefinirCommePastille(const TPastille& P, TFormeContour AFormeContour, bool AIsTraversee,
                                      bool AAvecContour)
{
    // Read from a copy: P may be one of the pads freed here.
    const std::unique_ptr<TPastille> ref(P.Dupliquer());
    LibererListes(false);
    InitChamp();
    auto pad = std::make_unique<TPastille>(TPoint(0, 0), 1, 0, srNone, QString(), TGenreBroche::simpl,
                                           TSetFace{fCu, fCo}, false, ref->DimCu, ref->DimCo, ref->DimTP, gNone, 0);
    if (AIsTraversee) {
        pad->FaceIdem = true;
        pad->Autre = ref->Autre;
    } else {
        TPastille synchro;
        synchro.Assign(*ref);
        synchro.SynchroniserDimension();
        pad->DimCu = synchro.DimCu;
        pad->DimCo = synchro.DimCo;
        pad->DimTP = synchro.DimTP;
        pad->FaceIdem = ref->FaceIdem;
    }
    TPastille* p = pad.get();
    LPa.Add(p);
    pad.release();
    if (AIsTraversee)
        DefinirCommeTraversee();
    if (AAvecContour)
        AjouterDesContours(AFormeContour, *p);
    Champ[1].Text = QStringLiteral("JP");
    Champ[1].Pos = TPoint(50, 0);
    Champ[2].Visible = false;
    PlacerChampSousChamp1();
    Divers.NomType = QStringLiteral("Pastille");
    Divers.NomFichier = QStringLiteral("Pastille_MK");
    Divers.Designator = QStringLiteral("JP");
    Origine = ref->Pos;
    SetDiversFace();
}

// ---- queries -------------------------------------------------------------------------

void TComposant::InfoTrouPercage(int ADiametre, QStringList& SLResult) const
{
    for (const TPastille* p : PastillesChoisies(spToute, 0, 0))
        if (p->DimTP.L == ADiametre)
            SLResult.append(QStringLiteral("Composant: ") + Champ[1].Text + QStringLiteral(", Pastille: ")
                            + QString::number(p->Numero));
}

TPastille* TComposant::PastilleAuPoint(TPoint P) const
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        if (p->Pos == P)
            return p;
    return nullptr;
}

TPastille* TComposant::PastilleProche(TPoint PgV, double& ADist) const
{
    TPastille* p = LPa.LaPlusProche(PgV, ADist);
    return p && ADist < 127 ? p : nullptr;
}

TPastille* TComposant::PointProche(TPoint P, int L_Segment, TFace AFace) const
{
    for (TPastille* p : PastillesChoisies(spToute, 0, 0))
        if (p->PointProche(P, L_Segment, AFace))
            return p;
    return nullptr;
}

bool TComposant::PastilleMemeNumero(int& Num) const
{
    const std::vector<TPastille*> pads = PastillesChoisies(spToute, 0, 0);
    QHash<int, int> nombre;
    for (const TPastille* p : pads)
        ++nombre[p->Numero];
    for (const TPastille* p : pads)
        if (nombre.value(p->Numero) > 1) {
            Num = p->Numero;
            return true;
        }
    return false;
}

bool TComposant::PastilleMemePosition(int& Num1, int& Num2) const
{
    const std::vector<TPastille*> pads = PastillesChoisies(spToute, 0, 0);
    // The last pad at each position: the first pad whose position holds
    // another pad after it is paired with the next one there.
    QHash<TPoint, int> dernier;
    for (int i = 0; i < int(pads.size()); ++i)
        dernier.insert(pads[size_t(i)]->Pos, i);
    for (int i = 0; i < int(pads.size()); ++i) {
        if (dernier.value(pads[size_t(i)]->Pos) == i)
            continue;
        for (size_t j = size_t(i) + 1; j < pads.size(); ++j)
            if (pads[j]->Pos == pads[size_t(i)]->Pos) {
                Num1 = pads[size_t(i)]->Numero;
                Num2 = pads[j]->Numero;
                return true;
            }
    }
    return false;
}

bool TComposant::PastilleDimValide(int& ANum) const
{
    for (const TPastille* p : PastillesChoisies(spToute, 0, 0))
        if (!p->DimValide()) {
            ANum = p->Numero;
            return false;
        }
    return true;
}

int TComposant::NbPastilleSurFace(TFace AFace) const
{
    int n = 0;
    for (const TPastille* p : PastillesChoisies(spToute, 0, 0))
        if (p->IsSurFace(AFace))
            ++n;
    return n;
}

int TComposant::PbGerberMacro(TFace AFace) const
{
    int n = 0;
    for (const TPastille* p : PastillesChoisies(spToute, 0, 0))
        if (p->PbGerberMacro(AFace))
            ++n;
    return n;
}

bool TComposant::IsVide() const
{
    return LCo.IsVide() && LPa.IsVide() && LAr.IsVide() && LZo.IsVide();
}

void TComposant::VerifChamp()
{
    for (TChamp& c : Champ)
        if (c.Text.isEmpty())
            c.Visible = false;
}

void TComposant::MasquerChampVide()
{
    for (TChamp& c : Champ)
        if (c.Visible && TexteVide(c.Text)) {
            c.Visible = false;
            c.Text.clear();
        }
}

bool TComposant::IsPastilleUser() const
{
    if (LPa.Count() != 1 || LZo.Count() != 0 || LCo.Count() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const TCustomA1A2* c = LCo.Segment(i);
        const TCustomA1A2* suivant = LCo.Segment((i + 1) % 4);
        if (!c || !suivant || c->A2 != suivant->A1)
            return false;
    }
    return true;
}
