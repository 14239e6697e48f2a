/*
 * Edits one placed symbol, S, of the document Sch: its four fields and their fonts, pin display
 * and pin fonts, gate, simulation parameter values, designator, price, colour, maker references,
 * external links and SVG image size. The constructor builds eight tabbed pages, navigated from the
 * tree TV, and wires every control to a handler. FormShow fills the controls from S each time the
 * program shows the dialog. OKClick checks all inputs before it changes anything, then takes an
 * undo snapshot through Child, writes the controls back into S and marks the file as modified. The
 * pin dialog, the attribute copy, the symbol save and the external editor round trip (BtnXS0Click,
 * then BtnXS1Click) act at once, and they raise RafraichirChild when other symbols or the pins
 * have changed.
 */
#include "dialogs/dlg109.h"

#include "dialogs/childdialogue.h"
#include "dialogs/dlg120.h"
#include "dialogs/dlg130.h"
#include "dialogs/dlg159.h"
#include "dialogs/exportxls.h"
#include "dialogs/fichierlie.h"
#include "dialogs/formedialogue.h"
#include "dialogs/saisiepolice.h"
#include "editor/sauvegarde.h"
#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/raisonsysteme.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/policeui.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/textesui.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/broche.h"
#include "schematic/ecritureschema.h"
#include "schematic/ostrune.h"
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
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace {

// Window title prefix. FormShow appends field 1's text to it, and the result becomes FOperation,
// the label of OK's undo snapshot.
const QString Caption109 = QStringLiteral("Modifier un symbole");
// The font face that InsererSymbole switches an edit to before it appends one of the three special
// characters.
const QString PoliceSymbole = QStringLiteral("Arial ferolane");
// Base caption of CB_Emp. FormShow rebuilds the caption from this constant each time, so the file
// name is never appended twice.
const QString CaptionCB_Emp = QStringLiteral("Affecter la même empreinte aux symboles identiques");
/// Which field an edit shows (1 to 4); the other edits have none.
constexpr char ProprieteTag[] = "Tag";
// Line break used inside the message boxes' texts.
const QChar CR(u'\r');

// A bare line edit named for lookup. The four field edits also get a Tag after they are created.
QLineEdit* Saisie(const QString& nom)
{
    auto* e = new QLineEdit;
    e->setObjectName(nom);
    return e;
}

TSaisiePolice* SaisiePolice(const QString& nom)
{
    auto* s = new TSaisiePolice;
    s->setObjectName(nom);
    return s;
}

// An integer size input in mm, limited to 1..100000, for the SVG width and height.
TSaisieNombre* SaisieTaille(const QString& nom, const QString& texte)
{
    auto* s = new TSaisieNombre;
    s->setObjectName(nom);
    s->SetMode(mLongint);
    s->SetMin(1);
    s->SetMax(100000);
    s->SetVInc(1);
    s->SetTexte1(texte);
    s->SetTexte2(QStringLiteral("mm"));
    s->SetSizeText(60);
    return s;
}

// A tool button with a text glyph and an optional tooltip, used for the +/- buttons, the special
// characters and the XLS export.
QToolButton* BoutonOutil(const QString& nom, const QString& texte, const QString& bulle = QString())
{
    auto* b = new QToolButton;
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(bulle);
    return b;
}

// Makes a label's font bold and returns the same label, so it can wrap Etiquette inline.
QLabel* Gras(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// The symbol editor is looked for as a file in the program's own folder. BtnXS0Click reports when
// it is not there.
QString TDlg109::ProgrammeEditeurSymbole()
{
    return DossierProgramme() + QStringLiteral("brazimonte");
}

// Creates an empty page and adds it to JPP as a tab, so the tab order is the order of the calls
// below.
QWidget* TDlg109::Page(const QString& nom, const QString& titre)
{
    auto* p = new QWidget;
    p->setObjectName(nom);
    JPP->addTab(p, titre);
    return p;
}

// Builds every page with its layouts and connections. S, Sch and Child are not read here, so the
// caller can set them after construction and before the dialog is shown.
TDlg109::TDlg109(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg109"));
    setWindowTitle(Caption109);
    QFont fonte = font();
    fonte.setPixelSize(11);
    setFont(fonte);

    TV = new QTreeWidget;
    TV->setObjectName(QStringLiteral("TV"));
    TV->setFixedWidth(150);
    JPP = new VIzoZuviVorivod;
    JPP->setObjectName(QStringLiteral("JPP"));
    TSChamp = Page(QStringLiteral("TSChamp"), QStringLiteral("Champ"));
    TSBroche = Page(QStringLiteral("TSBroche"), QStringLiteral("Broche"));
    TSOstrune = Page(QStringLiteral("TSOstrune"), QStringLiteral("Ostrune"));
    TSAutre = Page(QStringLiteral("TSAutre"), QStringLiteral("Autre"));
    TSLien = Page(QStringLiteral("TSLien"), QStringLiteral("Lien externe"));
    TSAvance = Page(QStringLiteral("TSAvance"), QStringLiteral("Avancé"));
    TSSVG = Page(QStringLiteral("TSSVG"), QStringLiteral("Image SVG"));
    TSPreference = Page(QStringLiteral("TSPreference"), QStringLiteral("Préférence"));

    // "Champ".
    {
        const QString titres[] = {QString(), QStringLiteral("Nom"), QStringLiteral("Valeur"),
                                  QStringLiteral("Empreinte"), QStringLiteral("Empreinte CMS")};
        auto* g = new QGridLayout;
        g->setVerticalSpacing(3);
        // Field i takes grid rows (i-1)*2 and (i-1)*2+1: the label, edit and Visible box on the
        // first row, and its font input across the second. Field 3, for example, uses rows 4 and
        // 5. Index 0 of the arrays stays unused.
        for (int i = 1; i <= 4; ++i) {
            LabChamp[i] = Etiquette(QStringLiteral("Label%1").arg(i), titres[i]);
            Edit[i] = Saisie(QStringLiteral("Edit%1").arg(i));
            // The Tag lets InsererSymbole find the font input of the edit that has focus. Edits
            // without a Tag read back 0 and are skipped there.
            Edit[i]->setProperty(ProprieteTag, i);
            CB_3[i] = Bouton<QCheckBox>(QStringLiteral("CB%1_3").arg(i), QStringLiteral("Visible"));
            SP[i] = SaisiePolice(QStringLiteral("SP%1").arg(i));
            const int l = (i - 1) * 2;
            g->addWidget(LabChamp[i], l, 0);
            g->addWidget(Edit[i], l, 1);
            g->addWidget(CB_3[i], l, 2);
            g->addWidget(SP[i], l + 1, 1, 1, 2);
        }
        Btnc1a = BoutonOutil(QStringLiteral("Btnc1a"), QStringLiteral("+"));
        Btnc1b = BoutonOutil(QStringLiteral("Btnc1b"), QStringLiteral("-"));
        BitBtn5 = Bouton<QPushButton>(QStringLiteral("BitBtn5"), QStringLiteral("Choisir une empreinte"));
        BitBtn6 = Bouton<QPushButton>(QStringLiteral("BitBtn6"), QStringLiteral("Choisir une empreinte"));
        BitBtn7 = Bouton<QPushButton>(QStringLiteral("BitBtn7"), QStringLiteral("Coller"));
        BitBtn8 = Bouton<QPushButton>(QStringLiteral("BitBtn8"), QStringLiteral("Coller"));
        BitBtn7->setToolTip(QStringLiteral("Coller le texte du presse-papiers"));
        BitBtn8->setToolTip(BitBtn7->toolTip());
        auto* plusMoins = new QHBoxLayout;
        plusMoins->setSpacing(2);
        plusMoins->addWidget(Btnc1a);
        plusMoins->addWidget(Btnc1b);
        plusMoins->addStretch(1);
        // The +/- buttons sit beside field 1 (row 0, column 3). The footprint choose and paste
        // buttons sit beside fields 3 and 4 (rows 4 and 6).
        g->addLayout(plusMoins, 0, 3);
        for (int i = 3; i <= 4; ++i) {
            auto* b = new QHBoxLayout;
            b->setSpacing(2);
            b->addWidget(i == 3 ? BitBtn5 : BitBtn6);
            b->addWidget(i == 3 ? BitBtn7 : BitBtn8);
            g->addLayout(b, (i - 1) * 2, 3);
        }
        g->setColumnStretch(1, 1);
        CB_align = Bouton<QCheckBox>(QStringLiteral("CB_align"), QStringLiteral("Aligner les champs sous le champ 1"));
        CB_Emp = Bouton<QCheckBox>(QStringLiteral("CB_Emp"), CaptionCB_Emp);
        SB_ohm = BoutonOutil(QStringLiteral("SB_ohm"), QStringLiteral("\u03A9"), QStringLiteral("Ohm"));
        SB_Sigma = BoutonOutil(QStringLiteral("SB_Sigma"), QStringLiteral("\u03A3"), QStringLiteral("Sigma"));
        SB_Phi = BoutonOutil(QStringLiteral("SB_Phi"), QStringLiteral("\u03A6"), QStringLiteral("Phi"));
        auto* speciaux = new QHBoxLayout;
        speciaux->addWidget(Etiquette(QStringLiteral("LabSpeciaux"), QStringLiteral("Caractères spéciaux:")));
        speciaux->addWidget(SB_ohm);
        speciaux->addWidget(SB_Sigma);
        speciaux->addWidget(SB_Phi);
        speciaux->addStretch(1);
        LabI1 = Etiquette(QStringLiteral("LabI1"), QString());
        LabI2 = Etiquette(QStringLiteral("LabI2"), QString());
        LabI3 = Etiquette(QStringLiteral("LabI3"), QString());
        LabI4 = Etiquette(QStringLiteral("LabI4"), QString());
        LabI5 = Etiquette(QStringLiteral("LabI5"), QString());
        auto* info = new QGridLayout;
        const QString noms[] = {QStringLiteral("Dossier:"), QStringLiteral("Fichier:"), QStringLiteral("Technologie:"),
                                QString(), QStringLiteral("Version:")};
        QLabel* labels[] = {LabI1, LabI2, LabI3, LabI4, LabI5};
        // The info grid pairs a caption with LabI1..LabI5, which FormShow fills with folder, file,
        // technology, special text and library version. The fourth caption is empty.
        for (int i = 0; i < 5; ++i) {
            info->addWidget(Etiquette(QStringLiteral("LabInfo%1").arg(i + 1), noms[i]), i, 0);
            info->addWidget(labels[i], i, 1);
        }
        info->setColumnStretch(1, 1);
        auto* l = new QVBoxLayout(TSChamp);
        l->addLayout(g);
        l->addWidget(CB_align);
        l->addWidget(CB_Emp);
        l->addLayout(speciaux);
        l->addLayout(info);
        l->addStretch(1);
    }

    // "Broche".
    {
        CB1 = Bouton<QCheckBox>(QStringLiteral("CB1"), QStringLiteral("Afficher les numéros"));
        CB2 = Bouton<QCheckBox>(QStringLiteral("CB2"), QStringLiteral("Afficher les noms"));
        CB3 = Bouton<QCheckBox>(QStringLiteral("CB3"), QStringLiteral("Afficher les broches d'alimentation"));
        Label7 = Etiquette(QStringLiteral("Label7"), QStringLiteral("Porte utilisée:"));
        CoB1 = new QComboBox;
        CoB1->setObjectName(QStringLiteral("CoB1"));
        CB4 = Bouton<QCheckBox>(QStringLiteral("CB4"), QStringLiteral("Positionner les noms en face des broches"));
        CB5 = Bouton<QCheckBox>(QStringLiteral("CB5"), QStringLiteral("Positionner les numéros au milieu des broches"));
        CB6 = Bouton<QCheckBox>(QStringLiteral("CB6"),
                                QStringLiteral("Forcer l'orientation de la police ( = Orientation broche )"));
        Button5 = Bouton<QPushButton>(QStringLiteral("Button5"), QStringLiteral("Numéro && Nom..."));
        LabBr = Gras(Etiquette(QStringLiteral("LabBr"), QString()));
        Label20 = Etiquette(QStringLiteral("Label20"), QStringLiteral("Police de la broche sélectionnée"));
        LabNom = Etiquette(QStringLiteral("LabNom"), QStringLiteral("Nom"));
        SPNom = SaisiePolice(QStringLiteral("SPNom"));
        CBNom = Bouton<QCheckBox>(QStringLiteral("CBNom"), QStringLiteral("Symbole"));
        LabNum = Etiquette(QStringLiteral("LabNum"), QStringLiteral("Numéro"));
        SPNum = SaisiePolice(QStringLiteral("SPNum"));
        CBNum = Bouton<QCheckBox>(QStringLiteral("CBNum"), QStringLiteral("Symbole"));
        auto* porte = new QHBoxLayout;
        porte->addWidget(Label7);
        porte->addWidget(CoB1, 1);
        auto* polices = new QGridLayout;
        polices->addWidget(LabNom, 0, 0);
        polices->addWidget(SPNom, 0, 1);
        polices->addWidget(CBNom, 0, 2);
        polices->addWidget(LabNum, 1, 0);
        polices->addWidget(SPNum, 1, 1);
        polices->addWidget(CBNum, 1, 2);
        polices->setColumnStretch(1, 1);
        auto* l = new QVBoxLayout(TSBroche);
        for (QWidget* w : std::initializer_list<QWidget*>{CB1, CB2, CB3})
            l->addWidget(w);
        l->addLayout(porte);
        for (QWidget* w : std::initializer_list<QWidget*>{CB4, CB5, CB6})
            l->addWidget(w);
        auto* b5 = new QHBoxLayout;
        b5->addWidget(Button5);
        b5->addStretch(1);
        l->addLayout(b5);
        l->addSpacing(8);
        l->addWidget(LabBr);
        l->addWidget(Label20);
        l->addLayout(polices);
        l->addStretch(1);
    }

    // "Ostrune".
    {
        CAOGrid = new TCAOGrid;
        CAOGrid->setObjectName(QStringLiteral("CAOGrid"));
        Label18 = Gras(Etiquette(QStringLiteral("Label18"), QString()));
        Label11 = Etiquette(QStringLiteral("Label11"), QString());
        SBXLS = BoutonOutil(QStringLiteral("SBXLS"), QStringLiteral("Sauver ( XLS )"));
        auto* bas = new QHBoxLayout;
        bas->addStretch(1);
        bas->addWidget(SBXLS);
        auto* l = new QVBoxLayout(TSOstrune);
        l->addWidget(Label18);
        l->addWidget(Label11);
        l->addWidget(CAOGrid, 1);
        l->addLayout(bas);
    }

    // "Autre".
    {
        Edit101 = Saisie(QStringLiteral("Edit101"));
        Edit104 = Saisie(QStringLiteral("Edit104"));
        SN1 = new TSaisieNombre;
        SN1->setObjectName(QStringLiteral("SN1"));
        SN1->SetMode(mReal);
        SN1->SetNbDecimale(2);
        SN1->SetMin(0);
        SN1->SetMax(2000000);
        SN1->SetVInc(1);
        SN1->SetTexte1(QStringLiteral("Prix"));
        SN1->SetSizeText(90);
        CBc = Bouton<QCheckBox>(QStringLiteral("CBc"), QStringLiteral("Modifier la couleur du symbole"));
        ColorPanel2 = new TColorPanel;
        ColorPanel2->setObjectName(QStringLiteral("ColorPanel2"));
        ColorPanel2->setEnabled(false);
        Edit105 = Saisie(QStringLiteral("Edit105"));
        Edit106 = Saisie(QStringLiteral("Edit106"));
        Edit107 = Saisie(QStringLiteral("Edit107"));
        auto* g = new QGridLayout;
        g->addWidget(Etiquette(QStringLiteral("Label101"), QStringLiteral("Abréviation")), 0, 0);
        g->addWidget(Edit101, 0, 1);
        g->addWidget(Etiquette(QStringLiteral("Label104"), QStringLiteral("Commentaire")), 1, 0);
        g->addWidget(Edit104, 1, 1);
        g->addWidget(SN1, 2, 0, 1, 2);
        auto* couleur = new QHBoxLayout;
        couleur->addWidget(CBc);
        couleur->addWidget(ColorPanel2);
        couleur->addStretch(1);
        g->addLayout(couleur, 3, 0, 1, 2);
        g->addWidget(Gras(Etiquette(QStringLiteral("LabConstr"), QStringLiteral("Référence constructeur"))), 4, 0, 1,
                     2);
        g->addWidget(Etiquette(QStringLiteral("Label105"), QStringLiteral("Constructeur")), 5, 0);
        g->addWidget(Edit105, 5, 1);
        g->addWidget(Etiquette(QStringLiteral("Label106"), QStringLiteral("Référence 1")), 6, 0);
        g->addWidget(Edit106, 6, 1);
        g->addWidget(Etiquette(QStringLiteral("Label107"), QStringLiteral("Référence 2")), 7, 0);
        g->addWidget(Edit107, 7, 1);
        g->setColumnStretch(1, 1);
        g->setRowStretch(8, 1);
        TSAutre->setLayout(g);
    }

    // "Lien externe".
    {
        Edit110 = Saisie(QStringLiteral("Edit110"));
        Edit111 = Saisie(QStringLiteral("Edit111"));
        BtnLien110 = Bouton<QPushButton>(QStringLiteral("BtnLien110"), QStringLiteral("Lien"));
        BtnLien111 = Bouton<QPushButton>(QStringLiteral("BtnLien111"), QStringLiteral("Lien"));
        Edit112 = Saisie(QStringLiteral("Edit112"));
        Edit113 = Saisie(QStringLiteral("Edit113"));
        Btn112 = Bouton<QPushButton>(QStringLiteral("Btn112"), QString());
        Btn113 = Bouton<QPushButton>(QStringLiteral("Btn113"), QString());
        Btn112Open = Bouton<QPushButton>(QStringLiteral("Btn112Open"), QStringLiteral("Parcourir..."));
        Btn113Open = Bouton<QPushButton>(QStringLiteral("Btn113Open"), QStringLiteral("Parcourir..."));
        auto* g = new QGridLayout(TSLien);
        g->addWidget(Gras(Etiquette(QStringLiteral("LabInternet"), QStringLiteral("Liens Internet"))), 0, 0, 1, 2);
        g->addWidget(Edit110, 1, 0, 1, 2);
        g->addWidget(BtnLien110, 2, 0, 1, 2);
        g->addWidget(Edit111, 3, 0, 1, 2);
        g->addWidget(BtnLien111, 4, 0, 1, 2);
        g->addWidget(Gras(Etiquette(QStringLiteral("LabFichiers"), QStringLiteral("Fichiers"))), 5, 0, 1, 2);
        g->addWidget(Edit112, 6, 0);
        g->addWidget(Btn112Open, 6, 1);
        g->addWidget(Btn112, 7, 0, 1, 2);
        g->addWidget(Edit113, 8, 0);
        g->addWidget(Btn113Open, 8, 1);
        g->addWidget(Btn113, 9, 0, 1, 2);
        g->setColumnStretch(0, 1);
        g->setRowStretch(10, 1);
    }

    // "Avancé".
    {
        BtnXS0 = Bouton<QPushButton>(QStringLiteral("BtnXS0"), QStringLiteral("1 - Exécuter Brazimonte"));
        BtnXS1 = Bouton<QPushButton>(QStringLiteral("BtnXS1"), QStringLiteral("2 - Accepter les modifications"));
        // Accepting the editor's changes stays disabled until BtnXS0Click has written the
        // temporary file and started the editor.
        BtnXS1->setEnabled(false);
        CBA2 = Bouton<QCheckBox>(QStringLiteral("CBA2"), QStringLiteral("Nom de la broche"));
        CBA3 = Bouton<QCheckBox>(QStringLiteral("CBA3"), QStringLiteral("De même orientation"));
        CBA4 = Bouton<QCheckBox>(QStringLiteral("CBA4"), QStringLiteral("De même taille"));
        // The orientation and size filters only narrow the CBA2 choice, so they start disabled and
        // follow CBA2's state through the toggle connection below.
        CBA3->setEnabled(false);
        CBA4->setEnabled(false);
        BitBtn4 = Bouton<QPushButton>(QStringLiteral("BitBtn4"), QStringLiteral("Sauver le symbole"));
        BitBtn9 = Bouton<QPushButton>(QStringLiteral("BitBtn9"), QStringLiteral("Copier les attributs..."));
        auto* l = new QVBoxLayout(TSAvance);
        auto* xs = new QHBoxLayout;
        xs->addWidget(BtnXS0);
        xs->addWidget(BtnXS1);
        xs->addStretch(1);
        l->addLayout(xs);
        l->addWidget(CBA2);
        auto* a34 = new QHBoxLayout;
        a34->addSpacing(20);
        a34->addWidget(CBA3);
        a34->addWidget(CBA4);
        a34->addStretch(1);
        l->addLayout(a34);
        auto* alerte = new QVBoxLayout;
        alerte->setSpacing(0);
        int n = 0;
        const QString avertissements[] = {QStringLiteral("En cas de modification du symbole:"),
                                          QStringLiteral("- Les fils ne sont pas modifiés."),
                                          QStringLiteral(
                                              "- Les modifications déjà éffectuées dans ce dialogue seront ignorées.")};
        for (const QString& t : avertissements) {
            auto* lab = Etiquette(QStringLiteral("LabAvertissement%1").arg(++n), t);
            QPalette p = lab->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            lab->setPalette(p);
            alerte->addWidget(lab);
        }
        l->addLayout(alerte);
        l->addSpacing(12);
        auto* autres = new QHBoxLayout;
        autres->addWidget(BitBtn4);
        autres->addWidget(BitBtn9);
        autres->addStretch(1);
        l->addLayout(autres);
        l->addStretch(1);
    }

    // "Image SVG".
    {
        CBSVG = Bouton<QCheckBox>(QStringLiteral("CBSVG"), QStringLiteral("Modifier la taille de l'image SVG"));
        SNSVGL = SaisieTaille(QStringLiteral("SNSVGL"), QStringLiteral("Largeur"));
        SNSVGH = SaisieTaille(QStringLiteral("SNSVGH"), QStringLiteral("Hauteur"));
        CBProp = Bouton<QCheckBox>(QStringLiteral("CBProp"), QStringLiteral("Respecter les proportions d'origine"));
        CBProp->setChecked(true);
        LabSVG1 = Etiquette(QStringLiteral("LabSVG1"), QString());
        LabProp = Etiquette(QStringLiteral("LabProp"), QString());
        ImSVG = Etiquette(QStringLiteral("ImSVG"), QString());
        ImSVG->setFixedSize(160, 160);
        ImSVG->setAlignment(Qt::AlignCenter);
        ImSVG->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The SVG size controls start disabled and are enabled only while CBSVG is checked.
        // AfficherPageSVG applies the same rule each time the page is filled.
        for (QWidget* w : std::initializer_list<QWidget*>{CBProp, LabProp, SNSVGL, SNSVGH})
            w->setEnabled(false);
        auto* l = new QVBoxLayout(TSSVG);
        l->addWidget(CBSVG);
        auto* taille = new QHBoxLayout;
        taille->addWidget(SNSVGL);
        taille->addWidget(SNSVGH);
        taille->addStretch(1);
        l->addLayout(taille);
        auto* prop = new QHBoxLayout;
        prop->addWidget(CBProp);
        prop->addWidget(LabProp);
        prop->addStretch(1);
        l->addLayout(prop);
        l->addWidget(LabSVG1);
        l->addWidget(ImSVG);
        l->addStretch(1);
    }

    // "Préférence".
    {
        CB100 = Bouton<QCheckBox>(QStringLiteral("CB100"),
                                  QStringLiteral("Utiliser les polices sélectionnées dans les zones d'édition"));
        auto* l = new QVBoxLayout(TSPreference);
        l->addWidget(CB100);
        l->addStretch(1);
    }

    // OK, Cancel and Help come from the shared form buttons. Only Cancel is connected straight to
    // reject. The other two go through their handlers.
    const TBoutonsForme boutonsForme = CreerBoutonsForme();
    BitBtn1 = boutonsForme.OK;
    BitBtn2 = boutonsForme.Annuler;
    BitBtn3 = boutonsForme.Aide;

    auto* haut = new QHBoxLayout;
    haut->addWidget(TV);
    haut->addWidget(JPP, 1);
    auto* boutons = LigneBoutonsForme(boutonsForme);
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(6, 6, 6, 6);
    forme->addLayout(haut, 1);
    forme->addLayout(boutons);

    // Reactions.
    for (int i = 1; i <= 4; ++i) {
        // Any change in a field's font input refreshes the edits' faces. Its check box copies that
        // font to the other fields.
        connect(SP[i], &TSaisiePolice::OnChange, this, Garde([this] { AppliquerPolicesEdits(); }));
        connect(SP[i], &TSaisiePolice::OnCBoxChecked, this, Garde([this, i] { CopierPoliceChamps(i); }));
    }
    // The preference is stored in the global options as soon as it is clicked, not only on OK.
    connect(CB100, &QCheckBox::clicked, this, Garde([this] {
                Options.Sym.PoliceUtilisee = CB100->isChecked();
                AppliquerPolicesEdits();
            }));
    connect(SB_ohm, &QToolButton::clicked, this, Garde([this] { InsererSymbole(1); }));
    connect(SB_Sigma, &QToolButton::clicked, this, Garde([this] { InsererSymbole(2); }));
    connect(SB_Phi, &QToolButton::clicked, this, Garde([this] { InsererSymbole(3); }));
    connect(Btnc1a, &QToolButton::clicked, this, Garde([this] { Btnc1Click(true); }));
    connect(Btnc1b, &QToolButton::clicked, this, Garde([this] { Btnc1Click(false); }));
    connect(BitBtn5, &QPushButton::clicked, this, Garde([this] { ChoisirEmpreinte(3); }));
    connect(BitBtn6, &QPushButton::clicked, this, Garde([this] { ChoisirEmpreinte(4); }));
    connect(BitBtn7, &QPushButton::clicked, this, Garde([this] { CollerChamp(3); }));
    connect(BitBtn8, &QPushButton::clicked, this, Garde([this] { CollerChamp(4); }));
    // The colour panel is editable only while "Modifier la couleur du symbole" is checked. OKClick
    // applies the colour under the same condition.
    connect(CBc, &QCheckBox::toggled, ColorPanel2, &QWidget::setEnabled);
    connect(CBSVG, &QCheckBox::toggled, this, [this](bool coche) {
        for (QWidget* w : std::initializer_list<QWidget*>{CBProp, LabProp, SNSVGL, SNSVGH})
            w->setEnabled(coche);
    });
    connect(CBA2, &QCheckBox::toggled, this, [this](bool coche) {
        CBA3->setEnabled(coche);
        CBA4->setEnabled(coche);
    });
    // Both SVG size inputs feed SNSVGChange. The flag says which one changed, so the other one can
    // follow the proportions.
    connect(SNSVGL, &TSaisieNombre::OnChange, this, Garde([this] { SNSVGChange(true); }));
    connect(SNSVGH, &TSaisieNombre::OnChange, this, Garde([this] { SNSVGChange(false); }));
    connect(Button5, &QPushButton::clicked, this, Garde([this] { Button5Click(); }));
    connect(SBXLS, &QToolButton::clicked, this, Garde([this] { SBXLSClick(); }));
    // Each link edit keeps its button in step: a web link enables or disables its button, and a
    // file link gets the file name as the button's caption.
    connect(Edit110, &QLineEdit::textChanged, this, Garde([this] { Edit11xChange(110); }));
    connect(Edit111, &QLineEdit::textChanged, this, Garde([this] { Edit11xChange(111); }));
    connect(Edit112, &QLineEdit::textChanged, this, Garde([this] { Edit11xChange(112); }));
    connect(Edit113, &QLineEdit::textChanged, this, Garde([this] { Edit11xChange(113); }));
    connect(BtnLien110, &QPushButton::clicked, this, Garde([this] { BtnLienClick(110); }));
    connect(BtnLien111, &QPushButton::clicked, this, Garde([this] { BtnLienClick(111); }));
    connect(Btn112, &QPushButton::clicked, this, Garde([this] { Btn11xClick(112); }));
    connect(Btn113, &QPushButton::clicked, this, Garde([this] { Btn11xClick(113); }));
    connect(Btn112Open, &QPushButton::clicked, this, Garde([this] { Btn11xOpenClick(112); }));
    connect(Btn113Open, &QPushButton::clicked, this, Garde([this] { Btn11xOpenClick(113); }));
    connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { BitBtn4Click(); }));
    connect(BitBtn9, &QPushButton::clicked, this, Garde([this] { BitBtn9Click(); }));
    connect(BtnXS0, &QPushButton::clicked, this, Garde([this] { BtnXS0Click(); }));
    connect(BtnXS1, &QPushButton::clicked, this, Garde([this] { BtnXS1Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, Garde([this] { BitBtn3Click(); }));

    // FormCreate.
    SauverSchema = true;
    // The last folder used to browse for linked files, read from the dialog-state file under
    // "Lien". It defaults to the common documents folder and is written back in the destructor.
    InitialDirLienFichier = LireChaineIni(this, NomFichierIni(4), QStringLiteral("Lien"),
                                          DossierSpecial(dsDocumentsCommuns));
}

TDlg109::~TDlg109()
{
    // Saves the linked-file folder whatever closed the dialog, so the next browse starts where the
    // last one ended.
    EcrireChaineIni(this, NomFichierIni(4), QStringLiteral("Lien"), InitialDirLienFichier);
}

void TDlg109::showEvent(QShowEvent* e)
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

// A wheel turn over a font input is handed to SaisiePoliceMouseWheel as up or down. The event is
// consumed only when that call reports it handled, so other wheel use still reaches the dialog.
void TDlg109::wheelEvent(QWheelEvent* e)
{
    const int dy = e->angleDelta().y();
    if (dy != 0 && SaisiePoliceMouseWheel(e->globalPosition().toPoint(), dy > 0 ? tUp : tDown)) {
        e->accept();
        return;
    }
    QDialog::wheelEvent(e);
}

// The folder of the document's file, or empty without a document. It is the base for the
// linked-file buttons and the browse dialog.
QString TDlg109::DossierDocument() const
{
    return Sch ? ExtraireDossier(Sch->FileName) : QString();
}

// Fills every page from S. Without a symbol only the button glyphs are loaded and every control
// keeps its constructed state.
void TDlg109::FormShow()
{
    ChargerGlyphesBoutons(this);
    if (!S)
        return;
    TSymbole& s = *S;
    // FOperation is kept for OKClick, which names its undo snapshot with it.
    FOperation = Caption109 + QStringLiteral(": ") + s.Champ[1].Text;
    setWindowTitle(FOperation);
    CB100->setChecked(Options.Sym.PoliceUtilisee);

    // Fields.
    const TColor fond = Options.Couleur[0];
    for (int i = 1; i <= 4; ++i) {
        const TChamp& c = s.Champ[i];
        Edit[i]->setText(c.Text);
        CB_3[i]->setChecked(c.Visible);
        TSaisiePolice& sp = *SP[i];
        sp.SetPolice(c.Police);
        // The preview uses the first configured colour as its background. The check box of each
        // font input is relabelled to copy its font to the other fields.
        sp.CouleurApercuEcran = fond;
        TOptionAfficher a = sp.Afficher();
        a.OrientationV = true;
        a.CBox = true;
        sp.SetAfficher(a);
        sp.TexteEx = c.Text;
        sp.TexteIn = QStringLiteral("Champ");
        sp.TexteCBox = QStringLiteral("Appliquer aux 4 autres champs de ce symbole");
        sp.Actualiser();
    }
    LabI1->setText(s.Divers.Fichier.Dossier);
    LabI2->setText(s.Divers.Fichier.Fichier + QStringLiteral(".xsy"));
    LabI3->setText(TexteTypeBrocheT(s.LBr.Technologie()));
    LabI4->setText(s.TexteSpecial());
    LabI5->setText(QString::number(s.Version().Lib_version));
    // From the form's caption, so that showing the dialog again does not
    // append the file name twice.
    CB_Emp->setText(CaptionCB_Emp + QStringLiteral(" ") + QStringLiteral("( ")
                    + TexteEnLegende(s.Divers.Fichier.Fichier) + QStringLiteral(" )"));
    SaisiePoliceAfficherBtn(this, Options.BtnSurgissant);

    // Pins.
    const bool broches = s.HasBroche();
    for (QWidget* w : std::initializer_list<QWidget*>{CB1, CB2, CB4, CB5, CB6, Button5})
        w->setEnabled(broches);
    CB1->setChecked(s.Divers.AfficherNumeroBroche);
    CB2->setChecked(s.Divers.AfficherNomBroche);
    CB3->setChecked(s.Divers.AfficherAlim);
    // The supply-pin box is enabled only when the symbol has at least one supply pin, but its
    // checked state is always loaded.
    CB3->setEnabled(s.LBr.NombreBrocheAlim() > 0);
    // The three re-layout actions are one-shot commands applied by OK, so they always start
    // unchecked.
    for (QCheckBox* c : {CB4, CB5, CB6})
        c->setChecked(false);
    CoB1->clear();
    const int nbPorte = s.NbPorte();
    Label7->setEnabled(nbPorte > 1);
    CoB1->setEnabled(nbPorte > 1);
    if (nbPorte > 1) {
        for (int i = 0; i < nbPorte; ++i)
            CoB1->addItem(s.TextePorte(i));
        // An out-of-range active gate leaves no gate selected (index -1), and OKClick then changes
        // no gate.
        CoB1->setCurrentIndex(s.Divers.PorteActive >= 0 && s.Divers.PorteActive < nbPorte ? s.Divers.PorteActive : -1);
    }
    // With no pin chosen by the caller, the pin with the lowest number is used. B is null when
    // that index is not valid.
    if (IndiceBroche == -1)
        IndiceBroche = s.LBr.BrocheNumeroMin();
    B = s.LBr.IndexValide(IndiceBroche) ? s.LBr.Broche(IndiceBroche) : nullptr;
    if (B) {
        SPNom->SetPolice(B->PoliceNom);
        SPNom->SetOrientationV(false);
        SPNom->TexteEx = QStringLiteral("Nom: ") + B->Nom;
        SPNom->TexteIn = QStringLiteral("Nom de la broche");
        SPNum->SetPolice(B->PoliceNum);
        SPNum->TexteEx = QStringLiteral("Numéro: ") + B->Num;
        SPNum->TexteIn = QStringLiteral("Nom de la broche");
        LabBr->setText(QStringLiteral("[ Broche sélectionée:  ") + B->Num + QStringLiteral(" ") + QStringLiteral("( ")
                       + B->Nom + QStringLiteral(" )") + QStringLiteral(" ") + QStringLiteral("]"));
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{LabNom, SPNom, CBNom, LabNum, SPNum, CBNum, Label20})
            w->setEnabled(false);
        LabBr->setText(broches ? QStringLiteral("[ Aucune broche sélectionnée ]")
                               : QStringLiteral("[ Symbole sans broche  ]"));
    }

    // "Autre" and links.
    Edit101->setText(s.Divers.Designator);
    Edit104->setText(s.Divers.Commentaire);
    SN1->SetTexte2(OptionDossier.Devise);
    // The price is stored as an integer in hundredths and shown with two decimals, so 1999 shows
    // as 19.99.
    SN1->SetValeurR(s.Divers.Prix / 100.0);
    SN1->SetValeursHint(0);
    ColorPanel2->SetColor(s.Couleur());
    Edit105->setText(s.RefConstr().Nom);
    Edit106->setText(s.RefConstr().Ref1);
    Edit107->setText(s.RefConstr().Ref2);
    Edit110->setText(s.LienExterne().Internet1);
    // Each link's button state and caption are set from the text just loaded.
    Edit11xChange(110);
    Edit111->setText(s.LienExterne().Internet2);
    Edit11xChange(111);
    Edit112->setText(s.LienExterne().Fichier1);
    Edit11xChange(112);
    Edit113->setText(s.LienExterne().Fichier2);
    Edit11xChange(113);

    // Simulation parameters.
    if (s.LWi.IsVide()) {
        CAOGrid->hide();
        SBXLS->setEnabled(false);
        if (!s.ChaineOstrune.isEmpty()) {
            Label18->setText(QStringLiteral("Chaîne à ajouter"));
            Label11->setText(s.ChaineOstrune);
            Label11->setContentsMargins(24, 0, 0, 0);
            Label11->show();
        } else {
            Label18->setText(QStringLiteral("Aucun paramètre Ostrune"));
            Label11->hide();
        }
    } else {
        Label11->setText(QStringLiteral("( Chaîne à ajouter: ") + s.ChaineOstrune + QStringLiteral(" )"));
        // The grid gets one header row and one row per parameter, so parameter i sits on row i+1.
        // OKClick reads the values back from column 2 of those rows.
        DisposerGrilleTroisColonnes(*CAOGrid, s.LWi.Count(),
                                    {QStringLiteral("Paramètre"), QStringLiteral("Nom"), QStringLiteral("Valeur")},
                                    {70, 247, 100});
        // Here the values are centred, not the names.
        CAOGrid->SetColonne(1, ncString_left);
        CAOGrid->SetColonne(2, ncString_center);
        for (int i = 0; i < s.LWi.Count(); ++i) {
            const auto* o = s.LWi.Objet<TOstrune>(i);
            // Entries that are not TOstrune objects are skipped and their rows stay blank.
            if (!o)
                continue;
            CAOGrid->SetCells(0, i + 1,
                              QString::number(i + 1) + QStringLiteral(" ") + QStringLiteral("(") + o->Chaine
                                  + QStringLiteral(")"));
            CAOGrid->SetCells(1, i + 1, o->Nom);
            CAOGrid->SetCells(2, i + 1, o->Valeur);
        }
    }

    // Supply symbols carry no footprint.
    SymboleAlim = s.IsAlim();
    // The footprint fields of a supply symbol are disabled and show a notice instead of their
    // text. OKClick and BitBtn9Click then clear them rather than read the notice.
    if (SymboleAlim) {
        for (int i = 3; i <= 4; ++i) {
            LabChamp[i]->setEnabled(false);
            Edit[i]->setEnabled(false);
            Edit[i]->setText(QStringLiteral("Inutilisé: Alimentation"));
        }
    }
    // Remembered so that OKClick can warn when the designator stops being "CI".
    SymboleCI = s.Divers.Designator == u"CI";
    for (int i = 1; i <= 4; ++i)
        SP[i]->setVisible(s.Champ[i].Visible);

    CBA2->setText(QStringLiteral("Nom de la broche ( ") + TexteEnLegende(s.Divers.Fichier.Fichier)
                  + QStringLiteral(" )"));
    // Applying the editor's result to other symbols needs a symbol file name to match on.
    CBA2->setEnabled(!s.Divers.Fichier.Fichier.isEmpty());

    AfficherPageSVG();
    // JPP is tied to the tree only after every page's visibility is set, since AfficherPageSVG may
    // hide the SVG tab.
    JPP->AvecTreeView(TV);
    AppliquerPolicesEdits();
    // IndiceChamp, when in 1..4, puts the cursor in that field's edit.
    if (IndiceChamp >= 1 && IndiceChamp <= 4)
        Edit[IndiceChamp]->setFocus();
}

// Shows the SVG tab only when S has a visible SVG image, and fills it with the size, the
// width/height ratio and a preview.
void TDlg109::AfficherPageSVG()
{
    FPageSVG = S->HasImageSVGVisible();
    JPP->setTabVisible(JPP->indexOf(TSSVG), FPageSVG);
    if (!FPageSVG)
        return;
    const TImageSVG& im = S->ImageSVG;
    // L and H are divided by 100 for display in mm and multiplied back on OK. The integer division
    // drops the remainder, so L = 1234 shows as 12 mm.
    LabSVG1->setText(QString::number(im.L / 100) + QStringLiteral(" x ") + QString::number(im.H / 100)
                     + QStringLiteral(" ") + QStringLiteral("mm"));
    // SVGProp is width over height, for example 4000/2000 = 2. It stays 0 for a zero height, which
    // turns off the proportional link in SNSVGChange.
    SVGProp = im.H != 0 ? double(im.L) / im.H : 0;
    LabProp->setText(QStringLiteral("( ") + ReelEnTexte(2, SVGProp) + QStringLiteral(" )"));
    SNSVGL->SetValeurI(im.L / 100);
    SNSVGH->SetValeurI(im.H / 100);
    if (QSvgRenderer* rendu = im.SVG ? im.SVG->Rendu() : nullptr) {
        // The preview is drawn on white, inside the label's frame less 2 pixels on each side. The
        // image keeps its aspect ratio and is centred; an image without a default size fills the
        // area.
        QImage image(ImSVG->size() - QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QSizeF taille = rendu->defaultSize();
        if (taille.isEmpty())
            taille = image.size();
        taille.scale(image.size(), Qt::KeepAspectRatio);
        QPainter p(&image);
        rendu->render(&p, QRectF(QPointF((image.width() - taille.width()) / 2, (image.height() - taille.height()) / 2),
                                 taille));
        p.end();
        ImSVG->setPixmap(QPixmap::fromImage(image));
    }
    const bool actif = CBSVG->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CBProp, LabProp, SNSVGL, SNSVGH})
        w->setEnabled(actif);
}

// --- Reactions ---

void TDlg109::AppliquerPolicesEdits()
{
    // The edits' font size and style are kept; only the family changes.
    for (int i = 1; i <= 4; ++i) {
        QFont f = Edit[i]->font();
        // Without the preference the edits keep the dialog's own face.
        f.setFamily(CB100->isChecked() ? SP[i]->Police().Nom : font().family());
        Edit[i]->setFont(f);
    }
}

// Copies field AIndice's whole font to the other three font inputs, then refreshes the edits'
// faces.
void TDlg109::CopierPoliceChamps(int AIndice)
{
    const TPolice police = SP[AIndice]->Police();
    for (int i = 1; i <= 4; ++i)
        if (i != AIndice)
            SP[i]->SetPolice(police);
    AppliquerPolicesEdits();
}

// Appends one of the three special characters to the line edit that has focus. A number input's
// inner edit, or no edit, gets a warning instead.
void TDlg109::InsererSymbole(int ASymbole)
{
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (!edit || qobject_cast<TEditSaisieNombre*>(edit)) {
        AfficherMessageDlg(QStringLiteral("Aucun champ actif."), mtWarning, mbOK);
        return;
    }
    // VerifierPoliceSymbole may refuse the insert for the edit's current font. In that case the
    // edit is left untouched.
    if (!VerifierPoliceSymbole(this, edit->font(), ASymbole))
        return;
    QFont f = edit->font();
    f.setFamily(PoliceSymbole);
    edit->setFont(f);
    static const QChar caracteres[] = {QChar(0x00A3), QChar(0x00A7), QChar(0x2021)};
    // The character is always appended at the end, not at the cursor. The clamp keeps any index in
    // 1..3, so the table is never read out of range.
    edit->setText(edit->text() + caracteres[std::clamp(ASymbole, 1, 3) - 1]);
    edit->setCursorPosition(int(edit->text().size()));
    // For one of the four fields, the font input's name is switched to the symbol face too, so OK
    // stores that face with the field.
    const int tag = edit->property(ProprieteTag).toInt();
    if (tag >= 1 && tag <= 4)
        SP[tag]->ModifierNom(PoliceSymbole);
}

// Raises or lowers the number in field 1's text through IncrementerNumero or DecrementerNumero.
void TDlg109::Btnc1Click(bool APlus)
{
    Edit[1]->setText(APlus ? IncrementerNumero(Edit[1]->text()) : DecrementerNumero(Edit[1]->text()));
}

// Opens the footprint chooser on the current text of field 3 or 4 and writes back its result only
// when the chooser is accepted.
void TDlg109::ChoisirEmpreinte(int AChamp)
{
    TDlg120& dlg = Dlg120();
    dlg.S = S;
    dlg.Empreinte_Entre = Edit[AChamp]->text();
    if (ExecuterModal(dlg) == QDialog::Accepted)
        Edit[AChamp]->setText(dlg.Empreinte_Sortie);
}

// Replaces the whole field text with the clipboard's text, only when the clipboard holds text.
void TDlg109::CollerChamp(int AChamp)
{
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    if (donnees && donnees->hasText())
        Edit[AChamp]->setText(QGuiApplication::clipboard()->text());
}

// Pins are sorted by number before the pin dialog opens, which changes S at once, before any OK.
void TDlg109::Button5Click()
{
    if (!S)
        return;
    S->TrierBrocheParNumero();
    TDlg130 dlg(this);
    dlg.S = S;
    dlg.FileName = Sch ? Sch->FileName : QString();
    // The undo snapshot is taken only if the pin dialog is about to change something, and it is
    // labelled with that dialog's title.
    dlg.AvantModification = [this, &dlg] {
        if (Child)
            Child->Sauver(dlg.windowTitle());
    };
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    // The pins stay as the grid wrote them whatever closes this dialog.
    RafraichirChild = true;
    if (Child)
        Child->FichierSale();
}

// Exports the parameter grid, using the document's file name, which is empty without a document.
void TDlg109::SBXLSClick()
{
    SauverGrilleXLS(*CAOGrid, Sch ? Sch->FileName : QString(), this);
}

// Keeps width and height in SVGProp's ratio while both "Modifier" and "Respecter les proportions"
// are checked.
void TDlg109::SNSVGChange(bool ALargeur)
{
    if (!CBSVG->isChecked() || !CBProp->isChecked() || SVGProp == 0)
        return;
    TSaisieNombre* change = ALargeur ? SNSVGL : SNSVGH;
    TSaisieNombre* autre = ALargeur ? SNSVGH : SNSVGL;
    // Only the input that has focus drives the other. Setting the other input fires its own
    // OnChange, but that input lacks focus, so the update does not echo back.
    if (!change->E->hasFocus() || !change->ValeurValide(false))
        return;
    // With SVGProp = 2, typing a width of 30 gives a height of lrint(15) = 15, and typing a height
    // of 15 gives a width of 30. The finite and 1e9 checks keep lrint's result within int.
    const double v = ALargeur ? change->ValeurI() / SVGProp : change->ValeurI() * SVGProp;
    if (std::isfinite(v) && std::fabs(v) < 1.0e9)
        autre->SetValeurI(std::lrint(v));
}

void TDlg109::Edit11xChange(int AIndice)
{
    switch (AIndice) {
    case 110:
        ActiverBoutonLien(Edit110->text(), BtnLien110, 50);
        break;
    case 111:
        ActiverBoutonLien(Edit111->text(), BtnLien111, 50);
        break;
    case 112:
        Btn112->setText(TexteEnLegende(ExtraireNomFichier(Edit112->text())));
        break;
    case 113:
        Btn113->setText(TexteEnLegende(ExtraireNomFichier(Edit113->text())));
        break;
    default:
        break;
    }
}

// Opens the link only when EstAdresseWeb accepts the text, using the link it returns rather than
// the raw text.
void TDlg109::BtnLienClick(int AIndice)
{
    QString lien;
    if (EstAdresseWeb((AIndice == 110 ? Edit110 : Edit111)->text(), lien))
        OuvrirLienInternet(lien);
}

// An empty file link does nothing. Otherwise the file is opened with the document's folder passed
// along.
void TDlg109::Btn11xClick(int AIndice)
{
    const QString fichier = (AIndice == 112 ? Edit112 : Edit113)->text();
    if (!fichier.isEmpty())
        OuvrirFichierLie(fichier, DossierDocument());
}

// Browses for an existing file, starting from the last folder used or the document's folder. The
// chosen path fills the edit and its button, and its folder becomes the next starting point.
void TDlg109::Btn11xOpenClick(int AIndice)
{
    QFileDialog dlg(this, QString(), DossierInitialDialogue(InitialDirLienFichier, DossierDocument()),
                    QStringLiteral("Tous les fichiers (*)"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (ExecuterModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString fichier = dlg.selectedFiles().constFirst();
    (AIndice == 112 ? Edit112 : Edit113)->setText(fichier);
    Edit11xChange(AIndice);
    InitialDirLienFichier = ExtraireDossier(fichier);
}

// Saves S as it is now to a symbol file of the user's choice. The edits not yet applied by OK are
// not part of it.
void TDlg109::BitBtn4Click()
{
    if (!S)
        return;
    QFileDialog dlg(this, QString(), DossierInitialDialogue(OptionDossier.DV_RepSym1),
                    QStringLiteral("Fichier symbole XSY (*.xsy)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("xsy"));
    // Overwriting an existing file is confirmed by the file dialog.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
    dlg.selectFile(S->Divers.Fichier.Fichier);
    if (ExecuterModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString fichier = dlg.selectedFiles().constFirst();
    try {
        // EcrireFichier's report of altered texts is shown to the user. A write failure is shown
        // as an error and leaves S unchanged.
        SignalerTextesAlteres(S->EcrireFichier(fichier, VersionLogiciel));
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK);
    }
}

// Copies attributes from a duplicate of S that carries the fields and Visible boxes as edited.
// Footprints of a supply symbol and fields 5 to 8 are cleared, so they are never copied.
void TDlg109::BitBtn9Click()
{
    if (!S)
        return;
    // The source is the symbol as the edits show it now.
    std::unique_ptr<TSymbole> copie(S->Dupliquer());
    for (int i = 1; i <= 4; ++i) {
        copie->Champ[i].Text = Edit[i]->text();
        copie->Champ[i].Visible = CB_3[i]->isChecked();
    }
    if (SymboleAlim)
        for (int i = 3; i <= 4; ++i) {
            copie->Champ[i].Text.clear();
            copie->Champ[i].Visible = false;
        }
    for (int i = 5; i <= 8; ++i) {
        copie->Champ[i].Text.clear();
        copie->Champ[i].Visible = false;
        copie->Champ[i].AlignH = 0;
    }
    TDlg159 dlg(this);
    dlg.Sch = Sch;
    dlg.S = copie.get();
    // The undo snapshot is taken just before the copy dialog changes anything, under that dialog's
    // title.
    dlg.AvantCopie = [this, &dlg] {
        if (Child)
            Child->Sauver(dlg.windowTitle());
    };
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return;
    RafraichirChild = true;
    // After a copy, the editor window is marked modified and its tool is reset.
    if (Child) {
        Child->FichierSale();
        Child->InitTool();
    }
}

// --- Symbol editor round trip ---

void TDlg109::BtnXS0Click()
{
    if (!S)
        return;
    // A folder of this dialog's own, readable by the user only, rather than a
    // fixed name in the shared temporary folder.
    errno = 0;
    auto dossier = std::make_unique<QTemporaryDir>(DossierTempEnvironnement() + QStringLiteral("Dravolin-XXXXXX"));
    // The creation's reason, read before the previous folder goes.
    const int erreur = errno;
    FDossierXSY = std::move(dossier);
    // A failed folder creation is reported with the saved errno. The invalid folder is dropped, so
    // BtnXS1Click finds no file.
    if (!FDossierXSY->isValid()) {
        AfficherMessageDlg(QStringLiteral("Impossible de créer un dossier temporaire.") + CR
                               + RaisonFichier(QFileDevice::OpenError, erreur),
                           mtError, mbOK);
        FDossierXSY.reset();
        return;
    }
    FileNameXSY = FDossierXSY->filePath(QStringLiteral("Dravolin.xsy"));
    TTextesAlteres alteres;
    try {
        alteres = S->EcrireFichier(FileNameXSY, VersionLogiciel);
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    // Told before the editor opens the file: what it reads, and what comes
    // back from it, holds those texts so.
    SignalerTextesAlteres(alteres);
    const QString programme = ProgrammeEditeurSymbole();
    QString commande;
    // On success the accept button is enabled. The user then edits, saves in the editor and clicks
    // it.
    if (OuvrirAvecProgramme(programme, FileNameXSY, commande)) {
        BtnXS1->setEnabled(true);
        return;
    }
    // Without the editor the file went to the desktop, which may have no
    // program for it either: that failure is said too.
    if (!QFileInfo(programme).isFile())
        AfficherMessageDlg(QStringLiteral("Erreur d'éxécution : ") + programme + QStringLiteral(" \"") + FileNameXSY
                               + u'"' + CR + CR + QStringLiteral("Ce fichier est introuvable") + u'.',
                           mtWarning, mbOK);
}

// Builds the replacement for ACible: the drawing and pins come from the file that was read, placed
// at ACible's origin and turned to its orientation. Fields, folio, Divers, simulation string and
// references are taken back from ACible.
std::unique_ptr<TSymbole> TDlg109::RechargerSymbole(const TSymbole& ACible, const TSymbole& ALu) const
{
    auto n = std::make_unique<TSymbole>();
    ALu.DupliquerDans(*n);
    n->Positionner(ACible.Origine);
    // The turn is the target's orientation minus the one read, modulo 360. A target at 90 read at
    // 0 turns by 90; a target at 0 read at 270 turns by -270.
    const int64_t angle = (int64_t(ACible.Divers.Orientation) - n->Divers.Orientation) % 360;
    if (angle != 0)
        n->Tourner(n->Origine, int(angle));
    const int garde = ACible.Divers.Taille;
    const int lue = n->Divers.Taille;
    // The sizes are matched only when both are positive and differ. With garde 50 and lue 100 the
    // ratio is 0.5, and the flag is true because the target is the smaller. The drawing is then
    // placed at the origin again.
    if (garde != lue && garde > 0 && lue > 0) {
        const double rapport = double(std::min(garde, lue)) / std::max(garde, lue);
        n->Agrandir(rapport, garde < lue, dirHV);
        n->Positionner(ACible.Origine);
    }
    for (int i = 1; i <= 4; ++i)
        n->Champ[i] = ACible.Champ[i];
    n->SetFolio(ACible.Folio());
    // Divers is copied after the scaling, so the result keeps the target's stored size and
    // orientation.
    n->Divers = ACible.Divers;
    n->ChaineOstrune = ACible.ChaineOstrune;
    n->SetRefCroise(ACible.RefCroise());
    n->SetRefConstr(ACible.RefConstr());
    n->SetLienExterne(ACible.LienExterne());
    return n;
}

// Reads the editor's file and replaces S with it, and with the matching symbols of the document
// when CBA2 is checked. The dialog is then closed through reject, so the other edits made in it
// are dropped.
void TDlg109::BtnXS1Click()
{
    if (!S)
        return;
    if (FileNameXSY.isEmpty() || !QFileInfo(FileNameXSY).isFile()) {
        AfficherMessageDlg(FileNameXSY + QStringLiteral(": ") + CR + QStringLiteral("Ce fichier est introuvable") + CR
                               + CR + QStringLiteral("L'action en cours est annulée."),
                           mtWarning, mbOK);
        return;
    }
    // What the editor wrote is read and placed before anything changes: a
    // malformed file, or a drawing that cannot be placed, leaves the document
    // as it was and the dialog open.
    std::vector<std::pair<TSymbole*, std::unique_ptr<TSymbole>>> recharges;
    try {
        TSymbole lu;
        lu.LireFichier(FileNameXSY);
        std::vector<TSymbole*> cibles;
        // With CBA2 checked, every symbol from the same symbol file is a target, narrowed by same
        // orientation (CBA3) and same size (CBA4) when those are checked.
        if (CBA2->isChecked() && Sch) {
            for (int i = 0; i < Sch->ListS.Count(); ++i) {
                TSymbole* s = Sch->ListS.GetSymbole(i);
                if (!s || s->Divers.Fichier.Fichier != S->Divers.Fichier.Fichier)
                    continue;
                if (CBA3->isChecked() && s->Divers.Orientation != S->Divers.Orientation)
                    continue;
                if (CBA4->isChecked() && s->Divers.Taille != S->Divers.Taille)
                    continue;
                cibles.push_back(s);
            }
        }
        // S is always a target, even when a filter excludes it or CBA2 is off, and it is never
        // added twice.
        if (std::find(cibles.begin(), cibles.end(), S) == cibles.end())
            cibles.push_back(S);
        for (TSymbole* c : cibles)
            recharges.emplace_back(c, RechargerSymbole(*c, lu));
    } catch (const EDravolin& e) {
        AfficherMessageDlg(QStringLiteral("Le symbole modifié ne peut pas être lu.") + CR + CR + e.Message() + CR + CR
                               + QStringLiteral("L'action en cours est annulée."),
                           mtError, mbOK);
        return;
    }
    // The single undo snapshot is taken only after every replacement was built, and it covers all
    // the targets.
    if (Child)
        Child->Sauver(windowTitle());
    for (auto& [cible, neuf] : recharges) {
        // Each target is emptied and filled in place, so other references to that symbol stay
        // valid.
        cible->ClearFreeObjet(false);
        neuf->DupliquerDans(*cible);
    }
    // The temporary folder and its file are removed, and the accept button is disabled again until
    // the next run of the editor.
    FDossierXSY.reset();
    FileNameXSY.clear();
    BtnXS1->setEnabled(false);
    RafraichirChild = true;
    if (Child)
        Child->FichierSale();
    reject();
}

// --- OK ---

void TDlg109::OKClick()
{
    if (!S)
        return;
    TSymbole& s = *S;
    for (const QLineEdit* e : {Edit[1], Edit[2], Edit[3], Edit[4], Edit101, Edit104, Edit105, Edit106, Edit107})
        if (!TexteChampValide(e->text())) {
            MessageCaracteresInterdits();
            return;
        }
    if (!s.LWi.IsVide() && !TCAOGrid::GrilleTexteValide(*CAOGrid))
        return;
    if (!SN1->ValeurValide(true))
        return;
    if (FPageSVG && CBSVG->isChecked()
        && (!SNSVGL->ValeurValide(QStringLiteral("Image SVG")) || !SNSVGH->ValeurValide(QStringLiteral("Image SVG"))))
        return;

    // The snapshot is taken once every check has passed, labelled with FOperation from FormShow.
    if (SauverSchema && Child)
        Child->Sauver(FOperation);

    // Fields.
    s.Champ[1].Text = Edit[1]->text();
    s.Champ[2].Text = Edit[2]->text();
    // A supply symbol's footprint fields are always cleared and hidden, whatever its edits show.
    for (int i = 3; i <= 4; ++i) {
        if (SymboleAlim) {
            s.Champ[i].Text.clear();
            s.Champ[i].Visible = false;
        } else {
            s.Champ[i].Text = Edit[i]->text();
            s.Champ[i].Visible = CB_3[i]->isChecked();
        }
    }
    s.Champ[1].Visible = CB_3[1]->isChecked();
    s.Champ[2].Visible = CB_3[2]->isChecked();
    for (int i = 1; i <= 4; ++i)
        s.Champ[i].Police = SP[i]->Police();
    // Aligning and copying the footprint run after the new field texts are in place. CB_Emp passes
    // S to the document's symbol list and raises RafraichirChild.
    if (CB_align->isChecked())
        s.PlacerChampSousChamp1(false);
    if (CB_Emp->isChecked() && Sch) {
        Sch->ListS.CopierEmpreinte(s);
        RafraichirChild = true;
    }
    // Empty fields are hidden only after all field texts, including a copied footprint, are final.
    s.MasquerChampVide();

    // Pins and gate.
    s.Divers.AfficherNumeroBroche = CB1->isChecked();
    s.Divers.AfficherNomBroche = CB2->isChecked();
    s.Divers.AfficherAlim = CB3->isChecked();
    // The gate is changed only when the list is in use, has a selection and differs from the
    // active gate.
    if (CoB1->isEnabled() && CoB1->currentIndex() >= 0 && CoB1->currentIndex() != s.Divers.PorteActive)
        s.ChangerPorte(CoB1->currentIndex());
    // The selected pin's fonts are written first. The Symbole boxes then pass that pin to
    // ModifierPoliceBrocheNom or ModifierPoliceBrocheNum.
    if (B) {
        B->PoliceNom = SPNom->Police();
        B->PoliceNum = SPNum->Police();
        if (CBNom->isChecked())
            s.LBr.ModifierPoliceBrocheNom(*B, false);
        if (CBNum->isChecked())
            s.LBr.ModifierPoliceBrocheNum(*B, false);
    }
    if (CB6->isChecked())
        s.LBr.ForcerOrientationPolice();
    if (CB4->isChecked())
        s.LBr.ReplacerNomBroche();
    if (CB5->isChecked())
        s.LBr.ReplacerNumBroche();

    // Simulation parameters: only their values.
    for (int i = 0; i < s.LWi.Count() && i + 1 < CAOGrid->RowCount(); ++i)
        if (auto* o = s.LWi.Objet<TOstrune>(i))
            o->Valeur = CAOGrid->Cells(2, i + 1);

    // The rest.
    s.Divers.Designator = Edit101->text();
    s.Divers.Commentaire = Edit104->text();
    // Back to hundredths with rounding to nearest: 19.99 gives 1999.
    s.Divers.Prix = int(std::lrint(SN1->ValeurR() * 100));
    // The warning only informs. The new designator is kept and the dialog still closes.
    if (SymboleCI && s.Divers.Designator != u"CI")
        AfficherMessageDlg(QStringLiteral("Attention, ce symbole ne sera plus considéré comme Circuit Intégré.") + CR
                               + QStringLiteral("Son abréviation \"CI\" a été modifiée.") + CR + CR
                               + QStringLiteral("Voir l'aide (Menu Outils|Aide) pour plus de détails."),
                           mtWarning, mbOK);
    if (CBc->isChecked())
        s.ModifierColor(ColorPanel2->Color(), false);
    s.RefConstrModif().Nom = Edit105->text();
    s.RefConstrModif().Ref1 = Edit106->text();
    s.RefConstrModif().Ref2 = Edit107->text();
    s.LienExterneModif().Internet1 = Edit110->text();
    s.LienExterneModif().Internet2 = Edit111->text();
    s.LienExterneModif().Fichier1 = Edit112->text();
    s.LienExterneModif().Fichier2 = Edit113->text();
    if (FPageSVG && CBSVG->isChecked()) {
        // The sizes typed in mm are stored times 100, so 12 mm becomes 1200.
        s.ImageSVG.L = SNSVGL->ValeurI() * 100;
        s.ImageSVG.H = SNSVGH->ValeurI() * 100;
    }
    // VerifierChamp runs after every field and attribute is written, just before the options are
    // saved, the file is marked modified and the dialog closes.
    s.VerifierChamp();
    Options.Sym.PoliceUtilisee = CB100->isChecked();
    if (Child)
        Child->FichierSale();
    accept();
}

void TDlg109::BitBtn3Click()
{
    AfficherAide(LangueActive(), QStringLiteral("dlg_modif_symbole"));
}
