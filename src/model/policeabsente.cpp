/*
 * Holds the program-wide missing-font report and appends its entries.
 */
#include "model/policeabsente.h"

#include <memory>

TListPoliceAbsente ListePoliceAbsente;

void TListPoliceAbsente::AddPoliceAbsente(const TAncetre* AObjet, const QString& ANatureObjet, const QString& AInfoSup,
                                          const QString& APoliceAbs, int AFolio, TPoint APosition)
{
    // If Add throws, the guard frees the entry; once added, the list owns it, so release only
    // drops the guard.
    auto p = std::make_unique<TPoliceAbsente>(AObjet, ANatureObjet, AInfoSup, APoliceAbs, AFolio, APosition);
    Add(p.get());
    p.release();
}
