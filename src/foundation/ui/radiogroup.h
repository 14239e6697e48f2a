#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

/// A titled group of radio buttons, one per item, chosen by index.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    /// Replaces the items; none is chosen.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int Count() const;
    /// The chosen item, -1 when none.
    int ItemIndex() const;
    /// -1 chooses none; an index beyond the items is ignored.
    void SetItemIndex(int index);
    QRadioButton* Bouton(int index) const;

signals:
    /// The user chose an item.
    void OnClick(TRadioGroup* groupe);

private:
    QButtonGroup* FGroupe;
};
