#pragma once

#include "schematic/contextereseau.h"

#include <QString>

class TListObjet;
class TSchema;

// The netlist commands as the editor window runs them, without a window: the
// report is cleared and headed, the active sheet becomes the transfer sheet
// of a one-sheet transfer, the electrical rule check runs when the document's
// last check is no longer valid (ParamT.VerifOK false: the editor clears it
// whenever the document changes), and the file is written only when the check
// passed. The journal page is then finished and shown.
//
// What stays the editor window's: saving the document first, freeing the old
// rule-check messages of the sheets concerned and drawing the new ones
// (ListVRE), the save dialog offered when the transfer file exists
// (Options.Tra.Ecraser), and handing the written file to the layout or
// simulation program.

/// The transfer file of a document: the layout program's netlist folder
/// (AContexte.DossierNetlist) + the document's file name with ".tra".
QString NomFichierTRA(const TSchema& ASchema, const TContexteReseau& AContexte = ContexteProgramme());
/// The simulation netlist of a document: its path with ".cir".
QString NomFichierCIR(const TSchema& ASchema);

/// When ParamT.VerifOK is false: sets the mode byte of AContexte.VRE to AMode
/// and runs the rule check in that mode, appending its messages to ListVRE.
/// Answers ParamT.VerifOK afterwards.
bool VerifierAvantExport(TSchema& ASchema, TListObjet& ListVRE, TModeVRE AMode,
                         const TContexteReseau& AContexte = ContexteProgramme());

// The commands. Each clears and heads AContexte.Rapport first and finishes
// and shows it at the end; the editor window passes the program's own
// context.

/// The transfer-file command: check in mode 0 when needed, then
/// CreerFichierTRA to AFileName in the mode the settings then hold (0 after a
/// check, the user's when the last check still stands). True when the file
/// was written.
bool CommandeFichierTRA(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName,
                        const TContexteReseau& AContexte = ContexteProgramme());
/// The Calay command: check in mode 0 when needed, then, with the mode byte
/// set to 0, CreerFichierCallay in mode 0; when that writes nothing (no
/// connection), a warning box sends the user to the journal. True when the
/// files were written.
bool CommandeNetlistCalay(TSchema& ASchema, TListObjet& ListVRE,
                          const TContexteReseau& AContexte = ContexteProgramme());
/// The simulation-netlist command: check in mode 1 when needed, then
/// CreerFichierCIR to AFileName (which traces in its own mode and leaves the
/// mode byte as the check set it). When errors or warnings were counted, a
/// warning box gives their numbers. True when the check passed and no fatal
/// error was counted (the file is then written).
bool CommandeFichierCIR(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName, bool AForOstrune,
                        const TContexteReseau& AContexte = ContexteProgramme());
