/*
 * Every message box goes through a replaceable service. AfficherMessageDlg packs its arguments
 * into a TDemandeMessage for the sink, whose default prints the text and answers with
 * ResultatParDefaut.
 */
#include "foundation/messages.h"

#include <cstdio>

namespace {

TModalResult SinkParDefaut(const TDemandeMessage& demande)
{
    std::fprintf(stderr, "%s\n", demande.Texte.toLocal8Bit().constData());
    return ResultatParDefaut(demande.Buttons);
}

}  // namespace

// Tests the bits in a fixed order: OK, Yes, No, Cancel and so on, so mbYesNoCancel gives mrYes. A
// set with none of these bits, such as 0 or mbHelp alone, gives mrOk.
TModalResult ResultatParDefaut(TMsgDlgButtons buttons)
{
    if (buttons & mbOK)
        return mrOk;
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbAbort)
        return mrAbort;
    if (buttons & mbRetry)
        return mrRetry;
    if (buttons & mbIgnore)
        return mrIgnore;
    if (buttons & mbAll)
        return mrAll;
    if (buttons & mbNoToAll)
        return mrNoToAll;
    if (buttons & mbYesToAll)
        return mrYesToAll;
    if (buttons & mbClose)
        return mrClose;
    return mrOk;
}

TModalResult AfficherMessageDlg(const QString& texte, TMsgDlgType kind, TMsgDlgButtons buttons, int helpCtx)
{
    return ServiceSinkMessage().Appeler(TDemandeMessage{texte, kind, buttons, helpCtx});
}

TService<TModalResult(const TDemandeMessage&)>& ServiceSinkMessage()
{
    // Built on first call and shared afterwards, so a sink installed once holds for every later
    // box.
    static TService<TModalResult(const TDemandeMessage&)> service(SinkParDefaut);
    return service;
}
