/*
 * Runs the folder walk behind TFileSearch. Start splits the search text into items,
 * ChercherElement splits each item into a folder and a mask, and Parcourir reports the folder,
 * then its matching entries, then enters each subfolder depth first. Names are matched case-folded
 * by a glob matcher with a single backtrack point. FVisites holds the canonical paths of the
 * folders already entered for the current item, and it is emptied between items. Pending events
 * run between entries, so handlers and the user interface can set Stop while the search is still
 * inside Start.
 */
#include "foundation/filesearch.h"

#include "foundation/quandlibre.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void LaisserPasserEvenements()
{
    // In the middle of the search: what is told once the program is free
    // waits for its end.
    const TTravailEnCours travail;
    // processEvents needs an application object, so with none (a bare test) the search runs
    // without yielding.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Case-sensitive; callers fold case first. Trace "ab.c" against "*.c": the "*" is recorded, then
// "a" and "b" each fail on "." and move the backtrack one name character on, after which ".c"
// matches and the mask is used up, so true.
bool Correspond(const QString& nom, qsizetype i, const QString& masque, qsizetype j)
{
    // Iterative glob with one backtrack point for the last "*".
    qsizetype etoileM = -1, etoileN = 0;
    while (i < nom.size()) {
        if (j < masque.size() && (masque[j] == u'?' || masque[j] == nom[i])) {
            ++i;
            ++j;
        } else if (j < masque.size() && masque[j] == u'*') {
            etoileM = j++;
            etoileN = i;
        } else if (etoileM >= 0) {
            // On a mismatch after a "*", the star swallows one more name character and matching
            // restarts just after the star.
            j = etoileM + 1;
            i = ++etoileN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name, so "abc" matches "abc*".
    while (j < masque.size() && masque[j] == u'*')
        ++j;
    return j == masque.size();
}

QString DossierDe(const QString& element)
{
    // Only "/" counts as a separator here. The result keeps its slash ("/a/b/x" gives "/a/b/"),
    // and a bare mask gives an empty folder.
    const qsizetype p = element.lastIndexOf(u'/');
    return p < 0 ? QString() : element.left(p + 1);
}

QFileInfoList Entrees(const QString& dossier)
{
    // An empty folder means the current one. Hidden and system entries are listed too, so masks
    // see every name except "." and "..".
    QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    return d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::IgnoreCase);
}

TSearchRec EnregistrementDe(const QFileInfo& fi)
{
    TSearchRec r;
    r.Name = fi.fileName();
    if (fi.isDir())
        r.Attr |= faDirectory;
    if (fi.isSymLink())
        r.Attr |= faSymLink;
    if (fi.isHidden())
        r.Attr |= faHidden;
    // A dangling symbolic link does not exist, so it is never flagged read-only.
    if (fi.exists() && !fi.isWritable())
        r.Attr |= faReadOnly;
    // Folders report size 0 whatever the file system says.
    r.Size = fi.isDir() ? 0 : fi.size();
    r.Time = fi.lastModified();
    return r;
}

}  // namespace

bool NomCorrespondAuMasque(const QString& nom, const QString& masque)
{
    if (masque.isEmpty())
        return false;
    const QString n = nom.toCaseFolded();
    QString m = masque.toCaseFolded();
    // Needed on its own: "readme" has no dot, so the glob "*.*" would not match it.
    if (m == QStringLiteral("*.*"))
        return true;
    if (Correspond(n, 0, m, 0))
        return true;
    // "name.*" also names "name" without extension.
    if (m.endsWith(QStringLiteral(".*")))
        return Correspond(n, 0, m.left(m.size() - 2), 0);
    return false;
}

TSearchRec EnregistrementRecherche(const QString& chemin)
{
    if (chemin.isEmpty())
        return {};
    const QFileInfo fi(chemin);
    // A dangling link still gets a record; any other missing path gives the empty one.
    if (!fi.exists() && !fi.isSymLink())
        return {};
    return EnregistrementDe(fi);
}

void TFileSearch::SetSearchFile(const QString& valeur)
{
    FSearchFile = valeur.left(255);
}

void TFileSearch::Start()
{
    // Start is reentrant from handlers, and this guard makes a nested call a no-op.
    if (FSearching)
        return;
    Stop = false;
    FSearching = true;
    FFilesFound.clear();

    QStringList elements;
    if (!FSearchFile.contains(u';')) {
        elements << FSearchFile;
    } else {
        const QStringList segments = FSearchFile.split(u';');
        elements << segments.first();
        for (qsizetype i = 1; i < segments.size(); ++i)
            elements << DossierDe(elements.last()) + segments[i];
    }
    for (const QString& e : elements)
        ChercherElement(e);

    // OnFinish runs while FSearching is still true, so a Start called from it does nothing.
    if (OnFinish)
        OnFinish();
    FSearching = false;
}

void TFileSearch::ChercherElement(const QString& element)
{
    const QString dossier = DossierDe(element);
    const QString masque = element.mid(dossier.size());
    // The folder's record is looked up without the trailing slash so that its name is not empty.
    // For "/" this gives an empty path, and so an empty record.
    QString sansBarre = dossier;
    if (sansBarre.endsWith(u'/'))
        sansBarre.chop(1);
    // Loop protection lasts for one item only, so a later item may search the same folders again.
    FVisites.clear();
    Parcourir(dossier, masque, EnregistrementRecherche(sansBarre));
    FVisites.clear();
}

void TFileSearch::Parcourir(const QString& dossier, const QString& masque, const TSearchRec& rec)
{
    // The canonical path is empty for a missing folder, which is then not recorded.
    const QString canonique = QFileInfo(dossier.isEmpty() ? QStringLiteral(".") : dossier).canonicalFilePath();
    if (!canonique.isEmpty())
        FVisites.insert(canonique);

    if (OnChangeFolder)
        OnChangeFolder(dossier, rec);

    // Take the listings once: handlers may change the folder while we walk it.
    const QFileInfoList entrees = Stop ? QFileInfoList() : Entrees(dossier);
    for (const QFileInfo& fi : entrees) {
        if (Stop)
            break;
        if (NomCorrespondAuMasque(fi.fileName(), masque)) {
            const TSearchRec r = EnregistrementDe(fi);
            if (OnFileFind)
                OnFileFind(dossier, r);
            // Paths are built from the walked names, not canonical ones, so results reached
            // through a link keep the link's path. With an empty folder they are relative.
            FFilesFound << dossier + fi.fileName();
        }
        LaisserPasserEvenements();
    }

    const QFileInfoList sousDossiers = Stop ? QFileInfoList() : Entrees(dossier);
    for (const QFileInfo& fi : sousDossiers) {
        if (Stop)
            break;
        LaisserPasserEvenements();
        // isDir follows symbolic links, so a link to a folder is entered unless its target was
        // already entered for this item, whether through a loop or another link.
        if (fi.isDir() && RecurseSubFolders) {
            const QString cible = fi.canonicalFilePath();
            if (!cible.isEmpty() && FVisites.count(cible) == 0)
                Parcourir(dossier + fi.fileName() + u'/', masque, EnregistrementDe(fi));
        }
        LaisserPasserEvenements();
    }
}
