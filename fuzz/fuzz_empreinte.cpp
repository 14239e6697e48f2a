// Fuzz target of the footprint (component file) reader: any bytes are read as
// a component file (empty lines dropped, as TComposant::LireFichier does). A
// file that does not read ends with the reader's own error and changes
// nothing; a footprint that reads is written and read back, and after one
// pass writing and reading changes nothing.

#include "commun.h"

#include "schematic/composant.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString nom = QStringLiteral("fuzz.cps");
    TStringListFile source = fuzz::Liste(data, size, nom);
    source.SupprimerLigneVide();
    fuzz::VerifierLecteur<TComposant>(
        nom, source, [](TComposant& c, const TStringListFile& l) { c.Lire(l); },
        [](const TComposant& c) {
            TStringListFile l;
            c.Ecrire(l);
            return l.Lignes();
        });
    return 0;
}
