#pragma once

#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/avecfolio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/ecritureschema.h"
#include "schematic/jonction.h"
#include "schematic/listsym.h"
#include "schematic/zonenote.h"

#include <QString>

class TCanvas;
class TSchema;
class TStringListFile;

/// A selection of objects of one sheet with a centre point: what the block
/// tools copy, move, delete, write to a block file and read back, and what
/// the clipboard holds.
///
/// Ownership: a block filled by Creer only references objects of the
/// document; a block filled by Lire, by Dupliquer, as the target of
/// DupliquerDans, or after Supprimer took its objects out of the document
/// owns them (Proprietaire). Clear frees owned objects, never referenced
/// ones; the wire and bus-entry records (TDeleteF, TDeleteE) are always the
/// block's own.
class TBlock : public TAncetre
{
public:
    TBlock() = default;
    ~TBlock() override;
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    TListSym ListS;
    /// Wires and buses, each in a TDeleteF: AutoConnect true when taken
    /// whole, false when only its end A2 follows the block.
    TListObjetV ListDF;
    TListJon ListJ;
    TListObjetAF ListLa;
    /// Bus entries, each in a TDeleteE: AutoConnect false when only its end
    /// A1 follows the block.
    TListObjetV ListDE;
    TListTexte ListT;
    TListObjetAF ListDst;
    TListObjetAF ListDat;
    TListObjetAF ListDcb;
    TListLogoDV ListLo;
    TListZoneTexte ListZt;
    TListZoneNote ListZn;
    TListLogoDV LCartLog;
    TListTexte LCartTex;
    TListObjetAF LCartDst;
    /// The reference point for placing and turning (model units).
    TPoint PMilieu{0, 0};
    /// The centre when the block was taken: a cancelled move goes back there.
    TPoint Initial{0, 0};
    bool Valide = false;

    /// The block owns its objects.
    bool Proprietaire() const { return FProprietaire; }

    /// Empties the lists; owned objects are freed, referenced ones are not.
    void Clear();
    /// Frees every object of every list (wires and bus entries with their
    /// records) and empties the lists.
    void FreeObjetPointe();
    /// Takes the objects of the active sheet of Sch lying in the rectangle
    /// A-B (see block.cpp). With GarderExt a wire or bus entry with one end
    /// inside is taken stretched; a wire's inside end becomes its A2 in the
    /// document. Acro is not used: the centre snaps to 400. Answers Valide.
    bool Creer(TSchema& Sch, TPoint A, TPoint B, int Acro, bool GarderExt);
    bool IsVide() const;
    /// Every object is replaced in place by a copy the block owns.
    void Dupliquer();
    /// Appends copies of every object to Cible (not emptied), which then owns
    /// them; PMilieu, Initial and Valide are copied.
    void DupliquerDans(TBlock& Cible) const;
    /// Adds copies of the objects to Sch (symbols only with AvecSymbole); the
    /// title-block objects to its active sheet. The block keeps its objects.
    void Ajouter(TSchema& Sch, bool AvecSymbole) const;
    /// Takes the block's objects out of Sch's lists without freeing them: the
    /// block owns them afterwards.
    void Supprimer(TSchema& Sch);
    void ChangerDeFolio(int ANewFolio);
    void Deplacer(TPoint Dep);
    /// A quarter turn about Paxe (Angle is not used: always 90).
    void Tourner(TPoint Paxe, int Angle = 90);
    void Positionner(TPoint NewPos);
    /// The bounding box of every object; an empty block gives the empty box
    /// (Xmin = Ymin = INT_MAX, Xmax = Ymax = INT_MIN).
    void CalculerTaille(TTaille& Taille) const;
    /// Moves the block so that its bounding box is centred in the rectangle.
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    /// Draws the block on an outside canvas with the rendering state the
    /// caller filled; the title-block objects only with ACartouche; notes
    /// never.
    void DessinerExt(TCanvas& CV, bool ACartouche) const;

    // ---- the block file (blockfichier.cpp) ----
    /// Writes the block file, atomically (EErreurFichier on failure), and
    /// answers the texts it holds otherwise than they are
    /// (EcrireLignesSignale).
    TTextesAlteres EcrireFichier(const QString& AFileName) const;
    /// The lines of the block file.
    void EcrireLignes(TStringListFile& SLResult) const;
    /// Loads the file and appends what it holds to the block (Lire).
    void LireFichier(const QString& AFileName);
    /// Appends the block held by the lines. A malformed file raises one
    /// EErreurFichier naming the file and the line, and the block is left as
    /// it was. Neither Valide nor Initial change; the block then owns its
    /// objects.
    void Lire(const TStringListFile& SLSource);

private:
    bool FProprietaire = false;
};
