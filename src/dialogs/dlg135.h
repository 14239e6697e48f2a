#pragma once

#include "editor/child.h"
#include "foundation/filesearch.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TScrollBoxPaint;
class TSymbole;
class VIzoZuviVorivod;

/// "Chercher un symbole": browses the symbol library folders with a large
/// preview, one symbol or a grid of a sub-folder or of a name search, and
/// places the chosen symbol, opens it in the symbol editor or saves the
/// preview. One instance for the run, shown modally.
class TDlg135 final : public QDialog
{
    Q_OBJECT

public:
    enum TModeVisu { mvUn, mvTous };
    enum TOldRecherche { orD, orR };

    explicit TDlg135(QWidget* parent);
    ~TDlg135() override;

    /// Shown modally for AChild; a symbol chosen is placed there afterwards.
    void MontrerPour(TChild& AChild);
    /// Places S (size from the size buttons) once the dialog is closed.
    void PlacerSymbole(TSymbole& S);
    void OuvrirDossier(const QString& Path);
    void RemplirListeDossiers();
    void DessinerApercu();
    void AfficherTitre(int Index);
    /// The cell under a point of the preview (-1 for none).
    int IndiceCellule(int X, int Y) const;
    /// The shown list: the sub-folder's files or the search results.
    const QStringList& ListeAffichee() const { return OldRecherche == orD ? SLC_D : SLC_R; }
    /// "Ouvrir dans Brazimonte" on the symbol under the mouse or selected.
    void OuvrirDansBrazimonte();
    void Chercher();
    TModeVisu GetModeVisu() const { return ModeVisu; }
    /// Symbol files read for the grid so far (tests and benchmarks).
    int NbLectures() const { return FNbLectures; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct TCache
    {
        QDateTime Date;
        std::unique_ptr<TSymbole> S;  ///< null for a damaged file
    };

    void CreerControles();
    void ChoisirDossier(int N);
    void LBDirClick();
    void FLBClick();
    void LBCClick();
    void Charger(const QString& Path);
    void ActualiserControles();
    void ActualiserOngletDossier();
    void InitBoutonsDossiers();
    void FSFinish();
    void DessinerCellules(QPainter& p, int W, int H);
    /// The symbol of a file from the cache, read again when its date changed;
    /// null when missing or damaged.
    TSymbole* SymboleCache(const QString& Path);
    QString LegendeCellule(int i, const TSymbole& S) const;
    void MenuApercu(QPoint Global);

    QToolButton* SB[4] = {};
    QWidget* Panel1 = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QSpinBox* SN1 = nullptr;
    QCheckBox* CBNom = nullptr;
    QCheckBox* CBDossier = nullptr;
    QCheckBox* CBNumero = nullptr;
    QPushButton* BtnOK = nullptr;
    QRadioButton* RBt[4] = {};
    QRadioButton* RBG[4] = {};
    VIzoZuviVorivod* JPP = nullptr;
    QListWidget* LBDir = nullptr;
    QListWidget* FLB = nullptr;
    QLineEdit* EditC = nullptr;
    QCheckBox* CBC[4] = {};
    QPushButton* BitBtnC1 = nullptr;
    QPushButton* BitBtnC2 = nullptr;
    QListWidget* LBC = nullptr;
    QLabel* LabDir0 = nullptr;
    QLabel* LabDir1 = nullptr;
    QLabel* LabDir2 = nullptr;
    QLabel* LabSym = nullptr;
    TScrollBoxPaint* SBP = nullptr;
    QLabel* PanSpecial = nullptr;
    QMenu* PPm1 = nullptr;
    QAction* PPM1_Ouvrir = nullptr;
    QAction* PPM1_Agrandir = nullptr;

    std::unique_ptr<TSymbole> Sc;
    TPoint Origine;
    int IndiceSymbole = -1;
    int DimGrille = 400;
    int IndexDossierActuel = 1;
    int Old_Index_LBDir = -1;
    QString OldFile;
    QString FDossierFLB;
    QString FAbreviation;
    QString FTexteCherche;
    bool Lecture = false;
    TModeVisu ModeVisu = mvTous;
    TOldRecherche OldRecherche = orD;
    QStringList SLC_D;
    QStringList SLC_R;
    TFileSearch FS;
    std::map<QString, TCache> FCache;
    int FNbLectures = 0;
    bool FAPlacer = false;
    QPointer<TChild> FCible;
};

/// Creates the browser under the main window and installs it.
void CreerDlg135(QWidget* AMDI);
TDlg135* Dlg135Instance();
