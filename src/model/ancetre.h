#pragma once

#include "foundation/erreurs.h"
#include "foundation/geometrie.h"
#include "foundation/types.h"

/// Root of every object of a document. Lists of mixed objects copy them through
/// these two virtual operations; a class that does not provide one raises
/// EAbstractError when it is called.
///
/// Objects are created with new and freed with delete by their owner (see
/// TListObjet for the ownership rule). The copy constructor is protected so
/// that an object is never sliced by a copy through the base: copies go through
/// Dupliquer or Assign.
class TAncetre
{
public:
    TAncetre() = default;
    virtual ~TAncetre() = default;

    /// Copies the state of Source into this object. Source must be of this
    /// object's class or a descendant (EInvalidCast otherwise; see
    /// TranstypageVerifie).
    virtual void Assign(const TAncetre& Source);
    /// A new object of the same class holding a deep copy; the caller owns it.
    virtual TAncetre* Dupliquer() const;

protected:
    TAncetre(const TAncetre&) = default;
    TAncetre& operator=(const TAncetre&) = default;
};

/// The checked cast of Assign: Source seen as a T, EInvalidCast when it is
/// not one.
template <class T>
const T& TranstypageVerifie(const TAncetre& Source)
{
    const T* p = dynamic_cast<const T*>(&Source);
    if (!p)
        throw EInvalidCast();
    return *p;
}

/// Every drawable object: lists of them are scaled, moved, mirrored and turned
/// through these operations. Each one raises EAbstractError unless the class
/// provides it.
class TVisible : public TAncetre
{
public:
    TVisible() = default;

    /// Scales the coordinates about the origin: multiplied by Coef when Plus,
    /// divided otherwise, on the axes AdirHV names (EchellePointAxe).
    virtual void Agrandir(double Coef, bool Plus, TDirHV AdirHV);
    /// The object lies in the closed rectangle of the corners AA1 and AA2,
    /// given in any order.
    virtual bool DansRectangle(TPoint AA1, TPoint AA2) const;
    /// Adds Dep to every coordinate (EIntOverflow on overflow).
    virtual void Deplacer(TPoint Dep);
    /// Mirror about Paxe: X = 2 Paxe.X - X when Hori, else Y = 2 Paxe.Y - Y.
    virtual void Miroir2D(TPoint Paxe, bool Hori);
    /// Turns about Paxe by whole degrees (TournerPoint).
    virtual void Tourner(TPoint Paxe, int Angle);

protected:
    TVisible(const TVisible&) = default;
    TVisible& operator=(const TVisible&) = default;
};
