#pragma once

#include "dialogs/sauverediteur.h"
#include "model/setfolio.h"
#include "schematic/dessinfolio.h"
#include "schematic/schema.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TChoixFeuilles;
class TDlg124;
class TFolio;
class TSaisieNombre;
class TSchema;
class VIzoZuviVorivod;

/// "Mise en page": the page of the visible sheet (paper format or custom
/// size, orientation, margins, title-block model, custom frame), applied to
/// the visible sheet, to every sheet or to chosen sheets. The dialog works
/// on a private copy of the visible sheet; nothing of the document changes
/// before OK, which checks the page against the connected printer (none is
/// no check) and takes the undo snapshot first.
class TDlg104 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg104(QWidget* owner = nullptr);
    /// Keeps "Afficher les marges" in the dialog-state file.
    ~TDlg104() override;

    TSchema* Sch = nullptr;
    TSauverEditeur SauverSchema;

    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    QRadioButton* RBA4;
    QRadioButton* RBA3;
    QRadioButton* RBA2;
    QRadioButton* RBA1;
    QRadioButton* RBA0;
    QRadioButton* RBUSLet;
    QRadioButton* RBUSLeg;
    QRadioButton* RBUSEx;
    QRadioButton* RBp;
    TSaisieNombre* SN1;
    TSaisieNombre* SN2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QFrame* Shape1;
    QLabel* LabOr;
    TSaisieNombre* SN3;
    TSaisieNombre* SN4;
    TSaisieNombre* SN5;
    TSaisieNombre* SN6;
    QCheckBox* CB1;
    QLabel* LabMH;
    QLabel* LabMB;
    QLabel* LabMD;
    QLabel* LabMG;
    QPushButton* BtnInfo;
    QCheckBox* CBMarge;
    QListWidget* LV1;
    QLabel* Label2;
    QCheckBox* CBPerso;
    QPushButton* BtnPerso;
    TChoixFeuilles* Feuilles;
    QCheckBox* CBCart;
    QLabel* ImAp;
    QLabel* LabIm1;
    QLabel* PanInfo;
    QLabel* Label5;
    QPushButton* BitBtn1;
    TDlg124* Dlg124;

    void FormShow();
    /// Reads the controls into the working copy and checks the page against
    /// the printer; with ADemander a Yes/No question, otherwise true.
    bool LireEtVerifier(bool ADemander);
    void DessinerApercu();
    void AfficherDimension();
    void AfficherInfo();
    void OKClick();
    void Appliquer();
    /// "/ 2" (tags 1 and 3) and "x 2" (tags 2 and 4).
    void ButtonClick(int tag);
    void ChangerOrientation(bool paysage);
    void LV1Click();
    void CB1Click();

    /// The working copy of the page.
    const TFolio& FolioAct() const { return *FFolioAct; }
    const QImage& ImageApercu() const { return FImage; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    int FormatChoisi() const;
    void CocherFormat(int format);

    std::unique_ptr<TFolio> FFolioAct;
    std::unique_ptr<TSchema> SchApercuDirect;
    TRecordListSch RLS;
    TOptionApercuFolio OAF;
    QImage FImage;
    bool InitEnCours = true;
};
