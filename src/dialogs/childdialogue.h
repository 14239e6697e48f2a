#pragma once

#include <QString>

/// The editor window as a modifying dialog sees it: the dialogs change the
/// document it holds and report back through these calls, without depending
/// on the editor. The editor window implements it and hands itself to the
/// dialogs it opens; a dialog without one (null) changes the document all the
/// same, with no undo step and no modified mark.
///
/// Every change goes the same way: Sauver with the operation's name before the
/// model changes, then the change, then FichierSale.
class IChildDialogue
{
public:
    /// Takes an undo snapshot of the whole document under the operation's
    /// name (a dialog passes its caption).
    virtual void Sauver(const QString& AOperation) = 0;
    /// Marks the document modified.
    virtual void FichierSale() = 0;
    /// Refreshes the symbol tool window from the document.
    virtual void InitTool() = 0;

protected:
    ~IChildDialogue() = default;
};
