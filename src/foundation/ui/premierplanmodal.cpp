#include "foundation/ui/premierplanmodal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

constexpr const char* NomFiltre = "PremierPlanModal";

/// A window of the kinds that may stay on top (not a popup, a hint or a
/// splash) that asks to.
bool EstDessus(const QWidget& w)
{
    const Qt::WindowType genre = w.windowType();
    return (w.windowFlags() & Qt::WindowStaysOnTopHint)
           && (genre == Qt::Window || genre == Qt::Tool || genre == Qt::Dialog);
}

/// A window the windows that stay on top give way to: a modal window, or a
/// secondary window of the program (it has a parent) of the ordinary kinds
/// that does not itself stay on top. Tool windows (a floating bar) and
/// popups, hints and menus are not.
bool EstDevant(const QWidget& w)
{
    if (w.isModal())
        return true;
    const Qt::WindowType genre = w.windowType();
    return w.parentWidget() && !(w.windowFlags() & Qt::WindowStaysOnTopHint)
           && (genre == Qt::Window || genre == Qt::Dialog);
}

template <class T>
void Purger(std::vector<QPointer<T>>& liste)
{
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const QPointer<T>& p) { return p.isNull(); }),
                liste.end());
}

class TPremierPlanModal final : public QObject
{
public:
    explicit TPremierPlanModal(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(NomFiltre)); }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Every event of the program passes here: the cheap tests first.
        const QEvent::Type type = e->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !objet->isWidgetType() || e->spontaneous()
            || FRattachement)
            return false;
        auto* fenetre = static_cast<QWidget*>(objet);
        if (!fenetre->isWindow())
            return false;
        if (type == QEvent::Show) {
            // Sent before the window is mapped: the window manager gets the
            // changes before the new window.
            if (EstDevant(*fenetre)) {
                Ajouter(*fenetre);
                for (QWidget* autre : QApplication::topLevelWidgets())
                    if (autre != fenetre && autre->isVisible())
                        Abaisser(*autre);
            } else if (!FDevant.empty() && !SurLaModaleDevant(*fenetre)) {
                Abaisser(*fenetre);
            }
        } else {
            // Counted as gone from its own hide, whatever it does meanwhile:
            // a dialog that shows and hides the wait window while it comes
            // up is still in front.
            FDevant.erase(std::remove(FDevant.begin(), FDevant.end(), fenetre), FDevant.end());
            Suivre();
        }
        return false;
    }

    void PlacerAuDessus(QWidget& fenetre)
    {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || modale == &fenetre || !EstDessus(fenetre))
            return;
        if (std::find(FSurModale.begin(), FSurModale.end(), &fenetre) == FSurModale.end())
            FSurModale.emplace_back(&fenetre);
        Rattacher(fenetre, modale->windowHandle());
        Relever(fenetre);
    }

private:
    void Ajouter(QWidget& fenetre)
    {
        if (std::find(FDevant.begin(), FDevant.end(), &fenetre) != FDevant.end())
            return;
        FDevant.emplace_back(&fenetre);
        // A window deleted while shown: its place is looked at once it is
        // gone.
        connect(&fenetre, &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { Suivre(); }, Qt::QueuedConnection);
        });
    }

    /// A window brought up above the modal window that is in front: it
    /// stays on top of it (a window manager may restack a modal window's
    /// group over the windows transient for it when it activates it).
    bool SurLaModaleDevant(const QWidget& fenetre) const
    {
        const QWidget* modale = QApplication::activeModalWidget();
        const QWindow* natif = fenetre.windowHandle();
        return modale && natif && modale->windowHandle() && natif->transientParent() == modale->windowHandle()
               && std::find(FSurModale.begin(), FSurModale.end(), &fenetre) != FSurModale.end();
    }

    void Abaisser(QWidget& fenetre)
    {
        QWindow* natif = fenetre.windowHandle();
        if (!natif || EstDevant(fenetre) || !EstDessus(fenetre) || !(natif->flags() & Qt::WindowStaysOnTopHint))
            return;
        natif->setFlags(natif->flags() & ~Qt::WindowStaysOnTopHint);
        FAbaissees.emplace_back(natif);
    }

    /// After a window in front went: the windows brought up above a modal
    /// window follow the modal window now in front, or go back above their
    /// parent; with nothing in front any more, the windows stay on top again.
    void Suivre()
    {
        Purger(FDevant);
        Purger(FSurModale);
        QWidget* modale = QApplication::activeModalWidget();
        for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(FSurModale)) {
            if (!w)
                continue;
            QWindow* parent = modale && modale != w ? modale->windowHandle() : nullptr;
            if (!parent && w->parentWidget())
                parent = w->parentWidget()->window()->windowHandle();
            Rattacher(*w, parent);
            if (modale && !FDevant.empty() && FDevant.back() == modale)
                Relever(*w);
        }
        if (!modale)
            FSurModale.clear();
        // A window hidden leaves Qt's list of modal windows before its hide
        // event.
        if (FDevant.empty() && !QGuiApplication::modalWindow())
            Relever();
    }

    /// One window that stays on top again.
    void Relever(QWidget& fenetre)
    {
        QWindow* natif = fenetre.windowHandle();
        if (!natif || !EstDessus(fenetre))
            return;
        FAbaissees.erase(std::remove(FAbaissees.begin(), FAbaissees.end(), natif), FAbaissees.end());
        if (!(natif->flags() & Qt::WindowStaysOnTopHint))
            natif->setFlags(natif->flags() | Qt::WindowStaysOnTopHint);
    }

    void Relever()
    {
        const std::vector<QPointer<QWindow>> fenetres = std::move(FAbaissees);
        FAbaissees.clear();
        for (const QPointer<QWindow>& natif : fenetres)
            if (natif)
                natif->setFlags(natif->flags() | Qt::WindowStaysOnTopHint);
    }

    /// Makes the window transient for `parent`. The window manager reads
    /// that when the window is mapped: a shown window is mapped again, and
    /// the window active before keeps the keys.
    void Rattacher(QWidget& fenetre, QWindow* parent)
    {
        fenetre.winId();
        QWindow* natif = fenetre.windowHandle();
        if (!natif || !parent || parent == natif || natif->transientParent() == parent)
            return;
        const bool visible = fenetre.isVisible();
        FRattachement = true;
        if (visible)
            fenetre.hide();
        natif->setTransientParent(parent);
        if (visible) {
            const QPointer<QWidget> actif = QApplication::activeWindow();
            const bool sansActiver = fenetre.testAttribute(Qt::WA_ShowWithoutActivating);
            fenetre.setAttribute(Qt::WA_ShowWithoutActivating);
            fenetre.show();
            fenetre.setAttribute(Qt::WA_ShowWithoutActivating, sansActiver);
            if (actif && actif != &fenetre && actif->isVisible())
                actif->activateWindow();
        }
        FRattachement = false;
    }

    /// The windows in front, shown and not yet hidden.
    std::vector<QPointer<QWidget>> FDevant;
    /// The windows that no longer stay on top while those are shown.
    std::vector<QPointer<QWindow>> FAbaissees;
    /// The windows brought up above a modal window.
    std::vector<QPointer<QWidget>> FSurModale;
    /// A window is being made transient for another: its own hide and show
    /// change nothing here.
    bool FRattachement = false;
};

TPremierPlanModal* Filtre()
{
    QObject* filtre = qApp ? qApp->findChild<QObject*>(QLatin1String(NomFiltre), Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<TPremierPlanModal*>(filtre);
}

}  // namespace

void InstallerPremierPlanModal()
{
    if (!qApp || Filtre())
        return;
    qApp->installEventFilter(new TPremierPlanModal(qApp));
}

void PlacerAuDessusDeLaModale(QWidget& AFenetre)
{
    if (TPremierPlanModal* filtre = Filtre())
        filtre->PlacerAuDessus(AFenetre);
}
