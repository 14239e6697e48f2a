/*
 * Default services and helpers that let the foundation's windows reach the main window, a folder
 * chooser and a running-program finder without depending on them, plus the active form language.
 * Each service is a function-local static TService built on first use with a default callable, and
 * every caller goes through Appeler, so a replacement reaches every later call. SelectionnerDir
 * and ProgrammeDejaLance wrap the folder and program services, set the caller's result and show
 * warnings with AfficherMessageDlg.
 */
#include "foundation/ui/servicesshell.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/ui/executeurmodal.h"

#include <QFileDialog>

namespace {

// Starts at 1 (French in the header's numbering); DefinirLangueActive stores any value without a
// range check.
int FLangue = 1;

QString ChoisirDossierPlateforme(QWidget* owner, const QString& caption, const QString& depart)
{
    QFileDialog dialogue(owner, caption, DossierInitialDialogue(depart));
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    // A cancel or an empty selection gives the empty text, which SelectionnerDir takes as a
    // cancel.
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

}  // namespace

IMDI* MDI()
{
    return ServiceMDI().Appeler();
}

TService<IMDI*()>& ServiceMDI()
{
    // Answers null until the main window installs its own callable.
    static TService<IMDI*()> service([]() -> IMDI* { return nullptr; });
    return service;
}

int LangueActive()
{
    return FLangue;
}

void DefinirLangueActive(int langue)
{
    FLangue = langue;
}

TService<QString(QWidget* owner, const QString& caption, const QString& depart)>& ServiceChoisisseurDossier()
{
    static TService<QString(QWidget*, const QString&, const QString&)> service(ChoisirDossierPlateforme);
    return service;
}

QString SelectionnerDir(QWidget* owner, const QString& dirInitial, const QString& captionDialog,
                        TModalResult& modalResult, bool informerSiLectureSeule)
{
    // Reset first, so the cancel path returns with mrNone.
    modalResult = mrNone;
    const QString caption = captionDialog.isEmpty() ? QStringLiteral("Rechercher un dossier") : captionDialog;
    const QString depart = ExtraireDossier(dirInitial);
    const QString choisi = ServiceChoisisseurDossier().Appeler(owner, caption, depart);
    // Cancel returns dirInitial untouched, not the folder derived from it.
    if (choisi.isEmpty())
        return dirInitial;
    QString resultat = choisi;
    AjouterAntislashFinal(resultat);
    modalResult = mrOk;
    // The writability test runs only when asked; the warning never changes the returned folder or
    // mrOk.
    if (const QString raison = informerSiLectureSeule ? RaisonDossierNonInscriptible(resultat) : QString();
        !raison.isEmpty())
        AfficherMessageDlg(resultat + QStringLiteral(": ") + QStringLiteral("\r\r") + raison + u'.' + u'\r'
                               + QStringLiteral("L'écriture des fichiers y sera donc impossible.\r"
                                                "Il est fortement recommandé d'utiliser un dossier ayant un accès "
                                                "complet"),
                           mtWarning, mbOK, 0);
    return resultat;
}

TService<quintptr(const QString& titre)>& ServiceChercheurProgramme()
{
    // The default finds nothing, so ProgrammeDejaLance answers 0 and warns of nothing.
    static TService<quintptr(const QString&)> service([](const QString&) -> quintptr { return 0; });
    return service;
}

quintptr ProgrammeDejaLance(const QString& titre, bool avertir)
{
    const quintptr fenetre = ServiceChercheurProgramme().Appeler(titre);
    if (fenetre != 0 && avertir)
        AfficherMessageDlg(titre + QStringLiteral(": ") + QStringLiteral("Ce programme est déjà en cours d'éxécution")
                               + u'.' + u'\r' + QStringLiteral("Utilisez la barre des tâches du bureau pour basculer")
                               + u'.',
                           mtWarning, mbOK, 0);
    return fenetre;
}
