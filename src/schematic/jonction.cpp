/*
 * Junction dots and the lists that hold them. A junction is made from a position, from a record
 * line or as a copy, and is written back as its position, its folio and a trailing 0. The list
 * searches junctions linearly, by sheet and exact position or by lying on a given wire. AddNew
 * relies on that search to keep one junction per point and sheet.
 */
#include "schematic/jonction.h"

#include "foundation/champs.h"
#include "model/champsligne.h"
#include "schematic/filbus.h"

TJonction::TJonction(TPoint APos)
{
    SetPos(APos);
}

TJonction::TJonction(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    SetPos(TPoint(f.Entier(0), f.Entier(1)));
    SetFolio(f.Entier(2));
}

TJonction* TJonction::Dupliquer() const
{
    // The new junction starts on the right folio, then the Assign that TJonction inherits copies
    // the rest of the state.
    TJonction* j = new TJonction(GetFolio());
    j->Assign(*this);
    return j;
}

QString TJonction::EcrireFichier() const
{
    // The trailing 0 is always written, but the reading constructor takes only fields 0 to 2, so
    // that field is never read back.
    return PointEnTexte(Pos()) + ChampEntier(GetFolio()) + ChampEntier(0);
}

QString TJonction::TexteInfo() const
{
    return TexteFolio(GetFolio(), 2) + QStringLiteral(", ") + PointEnTexteCrochets(Pos());
}

void TJonction::CalculerTaille(TTaille& Taille) const
{
    TailleDepuisPoint(Pos(), 10, Taille);
}

bool TJonction::IsSurFil(const TFilBus& AFil) const
{
    // The sheet must match as well as the geometry, so a wire on another folio that passes through
    // the same coordinates does not count.
    return GetFolio() == AFil.GetFolio() && AFil.PointSurHV(Pos());
}

// ---- TListJon -----------------------------------------------------------------

bool TListJon::PointSurJonction(TPoint Pg, int& indJ, int Fe) const
{
    for (int i = 0; i < Count(); ++i) {
        const TJonction* j = Jonction(i);
        if (j && j->GetFolio() == Fe && j->Pos() == Pg) {
            indJ = i;
            return true;
        }
    }
    return false;
}

bool TListJon::PointSurJonction(TPoint Pg, int Fe) const
{
    int ind = -1;
    return PointSurJonction(Pg, ind, Fe);
}

TJonction* TListJon::LaPlusProcheSurFil(TPoint AP, const TFilBus& AFil) const
{
    TJonction* meilleure = nullptr;
    double dMin = 0;
    for (int i = 0; i < Count(); ++i) {
        TJonction* j = Jonction(i);
        if (!j || !j->IsSurFil(AFil))
            continue;
        const double d = DistancePoints(AP, j->Pos());
        // The null test lets the first candidate set dMin, which starts at 0. The strict < keeps
        // the earlier junction on a tie: with distances 5, 3 and 3, the second junction is kept.
        if (!meilleure || d < dMin) {
            meilleure = j;
            dMin = d;
        }
    }
    return meilleure;
}

void TListJon::ChercherJonctionSurFil(const TFilBus& AFil, TListObjet& LResult) const
{
    for (int i = 0; i < Count(); ++i) {
        TJonction* j = Jonction(i);
        if (j && j->IsSurFil(AFil))
            LResult.Add(j);
    }
}

bool TListJon::AddNew(TJonction* J)
{
    // A second junction at the same point on the same sheet is refused. The caller still owns J
    // and must dispose of it.
    if (!J || PointSurJonction(J->Pos(), J->GetFolio()))
        return false;
    Add(J);
    return true;
}
