#pragma once

#include "dialogs/sauverediteur.h"
#include "foundation/dlgactionmode.h"
#include "model/page.h"
#include "schematic/dessinfolio.h"
#include "schematic/schema.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QCheckBox;
class QToolButton;
class QGroupBox;
class QVBoxLayout;

/// What the two new-sheet dialogs share: the name, the choice of a blank
/// page (format and orientation), a copy of the visible sheet's page or one
/// sheet of a template, each with its reduced preview, and the check of OK,
/// which fills ONF. The opener's undo snapshot is taken on an accepted OK.
///
/// The controls' states are kept in the dialog-state file from one use to
/// the next (also after Cancel).
class TDlgNouvelleFeuille : public QDialog
{
    Q_OBJECT
public:
    /// Saves the controls' states.
    ~TDlgNouvelleFeuille() override;

    TSchema* Sch = nullptr;
    TSauverEditeur SauverSchema;

    QLineEdit* EditNom;
    QRadioButton* RB1;
    QRadioButton* RBPortrait;
    QRadioButton* RBPaysage;
    QRadioButton* RBA4;
    QRadioButton* RBA3;
    QRadioButton* RBA2;
    QRadioButton* RBA1;
    QRadioButton* RBA0;
    QRadioButton* RBUSLet;
    QRadioButton* RBUSLeg;
    QRadioButton* RBUSEx;
    QRadioButton* RB2;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QRadioButton* RB3;
    QListWidget* FLB;
    QLabel* LabMod;
    QFrame* PanAp;
    QLabel* ImAp;
    QLabel* LabIm1;
    QFrame* Sh1;
    QLabel* LabSh1a;
    QLabel* LabSh1b;
    QLabel* LabSh1c;
    QFrame* PanFolio;
    QToolButton* SB1;
    QToolButton* SB2;
    QLabel* LabFolio;
    QLabel* LabNb;
    QPushButton* BitBtn1;

    /// The template folder does not exist.
    bool ErreurDossierModele() const { return FErreurDossierModele; }
    /// The template sheet previewed.
    int FolioActif = 0;
    /// The template read for the preview; null when none.
    const TSchema* SchApercu() const { return FSchApercu.get(); }
    /// The blank page as last previewed.
    const TPage& PageVierge() const { return Page; }

    /// Redraws the preview of the checked choice.
    void DessinerApercu();
    void AppliquerActivation();
    /// Checks the controls and fills AONF; false (after the message) when the
    /// dialog must stay open. Takes the undo snapshot on success.
    bool LireEtVerifier(TOptionNouveauFolio& AONF);

protected:
    TDlgNouvelleFeuille(QWidget* owner, const QString& nom, const QString& titre, const QString& sujetAide,
                        bool deuxPoints);
    void showEvent(QShowEvent* e) override;
    /// The dialog's own first show.
    virtual void FormShow() = 0;
    virtual void OKClick() = 0;
    /// The template folder: lists its files or marks it missing.
    void PreparerDossierModele();
    void DessinerApercuVierge();
    void DessinerApercuVisible();
    void DessinerApercuModele();
    void AfficherMessageApercu(const QString& texte);
    void AfficherCompteur();
    void ChangerFolioModele(bool suivant);

    /// The left column, to which each dialog adds its own rows.
    QVBoxLayout* Gauche;

private:
    TDimFormat FormatChoisi() const;

    bool FErreurDossierModele = false;
    std::unique_ptr<TSchema> FSchApercu;
    QString FFichierApercu;
    TRecordListSch RLS;
    TOptionApercuFolio OAF;
    TPage Page;
    QImage FImage;
};

/// "Nouvelle feuille": describes a sheet that its opener appends after the
/// last one. The opener presets ONF's number and name.
class TDlg112 : public TDlgNouvelleFeuille
{
    Q_OBJECT
public:
    explicit TDlg112(QWidget* owner = nullptr);

    TOptionNouveauFolio ONF;
    TDlgActionMode ActionMode = aPlacer;

    QLabel* LabFol;
    QLabel* Labf1;
    QLabel* Labf2;
    QLabel* Labf3;
    QLabel* Labf4;

protected:
    void FormShow() override;
    void OKClick() override;
};
