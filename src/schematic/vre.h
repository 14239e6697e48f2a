#pragma once

#include "foundation/types.h"
#include "model/listobjet.h"

#include <QString>
#include <array>
#include <cstdint>

class TSchema;
class TSymbole;
struct TContexteReseau;

// The electrical rule check ("VRE"): it inspects the objects of the sheets
// chosen for transfer and produces numbered messages, each a warning or an
// error tied to a sheet and a position, listed in the operation journal with
// a link that locates them. It is a function of the document and of the
// context it is handed (contextereseau.h): the only things it changes are the
// message list it is given, the report, the document's ParamT.VerifOK and
// bytes 3 to 5 of the context's rule-check settings (the rules it applies in
// its mode). It never changes the drawing, nor the pins' net names.

/// The kind of a rule-check message.
enum TVREType : uint8_t {
    aver,  ///< warning: never makes the check fail
    stop,  ///< error
};

/// One rule-check message: its place (sheet and position), kind, number and
/// the one or two lines of its marker.
class TVRE : public TAncetre
{
public:
    /// AMsg holds the two lines of the marker separated by "|", or one line.
    TVRE(int AFeuille, TPoint APos, TVREType ATipe, const QString& AMsg, const QString& AInfoJournal);

    TPoint Pos;
    TVREType Tipe = aver;
    /// 1-based, final after the check.
    int Index = 0;
    /// 0-based sheet index.
    int Folio = 0;
    QString Text1;
    /// Empty for a one-line message.
    QString Text2;
    /// Extra text for the journal (usually the object's name); may be empty.
    QString InfoJournal;

    /// InfoJournal := AInfoJournal; Text1 and Text2 the parts of AMsg before
    /// and after its first "|", or AMsg and nothing.
    void AffecterMsg(const QString& AMsg, const QString& AInfoJournal);
    /// Text1, followed by " " and Text2 when there is a second line.
    QString Msg() const;
};

/// What the check keeps for each distinct symbol name: the first symbol met,
/// the gates already used and the supply pins shown.
class TVRESymbole : public TAncetre
{
public:
    /// Gate indexes 0 to 20.
    static constexpr int NbPorteMax = 21;

    QString Nom;
    /// The first symbol met with this name (referenced).
    const TSymbole* Symb = nullptr;
    std::array<bool, NbPorteMax> PortePrise{};
    /// Supply pins shown by the symbols of this name.
    int BAlimVisib = 0;
};

/// Adds a message to ListVRE under the one-message-per-place rule: when a
/// message of the same sheet lies at exactly the same position, the new one
/// is dropped, except that an error replaces a warning (the message there
/// becomes an error with the new text and info). Otherwise a new message
/// numbered Count + 1 is appended. Answers the message that stands at that
/// place. (The check itself keeps an index of the places; this is for a
/// single message.)
TVRE* AjouterVRE(TListObjet& ListVRE, int AFolio, TPoint APos, TVREType ATipe, const QString& AMsg,
                 const QString& AInfoJournal);

/// Runs the rule check on the sheets of the document's transfer parameters
/// (ParamT.FActif alone when ParamT.FUnique, else the document's sheets among
/// ParamT.SetF: TPTransfert::SetFolioConcerne) in the mode
/// AContexte.Mode with the settings AContexte.VRE, and appends its messages to
/// ListVRE (whose entries, TVRE, take part in the one-message-per-place rule,
/// the final ordering, numbering and listing). The report (AContexte.Rapport)
/// must have been cleared and headed; the check writes its title, its
/// messages with their locate links and the summary. It writes bytes 3 to 5
/// of AContexte.VRE (the rules of its mode), and ParamT.VerifOK becomes true
/// when the report counted no fatal error. ListVRE owns its messages: the
/// caller frees them.
void LancerVRE(TSchema& ASchema, TListObjet& ListVRE, const TContexteReseau& AContexte);
