#pragma once

// The link manager "Gestionnaire de liens" (TDlg162): the files a document
// refers to (images, symbols' linked files). Opened by the Optimisation menu's
// "Gestionnaire de liens...".

#include "model/setfolio.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QTreeWidget;
class IEditeurSchema;
class TCheckListBox;
class TLogoDV;
class TSchema;
class TSymbole;
class VIzoZuviVorivod;

/// One reference of a document to a file it does not hold: an image (on a
/// sheet or in a title block) or one of the two linked files of a symbol.
struct TEnrLien
{
    TLogoDV* Image = nullptr;
    TSymbole* Symbole = nullptr;
    /// The sheet of the image or symbol; -1 when created.
    int Folio = -1;
    /// The sheets on which the file is used, once entries are merged per file.
    TSetFolio SetFolio;
    /// The path as the document stores it.
    QString Fichier;
    /// The image belongs to its sheet's title block.
    bool Cartouche = false;

    bool IsImage() const { return Image != nullptr; }
    bool IsFichierLie() const { return Symbole != nullptr; }
};

/// The references of a document, rebuilt from it before every use so that
/// none outlives a change of the document.
class TListEnrLien
{
public:
    std::vector<TEnrLien> Elements;

    int Count() const { return int(Elements.size()); }
    /// Every image of the document's sheets, every title-block image sheet
    /// by sheet, then every non-empty link of every symbol (Fichier1, then
    /// Fichier2), in document order.
    void Collecter(const TSchema& ASch);
    /// 1 by sheet, 2 and 4 by file, 3 by the symbol's name (texts without
    /// case); other codes leave the order. Equal entries keep their order.
    void TrierSelonOrdre(int ACode);
    void TrierParFolio() { TrierSelonOrdre(1); }
    void TrierAlpha() { TrierSelonOrdre(2); }
    void TrierParNomSymbole() { TrierSelonOrdre(3); }
    void TrierParFichier() { TrierSelonOrdre(4); }
    /// The first entry naming the file, case ignored; null when none.
    const TEnrLien* FichierPresent(const QString& AFileName) const;
    /// Appends every entry naming the file, case ignored.
    void ListeSymbole(const QString& AFileName, std::vector<const TEnrLien*>& LResult) const;
    /// The entries of one kind merged per file (case ignored): the first
    /// entry of each file, in order, whose SetFolio holds every sheet the
    /// file is used on.
    TListEnrLien Fusionner(bool AImages) const;
};

/// "Gestionnaire de liens": lists the files a document refers to (images and
/// the linked files of symbols) in the operation journal, and opens, copies,
/// checks, unlinks (reduces to bare file names) or relinks them to another
/// folder.
///
/// The editor window sets Sch and Editeur, runs it through ExecuterModal and,
/// whatever the result, marks the document modified when FichierSale is set.
/// Unlinking and relinking take the undo snapshot themselves. Files are
/// opened by the desktop's handler, never started as programs, and copied
/// through TShFileOP.
class TDlg162 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg162(QWidget* owner = nullptr);
    ~TDlg162() override;

    TSchema* Sch = nullptr;
    /// The editor window that takes the snapshot; none: no snapshot.
    IEditeurSchema* Editeur = nullptr;
    /// Links were changed.
    bool FichierSale = false;

    QTreeWidget* TV;
    VIzoZuviVorivod* Jpp;
    // "Information".
    QLabel* LabelI;
    QCheckBox* CBI1;
    QCheckBox* CBI2;
    QLabel* LabelFI;
    QCheckBox* CBFI1;
    QCheckBox* CBFI2;
    QCheckBox* CBFI3;
    QLabel* LabelF;
    QCheckBox* CBF1;
    QCheckBox* CBF2;
    QCheckBox* CBF3;
    QCheckBox* CBF4;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    // "Opération".
    TCheckListBox* CLB;
    QLabel* LabNb;
    QLabel* LabS;
    QLabel* LabFi;
    QCheckBox* CBSelI;
    QCheckBox* CBSelF;
    QToolButton* SB200;
    QLabel* LabSetF;
    QLabel* PanSetF;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn6;
    QPushButton* BitBtn9;
    QPushButton* BitBtn12;
    QPushButton* BitBtn10;
    QPushButton* BitBtn11;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

    void FormShow();
    /// The filter texts and the "Filtrage partiel" panel.
    void ActualiserFiltre();
    /// The list of the "Opération" page, every item unchecked.
    void RemplirListe();
    void AfficherNombre();
    /// The sheet filter, through the sheet selection dialog.
    void SB200Click();
    /// "Tous" / "Aucun".
    void CocherTout(bool ACoche);
    /// "Ouvrir".
    void BitBtn6Click();
    /// Double click: the current item's file.
    void CLBDblClick();
    /// "Copier".
    void BitBtn9Click();
    /// "Vérifier".
    void BitBtn12Click();
    /// "Supprimer" (unlink) and "Modifier" (relink).
    void ModifierLiens(bool ARelier);
    /// "Afficher les listes".
    void BitBtn4Click();
    /// "Raz".
    void BitBtn5Click();

    /// The stored paths of the checked items, in list order.
    QStringList FichiersCoches() const;
    const TSetFolio& SetFolioUser() const { return FSetFolioUser; }
    const QString& DossierCible() const { return FDossierCible; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// The folder of the document, with its separator; empty for a document
    /// never saved.
    QString DossierDocument() const;
    /// Where a stored path is found: the path itself (a relative one counts
    /// from the document's folder) when it is a regular file, else a file of
    /// the same name in the document's folder; empty when neither. ADossier
    /// receives the folder it was found in.
    QString CheminTrouve(const QString& AFichier, QString& ADossier) const;
    /// Hands a file to the desktop's handler, programs excepted.
    void OuvrirFichier(const QString& AFichier);
    bool AucunCoche();
    void EnTeteJournal();
    void ChoixUtilisateurs();
    void ListeImages(bool AParFeuille);
    void ListeFichiers(const TListEnrLien& AListe, bool AParFeuille);

    TListEnrLien FListEnr;
    TSetFolio FSetFolioUser;
    QString FDossierCible;
};
