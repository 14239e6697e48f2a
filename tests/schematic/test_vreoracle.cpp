// The rule check against a literal one, rule by rule with the lists' own
// queries and scans of every object, on random documents: the same messages,
// kinds, places, texts and final order.

#include "foundation/arith.h"
#include "foundation/nombres.h"
#include "foundation/option.h"
#include "generateurreseau.h"
#include "model/folio.h"
#include "schematic/connexion.h"
#include "schematic/vre.h"

#include <gtest/gtest.h>

#include <vector>

using reseau::TDoc;
using reseau::TGenerateur;

namespace {

/// The check as written rule by rule, every query a scan.
void VerifierLitteral(TSchema& Sch, TListObjet& L, TOptionVRE& o)
{
    TListSym LS;
    TListFBu LF;
    TListJon LJ;
    TListLab LL;
    TListEntB LE;
    TListObjetAF LW;
    TSetFolio set;
    // With FUnique set, only the active sheet FActif is checked; otherwise the explicit sheet set
    // SetF is copied. The test sets FUnique at random, so both paths run.
    if (Sch.ParamT.FUnique)
        InitSetFolio(Sch.ParamT.FActif, set);
    else
        set = Sch.ParamT.SetF;
    // The lists start empty and are filled from the sheets in `set` only; every rule below reads
    // these lists, never the whole schema.
    Sch.GarderNetSelonFeuille(LS, LF, LJ, LL, LE, LW, set);
    // Mode 1 writes three options into the caller's option object, which the test later compares
    // with what LancerVRE leaves in its context. For example, mode 1 with an analog symbol gives
    // MasseObligatoire true; modes 0 and 2 clear all three, whatever the caller set.
    if (o.Mode == 1) {
        o.IgnorerLabelUnique = o.IgnorerEmpreinte = true;
        o.MasseObligatoire = LS.HasSymboleAnalogique();
    } else
        o.IgnorerLabelUnique = o.IgnorerEmpreinte = o.MasseObligatoire = false;
    // In mode 0 the sSondeU symbols are dropped before the net search is built, so they take no
    // part in nets; in modes 1 and 2 they stay.
    if (o.Mode == 0)
        for (int i = LS.Count() - 1; i >= 0; --i)
            if (LS.GetSymbole(i)->Divers.Special == sSondeU)
                LS.Delete(i);
    // rech is built from the lists as they are now. sSondeI symbols are removed only afterwards,
    // so they still count in the net search but in no per-symbol rule below.
    TListRech rech;
    rech.Init(LS, LF, LJ, LL, LE, TModeVRE(o.Mode));
    for (int i = LS.Count() - 1; i >= 0; --i)
        if (LS.GetSymbole(i)->Divers.Special == sSondeI)
            LS.Delete(i);
    TListObjet enleves;
    // VerifierValidite is called for its effect on LF; the objects it reports are thrown away at
    // once.
    LF.VerifierValidite(&enleves);
    enleves.Clear();
    // Every message goes through AjouterVRE into L in the order the rules run; the closing pass
    // reorders them.
    const auto ajouter = [&L](int fo, TPoint p, TVREType t, const QString& m, const QString& info = QString()) {
        AjouterVRE(L, fo, p, t, m, info);
    };
    // Symbol messages are placed at the symbol's origin on its own folio.
    const auto auSymbole = [&](const TSymbole* s, TVREType t, const QString& m, const QString& info) {
        ajouter(s->GetFolio(), s->Origine, t, m, info);
    };

    // A ground, when the mode needs one.
    if (o.MasseObligatoire) {
        // Any GND supply symbol or a label named "0" satisfies the ground rule. Otherwise the
        // error goes on folio 0 at the fixed point (400, 400).
        bool masse = false;
        for (int i = 0; i < LS.Count(); ++i)
            masse = masse || LS.GetSymbole(i)->IsAlimGND();
        if (!masse && !LL.LabelPresent(QStringLiteral("0")))
            ajouter(0, {400, 400}, stop, QStringLiteral("Pas de label '0' ( Masse ) ou d'alimentation GND"));
    }
    // Symbols without name or footprint, invalid or reused gates, double
    // names; one record per name.
    std::vector<TVRESymbole> records;
    // Single pass over the symbols. records keeps one entry per distinct name in first-seen order,
    // so each later symbol with that name is checked against the gates the earlier ones took.
    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = LS.GetSymbole(i);
        const QString nom = s->Champ[1].Text;
        // An empty name still goes on to the gate and record checks, so all unnamed symbols share
        // one record.
        if (nom.isEmpty())
            auSymbole(s, stop, QStringLiteral("Symbole non nommé"), QString());
        // The footprint is read from field 4 when EmpCMS is set, else from field 3; supplies are
        // never asked for one.
        if (!o.IgnorerEmpreinte && !s->IsAlim() && s->Champ[Sch.ParamT.EmpCMS ? 4 : 3].Text.isEmpty())
            auSymbole(s, stop, QStringLiteral("Symbole sans empreinte"), nom);
        // Supplies stop here: they get no gate check and no record.
        if (s->IsAlim())
            continue;
        const int nbAlim = s->LBr.NombreBrocheAlim();
        const int porte = s->Divers.PorteActive;
        // A gate is valid from 0 to 20 and, when the symbol has a gate list, below its count. For
        // example, gate 2 with three gates is valid, gate 3 is not.
        const bool valide = porte >= 0 && porte <= 20 && (s->LPo.IsVide() || porte < s->LPo.Count());
        if (!valide)
            auSymbole(s, stop, QStringLiteral("Numéro de porte non valide : ") + nom, nom);
        // Linear scan for the record of the same name; `!r` keeps the first match.
        TVRESymbole* r = nullptr;
        for (TVRESymbole& x : records)
            if (x.Nom == nom && !r)
                r = &x;
        if (r) {
            // A gate already taken gives "gate already used" when the symbol has gates, else
            // "double name". An invalid gate never counts as taken, so a duplicate with an invalid
            // gate only adds its supply pins.
            if (valide && r->PortePrise[size_t(porte)])
                auSymbole(s, stop,
                          s->LPo.IsNotVide()
                              ? QStringLiteral("Porte déja utilisée : ") + nom + u' ' + s->TextePorte(porte)
                              : QStringLiteral("Nom de symbole double: ") + nom,
                          nom);
            else {
                if (valide)
                    r->PortePrise[size_t(porte)] = true;
                // Shown supply pins add up over all symbols of one name, so the later "no visible
                // supply pin" warning fires only when none of them shows any.
                if (nbAlim > 0 && s->Divers.AfficherAlim)
                    r->BAlimVisib += nbAlim;
            }
        } else {
            records.emplace_back();
            records.back().Nom = nom;
            records.back().Symb = s;
            if (valide)
                records.back().PortePrise[size_t(porte)] = true;
            records.back().BAlimVisib = s->Divers.AfficherAlim ? nbAlim : 0;
        }
    }
    // A supply named like a symbol.
    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = LS.GetSymbole(i);
        if (!s->IsAlim())
            continue;
        // Each supply's message is placed on the first symbol record with its name, not on the
        // supply itself; the break keeps it to one message per supply.
        for (const TVRESymbole& r : records)
            if (r.Nom == s->Champ[1].Text) {
                auSymbole(r.Symb, stop, QStringLiteral("Un symbole et une alimentation|ne peuvent avoir le même nom"),
                          s->Champ[1].Text);
                break;
            }
    }
    // CMOS circuits without a CMOS supply, or with an invalid supply value.
    if (o.Mode == 1 || o.Mode == 2) {
        // cmosS ends as the last CMOS circuit in list order, so at most one "CMOS without supply"
        // message is given, however many CMOS circuits there are.
        const TSymbole* cmosS = nullptr;
        bool alimCmos = false;
        for (int i = 0; i < LS.Count(); ++i) {
            if (LS.GetSymbole(i)->LBr.Technologie() == cmos)
                cmosS = LS.GetSymbole(i);
            alimCmos = alimCmos || LS.GetSymbole(i)->IsAlimCMOS();
        }
        if (cmosS && !alimCmos)
            auSymbole(cmosS, stop, QStringLiteral("Présence de CI CMOS sans alimentation CMOS"), cmosS->Champ[1].Text);
        if (cmosS) {
            // inv ends as the last CMOS supply whose value, reduced to its numeric characters,
            // fails to parse. That gives one message at most, and only when a CMOS circuit exists.
            const TSymbole* inv = nullptr;
            for (int i = 0; i < LS.Count(); ++i) {
                double v;
                if (LS.GetSymbole(i)->IsAlimCMOS()
                    && !TryStrToFloat(GarderCaracteresNumeriques(LS.GetSymbole(i)->Champ[2].Text), v))
                    inv = LS.GetSymbole(i);
            }
            if (inv)
                auSymbole(inv, stop, QStringLiteral("Valeur de l'alimentation CMOS non valide"), inv->Champ[2].Text);
        }
    }
    // Circuits none of whose supply pins is shown.
    for (const TVRESymbole& r : records)
        if (r.BAlimVisib == 0 && r.Symb->LBr.NombreBrocheAlim() > 0)
            auSymbole(r.Symb, aver, QStringLiteral("Aucune broche d'alimentation|visible"), r.Nom);
    // Pins: unconnected, voltage probes, pins on pins, pins mid-wire,
    // invalid numbers.
    for (int i = 0; i < LS.Count(); ++i) {
        const TSymbole* s = LS.GetSymbole(i);
        const int fo = s->GetFolio();
        for (int k = 0; k < s->LBr.Count(); ++k) {
            const TBroche* b = s->LBr.Broche(k);
            // Hidden pins are skipped by every pin rule.
            if (!s->BrocheVisible(*b))
                continue;
            // For example, pin "3" of symbol "U1" gives the suffix ":3 de U1".
            const QString suf = u':' + b->Num + QStringLiteral(" de ") + s->Champ[1].Text;
            // A pin counts as linked when a wire or a bus entry meets it on its folio.
            const bool nonRelie = !LF.BrocheToFil(*b, fo) && !LE.BrocheToEntreBus(*b, fo);
            const TSpecialDV sp = s->Divers.Special;
            // The unlinked warning covers plain symbols and terminals only. It is dropped when
            // unlinked pins are ignored, or when the pin is an output and unlinked outputs are
            // ignored.
            if ((sp == sNone || sp == sBorne) && !o.IgnorerBrocheNonReliee && nonRelie
                && !(o.IgnorerSortieNonReliee && b->TypeF == sortie))
                ajouter(fo, b->Pos, aver, QStringLiteral("Broche non reliée") + suf);
            // A voltage probe that is not linked is an error, not a warning. Mode 0 removed these
            // probes earlier, so this fires only in modes 1 and 2.
            if (sp == sSondeU && nonRelie)
                ajouter(fo, b->Pos, stop, QStringLiteral("Sonde U: Mauvaise connexion") + suf);
            // The count includes this pin, so any other pin at the same point on the folio
            // triggers the error.
            if (LS.NombreDeBrocheAuPoint(b->Pos, fo) > 1)
                ajouter(fo, b->Pos, stop, QStringLiteral("Broches reliées|non correctement") + suf);
            TPositionSD pos;
            if (LF.PointSurFilHV(b->Pos, fo, pos) && pos == pEntre)
                ajouter(fo, b->Pos, stop, QStringLiteral("Broche non reliée sur|une extrémité du fil") + suf);
            if (!b->NumValide())
                ajouter(fo, b->Pos, stop, QStringLiteral("Numéro de broche non valide") + suf);
        }
    }
    // Wires: oblique, T without junction, overlapping, missing junction, more
    // than two labels.
    for (int i = 0; i < LF.Count(); ++i) {
        const TFilBus* f = LF.FilBus(i);
        if (!f->IsFil())
            continue;
        const int fo = f->GetFolio();
        // p is filled by the T and overlap queries and places their messages.
        TPoint p;
        if (f->IsOblique())
            ajouter(fo, f->PointMilieu(), stop, QStringLiteral("Fil oblique"));
        if (LF.FilEnTSansJonction(*f, LJ, p))
            ajouter(fo, p, stop, QStringLiteral("Mauvaise connexion en T"));
        if (LF.FilEnI(*f, p))
            ajouter(fo, p, stop, QStringLiteral("Fil se chevauchant|sans connexion"));
        // At each end, the junction is reported missing when more than two wires end there with no
        // junction and no pin at the point.
        for (TPoint bout : {f->A1, f->A2})
            if (LF.NombreDeFil_Bout(bout, fo) > 2 && !LJ.PointSurJonction(bout, fo)
                && LS.NombreDeBrocheAuPoint(bout, fo) == 0)
                ajouter(fo, bout, stop, QStringLiteral("Jonction absente"));
        TLabele* l1;
        TLabele* l2;
        int nb;
        // Only the label count nb is used; l1 and l2 are ignored.
        f->AvecLabel(l1, l2, LL, nb);
        if (nb > 2)
            ajouter(fo, f->PointMilieu(), stop, QStringLiteral("Plus de 2 labels sur le|même segment de fil"));
    }
    // Nets: outputs together, digital pins without technology or type.
    TListBro broches;
    // The loop runs while rech has entries, so each BrocheUnReseau call has to take the current
    // net's entries out of it. The net's folio is that of its first entry's wire.
    while (rech.Count() > 0) {
        const int fo = rech.Rech(0)->Fil->GetFolio();
        rech.BrocheUnReseau(rech.Rech(0), broches);
        // regle appends each matching pin's symbol text to info after a leading "\r" and places
        // the message on the last matching pin. It reports only when the count exceeds seuil; for
        // example, seuil 1 with two outputs gives one message listing both.
        const auto regle = [&](auto concerne, int seuil, TVREType t, const QString& m) {
            QString info = QStringLiteral("\r");
            TPoint place;
            int n = 0;
            for (int k = 0; k < broches.Count(); ++k)
                if (concerne(*broches.Broche(k))) {
                    QString texte;
                    LS.SymboleBroche(broches.Broche(k), texte);
                    info += texte + u'\r';
                    place = broches.Broche(k)->Pos;
                    ++n;
                }
            if (n > seuil)
                ajouter(fo, place, t, m, info);
        };
        regle([](const TBroche& b) { return b.IsSortie(); }, 1, aver,
              QStringLiteral("2 sorties ne peuvent|être reliées"));
        // Threshold 1 means two or more pins; threshold 0 means any single pin. The digital rules
        // run in modes 1 and 2 only.
        if (o.Mode == 1 || o.Mode == 2) {
            regle([](const TBroche& b) { return b.IsSortieD(); }, 1, stop,
                  QStringLiteral("2 sorties non CO ne peuvent|être reliées"));
            regle([](const TBroche& b) { return b.IsESSansTechnologie(); }, 0, stop,
                  QStringLiteral("Présence d'entrée ou de sortie digitale|de technologie non définie"));
            regle([](const TBroche& b) { return b.IsSansTypeE(); }, 0, stop,
                  QStringLiteral("Présence de broche de type|électrique non défini"));
        }
    }
    broches.Clear();
    // Buses, junctions, labels and bus entries out of place or alone.
    for (int i = 0; i < LF.Count(); ++i)
        if (LF.FilBus(i)->IsBus() && !LF.FilBus(i)->HoriVerti45())
            ajouter(LF.FilBus(i)->GetFolio(), LF.FilBus(i)->PointMilieu(), stop,
                    QStringLiteral("Bus oblique et non à 45°"));
    for (int i = 0; i < LJ.Count(); ++i)
        if (!LF.JonctionSurFil(*LJ.Jonction(i)))
            ajouter(LJ.Jonction(i)->GetFolio(), LJ.Jonction(i)->Pos(), stop, QStringLiteral("Jonction mal placée"));
    for (int i = 0; i < LL.Count(); ++i) {
        const TLabele* l = LL.Label(i);
        const int fo = l->GetFolio();
        // The count includes the label itself, so the warning means no other label or bus entry
        // has its name; mode 1 switches this rule off.
        if (!o.IgnorerLabelUnique && LL.NombreLabelDeNom(l->Text) + LE.NombreEntreBusDeNom(l->Text) < 2)
            ajouter(fo, l->Pos(), aver, QStringLiteral("Label unique"), l->Text);
        if (!LF.LabelSurFil(*l))
            ajouter(fo, l->Pos(), stop, QStringLiteral("Label mal placé"), l->Text);
        if (LF.CroisementFilAuPoint(l->Pos(), LJ, fo))
            ajouter(fo, l->Pos(), stop, QStringLiteral("Label situé sur un croisement de fils"), l->Text);
    }
    for (int i = 0; i < LE.Count(); ++i) {
        const TEntreBus* e = LE.EntreBus(i);
        const int fo = e->GetFolio();
        // The count includes the entry itself, so 1 means it is alone.
        if (LE.NombreEntreBusDeMemeNom(*e) == 1)
            ajouter(fo, e->A1, aver, QStringLiteral("Entrée de bus unique"), e->Text);
        // The start A1 must lie on exactly one pin, but the message is placed at the entry's other
        // end A2.
        if (LS.NombreDeBrocheAuPoint(e->A1, fo) != 1)
            ajouter(fo, e->A2, stop, QStringLiteral("Entrée de bus ne débutant|pas sur une broche"), e->Text);
        if (!LF.PointSurBusHV(e->A2, fo))
            ajouter(fo, e->A2, stop, QStringLiteral("Entrée de bus ne finissant|pas sur un bus"), e->Text);
    }
    // Closing: warnings in order, then errors from the last.
    std::vector<TAncetre*> erreurs;
    // Scanning backwards keeps the unvisited indices valid across Delete. erreurs collects errors
    // last-first, so appending them puts errors after the warnings in reverse order; for example,
    // W1 E1 W2 E2 becomes W1 W2 E2 E1.
    for (int i = L.Count() - 1; i >= 0; --i)
        if (L.Objet<TVRE>(i)->Tipe == stop) {
            erreurs.push_back(L[i]);
            L.Delete(i);
        }
    for (TAncetre* e : erreurs)
        L.Add(e);
    // Indexes are renumbered from 1 in the final order.
    for (int i = 0; i < L.Count(); ++i)
        L.Objet<TVRE>(i)->Index = i + 1;
}

// Flat copy of a message's compared fields, so the defaulted == compares all of them and << prints
// them when gtest reports a mismatch.
struct TMessage
{
    int Index;
    TVREType Tipe;
    int Folio;
    TPoint Pos;
    QString Text1;
    QString Text2;
    QString Info;
    friend bool operator==(const TMessage&, const TMessage&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TMessage& m)
    {
        return os << m.Index << (m.Tipe == stop ? " stop F" : " aver F") << m.Folio << " (" << m.Pos.X << ", "
                  << m.Pos.Y << ") " << m.Text1.toStdString() << " | " << m.Text2.toStdString() << " ["
                  << m.Info.toStdString() << "]";
    }
};

// Copies each message's fields before FreeObjetPointe is called on the list, so nothing is read
// from the list's objects afterwards.
std::vector<TMessage> Messages(TListObjet& L)
{
    std::vector<TMessage> v;
    for (int i = 0; i < L.Count(); ++i) {
        const TVRE* m = L.Objet<TVRE>(i);
        v.push_back({m->Index, m->Tipe, m->Folio, m->Pos, m->Text1, m->Text2, m->InfoJournal});
    }
    L.FreeObjetPointe();
    return v;
}

class VreOracle : public ::testing::Test
{
protected:
    reseau::TContexteEssai Essai;
};

}  // namespace

TEST_F(VreOracle, DocumentsAleatoires)
{
    int compares = 0;
    // Each seed builds its own document, so a failing seed can be rerun alone.
    for (uint32_t graine = 1; graine <= 1500; ++graine) {
        TGenerateur g(graine);
        TDoc d;
        g.Remplir(d);
        g.Diversifier(d);
        // The check covers sheets of the document only: two, the most the
        // generator uses.
        for (const char* nom : {"Feuille 1", "Feuille 2"})
            d.S.ListFo.Add(new TFolio(QString::fromUtf8(nom), QString(), 0, 0));
        // Half the documents check only the active sheet. The rest check sheet 0, plus sheet 1 in
        // 70% of cases.
        d.S.ParamT.FUnique = g.Chance(50);
        if (!d.S.ParamT.FUnique) {
            ViderSetFolio(d.S.ParamT.SetF);
            AjouterFolioAuSet(0, d.S.ParamT.SetF);
            if (g.Chance(70))
                AjouterFolioAuSet(1, d.S.ParamT.SetF);
        }
        TOptionVRE options;
        options.Mode = uint8_t(g.Entier(0, 2));
        options.IgnorerBrocheNonReliee = g.Chance(20);
        options.IgnorerSortieNonReliee = g.Chance(30);

        // A copy, because VerifierLitteral writes the mode-derived options into it; the copy then
        // becomes the expected state of Essai.VRE after LancerVRE.
        TOptionVRE litteral = options;
        TListObjet attendu;
        VerifierLitteral(d.S, attendu, litteral);
        const std::vector<TMessage> a = Messages(attendu);

        Essai.VRE = options;
        // The page is cleared before each run.
        Essai.Page.EffacerTout();
        TListObjet obtenu;
        LancerVRE(d.S, obtenu, Essai.Contexte());
        const std::vector<TMessage> o = Messages(obtenu);
        EXPECT_EQ(o, a) << "graine " << graine;
        EXPECT_EQ(Essai.VRE, litteral) << "graine " << graine;
        // The test stops at the first mismatch, so compares falls short of 1500 and the final
        // check fails as well.
        if (o != a)
            break;
        ++compares;
    }
    EXPECT_EQ(compares, 1500);
}
