// Fuzz target of the delimited-text splitter (DecouperTexteDelimite): the first
// byte gives the three options and the sizes of the separator and delimiter
// sets taken from the next bytes; the rest is the text. A call either splits
// or refuses with EParserError; without delimiters and without kept
// separators or dropped empty fields, the result is the plain split at every
// separator.

#include "commun.h"

#include "foundation/champs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    const size_t nSep = (options >> 3) & 3;
    const size_t nDel = (options >> 5) & 3;
    if (size < 1 + nSep + nDel)
        return 0;
    const QString separateurs = DepuisAnsi(fuzz::Octets(data + 1, nSep));
    const QString delimiteurs = DepuisAnsi(fuzz::Octets(data + 1 + nSep, nDel));
    const QString texte = DepuisAnsi(fuzz::Octets(data + 1 + nSep + nDel, size - 1 - nSep - nDel));
    const bool garderApres = options & 1;
    const bool garderSep = options & 2;
    const bool ignorerVides = options & 4;

    QStringList r;
    int n = 0;
    try {
        n = DecouperTexteDelimite(texte, r, separateurs, garderApres, garderSep, delimiteurs, ignorerVides);
    } catch (const EParserError&) {
        return 0;
    }
    int nbSep = 0;
    for (QChar c : texte)
        nbSep += separateurs.contains(c);
    if (n < 0 || n > nbSep)
        fuzz::Echec("separator count out of range");
    if (r.isEmpty() && !ignorerVides)
        fuzz::Echec("no field");
    if (delimiteurs.isEmpty() && !garderSep && !ignorerVides && !texte.isEmpty() && !separateurs.isEmpty()) {
        QStringList attendu{QString()};
        for (QChar c : texte) {
            if (separateurs.contains(c))
                attendu.append(QString());
            else
                attendu.last() += c;
        }
        if (r != attendu)
            fuzz::Echec("plain split differs");
    }
    return 0;
}
