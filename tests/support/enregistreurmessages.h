#pragma once

#include "foundation/messages.h"

#include <deque>
#include <vector>

/// Records every message box shown while it lives and answers them: with the
/// scripted results in order, then with each box's default button.
class TEnregistreurMessages
{
public:
    TEnregistreurMessages() = default;
    TEnregistreurMessages(const TEnregistreurMessages&) = delete;
    TEnregistreurMessages& operator=(const TEnregistreurMessages&) = delete;

    std::vector<TDemandeMessage> Messages;
    std::deque<TModalResult> Reponses;

private:
    TModalResult Repondre(const TDemandeMessage& d)
    {
        Messages.push_back(d);
        if (Reponses.empty())
            return ResultatParDefaut(d.Buttons);
        const TModalResult r = Reponses.front();
        Reponses.pop_front();
        return r;
    }

    TGardeService<TModalResult(const TDemandeMessage&)> FGarde{ServiceSinkMessage(), [this](const TDemandeMessage& d) {
                                                                   return Repondre(d);
                                                               }};
};
