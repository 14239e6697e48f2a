/*
 * Runs the dialog that places a new text on the schematic or edits an existing one, either among
 * the schematic's texts or in the title block of the active sheet. The constructor builds two
 * pages reached through a tree: a text page with font, alignment and orientation, and an advanced
 * page with the title-block choice. At each show started by the program, FormShow duplicates the
 * target T into the working copy FT and fills the controls while FInit keeps the handlers from
 * reacting. OKClick checks the input, writes the result back into T and may move T between the
 * schematic's text list and the sheet's title-block list. The destructor then saves the placing
 * settings and the recently typed texts.
 */
#include "dialogs/dlg105.h"

#include "dialogs/dlg125.h"
#include "dialogs/saisiepolice.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/incidentsreglages.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/textesui.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "model/texte.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Section name under which the recently typed texts are loaded and saved.
const QString Section = QStringLiteral("Dlg105");
// Key that keeps the field index of the last placed text, read back only when placing.
const QString CleIndexChamp = QStringLiteral("IndexCh");
// Shown when no valid field is chosen; BtnChampClick's caller path in FormShow also writes it into
// the text for field code 21.
const QString NonDefini = QStringLiteral("[Non défini]");

/// An angle as the angle entry holds it, 0 to 359.
int AngleEntree(int angle)
{
    // Folds any angle into 0 to 359, negative ones included: -45 gives (-45 + 360) % 360 = 315,
    // and 725 gives (5 + 360) % 360 = 5.
    return ((angle % 360) + 360) % 360;
}

}  // namespace

TDlg105::TDlg105(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg105"));
    setWindowTitle(QStringLiteral("Placer un texte"));

    const TPagesArbre pages = CreerPagesArbre(this);
    TV = pages.TV;
    PC = pages.PC;

    // " Texte ".
    auto* pageTexte = new QWidget;
    pageTexte->setObjectName(QStringLiteral("TabSheet1"));
    Edit1 = new QComboBox(pageTexte);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    // The list holds the recently typed texts only; Enter confirms the dialog.
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setMinimumWidth(300);
    BtnP = Bouton(QStringLiteral("BtnP"), QStringLiteral("+"), pageTexte);
    BtnP->setToolTip(QStringLiteral("Incrémenter la valeur"));
    BtnM = Bouton(QStringLiteral("BtnM"), QStringLiteral("-"), pageTexte);
    BtnM->setToolTip(QStringLiteral("Décrémenter la valeur"));
    BtnRAZ = Bouton(QStringLiteral("BtnRAZ"), QStringLiteral("RAZ"), pageTexte);
    for (QPushButton* b : {BtnP, BtnM})
        b->setFixedWidth(28);
    BtnRAZ->setFixedWidth(40);
    BtnLien = Bouton(QStringLiteral("BtnLien"), QStringLiteral("Lien"), pageTexte);
    BtnLien->setToolTip(QStringLiteral("Suivre le lien"));
    BtnLien->setMinimumWidth(180);
    CBChamp = new QCheckBox(QStringLiteral("Champ automatique"), pageTexte);
    CBChamp->setObjectName(QStringLiteral("CBChamp"));
    BtnChamp = Bouton(QStringLiteral("BtnChamp"), QStringLiteral("Champ..."), pageTexte);
    LabCh1 = Etiquette(QStringLiteral("LabCh1"), QString(), pageTexte);
    LabCh2 = Etiquette(QStringLiteral("LabCh2"), QString(), pageTexte);
    {
        QFont f = LabCh2->font();
        f.setBold(true);
        LabCh2->setFont(f);
        QPalette p = LabCh2->palette();
        p.setColor(QPalette::WindowText, CouleurVersQColor(clBlue));
        LabCh2->setPalette(p);
    }
    Label1 = Etiquette(QStringLiteral("Label1"), QStringLiteral("Police"), pageTexte);
    SPPolice = new TSaisiePolice(pageTexte);
    SPPolice->setObjectName(QStringLiteral("SPPolice"));
    Label2 = Etiquette(QStringLiteral("Label2"), QStringLiteral("Alignement"), pageTexte);
    CBAlign = new QComboBox(pageTexte);
    CBAlign->setObjectName(QStringLiteral("CBAlign"));
    GBOrientation = new QGroupBox(QStringLiteral("Orientation"), pageTexte);
    GBOrientation->setObjectName(QStringLiteral("GBOrientation"));
    RBH = Bouton<QRadioButton>(QStringLiteral("RBH"), QStringLiteral("Horizontale"), GBOrientation);
    RBV = Bouton<QRadioButton>(QStringLiteral("RBV"), QStringLiteral("Verticale"), GBOrientation);
    RB45 = Bouton<QRadioButton>(QStringLiteral("RB45"), QStringLiteral("Oblique ( 45 ° )"), GBOrientation);
    RB315 = Bouton<QRadioButton>(QStringLiteral("RB315"), QStringLiteral("Oblique ( 315 ° )"), GBOrientation);
    RBA = Bouton<QRadioButton>(QStringLiteral("RBA"), QStringLiteral("Autre"), GBOrientation);
    SN2 = new TSaisieNombre(GBOrientation);
    SN2->setObjectName(QStringLiteral("SN2"));
    SN2->SetMode(mLongint);
    SN2->SetTexte1(QStringLiteral("Angle"));
    SN2->SetTexte2(QStringLiteral("°"));
    SN2->SetSizeText(40);
    // The range 0 to 359 matches what AngleEntree produces, so an angle read from the font always
    // fits the entry.
    SN2->SetMin(0);
    SN2->SetMax(359);
    SN2->SetVInc(5);
    SN2->SetValeurI(0);
    {
        auto* g = new QGridLayout(GBOrientation);
        g->addWidget(RBH, 0, 0);
        g->addWidget(RBV, 1, 0);
        g->addWidget(RB45, 0, 1);
        g->addWidget(RB315, 1, 1);
        g->addWidget(RBA, 0, 2);
        // The angle entry sits under "Autre" and spans two rows; AfficherOrientation and
        // OrientationClick enable it only while that button is checked.
        g->addWidget(SN2, 1, 2, 2, 1, Qt::AlignTop | Qt::AlignLeft);
        g->setColumnStretch(3, 1);
    }
    {
        auto* texte = new QHBoxLayout;
        texte->addWidget(Edit1, 1);
        texte->addWidget(BtnP);
        texte->addWidget(BtnM);
        texte->addWidget(BtnRAZ);
        auto* lien = new QHBoxLayout;
        lien->addStretch(1);
        lien->addWidget(BtnLien);
        auto* champ = new QHBoxLayout;
        champ->addWidget(CBChamp);
        champ->addWidget(BtnChamp);
        champ->addStretch(1);
        auto* police = new QGridLayout;
        police->addWidget(Label1, 0, 0);
        police->addWidget(SPPolice, 0, 1);
        police->addWidget(Label2, 1, 0);
        police->addWidget(CBAlign, 1, 1, Qt::AlignLeft);
        police->setColumnStretch(1, 1);
        auto* l = new QVBoxLayout(pageTexte);
        l->addLayout(texte);
        l->addLayout(lien);
        l->addLayout(champ);
        l->addWidget(LabCh1);
        l->addWidget(LabCh2);
        l->addSpacing(6);
        l->addLayout(police);
        l->addWidget(GBOrientation);
        l->addStretch(1);
    }

    // " Avancé ".
    auto* pageAvance = new QWidget;
    pageAvance->setObjectName(QStringLiteral("TabSheet2"));
    // The doubled ampersand shows a literal "&" in the group title instead of marking a keyboard
    // shortcut.
    GBCartouche = new QGroupBox(QStringLiteral("Texte && Cartouche"), pageAvance);
    GBCartouche->setObjectName(QStringLiteral("GBCartouche"));
    CBCartouche = new QCheckBox(GBCartouche);
    CBCartouche->setObjectName(QStringLiteral("CBCartouche"));
    Label10 = Etiquette(QStringLiteral("Label10"), QString(), GBCartouche);
    Label11 = Etiquette(QStringLiteral("Label11"), QString(), GBCartouche);
    {
        auto* g = new QVBoxLayout(GBCartouche);
        g->addWidget(CBCartouche);
        g->addWidget(Label10);
        g->addWidget(Label11);
        auto* l = new QVBoxLayout(pageAvance);
        l->addWidget(GBCartouche);
        l->addStretch(1);
    }

    PC->addTab(pageTexte, QStringLiteral(" Texte "));
    PC->addTab(pageAvance, QStringLiteral(" Avancé "));

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Texte"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    DisposerPagesArbre(this, pages, boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(Edit1, &QComboBox::editTextChanged, this, Garde([this] { Edit1Change(); }));
    connect(BtnP, &QPushButton::clicked, this, Garde([this] { BtnPClick(); }));
    connect(BtnM, &QPushButton::clicked, this, Garde([this] { BtnMClick(); }));
    connect(BtnRAZ, &QPushButton::clicked, this, Garde([this] { BtnRAZClick(); }));
    connect(BtnLien, &QPushButton::clicked, this, Garde([this] { BtnLienClick(); }));
    connect(CBChamp, &QCheckBox::clicked, this, Garde([this] { CBChampClick(); }));
    connect(BtnChamp, &QPushButton::clicked, this, Garde([this] { BtnChampClick(); }));
    // toggled fires both for the button being unchecked and for the one being checked; only the
    // checked one runs OrientationClick, so one click gives one angle change.
    for (QRadioButton* r : {RBH, RBV, RB45, RB315, RBA})
        connect(r, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche)
                ExecuterGarde([this] { OrientationClick(); });
        });
    // Changing the custom angle reapplies the orientation; OrientationClick reads SN2 only when
    // "Autre" is checked.
    connect(SN2, &TSaisieNombre::OnChange, this, Garde([this] { OrientationClick(); }));
    connect(SPPolice, &TSaisiePolice::OnChange, this, Garde([this] { SPPoliceChange(); }));

    // FormCreate.
    RemplirComboAlignement(CBAlign);
    CBAlign->setCurrentIndex(0);
}

TDlg105::~TDlg105()
{
    // Written by the program as the dialog goes: a settings file that cannot
    // be written is told once, not at each close.
    ExecuterGarde([this] { EcrireReglagesAutomatique([this] { EnregistrerEtat(); }); });
}

void TDlg105::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg105::FormShow()
{
    // Without a schematic or a target text there is nothing to show, and the controls keep what
    // they held.
    if (!Sch || !T)
        return;
    // FInit stays true until FormShow returns, so CBChampClick, OrientationClick and
    // SPPoliceChange ignore the control changes made while filling.
    const QScopedValueRollback init(FInit, true);
    const QString fichier = NomFichierIni(4);

    switch (ActionMode) {
    case aPlacer:
        setWindowTitle(QStringLiteral("Placer un texte"));
        break;
    case aModifier:
        setWindowTitle(QStringLiteral("Modifier un texte: ") + T->Text[0]);
        break;
    case aModifierCartouche:
        setWindowTitle(QStringLiteral("Modifier un texte [ Cartouche ] ( ") + T->Text[1] + QStringLiteral(" )"));
        break;
    }

    // Only a new text takes the last placement's settings: the restored dialog state, then the
    // field index (only if the restored field box is checked), font and alignment are written into
    // T before it is duplicated.
    if (ActionMode == aPlacer) {
        RestaurerEtatDialogue(this, fichier, false);
        if (CBChamp->isChecked()) {
            T->IndexChamp = LireEntierIni(this, fichier, CleIndexChamp, -1);
            if (T->IndexChamp == 21)
                T->Text[0] = NonDefini;
        }
        T->Police = LirePoliceEtat(this);
        T->AlignH = LireAlignementPolice(this, fichier, 0);
    }
    // FT is the working copy; T itself is not written until OKClick.
    FT.reset(T->Dupliquer());
    FMontre = true;

    if (FT->IsChamp()) {
        // A field shows its computed content, not its stored text, and the box is then set from FT
        // rather than from the restored state.
        Edit1->setEditText(ContenuChamp());
    } else {
        Edit1->setEditText(FT->Text[0]);
    }
    CBChamp->setChecked(FT->IsChamp());
    AfficherEtatChamp();

    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);
    SPPolice->SetPolice(FT->Police);
    SPPolice->CouleurApercuEcran = Options.Couleur[0];
    SPPolice->SetOrientationV(true);
    SPPolice->SetOrientationX(true);
    SPPolice->TexteIn = QStringLiteral("Texte");

    SelectionnerAlignementCombo(FT->AlignH, CBAlign);

    // AfficherOrientation picks the radio button from the raw angle, while the entry gets the
    // folded 0 to 359 value.
    AfficherOrientation(FT->Police.Angle);
    SN2->SetValeurI(AngleEntree(FT->Police.Angle));

    CBCartouche->setChecked(false);
    if (ActionMode == aModifierCartouche) {
        CBCartouche->setText(QStringLiteral("Enlever ce texte du cartouche"));
        Label10->setText(QStringLiteral("( Le texte ne sera pas effacé, mais"));
        Label11->setText(QStringLiteral("ne sera plus intégré au cartouche de cette feuille )"));
    } else {
        CBCartouche->setText(QStringLiteral("Intégrer ce texte au cartouche"));
        Label10->setText(QStringLiteral("( Le texte sera intégré au cartouche de cette feuille, "));
        Label11->setText(QStringLiteral("donc peut se dupliquer sur une nouvelle feuille )"));
    }

    // The recently typed texts join the list; the text shown stays.
    ChargerTextesMemorises(fichier, Section);
    // clear() also empties the edit text, so the current text is kept aside and put back; index -1
    // keeps a list entry from replacing it.
    QStringList recents;
    RemplirComboTextesMemorises(recents);
    const QString texte = Edit1->currentText();
    Edit1->clear();
    Edit1->addItems(recents);
    Edit1->setCurrentIndex(-1);
    Edit1->setEditText(texte);
    // Called by hand because Edit1Change is not held back by FInit and must update the font
    // preview and link button for the final text.
    Edit1Change();

    PC->AvecTreeView(TV);
    ChargerGlyphesBoutons(this);
    // In field mode the text entry is disabled, so it does not take the focus.
    if (!FT->IsChamp())
        Edit1->setFocus();
}

// --- Field ---

QString TDlg105::ContenuChamp() const
{
    // Empty when FInit has not yet duplicated T or no schematic is set.
    if (!FT || !Sch)
        return QString();
    // The content is computed for FT's field code from Sch->Dive.FActif at each call, so it
    // follows the schematic's current values.
    return Sch->TexteChampDyn(*FT, FT->IndexChamp, Sch->Dive.FActif);
}

QString TDlg105::NomChamp() const
{
    const int code = FT ? FT->IndexChamp : -1;
    // Any code outside 0 to NbChampCartouche - 1, including -1 for no field, gives NonDefini.
    if (code < 0 || code >= NbChampCartouche)
        return NonDefini;
    return NomsChampsCartouche()[std::size_t(code)];
}

int TDlg105::IndexChampChoisi() const
{
    return FT ? FT->IndexChamp : -1;
}

QString TDlg105::TexteChampChoisi() const
{
    return FT ? FT->Text[0] : QString();
}

void TDlg105::AfficherEtatChamp()
{
    // In field mode the text is not typed: the entry is disabled and the field name and its
    // content are shown in the two labels instead.
    const bool champ = CBChamp->isChecked();
    Edit1->setEnabled(!champ);
    LabCh1->setVisible(champ);
    LabCh2->setVisible(champ);
    BtnChamp->setEnabled(champ);
    if (champ) {
        LabCh1->setText(QStringLiteral("( ") + NomChamp() + QStringLiteral(" )"));
        LabCh2->setText(ContenuChamp());
    }
}

void TDlg105::CBChampClick()
{
    // Ignores the checked state restored while FormShow fills the dialog.
    if (FInit)
        return;
    // Unchecking empties the entry, so the field content it showed does not become the typed text;
    // FT->IndexChamp stays until OKClick sets it to -1.
    if (!CBChamp->isChecked()) {
        Edit1->setEditText(QString());
        AfficherEtatChamp();
        Edit1->setFocus();
    } else {
        AfficherEtatChamp();
    }
}

void TDlg105::BtnChampClick()
{
    // Without a working copy there is no field index to edit.
    if (!FT)
        return;
    TDlg125 dlg(this);
    dlg.Sch = Sch;
    dlg.Index = FT->IndexChamp;
    // On cancel the field and its text stay as they were.
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    const int code = dlg.Index;
    FT->IndexChamp = code;
    // Codes 0 to 13 take their current content from the schematic and codes 14 to 16 and 18 to 20
    // a fixed text; any other code leaves Text[0] unchanged.
    if (code >= 0 && code <= 13)
        FT->Text[0] = Sch->TexteChampDyn(*FT, code, Sch->Dive.FActif);
    else if ((code >= 14 && code <= 16) || (code >= 18 && code <= 20))
        FT->Text[0] = TSchema::TexteChampStat(code);
    // The working-time counter keeps the text it had: it is drawn from the
    // field anyway.
    Edit1->setEditText(FT->Text[0]);
    AfficherEtatChamp();
}

// --- Text ---

void TDlg105::Edit1Change()
{
    const QString texte = Edit1->currentText();
    // An empty entry leaves the font preview on the last non-empty text.
    if (!texte.isEmpty())
        SPPolice->TexteEx = texte;
    ActiverBoutonLien(texte, BtnLien, 20);
}

void TDlg105::BtnPClick()
{
    // BtnP and BtnM change the number in the typed text through IncrementerNumero and
    // DecrementerNumero.
    Edit1->setEditText(IncrementerNumero(Edit1->currentText()));
}

void TDlg105::BtnMClick()
{
    Edit1->setEditText(DecrementerNumero(Edit1->currentText()));
}

void TDlg105::BtnRAZClick()
{
    Edit1->setEditText(QString());
}

void TDlg105::BtnLienClick()
{
    QString lien;
    // The link is opened only when the typed text is recognised as a web address; otherwise the
    // click does nothing.
    if (EstAdresseWeb(Edit1->currentText(), lien))
        OuvrirLienInternet(lien);
}

// --- Orientation ---

void TDlg105::AfficherOrientation(int angle)
{
    // Checking a radio button here would fire OrientationClick and send the angle back to the
    // font; FInit stops that loop.
    const QScopedValueRollback init(FInit, true);
    QRadioButton* bouton = RBA;
    switch (angle) {
    case 0:
        bouton = RBH;
        break;
    case 45:
        bouton = RB45;
        break;
    case 90:
        bouton = RBV;
        break;
    case 315:
    // -45 and 315 both select the 315° button, but 270 or 360 fall to "Autre", where 360 shows as
    // 0.
    case -45:
        bouton = RB315;
        break;
    default:
        break;
    }
    bouton->setChecked(true);
    SN2->setEnabled(bouton == RBA);
    if (bouton == RBA)
        SN2->SetValeurI(AngleEntree(angle));
}

void TDlg105::OrientationClick()
{
    // Skips the changes made by FormShow and AfficherOrientation.
    if (FInit)
        return;
    SN2->setEnabled(RBA->isChecked());
    // If no button is checked the angle stays 0, as for "Horizontale".
    int angle = 0;
    if (RBV->isChecked())
        angle = 90;
    else if (RB45->isChecked())
        angle = 45;
    else if (RB315->isChecked())
        angle = 315;
    else if (RBA->isChecked())
        angle = SN2->ValeurI();
    // The font entry receives the angle; its change signal comes back through SPPoliceChange,
    // where FInit inside AfficherOrientation keeps the buttons from firing again.
    SPPolice->ModifierAngle(angle, false);
}

void TDlg105::SPPoliceChange()
{
    if (FInit)
        return;
    // Keeps the radio buttons in step with an angle changed in the font entry itself.
    AfficherOrientation(SPPolice->Police().Angle);
}

// --- OK and the end ---

void TDlg105::OKClick()
{
    // The checks run in order and any failure leaves the dialog open with T untouched.
    if (!Sch || !T || !FT)
        return;
    const QString texte = Edit1->currentText();
    // The text is checked for forbidden characters even in field mode, where it holds the field
    // content.
    if (!TexteChampValide(texte)) {
        MessageCaracteresInterdits();
        return;
    }
    // The custom angle counts only when "Autre" is checked.
    if (RBA->isChecked() && !SN2->ValeurValide(true))
        return;
    if (CBChamp->isChecked()) {
        // Without a chosen field there is nothing to show either.
        if (!FT->IsChamp() || ContenuChamp().isEmpty()) {
            const QString question = QStringLiteral("Champ: ") + NomChamp() + QStringLiteral(": ")
                                     + QStringLiteral("\r\r")
                                     + QStringLiteral("Ce champ est actuellement vide. Le texte correspondant") + u'\r'
                                     + QStringLiteral("et placé sur le schéma sera donc non visible, tant que") + u'\r'
                                     + QStringLiteral("ce champ restera vide") + u'.' + QStringLiteral("\r\r")
                                     + QStringLiteral("Poursuivre  ?");
            if (AfficherMessageDlg(question, mtWarning, mbYesNo) != mrYes)
                return;
        }
    } else if (texte.isEmpty()) {
        AfficherMessageDlg(QStringLiteral("Un texte ne peut être vide."), mtWarning, mbOK);
        return;
    }

    // Called only when editing an existing text and only if a callback is set, before any member
    // of T is written, so it sees T as it was.
    if (ActionMode != aPlacer && Sauver)
        Sauver(Label1->text());

    FT->Police = SPPolice->Police();
    FT->AlignH = AlignementDuCombo(CBAlign);
    // Leaving field mode clears the field code, so the typed text is what the text shows.
    if (!CBChamp->isChecked()) {
        FT->IndexChamp = -1;
        FT->Text[0] = texte;
    }
    // Only font, alignment, field code and the first text line are copied back; the rest of T
    // stays as it was.
    T->Police = FT->Police;
    T->AlignH = FT->AlignH;
    T->IndexChamp = FT->IndexChamp;
    T->Text[0] = FT->Text[0];

    if (CBCartouche->isChecked()) {
        TFolio* folio = Sch->FolioActif();
        // An edited schematic text is converted, taken out of the schematic's list and added to
        // the active sheet's title-block list; release() runs only after Add, so the moved object
        // keeps one owner at each step.
        if (folio && ActionMode == aModifier) {
            if (const int i = Sch->ListT.IndexOf(T); i >= 0) {
                T->ConvertirEnCartouche();
                std::unique_ptr<TAncetre> o = Sch->ListT.Extraire(i);
                folio->LCartoucheTex.Add(o.get());
                o.release();
            }
        } else if (folio && ActionMode == aModifierCartouche) {
            if (const int i = folio->LCartoucheTex.IndexOf(T); i >= 0) {
                std::unique_ptr<TAncetre> o = folio->LCartoucheTex.Extraire(i);
                Sch->ListT.Add(o.get());
                o.release();
            }
        }
    }
    // For a new text nothing is moved here: this flag is the only place the title-block choice is
    // passed on, and it is also true when no move happened.
    PlacerDansCartouche = CBCartouche->isChecked();
    accept();
}

void TDlg105::EnregistrerEtat()
{
    // A dialog never shown writes nothing, whether it ended by OK or by cancel, as the destructor
    // calls this in both cases.
    if (!FMontre || !FT)
        return;
    const QString fichier = NomFichierIni(4);
    // Only placing saves settings, so editing an existing text does not change the defaults of the
    // next placement.
    if (ActionMode == aPlacer) {
        SauverEtatDialogue(this, fichier, false);
        SauverPolice(this, fichier, SPPolice->Police());
        SauverAlignementPolice(this, fichier, AlignementDuCombo(CBAlign));
        EcrireEntierIni(this, fichier, CleIndexChamp, FT->IndexChamp);
    }
    // An empty text is not a text to offer again.
    const QString texte = Edit1->currentText();
    // Field contents are not kept as recent texts, in any mode.
    if (!FT->IsChamp() && !texte.isEmpty()) {
        MemoriserTexte(texte);
        SauverTextesMemorises(fichier, Section);
    }
}
