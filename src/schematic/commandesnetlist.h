#pragma once

#include <QString>

class TListObjet;
class TSchema;

// The netlist commands as the editor window runs them, without a window: the
// journal is cleared and headed, the active sheet becomes the transfer sheet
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
/// (OptionDossier.MK_RepNet) + the document's file name with ".tra".
QString NomFichierTRA(const TSchema& ASchema);
/// The simulation netlist of a document: its path with ".cir".
QString NomFichierCIR(const TSchema& ASchema);

/// Runs the rule check in mode AMode when ParamT.VerifOK is false, appending
/// its messages to ListVRE; answers ParamT.VerifOK afterwards.
bool VerifierAvantExport(TSchema& ASchema, TListObjet& ListVRE, int AMode);

/// The transfer-file command: check in mode 0 when needed, then
/// CreerFichierTRA to AFileName. True when the file was written.
bool CommandeFichierTRA(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName);
/// The Calay command: check in mode 0 when needed, then, in mode 0,
/// CreerFichierCallay; when that writes nothing (no connection), a warning
/// box sends the user to the journal. True when the files were written.
bool CommandeNetlistCalay(TSchema& ASchema, TListObjet& ListVRE);
/// The simulation-netlist command: check in mode 1 when needed, then
/// CreerFichierCIR to AFileName. When errors or warnings were counted, a
/// warning box gives their numbers. True when the check passed and no fatal
/// error was counted (the file is then written).
bool CommandeFichierCIR(TSchema& ASchema, TListObjet& ListVRE, const QString& AFileName, bool AForOstrune);
