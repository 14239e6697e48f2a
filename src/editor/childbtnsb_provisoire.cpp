#include "editor/child.h"

// Stands in for the edit modes until they come: entering a mode only records
// it, releasing the button ends it.
void TChild::BtnSB(int Tag, bool Down, TMode M)
{
    if (!Down) {
        Mode = mNul;
        return;
    }
    MDIState.Tag = Tag;
    Mode = M;
}
