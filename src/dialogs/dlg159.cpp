/*
 * A modal dialog that copies chosen attributes of the source symbol S onto target symbols picked
 * from the symbols of Sch. The constructor only builds widgets and connections; data arrives at
 * the first program-driven show, when FormShow labels each tick box with the source's value and
 * RemplirSource fills the candidate list. Each list item carries its TSymbole pointer, and the
 * same pointer is copied into the target list by the buttons, by double click or by drag and drop.
 * SetFolio, ShowFolioActif, CodeDeTri and ListSrc are the shared state read each time the
 * candidates are rebuilt. OKClick checks its inputs, calls AvantCopie, then has CopierVers write
 * each ticked attribute onto each target.
 */
#include "dialogs/dlg159.h"

#include "dialogs/dlg115.h"
#include "dialogs/formedialogue.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/dlgpolice.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/textesui.h"
#include "model/folio.h"
#include "schematic/broche.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Base window title; FormShow appends the source symbol's info text to it once S is known.
const QString Caption159 = QStringLiteral("Copier les attributs du symbole");

// Reads back the pointer that NouvelItem stored as an integer under Qt::UserRole; a null item
// gives nullptr, and the item never owns the symbol it points to.
TSymbole* SymboleItem(const QListWidgetItem* item)
{
    return item ? reinterpret_cast<TSymbole*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// The pointer is stored as quintptr so a QVariant can carry it; the new item belongs to whichever
// list it is added to.
QListWidgetItem* NouvelItem(const QString& texte, TSymbole* s)
{
    auto* item = new QListWidgetItem(texte);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(s)));
    return item;
}

// Auto-raise is off so these tool buttons keep a visible frame at all times.
QToolButton* BoutonOutil(const QString& nom, const QString& texte, const QString& bulle)
{
    auto* b = new QToolButton;
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(bulle);
    b->setAutoRaise(false);
    return b;
}

// The RAZ and Tous buttons of every attribute group share this fixed 48 by 22 size.
QPushButton* BoutonGroupe(const QString& nom, const QString& texte)
{
    auto* b = Bouton<QPushButton>(nom, texte);
    b->setFixedSize(48, 22);
    return b;
}

// Counter text for both list headers, e.g. 12 gives "[ 12 ]".
QString Compte(int n)
{
    return QStringLiteral("[ ") + QString::number(n) + QStringLiteral(" ]");
}

}  // namespace

// Sch and S are still null here, so nothing reads the document until FormShow runs.
TDlg159::TDlg159(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg159"));
    setWindowTitle(Caption159);
    QFont fonte = font();
    fonte.setPixelSize(11);
    setFont(fonte);
    resize(606, 466);

    // Candidates and targets.
    auto* labelSrc = Etiquette(QStringLiteral("Label1"), QStringLiteral("Symboles"));
    LabSrc = Etiquette(QStringLiteral("LabSrc"), Compte(0));
    LBSrc = new QListWidget;
    LBSrc->setObjectName(QStringLiteral("LBSrc"));
    // The candidate list is only a drag source; several rows can be selected and dragged together.
    LBSrc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBSrc->setDragEnabled(true);
    LBSrc->setDragDropMode(QAbstractItemView::DragOnly);
    auto* labelCib = Etiquette(QStringLiteral("Label2"), QStringLiteral("Symboles cibles"));
    LabCib = Etiquette(QStringLiteral("LabCib"), Compte(0));
    LBCib = new QListWidget;
    LBCib->setObjectName(QStringLiteral("LBCib"));
    LBCib->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Drag events arrive on the viewport, so the filter sits there for the drop handling, and on
    // the list itself for the Delete key.
    LBCib->setAcceptDrops(true);
    LBCib->viewport()->setAcceptDrops(true);
    LBCib->viewport()->installEventFilter(this);
    LBCib->installEventFilter(this);

    SB1 = BoutonOutil(QStringLiteral("SB1"), QStringLiteral("Folios..."), QStringLiteral("Sélectionner les folios"));
    SB2 = BoutonOutil(QStringLiteral("SB2"), QStringLiteral("Folio actif"),
                      QStringLiteral("Sélectionner le folio actif"));
    SB3 = BoutonOutil(QStringLiteral("SB3"), QStringLiteral("Tri folio"), QStringLiteral("Trier par folio"));
    SB4 = BoutonOutil(QStringLiteral("SB4"), QStringLiteral("Tri A..Z"),
                      QStringLiteral("Trier par ordre alphabétique"));
    SB5 = BoutonOutil(QStringLiteral("SB5"), QStringLiteral("Tri broches"),
                      QStringLiteral("Trier par nombre de broches"));
    SBAdd = BoutonOutil(QStringLiteral("SBAdd"), QStringLiteral(">"), QStringLiteral("Sélectionner"));
    SBAddTout = BoutonOutil(QStringLiteral("SBAddTout"), QStringLiteral(">>"), QStringLiteral("Sélectionner tout"));
    for (QToolButton* b : {SBAdd, SBAddTout})
        b->setFixedSize(36, 26);
    BitBtn4 = Bouton<QPushButton>(QStringLiteral("BitBtn4"), QStringLiteral("RAZ"));

    EditR = new QLineEdit;
    EditR->setObjectName(QStringLiteral("EditR"));
    CBRech1 = Bouton<QCheckBox>(QStringLiteral("CBRech1"), QStringLiteral("Nom"));
    // Both search boxes are passed as flags to ListSrc.Filtrer; only the name box starts ticked.
    CBRech1->setChecked(true);
    CBRech2 = Bouton<QCheckBox>(QStringLiteral("CBRech2"), QStringLiteral("Valeur"));

    // The attributes.
    JPP = new QTabWidget;
    JPP->setObjectName(QStringLiteral("JPP"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    JPP->addTab(TabSheet1, QStringLiteral(" Champs  1-4"));
    JPP->addTab(TabSheet2, QStringLiteral(" Champs  5-8"));
    JPP->addTab(TabSheet3, QStringLiteral(" Ref. constructeur "));
    JPP->addTab(TabSheet4, QStringLiteral(" Produit ( Base de donnée ) "));

    const QString titres[] = {QStringLiteral("Nom"),  QStringLiteral("Valeur"), QStringLiteral("Ch.3"),
                              QStringLiteral("Ch.4"), QStringLiteral("Ch.5"),   QStringLiteral("Ch.6"),
                              QStringLiteral("Ch.7"), QStringLiteral("Ch.8")};
    // The two field pages share one layout: rows 1 to 4 are Texte, Alignement, Visible and Police,
    // and column k+1 holds one field.
    for (int page = 0; page < 2; ++page) {
        QWidget* feuille = page == 0 ? TabSheet1 : TabSheet2;
        auto* g = new QGridLayout(feuille);
        g->setContentsMargins(6, 4, 6, 4);
        g->setVerticalSpacing(2);
        const QString lignes[] = {QStringLiteral("Texte"), QStringLiteral("Alignement"), QStringLiteral("Visible"),
                                  QStringLiteral("Police")};
        for (int l = 0; l < 4; ++l)
            g->addWidget(Etiquette(QStringLiteral("LabLigne%1_%2").arg(page + 1).arg(l + 1), lignes[l]), l + 1, 0);
        for (int k = 0; k < 4; ++k) {
            // Field number across both pages: page 1 with k 2 gives field 7, whose title is
            // titres[6], "Ch.7".
            const int i = page * 4 + k + 1;
            auto* titre = Etiquette(QStringLiteral("LabTitre%1").arg(i), titres[i - 1]);
            QFont f = titre->font();
            f.setBold(true);
            titre->setFont(f);
            g->addWidget(titre, 0, k + 1);
            // Boxes start without a caption; FormShow writes the source symbol's value into each
            // one.
            CBT[i] = Bouton<QCheckBox>(QStringLiteral("CBT%1").arg(i), QString());
            CBA[i] = Bouton<QCheckBox>(QStringLiteral("CBA%1").arg(i), QString());
            CBV[i] = Bouton<QCheckBox>(QStringLiteral("CBV%1").arg(i), QString());
            CBP[i] = Bouton<QCheckBox>(QStringLiteral("CBP%1").arg(i), QString());
            PPolice[i] = Etiquette(QStringLiteral("PPolice%1").arg(i), QString());
            PPolice[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            PPolice[i]->setFixedHeight(22);
            PPolice[i]->setMinimumWidth(80);
            auto* police = new QHBoxLayout;
            police->setSpacing(2);
            police->addWidget(CBP[i]);
            police->addWidget(PPolice[i], 1);
            g->addWidget(CBT[i], 1, k + 1);
            g->addWidget(CBA[i], 2, k + 1);
            g->addWidget(CBV[i], 3, k + 1);
            g->addLayout(police, 4, k + 1);
        }
        // The same RAZ/Tous pair is built per page but stored in different members: BitBtn5/6 on
        // page 0, BitBtn13/14 on page 1.
        QPushButton* raz = page == 0 ? (BitBtn5 = BoutonGroupe(QStringLiteral("BitBtn5"), QStringLiteral("RAZ")))
                                     : (BitBtn13 = BoutonGroupe(QStringLiteral("BitBtn13"), QStringLiteral("RAZ")));
        QPushButton* tous = page == 0 ? (BitBtn6 = BoutonGroupe(QStringLiteral("BitBtn6"), QStringLiteral("Tous")))
                                      : (BitBtn14 = BoutonGroupe(QStringLiteral("BitBtn14"), QStringLiteral("Tous")));
        auto* b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(raz);
        b->addWidget(tous);
        // The button row spans the label column plus the four field columns.
        g->addLayout(b, 5, 0, 1, 5);
    }
    {
        auto* g = new QGridLayout(TabSheet3);
        const QString noms[] = {QStringLiteral("Nom"), QStringLiteral("Ref1"), QStringLiteral("Ref2")};
        for (int i = 1; i <= 3; ++i) {
            g->addWidget(Etiquette(QStringLiteral("LabRc%1").arg(i), noms[i - 1]), i - 1, 0);
            CBRc[i] = Bouton<QCheckBox>(QStringLiteral("CBRc%1").arg(i), QString());
            g->addWidget(CBRc[i], i - 1, 1);
        }
        BitBtn8 = BoutonGroupe(QStringLiteral("BitBtn8"), QStringLiteral("RAZ"));
        BitBtn7 = BoutonGroupe(QStringLiteral("BitBtn7"), QStringLiteral("Tous"));
        auto* b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(BitBtn8);
        b->addWidget(BitBtn7);
        g->addLayout(b, 3, 0, 1, 2);
        // The empty last row takes the spare height so the boxes stay at the top.
        g->setRowStretch(4, 1);
    }
    {
        auto* g = new QGridLayout(TabSheet4);
        g->addWidget(Etiquette(QStringLiteral("LabCl"), QStringLiteral("Classe")), 0, 1);
        g->addWidget(Etiquette(QStringLiteral("LabCo"), QStringLiteral("Code")), 0, 2);
        for (int i = 1; i <= 3; ++i) {
            // Product rows 1 to 3 sit under the header row 0 of Classe and Code.
            g->addWidget(Etiquette(QStringLiteral("LabProduit%1").arg(i), QStringLiteral("Produit %1").arg(i)), i, 0);
            CBCl[i] = Bouton<QCheckBox>(QStringLiteral("CBCl%1").arg(i), QString());
            CBCo[i] = Bouton<QCheckBox>(QStringLiteral("CBCo%1").arg(i), QString());
            g->addWidget(CBCl[i], i, 1);
            g->addWidget(CBCo[i], i, 2);
        }
        BitBtn10 = BoutonGroupe(QStringLiteral("BitBtn10"), QStringLiteral("RAZ"));
        BitBtn9 = BoutonGroupe(QStringLiteral("BitBtn9"), QStringLiteral("Tous"));
        auto* b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(BitBtn10);
        b->addWidget(BitBtn9);
        g->addLayout(b, 4, 0, 1, 3);
        g->setRowStretch(5, 1);
    }
    // The dialog-wide RAZ/Tous pair, placed above the tabs, acts on every box of every page.
    BitBtn11 = BoutonGroupe(QStringLiteral("BitBtn11"), QStringLiteral("RAZ"));
    BitBtn12 = BoutonGroupe(QStringLiteral("BitBtn12"), QStringLiteral("Tous"));

    const TBoutonsForme boutonsForme = CreerBoutonsForme();
    BitBtn1 = boutonsForme.OK;
    BitBtn2 = boutonsForme.Annuler;
    BitBtn3 = boutonsForme.Aide;

    // Layout: the candidates with their filter and sheet buttons on the left,
    // the targets on the right, the attribute pages below.
    auto* titreSrc = new QHBoxLayout;
    titreSrc->addWidget(labelSrc);
    titreSrc->addStretch(1);
    titreSrc->addWidget(LabSrc);
    auto* filtre = new QHBoxLayout;
    filtre->addWidget(EditR, 1);
    filtre->addWidget(CBRech1);
    filtre->addWidget(CBRech2);
    auto* outils = new QHBoxLayout;
    outils->setSpacing(2);
    for (QToolButton* b : {SB1, SB2, SB3, SB4, SB5})
        outils->addWidget(b);
    outils->addStretch(1);
    auto* gauche = new QVBoxLayout;
    gauche->addLayout(titreSrc);
    gauche->addWidget(LBSrc, 1);
    gauche->addLayout(filtre);
    gauche->addLayout(outils);
    auto* milieu = new QVBoxLayout;
    milieu->addStretch(1);
    milieu->addWidget(SBAdd);
    milieu->addWidget(SBAddTout);
    milieu->addStretch(1);
    auto* titreCib = new QHBoxLayout;
    titreCib->addWidget(labelCib);
    titreCib->addStretch(1);
    titreCib->addWidget(LabCib);
    auto* droite = new QVBoxLayout;
    droite->addLayout(titreCib);
    droite->addWidget(LBCib, 1);
    auto* raz = new QHBoxLayout;
    raz->addStretch(1);
    raz->addWidget(BitBtn4);
    droite->addLayout(raz);
    auto* haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(milieu);
    haut->addLayout(droite, 1);

    auto* attributs = Etiquette(QStringLiteral("LabJPP"), QStringLiteral("Attributs à copier"));
    {
        QFont f = attributs->font();
        f.setBold(true);
        attributs->setFont(f);
    }
    auto* titreJPP = new QHBoxLayout;
    titreJPP->addWidget(attributs);
    titreJPP->addStretch(1);
    titreJPP->addWidget(Etiquette(QStringLiteral("LabTous"), QStringLiteral("Tous les groupes:")));
    titreJPP->addWidget(BitBtn11);
    titreJPP->addWidget(BitBtn12);
    auto* boutons = LigneBoutonsForme(boutonsForme);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(6, 6, 6, 6);
    forme->setSpacing(4);
    forme->addLayout(haut, 1);
    forme->addLayout(titreJPP);
    forme->addWidget(JPP);
    forme->addLayout(boutons);

    connect(SB1, &QToolButton::clicked, this, Garde([this] { SB1Click(); }));
    connect(SB2, &QToolButton::clicked, this, Garde([this] { SB2Click(); }));
    // The three sort buttons map to sort codes 2 (sheet), 1 (name) and 3 (pins).
    connect(SB3, &QToolButton::clicked, this, Garde([this] { Trier(2); }));
    connect(SB4, &QToolButton::clicked, this, Garde([this] { Trier(1); }));
    connect(SB5, &QToolButton::clicked, this, Garde([this] { Trier(3); }));
    connect(SBAdd, &QToolButton::clicked, this, Garde([this] { SBAddClick(); }));
    connect(SBAddTout, &QToolButton::clicked, this, Garde([this] { SBAddToutClick(); }));
    // A double click adds every selected candidate, the same as the ">" button, not only the
    // clicked row.
    connect(LBSrc, &QListWidget::itemDoubleClicked, this, Garde([this] { SBAddClick(); }));
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));
    // Any edit of the search text or of either search box rebuilds the candidate list from
    // scratch.
    connect(EditR, &QLineEdit::textChanged, this, Garde([this] { RemplirSource(); }));
    connect(CBRech1, &QCheckBox::toggled, this, Garde([this] { RemplirSource(); }));
    connect(CBRech2, &QCheckBox::toggled, this, Garde([this] { RemplirSource(); }));
    // The box list is fetched through the callable at each click, and every box in it is set to
    // the given state.
    auto groupe = [this](QPushButton* b, auto cases, bool coche) {
        connect(b, &QPushButton::clicked, this, Garde([this, cases, coche] { CocherGroupe(cases(), coche); }));
    };
    groupe(
        BitBtn5, [this] { return GroupeChamps(1, 4); }, false);
    groupe(
        BitBtn6, [this] { return GroupeChamps(1, 4); }, true);
    groupe(
        BitBtn13, [this] { return GroupeChamps(5, 8); }, false);
    groupe(
        BitBtn14, [this] { return GroupeChamps(5, 8); }, true);
    groupe(
        BitBtn8, [this] { return GroupeReferences(); }, false);
    groupe(
        BitBtn7, [this] { return GroupeReferences(); }, true);
    groupe(
        BitBtn10, [this] { return GroupeProduits(); }, false);
    groupe(
        BitBtn9, [this] { return GroupeProduits(); }, true);
    // All 41 boxes: 8 fields times 4 boxes, plus 3 references, 3 classes and 3 codes.
    auto toutes = [this] {
        std::vector<QCheckBox*> v = GroupeChamps(1, 8);
        for (auto* g : {&CBRc, &CBCl, &CBCo})
            for (int i = 1; i <= 3; ++i)
                v.push_back((*g)[i]);
        return v;
    };
    groupe(BitBtn11, toutes, false);
    groupe(BitBtn12, toutes, true);
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // Cancel closes at once without touching any symbol.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([this] { BitBtn3Click(); }));
}

TDlg159::~TDlg159() = default;

void TDlg159::showEvent(QShowEvent* e)
{
    // Filled and centred at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous()) {
        CentrerFiche(this);
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

// Boxes come per field in the order text, alignment, visibility, font; (5, 8) gives 16 boxes.
std::vector<QCheckBox*> TDlg159::GroupeChamps(int ADe, int AA) const
{
    std::vector<QCheckBox*> v;
    for (int i = ADe; i <= AA; ++i)
        v.insert(v.end(), {CBT[i], CBA[i], CBV[i], CBP[i]});
    return v;
}

std::vector<QCheckBox*> TDlg159::GroupeReferences() const
{
    return {CBRc[1], CBRc[2], CBRc[3]};
}

std::vector<QCheckBox*> TDlg159::GroupeProduits() const
{
    return {CBCl[1], CBCl[2], CBCl[3], CBCo[1], CBCo[2], CBCo[3]};
}

void TDlg159::CocherGroupe(const std::vector<QCheckBox*>& AGroupe, bool ACoche)
{
    for (QCheckBox* c : AGroupe)
        c->setChecked(ACoche);
}

// Button glyphs are loaded even when Sch or S is missing; everything else needs both.
void TDlg159::FormShow()
{
    ChargerGlyphesBoutons(this);
    if (!Sch || !S)
        return;
    setWindowTitle(Caption159 + QStringLiteral(": ") + S->TexteInfo_sansGNF(1));

    // The sheet set starts as every sheet; LierSchema may then narrow it to the active sheet.
    SetFolio = Sch->ListFo.SetFolioTous();
    LierSchema();
    RemplirSource();
    for (QWidget* page : {TabSheet2, TabSheet3, TabSheet4})
        JPP->setTabVisible(JPP->indexOf(page), false);

    // The first option colour is the background used for each font preview panel.
    const TColor fond = Options.Couleur[0];
    for (int i = 1; i <= 8; ++i) {
        const TChamp& c = S->Champ[i];
        CBT[i]->setText(TexteEnLegende(c.Text));
        CBA[i]->setText(NomAlignement(c.AlignH));
        CBV[i]->setText(c.Visible ? QStringLiteral("Oui") : QStringLiteral("Non"));
        // Each field's font is shown as a preview in its panel rather than as a tick box caption.
        AfficherPolicePanneau(PPolice[i], c.Police, fond);
    }
    CBRc[1]->setText(TexteEnLegende(S->RefConstr().Nom));
    CBRc[2]->setText(TexteEnLegende(S->RefConstr().Ref1));
    CBRc[3]->setText(TexteEnLegende(S->RefConstr().Ref2));
    for (int i = 1; i <= 3; ++i) {
        CBCl[i]->setText(TexteEnLegende(S->ProduitData()[i].Classe));
        CBCo[i]->setText(TexteEnLegende(S->ProduitData()[i].Code));
    }
}

// With a single sheet, or when the active-sheet choice was made, the set is narrowed to the active
// sheet; the three sheet buttons work only with two or more sheets.
void TDlg159::LierSchema()
{
    const int nb = Sch->ListFo.Count();
    if (nb == 1 || ShowFolioActif)
        InitSetFolio(Sch->Dive.FActif, SetFolio);
    for (QToolButton* b : {SB1, SB2, SB3})
        b->setEnabled(nb > 1);
    SB4->setEnabled(true);
    SB5->setEnabled(true);
}

// Both FormShow and every sort, sheet or search change rebuild the list here; the target list is
// not touched, so targets survive any change of filter.
void TDlg159::RemplirSource()
{
    LBSrc->clear();
    if (!Sch)
        return;
    // ListSrc is refilled from the document's symbols kept by sheet, then sorted by CodeDeTri with
    // the order flag taAlphaN.
    Sch->ListS.GarderSelonFolio(ListSrc, SetFolio);
    ListSrc.TrierSelonOrdre(CodeDeTri, taAlphaN);
    if (!EditR->text().isEmpty())
        ListSrc.Filtrer(EditR->text(), CBRech1->isChecked(), CBRech2->isChecked());

    const int nbSet = NbFolioDansSet(SetFolio);
    // A sheet prefix is needed when the set holds several sheets, or one sheet other than the
    // active one; a set holding only the active sheet shows no prefix.
    const bool avecFolio = nbSet > 1 || (nbSet == 1 && !FolioDansSet(Sch->Dive.FActif, SetFolio));
    for (int i = 0; i < ListSrc.Count(); ++i) {
        TSymbole* s = ListSrc.GetSymbole(i);
        if (!s)
            continue;
        // Row text example: field 1 "K1" and a visible field 2 "24V" give "K1 - 24V" before any
        // sheet prefix or tags.
        QString t = s->Champ[1].Text;
        if (s->Champ[2].Visible)
            t += QStringLiteral(" - ") + s->Champ[2].Text;
        if (avecFolio)
            t = TexteFolio(s->Folio(), 0) + QStringLiteral(" - ") + t;
        // Master or slave symbols get their cross-reference nature appended in brackets.
        if (s->IsMaitre())
            t += QStringLiteral(" ") + QStringLiteral("[ ") + TexteNatRefCroise(nMaitre) + QStringLiteral(" ]");
        else if (s->IsEsclave())
            t += QStringLiteral(" ") + QStringLiteral("[ ") + TexteNatRefCroise(nEsclave) + QStringLiteral(" ]");
        TBroche* b = nullptr;
        // A priority pin numbered 3 appends "[ #P3 ]".
        if (s->LBr.HasBrochePrioritaire(b) && b)
            t += QStringLiteral(" ") + QStringLiteral("[ ") + QStringLiteral("#") + QStringLiteral("P") + b->Num
                 + QStringLiteral(" ]");
        LBSrc->addItem(NouvelItem(t, s));
    }
    ActualiserNombres();
}

void TDlg159::ActualiserNombres()
{
    LabSrc->setText(Compte(LBSrc->count()));
    LabCib->setText(Compte(LBCib->count()));
}

// The sheet dialog works on a copy of the set; on cancel the set, the flag and the list stay as
// they were.
void TDlg159::SB1Click()
{
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.SetFolio = SetFolio;
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    SetFolio = dlg.SetFolio;
    // A hand-picked set replaces the active-sheet choice.
    ShowFolioActif = false;
    RemplirSource();
}

// Narrows the set to the active sheet and records that choice.
void TDlg159::SB2Click()
{
    ShowFolioActif = true;
    InitSetFolio(Sch->Dive.FActif, SetFolio);
    RemplirSource();
}

// Stores the sort code for every later rebuild, then re-sorts at once.
void TDlg159::Trier(int ACode)
{
    CodeDeTri = ACode;
    RemplirSource();
}

// A row index outside the candidate list adds nothing; the new target keeps the candidate's text
// and pointer, with no check for a symbol already listed.
void TDlg159::AjouterCible(int ALigneSource)
{
    const QListWidgetItem* item = LBSrc->item(ALigneSource);
    if (item)
        LBCib->addItem(NouvelItem(item->text(), SymboleItem(item)));
}

// Selected candidates are appended in candidate-list order, then both counters are refreshed.
void TDlg159::SBAddClick()
{
    for (int i = 0; i < LBSrc->count(); ++i)
        if (LBSrc->item(i)->isSelected())
            AjouterCible(i);
    ActualiserNombres();
}

void TDlg159::SBAddToutClick()
{
    for (int i = 0; i < LBSrc->count(); ++i)
        AjouterCible(i);
    ActualiserNombres();
}

// What a drag from the candidates carries is its selection, so a drop adds the selected
// candidates; any other source is refused.
bool TDlg159::DeposerSurCibles(const QObject* ASource)
{
    if (ASource != LBSrc)
        return false;
    SBAddClick();
    return true;
}

// Walking backwards keeps the indices of rows not yet visited valid after each takeItem; the taken
// item is deleted because takeItem hands it back to the caller.
void TDlg159::SupprimerCiblesChoisies()
{
    for (int i = LBCib->count() - 1; i >= 0; --i)
        if (LBCib->item(i)->isSelected())
            delete LBCib->takeItem(i);
    ActualiserNombres();
}

// RAZ clears only the targets; the candidates stay as they are.
void TDlg159::BitBtn4Click()
{
    LBCib->clear();
    ActualiserNombres();
}

void TDlg159::BitBtn3Click()
{
    AfficherAide(LangueActive(), QStringLiteral("DlgCopierAttribut"));
}

// Drag enter and move are accepted only from the candidate list; returning true keeps these events
// from the list's own drag and drop handling, so only DeposerSurCibles adds rows.
bool TDlg159::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == LBCib->viewport()) {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->source() == LBSrc)
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QObject* source = d->source();
            bool pris = false;
            ExecuterGarde([&] { pris = DeposerSurCibles(source); });
            if (pris)
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        default:
            break;
        }
    } else if (objet == LBCib && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        ExecuterGarde([this] { SupprimerCiblesChoisies(); });
        return true;
    }
    return QDialog::eventFilter(objet, e);
}

// A row without a stored pointer gives a nullptr entry.
std::vector<TSymbole*> TDlg159::Cibles() const
{
    std::vector<TSymbole*> v;
    for (int i = 0; i < LBCib->count(); ++i)
        v.push_back(SymboleItem(LBCib->item(i)));
    return v;
}

std::vector<TSymbole*> TDlg159::Candidats() const
{
    std::vector<TSymbole*> v;
    for (int i = 0; i < LBSrc->count(); ++i)
        v.push_back(SymboleItem(LBSrc->item(i)));
    return v;
}

// Stops at the first ticked box among the 41.
bool TDlg159::UneCaseCochee() const
{
    for (int i = 1; i <= 8; ++i)
        for (const QCheckBox* c : {CBT[i], CBA[i], CBV[i], CBP[i]})
            if (c->isChecked())
                return true;
    for (int i = 1; i <= 3; ++i)
        if (CBRc[i]->isChecked() || CBCl[i]->isChecked() || CBCo[i]->isChecked())
            return true;
    return false;
}

// Each ticked box copies one attribute on its own; with only CBA[3] ticked, the target takes the
// source's field 3 alignment and keeps its own field 3 text.
void TDlg159::CopierVers(TSymbole& ACible) const
{
    for (int i = 1; i <= 8; ++i) {
        const TChamp& source = S->Champ[i];
        TChamp& cible = ACible.Champ[i];
        if (CBT[i]->isChecked())
            cible.Text = source.Text;
        if (CBA[i]->isChecked())
            cible.AlignH = source.AlignH;
        if (CBV[i]->isChecked())
            cible.Visible = source.Visible;
        if (CBP[i]->isChecked())
            cible.Police = source.Police;
    }
    if (CBRc[1]->isChecked())
        ACible.RefConstrModif().Nom = S->RefConstr().Nom;
    if (CBRc[2]->isChecked())
        ACible.RefConstrModif().Ref1 = S->RefConstr().Ref1;
    if (CBRc[3]->isChecked())
        ACible.RefConstrModif().Ref2 = S->RefConstr().Ref2;
    // Product entries are indexed 1 to 3 on both symbols, matching the box indices.
    for (int i = 1; i <= 3; ++i) {
        if (CBCl[i]->isChecked())
            ACible.ProduitDataModif()[i].Classe = S->ProduitData()[i].Classe;
        if (CBCo[i]->isChecked())
            ACible.ProduitDataModif()[i].Code = S->ProduitData()[i].Code;
    }
}

void TDlg159::OKClick()
{
    if (!S)
        return;
    // The three checks come before any change.
    if (LBCib->count() == 0) {
        AfficherMessageDlg(QStringLiteral("Aucun symbole cible n'est défini."), mtWarning, mbOK);
        return;
    }
    if (!UneCaseCochee()) {
        AfficherMessageDlg(QStringLiteral("Aucun attributs à copier défini."), mtWarning, mbOK);
        return;
    }
    // Field 1 is the name, so ticking its text gives every target the source's name; any answer
    // but Yes leaves the dialog open with nothing changed.
    if (CBT[1]->isChecked()
        && AfficherMessageDlg(QStringLiteral("Attention: Tous les symboles cibles vont avoir le même nom") + u'\r'
                                  + QStringLiteral("que le symbole source.") + u'\r' + u'\r'
                                  + QStringLiteral("Poursuivre  ?"),
                              mtWarning, mbYesNo)
               != mrYes)
        return;
    // Runs only when all checks have passed, so a refused OK never calls it.
    if (AvantCopie)
        AvantCopie();
    // Null targets are skipped; a symbol listed twice simply receives the same values twice.
    for (TSymbole* cible : Cibles())
        if (cible)
            CopierVers(*cible);
    accept();
}
