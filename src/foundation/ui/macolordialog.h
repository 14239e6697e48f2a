#pragma once

#include "foundation/service.h"
#include "foundation/types.h"

#include <QStringList>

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

    /// The modal run of the platform dialog, the program's modal run
    /// (ExecuterModal) by default (tests script it): it gets the prepared
    /// dialog and returns its result (QDialog::Accepted or Rejected).
    static TService<int(QColorDialog&)>& ServiceExecuteur();

private:
    QWidget* FOwner;
};
