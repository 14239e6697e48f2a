// The information mode: moving the mouse over the sheet describes the object
// under it in the status bar and shows that object's cursor.

#include "childessai.h"

#include "foundation/ui/scrollboxpaint.h"
#include "model/dessin.h"
#include "model/setfolio.h"
#include "schematic/broche.h"
#include "schematic/symbole.h"

#include <QPixmap>
#include <QScrollBar>
#include <array>

namespace {

/// The program cursors the mode uses, each made recognisable by its hot spot
/// (x = its index); put back to "not loaded" when the test ends.
constexpr int IndexCurseurs[] = {5, 6, 9, 10, 11, 13, 16, 22, 24, 28, 33, 34, 38, 44};

class Renseigner : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        QPixmap image(64, 64);
        image.fill(Qt::black);
        for (int i : IndexCurseurs)
            DefinirCurseurProgramme(i, QCursor(image, i, 0));
    }
    void TearDown() override
    {
        for (int i : IndexCurseurs)
            DefinirCurseurProgramme(i, QCursor(Qt::ArrowCursor));
        ChildTest::TearDown();
    }

    /// A new document at zoom 1 without scrolling: a pixel is 20 model units.
    std::unique_ptr<TChild> Ouvrir()
    {
        auto c = Creer(1, QStringLiteral("Schéma 0"));
        c->ChangerZoom(1, false, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        return c;
    }
    static QPoint Pixel(TPoint p) { return QPoint(p.X / 20, p.Y / 20); }
    /// The program cursor the drawing area shows: its index, or -1 for the
    /// arrow.
    static int Curseur(TChild& c)
    {
        const QCursor k = c.SB->viewport()->cursor();
        return k.shape() == Qt::ArrowCursor ? -1 : k.hotSpot().x();
    }
};

TEST_F(Renseigner, DecritLObjetSousLaSourisDansLOrdreDesRecherches)
{
    auto c = Ouvrir();
    TSchema& s = *c->Sch;
    TEssaiChild e(*c);

    // Symbols: pins at (2000, 2000) (its line runs right over 400) and
    // (3200, 2000), outlines 200 above and below the pins' axis (found on
    // their outlines only, by default); the second one is a terminal.
    TSymbole* sym = NouveauSymboleGenere(0, TPoint(2000, 2000), 1, true);
    s.ListS.Add(sym);
    TSymbole* borne = NouveauSymboleGenere(0, TPoint(2000, 3500), 2, true);
    borne->Divers.Special = sBorne;
    s.ListS.Add(borne);
    // A wire with a junction on one end and a label on the other; a bus; a
    // bus entry.
    auto* fil = new TFilBus(TPoint(8000, 2000), TPoint(10000, 2000), ::fil, 0);
    s.ListF.Add(fil);
    auto* bus = new TFilBus(TPoint(8000, 3500), TPoint(10000, 3500), ::bus, 0);
    s.ListF.Add(bus);
    auto* jon = new TJonction(TPoint(8000, 2000));
    s.ListJ.Add(jon);
    auto* lab = new TLabele(TPoint(10000, 2000), QStringLiteral("N1"), la_sim, 300);
    s.ListLa.Add(lab);
    auto* ent = new TEntreBus(TPoint(12000, 2000), TPoint(12100, 3000), QStringLiteral("D0"), 2);
    s.ListE.Add(ent);
    // Drawings without text: rectangle, rounded rectangle, line, circle.
    const TTraitStyle style;
    auto* rect = new TDessinDsT(0, dst_rect, TPoint(2000, 5000), TPoint(4000, 6000), style);
    auto* recA = new TDessinDsT(0, dst_recA, TPoint(5000, 5000), TPoint(6000, 6000), style);
    auto* ligne = new TDessinDsT(0, dst_lign, TPoint(7000, 5000), TPoint(9000, 5000), style);
    auto* cercle = new TDessinDsT(0, dst_cerc, TPoint(10000, 5000), TPoint(12000, 7000), style);
    for (TDessinDsT* d : {rect, recA, ligne, cercle})
        s.ListDst.Add(d);
    // Drawings with text: function box, voltage and current arrows, and a
    // dimension (found by its text only).
    const auto dat = [&](TDessinAvecTexte t, TPoint a1, TPoint a2, TPoint posT) {
        auto* d = new TDessinDaT(0);
        d->Tipe = t;
        d->A1 = a1;
        d->A2 = a2;
        d->PosT = posT;
        d->Text = QStringLiteral("U");
        d->Police = PoliceDefaut;
        d->Police.Angle = 0;
        s.ListDat.Add(d);
        return d;
    };
    TDessinDaT* fct = dat(dat_fct, TPoint(2000, 7500), TPoint(4000, 8300), TPoint(2200, 7700));
    TDessinDaT* tension = dat(dat_flV, TPoint(6000, 7500), TPoint(8000, 7500), TPoint(6000, 7000));
    TDessinDaT* courant = dat(dat_flI, TPoint(10000, 7500), TPoint(12000, 7500), TPoint(10000, 7000));
    TDessinDaT* cote = dat(dat_flCs, TPoint(2000, 9000), TPoint(4000, 9000), TPoint(2500, 8700));
    c->Rafraichir(false);
    ASSERT_GT(c->ClientWidth(), 620);
    ASSERT_GT(c->ClientHeight(), 450);

    c->BtnSB(1100, true, mRenseigner);
    ASSERT_EQ(c->GetMode(), mRenseigner);

    enum Champ { cB, cS1, cJ, cL, cDat, cF1, cE, cT, cDst, cAucun };
    const QString broche1 = QStringLiteral(
        "Broche: N°=1, Nom=1, Long.=400, Genre=Simple, Orient=gauche, TypeF=neutre, TypeE=aucun, TypeT=Aucun, "
        "TypeP=Non prioritaire");
    const auto dst = [](const TDessinDsT* d) {
        return QStringLiteral("Dessin Dst: ") + d->TexteInfo(QStringLiteral("01"));
    };
    const auto dat_ = [](const TDessinDaT* d) {
        return QStringLiteral("Dessin Dat: ") + d->TexteInfo(QStringLiteral("F=1"));
    };
    struct Cas
    {
        const char* quoi;
        QPoint pixel;
        int curseur;  // -1 the arrow
        QString texte;
        Champ champ;
        const void* objet;
    };
    const Cas cas[] = {
        {"free end of a pin", Pixel({2000, 2000}), 5, broche1, cB, sym->LBr.Broche(0)},
        {"line of a pin", Pixel({2200, 2000}), 5, broche1, cB, sym->LBr.Broche(0)},
        {"symbol outline", Pixel({2600, 1800}), 16, QStringLiteral("Symbole: R1, 10k"), cS1, sym},
        {"symbol field", Pixel({2400, 2500}) + QPoint(2, 2), 16, QStringLiteral("Symbole: R1, 10k"), cS1, sym},
        {"special symbol", Pixel({2600, 3300}), 16, QStringLiteral("Symbole: R2, 10k [") + borne->TexteSpecial() + u']',
         cS1, borne},
        // The junction and the label win over the wire they lie on.
        {"junction", Pixel({8000, 2000}), 6, QStringLiteral("Jonction: Folio: 1, [8000,2000]"), cJ, jon},
        {"label", Pixel({10000, 2000}), 9, QStringLiteral("Label: ") + lab->TexteInfo(), cL, lab},
        {"wire", Pixel({9000, 2000}), 11, QStringLiteral("Fil: Folio: 1, Type=Fil, [8000,2000], [10000,2000]"), cF1,
         fil},
        {"bus", Pixel({9000, 3500}), 13, QStringLiteral("Bus: Folio: 1, Type=Bus, [8000,3500], [10000,3500]"), cF1,
         bus},
        {"bus entry", Pixel({12000, 2000}), 10, QStringLiteral("Entrée de bus: ") + ent->TexteInfo(), cE, ent},
        {"rectangle", Pixel({2000, 5500}), 34, dst(rect), cDst, rect},
        {"rounded rectangle", Pixel({5000, 5500}), 33, dst(recA), cDst, recA},
        {"line", Pixel({8000, 5000}), 38, dst(ligne), cDst, ligne},
        {"circle", Pixel({12000, 6000}), 44, dst(cercle), cDst, cercle},
        {"function box", Pixel({2000, 7900}), 28, dat_(fct), cDat, fct},
        {"voltage arrow", Pixel({7000, 7500}), 22, dat_(tension), cDat, tension},
        {"current arrow", Pixel({11000, 7500}), 24, dat_(courant), cDat, courant},
        {"empty paper", Pixel({5000, 3000}), -1, QString(), cAucun, nullptr},
    };
    for (const Cas& k : cas) {
        MDI.Panneaux[3] = QStringLiteral("avant");
        QTest::mouseMove(c->SB->viewport(), k.pixel);
        EXPECT_EQ(MDI.Panneaux[3], k.texte) << k.quoi;
        EXPECT_EQ(Curseur(*c), k.curseur) << k.quoi;
        const std::array<const void*, 9> picked = {e.B_mem(),  e.S1_mem(), e.J_mem(), e.L_mem(),  e.Dat_mem(),
                                                   e.F1_mem(), e.E_mem(),  e.T_mem(), e.Dst_mem()};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(picked[i], i == k.champ ? k.objet : nullptr) << k.quoi << " field " << i;
    }

    // The texts name the sheet in the drawings' own styles.
    EXPECT_TRUE(dst(rect).startsWith(QStringLiteral("Dessin Dst: 01")));
    EXPECT_TRUE(dat_(fct).startsWith(QStringLiteral("Dessin Dat: F=1")));

    // A dimension has no cursor of its own: the last one stays.
    QTest::mouseMove(c->SB->viewport(), Pixel({9000, 2000}));
    ASSERT_EQ(Curseur(*c), 11);
    QTest::mouseMove(c->SB->viewport(), Pixel(cote->PosT) + QPoint(3, 3));
    EXPECT_EQ(MDI.Panneaux[3], dat_(cote));
    EXPECT_EQ(Curseur(*c), 11);
    EXPECT_EQ(e.Dat_mem(), cote);

    // Leaving the mode: arrow and empty status; moves describe nothing more.
    c->BtnSB(1100, false, mRenseigner);
    EXPECT_EQ(Curseur(*c), -1);
    QTest::mouseMove(c->SB->viewport(), Pixel({8000, 2000}));
    EXPECT_EQ(MDI.Panneaux[3], QString());
    EXPECT_EQ(Curseur(*c), -1);
}

}  // namespace
