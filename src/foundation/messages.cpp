#include "foundation/messages.h"

#include <cstdio>

namespace {

TSinkMessage& Sink()
{
    static TSinkMessage sink;
    return sink;
}

} // namespace

TModalResult ResultatParDefaut(TMsgDlgButtons buttons)
{
    if (buttons & mbOK) return mrOk;
    if (buttons & mbYes) return mrYes;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbAbort) return mrAbort;
    if (buttons & mbRetry) return mrRetry;
    if (buttons & mbIgnore) return mrIgnore;
    if (buttons & mbAll) return mrAll;
    if (buttons & mbNoToAll) return mrNoToAll;
    if (buttons & mbYesToAll) return mrYesToAll;
    if (buttons & mbClose) return mrClose;
    return mrOk;
}

TModalResult AfficherMessageDlg(const QString& texte, TMsgDlgType kind, TMsgDlgButtons buttons, int helpCtx)
{
    const TDemandeMessage demande{texte, kind, buttons, helpCtx};
    if (Sink())
        return Sink()(demande);
    std::fprintf(stderr, "%s\n", texte.toLocal8Bit().constData());
    return ResultatParDefaut(buttons);
}

TSinkMessage DefinirSinkMessage(TSinkMessage sink)
{
    TSinkMessage ancien = std::move(Sink());
    Sink() = std::move(sink);
    return ancien;
}
