#pragma once

#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"

#include <QString>
#include <functional>
#include <memory>

/// The lines of one section taken out of a file, with the source line number
/// of its header, for the readers that turn each line into fields: every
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

    /// Reads the section ANom of ASource as LireSection does and notes where
    /// its header lies; false when the section is absent. A section that runs
    /// to the end of the list is reported at the list's last line, with
    /// ACauseNonTerminee when given, else the message of the index error.
    bool LireDans(const QString& ANom, const TStringListFile& ASource, const QString& ACauseNonTerminee = {});
    /// Takes lines already cut out and the source line number of their
    /// header (0 when unknown).
    void Remplacer(TStringListFile ALignes, int ANumeroEnTete);

    bool Presente() const { return FPresente; }
    qsizetype Count() const { return FLignes.Count(); }
    const TStringListFile& Lignes() const { return FLignes; }
    int NumeroEnTete() const { return FNumeroEnTete; }

    /// The line at AIndex; a section without it is an error.
    const QString& Ligne(qsizetype AIndex) const;

    /// Runs ALecture on the line at AIndex; an error of the reading names the
    /// file and the line.
    template <class F>
    void Lire(qsizetype AIndex, F ALecture) const
    {
        const QString& ligne = Ligne(AIndex);
        try {
            ALecture(ligne);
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

private:
    QString FPrefixe;
    TCauseLigneAbsente FCauseAbsente;
    TStringListFile FLignes;
    int FNumeroEnTete = 0;
    bool FPresente = false;
};
