#include "editor/child.h"

#include "schematic/schema.h"

TService<void(TChild& AChild)>& ServiceDialogueImprimer()
{
    static TService<void(TChild & AChild)> service;
    return service;
}

void TChild::Btn_Print()
{
    // The title block shows today's values of its fields on paper too.
    Sch->ActualiserTexteChamp();
    if (ServiceDialogueImprimer().Disponible())
        ServiceDialogueImprimer().Appeler(*this);
    Rafraichir(true);
}
