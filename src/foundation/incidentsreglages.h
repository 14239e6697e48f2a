#pragma once

#include "foundation/service.h"

#include <QString>
#include <functional>

class EErreurFichier;

// What went wrong with the settings files, told to the user once.
//
// A settings file that cannot be read (another account's, a line past the
// reader's limit) serves as an empty one: the defaults take its place, and
// no write replaces it, so nothing of it is lost (TIniFile). A write of
// settings that the program makes by itself (at the start, as a document
// closes, at the quit) and that fails leaves the program going on with what
// it holds. The user hears of either once, in one box for what came
// together: a later trouble of the same folder with the same cause (the
// preview of each document closed behind a link of another account, the
// files the quit writes in a folder that does not exist) is not told again,
// nor the refused write of a file told unreadable.

/// Notes that `fichier` could not be read, for `cause` (at line `ligne`, 0
/// for none). TIniFile calls it.
void NoterReglagesIllisibles(const QString& fichier, int ligne, const QString& cause);

/// Notes a write of settings that failed with `erreur`.
void NoterEcritureReglagesRefusee(const EErreurFichier& erreur);

/// Runs `ecriture`, a write of settings the program makes by itself: a file
/// that cannot be written (EErreurFichier) is noted rather than thrown.
void EcrireReglagesAutomatique(const std::function<void()>& ecriture);

/// The text of the troubles noted and not told yet, which then count as
/// told; empty when there is none.
QString PrendreIncidentsReglages();

/// Tells in one box the troubles noted and not told yet; nothing when
/// there is none.
void DireIncidentsReglages();

/// Reads the settings files the start does not read otherwise (the dialog
/// states, the custom colours, "commun.ini"), so that one that cannot be
/// read is told with the others at the start; asks for the telling of what
/// was noted before the main window was there to tell it.
void VerifierFichiersReglages();

/// Called when a trouble not told yet is noted and none waits to be told:
/// the main window installs how it tells them (DireIncidentsReglages) once
/// the program is free. Without it they wait for DireIncidentsReglages.
TService<void()>& ServiceAnnonceIncidentsReglages();

/// Forgets every trouble noted, told or not (a test's start).
void OublierIncidentsReglages();
