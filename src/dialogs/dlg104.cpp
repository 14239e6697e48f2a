/*
 * Page setup for sheets: paper format, orientation, margins, frame model and the sheets to change.
 * All edits go into FFolioAct, a working copy of the active sheet, and the document is changed
 * only on OK. Each control handler reads the form into FFolioAct through LireEtVerifier(false).
 * DessinerApercu then rebuilds a one-sheet preview schema from the active sheet with those
 * settings and draws it. Dlg124, opened by "Personnaliser...", works on FFolioAct through its F
 * pointer. FormShow must fill FFolioAct before anything reads it; InitEnCours holds back drawing
 * while it does. OK checks the entries and the connected printer, takes the snapshot and copies
 * FFolioAct onto the chosen sheets.
 */
#include "dialogs/dlg104.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg124.h"
#include "dialogs/formedocument.h"
#include "dialogs/imprimante.h"
#include "foundation/dossiers.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Line break used in the message boxes.
const QChar CR(u'\r');
// Fixed size of the preview image and of the label that replaces it.
constexpr int LargeurApercu = 300;
constexpr int HauteurApercu = 300;

// Sheet dimensions and margins are held in hundredths of a millimetre. This turns 1250 into
// "12.50".
QString Mm2(int centiemes)
{
    return QString::number(centiemes / 100.0, 'f', 2);
}

// Whole millimetres from 1 to 5000, the same range ButtonClick keeps to.
TSaisieNombre* SaisieDimension(const QString& nom, const QString& texte)
{
    auto* s = Nomme<TSaisieNombre>(nom);
    s->SetMode(mLongint);
    s->SetMin(1);
    s->SetMax(5000);
    s->SetVInc(1);
    s->SetTexte1(texte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetSizeText(60);
    return s;
}

// Millimetres with two decimals, from 0 to 500, with 5 mm offered as the default.
TSaisieNombre* SaisieMarge(const QString& nom, const QString& texte)
{
    auto* s = Nomme<TSaisieNombre>(nom);
    s->SetMode(mReal);
    s->SetNbDecimale(2);
    s->SetMin(0);
    s->SetMax(500);
    s->SetVInc(1);
    s->SetTexte1(texte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetSizeText(60);
    TSNHint h;
    h.Valeur = 5;
    h.Visible = true;
    s->SetValeurParDefaut(h);
    return s;
}

/// The picture of a title-block model: the page, and the frame bands the
/// model draws.
QIcon ImageModele(int modele)
{
    // A 52 by 74 pixel page, the same as the list's icon size.
    QImage im(52, 74, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 51, 73);
    // Model 1 adds a frame 4 pixels in, and models 2 and up add one 8 pixels in. Model 4 adds a
    // grey block in the lower right.
    if (modele >= 1)
        p.drawRect(4, 4, 43, 65);
    if (modele >= 2) {
        p.drawRect(8, 8, 35, 57);
        if (modele == 2) {
            p.drawRect(4, 4, 43, 65);
        }
    }
    if (modele == 4)
        p.fillRect(24, 52, 19, 13, QColor(0xC0, 0xC0, 0xC0));
    return QIcon(QPixmap::fromImage(im));
}

}  // namespace

TDlg104::TDlg104(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg104"));
    setWindowTitle(QStringLiteral("Mise en page"));

    // Format
    auto* pageFormat = Nomme<QWidget>(QStringLiteral("TSFormat"));
    RBA4 = Bouton<QRadioButton>(QStringLiteral("RBA4"), QStringLiteral("A4 ( 210 x 297 mm )"));
    RBA3 = Bouton<QRadioButton>(QStringLiteral("RBA3"), QStringLiteral("A3 ( 297 x 420 mm )"));
    RBA2 = Bouton<QRadioButton>(QStringLiteral("RBA2"), QStringLiteral("A2 ( 420 x 594 mm )"));
    RBA1 = Bouton<QRadioButton>(QStringLiteral("RBA1"), QStringLiteral("A1 ( 594 x 840 mm )"));
    RBA0 = Bouton<QRadioButton>(QStringLiteral("RBA0"), QStringLiteral("A0 ( 840 x 1188 mm )"));
    RBUSLet = Bouton<QRadioButton>(QStringLiteral("RBUSLet"), QStringLiteral("Lettre US ( 216.9 x 279.4 mm )"));
    RBUSLeg = Bouton<QRadioButton>(QStringLiteral("RBUSLeg"), QStringLiteral("Legal US ( 215.9 x 355.6 mm )"));
    RBUSEx = Bouton<QRadioButton>(QStringLiteral("RBUSEx"), QStringLiteral("Exécutif ( US 184.2 x 266.7 mm )"));
    RBp = Bouton<QRadioButton>(QStringLiteral("RBp"), QStringLiteral("Taille personnelle:"));
    SN1 = SaisieDimension(QStringLiteral("SN1"), QStringLiteral("Largeur"));
    SN2 = SaisieDimension(QStringLiteral("SN2"), QStringLiteral("Hauteur"));
    Button1 = Bouton(QStringLiteral("Button1"), QStringLiteral("/ 2"));
    Button2 = Bouton(QStringLiteral("Button2"), QStringLiteral("x 2"));
    Button3 = Bouton(QStringLiteral("Button3"), QStringLiteral("/ 2"));
    Button4 = Bouton(QStringLiteral("Button4"), QStringLiteral("x 2"));
    {
        auto* groupe = new QButtonGroup(pageFormat);
        auto* g = new QGridLayout(pageFormat);
        int ligne = 0;
        for (QRadioButton* b : {RBA4, RBA3, RBA2, RBA1, RBA0, RBUSLet, RBUSLeg, RBUSEx, RBp}) {
            groupe->addButton(b);
            g->addWidget(b, ligne++, 0, 1, 3);
        }
        g->addWidget(SN1, ligne, 0);
        g->addWidget(Button1, ligne, 1);
        g->addWidget(Button2, ligne++, 2);
        g->addWidget(SN2, ligne, 0);
        g->addWidget(Button3, ligne, 1);
        g->addWidget(Button4, ligne++, 2);
        g->setRowStretch(ligne, 1);
        for (QPushButton* b : {Button1, Button2, Button3, Button4})
            b->setFixedWidth(40);
    }

    // Orientation
    auto* pageOrientation = Nomme<QWidget>(QStringLiteral("TSOrientation"));
    RB4 = Bouton<QRadioButton>(QStringLiteral("RB4"), QStringLiteral("Portrait"));
    RB5 = Bouton<QRadioButton>(QStringLiteral("RB5"), QStringLiteral("Paysage"));
    Shape1 = Nomme<QFrame>(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setAutoFillBackground(true);
    Shape1->setFixedSize(149, 213);
    Shape1->installEventFilter(this);
    {
        QPalette p = Shape1->palette();
        p.setColor(QPalette::Window, Qt::white);
        Shape1->setPalette(p);
    }
    LabOr = Etiquette(QStringLiteral("LabOr"), QStringLiteral("Portrait"), Shape1);
    LabOr->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(Shape1))->addWidget(LabOr);
    {
        auto* groupe = new QButtonGroup(pageOrientation);
        groupe->addButton(RB4);
        groupe->addButton(RB5);
        auto* l = new QHBoxLayout(pageOrientation);
        auto* radios = new QVBoxLayout;
        radios->addWidget(RB4);
        radios->addWidget(RB5);
        radios->addStretch(1);
        l->addLayout(radios);
        l->addWidget(Shape1, 0, Qt::AlignTop);
        l->addStretch(1);
    }

    // Margins
    auto* pageMarges = Nomme<QWidget>(QStringLiteral("TSMarges"));
    SN3 = SaisieMarge(QStringLiteral("SN3"), QStringLiteral("Haute"));
    SN4 = SaisieMarge(QStringLiteral("SN4"), QStringLiteral("Basse"));
    SN5 = SaisieMarge(QStringLiteral("SN5"), QStringLiteral("Droite"));
    SN6 = SaisieMarge(QStringLiteral("SN6"), QStringLiteral("Gauche"));
    CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Adapter à l'imprimante actuellement connectée"));
    LabMH = Etiquette(QStringLiteral("LabMH"), QString());
    LabMB = Etiquette(QStringLiteral("LabMB"), QString());
    LabMD = Etiquette(QStringLiteral("LabMD"), QString());
    LabMG = Etiquette(QStringLiteral("LabMG"), QString());
    BtnInfo = Bouton(QStringLiteral("BtnInfo"), QStringLiteral("Informations"));
    CBMarge = Bouton<QCheckBox>(QStringLiteral("CBMarge"), QStringLiteral("Afficher les marges"));
    CBMarge->setChecked(true);
    {
        auto* l = new QVBoxLayout(pageMarges);
        auto* g = new QGridLayout;
        g->addWidget(SN3, 0, 0);
        g->addWidget(SN4, 0, 1);
        g->addWidget(SN5, 1, 1);
        g->addWidget(SN6, 1, 0);
        l->addLayout(g);
        l->addWidget(CB1);
        auto* imprimante = Nomme<QGroupBox>(QStringLiteral("GBImprimante"), QStringLiteral("Marges de l'imprimante"));
        auto* li = new QVBoxLayout(imprimante);
        for (QLabel* e : {LabMH, LabMB, LabMD, LabMG})
            li->addWidget(e);
        li->addWidget(BtnInfo, 0, Qt::AlignRight);
        l->addWidget(imprimante);
        l->addWidget(CBMarge);
        l->addStretch(1);
    }

    // Model
    auto* pageModele = Nomme<QWidget>(QStringLiteral("TSModele"));
    LV1 = Nomme<QListWidget>(QStringLiteral("LV1"));
    LV1->setViewMode(QListView::IconMode);
    LV1->setIconSize(QSize(52, 74));
    LV1->setMovement(QListView::Static);
    LV1->setFixedHeight(120);
    // The row number is the model number that FormShow and LireEtVerifier store in Modele, so the
    // rows must stay in this order.
    for (int i = 0; i < 5; ++i)
        LV1->addItem(new QListWidgetItem(ImageModele(i), QStringLiteral("Modèle ") + QString::number(i)));
    Label2 = Etiquette(QStringLiteral("Label2"), QString());
    CBPerso = Bouton<QCheckBox>(QStringLiteral("CBPerso"), QStringLiteral("Modèle personnalisé"));
    BtnPerso = Bouton(QStringLiteral("BtnPerso"), QStringLiteral("Personnaliser..."));
    {
        auto* l = new QVBoxLayout(pageModele);
        l->addWidget(LV1);
        auto* actuel = new QHBoxLayout;
        actuel->addWidget(Etiquette(QStringLiteral("Label1"), QStringLiteral("Actuellement:")));
        actuel->addWidget(Label2, 1);
        l->addLayout(actuel);
        auto* perso = new QHBoxLayout;
        perso->addWidget(CBPerso);
        perso->addWidget(BtnPerso);
        perso->addStretch(1);
        l->addLayout(perso);
        l->addStretch(1);
    }

    // Sheets
    auto* pageFeuille = Nomme<QWidget>(QStringLiteral("TSFeuille"));
    Feuilles = new TChoixFeuilles(pageFeuille, QStringLiteral("La feuille actuellement visible"),
                                  QStringLiteral("Toutes les feuilles"), QStringLiteral("Certaines feuilles"));
    CBCart = Bouton<QCheckBox>(QStringLiteral("CBCart"), QStringLiteral("Effacer le cartouche déjà existant"));
    {
        auto* l = new QVBoxLayout(pageFeuille);
        l->addWidget(Feuilles);
        l->addWidget(CBCart);
        l->addStretch(1);
    }

    TV = Nomme<QTreeWidget>(QStringLiteral("TV"));
    TV->setFixedWidth(130);
    PC = Nomme<VIzoZuviVorivod>(QStringLiteral("PC"));
    PC->addTab(pageFormat, QStringLiteral("Format"));
    PC->addTab(pageOrientation, QStringLiteral("Orientation"));
    PC->addTab(pageMarges, QStringLiteral("Marges"));
    PC->addTab(pageModele, QStringLiteral("Modèle"));
    PC->addTab(pageFeuille, QStringLiteral("Feuille concernée"));

    // Beside: the preview and the format summary.
    auto* cote = Nomme<QWidget>(QStringLiteral("PanApercu"));
    ImAp = Nomme<QLabel>(QStringLiteral("ImAp"));
    ImAp->setFixedSize(LargeurApercu, HauteurApercu);
    LabIm1 = Etiquette(QStringLiteral("LabIm1"), QString());
    LabIm1->setFixedSize(LargeurApercu, HauteurApercu);
    LabIm1->setAlignment(Qt::AlignCenter);
    LabIm1->setWordWrap(true);
    {
        QFont f = LabIm1->font();
        f.setBold(true);
        f.setPointSize(12);
        LabIm1->setFont(f);
    }
    LabIm1->hide();
    PanInfo = Etiquette(QStringLiteral("PanInfo"), QString());
    PanInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanInfo->setWordWrap(true);
    Label5 = Etiquette(QStringLiteral("Label5"), QString());
    {
        auto* l = new QVBoxLayout(cote);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(ImAp);
        l->addWidget(LabIm1);
        l->addWidget(PanInfo);
        l->addWidget(Label5);
        l->addStretch(1);
    }
    auto* pages = Nomme<QWidget>(QStringLiteral("PanPages"));
    {
        auto* l = new QHBoxLayout(pages);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PC, 1);
        l->addWidget(cote);
    }
    // The tree TV is placed beside the pages and serves as a second way to move between the tabs.
    // FormShow links it to PC.
    const TBoutonsForme b = DisposerForme(this, TV, pages, QStringLiteral("DlgMiseEnPage"));
    BitBtn1 = b.OK;
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    b.Annuler->setObjectName(QStringLiteral("BitBtn2"));
    b.Aide->setObjectName(QStringLiteral("BitBtn3"));
    resize(820, 460);

    // The dialog and the working copy live for as long as this dialog does. Dlg124 keeps a raw
    // pointer to FFolioAct, so the copy must outlive its use.
    Dlg124 = new TDlg124(this);
    FFolioAct = std::make_unique<TFolio>(QString(), QString(), 0, 0);
    Dlg124->F = FFolioAct.get();
    // A private one-sheet schema for the preview. DessinerApercu replaces its sheet 0 on every
    // redraw.
    SchApercuDirect = std::make_unique<TSchema>();
    SchApercuDirect->ListFo.Add(new TFolio(QString(), QStringLiteral("01"), 0, 0));

    const auto redessiner = Garde([this] { DessinerApercu(); });
    // A new format is written to FFolioAct at once, because AfficherDimension and AfficherInfo
    // read from FFolioAct and from the buttons.
    const auto format = Garde([this] {
        FFolioAct->DimFormat = TDimFormat(FormatChoisi());
        AfficherDimension();
        AfficherInfo();
        DessinerApercu();
    });
    for (QRadioButton* r : {RBA4, RBA3, RBA2, RBA1, RBA0, RBUSLet, RBUSLeg, RBUSEx, RBp})
        connect(r, &QRadioButton::clicked, this, format);
    connect(RB4, &QRadioButton::clicked, this, Garde([this] { ChangerOrientation(false); }));
    connect(RB5, &QRadioButton::clicked, this, Garde([this] { ChangerOrientation(true); }));
    connect(Button1, &QPushButton::clicked, this, Garde([this] { ButtonClick(1); }));
    connect(Button2, &QPushButton::clicked, this, Garde([this] { ButtonClick(2); }));
    connect(Button3, &QPushButton::clicked, this, Garde([this] { ButtonClick(3); }));
    connect(Button4, &QPushButton::clicked, this, Garde([this] { ButtonClick(4); }));
    for (TSaisieNombre* s : {SN1, SN2, SN3, SN4, SN5, SN6})
        connect(s, &TSaisieNombre::OnChange, this, redessiner);
    connect(CBMarge, &QCheckBox::clicked, this, redessiner);
    connect(CBCart, &QCheckBox::clicked, this, redessiner);
    connect(CB1, &QCheckBox::clicked, this, Garde([this] { CB1Click(); }));
    connect(BtnPerso, &QPushButton::clicked, this, Garde([this] {
                // The custom model is edited in FFolioAct itself, so the preview can pick it up
                // straight away.
                ExecuterModal(*Dlg124);
                DessinerApercu();
            }));
    connect(LV1, &QListWidget::itemClicked, this, Garde([this] { LV1Click(); }));
    // Unchecking returns the caption to the list's current row. If no row is selected, that is -1.
    connect(CBPerso, &QCheckBox::clicked, this, Garde([this] {
                BtnPerso->setEnabled(CBPerso->isChecked());
                Label2->setText(CBPerso->isChecked() ? QStringLiteral("Modèle personnalisé")
                                                     : QStringLiteral("Modèle ") + QString::number(LV1->currentRow()));
                DessinerApercu();
            }));
    connect(BtnInfo, &QPushButton::clicked, this, Garde([this] { AfficherDescriptionImprimante(RB5->isChecked()); }));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
}

TDlg104::~TDlg104()
{
    // Only the margin display choice is kept between runs.
    SauverCaseACocherIni(this, NomFichierIni(4), CBMarge);
    LibererRecordListSch(RLS);
}

void TDlg104::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show asked for by the program reloads from the active sheet. A show from the window
    // system keeps the user's edits.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
}

bool TDlg104::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == Shape1 && e->type() == QEvent::MouseButtonPress) {
        ExecuterGarde([this] {
            // A click on the page shape swaps the orientation: a portrait page turns landscape,
            // and a landscape page turns back.
            const bool paysage = !RB5->isChecked();
            ForcerCoche(paysage ? RB5 : RB4, true);
            ChangerOrientation(paysage);
        });
        // The press is consumed, so the shape and its label do nothing else with it.
        return true;
    }
    return QDialog::eventFilter(objet, e);
}

int TDlg104::FormatChoisi() const
{
    // The order of this table matches the array in CocherFormat. If no button is checked, the
    // result is A4.
    const std::pair<QRadioButton*, TDimFormat> formats[] = {{RBA4, ftA4},          {RBA3, ftA3},
                                                            {RBp, ftPerso},        {RBA2, ftA2},
                                                            {RBA1, ftA1},          {RBA0, ftA0},
                                                            {RBUSLet, ftUSlettre}, {RBUSLeg, ftUSlegal},
                                                            {RBUSEx, ftUSExecutif}};
    for (const auto& [r, f] : formats)
        if (r->isChecked())
            return f;
    return ftA4;
}

void TDlg104::CocherFormat(int format)
{
    QRadioButton* const radios[] = {RBA4, RBA3, RBp, RBA2, RBA1, RBA0, RBUSLet, RBUSLeg, RBUSEx};
    // The format value is used as an index into the same order as FormatChoisi. A value outside 0
    // to 8 checks A4.
    ForcerCoche(format >= 0 && format < 9 ? radios[format] : RBA4, true);
}

void TDlg104::FormShow()
{
    InitEnCours = true;
    // Without an active sheet the form stays unfilled. InitEnCours then remains set, so no preview
    // is drawn.
    if (!Sch || !Sch->FolioActif())
        return;
    // The working copy starts as the active sheet. Everything below reads from it, not from the
    // document.
    FFolioAct->Assign(*Sch->FolioActif());
    Dlg124->F = FFolioAct.get();
    QString titre = QStringLiteral("Mise en page") + QStringLiteral(" ") + QStringLiteral("( ")
                    + QStringLiteral("Feuille visible") + QStringLiteral(": ") + Sch->TexteFolioVisible(0)
                    + QStringLiteral(" )");
    // When no printer is active, fitting margins to it is disabled, and the printer label's text
    // is added to the caption.
    if (!AfficherImprimanteActive(Label5)) {
        CB1->setEnabled(false);
        titre += Label5->text();
    }
    setWindowTitle(titre);
    CocherFormat(FFolioAct->DimFormat);
    ForcerCoche(FFolioAct->Orientation == poLandscape ? RB5 : RB4, true);
    ChangerOrientation(FFolioAct->Orientation == poLandscape);
    AfficherDimension();
    SN3->SetValeurR(FFolioAct->MargeH / 100.0);
    SN4->SetValeurR(FFolioAct->MargeB / 100.0);
    SN5->SetValeurR(FFolioAct->MargeD / 100.0);
    SN6->SetValeurR(FFolioAct->MargeG / 100.0);
    // The margin display choice saved by the destructor; it is checked when nothing is saved.
    LireCaseACocherIni(this, NomFichierIni(4), CBMarge, true);
    int h = 0, bas = 0, d = 0, g = 0;
    // Printer margins are in hundredths of a millimetre, shown through Mm2. On failure only the
    // first label stays visible, showing the error.
    if (LireMargesImprimante(h, bas, d, g, false)) {
        LabMH->setText(QStringLiteral("Marge haute: ") + Mm2(h) + QStringLiteral(" mm"));
        LabMB->setText(QStringLiteral("Marge basse: ") + Mm2(bas) + QStringLiteral(" mm"));
        LabMD->setText(QStringLiteral("Marge droite: ") + Mm2(d) + QStringLiteral(" mm"));
        LabMG->setText(QStringLiteral("Marge gauche: ") + Mm2(g) + QStringLiteral(" mm"));
    } else {
        LabMH->setText(QStringLiteral("Erreur lors de la lecture des marges"));
        for (QLabel* e : {LabMB, LabMD, LabMG})
            e->hide();
    }
    CBPerso->setChecked(FFolioAct->ModelePerso);
    BtnPerso->setEnabled(FFolioAct->ModelePerso);
    // The list row is set only for a built-in model in range. A custom model keeps the list's
    // current row.
    if (!FFolioAct->ModelePerso && FFolioAct->Modele >= 0 && FFolioAct->Modele < LV1->count())
        LV1->setCurrentRow(FFolioAct->Modele);
    Label2->setText(FFolioAct->ModelePerso ? QStringLiteral("Modèle personnalisé")
                                           : QStringLiteral("Modèle ") + QString::number(FFolioAct->Modele));
    // The sheet choice starts from the active sheet.
    InitSetFolio(Sch->Dive.FActif, Feuilles->SetFolio);
    Feuilles->Preparer(*Sch);
    AfficherInfo();
    PC->AvecTreeView(TV);
    // InitEnCours is cleared before the one real draw, which the setters above could not trigger.
    InitEnCours = false;
    DessinerApercu();
}

void TDlg104::AfficherDimension()
{
    const bool perso = RBp->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{SN1, SN2, Button1, Button2, Button3, Button4})
        w->setEnabled(perso);
    // Change notifications are switched off while values are written here, so filling SN1 and SN2
    // does not redraw in the middle. Both are then restored to SN1's earlier setting.
    const bool rappel = std::exchange(SN1->OnChangeActif, false);
    SN2->OnChangeActif = false;
    if (perso) {
        // A custom format shows the stored page size, divided down from hundredths to millimetres.
        SN1->SetValeurI(FFolioAct->DimPage.X / 100);
        SN2->SetValeurI(FFolioAct->DimPage.Y / 100);
    } else {
        const TPoint d = DimensionFormat(TDimFormat(FormatChoisi()));
        const bool portrait = RB4->isChecked();
        // A fixed format takes the table's size, with width and height swapped in landscape.
        SN1->SetValeurI((portrait ? d.X : d.Y) / 100);
        SN2->SetValeurI((portrait ? d.Y : d.X) / 100);
    }
    SN1->OnChangeActif = rappel;
    SN2->OnChangeActif = rappel;
}

void TDlg104::AfficherInfo()
{
    const TDimFormat f = TDimFormat(FormatChoisi());
    QString t = TexteFormatPage(f) + QStringLiteral(" ")
                + TexteOrientation(RB5->isChecked() ? poLandscape : poPortrait);
    // Only a custom size is spelled out, from the working copy in millimetres, such as "( 300.00 x
    // 200.00 mm )".
    if (f == ftPerso)
        t += QStringLiteral(" ( ") + Mm2(FFolioAct->DimPage.X) + QStringLiteral(" x ") + Mm2(FFolioAct->DimPage.Y)
             + QStringLiteral(" mm )");
    PanInfo->setText(t);
}

void TDlg104::ButtonClick(int tag)
{
    // Tags 1 and 2 act on the width, 3 and 4 on the height. Odd tags halve and even tags double.
    TSaisieNombre* s = tag <= 2 ? SN1 : SN2;
    const long long v = s->ValeurI();
    // Halving uses integer division: 297 becomes 148.
    const long long r = tag % 2 == 1 ? v / 2 : v * 2;
    // Beyond the entry's limits the value stays.
    if (r >= 1 && r <= 5000)
        s->SetValeurI(r);
}

void TDlg104::ChangerOrientation(bool paysage)
{
    // The shape keeps the same two sides and swaps them for landscape.
    Shape1->setFixedSize(paysage ? QSize(213, 149) : QSize(149, 213));
    LabOr->setText(paysage ? QStringLiteral("Paysage") : QStringLiteral("Portrait"));
    AfficherDimension();
    AfficherInfo();
    DessinerApercu();
}

void TDlg104::LV1Click()
{
    // This is only a warning. The caption and preview still follow the clicked row, and the
    // checked custom box keeps its effect.
    if (CBPerso->isChecked())
        AfficherMessageDlg(QStringLiteral("Pour utiliser un modèle prédéfini,") + CR
                               + QStringLiteral("il ne faut pas utiliser un modèle personnalisé."),
                           mtWarning, mbOK, 0);
    Label2->setText(QStringLiteral("Modèle ") + QString::number(LV1->currentRow()));
    DessinerApercu();
}

void TDlg104::CB1Click()
{
    if (CB1->isChecked()) {
        int h = 0, b = 0, d = 0, g = 0;
        // The read result is not checked. On failure, the margins get whatever the call leaves in
        // the zeroed variables.
        LireMargesImprimante(h, b, d, g, false);
        SN3->SetValeurR(h / 100.0);
        SN4->SetValeurR(b / 100.0);
        SN5->SetValeurR(d / 100.0);
        SN6->SetValeurR(g / 100.0);
    }
    // While the box is checked, the margins are locked to the printer's values.
    for (TSaisieNombre* s : {SN3, SN4, SN5, SN6})
        s->setEnabled(!CB1->isChecked());
    DessinerApercu();
}

bool TDlg104::LireEtVerifier(bool ADemander)
{
    // All form values are written into the working copy first, whether or not the check passes.
    // The preview relies on this and ignores the result.
    TFolio& f = *FFolioAct;
    f.DimFormat = TDimFormat(FormatChoisi());
    f.DimPage.X = SN1->ValeurI() * 100;
    f.DimPage.Y = SN2->ValeurI() * 100;
    f.Orientation = RB5->isChecked() ? poLandscape : poPortrait;
    // Millimetres with decimals become rounded hundredths: 5.256 mm gives 526.
    f.MargeH = int(std::lrint(SN3->ValeurR() * 100));
    f.MargeB = int(std::lrint(SN4->ValeurR() * 100));
    f.MargeD = int(std::lrint(SN5->ValeurR() * 100));
    f.MargeG = int(std::lrint(SN6->ValeurR() * 100));
    f.ModelePerso = CBPerso->isChecked();
    // Without a selected row, the stored model number stays.
    if (LV1->currentRow() >= 0)
        f.Modele = LV1->currentRow();
    // With no printer connected, nothing can be compared, so the check passes.
    if (AucuneImprimanteConnectee())
        return true;
    int px = 0, py = 0;
    LireTaillePapier(px, py, f.Orientation == poLandscape);
    // The page is too large only when it exceeds the paper by more than 100 units, 1 mm, on either
    // side.
    const bool papier = px + 100 < f.DimPage.X || py + 100 < f.DimPage.Y;
    int h = 0, b = 0, d = 0, g = 0;
    LireMargesImprimante(h, b, d, g, false);
    QString liste;
    // Each margin smaller than the printer's own is added to the list. Haute and Gauche give "
    // Haute Gauche".
    if (f.MargeH < h)
        liste += QStringLiteral(" Haute");
    if (f.MargeB < b)
        liste += QStringLiteral(" ") + QStringLiteral("Basse");
    if (f.MargeD < d)
        liste += QStringLiteral(" ") + QStringLiteral("Droite");
    if (f.MargeG < g)
        liste += QStringLiteral(" ") + QStringLiteral("Gauche");
    if (liste.isEmpty() && !papier)
        return true;
    const QString grande = QStringLiteral("L'imprimante connectée ne peut imprimer une page aussi grande");
    QString message;
    if (!liste.isEmpty()) {
        message = QStringLiteral("Marge(s) ( ") + liste + QStringLiteral(" )") + QStringLiteral(" ")
                  + QStringLiteral("trop petite(s)") + CR
                  + QStringLiteral("( Par comparaison à l'imprimante connectée )");
        if (papier)
            message += QString(CR) + CR + QStringLiteral("et") + CR + CR + grande + QStringLiteral(".");
    } else {
        message = grande + QStringLiteral(".");
    }
    message += QStringLiteral("\r\rPoursuivre  ?");
    // A silent call always passes once the working copy is filled. Only OK asks the question.
    if (!ADemander)
        return true;
    return AfficherMessageDlg(message, mtWarning, mbYesNo, 0) == mrYes;
}

void TDlg104::DessinerApercu()
{
    if (InitEnCours || !Sch || !Sch->FolioActif())
        return;
    // An invalid entry replaces the preview with a message instead of drawing from bad values.
    for (const TSaisieNombre* s : {SN1, SN2, SN3, SN4, SN5, SN6})
        if (!s->ValeurValide(false)) {
            ImAp->hide();
            LabIm1->setText(QStringLiteral("Aperçu de la feuille impossible"));
            LabIm1->show();
            return;
        }
    LireEtVerifier(false);
    TFolio* visible = Sch->FolioActif();
    // The preview sheet is rebuilt from the active sheet's content each time, then given the
    // edited layout.
    SchApercuDirect->EffacerUnFolio(0);
    SchApercuDirect->DupliquerUnFolio(*Sch, Sch->Dive.FActif, 0, nullptr);
    TFolio* f = SchApercuDirect->GetFolio(0);
    f->Assign(*FFolioAct);
    // As the only sheet of the preview schema, it gets order 0.
    f->SetOrdre(0);
    f->CalculerCadreRepere();
    // The title block is cleared and then copied back from the visible sheet, unless erasing is
    // requested. The preview thus matches what Appliquer does with CBCart.
    f->EffacerCartouche();
    if (CBMarge->isChecked())
        f->VisualiserMarge();
    if (!CBCart->isChecked())
        f->CopierCartouche_Un(*visible, 0);
    SchApercuDirect->CalculerDimFolio();
    if (AucuneImprimanteConnectee()) {
        ImAp->hide();
        LabIm1->setText(QStringLiteral("Aucune imprimante connectée"));
        LabIm1->show();
        return;
    }
    LabIm1->hide();
    // The options are reset on each draw, with title block and frame always shown.
    InitOptionApercuFolio(OAF);
    OAF.Cartouche = true;
    OAF.CadreRepere = true;
    FImage = QImage(LargeurApercu, HauteurApercu, QImage::Format_RGB32);
    FImage.fill(Qt::white);
    DessinerApercuFolio(*SchApercuDirect, RLS, OAF, 0, FImage);
    ImAp->setPixmap(QPixmap::fromImage(FImage));
    ImAp->show();
}

void TDlg104::OKClick()
{
    for (const TSaisieNombre* s : {SN1, SN2, SN3, SN4, SN5, SN6})
        if (!s->ValeurValide(true))
            return;
    // Either an invalid entry or a No to the printer question keeps the dialog open, with no
    // snapshot taken.
    if (!LireEtVerifier(true))
        return;
    // The snapshot is taken before any sheet changes, so one undo restores every sheet Appliquer
    // touches.
    if (SauverSchema)
        SauverSchema(windowTitle());
    Appliquer();
    accept();
}

void TDlg104::Appliquer()
{
    if (!Sch)
        return;
    // Assign overwrites the whole sheet from the working copy, name included. A sheet other than
    // the active one gets its own name back afterwards.
    const auto appliquer = [this](TFolio& f, bool garderNom) {
        const QString nom = f.Nom;
        f.Assign(*FFolioAct);
        if (garderNom)
            f.Nom = nom;
        f.CalculerCadreRepere();
        if (CBCart->isChecked())
            f.EffacerCartouche();
    };
    if (Feuilles->RB100->isChecked()) {
        // The active sheet was the source of FFolioAct, so it takes the copy as it stands.
        if (TFolio* f = Sch->FolioActif())
            appliquer(*f, false);
    } else {
        const TSetFolio set = Feuilles->Choisies();
        // Sheet indices are tried up to FolioMaxParcouru. An index in the set with no sheet is
        // skipped.
        for (int i = 0; i <= FolioMaxParcouru; ++i)
            if (FolioDansSet(i, set))
                if (TFolio* f = Sch->GetFolio(i))
                    appliquer(*f, true);
    }
    // Order and document size are recomputed once, after all sheets are changed.
    Sch->ListFo.InitOrdreFolio();
    Sch->CalculerDimFolio();
}
