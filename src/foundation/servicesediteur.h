#pragma once

#include <QString>

// What the foundation and model layers call back in the schematic editor
// window, without depending on it: the editor window implements these
// interfaces and hands itself to the caller.

/// The editor window as the operation journal sees it: the receiver of the
/// locate links of a rule-check report.
class IChildJournal
{
public:
    /// Called when the user clicks a locate link of a report this window
    /// wrote. ALien is the rule-check message number in decimal, a whole
    /// number the journal has checked against the links of its page; the
    /// window still checks it against its own list of messages before it
    /// uses it, then shows the message's sheet, centres the view on it and
    /// starts the message's blinking marker.
    virtual void ClickDansJournal(const QString& ALien) = 0;

protected:
    ~IChildJournal() = default;
};
