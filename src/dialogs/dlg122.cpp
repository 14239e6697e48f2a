/*
 * Builds the "Modifier le schéma" dialog and carries out its two jobs on the document in Sch. OK
 * lists the checked operations, asks for confirmation, then runs Modifier inside
 * ModifierSousSauvegarde with the Editeur window, so scaling, rotation, recolouring and the
 * counter reset all happen after the snapshot is taken. "Sauver les symboles" works apart from OK:
 * it names each placed symbol from the radio choice, checks the name, keeps the path inside the
 * chosen folder, writes the file and reports every success, failure and altered text in the
 * journal. FichierSale is the state the opener reads to learn whether the document changed.
 */
#include "dialogs/dlg122.h"

#include "dialogs/editeurschema.h"
#include "dialogs/formedocument.h"
#include "dialogs/journaldialogue.h"
#include "foundation/champsansi.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "foundation/textes.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "foundation/version.h"
#include "schematic/ecritureschema.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/symbolefichier.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The active sheet comes back whatever happens while the sheets are
/// scaled one by one.
class TGardeFolioActif
{
public:
    // Keeps the active sheet index taken at construction, and the destructor writes it back. The
    // index is therefore restored both when AgrandirSchema returns normally and when Agrandir
    // throws part-way through the loop.
    explicit TGardeFolioActif(TSchema& sch) : FSch(sch), FActif(sch.Dive.FActif) {}
    ~TGardeFolioActif() { FSch.Dive.FActif = FActif; }
    // Copying is deleted so that exactly one guard restores the index, and it does so only once.
    TGardeFolioActif(const TGardeFolioActif&) = delete;
    TGardeFolioActif& operator=(const TGardeFolioActif&) = delete;

private:
    TSchema& FSch;
    int FActif;
};

/// Names under a file's journal line the texts the file holds otherwise than
/// they are: a warning for each reason, then one line per text in the warning
/// colour. True when there was any.
bool JournalTextesAlteres(const TTextesAlteres& ATextes)
{
    // Logs nothing for an empty list. value(0) and value(1) give an empty string when the reason
    // list is shorter, so a short reason still logs. Each text is then written as one line built
    // by TexteDevient from the text and its TexteTelQuEcrit form.
    const auto raison = [](const QStringList& ARaison, const QStringList& ATextesListes) {
        if (ATextesListes.isEmpty())
            return;
        JournalAvertissement2(false, ARaison.value(0), ARaison.value(1));
        for (const QString& t : ATextesListes)
            Journal.Texte(TexteDevient(t, TexteTelQuEcrit(t)), CouleurAlerte, 0);
    };
    raison(RaisonTextesReserves(), ATextes.Reserves);
    raison(RaisonTextesNonAnsi(), ATextes.NonAnsi);
    // BtnSauverClick counts a file as having altered texts from this result.
    return !ATextes.IsVide();
}

}  // namespace

void AgrandirSchema(TSchema& ASch, bool APlus)
{
    const TGardeFolioActif garde(ASch);
    // Count is reread on each pass. With three sheets and sheet 1 active, sheets 0, 1 and 2 are
    // scaled in that order, each by a factor of 2 with dirHV, and the guard then makes sheet 1
    // active again.
    for (int i = 0; i < ASch.ListFo.Count(); ++i) {
        ASch.Dive.FActif = i;
        ASch.Agrandir(2, APlus, dirHV);
    }
}

// Builds the Divers, Symbole and Avancé pages, adds them to JPP in that order, and lets
// DisposerForme lay out TV, JPP and the OK, Annuler and Aide buttons. Every slot is wrapped by
// Garde.
TDlg122::TDlg122(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg122"));
    setWindowTitle(QStringLiteral("Modifier le schéma"));

    TV = ArbrePages(this);
    JPP = new VIzoZuviVorivod(this);
    JPP->setObjectName(QStringLiteral("JPP"));

    QWidget* divers = PageNommee(QStringLiteral("TSDivers"));
    CB1 = CaseNommee(divers, QStringLiteral("CB1"), QStringLiteral("Diviser la taille par 2"));
    CB2 = CaseNommee(divers, QStringLiteral("CB2"), QStringLiteral("Multiplier la taille par 2"));
    CB3 = CaseNommee(divers, QStringLiteral("CB3"), QStringLiteral("Tourner de 90° par rapport à l'origine"));
    CB4 = CaseNommee(divers, QStringLiteral("CB4"), QStringLiteral("Modifier la couleur de tous les symboles"));
    ColorPanel1 = new TColorPanel(divers);
    ColorPanel1->setObjectName(QStringLiteral("ColorPanel1"));
    CB5 = CaseNommee(divers, QStringLiteral("CB5"), QStringLiteral("Remettre à 0 le compteur horaire"));
    BitBtn4 = BoutonNomme(divers, QStringLiteral("BitBtn4"), QStringLiteral("RAZ"));
    {
        auto* l = new QVBoxLayout(divers);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(10);
        l->addWidget(CB1);
        l->addWidget(CB2);
        l->addWidget(CB3);
        auto* couleur = new QHBoxLayout;
        couleur->addWidget(CB4);
        couleur->addWidget(ColorPanel1);
        couleur->addStretch(1);
        l->addLayout(couleur);
        l->addWidget(CB5);
        l->addStretch(1);
        l->addWidget(BitBtn4, 0, Qt::AlignLeft);
    }

    QWidget* symbole = PageNommee(QStringLiteral("TSSymbole"));
    auto* labDossier = new QLabel(QStringLiteral("Dossier de sauvegarde"), symbole);
    labDossier->setObjectName(QStringLiteral("LabDossier"));
    Edit1 = new QLineEdit(symbole);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn6 = BoutonNomme(symbole, QStringLiteral("BitBtn6"), QStringLiteral("Parcourir..."));
    auto* nom = new QGroupBox(QStringLiteral("Nom des fichiers"), symbole);
    nom->setObjectName(QStringLiteral("GBNom"));
    RB1 = new QRadioButton(QStringLiteral("Référence"), nom);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(QStringLiteral("Valeur"), nom);
    RB2->setObjectName(QStringLiteral("RB2"));
    RB3 = new QRadioButton(QStringLiteral("Nom du fichier d'origine ( si il existe )"), nom);
    RB3->setObjectName(QStringLiteral("RB3"));
    // One button is checked from the start. NomSymbole falls back to the library file name
    // whenever neither RB1 nor RB2 is checked.
    RB3->setChecked(true);
    {
        auto* l = new QVBoxLayout(nom);
        l->addWidget(RB1);
        l->addWidget(RB2);
        l->addWidget(RB3);
    }
    CBJournal = CaseNommee(symbole, QStringLiteral("CBJournal"), QStringLiteral("Journal"));
    CBJournal->setToolTip(QStringLiteral("Afficher le journal à la fin"));
    BtnSauver = BoutonNomme(symbole, QStringLiteral("BtnSauver"), QStringLiteral("Sauver les symboles"));
    BitBtn1 = BoutonNomme(symbole, QStringLiteral("BitBtn1"), QStringLiteral("Journal"));
    {
        auto* l = new QVBoxLayout(symbole);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(10);
        l->addWidget(labDossier);
        auto* dossier = new QHBoxLayout;
        dossier->addWidget(Edit1, 1);
        dossier->addWidget(BitBtn6);
        l->addLayout(dossier);
        l->addWidget(nom);
        l->addStretch(1);
        auto* actions = new QHBoxLayout;
        actions->addWidget(CBJournal);
        actions->addStretch(1);
        actions->addWidget(BtnSauver);
        actions->addWidget(BitBtn1);
        l->addLayout(actions);
    }

    QWidget* avance = PageNommee(QStringLiteral("TSAvance"));
    LabCh = new QLabel(QStringLiteral("Champ Date de révision"), avance);
    LabCh->setObjectName(QStringLiteral("LabCh"));
    BtnCh = BoutonNomme(avance, QStringLiteral("BtnCh"), QStringLiteral("Actualiser maintenant"));
    {
        auto* l = new QVBoxLayout(avance);
        l->setContentsMargins(16, 16, 16, 16);
        auto* champ = new QHBoxLayout;
        champ->addWidget(LabCh);
        champ->addWidget(BtnCh);
        champ->addStretch(1);
        l->addLayout(champ);
        l->addStretch(1);
    }

    JPP->addTab(divers, QStringLiteral("Divers"));
    JPP->addTab(symbole, QStringLiteral("Symbole"));
    JPP->addTab(avance, QStringLiteral("Avancé"));

    const TBoutonsForme boutons = DisposerForme(this, TV, JPP, QStringLiteral("Dlg_Modif_schema"));
    BtnOK = boutons.OK;
    BtnAnnuler = boutons.Annuler;
    BtnAide = boutons.Aide;
    resize(600, 380);

    connect(BtnOK, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(CB4, &QCheckBox::clicked, this, Garde([this] { CB4Click(); }));
    // CB5's click also runs CB4Click, which only sets the colour panel from CB4, so the panel
    // keeps following CB4.
    connect(CB5, &QCheckBox::clicked, this, Garde([this] { CB4Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));
    // Shows the journal as it stands, whatever the last save left in it.
    connect(BitBtn1, &QPushButton::clicked, this, Garde([] { Journal.Afficher(); }));
    connect(BitBtn6, &QPushButton::clicked, this, Garde([this] { BitBtn6Click(); }));
    connect(BtnSauver, &QPushButton::clicked, this, Garde([this] { BtnSauverClick(); }));
    connect(BtnCh, &QPushButton::clicked, this, Garde([this] { BtnChClick(); }));

    // Paired with the call in the destructor, which uses the same file and the same flag.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
}

TDlg122::~TDlg122()
{
    // Runs on every destruction, whether the dialog was accepted or cancelled.
    SauverEtatDialogue(this, NomFichierIni(4), false);
}

void TDlg122::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg122::FormShow()
{
    ChargerGlyphesBoutons(this);
    // Once the form has its size: the page title spans the page.
    JPP->AvecTreeView(TV);
    // The panel starts from the options colour at every show, not from the last colour picked.
    ColorPanel1->SetColor(Options.Couleur[1]);
    // Syncs the panel's enabled state with CB4 as restored from the saved state. This call is
    // needed because setting a check from code emits no clicked signal.
    CB4Click();
    // Refreshing the date texts is offered only when a document is set and it holds at least one
    // updatable date field. With Sch null, both controls are disabled.
    const bool dates = Sch && Sch->ListT.NbChampDateActualisable() != 0;
    LabCh->setEnabled(dates);
    BtnCh->setEnabled(dates);
}

void TDlg122::CB4Click()
{
    ColorPanel1->setEnabled(CB4->isChecked());
}

void TDlg122::BitBtn4Click()
{
    for (QCheckBox* c : {CB1, CB2, CB3, CB4, CB5})
        c->setChecked(false);
    // setChecked emits no clicked signal, hence the explicit call to disable the colour panel.
    CB4Click();
}

void TDlg122::BitBtn6Click()
{
    TModalResult resultat = mrNone;
    // The current text is passed as the starting folder, and Edit1 takes the string that comes
    // back.
    Edit1->setText(
        SelectionnerDir(this, Edit1->text(), QStringLiteral("Sélectionner le dossier de sauvegarde"), resultat, false));
}

void TDlg122::BtnChClick()
{
    if (!Sch)
        return;
    // Refreshes the date texts at once, outside OK and its snapshot. FichierSale stays true even
    // if the dialog is then cancelled.
    Sch->ActualiserTexteChampActualisable();
    FichierSale = true;
}

void TDlg122::OKClick()
{
    QString liste;
    // Each checked box adds its caption as one line. With CB1 and CB3 checked, the list reads " -
    // Diviser la taille par 2\r - Tourner de 90° par rapport à l'origine\r".
    for (QCheckBox* c : {CB1, CB2, CB3, CB4, CB5})
        if (c->isChecked())
            liste += QStringLiteral(" - ") + c->text() + u'\r';
    // With nothing checked, or with no document, the dialog closes as accepted without asking and
    // without a snapshot.
    if (liste.isEmpty() || !Sch) {
        accept();
        return;
    }
    const QString question = QStringLiteral("Le schéma va subir les opérations demandées:") + QStringLiteral("\r\r")
                             + liste + QStringLiteral("\r\r") + QStringLiteral("Poursuivre  ?");
    // Answering No still closes the dialog as accepted, with FichierSale left as it was.
    if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) == mrYes) {
        // A change that fails half-way leaves the document as it was before
        // OK, and the dialog touches it no more.
        if (ModifierSousSauvegarde(Editeur, windowTitle(), [this] { Modifier(); }))
            FichierSale = true;
    }
    accept();
}

void TDlg122::Modifier()
{
    // When both size boxes are checked, APlus follows CB2, so the document is doubled and the
    // halving is not applied.
    if (CB1->isChecked() || CB2->isChecked()) {
        // ChangerTailleOK is asked first, so a refused size leaves every sheet untouched while the
        // later operations still run.
        if (Sch->ListS.ChangerTailleOK())
            AgrandirSchema(*Sch, CB2->isChecked());
        else
            AfficherMessageDlg(QStringLiteral("La taille de ce schéma ne peut être modifiée:") + u'\r'
                                   + QStringLiteral("Certains symboles sont à leur taille limite."),
                               mtWarning, mbOK, 0);
    }
    // Rotation about Dive.Origine comes after any scaling, so it turns the already scaled drawing.
    if (CB3->isChecked())
        Sch->Tourner(Sch->Dive.Origine, 90);
    if (CB4->isChecked())
        Sch->ModifierColorSymbole(ColorPanel1->Color());
    // Only the counter field is zeroed; no other member of Compteur is touched.
    if (CB5->isChecked())
        Sch->Compteur.Compteur = 0;
}

QString TDlg122::NomSymbole(const TSymbole& S, int AIndex) const
{
    QString nom;
    if (RB1->isChecked())
        nom = S.Champ[1].Text;
    else if (RB2->isChecked())
        nom = S.Champ[2].Text;
    else
        nom = S.Divers.Fichier.Fichier;
    if (nom.isEmpty())
        nom = QString::number(AIndex);
    return nom;
}

void TDlg122::BtnSauverClick()
{
    if (!Sch)
        return;
    const QString titre = QStringLiteral("Sauvegarde des symboles");
    // The journal is cleared and given its header before the folder check, so even a rejected
    // folder leaves a finished journal with a header.
    JournalOperationEnCours(titre);
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, titre);

    QString dossier = Edit1->text();
    // With the trailing backslash in place, dossier + nom below forms a path inside the folder.
    AjouterAntislashFinal(dossier);
    // An empty folder, or one typed without its path, would be the program's
    // working folder: none is chosen.
    if (dossier.isEmpty() || QDir::isRelativePath(dossier) || !QFileInfo(dossier).isDir()) {
        AfficherMessageDlg(dossier + QStringLiteral(": Dossier inexistant"), mtWarning, mbOK, 0);
        // On this early exit the journal is shown only when CBJournal asks for it, unlike at the
        // end of a full run.
        Journal.Terminer(false);
        if (CBJournal->isChecked())
            Journal.AfficherALaFin();
        return;
    }
    // The absolute form is kept for the containment check inside the loop.
    const QString dossierAbsolu = QFileInfo(dossier).absoluteFilePath();

    Journal.Titre(QStringLiteral("Dossier de sauvegarde"), dossier);
    int sauves = 0;
    int echecs = 0;
    // Files that hold texts otherwise than typed: the journal, which names
    // them, is shown at the end.
    int avecTextesAlteres = 0;
    const QString fleche = QStringLiteral("--> ");
    // Every symbol of the document is visited. A null entry is skipped and counted neither as
    // saved nor as failed.
    for (int i = 0; i < Sch->ListS.Count(); ++i) {
        TSymbole* s = Sch->ListS.GetSymbole(i);
        if (!s)
            continue;
        QString nom = NomSymbole(*s, i);
        // The journal line always starts with the symbol's Champ[1] text, whatever naming choice
        // is selected.
        const QString ligne = s->Champ[1].Text + fleche;
        QString raison;
        // NomFichierValide fills raison, which the journal shows after the name.
        if (!NomFichierValide(nom, raison)) {
            Journal.Texte(ligne + nom + QStringLiteral(": ") + QStringLiteral("Nom de fichier non valide")
                              + QStringLiteral(": ") + raison,
                          clRed, fsBold);
            ++echecs;
            continue;
        }
        // The symbol extension is appended unless the name already has it: "R1" becomes "R1"
        // followed by ExtensionFichierSymbole().
        if (ExtraireExtension(nom) != ExtensionFichierSymbole())
            nom += ExtensionFichierSymbole();
        const QString chemin = dossier + nom;
        // A name taken from a document never leads out of the chosen folder.
        if (QFileInfo(chemin).absolutePath() != QDir(dossierAbsolu).absolutePath()) {
            Journal.Texte(ligne + nom + QStringLiteral(": ") + QStringLiteral("Nom de fichier non valide"), clRed,
                          fsBold);
            ++echecs;
            continue;
        }
        // Only EErreurFichier is caught here; it counts as a failure and the loop moves on to the
        // next symbol. Any other exception leaves the loop and skips the summary below.
        try {
            const TTextesAlteres alteres = s->EcrireFichier(chemin, VersionLogiciel);
            Journal.Texte(ligne + nom);
            if (JournalTextesAlteres(alteres))
                ++avecTextesAlteres;
            ++sauves;
        } catch (const EErreurFichier& e) {
            Journal.Texte(ligne + nom + QStringLiteral(": ") + e.Message(), clRed, fsBold);
            ++echecs;
        }
    }

    // Failures are logged twice, as a red line and as a warning. With no failures, a message box
    // reports the saved count instead, even when that count is zero.
    if (echecs > 0) {
        Journal.LigneVide();
        Journal.Texte(QString::number(echecs) + QStringLiteral(" ") + QStringLiteral("fichier(s) non créé(s)"), clRed,
                      fsBold);
        JournalAvertissement2(false, titre,
                              QString::number(echecs) + QStringLiteral(" ") + QStringLiteral("fichier(s) non créé(s)"));
    } else {
        AfficherMessageDlg(QStringLiteral("Opération terminée avec succès.") + QStringLiteral("\r\r")
                               + QStringLiteral("Nombre de symboles sauvés: ") + QString::number(sauves) + u'\r'
                               + QStringLiteral("Dossier de sauvegarde") + QStringLiteral(": ") + dossier
                               + QStringLiteral("\r\r") + QStringLiteral("Consulter le Journal pour plus de détails."),
                           mtInformation, mbOK, 0);
    }
    Journal.LigneVide();
    JournalNombre(sauves);
    JournalBilan();
    Journal.Terminer(false);
    // The journal opens by itself on any failure or altered text; otherwise it opens only when
    // CBJournal is checked.
    if (echecs > 0 || avecTextesAlteres > 0 || CBJournal->isChecked())
        Journal.AfficherALaFin();
}
