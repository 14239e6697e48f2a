#pragma once

#include "applicationbench.h"

#include "editor/child.h"
#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"

#include <QLayout>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

// What the benchmarks of the editor window share: a headless application, the
// program's folders in one temporary folder for the whole run, and an editor
// window on a document with a drawing area of a given size.

/// The application and the special folders once for the run, then the
/// default options (without the preview a closing window would write).
/// Called at the start of each benchmark, so that no benchmark inherits the
/// options another one changed.
inline void PreparerBanc()
{
    static QTemporaryDir dossier;
    static const bool installe = [] {
        AssurerApplication();
        const QString racine = dossier.path();
        ServiceResolveurDossierSpecial().Installer(
            [racine](int csidl) { return racine + QStringLiteral("/special%1").arg(csidl); });
        return true;
    }();
    (void)installe;
    InitOptions(Options);
    Options.AfficherApercuMDI = false;
}

/// An editor window shown on ASch, its first sheet active and its drawing
/// area largeur x hauteur pixels (the rulers and the scroll bars set in
/// place without running events); the view is the caller's to choose.
inline std::unique_ptr<TChild> FenetreBanc(std::unique_ptr<TSchema> ASch, int largeur = 1600, int hauteur = 1000)
{
    auto c = std::make_unique<TChild>(nullptr, 0, QString(), QString(), false);
    c->Sch = std::move(ASch);
    c->Sch->Dive.FActif = 0;
    c->show();
    const int l = c->SB->verticalScrollBar()->sizeHint().width();
    const int h = c->SB->horizontalScrollBar()->sizeHint().height();
    const int regleV = c->RV->isHidden() ? 0 : c->RV->width();
    const int regleH = c->RH->isHidden() ? 0 : c->RH->height();
    c->resize(largeur + regleV + l, hauteur + regleH + h);
    c->layout()->activate();
    return c;
}
