/*
 * Writes a SPICE-style CIR netlist from a schematic, and returns the report's message count, which
 * is nonzero when anything was warned about or refused. TNetlistCIR::Creer keeps the objects of
 * the transferred sheets and writes a comment head, then the '|' directive texts. It then names
 * every net, with GND becoming node 0 and unlabelled nets getting generated names, and bridges
 * CMOS or TTL pins to their nets. It drops the symbols that cannot be simulated, writes one line
 * per element, and adds the trailing blocks. Every line goes through TLignesCIR, which drops
 * case-insensitive repeats unless a line is added with AjouterToujours. The file is written only
 * when the report counts no fatal error.
 */
#include "schematic/netlistspice.h"

#include "foundation/ansi.h"
#include "foundation/champsansi.h"
#include "foundation/fichiers.h"
#include "foundation/reel.h"
#include "foundation/stringlistfile.h"
#include "foundation/textes.h"
#include "schematic/broche.h"
#include "schematic/contextereseau.h"
#include "schematic/netlistcommun.h"
#include "schematic/oscommand.h"
#include "schematic/ostrune.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// Serves both as the report's title and as the name of the operation in progress in Creer.
const QString TitreCIR = QStringLiteral("Création: Fichier simulation CIR");

/// The lines of the netlist. Most blocks add a line only when the file does
/// not hold it yet, case ignored.
class TLignesCIR
{
public:
    // The lowercase text is the key, so after "R1 1 2 10k" a later "r1 1 2 10K" is dropped and the
    // first spelling is kept.
    void Ajouter(const QString& ALigne)
    {
        const QString cle = ALigne.toLower();
        if (FVues.contains(cle))
            return;
        FVues.insert(cle);
        FListe.Add(ALigne);
    }
    // Adds the line even when it was seen, but still records its key, so a later Ajouter of the
    // same text, in any case, is dropped.
    void AjouterToujours(const QString& ALigne)
    {
        FVues.insert(ALigne.toLower());
        FListe.Add(ALigne);
    }
    const TStringListFile& Liste() const { return FListe; }

private:
    TStringListFile FListe;
    QSet<QString> FVues;
};

/// The generated node names: one counter for the whole file, skipping every
/// name reserved (case ignored).
class TNoeudsGeneres
{
public:
    // "0" is reserved from the start because ground is node 0; without the prefix, the first
    // generated name would otherwise be "0".
    explicit TNoeudsGeneres(bool AAvecN) : FAvecN(AAvecN) { Reserver(QStringLiteral("0")); }
    // An empty label reserves nothing, so unlabelled nets never block a generated name.
    void Reserver(const QString& ANom)
    {
        if (!ANom.isEmpty())
            FReserves.insert(ANom.toLower());
    }
    // Example without the prefix, with "0" and "1" reserved: the counter tries 0 and 1, returns
    // "2" and is left at 3. With the prefix, the same start returns "N0". Names are never handed
    // out twice, because the counter only grows across all nets and pins.
    QString Nouveau()
    {
        for (;;) {
            const QString nom = (FAvecN ? QStringLiteral("N") : QString()) + QString::number(FCompteur++);
            if (!FReserves.contains(nom.toLower()))
                return nom;
        }
    }

private:
    bool FAvecN;
    qint64 FCompteur = 0;
    QSet<QString> FReserves;
};

/// A real with two decimals ("0.00"), "." as the decimal point.
QString Reel00(double AValeur)
{
    // Pads and never shortens: "5" becomes "5." then "5.00", and "1.4" becomes "1.40". A text that
    // already has two or more decimals is returned as it stands.
    QString t = ReelEnTexte(2, AValeur);
    qsizetype point = t.indexOf(u'.');
    if (point < 0) {
        t += u'.';
        point = t.size() - 1;
    }
    while (t.size() - point - 1 < 2)
        t += u'0';
    return t;
}

/// The values that hold a sign of the symbol font: the Ohm, Sigma and Phi
/// that the symbol texts write as U+00A3, U+00A7 and U+2021. The file keeps
/// those characters, which a SPICE simulator reads as "£", "§" and "‡" (and
/// ngspice refuses the whole file on them): the journal names each value.
class TSignesSymbole
{
public:
    // Records each distinct value that holds one of the three characters, once and in first-seen
    // order. Values without them are ignored.
    void Valeur(const QString& AValeur)
    {
        const auto signe = [](QChar c) { return c == u'\u00A3' || c == u'\u00A7' || c == u'\u2021'; };
        if (!std::any_of(AValeur.cbegin(), AValeur.cend(), signe) || FVues.contains(AValeur))
            return;
        FVues.insert(AValeur);
        FValeurs.append(AValeur);
    }

    /// A warning, then each value as the sheet shows it and as the file
    /// holds it; nothing when no value holds a sign.
    void Signaler(IRapport& ARapport) const
    {
        if (FValeurs.isEmpty())
            return;
        ARapport.Message(TGenreErreur::Avertissement,
                         {QStringLiteral("Des valeurs portent le signe Ohm, Sigma ou Phi de la police ferolane, "
                                         "qu'un simulateur SPICE lit « £ », « § » ou « ‡ » (ngspice refuse alors "
                                         "tout le fichier): il faut saisir ces valeurs sans le signe, par exemple "
                                         "« 1k » pour « 1kΩ »."),
                          QStringLiteral("Elles sont enregistrées ainsi dans le fichier:")});
        for (const QString& v : FValeurs) {
            // Builds the form the sheet shows by mapping each character back to Ω (U+03A9), Σ
            // (U+03A3) and Φ (U+03A6), then pairs it with the code-page text the file holds.
            QString montree = v;
            montree.replace(QChar(0x00A3), QChar(0x03A9));
            montree.replace(QChar(0x00A7), QChar(0x03A3));
            montree.replace(QChar(0x2021), QChar(0x03A6));
            ARapport.Texte(TexteDevient(montree, TexteEnAnsi(v)), CouleurAlerte, 0);
        }
    }

private:
    QStringList FValeurs;
    QSet<QString> FVues;
};

/// The levels of the bridges of one technology.
struct TNiveaux
{
    QString OutLow;
    QString OutHigh;
    QString InLow;
    QString InHigh;
};

// Example with a supply of 12: out_low=0.05, out_high=11.95, and both input thresholds 6.00.
TNiveaux NiveauxCMOS(double ATension)
{
    return {Reel00(0.05), Reel00(ATension - 0.05), Reel00(ATension / 2), Reel00(ATension / 2)};
}

// TTL levels are fixed: outputs at 0.00 and 5.00, both input thresholds at 1.40.
TNiveaux NiveauxTTL()
{
    return {Reel00(0), Reel00(5), Reel00(1.4), Reel00(1.4)};
}

// Bridges a digital node to an analog net. Example with ANf "NF0_out" and ANet "out":
// "a_NF0_out_out [NF0_out] [out] dac_NF0_out_out", then its .model line carrying the output
// levels.
void AjouterPontDA(QStringList& APonts, const QString& ANf, const QString& ANet, const TNiveaux& AN)
{
    const QString nom = ANf + u'_' + ANet;
    APonts.append(QStringLiteral("a_") + nom + QStringLiteral(" [") + ANf + QStringLiteral("] [") + ANet
                  + QStringLiteral("] dac_") + nom);
    APonts.append(QStringLiteral(".model dac_") + nom + QStringLiteral(" dac_bridge (out_low=") + AN.OutLow
                  + QStringLiteral(" out_high=") + AN.OutHigh + u')');
}

// The reverse bridge reads the analog net into the digital node, with thresholds and a fixed 1n
// rise and fall delay.
void AjouterPontAD(QStringList& APonts, const QString& ANet, const QString& ANf, const TNiveaux& AN)
{
    const QString nom = ANet + u'_' + ANf;
    APonts.append(QStringLiteral("a_") + nom + QStringLiteral(" [") + ANet + QStringLiteral("] [") + ANf
                  + QStringLiteral("] adc_") + nom);
    APonts.append(QStringLiteral(".model adc_") + nom + QStringLiteral(" adc_bridge  (in_low=") + AN.InLow
                  + QStringLiteral(" in_high=") + AN.InHigh + QStringLiteral(" rise_delay=1n fall_delay=1n)"));
}

/// Everything one netlist collects while it is written.
class TNetlistCIR
{
public:
    // Holds references to the schema, output, context and report, so these must outlive the
    // object. Generated node names take the "N" prefix when FormatSimulateur is set or SansN is
    // not.
    TNetlistCIR(TSchema& ASchema, const QString& AFileName, const TSortieExport& ASortie, bool AForOstrune,
                const TContexteReseau& AContexte)
        : FSchema(ASchema),
          FFileName(AFileName),
          FSortie(ASortie),
          FForOstrune(AForOstrune),
          FContexte(AContexte),
          FRapport(AContexte.Rapport),
          FNoeuds(AContexte.Cir.FormatSimulateur || !AContexte.Cir.SansN)
    {
    }

    int Creer();

private:
    void Entete();
    void Directives();
    void Reseaux(double ATensionCMOS);
    void SupprimerNonSimulables();
    void Elements();
    void Element(TSymbole& S);
    void Instrument(TSymbole& S);
    void Blocs();
    void Verdict();
    void Probleme(const QString& ATexte) { FRapport.Texte(ATexte, clRed, fsBold); }

    TSchema& FSchema;
    const QString FFileName;
    const TSortieExport& FSortie;
    const bool FForOstrune;
    const TContexteReseau& FContexte;
    IRapport& FRapport;
    // The objects of the transferred sheets; nets, symbols and pins are worked on here, not in
    // FSchema.
    TObjetsNetlist FObjets;
    TListTexte FTextes;
    TListZoneTexte FZones;
    TLignesCIR FLignes;
    TTextesNetlist FAnsi;
    TSignesSymbole FSignes;
    TNoeudsGeneres FNoeuds;
    /// The net of each supply symbol's item.
    QHash<const TSymbole*, QString> FNoeudAlim;
    // Bridge lines gathered per net in Reseaux and written only in Blocs, after the elements.
    QStringList FPonts;
    // Shared across all nets, so each bridge node name NF<n>_<net> is unique.
    int FNbPonts = 0;
    // Accumulates " V(node)=value" pieces that Blocs writes as one .ic line.
    QString FConditions;
    // Name and node of each D probe, written as one converter block in Blocs.
    std::vector<TString2> FSondesD;
};

int TNetlistCIR::Creer()
{
    FRapport.Montrer();
    FRapport.Titre(TitreCIR, FFileName);
    FRapport.OperationEnCours(TitreCIR);
    FRapport.Texte(FForOstrune ? QStringLiteral("Destination: Ostrune")
                               : QStringLiteral("Destination: Simulateur compatible Spice"));
    FRapport.SousTitre(TexteFoliosTransfert(FSchema));

    // Symbols, texts and zones are kept only for the sheets chosen for transfer.
    const TSetFolio set = SetFolioTransfert(FSchema);
    FObjets.Garder(FSchema, set);
    FSchema.ListT.GarderSelonFolio(FTextes, set);
    FSchema.ListZt.GarderSelonFolio(FZones, set);

    FObjets.EnleverFilNul();
    Entete();
    FObjets.EnleverBus();
    if (FObjets.SansLiaison()) {
        // Counted, so that the summary and the caller see a netlist that was
        // not written, and nothing goes on to use it.
        FRapport.Message(TGenreErreur::Fatale, {QStringLiteral("Aucune liaison dans ce schéma")});
        FRapport.Texte(QStringLiteral("Le fichier CIR n'est pas donc créé."), clRed, fsBold);
    } else {
        Directives();
        // One walk over the symbols clears the pins' nodes and finds whether
        // a CMOS circuit is drawn.
        bool avecCMOS = false;
        for (int i = 0; i < FObjets.LS.Count(); ++i)
            if (TSymbole* s = FObjets.LS.GetSymbole(i)) {
                avecCMOS = avecCMOS || s->LBr.Technologie() == cmos;
                for (int k = 0; k < s->LBr.Count(); ++k)
                    if (TBroche* b = s->LBr.Broche(k); b && !b->Noeud.isNull())
                        b->Noeud = QString();
            }
        // The CMOS levels start from 12; TensionAlimCMOS is consulted only when a CMOS circuit is
        // drawn.
        double tensionCMOS = 12;
        if (avecCMOS)
            FObjets.LS.TensionAlimCMOS(tensionCMOS);
        // Order matters: nets are named before non-simulable symbols are removed, elements are
        // written after that removal, and Blocs runs last because Reseaux and Element fill FPonts,
        // FConditions and FSondesD.
        Reseaux(tensionCMOS);
        SupprimerNonSimulables();
        Elements();
        Blocs();
        // A file already refused is not told what it would hold.
        if (FRapport.Nombre().Fatale == 0) {
            FAnsi.Signaler(FRapport, {&FLignes.Liste()});
            FSignes.Signaler(FRapport);
        }
        Verdict();
    }
    // Taken before Bilan, so the caller gets the same total the summary reports.
    const int resultat = FRapport.NombreTotal();
    FRapport.Bilan();
    return resultat;
}

// Adds six comment lines: the head text for the chosen destination, then the creation date in
// dd/mm/yyyy form, then the file path, then a lone "*".
void TNetlistCIR::Entete()
{
    // The head is the program's own: a name or path the code page cannot
    // hold is written escaped, whole, and is no text of the user's to warn
    // about.
    if (FForOstrune) {
        FLignes.AjouterToujours(QStringLiteral("* Dravolin - ")
                                + NomFichierPourAnsi(NomFichierSansExtension(FFileName)));
        FLignes.AjouterToujours(QStringLiteral("* Fichier simulation CIR"));
        FLignes.AjouterToujours(QStringLiteral("* Destination: Ostrune"));
    } else {
        FLignes.AjouterToujours(QStringLiteral("* Dravolin"));
        FLignes.AjouterToujours(QStringLiteral("* Fichier simulation CIR"));
        FLignes.AjouterToujours(QStringLiteral("* Destination: Simulateur compatible Spice"));
    }
    FLignes.AjouterToujours(QStringLiteral("* ")
                            + TexteDateCreation(QStringLiteral("dd/mm/yyyy"), FContexte.Horloge()));
    FLignes.AjouterToujours(QStringLiteral("* ") + CheminPourAnsi(FFileName));
    FLignes.AjouterToujours(QStringLiteral("*"));
}

// Directives are texts whose first line starts with '|', and zone lines that start with '|'. The
// '|' is stripped, so "|.tran 1m" is written as ".tran 1m". Texts are sorted first, then zones.
// Repeated directives are dropped by Ajouter.
void TNetlistCIR::Directives()
{
    TListTexte directives;
    for (int i = 0; i < FTextes.Count(); ++i)
        if (TTexte* t = FTextes.Texte(i); t && t->Text[0].startsWith(u'|'))
            directives.Add(t);
    directives.TrierSelonOrdre(1, taIgnore);
    for (int i = 0; i < directives.Count(); ++i)
        if (const TTexte* t = directives.Texte(i)) {
            FLignes.Ajouter(t->Text[0].mid(1));
            FAnsi.Texte(t->Text[0].mid(1));
        }

    FZones.TrierSelonOrdre(1, taIgnore);
    for (int i = 0; i < FZones.Count(); ++i)
        if (const TZoneTexte* z = FZones.Zone(i))
            for (const QString& ligne : z->Line)
                if (ligne.startsWith(u'|')) {
                    FLignes.Ajouter(ligne.mid(1));
                    FAnsi.Texte(ligne.mid(1));
                }
}

void TNetlistCIR::Reseaux(double ATensionCMOS)
{
    // Builds the net list LR that the steps below walk.
    FObjets.Tracer(TModeVRE::EcritureCIR);
    // Nets labelled GND, in any case, become node 0.
    FObjets.LR.RemplacerNomSansCasse(QStringLiteral("GND"), QStringLiteral("0"));
    // Every label is reserved before any name is generated, so a generated node never takes a
    // user's net name.
    for (int i = 0; i < FObjets.LR.Count(); ++i)
        if (const TRech* r = FObjets.LR.Rech(i)) {
            FNoeuds.Reserver(r->Label1);
            FNoeuds.Reserver(r->Label2);
        }

    const TNiveaux cmos = NiveauxCMOS(ATensionCMOS);
    const TNiveaux ttl = NiveauxTTL();
    FObjets.LR.PourChaqueReseau([&](int, TListRech& AReseau) {
        QString nom = AReseau.LabelDuReseau();
        if (nom.isEmpty())
            nom = FNoeuds.Nouveau();
        else
            FAnsi.Nom(TGenreNom::Reseau, nom);

        // A supply drives the net it lies on, whatever that net is named.
        for (int i = 0; i < AReseau.Count(); ++i) {
            const TRech* r = AReseau.Rech(i);
            const TSymbole* s = r ? dynamic_cast<const TSymbole*>(r->ObjetDV) : nullptr;
            if (!s || !s->IsAlim())
                continue;
            FNoeudAlim.insert(s, nom);
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (TBroche* b = s->LBr.Broche(k); b && b->Genre == TGenreBroche::alim)
                    b->Noeud = nom;
        }

        // All pins of the net first get the net's name; the bridge code below then moves the
        // digital pins onto bridge nodes.
        TListBro broches;
        AReseau.BrocheDuReseau(broches);
        broches.AffecterNoeud(nom);
        int a, sdco, sd, ed, sdcoCmos, sdCmos, edCmos, sdcoTtl, sdTtl, edTtl, sondes;
        broches.CompterSortie(a, sdco, sd, ed, sdcoCmos, sdCmos, edCmos, sdcoTtl, sdTtl, edTtl, sondes);
        // When CompterSortie gives a as zero, the net gets no bridge.
        if (a == 0)
            return;

        bool sondesPrises = false;
        // Makes a fresh bridge node. The first bridge made on a net also moves that net's D probes
        // onto the digital node.
        auto nouveauPont = [&]() {
            const QString nf = QStringLiteral("NF") + QString::number(FNbPonts++) + u'_' + nom;
            if (!sondesPrises) {
                broches.ModifierNoeud(tb_sondeD, nf);
                sondesPrises = true;
            }
            return nf;
        };
        // For one technology, all digital outputs share one node, bridged DA onto the net. Inputs
        // join that node when outputs exist; otherwise they get their own node, bridged AD from
        // the net.
        auto technologie = [&](int ASorties, int AEntrees, TTypeBrocheN ASortieD, TTypeBrocheN AEntreeD,
                               const TNiveaux& ANiveaux) {
            QString nf;
            if (ASorties > 0) {
                nf = nouveauPont();
                broches.ModifierNoeud(ASortieD, nf);
                AjouterPontDA(FPonts, nf, nom, ANiveaux);
            }
            if (AEntrees > 0) {
                if (ASorties > 0) {
                    broches.ModifierNoeud(AEntreeD, nf);
                } else {
                    nf = nouveauPont();
                    broches.ModifierNoeud(AEntreeD, nf);
                    AjouterPontAD(FPonts, nom, nf, ANiveaux);
                }
            }
        };
        // Example: net "out" with a CMOS output and a TTL input, FNbPonts at 0. CMOS gives NF0_out
        // with a DA bridge and takes the D probes. TTL gives NF1_out with an AD bridge from out.
        technologie(sdcoCmos + sdCmos, edCmos, tb_SD_cmos, tb_ED_cmos, cmos);
        technologie(sdcoTtl + sdTtl, edTtl, tb_SD_ttl, tb_ED_ttl, ttl);
    });
}

void TNetlistCIR::SupprimerNonSimulables()
{
    FRapport.SousTitre(QStringLiteral("Suppression des symboles non simulables"));
    TListSym& ls = FObjets.LS;
    int n = 0;
    // Walks backwards so that Delete(i) shifts only symbols already visited.
    for (int i = ls.Count() - 1; i >= 0; --i) {
        const TSymbole* s = ls.GetSymbole(i);
        if (!s)
            continue;
        QString raison;
        if (IsSimulable(s->LBr, s->ChaineOstrune, s->IsAlim(), s->IsSpecial(), raison))
            continue;
        FRapport.Texte(s->TexteInfo_sansGNF(0) + QStringLiteral(" [") + raison + u']');
        ls.Delete(i);
        ++n;
    }
    if (n > 0) {
        const QString ligne1 = QStringLiteral("Nombre de composants non simulables, donc non transférés: ")
                               + QString::number(n);
        const QString ligne2 = QStringLiteral("Rappel: Il faut utiliser les symboles des");
        const QString ligne3 = QStringLiteral("dossiers Ostrune - XXXXXX pour simuler un schéma");
        FRapport.Texte(ligne1, clBlack, fsBold);
        // AvSiNonSim decides whether removed symbols only warn or make the whole file fatal.
        FRapport.Message(FContexte.Cir.AvSiNonSim ? TGenreErreur::Avertissement : TGenreErreur::Fatale,
                         {ligne1, ligne2, ligne3});
    } else {
        FRapport.Texte(QStringLiteral("Aucun composant non simulable"));
    }
    FRapport.LigneVide();
}

void TNetlistCIR::Elements()
{
    for (int i = 0; i < FObjets.LS.Count(); ++i)
        if (TSymbole* s = FObjets.LS.GetSymbole(i))
            Element(*s);
}

void TNetlistCIR::Element(TSymbole& S)
{
    // These supplies get no line; their net was already named in Reseaux.
    if (S.IsAlimGND() || S.IsAlimCMOS() || S.IsAlimTTL())
        return;
    const QString& nom = S.Champ[1].Text;
    const QString& valeur = S.Champ[2].Text;
    // The element's name and value, as a line that holds them is added.
    const auto nomEcrit = [&] { FAnsi.Nom(TGenreNom::Composant, nom); };
    const auto valeurEcrite = [&] {
        FAnsi.Texte(valeur);
        FSignes.Valeur(valeur);
    };
    if (S.IsAlimContinue()) {
        // The supply's line runs from its net to ground. When its net is unknown, its own name is
        // used as the node, for example "V1 N3 0 12".
        const QString noeud = FNoeudAlim.value(&S, nom);
        FLignes.Ajouter(nom + u' ' + noeud + QStringLiteral(" 0 ") + valeur);
        nomEcrit();
        valeurEcrite();
        return;
    }

    const int nb = S.LBr.Count();
    auto noeud = [&](int AIndex) {
        const TBroche* b = AIndex < nb ? S.LBr.Broche(AIndex) : nullptr;
        return b ? b->Noeud : QString();
    };

    switch (S.Divers.Special) {
    case sNone: {
        QString ligne = nom;
        // Pins are written in list order. Pins left out of simulation are skipped, and a pin with
        // no node gets a fresh generated node of its own.
        for (int k = 0; k < nb; ++k) {
            const TBroche* b = S.LBr.Broche(k);
            if (!b || b->TypeE == eHorsSim)
                continue;
            ligne += u' ' + (b->Noeud.isEmpty() ? FNoeuds.Nouveau() : b->Noeud);
        }
        // ParamOstrune is written when FormatSimulateur is set or UseValeur is not; otherwise the
        // value field is used.
        const QString parametre = (FContexte.Cir.FormatSimulateur || !FContexte.Cir.UseValeur) ? S.ParamOstrune()
                                                                                               : valeur;
        ligne += u' ' + parametre;
        FLignes.Ajouter(ligne);
        nomEcrit();
        FAnsi.Texte(parametre);
        FSignes.Valeur(parametre);
        break;
    }
    case sSondeU:
        if (nb == 0)
            Probleme(QStringLiteral("Sonde U") + nom + QStringLiteral(": Symbole non valide"));
        else if (noeud(0).isEmpty())
            Probleme(QStringLiteral("Sonde U") + nom + QStringLiteral(": Problème de connexion"));
        else
            FLignes.Ajouter(QStringLiteral(".probe v(") + noeud(0) + u')');
        break;
    case sSondeI:
        if (nb < 2)
            Probleme(QStringLiteral("Sonde I") + nom + QStringLiteral(": Symbole non valide"));
        else if (noeud(0).isEmpty() || noeud(1).isEmpty())
            Probleme(QStringLiteral("Sonde I: ") + nom + QStringLiteral(": Problème de connexion"));
        else {
            // A zero-volt source between the two nodes lets the current be read; the alias names
            // it after the probe.
            FLignes.Ajouter(u'V' + nom + u' ' + noeud(0) + u' ' + noeud(1) + QStringLiteral(" 0"));
            FLignes.Ajouter(QStringLiteral(".probe ") + nom);
            FLignes.Ajouter(QStringLiteral(".alias ") + nom + QStringLiteral("=I(V") + nom + u')');
            nomEcrit();
        }
        break;
    case sInitC:
        if (nb != 1)
            Probleme(QStringLiteral("Condition initiale: ") + valeur + QStringLiteral(": Nb de broche non égale à 1"));
        else if (noeud(0).isEmpty())
            Probleme(QStringLiteral("Condition initiale: ") + valeur + QStringLiteral(": Problème de connexion"));
        else {
            // Example: a node N2 and value 5 add " V(N2)=5", later written as ".ic V(N2)=5".
            FConditions += QStringLiteral(" V(") + noeud(0) + QStringLiteral(")=") + valeur;
            valeurEcrite();
        }
        break;
    case sSondeD:
        if (nb == 0)
            Probleme(QStringLiteral("Sonde U") + nom + QStringLiteral(": Symbole non valide"));
        else if (noeud(0).isEmpty())
            Probleme(QStringLiteral("Sonde U") + nom + QStringLiteral(": Problème de connexion"));
        else {
            // Probes are gathered here and written together in Blocs.
            FSondesD.push_back({nom, noeud(0)});
            nomEcrit();
        }
        break;
    case sVI_01:
    case sVi_23:
    case sVI_06:
    case sVI_07:
    case sVi_08:
    case sVi_09:
    case sVi_10:
    case sVi_15:
    case sVi_17:
    case sVi_18:
    case sVi_25:
        Instrument(S);
        break;
    case sBorne:
        // A terminal is a short circuit: its pins are one node, no element.
        break;
    default:
        // Stimuli, packages drawn as one symbol, and the other kinds have no
        // element line: the simulator would not see them, so say so.
        Probleme(QStringLiteral("Symbole non transféré: ") + nom + QStringLiteral(" ( ")
                 + TexteTypeSpecial(S.Divers.Special) + QStringLiteral(" )"));
        break;
    }
}

void TNetlistCIR::Instrument(TSymbole& S)
{
    const QString& nom = S.Champ[1].Text;
    const int nb = S.LBr.Count();
    // Every simulated pin still without a node gets a fresh one first; only pins left out of
    // simulation can stay empty.
    for (int k = 0; k < nb; ++k)
        if (TBroche* b = S.LBr.Broche(k); b && b->TypeE != eHorsSim && b->Noeud.isEmpty())
            b->Noeud = FNoeuds.Nouveau();
    auto noeud = [&](int AIndex) {
        const TBroche* b = S.LBr.Broche(AIndex);
        return b ? b->Noeud : QString();
    };
    auto noeuds = [&](int ANombre) {
        QStringList l;
        for (int k = 0; k < ANombre; ++k)
            l.append(noeud(k));
        return l.join(u' ');
    };
    const QString prefixe = QStringLiteral("Instrument virtuel [VI] ") + nom;
    const QString nbDeux = prefixe + QStringLiteral(": Nb de broche non égale à 2");
    const QString nbTrois = prefixe + QStringLiteral(": Nb de broche non égale à 3");
    const QString connexion = QStringLiteral("Instrument virtuel [VI]: ") + nom
                              + QStringLiteral(": Problème de connexion");
    // The two-pin instruments are refused when a node is missing (a pin left
    // out of the simulation): their line would name no node.
    auto deuxBroches = [&]() {
        if (nb < 2) {
            Probleme(nbDeux);
            return false;
        }
        if (noeud(0).isEmpty() || noeud(1).isEmpty()) {
            Probleme(connexion);
            return false;
        }
        return true;
    };

    switch (S.Divers.Special) {
    case sVI_01:
    case sVi_23:
        // Accepts three or five pins and writes every pin's node after the directive.
        if (nb == 3 || nb == 5)
            FLignes.Ajouter((S.Divers.Special == sVI_01 ? QStringLiteral(".SCOPE ") : QStringLiteral(".SANALYSER "))
                            + noeuds(nb));
        else
            Probleme(nbTrois);
        break;
    case sVI_06:
    case sVI_07:
        if (deuxBroches()) {
            // Like the current probe, the ammeter is a zero-volt source, which the directive then
            // names.
            FLignes.Ajouter(u'V' + nom + u' ' + noeud(0) + u' ' + noeud(1) + QStringLiteral(" 0"));
            FAnsi.Nom(TGenreNom::Composant, nom);
            FLignes.Ajouter((S.Divers.Special == sVI_06 ? QStringLiteral(".AMMETERA ") : QStringLiteral(".AMMETERD "))
                            + nom);
        }
        break;
    case sVi_08:
    case sVi_09:
        if (deuxBroches())
            FLignes.Ajouter(
                (S.Divers.Special == sVi_08 ? QStringLiteral(".VOLTMETERA ") : QStringLiteral(".VOLTMETERD "))
                + noeud(0) + u' ' + noeud(1));
        break;
    case sVi_10:
        if (deuxBroches())
            FLignes.Ajouter(QStringLiteral(".TSTIM ") + noeud(0) + u' ' + noeud(1));
        break;
    case sVi_15:
    case sVi_17:
        // Only the first three nodes are written, even when the symbol has more pins.
        if (nb >= 3)
            FLignes.Ajouter((S.Divers.Special == sVi_15 ? QStringLiteral(".FMETER ") : QStringLiteral(".BODE "))
                            + noeuds(3));
        else
            Probleme(nbTrois);
        break;
    case sVi_18:
    case sVi_25: {
        // The type is the pin count, followed by every pin's node; for example, four pins give
        // "type=4" and four nodes.
        QString ligne = (S.Divers.Special == sVi_18 ? QStringLiteral(".DANALYSER type=")
                                                    : QStringLiteral(".DSTIM type="))
                        + QString::number(nb);
        for (int k = 0; k < nb; ++k)
            ligne += u' ' + noeud(k);
        FLignes.Ajouter(ligne);
        break;
    }
    default:
        break;
    }
}

// Writes the blocks in a fixed order: initial conditions, D probes, bridges, then commands.
void TNetlistCIR::Blocs()
{
    if (!FConditions.isEmpty()) {
        FLignes.Ajouter(QStringLiteral("* Condition initiale"));
        FLignes.Ajouter(QStringLiteral(".ic") + FConditions);
    }
    if (!FSondesD.empty()) {
        QStringList noeuds;
        QStringList noms;
        QStringList traces;
        for (const TString2& s : FSondesD) {
            noeuds.append(s.Noeud);
            noms.append(s.NomSonde);
            traces.append(QStringLiteral("d(") + s.NomSonde + u')');
        }
        FLignes.Ajouter(QStringLiteral("* Sonde D"));
        FLignes.Ajouter(QStringLiteral(".model dac dac_bridge(out_low=0.0 out_high=1.0)"));
        // Example: probes P1 on N1 and P2 on N4 give "adac [N1 N4] [P1 P2] dac" and ".plot tran
        // d(P1) d(P2)".
        FLignes.Ajouter(QStringLiteral("adac [") + noeuds.join(u' ') + QStringLiteral("] [") + noms.join(u' ')
                        + QStringLiteral("] dac"));
        FLignes.Ajouter(QStringLiteral(".plot tran ") + traces.join(u' '));
    }
    if (!FPonts.isEmpty()) {
        FLignes.Ajouter(QStringLiteral("* Convertisseurs AD et DA"));
        for (const QString& l : FPonts)
            FLignes.Ajouter(l);
    }
    // The command lines of every sheet, whichever sheets are transferred.
    const TListObjetAF& commandes = FSchema.ListWc;
    if (commandes.IsNotVide()) {
        // Commands go through AjouterToujours, so each one is kept even when it repeats a line.
        FLignes.AjouterToujours(QStringLiteral("* Commande Ostrune"));
        for (int i = 0; i < commandes.Count(); ++i)
            if (const TOSCommand* c = commandes.Objet<TOSCommand>(i)) {
                FLignes.AjouterToujours(c->Text);
                FAnsi.Texte(c->Text);
            }
    }
}

void TNetlistCIR::Verdict()
{
    if (FRapport.Nombre().Fatale > 0) {
        FRapport.Texte(QStringLiteral("La génération du fichier CIR comporte des erreurs fatales."), clRed, fsBold);
        FRapport.Texte(QStringLiteral("Le fichier CIR n'est pas donc créé."), clRed, fsBold);
        return;
    }
    // Counted before .end is added and the file is written.
    const bool avertissements = FRapport.NombreTotal() != 0;
    // What the file holds is told once it is in place; a file that cannot
    // be written counts as a fatal error.
    FLignes.AjouterToujours(QStringLiteral(".end"));
    if (!FSortie.Ecrire(FLignes.Liste(), FRapport)) {
        FRapport.Texte(QStringLiteral("Le fichier CIR n'est pas donc créé."), clRed, fsBold);
        return;
    }
    if (avertissements) {
        FRapport.Texte(QStringLiteral("La génération du fichier CIR comporte des avertissements."), clRed, fsBold);
        FRapport.Texte(QStringLiteral("Le fichier CIR est toutefois créé."), clRed, fsBold);
        FRapport.Texte(QStringLiteral("Il faut vérifier la pertinence des avertissements"), clRed, fsBold);
        return;
    }
    FRapport.Texte(QStringLiteral("Processus terminé avec succès"), clGreen, fsBold);
    FRapport.Texte(QStringLiteral("Création du fichier:"), clGreen, fsBold);
    FRapport.Texte(FFileName, clGreen, fsBold);
}

}  // namespace

// Writes to the given device; the file name is used for the head and the report.
int CreerFichierCIR(TSchema& ASchema, const QString& AFileName, QIODevice& ASortie, bool AForOstrune,
                    const TContexteReseau& AContexte)
{
    const TSortieExport sortie(ASortie, AFileName);
    return TNetlistCIR(ASchema, AFileName, sortie, AForOstrune, AContexte).Creer();
}

// Here the output is built from the file name alone.
int CreerFichierCIR(TSchema& ASchema, const QString& AFileName, bool AForOstrune, const TContexteReseau& AContexte)
{
    const TSortieExport sortie(AFileName);
    return TNetlistCIR(ASchema, AFileName, sortie, AForOstrune, AContexte).Creer();
}
