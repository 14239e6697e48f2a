#pragma once

#include "editor/child.h"
#include "foundation/filesearch.h"
#include "foundation/ui/servicesdlg100.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDrag;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;
class TScrollBoxPaint;
class TSymbole;
class VIzoZuviVorivod;

/// "Placer un symbole": picks a symbol in the library folders, previews it,
/// sets how it will look and sends it to the active editor window for
/// placing. One instance lives for the whole run: shown modeless above the
/// main window to place, and modal from the options dialog to choose a
/// quick-symbol button's symbol (IDlg100). Its lists "FLB" and "LBC" are drag
/// sources: a press on an entry loads it, so the entry dragged is the symbol
/// dropped. It keeps no editor window: the user may bring another to the
/// front, or close the one it was opened from, while it stays open.
class TDlg100 final : public QDialog, public IDlg100
{
    Q_OBJECT

public:
    struct TOption
    {
        bool PlacerSymbole = true;
        bool UseNumPorteAuto = true;
        bool UseD2D3 = true;
    };

    explicit TDlg100(QWidget* parent);
    ~TDlg100() override;

    /// The loaded symbol, with the display choices applied.
    std::unique_ptr<TSymbole> S;
    /// The chosen file's name without folder and extension, in upper case.
    QString FAbreviation;
    TOption Option;
    int IndiceBouton = 0;

    // IDlg100
    void SetOption(const TOptionDlg100& option) override;
    void SetIndiceBouton(int indice) override { IndiceBouton = indice; }
    void SetCaption(int Index) override;
    int ShowModal() override;
    QString DossierSymbole() const override;
    QString FichierSymbole() const override;
    QString Abreviation() const override { return FAbreviation; }

    /// Shown modeless to place into the active editor window.
    void MontrerPourPlacer();
    /// Loads a symbol file (nothing when it is the file last loaded or it
    /// does not exist); a damaged file is reported and the symbol stays.
    /// True when the symbol is that file's afterwards.
    bool Charger(const QString& P);
    /// "Chercher".
    void Chercher();
    /// 1, 2 or 3 by the size buttons.
    int Taille() const;
    /// The preview's grid pitch (1/100 mm) and the folder browsed.
    int GetDimGrille() const { return DimGrille; }
    int GetIndexDossier() const { return IndexDossierActuel; }
    QStringList GetSLC() const { return SLC; }
    /// The drag of a symbol from one of the lists (FLB or LBC), with the
    /// program's symbol cursor; not started.
    QDrag* NouveauGlisser(QListWidget* Liste, const QString& Source);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreerControles();
    void ChoisirDossier(int N);
    void RemplirListeDossiers();
    /// A right press on the folder list: the next library folder (1, 2, 3,
    /// then 1), its sub-folders listed, none open.
    void DossierSuivant();
    void LBDirClick();
    void OuvrirSousDossier(const QString& Dossier);
    bool FLBClick();
    bool LBCClick();
    /// Loads the file of an entry of FLB or LBC; true when the symbol is that
    /// file's afterwards.
    bool ChargerEntree(const QListWidget* Liste, int Ligne);
    void ActualiserControles();
    void ChoixAffichage();
    void CBNumClick();
    void BoutonBroches(int Tag);
    void Miroir(int Tag);
    void OK();
    void FSFinish(int ADossier);
    void DessinerApercu();
    /// The preview's width for the form's size and the pages shown or not.
    void LargeurApercu();
    void CaptionOnglet();
    void CommencerGlisser(QListWidget* Liste, const QString& Source);
    /// LabFLB names the entry of a list under the pointer, hidden outside.
    void AfficherSurvol(const QListWidget* Liste, QPoint Pos);

    QPushButton* BtnOK = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QToolButton* SB[4] = {};
    QWidget* Panel3 = nullptr;
    VIzoZuviVorivod* JPP = nullptr;
    QListWidget* LBDir = nullptr;
    QListWidget* FLB = nullptr;
    QCheckBox* CB[8] = {};  // CB2 to CB7
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QCheckBox* CBmH = nullptr;
    QCheckBox* CBmV = nullptr;
    QCheckBox* CBNum = nullptr;
    QComboBox* CoB1 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* LabelMiroir = nullptr;
    QRadioButton* RB11 = nullptr;
    QRadioButton* RB12 = nullptr;
    QRadioButton* RB13 = nullptr;
    QCheckBox* CB10 = nullptr;
    QCheckBox* CB11 = nullptr;
    QLineEdit* EditC = nullptr;
    QCheckBox* CBC[4] = {};
    QPushButton* BitBtnC1 = nullptr;
    QPushButton* BitBtnC2 = nullptr;
    QListWidget* LBC = nullptr;
    QLabel* LabFLB = nullptr;
    TScrollBoxPaint* SBP = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* PanSpecial = nullptr;

    /// The form at its normal size, not reduced by "Taille -".
    bool TailleNormale = true;
    bool Lecture = false;
    TPoint Origine;
    QString OldFile;
    QString FDossierFLB;
    int ModeGrille = 0;
    int Old_Index_LBDir = -1;
    int DimGrille = 400;
    int IndexDossierActuel = 1;
    QStringList SLC;
    double Zoom = 0.75;
    /// The form's size before "Taille -", and the size the reduction gave.
    QSize FTailleAvantReduction;
    QSize FTailleReduite;
    QString FTexteCherche;
    TFileSearch FS;
    /// Where the left button went down on an entry that is the symbol
    /// loaded: a move far enough from there drags it.
    std::optional<QPoint> FDebutGlisser;
    /// The left button's press on an entry was refused (the entry could not
    /// be loaded): the list gets nothing more of it, its release included,
    /// which it would take for a click on the entry it last saw pressed.
    bool FPressionTerminee = false;
};

/// The active editor window, asked at the moment of the act: the placement
/// dialog's OK and double clicks place there; null when no editor window is
/// open. A drag goes to the window it is dropped on, whichever is active.
TChild* EditeurActif();
/// Answers EditeurActif; the main window installs it, the default answers
/// null.
TService<TChild*()>& ServiceEditeurActif();
/// Creates the program's placement dialog and library browser under the main
/// window and installs them for the editor windows and the options dialog.
void CreerDialoguesSymbole(QWidget* AMDI);
/// The instance, null before CreerDialoguesSymbole.
TDlg100* Dlg100Instance();
/// Runs a drag of a symbol (from the dialog's lists or the symbol tool
/// window's) to its end and answers what was done, Qt::IgnoreAction when it
/// ended without a target; QDrag::exec by default. Where the display carries
/// no drags (offscreen), a test plays the display's part here.
TService<Qt::DropAction(QDrag&)>& ServiceExecuteurGlisser();
/// Shows the library browser to place into a window; installed by the
/// browser, empty before.
TService<void(TChild&)>& ServiceMontrerDlg135();
/// A search box of a library folder, as both symbol dialogs show it: an empty
/// folder setting gives "(vide)", unticked and disabled; otherwise the box is
/// enabled with `ALegende` (the folder as the dialog shows it).
void AfficherCaseDossier(QCheckBox& ACase, const QString& ADossier, const QString& ALegende);
