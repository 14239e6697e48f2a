#include "dialogs/dlg109.h"
#include "dialogs/dlg120.h"
#include "dialogs/dlg130.h"
#include "dialogs/dlg159.h"
#include "dialogs/saisiepolice.h"

#include "foundation/ansi.h"
#include "foundation/champs.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/dialmessagecb_yesno.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/contour.h"
#include "schematic/ostrune.h"
#include "schematic/porte.h"

#include "dialogs/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/choixfichier.h"
#include "support/dossierstemporaires.h"
#include "support/ecranxvfb.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/fauxouvreur.h"
#include "support/gardevaleur.h"
#include "support/legendes.h"
#include "support/ouvreurenregistreur.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString SvgRectangle = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
    "<rect x=\"1\" y=\"1\" width=\"38\" height=\"18\" fill=\"#3070C0\" stroke=\"black\"/>"
    "<circle cx=\"20\" cy=\"10\" r=\"6\" fill=\"yellow\"/></svg>");

/// A document of one sheet holding resistors of the library file "RES", and
/// a recording editor window. Dialogs run through the modal executor; each
/// script receives the dialog of its class.
class ModifierSymbole : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        OptionDossier.Devise = QStringLiteral("€");
        essai::AjouterFolio(Sch, QStringLiteral("Alimentation"));
        Sch.FileName = Dossiers.Racine() + QStringLiteral("plan.dv5");
        R1 = Resistance(QStringLiteral("R1"), TPoint(5000, 5000));
        R2 = Resistance(QStringLiteral("R2"), TPoint(9000, 5000));
    }

    TSymbole* Resistance(const QString& nom, TPoint origine)
    {
        TSymbole* s = essai::AjouterSymbole(Sch, 0, origine, nom);
        s->Divers.Fichier = {QStringLiteral("Passifs"), QStringLiteral("RES")};
        s->Champ[3].Text = QStringLiteral("RC0603");
        s->Champ[3].Visible = true;
        s->Champ[3].Pos = TPoint(origine.X, origine.Y + 800);
        s->Divers.Prix = 1999;
        return s;
    }

    /// Runs the symbol dialog on S through the modal executor.
    int Executer(TDlg109& dlg, TSymbole* S, const std::function<void(TDlg109&)>& script)
    {
        dlg.Sch = &Sch;
        dlg.S = S;
        dlg.Child = &Child;
        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* d109 = dynamic_cast<TDlg109*>(&d)) {
                d109->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(d109));
                script(*d109);
            } else if (Autres) {
                Autres(d);
            }
        });
        return ExecuterModal(dlg);
    }

    int Executer(TSymbole* S, const std::function<void(TDlg109&)>& script)
    {
        TDlg109 dlg;
        const int r = Executer(dlg, S, script);
        Rafraichir = dlg.RafraichirChild;
        return r;
    }

    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    /// Shows a page through its tree node.
    static void Page(TDlg109& d, const QString& titre)
    {
        const auto noeuds = d.TV->findItems(titre, Qt::MatchExactly);
        ASSERT_EQ(noeuds.size(), 1) << titre.toStdString();
        d.TV->setCurrentItem(noeuds[0]);
    }

    static QStringList Noeuds(const TDlg109& d)
    {
        QStringList r;
        for (int i = 0; i < d.TV->topLevelItemCount(); ++i)
            r << d.TV->topLevelItem(i)->text(0);
        return r;
    }

    static void Saisir(QLineEdit* e, const QString& texte)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texte);
    }

    QStringList TextesMessages() const
    {
        QStringList r;
        for (const TDemandeMessage& m : Messages.Messages)
            r << m.Texte;
        return r;
    }

    TDossiersTemporaires Dossiers;
    TSchema Sch;
    TSymbole* R1 = nullptr;
    TSymbole* R2 = nullptr;
    TChildEssai Child{Sch};
    TEnregistreurMessages Messages;
    std::function<void(QDialog&)> Autres;
    bool Rafraichir = false;
};

/// The symbol editor: its program file in the program's folder, and the
/// starting of programs replaced by a function that plays the editor: it
/// reads the file it is given, changes it with `Edition` and writes it back.
/// What was started, and the folder's permissions then, are kept.
class TEditeurSymboleEssai
{
public:
    explicit TEditeurSymboleEssai(std::function<void(const QString&)> edition) : Edition(std::move(edition))
    {
        QFile programme(TDlg109::ProgrammeEditeurSymbole());
        EXPECT_TRUE(programme.open(QIODevice::WriteOnly));
        programme.write("#!/bin/sh\nexit 0\n");
        programme.close();
        programme.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    struct TDemarrage
    {
        QString Programme;
        QStringList Arguments;
        QFile::Permissions Permissions;
    };
    std::vector<TDemarrage> Demarrages;
    std::function<void(const QString&)> Edition;

private:
    TGardeService<bool(const QString&, const QStringList&, const QString&)> FGarde{
        ServiceDemarrerProgramme(), [this](const QString& programme, const QStringList& arguments, const QString&) {
            const QString fichier = arguments.value(0);
            Demarrages.push_back({programme, arguments, QFileInfo(QFileInfo(fichier).path()).permissions()});
            if (Edition)
                Edition(fichier);
            return true;
        }};
};

/// The editor's own changes: the drawing is stored at size 2, pin 1 renamed,
/// a contour added.
void EditionTaille2(const QString& fichier)
{
    TSymbole s;
    s.LireFichier(fichier);
    s.Divers.Taille = 2;
    s.LBr.Broche(0)->Nom = QStringLiteral("Anode");
    s.LCo.Add(new TContour(TPoint(s.Origine.X + 100, s.Origine.Y - 200), TPoint(s.Origine.X + 1100, s.Origine.Y - 200),
                           clBlack));
    s.Champ[1].Text = QStringLiteral("du fichier");
    s.EcrireFichier(fichier, VersionLogiciel);
}

}  // namespace

TEST_F(ModifierSymbole, ShowsTheSymbol)
{
    R1->Champ[2].Police.Nom = QStringLiteral("Courier New");
    R1->LienExterneModif().Internet1 = QStringLiteral("voir www.exemple.fr/fiche");
    R1->LienExterneModif().Fichier1 = QStringLiteral("docs/fiche R1.pdf");
    R1->LWi.Add(new TOstrune(QStringLiteral("%MODEL"), QStringLiteral("Modèle"), QStringLiteral("RMOD")));
    R1->ChaineOstrune = QStringLiteral("R<nom> %MODEL");
    Options.Sym.PoliceUtilisee = false;
    TDlg109 dlg;
    dlg.IndiceChamp = 2;
    Executer(dlg, R1, [&](TDlg109& d) {
        EXPECT_EQ(d.windowTitle(), u"Modifier un symbole: R1");
        EXPECT_EQ(d.focusWidget(), d.Edit[2]);
        EXPECT_EQ(Noeuds(d),
                  QStringList({"Champ", "Broche", "Ostrune", "Autre", "Lien externe", "Avancé", "Préférence"}));
        EXPECT_EQ(d.Edit[1]->text(), u"R1");
        EXPECT_EQ(d.Edit[3]->text(), u"RC0603");
        EXPECT_TRUE(d.CB_3[3]->isChecked());
        EXPECT_FALSE(d.CB_3[4]->isChecked());
        EXPECT_TRUE(d.SP[3]->isVisibleTo(&d));
        EXPECT_FALSE(d.SP[4]->isVisibleTo(&d));
        EXPECT_EQ(d.SP[2]->Police().Nom, u"Courier New");
        EXPECT_EQ(d.CB_Emp->text(), u"Affecter la même empreinte aux symboles identiques ( RES )");
        EXPECT_EQ(d.LabI1->text(), u"Passifs");
        EXPECT_EQ(d.LabI2->text(), u"RES.xsy");
        // The pin of the smallest number is selected.
        EXPECT_EQ(d.BrocheChoisie(), R1->LBr.Broche(0));
        EXPECT_EQ(d.LabBr->text(), u"[ Broche sélectionée:  1 ( A ) ]");
        EXPECT_TRUE(d.SPNom->isEnabled());
        // One gate: no choice.
        EXPECT_FALSE(d.CoB1->isEnabled());
        EXPECT_FALSE(d.CB3->isEnabled());
        // A stored price of 1999 in the currency of the folder settings.
        EXPECT_EQ(d.SN1->E->text(), u"19.99");
        EXPECT_EQ(d.SN1->Texte2(), u"€");
        EXPECT_TRUE(d.BtnLien110->isEnabled());
        EXPECT_EQ(d.BtnLien110->text(), u"www.exemple.fr/fiche");
        EXPECT_FALSE(d.BtnLien111->isEnabled());
        EXPECT_EQ(d.Btn112->text(), u"fiche R1.pdf");
        EXPECT_EQ(d.Label11->text(), u"( Chaîne à ajouter: R<nom> %MODEL )");
        EXPECT_EQ(d.CAOGrid->Cells(0, 1), u"1 (%MODEL)");
        EXPECT_EQ(d.CAOGrid->Cells(2, 1), u"RMOD");
        EXPECT_EQ(d.CBA2->text(), u"Nom de la broche ( RES )");
        EXPECT_TRUE(d.CBA2->isEnabled());
        EXPECT_FALSE(d.BtnXS1->isEnabled());
        // The check box of a field's font entry gives its font to the four.
        TPolice grande = d.SP[1]->Police();
        grande.Haut = 450;
        d.SP[1]->SetPolice(grande);
        emit d.SP[1]->OnCBoxChecked();
        for (int i = 2; i <= 4; ++i)
            EXPECT_EQ(d.SP[i]->Police(), grande) << i;
        // The edits show the fonts of their entries by preference only.
        EXPECT_FALSE(d.CB100->isChecked());
        EXPECT_NE(d.Edit[2]->font().family(), u"Courier New");
        Page(d, QStringLiteral("Préférence"));
        Cliquer(d.CB100);
        EXPECT_TRUE(Options.Sym.PoliceUtilisee);
        EXPECT_EQ(d.Edit[4]->font().family(), grande.Nom);
        d.reject();
    });
    EXPECT_TRUE(Child.Appels.isEmpty());
}

// The buttons and boxes that name the symbol's file and its links show an
// "&" of those names once.
TEST_F(ModifierSymbole, NamesWithAnAmpersandShowIt)
{
    R1->Divers.Fichier.Fichier = QStringLiteral("R&C");
    R1->LienExterneModif().Internet1 = QStringLiteral("www.exemple.fr/?r=1&c=2");
    R1->LienExterneModif().Fichier1 = QStringLiteral("docs/R&C.pdf");
    Executer(R1, [&](TDlg109& d) {
        EXPECT_EQ(essai::TexteMontre(d.CB_Emp), u"Affecter la même empreinte aux symboles identiques ( R&C )");
        EXPECT_EQ(essai::TexteMontre(d.CBA2), u"Nom de la broche ( R&C )");
        EXPECT_EQ(essai::TexteMontre(d.BtnLien110), u"www.exemple.fr/?r=1&c=2");
        EXPECT_EQ(essai::TexteMontre(d.Btn112), u"R&C.pdf");
        d.reject();
    });
}

TEST_F(ModifierSymbole, SymbolWithoutPins)
{
    R1->LBr.FreeObjetPointe();
    const int r = Executer(R1, [&](TDlg109& d) {
        EXPECT_EQ(d.LabBr->text(), u"[ Symbole sans broche  ]");
        EXPECT_EQ(d.BrocheChoisie(), nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{d.CB1, d.CB2, d.CB3, d.CB4, d.CB5, d.CB6, d.Button5, d.SPNom,
                                                          d.SPNum, d.CBNom, d.CBNum, d.LabNom, d.LabNum})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(Child.Appels, QStringList({"Sauver: Modifier un symbole: R1", "FichierSale"}));
}

// An index outside the pin list selects no pin, without an error.
TEST_F(ModifierSymbole, PinIndexOutOfTheList)
{
    TDlg109 dlg;
    dlg.IndiceBroche = 7;
    Executer(dlg, R1, [&](TDlg109& d) {
        EXPECT_EQ(d.LabBr->text(), u"[ Aucune broche sélectionnée ]");
        EXPECT_FALSE(d.SPNom->isEnabled());
        EXPECT_FALSE(d.Label20->isEnabled());
        EXPECT_TRUE(d.Button5->isEnabled());
        Cliquer(d.BitBtn1);
    });
    EXPECT_TRUE(Messages.Messages.empty());
}

// A supply symbol has no footprint: OK empties fields 3 and 4 and hides them
// whatever the edits hold.
TEST_F(ModifierSymbole, SupplySymbol)
{
    TSymbole* v = essai::AjouterSymbole(Sch, 0, TPoint(2000, 2000), QStringLiteral("VCC"));
    v->LBr.FreeDelete(1);
    v->LBr.Broche(0)->Genre = TGenreBroche::alim;
    v->Champ[3] = {QStringLiteral("ancien"), TPoint(), true, PoliceDefaut, 0};
    v->Champ[4] = {QStringLiteral("ancien"), TPoint(), true, PoliceDefaut, 0};
    ASSERT_TRUE(v->IsAlim());
    Executer(v, [&](TDlg109& d) {
        for (int i = 3; i <= 4; ++i) {
            EXPECT_FALSE(d.Edit[i]->isEnabled());
            EXPECT_FALSE(d.LabChamp[i]->isEnabled());
            EXPECT_EQ(d.Edit[i]->text(), u"Inutilisé: Alimentation");
        }
        EXPECT_TRUE(d.CB3->isEnabled());
        d.Edit[3]->setText(QStringLiteral("SO8"));
        Cliquer(d.BitBtn1);
    });
    for (int i = 3; i <= 4; ++i) {
        EXPECT_EQ(v->Champ[i].Text, QString());
        EXPECT_FALSE(v->Champ[i].Visible);
    }
    EXPECT_EQ(v->Champ[1].Text, u"VCC");
}

// The designator compared exactly: "CI" to "ci" is warned about.
TEST_F(ModifierSymbole, DesignatorNoLongerCI)
{
    const QString avertissement = QStringLiteral(
        "Attention, ce symbole ne sera plus considéré comme Circuit Intégré.\rSon abréviation \"CI\" a été "
        "modifiée.\r\rVoir l'aide (Menu Outils|Aide) pour plus de détails.");
    const struct
    {
        const char* Avant;
        const char* Apres;
        bool Averti;
    } cas[] = {{"CI", "ci", true}, {"CI", "U", true}, {"CI", "CI", false}, {"R", "CI", false}, {"ci", "C", false}};
    for (const auto& c : cas) {
        Messages.Messages.clear();
        R1->Divers.Designator = QString::fromUtf8(c.Avant);
        Executer(R1, [&](TDlg109& d) {
            EXPECT_EQ(d.Edit101->text(), QString::fromUtf8(c.Avant));
            Saisir(d.Edit101, QString::fromUtf8(c.Apres));
            Cliquer(d.BitBtn1);
        });
        EXPECT_EQ(R1->Divers.Designator, QString::fromUtf8(c.Apres));
        EXPECT_EQ(TextesMessages(), c.Averti ? QStringList{avertissement} : QStringList()) << c.Avant << c.Apres;
    }
}

TEST_F(ModifierSymbole, PriceInHundredths)
{
    Executer(R1, [&](TDlg109& d) { Cliquer(d.BitBtn1); });
    EXPECT_EQ(R1->Divers.Prix, 1999);
    Executer(R1, [&](TDlg109& d) {
        Saisir(d.SN1->E, QStringLiteral("20.5"));
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(R1->Divers.Prix, 2050);
    // An invalid price keeps the dialog open with nothing changed.
    const QStringList avant = essai::Lignes(Sch);
    const int r = Executer(R1, [&](TDlg109& d) {
        Saisir(d.SN1->E, QStringLiteral("3000000"));
        d.Edit[2]->setText(QStringLiteral("22k"));
        Cliquer(d.BitBtn1);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(essai::MemesLignes(essai::Lignes(Sch), avant));
}

// With the proportions kept, a 40 x 20 mm picture: width 50 gives height 25,
// height 30 gives width 60.
TEST_F(ModifierSymbole, PictureSizeKeepsItsProportions)
{
    R1->ImageSVG.Present = true;
    R1->ImageSVG.L = 4000;
    R1->ImageSVG.H = 2000;
    R1->ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(QStringList{SvgRectangle});
    Executer(R1, [&](TDlg109& d) {
        EXPECT_TRUE(Noeuds(d).contains(QStringLiteral("Image SVG")));
        Page(d, QStringLiteral("Image SVG"));
        EXPECT_EQ(d.LabSVG1->text(), u"40 x 20 mm");
        EXPECT_EQ(d.LabProp->text(), u"( 2 )");
        EXPECT_EQ(d.SNSVGL->E->text(), u"40");
        EXPECT_FALSE(d.SNSVGL->isEnabled());
        EXPECT_FALSE(d.ImSVG->pixmap().isNull());
        Cliquer(d.CBSVG);
        EXPECT_TRUE(d.SNSVGL->isEnabled());
        Saisir(d.SNSVGL->E, QStringLiteral("50"));
        EXPECT_EQ(d.SNSVGH->E->text(), u"25");
        Saisir(d.SNSVGH->E, QStringLiteral("30"));
        EXPECT_EQ(d.SNSVGL->E->text(), u"60");
        // Without the proportions each size is its own.
        Cliquer(d.CBProp);
        Saisir(d.SNSVGL->E, QStringLiteral("70"));
        EXPECT_EQ(d.SNSVGH->E->text(), u"30");
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(R1->ImageSVG.L, 7000);
    EXPECT_EQ(R1->ImageSVG.H, 3000);
}

// Reserved characters in a field or a grid cell keep the dialog open, with
// nothing changed and no undo step.
TEST_F(ModifierSymbole, ReservedCharactersAreRefused)
{
    R1->LWi.Add(new TOstrune(QStringLiteral("%MODEL"), QStringLiteral("Modèle"), QStringLiteral("RMOD")));
    const QStringList avant = essai::Lignes(Sch);
    for (const char* cellule : {"", "R\u00B7MOD"}) {
        Messages.Messages.clear();
        Executer(R1, [&](TDlg109& d) {
            if (*cellule)
                d.CAOGrid->SetCells(2, 1, QString::fromUtf8(cellule));
            else
                d.Edit[2]->setText(QStringLiteral("10k\u00A4"));
            Cliquer(d.BitBtn1);
            EXPECT_TRUE(d.isVisible());
            d.reject();
        });
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("sont interdits dans les champs textes.")))
            << Messages.Messages[0].Texte.toStdString();
    }
    EXPECT_TRUE(Child.Appels.isEmpty());
    EXPECT_TRUE(essai::MemesLignes(essai::Lignes(Sch), avant));
}

// OK takes the undo snapshot before it changes anything, then marks the
// document modified.
TEST_F(ModifierSymbole, OKWritesTheSymbol)
{
    R2->Champ[3].Text = QStringLiteral("autre");
    TSymbole* autreFichier = Resistance(QStringLiteral("R3"), TPoint(13000, 5000));
    autreFichier->Divers.Fichier.Fichier = QStringLiteral("RES2");
    R1->LCo.Add(new TContour(TPoint(5100, 4900), TPoint(6100, 4900), clBlack));
    R1->LWi.Add(new TOstrune(QStringLiteral("%MODEL"), QStringLiteral("Modèle"), QStringLiteral("RMOD")));
    const QStringList avant = essai::Lignes(Sch);
    const int r = Executer(R1, [&](TDlg109& d) {
        Saisir(d.Edit[1], QStringLiteral("R7"));
        Cliquer(d.Btnc1a);
        EXPECT_EQ(d.Edit[1]->text(), u"R8");
        d.Edit[3]->setText(QStringLiteral("SO8"));
        Cliquer(d.CB_3[4]);
        d.Edit[4]->setText(QStringLiteral("  "));
        Cliquer(d.CB_Emp);
        Page(d, QStringLiteral("Broche"));
        Cliquer(d.CB2);
        Page(d, QStringLiteral("Autre"));
        d.Edit104->setText(QStringLiteral("1 %"));
        d.Edit106->setText(QStringLiteral("CRCW0603"));
        EXPECT_FALSE(d.ColorPanel2->isEnabled());
        Cliquer(d.CBc);
        EXPECT_TRUE(d.ColorPanel2->isEnabled());
        d.ColorPanel2->SetColor(clRed);
        d.CAOGrid->SetCells(2, 1, QStringLiteral("RMOD2"));
        Page(d, QStringLiteral("Lien externe"));
        d.Edit113->setText(QStringLiteral("notice.pdf"));
        EXPECT_EQ(d.Btn113->text(), u"notice.pdf");
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(Child.Appels, QStringList({"Sauver: Modifier un symbole: R1", "FichierSale"}));
    ASSERT_EQ(Child.Instantanes.size(), 1u);
    EXPECT_TRUE(essai::MemesLignes(Child.Instantanes[0], avant));
    EXPECT_EQ(R1->Champ[1].Text, u"R8");
    EXPECT_EQ(R1->Champ[3].Text, u"SO8");
    // A blank visible field is hidden and emptied.
    EXPECT_FALSE(R1->Champ[4].Visible);
    EXPECT_EQ(R1->Champ[4].Text, QString());
    EXPECT_FALSE(R1->Divers.AfficherNomBroche);
    EXPECT_TRUE(R1->Divers.AfficherNumeroBroche);
    EXPECT_EQ(R1->Divers.Commentaire, u"1 %");
    EXPECT_EQ(R1->RefConstr().Ref1, u"CRCW0603");
    EXPECT_EQ(R1->LienExterne().Fichier2, u"notice.pdf");
    EXPECT_EQ(R1->Couleur(), clRed);
    EXPECT_EQ(R1->Champ[1].Police.Color, clBlack);
    EXPECT_EQ(R1->LWi.Objet<TOstrune>(0)->Valeur, u"RMOD2");
    EXPECT_EQ(R1->LWi.Objet<TOstrune>(0)->Nom, u"Modèle");
    // The same footprint for the symbols of the same file only.
    EXPECT_EQ(R2->Champ[3].Text, u"SO8");
    EXPECT_EQ(autreFichier->Champ[3].Text, u"RC0603");
    EXPECT_TRUE(Rafraichir);
}

TEST_F(ModifierSymbole, GateAndPinFonts)
{
    auto* p = new TPorte;
    R1->LPo.Add(p);
    R1->LPo.Add(p->Dupliquer());
    ASSERT_EQ(R1->NbPorte(), 2);
    Executer(R1, [&](TDlg109& d) {
        EXPECT_TRUE(d.CoB1->isEnabled());
        EXPECT_EQ(d.CoB1->count(), 2);
        EXPECT_EQ(d.CoB1->currentIndex(), 0);
        TPolice police = d.SPNum->Police();
        police.Haut = 500;
        police.Angle = 90;
        d.SPNum->SetPolice(police);
        Cliquer(d.CBNum);
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(R1->LBr.Broche(0)->PoliceNum.Haut, 500);
    EXPECT_EQ(R1->LBr.Broche(0)->PoliceNum.Angle, 90);
    // The other pins take the font without its angle.
    EXPECT_EQ(R1->LBr.Broche(1)->PoliceNum.Haut, 500);
    EXPECT_EQ(R1->LBr.Broche(1)->PoliceNum.Angle, 0);
    EXPECT_EQ(R1->Divers.PorteActive, 0);
}

// The controls not seen above, each reaching its own attribute on OK: the
// field number down, the fields aligned under field 1, the pin display and
// placing boxes, the name font for every pin, a new gate, the designator,
// maker and link edits. The expected symbol is R1 with the same operations
// applied directly.
TEST_F(ModifierSymbole, RemainingControlsReachTheirAttributes)
{
    R1->Champ[1].Text = QStringLiteral("R12");
    R1->Champ[2].Visible = true;
    R1->Champ[2].Pos = TPoint(7300, 4000);
    R1->LBr.Broche(0)->PosNom = TPoint(5555, 5555);
    R1->LBr.Broche(1)->PosNum = TPoint(6666, 6666);
    R1->LBr.Broche(1)->PoliceNom.Angle = 45;
    // Gate B numbers pins 1 and 2 as 3 and 4.
    auto* a = new TPorte;
    a->Table[0] = 1;
    a->Table[1] = 2;
    auto* b = new TPorte;
    b->Table[0] = 3;
    b->Table[1] = 4;
    R1->LPo.Add(a);
    R1->LPo.Add(b);
    std::unique_ptr<TSymbole> attendu(R1->Dupliquer());
    attendu->Champ[1].Text = QStringLiteral("R11");
    attendu->PlacerChampSousChamp1(false);
    attendu->MasquerChampVide();
    attendu->ChangerPorte(1);
    attendu->LBr.Broche(0)->PoliceNom.Haut = 500;
    attendu->LBr.ModifierPoliceBrocheNom(*attendu->LBr.Broche(0), false);
    attendu->LBr.ForcerOrientationPolice();
    attendu->LBr.ReplacerNomBroche();
    attendu->LBr.ReplacerNumBroche();

    Executer(R1, [&](TDlg109& d) {
        Cliquer(d.Btnc1b);
        EXPECT_EQ(d.Edit[1]->text(), u"R11");
        Cliquer(d.CB_align);
        Page(d, QStringLiteral("Broche"));
        Cliquer(d.CB1);
        EXPECT_EQ(d.CoB1->count(), 2);
        d.CoB1->setCurrentIndex(1);
        TPolice nom = d.SPNom->Police();
        nom.Haut = 500;
        d.SPNom->SetPolice(nom);
        for (QCheckBox* c : {d.CBNom, d.CB4, d.CB5, d.CB6})
            Cliquer(c);
        Page(d, QStringLiteral("Autre"));
        Saisir(d.Edit101, QStringLiteral("RX"));
        Saisir(d.Edit105, QStringLiteral("Vishay"));
        Saisir(d.Edit107, QStringLiteral("CRCW-B"));
        Page(d, QStringLiteral("Lien externe"));
        Saisir(d.Edit110, QStringLiteral("www.a.fr"));
        Saisir(d.Edit111, QStringLiteral("www.b.fr"));
        Saisir(d.Edit112, QStringLiteral("a.pdf"));
        Page(d, QStringLiteral("Avancé"));
        EXPECT_FALSE(d.CBA3->isEnabled());
        Cliquer(d.CBA2);
        EXPECT_TRUE(d.CBA3->isEnabled());
        EXPECT_TRUE(d.CBA4->isEnabled());
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(R1->Champ[1].Text, u"R11");
    EXPECT_EQ(R1->Champ[2].Pos, attendu->Champ[2].Pos);
    EXPECT_EQ(R1->Champ[2].Pos.X, R1->Champ[1].Pos.X);
    EXPECT_FALSE(R1->Divers.AfficherNumeroBroche);
    EXPECT_EQ(R1->Divers.PorteActive, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TBroche& x = *R1->LBr.Broche(i);
        const TBroche& y = *attendu->LBr.Broche(i);
        EXPECT_EQ(x.Num, y.Num);
        EXPECT_EQ(x.PosNom, y.PosNom);
        EXPECT_EQ(x.PosNum, y.PosNum);
        EXPECT_EQ(x.PoliceNom, y.PoliceNom);
        EXPECT_EQ(x.PoliceNum, y.PoliceNum);
        EXPECT_EQ(x.PoliceNom.Haut, 500);
    }
    EXPECT_EQ(R1->LBr.Broche(0)->Num, u"3");
    EXPECT_EQ(R1->Divers.Designator, u"RX");
    EXPECT_EQ(R1->RefConstr().Nom, u"Vishay");
    EXPECT_EQ(R1->RefConstr().Ref2, u"CRCW-B");
    EXPECT_EQ(R1->LienExterne().Internet1, u"www.a.fr");
    EXPECT_EQ(R1->LienExterne().Internet2, u"www.b.fr");
    EXPECT_EQ(R1->LienExterne().Fichier1, u"a.pdf");
    EXPECT_TRUE(Messages.Messages.empty());
}

// The simulation grid centres its values; the pin grid its numbers, in the
// symbol font. Shown twice, the dialog names the symbol file once in the
// footprint box.
TEST_F(ModifierSymbole, GridsAndCaptions)
{
    R1->LWi.Add(new TOstrune(QStringLiteral("%MODEL"), QStringLiteral("Modèle"), QStringLiteral("RMOD")));
    Autres = [&](QDialog& d) {
        auto& g = dynamic_cast<TDlg130&>(d);
        EXPECT_EQ(g.CAOGrid->Colonne(1), ncString_center);
        EXPECT_EQ(g.CAOGrid->Colonne(2), ncString_left);
        EXPECT_EQ(g.CAOGrid->font().family(), u"Arial ferolane");
        EXPECT_EQ(g.CAOGrid->font().pointSize(), 9);
        g.CAOGrid->SetCells(2, 1, QStringLiteral("Anode"));
        Cliquer(g.BitBtn2);
    };
    Executer(R1, [&](TDlg109& d) {
        EXPECT_EQ(d.CAOGrid->Colonne(2), ncString_center);
        EXPECT_EQ(d.CAOGrid->Colonne(1), ncString_left);
        d.hide();
        d.show();
        EXPECT_EQ(d.CB_Emp->text(), u"Affecter la même empreinte aux symboles identiques ( RES )");
        Page(d, QStringLiteral("Broche"));
        Cliquer(d.Button5);
        d.reject();
    });
    // The pin grid cancelled changes nothing and takes no snapshot.
    EXPECT_EQ(R1->LBr.Broche(0)->Nom, u"A");
    EXPECT_TRUE(Child.Appels.isEmpty());
}

TEST_F(ModifierSymbole, SpecialCharacters)
{
    int questions = 0;
    Autres = [&](QDialog& d) {
        auto& boite = dynamic_cast<TDialMessageCB_YesNo&>(d);
        ++questions;
        EXPECT_EQ(boite.Lab1->text(), u"Pour avoir le symbole Ohm, il faut utiliser la police ferolane.");
        Cliquer(boite.Button1);
    };
    Executer(R1, [&](TDlg109& d) {
        d.BitBtn2->setFocus();
        Cliquer(d.SB_ohm);
        EXPECT_EQ(TextesMessages(), QStringList({"Aucun champ actif."}));
        d.Edit[2]->setFocus();
        Cliquer(d.SB_ohm);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(d.Edit[2]->text(), QStringLiteral("10k\u00A3"));
        EXPECT_EQ(d.Edit[2]->font().family(), u"Arial ferolane");
        EXPECT_EQ(d.Edit[2]->cursorPosition(), 4);
        EXPECT_EQ(d.SP[2]->Police().Nom, u"Arial ferolane");
        // Once the font is the symbol font nothing is asked.
        Cliquer(d.SB_Phi);
        Cliquer(d.SB_Sigma);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(d.Edit[2]->text(), QStringLiteral("10k\u00A3\u2021\u00A7"));
        Cliquer(d.BitBtn1);
    });
    EXPECT_EQ(R1->Champ[2].Text, QStringLiteral("10k\u00A3\u2021\u00A7"));
    EXPECT_EQ(R1->Champ[2].Police.Nom, u"Arial ferolane");
}

// The pin grid writes the pins at its own OK, after the undo snapshot; a
// later Cancel of the symbol dialog keeps them.
TEST_F(ModifierSymbole, PinGrid)
{
    R1->LBr.Exchange(0, 1);
    int grilles = 0;
    Autres = [&](QDialog& d) {
        auto& g = dynamic_cast<TDlg130&>(d);
        ++grilles;
        EXPECT_EQ(g.windowTitle(), u"Numéro & Nom des broches");
        // Sorted by number first.
        EXPECT_EQ(g.CAOGrid->Cells(0, 1), u"1 - A");
        EXPECT_EQ(g.CAOGrid->Cells(1, 2), u"2");
        EXPECT_EQ(g.CAOGrid->Cells(2, 2), u"B");
        g.CAOGrid->SetCells(2, 1, QStringLiteral("Anode\u00B7"));
        Cliquer(g.BitBtn1);
        EXPECT_TRUE(g.isVisible());
        EXPECT_TRUE(Child.Appels.isEmpty());
        g.CAOGrid->SetCells(2, 1, QStringLiteral("Anode"));
        g.CAOGrid->SetCells(1, 2, QStringLiteral("K"));
        Cliquer(g.BitBtn1);
    };
    const int r = Executer(R1, [&](TDlg109& d) {
        Page(d, QStringLiteral("Broche"));
        Cliquer(d.Button5);
        d.reject();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(grilles, 1);
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(R1->LBr.Broche(0)->Nom, u"Anode");
    EXPECT_EQ(R1->LBr.Broche(1)->Num, u"K");
    EXPECT_EQ(Child.Appels, QStringList({"Sauver: Numéro & Nom des broches", "FichierSale"}));
    ASSERT_EQ(Child.Instantanes.size(), 1u);
    // The snapshot holds the pins as they were named (the order is the
    // sorted one).
    EXPECT_FALSE(Child.Instantanes[0].join(QString()).contains(QStringLiteral("Anode")));
    EXPECT_TRUE(Rafraichir);
}

// The attribute copy from the symbol dialog takes the edits as the source
// and changes the document at its own OK, after the undo snapshot.
TEST_F(ModifierSymbole, AttributeCopy)
{
    Autres = [&](QDialog& d) {
        auto& c = dynamic_cast<TDlg159&>(d);
        EXPECT_EQ(c.CBT[2]->text(), u"22k");
        EXPECT_EQ(c.CBT[5]->text(), QString());
        QTest::mouseClick(c.SBAddTout, Qt::LeftButton);
        Cliquer(c.CBT[2]);
        Cliquer(c.CBV[3]);
        Cliquer(c.BitBtn1);
    };
    const QStringList avant = essai::Lignes(Sch);
    Executer(R1, [&](TDlg109& d) {
        d.Edit[2]->setText(QStringLiteral("22k"));
        Cliquer(d.CB_3[3]);
        Page(d, QStringLiteral("Avancé"));
        Cliquer(d.BitBtn9);
        d.reject();
    });
    EXPECT_EQ(R2->Champ[2].Text, u"22k");
    EXPECT_FALSE(R2->Champ[3].Visible);
    EXPECT_EQ(R1->Champ[2].Text, u"22k");
    EXPECT_EQ(Child.Appels,
              QStringList({"Sauver: Copier les attributs du symbole: R1, 22k (Folio 1)", "FichierSale", "InitTool"}));
    ASSERT_EQ(Child.Instantanes.size(), 1u);
    EXPECT_TRUE(essai::MemesLignes(Child.Instantanes[0], avant));
    EXPECT_TRUE(Rafraichir);
}

TEST_F(ModifierSymbole, FootprintChooserAndClipboard)
{
    Autres = [&](QDialog& d) {
        auto& e = dynamic_cast<TDlg120&>(d);
        EXPECT_EQ(e.S, R1);
        EXPECT_EQ(e.Empreinte_Entre, u"RC0603");
        e.Empreinte_Sortie = QStringLiteral("CMS/SO8");
        e.accept();
    };
    Executer(R1, [&](TDlg109& d) {
        Cliquer(d.BitBtn5);
        EXPECT_EQ(d.Edit[3]->text(), u"CMS/SO8");
        QGuiApplication::clipboard()->setText(QStringLiteral("QFN16"));
        Cliquer(d.BitBtn8);
        EXPECT_EQ(d.Edit[4]->text(), u"QFN16");
        d.reject();
    });
    LibererDlg120();
    EXPECT_EQ(R1->Champ[3].Text, u"RC0603");
}

// Linked files go to the desktop, never started as programs; a program is
// handed over only after a question naming it.
TEST_F(ModifierSymbole, LinkedFilesOpenThroughTheDesktop)
{
    const QString dossier = Dossiers.Racine();
    QFile doc(dossier + QStringLiteral("fiche.pdf"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    QFile prog(dossier + QStringLiteral("outil"));
    ASSERT_TRUE(prog.open(QIODevice::WriteOnly));
    prog.write("#!/bin/sh\n");
    prog.close();
    prog.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile entree(dossier + QStringLiteral("lanceur.desktop"));
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    entree.close();

    TOuvreurEnregistreur ouvreur;
    const struct
    {
        QString Fichier;
        TModalResult Reponse;
        QString Ouvert;  // empty: nothing opened
        bool Question;
    } cas[] = {
        // A bare name is found in the document's folder.
        {QStringLiteral("fiche.pdf"), mrNone, dossier + QStringLiteral("fiche.pdf"), false},
        {QStringLiteral("/ailleurs/fiche.pdf"), mrNone, dossier + QStringLiteral("fiche.pdf"), false},
        {dossier + QStringLiteral("outil"), mrNo, QString(), true},
        {dossier + QStringLiteral("outil"), mrYes, dossier + QStringLiteral("outil"), true},
        {QStringLiteral("lanceur.desktop"), mrNo, QString(), true},
        {QStringLiteral("absent.pdf"), mrNone, QString(), false},
    };
    for (const auto& c : cas) {
        Messages.Messages.clear();
        Messages.Reponses = {c.Reponse};
        ouvreur.Urls.clear();
        Executer(R1, [&](TDlg109& d) {
            Page(d, QStringLiteral("Lien externe"));
            d.Edit112->setText(c.Fichier);
            Cliquer(d.Btn112);
            d.reject();
        });
        EXPECT_TRUE(ouvreur.Demarrages.empty());
        if (c.Ouvert.isEmpty()) {
            EXPECT_TRUE(ouvreur.Urls.empty()) << c.Fichier.toStdString();
        } else {
            ASSERT_EQ(ouvreur.Urls.size(), 1u) << c.Fichier.toStdString();
            EXPECT_EQ(ouvreur.Urls[0], QUrl::fromLocalFile(c.Ouvert));
        }
        ASSERT_EQ(Messages.Messages.size(), 1u - (c.Ouvert.isEmpty() ? 0 : !c.Question)) << c.Fichier.toStdString();
        if (c.Question) {
            EXPECT_TRUE(Messages.Messages[0].Texte.contains(c.Fichier.section(u'/', -1)));
            EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNo);
        }
    }
    // A file chosen by browsing; its folder is the next starting folder,
    // kept in the dialog-state file.
    Autres = [&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        f.setDirectory(dossier);
        f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("fiche.pdf"));
        d.done(QDialog::Accepted);
    };
    Executer(R1, [&](TDlg109& d) {
        Cliquer(d.Btn113Open);
        EXPECT_EQ(d.Edit113->text(), dossier + QStringLiteral("fiche.pdf"));
        EXPECT_EQ(d.Btn113->text(), u"fiche.pdf");
        EXPECT_EQ(d.DossierLienFichier(), dossier);
        d.reject();
    });
    {
        TDlg109 suivant;
        EXPECT_EQ(suivant.DossierLienFichier(), dossier);
    }
    // A web link opens in the browser.
    Executer(R1, [&](TDlg109& d) {
        d.Edit111->setText(QStringLiteral("Fiche: www.exemple.fr/r.pdf"));
        EXPECT_TRUE(d.BtnLien111->isEnabled());
        Cliquer(d.BtnLien111);
        d.reject();
    });
    ASSERT_FALSE(ouvreur.Urls.empty());
    EXPECT_EQ(ouvreur.Urls.back(), QUrl(QStringLiteral("http://www.exemple.fr/r.pdf")));
}

// On a real display: the linked file goes to the desktop's opener, and the
// dialog does not wait for it (the click returns while it runs, the dialog
// goes on); a file opened says nothing. One that nothing opens is told once,
// naming the file, why, and the line the desktop's tool wrote.
TEST_F(ModifierSymbole, OuvreurBureauFichierLie)
{
    EXIGER_ECRAN_REEL();
    const QString fiche = Dossiers.Racine() + QStringLiteral("fiche.pdf");
    QFile doc(fiche);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    TFauxOuvreur faux;
    const QByteArray gio = "gio: file://" + QUrl::fromLocalFile(fiche).path().toUtf8()
                           + ": Failed to find default application for content type \xe2\x80\x98"
                             "application/pdf\xe2\x80\x99";
    Executer(R1, [&](TDlg109& d) {
        Page(d, QStringLiteral("Lien externe"));
        d.Edit112->setText(QStringLiteral("fiche.pdf"));
        faux.Definir(0, {}, true);
        Cliquer(d.Btn112);
        EXPECT_TRUE(faux.Finis().isEmpty());
        faux.AttendreRetenu();
        Saisir(d.Edit113, QStringLiteral("notice.pdf"));
        EXPECT_EQ(d.Btn113->text(), u"notice.pdf");
        faux.Liberer();
        EXPECT_TRUE(faux.AttendreFin());
        EXPECT_TRUE(Messages.Messages.empty());

        faux.Definir(4, gio + "\n");
        Cliquer(d.Btn112);
        EXPECT_TRUE(AttendreQue([&] { return !Messages.Messages.empty(); }));
        EXPECT_TRUE(faux.AttendreFin());
        d.reject();
    });
    EXPECT_EQ(faux.Appels(), QStringList({fiche, fiche}));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("\" ") + fiche
                                              + QStringLiteral(" \"\r\rLe bureau n'a pas pu ouvrir ce fichier.\r( ")
                                              + QString::fromUtf8(gio) + QStringLiteral(" )"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
}

TEST_F(ModifierSymbole, SaveTheSymbolAsALibraryFile)
{
    OptionDossier.DV_RepSym1 = Dossiers.Racine();
    const QString fichier = Dossiers.Racine() + QStringLiteral("copie.xsy");
    Autres = [&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(QDir(f.directory()).absolutePath(), QDir(Dossiers.Racine()).absolutePath());
        // The name typed in the dialog's own name edit.
        auto* nom = f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        EXPECT_EQ(nom->text(), u"RES");
        nom->setText(QStringLiteral("copie"));
        d.done(QDialog::Accepted);
    };
    Executer(R1, [&](TDlg109& d) {
        Cliquer(d.BitBtn4);
        d.reject();
    });
    TSymbole lu;
    lu.LireFichier(fichier);
    EXPECT_EQ(lu.Champ[1].Text, u"R1");
    EXPECT_EQ(lu.LBr.Count(), 2);
}

// A symbol file holds the texts as a document's file does: a character the
// format reserves becomes a blank, one Windows-1252 lacks "?". Saving the
// symbol names each text in the document save's warning; so does handing it
// to the symbol editor, before the editor opens the file.
TEST_F(ModifierSymbole, SymbolFilesNameTheTextsTheyChange)
{
    R1->Champ[2].Text = QStringLiteral("10kΩ");
    R1->Champ[5] = {QStringLiteral("ligne\nsuite"), TPoint(5000, 6000), true, PoliceDefaut, 0};
    const QString attendu = QStringLiteral(
        "Le format du fichier réserve les caractères « ¤ » et « · » et les retours à la ligne: ils y "
        "sont remplacés par un blanc. Ces textes y sont enregistrés ainsi:\r« ligne↵suite » devient « "
        "ligne suite »\r\rLe fichier est écrit dans le jeu de caractères Windows-1252, qui n'a pas "
        "tous les caractères de ces textes. Ils y sont enregistrés ainsi:\r« 10kΩ » devient « 10k? »");
    const auto relu = [](const QString& fichier) {
        TSymbole s;
        s.LireFichier(fichier);
        return QStringList{s.Champ[2].Text, s.Champ[5].Text};
    };
    const QStringList ecrits{QStringLiteral("10k?"), QStringLiteral("ligne suite")};

    OptionDossier.DV_RepSym1 = Dossiers.Racine();
    const QString fichier = Dossiers.Racine() + QStringLiteral("copie.xsy");
    Autres = [&](QDialog& d) { ChoisirFichier(d, fichier); };
    std::optional<std::size_t> boitesALOuverture;
    QStringList editeurLit;
    TEditeurSymboleEssai editeur([&](const QString& xsy) {
        boitesALOuverture = Messages.Messages.size();
        editeurLit = relu(xsy);
    });
    Executer(R1, [&](TDlg109& d) {
        Page(d, QStringLiteral("Avancé"));
        Cliquer(d.BitBtn4);
        ASSERT_EQ(TextesMessages(), QStringList{attendu});
        EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
        Cliquer(d.BtnXS0);
        d.reject();
    });
    EXPECT_EQ(relu(fichier), ecrits);
    EXPECT_EQ(TextesMessages(), (QStringList{attendu, attendu}));
    ASSERT_EQ(editeur.Demarrages.size(), 1U);
    EXPECT_EQ(boitesALOuverture, 2U);
    EXPECT_EQ(editeurLit, ecrits);
}

// The symbol editor works on a copy in a folder of the dialog's own; what it
// writes back replaces the drawing, placed, turned and scaled as the symbol
// was, with the symbol's fields, miscellany and links. The folder goes.
TEST_F(ModifierSymbole, SymbolEditorRoundTrip)
{
    R1->LienExterneModif().Fichier1 = QStringLiteral("fiche.pdf");
    R1->Champ[5] = {QStringLiteral("cinq"), TPoint(5000, 6000), true, PoliceDefaut, 0};
    const TChamp champ1 = R1->Champ[1];
    const TChamp champ3 = R1->Champ[3];
    const QStringList avant = essai::Lignes(Sch);
    TEditeurSymboleEssai editeur(EditionTaille2);
    QString dossierXSY;
    const int r = Executer(R1, [&](TDlg109& d) {
        Page(d, QStringLiteral("Avancé"));
        d.Edit[1]->setText(QStringLiteral("ignoré"));
        Cliquer(d.BtnXS0);
        ASSERT_EQ(editeur.Demarrages.size(), 1u);
        EXPECT_EQ(editeur.Demarrages[0].Programme, QFileInfo(TDlg109::ProgrammeEditeurSymbole()).absoluteFilePath());
        EXPECT_EQ(editeur.Demarrages[0].Arguments, QStringList{d.FichierXSY()});
        EXPECT_EQ(editeur.Demarrages[0].Permissions, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        dossierXSY = QFileInfo(d.FichierXSY()).path();
        EXPECT_NE(dossierXSY, QDir::cleanPath(DossierTempEnvironnement()));
        EXPECT_TRUE(d.BtnXS1->isEnabled());
        Cliquer(d.BtnXS1);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(Rafraichir);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_FALSE(QFileInfo::exists(dossierXSY));
    EXPECT_EQ(Child.Appels, QStringList({"Sauver: Modifier un symbole: R1", "FichierSale"}));
    ASSERT_EQ(Child.Instantanes.size(), 1u);
    EXPECT_TRUE(essai::MemesLignes(Child.Instantanes[0], avant));

    // Scaled by 2 about the kept origin.
    EXPECT_EQ(R1->Origine, TPoint(5000, 5000));
    EXPECT_EQ(R1->Divers.Taille, 4);
    EXPECT_EQ(R1->LBr.Broche(0)->Nom, u"Anode");
    EXPECT_EQ(R1->LBr.Broche(0)->Pos, TPoint(5000, 5000));
    EXPECT_EQ(R1->LBr.Broche(1)->Pos, TPoint(7400, 5000));
    EXPECT_EQ(R1->LBr.Broche(1)->Long, 600);
    ASSERT_EQ(R1->LCo.Count(), 1);
    EXPECT_EQ(R1->LCo.Objet<TContour>(0)->A1, TPoint(5200, 4600));
    // Fields 1 to 4, miscellany and links kept; the other fields come from
    // the file, scaled.
    EXPECT_EQ(R1->Champ[1], champ1);
    EXPECT_EQ(R1->Champ[3], champ3);
    EXPECT_EQ(R1->Champ[5].Pos, TPoint(5000, 7000));
    EXPECT_EQ(R1->Divers.Fichier.Fichier, u"RES");
    EXPECT_EQ(R1->Divers.Prix, 1999);
    EXPECT_EQ(R1->LienExterne().Fichier1, u"fiche.pdf");
    // R2, of the same file, was not asked for.
    EXPECT_EQ(R2->LBr.Broche(0)->Nom, u"A");
}

// Applied to every symbol of the same file, of the same orientation: the
// others keep their drawing.
TEST_F(ModifierSymbole, SymbolEditorRoundTripOnTheSameFile)
{
    TSymbole* tourne = Resistance(QStringLiteral("R3"), TPoint(13000, 5000));
    tourne->Tourner(tourne->Origine, 90);
    TSymbole* autre = Resistance(QStringLiteral("R4"), TPoint(17000, 5000));
    autre->Divers.Fichier.Fichier = QStringLiteral("RES2");
    const TPoint broche2Tourne = tourne->LBr.Broche(1)->Pos;
    TEditeurSymboleEssai editeur(EditionTaille2);
    Executer(R1, [&](TDlg109& d) {
        Page(d, QStringLiteral("Avancé"));
        EXPECT_FALSE(d.CBA3->isEnabled());
        Cliquer(d.CBA2);
        EXPECT_TRUE(d.CBA3->isEnabled());
        Cliquer(d.CBA3);
        Cliquer(d.BtnXS0);
        Cliquer(d.BtnXS1);
    });
    for (TSymbole* s : {R1, R2}) {
        EXPECT_EQ(s->LBr.Broche(0)->Nom, u"Anode") << s->Champ[1].Text.toStdString();
        EXPECT_EQ(s->LBr.Broche(1)->Pos, TPoint(s->Origine.X + 2400, 5000));
        EXPECT_EQ(s->Champ[1].Text, s == R1 ? u"R1" : u"R2");
    }
    EXPECT_EQ(tourne->LBr.Broche(0)->Nom, u"A");
    EXPECT_EQ(tourne->LBr.Broche(1)->Pos, broche2Tourne);
    EXPECT_EQ(autre->LBr.Broche(0)->Nom, u"A");
    EXPECT_EQ(Child.Appels.count(QStringLiteral("FichierSale")), 1);
}

// Without the symbol editor the file goes to the desktop; when nothing
// takes it, that is said and acceptance stays off.
TEST_F(ModifierSymbole, SymbolEditorMissing)
{
    TOuvreurEnregistreur ouvreur;
    ouvreur.Reussite = false;
    Executer(R1, [&](TDlg109& d) {
        Cliquer(d.BtnXS0);
        EXPECT_FALSE(d.BtnXS1->isEnabled());
        d.reject();
    });
    EXPECT_TRUE(ouvreur.Demarrages.empty());
    ASSERT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_TRUE(ouvreur.Urls[0].toLocalFile().endsWith(QStringLiteral("/Dravolin.xsy")));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(QStringLiteral("Erreur d'éxécution : ")
                                                      + TDlg109::ProgrammeEditeurSymbole()));
}

// A folder for the editor's copy that cannot be made (its place lies under
// a file, for any user): said in French, nothing started.
TEST_F(ModifierSymbole, SymbolEditorWithoutATemporaryFolder)
{
    const QString fichier = Dossiers.Racine() + QStringLiteral("un_fichier");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TGardeEnvironnement temp("TEMP", QFile::encodeName(fichier));
    TEditeurSymboleEssai editeur(EditionTaille2);
    Executer(R1, [&](TDlg109& d) {
        Cliquer(d.BtnXS0);
        EXPECT_FALSE(d.BtnXS1->isEnabled());
        d.reject();
    });
    EXPECT_TRUE(editeur.Demarrages.empty());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              u"Impossible de créer un dossier temporaire.\rUn élément du chemin n'est pas un dossier");
}

// A file the editor broke is read with the reader's checks: its file and
// line are shown, nothing changes, the dialog stays open. A file gone is
// reported and nothing else happens.
TEST_F(ModifierSymbole, SymbolEditorRoundTripOfABrokenFile)
{
    TEditeurSymboleEssai editeur([](const QString& fichier) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString texte = DepuisAnsi(f.readAll());
        f.close();
        // The origin is no number any more.
        const QString entete = QStringLiteral("\u00A4#Autre\u00A4\r\n5000\u00B7");
        ASSERT_TRUE(texte.contains(entete));
        texte.replace(entete, QStringLiteral("\u00A4#Autre\u00A4\r\ncinq\u00B7"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(EnAnsi(texte));
    });
    const QStringList avant = essai::Lignes(Sch);
    QString fichier;
    Executer(R1, [&](TDlg109& d) {
        Page(d, QStringLiteral("Avancé"));
        Cliquer(d.BtnXS0);
        fichier = d.FichierXSY();
        Cliquer(d.BtnXS1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.BtnXS1->isEnabled());
        ASSERT_EQ(Messages.Messages.size(), 1u);
        const QString m = Messages.Messages[0].Texte;
        EXPECT_TRUE(m.startsWith(QStringLiteral("Le symbole modifié ne peut pas être lu."))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("Fichier \"") + fichier + QStringLiteral("\", ligne ")))
            << m.toStdString();

        QFile::remove(fichier);
        Cliquer(d.BtnXS1);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(Messages.Messages.size(), 2u);
        EXPECT_EQ(Messages.Messages[1].Texte, fichier
                                                  + QStringLiteral(": \rCe fichier est introuvable\r\r"
                                                                   "L'action en cours est annulée."));
        d.reject();
    });
    EXPECT_TRUE(Child.Appels.isEmpty());
    EXPECT_TRUE(essai::MemesLignes(essai::Lignes(Sch), avant));
    // The folder went with the dialog.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(fichier).path()));
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the symbol dialog are
// written there: its field page (symbole_champ.png), its pin page
// (symbole_broche.png) and its picture page (symbole_svg.png).
TEST_F(ModifierSymbole, Picture)
{
    R1->ImageSVG.Present = true;
    R1->ImageSVG.L = 4000;
    R1->ImageSVG.H = 2000;
    R1->ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(QStringList{SvgRectangle});
    R1->Champ[4] = {QStringLiteral("0603"), TPoint(), true, PoliceDefaut, 0};
    QImage champ, broche, svg;
    Executer(R1, [&](TDlg109& d) {
        d.resize(720, 560);
        champ = d.grab().toImage();
        Page(d, QStringLiteral("Broche"));
        broche = d.grab().toImage();
        Page(d, QStringLiteral("Image SVG"));
        Cliquer(d.CBSVG);
        svg = d.grab().toImage();
        d.reject();
    });
    EXPECT_FALSE(champ.isNull());
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        champ.save(dossier + QStringLiteral("/symbole_champ.png"));
        broche.save(dossier + QStringLiteral("/symbole_broche.png"));
        svg.save(dossier + QStringLiteral("/symbole_svg.png"));
    }
}
