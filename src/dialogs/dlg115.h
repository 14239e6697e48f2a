#pragma once

// The sheet selection dialog "Sélectionner des feuilles" / "Sélectionner une
// feuille" (TDlg115): some sheets of a document, or one, from a check list.
// Opened by the sheet commands and by the dialogs that work on chosen sheets.

#include "model/setfolio.h"
#include "schematic/dessinfolio.h"
#include "schematic/schema.h"

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;
class TCheckListBox;
class TSaisieNombre;

/// What each sheet of the list shows after its name.
enum TInfoDlg115 { m115_None, m115_Taille, m115_NbSymb, m115_NbSymMa, m115_NbTeCart };

/// The dialog in which the user chooses a set of sheets of a document, or
/// exactly one, from a check list with a preview of the sheet under the
/// selection. The caller fills the public fields, runs it through
/// ExecuterModal and reads SetFolio (or FolioChoisi) after OK only. It may
/// change the caption and Label1 before showing it.
class TDlg115 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg115(QWidget* owner = nullptr);
    ~TDlg115() override;

    /// The document; required.
    const TSchema* Sch = nullptr;
    /// In: the sheets checked at the start; out: those checked on OK.
    TSetFolio SetFolio;
    TInfoDlg115 Mode = m115_None;
    /// False forbids choosing every sheet.
    bool AutoriserSelectionDeTous = true;
    /// Exactly one sheet must be chosen: FolioChoisi, in and out.
    bool ImposerSelectionUnSeul = false;
    int FolioChoisi = 0;

    // The form's controls.
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* LabNb;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* LabAp;
    TCheckListBox* CLB;
    QLabel* PanInfo;
    TSaisieNombre* SNMin;
    TSaisieNombre* SNMax;
    QPushButton* Button3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QFrame* Panel5;
    QLabel* ImAp;
    QLabel* LabIm1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    /// "Aucune".
    void Button1Click();
    /// "Toutes".
    void Button2Click();
    /// "Appliquer": checks the interval De to A.
    void Button3Click();
    void BitBtn3Click();
    void CLBClick();
    void CLBClickCheck();
    /// A key released in the list: releasing Shift checks the selected items.
    void CLBKeyUp(int touche);

    // Helpers.
    void CocherTout(bool coche);
    /// SetFolio := the checked items.
    void LireSelection();
    int NombreCoche() const;
    /// The first checked index, 0 when none.
    int PremierCoche() const;
    void AfficherNombre();
    void AfficherApercu();
    void DessinerApercu();
    void AfficherMessageApercu(const QString& texte);

    /// The sheet previewed.
    int IndexFolioApercu() const { return IndexFolio; }
    /// The preview as last drawn.
    const QImage& ImageApercu() const { return FImage; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QString TexteItem(int folio) const;

    int IndexFolio = 0;
    TRecordListSch RLS;
    TOptionApercuFolio OAF;
    QImage FImage;
    /// Set while the list is filled, so that its signals change nothing.
    bool FRemplissage = false;
};
