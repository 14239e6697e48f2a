/*
 * Supports the warnings a save gives when a file will hold texts otherwise than typed. It finds
 * the fields that Windows-1252 cannot hold, shows what the code page makes of a text, and words
 * the two reasons. ChampsNonRepresentablesEnAnsi takes whole lines and cuts only the lines that
 * fail the check.
 */
#include "foundation/champsansi.h"

#include "foundation/ansi.h"

QStringList ChampsNonRepresentablesEnAnsi(const QStringList& lignes)
{
    QStringList champs;
    for (const QString& ligne : lignes) {
        if (TexteRepresentableEnAnsi(ligne))
            continue;
        qsizetype debut = 0;
        // The loop runs one past the end so that the last piece, after the final separator, is
        // checked too; for "ab·" that piece is empty.
        for (qsizetype i = 0; i <= ligne.size(); ++i) {
            if (i < ligne.size() && ligne[i] != CarSeparateurChamp && ligne[i] != CarSection)
                continue;
            const QString champ = ligne.mid(debut, i - debut);
            // contains keeps each field once, in the order first met, at a cost linear in the
            // fields already found.
            if (!TexteRepresentableEnAnsi(champ) && !champs.contains(champ))
                champs << champ;
            debut = i + 1;
        }
    }
    return champs;
}

QString TexteEnAnsi(const QString& ATexte)
{
    return DepuisAnsi(EnAnsi(ATexte));
}

QString TexteDevient(const QString& ATexte, const QString& AEcrit)
{
    QString montre = ATexte;
    montre.replace(QStringLiteral("\r\n"), QStringLiteral("\u21B5"));
    montre.replace(u'\r', QChar(0x21B5));
    montre.replace(u'\n', QChar(0x21B5));
    return QStringLiteral("« ") + montre + QStringLiteral(" » devient « ") + AEcrit + QStringLiteral(" »");
}

QStringList RaisonTextesReserves()
{
    return {QStringLiteral("Le format du fichier réserve les caractères « ¤ » et « · » et les retours à la ligne: ils "
                           "y sont remplacés par un blanc."),
            QStringLiteral("Ces textes y sont enregistrés ainsi:")};
}

QStringList RaisonTextesNonAnsi()
{
    return {QStringLiteral("Le fichier est écrit dans le jeu de caractères Windows-1252, qui n'a pas tous les "
                           "caractères de ces textes."),
            QStringLiteral("Ils y sont enregistrés ainsi:")};
}
