#pragma once

#include <QString>

class TSchema;

// The netlist in the Calay format, for layout tools other than the family's
// own: a net file (".net") and a component file (".cmp") side by side, both
// Windows-1252 text with CRLF.
//
// Net file:        "- Dravolin", "- " + its path, "- Date de création: ...",
//                  then per net "/N<n>" TAB "R1(1) R2(2)" ";"
// Component file:  the same three head lines, then per component
//                  value TAB name TAB footprint
//
// Nets are numbered from 1 in the order of net tracing ("N" is the program's
// fixed net-name prefix); a net without pins still gets its line.

/// The net file of a document: the layout program's netlist folder
/// (OptionDossier.MK_RepNet) + the document's file name with the extension
/// ".net".
QString NomFichierCalayNet(const TSchema& ASchema);
/// A net file's component file: the same path with the extension ".cmp".
QString NomFichierCalayCmp(const QString& AFichierNet);

/// Writes the Calay netlist of the document's transfer sheets to
/// NomFichierCalayNet and its component file, and reports in the journal,
/// which the caller has cleared and headed and closes. False, with no file,
/// when the sheets hold no wire and no bus entry. In mode 0 of the rule-check
/// options voltage probes are left out (initial conditions stay components);
/// current probes join the wires on their two sides and are never written.
///
/// EErreurFichier when a file cannot be written (the component file is saved
/// first and may then exist without the net file).
bool CreerFichierCallay(TSchema& ASchema);
/// The same with the net file's path given.
bool CreerFichierCallay(TSchema& ASchema, const QString& AFichierNet);
