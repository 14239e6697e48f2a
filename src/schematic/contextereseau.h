#pragma once

#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/types.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What net tracing, the rule check, the netlist exports and the automatic
// labels read and write besides the document. They are handed it rather than
// reading program-wide state, so that each runs alone (a test, a benchmark, a
// second document) and so that the SPICE writer runs its tracing in its own
// mode without changing anybody's settings.
//
// The editor's commands hand them ContexteProgramme(): the program-wide
// rule-check settings (OptionVRE), the simulation switches (Options.Cir), the
// layout program's netlist folder (OptionDossier), the document clock and the
// operation journal. What the program stores and shows therefore stays where
// it always was: the bytes of OptionVRE, the journal page and its counts.

/// The mode the rule check and the tracing run in: byte 0 of the rule-check
/// settings. A byte read from the options file outside 0..2 is kept as it is
/// and behaves as no named mode (only the tests below look at the mode).
enum class TModeVRE : uint8_t {
    Transfert = 0,    ///< the check before a transfer file or a Calay netlist (netlist rules)
    Simulation = 1,   ///< the check before a simulation netlist
    EcritureCIR = 2,  ///< the simulation netlist being written
};

/// Current probes join the wires on their two sides: while checking (modes 0
/// and 1), not while the simulation netlist is written, where they are
/// elements of their own.
inline bool SondesIReliees(TModeVRE AMode)
{
    return AMode == TModeVRE::Transfert || AMode == TModeVRE::Simulation;
}

/// Where the check and the exports report: the operation journal's calls they
/// make. Every text is the caller's plain text (the journal escapes it).
class IRapport
{
public:
    virtual ~IRapport() = default;

    /// Clears the page and heads the report of operation ANature on the
    /// document AFichier (the editor commands do this).
    virtual void Commencer(const QString& AFichier, const QString& ANature) = 0;
    /// Ends the page, writes it and shows it (the window too when AMontrer);
    /// false when the page file could not be written.
    virtual bool Terminer(bool AMontrer) = 0;
    /// Brings the report's window up.
    virtual void Montrer() = 0;
    virtual void Titre(const QString& ALigne1, const QString& ALigne2 = QString()) = 0;
    virtual void SousTitre(const QString& ALigne1, const QString& ALigne2 = QString()) = 0;
    virtual void Texte(const QString& ATexte, TColor AColor = clBlack, TFontStyles AStyle = 0) = 0;
    virtual void LigneVide() = 0;
    /// Starts counting for the operation ANom: its counts go back to 0.
    virtual void OperationEnCours(const QString& ANom) = 0;
    /// Counts a message of kind AGenre and posts its one to four lines after
    /// its number and the running total.
    virtual void Message(TGenreErreur AGenre, const QStringList& ALignes) = 0;
    /// The link that locates rule-check message AIndex on the drawing.
    virtual void LienVRE(int AIndex) = 0;
    /// The summary of the counts and the verdict.
    virtual void Bilan() = 0;
    /// The counts of the operation under way.
    virtual TNombreErreurs Nombre() const = 0;

    /// Fatal errors + important errors + warnings.
    int NombreTotal() const
    {
        const TNombreErreurs n = Nombre();
        return n.Fatale + n.Importante + n.Avertissement;
    }
};

/// A report written on a journal page, counted in an error state: the
/// program-wide pair (Journal, Erreur), or a pair of the caller's own.
class TRapportJournal final : public IRapport
{
public:
    TRapportJournal(TJournal& AJournal, TErreur& AErreur) : FJournal(AJournal), FErreur(AErreur) {}

    void Commencer(const QString& AFichier, const QString& ANature) override;
    bool Terminer(bool AMontrer) override;
    void Montrer() override;
    void Titre(const QString& ALigne1, const QString& ALigne2) override;
    void SousTitre(const QString& ALigne1, const QString& ALigne2) override;
    void Texte(const QString& ATexte, TColor AColor, TFontStyles AStyle) override;
    void LigneVide() override;
    void OperationEnCours(const QString& ANom) override;
    void Message(TGenreErreur AGenre, const QStringList& ALignes) override;
    void LienVRE(int AIndex) override;
    void Bilan() override;
    TNombreErreurs Nombre() const override;

private:
    TJournal& FJournal;
    TErreur& FErreur;
};

/// The program-wide report: the operation journal (Journal) and its error
/// state (Erreur).
IRapport& RapportProgramme();

/// What tracing, the check and the exports are handed. A copy is cheap and
/// refers to the same settings record and report; the mode, the switches, the
/// folder and the clock are its own.
struct TContexteReseau
{
    /// The rule-check settings: the check reads bytes 1 and 2 and writes bytes
    /// 3 to 5 (the rules of its mode); the editor commands write the mode
    /// byte before their check. Referenced: the writes are the caller's.
    TOptionVRE& VRE;
    /// Where the report goes. Referenced.
    IRapport& Rapport;
    /// The mode the check, the tracing and the transfer and Calay exports run
    /// in. The SPICE writer traces in EcritureCIR whatever this says; the
    /// editor commands run in the mode byte of VRE, which they set.
    TModeVRE Mode = TModeVRE::Transfert;
    /// The simulation netlist's switches.
    TOptionCir Cir{};
    /// The layout program's netlist folder (with its trailing "/"), where the
    /// transfer and Calay files are named.
    QString DossierNetlist{};
    /// The creation dates of the written files.
    std::function<QDateTime()> Horloge = [] { return QDateTime::currentDateTime(); };

    /// This context in another mode.
    TContexteReseau AvecMode(TModeVRE AMode) const
    {
        TContexteReseau c = *this;
        c.Mode = AMode;
        return c;
    }
};

/// The program's own context, read when it is made: OptionVRE (referenced; the
/// mode is its byte 0), RapportProgramme(), Options.Cir, OptionDossier.MK_RepNet
/// and the program clock (MaintenantProgramme).
TContexteReseau ContexteProgramme();
