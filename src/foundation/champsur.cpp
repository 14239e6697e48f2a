/*
 * Rewrites a text so that it fits in one record field; a text that TexteChampValide passes is
 * returned as it is.
 */
#include "foundation/champsur.h"

#include "foundation/ansi.h"
#include "foundation/champs.h"

QString TexteChampSur(const QString& texte)
{
    if (TexteChampValide(texte))
        return texte;
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == CarSeparateurChamp || c == CarSection)
            r += u'_';
        else if (c == u'\r') {
            r += u' ';
            // A CR followed by LF gives one blank, not two: "a\r\nb" becomes "a b".
            if (i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n')
            r += u' ';
        else
            r += c;
    }
    return r;
}
