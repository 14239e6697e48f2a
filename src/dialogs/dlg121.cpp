/*
 * Runs the "Chercher un objet" dialog: three tabs, a symbol list for the chosen sheets and a label
 * or bus-entry name typed with completion, are placed in a tree-navigated page control. On first
 * show, FormShow fills the list and the completion words from Sch and restores the saved state.
 * RemplirListe rebuilds the list from SetFolio and CodeDeTri, and the sheet and sort buttons
 * change those two and call it again. OKClick resolves the active page's choice into S, L or E and
 * accepts only when that object exists. InstallerDialogueChercher registers a lambda with the find
 * service that opens the dialog and copies its results into TChoixChercher.
 */
#include "dialogs/dlg121.h"

#include "dialogs/autocompleteedit.h"
#include "dialogs/dlg115.h"
#include "editor/child.h"
#include "foundation/dossiers.h"
#include "foundation/messages.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/entrebus.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes one flat tool button for the symbol page's bar, with an object name, a caption and a
// tooltip.
QToolButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle)
{
    auto* b = Nomme<QToolButton>(nom, parent);
    b->setText(texte);
    b->setToolTip(bulle);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

TDlg121::TDlg121(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg121"));
    setWindowTitle(QStringLiteral("Chercher un objet"));
    const TPagesArbre pages = CreerPagesArbre(this);
    TV = pages.TV;
    PC = pages.PC;

    // "Symbole"
    QWidget* pageSym = Nomme<QWidget>(QStringLiteral("TabSheet1"));
    LB = Nomme<QListWidget>(QStringLiteral("LB"), pageSym);
    QFont f(QStringLiteral("Arial ferolane"));
    f.setPointSize(9);
    LB->setFont(f);
    SB1 = BoutonOutil(pageSym, QStringLiteral("SB1"), QStringLiteral("F..."),
                      QStringLiteral("Sélectionner les feuilles"));
    SB2 = BoutonOutil(pageSym, QStringLiteral("SB2"), QStringLiteral("F"),
                      QStringLiteral("Sélectionner la feuille active"));
    SB3 = BoutonOutil(pageSym, QStringLiteral("SB3"), QStringLiteral("1.."), QStringLiteral("Trier par feuille"));
    SB4 = BoutonOutil(pageSym, QStringLiteral("SB4"), QStringLiteral("A..Z"),
                      QStringLiteral("Trier par ordre alphabétique"));
    SB5 = BoutonOutil(pageSym, QStringLiteral("SB5"), QStringLiteral("#"),
                      QStringLiteral("Trier par nombre de broches"));
    CBSym = Bouton<QCheckBox>(QStringLiteral("CBSym"), QStringLiteral("Effacer les symboles déjà en surbrillance"),
                              pageSym);
    {
        auto* l = new QVBoxLayout(pageSym);
        auto* barre = new QHBoxLayout;
        for (QToolButton* b : {SB1, SB2, SB3, SB4, SB5})
            barre->addWidget(b);
        barre->addStretch(1);
        l->addLayout(barre);
        l->addWidget(LB, 1);
        l->addWidget(CBSym);
    }

    // "Label" and "Entrée de bus": the same page twice.
    auto pageNom = [](const QString& nomPage, const QString& titre, const QString& suffixe, TAutoCompleteEdit*& ace,
                      QCheckBox*& reseau, QCheckBox*& efface) {
        QWidget* page = Nomme<QWidget>(nomPage);
        auto* etiquette = Etiquette(QStringLiteral("Label") + suffixe, titre, page);
        ace = new TAutoCompleteEdit(page);
        ace->setObjectName(QStringLiteral("ACE") + suffixe);
        // The first letter of the suffix names the boxes: "Lab" gives CBReseauL and CBClearL,
        // "Ent" gives CBReseauE and CBClearE, matching the members.
        reseau = Bouton<QCheckBox>(QStringLiteral("CBReseau") + suffixe.left(1),
                                   QStringLiteral("Mettre en surbrillance le réseau de fil associé"), page);
        efface = Bouton<QCheckBox>(QStringLiteral("CBClear") + suffixe.left(1),
                                   QStringLiteral("Effacer les réseaux déjà en surbrillance"), page);
        auto* l = new QVBoxLayout(page);
        l->addWidget(etiquette);
        l->addWidget(ace);
        l->addSpacing(170);
        l->addWidget(reseau);
        l->addWidget(efface);
        l->addStretch(1);
        return page;
    };
    QWidget* pageLab = pageNom(QStringLiteral("TabSheet2"), QStringLiteral("Label à chercher"), QStringLiteral("Lab"),
                               ACELab, CBReseauL, CBClearL);
    QWidget* pageEnt = pageNom(QStringLiteral("TabSheet3"), QStringLiteral("Entrée de bus à chercher"),
                               QStringLiteral("Ent"), ACEEnt, CBReseauE, CBClearE);

    // The tabs are added in this order so that the indexes PageActive returns (0, 1, 2) match the
    // cases of OKClick's switch.
    PC->addTab(pageSym, QStringLiteral("Symbole"));
    PC->addTab(pageLab, QStringLiteral("Label"));
    PC->addTab(pageEnt, QStringLiteral("Entrée de bus"));

    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Chercher"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    DisposerPagesArbre(this, pages, boutons.Rangee);
    resize(560, 420);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    // A double-click in the symbol list acts like OK on the symbol page.
    connect(LB, &QListWidget::itemDoubleClicked, this, Garde([this] { OKClick(); }));
    connect(SB1, &QToolButton::clicked, this, Garde([this] { SB1Click(); }));
    connect(SB2, &QToolButton::clicked, this, Garde([this] { SB2Click(); }));
    // The sort codes follow the tooltips: 2 by sheet, 1 alphabetical, 3 by pin count. FormShow
    // starts with 1.
    connect(SB3, &QToolButton::clicked, this, Garde([this] { Trier(2); }));
    connect(SB4, &QToolButton::clicked, this, Garde([this] { Trier(1); }));
    connect(SB5, &QToolButton::clicked, this, Garde([this] { Trier(3); }));
}

TDlg121::~TDlg121()
{
    // Writes to the same ini file (4) that FormShow restores from, so the boxes and tab come back
    // on the next opening.
    SauverEtatDialogue(this, NomFichierIni(4), true);
}

void TDlg121::showEvent(QShowEvent* e)
{
    // FMontre makes FormShow run only on the first show of an instance, so completion words are
    // not added twice if the dialog is shown again.
    if (!FMontre) {
        FMontre = true;
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

int TDlg121::PageActive() const
{
    return PC->currentIndex();
}

void TDlg121::FormShow()
{
    ChargerGlyphesBoutons(this);
    PC->AvecTreeView(TV);
    // Without a schematic the glyphs and tree are still set up, but the list, the completion words
    // and the saved state are left alone.
    if (!Sch)
        return;
    // The list starts with the active sheet only, sorted alphabetically.
    InitSetFolio(Sch->Dive.FActif, SetFolio);
    CodeDeTri = 1;
    RemplirListe();
    for (int i = 0; i < Sch->ListLa.Count(); ++i)
        if (const TLabele* l = Sch->ListLa.Label(i))
            ACELab->ListWord().AddWord(l->Text);
    for (int i = 0; i < Sch->ListE.Count(); ++i)
        if (const auto* e = Sch->ListE.Objet<TEntreBus>(i))
            ACEEnt->ListWord().AddWord(e->Text);
    // The opener's enabling of the clearing boxes stays as it set it.
    const bool a = CBSym->isEnabled(), b = CBClearL->isEnabled(), c = CBClearE->isEnabled();
    RestaurerEtatDialogue(this, NomFichierIni(4), true);
    CBSym->setEnabled(a);
    CBClearL->setEnabled(b);
    CBClearE->setEnabled(c);
    for (TAutoCompleteEdit* ace : {ACELab, ACEEnt}) {
        ace->HideWordList();
        ace->SetWordListHeight(150);
    }
}

// Empties LB and ListS together and refills both from the schematic. OKClick then takes ListS at
// LB's current row.
void TDlg121::RemplirListe()
{
    LB->clear();
    ListS.Clear();
    if (!Sch)
        return;
    Sch->ListS.GarderSelonFolio(ListS, SetFolio);
    ListS.TrierSelonOrdre(CodeDeTri, taAlphaN);
    const int n = NbFolioDansSet(SetFolio);
    // The sheet prefix is shown when it helps. With only the active sheet in the set, n is 1 and
    // it is in the set, so there is no prefix. With one other sheet, or with two sheets, each row
    // starts with its sheet.
    const bool avecFeuille = n > 1 || (n == 1 && !FolioDansSet(Sch->Dive.FActif, SetFolio));
    for (int i = 0; i < ListS.Count(); ++i) {
        const TSymbole* s = ListS.GetSymbole(i);
        if (!s)
            continue;
        QString t;
        if (avecFeuille)
            t = TexteFolio(s->GetFolio(), 0) + QStringLiteral(" - ");
        // A row reads "sheet - field 1 - field 2 - file", the sheet part only when avecFeuille is
        // set.
        t += s->Champ[1].Text + QStringLiteral(" - ") + s->Champ[2].Text + QStringLiteral(" - ")
             + s->Divers.Fichier.Fichier;
        LB->addItem(t);
    }
}

void TDlg121::SB1Click()
{
    // The sheet chooser works on a copy of SetFolio. The set and the list change only when that
    // dialog is accepted.
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.SetFolio = SetFolio;
    if (ExecuterModal(dlg) == QDialog::Accepted) {
        SetFolio = dlg.SetFolio;
        RemplirListe();
    }
}

void TDlg121::SB2Click()
{
    // Resets the set to the active sheet. Without a schematic, RemplirListe just empties the list.
    if (Sch)
        InitSetFolio(Sch->Dive.FActif, SetFolio);
    RemplirListe();
}

void TDlg121::Trier(int ACode)
{
    CodeDeTri = ACode;
    RemplirListe();
}

void TDlg121::OKClick()
{
    // All three outputs are cleared first, so after accept only the active page's object is
    // non-null, and a refused OK leaves them null.
    S = nullptr;
    L = nullptr;
    E = nullptr;
    if (!Sch)
        return;
    switch (PageActive()) {
    case 0: {
        const int i = LB->currentRow();
        // A current row alone is not enough: its item must also be selected. The row must also
        // fall within ListS.
        if (i < 0 || !LB->currentItem() || !LB->currentItem()->isSelected() || i >= ListS.Count()) {
            AfficherMessageDlg(QStringLiteral("Aucun symbole sélectionné."), mtWarning, mbOK, 0);
            return;
        }
        S = ListS.GetSymbole(i);
        break;
    }
    case 1:
        // The typed text is looked up as an existing label. When it is not found, a warning names
        // it and the dialog stays open.
        L = Sch->ListLa.LabelExiste(ACELab->text());
        if (!L) {
            AfficherMessageDlg(ACELab->text() + QStringLiteral(": ") + QStringLiteral("Ce label est introuvable."),
                               mtWarning, mbOK, 0);
            return;
        }
        break;
    case 2:
        E = Sch->ListE.EntreBusExiste(ACEEnt->text());
        if (!E) {
            AfficherMessageDlg(ACEEnt->text() + QStringLiteral(": ")
                                   + QStringLiteral("Cette entrée de bus est introuvable."),
                               mtWarning, mbOK, 0);
            return;
        }
        break;
    // Any other page index leaves without accepting.
    default:
        return;
    }
    accept();
}

void InstallerDialogueChercher()
{
    // Each find opens a new dialog owned by the child window. Cancel returns false and leaves
    // AChoix as it was.
    ServiceDialogueChercher().Installer([](TChild& AChild, TChoixChercher& AChoix) {
        TDlg121 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        dlg.CBSym->setEnabled(AChoix.ActiverCBSym);
        dlg.CBClearL->setEnabled(AChoix.ActiverCBClearReseau);
        dlg.CBClearE->setEnabled(AChoix.ActiverCBClearReseau);
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return false;
        AChoix.Page = dlg.PageActive();
        AChoix.S = dlg.S;
        AChoix.L = dlg.L;
        AChoix.E = dlg.E;
        // A box the opener disabled counts as unticked.
        AChoix.CBSym = dlg.CBSym->isEnabled() && dlg.CBSym->isChecked();
        AChoix.CBClearL = dlg.CBClearL->isEnabled() && dlg.CBClearL->isChecked();
        AChoix.CBClearE = dlg.CBClearE->isEnabled() && dlg.CBClearE->isChecked();
        // The net boxes are read without an enabled check, since this opener never disables them.
        AChoix.CBReseauL = dlg.CBReseauL->isChecked();
        AChoix.CBReseauE = dlg.CBReseauE->isChecked();
        return true;
    });
}
