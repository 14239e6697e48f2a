#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
struct TTextesAlteres;

// The names of a document's backup copies and the shift of the numbered ones.
//
// A document "plan.dv5" has numbered copies "plan-0-dv5.bak" (the newest) to
// "plan-N-dv5.bak" beside it, or in the backup folder of the settings, and a
// daily copy "plan - Sauvegarde 05-03-2021.dv5" written when its window
// closes. Templates use "dv5" in their copies' names too.

/// The path without the extension of its file name; the folder part is never
/// touched, whatever points it holds.
QString CheminSansExtension(const QString& AChemin);

/// Copy number ANumero of a base (a path without extension):
/// base + "-" + n + "-" + AExt + ".bak".
QString NomFichierBak(const QString& ABase, int ANumero, const QString& AExt);

/// The daily copy's path for a document path: the path without extension +
/// " - Sauvegarde " + the date in AFormatDate (the program's notation) +
/// ".dv5". Every "/" and "\" of the format becomes "-", and any that its
/// literal parts would still bring is replaced too, so that the copy stays in
/// the document's folder.
QString NomCopieJour(const QString& AFichier, const QString& AFormatDate, const QDateTime& AQuand);

/// Shifts the numbered copies of AFichier one place up before a new copy 0 is
/// written: copy n becomes copy n + 1, for n = ANombre - 1 down to 0. Each
/// shift is a rename that replaces the older copy in one step, so a shift that
/// fails leaves both copies as they were (a warning names the file). A copy
/// that AOuverte says is open (in a window of this program or under another
/// program's lock) is neither moved nor replaced: it stays, with a warning
/// that names it, as a copy whose shift failed does. A copy that could not be
/// shifted stays where it is, and nothing is shifted onto it: a newer copy
/// whose place it holds stays too, and the warning says which copies stayed.
/// The others are still shifted. With AUtiliserDossier the copies live in the
/// folder ADossier when it exists; otherwise a warning says they stay beside
/// the document. ANombre 0 or less shifts nothing, and so does a folder of
/// the copies reached through a link of another account than the running
/// one and root (the write of the new copy refuses it and says why). False
/// when copy 0 itself had to stay: the new copy 0 must not replace it. With
/// AAvertissements the warnings are added there, in order, instead of being
/// shown.
bool CreerFichiersBak(const QString& AFichier, const QString& AExt, const QString& ADossier, int ANombre,
                      bool AUtiliserDossier, const std::function<bool(const QString&)>& AOuverte,
                      QStringList* AAvertissements = nullptr);

/// The warning about a copy that is open (AOuverte above): it stays as it is.
QString TexteCopieOuverte(const QString& ACopie);

/// The warning of a shift when the backup folder ADossier is missing: the
/// copies of AFichier stay beside it.
QString TexteDossierCopiesAbsent(const QString& AFichier, const QString& ADossier);

/// Whether the document file AFichier holds the same work of the user as the
/// backup copy ACopie, so that a save which wrote it brings nothing a copy
/// must keep. The two files are compared line by line, leaving out what a
/// save writes whatever the user did: the program's version, the working
/// time, the view of each sheet (scroll, zoom and their history) and the
/// active sheet, the sheet the transfer parameters follow (every netlist
/// command sets it to the active sheet) and the mark that the last rule check
/// passed, and the text of the title-block fields and texts that show
/// today's date, the time or the working time. Everything else counts, byte
/// for byte. False when either file is missing or cannot be read.
bool MemeTravailUtilisateur(const QString& AFichier, const QString& ACopie);

/// Where the backup copies of AFichier go: the backup folder ADossier + the
/// file name when AUtiliserDossier is set and that folder exists, else the
/// document's own path. AManquant tells that the folder was asked for but is
/// missing.
QString CheminSauvegarde(const QString& AFichier, const QString& ADossier, bool AUtiliserDossier,
                         bool* AManquant = nullptr);

/// Tells, in one warning box, the texts that a file just written (a document,
/// a block, a symbol library file) holds otherwise than they are, each with
/// what the file holds. With ADejaDits (a document's window), a text told once
/// through it is not told again, so that the automatic save does not repeat
/// itself; without, every text is told. Nothing is shown when there is
/// nothing to tell.
void SignalerTextesAlteres(const TTextesAlteres& ATextes, QObject* ADejaDits = nullptr);
