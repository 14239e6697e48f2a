#pragma once

#include "foundation/messages.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

/// A message box with OK, or Yes and No, and the check box "Ne plus me
/// prévenir à l'avenir", through which a caller lets the user silence a
/// recurring notice. Shown by MessageDlgCB_OK, which lays it out.
class TDialMessageCB_OK : public QDialog
{
    Q_OBJECT
public:
    explicit TDialMessageCB_OK(QWidget* owner = nullptr);

    QLabel* Lab;
    QLabel* ImConfirm;
    QLabel* ImWarning;
    QCheckBox* CB;
    QPushButton* BtnOK;
    QPushButton* BtnYes;
    QPushButton* BtnNo;

    /// Closing the window answers mrCancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

/// Shows the box modally with the message (taking `nbLignes` lines of text),
/// the kind's picture and caption (warning or confirmation; an information
/// shows its own picture alone under the designed caption) and the buttons
/// (mbOK, or mbYesNo; any other set shows all three). `modalResult` receives
/// mrOk, mrYes, mrNo, or mrCancel when the window was closed. Returns whether
/// the check box was ticked, whatever the answer.
bool MessageDlgCB_OK(QWidget* owner, const QString& message, int nbLignes, TMsgDlgType type, TMsgDlgButtons buttons,
                     int& modalResult);
