#pragma once

// The renumbering dialog "Renuméroter les symboles" (TDlg113): designators
// and gates of the symbols of chosen sheets. Opened by "Renuméroter" of the
// Optimisation menu's symbol-name sub-menu.

#include "model/setfolio.h"
#include "schematic/schema.h"

#include <QDialog>
#include <memory>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;
class IEditeurSchema;
class TChoixFeuilles;
class VIzoZuviVorivod;

/// One value of integrated circuit met while renumbering: the circuit number
/// in use for it and the last gate given in that circuit (from 0).
class TDesignVal : public TAncetre
{
public:
    TDesignVal(const QString& AValeur, int AIndexPorte, int AIndiceCI)
        : Valeur(AValeur), IndexPorte(AIndexPorte), IndiceCI(AIndiceCI)
    {
    }

    QString Valeur;
    int IndexPorte = 0;
    int IndiceCI = 0;
};

/// The counters of a renumbering: one per designator (ListRef) and one per
/// value of integrated circuit (ListVal), each found through an index on its
/// key so that a document of many symbols renumbers in linear time. Keys are
/// unique, so the index finds what a walk of the list would.
class TRenumerotation
{
public:
    /// Gives every symbol of the sheets of ASetFolio, in list order, its new
    /// name. Supply symbols and symbols without designator keep theirs;
    /// integrated circuits too unless ANumeroterCI. With AOptimiserPortes,
    /// the gates of the integrated circuits that have a gate table fill as
    /// few circuits as possible per value. The counters start empty.
    void Executer(TSchema& ASch, const TSetFolio& ASetFolio, bool ANumeroterCI, bool AOptimiserPortes);

    /// Empties both lists.
    void Vider();

    const std::vector<std::unique_ptr<TDesignRef>>& ListRef() const { return FListRef; }
    const std::vector<std::unique_ptr<TDesignVal>>& ListVal() const { return FListVal; }

private:
    /// The designator's counter increased by 1, created at 1 when absent;
    /// answers the new count.
    int Suivant(const QString& ADesignator);
    void RepartirPorte(TSymbole& S);

    std::vector<std::unique_ptr<TDesignRef>> FListRef;
    std::vector<std::unique_ptr<TDesignVal>> FListVal;
    /// FNV-1a over the UTF-16 units: designators and values are short, and
    /// Qt's seeded hash costs more than the look-up it serves here.
    struct THachage
    {
        size_t operator()(const QString& s) const noexcept
        {
            size_t h = 14695981039346656037ull;
            for (const QChar c : s)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return h;
        }
    };
    std::unordered_map<QString, TDesignRef*, THachage> FIndexRef;
    std::unordered_map<QString, TDesignVal*, THachage> FIndexVal;
};

/// "Renuméroter les symboles": every symbol of the chosen sheets gets its
/// designator and a counter as its name, and the gates of integrated circuits
/// are distributed over as few circuits as possible.
///
/// The editor window sets Sch and Editeur, runs it through ExecuterModal and,
/// on OK, repaints and marks the document modified. OK takes the undo snapshot
/// itself before renumbering.
class TDlg113 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg113(QWidget* owner = nullptr);
    ~TDlg113() override;

    TSchema* Sch = nullptr;
    /// The editor window that takes the snapshot; none: no snapshot.
    IEditeurSchema* Editeur = nullptr;

    VIzoZuviVorivod* PC;
    /// Page "Feuille concernée".
    TChoixFeuilles* Feuilles;
    /// Page "Porte et circuit intégré".
    QCheckBox* CB1;
    QRadioButton* RB10;
    QRadioButton* RB11;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

    void FormShow();
    void OKClick();
    /// RB10 and RB11 follow CB1.
    void CB1Click();

    const TRenumerotation& Renumerotation() const { return FRenumerotation; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TRenumerotation FRenumerotation;
};
