/*
 * Default bodies of TAncetre's copy operations and TVisible's geometry. Each one throws
 * EAbstractError, so a class that does not override one fails when it is called.
 */
#include "model/ancetre.h"

void TAncetre::Assign(const TAncetre&)
{
    throw EAbstractError();
}

TAncetre* TAncetre::Dupliquer() const
{
    throw EAbstractError();
}

void TVisible::Agrandir(double, bool, TDirHV)
{
    throw EAbstractError();
}

bool TVisible::DansRectangle(TPoint, TPoint) const
{
    throw EAbstractError();
}

void TVisible::Deplacer(TPoint)
{
    throw EAbstractError();
}

void TVisible::Miroir2D(TPoint, bool)
{
    throw EAbstractError();
}

void TVisible::Tourner(TPoint, int)
{
    throw EAbstractError();
}
