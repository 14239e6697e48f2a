/*
 * Builds the shared new-sheet dialog. Its left column offers three exclusive choices: a blank page
 * with orientation and format, a copy of parts of the visible sheet, or one sheet of a template
 * chosen from a folder list. Each click on a choice re-enables controls through
 * AppliquerActivation and redraws through DessinerApercu, which sends the work to one of three
 * preview drawers and then updates the sheet counter. The parsed template is cached by path, so
 * moving through its sheets with SB1 and SB2 does not reread the file. On OK, LireEtVerifier
 * checks the controls, takes the opener's snapshot and fills the option structure; TDlg112 adds
 * the visible-sheet and last-sheets labels and does its filling on the first non-spontaneous show.
 */
#include "dialogs/dlg112.h"

#include "dialogs/imprimante.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/gardeslot.h"
#include "model/folio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Side in pixels of the square preview area. The frame around it is 2 larger, for a 1-pixel border
// on each side, and the longer side of the blank-page outline equals it.
constexpr int CotePanneau = 320;

// For example, 21000 gives "210.00", and the pattern strips ".00" to leave "210"; 21590 gives
// "215.90", which becomes "215.9".
QString Millimetres(int centiemes)
{
    // Up to two decimals, as the page's size is kept in 1/100 mm.
    return QString::number(centiemes / 100.0, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

TDlgNouvelleFeuille::TDlgNouvelleFeuille(QWidget* owner, const QString& nom, const QString& titre,
                                         const QString& sujetAide, bool deuxPoints)
    : QDialog(owner)
{
    setObjectName(nom);
    setWindowTitle(titre);
    // With deuxPoints, RB2 and RB3 end with a colon, and the group title also changes its
    // punctuation.
    const QString fin = deuxPoints ? QStringLiteral(":") : QString();

    EditNom = Nomme<QLineEdit>(QStringLiteral("EditNom"));
    auto* groupe = Nomme<QGroupBox>(QStringLiteral("GroupBox1"), deuxPoints
                                                                     ? QStringLiteral("Nouvelle feuille, à partir")
                                                                     : QStringLiteral("Nouvelle feuille à partir"));
    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("D'une feuille vierge"));
    // Defaults are a blank page, portrait and A4, with all three copy parts checked;
    // RestaurerEtatDialogue in FormShow may replace them.
    RB1->setChecked(true);
    auto* orientation = Nomme<QWidget>(QStringLiteral("PanOrientation"));
    RBPortrait = Bouton<QRadioButton>(QStringLiteral("RBPortrait"), QStringLiteral("Mode Portrait"), orientation);
    RBPaysage = Bouton<QRadioButton>(QStringLiteral("RBPaysage"), QStringLiteral("Mode Paysage"), orientation);
    RBPortrait->setChecked(true);
    {
        auto* l = new QVBoxLayout(orientation);
        l->setContentsMargins(20, 0, 0, 0);
        l->addWidget(RBPortrait);
        l->addWidget(RBPaysage);
    }
    auto* formats = Nomme<QWidget>(QStringLiteral("PanFormat"));
    RBA4 = Bouton<QRadioButton>(QStringLiteral("RBA4"), QStringLiteral("A4"), formats);
    RBA3 = Bouton<QRadioButton>(QStringLiteral("RBA3"), QStringLiteral("A3"), formats);
    RBA2 = Bouton<QRadioButton>(QStringLiteral("RBA2"), QStringLiteral("A2"), formats);
    RBA1 = Bouton<QRadioButton>(QStringLiteral("RBA1"), QStringLiteral("A1"), formats);
    RBA0 = Bouton<QRadioButton>(QStringLiteral("RBA0"), QStringLiteral("A0"), formats);
    RBUSLet = Bouton<QRadioButton>(QStringLiteral("RBUSLet"), QStringLiteral("Lettre US"), formats);
    RBUSLeg = Bouton<QRadioButton>(QStringLiteral("RBUSLeg"), QStringLiteral("Legal US"), formats);
    RBUSEx = Bouton<QRadioButton>(QStringLiteral("RBUSEx"), QStringLiteral("Exécutif US"), formats);
    RBA4->setChecked(true);
    {
        auto* l = new QGridLayout(formats);
        l->setContentsMargins(0, 0, 0, 0);
        const QList<QRadioButton*> b{RBA4, RBA3, RBA2, RBA1, RBA0, RBUSLet, RBUSLeg, RBUSEx};
        // Four rows per column: A4 to A1 fill the first column, and A0 and the three US formats
        // fill the second.
        for (int i = 0; i < b.size(); ++i)
            l->addWidget(b[i], i % 4, i / 4);
    }
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("De la feuille visible, en copiant") + fin);
    CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Le cartouche"));
    CB2 = Bouton<QCheckBox>(QStringLiteral("CB2"), QStringLiteral("Le cadre repère"));
    CB3 = Bouton<QCheckBox>(QStringLiteral("CB3"), QStringLiteral("La mise en page"));
    for (QCheckBox* c : {CB1, CB2, CB3})
        c->setChecked(true);
    RB3 = Bouton<QRadioButton>(QStringLiteral("RB3"), QStringLiteral("Du modèle ( *.dm5 ) suivant") + fin);
    FLB = Nomme<QListWidget>(QStringLiteral("FLB"));
    FLB->setMinimumHeight(90);
    LabMod = Etiquette(QStringLiteral("LabMod"), QString());
    LabMod->setWordWrap(true);

    // Each choice is exclusive among its own buttons only.
    auto* choixGroupe = new QButtonGroup(this);
    for (QRadioButton* b : {RB1, RB2, RB3})
        choixGroupe->addButton(b);
    auto* orientationGroupe = new QButtonGroup(this);
    for (QRadioButton* b : {RBPortrait, RBPaysage})
        orientationGroupe->addButton(b);
    auto* formatGroupe = new QButtonGroup(this);
    for (QRadioButton* b : {RBA4, RBA3, RBA2, RBA1, RBA0, RBUSLet, RBUSLeg, RBUSEx})
        formatGroupe->addButton(b);

    auto* vierge = new QHBoxLayout;
    vierge->addWidget(orientation, 0, Qt::AlignTop);
    vierge->addWidget(formats);
    auto* copies = new QVBoxLayout;
    copies->setContentsMargins(20, 0, 0, 0);
    for (QCheckBox* c : {CB1, CB2, CB3})
        copies->addWidget(c);
    // Kept as a member so that TDlg112 can add rows. TDlg112 finds its insertion point with
    // indexOf(RB3), so RB3 must stay in this layout.
    Gauche = new QVBoxLayout(groupe);
    Gauche->addWidget(RB1);
    Gauche->addLayout(vierge);
    Gauche->addWidget(RB2);
    Gauche->addLayout(copies);
    Gauche->addWidget(RB3);
    Gauche->addWidget(LabMod);
    // The template list takes any extra height in the column.
    Gauche->addWidget(FLB, 1);

    // The preview: the picture, its message, or the outline of a blank page.
    PanAp = Nomme<QFrame>(QStringLiteral("PanAp"));
    PanAp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanAp->setFixedSize(CotePanneau + 2, CotePanneau + 2);
    // ImAp and LabIm1 cover the same area inside the frame's border. The drawers show ImAp, LabIm1
    // or Sh1 and hide the others.
    ImAp = Nomme<QLabel>(QStringLiteral("ImAp"), PanAp);
    ImAp->setGeometry(1, 1, CotePanneau, CotePanneau);
    LabIm1 = Etiquette(QStringLiteral("LabIm1"), QString(), PanAp);
    LabIm1->setGeometry(1, 1, CotePanneau, CotePanneau);
    LabIm1->setAlignment(Qt::AlignCenter);
    LabIm1->setWordWrap(true);
    {
        QFont f = LabIm1->font();
        f.setBold(true);
        f.setPointSize(12);
        LabIm1->setFont(f);
    }
    // A white box with black text whose size and proportions DessinerApercuVierge sets from the
    // page's size.
    Sh1 = Nomme<QFrame>(QStringLiteral("Sh1"), PanAp);
    Sh1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Sh1->setAutoFillBackground(true);
    {
        QPalette p = Sh1->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        Sh1->setPalette(p);
    }
    LabSh1a = Etiquette(QStringLiteral("LabSh1a"), QString(), Sh1);
    LabSh1b = Etiquette(QStringLiteral("LabSh1b"), QString(), Sh1);
    LabSh1c = Etiquette(QStringLiteral("LabSh1c"), QString(), Sh1);
    {
        auto* l = new QVBoxLayout(Sh1);
        l->addStretch(1);
        for (QLabel* e : {LabSh1a, LabSh1b, LabSh1c}) {
            e->setAlignment(Qt::AlignCenter);
            e->setWordWrap(true);
            l->addWidget(e);
        }
        l->addStretch(1);
    }
    // Bar for moving between template sheets; AfficherCompteur shows it only for a template with
    // more than one sheet.
    PanFolio = Nomme<QFrame>(QStringLiteral("PanFolio"));
    PanFolio->setAutoFillBackground(true);
    {
        QPalette p = PanFolio->palette();
        p.setColor(QPalette::Window, CouleurVersQColor(0x00AAFF));
        PanFolio->setPalette(p);
    }
    SB1 = Nomme<QToolButton>(QStringLiteral("SB1"), PanFolio);
    SB1->setText(QStringLiteral("<"));
    SB1->setToolTip(QStringLiteral("Folio précédent"));
    SB2 = Nomme<QToolButton>(QStringLiteral("SB2"), PanFolio);
    SB2->setText(QStringLiteral(">"));
    SB2->setToolTip(QStringLiteral("Folio suivant"));
    LabFolio = Etiquette(QStringLiteral("LabFolio"), QString(), PanFolio);
    LabFolio->setAlignment(Qt::AlignCenter);
    {
        auto* l = new QHBoxLayout(PanFolio);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(SB1);
        l->addWidget(LabFolio, 1);
        l->addWidget(SB2);
    }
    PanFolio->hide();
    LabNb = Etiquette(QStringLiteral("LabNb"), QString());

    auto* droite = new QVBoxLayout;
    droite->addWidget(PanAp);
    droite->addWidget(PanFolio);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(Etiquette(QStringLiteral("Label4"), QStringLiteral("Nombre de feuilles:")));
    nombre->addWidget(LabNb, 1);
    droite->addLayout(nombre);
    droite->addStretch(1);

    auto* nomL = new QHBoxLayout;
    nomL->addWidget(Etiquette(QStringLiteral("Label2"), QStringLiteral("Nom")));
    nomL->addWidget(EditNom, 1);
    auto* colonne = new QVBoxLayout;
    colonne->addLayout(nomL);
    colonne->addWidget(groupe, 1);
    auto* corps = new QHBoxLayout;
    corps->addLayout(colonne, 1);
    corps->addLayout(droite);

    // Only OK is kept. Its click runs OKClick, where the derived dialog accepts only after
    // LireEtVerifier succeeds.
    const TRangeeOKAnnulerAide r = RangeeOKAnnulerAide(this, sujetAide);
    BitBtn1 = r.OK;
    auto* forme = new QVBoxLayout(this);
    forme->addLayout(corps, 1);
    forme->addLayout(r.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // One slot shared by all sixteen buttons: enabling is recomputed first, so the preview is
    // drawn with the new choice in force.
    const auto choix = Garde([this] {
        AppliquerActivation();
        DessinerApercu();
    });
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{RB1, RB2, RB3, RBPortrait, RBPaysage, RBA4, RBA3, RBA2, RBA1, RBA0,
                                                 RBUSLet, RBUSLeg, RBUSEx, CB1, CB2, CB3})
        connect(b, &QAbstractButton::clicked, this, choix);
    // Picking a template makes RB3 the choice even if another one was checked, so the preview
    // switches to that template.
    connect(FLB, &QListWidget::itemClicked, this, Garde([this] {
                ForcerCoche(RB3, true);
                AppliquerActivation();
                DessinerApercu();
            }));
    // A double click chooses the template and goes straight to the OK checks.
    connect(FLB, &QListWidget::itemDoubleClicked, this, Garde([this] {
                ForcerCoche(RB3, true);
                OKClick();
            }));
    connect(SB1, &QToolButton::clicked, this, Garde([this] { ChangerFolioModele(false); }));
    connect(SB2, &QToolButton::clicked, this, Garde([this] { ChangerFolioModele(true); }));

    // Also refreshes the no-printer state the previews test.
    AfficherImprimanteActive(LabIm1);
}

// Runs after Cancel too, so the states are saved either way.
TDlgNouvelleFeuille::~TDlgNouvelleFeuille()
{
    SauverEtatDialogue(this, NomFichierIni(4), false);
    // RLS is filled by the preview drawing and is released only here.
    LibererRecordListSch(RLS);
}

void TDlgNouvelleFeuille::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Window-system shows, such as a restore from the minimised state, are spontaneous. Only the
    // dialog's own show runs FormShow, so the user's changes are not overwritten.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
}

// Clears the list first so that repeated shows do not add duplicates. The list holds readable
// *.dm5 files sorted by name, ignoring case.
void TDlgNouvelleFeuille::PreparerDossierModele()
{
    // DessinerApercuModele builds the file's path by putting the file name directly after this
    // string.
    const QString dossier = OptionDossier.DV_RepMod;
    FLB->clear();
    // AppliquerActivation, DessinerApercuModele and LireEtVerifier all consult this flag.
    FErreurDossierModele = !QFileInfo(dossier).isDir();
    if (!FErreurDossierModele) {
        const QStringList fichiers = QDir(dossier).entryList({QStringLiteral("*.dm5")}, QDir::Files | QDir::Readable,
                                                             QDir::Name | QDir::IgnoreCase);
        FLB->addItems(fichiers);
        LabMod->setText(EntreParentheses(dossier));
        LabMod->setStyleSheet(QString());
    } else {
        LabMod->setText(QStringLiteral("Erreur: ") + dossier + QStringLiteral(": Dossier inexistant"));
        // RB3 and FLB are disabled here and are not re-enabled by this method.
        LabMod->setStyleSheet(QStringLiteral("color: #FF0000"));
        RB3->setEnabled(false);
        FLB->setEnabled(false);
    }
}

// Each group of controls is enabled only while its radio button is checked. FLB stays off while
// the folder is missing, but LabMod stays enabled then, so the red error remains readable
// whichever choice is checked.
void TDlgNouvelleFeuille::AppliquerActivation()
{
    for (QRadioButton* b : {RBPortrait, RBPaysage, RBA4, RBA3, RBA2, RBA1, RBA0, RBUSLet, RBUSLeg, RBUSEx})
        b->setEnabled(RB1->isChecked());
    for (QCheckBox* c : {CB1, CB2, CB3})
        c->setEnabled(RB2->isChecked());
    FLB->setEnabled(RB3->isChecked() && !FErreurDossierModele);
    LabMod->setEnabled(RB3->isChecked() || FErreurDossierModele);
}

// A4 is returned both when RBA4 is checked and when none of the other formats is.
TDimFormat TDlgNouvelleFeuille::FormatChoisi() const
{
    if (RBA3->isChecked())
        return ftA3;
    if (RBA2->isChecked())
        return ftA2;
    if (RBA1->isChecked())
        return ftA1;
    if (RBA0->isChecked())
        return ftA0;
    if (RBUSLet->isChecked())
        return ftUSlettre;
    if (RBUSLeg->isChecked())
        return ftUSlegal;
    if (RBUSEx->isChecked())
        return ftUSExecutif;
    return ftA4;
}

void TDlgNouvelleFeuille::DessinerApercu()
{
    // RB1 or no checked choice leads to the blank-page outline. AfficherCompteur runs after every
    // branch, so the folio bar follows the choice.
    if (RB2->isChecked())
        DessinerApercuVisible();
    else if (RB3->isChecked())
        DessinerApercuModele();
    else
        DessinerApercuVierge();
    AfficherCompteur();
}

// An empty text leaves the panel blank.
void TDlgNouvelleFeuille::AfficherMessageApercu(const QString& texte)
{
    Sh1->hide();
    ImAp->hide();
    LabIm1->setText(texte);
    LabIm1->show();
}

void TDlgNouvelleFeuille::DessinerApercuVierge()
{
    ImAp->hide();
    LabIm1->hide();
    // With no printer, the outline is 224 by 320 (320 × 0.7 rounded), and Page is reset to the A4
    // size.
    if (AucuneImprimanteConnectee()) {
        LabSh1a->setText(QStringLiteral("Aucune imprimante connectée"));
        LabSh1b->setText(QStringLiteral("Défaut: A4 / Portrait"));
        LabSh1c->clear();
        Sh1->setGeometry(1, 1, int(std::lrint(CotePanneau * 0.7)), CotePanneau);
        Page = TPage{};
        Page.X = DimensionFormat(ftA4).X;
        Page.Y = DimensionFormat(ftA4).Y;
        Sh1->show();
        return;
    }
    LabSh1a->setText(QStringLiteral("Nouvelle feuille vierge"));
    const IImprimante* imprimante = Imprimante();
    const bool paysageImprimante = imprimante && imprimante->Orientation() == poLandscape;
    // LireFormatPapier fills Page from the printer's paper; the lines below then replace its size
    // and orientation with the chosen ones.
    LireFormatPapier(paysageImprimante, true, Page);
    const TDimFormat format = FormatChoisi();
    const TPoint d = DimensionFormat(format);
    const bool paysage = RBPaysage->isChecked();
    // Landscape swaps the format's sides. For A4 portrait (21000 × 29700), the width is 320 ×
    // 21000 / 29700 ≈ 226.26, giving a 226 × 320 outline. For landscape, the height is 226
    // instead.
    Page.X = paysage ? d.Y : d.X;
    Page.Y = paysage ? d.X : d.Y;
    Page.Orientation = paysage ? poLandscape : poPortrait;
    // Guards both divisions against a zero side.
    if (Page.X > 0 && Page.Y > 0) {
        if (!paysage)
            Sh1->setGeometry(1, 1, int(std::lrint(double(CotePanneau) * Page.X / Page.Y)), CotePanneau);
        else
            Sh1->setGeometry(1, 1, CotePanneau, int(std::lrint(double(CotePanneau) * Page.Y / Page.X)));
    }
    LabSh1c->setText(Millimetres(Page.X) + QStringLiteral(" x ") + Millimetres(Page.Y) + QStringLiteral(" mm"));
    LabSh1b->setText(TexteOrientation(Page.Orientation) + QStringLiteral(", ") + TexteFormatPage(format));
    Sh1->show();
}

void TDlgNouvelleFeuille::DessinerApercuVisible()
{
    Sh1->hide();
    const TFolio* visible = Sch ? Sch->FolioActif() : nullptr;
    // The same message is shown whether there is no printer or no visible sheet.
    if (AucuneImprimanteConnectee() || !visible) {
        AfficherMessageApercu(QStringLiteral("Aucune imprimante connectée"));
        return;
    }
    // A throwaway one-sheet schema. release() hands the folio to its list, while folio keeps a
    // pointer for the copies that follow.
    TSchema temporaire;
    auto f = std::make_unique<TFolio>(QString(), QStringLiteral("01"), 0, 0);
    TFolio* folio = f.get();
    temporaire.ListFo.Add(f.release());
    if (CB3->isChecked())
        folio->CopierMiseEnPage(*visible);
    if (CB1->isChecked())
        folio->CopierCartouche_Un(*visible, 0);
    if (CB2->isChecked())
        folio->CopierCadreRepere(*visible);
    // Runs after the copies so that it sees the copied page setup.
    temporaire.CalculerDimFolio();
    InitOptionApercuFolio(OAF);
    // The title block and frame are drawn only when their copy boxes are checked.
    OAF.Cartouche = CB1->isChecked();
    OAF.CadreRepere = CB2->isChecked();
    FImage = QImage(CotePanneau, CotePanneau, QImage::Format_RGB32);
    FImage.fill(Qt::white);
    DessinerApercuFolio(temporaire, RLS, OAF, 0, FImage);
    ImAp->setPixmap(QPixmap::fromImage(FImage));
    LabIm1->hide();
    ImAp->show();
}

void TDlgNouvelleFeuille::DessinerApercuModele()
{
    Sh1->hide();
    QListWidgetItem* choisi = FLB->currentItem();
    // When the folder is missing, the method returns without a message, because LabMod already
    // shows the error.
    if (FErreurDossierModele || !choisi) {
        if (!FErreurDossierModele)
            AfficherMessageApercu(QStringLiteral("Il faut sélectionner un modèle"));
        return;
    }
    const QString chemin = OptionDossier.DV_RepMod + choisi->text();
    if (!QFileInfo(chemin).isFile()) {
        // Drops the cached template so that a later redraw reads the file again.
        FSchApercu.reset();
        AfficherMessageApercu(QString());
        AfficherMessageDlg(chemin + QStringLiteral(": ") + QStringLiteral("Fichier non trouvé"), mtWarning, mbOK, 0);
        return;
    }
    // The file is read only when there is no cache or the path changed; a new template starts at
    // its first sheet.
    if (!FSchApercu || FFichierApercu != chemin) {
        FSchApercu.reset();
        FFichierApercu.clear();
        auto s = std::make_unique<TSchema>();
        s->FileName = chemin;
        try {
            s->LireFichier(false);
        } catch (const EDravolin& e) {
            AfficherMessageApercu(QString());
            AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
            return;
        }
        FSchApercu = std::move(s);
        FFichierApercu = chemin;
        FolioActif = 0;
    }
    // Tested after loading, so the cache and the counter follow the chosen template even without a
    // printer.
    if (AucuneImprimanteConnectee()) {
        AfficherMessageApercu(QStringLiteral("Aucune imprimante connectée"));
        return;
    }
    if (!FSchApercu->FolioValide(FolioActif)) {
        AfficherMessageApercu(QString());
        return;
    }
    InitOptionApercuFolio(OAF);
    FImage = QImage(CotePanneau, CotePanneau, QImage::Format_RGB32);
    FImage.fill(Qt::white);
    DessinerApercuFolio(*FSchApercu, RLS, OAF, FolioActif, FImage);
    ImAp->setPixmap(QPixmap::fromImage(FImage));
    LabIm1->hide();
    ImAp->show();
}

void TDlgNouvelleFeuille::AfficherCompteur()
{
    // The cache outlives a change of choice, so returning to RB3 reuses it. For example, with 3
    // sheets and FolioActif 1, the bar reads "Feuille: 2 / 3".
    const int n = FSchApercu ? FSchApercu->ListFo.Count() : 0;
    const bool visible = RB3->isChecked() && FSchApercu && n > 1;
    PanFolio->setVisible(visible);
    if (visible)
        LabFolio->setText(QStringLiteral("Feuille: ") + QString::number(FolioActif + 1) + QStringLiteral(" / ")
                          + QString::number(n));
}

void TDlgNouvelleFeuille::ChangerFolioModele(bool suivant)
{
    if (!FSchApercu)
        return;
    // FolioActif moves through the list's own next or previous index, and the whole preview is
    // redrawn.
    FolioActif = suivant ? FSchApercu->ListFo.GetIndiceSuivant(FolioActif)
                         : FSchApercu->ListFo.GetIndicePrecedent(FolioActif);
    DessinerApercu();
}

// Checks run in a fixed order: the name, then the template folder and selection. SauverSchema runs
// only after every check passes, so a refused OK leaves no snapshot.
bool TDlgNouvelleFeuille::LireEtVerifier(TOptionNouveauFolio& AONF)
{
    const QString nom = EditNom->text();
    if (!TexteChampValide(nom)) {
        MessageCaracteresInterdits();
        return false;
    }
    if (RB3->isChecked()) {
        if (FErreurDossierModele) {
            AfficherMessageDlg(QStringLiteral("Erreur: ") + OptionDossier.DV_RepMod
                                   + QStringLiteral(": Dossier inexistant"),
                               mtWarning, mbOK, 0);
            return false;
        }
        if (!FLB->currentItem()) {
            AfficherMessageDlg(QStringLiteral("Il faut sélectionner un modèle."), mtWarning, mbOK, 0);
            return false;
        }
    }
    // Called only when set.
    if (SauverSchema)
        SauverSchema(windowTitle());
    // The number is cleared here, and the name is taken as typed, with AjouterNum off.
    AONF.Numero.clear();
    AONF.Nom.Valeur = nom;
    AONF.Nom.AjouterNum = false;
    if (RB1->isChecked()) {
        AONF.Choix = onf_Vierge;
        AONF.Vierge.Orientation = RBPaysage->isChecked() ? poLandscape : poPortrait;
        AONF.Vierge.DimFormat = FormatChoisi();
    } else if (RB2->isChecked()) {
        AONF.Choix = onf_Visible;
        AONF.Visible.Cartouche = CB1->isChecked();
        AONF.Visible.CadreRepere = CB2->isChecked();
        AONF.Visible.MiseEnPage = CB3->isChecked();
    } else {
        AONF.Choix = onf_Modele;
        // Only the file name, without the folder path.
        AONF.Modele.FileName = FLB->currentItem()->text();
        AONF.Modele.FolioActif = FolioActif;
    }
    return true;
}

// ---- TDlg112 ----

TDlg112::TDlg112(QWidget* owner)
    : TDlgNouvelleFeuille(owner, QStringLiteral("Dlg112"), QStringLiteral("Nouvelle feuille"),
                          QStringLiteral("DlgNouveauFolio"), false)
{
    // Shows the visible sheet's name in parentheses, inserted just above RB3 and so below the copy
    // checkboxes.
    LabFol = Etiquette(QStringLiteral("LabFol"), QString());
    Gauche->insertWidget(Gauche->indexOf(RB3), LabFol);
    auto* dernieres = Nomme<QGroupBox>(QStringLiteral("GroupBox2"), QStringLiteral("Dernieres feuilles:"));
    auto* l = new QVBoxLayout(dernieres);
    Labf1 = Etiquette(QStringLiteral("Labf1"), QString());
    Labf2 = Etiquette(QStringLiteral("Labf2"), QString());
    Labf3 = Etiquette(QStringLiteral("Labf3"), QString());
    Labf4 = Etiquette(QStringLiteral("Labf4"), QString());
    for (QLabel* e : {Labf1, Labf2, Labf3, Labf4})
        l->addWidget(e);
    Gauche->addWidget(dernieres);
}

// Fills the folder list before anything else, so that a restored template choice finds its items.
void TDlg112::FormShow()
{
    PreparerDossierModele();
    if (Sch) {
        LabFol->setText(EntreParentheses(Sch->TexteFolioVisible(0)));
        LabNb->setText(Sch->ListFo.TexteNombreFolio(0));
        const int n = Sch->ListFo.Count();
        // For example, with 6 sheets the labels show sheets 2 to 5. With 3 sheets they show sheets
        // 0 to 2, and the fourth label is cleared.
        const int premier = n <= 4 ? 0 : n - 4;
        const QList<QLabel*> labels{Labf1, Labf2, Labf3, Labf4};
        for (int i = 0; i < 4; ++i)
            labels[i]->setText(premier + i < n ? Sch->TexteFolioPublic(premier + i) : QString());
    }
    // Draws the blank outline before the states are restored, so Page is set even when the
    // restored choice is another one.
    DessinerApercuVierge();
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    // The name preset in ONF replaces any restored text. Enabling and the preview then follow the
    // restored choice.
    EditNom->setText(ONF.Nom.Valeur);
    AppliquerActivation();
    DessinerApercu();
}

void TDlg112::OKClick()
{
    // When a check fails, the dialog stays open after its message.
    if (LireEtVerifier(ONF))
        accept();
}
