#pragma once

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

enum TFonctionnement { tfNormal, tfAvecTreeView };

class VIzoZuviVorivod;

/// The tab bar of VIzoZuviVorivod: tabs painted by the page control.
class TBarreOngletsVIzo : public QTabBar
{
    Q_OBJECT
public:
    explicit TBarreOngletsVIzo(VIzoZuviVorivod* pages);
    /// Width of every tab, 0 for each tab's own width.
    int LargeurOnglet = 0;
    void FixerLargeurOnglet(int largeur);

protected:
    void paintEvent(QPaintEvent* e) override;
    QSize tabSizeHint(int index) const override;

private:
    VIzoZuviVorivod* FPages;
};

/// The program's page control. It paints its own tabs (the active one with a
/// colour gradient and bold text) on one line, which scrolls with its arrows
/// where the tabs do not fit, and can hand page selection to a tree view
/// beside it: the tree lists the pages and only the page chosen in the tree is
/// shown, under one full-width title tab. In a caption "&" marks the
/// accelerator and "&&" is an "&" of the text.
class VIzoZuviVorivod : public QTabWidget
{
    Q_OBJECT
public:
    explicit VIzoZuviVorivod(QWidget* parent = nullptr);

    /// Switches to tree-view mode, once: the tree gets one node per page whose
    /// tab is visible, and from then on choosing a node (mouse or keyboard)
    /// shows its page. The tree is not owned.
    void AvecTreeView(QTreeWidget* treeView);
    /// Shows only the page of the selected tree node; fires OnChange.
    void OnChangeTreeView();
    /// Selects tree node index - 1 (index from 1) and shows its page; nothing
    /// without a tree of 1 to 256 nodes or when that node does not exist.
    void SelectionnerTabSheet(int index);
    /// "Onglet " + caption of page index + ": ".
    QString NomOnglet(int index) const;
    /// Pads every caption with spaces by its length, so short and long
    /// captions get tabs of a similar look.
    void SetWidthOnglet();
    /// Makes the tabs as wide as the control less 4 pixels.
    void ResizeTabSheet();

    TFonctionnement Fonctionnement() const { return FFonctionnement; }
    QTreeWidget* TreeView() const { return FTreeView; }

    /// Paints one tab (index, rectangle, active).
    void DrawTab(QPainter& p, int index, const QRect& r, bool actif) const;

protected:
    /// In tree-view mode the title tab follows the control's width.
    void resizeEvent(QResizeEvent* e) override;

signals:
    /// The shown page changed by the user's choice (a tab, a tree node or
    /// SelectionnerTabSheet).
    void OnChange();

private:
    /// Selects again the node of the shown page; false when no page is shown
    /// or it has no node.
    bool ReprendreNoeudPage();

    TBarreOngletsVIzo* FBarre;
    QPointer<QTreeWidget> FTreeView;
    TFonctionnement FFonctionnement = tfNormal;
    bool FInitTV = false;
    bool FChangementInterne = false;
    /// SelectionnerTabSheet is choosing a node: the tree's own notice of it
    /// is not a second change.
    bool FSelectionInterne = false;
};
