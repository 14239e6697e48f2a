#pragma once

// A document whose copies another account made links to a file of its
// choice, saved and closed through the program: the run as root and the run
// as an account (compte.h) go the same way.

#include <QString>
#include <functional>
#include <sys/types.h>

namespace e2e {

/// A one-sheet document at that path.
void EcrireDocumentUneFeuille(const QString& AChemin);

/// The document ADoc (a file of no copy yet) opened through File > Open,
/// given a second sheet and saved with Ctrl+S, then closed, on 5 March 2024,
/// with only the newest numbered copy kept and the daily copy asked for;
/// both copies are links to AVise that ADonner gives to the account AAutre
/// beforehand. The document is saved; each copy is refused with a box that
/// names it and says the link is another account's, and AVise keeps its
/// bytes; the links stay.
void SauverAvecCopiesLieesParUnAutre(const QString& ADoc, const QString& AVise, uid_t AAutre,
                                     const std::function<bool(const QString& ALien)>& ADonner);

}  // namespace e2e
