// Saving a document: the save command, Save As, the numbered backup copies and
// the daily copy.
//
// Only the write of the document itself clears the modified mark and feeds the
// recent lists; the copies go through a write of their own that leaves both
// alone, so a copy can never make unsaved work look saved. The copies are
// written only after the document was: a document that has no file yet has no
// folder either, and its copies would land in whatever folder the process
// happens to run in.

#include "editor/attente.h"
#include "editor/child.h"
#include "editor/mdiediteur.h"
#include "editor/sauvegarde.h"
#include "foundation/champsansi.h"
#include "foundation/dates.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/identitefichier.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/quandlibre.h"
#include "foundation/shfileop.h"
#include "foundation/stringlistfile.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/wait.h"
#include "model/zonetexte.h"
#include "schematic/ecritureschema.h"
#include "schematic/schema.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CR = QStringLiteral("\r");
const QString ExtensionCopies = QStringLiteral("dv5");
const QString TexteEcriture = QStringLiteral("Ecriture du fichier, un instant...");

/// The document's name for the time of a write, put back whatever happens
/// unless the write made it the document's own (Garder).
class TNomProvisoire
{
public:
    TNomProvisoire(QString& nom, const QString& provisoire) : FNom(nom), FPropre(nom) { FNom = provisoire; }
    ~TNomProvisoire()
    {
        if (!FGarde)
            FNom = FPropre;
    }
    TNomProvisoire(const TNomProvisoire&) = delete;
    TNomProvisoire& operator=(const TNomProvisoire&) = delete;
    void Garder() { FGarde = true; }

private:
    QString& FNom;
    QString FPropre;
    bool FGarde = false;
};

/// A backup copy that a window shows, of this program or of another (its
/// document lock is held there).
bool CopieOuverte(const QString& ACopie)
{
    for (const TChild* c : TChild::Fenetres())
        if (!c->GetNewFile() && MemeFichier(c->Sch->FileName, ACopie))
            return true;
    return DocumentOuvertAilleurs(ACopie);
}

/// One message of the auto-save's report.
struct TMessageAutomatique
{
    TGenreErreur Genre;
    QStringList Lignes;
};

/// The auto-save's report, in the journal: after the report or the dialog
/// under way, whose page it must not cut, and after the reports due before
/// it; dropped with the window.
void AnnoncerSauvegardeAutomatique(const TChild* AChild, const QString& AFichier, QList<TMessageAutomatique> AMessages)
{
    // A message holds four lines at most: the reason's last ones share one,
    // and the last line stays apart.
    for (TMessageAutomatique& m : AMessages)
        while (m.Lignes.size() > 4) {
            const QString suite = m.Lignes.takeAt(3);
            m.Lignes[2] += u' ' + suite;
        }
    AnnoncerQuandLibre(AChild, TGenreRapport::Journal, [AFichier, AMessages] {
        // What fails here is told, never let out of the event loop.
        ExecuterGarde([&AFichier, &AMessages] {
            const QString operation = QStringLiteral("Sauvegarde automatique");
            JournalOperationEnCours(operation);
            Journal.EffacerTout();
            Journal.SetEnTete(TSoft::DV, AFichier, operation);
            for (const TMessageAutomatique& m : AMessages)
                JournalMessage(Journal, Erreur, m.Genre, true, m.Lignes);
            JournalBilan();
            Journal.TerminerFin(true);
        });
    });
}

/// The report that the auto-save wrote nothing: the summary says the
/// operation was not done, not that it was done with a doubtful result.
void AnnoncerRienEcrit(const TChild* AChild, const QString& AFichier, const QStringList& ALignes)
{
    AnnoncerSauvegardeAutomatique(AChild, AFichier, {{TGenreErreur::Fatale, ALignes}});
}

}  // namespace

bool TChild::MenuFichierSauver(bool AShowWait)
{
    FRemplacementRefuse = false;
    // The user's own save says why it fails in a box: the auto-save's next
    // failure is news again.
    if (!FSauvegardeAutomatique) {
        FEchecSignale.reset();
        FCopiesSignalees.reset();
    }
    // The write drops wires left without length, which a carried block or a
    // dragged symbol may hold.
    if (!TerminerActionEnCours()) {
        MessageBarreEtat(TexteTerminerAction);
        return false;
    }
    if (ExtraireExtension(Sch->FileName).toLower() == QStringLiteral(".bak")
        && AfficherMessageDlg(QStringLiteral("Vous sauvegardez un fichier de sauvegarde BAK.\r\r"
                                             "Il est conseillé de ne pas modifier ce fichier BAK initial\r"
                                             "et de sauvegarder vos modifications dans un autre fichier.\r"
                                             "( Menu Fichier - Sauvegarder sous )\r\rPoursuivre  ?"),
                              mtConfirmation, mbYesNo, 0)
               != mrYes)
        return false;

    bool ecrit = false;
    bool decaler = false;
    if (NewFile) {
        ecrit = MenuFichierSauverSous();
    } else {
        if (!RemplacementAccepte()) {
            FRemplacementRefuse = true;
            return false;
        }
        // What saves of this document killed during their write left beside
        // it: with the document's lock, no other program of the user saves
        // it meanwhile.
        if (VerrouDocument.Tenu())
            EnleverTemporairesAbandonnes(Sch->FileName);
        ecrit = FSauvegardeAutomatique ? SauverFichierAutomatique(AShowWait) : SauverFichier(true, AShowWait);
        decaler = Options.Bak.Plusieurs;
    }
    if (!ecrit)
        return false;

    // The newest copy, where the shift leaves room for it.
    bool dossierAbsent = false;
    const QString copie = NomFichierBak(CheminSansExtension(CheminSauvegarde(Sch->FileName, OptionDossier.DV_RepBak,
                                                                             Options.Bak.AutreDossier, &dossierAbsent)),
                                        0, ExtensionCopies);
    // What the copies could not do, in order: shown in boxes once the copies
    // are done, or told by the auto-save.
    QList<TAvisCopie> avis;
    const auto avertir = [&avis](const QStringList& ATextes) {
        for (const QString& t : ATextes)
            avis.push_back({t, false});
    };
    // The copies were tried (not left as they are for the same work).
    const bool tentees = [&] {
        // The netlist, transfer and e-mail commands and the auto-save save
        // first, whether the user changed anything or not: a save that
        // brings nothing of the user's work the newest copy does not hold
        // keeps every copy as it is, so that those saves never push an older
        // version out. The newest copy stays too: it is that work already.
        if (MemeTravailUtilisateur(Sch->FileName, copie)) {
            if (decaler && dossierAbsent)
                avertir({TexteDossierCopiesAbsent(Sch->FileName, OptionDossier.DV_RepBak)});
            return false;
        }
        // Copy 0 that the shift had to leave in place holds the previous
        // version, now the only one: the new copy does not replace it. A
        // missing backup folder is reported by the shift.
        QStringList decalage;
        const bool copie0Libre = !decaler
                                 || CreerFichiersBak(Sch->FileName, ExtensionCopies, OptionDossier.DV_RepBak,
                                                     Options.Bak.NbFichiers, Options.Bak.AutreDossier, CopieOuverte,
                                                     &decalage);
        avertir(decalage);
        if (!copie0Libre)
            return true;
        // Shown in a window (the shift saw it only when it is there and
        // shifts were asked for): that window's file stays its own.
        if (CopieOuverte(copie)) {
            avertir({TexteCopieOuverte(copie)});
            return true;
        }
        if (const QString lectureSeule = TexteDossierNonInscriptible(ExtraireDossier(copie)); !lectureSeule.isEmpty()) {
            avertir({lectureSeule});
            return true;
        }
        try {
            // The document as just written: the same bytes as a second write,
            // at the cost of a file copy, and no account may read it that may
            // not read the document.
            TSablier sablier;
            CopierFichierAtomique(Sch->FileName, copie, Sch->FileName);
        } catch (const EDravolin& e) {
            avis.push_back({e.Message(), true});
        }
        return true;
    }();
    if (FSauvegardeAutomatique) {
        if (tentees || !avis.isEmpty())
            SignalerCopiesAutomatique(copie, avis);
    } else {
        for (const TAvisCopie& a : avis)
            AfficherMessageDlg(a.Texte, a.Erreur ? mtError : mtWarning, mbOK, 0);
    }
    return true;
}

void TChild::SignalerCopiesAutomatique(const QString& ACopie, const QList<TAvisCopie>& AAvis)
{
    if (AAvis.isEmpty()) {
        FCopiesSignalees.reset();
        return;
    }
    // The document is saved: nobody need answer for its copies at every
    // tick. Said once, and again when what is said or the copies' folder
    // (its identity, mode, owner, whether the account may write there) is
    // another; the copies' own files change at every shift.
    TEchecEcriture nouvel{QString(), EtatEcriture(ACopie)};
    nouvel.Etat.Fichier = {};
    nouvel.Etat.FichierInscriptible = false;
    for (const TAvisCopie& a : AAvis)
        nouvel.Raison += a.Texte + u'\n';
    if (FCopiesSignalees == nouvel)
        return;
    FCopiesSignalees = std::move(nouvel);
    QList<TMessageAutomatique> messages;
    for (const TAvisCopie& a : AAvis)
        messages.push_back({a.Erreur ? TGenreErreur::Importante : TGenreErreur::Avertissement,
                            a.Texte.split(u'\r', Qt::SkipEmptyParts)});
    messages.back().Lignes << QStringLiteral("La sauvegarde automatique a enregistré le document.");
    const QString fichier = Sch->FileName;
    QTimer::singleShot(0, this, [this, fichier, messages] { AnnoncerSauvegardeAutomatique(this, fichier, messages); });
}

void SignalerTextesAlteres(const TTextesAlteres& ATextes, QObject* ADejaDits)
{
    const char* const Signales = "textesAlteresSignales";
    QStringList dits = ADejaDits ? ADejaDits->property(Signales).toStringList() : QStringList();
    const auto nouveaux = [&dits](const QStringList& ATous) {
        QStringList n;
        for (const QString& t : ATous)
            if (!dits.contains(t))
                n << t;
        return n;
    };
    const QStringList reserves = nouveaux(ATextes.Reserves);
    const QStringList nonAnsi = nouveaux(ATextes.NonAnsi);
    if (reserves.isEmpty() && nonAnsi.isEmpty())
        return;
    if (ADejaDits)
        ADejaDits->setProperty(Signales, dits + reserves + nonAnsi);
    const auto paragraphe = [](const QStringList& ARaison, const QStringList& ATextesListes) {
        constexpr int Montres = 20;
        QString l = ARaison.join(u' ');
        for (qsizetype i = 0; i < ATextesListes.size() && i < Montres; ++i)
            l += u'\r' + TexteDevient(ATextesListes[i], TexteTelQuEcrit(ATextesListes[i]));
        if (ATextesListes.size() > Montres)
            l += QStringLiteral("\r(et %1 autres)").arg(ATextesListes.size() - Montres);
        return l;
    };
    QString texte;
    if (!reserves.isEmpty())
        texte = paragraphe(RaisonTextesReserves(), reserves);
    if (!nonAnsi.isEmpty()) {
        if (!texte.isEmpty())
            texte += CR + CR;
        texte += paragraphe(RaisonTextesNonAnsi(), nonAnsi);
    }
    AfficherMessageDlg(texte, mtWarning, mbOK, 0);
}

bool TChild::SauverFichier(bool AjoutDansMenu, bool ShowWait)
{
    QString echec;
    if (EcrireDocument(AjoutDansMenu, ShowWait, echec))
        return true;
    if (!echec.isEmpty())
        AfficherMessageDlg(echec, mtError, mbOK, 0);
    return false;
}

bool TChild::SauverFichierAutomatique(bool ShowWait)
{
    QString echec;
    if (EcrireDocument(true, ShowWait, echec))
        return true;
    if (echec.isEmpty())
        return false;
    // Nobody may be there to answer a box, and the next tick would fail the
    // same way: said once, and again when the reason or the file's state is
    // another. The next ticks try again, silently: a disk that had no room
    // may have some by then.
    TEchecEcriture nouvel{echec, EtatEcriture(Sch->FileName)};
    if (FEchecSignale == nouvel)
        return false;
    FEchecSignale = std::move(nouvel);
    QStringList lignes = echec.split(u'\r', Qt::SkipEmptyParts);
    lignes << QStringLiteral("La sauvegarde automatique n'a rien écrit: le document reste modifié.");
    const QString fichier = Sch->FileName;
    QTimer::singleShot(0, this, [this, fichier, lignes] { AnnoncerRienEcrit(this, fichier, lignes); });
    return false;
}

bool TChild::EchecSauvegardeAutomatiqueDit() const
{
    if (!FEchecSignale)
        return false;
    // Only a refusal the file's and the folder's state explains stays while
    // that state does; no room, a size limit or a failing disk leave no
    // trace there and may be gone by now.
    const TEtatEcriture etat = EtatEcriture(Sch->FileName);
    return etat.Refuse() && FEchecSignale->Etat == etat;
}

TChild::TEtatEcriture TChild::EtatEcriture(const QString& AFichier)
{
    TEtatEcriture e;
    const auto lire = [](const QByteArray& AChemin, bool AAvecChangement, TEtatEcriture::TInode& AInode) {
        struct stat etat = {};
        if (::stat(AChemin.constData(), &etat) != 0)
            return false;
        AInode.Existe = true;
        AInode.Peripherique = uint64_t(etat.st_dev);
        AInode.Numero = uint64_t(etat.st_ino);
        AInode.Mode = uint32_t(etat.st_mode);
        AInode.Proprietaire = uint32_t(etat.st_uid);
        AInode.Groupe = uint32_t(etat.st_gid);
        if (AAvecChangement) {
            AInode.ChangeS = int64_t(etat.st_ctim.tv_sec);
            AInode.ChangeNs = int64_t(etat.st_ctim.tv_nsec);
        }
        return true;
    };
    const QByteArray fichier = QFile::encodeName(AFichier);
    if (lire(fichier, true, e.Fichier))
        e.FichierInscriptible = ::access(fichier.constData(), W_OK) == 0;
    // The write makes its new file beside the file the name's links lead to.
    const QString cible = e.Fichier.Existe ? QFileInfo(AFichier).canonicalFilePath() : AFichier;
    const QByteArray dossier = QFile::encodeName(ExtraireDossier(cible.isEmpty() ? AFichier : cible));
    if (lire(dossier, false, e.Dossier))
        e.DossierInscriptible = ::access(dossier.constData(), W_OK | X_OK) == 0;
    return e;
}

bool TChild::EcrireDocument(bool AjoutDansMenu, bool ShowWait, QString& AEchec)
{
    AEchec.clear();
    // What the write takes out of the document may be held by the action
    // under way; every route comes here with none.
    if (!TerminerActionEnCours()) {
        MessageBarreEtat(TexteTerminerAction);
        return false;
    }
    TTextesAlteres alteres;
    {
        TSablier sablier;
        TAttenteTexte attente(TexteEcriture, ShowWait);
        EnleverFilsSansLongueur();
        try {
            alteres = EcrireFichierSignale(*Sch);
        } catch (const EDravolin& e) {
            // The write is atomic: the old file is whole and the document
            // stays modified.
            AEchec = e.Message();
            return false;
        }
        // Looked at at once: the write renamed a new file into place, and
        // its inode and time are this window's from now on.
        NoterIdentiteFichier(IdentiteFichier(Sch->FileName));
    }
    FEchecSignale.reset();
    FichierPropre();
    SignalerTextesAlteres(alteres, this);
    if (AjoutDansMenu) {
        if (IMDIEditeur* mdi = MDIEditeur()) {
            mdi->AjouterDernierFichier(Sch->FileName);
            mdi->AjouterDernierDossier(ExtraireDossier(Sch->FileName));
        }
    }
    return true;
}

bool TChild::RemplacementAccepte()
{
    TIdentiteFichier actuelle;
    if (!FichierRemplaceDepuis(FIdentiteFichier, Sch->FileName, &actuelle))
        return true;
    if (FSauvegardeAutomatique) {
        // Said once for this file; a later write by the other program is
        // another change, said again.
        if (actuelle != FAutreSignale) {
            FAutreSignale = actuelle;
            const QString fichier = Sch->FileName;
            QTimer::singleShot(0, this, [this, fichier] { SignalerAutreProgrammeQuandLibre(fichier); });
        }
        return false;
    }
    FAutreSignale = TIdentiteFichier();
    if (AfficherMessageDlg(QStringLiteral("Le fichier ") + Sch->FileName
                               + QStringLiteral(" a été modifié par un autre programme depuis son ouverture. "
                                                "Le remplacer ?"),
                           mtWarning, mbYesNo, 0)
        == mrYes)
        return true;
    // The window holds what the file does not: a close asks again.
    if (!Dirty) {
        Dirty = true;
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->ActiverBoutonSauver(true);
    }
    return false;
}

void TChild::NoterIdentiteFichier(const TIdentiteFichier& AIdentite)
{
    FIdentiteFichier = AIdentite;
    FAutreSignale = TIdentiteFichier();
    if (!AIdentite.Existe)
        return;
    // Another window of this program on the file just written (the user
    // opened it twice, or saved under its name): this write is no other
    // program's. Compared by what each window's own name leads to now, so a
    // hard link that the rename left on the old file stays as it was.
    for (TChild* c : Fenetres())
        if (c != this && !c->NewFile && IdentiteFichier(c->Sch->FileName) == AIdentite) {
            c->FIdentiteFichier = AIdentite;
            c->FAutreSignale = TIdentiteFichier();
        }
}

void TChild::SignalerAutreProgrammeQuandLibre(const QString& AFichier)
{
    AnnoncerRienEcrit(this, AFichier,
                      {QStringLiteral("Le fichier ") + AFichier
                           + QStringLiteral(" a été modifié par un autre programme depuis son ouverture."),
                       QStringLiteral("La sauvegarde automatique ne le remplace pas: le document reste modifié.")});
}

bool TChild::EcrireCopie(const QString& ANom, bool ShowWait)
{
    if (!TerminerActionEnCours())
        return false;
    TSablier sablier;
    TAttenteTexte attente(TexteEcriture, ShowWait);
    EnleverFilsSansLongueur();
    try {
        // No account may read the copy that may not read the document.
        const QString document = Sch->FileName;
        TNomProvisoire nom(Sch->FileName, ANom);
        TStringListFile lignes;
        Sch->EcrireLignes(lignes);
        lignes.SaveToFile(ANom, document);
    } catch (const EDravolin& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
        return false;
    }
    return true;
}

void TChild::EnleverFilsSansLongueur()
{
    // Taken out of the document, let go of by the window, then freed: the
    // highlight, the tools' picks and work lists may hold one, and a block
    // taken from the document references its wires.
    TListeProprio<TListObjet> enleves;
    if (Sch->ListF.VerifierValidite(&enleves) == 0)
        return;
    std::unordered_set<const TAncetre*> objets;
    for (const TAncetre* o : enleves)
        objets.insert(o);
    OublierObjets(objets);
    OublierBlocTravail();
    // The highlight of the net is drawn again without them.
    Rafraichir(false);
}

bool TChild::MenuFichierSauverSous()
{
    QFileDialog dlg(this, QStringLiteral("Sauver sous"));
    dlg.setObjectName(QStringLiteral("siSaveDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question goes through the program's own message box.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The dialog's own words in the program's language.
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Enregistrer dans :"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier :"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Type :"));
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Enregistrer"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    const QStringList filtres = siSaveDialog.Filtre.split(QStringLiteral(";;"));
    dlg.setNameFilters(filtres);
    const bool modele = TypeDuFichier == tfModele;
    siSaveDialog.IndexFiltre = modele ? 2 : 1;
    siSaveDialog.DossierInitial = modele ? OptionDossier.DV_RepMod : OptionDossier.DV_RepSch;
    siSaveDialog.ExtensionDefaut = modele ? QStringLiteral("dm5") : QStringLiteral("dv5");
    dlg.selectNameFilter(filtres.value(siSaveDialog.IndexFiltre - 1));
    dlg.setDefaultSuffix(siSaveDialog.ExtensionDefaut);
    dlg.setDirectory(DossierInitialDialogue(siSaveDialog.DossierInitial));
    dlg.selectFile(FichierInitialDialogue(Sch->FileName, siSaveDialog.DossierInitial));
    // The file-type change: the first two types set their own extension, the
    // older forms keep the one in use.
    connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, filtres](const QString& filtre) {
        const int index = int(filtres.indexOf(filtre));
        if (index == 0)
            dlg.setDefaultSuffix(QStringLiteral("dv5"));
        else if (index == 1)
            dlg.setDefaultSuffix(QStringLiteral("dm5"));
    });

    // Declining to replace a file goes back to the dialog, as the system's
    // save dialog does.
    QString nom;
    // The new name's lock, taken with the question and kept through the
    // write, when the window takes it over.
    TVerrouDocument verrouNouveau;
    for (;;) {
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        nom = dlg.selectedFiles().value(0);
        if (nom.isEmpty())
            return false;
        if (QFileInfo::exists(nom)
            && AfficherMessageDlg(nom + QStringLiteral(" existe déjà.") + CR
                                      + QStringLiteral("Voulez-vous le remplacer ?"),
                                  mtWarning, mbYesNo, 0)
                   != mrYes)
            continue;
        // A document open in another window or another program: the last
        // one saved would drop the other's work. This window's own file is
        // not another's.
        QStringList ouverts;
        for (const TChild* c : Fenetres())
            if (c != this && !c->NewFile)
                ouverts << c->Sch->FileName;
        if (!FichierDejaOuvert(ouverts, nom, &verrouNouveau))
            break;
    }
    const int indexFiltre = int(filtres.indexOf(dlg.selectedNameFilter())) + 1;

    VerifierNomFichier(nom);
    // The new name holds only once the document is written there: after a
    // refused or failed write the window stays on its own file (the next
    // save goes there, or to Save As for a new document), its images stay
    // where they were and the text-zone line form stays the one in use.
    const QString ancienDossier = ExtraireDossier(Sch->FileName);
    const uint8_t ancienneForme = FormeLigneZoneTexte;
    {
        TNomProvisoire provisoire(Sch->FileName, nom);
        // For every later save of every document, until the next Save As.
        ChoisirFormeLigneZoneTexte(indexFiltre);
        // What killed saves of the file replaced left beside it.
        if (verrouNouveau.Tenu())
            EnleverTemporairesAbandonnes(nom);
        if (!DossierFichierInscriptible(nom, true) || !SauverFichier(true, true)) {
            FormeLigneZoneTexte = ancienneForme;
            return false;
        }
        provisoire.Garder();
    }
    // The lock goes with the name: the new file's taken (shared with a
    // window already on it), the old one's let go.
    VerrouDocument = TVerrouDocument(Sch->FileName);
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActualiserListeFenetre(this, nom);
    if (!NewFile)
        CopierImagesSauverSous(ancienDossier);
    setWindowTitle(Sch->FileName);
    NewFile = false;
    return true;
}

void TChild::CopierImagesSauverSous(const QString& AncienDossier)
{
    const QString nouveau = ExtraireDossier(Sch->FileName);
    if (ComparerTextes(nouveau, AncienDossier, true))
        return;
    const int nbImages = Sch->NbImageValide();
    if (nbImages == 0)
        return;
    // Paths as the document holds them: the file system tells cases apart.
    QStringList fichiers;
    Sch->ListeImage(fichiers);
    const TModalResult r = AfficherMessageDlg(
        QStringLiteral("Ce schéma comporte des images: \r - Nombre d'images: ") + QString::number(nbImages) + CR
            + QStringLiteral(" - ") + QStringLiteral("Nombre de fichier images") + QStringLiteral(": ")
            + QString::number(fichiers.size()) + CR + CR
            + QStringLiteral("Copier également les fichiers images, dans le nouveau dossier") + QStringLiteral(" ?")
            + CR + QStringLiteral("( ") + nouveau + QStringLiteral(" )") + CR + CR
            + QStringLiteral("Rappel: Le Gestionnaire de liens (Menu Optimisation) permet") + CR
            + QStringLiteral("également la gestion des liens et des fichiers images") + u'.',
        mtConfirmation, mbYesNo, 0);
    if (r != mrYes)
        return;
    TShFileOP copie;
    copie.Operation = shCopy;
    copie.FilesList = fichiers;
    copie.Destination = nouveau;
    copie.Execute();
}

void TChild::SauverFichierBakJour()
{
    // A document without a file of its own has no folder to keep a copy in.
    if (NewFile)
        return;
    bool manquant = false;
    const QString nom = CheminSauvegarde(Sch->FileName, OptionDossier.DV_RepBak, Options.Bak.AutreDossier, &manquant);
    if (manquant)
        AfficherMessageDlg(QStringLiteral("Option / Sauvegarde: Sauvegarder une copie par jour: \r\r"
                                          "Le dossier de sauvegarde défini dans les options n'existe pas.\r( ")
                               + OptionDossier.DV_RepBak + QStringLiteral(" )") + CR + CR
                               + QStringLiteral("La sauvegarde est donc réalisée dans le dossier") + CR
                               + QStringLiteral("du fichier actuellement en cours d'édition") + QStringLiteral(": ")
                               + CR + ExtraireDossier(Sch->FileName),
                           mtWarning, mbOK, 0);
    const QString format = OptionDossier.FormatDate.isEmpty() ? QStringLiteral("dd/mm/yyyy") : OptionDossier.FormatDate;
    const QString copie = NomCopieJour(nom, format, MaintenantProgramme());
    // Opened as a document of its own: that window's file stays its own.
    if (CopieOuverte(copie)) {
        AfficherMessageDlg(TexteCopieOuverte(copie), mtWarning, mbOK, 0);
        return;
    }
    if (DossierFichierInscriptible(copie, true))
        EcrireCopie(copie, true);
}
