#pragma once

#include "foundation/police.h"
#include "model/setfolio.h"
#include "schematic/contextereseau.h"

class TSchema;

// Automatic numbering of nets: every net of the chosen sheets that carries no
// name yet receives generated net labels ("N1", "N2", ... or "1", "2", ...)
// on its wires, in the order in which net tracing enumerates the nets.
//
// A generated name that a net of the document already carries (a label, a
// supply, a bus entry; case ignored) is skipped for the next number: placing
// it would join two nets.

/// The choices of the numbering dialog.
struct TOptionNum
{
    /// One label in the middle of each chosen wire; otherwise labels at the
    /// wire ends.
    bool MilieuFil = true;
    /// Names "N" + number; otherwise the number alone.
    bool LabelN = true;
    /// Middle mode: label the horizontal wires.
    bool FilH = true;
    /// Middle mode: label the vertical wires.
    bool FilV = true;
    /// Ends mode: short wires are skipped.
    struct
    {
        bool Ignorer = false;
        /// The length limit, in 1/100 mm.
        int Longueur = 0;
    } FilCourt;
    /// The first number given.
    int NbInitial = 1;
    /// The sheets numbered.
    TSetFolio SetFolio;
    /// The font of the new labels.
    TPolice Police;
};

/// Places the generated labels of the nets of AONum.SetFolio in the document
/// (appended to ListLa), tracing in the mode of AContexte. Without any wire
/// or bus entry on those sheets, the warning "Aucune liaison dans ce schéma"
/// and nothing else: false then, so that the caller does not take the
/// document for changed. A label is not placed where a label of its sheet
/// already stands, nor where wires cross without a junction. The report's
/// current page is finished afterwards. The undo step is the caller's.
bool PlacerLabel(TSchema& ASchema, const TOptionNum& AONum, const TContexteReseau& AContexte = ContexteProgramme());
