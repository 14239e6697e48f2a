/*
 * Shows a document's objects as a tree, limited to a chosen set of sheets. From it the user can
 * delete one object, sort the symbols, change the set or export the list to a text file. FormShow
 * starts the set from the active sheet; Reconstruire then refills the local lists LS, LF and the
 * others from the document through GarderSelonFolio, and rebuilds the tree from them under the
 * FConstruction guard. A deletion removes the object from both the local list and the document's
 * list, after the opener's undo snapshot and AvantLiberation, and sets Refresh.
 * InstallerDialogueListeObjets hands Refresh back to the editor window that opened the list.
 */
#include "dialogs/dlg107.h"

#include "dialogs/dlg110.h"
#include "dialogs/dlg111.h"
#include "dialogs/dlg115.h"
#include "dialogs/exportxls.h"
#include "editor/child.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/geometrie.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/raisonsysteme.h"
#include "foundation/textes.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/wait.h"
#include "foundation/version.h"
#include "model/arc.h"
#include "model/cadrerepere.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonedessin.h"
#include "model/zonetexte.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/imagesvg.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/minidessin.h"
#include "schematic/oscommand.h"
#include "schematic/ostrune.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// A named tool button with its caption and tooltip.
QToolButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle)
{
    auto* b = Nomme<QToolButton>(nom, parent);
    b->setText(texte);
    b->setToolTip(bulle);
    return b;
}

// Appends a child line under parent and returns it, so further lines can hang under it.
QTreeWidgetItem* Noeud(QTreeWidgetItem* parent, const QString& texte)
{
    auto* n = new QTreeWidgetItem(parent);
    n->setText(0, texte);
    return n;
}

QString Nb(int n)
{
    return QString::number(n);
}

// The export file's name, built by FichierNommeDocument from the document's name and ".txt".
QString TexteFichierTxt(const QString& nom)
{
    return FichierNommeDocument(nom, QStringLiteral(".txt"));
}

/// The tree's state pictures 0 to 14: a small coloured mark each, the kinds
/// of objects told apart by colour and shape.
const QIcon& IconeEtat(int AEtat)
{
    // Built once, on the first call: fifteen 12-pixel pictures, antialiased, each outlined in a
    // darker shade of its fill.
    static const std::array<QIcon, 15> icones = [] {
        // Colour and shape (0 square, 1 disc, 2 diamond) of each state.
        struct TDessinEtat
        {
            QColor Couleur;
            int Forme;
        };
        const TDessinEtat dessins[15] = {
            {QColor(120, 120, 120), 0}, {QColor(0, 120, 215), 1}, {QColor(150, 0, 150), 2},   {QColor(0, 150, 150), 2},
            {QColor(200, 0, 0), 1},     {QColor(0, 0, 0), 0},     {QColor(230, 140, 0), 2},   {QColor(0, 160, 0), 0},
            {QColor(200, 0, 0), 0},     {QColor(255, 200, 0), 0}, {QColor(0, 90, 200), 2},    {QColor(140, 70, 0), 2},
            {QColor(90, 90, 200), 1},   {QColor(0, 130, 60), 1},  {QColor(255, 230, 120), 0},
        };
        std::array<QIcon, 15> r;
        for (int i = 0; i < 15; ++i) {
            QPixmap p(12, 12);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(dessins[i].Couleur.darker(150), 1));
            g.setBrush(dessins[i].Couleur);
            switch (dessins[i].Forme) {
            case 0:
                g.drawRect(QRectF(1.5, 1.5, 9, 9));
                break;
            case 1:
                g.drawEllipse(QRectF(1.5, 1.5, 9, 9));
                break;
            default:
                // Diamond: its four points touch the middle of each side of the 12-pixel square.
                g.drawPolygon(QPolygonF({QPointF(6, 0.5), QPointF(11.5, 6), QPointF(6, 11.5), QPointF(0.5, 6)}));
                break;
            }
            g.end();
            r[size_t(i)] = QIcon(p);
        }
        return r;
    }();
    // A state out of range takes the nearest end: -1 gives picture 0, and 20 gives picture 14.
    return icones[size_t(std::clamp(AEtat, 0, 14))];
}

/// Gives a node its state picture; the index stays in the node's data.
QTreeWidgetItem* Etat(QTreeWidgetItem* n, int AEtat)
{
    n->setIcon(0, IconeEtat(AEtat));
    n->setData(0, RoleEtatListe, AEtat);
    return n;
}

/// One line per object of a list under a count node.
template <class T, class F>
void Compte(QTreeWidgetItem* parent, const TListObjet& l, const QString& libelle, const QString& prefixe, F info,
            int AEtat = 1)
{
    QTreeWidgetItem* n = Etat(Noeud(parent, Nb(l.Count()) + u' ' + libelle + QStringLiteral(": ")), AEtat);
    for (int i = 0; i < l.Count(); ++i)
        if (const T* o = l.Objet<T>(i))
            Noeud(n, prefixe + Nb(i) + QStringLiteral(": ") + info(*o));
}

// Names of kinds 1 to 11 for the confirmation and the undo step, in the order of ListeGenre and of
// Supprimer's document lists; entry 0 is unused.
const char16_t* const TextesGenre[12] = {
    u"",         u"le symbole",    u"le fil ou bus", u"la jonction", u"le label",         u"l'entrée de bus",
    u"le texte", u"le dessin Dst", u"le dessin Dat", u"l'image",     u"la zone de texte", u"la note"};

/// The wait window with its bar while the tree is built (when there is
/// one). The bar moves by about a hundredth of the work at a time: each move
/// lets events through, which for every one of many thousands of objects
/// would cost more than the list itself.
class TAttenteListe
{
public:
    // One bar step per hundredth of the total, and never less than one object: 5000 objects move
    // the bar every 50, and 40 objects move it every one.
    explicit TAttenteListe(int AMax) : FPas(std::max(1, AMax / 100))
    {
        if (Wait) {
            // The bar shows only when a wait window exists; the destructor hides it on any way
            // out.
            Wait->ShowWithBar(QStringLiteral("Création de la liste"), false, false);
            Wait->SetMax(AMax);
        }
    }
    ~TAttenteListe()
    {
        if (Wait)
            Wait->hide();
    }
    TAttenteListe(const TAttenteListe&) = delete;
    TAttenteListe& operator=(const TAttenteListe&) = delete;

    /// One more object listed.
    void Inc()
    {
        // The count gathered so far is passed in one piece, then starts again from zero.
        if (++FAttente < FPas)
            return;
        if (Wait)
            Wait->Inc(FAttente);
        FAttente = 0;
    }

private:
    int FPas;
    int FAttente = 0;
};

}  // namespace

// Builds the toolbar and the tree. Panel1 reports its own mouse presses through eventFilter, and
// those presses turn on the pointer display.
TDlg107::TDlg107(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg107"));
    setWindowTitle(QStringLiteral("Liste des objets"));
    Panel1 = Nomme<QWidget>(QStringLiteral("Panel1"), this);
    Panel1->installEventFilter(this);
    SB1 = BoutonOutil(Panel1, QStringLiteral("SB1"), QStringLiteral("Supprimer"), QStringLiteral("Supprimer un objet"));
    SB2 = BoutonOutil(Panel1, QStringLiteral("SB2"), QStringLiteral("TXT"),
                      QStringLiteral("Sauver dans un fichier TXT"));
    SB3 = BoutonOutil(Panel1, QStringLiteral("SB3"), QStringLiteral("Feuilles..."),
                      QStringLiteral("Sélectionner les feuilles"));
    SB4 = BoutonOutil(Panel1, QStringLiteral("SB4"), QStringLiteral("A..Z"),
                      QStringLiteral("Trier par ordre alphabétique"));
    Button1 = Bouton(QStringLiteral("Button1"), QStringLiteral("++"), Panel1);
    Button1->setToolTip(QStringLiteral("Développer toute la liste"));
    Button2 = Bouton(QStringLiteral("Button2"), QStringLiteral("--"), Panel1);
    Button2->setToolTip(QStringLiteral("Réduire la liste"));
    BitBtn1 = Bouton(QStringLiteral("BitBtn1"), QStringLiteral("&Fermer"), Panel1);
    BitBtn3 = Bouton(QStringLiteral("BitBtn3"), QStringLiteral("&Aide"), Panel1);
    {
        auto* h = new QHBoxLayout(Panel1);
        for (QWidget* w : std::initializer_list<QWidget*>{SB1, SB2, SB3, SB4, Button1, Button2})
            h->addWidget(w);
        h->addStretch(1);
        h->addWidget(BitBtn1);
        h->addWidget(BitBtn3);
    }
    TV = Nomme<QTreeWidget>(QStringLiteral("TV"), this);
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV->setUniformRowHeights(true);
    QFont f(QStringLiteral("Arial ferolane"));
    f.setPointSize(8);
    TV->setFont(f);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Panel1);
    l->addWidget(TV, 1);
    resize(760, 560);

    connect(SB1, &QToolButton::clicked, this, Garde([this] { SB1Click(); }));
    connect(SB2, &QToolButton::clicked, this, Garde([this] { SB2Click(); }));
    connect(SB3, &QToolButton::clicked, this, Garde([this] { SB3Click(); }));
    connect(SB4, &QToolButton::clicked, this, Garde([this] { SB4Click(); }));
    // Expanding and collapsing act on the tree directly, without rebuilding it.
    connect(Button1, &QPushButton::clicked, TV, &QTreeWidget::expandAll);
    connect(Button2, &QPushButton::clicked, TV, &QTreeWidget::collapseAll);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this,
            Garde([] { AfficherAide(LangueActive(), QStringLiteral("dlg_liste_objets")); }));
}

// Keeps the window's position, in the file NomFichierIni(4) names, for the next opening.
TDlg107::~TDlg107()
{
    SauverPositionFenetre(this, NomFichierIni(4));
}

void TDlg107::showEvent(QShowEvent* e)
{
    // FMontre is set before FormShow, so the setup runs once, on the first show.
    if (!FMontre) {
        FMontre = true;
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

void TDlg107::FormShow()
{
    ChargerGlyphesBoutons(this);
    RestaurerPositionFenetre(this, NomFichierIni(4));
    // Without a document the tree stays empty.
    if (!Sch)
        return;
    // The set starts from the active sheet; InitSetFolio fills SetFolio.
    InitSetFolio(Sch->Dive.FActif, SetFolio);
    Reconstruire();
}

void TDlg107::RemplirListes()
{
    // Emptied first, so objects of the previous set leave no trace. The document's lists own the
    // objects: Supprimer frees through them, while these lists only lose the entry.
    for (TListObjet* l : {&LS, &LF, &LJ, &LLa, &LE, &LT, &LDst, &LDat, &LDcb, &LLo, &LZt, &LZn, &LWc})
        l->Clear();
    if (Sch)
        Sch->GarderSelonFolio(LS, LF, LJ, LLa, LE, LT, LDst, LDat, LDcb, LLo, LZt, LZn, LWc, SetFolio);
}

void TDlg107::Reconstruire()
{
    // No refill while the tree is being built, since the lists the build reads would change under
    // it.
    if (FConstruction)
        return;
    RemplirListes();
    ConstruireArbre();
}

void TDlg107::ConstruireArbre()
{
    // The wait window lets events through: no click may rebuild or delete
    // while the tree is under way.
    if (FConstruction)
        return;
    // Cleared before the document check, so without a document the tree is empty.
    TV->clear();
    if (!Sch)
        return;
    FConstruction = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar's maximum is the document's total for the eight kinds whose branches advance the
    // bar, not the filtered count.
    const int total = Sch->ListS.Count() + Sch->ListF.Count() + Sch->ListJ.Count() + Sch->ListLa.Count()
                      + Sch->ListE.Count() + Sch->ListT.Count() + Sch->ListDst.Count() + Sch->ListDat.Count();
    // Undone on every way out of the build, an exception included. It is declared after the guard,
    // so the early returns above leave nothing to undo.
    struct TFin
    {
        TDlg107* D;
        ~TFin()
        {
            QApplication::restoreOverrideCursor();
            D->setEnabled(true);
            D->FConstruction = false;
        }
    } fin{this};
    // Declared after fin, so it is destroyed first: the wait window hides before the form is
    // enabled again.
    TAttenteListe attente(total);
    // The title names the current sheet set.
    setWindowTitle(TexteSetFolioSuffixe(QStringLiteral("Liste des objets"), SetFolio));
    // Object addresses prefix the lines only after a click on Panel1.
    auto pointeur = [this](const void* o) {
        return AfficherPointer ? PointeurEnTexte(o) + QStringLiteral("--> ") : QString();
    };
    auto racine = [this](const QString& t) {
        auto* n = new QTreeWidgetItem(TV);
        n->setText(0, t);
        return n;
    };
    QTreeWidgetItem* fichier = Etat(racine(QStringLiteral("Fichier")), 9);
    Noeud(fichier, QStringLiteral("Dravolin"));
    Noeud(fichier, QStringLiteral("Liste des symboles"));
    Noeud(fichier, TexteFichierTxt(FName));
    Noeud(fichier, TexteDateCreation(QStringLiteral("dd/mm/yyyy")));

    const QFileInfo fi(Sch->FileName);
    QTreeWidgetItem* schema = Etat(racine(QStringLiteral("SCHEMA")), 9);
    Noeud(schema, QStringLiteral("Nom du fichier: ") + fi.fileName().toUpper());
    // A document never saved has no folder yet ("." would name the working
    // folder).
    Noeud(schema, QStringLiteral("Répertoire du fichier: ") + (fi.isAbsolute() ? fi.path() : QString()));
    Noeud(schema, QStringLiteral("Origine: ") + PointEnTexteCrochets(Sch->Dive.Origine));
    Noeud(schema,
          QStringLiteral("Circuit créé avec la version: ") + QStringLiteral(" ") + TexteVersion(Sch->Dive.Version));
    // The visible sheet is the active one, whatever the set.
    Noeud(schema, QStringLiteral("Feuille visible: ") + TexteFolio(Sch->Dive.FActif, 0));

    QTreeWidgetItem* transfert = racine(QStringLiteral("Transfert vers Melkaris"));
    Noeud(transfert, Sch->ParamT.TexteInfo());
    Noeud(transfert, Sch->ParamT.TexteInfoSup());

    // Every sheet, whatever the set.
    QTreeWidgetItem* feuilles = Etat(racine(QStringLiteral("FEUILLE: ") + Nb(Sch->ListFo.Count())), 13);
    for (int i = 0; i < Sch->ListFo.Count(); ++i) {
        const auto* fo = Sch->ListFo.Objet<TFolio>(i);
        if (!fo)
            continue;
        // tf goes to each text and drawing of the sheet's frames and title block.
        const QString tf = TexteFolio(i, 6);
        QTreeWidgetItem* n = Noeud(feuilles, QStringLiteral("Feuille ") + TexteFolio(i, 0));
        Noeud(n, fo->TexteInfo(0));
        Noeud(n, fo->TexteInfo(1));
        // The same count lines serve for the row frame CG and for the column frame CH.
        auto cadre = [&](const TCadreRepere& c, const QString& titre) {
            QTreeWidgetItem* nc = Noeud(n, titre);
            Noeud(nc, c.TexteInfo());
            Compte<TTexte>(nc, c.LTex, QStringLiteral("Texte(s)"), QStringLiteral("Texte "),
                           [&](const TTexte& t) { return t.TexteInfo(tf); });
            Compte<TDessinDsT>(nc, c.LDst, QStringLiteral("Dessin(s)"), QStringLiteral("Dessin Dst "),
                               [&](const TDessinDsT& d) { return d.TexteInfo(tf); });
        };
        cadre(fo->CG, QStringLiteral("Cadre repère Ligne (CG)"));
        cadre(fo->CH, QStringLiteral("Cadre repère Colonne (CH)"));
        QTreeWidgetItem* cartouche = Noeud(n, QStringLiteral("Cartouche"));
        Compte<TDessinDsT>(cartouche, fo->LCartoucheDst, QStringLiteral("Dessin(s) Dst"), QStringLiteral("Dessin Dst "),
                           [&](const TDessinDsT& d) { return d.TexteInfo(tf); });
        Compte<TTexte>(cartouche, fo->LCartoucheTex, QStringLiteral("Texte(s)"), QStringLiteral("Texte "),
                       [&](const TTexte& t) { return t.TexteInfo(tf); });
        Compte<TLogoDV>(cartouche, fo->LCartoucheLog, QStringLiteral("Image(s)"), QStringLiteral("Image "),
                        [&](const TLogoDV& lo) { return lo.TexteInfo(tf); });
    }

    // One branch per kind: its label gets the count once its lines are in.
    // AEtat -1: no picture; AProgression: the kind counts on the wait bar.
    auto branche = [&](const TListObjet& l, const QString& libelle, int AEtat, bool AProgression, auto ligne) {
        // The branch is created empty, and its label is written after the loop. n counts only
        // non-null entries, so a list of 5 with one null reads "...: 4", while the line numbers
        // keep the list's index and skip one.
        QTreeWidgetItem* b = racine(QString());
        if (AEtat >= 0)
            Etat(b, AEtat);
        int n = 0;
        for (int i = 0; i < l.Count(); ++i)
            if (TAncetre* o = l[i]) {
                ligne(b, o, i);
                ++n;
                if (AProgression)
                    attente.Inc();
            }
        b->setText(0, libelle + Nb(n));
    };
    auto simple = [&](const QString& prefixe, auto info) {
        // prefixe and info are copied into the returned line maker because the call to simple has
        // ended by the time branche runs it; pointeur is still reached by reference.
        return [&, prefixe, info](QTreeWidgetItem* b, TAncetre* o, int i) {
            Noeud(b, pointeur(o) + prefixe + Nb(i) + QStringLiteral(": ") + info(o));
        };
    };
    // The object's own sheet, for the kinds that report it through GetFolio.
    auto tfo = [](const auto* o) { return TexteFolio(o->GetFolio(), 6); };

    branche(LS, QStringLiteral("SYMBOLE: "), 8, true, [&](QTreeWidgetItem* b, TAncetre* o, int i) {
        // An entry that is not a symbol gets no line, but it still counts in the branch label.
        auto* s = dynamic_cast<TSymbole*>(o);
        if (!s)
            return;
        // The symbol's line shows fields 1 and 2.
        QTreeWidgetItem* n = Noeud(b, pointeur(o) + QStringLiteral("Symbole n° ") + Nb(i) + QStringLiteral(": ")
                                          + s->Champ[1].Text + QStringLiteral(", ") + s->Champ[2].Text);
        if (AfficherPointer)
            Noeud(n, QStringLiteral("Pointeur=") + PointeurEnTexte(s));
        Noeud(n, QStringLiteral("Origine: ") + PointEnTexteCrochets(s->Origine));
        Noeud(n, TexteFolio(s->GetFolio(), 6));
        Noeud(n, QStringLiteral("Porte active: ") + Nb(s->Divers.PorteActive));
        Noeud(n, s->TexteSpecial());
        Noeud(n, QStringLiteral("Divers: ") + s->TexteDivers());
        // Fields 1 to 8, each on its own line.
        for (int c = 1; c <= 8; ++c)
            Noeud(n, QStringLiteral("Champ: ") + Nb(c) + QStringLiteral(": ") + s->TexteChamp(c));
        QTreeWidgetItem* svg = Noeud(n, QStringLiteral("Image SVG"));
        Noeud(svg, TexteImageSVG(s->ImageSVG));
        Noeud(svg, QStringLiteral("Fichier:") + s->ImageSVG.Fichier);
        // The SVG source is listed line by line only when it is loaded.
        if (s->ImageSVG.SVG) {
            QTreeWidgetItem* code = Etat(Noeud(svg, QStringLiteral("Code SVG (XML)")), 0);
            for (const QString& ligne : s->ImageSVG.SVG->Lignes())
                Noeud(code, ligne);
        } else {
            Noeud(svg, QStringLiteral("Pas de code SVG disponible"));
        }
        QTreeWidgetItem* ref = Noeud(n, QStringLiteral("Référence constructeur / Produit"));
        Noeud(ref, QStringLiteral("Référence constructeur: ") + s->RefConstr().Nom + QStringLiteral(", ")
                       + s->RefConstr().Ref1 + QStringLiteral(", ") + s->RefConstr().Ref2);
        // Products 1 to 3 of the symbol's product data.
        for (int p = 1; p <= 3; ++p)
            Noeud(ref, QStringLiteral("Produit ") + Nb(p) + QStringLiteral(": ") + s->ProduitData()[p].Classe
                           + QStringLiteral(", ") + s->ProduitData()[p].Code);
        QTreeWidgetItem* liens = Noeud(n, QStringLiteral("Liens externes"));
        Noeud(liens, QStringLiteral("Internet 1: ") + s->LienExterne().Internet1);
        Noeud(liens, QStringLiteral("Internet 2: ") + s->LienExterne().Internet2);
        Noeud(liens, QStringLiteral("Fichier 1: ") + s->LienExterne().Fichier1);
        Noeud(liens, QStringLiteral("Fichier 2: ") + s->LienExterne().Fichier2);
        // Texts inside the symbol are reported against the symbol's sheet.
        const QString tf = TexteFolio(s->GetFolio(), 6);
        Compte<TBroche>(n, s->LBr, QStringLiteral("broches"), QStringLiteral("Broche "),
                        [](const TBroche& br) { return br.TexteInfo(1); });
        Compte<TCustomA1A2>(
            n, s->LCo, QStringLiteral("contours Ligne"), QStringLiteral("Contour "),
            [](const TCustomA1A2& c) { return c.TexteInfo(); }, 6);
        Compte<TArc>(
            n, s->LAr, QStringLiteral("contours Arc"), QStringLiteral("Arc "),
            [](const TArc& a) { return a.TexteInfo(); }, 6);
        Compte<TCourbe>(
            n, s->LCb, QStringLiteral("courbes de Bézier"), QStringLiteral("Courbe "),
            [](const TCourbe& c) { return c.TexteInfo(); }, 6);
        Compte<TZoneDessin>(
            n, s->LZo, QStringLiteral("contours fermés"), QStringLiteral("Contour fermé "),
            [](const TZoneDessin& z) { return z.TexteInfo(); }, 6);
        Compte<TMiniDessin>(
            n, s->LMd, QStringLiteral("mini dessins"), QStringLiteral("Mini-Dessin "),
            [](const TMiniDessin& m) { return m.TexteInfo(); }, 3);
        Compte<TTexte>(
            n, s->LTe, QStringLiteral("textes"), QStringLiteral("Texte "),
            [&](const TTexte& t) { return t.TexteInfo(tf); }, 5);
        QTreeWidgetItem* portes = Etat(Noeud(n, Nb(s->LPo.Count()) + QStringLiteral(" portes: ")), 2);
        for (int p = 0; p < s->LPo.Count(); ++p)
            Noeud(portes, s->TextePorte(p));
        QTreeWidgetItem* param = Etat(Noeud(n, Nb(s->LWi.Count()) + QStringLiteral(" paramètres Ostrune: ")), 2);
        // The string line shows when there are parameters or the string is non-empty; otherwise
        // the count line stays bare.
        if (s->LWi.Count() > 0 || !s->ChaineOstrune.isEmpty()) {
            Noeud(param, QStringLiteral("Chaîne: ") + s->ChaineOstrune);
            for (int p = 0; p < s->LWi.Count(); ++p)
                if (const auto* w = s->LWi.Objet<TOstrune>(p))
                    Noeud(param, QStringLiteral("Paramètre ") + Nb(p) + QStringLiteral(": ") + w->TexteInfo());
        }
    });
    // From here on, text zones, curves, images, notes and Ostrune commands pass false and leave
    // the bar alone, matching the total above, which counts none of them.
    branche(LF, QStringLiteral("FIl et BUS: "), 7, true,
            simple(QStringLiteral("Fil,Bus  "), [](TAncetre* o) { return static_cast<TFilBus*>(o)->TexteInfo(); }));
    branche(LJ, QStringLiteral("JONCTION: "), 4, true,
            simple(QStringLiteral("Jonction "), [](TAncetre* o) { return static_cast<TJonction*>(o)->TexteInfo(); }));
    branche(LLa, QStringLiteral("LABEL: "), 10, true,
            simple(QStringLiteral("Label "), [](TAncetre* o) { return static_cast<TLabele*>(o)->TexteInfo(); }));
    branche(LE, QStringLiteral("ENTREE DE BUS: "), 11, true, simple(QStringLiteral("Entrée de bus "), [](TAncetre* o) {
                return static_cast<TEntreBus*>(o)->TexteInfo();
            }));
    branche(LT, QStringLiteral("TEXTE: "), 5, true, simple(QStringLiteral("Texte "), [&](TAncetre* o) {
                auto* t = static_cast<TTexte*>(o);
                return t->TexteInfo(tfo(t));
            }));
    branche(LZt, QStringLiteral("ZONE DE TEXTE: "), 5, false,
            simple(QStringLiteral("Zone de texte "), [&](TAncetre* o) {
                auto* z = static_cast<TZoneTexte*>(o);
                return z->TexteInfo(tfo(z));
            }));
    branche(LDst, QStringLiteral("DESSIN type DST: "), 12, true,
            simple(QStringLiteral("Dessin Dst "), [&](TAncetre* o) {
                auto* d = static_cast<TDessinDsT*>(o);
                return d->TexteInfo(tfo(d));
            }));
    branche(LDat, QStringLiteral("DESSIN type DAT: "), 12, true,
            simple(QStringLiteral("Dessin Dat "), [&](TAncetre* o) {
                auto* d = static_cast<TDessinDaT*>(o);
                return d->TexteInfo(tfo(d));
            }));
    branche(LDcb, QStringLiteral("COURBE: "), 12, false, simple(QStringLiteral("Courbe "), [&](TAncetre* o) {
                auto* c = static_cast<TDessinCourbe*>(o);
                return c->TexteInfo(tfo(c));
            }));
    branche(LLo, QStringLiteral("IMAGE: "), 13, false, simple(QStringLiteral("Image "), [&](TAncetre* o) {
                auto* lo = static_cast<TLogoDV*>(o);
                // Images carry their sheet in Folio rather than through GetFolio.
                return lo->TexteInfo(TexteFolio(lo->Folio, 6));
            }));
    branche(LZn, QStringLiteral("NOTE: "), 14, false, [&](QTreeWidgetItem* b, TAncetre* o, int i) {
        auto* z = static_cast<TZoneNote*>(o);
        QTreeWidgetItem* n = Noeud(b,
                                   pointeur(o) + TexteFolio(z->GetFolio(), 2) + QStringLiteral(", ") + z->TexteInfo1());
        // Notes are numbered from 1, unlike the other kinds.
        Noeud(n, QStringLiteral("Note ") + Nb(i + 1) + QStringLiteral(": ") + z->TexteInfo(tfo(z)));
    });
    branche(LWc, QStringLiteral("Commande Ostrune: "), -1, false,
            simple(QStringLiteral("Cmd Ostrune "),
                   [](TAncetre* o) { return static_cast<TOSCommand*>(o)->TexteInfo(); }));
}

// Maps kinds 1 to 11 to their filtered lists, in TextesGenre's order; any other kind falls to slot
// 0, which is also LS.
TListObjet& TDlg107::ListeGenre(int AGenre)
{
    TListObjet* l[12] = {&LS, &LS, &LF, &LJ, &LLa, &LE, &LT, &LDst, &LDat, &LLo, &LZt, &LZn};
    return *l[AGenre < 1 || AGenre > 11 ? 0 : AGenre];
}

void TDlg107::SB1Click()
{
    TDlg110 dlg(this);
    // The deletion dialog gets each kind's count from the filtered lists, so its numbers match the
    // tree's lines.
    for (int g = 1; g <= 11; ++g)
        dlg.TabMax[g] = ListeGenre(g).Count();
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    Supprimer(dlg.Genre(), dlg.Numero());
}

void TDlg107::Supprimer(int AGenre, int ANumero)
{
    // A bad kind, or an index outside the filtered list, deletes nothing.
    if (!Sch || AGenre < 1 || AGenre > 11)
        return;
    TListObjet& l = ListeGenre(AGenre);
    if (!l.IndexValide(ANumero))
        return;
    const QString op = QStringLiteral("Supprimer ") + QString::fromUtf16(TextesGenre[AGenre]) + QStringLiteral(" ")
                       + QStringLiteral("n°") + QStringLiteral(" ") + Nb(ANumero);
    if (AfficherMessageDlg(op + QStringLiteral(" ?"), mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    // The document's own list for each kind, indexed like ListeGenre; slot 0 is never reached
    // after the range check.
    TListObjet* doc[12] = {nullptr,     &Sch->ListS,   &Sch->ListF,   &Sch->ListJ,  &Sch->ListLa, &Sch->ListE,
                           &Sch->ListT, &Sch->ListDst, &Sch->ListDat, &Sch->ListLo, &Sch->ListZt, &Sch->ListZn};
    // The object is taken before its entry goes. Then the snapshot comes first, so undo holds the
    // object, and AvantLiberation lets the editor forget it. The object is removed from the
    // filtered list, and only then freed through the document's list.
    TAncetre* o = l[ANumero];
    if (Sauver)
        Sauver(op);
    if (AvantLiberation)
        AvantLiberation(o);
    l.Delete(ANumero);
    doc[AGenre]->FreeDelete(o);
    // Tells the opener that the document changed.
    Refresh = true;
    Reconstruire();
}

void TDlg107::SB3Click()
{
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.SetFolio = SetFolio;
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    // The set changes only on OK.
    SetFolio = dlg.SetFolio;
    Reconstruire();
}

void TDlg107::SB4Click()
{
    if (!Sch)
        return;
    // Sorts the document's own symbol list with TrierSelonOrdre(1, taAlphaN), not only the
    // filtered copy; the rebuild then refills LS in the new order.
    Sch->ListS.TrierSelonOrdre(1, taAlphaN);
    Reconstruire();
}

void TDlg107::Panel1Click()
{
    // Stays on for the rest of the dialog's life; only the tree is rebuilt, and the lists are
    // unchanged.
    AfficherPointer = true;
    ConstruireArbre();
}

QStringList TDlg107::LignesArbre() const
{
    QStringList l;
    // Depth first: each line is indented by one tab per level, collapsed branches included.
    std::function<void(const QTreeWidgetItem*, int)> ajouter = [&](const QTreeWidgetItem* n, int profondeur) {
        l << QString(profondeur, u'\t') + n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            ajouter(n->child(i), profondeur + 1);
    };
    for (int i = 0; i < TV->topLevelItemCount(); ++i)
        ajouter(TV->topLevelItem(i), 0);
    return l;
}

QStringList TDlg107::LignesSymboles(bool AGrouper) const
{
    QStringList symboles;
    QSet<QString> vus;
    for (int i = 0; i < LS.Count(); ++i) {
        const auto* s = LS.Objet<TSymbole>(i);
        if (!s)
            continue;
        // Grouping keeps the first symbol for each field-1 text, and lines are numbered by those
        // already written: R1, R1, C2 give two lines, numbered 0 and 1.
        if (AGrouper) {
            if (vus.contains(s->Champ[1].Text))
                continue;
            vus.insert(s->Champ[1].Text);
        }
        // Whole fields, and no blanks left at the end of a line.
        const QString ligne = CompleterADroite(Nb(static_cast<int>(symboles.size())), 5) + QStringLiteral("  ")
                              + CompleterADroite(s->Champ[1].Text, 10) + CompleterADroite(s->Champ[2].Text, 15)
                              + CompleterADroite(s->Champ[3].Text, 15);
        QString fin = ligne;
        while (fin.endsWith(u' '))
            fin.chop(1);
        symboles << fin;
    }
    QStringList l;
    // The header works without a document, with an empty name and no sheets.
    l << QStringLiteral("Nom du fichier: ") + QFileInfo(Sch ? Sch->FileName : QString()).fileName().toUpper();
    l << QStringLiteral("Feuille(s) concernée(s): ") + TexteSetFolio(SetFolio, 0, Sch ? Sch->ListFo.Count() : 0);
    l << QString();
    // Grouping counts components, otherwise symbols; both numbers are the count of lines written.
    l << (AGrouper ? QStringLiteral("Nombre de composant: ") : QStringLiteral("Nombre de symbole: "))
             + Nb(static_cast<int>(symboles.size()));
    l << QString();
    l << symboles;
    return l;
}

void TDlg107::SB2Click()
{
    TDlg111 dlg(this);
    // The export dialog shows the current set before the choice.
    dlg.Label2->setText(TexteSetFolio(SetFolio, 0, Sch ? Sch->ListFo.Count() : 0));
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    const QString fichier = TexteFichierTxt(FName);
    // RB1 writes the tree as shown; otherwise the symbol list is written, grouped when CB1 is
    // ticked.
    const QStringList lignes = dlg.RB1->isChecked() ? LignesArbre() : LignesSymboles(dlg.CB1->isChecked());
    try {
        // Written atomically. On failure the message names the file and the reason, and nothing is
        // opened.
        EcrireFichierAtomique(fichier, OctetsListeTexte(lignes));
    } catch (const std::exception& e) {
        AfficherMessageDlg(QStringLiteral("Erreur lors de l'écriture du fichier") + u'\r' + fichier + u'\r'
                               + RaisonErreur(e, fichier),
                           mtWarning, mbOK, 0);
        return;
    }
    // CB2 opens the file in the editor set in the options; otherwise only the file's name is
    // shown.
    if (dlg.CB2->isChecked())
        OuvrirDocument(Options.Editeur, fichier);
    else
        AfficherMessageDlg(QStringLiteral("Création du fichier: ") + fichier, mtInformation, mbOK, 0);
}

bool TDlg107::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == Panel1 && e->type() == QEvent::MouseButtonPress)
        ExecuterGarde([this] { Panel1Click(); });
    // The press is not consumed: the base filter decides, as for any other event.
    return QDialog::eventFilter(objet, e);
}

void InstallerDialogueListeObjets()
{
    // The list opener the editor window calls. It returns Refresh, which is true once an object
    // was deleted.
    ServiceDialogueListeObjets().Installer([](TChild& AChild) {
        TDlg107 dlg(&AChild);
        // The dialog works on the window's document and names its export after that document's
        // file.
        dlg.FName = AChild.Sch->FileName;
        dlg.Sch = AChild.Sch.get();
        TChild* c = &AChild;
        // Undo snapshots, and forgetting an object about to be freed, are routed to the editor
        // window that opened the list.
        dlg.Sauver = [c](const QString& AOp) { c->Sauver(AOp); };
        dlg.AvantLiberation = [c](const TAncetre* o) { c->OublierObjet(o); };
        ExecuterModal(dlg);
        return dlg.Refresh;
    });
}
