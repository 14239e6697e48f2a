#pragma once

#include "foundation/service.h"

#include <QString>

// The one message-box entry of the whole program. Every box goes through a
// replaceable sink: the GUI installs one that shows a modal QMessageBox, tests
// install one that records the request and answers as scripted.

enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

/// Button set of a box: bit values.
using TMsgDlgButtons = int;
inline constexpr TMsgDlgButtons mbYes = 1;
inline constexpr TMsgDlgButtons mbNo = 2;
inline constexpr TMsgDlgButtons mbOK = 4;
inline constexpr TMsgDlgButtons mbCancel = 8;
inline constexpr TMsgDlgButtons mbAbort = 16;
inline constexpr TMsgDlgButtons mbRetry = 32;
inline constexpr TMsgDlgButtons mbIgnore = 64;
inline constexpr TMsgDlgButtons mbAll = 128;
inline constexpr TMsgDlgButtons mbNoToAll = 256;
inline constexpr TMsgDlgButtons mbYesToAll = 512;
inline constexpr TMsgDlgButtons mbHelp = 1024;
inline constexpr TMsgDlgButtons mbClose = 2048;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

/// Modal results.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;
inline constexpr TModalResult mrClose = 11;

struct TDemandeMessage
{
    QString Texte;
    TMsgDlgType Kind = mtInformation;
    TMsgDlgButtons Buttons = mbOK;
    int HelpCtx = 0;
};

/// Shows a modal box with the text, the kind's icon and the buttons; returns the
/// button pressed.
TModalResult AfficherMessageDlg(const QString& texte, TMsgDlgType kind, TMsgDlgButtons buttons, int helpCtx = 0);

/// The sink every box goes to. The default (no GUI, no test) writes the text
/// to the standard error and answers the box's default button (OK, else Yes,
/// else the first button of the set).
TService<TModalResult(const TDemandeMessage&)>& ServiceSinkMessage();

/// The result a box gives when its default button is pressed.
TModalResult ResultatParDefaut(TMsgDlgButtons buttons);
