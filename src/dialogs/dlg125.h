#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TSchema;

/// The chooser of the automatic field of a text ("Insérer un champ"): the 21
/// fields a text may show, each previewed with its content for the document's
/// active sheet. The caller sets Sch and Index, runs it through ExecuterModal
/// and reads Index after OK.
class TDlg125 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg125(QWidget* owner = nullptr);

    /// The document; required.
    const TSchema* Sch = nullptr;
    /// In: the field to preselect, -1 for none; out (OK): the chosen field.
    int Index = -1;

    // The form's controls.
    QListWidget* LB;
    QLabel* Panel1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    /// Shows the content of the selected field.
    void LBClick();
    void OKClick();

    /// The content of a field for the active sheet: computed for the sheet
    /// (0 to 13), the date it would store (14 to 16, 18 to 20), the program's
    /// name for the working-time counter (17) and without a field.
    QString ContenuChamp(int code) const;

protected:
    void showEvent(QShowEvent* e) override;
};
