#include "schematic/transfert.h"

#include "foundation/champs.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "schematic/broche.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

bool CreerFichierTRA(TSchema& ASchema, const QString& AFileName)
{
    Journal.Afficher();
    Journal.Titre(QStringLiteral("Création d' un fichier TRA ( Transfert vers Melkaris )"), AFileName);
    Journal.SousTitre(ASchema.ParamT.TexteInfo());

    ASchema.VerifierParamTransfert();
    TObjetsNetlist o;
    o.Garder(ASchema, SetFolioTransfert(ASchema.ParamT));
    if (OptionVRE.Mode == 0) {
        o.EnleverSpecial(sSondeU);
        o.EnleverSpecial(sInitC);
    }
    // Current probes are traced, so that the wires on their two sides form one
    // net, and then forgotten: the layout program never sees them.
    o.Tracer();
    o.EnleverSpecial(sSondeI);
    o.EnleverFilNul();

    Journal.SousTitre(QStringLiteral("1 - Recherche des liaisons"));
    TStringListFile sl;
    sl.Add(AFileName);
    sl.AddStrings(LignesSectionVersion(fvTransfert));
    sl.Add(EntreSymbolesSection(QStringLiteral("#Reseaux")));

    o.EnleverBus();
    if (o.SansLiaison()) {
        Journal.Texte(QStringLiteral("Aucune liaison dans ce schéma"), clRed, fsBold);
        return false;
    }

    const TSymboleDeBroche symboles(o.LS);
    const int nbReseaux = o.LR.PourChaqueReseau([&](int ANumero, TListRech& AReseau) {
        Journal.Texte(QStringLiteral(" Réseau n° ") + QString::number(ANumero));
        TListBro broches;
        AReseau.BrocheDuReseau(broches);
        const QString numero = ChampEntier(ANumero);
        for (int i = 0; i < broches.Count(); ++i) {
            const TBroche* b = broches.Broche(i);
            const TSymbole* s = symboles.Symbole(b);
            if (!b || !s)
                continue;
            sl.Add(numero + s->TexteBrocheTransfertMK(*b));
            Journal.Texte(TexteJournalBroche(*s, *b));
        }
    });
    sl.Add(EntreSymbolesSection(QStringLiteral("#NombreReseaux")));
    sl.Add(ChampEntier(nbReseaux));

    Journal.SousTitre(QStringLiteral("2 - Nomenclature des symboles"));
    sl.Add(EntreSymbolesSection(QStringLiteral("#Symbole")));
    Journal.SousTitre(QStringLiteral("2a - Traitement des CI avec portes"));
    o.LS.SupprimerNomDuplique();
    Journal.SousTitre(QStringLiteral("2b - Nomenclature"));
    const bool empCMS = ASchema.ParamT.EmpCMS;
    int nbSymboles = 0;
    for (int i = 0; i < o.LS.Count(); ++i) {
        const TSymbole* s = o.LS.GetSymbole(i);
        if (!s || s->IsAlim())
            continue;
        sl.Add(s->TexteTransfertMK());
        ++nbSymboles;
        Journal.Texte(TexteJournalComposant(*s, empCMS));
    }
    sl.Add(EntreSymbolesSection(QStringLiteral("#NombreSymbole")));
    sl.Add(ChampEntier(nbSymboles));
    sl.Add(EntreSymbolesSection(QStringLiteral("#Parametre")));
    sl.Add(ChampBool(ASchema.ParamT.FUnique) + ChampBool(empCMS));
    sl.Add(EntreSymbolesSection(QStringLiteral("#FIN")));
    sl.SaveToFile(AFileName);

    Journal.LigneVide();
    Journal.Texte(QStringLiteral("Processus terminé avec succès"), clGreen, fsBold);
    Journal.Texte(QStringLiteral("Création du fichier:"), clGreen, fsBold);
    Journal.Texte(AFileName, clGreen, fsBold);
    return true;
}
