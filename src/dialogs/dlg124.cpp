/*
 * Builds the "Cadre repère" dialog for one sheet F, covering the margins to the frame, the sheet
 * border, and two reference frames, one for columns and one for rows, each on its own page. The
 * ten widgets of a frame travel together as a TPageCadre into PageCadre for layout, LireCadre at
 * show and EcrireCadre at OK, so every brace list must keep the member order. Lengths are shown in
 * millimetres and stored multiplied by 100. OK checks both font angles before the snapshot and
 * before any write.
 */
#include "dialogs/dlg124.h"

#include "dialogs/dlg108qv.h"
#include "dialogs/formedocument.h"
#include "dialogs/saisiepolice.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Page captions, used as tab titles, as the page named in the font-angle message, and as
// TexteDecrit on each font field.
const QString CaptionColonne = QStringLiteral("Colonne");
const QString CaptionLigne = QStringLiteral("Ligne");

// A whole-number field in mm from 0 to 5000 with a step of 1. defaut goes in as a visible default
// hint, not as the current value.
TSaisieNombre* SaisieMm(const QString& nom, const QString& texte, int defaut)
{
    auto* s = Nomme<TSaisieNombre>(nom);
    s->SetMode(mLongint);
    s->SetMin(0);
    s->SetMax(5000);
    s->SetVInc(1);
    s->SetTexte1(texte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetSizeText(70);
    TSNHint h;
    h.Valeur = defaut;
    h.Visible = true;
    s->SetValeurParDefaut(h);
    return s;
}

// Every radio button given goes into one QButtonGroup owned by the box, so the two buttons of a
// pair exclude each other within that box only. Check boxes are only laid out.
QGroupBox* Groupe(const QString& nom, const QString& titre, std::initializer_list<QWidget*> controles)
{
    auto* g = Nomme<QGroupBox>(nom, titre);
    auto* l = new QVBoxLayout(g);
    auto* boutons = new QButtonGroup(g);
    for (QWidget* w : controles) {
        l->addWidget(w);
        if (auto* r = qobject_cast<QRadioButton*>(w))
            boutons->addButton(r);
    }
    return g;
}

/// The widgets of the page of one frame.
struct TPageCadre
{
    QCheckBox* V1;
    QCheckBox* V2;
    QRadioButton* Chiffre;
    QRadioButton* Lettre;
    QRadioButton* Croissant;
    QRadioButton* Decroissant;
    TSaisieNombre* DimA;
    TSaisieNombre* Largeur;
    TSaisiePolice* Police;
    QPushButton* Style;
};

// Lays out a grid of two rows. Row 0 holds the Dessiner, Type and direction boxes, with sens as
// the title of the direction box. Row 1 holds the lengths and the Trait... button beside the font
// box, which spans two columns. Row 2 stretches to push everything up.
QWidget* PageCadre(const QString& nom, const TPageCadre& c, const QString& sens)
{
    auto* p = Nomme<QWidget>(nom);
    auto* g = new QGridLayout(p);
    g->addWidget(Groupe(nom + QStringLiteral("GBDessiner"), QStringLiteral("Dessiner"), {c.V1, c.V2}), 0, 0);
    g->addWidget(Groupe(nom + QStringLiteral("GBType"), QStringLiteral("Type"), {c.Chiffre, c.Lettre}), 0, 1);
    g->addWidget(Groupe(nom + QStringLiteral("GBSens"), sens, {c.Croissant, c.Decroissant}), 0, 2);
    auto* dims = new QVBoxLayout;
    dims->addWidget(c.DimA);
    dims->addWidget(c.Largeur);
    dims->addWidget(c.Style, 0, Qt::AlignLeft);
    g->addLayout(dims, 1, 0);
    auto* police = Nomme<QGroupBox>(nom + QStringLiteral("GBPolice"), QStringLiteral("Police"));
    (new QVBoxLayout(police))->addWidget(c.Police);
    g->addWidget(police, 1, 1, 1, 2);
    g->setRowStretch(2, 1);
    return p;
}

void LireCadre(const TCadreRepere& cadre, const TPageCadre& c, const QString& page)
{
    c.V1->setChecked(cadre.V1);
    c.V2->setChecked(cadre.V2);
    // Any Repere other than tChiffre checks Lettre, and any Sens other than sCroissant checks
    // Décroissant. Only one button of each exclusive pair is set here.
    ForcerCoche(cadre.Repere == tChiffre ? c.Chiffre : c.Lettre, true);
    ForcerCoche(cadre.Sens == sCroissant ? c.Croissant : c.Decroissant, true);
    // Integer division is used, so a stored 1300 shows as 13 mm, and so does 1350.
    c.DimA->SetValeurI(cadre.DimA / 100);
    c.Largeur->SetValeurI(cadre.Largeur / 100);
    c.Police->SetPolice(cadre.Police);
    c.Police->setProperty("TexteDecrit", page);
}

void EcrireCadre(TCadreRepere& cadre, const TPageCadre& c)
{
    cadre.V1 = c.V1->isChecked();
    cadre.V2 = c.V2->isChecked();
    cadre.Repere = c.Chiffre->isChecked() ? tChiffre : tLettre;
    cadre.Sens = c.Croissant->isChecked() ? sCroissant : sDecroissant;
    // Back to the stored scale: 13 mm becomes 1300.
    cadre.DimA = c.DimA->ValeurI() * 100;
    cadre.Largeur = c.Largeur->ValeurI() * 100;
    // Style is not written here; BtnStyleClick writes it straight into F.
    cadre.Police = c.Police->Police();
}

}  // namespace

TDlg124::TDlg124(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg124"));
    setWindowTitle(QStringLiteral("Cadre repère"));

    // The default hints are 5 mm for each margin and each frame width, and 13 mm for Dim A.
    SNH = SaisieMm(QStringLiteral("SNH"), QStringLiteral("Haut"), 5);
    SNB = SaisieMm(QStringLiteral("SNB"), QStringLiteral("Bas"), 5);
    SNG = SaisieMm(QStringLiteral("SNG"), QStringLiteral("Gauche"), 5);
    SND = SaisieMm(QStringLiteral("SND"), QStringLiteral("Droit"), 5);
    CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Encadrer la feuille ( si repère absent )"));

    CB10 = Bouton<QCheckBox>(QStringLiteral("CB10"), QStringLiteral("Cadre Haut"));
    CB11 = Bouton<QCheckBox>(QStringLiteral("CB11"), QStringLiteral("Cadre Bas"));
    RB10 = Bouton<QRadioButton>(QStringLiteral("RB10"), QStringLiteral("Chiffre"));
    RB11 = Bouton<QRadioButton>(QStringLiteral("RB11"), QStringLiteral("Lettre"));
    RB12 = Bouton<QRadioButton>(QStringLiteral("RB12"), QStringLiteral("Croissant"));
    RB13 = Bouton<QRadioButton>(QStringLiteral("RB13"), QStringLiteral("Décroissant"));
    SN10 = SaisieMm(QStringLiteral("SN10"), QStringLiteral("Dim A"), 13);
    SN11 = SaisieMm(QStringLiteral("SN11"), QStringLiteral("Largeur"), 5);
    SPPoliceCH = Nomme<TSaisiePolice>(QStringLiteral("SPPoliceCH"));
    BtnStyleCH = Bouton(QStringLiteral("BtnStyleCH"), QStringLiteral("Trait..."));

    CB20 = Bouton<QCheckBox>(QStringLiteral("CB20"), QStringLiteral("Cadre Gauche"));
    CB21 = Bouton<QCheckBox>(QStringLiteral("CB21"), QStringLiteral("Cadre Droit"));
    RB20 = Bouton<QRadioButton>(QStringLiteral("RB20"), QStringLiteral("Chiffre"));
    RB21 = Bouton<QRadioButton>(QStringLiteral("RB21"), QStringLiteral("Lettre"));
    RB22 = Bouton<QRadioButton>(QStringLiteral("RB22"), QStringLiteral("Croissant"));
    RB23 = Bouton<QRadioButton>(QStringLiteral("RB23"), QStringLiteral("Décroissant"));
    SN20 = SaisieMm(QStringLiteral("SN20"), QStringLiteral("Dim A"), 13);
    SN21 = SaisieMm(QStringLiteral("SN21"), QStringLiteral("Largeur"), 5);
    SPPoliceCG = Nomme<TSaisiePolice>(QStringLiteral("SPPoliceCG"));
    BtnStyleCG = Bouton(QStringLiteral("BtnStyleCG"), QStringLiteral("Trait..."));

    auto* general = Nomme<QWidget>(QStringLiteral("TSGeneral"));
    {
        auto* espace = Nomme<QGroupBox>(QStringLiteral("GBEspace"), QStringLiteral("Espace Feuille / Cadre"));
        auto* g = new QGridLayout(espace);
        g->addWidget(SNH, 0, 1);
        g->addWidget(SNG, 1, 0);
        g->addWidget(SND, 1, 2);
        g->addWidget(SNB, 2, 1);
        auto* l = new QVBoxLayout(general);
        l->addWidget(espace);
        l->addWidget(CB1);
        l->addStretch(1);
    }
    QWidget* colonne = PageCadre(QStringLiteral("TSColonne"),
                                 {CB10, CB11, RB10, RB11, RB12, RB13, SN10, SN11, SPPoliceCH, BtnStyleCH},
                                 QStringLiteral("Sens ( vers la droite)"));
    QWidget* ligne = PageCadre(QStringLiteral("TSLigne"),
                               {CB20, CB21, RB20, RB21, RB22, RB23, SN20, SN21, SPPoliceCG, BtnStyleCG},
                               QStringLiteral("Sens (vers le bas)"));
    TV = Nomme<QTreeWidget>(QStringLiteral("TV"));
    TV->setFixedWidth(110);
    PC = Nomme<VIzoZuviVorivod>(QStringLiteral("PC"));
    PC->addTab(general, QStringLiteral("Général"));
    PC->addTab(colonne, CaptionColonne);
    PC->addTab(ligne, CaptionLigne);
    const TBoutonsForme b = DisposerForme(this, TV, PC, QStringLiteral("Dlg_Cadre_Repere"));
    BitBtn1 = b.OK;
    // The form's OK, Annuler and Aide buttons are given the object names BitBtn1, BitBtn2 and
    // BitBtn3.
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    b.Annuler->setObjectName(QStringLiteral("BitBtn2"));
    b.Aide->setObjectName(QStringLiteral("BitBtn3"));
    resize(620, 400);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // Each Trait... button passes which frame it edits: true for CH, the columns, and false for
    // CG, the rows.
    connect(BtnStyleCH, &QPushButton::clicked, this, Garde([this] { BtnStyleClick(true); }));
    connect(BtnStyleCG, &QPushButton::clicked, this, Garde([this] { BtnStyleClick(false); }));
}

void TDlg124::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
}

void TDlg124::FormShow()
{
    PC->AvecTreeView(TV);
    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);
    // Without F, the widgets keep the defaults set in the constructor.
    if (!F)
        return;
    // A stored 500 shows as 5.
    SNH->SetValeurI(F->AutourHaut / 100);
    SNB->SetValeurI(F->AutourBas / 100);
    SNG->SetValeurI(F->AutourGauche / 100);
    SND->SetValeurI(F->AutourDroit / 100);
    CB1->setChecked(F->Encadre);
    LireCadre(F->CH, {CB10, CB11, RB10, RB11, RB12, RB13, SN10, SN11, SPPoliceCH, BtnStyleCH}, CaptionColonne);
    LireCadre(F->CG, {CB20, CB21, RB20, RB21, RB22, RB23, SN20, SN21, SPPoliceCG, BtnStyleCG}, CaptionLigne);
}

void TDlg124::BtnStyleClick(bool colonnes)
{
    if (!F)
        return;
    // The reference points into F, and no snapshot is taken before this write.
    TCadreRepere& cadre = colonnes ? F->CH : F->CG;
    TDlg108QV dlg(this);
    // Only the line-style part of TDlg108QV is shown, starting from the frame's current style.
    dlg.Show_Interieur = false;
    dlg.Show_StyleL = true;
    dlg.Show_StyleR = false;
    dlg.Show_AlwayEpaisseur = false;
    dlg.Style = cadre.Style;
    if (ExecuterModal(dlg) == QDialog::Accepted)
        cadre.Style = dlg.Style;
}

void TDlg124::OKClick()
{
    const std::pair<const TSaisiePolice*, QString> polices[] = {{SPPoliceCH, CaptionColonne},
                                                                {SPPoliceCG, CaptionLigne}};
    // Both pages are checked before anything changes. A column font at 45° shows "Colonne, Police:
    // 45°" and the dialog stays open with F untouched.
    for (const auto& [saisie, page] : polices) {
        const int angle = saisie->Police().Angle;
        if (angle != 0 && angle != 90 && angle != 270) {
            AfficherMessageDlg(page + QStringLiteral(",") + QStringLiteral(" ") + QStringLiteral("Police")
                                   + QStringLiteral(": ") + QString::number(angle) + QStringLiteral("°")
                                   + QStringLiteral("\r\r") + QStringLiteral("Angle de la police")
                                   + QStringLiteral(": ") + QStringLiteral("\r")
                                   + QStringLiteral("Seules les valeurs 0°, 90° et 270° sont autorisées")
                                   + QStringLiteral("."),
                               mtWarning, mbOK, 0);
            return;
        }
    }
    // The snapshot is taken once the checks pass and before the first write, so it holds F as it
    // was before OK.
    if (SauverSchema)
        SauverSchema(windowTitle());
    // With F null, the dialog still closes as accepted, after the snapshot.
    if (F) {
        F->AutourHaut = SNH->ValeurI() * 100;
        F->AutourBas = SNB->ValeurI() * 100;
        F->AutourGauche = SNG->ValeurI() * 100;
        F->AutourDroit = SND->ValeurI() * 100;
        F->Encadre = CB1->isChecked();
        EcrireCadre(F->CH, {CB10, CB11, RB10, RB11, RB12, RB13, SN10, SN11, SPPoliceCH, BtnStyleCH});
        EcrireCadre(F->CG, {CB20, CB21, RB20, RB21, RB22, RB23, SN20, SN21, SPPoliceCG, BtnStyleCG});
    }
    accept();
}
