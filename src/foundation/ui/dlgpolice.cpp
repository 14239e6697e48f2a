/*
 * The font dialog edits the caller's TPolice record, whose height is kept in hundredths of a
 * millimetre. The face list is filled once, at construction; the caller then sets Police,
 * Afficher, TexteIn and TexteCBox before showing it. FormShow loads Police into the controls, then
 * clears OnShowActif. From then on, each control change goes through PoliceChange, which refreshes
 * the two samples, copies the controls back to Police and redraws the preview. The preview image
 * draws the font at Apercu_Pas pixels per millimetre. Moving the mouse over the screen or print
 * sample switches its background and grid, and the wheel over it changes the scale. OK checks the
 * number entries before the final copy.
 */
#include "foundation/ui/dlgpolice.h"

#include "foundation/arith.h"
#include "foundation/fichiers.h"
#include "foundation/font90.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The running program's kind.
constexpr TSoft SoftCourant = TSoft::DV;

// A preview font taller than this many pixels shows nothing more of the text
// in a preview of a few hundred pixels; the bound keeps the sums in range.
constexpr double HauteurApercuMax = 10000;

// autoFillBackground is needed because a QLabel does not paint its Window colour by default, so
// without it only the text colour would change.
void Colorer(QWidget* w, TColor fond, TColor texte)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CouleurVersQColor(fond));
    p.setColor(QPalette::WindowText, CouleurVersQColor(texte));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

/// A one-line sample of the font, of the size the form has always had.
QLabel* PanneauExemple(const QString& nom)
{
    // Mouse tracking makes MouseMove events reach eventFilter without a button held, which is how
    // hovering a sample switches the preview between screen and print views.
    auto* p = new QLabel;
    p->setObjectName(nom);
    p->setFixedSize(274, 33);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setMouseTracking(true);
    return p;
}

}  // namespace

// The grid step is in hundredths of a millimetre, as LabGrille divides it by 100: 254 shows
// "Grille: 2,54 mm" and 400 shows 4 mm.
int PasGrilleDefaut(TSoft soft)
{
    switch (soft) {
    case TSoft::MK:
    case TSoft::MK3D:
    case TSoft::QVP:
    case TSoft::VisuDV:
    case TSoft::VisuMK:
        return 254;
    default:
        return 400;
    }
}

// Builds the face list without duplicates: keys are lower-cased, and the first spelling met is the
// one kept. With the families "Arial [Monotype]" and "arial" present, only "Arial" is listed. The
// list is then sorted without regard to case.
QStringList PolicesEcran()
{
    QStringList liste;
    QSet<QString> vues;
    auto ajouter = [&](const QString& nom) {
        const QString cle = nom.toLower();
        if (!vues.contains(cle)) {
            vues.insert(cle);
            liste.append(nom);
        }
    };
    for (const QString& famille : QFontDatabase::families()) {
        // A family installed twice is listed with its foundry: "Name [Foundry]".
        const qsizetype p = famille.indexOf(QStringLiteral(" ["));
        ajouter(p < 0 ? famille : famille.left(p));
    }
    // Documents name the usual Windows fonts; their metric twins draw them.
    for (const char* windows : {"Arial", "Times New Roman", "Courier New"}) {
        const QString nom = QString::fromLatin1(windows);
        if (PoliceInstallee(nom))
            ajouter(nom);
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return liste;
}

// An installed face is shown in its own style at 8 points on couleurFond. Any other face gets
// 7-point plain Arial in lime on red, with a message that tells an empty name apart from an
// unknown one.
void AfficherPolicePanneau(QLabel* panel, const TPolice& police, TColor couleurFond)
{
    QFont f = panel->font();
    if (PoliceInstallee(police.Nom)) {
        Colorer(panel, couleurFond, police.Color);
        f.setFamily(police.Nom);
        f.setBold(police.Style & fsBold);
        f.setItalic(police.Style & fsItalic);
        f.setUnderline(police.Style & fsUnderline);
        f.setStrikeOut(police.Style & fsStrikeOut);
        f.setPointSize(8);
        panel->setFont(f);
        panel->setText(DescriptionPoliceCrochets(police));
    } else {
        Colorer(panel, clRed, clLime);
        f.setFamily(QStringLiteral("Arial"));
        f.setBold(false);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        f.setPointSize(7);
        panel->setFont(f);
        panel->setText(TexteVide(police.Nom)
                           ? QStringLiteral("Police non définie (vide)")
                           : police.Nom + QStringLiteral(": ") + QStringLiteral("Police non installée"));
    }
}

// A pasGrille of zero or less takes the default for the running program kind, so 400 (4 mm) here.
// The preview starts on the screen background.
TDlgPolice::TDlgPolice(QWidget* owner, TColor couleurFondEcran, int pasGrille)
    : QDialog(owner),
      CouleurFondEcran(couleurFondEcran),
      FPasGrille(pasGrille > 0 ? pasGrille : PasGrilleDefaut(SoftCourant)),
      Apercu_CouleurFond(couleurFondEcran)
{
    setObjectName(QStringLiteral("DlgPolice"));
    setWindowTitle(QStringLiteral("Police"));
    QFont fonte = font();
    fonte.setPixelSize(11);
    setFont(fonte);
    setFixedSize(633, 345);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    Label4 = Etiquette(QStringLiteral("Label4"), QStringLiteral("Police"));
    {
        QFont f = Label4->font();
        f.setBold(true);
        f.setUnderline(true);
        f.setPixelSize(13);
        Label4->setFont(f);
        QPalette pal = Label4->palette();
        pal.setColor(QPalette::WindowText, CouleurVersQColor(clBlue));
        Label4->setPalette(pal);
    }
    LabInfo = Etiquette(QStringLiteral("LabInfo"), QString());

    Label1 = Etiquette(QStringLiteral("Label1"), QStringLiteral("Police"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(240);

    // The height entry is in millimetres, 1 to 255 with two decimals; AppliquerPolice turns it
    // into hundredths for Police.Haut.
    SN1 = new TSaisieNombre(Panel1);
    SN1->setObjectName(QStringLiteral("SN1"));
    SN1->SetSizeText(30);
    SN1->SetTexte1(QStringLiteral("Taille"));
    SN1->SetTexte2(QStringLiteral("mm"));
    SN1->SetMode(mReal);
    SN1->SetMin(1);
    SN1->SetMax(255);
    SN1->SetVInc(1);
    SN1->SetNbDecimale(2);

    Label3 = Etiquette(QStringLiteral("Label3"), QStringLiteral("Style"));
    CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Gras"));
    CB2 = Bouton<QCheckBox>(QStringLiteral("CB2"), QStringLiteral("Italique"));
    CB3 = Bouton<QCheckBox>(QStringLiteral("CB3"), QStringLiteral("Souligné"));

    Label6 = Etiquette(QStringLiteral("Label6"), QStringLiteral("Orientation"));
    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("Horizontale"));
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("Verticale"));
    RB3 = Bouton<QRadioButton>(QStringLiteral("RB3"), QStringLiteral("Autre"));
    RB1->setChecked(true);
    // The angle entry is read only when RB3 ("Autre") is checked; 45 is the value it offers before
    // a record sets it.
    SN2 = new TSaisieNombre(Panel1);
    SN2->setObjectName(QStringLiteral("SN2"));
    SN2->SetSizeText(30);
    SN2->SetTexte1(QStringLiteral("Angle"));
    SN2->SetTexte2(QStringLiteral("°"));
    SN2->SetMode(mLongint);
    SN2->SetMin(0);
    SN2->SetMax(360);
    SN2->SetVInc(5);
    SN2->SetValeurI(45);

    Label2 = Etiquette(QStringLiteral("Label2"), QStringLiteral("Couleur"));
    ColorPanel = new TColorPanel;
    ColorPanel->setObjectName(QStringLiteral("ColorPanel"));
    ColorPanel->setFixedSize(118, 22);
    LabColor = Etiquette(QStringLiteral("LabColor"), QString());
    {
        QFont f = LabColor->font();
        f.setFamily(QStringLiteral("Arial"));
        LabColor->setFont(f);
    }
    // Stays hidden unless FormShow finds Afficher.CBox set; its text comes from TexteCBox.
    CBox = Bouton<QCheckBox>(QStringLiteral("CBox"), QString());
    CBox->setVisible(false);

    Label5 = Etiquette(QStringLiteral("Label5"), QStringLiteral("Aperçu écran"));
    PPolice1 = PanneauExemple(QStringLiteral("PPolice1"));
    Label7 = Etiquette(QStringLiteral("Label7"), QStringLiteral("Aperçu impression"));
    PPolice2 = PanneauExemple(QStringLiteral("PPolice2"));
    Colorer(PPolice2, clWhite, clBlack);

    // The preview keeps its size: its pixels are the font's millimetres.
    PanImage = new QFrame;
    PanImage->setObjectName(QStringLiteral("PanImage"));
    PanImage->setFixedSize(306, 160);
    Image = new QLabel;
    Image->setObjectName(QStringLiteral("Image"));
    {
        auto* l = new QVBoxLayout(PanImage);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(Image);
    }
    // The image has PanImage's exact size, so one image pixel is one preview pixel, and
    // DessinerApercu's centre is the frame's centre.
    FImage = QImage(306, 160, QImage::Format_RGB32);
    FImage.fill(CouleurVersQColor(Apercu_CouleurFond));
    Image->setPixmap(QPixmap::fromImage(FImage));

    LabGrille = new QLabel;
    LabGrille->setObjectName(QStringLiteral("LabGrille"));
    LabGrille->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f = LabGrille->font();
        f.setFamily(QStringLiteral("Arial"));
        f.setPixelSize(9);
        LabGrille->setFont(f);
    }

    const TRangeeOKAnnulerAide rangee = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Police"));
    BitBtn1 = rangee.OK;
    BitBtn2 = rangee.Annuler;
    BitBtn3 = rangee.Aide;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setFixedSize(72, 25);

    // Left: the face, its height and style, the orientation and the colour.
    auto* titre = new QHBoxLayout;
    titre->setSpacing(8);
    titre->addWidget(Label4, 0, Qt::AlignBottom);
    titre->addWidget(LabInfo, 1, Qt::AlignBottom);
    auto* choix = new QGridLayout;
    choix->setHorizontalSpacing(0);
    choix->setVerticalSpacing(2);
    choix->setColumnMinimumWidth(0, 120);
    choix->addWidget(Label3, 0, 0);
    choix->addWidget(CB1, 1, 0);
    choix->addWidget(CB2, 2, 0);
    choix->addWidget(CB3, 3, 0);
    choix->addWidget(Label6, 0, 1);
    choix->addWidget(RB1, 1, 1);
    choix->addWidget(RB2, 2, 1);
    choix->addWidget(RB3, 3, 1);
    choix->setRowMinimumHeight(4, 28);
    choix->addWidget(Label2, 4, 0, Qt::AlignBottom);
    choix->addWidget(ColorPanel, 5, 0);
    choix->addWidget(SN2, 4, 1, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    choix->addWidget(LabColor, 6, 0, 1, 2);
    choix->setColumnStretch(2, 1);
    auto* gauche = new QVBoxLayout;
    gauche->setSpacing(2);
    gauche->addLayout(titre);
    gauche->addSpacing(10);
    gauche->addWidget(Label1);
    gauche->addWidget(ComboBox1, 0, Qt::AlignLeft);
    gauche->addSpacing(8);
    gauche->addWidget(SN1, 0, Qt::AlignLeft);
    gauche->addSpacing(10);
    gauche->addLayout(choix);
    gauche->addWidget(CBox);
    gauche->addStretch(1);

    // Right: the two samples and the preview.
    auto* droite = new QVBoxLayout;
    droite->setSpacing(2);
    droite->addWidget(Label5);
    droite->addWidget(PPolice1);
    droite->addSpacing(4);
    droite->addWidget(Label7);
    droite->addWidget(PPolice2);
    droite->addSpacing(6);
    droite->addWidget(PanImage);
    droite->addWidget(LabGrille);
    droite->addStretch(1);

    auto* contenu = new QHBoxLayout(Panel1);
    contenu->setContentsMargins(12, 6, 12, 4);
    contenu->setSpacing(14);
    contenu->addLayout(gauche, 1);
    contenu->addLayout(droite);

    QHBoxLayout* boutons = rangee.Rangee;
    boutons->setContentsMargins(0, 0, 10, 0);
    boutons->setSpacing(8);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(4, 4, 4, 7);
    forme->setSpacing(7);
    forme->addWidget(Panel1, 1);
    forme->addLayout(boutons);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OK(); }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, Garde([this] { PoliceChange(); }));
    connect(SN1, &TSaisieNombre::OnChange, this, Garde([this] { PoliceChange(); }));
    connect(SN2, &TSaisieNombre::OnChange, this, Garde([this] { SN2Change(); }));
    connect(ColorPanel, &TColorPanel::OnChange, this, Garde([this] { PoliceChange(); }));
    for (QCheckBox* cb : {CB1, CB2, CB3})
        connect(cb, &QCheckBox::toggled, this, Garde([this] { PoliceChange(); }));
    // A radio change emits toggled twice, once for the button that unchecks and once for the one
    // that checks; acting only on the checked one runs RB1Click once per change.
    for (QRadioButton* rb : {RB1, RB2, RB3})
        connect(rb, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche)
                ExecuterGarde([this] { RB1Click(); });
        });
    // The samples report mouse moves that pick the preview mode, and both the preview frame and
    // its image catch the wheel, since either may be under the cursor.
    PPolice1->installEventFilter(this);
    PPolice2->installEventFilter(this);
    PanImage->installEventFilter(this);
    Image->installEventFilter(this);

    // Run last, because it fills ComboBox1, whose index signal is already connected to
    // PoliceChange.
    FormCreate();
}

void TDlgPolice::FormCreate()
{
    // Raising OnShowActif while the list fills keeps the index signals from copying controls into
    // Police or drawing the preview; the earlier value is restored afterwards.
    const bool ancien = OnShowActif;
    OnShowActif = true;
    ComboBox1->addItems(PolicesEcran());
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    OnShowActif = ancien;
    // Afficher and TexteCBox are reset here, so a caller must set them between construction and
    // show.
    Afficher = TOptionAfficher{};
    TexteCBox.clear();
}

void TDlgPolice::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

QString TDlgPolice::TexteExemple() const
{
    // An empty TexteEx gives the default sample, which ends with the running program's name.
    return TexteEx.isEmpty() ? QStringLiteral("Exemple de police  - ") + NomLogiciel(SoftCourant) : TexteEx;
}

void TDlgPolice::FormShow()
{
    ChargerGlyphesBoutons(this);

    // The Afficher flags decide which groups are usable. Vertical orientation enables RB1 and RB2,
    // while any other angle enables RB3 and SN2, which ActiverAngle below narrows to RB3's state.
    Label6->setEnabled(Afficher.OrientationV);
    RB1->setEnabled(Afficher.OrientationV);
    RB2->setEnabled(Afficher.OrientationV);
    RB3->setEnabled(Afficher.OrientationX);
    SN2->setEnabled(Afficher.OrientationX);
    ColorPanel->setEnabled(Afficher.Couleur);
    Label2->setEnabled(Afficher.Couleur);
    LabColor->setVisible(Afficher.Couleur);

    LabInfo->setText(QStringLiteral("( ") + TexteIn + QStringLiteral(" )"));
    LabGrille->setText(QStringLiteral("Grille: ") + ReelEnTexte(2, FPasGrille / 100.0) + u' ' + QStringLiteral("mm"));

    // A face that is not installed leaves the first face of the list chosen.
    const int index = ComboBox1->findText(Police.Nom, Qt::MatchFixedString);
    if (index >= 0)
        ComboBox1->setCurrentIndex(index);
    CB1->setChecked(Police.Style & fsBold);
    CB2->setChecked(Police.Style & fsItalic);
    CB3->setChecked(Police.Style & fsUnderline);

    // Heights outside 1 to 255 mm leave the entry's stored value.
    SN1->SetValeurR(Police.Haut / 100.0);
    SN1->SetValeursHint(3);

    // The angle picks the radio button: 0 and 90 pick RB1 and RB2. Any other value, 270 for
    // example, checks RB3 and puts 270 in SN2.
    if (Police.Angle == 0) {
        RB1->setChecked(true);
    } else if (Police.Angle == 90) {
        RB2->setChecked(true);
    } else {
        RB3->setChecked(true);
        SN2->SetValeurI(Police.Angle);
        SN2->SetValeursHint(45);
    }

    ColorPanel->SetColor(Police.Color);
    LabColor->setText(QStringLiteral("( ") + NomCouleur(Police.Color) + QStringLiteral(" )"));

    CBox->setVisible(Afficher.CBox);
    CBox->setText(TexteCBox);

    // This PoliceChange sees OnShowActif as the show left it, so it may only refresh the samples.
    // OnShowActif is cleared before DessinerApercu, which returns at once while it is set.
    PoliceChange();
    ActiverAngle();
    OnShowActif = false;
    DessinerApercu(true);
}

void TDlgPolice::PoliceChange()
{
    // Only the screen sample takes the screen background; the print sample keeps the white
    // background set in the constructor.
    Colorer(PPolice1, CouleurFondEcran, ColorPanel->Color());
    TFontStyles style = 0;
    if (CB1->isChecked())
        style |= fsBold;
    if (CB2->isChecked())
        style |= fsItalic;
    if (CB3->isChecked())
        style |= fsUnderline;
    // The samples use a fixed 16-pixel size, so that the whole text fits. The chosen height is
    // shown only by the preview, which draws PPolice1's text.
    for (QLabel* panneau : {PPolice1, PPolice2}) {
        QFont f = panneau->font();
        f.setFamily(ComboBox1->currentText());
        f.setPixelSize(16);
        f.setBold(style & fsBold);
        f.setItalic(style & fsItalic);
        f.setUnderline(style & fsUnderline);
        panneau->setFont(f);
        QPalette pal = panneau->palette();
        pal.setColor(QPalette::WindowText, CouleurVersQColor(ColorPanel->Color()));
        panneau->setPalette(pal);
        panneau->setText(TexteExemple());
    }
    LabColor->setText(QStringLiteral("( ") + NomCouleur(ColorPanel->Color()) + QStringLiteral(" )"));
    // During show, the controls are still being loaded from Police, so copying them back would
    // overwrite fields not yet loaded.
    if (!OnShowActif) {
        AppliquerPolice();
        DessinerApercu(true);
    }
}

void TDlgPolice::RB1Click()
{
    ActiverAngle();
    PoliceChange();
}

void TDlgPolice::SN2Change()
{
    PoliceChange();
}

// SN2 is usable only with RB3, whatever the saved angle was.
void TDlgPolice::ActiverAngle()
{
    SN2->setEnabled(RB3->isChecked());
}

void TDlgPolice::AppliquerPolice()
{
    // Rounded to hundredths: 3.5 mm gives Haut 350.
    Police.Haut = Round(SN1->ValeurR() * 100);
    Police.Nom = ComboBox1->currentText();
    // The style is rebuilt from the three boxes alone, replacing the record's previous style bits.
    TFontStyles style = 0;
    if (CB1->isChecked())
        style |= fsBold;
    if (CB2->isChecked())
        style |= fsItalic;
    if (CB3->isChecked())
        style |= fsUnderline;
    Police.Style = style;
    // With no radio checked, Police.Angle keeps its value.
    if (RB1->isChecked())
        Police.Angle = 0;
    else if (RB2->isChecked())
        Police.Angle = 90;
    else if (RB3->isChecked())
        Police.Angle = SN2->ValeurI();
    Police.Color = ColorPanel->Color();
}

void TDlgPolice::DessinerApercu(bool avecGrille)
{
    if (OnShowActif)
        return;
    const int W = FImage.width();
    const int H = FImage.height();
    FImage.fill(CouleurVersQColor(Apercu_CouleurFond));
    if (avecGrille) {
        // Below one pixel the dots would blacken the whole preview: no grid then.
        const int P = int(qint64(FPasGrille) * Apercu_Pas / 100);
        if (P >= 1) {
            const QRgb noir = qRgb(0, 0, 0);
            // The loops run one step past the last full cell. The test then drops dots that fall
            // outside: for width 306 and P = 8, i goes to 38, and 38 × 8 = 304 is kept.
            for (int i = 0; i <= W / P; ++i)
                for (int j = 0; j <= H / P; ++j)
                    if (P * i < W && P * j < H)
                        FImage.setPixel(P * i, P * j, noir);
        }
    }
    // The height in pixels is Haut × Apercu_Pas / 100, so 350 × 2 / 100 = 7 px. It is clamped
    // before Round, so that a huge scale cannot overflow the int.
    const double hauteur = std::clamp(double(Police.Haut) * Apercu_Pas / 100, -HauteurApercuMax, HauteurApercuMax);
    const int h = Round(hauteur);
    {
        QPainter painter(&FImage);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont f = PoliceSelonHauteurGdi(Police.Nom, Police.Style, h);
        painter.setFont(f);
        painter.setPen(CouleurVersQColor(Police.Color));
        const QFontMetricsF m(f);
        const QString texte = PPolice1->text();
        // Centred on the reference point, top edge on it, turned about it.
        painter.translate(W / 2, (H - h) / 2);
        painter.rotate(-Police.Angle);
        // Drawing at the baseline y = ascent puts the text's top edge on the reference point, and
        // −½ the advance centres it horizontally before the turn.
        painter.drawText(QPointF(-m.horizontalAdvance(texte) / 2, m.ascent()), texte);
    }
    Image->setPixmap(QPixmap::fromImage(FImage));
}

// Hovering the screen sample gives the screen background with the grid, and Apercu_Grille
// remembers this for later wheel redraws.
void TDlgPolice::PPolice1MouseMove()
{
    Apercu_CouleurFond = CouleurFondEcran;
    Apercu_Grille = true;
    DessinerApercu(true);
}

// Hovering the print sample gives white paper without the grid.
void TDlgPolice::PPolice2MouseMove()
{
    Apercu_CouleurFond = clWhite;
    Apercu_Grille = false;
    DessinerApercu(false);
}

// Each wheel event changes the scale by one pixel per millimetre, whatever its size, with a floor
// of 2. The redraw keeps the last chosen grid mode.
void TDlgPolice::FormMouseWheel(int delta)
{
    Apercu_Pas += delta > 0 ? 1 : -1;
    if (Apercu_Pas < 2)
        Apercu_Pas = 2;
    DessinerApercu(Apercu_Grille);
}

bool TDlgPolice::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::MouseMove) {
        if (objet == PPolice1)
            PPolice1MouseMove();
        else if (objet == PPolice2)
            PPolice2MouseMove();
    } else if (e->type() == QEvent::Wheel && (objet == PanImage || objet == Image)) {
        // Only vertical wheel motion counts. The event is consumed even when its delta is zero, so
        // that it does not also scroll the dialog.
        const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (delta != 0)
            FormMouseWheel(delta);
        return true;
    }
    return QDialog::eventFilter(objet, e);
}

// Police is written only when the entries pass ValeurValide; otherwise the dialog stays open and
// the record is left as the last change made it.
void TDlgPolice::OK()
{
    // The angle is checked only when it is the chosen orientation.
    if (SN1->ValeurValide(true) && (!RB3->isChecked() || SN2->ValeurValide(true))) {
        AppliquerPolice();
        accept();
    }
}
