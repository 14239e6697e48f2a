/*
 * Builds bus entries from their two ends, from a record line or as copies, and edits them so that
 * Sens stays consistent with the ends; the bend and the 45-degree last stretch both come from the
 * offset Taille x 50. Repeter compares the previous entry with the new one to derive the steps for
 * placing further entries. TDeleteE copies give the target its own entry in ECopie, so the copy's
 * E stays valid after the source record is freed. TListEntB searches walk the list in order, skip
 * null entries, and match by sheet, position or exact name.
 */
#include "schematic/entrebus.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/textes.h"
#include "model/champsligne.h"
#include "model/texte.h"
#include "schematic/broche.h"
#include "schematic/symbole.h"

namespace {

// The font for entries built from two ends, unlike the folio constructor, which takes
// PoliceDefaut.
TPolice PoliceEntreBus()
{
    TPolice p;
    p.Nom = QStringLiteral("Arial");
    p.Haut = 300;
    p.Angle = 0;
    p.Color = clBlack;
    p.Style = 0;
    return p;
}

}  // namespace

TEntreBus::TEntreBus(int AFolio) : TAvecFolio(AFolio), Police(PoliceDefaut)
{
}

TEntreBus::TEntreBus(TPoint AA1, TPoint AA2, const QString& AText, int ATaille)
    : A1(AA1), A2(AA2), Text(AText), Taille(ATaille), Police(PoliceEntreBus())
{
    // A difference in Y decides before X: A1 (0,0) and A2 (100,200) give bas, while A1 (0,0) and
    // A2 (-50,0) give gauche.
    if (A1.Y != A2.Y)
        Sens = A1.Y < A2.Y ? bas : haut;
    else
        Sens = A1.X < A2.X ? droite : gauche;
}

TEntreBus::TEntreBus(const QString& LigneFichier)
{
    // Fields 0 to 7 are fixed and the font starts at field 8; the trailing 0 that EcrireFichier
    // writes is not read back.
    const TListeChamps f = ChampsLigne(LigneFichier);
    A1 = TPoint(f.Entier(0), f.Entier(1));
    A2 = TPoint(f.Entier(2), f.Entier(3));
    Text = f[4];
    Sens = TSens(f.Entier(5));
    SetFolio(f.Entier(6));
    Taille = f.Entier(7);
    Police = LirePoliceChamps(f, 8);
}

void TEntreBus::Assign(const TAncetre& Source)
{
    // The folio is copied by the base Assign.
    const TEntreBus& s = TranstypageVerifie<TEntreBus>(Source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Text = s.Text;
    Sens = s.Sens;
    Police = s.Police;
    Taille = s.Taille;
}

TEntreBus* TEntreBus::Dupliquer() const
{
    TEntreBus* e = new TEntreBus(GetFolio());
    e->Assign(*this);
    return e;
}

void TEntreBus::Agrandir(double Coef, bool Plus, TDirHV /*AdirHV*/)
{
    // Taille is not scaled, so the bend keeps its absolute distance from the bus.
    EchellePoint(A1, Plus, Coef);
    EchellePoint(A2, Plus, Coef);
    EchelleCoordonnee(Police.Haut, Plus, Coef);
}

bool TEntreBus::DansRectangle(TPoint /*AA1*/, TPoint /*AA2*/) const
{
    return false;
}

void TEntreBus::Deplacer(TPoint Dep)
{
    AjouterPoint(A1, Dep);
    AjouterPoint(A2, Dep);
}

void TEntreBus::Miroir2D(TPoint /*Paxe*/, bool /*Hori*/)
{
}

void TEntreBus::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(A1, Paxe, Angle);
    TournerPoint(A2, Paxe, Angle);
    // Sens always advances one quarter turn; a stored value outside the four directions is kept as
    // it is.
    switch (Sens) {
    case haut:
        Sens = droite;
        break;
    case droite:
        Sens = bas;
        break;
    case bas:
        Sens = gauche;
        break;
    case gauche:
        Sens = haut;
        break;
    default:
        break;
    }
}

void TEntreBus::AssignCarac(const TEntreBus& Source)
{
    Police = Source.Police;
    Taille = Source.Taille;
}

void TEntreBus::AjusterA2()
{
    // With Taille 2, d is 100; for haut with A2.X equal to A1.X, A2.X becomes A1.X+100, and the
    // stretch from the bend (A1.X, A2.Y+100) to A2 then lies at 45 degrees.
    const int d = MulChk(Taille, 50);
    switch (Sens) {
    case haut:
        A2.X = AddChk(A2.X, d);
        break;
    case bas:
        A2.X = SubChk(A2.X, d);
        break;
    case droite:
        A2.Y = AddChk(A2.Y, d);
        break;
    case gauche:
        A2.Y = SubChk(A2.Y, d);
        break;
    default:
        break;
    }
}

void TEntreBus::AjusterOrientationPolice()
{
    if (Sens == haut || Sens == bas)
        Police.Angle = 90;
    else if (Sens == droite || Sens == gauche)
        Police.Angle = 0;
}

TPoint TEntreBus::PointCoude() const
{
    const int d = MulChk(Taille, 50);
    // For haut, A1 (0,500), A2 (100,0) and Taille 2 give the bend (0,100), on A1's column and 100
    // short of the bus.
    switch (Sens) {
    case haut:
        return TPoint(A1.X, AddChk(A2.Y, d));
    case bas:
        return TPoint(A1.X, SubChk(A2.Y, d));
    case droite:
        return TPoint(SubChk(A2.X, d), A1.Y);
    case gauche:
        return TPoint(AddChk(A2.X, d), A1.Y);
    default:
        // An entry without a direction has no bend: it runs straight.
        return A2;
    }
}

void TEntreBus::DeplacerA1(TPoint Dep)
{
    // For haut with Dep (30,40), both ends shift X by 30 along the bus, then A1.Y alone moves by
    // 40.
    if (Sens == haut || Sens == bas) {
        Deplacer(TPoint(Dep.X, 0));
        A1.Y = AddChk(A1.Y, Dep.Y);
    } else if (Sens == droite || Sens == gauche) {
        Deplacer(TPoint(0, Dep.Y));
        A1.X = AddChk(A1.X, Dep.X);
    }
}

void TEntreBus::DeplacerA2(TPoint Dep)
{
    // An entry whose Sens is outside the four directions does not move.
    if (Sens == haut || Sens == bas)
        A2.Y = AddChk(A2.Y, Dep.Y);
    else if (Sens == droite || Sens == gauche)
        A2.X = AddChk(A2.X, Dep.X);
}

void TEntreBus::CalculerTaille(TTaille& ATaille) const
{
    TailleDepuisPoints(A1, A2, ATaille);
}

QString TEntreBus::EcrireFichier() const
{
    // The final ChampEntier(0) fills the last field of the record, which the reading constructor
    // ignores.
    return PointEnTexte(A1) + PointEnTexte(A2) + ChampTexteSur(Text) + ChampEntier(Sens) + ChampEntier(GetFolio())
           + ChampEntier(Taille) + PoliceEnTexteSur(Police) + ChampEntier(0);
}

QString TEntreBus::TexteInfo() const
{
    return TexteFolio(GetFolio(), 2) + QStringLiteral(", Pos=") + PointEnTexteCrochets(A1) + PointEnTexteCrochets(A2)
           + QStringLiteral(", Text=") + Text + QStringLiteral(", Taille=") + QString::number(Taille)
           + QStringLiteral(", Sens=") + QString::number(int(Sens)) + QStringLiteral(", ") + DescriptionPolice(Police);
}

bool TEntreBus::Repeter(const TEntreBus& New, TRepeatEn& Reb) const
{
    if (New.Sens != Sens || New.Taille != Taille)
        return false;
    Reb.Sens = Sens;
    const bool vertical = Sens == haut || Sens == bas;
    const bool horizontal = Sens == droite || Sens == gauche;
    // A horizontal Sens means a vertical bus, so the entries must share A1.X; for example D0 at
    // (0,100) and then D1 at (0,200), both droite, give IncV 1, IncY 100 and Ini 1.
    if ((horizontal && New.A1.X != A1.X) || (vertical && New.A1.Y != A1.Y))
        return false;
    // Both names must split into a prefix and a number, and the prefixes must be equal.
    QString prefixe, prefixeNew;
    int numero = 0, numeroNew = 0;
    if (!SeparerNomNumero(Text, prefixe, numero) || !SeparerNomNumero(New.Text, prefixeNew, numeroNew)
        || prefixe != prefixeNew)
        return false;
    Reb.Taille = New.Taille;
    Reb.Fixe = prefixeNew;
    Reb.IncV = SubChk(numeroNew, numero);
    Reb.Ctr = 0;
    Reb.Ini = numeroNew;
    if (vertical) {
        Reb.IncX = SubChk(New.A1.X, A1.X);
        Reb.IncY = 0;
    } else if (horizontal) {
        Reb.IncX = 0;
        Reb.IncY = SubChk(New.A1.Y, A1.Y);
    }
    return true;
}

// ---- TDeleteE -----------------------------------------------------------------

TDeleteE::~TDeleteE() = default;

void TDeleteE::DupliquerDans(TDeleteE& Cible) const
{
    // A null E yields a null copy, which leaves the target with a null E and nothing owned.
    std::unique_ptr<TEntreBus> copie(E ? E->Dupliquer() : nullptr);
    Cible.ECopie = std::move(copie);
    Cible.E = Cible.ECopie.get();
    Cible.AutoConnect = AutoConnect;
}

TDeleteE* TDeleteE::Dupliquer() const
{
    // E stays null until DupliquerDans points it at the record's own copy.
    TDeleteE* r = new TDeleteE(AutoConnect, nullptr);
    DupliquerDans(*r);
    return r;
}

// ---- TListEntB ----------------------------------------------------------------

void TListEntB::ChercherEntreBusSurSymbole(const TSymbole& S, TListObjet& LResult) const
{
    // An entry matches when it lies on S's sheet and S.PointSur accepts its A1 end.
    for (int i = 0; i < Count(); ++i) {
        TEntreBus* e = EntreBus(i);
        if (e && e->GetFolio() == S.GetFolio() && S.PointSur(e->A1))
            LResult.Add(e);
    }
}

TEntreBus* TListEntB::BrocheToEntreBus(const TBroche& B, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        TEntreBus* e = EntreBus(i);
        if (e && e->GetFolio() == Fe && e->A1 == B.Pos)
            return e;
    }
    return nullptr;
}

int TListEntB::NombreEntreBusDeMemeNom(const TEntreBus& E) const
{
    return NombreEntreBusDeNom(E.Text);
}

int TListEntB::NombreEntreBusDeNom(const QString& ANom) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TEntreBus* e = EntreBus(i);
        if (e && e->Text == ANom)
            ++n;
    }
    return n;
}

TEntreBus* TListEntB::EntreBusExiste(const QString& AEntreBus) const
{
    for (int i = 0; i < Count(); ++i) {
        TEntreBus* e = EntreBus(i);
        if (e && e->Text == AEntreBus)
            return e;
    }
    return nullptr;
}

bool TListEntB::EntreBusExiste(const QString& AEntreBus, TListObjet& LResult) const
{
    // LResult is cleared first, so the result reflects only this search.
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        TEntreBus* e = EntreBus(i);
        if (e && e->Text == AEntreBus)
            LResult.Add(e);
    }
    return LResult.IsNotVide();
}
