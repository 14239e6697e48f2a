#include "editor/child.h"

#include "editor/mdiediteur.h"

// Entering and ending the edit modes.

void TChild::BtnSB(int Tag, bool Down, TMode M)
{
    EtatEditeur.RecalculerCentre = true;
    if (!Down) {
        TerminerMode(true);
        return;
    }
    TerminerMode(false);
    MDIState.Tag = Tag;
    Mode = M;
    First = true;
    Valide = false;
}

bool TChild::TerminerMode(bool ReleverMDI)
{
    EtatEditeur.RecalculerCentre = true;
    if (Valide && (Mode == mJonctionNew || Mode == mDeplacer || Mode == mZoomZone || Mode == mMenuCopierBloc))
        return false;
    if (ReleverMDI)
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->ReleverTousLesBouton();
    IndiceDep = 0;
    Valide = false;
    First = true;
    Mode = mNul;
    AfficherBarreEtat(QString());
    return true;
}
