// The program started as the dravolin executable starts it, in the
// environment its test gives it, and ended as a user ends it: through its own
// Quit command, once its main window is up and its event loop runs with no
// question on screen.

#include "shell/application.h"
#include "shell/mdi.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QTimer>

namespace {

void QuitterQuandPret()
{
    QTimer::singleShot(50, [] {
        if (QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget()) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* m = qobject_cast<TMDI*>(w);
                QAction* quitter = m && m->isVisible() ? m->Element(QStringLiteral("ComFichierQuitter")) : nullptr;
                if (quitter && quitter->isEnabled()) {
                    quitter->trigger();
                    return;
                }
            }
        }
        QuitterQuandPret();
    });
}

}  // namespace

// Set as the program's application object is made, before its windows.
Q_COREAPP_STARTUP_FUNCTION(QuitterQuandPret)

int main(int argc, char* argv[])
{
    return LancerApplication(argc, argv);
}
