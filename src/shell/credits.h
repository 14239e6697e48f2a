#pragma once

#include <QStringList>

/// Credit lines of the about box: contributors, translators, thanks.
extern const QStringList CreditsContributeurs;
extern const QStringList CreditsTraducteurs;
extern const QStringList CreditsRemerciements;
