#pragma once

#include <QListWidget>

/// A list box whose items each carry a check box.
class TCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr);

    /// Adds an unticked item.
    void AjouterElement(const QString& texte);
    /// False beyond the last item.
    bool Checked(int index) const;
    /// Ignored beyond the last item.
    void SetChecked(int index, bool valeur);
};
