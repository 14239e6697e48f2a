#pragma once

#include "model/setfolio.h"
#include "schematic/connexion.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/genrespecial.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/listsym.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class IRapport;
class QByteArray;
class QIODevice;
class TBroche;
class TSchema;
class TStringListFile;
class TSymbole;

// What the transfer file, the Calay netlist, the SPICE netlist and the
// automatic labels share: the objects of the sheets they work on, the tracing
// list built from them, and a few filters of those working lists.
//
// The working lists only reference the document's objects; the tracing list
// owns its items, which are freed with it. Nothing here changes the document.

/// The sheets a netlist covers: ParamT.FActif alone when ParamT.FUnique, else
/// the sheets of ParamT.SetF that the document has
/// (TPTransfert::SetFolioConcerne).
TSetFolio SetFolioTransfert(const TSchema& ASchema);
/// The report's line of the sheets covered (TPTransfert::TexteInfo).
QString TexteFoliosTransfert(const TSchema& ASchema);

/// The objects of some sheets that a netlist works on, and its tracing list.
struct TObjetsNetlist
{
    TObjetsNetlist() = default;
    TObjetsNetlist(const TObjetsNetlist&) = delete;
    TObjetsNetlist& operator=(const TObjetsNetlist&) = delete;

    TListSym LS;
    TListFBu LF;
    TListJon LJ;
    TListLab LL;
    TListEntB LE;
    /// Simulation command lines.
    TListObjetAF LW;
    /// The tracing list; its remaining items are freed with it.
    TListeProprio<TListRech> LR;

    /// Fills the working lists with the objects of the sheets of ASetF
    /// (TSchema::GarderNetSelonFeuille).
    void Garder(const TSchema& ASchema, const TSetFolio& ASetF);
    /// Builds the tracing list from the working lists in mode AMode (the
    /// items are appended to LR, which must be empty).
    void Tracer(TModeVRE AMode);
    /// Takes out of LS, without freeing, every symbol of that special kind.
    void EnleverSpecial(TSpecialDV ASpecial);
    /// Takes out of LF the wires and buses whose two ends coincide; they stay
    /// the document's.
    void EnleverFilNul();
    /// Takes the buses out of LF.
    void EnleverBus();
    /// No wire and no bus entry is left: the sheets hold no connection.
    bool SansLiaison() const { return LF.IsVide() && LE.IsVide(); }
};

/// Finds the symbol of a pin among the symbols of a list.
class TSymboleDeBroche
{
public:
    explicit TSymboleDeBroche(const TListSym& AListe);
    /// Null for a pin of no symbol of the list.
    const TSymbole* Symbole(const TBroche* B) const { return FIndex.value(B, nullptr); }

private:
    QHash<const TBroche*, const TSymbole*> FIndex;
};

/// The footprint a layout program uses: field 4 (SMD) when AEmpCMS, else
/// field 3.
QString EmpreinteUtilisee(const TSymbole& S, bool AEmpCMS);

/// The journal line of a pin put into a net: "Br. " + number + " de " + name.
QString TexteJournalBroche(const TSymbole& S, const TBroche& B);
/// The journal line of a component: name, value and the footprint in use,
/// separated by ", ".
QString TexteJournalComposant(const TSymbole& S, bool AEmpCMS);

/// Where an export puts its finished text: a device opened for writing by the
/// caller (a buffer in memory, a file of the caller's), or a file saved
/// atomically. The file is opened only when the export writes, so an export
/// that writes nothing leaves no file, and an export reports success only
/// once its file is in place.
class TSortieExport
{
public:
    /// Into ASortie; ANom names it in errors.
    TSortieExport(QIODevice& ASortie, const QString& ANom) : FSortie(&ASortie), FNom(ANom) {}
    /// Into the file AFichier, through a temporary file that replaces it only
    /// once complete (EcrireFichierAtomique).
    explicit TSortieExport(const QString& AFichier) : FNom(AFichier) {}

    /// Writes the lines in Windows-1252 with CRLF after each. When they
    /// cannot all be written (or the file not put in place): a fatal error in
    /// ARapport that names the file and gives the system's reason, and false;
    /// the writer then says what is not made and sums up. A netlist that is
    /// not written is never left to an exception: the report would stay
    /// unfinished, its page blank. With AOperation, the error is the first of
    /// that operation (IRapport::OperationEnCours): its counts start there.
    bool Ecrire(const TStringListFile& ALignes, IRapport& ARapport, const QString& AOperation = QString()) const;

private:
    QIODevice* FSortie = nullptr;
    QString FNom;
};

/// The kinds of names the program that reads a netlist matches: two
/// different names of one kind must stay two in the file.
enum class TGenreNom : uint8_t {
    Composant,  ///< a part's name (an element's, in the simulation netlist)
    Broche,     ///< a pin's number, among the pins of its part
    Reseau,     ///< a net's name
    Empreinte,  ///< a footprint's name
};

/// What the file's code page does to the texts of a netlist. The netlists
/// stay Windows-1252, which the programs that read them expect, and a
/// character that code page lacks becomes "?" there: the user is told which
/// texts change, and a file in which two different names would become one
/// (two parts, two nets, two pins of a part, two footprints then taken for
/// one by the reader) is refused.
///
/// The writer notes each text of the user's it puts into the file, and each
/// name in its kind; before writing, Signaler tells the report. Names are
/// compared without regard to case, as the simulator and the program's own
/// gate merging do.
class TTextesNetlist
{
public:
    /// A text the file holds.
    void Texte(const QString& ATexte);
    /// A name of kind AGenre the file holds; APartie is the part of a pin
    /// number (TGenreNom::Broche), empty otherwise.
    void Nom(TGenreNom AGenre, const QString& ANom, const QString& APartie = QString());

    /// What Signaler found.
    enum TVerdict : uint8_t {
        Intacts,    ///< the file holds every text whole: nothing said
        Changes,    ///< texts changed: a warning names them
        Confondus,  ///< names met: the file must not be written
    };
    /// Tells ARapport what the code page does to the lines ALignes of the
    /// file (or files): a fatal error for each name that it would make the
    /// same text as another name of its kind; when there is none, a warning
    /// followed by one line per text that it changes, with what the file
    /// holds (a changed line whose texts were not noted is named whole).
    /// With AOperation, the messages are counted as that operation's own
    /// (IRapport::OperationEnCours), once there is one to post.
    TVerdict Signaler(IRapport& ARapport, const std::vector<const TStringListFile*>& ALignes,
                      const QString& AOperation = QString()) const;

private:
    struct TNom
    {
        TGenreNom Genre;
        QString Partie;
        QString Nom;
    };
    /// The texts the code page changes, each once, in the order met.
    QStringList FChanges;
    QSet<QString> FVus;
    /// The names that hold a "?" in the file, the only ones that can meet
    /// another there.
    std::vector<TNom> FNoms;
};

/// The path with the extension of its file name (the last one, point
/// included) replaced by AExtension, or AExtension added when it has none.
QString ChangerExtension(const QString& AChemin, const QString& AExtension);
