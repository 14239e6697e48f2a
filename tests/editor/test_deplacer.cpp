// The move mode driven as a user does: the move tool chosen as the main
// window chooses it (BtnSB with the button's tag), presses, moves and
// releases on the drawing area, Escape and undo.

#include "childessai.h"
#include "donneesessai.h"
#include "horsdufil.h"

#include "editor/annuler.h"
#include "editor/boitestexte.h"
#include "foundation/fichiers.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/entrebus.h"
#include "schematic/netlistcommun.h"
#include "schematic/reseauessai.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"
#include "schematic/vre.h"
#include "schematic/zonenote.h"

#include <QAction>
#include <QImage>
#include <QMenu>

#include <algorithm>
#include <set>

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
    /// A ground supply ("GND", one supply pin at p) with a bar under the pin
    /// whose middle, at p + (0, 500), finds it.
    TSymbole* Masse(TPoint p)
    {
        auto s = std::make_unique<TSymbole>();
        s->Origine = p;
        s->Champ[1].Text = QStringLiteral("GND");
        s->LBr.Add(new TBroche(QStringLiteral("1"), p, p, p, TGenreBroche::alim, haut, QStringLiteral("GND"), 300,
                               neutre, eNone, tNone, prNone));
        s->LCo.Add(new TContour(TPoint(p.X - 300, p.Y + 300), TPoint(p.X + 300, p.Y + 700), clBlue));
        s->SetFolio(0);
        return essai::Ajouter(C->Sch->ListS, std::move(s));
    }
    // The same at pixels of the drawing area (texts are picked by their
    // boxes on the screen).
    void PresserPx(QPoint q, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseMove(Zone(), q);
        QTest::mousePress(Zone(), b, m, q);
    }
    void GlisserPx(QPoint q, Qt::MouseButtons b = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseMove, q, Zone()->mapToGlobal(q), Qt::NoButton, b, Qt::NoModifier);
        QApplication::sendEvent(Zone(), &e);
    }
    void LacherPx(QPoint q, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(Zone(), b, {}, q); }
    /// Pressed at q, dragged by d model units in two steps, released.
    void TirerPx(QPoint q, TPoint d, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPoint v(d.X / 20, d.Y / 20);  // 20 units a pixel at zoom 1
        PresserPx(q, b);
        GlisserPx(q + v / 2, b);
        GlisserPx(q + v, b);
        LacherPx(q + v, b);
    }
    static QPoint Milieu(TPoint a, TPoint b) { return QPoint((a.X + b.X) / 2, (a.Y + b.Y) / 2); }
    QPoint SurTexte(const TTexte& t)
    {
        TPoint a, b;
        C->RectTexte(t, a, b);
        return Milieu(a, b);
    }
    QPoint SurZone(const TZoneTexte& z)
    {
        const TRectPixel r = RectZoneTexteEcran(z, C->Echelle());
        return Milieu(r.HautGauche(), r.BasDroite());
    }
    QPoint SurTexteDat(const TDessinDaT& d)
    {
        const TRectPixel r = PlacerTexteDat(d, C->Echelle()).Boite();
        return Milieu(r.HautGauche(), r.BasDroite());
    }
    /// Free graphics of every kind, apart from one another.
    struct Graphiques
    {
        TTexte* Texte;
        TZoneTexte* Zone;
        TZoneNote* Note;
        TDessinDsT *Rect, *Ligne, *Cercle;
        TDessinDaT *Fct, *Tension, *Courant;
        TDessinCourbe* Courbe;
    };
    Graphiques Peupler()
    {
        TSchema& s = *C->Sch;
        Graphiques g{};
        g.Texte = essai::AjouterTexte(s, 0, TPoint(2000, 1000), QStringLiteral("Alimentation"));
        auto zt = std::make_unique<TZoneTexte>(0);
        zt->Line = QStringList{QStringLiteral("ligne 1"), QStringLiteral("ligne 2")};
        zt->Pos = TPoint(6000, 1000);
        g.Zone = essai::Ajouter(s.ListZt, std::move(zt));
        auto zn = std::make_unique<TZoneNote>(0);
        zn->Line = QStringList{QStringLiteral("à revoir")};
        zn->Pos = TPoint(10000, 1000);
        g.Note = essai::Ajouter(s.ListZn, std::move(zn));
        TTraitStyle style;
        style.Width = 20;
        style.BrushInt = bsClear;
        g.Rect = essai::Ajouter(s.ListDst, std::make_unique<TDessinDsT>(0, dst_rect, TPoint(2000, 3000),
                                                                        TPoint(4000, 4000), style));
        g.Ligne = essai::Ajouter(s.ListDst, std::make_unique<TDessinDsT>(0, dst_lign, TPoint(6000, 3000),
                                                                         TPoint(8000, 3000), style));
        g.Cercle = essai::Ajouter(s.ListDst, std::make_unique<TDessinDsT>(0, dst_cerc, TPoint(10000, 3000),
                                                                          TPoint(12000, 5000), style));
        const auto dat = [&](TDessinAvecTexte k, TPoint a1, TPoint a2, TPoint t, const char* texte) {
            auto d = std::make_unique<TDessinDaT>(0);
            d->Tipe = k;
            d->A1 = a1;
            d->A2 = a2;
            d->PosT = t;
            d->Text = QString::fromUtf8(texte);
            d->Police = PoliceDefaut;
            d->Style = style;
            return essai::Ajouter(s.ListDat, std::move(d));
        };
        g.Fct = dat(dat_fct, TPoint(2000, 6000), TPoint(4000, 7000), TPoint(2200, 6000), "F1");
        g.Tension = dat(dat_flV, TPoint(6000, 6000), TPoint(8000, 6000), TPoint(7000, 5000), "U1");
        g.Courant = dat(dat_flI, TPoint(6000, 8000), TPoint(6200, 8000), TPoint(6600, 7000), "I1");
        g.Courbe = essai::Ajouter(s.ListDcb,
                                  std::make_unique<TDessinCourbe>(0, TPoint(10000, 7000), TPoint(13000, 7000)));
        g.Courbe->Pc1 = TPoint(11000, 6000);
        g.Courbe->Pc2 = TPoint(12000, 8000);
        return g;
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
// pin, or one that leaves the T's wire aslant (no longer joined), is refused
// while the carry goes on.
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
    const QStringList reseaux = essai::Reseaux(*C->Sch);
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
    EXPECT_EQ(Statut(), QStringLiteral("Pose impossible: une liaison serait coupée"));
    EXPECT_TRUE(C->GetValide());
    // Turned upright again, pin 2 under the junction: the T holds.
    for (int i = 0; i < 3; ++i)
        Clic(TPoint(5400, 6400), Qt::RightButton);
    Survoler(TPoint(5000, 6400));
    EXPECT_TRUE(Segment(g1, TPoint(5600, 6400), TPoint(5600, 4000)));
    Clic(TPoint(5000, 6400));
    EXPECT_FALSE(C->GetValide()) << Statut().toStdString();
    EXPECT_EQ(essai::Reseaux(*C->Sch), reseaux);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_TRUE(C->GetLiaisons().empty());
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un symbole"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListS.GetSymbole(0)->Origine, TPoint(4000, 6000));
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

using essai::Reseaux;

// A resistor of an RC ladder moved down: its wires end on a node where three
// wires meet and on the next resistor's pin; they stretch to stay there, and
// every net is the same.
TEST_F(Deplacer, SymboleDUneEchelleRCGardeSesReseaux)
{
    TSchema& s = *C->Sch;
    Symbole(TPoint(2000, 4000), QStringLiteral("R1"));
    Symbole(TPoint(4800, 4000), QStringLiteral("R2"));
    Symbole(TPoint(7200, 4000), QStringLiteral("R3"));
    Symbole(TPoint(4000, 6000), QStringLiteral("C1"));
    essai::AjouterFil(s, 0, TPoint(3200, 4000), TPoint(4000, 4000));
    TFilBus* gauche = essai::AjouterFil(s, 0, TPoint(4000, 4000), TPoint(4800, 4000));
    essai::AjouterFil(s, 0, TPoint(4000, 4000), TPoint(4000, 6000));
    essai::AjouterJonction(s, 0, TPoint(4000, 4000));
    TFilBus* droite = essai::AjouterFil(s, 0, TPoint(6000, 4000), TPoint(7200, 4000));
    const QStringList avant = Reseaux(s);
    ASSERT_EQ(avant, (QStringList{QStringLiteral("C1.1 R1.2 R2.1"), QStringLiteral("R2.2 R3.1")}));
    Outil();
    Clic(TPoint(5400, 4000));
    ASSERT_EQ(C->GetIndiceDep(), 60);
    Survoler(TPoint(5400, 4400));
    Clic(TPoint(5400, 4400));
    EXPECT_EQ(s.ListS.GetSymbole(1)->Origine, TPoint(4800, 4400));
    EXPECT_TRUE(Segment(gauche, TPoint(4000, 4000), TPoint(4800, 4400)));
    EXPECT_TRUE(Segment(droite, TPoint(7200, 4000), TPoint(6000, 4400)));
    EXPECT_EQ(Reseaux(s), avant);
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

QStringList ReseauxNommes(const TSchema& S)
{
    return essai::Reseaux(S, true);
}

/// What is wrong with the wiring of a document: "bout" for a wire end on
/// nothing (no pin, label, bus entry or other wire's end), "sur" for a wire
/// running over a pin between its ends, each with its point.
QStringList DefautsCablage(const TSchema& S)
{
    QList<TPoint> broches;
    for (int i = 0; i < S.ListS.Count(); ++i)
        for (int k = 0; k < S.ListS.GetSymbole(i)->LBr.Count(); ++k)
            broches << S.ListS.GetSymbole(i)->LBr.Broche(k)->Pos;
    const auto pris = [&](const TFilBus* f, TPoint p) {
        if (broches.contains(p) || S.ListLa.PointSurLabel(p, 0))
            return true;
        for (int i = 0; i < S.ListE.Count(); ++i)
            if (S.ListE.EntreBus(i)->A1 == p)
                return true;
        for (int i = 0; i < S.ListF.Count(); ++i)
            if (const TFilBus* g = S.ListF.FilBus(i); g != f && (g->A1 == p || g->A2 == p))
                return true;
        return false;
    };
    QStringList r;
    for (int i = 0; i < S.ListF.Count(); ++i) {
        const TFilBus* f = S.ListF.FilBus(i);
        for (const TPoint p : {f->A1, f->A2})
            if (!pris(f, p))
                r << QStringLiteral("bout %1,%2").arg(p.X).arg(p.Y);
        const int64_t dx = int64_t(f->A2.X) - f->A1.X, dy = int64_t(f->A2.Y) - f->A1.Y;
        for (const TPoint b : broches) {
            const int64_t px = int64_t(b.X) - f->A1.X, py = int64_t(b.Y) - f->A1.Y;
            const int64_t d = dx * px + dy * py;
            if (b != f->A1 && b != f->A2 && dx * py == dy * px && d > 0 && d < dx * dx + dy * dy)
                r << QStringLiteral("sur %1,%2").arg(b.X).arg(b.Y);
        }
    }
    return r;
}

// "m" and "M" on the symbol the move tool carries turn its wire ends with
// the pins, as the right button's turn does: put down where the wires only
// stretch, every net is the one it was. Where a wire would run over another
// pin of the symbol the put-down is refused and the carry goes on.
TEST_F(Deplacer, MiroirDUnSymbolePorte)
{
    TSchema& s = *C->Sch;
    // R1 with a wire down from pin 1 to R2 and up from pin 2 to R3.
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    Symbole(TPoint(2800, 8000), QStringLiteral("R2"));
    Symbole(TPoint(5200, 4000), QStringLiteral("R3"));
    essai::AjouterFil(s, 0, TPoint(4000, 6000), TPoint(4000, 8000));
    essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 4000));
    // R4 with a wire from the left onto pin 1.
    Symbole(TPoint(9000, 10000), QStringLiteral("R4"));
    Symbole(TPoint(5800, 10000), QStringLiteral("R5"));
    essai::AjouterFil(s, 0, TPoint(7000, 10000), TPoint(9000, 10000));
    const QStringList avant = ReseauxNommes(s);
    ASSERT_EQ(avant, (QStringList{QStringLiteral("R1.1 R2.2 []"), QStringLiteral("R1.2 R3.1 []"),
                                  QStringLiteral("R4.1 R5.2 []")}));
    Outil();

    // Carried 4 mm down, mirrored left to right about its origin: pin 2
    // comes to the left of pin 1 and its wire follows it there.
    Clic(TPoint(4600, 6000));
    ASSERT_EQ(C->GetIndiceDep(), 60);
    Survoler(TPoint(4600, 6400));
    QTest::keyClick(C->SB, 'm');
    EXPECT_TRUE(C->GetValide()) << "still carried";
    EXPECT_EQ(s.ListS.GetSymbole(0)->LBr.Broche(1)->Pos, TPoint(2800, 6400));
    Survoler(TPoint(4600, 6800));
    Clic(TPoint(4600, 6800));
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(s.ListS.GetSymbole(0)->LBr.Broche(1)->Pos, TPoint(2800, 6800));
    EXPECT_EQ(ReseauxNommes(s), avant);
    EXPECT_EQ(DefautsCablage(s), QStringList());

    // R4 mirrored in place: its pin 2 lands on the wire of pin 1. Refused
    // until a move takes it off the wire's line.
    Clic(TPoint(9600, 10000));
    ASSERT_EQ(C->GetIndiceDep(), 60);
    QTest::keyClick(C->SB, 'M');  // top to bottom: the pins stay on the axis
    EXPECT_EQ(s.ListS.GetSymbole(3)->LBr.Broche(1)->Pos, TPoint(10200, 10000));
    QTest::keyClick(C->SB, 'm');
    EXPECT_EQ(s.ListS.GetSymbole(3)->LBr.Broche(1)->Pos, TPoint(7800, 10000));
    Clic(TPoint(9600, 10000));
    EXPECT_EQ(Statut(), QStringLiteral("Pose impossible: un fil passe sur une broche du symbole"));
    EXPECT_TRUE(C->GetValide()) << "the carry goes on";
    Survoler(TPoint(9600, 10400));
    Clic(TPoint(9600, 10400));
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(ReseauxNommes(s), avant);
    EXPECT_EQ(DefautsCablage(s), QStringList());
}

// Every key during a carry of the move tool, then Escape: the keys that run
// a command wait ("Terminer l'action en cours"), the mirror keys act on the
// carried symbol without a step of their own, and Escape gives back the
// document and the undo list as they were when the carry began.
TEST_F(Deplacer, ToucheDansUnPortPuisEchap)
{
    TSchema& s = *C->Sch;
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    Symbole(TPoint(8000, 6000), QStringLiteral("R2"));
    essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(8000, 6000));
    essai::AjouterFil(s, 0, TPoint(4000, 6000), TPoint(4000, 8000));
    // Two bus entries one step apart: "R" can repeat them.
    TEssaiChild t(*C);
    t.Ent2() = TEntreBus(TPoint(2000, 2000), TPoint(2400, 2000), QStringLiteral("D0"), 2);
    t.Ent1() = TEntreBus(TPoint(2000, 2200), TPoint(2400, 2200), QStringLiteral("D1"), 2);
    Outil();
    const QStringList avant = Lignes();
    const QString legende = C->GetAnnuler().Legende();
    struct Cas
    {
        char touche;
        bool refusee;
    };
    for (const Cas k :
         {Cas{'j', true}, Cas{'D', true}, Cas{'R', true}, Cas{'w', true}, Cas{'n', true}, Cas{',', true},
          Cas{'x', true}, Cas{'o', true}, Cas{'M', false}, Cas{'m', false}, Cas{'+', false}, Cas{'3', true}}) {
        SCOPED_TRACE(std::string(1, k.touche));
        Messages.Reponses.assign(4, mrYes);
        MDI.Panneaux[3].clear();
        Clic(TPoint(4600, 6000));
        ASSERT_TRUE(C->GetValide());
        Survoler(TPoint(4600, 7000));
        QTest::keyClick(C->SB, k.touche);
        EXPECT_EQ(C->GetMode(), mDeplacer);
        EXPECT_TRUE(C->GetValide()) << "still carried";
        if (k.refusee) {
            EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
        }
        Survoler(TPoint(5000, 7400));
        QTest::keyClick(C->SB, Qt::Key_Escape);
        EXPECT_FALSE(C->GetValide());
        EXPECT_EQ(C->GetMode(), mDeplacer);
        EXPECT_EQ(Lignes(), avant);
        EXPECT_EQ(C->GetAnnuler().Legende(), legende);
        EXPECT_TRUE(Messages.Messages.empty());
        Messages.Messages.clear();
        C->ChangerZoom(1, false, false);
    }
}

// A repaint in the middle of a carry (the space key, a view, the window
// brought back) shows the carried symbol by its ghost alone: once the carry
// moves on, nothing of it stays where the repaint found it.
TEST_F(Deplacer, RepeindrePendantUnPortNeLaissePasDeCopie)
{
    TSchema& s = *C->Sch;
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    Symbole(TPoint(8000, 6000), QStringLiteral("R2"));
    essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(8000, 6000));
    Outil();
    const auto porter = [&](bool repeindre) {
        QTest::keyClick(C->SB, ' ');
        Clic(TPoint(4600, 6000));
        Survoler(TPoint(4600, 7000));
        if (repeindre)
            QTest::keyClick(C->SB, ' ');
        Survoler(TPoint(4600, 8000));
        const QImage image = C->SB->Image();
        QTest::keyClick(C->SB, Qt::Key_Escape);
        return image;
    };
    // Where the repaint found the resistor, between its two pins.
    TPoint hg, bd;
    C->SchemaVersEcran(TPoint(3800, 6700), hg);
    C->SchemaVersEcran(TPoint(5400, 7300), bd);
    const QRect ou(QPoint(hg.X, hg.Y), QPoint(bd.X, bd.Y));
    const auto couleurs = [&](const QImage& image) {
        std::set<QRgb> r;
        for (int y = ou.top(); y <= ou.bottom(); ++y)
            for (int x = ou.left(); x <= ou.right(); ++x)
                r.insert(image.pixel(x, y));
        return r;
    };
    // Only the sheet's own colours there (the background, the grid), as
    // without the repaint: no pin or body left behind.
    const std::set<QRgb> fond = couleurs(porter(false));
    const std::set<QRgb> apres = couleurs(porter(true));
    EXPECT_TRUE(std::includes(fond.begin(), fond.end(), apres.begin(), apres.end())) << apres.size();
}

// "m" and "M" on a placed symbol: its wires follow their pins as the move
// tool's rubber band has them follow, and the nets stay; where a wire would
// come across a pin or a connection would change, nothing changes and the
// status bar says why.
TEST_F(Deplacer, MiroirDUnSymbolePlace)
{
    struct Cas
    {
        const char* nom;
        char touche;
        std::function<void(TSchema&)> cablage;
        QString refus;
        std::function<void(TSchema&)> verifier;
    };
    const TPoint o(4000, 6000);
    const std::vector<Cas> cas = {
        {"fils verticaux vers d'autres symboles", 'm',
         [&](TSchema& s) {
             Symbole(TPoint(2800, 8000), QStringLiteral("R2"));
             Symbole(TPoint(5200, 4000), QStringLiteral("R3"));
             essai::AjouterFil(s, 0, o, TPoint(4000, 8000));
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 4000));
         },
         QString(),
         [&](TSchema& s) {
             // Pin 2 went to the other side of pin 1: its wire stretches.
             EXPECT_TRUE(Segment(s.ListF.FilBus(1), TPoint(5200, 4000), TPoint(2800, 6000)));
             EXPECT_TRUE(Segment(s.ListF.FilBus(0), o, TPoint(4000, 8000)));
         }},
        {"fil vertical libre", 'm',
         [&](TSchema& s) { essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 7000)); }, QString(),
         [&](TSchema& s) {
             // Its far end on nothing follows across: still vertical.
             EXPECT_TRUE(Segment(s.ListF.FilBus(0), TPoint(2800, 6000), TPoint(2800, 7000)));
         }},
        {"label au milieu d'un fil vertical", 'm',
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 8000));
             essai::AjouterLabel(s, 0, TPoint(5200, 7000), QStringLiteral("OUT"));
         },
         QString(),
         [&](TSchema& s) {
             // The wire goes across with its pin, the label with the wire.
             EXPECT_TRUE(Segment(s.ListF.FilBus(0), TPoint(2800, 6000), TPoint(2800, 8000)));
             EXPECT_EQ(s.ListLa.Label(0)->Pos(), TPoint(2800, 7000));
         }},
        {"fils horizontaux, haut en bas", 'M',
         [&](TSchema& s) {
             Symbole(TPoint(800, 6000), QStringLiteral("R2"));
             essai::AjouterFil(s, 0, TPoint(2000, 6000), o);
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(7000, 6000));
             essai::AjouterLabel(s, 0, TPoint(7000, 6000), QStringLiteral("OUT"));
         },
         QString(),
         [&](TSchema& s) {
             EXPECT_TRUE(Segment(s.ListF.FilBus(0), TPoint(2000, 6000), o));
             EXPECT_TRUE(Segment(s.ListF.FilBus(1), TPoint(5200, 6000), TPoint(7000, 6000)));
         }},
        {"fils horizontaux, gauche a droite",
         'm',
         [&](TSchema& s) {
             Symbole(TPoint(800, 6000), QStringLiteral("R2"));
             essai::AjouterFil(s, 0, TPoint(2000, 6000), o);
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(7000, 6000));
             essai::AjouterLabel(s, 0, TPoint(7000, 6000), QStringLiteral("OUT"));
         },
         QStringLiteral("Miroir impossible: un fil passerait sur une broche du symbole"),
         {}},
        {"une broche sur le bout d'un autre fil",
         'm',
         [&](TSchema& s) {
             Symbole(TPoint(2800, 8000), QStringLiteral("R2"));
             essai::AjouterFil(s, 0, TPoint(2800, 6000), TPoint(2800, 8000));
         },
         QStringLiteral("Miroir impossible: les liaisons du symbole changeraient"),
         {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        C = Creer(1, Chemin(QStringLiteral("miroir.dv5")));
        C->ChangerZoom(1, false, false);
        TSchema& s = *C->Sch;
        Symbole(o, QStringLiteral("R1"));
        k.cablage(s);
        const QStringList lignes = Lignes();
        const QStringList reseaux = ReseauxNommes(s);
        const int defauts = int(DefautsCablage(s).size());
        MDI.Panneaux[3].clear();
        // The pointer over R1's body (a move event of its own: the new
        // window lies where the last one was).
        Glisser(TPoint(4600, 6000), Qt::NoButton);
        QTest::keyClick(C->SB, k.touche);
        if (k.refus.isEmpty()) {
            EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Miroir symbole"));
            EXPECT_EQ(ReseauxNommes(s), reseaux);
            EXPECT_EQ(DefautsCablage(s).size(), defauts) << DefautsCablage(s).join(u' ').toStdString();
            k.verifier(s);
            C->MenuEditionAnnuler(true);
            EXPECT_EQ(Lignes(), lignes) << "undone";
        } else {
            EXPECT_EQ(Statut(), k.refus);
            EXPECT_EQ(Lignes(), lignes) << "nothing changed";
            EXPECT_FALSE(C->GetAnnuler().Valide()) << "no undo step";
        }
    }
}

// A symbol moved across a short wire whose far end carries a label or a
// bus entry: the wire keeps its direction and takes the label or entry
// along at its end, the pin stays on the named net, and the rule check of
// the SPICE netlist finds no misplaced label.
TEST_F(Deplacer, LabelOuEntreeDeBusAuBoutDUnFilCourt)
{
    for (const bool label : {true, false}) {
        SCOPED_TRACE(label ? "label" : "entree de bus");
        C = Creer(1, Chemin(QStringLiteral("bout.dv5")));
        C->ChangerZoom(1, false, false);
        TSchema& s = *C->Sch;
        Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
        TFilBus* f = essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 6800));
        if (label) {
            essai::AjouterLabel(s, 0, TPoint(5200, 6800), QStringLiteral("OUT"));
        } else {
            auto* e = essai::Ajouter(s.ListE, std::make_unique<TEntreBus>(0));
            e->A1 = TPoint(5200, 6800);
            e->A2 = TPoint(5600, 7200);
            e->Sens = bas;
            e->Text = QStringLiteral("D0");
        }
        const QStringList avant = ReseauxNommes(s);
        Outil();
        Clic(TPoint(4600, 6000));
        Survoler(TPoint(5000, 6000));
        Clic(TPoint(5000, 6000));
        EXPECT_EQ(s.ListS.GetSymbole(0)->Origine, TPoint(4400, 6000));
        EXPECT_TRUE(Segment(f, TPoint(5600, 6000), TPoint(5600, 6800))) << "still vertical";
        if (label) {
            EXPECT_EQ(s.ListLa.Label(0)->Pos(), TPoint(5600, 6800));
        } else {
            EXPECT_EQ(s.ListE.EntreBus(0)->A1, TPoint(5600, 6800));
            EXPECT_EQ(s.ListE.EntreBus(0)->A2, TPoint(6000, 7200)) << "along its bus";
        }
        EXPECT_EQ(ReseauxNommes(s), avant);
        if (label) {
            Journal.Initialiser();
            C->CreerFichierCIR(Chemin(QStringLiteral("bout.cir")), false);
            EXPECT_FALSE(TextesJournal().join(u'\n').contains(QStringLiteral("Label mal placé")))
                << TextesJournal().join(u'\n').toStdString();
        }
    }
}

// Labels and bus entries lying along the wires a move changes go with them,
// whatever the route: a wire that slides across takes them along, one that
// shortens past them brings them to its end, one that turns or stretches
// aslant keeps them on its way. The pins stay on their named nets and the
// rule check finds no label or bus entry off its wire or bus.
TEST_F(Deplacer, LabelsEtEntreesLeLongDesFilsDeplaces)
{
    const TPoint o(4000, 6000);  // R1, pins at (4000, 6000) and (5200, 6000)
    const TPoint corps(4600, 6000);
    struct Cas
    {
        const char* nom;
        std::function<void(TSchema&)> cablage;
        std::function<void()> geste;
        TPoint label;  // where the label "OUT" ends
    };
    // R1's pin 2 with a free vertical wire down to (5200, 8000) and "OUT" on
    // its middle.
    const auto filVertical = [&](TSchema& s) {
        essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 8000));
        essai::AjouterLabel(s, 0, TPoint(5200, 7000), QStringLiteral("OUT"));
    };
    const auto porter = [&](TPoint vers) {
        Clic(corps);
        ASSERT_EQ(C->GetIndiceDep(), 60);
        Survoler(vers);
        Clic(vers);
        ASSERT_FALSE(C->GetValide()) << Statut().toStdString();
    };
    const std::vector<Cas> cas = {
        {"port de travers", filVertical, [&] { porter(TPoint(5000, 6000)); }, TPoint(5600, 7000)},
        {"port le long du fil, le bout passe le label",
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 8000));
             essai::AjouterLabel(s, 0, TPoint(5200, 6400), QStringLiteral("OUT"));
         },
         [&] { porter(TPoint(4600, 7000)); }, TPoint(5200, 7000)},
        {"port, le fil suivant raccourci",
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 4000));
             essai::AjouterFil(s, 0, TPoint(5200, 4000), TPoint(7000, 4000));
             essai::AjouterLabel(s, 0, TPoint(5400, 4000), QStringLiteral("OUT"));
         },
         [&] { porter(TPoint(5000, 6000)); }, TPoint(5600, 4000)},
        {"port, bout tenu par une broche",
         [&](TSchema& s) {
             Symbole(TPoint(5200, 8000), QStringLiteral("R2"));
             filVertical(s);
         },
         [&] { porter(TPoint(5000, 7200)); }, TPoint(5400, 7600)},
        {"port tourne", filVertical,
         [&] {
             Clic(corps);
             Survoler(TPoint(5000, 6000));
             Clic(TPoint(5000, 6000), Qt::RightButton);
             // Turned, the wire only stretches aslant: far to the right.
             Survoler(TPoint(7000, 6400));
             Clic(TPoint(7000, 6400));
             ASSERT_FALSE(C->GetValide()) << Statut().toStdString();
         },
         TPoint(-1, -1)},
        {"port retourne par m", filVertical,
         [&] {
             Clic(corps);
             QTest::keyClick(C->SB, 'm');
             Clic(corps);
             ASSERT_FALSE(C->GetValide()) << Statut().toStdString();
         },
         TPoint(2800, 7000)},
        {"pose refusee puis pose",
         [&](TSchema& s) {
             Symbole(TPoint(3200, 7000), QStringLiteral("R2"));
             filVertical(s);
             Options.Sym.Juxtaposition = true;
         },
         [&] {
             Clic(corps);
             Survoler(TPoint(5000, 7000));
             Clic(TPoint(5000, 7000));
             ASSERT_EQ(Statut(), QStringLiteral("Juxtaposition du symbole"));
             Survoler(TPoint(5000, 6800));
             Clic(TPoint(5000, 6800));
             ASSERT_FALSE(C->GetValide());
         },
         TPoint(5600, 7000)},
        {"fil entier",
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 4000));
             essai::AjouterFil(s, 0, TPoint(5200, 4000), TPoint(9000, 4000));
             essai::AjouterLabel(s, 0, TPoint(8000, 4000), QStringLiteral("OUT"));
         },
         [&] { Tirer(TPoint(7000, 4000), TPoint(7000, 3000)); }, TPoint(8000, 3000)},
        {"un bout du fil, raccourci",
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(9000, 6000));
             essai::AjouterLabel(s, 0, TPoint(8600, 6000), QStringLiteral("OUT"));
         },
         [&] { Tirer(TPoint(9000, 6000), TPoint(7000, 6000)); }, TPoint(7000, 6000)},
        {"jonction",
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 4000));
             essai::AjouterFil(s, 0, TPoint(5200, 4000), TPoint(8000, 4000));
             essai::AjouterFil(s, 0, TPoint(8000, 4000), TPoint(8000, 2000));
             essai::AjouterJonction(s, 0, TPoint(8000, 4000));
             essai::AjouterLabel(s, 0, TPoint(7600, 4000), QStringLiteral("OUT"));
         },
         // Both wires go aslant; the label keeps its share of the way.
         [&] { Tirer(TPoint(8000, 4000), TPoint(7000, 3000)); }, TPoint(6743, 3143)},
        {"label tire",
         [&](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(9000, 6000));
             essai::AjouterLabel(s, 0, TPoint(8600, 6000), QStringLiteral("OUT"));
             essai::AjouterLabel(s, 0, TPoint(9000, 6000), QStringLiteral("FIN"));
         },
         [&] { Tirer(TPoint(9000, 6000), TPoint(7000, 6000)); }, TPoint(7000, 6000)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        C = Creer(1, Chemin(QStringLiteral("suivre.dv5")));
        C->ChangerZoom(1, false, false);
        Options.Sym.Juxtaposition = false;
        TSchema& s = *C->Sch;
        Symbole(o, QStringLiteral("R1"));
        k.cablage(s);
        const QStringList avant = ReseauxNommes(s);
        ASSERT_TRUE(avant.join(u' ').contains(QStringLiteral("R1.2"))) << avant.join(u'|').toStdString();
        ASSERT_EQ(HorsDuFil(s), QStringList());
        Outil();
        k.geste();
        EXPECT_EQ(ReseauxNommes(s), avant);
        EXPECT_EQ(HorsDuFil(s), QStringList());
        const TLabele* out = nullptr;
        for (int i = 0; i < s.ListLa.Count(); ++i)
            if (s.ListLa.Label(i)->Text == QStringLiteral("OUT"))
                out = s.ListLa.Label(i);
        ASSERT_NE(out, nullptr);
        if (k.label != TPoint(-1, -1)) {
            EXPECT_EQ(out->Pos(), k.label);
        }
    }
}

// A bus dragged across takes along the labels and the bus entries that lie
// on it; Escape in the middle gives everything back.
TEST_F(Deplacer, BusTireAvecSesEntreesEtLabels)
{
    TSchema& s = *C->Sch;
    essai::AjouterFil(s, 0, TPoint(10000, 2000), TPoint(10000, 8000));
    s.ListF.FilBus(0)->Tipe = bus;
    essai::AjouterLabel(s, 0, TPoint(10000, 3000), QStringLiteral("D[0..1]"));
    Symbole(TPoint(7000, 4000), QStringLiteral("R1"));
    for (const int y : {4000, 5000}) {
        auto* e = essai::Ajouter(s.ListE, std::make_unique<TEntreBus>(0));
        e->A1 = TPoint(8200, y);
        e->A2 = TPoint(10000, y + 100);
        e->Sens = droite;
        e->Text = QStringLiteral("D%1").arg(y / 1000 - 4);
    }
    essai::AjouterFil(s, 0, TPoint(8200, 5000), TPoint(7000, 5000));
    const QStringList avant = ReseauxNommes(s);
    // (A label names a bus as it names a wire; the rule check wants it on
    // a wire.)
    const auto entreesHorsDuBus = [&] { return HorsDuFil(*C->Sch).filter(QStringLiteral("Entrée de bus")); };
    ASSERT_EQ(entreesHorsDuBus(), QStringList());
    Outil();
    const QStringList lignes = Lignes();
    Presser(TPoint(10000, 6000));
    ASSERT_EQ(C->GetIndiceDep(), 40);
    Glisser(TPoint(10800, 6000));
    QTest::keyClick(C->SB, Qt::Key_Escape);
    Lacher(TPoint(10800, 6000));
    EXPECT_EQ(Lignes(), lignes);

    // (Escape put another document in place.)
    Tirer(TPoint(10000, 6000), TPoint(10800, 6000));
    const TSchema& t = *C->Sch;
    EXPECT_EQ(t.ListLa.Label(0)->Pos(), TPoint(10800, 3000));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.ListE.EntreBus(i)->A1, TPoint(8200, 4000 + 1000 * i)) << "still on its pin or wire";
        EXPECT_EQ(t.ListE.EntreBus(i)->A2, TPoint(10800, 4100 + 1000 * i));
    }
    EXPECT_EQ(ReseauxNommes(t), avant);
    EXPECT_EQ(entreesHorsDuBus(), QStringList());
}

// The sample document names R1's pin 1 by a label in the middle of its
// wire: R1 carried down takes the wire and the label with it; Escape in the
// middle of the carry gives back the document as it was.
TEST_F(Deplacer, LabelAuMilieuDuFilDuDocumentExemple)
{
    QFile::copy(QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"), Chemin(QStringLiteral("ex.dv5")));
    C = Creer(3, Chemin(QStringLiteral("ex.dv5")));
    C->ChangerZoom(1, false, false);
    TSchema& s = *C->Sch;
    ASSERT_EQ(s.Dive.FActif, 0);
    const QStringList avant = ReseauxNommes(s);
    ASSERT_TRUE(avant.contains(QStringLiteral("R1.1 [VCC]"))) << avant.join(u'|').toStdString();
    Outil();
    const QStringList lignes = Lignes();
    const TPoint r1(6400, 5000);  // on the line of R1's pin 2
    Clic(r1);
    ASSERT_EQ(C->GetIndiceDep(), 60);
    Survoler(TPoint(6400, 5800));
    EXPECT_EQ(s.ListLa.Label(0)->Pos(), TPoint(3500, 5800));
    QTest::keyClick(C->SB, Qt::Key_Escape);
    EXPECT_EQ(Lignes(), lignes);

    Clic(r1);
    Survoler(TPoint(6400, 5800));
    Clic(TPoint(6400, 5800));
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(ReseauxNommes(*C->Sch), avant);
    EXPECT_EQ(HorsDuFil(*C->Sch), QStringList());
}

// On the sample's second sheet, R2's wire to R3 holds a T: a junction and
// the wire down to the label "SORTIE". R2 carried 4 mm down: held by R3's
// pin, its wire goes aslant and the T would no longer join, so the put-down
// is refused and the carry goes on, until Escape gives the document back.
// Without R3 the wire goes across with R2, and the T's wire and junction go
// with it: the T's wire only stretches.
TEST_F(Deplacer, TSurLeFilDUnSymbolePorteDuDocumentExemple)
{
    QFile::copy(QStringLiteral(DRAVOLIN_TEST_DATA "/schema/deux_feuilles.dv5"), Chemin(QStringLiteral("ex.dv5")));
    for (const bool avecR3 : {true, false}) {
        SCOPED_TRACE(avecR3 ? "fil tenu par R3" : "bout libre");
        C = Creer(3, Chemin(QStringLiteral("ex.dv5")));
        C->ChangerZoom(1, false, false);
        C->ChangerFolio(1);
        TSchema& s = *C->Sch;
        ASSERT_EQ(s.ListS.GetSymbole(2)->Champ[1].Text, QStringLiteral("R3"));
        if (!avecR3)
            s.ListS.FreeDelete(2);
        const QStringList avant = ReseauxNommes(s);
        ASSERT_TRUE(avant.contains(avecR3 ? QStringLiteral("R2.2 R3.1 [SORTIE]") : QStringLiteral("R2.2 [SORTIE]")))
            << avant.join(u'|').toStdString();
        Outil();
        const QStringList lignes = Lignes();
        Clic(TPoint(4800, 5000));  // on the line of R2's pin 1
        ASSERT_EQ(C->GetIndiceDep(), 60);
        Survoler(TPoint(4800, 5400));
        Clic(TPoint(4800, 5400));
        if (avecR3) {
            EXPECT_EQ(Statut(), QStringLiteral("Pose impossible: une liaison serait coupée"));
            EXPECT_TRUE(C->GetValide()) << "the carry goes on";
            QTest::keyClick(C->SB, Qt::Key_Escape);
            EXPECT_EQ(Lignes(), lignes);
        } else {
            EXPECT_FALSE(C->GetValide()) << Statut().toStdString();
            EXPECT_TRUE(Segment(Fil(1), TPoint(6200, 5400), TPoint(9000, 5400)));
            EXPECT_TRUE(Segment(Fil(2), TPoint(7600, 5400), TPoint(7600, 8000)));
            EXPECT_TRUE(s.ListJ.PointSurJonction(TPoint(7600, 5400), 1));
            EXPECT_EQ(s.ListLa.Label(1)->Pos(), TPoint(7600, 7000));
        }
        EXPECT_EQ(ReseauxNommes(*C->Sch), avant);
        EXPECT_EQ(HorsDuFil(*C->Sch), QStringList());
    }
}

// R1's pin 2 touches the pin of a ground supply, without a wire: nothing
// follows a pin without a wire, so the move tool puts down either of the two
// carried off the other, a wire on that pin going with the symbol carried.
// What the moved wiring cannot keep is still refused there, and the carry
// goes on until Escape: a T on R1's wire gone aslant, the bus entry on R1's
// pin slid past the end of its bus.
TEST_F(Deplacer, SymboleContreUneAlimentation)
{
    const TPoint o(4000, 6000);  // R1, pins at (4000, 6000) and (5200, 6000)
    const TPoint r1(4600, 6000), gnd(5200, 6500);
    struct Cas
    {
        const char* nom;
        std::function<void(TSchema&)> cablage;
        TPoint prise, pose;
        bool refusee;
        /// R1's origin and the supply's pin after the put-down.
        TPoint origine, masse;
    };
    // A wire up from R1's pin 2 (and the supply's pin) to "OUT".
    const auto filHaut = [](TSchema& s) {
        essai::AjouterFil(s, 0, TPoint(5200, 6000), TPoint(5200, 4000));
        essai::AjouterLabel(s, 0, TPoint(5200, 4000), QStringLiteral("OUT"));
    };
    const std::vector<Cas> cas = {
        {"R1 hors de la masse", [](TSchema&) {}, r1, TPoint(4600, 7000), false, TPoint(4000, 7000), TPoint(5200, 6000)},
        {"la masse hors de R1", [](TSchema&) {}, gnd, TPoint(6000, 7300), false, o, TPoint(6000, 6800)},
        {"R1 avec le fil de la broche", filHaut, r1, TPoint(5400, 6000), false, TPoint(4800, 6000), TPoint(5200, 6000)},
        {"la masse avec le fil de la broche", filHaut, gnd, TPoint(6000, 6500), false, o, TPoint(6000, 6000)},
        {"T sur le fil de R1 mis de travers",
         [&](TSchema& s) {
             // R1's pin 1 joined to R0's pin 2, a T with its junction
             // between them.
             Symbole(TPoint(800, 6000), QStringLiteral("R0"));
             essai::AjouterFil(s, 0, TPoint(4000, 6000), TPoint(2000, 6000));
             essai::AjouterFil(s, 0, TPoint(3000, 6000), TPoint(3000, 8000));
             essai::AjouterJonction(s, 0, TPoint(3000, 6000));
             essai::AjouterLabel(s, 0, TPoint(3000, 8000), QStringLiteral("OUT"));
         },
         r1, TPoint(4600, 6400), true, o, TPoint(5200, 6000)},
        {"entree de bus de R1 au-dela du bout du bus",
         [](TSchema& s) {
             TFilBus* b = essai::AjouterFil(s, 0, TPoint(3000, 5000), TPoint(3000, 7000));
             b->Tipe = bus;
             auto* e = essai::Ajouter(s.ListE, std::make_unique<TEntreBus>(0));
             e->A1 = TPoint(4000, 6000);
             e->A2 = TPoint(3000, 6100);
             e->Sens = gauche;
             e->Text = QStringLiteral("D0");
         },
         r1, TPoint(4600, 8000), true, o, TPoint(5200, 6000)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        C = Creer(1, Chemin(QStringLiteral("masse.dv5")));
        C->ChangerZoom(1, false, false);
        TSchema& s = *C->Sch;
        Symbole(o, QStringLiteral("R1"));
        const TSymbole* masse = Masse(TPoint(5200, 6000));
        k.cablage(s);
        ASSERT_EQ(HorsDuFil(s), QStringList());
        Outil();
        const QStringList lignes = Lignes();
        Clic(k.prise);
        ASSERT_EQ(C->GetIndiceDep(), 60);
        Survoler(k.pose);
        Clic(k.pose);
        if (k.refusee) {
            EXPECT_EQ(Statut(), QStringLiteral("Pose impossible: une liaison serait coupée"));
            EXPECT_TRUE(C->GetValide()) << "the carry goes on";
            QTest::keyClick(C->SB, Qt::Key_Escape);
            EXPECT_FALSE(C->GetValide());
            EXPECT_EQ(Lignes(), lignes);
            continue;
        }
        EXPECT_FALSE(C->GetValide()) << Statut().toStdString();
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un symbole"));
        EXPECT_EQ(s.ListS.GetSymbole(0)->Origine, k.origine);
        EXPECT_EQ(masse->LBr.Broche(0)->Pos, k.masse);
        EXPECT_EQ(HorsDuFil(s), QStringList());
    }
}

// "m" on a placed symbol whose pin touches a supply's pin, no wire between
// them: the mirror parts them, as a move does; the supply stays.
TEST_F(Deplacer, MiroirDUnSymboleContreUneAlimentation)
{
    C = Creer(1, Chemin(QStringLiteral("miroir.dv5")));
    C->ChangerZoom(1, false, false);
    TSchema& s = *C->Sch;
    Symbole(TPoint(4000, 6000), QStringLiteral("R1"));  // pins at (4000, 6000) and (5200, 6000)
    const TSymbole* masse = Masse(TPoint(5200, 6000));
    MDI.Panneaux[3].clear();
    Glisser(TPoint(4600, 6000), Qt::NoButton);
    QTest::keyClick(C->SB, 'm');
    EXPECT_EQ(Statut(), QString());
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Miroir symbole"));
    const TSymbole* r1 = s.ListS.GetSymbole(0);
    EXPECT_NE(r1->LBr.Broche(1)->Pos, TPoint(5200, 6000)) << "pin 2 left the supply";
    EXPECT_EQ(masse->LBr.Broche(0)->Pos, TPoint(5200, 6000)) << "the supply stays";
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

// A pin number or name goes where the release puts it, also when the last
// moves were made with Shift held and its box stayed behind; the box is taken
// away where it was shown. The name of a pin facing no side keeps its place.
TEST_F(Deplacer, TexteDeBrocheSelonLeLacher)
{
    TSymbole* s = Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    TBroche* b = s->LBr.Broche(1);
    Outil();
    struct Cas
    {
        int code;
        TSens sens;
        bool suit;
    };
    const Cas cas[] = {{61, gauche, true}, {62, gauche, true}, {62, sensNonValide, false}};
    const QColor fond = CouleurVersQColor(Options.Couleur[0]);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.code);
        SCOPED_TRACE(int(k.sens));
        b->Sens = k.sens;
        Zone()->repaint();
        const auto boite = [&] {
            return (k.code == 61 ? PlacerNumBroche(*b, C->Echelle()) : PlacerNomBroche(*b, C->Echelle())).Boite();
        };
        TPoint& pos = k.code == 61 ? b->PosNum : b->PosNom;
        const TPoint avant = pos;
        const TRectPixel r = boite();
        const QPoint q((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        PresserPx(q);
        ASSERT_EQ(C->GetIndiceDep(), k.code);
        // The box follows a move with the left button alone, not one with
        // Shift held.
        GlisserPx(q + QPoint(20, 10));
        const QPoint lache = q + QPoint(40, 30);
        QMouseEvent e(QEvent::MouseMove, lache, Zone()->mapToGlobal(lache), Qt::NoButton, Qt::LeftButton,
                      Qt::ShiftModifier);
        QApplication::sendEvent(Zone(), &e);
        EXPECT_NE(pos, avant);
        QTest::mouseRelease(Zone(), Qt::LeftButton, Qt::ShiftModifier, lache);
        TPoint ancre, attendu;
        C->SchemaVersEcran(avant, ancre);
        C->EcranVersSchema(ancre.X + 40, ancre.Y + 30, attendu, 0);
        EXPECT_EQ(pos, k.suit ? attendu : avant);
        EXPECT_EQ(C->GetValide(), false);
        if (k.suit) {
            // Nothing of the box is left where it stood.
            QApplication::processEvents();
            int traces = 0;
            for (int y = r.Top; y <= r.Bottom; ++y)
                traces += C->SB->Image().pixelColor(r.Left, y) != fond;
            EXPECT_LT(traces, (r.Bottom - r.Top) / 2);
        }
        C->MenuEditionAnnuler(true);
        s = C->Sch->ListS.Objet<TSymbole>(0);
        b = s->LBr.Broche(1);
    }
}

// A pin number, a pin name and a field being dragged show the box of their
// text where they now stand; the release takes the box away.
TEST_F(Deplacer, TextesDeSymboleMontrentLeurCadre)
{
    TSymbole* s = Symbole(TPoint(4000, 6000), QStringLiteral("R1"));
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = TPoint(4400, 5000);
    TBroche* b = s->LBr.Broche(1);
    Outil();
    struct Cas
    {
        int code;
        std::function<TRectPixel()> boite;
    };
    const Cas cas[] = {
        {61, [&] { return PlacerNumBroche(*b, C->Echelle()).Boite(); }},
        {62, [&] { return PlacerNomBroche(*b, C->Echelle()).Boite(); }},
        {70, [&] { return PlacerChamp(s->Champ[1], s->Champ[1].Text, C->Echelle()).Boite(); }},
    };
    const QColor fond = CouleurVersQColor(Options.Couleur[0]);
    // The pixels of the box's left side that are not the background.
    const auto traces = [&](const TRectPixel& r) {
        int n = 0;
        for (int y = r.Top; y <= r.Bottom; ++y)
            if (C->SB->Image().pixelColor(r.Left, y) != fond)
                ++n;
        return n;
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.code);
        const TRectPixel avant = k.boite();
        const QPoint q((avant.Left + avant.Right) / 2, (avant.Top + avant.Bottom) / 2);
        PresserPx(q);
        ASSERT_EQ(C->GetIndiceDep(), k.code);
        GlisserPx(q + QPoint(20, 30));
        const TRectPixel r = k.boite();
        ASSERT_NE(r.Left, avant.Left);
        EXPECT_GE(traces(r), (r.Bottom - r.Top) / 2);
        LacherPx(q + QPoint(20, 30));
        QApplication::processEvents();
        EXPECT_LT(traces(r), (r.Bottom - r.Top) / 2);
    }
}

// Texts, text zones and notes: the hint, a drag by its grab offset, the
// undo name, and Escape in the middle leaving document and undo stack as
// they were. A text wins over a wire under it.
TEST_F(Deplacer, TextesZonesEtNotes)
{
    Graphiques g = Peupler();
    const QPoint surTexte = SurTexte(*g.Texte);
    TPoint p;
    C->EcranVersSchema(surTexte.x(), surTexte.y(), p, 2);
    essai::AjouterFil(*C->Sch, 0, TPoint(p.X - 3000, p.Y), TPoint(p.X + 3000, p.Y));
    Outil();
    const QString lien = QStringLiteral("CTRL + Clic: Suivre le lien internet");
    struct Cas
    {
        const char* nom;
        QPoint ou;
        int code;
        QString annuler, aide;
        std::function<TPoint()> pos;
    };
    const std::vector<Cas> cas = {
        {"texte", surTexte, 100, QStringLiteral("Déplacer un texte"), QStringLiteral("BG: Déplacer \\ ") + lien,
         [&] { return C->Sch->ListT.Texte(0)->Pos; }},
        {"zone", SurZone(*g.Zone), 140, QStringLiteral("Déplacer une zone de texte"),
         QStringLiteral("BG: Déplacer \\ ESC: Fin \\ ") + lien,
         [&] { return static_cast<TZoneTexte*>(C->Sch->ListZt[0])->Pos; }},
        {"note", Pixel(TPoint(10240, 1400)), 150, QStringLiteral("Déplacer une note"),
         QStringLiteral("BG: Déplacer \\ ESC: Fin \\ ") + lien,
         [&] { return static_cast<TZoneNote*>(C->Sch->ListZn[0])->Pos; }},
    };
    const TPoint d(1000, 600);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        QTest::mouseMove(Zone(), k.ou);
        EXPECT_EQ(Statut(), k.aide);
        const QStringList avant = Lignes();
        const QString legende = C->GetAnnuler().Legende();
        const TPoint origine = k.pos();
        PresserPx(k.ou);
        EXPECT_EQ(C->GetIndiceDep(), k.code);
        GlisserPx(k.ou + QPoint(50, 30));
        EXPECT_EQ(k.pos(), TPoint(origine.X + d.X, origine.Y + d.Y));
        QTest::keyClick(C->SB, Qt::Key_Escape);
        LacherPx(k.ou + QPoint(50, 30));
        EXPECT_EQ(Lignes(), avant);
        EXPECT_EQ(C->GetAnnuler().Legende(), legende);

        TirerPx(k.ou, d);
        EXPECT_FALSE(C->GetValide());
        EXPECT_EQ(C->GetIndiceDep(), 0);
        EXPECT_EQ(k.pos(), TPoint(origine.X + d.X, origine.Y + d.Y));
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + k.annuler);
    }
}

// Long texts are picked out to their far ends: right-aligned, and turned
// by 45 degrees (by their slanted frame); a right-aligned zone as well.
TEST_F(Deplacer, TextesLongsPrisAuxBouts)
{
    TTexte* droite = essai::AjouterTexte(*C->Sch, 0, TPoint(12000, 2000),
                                         QStringLiteral("Alimentation générale du bloc secteur"));
    droite->AlignH = 2;
    TTexte* penche = essai::AjouterTexte(*C->Sch, 0, TPoint(2000, 9000), QStringLiteral("Sortie vers la carte mère"));
    penche->Police.Angle = 45;
    auto zt = std::make_unique<TZoneTexte>(0);
    zt->Line = QStringList{QStringLiteral("courte"), QStringLiteral("une ligne bien plus longue que l'autre")};
    zt->Pos = TPoint(14000, 6000);
    zt->AlignH = 2;
    TZoneTexte* z = essai::Ajouter(C->Sch->ListZt, std::move(zt));
    TPoint a, b;
    C->RectTexte(*droite, a, b);
    EXPECT_EQ(C->ChercherTexte(TPoint(a.X + 2, (a.Y + b.Y) / 2)), droite);
    EXPECT_EQ(C->ChercherTexte(TPoint(a.X - 3, (a.Y + b.Y) / 2)), nullptr);
    // Near the far corners of the slanted frame, inside it.
    const TCadreEcran k = PlacerTexte(*penche, C->Echelle()).Cadre();
    const TPoint loin((k[2].X * 9 + k[0].X) / 10, (k[2].Y * 9 + k[0].Y) / 10);
    EXPECT_EQ(C->ChercherTexte(loin), penche);
    const TRectPixel r = RectZoneTexteEcran(*z, C->Echelle());
    EXPECT_EQ(C->ChercherZoneTexte(TPoint(r.Left + 2, r.Bottom - 2)), z);
    EXPECT_EQ(C->ChercherZoneTexte(TPoint(r.Left - 3, r.Bottom - 2)), nullptr);
}

// Ctrl on a text, zone or note follows its web link instead of moving it:
// the opener gets the address, the document and the undo stack stay; no
// address gives the warning.
TEST_F(Deplacer, LiensInternet)
{
    TTexte* t = essai::AjouterTexte(*C->Sch, 0, TPoint(2000, 1000), QStringLiteral("voir www.x.fr, ok"));
    auto zt = std::make_unique<TZoneTexte>(0);
    zt->Line = QStringList{QStringLiteral("plan"), QStringLiteral("https://dravolin.example/doc")};
    zt->Pos = TPoint(6000, 3000);
    TZoneTexte* z = essai::Ajouter(C->Sch->ListZt, std::move(zt));
    auto zn = std::make_unique<TZoneNote>(0);
    zn->Line = QStringList{QStringLiteral("sans lien")};
    zn->Pos = TPoint(10000, 1000);
    essai::Ajouter(C->Sch->ListZn, std::move(zn));
    std::vector<QString> ouverts;
    TGardeService<bool(const QUrl&)> garde(ServiceOuvrirUrl(), [&](const QUrl& u) {
        ouverts.push_back(u.toString());
        return true;
    });
    Outil();
    const QStringList avant = Lignes();
    const auto ctrlClic = [&](QPoint q) {
        PresserPx(q, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(C->GetIndiceDep(), 0);
        EXPECT_FALSE(C->GetValide());
        QTest::mouseRelease(Zone(), Qt::LeftButton, Qt::ControlModifier, q);
    };
    ctrlClic(SurTexte(*t));
    ctrlClic(SurZone(*z));
    EXPECT_EQ(ouverts, (std::vector<QString>{QStringLiteral("http://www.x.fr"),
                                             QStringLiteral("https://dravolin.example/doc")}));
    const size_t n = Messages.Messages.size();
    ctrlClic(Pixel(TPoint(10240, 1400)));
    ASSERT_EQ(Messages.Messages.size(), n + 1);
    EXPECT_EQ(Messages.Messages.back().Texte, QStringLiteral("Aucun lien internet dans ce texte."));
    EXPECT_EQ(Messages.Messages.back().Kind, mtWarning);
    EXPECT_EQ(Lignes(), avant);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Drawings without text: sides, corners, line ends and segment, circle
// radius, each with its hint and undo name and Escape; a side dragged onto
// the opposite side keeps the last valid shape; the right button moves
// the whole drawing.
TEST_F(Deplacer, DessinsSansTexte)
{
    Peupler();
    Outil();
    const auto dst = [&](int i) { return C->Sch->ListDst.Dessin(i); };
    const QString tout = QStringLiteral(" \\ BD: Déplacer tout");
    struct Cas
    {
        const char* nom;
        TPoint de, d;
        int code;
        QString aide, annuler;
        std::function<void()> verifier;
    };
    const std::vector<Cas> cas = {
        {"cote", TPoint(4000, 3600), TPoint(1000, 0), 110, QStringLiteral("BG: Déplacer le coté") + tout,
         QStringLiteral("Déplacer un rectangle"),
         [&] {
             EXPECT_EQ(dst(0)->A1, TPoint(2000, 3000));
             EXPECT_EQ(dst(0)->A2, TPoint(5000, 4000));
         }},
        {"angle", TPoint(5000, 4000), TPoint(400, 400), 110, QStringLiteral("BG: Déplacer l'angle") + tout,
         QStringLiteral("Déplacer un rectangle"), [&] { EXPECT_EQ(dst(0)->A2, TPoint(5400, 4400)); }},
        {"bout A1 de la ligne", TPoint(6000, 3000), TPoint(0, -1000), 111,
         QStringLiteral("BG: Déplacer l'angle") + tout, QStringLiteral("Déplacer une ligne"),
         [&] {
             EXPECT_EQ(dst(1)->A1, TPoint(8000, 3000));
             EXPECT_EQ(dst(1)->A2, TPoint(6000, 2000));
         }},
        {"ligne entiere", TPoint(7000, 2500), TPoint(0, 400), 111, QStringLiteral("BG: Déplacer la ligne") + tout,
         QStringLiteral("Déplacer une ligne"),
         [&] {
             EXPECT_EQ(dst(1)->A1, TPoint(8000, 3400));
             EXPECT_EQ(dst(1)->A2, TPoint(6000, 2400));
         }},
        {"cercle", TPoint(12000, 4000), TPoint(400, 0), 112,
         QStringLiteral("BG: Agrandir/Réduire le cercle \\ BD: Déplacer le cercle"),
         QStringLiteral("Déplacer un cercle"),
         [&] {
             EXPECT_EQ(dst(2)->A1, TPoint(9600, 2600));
             EXPECT_EQ(dst(2)->A2, TPoint(12400, 5400));
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Survoler(k.de);
        EXPECT_EQ(Statut(), k.aide);
        const QStringList avant = Lignes();
        const QString legende = C->GetAnnuler().Legende();
        Presser(k.de);
        EXPECT_EQ(C->GetIndiceDep(), k.code);
        Glisser(TPoint(k.de.X + k.d.X, k.de.Y + k.d.Y));
        QTest::keyClick(C->SB, Qt::Key_Escape);
        Lacher(TPoint(k.de.X + k.d.X, k.de.Y + k.d.Y));
        EXPECT_EQ(Lignes(), avant);
        EXPECT_EQ(C->GetAnnuler().Legende(), legende);
        Tirer(k.de, TPoint(k.de.X + k.d.X, k.de.Y + k.d.Y));
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + k.annuler);
        k.verifier();
    }

    // The left side onto the right one (5400): the width 1400 stays.
    Presser(TPoint(2000, 3600));
    Glisser(TPoint(4000, 3600));
    Glisser(TPoint(5400, 3600));
    Lacher(TPoint(5400, 3600));
    EXPECT_EQ(dst(0)->A1, TPoint(4000, 3000));
    EXPECT_EQ(dst(0)->A2, TPoint(5400, 4400));
    // Across it, the corners are put in order at the release.
    Presser(TPoint(4000, 3600));
    Glisser(TPoint(6000, 3600));
    Lacher(TPoint(6000, 3600));
    EXPECT_EQ(dst(0)->A1, TPoint(5400, 3000));
    EXPECT_EQ(dst(0)->A2, TPoint(6000, 4400));

    // The right button on a side moves the whole rectangle.
    const QPoint q = Pixel(TPoint(6000, 3600));
    TirerPx(q, TPoint(-400, 1000), Qt::RightButton);
    EXPECT_EQ(dst(0)->A1, TPoint(5000, 4000));
    EXPECT_EQ(dst(0)->A2, TPoint(5600, 5400));
}

// Drawings with text: a function box side, its text (a right press on the
// text does nothing but say so), a voltage arrow end, a whole current arrow.
TEST_F(Deplacer, DessinsAvecTexte)
{
    Graphiques g = Peupler();
    Outil();
    const auto dat = [&](int i) { return static_cast<TDessinDaT*>(C->Sch->ListDat[i]); };

    Survoler(TPoint(4000, 6600));
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer le coté \\ BD: Déplacer tout"));
    Tirer(TPoint(4000, 6600), TPoint(5000, 6600));
    EXPECT_EQ(dat(0)->A2, TPoint(5000, 7000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un bloc fonctionnel"));

    const QPoint texte = SurTexteDat(*dat(0));
    QTest::mouseMove(Zone(), texte);
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer le texte"));
    const QString legende = C->GetAnnuler().Legende();
    PresserPx(texte, Qt::RightButton);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_EQ(Statut(), QStringLiteral("Bouton non actif actuellement"));
    LacherPx(texte, Qt::RightButton);
    EXPECT_EQ(C->GetAnnuler().Legende(), legende);
    PresserPx(texte);
    EXPECT_EQ(C->GetIndiceDep(), 120);
    LacherPx(texte);
    TirerPx(texte, TPoint(400, 200));
    EXPECT_EQ(dat(0)->PosT, TPoint(2600, 6200));
    EXPECT_EQ(dat(0)->A1, TPoint(2000, 6000));

    Presser(TPoint(8000, 6000));
    EXPECT_EQ(C->GetIndiceDep(), 123);
    Glisser(TPoint(8000, 7000));
    Lacher(TPoint(8000, 7000));
    EXPECT_EQ(dat(1)->A2, TPoint(8000, 7000));
    EXPECT_EQ(dat(1)->A1, TPoint(6000, 6000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer une tension"));

    Presser(TPoint(6100, 8000));
    EXPECT_EQ(C->GetIndiceDep(), 125);
    Glisser(TPoint(6500, 8400));
    Lacher(TPoint(6500, 8400));
    EXPECT_EQ(dat(2)->A1, TPoint(6400, 8400));
    EXPECT_EQ(dat(2)->A2, TPoint(6600, 8400));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un courant"));
    (void)g;
}

// A curve move takes no undo snapshot: Escape gives the curve back from
// its copy and leaves the user's previous change (a text moved) and the
// undo stack alone. A click without a drag shows the control points until
// the mode ends.
TEST_F(Deplacer, CourbeEtEchapSansInstantane)
{
    Graphiques g = Peupler();
    Outil();
    TirerPx(SurTexte(*g.Texte), TPoint(1000, 0));
    ASSERT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un texte"));
    const QStringList avant = Lignes();
    const QString legende = C->GetAnnuler().Legende();

    Survoler(TPoint(10000, 7000));
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer la courbe de Bezier ( Extrémité ) \\ ESC: Fin"));
    Presser(TPoint(10000, 7000));
    EXPECT_EQ(C->GetIndiceDep(), 126);
    Glisser(TPoint(10000, 8000));
    EXPECT_EQ(g.Courbe->A1, TPoint(10000, 8000));
    QTest::keyClick(C->SB, Qt::Key_Escape);
    Lacher(TPoint(10000, 8000));
    EXPECT_EQ(Lignes(), avant);
    EXPECT_EQ(C->GetAnnuler().Legende(), legende);
    EXPECT_EQ(C->GetMode(), mDeplacer);

    Tirer(TPoint(10000, 7000), TPoint(10000, 8000));
    EXPECT_EQ(g.Courbe->A1, TPoint(10000, 8000));
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_EQ(C->GetAnnuler().Legende(), legende);

    Clic(TPoint(13000, 7000));
    EXPECT_EQ(C->GetIndiceDep(), 126);
    EXPECT_FALSE(C->GetValide());
    QTest::keyClick(C->SB, Qt::Key_Escape);
    EXPECT_EQ(C->GetIndiceDep(), 0);
    EXPECT_EQ(g.Courbe->A2, TPoint(13000, 7000));
}

// Title-block texts and drawings: their own hints (typos included), moved
// in the title block; key "L" frames them in green, or says the title
// block is empty.
TEST_F(Deplacer, Cartouche)
{
    TFolio* f = C->Sch->FolioActif();
    ASSERT_NE(f, nullptr);
    f->LCartoucheTex.Vider();
    f->LCartoucheDst.Vider();
    f->LCartoucheLog.Vider();
    Outil();
    const size_t n = Messages.Messages.size();
    QTest::keyClick(C->SB, 'l');
    ASSERT_EQ(Messages.Messages.size(), n + 1);
    EXPECT_EQ(Messages.Messages.back().Texte,
              QStringLiteral("Le cartouche de cette feuille est vide: \rIl n'y a donc rien à localiser."));

    auto* t = new TTexte(0, TPoint(2000, 9000), QStringLiteral("Dessiné par"), QStringLiteral("Auteur"), 0,
                         PoliceDefaut);
    f->LCartoucheTex.Add(t);
    TTraitStyle style;
    auto* r = new TDessinDsT(0, dst_rect, TPoint(8000, 8000), TPoint(10000, 9000), style);
    f->LCartoucheDst.Add(r);
    C->Rafraichir(false);

    Survoler(TPoint(10000, 8600));
    EXPECT_EQ(Statut(), QStringLiteral("BG: DéplacerDéplacer le coté \\ BD: Deplacer tout"));
    Survoler(TPoint(10000, 9000));
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer l'angle \\ BD: Deplacer tout"));
    const QPoint q = SurTexte(*t);
    QTest::mouseMove(Zone(), q);
    EXPECT_EQ(Statut(), QStringLiteral("BG: Déplacer \\ CTRL + Clic: Suivre le lien internet"));

    TirerPx(q, TPoint(1000, 0));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un texte"));
    f = C->Sch->FolioActif();
    ASSERT_EQ(f->LCartoucheTex.Count(), 1);
    EXPECT_EQ(static_cast<TTexte*>(f->LCartoucheTex[0])->Pos, TPoint(3000, 9000));
    EXPECT_EQ(C->Sch->ListT.Count(), 0);
    Tirer(TPoint(10000, 8600), TPoint(11000, 8600));
    EXPECT_EQ(static_cast<TDessinDsT*>(f->LCartoucheDst[0])->A2, TPoint(11000, 9000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un rectangle"));

    // The overlay: green on the frame of the rectangle, gone at the next
    // repaint.
    const QPoint cote = Pixel(TPoint(11000, 8600));
    const auto vert = [&] { return C->SB->Image().pixelColor(cote) == QColor(0, 0x80, 0); };
    EXPECT_FALSE(vert());
    QTest::keyClick(C->SB, 'l');
    EXPECT_EQ(Messages.Messages.size(), n + 1);
    EXPECT_TRUE(vert());
    C->Rafraichir(false);
    QApplication::processEvents();
    EXPECT_FALSE(vert());
}

// The drawing-order popup: "Mettre derrière" puts the drawing first in its
// list, "Mettre devant" last; no undo step.
TEST_F(Deplacer, OrdreDesDessins)
{
    Peupler();
    TDessinDsT* cercle = C->Sch->ListDst.Dessin(2);
    TEssaiChild(*C).Dst_mem() = cercle;
    QString choix = QStringLiteral("Popup3_2");
    QPoint ou;
    TGardeService<QAction*(QMenu&, const QPoint&)> garde(ServiceExecuteurMenu(), [&](QMenu& m, const QPoint& p) {
        ou = p;
        return m.findChild<QAction*>(choix);
    });
    C->OuvrirMenuNiveau(QPoint(300, 200), 1);
    EXPECT_EQ(ou, QPoint(250, 180));
    EXPECT_EQ(C->Sch->ListDst.Dessin(0), cercle);
    choix = QStringLiteral("Popup3_1");
    C->OuvrirMenuNiveau(QPoint(300, 200), 1);
    EXPECT_EQ(C->Sch->ListDst.Dessin(2), cercle);
    EXPECT_FALSE(C->GetAnnuler().Valide());
}

// Every kind of object moved by the mouse, saved, reloaded and saved again:
// the same bytes.
TEST_F(Deplacer, SauverRelireTousLesObjets)
{
    Peupler();
    Symbole(TPoint(4000, 11000), QStringLiteral("R1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(4000, 9400), TPoint(4000, 11000));
    essai::AjouterJonction(*C->Sch, 0, TPoint(4000, 9400));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 9400), TPoint(8000, 9400));
    essai::AjouterLabel(*C->Sch, 0, TPoint(8000, 9400), QStringLiteral("OUT"));
    auto* en = essai::Ajouter(C->Sch->ListE, std::make_unique<TEntreBus>(0));
    en->A1 = TPoint(12000, 9000);
    en->A2 = TPoint(12400, 9400);
    en->Sens = droite;
    const auto ecrire = [&](TSchema& s, const QString& nom) {
        s.FileName = Chemin(nom);
        s.EcrireFichier();
        QFile fichier(Chemin(nom));
        EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
        return fichier.readAll();
    };
    ecrire(*C->Sch, QStringLiteral("a.dv5"));
    C = Creer(3, Chemin(QStringLiteral("a.dv5")));
    C->ChangerZoom(1, false, false);
    const QStringList original = Lignes();
    Outil();
    TirerPx(SurTexte(*C->Sch->ListT.Texte(0)), TPoint(400, 200));
    TirerPx(SurZone(*static_cast<TZoneTexte*>(C->Sch->ListZt[0])), TPoint(-400, 200));
    Tirer(TPoint(10240, 1400), TPoint(10640, 1800));
    Tirer(TPoint(4000, 3600), TPoint(4600, 3600));
    Tirer(TPoint(6000, 3000), TPoint(6000, 2000));
    Tirer(TPoint(12000, 4000), TPoint(12600, 4000));
    Tirer(TPoint(2000, 6600), TPoint(1600, 6600));
    TirerPx(SurTexteDat(*static_cast<TDessinDaT*>(C->Sch->ListDat[1])), TPoint(200, -200));
    Tirer(TPoint(6100, 8000), TPoint(6300, 8200));
    Tirer(TPoint(13000, 7000), TPoint(13000, 7600));
    Clic(TPoint(4600, 11000));
    Survoler(TPoint(5000, 11400));
    Clic(TPoint(5000, 11400));
    Tirer(TPoint(8000, 9400), TPoint(8000, 9000));
    Tirer(TPoint(12000, 9000), TPoint(12000, 8600));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer une entrée de bus"));
    const QByteArray deplace = ecrire(*C->Sch, QStringLiteral("b.dv5"));
    auto relu = Creer(3, Chemin(QStringLiteral("b.dv5")));
    EXPECT_EQ(ecrire(*relu->Sch, QStringLiteral("c.dv5")), deplace);
    EXPECT_EQ(essai::SansVues(essai::Lignes(*relu->Sch)), Lignes());
    // Every kind did move.
    const auto section = [](const QStringList& l, const QString& titre) {
        QStringList r;
        for (qsizetype i = l.indexOf(titre) + 1; i > 0 && i < l.size() && !l[i].startsWith(u'¤'); ++i)
            r.append(l[i]);
        return r;
    };
    for (const char* titre : {"¤#Texte¤", "¤#ZoneTexte¤", "¤#ZoneNote¤", "¤#Label¤", "¤#EntreBus¤", "¤#Courbe¤"})
        EXPECT_NE(section(Lignes(), QString::fromUtf8(titre)), section(original, QString::fromUtf8(titre))) << titre;
    const QStringList dst = section(Lignes(), QStringLiteral("¤#DSansTexte¤"));
    const QStringList dat = section(Lignes(), QStringLiteral("¤#DAvecTexte¤"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(dst.value(i), section(original, QStringLiteral("¤#DSansTexte¤")).value(i)) << i;
        EXPECT_NE(dat.value(i), section(original, QStringLiteral("¤#DAvecTexte¤")).value(i)) << i;
    }
    EXPECT_FALSE(Lignes().contains(QStringLiteral("4000·11000·")));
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

    // Free graphics: a rectangle's side in the middle of its drag, then the
    // title block framed by key "L".
    Peupler();
    TFolio* f = C->Sch->FolioActif();
    f->LCartoucheTex.Vider();
    f->LCartoucheDst.Vider();
    f->LCartoucheLog.Vider();
    f->LCartoucheTex.Add(
        new TTexte(0, TPoint(9000, 10000), QStringLiteral("Dravolin SA"), QStringLiteral("Société"), 0, PoliceDefaut));
    TTraitStyle style;
    style.BrushInt = bsClear;
    f->LCartoucheDst.Add(new TDessinDsT(0, dst_rect, TPoint(8600, 9400), TPoint(14000, 10800), style));
    C->Rafraichir(false);
    Outil();
    Presser(TPoint(4000, 3600));
    Glisser(TPoint(5000, 3600));
    sauver("dessin_tire");
    Lacher(TPoint(5000, 3600));
    QTest::keyClick(C->SB, 'l');
    sauver("cartouche");
}
