#pragma once

#include "foundation/types.h"

#include <QFrame>

/// A colour swatch; a click opens the colour dialog and takes the colour the
/// user confirms.
class TColorPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor couleur);

    /// What a click does: runs the colour dialog.
    void Click();

    /// 89 x 25, the swatch's size when a form places it without its own.
    QSize sizeHint() const override;

signals:
    /// The user confirmed a colour in the dialog, even the same one.
    void OnChange(TColorPanel* panneau);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TColor FColor = 0;
};
