/*
 * Runs the dialog that names a drawing carrying text and sets its font. FormShow fills the form
 * once, on the first show: from the drawing when modifying, or from the dialog-state file when
 * placing. RBflClick keeps the prompt in step with the kind buttons. OKClick checks the text,
 * takes the undo snapshot when modifying, and writes the text, the font and possibly the kind back
 * into Dat. When placing, the destructor keeps the last text, font and kind buttons, keyed by
 * FTipe so the drawing is not needed. The mouse wheel anywhere on the form drives the font entry's
 * height.
 */
#include "dialogs/dlg106.h"

#include "dialogs/saisiepolice.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "model/dessin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Key of the kind buttons' last state: 1 means voltage checked, 2 double arrow checked, 0 neither,
// as the destructor writes it and FormShow reads it.
const QString CleRBfl = QStringLiteral("RBfl");

// The prompt shown above the text for each kind of drawing; any other kind gets an empty prompt.
QString PromptSelonTipe(int tipe)
{
    switch (tipe) {
    case dat_fct:
        return QStringLiteral("Nom de la fonction: ");
    case dat_flV:
        return QStringLiteral("Nom de la tension: ");
    case dat_flI:
        return QStringLiteral("Nom du courant: ");
    case dat_flD:
        return QStringLiteral("Texte sur la double flèche: ");
    default:
        return QString();
    }
}

// Only voltage and double arrows can be switched into each other by the kind buttons; FormShow,
// RBflClick and OKClick all go by this test.
bool AvecTypeFleche(int tipe)
{
    return tipe == dat_flV || tipe == dat_flD;
}

}  // namespace

// An empty key for any other kind makes the destructor keep no text for it.
QString TDlg106::CleTexte(int ATipe)
{
    switch (ATipe) {
    case dat_fct:
        return QStringLiteral("fct");
    case dat_flV:
        return QStringLiteral("flv");
    case dat_flI:
        return QStringLiteral("fli");
    case dat_flD:
        return QStringLiteral("flD");
    default:
        return QString();
    }
}

QString TDlg106::TexteParDefaut(int ATipe)
{
    switch (ATipe) {
    case dat_fct:
        return QStringLiteral("F");
    case dat_flV:
        return QStringLiteral("X");
    case dat_flI:
        return QStringLiteral("I");
    case dat_flD:
        return QStringLiteral("U");
    default:
        return QString();
    }
}

// Builds the form. The automatic angle box starts checked, and FormShow then sets it from the
// drawing.
TDlg106::TDlg106(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg106"));
    setWindowTitle(QStringLiteral("Saisir..."));

    Label1 = Etiquette(QStringLiteral("Label1"), QString(), this);
    Edit1 = Nomme<QLineEdit>(QStringLiteral("Edit1"), this);
    Edit1->setMinimumWidth(220);
    Label1->setBuddy(Edit1);
    SPPolice = new TSaisiePolice(this);
    SPPolice->setObjectName(QStringLiteral("SPPolice"));
    Label2 = Etiquette(QStringLiteral("Label2"), QStringLiteral("Type"), this);
    RBflV = Bouton<QRadioButton>(QStringLiteral("RBflV"), QStringLiteral("Tension ( simple flèche )"), this);
    RBflD = Bouton<QRadioButton>(QStringLiteral("RBflD"), QStringLiteral("Double flèche"), this);
    CBAngle = Bouton<QCheckBox>(QStringLiteral("CBAngle"),
                                QStringLiteral("Angle police automatique ( = Angle flèche )"), this);
    CBAngle->setChecked(true);
    LabAn = Etiquette(QStringLiteral("LabAn"), QString(), this);

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("DlgSaisir"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;

    auto* type = new QHBoxLayout;
    type->addWidget(Label2);
    type->addWidget(RBflV);
    type->addWidget(RBflD);
    type->addStretch(1);
    auto* angle = new QHBoxLayout;
    angle->addWidget(CBAngle);
    angle->addWidget(LabAn);
    angle->addStretch(1);
    auto* forme = new QVBoxLayout(this);
    forme->addWidget(Label1);
    forme->addWidget(Edit1);
    forme->addWidget(SPPolice);
    forme->addLayout(type);
    forme->addLayout(angle);
    forme->addStretch(1);
    forme->addLayout(boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(RBflV, &QRadioButton::clicked, this, Garde([this] { RBflClick(); }));
    connect(RBflD, &QRadioButton::clicked, this, Garde([this] { RBflClick(); }));
}

TDlg106::~TDlg106()
{
    // Only placing keeps state, and only once FormShow has run, so a dialog never shown writes
    // nothing over the kept values.
    if (ActionMode != aPlacer || !FMontre)
        return;
    const QString fichier = NomFichierIni(4);
    // FTipe, not Dat, names the kind, so the key follows a kind changed on OK: a voltage arrow
    // turned into a double arrow keeps its text under "flD".
    if (const QString cle = CleTexte(FTipe); !cle.isEmpty())
        EcrireChaineIni(this, fichier, cle, Edit1->text());
    SauverPolice(this, fichier, SPPolice->Police());
    EcrireEntierIni(this, fichier, CleRBfl, RBflV->isChecked() ? 1 : RBflD->isChecked() ? 2 : 0);
}

void TDlg106::showEvent(QShowEvent* e)
{
    // FormShow sets FMontre itself, so the form is filled only on the first show.
    if (!FMontre)
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg106::wheelEvent(QWheelEvent* e)
{
    // The wheel anywhere on the form steps the font height, as over the font
    // entry itself.
    const int delta = e->angleDelta().y();
    // A purely horizontal scroll gives 0 and steps nothing; the event is accepted either way, so
    // it does not reach the parent.
    if (delta != 0)
        SaisiePoliceMouseWheel(e->globalPosition().toPoint(), delta > 0 ? tUp : tDown);
    e->accept();
}

void TDlg106::FormShow()
{
    // Set first: from here on, the destructor may save the form's state.
    FMontre = true;
    ChargerGlyphesBoutons(this);
    FTipe = Dat->Tipe;
    ShowTypeDat = AvecTypeFleche(Dat->Tipe);
    Label2->setEnabled(ShowTypeDat);
    RBflV->setEnabled(ShowTypeDat);
    RBflD->setEnabled(ShowTypeDat);

    if (ActionMode == aPlacer) {
        const QString fichier = NomFichierIni(4);
        // Placing proposes the last text typed for this kind, or the kind's default; a stored 0
        // leaves both kind buttons unchecked.
        Edit1->setText(LireChaineIni(this, fichier, CleTexte(Dat->Tipe), TexteParDefaut(Dat->Tipe)));
        const int rb = LireEntierIni(this, fichier, CleRBfl, 0);
        ForcerCoche(RBflV, rb == 1);
        ForcerCoche(RBflD, rb == 2);
    } else {
        Edit1->setText(Dat->Text);
        ForcerCoche(RBflV, Dat->Tipe == dat_flV);
        ForcerCoche(RBflD, Dat->Tipe == dat_flD);
    }
    Edit1->setFocus();
    // The cursor goes to the end of the text, so typing appends.
    Edit1->setCursorPosition(int(Edit1->text().size()));

    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);
    SPPolice->SetPolice(Dat->Police);
    SPPolice->CouleurApercuEcran = Options.Couleur[0];
    SPPolice->SetOrientationV(true);
    SPPolice->SetOrientationX(true);
    SPPolice->TexteIn = Dat->Text;

    const int angle = Dat->AngleI();
    CBAngle->setEnabled(AfficherAngleAuto);
    // The box starts checked only when the drawing's angle equals its font's angle: 90 and 90
    // check it, 90 and 0 leave it unchecked.
    CBAngle->setChecked(angle == Dat->Police.Angle);
    LabAn->setVisible(AfficherAngleAuto);
    if (AfficherAngleAuto)
        LabAn->setText(QStringLiteral("[ Angle flèche: ") + QString::number(angle) + QStringLiteral("°")
                       + QStringLiteral(" ]"));

    // The opener's prompt wins, and the kind buttons never change it.
    if (!Invite.isEmpty()) {
        Label1->setText(Invite);
        return;
    }
    Label1->setText(PromptSelonTipe(Dat->Tipe));
    // First the kind's prompt, then the checked button's: a voltage arrow placed with button 2
    // last left shows the double-arrow prompt.
    RBflClick();
}

void TDlg106::RBflClick()
{
    // The kind buttons name only voltage and double arrows: for the other
    // kinds they stay as last left, disabled, and the prompt stays the kind's.
    if (!ShowTypeDat || !Invite.isEmpty())
        return;
    if (RBflV->isChecked())
        Label1->setText(PromptSelonTipe(dat_flV));
    else if (RBflD->isChecked())
        Label1->setText(PromptSelonTipe(dat_flD));
}

void TDlg106::OKClick()
{
    const QString texte = Edit1->text();
    // Forbidden characters keep the dialog open and change nothing.
    if (!TexteChampValide(texte)) {
        MessageCaracteresInterdits();
        return;
    }
    // The snapshot comes before any change, so undo restores the old text, font and kind; it is
    // named by the prompt shown.
    if (ActionMode == aModifier && Sauver)
        Sauver(Label1->text());
    Dat->Text = texte;
    Dat->Police = SPPolice->Police();
    // With neither button checked the kind stays as it was; kinds other than the two arrows never
    // change here.
    if (AvecTypeFleche(Dat->Tipe)) {
        if (RBflV->isChecked())
            Dat->Tipe = dat_flV;
        else if (RBflD->isChecked())
            Dat->Tipe = dat_flD;
    }
    // Keeps the destructor's key in step with the kind just written.
    FTipe = Dat->Tipe;
    accept();
}
