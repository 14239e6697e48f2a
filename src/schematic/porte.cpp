/*
 * Reads and writes a gate's twenty pin numbers as a line of fields, copies gates, and provides the
 * symbol-level helpers that name gates and renumber a placed symbol's pins when its active gate
 * changes. ChangerPorte looks up both gates through PorteAt before touching any pin, so a missing
 * gate throws with the pins unchanged. It then walks the positions in order and matches pins by
 * the text of their number.
 */
#include "schematic/porte.h"

#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "model/champsligne.h"
#include "model/listobjet.h"
#include "schematic/broche.h"

#include <cstdint>
#include <vector>

TPorte::TPorte()
{
    // Table has no default member initialiser, so without this fill its twenty ints would be
    // indeterminate.
    Table.fill(-1);
}

TPorte::TPorte(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    // Only fields 0 to 19 are read; the trailing 0 that EcrireFichier writes, and any later field,
    // is ignored.
    for (int k = 0; k < NbPositionPorte; ++k)
        Table[size_t(k)] = f.Entier(k);
}

QString TPorte::EcrireFichier() const
{
    QString r;
    for (int n : Table)
        r += ChampEntier(n);
    return r + ChampEntier(0);
}

void TPorte::Assign(const TAncetre& Source)
{
    Table = TranstypageVerifie<TPorte>(Source).Table;
}

TPorte* TPorte::Dupliquer() const
{
    return new TPorte(*this);
}

QChar LettrePorte(int AIndex)
{
    // An active gate read from a file may hold any integer: the code is
    // taken modulo 2^16 rather than overflowing.
    return QChar(char16_t(uint32_t(int64_t(65) + AIndex)));
}

bool HasPorte(const TListObjet& LPo)
{
    return LPo.IsNotVide();
}

int NbPorte(const TListObjet& LPo)
{
    return LPo.IsVide() ? 1 : LPo.Count();
}

namespace {

const TPorte& PorteAt(const TListObjet& LPo, int AIndex)
{
    const TPorte* p = LPo.Objet<TPorte>(AIndex);
    // A null result for the index is reported as EListError carrying that index.
    if (!p)
        throw EListError(AIndex);
    return *p;
}

}  // namespace

QString TextePorte(const TListObjet& LPo, int AIndex)
{
    const TPorte& p = PorteAt(LPo, AIndex);
    QString r = QStringLiteral("Porte ") + LettrePorte(AIndex) + QStringLiteral(" ( n° ")
                + QString::number(int64_t(AIndex) + 1) + QStringLiteral(" )  Broches: ");
    for (int n : p.Table)
        if (n != -1)
            r += QString::number(n) + u' ';
    return r;
}

QString TextePorteActive(int APorteActive)
{
    return QStringLiteral("[") + LettrePorte(APorteActive) + QStringLiteral("]");
}

void ChangerPorte(TListBro& LBr, const TListObjet& LPo, int& APorteActive, int ANewPorte)
{
    if (LPo.IsVide())
        return;
    const TPorte& ancienne = PorteAt(LPo, APorteActive);
    const TPorte& nouvelle = PorteAt(LPo, ANewPorte);
    // The pins not renumbered yet.
    std::vector<TBroche*> restantes;
    // A snapshot of the non-null pins; a pin leaves it once renumbered.
    restantes.reserve(size_t(LBr.Count()));
    for (int i = 0; i < LBr.Count(); ++i)
        if (TBroche* b = LBr.Broche(i))
            restantes.push_back(b);
    for (int k = 0; k < NbPositionPorte; ++k) {
        const int ancien = ancienne.Table[size_t(k)];
        if (ancien == -1)
            continue;
        const QString texte = QString::number(ancien);
        // The first remaining pin whose Num equals the old number is renumbered and dropped.
        // Example: gate A {1, 2} to gate B {2, 1}: pin "1" becomes "2" and is dropped, so at
        // position 2 the old "2" finds only the original pin "2", which becomes "1".
        for (auto it = restantes.begin(); it != restantes.end(); ++it) {
            if ((*it)->Num == texte) {
                (*it)->Num = QString::number(nouvelle.Table[size_t(k)]);
                restantes.erase(it);
                break;
            }
        }
    }
    // Set only after every position is done, so a throw from a lookup above leaves the active gate
    // as it was.
    APorteActive = ANewPorte;
}
