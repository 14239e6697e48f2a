#pragma once

#include "dialogs/enrnomenclature.h"
#include "model/setfolio.h"
#include "schematic/listsym.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class TCAOGrid;
class TSchema;
class TSymbole;
class VIzoZuviVorivod;

/// "Editer tous les symboles": the placed symbols of the chosen sheets in an
/// editable table, and the parts list that groups them, with its copies and
/// exports. The table writes into the document's symbols before OK (when the
/// "Liste" page opens, when the sheets change, before the attribute copy) and
/// the dialog sorts the document's symbols: the opener keeps a copy of the
/// document to put back on Cancel. The table is rebuilt from the document
/// only after it was written back, so nothing typed is lost on the way.
class TDlg118 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg118(QWidget* owner = nullptr);
    ~TDlg118() override;

    TSchema* Sch = nullptr;

    QTreeWidget* TV;
    VIzoZuviVorivod* Jpp;
    TCAOGrid* ST;
    QTextEdit* RE;
    QComboBox* CBoRp;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CBFTexte;
    QPushButton* BitBtn4;
    QPushButton* BitBtn7;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QToolButton* SBXLS;
    QToolButton* SB4;
    QToolButton* SB3;
    QToolButton* SB1;
    QToolButton* SB2;
    QLabel* PanCD;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    void FormShow();
    /// Lists, table and parts list from the document.
    void Construire();
    /// ListS1 from the document, then ListS2. Row r of the table stands for
    /// ListS1[r - 1]: only Construire calls it, which rebuilds the table too.
    void RemplirListes();
    /// ListS2 from ListS1, for the parts list; the table is left alone.
    void RemplirComptes();
    void RemplirTable();
    /// What is being typed in a cell goes into the cell: every handler that
    /// reads, writes back or rebuilds the table calls it first.
    void ValiderSaisie();
    void EcrireTable();
    /// Writes row ARow (from 1) into ASymbole.
    void EcrireLigne(int ARow, TSymbole& ASymbole) const;
    void ConstruireNomenclature();
    void OKClick();
    void SB1Click();
    void SB2Click();
    void SB3Click();
    void SB4Click();
    void SBXLSClick();
    void STClick(int ARow, int ACol);
    /// The attribute copy from row ARow: the table is written back first, so
    /// the copy starts from what was typed (the source row included) and its
    /// targets take the copied attributes over it; then, on OK, everything
    /// is rebuilt from the document.
    void CopierAttributs(int ARow);
    void BitBtn4Click();
    void BitBtn7Click();
    void SauverTexte(int AFormat);
    void BitBtn9Click();
    void PageChangee();

    const TListSym& Table() const { return ListS1; }
    const TListSym& Comptes() const { return ListS2; }
    const TListEnrNomenclature& Nomenclature() const { return LEnr; }
    const QString& DossierExportXLS() const { return InitialDirExportXLS; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QString Groupement(const TSymbole& S) const;

    TListSym ListS1;
    TListSym ListS2;
    TListEnrNomenclature LEnr;
    TSetFolio SetFolio;
    QString InitialDirExportXLS;
    bool FMontre = false;
    bool FConstruction = false;
};

/// Binds the editor window's parts-table command to this dialog.
void InstallerDialogueEditerSymboles();
