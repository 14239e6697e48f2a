#pragma once

#include "schematic/contextereseau.h"

#include <QString>

class QIODevice;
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
/// (AContexte.DossierNetlist) + the document's file name with the extension
/// ".net".
QString NomFichierCalayNet(const TSchema& ASchema, const TContexteReseau& AContexte = ContexteProgramme());
/// A net file's component file: the same path with the extension ".cmp".
QString NomFichierCalayCmp(const QString& AFichierNet);

/// Writes the Calay netlist of the document's transfer sheets into ANet and
/// ACmp (opened for writing), AFichierNet being the net file's path that the
/// heads give (and NomFichierCalayCmp of it the component file's), and
/// reports to AContexte.Rapport, which the caller has cleared and headed and
/// closes. False, writing nothing, when the sheets hold no wire and no bus
/// entry. In the transfer mode (AContexte.Mode) voltage probes are left out
/// (initial conditions stay components); current probes join the wires on
/// their two sides while checking, and are never written.
///
/// The files are Windows-1252 (TTextesNetlist): the texts the code page
/// changes are named in a warning; two part names, two pin numbers of a part
/// or two footprints that it would make one refuse the netlist (a fatal
/// error, false, nothing written). Those messages are the operation's own:
/// counted from 0 (IRapport::OperationEnCours) and summed up.
///
/// A text that cannot be written is a fatal error of the operation, with the
/// file and the system's reason, and the summary: false. The component file
/// is written first and may then exist without the net file; the report says
/// so.
bool CreerFichierCallay(TSchema& ASchema, const QString& AFichierNet, QIODevice& ANet, QIODevice& ACmp,
                        const TContexteReseau& AContexte);
/// The same into the files AFichierNet and its component file, each saved
/// atomically (no file when nothing is written).
bool CreerFichierCallay(TSchema& ASchema, const QString& AFichierNet, const TContexteReseau& AContexte);
/// The same with the net file NomFichierCalayNet.
bool CreerFichierCallay(TSchema& ASchema, const TContexteReseau& AContexte);
