/*
 * Adds to a line edit a drop-down of words from TListWord whose upper-cased form contains the
 * upper-cased typed text. Each user edit runs Change, which fills and shows a list widget made on
 * demand below the edit, or drops it when nothing matches. The edit filters the list's events:
 * Return, Enter or a click takes the current word, Escape or Up on the first row gives focus back
 * at the saved caret, and a printable key goes on to the edit. Down moves focus into the list;
 * focus leaving both widgets hides it.
 */
#include "dialogs/autocompleteedit.h"

#include "foundation/ansi.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>

// ---- TListWord ----

void TListWord::AddWord(const QString& AWord)
{
    // Duplicates are kept, so a word added twice is offered twice.
    FWords.emplace_back(AWord.toUpper(), AWord);
}

void TListWord::AddStrings(const QStringList& AStrings)
{
    for (const QString& s : AStrings)
        AddWord(s);
}

bool TListWord::LoadFromFile(const QString& AFilename)
{
    QFile f(AFilename);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A final line break leaves one empty last entry, dropped next: "a\nb\n" gives two words.
    // Empty inner lines stay as words that can never match.
    QStringList lignes = DecoderFichierTexte(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    AddStrings(lignes);
    return true;
}

bool TListWord::IsRecognized(const QString& AWord) const
{
    if (AWord.isEmpty())
        return false;
    // Matching is by substring, not prefix: "es" matches "Test".
    const QString cle = AWord.toUpper();
    for (const auto& [k, mot] : FWords)
        if (k.contains(cle))
            return true;
    return false;
}

bool TListWord::IsRecognized(const QString& AWord, QStringList& AWordList) const
{
    // Cleared first, so the caller's list never keeps earlier matches, even for an empty word.
    AWordList.clear();
    if (AWord.isEmpty())
        return false;
    const QString cle = AWord.toUpper();
    for (const auto& [k, mot] : FWords)
        if (k.contains(cle))
            AWordList << mot;
    return !AWordList.isEmpty();
}

// ---- TAutoCompleteEdit ----

TAutoCompleteEdit::TAutoCompleteEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    // Only what the user types drops the list: a word taken from it does not.
    connect(this, &QLineEdit::textEdited, this, [this] { Change(); });
}

TAutoCompleteEdit::~TAutoCompleteEdit()
{
    // The list's own destruction must not come back here.
    if (QListWidget* l = FWordList.data()) {
        l->removeEventFilter(this);
        FWordList = nullptr;
        // The list's parent is the edit's parent, not the edit, so it would otherwise outlive this
        // edit.
        delete l;
    }
}

void TAutoCompleteEdit::SetWordListHeight(int AHeight)
{
    FWordListHeight = AHeight;
    // An existing list is placed again at once; otherwise the size applies when ShowWordList next
    // makes one.
    if (FWordList)
        PlacerListe();
}

void TAutoCompleteEdit::SetWordListWidth(int AWidth)
{
    FWordListWidth = AWidth;
    if (FWordList)
        PlacerListe();
}

QListWidget* TAutoCompleteEdit::WordList() const
{
    return FWordList && FWordList->isVisible() ? FWordList.data() : nullptr;
}

void TAutoCompleteEdit::HideWordList()
{
    if (!FWordList)
        return;
    QListWidget* l = FWordList.data();
    // Cleared before the hide, so a focus change the hide causes finds no list in focusOutEvent
    // and does not hide it again.
    FWordList = nullptr;
    l->removeEventFilter(this);
    l->hide();
    // This may run inside one of the list's own events.
    l->deleteLater();
}

void TAutoCompleteEdit::Change()
{
    QStringList mots;
    if (FListWord.IsRecognized(text(), mots))
        ShowWordList(mots);
    else
        HideWordList();
}

void TAutoCompleteEdit::ShowWordList(const QStringList& AWords)
{
    if (!FWordList) {
        // A child of the edit's parent so it can overlap the siblings below the edit.
        auto* l = new QListWidget(parentWidget());
        l->setObjectName(objectName() + QStringLiteral("_Liste"));
        l->setFrameShape(QFrame::Box);
        // ClickFocus keeps Tab from landing on the list.
        l->setFocusPolicy(Qt::ClickFocus);
        l->installEventFilter(this);
        connect(l, &QListWidget::itemClicked, this, [this] { PrendreMot(); });
        connect(l, &QListWidget::itemDoubleClicked, this, [this] { PrendreMot(); });
        FWordList = l;
    }
    FWordList->clear();
    FWordList->addItems(AWords);
    PlacerListe();
    FWordList->show();
    FWordList->raise();
}

void TAutoCompleteEdit::PlacerListe()
{
    if (!FWordList)
        return;
    const QWidget* p = FWordList->parentWidget();
    // The bottom-left corner of the edit: an edit 20 high gives (0,20) mapped into the list's
    // parent, or to the screen when the list has none.
    const QPoint coin = p ? mapTo(p, QPoint(0, height())) : mapToGlobal(QPoint(0, height()));
    FWordList->setGeometry(coin.x(), coin.y(), FWordListWidth > 0 ? FWordListWidth : width(), FWordListHeight);
}

void TAutoCompleteEdit::PrendreMot()
{
    if (!FWordList)
        return;
    if (QListWidgetItem* it = FWordList->currentItem()) {
        setText(it->text());
        setFocus();
        deselect();
        // The caret goes to the end of the taken word; with no current item only the list is
        // hidden.
        setCursorPosition(static_cast<int>(text().size()));
    }
    HideWordList();
}

void TAutoCompleteEdit::RetourEdit()
{
    setFocus();
    setCursorPosition(FCaretPos);
}

void TAutoCompleteEdit::keyPressEvent(QKeyEvent* e)
{
    // Consumed only while a list exists; otherwise the line edit handles Escape.
    if (e->key() == Qt::Key_Escape && FWordList) {
        HideWordList();
        return;
    }
    if (e->key() == Qt::Key_Down && WordList()) {
        // Saved for RetourEdit; the first row is selected so Return works at once.
        FCaretPos = cursorPosition();
        FWordList->setFocus();
        if (!FWordList->currentItem() && FWordList->count() > 0)
            FWordList->setCurrentRow(0);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TAutoCompleteEdit::focusOutEvent(QFocusEvent* e)
{
    // Focus moving into the list keeps it open.
    if (FWordList && QApplication::focusWidget() != FWordList.data())
        HideWordList();
    QLineEdit::focusOutEvent(e);
}

bool TAutoCompleteEdit::eventFilter(QObject* objet, QEvent* e)
{
    if (!FWordList || objet != FWordList.data())
        return QLineEdit::eventFilter(objet, e);
    if (e->type() == QEvent::FocusOut) {
        // The list hides only when focus goes somewhere other than the edit.
        if (QApplication::focusWidget() != this)
            HideWordList();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PrendreMot();
        return true;
    case Qt::Key_Escape:
        RetourEdit();
        HideWordList();
        return true;
    case Qt::Key_Up:
        // Row 0, or -1 with no row, hands focus back; other rows let the list move up.
        if (FWordList->currentRow() <= 0) {
            RetourEdit();
            return true;
        }
        return false;
    default:
        if (k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        // A character typed in the list goes on in the edit where the caret was.
        RetourEdit();
        // A copy is sent to the edit; returning true keeps the list from handling the key too.
        QKeyEvent copie(k->type(), k->key(), k->modifiers(), k->text());
        QApplication::sendEvent(this, &copie);
        return true;
    }
}
