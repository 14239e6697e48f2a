/*
 * Builds the Calay netlist of a document's transfer sheets. The nets are traced from the working
 * lists, and each becomes one net-file line listing the pins of named symbols; each non-supply
 * component becomes one component-file line. The three public entry points differ only in where
 * the text goes (the caller's devices or atomically saved files, with a default net path), and all
 * of them end in Ecrire. Progress and errors go to the context's report. The code-page check runs
 * on the lines of both files before anything is written, and the component file is written before
 * the net file.
 */
#include "schematic/netlistcalay.h"

#include "foundation/ansi.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/stringlistfile.h"
#include "foundation/textes.h"
#include "schematic/broche.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

namespace {

/// The three head lines of both files.
void AjouterEntete(TStringListFile& AListe, const QString& AFichier, const QString& ADate)
{
    AListe.Add(QStringLiteral("- Dravolin"));
    // A path the code page cannot hold is written as its file URL, whole.
    AListe.Add(QStringLiteral("- ") + CheminPourAnsi(AFichier));
    AListe.Add(QStringLiteral("- ") + ADate);
}

bool Ecrire(TSchema& ASchema, const QString& AFichierNet, const TSortieExport& ANet, const TSortieExport& ACmp,
            const TContexteReseau& AContexte)
{
    // Example: a net file "C:/x/carte.net" gives "C:/x/carte.cmp"; both heads carry the same date.
    const QString fichierCmp = NomFichierCalayCmp(AFichierNet);
    const QString date = TexteDateCreation(QStringLiteral("dd/mm/yyyy"), AContexte.Horloge());
    TStringListFile net;
    TStringListFile cmp;
    AjouterEntete(net, AFichierNet, date);
    AjouterEntete(cmp, fichierCmp, date);
    TTextesNetlist textes;

    IRapport& rapport = AContexte.Rapport;
    rapport.Montrer();
    const QString titre = QStringLiteral("Création d'une netlist au format Calay");
    rapport.Titre(titre, ASchema.FileName);
    rapport.SousTitre(TexteFoliosTransfert(ASchema));

    TObjetsNetlist o;
    o.Garder(ASchema, SetFolioTransfert(ASchema));
    // Initial conditions stay: the layout tools see them as components.
    if (AContexte.Mode == TModeVRE::Transfert)
        o.EnleverSpecial(sSondeU);
    // Tracing happens before current probes leave LS, so their pins still join the wires on each
    // side; voltage probes in the transfer mode are gone earlier and join nothing.
    o.Tracer(AContexte.Mode);
    o.EnleverSpecial(sSondeI);
    o.EnleverFilNul();
    rapport.SousTitre(QStringLiteral("1 - Recherche des liaisons"));

    // With the buses gone, sheets whose only lines are buses count as having no connection.
    o.EnleverBus();
    if (o.SansLiaison()) {
        // Counted and summed up: the page must not end on the success of the
        // rule check that came before.
        rapport.OperationEnCours(titre);
        rapport.Message(TGenreErreur::Fatale, {QStringLiteral("Aucune liaison dans ce schéma")});
        rapport.Texte(QStringLiteral("Les fichiers NET et CMP ne sont donc pas créés."), clRed, fsBold);
        rapport.Bilan();
        return false;
    }

    // Built after the probes left LS, so their pins find no symbol and are skipped in every net.
    const TSymboleDeBroche symboles(o.LS);
    o.LR.PourChaqueReseau([&](int ANumero, TListRech& AReseau) {
        rapport.Texte(QStringLiteral(" Réseau n° ") + QString::number(ANumero));
        // Example: net 3 holding pin 1 of R1 and pin 2 of C2 gives "/N3", a tab, then "R1(1)
        // C2(2);". A net whose pins are all skipped still gives its line, ending in ";".
        QString ligne = QStringLiteral("/N") + QString::number(ANumero) + u'\t';
        TListBro broches;
        AReseau.BrocheDuReseau(broches);
        bool premiere = true;
        for (int i = 0; i < broches.Count(); ++i) {
            const TBroche* b = broches.Broche(i);
            const TSymbole* s = symboles.Symbole(b);
            if (!b || !s)
                continue;
            // The space goes before every written pin but the first written one, so a skipped
            // first pin leaves no leading space.
            if (!premiere)
                ligne += u' ';
            premiere = false;
            ligne += s->Champ[1].Text + u'(' + b->Num + u')';
            textes.Nom(TGenreNom::Composant, s->Champ[1].Text);
            // Pin numbers are noted per part, so pin 1 of two different parts never counts as the
            // same name.
            textes.Nom(TGenreNom::Broche, b->Num, s->Champ[1].Text);
            rapport.Texte(TexteJournalBroche(*s, *b));
        }
        net.Add(ligne + u';');
    });

    rapport.SousTitre(QStringLiteral("2 - Création du fichier CMP"));
    rapport.SousTitre(QStringLiteral("2a - Traitement des CI avec portes"));
    o.LS.SupprimerNomDuplique(rapport);
    rapport.SousTitre(QStringLiteral("2b - Nomenclature"));
    const bool empCMS = ASchema.ParamT.EmpCMS;
    for (int i = 0; i < o.LS.Count(); ++i) {
        const TSymbole* s = o.LS.GetSymbole(i);
        // Supply symbols get no component line, though their pins still appear in the nets above.
        if (!s || s->IsAlim())
            continue;
        cmp.Add(s->TexteTransfertCalay(empCMS));
        // Values are noted only as texts, since two parts may share one. A name noted again here
        // compares equal to its earlier entry and is not reported twice.
        textes.Texte(s->Champ[2].Text);
        textes.Nom(TGenreNom::Composant, s->Champ[1].Text);
        textes.Nom(TGenreNom::Empreinte, EmpreinteUtilisee(*s, empCMS));
        rapport.Texte(TexteJournalComposant(*s, empCMS));
    }

    // What the code page changes is this operation's to count and sum up.
    const TTextesNetlist::TVerdict ansi = textes.Signaler(rapport, {&net, &cmp}, titre);
    if (ansi == TTextesNetlist::Confondus) {
        rapport.Texte(QStringLiteral("Les fichiers NET et CMP ne sont donc pas créés."), clRed, fsBold);
        rapport.Bilan();
        return false;
    }
    // A warning of the code page already started the operation's counts.
    const QString operation = ansi == TTextesNetlist::Intacts ? titre : QString();
    // A failure here leaves both files unwritten, because the net file is then not attempted.
    if (!ACmp.Ecrire(cmp, rapport, operation)) {
        rapport.Texte(QStringLiteral("Les fichiers NET et CMP ne sont donc pas créés."), clRed, fsBold);
        rapport.Bilan();
        return false;
    }
    if (!ANet.Ecrire(net, rapport, operation)) {
        // The new component file stays: say so, the pair no longer matches.
        rapport.Texte(QStringLiteral("Le fichier NET n'est donc pas créé."), clRed, fsBold);
        rapport.Texte(QStringLiteral("Seul le fichier CMP est créé: ") + fichierCmp, clRed, fsBold);
        rapport.Bilan();
        return false;
    }

    rapport.LigneVide();
    rapport.Texte(QStringLiteral("Processus terminé avec succès"), clGreen, fsBold);
    rapport.Texte(QStringLiteral("Création des fichiers:"), clGreen, fsBold);
    rapport.Texte(fichierCmp, clGreen, fsBold);
    rapport.Texte(AFichierNet, clGreen, fsBold);
    // Only a warning opened the operation; with Intacts nothing was posted, so no summary is due.
    if (ansi == TTextesNetlist::Changes)
        rapport.Bilan();
    return true;
}

}  // namespace

// AFichierNet only names the devices in the heads and in errors; nothing is opened here.
bool CreerFichierCallay(TSchema& ASchema, const QString& AFichierNet, QIODevice& ANet, QIODevice& ACmp,
                        const TContexteReseau& AContexte)
{
    return Ecrire(ASchema, AFichierNet, TSortieExport(ANet, AFichierNet),
                  TSortieExport(ACmp, NomFichierCalayCmp(AFichierNet)), AContexte);
}

bool CreerFichierCallay(TSchema& ASchema, const QString& AFichierNet, const TContexteReseau& AContexte)
{
    return Ecrire(ASchema, AFichierNet, TSortieExport(AFichierNet), TSortieExport(NomFichierCalayCmp(AFichierNet)),
                  AContexte);
}

// The folder and the renamed file name are joined as they are, with no separator added.
QString NomFichierCalayNet(const TSchema& ASchema, const TContexteReseau& AContexte)
{
    return AContexte.DossierNetlist + ChangerExtension(ExtraireNomFichier(ASchema.FileName), QStringLiteral(".net"));
}

QString NomFichierCalayCmp(const QString& AFichierNet)
{
    return ChangerExtension(AFichierNet, QStringLiteral(".cmp"));
}

bool CreerFichierCallay(TSchema& ASchema, const TContexteReseau& AContexte)
{
    return CreerFichierCallay(ASchema, NomFichierCalayNet(ASchema, AContexte), AContexte);
}
