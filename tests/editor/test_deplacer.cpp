// The move mode driven as a user does: the move tool chosen as the main
// window chooses it (BtnSB with the button's tag), presses, moves and
// releases on the drawing area, Escape and undo.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "model/logodv.h"
#include "schematic/entrebus.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include <QImage>

namespace {

class Deplacer : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("deplacer.dv5")));
        C->ChangerZoom(1, false, false);
        ASSERT_EQ(C->GetAccro(), 200);
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Outil() { C->BtnSB(600, true, mDeplacer); }
    void Survoler(TPoint p) { QTest::mouseMove(Zone(), Pixel(p)); }
    void Presser(TPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        Survoler(p);
        QTest::mousePress(Zone(), b, m, Pixel(p));
    }
    /// A move with the left button held (QTest gives moves no buttons).
    void Glisser(TPoint p, Qt::MouseButtons b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, Pixel(p), Zone()->mapToGlobal(Pixel(p)), Qt::NoButton, b, m);
        QApplication::sendEvent(Zone(), &e);
    }
    void Lacher(TPoint p) { QTest::mouseRelease(Zone(), Qt::LeftButton, {}, Pixel(p)); }
    void Tirer(TPoint de, TPoint a)
    {
        Presser(de);
        Glisser(TPoint((de.X + a.X) / 2, (de.Y + a.Y) / 2));
        Glisser(a);
        Lacher(a);
    }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Survoler(p);
        QTest::mouseClick(Zone(), b, {}, Pixel(p));
    }
    QString Statut() { return MDI.Panneaux[3]; }
    /// The document's lines without the stored views (the window writes its
    /// view there when it likes).
    QStringList Lignes() { return essai::SansVues(essai::Lignes(*C->Sch)); }
    /// A two-pin symbol with a body between the pins (pins at o and o +
    /// (1200, 0)), so that a press on its middle finds it.
    TSymbole* Symbole(TPoint o, const QString& nom)
    {
        TSymbole* s = essai::AjouterSymbole(*C->Sch, 0, o, nom);
        s->LCo.Add(new TContour(TPoint(o.X + 300, o.Y - 200), TPoint(o.X + 900, o.Y + 200), clBlue));
        return s;
    }
    TFilBus* Fil(int i) { return C->Sch->ListF.FilBus(i); }
    static bool Segment(const TFilBus* f, TPoint a, TPoint b)
    {
        return f && ((f->A1 == a && f->A2 == b) || (f->A1 == b && f->A2 == a));
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// The picking order: a label on a wire end before the wire; wiring only for
// an exactly left press; a pin number before its symbol; a wire grabbed at
// A1 is turned so that the dragged end is A2.
TEST_F(Deplacer, OrdreDeLaSelection)
{
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 2000), TPoint(6000, 2000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(6000, 2000), QStringLiteral("NET"));
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    Outil();

    Presser(TPoint(6000, 2000));
    EXPECT_EQ(C->GetIndiceDep(), 30);
    Lacher(TPoint(6000, 2000));
    C->MenuEditionAnnuler(true);
    Outil();

    // A right press on the wire: no wiring object; empty space, so the
    // action popup.
    const size_t menus = MDI.MenusAction.size();
    Presser(TPoint(4000, 2000), Qt::RightButton);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_EQ(MDI.MenusAction.size(), menus + 1);
    QTest::mouseRelease(Zone(), Qt::RightButton, {}, Pixel(TPoint(4000, 2000)));
    // Shift held: not exactly left either.
    Presser(TPoint(4000, 2000), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_EQ(Statut(), QStringLiteral("il n'y a pas d'objet ici"));
    QTest::mouseRelease(Zone(), Qt::LeftButton, Qt::ShiftModifier, Pixel(TPoint(4000, 2000)));

    // The pin number of pin 1 is drawn at (4100, 6100).
    Presser(TPoint(4150, 6150));
    EXPECT_EQ(C->GetIndiceDep(), 61);
    Lacher(TPoint(4150, 6150));

    // The wire grabbed at A1 and dragged: the dragged end is A2 afterwards.
    Tirer(TPoint(2000, 2000), TPoint(2000, 3000));
    EXPECT_EQ(C->GetIndiceDep(), 11);
    EXPECT_EQ(Fil(0)->A2, TPoint(2000, 3000));
    EXPECT_EQ(Fil(0)->A1, TPoint(6000, 2000));

    // The hint over a symbol.
    Survoler(TPoint(4600, 6000));
    EXPECT_EQ(Statut(), QStringLiteral("BG: Saisir/Poser \\ BD: Tourner de 90° \\ ESC: Fin"));
    Survoler(TPoint(9000, 9000));
    EXPECT_EQ(Statut(), QString());

    // A right press on a symbol that is not carried picks nothing: the next
    // press picks anew (here a wire).
    const size_t menus2 = MDI.MenusAction.size();
    Presser(TPoint(4600, 6000), Qt::RightButton);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(MDI.MenusAction.size(), menus2);
    QTest::mouseRelease(Zone(), Qt::RightButton, {}, Pixel(TPoint(4600, 6000)));
    Presser(TPoint(4000, 2500));  // the middle of the wire, slanted now
    EXPECT_EQ(C->GetIndiceDep(), 10);
    Lacher(TPoint(4000, 2500));
}

// Each wiring kind dragged from a press to a release: the model after, the
// undo name, and Escape in the middle of the same drag leaving document and
// undo stack as they were.
TEST_F(Deplacer, CablageTireEtEchap)
{
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 2000), TPoint(6000, 2000));  // 0
    essai::AjouterFil(*C->Sch, 0, TPoint(6000, 2000), TPoint(6000, 5000));  // 1
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 2000), TPoint(2000, 5000));  // 2
    essai::AjouterJonction(*C->Sch, 0, TPoint(8000, 8000));
    essai::AjouterFil(*C->Sch, 0, TPoint(8000, 8000), TPoint(8000, 10000));  // 3
    essai::AjouterLabel(*C->Sch, 0, TPoint(10000, 4000), QStringLiteral("NET"));
    essai::AjouterFil(*C->Sch, 0, TPoint(10000, 4000), TPoint(10000, 6000));  // 4
    auto* en = essai::Ajouter(C->Sch->ListE, std::make_unique<TEntreBus>(0));
    en->A1 = TPoint(12000, 2000);
    en->A2 = TPoint(12400, 2400);
    en->Sens = droite;
    Outil();

    struct Cas
    {
        const char* nom;
        TPoint de, a;
        int code;
        QString annuler;
        std::function<void()> verifier;
    };
    const std::vector<Cas> cas = {
        {"fil entier", TPoint(4000, 2000), TPoint(4000, 1000), 10, QStringLiteral("Déplacer un fil"),
         [&] {
             EXPECT_TRUE(Segment(Fil(0), TPoint(2000, 1000), TPoint(6000, 1000)));
             EXPECT_TRUE(Segment(Fil(1), TPoint(6000, 1000), TPoint(6000, 5000)));
             EXPECT_TRUE(Segment(Fil(2), TPoint(2000, 1000), TPoint(2000, 5000)));
         }},
        {"un bout", TPoint(6000, 5000), TPoint(7000, 5000), 11, QStringLiteral("Déplacer un fil"),
         [&] {
             EXPECT_EQ(Fil(1)->A2, TPoint(7000, 5000));
             EXPECT_EQ(Fil(1)->A1, TPoint(6000, 1000));
         }},
        {"jonction", TPoint(8000, 8000), TPoint(8400, 7600), 20, QStringLiteral("Déplacer une jonction"),
         [&] {
             EXPECT_TRUE(C->Sch->ListJ.PointSurJonction(TPoint(8400, 7600), 0));
             EXPECT_TRUE(Segment(Fil(3), TPoint(8400, 7600), TPoint(8000, 10000)));
         }},
        {"label", TPoint(10000, 4000), TPoint(10000, 3000), 30, QStringLiteral("Déplacer un label"),
         [&] {
             EXPECT_EQ(C->Sch->ListLa.Label(0)->Pos(), TPoint(10000, 3000));
             EXPECT_TRUE(Segment(Fil(4), TPoint(10000, 3000), TPoint(10000, 6000)));
         }},
        {"entree de bus, bout A2", TPoint(12400, 2400), TPoint(12800, 2400), 52,
         QStringLiteral("Déplacer une entrée de bus"),
         [&] {
             // Escape put another document in place: the entry is read anew.
             const TEntreBus* e = C->Sch->ListE.EntreBus(0);
             EXPECT_EQ(e->A1, TPoint(12000, 2000));
             EXPECT_EQ(e->A2, TPoint(12800, 2400));
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QStringList avant = Lignes();
        const QString legende = C->GetAnnuler().Legende();
        // Escape in the middle of the drag.
        Presser(k.de);
        EXPECT_EQ(C->GetIndiceDep(), k.code);
        Glisser(k.a);
        EXPECT_NE(Lignes(), avant);
        QTest::keyClick(C->SB, Qt::Key_Escape);
        Lacher(k.a);
        EXPECT_EQ(Lignes(), avant);
        EXPECT_EQ(C->GetAnnuler().Legende(), legende);
        EXPECT_EQ(C->GetMode(), mDeplacer);
        // The same drag to its end.
        Tirer(k.de, k.a);
        EXPECT_FALSE(C->GetValide());
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + k.annuler);
        k.verifier();
    }
}

// A symbol carried between two clicks with a vertical wire on one pin that
// turns a corner into the next wire, and a vertical wire on the other pin
// ending in a T junction: far ends follow sideways, corners and junction
// with them; a turn then only stretches; a put-down over another symbol's
// pin is refused while the carry goes on.
TEST_F(Deplacer, SymbolePorteAvecSesFils)
{
    TSymbole* s = Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    TFilBus* f1 = essai::AjouterFil(*C->Sch, 0, TPoint(4000, 4000), TPoint(4000, 6000));
    TFilBus* f2 = essai::AjouterFil(*C->Sch, 0, TPoint(4000, 4000), TPoint(2000, 4000));
    TFilBus* g1 = essai::AjouterFil(*C->Sch, 0, TPoint(5200, 6000), TPoint(5200, 4000));
    TFilBus* w = essai::AjouterFil(*C->Sch, 0, TPoint(4600, 4000), TPoint(8000, 4000));
    essai::AjouterJonction(*C->Sch, 0, TPoint(5200, 4000));
    Symbole(TPoint(9400, 8000), QStringLiteral("R2"));
    Options.Sym.Juxtaposition = true;
    Outil();

    Clic(TPoint(4600, 6000));
    ASSERT_EQ(C->GetIndiceDep(), 60);
    ASSERT_TRUE(C->GetValide());
    EXPECT_EQ(C->GetLiaisons().size(), 2u);
    Survoler(TPoint(5000, 6400));
    EXPECT_EQ(s->Origine, TPoint(4400, 6400));
    EXPECT_TRUE(Segment(f1, TPoint(4400, 4000), TPoint(4400, 6400)));
    EXPECT_TRUE(Segment(f2, TPoint(4400, 4000), TPoint(2000, 4000)));
    EXPECT_TRUE(Segment(g1, TPoint(5600, 6400), TPoint(5600, 4000)));
    EXPECT_TRUE(C->Sch->ListJ.PointSurJonction(TPoint(5600, 4000), 0));
    EXPECT_TRUE(Segment(w, TPoint(4600, 4000), TPoint(8000, 4000)));

    // Over R2's pin 1 (9400, 8000): refused, still carried.
    Survoler(TPoint(9400 + 600, 8000));
    Clic(TPoint(9400 + 600, 8000));
    EXPECT_EQ(Statut(), QStringLiteral("Juxtaposition du symbole"));
    EXPECT_TRUE(C->GetValide());
    Survoler(TPoint(5000, 6400));

    // A turn about the pointer, then a move: only the symbol ends stretch.
    Clic(TPoint(5000, 6400), Qt::RightButton);
    const TPoint coin = f1->A1;
    const TPoint a2 = f1->A2;
    Survoler(TPoint(5400, 6400));
    EXPECT_EQ(f1->A1, coin);
    EXPECT_EQ(f1->A2, TPoint(a2.X + 400, a2.Y));
    EXPECT_TRUE(Segment(f2, TPoint(4400, 4000), TPoint(2000, 4000)));

    Clic(TPoint(5400, 6400));
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_TRUE(C->GetLiaisons().empty());
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un symbole"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListS.GetSymbole(0)->Origine, TPoint(4000, 6000));
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Escape in a carry gives the document back and frees the links; a
// collinear wire merged at the pick and left without length is removed at
// the put-down.
TEST_F(Deplacer, SymboleEchapEtFilFusionne)
{
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 6000), TPoint(4000, 5000));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 5000), TPoint(4000, 3000));
    Outil();
    const QStringList avant = Lignes();
    Clic(TPoint(4600, 6000));
    Survoler(TPoint(4600, 6400));
    QTest::keyClick(C->SB, Qt::Key_Escape);
    EXPECT_EQ(Lignes(), avant);
    EXPECT_TRUE(C->GetLiaisons().empty());
    EXPECT_FALSE(C->GetAnnuler().Valide());

    Clic(TPoint(4600, 6000));
    Survoler(TPoint(4600, 6400));
    Clic(TPoint(4600, 6400));
    ASSERT_EQ(C->Sch->ListF.Count(), 1);
    EXPECT_TRUE(Segment(Fil(0), TPoint(4000, 6400), TPoint(4000, 3000)));
}

// An image: moved from inside; its left side dragged past the right side
// changes nothing; Escape gives it back.
TEST_F(Deplacer, Image)
{
    auto* l = essai::Ajouter(C->Sch->ListLo, std::make_unique<TLogoDV>(0));
    l->Pos = TPoint(4000, 4000);
    l->L = 2000;
    l->H = 1000;
    Outil();
    TPositionSD pos = pNul;
    const QPoint q = Pixel(TPoint(5000, 4400));
    EXPECT_EQ(C->ChercherLogo(TPoint(5000, 4400), TPoint(q.x(), q.y()), pos), l);
    EXPECT_EQ(pos, pDZone);
    Survoler(TPoint(5000, 4400));
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer \\ ESC: Fin"));

    Tirer(TPoint(5000, 4400), TPoint(6000, 5400));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer une image "));
    EXPECT_EQ(l->Pos, TPoint(5000, 5000));
    // Left side dragged past the right one (7000): ignored.
    Presser(TPoint(5000, 5400));
    EXPECT_EQ(C->GetIndiceDep(), 130);
    Glisser(TPoint(6000, 5400));
    EXPECT_EQ(l->Pos.X, 6000);
    EXPECT_EQ(l->L, 1000);
    Glisser(TPoint(8000, 5400));
    EXPECT_EQ(l->Pos.X, 6000);
    EXPECT_EQ(l->L, 1000);
    QTest::keyClick(C->SB, Qt::Key_Escape);
    Lacher(TPoint(8000, 5400));
    TLogoDV* r = dynamic_cast<TLogoDV*>(C->Sch->ListLo[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Pos, TPoint(5000, 5000));
    EXPECT_EQ(r->L, 2000);
}

// A pin number follows only while the left button alone is held; a field
// is moved by its box; a bus entry by its end A1; a wire's hint.
TEST_F(Deplacer, TextesDeBrocheChampsEtEntreeDeBus)
{
    TSymbole* s = Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = TPoint(4400, 5000);
    auto* en = essai::Ajouter(C->Sch->ListE, std::make_unique<TEntreBus>(0));
    en->A1 = TPoint(12000, 2000);
    en->A2 = TPoint(12400, 2400);
    en->Sens = droite;
    Outil();

    // Pin 1's number at (4100, 6100).
    Presser(TPoint(4150, 6150));
    ASSERT_EQ(C->GetIndiceDep(), 61);
    Glisser(TPoint(4550, 6150), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(s->LBr.Broche(0)->PosNum, TPoint(4100, 6100));
    Glisser(TPoint(4550, 6150), Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(s->LBr.Broche(0)->PosNum, TPoint(4100, 6100));
    Glisser(TPoint(4550, 6150));
    Lacher(TPoint(4550, 6150));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un numéro de broche"));
    // (4500, 6100) on the snap step of 200.
    EXPECT_EQ(s->LBr.Broche(0)->PosNum, TPoint(4600, 6200));

    // The field "R1" from its text.
    Presser(TPoint(4460, 5060));
    ASSERT_EQ(C->GetIndiceDep(), 70);
    Glisser(TPoint(4860, 5060));
    Lacher(TPoint(4860, 5060));
    EXPECT_EQ(s->Champ[1].Pos, TPoint(4800, 5000));
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un champ"));

    Survoler(TPoint(12000, 2000));
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer"));
    Tirer(TPoint(12000, 2000), TPoint(12000, 2400));
    // A1 of an entry facing right moves the whole entry up or down.
    EXPECT_EQ(en->A1, TPoint(12000, 2400));
    EXPECT_EQ(en->A2, TPoint(12400, 2800));
}

// A document read from its file, moved about, saved, reloaded and saved
// again is the same byte for byte; undoing the moves gives the original
// document (the stored views aside, which follow the window).
TEST_F(Deplacer, SauverRelireEtAnnuler)
{
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 4000), TPoint(4000, 6000));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 4000), TPoint(2000, 4000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(2000, 4000), QStringLiteral("IN"));
    const auto ecrire = [&](TSchema& s, const QString& nom) {
        s.FileName = Chemin(nom);
        s.EcrireFichier();
        QFile f(Chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    ecrire(*C->Sch, QStringLiteral("a.dv5"));
    C = Creer(3, Chemin(QStringLiteral("a.dv5")));
    C->ChangerZoom(1, false, false);
    const QStringList original = Lignes();
    Outil();
    Tirer(TPoint(2000, 4000), TPoint(2000, 3000));
    Clic(TPoint(4600, 6000));
    Survoler(TPoint(5000, 7000));
    Clic(TPoint(5000, 7000));
    Tirer(TPoint(4400, 5000), TPoint(4800, 5000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un fil"));
    const QByteArray deplace = ecrire(*C->Sch, QStringLiteral("b.dv5"));
    auto relu = Creer(3, Chemin(QStringLiteral("b.dv5")));
    EXPECT_EQ(ecrire(*relu->Sch, QStringLiteral("c.dv5")), deplace);
    EXPECT_NE(Lignes(), original);
    for (int k = 0; k < 3; ++k)
        C->MenuEditionAnnuler(true);
    EXPECT_EQ(Lignes(), original);
}

// Pictures to look at (DRAVOLIN_CAPTURE names a folder): a symbol with its
// wires before the pick, carried with the wires stretched as ghosts, and put
// down.
TEST_F(Deplacer, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 4000), TPoint(4000, 6000));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 4000), TPoint(2000, 4000));
    essai::AjouterFil(*C->Sch, 0, TPoint(5200, 6000), TPoint(5200, 4000));
    essai::AjouterFil(*C->Sch, 0, TPoint(4600, 4000), TPoint(8000, 4000));
    essai::AjouterJonction(*C->Sch, 0, TPoint(5200, 4000));
    essai::AjouterFil(*C->Sch, 0, TPoint(5200, 6000), TPoint(7000, 8000));
    C->Rafraichir(false);
    const auto sauver = [&](const char* nom) {
        QApplication::processEvents();
        const QString f = dossier + QStringLiteral("/deplacer_%1.png").arg(QLatin1String(nom));
        ASSERT_TRUE(C->grab().save(f)) << f.toStdString();
    };
    Outil();
    sauver("avant");
    Clic(TPoint(4600, 6000));
    Survoler(TPoint(5800, 7400));
    sauver("porte");
    Clic(TPoint(5800, 7400));
    sauver("pose");
}
