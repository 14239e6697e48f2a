/*
 * Places or edits an image on a sheet through three pages: file and size, position on the page,
 * and membership of the sheet's cartouche. The dialog works on FImage, a duplicate of the edited
 * image Lo made at the first show. Choosing a file, reading its resolution and previewing it
 * therefore leave Lo alone until OKClick writes the file, size and proportion flag back, aligns
 * the image and may move it between the document's list and the sheet's cartouche list. Sizes are
 * kept in hundredths of a millimetre on the images and in millimetres in SN1 and SN2. InitEnCours
 * and FReaction stop the size handlers from reacting to values the code writes itself. Sch and Lo
 * must be set before the dialog is shown.
 */
#include "dialogs/dlg129.h"

#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/police.h"
#include "foundation/reel.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSvgRenderer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The preview panel, in pixels.
constexpr int LargeurApercu = 220;
constexpr int HauteurApercu = 165;

// The advice panel's faces.
constexpr TColor CouleurConseilOrange = 0x00AAFF;
// Orange marks advice against a choice (a BMP file, a reduction above 3); the lime green marks
// sizes judged correct.
constexpr TColor CouleurConseilVert = clLime;

const QString Tiret = QStringLiteral(" - ");
const QString TexteErreur = QStringLiteral("[ Erreur ]");

// Auto-fill is needed for the palette's Window colour to be painted at all; the text is forced to
// black so it stays readable on each background used.
void Fond(QWidget* w, TColor couleur)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CouleurVersQColor(couleur));
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
}

// Millimetre fields with two decimals and limits of 0.1 to 1000. EcrireTaille compares against
// these same limits.
TSaisieNombre* SaisieTaille(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* s = new TSaisieNombre(parent);
    s->setObjectName(nom);
    s->SetMode(mReal);
    s->SetNbDecimale(2);
    s->SetMin(0.1);
    s->SetMax(1000);
    s->SetTexte1(texte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetSizeText(60);
    return s;
}

QGroupBox* Groupe(QWidget* parent, const QString& titre, std::initializer_list<QWidget*> widgets)
{
    auto* g = new QGroupBox(titre, parent);
    auto* l = new QVBoxLayout(g);
    for (QWidget* w : widgets)
        l->addWidget(w);
    return g;
}

/// Millimetres from pixels at a resolution.
double PixelsEnMm(int pixels, int dpi)
{
    // 2540 / 100 is 25.4 mm per inch. For example, 600 pixels at 300 dpi give 2 inches, that is
    // 50.8 mm.
    return pixels / double(dpi) * 2540 / 100;
}

}  // namespace

QString TDlg129::FiltreImages()
{
    // The first entry accepts all four formats at once; each of the others shows a single format.
    return QStringLiteral("Images BMP, JPG, PNG, SVG (*.bmp *.jpg *.png *.svg);;Image JPG (*.jpg);;"
                          "Image BMP (*.bmp);;Image PNG (*.png);;Fichier graphique SVG (*.svg)");
}

TDlg129::TDlg129(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg129"));
    setWindowTitle(QStringLiteral("Placer une image"));

    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setFixedWidth(110);
    PC = new VIzoZuviVorivod(this);
    PC->setObjectName(QStringLiteral("PC"));

    // --- "Image" ---
    auto* pageImage = new QWidget;
    pageImage->setObjectName(QStringLiteral("TSImage"));
    Edit1 = Nomme<QLineEdit>(QStringLiteral("Edit1"), pageImage);
    SpeedButton1 = new QToolButton(pageImage);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Parcourir..."));
    LabelF = Etiquette(QStringLiteral("LabelF"), QString(), pageImage);
    LabelD = Etiquette(QStringLiteral("LabelD"), QString(), pageImage);
    LabelT = Etiquette(QStringLiteral("LabelT"), QString(), pageImage);
    LabelR0 = Etiquette(QStringLiteral("LabelR0"), QString(), pageImage);
    LabelR1 = Etiquette(QStringLiteral("LabelR1"), QString(), pageImage);
    for (QLabel* l : {LabelF, LabelD})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SN1 = SaisieTaille(pageImage, QStringLiteral("SN1"), QStringLiteral("Largeur"));
    SN2 = SaisieTaille(pageImage, QStringLiteral("SN2"), QStringLiteral("Hauteur"));
    CBProp = Bouton<QCheckBox>(QStringLiteral("CBProp"), QStringLiteral("Respecter les proportions d'origine"),
                               pageImage);

    PanInfo = new QFrame(pageImage);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    PanInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LabI1 = Etiquette(QStringLiteral("LabI1"), QString(), PanInfo);
    LabI2 = Etiquette(QStringLiteral("LabI2"), QString(), PanInfo);
    LabI3 = Etiquette(QStringLiteral("LabI3"), QString(), PanInfo);
    {
        auto* l = new QVBoxLayout(PanInfo);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(1);
        l->addWidget(LabI1);
        l->addWidget(LabI2);
        l->addWidget(LabI3);
    }
    // Its place stays when it is hidden: the advice comes and goes without
    // squeezing the rest of the page.
    {
        QSizePolicy p = PanInfo->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        PanInfo->setSizePolicy(p);
    }
    PanInfo->hide();

    PanImage = new QFrame(pageImage);
    PanImage->setObjectName(QStringLiteral("PanImage"));
    PanImage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanImage->setLineWidth(1);
    // The two extra pixels hold the one-pixel frame on each side, leaving an inside of
    // LargeurApercu by HauteurApercu for the preview.
    PanImage->setFixedSize(LargeurApercu + 2, HauteurApercu + 2);
    Fond(PanImage, clWhite);
    ImAp = new QLabel(PanImage);
    ImAp->setObjectName(QStringLiteral("ImAp"));
    ImAp->hide();
    PanAlerte = new QFrame(PanImage);
    PanAlerte->setObjectName(QStringLiteral("PanAlerte"));
    // The red panel covers exactly the inside of the frame, so it hides the preview label whenever
    // it is shown.
    PanAlerte->setGeometry(1, 1, LargeurApercu, HauteurApercu);
    Fond(PanAlerte, clRed);
    {
        auto* erreur = Etiquette(QStringLiteral("LabAlerte1"), QStringLiteral("Erreur"), PanAlerte);
        auto* apercu = Etiquette(QStringLiteral("LabAlerte2"), QStringLiteral("Aperçu impossible"), PanAlerte);
        QFont f = erreur->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        erreur->setFont(f);
        apercu->setFont(f);
        auto* l = new QVBoxLayout(PanAlerte);
        l->addStretch(1);
        l->addWidget(erreur, 0, Qt::AlignHCenter);
        l->addWidget(apercu, 0, Qt::AlignHCenter);
        l->addStretch(1);
    }
    PanAlerte->hide();
    PanTaille = Etiquette(QStringLiteral("PanTaille"), QString(), pageImage);
    PanTaille->setAlignment(Qt::AlignCenter);
    PanTaille->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanTaille->setFixedWidth(LargeurApercu + 2);
    Fond(PanTaille, clSkyBlue);
    {
        QFont f = PanTaille->font();
        f.setBold(true);
        PanTaille->setFont(f);
    }
    {
        auto* fichier = new QHBoxLayout;
        fichier->addWidget(Edit1, 1);
        fichier->addWidget(SpeedButton1);
        auto* infos = new QGridLayout;
        infos->addWidget(Etiquette(QStringLiteral("Label1"), QStringLiteral("Fichier"), pageImage), 0, 0);
        infos->addWidget(LabelF, 0, 1);
        infos->addWidget(Etiquette(QStringLiteral("Label2"), QStringLiteral("Dossier:"), pageImage), 1, 0);
        infos->addWidget(LabelD, 1, 1);
        infos->addWidget(Etiquette(QStringLiteral("Label3"), QStringLiteral("Image transparente:"), pageImage), 2, 0);
        infos->addWidget(LabelT, 2, 1);
        infos->setColumnStretch(1, 1);
        // The doubled ampersand shows as one literal "&" in the group title.
        auto* resolution = Groupe(pageImage, QStringLiteral("Taille en pixels && Résolution"), {LabelR0, LabelR1});
        auto* tailles = new QHBoxLayout;
        tailles->addWidget(SN1);
        tailles->addWidget(SN2);
        tailles->addStretch(1);
        auto* gauche = new QVBoxLayout;
        gauche->addLayout(infos);
        gauche->addWidget(resolution);
        gauche->addLayout(tailles);
        gauche->addWidget(CBProp);
        gauche->addStretch(1);
        auto* droite = new QVBoxLayout;
        droite->addWidget(PanImage);
        droite->addWidget(PanTaille);
        droite->addStretch(1);
        auto* milieu = new QHBoxLayout;
        milieu->addLayout(gauche, 1);
        milieu->addLayout(droite);
        auto* l = new QVBoxLayout(pageImage);
        l->addLayout(fichier);
        l->addLayout(milieu, 1);
        l->addWidget(PanInfo);
    }

    // --- "Position" ---
    auto* pagePosition = new QWidget;
    pagePosition->setObjectName(QStringLiteral("TSPosition"));
    CBHg = Bouton<QCheckBox>(QStringLiteral("CBHg"), QStringLiteral("A gauche"), pagePosition);
    CBHc = Bouton<QCheckBox>(QStringLiteral("CBHc"), QStringLiteral("Au centre"), pagePosition);
    CBHd = Bouton<QCheckBox>(QStringLiteral("CBHd"), QStringLiteral("A droite"), pagePosition);
    CBVh = Bouton<QCheckBox>(QStringLiteral("CBVh"), QStringLiteral("En haut"), pagePosition);
    CBVc = Bouton<QCheckBox>(QStringLiteral("CBVc"), QStringLiteral("Au centre"), pagePosition);
    CBVb = Bouton<QCheckBox>(QStringLiteral("CBVb"), QStringLiteral("En bas"), pagePosition);
    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("Bord de la page"), pagePosition);
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("Cadre repère"), pagePosition);
    RB3 = Bouton<QRadioButton>(QStringLiteral("RB3"), QStringLiteral("Marge"), pagePosition);
    // The page edge is the default reference for Aligner.
    RB1->setChecked(true);
    {
        auto* deplacer = new QGroupBox(QStringLiteral("Déplacer l'image"), pagePosition);
        auto* axes = new QHBoxLayout(deplacer);
        axes->addWidget(Groupe(deplacer, QStringLiteral("Horizontalement"), {CBHg, CBHc, CBHd}));
        axes->addWidget(Groupe(deplacer, QStringLiteral("Verticalement"), {CBVh, CBVc, CBVb}));
        auto* l = new QVBoxLayout(pagePosition);
        l->addWidget(deplacer);
        l->addWidget(Groupe(pagePosition, QStringLiteral("Référence"), {RB1, RB2, RB3}));
        l->addStretch(1);
    }

    // --- "Avancé" ---
    auto* pageAvance = new QWidget;
    pageAvance->setObjectName(QStringLiteral("TSAvance"));
    CBCartouche = Bouton<QCheckBox>(QStringLiteral("CBCartouche"), QString(), pageAvance);
    Label10 = Etiquette(QStringLiteral("Label10"), QString(), pageAvance);
    Label11 = Etiquette(QStringLiteral("Label11"), QString(), pageAvance);
    {
        auto* l = new QVBoxLayout(pageAvance);
        l->addWidget(Groupe(pageAvance, QStringLiteral("Image && Cartouche"), {CBCartouche, Label10, Label11}));
        l->addStretch(1);
    }

    PC->addTab(pageImage, QStringLiteral("Image"));
    PC->addTab(pagePosition, QStringLiteral("Position"));
    PC->addTab(pageAvance, QStringLiteral("Avancé"));

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("DlgPlacerImage"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;

    auto* haut = new QHBoxLayout;
    haut->addWidget(TV);
    haut->addWidget(PC, 1);
    auto* forme = new QVBoxLayout(this);
    forme->addLayout(haut, 1);
    forme->addLayout(boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Garde([this] { SpeedButton1Click(); }));
    connect(SN1, &TSaisieNombre::OnChange, this, Garde([this] { SN1Change(); }));
    connect(SN2, &TSaisieNombre::OnChange, this, Garde([this] { SN2Change(); }));
    connect(CBProp, &QCheckBox::clicked, this, Garde([this] { CBPropClick(); }));
}

TDlg129::~TDlg129()
{
    // The dialog's state is saved only for a new image, and only if the dialog was actually shown,
    // since FormShow is the step that restored it.
    if (ActionMode == aPlacer && FMontre)
        SauverEtatDialogue(this, NomFichierIni(4), false);
}

void TDlg129::showEvent(QShowEvent* e)
{
    // FMontre limits FormShow to the first show, so any later show keeps the user's edits.
    if (!FMontre)
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg129::FormShow()
{
    FMontre = true;
    // While this is set, writing the sizes below does not run SN1Change or SN2Change.
    InitEnCours = true;
    PC->AvecTreeView(TV);
    ChargerGlyphesBoutons(this);
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    // From here on the dialog reads and reloads the copy; Lo changes only in OKClick.
    FImage.reset(Lo->Dupliquer());
    Edit1->setText(Lo->Fichier);
    CBProp->setChecked(Lo->Prop_Garder);
    // Lo stores hundredths of a millimetre: an L of 5000 shows as 50.00 mm.
    EcrireTaille(SN1, Lo->L / 100.0);
    EcrireTaille(SN2, Lo->H / 100.0);
    SN1->SetValeursHint(true, Lo->L / 100.0, false, 0);
    SN2->SetValeursHint(true, Lo->H / 100.0, false, 0);

    switch (ActionMode) {
    case aModifier:
        setWindowTitle(QStringLiteral("Modifier une image"));
        break;
    case aModifierCartouche:
        setWindowTitle(QStringLiteral("Modifier une image [ Cartouche ]"));
        break;
    default:
        setWindowTitle(QStringLiteral("Placer une image"));
        break;
    }
    AfficherTaille();

    // A new image has no file yet, so its details show dashes instead of being read.
    if (ActionMode == aPlacer) {
        LabelT->setText(Tiret);
        LabelR0->setText(Tiret);
        LabelR1->setText(Tiret);
    } else {
        AfficherInfosFichier();
        AfficherApercu();
        AfficherConseilBitmap();
    }

    // The box always starts unticked; what ticking it does depends on the mode, as the texts below
    // say.
    CBCartouche->setChecked(false);
    if (ActionMode == aModifierCartouche) {
        CBCartouche->setText(QStringLiteral("Enlever cette image du cartouche"));
        Label10->setText(QStringLiteral("( Cette image ne sera pas effacée, mais"));
        Label11->setText(QStringLiteral("ne sera plus intégrée au cartouche de ce folio( "));
    } else {
        CBCartouche->setText(QStringLiteral("Intégrer cette image au cartouche"));
        Label10->setText(QStringLiteral("( Cette image sera intégrée au cartouche de ce folio, "));
        Label11->setText(QStringLiteral("donc peut se dupliquer sur un nouveau folio )"));
    }
    InitEnCours = false;
}

// --- What the file holds ---

bool TDlg129::EstSvg() const
{
    return FImage->IsSVG();
}

void TDlg129::AfficherInfosFichier()
{
    // Reset first so a resolution read from an earlier file never carries over when this one gives
    // none.
    Xdpi = -1;
    Ydpi = -1;
    const QFileInfo fi(FImage->Fichier);
    LabelF->setText(fi.fileName());
    LabelD->setText(fi.path());
    const TGraphique* g = FImage->Gra();
    // An unreadable file writes the error text in all three labels and leaves Xdpi and Ydpi at -1.
    if (!FImage->FichierValide || !g || g->Vide()) {
        LabelT->setText(TexteErreur);
        LabelR0->setText(TexteErreur);
        LabelR1->setText(TexteErreur);
        return;
    }
    const QString taille = QString::number(g->Largeur()) + QStringLiteral(" x ") + QString::number(g->Hauteur());
    if (EstSvg()) {
        // For an SVG, Xdpi and Ydpi come from DPIEcran; ChoisirFichier then uses them to turn the
        // picture's size into millimetres.
        DPIEcran(FImage->Fichier, Xdpi, Ydpi);
        LabelR0->setText(taille);
        LabelR1->setText(QStringLiteral("( Format vectoriel : sans unité )"));
        LabelT->setText(QStringLiteral("oui"));
        return;
    }
    LabelT->setText(g->Transparent() ? QStringLiteral("oui") : QStringLiteral("non"));
    LabelR0->setText(taille + u' ' + QStringLiteral("pixels"));
    int x = -1;
    int y = -1;
    bool trouve = false;
    // A header that cannot be read or declares an absurd resolution gives no
    // resolution, never an error in the middle of the dialog.
    try {
        // Each bitmap format reads its resolution in its own way. Any other format leaves trouve
        // false and shows a dash.
        if (FImage->IsBMP())
            trouve = DPIFichierBMP(FImage->Fichier, x, y);
        else if (FImage->IsJPG())
            trouve = DPIFichierJPEG(FImage->Fichier, x, y);
        else if (FImage->IsPNG())
            trouve = FImage->DPI_PNG(x, y);
    } catch (const EDravolin&) {
        trouve = false;
    }
    // A resolution of 0 (a few pixels per metre) would divide by zero.
    if (trouve && x > 0 && y > 0) {
        Xdpi = x;
        Ydpi = y;
        LabelR1->setText(QStringLiteral("X") + QStringLiteral(": ") + QString::number(Xdpi) + u' '
                         + QStringLiteral("dpi") + QStringLiteral(", ") + QStringLiteral("Y") + QStringLiteral(": ")
                         + QString::number(Ydpi) + u' ' + QStringLiteral("dpi"));
    } else {
        LabelR1->setText(Tiret);
    }
}

void TDlg129::AfficherApercu()
{
    const TGraphique* g = FImage->Gra();
    // An image that cannot be drawn, including one with a zero dimension, shows the red error
    // panel instead of a preview.
    if (!FImage->FichierValide || !g || g->Vide() || g->Largeur() <= 0 || g->Hauteur() <= 0) {
        ImAp->hide();
        ImAp->clear();
        PanAlerte->show();
        return;
    }
    PanAlerte->hide();
    // A picture larger than the panel is fitted into it keeping its
    // proportions; a smaller one keeps its own size. Both are centred.
    const QRect zone = PanImage->contentsRect();
    const double w = g->Largeur();
    const double h = g->Hauteur();
    int lw = int(w);
    int lh = int(h);
    if (w > zone.width() || h > zone.height()) {
        // For example, a 440 x 330 picture in a 220 x 165 area gets a scale of min(0.5, 0.5) and
        // becomes 220 x 165. A 1000 x 100 picture gets min(0.22, 1.65) and becomes 220 x 22.
        const double echelle = std::min(zone.width() / w, zone.height() / h);
        lw = std::max(1, int(std::lround(w * echelle)));
        lh = std::max(1, int(std::lround(h * echelle)));
    }
    QImage apercu;
    // An SVG is rendered directly at the preview size on a transparent image; a bitmap is reused
    // as is when it already fits, otherwise it is scaled smoothly.
    if (EstSvg()) {
        apercu = QImage(lw, lh, QImage::Format_ARGB32_Premultiplied);
        apercu.fill(Qt::transparent);
        if (QSvgRenderer* svg = g->Svg()) {
            QPainter p(&apercu);
            svg->render(&p, QRectF(0, 0, lw, lh));
        }
    } else if (lw == g->Largeur() && lh == g->Hauteur()) {
        apercu = g->Image();
    } else {
        apercu = g->Image().scaled(lw, lh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    ImAp->setPixmap(QPixmap::fromImage(apercu));
    // Centring offsets: a 220 x 22 preview sits at (165 - 22) / 2 = 71 pixels from the top of the
    // area.
    ImAp->setGeometry(zone.x() + (zone.width() - lw) / 2, zone.y() + (zone.height() - lh) / 2, lw, lh);
    ImAp->show();
}

// --- Advice and size summary ---

void TDlg129::AfficherConseil(const QStringList& lignes, int couleur)
{
    // value() gives an empty string for a missing line, so two lines given clear the third label.
    LabI1->setText(lignes.value(0));
    LabI2->setText(lignes.value(1));
    LabI3->setText(lignes.value(2));
    Fond(PanInfo, couleur);
    PanInfo->show();
}

void TDlg129::AfficherConseilBitmap()
{
    if (FImage->IsBMP())
        AfficherConseil({QStringLiteral("Le format d'image BMP est déconseillé car il est non compressé et donc"),
                         QStringLiteral("tient beaucoup de place en mémoire (ce qui peut ralentir Quarvelis)."),
                         QStringLiteral("Les formats JPG ou PNG sont conseillés.")},
                        CouleurConseilOrange);
    else
        PanInfo->hide();
}

void TDlg129::AfficherConseilReduction()
{
    // L_Origine and H_Origine are set only by ChoisirFichier; while either is zero no reduction
    // advice is shown.
    if (L_Origine == 0 || H_Origine == 0) {
        PanInfo->hide();
        return;
    }
    // Half-typed sizes leave the advice as it was.
    if (!SN1->ValeurValide(false) || !SN2->ValeurValide(false))
        return;
    // The coefficient is the original size over the chosen one: 300 mm shown at 50 mm gives 6.0,
    // above the limit of 3 checked below.
    const double cL = L_Origine / SN1->ValeurR();
    const double cH = H_Origine / SN2->ValeurR();
    const QString ligne = QStringLiteral("Coefficients de réduction: L: ") + QString::number(cL, 'f', 1)
                          + QStringLiteral("   ") + QStringLiteral("H") + QStringLiteral(": ")
                          + QString::number(cH, 'f', 1);
    const QString corrects = QStringLiteral("Coefficients de réduction L et H corrects et conseillés.");
    if (EstSvg())
        AfficherConseil({ligne, corrects, QStringLiteral("( le SVG étant un format vectoriel )")}, CouleurConseilVert);
    else if (cL > 3 || cH > 3)
        AfficherConseil({ligne + QStringLiteral(": ") + QStringLiteral("Un coefficient > 3 est déconseillé."),
                         QStringLiteral("La taille de l'image restant identique en mémoire. Il est préférable"),
                         QStringLiteral(" de réduire l'image avant son utilisation ( Avec Paint par exemple ).")},
                        CouleurConseilOrange);
    else
        AfficherConseil({ligne, corrects, QString()}, CouleurConseilVert);
}

void TDlg129::AfficherTaille()
{
    const auto texte = [](const TSaisieNombre* sn) {
        // A value that is not valid shows exactly as typed, so the summary follows partial input.
        return sn->ValeurValide(false) ? ReelEnTexte(2, sn->ValeurR()) : sn->E->text();
    };
    PanTaille->setText(texte(SN1) + QStringLiteral(" x ") + texte(SN2) + u' ' + QStringLiteral("mm"));
}

// --- Sizes ---

void TDlg129::EcrireTaille(TSaisieNombre* sn, double mm)
{
    // FReaction stays true only for the duration of this write, so the opposite field's handler
    // ignores the change it causes.
    const QScopedValueRollback reaction(FReaction, true);
    // Out-of-range values are written as text rather than through SetValeurR, so the field shows
    // the real figure and later fails validation.
    if (mm >= sn->Min() && mm <= sn->Max())
        sn->SetValeurR(mm);
    else
        sn->E->setText(ReelEnTexte(2, mm));
}

void TDlg129::SN1Change()
{
    if (InitEnCours || FReaction)
        return;
    // With proportions kept, the height follows the width: a Prop_Ori of 2 and a width of 100 mm
    // give a height of 50 mm. A zero ratio leaves the height as it is.
    if (CBProp->isChecked() && FImage->Prop_Ori != 0 && SN1->ValeurValide(false))
        EcrireTaille(SN2, SN1->ValeurR() / FImage->Prop_Ori);
    AfficherConseilReduction();
    AfficherTaille();
}

void TDlg129::SN2Change()
{
    if (InitEnCours || FReaction)
        return;
    if (CBProp->isChecked() && FImage->Prop_Ori != 0 && SN2->ValeurValide(false))
        EcrireTaille(SN1, SN2->ValeurR() * FImage->Prop_Ori);
    AfficherConseilReduction();
    AfficherTaille();
}

void TDlg129::CBPropClick()
{
    // Ticking or unticking the box recomputes the height from the current width.
    SN1Change();
}

// --- Choosing a file ---

void TDlg129::SpeedButton1Click()
{
    // The image's folder, else the document's (a new one has none yet), else
    // the schematics folder.
    const QFileInfo image(Edit1->text());
    // Sch must be set: its file name is read without a check.
    const QFileInfo document(Sch->FileName);
    const QString dossier = DossierInitialDialogue(image.isAbsolute() ? image.path() : QString(),
                                                   DossierInitialDialogue(document.isAbsolute() ? document.path()
                                                                                                : QString(),
                                                                          OptionDossier.DV_RepSch));
    QFileDialog dialogue(this, QString(), dossier, FiltreImages());
    dialogue.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling leaves Edit1 and the loaded image untouched.
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    ChoisirFichier(dialogue.selectedFiles().constFirst());
}

void TDlg129::ChoisirFichier(const QString& AFichier)
{
    Edit1->setText(AFichier);
    FImage->Fichier = AFichier;
    // The copy is loaded and sized before the details are read, because AfficherInfosFichier sets
    // the Xdpi and Ydpi used just below.
    FImage->ChargerFichier(nullptr);
    FImage->InitTaille();
    AfficherInfosFichier();
    AfficherApercu();

    double l = FImage->L / 100.0;
    double h = FImage->H / 100.0;
    const TGraphique* g = FImage->Gra();
    if (Xdpi > 0 && Ydpi > 0 && g) {
        // When a resolution is known it gives the size: 2480 pixels at 300 dpi are 2480 / 300 ×
        // 25.4, about 209.97 mm. Otherwise the size computed by InitTaille is kept.
        l = PixelsEnMm(g->Largeur(), Xdpi);
        h = PixelsEnMm(g->Hauteur(), Ydpi);
    }
    EcrireTaille(SN1, l);
    EcrireTaille(SN2, h);
    SN1->SetValeursHint(true, l, false, 0);
    SN2->SetValeursHint(true, h, false, 0);
    // These become the reference for the reduction coefficients of AfficherConseilReduction.
    L_Origine = l;
    H_Origine = h;
    AfficherConseilBitmap();
    AfficherTaille();
}

// --- OK ---

bool TDlg129::ResolutionAcceptee(int AL, int AH) const
{
    const TGraphique* g = FImage->Gra();
    // An SVG, a file that cannot be read or a zero size has nothing to check, so it is accepted
    // without a question.
    if (EstSvg() || !FImage->FichierValide || !g || g->Vide() || AL <= 0 || AH <= 0)
        return true;
    // 2540 hundredths of a millimetre make one inch. For example, 3000 pixels over 5080 (50.8 mm)
    // give 1500 dpi and trigger the question, while 600 pixels over the same width give exactly
    // 300 dpi and pass.
    const double dpiX = g->Largeur() * 2540.0 / AL;
    const double dpiY = g->Hauteur() * 2540.0 / AH;
    if (dpiX <= 300 && dpiY <= 300)
        return true;
    const QString CR = QStringLiteral("\r");
    const QString texte = QStringLiteral("La résolution de cette image en pixel est trop importante par") + CR
                          + QStringLiteral("rapport aux dimensions souhaitées. Ce qui prend de la place en") + CR
                          + QStringLiteral("mémoire et peut donc poser des problèmes sur des schémas ") + CR
                          + QStringLiteral("complexes, comportant beaucoup d'images et/ou de folios.") + CR + CR
                          + QStringLiteral("Taille en pixels: ") + QString::number(g->Largeur()) + QStringLiteral(" x ")
                          + QString::number(g->Hauteur()) + CR + QStringLiteral("Taille en mm") + QStringLiteral(": ")
                          + ReelEnTexte(2, AL / 100.0) + QStringLiteral(" x ") + ReelEnTexte(2, AH / 100.0) + CR
                          + QStringLiteral("Résolution résultante en dpi") + QStringLiteral(": ") + ReelEnTexte(2, dpiX)
                          + QStringLiteral(" x ") + ReelEnTexte(2, dpiY) + CR + CR
                          + QStringLiteral("Il est donc conseillé de réduire la taille en pixels") + CR
                          + QStringLiteral("de cette image avec un logiciel de dessin, avant son") + CR
                          + QStringLiteral("utilisation dans Dravolin.") + CR + CR + QStringLiteral("Poursuivre  ?");
    return AfficherMessageDlg(texte, mtWarning, mbYesNo) == mrYes;
}

void TDlg129::Aligner()
{
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    // Bounds for the page-edge reference: (400, 400) to the page dimensions plus 400 on each axis.
    TPoint hg(400, 400);
    TPoint bd(AddChk(f->DimPage.X, 400), AddChk(f->DimPage.Y, 400));
    if (RB2->isChecked()) {
        hg = f->PosOrigineCadreHG();
        bd = f->PosOrigineCadreBD();
    } else if (RB3->isChecked()) {
        hg = f->PosMargeHG();
        bd = f->PosMargeBD();
    }
    // The difference is taken in 64 bits, so large coordinates cannot overflow. For example,
    // bounds of 400 and 21400 with a width of 5000 give 400 + (21400 - 400 - 5000) / 2 = 8400.
    const auto centre = [](int debut, int fin, int taille) { return int(debut + (int64_t(fin) - debut - taille) / 2); };
    // In this order, so that a later box wins.
    if (CBHg->isChecked())
        Lo->Pos.X = hg.X;
    if (CBHc->isChecked())
        Lo->Pos.X = centre(hg.X, bd.X, Lo->L);
    if (CBHd->isChecked())
        Lo->Pos.X = SubChk(bd.X, Lo->L);
    if (CBVh->isChecked())
        Lo->Pos.Y = hg.Y;
    if (CBVc->isChecked())
        Lo->Pos.Y = centre(hg.Y, bd.Y, Lo->H);
    if (CBVb->isChecked())
        Lo->Pos.Y = SubChk(bd.Y, Lo->H);
}

void TDlg129::DeplacerCartouche()
{
    // Only an existing image moves, and only when the box is ticked; a new image is never moved
    // here.
    if (!CBCartouche->isChecked() || (ActionMode != aModifier && ActionMode != aModifierCartouche))
        return;
    TFolio* f = Sch->FolioActif();
    if (!f)
        return;
    // Editing an ordinary image moves it from the document's list into the active sheet's
    // cartouche list; editing a cartouche image moves it back.
    TListLogoDV& source = ActionMode == aModifier ? static_cast<TListLogoDV&>(Sch->ListLo) : f->LCartoucheLog;
    TListLogoDV& cible = ActionMode == aModifier ? static_cast<TListLogoDV&>(f->LCartoucheLog) : Sch->ListLo;
    // The owning lists hand the image over: it leaves one and joins the
    // other, never in both nor freed.
    if (source.Remove(Lo) < 0)
        return;
    // The image takes the active sheet as its folio before it joins the target list.
    Lo->Folio = Sch->Dive.FActif;
    cible.Add(Lo);
}

void TDlg129::OKClick()
{
    const QString fichier = Edit1->text();
    if (fichier.isEmpty()) {
        AfficherMessageDlg(QStringLiteral("Il faut sélectionner un fichier"), mtWarning, mbOK);
        return;
    }
    // A missing file keeps the dialog open.
    if (!FichierExiste(fichier))
        return;
    if (!SN1->ValeurValide(true) || !SN2->ValeurValide(true))
        return;
    // The millimetres are converted to the hundredths the image stores: 12.34 mm becomes 1234.
    const int l = Round(SN1->ValeurR() * 100);
    const int h = Round(SN2->ValeurR() * 100);
    // Asked before anything changes: "No" leaves the dialog open on an image
    // and a document as they were.
    if (!ResolutionAcceptee(l, h))
        return;

    // The save hook runs only when an existing image is edited, and before Lo is changed.
    if (ActionMode != aPlacer && Sauver)
        Sauver(windowTitle());
    Lo->Fichier = fichier;
    Lo->L = l;
    Lo->H = h;
    Lo->Prop_Garder = CBProp->isChecked();
    // The picture the dialog holds stays shared through the reload: the
    // file chosen, or an unchanged one, is not decoded again.
    Lo->ChargerFichier(nullptr);
    // For an SVG the proportion flag is set again after the load, so the value kept is the box's
    // state whatever the load left.
    if (Lo->IsSVG())
        Lo->Prop_Garder = CBProp->isChecked();
    // Alignment uses the new L and H just written, so the centre and right or bottom positions
    // match the new size.
    Aligner();
    DeplacerCartouche();
    // The box's state is recorded in every mode, including for a new image, which
    // DeplacerCartouche does not move.
    PlacerDansCartouche = CBCartouche->isChecked();
    accept();
}
