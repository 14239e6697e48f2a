// Parts of a drawing carried through the window: a block written to a file
// with "Sauver un bloc" and put back with "Ouvrir un bloc", a part copied in
// one document and pasted into another through the Edit menu, a part cut and
// the cut undone, a part moved then deleted; a symbol's value changed in the modify mode, and a symbol's
// field fonts given to another with the copy-formatting tool. Each change is
// undone with Ctrl+Z.

#include "programme.h"

#include "dialogs/dlg109.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "generateurschema.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace e2e;

// The ladder of GenererSchemaFeuillesA4: resistor k of row r has its origin
// at (2000 + 1800 k, 2400 + 1800 r), its body from 300 to 900 right of it,
// 150 above and below; nothing lies below the last row.
constexpr TPoint R1(2000, 2400);
constexpr TPoint R2(3800, 2400);
/// A rectangle that holds the first resistor (its names included) and no
/// other symbol.
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);
/// Free room below the rows, in view at zoom 1 (20 units a pixel) in a
/// window of half the main window's width.
constexpr TPoint Libre(3000, 8000);

/// True when the label's picture holds something besides white.
bool ImageDessinee(const QLabel& AApercu)
{
    const QImage i = AApercu.pixmap().toImage();
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (i.pixelColor(x, y) != Qt::white)
                return true;
    return false;
}

TPoint Bord(TPoint AOrigine)
{
    // The top edge of a resistor's body, where a user picks it.
    return TPoint(AOrigine.X + 600, AOrigine.Y - 150);
}

class BlocsTest : public EchelleTest
{
protected:
    BlocsTest() : EchelleTest(QStringLiteral("blocs")) {}
};

TEST_F(BlocsTest, BlocEcritDansUnFichierPuisInsere)
{
    TChild* c = Ouvrir(QStringLiteral("source"));
    ASSERT_NE(c, nullptr);
    const int symboles = c->Sch->ListS.Count();
    const QString bloc = Dossier + QStringLiteral("/resistance.dvb");

    // "Sauver un bloc": the part framed, its file named in the save dialog.
    Exterieur().Scripts.push_back([bloc](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"siSaveDialogBlock");
        ChoisirFichier(d, bloc);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB703")));
    ASSERT_EQ(c->GetMode(), mBlockEcrire);
    Rectangle(*c, CoinR1a, CoinR1b);
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    ASSERT_TRUE(QFileInfo(bloc).isFile());
    EXPECT_EQ(c->Sch->ListS.Count(), symboles) << "writing a block takes nothing away";
    Touche(Qt::Key_Escape);

    // "Ouvrir un bloc" into a second document: the block follows the mouse
    // and each click puts a copy down.
    TChild* cible = Ouvrir(QStringLiteral("cible"));
    ASSERT_NE(cible, nullptr);
    ASSERT_NE(cible, c);
    Exterieur().Scripts.push_back([bloc](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"siOpenPictureDialogBlock");
        // The block shows in the preview pane once the file is picked.
        auto* apercu = d.findChild<QLabel*>(QStringLiteral("ApercuBloc"));
        ASSERT_NE(apercu, nullptr);
        EXPECT_FALSE(ImageDessinee(*apercu));
        CliquerFichierDansListe(d, bloc);
        EXPECT_TRUE(Attendre([apercu] { return ImageDessinee(*apercu); }, 3000)) << "no preview";
        Capturer(QStringLiteral("ouvrir_bloc"), &d);
        ChoisirFichier(d, bloc);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB704")));
    ASSERT_EQ(cible->GetMode(), mBlockOuvrir) << Exterieur().Textes().join(u'|').toStdString();
    TZone zone(*cible);
    zone.Aller(Libre);
    zone.Clic(TPoint(Libre.X + 200, Libre.Y));
    ASSERT_EQ(cible->Sch->ListS.Count(), symboles + 1);
    ASSERT_TRUE(zone.Widget()->rect().contains(zone.Pixel(TPoint(Libre.X, Libre.Y + 3000))));
    zone.Clic(TPoint(Libre.X + 200, Libre.Y + 3000));
    ASSERT_EQ(cible->Sch->ListS.Count(), symboles + 2);
    Capturer(QStringLiteral("bloc_insere"));
    EXPECT_TRUE(cible->Dirty);
    // The copies are resistors of the file, with their pins.
    const TSymbole* copie = cible->Sch->ListS.GetSymbole(symboles);
    EXPECT_EQ(copie->LBr.Count(), 2);
    EXPECT_EQ(copie->Champ[2].Text, c->Sch->ListS.GetSymbole(0)->Champ[2].Text);
    Touche(Qt::Key_Escape);

    // One undo step per copy put down.
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cible->Sch->ListS.Count(), symboles + 1);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cible->Sch->ListS.Count(), symboles);
    EXPECT_EQ(c->Sch->ListS.Count(), symboles) << "the source is untouched";
}

TEST_F(BlocsTest, PartieCopieeDUnDocumentColleeDansUnAutrePuisCoupee)
{
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    const int symboles = a->Sch->ListS.Count();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M42")));

    // Edit > "Copier une partie" in the first document, the part framed; the
    // notice "Cette partie est copiée" is closed.
    Activer(*a);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M61")));
    ASSERT_EQ(a->GetMode(), mMenuCopierBloc);
    Rectangle(*a, CoinR1a, CoinR1b);
    EXPECT_EQ(a->Sch->ListS.Count(), symboles);
    Touche(Qt::Key_Escape);

    // Edit > "Coller la partie" in the second: it follows the mouse, a click
    // puts it down.
    Activer(*b);
    QAction* coller = Fenetre().Element(QStringLiteral("M62"));
    ASSERT_NE(coller, nullptr);
    ASSERT_TRUE(coller->isEnabled()) << "paste enabled once a part is copied";
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M62")));
    TZone zb(*b);
    ASSERT_TRUE(zb.Widget()->rect().contains(zb.Pixel(Libre))) << "in view beside the other window";
    zb.Aller(Libre);
    zb.Clic(TPoint(Libre.X + 200, Libre.Y));
    ASSERT_EQ(b->Sch->ListS.Count(), symboles + 1);
    EXPECT_EQ(b->Sch->ListS.GetSymbole(symboles)->Champ[2].Text, a->Sch->ListS.GetSymbole(0)->Champ[2].Text);
    EXPECT_TRUE(b->Dirty);
    Touche(Qt::Key_Escape);
    Capturer(QStringLiteral("partie_collee"));

    // Edit > "Couper une partie" in the first: the resistor leaves it, the
    // clipboard holds it, Ctrl+Z brings it back.
    Activer(*a);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M63")));
    ASSERT_EQ(a->GetMode(), mMenuCouperBloc);
    Rectangle(*a, CoinR1a, CoinR1b);
    EXPECT_EQ(a->Sch->ListS.Count(), symboles - 1);
    EXPECT_TRUE(a->Dirty);
    for (int i = 0; i < a->Sch->ListS.Count(); ++i)
        EXPECT_NE(a->Sch->ListS.GetSymbole(i)->Origine, R1);
    Touche(Qt::Key_Escape);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(a->Sch->ListS.Count(), symboles);
    bool revenu = false;
    for (int i = 0; i < a->Sch->ListS.Count(); ++i)
        revenu = revenu || a->Sch->ListS.GetSymbole(i)->Origine == R1;
    EXPECT_TRUE(revenu);

    // The cut part pastes into the second document too (Ctrl+V).
    Activer(*b);
    Touche(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(b->GetMode(), mMenuCollerBloc);
    const TPoint ailleurs(Libre.X + 3000, Libre.Y);
    ASSERT_TRUE(zb.Widget()->rect().contains(zb.Pixel(ailleurs)));
    zb.Aller(ailleurs);
    zb.Clic(TPoint(ailleurs.X + 200, ailleurs.Y));
    EXPECT_EQ(b->Sch->ListS.Count(), symboles + 2);
    Touche(Qt::Key_Escape);
}

// "Copier Tout" by its key, Ctrl+W, as the Edit menu shows it: the sheet's
// picture goes to the clipboard and the window stays. (The document
// windows' own menu takes Ctrl+W for its "Close" on Linux; two owners of one
// key would leave it doing nothing.)
TEST_F(BlocsTest, CtrlWCopieToutLeSchema)
{
    TChild* c = Ouvrir(QStringLiteral("copier_tout"));
    ASSERT_NE(c, nullptr);
    QGuiApplication::clipboard()->clear();
    Touche(Qt::Key_W, Qt::ControlModifier);
    const QMimeData* presse = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(presse, nullptr);
    EXPECT_TRUE(presse->hasImage());
    EXPECT_TRUE(presse->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_EQ(Fenetre().Childs(), QList<TChild*>{c});
}

TEST_F(BlocsTest, BlocDeplacePuisSupprime)
{
    TChild* c = Ouvrir(QStringLiteral("deplacer"));
    ASSERT_NE(c, nullptr);
    const int symboles = c->Sch->ListS.Count();
    const auto origineR1 = [c] {
        for (int i = 0; i < c->Sch->ListS.Count(); ++i)
            if (c->Sch->ListS.GetSymbole(i)->Champ[1].Text == u"R1")
                return c->Sch->ListS.GetSymbole(i)->Origine;
        return TPoint(-1, -1);
    };

    // "Déplacer un bloc": the part framed, carried 50 mm down, put down.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB701")));
    ASSERT_EQ(c->GetMode(), mBlockDeplacer);
    Rectangle(*c, CoinR1a, CoinR1b);
    TZone zone(*c);
    const TPoint arrivee(CoinR1b.X, CoinR1b.Y + 5000);
    zone.Aller(arrivee);
    zone.Clic(arrivee);
    EXPECT_EQ(origineR1(), TPoint(R1.X, R1.Y + 5000));
    EXPECT_EQ(c->Sch->ListS.Count(), symboles);
    Touche(Qt::Key_Escape);

    // "Supprimer un bloc" on it where it now lies; the question, if asked,
    // answered Yes.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB702")));
    ASSERT_EQ(c->GetMode(), mBlockSupprimer);
    Exterieur().Reponses.push_back(mrYes);
    Rectangle(*c, TPoint(CoinR1a.X, CoinR1a.Y + 5000), TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    Exterieur().Reponses.clear();
    if (Options.ConfirmerDelete) {
        EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("1 symbole(s),")))
            << Exterieur().Textes().join(u'|').toStdString();
    }
    EXPECT_EQ(c->Sch->ListS.Count(), symboles - 1);
    EXPECT_EQ(origineR1(), TPoint(-1, -1));
    Touche(Qt::Key_Escape);
    Capturer(QStringLiteral("bloc_supprime"));

    // Undone step by step: back where it was moved, then where it was.
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(origineR1(), TPoint(R1.X, R1.Y + 5000));
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(origineR1(), R1);
    EXPECT_EQ(c->Sch->ListS.Count(), symboles);
}

TEST_F(BlocsTest, ValeurChangeeDansLeModeModifierPuisAnnulee)
{
    TChild* c = Ouvrir(QStringLiteral("modifier"));
    ASSERT_NE(c, nullptr);
    const QString avant = c->Sch->ListS.GetSymbole(0)->Champ[2].Text;
    ASSERT_NE(avant, u"22k");

    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg109&>(d);
        Capturer(QStringLiteral("modifier_symbole"), &d);
        QLineEdit* valeur = dlg.Edit[2];
        valeur->setFocus();
        valeur->selectAll();
        QTest::keyClicks(valeur, QStringLiteral("22k"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB603")));
    ASSERT_EQ(c->GetMode(), mModifier);
    TZone(*c).Clic(Bord(R1));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->Champ[2].Text, u"22k");
    EXPECT_TRUE(c->Dirty);

    // A cancelled dialog changes nothing.
    TZone(*c).Clic(Bord(R2));
    const QString r2 = c->Sch->ListS.GetSymbole(1)->Champ[2].Text;
    EXPECT_NE(r2, u"22k");

    Touche(Qt::Key_Escape);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->Champ[2].Text, avant);
    EXPECT_EQ(c->Sch->ListS.GetSymbole(1)->Champ[2].Text, r2);
}

TEST_F(BlocsTest, MiseEnFormeCopieeDUnSymboleAUnAutre)
{
    TPolice grande = PoliceDefaut;
    grande.Haut = 500;
    grande.Style = 1;
    TChild* c = Ouvrir(QStringLiteral("format"), [&](TSchema& s) {
        for (int i = 1; i <= 2; ++i)
            s.ListS.GetSymbole(0)->Champ[i].Police = grande;
    });
    ASSERT_NE(c, nullptr);
    const TPolice avant = c->Sch->ListS.GetSymbole(1)->Champ[2].Police;
    ASSERT_FALSE(avant == grande);

    // The first click takes the model, the next gives its fonts.
    ASSERT_TRUE(Cliquer(QStringLiteral("MCopierMEF")));
    ASSERT_EQ(c->GetMode(), mCopierMiseEnForme);
    TZone zone(*c);
    zone.Clic(Bord(R1));
    EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("Le modèle est maintenant: Symbole.")))
        << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(c->Sch->ListS.GetSymbole(1)->Champ[2].Police == avant) << "picking the model changes nothing";
    zone.Clic(Bord(R2));
    EXPECT_TRUE(c->Sch->ListS.GetSymbole(1)->Champ[2].Police == grande);
    EXPECT_TRUE(c->Sch->ListS.GetSymbole(1)->Champ[1].Police == grande);
    EXPECT_TRUE(c->Dirty);
    Touche(Qt::Key_Escape);

    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(c->Sch->ListS.GetSymbole(1)->Champ[2].Police == avant);
    EXPECT_TRUE(c->Sch->ListS.GetSymbole(0)->Champ[2].Police == grande) << "the model keeps its own";
}

}  // namespace
