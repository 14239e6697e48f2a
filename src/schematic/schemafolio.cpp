// The sheet operations of a document: adding and inserting sheets, moving,
// copying and deleting the objects of a sheet, extraction by sheet, the texts
// that name sheets, and the title-block field values.

#include "schematic/schema.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/nombres.h"
#include "foundation/textes.h"
#include "schematic/listesschema.h"
#include "schematic/symbole.h"

#include <iterator>
#include <memory>
#include <type_traits>

namespace {

// The folio of an object as each kind keeps it: symbols move their texts with
// them, images keep theirs in a plain field.
int FolioDe(const TAvecFolio& o)
{
    return o.GetFolio();
}
int FolioDe(const TLogoDV& o)
{
    return o.Folio;
}
void PlacerSurFolio(TAvecFolio& o, int f)
{
    o.SetFolio(f);
}
void PlacerSurFolio(TSymbole& o, int f)
{
    o.SetFolio(f);
}
void PlacerSurFolio(TLogoDV& o, int f)
{
    o.Folio = f;
}

/// Appends to Cible a copy of every object of Source lying on FSource, moved
/// to FCible. The count is taken first, so that copies appended to the list
/// they come from are not copied again.
template <class T>
void CopierObjetsFolio(const TListObjet& Source, TListObjet& Cible, int FSource, int FCible)
{
    const int n = Source.Count();
    for (int i = 0; i < n; ++i) {
        const T* o = Source.Objet<T>(i);
        if (!o || FolioDe(*o) != FSource)
            continue;
        // Dupliquer hands back a base pointer. Holding it in a unique_ptr frees the copy if the
        // cast below fails and the throw leaves the loop.
        std::unique_ptr<TAncetre> copie(o->Dupliquer());
        T* c = dynamic_cast<T*>(copie.get());
        // A copy whose dynamic type is not T raises EInvalidCast instead of being added with a
        // wrong kind.
        if (!c)
            throw EInvalidCast();
        PlacerSurFolio(*c, FCible);
        // Cible takes ownership of the copy only once its sheet is set.
        Cible.Add(copie.release());
    }
}

/// Copies the objects of sheet FSource of Source onto sheet FCible of Cible:
/// the drawn objects, not the simulation command lines.
void CopierFolio(const TSchema& Source, TSchema& Cible, int FSource, int FCible)
{
    // For each object list, the descriptor's element type T selects the FolioDe and PlacerSurFolio
    // overloads used by CopierObjetsFolio.
    PourChaqueListeObjets([&](const auto& d) {
        using T = typename std::remove_cvref_t<decltype(d)>::TObjet;
        CopierObjetsFolio<T>(d.Dans(Source), d.Dans(Cible), FSource, FCible);
    });
}

/// Every object of the list lying on a sheet from ADebut to AFin moves by
/// ADelta sheets.
template <class T>
void DecalerListe(const TListObjet& Liste, int ADebut, int AFin, int ADelta)
{
    // The range is inclusive at both ends. With ADebut 2, AFin 4 and ADelta 1, objects on sheets
    // 2, 3 and 4 go to 3, 4 and 5, and those already on 5 stay where they are.
    for (int i = 0; i < Liste.Count(); ++i) {
        T* o = Liste.Objet<T>(i);
        if (!o)
            continue;
        const int f = FolioDe(*o);
        if (f >= ADebut && f <= AFin)
            PlacerSurFolio(*o, f + ADelta);
    }
}

QString NomFichierSeul(const QString& chemin)
{
    return ExtraireNomFichier(chemin);
}

}  // namespace

// ---- adding and inserting sheets ----------------------------------------------

bool TSchema::AjouterFolioValide() const
{
    // When the list already holds NbFolioMax sheets, the user is warned and false is returned;
    // nothing is added here either way.
    if (ListFo.Count() == NbFolioMax) {
        AfficherMessageDlg(QStringLiteral("Le nombre de feuille ne peut dépasser ") + QString::number(NbFolioMax)
                               + QStringLiteral("."),
                           mtWarning, mbOK, 0);
        return false;
    }
    return true;
}

// Only the template choice reads a file. Its path is the template folder joined to the template's
// file name, it is read like any document and its field texts are refreshed. Any other choice
// gives null, which ConfigurerFolio takes as having no template.
std::unique_ptr<TSchema> TSchema::LireModele(const TOptionNouveauFolio& AONF) const
{
    if (AONF.Choix != onf_Modele)
        return nullptr;
    auto modele = std::make_unique<TSchema>();
    modele->FileName = OptionDossier.DV_RepMod + AONF.Modele.FileName;
    modele->LireFichier(false);
    modele->ActualiserTexteChamp();
    return modele;
}

void TSchema::AjouterUnFolio(TOptionNouveauFolio& AONF)
{
    // The template is read before anything changes, so that one that cannot
    // be read leaves the document as it was.
    const std::unique_ptr<TSchema> modele = LireModele(AONF);
    const int n = ListFo.Count();
    // n, the count before the add, is the index the new sheet takes at the end of the list.
    auto f = std::make_unique<TFolio>(AONF.Nom.Valeur, AONF.Numero, n, 0);
    f->SetOrdre(n);
    TFolio* folio = f.get();
    // The list owns the sheet before ConfigurerFolio runs, so the raw pointer stays valid. For a
    // first sheet the active sheet can be this very one, which the visible case skips.
    ListFo.Add(f.release());
    ConfigurerFolio(*folio, AONF, modele.get());
}

// Moves the objects of every list that is kept per sheet; the sheets' own orders are left to the
// callers, which renumber them afterwards.
void TSchema::DecalerObjets(int ADebut, int AFin, int ADelta)
{
    PourChaqueListeSurFeuille([&](const auto& d) {
        using T = typename std::remove_cvref_t<decltype(d)>::TObjet;
        DecalerListe<T>(d.Dans(*this), ADebut, AFin, ADelta);
    });
}

void TSchema::DecalerFoliosVersLeHaut(int ADebut)
{
    // Every object of the sheets ADebut to the last moves up by one, as the
    // sheets do; one pass over each list rather than one per sheet.
    DecalerObjets(ADebut, ListFo.Count() - 1, 1);
    // Works from the last sheet down. With 5 sheets and ADebut 2, orders 2, 3 and 4 become 3, 4
    // and 5, and objects on sheets 2 to 4 move with them, leaving index 2 free.
    for (int k = ListFo.Count() - 1; k >= ADebut; --k)
        if (TFolio* f = ListFo.Folio(k))
            f->SetOrdre(k + 1);
}

void TSchema::InsererUnFolioAvant(int FAvant, TOptionNouveauFolio& AONF)
{
    // FAvant equal to the count appends. Anything outside 0 to the count throws before the
    // template is read or any sheet or object moves.
    if (FAvant < 0 || FAvant > ListFo.Count())
        throw EListError(FAvant);
    const std::unique_ptr<TSchema> modele = LireModele(AONF);
    DecalerFoliosVersLeHaut(FAvant);
    auto f = std::make_unique<TFolio>(AONF.Nom.Valeur, AONF.Numero, FAvant, 0);
    // The new sheet is configured while still outside the list, so FolioActif cannot be it.
    // Template objects copied here land on a sheet number whose objects have already moved up.
    ConfigurerFolio(*f, AONF, modele.get());
    // The order is fixed at the insertion index once configuration is done; then the list takes
    // ownership at that index.
    f->SetOrdre(FAvant);
    ListFo.Insert(FAvant, f.release());
}

void TSchema::InsererUnFolioApres(int FApres, TOptionNouveauFolio& AONF)
{
    // Inserting after FApres is inserting before FApres + 1, so FApres equal to the last index
    // appends.
    InsererUnFolioAvant(FApres + 1, AONF);
}

void TSchema::ConfigurerFolioSelonONF(TFolio& AFolio, TOptionNouveauFolio& AONF)
{
    // Reconfigures an existing sheet; the template, if chosen, is read before the sheet is
    // touched.
    const std::unique_ptr<TSchema> modele = LireModele(AONF);
    ConfigurerFolio(AFolio, AONF, modele.get());
}

void TSchema::ConfigurerFolio(TFolio& AFolio, TOptionNouveauFolio& AONF, const TSchema* AModele)
{
    // The order is kept at entry: each Assign from another sheet below is followed by
    // SetOrdre(ordre), so the sheet keeps its own place.
    const int ordre = AFolio.Ordre();
    switch (AONF.Choix) {
    // A blank sheet takes orientation and format from the options; page size, work area and frame
    // are then computed in that order.
    case onf_Vierge:
        AFolio.Orientation = AONF.Vierge.Orientation;
        AFolio.DimFormat = AONF.Vierge.DimFormat;
        AFolio.AffecterDimPage();
        AFolio.CalculerDimTravail();
        AFolio.CalculerCadreRepere();
        break;
    case onf_Visible: {
        const TFolio* source = FolioActif();
        // A first sheet has no visible sheet but itself to copy.
        if (!source || source == &AFolio)
            break;
        // The layout option copies the whole source sheet, then puts back the new sheet's order,
        // number and name. The title block and frame options apply independently of it.
        if (AONF.Visible.MiseEnPage) {
            AFolio.Assign(*source);
            AFolio.SetOrdre(ordre);
            AFolio.Numero = AONF.Numero;
            AFolio.Nom = AONF.Nom.Valeur;
        }
        if (AONF.Visible.Cartouche)
            AFolio.CopierCartouche_Un(*source, AFolio.Ordre());
        if (AONF.Visible.CadreRepere)
            AFolio.CopierCadreRepere(*source);
        break;
    }
    case onf_Modele: {
        if (!AModele)
            break;
        // An index the template does not accept falls back to its first sheet: FolioActif 3 in a
        // two-sheet template reads sheet 0.
        const int indice = AModele->FolioValide(AONF.Modele.FolioActif) ? AONF.Modele.FolioActif : 0;
        const TFolio* source = AModele->GetFolio(indice);
        if (source) {
            AFolio.Assign(*source);
            AFolio.SetOrdre(ordre);
            AFolio.CopierCartouche_Un(*source, AFolio.Ordre());
            AFolio.CopierCadreRepere(*source);
            if (AModele->ListFo.Count() > 1) {
                const QString cr = QStringLiteral("\r");
                AfficherMessageDlg(QStringLiteral("Le modèle choisi comporte plus d'une feuille.") + cr
                                       + QStringLiteral("( ") + AModele->FileName + QStringLiteral(" )") + cr + cr
                                       + QStringLiteral(
                                           "Seule la feuille sélectionnée de ce modèle sera prise en compte")
                                       + QStringLiteral(".") + cr + cr + QStringLiteral("Feuille sélectionnée")
                                       + QStringLiteral(": ") + AModele->TexteFolioPublic(indice),
                                   mtInformation, mbOK, 0);
            }
            // The template sheet's objects are copied into this document onto the sheet's own
            // order.
            CopierFolio(*AModele, *this, indice, AFolio.Ordre());
        } else {
            // A template without any sheet gives the page of a new sheet.
            AFolio.CalculerCadreRepere();
        }
        // Number and name are set in both branches, after any Assign that would have replaced
        // them.
        AFolio.Numero = AONF.Numero;
        AFolio.Nom = AONF.Nom.Valeur;
        break;
    }
    }
}

// ---- moving, copying and deleting the objects of sheets -----------------------

void TSchema::ChangerDeFolio(int Fold, int FNew)
{
    PourChaqueListeSurFeuille([&](const auto& d) { d.Dans(*this).ChangerDeFolio(Fold, FNew); });
}

void TSchema::DupliquerUnFolio(int FSource, int FCible)
{
    // Copying a sheet onto itself would only double its objects, so that case is refused.
    if (FSource == FCible)
        return;
    CopierFolio(*this, *this, FSource, FCible);
}

void TSchema::DupliquerUnFolio(const TSchema& SchSource, int FSource, int FCible, QStringList* /*SLInfo*/)
{
    CopierFolio(SchSource, *this, FSource, FCible);
}

void TSchema::DupliquerTout(int FSource, const TSetFolio& FCible)
{
    // The walk is inclusive up to FolioMaxParcouru. If FSource is in the set, its own turn is
    // skipped by the equality check in DupliquerUnFolio.
    for (int i = 0; i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, FCible))
            DupliquerUnFolio(FSource, i);
}

void TSchema::EffacerUnFolio(int FSource)
{
    PourChaqueListeSurFeuille([&](const auto& d) { d.Dans(*this).EffacerFolio(FSource); });
}

void TSchema::SupprimerUnFolio(int Fo)
{
    // Order matters: the objects of the sheet are erased first, then the sheet is freed, then
    // later sheets shift. Shifting first would mix the next sheet's objects into the erased one.
    if (!FolioValide(Fo))
        throw EListError(Fo);
    EffacerUnFolio(Fo);
    ListFo.FreeDelete(Fo);
    // The objects of the sheets that followed move down by one with them.
    DecalerObjets(Fo + 1, ListFo.Count(), -1);
    for (int k = Fo; k < ListFo.Count(); ++k)
        if (TFolio* f = ListFo.Folio(k))
            f->SetOrdre(k);
}

void TSchema::ActualiserNumeroFolio()
{
    ListFo.InitNumeroFolio();
}

// ---- extraction by sheet ------------------------------------------------------

void TSchema::GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                               TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0,
                               TListObjet& LFo0, TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0,
                               const TSetFolio& ASetFolio) const
{
    // The targets in the order of the table, sheets excepted (LFo0 receives
    // the images).
    TListObjet* const cibles[] = {&LS0,  &LF0,   &LJ0,   &LL0,   &LE0,  &LT0, &LZt0,
                                  &LZn0, &LDst0, &LDat0, &LDcb0, &LFo0, &LWe0};
    // One target per list walked, the sheet list excepted. The targets are indexed in visit order,
    // so this array must follow the table order. Note that LZt0 and LZn0 come before LDst0 here,
    // unlike in the parameter list.
    static_assert(std::size(cibles) == NbListesSch - 1);
    int i = 0;
    PourChaqueListeSurFeuille([&](const auto& d) { d.Dans(*this).GarderSelonFolio(*cibles[i++], ASetFolio); });
}

void TSchema::GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                               TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0,
                               TListObjet& LFo0, TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0, int Fe) const
{
    // A set holding only sheet Fe, then the same filtering as above.
    TSetFolio s;
    InitSetFolio(Fe, s);
    GarderSelonFolio(LS0, LF0, LJ0, LL0, LE0, LT0, LDst0, LDat0, LDcb0, LFo0, LZt0, LZn0, LWe0, s);
}

void TSchema::GarderSelonFolio(TRecordListSch& ARLS, int Fe) const
{
    TSetFolio s;
    InitSetFolio(Fe, s);
    // The same descriptor selects the source list in this document and the target list in ARLS.
    PourChaqueListeSurFeuille([&](const auto& d) { d.Dans(*this).GarderSelonFolio(d.Dans(ARLS), s); });
}

void TSchema::GarderNetSelonFeuille(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                                    TListObjet& LW0, const TSetFolio& SetF) const
{
    // Only these six lists are filtered; the other lists of the document are not read.
    ListS.GarderSelonFolio(LS0, SetF);
    ListF.GarderSelonFolio(LF0, SetF);
    ListJ.GarderSelonFolio(LJ0, SetF);
    ListLa.GarderSelonFolio(LL0, SetF);
    ListE.GarderSelonFolio(LE0, SetF);
    ListWc.GarderSelonFolio(LW0, SetF);
}

// ---- rotation -----------------------------------------------------------------

void TSchema::Tourner(TPoint Paxe, int Angle)
{
    // Every object list is turned about Paxe first. Each symbol's field is placed again
    // afterwards, once all the lists have been turned.
    PourChaqueListeObjets([&](const auto& d) { d.Dans(*this).Tourner(Paxe, Angle); });
    for (int i = 0; i < ListS.Count(); ++i)
        if (TSymbole* s = ListS.GetSymbole(i))
            s->PlacerChampSousChamp1(false);
}

// ---- sheet texts --------------------------------------------------------------

QString TSchema::TexteFolio(int AFolio, int ACode) const
{
    switch (ACode) {
    case 1:
        // Shown numbers are one-based: index 0 gives "Feuille 1". The 1LL makes the addition
        // 64-bit, so INT_MAX cannot overflow.
        return QStringLiteral("Feuille ") + QString::number(AFolio + 1LL);
    case 2:
        return QStringLiteral("Feuille: ") + QString::number(AFolio + 1LL);
    default:
        return QString();
    }
}

QString TSchema::TexteFolioVisible(int ACode)
{
    const TFolio* f = FolioActif();
    if (!f)
        return QString();
    // With active index 2 of 5 sheets, code 0 gives "3/5 - " followed by the sheet name, and code
    // 1 gives "3/5".
    const QString position = QString::number(Dive.FActif + 1) + QStringLiteral("/") + QString::number(ListFo.Count());
    switch (ACode) {
    case 0:
        return position + QStringLiteral(" ") + QStringLiteral("-") + QStringLiteral(" ") + f->Nom;
    case 1:
        return position;
    default:
        return QString();
    }
}

QString TSchema::TexteFolioPublic(int AFolio) const
{
    return QString::number(AFolio + 1LL) + QStringLiteral(" - ") + ListFo.NomFolio(AFolio);
}

QString TSchema::NumeroFolio(int AFolio) const
{
    return FolioValide(AFolio) ? QString::number(AFolio + 1) : QStringLiteral("Erreur");
}

QString TSchema::NouveauNumeroFolio() const
{
    return EntierDeuxChiffres(ListFo.Count() + 1);
}

QString TSchema::TexteSetFolio(const TSetFolio& ASetF, int ACode, int ANbFolio) const
{
    // Joins the one-based numbers of the sheets in the set, then trims trailing separator
    // characters. Sheets 0 and 2 with ", " give "1, 3, " and then "1, 3".
    auto numeros = [&](const QString& separateur) {
        QString t;
        for (int i = 0; i <= FolioMaxParcouru; ++i)
            if (FolioDansSet(i, ASetF))
                t += NumeroFolio(i) + separateur;
        if (t.size() >= 2)
            t = SupprimerFinJeuCaracteres(t, QStringLiteral(" +,."));
        return t;
    };
    // Adds a final point only when some number was written, as in "1, 3.".
    auto avecPoint = [&] {
        QString t = numeros(QStringLiteral(", "));
        if (t.size() >= 2)
            t += u'.';
        return t;
    };
    const int n = NbFolioDansSet(ASetF);
    // With 2 of 6 sheets selected this gives "2/6  |  Feuilles 1+3". Because the count test comes
    // first, a 3-sheet document with all three selected lists them rather than saying "Toutes".
    auto code2 = [&] {
        QString t = QString::number(n) + QStringLiteral("/") + QString::number(ANbFolio) + QStringLiteral("  |  ");
        if (n == 0)
            t += QStringLiteral("Aucune");
        else if (n == 1)
            t += QStringLiteral("Feuille") + QStringLiteral(" ") + numeros(QStringLiteral("+"));
        else if (n <= 4)
            t += QStringLiteral("Feuille") + QStringLiteral("s") + QStringLiteral(" ") + numeros(QStringLiteral("+"));
        else if (n == ANbFolio)
            t += QStringLiteral("Toutes");
        else
            t += QStringLiteral("[") + QStringLiteral("Sélection") + QStringLiteral("]");
        return t;
    };
    switch (ACode) {
    case 0:
        return avecPoint();
    case 1:
        // Code 1 names the empty and complete sets in words and lists the others.
        if (n == 0)
            return QStringLiteral("[Aucune]");
        if (n == ANbFolio)
            return QStringLiteral("Toutes");
        return avecPoint();
    case 2:
        return code2();
    case 3:
        return Pluriel(QStringLiteral("Visible"), n) + QStringLiteral(": ") + code2();
    case 4:
        return Pluriel(QStringLiteral("Sélectionnée"), n) + QStringLiteral(": ") + code2();
    case 5:
        return numeros(QStringLiteral(", "));
    default:
        return QString();
    }
}

void TSchema::RemplirComboBoxFolio(QStringList& AItems, bool SetActif, int& ASelection) const
{
    // Items are appended after any already present, so the selection is offset by the earlier
    // size.
    const int debut = int(AItems.size());
    for (int i = 0; i < ListFo.Count(); ++i)
        if (const TFolio* f = ListFo.Folio(i))
            AItems.append(::TexteFolio(f->Ordre(), 0) + QStringLiteral(" - ") + f->Nom);
    if (SetActif)
        ASelection = debut + Dive.FActif;
}

// ---- title-block fields -------------------------------------------------------

QString TSchema::TexteChampDyn(const TTexte& T, int CodeChamp, int AFolio) const
{
    const QDateTime maintenant = MaintenantProgramme();
    const int numero = AFolio + 1;
    const int nb = ListFo.Count();
    // Codes 0 to 2 give the one-based sheet number, and 3 to 5 the sheet count, in plain,
    // two-digit and three-digit forms.
    switch (CodeChamp) {
    case 0:
        return QString::number(numero);
    case 1:
        return EntierDeuxChiffres(numero);
    case 2:
        return EntierTroisChiffres(numero);
    case 3:
        return QString::number(nb);
    case 4:
        return EntierDeuxChiffres(nb);
    case 5:
        return EntierTroisChiffres(nb);
    // A field naming a sheet the document does not have says so.
    case 6:
        return ListFo.NomFolio(AFolio);
    case 7:
        // Codes 7 to 10 format the program's current date and time, read once at entry.
        return maintenant.date().toString(QStringLiteral("dd/MM/yyyy"));
    case 8:
        return maintenant.date().toString(QStringLiteral("MM/yyyy"));
    case 9:
        return maintenant.date().toString(QStringLiteral("yyyy"));
    case 10:
        return maintenant.time().toString(QStringLiteral("HH'h'mm"));
    case 11:
        return FileName;
    case 12:
        return NomFichierSeul(FileName);
    case 13:
        return NomSansExtension(NomFichierSeul(FileName));
    case 14:
    case 15:
    case 16:
        // These codes return the text the field already holds; TexteChampStat computes date values
        // for the same codes.
        return T.Text[0];
    case 17:
        // Code 17 formats the document's counter through TexteDuree.
        return TexteDuree(Compteur.Compteur);
    case 18:
    case 19:
    case 20:
        return T.Text[0];
    default:
        // Any unknown code gives the software's name.
        return NomLogiciel(TSoft::DV);
    }
}

QString TSchema::TexteChampStat(int CodeChamp)
{
    // Codes 14 and 18 give the full date, 15 and 19 month and year, 16 and 20 the year; anything
    // else gives the software's name.
    const QDate aujourdhui = MaintenantProgramme().date();
    switch (CodeChamp) {
    case 14:
    case 18:
        return aujourdhui.toString(QStringLiteral("dd/MM/yyyy"));
    case 15:
    case 19:
        return aujourdhui.toString(QStringLiteral("MM/yyyy"));
    case 16:
    case 20:
        return aujourdhui.toString(QStringLiteral("yyyy"));
    default:
        return NomLogiciel(TSoft::DV);
    }
}
