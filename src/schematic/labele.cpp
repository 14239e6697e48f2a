/*
 * Net labels and the lists that hold them. TexteTypeLabel turns an outline ordinal into its name.
 * A label is built empty on a folio, from a position and text, or from a record line; Assign and
 * Dupliquer copy it, and EcrireFichier writes it back. The list finds labels by exact text or by
 * sheet and position, counts labels of a name, and sorts by text.
 */
#include "schematic/labele.h"

#include "foundation/champs.h"
#include "model/champsligne.h"
#include "model/texte.h"
#include "schematic/trinoms.h"

#include <array>

QString TexteTypeLabel(TTypeLabel ATipe)
{
    static const std::array<const char16_t*, 9> textes{u"simple", u"droite",   u"gauche",   u"entrée D", u"sortie G",
                                                       u"E/S G",  u"entrée G", u"sortie D", u"E/S D"};
    // Stored ordinals can lie outside the nine outlines, because unknown values are kept as read.
    // The bounds test returns the empty text for them instead of indexing past the array. For
    // example, 9 or -1 gives "", while 3 gives "entrée D".
    return ATipe >= 0 && ATipe < int(textes.size()) ? QString::fromUtf16(textes[ATipe]) : QString();
}

TLabele::TLabele(int AFolio) : TCustomPFSch(AFolio), Police(PoliceDefaut)
{
}

// The folio is not set here, so the label stays on sheet 0. Police starts from PoliceDefautConst,
// and every field set below overrides it.
TLabele::TLabele(TPoint APos, const QString& AText, TTypeLabel ATipe, int AHPolice)
    : Text(AText), Tipe(ATipe), Police(PoliceDefautConst)
{
    SetPos(APos);
    Police.Nom = QStringLiteral("Arial");
    Police.Haut = AHPolice;
    Police.Angle = 0;
    Police.Color = clBlack;
    Police.Style = 0;
}

TLabele::TLabele(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    SetPos(TPoint(f.Entier(0), f.Entier(1)));
    Text = f[2];
    Tipe = TTypeLabel(f.Entier(3));
    SetFolio(f.Entier(4));
    // The font takes fields 5 onward, which the header counts as fields 5 to 9. The trailing 0
    // that EcrireFichier writes after it is not read.
    Police = LirePoliceChamps(f, 5);
}

void TLabele::Assign(const TAncetre& Source)
{
    // The base part (folio and position) is copied first, then the label's own text, outline and
    // font.
    const TLabele& s = TranstypageVerifie<TLabele>(Source);
    TCustomPFSch::Assign(s);
    Text = s.Text;
    Tipe = s.Tipe;
    Police = s.Police;
}

TLabele* TLabele::Dupliquer() const
{
    TLabele* l = new TLabele(GetFolio());
    l->Assign(*this);
    return l;
}

void TLabele::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    TCustomPFSch::Agrandir(Coef, Plus, AdirHV);
    // The font height is scaled with the same coefficient and direction as the position, so the
    // text keeps its size relative to the drawing.
    EchelleCoordonnee(Police.Haut, Plus, Coef);
}

void TLabele::CalculerTaille(TTaille& Taille) const
{
    // The extent is a fixed 500 by 500 from the position, whatever the length of the text or the
    // font height.
    TailleDepuisPoint(Pos(), 500, Taille);
}

QString TLabele::EcrireFichier() const
{
    return PointEnTexte(Pos()) + ChampTexteSur(Text) + ChampEntier(Tipe) + ChampEntier(GetFolio())
           + PoliceEnTexteSur(Police) + ChampEntier(0);
}

QString TLabele::TexteInfo() const
{
    return TexteFolio(GetFolio(), 2) + QStringLiteral(", Pos=") + PointEnTexteCrochets(Pos())
           + QStringLiteral(", Type=") + TexteTypeLabel(Tipe) + QStringLiteral(", Text=") + Text + QStringLiteral(", ")
           + DescriptionPolice(Police);
}

// ---- TListLab -----------------------------------------------------------------

bool TListLab::LabelPresent(const QString& S) const
{
    return LabelExiste(S) != nullptr;
}

TLabele* TListLab::LabelExiste(const QString& ALabel) const
{
    for (int i = 0; i < Count(); ++i) {
        TLabele* l = Label(i);
        if (l && l->Text == ALabel)
            return l;
    }
    return nullptr;
}

bool TListLab::LabelExiste(const QString& ALabel, TListObjet& LResult) const
{
    // LResult is emptied first, so the result reflects only this search.
    LResult.Clear();
    for (int i = 0; i < Count(); ++i) {
        TLabele* l = Label(i);
        if (l && l->Text == ALabel)
            LResult.Add(l);
    }
    return LResult.IsNotVide();
}

bool TListLab::PointSurLabel(TPoint Pg, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        const TLabele* l = Label(i);
        if (l && l->GetFolio() == Fe && l->Pos() == Pg)
            return true;
    }
    return false;
}

int TListLab::NombreLabelDeNom(const QString& ANom) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TLabele* l = Label(i);
        if (l && l->Text == ANom)
            ++n;
    }
    return n;
}

void TListLab::TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha)
{
    // Only code 1 sorts; any other code returns with the order unchanged.
    if (ACode != 1)
        return;
    Sort([ATriAlpha](const TAncetre* a, const TAncetre* b) {
        const auto* la = dynamic_cast<const TLabele*>(a);
        const auto* lb = dynamic_cast<const TLabele*>(b);
        // An entry that is null or not a TLabele sorts as if its text were empty.
        return ComparerNomsTri(la ? la->Text : QString(), lb ? lb->Text : QString(), ATriAlpha);
    });
}
