#pragma once

#include <QString>

class QIODevice;
class TSchema;
struct TContexteReseau;

// The transfer file (".tra") that carries a schematic to the layout program:
// every net with the pins it joins, the components with their footprints and
// the transfer parameters. The file is the program's own text format
// (Windows-1252, CRLF, fields ended by "·", "¤name¤" section headers):
//
//   <the file's full path>
//   ¤#Version¤ / major·minor· / attribution·Lemaroz·
//   ¤#Reseaux¤        net·name·pin·kind·pin name·   (one line per pin)
//   ¤#NombreReseaux¤  count·
//   ¤#Symbole¤        name·value·footprint·SMD footprint·X·Y·V1·V2·V3·V4·
//   ¤#NombreSymbole¤  count·
//   ¤#Parametre¤      FUnique·EmpCMS·
//   ¤#FIN¤
//
// Nets are numbered from 1 in the order of net tracing; a net without pins
// keeps its number and writes no line. Supplies give neither pin nor
// component lines; the gates of one package (symbols of one name) give one
// component line, taken from the last of them.

/// Writes the transfer file of the document's transfer sheets into ASortie
/// (opened for writing), AFileName being the path its first line gives, and
/// reports to AContexte.Rapport, which the caller has cleared and headed and
/// closes. False, writing nothing, when the sheets hold no wire and no bus
/// entry. In the transfer mode (AContexte.Mode) voltage probes and initial
/// conditions are left out; current probes join the wires on their two sides
/// while checking, and are never written. A document of one sheet is set to
/// transfer that sheet (TSchema::VerifierParamTransfert).
///
/// The file is Windows-1252 (TTextesNetlist): the texts the code page
/// changes are named in a warning; two part names, two pin numbers of a part
/// or two footprints that it would make one refuse the file (a fatal error,
/// false, nothing written). Those messages are the operation's own: counted
/// from 0 (IRapport::OperationEnCours) and summed up.
///
/// A text that cannot be written is a fatal error of the operation, with the
/// file and the system's reason, and the summary: false.
bool CreerFichierTRA(TSchema& ASchema, const QString& AFileName, QIODevice& ASortie, const TContexteReseau& AContexte);
/// The same into the file AFileName, saved atomically (no file when nothing
/// is written).
bool CreerFichierTRA(TSchema& ASchema, const QString& AFileName, const TContexteReseau& AContexte);
