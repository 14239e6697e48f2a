#pragma once

#include <QString>
#include <functional>
#include <memory>

// A document lives in one place. While a window of the program shows a
// document that has a file of its own, it holds that document's lock: a lock
// file named after the document's canonical path (its SHA-256) in a folder of
// the user's own that no one else may enter. Every route that opens a
// document looks at the lock first (FichierDejaOuvert), whatever process
// holds it: the single-instance channel cannot be had everywhere, and a start
// whose first instance does not answer runs on its own.
//
// In one program, several windows on one file (the user chose to open it
// again) share one lock, counted: it goes when the last of them closes or
// takes another name. A lock whose process is gone (killed, crashed) is taken
// over (QLockFile looks at the process); one held by a live process, even a
// stopped one, is held.

/// The path by which a file is known wherever the program compares files:
/// links and ".." resolved. For a file that does not exist (yet), its
/// folder's canonical path and its name; else the clean absolute path.
QString CheminCanonique(const QString& fichier);

/// `dossier` is a folder of this user that no one else may enter (looked at
/// with lstat: a link planted in its place does not count); created with mode
/// 0700 when it does not exist. One that others may enter is passed over,
/// never changed: it may be a folder the whole machine shares.
bool DossierPrive(const QString& dossier);

/// The folder of the user's own where the program keeps what its other
/// starts must find: the first, in this order, that `convient` accepts
/// (asked before anything is created) and that is private (DossierPrive):
/// the session's runtime folder, "dravolin-<uid>" in the temporary folder,
/// "dravolin-instance" in the user's cache (the cache folder made when
/// missing). Empty when there is none.
QString PremierDossierPrive(const std::function<bool(const QString&)>& convient = {});

/// The folder of the document locks: "dravolin-documents" in
/// PremierDossierPrive (created); empty when there is none, and documents
/// then open without a lock.
QString DossierVerrousDocuments();

/// The lock file of a document; empty when there is no lock folder.
QString FichierVerrouDocument(const QString& document);

/// The document is open in another program of this user: a live process
/// other than this one holds its lock. Only looked at, never taken.
bool DocumentOuvertAilleurs(const QString& document);

/// A window's hold on the lock of its document.
class TVerrouDocument final
{
public:
    TVerrouDocument() = default;
    /// Takes the lock of `document`, or shares it with the other windows of
    /// this program that hold it. Holds nothing when another program holds
    /// it or no lock can be made there.
    explicit TVerrouDocument(const QString& document);

    /// The lock is held (by this window, alone or with others).
    bool Tenu() const { return FPartage != nullptr; }

private:
    std::shared_ptr<class TVerrouPartage> FPartage;
};
