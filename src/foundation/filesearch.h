#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

/// Attribute bits of a found entry (the values the program's callers test).
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faDirectory = 0x10;
inline constexpr int faSymLink = 0x400;

/// What a search knows of one entry: its name (without folder), attributes,
/// size and modification time. Empty when the entry could not be looked up.
struct TSearchRec
{
    QString Name;
    int Attr = 0;
    qint64 Size = 0;
    QDateTime Time;
};

/// True when the name matches a file mask with "*" and "?", ignoring case as
/// the program's masks always did; "*.*" matches every name, and a mask ending
/// with ".*" also matches the name without extension. An empty mask matches
/// nothing.
bool NomCorrespondAuMasque(const QString& nom, const QString& masque);

/// Recursive file search. `SearchFile` names a folder and a mask, or several
/// items separated by ";" where each later item is relative to the folder of
/// the one before it. Every entry whose name matches (folders included) is
/// reported, a folder's own matches before those of its subfolders. Entries
/// are listed by name, ignoring case, so results are the same on every run.
/// A folder already searched in the same item (a symbolic-link loop) is not
/// entered again. Pending events run after each entry, so the window stays
/// responsive and can set `Stop`; handlers may run in the middle of a search.
class TFileSearch
{
public:
    using TFindFileEvent = std::function<void(const QString& fullpath, const TSearchRec& info)>;
    using TChangeFolderEvent = std::function<void(const QString& fullpath, const TSearchRec& info)>;

    TFileSearch() = default;
    TFileSearch(const TFileSearch&) = delete;
    TFileSearch& operator=(const TFileSearch&) = delete;

    const QString& SearchFile() const { return FSearchFile; }
    /// Kept to its first 255 characters.
    void SetSearchFile(const QString& valeur);
    bool Searching() const { return FSearching; }
    const QStringList& FilesFound() const { return FFilesFound; }

    /// Runs the whole search inside the call. A call made while a search runs
    /// (from one of its handlers) does nothing.
    void Start();

    bool RecurseSubFolders = true;
    /// Set it from a handler or the user interface to end the search early.
    bool Stop = false;
    /// Folder of the entry (ending with "/") and the entry's record.
    TFindFileEvent OnFileFind;
    /// The folder entered (ending with "/") and that folder's own record.
    TChangeFolderEvent OnChangeFolder;
    /// Fired when Start ends, also when Stop ended it.
    std::function<void()> OnFinish;

private:
    void ChercherElement(const QString& element);
    void Parcourir(const QString& dossier, const QString& masque, const TSearchRec& rec);

    QString FSearchFile;
    bool FSearching = false;
    QStringList FFilesFound;
    std::set<QString> FVisites;
};

/// The record of one path (a file or a folder); empty when it does not exist.
TSearchRec EnregistrementRecherche(const QString& chemin);
