/*
 * The e-mail dialog builds its widgets and layouts in the constructor, fills them from
 * OptionEnvoiMail and OptionServeurSMTP each time the program shows it, and writes the fields back
 * only through LireChamps and LireServeurSMTP. The combo box's index is cast to TMethodeEnvoiMail,
 * so the method chosen decides both which panel is enabled and which EnvoyerXxx routine sends.
 * Sending reads the fields but never saves them; only OK calls SauverOptionsMail.
 * OuvrirEnvoiParMail zips the files into OptionEnvoiMail.aPJ before the dialog exists, and
 * InstallerEnvoiParMail registers it as the mail service.
 */
#include "shell/dlgenvoimail.h"

#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/envoiparmail.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "shell/archivezip.h"
#include "shell/envoimail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A named push button whose glyph kind is stored in the ProprieteGenreGlyphe property rather than
// drawn here; FormShow later calls ChargerGlyphesBoutons on the whole dialog.
QPushButton* Bouton(const QString& nom, const QString& texte, const char* glyphe)
{
    auto* b = Nomme<QPushButton>(nom, texte);
    b->setProperty(ProprieteGenreGlyphe, QString::fromLatin1(glyphe));
    return b;
}

/// A hidden picture of the result, from the style's icons.
QLabel* Image(const QString& nom, QStyle::StandardPixmap icone)
{
    auto* l = Nomme<QLabel>(nom);
    l->setPixmap(l->style()->standardIcon(icone).pixmap(24, 24));
    l->setVisible(false);
    return l;
}

// QWidget::font returns a copy, so the bold font has to be set back for it to take effect.
void Gras(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

}  // namespace

// Every widget is made through Nomme with its object name, then placed in nested layouts.
// FormCreate runs last, once the connections are made.
TDlgEnvoiMail::TDlgEnvoiMail(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DlgEnvoiMail"));
    setWindowTitle(QStringLiteral("Envoyer le fichier par mail"));

    CBox = Nomme<QComboBox>(QStringLiteral("CBox"));
    LabInfo1 = Nomme<QLabel>(QStringLiteral("LabInfo1"), QString());
    LabInfo2 = Nomme<QLabel>(QStringLiteral("LabInfo2"), QString());
    Gras(LabInfo1);

    Edit0a = Nomme<QLineEdit>(QStringLiteral("Edit0a"));
    Edit0b = Nomme<QLineEdit>(QStringLiteral("Edit0b"));
    Edit1 = Nomme<QLineEdit>(QStringLiteral("Edit1"));
    Edit2 = Nomme<QLineEdit>(QStringLiteral("Edit2"));
    Edit3 = Nomme<QLineEdit>(QStringLiteral("Edit3"));
    Edit4 = Nomme<QLineEdit>(QStringLiteral("Edit4"));
    Memo = Nomme<QPlainTextEdit>(QStringLiteral("Memo"));
    Memo->setTabChangesFocus(true);
    Memo->setMinimumHeight(110);
    CBAcc = Nomme<QCheckBox>(QStringLiteral("CBAcc"), QStringLiteral("Demander un accusé de réception"));
    CBOp1 = Nomme<QCheckBox>(QStringLiteral("CBOp1"), QStringLiteral("Sujet automatique à l'ouverture"));

    PanSMTP = Nomme<QFrame>(QStringLiteral("PanSMTP"));
    PanSMTP->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Lab00 = Nomme<QLabel>(QStringLiteral("Lab00"), QStringLiteral("Serveur SMTP"));
    Gras(Lab00);
    Lab01 = Nomme<QLabel>(QStringLiteral("Lab01"), QStringLiteral("Utilisateur"));
    Edit01 = Nomme<QLineEdit>(QStringLiteral("Edit01"));
    Lab02 = Nomme<QLabel>(QStringLiteral("Lab02"), QStringLiteral("Mot de passe"));
    Edit02 = Nomme<QLineEdit>(QStringLiteral("Edit02"));
    Edit02->setEchoMode(QLineEdit::Password);
    Edit02->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    Lab03 = Nomme<QLabel>(QStringLiteral("Lab03"), QStringLiteral("Serveur"));
    Edit03 = Nomme<QLineEdit>(QStringLiteral("Edit03"));
    // The port entry accepts whole numbers from 1 to 65535 and starts at 25, the usual SMTP port,
    // until AfficherServeurSMTP loads the stored one.
    SNPort = Nomme<TSaisieNombre>(QStringLiteral("SNPort"));
    SNPort->SetTexte1(QStringLiteral("Port"));
    SNPort->SetAfficherT2(false);
    SNPort->SetSizeText(50);
    SNPort->SetMode(mLongint);
    SNPort->SetMin(1);
    SNPort->SetMax(65535);
    SNPort->SetVInc(1);
    SNPort->SetValeurI(25);

    LabFichier = Nomme<QLabel>(QStringLiteral("LabFichier"), QString());
    LabFichier->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabContenu = Nomme<QLabel>(QStringLiteral("LabContenu"), QString());
    BitBtn4 = Nomme<QPushButton>(QStringLiteral("BitBtn4"), QStringLiteral("Envoyer le mail"));
    BitBtn4->setMinimumWidth(140);
    LabBilan = Nomme<QLabel>(QStringLiteral("LabBilan"), QString());
    Gras(LabBilan);
    ImFin = Nomme<QLabel>(QStringLiteral("ImFin"));
    ImFin->setFixedSize(24, 24);
    // These three pictures stay hidden; ImFin shows a copy of one of their pixmaps as the result
    // of a send.
    ImOK = Image(QStringLiteral("ImOK"), QStyle::SP_DialogApplyButton);
    ImKO = Image(QStringLiteral("ImKO"), QStyle::SP_MessageBoxCritical);
    ImSab = Image(QStringLiteral("ImSab"), QStyle::SP_BrowserReload);

    // As the default button, OK is what Enter triggers.
    BitBtn1 = Bouton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), "Ok");
    BitBtn1->setDefault(true);
    BitBtn2 = Bouton(QStringLiteral("BitBtn2"), QStringLiteral("Annuler"), "Cancel");
    BitBtn3 = Bouton(QStringLiteral("BitBtn3"), QStringLiteral("Aide"), "Help");

    // The way of sending and what it means.
    auto* methode = new QHBoxLayout;
    methode->addWidget(Nomme<QLabel>(QStringLiteral("Label1"), QStringLiteral("Méthode d'envoi")));
    methode->addWidget(CBox);
    methode->addSpacing(12);
    auto* info = new QVBoxLayout;
    info->setSpacing(0);
    info->addWidget(LabInfo1);
    info->addWidget(LabInfo2);
    methode->addLayout(info, 1);

    // The message.
    auto* message = new QGridLayout;
    message->setColumnStretch(1, 1);
    message->setColumnStretch(3, 1);
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label2"), QStringLiteral("Nom")), 0, 0);
    message->addWidget(Edit0a, 0, 1);
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label3"), QStringLiteral("Répondre à")), 0, 2);
    message->addWidget(Edit0b, 0, 3);
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label4"), QStringLiteral("Destinataire")), 1, 0);
    message->addWidget(Edit1, 1, 1, 1, 3);
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label5"), QStringLiteral("Copie")), 2, 0);
    message->addWidget(Edit2, 2, 1, 1, 3);
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label6"), QStringLiteral("Copie cachée")), 3, 0);
    message->addWidget(Edit3, 3, 1, 1, 3);
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label7"), QStringLiteral("Sujet")), 4, 0);
    message->addWidget(Edit4, 4, 1, 1, 3);
    // The label sits at the top of its cell, and row 5 alone stretches, so any extra height goes
    // to the message memo.
    message->addWidget(Nomme<QLabel>(QStringLiteral("Label8"), QStringLiteral("Message")), 5, 0, Qt::AlignTop);
    message->addWidget(Memo, 5, 1, 1, 3);
    message->setRowStretch(5, 1);
    message->addWidget(CBAcc, 6, 1);
    message->addWidget(CBOp1, 6, 3);

    // The SMTP server.
    auto* smtp = new QGridLayout(PanSMTP);
    smtp->addWidget(Lab00, 0, 0, 1, 2);
    smtp->addWidget(Lab01, 1, 0);
    smtp->addWidget(Edit01, 1, 1);
    smtp->addWidget(Lab02, 2, 0);
    smtp->addWidget(Edit02, 2, 1);
    smtp->addWidget(Lab03, 3, 0);
    smtp->addWidget(Edit03, 3, 1);
    smtp->addWidget(SNPort, 4, 0, 1, 2, Qt::AlignLeft);
    smtp->setRowStretch(5, 1);
    smtp->setColumnMinimumWidth(1, 180);

    auto* milieu = new QHBoxLayout;
    milieu->addLayout(message, 1);
    milieu->addWidget(PanSMTP);

    // The archive and the result of sending.
    auto* fichier = new QGridLayout;
    fichier->setColumnStretch(1, 1);
    fichier->addWidget(Nomme<QLabel>(QStringLiteral("Label9"), QStringLiteral("Fichier à envoyer:")), 0, 0);
    fichier->addWidget(LabFichier, 0, 1);
    fichier->addWidget(Nomme<QLabel>(QStringLiteral("Label10"), QStringLiteral("Contenu:")), 1, 0);
    fichier->addWidget(LabContenu, 1, 1);

    auto* envoi = new QHBoxLayout;
    envoi->addWidget(BitBtn4);
    envoi->addSpacing(8);
    envoi->addWidget(ImFin);
    envoi->addWidget(LabBilan, 1);
    for (QLabel* image : {ImOK, ImKO, ImSab})
        envoi->addWidget(image);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
        b->setMinimumWidth(80);
        boutons->addWidget(b);
    }

    auto* forme = new QVBoxLayout(this);
    forme->addLayout(methode);
    forme->addLayout(milieu, 1);
    forme->addLayout(fichier);
    forme->addLayout(envoi);
    forme->addLayout(boutons);

    // activated fires only on a choice made by the user. The setCurrentIndex in FormShow therefore
    // does not call CBoxChange, which is why FormShow calls AfficherMethode itself.
    connect(CBox, &QComboBox::activated, this, Garde([this] { CBoxChange(); }));
    connect(CBOp1, &QCheckBox::clicked, this, Garde([this] { CBOp1Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { BitBtn1Click(); }));
    // Cancel closes without reading or saving any field.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([] { AfficherAide(LangueActive(), QString()); }));
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));

    FormCreate();
}

// The position goes to the same file that showEvent restores it from.
TDlgEnvoiMail::~TDlgEnvoiMail()
{
    SauverPositionFenetre(this, NomFichierIni(4));
}

void TDlgEnvoiMail::FormCreate()
{
    // The item order has to match the TMethodeEnvoiMail values (tmMAPI, tmSMTP, tmOutlook),
    // because CBoxChange and BitBtn4Click cast the index and BitBtn1Click compares it with tmSMTP.
    CBox->addItems({QStringLiteral("MAPI"), QStringLiteral("SMTP"), QStringLiteral("Outlook")});
    OptionEnvoiMail.FichierINI = NomFichierIni(0);
}

void TDlgEnvoiMail::showEvent(QShowEvent* e)
{
    // Placed and filled at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous())
        ExecuterGarde([this] {
            RestaurerPositionFenetre(this, NomFichierIni(4));
            FormShow();
        });
    QDialog::showEvent(e);
}

void TDlgEnvoiMail::FormShow()
{
    ChargerGlyphesBoutons(this);
    LireOptionsMail();
    AfficherOptions();
    // A stored way the list does not hold sends by the mail program: shown so.
    const int methode = OptionEnvoiMail.Methode;
    // Example: a stored Methode of 7 with three items selects index tmMAPI.
    // OptionEnvoiMail.Methode itself stays 7, and AfficherMethode then takes its default branch.
    CBox->setCurrentIndex(methode >= 0 && methode < CBox->count() ? methode : tmMAPI);
    AfficherMethode();
    // aPJ is the archive that OuvrirEnvoiParMail made before the dialog was shown.
    LabFichier->setText(OptionEnvoiMail.aPJ);
    // This replaces the stored subject that AfficherOptions just put in Edit4. Here the name gets
    // a "Fichier: " prefix, whereas CBOp1Click sets it without one.
    if (OptionEnvoiMail.SujetAuto)
        Edit4->setText(QStringLiteral("Fichier: ") + SujetAuto);
}

void TDlgEnvoiMail::AfficherOptions()
{
    const TOptionEnvoiMail& o = OptionEnvoiMail;
    Edit0a->setText(o.SenderName);
    Edit0b->setText(o.SenderEmail);
    Edit1->setText(o.aTo);
    Edit2->setText(o.aCC);
    Edit3->setText(o.aBCC);
    Edit4->setText(o.Sujet);
    // The body is stored as fields and shown one per line; LireChamps turns each memo line back
    // into a field.
    Memo->setPlainText(Champs(o.Corps).join(u'\n'));
    CBAcc->setChecked(o.ConfirmerReception);
    CBOp1->setChecked(o.SujetAuto);
}

void TDlgEnvoiMail::AfficherServeurSMTP()
{
    Edit01->setText(OptionServeurSMTP.Login);
    Edit02->setText(OptionServeurSMTP.Password);
    Edit03->setText(OptionServeurSMTP.Serveur);
    SNPort->SetValeurI(OptionServeurSMTP.Port);
}

void TDlgEnvoiMail::AfficherMethode()
{
    // The default branch covers tmMAPI and any value outside the list.
    switch (OptionEnvoiMail.Methode) {
    case tmSMTP:
        LabInfo1->setText(QStringLiteral("Envoi direct du mail en utilisant"));
        LabInfo2->setText(QStringLiteral("un serveur de courrier SMTP"));
        ActiverServeurSMTP(true);
        // The server fields are loaded only for SMTP. Under the other methods they keep their
        // earlier text and are only disabled.
        AfficherServeurSMTP();
        break;
    case tmOutlook:
        LabInfo1->setText(QStringLiteral("Utilisation du logiciel Outlook"));
        LabInfo2->setText(QStringLiteral("( qui doit être installé et configuré )"));
        ActiverServeurSMTP(false);
        break;
    default:
        LabInfo1->setText(QStringLiteral("Utilisation de la messagerie"));
        LabInfo2->setText(QStringLiteral("configurée par défaut sur ce PC"));
        ActiverServeurSMTP(false);
        break;
    }
}

void TDlgEnvoiMail::ActiverServeurSMTP(bool actif)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Lab00, Lab01, Lab02, Lab03, Edit01, Edit02, Edit03, SNPort})
        w->setEnabled(actif);
}

void TDlgEnvoiMail::CBoxChange()
{
    // The choice changes the settings in memory at once, but it is written only by OK.
    OptionEnvoiMail.Methode = TMethodeEnvoiMail(CBox->currentIndex());
    AfficherMethode();
}

void TDlgEnvoiMail::CBOp1Click()
{
    // Unchecking the box leaves the subject as it is.
    if (CBOp1->isChecked())
        Edit4->setText(SujetAuto);
}

void TDlgEnvoiMail::LireChamps()
{
    TOptionEnvoiMail& o = OptionEnvoiMail;
    o.aTo = Edit1->text();
    o.aCC = Edit2->text();
    o.aBCC = Edit3->text();
    o.Sujet = Edit4->text();
    o.SenderName = Edit0a->text();
    o.SenderEmail = Edit0b->text();
    // The body is cleared first, so repeated sends or an OK after a send do not pile up copies of
    // the lines.
    o.Corps.clear();
    for (const QString& ligne : LignesMemo(Memo))
        o.Corps += ChampTexte(ligne);
    o.ConfirmerReception = CBAcc->isChecked();
    o.SujetAuto = CBOp1->isChecked();
}

void TDlgEnvoiMail::LireServeurSMTP()
{
    OptionServeurSMTP.Login = Edit01->text();
    OptionServeurSMTP.Password = Edit02->text();
    OptionServeurSMTP.Serveur = Edit03->text();
    OptionServeurSMTP.Port = SNPort->ValeurI();
}

void TDlgEnvoiMail::BitBtn1Click()
{
    // A port that is no port would be stored as the entry's lowest value.
    if (CBox->currentIndex() == tmSMTP && !SNPort->ValeurValide(true))
        return;
    LireChamps();
    // Under MAPI or Outlook the stored SMTP settings are saved unchanged, whatever the disabled
    // fields hold.
    if (OptionEnvoiMail.Methode == tmSMTP)
        LireServeurSMTP();
    // This is the only place that writes the settings; a send alone does not.
    SauverOptionsMail();
    accept();
}

void TDlgEnvoiMail::BitBtn4Click()
{
    // Only the recipient is required; the copy and blind-copy fields may stay empty.
    if (Edit1->text().isEmpty()) {
        AfficherMessageDlg(QStringLiteral("Le destinataire ne peut être vide"), mtWarning, mbOK);
        return;
    }
    if (CBox->currentIndex() == tmSMTP && !SNPort->ValeurValide(true))
        return;
    LabBilan->setText(QStringLiteral("Envoi du mail en cours..."));
    ImFin->setPixmap(ImSab->pixmap());
    // repaint draws the "in progress" text and picture now, before the send runs inside this same
    // handler.
    repaint();

    LireChamps();
    // This re-reads the method from the combo box, because FormShow may have kept an out-of-range
    // stored value that the box shows as MAPI.
    OptionEnvoiMail.Methode = TMethodeEnvoiMail(CBox->currentIndex());
    bool connu = true;
    switch (OptionEnvoiMail.Methode) {
    case tmSMTP:
        connu = EnvoyerSMTP();
        break;
    case tmOutlook:
        connu = EnvoyerOutlook();
        break;
    default:
        connu = EnvoyerMAPI();
        break;
    }
    // false means the mail program is still running. The button stays disabled until the callback
    // in EnvoyerMAPI re-enables it; otherwise an empty OptionEnvoiMail.Erreur shows success.
    if (connu)
        AfficherBilan(OptionEnvoiMail.Erreur);
    else
        BitBtn4->setEnabled(false);
}

void TDlgEnvoiMail::AfficherBilan(const QString& echec)
{
    if (!echec.isEmpty()) {
        LabBilan->setText(QStringLiteral("Erreur lors de l'envoi de l'email."));
        ImFin->setPixmap(ImKO->pixmap());
    } else {
        LabBilan->setText(QStringLiteral("Mail envoyé avec succès"));
        ImFin->setPixmap(ImOK->pixmap());
    }
}

bool TDlgEnvoiMail::EnvoyerMAPI()
{
    // Called only while this dialog lives.
    return EnvoyerMail(tmMAPI, Memo->toPlainText(), this, [this](const QString& echec) {
        ExecuterGarde([&] {
            BitBtn4->setEnabled(true);
            AfficherBilan(echec);
        });
    });
}

bool TDlgEnvoiMail::EnvoyerSMTP()
{
    LireServeurSMTP();
    // For SMTP the login replaces the sender name that LireChamps took from Edit0a, and stays in
    // OptionEnvoiMail if OK is pressed later.
    OptionEnvoiMail.SenderName = OptionServeurSMTP.Login;
    return EnvoyerMail(tmSMTP, Memo->toPlainText());
}

bool TDlgEnvoiMail::EnvoyerOutlook()
{
    return EnvoyerMail(tmOutlook, Memo->toPlainText());
}

void OuvrirEnvoiParMail(QWidget* owner, const TEnvoiParMail& envoi)
{
    // An empty Liste zips the single Fichier; otherwise the list is packed. Both write to the path
    // in OptionEnvoiMail.aPJ.
    const bool zippe = envoi.Liste.isEmpty() ? ZipperFichier(envoi.Fichier, OptionEnvoiMail.aPJ)
                                             : ZipperListeFichiers(envoi.Fichier, envoi.Liste, OptionEnvoiMail.aPJ);
    // If packing fails, no dialog is shown.
    if (!zippe)
        return;
    // The dialog lives on the stack. ExecuterModal returns once it closes, and the destructor then
    // saves its position.
    TDlgEnvoiMail dialogue(owner);
    dialogue.LabContenu->setText(envoi.Description);
    // SujetAuto is set before the dialog is shown, so FormShow and CBOp1Click can use it.
    dialogue.SujetAuto = ExtraireNomFichier(envoi.Fichier);
    ExecuterModal(dialogue);
}

void InstallerEnvoiParMail()
{
    // After this call, the editor window and the print dialog reach OuvrirEnvoiParMail through the
    // service.
    ServiceEnvoiParMail().Installer(OuvrirEnvoiParMail);
}
