#pragma once

#include "foundation/messages.h"
#include "foundation/service.h"

#include <QList>
#include <QString>

class QAction;
class QWidget;

// What the foundation's windows use of the main window and of the shell's
// helpers, without depending on them: the main window implements IMDI and
// installs itself; the folder chooser and the running-program finder are
// replaceable so that tests open no dialog and look at no desktop.

/// The main window as the options dialog and the bar-icon helpers see it.
class IMDI
{
public:
    /// Refreshes the three recent-file menu entries and start-panel labels from
    /// Options.ListeDernierFichier, each hidden when its slot is empty.
    virtual void InitMenuFichier() = 0;
    /// Refreshes the three recent-folder labels from Options.ListeDernierDossier.
    virtual void InitDernierDossier() = 0;
    /// Every menu and toolbar item, in the order of the main window's bar
    /// layout. Each item is a QAction described with DefinirElementBarre
    /// (iconesbarre.h): tag, name, caption, hint, category and glyphs.
    virtual QList<QAction*> ElementsBarre() const = 0;

protected:
    ~IMDI() = default;
};

/// The main window, null until it installs itself (and again once it is gone).
IMDI* MDI();
/// Answers the main window; the default answers null.
TService<IMDI*()>& ServiceMDI();

/// The active language of the forms: 1 French, 2 Spanish, 3 English. The
/// translation form sets it; help opens only in French.
int LangueActive();
void DefinirLangueActive(int langue);

// --- folder chooser ---

/// Shows a folder dialog (owner, caption, starting folder); the chosen folder,
/// or the empty text when the user cancels. By default the platform's folder
/// dialog.
TService<QString(QWidget* owner, const QString& caption, const QString& depart)>& ServiceChoisisseurDossier();

/// The program-wide folder chooser, starting at the folder of dirInitial (the
/// whole text when it ends with a separator). Caption "Rechercher un dossier"
/// when captionDialog is empty. On OK: the chosen folder, its case kept, with a
/// trailing "/", and modalResult mrOk; on Cancel: dirInitial unchanged and
/// mrNone. With informerSiLectureSeule, a chosen folder in which no file can be
/// created is reported read-only (the choice stands).
QString SelectionnerDir(QWidget* owner, const QString& dirInitial, const QString& captionDialog,
                        TModalResult& modalResult, bool informerSiLectureSeule);

// --- running programs of the family ---

/// Finds a running program of the family by the title of its application
/// window: a non-zero handle, 0 when there is none. The default finds none (a
/// desktop does not let one program list another's windows; the
/// single-instance channel of the shell may install a real finder).
TService<quintptr(const QString& titre)>& ServiceChercheurProgramme();

/// The handle of a running program titled `titre`, 0 when none. When one runs
/// and `avertir` is set, the user is told to switch to it instead.
quintptr ProgrammeDejaLance(const QString& titre, bool avertir);
