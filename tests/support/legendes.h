#pragma once

// What a user reads of the controls and how he reaches them: a caption as
// the desktop's accessibility reads it to him (an accelerator's mark
// dropped, "&&" read "&"), the entry of an open menu, and a tab of a bar
// brought into view with the bar's arrows before a click.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace essai {

/// The caption a control shows (button, check box, tool button, tab bar's
/// tab...).
inline QString TexteMontre(QObject* AControle)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(AControle);
    return i ? i->text(QAccessible::Name) : QStringLiteral("(no control)");
}

/// The text of a tab as its bar shows it.
inline QString TexteOnglet(QTabBar* ABarre, int AIndex)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(ABarre);
    if (!i || AIndex >= i->childCount())
        return QStringLiteral("(no tab)");
    return i->child(AIndex)->text(QAccessible::Name);
}

/// The entry of an action in an open menu, as the menu shows it.
inline QString EntreeMontree(QMenu* AMenu, const QAction* AAction)
{
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(AMenu))
        for (int k = 0; k < i->childCount(); ++k)
            if (i->child(k)->object() == AAction)
                return i->child(k)->text(QAccessible::Name);
    return QStringLiteral("(no entry)");
}

/// Tab AIndex of the bar seen whole, or from its start when it is wider than
/// the bar (the bar's arrows clicked towards it as long as it is not), then
/// clicked; false when no arrow brings it into view.
inline bool CliquerOnglet(QTabBar* ABarre, int AIndex)
{
    for (int tour = 0; tour <= ABarre->count(); ++tour) {
        // The arrows, where the bar shows them, lie over the tabs' end.
        QToolButton* gauche = nullptr;
        QToolButton* droite = nullptr;
        int libre = ABarre->width();
        for (QToolButton* b : ABarre->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (!b->isVisible())
                continue;
            libre = std::min(libre, b->x());
            (b->arrowType() == Qt::LeftArrow ? gauche : droite) = b;
        }
        const QRect r = ABarre->tabRect(AIndex);
        if (r.isEmpty())
            return false;
        if (r.left() >= 0 && r.left() < libre && (r.right() < libre || r.width() >= libre)) {
            const QRect vu = r.intersected(QRect(0, 0, libre, ABarre->height()));
            QTest::mouseClick(ABarre, Qt::LeftButton, {}, vu.center());
            return ABarre->currentIndex() == AIndex;
        }
        QToolButton* fleche = r.left() < 0 ? gauche : droite;
        if (!fleche || !fleche->isEnabled())
            return false;
        QTest::mouseClick(fleche, Qt::LeftButton);
    }
    return false;
}

}  // namespace essai
