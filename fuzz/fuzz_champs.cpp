// Fuzz target of field splitting: the first byte picks the separator and the
// width, the rest is a text in Windows-1252. The fields joined again give the
// text back; the shared list holds the same fields; each field converts to a
// number or is refused without undefined behaviour; the stored form of a
// hidden text decodes back.

#include "commun.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/textes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::InitialiserQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QChar separateurs[] = {CarSeparateurChamp, QChar(u';'), QChar(u' '), QChar(u','),
                                        QChar(u'\t'),       CarSection,  QChar(u'a'), QChar(0)};
    const QChar sep = separateurs[data[0] & 7];
    const int largeur = int(data[0] >> 3) - 2;
    const QString texte = DepuisAnsi(fuzz::Octets(data + 1, size - 1));

    const QStringList champs = Champs(texte, sep);
    if (champs.isEmpty())
        fuzz::Echec("no field");
    const QString joint = champs.join(sep);
    if (joint != texte && joint + sep != texte)
        fuzz::Echec("the fields do not join into the text");

    DecouperTexte(texte, sep);
    if (ListeChamps.Champs() != champs)
        fuzz::Echec("ListeChamps differs from Champs");
    // Every field through the conversions; the throwing forms on the first
    // fields only, an exception per field would be most of the run's time.
    for (qsizetype i = 0; i < ListeChamps.Count(); ++i) {
        int n;
        double d;
        const bool entier = TryStrToInt(ListeChamps[i], n);
        const bool reel = TryStrToFloat(ListeChamps[i], d);
        if (i >= 4)
            continue;
        try {
            if (ListeChamps.Entier(i) != n || !entier)
                fuzz::Echec("Entier differs from TryStrToInt");
        } catch (const EConvertError&) {
            if (entier)
                fuzz::Echec("Entier refuses what TryStrToInt reads");
        }
        try {
            if (ListeChamps.Reel(i) != d || !reel)
                fuzz::Echec("Reel differs from TryStrToFloat");
        } catch (const EConvertError&) {
            if (reel)
                fuzz::Echec("Reel refuses what TryStrToFloat reads");
        }
    }

    // The fields read in place: the same fields and numbers, the number of a
    // field read before or after its text.
    {
        const TListeChamps vue = TListeChamps::DeLigne(texte, sep);
        if (vue.Count() != champs.size())
            fuzz::Echec("DeLigne counts other fields");
        for (qsizetype i = 0; i < vue.Count(); ++i) {
            if (i % 2 == 1 && vue[i] != champs[i])
                fuzz::Echec("DeLigne gives another field");
            int n;
            if (TryStrToInt(champs[i], n) && vue.Entier(i) != n)
                fuzz::Echec("DeLigne reads another number");
            if (vue[i] != champs[i])
                fuzz::Echec("DeLigne gives another field");
        }
        if (vue.Champs() != champs)
            fuzz::Echec("DeLigne differs from Champs");
    }

    RepartirEnLignes(texte, sep, largeur);
    if (ListeChamps.Count() == 0)
        fuzz::Echec("no line");

    if (!TexteChampValide(TexteChampSur(texte)))
        fuzz::Echec("TexteChampSur left a reserved character");
    if (DecoderTexteCache(EncoderTexteCache(texte)) != texte)
        fuzz::Echec("hidden text does not decode back");
    return 0;
}
