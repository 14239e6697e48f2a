#pragma once

#include <QTranslator>

/// Qt's own texts in French (the buttons of message boxes, the file dialogs)
/// while it lives: Qt's French catalogue when it is installed
/// (qt6-translations-l10n), and beside it the few words of the file dialog
/// that the catalogue of Debian 12's Qt lacks.
class TTraductionsQt
{
public:
    TTraductionsQt();
    TTraductionsQt(const TTraductionsQt&) = delete;
    TTraductionsQt& operator=(const TTraductionsQt&) = delete;

    /// Qt's catalogue was found and is in use.
    bool CatalogueQt() const { return FCatalogueQt; }

private:
    /// The words Qt's catalogue does not hold; asked after it.
    class TComplement final : public QTranslator
    {
    public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return false; }
    };

    TComplement FComplement;
    QTranslator FQt;
    bool FCatalogueQt = false;
};
