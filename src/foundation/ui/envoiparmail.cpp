/*
 * Forwards mail requests to a shared service slot, doing nothing while no handler is installed;
 * the two entries differ only in the file list they pass.
 */
#include "foundation/ui/envoiparmail.h"

TService<void(QWidget* owner, const TEnvoiParMail& envoi)>& ServiceEnvoiParMail()
{
    // A function-local static, built on first use and shared by every caller.
    static TService<void(QWidget*, const TEnvoiParMail&)> service;
    return service;
}

void EnvoyerFichierParMail(QWidget* owner, const QString& fichier, const QString& description)
{
    if (ServiceEnvoiParMail().Disponible())
        ServiceEnvoiParMail().Appeler(owner, TEnvoiParMail{fichier, description, {}});
}

void EnvoyerFichiersParMail(QWidget* owner, const QString& fichier, const QString& description,
                            const QStringList& liste)
{
    if (ServiceEnvoiParMail().Disponible())
        ServiceEnvoiParMail().Appeler(owner, TEnvoiParMail{fichier, description, liste});
}
