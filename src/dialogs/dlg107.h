#pragma once

// The object list "Liste des objets" (TDlg107): the objects of a document as
// a tree, with the deletion of one object and the list written to a text
// file. Opened by the Optimisation menu's "Liste des objets...".

#include "dialogs/sauverediteur.h"
#include "model/listobjet.h"
#include "model/setfolio.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAncetre;
class TSchema;

/// The data role of the tree's nodes that holds their state picture's index
/// (0 to 14), for the nodes that have one.
inline constexpr int RoleEtatListe = Qt::UserRole + 1;

/// "Liste des objets": every object of the chosen sheets as a read-only tree,
/// with the deletion of one object by kind and number and the text file of
/// the list. The opener sets FName and Sch (and, to delete within an editor
/// window, Sauver and AvantLiberation), runs it and, when Refresh is set,
/// repaints and marks the document modified.
class TDlg107 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg107(QWidget* owner = nullptr);
    ~TDlg107() override;

    QString FName;
    TSchema* Sch = nullptr;
    /// Set when an object was deleted.
    bool Refresh = false;
    /// The undo step before a deletion.
    TSauverEditeur Sauver;
    /// Told of each object just before it is freed, so that nothing keeps
    /// pointing at it.
    std::function<void(const TAncetre*)> AvantLiberation;

    QWidget* Panel1;
    QToolButton* SB1;
    QToolButton* SB2;
    QToolButton* SB3;
    QToolButton* SB4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QTreeWidget* TV;

    void FormShow();
    void RemplirListes();
    void ConstruireArbre();
    void Reconstruire();
    void SB1Click();
    void SB2Click();
    void SB3Click();
    void SB4Click();
    void Panel1Click();
    /// Deletes object ANumero of kind AGenre (1 to 11) after the question.
    void Supprimer(int AGenre, int ANumero);
    /// The text file's lines: the whole tree (one tab per depth) or the
    /// symbols, gates of one circuit once with AGrouper.
    QStringList LignesArbre() const;
    QStringList LignesSymboles(bool AGrouper) const;
    const TSetFolio& Feuilles() const { return SetFolio; }
    /// Shows the objects of these sheets (as SB3 does after its dialog).
    void ChoisirFeuilles(const TSetFolio& ASet)
    {
        SetFolio = ASet;
        Reconstruire();
    }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    TListObjet& ListeGenre(int AGenre);

    TListObjet LS, LF, LJ, LLa, LE, LT, LDst, LDat, LDcb, LLo, LZt, LZn, LWc;
    TSetFolio SetFolio;
    bool AfficherPointer = false;
    bool FMontre = false;
    /// The tree is being built.
    bool FConstruction = false;
};

/// Binds the editor window's object-list command to this dialog.
void InstallerDialogueListeObjets();
