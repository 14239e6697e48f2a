/*
 * Both flags start true until the main window clears them.
 */
#include "shell/etatprogramme.h"

bool SauverBarresEnSortie = true;
bool PremierClicOuvreDernier = true;
