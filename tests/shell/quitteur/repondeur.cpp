// The program started as the dravolin executable starts it, in the
// environment its test gives it, with a user who answers No to every message
// box: each box, once it is on screen, is written on standard output as one
// line, "BOITE " and its text with its line breaks as "\n", then its No
// button is clicked.

#include "shell/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {

void RepondreNon()
{
    QTimer::singleShot(50, [] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); boite && boite->isVisible()) {
            if (QAbstractButton* non = boite->button(QMessageBox::No)) {
                QString texte = boite->text();
                texte.replace(u'\r', QString()).replace(u'\n', QStringLiteral("\\n"));
                std::fputs(qPrintable(QStringLiteral("BOITE ") + texte + u'\n'), stdout);
                std::fflush(stdout);
                non->click();
            }
        }
        RepondreNon();
    });
}

}  // namespace

// Set as the program's application object is made, before its windows.
Q_COREAPP_STARTUP_FUNCTION(RepondreNon)

int main(int argc, char* argv[])
{
    return LancerApplication(argc, argv);
}
