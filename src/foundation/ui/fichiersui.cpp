#include "foundation/ui/fichiersui.h"

#include "foundation/fichiers.h"
#include "foundation/textes.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

void AfficherErreurAccesDossier(QListWidget* liste, const QString& dossier, int code)
{
    liste->clear();
    liste->addItems(LignesErreurAccesDossier(dossier, code));
}

bool BarrerLabelDossierAbsent(QLabel* label)
{
    const QString dossier = label->text();
    if (dossier.isEmpty())
        return false;
    const bool absent = !QFileInfo(dossier).isDir();
    // Only the strike-out mark, or no style at all.
    QFont font = label->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(absent);
    label->setFont(font);
    return absent;
}

void AfficherNombreDossiersAbsents(QLabel* label, int n)
{
    if (n > 0) {
        label->setText(QStringLiteral("Nombre de dossiers absents (barrés): ") + QString::number(n));
        label->setVisible(true);
    } else {
        label->setVisible(false);
    }
}

void ActiverBoutonLien(const QString& texte, QAbstractButton* bouton, int n)
{
    QString lien;
    if (EstAdresseWeb(texte, lien)) {
        bouton->setEnabled(true);
        bouton->setText(TronquerTexte(lien, n));
    } else {
        bouton->setEnabled(false);
        bouton->setText(QStringLiteral("Lien"));
    }
}
