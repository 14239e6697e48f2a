/*
 * Wraps QColorDialog so its custom colours persist. The constructor reads the lines of the
 * custom-colour file, and Execute loads them into the dialog's process-wide custom slots. Execute
 * then runs the dialog through a replaceable modal service and reads every slot back. The
 * destructor writes the lines back to the file.
 */
#include "foundation/ui/macolordialog.h"

#include "foundation/couleursperso.h"
#include "foundation/erreurs.h"
#include "foundation/police.h"
#include "foundation/ui/executeurmodal.h"

#include <QColorDialog>

TService<int(QColorDialog&)>& TMaColorDialog::ServiceExecuteur()
{
    static TService<int(QColorDialog&)> service([](QColorDialog& dlg) { return ExecuterModal(dlg); });
    return service;
}

TMaColorDialog::TMaColorDialog(QWidget* owner) : FOwner(owner)
{
    CustomColors = LireCouleursPerso(FichierCouleurPerso);
}

// An empty file name skips saving. Write failures reported as EDravolin are swallowed.
TMaColorDialog::~TMaColorDialog()
{
    if (FichierCouleurPerso.isEmpty())
        return;
    try {
        EcrireCouleursPerso(FichierCouleurPerso, CustomColors);
    } catch (const EDravolin&) {
        // A settings folder that cannot be written only loses the custom
        // colours; the user's choice of colour is already made.
    }
}

bool TMaColorDialog::Execute()
{
    // Lines that do not decode are skipped. setCustomColor is static, so the slots are shared by
    // every QColorDialog in the process.
    for (const QString& ligne : CustomColors) {
        int indice = 0;
        TColor c = 0;
        if (DecoderLigneCouleurPerso(ligne, indice, c))
            QColorDialog::setCustomColor(indice, CouleurVersQColor(c));
    }
    QColorDialog dlg(FOwner);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    dlg.setCurrentColor(CouleurVersQColor(Color));
    const int resultat = ServiceExecuteur().Appeler(dlg);
    // Collected before the result is checked, so custom colours edited before a cancel are still
    // kept.
    CustomColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        CustomColors << LigneCouleurPerso(i, QColorVersCouleur(QColorDialog::customColor(i)));
    if (resultat != QDialog::Accepted)
        return false;
    // currentColor is used when selectedColor is invalid, for example when the scripted service
    // accepts without a selection having been made.
    Color = QColorVersCouleur(dlg.selectedColor().isValid() ? dlg.selectedColor() : dlg.currentColor());
    return true;
}
