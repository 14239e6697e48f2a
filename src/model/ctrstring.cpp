/*
 * Counts distinct strings in a list of owned records. Each lookup scans the list in order with
 * SameText and returns the first match. A repeated string raises that record's count by a checked
 * addition instead of adding a record, so the first spelling stays.
 */
#include "model/ctrstring.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"

TCtrString::~TCtrString()
{
    LibererRecStr();
}

void TCtrString::LibererRecStr()
{
    ListR.clear();
}

void TCtrString::AddNewString(const QString& S)
{
    if (TRecStr* r = TrouverRecStr(S))
        r->Nombre = AddChk(r->Nombre, 1);
    else
        ListR.push_back(std::make_unique<TRecStr>(S, 1));
}

bool TCtrString::IsDansListe(const QString& S) const
{
    return TrouverRecStr(S) != nullptr;
}

TRecStr* TCtrString::TrouverRecStr(const QString& S) const
{
    for (const auto& r : ListR)
        if (SameText(r->Chaine, S))
            return r.get();
    return nullptr;
}

QString TCtrString::GetChaine(int index) const
{
    if (index < 0)
        throw EListError(index);
    return index < NbDeString() ? ListR[index]->Chaine : QString();
}

int TCtrString::GetNombre(int index) const
{
    if (index < 0)
        throw EListError(index);
    return index < NbDeString() ? ListR[index]->Nombre : -1;
}
