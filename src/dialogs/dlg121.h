#pragma once

#include "model/setfolio.h"
#include "schematic/listsym.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TAutoCompleteEdit;
class TEntreBus;
class TLabele;
class TSchema;
class TSymbole;
class VIzoZuviVorivod;

/// "Chercher un objet": a symbol chosen from a list of the chosen sheets, or
/// a net label or bus entry typed with completion. The opener sets Sch, may
/// enable the clearing boxes, runs it through ExecuterModal and after OK reads
/// S, L or E by the active page (PageActive).
class TDlg121 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg121(QWidget* owner = nullptr);
    ~TDlg121() override;

    TSchema* Sch = nullptr;
    /// Out: the object found, by the active page; null otherwise.
    TSymbole* S = nullptr;
    TLabele* L = nullptr;
    TEntreBus* E = nullptr;

    /// 0 "Symbole", 1 "Label", 2 "Entrée de bus".
    int PageActive() const;

    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    QListWidget* LB;
    QToolButton* SB1;
    QToolButton* SB2;
    QToolButton* SB3;
    QToolButton* SB4;
    QToolButton* SB5;
    QCheckBox* CBSym;
    TAutoCompleteEdit* ACELab;
    QCheckBox* CBReseauL;
    QCheckBox* CBClearL;
    TAutoCompleteEdit* ACEEnt;
    QCheckBox* CBReseauE;
    QCheckBox* CBClearE;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    void FormShow();
    void RemplirListe();
    void OKClick();
    void SB1Click();
    void SB2Click();
    void Trier(int ACode);
    /// The symbols listed, in the order of LB's items.
    const TListSym& Symboles() const { return ListS; }
    const TSetFolio& Feuilles() const { return SetFolio; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TListSym ListS;
    TSetFolio SetFolio;
    int CodeDeTri = 1;
    bool FMontre = false;
};

/// Binds the editor window's find command to this dialog.
void InstallerDialogueChercher();
