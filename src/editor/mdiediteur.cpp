#include "editor/mdiediteur.h"

#include <QCursor>
#include <QHash>
#include <utility>

namespace {

IMDIEditeur* FMDI = nullptr;

TFabriqueDialogues& Fabrique()
{
    static TFabriqueDialogues f;
    return f;
}

QHash<int, QCursor>& Curseurs()
{
    static QHash<int, QCursor> c;
    return c;
}

} // namespace

IMDIEditeur* MDIEditeur()
{
    return FMDI;
}

IMDIEditeur* DefinirMDIEditeur(IMDIEditeur* AMDI)
{
    return std::exchange(FMDI, AMDI);
}

TFabriqueDialogues DefinirFabriqueDialogues(TFabriqueDialogues AFabrique)
{
    return std::exchange(Fabrique(), std::move(AFabrique));
}

const TFabriqueDialogues& FabriqueDialogues()
{
    return Fabrique();
}

void DefinirCurseurProgramme(int AIndex, const QCursor& ACurseur)
{
    Curseurs().insert(AIndex, ACurseur);
}

QCursor CurseurProgramme(int AIndex)
{
    return Curseurs().value(AIndex, QCursor(Qt::ArrowCursor));
}
