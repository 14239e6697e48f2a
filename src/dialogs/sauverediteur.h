#pragma once

#include <QString>
#include <functional>

/// The undo snapshot of the editor window that opened a dialog
/// (TChild::Sauver): a whole copy of the document named by the operation.
/// The dialogs that change objects already in the document call it once, on
/// an accepted OK, just before their first change; the opener passes its own
/// window's snapshot, so the step lands in the window the dialog belongs to.
/// Left empty, no snapshot is taken (a dialog that only places a new object
/// never calls it: the placing tool takes its own).
using TSauverEditeur = std::function<void(const QString& AOperation)>;
