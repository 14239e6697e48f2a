#include "schematic/trinoms.h"

#include "foundation/arith.h"
#include "foundation/textes.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <numeric>

int ComparerTexteSansCasseAscii(const QString& A, const QString& B)
{
    auto majuscule = [](char16_t c) -> int { return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c; };
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = majuscule(A[i].unicode()) - majuscule(B[i].unicode());
        if (d != 0)
            return d;
    }
    return A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
}

int ComparerTexteLocaleSansCasse(const QString& A, const QString& B)
{
    // One collator for the whole run: building one loads the language's rules.
    static const QCollator collateur = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collateur.compare(A, B);
}

int ComparerNomsTri(const QString& A, const QString& B, TTriAlpha ATriAlpha)
{
    if (ATriAlpha == taAlphaN) {
        QString pa, pb;
        int na = 0, nb = 0;
        const bool sa = SeparerNomNumero(A, pa, na);
        if (sa && SeparerNomNumero(B, pb, nb)) {
            if (pa.toUpper() == pb.toUpper())
                return na < nb ? -1 : (na > nb ? 1 : 0);
            return ComparerTexteLocaleSansCasse(pa, pb);
        }
    }
    return ComparerTexteSansCasseAscii(A, B);
}

namespace {

/// SeparerNomNumero with the prefix left in place as a view of the name.
bool SeparerNomNumeroVue(QStringView nom, QStringView& prefixe, int& numero)
{
    if (nom.isEmpty())
        return false;
    qsizetype i = 0;
    while (i < nom.size() && !(nom[i] == u'-' || (nom[i] >= u'0' && nom[i] <= u'9')))
        ++i;
    if (i == nom.size())
        return false;
    prefixe = nom.left(i);
    return TryStrToInt(nom.mid(i), numero);
}

constexpr int DistanceAvance = 8;

inline void Precharger(const void* AAdresse)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(AAdresse);
#else
    (void)AAdresse;
#endif
}

struct TEntreeTri
{
    int Index;
    int Maj;   ///< id of the upper-case prefix; -1 when the name is not split
    int Rang;  ///< rank of the prefix as written in the language's order
    int Numero;
    bool Nul;
};

/// The distinct prefixes of a sort numbered in their order of appearance. A
/// table of our own: the names' prefixes are short and hashing each through
/// QHash cost more than the whole sort of the keys.
class TPrefixesDistincts
{
public:
    std::vector<QString> Prefixes;

    int Id(QStringView APrefixe)
    {
        const uint32_t h = Hacher(APrefixe);
        for (size_t k = h & FMasque;; k = (k + 1) & FMasque) {
            const int id = FCases[k];
            if (id < 0)
                break;
            if (FHaches[size_t(id)] == h && QStringView(Prefixes[size_t(id)]) == APrefixe)
                return id;
        }
        const int id = int(Prefixes.size());
        Prefixes.push_back(APrefixe.toString());
        FHaches.push_back(h);
        if (Prefixes.size() * 2 > FCases.size())
            Redimensionner(FCases.size() * 2);
        else
            Placer(id);
        return id;
    }

private:
    std::vector<int> FCases = std::vector<int>(64, -1);
    size_t FMasque = 63;
    std::vector<uint32_t> FHaches;

    static uint32_t Hacher(QStringView AVue)
    {
        uint32_t h = 2166136261u;  // FNV-1a
        for (QChar c : AVue)
            h = (h ^ c.unicode()) * 16777619u;
        return h;
    }

    void Placer(int AId)
    {
        size_t k = FHaches[size_t(AId)] & FMasque;
        while (FCases[k] >= 0)
            k = (k + 1) & FMasque;
        FCases[k] = AId;
    }

    void Redimensionner(size_t ATaille)
    {
        FCases.assign(ATaille, -1);
        FMasque = ATaille - 1;
        for (int id = 0; id < int(Prefixes.size()); ++id)
            Placer(id);
    }
};

}  // namespace

std::vector<int> OrdreNomsTri(const std::vector<const QString*>& ANoms, TTriAlpha ATriAlpha)
{
    const int n = int(ANoms.size());
    std::vector<TEntreeTri> entrees(size_t(n), TEntreeTri{0, -1, 0, 0, false});

    // A document uses few prefixes: each distinct one (as written) is
    // upper-cased and ranked once. Maj holds its id until the ranks are known.
    TPrefixesDistincts distincts;
    for (int i = 0; i < n; ++i) {
        // The names lie apart on the heap: asking ahead for each name, then
        // for its characters, hides most of the memory waits of this pass.
        if (i + 2 * DistanceAvance < n)
            Precharger(ANoms[size_t(i + 2 * DistanceAvance)]);
        if (i + DistanceAvance < n)
            if (const QString* t = ANoms[size_t(i + DistanceAvance)])
                Precharger(t->constData());
        TEntreeTri& e = entrees[size_t(i)];
        e.Index = i;
        e.Nul = ANoms[size_t(i)] == nullptr;
        QStringView prefixe;
        if (!e.Nul && ATriAlpha == taAlphaN && SeparerNomNumeroVue(*ANoms[size_t(i)], prefixe, e.Numero))
            e.Maj = distincts.Id(prefixe);
    }
    const std::vector<QString>& prefixes = distincts.Prefixes;

    // Two prefixes with the same upper case compare by number; others by the
    // collator, whose order is a ranking (it compares sort keys), so equal
    // ranks stand for the prefixes it finds equal.
    const size_t d = prefixes.size();
    std::vector<int> maj(d), rang(d);
    QHash<QString, int> idMaj;
    for (size_t k = 0; k < d; ++k) {
        const QString m = prefixes[k].toUpper();
        const auto it = idMaj.constFind(m);
        maj[k] = it != idMaj.cend() ? *it : *idMaj.insert(m, int(idMaj.size()));
    }
    std::vector<int> parLangue(d);
    std::iota(parLangue.begin(), parLangue.end(), 0);
    std::sort(parLangue.begin(), parLangue.end(), [&prefixes](int a, int b) {
        return ComparerTexteLocaleSansCasse(prefixes[size_t(a)], prefixes[size_t(b)]) < 0;
    });
    for (size_t k = 1; k < d; ++k) {
        const int avant = parLangue[k - 1];
        const int p = parLangue[k];
        const bool egaux = ComparerTexteLocaleSansCasse(prefixes[size_t(avant)], prefixes[size_t(p)]) == 0;
        rang[size_t(p)] = rang[size_t(avant)] + (egaux ? 0 : 1);
    }
    for (TEntreeTri& e : entrees)
        if (e.Maj >= 0) {
            e.Rang = rang[size_t(e.Maj)];
            e.Maj = maj[size_t(e.Maj)];
        }

    std::stable_sort(entrees.begin(), entrees.end(), [&ANoms](const TEntreeTri& a, const TEntreeTri& b) {
        if (a.Nul || b.Nul)
            return a.Nul && !b.Nul;
        if (a.Maj >= 0 && b.Maj >= 0)
            return a.Maj == b.Maj ? a.Numero < b.Numero : a.Rang < b.Rang;
        return ComparerTexteSansCasseAscii(*ANoms[size_t(a.Index)], *ANoms[size_t(b.Index)]) < 0;
    });
    std::vector<int> ordre;
    ordre.reserve(size_t(n));
    for (const TEntreeTri& e : entrees)
        ordre.push_back(e.Index);
    return ordre;
}
