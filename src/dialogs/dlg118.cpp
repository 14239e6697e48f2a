/*
 * Builds the dialog that edits every placed symbol of the chosen sheets in one grid, and the
 * grouped parts list derived from those symbols. FormShow sorts the document's symbols, then
 * Construire fills ListS1 (the grid's rows, power symbols left out), ListS2 (the counted subset),
 * the grid itself and the parts list kept in LEnr and rendered into the rich text page. Typed
 * values stay in the grid until ValiderSaisie closes any open cell editor and EcrireTable copies
 * the rows back into the symbols. The grid and the list can go to the clipboard or be saved as
 * XLS, TXT, RTF or CSV, and the last XLS folder is kept in the ini file.
 */
#include "dialogs/dlg118.h"

#include "dialogs/dlg115.h"
#include "dialogs/dlg120.h"
#include "dialogs/dlg159.h"
#include "dialogs/exportxls.h"
#include "editor/child.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/messages.h"
#include "foundation/nombres.h"
#include "foundation/raisonsysteme.h"
#include "foundation/reel.h"
#include "foundation/rtf.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

constexpr TColor Bleu = 0xFF0000;

// One grid column: its header text, its pixel width, and whether it holds a visibility check box
// rather than text.
struct TColonne118
{
    const char16_t* Titre;
    int Largeur;
    bool Case;
};
// Thirteen columns. Column 0 is the sheet-and-symbol label. Fields 1 to 5 each take a text column
// at 2*ch-1 and a visibility column at 2*ch, so field 3 ("Empreinte") sits at column 5 with its
// check at column 6. Price is at column 11 and the comment at column 12.
const TColonne118 Colonnes[13] = {
    {u"Feuille + Symbole", 130, false},
    {u"Nom", 100, false},
    {u"Vi.", 20, true},
    {u"Valeur", 100, false},
    {u"Vi.", 20, true},
    {u"Empreinte", 100, false},
    {u"Vi.", 20, true},
    {u"Emp. CMS", 100, false},
    {u"Vi.", 20, true},
    {u"Val. Spice", 100, false},
    {u"Vi.", 20, true},
    {u"Prix", 100, false},
    {u"Commentaire", 120, false},
};

// A named tool button with its text and tooltip; the caller adds it to a layout.
QToolButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle)
{
    auto* b = Nomme<QToolButton>(nom, parent);
    b->setText(texte);
    b->setToolTip(bulle);
    return b;
}

/// A save dialog of the program's own (scripted by the tests); the chosen
/// path, empty when cancelled.
QString DemanderFichier(QWidget* owner, const QString& propose, const QString& filtre, const QString& extension)
{
    // A new document has no folder yet: the schematics folder stands in.
    QFileDialog d(owner, QString(), FichierInitialDialogue(propose, OptionDossier.DV_RepSch), filtre);
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is given without its dot; SauverTexte passes ext.mid(1) for this.
    d.setDefaultSuffix(extension);
    // A cancel and an empty selection both give an empty string, which callers test before they
    // write anything.
    if (ExecuterModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

// Keeps the folder and the name up to its last dot, then appends the extension. "a/plan.v2.sch"
// with ".txt" gives "a/plan.v2.txt", and a bare "Liste" gives "./Liste.txt".
QString AvecExtension(const QString& chemin, const QString& extension)
{
    const QFileInfo fi(chemin);
    return fi.path() + u'/' + fi.completeBaseName() + extension;
}

}  // namespace

// Lays out the edition page (grid, hover hint, tool buttons) and the list page (rich text and its
// options), then connects every handler through Garde.
TDlg118::TDlg118(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg118"));
    setWindowTitle(QStringLiteral("Editer tous les symboles"));
    const TPagesArbre pages = CreerPagesArbre(this);
    TV = pages.TV;
    Jpp = pages.PC;
    Jpp->setObjectName(QStringLiteral("Jpp"));

    QWidget* pageEdition = Nomme<QWidget>(QStringLiteral("TSEdition"));
    ST = Nomme<TCAOGrid>(QStringLiteral("ST"), pageEdition);
    // Mouse tracking lets MouseMove reach eventFilter without a pressed button, so the hint and
    // the hand cursor follow the pointer over column 0.
    ST->viewport()->setMouseTracking(true);
    ST->viewport()->installEventFilter(this);
    // Shown only while the pointer is over a data cell of column 0 (see eventFilter).
    PanCD = Etiquette(QStringLiteral("PanCD"), QStringLiteral("Clic: Copier les attributs"), pageEdition);
    PanCD->setStyleSheet(QStringLiteral("background: lime; padding: 2px;"));
    PanCD->hide();
    auto* panel4 = Nomme<QWidget>(QStringLiteral("Panel4"), pageEdition);
    SBXLS = BoutonOutil(panel4, QStringLiteral("SBXLS"), QStringLiteral("Sauver ( XLS )"),
                        QStringLiteral("Sauver ( XLS )"));
    SB4 = BoutonOutil(panel4, QStringLiteral("SB4"), QStringLiteral("Feuilles..."),
                      QStringLiteral("Sélectionner les feuilles"));
    SB3 = BoutonOutil(panel4, QStringLiteral("SB3"), QStringLiteral("Empreinte..."),
                      QStringLiteral("Sélectionner l'empreinte"));
    SB1 = BoutonOutil(panel4, QStringLiteral("SB1"), QStringLiteral("Coller"), QStringLiteral("Coller"));
    SB2 = BoutonOutil(panel4, QStringLiteral("SB2"), QStringLiteral("Tableur"),
                      QStringLiteral("Copier vers un tableur"));
    {
        auto* h = new QHBoxLayout(panel4);
        h->addStretch(1);
        for (QToolButton* b : {SBXLS, SB4, SB3, SB1, SB2})
            h->addWidget(b);
        h->addStretch(1);
        auto* l = new QVBoxLayout(pageEdition);
        l->addWidget(ST, 1);
        l->addWidget(PanCD);
        l->addWidget(panel4);
    }

    QWidget* pageListe = Nomme<QWidget>(QStringLiteral("TSListe"));
    RE = Nomme<QTextEdit>(QStringLiteral("RE"), pageListe);
    CBoRp = Nomme<QComboBox>(QStringLiteral("CBoRp"), pageListe);
    CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Utiliser des tabulations"), pageListe);
    CB2 = Bouton<QCheckBox>(QStringLiteral("CB2"), QStringLiteral("Séparer les changement de lettres"), pageListe);
    CB3 = Bouton<QCheckBox>(QStringLiteral("CB3"), QStringLiteral("Ignorer les symboles à 1 broche"), pageListe);
    // All three options start checked; FormShow then restores the saved dialog state over them.
    for (QCheckBox* c : {CB1, CB2, CB3})
        c->setChecked(true);
    CBFTexte = Bouton<QCheckBox>(QStringLiteral("CBFTexte"), QStringLiteral("Formater les cellules ( Texte )"),
                                 pageListe);
    BitBtn4 = Bouton(QStringLiteral("BitBtn4"), QStringLiteral("&Copier tout"), pageListe);
    BitBtn7 = Bouton(QStringLiteral("BitBtn7"), QStringLiteral("&Copier la sélection"), pageListe);
    BitBtn5 = Bouton(QStringLiteral("BitBtn5"), QStringLiteral("&Sauver ( format TXT )"), pageListe);
    BitBtn6 = Bouton(QStringLiteral("BitBtn6"), QStringLiteral("&Sauver ( format RTF )"), pageListe);
    BitBtn8 = Bouton(QStringLiteral("BitBtn8"), QStringLiteral("&Sauver ( format CSV )"), pageListe);
    BitBtn9 = Bouton(QStringLiteral("BitBtn9"), QStringLiteral("&Sauver ( format XLS )"), pageListe);
    {
        auto* options = new QVBoxLayout;
        options->addWidget(Etiquette(QStringLiteral("LabRp"), QStringLiteral("Regrouper par"), pageListe));
        options->addWidget(CBoRp);
        for (QWidget* w : std::initializer_list<QWidget*>{CB1, CB2, CB3, BitBtn4, BitBtn7, BitBtn5, BitBtn6, BitBtn8,
                                                          CBFTexte, BitBtn9})
            options->addWidget(w);
        options->addStretch(1);
        auto* h = new QHBoxLayout(pageListe);
        h->addWidget(RE, 1);
        h->addLayout(options);
    }
    Jpp->addTab(pageEdition, QStringLiteral("Edition"));
    Jpp->addTab(pageListe, QStringLiteral("Liste"));

    // The help button opens the topic "Dlg_Editer".
    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("Dlg_Editer"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    DisposerPagesArbre(this, pages, boutons.Rangee);
    resize(1000, 560);

    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(SB1, &QToolButton::clicked, this, Garde([this] { SB1Click(); }));
    connect(SB2, &QToolButton::clicked, this, Garde([this] { SB2Click(); }));
    connect(SB3, &QToolButton::clicked, this, Garde([this] { SB3Click(); }));
    connect(SB4, &QToolButton::clicked, this, Garde([this] { SB4Click(); }));
    connect(SBXLS, &QToolButton::clicked, this, Garde([this] { SBXLSClick(); }));
    // Clicks and keys alike move the current cell.
    connect(ST, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { ExecuterGarde([=, this] { STClick(r, c); }); });
    // Both buttons act only on a footprint column; STClick enables them when column 5 or 7 becomes
    // current.
    SB3->setEnabled(false);
    SB1->setEnabled(false);
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, Garde([this] { BitBtn7Click(); }));
    // The format codes 0, 1 and 2 index the extension and filter tables in SauverTexte (TXT, RTF,
    // CSV).
    connect(BitBtn5, &QPushButton::clicked, this, Garde([this] { SauverTexte(0); }));
    connect(BitBtn6, &QPushButton::clicked, this, Garde([this] { SauverTexte(1); }));
    connect(BitBtn8, &QPushButton::clicked, this, Garde([this] { SauverTexte(2); }));
    connect(BitBtn9, &QPushButton::clicked, this, Garde([this] { BitBtn9Click(); }));
    // Only the counted symbols follow the boxes: the table's symbols stay as
    // its rows were built, whatever names were written back meanwhile.
    for (QCheckBox* c : {CB1, CB2, CB3})
        connect(c, &QCheckBox::toggled, this, Garde([this] {
                    // FConstruction is set while FormShow fills the combo and restores the saved
                    // state, so these rebuilds do not run on lists that are not filled yet.
                    if (!FConstruction) {
                        RemplirComptes();
                        ConstruireNomenclature();
                    }
                }));
    // A new grouping changes only the group text of each record, so ListS2 is kept and only the
    // parts list is rebuilt.
    connect(CBoRp, &QComboBox::currentIndexChanged, this, Garde([this] {
                if (!FConstruction)
                    ConstruireNomenclature();
            }));
    connect(Jpp, &VIzoZuviVorivod::OnChange, this, Garde([this] { PageChangee(); }));
}

TDlg118::~TDlg118()
{
    // The dialog state and the export folder go to ini file 4, the folder under the key
    // "ExportXLS".
    SauverEtatDialogue(this, NomFichierIni(4), false);
    EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("ExportXLS"), InitialDirExportXLS);
}

void TDlg118::showEvent(QShowEvent* e)
{
    // FMontre makes FormShow run once per dialog object; a later show only passes the event on.
    if (!FMontre) {
        FMontre = true;
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

void TDlg118::FormShow()
{
    FConstruction = true;
    CBoRp->clear();
    CBoRp->addItems({QStringLiteral("Valeur"), QStringLiteral("Empreinte"), QStringLiteral("Empreinte CMS"),
                     QStringLiteral("Champ 5"), QStringLiteral("Champ 6"), QStringLiteral("Champ 7"),
                     QStringLiteral("Champ 8"), QStringLiteral("Réf. Constructeur: Nom"),
                     QStringLiteral("Réf. Constructeur: Réf 1"), QStringLiteral("Réf. Constructeur: Réf 2"),
                     QStringLiteral("Nom du fichier"), QStringLiteral("Commentaire")});
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    // Whatever grouping the restored state held, the list starts grouped by "Valeur" (index 0).
    CBoRp->setCurrentIndex(0);
    FConstruction = false;
    // Stored with its final "/", as every export leaves it.
    const QString dossierDoc = Sch && QFileInfo(Sch->FileName).isAbsolute()
                                   ? QFileInfo(Sch->FileName).absolutePath() + u'/'
                                   : OptionDossier.DV_RepSch;
    // The saved folder wins. Without one, the default is the document's folder when its file name
    // is absolute, else the schematics folder option.
    InitialDirExportXLS = LireChaineIni(this, NomFichierIni(4), QStringLiteral("ExportXLS"), dossierDoc);
    ChargerGlyphesBoutons(this);
    Jpp->AvecTreeView(TV);
    // Without a document the lists, the grid and the parts list stay empty.
    if (!Sch)
        return;
    // The document's own order changes: the symbols are saved by name.
    Sch->ListS.TrierSelonOrdre(1, taAlphaN);
    // Every sheet is selected at first; SB4 narrows the set.
    SetFolio = Sch->ListFo.SetFolioTous();
    Construire();
}

void TDlg118::Construire()
{
    // The lists come first because grid row r maps to ListS1[r - 1], and ListS2 must be filled
    // before the parts list is built from it.
    RemplirListes();
    RemplirTable();
    ConstruireNomenclature();
}

void TDlg118::RemplirListes()
{
    // Null entries, symbols outside the selected sheets and power symbols (IsAlim) never reach the
    // grid.
    ListS1.Clear();
    if (Sch)
        for (int i = 0; i < Sch->ListS.Count(); ++i) {
            TSymbole* s = Sch->ListS.GetSymbole(i);
            if (s && FolioDansSet(s->GetFolio(), SetFolio) && !s->IsAlim())
                ListS1.Add(s);
        }
    // Sorted after filling, so the grid rows follow the name order of ListS1.
    ListS1.TrierSelonOrdre(1, taAlphaN);
    RemplirComptes();
}

void TDlg118::RemplirComptes()
{
    ListS2.Clear();
    for (int i = 0; i < ListS1.Count(); ++i) {
        TSymbole* s = ListS1.GetSymbole(i);
        // With CB3 checked, a symbol with one pin (LBr.Count() == 1) is left out of the count
        // only; it keeps its row in the grid.
        if (!(CB3->isChecked() && s->LBr.Count() == 1))
            ListS2.Add(s);
    }
    ListS2.TrierSelonOrdre(1, taAlphaN);
}

void TDlg118::RemplirTable()
{
    setWindowTitle(TexteSetFolioSuffixe(QStringLiteral("Editer tous les symboles"), SetFolio));
    QFont f(QStringLiteral("Arial ferolane"));
    f.setPointSize(9);
    ST->setFont(f);
    ST->clear();
    ST->SetColCount(13);
    ST->SetNombreColonne(13);
    // One header row plus one row per symbol: 12 symbols give 13 rows.
    ST->SetRowCount(ListS1.Count() + 1);
    ST->SetFixedRows(1);
    ST->SetFixedCols(1);
    for (int c = 0; c < 13; ++c) {
        // Check columns hold booleans, the price column (11) is centred, and every other column is
        // left-aligned text.
        ST->SetColonne(c, Colonnes[c].Case ? ncBool : (c == 11 ? ncString_center : ncString_left));
        ST->setColumnWidth(c, Colonnes[c].Largeur);
        ST->SetCells(c, 0, QString::fromUtf16(Colonnes[c].Titre));
    }
    ST->InitBoolCell();
    for (int i = 0; i < ListS1.Count(); ++i) {
        const TSymbole* s = ListS1.GetSymbole(i);
        const int r = i + 1;
        // The label reads "F", then the sheet text, ": " and field 1, plus the active gate text
        // for a symbol that has gates. Column 0 is never written back.
        QString t = QStringLiteral("F") + TexteFolio(s->GetFolio(), 0) + QStringLiteral(": ") + s->Champ[1].Text;
        if (s->HasPorte())
            t += s->TextePorteActive();
        ST->SetCells(0, r, t);
        // Field ch goes to column 2*ch-1 and its visibility to column 2*ch: field 1 uses columns 1
        // and 2, field 5 uses columns 9 and 10.
        for (int ch = 1; ch <= 5; ++ch) {
            ST->SetCells(2 * ch - 1, r, s->Champ[ch].Text);
            ST->SetBoolCells(2 * ch, r, s->Champ[ch].Visible);
        }
        // Prix is held in hundredths and shown divided by 100, so 1250 is formatted from 12.5.
        ST->SetCells(11, r, ReelEnTexte(2, s->Divers.Prix / 100.0));
        ST->SetCells(12, r, s->Divers.Commentaire);
    }
}

// Undoes RemplirTable for the five fields, their visibility, the price and the comment; column 0
// is not read.
void TDlg118::EcrireLigne(int ARow, TSymbole& ASymbole) const
{
    for (int ch = 1; ch <= 5; ++ch) {
        ASymbole.Champ[ch].Text = ST->Cells(2 * ch - 1, ARow);
        ASymbole.Champ[ch].Visible = ST->BoolCells(2 * ch, ARow);
    }
    const QString prix = ST->Cells(11, ARow);
    // An empty or non-numeric price cell stores 0.
    int valeur = 0;
    if (EstReel(prix)) {
        // The typed price is scaled back to hundredths and rounded to the nearest integer: "3.456"
        // gives 345.6, stored as 346.
        const double v = TexteEnReel(prix) * 100.0;
        // A price beyond the integer range counts as no price.
        if (std::isfinite(v) && std::abs(v) < double(std::numeric_limits<int>::max()))
            valeur = static_cast<int>(std::lrint(v));
    }
    ASymbole.Divers.Prix = valeur;
    ASymbole.Divers.Commentaire = ST->Cells(12, ARow);
}

void TDlg118::ValiderSaisie()
{
    // A button that takes no focus (the tool buttons) or a click that the
    // table does not see (its first column) leaves the cell's editor open.
    const QModelIndex i = ST->currentIndex();
    QWidget* editeur = i.isValid() ? ST->indexWidget(i) : nullptr;
    if (!editeur)
        return;
    // Pushes the editor's text into the model before the editor is closed, so a later Cells call
    // reads what was typed.
    ST->itemDelegateForIndex(i)->setModelData(editeur, ST->model(), i);
    ST->QAbstractItemView::closePersistentEditor(i);
}

void TDlg118::EcrireTable()
{
    // Row 0 is the header. The second bound stops at the end of ListS1 if the grid has more rows
    // than the list.
    for (int r = 1; r < ST->RowCount() && r - 1 < ListS1.Count(); ++r)
        if (TSymbole* s = ListS1.GetSymbole(r - 1))
            EcrireLigne(r, *s);
}

QString TDlg118::Groupement(const TSymbole& S) const
{
    // Index 0 maps to field 2, and indexes 1 to 6 map to fields 3 to 8. Index 1 ("Empreinte")
    // reads field 3, and index 3 ("Champ 5") reads field 5.
    const int i = CBoRp->currentIndex();
    if (i >= 0 && i <= 6)
        return S.Champ[i == 0 ? 2 : i + 2].Text;
    switch (i) {
    case 7:
        return S.RefConstr().Nom;
    case 8:
        return S.RefConstr().Ref1;
    case 9:
        return S.RefConstr().Ref2;
    case 10:
        return S.Divers.Fichier.Fichier;
    case 11:
        return S.Divers.Commentaire;
    // Any other index, such as -1 on an empty combo, falls back to field 2.
    default:
        return S.Champ[2].Text;
    }
}

void TDlg118::ConstruireNomenclature()
{
    // One record call per counted symbol, keyed by its name field and its group text; symbols with
    // gates go through AddNewCIPorte.
    LEnr.Clear();
    for (int i = 0; i < ListS2.Count(); ++i) {
        const TSymbole* s = ListS2.GetSymbole(i);
        if (s->HasPorte())
            LEnr.AddNewCIPorte(s->Champ[1].Text, Groupement(*s));
        else
            LEnr.AddNewSimple(s->Champ[1].Text, Groupement(*s));
    }
    RE->clear();
    EnTeteRichEdit(RE, QStringLiteral("Dravolin"), QStringLiteral("Liste des symboles"));
    LigneVideRichEdit(RE);
    AjouterLigneRichEdit(RE, QStringLiteral("Fichier:"), Bleu, fsBold);
    AjouterLigneRichEdit(RE, Sch ? Sch->FileName : QString(), Bleu, fsBold);
    AjouterLigneRichEdit(RE, QStringLiteral("Feuille: ") + TexteSetFolio(SetFolio, 0, Sch ? Sch->ListFo.Count() : 0),
                         Bleu, fsBold);
    LigneVideRichEdit(RE);
    // precedente starts as a space. With CB2 checked, lines "C1...", "C2...", "R1..." get a blank
    // line before the first C line and another before the R line.
    QChar precedente(u' ');
    for (int i = 0; i < LEnr.Count(); ++i) {
        const QString t = LEnr.Text(i, CB1->isChecked());
        // An empty line yields a null QChar, which differs from any letter, so it also counts as a
        // change of letter.
        const QChar premiere = t.isEmpty() ? QChar() : t.front();
        if (CB2->isChecked() && premiere != precedente)
            LigneVideRichEdit(RE);
        precedente = premiere;
        AjouterLigneRichEdit(RE, t, 0, {});
    }
}

void TDlg118::PageChangee()
{
    // The grid's XLS export applies to the edition page (index 0) only.
    SBXLS->setEnabled(Jpp->currentIndex() == 0);
    // Opening the list page (index 1) writes the grid back first, so the list shows the names as
    // typed.
    if (Jpp->currentIndex() == 1) {
        ValiderSaisie();
        EcrireTable();
        // The counted symbols in the order of the names just written back.
        RemplirComptes();
        ConstruireNomenclature();
    }
}

void TDlg118::STClick(int ARow, int ACol)
{
    // Columns 5 and 7 are the "Empreinte" and "Emp. CMS" text columns.
    const bool empreinte = ACol == 5 || ACol == 7;
    SB3->setEnabled(empreinte);
    SB1->setEnabled(empreinte);
    Q_UNUSED(ARow);
}

void TDlg118::CopierAttributs(int ARow)
{
    // A header row or a row past ListS1 gives no source symbol.
    if (ARow < 1 || ARow - 1 >= ListS1.Count())
        return;
    // The copy changes its targets in the document and the table is then
    // rebuilt from it: what was typed goes into the symbols first.
    ValiderSaisie();
    EcrireTable();
    // TDlg159 works on a duplicate of the source symbol; the unique_ptr deletes it when the method
    // returns.
    std::unique_ptr<TSymbole> s(ListS1.GetSymbole(ARow - 1)->Dupliquer());
    TDlg159 dlg(this);
    dlg.Sch = Sch;
    dlg.S = s.get();
    // On cancel nothing is rebuilt. The written-back values stay in the symbols and the grid still
    // shows them.
    if (ExecuterModal(dlg) == QDialog::Accepted)
        Construire();
}

void TDlg118::SB1Click()
{
    // Pastes into the current cell outside the header row and column 0; an empty clipboard changes
    // nothing.
    const QString t = QApplication::clipboard()->text();
    const int r = ST->currentRow(), c = ST->currentColumn();
    if (!t.isEmpty() && r >= 1 && c >= 1)
        ST->SetCells(c, r, t);
}

void TDlg118::SB2Click()
{
    ValiderSaisie();
    QString t;
    // Every row, header included. Check columns give empty text, a tab follows each cell (the last
    // one too) and "\r" ends each row.
    for (int r = 0; r < ST->RowCount(); ++r) {
        for (int c = 0; c < ST->ColCount(); ++c)
            t += (Colonnes[c].Case ? QString() : ST->Cells(c, r)) + u'\t';
        t += u'\r';
    }
    QApplication::clipboard()->setText(t);
}

void TDlg118::SB3Click()
{
    // The chooser opens on the footprint being typed.
    ValiderSaisie();
    const int r = ST->currentRow(), c = ST->currentColumn();
    if (r < 1 || r - 1 >= ListS1.Count() || (c != 5 && c != 7))
        return;
    // The shared chooser instance; Dlg120 creates it on first use.
    TDlg120& d = Dlg120();
    d.S = ListS1.GetSymbole(r - 1);
    // The chooser opens on the cell's current text, and the cell is overwritten only on accept.
    d.Empreinte_Entre = ST->Cells(c, r);
    if (ExecuterModal(d) == QDialog::Accepted)
        ST->SetCells(c, r, d.Empreinte_Sortie);
}

void TDlg118::SB4Click()
{
    ValiderSaisie();
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.SetFolio = SetFolio;
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    // The rows are written back while ListS1 still matches the grid, because Construire rebuilds
    // ListS1 from the new sheet set and the row mapping changes.
    EcrireTable();
    SetFolio = dlg.SetFolio;
    Construire();
}

void TDlg118::SBXLSClick()
{
    ValiderSaisie();
    TExportXLS x;
    // Exports the grid as shown; with CBFTexte checked the cells are formatted as text.
    ExporterGrilleXLS(x, *ST, CBFTexte->isChecked());
    // The proposed name is the document's base name: "plan.sch" gives "plan.xlsx", and no document
    // gives ".xlsx".
    const QString nom = QFileInfo(Sch ? Sch->FileName : QString()).completeBaseName() + QStringLiteral(".xlsx");
    const QString ecrit = SauverExportXLS(x, this, nom, InitialDirExportXLS);
    // A completed save remembers its folder with a final "/"; a cancel keeps the old one.
    if (!ecrit.isEmpty())
        InitialDirExportXLS = QFileInfo(ecrit).absolutePath() + u'/';
}

void TDlg118::BitBtn4Click()
{
    QString t;
    // Each text block becomes one line ended by "\r", as in the grid copy.
    for (QTextBlock b = RE->document()->begin(); b.isValid(); b = b.next())
        t += b.text() + u'\r';
    QApplication::clipboard()->setText(t);
}

void TDlg118::BitBtn7Click()
{
    // A selection separates its paragraphs with U+2029, which becomes "\r" to match the full copy.
    QApplication::clipboard()->setText(RE->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\r'));
}

void TDlg118::SauverTexte(int AFormat)
{
    // Both tables are indexed by AFormat: 0 for TXT, 1 for RTF, 2 for CSV.
    static const char16_t* const Extensions[] = {u".txt", u".rtf", u".csv"};
    static const char16_t* const Filtres[] = {u"Fichier texte TXT (*.txt)", u"Fichier formaté RTF (*.rtf)",
                                              u"Fichier tableur (CSV) CSV (*.csv)"};
    const QString ext = QString::fromUtf16(Extensions[AFormat]);
    const QString fichier = DemanderFichier(this, AvecExtension(Sch ? Sch->FileName : QStringLiteral("Liste"), ext),
                                            QString::fromUtf16(Filtres[AFormat]), ext.mid(1));
    if (fichier.isEmpty())
        return;
    try {
        // TXT is the displayed text line by line, RTF keeps the document's formatting, and CSV is
        // written from the records rather than the displayed text.
        if (AFormat == 0) {
            QStringList lignes;
            for (QTextBlock b = RE->document()->begin(); b.isValid(); b = b.next())
                lignes << b.text();
            EcrireFichierAtomique(fichier, OctetsListeTexte(lignes));
        } else if (AFormat == 1) {
            EcrireFichierRTF(fichier, *RE->document());
        } else {
            LEnr.ExportCSV(fichier);
        }
    } catch (const std::exception& e) {
        AfficherMessageDlg(QStringLiteral("Erreur lors de l'écriture du fichier") + u'\r' + fichier + u'\r'
                               + RaisonErreur(e, fichier),
                           mtWarning, mbOK, 0);
    }
}

void TDlg118::BitBtn9Click()
{
    // One row per record, straight from the records: a name holding ";"
    // stays one cell.
    TExportXLS x;
    TFeuilleXLS& f = x.AjouterFeuille();
    const bool texte = CBFTexte->isChecked();
    for (int i = 0; i < LEnr.Count(); ++i) {
        const TEnrNomenclature& e = LEnr.Enr(i);
        TLigneXLS& l = f.AjouterLigne();
        // Three cells per record: the list of names (always formatted as text), the number of
        // names (a record with three names gives "3") and the group value.
        AjouterCelluleXLS(l, e.ListeDesNoms(), true);
        AjouterCelluleXLS(l, QString::number(e.Nom.size()), texte);
        AjouterCelluleXLS(l, e.Valeur, texte);
    }
    const QString nom = QFileInfo(Sch ? Sch->FileName : QString()).completeBaseName() + QStringLiteral(".xlsx");
    const QString ecrit = SauverExportXLS(x, this, nom, InitialDirExportXLS);
    if (!ecrit.isEmpty())
        InitialDirExportXLS = QFileInfo(ecrit).absolutePath() + u'/';
}

void TDlg118::OKClick()
{
    ValiderSaisie();
    // An invalid grid leaves the dialog open with nothing written back.
    if (!TCAOGrid::GrilleTexteValide(*ST))
        return;
    EcrireTable();
    accept();
}

bool TDlg118::eventFilter(QObject* objet, QEvent* e)
{
    // Only a plain left press (no other button, no modifier) on a data row of column 0 starts the
    // copy. The event is consumed, so the cell does not become current.
    if (objet == ST->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        const int r = ST->rowAt(p.y());
        if (m->button() == Qt::LeftButton && m->buttons() == Qt::LeftButton && m->modifiers() == Qt::NoModifier
            && ST->columnAt(p.x()) == 0 && r >= 1) {
            ExecuterGarde([this, r] { CopierAttributs(r); });
            return true;
        }
    }
    // Pointer feedback: the hand cursor and the hint appear only over the data cells of column 0.
    if (objet == ST->viewport() && e->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        const bool sur = ST->columnAt(p.x()) == 0 && ST->rowAt(p.y()) >= 1;
        ST->viewport()->setCursor(sur ? Qt::PointingHandCursor : Qt::ArrowCursor);
        PanCD->setVisible(sur);
    }
    return QDialog::eventFilter(objet, e);
}

void InstallerDialogueEditerSymboles()
{
    // The dialog edits the child window's schematic, and the command reports true only when the
    // dialog is accepted.
    ServiceDialogueEditerSymboles().Installer([](TChild& AChild) {
        TDlg118 dlg(&AChild);
        dlg.Sch = AChild.Sch.get();
        return ExecuterModal(dlg) == QDialog::Accepted;
    });
}
