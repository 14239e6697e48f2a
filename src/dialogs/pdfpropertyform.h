#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TWPPDFPrinter;

/// "Propriétés avancées du fichier PDF": edits the settings of a PDF writer.
/// Its state is never kept in the dialog-state file (it holds passwords).
class TWPPDFPropertyForm : public QDialog
{
    Q_OBJECT
public:
    explicit TWPPDFPropertyForm(QWidget* owner = nullptr);

    /// The writer shown and changed on OK.
    TWPPDFPrinter* PDFPrinter = nullptr;

    QTabWidget* PC;
    QWidget* TSGeneral;
    QWidget* TSInformation;
    QWidget* TSSecurite;
    // "Général"
    QLineEdit* EditFichier;
    QRadioButton* RBCsmAucune;
    QRadioButton* RBCsmRapide;
    QRadioButton* RBCsmTexte;
    QRadioButton* RBCsmTexteRapide;
    QComboBox* CBEncodage;
    QCheckBox* CBVignettes;
    QCheckBox* CBOutlines;
    QCheckBox* CBJpeg;
    QComboBox* CBAffichage;
    QComboBox* CBPolice;
    QCheckBox* CBCID;
    QCheckBox* CBPDFA;
    QRadioButton* RBJamais;
    QRadioButton* RBAutomatique;
    QRadioButton* RBToujours;
    // "Information"
    QLabel* LabInfo1;
    QLineEdit* EditProgramme;
    QLabel* LabInfo2;
    QLineEdit* EditProducteur;
    QLineEdit* EditAuteur;
    QLineEdit* EditTitre;
    QLineEdit* EditSujet;
    QLineEdit* EditMotsCles;
    // "Sécurité"
    QCheckBox* CBEncrypter;
    QCheckBox* CBImpression;
    QCheckBox* CBCopie;
    QCheckBox* CBChangements;
    QCheckBox* CBFormulaires;
    QLineEdit* EditMdpOuverture;
    QLineEdit* EditMdpDroits;
    QCheckBox* CB128;
    QPushButton* BtnOK;
    QPushButton* BtnFermer;

    /// Fills the controls from the writer.
    void FormShow();
    /// OK: every control back into the writer.
    void BtnOKClick();
    /// The page "Sécurité" only without PDF/A.
    void CBPDFAClick();
};

/// Opens the advanced properties on a writer.
class TWPPDFProperties
{
public:
    TWPPDFPrinter* PDFPrinter = nullptr;
    /// The confirm button reads "Commencer" instead of "OK".
    bool ShowStartButton = false;
    /// The input-file page; this program never shows it.
    bool ShowInputModes = false;

    /// The form on page AActivePageIndex (0 "Général", 1 "Information"),
    /// owned by AOwner; true on OK. EDravolin "PDFPrinter was not assigned"
    /// without a writer.
    bool Execute(int AActivePageIndex, QWidget* AOwner = nullptr);
};
