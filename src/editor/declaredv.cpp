/*
 * Looks up the zoom presets and snap steps by index and writes the status bar panels through the
 * main window. When MDIEditeur() gives no window, every status bar call does nothing.
 * MessageBarreEtat builds on AfficherBarreEtat, and AfficherAideSouris on TexteAideSouris.
 */
#include "editor/declaredv.h"

#include "editor/mdiediteur.h"
#include "foundation/erreurs.h"
#include "foundation/version.h"

#include <QApplication>

double ZoomPredefini(int index)
{
    // Any index outside the table, negative included, throws rather than reading past either end.
    if (index < 0 || index >= int(ZoomsPredefinis.size()))
        throw ERangeError();
    return ZoomsPredefinis[std::size_t(index)];
}

int PasAccro(int index)
{
    if (index < 0 || index >= int(PasAccroEditeur.size()))
        throw ERangeError();
    return PasAccroEditeur[std::size_t(index)];
}

void AfficherBarreEtat(const QString& AText)
{
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->EcrirePanneau(3, AText);
}

void MessageBarreEtat(const QString& AText)
{
    QApplication::beep();
    AfficherBarreEtat(AText);
    // The beep and the text are output before the window is looked up again to restart its message
    // timer.
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->RedemarrerTimerMessage();
}

QString TexteAideSouris(const QString& BG, const QString& BD, const QString& ESC, const QString& Extra)
{
    const QString separateur = QStringLiteral(" \\ ");
    QString texte;
    if (!BG.isEmpty())
        texte = QStringLiteral("BG: ") + BG;
    if (!BD.isEmpty())
        texte += separateur + QStringLiteral("BD: ") + BD;
    if (!ESC.isEmpty())
        texte += separateur + QStringLiteral("ESC: ") + ESC;
    if (!Extra.isEmpty())
        texte += separateur + Extra;
    return texte;
}

void AfficherAideSouris(const QString& BG, const QString& BD, const QString& ESC, const QString& Extra)
{
    AfficherBarreEtat(TexteAideSouris(BG, BD, ESC, Extra));
}

void InitBarreEtat()
{
    IMDIEditeur* mdi = MDIEditeur();
    if (!mdi)
        return;
    mdi->EcrirePanneau(0, QString());
    mdi->EcrirePanneau(1, QString());
    mdi->EcrirePanneau(2, QString());
    mdi->ColorerPanneau(2, 1);
    mdi->EcrirePanneau(3, TexteVersion(VersionLogiciel));
    mdi->InitTool(nullptr, true, true);
}
