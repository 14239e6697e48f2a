#include "foundation/ui/vizozuvivorivod.h"

#include "foundation/ui/gardeslot.h"
#include "foundation/ui/textesui.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTreeWidget>

namespace {

const int RolePage = Qt::UserRole + 1;

/// Horizontal gradient over the rectangle, exact colours at both edges.
void Degrade(QPainter& p, const QRect& r, const QColor& debut, const QColor& fin)
{
    const int l = r.left();
    const int n = r.width() - 1;
    for (int x = l; x <= r.right(); ++x) {
        const int k = x - l;
        auto canal = [&](int a, int b) { return n > 0 ? a + (b - a) * k / n : a; };
        p.setPen(
            QColor(canal(debut.red(), fin.red()), canal(debut.green(), fin.green()), canal(debut.blue(), fin.blue())));
        p.drawLine(x, r.top(), x, r.bottom());
    }
}

}  // namespace

TBarreOngletsVIzo::TBarreOngletsVIzo(VIzoZuviVorivod* pages) : QTabBar(pages), FPages(pages)
{
    setDrawBase(false);
}

void TBarreOngletsVIzo::FixerLargeurOnglet(int largeur)
{
    LargeurOnglet = largeur;
    // The bar caches its tab sizes; setting the elide mode makes it measure
    // them again and ask the page control for a new layout.
    setElideMode(elideMode());
    update();
}

QSize TBarreOngletsVIzo::tabSizeHint(int index) const
{
    QSize s = QTabBar::tabSizeHint(index);
    if (LargeurOnglet > 0) {
        s.setWidth(LargeurOnglet);
    } else {
        // Room for the bold text of the active tab.
        QFont gras = font();
        gras.setBold(true);
        s.setWidth(QFontMetrics(gras).horizontalAdvance(LegendeLisible(tabText(index))) + 16);
    }
    return s;
}

void TBarreOngletsVIzo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            FPages->DrawTab(p, i, tabRect(i), i == currentIndex());
}

VIzoZuviVorivod::VIzoZuviVorivod(QWidget* parent) : QTabWidget(parent), FBarre(new TBarreOngletsVIzo(this))
{
    setTabBar(FBarre);
    FBarre->setExpanding(false);
    // One line of tabs at their full width: where they do not fit, the bar
    // scrolls with its arrows (and with the current page), so that every
    // page stays reachable however narrow the dialog is.
    FBarre->setElideMode(Qt::ElideNone);
    FBarre->setUsesScrollButtons(true);
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        if (!FChangementInterne)
            ExecuterGarde([this] { emit OnChange(); });
    });
}

void VIzoZuviVorivod::AvecTreeView(QTreeWidget* treeView)
{
    if (FInitTV || !treeView)
        return;
    FTreeView = treeView;
    FFonctionnement = tfAvecTreeView;
    treeView->setFont(QFont(QStringLiteral("Arial"), 11));
    treeView->clear();
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        auto* noeud = new QTreeWidgetItem(treeView, QStringList(LegendeLisible(tabText(i)).trimmed()));
        noeud->setData(0, RolePage, QVariant::fromValue(static_cast<QObject*>(widget(i))));
    }
    treeView->setHeaderHidden(true);
    treeView->setRootIsDecorated(false);
    treeView->setItemsExpandable(false);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keep the selection visible when the tree loses the focus.
    QPalette pal = treeView->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    treeView->setPalette(pal);
    if (treeView->topLevelItemCount() > 0)
        treeView->setCurrentItem(treeView->topLevelItem(0));
    treeView->setFocus();
    OnChangeTreeView();
    FInitTV = true;
    connect(treeView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (FSelectionInterne)
            return;
        // The tree always holds the shown page's node, as a tree of the
        // desktop this control comes from does: a click on its empty part (or
        // Ctrl on the chosen node) would otherwise leave no node chosen and
        // hide every page.
        if (FTreeView->selectedItems().isEmpty() && ReprendreNoeudPage())
            return;
        OnChangeTreeView();
    });
}

bool VIzoZuviVorivod::ReprendreNoeudPage()
{
    QWidget* page = currentWidget();
    if (!page || !isTabVisible(currentIndex()))
        return false;
    for (int i = 0; i < FTreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* noeud = FTreeView->topLevelItem(i);
        if (noeud->data(0, RolePage).value<QObject*>() != page)
            continue;
        FSelectionInterne = true;
        FTreeView->setCurrentItem(noeud);
        noeud->setSelected(true);
        FSelectionInterne = false;
        return true;
    }
    return false;
}

void VIzoZuviVorivod::OnChangeTreeView()
{
    QWidget* page = nullptr;
    if (FTreeView) {
        const auto choisis = FTreeView->selectedItems();
        if (!choisis.isEmpty())
            page = qobject_cast<QWidget*>(choisis.first()->data(0, RolePage).value<QObject*>());
    }
    const int choisi = page ? indexOf(page) : -1;
    FChangementInterne = true;
    if (choisi >= 0) {
        setTabVisible(choisi, true);
        setCurrentIndex(choisi);
    }
    for (int i = 0; i < count(); ++i)
        if (i != choisi)
            setTabVisible(i, false);
    FChangementInterne = false;
    FBarre->FixerLargeurOnglet(qMax(0, width() - 4));
    ExecuterGarde([this] { emit OnChange(); });
}

void VIzoZuviVorivod::SelectionnerTabSheet(int index)
{
    if (!FTreeView)
        return;
    const int n = FTreeView->topLevelItemCount();
    if (n < 1 || n > 256)
        return;
    if (index - 1 < 0 || index - 1 >= n)
        return;
    FSelectionInterne = true;
    FTreeView->setCurrentItem(FTreeView->topLevelItem(index - 1));
    FSelectionInterne = false;
    OnChangeTreeView();
}

QString VIzoZuviVorivod::NomOnglet(int index) const
{
    return QStringLiteral("Onglet ") + tabText(index) + QStringLiteral(": ");
}

void VIzoZuviVorivod::SetWidthOnglet()
{
    for (int i = 0; i < count(); ++i) {
        const QString t = tabText(i).trimmed();
        const qsizetype n = t.size();
        const int marge = n < 10 ? 0 : n < 20 ? 2 : n < 30 ? 3 : 4;
        const QString espaces(marge, u' ');
        setTabText(i, espaces + t + espaces);
    }
}

void VIzoZuviVorivod::ResizeTabSheet()
{
    if (width() < 5)
        return;
    FBarre->FixerLargeurOnglet(width() - 4);
}

void VIzoZuviVorivod::resizeEvent(QResizeEvent* e)
{
    QTabWidget::resizeEvent(e);
    // The title tab was sized when the tree first chose a page, before the
    // dialog had its size; a dialog laid out or enlarged since keeps it full
    // width.
    if (FFonctionnement == tfAvecTreeView)
        ResizeTabSheet();
}

void VIzoZuviVorivod::DrawTab(QPainter& p, int index, const QRect& r, bool actif) const
{
    // "&" marks the accelerator, the character after the last one; "&&" is
    // an "&" of the text.
    const QString brut = tabText(index);
    QString texte;
    qsizetype accelerateur = -1;
    for (qsizetype i = 0; i < brut.size(); ++i) {
        if (brut[i] == u'&') {
            if (++i >= brut.size())
                break;
            if (brut[i] != u'&')
                accelerateur = texte.size();
        }
        texte += brut[i];
    }
    const QColor debut(0xA6, 0xCA, 0xF0);
    p.save();
    if (FFonctionnement == tfAvecTreeView) {
        Degrade(p, r, debut, Qt::white);
        QFont f(QStringLiteral("Arial"), 12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        const QFontMetrics fm(f);
        const QString t = texte.trimmed();
        p.drawText(QPoint(r.left() + 25, r.top() + (r.height() - fm.height()) / 2 + 1 + fm.ascent()), t);
    } else {
        QFont f = font();
        if (actif) {
            Degrade(p, r, debut, Qt::white);
            f.setBold(true);
        }
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(f);
        const int x = r.left() + (r.width() - fm.horizontalAdvance(texte)) / 2;
        const int y = r.top() + (r.height() - fm.height()) / 2 - 1;
        p.drawText(QPoint(x, y + fm.ascent()), texte);
        if (accelerateur >= 0) {
            QFont souligne = f;
            souligne.setUnderline(true);
            p.setFont(souligne);
            p.drawText(QPoint(x + fm.horizontalAdvance(texte.left(accelerateur)), y + fm.ascent()),
                       QString(texte[accelerateur]));
        }
    }
    p.restore();
}
