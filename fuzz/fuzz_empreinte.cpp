// Fuzz target of the footprint (component file) reader: any bytes are read as
// a component file (empty lines dropped, as TComposant::LireFichier does). A
// file that does not read ends with the reader's own error and changes
// nothing; a footprint that reads is written and read back, and after one
// pass writing and reading changes nothing.

#include "commun.h"

#include "schematic/composant.h"

namespace {

QStringList Lignes(const TComposant& c)
{
    TStringListFile l;
    c.Ecrire(l);
    return l.Lignes();
}

TStringListFile Liste(const QStringList& lignes)
{
    TStringListFile l;
    l.AddStrings(lignes);
    l.SetNomFichier(QStringLiteral("relu.cps"));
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
    const QString nom = QStringLiteral("fuzz.cps");
    TStringListFile source = fuzz::Liste(data, size, nom);
    source.SupprimerLigneVide();

    static const QStringList neuf = Lignes(TComposant());
    TComposant c;
    if (!fuzz::Lire(nom, [&] { c.Lire(source); })) {
        fuzz::MemesLignes(Lignes(c), neuf, "a failed reading changed the footprint");
        return 0;
    }

    TComposant relu;
    relu.Lire(Liste(Lignes(c)));
    const QStringList ecrit = Lignes(relu);
    TComposant relu2;
    relu2.Lire(Liste(ecrit));
    fuzz::MemesLignes(ecrit, Lignes(relu2), "writing and reading again changed the footprint");
    return 0;
}
