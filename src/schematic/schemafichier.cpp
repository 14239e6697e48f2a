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

#include "schematic/ecritureschema.h"
#include "schematic/schema.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/champsansi.h"
#include "foundation/erreurs.h"
#include "foundation/sectionlue.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "model/champsligne.h"
#include "schematic/indexsections.h"
#include "schematic/lecturesections.h"
#include "schematic/listesschema.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

const QString PremiereLigne = QStringLiteral("<< Schéma Dravolin >>");
const QString SectionCompteur = QStringLiteral("#Compteur");
const QString SectionNewCompteur = QStringLiteral("#NewCompteur");
const QString SectionSchema = QStringLiteral("#Schema");
const QString SectionParametre = QStringLiteral("#Parametre");
const QString SectionFin = QStringLiteral("#FIN");

void TexteAction(const QString& texte)
{
    ServiceActionLecture().Appeler(texte);
}

void Progresser()
{
    ServiceProgressionLecture().Appeler();
}

/// One object per line of a section, appended to the list.
template <class T>
void LireObjets(const TIndexSections& index, const QString& nom, TListObjet& liste, const QString& action,
                bool progresser = false)
{
    LireObjetsSection<T>(
        index, nom, [&] { TexteAction(action); }, [&](std::unique_ptr<T> o) { liste.Add(o.release()); },
        [&] {
            if (progresser)
                Progresser();
        });
}

/// The blocks "<prefixe>i" for i below the count of the section, in
/// ascending order, each read by a new object appended to the list, until
/// the list holds AMax objects (the blocks after those are not read).
template <class T>
void LireBlocs(const TIndexSections& index, const QString& nomNombre, const QString& prefixe, TListObjet& liste,
               int AMax = INT_MAX)
{
    LireBlocsSection<T>(
        index, nomNombre, prefixe, [&] { TexteAction(nomNombre); }, [&] { return liste.Count() < AMax; },
        [&](std::unique_ptr<T> o) { liste.Add(o.release()); });
}

void EcrireBloc(TStringListFile& sl, TFolio& f)
{
    f.Ecrire(sl, true);
}

void EcrireBloc(TStringListFile& sl, TSymbole& s)
{
    s.Ecrire(sl);
}

/// The count section, then each object in its numbered block.
template <class T, class Liste>
void EcrireBlocs(TStringListFile& sl, const QString& nomNombre, const QString& prefixe, const Liste& liste)
{
    if (liste.IsVide())
        return;
    sl.Add(EntreSymbolesSection(nomNombre));
    sl.Add(ChampEntier(liste.Count()));
    for (int i = 0; i < liste.Count(); ++i) {
        sl.Add(EntreSymbolesSection(prefixe + QString::number(i)));
        EcrireBloc(sl, *liste.template Objet<T>(i));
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

}  // namespace

TService<void(const QString&)>& ServiceActionLecture()
{
    static TService<void(const QString&)> service([](const QString&) {});
    return service;
}

TService<void()>& ServiceProgressionLecture()
{
    static TService<void()> service([] {});
    return service;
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

    PourChaqueListeSch([&](const auto& d) {
        using D = std::remove_cvref_t<decltype(d)>;
        using T = typename D::TObjet;
        if constexpr (D::EnBlocs)
            EcrireBlocs<T>(sl, d.Section.toString(), d.PrefixeBloc.toString(), d.Dans(*this));
        else
            EcrireObjets<T>(sl, d.Section.toString(), d.Dans(*this));
    });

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

TTextesAlteres EcrireLignesSignale(const QString& AFichier, const std::function<void(TStringListFile&)>& AEcrireLignes)
{
    TStringListFile sl;
    TTextesAlteres r;
    {
        TReleveTextesReserves releve;
        AEcrireLignes(sl);
        r.Reserves = releve.Textes();
    }
    // A text changed for both reasons is named once, as it was typed: its
    // field in the file already has blanks for the reserved characters.
    QSet<QString> dejaNommes;
    for (const QString& t : std::as_const(r.Reserves))
        dejaNommes.insert(TexteChampSur(t));
    for (const QString& champ : ChampsNonRepresentablesEnAnsi(sl.Lignes()))
        if (!dejaNommes.contains(champ))
            r.NonAnsi << champ;
    sl.SaveToFile(AFichier);
    return r;
}

TTextesAlteres EcrireFichierSignale(TSchema& ASchema)
{
    return EcrireLignesSignale(ASchema.FileName, [&](TStringListFile& sl) { ASchema.EcrireLignes(sl); });
}

QString TexteTelQuEcrit(const QString& ATexte)
{
    return TexteEnAnsi(TexteChampSur(ATexte));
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
    // The list is copied only when it holds empty lines to drop.
    TStringListFile sansVides;
    const bool vides = SLSource.ContientLigneVide();
    if (vides) {
        sansVides = SLSource;
        sansVides.SupprimerLigneVide();
    }
    const TStringListFile& lignes = vides ? sansVides : SLSource;
    const TIndexSections index(lignes);
    TSectionLue s;

    // A file in which no section of a document is found, nor the document's
    // first line (a text renamed ".dv5", say), is not one: read as an empty
    // document, its first save would put an empty schematic in its place.
    if (!lignes.IsEmpty()) {
        bool section = lignes[0] == PremiereLigne;
        for (const QString& nom :
             {QStringLiteral("#Version"), SectionNewCompteur, SectionCompteur, SectionSchema, SectionParametre})
            section = section || index.Chercher(nom) >= 0;
        PourChaqueListeSch([&](const auto& d) { section = section || index.Chercher(d.Section.toString()) >= 0; });
        if (!section)
            lignes.ErreurLigne(0, QStringLiteral("Ce fichier n'est pas un schéma : aucune de ses sections n'a été "
                                                 "trouvée"));
    }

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

    PourChaqueListeSch([&](const auto& d) {
        using D = std::remove_cvref_t<decltype(d)>;
        using T = typename D::TObjet;
        // A document holds at most NbFolioMax sheets: every sheet walk stops
        // there, so sheets past it are not read.
        if constexpr (std::is_same_v<T, TFolio>)
            LireBlocs<T>(index, d.Section.toString(), d.PrefixeBloc.toString(), d.Dans(*this), NbFolioMax);
        else if constexpr (D::EnBlocs)
            LireBlocs<T>(index, d.Section.toString(), d.PrefixeBloc.toString(), d.Dans(*this));
        else
            LireObjets<T>(index, d.Section.toString(), d.Dans(*this), d.Action.toString(), d.Progression);
    });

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
    PourChaqueListeSch([&](const auto& d) { d.Dans(*this).Reprendre(d.Dans(ASource)); });
    ASource.Dive.DupliquerDans(Dive);
    ASource.ParamT.DupliquerDans(ParamT);
    Compteur = ASource.Compteur;
}
