/*
 * Holds a sheet's reference-frame settings, reads and writes them as one line of fields, and
 * derives zone labels from them. Debut and Fin are set elsewhere and give the band's span. NbZone,
 * Pas and TexteZone derive the zones from that span and DimA, and the EtiqueterBande methods place
 * one label per zone at its centre. Generated lines enter LDst through AjouterLigne, and Effacer
 * empties both lists.
 */
#include "model/cadrerepere.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/nombres.h"
#include "foundation/textes.h"
#include "model/champsligne.h"

#include <cstdlib>

QString TexteSensCadre(TTipeSensCadre ASens)
{
    return ASens == sDecroissant ? QStringLiteral("Decroissant") : QStringLiteral("Croissant");
}

QString TexteRepereCadre(TTipeRepereCadre ARepere, bool ADebuterA0)
{
    if (ARepere == tLettre)
        return QStringLiteral("Lettre");
    return ADebuterA0 ? QStringLiteral("Chiffre(0,1,2...)") : QStringLiteral("Chiffre(1,2,3...)");
}

TCadreRepere::TCadreRepere(TTipeRepereCadre ARepere)
{
    Initialiser(ARepere);
}

void TCadreRepere::Initialiser(TTipeRepereCadre ARepere)
{
    V1 = true;
    V2 = true;
    Largeur = 500;
    DimA = 1300;
    Sens = sCroissant;
    Repere = ARepere;
    Police = PoliceDefaut;
    // Reset first, so that style fields not set below take TTraitStyle's defaults rather than the
    // old values.
    Style = TTraitStyle{};
    Style.ColorT = 0;
    Style.Width = 5;
    Style.StyleL = pSolid;
    Style.StyleR = psSolid;
    Style.BrushInt = bsClear;
    Style.ColorInt = clWhite;
    DebuterA0 = false;
}

void TCadreRepere::Effacer()
{
    LTex.Vider();
    LDst.Vider();
}

void TCadreRepere::Assign(const TAncetre& Source)
{
    const TCadreRepere& s = TranstypageVerifie<TCadreRepere>(Source);
    V1 = s.V1;
    V2 = s.V2;
    Largeur = s.Largeur;
    DimA = s.DimA;
    Sens = s.Sens;
    Repere = s.Repere;
    Police = s.Police;
    Style = s.Style;
    DebuterA0 = s.DebuterA0;
    Debut = s.Debut;
    Fin = s.Fin;
}

QString TCadreRepere::EcrireFichier() const
{
    TPolice p = Police;
    // Only the font name is passed through TexteChampSur; p is a copy, so Police itself is
    // unchanged.
    p.Nom = TexteChampSur(p.Nom);
    // Lire reads fields 0 to 17 only, so the trailing 0 is not read back.
    return ChampBool(V1) + ChampBool(V2) + ChampEntier(Largeur) + ChampEntier(DimA) + ChampEntier(Sens)
           + ChampEntier(Repere) + PoliceEnTexte(p) + TraitStyleEnTexte(Style) + ChampBool(DebuterA0) + ChampEntier(0);
}

void TCadreRepere::Lire(const QString& LigneFichier)
{
    // Fields by index: 0 to 5 are the frame settings, 6 to 10 the font, 11 to 16 the line style,
    // 17 DebuterA0.
    const TListeChamps f = ChampsLigne(LigneFichier);
    const bool v1 = f.Booleen(0);
    const bool v2 = f.Booleen(1);
    const int largeur = f.Entier(2);
    int dimA = f.Entier(3);
    // Enum fields keep only their low byte, and the font style its low four bits, before the cast.
    const auto sens = TTipeSensCadre(f.Entier(4) & 0xFF);
    const auto repere = TTipeRepereCadre(f.Entier(5) & 0xFF);
    TPolice police;
    police.Nom = f[6];
    police.Haut = f.Entier(7);
    police.Angle = f.Entier(8);
    police.Color = f.Entier(9);
    police.Style = TFontStyles(f.Entier(10) & 0x0F);
    TTraitStyle style;
    style.ColorT = f.Entier(11);
    style.Width = f.Entier(12);
    style.StyleL = TStyloStyle(f.Entier(13) & 0xFF);
    style.StyleR = TPenStyle(f.Entier(14) & 0xFF);
    style.BrushInt = TBrushStyle(f.Entier(15) & 0xFF);
    // The fill colour is read too, so that a sheet with its own frame writes
    // back the line it was read from.
    style.ColorInt = f.Entier(16);
    const bool debuterA0 = f.Booleen(17);
    // A zone size of 0 would divide by zero when the zones are counted.
    if (dimA == 0)
        dimA = 10;

    // Assigned only after every field above has converted, so a throwing field leaves the frame as
    // it was.
    V1 = v1;
    V2 = v2;
    Largeur = largeur;
    DimA = dimA;
    Sens = sens;
    Repere = repere;
    Police = police;
    Style = style;
    DebuterA0 = debuterA0;
}

QString TCadreRepere::TexteInfo() const
{
    return QStringLiteral("vis1=") + BooleenEnTexte(V1, 1) + QStringLiteral(", vis2=") + BooleenEnTexte(V2, 1)
           + QStringLiteral(", Larg=") + QString::number(Largeur) + QStringLiteral(", DimA=") + QString::number(DimA)
           + QStringLiteral(", Sens=") + TexteSensCadre(Sens) + QStringLiteral(", Rep.=")
           + TexteRepereCadre(Repere, DebuterA0) + QStringLiteral(", ") + DescriptionPolice(Police)
           + QStringLiteral(", ") + DescriptionTraitStyle(Style);
}

QString TCadreRepere::TexteInfo1() const
{
    return QStringLiteral("Début=") + QString::number(Debut) + QStringLiteral(", Fin=") + QString::number(Fin);
}

QString TCadreRepere::TexteZone(int AZone) const
{
    if (Repere == tLettre)
        return LettresColonne(AZone);
    // The 64-bit subtraction cannot overflow; with DebuterA0, zone 1 reads 0.
    return QString::number(DebuterA0 ? int64_t(AZone) - 1 : int64_t(AZone));
}

QString TCadreRepere::Position(int V) const
{
    int64_t b = 0;
    if (DimA != 0) {
        // Distance from Debut in the counting direction. E.g. Debut 1400, DimA 1300, V 4000: d
        // 2600, b 2, label 3 (2 with DebuterA0). A V less than one zone before Debut also
        // truncates to b 0.
        const int64_t d = Sens == sDecroissant ? int64_t(Debut) - V : int64_t(V) - Debut;
        b = d / DimA;  // truncated toward zero
    }
    if (Repere == tLettre)
        return LettresColonne(VersInt(b + 1));
    return QString::number(DebuterA0 ? b : b + 1);
}

int TCadreRepere::Pas() const
{
    return Sens == sDecroissant ? NegChk(DimA) : DimA;
}

int TCadreRepere::NbZone() const
{
    // Taken in 64 bits so that negating cannot overflow. E.g. Debut 1400, Fin 20400, DimA 1300:
    // 19000 / 1300 = 14 zones.
    const int64_t pas = std::llabs(int64_t(DimA));
    if (pas == 0)
        return 0;
    const int64_t n = std::llabs(int64_t(Fin) - Debut) / pas;
    return n > NbZoneMax ? NbZoneMax : int(n);
}

std::vector<TEtiquetteRepere> TCadreRepere::EtiqueterBandeH(int Y) const
{
    std::vector<TEtiquetteRepere> r;
    const int n = NbZone();
    const int64_t pas = Pas();
    const int64_t demi = pas / 2;
    const int64_t h = Police.Haut / 2;
    r.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        // Centre of zone i. With Debut 1400 and pas 1300, zone 1 is at 2050 and zone 2 at 3350; a
        // decreasing band has a negative pas, so its centres run the other way.
        const int64_t x = int64_t(Debut) - demi + i * pas;
        TPoint p;
        // Text turned by 90 or 270 is shifted half the font height to opposite sides along X and
        // half a height down; any other angle is anchored at (x, Y).
        switch (Police.Angle) {
        case 90:
            p = TPoint(VersInt(x - h), VersInt(Y + h));
            break;
        case 270:
            p = TPoint(VersInt(x + h), VersInt(Y + h));
            break;
        default:
            p = TPoint(VersInt(x), Y);
            break;
        }
        r.push_back({p, TexteZone(i)});
    }
    return r;
}

std::vector<TEtiquetteRepere> TCadreRepere::EtiqueterBandeG(int X) const
{
    std::vector<TEtiquetteRepere> r;
    const int n = NbZone();
    const int64_t pas = Pas();
    const int64_t demi = pas / 2;
    const int64_t h = Police.Haut / 2;
    r.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const int64_t y = int64_t(Debut) - demi + i * pas;
        TPoint p;
        // Turned text is shifted half the font height along X; unturned text is raised half a
        // height so that its middle sits on the zone centre.
        switch (Police.Angle) {
        case 90:
            p = TPoint(VersInt(X - h), VersInt(y));
            break;
        case 270:
            p = TPoint(VersInt(X + h), VersInt(y));
            break;
        default:
            p = TPoint(X, VersInt(y - h));
            break;
        }
        r.push_back({p, TexteZone(i)});
    }
    return r;
}

void TCadreRepere::AjouterLigne(int AFolio, TPoint P1, TPoint P2)
{
    // LDst takes the new drawing, and Effacer later frees it.
    LDst.Add(new TDessinDsT(AFolio, dst_lign, P1, P2, Style));
}
