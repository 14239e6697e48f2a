#pragma once

#include "foundation/champs.h"

/// The fields of one record line in a list of its own, with the checked
/// access of ListeChamps (EListError for a field the line does not have,
/// EConvertError for a number that is not one). The shared ListeChamps stays
/// untouched, so that a reader may load a file or split other texts between
/// two reads of the same line.
inline TListeChamps ChampsLigne(const QString& ligne)
{
    return TListeChamps::DeLigne(ligne);
}
