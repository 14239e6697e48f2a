// Fuzz target of the document reader: any bytes are read as a document file.
// A file that does not read must end with the reader's own error and leave
// the document as it was. A file that reads is written back; what the program
// wrote must read again, and after that one pass through the readers'
// normalisations (a bare sheet given its frame model, for instance) writing
// and reading must change nothing.

#include "commun.h"

#include "schematic/schema.h"

namespace {

QStringList Lignes(TSchema& s)
{
    TStringListFile l;
    s.EcrireLignes(l);
    return l.Lignes();
}

TStringListFile Liste(const QStringList& lignes)
{
    TStringListFile l;
    l.AddStrings(lignes);
    l.SetNomFichier(QStringLiteral("relu.dv5"));
    return l;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString nom = QStringLiteral("fuzz.dv5");
    const TStringListFile source = fuzz::Liste(data, size, nom);

    static const QStringList neuf = [] {
        TSchema s;
        return Lignes(s);
    }();
    TSchema s;
    if (!fuzz::Lire(nom, [&] { s.LireLignes(source); })) {
        fuzz::MemesLignes(Lignes(s), neuf, "a failed reading changed the document");
        return 0;
    }

    // Any error from here on is a fault: the program wrote these lines.
    TSchema relu;
    relu.LireLignes(Liste(Lignes(s)));
    const QStringList ecrit = Lignes(relu);
    TSchema relu2;
    relu2.LireLignes(Liste(ecrit));
    fuzz::MemesLignes(ecrit, Lignes(relu2), "writing and reading again changed the document");
    return 0;
}
