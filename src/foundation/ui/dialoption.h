#pragma once

#include "foundation/service.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TCAOGrid;
class TColorPanel;
class TSaisieNombre;
class VIzoZuviVorivod;

/// The options dialog: edits the program options (Options) and this program's
/// part of the family's folder settings (OptionDossier), page by page, with a
/// tree of the pages on its left.
///
/// The main window creates it for each use, sets IndexTabSheetActive, shows it
/// modally and frees it. OK validates the number entries, copies every control
/// to its field and writes both settings files; Cancel copies nothing. The
/// colour and folder "Défaut" buttons and "Initialiser" act on the records at
/// once, whichever way the dialog then closes.
class TDlgOption : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgOption(QWidget* owner = nullptr);

    /// The page shown first: 1 to 8 select that node of the page tree; any
    /// other value leaves the first page.
    int IndexTabSheetActive = 0;

    // Pages.
    QTreeWidget* TV;
    VIzoZuviVorivod* PC;

    // "Préférences".
    QCheckBox* CBConfirmerDelete;
    QCheckBox* CBPopupAction;
    QCheckBox* CBJuxtaposition;
    QCheckBox* CBDetectContour;
    QCheckBox* CBBrocheADroite;
    QCheckBox* CBModifierALaPose;
    QCheckBox* CBBrocheAlim;
    QCheckBox* CBPoliceALaPose;
    QLabel* LabChamp1;
    QComboBox* CBP1;
    QLabel* LabChamp2;
    QComboBox* CBP2;
    QLineEdit* EditEditeur;
    QPushButton* BtnEditeur;
    QCheckBox* CBBlocIncNom;
    QLineEdit* EditDevise;

    // "Dossiers".
    QLabel* LabRepSch;
    QLabel* LabRepSym1;
    QLabel* LabRepSym2;
    QLabel* LabRepSym3;
    QPushButton* BtnPermuter;
    QLabel* LabRepMod;
    QLabel* LabRepBlo;
    QLabel* LabRepNet;
    QLabel* LabRepEmp1;
    QLabel* LabRepEmp2;
    QLabel* LabOstrune;
    QLabel* LabOstruneAbsent;
    QLabel* LabIniLogiciel;
    QLabel* LabIniFamille;
    QLabel* LabNbAbsents;
    QPushButton* BtnDefautDV;
    QPushButton* BtnDefautDVMK;
    /// The "Parcourir..." button of each folder label, by label.
    QPushButton* BoutonParcourir(const QLabel* label) const;

    // "Couleurs".
    std::array<TColorPanel*, 12> PanneauxCouleur{};
    QPushButton* BtnCouleursDefaut;

    // "Affichage".
    QCheckBox* CBHint;
    QCheckBox* CBBtnSurgissant;
    QCheckBox* CBMarge;
    QCheckBox* CBIgnorerD;
    QCheckBox* CBCarreBr;
    QCheckBox* CBGrilleZo;
    QCheckBox* CBLabAncrage;
    QCheckBox* CBJonctionAffichage;
    TSaisieNombre* SNJonctionAffichage;
    QCheckBox* CBHintSymbole;
    QCheckBox* CBIconeLangFR;
    QPushButton* BtnListerIcones;
    QCheckBox* CBApercuFeuille;
    TSaisieNombre* SNApercuFeuille;
    QCheckBox* CBApercuSymbole;
    TSaisieNombre* SNApercuSymbole;

    // "Ouverture".
    QComboBox* CBZoom;
    QComboBox* CBAccro;
    QCheckBox* CBRegle;
    QCheckBox* CBVerifierAssociation;
    QPushButton* BtnAssociation;
    QCheckBox* CBApercuMDI;

    // "Symbole".
    TCAOGrid* GrilleBoutons;

    // "Menu Edition".
    QCheckBox* CBEditionConfirmer;
    TSaisieNombre* SNEpaisseur;
    QCheckBox* CBNoirBlanc;
    QCheckBox* CBNiveauGris;
    QCheckBox* CBCarreBroches;
    QRadioButton* RBFormatWMF;
    QRadioButton* RBFormatBMP;
    QCheckBox* CBFichierWMF;
    QCheckBox* CBFichierEMF;

    // "Impression": button ids are the method values.
    QButtonGroup* GroupeTexteVertical;
    QButtonGroup* GroupeBMP;
    QButtonGroup* GroupeJPG;
    QButtonGroup* GroupePNG;
    QButtonGroup* GroupeSVG;
    QButtonGroup* GroupePNGTransparent;
    QCheckBox* CBJonctionImpression;
    TSaisieNombre* SNJonctionImpression;

    // "Souris": button ids are the field values.
    QButtonGroup* GroupeRoulette;
    TSaisieNombre* SNFacteurZoom;
    QCheckBox* CBZoomSurCurseur;
    QCheckBox* CBProportions;
    QCheckBox* CBAvertir;
    QButtonGroup* GroupeLimite;
    QCheckBox* CBFondRouge;
    QCheckBox* CBResterAffiche;
    QCheckBox* CBClicDeplacer;
    QCheckBox* CBDoubleClicModifier;

    // "Sauvegarde".
    QCheckBox* CBBakAuto;
    TSaisieNombre* SNBakMinutes;
    QCheckBox* CBBakConfirmer;
    QCheckBox* CBBakPlusieurs;
    TSaisieNombre* SNBakNbFichiers;
    QCheckBox* CBBakAutreDossier;
    QLabel* LabRepBak;
    QPushButton* BtnRepBak;
    QCheckBox* CBBakCopieJour;
    TSaisieNombre* SNNbNiveauAnnulation;

    // Buttons under the pages.
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;
    QPushButton* BtnInitialiser;

    // Handlers.
    /// Fills every control from Options and OptionDossier, after switching the
    /// pages to the tree and choosing IndexTabSheetActive (run when shown).
    void FormShow();
    /// Validates, copies the controls to the records, writes both settings
    /// files and closes with Accepted; an invalid entry keeps the dialog open
    /// and changes nothing.
    void OK();
    /// The colour panels take Options.Couleur 0 to 11.
    void SetCouleurs();
    /// Resets this program's options and folder settings after confirmation.
    void Initialiser();
    /// Registers the document extension with this program on the desktop.
    void AssocierExtension();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Construire();
    QWidget* PagePreferences();
    QWidget* PageDossiers();
    QWidget* PageCouleurs();
    QWidget* PageAffichage();
    QWidget* PageOuverture();
    QWidget* PageSymbole();
    QWidget* PageEdition();
    QWidget* PageImpression();
    QWidget* PageSouris();
    QWidget* PageSauvegarde();

    QLabel* LabelDossier(const QString& nom, bool avertir);
    void ChoisirDossier(QLabel* label);
    void AfficherDossiers();
    void ActualiserDossiers();
    void ActualiserEtats();
    void ChoisirEditeur();
    void ChoisirSymboleBouton(int n);

    int OldNbNiveauAnnulation = 0;
    bool InitEnCours = true;

    struct TDossierAffiche
    {
        QLabel* Label;
        QPushButton* Bouton;
        bool Avertir;
    };
    QList<TDossierAffiche> FDossiers;

    friend class TGrilleBoutonsSymbole;
};

/// Chooses the text editor program: a file dialog starting in `dossier`;
/// the chosen file, or the empty text when the user cancels. By default the
/// platform's file dialog (tests script it).
TService<QString(QWidget* owner, const QString& dossier, const QString& filtre)>& ServiceChoisisseurEditeur();
