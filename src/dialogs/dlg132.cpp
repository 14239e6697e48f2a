/*
 * Builds the dialog of Ostrune command lines. It edits them either as the commands of one sheet of
 * the document (RB1) or as a separate .cos command file (RB2). The program's show restores the
 * window's place and font size, picks the mode from Options.Cir.UseFichierCommande, and loads the
 * file or FolioActif's commands into RE. Every programmatic text change runs under FChargement, so
 * only the user's edits set FFichierSale; OK uses that flag to offer saving the file. OK then
 * takes the undo snapshot, replaces the document's commands, stores the mode and, in sheet mode,
 * adds one command per line.
 */
#include "dialogs/dlg132.h"
#include "editor/child.h"

#include "dialogs/dlg115.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/rtf.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/servicesshell.h"
#include "schematic/netlistcommun.h"
#include "schematic/oscommand.h"
#include "schematic/schema.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Commandes Ostrune");
const QString CleFont = QStringLiteral("font");
constexpr int TaillePoliceDefaut = 8;
const QString FiltreCOS = QStringLiteral("Fichier de commande Ostrune COS (*.cos)");

// Makes a tool button with its object name, caption and tip. The themed icon is added only when
// the current icon theme has it; otherwise the button shows text only.
QToolButton* Bouton(const QString& nom, const QString& texte, const QString& hint, const QString& icone = QString())
{
    auto* b = new QToolButton;
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(hint);
    if (!icone.isEmpty() && QIcon::hasThemeIcon(icone)) {
        b->setIcon(QIcon::fromTheme(icone));
        // With an icon, the caption stays visible beside it rather than being replaced.
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

}  // namespace

TDlg132::TDlg132(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg132"));
    setWindowTitle(Caption);
    setSizeGripEnabled(true);

    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    SB1 = Bouton(QStringLiteral("SB1"), QStringLiteral("Feuille..."), QStringLiteral("Sélectionner la feuille"));
    SB2 = Bouton(QStringLiteral("SB2"), QStringLiteral("Couper"), QStringLiteral("Couper la sélection"),
                 QStringLiteral("edit-cut"));
    SB3 = Bouton(QStringLiteral("SB3"), QStringLiteral("Copier"), QStringLiteral("Copier la sélection"),
                 QStringLiteral("edit-copy"));
    SB4 = Bouton(QStringLiteral("SB4"), QStringLiteral("Coller"), QStringLiteral("Coller depuis le presse papier"),
                 QStringLiteral("edit-paste"));
    SB5 = Bouton(QStringLiteral("SB5"), QStringLiteral("Effacer"), QStringLiteral("Effacer tout"),
                 QStringLiteral("edit-clear"));
    RB1 = new QRadioButton(QStringLiteral("Insérer dans le fichier CIR"));
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(QStringLiteral("Utiliser un fichier de commande COS"));
    RB2->setObjectName(QStringLiteral("RB2"));
    // The group makes the two modes exclusive. Any switch toggles RB1, so its toggled signal alone
    // is enough to follow the mode.
    auto* groupe = new QButtonGroup(this);
    groupe->addButton(RB1);
    groupe->addButton(RB2);
    SB10 = Bouton(QStringLiteral("SB10"), QStringLiteral("Ouvrir"), QStringLiteral("Ouvrir un fichier"),
                  QStringLiteral("document-open"));
    SB11 = Bouton(QStringLiteral("SB11"), QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer le fichier"),
                  QStringLiteral("document-save"));
    SB12 = Bouton(QStringLiteral("SB12"), QStringLiteral("Enregistrer sous"),
                  QStringLiteral("Enregistrer le fichier sous"), QStringLiteral("document-save-as"));
    BFont1 = Bouton(QStringLiteral("BFont1"), QStringLiteral("+"), QStringLiteral("Police +"));
    BFont2 = Bouton(QStringLiteral("BFont2"), QStringLiteral("-"), QStringLiteral("Police -"));
    for (QToolButton* b : {BFont1, BFont2})
        b->setFixedWidth(24);

    RE = new QTextEdit;
    RE->setObjectName(QStringLiteral("RE"));
    RE->setLineWrapMode(QTextEdit::NoWrap);
    RE->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Pasted text comes as text: the file's lines are the commands.
    RE->setAcceptRichText(false);

    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Annuler"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    BitBtn2->setAutoDefault(false);
    BitBtn3 = new QPushButton(QStringLiteral("Aide"), Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    BitBtn3->setAutoDefault(false);
    {
        auto* l = new QHBoxLayout(Panel1);
        l->setContentsMargins(0, 0, 0, 0);
        for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
            // The three buttons get one fixed size, so the centred row keeps its width whatever
            // the captions.
            b->setFixedSize(80, 25);
            l->addWidget(b);
        }
    }

    auto* barre1 = new QHBoxLayout;
    barre1->addWidget(SB1);
    barre1->addWidget(Label1);
    barre1->addStretch(1);
    for (QToolButton* b : {SB2, SB3, SB4, SB5})
        barre1->addWidget(b);
    barre1->addSpacing(12);
    barre1->addWidget(BFont1);
    barre1->addWidget(BFont2);
    auto* barre2 = new QHBoxLayout;
    barre2->addWidget(RB1);
    barre2->addWidget(RB2);
    barre2->addStretch(1);
    for (QToolButton* b : {SB10, SB11, SB12})
        barre2->addWidget(b);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(8, 8, 8, 8);
    forme->addLayout(barre1);
    forme->addLayout(barre2);
    forme->addWidget(RE, 1);
    forme->addWidget(Panel1, 0, Qt::AlignHCenter);
    resize(640, 420);

    // FChargement is true during DefinirTexte, AppliquerPolice and the font buttons, so only the
    // user's own edits mark the text as unsaved.
    connect(RE, &QTextEdit::textChanged, this, [this] {
        if (!FChargement)
            FFichierSale = true;
    });
    connect(RB1, &QRadioButton::toggled, this, Garde([this] { ActualiserBoutonsFichier(); }));
    connect(SB1, &QToolButton::clicked, this, Garde([this] { SB1Click(); }));
    // Cut, paste and clear act on RE directly. They go through textChanged with FChargement false,
    // so they set FFichierSale just as typing does.
    connect(SB2, &QToolButton::clicked, RE, &QTextEdit::cut);
    connect(SB3, &QToolButton::clicked, RE, &QTextEdit::copy);
    connect(SB4, &QToolButton::clicked, RE, &QTextEdit::paste);
    connect(SB5, &QToolButton::clicked, RE, &QTextEdit::clear);
    connect(SB10, &QToolButton::clicked, this, Garde([this] { SB10Click(); }));
    connect(SB11, &QToolButton::clicked, this, Garde([this] { SB11Click(); }));
    connect(SB12, &QToolButton::clicked, this, Garde([this] { SB12Click(); }));
    connect(BFont1, &QToolButton::clicked, this, Garde([this] { BFontClick(true); }));
    connect(BFont2, &QToolButton::clicked, this, Garde([this] { BFontClick(false); }));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            Garde([] { AfficherAide(LangueActive(), QStringLiteral("Dlg_Ostrune")); }));
}

TDlg132::~TDlg132()
{
    // A dialog never shown has no place of its own to keep. A state file that
    // cannot be written costs the placement only.
    if (!FMontre)
        return;
    try {
        const QString fichier = NomFichierIni(4);
        SauverPositionFenetre(this, fichier);
        // Written for every shown dialog, Cancel included, so the next show reopens with the last
        // size chosen with + and -.
        EcrireEntierIni(this, fichier, CleFont, FTaillePolice);
    } catch (...) {
    }
}

void TDlg132::showEvent(QShowEvent* e)
{
    // Filled and placed at the program's show only: brought back from the
    // minimised state, the dialog keeps the lines the user typed.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg132::FormShow()
{
    // Set at the start of the show, so the destructor keeps the place and font of any dialog that
    // was shown.
    FMontre = true;
    ChargerGlyphesBoutons(this);
    const QString etat = NomFichierIni(4);
    RestaurerPositionFenetre(this, etat);
    FTaillePolice = LireEntierIni(this, etat, CleFont, TaillePoliceDefaut);
    if (FTaillePolice < 1 || FTaillePolice > 400)  // a damaged value
        FTaillePolice = TaillePoliceDefaut;

    // The command lines go to a sheet of the document.
    if (Sch && !Sch->FolioValide(FolioActif))
        FolioActif = 0;

    (Options.Cir.UseFichierCommande ? RB2 : RB1)->setChecked(true);
    // Called by hand: when RB2 is the one checked, RB1 does not toggle, and the file buttons would
    // keep their state from the constructor.
    ActualiserBoutonsFichier();

    // The command file path is the document's path with its extension changed to .cos. Without a
    // document it is empty and so not absolute, which makes Enregistrer ask where to write.
    FFichierCOS = Sch ? ChangerExtension(Sch->FileName, QStringLiteral(".cos")) : QString();
    if (Options.Cir.UseFichierCommande) {
        // A document without a folder has no command file yet: it is not
        // looked for in the working folder.
        if (QFileInfo(FFichierCOS).isAbsolute() && QFileInfo(FFichierCOS).isFile()) {
            ChargerFichier(FFichierCOS);
        } else {
            // A missing file empties the editor rather than leaving earlier text, and the warning
            // names the path that was looked for.
            DefinirTexte(QString());
            AfficherMessageDlg(FFichierCOS + QStringLiteral(": ") + QStringLiteral("Fichier non trouvé"), mtWarning,
                               mbOK);
        }
    } else {
        RemplirDepuisFolio();
    }
    // Reset after the load so the text starts as not unsaved on every show; the load itself ran
    // under FChargement and did not set the flag.
    FFichierSale = false;
    AppliquerPolice();
}

QStringList TDlg132::Lignes() const
{
    // Block by block rather than toPlainText(), which turns no-break spaces
    // into plain ones.
    QStringList lignes;
    // An empty document still has one empty block. Returning early gives no lines rather than one
    // empty line, so OK adds no blank command.
    if (RE->document()->isEmpty())
        return lignes;
    for (QTextBlock b = RE->document()->begin(); b.isValid(); b = b.next())
        lignes += b.text().split(QChar(QChar::LineSeparator));
    return lignes;
}

void TDlg132::DefinirTexte(const QString& texte)
{
    // The rollback restores FChargement's previous value, not false, so a call made while
    // BFontClick already holds it leaves it set.
    const QScopedValueRollback chargement(FChargement, true);
    RE->setPlainText(texte);
    AppliquerPolice();
}

void TDlg132::AppliquerPolice()
{
    const QScopedValueRollback chargement(FChargement, true);
    // Both the document's default font and the size for new typing are set, so loaded, pasted and
    // typed text share FTaillePolice.
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(FTaillePolice);
    RE->document()->setDefaultFont(police);
    TaillePoliceRichEdit(RE, FTaillePolice);
    RE->setFontPointSize(FTaillePolice);
}

void TDlg132::RemplirDepuisFolio()
{
    // The sheet is shown one-based: FolioActif 0 reads "( Feuille 1 )".
    Label1->setText(QStringLiteral("( Feuille ") + QString::number(FolioActif + 1) + QStringLiteral(" )"));
    QStringList lignes;
    if (Sch) {
        // Commands of all sheets share ListWc. Only those whose folio is FolioActif are shown, in
        // the list's order.
        PourChaque<TOSCommand>(Sch->ListWc, [&](const TOSCommand& c) {
            if (c.GetFolio() == FolioActif)
                lignes += c.Text;
        });
    }
    // Joined with new lines, each command becomes one block, which Lignes splits back into one
    // line per command on OK.
    DefinirTexte(lignes.join(u'\n'));
}

void TDlg132::ActualiserBoutonsFichier()
{
    // Open and save concern only the command file, so they follow RB2.
    const bool fichier = RB2->isChecked();
    for (QToolButton* b : {SB10, SB11, SB12})
        b->setEnabled(fichier);
}

// --- While shown ---

void TDlg132::SB1Click()
{
    if (!Sch)
        return;
    // The chooser allows one sheet only. A new sheet replaces the editor's text with that sheet's
    // commands, and the lines typed for the previous sheet are not kept.
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.ImposerSelectionUnSeul = true;
    dlg.FolioChoisi = FolioActif;
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    FolioActif = dlg.FolioChoisi;
    RemplirDepuisFolio();
}

QString TDlg132::ChoisirFichier(bool enregistrer, const QString& depart)
{
    // A new document has no folder yet: the schematics folder stands in.
    QFileDialog dialogue(this, QString(),
                         enregistrer ? FichierInitialDialogue(depart, OptionDossier.DV_RepSch)
                                     : DossierInitialDialogue(depart, OptionDossier.DV_RepSch),
                         FiltreCOS);
    // A typed name without an extension gets .cos.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setDefaultSuffix(QStringLiteral("cos"));
    if (enregistrer) {
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        // Saving over an existing file still asks for confirmation.
        dialogue.setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::ExistingFile);
    }
    // Both callers read an empty result as a cancel.
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

bool TDlg132::ChargerFichier(const QString& fichier)
{
    QString texte;
    try {
        // A read failure shows the file error and returns before DefinirTexte, so the editor keeps
        // its text.
        texte = LireFichierTexteRiche(fichier);
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK);
        return false;
    }
    DefinirTexte(texte);
    return true;
}

bool TDlg132::EcrireFichier(const QString& fichier)
{
    try {
        // The editor's document is written as RTF. Only a successful write clears FFichierSale.
        EcrireFichierRTF(fichier, *RE->document());
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK);
        return false;
    }
    FFichierSale = false;
    return true;
}

void TDlg132::SB10Click()
{
    // The dialog opens in the document's folder when the document has an absolute path; otherwise
    // ChoisirFichier falls back to the schematics folder.
    const QString dossier = Sch && QFileInfo(Sch->FileName).isAbsolute() ? QFileInfo(Sch->FileName).path() : QString();
    const QString fichier = ChoisirFichier(false, dossier);
    // Loading runs under FChargement and leaves FFichierCOS as it was. Enregistrer then writes the
    // opened text to the current command file, and OK sees nothing unsaved.
    if (!fichier.isEmpty())
        ChargerFichier(fichier);
}

// Returns whether the file was written, which OK needs in order to stay open after a failed or
// cancelled save.
bool TDlg132::SB11Click()
{
    // Without a folder the file would land in the working folder: the user
    // says where.
    if (!QFileInfo(FFichierCOS).isAbsolute())
        return SB12Click();
    return EcrireFichier(FFichierCOS);
}

bool TDlg132::SB12Click()
{
    // Starts from the current command file. The name chosen becomes the target of later
    // Enregistrer clicks.
    const QString fichier = ChoisirFichier(true, FFichierCOS);
    if (fichier.isEmpty())
        return false;
    FFichierCOS = fichier;
    return EcrireFichier(FFichierCOS);
}

void TDlg132::BFontClick(bool plus)
{
    {
        const QScopedValueRollback chargement(FChargement, true);
        // The size change runs under FChargement so it does not count as an edit.
        // AgrandirPoliceRichEdit returns the new size, which AppliquerPolice then applies.
        FTaillePolice = AgrandirPoliceRichEdit(RE, plus);
    }
    AppliquerPolice();
    // The caption shows the size number instead of Caption. OK's snapshot is still named after
    // Caption, not after the window title.
    setWindowTitle(QString::number(FTaillePolice));
}

// --- OK ---

void TDlg132::OKClick()
{
    // Read once, so the stored mode and the way commands are replaced both follow the radio button
    // as it is at OK.
    const bool modeFichier = RB2->isChecked();
    // Asked before anything changes: No leaves as Cancel does.
    if (modeFichier && FFichierSale) {
        const TModalResult r = AfficherMessageDlg(u'"' + FFichierCOS + u'"' + QStringLiteral("\r\r")
                                                      + QStringLiteral("Ce fichier a été modifié, mais pas sauvé.")
                                                      + QStringLiteral("\r\r") + QStringLiteral("Sauver ce fichier ?"),
                                                  mtConfirmation, mbYesNoCancel);
        if (r == mrNo) {
            reject();
            return;
        }
        // Cancel, or a save that is cancelled or fails, keeps the dialog open with nothing
        // changed. Yes continues only once the file is written.
        if (r != mrYes || !SB11Click())
            return;
    }

    // The snapshot precedes every change to ListWc.
    if (Sauver)
        Sauver(Caption);
    if (Sch) {
        // The command file replaces the document's command lines; in the
        // document, only the edited sheet's lines are replaced.
        if (modeFichier)
            Sch->ListWc.FreeObjetPointe();
        else
            Sch->ListWc.EffacerFolio(FolioActif);
    }
    // Kept in the options, it chooses the mode at the next show.
    Options.Cir.UseFichierCommande = modeFichier;
    if (Sch && !modeFichier) {
        for (const QString& ligne : Lignes()) {
            // Each line, empty ones included, becomes a command of the edited sheet. The command
            // is released only after Add returns, so it is freed if Add throws.
            auto c = std::make_unique<TOSCommand>(FolioActif);
            c->Text = ligne;
            Sch->ListWc.Add(c.get());
            c.release();
        }
    }
    accept();
}

void InstallerDialogueCommandOstrune()
{
    // The installed service runs the dialog for an editor window on its document and active sheet,
    // with that window's undo snapshot. It returns whether OK was pressed.
    ServiceDialogueCommandOstrune().Installer([](TChild& AChild) {
        TDlg132 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.FolioActif = AChild.Sch->Dive.FActif;
        dlg.Sauver = [&AChild](const QString& operation) { AChild.Sauver(operation); };
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
}
