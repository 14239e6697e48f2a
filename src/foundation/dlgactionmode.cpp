/*
 * Holds the one definition of the title-block placing flag.
 */
#include "foundation/dlgactionmode.h"

bool PlacerDansCartouche = false;
