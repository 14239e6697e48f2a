/*
 * Builds the messages of the program's exceptions: fixed French texts for the general errors, the
 * index for a list error, and for a file error the file, the line when known and the cause, joined
 * by "\r".
 */
#include "foundation/erreurs.h"

// FUtf8 is built from FMessage, so FMessage must stay declared first in the class.
EDravolin::EDravolin(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString())
{
}

EListError::EListError(qsizetype index) : EDravolin(QStringLiteral("Index de liste hors limites (%1)").arg(index))
{
}

EIntOverflow::EIntOverflow() : EDravolin(QStringLiteral("Débordement de capacité d'entier"))
{
}

ERangeError::ERangeError() : EDravolin(QStringLiteral("Erreur de vérification d'étendue"))
{
}

EAbstractError::EAbstractError() : EDravolin(QStringLiteral("Erreur abstraite"))
{
}

EInvalidCast::EInvalidCast() : EDravolin(QStringLiteral("Transtypage incorrect"))
{
}

static QString TexteErreurFichier(const QString& fichier, int ligne, const QString& cause)
{
    // A line of 0 or less counts as unknown and is left out; ("a.ini", 3, "x") gives "Fichier
    // "a.ini", ligne 3 :\rx".
    if (ligne > 0)
        return QStringLiteral("Fichier \"%1\", ligne %2 :\r%3").arg(fichier).arg(ligne).arg(cause);
    // The two-argument arg fills both places in one pass, so a "%2" inside the file name is never
    // replaced by the cause.
    return QStringLiteral("Fichier \"%1\" :\r%2").arg(fichier, cause);
}

EErreurFichier::EErreurFichier(const QString& fichier, int ligne, const QString& cause)
    : EDravolin(TexteErreurFichier(fichier, ligne, cause)), FFichier(fichier), FLigne(ligne), FCause(cause)
{
}
