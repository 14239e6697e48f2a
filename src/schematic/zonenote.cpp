#include "schematic/zonenote.h"

#include <array>

QString TexteStatutNote(int AStatut)
{
    static const std::array<const char*, 20> textes{
        "A EXAMINER", "A MESURER", "A CALCULER", "A FINIR",  "A TRAITER",      "A TRANSMETTRE", "A VOIR",
        "A VERIFIER", "A SUPPRIMER", "A ANNULER", "URGENT",   "TRES URGENT",    "IMPORTANT",     "TRES IMPORTANT",
        "ERREUR CRITIQUE", "ERREUR GRAVE", "REMARQUE", "NOTE", "EXPLICATION", "COMMENTAIRE"};
    if (AStatut < 0 || AStatut >= int(textes.size()))
        return QString();
    return QString::fromLatin1(textes[AStatut]);
}
