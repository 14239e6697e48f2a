// Fuzz target of the symbol record and library file reader: any bytes are
// read as a symbol file (empty lines dropped, as TSymbole::LireFichier does).
// A file that does not read ends with the reader's own error and changes
// nothing; a symbol that reads is written as a library file and read back,
// and after one pass writing and reading changes nothing.

#include "commun.h"

#include "foundation/version.h"
#include "schematic/symbole.h"
#include "schematic/symbolefichier.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString nom = QStringLiteral("fuzz.xsy");
    TStringListFile source = fuzz::Liste(data, size, nom);
    source.SupprimerLigneVide();
    fuzz::VerifierLecteur<TSymbole>(
        nom, source, [](TSymbole& s, const TStringListFile& l) { s.Lire(l); },
        [](const TSymbole& s) {
            QStringList l{EnTeteFichierSymbole()};
            l += LignesSectionVersion(fvSymbole, VersionLogiciel);
            s.Ecrire(l);
            return l;
        });
    return 0;
}
