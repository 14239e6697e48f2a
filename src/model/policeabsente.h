#pragma once

#include "model/listobjet.h"

#include <QString>

/// One entry of the missing-font report: an object whose font is not
/// installed, with what tells the user where it is.
class TPoliceAbsente : public TAncetre
{
public:
    TPoliceAbsente(const TAncetre* AObjet, const QString& ANatureObjet, const QString& AInfoSup,
                   const QString& APoliceAbs, int AFolio, TPoint APosition)
        : Objet(AObjet),
          NatureObjet(ANatureObjet),
          InfoSup(AInfoSup),
          PoliceAbs(APoliceAbs),
          Folio(AFolio),
          Position(APosition)
    {
    }

    /// The object concerned, not owned; it may be freed before the report.
    const TAncetre* Objet = nullptr;
    /// The kind of object ("Texte", "Zone de texte", "Folio ...", ...).
    QString NatureObjet;
    QString InfoSup;
    /// The missing font's name.
    QString PoliceAbs;
    int Folio = 0;
    TPoint Position;
};

/// The missing-font report. It owns its entries: they are freed with it or
/// by Vider.
class TListPoliceAbsente : public TListeProprio<TListObjet>
{
public:
    TPoliceAbsente* PoliceAbsente(int Index) const { return Objet<TPoliceAbsente>(Index); }

    /// Appends a new entry with those values.
    void AddPoliceAbsente(const TAncetre* AObjet, const QString& ANatureObjet, const QString& AInfoSup,
                          const QString& APoliceAbs, int AFolio, TPoint APosition);
};

/// The program-wide missing-font report: the font checks of texts, text zones,
/// sheets and symbols append to it; it lives as long as the program.
extern TListPoliceAbsente ListePoliceAbsente;
