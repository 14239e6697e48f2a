/*
 * Defines the three constant lists of credit text declared in the header, as French strings; each
 * list opens with a heading line ending in a colon, followed by the lines under it.
 */
#include "shell/credits.h"

// The lines keep the order written: two headed groups, then a closing thank-you line with no
// heading of its own.
const QStringList CreditsContributeurs = {
    QStringLiteral("Conception et développement:"),
    QStringLiteral("l'équipe Dravolin"),
    QStringLiteral("Bibliothèques de symboles:"),
    QStringLiteral("les utilisateurs qui ont partagé leurs symboles"),
    QStringLiteral("Merci à tous pour vos remarques."),
};
const QStringList CreditsTraducteurs = {
    QStringLiteral("Traductions:"),
    QStringLiteral("Français: l'équipe Dravolin"),
    QStringLiteral("Espagnol: les traducteurs bénévoles"),
    QStringLiteral("Anglais: les traducteurs bénévoles"),
};
const QStringList CreditsRemerciements = {
    QStringLiteral("Remerciements:"),
    QStringLiteral("aux enseignants qui l'utilisent en classe,"),
    QStringLiteral("aux élèves et étudiants,"),
    QStringLiteral("aux testeurs des versions préliminaires,"),
    QStringLiteral("et à tous ceux qui signalent les anomalies."),
};
