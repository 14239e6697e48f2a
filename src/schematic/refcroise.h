#pragma once

#include "foundation/police.h"
#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/listobjet.h"
#include "schematic/contact.h"
#include "schematic/dossierfichier.h"

#include <QString>
#include <cstdint>
#include <functional>

struct TSetFolio;

// Cross references between symbols of one document: a master (a relay coil,
// for instance) keeps one cross reference per slave symbol it drives (its
// contacts), each naming the slave's library file, whether a slave is placed
// for it, and where; each slave points back to its master by the master's
// identity. The contact table of a master can be drawn near it.
//
// The symbol's side (TParamRefCroise) and its operations on its cross
// references take the symbol's record and lists here; the symbol forwards to
// them.

/// Role of a symbol in cross references: none, master, slave.
enum TNatRefCroise : int32_t { nNone, nMaitre, nEsclave };
/// How the cross references of a master are shown.
enum TAffRefCroise : int32_t { aCroix, aTableau, aListe, aMasque };
/// Display flags of the contact table.
enum TAffPosition : int32_t { rFo, rVe, rHo, rPa, rBo, rCo };

/// "Aucune", "Maître", "Esclave"; the empty text for another value.
QString TexteNatRefCroise(TNatRefCroise ANature);

/// A set of TAffPosition, held as its stored integer (bit i for ordinal i).
/// Bits that name no flag are kept as read.
struct TSetAffPosition
{
    int32_t Valeur = 0;

    bool Contient(TAffPosition A) const { return A >= 0 && A < 31 && (Valeur >> A) & 1; }
    void Inclure(TAffPosition A)
    {
        if (A >= 0 && A < 31)
            Valeur |= int32_t(1) << A;
    }
    void Exclure(TAffPosition A)
    {
        if (A >= 0 && A < 31)
            Valeur &= ~(int32_t(1) << A);
    }
    friend bool operator==(const TSetAffPosition&, const TSetAffPosition&) = default;
};

/// The contact table of a master: place, column texts of the normally open
/// and normally closed contacts, display flags, font, lines, columns and
/// rows.
struct TTabSymbole
{
    TPoint Pos;
    QString NO;
    QString NC;
    TSetAffPosition AffP;
    TPolice Police;
    TTraitStyle Trait;
    int nbX = 0;
    int nbY = 0;

    friend bool operator==(const TTabSymbole&, const TTabSymbole&) = default;
};

/// What a slave knows of its master.
struct TMaitreRefCroise
{
    int ID = -1;
    int Index = 0;
    int Folio = 0;

    friend bool operator==(const TMaitreRefCroise&, const TMaitreRefCroise&) = default;
};

/// Display of a symbol's own contacts.
struct TContactRefCroise
{
    bool Afficher = false;
    bool Plusieur = false;  ///< several contacts

    friend bool operator==(const TContactRefCroise&, const TContactRefCroise&) = default;
};

/// The cross-reference record of a symbol (its field RefCroise). A new
/// record holds the values InitComplet gives.
struct TParamRefCroise
{
    TParamRefCroise() { InitComplet(); }

    int ID = -1;  ///< identity of the symbol as a master; -1 none
    TNatRefCroise Nature = nNone;
    TMaitreRefCroise Maitre;
    TTabSymbole Tableau;
    TAffRefCroise Affichage = aCroix;
    TPosRefCroise TypNoNc = pNone;
    int TypCta = 0;  ///< contact kind, an index into TabTypeContact
    TContactRefCroise Contact;

    /// Every value of a new record: no identity, no role, master (-1, 0, 0),
    /// table of 5 columns and 0 rows at (1200, 400) showing rFo, rHo and
    /// rPa, texts "NO" and "NC", the default font at height 200, black solid
    /// lines of width 10 (the other line-style fields as they were), shown
    /// as a cross, no contact sense or kind, contacts hidden and single.
    void InitComplet();
    /// Removes the links only: no identity, no role, master (-1, 0, 0), 5
    /// columns and 0 rows; the table's place, texts, fonts and the display
    /// settings stay.
    void InitSupLien();

    bool IsMaitre() const { return Nature == nMaitre; }
    bool IsEsclave() const { return Nature == nEsclave; }
    bool IsMaitreOrEsclave() const { return IsMaitre() || IsEsclave(); }
    /// This record is a master and S a slave of it, or this is a slave of the
    /// master S.
    bool LiaisonMaitreEsclave(const TParamRefCroise& S) const;
    /// Both have a role and the same group: a master's ID, a slave's
    /// Maitre.ID.
    bool LiaisonMemeRefCroise(const TParamRefCroise& S) const;
    /// May this symbol become the master of Se? AInfo (emptied first) tells
    /// why not.
    bool LiaisonMaitreValide(const TParamRefCroise& Se, QString& AInfo) const;
    /// Maitre.Folio is in the set (false for a folio no set can hold).
    bool MaitreSurFolio(const TSetFolio& ASetFolio) const;

    friend bool operator==(const TParamRefCroise&, const TParamRefCroise&) = default;

    /// 7 columns when rBo is shown, else 5.
    void AffecterNbX();
    /// The table goes under the symbol: (ACentreX, AYmaxAvecBroche + 400),
    /// from the symbol's centre and the bottom of its box with pins.
    void PositionnerRefC(int ACentreX, int AYmaxAvecBroche);
    /// Shown as a list, the table goes under a field: at the field's X,
    /// 100 below the field's text (AChampPos.Y + AChampHaut + 100). The
    /// symbol passes its last visible field, and calls nothing when none is.
    void PlacerSousChamp(TPoint AChampPos, int AChampHaut);
    /// The table moves right by 1000 when shown as AffRefCroise.
    void ModifierPositionHRefC(TAffRefCroise AffRefCroise);
};

/// The library folder holds master symbols: its name contains "--- m" or
/// "+++ m" (any case).
bool PathMaitre(const QString& ADossier);
/// The library folder holds slave symbols: "--- x" or "+++ x" (any case).
bool PathEsclave(const QString& ADossier);
bool PathRefCroise(const QString& ADossier);
/// A symbol that will be a master: taken into account (its name field shows
/// a text) and from a master folder or a file whose name holds "bobine" in
/// any case.
bool IsFuturMaitre(bool AIsPrisEnCompte, const TDossierFichier& AFichier);
/// A symbol that will be a slave: from a slave folder or a file whose name
/// holds "contact" (exact case).
bool IsFuturEsclave(const TDossierFichier& AFichier);

/// The placed slave of a cross reference.
struct TEsclaveRefCroise
{
    int ID = 0;
    int Folio = 0;
    QString Position;
    TPosRefCroise TypNoNc = pNone;
    int TypCta = 0;

    friend bool operator==(const TEsclaveRefCroise&, const TEsclaveRefCroise&) = default;
};

/// One cross reference of a master to one slave symbol. It owns its
/// contacts.
class TRefCroise : public TAncetre
{
public:
    /// An empty cross reference (every field zero, false or empty).
    TRefCroise() = default;
    /// A cross reference from its line (see EcrireFichier). Fields 0 to 8 are
    /// read (EListError for fewer than nine, EConvertError for a number that
    /// is not one); a line of more than ten fields holds (count - 10) div 5
    /// contacts from field 10 on.
    explicit TRefCroise(const QString& LigneFichier);

    TDossierFichier Fichier;  ///< library folder and file of the slave
    bool Libre = false;       ///< no slave is placed for it yet
    TEsclaveRefCroise Esclave;
    struct
    {
        bool Plusieurs = false;
        TListeProprio<TListContact> LCt;
    } Contacts;

    /// "Dossier·Fichier·Libre·ID·Folio·Position·TypNoNc·TypCta·Plusieurs·0·"
    /// followed by the line of each contact; texts go through TexteChampSur.
    QString EcrireFichier() const;

    /// A new cross reference filled by DupliquerDans.
    TRefCroise* Dupliquer() const override;
    /// AssignAutre into Cible, then appends copies of the contacts to
    /// Cible's and copies Contacts.Plusieurs.
    void DupliquerDans(TRefCroise& Cible) const;
    /// Fichier, Libre and Esclave; not the contacts.
    void AssignAutre(const TRefCroise& Source);

    /// The slave is gone: free, slave (0, -1, "", pNone, 0), single, no
    /// contact.
    void LibererEsclave();
    /// The contacts become copies of a slave symbol's contacts ALCt, and
    /// Contacts.Plusieurs the slave's APlusieur.
    void AffecterContact(const TListObjet& ALCt, bool APlusieur);

    /// "Dossier\Fichier", the key by which cross references are compared.
    QString PathName() const;
    bool NonLibre() const { return !Libre; }
    /// The contact at Index; EListError outside the list.
    TContact* GetContact(int Index) const { return Contacts.LCt.Contact(Index); }

    /// "<folio text>, <PathName>, Libre=O|N, Esclave: ID=…, Position=…,
    /// NO/NC=…, Type=…"; ERangeError when the slave's kind is outside 0..9.
    QString TexteInfo(const QString& ATexteFolio) const;
    /// "<slave position> [<file>]", preceded by "--> " once placed.
    QString TexteInfoMenu() const;

protected:
    TRefCroise(const TRefCroise&) = delete;
    TRefCroise& operator=(const TRefCroise&) = delete;
};

/// What a slave symbol file tells the cross references that name it, read
/// by the caller of TListRefCroise::ActualiserRefCPourInfo.
struct TInfoEsclave
{
    QString TexteNumBroche;           ///< the slave's pin-number text
    const TListObjet* LCt = nullptr;  ///< its contacts (not owned), null for none
    bool Plusieur = false;            ///< its "several contacts" flag
};

/// Reads the slave symbol file at AChemin into AInfo; a file that cannot be
/// read raises its error.
using TLecteurEsclave = std::function<void(const QString& AChemin, TInfoEsclave& AInfo)>;

/// The path of a cross reference's slave file in a library folder:
/// ARacine + Dossier + "/" + Fichier + ".xsy". Refused (false, AChemin
/// empty) unless the root is set, the folder is empty or one plain folder
/// name and the file one plain file name (no separator, no "." or "..", no
/// NUL), so that the path stays inside the library folder.
bool CheminFichierEsclave(const QString& ARacine, const TDossierFichier& AFichier, QString& AChemin);

/// The cross references of a master (the master's list owns them). Null
/// entries are skipped.
class TListRefCroise : public TListObjetV
{
public:
    /// The entry at Index as a cross reference; EListError outside the list.
    TRefCroise* RefCroise(int Index) const { return Objet<TRefCroise>(Index); }

    /// 1: by slave folio, then slave position ignoring case; equal keys keep
    /// their order. Other codes leave the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha = taIgnore) override;

    /// The index of the first free cross reference whose PathName is
    /// APathName (any case); -1 when none.
    int RefCroiseLibre(const QString& APathName) const;
    int NbRefCroisePlace() const;
    int NbRefCroiseLibre() const;
    bool HasRefCroisePlace() const { return NbRefCroisePlace() > 0; }
    /// The contacts of all cross references; NbContactPlace those of the
    /// placed ones.
    int NbContact() const;
    int NbContactPlace() const;
    int NbContactLibre() const { return NbContact() - NbContactPlace(); }
    bool HasContactPlace() const { return NbContactPlace() > 0; }
    /// At least two cross references share a PathName (any case).
    bool HasRefCroiseIdem() const;
    /// Every placed cross reference has its slave on AFolio (true when none
    /// is placed).
    bool EsclavesSurFolio(int AFolio) const;

    /// Refreshes the slave information of every cross reference from the
    /// library folder ARacine: when the slave's file exists there, its
    /// position becomes the slave's pin-number text and, when the slave has
    /// contacts, they are copied with its "several" flag; otherwise (no such
    /// file, or a path that would leave the folder) the position becomes the
    /// slave's file name. A file that cannot be read raises its error.
    void ActualiserRefCPourInfo(const QString& ARacine, const TLecteurEsclave& ALire);
};

/// Frees the cross references, then InitComplet.
void InitRefC_Complet(TParamRefCroise& ARefCroise, TListRefCroise& LRe);
/// Frees the cross references, then InitSupLien.
void InitRefC_SupLien(TParamRefCroise& ARefCroise, TListRefCroise& LRe);
/// For a master, every placed cross reference has its slave on the master's
/// folio AFolio; for a slave, its master's folio is AFolio; false for other
/// symbols.
bool RefCroiseSurFolio(const TParamRefCroise& ARefCroise, const TListRefCroise& LRe, int AFolio);
