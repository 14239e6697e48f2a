#include "foundation/reel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

TChiffresSignificatifs ChiffresSignificatifs(double valeur, int nbChiffres)
{
    // to_chars is exact and ignores the C locale that the toolkit sets from
    // the environment.
    char buffer[64];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valeur), std::chars_format::scientific,
                                   std::clamp(nbChiffres, 1, 18) - 1);
    const std::string sci(buffer, res.ptr);
    const auto posE = sci.find('e');
    TChiffresSignificatifs r;
    for (std::size_t i = 0; i < posE; ++i)
        if (sci[i] != '.')
            r.Chiffres += sci[i];
    r.Exposant = std::stoi(sci.substr(posE + 1));
    return r;
}

QString ReelEnTexte(int nbDecimales, double valeur)
{
    if (std::isnan(valeur))
        return QStringLiteral("NAN");
    if (std::isinf(valeur))
        return valeur < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    nbDecimales = std::clamp(nbDecimales, 0, 18);

    // The value is first taken to 18 significant digits, then rounded half up
    // to the decimals asked for: this is how the program's numbers have always
    // been written, so that 0.125 gives 0.13 and 2.5 gives 3.
    TChiffresSignificatifs sig = ChiffresSignificatifs(valeur, 18);
    std::string& chiffres = sig.Chiffres;
    const int exposant = sig.Exposant;

    // The value is 0.chiffres x 10^(exposant + 1): the first `entiers` digits
    // form the integer part (zeros are padded on either side as needed).
    int entiers = exposant + 1;
    if (entiers < 0) {
        chiffres.insert(0, std::size_t(-entiers), '0');
        entiers = 0;
    }
    const int garder = entiers + nbDecimales;
    if (int(chiffres.size()) < garder)
        chiffres.append(std::size_t(garder - int(chiffres.size())), '0');
    const bool arrondirHaut = int(chiffres.size()) > garder && chiffres[std::size_t(garder)] >= '5';
    chiffres.resize(std::size_t(garder));
    if (arrondirHaut) {
        int i = garder - 1;
        while (i >= 0 && chiffres[std::size_t(i)] == '9')
            chiffres[std::size_t(i--)] = '0';
        if (i >= 0)
            ++chiffres[std::size_t(i)];
        else {
            chiffres.insert(chiffres.begin(), '1');
            ++entiers;
        }
    }

    std::string entier = chiffres.substr(0, std::size_t(entiers));
    std::string decimales = chiffres.substr(std::size_t(entiers));
    entier.erase(0, std::min(entier.find_first_not_of('0'), entier.size()));
    if (entier.empty())
        entier.push_back('0');
    while (!decimales.empty() && decimales.back() == '0')
        decimales.pop_back();

    QString texte = QString::fromLatin1(entier.data(), qsizetype(entier.size()));
    if (!decimales.empty())
        texte += u'.' + QString::fromLatin1(decimales.data(), qsizetype(decimales.size()));
    if (valeur < 0 && texte != QStringLiteral("0"))
        texte.prepend(u'-');
    return texte;
}
