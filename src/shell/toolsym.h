#pragma once

#include "editor/indexfeuille.h"
#include "model/setfolio.h"
#include "schematic/listsym.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPoint>
#include <QWidget>

#include <optional>
#include <vector>

class QKeyEvent;
class QLabel;
class QMimeData;
class QPainter;
class QToolButton;
class TChild;
class TMDI;
class TPanneauTexte;
class TSchema;
class TSymbole;

/// The rows of the symbol list. A refill copies what each row shows (the
/// copies share the symbols' own texts, so nothing is built) and a row's
/// line is written only when the view asks for it: a document of 150,000
/// symbols refills at once, and the list never reads a symbol to paint, so a
/// symbol freed before the next refill cannot be reached through it.
class TModeleListeSymboles final : public QAbstractListModel
{
public:
    struct TLigne
    {
        QString Nom;
        QString Valeur;
        int Folio = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    /// The new rows; AvecFeuille puts the sheet's number before each line.
    void Remplacer(std::vector<TLigne> ALignes, bool AAvecFeuille);
    /// "name - value", or "sheet - name - value".
    QString Texte(int ALigne) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<TLigne> FLignes;
    bool FAvecFeuille = false;
};

/// The symbol list's view, with the row-based reading of a list box.
class TListeSymboles final : public QListView
{
public:
    /// One row as read by callers: its text.
    struct TElement
    {
        QString Texte;
        QString text() const { return Texte; }
    };

    explicit TListeSymboles(QWidget* parent);

    TModeleListeSymboles& Modele() { return *FModele; }
    int count() const { return FModele->rowCount(); }
    /// -1 without a current row.
    int currentRow() const;
    /// Current and alone selected, as a click leaves it.
    void setCurrentRow(int ALigne);
    /// A row's text; empty off the list.
    std::optional<TElement> item(int ALigne) const;
    /// The row at a point of the viewport; -1 off the rows.
    int LigneA(QPoint APoint) const;
    /// A row's rectangle in the viewport.
    QRect RectLigne(int ALigne) const;

private:
    TModeleListeSymboles* FModele;
};

/// "Symboles": the stay-on-top tool window that lists the placed symbols of
/// chosen sheets of the active document, sorted, and serves as a drag source
/// for placing copies. ListS references symbols of the bound document Sch;
/// the main window rebinds it whenever the document is replaced or another
/// window is shown (TMDI::InitTool), and every action first checks that Sch
/// is still the active window's document.
class TToolSym final : public QWidget
{
    Q_OBJECT

public:
    explicit TToolSym(TMDI* AMDI);
    ~TToolSym() override;
    TToolSym(const TToolSym&) = delete;
    TToolSym& operator=(const TToolSym&) = delete;

    TListeSymboles* LBToolSym = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    TPanneauTexte* PanFolio = nullptr;

    /// The listed symbols in list order (references).
    TListSym ListS;
    int IndexSymbole = -1;
    TSchema* Sch = nullptr;
    /// 1 by name, 2 by sheet, 3 by number of pins.
    int CodeDeTri = 1;
    /// Follow the active sheet.
    bool ShowFolioActif = true;
    bool FirstShow = true;
    TSetFolio SetFolio;

    void Init(TSchema* ASch);
    void RemplirListe();
    void AfficherSetFolio();
    /// The active editor window when it shows the bound document.
    TChild* ChildActif() const;
    bool AllValide() const;
    bool SchOK(const TSchema* ASch) const { return ASch && ASch == Sch; }
    TSymbole* SymboleActif() const;
    /// The symbol at AIndex of ListS fitted into an ahtf4 x ahtf4 box.
    void DessinerHint(QPainter& CV, int AIndex) const;
    /// The preview hint of the symbol at AIndex at a screen point (option
    /// ahtf3); false when it is not shown.
    bool MontrerApercu(int AIndex, QPoint APosition);
    /// The preview hint window; null before the first preview.
    QLabel* Apercu() const { return FApercu; }
    /// The drag data of the selected symbol (null unless AllValide).
    QMimeData* DonneesGlisser() const;

    /// SB1 (or a click on PanFolio): the sheet selection dialog.
    void SB1Click();
    /// The active sheet, followed from now on.
    void SB2Click();
    /// Sort by sheet (SB3), name (SB4), number of pins (SB5).
    void Trier(int ACode);
    /// The properties dialog of the selected symbol.
    void LBToolSymDblClick();
    /// The attribute copy dialog of the selected symbol.
    void CopierAttributs();
    /// Deletes the selected symbol alone (its wires stay).
    void SupprimerSymbole();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void CommencerGlisser();

    TMDI* FMDI;
    /// The bound document's symbols by sheet, kept between refills.
    TIndexFeuille FIndex;
    QPoint FDebutGlisser;
    QLabel* FApercu = nullptr;
    bool FGlisserPossible = false;
};
