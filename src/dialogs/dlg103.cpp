/*
 * Places or edits a net label: its text, font and outline, with the option of giving that font to
 * other labels of the document. InstallerDialogueLabel registers a factory that builds this dialog
 * on the editor window, fills Sch, L, ActionMode and Sauver, and runs it modally. FormShow runs
 * once, on the first show, and fills the form from either the saved state or the label. OKClick
 * writes back into L and the other labels. When placing, the destructor saves the choices for the
 * next label.
 */
#include "dialogs/dlg103.h"

#include "dialogs/saisiepolice.h"
#include "editor/child.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/dessinfolio.h"
#include "schematic/labele.h"
#include "schematic/schema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

/// A short label of that outline, drawn by the sheet's own label drawer at
/// 4 pixels per millimetre, for the picture beside its button.
QPixmap ImageForme(TTypeLabel tipe)
{
    // The picture is 40 by 14 pixels. At 25 drawing units per pixel, that makes a page of 1000 by
    // 350 units.
    constexpr int Largeur = 40;
    constexpr int Hauteur = 14;
    constexpr int UnitesParPixel = 25;
    QImage image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A scale of 100 / 25 = 4 pixels per millimetre is set for the drawing pass, so the label
    // drawer's units map onto the small image.
    DebuterPasseDessin(ParamCanvasPasse(scEcran, 100.0 / UnitesParPixel, 0, 0));
    TLabele l(0);
    l.Tipe = tipe;
    l.Police = PoliceDefaut;
    // Height 200 units is 8 pixels at 25 units per pixel, small enough to fit the 14-pixel image.
    l.Police.Haut = 200;
    l.Police.Angle = 0;
    l.Police.Color = clBlack;
    // Outlines that run to the left of the label's point start at the right.
    const bool versGauche = tipe == la_siG || tipe == la_S_G || tipe == la_S_D || tipe == la_ESD;
    // Outlines that run leftward are anchored at x = 38 * 25 = 950 units; the others at x = 25.
    // Both use y = 7 * 25 = 175, the image's middle.
    l.SetPos(TPoint((versGauche ? Largeur - 2 : 1) * UnitesParPixel, Hauteur / 2 * UnitesParPixel));
    {
        // The painter lives in its own block, so it is gone before the image is turned into a
        // pixmap.
        TCanvasPainter canvas(&image);
        DessinerLabel(canvas, l);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

TDlg103::TDlg103(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg103"));
    setWindowTitle(QStringLiteral("Placer un label"));

    auto* labTexte = Etiquette(QStringLiteral("Label1"), QStringLiteral("Texte"), this);
    Edit1 = Nomme<QLineEdit>(QStringLiteral("Edit1"), this);
    labTexte->setBuddy(Edit1);
    SP = new TSaisiePolice(this);
    SP->setObjectName(QStringLiteral("SP"));
    auto* labListe = Etiquette(QStringLiteral("Label2"), QStringLiteral("Labels déjà présents"), this);
    LB = new QListWidget(this);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setMinimumWidth(130);

    Formes = new QButtonGroup(this);
    // Each outline button is registered with its TTypeLabel value as id. OK and FormShow map
    // between button and Tipe through that id alone.
    const auto forme = [this](QRadioButton*& rb, const char* nom, const QString& texte, TTypeLabel tipe) {
        rb = Bouton<QRadioButton>(QString::fromLatin1(nom), texte, this);
        Formes->addButton(rb, int(tipe));
    };
    forme(RB200, "RB200", QStringLiteral("Aucun"), la_sim);
    forme(RB201, "RB201", QStringLiteral("Droite"), la_siD);
    forme(RB202, "RB202", QStringLiteral("Gauche"), la_siG);
    forme(RB203, "RB203", QStringLiteral("Entrée"), la_S_G);
    forme(RB204, "RB204", QStringLiteral("Sortie"), la_S_D);
    forme(RB205, "RB205", QStringLiteral("E / S"), la_ESD);
    // The second row of three ("Entrée", "Sortie", "E / S") repeats the captions of the first. The
    // two rows differ only in their outline, and they sit in separate columns.
    forme(RB206, "RB206", QStringLiteral("Entrée"), la_E_G);
    forme(RB207, "RB207", QStringLiteral("Sortie"), la_E_D);
    forme(RB208, "RB208", QStringLiteral("E / S"), la_ESG);
    // RB200 is checked by default, so checkedId is at least 0 unless a check is cleared elsewhere.
    RB200->setChecked(true);

    CBApp1 = Bouton<QCheckBox>(QStringLiteral("CBApp1"), QStringLiteral("Tous les labels de même texte"), this);
    CBApp2 = Bouton<QCheckBox>(QStringLiteral("CBApp2"), QStringLiteral("Tous les labels de la feuille"), this);
    CBApp3 = Bouton<QCheckBox>(QStringLiteral("CBApp3"), QStringLiteral("Tous les labels du schéma"), this);
    LabApp1 = Etiquette(QStringLiteral("LabApp1"), QString(), this);
    LabApp2 = Etiquette(QStringLiteral("LabApp2"), QString(), this);
    LabApp3 = Etiquette(QStringLiteral("LabApp3"), QString(), this);

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Definir_Label"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;

    // Layout: text and font over the outlines and the boxes; the list of the
    // document's labels on the right.
    auto* cadre = new QGroupBox(QStringLiteral("Cadre"), this);
    {
        auto* l = new QHBoxLayout(cadre);
        l->addWidget(RB200);
        l->addWidget(RB201);
        l->addWidget(RB202);
        l->addStretch(1);
    }
    // The picture beside each button comes from the button's id, so every button must already be
    // in Formes, which happens above.
    const auto colonne = [this](const QString& titre, std::initializer_list<QRadioButton*> rbs) {
        auto* g = new QGroupBox(titre, this);
        auto* l = new QGridLayout(g);
        int ligne = 0;
        for (QRadioButton* rb : rbs) {
            auto* image = new QLabel(g);
            // The id is cast back to the outline type, so the picture drawn is the outline OK
            // would store.
            image->setPixmap(ImageForme(TTypeLabel(Formes->id(rb))));
            l->addWidget(rb, ligne, 0);
            l->addWidget(image, ligne, 1);
            ++ligne;
        }
        l->setColumnStretch(2, 1);
        return g;
    };
    auto* colonnes = new QHBoxLayout;
    colonnes->addWidget(colonne(QStringLiteral("Gauche"), {RB206, RB207, RB208}));
    // The "Gauche" column holds the E_ outlines and the "Droite" column holds the S_ ones plus
    // la_ESD.
    colonnes->addWidget(colonne(QStringLiteral("Droite"), {RB203, RB204, RB205}));

    auto* appliquer = new QGroupBox(QStringLiteral("Appliquer à"), this);
    {
        auto* l = new QGridLayout(appliquer);
        l->addWidget(CBApp1, 0, 0);
        l->addWidget(LabApp1, 0, 1);
        l->addWidget(CBApp2, 1, 0);
        l->addWidget(LabApp2, 1, 1);
        l->addWidget(CBApp3, 2, 0);
        l->addWidget(LabApp3, 2, 1);
        l->setColumnStretch(1, 1);
    }

    auto* texte = new QHBoxLayout;
    texte->addWidget(labTexte);
    texte->addWidget(Edit1, 1);
    auto* gauche = new QVBoxLayout;
    gauche->addLayout(texte);
    gauche->addWidget(SP);
    gauche->addWidget(cadre);
    gauche->addLayout(colonnes);
    gauche->addWidget(appliquer);
    auto* droite = new QVBoxLayout;
    droite->addWidget(labListe);
    droite->addWidget(LB, 1);
    auto* haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(droite);
    auto* forme_ = new QVBoxLayout(this);
    forme_->addLayout(haut, 1);
    forme_->addLayout(boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(Edit1, &QLineEdit::textChanged, this, Garde([this] { Edit1Change(); }));
    connect(LB, &QListWidget::itemClicked, this, Garde([this] { LBClick(); }));
}

// FMontre keeps a dialog that was never shown from overwriting the saved state with the
// constructor's defaults.
TDlg103::~TDlg103()
{
    // The next label starts with this one's choices, whether it was placed
    // or not.
    // A failed write is reported; it must not leave the destructor.
    if (ActionMode == aPlacer && FMontre)
        ExecuterGarde([this] {
            const QString fichier = NomFichierIni(4);
            SauverEtatDialogue(this, fichier, false);
            SauverPolice(this, fichier, SP->Police());
        });
}

void TDlg103::showEvent(QShowEvent* e)
{
    // FormShow runs on the first show only, and before the base show, so the window appears
    // already filled.
    if (!FMontre)
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

int TDlg103::FolioLabel() const
{
    // A new label gets its sheet when it is placed: the active one.
    return ActionMode == aPlacer ? Sch->Dive.FActif : L->Folio();
}

void TDlg103::FormShow()
{
    // This is set first, so a second show does not fill the form again.
    FMontre = true;
    ChargerGlyphesBoutons(this);
    if (ActionMode == aPlacer) {
        setWindowTitle(QStringLiteral("Placer un label"));
        const QString fichier = NomFichierIni(4);
        RestaurerEtatDialogue(this, fichier, false);
        // Height 400 and colour Couleur[8] are written before the saved font is read. They
        // therefore remain as the default when nothing is saved.
        L->Police.Haut = 400;
        L->Police.Color = Options.Couleur[8];
        // A damaged saved font leaves the default one.
        try {
            L->Police = LirePoliceOuDefaut(this, fichier, L->Police);
        } catch (const EDravolin&) {
        }
    } else {
        setWindowTitle(QStringLiteral("Modifier un label"));
        Edit1->setText(L->Text);
        // An outline with no button leaves the constructor's RB200 checked.
        if (QAbstractButton* b = Formes->button(int(L->Tipe)))
            b->setChecked(true);
    }
    Edit1->setFocus();
    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);
    // The font editor starts from L's font, whichever branch above set it.
    SP->SetPolice(L->Police);
    SP->CouleurApercuEcran = Options.Couleur[0];
    SP->SetOrientationV(false);
    SP->SetOrientationX(false);
    SP->TexteIn = QStringLiteral("Label");

    // This is called directly, so LabApp1 shows the text even when setText above did not change it
    // and emitted nothing.
    Edit1Change();
    LabApp2->setText(EntreParentheses(Sch->TexteFolioVisible(1)));
    LabApp3->setText(EntreParentheses(QString::number(Sch->ListLa.Count())));

    // Each text once, in name order (A2 before A10), from a sorted view of
    // the document's list: the document keeps its own order.
    TListLab tries;
    tries.Ajouter(Sch->ListLa);
    // The sort is on key 1 in alphanumeric order, on the copy only.
    tries.TrierSelonOrdre(1, taAlphaN);
    LB->clear();
    QSet<QString> vus;
    for (int i = 0; i < tries.Count(); ++i)
        if (const TLabele* l = tries.Label(i); l && !vus.contains(l->Text)) {
            vus.insert(l->Text);
            LB->addItem(l->Text);
        }
}

void TDlg103::Edit1Change()
{
    LabApp1->setText(EntreParentheses(Edit1->text()));
}

void TDlg103::LBClick()
{
    // A click with no current item leaves the text as it is.
    if (const QListWidgetItem* item = LB->currentItem())
        Edit1->setText(item->text());
}

void TDlg103::OKClick()
{
    const QString texte = Edit1->text();
    // A text with a reserved character shows the message and keeps the dialog open, with nothing
    // changed and no snapshot.
    if (!TexteChampValide(texte)) {
        MessageCaracteresInterdits();
        return;
    }
    // The snapshot comes before L changes. When placing, the label is not yet in the document, so
    // no snapshot is taken.
    if (ActionMode == aModifier && Sauver)
        Sauver(windowTitle());
    L->Text = texte;
    L->Police = SP->Police();
    // With no outline checked, the label keeps its Tipe.
    if (const int id = Formes->checkedId(); id >= 0)
        L->Tipe = TTypeLabel(id);

    const TPolice& police = L->Police;
    const int folio = FolioLabel();
    // The three boxes add up: a label gets the font if any checked box matches it. L itself is
    // included when it is already in the list.
    for (int i = 0; i < Sch->ListLa.Count(); ++i) {
        TLabele* l = Sch->ListLa.Label(i);
        if (!l)
            continue;
        // CBApp2 compares against FolioLabel, so a label being placed uses the active sheet.
        if ((CBApp1->isChecked() && l->Text == texte) || (CBApp2->isChecked() && l->Folio() == folio)
            || CBApp3->isChecked())
            l->Police = police;
    }
    // Any checked box may have changed labels other than L, so the opener must redraw the whole
    // view.
    RafraichirSchema = CBApp1->isChecked() || CBApp2->isChecked() || CBApp3->isChecked();
    accept();
}

void InstallerDialogueLabel()
{
    // Each call builds a fresh dialog on the stack, owned by the editor window, so the dialog is
    // destroyed, and its destructor saves, before the lambda returns.
    ServiceDialogueLabel().Installer([](TChild& AChild, TLabele& ALabel, TDlgActionMode AMode, bool& ARafraichir) {
        TDlg103 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.L = &ALabel;
        dlg.ActionMode = AMode;
        // Snapshots go to the window the dialog was opened from.
        dlg.Sauver = [&AChild](const QString& AOperation) { AChild.Sauver(AOperation); };
        const bool ok = ExecuterModal(dlg) == QDialog::Accepted;
        // A cancelled dialog never asks for a full redraw, whatever the boxes held.
        ARafraichir = ok && dlg.RafraichirSchema;
        return ok;
    });
}
