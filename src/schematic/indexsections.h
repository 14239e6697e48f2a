#pragma once

#include "foundation/stringlistfile.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <unordered_map>
#include <vector>

/// The lines of one section or block taken out of a file, and the source line
/// number of its header (to name a section that holds no line).
struct TLignesSection
{
    TStringListFile Lignes;
    int NumeroEnTete = 0;
};

/// The section headers of a line list, indexed once, so that a reader looks
/// every section up in constant time instead of scanning the file from its
/// first line.
///
/// The results are those of LireSection and LireSectionJusquAFin: the first
/// header of a name wins, a section runs to the next header line, a block to
/// the next header named "#FIN" (case ignored). Where the scan would run past
/// the end of the list, an EErreurFichier names the file's last line; so does
/// a block that meets the header of the next block of its kind first.
///
/// The list must outlive the index and stay unchanged.
class TIndexSections
{
public:
    explicit TIndexSections(const TStringListFile& AListe);

    /// The position of the first header of that name; -1 when absent.
    qsizetype Chercher(const QString& ANom) const;
    const TStringListFile& Liste() const { return FListe; }
    /// Where the lines after the header up to the next header line lie in the
    /// list (ADebut included, AFin excluded), and the source line number of
    /// the header; false when absent. The errors are those of LireSection.
    bool Plage(const QString& ANom, qsizetype& ADebut, qsizetype& AFin, int& ANumeroEnTete) const;
    /// The lines after the header up to the next header line.
    bool LireSection(const QString& ANom, TLignesSection& AResultat) const;
    /// The lines after the header up to the next "#FIN" header, then the
    /// header line "¤#FIN¤". With APrefixeBloc, a header starting with that
    /// prefix before the "#FIN" (the next block of the kind) means the block
    /// lost its end: an EErreurFichier names the block's last line. Blocks
    /// then never overlap, so reading all of them stays linear in the file.
    bool LireSectionJusquAFin(const QString& ANom, TLignesSection& AResultat, const QString& APrefixeBloc = {}) const;
    /// Where the block LireSectionJusquAFin reads lies in the list: ADebut
    /// the line after its header, AFin - 1 its "#FIN" header line (whatever
    /// its case); same errors.
    bool PlageJusquAFin(const QString& ANom, qsizetype& ADebut, qsizetype& AFin, int& ANumeroEnTete,
                        const QString& APrefixeBloc = {}) const;
    /// In ascending order, every i from 0 to ANombre - 1 for which a header
    /// named APrefixe followed by i in decimal exists.
    std::vector<int> Numeros(const QString& APrefixe, int ANombre) const;

private:
    [[noreturn]] void ErreurFinDeFichier(const QString& ANom) const;
    [[noreturn]] void ErreurBlocSansFin(const QString& ANom, qsizetype ADerniere) const;

    /// FNV-1a over the UTF-16 units: header lines are short, and a document
    /// has one for every section of every symbol, all looked up once.
    struct THachage
    {
        using is_transparent = void;
        std::size_t operator()(QStringView s) const noexcept
        {
            std::size_t h = 14695981039346656037ull;
            for (const QChar c : s)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return h;
        }
    };

    qsizetype Rang(const QString& ANom) const;

    const TStringListFile& FListe;
    /// The header line -> its rank in FEnTetes (first occurrence).
    std::unordered_map<QString, qsizetype, THachage, std::equal_to<>> FRang;
    /// Positions of every header line, in file order.
    std::vector<qsizetype> FEnTetes;
    /// Positions of the "#FIN" headers, in file order.
    std::vector<qsizetype> FFins;
};
