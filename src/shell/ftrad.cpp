/*
 * The translation object of the running program: on construction it makes language 1 active and
 * registers itself as FTrad, and its folder chooser passes straight to the shell service.
 */
#include "shell/ftrad.h"

#include "foundation/ui/servicesshell.h"

TFTrad* FTrad = nullptr;

const QStringList TFTrad::Langues{QStringLiteral("Francais"), QStringLiteral("Espagnol"), QStringLiteral("Anglais")};

TFTrad::TFTrad(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FTrad"));
    ActiverLangue(1);
    FTrad = this;
}

TFTrad::~TFTrad()
{
    // Cleared only while it still points here, so destroying an older object leaves a newer
    // registered one in place.
    if (FTrad == this)
        FTrad = nullptr;
}

bool TFTrad::ActiverLangue(int langue)
{
    if (langue == 1)
        DefinirLangueActive(1);
    return LangueActive() == langue;
}

QString TFTrad::SelectionnerDir(QWidget* owner, const QString& dirInitial, const QString& captionDialog,
                                TModalResult& modalResult, bool informerSiLectureSeule) const
{
    return ::SelectionnerDir(owner, dirInitial, captionDialog, modalResult, informerSiLectureSeule);
}
