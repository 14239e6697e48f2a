// A user's wiring session on the main window: a generated document of
// several sheets opened, a resistor added (through the document: placing a
// symbol from its quick button is not there yet), a wire drawn from its pin
// onto a wire of the sheet with the tool button, a label "OUT" placed
// through the real dialog, one undo, a save through the save button, and a
// reload. With DRAVOLIN_CAPTURE naming a folder, pictures before and after.

#include "mdiessai.h"

#include "dialogs/dlg103.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation_ui/executeurscripte.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>

namespace {

TEST_F(MDITest, ParcoursDeCablage)
{
    const QString doc = Chemin(QStringLiteral("echelles.dv5"));
    {
        auto s = GenererSchemaFeuillesA4(3, 5, 12);
        s->FileName = doc;
        s->EcrireFichier();
    }
    InstallerDialogueLabel();
    auto m = CreerMDI();
    m->resize(1600, 1000);
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    c->ChangerZoom(1, true, false);
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QString captures = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    const auto capturer = [&](const char* nom) {
        if (captures.isEmpty())
            return;
        QDir().mkpath(captures);
        c->Rafraichir(false);
        QApplication::processEvents();
        ASSERT_TRUE(m->grab().save(captures + QStringLiteral("/cablage_%1.png").arg(QLatin1String(nom))));
    };

    // The resistor below the rows of sheet 1.
    TSchema& s = *c->Sch;
    TSymbole* r = NouveauSymboleGenere(0, TPoint(5000, 13000), 999, false);
    s.ListS.Add(r);
    c->Rafraichir(false);
    const int symboles = s.ListS.Count();
    const int fils = s.ListF.Count();
    const int jonctions = s.ListJ.Count();
    const int labels = s.ListLa.Count();
    capturer("avant");

    QWidget* zone = c->SB->viewport();
    const auto pixel = [&](TPoint p) {
        TPoint e;
        c->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    };
    const auto aller = [&](TPoint p) {
        const QPoint d = c->PointSouris();
        const QPoint a = pixel(p);
        for (int k = 1; k <= 4; ++k)
            QTest::mouseMove(zone, d + (a - d) * k / 4);
    };
    const auto clic = [&](TPoint p) {
        aller(p);
        QTest::mouseClick(zone, Qt::LeftButton, {}, pixel(p));
    };
    const auto bouton = [&](const char* nom) {
        QAction* a = m->findChild<QAction*>(QString::fromLatin1(nom));
        EXPECT_NE(a, nullptr) << nom;
        if (a)
            a->trigger();
    };

    // From the resistor's right pin, right then up onto the middle of the
    // last row's wire between its third and fourth symbols.
    bouton("dxBB400");
    EXPECT_EQ(c->GetMode(), mFilNew);
    QTest::mouseMove(zone, pixel(TPoint(6200, 13000)));
    clic(TPoint(6200, 13000));
    aller(TPoint(7200, 13000));
    aller(TPoint(7200, 10400));
    capturer("elastique");
    clic(TPoint(7200, 9600));
    EXPECT_FALSE(c->GetValide());
    EXPECT_EQ(s.ListF.Count(), fils + 2);
    EXPECT_EQ(s.ListJ.Count(), jonctions + 1);
    EXPECT_TRUE(s.ListJ.PointSurJonction(TPoint(7200, 9600), 0));
    EXPECT_FALSE(s.ListJ.PointSurJonction(TPoint(6200, 13000), 0)) << "none on the pin";

    // The label on the new wire.
    TExecuteurScripte executeur([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg103&>(d);
        dlg.Edit1->setFocus();
        QTest::keyClicks(dlg.Edit1, QStringLiteral("OUT"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    bouton("dxBB403");
    clic(TPoint(7200, 11000));
    ASSERT_EQ(s.ListLa.Count(), labels + 1);
    EXPECT_EQ(s.ListLa.Label(labels)->Text, u"OUT");
    capturer("label");

    // One undo: the label goes, the wire stays.
    bouton("MAnnuler");
    TSchema& apres = *c->Sch;
    EXPECT_EQ(apres.ListLa.Count(), labels);
    EXPECT_EQ(apres.ListS.Count(), symboles);
    EXPECT_EQ(apres.ListF.Count(), fils + 2);
    EXPECT_EQ(apres.ListJ.Count(), jonctions + 1);
    capturer("apres");

    // Saved by the save button, then read back.
    bouton("ComFichierSauver");
    EXPECT_FALSE(c->Dirty);
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sauve = f.readAll();
    f.close();
    // The same model written directly gives the same bytes.
    const QString direct = Chemin(QStringLiteral("direct.dv5"));
    apres.FileName = direct;
    apres.EcrireFichier();
    apres.FileName = doc;
    QFile g(direct);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sauve == g.readAll());

    TSchema relu;
    relu.FileName = doc;
    relu.LireFichier(false);
    EXPECT_EQ(relu.ListS.Count(), symboles);
    EXPECT_EQ(relu.ListF.Count(), fils + 2);
    EXPECT_EQ(relu.ListJ.Count(), jonctions + 1);
    EXPECT_EQ(relu.ListLa.Count(), labels);
    EXPECT_EQ(relu.ListFo.Count(), 3);
}

}  // namespace
