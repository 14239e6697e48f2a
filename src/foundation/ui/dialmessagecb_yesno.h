#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

/// Yes/No confirmation box with a check box asking not to be warned again.
class TDialMessageCB_YesNo : public QDialog
{
    Q_OBJECT
public:
    explicit TDialMessageCB_YesNo(QWidget* owner = nullptr);

    QLabel* Lab1;
    QLabel* Lab2;
    QLabel* Image1;
    QCheckBox* CB;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();
    void Button2Click();
    /// Closing the window answers mrCancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

/// Shows the box modally with the text and the question; NePlusPrevenir takes
/// the check box's state whatever the answer. Returns mrYes (6), mrNo (7), or
/// mrCancel (2) when the window was closed.
int DemanderOuiNonAvecCase(QWidget* owner, const QString& texte, const QString& question, bool& nePlusPrevenir);
