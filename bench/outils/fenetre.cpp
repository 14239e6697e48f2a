// The program opening a document as a user meets it: a fresh process started
// through the entry the dravolin executable uses, with the document on its
// command line, timed to the first paint of the editor window's drawing area.
//
//   dravolin_fenetre fichier.dv5
//
// The program runs in a home of its own (every XDG folder in a temporary
// tree, its own single-instance name), offscreen unless QT_QPA_PLATFORM says
// otherwise. A box the program shows on the way (the first start's file
// association question) is answered No, or its default button, without
// being shown; its text goes to the standard error. It prints "ouverture <ms> ms" (from the application object to
// the end of the first paint of the drawing area), "processus <ms> ms" (the
// same from the process's start) and "pic <kB> kB" (the process's peak
// memory), then ends. With DRAVOLIN_CAPTURE naming a folder, a picture of
// the main window at that moment is written there ("fenetre.png").

#include "maisontemporaire.h"
#include "statutprocessus.h"

#include "foundation/messages.h"
#include "shell/application.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using THorloge = std::chrono::steady_clock;

THorloge::time_point Debut;
bool Fini = false;

/// Milliseconds since the process started (to the kernel's tick).
double DepuisDemarrageProcessus()
{
    std::ifstream f("/proc/self/stat");
    std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis; starttime is the
    // 22nd field of the line, the 20th after it.
    const std::size_t p = texte.rfind(')');
    if (p == std::string::npos)
        return 0;
    const char* c = texte.c_str() + p + 2;
    for (int champ = 3; champ < 22 && *c; ++champ) {
        c = std::strchr(c, ' ');
        if (!c)
            return 0;
        ++c;
    }
    const double depart = double(std::strtoull(c, nullptr, 10)) / double(sysconf(_SC_CLK_TCK));
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return (double(t.tv_sec) + double(t.tv_nsec) * 1e-9 - depart) * 1000;
}

/// Watches the paints: the first one of an editor window's drawing area
/// (the viewport of the scroll box "SB") ends the run once it is done.
class TGuetPeinture final : public QObject
{
protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (!Fini && e->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(objet);
            QWidget* parent = w ? w->parentWidget() : nullptr;
            if (parent && parent->objectName() == QStringLiteral("SB")) {
                Fini = true;
                // After the paint: the next turn of the loop.
                QTimer::singleShot(0, [] {
                    const double ms = std::chrono::duration<double, std::milli>(THorloge::now() - Debut).count();
                    std::printf("ouverture %.1f ms\n", ms);
                    std::printf("processus %.1f ms\n", DepuisDemarrageProcessus());
                    std::printf("pic %lld kB\n", StatutKo("VmHWM"));
                    std::fflush(stdout);
                    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
                    if (!dossier.isEmpty())
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (qobject_cast<QMainWindow*>(w) && w->isVisible())
                                w->grab().save(dossier + QStringLiteral("/fenetre.png"));
                    // The run is measured: nothing of the closing matters.
                    std::_Exit(0);
                });
            }
        }
        return QObject::eventFilter(objet, e);
    }
};

void Guetter()
{
    Debut = THorloge::now();
    static TGuetPeinture guet;
    QCoreApplication::instance()->installEventFilter(&guet);
    // On the first turn of the loop, after the program's own message boxes
    // were installed and before its first start's question comes.
    QTimer::singleShot(0, [] {
        ServiceSinkMessage().Installer([](const TDemandeMessage& d) {
            std::fprintf(stderr, "boîte: %s\n", qPrintable(d.Texte));
            return (d.Buttons & mbNo) ? mrNo : ResultatParDefaut(d.Buttons);
        });
    });
    // A run that never paints ends on its own.
    QTimer::singleShot(600000, [] {
        std::fprintf(stderr, "pas de peinture en 600 s\n");
        std::_Exit(3);
    });
}

}  // namespace

// Set as the program's application object is made, before its windows.
Q_COREAPP_STARTUP_FUNCTION(Guetter)

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravolin_fenetre fichier.dv5\n");
        return 2;
    }
    QTemporaryDir maison;
    if (!maison.isValid())
        return 2;
    InstallerMaisonTemporaire(maison.path(), "DravolinFenetre");
    return LancerApplication(argc, argv);
}
