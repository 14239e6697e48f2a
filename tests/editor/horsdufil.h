#pragma once

// What the rule check says of the labels and bus entries a change of the
// wiring left off their wire or bus: the move tool's and the block tool's
// tests ask it after each gesture.

#include "model/listobjet.h"
#include "schematic/reseauessai.h"
#include "schematic/schema.h"
#include "schematic/vre.h"

#include <QStringList>

/// The rule check's messages on labels and bus entries that have left their
/// wire or bus, each with its place.
inline QStringList HorsDuFil(TSchema& S)
{
    reseau::TContexteEssai essai;
    TListObjet l;
    LancerVRE(S, l, essai.Contexte());
    QStringList r;
    for (int i = 0; i < l.Count(); ++i)
        if (const TVRE* m = l.Objet<TVRE>(i); m->Text1 == QStringLiteral("Label mal placé")
                                              || m->Text1.startsWith(QStringLiteral("Entrée de bus ne finissant")))
            r << QStringLiteral("%1 %2,%3").arg(m->Msg()).arg(m->Pos.X).arg(m->Pos.Y);
    l.FreeObjetPointe();
    return r;
}
