#include "foundation/ui/premierplanmodal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

class TPremierPlanModal final : public QObject
{
public:
    explicit TPremierPlanModal(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(Nom)); }

    static constexpr const char* Nom = "PremierPlanModal";

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Every event of the program passes here: the cheap tests first.
        const QEvent::Type type = e->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !objet->isWidgetType())
            return false;
        auto* fenetre = static_cast<QWidget*>(objet);
        if (!fenetre->isWindow())
            return false;
        if (type == QEvent::Show) {
            // Sent before the window is mapped: the window manager gets the
            // changes before the new window.
            if (fenetre->isModal()) {
                for (QWidget* autre : QApplication::topLevelWidgets())
                    if (autre != fenetre && autre->isVisible())
                        Abaisser(autre);
            } else if (QGuiApplication::modalWindow()) {
                Abaisser(fenetre);
            }
        } else if (!FAbaissees.empty() && !QGuiApplication::modalWindow()) {
            // A window hidden leaves Qt's list of modal windows before its
            // hide event: the last modal window is gone.
            Relever();
        }
        return false;
    }

private:
    void Abaisser(QWidget* fenetre)
    {
        QWindow* natif = fenetre->windowHandle();
        if (!natif || fenetre->isModal() || !(fenetre->windowFlags() & Qt::WindowStaysOnTopHint))
            return;
        const Qt::WindowType genre = fenetre->windowType();
        if (genre != Qt::Window && genre != Qt::Tool && genre != Qt::Dialog)
            return;
        if (!(natif->flags() & Qt::WindowStaysOnTopHint))
            return;
        natif->setFlags(natif->flags() & ~Qt::WindowStaysOnTopHint);
        FAbaissees.emplace_back(natif);
    }

    void Relever()
    {
        const std::vector<QPointer<QWindow>> fenetres = std::move(FAbaissees);
        FAbaissees.clear();
        for (const QPointer<QWindow>& natif : fenetres)
            if (natif)
                natif->setFlags(natif->flags() | Qt::WindowStaysOnTopHint);
    }

    std::vector<QPointer<QWindow>> FAbaissees;
};

}  // namespace

void InstallerPremierPlanModal()
{
    if (!qApp || qApp->findChild<QObject*>(QLatin1String(TPremierPlanModal::Nom), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new TPremierPlanModal(qApp));
}
