#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

enum TShOp { shCopy, shDelete, shMove, shRename };

enum TShFlags {
    shAllowUndo,
    shFilesOnly,
    shNoConfirmation,
    shNoConfirmMkDir,
    shRenameOnCollision,
    shSilent,
    shSimpleProgress
};

/// A set of TShFlags.
class TShFlag
{
public:
    constexpr TShFlag() = default;
    constexpr TShFlag(std::initializer_list<TShFlags> drapeaux)
    {
        for (TShFlags d : drapeaux)
            FBits |= 1u << d;
    }
    constexpr bool Contient(TShFlags d) const { return FBits & (1u << d); }
    constexpr void Inclure(TShFlags d) { FBits |= 1u << d; }
    constexpr void Exclure(TShFlags d) { FBits &= ~(1u << d); }
    friend constexpr bool operator==(TShFlag, TShFlag) = default;

private:
    unsigned FBits = 0;
};

/// Copies, moves, renames or deletes files and folders, as the desktop's file
/// manager would. Each line of FilesList is one item on its own (a name may hold
/// ";"); a wildcard in the last part of an item names every matching entry of
/// its folder (files only with shFilesOnly). Deletion with shAllowUndo moves the
/// items to the desktop trash and fails rather than deleting for good when the
/// trash cannot take them. Confirmations and errors are shown with
/// AfficherMessageDlg; there is no progress window (Title is kept for callers).
/// Copying or moving a folder never follows symbolic links inside it: links
/// are copied as links, and removal never reaches a link's target.
class TShFileOP
{
public:
    TShFileOP() = default;
    TShFileOP(const TShFileOP&) = delete;
    TShFileOP& operator=(const TShFileOP&) = delete;

    /// Runs the operation; true when it completed without error. Clears
    /// FilesList afterwards unless KeepFilesList. An empty list does nothing and
    /// succeeds.
    bool Execute();
    /// The user refused or cancelled part of the last operation.
    bool Aborted() const { return FAborted; }

    TShOp Operation = shCopy;
    QStringList FilesList;
    /// Folder, or new path of a single item (copy, move); new name or path
    /// (rename: a name alone stays in the item's folder).
    QString Destination;
    TShFlag Options{shAllowUndo};
    QString Title;
    bool KeepFilesList = false;

private:
    bool FAborted = false;
};
