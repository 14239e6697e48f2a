/*
 * Holds the editor's process-wide hooks: each accessor returns a static built on its first call.
 * MDIEditeur therefore gives null until a main window is installed, and a cursor index never
 * loaded gives the arrow.
 */
#include "editor/mdiediteur.h"

#include <QCursor>
#include <QHash>

namespace {

QHash<int, QCursor>& Curseurs()
{
    static QHash<int, QCursor> c;
    return c;
}

}  // namespace

IMDIEditeur* MDIEditeur()
{
    return ServiceMDIEditeur().Appeler();
}

TService<IMDIEditeur*()>& ServiceMDIEditeur()
{
    static TService<IMDIEditeur*()> service([]() -> IMDIEditeur* { return nullptr; });
    return service;
}

TService<bool(TChild& AChild)>& ServiceDialogueMiseEnPage()
{
    static TService<bool(TChild & AChild)> service;
    return service;
}

void DefinirCurseurProgramme(int AIndex, const QCursor& ACurseur)
{
    Curseurs().insert(AIndex, ACurseur);
}

QCursor CurseurProgramme(int AIndex)
{
    return Curseurs().value(AIndex, QCursor(Qt::ArrowCursor));
}
