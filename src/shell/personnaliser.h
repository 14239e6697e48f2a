#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>

class QComboBox;
class QListWidget;
class QToolBar;
class TMDI;

/// "Personnaliser...": which toolbars are shown, and which items each
/// toolbar holds, chosen category by category. The choices reach the toolbars
/// on OK (Appliquer); the layout file keeps them from one run to the next.
class TDlgPersonnaliser final : public QDialog
{
    Q_OBJECT

public:
    TDlgPersonnaliser(TMDI& AMDI, QWidget* parent = nullptr);

    /// Puts the choices on the main window's toolbars.
    void Appliquer();

    /// The toolbars, checked when shown; the current one is the one whose
    /// items are listed.
    QListWidget* ListeBarres = nullptr;
    QComboBox* ComboCategorie = nullptr;
    /// The items of the chosen category, checked when the current toolbar
    /// holds them.
    QListWidget* ListeElements = nullptr;

private:
    void RemplirElements();
    void ElementCoche(int ALigne, bool ACoche);

    TMDI& FMDI;
    QList<QToolBar*> FBarres;
    /// The items of each toolbar by name, "/" for a separator.
    QList<QStringList> FContenus;
    bool FRemplissage = false;
};
