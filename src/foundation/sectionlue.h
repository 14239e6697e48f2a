#pragma once

#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// The section header lines of a line list ("¤name¤"), found in one pass, so
/// that a reader looking up many sections of one record scans it once rather
/// than once per section. The list must outlive the index and stay unchanged.
class TEnTetesSections
{
public:
    explicit TEnTetesSections(const TStringListFile& AListe);
    /// The headers of the lines ADebut to AFin - 1 only (a record lying in a
    /// larger list); its last line stands for the list's last line.
    TEnTetesSections(const TStringListFile& AListe, qsizetype ADebut, qsizetype AFin);

    const TStringListFile& Liste() const { return FListe; }
    /// The last line of the lines indexed.
    qsizetype Derniere() const { return FFin - 1; }
    /// The rank (in FPositions) of the first header named ANom; -1 when absent.
    qsizetype Rang(QStringView ANom) const;
    /// The position in the list of the header of that rank.
    qsizetype Position(qsizetype ARang) const { return FPositions[std::size_t(ARang)]; }
    qsizetype Nombre() const { return qsizetype(FPositions.size()); }

private:
    const TStringListFile& FListe;
    qsizetype FFin;
    std::vector<qsizetype> FPositions;
};

/// A line buffer borrowed for one reading from those of the thread: its
/// capacity serves again for the next line read, so that reading a file
/// allocates no string per line. A reader that keeps the line shares the
/// buffer, which then takes a new one for the next line.
class TTamponLigne
{
public:
    TTamponLigne();
    ~TTamponLigne();
    TTamponLigne(const TTamponLigne&) = delete;
    TTamponLigne& operator=(const TTamponLigne&) = delete;

    QString Texte;
};

/// The lines of one section of a file (a range of the file's list, not a
/// copy), with the source line number of its header, for the readers that turn each line into fields: every
/// error of a line becomes an EErreurFichier naming the file and the line, and
/// a section shorter than its reader needs is reported at its last line (or at
/// its header when it holds none).
///
/// Each file format words its errors its own way: an optional prefix starts
/// every message, and the cause of a missing line can be replaced.
class TSectionLue
{
public:
    /// The cause given for the missing line at an index.
    using TCauseLigneAbsente = std::function<QString(qsizetype)>;

    /// APrefixe starts every message; ACauseAbsente words a missing line
    /// (the message of EListError by default).
    explicit TSectionLue(const QString& APrefixe = {}, TCauseLigneAbsente ACauseAbsente = {});
    virtual ~TSectionLue() = default;
    TSectionLue(const TSectionLue&) = delete;
    TSectionLue& operator=(const TSectionLue&) = delete;

    /// Reads the section ANom of ASource as LireSection does and notes where
    /// its header lies; false when the section is absent. A section that runs
    /// to the end of the list is reported at the list's last line, with
    /// ACauseNonTerminee when given, else the message of the index error.
    /// The section refers to ASource, which must outlive its reading.
    bool LireDans(const QString& ANom, const TStringListFile& ASource, const QString& ACauseNonTerminee = {});
    /// The same through the headers of ASource indexed once;
    /// ACauseNonTerminee is asked for only when the section is not ended.
    bool LireDans(QStringView ANom, const TEnTetesSections& AEnTetes,
                  const std::function<QString()>& ACauseNonTerminee = {});
    /// Takes lines already cut out and the source line number of their
    /// header (0 when unknown).
    void Remplacer(TStringListFile ALignes, int ANumeroEnTete);
    /// The lines AFin - ADebut lines of ASource from ADebut, ANumeroEnTete
    /// being the source line number of their header (ASource must outlive
    /// the reading).
    void Designer(const TStringListFile& ASource, qsizetype ADebut, qsizetype AFin, int ANumeroEnTete);

    bool Presente() const { return FPresente; }
    qsizetype Count() const { return FCount; }
    /// The lines from APremier on.
    QStringList Textes(qsizetype APremier = 0) const;
    int NumeroEnTete() const { return FNumeroEnTete; }

    /// The line at AIndex; a section without it is an error.
    QString Ligne(qsizetype AIndex) const;
    /// The same into ADans (see TStringListFile::LigneDans).
    void LigneDans(qsizetype AIndex, QString& ADans) const;

    /// Runs ALecture on the line at AIndex; an error of the reading names the
    /// file and the line.
    template <class F>
    void Lire(qsizetype AIndex, F ALecture) const
    {
        TTamponLigne tampon;
        LigneDans(AIndex, tampon.Texte);
        try {
            ALecture(std::as_const(tampon.Texte));
        } catch (const EErreurFichier&) {
            throw;
        } catch (const EDravolin& e) {
            ErreurLigne(AIndex, e.Message());
        }
    }

    /// Every line from APremier on builds one object T (constructed from the
    /// line) handed to AListe.Add, which owns it from then on; an object
    /// whose line fails is not made.
    template <class T, class Liste>
    void LireObjets(Liste& AListe, qsizetype APremier = 0) const
    {
        for (qsizetype i = APremier; i < Count(); ++i)
            Lire(i, [&](const QString& ligne) {
                auto o = std::make_unique<T>(ligne);
                AListe.Add(o.get());
                o.release();
            });
    }

    /// An EErreurFichier for the line at AIndex, the prefix before ACause.
    [[noreturn]] void ErreurLigne(qsizetype AIndex, const QString& ACause) const;
    /// An EErreurFichier for the section's header, the prefix before ACause.
    [[noreturn]] void ErreurEnTete(const QString& ACause) const;

protected:
    /// The text starting every message; built only when an error is raised.
    virtual QString Prefixe() const { return FPrefixe; }

private:
    void Vider();

    QString FPrefixe;
    TCauseLigneAbsente FCauseAbsente;
    /// Lines given by Remplacer.
    TStringListFile FPropres;
    /// The list the lines are taken from (FPropres or a file's list).
    const TStringListFile* FSource = &FPropres;
    qsizetype FDebut = 0;
    qsizetype FCount = 0;
    int FNumeroEnTete = 0;
    bool FPresente = false;
};
