#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QListWidget;

/// The words an auto-completing edit offers, in the order they were added,
/// duplicates kept. Each word is kept beside its upper-cased key, so a word
/// holding "=" stays whole.
class TListWord
{
public:
    void AddWord(const QString& AWord);
    void AddStrings(const QStringList& AStrings);
    /// Adds every line of a text file (UTF-8 or Windows-1252 as the file's
    /// mark says); false when it cannot be read.
    bool LoadFromFile(const QString& AFilename);
    void Clear() { FWords.clear(); }
    int Count() const { return static_cast<int>(FWords.size()); }

    /// Some key holds the upper-cased word; an empty word is never recognized.
    bool IsRecognized(const QString& AWord) const;
    /// Empties AWordList, then fills it with every word whose key holds the
    /// upper-cased AWord, in list order; true when one was found.
    bool IsRecognized(const QString& AWord, QStringList& AWordList) const;

private:
    /// (key, word).
    std::vector<std::pair<QString, QString>> FWords;
};

/// An edit that drops a list of the known words containing what was typed.
/// Down goes to the list, Enter there takes the word (caret after its last
/// character), Up on the first item and any other key come back to the edit,
/// Escape hides the list. The list is a child of the edit's parent, made when
/// first shown and freed (later, never inside its own events) when hidden.
class TAutoCompleteEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TAutoCompleteEdit(QWidget* AOwner = nullptr);
    ~TAutoCompleteEdit() override;

    TListWord& ListWord() { return FListWord; }
    int WordListHeight() const { return FWordListHeight; }
    void SetWordListHeight(int AHeight);
    /// 0 or less: the edit's width.
    int WordListWidth() const { return FWordListWidth; }
    void SetWordListWidth(int AWidth);

    /// The drop-down list while it is shown; null otherwise.
    QListWidget* WordList() const;
    void HideWordList();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Change();
    void ShowWordList(const QStringList& AWords);
    void PlacerListe();
    /// The selected word into the edit, caret at its end, list hidden.
    void PrendreMot();
    void RetourEdit();

    TListWord FListWord;
    QPointer<QListWidget> FWordList;
    int FCaretPos = 0;
    int FWordListHeight = 100;
    int FWordListWidth = 0;
};
