#pragma once

#include <QString>
#include <QWidget>

/// The hint window of the main window when a hint shows more than a line of
/// text: the symbol of a quick-symbol button, or the valid interval of a
/// number entry. Qt has no replaceable hint-window class, so the main window
/// catches the hint events of those controls and shows this frameless
/// tool-tip window instead, kept within the screen's available area.
class TFenetreHint final : public QWidget
{
    Q_OBJECT

public:
    explicit TFenetreHint(QWidget* parent = nullptr);

    /// The symbol of AFichier (a library file) in a 120 x 150 window; the
    /// "Fichier non trouvé" text in 540 x 60 when the file is missing. The
    /// top-left corner is 50 pixels right of the button's left edge and 4
    /// below its bottom edge (screen points).
    void MontrerSymbole(const QString& AFichier, const QRect& ABoutonGlobal);
    /// A text hint (the number entry's interval lines) of the given size at a
    /// screen point.
    void MontrerTexte(const QString& ATexte, QSize ATaille, QPoint APosition);

    /// True while it shows a symbol (or the missing-file text).
    bool SymboleSpecial() const { return FSpecialPaint; }
    const QString& Fichier() const { return FFichier; }
    const QString& Texte() const { return FTexte; }
    bool FichierTrouve() const { return FTrouve; }

    /// A rectangle moved, its size kept, so that it lies within AZone: up
    /// when it passes the bottom, left when it passes the right side, then to
    /// the left and top edges when it starts before them.
    static QRect GarderDansZone(QRect ARect, const QRect& AZone);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Placer(QRect ARect);

    bool FSpecialPaint = false;
    bool FTrouve = false;
    QString FFichier;
    QString FTexte;
};
