#pragma once

#include "foundation/types.h"

#include <QComboBox>
#include <QStringList>

class QPainter;

/// What a colour list draws and lists: bit values, combined.
using TColorMode = int;
inline constexpr TColorMode cmColor = 1;           ///< the swatch
inline constexpr TColorMode cmName = 2;            ///< the name
inline constexpr TColorMode cmStandardColors = 4;  ///< the 16 standard colours
inline constexpr TColorMode cmSystemColors = 8;    ///< the 25 system colours
inline constexpr TColorMode cmTous = cmColor | cmName | cmStandardColors | cmSystemColors;

/// One colour of the table the lists take their items from.
struct TCouleurListee
{
    TColor Valeur;
    const char* Nom;  ///< the default name
};

/// The 41 colours in their order: the 16 standard colours, then the system
/// colours 0 to 24.
inline constexpr int NbCouleursListees = 41;
extern const TCouleurListee CouleursListees[NbCouleursListees];

/// A drop-down list of colours showing a swatch, a name or both. Each item's
/// data is its colour value (Qt::UserRole); system colours are painted from
/// the application's palette.
class TComboBoxColor : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBoxColor(QWidget* parent = nullptr);

    /// The selected colour, black at first.
    TColor ColorValue() const { return FColorValue; }
    /// Selects a listed colour and fires OnChange. Nothing happens for the
    /// colour already selected, nor for a colour that is not listed.
    void SetColorValue(TColor valeur);

    /// Names replacing the default ones by position in the colour table
    /// (line i names colour i; an empty line keeps the default).
    const QStringList& ColorNames() const { return FColorNames; }
    void SetColorNames(const QStringList& noms);

    TColorMode ColorMode() const { return FColorMode; }
    void SetColorMode(TColorMode mode);

    /// The height of every item: the font's text height + 1, at least 9.
    int HauteurItem() const;
    /// Draws item `index` in the rectangle, with the selection colours when
    /// `selectionne`.
    void DessinerItem(QPainter& painter, const QRect& r, int index, bool selectionne) const;

signals:
    /// A listed colour became the selected one.
    void OnChange();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    /// Refills the items from the mode and the names, then selects the
    /// current colour again (without OnChange).
    void ConstruireItems();

    TColor FColorValue = 0;
    QStringList FColorNames;
    TColorMode FColorMode = cmTous;
};
