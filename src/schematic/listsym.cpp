#include "schematic/listsym.h"

#include "foundation/arith.h"
#include "schematic/symbole.h"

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

void TListSym::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListSym& LResultS)
{
    for (int i = 0; i < Count(); ++i) {
        TSymbole* s = GetSymbole(i);
        if (!s)
            continue;
        if (SameText(s->LienExterne.Fichier1, OldFileName)) {
            s->LienExterne.Fichier1 = NewFileName;
            LResultS.Add(s);
        }
        if (SameText(s->LienExterne.Fichier2, OldFileName)) {
            s->LienExterne.Fichier2 = NewFileName;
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
