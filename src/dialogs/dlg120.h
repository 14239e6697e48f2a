#pragma once

#include "foundation/types.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TCanvas;
class TComposant;
class TScrollBoxPaint;
class TSymbole;

/// The footprint chooser "Choisir une empreinte": the user picks a footprint
/// file (".cps", of the layout program) in a subfolder of one of the three
/// footprint folders, sees it drawn with its pads and, on OK, the symbol's pins
/// are checked against the footprint's pads, the differences going to the
/// operation journal.
///
/// One instance serves the whole run (Dlg120()); what it read and showed last
/// stays from one use to the next. A caller sets S and Empreinte_Entre, runs
/// the dialog through ExecuterModal and, on Accepted, takes Empreinte_Sortie.
///
/// Footprint names: a simple name is the file name without folder and
/// extension ("SO8"), a compound name the subfolder, "/" and the file name
/// ("CMS/SO8"). A name given in Empreinte_Entre may use "/" or "\".
class TDlg120 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg120(QWidget* owner = nullptr);
    /// Saves the dialog state.
    ~TDlg120() override;

    /// The symbol that receives the footprint (its field 1 names it in the
    /// caption; its pins are checked on OK). Not owned; may be null.
    TSymbole* S = nullptr;
    /// The footprint read last, kept between uses.
    std::unique_ptr<TComposant> C;
    /// In: the footprint name the symbol has now.
    QString Empreinte_Entre;
    /// Out: the footprint name to give the symbol.
    QString Empreinte_Sortie;

    // The form's controls.
    QToolButton* SB1;
    QToolButton* SB2;
    QToolButton* SB3;
    TScrollBoxPaint* SBP;
    QFrame* Panel1;
    QLabel* Label1;
    QFrame* Panel3;
    QTabWidget* JPP;
    QWidget* TSEmpreinte;
    QWidget* TSPreference;
    QListWidget* LBDir;
    QListWidget* FLB;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QCheckBox* CB10;
    QRadioButton* RBNom1;
    QRadioButton* RBNom2;
    QPushButton* BtnOK;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    /// D1, D2, D3: browse footprint folder 1, 2 or 3.
    void SBClick(int racine);
    void LBDirClick();
    void FLBClick();
    /// A click in the preview: the left button widens it over the lists (or
    /// gives them back), the right one steps the grid's form.
    void SBPMouseDown(Qt::MouseButton bouton);
    /// 0 points, 1 solid lines, 2 dotted lines.
    void RBGrilleClick(int mode);
    void CB10Click();
    void BtnOKClick();
    void BitBtn3Click();

    /// The file of a footprint name in the footprint folders; empty when none.
    ///
    /// A simple name is looked for in every subfolder of the three folders in
    /// turn (folders in order, subfolders sorted without case). A compound
    /// name is cut at its first "/" (else its first "\"): the subfolder part
    /// picks the subfolders of that name, the rest is the file within. Case
    /// counts first; when no file of that exact name exists in a subfolder, a
    /// name differing in case only is taken. A name leading out of a folder
    /// ("..") finds nothing.
    QString ChercherEmpreinte(const QString& nom) const;

    /// Draws the preview as the paint box shows it, `largeur` x `hauteur`
    /// pixels: the grid and the footprint, centred (and turned a quarter when
    /// that fits better).
    void PeindreApercu(TCanvas& canvas, int largeur, int hauteur);

    int ModeGrille() const { return FModeGrille; }
    QString DossierActuel() const { return FDossierActuel; }
    /// The folder the file list shows; empty before a subfolder was opened.
    QString DossierFichiers() const { return FDossierFichiers; }
    QString OldFile() const { return FOldFile; }
    /// True while a footprint is held (OK enabled).
    bool EmpreinteTenue() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void RemplirListeDossiers();
    /// Reads the footprint file into C unless it is the one held. A file that
    /// cannot be read leaves the footprint held as it was and says why.
    /// True when the file's footprint is held afterwards.
    bool LireEmpreinte(const QString& chemin);
    /// Sets the preview's width and, when asked, the caption; the preview is
    /// then painted again.
    void DessinerApercu(bool avecCaption);
    QString TexteSymbole() const;

    bool Lecture = false;
    TPoint Origine;
    int FModeGrille = 0;
    QString FOldFile;
    QString FDossierActuel;
    QString FDossierFichiers;
    /// The subfolder whose files the file list shows.
    QString FSousDossierFichiers;
    QButtonGroup* FGroupeSB;
};

/// The program's footprint chooser, created on first use. The start-up may
/// create it with the main window as owner (CreerDlg120); LibererDlg120 frees
/// it before the application ends, saving its state.
TDlg120& Dlg120();
void CreerDlg120(QWidget* owner);
void LibererDlg120();
