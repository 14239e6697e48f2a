/*
 * Holds a schematic symbol: twelve object lists, eight numbered text fields, an origin,
 * miscellaneous settings (Divers), an optional SVG picture and a block of annex data (cabinet
 * view, version, cross-reference settings among others) held through a QSharedDataPointer.
 * Geometric edits (Agrandir, Deplacer, Miroir2D, Tourner) walk the same eight lists and then the
 * origin, the fields and the picture position, so a list added to one of them must be added to
 * all. Bounding boxes come from CalculerTaille, which unions each drawn object's own box, and the
 * measures and placements (Centre, Largeur, Centrer, PlacerChampDessous, PositionnerRefC) are
 * derived from it. Annex values are read through const accessors and written through the Modif
 * ones, which the Set methods call only when the value differs; fresh annexes of a thread share
 * one block.
 */
#include "schematic/symbole.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/geometrie.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/policeabsente.h"
#include "model/setfolio.h"
#include "model/zonedessin.h"

#include <climits>
#include <memory>

namespace {

// Separator placed between the parts of the information texts below.
const QString Virgule = QStringLiteral(", ");

/// The box every union shrinks to the first box added.
constexpr TTaille TailleVide(INT_MAX, INT_MAX, INT_MIN, INT_MIN);

/// The middle of a coordinate range, the half rounded toward zero; the sum is
/// taken in 64 bits and the middle always lies between the two ends.
int Milieu(int AMin, int AMax)
{
    // For -3 and 4 the difference 7 halves to 3, giving 0; for INT_MIN and INT_MAX the 64-bit
    // difference avoids the overflow a plain int sum would hit.
    return int(int64_t(AMin) + (int64_t(AMax) - int64_t(AMin)) / 2);
}

/// Every object of class T of the list widens t by its own bounding box.
template <class T>
void UnirTailles(TTaille& t, const TListObjet& AListe)
{
    PourChaque<T>(AListe, [&t](const T& o) {
        TTaille b;
        o.CalculerTaille(b);
        UnionTaille(t, b, t);
    });
}

/// Some object of the list answers its own rectangle test.
bool UnDansRectangle(const TListObjet& AListe, TPoint AA1, TPoint AA2)
{
    // Entries for which Objet<TVisible> gives null are skipped, and the first object that answers
    // true ends the scan.
    for (int i = 0; i < AListe.Count(); ++i)
        if (const TVisible* o = AListe.Objet<TVisible>(i))
            if (o->DansRectangle(AA1, AA2))
                return true;
    return false;
}

/// The first object of a list as a T; null for an empty list or a null entry.
template <class T>
T* Premier(const TListObjet& AListe)
{
    return AListe.IsVide() ? nullptr : AListe.Objet<T>(0);
}

}  // namespace

// ---- records ------------------------------------------------------------------

TProduitState TProduitData::State() const
{
    // A product counts as complete only with both class and code; one of the two alone, e.g. a
    // class with an empty code, gives psNonComplet.
    if (!Classe.isEmpty() && !Code.isEmpty())
        return psCorrect;
    if (Classe.isEmpty() && Code.isEmpty())
        return psNonUtilise;
    return psNonComplet;
}

bool MargeVide(const TMarge& AMarge)
{
    return AMarge.H == 0 && AMarge.B == 0 && AMarge.D == 0 && AMarge.G == 0;
}

QString TexteMarge(const TMarge& AMarge)
{
    // Only the left and right margins are shown, each divided by 100 with integer truncation
    // toward zero: G 250 and D -150 give "[2|-1]".
    return QStringLiteral("[") + QString::number(AMarge.G / 100) + QStringLiteral("|") + QString::number(AMarge.D / 100)
           + QStringLiteral("]");
}

// ---- life ---------------------------------------------------------------------

namespace {

/// The parts of a new symbol as InitChamp gives them (they take the default
/// font of the moment).
TAnnexeSymbole AnnexeNeuve()
{
    // Built anew on each call, so it always reflects the current PoliceDefaut and software
    // version; AnnexePartagee compares against it.
    TAnnexeSymbole a;
    TChamp& loc = a.VueArmoire.Localisation;
    loc.Text = QStringLiteral("A1");
    loc.Pos = TPoint(400, 800);
    loc.Police = PoliceDefaut;
    // Only the height departs from the default font, so a later change of PoliceDefaut changes
    // what a fresh annex compares equal to.
    loc.Police.Haut = 200;
    a.Version.Exe_majeur = VersionLogiciel.Haute;
    a.Version.Exe_mineur = VersionLogiciel.Basse;
    return a;
}

/// A block holding AAnnexe: the one every symbol of this thread shares when
/// AAnnexe is that of a new symbol, a block of its own otherwise.
QSharedDataPointer<TBlocAnnexeSymbole> AnnexePartagee(TAnnexeSymbole AAnnexe)
{
    // One block per thread, so no lock guards it; it stays empty until the first fresh annex is
    // built.
    thread_local QSharedDataPointer<TBlocAnnexeSymbole> commun;
    // An equal annex reuses the common block, so new symbols share one copy instead of each
    // allocating its own.
    if (commun.constData() && *commun.constData() == AAnnexe)
        return commun;
    QSharedDataPointer<TBlocAnnexeSymbole> bloc(new TBlocAnnexeSymbole(std::move(AAnnexe)));
    // The default font may have changed since the shared block was made.
    if (*bloc.constData() == AnnexeNeuve())
        commun = bloc;
    return bloc;
}

}  // namespace

// Both overloads must list the same members in the same order: DupliquerDans pairs source and
// target lists by index.
std::array<TListObjetV*, 12> TSymbole::Listes()
{
    return {&LCo, &LAr, &LCb, &LZo, &LFs, &LBr, &LMd, &LTe, &LPo, &LWi, &LRe, &LCt};
}

std::array<const TListObjetV*, 12> TSymbole::Listes() const
{
    return {&LCo, &LAr, &LCb, &LZo, &LFs, &LBr, &LMd, &LTe, &LPo, &LWi, &LRe, &LCt};
}

template <class F>
void TSymbole::PourChaqueListe(F f)
{
    for (TListObjetV* l : Listes())
        f(*l);
}

template <class F>
void TSymbole::PourChaqueListe(F f) const
{
    for (const TListObjetV* l : Listes())
        f(*l);
}

// Visits every entry of Champ, then the cabinet-view location field; that last step goes through
// VueArmoireModif on each call, even when f leaves the field unchanged, unlike the Set methods
// that compare first.
template <class F>
void TSymbole::PourChaqueChamp(F f)
{
    for (TChamp& c : Champ)
        f(c);
    f(VueArmoireModif().Localisation);
}

// Folio 0, then InitChamp runs with FAnnexe still empty, so the symbol takes a fresh annex as it
// is.
TSymbole::TSymbole() : TAvecFolio(0)
{
    InitChamp();
}

// The lists free their objects.
TSymbole::~TSymbole() = default;

void TSymbole::InitChamp()
{
    Origine = TPoint(800, 400);
    // Fields 1 to 8 restart from a blank TChamp, stacked 300 units apart: field 1 at (400, 1100),
    // field 8 at (400, 3200).
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = Champ[i];
        c = TChamp();
        c.Pos = TPoint(400, 800 + 300 * i);
        c.Police = PoliceDefaut;
    }
    // Only fields 1 and 2 receive a text and are made visible here.
    Champ[1].Text = QStringLiteral("Nom");
    Champ[2].Text = QStringLiteral("Valeur");
    Champ[1].Visible = true;
    Champ[2].Visible = true;
    Divers = TDivers();
    ChaineOstrune.clear();
    // The cross-reference parameters are reset in place: InitComplet keeps
    // some of the table's line style.
    TAnnexeSymbole annexe = AnnexeNeuve();
    // On the first call from the constructor there is no annex yet, so the fresh cross-reference
    // settings are taken as they are.
    if (FAnnexe.constData()) {
        annexe.RefCroise = RefCroise();
        annexe.RefCroise.InitComplet();
    }
    LRe.FreeObjetPointe();
    // When the kept cross-reference settings make the annex differ from a fresh one,
    // AnnexePartagee gives this symbol a block of its own.
    FAnnexe = AnnexePartagee(std::move(annexe));
    InitImageSVG();
}

void TSymbole::SetRefCroise(const TParamRefCroise& AValeur)
{
    // Each Set method compares first and writes through the Modif accessor only when the value
    // differs.
    if (!(RefCroise() == AValeur))
        RefCroiseModif() = AValeur;
}

void TSymbole::SetRefConstr(const TParamRefConstr& AValeur)
{
    if (!(RefConstr() == AValeur))
        RefConstrModif() = AValeur;
}

void TSymbole::SetProduitData(int AIndex, const TProduitData& AValeur)
{
    // Unlike TexteProduitData, no IndexValide check is made here: AIndex must already be a valid
    // product index.
    if (!(ProduitData()[AIndex] == AValeur))
        ProduitDataModif()[AIndex] = AValeur;
}

void TSymbole::SetVersion(const TVersionSymbole& AValeur)
{
    if (!(Version() == AValeur))
        VersionModif() = AValeur;
}

void TSymbole::SetLienExterne(const TLienExterne& AValeur)
{
    if (!(LienExterne() == AValeur))
        LienExterneModif() = AValeur;
}

void TSymbole::SetVueArmoire(const TVueArmoire& AValeur)
{
    if (!(VueArmoire() == AValeur))
        VueArmoireModif() = AValeur;
}

void TSymbole::InitImageSVG()
{
    // Resets the picture to absent, sized zero, visible and keeping proportions, and releases any
    // loaded SVG object.
    ImageSVG.Present = false;
    ImageSVG.Pos = TPoint(0, 0);
    ImageSVG.L = 0;
    ImageSVG.H = 0;
    ImageSVG.Visible = true;
    ImageSVG.Prop_Garder = true;
    ImageSVG.Prop_Ori = 1.0;
    ImageSVG.Fichier.clear();
    ImageSVG.SVG.reset();
}

void TSymbole::CreerImageSVG()
{
    // An existing SVG object is kept; one is made only when none is held.
    if (!ImageSVG.SVG)
        ImageSVG.SVG = std::make_unique<TGraphiqueSVG>();
}

void TSymbole::Clear()
{
    // Empties the lists through their Clear, then resets fields, origin, annex and picture.
    PourChaqueListe([](TListObjet& l) { l.Clear(); });
    InitChamp();
    InitImageSVG();
}

void TSymbole::ClearFreeObjet(bool AInitChamp)
{
    // Lists are emptied through FreeObjetPointe; with AInitChamp false the fields, origin and
    // annex are kept, while the picture is reset in both cases.
    PourChaqueListe([](TListObjet& l) { l.FreeObjetPointe(); });
    if (AInitChamp)
        InitChamp();
    InitImageSVG();
}

TSymbole* TSymbole::Dupliquer() const
{
    // Held by unique_ptr during the copy so an exception frees it; the caller owns the returned
    // pointer.
    auto s = std::make_unique<TSymbole>();
    DupliquerDans(*s);
    return s.release();
}

void TSymbole::DupliquerDans(TSymbole& Cible) const
{
    const auto sources = Listes();
    const auto cibles = Cible.Listes();
    // Lists are copied first so that SetFolio below reaches the copied texts and gives them this
    // symbol's folio.
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i]->Dupliquer(*cibles[i]);
    Cible.AssignAutre(*this);
    Cible.SetFolio(Folio());
    // Copies the picture settings without the SVG object, which is copied only when the source
    // picture is present and loaded.
    Cible.AssignImageSVG(*this);
    if (ImageSVG.Present && ImageSVG.SVG)
        Cible.ImageSVG.SVG = ImageSVG.SVG->Copier();
}

void TSymbole::AssignAutre(const TSymbole& Source)
{
    Champ = Source.Champ;
    Origine = Source.Origine;
    Divers = Source.Divers;
    ChaineOstrune = Source.ChaineOstrune;
    // Copying FAnnexe shares the annex block between both symbols by reference count; the lists
    // and the picture are untouched here.
    FAnnexe = Source.FAnnexe;
}

void TSymbole::AssignCarac(const TSymbole& SSource)
{
    // Only fonts are taken: those of fields 1 to 8 and, when it differs, that of the location
    // field, so an equal font does not write the annex.
    for (int i = 1; i <= 8; ++i)
        Champ[i].Police = SSource.Champ[i].Police;
    if (!(VueArmoire().Localisation.Police == SSource.VueArmoire().Localisation.Police))
        VueArmoireModif().Localisation.Police = SSource.VueArmoire().Localisation.Police;
}

void TSymbole::AssignImageSVG(const TSymbole& SSource)
{
    ImageSVG.AssignerSansSVG(SSource.ImageSVG);
}

void TSymbole::SetFolio(int Value)
{
    TAvecFolio::SetFolio(Value);
    // Texts of LTe follow the symbol to the new folio.
    LTe.ChangerTousDeFolio(Value);
}

void TSymbole::VerifierChamp()
{
    // Any field with an empty text is hidden; visible fields with text keep their state.
    for (TChamp& c : Champ)
        if (c.Text.isEmpty())
            c.Visible = false;
}

void TSymbole::VerifierDivers()
{
    // A zero size is taken as unset and becomes 4.
    if (Divers.Taille == 0)
        Divers.Taille = 4;
}

void TSymbole::MasquerChampVide()
{
    // Unlike VerifierChamp this tests with TexteVide and also clears the text of each field it
    // hides.
    for (TChamp& c : Champ)
        if (c.Visible && TexteVide(c.Text)) {
            c.Visible = false;
            c.Text.clear();
        }
}

void TSymbole::RenommerEx()
{
    // Field 1 "K1" becomes "Ex - K1"; field 2 is emptied and hidden.
    Champ[1].Text = QStringLiteral("Ex - ") + Champ[1].Text;
    Champ[2].Text.clear();
    Champ[2].Visible = false;
}

// ---- geometry -----------------------------------------------------------------

void TSymbole::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    // Only these eight lists are scaled; LPo, LWi, LRe and LCt are left alone, as in Deplacer,
    // Miroir2D and Tourner.
    LCo.Agrandir(Coef, Plus, ADirHV);
    LAr.Agrandir(Coef, Plus, ADirHV);
    LCb.Agrandir(Coef, Plus, ADirHV);
    LZo.Agrandir(Coef, Plus, ADirHV);
    LFs.Agrandir(Coef, Plus, ADirHV);
    LBr.Agrandir(Coef, Plus, ADirHV);
    LMd.Agrandir(Coef, Plus, ADirHV);
    LTe.Agrandir(Coef, Plus, ADirHV);
    EchellePointAxe(Origine, Plus, ADirHV, Coef);
    PourChaqueChamp([&](TChamp& c) {
        EchellePointAxe(c.Pos, Plus, ADirHV, Coef);
        // Field font heights scale with positions, the location field included through
        // PourChaqueChamp.
        EchelleCoordonnee(c.Police.Haut, Plus, Coef);
    });
    EchellePointAxe(ImageSVG.Pos, Plus, ADirHV, Coef);
    EchelleCoordonnee(ImageSVG.L, Plus, Coef);
    EchelleCoordonnee(ImageSVG.H, Plus, Coef);
    // Plus multiplies, otherwise it divides: Taille 4 with Coef 1.5 becomes 6, or Round(2.67) = 3.
    Divers.Taille = Plus ? Round(Divers.Taille * Coef) : Round(Divers.Taille / Coef);
}

bool TSymbole::DansRectangle(TPoint AA1, TPoint AA2) const
{
    // The picture is tested by its position point only; texts, fields and background zones never
    // make the symbol hit.
    if (HasImageSVGVisible() && PointDansRectangle(ImageSVG.Pos, AA1, AA2))
        return true;
    // Pins are tested first, then contours, arcs, curves and zones, stopping at the first hit.
    return UnDansRectangle(LBr, AA1, AA2) || UnDansRectangle(LCo, AA1, AA2) || UnDansRectangle(LAr, AA1, AA2)
           || UnDansRectangle(LCb, AA1, AA2) || UnDansRectangle(LZo, AA1, AA2);
}

void TSymbole::Deplacer(TPoint Dep)
{
    LCo.Deplacer(Dep);
    LAr.Deplacer(Dep);
    LCb.Deplacer(Dep);
    LZo.Deplacer(Dep);
    LFs.Deplacer(Dep);
    LBr.Deplacer(Dep);
    LMd.Deplacer(Dep);
    LTe.Deplacer(Dep);
    // Unlike Agrandir, the cross-reference table position also moves, and the annex is written
    // through RefCroiseModif on each call.
    AjouterPoint(Origine, Dep);
    PourChaqueChamp([&](TChamp& c) { AjouterPoint(c.Pos, Dep); });
    AjouterPoint(RefCroiseModif().Tableau.Pos, Dep);
    AjouterPoint(ImageSVG.Pos, Dep);
}

void TSymbole::Miroir2D(TPoint Paxe, bool Hori)
{
    LCo.Miroir2D(Paxe, Hori);
    LAr.Miroir2D(Paxe, Hori);
    LCb.Miroir2D(Paxe, Hori);
    LZo.Miroir2D(Paxe, Hori);
    LFs.Miroir2D(Paxe, Hori);
    LBr.Miroir2D(Paxe, Hori);
    LMd.Miroir2D(Paxe, Hori);
    LTe.Miroir2D(Paxe, Hori);
    // The origin, every field and the table position are mirrored about the same axis as the
    // objects.
    MiroirPoint(Origine, Paxe, Hori);
    PourChaqueChamp([&](TChamp& c) { MiroirPoint(c.Pos, Paxe, Hori); });
    MiroirPoint(RefCroiseModif().Tableau.Pos, Paxe, Hori);
    MiroirPoint(ImageSVG.Pos, Paxe, Hori);
}

void TSymbole::Tourner(TPoint Paxe, int Angle)
{
    LCo.Tourner(Paxe, Angle);
    LAr.Tourner(Paxe, Angle);
    LCb.Tourner(Paxe, Angle);
    LZo.Tourner(Paxe, Angle);
    LFs.Tourner(Paxe, Angle);
    LBr.Tourner(Paxe, Angle);
    LMd.Tourner(Paxe, Angle);
    LTe.Tourner(Paxe, Angle);
    TournerPoint(Origine, Paxe, Angle);
    PourChaqueChamp([&](TChamp& c) { TournerPoint(c.Pos, Paxe, Angle); });
    // Unlike Deplacer and Miroir2D, the picture position turns only when the picture is visible.
    if (HasImageSVGVisible())
        TournerPoint(ImageSVG.Pos, Paxe, Angle);
    // The remainder keeps the sign of the sum: a quarter turn back from 0 is
    // -90, not 270. In 64 bits an odd orientation read from a file cannot
    // overflow, and the remainder always fits.
    Divers.Orientation = int((int64_t(Divers.Orientation) + Angle) % 360);
}

void TSymbole::Positionner(TPoint ANewPosition)
{
    TPoint dep;
    // Everything moves by one shift, so the origin lands on ANewPosition and the rest keeps its
    // place relative to it.
    DifferencePoints(Origine, ANewPosition, dep);
    Deplacer(dep);
}

void TSymbole::Centrer(int RXmin, int RYmin, int RXmax, int RYmax)
{
    TTaille t;
    CalculerTaille(t, true);
    auto nouveau = [](int o, int rmin, int rmax, int tmin, int tmax) {
        // New origin = origin + rmin - tmin + half the slack; origin X 100, box 50..250, range
        // 0..1000 gives 100 + 0 - 50 + (1000 - 200) / 2 = 450, moving the box to 400..600, centred
        // in the range.
        return VersInt(int64_t(o) + rmin - tmin + ((int64_t(rmax) - rmin) - (int64_t(tmax) - tmin)) / 2);
    };
    Positionner(
        TPoint(nouveau(Origine.X, RXmin, RXmax, t.Xmin, t.Xmax), nouveau(Origine.Y, RYmin, RYmax, t.Ymin, t.Ymax)));
}

void TSymbole::PlacerChampSousChamp1(bool ATraiteInvisible)
{
    // Stacking starts one field-1 height below field 1, and each placed field advances y by its
    // own height.
    int y = AddChk(Champ[1].Pos.Y, Champ[1].Police.Haut);
    for (int i = 2; i <= 8; ++i) {
        TChamp& c = Champ[i];
        // Hidden fields are skipped without taking space unless ATraiteInvisible: field 1 at Y
        // 1000 height 200, field 2 height 150 gives field 2 at 1200 and the next placed one at
        // 1350.
        if (!c.Visible && !ATraiteInvisible)
            continue;
        c.Pos = TPoint(Champ[1].Pos.X, y);
        y = AddChk(y, c.Police.Haut);
    }
}

void TSymbole::PlacerChampDessous()
{
    TTaille t;
    CalculerTaille(t, true);
    // Field 1 goes to the low-X, high-Y corner of the box with pins, and every other field, hidden
    // or not, stacks from there.
    Champ[1].Pos = TPoint(t.Xmin, t.Ymax);
    PlacerChampSousChamp1(true);
}

int TSymbole::DernierChampVisible() const
{
    // Answers the highest visible field index, or 0 when no field is visible.
    for (int i = 8; i >= 1; --i)
        if (Champ[i].Visible)
            return i;
    return 0;
}

void TSymbole::ModifierLocalisation()
{
    TChamp& loc = VueArmoireModif().Localisation;
    // The location field takes field 1's X and alignment, and sits at field 1's Y minus its own
    // font height.
    loc.Pos = TPoint(Champ[1].Pos.X, SubChk(Champ[1].Pos.Y, loc.Police.Haut));
    loc.AlignH = Champ[1].AlignH;
}

// ---- boxes and measures -------------------------------------------------------

void TSymbole::CalculerTaille(TTaille& Taille, bool AAvecBroche) const
{
    // A picture whose far corner lies past the integer range is neither drawn
    // nor picked: it takes no part in the box either.
    TPoint loin;
    const bool image = ImageSVG.Present && !__builtin_add_overflow(ImageSVG.Pos.X, ImageSVG.L, &loin.X)
                       && !__builtin_add_overflow(ImageSVG.Pos.Y, ImageSVG.H, &loin.Y);
    // With nothing drawn and no picture, the box is the origin point widened by 1000 through
    // NormaliserEtAgrandirTaille.
    if (IsVide_Taille(AAvecBroche) && !image) {
        TTaille t(Origine.X, Origine.Y, Origine.X, Origine.Y);
        NormaliserEtAgrandirTaille(t, 1000);
        Taille = t;
        return;
    }
    // With pins the pin box is the start; otherwise TailleVide makes the first union take the
    // first box as it is. Pictograms of LMd and the fields never widen the box.
    TTaille t = AAvecBroche ? TailleBroche() : TailleVide;
    auto unir = [&t](const TTaille& b) { UnionTaille(t, b, t); };
    UnirTailles<TCustomA1A2>(t, LCo);
    UnirTailles<TArc>(t, LAr);
    UnirTailles<TCustomCourbe>(t, LCb);
    UnirTailles<TCustomZone>(t, LZo);
    UnirTailles<TCustomZone>(t, LFs);
    PourChaque<TTexte>(LTe, [&](const TTexte& x) {
        // A text of an alignment other than the three named keeps the start
        // coordinate it is given: its own position.
        TTaille b(x.Pos.X, x.Pos.Y, x.Pos.X, x.Pos.Y);
        x.CalculerTaille(b);
        unir(b);
    });
    if (image) {
        TTaille b;
        TailleDepuisPoints(ImageSVG.Pos, loin, b);
        unir(b);
    }
    Taille = t;
}

bool TSymbole::CalculerTaille_Contour(TTaille& Taille) const
{
    // False with Taille untouched when there is no contour; only the four contour lists count, so
    // background zones and texts are left out.
    if (!HasContour())
        return false;
    TTaille t = TailleVide;
    UnirTailles<TCustomA1A2>(t, LCo);
    UnirTailles<TArc>(t, LAr);
    UnirTailles<TCustomCourbe>(t, LCb);
    UnirTailles<TCustomZone>(t, LZo);
    Taille = t;
    return true;
}

TTaille TSymbole::TailleBroche() const
{
    TTaille t;
    LBr.TailleBroche(t);
    return t;
}

TPoint TSymbole::CentreBroche() const
{
    const TTaille t = TailleBroche();
    // Middle of the pin box, each axis through Milieu.
    return TPoint(Milieu(t.Xmin, t.Xmax), Milieu(t.Ymin, t.Ymax));
}

TTaille TSymbole::TailleArmoire() const
{
    TTaille t;
    // Box without pins; AjouterFondSymbole sizes the background from it.
    CalculerTaille(t, false);
    return t;
}

TPoint TSymbole::Centre() const
{
    TTaille t;
    CalculerTaille(t, true);
    return TPoint(Milieu(t.Xmin, t.Xmax), Milieu(t.Ymin, t.Ymax));
}

int TSymbole::Largeur(bool AAvecBroche) const
{
    TTaille t;
    CalculerTaille(t, AAvecBroche);
    return SubChk(t.Xmax, t.Xmin);
}

TPoint TSymbole::DecalageOrigine(bool AAvecBroche) const
{
    TTaille t;
    CalculerTaille(t, AAvecBroche);
    TPoint d;
    // Offset between the box's minimum corner and the origin, computed by DifferencePoints.
    DifferencePoints(t.Min(), Origine, d);
    return d;
}

int TSymbole::TailleChampX(int AIndex) const
{
    // AIndex is not checked; only the X extent of the rendered text is returned.
    const TChamp& c = Champ[AIndex];
    TPoint t;
    LargeurTextePolice(c.Text, c.Police, t);
    return t.X;
}

QString TSymbole::TexteTaille(TPoint& ADim) const
{
    TTaille t;
    // Without contour, ADim is (-1, -1) and the text is empty.
    if (!CalculerTaille_Contour(t)) {
        ADim = TPoint(-1, -1);
        return QString();
    }
    ADim = TPoint(SubChk(t.Xmax, t.Xmin), SubChk(t.Ymax, t.Ymin));
    // Width and height are divided by 100 before the mm unit: a 2550 by 1200 contour box reads as
    // 25.5 by 12 mm with two decimals asked of ReelEnTexte.
    return ReelEnTexte(2, ADim.X / 100.0) + QStringLiteral(" x ") + ReelEnTexte(2, ADim.Y / 100.0) + QStringLiteral(" ")
           + QStringLiteral("mm");
}

bool TSymbole::IsVide() const
{
    bool vide = true;
    // Empty only when all twelve lists are empty and no picture is present.
    PourChaqueListe([&](const TListObjet& l) { vide = vide && l.IsVide(); });
    return vide && !ImageSVG.Present;
}

bool TSymbole::IsVide_Taille(bool AAvecBroche) const
{
    // Covers only the lists that feed CalculerTaille; pins count only when AAvecBroche.
    return LCo.IsVide() && LAr.IsVide() && LCb.IsVide() && LZo.IsVide() && LFs.IsVide() && LTe.IsVide()
           && (!AAvecBroche || LBr.IsVide());
}

bool TSymbole::HasContour() const
{
    return LCo.IsNotVide() || LAr.IsNotVide() || LCb.IsNotVide() || LZo.IsNotVide();
}

int TSymbole::NbContour() const
{
    // Sum of the four contour lists, the same four HasContour tests.
    return LCo.Count() + LAr.Count() + LCb.Count() + LZo.Count();
}

// ---- graphic edits ------------------------------------------------------------

void TSymbole::ModifierColor(TColor ANewColor, bool Co, bool Ar, bool Cbe, bool Zo, bool TabRefC, bool Te)
{
    // Each flag selects one kind of object; TabRefC sets the table line colour through
    // RefCroiseModif and Te recolours the texts.
    if (Co)
        PourChaque<TContour>(LCo, [&](TContour& c) { c.Color = ANewColor; });
    if (Ar)
        PourChaque<TArc>(LAr, [&](TArc& a) { a.Color = ANewColor; });
    if (Cbe)
        PourChaque<TCustomCourbe>(LCb, [&](TCustomCourbe& c) { c.Color = ANewColor; });
    if (Zo)
        PourChaque<TZoneDessin>(LZo, [&](TZoneDessin& z) { z.Color = ANewColor; });
    if (TabRefC)
        RefCroiseModif().Tableau.Trait.ColorT = ANewColor;
    if (Te)
        LTe.ModifierCouleur(ANewColor);
}

void TSymbole::ModifierColor(TColor ANewColor, bool AvecTexte)
{
    // Every kind is recoloured; with AvecTexte the fonts of the fields, location field, pin names
    // and numbers and table follow.
    ModifierColor(ANewColor, true, true, true, true, true, true);
    if (!AvecTexte)
        return;
    PourChaqueChamp([&](TChamp& c) { c.Police.Color = ANewColor; });
    PourChaque<TBroche>(LBr, [&](TBroche& b) {
        b.PoliceNom.Color = ANewColor;
        b.PoliceNum.Color = ANewColor;
    });
    RefCroiseModif().Tableau.Police.Color = ANewColor;
}

void TSymbole::ModifierWidth(int ANewWidth, bool Co, bool Ar, bool Cb, bool Zo)
{
    // Only the four contour lists; texts and the table keep their width.
    if (Co)
        PourChaque<TContour>(LCo, [&](TContour& c) { c.Width = ANewWidth; });
    if (Ar)
        PourChaque<TArc>(LAr, [&](TArc& a) { a.Width = ANewWidth; });
    if (Cb)
        PourChaque<TCustomCourbe>(LCb, [&](TCustomCourbe& c) { c.Width = ANewWidth; });
    if (Zo)
        PourChaque<TZoneDessin>(LZo, [&](TZoneDessin& z) { z.Width = ANewWidth; });
}

void TSymbole::ModifierContourStyle(TStyloStyle AStyle)
{
    PourChaque<TContour>(LCo, [&](TContour& c) { c.Style = AStyle; });
}

void TSymbole::ModifierArcStyle(TArcStyle AStyle)
{
    PourChaque<TArc>(LAr, [&](TArc& a) { a.Style = AStyle; });
}

void TSymbole::ModifierBezierStyle(TStyloStyle AStyle)
{
    PourChaque<TCustomCourbe>(LCb, [&](TCustomCourbe& c) { c.Style = AStyle; });
}

void TSymbole::ModifierZoneStyle(TBrushStyle AStyle)
{
    PourChaque<TZoneDessin>(LZo, [&](TZoneDessin& z) { z.Style = AStyle; });
}

TColor TSymbole::Couleur() const
{
    // The first object of the first non-empty list in the order LCo, LAr, LCb, LZo decides; a
    // first entry of another type falls through to the next list, and black is the answer when
    // none fits.
    if (const TContour* c = Premier<TContour>(LCo))
        return c->Color;
    if (const TArc* a = Premier<TArc>(LAr))
        return a->Color;
    if (const TCustomCourbe* c = Premier<TCustomCourbe>(LCb))
        return c->Color;
    if (const TZoneDessin* z = Premier<TZoneDessin>(LZo))
        return z->Color;
    return clBlack;
}

TColor TSymbole::CouleurFond() const
{
    // Read from the first background zone, which AjouterFondSymbole inserts at the front; clNone
    // when there is none.
    if (const TZoneDessin* z = Premier<TZoneDessin>(LFs))
        return z->Color;
    return clNone;
}

// ---- background zones ---------------------------------------------------------

void TSymbole::AjouterFondSymbole(TColor AColor)
{
    // Sized from the box without pins, so it covers the drawing and texts but not the pins.
    const TTaille t = TailleArmoire();
    auto z = std::make_unique<TZoneDessin>();
    z->FormeTaille(t);
    z->Color = AColor;
    z->ColorDef = false;
    // Inserted first so CouleurFond reads it; the unique_ptr is released only after Insert has
    // taken the zone.
    LFs.Insert(0, z.get());
    z.release();
}

void TSymbole::TransfererFondSymbole(TZoneDessin* Zo, bool ATous)
{
    // Delete then Add moves the same pointer from LZo to the end of LFs.
    auto transferer = [this](int index) {
        TZoneDessin* z = LZo.Objet<TZoneDessin>(index);
        LZo.Delete(index);
        if (z)
            z->ColorDef = false;
        LFs.Add(z);
    };
    if (ATous) {
        // Walked from the end so deleting index i leaves the indices still to visit unchanged; the
        // zones reach LFs in reverse order.
        for (int i = LZo.Count() - 1; i >= 0; --i)
            transferer(i);
    } else if (Zo) {
        const int index = LZo.IndexOf(Zo);
        if (index >= 0)
            transferer(index);
    }
    // Set even when nothing was moved.
    VueArmoireModif().FondVisible = true;
}

void TSymbole::RetirerFondSymbole(TZoneDessin* Zo)
{
    // A null zone or one absent from LFs moves nothing; the flag is still cleared when LFs is
    // empty.
    const int index = Zo ? LFs.IndexOf(Zo) : -1;
    if (index >= 0) {
        LFs.Delete(index);
        LZo.Add(Zo);
    }
    if (LFs.IsVide())
        VueArmoireModif().FondVisible = false;
}

void TSymbole::SupprimerTousFondSymbole()
{
    // Removes every background zone through Vider without touching FondVisible.
    LFs.Vider();
}

void TSymbole::ModifierCouleurFond(TColor ANewColor)
{
    PourChaque<TZoneDessin>(LFs, [&](TZoneDessin& z) { z.Color = ANewColor; });
}

bool TSymbole::ZoneDuFond(const TZoneDessin* Zo) const
{
    return Zo && LFs.IsDansListe(Zo);
}

// ---- fonts --------------------------------------------------------------------

void TSymbole::AddPolice(QStringList& AListePolice) const
{
    // AjouterSansDoublon keeps each font name once; pins add their own fonts.
    for (const TChamp& c : Champ)
        AjouterSansDoublon(AListePolice, c.Police.Nom);
    AjouterSansDoublon(AListePolice, VueArmoire().Localisation.Police.Nom);
    PourChaque<TBroche>(LBr, [&](const TBroche& b) { b.AddPolice(AListePolice); });
    AjouterSansDoublon(AListePolice, RefCroise().Tableau.Police.Nom);
}

bool TSymbole::RemplacerPoliceAbs(const QString& ANewPolice, QString& AInfo)
{
    AInfo.clear();
    bool remplace = false;
    // A font is replaced only when PoliceNonInstallee says it is missing; AInfo gathers labels,
    // e.g. "+Ch: 3+Loc+Br: A1".
    auto remplacer = [&](TPolice& p, const QString& etiquette) {
        if (!PoliceNonInstallee(p.Nom))
            return;
        p.Nom = ANewPolice;
        AInfo += QStringLiteral("+") + etiquette;
        remplace = true;
    };
    for (int i = 1; i <= 8; ++i)
        remplacer(Champ[i].Police, QStringLiteral("Ch") + QStringLiteral(": ") + QString::number(i));
    // Tested before the lambda so the annex is written through a Modif accessor only when the font
    // is actually missing.
    if (PoliceNonInstallee(VueArmoire().Localisation.Police.Nom))
        remplacer(VueArmoireModif().Localisation.Police, QStringLiteral("Loc"));
    PourChaque<TBroche>(LBr, [&](TBroche& b) {
        if (b.RemplacerPoliceAbs(ANewPolice)) {
            AInfo += QStringLiteral("+") + QStringLiteral("Br") + QStringLiteral(": ") + b.Nom;
            remplace = true;
        }
    });
    if (PoliceNonInstallee(RefCroise().Tableau.Police.Nom))
        remplacer(RefCroiseModif().Tableau.Police, QStringLiteral("Tab RefC"));
    return remplace;
}

void TSymbole::VerifierPoliceAbs() const
{
    // Being const does not stop it from adding to the global ListePoliceAbsente; the table font
    // counts only for a master symbol and the location font only when that field is visible.
    const QString nature = QStringLiteral("Symbole ") + Champ[1].Text;
    for (int i = 1; i <= 8; ++i) {
        const TChamp& c = Champ[i];
        if (PoliceNonInstallee(c.Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(this,
                                                nature + QStringLiteral(": ") + QStringLiteral("Champ")
                                                    + QStringLiteral(" ") + QString::number(i),
                                                c.Text, c.Police.Nom, Folio(), c.Pos);
    }
    PourChaque<TBroche>(LBr, [&](const TBroche& b) {
        const QString broche = QStringLiteral("Broche ") + b.Num + Virgule;
        if (PoliceNonInstallee(b.PoliceNom.Nom))
            ListePoliceAbsente.AddPoliceAbsente(&b, nature, broche + QStringLiteral("Nom"), b.PoliceNom.Nom, Folio(),
                                                b.Pos);
        if (PoliceNonInstallee(b.PoliceNum.Nom))
            ListePoliceAbsente.AddPoliceAbsente(&b, nature, broche + QStringLiteral("Numéro"), b.PoliceNum.Nom, Folio(),
                                                b.Pos);
    });
    PourChaque<TTexte>(LTe, [&](const TTexte& t) {
        if (PoliceNonInstallee(t.Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(&t, nature, QStringLiteral("Texte ") + t.Text[0], t.Police.Nom, Folio(),
                                                t.Pos);
    });
    const TPolice& tableau = RefCroise().Tableau.Police;
    if (IsMaitre() && PoliceNonInstallee(tableau.Nom))
        ListePoliceAbsente.AddPoliceAbsente(this, nature, QStringLiteral("Tableau Références croisées"), tableau.Nom,
                                            Folio(), RefCroise().Tableau.Pos);
    const TChamp& loc = VueArmoire().Localisation;
    if (loc.Visible && PoliceNonInstallee(loc.Police.Nom))
        ListePoliceAbsente.AddPoliceAbsente(this, nature, QStringLiteral("Vue armoire"), loc.Police.Nom, Folio(),
                                            loc.Pos);
}

void TSymbole::ModifierPoliceAncienNomTavernoy()
{
    // Any field font whose name contains "tavernoy" in any case is renamed; the location, pin and
    // table fonts are untouched.
    for (TChamp& c : Champ)
        if (c.Police.Nom.toLower().contains(QStringLiteral("tavernoy")))
            c.Police.Nom = QStringLiteral("Arial ferolane");
}

// ---- cross references and mini drawings ---------------------------------------

void TSymbole::PositionnerRefC()
{
    TTaille t;
    CalculerTaille(t, true);
    // Uses the X of the box centre and the Y maximum of the box with pins; Centre computes that
    // box a second time.
    RefCroiseModif().PositionnerRefC(Centre().X, t.Ymax);
}

void TSymbole::PlacerRefCroiseSousChampVisible()
{
    const int k = DernierChampVisible();
    // With no visible field the table stays where it is.
    if (k != 0)
        RefCroiseModif().PlacerSousChamp(Champ[k].Pos, Champ[k].Police.Haut);
}

void TSymbole::ActualiserRefCPourInfo()
{
    // One scratch symbol reads every slave file in turn; the contacts it
    // hands on stay valid until the next file is read.
    TSymbole esclave;
    LRe.ActualiserRefCPourInfo(OptionDossier.QV_RepSym1, [&esclave](const QString& AChemin, TInfoEsclave& AInfo) {
        // Each file starts from a cleared symbol so nothing carries over from the one read before;
        // the LCt pointer handed on refers to this local symbol, which lives until the method
        // returns.
        esclave.ClearFreeObjet(true);
        esclave.LireFichier(AChemin);
        AInfo.TexteNumBroche = esclave.LBr.TexteNumBroche();
        AInfo.LCt = &esclave.LCt;
        AInfo.Plusieur = esclave.RefCroise().Contact.Plusieur;
    });
}

int TSymbole::NbMiniDessinTexte() const
{
    int n = 0;
    // Counts only pictograms drawn as mdTexte.
    PourChaque<TMiniDessin>(LMd, [&](const TMiniDessin& m) {
        if (m.Dessin == mdTexte)
            ++n;
    });
    return n;
}

void TSymbole::ConvertirMdEnTexte_Un(TMiniDessin* AMd, TColor AColor)
{
    if (!AMd)
        return;
    TPolice police;
    police.Nom = PoliceMiniDessin;
    // The text font takes the pictogram's Y size as its height, PoliceMiniDessin as its name and
    // the given colour.
    police.Haut = AMd->Taille.Y;
    police.Color = AColor;
    auto t = std::make_unique<TTexte>(Folio(), AMd->Pos, AMd->Text, QString(), 0, police);
    // The new text is released only after LTe has taken it.
    LTe.Add(t.get());
    t.release();
    // A pictogram that is not one of this symbol's is converted but left to
    // its owner.
    if (LMd.IsDansListe(AMd))
        LMd.FreeDelete(AMd);
}

void TSymbole::ConvertirMdEnTexte_Tous(TColor AColor)
{
    // Walked from the end because FreeDelete removes entries behind the loop index.
    for (int i = LMd.Count() - 1; i >= 0; --i) {
        TMiniDessin* m = LMd.Objet<TMiniDessin>(i);
        if (m && m->Dessin == mdTexte)
            ConvertirMdEnTexte_Un(m, AColor);
    }
}

// ---- picture ------------------------------------------------------------------

bool TSymbole::HasImageSVGVisible() const
{
    // Present, visible and with an SVG object loaded.
    return ImageSVG.Present && ImageSVG.Visible && ImageSVG.SVG;
}

// ---- product data and version -------------------------------------------------

int TSymbole::NbProduit() const
{
    // Counts complete products; NbProduitSaisi also counts partial ones.
    int n = 0;
    for (const TProduitData& p : ProduitData())
        if (p.State() == psCorrect)
            ++n;
    return n;
}

int TSymbole::NbProduitSaisi() const
{
    int n = 0;
    for (const TProduitData& p : ProduitData())
        if (p.State() != psNonUtilise)
            ++n;
    return n;
}

bool TSymbole::ProduitVide(int AIndex) const
{
    return ProduitData()[AIndex].State() == psNonUtilise;
}

bool TSymbole::ProduitVide() const
{
    return ProduitVide(1) && ProduitVide(2) && ProduitVide(3);
}

bool TSymbole::ProduitClasseValide(int AIndex, const QStringList& AListClasse) const
{
    return AListClasse.contains(ProduitData()[AIndex].Classe, Qt::CaseInsensitive);
}

bool TSymbole::ProduitClasseValide(const QStringList& AListClasse) const
{
    // Checks indices 1 to the number of entered products, class names compared case-insensitively;
    // with no entered product the answer is true.
    const int n = NbProduitSaisi();
    for (int i = 1; i <= n; ++i)
        if (!ProduitClasseValide(i, AListClasse))
            return false;
    return true;
}

QString TSymbole::TexteProduitData(int AIndex) const
{
    // Index 0 joins the three texts with " / "; an index IndexValide refuses gives an empty text.
    if (AIndex == 0)
        return TexteProduitData(1) + QStringLiteral(" / ") + TexteProduitData(2) + QStringLiteral(" / ")
               + TexteProduitData(3);
    if (!TTableauUn<TProduitData, 3>::IndexValide(AIndex))
        return QString();
    const TProduitData& p = ProduitData()[AIndex];
    QString t = QStringLiteral("Produit ") + QString::number(AIndex) + QStringLiteral(": ");
    // E.g. "Produit 2: Non complet" when only one of class and code is set.
    switch (p.State()) {
    case psCorrect:
        return t + p.Classe + Virgule + p.Code;
    case psNonUtilise:
        return t + QStringLiteral("Non utilisé");
    case psNonComplet:
        return t + QStringLiteral("Non complet");
    }
    return t;
}

void TSymbole::Version_MAJ(const QString& ALibrairie, int AVersion)
{
    // Keeps the other version fields, stamps the current software version and records the library
    // name and version; SetVersion writes only on change.
    TVersionSymbole v = Version();
    v.Exe_majeur = VersionLogiciel.Haute;
    v.Exe_mineur = VersionLogiciel.Basse;
    v.Lib_nom = ALibrairie;
    v.Lib_version = AVersion;
    SetVersion(v);
}

QString TSymbole::TexteVersion() const
{
    const TVersionSymbole& v = Version();
    // Gives "BZ major.minor, library: version".
    return QStringLiteral("BZ ") + QString::number(v.Exe_majeur) + QStringLiteral(".") + QString::number(v.Exe_mineur)
           + Virgule + v.Lib_nom + QStringLiteral(": ") + QString::number(v.Lib_version);
}

// ---- cabinet view -------------------------------------------------------------

void TSymbole::ArmoireRectangle(int AX_100mm, int AY_100mm)
{
    // InitChamp resets fields and annex but not the lists, so contours already present remain.
    InitChamp();
    // The fifth corner repeats the first so that coins[i + 1] closes the rectangle from the fourth
    // corner.
    const TPoint coins[5] = {TPoint(0, 0), TPoint(0, AY_100mm), TPoint(AX_100mm, AY_100mm), TPoint(AX_100mm, 0),
                             TPoint(0, 0)};
    for (int i = 0; i < 4; ++i) {
        auto c = std::make_unique<TContour>(coins[i], coins[i + 1]);
        LCo.Add(c.get());
        c.release();
    }
    // The origin is set from the contours before the background is added from the box.
    ArmoireOrigine();
    AjouterFondSymbole(clSilver);
    Champ[1].Pos = TPoint(AX_100mm / 2, AY_100mm / 2);
    PlacerChampSousChamp1(true);
    ModifierColor(clBlack, true, true, true, true, true, false);
}

void TSymbole::ArmoireOrigine()
{
    TTaille t;
    if (CalculerTaille_Contour(t))
        Origine = TPoint(t.Xmin, int((int64_t(t.Ymax) - t.Ymin) / 2));
}

// ---- library file and names ---------------------------------------------------

void TSymbole::AffecterPathName(const QString& FullPathName)
{
    QString dossier = ExtraireDossier(FullPathName);
    // Backslashes become slashes so Champs splits both separators alike; only the last part of the
    // folder path is kept.
    dossier.replace(u'\\', u'/');
    const QStringList parties = Champs(dossier, u'/');
    Divers.Fichier.Dossier = parties.isEmpty() ? QString() : parties.last();
    Divers.Fichier.Fichier = NomSansExtension(ExtraireNomFichier(FullPathName));
}

QString TSymbole::PathName() const
{
    // Joined with a backslash whatever the platform.
    return Divers.Fichier.Dossier + u'\\' + Divers.Fichier.Fichier;
}

bool TSymbole::IsPrisEnCompte() const
{
    // Counts only when field 1 has a text and is visible.
    return !Champ[1].Text.isEmpty() && Champ[1].Visible;
}

// ---- information texts --------------------------------------------------------

QString TSymbole::TexteInfo_sansGNF(int ACode) const
{
    const QString& n1 = Champ[1].Text;
    const QString& n2 = Champ[2].Text;
    const QString& f = Divers.Fichier.Fichier;
    const QString code0 = n1 + Virgule + n2;
    const QString folio = TexteFolio(Folio(), 1);
    // Without objects in either list the counts are left out; otherwise they follow code0 in
    // brackets.
    auto compteurs = [&](const TListObjet& l1, const QString& t1, const TListObjet& l2, const QString& t2) {
        if (l1.IsVide() && l2.IsVide())
            return code0;
        return code0 + QStringLiteral("   ") + QStringLiteral("[ ") + TexteEtNombre(l1.Count(), t1)
               + QStringLiteral(" ") + TexteEtNombre(l2.Count(), t2) + QStringLiteral(" ]");
    };
    switch (ACode) {
    case 0:
        return code0;
    case 1:
        return code0 + QStringLiteral(" ") + QStringLiteral("(") + folio + QStringLiteral(")");
    case 2:
        return compteurs(LRe, QStringLiteral("Symbole lié"), LCt, QStringLiteral("Contact"));
    case 3:
        return compteurs(LPo, QStringLiteral("Porte"), LWi, QStringLiteral("Param. Ostrune"));
    case 4:
        return n1;
    case 5:
        return n1 + QStringLiteral(" - ") + f;
    case 6:
        return code0 + QStringLiteral(" ") + QStringLiteral("( ") + f + QStringLiteral(" )");
    case 7:
        return QStringLiteral("Symbole ") + n1 + QStringLiteral(" ") + QStringLiteral("( ") + f + QStringLiteral(" )");
    case 8:
        // Codes 8 and 9 give the folio, name and file; code 8 adds a master or slave tag when one
        // applies; unknown codes give an empty text.
        if (IsMaitre())
            return folio + QStringLiteral(": ") + n1 + Virgule + f + QStringLiteral(" ") + QStringLiteral("[")
                   + QStringLiteral("maître") + QStringLiteral("]");
        if (IsEsclave())
            return folio + QStringLiteral(": ") + n1 + Virgule + f + QStringLiteral(" ") + QStringLiteral("[")
                   + QStringLiteral("esclave") + QStringLiteral("]");
        return folio + QStringLiteral(": ") + n1 + Virgule + f;
    case 9:
        return folio + QStringLiteral(": ") + n1 + Virgule + f;
    default:
        return QString();
    }
}

QString TSymbole::TexteChamp(int AIndex) const
{
    // AIndex is not checked.
    const TChamp& c = Champ[AIndex];
    return c.Text + Virgule + QStringLiteral("Pos.") + QStringLiteral("=") + PointEnTexteCrochets(c.Pos) + Virgule
           + QStringLiteral("Vis.") + QStringLiteral("=") + BooleenEnTexte(c.Visible, 1) + Virgule
           + DescriptionPolice(c.Police);
}

QString TSymbole::TexteInfo_MEF() const
{
    // Each field's font follows on its own line after a carriage return.
    QString t = QStringLiteral("Police des 8 champs: ") + u'\r';
    for (int i = 1; i <= 8; ++i)
        t += u'\r' + QStringLiteral("Champ") + QStringLiteral(" ") + QString::number(i) + QStringLiteral(": ")
             + TextePolice(Champ[i].Police);
    return t;
}

QString TSymbole::TexteDivers() const
{
    const QString egal = QStringLiteral("=");
    // The price is divided by 100 with integer truncation: 1299 shows as 12.
    return PathName() + Virgule + QStringLiteral("Prix") + egal + QString::number(Divers.Prix / 100) + Virgule
           + Divers.Commentaire + Virgule + Divers.Designator + Virgule + QStringLiteral("Aff. n° Br.") + egal
           + BooleenEnTexte(Divers.AfficherNumeroBroche, 3) + Virgule + QStringLiteral("Aff. nom Br.") + egal
           + BooleenEnTexte(Divers.AfficherNomBroche, 3) + Virgule + QStringLiteral("Aff. Alim.") + egal
           + BooleenEnTexte(Divers.AfficherAlim, 3) + Virgule + QStringLiteral("Taille") + egal
           + QString::number(Divers.Taille) + Virgule + QStringLiteral("Orient.") + egal
           + QString::number(Divers.Orientation);
}

QString TSymbole::TexteSpecial() const
{
    return QStringLiteral("Spécial: ") + TexteTypeSpecial(Divers.Special);
}
