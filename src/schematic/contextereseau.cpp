/*
 * Binds the report interface to a journal page and an error state: each TRapportJournal method
 * forwards to the referenced TJournal, or to the journal helper functions that also take the
 * TErreur holding the counts. RapportProgramme builds one report over the program-wide Journal and
 * Erreur. ContexteProgramme gathers the program-wide settings around that report.
 */
#include "schematic/contextereseau.h"

#include "foundation/dates.h"
#include "foundation/dossiers.h"
#include "schematic/schema.h"

void TRapportJournal::Commencer(const QString& AFichier, const QString& ANature)
{
    FJournal.EffacerTout();
    FJournal.SetEnTete(TSoft::DV, AFichier, ANature);
}

bool TRapportJournal::Terminer(bool AMontrer)
{
    return FJournal.TerminerFin(AMontrer);
}

void TRapportJournal::Montrer()
{
    FJournal.Afficher();
}

void TRapportJournal::Titre(const QString& ALigne1, const QString& ALigne2)
{
    FJournal.Titre(ALigne1, ALigne2);
}

void TRapportJournal::SousTitre(const QString& ALigne1, const QString& ALigne2)
{
    FJournal.SousTitre(ALigne1, ALigne2);
}

void TRapportJournal::Texte(const QString& ATexte, TColor AColor, TFontStyles AStyle)
{
    FJournal.Texte(ATexte, AColor, AStyle);
}

void TRapportJournal::LigneVide()
{
    FJournal.LigneVide();
}

void TRapportJournal::OperationEnCours(const QString& ANom)
{
    JournalOperationEnCours(FErreur, ANom);
}

void TRapportJournal::Message(TGenreErreur AGenre, const QStringList& ALignes)
{
    JournalMessage(FJournal, FErreur, AGenre, true, ALignes);
}

void TRapportJournal::LienVRE(int AIndex)
{
    FJournal.Lien_VRE(AIndex);
}

void TRapportJournal::Bilan()
{
    JournalBilan(FJournal, FErreur);
}

TNombreErreurs TRapportJournal::Nombre() const
{
    return FErreur.Nombre;
}

IRapport& RapportProgramme()
{
    // A function-local static, made on the first call and then shared, so every context from
    // ContexteProgramme reports to the same object.
    static TRapportJournal rapport(Journal, Erreur);
    return rapport;
}

TContexteReseau ContexteProgramme()
{
    // Mode is copied from OptionVRE.Mode now, so a later change of that byte does not reach a
    // context already made.
    return TContexteReseau{
        .VRE = OptionVRE,
        .Rapport = RapportProgramme(),
        .Mode = TModeVRE(OptionVRE.Mode),
        .Cir = Options.Cir,
        .DossierNetlist = OptionDossier.MK_RepNet,
        .Horloge = [] { return MaintenantProgramme(); },
    };
}
