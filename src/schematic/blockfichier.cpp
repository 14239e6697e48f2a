// The block file: the header lines of the document file, the centre, the
// symbols in numbered blocks and one section per kind of object.
//
// A block is read into a new block and handed over only once the whole file
// was read, so a malformed file leaves the block as it was and ends with one
// error naming the file and the line. The symbol count only bounds the block
// numbers looked up in the index of headers: the blocks read are those
// present.

#include "schematic/block.h"

#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "model/champsligne.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/indexsections.h"
#include "schematic/labele.h"
#include "schematic/lecturesections.h"
#include "schematic/symbole.h"

#include <memory>

namespace {

const QString Signature = QStringLiteral("<< Schéma Dravolin [bloc]>>");
const QString SectionPMilieu = QStringLiteral("#PMilieu");
const QString SectionNombreSymbole = QStringLiteral("#NombreSymbole");
const QString PrefixeSymbole = QStringLiteral("#Symbole\u00B7");
const QString SectionFin = QStringLiteral("#FIN");
const QString SectionFilBus = QStringLiteral("#FilBus");
const QString SectionJonction = QStringLiteral("#Jonction");
const QString SectionLabel = QStringLiteral("#Label");
const QString SectionEntreBus = QStringLiteral("#EntreBus");
const QString SectionTexte = QStringLiteral("#Texte");
const QString SectionZoneTexte = QStringLiteral("#ZoneTexte");
const QString SectionZoneNote = QStringLiteral("#ZoneNote");
const QString SectionDSansTexte = QStringLiteral("#DSansTexte");
const QString SectionDAvecTexte = QStringLiteral("#DAvecTexte");
const QString SectionCourbe = QStringLiteral("#Courbe");
const QString SectionLogo = QStringLiteral("#Logo");

/// One object per line of the section, each handed to ajouter.
template <class T, class F>
void LireObjets(const TIndexSections& index, const QString& nom, F ajouter)
{
    LireObjetsSection<T>(
        index, nom, [] {}, ajouter, [] {});
}

template <class T>
void LireObjetsDans(const TIndexSections& index, const QString& nom, TListObjet& liste)
{
    LireObjets<T>(index, nom, [&](std::unique_ptr<T> o) { liste.Add(o.release()); });
}

template <class T>
void EcrireObjets(TStringListFile& sl, const QString& nom, const TListObjet& liste)
{
    if (liste.IsVide())
        return;
    sl.Add(EntreSymbolesSection(nom));
    for (TAncetre* o : liste)
        if (o)
            sl.Add(static_cast<const T*>(o)->EcrireFichier());
}

}  // namespace

void TBlock::EcrireLignes(TStringListFile& sl) const
{
    sl.Add(Signature);
    sl.AddStrings(LignesSectionVersion(fvBloc));
    sl.Add(EntreSymbolesSection(SectionPMilieu));
    sl.Add(PointEnTexte(PMilieu));
    if (ListS.IsNotVide()) {
        sl.Add(EntreSymbolesSection(SectionNombreSymbole));
        sl.Add(ChampEntier(ListS.Count()));
        for (int i = 0; i < ListS.Count(); ++i) {
            sl.Add(EntreSymbolesSection(PrefixeSymbole + QString::number(i)));
            ListS.GetSymbole(i)->Ecrire(sl);
        }
    }
    if (ListDF.IsNotVide()) {
        sl.Add(EntreSymbolesSection(SectionFilBus));
        for (TAncetre* o : ListDF)
            sl.Add(static_cast<TDeleteF*>(o)->F->EcrireFichier());
    }
    EcrireObjets<TJonction>(sl, SectionJonction, ListJ);
    EcrireObjets<TLabele>(sl, SectionLabel, ListLa);
    if (ListDE.IsNotVide()) {
        sl.Add(EntreSymbolesSection(SectionEntreBus));
        for (TAncetre* o : ListDE)
            sl.Add(static_cast<TDeleteE*>(o)->E->EcrireFichier());
    }
    EcrireObjets<TTexte>(sl, SectionTexte, ListT);
    EcrireObjets<TZoneTexte>(sl, SectionZoneTexte, ListZt);
    EcrireObjets<TZoneNote>(sl, SectionZoneNote, ListZn);
    EcrireObjets<TDessinDsT>(sl, SectionDSansTexte, ListDst);
    EcrireObjets<TDessinDaT>(sl, SectionDAvecTexte, ListDat);
    EcrireObjets<TDessinCourbe>(sl, SectionCourbe, ListDcb);
    EcrireObjets<TLogoDV>(sl, SectionLogo, ListLo);
    sl.Add(EntreSymbolesSection(SectionFin));
}

TTextesAlteres TBlock::EcrireFichier(const QString& AFileName) const
{
    // Windows-1252, CRLF, no byte-order mark; replaced whole or not at all.
    return EcrireLignesSignale(AFileName, [this](TStringListFile& sl) { EcrireLignes(sl); });
}

void TBlock::LireFichier(const QString& AFileName)
{
    TStringListFile sl;
    sl.LoadFromFile(AFileName);
    sl.SupprimerLigneVide();
    Lire(sl);
}

void TBlock::Lire(const TStringListFile& SLSource)
{
    TStringListFile sansVides;
    const bool vides = SLSource.ContientLigneVide();
    if (vides) {
        sansVides = SLSource;
        sansVides.SupprimerLigneVide();
    }
    const TStringListFile& lignes = vides ? sansVides : SLSource;
    const TIndexSections index(lignes);

    // Read into a block of its own, handed over once complete.
    TBlock lu;
    lu.FProprietaire = true;
    TSectionLue s;
    TPoint milieu(0, 0);
    if (SectionIndexee(index, SectionPMilieu, s))
        s.Lire(0, [&](const QString& ligne) {
            const TListeChamps c = ChampsLigne(ligne);
            const int x = c.Entier(0);
            const int y = c.Entier(1);
            milieu = TPoint(x, y);
        });

    LireBlocsSection<TSymbole>(
        index, SectionNombreSymbole, PrefixeSymbole, [] {}, [] { return true; },
        [&](std::unique_ptr<TSymbole> sym) { lu.ListS.Add(sym.release()); });

    // Every wire and bus entry comes back taken whole.
    LireObjets<TFilBus>(index, SectionFilBus,
                        [&](std::unique_ptr<TFilBus> f) { lu.ListDF.Add(new TDeleteF(true, f.release())); });
    LireObjetsDans<TJonction>(index, SectionJonction, lu.ListJ);
    LireObjetsDans<TLabele>(index, SectionLabel, lu.ListLa);
    LireObjets<TEntreBus>(index, SectionEntreBus,
                          [&](std::unique_ptr<TEntreBus> e) { lu.ListDE.Add(new TDeleteE(true, e.release())); });
    LireObjetsDans<TTexte>(index, SectionTexte, lu.ListT);
    LireObjetsDans<TZoneTexte>(index, SectionZoneTexte, lu.ListZt);
    LireObjetsDans<TZoneNote>(index, SectionZoneNote, lu.ListZn);
    LireObjetsDans<TDessinDsT>(index, SectionDSansTexte, lu.ListDst);
    LireObjetsDans<TDessinDaT>(index, SectionDAvecTexte, lu.ListDat);
    LireObjetsDans<TDessinCourbe>(index, SectionCourbe, lu.ListDcb);
    LireObjetsDans<TLogoDV>(index, SectionLogo, lu.ListLo);

    // Appended to what the block holds (the callers empty it first).
    if (!IsVide() && !FProprietaire)
        throw EDravolin(QStringLiteral("TBlock.Lire: bloc non propriétaire de ses objets"));
    ListS.Reprendre(lu.ListS);
    ListDF.Reprendre(lu.ListDF);
    ListDE.Reprendre(lu.ListDE);
    ListJ.Reprendre(lu.ListJ);
    ListLa.Reprendre(lu.ListLa);
    ListT.Reprendre(lu.ListT);
    ListZt.Reprendre(lu.ListZt);
    ListZn.Reprendre(lu.ListZn);
    ListDst.Reprendre(lu.ListDst);
    ListDat.Reprendre(lu.ListDat);
    ListDcb.Reprendre(lu.ListDcb);
    ListLo.Reprendre(lu.ListLo);
    PMilieu = milieu;
    FProprietaire = true;
}
