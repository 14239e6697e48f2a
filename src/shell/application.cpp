#include "shell/application.h"

#include "foundation/ui/messagesgui.h"
#include "shell/coffretrousseau.h"
#include "shell/dlgenvoimail.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int LancerApplication(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DRAVOLIN"));
    QApplication::setOrganizationName(QStringLiteral("Ferolane"));
    InstallerMessagesGui();
    InstallerCoffreTrousseau();
    InstallerEnvoiParMail();

    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("DRAVOLIN"));
    auto* zone = new QMdiArea(&fenetre);
    fenetre.setCentralWidget(zone);
    fenetre.resize(1024, 720);
    fenetre.show();
    return app.exec();
}
