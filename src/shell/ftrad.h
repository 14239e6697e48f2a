#pragma once

#include "foundation/messages.h"

#include <QObject>
#include <QString>

class QWidget;

/// The translation form: created at start, never shown. It holds the active
/// language of the forms and the program-wide folder chooser. Only French
/// exists: the forms are written in French and no other language's texts
/// exist, so there is no translation table and other languages are refused.
class TFTrad : public QObject
{
    Q_OBJECT
public:
    /// Makes French (1) the active language; becomes FTrad.
    explicit TFTrad(QObject* parent = nullptr);
    ~TFTrad() override;

    /// The languages a translation could offer, in their order (1 to 3).
    static const QStringList Langues;

    /// Makes a language active; only French (1) can be, any other leaves the
    /// active one. True when the language is active afterwards.
    bool ActiverLangue(int langue);

    /// The program-wide folder chooser (SelectionnerDir of
    /// foundation/ui/servicesshell.h).
    QString SelectionnerDir(QWidget* owner, const QString& dirInitial, const QString& captionDialog,
                            TModalResult& modalResult, bool informerSiLectureSeule) const;
};

/// The translation form of the running program; null while there is none.
extern TFTrad* FTrad;
