#pragma once

// Helpers of the main window's tests: a fixture with temporary folders,
// default options and a recording message sink, and document files.

#include "editor/child.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "shell/etatprogramme.h"
#include "schematic/schema.h"
#include "shell/mdi.h"

#include "support/affichagetypes.h"
#include "support/choixfichier.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include "generateurschema.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

/// Lets the event loop run until the condition holds; false when it still
/// does not after `ms` milliseconds.
template <class F>
bool Attendre(F condition, int ms = 30000)
{
    const QDeadlineTimer limite(ms);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

class MDITest : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        InitOptions(Options);
    }

    /// The main window, created and shown at a fixed size.
    std::unique_ptr<TMDI> CreerMDI()
    {
        auto m = std::make_unique<TMDI>();
        m->resize(1200, 800);
        m->show();
        QApplication::processEvents();
        return m;
    }

    QString Chemin(const QString& ANom) const { return Sortie.path() + u'/' + ANom; }

    static void EcrireDocument(const QString& AChemin, int ANbFeuilles = 2)
    {
        auto s = GenererSchemaFeuillesA4(ANbFeuilles, 2, 3);
        s->FileName = AChemin;
        s->EcrireFichier();
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TGardeValeur<bool> GardeClic{PremierClicOuvreDernier, true};
    QTemporaryDir Sortie;
};
