#pragma once

#include <QString>
#include <functional>

/// What the dialogs that change a document ask of the editor window that
/// opened them. The editor window implements it and hands itself to the
/// dialog (its public field Editeur); the dialogs never see the window.
class IEditeurSchema
{
public:
    /// The undo snapshot of the whole document under the operation's name,
    /// taken before the dialog changes anything (TChild.Sauver).
    virtual void Sauver(const QString& AOperation) = 0;
    /// Puts the document back as the last snapshot taken by Sauver left it,
    /// drops that snapshot, and gives the modified mark the value it had
    /// then. The window may put another document object in the place of the
    /// one the dialog holds: the dialog touches its document no more and
    /// closes.
    virtual void RestaurerSauvegarde() = 0;
    /// The dialog freed objects of the document (net labels): the window
    /// drops every reference it keeps into the document (highlight lists,
    /// picked objects), so that none points at a freed object.
    virtual void OublierReferences() = 0;

protected:
    ~IEditeurSchema() = default;
};

/// Takes the snapshot under AOperation (when there is an editor), then runs
/// the change. When the change raises, the snapshot is restored, the user is
/// told what went wrong and that the document is as it was, and the answer is
/// false: the caller then leaves its document alone and closes. Without an
/// editor (a dialog run alone) the failure is told the same way, nothing is
/// restored.
bool ModifierSousSauvegarde(IEditeurSchema* AEditeur, const QString& AOperation,
                            const std::function<void()>& AModification);
