#pragma once

#include "model/avecfolio.h"

#include <QString>

class TSymbole;

/// The symbols placed in a document (its ListS), or a list of them built for a
/// purpose (a selection, the symbols of some sheets). It references its
/// symbols; the document owns those of its ListS.
///
/// A symbol changes sheet through TSymbole::SetFolio, which moves its texts
/// with it, so the folio operations are overridden here.
class TListSym : public TListObjetAF
{
public:
    using TListObjetAF::ChangerDeFolio;

    /// The symbol at Index (EListError outside the list, EInvalidCast for
    /// another kind of object).
    TSymbole* GetSymbole(int Index) const;
    void SetSymbole(int Index, TSymbole* S);

    /// Every symbol of sheet AOldFolio goes to ANewFolio, with its texts.
    void ChangerDeFolio(int AOldFolio, int ANewFolio) override;
    /// Every symbol goes to ANewFolio, with its texts.
    void ChangerTousDeFolio(int ANewFolio) override;
    /// The symbols on a sheet.
    int NbSymbole(int AFolio) const { return NombreObjet(AFolio); }

    /// Every linked file (LienExterne.Fichier1 and Fichier2) equal to
    /// OldFileName, case ignored, becomes NewFileName; the symbol is appended
    /// to LResultS once per changed link.
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListSym& LResultS);
    /// Every symbol hides its empty fields.
    void MasquerChampVide();
};
