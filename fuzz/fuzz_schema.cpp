// Fuzz target of the document reader: any bytes are read as a document file.
// A file that does not read must end with the reader's own error. A file that
// reads is written back; what the program wrote must read again, and after
// that one pass through the readers' normalisations (a bare sheet given its
// frame model, for instance) writing and reading must change nothing.

#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"
#include "schematic/schema.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

TStringListFile Lignes(TSchema& s)
{
    TStringListFile l;
    s.EcrireLignes(l);
    l.SetNomFichier(QStringLiteral("relu.dv5"));
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TStringListFile source;
    source.SetText(DecoderFichierTexte(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    source.SetNomFichier(QStringLiteral("fuzz.dv5"));

    TSchema s;
    try {
        s.LireLignes(source);
    } catch (const EErreurFichier&) {
        return 0;
    }

    // Any error from here on is a fault: the program wrote these lines.
    TSchema relu;
    relu.LireLignes(Lignes(s));
    const TStringListFile ecrit = Lignes(relu);
    TSchema relu2;
    relu2.LireLignes(ecrit);
    const QStringList a = ecrit.Lignes();
    const QStringList b = Lignes(relu2).Lignes();
    if (a != b) {
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                std::fprintf(stderr, "line %lld:\n  %s\n  %s\n", static_cast<long long>(i + 1),
                             qPrintable(a.value(i)), qPrintable(b.value(i)));
                break;
            }
        std::abort();
    }
    return 0;
}
