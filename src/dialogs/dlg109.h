#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class IChildDialogue;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTemporaryDir;
class QToolButton;
class QTreeWidget;
class QWidget;
class TBroche;
class TCAOGrid;
class TColorPanel;
class TSaisieNombre;
class TSaisiePolice;
class TSchema;
class TSymbole;
class VIzoZuviVorivod;

/// "Modifier un symbole": edits every attribute of one placed symbol of a
/// document: its first four fields with their fonts and visibility, the
/// display of its pins and their fonts, the active gate, the designator,
/// comment, price, maker reference, colour, linked files and web links, the
/// simulation parameter values and the size of its SVG picture. Its
/// "Avancé" page hands the symbol to the symbol editor and reads the edited
/// drawing back, saves the symbol as a library file and copies its
/// attributes to other symbols.
///
/// The opener creates it per use, sets the public fields, runs it through
/// ExecuterModal, reads RafraichirChild and frees it. The dialog works on the
/// symbol itself: OK changes it (after an undo snapshot when SauverSchema).
/// The pin grid and the attribute copy change the document at their own OK,
/// and the symbol-editor round trip closes the dialog as cancelled after
/// changing it; each takes its undo snapshot first and marks the document
/// modified, through Child.
///
/// The symbol editor is the program "brazimonte" of the program's folder. It
/// is started, without waiting, on a copy of the symbol in a folder made for
/// this dialog alone (readable by the user only); what it writes back is read
/// with the symbol reader's checks before anything changes, and the folder
/// goes when the drawing was taken or the dialog is freed.
class TDlg109 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg109(QWidget* owner = nullptr);
    /// Saves the folder last used for a linked file.
    ~TDlg109() override;

    /// The document that holds the symbol.
    TSchema* Sch = nullptr;
    /// The symbol being edited, changed in place.
    TSymbole* S = nullptr;
    /// 1 to 4: that field's edit has the focus when shown.
    int IndiceChamp = 0;
    /// The selected pin's index in the pin list; -1 the pin of the smallest
    /// number.
    int IndiceBroche = -1;
    /// OK takes an undo snapshot first.
    bool SauverSchema = true;
    /// Out: the whole editor view must be repainted.
    bool RafraichirChild = false;
    /// The editor window that opened the dialog; may be null.
    IChildDialogue* Child = nullptr;

    // Pages.
    QTreeWidget* TV;
    VIzoZuviVorivod* JPP;
    QWidget* TSChamp;
    QWidget* TSBroche;
    QWidget* TSOstrune;
    QWidget* TSAutre;
    QWidget* TSLien;
    QWidget* TSAvance;
    QWidget* TSSVG;
    QWidget* TSPreference;

    // "Champ".
    /// Indexed 1 to 4 (slot 0 unused).
    std::array<QLineEdit*, 5> Edit{};
    std::array<QCheckBox*, 5> CB_3{};
    std::array<TSaisiePolice*, 5> SP{};
    std::array<QLabel*, 5> LabChamp{};
    QCheckBox* CB_align;
    QToolButton* Btnc1a;
    QToolButton* Btnc1b;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QCheckBox* CB_Emp;
    QToolButton* SB_ohm;
    QToolButton* SB_Sigma;
    QToolButton* SB_Phi;
    QLabel* LabI1;
    QLabel* LabI2;
    QLabel* LabI3;
    QLabel* LabI4;
    QLabel* LabI5;

    // "Broche".
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB4;
    QCheckBox* CB5;
    QCheckBox* CB6;
    QLabel* Label7;
    QComboBox* CoB1;
    QPushButton* Button5;
    QLabel* LabBr;
    QLabel* Label20;
    QLabel* LabNom;
    TSaisiePolice* SPNom;
    QCheckBox* CBNom;
    QLabel* LabNum;
    TSaisiePolice* SPNum;
    QCheckBox* CBNum;

    // "Ostrune".
    TCAOGrid* CAOGrid;
    QLabel* Label18;
    QLabel* Label11;
    QToolButton* SBXLS;

    // "Autre".
    QLineEdit* Edit101;
    QLineEdit* Edit104;
    TSaisieNombre* SN1;
    QCheckBox* CBc;
    TColorPanel* ColorPanel2;
    QLineEdit* Edit105;
    QLineEdit* Edit106;
    QLineEdit* Edit107;

    // "Lien externe".
    QLineEdit* Edit110;
    QLineEdit* Edit111;
    QPushButton* BtnLien110;
    QPushButton* BtnLien111;
    QLineEdit* Edit112;
    QLineEdit* Edit113;
    QPushButton* Btn112;
    QPushButton* Btn113;
    QPushButton* Btn112Open;
    QPushButton* Btn113Open;

    // "Avancé".
    QPushButton* BtnXS0;
    QPushButton* BtnXS1;
    QCheckBox* CBA2;
    QCheckBox* CBA3;
    QCheckBox* CBA4;
    QPushButton* BitBtn4;
    QPushButton* BitBtn9;

    // "Image SVG".
    QCheckBox* CBSVG;
    TSaisieNombre* SNSVGL;
    TSaisieNombre* SNSVGH;
    QCheckBox* CBProp;
    QLabel* LabSVG1;
    QLabel* LabProp;
    QLabel* ImSVG;

    // "Préférence".
    QCheckBox* CB100;

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    /// The four edits take the fonts of their font entries, or the dialog's
    /// plain font.
    void AppliquerPolicesEdits();
    /// The font of field entry `AIndice` goes to the four fields.
    void CopierPoliceChamps(int AIndice);
    /// Inserts a special character: 1 Ohm, 2 Sigma, 3 Phi.
    void InsererSymbole(int ASymbole);
    /// Field 1's trailing number, up or down.
    void Btnc1Click(bool APlus);
    /// The footprint chooser for field 3 or 4.
    void ChoisirEmpreinte(int AChamp);
    /// Pastes the clipboard's text into field 3 or 4.
    void CollerChamp(int AChamp);
    /// The pin grid.
    void Button5Click();
    void SBXLSClick();
    /// The proportional size of the picture: `ALargeur` tells which entry
    /// changed.
    void SNSVGChange(bool ALargeur);
    void Edit11xChange(int AIndice);
    void BtnLienClick(int AIndice);
    void Btn11xClick(int AIndice);
    void Btn11xOpenClick(int AIndice);
    /// "Sauver le symbole".
    void BitBtn4Click();
    /// "Copier les attributs...".
    void BitBtn9Click();
    /// "1 - Exécuter Brazimonte".
    void BtnXS0Click();
    /// "2 - Accepter les modifications".
    void BtnXS1Click();
    void BitBtn3Click();

    /// The selected pin; null when none.
    TBroche* BrocheChoisie() const { return B; }
    /// The symbol file of the round trip, empty when none.
    QString FichierXSY() const { return FileNameXSY; }
    QString DossierLienFichier() const { return InitialDirLienFichier; }
    /// The symbol editor: "brazimonte" in the program's folder.
    static QString ProgrammeEditeurSymbole();

protected:
    void showEvent(QShowEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QWidget* Page(const QString& nom, const QString& titre);
    void AfficherPageSVG();
    /// A copy of `ACible` holding the drawing read in `ALu`, placed, turned and
    /// scaled as ACible is, with ACible's fields 1 to 4, folio, miscellany,
    /// simulation chain, cross-reference parameters, maker reference and
    /// links. The exceptions of the geometry go to the caller, nothing being
    /// changed yet.
    std::unique_ptr<TSymbole> RechargerSymbole(const TSymbole& ACible, const TSymbole& ALu) const;
    QString DossierDocument() const;

    bool SymboleAlim = false;
    bool SymboleCI = false;
    TBroche* B = nullptr;
    QString FileNameXSY;
    std::unique_ptr<QTemporaryDir> FDossierXSY;
    QString InitialDirLienFichier;
    double SVGProp = 0;
    /// The SVG page was shown.
    bool FPageSVG = false;
    /// The operation name of OK's undo snapshot: the caption as shown.
    QString FOperation;
};
