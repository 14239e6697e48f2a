#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QToolButton;
class TComboBoxColor;
class TZoneNote;

/// The dialog of a note, shaped as a small sticky note: its status, title,
/// colour and lines, with a button that follows the first web address of the
/// title or the lines.
///
/// The caller sets Zn, runs it through ExecuterModal and, on OK, places or
/// redraws the note; the note changes only on OK. The dialog takes no undo
/// snapshot and keeps no state: the caller marks the document modified.
class TDlgNote : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgNote(QWidget* owner = nullptr);
    ~TDlgNote() override;

    /// The note edited; required.
    TZoneNote* Zn = nullptr;

    /// For a note modified on the sheet: the dialog opens without border
    /// with its top-left corner at the screen point, moved left and up only
    /// as far as needed to stay inside the available area of that screen.
    void PlacerSansBordure(const QPoint& coinEcran);

    // The form's controls.
    QFrame* Panel1;
    QLabel* Label1;
    QToolButton* SpeedButton1;
    QFrame* Panel3;
    QLineEdit* Edit1;
    TComboBoxColor* CBC;
    QPlainTextEdit* Memo;
    QFrame* Panel2;
    QCheckBox* CBTitre;
    QCheckBox* CBStatus;
    QComboBox* ComboBox1;
    QFrame* Panel4;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BtnLien;

    // Handlers.
    void FormShow();
    void OKClick();
    /// The status list: its text goes to the header.
    void ComboBox1Change();
    /// The title or the memo: the link button follows their web address.
    void TexteChange();
    void BtnLienClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PlacerBtnLien();

    /// Scratch note holding what is typed, to look for a web address.
    std::unique_ptr<TZoneNote> Zi;
};
