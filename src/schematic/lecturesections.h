#pragma once

// The section readers shared by the document and block files: a section
// found through the index of headers, one object per line of a section, and
// numbered blocks ("#Symbole·0", ...) below a count section. A malformed
// line or block ends the read with one EErreurFichier naming the file and
// the line.

#include "foundation/erreurs.h"
#include "foundation/sectionlue.h"
#include "model/champsligne.h"
#include "schematic/indexsections.h"

#include <QString>
#include <memory>
#include <type_traits>

class TSymbole;

/// The section of that name found by the index, read into s; false when the
/// file holds none.
inline bool SectionIndexee(const TIndexSections& index, const QString& nom, TSectionLue& s)
{
    qsizetype debut = 0;
    qsizetype fin = 0;
    int numeroEnTete = 0;
    if (!index.Plage(nom, debut, fin, numeroEnTete))
        return false;
    s.Designer(index.Liste(), debut, fin, numeroEnTete);
    return true;
}

/// One object per line of the section, made from its line and handed to
/// ajouter (a std::unique_ptr<T>); avant runs once when the section is
/// there, apresLigne after each line. False when the file holds none.
template <class T, class FAvant, class FAjouter, class FApres>
bool LireObjetsSection(const TIndexSections& index, const QString& nom, FAvant&& avant, FAjouter&& ajouter,
                       FApres&& apresLigne)
{
    TSectionLue s;
    if (!SectionIndexee(index, nom, s))
        return false;
    avant();
    for (qsizetype i = 0; i < s.Count(); ++i) {
        s.Lire(i, [&](const QString& ligne) { ajouter(std::make_unique<T>(ligne)); });
        apresLigne();
    }
    return true;
}

/// The blocks "<prefixe>i" for i below the count of the section nomNombre,
/// in ascending order, those present only (a count never drives the loop
/// past them), each read by a new T handed to ajouter while continuer()
/// holds. Symbols read their block in place in the file's list; other
/// kinds read a copy of their lines. avant runs
/// once when the count section is there.
template <class T, class FAvant, class FContinuer, class FAjouter>
void LireBlocsSection(const TIndexSections& index, const QString& nomNombre, const QString& prefixe, FAvant&& avant,
                      FContinuer&& continuer, FAjouter&& ajouter)
{
    TSectionLue s;
    if (!SectionIndexee(index, nomNombre, s))
        return;
    avant();
    int n = 0;
    s.Lire(0, [&](const QString& ligne) { n = ChampsLigne(ligne).Entier(0); });
    for (int i : index.Numeros(prefixe, n)) {
        if (!continuer())
            break;
        auto o = std::make_unique<T>();
        int numeroEnTete = 0;
        try {
            if constexpr (std::is_same_v<T, TSymbole>) {
                qsizetype debut = 0;
                qsizetype fin = 0;
                index.PlageJusquAFin(prefixe + QString::number(i), debut, fin, numeroEnTete, prefixe);
                o->LireNouveau(index.Liste(), debut, fin);
            } else {
                TLignesSection bloc;
                index.LireSectionJusquAFin(prefixe + QString::number(i), bloc, prefixe);
                numeroEnTete = bloc.NumeroEnTete;
                o->Lire(bloc.Lignes);
            }
        } catch (const EErreurFichier&) {
            throw;
        } catch (const EDravolin& e) {
            throw EErreurFichier(index.Liste().NomFichier(), numeroEnTete, e.Message());
        }
        ajouter(std::move(o));
    }
}
