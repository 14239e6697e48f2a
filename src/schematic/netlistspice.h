#pragma once

#include <QString>

class TSchema;

// The simulation netlist (".cir") of the transfer sheets, for the family's
// simulation program or any SPICE simulator that reads XSPICE bridges
// ("dac_bridge", "adc_bridge"). Windows-1252 text with CRLF, in blocks:
//
//   head          "* Dravolin", "* Fichier simulation CIR", the destination,
//                 the date, the path, "*"
//   directives    the texts and text-zone lines of the sheets that start
//                 with "|", without it
//   elements      one line per symbol (or per probe or instrument), in list
//                 order: "R1 IN N1 10k", "V1 VCC 0 5", ".probe v(OUT)", ...
//   ".ic"         the initial conditions, when there are any
//   digital probes, bridges between analog and digital pins of mixed nets
//   commands      the document's simulation command lines, all of them
//   ".end"
//
// Node names: ground is "0" (any net named GND, in any case); a net is named
// by the first name its items carry; an unnamed net or a pin on no net takes
// a generated name ("N" + a counter, or the counter alone with Cir.SansN).
// A generated name never repeats a name that a net of the sheets carries (a
// simulator reads names without regard to case, so neither does this test)
// nor the ground: a name taken would join two nets in the simulator.
//
// Except in the head and the command block, a line is written only once
// (case ignored). Numbers are written with "." whatever the user's locale.
// The pins of the kept symbols keep the node names the netlist gave them.

/// One digital probe of the netlist: its symbol name and its node.
struct TString2
{
    QString NomSonde;
    QString Noeud;
};

/// Writes the simulation netlist of the document's transfer sheets to
/// AFileName (saved atomically) unless a fatal error was counted, and reports
/// in the journal, which the caller has cleared and headed; the operation
/// counts its own errors (JournalOperationEnCours) and ends with the summary.
/// AForOstrune chooses the head written for the family's simulation program.
/// The tracing runs in rule-check mode 2 (current probes do not join the
/// wires on their two sides); OptionVRE.Mode is given back as it was.
///
/// Answers the journal's count of fatal errors, important errors and
/// warnings; 0 when all went well. Symbols that cannot be simulated count as
/// a fatal error (no file), or as a warning with Cir.AvSiNonSim. Problems of
/// probes, initial conditions, instruments and of symbols of a kind that has
/// no element line are red journal lines that count as nothing.
///
/// EErreurFichier when the file cannot be written.
int CreerFichierCIR(TSchema& ASchema, const QString& AFileName, bool AForOstrune);
