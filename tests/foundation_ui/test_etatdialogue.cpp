/*
 * Tests how a dialog's state is stored in an INI file and brought back. SauverEtatDialogue and
 * RestaurerEtatDialogue write and read each named control's value under a section named after the
 * form's object name, using the control's object name as the key. Their last argument decides
 * whether the window placement is included. The position-only helpers, single-value readers and
 * writers, font strings and grid column widths use the same file. Each test gets a fresh temporary
 * folder, so the file starts out absent. TFormeTest gives each control a designed value, which
 * lets a test tell a restored value from an untouched one.
 */
#include "foundation/ui/etatdialogue.h"

#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/placefenetre.h"
#include "foundation/ui/radiogroup.h"
#include "foundation/ui/saisienombre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

/// A dialog with one control of each kind, some inside a group box, with its
/// designed values.
struct TFormeTest : QDialog
{
    // nbElementsListe sets how many check-list items exist, all ticked. A form can then be
    // restored from a file written for a different count.
    TFormeTest(int nbElementsListe = 3)
    {
        setObjectName("DlgTest");
        resize(300, 200);
        // Case and Entier sit inside the group box, which checks that nested controls are saved
        // too.
        auto* groupe = new QGroupBox(this);
        groupe->setObjectName("GroupBox1");
        auto* dispo = new QVBoxLayout(groupe);
        Case = new QCheckBox("Case", groupe);
        Case->setObjectName("CBGrille");
        Radio = new QRadioButton("Radio", this);
        Radio->setObjectName("RBAuto");
        Combo = new QComboBox(this);
        Combo->setObjectName("ComboPapier");
        Combo->addItems({"A4", "A3", "A2"});
        Liste = new QListWidget(this);
        Liste->setObjectName("ListeFolios");
        Liste->addItems({"1", "2", "3"});
        // Its designed value shows as "5" and its maximum is 100.
        Entier = new TSaisieNombre(groupe);
        Entier->setObjectName("SNPas");
        Entier->SetMax(100);
        Reel = new TSaisieNombre(this);
        Reel->setObjectName("SNEchelle");
        Reel->SetMode(mReal);
        Edit = new QLineEdit("défaut", this);
        Edit->setObjectName("EditTitre");
        Couleur = new TColorPanel(this);
        Couleur->setObjectName("PanCouleur");
        Groupe = new TRadioGroup(this);
        Groupe->setObjectName("RGUnite");
        Groupe->SetItems({"cm", "mm", "pouce"});
        Groupe->SetItemIndex(0);
        CheckList = new TCheckListBox(this);
        CheckList->setObjectName("CLBCalques");
        for (int i = 0; i < nbElementsListe; ++i) {
            CheckList->AjouterElement(QString::number(i));
            CheckList->SetChecked(i, true);
        }
        dispo->addWidget(Case);
        dispo->addWidget(Entier);
    }

    QCheckBox* Case;
    QRadioButton* Radio;
    QComboBox* Combo;
    QListWidget* Liste;
    TSaisieNombre* Entier;
    TSaisieNombre* Reel;
    QLineEdit* Edit;
    TColorPanel* Couleur;
    TRadioGroup* Groupe;
    TCheckListBox* CheckList;
};

class EtatDialogue : public ::testing::Test
{
protected:
    // Expected top-left corner of a form centred on the primary screen, computed from the screen's
    // size alone.
    QPoint Centre(const QWidget& w)
    {
        const QRect r = QGuiApplication::primaryScreen()->geometry();
        return QPoint((r.width() - w.width()) / 2, (r.height() - w.height()) / 2);
    }

    QTemporaryDir Tmp;
    // Lives in the temporary folder, which is removed along with the fixture; it does not exist
    // until something writes it.
    QString Fichier = Tmp.filePath("dravolin_dlg.ini");
};

}  // namespace

TEST_F(EtatDialogue, EveryKindOfControlRoundTrips)
{
    {
        TFormeTest f;
        f.Case->setChecked(true);
        f.Radio->setChecked(true);
        f.Combo->setCurrentIndex(2);
        f.Liste->setCurrentRow(1);
        f.Entier->SetValeurI(42);
        f.Reel->SetValeurR(2.75);
        f.Edit->setText("Schéma · 1");
        f.Couleur->SetColor(0x00AAFF);
        f.Groupe->SetItemIndex(2);
        f.CheckList->SetChecked(1, false);
        f.move(40, 50);
        f.resize(320, 240);
        ASSERT_TRUE(SauverEtatDialogue(&f, Fichier, true));
    }
    const TIniFile ini(Fichier);
    EXPECT_EQ(ini.ReadString("DlgTest", "CBGrille", ""), "1");
    EXPECT_EQ(ini.ReadString("DlgTest", "ComboPapier", ""), "2");
    // The check list is stored like a list box, as a current row of -1, plus one 0 or 1 key per
    // item named with its index.
    EXPECT_EQ(ini.ReadString("DlgTest", "CLBCalques", ""), "-1");  // also a list box
    EXPECT_EQ(ini.ReadString("DlgTest", "CLBCalques1", ""), "0");
    EXPECT_FALSE(ini.ValueExists("DlgTest", "E"));  // inside the number entry
    // 0 marks a normal window state; a minimised one is stored as 1.
    EXPECT_EQ(ini.ReadString("DlgTest", "state", ""), "0");

    TFormeTest f;
    RestaurerEtatDialogue(&f, Fichier, true);
    EXPECT_TRUE(f.Case->isChecked());
    EXPECT_TRUE(f.Radio->isChecked());
    EXPECT_EQ(f.Combo->currentIndex(), 2);
    EXPECT_EQ(f.Liste->currentRow(), 1);
    EXPECT_EQ(f.Entier->E->text(), "42");
    EXPECT_EQ(f.Reel->E->text(), "2.75");
    EXPECT_EQ(f.Edit->text(), "Schéma · 1");
    EXPECT_EQ(f.Couleur->Color(), 0x00AAFF);
    EXPECT_EQ(f.Groupe->ItemIndex(), 2);
    EXPECT_TRUE(f.CheckList->Checked(0));
    EXPECT_FALSE(f.CheckList->Checked(1));
    EXPECT_EQ(f.pos(), QPoint(40, 50));
    EXPECT_EQ(f.size(), QSize(320, 240));
}

TEST_F(EtatDialogue, WithoutFileOrSectionTheFormIsCentredAsDesigned)
{
    TFormeTest f;
    f.move(3, 4);
    RestaurerEtatDialogue(&f, Fichier, true);
    EXPECT_EQ(f.pos(), Centre(f));
    EXPECT_EQ(f.Edit->text(), "défaut");
    EXPECT_EQ(f.Entier->E->text(), "5");

    QWidget autreForme;
    autreForme.setObjectName("Autre");
    // The file now exists but has no DlgTest section. Restoring without placement leaves the form
    // where it is, and restoring with placement centres it.
    EcrireEntierIni(&autreForme, Fichier, "x", 1);  // another section only
    f.move(3, 4);
    RestaurerEtatDialogue(&f, Fichier, false);
    EXPECT_EQ(f.pos(), QPoint(3, 4));
    RestaurerEtatDialogue(&f, Fichier, true);
    EXPECT_EQ(f.pos(), Centre(f));
}

// A form laid out but never sized nor shown (a child of another window
// starts at 100 x 30) opens at its layout's size on a fresh account, and a
// size once stored too small grows back to what the layout needs.
TEST_F(EtatDialogue, AFormNeverSizedOpensAtItsLayoutsSize)
{
    QWidget parent;
    const auto forme = [&parent] {
        auto* d = new QDialog(&parent);
        d->setObjectName("DlgMail");
        auto* l = new QVBoxLayout(d);
        l->addWidget(new QLineEdit("destinataire", d));
        auto* liste = new QListWidget(d);
        liste->setMinimumSize(250, 120);
        l->addWidget(liste);
        return std::unique_ptr<QDialog>(d);
    };
    auto d = forme();
    // A child dialog that was never shown still has its 100 x 30 starting size.
    ASSERT_EQ(d->size(), QSize(100, 30));
    RestaurerPositionFenetre(d.get(), Fichier);
    EXPECT_EQ(d->size(), d->sizeHint());
    EXPECT_EQ(d->pos(), Centre(*d));

    TIniFile ini(Fichier);
    // Stores a size as small as the starting one. On restore the stored position is kept, but the
    // form is widened to its minimum size hint, which includes the list's 250-pixel minimum width.
    for (const auto& [cle, valeur] : {std::pair("left", 5), {"top", 6}, {"width", 100}, {"height", 30}})
        ini.WriteInteger("DlgMail", cle, valeur);
    ini.UpdateFile();
    auto e = forme();
    RestaurerPositionFenetre(e.get(), Fichier);
    EXPECT_GE(e->width(), e->minimumSizeHint().width());
    EXPECT_GE(e->height(), e->minimumSizeHint().height());
    EXPECT_GE(e->width(), 250);
    EXPECT_EQ(e->pos(), QPoint(5, 6));
}

TEST_F(EtatDialogue, EdgeCasesOfLists)
{
    {
        TFormeTest f(3);
        f.Combo->setCurrentIndex(-1);
        f.Entier->E->setText("7");
        ASSERT_TRUE(SauverEtatDialogue(&f, Fichier, false));
    }
    // 99.5 is outside the entry's bounds, so the entry keeps its designed 5.
    TIniFile(Fichier).WriteString("DlgTest", "SNEchelle", "99,5");  // beyond the entry's bounds
    // Five items restored from a file written for three: the three stored items come back ticked,
    // and the two without a key come back unticked.
    TFormeTest f(5);
    RestaurerEtatDialogue(&f, Fichier, false);
    EXPECT_EQ(f.Combo->currentIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.CheckList->Checked(i));
    EXPECT_FALSE(f.CheckList->Checked(3));  // no key: unticked
    EXPECT_FALSE(f.CheckList->Checked(4));
    EXPECT_EQ(f.Entier->E->text(), "7");
    EXPECT_EQ(f.Reel->E->text(), "5");
}

TEST_F(EtatDialogue, MaximisedAndMinimisedWindows)
{
    {
        TFormeTest f;
        f.move(10, 20);
        f.resize(400, 300);
        f.setWindowState(Qt::WindowMaximized);
        // Saved while maximised, with a normal placement of (10, 20, 400, 300).
        ASSERT_TRUE(SauverPositionFenetre(&f, Fichier));
    }
    {
        TFormeTest f;
        RestaurerPositionFenetre(&f, Fichier);
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        // It goes back to the placement stored with it.
        EXPECT_EQ(PlaceFenetre(f), QRect(10, 20, 400, 300));
    }
    {
        TFormeTest f;
        f.move(10, 20);
        f.resize(400, 300);
        // A minimised window is stored with state 1 but restored as a normal window at its saved
        // geometry.
        f.setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(SauverPositionFenetre(&f, Fichier));
    }
    EXPECT_EQ(TIniFile(Fichier).ReadInteger("DlgTest", "state", -1), 1);
    TFormeTest f;
    RestaurerPositionFenetre(&f, Fichier);
    EXPECT_FALSE(f.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    EXPECT_EQ(f.pos(), QPoint(10, 20));
    EXPECT_EQ(f.size(), QSize(400, 300));
}

TEST_F(EtatDialogue, ExtraValuesAndFonts)
{
    TFormeTest f;
    // Each extra value goes under the form's section next to its control keys.
    EXPECT_TRUE(EcrireChaineIni(&f, Fichier, "titre", "Folio 1"));
    EXPECT_TRUE(EcrireEntierIni(&f, Fichier, "zoom", -3));
    EXPECT_TRUE(EcrireReelIni(&f, Fichier, "facteur", 1.5));
    EXPECT_TRUE(EcrireBooleenIni(&f, Fichier, "plein", true));
    EXPECT_TRUE(SauverAlignementPolice(&f, Fichier, 6));
    EXPECT_EQ(LireChaineIni(&f, Fichier, "titre", "x"), "Folio 1");
    EXPECT_EQ(LireEntierIni(&f, Fichier, "zoom", 0), -3);
    EXPECT_DOUBLE_EQ(LireReelIni(&f, Fichier, "facteur", 0), 1.5);
    EXPECT_TRUE(LireBooleenIni(&f, Fichier, "plein", false));
    EXPECT_EQ(LireAlignementPolice(&f, Fichier, 0), 6);
    EXPECT_EQ(LireEntierIni(&f, Fichier, "absent", 9), 9);
    f.Case->setChecked(true);
    EXPECT_TRUE(SauverCaseACocherIni(&f, Fichier, f.Case));
    f.Case->setChecked(false);
    LireCaseACocherIni(&f, Fichier, f.Case, false);
    EXPECT_TRUE(f.Case->isChecked());

    const TPolice defaut{"Courier New", 250, 0, 0, 0};
    // With no font key, LirePolice gives PoliceDefaut, while LirePoliceOuDefaut gives the default
    // it was passed.
    EXPECT_EQ(LirePolice(&f, Fichier), PoliceDefaut);
    EXPECT_EQ(LirePoliceOuDefaut(&f, Fichier, defaut), defaut);
    const TPolice police{"Arial", 350, 90, 255, fsBold | fsItalic};
    EXPECT_TRUE(SauverPolice(&f, Fichier, police));
    // Fields are separated by "·" with a trailing separator, in the order name, height, angle,
    // colour, style; bold with italic is stored as 3.
    EXPECT_EQ(LireChaineIni(&f, Fichier, "police", ""), "Arial·350·90·255·3·");
    EXPECT_EQ(LirePolice(&f, Fichier), police);
    EXPECT_EQ(LirePoliceOuDefaut(&f, Fichier, defaut), police);
    EcrireChaineIni(&f, Fichier, "police", "Arial·grand·0·0·0·");
    // A height that is not a number throws instead of falling back to the default.
    EXPECT_THROW(LirePoliceOuDefaut(&f, Fichier, defaut), EConvertError);

    // A file that cannot be written is reported by the result, not thrown.
    EXPECT_FALSE(EcrireEntierIni(&f, Tmp.filePath("absent/dlg.ini"), "zoom", 1));
    EXPECT_FALSE(SauverEtatDialogue(&f, Tmp.filePath("absent/dlg.ini"), true));
}

TEST_F(EtatDialogue, GridColumnWidths)
{
    TFormeTest f;
    TCAOGrid grille(&f);
    grille.setObjectName("Grille");
    grille.SetColCount(3);
    {
        TIniFile ini(Fichier);
        // No file has been written yet, so the column keeps its width of 64.
        grille.LireLargeurColonne(ini, &f);  // no file: widths stay
        EXPECT_EQ(grille.columnWidth(1), 64);
        grille.setColumnWidth(0, 30);
        grille.setColumnWidth(2, 120);
        grille.EcrireLargeurColonne(ini, &f);
        // With its key removed, column 1 is read back as 50 rather than keeping the new grid's 64.
        ini.DeleteKey("DlgTest_Grille", "cw1");
    }
    // The grid's section joins the form name and the grid name with an underscore.
    EXPECT_EQ(grille.NomSection(&f), "DlgTest_Grille");
    TCAOGrid autre(&f);
    autre.setObjectName("Grille");
    autre.SetColCount(3);
    autre.LireLargeurColonne(TIniFile(Fichier), &f);
    EXPECT_EQ(autre.columnWidth(0), 30);
    EXPECT_EQ(autre.columnWidth(1), 50);
    EXPECT_EQ(autre.columnWidth(2), 120);
}
