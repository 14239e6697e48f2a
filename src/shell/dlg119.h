#pragma once

#include "model/page.h"
#include "schematic/dessinfolio.h"
#include "schematic/schema.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

/// "Nouveau fichier": how a new document starts (a blank sheet of the
/// printer's paper, the default template, a template of the template folder,
/// a blank template), with a preview of the choice. The opener sets
/// FichierNormalDM5, runs it through ExecuterModal and reads Choix and
/// ModeleChoisi after OK. Its choices are kept in the dialog-state file.
class TDlg119 final : public QDialog
{
    Q_OBJECT

public:
    explicit TDlg119(QWidget* owner = nullptr);
    ~TDlg119() override;

    /// The default template's full path.
    QString FichierNormalDM5;
    bool ErreurDossierModele = false;
    /// The document previewed, owned; null when none.
    std::unique_ptr<TSchema> SchApercu;
    TRecordListSch RLS;
    TOptionApercuFolio OAF;
    TPage Page;
    int FolioActif = 0;

    /// 1 to 4: the radio button that is on.
    int Choix() const;
    /// The selected template's file name; empty when none is selected.
    QString ModeleChoisi() const;

    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QRadioButton* RB4;
    QListWidget* FLB;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label5a;
    QLabel* Label5b;
    QLabel* LabMod;
    QFrame* PanApercu;
    QLabel* ImAp;
    QLabel* LabIm1;
    QFrame* Sh1;
    QLabel* LabSh1a;
    QLabel* LabSh1b;
    QLabel* LabSh1c;
    QFrame* PanFolio;
    QToolButton* SB1;
    QLabel* LabFolio;
    QToolButton* SB2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    void RBClick();
    void FLBClick();
    void SB1Click();
    void SB2Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void ActiverLibelles();
    void AfficherApercuImage(bool Value);
    void ActualiserPanFolio();
    void ApercuFeuilleImprimante();
    void ApercuModeleDefaut();
    void ApercuModeleChoisi();
    void ApercuModeleVierge();
    void ChargerApercuModele(const QString& AFichier);
    void DessinerApercu();
    void AfficherMessageApercu(const QString& ATexte);
    void LibererApercu();
    void ChangerFolio(int ADelta);

    bool FMontre = false;
};
