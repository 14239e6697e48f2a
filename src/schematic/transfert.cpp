/*
 * Builds the transfer file for the layout program from the transfer sheets and writes it through
 * one output, reporting each step to AContexte.Rapport. The schematic's kept objects are filtered
 * and traced into nets first. Then every line goes into one string list in file order: the nets
 * section, the symbols section and the parameters. TTextesNetlist collects the names as they are
 * written and, once the list is complete, judges what the code page does to them. Only then does
 * TSortieExport receive the list, so a refusal writes nothing. The two public overloads differ
 * only in the output they build for the shared Ecrire.
 */
#include "schematic/transfert.h"

#include "foundation/ansi.h"
#include "foundation/champs.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "schematic/broche.h"
#include "schematic/contextereseau.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

namespace {

// Every failure path writes the same red line and the summary before returning false. The success
// path sums up only when a code-page warning opened the operation's counts.
bool Ecrire(TSchema& ASchema, const QString& AFileName, const TSortieExport& ASortie, const TContexteReseau& AContexte)
{
    IRapport& rapport = AContexte.Rapport;
    rapport.Montrer();
    const QString titre = QStringLiteral("Création d' un fichier TRA ( Transfert vers Melkaris )");
    rapport.Titre(titre, AFileName);
    rapport.SousTitre(TexteFoliosTransfert(ASchema));

    // Called before SetFolioTransfert reads the sheets to keep, so that a one-sheet document
    // already names that sheet for transfer.
    ASchema.VerifierParamTransfert();
    TObjetsNetlist o;
    o.Garder(ASchema, SetFolioTransfert(ASchema));
    // Voltage probes and initial conditions are dropped only in the transfer mode; other modes
    // keep them for tracing.
    if (AContexte.Mode == TModeVRE::Transfert) {
        o.EnleverSpecial(sSondeU);
        o.EnleverSpecial(sInitC);
    }
    // Current probes are traced, so that the wires on their two sides form one
    // net, and then forgotten: the layout program never sees them.
    o.Tracer(AContexte.Mode);
    o.EnleverSpecial(sSondeI);
    o.EnleverFilNul();

    rapport.SousTitre(QStringLiteral("1 - Recherche des liaisons"));
    TStringListFile sl;
    TTextesNetlist textes;
    // The program's own line: a path the code page cannot hold is written
    // as its file URL, whole, and is no text of the user's to warn about.
    sl.Add(CheminPourAnsi(AFileName));
    sl.AddStrings(LignesSectionVersion(fvTransfert));
    sl.Add(EntreSymbolesSection(QStringLiteral("#Reseaux")));

    // Buses are taken out before the check, so SansLiaison sees only what is left of the traced
    // objects.
    o.EnleverBus();
    if (o.SansLiaison()) {
        // Counted and summed up: the page must not end on the success of the
        // rule check that came before.
        rapport.OperationEnCours(titre);
        rapport.Message(TGenreErreur::Fatale, {QStringLiteral("Aucune liaison dans ce schéma")});
        rapport.Texte(QStringLiteral("Le fichier TRA n'est donc pas créé."), clRed, fsBold);
        rapport.Bilan();
        return false;
    }

    // Maps each pin to its symbol in the kept list. A pin that is null, or whose symbol is not
    // found, is skipped and writes no line.
    const TSymboleDeBroche symboles(o.LS);
    // PourChaqueReseau numbers the nets and returns how many there are. That count is written
    // after the section, including nets that wrote no pin line.
    const int nbReseaux = o.LR.PourChaqueReseau([&](int ANumero, TListRech& AReseau) {
        rapport.Texte(QStringLiteral(" Réseau n° ") + QString::number(ANumero));
        TListBro broches;
        AReseau.BrocheDuReseau(broches);
        const QString numero = ChampEntier(ANumero);
        for (int i = 0; i < broches.Count(); ++i) {
            const TBroche* b = broches.Broche(i);
            const TSymbole* s = symboles.Symbole(b);
            if (!b || !s)
                continue;
            sl.Add(numero + s->TexteBrocheTransfertMK(*b));
            // Names are recorded by kind so that Signaler can tell when the code page makes two of
            // them one. Pin numbers are kept per component, and pin names only as free text.
            textes.Nom(TGenreNom::Composant, s->Champ[1].Text);
            textes.Nom(TGenreNom::Broche, b->Num, s->Champ[1].Text);
            textes.Texte(b->Nom);
            rapport.Texte(TexteJournalBroche(*s, *b));
        }
    });
    sl.Add(EntreSymbolesSection(QStringLiteral("#NombreReseaux")));
    sl.Add(ChampEntier(nbReseaux));

    rapport.SousTitre(QStringLiteral("2 - Nomenclature des symboles"));
    sl.Add(EntreSymbolesSection(QStringLiteral("#Symbole")));
    rapport.SousTitre(QStringLiteral("2a - Traitement des CI avec portes"));
    // Run before the symbol loop so that the gates of one package leave a single symbol to write.
    o.LS.SupprimerNomDuplique(rapport);
    rapport.SousTitre(QStringLiteral("2b - Nomenclature"));
    const bool empCMS = ASchema.ParamT.EmpCMS;
    int nbSymboles = 0;
    for (int i = 0; i < o.LS.Count(); ++i) {
        const TSymbole* s = o.LS.GetSymbole(i);
        // Supplies write no line, and nbSymboles counts only the lines actually written.
        if (!s || s->IsAlim())
            continue;
        sl.Add(s->TexteTransfertMK());
        textes.Nom(TGenreNom::Composant, s->Champ[1].Text);
        textes.Texte(s->Champ[2].Text);
        textes.Nom(TGenreNom::Empreinte, s->Champ[3].Text);
        textes.Nom(TGenreNom::Empreinte, s->Champ[4].Text);
        ++nbSymboles;
        rapport.Texte(TexteJournalComposant(*s, empCMS));
    }
    sl.Add(EntreSymbolesSection(QStringLiteral("#NombreSymbole")));
    sl.Add(ChampEntier(nbSymboles));
    sl.Add(EntreSymbolesSection(QStringLiteral("#Parametre")));
    sl.Add(ChampBool(ASchema.ParamT.FUnique) + ChampBool(empCMS));
    sl.Add(EntreSymbolesSection(QStringLiteral("#FIN")));
    // What the code page changes is this operation's to count and sum up.
    const TTextesNetlist::TVerdict ansi = textes.Signaler(rapport, {&sl}, titre);
    if (ansi == TTextesNetlist::Confondus) {
        rapport.Texte(QStringLiteral("Le fichier TRA n'est donc pas créé."), clRed, fsBold);
        rapport.Bilan();
        return false;
    }
    // A warning of the code page already started the operation's counts.
    if (!ASortie.Ecrire(sl, rapport, ansi == TTextesNetlist::Intacts ? titre : QString())) {
        rapport.Texte(QStringLiteral("Le fichier TRA n'est donc pas créé."), clRed, fsBold);
        rapport.Bilan();
        return false;
    }

    rapport.LigneVide();
    rapport.Texte(QStringLiteral("Processus terminé avec succès"), clGreen, fsBold);
    rapport.Texte(QStringLiteral("Création du fichier:"), clGreen, fsBold);
    rapport.Texte(AFileName, clGreen, fsBold);
    // With Intacts no operation was started, so there is nothing to sum up.
    if (ansi == TTextesNetlist::Changes)
        rapport.Bilan();
    return true;
}

}  // namespace

// AFileName serves only as the file's first line and in messages; the bytes go to ASortie.
bool CreerFichierTRA(TSchema& ASchema, const QString& AFileName, QIODevice& ASortie, const TContexteReseau& AContexte)
{
    return Ecrire(ASchema, AFileName, TSortieExport(ASortie, AFileName), AContexte);
}

// The output is built from the path itself.
bool CreerFichierTRA(TSchema& ASchema, const QString& AFileName, const TContexteReseau& AContexte)
{
    return Ecrire(ASchema, AFileName, TSortieExport(AFileName), AContexte);
}
