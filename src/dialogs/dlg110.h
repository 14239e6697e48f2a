#pragma once

#include <QDialog>
#include <array>

class QRadioButton;
class QPushButton;
class TSaisieNombre;

/// "Supprimer un objet": a kind (1 symbols ... 11 notes) and the number of
/// the object within the object list's branch of that kind.
class TDlg110 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg110(QWidget* owner = nullptr);
    ~TDlg110() override;

    /// In: the objects of each kind, [1..11] (slot 0 unused).
    std::array<int, 12> TabMax{};
    /// Out: the kind chosen (0 none) and the number.
    int Genre() const;
    int Numero() const;

    /// Indexed 1 to 11.
    std::array<QRadioButton*, 12> RB{};
    TSaisieNombre* SN1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    void FormShow();
    void RBClick(int AGenre);
    void OKClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FMontre = false;
};
