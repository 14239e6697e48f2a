#pragma once

#include "model/setfolio.h"
#include "schematic/listsym.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TSchema;
class TSymbole;

/// "Copier les attributs du symbole": copies chosen attributes of one source
/// symbol onto any number of target symbols of a document: the text,
/// alignment, visibility and font of each of the eight fields, the three maker
/// references and the three product classes and codes.
///
/// The opener sets Sch and S, runs it through ExecuterModal and frees it. The
/// dialog changes the targets itself when OK passes its checks; Accepted
/// means that at least one target was changed. The opener takes the undo
/// step through AvantCopie, called once the checks passed and before the
/// first target changes, and marks the document modified after an Accepted.
///
/// Only the page of fields 1 to 4 shows its tab; the boxes of the other pages
/// are ticked and unticked by the group buttons ("Tous" of all groups ticks
/// them too).
class TDlg159 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg159(QWidget* owner = nullptr);
    ~TDlg159() override;

    /// The document whose symbols are candidates; required.
    TSchema* Sch = nullptr;
    /// The source symbol, owned by the opener; it need not belong to Sch.
    TSymbole* S = nullptr;
    /// Called after the checks of OK, before the targets change.
    std::function<void()> AvantCopie;

    // The form's controls.
    QListWidget* LBSrc;
    QLabel* LabSrc;
    QListWidget* LBCib;
    QLabel* LabCib;
    QToolButton* SB1;
    QToolButton* SB2;
    QToolButton* SB3;
    QToolButton* SB4;
    QToolButton* SB5;
    QToolButton* SBAddTout;
    QToolButton* SBAdd;
    QPushButton* BitBtn4;
    QLineEdit* EditR;
    QCheckBox* CBRech1;
    QCheckBox* CBRech2;
    QTabWidget* JPP;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    /// Indexed 1 to 8 (slot 0 unused).
    std::array<QCheckBox*, 9> CBT{};
    std::array<QCheckBox*, 9> CBA{};
    std::array<QCheckBox*, 9> CBV{};
    std::array<QCheckBox*, 9> CBP{};
    std::array<QLabel*, 9> PPolice{};
    /// Indexed 1 to 3 (slot 0 unused).
    std::array<QCheckBox*, 4> CBRc{};
    std::array<QCheckBox*, 4> CBCl{};
    std::array<QCheckBox*, 4> CBCo{};
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtn10;
    QPushButton* BitBtn11;
    QPushButton* BitBtn12;
    QPushButton* BitBtn13;
    QPushButton* BitBtn14;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void RemplirSource();
    /// "Sélectionner les folios": the sheet selection dialog.
    void SB1Click();
    /// "Sélectionner le folio actif".
    void SB2Click();
    /// Sort codes: 2 by sheet (SB3), 1 by name (SB4), 3 by pins (SB5).
    void Trier(int ACode);
    /// The selected candidates become targets.
    void SBAddClick();
    void SBAddToutClick();
    /// A drop on the targets: only the candidate list is a source.
    bool DeposerSurCibles(const QObject* ASource);
    /// Removes the selected targets (the Delete key).
    void SupprimerCiblesChoisies();
    void BitBtn4Click();
    void BitBtn3Click();
    void OKClick();

    /// The symbols listed as targets, in list order (repeats kept).
    std::vector<TSymbole*> Cibles() const;
    /// The candidates in list order.
    std::vector<TSymbole*> Candidats() const;
    const TSetFolio& SetFolioActuel() const { return SetFolio; }
    bool FolioActifSeul() const { return ShowFolioActif; }
    int CodeTri() const { return CodeDeTri; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void LierSchema();
    void ActualiserNombres();
    void AjouterCible(int ALigneSource);
    void CocherGroupe(const std::vector<QCheckBox*>& AGroupe, bool ACoche);
    std::vector<QCheckBox*> GroupeChamps(int ADe, int AA) const;
    std::vector<QCheckBox*> GroupeReferences() const;
    std::vector<QCheckBox*> GroupeProduits() const;
    bool UneCaseCochee() const;
    void CopierVers(TSymbole& ACible) const;

    TListSym ListSrc;
    int CodeDeTri = 0;
    bool ShowFolioActif = false;
    TSetFolio SetFolio;
};
