#include "schematic/netlistcalay.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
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
    AListe.Add(QStringLiteral("- ") + AFichier);
    AListe.Add(QStringLiteral("- ") + ADate);
}

} // namespace

QString NomFichierCalayNet(const TSchema& ASchema)
{
    return OptionDossier.MK_RepNet + ChangerExtension(ExtraireNomFichier(ASchema.FileName), QStringLiteral(".net"));
}

QString NomFichierCalayCmp(const QString& AFichierNet)
{
    return ChangerExtension(AFichierNet, QStringLiteral(".cmp"));
}

bool CreerFichierCallay(TSchema& ASchema)
{
    return CreerFichierCallay(ASchema, NomFichierCalayNet(ASchema));
}

bool CreerFichierCallay(TSchema& ASchema, const QString& AFichierNet)
{
    const QString fichierCmp = NomFichierCalayCmp(AFichierNet);
    const QString date = TexteDateCreation(QStringLiteral("dd/mm/yyyy"), MaintenantProgramme());
    TStringListFile net;
    TStringListFile cmp;
    AjouterEntete(net, AFichierNet, date);
    AjouterEntete(cmp, fichierCmp, date);

    Journal.Afficher();
    Journal.Titre(QStringLiteral("Création d'une netlist au format Calay"), ASchema.FileName);
    Journal.SousTitre(ASchema.ParamT.TexteInfo());

    TObjetsNetlist o;
    o.Garder(ASchema, SetFolioTransfert(ASchema.ParamT));
    // Initial conditions stay: the layout tools see them as components.
    if (OptionVRE.Mode == 0)
        o.EnleverSpecial(sSondeU);
    o.Tracer();
    o.EnleverSpecial(sSondeI);
    o.EnleverFilNul();
    Journal.SousTitre(QStringLiteral("1 - Recherche des liaisons"));

    o.EnleverBus();
    if (o.SansLiaison()) {
        Journal.Texte(QStringLiteral("Aucune liaison dans ce schéma"), clRed, fsBold);
        return false;
    }

    const TSymboleDeBroche symboles(o.LS);
    o.LR.PourChaqueReseau([&](int ANumero, TListRech& AReseau) {
        Journal.Texte(QStringLiteral(" Réseau n° ") + QString::number(ANumero));
        QString ligne = QStringLiteral("/N") + QString::number(ANumero) + u'\t';
        TListBro broches;
        AReseau.BrocheDuReseau(broches);
        bool premiere = true;
        for (int i = 0; i < broches.Count(); ++i) {
            const TBroche* b = broches.Broche(i);
            const TSymbole* s = symboles.Symbole(b);
            if (!b || !s)
                continue;
            if (!premiere)
                ligne += u' ';
            premiere = false;
            ligne += s->Champ[1].Text + u'(' + b->Num + u')';
            Journal.Texte(TexteJournalBroche(*s, *b));
        }
        net.Add(ligne + u';');
    });

    Journal.SousTitre(QStringLiteral("2 - Création du fichier CMP"));
    Journal.SousTitre(QStringLiteral("2a - Traitement des CI avec portes"));
    o.LS.SupprimerNomDuplique();
    Journal.SousTitre(QStringLiteral("2b - Nomenclature"));
    const bool empCMS = ASchema.ParamT.EmpCMS;
    for (int i = 0; i < o.LS.Count(); ++i) {
        const TSymbole* s = o.LS.GetSymbole(i);
        if (!s || s->IsAlim())
            continue;
        cmp.Add(s->TexteTransfertCalay(empCMS));
        Journal.Texte(TexteJournalComposant(*s, empCMS));
    }

    cmp.SaveToFile(fichierCmp);
    net.SaveToFile(AFichierNet);

    Journal.LigneVide();
    Journal.Texte(QStringLiteral("Processus terminé avec succès"), clGreen, fsBold);
    Journal.Texte(QStringLiteral("Création des fichiers:"), clGreen, fsBold);
    Journal.Texte(fichierCmp, clGreen, fsBold);
    Journal.Texte(AFichierNet, clGreen, fsBold);
    return true;
}
