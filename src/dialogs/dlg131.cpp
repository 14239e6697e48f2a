/*
 * Builds the text zone dialog around two zones. Zt is the caller's zone and is written only on OK.
 * Zi is a scratch zone made by the constructor; it takes the memo's lines on every change, so the
 * link button can follow a web address found in them. The program's show fills the memo, the
 * alignment combo and the font entry from Zt, after restoring the saved state and font when
 * placing. OK refuses empty or forbidden text, takes the undo snapshot when modifying, and then
 * writes the lines, alignment and font into Zt.
 */
#include "dialogs/dlg131.h"

#include "dialogs/saisiepolice.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/textesui.h"
#include "model/zonetexte.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TDlg131::TDlg131(QWidget* owner) : QDialog(owner), Zi(std::make_unique<TZoneTexte>(0))
{
    setObjectName(QStringLiteral("Dlg131"));
    setWindowTitle(QStringLiteral("Placer une zone de texte"));

    Label1 = new QLabel(QStringLiteral("Texte"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setMinimumSize(420, 220);
    Label1->setBuddy(Memo);
    Label2 = new QLabel(QStringLiteral("Alignement"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    CBAlign = new QComboBox(this);
    CBAlign->setObjectName(QStringLiteral("CBAlign"));
    Button2 = Bouton(QStringLiteral("Button2"), QStringLiteral("Effacer tout"), this);
    Button3 = Bouton(QStringLiteral("Button3"), QStringLiteral("--> Copier"), this);
    Button3->setToolTip(QStringLiteral("Copier la sélection dans le presse papier"));
    BtnLien = Bouton(QStringLiteral("BtnLien"), QStringLiteral("Lien"), this);
    BtnLien->setToolTip(QStringLiteral("Suivre le lien"));
    BtnLien->setMinimumWidth(200);
    SP = new TSaisiePolice(this);
    SP->setObjectName(QStringLiteral("SP"));

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Zone_Texte"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    // Enter makes a new line in the memo; OK is clicked.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
        b->setDefault(false);
        // Both flags are cleared: a button left auto default would take Enter once it has the
        // focus.
        b->setAutoDefault(false);
    }
    auto* outils = new QHBoxLayout;
    outils->addWidget(Button2);
    outils->addWidget(Button3);
    outils->addStretch(1);
    outils->addWidget(BtnLien);
    auto* reglages = new QGridLayout;
    reglages->addWidget(Label2, 0, 0);
    reglages->addWidget(CBAlign, 0, 1, Qt::AlignLeft);
    reglages->addWidget(new QLabel(QStringLiteral("Police"), this), 1, 0);
    reglages->addWidget(SP, 1, 1);
    reglages->setColumnStretch(1, 1);
    auto* forme = new QVBoxLayout(this);
    forme->addWidget(Label1);
    forme->addWidget(Memo, 1);
    forme->addLayout(outils);
    forme->addLayout(reglages);
    forme->addLayout(boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(Memo, &QPlainTextEdit::textChanged, this, Garde([this] { MemoChange(); }));
    connect(BtnLien, &QPushButton::clicked, this, Garde([this] { BtnLienClick(); }));
    connect(Button2, &QPushButton::clicked, this, Garde([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Garde([this] { Button3Click(); }));

    // FormCreate.
    RemplirComboAlignement(CBAlign);
    CBAlign->setCurrentIndex(0);
    // Called by hand because the empty memo has not emitted textChanged yet. The link button
    // starts disabled, with its plain caption.
    MemoChange();
}

TDlg131::~TDlg131()
{
    // The state is written only under EnregistrerEtat's own conditions, so this is a no-op for a
    // modifying or never-shown dialog.
    ExecuterGarde([this] { EnregistrerEtat(); });
}

void TDlg131::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg131::FormShow()
{
    // Without a zone nothing is filled and FMontre stays false, so the destructor keeps no state
    // either.
    if (!Zt)
        return;
    ChargerGlyphesBoutons(this);
    if (ActionMode == aPlacer) {
        setWindowTitle(QStringLiteral("Placer une zone de texte"));
        RestaurerEtatDialogue(this, NomFichierIni(4), false);
        // The font is read before SP->SetPolice below, so the entry shows the restored font rather
        // than Zt's earlier one.
        Zt->Police = LirePoliceEtat(this);
    } else {
        setWindowTitle(QStringLiteral("Modifier une zone de texte"));
    }
    // FMontre is set only once a zone exists and any restore is done. It is one of the conditions
    // EnregistrerEtat checks before writing.
    FMontre = true;

    AffecterLignesMemo(Memo, Zt->Line);
    SelectionnerAlignementCombo(Zt->AlignH, CBAlign);

    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);
    SP->SetPolice(Zt->Police);
    SP->CouleurApercuEcran = Options.Couleur[0];
    // Zones are always horizontal.
    SP->SetOrientationV(false);
    SP->SetOrientationX(false);
    SP->TexteIn = QStringLiteral("Zone de texte");
    Memo->setFocus();
}

void TDlg131::MemoChange()
{
    // Zi takes the lines, not Zt, so the caller's zone stays untouched until OK.
    Zi->Line = LignesMemo(Memo);
    QString lien;
    if (Zi->HasLienWeb(lien)) {
        BtnLien->setEnabled(true);
        BtnLien->setText(TexteEnLegende(TronquerTexte(lien, 25)));
    } else {
        BtnLien->setEnabled(false);
        BtnLien->setText(QStringLiteral("Lien"));
    }
}

void TDlg131::BtnLienClick()
{
    // The address is looked up again in Zi, because the button's caption holds only a shortened
    // form of it.
    QString lien;
    if (Zi->HasLienWeb(lien))
        OuvrirLienInternet(lien);
}

void TDlg131::Button2Click()
{
    Memo->clear();
    Memo->setFocus();
}

void TDlg131::Button3Click()
{
    Memo->copy();
}

void TDlg131::OKClick()
{
    if (!Zt)
        return;
    const QStringList lignes = LignesMemo(Memo);
    // An empty memo may give no lines or a single empty one, and both are refused. Two empty lines
    // pass this check.
    if (lignes.isEmpty() || (lignes.size() == 1 && lignes.first().isEmpty())) {
        AfficherMessageDlg(QStringLiteral("Une zone de texte ne peut être vide"), mtWarning, mbOK);
        return;
    }
    // Zi checks the characters, so Zt is left unchanged when they are refused.
    Zi->Line = lignes;
    if (!Zi->StringOK()) {
        MessageCaracteresInterdits();
        return;
    }
    // The snapshot comes after both checks, so a refused OK records no undo step. It also comes
    // before Zt changes, so undo brings back the old lines.
    if (ActionMode != aPlacer && Sauver)
        Sauver(windowTitle());
    Zt->Line = lignes;
    Zt->AlignH = AlignementDuCombo(CBAlign);
    Zt->Police = SP->Police();
    accept();
}

void TDlg131::EnregistrerEtat()
{
    if (!FMontre || !Zt || ActionMode != aPlacer)
        return;
    const QString fichier = NomFichierIni(4);
    SauverEtatDialogue(this, fichier, false);
    // Zt->Police is kept rather than SP's font. After OK it holds the entry's font; after Cancel
    // it holds the font restored at the show.
    SauverPolice(this, fichier, Zt->Police);
}
