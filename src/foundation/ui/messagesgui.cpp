#include "foundation/ui/messagesgui.h"

#include "foundation/messages.h"
#include "foundation/quandlibre.h"
#include "foundation/ui/executeurmodal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct TBoutonBox
{
    TMsgDlgButtons Bouton;
    QMessageBox::StandardButton Standard;
    TModalResult Resultat;
};

constexpr TBoutonBox Boutons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
    {mbClose, QMessageBox::Close, mrClose},
};

TModalResult MontrerBox(const TDemandeMessage& d)
{
    // Once answered, the keys go back where they were, as after a dialog.
    const TRetourClavier retour;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationName());
    switch (d.Kind) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Avertissement"));
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Erreur"));
        break;
    case mtInformation:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirmation"));
        break;
    case mtCustom:
        break;
    }
    // Message texts use CR as line break.
    QString texte = d.Texte;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    box.setTextFormat(Qt::PlainText);
    box.setText(texte);
    QMessageBox::StandardButtons standard;
    for (const auto& b : Boutons)
        if (d.Buttons & b.Bouton)
            standard |= b.Standard;
    if (!standard)
        standard = QMessageBox::Ok;
    box.setStandardButtons(standard);
    {
        // The box turns the event loop until it is answered: what is told
        // once the program is free waits for it, so that one box at a time
        // is on screen.
        const TTravailEnCours travail;
        box.exec();
    }
    const auto clique = box.standardButton(box.clickedButton());
    for (const auto& b : Boutons)
        if ((d.Buttons & b.Bouton) && b.Standard == clique)
            return b.Resultat;
    if (clique == QMessageBox::Ok)
        return mrOk;
    return (d.Buttons & mbCancel) ? mrCancel : mrNone;
}

}  // namespace

void InstallerMessagesGui()
{
    ServiceSinkMessage().Installer(MontrerBox);
}
