/*
 * Lets the user choose sheets of a document: a check list with one row per sheet, a De–A interval,
 * "Toutes" and "Aucune" buttons, a count with the chosen set in words, and a picture of one sheet.
 * When the program shows the dialog, FormShow fills the list from Sch and SetFolio. Each action
 * then sets checks while FRemplissage is raised, so the list's own signals do nothing. After that,
 * LireSelection rebuilds SetFolio from the checks and AfficherNombre shows the count. The
 * previewed sheet follows the list's current row, not the checks. OKClick checks the count against
 * ImposerSelectionUnSeul and AutoriserSelectionDeTous before accepting.
 */
#include "dialogs/dlg115.h"

#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/police.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "model/folio.h"
#include "model/page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The preview's picture, in pixels.
constexpr int LargeurApercu = 400;
// ImAp has exactly this size, and DessinerApercu sizes its image from ImAp, so these two constants
// set the drawn picture.
constexpr int HauteurApercu = 340;

// Merge point: becomes the printer helpers' ImprimanteConnectee() once they
// are in; until then the printer provider answers whether a printer exists.
bool ImprimantePresente()
{
    // The offsets are a local that is dropped after the call; only the provider's answer is used.
    TDecalagesImprimante decalages;
    return ServiceFournisseurImprimante().Appeler(decalages);
}

// An integer input for a 1-based sheet number with bounds 1..1; FormShow widens the maximum to the
// sheet count before the user can use it.
TSaisieNombre* SaisieFeuille(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* s = new TSaisieNombre(parent);
    s->setObjectName(nom);
    s->SetMode(mLongint);
    s->SetNbDecimale(2);
    s->SetAfficherBt(true);
    s->SetTexte1(texte);
    s->SetAfficherT2(false);
    s->SetSizeText(20);
    s->SetMin(1);
    s->SetMax(1);
    s->SetValeurI(1);
    return s;
}

}  // namespace

TDlg115::TDlg115(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg115"));
    setWindowTitle(QStringLiteral("Sélectionner des feuilles"));
    setFixedSize(784, 472);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    Label1 = Etiquette(QStringLiteral("Label1"), QStringLiteral("Feuilles concernées"), Panel1);
    {
        QFont f = Label1->font();
        f.setBold(true);
        f.setUnderline(true);
        Label1->setFont(f);
        QPalette p = Label1->palette();
        p.setColor(QPalette::WindowText, CouleurVersQColor(clBlue));
        Label1->setPalette(p);
    }
    LabNb = Etiquette(QStringLiteral("LabNb"), QString(), Panel1);
    LabNb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = Etiquette(QStringLiteral("Label2"), QStringLiteral("Sélection"), Panel1);
    Label3 = Etiquette(QStringLiteral("Label3"), QStringLiteral("Intervalle"), Panel1);
    LabAp = Etiquette(QStringLiteral("LabAp"), QStringLiteral("Aperçu"), Panel1);

    CLB = new TCheckListBox(Panel1);
    CLB->setObjectName(QStringLiteral("CLB"));
    // The filter sees the list's key releases; eventFilter passes them to CLBKeyUp.
    CLB->installEventFilter(this);

    PanInfo = Etiquette(QStringLiteral("PanInfo"), QString(), Panel1);
    PanInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanInfo->setAutoFillBackground(true);
    {
        QPalette p = PanInfo->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        PanInfo->setPalette(p);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        PanInfo->setFont(f);
    }
    PanInfo->setMargin(4);
    PanInfo->setWordWrap(true);
    PanInfo->setMinimumHeight(52);

    SNMin = SaisieFeuille(Panel1, QStringLiteral("SNMin"), QStringLiteral("De"));
    SNMax = SaisieFeuille(Panel1, QStringLiteral("SNMax"), QStringLiteral("A"));
    Button3 = Bouton(QStringLiteral("Button3"), QStringLiteral("Appliquer"), Panel1);
    BitBtn4 = Bouton(QStringLiteral("BitBtn4"), QStringLiteral("Toutes"), Panel1);
    BitBtn5 = Bouton(QStringLiteral("BitBtn5"), QStringLiteral("Aucune"), Panel1);

    Panel5 = new QFrame(Panel1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel5->setLineWidth(1);
    ImAp = new QLabel(Panel5);
    ImAp->setObjectName(QStringLiteral("ImAp"));
    ImAp->setFixedSize(LargeurApercu, HauteurApercu);
    LabIm1 = new QLabel(Panel5);
    LabIm1->setObjectName(QStringLiteral("LabIm1"));
    LabIm1->setAlignment(Qt::AlignCenter);
    LabIm1->setWordWrap(true);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(16);
        f.setBold(true);
        LabIm1->setFont(f);
    }
    // LabIm1 takes ImAp's place only when no picture can be drawn (AfficherMessageApercu).
    LabIm1->hide();
    {
        auto* l = new QVBoxLayout(Panel5);
        l->setContentsMargins(1, 1, 1, 1);
        l->addWidget(ImAp);
        l->addWidget(LabIm1);
        // Picture plus the 1-pixel layout margin on each side: 402 x 342.
        Panel5->setFixedSize(LargeurApercu + 2, HauteurApercu + 2);
    }

    BitBtn1 = Bouton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this);
    BitBtn1->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    BitBtn1->setDefault(true);
    BitBtn2 = Bouton(QStringLiteral("BitBtn2"), QStringLiteral("Annuler"), this);
    BitBtn2->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    BitBtn3 = Bouton(QStringLiteral("BitBtn3"), QStringLiteral("Aide"), this);
    BitBtn3->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setFixedSize(80, 25);

    // Left: the list with its count, the whole-list buttons, the interval and
    // the chosen sheets in words; right: the preview.
    auto* titre = new QHBoxLayout;
    titre->addWidget(Label1);
    titre->addStretch(1);
    titre->addWidget(LabNb);
    auto* selection = new QHBoxLayout;
    selection->addWidget(Label2);
    selection->addStretch(1);
    selection->addWidget(BitBtn4);
    selection->addWidget(BitBtn5);
    auto* intervalle = new QHBoxLayout;
    intervalle->addWidget(Label3);
    intervalle->addStretch(1);
    intervalle->addWidget(SNMin);
    intervalle->addWidget(SNMax);
    intervalle->addWidget(Button3, 0, Qt::AlignTop);
    auto* gauche = new QVBoxLayout;
    gauche->setSpacing(6);
    gauche->addLayout(titre);
    gauche->addWidget(CLB, 1);
    gauche->addLayout(selection);
    gauche->addLayout(intervalle);
    gauche->addWidget(PanInfo);
    auto* droite = new QVBoxLayout;
    droite->setSpacing(6);
    droite->addWidget(LabAp);
    droite->addWidget(Panel5);
    droite->addStretch(1);
    auto* contenu = new QHBoxLayout(Panel1);
    contenu->setContentsMargins(10, 8, 10, 8);
    contenu->setSpacing(14);
    contenu->addLayout(gauche, 1);
    contenu->addLayout(droite);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtn1);
    boutons->addWidget(BitBtn2);
    boutons->addWidget(BitBtn3);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(6, 6, 6, 8);
    forme->setSpacing(8);
    forme->addWidget(Panel1, 1);
    forme->addLayout(boutons);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([this] { BitBtn3Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { Button2Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, Garde([this] { Button1Click(); }));
    connect(Button3, &QPushButton::clicked, this, Garde([this] { Button3Click(); }));
    // While FRemplissage is set, the code itself is filling, checking or moving rows, and these
    // handlers must not run once per item. Callers read the whole selection once afterwards.
    connect(CLB, &QListWidget::currentRowChanged, this, [this] {
        if (!FRemplissage)
            ExecuterGarde([this] { CLBClick(); });
    });
    connect(CLB, &QListWidget::itemChanged, this, [this] {
        if (!FRemplissage)
            ExecuterGarde([this] { CLBClickCheck(); });
    });

    // FormCreate.
    CreerRecordListSch(RLS);
    InitOptionApercuFolio(OAF);
}

TDlg115::~TDlg115()
{
    LibererRecordListSch(RLS);
}

void TDlg115::showEvent(QShowEvent* e)
{
    // Filled and centred at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous()) {
        if (const QScreen* ecran = screen()) {
            const QRect r = ecran->availableGeometry();
            move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
        }
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

// The sheet's name plus a suffix chosen by Mode. With m115_NbSymb and 3 symbols this gives "<name>
// ( 3 symbole(s) )". A count of zero, or any other Mode, adds nothing.
QString TDlg115::TexteItem(int folio) const
{
    QString texte = Sch->TexteFolioPublic(folio);
    const TFolio* f = Sch->GetFolio(folio);
    switch (Mode) {
    case m115_Taille:
        texte += QStringLiteral(" ( ") + TexteFormatPage(f->DimFormat) + u' ' + TexteOrientation(f->Orientation)
                 + QStringLiteral(" )");
        break;
    case m115_NbSymb:
        if (const int n = Sch->ListS.NbSymbole(folio); n > 0)
            texte += QStringLiteral(" ( ") + QString::number(n) + u' ' + QStringLiteral("symbole(s)")
                     + QStringLiteral(" )");
        break;
    case m115_NbTeCart:
        if (const int n = f->LCartoucheTex.Count(); n > 0)
            texte += QStringLiteral(" ( ") + QString::number(n) + u' ' + QStringLiteral("texte(s) cartouche")
                     + QStringLiteral(" )");
        break;
    default:
        break;
    }
    return texte;
}

void TDlg115::FormShow()
{
    ChargerGlyphesBoutons(this);
    // Without a document there are no rows. The input maximum is held at 1 or more so the 1..max
    // range stays valid: with 0 sheets, both inputs stay at 1..1.
    const int nb = Sch ? Sch->ListFo.Count() : 0;

    if (ImposerSelectionUnSeul) {
        CLB->setSelectionMode(QAbstractItemView::SingleSelection);
        setWindowTitle(QStringLiteral("Sélectionner une feuille"));
    } else {
        CLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    Button3->setEnabled(!ImposerSelectionUnSeul);
    SNMin->setEnabled(!ImposerSelectionUnSeul);
    SNMax->setEnabled(!ImposerSelectionUnSeul);
    SNMin->SetMin(1);
    SNMax->SetMin(1);
    SNMin->SetMax(std::max(1, nb));
    SNMax->SetMax(std::max(1, nb));

    {
        // The rollback restores FRemplissage when the block ends, even if a call inside it throws.
        const QScopedValueRollback remplissage(FRemplissage, true);
        CLB->clear();
        for (int i = 0; i < nb; ++i)
            CLB->AjouterElement(TexteItem(i));
        // In single mode SetFolio is rebuilt from FolioChoisi, so only the previously chosen sheet
        // starts checked.
        if (ImposerSelectionUnSeul)
            InitSetFolio(FolioChoisi, SetFolio);
        // Only rows up to FolioMaxParcouru are checked, even for sheets that SetFolio holds beyond
        // it.
        for (int i = 0; i < nb && i <= FolioMaxParcouru; ++i)
            if (FolioDansSet(i, SetFolio))
                CLB->SetChecked(i, true);
    }

    AfficherNombre();
    // The preview opens on the first checked sheet, or on sheet 0 when nothing is checked.
    IndexFolio = PremierCoche();
    // The list's current item is the previewed sheet, not selected: otherwise
    // the list would make its first item current when it takes the focus.
    if (IndexFolio < CLB->count()) {
        const QScopedValueRollback remplissage(FRemplissage, true);
        // NoUpdate moves the current row without selecting it, and FRemplissage keeps CLBClick
        // from running a second time.
        CLB->selectionModel()->setCurrentIndex(CLB->model()->index(IndexFolio, 0), QItemSelectionModel::NoUpdate);
    }
    AfficherApercu();
}

// --- Counting and preview ---

void TDlg115::CocherTout(bool coche)
{
    const QScopedValueRollback remplissage(FRemplissage, true);
    for (int i = 0; i < CLB->count(); ++i)
        CLB->SetChecked(i, coche);
}

void TDlg115::LireSelection()
{
    // Row i is sheet i, so the set is exactly the checked rows; unchecked sheets leave the set.
    ViderSetFolio(SetFolio);
    for (int i = 0; i < CLB->count(); ++i)
        if (CLB->Checked(i))
            AjouterFolioAuSet(i, SetFolio);
}

int TDlg115::NombreCoche() const
{
    int n = 0;
    for (int i = 0; i < CLB->count(); ++i)
        if (CLB->Checked(i))
            ++n;
    return n;
}

int TDlg115::PremierCoche() const
{
    for (int i = 0; i < CLB->count(); ++i)
        if (CLB->Checked(i))
            return i;
    return 0;
}

void TDlg115::AfficherNombre()
{
    const int nb = Sch ? Sch->ListFo.Count() : 0;
    // The count comes from SetFolio, not from the checks, for example "[ 3 / 10 ]" for 3 chosen
    // out of 10 sheets.
    LabNb->setText(QStringLiteral("[ ") + QString::number(NbFolioDansSet(SetFolio)) + QStringLiteral(" / ")
                   + QString::number(nb) + QStringLiteral(" ]"));
    // The text is empty when there is no document.
    PanInfo->setText(Sch ? Sch->TexteSetFolio(SetFolio, 4, nb) : QString());
}

void TDlg115::AfficherApercu()
{
    // A sheet that is not valid, or no document, hides the sheet name and shows a message in place
    // of the picture.
    if (Sch && Sch->FolioValide(IndexFolio)) {
        LabAp->setText(Sch->TexteFolioPublic(IndexFolio));
        LabAp->show();
        DessinerApercu();
    } else {
        LabAp->hide();
        AfficherMessageApercu(QStringLiteral("Feuille non valide"));
    }
}

void TDlg115::DessinerApercu()
{
    // Without a printer, a message is shown instead of the picture.
    if (!ImprimantePresente()) {
        AfficherMessageApercu(QStringLiteral("Aucune imprimante connectée"));
        return;
    }
    LabIm1->hide();
    // The options are reset and the image is made white again before every draw, so nothing of the
    // previous sheet remains.
    InitOptionApercuFolio(OAF);
    FImage = QImage(ImAp->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
    DessinerApercuFolio(*Sch, RLS, OAF, IndexFolio, FImage);
    ImAp->setPixmap(QPixmap::fromImage(FImage));
    ImAp->show();
}

void TDlg115::AfficherMessageApercu(const QString& texte)
{
    ImAp->hide();
    LabIm1->setText(texte);
    LabIm1->show();
}

// --- User actions ---

void TDlg115::CLBClick()
{
    // Only the current row changes the preview; checks do not.
    IndexFolio = CLB->currentRow();
    AfficherApercu();
}

void TDlg115::CLBClickCheck()
{
    LireSelection();
    AfficherNombre();
}

void TDlg115::CLBKeyUp(int touche)
{
    // In multiple mode, releasing Shift after a Shift-click range checks every selected row. Rows
    // already checked stay checked. Any other key release still rereads the checks, so a toggle
    // from the keyboard is counted.
    if (CLB->selectionMode() != QAbstractItemView::SingleSelection && touche == Qt::Key_Shift) {
        // A Shift-click range becomes checks.
        const QScopedValueRollback remplissage(FRemplissage, true);
        for (int i = 0; i < CLB->count(); ++i)
            if (CLB->item(i)->isSelected())
                CLB->SetChecked(i, true);
    }
    LireSelection();
    AfficherNombre();
}

bool TDlg115::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == CLB && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Auto-repeated releases are skipped, so holding a key acts once, on the real release.
        if (!k->isAutoRepeat()) {
            const int touche = k->key();
            ExecuterGarde([this, touche] { CLBKeyUp(touche); });
        }
    }
    // The event always goes on to the list; the filter never consumes it.
    return QDialog::eventFilter(objet, e);
}

// "Aucune": unchecks every row, then the set and count follow.
void TDlg115::Button1Click()
{
    CocherTout(false);
    LireSelection();
    AfficherNombre();
}

// "Toutes": checks every row, then the set and count follow.
void TDlg115::Button2Click()
{
    CocherTout(true);
    LireSelection();
    AfficherNombre();
}

void TDlg115::Button3Click()
{
    // If either input holds an invalid value, the click ends there.
    if (!SNMin->ValeurValide(true) || !SNMax->ValeurValide(true))
        return;
    const int de = SNMin->ValeurI();
    const int a = SNMax->ValeurI();
    // De 5, A 3 warns and checks nothing. De 2, A 4 checks rows 1 to 3. An A past the last sheet
    // stops at the last row. Checks are only added, never removed.
    if (de > a) {
        AfficherMessageDlg(QStringLiteral("La feuillee Min est supérieure à la feuille Max."), mtWarning, mbOK);
        return;
    }
    {
        const QScopedValueRollback remplissage(FRemplissage, true);
        for (int i = de - 1; i <= a - 1 && i < CLB->count(); ++i)
            CLB->SetChecked(i, true);
    }
    LireSelection();
    AfficherNombre();
}

void TDlg115::BitBtn3Click()
{
    AfficherAide(LangueActive(), QStringLiteral("DlgSelectionnerDesFolios"));
}

void TDlg115::OKClick()
{
    LireSelection();
    // The count is taken from the checks just read into SetFolio.
    const int n = NombreCoche();
    if (n == 0) {
        AfficherMessageDlg(QStringLiteral("Il faut sélectionner au minimum 1 feuilles."), mtWarning, mbOK);
        return;
    }
    // For example, with 5 sheets and all 5 checked, OK is refused unless AutoriserSelectionDeTous
    // is set.
    if (!AutoriserSelectionDeTous && n == CLB->count()) {
        AfficherMessageDlg(QStringLiteral("Il est impossible de sélectionner toutes les feueilles."), mtWarning, mbOK);
        return;
    }
    if (ImposerSelectionUnSeul) {
        if (n > 1) {
            AfficherMessageDlg(QStringLiteral("Il faut sélectionner une seule feuille."), mtWarning, mbOK);
            return;
        }
        // In single mode FolioChoisi becomes the one checked sheet; in multiple mode the caller
        // reads SetFolio.
        FolioChoisi = PremierCoche();
    }
    accept();
}
