#pragma once

#include "foundation/types.h"

#include <QStringList>
#include <functional>

class QColorDialog;
class QWidget;

/// The colour dialog whose sixteen custom colours persist between runs in the
/// custom-colour file (couleursperso.h): they are loaded when the object is
/// built and saved when it is destroyed, whatever the user answered.
class TMaColorDialog
{
public:
    explicit TMaColorDialog(QWidget* owner = nullptr);
    ~TMaColorDialog();
    TMaColorDialog(const TMaColorDialog&) = delete;
    TMaColorDialog& operator=(const TMaColorDialog&) = delete;

    /// Shows the dialog modally with Color preset; true when the user
    /// confirmed, Color then holds the choice. CustomColors holds the dialog's
    /// sixteen custom colours afterwards.
    bool Execute();

    TColor Color = 0;
    /// Custom-colour lines "ColorA=RRGGBB" (see couleursperso.h); lines of
    /// another form are left aside by the dialog.
    QStringList CustomColors;

    /// Replaces the modal run of the platform dialog (tests): the function
    /// gets the prepared dialog and returns its result (QDialog::Accepted or
    /// Rejected). An empty function restores the program's modal run
    /// (ExecuterModal).
    static void DefinirExecuteur(std::function<int(QColorDialog&)> executeur);

private:
    QWidget* FOwner;
};
