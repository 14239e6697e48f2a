#pragma once

#include <QString>

class QIODevice;
class TSchema;
struct TContexteReseau;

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

/// Writes the simulation netlist of the document's transfer sheets into
/// ASortie (opened for writing), AFileName being the path its head gives,
/// unless a fatal error was counted, and reports to AContexte.Rapport, which
/// the caller has cleared and headed; the operation counts its own errors
/// (IRapport::OperationEnCours) and ends with the summary. AForOstrune
/// chooses the head written for the family's simulation program. The tracing
/// runs in the mode EcritureCIR (current probes do not join the wires on
/// their two sides), whatever AContexte.Mode; the settings are not changed.
/// The switches are AContexte.Cir.
///
/// Answers the report's count of fatal errors, important errors and
/// warnings; 0 when all went well. Symbols that cannot be simulated count as
/// a fatal error (nothing written), or as a warning with Cir.AvSiNonSim.
/// Problems of probes, initial conditions, instruments and of symbols of a
/// kind that has no element line are red journal lines that count as
/// nothing. The file is Windows-1252 (TTextesNetlist): the texts the code
/// page changes count as a warning that names them; two element names or
/// two net names that it would make one count as a fatal error. Values that
/// hold the symbol font's Ohm, Sigma or Phi sign (U+00A3, U+00A7, U+2021)
/// are written as they are and count as a warning that names them: a SPICE
/// simulator reads those characters as they are.
///
/// A text that cannot be written is a fatal error, with the file and the
/// system's reason, counted in the answer and the summary.
int CreerFichierCIR(TSchema& ASchema, const QString& AFileName, QIODevice& ASortie, bool AForOstrune,
                    const TContexteReseau& AContexte);
/// The same into the file AFileName, saved atomically (no file when nothing
/// is written).
int CreerFichierCIR(TSchema& ASchema, const QString& AFileName, bool AForOstrune, const TContexteReseau& AContexte);
