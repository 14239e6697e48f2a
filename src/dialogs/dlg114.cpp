/*
 * The print dialog of a schematic. The user picks the sheets, how the page is scaled, the colour
 * mode, which kinds of objects print, and the PDF options. FormShow reads the saved sheet set and
 * fixes FSetFolioUsed and FolioActif. Every repaint of the preview box runs
 * DessinerSurScrollBoxPaint. Printing and "Génerer" first sort the document's objects by sheet
 * once with TFeuillesGroupees. For each sheet they start a drawing pass (DebuterPasseDessin), set
 * ParamSymbole, then call DessinerFolioImpression, so the preview, the printer and the PDF all
 * stack objects in the same order.
 */
#include "dialogs/dlg114.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg104.h"
#include "dialogs/dlg134.h"
#include "dialogs/imprimante.h"
#include "dialogs/pdfpropertyform.h"
#include "editor/child.h"
#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/soft.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/envoiparmail.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/sauverimage.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "foundation/ui/wait.h"
#include "foundation/version.h"
#include "model/canvaspainter.h"
#include "model/courbe.h"
#include "model/customlogo.h"
#include "model/dessin.h"
#include "model/dessintexte.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/listesschema.h"
#include "schematic/symbole.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

// Grey fills the preview box around the page and covers whatever the drawing spills beyond the
// page's edges.
constexpr TColor Gris = 0xC0C0C0;
// Used for the warning label's text, the paper outline and the printer-margin lines of the
// preview.
constexpr TColor Rouge = 0x0000FF;
// The ini section that ChargerOptionsPDF reads the PDF options from and that the destructor writes
// them back to.
const QString SectionPDF = QStringLiteral("WP-PDF");

/// Whether a drawing with text of this kind prints.
bool DessinTexteChoisi(const TDessinDaT& d, const TSelectionImpression& s)
{
    // Function blocks follow the Fonction box, and both arrow kinds dat_flV and dat_flD follow
    // Tension. Current arrows follow Courant, and every other kind prints whatever is checked.
    switch (d.Tipe) {
    case dat_fct:
        return s.Fonction;
    case dat_flV:
    case dat_flD:
        return s.Tension;
    case dat_flI:
        return s.Courant;
    default:
        return true;
    }
}

/// The sheet of an object of a list of kind T.
template <class T>
int FolioObjet(const T& o)
{
    // Chosen at compile time, so a list type needs only one of the two: GetFolio for types derived
    // from TAvecFolio, a Folio field for the others.
    if constexpr (std::is_base_of_v<TAvecFolio, T>)
        return o.GetFolio();
    else
        return o.Folio;
}

// A one-pixel solid outline in stylo, filled with fond; the preview uses it for the grey
// background, the white page and the grey bands beyond the page.
void PeindreRectangle(TCanvas& C, const TRectPixel& r, TColor stylo, TColor fond)
{
    StyloPlein(C, stylo, 1);
    C.SetPinceau(TPinceauCanvas{fond, bsSolid});
    C.Rectangle(r);
}

// Every kind-of-object box starts checked, so until the user unchecks one, everything prints.
QCheckBox* CaseSelection(QWidget* page, const QString& nom, const QString& texte)
{
    auto* c = Bouton<QCheckBox>(nom, texte, page);
    c->setChecked(true);
    return c;
}

}  // namespace

// ---- paint order ----

void DessinerFolioImpression(TCanvas& C, const TFolio& F, const TRecordListSch& R, const TSelectionImpression& S)
{
    // Draws one sheet, keeping only what S selects. Each lambda below wraps one list walk so the
    // fixed layer order further down reads as a sequence.
    const auto texte = [&](const TTexte& t) { DessinerTexte(C, t); };
    const auto dessin = [&](const TDessinDsT& d) { DessinerDessinDsT(C, d); };
    const auto logo = [&](const TCustomLogo& l) { DessinerLogo(C, l); };
    // One pass over all the drawings with text, passing partie through to DessinerDaT; it is
    // called with 3, then 4, then 2. DessinTexteChoisi filters each drawing by its kind,
    // independently of any other flag of S.
    const auto dessinTexte = [&](int partie) {
        DessinerChacun<TDessinDaT>(R.ListDat, [&](const TDessinDaT& d) {
            if (DessinTexteChoisi(d, S))
                DessinerDessinDaT(C, d, partie);
        });
    };
    // With horizontaux true only texts at angle 0 are drawn, with false only the rotated ones, so
    // each call draws one half of ListT.
    const auto textes = [&](bool horizontaux) {
        DessinerChacun<TTexte>(R.ListT, [&](const TTexte& t) {
            if ((t.Police.Angle == 0) == horizontaux)
                DessinerTexte(C, t);
        });
    };
    // mode goes through to DessinerSymbole unchanged: pass 1 runs before the rotated texts and
    // pass 4 after the horizontal ones.
    const auto symboles = [&](uint8_t mode) {
        DessinerChacun<TSymbole>(R.ListS, [&](const TSymbole& s) { DessinerSymbole(C, s, true, true, true, mode); });
    };

    // Vertical texts go under everything drawn after them, horizontal ones
    // over the drawings; symbol fields under the texts, bodies over them.
    dessinTexte(3);
    if (S.Label)
        DessinerChacun<TLabele>(R.ListLa, [&](const TLabele& l) { DessinerLabel(C, l); });
    if (S.Symbole)
        symboles(1);
    if (S.Texte)
        textes(false);
    if (S.Image)
        DessinerChacun<TCustomLogo>(R.ListLo, logo);
    if (S.Texte)
        DessinerChacun<TZoneTexte>(R.ListZt, [&](const TZoneTexte& z) { DessinerZoneTexte(C, z); });
    if (S.Dessin)
        DessinerChacun<TDessinDsT>(R.ListDst, dessin);
    if (S.Courbe)
        DessinerChacun<TCustomCourbe>(R.ListDcb, [&](const TCustomCourbe& c) { DessinerCourbe(C, c); });
    dessinTexte(4);
    dessinTexte(2);
    if (S.Texte)
        textes(true);
    if (S.Symbole)
        symboles(4);
    if (S.Fil)
        DessinerChacun<TFilBus>(R.ListF, [&](const TFilBus& f) { DessinerFilBus(C, f); });
    if (S.Jonction)
        DessinerChacun<TJonction>(R.ListJ, [&](const TJonction& j) { DessinerJonction(C, j); });
    if (S.EntreeBus)
        DessinerChacun<TEntreBus>(R.ListE, [&](const TEntreBus& e) { DessinerEntreBus(C, e); });
    // Both reference frames, CH then CG, each with its drawings first and its texts over them.
    if (S.CadreRepere)
        for (const TCadreRepere* cadre : {&F.CH, &F.CG}) {
            DessinerChacun<TDessinDsT>(cadre->LDst, dessin);
            DessinerChacun<TTexte>(cadre->LTex, texte);
        }
    // The title block: logos, then drawings, then only those texts whose attribute is visible.
    if (S.Cartouche) {
        DessinerChacun<TCustomLogo>(F.LCartoucheLog, logo);
        DessinerChacun<TDessinDsT>(F.LCartoucheDst, dessin);
        DessinerChacun<TTexte>(F.LCartoucheTex, [&](const TTexte& t) {
            if (t.IsAttributVisible())
                DessinerTexte(C, t);
        });
    }
}

// ---- grouping ----

void TFeuillesGroupees::Grouper(const TSchema& ASch, const TSetFolio& ASet)
{
    // Makes one empty record for each sheet of ASet, up to FolioMaxParcouru and the sheet count.
    // It then walks every list once and adds each object to its sheet's record. Objects on sheets
    // outside the set find no entry and are skipped, as are list members that are not of the
    // list's type.
    FFeuilles.clear();
    for (int i = 0; i < ASch.ListFo.Count() && i <= FolioMaxParcouru; ++i)
        if (FolioDansSet(i, ASet))
            FFeuilles[i] = std::make_unique<TRecordListSch>();
    PourChaqueListeSurFeuille([&](const auto& d) {
        using T = typename std::remove_cvref_t<decltype(d)>::TObjet;
        for (TAncetre* a : d.Dans(ASch).Elements()) {
            const auto* o = dynamic_cast<const T*>(a);
            if (!o)
                continue;
            const auto it = FFeuilles.find(FolioObjet(*o));
            if (it != FFeuilles.end())
                d.Dans(*it->second).Add(a);
        }
    });
}

// A sheet that was not grouped answers FVide, an empty record, so callers draw nothing instead of
// failing on a missing entry.
const TRecordListSch& TFeuillesGroupees::Feuille(int AFolio) const
{
    const auto it = FFeuilles.find(AFolio);
    return it != FFeuilles.end() ? *it->second : FVide;
}

// The largest size with the page's proportions that fits in the box. For example, an A4 portrait
// page of 21000 by 29700 in a 300 by 330 box is first fitted by width to 300 by 424. That is too
// tall, so it falls back to fitting by height: 233 by 330.
QSize TaillePageApercu(const TPage& APage, QSize ABoite)
{
    // Zero or negative page sides, or an empty box, answer 0 by 0, which the preview takes as
    // nothing to draw.
    if (APage.X <= 0 || APage.Y <= 0 || ABoite.isEmpty())
        return QSize(0, 0);
    const int bw = ABoite.width();
    const int bh = ABoite.height();
    const auto parHauteur = [&] { return QSize(Round(double(bh) * APage.X / APage.Y), bh); };
    const auto parLargeur = [&] { return QSize(bw, Round(double(bw) * APage.Y / APage.X)); };
    // Only decides which edge is tried first; the fallback branch always returns a size inside the
    // box.
    const bool hauteurDabord = APage.Orientation == poLandscape ? !(bw < bh) : bh < bw;
    if (hauteurDabord) {
        const QSize t = parHauteur();
        return t.width() > bw ? parLargeur() : t;
    }
    const QSize t = parLargeur();
    return t.height() > bh ? parHauteur() : t;
}

// ---- the dialog ----

TDlg114::TDlg114(QWidget* owner) : QDialog(owner)
{
    // LireSetFolio uses this name as the key of the saved sheet set, so it must not change without
    // losing saved choices.
    setObjectName(QStringLiteral("Dlg114"));
    setWindowTitle(QStringLiteral("Imprimer"));

    // The tree TV and the tab control PC are linked later, in FormShow, through AvecTreeView.
    const TPagesArbre pages = CreerPagesArbre(this);
    TV = pages.TV;
    PC = pages.PC;

    // "Feuille"
    auto* pageFeuille = Nomme<QWidget>(QStringLiteral("TSFeuille"));
    // Of the three radio buttons, RB100 is the single visible sheet and RB120 the "certain sheets"
    // choice; CalculerSetFolio reads them by those names.
    Feuilles = new TChoixFeuilles(pageFeuille, QStringLiteral("La feuille actuellement visible"),
                                  QStringLiteral("Toutes les feuilles"), QStringLiteral("Certaines feuilles"));
    // The sheets printed and the sheets chosen under "Certaines feuilles"
    // are two sets: looking at the visible sheet loses no choice.
    Feuilles->GarderCertaines = true;
    {
        auto* l = new QVBoxLayout(pageFeuille);
        l->setContentsMargins(16, 16, 16, 16);
        l->addWidget(Feuilles);
        l->addStretch(1);
    }

    // "Configuration"
    auto* pageConfig = Nomme<QWidget>(QStringLiteral("TSConfiguration"));
    auto* echelle = Nomme<QGroupBox>(QStringLiteral("GBEchelle"), QString(), pageConfig);
    RB4 = Bouton<QRadioButton>(QStringLiteral("RB4"), QStringLiteral("Respecter la mise en page définie"), echelle);
    RB4->setChecked(true);
    RB5 = Bouton<QRadioButton>(QStringLiteral("RB5"), QStringLiteral("Adapter l'échelle à l'imprimante"), echelle);
    Label5 = Etiquette(QStringLiteral("Label5"), QString(), pageConfig);
    Label5->setWordWrap(true);
    Btn2 = Bouton(QStringLiteral("Btn2"), QStringLiteral("Mise en page..."), pageConfig);
    Btn4 = Bouton(QStringLiteral("Btn4"), QStringLiteral("Configurer"), pageConfig);
    BitBtn4 = Bouton(QStringLiteral("BitBtn4"), QStringLiteral("Informations"), pageConfig);
    auto* couleur = Nomme<QGroupBox>(QStringLiteral("GBCouleur"), QStringLiteral("Couleur"), pageConfig);
    RB6a = Bouton<QRadioButton>(QStringLiteral("RB6a"), QStringLiteral("Noir et blanc"), couleur);
    RB6b = Bouton<QRadioButton>(QStringLiteral("RB6b"), QStringLiteral("Niveau de gris"), couleur);
    RB6b->setChecked(true);
    RB7 = Bouton<QRadioButton>(QStringLiteral("RB7"), QStringLiteral("Couleurs actuelles"), couleur);
    Btn3 = Bouton(QStringLiteral("Btn3"), QStringLiteral("Couleur..."), couleur);
    // An integer count from 1 to 100, starting at 1; BtnPrintClick checks it is valid before
    // anything prints.
    SNNbCopie = Nomme<TSaisieNombre>(QStringLiteral("SNNbCopie"), pageConfig);
    SNNbCopie->SetMode(mLongint);
    SNNbCopie->SetTexte1(QStringLiteral("Nombre de copie"));
    SNNbCopie->SetAfficherT2(false);
    SNNbCopie->SetSizeText(120);
    SNNbCopie->SetMin(1);
    SNNbCopie->SetMax(100);
    SNNbCopie->SetVInc(1);
    SNNbCopie->SetValeurI(1);
    SNNbCopie->SetAfficherBt(true);
    {
        auto* e = new QVBoxLayout(echelle);
        e->addWidget(RB4);
        e->addWidget(RB5);
        auto* c = new QGridLayout(couleur);
        c->addWidget(RB6a, 0, 0);
        c->addWidget(RB6b, 1, 0);
        c->addWidget(RB7, 2, 0);
        c->addWidget(Btn3, 2, 1);
        c->setColumnStretch(2, 1);
        auto* boutons = new QHBoxLayout;
        boutons->addWidget(Btn2);
        boutons->addWidget(Btn4);
        boutons->addWidget(BitBtn4);
        boutons->addStretch(1);
        auto* l = new QVBoxLayout(pageConfig);
        l->addWidget(echelle);
        l->addWidget(Label5);
        l->addLayout(boutons);
        l->addWidget(couleur);
        l->addWidget(SNNbCopie);
        l->addStretch(1);
    }

    // "Sélection"
    auto* pageSelection = Nomme<QWidget>(QStringLiteral("TSSelection"));
    CB_Sym = CaseSelection(pageSelection, QStringLiteral("CB_Sym"), QStringLiteral("Symbole"));
    CB_Car = CaseSelection(pageSelection, QStringLiteral("CB_Car"), QStringLiteral("Extrémité carrée des broches"));
    CB_Fil = CaseSelection(pageSelection, QStringLiteral("CB_Fil"), QStringLiteral("Câble, conducteur"));
    CB_Jon = CaseSelection(pageSelection, QStringLiteral("CB_Jon"), QStringLiteral("Jonction"));
    CB_Lab = CaseSelection(pageSelection, QStringLiteral("CB_Lab"), QStringLiteral("Label"));
    CB_EnC = CaseSelection(pageSelection, QStringLiteral("CB_EnC"), QStringLiteral("Entrées de câble"));
    CB_Tex = CaseSelection(pageSelection, QStringLiteral("CB_Tex"), QStringLiteral("Texte, zone de texte"));
    CB_Dst = CaseSelection(pageSelection, QStringLiteral("CB_Dst"), QStringLiteral("Ligne, rectangle, cercle"));
    CB_Fct = CaseSelection(pageSelection, QStringLiteral("CB_Fct"), QStringLiteral("Bloc fonctionnel"));
    CB_FlV = CaseSelection(pageSelection, QStringLiteral("CB_FlV"), QStringLiteral("Tension"));
    CB_FlI = CaseSelection(pageSelection, QStringLiteral("CB_FlI"), QStringLiteral("Courant"));
    CB_Log = CaseSelection(pageSelection, QStringLiteral("CB_Log"), QStringLiteral("Image"));
    CB_Dcb = CaseSelection(pageSelection, QStringLiteral("CB_Dcb"), QStringLiteral("Courbe de Bézier"));
    CB_Rep = CaseSelection(pageSelection, QStringLiteral("CB_Rep"), QStringLiteral("Cadre repère"));
    CB_Crt = CaseSelection(pageSelection, QStringLiteral("CB_Crt"), QStringLiteral("Cartouche"));
    BitBtn6 = Bouton(QStringLiteral("BitBtn6"), QStringLiteral("Tous"), pageSelection);
    BitBtn5 = Bouton(QStringLiteral("BitBtn5"), QStringLiteral("Aucun"), pageSelection);
    // The grid lays these out with i % 8 as the row and i / 8 as the column: the first eight fill
    // column 0 and the other seven fill column 1. The "Tous"/"Aucun" row sits at row 8 spanning
    // both columns.
    const QList<QCheckBox*> cases = {CB_Sym, CB_Car, CB_Fil, CB_Jon, CB_Lab, CB_EnC, CB_Tex, CB_Dst,
                                     CB_Fct, CB_FlV, CB_FlI, CB_Log, CB_Dcb, CB_Rep, CB_Crt};
    {
        auto* g = new QGridLayout(pageSelection);
        for (int i = 0; i < cases.size(); ++i)
            g->addWidget(cases[i], i % 8, i / 8);
        auto* b = new QHBoxLayout;
        b->addWidget(BitBtn6);
        b->addWidget(BitBtn5);
        b->addStretch(1);
        g->addLayout(b, 8, 0, 1, 2);
        g->setRowStretch(9, 1);
    }

    // "PDF"
    PagePDF = Nomme<QWidget>(QStringLiteral("TSPDF"));
    auto* generer = Nomme<QGroupBox>(QStringLiteral("GBPDFGenerer"), QStringLiteral("Générer"), PagePDF);
    RBPDF1 = Bouton<QRadioButton>(QStringLiteral("RBPDF1"), QStringLiteral("Un unique fichier PDF"), generer);
    RBPDF1->setChecked(true);
    RBPDF2 = Bouton<QRadioButton>(QStringLiteral("RBPDF2"), QStringLiteral("Un fichier PDF par feuille"), generer);
    auto* information = Nomme<QGroupBox>(QStringLiteral("GBPDFInformation"), QStringLiteral("Information"), PagePDF);
    CB16a = Bouton<QCheckBox>(QStringLiteral("CB16a"), QStringLiteral("Titre = Nom du fichier"), information);
    CB16b = Bouton<QCheckBox>(QStringLiteral("CB16b"), QStringLiteral("Actualiser la date"), information);
    BtnPDF2 = Bouton(QStringLiteral("BtnPDF2"), QStringLiteral("Modifier..."), information);
    BtnPDF2->setToolTip(QStringLiteral("Propriétés avancées PDF"));
    auto* apres = Nomme<QGroupBox>(QStringLiteral("GBPDFApres"), QStringLiteral("Aprés génération"), PagePDF);
    CB12 = Bouton<QCheckBox>(QStringLiteral("CB12"), QStringLiteral("Envoyer le PDF généré par mail"), apres);
    CB13 = Bouton<QCheckBox>(QStringLiteral("CB13"), QStringLiteral("Ouvrir le PDF généré"), apres);
    {
        auto* g = new QVBoxLayout(generer);
        g->addWidget(RBPDF1);
        g->addWidget(RBPDF2);
        auto* i = new QGridLayout(information);
        i->addWidget(CB16a, 0, 0);
        i->addWidget(CB16b, 1, 0);
        i->addWidget(BtnPDF2, 2, 0, Qt::AlignLeft);
        auto* a = new QVBoxLayout(apres);
        a->addWidget(CB12);
        a->addWidget(CB13);
        auto* l = new QVBoxLayout(PagePDF);
        l->addWidget(generer);
        l->addWidget(information);
        l->addWidget(apres);
        l->addStretch(1);
    }

    PC->addTab(pageFeuille, QStringLiteral("Feuille"));
    PC->addTab(pageConfig, QStringLiteral("Configuration"));
    PC->addTab(pageSelection, QStringLiteral("Sélection"));
    PC->addTab(PagePDF, QStringLiteral("PDF"));

    // The preview pane.
    SBP = Nomme<TScrollBoxPaint>(QStringLiteral("SBP"), this);
    // Fixed size and no scroll bars, so the viewport's size is exactly the box the page is fitted
    // into.
    SBP->setFixedSize(300, 330);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse presses on the preview reach eventFilter through this filter.
    SBP->viewport()->installEventFilter(this);
    Label6 = Etiquette(QStringLiteral("Label6"), QStringLiteral("Feuille "), this);
    SB1 = Bouton(QStringLiteral("SB1"), QStringLiteral("<"), this);
    SB1->setToolTip(QStringLiteral("Feuille précédente"));
    // Both arrows stay disabled until CalculerSetFolio or SelectionnerClick enable them for a
    // choice of several sheets.
    SB1->setEnabled(false);
    SB2 = Bouton(QStringLiteral("SB2"), QStringLiteral(">"), this);
    SB2->setToolTip(QStringLiteral("Feuille suivante"));
    SB2->setEnabled(false);
    for (QPushButton* b : {SB1, SB2})
        b->setFixedWidth(28);
    // The red bold warning line, hidden until AfficherTitre finds no printer or the preview finds
    // paper or margins too small.
    LAv = Etiquette(QStringLiteral("LAv"), QString(), this);
    {
        QPalette p = LAv->palette();
        p.setColor(QPalette::WindowText, CouleurVersQColor(Rouge));
        LAv->setPalette(p);
        QFont f = LAv->font();
        f.setBold(true);
        LAv->setFont(f);
    }
    LAv->hide();

    // The foot.
    BtnPrint = Bouton(QStringLiteral("BtnPrint"), QStringLiteral("Imprimer"), this);
    BtnPrint->setDefault(true);
    BitBtn2 = Bouton(QStringLiteral("BitBtn2"), QStringLiteral("Fermer"), this);
    BitBtn3 = Bouton(QStringLiteral("BitBtn3"), QStringLiteral("Aide"), this);
    Button8 = Bouton(QStringLiteral("Button8"), QStringLiteral("Avancé..."), this);
    SpeedButton1 = Bouton(QStringLiteral("SpeedButton1"), QStringLiteral("Aperçu"), this);
    BtnPDF = Bouton(QStringLiteral("BtnPDF"), QStringLiteral("Génerer"), this);
    BitBtn1 = Bouton(QStringLiteral("BitBtn1"), QStringLiteral("PDF..."), this);
    BitBtn1->setToolTip(QStringLiteral("Options PDF avancées"));
    // The colour and advanced buttons are usable only when a handler is installed in
    // ServiceOptionsProgramme.
    const bool options = ServiceOptionsProgramme().Disponible();
    Btn3->setEnabled(options);
    Button8->setEnabled(options);

    {
        auto* apercu = new QVBoxLayout;
        auto* nav = new QHBoxLayout;
        nav->addWidget(Label6, 1);
        nav->addWidget(SB1);
        nav->addWidget(SB2);
        apercu->addLayout(nav);
        apercu->addWidget(SBP);
        apercu->addWidget(LAv);
        apercu->addStretch(1);
        auto* haut = new QHBoxLayout;
        haut->addWidget(TV);
        haut->addWidget(PC, 1);
        haut->addLayout(apercu);
        auto* pied = new QHBoxLayout;
        pied->addWidget(Button8);
        pied->addWidget(SpeedButton1);
        pied->addWidget(BtnPDF);
        pied->addWidget(BitBtn1);
        pied->addStretch(1);
        pied->addWidget(BtnPrint);
        pied->addWidget(BitBtn2);
        pied->addWidget(BitBtn3);
        auto* forme = new QVBoxLayout(this);
        forme->setContentsMargins(6, 6, 6, 6);
        forme->addLayout(haut, 1);
        forme->addLayout(pied);
    }
    resize(900, 440);

    // Each paint of the box redraws the whole preview in the colour mode chosen, never forced to
    // grey here.
    connect(SBP, &TScrollBoxPaint::OnPaint, this,
            [this](TScrollBoxPaint* b) { ExecuterGarde([&] { DessinerSurScrollBoxPaint(*b, false); }); });
    // Changing the sheet choice recomputes the set and the active sheet before repainting.
    for (QRadioButton* r : {Feuilles->RB100, Feuilles->RB110, Feuilles->RB120})
        connect(r, &QRadioButton::clicked, this, Garde([this] { ChoixFeuilleClick(); }));
    connect(Feuilles->Btn120, &QPushButton::clicked, this, Garde([this] { SelectionnerClick(); }));
    // The scale and colour choices and every object box only change what is drawn, so a repaint is
    // enough.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RB4, RB5, RB6a, RB6b, RB7})
        connect(b, &QAbstractButton::clicked, this, Garde([this] { RafraichirApercu(); }));
    for (QCheckBox* c : cases)
        connect(c, &QCheckBox::clicked, this, Garde([this] { RafraichirApercu(); }));
    connect(BitBtn6, &QPushButton::clicked, this, Garde([this] { CocherSelection(true); }));
    connect(BitBtn5, &QPushButton::clicked, this, Garde([this] { CocherSelection(false); }));
    connect(SB1, &QPushButton::clicked, this, Garde([this] { SetFolioActif(false); }));
    connect(SB2, &QPushButton::clicked, this, Garde([this] { SetFolioActif(true); }));
    connect(Btn4, &QPushButton::clicked, this, Garde([this] { Btn4Click(); }));
    connect(Btn2, &QPushButton::clicked, this, Garde([this] {
                // The page setup of the document printed; the undo step and the
                // modified mark go to the editor window that opened this dialog.
                auto* child = qobject_cast<TChild*>(parent());
                TDlg104 dlg(this);
                dlg.Sch = Sch;
                if (child)
                    dlg.SauverSchema = [child](const QString& op) { child->Sauver(op); };
                // Only an accepted page setup marks the document modified and redraws. Without a
                // TChild parent the setup still runs, but nothing saves the undo step or marks the
                // file.
                if (ExecuterModal(dlg) == QDialog::Accepted) {
                    if (child)
                        child->FichierSale();
                    RafraichirApercu();
                }
            }));
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));
    connect(Btn3, &QPushButton::clicked, this, Garde([this] { Btn3Click(); }));
    connect(Button8, &QPushButton::clicked, this, Garde([this] { Button8Click(); }));
    connect(BtnPrint, &QPushButton::clicked, this, Garde([this] { BtnPrintClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, Garde([this] { SpeedButton1Click(); }));
    connect(BtnPDF, &QPushButton::clicked, this, Garde([this] { BtnPDFClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { ProprietesPDF(0); }));
    connect(BtnPDF2, &QPushButton::clicked, this, Garde([this] { ProprietesPDF(1); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            Garde([] { AfficherAide(LangueActive(), QStringLiteral("dlg_imprimer")); }));

    // Restored last, once every named widget exists, so the saved state finds its controls.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
}

TDlg114::~TDlg114()
{
    // Saves the dialog's state and the sheet set. PDF options are written back only once the
    // dialog has been shown, since they are loaded from FormShow.
    ExecuterGarde([this] {
        SauverEtatDialogue(this, NomFichierIni(4), false);
        EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("setfolio"), SetFolioVersTexte(Feuilles->SetFolio));
        if (FMontre)
            EcrireOptionsPDF(NomFichierIni(4), SectionPDF, PDF);
    });
}

void TDlg114::showEvent(QShowEvent* e)
{
    // FormShow runs on the first show only; showing the dialog again later keeps what the user has
    // set.
    if (!FMontre) {
        FMontre = true;
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

void TDlg114::AfficherTitre()
{
    // AfficherImprimanteActive fills Label5 and answers whether a printer is connected. Without
    // one, fitting to the printer and printing are off, and the same text appears as a warning.
    const bool connectee = AfficherImprimanteActive(Label5);
    RB5->setEnabled(connectee);
    BtnPrint->setEnabled(connectee);
    if (!connectee) {
        // There is no paper to fit to: a fit mode left checked would lay the
        // PDF out on a stand-in paper.
        if (RB5->isChecked())
            RB4->setChecked(true);
        LAv->setText(Label5->text());
        LAv->show();
    }
    setWindowTitle(QStringLiteral("Imprimer le schéma ") + Label5->text());
}

void TDlg114::FormShow()
{
    ChargerGlyphesBoutons(this);
    PC->AvecTreeView(TV);
    // Without a schematic or a sheet, the three output buttons are disabled and nothing else
    // loads, the PDF options included.
    if (!Sch || Sch->ListFo.Count() == 0) {
        BtnPrint->setEnabled(false);
        SpeedButton1->setEnabled(false);
        BtnPDF->setEnabled(false);
        return;
    }
    // The saved set is read before Preparer and CalculerSetFolio so both see it; the editor's
    // active sheet is passed in with it.
    LireSetFolio(objectName(), NomFichierIni(4), Sch->Dive.FActif, Feuilles->SetFolio);
    AfficherTitre();
    Feuilles->Preparer(*Sch);
    SNNbCopie->SetValeursHint(1);
    CalculerSetFolio();
    // When the choice covers one sheet only, the dialog switches to "visible sheet" mode and
    // recomputes, which turns the navigation arrows off.
    if (NbFolioDansSet(FSetFolioUsed) == 1 && !Feuilles->RB100->isChecked()) {
        Feuilles->RB100->setChecked(true);
        CalculerSetFolio();
    }
    RafraichirApercu();
    // Runs after the saved widget states are restored, so CB16a and CB16b already hold the user's
    // last choice.
    ChargerOptionsPDF();
}

void TDlg114::CalculerSetFolio()
{
    if (!Sch)
        return;
    // Under "certain sheets" the preview starts on the first chosen sheet, otherwise on the
    // editor's active one. The arrows are off only in single-sheet mode.
    const bool certaines = Feuilles->RB120->isChecked();
    FSetFolioUsed = Feuilles->Choisies();
    if (certaines)
        FolioActif = PremierFolioDuSet(FSetFolioUsed);
    else
        FolioActif = Sch->Dive.FActif;
    const bool une = Feuilles->RB100->isChecked();
    SB1->setEnabled(!une);
    SB2->setEnabled(!une);
}

void TDlg114::ChoixFeuilleClick()
{
    CalculerSetFolio();
    RafraichirApercu();
}

void TDlg114::SelectionnerClick()
{
    // The sheet choice has shown the selection dialog already.
    if (!Sch)
        return;
    // The previewed sheet stays put while it is still chosen, otherwise the preview moves to the
    // first chosen sheet. The arrows come on because the chosen set can hold several sheets.
    FSetFolioUsed = Feuilles->Choisies();
    if (!FolioDansSet(FolioActif, FSetFolioUsed))
        FolioActif = PremierFolioDuSet(FSetFolioUsed);
    SB1->setEnabled(true);
    SB2->setEnabled(true);
    RafraichirApercu();
}

// Cast to TNiveauGris by every caller: 2 for current colours, 1 for grey levels, 0 for black and
// white. It falls back to 2 when no button is checked.
int TDlg114::ModeCouleur() const
{
    if (RB7->isChecked())
        return 2;
    if (RB6b->isChecked())
        return 1;
    if (RB6a->isChecked())
        return 0;
    return 2;
}

// Read afresh at each drawing, so a box toggled by the user takes effect at the next repaint or
// print.
TSelectionImpression TDlg114::Selection() const
{
    TSelectionImpression s;
    s.Symbole = CB_Sym->isChecked();
    s.BrocheCarree = CB_Car->isChecked();
    s.Fil = CB_Fil->isChecked();
    s.Jonction = CB_Jon->isChecked();
    s.Label = CB_Lab->isChecked();
    s.EntreeBus = CB_EnC->isChecked();
    s.Texte = CB_Tex->isChecked();
    s.Dessin = CB_Dst->isChecked();
    s.Fonction = CB_Fct->isChecked();
    s.Tension = CB_FlV->isChecked();
    s.Courant = CB_FlI->isChecked();
    s.Image = CB_Log->isChecked();
    s.Courbe = CB_Dcb->isChecked();
    s.CadreRepere = CB_Rep->isChecked();
    s.Cartouche = CB_Crt->isChecked();
    return s;
}

void TDlg114::CocherSelection(bool ACoche)
{
    // setChecked does not emit clicked, so the per-box repaints stay silent and one repaint
    // follows at the end.
    for (QCheckBox* c : {CB_Sym, CB_Car, CB_Fil, CB_Jon, CB_Lab, CB_EnC, CB_Tex, CB_Dst, CB_Fct, CB_FlV, CB_FlI, CB_Log,
                         CB_Dcb, CB_Rep, CB_Crt})
        c->setChecked(ACoche);
    RafraichirApercu();
}

void TDlg114::DessinerFolio(TCanvas& ACanvas, int AFolio)
{
    // FRecord is refilled for AFolio on every preview paint before being drawn; nothing is drawn
    // for a missing sheet.
    const TFolio* f = Sch ? Sch->ListFo.Folio(AFolio) : nullptr;
    if (!f)
        return;
    Sch->GarderSelonFolio(FRecord, AFolio);
    DessinerFolioImpression(ACanvas, *f, FRecord, Selection());
}

void TDlg114::SetFolioActif(bool ASuivant)
{
    // A negative answer, meaning no sheet beyond in that direction, keeps the current sheet; the
    // preview is redrawn either way.
    const int f = ASuivant ? FolioSuivantDuSet(FSetFolioUsed, FolioActif)
                           : FolioPrecedentDuSet(FSetFolioUsed, FolioActif);
    if (f >= 0)
        FolioActif = f;
    RafraichirApercu();
}

void TDlg114::RafraichirApercu()
{
    SBP->Invalider();
    SBP->viewport()->repaint();
}

void TDlg114::LirePageApercu(TPage& APage)
{
    // Expects Sch and the sheet FolioActif to exist; its only caller checks both first. RB4 takes
    // the sheet's own layout, RB5 the printer's paper in the printer's orientation.
    const TFolio* f = Sch->ListFo.Folio(FolioActif);
    if (RB4->isChecked()) {
        APage = f->Page();
        return;
    }
    LireFormatPapier(OrientationImprimante() == poLandscape, true, APage);
}

void TDlg114::DessinerSurScrollBoxPaint(TScrollBoxPaint& ASBP, bool ANiveauGris)
{
    // Draws the preview. The grey background goes first, then the white page fitted in the box,
    // then the sheet, and finally the overlays: unprintable bands, sheet margins, the paper
    // outline and the printer-margin lines.
    const TScrollBoxPaint::TCanvas peintre = ASBP.Canvas();
    TCanvasPainter C(peintre.Painter());
    const int BW = ASBP.viewport()->width();
    const int BH = ASBP.viewport()->height();
    PeindreRectangle(C, TRectPixel(0, 0, BW, BH), Gris, Gris);
    // With no printer, no schematic or no active sheet, only the message is drawn; the warning
    // label is left as it was.
    if (AucuneImprimanteConnectee() || !Sch || !Sch->ListFo.Folio(FolioActif)) {
        C.SetStylePinceau(bsClear);
        C.SetPolice(TPoliceCanvas{QStringLiteral("Arial"), -12, 0, clBlack, 0});
        C.SetAlignementTexte(AlignGauche | AlignHaut);
        C.Texte(TPoint(10, 20), QStringLiteral("Aucune imprimante connectée"));
        return;
    }
    const TFolio& F = *Sch->ListFo.Folio(FolioActif);
    Label6->setText(QStringLiteral("Feuille ") + QString::number(FolioActif + 1));
    LirePageApercu(PageV);
    const QSize page = TaillePageApercu(PageV, QSize(BW, BH));
    const int W = page.width();
    const int H = page.height();
    if (W <= 0 || H <= 0)
        return;
    // Pixels per page unit. For a 29700-wide page shown 300 pixels wide, c is about 0.0101, so
    // px(1000) gives 10.
    const double c = double(W) / PageV.X;
    const auto px = [c](int v) { return Round(v * c); };
    PeindreRectangle(C, TRectPixel(0, 0, W, H), clBlack, clWhite);

    double zoom = 0;
    int dx = 0, dy = 0;
    // With the sheet's own layout, zoom is a percentage of the page width. The shift of 4 * zoom
    // is the 400-unit offset at that zoom: for W 300 and X 29700, zoom is about 1.01 and dx = dy =
    // -4.
    if (RB4->isChecked()) {
        zoom = W * 100.0 / PageV.X;
        dx = dy = -Round(4 * zoom);
    } else if (F.DimTravail.X > 0 && F.DimTravail.Y > 0) {
        zoom = std::min((W - px(PageV.mG) - px(PageV.mD)) * 100.0 / F.DimTravail.X,
                        (H - px(PageV.mH) - px(PageV.mB)) * 100.0 / F.DimTravail.Y);
        dx = Round((-F.MargeG - 400) * zoom / 100) + px(PageV.mG);
        dy = Round((-F.MargeH - 400) * zoom / 100) + px(PageV.mH);
    }
    // The pass is started before any drawing and ParamSymbole set after it. ANiveauGris overrides
    // the dialog's colour choice.
    TParamCanvas etat = ParamCanvasPasse(scApercu, zoom, dx, dy);
    etat.Mode = ANiveauGris ? ngNG : TNiveauGris(ModeCouleur());
    etat.CouleurDefaut = Options.Couleur[1];
    etat.Jonction = Options.Jonction.Impression;
    DebuterPasseDessin(etat);
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], CB_Car->isChecked()};

    // PageI is the paper in the sheet's orientation; the bands and the paper outline below are
    // measured from it.
    LireFormatPapier(PageV.Orientation == poLandscape, true, PageI);
    DessinerFolio(C, FolioActif);

    // What lies beyond the page is not shown; the printer's unprintable
    // bands are blanked inside the outline.
    C.SetStyleStylo(psSolid);
    PeindreRectangle(C, TRectPixel(W + 1, 0, BW, BH), Gris, Gris);
    PeindreRectangle(C, TRectPixel(0, H + 1, BW, BH), Gris, Gris);
    // The top, left, bottom and right bands in that order, each blanked only when it has a
    // positive size.
    const int bh = px(PageI.mH), bb = px(PageI.mB), bd = px(PageI.mD), bg = px(PageI.mG);
    for (const TRectPixel& r : {TRectPixel(1, 1, W - 1, 1 + bh), TRectPixel(1, 1, 1 + bg, H - 1),
                                TRectPixel(1, H - 1 - bb, W - 1, H - 1), TRectPixel(W - 1 - bd, 1, W - 1, H - 1)})
        if (r.Right > r.Left && r.Bottom > r.Top) {
            StyloPlein(C, clWhite, 1);
            C.SetPinceau(TPinceauCanvas{clWhite, bsSolid});
            C.Rectangle(r);
        }

    // The sheet's margins, dotted.
    StyloPlein(C, clBlack, 1);
    C.SetStyleStylo(psDot);
    C.SetStylePinceau(bsClear);
    C.Rectangle(TRectPixel(px(PageV.mG), px(PageV.mH), W - px(PageV.mD), H - px(PageV.mB)));

    // The paper and the printer's margins against the page.
    const bool pageTropPetite = PageI.X + 50 < PageV.X || PageI.Y + 50 < PageV.Y;
    if (pageTropPetite) {
        StyloPlein(C, Rouge, 2);
        C.SetStylePinceau(bsClear);
        C.Rectangle(TRectPixel(0, 0, px(PageI.X), px(PageI.Y)));
    }
    int mh = 0, mb = 0, md = 0, mg = 0;
    // A red dotted line is drawn at the printer's minimum margin on each side where the sheet's
    // margin is smaller.
    LireMargesImprimante(mh, mb, md, mg, true);
    bool margesTropPetites = false;
    StyloPlein(C, Rouge, 1);
    C.SetStyleStylo(psDot);
    if (PageV.mG < mg) {
        margesTropPetites = true;
        C.Ligne(TPoint(px(mg), 0), TPoint(px(mg), H));
    }
    if (PageV.mH < mh) {
        margesTropPetites = true;
        C.Ligne(TPoint(0, px(mh)), TPoint(W, px(mh)));
    }
    if (PageV.mD < md) {
        margesTropPetites = true;
        C.Ligne(TPoint(W - px(md), 0), TPoint(W - px(md), H));
    }
    if (PageV.mB < mb) {
        margesTropPetites = true;
        C.Ligne(TPoint(0, H - px(mb)), TPoint(W, H - px(mb)));
    }
    // One message for each combination of the two problems; with neither, the label hides.
    if (pageTropPetite && margesTropPetites)
        LAv->setText(QStringLiteral("Page + marges trop petites"));
    else if (pageTropPetite)
        LAv->setText(QStringLiteral("Page trop petite"));
    else if (margesTropPetites)
        LAv->setText(QStringLiteral("Marges trop petites"));
    LAv->setVisible(pageTropPetite || margesTropPetites);
}

bool TDlg114::eventFilter(QObject* objet, QEvent* e)
{
    // A left click opens the full preview and a right click saves the preview as a PNG named after
    // Label6's text. Both are consumed, and every other event goes on to QDialog.
    if (objet == SBP->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            ExecuterGarde([this] { SpeedButton1Click(); });
            return true;
        }
        if (m->button() == Qt::RightButton) {
            ExecuterGarde([this] { SauverImagePNG(this, *SBP, Label6->text()); });
            return true;
        }
    }
    return QDialog::eventFilter(objet, e);
}

// ---- printing ----

void TDlg114::BtnPrintClick()
{
    // An invalid copy count prints nothing.
    if (!Sch || !SNNbCopie->ValeurValide(true))
        return;
    // The sheet previewed stays where the user put it.
    FSetFolioUsed = Feuilles->Choisies();
    // The objects of every sheet of the run, sorted out once.
    TFeuillesGroupees groupes;
    // Each object is sorted to its sheet once for the whole run instead of once per sheet and
    // copy.
    groupes.Grouper(*Sch, FSetFolioUsed);
    const int copies = SNNbCopie->ValeurI();
    // Copies are collated: two copies of sheets 1 and 3 print 1, 3, 1, 3. The first sheet that
    // fails to start ends the whole run.
    for (int copie = 1; copie <= copies; ++copie)
        for (int i = 0; i <= FolioMaxParcouru && i < Sch->ListFo.Count(); ++i)
            if (FolioDansSet(i, FSetFolioUsed) && !ImprimerFolio(i, groupes.Feuille(i)))
                return;
}

bool TDlg114::ImprimerFolio(int AFolio, const TRecordListSch& ARecord)
{
    // No printer or a missing sheet answers false, which stops BtnPrintClick's loops.
    IImprimante* imprimante = Imprimante();
    const TFolio* f = Sch->ListFo.Folio(AFolio);
    if (!imprimante || !f)
        return false;
    const TFolio& F = *f;
    LireFormatPapier(OrientationImprimante() == poLandscape, false, PageI);
    double zoom = 0;
    int dx = 0, dy = 0;
    // With the sheet's own layout, the printer takes the sheet's orientation, and 2540 units map
    // to ResolutionImprimante dots: at 600 that is a zoom of about 23.62. The origin moves by 400
    // units plus the paper's left and top margins.
    if (RB4->isChecked()) {
        imprimante->SetOrientation(F.Orientation);
        zoom = ResolutionImprimante() * 100.0 / 2540;
        dx = -CentMmVersPointsImprimante(400) - CentMmVersPointsImprimante(PageI.mG);
        dy = -CentMmVersPointsImprimante(400) - CentMmVersPointsImprimante(PageI.mH);
    } else if (F.DimTravail.X > 0 && F.DimTravail.Y > 0) {
        const QSize page = imprimante->TaillePage();
        zoom = std::min(page.width() * 100.0 / F.DimTravail.X, page.height() * 100.0 / F.DimTravail.Y);
        dx = -Round((F.MargeG + 400) * zoom / 100);
        dy = -Round((F.MargeH + 400) * zoom / 100);
    }
    DebuterPasseDessin(ParamCanvasImpression(zoom, dx, dy, TNiveauGris(ModeCouleur()), Options.Impression,
                                             Options.Couleur[1], Options.Jonction.Impression));
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], CB_Car->isChecked()};

    // The wait window is optional and is hidden again whether or not the job started.
    const bool attente = Wait != nullptr;
    if (attente)
        Wait->ShowWithText(QStringLiteral("Feuille "), false, false);
    QPainter peintre;
    // The job is named after the sheet; no device, or a painter that cannot begin on it, gives the
    // error message and false.
    QPagedPaintDevice* device = imprimante->DebuterTravail(F.Nom);
    const bool debut = device && peintre.begin(device);
    if (debut) {
        TCanvasPainter canvas(peintre);
        DessinerFolioImpression(canvas, F, ARecord, Selection());
        peintre.end();
        // Qt's print to a file writes a PDF of its own, whose text gets what
        // the PDF button's files get.
        if (const auto* p = dynamic_cast<const QPrinter*>(device);
            p && p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty())
            TexteSignesFichierPdf(p->outputFileName());
    }
    if (attente)
        Wait->hide();
    if (!debut)
        AfficherMessageDlg(QStringLiteral("L'impression de la feuille \"") + F.Nom
                               + QStringLiteral("\" n'a pu commencer sur l'imprimante ") + NomImprimanteActive()
                               + QStringLiteral("."),
                           mtError, mbOK, 0);
    return debut;
}

// ---- other buttons ----

void TDlg114::SpeedButton1Click()
{
    if (!Sch || Sch->ListFo.Count() == 0)
        return;
    // TDlg134 shows the full preview. The black-and-white notice is shown when current colours are
    // chosen on a printer that has no colour.
    TDlg134 apercu(*this);
    apercu.Sch = Sch;
    apercu.ShowPanInfoNB = RB7->isChecked() && !TesterImprimanteCouleur();
    apercu.setWindowState(apercu.windowState() | Qt::WindowMaximized);
    ExecuterModal(apercu);
    RafraichirApercu();
}

void TDlg114::Btn4Click()
{
    // Fitting to the printer's paper needs a printer: without one the
    // choice stays as it was.
    if (ImprimanteConnectee())
        RB5->setChecked(true);
    // The printer or its paper may have changed, so the title, the enabled buttons and the preview
    // are all refreshed.
    ConfigurerImprimante(this);
    AfficherTitre();
    RafraichirApercu();
}

void TDlg114::BitBtn4Click()
{
    AfficherDescriptionImprimante(OrientationImprimante() == poLandscape);
}

void TDlg114::Btn3Click()
{
    // Only an accepted options dialog triggers a redraw of the preview.
    if (ServiceOptionsProgramme().Disponible() && ServiceOptionsProgramme().Appeler(3) == QDialog::Accepted)
        RafraichirApercu();
}

void TDlg114::Button8Click()
{
    if (ServiceOptionsProgramme().Disponible())
        ServiceOptionsProgramme().Appeler(8);
}

TService<int(int APage)>& ServiceOptionsProgramme()
{
    // One service per program, built on first use; Disponible tells callers whether a handler has
    // been installed.
    static TService<int(int APage)> service;
    return service;
}

void InstallerDialogueImprimer()
{
    // Each request opens a modal print dialog owned by the editor window, working on that window's
    // schematic and its new-file state.
    ServiceDialogueImprimer().Installer([](TChild& AChild) {
        TDlg114 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.NewFile = AChild.GetNewFile();
        ExecuterModal(dlg);
    });
}

// ---- PDF ----

void TDlg114::ChargerOptionsPDF()
{
    // Saved options come first. An empty producer or author is then filled in, and the title is
    // replaced for a new document, for an empty title, or when CB16a asks for the file name.
    LireOptionsPDF(NomFichierIni(4), SectionPDF, PDF);
    if (PDF.Info.Producer.isEmpty())
        PDF.Info.Producer = NomEditeur();
    if (PDF.Info.Author.isEmpty())
        PDF.Info.Author = QStringLiteral("Dravolin ") + TexteVersion(VersionLogiciel);
    const QString nom = Sch ? Sch->FileName : QString();
    if (NewFile || PDF.Info.Title.isEmpty() || CB16a->isChecked())
        PDF.Info.Title = ExtraireNomFichier(nom);
    // CB16b stamps the current time as the PDF's date.
    if (CB16b->isChecked())
        PDF.Info.Date = QDateTime::currentDateTime();
    // The proposed PDF sits beside the document, with the same name and a .pdf extension.
    PDF.FileName = ExtraireDossier(nom) + NomFichierSansExtension(nom) + QStringLiteral(".pdf");
}

QString TDlg114::NomFichierFeuillePDF(const QString& AChemin, int AFolio)
{
    // The chosen path's folder and base name, then " - Feuille ", the sheet's text from
    // TexteFolio, and .pdf: one file per sheet beside the chosen path.
    return ExtraireDossier(AChemin) + NomFichierSansExtension(AChemin) + QStringLiteral(" - ")
           + QStringLiteral("Feuille") + u' ' + TexteFolio(AFolio, 0) + QStringLiteral(".pdf");
}

void TDlg114::ProprietesPDF(int APage)
{
    // The property editor edits PDF in place through the pointer. APage is 0 from the "PDF..."
    // button and 1 from "Modifier...".
    TWPPDFProperties proprietes;
    proprietes.PDFPrinter = &PDF;
    proprietes.Execute(APage, this);
}

namespace {

/// The save dialog of "Génerer"; the chosen path, empty when cancelled.
/// AEcrits gives the files a chosen path makes the run write (the path
/// itself, or one file per sheet beside it): those that exist are replaced
/// only when the user says so.
QString ChoisirFichierPDF(QWidget* owner, const QString& propose,
                          const std::function<QStringList(const QString&)>& AEcrits)
{
    // The non-native dialog keeps its own object name, so its state can be told apart from other
    // file dialogs.
    QFileDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("SaveDialogPDF"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question goes through the program's own message box.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("Fichier Adobe PDF PDF (*.pdf)"));
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    // A new document has no folder yet: the schematics folder stands in.
    const QString fichier = FichierInitialDialogue(propose, OptionDossier.DV_RepSch);
    dlg.setDirectory(ExtraireDossier(fichier));
    dlg.selectFile(fichier);
    // Loops until the user cancels, picks a path that clashes with no existing file, or agrees to
    // replace; answering no reopens the dialog.
    for (;;) {
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return QString();
        const QString nom = dlg.selectedFiles().value(0);
        if (nom.isEmpty())
            return QString();
        QStringList existants;
        for (const QString& f : AEcrits(nom))
            if (QFileInfo::exists(f))
                existants << f;
        if (existants.isEmpty())
            return nom;
        // One existing file is named in the question, several are listed one per line.
        const QString question = existants.size() == 1
                                     ? existants[0] + QStringLiteral(" existe déjà.") + u'\r'
                                           + QStringLiteral("Voulez-vous le remplacer ?")
                                     : existants.join(u'\r') + u'\r' + QStringLiteral("existent déjà.") + u'\r'
                                           + QStringLiteral("Voulez-vous les remplacer ?");
        if (AfficherMessageDlg(question, mtWarning, mbYesNo, 0) == mrYes)
            return nom;
    }
}

}  // namespace

void TDlg114::BtnPDFClick()
{
    if (!Sch || Sch->ListFo.Count() == 0)
        return;
    // The sheet previewed stays where the user put it.
    FSetFolioUsed = Feuilles->Choisies();
    const QString nom = Sch->FileName;
    // The chosen sheets' numbers, used only to list the per-sheet files for the overwrite check.
    QList<int> parFeuille;
    for (int i = 0; i <= FolioMaxParcouru && i < Sch->ListFo.Count(); ++i)
        if (FolioDansSet(i, FSetFolioUsed))
            parFeuille << i;
    const bool unique = RBPDF1->isChecked();
    const QString chemin = ChoisirFichierPDF(
        this, ExtraireDossier(nom) + NomFichierSansExtension(nom) + QStringLiteral(".pdf"), [&](const QString& c) {
            if (unique)
                return QStringList{c};
            QStringList l;
            for (int i : parFeuille)
                l << NomFichierFeuillePDF(c, i);
            return l;
        });
    if (chemin.isEmpty())
        return;
    // AutoLaunch follows CB13. Of the four text flags, only exact text positioning and
    // clip-rectangle support stay on; all other mode bits are kept as they were.
    PDF.FileName = chemin;
    PDF.AutoLaunch = CB13->isChecked();
    PDF.Modes = (PDF.Modes & ~(wpExactTextPositioning | wpClipRectSupport | wpTextOutlineAuto | wpTextOutlineAlways))
                | wpExactTextPositioning | wpClipRectSupport;

    // The same chosen sheets in order. An empty choice stops here, after the save dialog but
    // before anything is written.
    QStringList feuilles;
    for (int i = 0; i <= FolioMaxParcouru && i < Sch->ListFo.Count(); ++i)
        if (FolioDansSet(i, FSetFolioUsed))
            feuilles << QString::number(i);
    if (feuilles.isEmpty())
        return;
    TFeuillesGroupees groupes;
    groupes.Grouper(*Sch, FSetFolioUsed);
    // Mail is owned by the editor's top window when there is one, otherwise by this dialog.
    QWidget* principale = parentWidget() ? parentWidget()->window() : this;
    try {
        // One document: the first sheet opens it and the last closes it. With sheets 0, 2 and 5, n
        // 0 begins the document and n 2 ends it.
        if (RBPDF1->isChecked()) {
            for (int n = 0; n < feuilles.size(); ++n) {
                const int i = feuilles[n].toInt();
                GenererPagePDF(chemin, i, groupes.Feuille(i), n == 0, n == feuilles.size() - 1);
            }
            if (CB12->isChecked())
                EnvoyerFichierParMail(principale, chemin, QStringLiteral("Le fichier PDF de la feuille"));
        } else {
            // Each sheet opens and closes its own document, and the mail gets the list of files.
            QStringList fichiers;
            for (const QString& f : feuilles) {
                const int i = f.toInt();
                const QString fichier = NomFichierFeuillePDF(chemin, i);
                fichiers << fichier;
                GenererPagePDF(fichier, i, groupes.Feuille(i), true, true);
            }
            if (CB12->isChecked())
                EnvoyerFichiersParMail(principale, chemin, QStringLiteral("Les fichiers PDF des feuilles"), fichiers);
        }
    } catch (const EDravolin& e) {
        // A failure aborts the PDF in progress and shows its message; later sheets are not written
        // and no mail goes out.
        PDF.Abort();
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
    }
}

void TDlg114::GenererPagePDF(const QString& AFileName, int AFolio, const TRecordListSch& ARecord, bool ANouveau,
                             bool AFermer)
{
    const TFolio* f = Sch->ListFo.Folio(AFolio);
    if (!f)
        return;
    const TFolio& F = *f;
    LireFormatPapier(OrientationImprimante() == poLandscape, false, PageI);
    PDF.FileName = AFileName;
    // The defaults serve the sheet's own layout: 254 dots per inch, zoom 10, and dx = dy = -40,
    // which is the 400-unit offset at zoom 10. The page is the sheet's size divided by 10: 29700
    // becomes 2970 dots, 11.69 inches.
    double zoom = 10;
    int dx = -40, dy = -40;
    FSetPDF.Resolution = 254;
    if (RB4->isChecked()) {
        FSetPDF.PageWidth = F.DimPage.X / 10;
        FSetPDF.PageHeight = F.DimPage.Y / 10;
    } else {
        int pw = 0, ph = 0;
        const bool paysage = OrientationImprimante() == poLandscape;
        // Without a printer the paper is A4.
        if (!LireTaillePapier(pw, ph, paysage)) {
            // A4 in the printer's orientation, in the same units LireTaillePapier gives.
            pw = paysage ? 29700 : 21000;
            ph = paysage ? 21000 : 29700;
        }
        FSetPDF.PageWidth = pw / 10;
        FSetPDF.PageHeight = ph / 10;
        // For example, a 2970 by 2100 page and a working area of 28000 by 19000 give the ratios
        // 1.0607 and 1.1053, so zoom is 10.61. A zero working area keeps zoom at 10.
        if (F.DimTravail.X > 0 && F.DimTravail.Y > 0)
            zoom = 10 * std::min(FSetPDF.PageWidth * 10.0 / F.DimTravail.X, FSetPDF.PageHeight * 10.0 / F.DimTravail.Y);
        // The working area's corner on the page's, so that the whole area,
        // title block included, lands on the paper.
        dx = -Round((F.MargeG + 400) * zoom / 100);
        dy = -Round((F.MargeH + 400) * zoom / 100);
    }
    DebuterPasseDessin(ParamCanvasPDF(zoom, dx, dy, TNiveauGris(ModeCouleur()), Options.Impression, Options.Couleur[1],
                                      Options.Jonction.Impression));
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], CB_Car->isChecked()};

    // Only a new document begins here; page sides below 1 are raised to 1.
    if (ANouveau)
        PDF.BeginDoc();
    PDF.StartPage(std::max(1, FSetPDF.PageWidth), std::max(1, FSetPDF.PageHeight), FSetPDF.Resolution);
    {
        // The block ends the canvas wrapper's life before the page is closed.
        TCanvasPainter canvas(PDF.Canvas());
        DessinerFolioImpression(canvas, F, ARecord, Selection());
    }
    PDF.EndPage();
    if (AFermer)
        PDF.EndDoc();
}
