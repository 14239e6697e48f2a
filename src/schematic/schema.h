#pragma once

#include "foundation/service.h"
#include "foundation/types.h"
#include "foundation/version.h"
#include "model/ancetre.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/setfolio.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/listsym.h"
#include "schematic/zonenote.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class TStringListFile;
class TSymbole;

// The schematic document: its sheets, the objects of every sheet in fourteen
// per-kind lists, and its text file.
//
// How a document is read (schemafichier.cpp): the file is loaded whole, its
// section headers are indexed once, and every section is read into a new
// document; only a complete read is moved into the caller's document, so a
// malformed file leaves it as it was and ends with one error naming the file
// and the line. Numbered sheet and symbol blocks are looked up through the
// index, which keeps a whole read linear in the size of the file. A document
// is written through a temporary file that replaces the old one only once it
// is complete.
//
// Every object other than a sheet names its sheet by a 0-based index; the
// sheet operations (schemafolio.cpp) move the objects of the following sheets
// whenever a sheet is inserted or removed.

/// The working-time counter of a document.
struct TTimeCompteur
{
    /// Set by the editor window when the mouse moved since its last count.
    bool SourisMove = false;
    /// Time spent working on the document, in seconds.
    int Compteur = 0;
};

/// The document's miscellany: origin, active sheet and the version of the
/// program that wrote the file.
class TSchDiv
{
public:
    /// The page corner (400, 400), sheet 0, the running program's version.
    TSchDiv();

    TPoint Origine{400, 400};
    /// The sheet the editor window shows.
    int FActif = 0;
    /// The running program's version; a read replaces Haute and Basse with
    /// those of the program that wrote the file.
    TVersionLogiciel Version;

    /// "Origine.X·Origine.Y·FActif·"
    QString EcrireFichier() const;
    /// Fields 0 to 2 as integers (EListError, EConvertError); nothing changes
    /// unless the three convert.
    void Lire(const QString& s);
    /// Origine, FActif and Version.
    void DupliquerDans(TSchDiv& Cible) const;
};

/// The parameters of the netlist transfer to the layout program.
class TPTransfert
{
public:
    /// One sheet (sheet 0), classic footprints, no passed rule check.
    TPTransfert();

    /// The transfer covers sheet FActif only.
    bool FUnique = true;
    /// The SMD footprint field of the symbols is used.
    bool EmpCMS = false;
    /// The last rule check found no fatal error.
    bool VerifOK = false;
    int FActif = 0;
    /// The sheets transferred when FUnique is false.
    TSetFolio SetF;

    /// "FUnique·EmpCMS·VerifOK·FActif·0·"
    QString EcrireFichier() const;
    /// Every member 0..3000 followed by "·"; empty for an empty set.
    QString EcrirefichierSet() const;
    /// Fields 0 to 3 (non-zero is true); field 4 is not read. Nothing changes
    /// unless the four convert.
    void LireFichier(const QString& LigneFichier);
    /// The set of the line's fields (EConvertError, ERangeError for an index
    /// the set cannot hold); the set is unchanged then.
    void LireFichierSet(const QString& LigneFichier);
    void DupliquerDans(TPTransfert& Cible) const;
    /// "Feuille concernée: 02" or "Feuille(s) concernée(s): 1, 3." (SetF as
    /// it is stored).
    QString TexteInfo() const;
    /// The sheets the check and the netlists cover in a document of ANbFolio
    /// sheets: FActif alone when FUnique (none when no set can hold it), else
    /// the members of SetF that are sheets of the document. A stored set may
    /// name sheets the document does not have (the templates of earlier
    /// versions named two on their one page): they are left out here, and
    /// SetF keeps them, as the file stores them.
    TSetFolio SetFolioConcerne(int ANbFolio) const;
    /// TexteInfo of the sheets SetFolioConcerne(ANbFolio) gives.
    QString TexteInfo(int ANbFolio) const;
    /// "Utilisation Emp. CMS, VRE OK" and the other three combinations.
    QString TexteInfoSup() const;
};

/// A designator reference, for the numbering and listing dialogs.
class TDesignRef : public TAncetre
{
public:
    TDesignRef(const QString& ADesignator, const QString& AValeurS, int AValeur, int APorte)
        : Designator(ADesignator), ValeurS(AValeurS), Valeur(AValeur), Porte(APorte)
    {
    }

    QString Designator;
    QString ValeurS;
    int Valeur = 0;
    int Porte = 0;
};

/// A list class as it is: the lists of a TRecordListSch only reference.
template <class L>
using TListeRef = L;

/// The fourteen object lists of a document, declared once for the document
/// (Liste = TListeProprio: the document owns every object) and for the record
/// filled per sheet (Liste = TListeRef: references only). The operations that
/// concern every list walk the table of listesschema.h rather than naming
/// them.
template <template <class> class Liste>
struct TListesSch
{
    Liste<TListFolio> ListFo;
    Liste<TListSym> ListS;
    Liste<TListFBu> ListF;
    Liste<TListJon> ListJ;
    Liste<TListLab> ListLa;
    Liste<TListEntB> ListE;
    Liste<TListTexte> ListT;
    Liste<TListDst> ListDst;
    /// Drawings with text (TDessinDaT).
    Liste<TListObjetAF> ListDat;
    Liste<TListDessinCourbe> ListDcb;
    Liste<TListLogoDV> ListLo;
    Liste<TListZoneTexte> ListZt;
    Liste<TListZoneNote> ListZn;
    /// Simulation command lines (TOSCommand).
    Liste<TListObjetAF> ListWc;

protected:
    TListesSch() = default;
    ~TListesSch() = default;
    TListesSch(const TListesSch&) = delete;
    TListesSch& operator=(const TListesSch&) = delete;
};

/// The fourteen object lists of a document as one record, filled per sheet
/// for previews and sheet operations. Its lists are created with it and
/// freed with it; they never own the objects in them: those stay the
/// document's. ListFo stays empty in an extraction.
struct TRecordListSch : TListesSch<TListeRef>
{
    TRecordListSch() = default;
};

/// The record's lists become new empty lists: every reference is dropped and
/// the memory of the lists given back; the objects they referenced are not
/// touched. The lists themselves are created and freed with the record, so
/// the two calls that frame its use (this one and LibererRecordListSch) are
/// left with one task, this release.
void CreerRecordListSch(TRecordListSch& ARecord);
/// Frees the lists of the record, never the objects they referenced: the
/// same release as CreerRecordListSch, after the record's last use.
inline void LibererRecordListSch(TRecordListSch& ARecord)
{
    CreerRecordListSch(ARecord);
}

/// The choice of page of a new sheet.
enum TONF_choix : uint8_t { onf_Vierge, onf_Visible, onf_Modele };

/// The choice made in the new-sheet dialogs.
struct TOptionNouveauFolio
{
    struct
    {
        QString Valeur;
        /// Used by the dialogs only.
        bool AjouterNum = false;
    } Nom;
    QString Numero;
    TONF_choix Choix = onf_Vierge;
    /// The page of a blank sheet.
    struct
    {
        TPrinterOrientation Orientation = poPortrait;
        TDimFormat DimFormat = ftA4;
    } Vierge;
    /// What a sheet takes from the visible sheet.
    struct
    {
        bool Cartouche = false;
        bool CadreRepere = false;
        bool MiseEnPage = false;
        /// Flags of the cabinet program; the schematic document does not read
        /// them.
        bool KT_Echelle = false;
        bool KT_Support = false;
        bool KT_SymboleSupport = false;
    } Visible;
    /// A sheet of a template.
    struct
    {
        /// The template's file name within the templates folder.
        QString FileName;
        int FolioActif = 0;
    } Modele;
};

// What a document read tells the wait window, whoever reads (an editor
// window, a template or a preview). The program hands both to its wait window
// at start-up; by default nothing is shown.

/// The section being read, shown as "En cours: " + the text.
TService<void(const QString&)>& ServiceActionLecture();
/// One step of the progress bar.
TService<void()>& ServiceProgressionLecture();

/// The schematic document: the sheets and every object of every sheet, the
/// document miscellany, the transfer parameters, the file name and the
/// working-time counter.
///
/// Ownership: the document owns its lists and every object in them (its
/// fourteen lists are owning lists, TListesSch<TListeProprio>); the lists that
/// its queries fill for a caller only reference objects.
class TSchema : public TVisible, public TListesSch<TListeProprio>
{
public:
    /// No sheet: the caller adds the first sheet or reads a file.
    TSchema();
    ~TSchema() override;
    TSchema(const TSchema&) = delete;
    TSchema& operator=(const TSchema&) = delete;

    static constexpr int NbFolioMax = 3000;

    TSchDiv Dive;
    TPTransfert ParamT;
    /// Full path of the document file.
    QString FileName;
    TTimeCompteur Compteur;

    // ---- copies ----
    /// Appends a deep copy of every object of the fourteen lists to Cible's
    /// lists (not emptied first), then copies Dive, ParamT, FileName and
    /// Compteur. The undo snapshots are taken this way.
    void DupliquerDans(TSchema& Cible) const;

    // ---- sheet access ----
    bool FolioValide(int AFolio) const { return AFolio >= 0 && AFolio < ListFo.Count(); }
    /// Null for an invalid index.
    TFolio* GetFolio(int Index) const;
    /// The active sheet; an active index outside the sheets is reset to 0;
    /// null for a document without sheets.
    TFolio* FolioActif();
    /// No object but simulation command lines lies on the sheet.
    bool FolioVide(int AFolio) const;
    /// Every sheet of the set (0..2999) has the format and orientation of the
    /// set's lowest member.
    bool FolioMemeMiseEnPage(const TSetFolio& ASetFolio) const;
    void CalculerDimFolio();
    void CalculerCadreRepere();

    // ---- whole-document operations ----
    /// The extent of the active sheet: symbols with their pins and wires,
    /// then (unless IgnorerD) texts, text and note zones, drawings and
    /// curves. True when the four bounds lie in 0..1073741823.
    bool CalculerTaille(TTaille& T, bool IgnorerD) const;
    /// Scales the objects of the active sheet (images and command lines
    /// excepted).
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    /// Every placed symbol's drawing colour; field texts keep theirs.
    void ModifierColorSymbole(TColor ANewColor);
    /// Symbol fields in the old "tavernoy" fonts take "Arial ferolane".
    void ModifierPoliceAncienNomTavernoy();
    /// Adds the image files in use (title blocks, then sheets), existing
    /// files only, each once.
    void ListeImage(QStringList& SLResult) const;
    /// Renames a linked file in the symbols' links, the images on the sheets
    /// and the title-block images (case ignored); the changed objects are
    /// appended to the two lists.
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListLogoDV& LResultI,
                      TListSym& LResultS);
    int NbImageValide() const;
    /// Checks that the image files exist and reports in the journal; a
    /// warning box when some are missing. Changes nothing in the document.
    /// While the journal shows a report, the missing ones wait in the queue
    /// of reports (quandlibre.h) for its close, dropped with AContexte.
    void VerifierFichierImage(const QObject* AContexte = nullptr);
    /// A document of one sheet transfers that sheet alone.
    void VerifierParamTransfert();
    /// Every title-block field text (texts of the sheets and of the title
    /// blocks) takes its computed value.
    void ActualiserTexteChamp();
    /// The revision-date fields (18 to 20) of the texts take today's date.
    void ActualiserTexteChampActualisable();

    // ---- the document file ----
    /// Writes the document to FileName, atomically. EErreurFichier when the
    /// file cannot be written; the old file is then left as it was.
    void EcrireFichier();
    /// The lines of the document file.
    void EcrireLignes(TStringListFile& SLResult);
    /// Reads FileName and appends what it holds to the document (normally a
    /// new one). A malformed file raises EErreurFichier naming the file and
    /// the line, and the document is left as it was.
    void LireFichier(bool AShowWaitBar = false);
    /// The same from lines already loaded (their source numbers and file name
    /// name the errors).
    void LireLignes(const TStringListFile& SLSource);

    // ---- adding and inserting sheets ----
    /// False, after a warning, when the document holds 3000 sheets.
    bool AjouterFolioValide() const;
    /// Appends a new sheet configured by the choice.
    void AjouterUnFolio(TOptionNouveauFolio& AONF);
    /// Inserts a new sheet at FAvant; the following sheets and their objects
    /// move up by one.
    void InsererUnFolioAvant(int FAvant, TOptionNouveauFolio& AONF);
    void InsererUnFolioApres(int FApres, TOptionNouveauFolio& AONF);
    /// Configures a new sheet from the choice: blank page, the visible
    /// sheet's layout, or a sheet of a template (read from the templates
    /// folder).
    void ConfigurerFolioSelonONF(TFolio& AFolio, TOptionNouveauFolio& AONF);

    // ---- moving, copying and deleting the objects of sheets ----
    /// Every object of sheet Fold goes to FNew; the sheets do not move.
    void ChangerDeFolio(int Fold, int FNew);
    /// Appends copies of the objects of sheet FSource on sheet FCible
    /// (simulation command lines and the page excepted).
    void DupliquerUnFolio(int FSource, int FCible);
    /// The same from another document.
    void DupliquerUnFolio(const TSchema& SchSource, int FSource, int FCible, QStringList* SLInfo);
    /// DupliquerUnFolio(FSource, i) for every member of the set but FSource.
    void DupliquerTout(int FSource, const TSetFolio& FCible);
    /// Frees the objects of a sheet; the sheet stays.
    void EffacerUnFolio(int FSource);
    /// Removes a sheet with its objects; the following sheets and their
    /// objects move down by one.
    void SupprimerUnFolio(int Fo);
    /// Order = position, Numero = position + 1 on two digits.
    void ActualiserNumeroFolio();

    // ---- extraction by sheet ----
    void GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                          TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0, TListObjet& LFo0,
                          TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0, const TSetFolio& ASetFolio) const;
    void GarderSelonFolio(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                          TListObjet& LT0, TListObjet& LDst0, TListObjet& LDat0, TListObjet& LDcb0, TListObjet& LFo0,
                          TListObjet& LZt0, TListObjet& LZn0, TListObjet& LWe0, int Fe) const;
    void GarderSelonFolio(TRecordListSch& ARLS, int Fe) const;
    /// What the netlist operations work on.
    void GarderNetSelonFeuille(TListObjet& LS0, TListObjet& LF0, TListObjet& LJ0, TListObjet& LL0, TListObjet& LE0,
                               TListObjet& LW0, const TSetFolio& SetF) const;

    /// Turns every object of every sheet (command lines excepted) about
    /// Paxe, then restacks the symbols' fields.
    void Tourner(TPoint Paxe, int Angle) override;

    // ---- sheet texts ----
    /// 1: "Feuille 3", 2: "Feuille: 3"; other codes: empty.
    QString TexteFolio(int AFolio, int ACode) const;
    /// 0: "2/5 - Alimentation", 1: "2/5"; empty without sheets.
    QString TexteFolioVisible(int ACode);
    /// "3 - Nom"; an invalid index gives "3 - [Erreur]".
    QString TexteFolioPublic(int AFolio) const;
    /// AFolio + 1, or "Erreur" for an invalid index.
    QString NumeroFolio(int AFolio) const;
    /// The sheet count + 1 on two digits.
    QString NouveauNumeroFolio() const;
    /// The sheet set in words (codes 0 to 5, see the .cpp).
    QString TexteSetFolio(const TSetFolio& ASetF, int ACode, int ANbFolio) const;
    /// The items of a sheet combo box: "01 - Nom" per sheet, appended to
    /// AItems after the items already there. With SetActif, ASelection
    /// receives the index of the active sheet's item, which is the number of
    /// items there before plus FActif; without, it is left as it is.
    void RemplirComboBoxFolio(QStringList& AItems, bool SetActif, int& ASelection) const;

    // ---- title-block fields ----
    /// The value of field CodeChamp for text T shown on sheet AFolio.
    QString TexteChampDyn(const TTexte& T, int CodeChamp, int AFolio) const;
    /// The dates placed (creation) or refreshed (revision) in a field.
    static QString TexteChampStat(int CodeChamp);

private:
    /// Reads a template for a new sheet, before anything changes.
    std::unique_ptr<TSchema> LireModele(const TOptionNouveauFolio& AONF) const;
    void ConfigurerFolio(TFolio& AFolio, TOptionNouveauFolio& AONF, const TSchema* AModele);
    /// Moves the sheets from the last down to ADebut up by one, with their
    /// objects.
    void DecalerFoliosVersLeHaut(int ADebut);
    /// Every object of the sheets ADebut to AFin moves by ADelta sheets.
    void DecalerObjets(int ADebut, int AFin, int ADelta);
    void LireLignesDans(const TStringListFile& SLSource);
    /// Moves every object, sheet and setting read into ASource into this
    /// document.
    void ReprendreLecture(TSchema& ASource);
};
