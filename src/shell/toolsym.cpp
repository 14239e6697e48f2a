/*
 * Keeps the "Symboles" tool window: it lists the symbols of the bound document that lie on a
 * chosen set of sheets, and acts on them through the active editor window. Init binds a document
 * and RemplirListe rebuilds ListS, which is sorted by CodeDeTri, and then the model's lines from
 * it in the same order, so row i of the view is ListS[i]. The event filter on the list and its
 * viewport handles the picture hint, drag start, double click (modify), right click (copy
 * attributes) and the Delete key. Each action first checks through ChildActif that the active
 * window still shows the bound document.
 */
#include "shell/toolsym.h"

#include "dialogs/dlg100.h"
#include "dialogs/dlg115.h"
#include "dialogs/dlg159.h"
#include "editor/child.h"
#include "editor/declaredv.h"
#include "editor/glissesymbole.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "foundation/quandlibre.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/genrefenetre.h"
#include "model/canvaspainter.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "shell/mdi.h"
#include "shell/toolfol.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Buttons start disabled until Init binds a document; with no focus policy a click leaves the
// keyboard focus where it was.
QToolButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& texte, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setEnabled(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// A model reset makes the view drop its rows and selection; AAvecFeuille decides whether every
// line gets its sheet in front.
void TModeleListeSymboles::Remplacer(std::vector<TLigne> ALignes, bool AAvecFeuille)
{
    beginResetModel();
    FLignes = std::move(ALignes);
    FAvecFeuille = AAvecFeuille;
    endResetModel();
}

// Out of range gives an empty string. For Nom "R1" and Valeur "10k" the line is "R1 - 10k"; with
// the sheet flag set, the TexteFolio text of its sheet and " - " come first.
QString TModeleListeSymboles::Texte(int ALigne) const
{
    if (ALigne < 0 || size_t(ALigne) >= FLignes.size())
        return QString();
    const TLigne& l = FLignes[size_t(ALigne)];
    const QString t = l.Nom + QStringLiteral(" - ") + l.Valeur;
    return FAvecFeuille ? TexteFolio(l.Folio, 0) + QStringLiteral(" - ") + t : t;
}

// A flat list: only the root has rows.
int TModeleListeSymboles::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FLignes.size());
}

QVariant TModeleListeSymboles::data(const QModelIndex& index, int role) const
{
    // Other roles get no value, so the view keeps its default look.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return Texte(index.row());
}

// The model is a child of the view and dies with it.
TListeSymboles::TListeSymboles(QWidget* parent) : QListView(parent), FModele(new TModeleListeSymboles(this))
{
    setModel(FModele);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int TListeSymboles::currentRow() const
{
    // -1 when there is no current index.
    return currentIndex().row();
}

void TListeSymboles::setCurrentRow(int ALigne)
{
    // The row becomes both current and the only selected row.
    selectionModel()->setCurrentIndex(FModele->index(ALigne, 0), QItemSelectionModel::ClearAndSelect);
}

std::optional<TListeSymboles::TElement> TListeSymboles::item(int ALigne) const
{
    // Empty when ALigne is outside the model's rows.
    if (ALigne < 0 || ALigne >= count())
        return std::nullopt;
    return TElement{FModele->Texte(ALigne)};
}

int TListeSymboles::LigneA(QPoint APoint) const
{
    // -1 when the point is below the last line or off the list.
    return indexAt(APoint).row();
}

QRect TListeSymboles::RectLigne(int ALigne) const
{
    return visualRect(FModele->index(ALigne, 0));
}

TToolSym::TToolSym(TMDI* AMDI) : QWidget(AMDI, Qt::Tool | Qt::WindowStaysOnTopHint), FMDI(AMDI)
{
    setObjectName(QStringLiteral("ToolS"));
    DonnerGenreBarreDetachee(*this);
    setWindowTitle(QStringLiteral("Symboles"));
    resize(172, 248);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(Panel1);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(1);
    // SB1 opens the sheet dialog, SB2 follows the active sheet, SB3 to SB5 sort with codes 2, 1
    // and 3.
    SB1 = BoutonOutil(Panel1, QStringLiteral("SB1"), QStringLiteral("F.."),
                      QStringLiteral("Sélectionner les feuilles"));
    SB2 = BoutonOutil(Panel1, QStringLiteral("SB2"), QStringLiteral("F"),
                      QStringLiteral("Sélectionner la feuille active"));
    SB3 = BoutonOutil(Panel1, QStringLiteral("SB3"), QStringLiteral("#"), QStringLiteral("Trier par feuille"));
    SB4 = BoutonOutil(Panel1, QStringLiteral("SB4"), QStringLiteral("AZ"),
                      QStringLiteral("Trier par ordre alphabétique"));
    SB5 = BoutonOutil(Panel1, QStringLiteral("SB5"), QStringLiteral("-o"),
                      QStringLiteral("Trier par nombre de broches"));
    for (QToolButton* b : {SB1, SB2, SB3, SB4, SB5})
        h->addWidget(b);
    h->addStretch(1);
    l->addWidget(Panel1);

    LBToolSym = new TListeSymboles(this);
    LBToolSym->setObjectName(QStringLiteral("LBToolSym"));
    LBToolSym->setToolTip(QStringLiteral("Liste des symboles"));
    LBToolSym->setFont(QFont(QStringLiteral("Arial ferolane")));
    LBToolSym->setMouseTracking(true);
    l->addWidget(LBToolSym, 1);

    PanFolio = new TPanneauTexte(QString(), this);
    PanFolio->setObjectName(QStringLiteral("PanFolio"));
    PanFolio->setFont(QFont(QStringLiteral("Arial")));
    PanFolio->setFrameShape(QFrame::Panel);
    PanFolio->setFrameShadow(QFrame::Sunken);
    l->addWidget(PanFolio);

    // The set starts from sheet 0 until a document is bound.
    InitSetFolio(0, SetFolio);
    connect(SB1, &QToolButton::clicked, this, [this] { ExecuterGarde([&] { SB1Click(); }); });
    connect(SB2, &QToolButton::clicked, this, [this] { ExecuterGarde([&] { SB2Click(); }); });
    connect(SB3, &QToolButton::clicked, this, [this] { ExecuterGarde([&] { Trier(2); }); });
    connect(SB4, &QToolButton::clicked, this, [this] { ExecuterGarde([&] { Trier(1); }); });
    connect(SB5, &QToolButton::clicked, this, [this] { ExecuterGarde([&] { Trier(3); }); });
    // The list gives its keys, its viewport the mouse and hint events, and the panel its clicks to
    // eventFilter.
    LBToolSym->installEventFilter(this);
    LBToolSym->viewport()->installEventFilter(this);
    PanFolio->installEventFilter(this);
    // Shown by option once the main window is on screen (TMDI).
}

// A window never shown never read its place, so it does not overwrite the saved one.
TToolSym::~TToolSym()
{
    if (FirstShow)
        return;
    try {
        SauverPositionFiche(this, NomFichierIni(4), QStringLiteral("ToolS"), true);
    } catch (const EDravolin&) {
        // The window's place is not worth a message as the program ends.
    }
}

void TToolSym::showEvent(QShowEvent* e)
{
    // The saved place is read once, on the first show only.
    if (FirstShow) {
        FirstShow = false;
        ExecuterGarde([this] { LirePositionFiche(this, NomFichierIni(4), QStringLiteral("ToolS"), true); });
    }
    QWidget::showEvent(e);
}

void TToolSym::Init(TSchema* ASch)
{
    Sch = ASch;
    // No document: list, panel and every button are emptied or disabled.
    if (!ASch) {
        ListS.Clear();
        LBToolSym->Modele().Remplacer({}, false);
        PanFolio->clear();
        for (QToolButton* b : {SB1, SB2, SB3, SB4, SB5})
            b->setEnabled(false);
        return;
    }
    const int n = ASch->ListFo.Count();
    // A one-sheet document, or the "active sheet" mode of SB2, resets the set to the active sheet.
    if (n == 1 || ShowFolioActif)
        InitSetFolio(ASch->Dive.FActif, SetFolio);
    RemplirListe();
    AfficherSetFolio();
    SB4->setEnabled(true);
    SB5->setEnabled(true);
    // Choosing or sorting by sheet only means something with more than one sheet; the other sorts
    // stay enabled.
    for (QToolButton* b : {SB1, SB2, SB3})
        b->setEnabled(n > 1);
}

void TToolSym::RemplirListe()
{
    ListS.Clear();
    if (!Sch) {
        LBToolSym->Modele().Remplacer({}, false);
        return;
    }
    // The symbols of the chosen sheets in list order. A few sheets of a long
    // document are taken from the index by sheet, the others not read.
    const std::vector<TAncetre*>& tous = Sch->ListS.Elements();
    const int nbFeuilles = Sch->ListFo.Count();
    FIndex.Preparer(Sch->ListS, Sch->ListFo, [](const TAncetre& o) { return static_cast<const TSymbole&>(o).Folio(); });
    // The index path is taken when every symbol has a sheet and at most half the sheets are
    // chosen: 3 of 10 sheets gives 6 <= 10, so only those 3 sheets' positions are read.
    if (FIndex.HorsFeuilles() == 0 && NbFolioDansSet(SetFolio) * 2 <= nbFeuilles) {
        std::vector<int> positions;
        int feuilles = 0;
        for (int f = 0; f < nbFeuilles; ++f)
            if (FolioDansSet(f, SetFolio)) {
                const auto p = FIndex.Positions(f);
                positions.insert(positions.end(), p.begin(), p.end());
                ++feuilles;
            }
        // Positions from several sheets are sorted back into document order, the order the full
        // scan gives.
        if (feuilles > 1)
            std::sort(positions.begin(), positions.end());
        for (const int i : positions)
            // A symbol moved to another sheet since the index was made.
            if (const auto* s = static_cast<const TSymbole*>(tous[size_t(i)]); s && FolioDansSet(s->Folio(), SetFolio))
                ListS.Add(tous[size_t(i)]);
    } else {
        for (TAncetre* o : tous)
            if (FolioDansSet(static_cast<TSymbole*>(o)->Folio(), SetFolio))
                ListS.Add(o);
    }
    // The order of CodeDeTri is applied after the gathering, whichever path was taken.
    ListS.TrierSelonOrdre(CodeDeTri, taAlphaN);
    const int nb = NbFolioDansSet(SetFolio);
    // The sheet is shown when several sheets are chosen, or when the only chosen sheet is not the
    // active one: set {3} with sheet 3 active gives no prefix, with sheet 1 active it does.
    const bool avecFeuille = nb > 1 || (nb == 1 && !FolioDansSet(Sch->Dive.FActif, SetFolio));
    std::vector<TModeleListeSymboles::TLigne> lignes;
    lignes.reserve(size_t(ListS.Count()));
    // The lines are built from ListS in its sorted order, which keeps row i and ListS[i] the same
    // symbol.
    for (TAncetre* o : ListS) {
        const auto* s = static_cast<const TSymbole*>(o);
        lignes.push_back({s->Champ[1].Text, s->Champ[2].Text, s->Folio()});
    }
    LBToolSym->Modele().Remplacer(std::move(lignes), avecFeuille);
}

void TToolSym::AfficherSetFolio()
{
    // Empty when no document is bound.
    PanFolio->setText(Sch ? QStringLiteral("Feuille: ") + TexteSetFolio(SetFolio, 2, Sch->ListFo.Count()) : QString());
}

TChild* TToolSym::ChildActif() const
{
    TChild* c = FMDI->ChildActif();
    // Null when the active window shows another document, so nothing acts on a document that was
    // replaced or closed.
    return c && Sch && c->Sch.get() == Sch ? c : nullptr;
}

bool TToolSym::AllValide() const
{
    const int i = LBToolSym->currentRow();
    // True only with a document, a current row within ListS and the active window showing that
    // document.
    return Sch && i >= 0 && ListS.IndexValide(i) && ChildActif();
}

TSymbole* TToolSym::SymboleActif() const
{
    // Uses the row-to-ListS match made by RemplirListe.
    return AllValide() ? static_cast<TSymbole*>(ListS[LBToolSym->currentRow()]) : nullptr;
}

void TToolSym::DessinerHint(QPainter& CV, int AIndex) const
{
    if (!ListS.IndexValide(AIndex))
        return;
    const int taille = Options.ApercuHint.Symbole.Taille;
    TCanvasPainter canvas(CV);
    // The symbol is fitted into a taille by taille square from the top-left corner.
    DessinerSymboleApercu(canvas, *static_cast<const TSymbole*>(ListS[AIndex]), TPoint(0, 0), TPoint(taille, taille),
                          TPoint(0, 0), false);
}

bool TToolSym::MontrerApercu(int AIndex, QPoint APosition)
{
    const int taille = Options.ApercuHint.Symbole.Taille;
    // Not shown when the option is off, the row is invalid or the size is outside 1 to 2000.
    if (!Options.ApercuHint.Symbole.Visible || !ListS.IndexValide(AIndex) || taille <= 0 || taille > 2000)
        return false;
    QPixmap image(taille, taille);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DessinerHint(p, AIndex);
    }
    MontrerApercuHint(FApercu, this, QStringLiteral("ApercuSymbole"), image, APosition);
    return true;
}

// Null when no valid symbol is selected; otherwise the data name the source, the document's
// address and the symbol's index in that document's list.
QMimeData* TToolSym::DonneesGlisser() const
{
    const TSymbole* s = SymboleActif();
    if (!s)
        return nullptr;
    TGlisseSymbole g;
    g.Source = QStringLiteral("TToolSym");
    g.Document = reinterpret_cast<quintptr>(Sch);
    g.IndiceSymbole = Sch->ListS.IndexOf(s);
    auto* m = new QMimeData;
    m->setData(QString::fromLatin1(MimeSymboleOutil), EncoderGlisseSymbole(g));
    return m;
}

void TToolSym::CommencerGlisser()
{
    QMimeData* m = DonneesGlisser();
    if (!m)
        return;
    auto* d = new QDrag(LBToolSym);
    // The drag takes ownership of the mime data.
    d->setMimeData(m);
    // The next drag-over of the editor window starts a new placement.
    if (TChild* c = ChildActif())
        c->FirstDragDrop = true;
    // The placing window takes the drop; a drag that ends elsewhere leaves
    // the document as it was. Each editor window takes its ghost away when
    // the drag leaves it and goes back to the symbol it was placing, if any.
    // The drag turns the event loop: what is told once the program is free
    // waits for its end.
    {
        const TTravailEnCours travail;
        ServiceExecuteurGlisser().Appeler(*d);
    }
    d->deleteLater();
}

// A confirmed choice fixes the set: ShowFolioActif is cleared, so a later Init does not reset it
// to the active sheet.
void TToolSym::SB1Click()
{
    if (!Sch)
        return;
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.SetFolio = SetFolio;
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    // The dialog may have outlived the document (a timer closing it).
    if (!Sch)
        return;
    SetFolio = dlg.SetFolio;
    ShowFolioActif = false;
    RemplirListe();
    AfficherSetFolio();
}

// From now on Init makes the set follow the document's active sheet.
void TToolSym::SB2Click()
{
    if (!Sch)
        return;
    ShowFolioActif = true;
    InitSetFolio(Sch->Dive.FActif, SetFolio);
    RemplirListe();
    AfficherSetFolio();
}

// 1 alphabetical, 2 by sheet, 3 by number of pins; the sheet panel is unchanged.
void TToolSym::Trier(int ACode)
{
    CodeDeTri = ACode;
    RemplirListe();
}

void TToolSym::LBToolSymDblClick()
{
    TSymbole* s = SymboleActif();
    if (!s)
        return;
    // Not null: SymboleActif already checked the active window.
    TChild* c = ChildActif();
    // The dialog may replace the symbol, which a carried block may hold.
    if (!c->TerminerActionEnCours())
        return;
    const int ligne = LBToolSym->currentRow();
    // The window's own modify action: its dialog, undo step, redrawing and
    // the refresh of this list.
    TEvenementSouris gauche;
    gauche.Bouton = Qt::LeftButton;
    gauche.Boutons = Qt::LeftButton;
    c->ModifierSymbole(s, 1, 1, gauche, true);
    // The list may have been rebuilt with fewer rows, so the row is restored only when it still
    // exists.
    if (ligne < LBToolSym->count())
        LBToolSym->setCurrentRow(ligne);
}

void TToolSym::CopierAttributs()
{
    TSymbole* s = SymboleActif();
    if (!s)
        return;
    TChild* c = ChildActif();
    if (!c->TerminerActionEnCours())
        return;
    TDlg159 dlg(this);
    dlg.Sch = Sch;
    dlg.S = s;
    // The undo step is saved just before the copy, titled with the dialog's title.
    dlg.AvantCopie = [c, &dlg] { c->Sauver(dlg.windowTitle()); };
    // The modal loop may have closed the window, so it is looked up again before use.
    if (ExecuterModal(dlg) != QDialog::Accepted || !FMDI->Childs().contains(c))
        return;
    FMDI->InitTool(c->Sch.get(), true, false);
    c->FichierSale();
}

void TToolSym::SupprimerSymbole()
{
    TSymbole* s = SymboleActif();
    if (!s)
        return;
    TChild* c = ChildActif();
    // A running tool action may hold the symbol, so deleting waits for it to end.
    if (c->GetValide()) {
        // A tool may hold the symbol while its action runs.
        MessageBarreEtat(TexteTerminerAction);
        return;
    }
    const int ligne = LBToolSym->currentRow();
    // An undo step, as deleting in the sheet takes one: the list's Delete key
    // is too easy to press by mistake to lose a symbol for good.
    c->Sauver(QStringLiteral("Supprimer ") + s->Champ[1].Text + QStringLiteral(" (") + s->Champ[2].Text + u')');
    // Nothing of the window may point at it once it is freed.
    c->OublierObjet(s);
    // The symbol leaves the tool's list before the document frees it, so ListS holds no freed
    // pointer.
    ListS.Remove(s);
    c->Sch->ListS.FreeDelete(s);
    c->FichierSale();
    c->Rafraichir(false);
    FMDI->InitTool(c->Sch.get(), true, false);
    // The same row stays selected, or the last one: deleting row 5 of 6 leaves 5 rows and selects
    // row 4.
    if (LBToolSym->count() > 0)
        LBToolSym->setCurrentRow(std::min(ligne, LBToolSym->count() - 1));
}

void TToolSym::keyPressEvent(QKeyEvent* e)
{
    // The list's keys were passed on by the filter already.
    if (focusWidget() != LBToolSym)
        TransmettreTouche(FMDI->ChildActif(), e);
    e->accept();
}

bool TToolSym::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == LBToolSym && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Every key also reaches the editor window, once; the list keeps
        // its own moves.
        ExecuterGarde([&] {
            TransmettreTouche(FMDI->ChildActif(), k);
            if (k->key() == Qt::Key_Delete)
                SupprimerSymbole();
        });
        // Only Delete is kept from the list; other keys still move its selection.
        return k->key() == Qt::Key_Delete;
    }
    if (objet == PanFolio && e->type() == QEvent::MouseButtonPress) {
        ExecuterGarde([&] { SB1Click(); });
        return true;
    }
    if (objet != LBToolSym->viewport())
        return QWidget::eventFilter(objet, e);
    // Any leave, click or wheel on the list takes the picture hint away.
    if (FApercu && (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel))
        FApercu->hide();
    switch (e->type()) {
    case QEvent::ToolTip: {
        const auto* h = static_cast<QHelpEvent*>(e);
        bool montre = false;
        ExecuterGarde([&] { montre = MontrerApercu(LBToolSym->LigneA(h->pos()), h->globalPos()); });
        // A shown picture replaces the list's own text hint; otherwise the event goes on to it.
        if (montre)
            return true;
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        FGlisserPossible = false;
        ExecuterGarde([&] {
            const int ligne = LBToolSym->LigneA(m->position().toPoint());
            // A click below the last line opens the symbols' popup menu, when the main window has
            // one.
            if (ligne < 0) {
                if (FMDI->dxBarPopupMenuSymb)
                    ExecuterMenu(*FMDI->dxBarPopupMenuSymb, m->globalPosition().toPoint());
                return;
            }
            LBToolSym->setCurrentRow(ligne);
            // A click with any modifier, or with no valid symbol, only selects the row.
            if (!AllValide() || m->modifiers() != Qt::NoModifier)
                return;
            if (m->button() == Qt::LeftButton) {
                ChildActif()->FirstDragDrop = true;
                FGlisserPossible = true;
                FDebutGlisser = m->position().toPoint();
            } else if (m->button() == Qt::RightButton) {
                CopierAttributs();
            }
        });
        // The press is always consumed, so the list's own selection and drag handling never run.
        return true;
    }
    case QEvent::MouseButtonDblClick:
        ExecuterGarde([&] {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (const int ligne = LBToolSym->LigneA(m->position().toPoint()); ligne >= 0)
                LBToolSym->setCurrentRow(ligne);
            LBToolSymDblClick();
        });
        return true;
    case QEvent::MouseButtonRelease:
        // Releasing the button cancels a drag that has not started.
        FGlisserPossible = false;
        return true;
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        // A drag starts only after a left press on a line and a move of at least the platform's
        // drag distance, counted as the sum of the x and y moves.
        if (FGlisserPossible && (m->buttons() & Qt::LeftButton)
            && (p - FDebutGlisser).manhattanLength() >= QApplication::startDragDistance()) {
            FGlisserPossible = false;
            ExecuterGarde([&] { CommencerGlisser(); });
            return true;
        }
        const int i = LBToolSym->LigneA(p);
        // On a new row the hints are hidden, so the next hint shows that row.
        if (i != IndexSymbole) {
            IndexSymbole = i;
            QToolTip::hideText();
            if (FApercu)
                FApercu->hide();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objet, e);
}
