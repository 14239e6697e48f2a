#pragma once

#include "dialogs/dlg112.h"

class QComboBox;

/// "Insérer une nouvelle feuille": the new sheet dialog that inserts the
/// sheet itself, before or after a chosen sheet, and makes it the active
/// one. A template that cannot be read leaves the document as it was, drops
/// the undo step just taken (AbandonnerSauver) and keeps the dialog open.
class TDlg102 : public TDlgNouvelleFeuille
{
    Q_OBJECT
public:
    explicit TDlg102(QWidget* owner = nullptr);

    /// Drops the snapshot of a failed insertion; may be empty.
    std::function<void()> AbandonnerSauver;

    QLabel* Label1;
    QRadioButton* RB310;
    QRadioButton* RB320;
    QComboBox* CB310;
    QComboBox* CB320;

protected:
    void FormShow() override;
    void OKClick() override;

private:
    TOptionNouveauFolio ONF;
};
