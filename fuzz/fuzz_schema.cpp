// Fuzz target of the document reader: any bytes are read as a document file.
// A file that does not read must end with the reader's own error and leave
// the document as it was. A file that reads is written back; what the program
// wrote must read again, and after that one pass through the readers'
// normalisations (a bare sheet given its frame model, for instance) writing
// and reading must change nothing.

#include "commun.h"

#include "schematic/schema.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString nom = QStringLiteral("fuzz.dv5");
    fuzz::VerifierLecteur<TSchema>(
        nom, fuzz::Liste(data, size, nom), [](TSchema& s, const TStringListFile& l) { s.LireLignes(l); },
        [](TSchema& s) {
            TStringListFile l;
            s.EcrireLignes(l);
            return l.Lignes();
        });
    return 0;
}
