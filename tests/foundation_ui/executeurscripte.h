#pragma once

#include "foundation/ui/executeurmodal.h"

#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

/// While it lives, every modal run shows its dialog (not modally), hands it to
/// the script, which drives its widgets by object name as a user would, and
/// returns the dialog's result; the previous executor comes back afterwards.
class TExecuteurScripte
{
public:
    using TScript = std::function<void(QDialog&)>;

    explicit TExecuteurScripte(TScript script)
        : FScript(std::move(script)), FGarde(ServiceExecuteurModal(), [this](QDialog& dialogue) {
              ++NbDialogues;
              dialogue.setResult(QDialog::Rejected);
              dialogue.show();
              EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
              FScript(dialogue);
              const int resultat = dialogue.result();
              dialogue.hide();
              return resultat;
          })
    {
    }
    TExecuteurScripte(const TExecuteurScripte&) = delete;
    TExecuteurScripte& operator=(const TExecuteurScripte&) = delete;

    int NbDialogues = 0;

private:
    TScript FScript;
    TGardeService<int(QDialog&)> FGarde;
};
