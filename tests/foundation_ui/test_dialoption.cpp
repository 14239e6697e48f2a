/*
 * Tests the options dialog TDlgOption with gtest. Before each test, the fixture DialogueOptions
 * sets the options and folder records to their defaults in a temporary folder. It also uses
 * service guards to replace the main window, the symbol dialog, the folder chooser and the message
 * boxes. Each test sets the global Options and OptionDossier records before it builds the dialog,
 * opens it with Ouvrir and acts on its named controls, or scripts a modal run. It then checks the
 * records, the ini files that OK wrote and the messages recorded by Messages. LireControles and
 * EcrireControles snapshot and restore every named control by object name, so the values of a
 * dialog filled from modified records can be moved into one filled from defaults.
 */
#include "foundation/ui/dialoption.h"

#include "foundation/associationfichier.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/option.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/iconesbarre.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/servicesdlg100.h"
#include "foundation/ui/servicesshell.h"
#include "foundation/ui/vizozuvivorivod.h"

#include "support/dossierstemporaires.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/gardevaleur.h"

#include "executeurscripte.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>

namespace {

// Replacement main window: it counts the two init calls and returns whatever action list the test
// puts in Elements, so a test can check what the dialog asks of the main window.
class MDIFactice final : public IMDI
{
public:
    // The Initialiser test expects both counters at 0 after answering No and at 1 after Yes.
    void InitMenuFichier() override { ++NbInitMenuFichier; }
    void InitDernierDossier() override { ++NbInitDernierDossier; }
    // IconListGoesToTheJournal fills Elements with one named button and one separator before
    // opening the dialog.
    QList<QAction*> ElementsBarre() const override { return Elements; }

    int NbInitMenuFichier = 0;
    int NbInitDernierDossier = 0;
    QList<QAction*> Elements;
};

// Replacement symbol dialog: it keeps the option, button index and caption the options dialog
// passes in, counts its modal runs and returns Resultat. The folder, file and abbreviation it
// reports are fixed strings that the grid test expects to find in the clicked row.
class Dlg100Factice final : public IDlg100
{
public:
    void SetOption(const TOptionDlg100& option) override { Option = option; }
    void SetIndiceBouton(int indice) override { IndiceBouton = indice; }
    void SetCaption(int index) override { Caption = index; }
    // Counting the runs lets a test tell which grid clicks opened the dialog and which did not.
    int ShowModal() override
    {
        ++NbAffichages;
        return Resultat;
    }
    QString DossierSymbole() const override { return QStringLiteral("Optique"); }
    QString FichierSymbole() const override { return QStringLiteral("photodiode"); }
    QString Abreviation() const override { return QStringLiteral("PhD"); }

    // Both flags start true, so the test can see that the options dialog set them to false before
    // the dialog was shown.
    TOptionDlg100 Option{.PlacerSymbole = true, .UseD2D3 = true};
    int IndiceBouton = 0;
    int Caption = 0;
    int NbAffichages = 0;
    // OK by default, so a click fills the row; the grid test switches this to mrCancel to check
    // that a cancelled choice leaves the row as it was.
    int Resultat = mrOk;
};

/// Options and folder settings in a temporary folder, the main window, the
/// symbol dialog, the folder chooser and the message boxes replaced.
class DialogueOptions : public TEtatProgrammeTest
{
protected:
    // Runs before each test, so every test starts from the default folders and options whatever an
    // earlier test saved to disk.
    void SetUp() override
    {
        InitialiserDossiers(TSoft::DV);
        InitOptionDossier(OptionDossier, TSoft::DV);
        InitOptions(Options);
    }

    /// Shows the dialog (not modally) on a page.
    void Ouvrir(TDlgOption& dlg, int page = 0)
    {
        // The page must be set before show; the page test expects the tree and the stack to open
        // on it.
        dlg.IndexTabSheetActive = page;
        dlg.show();
        // An ASSERT in a void helper returns only from this helper; the calling test carries on
        // even if the window never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    std::vector<QString> TextesMessages() const
    {
        std::vector<QString> t;
        for (const TDemandeMessage& m : Messages.Messages)
            t.push_back(m.Texte);
        return t;
    }

    // Temporary root folder; Racine() ends with a slash, so names are simply appended to it.
    TDossiersTemporaires Dossiers;
    // Records each message request; tests fill Reponses with the answers given, in order, to the
    // boxes that ask.
    TEnregistreurMessages Messages;
    MDIFactice Mdi;
    Dlg100Factice Dlg;
    // Each call to the folder chooser adds its caption and its start folder, so a test can check
    // what the dialog passed.
    std::vector<std::pair<QString, QString>> Choix;
    // Returned by the chooser; an empty value acts as the user cancelling, and the label then
    // keeps its text.
    QString DossierChoisi;
    // These guards live as long as the fixture and route the services to the fields above;
    // GardeDlg100.Remplacer({}) removes the symbol dialog for one test.
    TGardeService<IMDI*()> GardeMDI{ServiceMDI(), [this] { return &Mdi; }};
    TGardeService<IDlg100*()> GardeDlg100{ServiceDlg100(), [this] { return &Dlg; }};
    TGardeService<QString(QWidget*, const QString&, const QString&)> GardeChoisisseur{
        ServiceChoisisseurDossier(), [this](QWidget*, const QString& caption, const QString& depart) {
            Choix.push_back({caption, depart});
            return DossierChoisi;
        }};
};

/// A record where every field the dialog shows differs from its default.
TOption OptionsModifiees()
{
    // Starts from the defaults and flips every boolean, so each field surely differs from the
    // dialog's default state.
    TOption o = OptionsDefaut;
    o.ConfirmerDelete = !o.ConfirmerDelete;
    o.PopupAction = !o.PopupAction;
    o.Sym.Juxtaposition = !o.Sym.Juxtaposition;
    o.Sym.DetectContour = !o.Sym.DetectContour;
    o.Sym.BrocheADroite = !o.Sym.BrocheADroite;
    o.Sym.ModifierALaPose = !o.Sym.ModifierALaPose;
    o.Sym.BrocheAlim = !o.Sym.BrocheAlim;
    // Set to true rather than flipped, so the box is ticked whatever the default; a ticked box
    // then needs faces that the font lists contain.
    o.Sym.PoliceALaPose = true;
    // Installed faces, so that the lists show them.
    o.Sym.PoliceChamp1 = QStringLiteral("Arial");
    o.Sym.PoliceChamp2 = QStringLiteral("Courier New");
    // The space in the path checks that the editor entry keeps the whole path as one value.
    o.Editeur = QStringLiteral("/usr/bin/Mon Editeur");
    o.BlocIncNom = !o.BlocIncNom;
    // Multiplying 0x010203 by i + 1 gives twelve distinct colours, from 0x010203 at index 0 to
    // 0x0C1824 at index 11; no byte carries, because 12 × 3 = 36.
    for (int i = 0; i <= 11; ++i)
        o.Couleur[i] = 0x010203 * (i + 1);
    o.Hint = !o.Hint;
    o.BtnSurgissant = !o.BtnSurgissant;
    o.Marge = !o.Marge;
    o.IgnorerD = !o.IgnorerD;
    o.CarreBr = !o.CarreBr;
    o.Grille_Zo = !o.Grille_Zo;
    o.LabAncrage = !o.LabAncrage;
    // A coefficient of 2.5, here and 0.5 for printing below, differs from the default of 1 that
    // the number-entry hint test expects.
    o.Jonction.Affichage = {.Multiplier = true, .Coef = 2.5};
    o.HintSymbole = !o.HintSymbole;
    o.IconeLang_FR = !o.IconeLang_FR;
    o.ApercuHint.Feuille = {.Visible = false, .Taille = 640};
    o.ApercuHint.Symbole = {.Visible = false, .Taille = 220};
    // With these values, the round-trip test expects CBZoom to show "x 1.5" and CBAccro "0.50 mm".
    o.Demarre = {.Zoom = 4, .Accro = 3, .VerifierAssociation = false};
    o.Regle = !o.Regle;
    o.AfficherApercuMDI = !o.AfficherApercuMDI;
    // Buttons 1 to 11 each get distinct texts; the round trip expects the grid's column 1 of row
    // 11 to show "Dossier 11\symbole".
    for (int n = 1; n <= 11; ++n)
        o.Btn[n] = {QStringLiteral("A%1").arg(n), QStringLiteral("Bulle %1").arg(n),
                    QStringLiteral("Dossier %1\\symbole").arg(n)};
    // The width 2.25 must be shown by SNEpaisseur as "2.25", which checks the decimals of a real
    // entry.
    o.Edition = {.Confirmer = false, .CarreBroches = false, .Epaisseur = 2.25, .ModeCouleur = 1};
    o.Export_FormatWMF = true;
    o.Export_FichierWMF = true;
    o.Export_FichierEMF = true;
    o.Impression = {.MethodeTexteVertical = 3,
                    .MethodeBMP = 2,
                    .MethodeJPG = 2,
                    .MethodePNG = 2,
                    .MethodePNGTransparent = 3,
                    .MethodeSVG = 1};
    o.Jonction.Impression = {.Multiplier = true, .Coef = 0.5};
    o.Souris = {.ZoomSurCurseur = true,
                .Proportions = false,
                .Avertir = true,
                .FondRouge = false,
                .ResterAffiche = false,
                .ClicDeplacer = true,
                .DoubleClicModifier = true,
                .Roulette = 1,
                .LimiteAvertir = 2,
                .FacteurZoom = 1.5};
    // An undo depth of 9 differs from the 5 shown, so OK gives the undo-depth notice. Minutes and
    // file count are in range, because their boxes are ticked here and an out-of-range value with
    // a ticked box is refused.
    o.Bak = {.Minutes = 12,
             .NbFichiers = 7,
             .Auto = true,
             .Confirmer = true,
             .Plusieurs = true,
             .AutreDossier = true,
             .CopieJour = true,
             .NbNiveauAnnulation = 9};
    return o;
}

/// Folder settings where each of this program's folders differs from its
/// default, with upper-case letters that must survive.
TOptionDossier DossiersModifies(const QString& racine)
{
    // Copies the current settings, so folders of other program kinds keep their values.
    TOptionDossier d = OptionDossier;
    // Accented, capitalised names with a trailing slash: the folder labels show paths in this
    // form, and their case must come back unchanged.
    d.DV_RepSch = racine + QStringLiteral("Schémas/");
    d.DV_RepSym1 = racine + QStringLiteral("Sym Un/");
    d.DV_RepSym2 = racine + QStringLiteral("Sym Deux/");
    d.DV_RepSym3 = racine + QStringLiteral("Sym Trois/");
    d.DV_RepMod = racine + QStringLiteral("Modèles/");
    d.DV_RepBlo = racine + QStringLiteral("Blocs/");
    d.MK_RepNet = racine + QStringLiteral("Netlists/");
    d.MK_RepEmp1 = racine + QStringLiteral("Empreintes A/");
    d.MK_RepEmp2 = racine + QStringLiteral("Empreintes B/");
    d.DV_Ostrune = racine + QStringLiteral("Ostrune/");
    d.DV_RepBak = racine + QStringLiteral("Sauvegardes/");
    // The currency is shown in EditDevise; the round trip expects "CHF" there.
    d.Devise = QStringLiteral("CHF");
    return d;
}

/// Every value a control of the dialog shows, by control.
using TEtatControles = std::map<QString, QVariant>;

// Gives every number entry's edit box its own key, such as "SNEpaisseur/E", where a bare "E" would
// make all those boxes share one key.
QString Cle(const QWidget* w)
{
    // A number entry's edit box is named "E" inside the entry.
    return w->objectName() == u"E" ? w->parentWidget()->objectName() + QStringLiteral("/E") : w->objectName();
}

// Walks every descendant widget. Unnamed widgets and Qt's internal "qt_" ones are skipped. Each of
// the others is stored under its Cle key by the first matching kind: checkable button, combo box,
// line edit, colour panel, or a label whose name starts with "Lab".
TEtatControles LireControles(const TDlgOption& dlg)
{
    TEtatControles etat;
    for (const QWidget* w : dlg.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue;
        // Checkable buttons are tested first. A plain push button matches no kind below and is
        // left out, since its state shows no option.
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            etat[Cle(w)] = b->isChecked();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            etat[Cle(w)] = c->currentIndex();
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            etat[Cle(w)] = e->text();
        else if (const auto* p = qobject_cast<const TColorPanel*>(w))
            etat[Cle(w)] = p->Color();
        else if (const auto* l = qobject_cast<const QLabel*>(w); l && w->objectName().startsWith(u"Lab"))
            etat[Cle(w)] = l->text();
    }
    // Row 0 holds the titles and column 0 the button's number ("Bouton 11"), so only rows 1 and up
    // and columns 1 to 3 are stored, under keys such as "grille/2/11".
    for (int r = 1; r < dlg.GrilleBoutons->RowCount(); ++r)
        for (int c = 1; c < 4; ++c)
            etat[QStringLiteral("grille/%1/%2").arg(c).arg(r)] = dlg.GrilleBoutons->Cells(c, r);
    return etat;
}

// Reverses LireControles: each named widget whose key is in the snapshot gets its value back by
// the same kind test. Widgets the snapshot lacks are left as they are.
void EcrireControles(TDlgOption& dlg, const TEtatControles& etat)
{
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        const auto it = etat.find(Cle(w));
        // Qt's internal widgets were never stored, so the find fails for them and they are skipped
        // here too.
        if (w->objectName().isEmpty() || it == etat.end())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            b->setChecked(it->second.toBool());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(it->second.toInt());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(it->second.toString());
        else if (auto* p = qobject_cast<TColorPanel*>(w))
            p->SetColor(it->second.toInt());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(it->second.toString());
    }
    // std::map::at throws std::out_of_range for a missing key, so both dialogs must have the same
    // number of grid rows as the snapshot.
    for (int r = 1; r < dlg.GrilleBoutons->RowCount(); ++r)
        for (int c = 1; c < 4; ++c)
            dlg.GrilleBoutons->SetCells(c, r, etat.at(QStringLiteral("grille/%1/%2").arg(c).arg(r)).toString());
}

// Qt returns -1 when no item is current.
int IndexNoeud(const QTreeWidget* tv)
{
    return tv->indexOfTopLevelItem(tv->currentItem());
}

}  // namespace

// The cases expect page 3 to open node 2 and page 8 to open node 7, while pages 0, 9 and -2 open
// the first node.
TEST_F(DialogueOptions, OpensOnTheChosenPageOfTheTree)
{
    struct Cas
    {
        int Page;
        int Noeud;
        const char* Titre;
    };
    for (const Cas& c : {Cas{3, 2, "Couleurs"}, Cas{8, 7, "Impression"}, Cas{1, 0, "Préférences"},
                         Cas{0, 0, "Préférences"}, Cas{9, 0, "Préférences"}, Cas{-2, 0, "Préférences"}}) {
        TDlgOption dlg;
        Ouvrir(dlg, c.Page);
        SCOPED_TRACE(c.Page);
        // Ten nodes, and the page stack's index must equal the node index, so the tree and the
        // pages stay in step.
        EXPECT_EQ(dlg.TV->topLevelItemCount(), 10);
        EXPECT_EQ(IndexNoeud(dlg.TV), c.Noeud);
        EXPECT_EQ(dlg.PC->currentIndex(), c.Noeud);
        EXPECT_EQ(dlg.PC->tabText(dlg.PC->currentIndex()).trimmed(), QString::fromUtf8(c.Titre));
        EXPECT_EQ(dlg.windowTitle(), u"Options");
        EXPECT_EQ(dlg.size(), QSize(794, 480));
    }
}

// Shows every value and copies every control back: a dialog filled from one
// record, whose controls are then put into a dialog filled from the defaults,
// gives that record back on OK; a control that showed or copied the wrong
// field, or none, breaks the round trip.
TEST_F(DialogueOptions, EveryOptionAndFolderShownAndCopiedBackOnOK)
{
    // The modified records are built once and used both to fill the first dialog and as the
    // expected result.
    const TOption modifiees = OptionsModifiees();
    const TOptionDossier dossiers = DossiersModifies(Dossiers.Racine());
    TEtatControles etat;
    {
        // Set before the dialog is built, so the dialog shows these records.
        Options = modifiees;
        OptionDossier = dossiers;
        TDlgOption dlg;
        Ouvrir(dlg);
        // The snapshot holds every shown value of the modified records.
        etat = LireControles(dlg);
        // A few values as the user sees them.
        EXPECT_EQ(dlg.CBZoom->currentText(), u"x 1.5");
        EXPECT_EQ(dlg.CBAccro->currentText(), u"0.50 mm");
        EXPECT_EQ(dlg.LabRepSch->text(), dossiers.DV_RepSch);
        EXPECT_EQ(dlg.LabRepBak->text(), dossiers.DV_RepBak);
        EXPECT_EQ(dlg.GrilleBoutons->Cells(1, 11), u"Dossier 11\\symbole");
        EXPECT_EQ(dlg.GrilleBoutons->Cells(0, 11), u"Bouton 11");
        EXPECT_EQ(dlg.CBP2->currentText(), u"Courier New");
        EXPECT_EQ(dlg.SNEpaisseur->E->text(), u"2.25");
        EXPECT_EQ(dlg.EditDevise->text(), u"CHF");
        // Reject must leave the records as they were, as the next check shows.
        dlg.reject();
    }
    EXPECT_EQ(Options, modifiees) << "Cancel copies nothing";

    // Back to defaults, so the second dialog starts from values that differ from the snapshot.
    InitOptions(Options);
    InitOptionDossier(OptionDossier, TSoft::DV);
    const TOptionDossier avant = OptionDossier;
    // Without this difference the folder part of the round trip would pass even if nothing were
    // copied.
    ASSERT_NE(avant, dossiers);
    TDlgOption dlg;
    Ouvrir(dlg);
    // The default dialog must show something different, so restoring the snapshot changes controls
    // for real.
    EXPECT_NE(LireControles(dlg), etat);
    EcrireControles(dlg, etat);
    Messages.Messages.clear();  // the language-folder notice of the ticked box
    dlg.BtnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Options, modifiees);
    EXPECT_EQ(OptionDossier, dossiers);

    // Both files hold what OK wrote.
    Options = OptionsDefaut;
    // The record is set to the defaults first, so a read that changed nothing would fail the
    // check.
    ChargerOptions();
    EXPECT_EQ(Options, modifiees);
    // An empty folder record, for the same reason: everything compared must come from the file.
    OptionDossier = TOptionDossier();
    LireOptionDossier(TSoft::DV);
    EXPECT_EQ(OptionDossier, dossiers);
    // The undo depth went from the shown 5 to 9.
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(u"Le nombre de niveaux d'annulation"));
}

// OK must rewrite the family file without losing sections it does not own, and must create the
// program's own file, NomFichierIni(2).
TEST_F(DialogueOptions, OKKeepsTheOtherSectionsOfTheFamilyFile)
{
    {
        // The inner block ends this TIniFile's life before the dialog opens the same file.
        TIniFile ini(NomFichierIni(0));
        ini.WriteString(QStringLiteral("Mail"), QStringLiteral("smtp"), QStringLiteral("smtp.exemple.fr"));
    }
    TDlgOption dlg;
    Ouvrir(dlg);
    dlg.BtnOK->click();
    const TIniFile ini(NomFichierIni(0));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Mail"), QStringLiteral("smtp"), QString()), u"smtp.exemple.fr");
    // The program's own options file is expected to exist after a plain OK.
    EXPECT_TRUE(QFile::exists(NomFichierIni(2)));
}

// Each case is refused only when its entry counts: an out-of-range value under an unticked box is
// accepted, and under a ticked box it is refused.
TEST_F(DialogueOptions, InvalidEntriesKeepTheDialogOpenAndChangeNothing)
{
    struct Cas
    {
        const char* Nom;
        std::function<void(TDlgOption&)> Preparer;
        bool Refuse;
    };
    const std::vector<Cas> cas = {
        {"auto-save off, minutes invalid",
         [](TDlgOption& d) {
             d.CBBakAuto->setChecked(false);
             d.SNBakMinutes->E->setText("0");
         },
         false},
        {"auto-save on, minutes invalid",
         [](TDlgOption& d) {
             d.CBBakAuto->setChecked(true);
             d.SNBakMinutes->E->setText("61");
         },
         true},
        {"several BAK off, count invalid",
         [](TDlgOption& d) {
             d.CBBakPlusieurs->setChecked(false);
             d.SNBakNbFichiers->E->setText("");
         },
         false},
        {"several BAK on, count invalid",
         [](TDlgOption& d) {
             d.CBBakPlusieurs->setChecked(true);
             d.SNBakNbFichiers->E->setText("11");
         },
         true},
        {"line width", [](TDlgOption& d) { d.SNEpaisseur->E->setText("5.5"); }, true},
        {"undo depth", [](TDlgOption& d) { d.SNNbNiveauAnnulation->E->setText("4"); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Removing the file first means its absence afterwards shows that a refused OK wrote
        // nothing.
        QFile::remove(NomFichierIni(2));
        InitOptions(Options);
        Messages.Messages.clear();
        TDlgOption dlg;
        Ouvrir(dlg);
        c.Preparer(dlg);
        // A valid change to ConfirmerDelete lets the test see whether OK copied anything: it is
        // copied when accepted and left alone when refused.
        dlg.CBConfirmerDelete->setChecked(!Options.ConfirmerDelete);
        dlg.BtnOK->click();
        // On a refusal, the dialog stays open, the record and the disk are untouched, and exactly
        // one warning names the bad value.
        if (c.Refuse) {
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(Options, OptionsDefaut);
            EXPECT_FALSE(QFile::exists(NomFichierIni(2)));
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
            EXPECT_TRUE(Messages.Messages[0].Texte.contains(u"Valeur non")) << Messages.Messages[0].Texte.toStdString();
        } else {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_NE(Options.ConfirmerDelete, OptionsDefaut.ConfirmerDelete);
            EXPECT_TRUE(Messages.Messages.empty());
        }
    }
}

// The notice depends on a change of depth: 5 to 8 gives one information box, an unchanged depth
// gives none, and a replaced notice service is called once instead of the box.
TEST_F(DialogueOptions, UndoDepthMessageOnlyWhenTheDepthChanged)
{
    // Set before the dialog reads it, so the entry shows 5 and typing 8 is a change.
    Options.Bak.NbNiveauAnnulation = 5;
    {
        TDlgOption dlg;
        Ouvrir(dlg);
        dlg.SNNbNiveauAnnulation->E->setText("8");
        dlg.BtnOK->click();
    }
    EXPECT_EQ(Options.Bak.NbNiveauAnnulation, 8);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);
    EXPECT_EQ(Messages.Messages[0].Texte, u"Le nombre de niveaux d'annulation à changé.\r\r"
                                          u"Ce changement sera pris en compte à la prochaine\rouverture d'un fichier.");
    // Cleared, so the second run is checked on its own.
    Messages.Messages.clear();
    {
        TDlgOption dlg;
        Ouvrir(dlg);
        dlg.BtnOK->click();
    }
    EXPECT_TRUE(Messages.Messages.empty());

    // The editor may give its own notice.
    int appels = 0;
    {
        // While this guard lives, the notice goes to the counter, and the message list must stay
        // empty.
        TGardeService message(ServiceMessageNbNiveauAnnulation(), [&] { ++appels; });
        TDlgOption dlg;
        Ouvrir(dlg);
        dlg.SNNbNiveauAnnulation->E->setText("15");
        dlg.BtnOK->click();
    }
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(Messages.Messages.empty());
}

// Starts with all three export flags true and opens page 7, so the WMF file boxes begin ticked and
// enabled.
TEST_F(DialogueOptions, ExportFormatAndColourModeInterlocks)
{
    Options.Export_FormatWMF = true;
    Options.Export_FichierWMF = true;
    Options.Export_FichierEMF = true;
    TDlgOption dlg;
    Ouvrir(dlg, 7);
    EXPECT_TRUE(dlg.CBFichierWMF->isEnabled());
    // Choosing BMP unticks and disables both file boxes.
    dlg.RBFormatBMP->click();
    EXPECT_FALSE(dlg.CBFichierWMF->isChecked());
    EXPECT_FALSE(dlg.CBFichierEMF->isChecked());
    EXPECT_FALSE(dlg.CBFichierWMF->isEnabled());
    EXPECT_FALSE(dlg.CBFichierEMF->isEnabled());
    // Going back to WMF enables the boxes again but leaves them unticked.
    dlg.RBFormatWMF->click();
    EXPECT_TRUE(dlg.CBFichierWMF->isEnabled());
    EXPECT_TRUE(dlg.CBFichierEMF->isEnabled());
    EXPECT_FALSE(dlg.CBFichierWMF->isChecked());
    EXPECT_FALSE(dlg.CBFichierEMF->isChecked());

    // Black and white and grey levels exclude each other; neither is colour.
    dlg.CBNoirBlanc->click();
    // Each click on one of the two colour boxes unticks the other one.
    dlg.CBNiveauGris->click();
    EXPECT_FALSE(dlg.CBNoirBlanc->isChecked());
    dlg.CBNoirBlanc->click();
    EXPECT_FALSE(dlg.CBNiveauGris->isChecked());
    dlg.BtnOK->click();
    EXPECT_EQ(Options.Edition.ModeCouleur, 0);
    // The WMF file box stayed unticked after BMP cleared it, so OK saves false, though the record
    // started true.
    EXPECT_FALSE(Options.Export_FichierWMF);
}

// Each box must enable its linked controls exactly when it is ticked. Each box is clicked twice,
// so it ends as it began and the next link starts from the shown state.
TEST_F(DialogueOptions, EntriesFollowTheirBoxes)
{
    TDlgOption dlg;
    Ouvrir(dlg);
    struct Lien
    {
        const char* Nom;
        QAbstractButton* Case;
        std::function<bool()> Actif;
    };
    const std::vector<Lien> liens = {
        {"fonts", dlg.CBPoliceALaPose,
         [&] { return dlg.CBP1->isEnabled() && dlg.CBP2->isEnabled() && dlg.LabChamp2->isEnabled(); }},
        {"screen junctions", dlg.CBJonctionAffichage, [&] { return dlg.SNJonctionAffichage->isEnabled(); }},
        {"printed junctions", dlg.CBJonctionImpression, [&] { return dlg.SNJonctionImpression->isEnabled(); }},
        {"warning", dlg.CBAvertir,
         [&] { return dlg.GroupeLimite->button(2)->isEnabled() && dlg.CBFondRouge->isEnabled(); }},
        {"auto-save", dlg.CBBakAuto, [&] { return dlg.SNBakMinutes->isEnabled() && dlg.CBBakConfirmer->isEnabled(); }},
        {"several BAK", dlg.CBBakPlusieurs, [&] { return dlg.SNBakNbFichiers->isEnabled(); }},
        {"other folder", dlg.CBBakAutreDossier,
         [&] { return dlg.LabRepBak->isEnabled() && dlg.BtnRepBak->isEnabled(); }},
    };
    for (const Lien& l : liens) {
        SCOPED_TRACE(l.Nom);
        // The check is made before any click, after one click and after two clicks.
        EXPECT_EQ(l.Actif(), l.Case->isChecked());
        l.Case->click();
        EXPECT_EQ(l.Actif(), l.Case->isChecked());
        l.Case->click();
        EXPECT_EQ(l.Actif(), l.Case->isChecked());
    }
    // The zoom factor serves the wheel's zoom only.
    for (int roulette : {0, 2, 1}) {
        dlg.GroupeRoulette->button(roulette)->click();
        EXPECT_EQ(dlg.SNFacteurZoom->isEnabled(), roulette == 1);
    }
}

// A stored face that the lists lack leaves both lists with no selection. The test expects OK to
// replace the names with the default faces only when the placement-font box is ticked, and to keep
// the stored names otherwise.
TEST_F(DialogueOptions, PlacementFontsNotInstalledTakeTheirDefaultsOnlyWhenTicked)
{
    for (bool coche : {true, false}) {
        SCOPED_TRACE(coche);
        Options.Sym.PoliceALaPose = coche;
        Options.Sym.PoliceChamp1 = QStringLiteral("Police Absente 1");
        Options.Sym.PoliceChamp2 = QStringLiteral("Police Absente 2");
        TDlgOption dlg;
        Ouvrir(dlg);
        // -1 is the combo box's index when nothing is selected.
        EXPECT_EQ(dlg.CBP1->currentIndex(), -1);
        EXPECT_EQ(dlg.CBP2->currentIndex(), -1);
        dlg.BtnOK->click();
        EXPECT_EQ(Options.Sym.PoliceChamp1, coche ? u"Arial ferolane indice" : u"Police Absente 1");
        EXPECT_EQ(Options.Sym.PoliceChamp2, coche ? u"Arial ferolane" : u"Police Absente 2");
    }
}

// Page 2 shows the folders. Each listed folder exists, so at first no label is counted as absent.
TEST_F(DialogueOptions, FolderChoicesKeepTheirCaseAndEndWithASlash)
{
    // Every folder of the page exists, but the simulator's.
    OptionDossier = DossiersModifies(Dossiers.Racine());
    for (const QString* d : {&OptionDossier.DV_RepSch, &OptionDossier.DV_RepSym1, &OptionDossier.DV_RepSym2,
                             &OptionDossier.DV_RepSym3, &OptionDossier.DV_RepMod, &OptionDossier.DV_RepBlo,
                             &OptionDossier.MK_RepNet, &OptionDossier.MK_RepEmp1, &OptionDossier.MK_RepEmp2})
        QDir().mkpath(*d);
    const QString choisi = Dossiers.Racine() + QStringLiteral("Mes Schémas");
    QDir().mkpath(choisi);
    TDlgOption dlg;
    Ouvrir(dlg, 2);
    // The simulator's label is struck out because its folder is missing, yet the count stays
    // hidden; the count therefore leaves that label out.
    EXPECT_TRUE(dlg.LabNbAbsents->isHidden());
    EXPECT_TRUE(dlg.LabOstrune->font().strikeOut());
    // Kept to check that the chooser starts from the label's current text.
    const QString initial = dlg.LabRepSch->text();
    DossierChoisi = choisi;
    // BoutonParcourir gives the browse button that belongs to a label.
    dlg.BoutonParcourir(dlg.LabRepSch)->click();
    // The chosen folder keeps its capitals and gains a trailing slash.
    EXPECT_EQ(dlg.LabRepSch->text(), choisi + u'/');
    ASSERT_EQ(Choix.size(), 1u);
    // Exactly one chooser call, with this caption and with the label's former text as its start
    // folder.
    EXPECT_EQ(Choix[0].first, u"Rechercher un dossier");
    EXPECT_EQ(Choix[0].second, initial);
    EXPECT_FALSE(dlg.LabRepSch->font().strikeOut());
    EXPECT_TRUE(Messages.Messages.empty());

    // Cancel leaves the label as it was.
    DossierChoisi.clear();
    dlg.BoutonParcourir(dlg.LabRepSch)->click();
    EXPECT_EQ(dlg.LabRepSch->text(), choisi + u'/');

    // A folder that cannot be written: the schematic folder warns, with the
    // reason (a missing folder is not read-only), the symbol folder does not;
    // both are struck out and counted.
    DossierChoisi = Dossiers.Racine() + QStringLiteral("Absent");
    dlg.BoutonParcourir(dlg.LabRepSch)->click();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(
        Messages.Messages[0].Texte.startsWith(DossierChoisi + QStringLiteral("/: \r\rFichier ou dossier introuvable.")))
        << Messages.Messages[0].Texte.toStdString();
    // The same missing folder chosen for a symbol folder must add no message.
    dlg.BoutonParcourir(dlg.LabRepSym2)->click();
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(dlg.LabRepSch->font().strikeOut());
    EXPECT_TRUE(dlg.LabRepSym2->font().strikeOut());
    EXPECT_FALSE(dlg.LabNbAbsents->isHidden());
    // Two struck labels give the count 2, and the count is now visible.
    EXPECT_EQ(dlg.LabNbAbsents->text(), u"Nombre de dossiers absents (barrés): 2");

    // "<-->" swaps the first two symbol folders.
    const QString sym1 = dlg.LabRepSym1->text();
    // The swap exchanges the label texts of the first two symbol folders, so Sym1 takes the
    // missing folder.
    dlg.BtnPermuter->click();
    EXPECT_EQ(dlg.LabRepSym1->text(), DossierChoisi + u'/');
    EXPECT_EQ(dlg.LabRepSym2->text(), sym1);

    // OK copies the label texts, as they are now, into the folder record.
    dlg.BtnOK->click();
    EXPECT_EQ(OptionDossier.DV_RepSch, DossierChoisi + u'/');
    EXPECT_EQ(OptionDossier.DV_RepSym1, DossierChoisi + u'/');
    EXPECT_EQ(OptionDossier.DV_RepSym2, sym1);
}

// The simulator's folder does not exist in the temporary setup. Choosing an existing folder hides
// the "not installed" mark at once, before OK.
TEST_F(DialogueOptions, SimulatorMarkedNotInstalledWhenItsFolderIsMissing)
{
    TDlgOption dlg;
    Ouvrir(dlg, 2);
    EXPECT_FALSE(dlg.LabOstruneAbsent->isHidden());
    // The root exists, so choosing it removes the absent state.
    DossierChoisi = Dossiers.Racine();
    dlg.BoutonParcourir(dlg.LabOstrune)->click();
    EXPECT_TRUE(dlg.LabOstruneAbsent->isHidden());
}

// The default buttons change the global records at once, not at OK: after reject the records keep
// the defaults, and no file is written.
TEST_F(DialogueOptions, DefaultButtonsActOnTheRecordsAtOnce)
{
    Options.Couleur[0] = 0x123456;
    OptionDossier.DV_RepSch = QStringLiteral("/ailleurs/");
    OptionDossier.MK_RepTyp = QStringLiteral("/ailleurs/typon/");
    TDlgOption dlg;
    Ouvrir(dlg, 3);
    EXPECT_EQ(dlg.PanneauxCouleur[0]->Color(), 0x123456);
    // The option and its colour panel both take the default right away.
    dlg.BtnCouleursDefaut->click();
    EXPECT_EQ(Options.Couleur[0], OptionsDefaut.Couleur[0]);
    EXPECT_EQ(dlg.PanneauxCouleur[0]->Color(), OptionsDefaut.Couleur[0]);

    // Resets only the folders of this program kind, so MK_RepTyp, set above, must keep its value.
    dlg.BtnDefautDV->click();
    TOptionDossier attendu = OptionDossier;
    InitOptionDossier(attendu, TSoft::DV);
    EXPECT_EQ(OptionDossier, attendu);
    EXPECT_EQ(dlg.LabRepSch->text(), attendu.DV_RepSch);
    // The expected record is the previous one put through InitOptionDossier for the same kind, so
    // any field outside that kind stays as it was.
    EXPECT_EQ(OptionDossier.MK_RepTyp, u"/ailleurs/typon/") << "the layout program's folders are not this kind's";
    dlg.BtnDefautDVMK->click();
    InitOptionDossier(attendu, TSoft::DVMK);
    EXPECT_EQ(OptionDossier, attendu);
    EXPECT_EQ(dlg.LabRepNet->text(), attendu.MK_RepNet);
    // Reject undoes nothing that the default buttons already wrote to the records.
    dlg.reject();
    EXPECT_EQ(OptionDossier, attendu);
    EXPECT_EQ(Options.Couleur[0], OptionsDefaut.Couleur[0]);
    EXPECT_FALSE(QFile::exists(NomFichierIni(2))) << "nothing is written without OK";
}

// Initialiser must reset this program's options, its OptionVRE and its own folders. Folders of
// another kind and the family file's foreign sections must survive, and the program's own file is
// rebuilt from scratch.
TEST_F(DialogueOptions, InitialiserResetsThisProgramOnlyAndKeepsTheFamilyFile)
{
    Options = OptionsModifiees();
    OptionVRE.Mode = 2;
    OptionDossier = DossiersModifies(Dossiers.Racine());
    // A folder of another kind, which the reset must keep.
    OptionDossier.QV_RepSch = QStringLiteral("/relais/schemas/");
    SauverOptions();
    SauverOptionDossier();
    {
        TIniFile ini(NomFichierIni(0));
        ini.WriteString(QStringLiteral("Mail"), QStringLiteral("smtp"), QStringLiteral("smtp.exemple.fr"));
        // A section that only the old options file has; after the reset it must be gone.
        TIniFile opt(NomFichierIni(2));
        opt.WriteString(QStringLiteral("Ancien"), QStringLiteral("cle"), QStringLiteral("1"));
    }
    TDlgOption dlg;
    Ouvrir(dlg);

    // No: nothing.
    Messages.Reponses = {mrNo};
    // Answering No leaves one confirmation box and changes nothing, not even the main window.
    dlg.BtnInitialiser->click();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, u"Initialiser TOUTES les options de ce logiciel ?");
    EXPECT_EQ(Messages.Messages[0].Kind, mtConfirmation);
    EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNo);
    EXPECT_EQ(Options, OptionsModifiees());
    EXPECT_EQ(Mdi.NbInitMenuFichier, 0);

    // Answering Yes resets the records, calls both main-window inits once and refreshes the pages.
    Messages.Reponses = {mrYes};
    dlg.BtnInitialiser->click();
    EXPECT_EQ(Options, OptionsDefaut);
    EXPECT_EQ(OptionVRE, TOptionVRE{});
    EXPECT_EQ(OptionDossier.DV_RepSch, OptionDossierDefaut.DV_RepSch);
    EXPECT_EQ(OptionDossier.QV_RepSch, u"/relais/schemas/");
    EXPECT_EQ(Mdi.NbInitMenuFichier, 1);
    EXPECT_EQ(Mdi.NbInitDernierDossier, 1);
    // The pages show the defaults again.
    EXPECT_EQ(dlg.CBConfirmerDelete->isChecked(), OptionsDefaut.ConfirmerDelete);
    EXPECT_EQ(dlg.LabRepSch->text(), OptionDossierDefaut.DV_RepSch);
    EXPECT_EQ(dlg.GrilleBoutons->Cells(2, 1), OptionsDefaut.Btn[1].Abr);

    // The program's own file starts afresh; the family file keeps what other
    // programs and the e-mail settings put in it.
    const TIniFile opt(NomFichierIni(2));
    // The rebuilt file holds the fresh "Preference" section but not the old one.
    EXPECT_FALSE(opt.SectionExists(QStringLiteral("Ancien")));
    EXPECT_TRUE(opt.SectionExists(QStringLiteral("Preference")));
    const TIniFile famille(NomFichierIni(0));
    EXPECT_EQ(famille.ReadString(QStringLiteral("Mail"), QStringLiteral("smtp"), QString()), u"smtp.exemple.fr");
    OptionDossier = TOptionDossier();
    LireOptionDossier(TSoft::DV);
    EXPECT_EQ(OptionDossier.QV_RepSch, u"/relais/schemas/");
    EXPECT_EQ(OptionDossier.DV_RepSym1, OptionDossierDefaut.DV_RepSym1);
}

// When writing fails during Initialiser, the old file stays byte for byte as it was. An error box
// explains why, and the in-memory options stay reset.
TEST_F(DialogueOptions, InitialiserThatCannotWriteKeepsTheOldFile)
{
    Options = OptionsModifiees();
    SauverOptions();
    // The file's bytes are read before the dialog opens, to compare with them afterwards.
    QFile f(NomFichierIni(2));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ancien = f.readAll();
    f.close();
    TDlgOption dlg;
    Ouvrir(dlg);

    // Yes answers the confirmation and OK closes the error box that follows.
    Messages.Reponses = {mrYes, mrOk};
    {
        // The write fails while the limit lives, as the expected "Fichier trop grand" error shows.
        // Active() checks that the limit really took effect.
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        dlg.BtnInitialiser->click();
    }
    // The settings that could not be written are still on disk; the user is
    // told why (the options stay reset for this session).
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are still the ones saved before the reset.
    EXPECT_EQ(f.readAll(), ancien);
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[1].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Messages.Messages[1].Texte.toStdString();
    // The reset applies to memory even though it could not be saved.
    EXPECT_EQ(Options, OptionsDefaut);
}

// Clicks on the grid's link columns open the symbol dialog for that button. A confirmed choice
// fills the folder\file path, the abbreviation and the file name into columns 1 to 3 of the row.
TEST_F(DialogueOptions, SymbolButtonsChosenInTheSymbolDialog)
{
    TDlgOption dlg;
    Ouvrir(dlg, 6);
    TCAOGrid* g = dlg.GrilleBoutons;
    // The model's index takes (row, column), while Cells takes (column, row), so this helper turns
    // (col, row) into the cell's centre.
    auto centre = [g](int col, int row) { return g->visualRect(g->model()->index(row, col)).center(); };

    // A full press and release on column 1 of row 3 opens the dialog once, for button 3.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centre(1, 3));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, centre(1, 3));
    EXPECT_EQ(Dlg.NbAffichages, 1);
    EXPECT_FALSE(Dlg.Option.PlacerSymbole);
    EXPECT_FALSE(Dlg.Option.UseD2D3);
    EXPECT_EQ(Dlg.IndiceBouton, 3);
    EXPECT_EQ(Dlg.Caption, 1);
    EXPECT_EQ(g->Cells(1, 3), u"Optique\\photodiode");
    EXPECT_EQ(g->Cells(2, 3), u"PhD");
    EXPECT_EQ(g->Cells(3, 3), u"photodiode");

    // The button's number opens it too; Cancel there changes nothing.
    Dlg.Resultat = mrCancel;
    // On column 0 a press alone opens the dialog; with Cancel, the row keeps its default.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centre(0, 5));
    EXPECT_EQ(Dlg.NbAffichages, 2);
    EXPECT_EQ(Dlg.IndiceBouton, 5);
    EXPECT_EQ(g->Cells(2, 5), OptionsDefaut.Btn[5].Abr);
    // The text and hint columns and the title row do not.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centre(2, 4));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centre(3, 4));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centre(1, 0));
    EXPECT_EQ(Dlg.NbAffichages, 2);

    // The hand over the link columns of the data rows.
    QTest::mouseMove(g->viewport(), centre(1, 2));
    EXPECT_EQ(g->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(g->viewport(), centre(3, 2));
    EXPECT_EQ(g->viewport()->cursor().shape(), Qt::ArrowCursor);

    dlg.BtnOK->click();
    EXPECT_EQ(Options.Btn[3].Fichier, u"Optique\\photodiode");
    EXPECT_EQ(Options.Btn[3].Abr, u"PhD");
    EXPECT_EQ(Options.Btn[3].Hint, u"photodiode");
}

TEST_F(DialogueOptions, WithoutTheSymbolDialogTheGridIsOnlyTyped)
{
    // An empty function leaves no symbol dialog, so a click on a link cell only leaves the cell as
    // it was.
    GardeDlg100.Remplacer({});  // the default: no symbol dialog
    TDlgOption dlg;
    Ouvrir(dlg, 6);
    TCAOGrid* g = dlg.GrilleBoutons;
    // This index is row 2, column 1, which Cells reads as (1, 2).
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 1)).center());
    EXPECT_EQ(g->Cells(1, 2), OptionsDefaut.Btn[2].Fichier);
}

// Association runs three external tool steps. The recorder reads the file named by each call's
// last argument during the call, so the test sees what the step installs.
TEST_F(DialogueOptions, AssociationThroughTheDesktopWithFixedArguments)
{
    struct Appel
    {
        QString Programme;
        QStringList Arguments;
        QString Contenu;  // the file the tool installs, read during the call
    };
    std::vector<Appel> appels;
    int codeRetour = 0;
    // The return code is shared with the test body: 0 lets every step pass, 1 makes a step fail,
    // and -1 pairs with an empty PATH.
    TGardeService executeur(ServiceExecuteurOutilBureau(), [&](const QString& programme, const QStringList& arguments) {
        QString contenu;
        // The last argument is read as a file path; when it cannot be opened, the content stays
        // empty.
        QFile f(arguments.last());
        if (f.open(QIODevice::ReadOnly))
            contenu = QString::fromUtf8(f.readAll());
        appels.push_back({programme, arguments, contenu});
        return codeRetour;
    });
    TDlgOption dlg;
    Ouvrir(dlg, 5);
    dlg.BtnAssociation->click();
    // Three steps: install the MIME type, install the desktop entry, then set the default handler.
    ASSERT_EQ(appels.size(), 3u);
    EXPECT_EQ(appels[0].Programme, u"xdg-mime");
    EXPECT_EQ(appels[0].Arguments.mid(0, 3), (QStringList{"install", "--mode", "user"}));
    EXPECT_TRUE(appels[0].Contenu.contains(u"<glob pattern=\"*.dv5\"/>"));
    EXPECT_EQ(appels[1].Programme, u"xdg-desktop-menu");
    EXPECT_TRUE(appels[1].Contenu.contains(QStringLiteral("Exec=\"") + FichierProgramme() + QStringLiteral("\" %f\n")));
    EXPECT_EQ(appels[2].Programme, u"xdg-mime");
    EXPECT_EQ(appels[2].Arguments, (QStringList{"default", "ferolane-dravolin.desktop", "application/x-dravolin-dv5"}));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);

    // A failing step stops the association and says so.
    appels.clear();
    Messages.Messages.clear();
    // With a failing first step, the association stops after one call and gives a single warning.
    codeRetour = 1;
    dlg.BtnAssociation->click();
    EXPECT_EQ(appels.size(), 1u);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
    EXPECT_TRUE(
        Messages.Messages[0].Texte.startsWith(u"Impossible de réaliser l'association suivante: \r\rExtension: .DV5\r"));

    // A tool that cannot run because it is missing is named.
    QTemporaryDir vide;
    // PATH points to an empty folder, so the tool cannot be found; the guard puts PATH back at the
    // end of the test.
    TGardeEnvironnement path("PATH", QFile::encodeName(vide.path()));
    Messages.Messages.clear();
    // With -1, the test expects the message to end with the program's path and the missing tool's
    // name.
    codeRetour = -1;
    dlg.BtnAssociation->click();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(
        Messages.Messages[0].Texte.endsWith(QStringLiteral("Programme à associer: ") + FichierProgramme()
                                            + QStringLiteral("\r\rxdg-mime: programme introuvable (paquet xdg-utils)")))
        << Messages.Messages[0].Texte.toStdString();
}

// Lister les icônes sends one line per named action to the journal service. The separator gives no
// line, so only the button's line comes out.
TEST_F(DialogueOptions, IconListGoesToTheJournal)
{
    QAction bouton;
    DefinirElementBarre(&bouton, 3, QStringLiteral("FichierSauver"), QStringLiteral("&Enregistrer"),
                        QStringLiteral("Enregistrer le schéma"), QStringLiteral("Fichier"));
    QAction separateur;
    separateur.setSeparator(true);
    Mdi.Elements = {&bouton, &separateur};
    QString operation;
    QStringList lignes;
    // The replaced journal keeps the operation name and the lines of the last call.
    TGardeService journal(ServiceJournalListe(), [&](const QString& op, const QStringList& l) {
        operation = op;
        lignes = l;
    });
    TDlgOption dlg;
    Ouvrir(dlg, 4);
    dlg.BtnListerIcones->click();
    EXPECT_EQ(operation, u"Icônes personnelles / Lister les icônes");
    // The expected line is made of the category, the action name, the title and, in parentheses,
    // the hint.
    EXPECT_EQ(lignes, QStringList{QStringLiteral(
                          "Fichier: Nom: FichierSauver / Titre: &Enregistrer ( Enregistrer le schéma )")});
}

// The notice depends on the user ticking the box: opening with it ticked and unticking it give
// nothing, and ticking it again gives one information box.
TEST_F(DialogueOptions, LanguageFolderNoticeOnlyWhenTickedByTheUser)
{
    Options.IconeLang_FR = true;
    TDlgOption dlg;
    Ouvrir(dlg, 4);
    EXPECT_TRUE(Messages.Messages.empty());
    // The first click unticks, which needs no notice.
    dlg.CBIconeLangFR->click();
    EXPECT_TRUE(Messages.Messages.empty());
    // The second click ticks the box, which brings the restart notice.
    dlg.CBIconeLangFR->click();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, u"Pour initialiser les palettes, \rIl faut relancer le logiciel.");
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);
}

// The chooser starts in the current editor's folder with a trailing slash, and its answer goes
// into EditEditeur.
TEST_F(DialogueOptions, TextEditorChosenFromItsFolder)
{
    Options.Editeur = QStringLiteral("/opt/Editeurs/ancien");
    QString dossier, filtre;
    TDlgOption dlg;
    Ouvrir(dlg);
    {
        TGardeService choisisseur(ServiceChoisisseurEditeur(), [&](QWidget*, const QString& d, const QString& f) {
            dossier = d;
            filtre = f;
            return QStringLiteral("/usr/bin/Nouvel Editeur");
        });
        // The replaced chooser lives only in the block above, so the next click uses the dialog's
        // own file dialog.
        dlg.BtnEditeur->click();
    }
    // The folder is taken from the editor's path by dropping the file name.
    EXPECT_EQ(dossier, u"/opt/Editeurs/");
    EXPECT_EQ(filtre, u"Editeur de texte (*)");
    EXPECT_EQ(dlg.EditEditeur->text(), u"/usr/bin/Nouvel Editeur");

    // Without a chooser of its own, a file dialog starting in the editor's
    // folder runs through ExecuterModal; the user types a name and confirms.
    const QString editeur = Dossiers.Racine() + QStringLiteral("Mon Editeur");
    QFile(editeur).open(QIODevice::WriteOnly);
    // The file named here does not exist, yet the file dialog starts in its folder, the temporary
    // root.
    dlg.EditEditeur->setText(Dossiers.Racine() + QStringLiteral("ancien"));
    QString depart;
    // The script runs inside the modal call. It records the start folder, types the name of the
    // file created above and confirms.
    TExecuteurScripte executeur([&](QDialog& d) {
        auto* fichiers = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fichiers, nullptr);
        // absolutePath() has no trailing slash, so one is added to compare with Racine().
        depart = fichiers->directory().absolutePath() + u'/';
        auto* nom = fichiers->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        QTest::keyClicks(nom, QStringLiteral("Mon Editeur"));
        QTest::keyClick(nom, Qt::Key_Return);
    });
    // A real mouse click, so the file dialog is opened by the button's click handler.
    QTest::mouseClick(dlg.BtnEditeur, Qt::LeftButton);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(depart, Dossiers.Racine());
    EXPECT_EQ(dlg.EditEditeur->text(), editeur);
}

// The main window runs the dialog through ExecuterModal; the user picks a page
// in the tree, ticks a box and presses OK.
TEST_F(DialogueOptions, ModalRunDrivenByTheUser)
{
    // Starts unticked, so one click by the script gives true.
    Options.Regle = false;
    TDlgOption dlg;
    // Opened on page 1; the script then moves to node 4 through the tree.
    dlg.IndexTabSheetActive = 1;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto* tv = d.findChild<QTreeWidget*>(QStringLiteral("TV"));
        ASSERT_NE(tv, nullptr);
        // Clicking the fifth top-level node must switch the pages to "Ouverture".
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(tv->topLevelItem(4)).center());
        auto* pages = d.findChild<VIzoZuviVorivod*>(QStringLiteral("PC"));
        EXPECT_EQ(pages->tabText(pages->currentIndex()).trimmed(), u"Ouverture");
        auto* regle = d.findChild<QCheckBox*>(QStringLiteral("CBRegle"));
        ASSERT_TRUE(regle->isVisible());
        // The point is 6 pixels from the box's left edge, at mid-height; the box must be visible,
        // or the click would not reach it.
        QTest::mouseClick(regle, Qt::LeftButton, {}, QPoint(6, regle->height() / 2));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    // ExecuterModal returns Accepted only because the script pressed OK.
    EXPECT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_TRUE(Options.Regle);
    EXPECT_EQ(executeur.NbDialogues, 1);
}

// Each entry's hint must hold "Valeur par défaut: " followed by its default and "\r".
TEST_F(DialogueOptions, NumberEntryHintsGiveTheDefaults)
{
    TDlgOption dlg;
    Ouvrir(dlg);
    struct Cas
    {
        TSaisieNombre* Saisie;
        const char* Defaut;
    };
    // Minutes, file count and undo depth default to 5, both junction coefficients to 1, the zoom
    // factor to 1.1 and the width to 1.
    for (const Cas& c : {Cas{dlg.SNBakMinutes, "5"}, Cas{dlg.SNBakNbFichiers, "5"}, Cas{dlg.SNNbNiveauAnnulation, "5"},
                         Cas{dlg.SNJonctionAffichage, "1"}, Cas{dlg.SNJonctionImpression, "1"},
                         Cas{dlg.SNFacteurZoom, "1.1"}, Cas{dlg.SNEpaisseur, "1"}}) {
        SCOPED_TRACE(c.Saisie->objectName().toStdString());
        EXPECT_TRUE(
            c.Saisie->Hint().contains(QStringLiteral("Valeur par défaut: ") + QString::fromUtf8(c.Defaut) + u'\r'))
            << c.Saisie->Hint().toStdString();
    }
}

// The number entries and the reader of the options file take their ranges
// from one table: a value at either end of an entry is written and read back
// as it is, not replaced by the default.
TEST_F(DialogueOptions, EachEndOfANumberEntryIsKeptByTheOptionsFile)
{
    // For each end of each entry, the value set in the dialog must survive OK, a save and a fresh
    // load of the options file.
    struct Cas
    {
        const char* Saisie;
        std::function<double()> Lu;
    };
    const Cas cas[] = {
        {"SNBakMinutes", [] { return double(Options.Bak.Minutes); }},
        {"SNBakNbFichiers", [] { return double(Options.Bak.NbFichiers); }},
        {"SNNbNiveauAnnulation", [] { return double(Options.Bak.NbNiveauAnnulation); }},
        {"SNApercuFeuille", [] { return double(Options.ApercuHint.Feuille.Taille); }},
        {"SNApercuSymbole", [] { return double(Options.ApercuHint.Symbole.Taille); }},
        {"SNFacteurZoom", [] { return Options.Souris.FacteurZoom; }},
        {"SNEpaisseur", [] { return Options.Edition.Epaisseur; }},
        {"SNJonctionAffichage", [] { return Options.Jonction.Affichage.Coef; }},
        {"SNJonctionImpression", [] { return Options.Jonction.Impression.Coef; }},
    };
    // One run sets every entry to its minimum, the next to its maximum.
    for (const bool haut : {false, true}) {
        SCOPED_TRACE(haut ? "max" : "min");
        TDlgOption dlg;
        Ouvrir(dlg);
        // These boxes are ticked, so every listed entry counts and none is refused or ignored at
        // OK.
        for (QCheckBox* b : {dlg.CBBakAuto, dlg.CBBakPlusieurs, dlg.CBJonctionAffichage, dlg.CBJonctionImpression,
                             dlg.CBApercuFeuille, dlg.CBApercuSymbole})
            b->setChecked(true);
        std::vector<double> attendu;
        for (const Cas& c : cas) {
            auto* s = dlg.findChild<TSaisieNombre*>(QString::fromLatin1(c.Saisie));
            ASSERT_NE(s, nullptr) << c.Saisie;
            // The expected value is the entry's own bound, read from the entry rather than written
            // into the test.
            attendu.push_back(haut ? s->Max() : s->Min());
            // Real entries take the bound as it is; integer entries take it rounded with llround.
            if (s->Mode() == mReal)
                s->SetValeurR(attendu.back());
            else
                s->SetValeurI(std::llround(attendu.back()));
        }
        dlg.BtnOK->click();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        // A default-built record, so every compared value has to come from the file.
        Options = TOption();
        ChargerOptions();
        // EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place, which
        // covers reals that pass through text.
        for (size_t i = 0; i < std::size(cas); ++i)
            EXPECT_DOUBLE_EQ(cas[i].Lu(), attendu[i]) << cas[i].Saisie;
    }
}

// Pictures of every page. With DRAVOLIN_CAPTURE set to a folder, they are
// written there as options_<n>.png (run under a display server for the
// desktop's real rendering).
TEST_F(DialogueOptions, PicturesOfEveryPage)
{
    // The two folders are created, so their labels are not struck out in the pictures.
    OptionDossier = DossiersModifies(Dossiers.Racine());
    QDir().mkpath(OptionDossier.DV_RepSch);
    QDir().mkpath(OptionDossier.DV_RepSym1);
    TDlgOption dlg;
    Ouvrir(dlg);
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    // Pages count from 1 for the file names, while the tree's items count from 0.
    for (int page = 1; page <= dlg.TV->topLevelItemCount(); ++page) {
        dlg.TV->setCurrentItem(dlg.TV->topLevelItem(page - 1));
        // Lets the page switch and lay itself out before grab() draws it.
        QCoreApplication::processEvents();
        const QImage image = dlg.grab().toImage();
        // The grabbed image is the dialog's size times the screen's pixel ratio.
        EXPECT_EQ(image.size(), dlg.size() * image.devicePixelRatio());
        // Without the environment variable, the pictures are only checked and not saved; names are
        // padded to two digits, as in options_01.png.
        if (!dossier.isEmpty())
            image.save(dossier + QStringLiteral("/options_%1.png").arg(page, 2, 10, QChar(u'0')));
    }
}
