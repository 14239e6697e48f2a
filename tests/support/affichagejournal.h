#pragma once

#include "foundation/journal.h"

/// A journal display that shows nothing and counts how often the journal
/// window was asked to show.
class TAffichageJournalCompte final : public IAffichageJournal
{
public:
    void AfficherPage(const QString&, const QString&) override {}
    void EffacerPage() override {}
    void Montrer() override { ++Montre; }
    void AllerALaFin() override {}
    void AllerAuDebut() override {}
    void ChangerLegende(const QString&) override {}
    int Montre = 0;
};

/// A journal window the user closes when the test says: shown until the test
/// sets `Visible` back to false.
class TFenetreJournal final : public IAffichageJournal
{
public:
    void AfficherPage(const QString&, const QString&) override {}
    void EffacerPage() override {}
    void Montrer() override { Visible = true; }
    void AllerALaFin() override {}
    void AllerAuDebut() override {}
    void ChangerLegende(const QString&) override {}
    bool Montree() const override { return Visible; }

    bool Visible = false;
};
