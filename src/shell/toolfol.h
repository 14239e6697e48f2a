#pragma once

#include <QLabel>
#include <QWidget>

class QImage;
class QKeyEvent;
class QListWidget;
class QPixmap;
class QTimer;
class QToolButton;
class TChild;
class TMDI;
class TSchema;

/// True when the main window's sheet list must be rebuilt for ASch, which it
/// lists with ANbItem entries: the force flag is set, or another document is
/// shown, or the number of sheets changed. Records ASch as the last document
/// listed and clears the force flag.
bool ListeFolioAActualiser(TSchema* ASch, int ANbItem);
/// The next ListeFolioAActualiser answers true.
void ForcerListeFolioAActualiser();

/// Shows the picture hint of a tool window's list (a sheet or a symbol
/// preview): a frameless tool-tip window of exactly the picture's size,
/// below and right of the pointer at APosition (screen), moved with its size
/// kept so that it lies within the screen's available area. AFenetre is
/// created under AParent on first use.
void MontrerApercuHint(QLabel*& AFenetre, QWidget* AParent, const QString& ANom, const QPixmap& AImage,
                       QPoint APosition);

/// Sends a copy of a key event to an editor window, which handles it as its
/// own key (its shortcuts then work from the tool windows).
void TransmettreTouche(TChild* AChild, const QKeyEvent* e);

/// A panel of one line of text, drawn cut to the panel's width with an
/// ellipsis: its text, bold or not, never widens the window that holds it,
/// which keeps the size the user gave it. text() is the whole text.
class TPanneauTexte final : public QLabel
{
public:
    explicit TPanneauTexte(const QString& ATexte = QString(), QWidget* AParent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The text as the panel draws it: cut with an ellipsis when it is wider
    /// than the panel.
    QString TexteVu() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    /// Where the text is drawn: the contents less the margin and the indent
    /// a framed label leaves on its left.
    QRect ZoneTexte() const;
};

/// "Feuilles": the stay-on-top tool window that lists the sheets of the
/// active document and moves between them. It holds a reference to the bound
/// document only (Sch); each action first checks that this document is still
/// the active window's, so a replaced or closed document is never touched.
/// The main window owns it and rebinds it (TMDI::InitTool).
class TToolFol final : public QWidget
{
    Q_OBJECT

public:
    explicit TToolFol(TMDI* AMDI);
    ~TToolFol() override;
    TToolFol(const TToolFol&) = delete;
    TToolFol& operator=(const TToolFol&) = delete;

    QListWidget* LBToolFol = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    TPanneauTexte* PanFeuActif = nullptr;
    /// The one-second bold flash of PanFeuActif.
    QTimer* Timer1 = nullptr;

    TSchema* Sch = nullptr;
    int IndexFolio = -1;
    bool FirstShow = true;

    /// Binds a document (null: none) and copies the main window's sheet list.
    void Init_Liste(TSchema* ASch);
    void Init_Index(TSchema* ASch);
    void AfficherFolioActif();
    /// The active editor window when it shows the bound document; null
    /// otherwise.
    TChild* ChildActif() const;
    bool SelectionValide() const;
    void AllerAuFolio();
    /// 1 first, 2 previous, 3 next, 4 last sheet (cyclic).
    void SB1Click(int ATag);
    /// Every sheet takes the active window's zoom.
    void SB5Click();
    void Timer1Timer();
    /// The preview of sheet AIndex of the active document, AIndex taking the
    /// longer side of ahtf2 pixels; null when there is none to show.
    QImage ApercuFolio(int AIndex) const;
    /// The sheet preview hint of AIndex at a screen point (option ahtf1);
    /// false when it is not shown (the list's own hint shows then).
    bool MontrerApercu(int AIndex, QPoint APosition);
    /// The preview hint window; null before the first preview.
    QLabel* Apercu() const { return FApercu; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    TMDI* FMDI;
    QLabel* FApercu = nullptr;
};
