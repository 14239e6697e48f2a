/*
 * Implements the schematic document's miscellany and transfer parameters (their file lines, reads
 * and copies), the per-sheet record of lists, and the document-wide operations: sheet access, the
 * active sheet's extent and scaling, symbol colours and fonts, image links and the image check,
 * and the refresh of field texts. Operations that concern every list walk the descriptors of
 * PourChaqueListeSch or PourChaqueListeObjets rather than naming the fourteen lists. Each read
 * converts every field into locals before it assigns anything. The loops over lists skip null
 * entries.
 */
#include "schematic/schema.h"

#include "foundation/champs.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/quandlibre.h"
#include "model/champsligne.h"
#include "schematic/listesschema.h"
#include "schematic/symbole.h"

#include <algorithm>
#include <climits>
#include <type_traits>

// ---- TSchDiv ------------------------------------------------------------------

TSchDiv::TSchDiv() : Version(VersionLogiciel)
{
}

QString TSchDiv::EcrireFichier() const
{
    // Lire reads these three fields back in the same order: origin X, origin Y, active sheet.
    return PointEnTexte(Origine) + ChampEntier(FActif);
}

void TSchDiv::Lire(const QString& s)
{
    // Every field converts before the first assignment, so an exception from Entier leaves Origine
    // and FActif unchanged.
    const TListeChamps c = ChampsLigne(s);
    const TPoint origine{c.Entier(0), c.Entier(1)};
    const int actif = c.Entier(2);
    Origine = origine;
    FActif = actif;
}

void TSchDiv::DupliquerDans(TSchDiv& Cible) const
{
    Cible.Origine = Origine;
    Cible.FActif = FActif;
    // The whole Version is copied, so the copy keeps the version read from the file rather than
    // the running program's.
    Cible.Version = Version;
}

// ---- TPTransfert --------------------------------------------------------------

TPTransfert::TPTransfert()
{
    // SetF starts as the set InitSetFolio builds from sheet 0, which agrees with FActif 0.
    InitSetFolio(0, SetF);
}

QString TPTransfert::EcrireFichier() const
{
    // The trailing 0 keeps the line five fields wide; LireFichier never reads that fifth field.
    return ChampBool(FUnique) + ChampBool(EmpCMS) + ChampBool(VerifOK) + ChampEntier(FActif) + ChampEntier(0);
}

QString TPTransfert::EcrirefichierSet() const
{
    return SetFolioVersTexte(SetF);
}

void TPTransfert::LireFichier(const QString& LigneFichier)
{
    // The four values are converted into locals first, so a conversion error leaves the parameters
    // as they were.
    const TListeChamps c = ChampsLigne(LigneFichier);
    const bool unique = c.Booleen(0);
    const bool empCMS = c.Booleen(1);
    const bool verifOK = c.Booleen(2);
    const int actif = c.Entier(3);
    FUnique = unique;
    EmpCMS = empCMS;
    VerifOK = verifOK;
    FActif = actif;
}

void TPTransfert::LireFichierSet(const QString& LigneFichier)
{
    // The set is built in a local, so SetF keeps its value when TexteVersSetFolio throws.
    TSetFolio s;
    TexteVersSetFolio(LigneFichier, s);
    SetF = s;
}

void TPTransfert::DupliquerDans(TPTransfert& Cible) const
{
    Cible.FUnique = FUnique;
    Cible.EmpCMS = EmpCMS;
    Cible.VerifOK = VerifOK;
    Cible.FActif = FActif;
    Cible.SetF = SetF;
}

QString TPTransfert::TexteInfo() const
{
    if (FUnique)
        return QStringLiteral("Feuille concernée: ") + ::TexteFolio(FActif, 0);
    return QStringLiteral("Feuille(s) concernée(s): ") + ::TexteSetFolio(SetF, 0, 0);
}

TSetFolio TPTransfert::SetFolioConcerne(int ANbFolio) const
{
    TSetFolio set;
    if (FUnique) {
        // A sheet index read from a file that no set can hold keeps nothing.
        if (FActif >= 0 && FActif < 8192)
            InitSetFolio(FActif, set);
        return set;
    }
    // The loop is bounded by both the document's sheet count and FolioMaxParcouru. For example,
    // with ANbFolio 5 and FolioMaxParcouru at least 4, SetF {1, 3, 7} gives {1, 3}.
    const int n = std::min(ANbFolio, FolioMaxParcouru + 1);
    for (int i = 0; i < n; ++i)
        if (FolioDansSet(i, SetF))
            AjouterFolioAuSet(i, set);
    return set;
}

QString TPTransfert::TexteInfo(int ANbFolio) const
{
    // The single-sheet case goes through TexteInfo(), which names FActif as stored even when
    // SetFolioConcerne would give an empty set for it.
    if (FUnique)
        return TexteInfo();
    // Unlike TexteInfo(), only the members that are sheets of the document are named.
    return QStringLiteral("Feuille(s) concernée(s): ") + ::TexteSetFolio(SetFolioConcerne(ANbFolio), 0, 0);
}

QString TPTransfert::TexteInfoSup() const
{
    return (EmpCMS ? QStringLiteral("Utilisation Emp. CMS, ") : QStringLiteral("Utilisation Emp. classique, "))
           + (VerifOK ? QStringLiteral("VRE OK") : QStringLiteral("VRE non OK"));
}

// ---- TRecordListSch -----------------------------------------------------------

void CreerRecordListSch(TRecordListSch& ARecord)
{
    // For each descriptor, TListe is the list's type and Dans names the record's list, so each
    // list is replaced by a new list of its own type.
    PourChaqueListeSch([&](const auto& d) {
        using L = typename std::remove_cvref_t<decltype(d)>::TListe;
        d.Dans(ARecord) = L();
    });
}

// ---- TSchema: life and copies -------------------------------------------------

TSchema::TSchema() = default;

// The lists free their objects.
TSchema::~TSchema() = default;

void TSchema::DupliquerDans(TSchema& Cible) const
{
    // Each list appends deep copies into Cible's matching list. Dive and ParamT then overwrite
    // Cible's own values.
    PourChaqueListeSch([&](const auto& d) { d.Dans(*this).Dupliquer(d.Dans(Cible)); });
    Dive.DupliquerDans(Cible.Dive);
    ParamT.DupliquerDans(Cible.ParamT);
    Cible.FileName = FileName;
    Cible.Compteur = Compteur;
}

// ---- sheet access -------------------------------------------------------------

TFolio* TSchema::GetFolio(int Index) const
{
    // FolioValide guards the call, so ListFo.Folio never receives an index outside the list.
    return FolioValide(Index) ? ListFo.Folio(Index) : nullptr;
}

TFolio* TSchema::FolioActif()
{
    // An empty document returns before the repair below, so its FActif is left untouched.
    if (ListFo.IsVide())
        return nullptr;
    // A negative index (a damaged file) is repaired like one past the end.
    if (Dive.FActif < 0 || Dive.FActif >= ListFo.Count())
        Dive.FActif = 0;
    // For example, with 3 sheets and FActif 5, FActif is stored as 0 and sheet 0 is returned;
    // storing the repair is why this method is not const.
    return ListFo.Folio(Dive.FActif);
}

bool TSchema::FolioVide(int AFolio) const
{
    bool vide = true;
    // Once vide is false, the && stops calling NombreObjet for the remaining lists.
    PourChaqueListeObjets([&](const auto& d) { vide = vide && d.Dans(*this).NombreObjet(AFolio) == 0; });
    return vide;
}

bool TSchema::FolioMemeMiseEnPage(const TSetFolio& ASetFolio) const
{
    // When the lowest member is no sheet of the document, premier is null, every member is
    // skipped, and the result is true.
    const TFolio* premier = GetFolio(PremierFolioDuSet(ASetFolio));
    // Only indexes 0 to NbFolioMax - 1 are tested, whatever the sheet count; GetFolio then drops
    // the ones that are not sheets.
    for (int i = 0; i < NbFolioMax; ++i) {
        if (!FolioDansSet(i, ASetFolio))
            continue;
        const TFolio* f = GetFolio(i);
        // A member that is no sheet of the document has no page to compare.
        if (!f || !premier)
            continue;
        if (f->DimFormat != premier->DimFormat || f->Orientation != premier->Orientation)
            return false;
    }
    return true;
}

void TSchema::CalculerDimFolio()
{
    // Each sheet recomputes its own working size; the document keeps no size of its own.
    for (int i = 0; i < ListFo.Count(); ++i)
        if (TFolio* f = ListFo.Folio(i))
            f->CalculerDimTravail();
}

void TSchema::CalculerCadreRepere()
{
    for (int i = 0; i < ListFo.Count(); ++i)
        if (TFolio* f = ListFo.Folio(i))
            f->CalculerCadreRepere();
}

// ---- whole-document operations ------------------------------------------------

namespace {

/// The objects of a list lying on one sheet, in list order.
template <class T, class Liste, class F>
void PourChaqueSurFolio(const Liste& liste, int folio, F f)
{
    // T is the type the caller casts each entry to. Null entries and objects on other sheets are
    // skipped.
    for (int i = 0; i < liste.Count(); ++i) {
        T* o = liste.template Objet<T>(i);
        if (o && o->GetFolio() == folio)
            f(*o);
    }
}

// Widens the box to hold both corner points of an object given by two points, such as a wire or a
// drawing.
void Elargir(TTaille& T, TPoint A1, TPoint A2)
{
    T.Xmin = std::min({T.Xmin, A1.X, A2.X});
    T.Xmax = std::max({T.Xmax, A1.X, A2.X});
    T.Ymin = std::min({T.Ymin, A1.Y, A2.Y});
    T.Ymax = std::max({T.Ymax, A1.Y, A2.Y});
}

// T is passed as both input and output of the union.
void Ajouter(TTaille& T, const TTaille& B)
{
    UnionTaille(T, B, T);
}

}  // namespace

bool TSchema::CalculerTaille(TTaille& T, bool IgnorerD) const
{
    // The box starts inverted, so the first object's bounds replace it. A sheet with nothing on it
    // keeps these bounds, and the check below then returns false.
    T = TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    const int fa = Dive.FActif;
    PourChaqueSurFolio<TSymbole>(ListS, fa, [&](const TSymbole& s) {
        TTaille b;
        s.CalculerTaille(b, true);
        Ajouter(T, b);
    });
    PourChaqueSurFolio<TFilBus>(ListF, fa, [&](const TFilBus& f) { Elargir(T, f.A1, f.A2); });
    if (!IgnorerD) {
        PourChaqueSurFolio<TTexte>(ListT, fa, [&](const TTexte& t) {
            TTaille b;
            t.CalculerTaille(b);
            Ajouter(T, b);
        });
        PourChaqueSurFolio<TZoneTexte>(ListZt, fa, [&](const TZoneTexte& z) {
            TTaille b;
            z.CalculerTaille(b);
            Ajouter(T, b);
        });
        PourChaqueSurFolio<TZoneTexte>(ListZn, fa, [&](const TZoneTexte& z) {
            TTaille b;
            z.CalculerTaille(b);
            Ajouter(T, b);
        });
        PourChaqueSurFolio<TDessinDsT>(ListDst, fa, [&](const TDessinDsT& d) { Elargir(T, d.A1, d.A2); });
        PourChaqueSurFolio<TDessinDaT>(ListDat, fa, [&](const TDessinDaT& d) { Elargir(T, d.A1, d.A2); });
        PourChaqueSurFolio<TDessinCourbe>(ListDcb, fa, [&](const TDessinCourbe& c) {
            TTaille b;
            c.CalculerTaille(b);
            Ajouter(T, b);
        });
    }
    // For example, an object at X = -50 makes Xmin -50, which is outside 0..limite, so the result
    // is false. T still holds the bounds either way.
    constexpr int limite = INT_MAX / 2;
    auto dans = [](int v) { return v >= 0 && v <= limite; };
    return dans(T.Xmin) && dans(T.Ymin) && dans(T.Xmax) && dans(T.Ymax);
}

void TSchema::Agrandir(double Coef, bool Plus, TDirHV ADirHV)
{
    const int fa = Dive.FActif;
    // Images keep their size.
    PourChaqueListeObjets([&](const auto& d) {
        using T = typename std::remove_cvref_t<decltype(d)>::TObjet;
        // Lists whose object type does not derive from TAvecFolio are dropped at compile time,
        // because both the sheet filter and Agrandir are reached through that base.
        if constexpr (std::is_base_of_v<TAvecFolio, T>)
            PourChaqueSurFolio<TAvecFolio>(d.Dans(*this), fa, [&](TAvecFolio& o) { o.Agrandir(Coef, Plus, ADirHV); });
    });
}

void TSchema::ModifierColorSymbole(TColor ANewColor)
{
    // Every symbol of every sheet is recoloured, not only those on the active sheet.
    for (int i = 0; i < ListS.Count(); ++i)
        if (TSymbole* s = ListS.GetSymbole(i))
            s->ModifierColor(ANewColor, false);
}

void TSchema::ModifierPoliceAncienNomTavernoy()
{
    for (int i = 0; i < ListS.Count(); ++i)
        if (TSymbole* s = ListS.GetSymbole(i))
            s->ModifierPoliceAncienNomTavernoy();
}

void TSchema::ListeImage(QStringList& SLResult) const
{
    ListFo.ListeImage(SLResult);
    ListLo.ListeImage(SLResult);
}

void TSchema::ModifierLien(const QString& OldFileName, const QString& NewFileName, TListLogoDV& LResultI,
                           TListSym& LResultS)
{
    // Symbols report their changes in LResultS. The sheet images and each sheet's title-block
    // images report in LResultI.
    ListS.ModifierLien(OldFileName, NewFileName, LResultS);
    ListLo.ModifierLien(OldFileName, NewFileName, LResultI);
    for (int i = 0; i < ListFo.Count(); ++i)
        if (TFolio* f = ListFo.Folio(i))
            f->LCartoucheLog.ModifierLien(OldFileName, NewFileName, LResultI);
}

int TSchema::NbImageValide() const
{
    return ListFo.NbImageValide() + ListLo.NbImageValide();
}

namespace {

/// The report of the image check: its page in the journal, and a box when
/// images are missing.
void RapportFichiersImages(const QString& AFichier, const QStringList& ALignes, const QStringList& AAbsents,
                           int AEchecs)
{
    const QString operation = QStringLiteral("Vérification de la présence des fichiers images");
    // The journal is emptied first, so each check replaces the previous report.
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, AFichier, operation);
    Journal.Titre(operation, AFichier);

    constexpr TColor vert = 0x008000;
    constexpr TColor rouge = 0x0000FF;
    constexpr TColor noir = 0x000000;
    // With no failure, only the success line is written and TerminerFin receives false; the
    // warning box and true come only with failures.
    if (AEchecs == 0) {
        Journal.Texte(QStringLiteral("Tous les fichiers images sont présents"), vert, fsBold);
        Journal.TerminerFin(false);
        return;
    }
    // Lines holding "Fichier non trouvé" are shown in red bold; the others in plain black.
    for (const QString& l : ALignes) {
        if (l.contains(QStringLiteral("Fichier non trouvé")))
            Journal.Texte(l, rouge, fsBold);
        else
            Journal.Texte(l, noir, 0);
    }
    if (!AAbsents.isEmpty()) {
        Journal.SousTitre(QStringLiteral("Synthèse: Liste des fichiers images absents"), QString());
        Journal.Texte(QStringLiteral("Liste des fichiers images absents ( ") + QString::number(AAbsents.size())
                          + QStringLiteral(" )") + QStringLiteral(" ") + QStringLiteral(": "),
                      noir, fsBold);
        for (const QString& a : AAbsents)
            Journal.Texte(a, noir, 0);
    }
    // "\r" separates the lines of the box text.
    const QString cr = QStringLiteral("\r");
    AfficherMessageDlg(QStringLiteral("Nombre de fichiers images introuvables: ") + QString::number(AEchecs) + cr
                           + QStringLiteral("Consulter le Journal pour plus de détails.") + cr + cr
                           + QStringLiteral("Rappel : Les fichiers images ne sont pas inclus dans le schéma,") + cr
                           + QStringLiteral("et doivent donc être dans le même dossier que le schéma."),
                       mtWarning, mbOK, 0);
    Journal.TerminerFin(true);
}

}  // namespace

void TSchema::VerifierFichierImage(const QObject* AContexte)
{
    QStringList lignes;
    QStringList absents;
    // Failures add up across the sheet images (no prefix) and each sheet's title block (prefix
    // "Cartouche: "), all written into the same two lists.
    int echecs = ListLo.VerifierFichierImage(FileName, QString(), &lignes, &absents);
    for (int i = 0; i < ListFo.Count(); ++i)
        if (TFolio* f = ListFo.Folio(i))
            echecs += f->LCartoucheLog.VerifierFichierImage(FileName, QStringLiteral("Cartouche: "), &lignes, &absents);

    // A report the journal shows stays until the user closes it: with every
    // image there, nothing is added to it; the missing ones are told, box
    // and page together, once it is closed.
    if (JournalOccupe()) {
        // The deferred report captures copies of the file name, the lines, the missing list and
        // the count, so it does not read the document or these locals when it runs.
        if (echecs > 0)
            AnnoncerQuandLibre(AContexte, TGenreRapport::Journal, [fichier = FileName, lignes, absents, echecs] {
                RapportFichiersImages(fichier, lignes, absents, echecs);
            });
        return;
    }
    RapportFichiersImages(FileName, lignes, absents, echecs);
}

void TSchema::VerifierParamTransfert()
{
    // Only a document of exactly one sheet is changed; other documents keep their transfer
    // settings.
    if (ListFo.Count() != 1)
        return;
    ParamT.FUnique = true;
    InitSetFolio(0, ParamT.SetF);
}

void TSchema::ActualiserTexteChamp()
{
    // A text with IndexChamp -1 is a plain text and keeps its content. A field text is computed
    // for the sheet it lies on.
    for (int i = 0; i < ListT.Count(); ++i) {
        TTexte* t = ListT.Texte(i);
        if (t && t->IndexChamp != -1)
            t->Text[0] = TexteChampDyn(*t, t->IndexChamp, t->GetFolio());
    }
    for (int f = 0; f < ListFo.Count(); ++f) {
        TFolio* folio = ListFo.Folio(f);
        if (!folio)
            continue;
        // Title-block texts take the index f of the sheet that owns the block.
        for (int i = 0; i < folio->LCartoucheTex.Count(); ++i) {
            TTexte* t = folio->LCartoucheTex.Objet<TTexte>(i);
            if (t && t->IndexChamp != -1)
                t->Text[0] = TexteChampDyn(*t, t->IndexChamp, f);
        }
    }
}

void TSchema::ActualiserTexteChampActualisable()
{
    for (int i = 0; i < ListT.Count(); ++i) {
        TTexte* t = ListT.Texte(i);
        // Only the sheets' texts in ListT are refreshed; the title-block texts in LCartoucheTex
        // keep their dates. TexteChampStat needs no sheet.
        if (t && (t->IndexChamp == 18 || t->IndexChamp == 19 || t->IndexChamp == 20))
            t->Text[0] = TexteChampStat(t->IndexChamp);
    }
}
