/*
 * Reads, writes, measures and describes one text zone, and runs the per-list operations over a
 * document's text zones. The global FormeLigneZoneTexte, set by ChoisirFormeLigneZoneTexte,
 * decides which of the two record forms EcrireFichier writes. Lire accepts both forms by looking
 * at field 9. Lire parses every field into locals before touching the zone. TListZoneTexte loops
 * over its entries, skipping null ones and filtering by folio set where asked. Its TrierSelonOrdre
 * turns a sort code into a key comparison handed to TrierZones.
 */
#include "model/zonetexte.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/fichiers.h"
#include "foundation/geometrie.h"
#include "foundation/textes.h"
#include "model/champsligne.h"
#include "model/policeabsente.h"

#include <memory>

uint8_t FormeLigneZoneTexte = 1;

void ChoisirFormeLigneZoneTexte(int AIndexTypeFichier)
{
    if (AIndexTypeFichier == 1 || AIndexTypeFichier == 2)
        FormeLigneZoneTexte = 1;
    else if (AIndexTypeFichier == 3 || AIndexTypeFichier == 4)
        FormeLigneZoneTexte = 0;
}

namespace {

// Used between the parts of TexteInfo and after every line, so lines "a" and "b" give "a, b, "
// inside the quotes.
const QString Virgule = QStringLiteral(", ");

QString PremiereLigne(const TZoneTexte& z)
{
    // A zone without lines yields an empty key, so sorting and the missing-font report never index
    // an empty list.
    return z.Line.isEmpty() ? QString() : z.Line.first();
}

/// Stable sort of a list by a key of each entry; null entries come first.
template <class F>
void TrierZones(TListObjet& liste, F comparer)
{
    // The comparator returns a signed int, not a bool: negative, zero or positive.
    liste.Sort([&](const TAncetre* a, const TAncetre* b) {
        // A null entry against a zone gives 0 - 1 = -1, so nulls sort first; two nulls give 0.
        if (!a || !b)
            return (a ? 1 : 0) - (b ? 1 : 0);
        return comparer(TranstypageVerifie<TZoneTexte>(*a), TranstypageVerifie<TZoneTexte>(*b));
    });
}

template <class N>
int Comparer(N a, N b)
{
    // Three-way result from operator< alone: Comparer(3, 5) is -1, Comparer(5, 3) is 1, equal
    // values 0.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// ---- TZoneTexte -----------------------------------------------------------------

TZoneTexte::TZoneTexte(int AFolio) : TCustomTexte(AFolio)
{
    // Defaults for a zone built empty; Lire replaces all five, since it assigns Police from fields
    // 4 to 8.
    Police.Nom = QStringLiteral("Arial");
    Police.Haut = 400;
    Police.Angle = 0;
    Police.Color = 0;
    Police.Style = 0;
}

TZoneTexte::TZoneTexte(const QString& LigneFichier) : TZoneTexte(0)
{
    Lire(LigneFichier);
}

void TZoneTexte::Lire(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    const TPoint pos(f.Entier(0), f.Entier(1));
    const int folio = f.Entier(2);
    const int align = f.Entier(3);
    const TPolice police = LirePoliceChamps(f, 4);
    const int forme = f.Entier(9);
    // Starts from the current attribute so form 1 overwrites only Valeur and ID and leaves any
    // other member of the record as it was.
    TRecordAttributTexte attribut = Attribut;
    QStringList lignes;
    // Stays -1 for a form other than 0 and 1, which then applies neither the attribute nor any
    // line.
    qsizetype premiereLigne = -1;
    if (forme == 0) {
        attribut = TRecordAttributTexte();
        // In the older form the lines begin right after the form field, e.g. fields 10 and 11 for
        // a two-line zone.
        premiereLigne = 10;
    } else if (forme == 1) {
        attribut.Valeur = TAttributTexte(f.Entier(10));
        attribut.ID = f[11];
        // With form 1 and 14 fields, the lines are fields 12 and 13.
        premiereLigne = 12;
    }
    if (premiereLigne >= 0)
        for (qsizetype i = premiereLigne; i < f.Count(); ++i)
            lignes.append(f[i]);

    // Only now, with every conversion done, is the zone changed.
    Pos = pos;
    SetFolio(folio);
    AlignH = align;
    Police = police;
    if (premiereLigne >= 0) {
        Attribut = attribut;
        Line.append(lignes);
    }
}

QString TZoneTexte::EcrireFichier() const
{
    QString s = PointEnTexte(Pos) + ChampEntier(Folio()) + ChampEntier(AlignH) + PoliceEnTexteSur(Police);
    // The global is read at each write, so the form can change between two saves of the same zone.
    if (FormeLigneZoneTexte == 1)
        s += ChampEntier(1) + ChampEntier(Attribut.Valeur) + ChampTexteSur(Attribut.ID);
    else
        s += ChampEntier(0);
    // The line count is not written: Lire takes every field after the header as a line.
    for (const QString& l : Line)
        s += ChampTexteSur(l);
    return s;
}

void TZoneTexte::Assign(const TAncetre& Source)
{
    const TZoneTexte& s = TranstypageVerifie<TZoneTexte>(Source);
    TCustomTexte::Assign(s);
    // Line is replaced here, unlike Lire, which appends.
    Line = s.Line;
}

TZoneTexte* TZoneTexte::Dupliquer() const
{
    // The unique_ptr frees the new zone if Assign throws; release hands it to the caller.
    auto z = std::make_unique<TZoneTexte>(0);
    z->Assign(*this);
    return z.release();
}

void TZoneTexte::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomPF::Agrandir(Coef, Plus, AdirHV);
    // The font height is scaled with the same Coef and Plus as the position; line widths follow
    // from it, as they are measured rather than stored.
    EchelleCoordonnee(Police.Haut, Plus, Coef);
}

bool TZoneTexte::HasLienWeb(QString& Lien) const
{
    for (const QString& l : Line)
        if (EstAdresseWeb(l, Lien))
            return true;
    return false;
}

bool TZoneTexte::OuvrirLienWeb() const
{
    QString lien;
    // Short-circuit: OuvrirLienInternet runs only when a line held an address.
    return HasLienWeb(lien) && OuvrirLienInternet(lien);
}

bool TZoneTexte::StringOK() const
{
    // Stops at the first invalid line; a zone without lines passes.
    for (const QString& l : Line)
        if (!TexteChampValide(l))
            return false;
    return true;
}

int TZoneTexte::TailleX() const
{
    int w = 0;
    for (const QString& l : Line)
        w = std::max(w, LargeurLigne(l));
    return w;
}

void TZoneTexte::CalculerTaille(TTaille& Taille) const
{
    const int w = TailleX();
    switch (AlignH) {
    case AlignGauche:
        Taille.Xmin = Pos.X;
        break;
    case AlignDroite:
        // Right alignment puts the position on the right edge: Pos.X 1000, w 300 gives Xmin 700.
        Taille.Xmin = SubChk(Pos.X, w);
        break;
    case AlignCentre:
        // Centre: Pos.X 1000, w 301 gives Xmin 1000 - 150 = 850 and Xmax 1151.
        Taille.Xmin = SubChk(Pos.X, w / 2);
        break;
    default:
        break;
    }
    Taille.Xmax = AddChk(Taille.Xmin, w);
    Taille.Ymin = Pos.Y;
    // The product is taken in 64 bits so that VersInt, not a silent wrap, catches overflow: Y 100,
    // 3 lines, Haut 400 give Ymax 1300.
    Taille.Ymax = VersInt(int64_t(Pos.Y) + int64_t(Line.size()) * Police.Haut);
}

QString TZoneTexte::TexteInfo(const QString& ATexteFolio) const
{
    QString s = ATexteFolio + Virgule + DescriptionPolice(Police) + Virgule + NomAlignement(AlignH) + Virgule
                + TexteAttribut() + Virgule + u'"';
    for (const QString& l : Line)
        s += l + Virgule;
    return s + u'"';
}

// ---- TListZoneTexte -------------------------------------------------------------

void TListZoneTexte::AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const
{
    // Each zone adds its own font name; only zones on a folio of the set take part.
    for (int i = 0; i < Count(); ++i)
        if (const TZoneTexte* z = Zone(i); z && FolioMembreDuSet(z->Folio(), ASetFolio))
            z->AddPolice(AListePolice);
}

void TListZoneTexte::RemplacerPoliceAbs(const QString& ANewPolice)
{
    // No folio filter: every zone of the list is handled.
    for (int i = 0; i < Count(); ++i)
        if (TZoneTexte* z = Zone(i))
            z->RemplacerPoliceAbs(ANewPolice);
}

void TListZoneTexte::VerifierPoliceAbs() const
{
    // One entry per zone, labelled with its first line, even when several zones share the same
    // missing font.
    for (int i = 0; i < Count(); ++i)
        if (const TZoneTexte* z = Zone(i); z && PoliceNonInstallee(z->Police.Nom))
            ListePoliceAbsente.AddPoliceAbsente(z, QStringLiteral("Zone de texte"), PremiereLigne(*z), z->Police.Nom,
                                                z->Folio(), z->Pos);
}

void TListZoneTexte::SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID,
                                          TListObjet& LCible) const
{
    // Selection codes other than 1 and 2 add nothing to LCible.
    if (ASelection != 1 && ASelection != 2)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TZoneTexte* z = Zone(i))
            if ((ASelection == 1 && z->Attribut.Valeur == AAttribut) || (ASelection == 2 && z->HasID(AID)))
                LCible.Add(z);
}

void TListZoneTexte::ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID)
{
    // No filter on the zones: every non-null one gets the new value; other selection codes change
    // nothing.
    for (int i = 0; i < Count(); ++i)
        if (TZoneTexte* z = Zone(i)) {
            if (ASelection == 1)
                z->Attribut.Valeur = ANewAttribut;
            else if (ASelection == 2)
                z->Attribut.ID = ANewID;
        }
}

int TListZoneTexte::NbID(const TSetFolio& ASetFolio, const QString& AID) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TZoneTexte* z = Zone(i); z && FolioMembreDuSet(z->Folio(), ASetFolio) && z->HasID(AID))
            ++n;
    return n;
}

void TListZoneTexte::TrierSelonOrdre(int ACode, TTriAlpha)
{
    using Z = const TZoneTexte&;
    // ATriAlpha is unused; an unknown code leaves the order as it is.
    switch (ACode) {
    case 1:
        TrierZones(*this, [](Z a, Z b) { return Comparer(a.Pos.Y, b.Pos.Y); });
        break;
    case 2:
    case 3:
        // Codes 2 and 3 both sort by first line, ignoring case.
        TrierZones(*this, [](Z a, Z b) { return CompareTextSansCasse(PremiereLigne(a), PremiereLigne(b)); });
        break;
    case 4:
        // First lines compared through ComparerNomsNumerotes.
        TrierZones(*this, [](Z a, Z b) { return ComparerNomsNumerotes(PremiereLigne(a), PremiereLigne(b)); });
        break;
    case 5:
        TrierZones(*this, [](Z a, Z b) { return Comparer(a.Folio(), b.Folio()); });
        break;
    case 6:
        TrierZones(*this, [](Z a, Z b) { return CompareTextSansCasse(a.Police.Nom, b.Police.Nom); });
        break;
    case 7:
        TrierZones(*this, [](Z a, Z b) { return Comparer(a.Attribut.Valeur, b.Attribut.Valeur); });
        break;
    case 8:
        TrierZones(*this, [](Z a, Z b) { return CompareTextSansCasse(a.Attribut.ID, b.Attribut.ID); });
        break;
    default:
        break;
    }
}
