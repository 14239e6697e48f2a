/*
 * Handles cross references between a master symbol and the slave symbols that depend on it,
 * possibly on other folios. TParamRefCroise holds a symbol's role (none, master, slave), its ID,
 * its master's ID and folio, and the layout of its table. TRefCroise is one slave entry of a
 * master: the slave's folder and file, a free flag, the slave's data and owned copies of its
 * contacts; TListRefCroise holds these entries and counts, sorts and searches them.
 * CheminFichierEsclave builds a slave file path under a root, and ActualiserRefCPourInfo refreshes
 * each entry from its file through a reader the caller supplies.
 */
#include "schematic/refcroise.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/textes.h"
#include "model/champsligne.h"
#include "model/ctrstring.h"
#include "model/setfolio.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

QString TexteNatRefCroise(TNatRefCroise ANature)
{
    switch (ANature) {
    case nNone:
        return QStringLiteral("Aucune");
    case nMaitre:
        return QStringLiteral("Maître");
    case nEsclave:
        return QStringLiteral("Esclave");
    }
    // An ordinal outside the three named values gives the empty text.
    return QString();
}

// ---- TParamRefCroise ---------------------------------------------------------------

void TParamRefCroise::InitComplet()
{
    // Starts from the link reset, so ID -1, nature nNone and nbX 5 hold before the table's
    // position, shown items, texts, font and line are set.
    InitSupLien();
    Tableau.Pos = TPoint(1200, 400);
    Tableau.AffP = TSetAffPosition();
    Tableau.AffP.Inclure(rFo);
    Tableau.AffP.Inclure(rHo);
    Tableau.AffP.Inclure(rPa);
    Tableau.NO = QStringLiteral("NO");
    Tableau.NC = QStringLiteral("NC");
    Tableau.Police = PoliceDefaut;
    Tableau.Police.Haut = 200;
    Tableau.Trait.ColorT = clBlack;
    Tableau.Trait.Width = 10;
    Tableau.Trait.StyleL = pSolid;
    Affichage = aCroix;
    TypNoNc = pNone;
    TypCta = 0;
    Contact = TContactRefCroise();
}

void TParamRefCroise::InitSupLien()
{
    ID = -1;
    Nature = nNone;
    Maitre = TMaitreRefCroise();
    Tableau.nbX = 5;
    // nbX returns to 5, the value AffecterNbX gives when rBo is not shown.
    Tableau.nbY = 0;
}

bool TParamRefCroise::LiaisonMaitreEsclave(const TParamRefCroise& S) const
{
    // The link holds in either direction: the slave's Maitre.ID must equal the master's own ID.
    return (IsMaitre() && S.IsEsclave() && S.Maitre.ID == ID) || (IsEsclave() && S.IsMaitre() && Maitre.ID == S.ID);
}

namespace {

int CleGroupe(const TParamRefCroise& r)
{
    // A master's key is its own ID and a slave's is its master's ID, so a master and its slaves,
    // or two slaves of one master, share a key.
    return r.IsMaitre() ? r.ID : r.Maitre.ID;
}

}  // namespace

bool TParamRefCroise::LiaisonMemeRefCroise(const TParamRefCroise& S) const
{
    return IsMaitreOrEsclave() && S.IsMaitreOrEsclave() && CleGroupe(*this) == CleGroupe(S);
}

bool TParamRefCroise::LiaisonMaitreValide(const TParamRefCroise& Se, QString& AInfo) const
{
    // Cleared first so that a true result leaves AInfo empty; the checks run in order and the
    // first failure gives the message.
    AInfo.clear();
    if (IsEsclave()) {
        AInfo = QStringLiteral("le symbole maître choisi est déjà esclave");
        return false;
    }
    if (Se.IsEsclave()) {
        AInfo = QStringLiteral("le symbole esclave choisi est déjà esclave");
        return false;
    }
    if (Se.IsMaitre()) {
        AInfo = QStringLiteral("le symbole esclave choisi est déjà maître");
        return false;
    }
    return true;
}

bool TParamRefCroise::MaitreSurFolio(const TSetFolio& ASetFolio) const
{
    // A folio read from a file may be any integer; the set holds 0 to 8191.
    if (Maitre.Folio < 0 || Maitre.Folio >= int(ASetFolio.Mots.size()) * 32)
        return false;
    // The bounds test above keeps FolioDansSet within Mots, at 32 folios per word.
    return FolioDansSet(Maitre.Folio, ASetFolio);
}

void TParamRefCroise::AffecterNbX()
{
    Tableau.nbX = Tableau.AffP.Contient(rBo) ? 7 : 5;
}

void TParamRefCroise::PositionnerRefC(int ACentreX, int AYmaxAvecBroche)
{
    // Y is AYmaxAvecBroche plus 400, summed through AddChk: 3000 gives 3400.
    Tableau.Pos = TPoint(ACentreX, AddChk(AYmaxAvecBroche, 400));
}

void TParamRefCroise::PlacerSousChamp(TPoint AChampPos, int AChampHaut)
{
    // Only the list display moves the table: a field at (500, 2000) of height 200 puts it at (500,
    // 2300).
    if (Affichage == aListe)
        Tableau.Pos = TPoint(AChampPos.X, AddChk(AddChk(AChampPos.Y, AChampHaut), 100));
}

void TParamRefCroise::ModifierPositionHRefC(TAffRefCroise AffRefCroise)
{
    if (Affichage == AffRefCroise)
        Tableau.Pos.X = AddChk(Tableau.Pos.X, 1000);
}

bool PathMaitre(const QString& ADossier)
{
    // Case-insensitive and anywhere in the folder name: "Relais --- M" matches.
    return ADossier.contains(QStringLiteral("--- m"), Qt::CaseInsensitive)
           || ADossier.contains(QStringLiteral("+++ m"), Qt::CaseInsensitive);
}

bool PathEsclave(const QString& ADossier)
{
    return ADossier.contains(QStringLiteral("--- x"), Qt::CaseInsensitive)
           || ADossier.contains(QStringLiteral("+++ x"), Qt::CaseInsensitive);
}

bool PathRefCroise(const QString& ADossier)
{
    return PathMaitre(ADossier) || PathEsclave(ADossier);
}

bool IsFuturMaitre(bool AIsPrisEnCompte, const TDossierFichier& AFichier)
{
    // A master candidate also needs AIsPrisEnCompte; the file-name test lowers the name first,
    // while the slave test below matches "contact" with case.
    return AIsPrisEnCompte
           && (PathMaitre(AFichier.Dossier) || AFichier.Fichier.toLower().contains(QStringLiteral("bobine")));
}

bool IsFuturEsclave(const TDossierFichier& AFichier)
{
    return PathEsclave(AFichier.Dossier) || AFichier.Fichier.contains(QStringLiteral("contact"));
}

// ---- TRefCroise ---------------------------------------------------------------------

TRefCroise::TRefCroise(const QString& LigneFichier)
{
    // Fields 0 to 8 are fixed, field 9 is the 0 that EcrireFichier writes, and contacts follow
    // from field 10 in groups of five.
    const TListeChamps f = ChampsLigne(LigneFichier);
    Fichier.Dossier = f[0];
    Fichier.Fichier = f[1];
    Libre = f.Booleen(2);
    Esclave.ID = f.Entier(3);
    Esclave.Folio = f.Entier(4);
    Esclave.Position = f[5];
    Esclave.TypNoNc = TPosRefCroise(f.Entier(6));
    Esclave.TypCta = f.Entier(7);
    Contacts.Plusieurs = f.Booleen(8);
    // Read whole before any is kept: a bad contact field leaves nothing to
    // free behind a half-built object.
    std::vector<std::unique_ptr<TContact>> lus;
    if (f.Count() > 10) {
        // An incomplete last group is dropped: 23 fields give (23 - 10) / 5 = 2 contacts, and
        // fields 20 to 22 go unread.
        const qsizetype n = (f.Count() - 10) / 5;
        for (qsizetype i = 0; i < n; ++i)
            lus.push_back(std::make_unique<TContact>(f, 10 + 5 * i));
    }
    for (auto& c : lus)
        Contacts.LCt.Add(c.release());
}

QString TRefCroise::EcrireFichier() const
{
    QString r = ChampTexteSur(Fichier.Dossier) + ChampTexteSur(Fichier.Fichier) + ChampBool(Libre)
                + ChampEntier(Esclave.ID) + ChampEntier(Esclave.Folio) + ChampTexteSur(Esclave.Position)
                + ChampEntier(Esclave.TypNoNc) + ChampEntier(Esclave.TypCta) + ChampBool(Contacts.Plusieurs)
                + ChampEntier(0);
    for (int i = 0; i < Contacts.LCt.Count(); ++i)
        if (const TContact* c = Contacts.LCt.Contact(i))
            r += c->EcrireFichier();
    return r;
}

TRefCroise* TRefCroise::Dupliquer() const
{
    // Held by unique_ptr so that a throw while copying the contacts frees the new entry.
    auto r = std::make_unique<TRefCroise>();
    DupliquerDans(*r);
    return r.release();
}

namespace {

/// Copies of the contacts of a list, in order (null entries skipped).
std::vector<std::unique_ptr<TContact>> CopierContacts(const TListObjet& ALCt)
{
    std::vector<std::unique_ptr<TContact>> copies;
    for (int i = 0; i < ALCt.Count(); ++i)
        if (const TContact* c = ALCt.Objet<TContact>(i))
            copies.emplace_back(c->Dupliquer());
    return copies;
}

}  // namespace

void TRefCroise::DupliquerDans(TRefCroise& Cible) const
{
    // Copies are made first, so a throwing Dupliquer leaves Cible unchanged.
    auto copies = CopierContacts(Contacts.LCt);
    // AssignAutre copies only the file, the free flag and the slave data; the copies are then
    // appended to whatever contacts Cible already holds.
    Cible.AssignAutre(*this);
    for (auto& c : copies)
        Cible.Contacts.LCt.Add(c.release());
    Cible.Contacts.Plusieurs = Contacts.Plusieurs;
}

void TRefCroise::AssignAutre(const TRefCroise& Source)
{
    Fichier = Source.Fichier;
    Libre = Source.Libre;
    Esclave = Source.Esclave;
}

void TRefCroise::LibererEsclave()
{
    Libre = true;
    Esclave = TEsclaveRefCroise();
    // The folio is set to -1 after the reset rather than left at the default value.
    Esclave.Folio = -1;
    Contacts.Plusieurs = false;
    Contacts.LCt.Vider();
}

void TRefCroise::AffecterContact(const TListObjet& ALCt, bool APlusieur)
{
    // Copied before the old ones go, so that ALCt may even be this list.
    auto copies = CopierContacts(ALCt);
    Contacts.LCt.Vider();
    for (auto& c : copies)
        Contacts.LCt.Add(c.release());
    Contacts.Plusieurs = APlusieur;
}

QString TRefCroise::PathName() const
{
    // Joined with a backslash, whereas CheminFichierEsclave joins the names with "/".
    return Fichier.Dossier + u'\\' + Fichier.Fichier;
}

QString TRefCroise::TexteInfo(const QString& ATexteFolio) const
{
    return ATexteFolio + QStringLiteral(", ") + PathName() + QStringLiteral(", Libre=") + BooleenEnTexte(Libre, 2)
           + QStringLiteral(", Esclave: ID=") + QString::number(Esclave.ID) + QStringLiteral(", Position=")
           + Esclave.Position + QStringLiteral(", NO/NC=") + TextePosRefCroise(Esclave.TypNoNc)
           + QStringLiteral(", Type=") + TypeContact(Esclave.TypCta).Texte;
}

QString TRefCroise::TexteInfoMenu() const
{
    const QString texte = Esclave.Position + QStringLiteral(" [") + Fichier.Fichier + QStringLiteral("]");
    // "--> " marks an entry whose slave is placed.
    return NonLibre() ? QStringLiteral("--> ") + texte : texte;
}

// ---- Slave files ----------------------------------------------------------------------

namespace {

/// One plain name of a folder entry: no separator of either system, no NUL,
/// not "." nor "..".
bool NomSimple(const QString& nom)
{
    return !nom.isEmpty() && nom != QStringLiteral(".") && nom != QStringLiteral("..") && !nom.contains(u'/')
           && !nom.contains(u'\\') && !nom.contains(QChar(0));
}

}  // namespace

bool CheminFichierEsclave(const QString& ARacine, const TDossierFichier& AFichier, QString& AChemin)
{
    AChemin.clear();
    // Rejects an empty root or one holding NUL, a file name that is not plain, or a non-empty
    // folder that is not plain; an empty folder puts the file directly under the root.
    if (ARacine.isEmpty() || ARacine.contains(QChar(0)) || !NomSimple(AFichier.Fichier)
        || (!AFichier.Dossier.isEmpty() && !NomSimple(AFichier.Dossier)))
        return false;
    // The trailing "/" makes the startsWith test below compare whole components, so root "/a/b"
    // does not admit "/a/bc/K1.xsy".
    QString racine = QDir::cleanPath(ARacine);
    if (!racine.endsWith(u'/'))
        racine += u'/';
    QString chemin = racine;
    if (!AFichier.Dossier.isEmpty())
        chemin += AFichier.Dossier + u'/';
    // Example: root "/proj", folder "Relais" and file "K1" give "/proj/Relais/K1.xsy".
    chemin += AFichier.Fichier + QStringLiteral(".xsy");
    // The names were checked above; this keeps the promise should the
    // checks ever be loosened.
    if (!QDir::cleanPath(chemin).startsWith(racine))
        return false;
    // The path is returned as built, not in its cleaned form.
    AChemin = chemin;
    return true;
}

// ---- TListRefCroise -----------------------------------------------------------------

void TListRefCroise::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Only code 1 sorts; the TTriAlpha argument is ignored.
    if (ACode != 1)
        return;
    Sort([](const TAncetre* a, const TAncetre* b) {
        if (!a || !b)
            return (a ? 1 : 0) - (b ? 1 : 0);
        const TRefCroise& ra = TranstypageVerifie<TRefCroise>(*a);
        const TRefCroise& rb = TranstypageVerifie<TRefCroise>(*b);
        if (ra.Esclave.Folio != rb.Esclave.Folio)
            return ra.Esclave.Folio < rb.Esclave.Folio ? -1 : 1;
        // On the same folio, entries order by position text, ignoring case.
        return CompareTextSansCasse(ra.Esclave.Position, rb.Esclave.Position);
    });
}

int TListRefCroise::RefCroiseLibre(const QString& APathName) const
{
    // Returns the first free entry whose path matches ignoring case.
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i); r && r->Libre && SameText(r->PathName(), APathName))
            return i;
    return -1;
}

int TListRefCroise::NbRefCroisePlace() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i); r && r->NonLibre())
            ++n;
    return n;
}

int TListRefCroise::NbRefCroiseLibre() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i); r && r->Libre)
            ++n;
    return n;
}

int TListRefCroise::NbContact() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i))
            n += r->Contacts.LCt.Count();
    return n;
}

int TListRefCroise::NbContactPlace() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i); r && r->NonLibre())
            n += r->Contacts.LCt.Count();
    return n;
}

bool TListRefCroise::HasRefCroiseIdem() const
{
    // Fewer than two entries cannot hold a duplicate path.
    if (Count() < 2)
        return false;
    // Counts the occurrences of each path; any count above 1 is a duplicate.
    TCtrString compteur;
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i))
            compteur.AddNewString(r->PathName());
    for (int i = 0; i < compteur.NbDeString(); ++i)
        if (compteur.GetNombre(i) > 1)
            return true;
    return false;
}

bool TListRefCroise::EsclavesSurFolio(int AFolio) const
{
    // True when every placed slave is on AFolio, including for an empty list or one holding only
    // free entries.
    for (int i = 0; i < Count(); ++i)
        if (const TRefCroise* r = RefCroise(i); r && r->NonLibre() && r->Esclave.Folio != AFolio)
            return false;
    return true;
}

void TListRefCroise::ActualiserRefCPourInfo(const QString& ARacine, const TLecteurEsclave& ALire)
{
    for (int i = 0; i < Count(); ++i) {
        TRefCroise* r = RefCroise(i);
        if (!r)
            continue;
        QString chemin;
        // Only an existing regular file is read; otherwise the position falls back to the file
        // name.
        if (CheminFichierEsclave(ARacine, r->Fichier, chemin) && QFileInfo(chemin).isFile()) {
            TInfoEsclave info;
            ALire(chemin, info);
            r->Esclave.Position = info.TexteNumBroche;
            // The contacts are replaced only when the reader returns a non-empty list; otherwise
            // the old ones stay.
            if (info.LCt && info.LCt->IsNotVide()) {
                r->Contacts.Plusieurs = true;
                r->AffecterContact(*info.LCt, info.Plusieur);
            }
        } else {
            r->Esclave.Position = r->Fichier.Fichier;
        }
    }
}

// ---- The symbol's side -------------------------------------------------------------------

void InitRefC_Complet(TParamRefCroise& ARefCroise, TListRefCroise& LRe)
{
    LRe.FreeObjetPointe();
    ARefCroise.InitComplet();
}

void InitRefC_SupLien(TParamRefCroise& ARefCroise, TListRefCroise& LRe)
{
    LRe.FreeObjetPointe();
    ARefCroise.InitSupLien();
}

bool RefCroiseSurFolio(const TParamRefCroise& ARefCroise, const TListRefCroise& LRe, int AFolio)
{
    // A master is on the folio when all its placed slaves are, a slave when its master is; a
    // symbol with neither role never is.
    if (ARefCroise.IsMaitre())
        return LRe.EsclavesSurFolio(AFolio);
    if (ARefCroise.IsEsclave())
        return ARefCroise.Maitre.Folio == AFolio;
    return false;
}
