/*
 * Checks the electrical rules over the kept objects of the concerned sheets and lists the results
 * as TVRE messages in ListVRE. There is at most one message per place (sheet and point); a stop
 * arriving there replaces a warning, and any other arrival keeps what is already there.
 * TVerification gathers the kept lists, traces the nets, and drops current probes and invalid
 * wires. It then builds typed arrays and point and segment indexes once, so the rule passes query
 * indexes instead of rescanning lists. Every rule adds through Ajouter, which finds the place in
 * TPlaces rather than scanning ListVRE; AjouterVRE does that scan for callers outside the check.
 * Cloturer finally reorders, numbers and reports the messages and sets the check's verdict.
 */
#include "schematic/vre.h"

#include "model/setfolio.h"
#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/indexgeometrie.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/listsym.h"
#include "schematic/porte.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

// ---- messages --------------------------------------------------------------------

TVRE::TVRE(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfoJournal)
    : Pos(APos), Tipe(ATipe), Folio(AFeuille)
{
    AffecterMsg(AMsg, AInfoJournal);
}

void TVRE::AffecterMsg(const QString& AMsg, const QString& AInfoJournal)
{
    InfoJournal = AInfoJournal;
    // Only the first '|' splits. For example, "2 sorties ne peuvent|être reliées" gives Text1 "2
    // sorties ne peuvent" and Text2 "être reliées", and any further bars stay in Text2.
    const qsizetype p = AMsg.indexOf(u'|');
    if (p >= 0) {
        Text1 = AMsg.left(p);
        Text2 = AMsg.mid(p + 1);
    } else {
        Text1 = AMsg;
        Text2.clear();
    }
}

QString TVRE::Msg() const
{
    // A message written without a bar reads back unchanged.
    return Text2.isEmpty() ? Text1 : Text1 + u' ' + Text2;
}

namespace {

/// Applies the one-message-per-place rule to a new message at the message
/// already there (or null).
TVRE* PlacerMessage(TListObjet& ListVRE, TVRE* AExistant, int AFolio, TPoint APos, TVREType ATipe, const QString& AMsg,
                    const QString& AInfoJournal)
{
    // The index is the new entry's 1-based position after Add; Cloturer renumbers all of them at
    // the end.
    if (!AExistant) {
        auto* m = new TVRE(AFolio, APos, ATipe, AMsg, AInfoJournal);
        m->Index = ListVRE.Count() + 1;
        ListVRE.Add(m);
        return m;
    }
    // Example at one point: a warning "Broche non reliée" followed by a stop "Numéro de broche non
    // valide" leaves one stop message with the second text. A stop after a stop, or a warning
    // after anything, leaves the first message as it was.
    if (ATipe == stop && AExistant->Tipe == aver) {
        AExistant->Tipe = stop;
        AExistant->AffecterMsg(AMsg, AInfoJournal);
    }
    return AExistant;
}

}  // namespace

TVRE* AjouterVRE(TListObjet& ListVRE, int AFolio, TPoint APos, TVREType ATipe, const QString& AMsg,
                 const QString& AInfoJournal)
{
    TVRE* existant = nullptr;
    // Linear scan that skips entries which are not TVRE; the first message at the same sheet and
    // point is the one kept.
    for (TAncetre* o : ListVRE)
        if (auto* m = dynamic_cast<TVRE*>(o); m && m->Folio == AFolio && m->Pos == APos) {
            existant = m;
            break;
        }
    return PlacerMessage(ListVRE, existant, AFolio, APos, ATipe, AMsg, AInfoJournal);
}

// ---- the check -------------------------------------------------------------------

namespace {

// Serves both as the report's title and as the name of the operation whose messages are counted.
const QString TitreVRE = QStringLiteral("Vérification des Règles Electriques");

/// The message of each place (sheet and point), in one flat table probed
/// in sequence: a large document's check places a message per symbol.
class TPlaces
{
public:
    /// The slot of the place, null until a message is put there. It stays
    /// valid until the next call.
    TVRE*& Case(const TCleFolioPoint& ACle)
    {
        // Grows before probing, so at most half the slots are ever used and the probe loop always
        // meets a free slot. On the first call the table is empty, so (0+1)*2 > 0 makes it 1024
        // slots.
        if ((FNombre + 1) * 2 > FCases.size())
            Agrandir();
        const size_t masque = FCases.size() - 1;
        // Linear probing with nothing ever removed, so the first free slot ends a search. A lookup
        // that misses claims that slot with a null message, which the caller fills through the
        // returned reference.
        for (size_t i = Hachage(ACle) & masque;; i = (i + 1) & masque) {
            TCase& c = FCases[i];
            if (!c.Occupee) {
                c = {ACle, true, nullptr};
                ++FNombre;
                return c.Message;
            }
            if (c.Cle == ACle)
                return c.Message;
        }
    }

private:
    struct TCase
    {
        TCleFolioPoint Cle;
        bool Occupee = false;
        TVRE* Message = nullptr;
    };
    std::vector<TCase> FCases;
    size_t FNombre = 0;

    static size_t Hachage(const TCleFolioPoint& c)
    {
        // The sheet is multiplied by an odd constant and mixed with X in the high 32 bits and Y in
        // the low ones. The SplitMix64 finalizer then spreads the bits. The casts to uint32_t keep
        // negative coordinates as distinct bit patterns.
        uint64_t h = uint64_t(uint32_t(c.Folio)) * 0x9E3779B97F4A7C15ULL
                     ^ (uint64_t(uint32_t(c.P.X)) << 32 | uint32_t(c.P.Y));
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBULL;
        return size_t(h ^ (h >> 31));
    }
    void Agrandir()
    {
        std::vector<TCase> anciennes = std::move(FCases);
        // Slots are always a power of two (1024, then doubling), which the mask in Case relies on.
        // FNombre restarts because every reinsertion through Case counts again, and at most a
        // quarter of the new table is refilled, so no nested growth occurs.
        FCases.assign(std::max<size_t>(1024, anciennes.size() * 2), TCase());
        FNombre = 0;
        for (const TCase& c : anciennes)
            if (c.Occupee)
                Case(c.Cle) = c.Message;
    }
};

/// The check over the kept objects of the chosen sheets.
class TVerification
{
public:
    // Reglages refers to AContexte.VRE itself, so the settings Preparer writes for the mode stay
    // visible to the caller.
    TVerification(TSchema& ASchema, TListObjet& AListVRE, const TContexteReseau& AContexte)
        : Sch(ASchema), ListVRE(AListVRE), Mode(AContexte.Mode), Reglages(AContexte.VRE), Rapport(AContexte.Rapport)
    {
    }

    void Lancer();

private:
    TSchema& Sch;
    TListObjet& ListVRE;
    const TModeVRE Mode;
    /// Bytes 1 and 2 are read, 3 to 5 set by the mode.
    TOptionVRE& Reglages;
    IRapport& Rapport;
    // Must mirror ListVRE: Preparer enters the messages already listed before any rule adds one.
    TPlaces Places;

    /// The message slot of a place.
    TVRE*& Place(int AFolio, TPoint APos) { return Places.Case({AFolio, APos}); }

    TListSym LS;
    TListFBu LF;
    TListJon LJ;
    TListLab LL;
    TListEntB LE;
    TListObjetAF LW;

    // The kept objects as typed arrays (list order, null entries kept), and
    // which symbols are supplies: the rules walk them many times.
    std::vector<const TSymbole*> Syms;
    // Indexed like Syms and LS.
    std::vector<char> Alim;
    /// The supply pins of each symbol.
    std::vector<int> NbAlim;
    /// The drawn pins, symbol by symbol in list order, pins in their order.
    struct TBrocheVue
    {
        const TBroche* B;
        int Sym;
        int Folio;
        TPoint Pos;
    };
    std::vector<TBrocheVue> Visibles;
    std::vector<const TFilBus*> Fils;
    std::vector<const TJonction*> Jons;
    std::vector<const TLabele*> Labels;
    std::vector<const TEntreBus*> Entrees;

    // Indexes of the kept objects, built once the lists are final.
    TIndexAuPoint BoutsDeFil;       ///< wire ends (each wire once per point)
    TIndexAuPoint BrochesVisibles;  ///< drawn pins
    TIndexAuPoint Jonctions;
    TIndexAuPoint DebutsEntreBus;
    TIndexSegments SegmentsFil;    ///< wires, by list index
    TIndexSegments SegmentsBusHV;  ///< horizontal and vertical buses
    TIndexPoints PointsBoutFil;    ///< wire ends, by list index
    TIndexPoints PointsLabel;

    void Ajouter(int AFolio, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfo = QString());
    void AjouterAuSymbole(const TSymbole& S, TVREType ATipe, const QString& AMsg, const QString& AInfo);

    void Preparer();
    void Indexer();
    void RegleMasse();
    void ReglesSymboles();
    void ReglesBroches();
    void ReglesFils();
    void ReglesReseaux(TListRech& ARech);
    void ReglesBusJonctionsLabelsEntrees();
    void Cloturer();

    bool JonctionEn(int AFolio, TPoint AP) const { return Jonctions.Contient(AFolio, AP); }
};

void TVerification::Ajouter(int AFolio, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfo)
{
    // The slot reference is taken first and written with what PlacerMessage returns: the new
    // message, or the one kept there. PlacerMessage never touches Places, so the reference stays
    // valid.
    TVRE*& place = Place(AFolio, APos);
    place = PlacerMessage(ListVRE, place, AFolio, APos, ATipe, AMsg, AInfo);
}

void TVerification::AjouterAuSymbole(const TSymbole& S, TVREType ATipe, const QString& AMsg, const QString& AInfo)
{
    // Every symbol-level message goes to the symbol's origin. So a symbol that is both unnamed and
    // without a footprint shows only "Symbole non nommé": the later stop does not replace a stop.
    Ajouter(S.GetFolio(), S.Origine, ATipe, AMsg, AInfo);
}

void TVerification::Preparer()
{
    // The messages already listed hold their places.
    for (TAncetre* o : ListVRE)
        if (auto* m = dynamic_cast<TVRE*>(o))
            if (TVRE*& place = Place(m->Folio, m->Pos); !place)
                place = m;

    const int nbFolio = Sch.ListFo.Count();
    // SetFolioConcerne chooses the sheets, and GarderNetSelonFeuille fills the six kept lists from
    // them.
    Sch.GarderNetSelonFeuille(LS, LF, LJ, LL, LE, LW, Sch.ParamT.SetFolioConcerne(nbFolio));

    Rapport.Montrer();
    Rapport.Titre(TitreVRE, Sch.ParamT.TexteInfo(nbFolio));
    Rapport.SousTitre(QStringLiteral("Fichier: ") + Sch.FileName);
    // Starts the counts that Cloturer sums up and that decide VerifOK.
    Rapport.OperationEnCours(TitreVRE);

    // Only simulation sets these three settings; every other mode clears them. The ground rule is
    // demanded only when an analog symbol is present.
    if (Mode == TModeVRE::Simulation) {
        Reglages.IgnorerLabelUnique = true;
        Reglages.IgnorerEmpreinte = true;
        Reglages.MasseObligatoire = LS.HasSymboleAnalogique();
        Rapport.Texte(QStringLiteral("Rq: VRE pour simulation, les règles sont: "), clBlack, fsBold);
        Rapport.Texte(QStringLiteral(" - Les labels uniques sont ignorés."));
        Rapport.Texte(QStringLiteral(" - Les symboles sans empreinte sont ignorés."));
        Rapport.Texte(QStringLiteral(" - Un label 0 (masse) est obligatoire."));
    } else {
        Reglages.IgnorerLabelUnique = false;
        Reglages.IgnorerEmpreinte = false;
        Reglages.MasseObligatoire = false;
        Rapport.Texte(QStringLiteral("Rq: VRE pour création d'une netlist."), clBlack, fsBold);
        Rapport.Texte(QStringLiteral("Sont donc ignorés: "));
        Rapport.Texte(QStringLiteral("Les sondes U de tension"));
        Rapport.Texte(QStringLiteral("Les sondes I de courant"));
    }
    Rapport.LigneVide();

    // Voltage probes are dropped before net tracing in the transfer mode only; in the other modes
    // ReglesBroches checks that they are connected.
    if (Mode == TModeVRE::Transfert)
        LS.EnleverSi([this](int i) {
            const TSymbole* s = LS.GetSymbole(i);
            return s && s->Divers.Special == sSondeU;
        });
}

void TVerification::Indexer()
{
    Syms.reserve(size_t(LS.Count()));
    Alim.reserve(size_t(LS.Count()));
    Fils.reserve(size_t(LF.Count()));
    Jons.reserve(size_t(LJ.Count()));
    Labels.reserve(size_t(LL.Count()));
    Entrees.reserve(size_t(LE.Count()));
    NbAlim.reserve(size_t(LS.Count()));
    // The reservation for pins assumes two per symbol; it only sizes the vector.
    Visibles.reserve(size_t(LS.Count()) * 2);
    // One walk over the pins: what every rule reads of them.
    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = LS.GetSymbole(i);
        Syms.push_back(s);
        // A null symbol still gets an entry (no supply, 0 supply pins, no pins), so every array
        // stays aligned with LS.
        Alim.push_back(s && s->IsAlim());
        int nbAlim = 0;
        if (s)
            for (int k = 0; k < s->LBr.Count(); ++k)
                if (const TBroche* b = s->LBr.Broche(k)) {
                    // Supply pins are counted whether drawn or not; only drawn pins enter
                    // Visibles.
                    nbAlim += b->Genre == TGenreBroche::alim;
                    if (s->BrocheVisible(*b))
                        Visibles.push_back({b, i, s->GetFolio(), b->Pos});
                }
        NbAlim.push_back(nbAlim);
    }
    for (int i = 0; i < LF.Count(); ++i)
        Fils.push_back(LF.FilBus(i));
    for (int i = 0; i < LJ.Count(); ++i)
        Jons.push_back(LJ.Jonction(i));
    for (int i = 0; i < LL.Count(); ++i)
        Labels.push_back(LL.Label(i));
    for (int i = 0; i < LE.Count(); ++i)
        Entrees.push_back(LE.EntreBus(i));

    BoutsDeFil.Reserver(size_t(LF.Count()) * 2);
    PointsBoutFil.Reserver(size_t(LF.Count()) * 2);
    for (int i = 0; i < LF.Count(); ++i) {
        const TFilBus* f = Fils[size_t(i)];
        if (!f)
            continue;
        // A zero-length wire is entered at one point only, so the index counts wires, not ends.
        // Only horizontal or vertical buses are indexed, so an oblique bus is absent from every
        // index.
        if (f->IsFil()) {
            BoutsDeFil.Ajouter(f->GetFolio(), f->A1, i);
            if (f->A2 != f->A1)
                BoutsDeFil.Ajouter(f->GetFolio(), f->A2, i);
            SegmentsFil.Ajouter(f->GetFolio(), f->A1, f->A2, i);
            PointsBoutFil.Ajouter(f->GetFolio(), f->A1, i);
            if (f->A2 != f->A1)
                PointsBoutFil.Ajouter(f->GetFolio(), f->A2, i);
        } else if (f->HoriVerti())
            SegmentsBusHV.Ajouter(f->GetFolio(), f->A1, f->A2, i);
    }
    // Each index is finalized before any rule queries it; ids stored are list indexes, read back
    // through Fils, Jons, Labels and Entrees.
    SegmentsFil.Finaliser();
    SegmentsBusHV.Finaliser();
    PointsBoutFil.Finaliser();

    BrochesVisibles.Reserver(Visibles.size());
    for (const TBrocheVue& v : Visibles)
        BrochesVisibles.Ajouter(v.Folio, v.Pos, v.Sym);
    Jonctions.Reserver(size_t(LJ.Count()));
    DebutsEntreBus.Reserver(size_t(LE.Count()));
    PointsLabel.Reserver(size_t(LL.Count()));
    for (int i = 0; i < LJ.Count(); ++i)
        if (const TJonction* j = Jons[size_t(i)])
            Jonctions.Ajouter(j->GetFolio(), j->Pos(), i);
    for (int i = 0; i < LE.Count(); ++i)
        if (const TEntreBus* e = Entrees[size_t(i)])
            DebutsEntreBus.Ajouter(e->GetFolio(), e->A1, i);
    for (int i = 0; i < LL.Count(); ++i)
        if (const TLabele* l = Labels[size_t(i)])
            PointsLabel.Ajouter(l->GetFolio(), l->Pos(), i);
    PointsLabel.Finaliser();
    BoutsDeFil.Finaliser();
    BrochesVisibles.Finaliser();
    Jonctions.Finaliser();
    DebutsEntreBus.Finaliser();
}

void TVerification::RegleMasse()
{
    // Passes with either a ground supply symbol or a label named "0". The message has no object of
    // its own, so it goes to sheet 0 at a fixed point.
    if (Reglages.MasseObligatoire && !LS.HasMasse() && !LL.LabelPresent(QStringLiteral("0")))
        Ajouter(0, TPoint(400, 400), stop, QStringLiteral("Pas de label '0' ( Masse ) ou d'alimentation GND"));
}

void TVerification::ReglesSymboles()
{
    std::vector<std::unique_ptr<TVRESymbole>> records;
    std::vector<int> nbAlimRecord;
    // Maps a name to its record in records. The first symbol of each name creates the record, and
    // later ones update it.
    std::unordered_map<QString, size_t, std::hash<QString>> parNom;
    parNom.reserve(size_t(LS.Count()));

    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = Syms[size_t(i)];
        if (!s)
            continue;
        const QString& nom = s->Champ[1].Text;
        // An unnamed symbol still goes on below under the empty name. Any duplicate stop later
        // lands on the same origin and cannot replace this one.
        if (nom.isEmpty())
            AjouterAuSymbole(*s, stop, QStringLiteral("Symbole non nommé"), QString());
        const bool alim = Alim[size_t(i)];
        if (!Reglages.IgnorerEmpreinte && !alim) {
            // EmpCMS makes field 4 the footprint checked instead of field 3.
            const int champ = Sch.ParamT.EmpCMS ? 4 : 3;
            if (s->Champ[champ].Text.isEmpty())
                AjouterAuSymbole(*s, stop, QStringLiteral("Symbole sans empreinte"), nom);
        }
        if (alim)
            continue;

        // Gate bookkeeping. A gate index read from a file may lie outside the
        // 21 gates counted, or outside the symbol's own gates: it is reported
        // and takes no gate.
        const int nbAlim = NbAlim[size_t(i)];
        const int porte = s->Divers.PorteActive;
        const bool avecPortes = HasPorte(s->LPo);
        // Example: gate index 3 on a symbol drawn with 2 gates is invalid. So is any index outside
        // 0 to NbPorteMax - 1.
        const bool porteValide = porte >= 0 && porte < TVRESymbole::NbPorteMax
                                 && (!avecPortes || porte < s->LPo.Count());
        if (!porteValide)
            AjouterAuSymbole(*s, stop, QStringLiteral("Numéro de porte non valide : ") + nom, nom);
        const auto it = parNom.find(nom);
        if (it != parNom.end()) {
            TVRESymbole& r = *records[it->second];
            // A symbol with an invalid gate claims no gate but still adds its shown supply pins to
            // the package.
            if (!porteValide) {
                if (nbAlim > 0 && s->Divers.AfficherAlim)
                    r.BAlimVisib += nbAlim;
            } else if (r.PortePrise[size_t(porte)]) {
                // A second symbol of the name on an already taken gate index: a reused gate when
                // the symbol has gates, otherwise a duplicate name.
                if (avecPortes)
                    AjouterAuSymbole(*s, stop,
                                     QStringLiteral("Porte déja utilisée : ") + nom + u' ' + s->TextePorte(porte), nom);
                else
                    AjouterAuSymbole(*s, stop, QStringLiteral("Nom de symbole double: ") + nom, nom);
            } else {
                r.PortePrise[size_t(porte)] = true;
                if (nbAlim > 0 && s->Divers.AfficherAlim)
                    r.BAlimVisib += nbAlim;
            }
        } else {
            auto r = std::make_unique<TVRESymbole>();
            r->Symb = s;
            r->Nom = nom;
            if (porteValide)
                r->PortePrise[size_t(porte)] = true;
            // Only shown supply pins count toward visibility. nbAlimRecord keeps the first
            // symbol's total for the final warning.
            r->BAlimVisib = s->Divers.AfficherAlim ? nbAlim : 0;
            parNom.emplace(nom, records.size());
            records.push_back(std::move(r));
            nbAlimRecord.push_back(nbAlim);
        }
    }

    // Rule 5 looks at every supply against every name, whichever comes first
    // in the list.
    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = Syms[size_t(i)];
        if (!s || !Alim[size_t(i)])
            continue;
        // parNom holds no supply names, since supplies were skipped above. The stop goes on the
        // first symbol of that name, with the supply's name as info.
        const auto it = parNom.find(s->Champ[1].Text);
        if (it != parNom.end())
            AjouterAuSymbole(*records[it->second]->Symb, stop,
                             QStringLiteral("Un symbole et une alimentation|ne peuvent avoir le même nom"),
                             s->Champ[1].Text);
    }

    // CMOS rules run only in simulation and CIR writing. The message goes on the last CMOS symbol
    // in list order, and the supply value is checked only when some CMOS symbol exists.
    if (Mode == TModeVRE::Simulation || Mode == TModeVRE::EcritureCIR) {
        const TSymbole* dernierCMOS = nullptr;
        bool alimCMOS = false;
        for (int i = 0; i < LS.Count(); ++i)
            if (const TSymbole* s = Syms[size_t(i)]) {
                if (s->LBr.Technologie() == cmos)
                    dernierCMOS = s;
                if (s->IsAlimCMOS())
                    alimCMOS = true;
            }
        if (dernierCMOS && !alimCMOS)
            AjouterAuSymbole(*dernierCMOS, stop, QStringLiteral("Présence de CI CMOS sans alimentation CMOS"),
                             dernierCMOS->Champ[1].Text);
        double tension = 0;
        const TSymbole* invalide = dernierCMOS ? LS.TensionAlimCMOS(tension) : nullptr;
        if (invalide)
            AjouterAuSymbole(*invalide, stop, QStringLiteral("Valeur de l'alimentation CMOS non valide"),
                             invalide->Champ[2].Text);
    }

    // Warns when a package's first symbol has supply pins but none of its symbols shows any.
    for (size_t k = 0; k < records.size(); ++k)
        if (const TVRESymbole& r = *records[k]; r.BAlimVisib == 0 && nbAlimRecord[k] > 0)
            AjouterAuSymbole(*r.Symb, aver, QStringLiteral("Aucune broche d'alimentation|visible"), r.Nom);
}

void TVerification::ReglesBroches()
{
    std::vector<int> tenant;
    for (const TBrocheVue& v : Visibles) {
        const TSymbole* s = Syms[size_t(v.Sym)];
        const TBroche* b = v.B;
        const int fo = v.Folio;
        const TPoint p = v.Pos;
        const TSpecialDV sp = s->Divers.Special;
        // The pin's text is made only for a message.
        const auto suffixe = [b, s] { return u':' + b->Num + QStringLiteral(" de ") + s->Champ[1].Text; };
        // A pin counts as connected only when a wire end or a bus entry's start lies on it; a wire
        // passing through does not.
        const bool relie = BoutsDeFil.Contient(fo, p) || DebutsEntreBus.Contient(fo, p);
        // Only ordinary symbols and terminals get this warning, and each of the two settings can
        // silence it.
        if ((sp == sNone || sp == sBorne) && !Reglages.IgnorerBrocheNonReliee && !relie
            && !(Reglages.IgnorerSortieNonReliee && b->TypeF == sortie))
            Ajouter(fo, p, aver, QStringLiteral("Broche non reliée") + suffixe());
        if (sp == sSondeU && !relie)
            Ajouter(fo, p, stop, QStringLiteral("Sonde U: Mauvaise connexion") + suffixe());
        if (BrochesVisibles.Compte(fo, p) > 1)
            Ajouter(fo, p, stop, QStringLiteral("Broches reliées|non correctement") + suffixe());
        // The first horizontal or vertical wire holding the pin decides.
        tenant.clear();
        SegmentsFil.Contenant(fo, p, [&tenant](int id) { tenant.push_back(id); });
        // Sorted so the lowest list index decides, whatever order the index reports. Wires that
        // are neither horizontal nor vertical are passed over.
        std::sort(tenant.begin(), tenant.end());
        for (int id : tenant) {
            const TFilBus* f = Fils[size_t(id)];
            if (!f->HoriVerti())
                continue;
            if (f->PointStrictementEntre(p))
                Ajouter(fo, p, stop, QStringLiteral("Broche non reliée sur|une extrémité du fil") + suffixe());
            break;
        }
        if (!b->NumValide())
            Ajouter(fo, p, stop, QStringLiteral("Numéro de broche non valide") + suffixe());
    }
}

void TVerification::ReglesFils()
{
    std::vector<int> candidats;
    for (int i = 0; i < LF.Count(); ++i) {
        const TFilBus* f = Fils[size_t(i)];
        if (!f || !f->IsFil())
            continue;
        const int fo = f->GetFolio();
        if (f->IsOblique())
            Ajouter(fo, f->PointMilieu(), stop, QStringLiteral("Fil oblique"));

        // The wires that may make a T or an I joint with f: those holding an
        // end of f, and those with an end on f. The first in list order wins,
        // as a scan of the sheet's wires would find it.
        if (f->HoriVerti()) {
            candidats.clear();
            const auto retenir = [&candidats](int id) { candidats.push_back(id); };
            // The three queries can return a wire twice, so the ids are sorted and deduplicated,
            // and each is checked once in list order.
            SegmentsFil.Contenant(fo, f->A1, retenir);
            SegmentsFil.Contenant(fo, f->A2, retenir);
            PointsBoutFil.SurSegment(fo, f->A1, f->A2, retenir);
            std::sort(candidats.begin(), candidats.end());
            candidats.erase(std::unique(candidats.begin(), candidats.end()), candidats.end());
            for (int id : candidats) {
                const TFilBus* g = Fils[size_t(id)];
                TPoint p;
                // Only the first bad T per wire is reported. Both wires of a pair find the same
                // point, so the second report merges into the first place.
                if (g != f && g->GetFolio() == fo && f->CoupantEnTAvec(*g, p) && !JonctionEn(fo, p)) {
                    Ajouter(fo, p, stop, QStringLiteral("Mauvaise connexion en T"));
                    break;
                }
            }
            for (int id : candidats) {
                const TFilBus* g = Fils[size_t(id)];
                TPoint p;
                // Unlike the T joint, an overlap is reported even where a junction lies.
                if (g != f && g->GetFolio() == fo && f->CoupantEnIAvec(*g, p)) {
                    Ajouter(fo, p, stop, QStringLiteral("Fil se chevauchant|sans connexion"));
                    break;
                }
            }
        }

        // Example: three wires ending at a point with no junction and no drawn pin give 3 > 2, so
        // a junction is missing. Each of those wires reports the same place, which merges into one
        // message.
        for (const TPoint bout : {f->A1, f->A2})
            if (BoutsDeFil.Compte(fo, bout) > 2 && !JonctionEn(fo, bout) && BrochesVisibles.Compte(fo, bout) == 0)
                Ajouter(fo, bout, stop, QStringLiteral("Jonction absente"));

        int nbLabels = 0;
        PointsLabel.SurSegment(fo, f->A1, f->A2, [&nbLabels](int) { ++nbLabels; });
        // Up to two labels on one wire segment pass; a third triggers the message at the wire's
        // midpoint.
        if (nbLabels > 2)
            Ajouter(fo, f->PointMilieu(), stop, QStringLiteral("Plus de 2 labels sur le|même segment de fil"));
    }
}

void TVerification::ReglesReseaux(TListRech& ARech)
{
    // The symbol of each pin, for the journal's pin texts: made at the first
    // text needed, most documents need none.
    std::unordered_map<const TBroche*, const TSymbole*> symboleDe;
    bool symbolesFaits = false;
    // Builds the pin-to-symbol map lazily, on the first text asked for. try_emplace keeps the
    // first symbol for a pin. A pin of no symbol in LS gets the placeholder text.
    const auto texteBroche = [&](const TBroche& B) {
        if (!symbolesFaits) {
            symbolesFaits = true;
            symboleDe.reserve(size_t(LS.Count()) * 2);
            for (int i = 0; i < LS.Count(); ++i)
                if (const TSymbole* s = Syms[size_t(i)])
                    for (int k = 0; k < s->LBr.Count(); ++k)
                        symboleDe.try_emplace(s->LBr.Broche(k), s);
        }
        const auto it = symboleDe.find(&B);
        if (it == symboleDe.end())
            return QStringLiteral("Erreur: Symbole [Non défini]");
        const TSymbole& s = *it->second;
        QString t = QStringLiteral("Broche ") + B.Num + QStringLiteral(" de ") + s.Champ[1].Text;
        if (s.Champ[2].Visible)
            t += QStringLiteral(" ( ") + s.Champ[2].Text + QStringLiteral(" )");
        return t;
    };
    const bool simulation = Mode == TModeVRE::Simulation || Mode == TModeVRE::EcritureCIR;

    TListBro broches;
    ARech.PourChaqueReseau([&](int, TListRech& reseau) {
        const TRech* premier = reseau.Rech(0);
        // The net's sheet comes from its first entry's wire, and is 0 when that entry holds no
        // wire.
        const int fo = premier->Fil ? premier->Fil->GetFolio() : 0;
        broches.Clear();
        reseau.BrocheDuReseau(broches);
        // Counts the net's pins that match, collecting their texts after a leading "\r" and one
        // per line. The message sits at the last matching pin. Example: three outputs give n = 3 >
        // 1, so one warning at the third pin, with three lines of info.
        const auto regle = [&](const auto& concerne, int seuil, TVREType tipe, const QString& msg) {
            QString info = QStringLiteral("\r");
            TPoint place;
            int n = 0;
            for (int k = 0; k < broches.Count(); ++k) {
                const TBroche* b = broches.Broche(k);
                if (!concerne(*b))
                    continue;
                info += texteBroche(*b) + u'\r';
                place = b->Pos;
                ++n;
            }
            if (n > seuil)
                Ajouter(fo, place, tipe, msg, info);
        };
        // The two-outputs warning applies in every mode; the three rules after it are errors in
        // the simulation modes only.
        regle([](const TBroche& b) { return b.IsSortie(); }, 1, aver,
              QStringLiteral("2 sorties ne peuvent|être reliées"));
        if (simulation) {
            regle([](const TBroche& b) { return b.IsSortieD(); }, 1, stop,
                  QStringLiteral("2 sorties non CO ne peuvent|être reliées"));
            regle([](const TBroche& b) { return b.IsESSansTechnologie(); }, 0, stop,
                  QStringLiteral("Présence d'entrée ou de sortie digitale|de technologie non définie"));
            regle([](const TBroche& b) { return b.IsSansTypeE(); }, 0, stop,
                  QStringLiteral("Présence de broche de type|électrique non défini"));
        }
    });
    broches.Clear();
}

void TVerification::ReglesBusJonctionsLabelsEntrees()
{
    // Only buses at an angle other than 45° are rejected; horizontal, vertical and 45° buses pass.
    for (int i = 0; i < LF.Count(); ++i)
        if (const TFilBus* f = Fils[size_t(i)]; f && f->IsBus() && !f->HoriVerti45())
            Ajouter(f->GetFolio(), f->PointMilieu(), stop, QStringLiteral("Bus oblique et non à 45°"));

    for (int i = 0; i < LJ.Count(); ++i)
        if (const TJonction* j = Jons[size_t(i)]) {
            bool surFil = false;
            // A junction must lie on some wire, at an end or inside it.
            SegmentsFil.Contenant(j->GetFolio(), j->Pos(), [&surFil](int) { surFil = true; });
            if (!surFil)
                Ajouter(j->GetFolio(), j->Pos(), stop, QStringLiteral("Jonction mal placée"));
        }

    // Label and entry names numbered once each (one table for both): the
    // counts are then read by number.
    std::unordered_map<QString, int, std::hash<QString>> numeros;
    numeros.reserve(size_t(LL.Count()) + size_t(LE.Count()));
    // Labels and bus entries share one numbering, so a label and an entry of the same name count
    // under one number.
    const auto numero = [&numeros](const QString& nom) {
        return numeros.try_emplace(nom, int(numeros.size())).first->second;
    };
    std::vector<int> nomLabel(size_t(LL.Count()), -1);
    std::vector<int> nomEntree(size_t(LE.Count()), -1);
    for (int i = 0; i < LL.Count(); ++i)
        if (const TLabele* l = Labels[size_t(i)])
            nomLabel[size_t(i)] = numero(l->Text);
    for (int i = 0; i < LE.Count(); ++i)
        if (const TEntreBus* e = Entrees[size_t(i)])
            nomEntree[size_t(i)] = numero(e->Text);
    std::vector<int> nbNom(numeros.size(), 0);
    std::vector<int> nbEntree(numeros.size(), 0);
    for (const int n : nomLabel)
        if (n >= 0)
            ++nbNom[size_t(n)];
    for (const int n : nomEntree)
        if (n >= 0)
            ++nbEntree[size_t(n)];

    for (int i = 0; i < LL.Count(); ++i) {
        const TLabele* l = Labels[size_t(i)];
        if (!l)
            continue;
        const int fo = l->GetFolio();
        const TPoint p = l->Pos();
        const size_t n = size_t(nomLabel[size_t(i)]);
        // Example: one label "CLK" and one bus entry "CLK" make 1 + 1 = 2, so no warning. The rule
        // is skipped in simulation.
        if (!Reglages.IgnorerLabelUnique && nbNom[n] + nbEntree[n] < 2)
            Ajouter(fo, p, aver, QStringLiteral("Label unique"), l->Text);
        int surFil = 0;
        int entre = 0;
        // surFil counts the wires through the label's point, and entre those for which that point
        // is not an end. Two such wires mean a crossing unless a junction sits there.
        SegmentsFil.Contenant(fo, p, [&](int id) {
            ++surFil;
            const TFilBus* f = Fils[size_t(id)];
            if (f->A1 != p && f->A2 != p)
                ++entre;
        });
        if (surFil == 0)
            Ajouter(fo, p, stop, QStringLiteral("Label mal placé"), l->Text);
        if (entre >= 2 && !JonctionEn(fo, p))
            Ajouter(fo, p, stop, QStringLiteral("Label situé sur un croisement de fils"), l->Text);
    }

    for (int i = 0; i < LE.Count(); ++i) {
        const TEntreBus* e = Entrees[size_t(i)];
        if (!e)
            continue;
        const int fo = e->GetFolio();
        // Only entries count here: a label of the same name does not stop this warning.
        if (nbEntree[size_t(nomEntree[size_t(i)])] == 1)
            Ajouter(fo, e->A1, aver, QStringLiteral("Entrée de bus unique"), e->Text);
        // The start must lie on exactly one drawn pin. This message and the next both go to the
        // end A2, so only the first stop stays there.
        if (BrochesVisibles.Compte(fo, e->A1) != 1)
            Ajouter(fo, e->A2, stop, QStringLiteral("Entrée de bus ne débutant|pas sur une broche"), e->Text);
        bool surBus = false;
        // Only horizontal or vertical buses are indexed, so an entry ending on an oblique bus
        // fails this rule.
        SegmentsBusHV.Contenant(fo, e->A2, [&surBus](int) { surBus = true; });
        if (!surBus)
            Ajouter(fo, e->A2, stop, QStringLiteral("Entrée de bus ne finissant|pas sur un bus"), e->Text);
    }
}

void TVerification::Cloturer()
{
    // Warnings in the order they came, then the errors from the last to the
    // first.
    std::vector<TAncetre*> autres;
    std::vector<TAncetre*> erreurs;
    autres.reserve(size_t(ListVRE.Count()));
    for (int i = 0; i < ListVRE.Count(); ++i) {
        TAncetre* o = ListVRE[i];
        // Objects that are not messages travel with the warnings and keep their relative order.
        if (auto* m = dynamic_cast<TVRE*>(o); m && m->Tipe == stop)
            erreurs.push_back(m);
        else
            autres.push_back(o);
    }
    if (!erreurs.empty()) {
        ListVRE.Clear();
        for (TAncetre* o : autres)
            ListVRE.Add(o);
        for (auto it = erreurs.rbegin(); it != erreurs.rend(); ++it)
            ListVRE.Add(*it);
    }

    int index = 0;
    // The index counts every entry, non-messages included, so each message's Index is its 1-based
    // position in ListVRE, the number LienVRE links.
    for (TAncetre* o : ListVRE) {
        auto* m = dynamic_cast<TVRE*>(o);
        ++index;
        if (!m)
            continue;
        m->Index = index;
        QString ligne = TexteFolio(m->Folio, 4) + QStringLiteral(":  ") + m->Msg();
        if (!m->InfoJournal.isEmpty())
            ligne += QStringLiteral(" ") + QStringLiteral(": ") + m->InfoJournal;
        Rapport.Message(m->Tipe == aver ? TGenreErreur::Avertissement : TGenreErreur::Fatale, {ligne});
        Rapport.LienVRE(m->Index);
    }
    // Every message in ListVRE is reported and counted, including those already listed before this
    // check, so any stop there makes VerifOK false.
    Sch.ParamT.VerifOK = Rapport.Nombre().Fatale == 0;
    Rapport.Bilan();
}

void TVerification::Lancer()
{
    Preparer();

    TListeProprio<TListRech> rech;
    // Nets are traced after Preparer and before current probes leave LS, so the traced nets
    // already account for those probes.
    rech.Init(LS, LF, LJ, LL, LE, Mode);
    // Current probes join the wires on their two sides, but no rule looks at
    // them; wires whose ends coincide are left out of the rules. They are the
    // document's: only taken out of the kept list.
    LS.EnleverSi([this](int i) {
        const TSymbole* s = LS.GetSymbole(i);
        return s && s->Divers.Special == sSondeI;
    });
    TListObjet enleves;
    LF.VerifierValidite(&enleves);
    enleves.Clear();

    // Runs after the removals, so the arrays and indexes hold only what the rules check.
    Indexer();
    RegleMasse();
    ReglesSymboles();
    ReglesBroches();
    ReglesFils();
    ReglesReseaux(rech);
    ReglesBusJonctionsLabelsEntrees();
    Cloturer();
}

}  // namespace

void LancerVRE(TSchema& ASchema, TListObjet& ListVRE, const TContexteReseau& AContexte)
{
    // A single run: its results are ListVRE, the report, ParamT.VerifOK and the mode's settings
    // left in AContexte.VRE.
    TVerification(ASchema, ListVRE, AContexte).Lancer();
}
