#include "editor/child.h"

#include "editor/mdiediteur.h"
#include "foundation/messages.h"
#include "model/folio.h"
#include "schematic/schema.h"

// The active sheet: each sheet keeps its own view, stored when it is left
// and restored when it is shown again.

void TChild::ChangerFolio(int Index)
{
    ChangerFolio(Index, true, true);
}

void TChild::ChangerFolio(int Index, bool AInitSym, bool AInitFol)
{
    IMDIEditeur* mdi = MDIEditeur();
    if (Valide) {
        // The sheet list's choice goes back to the sheet still shown.
        if (mdi)
            mdi->InitBtnListeFolio(Sch.get(), false);
        MessageBarreEtat(TexteTerminerAction);
        return;
    }
    if (!Sch->FolioValide(Index)) {
        AfficherMessageDlg(QStringLiteral("Cette feuille n'existe pas."), mtWarning, mbOK, 0);
        return;
    }
    MemoriserVueAct();
    Sch->Dive.FActif = Index;
    CalculerPageEcran();
    ChangerFolioInfo(Index);
    RestaurerVue(Sch->GetFolio(Index)->Vue.Act);
    Rafraichir(true);
    if (mdi)
        mdi->InitTool(Sch.get(), AInitSym, AInitFol);
}

void TChild::ChangerFolioSuivant()
{
    const int n = Sch->ListFo.Count();
    if (n > 0)
        ChangerFolio(Sch->Dive.FActif + 1 < n ? Sch->Dive.FActif + 1 : 0);
}

void TChild::ChangerFolioPrecedent()
{
    const int n = Sch->ListFo.Count();
    if (n > 0)
        ChangerFolio(Sch->Dive.FActif > 0 && Sch->Dive.FActif <= n ? Sch->Dive.FActif - 1 : n - 1);
}

void TChild::ChangerFolioInfo(int Index)
{
    // The panel shows the active sheet, which Index is.
    (void)Index;
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitBtnListeFolio(Sch.get(), false);
}

void TChild::Panel2Click(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        ChangerFolioSuivant();
    else
        ChangerFolioPrecedent();
}
