#include "foundation/champsansi.h"

#include "foundation/ansi.h"

QStringList ChampsNonRepresentablesEnAnsi(const QStringList& lignes)
{
    QStringList champs;
    for (const QString& ligne : lignes) {
        if (TexteRepresentableEnAnsi(ligne))
            continue;
        qsizetype debut = 0;
        for (qsizetype i = 0; i <= ligne.size(); ++i) {
            if (i < ligne.size() && ligne[i] != CarSeparateurChamp && ligne[i] != CarSection)
                continue;
            const QString champ = ligne.mid(debut, i - debut);
            if (!TexteRepresentableEnAnsi(champ) && !champs.contains(champ))
                champs << champ;
            debut = i + 1;
        }
    }
    return champs;
}
