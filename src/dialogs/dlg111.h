#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// "Sauver la liste dans un fichier TXT": the whole tree or the symbols
/// alone, gates of one circuit grouped, and whether to open the file.
class TDlg111 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg111(QWidget* owner = nullptr);
    ~TDlg111() override;

    QLabel* Label2;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    void Actualiser();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FMontre = false;
};
