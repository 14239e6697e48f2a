/*
 * Edits a drawing's line style: thickness, line colour, rectangle or line pattern, a Bezier
 * curve's end markers, interior fill and colour, and whether an existing drawing joins the active
 * sheet's title block. The constructor builds three pages reached through a tree and fills the
 * lists. Before the dialog is shown, the opener sets ActionMode, Style, DstDat, Dcb, Sch, Sauver
 * and the Show_ flags, and FormShow copies them into the controls. StyleRClick and CBChange keep
 * dependent controls enabled or disabled. OKClick validates the entries, calls Sauver, writes back
 * into Style and the curve, moves the drawing between lists and sets PlacerDansCartouche, and the
 * destructor stores Style for later editor windows.
 */
#include "dialogs/dlg108qv.h"

#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/incidentsreglages.h"
#include "foundation/inifile.h"
#include "foundation/reel.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// FormShow shows no selection for a StyleL at or past this count, and OKClick then keeps that
// pattern unchanged.
constexpr int NbMotifsLigne = 6;   // pSolid to pDashDot
// As with NbMotifsLigne, a BrushInt at or past this count shows no selection and is kept by
// OKClick.
constexpr int NbRemplissages = 8;  // bsSolid to bsDiagCross
// The fill list index at which CBChange disables the interior colour controls.
constexpr int IndexTransparent = 1;
// The notice that a drawing cannot join the title block.
constexpr TColor CouleurInfo = 0x00AAFF;

// The items are added at the end of the constructor, from the lists of pattern, fill and marker
// names.
QComboBox* Liste(QWidget* parent, const QString& nom)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nom);
    return c;
}

// Both marker sizes use this entry: 0.1 to 100 mm with two decimals and a step of 0.5, starting at
// 2 mm.
TSaisieNombre* TailleExtremite(QWidget* parent, const QString& nom)
{
    auto* s = new TSaisieNombre(parent);
    s->setObjectName(nom);
    s->SetMode(mReal);
    s->SetNbDecimale(2);
    s->SetTexte1(QStringLiteral("Taille"));
    s->SetTexte2(QStringLiteral("mm"));
    s->SetSizeText(40);
    s->SetMin(0.1);
    s->SetMax(100);
    s->SetVInc(0.5);
    s->SetValeurR(2);
    return s;
}

/// Shows a value, even outside the entry's bounds: OK then refuses it with
/// the entry's warning instead of silently taking another one.
void MontrerReel(TSaisieNombre* s, double valeur)
{
    // Out of range, the value is written straight into the edit, bypassing SetValeurR, so
    // ValeurValide(true) in OKClick reports it.
    if (valeur >= s->Min() && valeur <= s->Max())
        s->SetValeurR(valeur);
    else
        s->E->setText(ReelEnTexte(s->NbDecimale(), valeur));
}

/// A drawing that may join a title block: one without text.
bool EstDessinSansTexte(const TCustomDessin* d)
{
    // A TDessinDaT, any other drawing or a null pointer gives false.
    return dynamic_cast<const TDessinDsT*>(d) != nullptr;
}

/// An end marker from its list and its size; what is not chosen or not valid
/// stays as it was.
void LireExtremite(const QComboBox* genre, const TSaisieNombre* taille, TCourbeExtremite& extremite)
{
    // The size is stored in hundredths of a millimetre through CentiemesDeMm, so 2.5 mm becomes
    // 250.
    if (genre->currentIndex() >= 0)
        extremite.Tipe = TCourbeTypeExtremite(genre->currentIndex());
    if (taille->ValeurValide(false))
        extremite.Dim = CentiemesDeMm(taille->ValeurR());
}

// Only the first character is upper-cased, and an empty text comes back unchanged.
QString Capitaliser(const QString& texte)
{
    return texte.isEmpty() ? texte : texte.left(1).toUpper() + texte.mid(1);
}

}  // namespace

int CentiemesDeMm(double mm)
{
    // Through the decimal value typed (five decimals at most), so that a tie
    // such as 0.125 is a tie and not the binary value just below or above.
    const int64_t n = Round64(mm * 100000.0);
    // The rounding works on the magnitude and puts the sign back at the end, so -0.125 mm gives
    // -12, the negation of 0.125 mm.
    const int64_t a = n < 0 ? -n : n;
    int64_t q = a / 1000;
    const int64_t r = a % 1000;
    // A remainder of exactly 500 goes to the even hundredth: 0.125 mm gives n=12500, q=12, r=500,
    // and q is even, so the result is 12. 0.135 mm gives q=13, which is odd, so the result is 14.
    if (r > 500 || (r == 500 && (q & 1)))
        ++q;
    return VersInt(n < 0 ? -q : q);
}

TDlg108QV::TDlg108QV(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg108QV"));
    setWindowTitle(QStringLiteral("Style de trait"));

    // The tree TV and the page control PC are created together. FormShow later ties the tree to
    // the pages through AvecTreeView.
    const TPagesArbre pages = CreerPagesArbre(this);
    TV = pages.TV;
    PC = pages.PC;

    // "Trait".
    auto* pageTrait = new QWidget;
    pageTrait->setObjectName(QStringLiteral("TabSheet1"));
    SN1 = new TSaisieNombre(pageTrait);
    SN1->setObjectName(QStringLiteral("SN1"));
    SN1->SetMode(mReal);
    SN1->SetNbDecimale(5);
    SN1->SetTexte1(QStringLiteral("Epaisseur"));
    SN1->SetTexte2(QStringLiteral("mm"));
    SN1->SetSizeText(70);
    // The five decimals allowed here match the five that CentiemesDeMm reads before it rounds to
    // hundredths.
    SN1->SetMin(0.01);
    SN1->SetMax(20);
    SN1->SetVInc(0.1);
    SN1->SetValeurR(0.5);
    LabCouleurT = Etiquette(QStringLiteral("LabCouleurT"), QStringLiteral("Couleur"), pageTrait);
    ColorPanelT = new TColorPanel(pageTrait);
    ColorPanelT->setObjectName(QStringLiteral("ColorPanelT"));
    LabStyleR = Etiquette(QStringLiteral("LabStyleR"), QStringLiteral("Style ( Rectangle, bloc fonctionnel, cercle )"),
                          pageTrait);
    PanStyleR = new QWidget(pageTrait);
    PanStyleR->setObjectName(QStringLiteral("PanStyleR"));
    RB1 = Bouton<QRadioButton>(QStringLiteral("RB1"), QStringLiteral("Continu"), PanStyleR);
    RB2 = Bouton<QRadioButton>(QStringLiteral("RB2"), QStringLiteral("Pointillé"), PanStyleR);
    RB3 = Bouton<QRadioButton>(QStringLiteral("RB3"), QStringLiteral("Axe"), PanStyleR);
    {
        auto* l = new QHBoxLayout(PanStyleR);
        l->setContentsMargins(12, 0, 0, 0);
        l->addWidget(RB1);
        l->addWidget(RB2);
        l->addWidget(RB3);
        l->addStretch(1);
    }
    LabStyleL = Etiquette(QStringLiteral("LabStyleL"), QStringLiteral("Style ( Ligne )"), pageTrait);
    CoB1 = Liste(pageTrait, QStringLiteral("CoB1"));
    CBIdemT = new QCheckBox(QStringLiteral("Couleur Intérieur = Couleur Trait"), pageTrait);
    CBIdemT->setObjectName(QStringLiteral("CBIdemT"));
    PanExtrem = new QGroupBox(QStringLiteral("Extrémité"), pageTrait);
    PanExtrem->setObjectName(QStringLiteral("PanExtrem"));
    CBextrem1 = Liste(PanExtrem, QStringLiteral("CBextrem1"));
    CBExtrem2 = Liste(PanExtrem, QStringLiteral("CBExtrem2"));
    SnExtrem1 = TailleExtremite(PanExtrem, QStringLiteral("SnExtrem1"));
    SnExtrem2 = TailleExtremite(PanExtrem, QStringLiteral("SnExtrem2"));
    {
        auto* g = new QGridLayout(PanExtrem);
        g->addWidget(new QLabel(QStringLiteral("A1"), PanExtrem), 0, 0);
        g->addWidget(CBextrem1, 0, 1);
        g->addWidget(SnExtrem1, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("A2"), PanExtrem), 1, 0);
        g->addWidget(CBExtrem2, 1, 1);
        g->addWidget(SnExtrem2, 1, 2);
        g->setColumnStretch(3, 1);
    }
    {
        auto* couleur = new QHBoxLayout;
        couleur->addWidget(LabCouleurT);
        couleur->addWidget(ColorPanelT);
        couleur->addStretch(1);
        auto* motif = new QHBoxLayout;
        motif->addWidget(CoB1);
        motif->addStretch(1);
        auto* l = new QVBoxLayout(pageTrait);
        l->addWidget(SN1);
        l->addLayout(couleur);
        l->addWidget(CBIdemT);
        l->addSpacing(6);
        l->addWidget(LabStyleR);
        l->addWidget(PanStyleR);
        l->addWidget(LabStyleL);
        l->addLayout(motif);
        l->addWidget(PanExtrem);
        l->addStretch(1);
    }

    // "Intérieur".
    auto* pageInterieur = new QWidget;
    pageInterieur->setObjectName(QStringLiteral("TabSheet2"));
    LabMotif = Etiquette(QStringLiteral("LabMotif"), QStringLiteral("Motif"), pageInterieur);
    CB = Liste(pageInterieur, QStringLiteral("CB"));
    LabCouleurI = Etiquette(QStringLiteral("LabCouleurI"), QStringLiteral("Couleur"), pageInterieur);
    ColorPanelI = new TColorPanel(pageInterieur);
    ColorPanelI->setObjectName(QStringLiteral("ColorPanelI"));
    CBIdemI = new QCheckBox(QStringLiteral("Couleur Trait = Couleur Intérieur"), pageInterieur);
    CBIdemI->setObjectName(QStringLiteral("CBIdemI"));
    {
        auto* g = new QGridLayout;
        g->addWidget(LabMotif, 0, 0);
        g->addWidget(CB, 0, 1, Qt::AlignLeft);
        g->addWidget(LabCouleurI, 1, 0);
        g->addWidget(ColorPanelI, 1, 1, Qt::AlignLeft);
        g->setColumnStretch(1, 1);
        auto* l = new QVBoxLayout(pageInterieur);
        l->addLayout(g);
        l->addWidget(CBIdemI);
        l->addStretch(1);
    }

    // "Avancé".
    auto* pageAvance = new QWidget;
    pageAvance->setObjectName(QStringLiteral("TabSheet3"));
    // In a Qt title a doubled ampersand shows as one ampersand rather than marking a shortcut.
    GBCartouche = new QGroupBox(QStringLiteral("Dessin && Cartouche"), pageAvance);
    GBCartouche->setObjectName(QStringLiteral("GBCartouche"));
    CBCartouche = new QCheckBox(GBCartouche);
    CBCartouche->setObjectName(QStringLiteral("CBCartouche"));
    Label10 = Etiquette(QStringLiteral("Label10"), QString(), GBCartouche);
    Label11 = Etiquette(QStringLiteral("Label11"), QString(), GBCartouche);
    PanInfo = new QWidget(pageAvance);
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    // The filled background is needed for the palette's Window colour to paint the notice.
    PanInfo->setAutoFillBackground(true);
    {
        QPalette p = PanInfo->palette();
        p.setColor(QPalette::Window, CouleurVersQColor(CouleurInfo));
        p.setColor(QPalette::WindowText, Qt::black);
        PanInfo->setPalette(p);
    }
    LabInfo1 = Etiquette(QStringLiteral("LabInfo1"),
                         QStringLiteral("Ce type de dessin ne peut s'intégrer au cartouche:"), PanInfo);
    LabInfo2 = Etiquette(QStringLiteral("LabInfo2"), QStringLiteral("Seuls les dessins sans texte le peuvent."),
                         PanInfo);
    {
        auto* g = new QVBoxLayout(GBCartouche);
        g->addWidget(CBCartouche);
        g->addWidget(Label10);
        g->addWidget(Label11);
        auto* i = new QVBoxLayout(PanInfo);
        i->addWidget(LabInfo1);
        i->addWidget(LabInfo2);
        auto* l = new QVBoxLayout(pageAvance);
        l->addWidget(GBCartouche);
        l->addWidget(PanInfo);
        l->addStretch(1);
    }

    // The pages' order gives the indices FormShow uses, and index 2, "Avancé", is hidden while a
    // style is being placed.
    PC->addTab(pageTrait, QStringLiteral("Trait"));
    PC->addTab(pageInterieur, QStringLiteral("Intérieur"));
    PC->addTab(pageAvance, QStringLiteral("Avancé"));

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("DlgStyleDeTrait"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    DisposerPagesArbre(this, pages, boutons.Rangee);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // Each of the three buttons re-evaluates whether the thickness can be edited.
    for (QRadioButton* r : {RB1, RB2, RB3})
        connect(r, &QRadioButton::clicked, this, Garde([this] { StyleRClick(); }));
    connect(CB, &QComboBox::currentIndexChanged, this, Garde([this] { CBChange(); }));

    // FormCreate.
    for (int i = 0; i < NbMotifsLigne; ++i)
        CoB1->addItem(NomStyleTrait(TStyloStyle(i), false));
    // CB's signal is already connected, so adding its first item makes it current and runs
    // CBChange once during construction.
    for (int i = 0; i < NbRemplissages; ++i)
        CB->addItem(NomStyleRemplissage(TBrushStyle(i)));
    // FormShow treats marker types up to beFleche02 as entries of these lists.
    for (QComboBox* c : {CBextrem1, CBExtrem2})
        c->addItems(NomsExtremiteCourbe());
}

TDlg108QV::~TDlg108QV()
{
    // Written by the program as the dialog goes: a settings file that cannot
    // be written is told once, not at each close.
    ExecuterGarde([this] { EcrireReglagesAutomatique([this] { EnregistrerEtat(); }); });
}

void TDlg108QV::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

// Gives the title's suffix. A TDessinDsT is tried first, then a TDessinDaT, then a curve, and the
// result is empty when none applies.
QString TDlg108QV::TexteNature() const
{
    if (const auto* d = dynamic_cast<const TDessinDsT*>(DstDat))
        return QStringLiteral(": ") + Capitaliser(d->TexteNature());
    if (const auto* d = dynamic_cast<const TDessinDaT*>(DstDat))
        return QStringLiteral(": ") + Capitaliser(d->TexteNature());
    if (Dcb)
        return QStringLiteral(": Courbe de Bezier");
    return QString();
}

// FMontre records that the dialog was filled, so EnregistrerEtat stores nothing for a dialog that
// was never shown.
void TDlg108QV::FormShow()
{
    FMontre = true;
    switch (ActionMode) {
    case aPlacer:
        setWindowTitle(QStringLiteral("Style de trait"));
        break;
    case aModifier:
        setWindowTitle(QStringLiteral("Modifier un dessin") + TexteNature());
        break;
    case aModifierCartouche:
        setWindowTitle(QStringLiteral("Modifier un dessin [ Cartouche ]") + TexteNature());
        break;
    }
    PC->setTabVisible(2, ActionMode != aPlacer);

    // Style.Width is in hundredths of a millimetre, so 50 shows as 0.5.
    MontrerReel(SN1, Style.Width / 100.0);
    SN1->SetValeursHint(0.5);
    ColorPanelT->SetColor(Style.ColorT);
    // Any other StyleR leaves the buttons as they are, and OKClick keeps Style.StyleR when none of
    // them is checked.
    switch (Style.StyleR) {
    case psSolid:
        RB1->setChecked(true);
        break;
    case psDot:
        RB2->setChecked(true);
        break;
    case psDashDot:
        RB3->setChecked(true);
        break;
    default:
        break;
    }
    CoB1->setCurrentIndex(Style.StyleL < NbMotifsLigne ? int(Style.StyleL) : -1);

    CBIdemT->setVisible(ActionMode != aPlacer);
    CBIdemT->setEnabled(Show_Interieur);
    // The box starts ticked only when the interior is offered and the drawing already shares one
    // colour for its line and interior.
    CBIdemT->setChecked(Show_Interieur && DstDat && DstDat->MemeCouleurTI());

    // A curve shows its end markers in place of the rectangle style, which does not apply to it.
    PanExtrem->setVisible(Dcb != nullptr);
    LabStyleR->setVisible(!Dcb);
    PanStyleR->setVisible(!Dcb);
    if (Dcb) {
        // A marker type past beFleche02 shows no selection, and LireExtremite then keeps it.
        CBextrem1->setCurrentIndex(Dcb->Extrem1.Tipe <= beFleche02 ? int(Dcb->Extrem1.Tipe) : -1);
        CBExtrem2->setCurrentIndex(Dcb->Extrem2.Tipe <= beFleche02 ? int(Dcb->Extrem2.Tipe) : -1);
        MontrerReel(SnExtrem1, Dcb->Extrem1.Dim / 100.0);
        MontrerReel(SnExtrem2, Dcb->Extrem2.Dim / 100.0);
    }

    CB->setCurrentIndex(Style.BrushInt < NbRemplissages ? int(Style.BrushInt) : -1);
    ColorPanelI->SetColor(Style.ColorInt);
    CBIdemI->setVisible(ActionMode != aPlacer);
    LabMotif->setEnabled(Show_Interieur);
    CB->setEnabled(Show_Interieur);
    // Both handlers are called directly: setting the index does not signal when the index is
    // unchanged, and setChecked never emits clicked. Without these calls the enabled states would
    // stay as the last show left them.
    CBChange();
    LabStyleL->setEnabled(Show_StyleL);
    CoB1->setEnabled(Show_StyleL);
    LabStyleR->setEnabled(Show_StyleR);
    PanStyleR->setEnabled(Show_StyleR);
    StyleRClick();

    // The box starts unticked at each show, so the title block is changed only when the user ticks
    // it.
    CBCartouche->setChecked(false);
    if (ActionMode == aModifierCartouche) {
        CBCartouche->setText(QStringLiteral("Enlever ce dessin du cartouche"));
        Label10->setText(QStringLiteral("( Le dessin ne sera pas effacé, mais"));
        Label11->setText(QStringLiteral("ne sera plus intégré au cartouche de ce folio )"));
        PanInfo->hide();
    } else {
        CBCartouche->setText(QStringLiteral("Intégrer ce dessin au cartouche"));
        Label10->setText(QStringLiteral("( Le dessin sera intégré au cartouche de ce folio, "));
        Label11->setText(QStringLiteral("donc peut se dupliquer sur un nouveau folio )"));
        // When placing, joining is always offered. When modifying, only a drawing without text (a
        // TDessinDsT) may join, and otherwise the notice explains why the box is disabled.
        const bool possible = ActionMode != aModifier || EstDessinSansTexte(DstDat);
        for (QWidget* w :
             {static_cast<QWidget*>(CBCartouche), static_cast<QWidget*>(Label10), static_cast<QWidget*>(Label11)})
            w->setEnabled(possible);
        PanInfo->setVisible(!possible);
    }

    PC->AvecTreeView(TV);
    ChargerGlyphesBoutons(this);
}

void TDlg108QV::StyleRClick()
{
    // Dotted and axis patterns keep a thickness only for a TDessinDsT or for a TDessinDaT whose
    // Tipe is dat_fct. For example, a TDessinDaT of another Tipe with RB2 checked disables SN1
    // unless Show_AlwayEpaisseur is set.
    const bool avecLargeur = dynamic_cast<const TDessinDsT*>(DstDat)
                             || (dynamic_cast<const TDessinDaT*>(DstDat)
                                 && static_cast<const TDessinDaT*>(DstDat)->Tipe == dat_fct);
    SN1->setEnabled(Show_AlwayEpaisseur || RB1->isChecked() || ((RB2->isChecked() || RB3->isChecked()) && avecLargeur));
}

void TDlg108QV::CBChange()
{
    // The colour controls follow both the Show_Interieur flag and the chosen fill, so CBChange
    // must run again whenever either changes.
    const bool couleur = Show_Interieur && CB->currentIndex() != IndexTransparent;
    for (QWidget* w :
         {static_cast<QWidget*>(ColorPanelI), static_cast<QWidget*>(LabCouleurI), static_cast<QWidget*>(CBIdemI)})
        w->setEnabled(couleur);
}

void TDlg108QV::OKClick()
{
    // A refused value returns before Sauver runs, so a refused OK changes nothing and records no
    // undo step.
    if (!SN1->ValeurValide(true))
        return;
    // The size of a marker the curve shows must be valid; without a marker a
    // size out of range (a curve read from a file) is simply kept.
    if (Dcb
        && ((CBextrem1->currentIndex() > 0 && !SnExtrem1->ValeurValide(true))
            || (CBExtrem2->currentIndex() > 0 && !SnExtrem2->ValeurValide(true))))
        return;
    // Sauver runs before Style, the curve or any list changes, and only when an existing drawing
    // is being modified.
    if (ActionMode != aPlacer && Sauver)
        Sauver(windowTitle());

    // An entry of 0.5 mm is stored as a Width of 50.
    Style.Width = CentiemesDeMm(SN1->ValeurR());
    Style.ColorT = ColorPanelT->Color();
    if (RB1->isChecked())
        Style.StyleR = psSolid;
    else if (RB2->isChecked())
        Style.StyleR = psDot;
    else if (RB3->isChecked())
        Style.StyleR = psDashDot;
    // The patterns the list does not offer stay as they are.
    if (CoB1->currentIndex() >= 0)
        Style.StyleL = TStyloStyle(CoB1->currentIndex());
    // End markers are written into the curve object itself, not into Style.
    if (Dcb) {
        LireExtremite(CBextrem1, SnExtrem1, Dcb->Extrem1);
        LireExtremite(CBExtrem2, SnExtrem2, Dcb->Extrem2);
    }
    // ColorInt may still be replaced below by the line colour when CBIdemT is ticked.
    Style.ColorInt = ColorPanelI->Color();
    if (CB->currentIndex() >= 0)
        Style.BrushInt = TBrushStyle(CB->currentIndex());

    // Only a drawing without text moves, and only when the active sheet exists. An object not
    // found in its source list stays where it is.
    if (CBCartouche->isChecked() && Sch && EstDessinSansTexte(DstDat)) {
        if (TFolio* folio = Sch->FolioActif()) {
            if (ActionMode == aModifier) {
                if (const int i = Sch->ListDst.IndexOf(DstDat); i >= 0) {
                    std::unique_ptr<TAncetre> o = Sch->ListDst.Extraire(i);
                    // The extracted pointer is released only after Add, leaving the object to the
                    // list it joined.
                    folio->LCartoucheDst.Add(o.get());
                    o.release();
                }
            } else if (ActionMode == aModifierCartouche) {
                if (const int i = folio->LCartoucheDst.IndexOf(DstDat); i >= 0) {
                    std::unique_ptr<TAncetre> o = folio->LCartoucheDst.Extraire(i);
                    Sch->ListDst.Add(o.get());
                    o.release();
                }
            }
        }
    }

    // Each box copies the other page's panel, so ticking both exchanges them.
    const TColor trait = ColorPanelT->Color();
    const TColor interieur = ColorPanelI->Color();
    if (CBIdemT->isChecked())
        Style.ColorInt = trait;
    if (CBIdemI->isChecked())
        Style.ColorT = interieur;

    // When a style is being placed, nothing has moved here, and the opener reads this flag to
    // decide where the new drawing goes.
    PlacerDansCartouche = CBCartouche->isChecked();
    accept();
}

void TDlg108QV::EnregistrerEtat()
{
    // Only the style chosen for placing is stored, and only once FormShow has filled the dialog.
    if (!FMontre || ActionMode != aPlacer)
        return;
    // The main window's section: each new editor window starts with it.
    TIniFile ini(NomFichierIni(4), TEcritureIni::Differee);
    ini.WriteString(QStringLiteral("MDI"), QStringLiteral("courant_trait"), TraitStyleEnTexte(Style));
    // The file is opened for deferred writing, so UpdateFile is what writes the entry to disk.
    ini.UpdateFile();
}
