#include "model/exif.h"

#include "foundation/arith.h"
#include "model/graphique.h"

#include <QFile>

#include <array>

namespace {

constexpr uint16_t TagXResolution = 282;
constexpr uint16_t TagYResolution = 283;

/// Reads at given offsets of an open file; a read that does not get all its
/// bytes answers false.
class TLecteur
{
public:
    explicit TLecteur(QFile& f) : FFichier(f) {}

    bool Lire(qint64 pos, uint8_t* tampon, qint64 n)
    {
        if (pos < 0 || !FFichier.seek(pos))
            return false;
        return FFichier.read(reinterpret_cast<char*>(tampon), n) == n;
    }

    bool Gros = false;  // "MM": big-endian values

    uint16_t Mot(const uint8_t* p) const { return Gros ? uint16_t((p[0] << 8) | p[1]) : uint16_t((p[1] << 8) | p[0]); }
    uint32_t Long(const uint8_t* p) const
    {
        return Gros ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                    : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }

    /// A RATIONAL value: numerator / denominator rounded; 0 when it cannot be
    /// read or the denominator is 0.
    uint32_t Rationnel(qint64 pos)
    {
        std::array<uint8_t, 8> b{};
        if (!Lire(pos, b.data(), 8))
            return 0;
        const uint32_t num = Long(b.data());
        const uint32_t den = Long(b.data() + 4);
        if (den == 0)
            return 0;
        return uint32_t(Round64(double(num) / den));
    }

private:
    QFile& FFichier;
};

bool EstMarqueur(const std::array<uint8_t, 9>& b, uint8_t m)
{
    return b[0] == 0xFF && b[1] == m;
}

}  // namespace

void TExif::ReadFromFile(const QString& FileName)
{
    if (!FichierRegulierExiste(FileName))
        return;
    FValid = false;
    FXResolution = 0;
    FYResolution = 0;
    QFile f;
    if (!OuvrirFichierRegulier(FileName, f))
        return;
    TLecteur l(f);

    std::array<uint8_t, 2> soi{};
    if (!l.Lire(0, soi.data(), 2) || soi[0] != 0xFF || soi[1] != 0xD8)
        return;

    // The first segment, past a JFIF APP0 segment of the standard length.
    std::array<uint8_t, 9> seg{};
    qint64 pos = 2;
    if (!l.Lire(pos, seg.data(), 9))
        return;
    pos += 9;
    if (EstMarqueur(seg, 0xE0)) {
        pos = 20;
        if (!l.Lire(pos, seg.data(), 9))
            return;
        pos += 9;
    }
    if (!EstMarqueur(seg, 0xE1)) {
        // Look further for the APP1 marker, word by word.
        bool trouve = false;
        std::array<uint8_t, 2> mot{};
        for (int i = 0; i < 1001 && l.Lire(pos, mot.data(), 2); ++i) {
            pos += 2;
            if (mot[0] == 0xFF && mot[1] == 0xE1) {
                trouve = true;
                break;
            }
        }
        if (!trouve)
            return;
        pos -= 2;
        if (!l.Lire(pos, seg.data(), 9))
            return;
        pos += 9;
    }
    if (!EstMarqueur(seg, 0xE1))
        return;
    // Marker, length, "Exif" and its first zero byte: the TIFF header starts
    // after the second zero byte.
    FValid = true;
    const qint64 b = pos + 1;

    std::array<uint8_t, 11> tiff{};
    if (!l.Lire(pos, tiff.data(), 11))
        return;
    l.Gros = tiff[1] == 'M' && tiff[2] == 'M';
    const uint32_t decalage = l.Long(tiff.data() + 5);
    uint16_t nombre;
    qint64 entrees;
    if (decalage == 8) {
        nombre = l.Mot(tiff.data() + 9);
        entrees = b + 10;
    } else {
        std::array<uint8_t, 2> n{};
        if (!l.Lire(b + decalage, n.data(), 2))
            return;
        nombre = l.Mot(n.data());
        entrees = b + decalage + 2;
    }
    const int total = nombre == 0 ? 100 : nombre;

    for (int k = 0; k < total; ++k) {
        std::array<uint8_t, 12> e{};
        if (!l.Lire(entrees + 12 * qint64(k), e.data(), 12))
            return;  // the directory runs past the end of the file
        const uint16_t tag = l.Mot(e.data());
        if (tag == 0)
            return;
        const uint32_t valeur = l.Long(e.data() + 8);
        if (tag == TagXResolution)
            FXResolution = l.Rationnel(b + valeur);
        else if (tag == TagYResolution)
            FYResolution = l.Rationnel(b + valeur);
    }
}
