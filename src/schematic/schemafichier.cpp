// The document file: writing the lines of a document and reading them back.
//
// The reader loads the file whole and indexes its section headers once: each
// header line is looked up by name in a hash, the section ends at the next
// header in file order, and a numbered block ends at the next "#FIN" header.
// Reading stays linear in the size of the file whatever the number of sheets
// and symbols, and finds exactly what a scan from the first line would find
// (the first header of a name wins). Counts read from the file only bound the
// block numbers looked for; the blocks read are those present, so a damaged
// count costs nothing.

#include "schematic/schema.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "model/champsligne.h"
#include "schematic/indexsections.h"
#include "schematic/oscommand.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString PremiereLigne = QStringLiteral("<< Schéma Dravolin >>");
const QString SectionCompteur = QStringLiteral("#Compteur");
const QString SectionNewCompteur = QStringLiteral("#NewCompteur");
const QString SectionSchema = QStringLiteral("#Schema");
const QString SectionNombreFolio = QStringLiteral("#NombreFolio");
const QString SectionNombreSymbole = QStringLiteral("#NombreSymbole");
const QString SectionParametre = QStringLiteral("#Parametre");
const QString SectionFin = QStringLiteral("#FIN");
const QString PrefixeFolio = QStringLiteral("#Folio\u00B7");
const QString PrefixeSymbole = QStringLiteral("#Symbole\u00B7");

TAvancementLecture& Avancement()
{
    static TAvancementLecture avancement;
    return avancement;
}

void TexteAction(const QString& texte)
{
    if (Avancement().SetTextAction)
        Avancement().SetTextAction(texte);
}

void Progresser()
{
    if (Avancement().Inc)
        Avancement().Inc();
}

/// The section of that name found by the index, read into s; false when the
/// file holds none.
bool SectionIndexee(const TIndexSections& index, const QString& nom, TSectionLue& s)
{
    TLignesSection t;
    if (!index.LireSection(nom, t))
        return false;
    s.Remplacer(std::move(t.Lignes), t.NumeroEnTete);
    return true;
}

/// One object per line of a section, appended to the list.
template <class T>
void LireObjets(const TIndexSections& index, const QString& nom, TListObjet& liste, const QString& action,
                bool progresser = false)
{
    TSectionLue s;
    if (!SectionIndexee(index, nom, s))
        return;
    TexteAction(action);
    for (qsizetype i = 0; i < s.Count(); ++i) {
        s.Lire(i, [&](const QString& ligne) {
            auto o = std::make_unique<T>(ligne);
            liste.Add(o.release());
        });
        if (progresser)
            Progresser();
    }
}

/// The blocks "<prefixe>i" for i below the count of the section, in
/// ascending order, each read by a new object appended to the list.
template <class T>
void LireBlocs(const TIndexSections& index, const QString& nomNombre, const QString& prefixe, TListObjet& liste)
{
    TSectionLue s;
    if (!SectionIndexee(index, nomNombre, s))
        return;
    TexteAction(nomNombre);
    int n = 0;
    s.Lire(0, [&](const QString& ligne) { n = ChampsLigne(ligne).Entier(0); });
    for (int i : index.Numeros(prefixe, n)) {
        TLignesSection bloc;
        index.LireSectionJusquAFin(prefixe + QString::number(i), bloc, prefixe);
        auto o = std::make_unique<T>();
        try {
            o->Lire(bloc.Lignes);
        } catch (const EErreurFichier&) {
            throw;
        } catch (const EDravolin& e) {
            throw EErreurFichier(bloc.Lignes.NomFichier(), bloc.NumeroEnTete, e.Message());
        }
        liste.Add(o.release());
    }
}

template <class T, class Liste>
void EcrireObjets(TStringListFile& sl, const QString& nom, const Liste& liste)
{
    if (liste.IsVide())
        return;
    sl.Add(EntreSymbolesSection(nom));
    for (int i = 0; i < liste.Count(); ++i)
        if (const T* o = liste.template Objet<T>(i))
            sl.Add(o->EcrireFichier());
}

template <class Liste>
void Reprendre(Liste& cible, Liste& source)
{
    cible.Ajouter(source);
    source.Clear();
}

} // namespace

TAvancementLecture DefinirAvancementLecture(TAvancementLecture AAvancement)
{
    TAvancementLecture ancien = std::move(Avancement());
    Avancement() = std::move(AAvancement);
    return ancien;
}

// ---- writing ------------------------------------------------------------------

void TSchema::EcrireLignes(TStringListFile& sl)
{
    sl.Add(PremiereLigne);
    sl.AddStrings(LignesSectionVersion(fvDocument));
    sl.Add(EntreSymbolesSection(SectionCompteur));
    sl.Add(QString::number(Compteur.Compteur));
    sl.Add(EntreSymbolesSection(SectionNewCompteur));
    sl.Add(ChampEntier(Compteur.Compteur));
    sl.Add(EntreSymbolesSection(SectionSchema));
    sl.Add(Dive.EcrireFichier());

    if (ListFo.IsNotVide()) {
        sl.Add(EntreSymbolesSection(SectionNombreFolio));
        sl.Add(ChampEntier(ListFo.Count()));
        for (int i = 0; i < ListFo.Count(); ++i) {
            sl.Add(EntreSymbolesSection(PrefixeFolio + QString::number(i)));
            ListFo.Folio(i)->Ecrire(sl, true);
        }
    }
    if (ListS.IsNotVide()) {
        sl.Add(EntreSymbolesSection(SectionNombreSymbole));
        sl.Add(ChampEntier(ListS.Count()));
        for (int i = 0; i < ListS.Count(); ++i) {
            sl.Add(EntreSymbolesSection(PrefixeSymbole + QString::number(i)));
            ListS.GetSymbole(i)->Ecrire(sl);
        }
    }

    EcrireObjets<TFilBus>(sl, QStringLiteral("#FilBus"), ListF);
    EcrireObjets<TJonction>(sl, QStringLiteral("#Jonction"), ListJ);
    EcrireObjets<TLabele>(sl, QStringLiteral("#Label"), ListLa);
    EcrireObjets<TEntreBus>(sl, QStringLiteral("#EntreBus"), ListE);
    EcrireObjets<TTexte>(sl, QStringLiteral("#Texte"), ListT);
    EcrireObjets<TZoneTexte>(sl, QStringLiteral("#ZoneTexte"), ListZt);
    EcrireObjets<TZoneNote>(sl, QStringLiteral("#ZoneNote"), ListZn);
    EcrireObjets<TDessinDsT>(sl, QStringLiteral("#DSansTexte"), ListDst);
    EcrireObjets<TDessinDaT>(sl, QStringLiteral("#DAvecTexte"), ListDat);
    EcrireObjets<TDessinCourbe>(sl, QStringLiteral("#Courbe"), ListDcb);
    EcrireObjets<TLogoDV>(sl, QStringLiteral("#Logo"), ListLo);
    EcrireObjets<TOSCommand>(sl, QStringLiteral("#OstruneCommand"), ListWc);

    sl.Add(EntreSymbolesSection(SectionParametre));
    sl.Add(ParamT.EcrireFichier());
    sl.Add(ParamT.EcrirefichierSet());
    sl.Add(EntreSymbolesSection(SectionFin));
}

void TSchema::EcrireFichier()
{
    TStringListFile sl;
    EcrireLignes(sl);
    // Written beside the document and renamed over it once complete: a save
    // that fails leaves the previous file whole.
    sl.SaveToFile(FileName);
}

// ---- reading ------------------------------------------------------------------

void TSchema::LireFichier(bool /*AShowWaitBar*/)
{
    TStringListFile sl;
    sl.LoadFromFile(FileName);
    LireLignes(sl);
}

void TSchema::LireLignes(const TStringListFile& SLSource)
{
    // Everything is read into a new document and moved here only when the
    // whole file was read: a malformed file leaves this document as it was.
    TSchema lu;
    Dive.DupliquerDans(lu.Dive);
    ParamT.DupliquerDans(lu.ParamT);
    lu.Compteur = Compteur;
    lu.FileName = FileName;
    lu.LireLignesDans(SLSource);
    ReprendreLecture(lu);
}

void TSchema::LireLignesDans(const TStringListFile& SLSource)
{
    TStringListFile lignes = SLSource;
    lignes.SupprimerLigneVide();
    const TIndexSections index(lignes);
    TSectionLue s;

    if (SectionIndexee(index, QStringLiteral("#Version"), s))
        s.Lire(0, [&](const QString& ligne) {
            const TListeChamps c = ChampsLigne(ligne);
            const int haute = c.Entier(0);
            const int basse = c.Entier(1);
            Dive.Version.Haute = haute;
            Dive.Version.Basse = basse;
        });

    if (SectionIndexee(index, SectionNewCompteur, s))
        s.Lire(0, [&](const QString& ligne) { Compteur.Compteur = ChampsLigne(ligne).Entier(0); });
    else if (SectionIndexee(index, SectionCompteur, s))
        s.Lire(0, [&](const QString& ligne) { Compteur.Compteur = StrToInt(ligne); });

    if (SectionIndexee(index, SectionSchema, s)) {
        TexteAction(SectionSchema);
        s.Lire(0, [&](const QString& ligne) { Dive.Lire(ligne); });
    }

    LireBlocs<TFolio>(index, SectionNombreFolio, PrefixeFolio, ListFo);
    LireBlocs<TSymbole>(index, SectionNombreSymbole, PrefixeSymbole, ListS);

    LireObjets<TFilBus>(index, QStringLiteral("#FilBus"), ListF, QStringLiteral("#FilBus"));
    LireObjets<TJonction>(index, QStringLiteral("#Jonction"), ListJ, QStringLiteral("#Jonction"));
    LireObjets<TLabele>(index, QStringLiteral("#Label"), ListLa, QStringLiteral("#Label"));
    LireObjets<TEntreBus>(index, QStringLiteral("#EntreBus"), ListE, QStringLiteral("#EntreBus"));
    LireObjets<TTexte>(index, QStringLiteral("#Texte"), ListT, QStringLiteral("#Texte"));
    LireObjets<TZoneTexte>(index, QStringLiteral("#ZoneTexte"), ListZt, QStringLiteral("#ZoneTexte"));
    LireObjets<TZoneNote>(index, QStringLiteral("#ZoneNote"), ListZn, QStringLiteral("#ZoneNote"));
    LireObjets<TDessinDsT>(index, QStringLiteral("#DSansTexte"), ListDst, QStringLiteral("#DSansTexte"));
    LireObjets<TDessinDaT>(index, QStringLiteral("#DAvecTexte"), ListDat, QStringLiteral("#DAvecTexte"));
    LireObjets<TDessinCourbe>(index, QStringLiteral("#Courbe"), ListDcb, QStringLiteral("Courbe"), true);
    LireObjets<TLogoDV>(index, QStringLiteral("#Logo"), ListLo, QStringLiteral("#Logo"));
    LireObjets<TOSCommand>(index, QStringLiteral("#OstruneCommand"), ListWc, QStringLiteral("#OstruneCommand"));

    if (SectionIndexee(index, SectionParametre, s)) {
        TexteAction(SectionParametre);
        s.Lire(0, [&](const QString& ligne) { ParamT.LireFichier(ligne); });
        // The line of an empty sheet set was an empty line, dropped with the
        // others.
        if (s.Count() >= 2)
            s.Lire(1, [&](const QString& ligne) { ParamT.LireFichierSet(ligne); });
        else
            ViderSetFolio(ParamT.SetF);
    }
}

void TSchema::ReprendreLecture(TSchema& ASource)
{
    Reprendre(ListFo, ASource.ListFo);
    Reprendre(ListS, ASource.ListS);
    Reprendre(ListF, ASource.ListF);
    Reprendre(ListJ, ASource.ListJ);
    Reprendre(ListLa, ASource.ListLa);
    Reprendre(ListE, ASource.ListE);
    Reprendre(ListT, ASource.ListT);
    Reprendre(ListDst, ASource.ListDst);
    Reprendre(ListDat, ASource.ListDat);
    Reprendre(ListDcb, ASource.ListDcb);
    Reprendre(ListLo, ASource.ListLo);
    Reprendre(ListZt, ASource.ListZt);
    Reprendre(ListZn, ASource.ListZn);
    Reprendre(ListWc, ASource.ListWc);
    ASource.Dive.DupliquerDans(Dive);
    ASource.ParamT.DupliquerDans(ParamT);
    Compteur = ASource.Compteur;
}
