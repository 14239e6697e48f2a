/*
 * Numbers the nets of the chosen sheets that carry no name yet by placing generated labels on
 * their wires. PlacerLabel gathers the netlist objects of those sheets, drops null wires and
 * buses, and traces the nets. It then takes each unnamed net in turn and gives it the next number
 * whose name no net of the document carries. TPlacementLabel is built once from the document
 * before any label is added; it says whether a point is free and records each label placed, so
 * later nets of the same run avoid it. NomsPris is also computed once, so names are checked only
 * against those that existed before the run.
 */
#include "schematic/labelsauto.h"

#include "foundation/messages.h"
#include "schematic/indexgeometrie.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QSet>
#include <set>

namespace {

/// Where a new label may go: the labels already standing (those placed by
/// this run included) and the crossings of wires without a junction, answered
/// from indexes of the document built once.
class TPlacementLabel
{
public:
    explicit TPlacementLabel(const TSchema& ASchema) : FFils(ASchema.ListF)
    {
        for (int i = 0; i < ASchema.ListLa.Count(); ++i)
            if (const TLabele* l = ASchema.ListLa.Label(i))
                FLabels.insert(TCleFolioPoint{l->GetFolio(), l->Pos()});
        for (int i = 0; i < ASchema.ListJ.Count(); ++i)
            if (const TJonction* j = ASchema.ListJ.Jonction(i))
                FJonctions.Ajouter(j->GetFolio(), j->Pos(), i);
        // Finalised once every junction has been added and before Libre queries the index.
        FJonctions.Finaliser();
        // Only wires are indexed, so a bus passing through a point never counts as a crossing
        // there.
        for (int i = 0; i < FFils.Count(); ++i)
            if (const TFilBus* f = FFils.FilBus(i); f && f->IsFil())
                FIndexFils.Ajouter(f->GetFolio(), f->A1, f->A2, i);
        FIndexFils.Finaliser();
    }

    /// No label stands at P on AFolio and no two wires cross there without a
    /// junction (TListLab::PointSurLabel, TListFBu::CroisementFilAuPoint).
    bool Libre(TPoint P, int AFolio) const
    {
        const TCleFolioPoint cle{AFolio, P};
        if (FLabels.count(cle) > 0)
            return false;
        // A junction makes the meeting a connection, so the point is free as far as wires go,
        // however many wires meet there.
        if (FJonctions.Contient(AFolio, P))
            return true;
        // Counts only the wires that pass strictly inside their span at P; a wire that ends at P
        // does not count, so corners and T joins stay free. A horizontal and a vertical wire
        // crossing mid-span give n = 2, and the point is refused.
        int n = 0;
        FIndexFils.Contenant(AFolio, P, [&](int AId) {
            if (FFils.FilBus(AId)->PointStrictementEntre(P))
                ++n;
        });
        return n < 2;
    }
    // Marks P as labelled, so that the labels this run places later see it.
    void Occuper(TPoint P, int AFolio) { FLabels.insert(TCleFolioPoint{AFolio, P}); }

private:
    const TListFBu& FFils;
    std::set<TCleFolioPoint> FLabels;
    TIndexAuPoint FJonctions;
    TIndexSegments FIndexFils;
};

/// The names the nets of the document already carry, case ignored.
QSet<QString> NomsPris(const TSchema& ASchema)
{
    QSet<QString> noms;
    for (int i = 0; i < ASchema.ListLa.Count(); ++i)
        if (const TLabele* l = ASchema.ListLa.Label(i))
            noms.insert(l->Text.toLower());
    // A supply symbol names its net by its field 1.
    for (int i = 0; i < ASchema.ListS.Count(); ++i)
        if (const TSymbole* s = ASchema.ListS.GetSymbole(i); s && s->IsAlim())
            noms.insert(s->Champ[1].Text.toLower());
    for (int i = 0; i < ASchema.ListE.Count(); ++i)
        if (const TEntreBus* e = ASchema.ListE.EntreBus(i))
            noms.insert(e->Text.toLower());
    return noms;
}

}  // namespace

bool PlacerLabel(TSchema& ASchema, const TOptionNum& AONum, const TContexteReseau& AContexte)
{
    TObjetsNetlist o;
    o.Garder(ASchema, AONum.SetFolio);
    o.EnleverFilNul();
    o.EnleverBus();
    // Returns before anything is changed, so false means the document was left as it was.
    if (o.SansLiaison()) {
        AfficherMessageDlg(QStringLiteral("Aucune liaison dans ce schéma"), mtWarning, mbOK);
        return false;
    }
    o.Tracer(AContexte.Mode);

    TPlacementLabel placement(ASchema);
    const QSet<QString> pris = NomsPris(ASchema);
    int numero = AONum.NbInitial;
    // An occupied point is skipped without a word, so a net can end up with fewer labels, or none,
    // while its number is still used up.
    auto placer = [&](TPoint P, int AFolio, const QString& ANom) {
        if (!placement.Libre(P, AFolio))
            return;
        auto* l = new TLabele(P, ANom, la_sim, AONum.Police.Haut);
        l->Police = AONum.Police;
        l->SetFolio(AFolio);
        ASchema.ListLa.Add(l);
        placement.Occuper(P, AFolio);
    };

    o.LR.PourChaqueReseau([&](int, TListRech& AReseau) {
        // Nets that already carry a name are skipped and use up no number.
        if (!AReseau.LabelDuReseau().isEmpty())
            return;
        QString nom;
        // The name is built case-sensitively but checked in lower case. With NbInitial 1, LabelN
        // set and an existing label "n2", the first net gets N1. The next net tries N2, finds "n2"
        // taken and takes N3.
        do {
            nom = (AONum.LabelN ? QStringLiteral("N") : QString()) + QString::number(numero);
            ++numero;
        } while (pris.contains(nom.toLower()));

        // Short wires are ignored only in ends mode; middle mode never looks at the length.
        const bool ignorer = !AONum.MilieuFil && AONum.FilCourt.Ignorer;
        const int nbLongs = ignorer ? AReseau.NbFilSupLongueur(AONum.FilCourt.Longueur) : 0;
        for (int i = 0; i < AReseau.Count(); ++i) {
            const TRech* r = AReseau.Rech(i);
            // Entries without a wire, and those flagged FilCree, get no label.
            if (!r || r->FilCree() || !r->Fil)
                continue;
            const TFilBus& f = *r->Fil;
            const int folio = f.GetFolio();
            if (AONum.MilieuFil) {
                if ((AONum.FilH && f.IsHorizontal()) || (AONum.FilV && f.IsVertical()))
                    placer(f.PointMilieu(), folio, nom);
            } else if (!ignorer) {
                placer(f.A1, folio, nom);
                placer(f.A2, folio, nom);
            } else if (nbLongs > 0) {
                if (f.Longueur() > double(AONum.FilCourt.Longueur)) {
                    placer(f.A1, folio, nom);
                    placer(f.A2, folio, nom);
                }
            } else {
                // Only short wires: one label on the first, at its first end.
                placer(f.A1, folio, nom);
                // Stops at the first wire that passes the checks above, whether or not its point
                // was free.
                break;
            }
        }
    });
    // Finishes the report's current page only after every net has been handled.
    AContexte.Rapport.Terminer(false);
    return true;
}
