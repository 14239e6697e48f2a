// Fuzz target of the symbol record and library file reader: any bytes are
// read as a symbol file (empty lines dropped, as TSymbole::LireFichier does).
// A file that does not read ends with the reader's own error and changes
// nothing; a symbol that reads is written and read back, and after one pass
// writing and reading changes nothing.

#include "commun.h"

#include "foundation/version.h"
#include "schematic/symbole.h"
#include "schematic/symbolefichier.h"

namespace {

QStringList Record(const TSymbole& s)
{
    QStringList l;
    s.Ecrire(l);
    return l;
}

/// The library file the program would write for the symbol.
TStringListFile Fichier(const TSymbole& s)
{
    TStringListFile l;
    l.Add(EnTeteFichierSymbole());
    l.AddStrings(LignesSectionVersion(fvSymbole, VersionLogiciel));
    s.Ecrire(l);
    l.SetNomFichier(QStringLiteral("relu.xsy"));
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
    const QString nom = QStringLiteral("fuzz.xsy");
    TStringListFile source = fuzz::Liste(data, size, nom);
    source.SupprimerLigneVide();

    static const QStringList neuf = Record(TSymbole());
    TSymbole s;
    if (!fuzz::Lire(nom, [&] { s.Lire(source); })) {
        fuzz::MemesLignes(Record(s), neuf, "a failed reading changed the symbol");
        return 0;
    }

    TSymbole relu;
    relu.Lire(Fichier(s));
    const QStringList ecrit = Record(relu);
    TSymbole relu2;
    relu2.Lire(Fichier(relu));
    fuzz::MemesLignes(ecrit, Record(relu2), "writing and reading again changed the symbol");
    return 0;
}
