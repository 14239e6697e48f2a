#include "foundation/sectionlue.h"

#include "foundation/champs.h"

#include <utility>

TSectionLue::TSectionLue(const QString& APrefixe, TCauseLigneAbsente ACauseAbsente)
    : FPrefixe(APrefixe), FCauseAbsente(std::move(ACauseAbsente))
{
}

bool TSectionLue::LireDans(const QString& ANom, const TStringListFile& ASource, const QString& ACauseNonTerminee)
{
    FNumeroEnTete = 0;
    try {
        FPresente = LireSection(ANom, ASource, FLignes);
    } catch (const EListError& e) {
        // The list ends inside the section: the record lost its closing header.
        ASource.ErreurLigne(ASource.Count() - 1, FPrefixe + (ACauseNonTerminee.isEmpty() ? e.Message() : ACauseNonTerminee));
    }
    if (FPresente)
        FNumeroEnTete = ASource.NumeroSource(ASource.IndexOf(EntreSymbolesSection(ANom)));
    return FPresente;
}

void TSectionLue::Remplacer(TStringListFile ALignes, int ANumeroEnTete)
{
    FLignes = std::move(ALignes);
    FNumeroEnTete = ANumeroEnTete;
    FPresente = true;
}

const QString& TSectionLue::Ligne(qsizetype AIndex) const
{
    if (AIndex >= FLignes.Count()) {
        const QString cause = FCauseAbsente ? FCauseAbsente(AIndex) : EListError(AIndex).Message();
        if (FLignes.IsEmpty())
            ErreurEnTete(cause);
        ErreurLigne(FLignes.Count() - 1, cause);
    }
    return FLignes[AIndex];
}

void TSectionLue::ErreurLigne(qsizetype AIndex, const QString& ACause) const
{
    FLignes.ErreurLigne(AIndex, FPrefixe + ACause);
}

void TSectionLue::ErreurEnTete(const QString& ACause) const
{
    throw EErreurFichier(FLignes.NomFichier(), FNumeroEnTete, FPrefixe + ACause);
}
