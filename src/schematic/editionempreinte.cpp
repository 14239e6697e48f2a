/*
 * Edits the pads, drawing and fields of a footprint C, rebuilds C as one of a few presets, and
 * answers questions about its pads. Nearly every pad operation walks the vector that
 * PastillesChoisies returns, a snapshot of the non-null pads of C.LPa taken before the loop
 * starts. Operations that change a pad's face end with SetDiversFace, which recomputes
 * C.Divers.Face from all pads and then synchronises the list's dimensions. The presets first clear
 * C's lists or fields and then rebuild them. Pads created here are owned by a unique_ptr until the
 * list's Add returns, and only then released to the list.
 */
#include "schematic/editionempreinte.h"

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

}  // namespace

// Lets the QHash<TPoint, int> in PastilleMemePosition key on a position, mixing X and Y into the
// seed.
static size_t qHash(TPoint p, size_t seed = 0)
{
    return qHashMulti(seed, p.X, p.Y);
}

// ---- pads touched by an edit ---------------------------------------------------------

/// The pads an edit of ASetP touches, in list order.
static std::vector<TPastille*> PastillesChoisies(const TComposant& C, TSetPastille ASetP, int Min, int Max)
{
    std::vector<TPastille*> r;
    // With spInt, a bound outside 0..NumeroRangeMax selects no pads at all rather than a clipped
    // range: Min 10 with Max 300 gives an empty vector.
    if (ASetP == spInt && (Min < 0 || Min > NumeroRangeMax || Max < 0 || Max > NumeroRangeMax))
        return r;
    for (int i = 0; i < C.LPa.Count(); ++i) {
        TPastille* p = C.LPa.GetPastille(i);
        // Null entries of the list are skipped, so callers never receive a null pad.
        if (!p)
            continue;
        switch (ASetP) {
        // spUne returns only the first pad in list order whose number equals Min, and it returns
        // at once; Max is ignored.
        case spUne:
            if (p->Numero == Min)
                return {p};
            break;
        case spToute:
            r.push_back(p);
            break;
        case spInt:
            // The range is inclusive, and Min greater than Max selects nothing.
            if (p->Numero >= Min && p->Numero <= Max)
                r.push_back(p);
            break;
        // Any other set kind selects no pads.
        default:
            break;
        }
    }
    return r;
}

void ModifierPastilleForme(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max)
{
    // The reference may be one of the pads changed: it is read from a copy.
    const std::unique_ptr<TPastille> ref(Pref.Dupliquer());
    for (TPastille* p : PastillesChoisies(C, ASetP, Min, Max))
        p->AssignForme(*ref);
}

void ModifierPastilleFace(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max, bool AForceT0)
{
    // The face is read once before the loop, so the value applied to every pad is the one Pref had
    // on entry.
    const TSetFace face = Pref.Face;
    for (TPastille* p : PastillesChoisies(C, ASetP, Min, Max)) {
        p->Face = face;
        // This resets the hole dimension of each changed pad. SetDiversFace below then recomputes
        // C's face from the new pad faces.
        if (AForceT0)
            p->DimTP = TDimPastille{0, 0, fRonde};
    }
    SetDiversFace(C);
}

void ModifierPastilleGerber(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max)
{
    const std::unique_ptr<TPastille> ref(Pref.Dupliquer());
    for (TPastille* p : PastillesChoisies(C, ASetP, Min, Max))
        p->AssignGerber(*ref);
}

void ModifierPastilleMetal(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max)
{
    const std::unique_ptr<TPastille> ref(Pref.Dupliquer());
    for (TPastille* p : PastillesChoisies(C, ASetP, Min, Max))
        p->AssignMetal(*ref);
}

void ModifierPastilleForme(TComposant& C, bool AFCu, bool AFCo, bool ATP, bool AConditionIn, const TDimPastille& DimIn,
                           const TDimPastille& DimFi)
{
    // Without AConditionIn, every dimension matches. Otherwise the shape and L must equal DimIn's,
    // and H must also match unless FormeSurL(shape) holds. For such a shape, with DimIn.L 150, a
    // pad dimension with L 150 and H 80 is replaced.
    const auto choisie = [&](const TDimPastille& d) {
        return !AConditionIn || (d.Forme == DimIn.Forme && d.L == DimIn.L && (FormeSurL(d.Forme) || d.H == DimIn.H));
    };
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0)) {
        if (AFCu && choisie(p->DimCu))
            p->DimCu = DimFi;
        if (AFCo && choisie(p->DimCo))
            p->DimCo = DimFi;
        if (ATP && choisie(p->DimTP))
            p->DimTP = DimFi;
        // Runs on every pad, including pads none of whose dimensions were replaced.
        p->SynchroniserDimension();
    }
}

void ModifierPastilleTaille(TComposant& C, const TOptionModifPastille& AOption)
{
    // When the through-component exclusion is set and C.IsTraverse(), no pad is resized.
    if (AOption.Exclure.Traverse && C.IsTraverse())
        return;
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0)) {
        p->ModifierTaille(AOption.AValeur, AOption.Augmenter);
        // Zeroes only L and H of the hole after the resize and leaves its shape field as it is.
        if (AOption.ForcerDTPZero) {
            p->DimTP.L = 0;
            p->DimTP.H = 0;
        }
    }
}

void ModifierPastilleFormeC(TComposant& C, bool AMini)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->ModifierFormeC(AMini);
}

void ModifierPastilleFormeCR(TComposant& C)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->ModifierFormeCR();
}

void ModifierPastilleFormeRA(TComposant& C)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->ModifierFormeRA();
}

void ModifierPastilleFormeExcentre(TComposant& C)
{
    // Only the pads there before the split are walked; each new pad is
    // handed to the list as soon as it exists.
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0)) {
        TPastille* cu = nullptr;
        TPastille* co = nullptr;
        // ModifierExcentre may give back up to two new pads through cu and co. Each is guarded
        // until Add has taken it, so a throwing Add still frees it.
        p->ModifierExcentre(cu, co);
        std::unique_ptr<TPastille> gardeCu(cu);
        std::unique_ptr<TPastille> gardeCo(co);
        if (cu) {
            C.LPa.Add(cu);
            gardeCu.release();
        }
        if (co) {
            C.LPa.Add(co);
            gardeCo.release();
        }
    }
}

void ModifierFace(TComposant& C, TSetFace AFace)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->Face = AFace;
    SetDiversFace(C);
}

void ForcerFace(TComposant& C, TFace AFace)
{
    // When forcing fCu, this flips each pad that IsCMSCo; when forcing fCo, each pad that IsCMSCu.
    // Any other AFace flips nothing, but the face summary is still recomputed.
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if ((AFace == fCu && p->IsCMSCo()) || (AFace == fCo && p->IsCMSCu()))
            p->InverserFace();
    SetDiversFace(C);
}

void InverserFace(TComposant& C)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->InverserFace();
    SetDiversFace(C);
}

void SetDiversFace(TComposant& C)
{
    const std::vector<TPastille*> pads = PastillesChoisies(C, spToute, 0, 0);
    // With no pads, both C.Divers.Face and the list's dimension synchronisation are left as they
    // were.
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
    // The tests are tried in order. Example: one pad on fCu only and one pad on both faces,
    // neither of them IsNormal, gives tousCu true and unCo true, so the result is fMixte.
    if (tousNormaux)
        C.Divers.Face = fCuCo;
    else if (tousCu && !unCo)
        C.Divers.Face = fCu;
    else if (tousCo && !unCu)
        C.Divers.Face = fCo;
    else
        C.Divers.Face = fMixte;
    C.LPa.SynchroniserDimension();
}

void ModifierDimTP(TComposant& C, const TDimPastille& ADimTP)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->DimTP = ADimTP;
}

void ModifierDimTP(TComposant& C, int DiamP)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0)) {
        // Sets both L and H of the hole to DiamP and leaves its shape field unchanged.
        p->DimTP.L = DiamP;
        p->DimTP.H = DiamP;
    }
}

void ModifierDimTP_Cu_Egal_Co(TComposant& C)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->DimTP_Cu_Egal_Co();
}

void ModifierDimTP_Co_Egal_Cu(TComposant& C)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->DimTP_Co_Egal_Cu();
}

void AffecterNumeroReseau(TComposant& C, int AReseau)
{
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        p->Reseau = AReseau;
}

void SupprimerPastilleNonCMS(TComposant& C)
{
    // The walk runs from the end so that FreeDelete(i) never shifts an index the loop has yet to
    // visit.
    for (int i = C.LPa.Count() - 1; i >= 0; --i) {
        const TPastille* p = C.LPa.GetPastille(i);
        if (p && p->TrouAPercer())
            C.LPa.FreeDelete(i);
    }
}

// ---- drawing -----------------------------------------------------------------------

void ModifierLargeurContour(TComposant& C, int NewLargeur, bool Contour, bool Arc, bool Zone)
{
    // Only entries that Objet<T> returns as non-null are changed; each of the three lists is
    // touched only when its flag is set.
    if (Contour)
        for (int i = 0; i < C.LCo.Count(); ++i)
            if (TContour* c = C.LCo.Objet<TContour>(i))
                c->Width = NewLargeur;
    if (Arc)
        for (int i = 0; i < C.LAr.Count(); ++i)
            if (TArc* a = C.LAr.Objet<TArc>(i))
                a->Width = NewLargeur;
    if (Zone)
        for (int i = 0; i < C.LZo.Count(); ++i)
            if (TZoneDessin* z = C.LZo.Objet<TZoneDessin>(i))
                z->Width = NewLargeur;
}

bool LargeurContour1(const TComposant& C, int& Largeur)
{
    // Answers the width of the first contour, or else of the first arc; zones are not consulted.
    // If the first contour entry is not a TContour, the arcs are tried. On false, Largeur is left
    // untouched.
    if (C.LCo.IsNotVide()) {
        if (const TContour* c = C.LCo.Objet<TContour>(0)) {
            Largeur = c->Width;
            return true;
        }
    }
    if (C.LAr.IsNotVide()) {
        if (const TArc* a = C.LAr.Objet<TArc>(0)) {
            Largeur = a->Width;
            return true;
        }
    }
    return false;
}

void ModifierColor(TComposant& C, TColor ANewColor, bool Co, bool Ar, bool Zo, bool AChamp, bool ATexte)
{
    if (Co)
        for (int i = 0; i < C.LCo.Count(); ++i)
            if (TContour* c = C.LCo.Objet<TContour>(i))
                c->Color = ANewColor;
    if (Ar)
        for (int i = 0; i < C.LAr.Count(); ++i)
            if (TArc* a = C.LAr.Objet<TArc>(i))
                a->Color = ANewColor;
    if (Zo)
        for (int i = 0; i < C.LZo.Count(); ++i)
            if (TZoneDessin* z = C.LZo.Objet<TZoneDessin>(i))
                z->Color = ANewColor;
    // Fields take the colour through their font. The texts are recoloured by their own list's
    // ModifierCouleur.
    if (AChamp)
        for (TChamp& c : C.Champ)
            c.Police.Color = ANewColor;
    if (ATexte)
        C.LTe.ModifierCouleur(ANewColor);
}

TColor Couleur(const TComposant& C)
{
    // Answers the colour of the first contour, else of the first arc, else of the first zone, and
    // 0 when none of them gives one.
    if (C.LCo.IsNotVide())
        if (const TContour* c = C.LCo.Objet<TContour>(0))
            return c->Color;
    if (C.LAr.IsNotVide())
        if (const TArc* a = C.LAr.Objet<TArc>(0))
            return a->Color;
    if (C.LZo.IsNotVide())
        if (const TZoneDessin* z = C.LZo.Objet<TZoneDessin>(0))
            return z->Color;
    return 0;
}

void InitColor(TComposant& C)
{
    for (TChamp& c : C.Champ)
        c.Police.Color = 0;
}

void SupprimerContour(TComposant& C)
{
    C.LCo.Vider();
    C.LAr.Vider();
    C.LZo.Vider();
}

// ---- presets -------------------------------------------------------------------------

void DefinirCommeStrap(TComposant& C, TPoint Po1, TPoint Po2, int Diam, int DTP)
{
    // C is rebuilt from empty lists: pads 1 and 2 at Po1 and Po2, and one contour joining them.
    C.LibererListes(false);
    for (const auto& [numero, pos] : {std::pair(1, Po1), std::pair(2, Po2)}) {
        auto p = std::make_unique<TPastille>();
        p->DefinirCommeStrap(Diam, DTP);
        p->Numero = numero;
        p->Pos = pos;
        C.LPa.Add(p.get());
        p.release();
    }
    auto c = std::make_unique<TContour>(Po1, Po2);
    C.LCo.Add(c.get());
    c.release();
    C.InitChamp();
    // Fields 1 to 3 read "strap" and field 2 is hidden. Field 1 is placed 10 units past Po1 on
    // both axes, with AddChk raising on overflow, before PlacerChampSousChamp1 uses it.
    for (int i = 1; i <= 3; ++i)
        C.Champ[i].Text = QStringLiteral("strap");
    C.Champ[2].Visible = false;
    C.Champ[1].Pos = TPoint(AddChk(Po1.X, 10), AddChk(Po1.Y, 10));
    C.PlacerChampSousChamp1();
    C.Divers.Designator = QStringLiteral("strap");
    C.Divers.Face = fCuCo;
    C.Divers.Special = TSpecialMK::sStrap;
    C.Origine = Po1;
}

void DefinirCommeTrouPos(TComposant& C, TPoint APos, int ADTP)
{
    C.Champ[1].Text = QStringLiteral("Trou Pos.");
    C.Champ[1].Visible = true;
    // Field 1 X is APos.X + ADTP/2 + 200, checked at each addition: APos.X 1000 with ADTP 300
    // gives 1350. Field 2 shows ADTP / 100.0, which is 3.0 for 300, through ReelEnTexte with 2.
    C.Champ[1].Pos = TPoint(AddChk(AddChk(APos.X, ADTP / 2), 200), APos.Y);
    C.Champ[2].Text = ReelEnTexte(2, ADTP / 100.0) + QStringLiteral(" mm");
    C.PlacerChampSousChamp1();
    C.Divers.NomType = QStringLiteral("Trou Pos");
    C.Divers.NomFichier = QStringLiteral("Trou_Pos_MK");
    C.Divers.Designator = QStringLiteral("Tp");
}

void DefinirCommeTraversee(TComposant& C)
{
    // Changes only fields and Divers; C's pad and drawing lists stay as they are.
    C.Champ[1].Text = QStringLiteral("Traversée");
    C.Champ[1].Visible = false;
    C.Divers.Designator = QStringLiteral("Tra");
    C.Divers.Special = TSpecialMK::sTraver;
    C.Divers.NomFichier = QStringLiteral("Traversée_MK");
    C.Divers.Face = fCuCo;
}

static void AjouterDesContours(TComposant& C, TFormeContour AFormeContour, const TPastille& P)
{
    const auto segment = [&](TPoint a, TPoint b) {
        auto c = std::make_unique<TContour>(a, b);
        C.LCo.Add(c.get());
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
        C.LAr.Add(a.get());
        a.release();
    };
    // The sized shapes use half the copper dimension. DimCu.L 150 and H 100 give a rectangle from
    // (-75,-50) to (75,50) as four segments. The circle uses hx alone as its radius.
    const int hx = Round(P.DimCu.L / 2.0);
    const int hy = Round(P.DimCu.H / 2.0);
    switch (AFormeContour) {
    case fcCarreFixe:
        // The fixed shapes ignore the pad and use a half-size of 96 around the origin.
        rectangle(96, 96);
        break;
    case fcCroixFixe:
        croix(96, 96);
        break;
    case fcCercleFixe:
        cercle(96);
        break;
    case fcCarre:
        rectangle(hx, hy);
        break;
    case fcCroix:
        croix(hx, hy);
        break;
    case fcCercle:
        cercle(hx);
        break;
    default:
        break;
    }
}

void DefinirCommePastille(TComposant& C, const TPastille& P, TFormeContour AFormeContour, bool AIsTraversee,
                          bool AAvecContour)
{
    // Read from a copy: P may be one of the pads freed here.
    const std::unique_ptr<TPastille> ref(P.Dupliquer());
    // This clears the lists only after the copy is made, so ref stays readable.
    C.LibererListes(false);
    C.InitChamp();
    // The new pad sits at (0,0) with number 1 on both faces, and takes its dimensions from the
    // copy.
    auto pad = std::make_unique<TPastille>(TPoint(0, 0), 1, 0, srNone, QString(), TGenreBroche::simpl,
                                           TSetFace{fCu, fCo}, false, ref->DimCu, ref->DimCo, ref->DimTP, gNone, 0);
    // A through pad keeps the copy's dimensions unchanged. Otherwise the dimensions come from a
    // temporary that is synchronised, so ref itself is never modified.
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
    C.LPa.Add(p);
    pad.release();
    // Called before the settings below, so its field 1 text, designator and file name are
    // overwritten with the "JP"/"Pastille" values. Its Special value and hidden field 1 remain,
    // and the fCuCo face is recomputed by SetDiversFace at the end.
    if (AIsTraversee)
        DefinirCommeTraversee(C);
    if (AAvecContour)
        AjouterDesContours(C, AFormeContour, *p);
    C.Champ[1].Text = QStringLiteral("JP");
    C.Champ[1].Pos = TPoint(50, 0);
    C.Champ[2].Visible = false;
    C.PlacerChampSousChamp1();
    C.Divers.NomType = QStringLiteral("Pastille");
    C.Divers.NomFichier = QStringLiteral("Pastille_MK");
    C.Divers.Designator = QStringLiteral("JP");
    // The origin is the reference pad's position, while the new pad itself stays at (0,0).
    C.Origine = ref->Pos;
    SetDiversFace(C);
}

// ---- queries -------------------------------------------------------------------------

void InfoTrouPercage(const TComposant& C, int ADiametre, QStringList& SLResult)
{
    // Appends one line per pad whose hole L equals ADiametre; SLResult is not cleared first.
    for (const TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if (p->DimTP.L == ADiametre)
            SLResult.append(QStringLiteral("Composant: ") + C.Champ[1].Text + QStringLiteral(", Pastille: ")
                            + QString::number(p->Numero));
}

TPastille* PastilleAuPoint(const TComposant& C, TPoint P)
{
    // Returns the first pad in list order at exactly P, or null.
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if (p->Pos == P)
            return p;
    return nullptr;
}

TPastille* PastilleProche(const TComposant& C, TPoint PgV, double& ADist)
{
    TPastille* p = C.LPa.LaPlusProche(PgV, ADist);
    // ADist is filled by LaPlusProche even when the pad is rejected. Only a pad strictly nearer
    // than 127 is returned.
    return p && ADist < 127 ? p : nullptr;
}

TPastille* PointProche(const TComposant& C, TPoint P, int L_Segment, TFace AFace)
{
    // Returns the first pad in list order for which the pad's own PointProche test holds on AFace.
    for (TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if (p->PointProche(P, L_Segment, AFace))
            return p;
    return nullptr;
}

bool PastilleMemeNumero(const TComposant& C, int& Num)
{
    const std::vector<TPastille*> pads = PastillesChoisies(C, spToute, 0, 0);
    QHash<int, int> nombre;
    // The first pass counts each number. The second pass reports, in list order, the first pad
    // whose number occurs more than once. Numbers 3, 1, 3 give Num 3. On false, Num is untouched.
    for (const TPastille* p : pads)
        ++nombre[p->Numero];
    for (const TPastille* p : pads)
        if (nombre.value(p->Numero) > 1) {
            Num = p->Numero;
            return true;
        }
    return false;
}

bool PastilleMemePosition(const TComposant& C, int& Num1, int& Num2)
{
    const std::vector<TPastille*> pads = PastillesChoisies(C, spToute, 0, 0);
    // The last pad at each position: the first pad whose position holds
    // another pad after it is paired with the next one there.
    QHash<TPoint, int> dernier;
    for (int i = 0; i < int(pads.size()); ++i)
        dernier.insert(pads[size_t(i)]->Pos, i);
    // Example: positions A, B, A give dernier A→2 and B→1. Pad 0 is not the last at A, so the
    // inner scan finds pad 2, and Num1 and Num2 are the numbers of pads 0 and 2.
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

bool PastilleDimValide(const TComposant& C, int& ANum)
{
    // Stops at the first pad, in list order, whose dimensions are invalid, and reports its number.
    // With no pads, the answer is true.
    for (const TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if (!p->DimValide()) {
            ANum = p->Numero;
            return false;
        }
    return true;
}

int NbPastilleSurFace(const TComposant& C, TFace AFace)
{
    int n = 0;
    for (const TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if (p->IsSurFace(AFace))
            ++n;
    return n;
}

int PbGerberMacro(const TComposant& C, TFace AFace)
{
    int n = 0;
    for (const TPastille* p : PastillesChoisies(C, spToute, 0, 0))
        if (p->PbGerberMacro(AFace))
            ++n;
    return n;
}

void VerifChamp(TComposant& C)
{
    // Only hides fields with empty text; no field is made visible.
    for (TChamp& c : C.Champ)
        if (c.Text.isEmpty())
            c.Visible = false;
}

void MasquerChampVide(TComposant& C)
{
    // Only visible fields that TexteVide judges empty are changed: each is hidden and its text
    // cleared.
    for (TChamp& c : C.Champ)
        if (c.Visible && TexteVide(c.Text)) {
            c.Visible = false;
            c.Text.clear();
        }
}

bool IsPastilleUser(const TComposant& C)
{
    // True only for exactly one pad, no zones and four contour segments that close in a loop. Each
    // segment's A2 must equal the next one's A1, with the last wrapping to the first. Arcs are not
    // checked, and a null segment gives false.
    if (C.LPa.Count() != 1 || C.LZo.Count() != 0 || C.LCo.Count() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const TCustomA1A2* c = C.LCo.Segment(i);
        const TCustomA1A2* suivant = C.LCo.Segment((i + 1) % 4);
        if (!c || !suivant || c->A2 != suivant->A1)
            return false;
    }
    return true;
}
