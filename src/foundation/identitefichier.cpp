#include "foundation/identitefichier.h"

#include <QFile>
#include <sys/stat.h>

TIdentiteFichier IdentiteFichier(const QString& AChemin)
{
    TIdentiteFichier id;
    if (AChemin.isEmpty())
        return id;
    struct stat etat = {};
    if (::stat(QFile::encodeName(AChemin).constData(), &etat) != 0)
        return id;
    id.Existe = true;
    id.Peripherique = uint64_t(etat.st_dev);
    id.Inode = uint64_t(etat.st_ino);
    id.Taille = int64_t(etat.st_size);
    id.ModifieS = int64_t(etat.st_mtim.tv_sec);
    id.ModifieNs = int64_t(etat.st_mtim.tv_nsec);
    return id;
}

bool FichierRemplaceDepuis(const TIdentiteFichier& AConnue, const QString& AChemin, TIdentiteFichier* AActuelle)
{
    const TIdentiteFichier actuelle = IdentiteFichier(AChemin);
    if (AActuelle)
        *AActuelle = actuelle;
    return AConnue.Existe && actuelle.Existe && actuelle != AConnue;
}
