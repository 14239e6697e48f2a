/*
 * Builds and runs the options dialog: ten pages of controls are added to PC beside the TV tree.
 * The controls are filled from the global Options and OptionDossier when shown, and written back
 * and saved when OK passes its checks. Construire builds every page once. showEvent calls FormShow
 * at each show the program starts, to load the values, and ActualiserEtats enables dependent
 * controls only when the box or choice they hang on is on. FDossiers ties each folder label to its
 * Parcourir button and to whether choosing it warns. The editor's file chooser is reached through
 * ServiceChoisisseurEditeur, not called directly.
 */
#include "foundation/ui/dialoption.h"

#include "foundation/associationfichier.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/reel.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/dlgpolice.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/iconesbarre.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesdlg100.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// One caption shared by every folder row's browse button and the editor's.
const QString TexteParcourir = QStringLiteral("Parcourir...");

/// A caption no code or state refers to.
QLabel* Texte(const QString& texte)
{
    return new QLabel(texte);
}

/// A number entry; without a caption of its own when a check box or a label
/// beside it says what it is. Built on the dialog so that its caption is
/// measured in the dialog's font.
template <class T>
TSaisieNombre* Saisie(QWidget* dialogue, const QString& nom, TModeSN mode, TPlageOption<T> plage, const QString& texte1,
                      const QString& texte2)
{
    // Created with the dialog as parent; the layout that later takes it re-parents it to its page.
    auto* s = new TSaisieNombre(dialogue);
    s->setObjectName(nom);
    s->SetMode(mode);
    s->SetMin(plage.Min);
    s->SetMax(plage.Max);
    // Real entries show two decimals and step by 0.1; integer entries keep the entry's own
    // defaults.
    if (mode == mReal) {
        s->SetNbDecimale(2);
        s->SetVInc(0.1);
    }
    // The caption width is texte1 plus a colon, measured in the dialog's font, plus 2 pixels of
    // margin. It is 0 when there is no caption, and the caption is hidden then too.
    s->SetSizeText(texte1.isEmpty() ? 0 : dialogue->fontMetrics().horizontalAdvance(texte1 + u':') + 2);
    s->SetTexte1(texte1);
    s->SetAfficherT1(!texte1.isEmpty());
    s->SetTexte2(texte2);
    s->SetAfficherT2(!texte2.isEmpty());
    return s;
}

/// The entry's hint lists its field's default value.
void HintDefaut(TSaisieNombre* s, double defaut)
{
    s->SetValeursHint(false, 0, true, defaut);
}

QGroupBox* Groupe(const QString& titre, QLayout* contenu)
{
    // The group box takes the layout as its own; callers pass an empty title for an untitled
    // frame.
    auto* g = new QGroupBox(titre);
    g->setLayout(contenu);
    return g;
}

QVBoxLayout* Colonne(std::initializer_list<QWidget*> widgets)
{
    auto* l = new QVBoxLayout;
    l->setSpacing(3);
    for (QWidget* w : widgets)
        l->addWidget(w);
    return l;
}

QHBoxLayout* Ligne(std::initializer_list<QWidget*> widgets, bool ressort = true)
{
    auto* l = new QHBoxLayout;
    l->setSpacing(6);
    for (QWidget* w : widgets)
        l->addWidget(w);
    // The trailing stretch packs the widgets to the left; without it they share the row's width.
    if (ressort)
        l->addStretch(1);
    return l;
}

/// A line whose number entry is taller than its caption: both on the top edge,
/// so the caption faces the edit box rather than its buttons.
QHBoxLayout* LigneSaisie(QWidget* legende, TSaisieNombre* saisie)
{
    auto* l = new QHBoxLayout;
    l->setSpacing(6);
    l->addWidget(legende, 0, Qt::AlignTop);
    l->addWidget(saisie, 0, Qt::AlignTop);
    l->addStretch(1);
    return l;
}

QRadioButton* Radio(QButtonGroup* groupe, int id, const QString& nom, const QString& texte)
{
    auto* r = Bouton<QRadioButton>(nom, texte);
    groupe->addButton(r, id);
    return r;
}

/// Checks the button of a value; a value outside the choices leaves the
/// dialog's own choice.
void Choisir(QButtonGroup* groupe, int valeur)
{
    // button() returns null for an id that no radio was added with, so an out-of-range value
    // changes nothing.
    if (QAbstractButton* b = groupe->button(valeur))
        b->setChecked(true);
}

/// The chosen value; the previous one when nothing is chosen.
int Choix(const QButtonGroup* groupe, int ancien)
{
    // checkedId() is -1 when no button of the group is checked; that case keeps the stored value.
    const int id = groupe->checkedId();
    return id == -1 ? ancien : id;
}

QString ChoisirFichierPlateforme(QWidget* owner, const QString& dossier, const QString& filtre)
{
    QFileDialog dialogue(owner, QString(), DossierInitialDialogue(dossier), filtre);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    // Cancel, or an accepted dialog without a file, gives an empty string, which ChoisirEditeur
    // treats as no change.
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

void SelectionnerPolice(QComboBox* liste, const QString& nom)
{
    // MatchFixedString makes the search case-insensitive. A name missing from the list gives -1,
    // which clears the combo's selection, and OK then falls back to a fixed default name.
    liste->setCurrentIndex(liste->findText(nom, Qt::MatchFixedString));
}

}  // namespace

/// The grid of the quick-symbol buttons: a press on the button's number or
/// file chooses its symbol in the editor's symbol dialog; over the first
/// columns of the data rows the cursor is a hand.
class TGrilleBoutonsSymbole final : public TCAOGrid
{
public:
    // FDlg is not owned. The grid sits on one of the dialog's own pages, so it lives no longer
    // than the dialog it points to.
    TGrilleBoutonsSymbole(TDlgOption* dlg) : FDlg(dlg) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Base handling comes first. Then a press in column 0 or 1 of any row from 1 down opens
        // the symbol dialog for that row's button. columnAt and rowAt give -1 outside the cells,
        // which both tests reject.
        TCAOGrid::mousePressEvent(e);
        const QPoint p = e->position().toPoint();
        const int col = columnAt(p.x());
        const int row = rowAt(p.y());
        if (row >= 1 && (col == 0 || col == 1))
            ExecuterGarde([&] { FDlg->ChoisirSymboleBouton(row); });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TCAOGrid::mouseMoveEvent(e);
        // The grid shows its own cursor over a column border.
        if (viewport()->cursor().shape() != Qt::SplitHCursor) {
            const QPoint p = e->position().toPoint();
            CurseurGrilleLiens(this, p.x(), p.y());
        }
    }

private:
    TDlgOption* FDlg;
};

TService<QString(QWidget* owner, const QString& dossier, const QString& filtre)>& ServiceChoisisseurEditeur()
{
    // A function-local static, built on first use. Its default runs ChoisirFichierPlateforme with
    // the arguments it receives, and ChoisirEditeur reaches the chooser only through this
    // accessor.
    static TService<QString(QWidget*, const QString&, const QString&)> service(
        [](QWidget* owner, const QString& dossier, const QString& filtre) {
            return ChoisirFichierPlateforme(owner, dossier, filtre);
        });
    return service;
}

TDlgOption::TDlgOption(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DlgOption"));
    setWindowTitle(QStringLiteral("Options"));
    // The current font at 11 pixels. Child controls inherit it, and Saisie measures captions with
    // it, so it must be set before Construire.
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    // The pages are laid out to fit this fixed size; labels with an ignored horizontal size policy
    // are clipped rather than allowed to widen it.
    setFixedSize(794, 480);
    Construire();
}

// --- Building the form ---

QLabel* TDlgOption::LabelDossier(const QString& nom, bool avertir)
{
    // Each folder row is a read-only, selectable label plus its own Parcourir button. The pair and
    // the warning flag go into FDossiers, so BoutonParcourir can return the button to the page
    // that lays the row out, and ChoisirDossier can find the flag.
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("Lab") + nom);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setMinimumWidth(120);
    // An ignored horizontal policy lets a long path be clipped, instead of widening the fixed-size
    // dialog.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* b = Bouton(QStringLiteral("Btn") + nom, TexteParcourir);
    // The label pointer is captured, so each button always edits its own row.
    connect(b, &QPushButton::clicked, this, Garde([this, l] { ChoisirDossier(l); }));
    FDossiers.append({l, b, avertir});
    return l;
}

QPushButton* TDlgOption::BoutonParcourir(const QLabel* label) const
{
    // A linear search over the rows; null for a label not made by LabelDossier.
    for (const TDossierAffiche& d : FDossiers)
        if (d.Label == label)
            return d.Bouton;
    return nullptr;
}

// Builds the Préférences page. FormShow loads each control from Options and Options.Sym, and OK
// reads them back; EditDevise is the exception and maps to OptionDossier.Devise instead.
QWidget* TDlgOption::PagePreferences()
{
    auto* page = new QWidget;
    CBConfirmerDelete = Bouton<QCheckBox>(QStringLiteral("CBConfirmerDelete"),
                                          QStringLiteral("Confirmer avant suppression d'un objet"));
    CBPopupAction = Bouton<QCheckBox>(QStringLiteral("CBPopupAction"),
                                      QStringLiteral("Afficher le menu flottant Action avec le bouton droit"));
    CBJuxtaposition = Bouton<QCheckBox>(QStringLiteral("CBJuxtaposition"),
                                        QStringLiteral("Interdire la juxtaposition des symboles"));
    CBDetectContour = Bouton<QCheckBox>(QStringLiteral("CBDetectContour"),
                                        QStringLiteral("Détecter les symboles sur les contours uniquement"));
    CBBrocheADroite = Bouton<QCheckBox>(QStringLiteral("CBBrocheADroite"),
                                        QStringLiteral("Ecrire les numéros des broches verticales à droite"));
    CBModifierALaPose = Bouton<QCheckBox>(QStringLiteral("CBModifierALaPose"),
                                          QStringLiteral("Modifier dès le placement"));
    CBBrocheAlim = Bouton<QCheckBox>(QStringLiteral("CBBrocheAlim"),
                                     QStringLiteral(
                                         "Afficher les broches d'alimentation uniquement pour la 1ère porte des CI"));
    CBPoliceALaPose = Bouton<QCheckBox>(QStringLiteral("CBPoliceALaPose"),
                                        QStringLiteral("A la pose, utiliser les polices suivantes"));
    LabChamp1 = Etiquette(QStringLiteral("LabChamp1"), QStringLiteral("Champ 1"));
    LabChamp2 = Etiquette(QStringLiteral("LabChamp2"), QStringLiteral("Champ 2"));
    // One font list feeds both combos, so their indexes match.
    const QStringList polices = PolicesEcran();
    CBP1 = new QComboBox;
    CBP1->setObjectName(QStringLiteral("CBP1"));
    CBP1->addItems(polices);
    CBP2 = new QComboBox;
    CBP2->setObjectName(QStringLiteral("CBP2"));
    CBP2->addItems(polices);
    for (QComboBox* c : {CBP1, CBP2})
        c->setMinimumWidth(200);

    EditEditeur = new QLineEdit;
    EditEditeur->setObjectName(QStringLiteral("EditEditeur"));
    BtnEditeur = Bouton(QStringLiteral("BtnEditeur"), TexteParcourir);
    connect(BtnEditeur, &QPushButton::clicked, this, Garde([this] { ChoisirEditeur(); }));
    CBBlocIncNom = Bouton<QCheckBox>(QStringLiteral("CBBlocIncNom"),
                                     QStringLiteral("Incrémenter les noms des symboles"));
    EditDevise = new QLineEdit;
    EditDevise->setObjectName(QStringLiteral("EditDevise"));
    EditDevise->setFixedWidth(80);

    // The two font rows are indented 20 pixels under CBPoliceALaPose, which enables them through
    // ActualiserEtats.
    auto* polGrille = new QGridLayout;
    polGrille->setContentsMargins(20, 0, 0, 0);
    polGrille->addWidget(LabChamp1, 0, 0);
    polGrille->addWidget(CBP1, 0, 1);
    polGrille->addWidget(LabChamp2, 1, 0);
    polGrille->addWidget(CBP2, 1, 1);
    polGrille->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(page);
    l->setSpacing(3);
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(CBConfirmerDelete), static_cast<QWidget*>(CBPopupAction),
                       static_cast<QWidget*>(CBJuxtaposition), static_cast<QWidget*>(CBDetectContour),
                       static_cast<QWidget*>(CBBrocheADroite), static_cast<QWidget*>(CBModifierALaPose),
                       static_cast<QWidget*>(CBBrocheAlim), static_cast<QWidget*>(CBPoliceALaPose)})
        l->addWidget(w);
    l->addLayout(polGrille);
    auto* editeur = new QHBoxLayout;
    editeur->addWidget(EditEditeur, 1);
    editeur->addWidget(BtnEditeur);
    l->addWidget(Groupe(QStringLiteral("Editeur de texte"), editeur));
    auto* bas = new QHBoxLayout;
    bas->addWidget(Groupe(QStringLiteral("Copie de bloc"), Colonne({CBBlocIncNom})), 1);
    bas->addWidget(Groupe(QStringLiteral("Devise"), Colonne({EditDevise})));
    l->addLayout(bas);
    l->addStretch(1);
    return page;
}

// Builds the Dossiers page: a three-column grid of folder rows, the two INI paths, the
// missing-folder count and the two reset buttons. LabRepBak belongs to the Sauvegarde page
// instead.
QWidget* TDlgOption::PageDossiers()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    int ligne = 0;
    // rangee adds one row: an optional title in column 0, the folder label stretching in column 1
    // and its browse button in column 2, then moves ligne down. The button must already exist, so
    // LabelDossier is called before rangee for the same label.
    auto rangee = [&](const QString& titre, QLabel* label) {
        if (!titre.isEmpty())
            g->addWidget(Texte(titre), ligne, 0);
        g->addWidget(label, ligne, 1);
        g->addWidget(BoutonParcourir(label), ligne, 2);
        ++ligne;
    };
    LabRepSch = LabelDossier(QStringLiteral("RepSch"), true);
    rangee(QStringLiteral("Schéma ( *.dv5 )"), LabRepSch);
    LabRepSym1 = LabelDossier(QStringLiteral("RepSym1"), false);
    LabRepSym2 = LabelDossier(QStringLiteral("RepSym2"), false);
    LabRepSym3 = LabelDossier(QStringLiteral("RepSym3"), false);
    BtnPermuter = Bouton(QStringLiteral("BtnPermuter"), QStringLiteral("<-->"));
    BtnPermuter->setToolTip(QStringLiteral("Permutter les 2 dossiers"));
    BtnPermuter->setFixedWidth(40);
    // Swaps the text of the first two symbol folders and refreshes tooltips and missing-folder
    // marks; nothing reaches OptionDossier until OK.
    connect(BtnPermuter, &QPushButton::clicked, this, [this] {
        const QString premier = LabRepSym1->text();
        LabRepSym1->setText(LabRepSym2->text());
        LabRepSym2->setText(premier);
        ActualiserDossiers();
    });
    {
        // A title row with the swap button takes column 0 of its own grid row, above the three
        // symbol rows, which have no title.
        auto* titre = new QHBoxLayout;
        titre->addWidget(Texte(QStringLiteral("Symbole Dossiers 1 à 3 ( *.xsy )")));
        titre->addStretch(1);
        titre->addWidget(BtnPermuter);
        g->addLayout(titre, ligne, 0);
    }
    rangee(QString(), LabRepSym1);
    rangee(QString(), LabRepSym2);
    rangee(QString(), LabRepSym3);
    LabRepMod = LabelDossier(QStringLiteral("RepMod"), true);
    rangee(QStringLiteral("Modèle de schéma ( *.dm5 )"), LabRepMod);
    LabRepBlo = LabelDossier(QStringLiteral("RepBlo"), true);
    rangee(QStringLiteral("Bloc de schéma ( *.dvb )"), LabRepBlo);
    LabRepNet = LabelDossier(QStringLiteral("RepNet"), false);
    rangee(QStringLiteral("Netlist ( *.tra )"), LabRepNet);
    LabRepEmp1 = LabelDossier(QStringLiteral("RepEmp1"), false);
    LabRepEmp2 = LabelDossier(QStringLiteral("RepEmp2"), false);
    rangee(QStringLiteral("Empreinte Dossiers 1 et 2 ( *.cps )"), LabRepEmp1);
    rangee(QString(), LabRepEmp2);
    LabOstrune = LabelDossier(QStringLiteral("Ostrune"), false);
    // Its visibility is set in ActualiserDossiers from whether the simulator path is an existing
    // folder.
    LabOstruneAbsent = Etiquette(QStringLiteral("LabOstruneAbsent"), QStringLiteral("( Non installé )"));
    {
        auto* titre = new QHBoxLayout;
        titre->addWidget(Texte(QStringLiteral("Simulateur Ostrune")));
        titre->addStretch(1);
        titre->addWidget(LabOstruneAbsent);
        g->addLayout(titre, ligne, 0);
    }
    rangee(QString(), LabOstrune);
    g->setColumnStretch(1, 1);

    LabIniLogiciel = new QLabel;
    LabIniLogiciel->setObjectName(QStringLiteral("LabIniLogiciel"));
    LabIniFamille = new QLabel;
    LabIniFamille->setObjectName(QStringLiteral("LabIniFamille"));
    // Read-only paths like the folder labels, but with no browse button and no entry in FDossiers.
    for (QLabel* l : {LabIniLogiciel, LabIniFamille}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* ini = new QGridLayout;
    ini->setVerticalSpacing(2);
    ini->addWidget(Texte(QStringLiteral("Fichiers INI de Dravolin:")), 0, 0);
    ini->addWidget(LabIniLogiciel, 0, 1);
    ini->addWidget(Texte(QStringLiteral("Fichier ferolane.ini")), 1, 0);
    ini->addWidget(LabIniFamille, 1, 1);
    ini->setColumnStretch(1, 1);

    // Empty until ActualiserDossiers writes the count into it; the red text colour makes it stand
    // out.
    LabNbAbsents = Etiquette(QStringLiteral("LabNbAbsents"), QString());
    {
        QPalette p = LabNbAbsents->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        LabNbAbsents->setPalette(p);
    }
    BtnDefautDV = Bouton(QStringLiteral("BtnDefautDV"), QStringLiteral("Défaut (dravolin)"));
    BtnDefautDVMK = Bouton(QStringLiteral("BtnDefautDVMK"), QStringLiteral("Défaut (dravolin+melkaris)"));
    for (QPushButton* b : {BtnDefautDV, BtnDefautDVMK})
        b->setToolTip(QStringLiteral("Réinitialiser les dossiers"));
    // Resets only OptionDossier to one of two preset sets and shows it; the reset reaches the
    // files only through OK.
    connect(BtnDefautDV, &QPushButton::clicked, this, Garde([this] {
                InitOptionDossier(OptionDossier, TSoft::DV);
                AfficherDossiers();
            }));
    connect(BtnDefautDVMK, &QPushButton::clicked, this, Garde([this] {
                InitOptionDossier(OptionDossier, TSoft::DVMK);
                AfficherDossiers();
            }));

    auto* l = new QVBoxLayout(page);
    l->setSpacing(4);
    l->addLayout(g);
    l->addSpacing(4);
    l->addLayout(ini);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Texte(QStringLiteral("Information: Dossier de sauvegarde")));
    bas->addStretch(1);
    bas->addWidget(LabNbAbsents);
    l->addLayout(bas);
    l->addStretch(1);
    l->addLayout(Ligne({BtnDefautDV, BtnDefautDVMK}));
    return page;
}

// Builds the Couleurs page: one TColorPanel per entry of Options.Couleur. Clicking a panel edits
// only the panel's colour until OK copies all twelve back.
QWidget* TDlgOption::PageCouleurs()
{
    // Twelve captions in the order of Options.Couleur indexes 0 to 11. The loop below, SetCouleurs
    // and OK all rely on that same order.
    static const char* const Noms[12] = {"Fond",
                                         "Symbole: Contour",
                                         "Symbole: Broche",
                                         "Symbole: Mini dessin",
                                         "Symbole: Nom & numéro",
                                         "Fil",
                                         "Jonction",
                                         "Grille",
                                         "Label",
                                         "Bus",
                                         "Entrée de bus: Texte",
                                         "Surbrillance"};
    auto* page = new QWidget;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(6);
    for (int i = 0; i < 12; ++i) {
        auto* p = new TColorPanel;
        p->setObjectName(QStringLiteral("Couleur%1").arg(i));
        p->setFixedSize(60, 22);
        PanneauxCouleur[size_t(i)] = p;
        // Two columns of six. For example, i = 8 lands on row 2, with the panel in grid column 2
        // and its caption in column 3.
        const int ligne = i % 6;
        const int col = (i / 6) * 2;
        g->addWidget(p, ligne, col);
        g->addWidget(Texte(QString::fromUtf8(Noms[i])), ligne, col + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    BtnCouleursDefaut = Bouton(QStringLiteral("BtnCouleursDefaut"), QStringLiteral("Défaut"));
    BtnCouleursDefaut->setToolTip(QStringLiteral("Rétablir les couleurs d'origine"));
    // InitCouleurs writes the defaults into Options itself, and SetCouleurs then copies them onto
    // the panels.
    connect(BtnCouleursDefaut, &QPushButton::clicked, this, [this] {
        InitCouleurs(Options);
        SetCouleurs();
    });
    auto* l = new QVBoxLayout(page);
    l->addLayout(g);
    l->addSpacing(12);
    l->addLayout(Ligne({BtnCouleursDefaut}));
    l->addStretch(1);
    return page;
}

// Builds the Affichage page. The junction coefficient entry depends on CBJonctionAffichage, and
// the two preview sizes are in pixels within PlageTailleApercu.
QWidget* TDlgOption::PageAffichage()
{
    auto* page = new QWidget;
    CBHint = Bouton<QCheckBox>(QStringLiteral("CBHint"), QStringLiteral("Afficher les bulles d'aide"));
    CBBtnSurgissant = Bouton<QCheckBox>(QStringLiteral("CBBtnSurgissant"),
                                        QStringLiteral("Afficher les boutons surgissants ( Edition des polices )"));
    CBMarge = Bouton<QCheckBox>(QStringLiteral("CBMarge"), QStringLiteral("Les marges de l'imprimante en pointillé"));
    CBIgnorerD = Bouton<QCheckBox>(QStringLiteral("CBIgnorerD"),
                                   QStringLiteral("Ignorer les dessins et les textes lors du zoom automatique"));
    CBCarreBr = Bouton<QCheckBox>(QStringLiteral("CBCarreBr"), QStringLiteral("L'extrémité carrée des broches"));
    CBGrilleZo = Bouton<QCheckBox>(QStringLiteral("CBGrilleZo"),
                                   QStringLiteral("Agrandir les points de la grille avec le zoom"));
    CBLabAncrage = Bouton<QCheckBox>(QStringLiteral("CBLabAncrage"), QStringLiteral("Le point d'ancrage des labels"));
    CBJonctionAffichage = Bouton<QCheckBox>(QStringLiteral("CBJonctionAffichage"),
                                            QStringLiteral("Multiplier le diamètre des jonctions par"));
    // No caption of its own: the check box beside it names the value.
    SNJonctionAffichage = Saisie(this, QStringLiteral("SNJonctionAffichage"), mReal, PlageCoefJonction, QString(),
                                 QString());
    CBHintSymbole = Bouton<QCheckBox>(QStringLiteral("CBHintSymbole"),
                                      QStringLiteral("Afficher la vue réduite des symboles ( palette Symbole )"));
    CBIconeLangFR = Bouton<QCheckBox>(QStringLiteral("CBIconeLangFR"), QStringLiteral("Utiliser le dossier lang_FR"));
    // The restart message is for a tick by the user only; InitEnCours is true while FormShow loads
    // the stored state.
    connect(CBIconeLangFR, &QCheckBox::toggled, this, [this](bool coche) {
        if (coche && !InitEnCours)
            AfficherMessageDlg(QStringLiteral("Pour initialiser les palettes, \rIl faut relancer le logiciel."),
                               mtInformation, mbOK, 0);
    });
    BtnListerIcones = Bouton(QStringLiteral("BtnListerIcones"), TexteListerIcones);
    connect(BtnListerIcones, &QPushButton::clicked, this, Garde([] { ListerIconesDansJournal(); }));
    CBApercuFeuille = Bouton<QCheckBox>(QStringLiteral("CBApercuFeuille"),
                                        QStringLiteral("Afficher l'aperçu de la feuille"));
    // Both preview entries share one range and are integers.
    SNApercuFeuille = Saisie(this, QStringLiteral("SNApercuFeuille"), mLongint, PlageTailleApercu,
                             QStringLiteral("Taille"), QStringLiteral("pixels"));
    CBApercuSymbole = Bouton<QCheckBox>(QStringLiteral("CBApercuSymbole"),
                                        QStringLiteral("Afficher l'aperçu du symbole"));
    SNApercuSymbole = Saisie(this, QStringLiteral("SNApercuSymbole"), mLongint, PlageTailleApercu,
                             QStringLiteral("Taille"), QStringLiteral("pixels"));

    auto* l = new QVBoxLayout(page);
    l->setSpacing(3);
    for (QWidget* w :
         {static_cast<QWidget*>(CBHint), static_cast<QWidget*>(CBBtnSurgissant), static_cast<QWidget*>(CBMarge),
          static_cast<QWidget*>(CBIgnorerD), static_cast<QWidget*>(CBCarreBr), static_cast<QWidget*>(CBGrilleZo),
          static_cast<QWidget*>(CBLabAncrage)})
        l->addWidget(w);
    l->addLayout(LigneSaisie(CBJonctionAffichage, SNJonctionAffichage));
    l->addWidget(CBHintSymbole);
    auto* icones = new QHBoxLayout;
    icones->addWidget(CBIconeLangFR);
    icones->addStretch(1);
    icones->addWidget(BtnListerIcones);
    l->addWidget(Groupe(TexteIconesPersonnelles, icones));
    auto* apercus = new QGridLayout;
    apercus->addWidget(CBApercuFeuille, 0, 0, Qt::AlignTop);
    apercus->addWidget(SNApercuFeuille, 0, 1);
    apercus->addWidget(CBApercuSymbole, 1, 0, Qt::AlignTop);
    apercus->addWidget(SNApercuSymbole, 1, 1);
    apercus->setColumnStretch(2, 1);
    l->addLayout(apercus);
    l->addStretch(1);
    return page;
}

// Builds the Ouverture page. The zoom and snap lists store their indexes, not their text, in
// Options.Demarre.
QWidget* TDlgOption::PageOuverture()
{
    auto* page = new QWidget;
    CBZoom = new QComboBox;
    CBZoom->setObjectName(QStringLiteral("CBZoom"));
    // One item per predefined zoom. The index into ZoomsPredefinis is what Options.Demarre.Zoom
    // holds.
    for (double z : ZoomsPredefinis)
        CBZoom->addItem(QStringLiteral("x") + u' ' + ReelEnTexte(1, z));
    CBAccro = new QComboBox;
    CBAccro->setObjectName(QStringLiteral("CBAccro"));
    // Steps are given in hundredths of a millimetre. For example, 254 becomes 254 / 100.0 = 2.54
    // and shows as "2.54 mm".
    for (int a : PasAccroEditeur)
        CBAccro->addItem(QString::number(a / 100.0, 'f', 2) + u' ' + QStringLiteral("mm"));
    CBRegle = Bouton<QCheckBox>(QStringLiteral("CBRegle"), QStringLiteral("Afficher les règles"));
    CBVerifierAssociation = Bouton<QCheckBox>(QStringLiteral("CBVerifierAssociation"),
                                              QStringLiteral(
                                                  "Vérifier l'association Extension / Application ( DV5 / Dravolin )"));
    BtnAssociation = Bouton(QStringLiteral("BtnAssociation"), QStringLiteral("ZIR_Ozavi"));
    BtnAssociation->setToolTip(QStringLiteral("Associer les fichiers DV5 à Dravolin"));
    connect(BtnAssociation, &QPushButton::clicked, this, Garde([this] { AssocierExtension(); }));
    CBApercuMDI = Bouton<QCheckBox>(QStringLiteral("CBApercuMDI"),
                                    QStringLiteral("Afficher l'aperçu des derniers fichiers ouverts"));

    auto* params = new QGridLayout;
    params->addWidget(Texte(QStringLiteral("Zoom:")), 0, 0);
    params->addWidget(CBZoom, 0, 1);
    params->addWidget(Texte(QStringLiteral("Accrochage:")), 1, 0);
    params->addWidget(CBAccro, 1, 1);
    // The ruler box spans both columns of row 2.
    params->addWidget(CBRegle, 2, 0, 1, 2);
    params->setColumnStretch(2, 1);
    auto* lancement = new QVBoxLayout;
    lancement->addLayout(Ligne({CBVerifierAssociation, BtnAssociation}));
    lancement->addWidget(CBApercuMDI);

    auto* l = new QVBoxLayout(page);
    auto* remarque = Texte(
        QStringLiteral("Remarque: Lors de l'ouverture d'un fichier, le circuit est automatiquement centré."));
    remarque->setWordWrap(true);
    l->addWidget(remarque);
    l->addWidget(Groupe(QStringLiteral("Ouvrir et créer les fichiers avec les paramètres"), params));
    l->addWidget(Groupe(QStringLiteral("Au lancement du logiciel"), lancement));
    l->addStretch(1);
    return page;
}

// Builds the Symbole page: a grid whose rows 1 to 11 stand for Options.Btn[1] to Options.Btn[11],
// with the file, text and hint in columns 1 to 3.
QWidget* TDlgOption::PageSymbole()
{
    auto* page = new QWidget;
    auto* grille = new TGrilleBoutonsSymbole(this);
    GrilleBoutons = grille;
    grille->setObjectName(QStringLiteral("GrilleBoutons"));
    // The column count comes before SetNombreColonne, as the grid requires, so that all four
    // columns become left-aligned text.
    grille->SetColCount(4);
    grille->SetRowCount(12);
    grille->SetNombreColonne(4);
    grille->SetFixedRows(1);
    grille->SetFixedCols(1);
    const int largeurs[4] = {70, 220, 50, 80};
    for (int c = 0; c < 4; ++c)
        grille->setColumnWidth(c, largeurs[c]);
    for (int r = 0; r < 12; ++r)
        grille->setRowHeight(r, 22);
    grille->SetCells(1, 0, QStringLiteral("Fichier"));
    grille->SetCells(2, 0, QStringLiteral("Texte"));
    grille->SetCells(3, 0, QStringLiteral("Bulles d'aide"));
    // Row n holds button n; row 0 is the title row, so grid rows and Options.Btn indexes match one
    // to one.
    for (int n = 1; n <= 11; ++n)
        grille->SetCells(0, n, QStringLiteral("Bouton ") + QString::number(n));
    auto* l = new QVBoxLayout(page);
    l->addWidget(Texte(QStringLiteral("Définition des boutons de la palette Symbole")));
    l->addWidget(grille, 1);
    return page;
}

// Builds the Menu Edition page. ModeCouleur is split across two mutually exclusive check boxes,
// and the vector-file boxes hang on the WMF radio.
QWidget* TDlgOption::PageEdition()
{
    auto* page = new QWidget;
    CBEditionConfirmer = Bouton<QCheckBox>(QStringLiteral("CBEditionConfirmer"),
                                           QStringLiteral("Confirmer les opérations de copie"));
    SNEpaisseur = Saisie(this, QStringLiteral("SNEpaisseur"), mReal, PlageEpaisseur, QString(), QString());
    CBNoirBlanc = Bouton<QCheckBox>(QStringLiteral("CBNoirBlanc"), QStringLiteral("Exporter en Noir && Blanc"));
    CBNiveauGris = Bouton<QCheckBox>(QStringLiteral("CBNiveauGris"), QStringLiteral("Exporter en niveau de gris"));
    // The two colour modes exclude each other. clicked, unlike toggled, is sent only on user
    // action, so FormShow's setChecked calls leave both states as loaded.
    connect(CBNoirBlanc, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            CBNiveauGris->setChecked(false);
    });
    connect(CBNiveauGris, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            CBNoirBlanc->setChecked(false);
    });
    CBCarreBroches = Bouton<QCheckBox>(QStringLiteral("CBCarreBroches"),
                                       QStringLiteral("Dessiner l'extrémité ( carré ) des broches"));
    RBFormatWMF = new QRadioButton(QStringLiteral("Vectoriel ( WMF )"));
    RBFormatWMF->setObjectName(QStringLiteral("RBFormatWMF"));
    RBFormatBMP = new QRadioButton(QStringLiteral("Bitmap ( BMP )"));
    RBFormatBMP->setObjectName(QStringLiteral("RBFormatBMP"));
    CBFichierWMF = Bouton<QCheckBox>(QStringLiteral("CBFichierWMF"), QStringLiteral("Créer un fichier au format WMF"));
    CBFichierEMF = Bouton<QCheckBox>(QStringLiteral("CBFichierEMF"), QStringLiteral("Créer un fichier au format EMF"));
    // Choosing bitmap export clears both vector-file boxes before ActualiserEtats disables them.
    connect(RBFormatBMP, &QRadioButton::clicked, this, [this] {
        CBFichierWMF->setChecked(false);
        CBFichierEMF->setChecked(false);
        ActualiserEtats();
    });
    connect(RBFormatWMF, &QRadioButton::clicked, this, [this] { ActualiserEtats(); });

    auto* copie = new QVBoxLayout;
    copie->setSpacing(3);
    copie->addWidget(CBEditionConfirmer);
    copie->addLayout(LigneSaisie(Texte(QStringLiteral("Multiplier l'épaisseur des traits par")), SNEpaisseur));
    copie->addWidget(CBNoirBlanc);
    copie->addWidget(CBNiveauGris);
    copie->addWidget(CBCarreBroches);
    auto* format = new QGridLayout;
    format->addWidget(RBFormatWMF, 0, 0);
    format->addWidget(CBFichierWMF, 0, 1);
    format->addWidget(CBFichierEMF, 1, 1);
    format->addWidget(RBFormatBMP, 2, 0);
    format->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(page);
    l->addWidget(Groupe(QStringLiteral("Lors de l'utilisation des menu Edition | Copier et Edition | Couper"), copie));
    l->addWidget(Groupe(QStringLiteral("Format d'exportation ( Presse papier )"), format));
    l->addStretch(1);
    return page;
}

// Builds the Impression page. Each method group's button ids are the very values stored in
// Options.Impression.
QWidget* TDlgOption::PageImpression()
{
    auto* page = new QWidget;
    GroupeTexteVertical = new QButtonGroup(page);
    auto* textes = Colonne(
        {Radio(GroupeTexteVertical, 1, QStringLiteral("RBTexteVertical1"), QStringLiteral("1 - Verticale directe")),
         Radio(GroupeTexteVertical, 2, QStringLiteral("RBTexteVertical2"),
               QStringLiteral("2 - Surface virtuelle, transfert direct")),
         Radio(GroupeTexteVertical, 3, QStringLiteral("RBTexteVertical3"),
               QStringLiteral("3 - Surface virtuelle, transfert pixel"))});

    auto* images = new QGridLayout;
    images->setHorizontalSpacing(14);
    const QString colonnes[4] = {QStringLiteral("BMP"), QStringLiteral("JPG"), QStringLiteral("PNG"),
                                 QStringLiteral("SVG")};
    // Pointers to the members, so one loop can create each group and store it in its field.
    QButtonGroup** groupes[4] = {&GroupeBMP, &GroupeJPG, &GroupePNG, &GroupeSVG};
    images->addWidget(Texte(QStringLiteral("Draw")), 1, 0);
    images->addWidget(Texte(QStringLiteral("DIB")), 2, 0);
    // Each image format gets a column with two radios, ids 1 (Draw row) and 2 (DIB row). For
    // example, the PNG column's DIB radio is named "RBPNG2".
    for (int c = 0; c < 4; ++c) {
        auto* titre = Texte(colonnes[c]);
        titre->setAlignment(Qt::AlignCenter);
        images->addWidget(titre, 0, c + 1);
        *groupes[c] = new QButtonGroup(page);
        for (int m = 1; m <= 2; ++m) {
            auto* r = Radio(*groupes[c], m, QStringLiteral("RB") + colonnes[c] + QString::number(m), QString());
            images->addWidget(r, m, c + 1, Qt::AlignCenter);
        }
    }
    GroupePNGTransparent = new QButtonGroup(page);
    images->addWidget(Texte(QStringLiteral("PNG (transparent)")), 3, 0);
    // The three transparent-PNG radios share row 3, spanning grid columns 1 to 5.
    images->addLayout(Ligne({Radio(GroupePNGTransparent, 1, QStringLiteral("RBPNGTransparent1"),
                                   QStringLiteral("Direct")),
                             Radio(GroupePNGTransparent, 2, QStringLiteral("RBPNGTransparent2"), QStringLiteral("DIB")),
                             Radio(GroupePNGTransparent, 3, QStringLiteral("RBPNGTransparent3"),
                                   QStringLiteral("Transparent -> Blanc"))}),
                      3, 1, 1, 5);
    images->setColumnStretch(5, 1);

    CBJonctionImpression = Bouton<QCheckBox>(QStringLiteral("CBJonctionImpression"),
                                             QStringLiteral("Multiplier le diamètre des jonctions par"));
    SNJonctionImpression = Saisie(this, QStringLiteral("SNJonctionImpression"), mReal, PlageCoefJonction, QString(),
                                  QString());

    auto* methode = new QVBoxLayout;
    methode->addWidget(Groupe(QStringLiteral("Des textes verticaux"), textes));
    methode->addWidget(Groupe(QStringLiteral("Des images"), images));
    auto* l = new QVBoxLayout(page);
    l->addWidget(Groupe(QStringLiteral("Méthode d'impression"), methode));
    l->addWidget(Groupe(QStringLiteral("Jonction"), LigneSaisie(CBJonctionImpression, SNJonctionImpression)));
    l->addStretch(1);
    return page;
}

// Builds the Souris page. The radio ids of GroupeRoulette and GroupeLimite are stored as they are
// in Options.Souris.
QWidget* TDlgOption::PageSouris()
{
    auto* page = new QWidget;
    GroupeRoulette = new QButtonGroup(page);
    // Ids 0 to 2 are the Roulette values; only id 1 enables the zoom factor entry.
    auto* roulette = Colonne(
        {Radio(GroupeRoulette, 0, QStringLiteral("RBRoulette0"), QStringLiteral("Aucune")),
         Radio(GroupeRoulette, 1, QStringLiteral("RBRoulette1"), QStringLiteral("Réglage du zoom écran")),
         Radio(GroupeRoulette, 2, QStringLiteral("RBRoulette2"), QStringLiteral("Défilement horizontal et vertical"))});
    SNFacteurZoom = Saisie(this, QStringLiteral("SNFacteurZoom"), mReal, PlageFacteurZoom,
                           QStringLiteral("Facteur de zoom"), QString());
    CBZoomSurCurseur = Bouton<QCheckBox>(QStringLiteral("CBZoomSurCurseur"),
                                         QStringLiteral("Centrer sur le curseur de la souris"));
    CBProportions = Bouton<QCheckBox>(QStringLiteral("CBProportions"),
                                      QStringLiteral("Respecter les proportions de la fenêtre durant le tracé"));
    CBAvertir = Bouton<QCheckBox>(QStringLiteral("CBAvertir"),
                                  QStringLiteral("Avertir si le curseur est en dehors de"));
    // Ids 0 to 2 are the LimiteAvertir values. The whole indented block, red-background box
    // included, is enabled only while CBAvertir is ticked.
    GroupeLimite = new QButtonGroup(page);
    auto* limites = new QVBoxLayout;
    limites->setContentsMargins(20, 0, 0, 0);
    limites->setSpacing(2);
    limites->addWidget(Radio(GroupeLimite, 0, QStringLiteral("RBLimite0"), QStringLiteral("De la feuille")));
    limites->addWidget(Radio(GroupeLimite, 1, QStringLiteral("RBLimite1"), QStringLiteral("Des marges imprimantes")));
    limites->addWidget(Radio(GroupeLimite, 2, QStringLiteral("RBLimite2"), QStringLiteral("Du cadre repère")));
    CBFondRouge = Bouton<QCheckBox>(QStringLiteral("CBFondRouge"),
                                    QStringLiteral("Afficher la position sur fond rouge"));
    limites->addWidget(CBFondRouge);
    CBResterAffiche = Bouton<QCheckBox>(QStringLiteral("CBResterAffiche"),
                                        QStringLiteral("Rester afficher au relachement"));
    CBClicDeplacer = Bouton<QCheckBox>(QStringLiteral("CBClicDeplacer"),
                                       QStringLiteral("Clic = Mode Se déplacer dans le schéma"));
    CBDoubleClicModifier = Bouton<QCheckBox>(QStringLiteral("CBDoubleClicModifier"),
                                             QStringLiteral("Double clic = Modifier"));

    auto* zoom = new QVBoxLayout;
    zoom->setSpacing(3);
    zoom->addWidget(SNFacteurZoom);
    zoom->addWidget(CBZoomSurCurseur);
    zoom->addWidget(CBProportions);
    auto* avertissement = new QVBoxLayout;
    avertissement->setSpacing(2);
    avertissement->addWidget(CBAvertir);
    avertissement->addLayout(limites);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Groupe(QStringLiteral("Utilisation de la roulette de la souris"), roulette));
    gauche->addWidget(Groupe(QStringLiteral("Zoom ( Roulette && touches +/- )"), zoom));
    gauche->addStretch(1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(Groupe(QStringLiteral("Avertissement"), avertissement));
    droite->addWidget(Groupe(QStringLiteral("Menu Bouton droit"), Colonne({CBResterAffiche})));
    droite->addWidget(Groupe(QStringLiteral("Double clic"), Colonne({CBClicDeplacer, CBDoubleClicModifier})));
    droite->addStretch(1);
    // The two columns take the width their texts need.
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(4, 6, 4, 6);
    l->addLayout(gauche);
    l->addLayout(droite);
    return page;
}

// Builds the Sauvegarde page. Three entries are enabled by their check boxes, and the backup
// folder row is enabled by CBBakAutreDossier.
QWidget* TDlgOption::PageSauvegarde()
{
    auto* page = new QWidget;
    CBBakAuto = Bouton<QCheckBox>(QStringLiteral("CBBakAuto"),
                                  QStringLiteral("Sauvegarder automatiquement toutes les"));
    SNBakMinutes = Saisie(this, QStringLiteral("SNBakMinutes"), mLongint, PlageBakMinutes, QString(),
                          QStringLiteral("minutes"));
    CBBakConfirmer = Bouton<QCheckBox>(QStringLiteral("CBBakConfirmer"),
                                       QStringLiteral("Confirmer l'enregistrement du fichier"));
    CBBakPlusieurs = Bouton<QCheckBox>(QStringLiteral("CBBakPlusieurs"),
                                       QStringLiteral("Créer plusieurs fichiers de sauvegarde BAK"));
    SNBakNbFichiers = Saisie(this, QStringLiteral("SNBakNbFichiers"), mLongint, PlageBakNbFichiers,
                             QStringLiteral("Nb de fichiers BAK"), QString());
    CBBakAutreDossier = Bouton<QCheckBox>(QStringLiteral("CBBakAutreDossier"),
                                          QStringLiteral("Sauvegarder dans un autre dossier"));
    LabRepBak = LabelDossier(QStringLiteral("RepBak"), true);
    // The button LabelDossier made for this label; it goes into this page's row, since the
    // Dossiers grid has no row for it.
    BtnRepBak = BoutonParcourir(LabRepBak);
    CBBakCopieJour = Bouton<QCheckBox>(QStringLiteral("CBBakCopieJour"),
                                       QStringLiteral("Sauvegarder une copie par jour"));
    SNNbNiveauAnnulation = Saisie(this, QStringLiteral("SNNbNiveauAnnulation"), mLongint, PlageNbNiveauAnnulation,
                                  QStringLiteral("Nb de niveaux d'annulation"), QString());

    auto* auto_ = new QVBoxLayout;
    auto_->setSpacing(3);
    auto_->addLayout(LigneSaisie(CBBakAuto, SNBakMinutes));
    auto* confirmer = new QHBoxLayout;
    confirmer->setContentsMargins(20, 0, 0, 0);
    confirmer->addWidget(CBBakConfirmer);
    auto_->addLayout(confirmer);
    auto* bak = new QVBoxLayout;
    bak->setSpacing(3);
    bak->addWidget(CBBakPlusieurs);
    bak->addWidget(SNBakNbFichiers);
    auto* dossier = new QVBoxLayout;
    dossier->setSpacing(3);
    dossier->addWidget(CBBakAutreDossier);
    auto* rep = new QHBoxLayout;
    rep->addWidget(LabRepBak, 1);
    rep->addWidget(BtnRepBak);
    dossier->addLayout(rep);
    dossier->addWidget(CBBakCopieJour);
    auto* annulation = new QVBoxLayout;
    annulation->addWidget(Texte(QStringLiteral("( Commande Annuler la dernière action )")));
    annulation->addWidget(SNNbNiveauAnnulation);

    auto* l = new QVBoxLayout(page);
    l->addWidget(Groupe(QString(), auto_));
    l->addWidget(Groupe(QString(), bak));
    l->addWidget(Groupe(QString(), dossier));
    l->addWidget(Groupe(QStringLiteral("Annulation"), annulation));
    l->addStretch(1);
    return page;
}

// Builds every page and button and wires the handlers. This must happen before any show, because
// FormShow and OK use every field it sets.
void TDlgOption::Construire()
{
    // Left unbound here; FormShow binds it to PC with AvecTreeView at each show.
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setFixedWidth(130);
    PC = new VIzoZuviVorivod(this);
    PC->setObjectName(QStringLiteral("PC"));
    // Page positions follow this order, from 0 for Préférences to 9 for Sauvegarde, and
    // IndexTabSheetActive is tested against them in FormShow.
    PC->addTab(PagePreferences(), QStringLiteral("Préférences"));
    PC->addTab(PageDossiers(), QStringLiteral("Dossiers"));
    PC->addTab(PageCouleurs(), QStringLiteral("Couleurs"));
    PC->addTab(PageAffichage(), QStringLiteral("Affichage"));
    PC->addTab(PageOuverture(), QStringLiteral("Ouverture"));
    PC->addTab(PageSymbole(), QStringLiteral("Symbole"));
    PC->addTab(PageEdition(), QStringLiteral("Menu Edition"));
    PC->addTab(PageImpression(), QStringLiteral("Impression"));
    PC->addTab(PageSouris(), QStringLiteral("Souris"));
    PC->addTab(PageSauvegarde(), QStringLiteral("Sauvegarde"));

    BtnOK = Bouton(QStringLiteral("BtnOK"), QStringLiteral("OK"));
    BtnOK->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    BtnOK->setDefault(true);
    BtnAnnuler = Bouton(QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"));
    BtnAnnuler->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    BtnAide = Bouton(QStringLiteral("BtnAide"), QStringLiteral("Aide"));
    BtnAide->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    BtnInitialiser = Bouton(QStringLiteral("BtnInitialiser"), QStringLiteral("Initialiser"));
    for (QPushButton* b : {BtnOK, BtnAnnuler, BtnAide, BtnInitialiser})
        b->setMinimumWidth(80);
    connect(BtnOK, &QPushButton::clicked, this, Garde([this] { OK(); }));
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAide, &QPushButton::clicked, this,
            Garde([] { AfficherAide(LangueActive(), QStringLiteral("Options")); }));
    connect(BtnInitialiser, &QPushButton::clicked, this, Garde([this] { Initialiser(); }));

    // Enabled states follow the boxes and choices they depend on.
    for (QCheckBox* c : {CBPoliceALaPose, CBJonctionAffichage, CBJonctionImpression, CBAvertir, CBBakAuto,
                         CBBakPlusieurs, CBBakAutreDossier})
        connect(c, &QCheckBox::toggled, this, [this] { ActualiserEtats(); });
    connect(GroupeRoulette, &QButtonGroup::idToggled, this, [this] { ActualiserEtats(); });
    connect(RBFormatWMF, &QRadioButton::toggled, this, [this] { ActualiserEtats(); });

    // The dialog's own choices, kept when a stored method is not one of them.
    const TOptionImpression& m = OptionsDefaut.Impression;
    Choisir(GroupeTexteVertical, m.MethodeTexteVertical);
    Choisir(GroupeBMP, m.MethodeBMP);
    Choisir(GroupeJPG, m.MethodeJPG);
    Choisir(GroupePNG, m.MethodePNG);
    Choisir(GroupeSVG, m.MethodeSVG);
    Choisir(GroupePNGTransparent, m.MethodePNGTransparent);
    Choisir(GroupeRoulette, OptionsDefaut.Souris.Roulette);
    Choisir(GroupeLimite, OptionsDefaut.Souris.LimiteAvertir);
    // WMF is the starting export choice, so the pair never starts empty; FormShow then checks the
    // stored one.
    RBFormatWMF->setChecked(true);

    auto* haut = new QHBoxLayout;
    haut->setSpacing(6);
    haut->addWidget(TV);
    haut->addWidget(PC, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnInitialiser);
    boutons->addStretch(1);
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnAide);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addLayout(haut, 1);
    l->addLayout(boutons);
}

// --- Showing ---

void TDlgOption::showEvent(QShowEvent* e)
{
    // Filled and centred at the program's show only: brought back from the
    // minimised state, the dialog stays where it was, with the user's
    // changes.
    if (!e->spontaneous()) {
        // FormShow runs before the base showEvent, so the controls hold the stored values when
        // they are first drawn.
        ExecuterGarde([this] { FormShow(); });
        if (const QScreen* ecran = screen()) {
            const QRect r = ecran->availableGeometry();
            // Puts the dialog's centre on the area's centre. For example, a 1920 x 1040 area at
            // 0,0 has centre (959, 519) and the 794 x 480 rect has centre (396, 239), so the
            // dialog moves to (563, 280).
            move(r.center() - rect().center());
        }
    }
    QDialog::showEvent(e);
}

void TDlgOption::SetCouleurs()
{
    // Copies Options.Couleur onto the panels in the caption order.
    for (int i = 0; i < 12; ++i)
        PanneauxCouleur[size_t(i)]->SetColor(Options.Couleur[i]);
}

void TDlgOption::AfficherDossiers()
{
    const TOptionDossier& d = OptionDossier;
    LabRepSch->setText(d.DV_RepSch);
    LabRepSym1->setText(d.DV_RepSym1);
    LabRepSym2->setText(d.DV_RepSym2);
    LabRepSym3->setText(d.DV_RepSym3);
    LabRepMod->setText(d.DV_RepMod);
    LabRepBlo->setText(d.DV_RepBlo);
    LabRepNet->setText(d.MK_RepNet);
    LabRepEmp1->setText(d.MK_RepEmp1);
    LabRepEmp2->setText(d.MK_RepEmp2);
    LabOstrune->setText(d.DV_Ostrune);
    LabRepBak->setText(d.DV_RepBak);
    ActualiserDossiers();
}

void TDlgOption::ActualiserDossiers()
{
    // Each folder label's tooltip shows its full path, which the clipped label may hide.
    for (const TDossierAffiche& d : FDossiers)
        d.Label->setToolTip(d.Label->text());
    int absents = 0;
    // Only these eleven labels count towards the missing total. The simulator and backup folders
    // go through BarrerLabelDossierAbsent too, but their results are not counted.
    for (QLabel* l : {LabRepSch, LabRepSym1, LabRepSym2, LabRepSym3, LabRepMod, LabRepBlo, LabRepNet, LabRepEmp1,
                      LabRepEmp2, LabIniLogiciel, LabIniFamille})
        if (BarrerLabelDossierAbsent(l))
            ++absents;
    BarrerLabelDossierAbsent(LabOstrune);
    BarrerLabelDossierAbsent(LabRepBak);
    AfficherNombreDossiersAbsents(LabNbAbsents, absents);
    // The "not installed" note shows whenever the simulator path is not an existing folder, an
    // empty path included.
    LabOstruneAbsent->setVisible(!QFileInfo(LabOstrune->text()).isDir());
}

void TDlgOption::ActualiserEtats()
{
    // Each dependent control is enabled exactly when its box or choice is on. This runs at the end
    // of FormShow and on every relevant toggle.
    const bool polices = CBPoliceALaPose->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(CBP1), static_cast<QWidget*>(CBP2), static_cast<QWidget*>(LabChamp1),
                       static_cast<QWidget*>(LabChamp2)})
        w->setEnabled(polices);
    SNJonctionAffichage->setEnabled(CBJonctionAffichage->isChecked());
    SNJonctionImpression->setEnabled(CBJonctionImpression->isChecked());
    CBFichierWMF->setEnabled(RBFormatWMF->isChecked());
    CBFichierEMF->setEnabled(RBFormatWMF->isChecked());
    // The zoom factor applies only to roulette choice 1.
    SNFacteurZoom->setEnabled(GroupeRoulette->checkedId() == 1);
    const bool avertir = CBAvertir->isChecked();
    for (QAbstractButton* b : GroupeLimite->buttons())
        b->setEnabled(avertir);
    CBFondRouge->setEnabled(avertir);
    SNBakMinutes->setEnabled(CBBakAuto->isChecked());
    CBBakConfirmer->setEnabled(CBBakAuto->isChecked());
    SNBakNbFichiers->setEnabled(CBBakPlusieurs->isChecked());
    LabRepBak->setEnabled(CBBakAutreDossier->isChecked());
    BtnRepBak->setEnabled(CBBakAutreDossier->isChecked());
}

void TDlgOption::FormShow()
{
    // InitEnCours marks the loading phase, so handlers such as CBIconeLangFR's can tell it from
    // user action; it is cleared at the end.
    InitEnCours = true;
    ChargerGlyphesBoutons(this);
    PC->AvecTreeView(TV);
    // Only stored indexes 1 to 8 select a page; any other value leaves the shown page as it is.
    if (IndexTabSheetActive >= 1 && IndexTabSheetActive <= 8)
        PC->SelectionnerTabSheet(IndexTabSheetActive);

    const TOption& o = Options;
    // "Préférences".
    CBConfirmerDelete->setChecked(o.ConfirmerDelete);
    CBPopupAction->setChecked(o.PopupAction);
    CBJuxtaposition->setChecked(o.Sym.Juxtaposition);
    CBDetectContour->setChecked(o.Sym.DetectContour);
    CBBrocheADroite->setChecked(o.Sym.BrocheADroite);
    CBModifierALaPose->setChecked(o.Sym.ModifierALaPose);
    CBBrocheAlim->setChecked(o.Sym.BrocheAlim);
    CBPoliceALaPose->setChecked(o.Sym.PoliceALaPose);
    SelectionnerPolice(CBP1, o.Sym.PoliceChamp1);
    SelectionnerPolice(CBP2, o.Sym.PoliceChamp2);
    EditEditeur->setText(o.Editeur);
    CBBlocIncNom->setChecked(o.BlocIncNom);
    // The currency lives in the folder options, not in Options.
    EditDevise->setText(OptionDossier.Devise);

    // "Dossiers".
    LabIniLogiciel->setText(DossierFichiersIni(2));
    LabIniFamille->setText(DossierFichiersIni(0));
    AfficherDossiers();

    // "Couleurs".
    SetCouleurs();

    // "Affichage".
    CBHint->setChecked(o.Hint);
    CBBtnSurgissant->setChecked(o.BtnSurgissant);
    CBMarge->setChecked(o.Marge);
    CBIgnorerD->setChecked(o.IgnorerD);
    CBCarreBr->setChecked(o.CarreBr);
    CBGrilleZo->setChecked(o.Grille_Zo);
    CBLabAncrage->setChecked(o.LabAncrage);
    CBJonctionAffichage->setChecked(o.Jonction.Affichage.Multiplier);
    SNJonctionAffichage->SetValeurR(o.Jonction.Affichage.Coef);
    HintDefaut(SNJonctionAffichage, OptionsDefaut.Jonction.Affichage.Coef);
    CBHintSymbole->setChecked(o.HintSymbole);
    CBIconeLangFR->setChecked(o.IconeLang_FR);
    CBApercuFeuille->setChecked(o.ApercuHint.Feuille.Visible);
    SNApercuFeuille->SetValeurI(o.ApercuHint.Feuille.Taille);
    CBApercuSymbole->setChecked(o.ApercuHint.Symbole.Visible);
    SNApercuSymbole->SetValeurI(o.ApercuHint.Symbole.Taille);

    // "Ouverture".
    CBZoom->setCurrentIndex(o.Demarre.Zoom >= 0 && o.Demarre.Zoom < CBZoom->count() ? o.Demarre.Zoom : -1);
    CBAccro->setCurrentIndex(o.Demarre.Accro >= 0 && o.Demarre.Accro < CBAccro->count() ? o.Demarre.Accro : -1);
    CBRegle->setChecked(o.Regle);
    CBVerifierAssociation->setChecked(o.Demarre.VerifierAssociation);
    CBApercuMDI->setChecked(o.AfficherApercuMDI);

    // "Symbole".
    for (int n = 1; n <= 11; ++n) {
        GrilleBoutons->SetCells(1, n, o.Btn[n].Fichier);
        GrilleBoutons->SetCells(2, n, o.Btn[n].Abr);
        GrilleBoutons->SetCells(3, n, o.Btn[n].Hint);
    }

    // "Menu Edition".
    CBEditionConfirmer->setChecked(o.Edition.Confirmer);
    SNEpaisseur->SetValeurR(o.Edition.Epaisseur);
    HintDefaut(SNEpaisseur, OptionsDefaut.Edition.Epaisseur);
    // ModeCouleur 0 ticks the first box, 1 the second, and any other value neither; OK writes 2
    // when both are clear.
    CBNoirBlanc->setChecked(o.Edition.ModeCouleur == 0);
    CBNiveauGris->setChecked(o.Edition.ModeCouleur == 1);
    CBCarreBroches->setChecked(o.Edition.CarreBroches);
    (o.Export_FormatWMF ? RBFormatWMF : RBFormatBMP)->setChecked(true);
    CBFichierWMF->setChecked(o.Export_FichierWMF);
    CBFichierEMF->setChecked(o.Export_FichierEMF);

    // "Impression".
    Choisir(GroupeTexteVertical, o.Impression.MethodeTexteVertical);
    Choisir(GroupeBMP, o.Impression.MethodeBMP);
    Choisir(GroupeJPG, o.Impression.MethodeJPG);
    Choisir(GroupePNG, o.Impression.MethodePNG);
    Choisir(GroupeSVG, o.Impression.MethodeSVG);
    Choisir(GroupePNGTransparent, o.Impression.MethodePNGTransparent);
    CBJonctionImpression->setChecked(o.Jonction.Impression.Multiplier);
    SNJonctionImpression->SetValeurR(o.Jonction.Impression.Coef);
    HintDefaut(SNJonctionImpression, OptionsDefaut.Jonction.Impression.Coef);

    // "Souris".
    Choisir(GroupeRoulette, o.Souris.Roulette);
    SNFacteurZoom->SetValeurR(o.Souris.FacteurZoom);
    HintDefaut(SNFacteurZoom, OptionsDefaut.Souris.FacteurZoom);
    CBZoomSurCurseur->setChecked(o.Souris.ZoomSurCurseur);
    CBProportions->setChecked(o.Souris.Proportions);
    CBAvertir->setChecked(o.Souris.Avertir);
    Choisir(GroupeLimite, o.Souris.LimiteAvertir);
    CBFondRouge->setChecked(o.Souris.FondRouge);
    CBResterAffiche->setChecked(o.Souris.ResterAffiche);
    CBClicDeplacer->setChecked(o.Souris.ClicDeplacer);
    CBDoubleClicModifier->setChecked(o.Souris.DoubleClicModifier);

    // "Sauvegarde".
    CBBakAuto->setChecked(o.Bak.Auto);
    SNBakMinutes->SetValeurI(o.Bak.Minutes);
    HintDefaut(SNBakMinutes, OptionsDefaut.Bak.Minutes);
    CBBakConfirmer->setChecked(o.Bak.Confirmer);
    CBBakPlusieurs->setChecked(o.Bak.Plusieurs);
    SNBakNbFichiers->SetValeurI(o.Bak.NbFichiers);
    HintDefaut(SNBakNbFichiers, OptionsDefaut.Bak.NbFichiers);
    CBBakAutreDossier->setChecked(o.Bak.AutreDossier);
    CBBakCopieJour->setChecked(o.Bak.CopieJour);
    SNNbNiveauAnnulation->SetValeurI(o.Bak.NbNiveauAnnulation);
    HintDefaut(SNNbNiveauAnnulation, OptionsDefaut.Bak.NbNiveauAnnulation);
    // Kept so that OK can tell whether the undo depth changed.
    OldNbNiveauAnnulation = o.Bak.NbNiveauAnnulation;

    // Sets the enabled states from the loaded values in one pass, whether or not the toggle
    // handlers ran.
    ActualiserEtats();
    InitEnCours = false;
}

// --- Handlers ---

void TDlgOption::ChoisirDossier(QLabel* label)
{
    // The row's warning flag; it stays false for a label missing from FDossiers.
    bool avertir = false;
    for (const TDossierAffiche& d : FDossiers)
        if (d.Label == label)
            avertir = d.Avertir;
    TModalResult resultat = mrNone;
    // The current text is the starting folder, and whatever SelectionnerDir returns replaces it;
    // the result code is not read here.
    label->setText(SelectionnerDir(this, label->text(), QString(), resultat, avertir));
    ActualiserDossiers();
}

void TDlgOption::ChoisirEditeur()
{
    // The chooser opens in the folder of the current editor path.
    const QString dossier = ExtraireDossier(EditEditeur->text());
    // Programs carry no extension here: every file is offered.
    const QString filtre = QStringLiteral("Editeur de texte (*)");
    const QString fichier = ServiceChoisisseurEditeur().Appeler(this, dossier, filtre);
    // An empty answer leaves the current path in place.
    if (!fichier.isEmpty())
        EditEditeur->setText(fichier);
}

void TDlgOption::ChoisirSymboleBouton(int n)
{
    // Dlg100 may return null, and n outside 1 to 11 has no grid row; both cases do nothing.
    IDlg100* dlg = Dlg100();
    if (!dlg || n < 1 || n > 11)
        return;
    // Sets up the symbol dialog for choosing a button's symbol, not for placing one, and tells it
    // which button it serves.
    dlg->SetOption(IDlg100::TOptionDlg100{.PlacerSymbole = false, .UseD2D3 = false});
    dlg->SetIndiceBouton(n);
    dlg->SetCaption(1);
    if (dlg->ShowModal() != mrOk)
        return;
    // The file cell joins folder and file with a backslash, and the hint cell gets the bare file
    // name.
    GrilleBoutons->SetCells(1, n, dlg->DossierSymbole() + u'\\' + dlg->FichierSymbole());
    GrilleBoutons->SetCells(2, n, dlg->Abreviation());
    GrilleBoutons->SetCells(3, n, dlg->FichierSymbole());
}

void TDlgOption::AssocierExtension()
{
    const QString programme = FichierProgramme();
    QString raison;
    // raison receives the failure cause, which is appended to the warning only when it is not
    // empty.
    if (EcrireAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"), programme,
                          QStringLiteral("Schéma Dravolin"), &raison))
        AfficherMessageDlg(QStringLiteral("Association réalisée: \r\rExtension: .DV5\r")
                               + QStringLiteral("Programme associé") + QStringLiteral(": ") + programme,
                           mtInformation, mbOK, 0);
    else
        AfficherMessageDlg(QStringLiteral("Impossible de réaliser l'association suivante: \r\rExtension: .DV5\r")
                               + QStringLiteral("Programme à associer") + QStringLiteral(": ") + programme
                               + (raison.isEmpty() ? QString() : QStringLiteral("\r\r") + raison),
                           mtWarning, mbOK, 0);
}

void TDlgOption::OK()
{
    // The checks stop at the first invalid entry, before any option changes, and the dialog stays
    // open. The backup entries are checked only while their boxes are ticked.
    if (!SNEpaisseur->ValeurValide(true))
        return;
    if (CBBakAuto->isChecked() && !SNBakMinutes->ValeurValide(true))
        return;
    if (CBBakPlusieurs->isChecked() && !SNBakNbFichiers->ValeurValide(true))
        return;
    if (!SNNbNiveauAnnulation->ValeurValide(true))
        return;

    // From here on, Options and OptionDossier are changed in place.
    TOption& o = Options;
    o.ConfirmerDelete = CBConfirmerDelete->isChecked();
    o.PopupAction = CBPopupAction->isChecked();
    o.Sym.Juxtaposition = CBJuxtaposition->isChecked();
    o.Sym.DetectContour = CBDetectContour->isChecked();
    o.Sym.BrocheADroite = CBBrocheADroite->isChecked();
    o.Sym.ModifierALaPose = CBModifierALaPose->isChecked();
    o.Sym.BrocheAlim = CBBrocheAlim->isChecked();
    o.Sym.PoliceALaPose = CBPoliceALaPose->isChecked();
    // Font names are updated only while the feature is on; otherwise the stored names stay. A
    // combo with no selection falls back to a fixed name.
    if (o.Sym.PoliceALaPose) {
        o.Sym.PoliceChamp1 = CBP1->currentIndex() >= 0 ? CBP1->currentText() : QStringLiteral("Arial ferolane indice");
        o.Sym.PoliceChamp2 = CBP2->currentIndex() >= 0 ? CBP2->currentText() : QStringLiteral("Arial ferolane");
    }
    o.Editeur = EditEditeur->text();
    o.BlocIncNom = CBBlocIncNom->isChecked();
    OptionDossier.Devise = EditDevise->text();

    TOptionDossier& d = OptionDossier;
    d.DV_RepSch = LabRepSch->text();
    d.DV_RepSym1 = LabRepSym1->text();
    d.DV_RepSym2 = LabRepSym2->text();
    d.DV_RepSym3 = LabRepSym3->text();
    d.DV_RepMod = LabRepMod->text();
    d.DV_RepBlo = LabRepBlo->text();
    d.MK_RepNet = LabRepNet->text();
    d.MK_RepEmp1 = LabRepEmp1->text();
    d.MK_RepEmp2 = LabRepEmp2->text();
    d.DV_Ostrune = LabOstrune->text();
    d.DV_RepBak = LabRepBak->text();

    for (int i = 0; i < 12; ++i)
        o.Couleur[i] = PanneauxCouleur[size_t(i)]->Color();

    o.Hint = CBHint->isChecked();
    o.BtnSurgissant = CBBtnSurgissant->isChecked();
    o.Marge = CBMarge->isChecked();
    o.IgnorerD = CBIgnorerD->isChecked();
    o.CarreBr = CBCarreBr->isChecked();
    o.Grille_Zo = CBGrilleZo->isChecked();
    o.LabAncrage = CBLabAncrage->isChecked();
    o.Jonction.Affichage.Multiplier = CBJonctionAffichage->isChecked();
    o.Jonction.Affichage.Coef = SNJonctionAffichage->ValeurR();
    o.HintSymbole = CBHintSymbole->isChecked();
    o.IconeLang_FR = CBIconeLangFR->isChecked();
    o.ApercuHint.Feuille.Visible = CBApercuFeuille->isChecked();
    o.ApercuHint.Feuille.Taille = SNApercuFeuille->ValeurI();
    o.ApercuHint.Symbole.Visible = CBApercuSymbole->isChecked();
    o.ApercuHint.Symbole.Taille = SNApercuSymbole->ValeurI();

    // A list without a choice (a stored index out of range) keeps the value.
    if (CBZoom->currentIndex() >= 0)
        o.Demarre.Zoom = CBZoom->currentIndex();
    if (CBAccro->currentIndex() >= 0)
        o.Demarre.Accro = CBAccro->currentIndex();
    o.Regle = CBRegle->isChecked();
    o.Demarre.VerifierAssociation = CBVerifierAssociation->isChecked();
    o.AfficherApercuMDI = CBApercuMDI->isChecked();

    for (int n = 1; n <= 11; ++n) {
        o.Btn[n].Fichier = GrilleBoutons->Cells(1, n);
        o.Btn[n].Abr = GrilleBoutons->Cells(2, n);
        o.Btn[n].Hint = GrilleBoutons->Cells(3, n);
    }

    o.Edition.Confirmer = CBEditionConfirmer->isChecked();
    o.Edition.Epaisseur = SNEpaisseur->ValeurR();
    // 2 means neither box is ticked. The boxes exclude each other, so at most one of the next two
    // assignments applies.
    o.Edition.ModeCouleur = 2;
    if (CBNoirBlanc->isChecked())
        o.Edition.ModeCouleur = 0;
    if (CBNiveauGris->isChecked())
        o.Edition.ModeCouleur = 1;
    o.Edition.CarreBroches = CBCarreBroches->isChecked();
    o.Export_FormatWMF = RBFormatWMF->isChecked();
    o.Export_FichierWMF = CBFichierWMF->isChecked();
    o.Export_FichierEMF = CBFichierEMF->isChecked();

    TOptionImpression& m = o.Impression;
    // Choix keeps the stored method for a group with no checked button.
    m.MethodeTexteVertical = Choix(GroupeTexteVertical, m.MethodeTexteVertical);
    m.MethodeBMP = Choix(GroupeBMP, m.MethodeBMP);
    m.MethodeJPG = Choix(GroupeJPG, m.MethodeJPG);
    m.MethodePNG = Choix(GroupePNG, m.MethodePNG);
    m.MethodeSVG = Choix(GroupeSVG, m.MethodeSVG);
    m.MethodePNGTransparent = Choix(GroupePNGTransparent, m.MethodePNGTransparent);
    o.Jonction.Impression.Multiplier = CBJonctionImpression->isChecked();
    o.Jonction.Impression.Coef = SNJonctionImpression->ValeurR();

    o.Souris.Roulette = Choix(GroupeRoulette, o.Souris.Roulette);
    o.Souris.FacteurZoom = SNFacteurZoom->ValeurR();
    o.Souris.ZoomSurCurseur = CBZoomSurCurseur->isChecked();
    o.Souris.Proportions = CBProportions->isChecked();
    o.Souris.Avertir = CBAvertir->isChecked();
    o.Souris.LimiteAvertir = Choix(GroupeLimite, o.Souris.LimiteAvertir);
    o.Souris.FondRouge = CBFondRouge->isChecked();
    o.Souris.ResterAffiche = CBResterAffiche->isChecked();
    o.Souris.ClicDeplacer = CBClicDeplacer->isChecked();
    o.Souris.DoubleClicModifier = CBDoubleClicModifier->isChecked();

    o.Bak.Auto = CBBakAuto->isChecked();
    // Minutes and file count are stored even while their boxes are off, in which case their
    // entries were not checked.
    o.Bak.Minutes = SNBakMinutes->ValeurI();
    o.Bak.Confirmer = CBBakConfirmer->isChecked();
    o.Bak.Plusieurs = CBBakPlusieurs->isChecked();
    o.Bak.NbFichiers = SNBakNbFichiers->ValeurI();
    o.Bak.AutreDossier = CBBakAutreDossier->isChecked();
    o.Bak.CopieJour = CBBakCopieJour->isChecked();
    o.Bak.NbNiveauAnnulation = SNNbNiveauAnnulation->ValeurI();

    // The options stay in force for this session even when a file cannot be
    // written; the user is told which.
    try {
        SauverOptions();
        SauverOptionDossier();
    } catch (const EDravolin& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
    }
    // Compared with the value FormShow loaded, so only a real change of undo depth produces the
    // message.
    if (o.Bak.NbNiveauAnnulation != OldNbNiveauAnnulation)
        MessageNbNiveauAnnulation();
    // The dialog closes as accepted even when a save failed and its error was shown.
    accept();
}

void TDlgOption::Initialiser()
{
    // Any answer but Oui leaves every option untouched.
    if (AfficherMessageDlg(QStringLiteral("Initialiser TOUTES les options de ce logiciel ?"), mtConfirmation, mbYesNo,
                           0)
        != mrYes)
        return;
    // Only this program's own options file is started afresh, and replaced in
    // one write rather than deleted first. The family file is shared with the
    // family's other programs and holds the e-mail settings: only this
    // program's folders are reset and written back into it.
    InitOptions(Options);
    InitOptionDossier(OptionDossier, TSoft::DV);
    try {
        SauverOptionsNeuves();
        SauverOptionDossier();
    } catch (const EDravolin& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
    }
    // Reloads every control from the reset options; the dialog stays open.
    FormShow();
    // When MDI returns a window, its file menu and last-folder state are set up again from the
    // reset options.
    if (IMDI* mdi = MDI()) {
        mdi->InitMenuFichier();
        mdi->InitDernierDossier();
    }
}
