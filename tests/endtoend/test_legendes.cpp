// Captions made of a text that holds "&" (a document's name, a sheet's name,
// the name of the operation undone, a quick-symbol button's abbreviation):
// the menus and buttons show the "&" once and take no accelerator from it;
// the hints and the window titles show the text as it is.

#include "programme.h"

#include "foundation/fichiers.h"
#include "foundation/option.h"
#include "foundation/ui/caogrid.h"
#include "model/folio.h"
#include "schematic/schema.h"
#include "shell/toolfol.h"

#include "generateurschema.h"
#include "support/legendes.h"

#include <QActionGroup>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace {

using namespace e2e;

/// A menu of the menu bar opened by a click on its title, as a user opens
/// it; the entry of AAction read there, then the menu closed.
QString EntreeDuMenu(const QString& AMenu, const QAction* AAction)
{
    QMenu* menu = Fenetre().Menu(AMenu);
    if (!menu)
        return QStringLiteral("(no menu ") + AMenu + u')';
    QMenuBar* barre = Fenetre().menuBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(menu->menuAction()).center());
    if (!Attendre([&] { return menu->isVisible(); }, 3000))
        return QStringLiteral("(menu not open)");
    const QString texte = essai::EntreeMontree(menu, AAction);
    QTest::keyClick(menu, Qt::Key_Escape);
    Attendre([&] { return !menu->isVisible(); }, 3000);
    return texte;
}

/// The button a visible toolbar shows for an item.
QWidget* BoutonDe(QAction* AAction)
{
    for (QToolBar* b : Fenetre().BarresOutils())
        if (QWidget* w = b->widgetForAction(AAction))
            return w;
    return nullptr;
}

/// Sets the abbreviation of the first quick-symbol button in the options
/// dialog, then OK.
bool AbreviationPremierBouton(const QString& AAbr)
{
    Exterieur().Scripts.push_back([AAbr](QDialog& d) {
        auto* grille = d.findChild<TCAOGrid*>(QStringLiteral("GrilleBoutons"));
        ASSERT_NE(grille, nullptr);
        grille->SetCells(2, 1, AAbr);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    return CliquerMenu(QStringLiteral("ComOption")) && Exterieur().Scripts.empty();
}

TEST_F(ProgrammeTest, LEsperluetteDUneLegendeSeLitUneFois)
{
    const QString doc = NouveauDossier(QStringLiteral("legendes")) + QStringLiteral("/R&D.dv5");
    {
        auto s = GenererSchemaFeuillesA4(2, 2, 3);
        s->ListFo.Folio(1)->Nom = QStringLiteral("Alim & commande");
        s->FileName = doc;
        s->EcrireFichier();
    }
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    TMDI& m = Fenetre();

    // The settings of the rule check, changed: the undo entry names them.
    Exterieur().Scripts.push_back(
        [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton); });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M410")));
    const QString annuler = QStringLiteral("Annuler: Paramètres VRE & Transfert");
    EXPECT_EQ(EntreeDuMenu(QStringLiteral("M60"), m.MAnnuler), annuler);
    EXPECT_EQ(essai::TexteMontre(BoutonDe(m.MAnnuler)), annuler);
    EXPECT_EQ(m.MAnnuler->toolTip(), annuler);
    EXPECT_EQ(m.MAnnuler->statusTip(), annuler);

    // The recent file, the sheet list, the window list.
    EXPECT_EQ(EntreeDuMenu(QStringLiteral("M00"), m.MenuF[0]), RaccourcirNomFichier(doc));
    EXPECT_TRUE(RaccourcirNomFichier(doc).endsWith(QStringLiteral("R&D.dv5")));
    const auto feuilles = m.dxBarListItemFolio->actions();
    ASSERT_EQ(feuilles.size(), 2);
    EXPECT_EQ(EntreeDuMenu(QStringLiteral("dxBarSubItem1"), feuilles[1]), QStringLiteral("2 - Alim & commande"));
    ASSERT_NE(m.ToolFol, nullptr);
    ASSERT_EQ(m.ToolFol->LBToolFol->count(), 2);
    EXPECT_EQ(m.ToolFol->LBToolFol->item(1)->text(), QStringLiteral("2 - Alim & commande"));
    const auto fenetres = m.dxBarListItemFenetre->actions();
    ASSERT_EQ(fenetres.size(), 1);
    EXPECT_EQ(EntreeDuMenu(QStringLiteral("M40"), fenetres[0]), doc);
    EXPECT_TRUE(c->windowTitle().contains(QStringLiteral("R&D.dv5"))) << c->windowTitle().toStdString();

    // The same file again is the one already open: the user is asked.
    Exterieur().Reponses = {mrNo};
    OuvrirParLeMenu(doc);
    EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("Ce fichier est déjà ouvert")))
        << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_EQ(m.Childs().size(), 1);

    // A quick-symbol button's abbreviation.
    const QString ancienne = Options.Btn[1].Abr;
    const QString hint = Options.Btn[1].Hint;
    ASSERT_TRUE(AbreviationPremierBouton(QStringLiteral("R&C")));
    EXPECT_EQ(essai::TexteMontre(BoutonDe(m.dxBB301_311[0])), QStringLiteral("R&C"));
    EXPECT_EQ(m.dxBB301_311[0]->toolTip(), hint);
    ASSERT_TRUE(AbreviationPremierBouton(ancienne));
}

}  // namespace
