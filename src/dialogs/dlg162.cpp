/*
 * Gathers every external file reference in a schematic into TListEnrLien and drives a dialog that
 * lists, opens, copies, checks, relinks or strips those references. The references are images on
 * the drawing, title-block images per folio, and the two link fields of each symbol. Fusionner
 * merges these references per file name without regard to case. TDlg162 has two pages. On the
 * information page, check boxes choose which reports BitBtn4Click writes to Journal. On the
 * operation page, RemplirListe fills a checklist from the merged references, filtered by kind and
 * by the user's folio set. Each action reads the checked stored paths through FichiersCoches,
 * resolves them with CheminTrouve against the document's folder, and reports into Journal, opened
 * by EnTeteJournal and closed by JournalBilan and TerminerFin. The folio filter and target folder
 * persist in the ini file from FormShow to the destructor.
 */
#include "dialogs/dlg162.h"

#include "dialogs/dlg115.h"
#include "dialogs/editeurschema.h"
#include "dialogs/formedocument.h"
#include "dialogs/journaldialogue.h"
#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/police.h"
#include "foundation/shfileop.h"
#include "foundation/textes.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "model/graphique.h"
#include "model/logodv.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shown before each list entry to tell an image from a symbol's linked file; the item's data keeps
// the bare path without this prefix.
const QString PrefixeImage = QStringLiteral("[ I ] ");
const QString PrefixeFichier = QStringLiteral("[ F ] ");
// Shared texts: the warning given by AucunCoche and BitBtn6Click, and the titles used both in the
// log and as the copy operation's title.
const QString AucunFichierCoche = QStringLiteral("Il faut cocher au minimum un fichier.");
const QString CopieFichiers = QStringLiteral("Copie des fichiers");
const QString VerificationFichiers = QStringLiteral("Vérification de la disponiblité des fichiers");

/// The comparison key of a path: the document's links are matched without
/// regard to case, as SameText does.
QString Cle(const QString& fichier)
{
    // For example "C:\Img\a.png" and "c:\img\A.PNG" both give "C:\IMG\A.PNG" and so become one
    // merged entry.
    return fichier.toUpper();
}

// Creates a named label owned by parent; bold is set on a copy of the label's own font, so its
// family and size stay.
QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte, bool gras = false)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    if (gras) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

/// Files the desktop would run rather than show.
bool EstProgramme(const QString& fichier)
{
    // Matched through inherits(), so a type that derives from one of these also counts as a
    // program.
    static const char* const genres[] = {"application/x-desktop",           "application/x-executable",
                                         "application/x-sharedlib",         "application/x-pie-executable",
                                         "application/x-shellscript",       "application/x-msdownload",
                                         "application/x-ms-dos-executable", "application/x-msi"};
    // QMimeDatabase guesses the type from the file's name and, where it can read it, its content.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fichier);
    for (const char* g : genres)
        if (type.inherits(QString::fromLatin1(g)))
            return true;
    return false;
}

/// A free name beside those of the folder and those already given: "nom (2).ext",
/// "nom (3).ext", ...
QString NomLibre(const QString& dossier, const QString& nom, const QSet<QString>& pris)
{
    // The base is the name with the extension's characters cut from its end: with "plan.pdf" and
    // an extension of ".pdf", the candidates are "plan (2).pdf", "plan (3).pdf" and so on.
    const QString ext = ExtraireExtension(nom);
    const QString base = nom.left(nom.size() - ext.size());
    // Unbounded: the loop ends at the first number whose name is neither already given nor on
    // disk. The folder is joined by plain concatenation, so it must end with a separator.
    for (int n = 2;; ++n) {
        const QString candidat = base + QStringLiteral(" (") + QString::number(n) + u')' + ext;
        if (!pris.contains(candidat) && !QFileInfo::exists(dossier + candidat))
            return candidat;
    }
}

}  // namespace

// --- The references ---

void TListEnrLien::Collecter(const TSchema& ASch)
{
    // Rebuilt from scratch each call, in a fixed order: schematic images, then title-block images
    // folio by folio, then symbol links. Duplicate files are kept as separate records.
    Elements.clear();
    for (int i = 0; i < ASch.ListLo.Count(); ++i)
        if (TLogoDV* l = ASch.ListLo.LogoDV(i)) {
            TEnrLien e;
            e.Image = l;
            // A schematic image takes the folio from its own record, while a title-block image
            // takes the index of the folio whose list holds it.
            e.Folio = l->Folio;
            e.Fichier = l->Fichier;
            Elements.push_back(e);
        }
    for (int f = 0; f < ASch.ListFo.Count(); ++f) {
        const TFolio* folio = ASch.GetFolio(f);
        if (!folio)
            continue;
        for (int i = 0; i < folio->LCartoucheLog.Count(); ++i)
            if (TLogoDV* l = folio->LCartoucheLog.LogoDV(i)) {
                TEnrLien e;
                e.Image = l;
                e.Folio = f;
                e.Fichier = l->Fichier;
                e.Cartouche = true;
                Elements.push_back(e);
            }
    }
    for (int i = 0; i < ASch.ListS.Count(); ++i) {
        TSymbole* s = ASch.ListS.GetSymbole(i);
        if (!s)
            continue;
        // Each symbol adds one record per non-empty link field, so a symbol with both fields set
        // gives two records sharing one Symbole.
        for (const QString* lien : {&s->LienExterne().Fichier1, &s->LienExterne().Fichier2})
            if (!lien->isEmpty()) {
                TEnrLien e;
                e.Symbole = s;
                e.Folio = s->GetFolio();
                e.Fichier = *lien;
                Elements.push_back(e);
            }
    }
}

// Code 1 sorts by folio, codes 2 and 4 by file name without regard to case, and code 3 by the
// symbol's Champ[1] text. Any other code leaves the order as it is. stable_sort keeps Collecter's
// order among equal keys.
void TListEnrLien::TrierSelonOrdre(int ACode)
{
    // Records without a symbol, such as images, sort on an empty name.
    const auto nomSymbole = [](const TEnrLien& e) { return e.Symbole ? e.Symbole->Champ[1].Text : QString(); };
    switch (ACode) {
    case 1:
        std::stable_sort(Elements.begin(), Elements.end(),
                         [](const TEnrLien& a, const TEnrLien& b) { return a.Folio < b.Folio; });
        break;
    case 2:
    case 4:
        std::stable_sort(Elements.begin(), Elements.end(), [](const TEnrLien& a, const TEnrLien& b) {
            return CompareTextSansCasse(a.Fichier, b.Fichier) < 0;
        });
        break;
    case 3:
        std::stable_sort(Elements.begin(), Elements.end(), [&](const TEnrLien& a, const TEnrLien& b) {
            return CompareTextSansCasse(nomSymbole(a), nomSymbole(b)) < 0;
        });
        break;
    default:
        break;
    }
}

// Returns the first record whose file matches without regard to case. The pointer is into Elements
// and is invalid once Collecter clears or refills the vector.
const TEnrLien* TListEnrLien::FichierPresent(const QString& AFileName) const
{
    for (const TEnrLien& e : Elements)
        if (SameText(e.Fichier, AFileName))
            return &e;
    return nullptr;
}

// Appends every matching record and never clears LResult, so the caller collects into an empty
// vector.
void TListEnrLien::ListeSymbole(const QString& AFileName, std::vector<const TEnrLien*>& LResult) const
{
    for (const TEnrLien& e : Elements)
        if (SameText(e.Fichier, AFileName))
            LResult.push_back(&e);
}

// Keeps only images or only non-images. Each distinct key gives one entry, a copy of its first
// record, whose SetFolio gathers the folios of all records sharing the key. For example, a.png on
// folio 2 and A.PNG on folio 5 give one entry "a.png" with folios {2, 5}.
TListEnrLien TListEnrLien::Fusionner(bool AImages) const
{
    TListEnrLien r;
    // Found through an index on the key, so that many references merge in
    // linear time; the key is unique per merged entry.
    QHash<QString, int> index;
    for (const TEnrLien& e : Elements) {
        if (e.IsImage() != AImages)
            continue;
        const QString cle = Cle(e.Fichier);
        const auto it = index.constFind(cle);
        if (it != index.constEnd()) {
            TEnrLien& dejaVu = r.Elements[size_t(*it)];
            // A later record with a folio outside 0..8191 is still merged; only its folio is not
            // added.
            if (e.Folio >= 0 && e.Folio < 8192)
                AjouterFolioAuSet(e.Folio, dejaVu.SetFolio);
            continue;
        }
        TEnrLien nouveau = e;
        // The copy's set is emptied first, so only folios found in this pass remain in it.
        ViderSetFolio(nouveau.SetFolio);
        if (e.Folio >= 0 && e.Folio < 8192)
            InitSetFolio(e.Folio, nouveau.SetFolio);
        // r.Count() before the push_back is the position the new entry will take.
        index.insert(cle, r.Count());
        r.Elements.push_back(nouveau);
    }
    return r;
}

// --- The dialog ---

TDlg162::TDlg162(QWidget* owner) : QDialog(owner)
{
    // The object name is also the key that FormShow passes to LireSetFolio.
    setObjectName(QStringLiteral("Dlg162"));
    setWindowTitle(QStringLiteral("Gestionnaire de liens"));

    TV = ArbrePages(this);
    Jpp = new VIzoZuviVorivod(this);
    Jpp->setObjectName(QStringLiteral("Jpp"));

    // The information page holds three groups of report check boxes, each read by BitBtn4Click.
    QWidget* info = PageNommee(QStringLiteral("TSInformation"));
    LabelI = Etiquette(info, QStringLiteral("LabelI"), QStringLiteral("Liste des images"), true);
    CBI1 = CaseNommee(info, QStringLiteral("CBI1"), QStringLiteral("Simple"));
    CBI2 = CaseNommee(info, QStringLiteral("CBI2"), QStringLiteral("Triée par feuille"));
    LabelFI = Etiquette(info, QStringLiteral("LabelFI"), QStringLiteral("Liste des fichiers images"), true);
    CBFI1 = CaseNommee(info, QStringLiteral("CBFI1"), QStringLiteral("Simple"));
    CBFI2 = CaseNommee(info, QStringLiteral("CBFI2"), QStringLiteral("Triée par feuille"));
    CBFI3 = CaseNommee(info, QStringLiteral("CBFI3"), QStringLiteral("Triée par fichier"));
    LabelF = Etiquette(info, QStringLiteral("LabelF"),
                       QStringLiteral("Liste des fichiers liés ( Lien externe symbole )"), true);
    CBF1 = CaseNommee(info, QStringLiteral("CBF1"), QStringLiteral("Simple"));
    CBF2 = CaseNommee(info, QStringLiteral("CBF2"), QStringLiteral("Triée par feuille"));
    CBF3 = CaseNommee(info, QStringLiteral("CBF3"), QStringLiteral("Trié par symbole"));
    CBF4 = CaseNommee(info, QStringLiteral("CBF4"), QStringLiteral("Triée par fichier lié"));
    BitBtn4 = BoutonNomme(info, QStringLiteral("BitBtn4"), QStringLiteral("Afficher les listes"));
    BitBtn5 = BoutonNomme(info, QStringLiteral("BitBtn5"), QStringLiteral("Raz"));
    {
        auto* l = new QVBoxLayout(info);
        l->setContentsMargins(16, 12, 16, 12);
        // Puts the group title, then each box on its own row indented 24 pixels, then an 8-pixel
        // gap before the next group.
        const auto groupe = [l](QLabel* titre, std::initializer_list<QCheckBox*> cases) {
            l->addWidget(titre);
            for (QCheckBox* c : cases) {
                auto* ligne = new QHBoxLayout;
                ligne->setContentsMargins(24, 0, 0, 0);
                ligne->addWidget(c);
                l->addLayout(ligne);
            }
            l->addSpacing(8);
        };
        groupe(LabelI, {CBI1, CBI2});
        groupe(LabelFI, {CBFI1, CBFI2, CBFI3});
        groupe(LabelF, {CBF1, CBF2, CBF3, CBF4});
        l->addStretch(1);
        auto* boutons = new QHBoxLayout;
        boutons->addWidget(BitBtn4);
        boutons->addWidget(BitBtn5);
        boutons->addStretch(1);
        l->addLayout(boutons);
    }

    // The operation page holds the kind and folio filters over the checklist, the action buttons
    // beside it, and the select-all and select-none buttons with the count below.
    QWidget* operation = PageNommee(QStringLiteral("TSOperation"));
    CLB = new TCheckListBox(operation);
    CLB->setObjectName(QStringLiteral("CLB"));
    LabNb = Etiquette(operation, QStringLiteral("LabNb"), QStringLiteral("[...]"));
    LabS = Etiquette(operation, QStringLiteral("LabS"), QStringLiteral("Sélection"), true);
    LabFi = Etiquette(operation, QStringLiteral("LabFi"), QStringLiteral("Filtre"), true);
    // Both kinds start checked; ActualiserFiltre shows PanSetF as soon as either one is unchecked.
    CBSelI = CaseNommee(operation, QStringLiteral("CBSelI"), QStringLiteral("Image [ I ]"));
    CBSelI->setChecked(true);
    CBSelF = CaseNommee(operation, QStringLiteral("CBSelF"), QStringLiteral("Fichier lié [ F ]"));
    CBSelF->setChecked(true);
    SB200 = new QToolButton(operation);
    SB200->setObjectName(QStringLiteral("SB200"));
    SB200->setText(QStringLiteral("..."));
    SB200->setToolTip(QStringLiteral("Filtrer selon la feuille"));
    LabSetF = Etiquette(operation, QStringLiteral("LabSetF"), QString());
    // Highlighted label that ActualiserFiltre hides only when nothing is filtered out.
    PanSetF = Etiquette(operation, QStringLiteral("PanSetF"), QStringLiteral("Filtrage partiel"), true);
    PanSetF->setAlignment(Qt::AlignCenter);
    PanSetF->setAutoFillBackground(true);
    {
        QPalette p = PanSetF->palette();
        p.setColor(QPalette::Window, CouleurVersQColor(CouleurSurlignage));
        PanSetF->setPalette(p);
    }
    BitBtn7 = BoutonNomme(operation, QStringLiteral("BitBtn7"), QStringLiteral("Tous"));
    BitBtn8 = BoutonNomme(operation, QStringLiteral("BitBtn8"), QStringLiteral("Aucun"));
    BitBtn6 = BoutonNomme(operation, QStringLiteral("BitBtn6"), QStringLiteral("Ouvrir"));
    BitBtn9 = BoutonNomme(operation, QStringLiteral("BitBtn9"), QStringLiteral("Copier"));
    BitBtn12 = BoutonNomme(operation, QStringLiteral("BitBtn12"), QStringLiteral("Vérifier"));
    BitBtn10 = BoutonNomme(operation, QStringLiteral("BitBtn10"), QStringLiteral("Supprimer"));
    BitBtn11 = BoutonNomme(operation, QStringLiteral("BitBtn11"), QStringLiteral("Modifier"));
    {
        auto* l = new QVBoxLayout(operation);
        l->setContentsMargins(8, 8, 8, 8);
        auto* filtre = new QHBoxLayout;
        filtre->addWidget(LabFi);
        filtre->addWidget(CBSelI);
        filtre->addWidget(CBSelF);
        filtre->addSpacing(12);
        filtre->addWidget(SB200);
        filtre->addWidget(LabSetF, 1);
        filtre->addWidget(PanSetF);
        l->addLayout(filtre);
        auto* milieu = new QHBoxLayout;
        milieu->addWidget(CLB, 1);
        auto* actions = new QVBoxLayout;
        for (QPushButton* b : {BitBtn6, BitBtn9, BitBtn12, BitBtn10, BitBtn11})
            actions->addWidget(b);
        actions->addStretch(1);
        milieu->addLayout(actions);
        l->addLayout(milieu, 1);
        auto* selection = new QHBoxLayout;
        selection->addWidget(LabS);
        selection->addWidget(BitBtn7);
        selection->addWidget(BitBtn8);
        selection->addStretch(1);
        selection->addWidget(LabNb);
        l->addLayout(selection);
    }

    Jpp->addTab(info, QStringLiteral("Information"));
    Jpp->addTab(operation, QStringLiteral("Opération"));

    // DisposerForme returns the buttons it builds; here OK is wired to accept below.
    const TBoutonsForme boutons = DisposerForme(this, TV, Jpp, QStringLiteral("Dlg_GestionnaireDeLiens"));
    BtnOK = boutons.OK;
    BtnAnnuler = boutons.Annuler;
    BtnAide = boutons.Aide;
    resize(760, 460);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, Garde([this] { BitBtn5Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, Garde([this] { CocherTout(true); }));
    connect(BitBtn8, &QPushButton::clicked, this, Garde([this] { CocherTout(false); }));
    connect(BitBtn6, &QPushButton::clicked, this, Garde([this] { BitBtn6Click(); }));
    connect(BitBtn9, &QPushButton::clicked, this, Garde([this] { BitBtn9Click(); }));
    connect(BitBtn12, &QPushButton::clicked, this, Garde([this] { BitBtn12Click(); }));
    // Supprimer and Modifier share ModifierLiens: false cuts each link down to its bare name, true
    // points it into a chosen folder.
    connect(BitBtn10, &QPushButton::clicked, this, Garde([this] { ModifierLiens(false); }));
    connect(BitBtn11, &QPushButton::clicked, this, Garde([this] { ModifierLiens(true); }));
    connect(SB200, &QToolButton::clicked, this, Garde([this] { SB200Click(); }));
    // Changing a kind updates the filter banner and rebuilds the list.
    for (QCheckBox* c : {CBSelI, CBSelF})
        connect(c, &QCheckBox::clicked, this, Garde([this] {
                    ActualiserFiltre();
                    RemplirListe();
                }));
    // itemChanged fires on each check toggle, so the count stays current. RemplirListe and
    // CocherTout block this signal and count once themselves.
    connect(CLB, &QListWidget::itemChanged, this, Garde([this] { AfficherNombre(); }));
    connect(CLB, &QListWidget::itemDoubleClicked, this, Garde([this] { CLBDblClick(); }));
    // The list is rebuilt whenever the operation page (index 1) becomes current, so it reflects
    // the schematic as it is at that moment.
    connect(Jpp, &VIzoZuviVorivod::OnChange, this, Garde([this] {
                if (Jpp->currentIndex() == 1)
                    RemplirListe();
            }));

    // Restores the saved dialog state; the folio set and target folder are read later, in
    // FormShow, once Sch is known.
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
}

TDlg162::~TDlg162()
{
    // The list's checks belong to this document only: none is kept.
    CLB->clear();
    // Saves the state, folio set and target folder that the constructor and FormShow read back
    // next time.
    SauverEtatDialogue(this, NomFichierIni(4), false);
    EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("setfolio"), SetFolioVersTexte(FSetFolioUser));
    EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("path"), FDossierCible);
}

void TDlg162::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

// Sch must be set before the dialog is shown, since the folio set and list are built from it here.
void TDlg162::FormShow()
{
    ChargerGlyphesBoutons(this);
    // Once the form has its size: the page title spans the page.
    Jpp->AvecTreeView(TV);
    LireSetFolio(objectName(), NomFichierIni(4), Sch ? Sch->Dive.FActif : 0, FSetFolioUser);
    // The target folder defaults to the common documents folder when none was saved.
    FDossierCible = LireChaineIni(this, NomFichierIni(4), QStringLiteral("path"), DossierSpecial(dsDocumentsCommuns));
    ActualiserFiltre();
    // When the information page is current, the list is left empty until the tab change handler
    // fills it.
    if (Jpp->currentIndex() == 1)
        RemplirListe();
    AfficherNombre();
}

// --- Filter and list ---

void TDlg162::ActualiserFiltre()
{
    // LabSetF names the sheets in the set. The banner is hidden only when both kinds are checked
    // and the set counts every sheet: with 10 sheets all in the set and both boxes checked it is
    // hidden, and unchecking images shows it.
    const int nb = Sch ? Sch->ListFo.Count() : 0;
    LabSetF->setText(QStringLiteral("Feuille: ") + TexteSetFolio(FSetFolioUser, 0, nb));
    const bool complet = CBSelI->isChecked() && CBSelF->isChecked() && NbFolioDansSet(FSetFolioUser) == nb;
    PanSetF->setVisible(!complet);
}

void TDlg162::RemplirListe()
{
    // Cleared before the null check, so without a schematic the list is empty.
    CLB->clear();
    if (!Sch)
        return;
    // Collected again on each fill, so edits made to the schematic since the last fill appear.
    FListEnr.Collecter(*Sch);
    // Blocks itemChanged while items are added, so AfficherNombre is not run once per item; the
    // blocker lasts to the end of the method.
    const QSignalBlocker bloque(CLB);
    const auto lister = [this](const TListEnrLien& liste, const QString& prefixe) {
        for (const TEnrLien& e : liste.Elements) {
            // A merged entry carries the folio of its first record only: a file on folios 2 and 5
            // whose first record is on 2 shows only when folio 2 is in the set.
            if (e.Folio < 0 || e.Folio >= 8192 || !FolioDansSet(e.Folio, FSetFolioUser))
                continue;
            CLB->AjouterElement(prefixe + e.Fichier);
            // The stored path whole, whatever its length.
            CLB->item(CLB->count() - 1)->setData(Qt::UserRole, e.Fichier);
        }
    };
    // Images are listed before linked files, each in Fusionner's first-seen order.
    if (CBSelI->isChecked())
        lister(FListEnr.Fusionner(true), PrefixeImage);
    if (CBSelF->isChecked())
        lister(FListEnr.Fusionner(false), PrefixeFichier);
    AfficherNombre();
}

// Counts the checked items against all items, for example "[ 3 / 12 ]".
void TDlg162::AfficherNombre()
{
    int coches = 0;
    for (int i = 0; i < CLB->count(); ++i)
        if (CLB->Checked(i))
            ++coches;
    LabNb->setText(QStringLiteral("[ ") + QString::number(coches) + QStringLiteral(" / ")
                   + QString::number(CLB->count()) + QStringLiteral(" ]"));
}

void TDlg162::CocherTout(bool ACoche)
{
    {
        // Scoped so signals come back before the single count update below.
        const QSignalBlocker bloque(CLB);
        for (int i = 0; i < CLB->count(); ++i)
            CLB->SetChecked(i, ACoche);
    }
    AfficherNombre();
}

// Returns the stored full paths, without prefix, in list order.
QStringList TDlg162::FichiersCoches() const
{
    QStringList l;
    for (int i = 0; i < CLB->count(); ++i)
        if (CLB->Checked(i))
            l << CLB->item(i)->data(Qt::UserRole).toString();
    return l;
}

// Opens the folio picker on the current set, with several sheets or all allowed; a cancel leaves
// the filter unchanged.
void TDlg162::SB200Click()
{
    if (!Sch)
        return;
    TDlg115 dlg(this);
    dlg.Sch = Sch;
    dlg.SetFolio = FSetFolioUser;
    dlg.AutoriserSelectionDeTous = true;
    dlg.ImposerSelectionUnSeul = false;
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    FSetFolioUser = dlg.SetFolio;
    ActualiserFiltre();
    RemplirListe();
}

// Warns and returns true when nothing is checked; each caller returns on true.
bool TDlg162::AucunCoche()
{
    if (!FichiersCoches().isEmpty())
        return false;
    AfficherMessageDlg(AucunFichierCoche, mtWarning, mbOK, 0);
    return true;
}

// --- Files ---

QString TDlg162::DossierDocument() const
{
    // Empty without a schematic. Callers join names onto this by plain concatenation.
    return Sch ? ExtraireDossier(Sch->FileName) : QString();
}

// Tries three places in turn and fills ADossier only on success, leaving it untouched otherwise.
// For a stored "D:\Old\plan.pdf" that is gone, it tries the document folder plus "plan.pdf", then
// any file in that folder named "PLAN.PDF" in any case.
QString TDlg162::CheminTrouve(const QString& AFichier, QString& ADossier) const
{
    const QString document = DossierDocument();
    const QString local = CheminLocal(AFichier);
    QString chemin = local;
    // A relative path is taken against the document folder; without a document folder this first
    // try is skipped.
    if (QFileInfo(local).isRelative())
        chemin = document.isEmpty() ? QString() : document + local;
    if (!chemin.isEmpty() && FichierRegulierExiste(chemin)) {
        ADossier = ExtraireDossier(chemin);
        return chemin;
    }
    // Documents made on another computer: the file beside the document.
    const QString nom = ExtraireNomFichier(AFichier);
    if (document.isEmpty() || nom.isEmpty())
        return QString();
    if (FichierRegulierExiste(document + nom)) {
        ADossier = document;
        return document + nom;
    }
    // Hidden files are included, and the listing is sorted by name, so the first case-insensitive
    // match in name order wins.
    const QStringList noms = QDir(document).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : noms)
        if (SameText(n, nom) && FichierRegulierExiste(document + n)) {
            ADossier = document;
            return document + n;
        }
    return QString();
}

void TDlg162::OuvrirFichier(const QString& AFichier)
{
    QString dossier;
    const QString chemin = CheminTrouve(AFichier, dossier);
    if (chemin.isEmpty()) {
        // Says where it was looked for.
        const QString local = CheminLocal(AFichier);
        FichierExiste(QFileInfo(local).isRelative() ? DossierDocument() + local : local);
        return;
    }
    // Files the desktop would run are refused, so opening a link never starts a program.
    if (EstProgramme(chemin)) {
        AfficherMessageDlg(chemin + QStringLiteral("\r\r")
                               + QStringLiteral("Ce fichier est un programme: il n'est pas ouvert."),
                           mtWarning, mbOK, 0);
        return;
    }
    // Handed to the desktop as a file URL of the absolute path.
    ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
}

void TDlg162::BitBtn6Click()
{
    const QStringList fichiers = FichiersCoches();
    if (fichiers.isEmpty()) {
        AfficherMessageDlg(AucunFichierCoche, mtWarning, mbOK, 0);
        return;
    }
    // More than five files need a confirmation before opening. Each file is then opened in list
    // order, and one not found does not stop the others.
    if (fichiers.size() > 5
        && AfficherMessageDlg(QStringLiteral("Ouvrir TOUS les fichiers sélectionnés( ")
                                  + QString::number(fichiers.size()) + QStringLiteral(" )") + QStringLiteral(" ?"),
                              mtConfirmation, mbYesNo, 0)
               != mrYes)
        return;
    for (const QString& f : fichiers)
        OuvrirFichier(f);
}

void TDlg162::CLBDblClick()
{
    // Opens the current item whatever the check marks are.
    const QListWidgetItem* item = CLB->currentItem();
    if (!item) {
        AfficherMessageDlg(QStringLiteral("Aucun fichier sélectionné."), mtWarning, mbOK, 0);
        return;
    }
    OuvrirFichier(item->data(Qt::UserRole).toString());
}

void TDlg162::EnTeteJournal()
{
    // Clears the log before writing the header; each operation calls this after
    // JournalOperationEnCours.
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch ? Sch->FileName : QString(), windowTitle());
}

void TDlg162::ChoixUtilisateurs()
{
    Journal.Texte(QStringLiteral("Liste des choix utilisateurs"), clBlack, fsBold);
    // Built from the widgets' own texts, so the log matches what the user sees on screen.
    Journal.Texte(LabS->text() + QStringLiteral(": ") + LabNb->text());
    Journal.Texte(LabFi->text() + QStringLiteral(": "), clBlack, fsBold);
    if (CBSelI->isChecked())
        Journal.Texte(CBSelI->text());
    if (CBSelF->isChecked())
        Journal.Texte(CBSelF->text());
    Journal.Texte(LabSetF->text());
    Journal.LigneVide();
}

void TDlg162::BitBtn9Click()
{
    if (AucunCoche())
        return;
    const QStringList fichiers = FichiersCoches();
    TModalResult resultat = mrNone;
    // A cancel leaves FDossierCible unchanged. An accepted folder is kept even if the copy then
    // fails, and is saved by the destructor.
    const QString dossier = SelectionnerDir(this, FDossierCible,
                                            QStringLiteral("Sélectionner le dossier de destination"), resultat, false);
    if (resultat != mrOk)
        return;
    FDossierCible = dossier;

    JournalOperationEnCours(CopieFichiers);
    EnTeteJournal();
    Journal.SousTitre(CopieFichiers, QStringLiteral("Dossier cible: ") + FDossierCible);
    ChoixUtilisateurs();

    // Two files of one name never overwrite each other: the later ones get a
    // free name of their own in the folder.
    struct TCopie
    {
        QString Source;
        QString Nom;
    };
    std::vector<TCopie> premieres;
    std::vector<TCopie> homonymes;
    QSet<QString> noms;
    // Files not found are logged and skipped. The first file of each name goes into one batch
    // copy; later ones with the same name are copied singly. Names are compared with case here.
    for (const QString& f : fichiers) {
        QString ignore;
        const QString source = CheminTrouve(f, ignore);
        if (source.isEmpty()) {
            JournalAvertissement2(false, QStringLiteral("Fichier introuvable"), f);
            continue;
        }
        const QString nom = ExtraireNomFichier(source);
        if (!noms.contains(nom)) {
            noms.insert(nom);
            premieres.push_back({source, nom});
        } else {
            homonymes.push_back({source, QString()});
        }
    }
    // Free names are picked only after all first names are known, so no renamed copy can take a
    // name another first file needs. For example, a second "plan.pdf" becomes "plan (2).pdf"
    // unless that already exists in the folder.
    for (TCopie& c : homonymes) {
        c.Nom = NomLibre(FDossierCible, ExtraireNomFichier(c.Source), noms);
        noms.insert(c.Nom);
    }
    // Counts only the files that were found.
    const int n = int(premieres.size() + homonymes.size());
    Journal.Texte(QStringLiteral("Nombre de fichiers à copier: ") + QString::number(n));
    Journal.Texte(QStringLiteral("Dossier cible: ") + FDossierCible);
    Journal.LigneVide();

    TShFileOP op;
    op.Operation = shCopy;
    op.Options = TShFlag{shAllowUndo, shSimpleProgress};
    op.KeepFilesList = true;
    op.Title = CopieFichiers;
    op.Destination = FDossierCible;
    for (const TCopie& c : premieres)
        op.FilesList << c.Source;
    bool ok = op.Execute();
    bool abandon = op.Aborted();
    // Each same-named file gets its own operation whose destination is the full new path, so it
    // lands under its new name. Copying stops at the first failure, and a user abort in any step
    // is remembered.
    for (const TCopie& c : homonymes) {
        if (!ok)
            break;
        TShFileOP une;
        une.Operation = shCopy;
        une.Options = TShFlag{shAllowUndo, shSimpleProgress};
        une.Title = CopieFichiers;
        une.FilesList << c.Source;
        une.Destination = FDossierCible + c.Nom;
        ok = une.Execute();
        abandon = abandon || une.Aborted();
    }
    // The list of copied files is logged only when every step succeeded and none was aborted.
    if (ok && !abandon) {
        Journal.Texte(QStringLiteral("Liste des fichiers copiés: "), clBlack, fsBold);
        for (const TCopie& c : premieres)
            Journal.Texte(c.Source);
        for (const TCopie& c : homonymes)
            Journal.Texte(c.Source + QStringLiteral(" --> ") + c.Nom);
        Journal.LigneVide();
        JournalNombre(n);
    } else {
        Erreur.AbandonUser = abandon;
        JournalAvertissement2(false, CopieFichiers, QStringLiteral("Erreur lors de la copie des fichiers"));
    }
    JournalBilan();
    Journal.TerminerFin(true);
}

void TDlg162::BitBtn12Click()
{
    if (AucunCoche())
        return;
    const QStringList fichiers = FichiersCoches();
    JournalOperationEnCours(VerificationFichiers);
    EnTeteJournal();
    Journal.SousTitre(VerificationFichiers, QStringLiteral("sur le poste de travail"));
    ChoixUtilisateurs();
    Journal.Texte(QStringLiteral("Liste des fichiers à contrôler: "), clBlack, fsBold);
    QStringList disponibles;
    QStringList absents;
    for (const QString& f : fichiers) {
        Journal.Texte(f);
        QString dossier;
        const bool trouve = !CheminTrouve(f, dossier).isEmpty();
        QString ligne = f;
        if (ExtraireDossier(f).isEmpty()) {
            if (!trouve)
                dossier = DossierDocument();
            ligne += QStringLiteral(" ") + QStringLiteral("( ") + QStringLiteral("Dossier") + QStringLiteral(": ")
                     + dossier + QStringLiteral(" )");
        }
        (trouve ? disponibles : absents) << ligne;
    }
    JournalNombre(int(fichiers.size()));
    Journal.Texte(QStringLiteral("Liste des fichiers disponibles: "), clBlack, fsBold);
    for (const QString& l : disponibles)
        Journal.Texte(l);
    JournalNombre(int(disponibles.size()));
    Journal.Texte(QStringLiteral("Liste des fichiers non disponibles ( non trouvés ): "), clBlack, fsBold);
    for (const QString& l : absents)
        Journal.Texte(l);
    JournalNombre(int(absents.size()));
    if (!absents.isEmpty())
        JournalAvertissement2(false, QStringLiteral("Certains fichiers sont non disponibles ( non trouvés )"),
                              QStringLiteral("Nombre de fichiers: ") + QString::number(absents.size()));
    JournalBilan();
    Journal.TerminerFin(true);
}

// Strip cuts each link to its bare name; relink puts it under the chosen folder. "C:\Old\a.png"
// becomes "a.png" or, with "E:\New\" chosen, "E:\New\a.png".
void TDlg162::ModifierLiens(bool ARelier)
{
    if (AucunCoche() || !Sch)
        return;
    const QStringList fichiers = FichiersCoches();
    // The first checked file serves as the example in the confirmation.
    const QString exemple = fichiers.first();
    const QString nomExemple = ExtraireNomFichier(exemple);
    const QString cr = QStringLiteral("\r");
    const QString nouveauExemple = ARelier ? QStringLiteral("[ ") + QStringLiteral("Dossier de destination")
                                                 + QStringLiteral(" ]") + QStringLiteral(" ") + QStringLiteral("/")
                                                 + QStringLiteral(" ") + nomExemple
                                           : nomExemple;
    const QString question = QStringLiteral("Les liens des fichiers sélectionnés vont être ")
                             + (ARelier ? QStringLiteral("modifiés") : QStringLiteral("supprimés")) + cr
                             + QStringLiteral("dans les images et/ou les symboles du schéma.") + cr + cr
                             + QStringLiteral("Exemple: ") + cr + QStringLiteral("Ancien lien: ") + exemple + cr
                             + QStringLiteral("Nouveau lien") + QStringLiteral(": ") + nouveauExemple + cr + cr
                             + QStringLiteral("Poursuivre  ?");
    if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    if (ARelier) {
        TModalResult resultat = mrNone;
        const QString dossier = SelectionnerDir(this, FDossierCible,
                                                QStringLiteral("Sélectionner le dossier de destination"), resultat,
                                                false);
        if (resultat != mrOk)
            return;
        FDossierCible = dossier;
    }

    const QString operation = ARelier ? QStringLiteral("Modification des chemins des liens")
                                      : QStringLiteral("Suppression des chemins des liens");
    // Kept so the modified flag can be put back if the change fails.
    const bool saleAvant = FichierSale;
    const bool fait = ModifierSousSauvegarde(Editeur, operation, [&] {
        JournalOperationEnCours(operation);
        EnTeteJournal();
        Journal.SousTitre(operation, QStringLiteral("Nombre de fichiers: ") + QString::number(fichiers.size()));
        if (ARelier) {
            Journal.Texte(QStringLiteral("Dossier de destination: ") + FDossierCible, clBlack, fsBold);
            Journal.LigneVide();
        }
        ChoixUtilisateurs();

        // The sheet of each title-block image, which its own record may not
        // carry.
        FListEnr.Collecter(*Sch);
        // An image missing from this map falls back on its own Folio when sorted and printed
        // below.
        QHash<const TLogoDV*, int> folios;
        for (const TEnrLien& e : FListEnr.Elements)
            if (e.Image)
                folios.insert(e.Image, e.Folio);

        for (const QString& ancien : fichiers) {
            const QString nom = ExtraireNomFichier(ancien);
            const QString nouveau = ARelier ? FDossierCible + nom : nom;
            Journal.Texte(ancien, clBlack, fsBold);
            Journal.Texte(QStringLiteral("  Ancien lien: ") + ancien);
            Journal.Texte(QStringLiteral("  Nouveau lien: ") + nouveau);
            TListLogoDV images;
            TListSym symboles;
            // Changes every matching link and fills the two lists with the images and symbols
            // touched, which the log then prints.
            Sch->ModifierLien(ancien, nouveau, images, symboles);
            if (images.Count() > 0) {
                Journal.Texte(QStringLiteral("   Images concernées: "), clBlack, fsItalic);
                std::vector<const TLogoDV*> triees;
                for (int i = 0; i < images.Count(); ++i)
                    if (const TLogoDV* l = images.LogoDV(i))
                        triees.push_back(l);
                std::stable_sort(triees.begin(), triees.end(), [&](const TLogoDV* a, const TLogoDV* b) {
                    return folios.value(a, a->Folio) < folios.value(b, b->Folio);
                });
                for (const TLogoDV* l : triees)
                    Journal.Texte(QStringLiteral("   ") + Sch->TexteFolio(folios.value(l, l->Folio), 1)
                                      + QStringLiteral(": ") + l->Fichier,
                                  clBlack, fsItalic);
            }
            if (symboles.Count() > 0) {
                Journal.Texte(QStringLiteral("   Symboles concernés: "), clBlack, fsItalic);
                for (int i = 0; i < symboles.Count(); ++i)
                    if (const TSymbole* s = symboles.GetSymbole(i))
                        Journal.Texte(QStringLiteral("   ") + Sch->TexteFolio(s->GetFolio(), 1) + QStringLiteral(": ")
                                          + s->TexteInfo_sansGNF(5),
                                      clBlack, fsItalic);
            }
            Journal.LigneVide();
        }
        // Marks the document modified, and rebuilds the list so the entries show the new paths.
        FichierSale = true;
        RemplirListe();
        JournalNombre(int(fichiers.size()));
        JournalBilan();
        Journal.TerminerFin(true);
    });
    // A failed change put back the document that was: this dialog's
    // references are gone with it.
    if (!fait) {
        FichierSale = saleAvant;
        reject();
    }
}

// --- Information lists ---

void TDlg162::BitBtn5Click()
{
    // Unchecks all nine report boxes; the log is left as it is.
    for (QCheckBox* c : {CBI1, CBI2, CBFI1, CBFI2, CBFI3, CBF1, CBF2, CBF3, CBF4})
        c->setChecked(false);
}

void TDlg162::ListeImages(bool AParFeuille)
{
    // Schematic images are sorted by folio; title-block images are already in folio order because
    // Collecter gathers them folio by folio. Reads FListEnr, so Collecter must have run first.
    const auto groupe = [&](const QString& titre, bool cartouche) {
        Journal.Texte(titre, clBlack, fsBold);
        std::vector<const TEnrLien*> l;
        for (const TEnrLien& e : FListEnr.Elements)
            if (e.Image && e.Cartouche == cartouche)
                l.push_back(&e);
        if (!cartouche)
            std::stable_sort(l.begin(), l.end(),
                             [](const TEnrLien* a, const TEnrLien* b) { return a->Folio < b->Folio; });
        // -2 is a folio no record has, so the first record always opens a sheet heading.
        int dernier = -2;
        for (const TEnrLien* e : l) {
            if (AParFeuille && e->Folio != dernier)
                Journal.Texte(QStringLiteral("Feuille") + Sch->TexteFolioPublic(e->Folio), clBlack, fsBold);
            dernier = e->Folio;
            Journal.Texte(e->Fichier);
        }
        JournalNombre(int(l.size()));
    };
    groupe(QStringLiteral("Image (schéma)"), false);
    groupe(QStringLiteral("Image (cartouche)"), true);
}

void TDlg162::ListeFichiers(const TListEnrLien& AListe, bool AParFeuille)
{
    // A heading is written at each change of folio. A merged entry shows its first record's folio,
    // and an unsorted list repeats headings.
    int dernier = -2;
    for (const TEnrLien& e : AListe.Elements) {
        if (AParFeuille && e.Folio != dernier)
            Journal.Texte(QStringLiteral("Feuille") + Sch->TexteFolioPublic(e.Folio), clBlack, fsBold);
        dernier = e.Folio;
        Journal.Texte(e.Fichier);
    }
    JournalNombre(AListe.Count());
}

void TDlg162::BitBtn4Click()
{
    if (!Sch)
        return;
    // Collected afresh, and the reports are then written in a fixed order whatever order the boxes
    // were checked in.
    FListEnr.Collecter(*Sch);
    JournalOperationEnCours(windowTitle());
    EnTeteJournal();
    const auto sousTitre = [](const QLabel* groupe, const QCheckBox* c) {
        Journal.SousTitre(groupe->text(), c->text());
    };

    if (CBI1->isChecked()) {
        sousTitre(LabelI, CBI1);
        ListeImages(false);
    }
    if (CBI2->isChecked()) {
        sousTitre(LabelI, CBI2);
        ListeImages(true);
    }
    // Images are merged once; each report sorts its own copy.
    const TListEnrLien images = FListEnr.Fusionner(true);
    if (CBFI1->isChecked()) {
        sousTitre(LabelFI, CBFI1);
        ListeFichiers(images, false);
    }
    if (CBFI2->isChecked()) {
        sousTitre(LabelFI, CBFI2);
        TListEnrLien l = images;
        l.TrierParFolio();
        ListeFichiers(l, true);
    }
    if (CBFI3->isChecked()) {
        sousTitre(LabelFI, CBFI3);
        TListEnrLien l = images;
        l.TrierAlpha();
        for (const TEnrLien& e : l.Elements) {
            Journal.Texte(e.Fichier);
            // The sheets come from the merged SetFolio; the singular wording is used when exactly
            // one sheet is set.
            const QString feuilles = TexteSetFolio(e.SetFolio, 0, Sch->ListFo.Count());
            Journal.Texte((NbFolioDansSet(e.SetFolio) == 1 ? QStringLiteral("  Sur la feuille: ")
                                                           : QStringLiteral("  Sur les feuilles: "))
                          + feuilles);
        }
        JournalNombre(l.Count());
    }
    // Sorted once for both reports, so the "Simple" list of linked files is also in folio order.
    TListEnrLien lies = FListEnr.Fusionner(false);
    lies.TrierParFolio();
    if (CBF1->isChecked()) {
        sousTitre(LabelF, CBF1);
        ListeFichiers(lies, false);
    }
    if (CBF2->isChecked()) {
        sousTitre(LabelF, CBF2);
        ListeFichiers(lies, true);
    }
    if (CBF3->isChecked()) {
        sousTitre(LabelF, CBF3);
        // A symbol heading is written whenever the Champ[1] name changes, compared without regard
        // to case.
        TListEnrLien l = FListEnr.Fusionner(false);
        l.TrierParNomSymbole();
        bool premier = true;
        QString nom;
        for (const TEnrLien& e : l.Elements) {
            const QString n = e.Symbole->Champ[1].Text;
            if (premier || !SameText(n, nom))
                Journal.Texte(e.Symbole->TexteInfo_sansGNF(5), clBlack, fsBold);
            premier = false;
            nom = n;
            Journal.Texte(e.Fichier);
        }
        JournalNombre(l.Count());
    }
    if (CBF4->isChecked()) {
        sousTitre(LabelF, CBF4);
        TListEnrLien l = FListEnr.Fusionner(false);
        l.TrierParFichier();
        for (const TEnrLien& e : l.Elements) {
            Journal.Texte(e.Fichier, clBlack, fsBold);
            std::vector<const TEnrLien*> references;
            // Looks up every unmerged record of this file; image records are skipped, and a symbol
            // with the file in both fields appears twice.
            FListEnr.ListeSymbole(e.Fichier, references);
            for (const TEnrLien* r : references)
                if (r->Symbole)
                    Journal.Texte(r->Symbole->TexteInfo_sansGNF(5));
        }
        JournalNombre(l.Count());
    }
    JournalBilan();
    Journal.TerminerFin(true);
}
