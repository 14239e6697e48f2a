#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TDlg114;
class TSchema;
class TScrollBoxPaint;

/// "Aperçu avant impression": the sheets the print dialog would print, one at
/// a time over the whole screen. It draws nothing itself: its owner, the
/// print dialog, paints its preview on the surface and moves through the
/// sheets of its run. Keys page through the sheets, Escape or a left click
/// closes, a right click opens the menu.
class TDlg134 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg134(TDlg114& AOwner);

    TSchema* Sch = nullptr;
    /// Shows the warning that colours were asked of a black and white
    /// printer.
    bool ShowPanInfoNB = false;

    TScrollBoxPaint* SBP;
    QFrame* PanInfoNB;
    QLabel* LabInfoNB;
    QCheckBox* CBPrintNB;
    QCheckBox* CBShow;
    QFrame* PanInfo;
    QLabel* Label1;
    QLabel* Label2;
    QTimer* Timer;
    QMenu* PopupMenu;
    QAction* MFolioP;
    QAction* MFolioS;
    QAction* Sauverlimagesous1;
    QAction* Fermer1;

    void FormShow();
    void Rafraichir();
    void SetCaption();
    /// The next or previous sheet of the run; at the end of it, the notice.
    void ChangerFolioActif(bool ASuivant);
    /// Hides the notice.
    void TimerTimer();
    /// The popup menu at a global position, and what was chosen in it.
    void OuvrirMenu(const QPoint& AGlobal);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Souris(QMouseEvent* e);

    TDlg114& FOwner;
};
