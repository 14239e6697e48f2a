/*
 * Implements the list of placed symbols. Its queries and edits walk every entry in list order and
 * skip null entries. Removals mark a keep flag per entry, walking from the end, then call
 * Compacter once, so the list is rebuilt in a single pass and no symbol is freed. Sorting by name
 * computes a permutation from the name pointers and applies it to FItems; the sorts by sheet and
 * by pin count go through Sort with a three-way comparator that puts null or non-symbol entries
 * first. CouperFilSiSymbole collects the pins lying on a straight wire and builds new wire pieces
 * between them, leaving F and this list unchanged.
 */
#include "schematic/listsym.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/geometrie.h"
#include "foundation/nombres.h"
#include "foundation/police.h"
#include "foundation/textes.h"
#include "schematic/contextereseau.h"
#include "schematic/filbus.h"
#include "schematic/symbole.h"
#include "schematic/trinoms.h"

#include <QSet>

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

/// The entry as a symbol, null for a null entry or another kind of object.
const TSymbole* SymboleOuNul(const TAncetre* A)
{
    // The exact type first: a list of 150,000 symbols pays a full
    // dynamic_cast per entry otherwise.
    if (A && typeid(*A) == typeid(TSymbole))
        return static_cast<const TSymbole*>(A);
    // Falls back to dynamic_cast for derived types, giving null for any other kind of object.
    return dynamic_cast<const TSymbole*>(A);
}

/// Null entries sort before the symbols.
template <class Cle>
int ComparerSymboles(const TAncetre* A, const TAncetre* B, Cle cle)
{
    const TSymbole* sa = SymboleOuNul(A);
    const TSymbole* sb = SymboleOuNul(B);
    // Returns -1 when only A is null, 1 when only B is null, and 0 when both are. For example, a
    // null A and a set B give 0 - 1 = -1, so A sorts first.
    if (!sa || !sb)
        return (sa ? 1 : 0) - (sb ? 1 : 0);
    return cle(*sa, *sb);
}

/// Adds the key; false when the set held it already.
bool Inserer(QSet<QString>& AEnsemble, const QString& ACle)
{
    const qsizetype avant = AEnsemble.size();
    AEnsemble.insert(ACle);
    // The size grows only when the key was new, which spares a separate lookup.
    return AEnsemble.size() != avant;
}

int Comparer(int a, int b)
{
    // A three-way comparison without subtraction, so extreme values cannot overflow as a - b
    // could.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// ---- access and sheets ----------------------------------------------------------

TSymbole* TListSym::GetSymbole(int Index) const
{
    return Objet<TSymbole>(Index);
}

void TListSym::SetSymbole(int Index, TSymbole* S)
{
    SetItems(Index, S);
}

void TListSym::ChangerDeFolio(int AOldFolio, int ANewFolio)
{
    // Each symbol moves through SetFolio so that its texts go with it.
    for (int i = 0; i < Count(); ++i)
        if (TSymbole* s = GetSymbole(i); s && s->GetFolio() == AOldFolio)
            s->SetFolio(ANewFolio);
}

void TListSym::ChangerTousDeFolio(int ANewFolio)
{
    for (int i = 0; i < Count(); ++i)
        if (TSymbole* s = GetSymbole(i))
            s->SetFolio(ANewFolio);
}

// ---- names, values and fields -----------------------------------------------------

bool TListSym::NomExiste(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->Champ[1].Text == Name)
            return true;
    return false;
}

void TListSym::CreerListeChamp(int Index, const QString& Champ, TListObjet& LResult) const
{
    // The index is checked before Clear, which is why LResult is untouched on error.
    if (!TTableauUn<TChamp, 8>::IndexValide(Index))
        throw ERangeError();
    LResult.Clear();
    for (int i = 0; i < Count(); ++i)
        if (TSymbole* s = GetSymbole(i); s && s->Champ[Index].Text == Champ)
            LResult.Add(s);
}

bool TListSym::PorteLibre(int PorteActive) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->Divers.PorteActive == PorteActive)
            return false;
    return true;
}

bool TListSym::ChangerTailleOK() const
{
    for (int i = 0; i < Count(); ++i) {
        const TSymbole* s = GetSymbole(i);
        // Null entries do not fail the check.
        if (s && s->Divers.Taille != 2 && s->Divers.Taille != 4 && s->Divers.Taille != 8)
            return false;
    }
    return true;
}

void TListSym::CopierEmpreinte(const TSymbole& ASy)
{
    // Copied first: ASy may itself be in the list.
    const QString fichier = ASy.Divers.Fichier.Fichier;
    const QString empreinte = ASy.Champ[3].Text;
    // The file names are compared exactly, case included.
    for (int i = 0; i < Count(); ++i)
        if (TSymbole* s = GetSymbole(i); s && s->Divers.Fichier.Fichier == fichier)
            s->Champ[3].Text = empreinte;
}

void TListSym::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListSym& LResultS)
{
    for (int i = 0; i < Count(); ++i) {
        TSymbole* s = GetSymbole(i);
        if (!s)
            continue;
        // The two links are tested separately, so a symbol whose two links both match is appended
        // twice.
        if (ComparerTextes(s->LienExterne().Fichier1, OldFileName, true)) {
            s->LienExterneModif().Fichier1 = NewFileName;
            LResultS.Add(s);
        }
        if (ComparerTextes(s->LienExterne().Fichier2, OldFileName, true)) {
            s->LienExterneModif().Fichier2 = NewFileName;
            LResultS.Add(s);
        }
    }
}

void TListSym::MasquerChampVide()
{
    for (int i = 0; i < Count(); ++i)
        if (TSymbole* s = GetSymbole(i))
            s->MasquerChampVide();
}

void TListSym::SupprimerNomDuplique()
{
    SupprimerNomDuplique(RapportProgramme());
}

void TListSym::SupprimerNomDuplique(IRapport& ARapport)
{
    // The key is the upper-case name, the comparison SameText makes.
    QSet<QString> noms;
    // Walking from the end inserts the last symbol of a name first, so it is the earlier ones that
    // get marked. For [R1, r1, R2]: R2 and then "R1" (from r1) are kept, while R1 at index 0 is
    // taken out and reports "( Doublon: R1 )". Reports come out in reverse list order.
    std::vector<bool> garder(FItems.size(), true);
    for (int i = Count() - 1; i >= 0; --i) {
        const TSymbole* s = GetSymbole(i);
        if (!s)
            continue;
        const QString& nom = s->Champ[1].Text;
        if (!Inserer(noms, nom.toUpper())) {
            ARapport.Texte(QStringLiteral("( Doublon: ") + nom + QStringLiteral(" )"), clBlack, 0);
            garder[size_t(i)] = false;
        }
    }
    Compacter(garder);
}

void TListSym::Filtrer(const QString& AFiltre, bool ANom, bool AValeur)
{
    const QString filtre = AFiltre.toLower();
    auto contient = [&filtre](const TChamp& c) { return c.Visible && c.Text.toLower().contains(filtre); };
    std::vector<bool> garder(FItems.size(), true);
    for (int i = Count() - 1; i >= 0; --i) {
        const TSymbole* s = GetSymbole(i);
        // A null entry keeps its flag, so it stays in the list. A symbol is kept when either
        // enabled test matches a visible field.
        if (s && !(ANom && contient(s->Champ[1])) && !(AValeur && contient(s->Champ[2])))
            garder[size_t(i)] = false;
    }
    Compacter(garder);
}

void TListSym::Compacter(const std::vector<bool>& AGarder)
{
    // One pass, so that taking out many symbols stays linear.
    size_t n = 0;
    // AGarder must be as long as FItems. Since n never exceeds i, moving an entry forward never
    // overwrites one not yet read.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AGarder[i])
            FItems[n++] = FItems[i];
    FItems.resize(n);
}

void TListSym::TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha)
{
    // Wraps Sort with a comparator that routes null and non-symbol entries through
    // ComparerSymboles before calling the key.
    auto trier = [this](auto cle) {
        Sort([cle](const TAncetre* a, const TAncetre* b) { return ComparerSymboles(a, b, cle); });
    };
    switch (ACode) {
    case 1: {
        // The names reduced to small keys once: a sort of 150,000 symbols
        // then compares integers rather than strings spread over the heap.
        std::vector<const QString*> noms;
        noms.reserve(FItems.size());
        for (size_t i = 0; i < FItems.size(); ++i) {
            // The symbols lie apart on the heap: asking ahead hides the waits.
            if (i + 8 < FItems.size())
                __builtin_prefetch(FItems[i + 8]);
            const TSymbole* s = SymboleOuNul(FItems[i]);
            noms.push_back(s ? &s->Champ[1].Text : nullptr);
        }
        // ordre[i] is taken as the old index of the entry that goes to position i. The copy avant
        // is needed because FItems is overwritten while it is still being read by those old
        // indices.
        const std::vector<int> ordre = OrdreNomsTri(noms, ATriAlpha);
        const std::vector<TAncetre*> avant = FItems;
        for (size_t i = 0; i < ordre.size(); ++i)
            FItems[i] = avant[size_t(ordre[i])];
        break;
    }
    case 2:
        trier([](const TSymbole& a, const TSymbole& b) { return Comparer(a.Folio(), b.Folio()); });
        break;
    case 3:
        trier([](const TSymbole& a, const TSymbole& b) { return Comparer(a.LBr.Count(), b.LBr.Count()); });
        break;
    default:
        break;
    }
}

// ---- supplies and technologies ---------------------------------------------------

bool TListSym::HasMasse() const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->IsAlimGND())
            return true;
    return false;
}

bool TListSym::HasAlimCMOS() const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->IsAlimCMOS())
            return true;
    return false;
}

TSymbole* TListSym::TensionAlimCMOS(double& Tension) const
{
    // Holds the last CMOS supply whose text did not read; every readable one overwrites Tension,
    // so the last value read wins.
    TSymbole* illisible = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TSymbole* s = GetSymbole(i);
        if (!s || !s->IsAlimCMOS())
            continue;
        double v = 0.0;
        if (TryStrToFloat(GarderCaracteresNumeriques(s->Champ[2].Text), v))
            Tension = v;
        else
            illisible = s;
    }
    return illisible;
}

bool TListSym::HasSymboleCMOS() const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->LBr.Technologie() == cmos)
            return true;
    return false;
}

bool TListSym::HasSymboleAnalogique() const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->LBr.IsAnalogique())
            return true;
    return false;
}

// ---- pins -------------------------------------------------------------------------

TSymbole* TListSym::SymboleBroche(const TBroche* B, QString& AInfo) const
{
    // A null B skips the search and gets the error text.
    if (B) {
        for (int i = 0; i < Count(); ++i) {
            TSymbole* s = GetSymbole(i);
            if (!s || !s->LBr.BrocheExiste(B))
                continue;
            // The first symbol in list order whose pin list holds B is chosen.
            AInfo = QStringLiteral("Broche ") + B->Num + QStringLiteral(" de ") + s->Champ[1].Text;
            if (s->Champ[2].Visible)
                AInfo += QStringLiteral(" ( ") + s->Champ[2].Text + QStringLiteral(" )");
            return s;
        }
    }
    AInfo = QStringLiteral("Erreur: Symbole [Non défini]");
    return nullptr;
}

void TListSym::InitNoeudBroche()
{
    for (int i = 0; i < Count(); ++i)
        if (TSymbole* s = GetSymbole(i))
            // Only a pin that holds a node is written to.
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (TBroche* b = s->LBr.Broche(k); b && !b->Noeud.isNull())
                    b->Noeud = QString();
}

int TListSym::NombreDeBrocheAuPoint(TPoint Pg, int Fe) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TSymbole* s = GetSymbole(i);
        if (!s || s->GetFolio() != Fe)
            continue;
        for (int j = 0; j < s->LBr.Count(); ++j)
            if (const TBroche* b = s->LBr.Broche(j); b && b->Pos == Pg && s->BrocheVisible(*b))
                ++n;
    }
    return n;
}

int TListSym::NbBrocheRelierAuFil(const TFilBus& AF) const
{
    // Both ends are counted on AF's sheet, so a pin at each end gives 2.
    return NombreDeBrocheAuPoint(AF.A1, AF.GetFolio()) + NombreDeBrocheAuPoint(AF.A2, AF.GetFolio());
}

bool TListSym::PointSurBroche(TPoint Pg) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TSymbole* s = GetSymbole(i); s && s->PointSur(Pg))
            return true;
    return false;
}

bool TListSym::JuxtaSymbole(const TSymbole& S) const
{
    // For each visible pin of S, every symbol of the list is scanned, and the search returns at
    // the first shared position.
    for (int p = 0; p < S.LBr.Count(); ++p) {
        const TBroche* bp = S.LBr.Broche(p);
        if (!bp || !S.BrocheVisible(*bp))
            continue;
        for (int i = 0; i < Count(); ++i) {
            const TSymbole* s = GetSymbole(i);
            // S itself is skipped by address, so its own pins never match themselves.
            if (!s || s == &S || s->GetFolio() != S.GetFolio())
                continue;
            for (int q = 0; q < s->LBr.Count(); ++q)
                if (const TBroche* bq = s->LBr.Broche(q); bq && bq->Pos == bp->Pos && s->BrocheVisible(*bq))
                    return true;
        }
    }
    return false;
}

bool TListSym::JuxtaBloc(const TListObjet& ListBloc) const
{
    for (const TAncetre* o : ListBloc)
        if (const TSymbole* s = SymboleOuNul(o); s && JuxtaSymbole(*s))
            return true;
    return false;
}

void TListSym::CouperFilSiSymbole(const TFilBus& F, const TListFBu& /*ListF*/, TListFBu& LResultF,
                                  TListObjet& LResultS) const
{
    const TOrientationHV orientation = F.Orientation();
    // A wire that is neither horizontal nor vertical produces nothing, and LResultS stays
    // untouched.
    if (orientation == niHniV)
        return;
    const bool hori = orientation == Hori;

    // The pins that face along F and lie on it; the list only references them.
    TListBro broches;
    for (int i = 0; i < Count(); ++i) {
        TSymbole* s = GetSymbole(i);
        if (!s || s->GetFolio() != F.GetFolio())
            continue;
        bool trouve = false;
        for (int j = 0; j < s->LBr.Count(); ++j) {
            TBroche* b = s->LBr.Broche(j);
            if (!b)
                continue;
            // A pin counts only when it lies on F and faces along F's axis.
            const bool surF = hori ? (b->Sens == droite || b->Sens == gauche)
                                         && PointSurSegmentHorizontal(b->Pos, F.A1, F.A2)
                                   : (b->Sens == haut || b->Sens == bas) && PointSurSegmentVertical(b->Pos, F.A1, F.A2);
            if (surF) {
                broches.Add(b);
                trouve = true;
            }
        }
        if (trouve)
            LResultS.Add(s);
    }
    // With fewer than two pins, or all facing one way, no pieces are made; LResultS is already
    // filled by then.
    if (broches.Count() < 2 || broches.TouteMemeSens())
        return;

    // A pin facing the start of F (gauche, haut) is joined to F's start, one
    // facing its end (droite, bas) to F's end, and two pins facing each other
    // to one another; the stretches inside a symbol get no wire.
    const TSens versDebut = hori ? gauche : haut;
    const TSens versFin = hori ? droite : bas;
    TPoint debut, fin;
    if (hori) {
        broches.ClasserDeGaucheADroite();
        debut = TPoint(std::min(F.A1.X, F.A2.X), F.A1.Y);
        fin = TPoint(std::max(F.A1.X, F.A2.X), F.A1.Y);
    } else {
        broches.ClasserDeBasEnHaut();
        debut = TPoint(F.A1.X, std::min(F.A1.Y, F.A2.Y));
        fin = TPoint(F.A1.X, std::max(F.A1.Y, F.A2.Y));
    }
    auto nouveauFil = [&](TPoint A1, TPoint A2) { LResultF.Add(new TFilBus(A1, A2, fil, F.GetFolio())); };

    const TBroche* premiere = broches.Broche(0);
    // Horizontal F from x=0 to x=100, with a symbol's pins at x=20 facing gauche and x=80 facing
    // droite, gives pieces 0–20 and 100–80. No piece is made between 20 and 80, since that pair
    // does not face each other.
    if (premiere->Sens == versDebut)
        nouveauFil(debut, premiere->Pos);
    for (int k = 0; k + 1 < broches.Count(); ++k) {
        const TBroche* b1 = broches.Broche(k);
        const TBroche* b2 = broches.Broche(k + 1);
        // Only a droite pin followed by a gauche pin (or bas then haut) face each other across a
        // gap between symbols.
        if (b1->Sens == versFin && b2->Sens == versDebut)
            nouveauFil(b1->Pos, b2->Pos);
    }
    const TBroche* derniere = broches.Broche(broches.Count() - 1);
    if (derniere->Sens == versFin)
        nouveauFil(fin, derniere->Pos);
}
