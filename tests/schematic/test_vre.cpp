/*
 * Tests the electrical rule check that LancerVRE runs over small schematics built with the TDoc
 * helpers. Each case builds a document, runs the check with the fixture's context and compares the
 * messages against an expected list in final order. Each message is compared by type, sheet,
 * place, text and journal info. Verifier turns the check's object list into comparable values and
 * asserts that each message's Index equals its 1-based rank. Later tests cover the options each
 * mode sets, which sheets are kept, the one-message-per-place rule of AjouterVRE, final ordering
 * and numbering, the journal page, and that a run leaves the document unchanged apart from its
 * stored verdict.
 */
#include "foundation/journal.h"
#include "foundation/stringlistfile.h"
#include "model/folio.h"
#include "reseauessai.h"
#include "schematic/vre.h"
#include "support/affichagejournal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using reseau::TDoc;

namespace {

// Builds expected texts from UTF-16 literals so accented messages compare exactly, with no
// dependence on the source encoding.
QString T(const char16_t* s)
{
    return QString::fromUtf16(s);
}

/// A message as the tests compare it.
struct TMsg
{
    // Either stop or aver; the printer writes "aver" for any value other than stop.
    TVREType Tipe;
    // Zero-based sheet index; the journal shows the message on sheet index 1 as F2 and the one on
    // sheet 0 as F1.
    int Folio;
    TPoint Pos;
    QString Msg;
    QString Info;

    // The defaulted equality compares all five fields, so an info text that differs makes a case
    // fail even when the message text matches.
    friend bool operator==(const TMsg&, const TMsg&) = default;
    // Lets gtest print both vectors readably when a comparison fails.
    friend std::ostream& operator<<(std::ostream& os, const TMsg& m)
    {
        return os << (m.Tipe == stop ? "stop" : "aver") << " F" << m.Folio << " (" << m.Pos.X << ", " << m.Pos.Y
                  << ") \"" << m.Msg.toStdString() << "\" [" << m.Info.toStdString() << "]";
    }
};

/// The check runs with a context of the test's own: local settings, journal
/// page and error state.
class Vre : public ::testing::Test
{
protected:
    /// Runs the check; the messages in their final order, numbered 1, 2, 3...
    std::vector<TMsg> Verifier(TDoc& D)
    {
        // Starts from an empty list on each call, so no message from an earlier run carries over;
        // OrdreFinalNumerosEtJournal shows that LancerVRE also accepts a list that already holds
        // messages.
        TListObjet l;
        LancerVRE(D.S, l, Essai.Contexte());
        std::vector<TMsg> res;
        for (int i = 0; i < l.Count(); ++i) {
            const TVRE* m = l.Objet<TVRE>(i);
            // After the check, the list must be numbered in final order, so the first entry has
            // Index 1 and so on.
            EXPECT_EQ(m->Index, i + 1);
            // Msg() joins Text1 and Text2 with a space, as UnMessageParPlace shows, so the
            // expected texts are the joined form.
            res.push_back({m->Tipe, m->Folio, m->Pos, m->Msg(), m->InfoJournal});
        }
        // The list owns the TVRE objects; every field is copied into res before they are freed
        // here.
        l.FreeObjetPointe();
        return res;
    }

    // Holds the VRE options, the journal page and the error counts. A run writes options back into
    // it, so one test can run several times and then read the flags.
    reseau::TContexteEssai Essai;
};

/// A resistor whose two pins end two wires: no rule fires on it.
TSymbole* ResistanceCablee(TDoc& D, const QString& ANom, TPoint AP, int AFolio = 0)
{
    // The pins sit at AP and AP+1000 on X. The wires run from AP-1000 to AP and from AP+1000 to
    // AP+2000, so each pin ends exactly one wire. For AP {0,0}, the pins are at 0 and 1000, and
    // the wires span -1000..0 and 1000..2000.
    TSymbole* r = D.Dipole(ANom, AP, TPoint(AP.X + 1000, AP.Y), AFolio);
    D.Fil(TPoint(AP.X - 1000, AP.Y), AP, AFolio);
    D.Fil(TPoint(AP.X + 1000, AP.Y), TPoint(AP.X + 2000, AP.Y), AFolio);
    return r;
}

/// A symbol with one pin at AP ending a wire.
TSymbole* UnePatte(TDoc& D, const QString& ANom, TPoint AP, TTypeBrocheF AF, TTypeBrocheE AE, TTypeBrocheT AT)
{
    // Hiding field 2 keeps the pin's journal info as "Broche 1 de U1". Case 19 shows that making
    // it visible again adds " ( Valeur )".
    TSymbole* s = D.Symbole(ANom, AP);
    s->Champ[2].Visible = false;
    // The pin lies at AP itself; callers draw a wire ending at AP when the pin must count as
    // linked.
    TDoc::Broche(s, QStringLiteral("1"), AP, TGenreBroche::simpl, AF, AE, AT);
    return s;
}

// One table row: a name for the trace, the mode to set, a builder for the document and the
// messages expected in final order.
struct TCas
{
    const char* Nom;
    int Mode;
    std::function<void(TDoc&)> Construire;
    std::vector<TMsg> Attendus;
};

}  // namespace

// ---- each rule with its exact text --------------------------------------------------------

TEST_F(Vre, ChaqueRegleSonMessage)
{
    // Expected lists are in the check's final order. As OrdreFinalNumerosEtJournal shows, that
    // order puts warnings first, in their listed order, then errors in reverse order of listing.
    // This is why case 4's U3 comes before U1.
    const TCas cas[] = {
        {"propre",
         0,
         [](TDoc& d) {
             // In mode 0, a fully wired, named resistor with a footprint gives no message.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
         },
         {}},
        {"1 masse absente",
         1,
         [](TDoc& d) {
             // In mode 1, the missing-ground error carries the fixed place {400,400}, not the
             // place of any item in the drawing.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
         },
         {{stop, 0, {400, 400}, T(u"Pas de label '0' ( Masse ) ou d'alimentation GND"), {}}}},
        {"1 masse par une alimentation gnd",
         1,
         [](TDoc& d) {
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             // A supply named "gnd" in lower case meets the ground rule, as "GND" does in other
             // cases.
             d.Alim(QStringLiteral("gnd"), {-1000, 0});
         },
         {}},
        {"1 masse par un label 0",
         1,
         [](TDoc& d) {
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             // Labels named "0" on the two wires stand for ground in mode 1.
             d.Label({-500, 0}, QStringLiteral("0"));
             d.Label({1500, 0}, QStringLiteral("0"));
         },
         {}},
        {"2 symbole non nommé",
         0,
         [](TDoc& d) {
             // An empty name is reported at the symbol's place, with no journal info.
             ResistanceCablee(d, QString(), {0, 0});
         },
         {{stop, 0, {0, 0}, T(u"Symbole non nommé"), {}}}},
        {"3 symbole sans empreinte",
         0,
         [](TDoc& d) {
             // Clearing field 3 leaves the symbol without a footprint; the symbol name becomes the
             // journal info.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0})->Champ[3].Text.clear();
         },
         {{stop, 0, {0, 0}, T(u"Symbole sans empreinte"), QStringLiteral("R1")}}},
        {"3 ignoré en simulation",
         1,
         [](TDoc& d) {
             // Mode 1 sets IgnorerEmpreinte, so the empty footprint is not reported; the GND
             // supply meets the ground rule.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0})->Champ[3].Text.clear();
             d.Alim(QStringLiteral("GND"), {-1000, 0});
         },
         {}},
        {"4 nom double",
         0,
         [](TDoc& d) {
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             // Only the second R1, at {0,5000}, is reported; the first one keeps no message.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 5000});
         },
         {{stop, 0, {0, 5000}, T(u"Nom de symbole double: R1"), QStringLiteral("R1")}}},
        {"4 porte déjà utilisée",
         0,
         [](TDoc& d) {
             // Two U1 parts carry the same gate list and the same active gate 1, so the second is
             // reported. The message names the gate as B, number 2, and lists its pins as the
             // expected text shows.
             for (int y : {0, 5000}) {
                 TSymbole* u = ResistanceCablee(d, QStringLiteral("U1"), {0, y});
                 u->LPo.Add(new TPorte(QStringLiteral("1·2·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·0·")));
                 u->LPo.Add(new TPorte(QStringLiteral("3·4·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·0·")));
                 u->Divers.PorteActive = 1;
             }
         },
         {{stop, 0, {0, 5000}, T(u"Porte déja utilisée : U1 Porte B ( n° 2 )  Broches: 3 4 "), QStringLiteral("U1")}}},
        {"4 numéro de porte hors des portes",
         0,
         [](TDoc& d) {
             // U1 has one gate but active gate 3, U2 has no gate with active gate 21, and U3 has
             // -1. All three are rejected and come out in reverse order of building.
             TSymbole* u = ResistanceCablee(d, QStringLiteral("U1"), {0, 0});
             u->LPo.Add(new TPorte());
             u->Divers.PorteActive = 3;
             ResistanceCablee(d, QStringLiteral("U2"), {0, 5000})->Divers.PorteActive = 21;
             ResistanceCablee(d, QStringLiteral("U3"), {0, 9000})->Divers.PorteActive = -1;
         },
         {{stop, 0, {0, 9000}, T(u"Numéro de porte non valide : U3"), QStringLiteral("U3")},
          {stop, 0, {0, 5000}, T(u"Numéro de porte non valide : U2"), QStringLiteral("U2")},
          {stop, 0, {0, 0}, T(u"Numéro de porte non valide : U1"), QStringLiteral("U1")}}},
        {"5 alimentation nommée comme un symbole, dessinée au symbole",
         0,
         [](TDoc& d) {
             // The supply is drawn at the wire end {-1000,0}, but the clash is reported at the
             // symbol's place.
             d.Alim(QStringLiteral("R1"), {-1000, 0});
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
         },
         {{stop, 0, {0, 0}, T(u"Un symbole et une alimentation ne peuvent avoir le même nom"), QStringLiteral("R1")}}},
        {"6 CMOS sans alimentation CMOS",
         1,
         [](TDoc& d) {
             // In mode 1, the two CMOS inputs with no CMOS supply give a single message, placed at
             // U2, the last one built.
             d.Fil({-1000, 0}, {0, 0});
             UnePatte(d, QStringLiteral("U1"), {0, 0}, entree, digital, cmos);
             d.Fil({-1000, 3000}, {0, 3000});
             UnePatte(d, QStringLiteral("U2"), {0, 3000}, entree, digital, cmos);
         },
         {{stop, 0, {0, 3000}, T(u"Présence de CI CMOS sans alimentation CMOS"), QStringLiteral("U2")}}},
        {"7 valeur d'alimentation CMOS",
         2,
         [](TDoc& d) {
             // In mode 2, of the two CMOS supplies only the one valued "4,5V" is rejected; its
             // value text becomes the info.
             d.Fil({-1000, 0}, {0, 0});
             UnePatte(d, QStringLiteral("U1"), {0, 0}, entree, digital, cmos);
             d.Symbole(QStringLiteral("VDD"), {5000, 0}, 0, sAlimCMOS)->Champ[2].Text = QStringLiteral("4,5V");
             d.Symbole(QStringLiteral("VDD"), {6000, 0}, 0, sAlimCMOS)->Champ[2].Text = QStringLiteral("5V");
         },
         {{stop, 0, {5000, 0}, T(u"Valeur de l'alimentation CMOS non valide"), QStringLiteral("4,5V")}}},
        {"8 aucune broche d'alimentation visible",
         0,
         [](TDoc& d) {
             // Both U1 gates hide power pin 14 through AfficherAlim. Only the gate with
             // PorteActive 0, at {0,0}, gets the warning.
             for (int y : {0, 5000}) {
                 TSymbole* u = ResistanceCablee(d, QStringLiteral("U1"), {0, y});
                 TDoc::Broche(u, QStringLiteral("14"), {500, y + 500}, TGenreBroche::alim);
                 u->Divers.AfficherAlim = false;
                 u->LPo.Add(new TPorte());
                 u->LPo.Add(new TPorte());
                 u->Divers.PorteActive = y == 0 ? 0 : 1;
             }
         },
         {{aver, 0, {0, 0}, T(u"Aucune broche d'alimentation visible"), QStringLiteral("U1")}}},
        {"9 broche non reliée",
         0,
         [](TDoc& d) {
             // Pin 1 at {0,0} ends a wire, and pin 2 at {1000,0} is free. The warning names the
             // pin number and symbol, with no info.
             TSymbole* r = d.Dipole(QStringLiteral("R5"), {0, 0}, {1000, 0});
             d.Fil({-1000, 0}, {0, 0});
             (void)r;
         },
         {{aver, 0, {1000, 0}, T(u"Broche non reliée:2 de R5"), {}}}},
        {"9 reliée par une entrée de bus",
         0,
         [](TDoc& d) {
             // R1's pin 2 at {1000,0} and R2's pin 2 at {1000,3000} each start a D0 bus entry.
             // This counts as a link, and the two entries with the same name avoid the
             // unique-entry warning.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             d.Dipole(QStringLiteral("R2"), {0, 3000}, {1000, 3000});
             d.Fil({-1000, 3000}, {0, 3000});
             d.Bus({1200, 0}, {1200, 9000});
             d.Entree({1000, 3000}, {1200, 3200}, QStringLiteral("D0"));
             d.Entree({1000, 0}, {1200, 200}, QStringLiteral("D0"));
         },
         {}},
        {"10 sonde de tension mal connectée",
         1,
         [](TDoc& d) {
             // In mode 1, the voltage probe's pin 1 lands on the end of R1's right wire at
             // {2000,0}, while pin 2 at {2000,1000} is free and reported.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             d.Alim(QStringLiteral("GND"), {-1000, 0});
             d.Dipole(QStringLiteral("V1"), {2000, 0}, {2000, 1000}, 0, sSondeU);
         },
         {{stop, 0, {2000, 1000}, T(u"Sonde U: Mauvaise connexion:2 de V1"), {}}}},
        {"11 broches superposées",
         0,
         [](TDoc& d) {
             // R2's pin 1 sits on R1's pin 2 at {1000,0} with no wire between them. The error
             // names R1's pin, not R2's.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             TSymbole* r2 = d.Dipole(QStringLiteral("R2"), {1000, 0}, {1000, 1000});
             d.Fil({1000, 1000}, {1000, 2000});
             (void)r2;
         },
         {{stop, 0, {1000, 0}, T(u"Broches reliées non correctement:2 de R1"), {}}}},
        {"12 broche au milieu d'un fil",
         0,
         [](TDoc& d) {
             // R2's pin 1 at {-500,0} lies in the middle of R1's left wire, not at one of its
             // ends.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
             d.Dipole(QStringLiteral("R2"), {-500, 0}, {-500, 1000});
             d.Fil({-500, 1000}, {-500, 2000});
         },
         {{stop, 0, {-500, 0}, T(u"Broche non reliée sur une extrémité du fil:1 de R2"), {}}}},
        {"13 numéro de broche",
         0,
         [](TDoc& d) {
             // Pin index 1 is the one at {1000,0}; renaming it "A" gets it reported at that place.
             ResistanceCablee(d, QStringLiteral("R1"), {0, 0})->LBr.Broche(1)->Num = QStringLiteral("A");
         },
         {{stop, 0, {1000, 0}, T(u"Numéro de broche non valide:A de R1"), {}}}},
        {"14 fil oblique",
         0,
         [](TDoc& d) {
             // An oblique wire is reported at its midpoint: (0+1000)/2 = 500 and (0+600)/2 = 300.
             d.Fil({0, 0}, {1000, 600});
         },
         {{stop, 0, {500, 300}, T(u"Fil oblique"), {}}}},
        {"15 T sans jonction",
         0,
         [](TDoc& d) {
             // A wire ending in the middle of another with no junction is flagged at {1000,0}. The
             // same T at x 6000, with a junction, passes.
             d.Fil({0, 0}, {2000, 0});
             d.Fil({1000, 0}, {1000, 1000});
             d.Fil({5000, 0}, {7000, 0});
             d.Fil({6000, 0}, {6000, 1000});
             d.Jonction({6000, 0});
         },
         {{stop, 0, {1000, 0}, T(u"Mauvaise connexion en T"), {}}}},
        {"16 fils se chevauchant",
         0,
         [](TDoc& d) {
             // The wires span 0..2000 and 1500..3000, so each has one end lying on the other and
             // both are reported.
             d.Fil({0, 0}, {2000, 0});
             d.Fil({1500, 0}, {3000, 0});
         },
         // Each wire reports the first end lying on the other.
         {{stop, 0, {1500, 0}, T(u"Fil se chevauchant sans connexion"), {}},
          {stop, 0, {2000, 0}, T(u"Fil se chevauchant sans connexion"), {}}}},
        {"17 jonction absente",
         0,
         [](TDoc& d) {
             // Three wire ends meeting at {1000,0} with no junction are flagged. The same meeting
             // at {6000,0}, with a junction, passes.
             d.Fil({0, 0}, {1000, 0});
             d.Fil({1000, 0}, {2000, 0});
             d.Fil({1000, 0}, {1000, 1000});
             d.Fil({5000, 0}, {6000, 0});
             d.Fil({6000, 0}, {7000, 0});
             d.Fil({6000, 0}, {6000, 1000});
             d.Jonction({6000, 0});
         },
         {{stop, 0, {1000, 0}, T(u"Jonction absente"), {}}}},
        {"18 trois labels sur un fil",
         0,
         [](TDoc& d) {
             // The message goes to the segment's midpoint (1000,0), not to any of the three
             // labels.
             d.Fil({0, 0}, {2000, 0});
             for (int x : {100, 200, 300})
                 d.Label({x, 0}, QStringLiteral("A"));
         },
         {{stop, 0, {1000, 0}, T(u"Plus de 2 labels sur le même segment de fil"), {}}}},
        {"19 deux sorties",
         0,
         [](TDoc& d) {
             // In mode 0, two analog outputs on one wire give a warning at U2's pin. The info
             // lists each pin between \r marks, and U2's visible field 2 adds " ( Valeur )".
             d.Fil({0, 0}, {3000, 0});
             UnePatte(d, QStringLiteral("U1"), {0, 0}, sortie, analogique, tNone);
             UnePatte(d, QStringLiteral("U2"), {3000, 0}, sortie, analogique, tNone)->Champ[2].Visible = true;
         },
         {{aver,
           0,
           {3000, 0},
           T(u"2 sorties ne peuvent être reliées"),
           T(u"\rBroche 1 de U1\rBroche 1 de U2 ( Valeur )\r")}}},
        {"20 deux sorties digitales",
         1,
         [](TDoc& d) {
             // In mode 1, U2 is digitalCO, so only U1 and U3 are listed; the error sits at U3's
             // pin.
             d.Fil({0, 0}, {3000, 0});
             d.Fil({0, 0}, {0, 3000});
             UnePatte(d, QStringLiteral("U1"), {0, 3000}, sortie, digital, ttl);
             UnePatte(d, QStringLiteral("U2"), {3000, 0}, sortie, digitalCO, ttl);
             UnePatte(d, QStringLiteral("U3"), {0, 0}, sortie, digital, ttl);
         },
         {{stop, 0, {0, 0}, T(u"2 sorties non CO ne peuvent être reliées"), T(u"\rBroche 1 de U1\rBroche 1 de U3\r")}}},
        {"21 technologie non définie",
         2,
         [](TDoc& d) {
             // In mode 2, only the digital input with no technology is listed; U2, which is ttl,
             // is not.
             d.Fil({0, 0}, {3000, 0});
             UnePatte(d, QStringLiteral("U1"), {0, 0}, entree, digital, tNone);
             UnePatte(d, QStringLiteral("U2"), {3000, 0}, sortie, digital, ttl);
         },
         {{stop,
           0,
           {0, 0},
           T(u"Présence d'entrée ou de sortie digitale de technologie non définie"),
           T(u"\rBroche 1 de U1\r")}}},
        {"22 type électrique non défini",
         1,
         [](TDoc& d) {
             // In mode 1, both pins with no electrical type are listed; the message sits at U2's
             // pin.
             d.Fil({0, 0}, {3000, 0});
             UnePatte(d, QStringLiteral("U1"), {0, 0}, entree, eNone, tNone);
             UnePatte(d, QStringLiteral("U2"), {3000, 0}, entree, eNone, tNone);
         },
         {{stop,
           0,
           {3000, 0},
           T(u"Présence de broche de type électrique non défini"),
           T(u"\rBroche 1 de U1\rBroche 1 de U2\r")}}},
        {"19 à 22 hors simulation",
         0,
         [](TDoc& d) {
             // The faults of rules 19 to 22 give no message in mode 0.
             d.Fil({0, 0}, {3000, 0});
             UnePatte(d, QStringLiteral("U1"), {0, 0}, entree, eNone, tNone);
             UnePatte(d, QStringLiteral("U2"), {3000, 0}, sortie, digital, tNone);
         },
         {}},
        {"23 bus oblique",
         0,
         [](TDoc& d) {
             // The 45° bus passes. The other bus, from (0,5000) to (1000,5600), is reported at its
             // midpoint (500,5300).
             d.Bus({0, 0}, {1000, 1000});
             d.Bus({0, 5000}, {1000, 5600});
         },
         {{stop, 0, {500, 5300}, T(u"Bus oblique et non à 45°"), {}}}},
        {"24 jonction mal placée",
         0,
         [](TDoc& d) {
             // The junction on the wire's end gives no message; the one in the middle of the bus
             // at {500,500} is flagged.
             d.Fil({0, 0}, {1000, 0});
             d.Bus({0, 500}, {1000, 500});
             d.Jonction({0, 0});
             d.Jonction({500, 500});
         },
         {{stop, 0, {500, 500}, T(u"Jonction mal placée"), {}}}},
        {"25 label unique",
         0,
         [](TDoc& d) {
             // "A" and "a" count as different names, so "A" alone gets the unique-label warning,
             // while the two "a" labels pass. The two D0 entries start on no pin and are reported
             // at their end points.
             d.Fil({0, 0}, {1000, 0});
             d.Fil({0, 500}, {1000, 500});
             d.Label({0, 0}, QStringLiteral("A"));
             d.Label({1000, 0}, QStringLiteral("a"));
             d.Label({500, 500}, QStringLiteral("a"));
             d.Label({200, 500}, QStringLiteral("D0"));
             d.Entree({3000, 0}, {3200, 200}, QStringLiteral("D0"));
             d.Entree({3000, 1000}, {3200, 1200}, QStringLiteral("D0"));
         },
         {{aver, 0, {0, 0}, T(u"Label unique"), QStringLiteral("A")},
          {stop, 0, {3200, 1200}, T(u"Entrée de bus ne débutant pas sur une broche"), QStringLiteral("D0")},
          {stop, 0, {3200, 200}, T(u"Entrée de bus ne débutant pas sur une broche"), QStringLiteral("D0")}}},
        {"26 label mal placé",
         0,
         [](TDoc& d) {
             // The label at {0,0} on sheet 0 sits on a bus and is flagged; nothing placed on sheet
             // 1 appears in the expected list.
             d.Bus({0, 0}, {1000, 0});
             d.Label({0, 0}, QStringLiteral("A"));
             d.Label({0, 0}, QStringLiteral("A"), 1);
             d.Fil({0, 0}, {1000, 0}, 1);
         },
         {{stop, 0, {0, 0}, T(u"Label mal placé"), QStringLiteral("A")}}},
        {"27 label sur un croisement",
         0,
         [](TDoc& d) {
             // A label on a crossing of two wires with no junction is flagged; the same crossing
             // with a junction at {500,5500} passes.
             d.Fil({0, 500}, {1000, 500});
             d.Fil({500, 0}, {500, 1000});
             d.Label({500, 500}, QStringLiteral("A"));
             d.Fil({0, 5500}, {1000, 5500});
             d.Fil({500, 5000}, {500, 6000});
             d.Jonction({500, 5500});
             d.Label({500, 5500}, QStringLiteral("A"));
         },
         {{stop, 0, {500, 500}, T(u"Label situé sur un croisement de fils"), QStringLiteral("A")}}},
        {"28 à 30 entrées de bus",
         0,
         [](TDoc& d) {
             // The three wired resistors have their right pins at {1000,y}, where the first three
             // entries start.
             d.Bus({3000, 0}, {3000, 9000});
             for (int y : {0, 2000, 4000})
                 ResistanceCablee(d, QStringLiteral("R%1").arg(y), {0, y});
             d.Entree({1000, 0}, {3000, 1000}, QStringLiteral("D0"));     // unique
             d.Entree({1000, 2000}, {2800, 2800}, QStringLiteral("D1"));  // not on the bus
             d.Entree({1000, 4000}, {3000, 5000}, QStringLiteral("D1"));
             d.Entree({2000, 6000}, {3000, 7000}, QStringLiteral("D1"));  // no pin, nor on the bus
         },
         {{aver, 0, {1000, 0}, T(u"Entrée de bus unique"), QStringLiteral("D0")},
          {stop, 0, {3000, 7000}, T(u"Entrée de bus ne débutant pas sur une broche"), QStringLiteral("D1")},
          {stop, 0, {2800, 2800}, T(u"Entrée de bus ne finissant pas sur un bus"), QStringLiteral("D1")}}},
    };
    // Options are reset before each case because a run writes flags into them, as
    // OptionsSelonLeMode shows; a fresh document is built each time.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Essai.VRE = TOptionVRE();
        Essai.VRE.Mode = uint8_t(c.Mode);
        TDoc d;
        c.Construire(d);
        EXPECT_EQ(Verifier(d), c.Attendus);
    }
}

// ---- options, places, ordering and the journal -----------------------------------------------

TEST_F(Vre, OptionsDesBrochesNonReliees)
{
    TDoc d;
    // Output pin 1 at {0,0} and input pin 2 at {0,1000} are both free. The two options then drop
    // first the output's warning, then the rest.
    TSymbole* u = UnePatte(d, QStringLiteral("U1"), {0, 0}, sortie, analogique, tNone);
    TDoc::Broche(u, QStringLiteral("2"), {0, 1000}, TGenreBroche::simpl, entree);
    const TMsg sortieNonReliee{aver, 0, {0, 0}, T(u"Broche non reliée:1 de U1"), {}};
    const TMsg entreeNonReliee{aver, 0, {0, 1000}, T(u"Broche non reliée:2 de U1"), {}};
    EXPECT_EQ(Verifier(d), (std::vector<TMsg>{sortieNonReliee, entreeNonReliee}));
    Essai.VRE.IgnorerSortieNonReliee = true;
    EXPECT_EQ(Verifier(d), (std::vector<TMsg>{entreeNonReliee}));
    Essai.VRE.IgnorerBrocheNonReliee = true;
    EXPECT_EQ(Verifier(d), std::vector<TMsg>{});
}

TEST_F(Vre, OptionsSelonLeMode)
{
    TDoc d;
    ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
    // A mode 1 run sets all three flags in the context; they are read after the run because the
    // run writes them.
    Essai.VRE.Mode = 1;
    Verifier(d);
    EXPECT_TRUE(Essai.VRE.IgnorerLabelUnique);
    EXPECT_TRUE(Essai.VRE.IgnorerEmpreinte);
    EXPECT_TRUE(Essai.VRE.MasseObligatoire);
    // Digital parts only: no ground needed.
    TDoc n;
    n.Fil({-1000, 0}, {0, 0});
    UnePatte(n, QStringLiteral("U1"), {0, 0}, entree, digital, ttl);
    EXPECT_EQ(Verifier(n), std::vector<TMsg>{});
    // MasseObligatoire is recomputed per document: it is false once the only part is digital.
    EXPECT_FALSE(Essai.VRE.MasseObligatoire);
    Essai.VRE.Mode = 2;
    // A mode 2 run clears the three flags again, even after mode 1 set them.
    Verifier(d);
    EXPECT_FALSE(Essai.VRE.IgnorerLabelUnique);
    EXPECT_FALSE(Essai.VRE.IgnorerEmpreinte);
    EXPECT_FALSE(Essai.VRE.MasseObligatoire);
}

TEST_F(Vre, SondesEnModeTransfert)
{
    // Mode 0: no rule looks at the probes; the current probe still joins the
    // two wires around it into one net (two outputs: one warning).
    TDoc d;
    d.Fil({0, 0}, {1000, 0});
    d.Fil({2000, 0}, {3000, 0});
    // In mode 0, the probes' empty footprints and V1's free pins give no message.
    d.Dipole(QStringLiteral("I1"), {1000, 0}, {2000, 0}, 0, sSondeI)->Champ[3].Text.clear();
    d.Dipole(QStringLiteral("V1"), {9000, 0}, {9000, 1000}, 0, sSondeU)->Champ[3].Text.clear();
    UnePatte(d, QStringLiteral("U1"), {0, 0}, sortie, analogique, tNone);
    UnePatte(d, QStringLiteral("U2"), {3000, 0}, sortie, analogique, tNone);
    EXPECT_EQ(
        Verifier(d),
        (std::vector<TMsg>{
            {aver, 0, {3000, 0}, T(u"2 sorties ne peuvent être reliées"), T(u"\rBroche 1 de U1\rBroche 1 de U2\r")}}));
}

TEST_F(Vre, FeuillesRetenuesEtBrocheReliéeSurUneAutreFeuille)
{
    TDoc d;
    // Adds three sheets; R5 and its left wire go on sheet 1.
    for (const char* nom : {"Feuille 1", "Feuille 2", "Feuille 3"})
        d.S.ListFo.Add(new TFolio(QString::fromUtf8(nom), QString(), 0, 0));
    d.Dipole(QStringLiteral("R5"), {0, 0}, {1000, 0}, 1);
    d.Fil({-1000, 0}, {0, 0}, 1);
    // A wire end at the same coordinates on another sheet does not link R5's pin 2.
    d.Fil({1000, 0}, {2000, 0}, 0);  // same place, first sheet
    d.Fil({0, 0}, {1000, 600}, 2);   // an oblique wire on a sheet not kept

    // The first sheet alone: nothing there but a wire.
    EXPECT_EQ(Verifier(d), std::vector<TMsg>{});
    // VerifOK is true when no message was found.
    EXPECT_TRUE(d.S.ParamT.VerifOK);

    // With FUnique false, the set holding sheets 0 and 1 selects them, so R5's free pin is
    // reported while the oblique wire on sheet 2 is not.
    d.S.ParamT.FUnique = false;
    InitSetFolio(0, d.S.ParamT.SetF);
    AjouterFolioAuSet(1, d.S.ParamT.SetF);
    EXPECT_EQ(Verifier(d), (std::vector<TMsg>{{aver, 1, {1000, 0}, T(u"Broche non reliée:2 de R5"), {}}}));
    EXPECT_TRUE(d.S.ParamT.VerifOK);  // warnings never fail the check

    // An active sheet no set can hold keeps nothing.
    d.S.ParamT.FUnique = true;
    // An active sheet index far past any sheet selects nothing, so no message is found.
    d.S.ParamT.FActif = 1000000;
    EXPECT_EQ(Verifier(d), std::vector<TMsg>{});
}

TEST_F(Vre, LesFeuillesAbsentesDeLEnsembleSontLaisseesDeCote)
{
    // A one-sheet document whose stored set also names a second sheet (the
    // templates of earlier versions wrote so), with an oblique wire left on
    // that missing sheet: the check covers the existing sheet only, its title
    // names that sheet alone, and the document keeps its set.
    TDoc d;
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
    // The oblique wire goes on sheet index 1, which does not exist yet.
    d.Fil({0, 0}, {1000, 600}, 1);
    d.S.ParamT.FUnique = false;
    InitSetFolio(0, d.S.ParamT.SetF);
    AjouterFolioAuSet(1, d.S.ParamT.SetF);
    EXPECT_EQ(Verifier(d), std::vector<TMsg>{});
    const QString page = Essai.Page.HTML.join(u'\n');
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"Feuille(s) concernée(s): 1.")))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("1, 2."))) << page.toStdString();
    EXPECT_EQ(d.S.ParamT.EcrirefichierSet(), T(u"0·1·"));

    // With the second sheet there, its wire is checked.
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 0, 0));
    EXPECT_EQ(Verifier(d), (std::vector<TMsg>{{stop, 1, {500, 300}, T(u"Fil oblique"), {}}}));
}

// AjouterVRE returns the message already at the same sheet and place, and it starts Index at 1. A
// second warning there keeps the first text, W1.
TEST_F(Vre, UnMessageParPlace)
{
    TListObjet l;
    TVRE* w = AjouterVRE(l, 0, {10, 10}, aver, QStringLiteral("W1"), QStringLiteral("i"));
    EXPECT_EQ(w->Index, 1);
    EXPECT_EQ(AjouterVRE(l, 0, {10, 10}, aver, QStringLiteral("W2"), QString()), w);
    EXPECT_EQ(w->Msg(), QStringLiteral("W1"));
    // An error replaces a warning at the same place, keeping its rank.
    AjouterVRE(l, 1, {10, 10}, aver, QStringLiteral("autre feuille"), QString());
    // "E1|deux" is split at the first "|" into Text1 and Text2, and the journal info is replaced
    // as well.
    EXPECT_EQ(AjouterVRE(l, 0, {10, 10}, stop, QStringLiteral("E1|deux"), QStringLiteral("j")), w);
    EXPECT_EQ(w->Tipe, stop);
    EXPECT_EQ(w->Text1, QStringLiteral("E1"));
    EXPECT_EQ(w->Text2, QStringLiteral("deux"));
    EXPECT_EQ(w->InfoJournal, QStringLiteral("j"));
    // ... but never an error by another.
    AjouterVRE(l, 0, {10, 10}, stop, QStringLiteral("E2"), QString());
    EXPECT_EQ(w->Msg(), QStringLiteral("E1 deux"));
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Objet<TVRE>(1)->Index, 2);
    l.FreeObjetPointe();

    // Only the first "|" splits, so "a|b|c" gives "a" and "b|c". AffecterMsg with no "|" clears
    // Text2.
    TVRE m(3, {1, 2}, aver, QStringLiteral("a|b|c"), QString());
    EXPECT_EQ(m.Text1, QStringLiteral("a"));
    EXPECT_EQ(m.Text2, QStringLiteral("b|c"));
    m.AffecterMsg(QStringLiteral("seul"), QStringLiteral("x"));
    EXPECT_EQ(m.Text2, QString());
    EXPECT_EQ(m.Msg(), QStringLiteral("seul"));
}

TEST_F(Vre, OrdreFinalNumerosEtJournal)
{
    // Messages already listed take part in the ordering and the listing.
    TListObjet l;
    AjouterVRE(l, 0, {1, 1}, aver, QStringLiteral("W1"), QString());
    AjouterVRE(l, 0, {2, 2}, stop, QStringLiteral("E1"), QString());
    AjouterVRE(l, 0, {3, 3}, aver, QStringLiteral("W2"), QString());
    AjouterVRE(l, 0, {4, 4}, stop, QStringLiteral("E2"), QString());
    TDoc d;
    // A new message at the place of E1 is dropped.
    d.Fil({0, 0}, {2, 4});
    d.Fil({0, 0}, {4, 4});
    LancerVRE(d.S, l, Essai.Contexte());
    ASSERT_EQ(l.Count(), 5);
    QStringList ordre;
    for (int i = 0; i < l.Count(); ++i) {
        EXPECT_EQ(l.Objet<TVRE>(i)->Index, i + 1);
        ordre << l.Objet<TVRE>(i)->Msg();
    }
    // Warnings come first in their listed order, then errors in reverse order of listing: E1, E2
    // and the new oblique-wire error come out as the oblique wire, E2, E1.
    EXPECT_EQ(ordre, (QStringList{"W1", "W2", "Fil oblique", "E2", "E1"}));
    EXPECT_FALSE(d.S.ParamT.VerifOK);
    // Three errors (E1, E2 and the oblique wire) and two warnings, counting messages listed before
    // the run.
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 3);
    EXPECT_EQ(Essai.Erreurs.Nombre.Avertissement, 2);
    // NumeroLienVRE reads back the number placed between the link markers.
    EXPECT_EQ(Essai.Page.NumeroLienVRE(DebutLienVRE + QStringLiteral("5") + FinLienVRE), 5);
    l.FreeObjetPointe();
}

TEST_F(Vre, LigneDuJournal)
{
    // The check shows the journal window first.
    TAffichageJournalCompte affichage;
    Essai.Page.DefinirAffichage(&affichage);
    TDoc d;
    // Active sheet index 1 is shown as "02" in the journal title and as F2 on each message.
    d.S.ParamT.FActif = 1;
    d.S.FileName = QStringLiteral("/tmp/essai.dv5");
    TSymbole* r = d.Symbole(QStringLiteral("R5"), {0, 0}, 1);
    // Pin 3 at {0,0} ends no wire, which gives the unlinked-pin warning.
    TDoc::Broche(r, QStringLiteral("3"), {0, 0});
    // The unnamed symbol also lacks a footprint. Both errors fall at {9000,9000}, and only the
    // first, the missing name, is kept.
    d.Symbole(QString(), {9000, 9000}, 1)->Champ[3].Text.clear();
    EXPECT_EQ(Verifier(d).size(), 2u);
    const QString page = Essai.Page.HTML.join(u'\n');
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"Vérification des Règles Electriques")))) << page.toStdString();
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"Feuille concernée: 02"))));
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"Fichier: /tmp/essai.dv5"))));
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"Rq: VRE pour création d'une netlist."))));
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"F2:  Broche non reliée:3 de R5"))));
    // No info part: the footprint error at the same place was dropped.
    EXPECT_TRUE(page.contains(TexteEnHTML(T(u"F2:  Symbole non nommé"))));
    EXPECT_FALSE(page.contains(TexteEnHTML(T(u"Symbole sans empreinte"))));
    // Each message line carries link markers holding its number, 1 and 2 here.
    EXPECT_TRUE(page.contains(QStringLiteral("QV_VRED1QV_VREF")));
    EXPECT_TRUE(page.contains(QStringLiteral("QV_VRED2QV_VREF")));
    EXPECT_EQ(Essai.Erreurs.OpEnCours, T(u"Vérification des Règles Electriques"));
    EXPECT_FALSE(d.S.ParamT.VerifOK);
    // The journal display was asked to show itself exactly once per run.
    EXPECT_EQ(affichage.Montre, 1);
    // Detaches the local display so the fixture's page holds no pointer to it after this scope
    // ends.
    Essai.Page.DefinirAffichage(nullptr);
}

TEST_F(Vre, LInfoDuJournalSuitLeMessage)
{
    TDoc d;
    ResistanceCablee(d, QStringLiteral("R1"), {0, 0})->Champ[3].Text.clear();
    Verifier(d);
    // The journal line appends the info after " : "; sheet 0 is shown as F1.
    EXPECT_TRUE(Essai.Page.HTML.join(u'\n').contains(TexteEnHTML(T(u"F1:  Symbole sans empreinte : R1"))));
}

TEST_F(Vre, LeDocumentNEstPasChange)
{
    TDoc d;
    ResistanceCablee(d, QStringLiteral("R1"), {0, 0});
    d.Fil({5000, 5000}, {5000, 5000});   // zero length: kept in the document
    d.Fil({3000, 1000}, {3000, -1000});  // ends in the "wrong" order
    d.Fil({2000, 0}, {4000, 0});
    d.Jonction({3000, 0});
    d.Dipole(QStringLiteral("I1"), {7000, 0}, {8000, 0}, 0, sSondeI);
    d.Dipole(QStringLiteral("V1"), {7000, 5000}, {8000, 5000}, 0, sSondeU);
    d.Label({2500, 0}, QStringLiteral("A"));
    d.Entree({3000, 1000}, {3200, 1200}, QStringLiteral("D0"));
    // Serializes the document before any run so that it can be compared afterwards.
    TStringListFile avant;
    d.S.EcrireLignes(avant);
    // The same document goes through all three modes, since each mode runs different rules.
    for (int mode = 0; mode <= 2; ++mode) {
        Essai.VRE.Mode = uint8_t(mode);
        Verifier(d);
    }
    TStringListFile apres;
    d.S.EcrireLignes(apres);
    // Only the check's verdict, stored with the document, may differ.
    d.S.ParamT.VerifOK = false;
    TStringListFile apresSansVerdict;
    d.S.EcrireLignes(apresSansVerdict);
    EXPECT_EQ(apresSansVerdict.Lignes(), avant.Lignes());
    // Five wires (two from the resistor plus three) and three symbols (R1, I1 and V1) remain,
    // including the zero-length wire.
    EXPECT_EQ(d.S.ListF.Count(), 5);
    EXPECT_EQ(d.S.ListS.Count(), 3);
}

TEST_F(Vre, SelectionVideReussit)
{
    TDoc d;
    // With FUnique false and the set emptied, no sheet is selected, so the oblique wire is not
    // seen and the check passes even in mode 1.
    d.S.ParamT.FUnique = false;
    ViderSetFolio(d.S.ParamT.SetF);
    d.Fil({0, 0}, {1000, 600});
    Essai.VRE.Mode = 1;
    EXPECT_EQ(Verifier(d), std::vector<TMsg>{});
    EXPECT_TRUE(d.S.ParamT.VerifOK);
}
